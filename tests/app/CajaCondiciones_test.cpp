#include "app/RaizComposicion.h"

#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/TMainForm.h"

#include "editing/ui/PanelesDatos.h"
#include "editing/ui/TFormPref.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/Busqueda.h"
#include "core/Condiciones.h"
#include "core/Estados.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Respaldo.h"
#include "core/Texto.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaConReloj.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program's dialogue with its questions answered Yes.
class InterlocutorQueGuarda : public InterlocutorSinCajas
{
public:
    Respuesta Preguntar(std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return Respuesta::Si;
    }
};

constexpr char Tecleado[] = "Lx(0,1)";

} // namespace

// Conditions typed in the preferences editor's side box ("Condiciones:",
// with "Usar macros de preferencias" on) for teacher MBP of the sample
// school, the focus left in the box: every write holds them, closing asks
// to save them, and a text the parse cannot read is refused with its
// message, the stored conditions kept.
class CajaCondicionesTest : public ProgramaConRelojDe<InterlocutorQueGuarda>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConReloj());
        RespaldoCadaMinuto();
        CopiarEjemplo("ALMENDROS.DAT");
        QCOMPARE(AbrirEnMarco(), 1);
        QVERIFY(Mostrar());
        m_usuario->avisos.clear();
        m_usuario->preguntas.clear();
    }
    void cleanup() { LimpiarConReloj(); }

    // Each write, and each way of closing, with the conditions still in the
    // box: the file written holds them.
    void CadaEscrituraLasLleva_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("botón Salvar datos") << "SpeedButton3";
        QTest::newRow("Salvar datos como") << "MSalvarDatosComo";
        QTest::newRow("Salvar estado actual") << "MSalvarestadoactual";
        QTest::newRow("copia de seguridad") << "respaldo";
        QTest::newRow("Archivos > Salir") << "MSalir";
        QTest::newRow("cerrar la ventana") << "cerrar";
    }
    void CadaEscrituraLasLleva()
    {
        QFETCH(QString, forma);
        QPlainTextEdit* caja = TeclearEnLaCaja("MBP", Tecleado);
        QVERIFY(caja);

        const std::filesystem::path archivo =
            forma == "cerrar"
                ? std::filesystem::path(m_programa->Ventana().close() ? m_ruta : std::string())
                : EscribirDe(forma);
        QVERIFY(!archivo.empty());
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        if (forma == "MSalir" || forma == "cerrar") {
            // Closing asked whether to save the change, once.
            QCOMPARE(static_cast<int>(m_usuario->preguntas.size()), 1);
            QVERIFY(Rearrancar());
        } else {
            // The box keeps the focus (once its window is active again, after
            // the file dialog) and the text as typed.
            QVERIFY(Reactivar());
            QTRY_COMPARE(QApplication::focusWidget(), caja);
            QCOMPARE(caja->toPlainText(), QString(Tecleado));
        }
        m_ruta = archivo.string();
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(CondicionesDe("MBP"), std::string(Tecleado));
    }

    // Generar > Poner > Todas las sesiones with the conditions in the box:
    // the run works on them.
    void LaGeneracionLasLee()
    {
        QVERIFY(TeclearEnLaCaja("MBP", Tecleado));
        bool visto = false;
        CuandoAparezca("TFormGenerar", [&visto](QWidget* dialogo) {
            visto = true;
            Hijo<QPushButton>(dialogo, "BSalir")->click();
        });
        Accion("MPonerTodas")->trigger();
        QVERIFY(visto);
        QCOMPARE(CondicionesDe("MBP"), std::string(Tecleado));
    }

    // A text the parse cannot read, left in the box: Salvar datos tells
    // why once and writes the conditions MBP had; a backup that comes due
    // meanwhile says nothing and leaves the box as typed.
    void UnTextoIlegibleSeRechaza()
    {
        const std::string antes = CondicionesDe("MBP");
        QPlainTextEdit* caja = TeclearEnLaCaja("MBP", "Vk(0,2)");
        QVERIFY(caja);
        const std::filesystem::path respaldo = RutaRespaldo();
        m_ahora += std::chrono::minutes(2);
        QTRY_VERIFY(std::filesystem::exists(respaldo));
        QVERIFY(m_usuario->avisos.empty());
        QCOMPARE(caja->toPlainText(), QStringLiteral("Vk(0,2)"));

        Boton("SpeedButton3")->click();
        QCOMPARE(static_cast<int>(m_usuario->avisos.size()), 1);
        QVERIFY2(m_usuario->avisos.front().find("No se entienden") != std::string::npos,
                 m_usuario->avisos.front().c_str());
        QCOMPARE(caja->toPlainText(), QString::fromStdString(antes));
        QVERIFY(!DatosModificados);
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(CondicionesDe("MBP"), antes);
    }

    // The same in the side box of a group, a room or a line (chosen by a
    // click on its subject): Salvar estado actual holds them, and Archivos
    // > Salir asks to save them and the data file it writes holds them.
    void CadaFichaLasEntrega_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("ficha");
        QTest::newRow("grupo") << "TabGrupos"
                               << "DBGridGrup"
                               << "1A";
        QTest::newRow("aula") << "TabAulas"
                              << "DBGridAula"
                              << "A001";
        QTest::newRow("línea") << "TabAsig"
                               << "DBGridAsig"
                               << "BG1 1A RSL";
    }
    void CadaFichaLasEntrega()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, ficha);
        const std::string nombre = ficha.toStdString();
        const char* campo = pagina == "TabAsig" ? "ASIG" : "ABREV";
        QVERIFY(TeclearEnLaCaja(pagina, rejilla, nombre, campo, Tecleado));

        const std::filesystem::path estado = EscribirDe("MSalvarestadoactual");
        QVERIFY(!estado.empty());
        Accion("MSalir")->trigger();
        QCOMPARE(static_cast<int>(m_usuario->preguntas.size()), 1);
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        QVERIFY(Rearrancar());
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(CondicionesDe(pagina, nombre), std::string(Tecleado));
        m_ruta = estado.string();
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(CondicionesDe(pagina, nombre), std::string(Tecleado));
    }

private:
    // A line as the user names it: its subject, group and teacher.
    static std::string NombreDeLinea(const RegAsig& a)
    {
        return std::string(TextoDe(a.ASIG)) + " " + std::string(TextoDe(a.GRUP)) + " "
               + std::string(TextoDe(a.PROF));
    }

    // The conditions of the teacher of abreviatura, as the box writes them.
    static std::string CondicionesDe(const char* abreviatura)
    {
        return CondicionesDe("TabProfes", abreviatura);
    }

    // The same of the group or room of abreviatura on pagina, or of the line
    // of its subject, group and teacher ("BG1 1A RSL") on the lines page.
    static std::string CondicionesDe(const QString& pagina, const std::string& ficha)
    {
        if (pagina == "TabAsig") {
            for (int k = 0; k < NumAsig; ++k) {
                const RegAsig& a = VecAsig[k];
                if (a.Id != Ninguno && NombreDeLinea(a) == ficha)
                    return CondicionesATexto(a.Condiciones);
            }
            return "(sin línea)";
        }
        RegEntidad* vec = pagina == "TabGrupos"  ? VecGrup
                          : pagina == "TabAulas" ? VecAula
                                                 : VecProf;
        const int cuenta = pagina == "TabGrupos"  ? NumGrup
                           : pagina == "TabAulas" ? NumAula
                                                  : NumProf;
        const int k = BuscarEntidad(vec, ficha.c_str(), -1, cuenta);
        if (k < 0 || k >= cuenta)
            return "(sin ficha)";
        return CondicionesATexto(vec[k].Condiciones);
    }

    QPlainTextEdit* TeclearEnLaCaja(const char* abreviatura, const QString& texto)
    {
        return TeclearEnLaCaja("TabProfes", "DBGridProf", abreviatura, "ABREV", texto);
    }

    // "Usar macros para definir preferencias" on in Parámetros generales,
    // on page pagina the record of ficha chosen with a click on its cell of
    // campo in grid rejilla (a line by its subject, group and teacher), and
    // texto typed into the side box over what it held; the box keeps the
    // focus.
    QPlainTextEdit* TeclearEnLaCaja(const QString& pagina, const QString& rejilla,
                                    const std::string& ficha, const char* campo,
                                    const QString& texto)
    {
        if (!UsarMacrosPref) {
            OpcionEnParametros("CBMacrosPref", true);
            if (!UsarMacrosPref || !Reactivar())
                return nullptr;
        }
        auto* marco = qobject_cast<TMarcoDatos*>(m_programa->Ventana().MarcoDatos());
        if (!marco)
            return nullptr;
        const bool linea = pagina == "TabAsig";
        if (linea
            && FilaDeLinea([&ficha](const RegAsig& a) { return NombreDeLinea(a) == ficha; }) < 0)
            return nullptr;
        Hijo<QTabWidget>(marco, "PageControl")
            ->setCurrentWidget(Hijo<QWidget>(marco, pagina.toLatin1().constData()));
        auto* grid = Hijo<QTableView>(marco, rejilla.toLatin1().constData());
        int fila = linea ? m_fila : -1;
        for (int f = 0; f < grid->model()->rowCount() && fila < 0; ++f)
            if (CeldaDe(grid, f, campo).data().toString() == QString::fromStdString(ficha))
                fila = f;
        const QModelIndex celda = fila < 0 ? QModelIndex() : CeldaDe(grid, fila, campo);
        if (!celda.isValid())
            return nullptr;
        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        TFormPref* pref = marco->Paneles().FormPref();
        if (!pref || (linea ? pref->Editor().TipoPref != 's' : pref->Editor().NombrePref != ficha))
            return nullptr;
        auto* caja = Hijo<QPlainTextEdit>(pref, "EditPref");
        if (!caja->isVisible())
            return nullptr;
        QTest::mouseClick(caja->viewport(), Qt::LeftButton);
        if (!QTest::qWaitFor([caja] { return caja->hasFocus(); }))
            return nullptr;
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        if (caja->toPlainText() != texto)
            return nullptr;
        m_usuario->avisos.clear();
        m_usuario->preguntas.clear();
        return caja;
    }
};

QTEST_MAIN(CajaCondicionesTest)
#include "CajaCondiciones_test.moc"
