#include "editing/ui/NavegadorDatos.h"

#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"
#include "editing/Preferencias.h"
#include "editing/ui/EditorColumna.h"
#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/TFormPref.h"
#include "editing/ui/TMarcoDatos.h"

#include "tables/DataMod.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A secretary's path through the data frame: a new data set filled from
// nothing through the navigators, the grids' keys and the first line the
// lines page opens on; records deleted through the navigators.
class NavegadorDatosTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_carpeta = std::make_unique<CarpetaTemporal>();
        FijarCasa(m_carpeta->Ruta());
        m_dm = std::make_unique<TDataMod>(m_carpeta->Ruta(), m_usuario);
        QCOMPARE(m_dm->CrearTablas(m_usuario), 1);
        m_usuario = InterlocutorGuion();
        m_ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        QVERIFY(m_ventana->ModeloReservado());
        InstalarMarcoDatos(*m_ventana, *m_dm, m_usuario);
        // The new data set lies in the data folder, which the configuration
        // sets to the working folder: here the test's own folder instead.
        CarpetaDatos = m_carpeta->Ruta().string();
        NuevosDatosVacios(*m_ventana, *m_dm, m_usuario, false);
        m_ventana->resize(1200, 800);
        m_ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
        m_usuario.avisos.clear();
    }
    void cleanup()
    {
        m_ventana.reset();
        m_dm.reset();
        m_carpeta.reset();
    }

    void EscuelaDesdeCeroSeGuardaYSeVuelveAAbrir()
    {
        // Subject names: the empty list opens on a new row; Down on the last
        // row gives the next.
        IrAPagina("TabNomAsg");
        QTableView* nombres = Grid("DBGridNomAsg");
        Teclear(nombres, 0, "ABREV", "MAT");
        AbajoEnLaUltima(nombres);
        Teclear(nombres, 1, "ABREV", "LEN");
        QTRY_COMPARE(NumNomAsg, 2);

        // Teachers, groups and rooms through their navigators.
        const struct
        {
            const char* pagina;
            const char* navegador;
            const char* grid;
            std::vector<const char*> abreviaturas;
        } entidades[] = {{"TabProfes", "wwDBNavigator1", "DBGridProf", {"ANA", "LUI", "EVA"}},
                         {"TabGrupos", "wwDBNavigator2", "DBGridGrup", {"1A", "1B"}},
                         {"TabAulas", "wwDBNavigator3", "DBGridAula", {"A1", "A2"}}};
        for (const auto& e : entidades) {
            IrAPagina(e.pagina);
            QTableView* grid = Grid(e.grid);
            for (const char* abrev : e.abreviaturas) {
                Pulsar(e.navegador, "BNavInsertar");
                // The new record's abbreviation cell is current.
                QVERIFY(grid->currentIndex().isValid());
                Teclear(grid, grid->currentIndex().row(), "ABREV", abrev);
            }
            QTRY_COMPARE(grid->model()->rowCount(), static_cast<int>(e.abreviaturas.size()));
        }
        QCOMPARE(NumProf, 3);
        QCOMPARE(NumGrup, 2);
        QCOMPARE(NumAula, 2);

        // The lines page of a data set without lines opens on a new line,
        // editing its subject, the first column to type.
        IrAPagina("TabAsig");
        QTableView* lineas = Grid("DBGridAsig");
        QCOMPARE(lineas->model()->rowCount(), 1);
        QCOMPARE(Campo(lineas, lineas->currentIndex()), QString("ASIG"));
        QVERIFY(QApplication::focusWidget() != lineas); // its editor has the focus
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Linea(lineas, 0, {"MAT", "1A", "ANA", "A1", "3"});
        AbajoEnLaUltima(lineas);
        Linea(lineas, 1, {"LEN", "1A", "LUI", "A2", "4"});
        lineas->setCurrentIndex(lineas->model()->index(1, 1));
        QTest::keyClick(lineas, Qt::Key_Insert);
        // Insert opens the line before LEN, with LEN's number, in the
        // building column; stored by its first value, it sorts after LEN.
        QCOMPARE(lineas->model()->rowCount(), 3);
        QCOMPARE(lineas->currentIndex().row(), 1);
        QCOMPARE(Campo(lineas, lineas->currentIndex()), QString("EDIFICIO"));
        QCOMPARE(Celda(lineas, 1, "ASIG"), QString("."));
        QCOMPARE(Celda(lineas, 2, "ASIG"), QString("LEN"));
        lineas->setCurrentIndex(lineas->model()->index(1, Columna(lineas, "ASIG")));
        QTest::keyClicks(lineas, "M");
        QTest::keyClicks(QApplication::focusWidget(), "AT");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(Celda(lineas, 2, "ASIG"), QString("MAT"));
        QCOMPARE(Celda(lineas, 2, "N"), QString("2"));
        QCOMPARE(Celda(lineas, 1, "ASIG"), QString("LEN"));
        for (const auto& [campo, valor] : {std::pair{"GRUP", "1B"}, std::pair{"PROF", "EVA"},
                                           std::pair{"AULA", "A1"}, std::pair{"NHORAS", "3"}})
            Teclear(lineas, 2, campo, valor);
        QTRY_COMPARE(NumAsig, 3);
        // A line under a teacher takes the teacher.
        IrAPagina("TabProfes");
        QTableView* profes = Grid("DBGridProf");
        Teclear(profes, 0, "NOMBRE", "Ana");
        QTableView* deAna = Grid("DBGridAsigProf");
        QTRY_COMPARE(deAna->model()->rowCount(), 1);
        deAna->setFocus();
        deAna->setCurrentIndex(deAna->model()->index(0, 0));
        QTest::keyClick(deAna, Qt::Key_Insert);
        QCOMPARE(deAna->model()->rowCount(), 2);
        // Opened before the current line; stored, numbered after the others.
        QCOMPARE(deAna->currentIndex().row(), 0);
        deAna->setCurrentIndex(deAna->model()->index(0, Columna(deAna, "ASIG")));
        QTest::keyClicks(deAna, "L");
        QTest::keyClicks(QApplication::focusWidget(), "EN");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(Celda(deAna, 1, "ASIG"), QString("LEN"));
        Teclear(deAna, 1, "GRUP", "1B");
        Teclear(deAna, 1, "NHORAS", "2");
        IrAPagina("TabAsig");
        QTRY_COMPARE(NumAsig, 4);
        QCOMPARE(lineas->model()->rowCount(), 4);
        // The line inserted shares the number of the line it went before;
        // the line added under a teacher is numbered after the others.
        const char* numeros[] = {"1", "2", "2", "3"};
        for (int fila = 0; fila < 4; ++fila)
            QCOMPARE(Celda(lineas, fila, "N"), QString(numeros[fila]));

        struct
        {
            const char *asig, *grup, *prof, *aula, *horas;
        } const esperadas[] = {{"MAT", "1A", "ANA", "A1", "3"},
                               {"LEN", "1A", "LUI", "A2", "4"},
                               {"MAT", "1B", "EVA", "A1", "3"},
                               {"LEN", "1B", "ANA", "", "2"}};
        auto comprobar = [&esperadas] {
            QCOMPARE(NumAsig, 4);
            for (int k = 0; k < 4; ++k) {
                const RegAsig& a = VecAsig[k];
                QCOMPARE(std::string(TextoDe(a.ASIG)), std::string(esperadas[k].asig));
                QCOMPARE(std::string(TextoDe(a.GRUP)), std::string(esperadas[k].grup));
                QCOMPARE(std::string(TextoDe(a.PROF)), std::string(esperadas[k].prof));
                QCOMPARE(std::string(TextoDe(a.AULA)), std::string(esperadas[k].aula));
                QCOMPARE(std::string(TextoDe(a.NHORAS)), std::string(esperadas[k].horas));
            }
        };
        comprobar();

        // Saved, opened again, saved again: the same bytes.
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        QCOMPARE(GuardarDatos(m_usuario, ruta.string()), 1);
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        QCOMPARE(NumProf, 3);
        comprobar();
        const std::filesystem::path copia = m_carpeta->Ruta() / "COPIA.DAT";
        QCOMPARE(GuardarDatos(m_usuario, copia.string()), 1);
        QCOMPARE(Bytes(copia), Bytes(ruta));
        QVERIFY(m_usuario.avisos.empty());
    }

    // Codes typed into the preferences grid right after a new record is
    // inserted and named, and after it is renamed, stay with it: the grid
    // shows them when the record is chosen again, the model holds them and
    // they come back from the saved file.
    void LasMarcasDeUnRegistroNuevoORenombradoSeQuedan_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("navegador");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QStringList>("abreviaturas");
        QTest::addColumn<QString>("renombrada"); // the first one's new name
        QTest::newRow("Profesores") << "TabProfes"
                                    << "wwDBNavigator1"
                                    << "DBGridProf" << QStringList{"ANA", "MBP", "EVA"} << "MBX";
        QTest::newRow("Grupos") << "TabGrupos"
                                << "wwDBNavigator2"
                                << "DBGridGrup" << QStringList{"1A", "1B", "2A"} << "1C";
        QTest::newRow("Aulas") << "TabAulas"
                               << "wwDBNavigator3"
                               << "DBGridAula" << QStringList{"A1", "A2", "A3"} << "B1";
    }
    void LasMarcasDeUnRegistroNuevoORenombradoSeQuedan()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, navegador);
        QFETCH(QString, rejilla);
        QFETCH(QStringList, abreviaturas);
        QFETCH(QString, renombrada);
        IrAPagina(pagina.toLatin1().constData());
        QTableView* grid = Grid(rejilla.toLatin1().constData());
        auto* pref = m_ventana->findChild<TFormPref*>("FormPref");
        QVERIFY(pref && pref->isVisible());
        auto* celdas = pref->findChild<QTableView*>("gridPref");
        // Record k gets "x" in hour 1 of day k.
        for (int k = 0; k < abreviaturas.size(); ++k) {
            Pulsar(navegador.toLatin1().constData(), "BNavInsertar");
            Teclear(grid, grid->currentIndex().row(), "ABREV", abreviaturas[k].toLatin1());
            Marcar(celdas, 0, 2 * k, 'x');
        }
        // The first one renamed, then marked in hour 2 of Friday.
        Teclear(grid, FilaDe(grid, abreviaturas[0]), "ABREV", renombrada.toLatin1());
        QCOMPARE(pref->Editor().NombrePref, renombrada.toStdString());
        QVERIFY(Hijo<QLabel>(pref, "LTituloPref")->text().endsWith(renombrada));
        Marcar(celdas, 1, 8, 'z');
        QStringList nombres = abreviaturas;
        nombres[0] = renombrada;
        const auto marcas = [&](int k) {
            std::string esperadas(CeldasSemana(), '.');
            // Without half hours a code stands for both halves.
            const auto poner = [&](int hora, int columna, char codigo) {
                esperadas[IndiceCeldaPref(hora, columna)] = codigo;
                if (!UsarMediasHoras)
                    esperadas[IndiceCeldaPref(hora, columna) + 1] = codigo;
            };
            poner(0, 2 * k, 'x');
            if (k == 0)
                poner(1, 8, 'z');
            return esperadas;
        };
        // Each record chosen again shows its own marks.
        for (int k : {2, 0, 1}) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(FilaDe(grid, nombres[k]), 1));
            QCOMPARE(pref->Editor().NombrePref, nombres[k].toStdString());
            QCOMPARE(celdas->model()->index(0, 2 * k).data().toString(), QString("x"));
            QCOMPARE(pref->Editor().PrefVista.substr(0, CeldasSemana()), marcas(k));
        }
        const auto enElModelo = [&] {
            for (int k = 0; k < nombres.size(); ++k) {
                const RegEntidad* e = Entidad(pagina, nombres[k]);
                QVERIFY2(e, qPrintable(nombres[k]));
                QCOMPARE(std::string(e->Preferencias, CeldasSemana()), marcas(k));
            }
        };
        enElModelo();
        Cursor& tabla = pagina == "TabProfes"   ? m_dm->TablaProf
                        : pagina == "TabGrupos" ? m_dm->TablaGrup
                                                : m_dm->TablaAula;
        for (int k = 0; k < nombres.size(); ++k) {
            QVERIFY(tabla.IrAFila(FilaDe(grid, nombres[k])));
            QCOMPARE(tabla.Texto("CUAD1").substr(0, CeldasSemana()), marcas(k));
        }

        const std::filesystem::path ruta = m_carpeta->Ruta() / "MARCAS.DAT";
        QCOMPARE(GuardarDatos(m_usuario, ruta.string()), 1);
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        enElModelo();
    }

    // The editor's header names the record under the cursor as it stands: a
    // new abbreviation, and then a new name typed into the same row, show at
    // once, with no other row chosen in between.
    void LaCabeceraDelEditorSigueAlRegistro_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("navegador");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo"); // what the header shows after the abbreviation
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        QTest::newRow("Profesores") << "TabProfes"
                                    << "wwDBNavigator1"
                                    << "DBGridProf"
                                    << "NOMBRE"
                                    << "Javier Martin Ruiz"
                                    << "Nuria Perez Sanz";
        QTest::newRow("Grupos") << "TabGrupos"
                                << "wwDBNavigator2"
                                << "DBGridGrup"
                                << "NIVEL"
                                << "ESO"
                                << "BACH";
        QTest::newRow("Aulas") << "TabAulas"
                               << "wwDBNavigator3"
                               << "DBGridAula"
                               << "NOMBRE"
                               << "Taller"
                               << "Laboratorio";
    }
    void LaCabeceraDelEditorSigueAlRegistro()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, navegador);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        IrAPagina(pagina.toLatin1().constData());
        QTableView* grid = Grid(rejilla.toLatin1().constData());
        auto* pref = m_ventana->findChild<TFormPref*>("FormPref");
        QVERIFY(pref && pref->isVisible());
        auto* cabecera = Hijo<QLabel>(pref, "stNombre");
        Pulsar(navegador.toLatin1().constData(), "BNavInsertar");
        const int fila = grid->currentIndex().row();
        Teclear(grid, fila, "ABREV", "JMR");
        Teclear(grid, fila, campo.toLatin1().constData(), antes.toLatin1().constData());
        QVERIFY2(cabecera->text().startsWith("JMR >> ") && cabecera->text().contains(antes),
                 qPrintable(cabecera->text()));

        Teclear(grid, fila, "ABREV", "NPS");
        Teclear(grid, fila, campo.toLatin1().constData(), despues.toLatin1().constData());
        QCOMPARE(grid->currentIndex().row(), fila);
        QCOMPARE(pref->Editor().NombrePref, std::string("NPS"));
        QVERIFY(Hijo<QLabel>(pref, "LTituloPref")->text().endsWith("NPS"));
        QVERIFY2(cabecera->text().startsWith("NPS >> ") && cabecera->text().contains(despues)
                     && !cabecera->text().contains(antes),
                 qPrintable(cabecera->text()));
    }

    // A department typed for a teacher joins the department list at once:
    // the adding of teachers offers it without a save and a reopening.
    void UnDepartamentoNuevoEntraEnLaLista()
    {
        IrAPagina("TabProfes");
        QTableView* grid = Grid("DBGridProf");
        Pulsar("wwDBNavigator1", "BNavInsertar");
        const int fila = grid->currentIndex().row();
        Teclear(grid, fila, "ABREV", "ANA");
        Teclear(grid, fila, "DEPART", "LENGUA");
        QStringList ofrecidos;
        QTimer cerrar;
        connect(&cerrar, &QTimer::timeout, this, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || modal->objectName() != "FormAnadirProfes")
                return;
            auto* departamentos = modal->findChild<QComboBox*>("ComboDepart");
            for (int k = 0; departamentos && k < departamentos->count(); ++k)
                ofrecidos << departamentos->itemText(k);
            modal->reject();
        });
        cerrar.start(10);
        QTest::mouseClick(m_ventana->findChild<QPushButton*>("BAnadirProfes"), Qt::LeftButton);
        QCOMPARE(ofrecidos, QStringList{"LENGUA"});
        // And the teachers' own list offers it on the next teacher.
        auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        QVERIFY(editor && editor->Opciones("DEPART").contains("LENGUA"));
    }

    // A data set's configuration file keeps the automatic-reorganisation
    // switch and the panel sizes; opening the data set shows them again.
    void ConfiguracionDelConjuntoIdaYVuelta()
    {
        auto* reorganizar = m_ventana->findChild<QAction*>("MReorganizarAutomat");
        QVERIFY(reorganizar);
        QVERIFY(reorganizar->isChecked());
        Hijo<QToolButton>(m_ventana, "SBLayout1")->click();
        const int alto = m_ventana->AltoPanelSol();
        const int ancho = m_ventana->AnchoPanelInfo();
        QVERIFY(alto > 5 && ancho > 5);
        reorganizar->trigger();
        QVERIFY(!reorganizar->isChecked());
        // Saved as ESCUELA.DAT: its configuration file goes beside it.
        const std::filesystem::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        RutaDatos = ruta.string();
        PartirRutaDatos();
        QCOMPARE(GuardarDatos(m_usuario), 1);
        QVERIFY(std::filesystem::exists(m_carpeta->Ruta() / "ESCUELA.CFG"));

        reorganizar->trigger();
        Hijo<QToolButton>(m_ventana, "SBLayout3")->click();
        QVERIFY(m_ventana->AltoPanelSol() != alto);
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta.string()), 1);
        QVERIFY(!reorganizar->isChecked());
        QCOMPARE(ReorganizarAuto, std::uint8_t(0));
        QCOMPARE(m_ventana->AltoPanelSol(), alto);
        QCOMPARE(m_ventana->AnchoPanelInfo(), ancho);
    }

    void EntrarEnLaSolucionCompruebaTodo()
    {
        // A group without level, added while the comments page is shown:
        // only the full check finds it.
        IrAPagina("TabComent");
        m_dm->TablaGrup.Anadir();
        QCOMPARE(m_dm->TablaGrup.Cuenta(), 1);
        QCOMPARE(HayErrores, 0);
        auto* panel = m_ventana->findChild<QWidget*>("PanelSol");
        QVERIFY(panel);
        // A control of the solution window (whose views come later).
        auto* dentro = new QLineEdit(panel);
        dentro->show();
        dentro->setFocus();
        QTRY_COMPARE(HayErrores, 1);
        QVERIFY(Grid("gridErrores")->model()->rowCount() > 1);
    }

    void ConErroresNoSeColoca()
    {
        auto* poner = m_ventana->findChild<QAction*>("MPonerNoColocadas");
        QVERIFY(poner);
        QVERIFY(HaySolucion);
        IrAPagina("TabGrupos");
        QVERIFY(poner->isEnabled());
        // A group without level (one typed into: a new row left untouched
        // is dropped when the page is left).
        Pulsar("wwDBNavigator2", "BNavInsertar");
        QTableView* grupos = Grid("DBGridGrup");
        Teclear(grupos, grupos->currentIndex().row(), "ABREV", "1A");
        IrAPagina("TabAulas");
        QCOMPARE(HayErrores, 1);
        QVERIFY(!poner->isEnabled());
    }

    // A tab clicked runs the check of the page left only. Hiding the page
    // left passes the focus along the window for a moment, through the
    // solution panel when it shows, before the new page takes it; and the
    // error list, disabled when a check empties it of errors, passes the
    // focus on too. Neither is an entry into the solution panel, whose full
    // check would list every check's heading.
    void UnCambioDePaginaCompruebaSoloLaPagina()
    {
        // A control of the solution window (whose views come later).
        auto* dentro = new QLineEdit(m_ventana->findChild<QWidget*>("PanelSol"));
        dentro->show();
        IrAPagina("TabGrupos");
        // A group without level (one typed into: a new row left untouched
        // is dropped when the page is left).
        Pulsar("wwDBNavigator2", "BNavInsertar");
        QTableView* grupos = Grid("DBGridGrup");
        QVERIFY(grupos->hasFocus());
        Teclear(grupos, grupos->currentIndex().row(), "ABREV", "1A");
        QTableView* errores = Grid("gridErrores");
        ClicEnPestana("TabAulas");
        QCOMPARE(Lista(errores),
                 (QStringList{"EN GRUPOS:", "Grupo nº 1 sin nivel", "Grupo nº 1 sin curso",
                              "Grupo nº 1 sin grupo", "EN ASIGNATURAS"}));
        QTest::mouseClick(errores->viewport(), Qt::LeftButton, {},
                          errores->visualRect(errores->model()->index(1, 0)).center());
        QTRY_VERIFY(errores->hasFocus());
        ClicEnPestana("TabProfes");
        QCOMPARE(Lista(errores), (QStringList{"EN AULAS:", "EN ASIGNATURAS"}));
        auto* paginas = m_ventana->findChild<QTabWidget*>("PageControl");
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco && (foco == paginas || paginas->isAncestorOf(foco)));
    }

    void LaFuenteDeLaBarraLlegaALasRejillas()
    {
        auto* tamano = m_ventana->findChild<QComboBox*>("OvcComboSizeFontBox");
        QVERIFY(tamano);
        tamano->setEditText("15");
        for (const char* nombre : {"DBGridNomAsg", "DBGridAsig", "DBGridAsigProf"})
            QCOMPARE(Grid(nombre)->font().pointSize(), 15);
    }

    void BorrarConYSinLineasPreguntaYRespeta_data()
    {
        QTest::addColumn<QString>("abrev");
        QTest::addColumn<QList<int>>("respuestas"); // 1 Yes, 0 No
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<bool>("borrado");
        QTest::newRow("SinLineasNo") << "EVA" << QList<int>{0} << 1 << false;
        QTest::newRow("SinLineasSi") << "EVA" << QList<int>{1} << 1 << true;
        QTest::newRow("ConLineasNo") << "ANA" << QList<int>{1, 0} << 2 << false;
        QTest::newRow("ConLineasSi") << "ANA" << QList<int>{1, 1} << 2 << true;
    }
    void BorrarConYSinLineasPreguntaYRespeta()
    {
        QFETCH(QString, abrev);
        QFETCH(QList<int>, respuestas);
        QFETCH(int, preguntas);
        QFETCH(bool, borrado);
        IrAPagina("TabProfes");
        for (const char* nombre : {"ANA", "EVA"}) {
            Pulsar("wwDBNavigator1", "BNavInsertar");
            Teclear(Grid("DBGridProf"), Grid("DBGridProf")->currentIndex().row(), "ABREV", nombre);
        }
        IrAPagina("TabAsig");
        QTableView* lineas = Grid("DBGridAsig");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Teclear(lineas, 0, "PROF", "ANA");
        QTRY_COMPARE(VecAsig[0].IdxProf, 0);
        IrAPagina("TabProfes");

        const int slot = abrev == "ANA" ? 0 : 1;
        QTableView* profes = Grid("DBGridProf");
        profes->setCurrentIndex(profes->model()->index(slot, 0));
        m_usuario.preguntas.clear();
        m_usuario.siNo = 0;
        for (int r : respuestas)
            m_usuario.respuestas.push_back(r ? Respuesta::Si : Respuesta::No);
        Pulsar("wwDBNavigator1", "BNavBorrar");
        QCOMPARE(static_cast<int>(m_usuario.preguntas.size()), preguntas);
        QCOMPARE(m_usuario.siNo, preguntas); // every question offered Yes and No only
        QCOMPARE(profes->model()->rowCount(), borrado ? 1 : 2);
        QCOMPARE(VecProf[slot].Id, borrado ? Ninguno : slot);
        // The line keeps its teacher unless the teacher went.
        QCOMPARE(std::string(TextoDe(VecAsig[0].PROF)),
                 std::string(borrado && slot == 0 ? "" : "ANA"));
        m_dm->TablaAsig.Primero();
        QCOMPARE(m_dm->TablaAsig.Texto("PROF"), std::string(borrado && slot == 0 ? "" : "ANA"));
    }

    void LosBotonesDePlantillaAbrenSusDialogos_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("dialogo");
        QTest::newRow("Profesores") << "TabProfes" << "BAnadirProfes" << "FormAnadirProfes";
        QTest::newRow("Grupos") << "TabGrupos" << "BAnadirGrupo" << "FormAnadirGrupo";
        QTest::newRow("Aulas") << "TabAulas" << "BAnadirAulas" << "FormAnadirAulas";
    }
    void LosBotonesDePlantillaAbrenSusDialogos()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, boton);
        QFETCH(QString, dialogo);
        IrAPagina(pagina.toLatin1().constData());
        auto* pulsado = m_ventana->findChild<QPushButton*>(boton);
        QVERIFY(pulsado);
        DatosModificados = false;
        // The dialog is closed without adding anything as soon as it shows.
        QString abierto;
        QTimer cerrar;
        connect(&cerrar, &QTimer::timeout, this, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                abierto = modal->objectName();
                modal->reject();
            }
        });
        cerrar.start(10);
        QTest::mouseClick(pulsado, Qt::LeftButton);
        QCOMPARE(abierto, dialogo);
        // Even so the tables were read back and the data count as changed.
        QVERIFY(DatosModificados);
    }

    // The adding dialogs keep a teacher or room that has an abbreviation
    // but no name; whichever way the dialog is left, the record stays.
    void AnadirDesdePlantillaGuardaLaFilaConAbreviatura_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("navegador");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("salida");
        for (const char* salida : {"BOK", "BCancelar"}) {
            QTest::addRow("Profesores-%s", salida)
                << "TabProfes" << "wwDBNavigator1" << "BAnadirProfes" << salida;
            QTest::addRow("Aulas-%s", salida)
                << "TabAulas" << "wwDBNavigator3" << "BAnadirAulas" << salida;
        }
    }
    void AnadirDesdePlantillaGuardaLaFilaConAbreviatura()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, navegador);
        QFETCH(QString, boton);
        QFETCH(QString, salida);
        const bool profes = pagina == "TabProfes";
        IrAPagina(pagina.toLatin1().constData());
        QTableView* grid = Grid(profes ? "DBGridProf" : "DBGridAula");
        Pulsar(navegador.toLatin1().constData(), "BNavInsertar");
        Teclear(grid, grid->currentIndex().row(), "ABREV", "ANA");
        QTRY_COMPARE(profes ? NumProf : NumAula, 1);

        QTimer salir;
        connect(&salir, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* b = modal->findChild<QPushButton*>(salida))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        salir.start(10);
        QTest::mouseClick(m_ventana->findChild<QPushButton*>(boton), Qt::LeftButton);
        salir.stop();

        const RegEntidad* vec = profes ? VecProf : VecAula;
        QCOMPARE(profes ? NumProf : NumAula, 1);
        QCOMPARE(std::string(TextoDe(vec[0].ABREV)), std::string("ANA"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(Celda(grid, 0, "ABREV"), QString("ANA"));
    }

private:
    QTableView* Grid(const char* nombre)
    {
        auto* grid = m_ventana->findChild<QTableView*>(nombre);
        if (!grid)
            qFatal("no grid %s", nombre);
        return grid;
    }

    void IrAPagina(const char* nombre)
    {
        auto* paginas = m_ventana->findChild<QTabWidget*>("PageControl");
        QVERIFY(paginas);
        paginas->setCurrentWidget(paginas->findChild<QWidget*>(nombre));
        QCOMPARE(paginas->currentWidget()->objectName(), QString(nombre));
    }

    // A click on the tab of the page nombre; then the events it left
    // pending are processed.
    void ClicEnPestana(const char* nombre)
    {
        auto* paginas = m_ventana->findChild<QTabWidget*>("PageControl");
        const int indice = paginas->indexOf(paginas->findChild<QWidget*>(nombre));
        QTabBar* pestanas = paginas->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(indice).center());
        QCOMPARE(paginas->currentIndex(), indice);
        QVERIFY(CorrerLoEncolado());
    }

    static QStringList Lista(QTableView* grid)
    {
        QStringList lista;
        for (int fila = 0; fila < grid->model()->rowCount(); ++fila)
            lista << grid->model()->index(fila, 0).data().toString();
        return lista;
    }

    void Pulsar(const char* navegador, const char* boton)
    {
        auto* nav = m_ventana->findChild<NavegadorDatos*>(navegador);
        QVERIFY2(nav, navegador);
        auto* b = nav->findChild<QToolButton*>(boton);
        QVERIFY2(b && b->isEnabled(), boton);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static QString Campo(QTableView* grid, const QModelIndex& indice)
    {
        auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        return editor ? editor->Campo(indice) : QString();
    }

    static int Columna(QTableView* grid, const char* campo)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (Campo(grid, grid->model()->index(0, c)) == QLatin1String(campo))
                return c;
        return -1;
    }

    static QString Celda(QTableView* grid, int fila, const char* campo)
    {
        return grid->model()->index(fila, Columna(grid, campo)).data().toString();
    }

    // As a user types over a cell: the cell current, the text typed on the
    // grid (the first key opens the editor), Enter.
    void Teclear(QTableView* grid, int fila, const char* campo, const char* texto)
    {
        const int columna = Columna(grid, campo);
        QVERIFY2(columna >= 0, campo);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(fila, columna));
        QTest::keyClicks(grid, QString(texto).left(1));
        // The editor the first key opened takes the rest, as the keyboard's
        // focus does.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY2(editor && editor != grid, campo);
        QTest::keyClicks(editor, QString(texto).mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Celda(grid, fila, campo), QString(texto));
    }

    void Linea(QTableView* grid, int fila, std::vector<const char*> valores)
    {
        const char* campos[] = {"ASIG", "GRUP", "PROF", "AULA", "NHORAS"};
        for (int k = 0; k < 5; ++k)
            Teclear(grid, fila, campos[k], valores[k]);
    }

    void AbajoEnLaUltima(QTableView* grid)
    {
        const int filas = grid->model()->rowCount();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(filas - 1, 0));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->model()->rowCount(), filas + 1);
        QCOMPARE(grid->currentIndex().row(), filas);
    }

    // A click on a cell of the preferences grid, then the code typed.
    static void Marcar(QTableView* celdas, int hora, int columna, char codigo)
    {
        const QModelIndex celda = celdas->model()->index(hora, columna);
        QTest::mouseClick(celdas->viewport(), Qt::LeftButton, {},
                          celdas->visualRect(celda).center());
        QCOMPARE(celdas->currentIndex(), celda);
        QTest::keyClick(celdas, codigo);
        QCOMPARE(celda.data().toString(), QString(QChar(codigo)));
    }

    static int FilaDe(QTableView* grid, const QString& abrev)
    {
        for (int fila = 0; fila < grid->model()->rowCount(); ++fila)
            if (Celda(grid, fila, "ABREV") == abrev)
                return fila;
        return -1;
    }

    // The model's teacher, group or room of the page named abrev; null none.
    static const RegEntidad* Entidad(const QString& pagina, const QString& abrev)
    {
        RegEntidad* vec = pagina == "TabProfes"   ? VecProf
                          : pagina == "TabGrupos" ? VecGrup
                                                  : VecAula;
        const int cuenta = pagina == "TabProfes"   ? NumProf
                           : pagina == "TabGrupos" ? NumGrup
                                                   : NumAula;
        for (int k = 0; k < cuenta; ++k)
            if (vec[k].Id == k && TextoDe(vec[k].ABREV) == abrev.toStdString())
                return &vec[k];
        return nullptr;
    }

    static std::string Bytes(const std::filesystem::path& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    InterlocutorGuion m_usuario;
    std::unique_ptr<CarpetaTemporal> m_carpeta;
    std::unique_ptr<TDataMod> m_dm;
    std::unique_ptr<TMainForm> m_ventana;
};

QTEST_MAIN(NavegadorDatosTest)
#include "NavegadorDatos_test.moc"
