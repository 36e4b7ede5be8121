/*
 * Drives the main window's data frame with simulated keys, clicks and actions, and checks how new,
 * inserted and deleted grid rows reach the model's lists and the saved data file. Every test
 * copies the sample data file into the fixture folder, opens the window on it through
 * AbrirVentana, and shows a page. It then acts on one grid and compares counts of records in use,
 * taken by Contar, or cursor state. Several tests save with MSalvarDatos and reopen the file
 * through AbrirDatosEnMarco, so the comparison covers what was written. init and cleanup bracket
 * each test.
 */
#include "editing/ui/TMarcoDatos.h"

#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/PanelesDatos.h"
#include "editing/ui/TFormPref.h"

#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"

#include "RejillasMarco.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

// A new row that a grid of the data frame opens (Down on the last row, or
// the navigator's insert) holds only its new-record handler's defaults until
// the user types into it: saving, changing page, generating and closing
// drop it, and the file saved holds what it held before. A row typed into
// is kept.
class FilasNuevasTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        // A failing QVERIFY in init stops the current test before its body runs; the model is
        // reserved before the test tables are created.
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
    }
    void cleanup()
    {
        // The window is destroyed while its tables still exist, and only then are the tables
        // freed.
        m_ventana.reset();
        LiberarTablas();
    }

    void LaFilaSinTocarNoSeGuarda_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla"); // a grid, or a navigator
        QTest::addColumn<QString>("despues");
        QTest::addColumn<QString>("campo"); // typed into the new row; none when empty
        QTest::addColumn<int>("lista");     // the list that gains a record when typed
        // Each entry names a row prefix, the page to show, and the grid or navigator that opens
        // the new row.
        const struct
        {
            const char* nombre;
            const char* pagina;
            const char* rejilla;
        } rejillas[] = {
            {"NomAsg", "TabNomAsg", "DBGridNomAsg"},
            {"Asig", "TabAsig", "DBGridAsig"},
            {"LineasProf", "TabProfes", "DBGridAsigProf"},
            {"LineasGrup", "TabGrupos", "DBGridAsigGrup"},
            {"LineasAula", "TabAulas", "DBGridAsigAula"},
            {"AsigDeProf", "TabAsigProf", "DBGridAsigDeProf"},
            {"NavProf", "TabProfes", "wwDBNavigator1"},
            {"NavGrup", "TabGrupos", "wwDBNavigator2"},
            {"NavAula", "TabAulas", "wwDBNavigator3"},
        };
        // Nine entries times four follow-ups give 36 rows, such as "NomAsg-Salvar", each with no
        // field typed and list -1, so every one expects the counts it started with.
        for (const auto& r : rejillas)
            for (const char* despues : {"Salvar", "Pagina", "Generar", "Cerrar"})
                QTest::addRow("%s-%s", r.nombre, despues)
                    << r.pagina << r.rejilla << despues << QString() << -1;
        // Typed into, each kind of row stays.
        QTest::newRow("NomAsg-Tecleada") << "TabNomAsg" << "DBGridNomAsg" << "Salvar" << "ABREV"
                                         << static_cast<int>(Lista::NomAsg);
        QTest::newRow("Asig-Tecleada")
            << "TabAsig" << "DBGridAsig" << "Pagina" << "NHORAS" << static_cast<int>(Lista::Asig);
        QTest::newRow("LineasGrup-Tecleada") << "TabGrupos" << "DBGridAsigGrup" << "Generar"
                                             << "NHORAS" << static_cast<int>(Lista::Asig);
        QTest::newRow("AsigDeProf-Tecleada") << "TabAsigProf" << "DBGridAsigDeProf" << "Cerrar"
                                             << "CURSO" << static_cast<int>(Lista::AsigProf);
        QTest::newRow("NavProf-Tecleada") << "TabProfes" << "wwDBNavigator1" << "Salvar"
                                          << "NOMBRE" << static_cast<int>(Lista::Prof);
        // A mark typed into the preferences editor of a new teacher.
        QTest::newRow("NavProf-Preferencias") << "TabProfes"
                                              << "wwDBNavigator1"
                                              << "Pagina"
                                              << "gridPref" << static_cast<int>(Lista::Prof);
        QTest::newRow("NavAula-Tecleada") << "TabAulas" << "wwDBNavigator3" << "Pagina"
                                          << "NOMBRE" << static_cast<int>(Lista::Aula);
    }
    void LaFilaSinTocarNoSeGuarda()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, despues);
        QFETCH(QString, campo);
        QFETCH(int, lista);
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(marco);
        QVERIFY(MostrarPagina(marco, pagina.toLatin1()));
        // Counts of records in use per list, taken after the page is shown and before any new row
        // exists.
        const Recuento antes = Contar();

        // The new row, as the user opens it.
        QTableView* grid = nullptr;
        // A navigator has no rows of its own, so the grid watched is the page's list: DBGridProf
        // on TabProfes, DBGridGrup on TabGrupos, DBGridAula otherwise.
        if (rejilla.startsWith("wwDBNavigator")) {
            grid = RejillaDe(marco, pagina == "TabProfes"   ? "DBGridProf"
                                    : pagina == "TabGrupos" ? "DBGridGrup"
                                                            : "DBGridAula");
            // The insert button is looked up inside the named navigator; it must be enabled for
            // the click to open a row.
            auto* insertar =
                marco->findChild<QWidget*>(rejilla)->findChild<QToolButton*>("BNavInsertar");
            QVERIFY(insertar && insertar->isEnabled());
            QTest::mouseClick(insertar, Qt::LeftButton);
        } else {
            grid = RejillaDe(marco, rejilla.toLatin1());
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus());
            // A current cell on row 0 gives Ctrl+End a starting point, so that Ctrl+End reaches
            // the last row and Down goes past it.
            if (grid->model()->rowCount() > 0)
                grid->setCurrentIndex(grid->model()->index(0, 0));
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_Down);
        }
        // Read after the new row opens, so filas - 1 is the last row, the one Teclear types into.
        const int filas = grid->model()->rowCount();
        QVERIFY(filas > 0);
        // The gridPref case requires the preferences form to exist; the key 'x' on its first cell
        // is the only change made.
        if (campo == "gridPref") {
            QVERIFY(marco->Paneles().FormPref());
            auto* rejilla = marco->Paneles().FormPref()->findChild<QTableView*>("gridPref");
            rejilla->setFocus();
            rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
            QTest::keyClick(rejilla, 'x');
        } else if (!campo.isEmpty()) {
            Teclear(grid, filas - 1, campo.toLatin1(), "7");
        }

        // "Salvar" matches no branch: the save below is the only step after the row opens.
        if (despues == "Pagina") {
            QVERIFY(MostrarPagina(marco, "TabComent"));
        } else if (despues == "Generar") {
            // What a generation does first with the data frame.
            m_ventana->LeerMarcoDatosAMemoria();
        } else if (despues == "Cerrar") {
            m_ventana->CerrarMarcos();
        }
        // The save runs for every row, even after Cerrar, and must raise no warning.
        Hijo<QAction>(m_ventana, "MSalvarDatos")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t{0});

        // The saved file read back.
        m_usuario.respuesta = Respuesta::No;
        // The reopen must return 1. The answer is set to No beforehand for any question the reopen
        // asks.
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        Recuento esperado = antes;
        // List -1 keeps the counts as they were; for "NavProf-Tecleada", list Prof (1) expects
        // antes[1] + 1.
        if (lista >= 0)
            ++esperado[lista];
        QCOMPARE(Contar(), esperado);
    }

    // Ctrl+Supr on the row that Enter past the last cell opened takes it
    // from the grid, the model and the file: no check finds a line ".".
    void CtrlSuprQuitaLaFilaNuevaDeLasLineas()
    {
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(MostrarPagina(marco, "TabAsig"));
        const Recuento antes = Contar();
        QTableView* grid = RejillaDe(marco, "DBGridAsig");
        const int filas = grid->model()->rowCount();
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End must land on the last row for the following Return to go past its last cell.
        QCOMPARE(grid->currentIndex().row(), filas - 1);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->model()->rowCount(), filas + 1);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QTRY_COMPARE(grid->model()->rowCount(), filas);
        // The deletion asks no question, and the counts already match before any save.
        QCOMPARE(m_usuario.preguntas.size(), std::size_t{0});
        QCOMPARE(Contar(), antes);

        // The page's check, and the file.
        QVERIFY(MostrarPagina(marco, "TabNomAsg"));
        // The cursor's active count of Asig rows must equal the Asig records in use taken before
        // the row opened.
        QCOMPARE(m_dm->TablaAsig.Tabla()->NumActivos(), antes[static_cast<int>(Lista::Asig)]);
        const TablaDatos* errores = m_dm->TablaErrores.Tabla();
        // The error table may be absent, and then nothing is checked; otherwise each physical
        // row's TEXTO is searched, and the failing text is printed.
        for (int r = 0; errores && r < errores->NumFisicos(); ++r)
            QVERIFY2(FilaTabla(*errores, r).Texto("TEXTO").find("desconocida") == std::string::npos,
                     FilaTabla(*errores, r).Texto("TEXTO").c_str());
        Hijo<QAction>(m_ventana, "MSalvarDatos")->trigger();
        m_usuario.respuesta = Respuesta::No;
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        QCOMPARE(Contar(), antes);
    }

    // The sample school as a new user tries it: Ctrl+End and Down on the
    // lines, "Salvar datos como", the copy opened: as many lines as before.
    void SalvarComoTrasAbajoGuardaLasMismasLineas()
    {
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        const std::filesystem::path copia = m_carpeta->Ruta() / "COPIA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(MostrarPagina(marco, "TabAsig"));
        // NumAsig is read before Down opens the extra row, so it is the count expected both in the
        // grid after saving and in the copy.
        const int lineas = NumAsig;
        QTableView* grid = RejillaDe(marco, "DBGridAsig");
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->model()->rowCount(), lineas + 1);
        // The file choice for the save dialog is set up before the action; what it returns must
        // read true once the action has run.
        const auto elegido = ElegirFichero(copia);
        Hijo<QAction>(m_ventana, "MSalvarDatosComo")->trigger();
        QVERIFY(*elegido);
        QVERIFY(std::filesystem::exists(copia));
        // After "Salvar datos como" the untouched row is gone from the grid as well as from the
        // file.
        QCOMPARE(grid->model()->rowCount(), lineas);
        m_usuario.respuesta = Respuesta::No;
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, copia.string()), 1);
        QCOMPARE(Contar()[static_cast<int>(Lista::Asig)], lineas);
    }

    // New rows opened however the user opens them (Insert, the Edit menu's
    // "Inserta línea", Down on the last row, the navigator), as many as
    // the user opens, with other rows clicked in between: none that was left
    // untouched reaches the file.
    void LasFilasSinTocarNoLleganAlArchivo_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        // Steps: "clic N" clicks row N, column 1; "ins" presses Insert; "menu" triggers MInsertar;
        // "fin" is Ctrl+End; "abajo" is Down; "nav" clicks wwDBNavigator1's insert.
        QTest::addColumn<QStringList>("pasos");
        QTest::newRow("Lineas-InsYMenu")
            << "TabAsig"
            << "DBGridAsig" << QStringList{"clic 0", "ins", "clic 4", "menu", "clic 8"};
        QTest::newRow("Lineas-SinSoltar")
            << "TabAsig"
            << "DBGridAsig" << QStringList{"clic 2", "ins", "menu", "ins", "menu"};
        QTest::newRow("Lineas-AbajoEIns")
            << "TabAsig"
            << "DBGridAsig"
            << QStringList{"fin", "abajo", "clic 3", "ins", "clic 6", "fin", "abajo", "clic 1"};
        QTest::newRow("NomAsg-InsYMenu")
            << "TabNomAsg"
            << "DBGridNomAsg"
            << QStringList{"clic 0", "ins", "clic 2", "menu", "clic 3", "fin", "abajo"};
        // "nav" always uses wwDBNavigator1, so only this TabProfes row uses it.
        QTest::newRow("Profes-Navegador")
            << "TabProfes"
            << "DBGridProf" << QStringList{"nav", "nav", "clic 0", "nav"};
    }
    void LasFilasSinTocarNoLleganAlArchivo()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QStringList, pasos);
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(MostrarPagina(marco, pagina.toLatin1()));
        const Recuento antes = Contar();
        QTableView* grid = RejillaDe(marco, rejilla.toLatin1());
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        grid->setCurrentIndex(grid->model()->index(0, 1));
        for (const QString& paso : pasos) {
            if (paso.startsWith("clic ")) {
                // mid(5) drops the "clic " prefix, so "clic 4" clicks row 4.
                Pulsar(grid, paso.mid(5).toInt(), 1);
            } else if (paso == "ins") {
                QTest::keyClick(grid, Qt::Key_Insert);
                // Insert must leave the grid's cursor inserting; an edit menu insert is checked
                // only by its action being enabled.
                QCOMPARE(static_cast<ModeloTabla*>(grid->model())->CursorDatos().Estado(),
                         EstadoCursor::Insertando);
            } else if (paso == "menu") {
                QAction* insertar = m_ventana->findChild<QAction*>("MInsertar");
                QVERIFY(insertar->isEnabled());
                insertar->trigger();
            } else if (paso == "fin") {
                QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            } else if (paso == "abajo") {
                QTest::keyClick(grid, Qt::Key_Down);
            } else if (paso == "nav") {
                auto* insertar = marco->findChild<QWidget*>("wwDBNavigator1")
                                     ->findChild<QToolButton*>("BNavInsertar");
                QTest::mouseClick(insertar, Qt::LeftButton);
            }
            // Each step is followed by CorrerLoEncolado before the next step acts.
            CorrerLoEncolado();
        }
        Hijo<QAction>(m_ventana, "MSalvarDatos")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t{0});
        m_usuario.respuesta = Respuesta::No;
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        QCOMPARE(Contar(), antes);
    }

    // Insert and the Edit menu's "Inserta línea" open the new row before
    // the row the cursor is on, with its display number; on the lines the
    // cursor goes to the building column. Typed into, the row is kept.
    void InsertarLineaVaDelanteDeLaActual_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("campo"); // typed into the new row
        for (const char* orden : {"ins", "menu"}) {
            const QString nombre = orden == QLatin1String("ins") ? "Tecla" : "Menu";
            QTest::newRow(qPrintable("Lineas-" + nombre))
                << QString("TabAsig") << QString("DBGridAsig") << QString(orden) << "NHORAS";
            QTest::newRow(qPrintable("NomAsg-" + nombre))
                << QString("TabNomAsg") << QString("DBGridNomAsg") << QString(orden) << "NOMBRE";
        }
    }
    void InsertarLineaVaDelanteDeLaActual()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, orden);
        QFETCH(QString, campo);
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(MostrarPagina(marco, pagina.toLatin1()));
        QTableView* grid = RejillaDe(marco, rejilla.toLatin1());
        // The cursor checked belongs to the page: TablaAsig on TabAsig, TablaNomAsg on TabNomAsg.
        Cursor& tabla = pagina == "TabAsig" ? m_dm->TablaAsig : m_dm->TablaNomAsg;
        const int filas = grid->model()->rowCount();
        const int columna = 2;
        // Row 4 is the fifth row; its N and its text in column 2 are kept to compare after the
        // insert.
        Pulsar(grid, 4, columna);
        QCOMPARE(tabla.Fila(), 4);
        const int n = tabla.Entero("N");
        const QString quinta = grid->model()->index(4, columna).data().toString();
        if (orden == "ins")
            QTest::keyClick(grid, Qt::Key_Insert);
        else
            Hijo<QAction>(m_ventana, "MInsertar")->trigger();
        QCOMPARE(grid->model()->rowCount(), filas + 1);
        QCOMPARE(tabla.Estado(), EstadoCursor::Insertando);
        // The new row shows the N of the row it was inserted before, and that row's text moves
        // down from row 4 to row 5.
        QCOMPARE(tabla.Entero("N"), n);
        QCOMPARE(grid->currentIndex().row(), 4);
        QVERIFY(grid->model()->index(4, columna).data().toString().isEmpty());
        QCOMPARE(grid->model()->index(5, columna).data().toString(), quinta);
        // On TabAsig the cursor moves to the EDIFICIO column; on TabNomAsg it stays in column 2.
        QCOMPARE(grid->currentIndex().column(),
                 pagina == "TabAsig" ? ColumnaDeRejilla(grid, "EDIFICIO") : columna);

        // Typing "2" and Enter posts the row: the cursor leaves Insertando, counts filas + 1 rows
        // and keeps the same N.
        Teclear(grid, 4, campo.toLatin1(), "2");
        QCOMPARE(tabla.Estado(), EstadoCursor::Navegando);
        QCOMPARE(tabla.Cuenta(), filas + 1);
        QCOMPARE(tabla.Entero("N"), n);
        QCOMPARE(tabla.Texto(campo.toStdString()), std::string("2"));
    }

    // Ctrl+Supr with rows chosen by Ctrl+click deletes every chosen row,
    // without a question, as the Edit menu's "Borrar" does.
    void BorrarQuitaLasFilasElegidas_data()
    {
        QTest::addColumn<bool>("teclas");
        QTest::newRow("CtrlSupr") << true;
        QTest::newRow("Menu") << false;
    }
    void BorrarQuitaLasFilasElegidas()
    {
        QFETCH(bool, teclas);
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(MostrarPagina(marco, "TabAsig"));
        QTableView* grid = RejillaDe(marco, "DBGridAsig");
        const int filas = grid->model()->rowCount();
        // A plain click on row 1 comes before the Ctrl+clicks; with them, the selection must hold
        // three entries.
        Pulsar(grid, 1, 1);
        std::vector<int> lineas;
        for (int fila : {1, 3, 5}) {
            Pulsar(grid, fila, 1, Qt::ControlModifier);
            Cursor& tabla = m_dm->TablaAsig;
            // The ID of each chosen row's record, found through RegistroDeFila, is what the
            // deletion must clear in VecAsig.
            lineas.push_back(static_cast<int>(
                FilaTabla(*tabla.Tabla(), tabla.RegistroDeFila(fila)).Numero("ID")));
        }
        QCOMPARE(marco->Lineas().Edicion().Seleccion().size(), std::size_t{3});
        QAction* borrar = m_ventana->findChild<QAction*>("MBorrar");
        QVERIFY(borrar->isEnabled());
        if (teclas)
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        else
            borrar->trigger();
        QCOMPARE(m_usuario.preguntas.size(), std::size_t{0});
        QCOMPARE(grid->model()->rowCount(), filas - 3);
        for (int linea : lineas)
            QCOMPARE(VecAsig[linea].Id, Ninguno);
    }

    // A new row opened with Down, then a click on line 19: "Suprimir línea"
    // deletes line 19 (the new row, untouched, went with the click) and
    // "Recuperar línea" brings it back.
    void SuprimirLineaQuitaLaLineaDelCursor()
    {
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        std::filesystem::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(MostrarPagina(marco, "TabAsig"));
        QTableView* grid = RejillaDe(marco, "DBGridAsig");
        const int filas = grid->model()->rowCount();
        QVERIFY(filas > 19);
        Pulsar(grid, filas - 1, 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->model()->rowCount(), filas + 1);
        // The click lands on the GRUP column of row 18; after the queue runs, the untouched new
        // row is gone and the count is back to filas.
        Pulsar(grid, 18, ColumnaDeRejilla(grid, "GRUP"));
        CorrerLoEncolado();
        QCOMPARE(grid->model()->rowCount(), filas);
        QCOMPARE(grid->currentIndex().row(), 18);
        const int linea = m_dm->TablaAsig.Entero("ID");
        // An Id equal to its own index marks the record in use.
        QCOMPARE(VecAsig[linea].Id, linea);
        QAction* recuperar = m_ventana->findChild<QAction*>("MRecuperarLinea");
        // Recuperar stays disabled until a line has been deleted.
        QVERIFY(!recuperar->isEnabled());
        Hijo<QAction>(m_ventana, "MSuprimirLinea")->trigger();
        QCOMPARE(grid->model()->rowCount(), filas - 1);
        QCOMPARE(VecAsig[linea].Id, Ninguno);
        QVERIFY(recuperar->isEnabled());
        recuperar->trigger();
        QCOMPARE(grid->model()->rowCount(), filas);
        QCOMPARE(VecAsig[linea].Id, linea);
    }

private:
    // The order matches the list order in Contar, so a Lista value cast to int indexes a Recuento.
    enum class Lista { NomAsg, Prof, Grup, Aula, Asig, AsigProf };
    using Recuento = QList<int>;

    // The records in use of each list of the model.
    static Recuento Contar()
    {
        // A slot k counts as used only when its Id equals k; Ids {0, 5, 2} over capacity 3 give 2.
        const auto usados = [](const auto* vec, int capacidad) {
            int n = 0;
            for (int k = 0; k < capacidad; ++k)
                n += vec[k].Id == k;
            return n;
        };
        return {usados(VecNomAsg, CapNomAsg), usados(VecProf, CapProf),
                usados(VecGrup, CapGrup),     usados(VecAula, CapAula),
                usados(VecAsig, CapAsig),     usados(VecAsigProf, CapAsigProf)};
    }

    // The main window as the program builds it, shown, on the data file
    // ruta.
    bool AbrirVentana(const std::filesystem::path& ruta)
    {
        // A null window means the opening failed.
        m_ventana = AbrirVentanaConDatos(m_carpeta->Ruta(), *m_dm, m_usuario, ruta);
        return m_ventana != nullptr;
    }

    // Clicks the cell (fila, columna) of grid, scrolled into view.
    static void Pulsar(QTableView* grid, int fila, int columna, Qt::KeyboardModifiers teclas = {})
    {
        // A failing QVERIFY in this helper returns from the helper only; the calling test goes on.
        const QModelIndex indice = grid->model()->index(fila, columna);
        QVERIFY(indice.isValid());
        // Scrolling first keeps visualRect inside the viewport, where the click is delivered.
        grid->scrollTo(indice);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, teclas,
                          grid->visualRect(indice).center());
    }

    // Types texto into the cell of campo on row fila, and Enter.
    static void Teclear(QTableView* grid, int fila, const char* campo, const char* texto)
    {
        // A field name the grid does not show gives a column below 0 and fails with the name as
        // the message.
        const int columna = ColumnaDeRejilla(grid, campo);
        QVERIFY2(columna >= 0, campo);
        const QModelIndex indice = grid->model()->index(fila, columna);
        grid->setFocus();
        grid->setCurrentIndex(indice);
        // Typing on the current cell opens its editor, which must then hold focus in place of the
        // grid.
        QTest::keyClicks(grid, texto);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClick(editor, Qt::Key_Return);
        // Focus back on the grid shows that Enter closed the editor.
        QTRY_VERIFY(QApplication::focusWidget() == grid);
    }

    // Created by AbrirVentana in each test and destroyed in cleanup.
    std::unique_ptr<TMainForm> m_ventana;
};

// QTEST_MAIN builds the application object and runs the private slots; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FilasNuevasTest)
#include "FilasNuevas_test.moc"
