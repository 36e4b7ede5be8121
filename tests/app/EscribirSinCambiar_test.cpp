#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "editing/ui/EditorColumna.h"
#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ServiciosEdicion.h"

#include "solution/EstadoSoluc.h"
#include "solution/Intercambios.h"

#include "tables/DataMod.h"

#include "core/Configuracion.h"
#include "core/Estados.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Respaldo.h"
#include "core/Texto.h"

#include "tests/app/HorarioEnMemoria.h"
#include "tests/app/ProgramaConReloj.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/PruebaQt.h"
#include "tests/editing/ui/RejillasMarco.h"
#include "tests/solution/ui/CeldasMarcoSoluc.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes a save would write now.
// What a write of the data set holds now: the sessions the lines call for.
std::string Codificado()
{
    std::vector<RegSesion> alDia;
    const bool regeneradas = ServiciosEscrituraDatos().sesionesAlDia(nullptr, alDia) == 1;
    std::vector<std::uint8_t> bytes;
    CodificarDatos(bytes, regeneradas ? &alDia : nullptr);
    return std::string(bytes.begin(), bytes.end());
}

int Colocadas()
{
    int n = 0;
    for (int k = 0; k <= UltimaSesion; ++k)
        n += VecSesion[k].Asig >= 0 && VecSesion[k].Asig < CapAsig && VecSesion[k].Posicion >= 0;
    return n;
}

} // namespace

// Every write of the data set (Salvar datos, the automatic backup, a saved
// state) takes the data as they stand: it renumbers no session, drops or
// posts no row and shows nothing of its own, so what the solution window
// holds (a cut session, the cells marked to permute, a change in hand)
// stays good after it.
class EscribirSinCambiarTest : public ProgramaConReloj
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConReloj());
        CopiarEjemplo();
        QCOMPARE(AbrirEnMarco(), 1);
        RespaldoCadaMinuto();
        m_programa->Ventana().resize(1280, 800);
        QVERIFY(Mostrar());
    }

    void cleanup() { LimpiarConReloj(); }

    // MBP's session of Monday hour 4 cut, the data saved, and the session
    // pasted again: the save renumbered nothing, so the cut session is the
    // one pasted, with the automatic reorganisation off and on.
    void CortarGuardarYPegar_data()
    {
        QTest::addColumn<bool>("reorganizar");
        QTest::newRow("Reorganizar automáticamente desactivado") << false;
        QTest::newRow("Reorganizar automáticamente activado") << true;
    }
    void CortarGuardarYPegar()
    {
        QFETCH(bool, reorganizar);
        if (ReorganizarAuto != reorganizar)
            Accion("MReorganizarAutomat")->trigger();
        QCOMPARE(ReorganizarAuto, reorganizar);
        TMarcoSoluc* marco = MarcoEnProfesor("MBP");
        QVERIFY(marco);
        const int p = ParteEn(*marco, 0, 3);
        QVERIFY(p >= 0);
        const std::vector<char> horario = HorarioEnMemoria();
        Clic(*marco, 0, 3);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(VecSesion[p].Posicion, -1);
        QCOMPARE(SesionCopiada, p);

        const std::vector<char> antes = HorarioEnMemoria();
        Accion("MSalvarDatos")->trigger();
        QVERIFY(!DatosModificados && !SolucionModificada);
        QVERIFY(HorarioEnMemoria() == antes);

        // Pasted back on its own cell, now free: its room is a pattern, and
        // the room it had is offered and taken.
        QTimer aula;
        connect(&aula, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == QLatin1String("FormSelecAula"))
                QTest::keyClick(Hijo<QLineEdit>(w, "EditAula"), Qt::Key_Return);
            // The report says what the session breaks there, as it did
            // before the cut; the user puts it.
            if (w && w->objectName() == QLatin1String("FormInforme"))
                Hijo<QPushButton>(w, "BPoner")->click();
        });
        aula.start(5);
        Clic(*marco, 0, 3);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(VecSesion[p].Posicion, 6);
        QCOMPARE(ParteEn(*marco, 0, 3), p);
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        QVERIFY(HorarioEnMemoria() == horario);
    }

    // Opened and saved with nothing edited: every part keeps its number and
    // its place, in memory and in the file opened again.
    void AbrirYGuardarSinEditar()
    {
        const std::vector<char> antes = HorarioEnMemoria();
        Accion("MSalvarDatos")->trigger();
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        QVERIFY(HorarioEnMemoria() == antes);
        QCOMPARE(AbrirEnMarco(), 1);
        QVERIFY(HorarioEnMemoria() == antes);
    }

    // A backup comes due while a cell of the lines holds typed text, its
    // editor open: the first cell of a new line (MAT1), or line 1's Nº Alum
    // (25 typed as 30). The backup is written when due, with the data as last
    // posted, without the text typed; the cell stays in edit with its text
    // and the focus, the model as it was. Return then posts the value, and
    // the next backup holds it.
    void RespaldoConUnaCeldaEscrita_data()
    {
        QTest::addColumn<bool>("nueva");
        QTest::newRow("línea nueva") << true;
        QTest::newRow("línea existente") << false;
    }
    void RespaldoConUnaCeldaEscrita()
    {
        QFETCH(bool, nueva);
        QTableView* grid = RejillaLineas();
        const int filas = grid->model()->rowCount();
        const std::string datos = Codificado();
        int fila = 0;
        if (nueva) {
            QTest::keyClick(grid, Qt::Key_Insert);
            QTRY_COMPARE(grid->model()->rowCount(), filas + 1);
            fila = grid->currentIndex().row();
        }
        const QModelIndex celda =
            grid->model()->index(fila, ColumnaDeRejilla(grid, nueva ? "ASIG" : "NALUM"));
        const QString antes = celda.data().toString();
        const QString texto = nueva ? QStringLiteral("MAT1") : QStringLiteral("30");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        // The first key opens the cell's editor, which takes the others.
        QTest::keyClicks(grid, texto.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, texto.mid(1));
        QCOMPARE(TextoEditor(editor), texto);

        const std::filesystem::path respaldo = RutaRespaldo();
        QVERIFY(!std::filesystem::exists(respaldo));
        m_ahora += std::chrono::minutes(2);
        QTRY_VERIFY(std::filesystem::exists(respaldo));
        QVERIFY(LeerBytes(respaldo) == datos);
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(TextoEditor(editor), texto);
        QCOMPARE(grid->indexWidget(grid->currentIndex()), editor);
        QCOMPARE(celda.data().toString(), antes);
        QCOMPARE(grid->model()->rowCount(), filas + (nueva ? 1 : 0));
        QVERIFY(Codificado() == datos);
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});

        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QVERIFY(Codificado() != datos);
        m_ahora += std::chrono::minutes(2);
        QTRY_VERIFY(LeerBytes(respaldo) == Codificado());
        QCOMPARE(grid->model()->rowCount(), filas + (nueva ? 1 : 0));
    }

    // A backup comes due while the permutation of AVR's Monday and Tuesday
    // hour 1 asks for a room; the room is given, the change refused: the
    // timetable is exactly as before, and the backup is written once the
    // dialogs have closed.
    void RespaldoBajoLaPreguntaDeAula()
    {
        TMarcoSoluc* marco = MarcoEnProfesor("AVR");
        QVERIFY(marco);

        for (const auto& [d, h] : {std::pair{0, 0}, std::pair{1, 0}}) {
            QVERIFY(ParteEn(*marco, d, h) >= 0);
            Clic(*marco, d, h);
            CuandoAparezca("FormPermutar",
                           [](QWidget* w) { Hijo<QPushButton>(w, "BMarcar")->click(); });
            QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_U, Qt::ControlModifier);
            QVERIFY(Reactivar());
        }
        QCOMPARE(ContarCeldasPermutar(), 2);
        const std::vector<char> antes = HorarioEnMemoria();
        const std::string datos = Codificado();
        const std::filesystem::path respaldo = RutaRespaldo();
        bool esperado = false;
        CuandoAparezca("FormPermutar",
                       [](QWidget* w) { Hijo<QPushButton>(w, "BPermutar")->click(); });
        CuandoAparezca("FormSelecAula", [this, &esperado, respaldo](QWidget* w) {
            m_ahora += std::chrono::minutes(2);
            QTest::qWait(2500);
            esperado = !std::filesystem::exists(respaldo);
            QTest::keyClick(Hijo<QLineEdit>(w, "EditAula"), Qt::Key_Return);
        });
        CuandoAparezca("FormInforme",
                       [](QWidget* w) { Hijo<QPushButton>(w, "BNoPoner")->click(); });
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_U, Qt::ControlModifier);
        QVERIFY(esperado);
        QVERIFY(HorarioEnMemoria() == antes);
        QTRY_VERIFY(std::filesystem::exists(respaldo));
        QVERIFY(HorarioEnMemoria() == antes);
        QVERIFY(Codificado() == datos);
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
    }

    // A file that cannot be written is refused and memory stays exactly as
    // it was, the cut session in the solution window too.
    void EscrituraRechazada()
    {
        TMarcoSoluc* marco = MarcoEnProfesor("MBP");
        QVERIFY(marco);
        const int p = ParteEn(*marco, 0, 3);
        Clic(*marco, 0, 3);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(SesionCopiada, p);
        const std::vector<char> antes = HorarioEnMemoria();
        const std::string datos = Codificado();
        std::filesystem::permissions(m_ruta, std::filesystem::perms::owner_read
                                                 | std::filesystem::perms::group_read
                                                 | std::filesystem::perms::others_read);
        Accion("MSalvarDatos")->trigger();
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{"Imposible abrir archivo."});
        QVERIFY(SolucionModificada);
        QVERIFY(HorarioEnMemoria() == antes);
        QVERIFY(Codificado() == datos);
        QCOMPARE(SesionCopiada, p);
    }

    // MBP's Monday hour 4 dragged to Tuesday hour 2, the state saved from
    // the report while the change is in hand, the change refused: the state
    // holds the whole timetable as it was before the drag.
    void EstadoConUnCambioEnCurso()
    {
        TMarcoSoluc* marco = MarcoEnProfesor("MBP");
        QVERIFY(marco);
        const int colocadas = Colocadas();
        const std::string datos = Codificado();
        // The room question, if the session asks one, is cancelled.
        QTimer cancelarAula;
        connect(&cancelarAula, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == QLatin1String("FormSelecAula"))
                Hijo<QPushButton>(w, "BCancelar")->click();
        });
        cancelarAula.start(5);
        int enMano = -1;
        CuandoAparezca("FormInforme", [&enMano](QWidget* w) {
            enMano = Colocadas();
            Hijo<QPushButton>(w, "BSalvarEstado")->click();
            Hijo<QPushButton>(w, "BNoPoner")->click();
        });
        QWidget* vista = marco->RejillaActual()->viewport();
        QTest::mousePress(vista, Qt::LeftButton, {}, Centro(*marco, 0, 3));
        QTest::mouseMove(vista, Centro(*marco, 1, 1));
        QTest::mouseRelease(vista, Qt::LeftButton, {}, Centro(*marco, 1, 1));
        QTRY_VERIFY(enMano >= 0);
        QVERIFY(enMano < colocadas);
        QCOMPARE(Colocadas(), colocadas);
        QCOMPARE(EstadosDeDatos(), std::vector<int>{1});
        QVERIFY(LeerBytes(RutaEstado(1)) == datos);
    }

private:
    // The text in a cell's editor: a box, or a list with a box.
    static QString TextoEditor(QWidget* editor)
    {
        if (auto* caja = qobject_cast<QComboBox*>(editor); caja && caja->lineEdit())
            return caja->lineEdit()->text();
        if (auto* linea = qobject_cast<QLineEdit*>(editor))
            return linea->text();
        return {};
    }
};

QTEST_MAIN(EscribirSinCambiarTest)
#include "EscribirSinCambiar_test.moc"
