#include "core/ui/TMainForm.h"

#include "editing/ui/EditorColumna.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/editing/ui/RejillasMarco.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// How many of avisos speak of sessions taken out of the timetable.
int AvisosDeQuitadas(const std::vector<std::string>& avisos)
{
    return static_cast<int>(std::count_if(avisos.begin(), avisos.end(), [](const std::string& a) {
        return a.find("quitad") != std::string::npos;
    }));
}

} // namespace

// What the program says of sessions taken out of the timetable because the
// data changed: only when placed sessions were taken out, with their
// number, and once for one removal.
class AvisosQueCuentanTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void cleanup() { Limpiar(); }

    // A school typed from nothing (one subject, teacher, group, room and
    // line), never generated, saved with "Salvar datos como": nothing was
    // in the timetable, and nothing is said. Its lines page opened with
    // the cursor on the subject of a new line.
    void EscuelaNuevaSalvadaComo()
    {
        QVERIFY(Arrancar());
        QVERIFY(Mostrar());
        NuevosDatos();
        EscribirFila("TabNomAsg", "DBGridNomAsg", {{"ABREV", "MAT1"}, {"NOMBRE", "Matematicas"}});
        EscribirFila("TabProfes", "DBGridProf", {{"ABREV", "PRO"}, {"NOMBRE", "Profesora"}});
        EscribirFila("TabGrupos", "DBGridGrup", {{"ABREV", "1A"}});
        EscribirFila("TabAulas", "DBGridAula", {{"ABREV", "A1"}, {"NOMBRE", "Aula uno"}});

        IrAPagina("TabAsig");
        QTableView* lineas = RejillaDe(m_programa->Ventana().MarcoDatos(), "DBGridAsig");
        QTRY_VERIFY(lineas->isAncestorOf(QApplication::focusWidget()));
        // The new school's lines page opens on a new line with its first
        // column to type, the subject, in edit.
        QCOMPARE(lineas->currentIndex().column(), ColumnaDeRejilla(lineas, "ASIG"));
        QVERIFY(QApplication::focusWidget() != lineas);
        for (const auto& [campo, texto] :
             std::vector<std::pair<const char*, const char*>>{{"ASIG", "MAT1"},
                                                              {"GRUP", "1A"},
                                                              {"PROF", "PRO"},
                                                              {"AULA", "A1"},
                                                              {"NHORAS", "2"},
                                                              {"SESI", "11"}})
            EscribirEn(lineas, 0, campo, texto);
        QCOMPARE(NumAsig, 1);
        m_usuario->avisos.clear();

        const std::filesystem::path ruta = m_casa->Ruta() / "NUEVA.DAT";
        const auto elegido = ElegirFichero(ruta);
        Accion("MSalvarDatosComo")->trigger();
        QVERIFY(*elegido);
        QVERIFY(std::filesystem::exists(ruta));
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
    }

    // The sample with a new line (MUS1 for 1A with MBP in A001, an hour, in
    // one session),
    // then Generar > Poner > Sesiones no colocadas: every session that
    // stood in the timetable stands there still, and nothing is said of
    // sessions taken out.
    void LineaNuevaYGenerar()
    {
        QVERIFY(ArrancarConEjemplo());
        int colocadas = Colocadas();
        QTableView* lineas = RejillaLineas();
        const int filas = lineas->model()->rowCount();
        const QModelIndex ultima =
            lineas->model()->index(filas - 1, ColumnaDeRejilla(lineas, "ASIG"));
        lineas->scrollTo(ultima);
        QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {},
                          lineas->visualRect(ultima).center());
        QTest::keyClick(lineas, Qt::Key_Down);
        QTRY_COMPARE(lineas->model()->rowCount(), filas + 1);
        for (const auto& [campo, texto] :
             std::vector<std::pair<const char*, const char*>>{{"ASIG", "MUS1"},
                                                              {"GRUP", "1A"},
                                                              {"PROF", "MBP"},
                                                              {"AULA", "A001"},
                                                              {"NHORAS", "1"},
                                                              {"SESI", "1"}})
            EscribirEn(lineas, filas, campo, texto);
        m_usuario->avisos.clear();

        GenerarSesionesNoColocadas();
        QCOMPARE(AvisosDeQuitadas(m_usuario->avisos), 0);
        QVERIFY(Colocadas() >= colocadas);
    }

    // "Reorganizar automáticamente" off; EF1 1A AVL's two sessions of an
    // hour made one of two hours, the data saved: the save says the two
    // placed sessions it took out. Saved again, and then Generar > Poner >
    // Sesiones no colocadas, which brings the timetable up to the lines and
    // takes out the same two: nothing more is said.
    void UnaQuitadaSeDiceUnaVez()
    {
        QVERIFY(ArrancarConEjemplo());
        if (ReorganizarAuto)
            Accion("MReorganizarAutomat")->trigger();
        QVERIFY(!ReorganizarAuto);
        QVERIFY(FilaDeLinea([](const RegAsig& a) {
                    return TextoDe(a.ASIG) == "EF1" && TextoDe(a.GRUP) == "1A"
                           && TextoDe(a.PROF) == "AVL";
                })
                >= 0);
        Escribir("SESI", "2");
        m_usuario->avisos.clear();

        Boton("SpeedButton3")->click();
        QCOMPARE(AvisosDeQuitadas(m_usuario->avisos), 1);
        QVERIFY2(m_usuario->avisos.front().starts_with(
                     "Sesiones quitadas debido a los cambios efectuados en los datos: 2."),
                 m_usuario->avisos.front().c_str());
        m_usuario->avisos.clear();
        Accion("MSalvarDatos")->trigger();
        QCOMPARE(AvisosDeQuitadas(m_usuario->avisos), 0);

        GenerarSesionesNoColocadas();
        QCOMPARE(AvisosDeQuitadas(m_usuario->avisos), 0);
    }

private:
    static int Colocadas()
    {
        int n = 0;
        for (int k = 0; k <= UltimaSesion; ++k)
            n +=
                VecSesion[k].Asig >= 0 && VecSesion[k].Asig < CapAsig && VecSesion[k].Posicion >= 0;
        return n;
    }

    void IrAPagina(const char* nombre)
    {
        ClicEnPestana(m_programa->Ventana().MarcoDatos(), nombre);
        QVERIFY(CorrerLoEncolado());
    }

    // texto typed into the cell of campo in row fila, as a user does: a
    // click on it, the first key opens its editor, Enter posts it.
    static void EscribirEn(QTableView* grid, int fila, const char* campo, const QString& texto)
    {
        const QModelIndex celda = grid->model()->index(fila, ColumnaDeRejilla(grid, campo));
        QVERIFY2(celda.isValid(), campo);
        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        QTRY_COMPARE(grid->currentIndex(), celda);
        QTest::keyClicks(grid, texto.left(1));
        QWidget* edicion = QApplication::focusWidget();
        QVERIFY(edicion && edicion != grid);
        QTest::keyClicks(edicion, texto.mid(1));
        QTest::keyClick(edicion, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QCOMPARE(celda.data().toString(), texto);
    }

    // A new record of the list on pagina, its fields typed in.
    void EscribirFila(const char* pagina, const char* rejilla,
                      const std::vector<std::pair<const char*, const char*>>& campos)
    {
        IrAPagina(pagina);
        QTableView* grid = RejillaDe(m_programa->Ventana().MarcoDatos(), rejilla);
        if (grid->model()->rowCount() == 0) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Insert);
            QTRY_COMPARE(grid->model()->rowCount(), 1);
        }
        for (const auto& [campo, texto] : campos)
            EscribirEn(grid, 0, campo, texto);
    }

    // Generar > Poner > Sesiones no colocadas, Generar, run to its end, Salir.
    void GenerarSesionesNoColocadas()
    {
        bool visto = false;
        CuandoAparezca("TFormGenerar", [&visto](QWidget* dialogo) {
            visto = true;
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BGenerar"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(Hijo<QPushButton>(dialogo, "BSalir")->isVisible()
                                         && !Hijo<QPushButton>(dialogo, "BParar")->isVisible(),
                                     120000);
            Hijo<QPushButton>(dialogo, "BSalir")->click();
        });
        Accion("MPonerNoColocadas")->trigger();
        QVERIFY(visto);
    }
};

QTEST_MAIN(AvisosQueCuentanTest)
#include "AvisosQueCuentan_test.moc"
