/*
 * Drives FET import through the real main window, with a scripted dialogue that records every
 * message and question. Each test starts the program through ProgramaPrueba. Before the menu item
 * runs, it arms the file choice with ElegirFichero and, where needed, a handler for the window of
 * what was left out with CuandoAparezca. It then checks the recorded questions and warnings, the
 * rows that window showed, the model's counts and the sessions counted by Colocadas. The rejection
 * cases encode the data before and after and compare the bytes, which shows that a refused file
 * leaves the school untouched.
 */
#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's dialogue, answering Yes to the question whether to bring
// the file's timetable when traerHorario says so, No to any other.
class UsuarioImportacion : public InterlocutorSinCajas
{
public:
    // Every question is recorded before it is answered, so tests can count them. Only a text
    // holding the timetable question, passed through Utf8AAnsi before the search, gets Si, and
    // only while traerHorario is true; the save offer and any other question get No.
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        const bool horario =
            texto.find(Utf8AAnsi("¿Traer también ese horario?")) != std::string_view::npos;
        return horario && traerHorario ? Respuesta::Si : Respuesta::No;
    }
    // True by default; ConElRatonSinSuHorario clears it before the import so the timetable
    // question is answered No.
    bool traerHorario = true;
};

// The rows of the window of what was left out, each as
// "what | the peer's name | how many | why".
std::vector<std::string> Filas(QWidget* dialogo)
{
    // Rows are read from the grid named RejillaOmitidas; a cell with no item becomes an empty
    // string.
    auto* rejilla = Hijo<QTableWidget>(dialogo, "RejillaOmitidas");
    std::vector<std::string> filas;
    for (int f = 0; f < rejilla->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < rejilla->columnCount(); ++c)
            celdas << (rejilla->item(f, c) ? rejilla->item(f, c)->text() : QString());
        // An empty last cell still gets its separator, which is why FilaActividades and
        // FilaInactivas end in " | ".
        filas.push_back(celdas.join(QStringLiteral(" | ")).toStdString());
    }
    return filas;
}

// Sessions placed and those of them fixed.
std::pair<int, int> Colocadas()
{
    int puestas = 0, fijas = 0;
    // One count per ring, read from its first part only, so a session cut into several parts
    // counts once.
    for (const AnilloDePartes& anillo : AnillosDePartes()) {
        const RegSesion& s = VecSesion[anillo.partes.front()];
        puestas += s.Posicion >= 0;
        // A session counts as fixed only if it is placed and its Estado has the EstadoFija bit.
        fijas += s.Posicion >= 0 && (s.Estado & EstadoFija);
    }
    return {puestas, fijas};
}

// Rows shared by both import tests, in the form that Filas returns.
const std::string FilaActividades =
    "Actividades (subactividades) | 1 | sus alumnos no están en la lista de alumnos | ";
const std::string FilaDias = "Mínimo de días entre actividades | 1 | peso menor del 100 % (este "
                             "programa no tiene pesos) | ConstraintMinDaysBetweenActivities";
const std::string FilaHuecos = "Máximo de huecos por semana de un profesor | 1 | este programa "
                               "no tiene esa regla | ConstraintTeacherMaxGapsPerWeek";
const std::string FilaInactivas = "Restricciones y actividades desactivadas | 2 | el fichero las "
                                  "desactiva: FET tampoco las usa | ";

} // namespace

// Archivos > ImportarDatos > "Importar datos procedentes de FET (.fet)..."
// as a user goes: the menu through the keys on a first start and with the
// mouse over a school, the file in the program's file dialog, the file's
// timetable brought or not, the window of what was left out, and the school
// saved and opened again as the file says.
class ImportarFetTest : public ProgramaPrueba<UsuarioImportacion>
{
    Q_OBJECT

private slots:
    // Runs after every test function, so each starts from a fresh program.
    void cleanup() { Limpiar(); }

    void PorLasTeclasConSuHorarioSeGuardaYSeAbre()
    {
        // No school is open yet, so the bar is MenuInicio and the menus and action are looked up
        // under their names ending in 0. The other test uses the names under MenuDatos.
        QVERIFY(Arrancar());
        QVERIFY(Mostrar());
        TMainForm& ventana = m_programa->Ventana();
        auto* menus = Hijo<QMenuBar>(ventana, "MenuInicio");
        QVERIFY(menus->isVisible());
        auto* archivos = Hijo<QMenu>(ventana, "MArchivos0");
        auto* importar = Hijo<QMenu>(ventana, "MImportarDatos0");
        QAction* fet = Accion("MImportarDatosFet0");
        QVERIFY(fet->isEnabled());

        QStringList visto;
        // Both the file choice and the window handler are armed before the menu runs, because the
        // dialog and the window appear while the action runs. *elegido later tells whether the
        // choice was taken.
        const auto elegido = ElegirFichero(EscuelaFet());
        CuandoAparezca("FormOmitidasFet", [&visto](QWidget* dialogo) {
            visto << Hijo<QLabel>(dialogo, "LabelResumen")->text();
            for (const std::string& f : Filas(dialogo))
                visto << QString::fromStdString(f);
            // BCopiar comes before BCerrar so the clipboard holds the table when it is checked
            // further down.
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BCopiar"), Qt::LeftButton);
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BCerrar"), Qt::LeftButton);
        });
        // Alt+A opens the Archivos menu; the arrows go to ImportarDatos, into
        // it and down to the item, and Intro runs it.
        QTest::keyClick(&ventana, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(archivos->isVisible());
        // Capped at ten presses, so a missing item fails at the QCOMPARE instead of looping
        // forever.
        for (int k = 0; k < 10 && archivos->activeAction() != importar->menuAction(); ++k)
            QTest::keyClick(archivos, Qt::Key_Down);
        QCOMPARE(archivos->activeAction(), importar->menuAction());
        QTest::keyClick(archivos, Qt::Key_Right);
        QTRY_VERIFY(importar->isVisible());
        for (int k = 0; k < 10 && importar->activeAction() != fet; ++k)
            QTest::keyClick(importar, Qt::Key_Down);
        QCOMPARE(importar->activeAction(), fet);
        QTest::keyClick(importar, Qt::Key_Return);
        // Waits in the event loop until the handler has filled visto.
        QTRY_VERIFY(!visto.isEmpty());
        QVERIFY(*elegido);
        QVERIFY(Reactivar());

        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        // Only the timetable question is asked, since with no school open there is nothing to
        // offer to save.
        QCOMPARE(m_usuario->preguntas.size(), std::size_t{1});
        QVERIFY(m_usuario->preguntas[0].find("hora de 7 sesiones") != std::string::npos);
        // The summary label comes first, then the rows in the window's order. Six lines in 13
        // parts were brought; the file places seven sessions, one of which collides and stays
        // unplaced, leaving 6 placed.
        const QStringList esperado = {
            QStringLiteral("Se han traído 4 profesores, 4 grupos, 3 aulas, 3 asignaturas y 6 "
                           "líneas (13 partes de sesión). Del horario del fichero se han "
                           "colocado 6 sesiones."),
            QString::fromStdString(FilaActividades),
            QStringLiteral("Sesiones del horario del fichero | 1 | chocan con otra sesión ya "
                           "puesta: quedan sin colocar | "),
            QString::fromStdString(FilaDias),
            QString::fromStdString(FilaHuecos),
            QString::fromStdString(FilaInactivas)};
        QCOMPARE(visto, esperado);
        QVERIFY(QApplication::clipboard()->text().startsWith(
            QStringLiteral("Qué\tCuántas\tPor qué\tEn FET\r\nActividades (subactividades)\t1\t")));

        // The school in hand: every teacher, subject and room of the file,
        // also those no activity uses; the timetable placed and fixed; a new
        // data set, unsaved.
        QVERIFY(Hijo<QMenuBar>(ventana, "MenuDatos")->isVisible());
        QVERIFY(ventana.MarcoDatos() && ventana.MarcoSoluc());
        QCOMPARE(NumProf, 4);
        QCOMPARE(NumGrup, 4);
        QCOMPARE(NumAula, 3);
        QCOMPARE(NumNomAsg, 3);
        QCOMPARE(NumAsig, 6);
        // All six sessions brought from the file are placed and fixed.
        QCOMPARE(Colocadas(), std::make_pair(6, 6));
        QVERIFY(DatosModificados);
        // The imported school is unnamed (anonimo.dat) and marked changed until it is saved.
        QCOMPARE(std::filesystem::path(RutaDatos).filename().string(), std::string("anonimo.dat"));

        // Salvar datos asks a name for it, and the school opened again is
        // the same.
        const std::filesystem::path guardada = m_casa->Ruta() / "IMPORTADA.DAT";
        const auto nombrada = ElegirFichero(guardada);
        // SpeedButton3 saves. With no name yet, it opens the file dialog, which nombrada answers
        // with IMPORTADA.DAT.
        QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
        QVERIFY(*nombrada);
        QVERIFY(std::filesystem::exists(guardada));
        QVERIFY(!DatosModificados);
        const auto abierta = ElegirFichero(guardada);
        // Reopening from disk must give the same counts and the same 6 placed and 6 fixed
        // sessions, with no warning.
        Accion("MAbrirDatos")->trigger();
        QVERIFY(*abierta);
        QCOMPARE(RutaDatos, guardada.string());
        QCOMPARE(NumProf, 4);
        QCOMPARE(NumGrup, 4);
        QCOMPARE(NumAula, 3);
        QCOMPARE(NumNomAsg, 3);
        QCOMPARE(NumAsig, 6);
        QCOMPARE(Colocadas(), std::make_pair(6, 6));
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
    }

    // Over a school in hand, changed: the menu with the mouse, the offer to
    // save answered No, the timetable not brought: its times are then among
    // what was left out.
    void ConElRatonSinSuHorario()
    {
        QVERIFY(ArrancarConEjemplo());
        TMainForm& ventana = m_programa->Ventana();
        // Marking the school changed makes the import first offer to save. The scripted user
        // answers No, so the school is dropped unsaved.
        DatosModificados = true;
        m_usuario->traerHorario = false;
        auto* menus = Hijo<QMenuBar>(ventana, "MenuDatos");
        auto* archivos = Hijo<QMenu>(ventana, "MArchivos");
        auto* importar = Hijo<QMenu>(ventana, "MImportarDatos");
        QAction* fet = Accion("MImportardatosFet");

        std::vector<std::string> filas;
        const auto elegido = ElegirFichero(EscuelaFet());
        CuandoAparezca("FormOmitidasFet", [&filas](QWidget* dialogo) {
            filas = Filas(dialogo);
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BCerrar"), Qt::LeftButton);
        });
        // Clicks go to the centre of each action's rectangle, so the menus open exactly as a mouse
        // user opens them.
        QTest::mouseClick(menus, Qt::LeftButton, {},
                          menus->actionGeometry(archivos->menuAction()).center());
        QTRY_VERIFY(archivos->isVisible());
        QTest::mouseClick(archivos, Qt::LeftButton, {},
                          archivos->actionGeometry(importar->menuAction()).center());
        QTRY_VERIFY(importar->isVisible());
        QTest::mouseClick(importar, Qt::LeftButton, {}, importar->actionGeometry(fet).center());
        QTRY_VERIFY(!filas.empty());
        QVERIFY(*elegido);
        QVERIFY(Reactivar());

        // The save question, then the timetable's.
        QCOMPARE(m_usuario->preguntas.size(), std::size_t{2});
        QVERIFY(m_usuario->preguntas[0].find("Salvar") != std::string::npos);
        // Without the timetable, the file's seven preferred start times appear as one row with
        // count 7, and the collision row disappears. Colocadas is then 0 and 0.
        QCOMPARE(filas, (std::vector<std::string>{
                            FilaActividades,
                            "Hora de comienzo de una actividad | 7 | el horario del fichero no "
                            "se ha traído | ConstraintActivityPreferredStartingTime",
                            FilaDias, FilaHuecos, FilaInactivas}));
        QCOMPARE(NumProf, 4);
        QCOMPARE(NumAsig, 6);
        QCOMPARE(Colocadas(), std::make_pair(0, 0));
        QVERIFY(DatosModificados);
    }

    // A file that cannot be imported, over a school in hand with changes:
    // one message that says why, no question, and the school, its name, its
    // flags and its windows as they were.
    void RechazadoNoCambiaNada_data()
    {
        // A tamano of -1 leaves the file as written; a positive value grows it to that size with
        // resize_file.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<qint64>("tamano");
        QTest::addColumn<QString>("aviso");
        const QByteArray escuela = LeerEscuelaFet();
        // Three days are added after Viernes, giving the eight-day week of the message, one more
        // than the limit of 7.
        QByteArray ochoDias = escuela;
        ochoDias.replace("<Day><Name>Viernes</Name></Day>",
                         "<Day><Name>Viernes</Name></Day><Day><Name>S</Name></Day>"
                         "<Day><Name>D</Name></Day><Day><Name>L2</Name></Day>");
        QByteArray version = escuela;
        version.replace("<fet version=\"6.8.5\">", "<fet version=\"7.0.1\">");
        QTest::newRow("no es XML") << "NOTAS.fet" << QByteArray("Esto no es un horario.\n")
                                   << qint64(-1) << "no se puede leer como XML";
        QTest::newRow("no es de FET")
            << "OTRO.fet" << QByteArray("<?xml version=\"1.0\"?><horario/>") << qint64(-1)
            << "No es un fichero de FET: su primer elemento es <horario>, no <fet>.";
        QTest::newRow("versión desconocida")
            << "NUEVA.fet" << version << qint64(-1)
            << "Es de una versión de FET que este programa no conoce (\"7.0.1\")";
        QTest::newRow("ocho días")
            << "LARGA.fet" << ochoDias << qint64(-1)
            << "La semana del fichero tiene 8 días; este programa admite de 1 a 7.";
        // The real sample padded to 50 * 1024 * 1024 = 52428800 bytes, over the 20 MB the message
        // gives as the limit.
        QTest::newRow("50 MB") << "GRANDE.fet" << escuela << qint64(50) * 1024 * 1024
                               << "ocupa 50 MB; este programa lee ficheros de FET de hasta 20 MB.";
    }
    void RechazadoNoCambiaNada()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(qint64, tamano);
        QFETCH(QString, aviso);
        QVERIFY(ArrancarConEjemplo());
        TMainForm& ventana = m_programa->Ventana();
        const std::filesystem::path ruta = m_casa->Ruta() / nombre.toStdString();
        // The temporary stream writes and closes at the end of this statement, before the file is
        // resized.
        std::ofstream(ruta, std::ios::binary).write(contenido.constData(), contenido.size());
        if (tamano > 0)
            std::filesystem::resize_file(ruta, static_cast<std::uintmax_t>(tamano));
        DatosModificados = true;
        std::vector<std::uint8_t> antes;
        // The model encoded before the import; the bytes after it must be identical.
        QCOMPARE(CodificarDatos(antes), 1);
        // QPointer becomes null if the widget is deleted, so the checks at the end show that the
        // same frames survived, neither destroyed nor replaced.
        const QPointer<QWidget> datos = ventana.MarcoDatos();
        const QPointer<QWidget> soluc = ventana.MarcoSoluc();
        const std::string rutaAntes = RutaDatos;

        const auto elegido = ElegirFichero(ruta);
        Accion("MImportardatosFet")->trigger();
        QVERIFY(*elegido);
        QVERIFY(Reactivar());

        // A rejected file asks nothing, not even the save offer, even though the school is marked
        // changed.
        QCOMPARE(m_usuario->preguntas, std::vector<std::string>{});
        QCOMPARE(m_usuario->avisos.size(), std::size_t{1});
        const QString dicho = TextoQt(m_usuario->avisos[0]);
        // The single warning must give both the reason and the file's name; QVERIFY2 prints it if
        // either is missing.
        QVERIFY2(dicho.contains(aviso), qPrintable(dicho));
        QVERIFY2(dicho.contains(nombre), qPrintable(dicho));
        std::vector<std::uint8_t> despues;
        QCOMPARE(CodificarDatos(despues), 1);
        QVERIFY(despues == antes);
        // The flag set before the import is still set, and the data path is unchanged.
        QVERIFY(DatosModificados);
        QCOMPARE(RutaDatos, rutaAntes);
        QVERIFY(datos && datos == ventana.MarcoDatos() && datos->isVisible());
        QVERIFY(soluc && soluc == ventana.MarcoSoluc() && soluc->isVisible());
    }

private:
    // The path comes from the SELVARIO_ESCUELA_FET macro.
    static std::filesystem::path EscuelaFet() { return SELVARIO_ESCUELA_FET; }
    static QByteArray LeerEscuelaFet()
    {
        // Read in binary so the bytes stay exact and the replace calls in the data function match
        // the file text.
        std::ifstream f(EscuelaFet(), std::ios::binary);
        return QByteArray::fromStdString(
            std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
    }
};

// QTEST_MAIN creates the application and runs each slot in turn. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ImportarFetTest)
#include "ImportarFet_test.moc"
