/*
 * Drives the import commands that InstalarIntercambio adds to a TMainForm, next to the data frame
 * from InstalarMarcoDatos, through the menu actions a user triggers. init makes a home folder with
 * an exchange folder "ZTEMP", passed to the program through the SELVARIO_INTERCAMBIO environment
 * variable, and fills it with two one-row dBase tables written by python3-dbf. Scripted
 * InterlocutorGuion users answer the notices, and each test compares globals such as NumProf,
 * RutaDatos and DatosModificados before and after. UsuarioQuePulsaParar stops a running import by
 * clicking the button of its progress dialog.
 */
#include "tables/ui/InstalarIntercambio.h"

#include "tables/DataMod.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/Ejemplo.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"
#include "../PythonDbf.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

// The user who, while the import shows its progress, clicks its "Parar".
class UsuarioQuePulsaParar : public InterlocutorGuion
{
public:
    // Looks for the visible progress dialog named "ProgresoImportacion" among the top-level
    // windows, clicks its first push button, records whether that button read "&Parar" and counts
    // the click.
    void Sondear() override
    {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            auto* progreso = qobject_cast<QProgressDialog*>(ventana);
            if (!progreso || !progreso->isVisible()
                || progreso->objectName() != QLatin1String("ProgresoImportacion"))
                continue;
            if (auto* parar = progreso->findChild<QPushButton*>()) {
                visto = parar->text() == QLatin1String("&Parar");
                QTest::mouseClick(parar, Qt::LeftButton);
                ++pulsaciones;
            }
        }
    }
    // Holds the result of the last click only.
    bool visto = false;
    int pulsaciones = 0;
};

// The import commands as the user reaches them: from the main window's
// menu, through the notice, into the data frame.
class InstalarIntercambioTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_carpeta = std::make_unique<CarpetaTemporal>();
        m_intercambio = m_carpeta->Ruta() / "ZTEMP";
        std::filesystem::create_directories(m_intercambio);
        // Points the program's home at the temporary folder for the test's duration.
        FijarCasa(m_carpeta->Ruta());
        qputenv("SELVARIO_INTERCAMBIO", QByteArray::fromStdString(m_intercambio.string()));
        // Clears the answers and notices left by the previous test.
        m_usuario = InterlocutorGuion{};
        m_dm = std::make_unique<TDataMod>(m_carpeta->Ruta(), m_usuario);
        // The two names differ in case, and AULAT carries EDIFICIO, the field the refused import
        // later misses; both tables are written in cp1252.
        const std::string salida = EjecutarPython(m_intercambio, R"(
t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)', codepage='cp1252')
t.open(dbf.READ_WRITE); t.append(('PEÑA', 'Peña', 'Ciencias')); t.close()
t = dbf.Table('AULAT.dbf', 'ABREV C(4); NOMBRE C(40); EDIFICIO C(1)', codepage='cp1252')
t.open(dbf.READ_WRITE); t.append(('LAB', 'Laboratorio', 'B')); t.close()
)");
        // EjecutarPython prefixes its answer with "ERROR" when python fails; rfind from position 0
        // tests that prefix.
        QVERIFY2(salida.rfind("ERROR", 0) == std::string::npos, salida.c_str());
    }
    void cleanup()
    {
        m_dm.reset();
        m_carpeta.reset();
    }

    void ImportarDesdeElMenuLlenaElMarcoDeDatos()
    {
        TMainForm ventana(PasosPorDefecto(), m_usuario);
        QVERIFY(ventana.ModeloReservado());
        InstalarMarcoDatos(ventana, *m_dm, m_usuario);
        InstalarIntercambio(ventana, *m_dm, m_usuario);
        // The import asks one question first; a single Si lets it go on.
        m_usuario.respuestas.push_back(Respuesta::Si); // OK to the notice
        Hijo<QAction>(ventana, "MImportarDatosGrupos0")->trigger();

        QWidget* marco = ventana.MarcoDatos();
        QVERIFY(marco);
        // One teacher and one room, the single rows of proft and AULAT.
        QCOMPARE(NumProf, 1);
        QCOMPARE(NumAula, 1);
        QCOMPARE(Hijo<QTableView>(marco, "DBGridProf")->model()->rowCount(), 1);
        QCOMPARE(ventana.NumMarcosSoluc(), 1);
        QVERIFY(DatosModificados);
        // Imported data is not saved yet, so it takes the name "anonimo.dat", which also shows in
        // the title.
        QCOMPARE(std::filesystem::path(RutaDatos).filename().string(), std::string("anonimo.dat"));
        QVERIFY2(ventana.windowTitle().contains("anonimo"), qPrintable(ventana.windowTitle()));
        QVERIFY(m_usuario.avisos.empty());
    }

    // An import whose AULAT lacks EDIFICIO is refused with one notice naming the field, and the
    // data set opened before stays with its frame, path, counts and rows.
    void ImportacionRechazadaDejaElMarcoAbierto()
    {
        TMainForm ventana(PasosPorDefecto(), m_usuario);
        InstalarMarcoDatos(ventana, *m_dm, m_usuario);
        InstalarIntercambio(ventana, *m_dm, m_usuario);
        // AbrirDatosEnMarco answers 1 when the data opened in the frame.
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, m_usuario, CopiaDelEjemplo(m_carpeta->Ruta())),
                 1);
        QWidget* marco = ventana.MarcoDatos();
        const std::string ruta = RutaDatos;
        const int profesores = NumProf;
        const int filas = m_dm->TablaProf.Cuenta();
        // Rewrites AULAT with no EDIFICIO field.
        const std::string salida = EjecutarPython(
            m_intercambio, "os.remove('AULAT.dbf')\n"
                           "dbf.Table('AULAT.dbf', 'ABREV C(4); NOMBRE C(40)').close()\n");
        QVERIFY2(salida.rfind("ERROR", 0) == std::string::npos, salida.c_str());
        // Drops the notices of the opening, so the count below covers only the import.
        m_usuario.avisos.clear();
        m_usuario.respuestas.push_back(Respuesta::Si);
        Hijo<QAction>(ventana, "MImportardatosGestion")->trigger();

        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QVERIFY(m_usuario.avisos[0].find("EDIFICIO") != std::string::npos);
        QCOMPARE(ventana.MarcoDatos(), marco);
        QCOMPARE(RutaDatos, ruta);
        QCOMPARE(NumProf, profesores);
        QCOMPARE(m_dm->TablaProf.Cuenta(), filas);
    }

    // "Parar" in the progress window of the reading: the data set open
    // before stays, with its frame, and nothing is said.
    void PararLaImportacionNoCambiaNada()
    {
        UsuarioQuePulsaParar usuario;
        TMainForm ventana(PasosPorDefecto(), usuario);
        InstalarMarcoDatos(ventana, *m_dm, usuario);
        InstalarIntercambio(ventana, *m_dm, usuario);
        // The sample data set opens directly, not as a copy.
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, usuario, SELVARIO_EJEMPLO), 1);
        QWidget* marco = ventana.MarcoDatos();
        const std::string ruta = RutaDatos;
        const int profesores = NumProf;
        const int filas = m_dm->TablaProf.Cuenta();
        usuario.avisos.clear();
        usuario.respuestas.push_back(Respuesta::Si); // OK to the notice

        Hijo<QAction>(ventana, "MImportardatosGrupos")->trigger();

        // Exactly one click, and on the button labelled "&Parar".
        QCOMPARE(usuario.pulsaciones, 1);
        QVERIFY(usuario.visto);
        QVERIFY(usuario.avisos.empty());
        QCOMPARE(ventana.MarcoDatos(), marco);
        QCOMPARE(RutaDatos, ruta);
        QCOMPARE(NumProf, profesores);
        QCOMPARE(m_dm->TablaProf.Cuenta(), filas);
        // The progress dialog is gone once the import stops.
        QVERIFY(!ventana.findChild<QProgressDialog*>("ProgresoImportacion"));
    }

private:
    std::unique_ptr<CarpetaTemporal> m_carpeta;
    std::filesystem::path m_intercambio;
    // Owned by the fixture, because m_dm keeps a reference to it.
    InterlocutorGuion m_usuario;
    std::unique_ptr<TDataMod> m_dm;
};

QTEST_MAIN(InstalarIntercambioTest)
#include "InstalarIntercambio_test.moc"
