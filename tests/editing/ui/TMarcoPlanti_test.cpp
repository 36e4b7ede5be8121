/*
 * Exercises the templates window TMarcoPlanti and the dialogs TFormAnadirGrupo and
 * TFormAnadirBloque the way a user would. It works on test tables in a temporary program folder
 * (m_carpeta). Before each test, init builds the model, the tables and a template named "general"
 * and makes that template current; cleanup frees the tables afterwards. Every check of what the
 * user was told reads m_usuario.avisos (warnings) or m_usuario.preguntas (questions). A timer
 * helper rejects any modal box that opens, so a key press that would open one cannot block the
 * run.
 */
#include "editing/ui/TMarcoPlanti.h"

#include "editing/Plantillas.h"
#include "editing/ui/EditorMedio.h"
#include "editing/ui/NavegadorDatos.h"
#include "editing/ui/TFormAnadirBloque.h"
#include "editing/ui/TFormAnadirGrupo.h"

#include "tables/DataMod.h"

#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"

#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

// Drives the templates window and the adding dialogs as a user does, over a
// program folder with the template "general".
class TMarcoPlantiTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    // The order matters: the model is reserved before the test tables are created, and the
    // template is created inside the temporary folder. The test requires CrearPlantilla to return
    // 1.
    void init()
    {
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
        QCOMPARE(CrearPlantilla(m_carpeta->Ruta(), "general", m_usuario), 1);
        PlantillaActual = "general";
        // Warnings produced by setup are dropped, so each test's size checks count only the
        // warnings that test causes.
        m_usuario.avisos.clear();
    }
    void cleanup() { LiberarTablas(); }

    // The window reads its texts from the supplied language file's section
    // of the window: a text edited there shows.
    void LosTextosSalenDeSuSeccionDelIdioma()
    {
        // The whole supplied language file is read in binary mode, so line endings survive when it
        // is written back out as Prueba.IDI.
        std::ifstream entrada(SELVARIO_RECURSOS_FUENTE "/Castellano.IDI", std::ios::binary);
        std::string texto{std::istreambuf_iterator<char>(entrada), {}};
        const std::size_t seccion = texto.find("[Planti]");
        QVERIFY(seccion != std::string::npos);
        const std::size_t salir = texto.find("BSalir=&Salir", seccion);
        // The key must come before the next line that starts with "[", which keeps it inside the
        // [Planti] section. If no section follows, find returns npos, which is larger than any
        // position, so the check still passes.
        QVERIFY(salir != std::string::npos && salir < texto.find("\n[", seccion));
        // 13 is the length of "BSalir=&Salir", so exactly that entry is replaced and the rest of
        // the file stays as it was.
        texto.replace(salir, 13, "BSalir=&Cerrar");
        // The program folder and language globals are saved here and restored after the window is
        // gone.
        const std::string carpeta = CarpetaPrograma;
        const std::string idioma = IdiomaActual;
        // With the folder pointed at the temporary directory and the language set to "Prueba", the
        // window loads the edited copy written on the next line.
        CarpetaPrograma = m_carpeta->Ruta().string();
        IdiomaActual = "Prueba";
        std::ofstream(m_carpeta->Ruta() / "Prueba.IDI", std::ios::binary) << texto;
        {
            // The window lives in its own scope, so it is destroyed before the language file is
            // closed and the globals are put back.
            TMarcoPlanti ventana(*m_dm, m_usuario);
            QCOMPARE(Hijo<QPushButton>(ventana, "BSalir")->text(), QStringLiteral("&Cerrar"));
            // The title comes from a key that was not edited, so it still matches the normal text.
            QCOMPARE(ventana.windowTitle(), QString::fromUtf8("Configuración de plantillas"));
        }
        // The language file is closed before the original folder and language are restored.
        CerrarFicheroIdioma();
        CarpetaPrograma = carpeta;
        IdiomaActual = idioma;
    }

    // The colour sample shows the first subject name of an empty list as
    // soon as it is stored.
    void LaMuestraSigueALaPrimeraAsignatura()
    {
        TMarcoPlanti ventana(*m_dm, m_usuario);
        QVERIFY(ventana.CrearPlantillaNombrada(QStringLiteral("ESO")));
        // Showing the window and waiting until it is exposed lets focus and typed keys reach the
        // grid.
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        auto* nombres = ventana.findChild<QTableView*>("DBGridNomAsgPl");
        // A template that was just created has no subject names, and its colour sample starts out
        // white.
        QCOMPARE(nombres->model()->rowCount(), 0);
        auto* muestra = ventana.findChild<QLabel*>("MuestraSolido");
        QCOMPARE(muestra->palette().color(QPalette::Window), QColor(Qt::white));
        nombres->setFocus();
        // The insert-line action is looked up as a child of the grid and fired while the grid has
        // focus.
        Hijo<QAction>(nombres, "MInsertarLinea")->trigger();
        // QTRY waits for the event loop, because the new row may only appear after queued events
        // are processed.
        QTRY_COMPARE(nombres->model()->rowCount(), 1);
        nombres->setCurrentIndex(nombres->model()->index(0, 1));
        // Typing a letter on the current cell opens an editor with that letter in it and moves
        // focus to the editor. Adding "AT" then completes "MAT".
        QTest::keyClicks(nombres, "M");
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != nombres);
        QTest::keyClicks(editor, "AT");
        // Return commits the editor. The table is expected to return to the Navegando state once
        // the row is stored.
        QTest::keyClick(editor, Qt::Key_Return);
        Cursor& tabla = m_dm->TablaNomAsgPl;
        QTRY_COMPARE(tabla.Estado(), EstadoCursor::Navegando);
        QCOMPARE(tabla.Cuenta(), 1);
        // COLORFONDO holds the colour as decimal text, read with stol and converted by ColorQt.
        // The colour must differ from white, otherwise the last check would prove nothing.
        const QColor fondo = ColorQt(std::stol(tabla.Texto("COLORFONDO")));
        QVERIFY(fondo != QColor(Qt::white));
        QTRY_COMPARE(muestra->palette().color(QPalette::Window), fondo);
    }

    // Builds template "ESO" with subject names, a level/course and its subjects, and checks
    // switching templates. It then checks that TFormAnadirGrupo uses the template to create a
    // group.
    void CrearEditarYElegirUnaPlantilla()
    {
        {
            // The window is closed before the group dialog is built, because the dialog reads what
            // the window stored.
            TMarcoPlanti ventana(*m_dm, m_usuario);
            auto* combo = ventana.findChild<QComboBox*>("ComboPlantilla");
            QCOMPARE(combo->currentText(), QStringLiteral("general"));
            // CrearPlantillaNombrada adds the name to the combo, makes it the current choice and
            // sets the global PlantillaActual.
            QVERIFY(ventana.CrearPlantillaNombrada(QStringLiteral("ESO")));
            QCOMPARE(combo->currentText(), QStringLiteral("ESO"));
            QCOMPARE(PlantillaActual, std::string("ESO"));

            // Subject names typed into the grid.
            auto* nombres = ventana.findChild<QTableView*>("DBGridNomAsgPl");
            for (const char* abrev : {"MAT", "FRA"}) {
                // InsertarLinea appends a row to the grid of the current tab. Column 1 takes the
                // abbreviation and column 3 the name, for example "Nombre MAT".
                ventana.InsertarLinea();
                const int fila = nombres->model()->rowCount() - 1;
                QVERIFY(nombres->model()->setData(nombres->model()->index(fila, 1), abrev));
                QVERIFY(nombres->model()->setData(nombres->model()->index(fila, 3),
                                                  QStringLiteral("Nombre %1").arg(abrev)));
            }
            QCOMPARE(nombres->model()->rowCount(), 2);

            // A level/course and its subjects; a double quote typed in the hours
            // becomes the half sign.
            Hijo<QTabWidget>(ventana, "PageControl")->setCurrentIndex(1);
            auto* cursos = ventana.findChild<NavegadorDatos*>("wwDBNavigator1");
            auto* nivel = ventana.findChild<QLineEdit*>("EdNivel");
            auto* curso = ventana.findChild<QLineEdit*>("EdCurso");
            QVERIFY(nivel->text().isEmpty());
            nivel->setText(QStringLiteral("ESO"));
            // setText does not emit editingFinished, so it is emitted by hand. Once both fields
            // are finished the record holds NIVCUR = level + course, here "ESO" + "1" = "ESO1".
            emit nivel->editingFinished();
            curso->setText(QStringLiteral("1"));
            emit curso->editingFinished();
            QCOMPARE(m_dm->TablaNivCurPl.Cuenta(), 1);
            QCOMPARE(m_dm->TablaNivCurPl.Texto("NIVCUR"), std::string("ESO1"));
            // A second course through the navigator's insert; the same
            // level/course again is refused and stays to be mended.
            cursos->Insertar();
            // After an insert the level and course fields start out empty.
            QVERIFY(nivel->text().isEmpty());
            nivel->setText(QStringLiteral("ESO"));
            emit nivel->editingFinished();
            curso->setText(QStringLiteral("1"));
            emit curso->editingFinished();
            // Entering ESO1 a second time gives exactly one warning. The row is still being
            // edited, so changing the course to "2" stores it as a second record.
            QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
            m_usuario.avisos.clear();
            curso->setText(QStringLiteral("2"));
            emit curso->editingFinished();
            QCOMPARE(m_dm->TablaNivCurPl.Cuenta(), 2);
            cursos->Primero();
            QCOMPARE(curso->text(), QStringLiteral("1"));
            // Ten forward stops at the last; the bookmark brings ESO1 back.
            Hijo<QToolButton>(cursos, "BNavMarcar")->click();
            // There are only two records, so jumping ten ahead from ESO1 stops on ESO2.
            Hijo<QToolButton>(cursos, "BNavAdelante10")->click();
            QCOMPARE(curso->text(), QStringLiteral("2"));
            Hijo<QToolButton>(cursos, "BNavIrAMarca")->click();
            QCOMPARE(curso->text(), QStringLiteral("1"));
            auto* asignaturas = ventana.findChild<QTableView*>("DBGridAsigCurPl");
            // Each row gives an abbreviation, a block and the hours as typed. In `3"` the double
            // quote is what gets converted.
            const struct { const char* abrev; const char* bloque; const char* horas; } filas[] = {
                {"MAT", "C", "3\""}, {"FRA", "O", "2"}};
            for (const auto& fila : filas) {
                ventana.InsertarLinea();
                QAbstractItemModel* modelo = asignaturas->model();
                const int r = modelo->rowCount() - 1;
                QVERIFY(modelo->setData(modelo->index(r, 1), fila.abrev));
                QVERIFY(modelo->setData(modelo->index(r, 2), fila.bloque));
                // The hours are written through EditorMedio's setModelData from a real QLineEdit,
                // which is the same path a grid edit takes. That runs the conversion, so `3"` is
                // stored as "3½".
                QLineEdit editor;
                editor.setText(QString::fromLatin1(fila.horas));
                EditorMedio(m_usuario, nullptr).setModelData(&editor, modelo, modelo->index(r, 3));
            }
            QCOMPARE(asignaturas->model()->rowCount(), 2);
            QCOMPARE(asignaturas->model()->index(0, 3).data().toString(), QStringLiteral("3½"));
            // The name comes from the template's subject names and is not edited here.
            QCOMPARE(asignaturas->model()->index(0, 5).data().toString(),
                     QStringLiteral("Nombre MAT"));
            // Column 5 shows the name taken from the template's subject names, and the model
            // refuses writes to it.
            QVERIFY(!asignaturas->model()->setData(asignaturas->model()->index(0, 5), "X"));
            // The tester watches the model for the rest of this scope and reports any
            // inconsistency it finds as a QtTest failure.
            QAbstractItemModelTester comprobador(
                asignaturas->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The new row shares the number of the row it was inserted at
            // until entering the tab again renumbers the level/course.
            QCOMPARE(asignaturas->model()->index(1, 0).data().toString(), QStringLiteral("1"));
            auto* paginas = ventana.findChild<QTabWidget*>("PageControl");
            // Leaving tab 1 and entering it again renumbers the level/course, so the second row
            // then reads 2.
            paginas->setCurrentIndex(0);
            paginas->setCurrentIndex(1);
            QCOMPARE(asignaturas->model()->index(1, 0).data().toString(), QStringLiteral("2"));

            // A name not in the list changes nothing; a listed one is opened.
            QVERIFY(!ventana.ElegirPlantilla(QStringLiteral("otra")));
            QVERIFY(ventana.ElegirPlantilla(QStringLiteral("general")));
            // "general" has no subject names. Switching back to "ESO" brings its two rows back.
            QCOMPARE(nombres->model()->rowCount(), 0);
            QVERIFY(ventana.ElegirPlantilla(QStringLiteral("ESO")));
            QCOMPARE(nombres->model()->rowCount(), 2);
        }
        // Every warning this block caused was the duplicate warning already cleared, so none
        // remain.
        QVERIFY(m_usuario.avisos.empty());

        // The template serves the group dialog: E1A with its common subject
        // and the optional one moved over.
        TFormAnadirGrupo dialogo(*m_dm, m_usuario);
        // The dialog's level/course combo starts on ESO1, taken from the current template.
        QCOMPARE(Hijo<QComboBox>(dialogo, "ComboNivCur")->currentText(), QStringLiteral("ESO1"));
        QTest::keyClicks(dialogo.findChild<QLineEdit*>("EdGrupo"), "A");
        // The abbreviation is filled in from the level/course and the typed group: ESO1 with "A"
        // gives E1A.
        QCOMPARE(Hijo<QLineEdit>(dialogo, "EdAbrev")->text(), QStringLiteral("E1A"));
        auto* lineas = dialogo.findChild<QTableView*>("DBGridAsigGrupo");
        // MAT, with block C, is the single line. FRA, with block O, is the single entry in the
        // optional list.
        QCOMPARE(lineas->model()->rowCount(), 1);
        QCOMPARE(Hijo<QTableWidget>(dialogo, "ListaOptativas")->rowCount(), 1);
        // Moving the optional subject over adds it to the lines, giving two.
        dialogo.BDerechaClick();
        QCOMPARE(lineas->model()->rowCount(), 2);
        dialogo.BCrearGrupoClick();
        QCOMPARE(Hijo<QTableView>(dialogo, "DBGridGrupos")->model()->rowCount(), 1);
        // The created groups are browsed, not inserted or deleted, there.
        auto* creados = dialogo.findChild<NavegadorDatos*>("wwDBNavigator2");
        QVERIFY(Hijo<QToolButton>(creados, "BNavInsertar")->isHidden());
        QVERIFY(Hijo<QToolButton>(creados, "BNavBorrar")->isHidden());
        QVERIFY(!Hijo<QToolButton>(creados, "BNavPrimero")->isHidden());
        // The subject table is opened to count what the group creation wrote: one record per line,
        // two in all.
        QVERIFY(m_dm->TablaAsig.Abrir());
        QCOMPARE(m_dm->TablaAsig.Cuenta(), 2);
        QVERIFY(m_usuario.avisos.empty());
    }

    // A template left with two rows sharing a number (a line inserted and
    // the tab not entered again), then the window opened again and only
    // looked at: both tabs, every course, a row clicked, "Salir". No file of
    // the program folder changes, not even the date in a table's header.
    void MirarLaVentanaNoCambiaNingunArchivo()
    {
        {
            // This first window only builds the state to inspect: two names and two courses, each
            // with two subjects.
            TMarcoPlanti ventana(*m_dm, m_usuario);
            auto* nombres = ventana.findChild<QTableView*>("DBGridNomAsgPl");
            for (const char* abrev : {"MAT", "FRA"}) {
                ventana.InsertarLinea();
                const int fila = nombres->model()->rowCount() - 1;
                QVERIFY(nombres->model()->setData(nombres->model()->index(fila, 1), abrev));
            }
            Hijo<QTabWidget>(ventana, "PageControl")->setCurrentIndex(1);
            auto* cursos = ventana.findChild<NavegadorDatos*>("wwDBNavigator1");
            auto* nivel = ventana.findChild<QLineEdit*>("EdNivel");
            auto* curso = ventana.findChild<QLineEdit*>("EdCurso");
            for (const char* numero : {"1", "2"}) {
                // The first pass fills the empty form; the second pass first inserts a new course
                // record.
                if (*numero == '2')
                    cursos->Insertar();
                nivel->setText(QStringLiteral("ESO"));
                emit nivel->editingFinished();
                curso->setText(QString::fromLatin1(numero));
                emit curso->editingFinished();
                auto* asignaturas = ventana.findChild<QTableView*>("DBGridAsigCurPl");
                for (const char* abrev : {"MAT", "FRA"}) {
                    // The tab is not entered again after these inserts, so the rows keep shared
                    // numbers.
                    ventana.InsertarLinea();
                    QAbstractItemModel* modelo = asignaturas->model();
                    QVERIFY(modelo->setData(modelo->index(modelo->rowCount() - 1, 1), abrev));
                }
            }
            QCOMPARE(m_dm->TablaNivCurPl.Cuenta(), 2);
        }
        // Every table's header dated 1 January 1999, then the folder read.
        const auto leer = [](const std::filesystem::path& archivo) {
            std::ifstream entrada(archivo, std::ios::binary);
            return std::string{std::istreambuf_iterator<char>(entrada), {}};
        };
        // Snapshot of the contents of every regular file in the folder, keyed by path.
        std::map<std::filesystem::path, std::string> antes;
        for (const auto& entrada :
             std::filesystem::recursive_directory_iterator(m_carpeta->Ruta())) {
            if (!entrada.is_regular_file())
                continue;
            std::string bytes = leer(entrada.path());
            const std::string extension = entrada.path().extension().string();
            // Bytes 1 to 3 of each .dbf file longer than 4 bytes are overwritten with a fixed
            // value and written back, and the snapshot keeps the rewritten bytes. If the window
            // later rewrites those header bytes, the comparison below fails.
            if ((extension == ".dbf" || extension == ".DBF") && bytes.size() > 4) {
                bytes.replace(1, 3, "\x63\x01\x01", 3);
                std::ofstream(entrada.path(), std::ios::binary) << bytes;
            }
            antes[entrada.path()] = bytes;
        }

        {
            // This second window only looks: it clicks, pages through the courses and closes.
            TMarcoPlanti ventana(*m_dm, m_usuario);
            ventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ventana));
            auto* nombres = ventana.findChild<QTableView*>("DBGridNomAsgPl");
            // A click on cell (1, 2) of the names grid, one of the two rows sharing a number.
            QTest::mouseClick(nombres->viewport(), Qt::LeftButton, {},
                              nombres->visualRect(nombres->model()->index(1, 2)).center());
            auto* paginas = ventana.findChild<QTabWidget*>("PageControl");
            paginas->setCurrentIndex(1);
            auto* cursos = ventana.findChild<NavegadorDatos*>("wwDBNavigator1");
            // Last, first and next visit both courses.
            for (const char* boton : {"BNavUltimo", "BNavPrimero", "BNavSiguiente"})
                QTest::mouseClick(cursos->findChild<QToolButton*>(boton), Qt::LeftButton);
            paginas->setCurrentIndex(0);
            QTest::mouseClick(ventana.findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        }
        std::map<std::filesystem::path, std::string> despues;
        for (const auto& entrada : std::filesystem::recursive_directory_iterator(m_carpeta->Ruta()))
            if (entrada.is_regular_file())
                despues[entrada.path()] = leer(entrada.path());
        // Equal counts mean no file was created or deleted. Each file's bytes are then compared,
        // and a failure reports the file name.
        QCOMPARE(despues.size(), antes.size());
        for (const auto& [archivo, bytes] : antes)
            QVERIFY2(despues[archivo] == bytes, archivo.string().c_str());
    }

    // The current template name "borrada" is missing from the folder. The window opens the first
    // listed template, "ESO", opens its tables and leaves the global as it was.
    void SinLaPlantillaActualSeAbreLaPrimeraSinCambiarla()
    {
        QCOMPARE(CrearPlantilla(m_carpeta->Ruta(), "ESO", m_usuario), 1);
        PlantillaActual = "borrada";
        TMarcoPlanti ventana(*m_dm, m_usuario);
        QCOMPARE(Hijo<QComboBox>(ventana, "ComboPlantilla")->currentText(), QStringLiteral("ESO"));
        QVERIFY(m_dm->TablaNomAsgPl.Abierto());
        QCOMPARE(PlantillaActual, std::string("borrada"));

        // A template that lost a table is told and the open one stays.
        std::filesystem::remove(CarpetaPlantillas(m_carpeta->Ruta()) / "general" / "NivCurPl.dbf");
        auto* combo = ventana.findChild<QComboBox*>("ComboPlantilla");
        combo->setCurrentText(QStringLiteral("general"));
        // The failed switch gives one warning, the combo goes back to "ESO", and its tables stay
        // open.
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QCOMPARE(combo->currentText(), QStringLiteral("ESO"));
        QCOMPARE(PlantillaActual, std::string("borrada"));
        QVERIFY(m_dm->TablaNomAsgPl.Abierto());
    }

    void NombresHostilesSeRechazan_data()
    {
        QTest::addColumn<QString>("nombre");
        // The rejected names cover a parent-folder path, a slash, a control character, a pipe, and
        // a name that differs from "general" only in case.
        QTest::newRow("SubeCarpeta") << QStringLiteral("../fuera");
        QTest::newRow("Barra") << QStringLiteral("a/b");
        QTest::newRow("Control") << QStringLiteral("a\tb");
        QTest::newRow("Reservado") << QStringLiteral("a|b");
        QTest::newRow("Tomado") << QStringLiteral("GENERAL");
    }
    void NombresHostilesSeRechazan()
    {
        QFETCH(QString, nombre);
        TMarcoPlanti ventana(*m_dm, m_usuario);
        auto* combo = ventana.findChild<QComboBox*>("ComboPlantilla");
        // Each name is refused with exactly one warning. Neither the combo nor the folder's
        // template list changes.
        QVERIFY(!ventana.CrearPlantillaNombrada(nombre));
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("general"));
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QCOMPARE(ListarPlantillas(m_carpeta->Ruta()), std::vector<std::string>{"general"});
    }

    void BloqueDeProfesoresHastaOK()
    {
        // The globals MaxHorasProf and MinHorasProf are set before the dialog is built.
        MaxHorasProf = 5;
        MinHorasProf = 2;
        TFormAnadirBloque dialogo(*m_dm, ClaseBloque::Profesores, m_usuario);
        Hijo<QSpinBox>(dialogo, "SpinNumero")->setValue(3);
        Hijo<QComboBox>(dialogo, "ComboDepart")->setEditText(QStringLiteral("Música"));
        // Typing the department proposes its first two characters, "Mú", as the abbreviation; the
        // test replaces it with "Mu".
        QCOMPARE(Hijo<QLineEdit>(dialogo, "EdAbrev")->text(), QStringLiteral("Mú"));
        Hijo<QLineEdit>(dialogo, "EdAbrev")->setText(QStringLiteral("Mu"));
        // A block of 3 gives three working rows numbered 1 to 3, so row 2 reads "Profesor Música
        // 3".
        dialogo.BAnadirBloqueClick();
        auto* grid = dialogo.findChild<QTableView*>("DBGridTrabajo");
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->index(2, 1).data().toString(), QStringLiteral("Profesor Música 3"));
        // Nothing is written to the teachers table before OK. The ternary covers a table that is
        // not open.
        QCOMPARE(m_dm->TablaProf.Abierto() ? m_dm->TablaProf.Cuenta() : 0, 0);
        // The navigator's insert gives a row to type; its delete drops that
        // row alone, without asking, and the block's rows stay.
        auto* navegador = dialogo.findChild<NavegadorDatos*>("wwDBNavigator1");
        Hijo<QToolButton>(navegador, "BNavPrimero")->click();
        Hijo<QToolButton>(navegador, "BNavInsertar")->click();
        QCOMPARE(grid->model()->rowCount(), 4);
        Hijo<QToolButton>(navegador, "BNavBorrar")->click();
        QCOMPARE(grid->model()->rowCount(), 3);
        // An empty question list shows the delete asked nothing.
        QVERIFY(m_usuario.preguntas.empty());
        // OK accepts the dialog and writes the three remaining rows to the teachers table.
        dialogo.BOKClick();
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(m_dm->TablaProf.Cuenta(), 3);
    }

    // Return in a grid of the templates window goes on through the cells,
    // with and without an editor open: "Crear Plantilla" never answers it,
    // and no template is made.
    void IntroEnLasRejillasDePlantillasPasaDeCelda()
    {
        // A second template, "ESO", is created first, so the counts at the end expect exactly two.
        TMarcoPlanti ventana(*m_dm, m_usuario);
        QVERIFY(ventana.CrearPlantillaNombrada(QStringLiteral("ESO")));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        auto* nombres = ventana.findChild<QTableView*>("DBGridNomAsgPl");
        nombres->setFocus();
        Hijo<QAction>(nombres, "MInsertarLinea")->trigger();
        QTRY_COMPARE(nombres->model()->rowCount(), 1);
        // The first call starts the watcher; the returned count is the baseline for this test.
        const int cajas = CajasCerradas();
        const QModelIndex abrev = nombres->model()->index(0, 1);
        QTest::mouseClick(nombres->viewport(), Qt::LeftButton, {},
                          nombres->visualRect(abrev).center());
        QCOMPARE(nombres->currentIndex(), abrev);
        // Return moves one column right, and Shift+Return moves one column back.
        QTest::keyClick(nombres, Qt::Key_Return);
        QCOMPARE(nombres->currentIndex(), nombres->model()->index(0, 2));
        QTest::keyClick(nombres, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(nombres->currentIndex(), abrev);
        // The typed "M" opens an editor and "AT" completes "MAT". Return then commits the value
        // and moves one column right.
        QTest::keyClicks(nombres, "M");
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != nombres);
        QTest::keyClicks(editor, "AT");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(nombres->currentIndex(), nombres->model()->index(0, 2));
        QCOMPARE(nombres->model()->index(0, 1).data().toString(), QStringLiteral("MAT"));
        // An unchanged count means no modal box opened while the keys were pressed.
        QCOMPARE(CajasCerradas(), cajas);
        // Two templates in the combo and two in the folder mean Return created no extra template.
        QCOMPARE(Hijo<QComboBox>(ventana, "ComboPlantilla")->count(), 2);
        QCOMPARE(ListarPlantillas(m_carpeta->Ruta()).size(), std::size_t(2));
    }

    // Return in the grid of "Añadir profesores" goes on through the cells
    // and leaves the dialog open: only OK writes the teachers.
    void IntroEnLaRejillaDeProfesoresNoCierra()
    {
        // The dialog is shown so that clicks and keys reach its grid.
        TFormAnadirBloque dialogo(*m_dm, ClaseBloque::Profesores, m_usuario);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        Hijo<QSpinBox>(dialogo, "SpinNumero")->setValue(2);
        dialogo.BAnadirBloqueClick();
        auto* grid = dialogo.findChild<QTableView*>("DBGridTrabajo");
        QCOMPARE(grid->model()->rowCount(), 2);
        const QModelIndex nombre = grid->model()->index(0, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(nombre).center());
        QCOMPARE(grid->currentIndex(), nombre);
        // Return only moves the current cell, and the dialog stays visible.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        QVERIFY(dialogo.isVisible());
        grid->setCurrentIndex(nombre);
        // An editor is opened explicitly on the name cell, and it takes focus.
        grid->edit(nombre);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, "Ana");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        // Return in the editor stores "Ana" in the working row and moves one column right.
        QCOMPARE(nombre.data().toString(), QStringLiteral("Ana"));
        QVERIFY(dialogo.isVisible());
        QVERIFY(dialogo.result() != QDialog::Accepted);
        // The dialog was never accepted, so the teachers table is still empty.
        QCOMPARE(m_dm->TablaProf.Abierto() ? m_dm->TablaProf.Cuenta() : 0, 0);
    }

private:
    // How many modal boxes have been closed unanswered since the first
    // call: a box that opens is rejected from inside its own event loop, so
    // it cannot hang the test and is counted by the time the key that
    // opened it returns.
    int CajasCerradas()
    {
        // The timer is started only once and keeps running for the rest of the run. The counter
        // keeps growing across tests, so callers compare against a baseline, not zero.
        if (!m_vigia) {
            m_vigia = std::make_unique<QTimer>();
            m_vigia->setInterval(5);
            QObject::connect(m_vigia.get(), &QTimer::timeout, [this] {
                // qobject_cast gives null for a modal widget that is not a QDialog, and such
                // widgets are left open.
                if (auto* caja = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    ++m_cerradas;
                    caja->reject();
                }
            });
            m_vigia->start();
        }
        return m_cerradas;
    }
    // The watcher timer is owned by the test object and lives as long as it does.
    std::unique_ptr<QTimer> m_vigia;
    int m_cerradas = 0;
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init before and
// cleanup after each one. The moc include is needed because this Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TMarcoPlantiTest)
#include "TMarcoPlanti_test.moc"
