#include "editing/ui/TMarcoDatos.h"

#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/PanelesDatos.h"
#include "editing/ui/TFormPref.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/TablasQtPrueba.h"

#include "RejillasMarco.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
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
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
    }
    void cleanup()
    {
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
        const Recuento antes = Contar();

        // The new row, as the user opens it.
        QTableView* grid = nullptr;
        if (rejilla.startsWith("wwDBNavigator")) {
            grid = RejillaDe(marco, pagina == "TabProfes"   ? "DBGridProf"
                                    : pagina == "TabGrupos" ? "DBGridGrup"
                                                            : "DBGridAula");
            auto* insertar =
                marco->findChild<QWidget*>(rejilla)->findChild<QToolButton*>("BNavInsertar");
            QVERIFY(insertar && insertar->isEnabled());
            QTest::mouseClick(insertar, Qt::LeftButton);
        } else {
            grid = RejillaDe(marco, rejilla.toLatin1());
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus());
            if (grid->model()->rowCount() > 0)
                grid->setCurrentIndex(grid->model()->index(0, 0));
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_Down);
        }
        const int filas = grid->model()->rowCount();
        QVERIFY(filas > 0);
        if (campo == "gridPref") {
            QVERIFY(marco->Paneles().FormPref());
            auto* rejilla = marco->Paneles().FormPref()->findChild<QTableView*>("gridPref");
            rejilla->setFocus();
            rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
            QTest::keyClick(rejilla, 'x');
        } else if (!campo.isEmpty()) {
            Teclear(grid, filas - 1, campo.toLatin1(), "7");
        }

        if (despues == "Pagina") {
            QVERIFY(MostrarPagina(marco, "TabComent"));
        } else if (despues == "Generar") {
            // What a generation does first with the data frame.
            m_ventana->LeerMarcoDatosAMemoria();
        } else if (despues == "Cerrar") {
            m_ventana->CerrarMarcos();
        }
        m_ventana->findChild<QAction*>("MSalvarDatos")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t{0});

        // The saved file read back.
        m_usuario.respuesta = Respuesta::No;
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        Recuento esperado = antes;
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
        QCOMPARE(grid->currentIndex().row(), filas - 1);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->model()->rowCount(), filas + 1);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QTRY_COMPARE(grid->model()->rowCount(), filas);
        QCOMPARE(m_usuario.preguntas.size(), std::size_t{0});
        QCOMPARE(Contar(), antes);

        // The page's check, and the file.
        QVERIFY(MostrarPagina(marco, "TabNomAsg"));
        QCOMPARE(m_dm->TablaAsig.Tabla()->NumActivos(), antes[static_cast<int>(Lista::Asig)]);
        const TablaDatos* errores = m_dm->TablaErrores.Tabla();
        for (int r = 0; errores && r < errores->NumFisicos(); ++r)
            QVERIFY2(FilaTabla(*errores, r).Texto("TEXTO").find("desconocida") == std::string::npos,
                     FilaTabla(*errores, r).Texto("TEXTO").c_str());
        m_ventana->findChild<QAction*>("MSalvarDatos")->trigger();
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
        const int lineas = NumAsig;
        QTableView* grid = RejillaDe(marco, "DBGridAsig");
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->model()->rowCount(), lineas + 1);
        // The file dialog is answered with the copy's name.
        QTimer responder;
        connect(&responder, &QTimer::timeout, this, [copia] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible())
                return;
            dialogo->selectFile(QString::fromStdString(copia.string()));
            static_cast<QDialog*>(dialogo)->accept();
        });
        responder.start(20);
        m_ventana->findChild<QAction*>("MSalvarDatosComo")->trigger();
        responder.stop();
        QVERIFY(std::filesystem::exists(copia));
        QCOMPARE(grid->model()->rowCount(), lineas);
        m_usuario.respuesta = Respuesta::No;
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, copia.string()), 1);
        QCOMPARE(Contar()[static_cast<int>(Lista::Asig)], lineas);
    }

private:
    enum class Lista { NomAsg, Prof, Grup, Aula, Asig, AsigProf };
    using Recuento = QList<int>;

    // The records in use of each list of the model.
    static Recuento Contar()
    {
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
        m_ventana = AbrirVentanaConDatos(m_carpeta->Ruta(), *m_dm, m_usuario, ruta);
        return m_ventana != nullptr;
    }

    // Types texto into the cell of campo on row fila, and Enter.
    static void Teclear(QTableView* grid, int fila, const char* campo, const char* texto)
    {
        const int columna = ColumnaDeRejilla(grid, campo);
        QVERIFY2(columna >= 0, campo);
        const QModelIndex indice = grid->model()->index(fila, columna);
        grid->setFocus();
        grid->setCurrentIndex(indice);
        QTest::keyClicks(grid, texto);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == grid);
    }

    std::unique_ptr<TMainForm> m_ventana;
};

QTEST_MAIN(FilasNuevasTest)
#include "FilasNuevas_test.moc"
