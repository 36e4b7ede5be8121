/*
 * Qt widget tests for the data frame (TMarcoDatos) laid out beside a side panel (PanelLateral) in
 * one window, checking which side window each tab docks and that edits made there reach the
 * working tables, the global record vectors and DatosModificados. init reserves the model, sets
 * the global week and option values, creates the test tables, fills a small school through Escuela
 * and shows the window. cleanup then destroys that window before the tables are released. Each
 * test moves to a tab with IrAPagina, picks rows with SeleccionarFila or clicks, drives the
 * widgets with QTest, and reads results back from m_dm's cursors and from VecProf, VecGrup,
 * VecAsig and VecNomAsg. The data-driven tests take their rows from the matching _data functions.
 */
#include "editing/ui/PanelesDatos.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"
#include "editing/ui/ModeloPref.h"
#include "editing/ui/MuestraColor.h"
#include "editing/ui/PaginaPGA.h"
#include "editing/ui/PaginaResPref.h"
#include "editing/ui/TFormColor.h"
#include "editing/ui/TFormColorNomAsg.h"
#include "editing/ui/TFormDistriConex.h"
#include "editing/ui/TFormPref.h"
#include "editing/ui/TMarcoDatos.h"

#include "engine/Claves.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/ParametrosGenerales.h"
#include "core/Parametros.h"
#include "core/Texto.h"
#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/PanelLateral.h"

#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"
#include "tests/editing/ui/RejillasMarco.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>
#include <string>

// The data frame beside the main window's side panel, as the program lays
// them out: the side windows are driven with the keyboard and the mouse,
// and the working tables and the model are read back.
class PanelesDatosTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    // Runs before each test, so every test starts from a 5-day, 6-hour week without half hours and
    // with preference macros on; tests that need other values change these globals before they
    // open a page.
    void init()
    {
        QVERIFY(ReservarModelo());
        NumDias = 5;
        NumHoras = 6;
        UsarMediasHoras = 0;
        UsarMacrosPref = 1;
        QVERIFY(CrearTablasPrueba());
        Escuela();
        // The layout, frame and panel are all parented to this window, so resetting m_ventana
        // deletes them; m_marco and m_panel are non-owning pointers into that tree.
        m_ventana = std::make_unique<QWidget>();
        auto* caja = new QHBoxLayout(m_ventana.get());
        m_marco = new TMarcoDatos(*m_dm, 0, m_servicios, m_ventana.get());
        m_panel = new PanelLateral(m_ventana.get());
        m_panel->setMinimumWidth(320);
        caja->addWidget(m_marco, 1);
        caja->addWidget(m_panel);
        // Ties the frame's pages to this panel; the first test shows each page docking its side
        // window here.
        m_marco->FijarPanelInfo(m_panel);
        m_ventana->resize(1200, 600);
        m_ventana->show();
        // Waits until the window is mapped, so focus changes and mouse clicks land on real,
        // visible widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
        // Cleared after setup, so a test only sees the changes its own actions cause.
        DatosModificados = false;
    }
    void cleanup()
    {
        // The frame was built on *m_dm, so it is destroyed here before LiberarTablas releases the
        // tables behind it.
        m_ventana.reset();
        LiberarTablas();
    }

    // The first page shown is the subjects page, whose colour window is docked at start; each page
    // switch docks its own window and hides the previous one, and the summary and teacher-subject
    // pages dock none.
    void CadaPaginaMuestraSuVentanaLateral()
    {
        QVERIFY(Paneles().FormColorNomAsg());
        QCOMPARE(m_panel->Visible(), static_cast<QWidget*>(Paneles().FormColorNomAsg()));
        IrAPagina("TabProfes");
        QCOMPARE(m_panel->Visible(), static_cast<QWidget*>(Paneles().FormPref()));
        QVERIFY(Paneles().FormColorNomAsg()->isHidden());
        IrAPagina("TabConex");
        QCOMPARE(m_panel->Visible(), static_cast<QWidget*>(Paneles().FormDistriConex()));
        QVERIFY(Paneles().FormPref()->isHidden());
        IrAPagina("TabResPref");
        QCOMPARE(m_panel->Visible(), nullptr);
        IrAPagina("TabAsigProf");
        QCOMPARE(m_panel->Visible(), nullptr);
        // A window docked by another subsystem hides the frame's.
        IrAPagina("TabGrupos");
        // A stack widget docked by hand; it is hidden and taken off any parent before it is
        // destroyed at the end of the test.
        QWidget otra;
        m_panel->Acoplar(&otra);
        QVERIFY(Paneles().FormPref()->isHidden());
        m_panel->Ocultar(&otra);
        otra.setParent(nullptr);
    }

    // Codes typed along the first hour, with and without half hours, reach
    // CUAD1 of the teacher and its model record once the grid is left.
    void TeclearCeldasLlegaALaTablaYAlModelo_data()
    {
        QTest::addColumn<int>("medias");
        QTest::addColumn<QString>("teclas");  // typed from the first cell of hour 1
        QTest::addColumn<QString>("lunes");   // Monday's hour 1 (two half hours)
        QTest::addColumn<QString>("martes");  // Tuesday's hour 1
        // Without half hours each key fills a whole hour and moves a day on.
        QTest::newRow("SinMedias") << 0 << "xPz" << "xx" << "pp";
        // With half hours each key fills one half hour and moves one cell on: x and p fill
        // Monday's two halves, z Tuesday's first half, and Tuesday's second stays '.'. The typed P
        // is stored as p.
        QTest::newRow("ConMedias") << 1 << "xPz" << "xp" << "z.";
        // A key that is no code clears its cell.
        QTest::newRow("TeclaDesconocida") << 1 << "xq" << "x." << "..";
    }
    void TeclearCeldasLlegaALaTablaYAlModelo()
    {
        QFETCH(int, medias);
        QFETCH(QString, teclas);
        QFETCH(QString, lunes);
        QFETCH(QString, martes);
        // Set before the page opens, and the grid is refitted below, so the editor uses this row's
        // half-hour setting rather than init's.
        UsarMediasHoras = medias;
        IrAPagina("TabProfes");
        // Column 1 is used by SeleccionarFila; row 1 of the teachers grid is slot 3 of VecProf.
        SeleccionarFila("DBGridProf", 1); // LUI
        TFormPref* pref = Paneles().FormPref();
        QCOMPARE(pref->Editor().NombrePref, std::string("LUI"));
        // Refits the grid to the half-hour value just set; init built it with half hours off.
        pref->AjustarRejillaPref();
        auto* rejilla = pref->findChild<QTableView*>("gridPref");
        rejilla->setFocus();
        // Row 0, column 0 is the first half of Monday's first hour, where the keys start.
        rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
        for (QChar c : teclas)
            QTest::keyClick(rejilla, c.toLatin1());
        // Each cell is written back at once: a save from the tool bar,
        // which leaves the focus in the grid, finds it in the model.
        QVERIFY(rejilla->hasFocus());
        QVERIFY(DatosModificados);
        // Each day takes 2 * NumHours = 12 characters, two per hour, so Monday's first hour is at
        // offset 0 and Tuesday's at offset 12.
        QCOMPARE(QString::fromLatin1(VecProf[3].Preferencias, 2), lunes);
        QCOMPARE(QString::fromLatin1(VecProf[3].Preferencias + 12, 2), martes);
        m_dm->TablaProf.FijarIndice("ABREV");
        QVERIFY(m_dm->TablaProf.Buscar("LUI"));
        // 5 days of 12 characters give the 60 compared; the CUAD1 field holds the same characters
        // as the record.
        QCOMPARE(m_dm->TablaProf.Texto("CUAD1").substr(0, 60),
                 std::string(VecProf[3].Preferencias, 60));
        // ANA's record, slot 2, must stay wholly '.', since only LUI was edited.
        QCOMPARE(std::string(VecProf[2].Preferencias, 60), std::string(60, '.'));
    }

    // Space steps the cell through the codes without moving; three presses on row 1, column 0
    // reach z with its colour. A condition typed in the box then covers cells, and covered cells
    // refuse typed codes.
    void EspacioRecorreLosCodigosYElTextoCubreCeldas()
    {
        UsarMediasHoras = 1;
        IrAPagina("TabProfes");
        SeleccionarFila("DBGridProf", 0); // ANA
        TFormPref* pref = Paneles().FormPref();
        auto* rejilla = pref->findChild<QTableView*>("gridPref");
        rejilla->setFocus();
        // Row 1 is the second hour, so the cursor starts below the cells the condition will cover.
        rejilla->setCurrentIndex(rejilla->model()->index(1, 0));
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(rejilla, Qt::Key_Space);
        QCOMPARE(rejilla->currentIndex().row(), 1); // Space stays on the cell
        QCOMPARE(rejilla->currentIndex().data().toString(), QString("z"));
        QCOMPARE(rejilla->currentIndex().data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0x80, 0x00, 0x80));

        auto* texto = pref->findChild<QPlainTextEdit*>("EditPref");
        QVERIFY(texto->isVisible());
        texto->setFocus();
        // Typed in capitals; the stored text at 173 has the code letter in lower case, so the box
        // normalises the code on storing.
        QTest::keyClicks(texto, "LX(0,1)");
        rejilla->setFocus(); // leaving the box stores the text
        // Polls, since the text is stored only once the focus-out is handled.
        QTRY_COMPARE(m_dm->TablaProf.Texto("PREF"), std::string("Lx(0,1)"));
        // Storing the text also fills the teacher's parsed conditions.
        QVERIFY(VecProf[2].Condiciones[0] != 0);
        QCOMPARE(rejilla->model()->index(0, 0).data().toString(), QString("x"));
        // A covered cell takes no code.
        rejilla->setCurrentIndex(rejilla->model()->index(0, 1));
        QTest::keyClick(rejilla, 'a');
        // Cell (0, 1) is covered by the condition, so the typed a leaves its x.
        QCOMPARE(rejilla->model()->index(0, 1).data().toString(), QString("x"));
        Grid("DBGridProf")->setFocus();
        // CUAD1 holds only the typed cells: the two cells of hour 1 shown as x by the condition
        // stay '.', and the z typed on hour 2's first half is the third character.
        QTRY_COMPARE(m_dm->TablaProf.Texto("CUAD1").substr(0, 4), std::string("..z."));
    }

    // Conditions not understood whole, an unknown code or a text cut short
    // (never completed), are refused on leaving the box: the box shows again
    // the text that stays stored, and the teacher's prohibited cells stay.
    void UnaCondicionIlegibleDejaLaAnterior_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("ClaseDesconocida") << "Mq(2,3)";
        QTest::newRow("SinHasta") << "Jx(0,";
        QTest::newRow("SinCerrar") << "Jx(0,2";
        // A complete condition followed by a cut one is still refused as a whole.
        QTest::newRow("TrasUnaEntera") << "2x(4,6) Jx(0,";
    }
    void UnaCondicionIlegibleDejaLaAnterior()
    {
        QFETCH(QString, tecleado);
        IrAPagina("TabProfes");
        SeleccionarFila("DBGridProf", 0); // ANA
        TFormPref* pref = Paneles().FormPref();
        auto* rejilla = pref->findChild<QTableView*>("gridPref");
        auto* texto = pref->findChild<QPlainTextEdit*>("EditPref");
        texto->setFocus();
        // Stores a valid condition first, so there is a previous text, a set of conditions and
        // covered cells to compare against.
        QTest::keyClicks(texto, "Jx(0,2)");
        rejilla->setFocus();
        QTRY_COMPARE(m_dm->TablaProf.Texto("PREF"), std::string("Jx(0,2)"));
        // Snapshots the parsed conditions and every grid code, so the refused edit can be shown to
        // change neither.
        char condiciones[LongCondiciones];
        std::memcpy(condiciones, VecProf[2].Condiciones, LongCondiciones);
        const QStringList celdas = Celdas(rejilla);
        QVERIFY(celdas.contains("x")); // Thursday's first two hours
        // Cleared so that the check at 222 shows the refused text marked nothing as modified.
        DatosModificados = false;

        texto->setFocus();
        // Selecting all makes the typed text replace the stored one instead of adding to it.
        texto->selectAll();
        QTest::keyClicks(texto, tecleado);
        rejilla->setFocus();
        // Polls until the box shows the stored text again after the focus leaves it.
        QTRY_COMPARE(texto->toPlainText(), QStringLiteral("Jx(0,2)"));
        QCOMPARE(m_dm->TablaProf.Texto("PREF"), std::string("Jx(0,2)"));
        QCOMPARE(pref->Editor().TextoMacro, std::string("Jx(0,2)"));
        QCOMPARE(std::memcmp(VecProf[2].Condiciones, condiciones, LongCondiciones), 0);
        QCOMPARE(Celdas(rejilla), celdas);
        QVERIFY(!DatosModificados);
    }

    void LaLineaMuestraSuDisponibilidadYElGrupoLaSuya()
    {
        // Group 1A is slot 1; its first two cells are marked and written to the table before the
        // lines page reads them.
        VecGrup[1].Preferencias[0] = VecGrup[1].Preferencias[1] = 'x';
        QCOMPARE(GrabarGrupEnTabla(*m_dm), 1);
        IrAPagina("TabAsig");
        QTableView* lineas = Grid("DBGridAsig");
        lineas->setFocus();
        // Column 1 of a line gives the line itself, type 's'.
        lineas->setCurrentIndex(lineas->model()->index(0, 1));
        TFormPref* pref = Paneles().FormPref();
        QTRY_COMPARE(pref->Editor().TipoPref, 's');
        int grupo = -1;
        // The group column is found by its header text, not by a fixed index.
        for (int c = 0; c < lineas->model()->columnCount(); ++c)
            if (lineas->model()->headerData(c, Qt::Horizontal).toString() == "Grupo")
                grupo = c;
        QVERIFY(grupo >= 0);
        lineas->setCurrentIndex(lineas->model()->index(0, grupo));
        QTRY_COMPARE(pref->Editor().TipoPref, 'g');
        QCOMPARE(pref->Editor().NombrePref, std::string("1A"));
        // The editor's model shows 1A's first cell as set at the start.
        QCOMPARE(pref->Modelo()->index(0, 0).data().toString(), QString("x"));
    }

    // However the cursor of the lines grid moves (a click, each arrow, both
    // ways, along a column and across columns), the editor shows the
    // group, teacher or room of the cell under the cursor, or the line.
    void ElEditorSigueALaCeldaDeLasLineas()
    {
        // Two rooms and a third line for 2B with ANA are added, so group, teacher and room each
        // change between rows and the editor must follow.
        for (int a : {0, 1}) {
            VecAula[a].Id = a;
            CopiarTexto(VecAula[a].ABREV, a == 0 ? "A1" : "A2");
        }
        NumAula = 2;
        RegAsig& tercera = VecAsig[2];
        tercera = VecAsig[0];
        tercera.Id = 2;
        // The third line is in no connection.
        tercera.NCON = Ninguno;
        CopiarTexto(tercera.GRUP, "2B");
        CopiarTexto(tercera.PROF, "ANA");
        NumAsig = 3;
        // Rooms A1, A2, A1: moving between rows 0 and 1 and between rows 1 and 2 changes the room.
        const char* aulas[] = {"A1", "A2", "A1"};
        for (int k = 0; k < 3; ++k)
            CopiarTexto(VecAsig[k].AULA, aulas[k]);
        QCOMPARE(GrabarAulaEnTabla(*m_dm), 1);
        QCOMPARE(GrabarAsigEnTabla(*m_dm), 1);
        IrAPagina("TabAsig");
        QTableView* lineas = Grid("DBGridAsig");
        const int asig = ColumnaDeRejilla(lineas, "ASIG");
        const int grup = ColumnaDeRejilla(lineas, "GRUP");
        const int prof = ColumnaDeRejilla(lineas, "PROF");
        const int aula = ColumnaDeRejilla(lineas, "AULA");
        // The four columns must be adjacent, since the arrow steps below go from the subject
        // through group, teacher and room one column at a time.
        QVERIFY(asig >= 0 && grup == asig + 1 && prof == grup + 1 && aula == prof + 1);
        TFormPref* pref = Paneles().FormPref();
        // What the editor must show for the cell (fila, columna).
        const auto esperado = [&](int fila, int columna) {
            const RegAsig& a = VecAsig[fila];
            return columna == grup   ? std::pair<char, std::string>('g', TextoDe(a.GRUP))
                   : columna == prof ? std::pair<char, std::string>('p', TextoDe(a.PROF))
                   : columna == aula ? std::pair<char, std::string>('a', TextoDe(a.AULA))
                                     : std::pair<char, std::string>('s', TextoDe(a.ASIG));
        };
        const auto comprobar = [&](const char* paso) {
            const QModelIndex actual = lineas->currentIndex();
            const auto [tipo, nombre] = esperado(actual.row(), actual.column());
            QVERIFY2(pref->Editor().TipoPref == tipo, paso);
            QVERIFY2(pref->Editor().NombrePref == nombre, paso);
        };
        // Clicks the cell's centre and checks that the click moved the current index there before
        // the editor is checked.
        const auto clic = [&](int fila, int columna) {
            const QRect celda = lineas->visualRect(lineas->model()->index(fila, columna));
            QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {}, celda.center());
            QCOMPARE(lineas->currentIndex(), lineas->model()->index(fila, columna));
        };
        lineas->setFocus();
        for (int columna : {grup, prof, aula}) {
            clic(0, columna);
            comprobar("clic en la primera");
            clic(1, columna);
            comprobar("clic en la segunda");
            clic(2, columna);
            comprobar("clic en la tercera");
            clic(0, columna);
            comprobar("clic de vuelta");
            // From row 0: Down to 1, Down to 2, Up to 1, Up back to 0, checking at each step.
            QTest::keyClick(lineas, Qt::Key_Down);
            comprobar("abajo");
            QTest::keyClick(lineas, Qt::Key_Down);
            comprobar("abajo otra vez");
            QTest::keyClick(lineas, Qt::Key_Up);
            comprobar("arriba");
            QTest::keyClick(lineas, Qt::Key_Up);
            comprobar("arriba otra vez");
        }
        // Across columns, on a row reached by an arrow.
        clic(2, asig);
        comprobar("clic en la asignatura");
        QTest::keyClick(lineas, Qt::Key_Up);
        comprobar("arriba en la asignatura");
        for (int k = 0; k < 3; ++k) {
            QTest::keyClick(lineas, Qt::Key_Right);
            comprobar("derecha");
        }
        QTest::keyClick(lineas, Qt::Key_Down);
        comprobar("abajo en el aula");
        for (int k = 0; k < 3; ++k) {
            QTest::keyClick(lineas, Qt::Key_Left);
            comprobar("izquierda");
        }
        clic(0, aula);
        comprobar("clic en otra fila y columna");
        clic(1, grup);
        comprobar("clic en otra fila y columna de vuelta");

        // A code typed after an arrow reaches the group under the cursor.
        clic(0, grup);
        QTest::keyClick(lineas, Qt::Key_Down); // 2B
        auto* rejilla = pref->findChild<QTableView*>("gridPref");
        // The click both moves the focus into the editor's grid and makes this cell current, so
        // the typed x lands there.
        const QModelIndex celda = rejilla->model()->index(2, 4);
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->visualRect(celda).center());
        QTest::keyClick(rejilla, 'x');
        // The Preferencias index of the same grid cell; 2B is slot 0 and 1A slot 1, and only the
        // group under the cursor gets the code.
        const int i = IndiceCeldaPref(2, 4);
        QCOMPARE(VecGrup[0].Preferencias[i], 'x'); // 2B
        QCOMPARE(VecGrup[1].Preferencias[i], '.'); // 1A
    }

    // On the cross table the docked editor shows the line of the cell
    // clicked, as the lines page shows that line; a cell without a line
    // shows none.
    void LaTablaCruzadaMuestraLaLineaDeLaCelda()
    {
        IrAPagina("TabAsig");
        // Row 1 of the lines grid; the editor's line number is kept to find the same line in the
        // cross table.
        SeleccionarFila("DBGridAsig", 1);
        TFormPref* pref = Paneles().FormPref();
        QTRY_COMPARE(pref->Editor().TipoPref, 's');
        const int linea = pref->Editor().LineaPref;
        QVERIFY(linea >= 0);
        const auto texto = [pref](const char* nombre) {
            return pref->findChild<QLabel*>(nombre)->text();
        };
        // The texts of the three labels for this line, to compare once the cross table shows it.
        const QStringList enLineas{texto("LTituloPref"), texto("stNombre"), texto("stRecuento")};

        // The cross table is offered while the data set uses it.
        struct SinTablaCruzada
        {
            // Restores the option when the test returns, including an early return from a failed
            // check.
            ~SinTablaCruzada() { UsarPrGrAs = 0; }
        } restaurar;
        UsarPrGrAs = 1;
        // Re-run after the option is set so the frame offers the cross table page.
        m_marco->TraducirMarcoDatos();
        IrAPagina("TabPGA");
        QVERIFY(!pref->isHidden());
        QTableView* tabla = Grid("OvcTablePGA");
        const TablaPGA& cruzada = m_marco->PGA()->Tabla();
        QModelIndex conLinea;
        QModelIndex sinLinea;
        for (int f = 0; f < tabla->model()->rowCount(); ++f)
            for (int c = 0; c < tabla->model()->columnCount(); ++c) {
                // The cross table's cells are read from 1, so view cell (f, c) is ValorCelda(f +
                // 1, c + 1); the last match of each kind is kept.
                const int valor = cruzada.ValorCelda(f + 1, c + 1);
                if (valor == linea)
                    conLinea = tabla->model()->index(f, c);
                else if (valor == Ninguno)
                    sinLinea = tabla->model()->index(f, c);
            }
        QVERIFY(conLinea.isValid() && sinLinea.isValid());
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                          tabla->visualRect(sinLinea).center());
        // A cell without a line clears the editor's type to '\0'.
        QTRY_COMPARE(pref->Editor().TipoPref, '\0');
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                          tabla->visualRect(conLinea).center());
        QTRY_COMPARE(pref->Editor().LineaPref, linea);
        QCOMPARE(pref->Editor().TipoPref, 's');
        QCOMPARE((QStringList{texto("LTituloPref"), texto("stNombre"), texto("stRecuento")}),
                 enLineas);
    }

    void ColorDeUnaAsignatura()
    {
        IrAPagina("TabNomAsg");
        TFormColorNomAsg* panel = Paneles().FormColorNomAsg();
        QVERIFY(panel->isVisible());
        // Registered before the click at 408, so it acts on the dialog that click opens.
        CuandoAparezca("FormColor", [](QWidget* dialogo) {
            auto* lista = dialogo->findChild<QListWidget*>("fcColorListFondo");
            // Item 10 is expected to hold 0x2020FF, as the checks at 409 and 411 show; index 7 of
            // the style box gives DiagCrossPattern.
            QListWidgetItem* rojo = lista->item(10); // 2020FF
            DobleClic(lista, rojo);
            Hijo<QComboBox>(dialogo, "ComboBoxEstilo")->setCurrentIndex(7);
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BOK"), Qt::LeftButton);
        });
        QTest::mouseClick(panel->findChild<QPushButton*>("BColorAsig"), Qt::LeftButton);
        // The table keeps the colour as decimal text and the record as the integer.
        QCOMPARE(m_dm->TablaNomAsg.Texto("COLORFONDO"), std::to_string(0x2020FF));
        QCOMPARE(m_dm->TablaNomAsg.Texto("ESTILOFOND"), std::string("7"));
        QCOMPARE(VecNomAsg[0].COLORFONDO, 0x2020FF);
        QCOMPARE(VecNomAsg[0].ESTILOFOND, 7);
        auto* muestra = panel->findChild<MuestraColor*>("ShapeMuestra");
        QCOMPARE(muestra->Estilo(), Qt::DiagCrossPattern);
        // The solid sample keeps SolidPattern whatever style is chosen.
        QCOMPARE(Hijo<MuestraColor>(panel, "ShapeMuestraSolido")->Estilo(), Qt::SolidPattern);

        // Cancel changes nothing.
        CuandoAparezca("FormColor", [](QWidget* dialogo) {
            auto* lista = dialogo->findChild<QListWidget*>("fcColorListFondo");
            // Picks a different colour before Cancel, so an unchanged record shows that Cancel
            // drops the choice.
            DobleClic(lista, lista->item(0));
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BCancelar"), Qt::LeftButton);
        });
        QTest::mouseClick(panel->findChild<QPushButton*>("BColorAsig"), Qt::LeftButton);
        QCOMPARE(VecNomAsg[0].COLORFONDO, 0x2020FF);
    }

    void DialogoDeColorSinColorDeLaListaYOtrosColores()
    {
        // A dialog built on its own, outside the frame; the hook replaces the system colour
        // chooser with a fixed answer.
        TFormColor dialogo;
        dialogo.ColorFondo = 0x123456; // not one of the list's colours
        dialogo.EstiloFondo = 3;
        dialogo.ElegirOtroColor = [](std::int32_t& color) {
            color = 0x0000C0;
            return true;
        };
        dialogo.show();
        auto* fondo = dialogo.findChild<QListWidget*>("fcColorListFondo");
        // A colour not in the list selects no row.
        QCOMPARE(fondo->currentRow(), -1);
        QCOMPARE(fondo->count(), NumColoresConex);
        // Style 3 is shown as Vertical, and at 444 it draws VerPattern.
        QCOMPARE(Hijo<QComboBox>(dialogo, "ComboBoxEstilo")->currentText(), QString("Vertical"));
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOtrosColores"), Qt::LeftButton);
        QCOMPARE(dialogo.ColorFondo, 0x0000C0);
        // 0x0000C0 shows as QColor(0xC0, 0, 0): the low byte of the stored value is the red
        // component.
        QCOMPARE(Hijo<MuestraColor>(dialogo, "ShapeMuestraSolido")->Fondo(), QColor(0xC0, 0, 0));
        QCOMPARE(Hijo<MuestraColor>(dialogo, "ShapeMuestra")->Estilo(), Qt::VerPattern);
    }

    void DistribucionDeUnaConexion()
    {
        IrAPagina("TabConex");
        // The connections page's record of connection 1.
        Cursor& conex = m_dm->TablaConex;
        QVERIFY(conex.Abierto());
        // Makes sure connection 001 has a record when the table is empty, so the page has one to
        // show.
        if (conex.Cuenta() == 0) {
            conex.Anadir();
            QVERIFY(conex.Escribir("ABREV", "001"));
            QVERIFY(conex.Grabar());
        }
        conex.Primero();
        QCOMPARE(conex.Texto("ABREV"), std::string("001"));
        TFormDistriConex* panel = Paneles().FormDistriConex();
        // Refreshes the distribution from the current connection record.
        QTest::mouseClick(panel->findChild<QPushButton*>("BActDistribSes"), Qt::LeftButton);
        RejillaConex* rejilla = panel->Rejilla();
        QCOMPARE(rejilla->Conexion(), 1);
        // Escuela puts both lines in connection 1, so the grid has a heading row plus one row per
        // line.
        QCOMPARE(rejilla->Filas(), 3); // heading + two lines
        QCOMPARE(rejilla->Columnas(), 2);
        QVERIFY(Hijo<QPushButton>(panel, "BOtra")->isHidden());
    }

    // A connection's colours are kept in the data file: new ones chosen
    // with OK are a change to save; Cancel, or OK on the same ones, is none.
    void ColorDeUnaConexion_data()
    {
        QTest::addColumn<bool>("otroColor");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<bool>("cambio");
        QTest::newRow("otro color, OK") << true << true << true;
        QTest::newRow("otro color, Cancelar") << true << false << false;
        QTest::newRow("el mismo, OK") << false << true << false;
    }
    // Reads the stored colour text before opening the dialog and compares after, together with the
    // modified flag.
    void ColorDeUnaConexion()
    {
        QFETCH(bool, otroColor);
        QFETCH(bool, aceptar);
        QFETCH(bool, cambio);
        IrAPagina("TabConex");
        Cursor& conex = m_dm->TablaConex;
        if (conex.Cuenta() == 0) {
            conex.Anadir();
            QVERIFY(conex.Escribir("ABREV", "001"));
            QVERIFY(conex.Grabar());
        }
        conex.Primero();
        const std::string antes = conex.Texto("COLORFONDO");
        DatosModificados = false;
        CuandoAparezca("FormColor", [otroColor, aceptar, &antes](QWidget* dialogo) {
            auto* lista = dialogo->findChild<QListWidget*>("fcColorListFondo");
            if (otroColor) {
                // Finds the first list colour whose decimal text differs from the stored one: if
                // the stored text is that of ColoresConex[0], k becomes 1.
                int k = 0;
                while (std::to_string(ColoresConex[k]) == antes)
                    ++k;
                DobleClic(lista, lista->item(k));
            }
            QTest::mouseClick(dialogo->findChild<QPushButton*>(aceptar ? "BOK" : "BCancelar"),
                              Qt::LeftButton);
        });
        QTest::mouseClick(Paneles().FormDistriConex()->findChild<QPushButton*>("BColorConex"),
                          Qt::LeftButton);
        // The record changes, and the data is marked modified, only for the row where a new colour
        // is accepted.
        QCOMPARE(conex.Texto("COLORFONDO") != antes, cambio);
        QCOMPARE(DatosModificados, cambio);
    }

    // The connection distribution follows the connections page's
    // navigator, record by record.
    void LaDistribucionSigueALaConexionActual()
    {
        // A third line copied from the second but in connection 2, so the navigator has a second
        // connection to move to.
        RegAsig& otra = VecAsig[2];
        otra = VecAsig[1];
        otra.Id = 2;
        otra.NCON = 2;
        NumAsig = 3;
        ClavesPendientes = true;
        // Keys are assigned again because a line was added after setup.
        QCOMPARE(AsignarClaves(m_usuario), 1);
        IrAPagina("TabConex");
        RejillaConex* rejilla = Paneles().FormDistriConex()->Rejilla();
        QCOMPARE(rejilla->Conexion(), 1);
        // The navigator's next button on the connections page moves to connection 2, and the
        // docked grid follows.
        QTest::mouseClick(m_marco->findChild<QToolButton*>("BConexSiguiente"), Qt::LeftButton);
        QCOMPARE(rejilla->Conexion(), 2);
    }

    // The general parameters reach the editor in view at once: its grid
    // fits the new week and the conditions box follows the option.
    void LosParametrosLleganAlEditorEnElActo()
    {
        UsarMediasHoras = 1;
        // ANA cannot teach the second hour of Tuesday.
        VecProf[2].Preferencias[2 * NumHoras + 2] = 'x';
        QCOMPARE(GrabarProfEnTabla(*m_dm), 1);
        IrAPagina("TabProfes");
        SeleccionarFila("DBGridProf", 0);
        TFormPref* pref = Paneles().FormPref();
        QVERIFY(pref && pref->isVisible());
        QCOMPARE(pref->Editor().NombrePref, std::string("ANA"));
        QCOMPARE(pref->Modelo()->index(1, 2).data().toString(), QString("x"));
        auto* rejilla = pref->findChild<QTableView*>("gridPref");
        auto* macros = pref->findChild<QWidget*>("Draw3DMacroPref");
        // Five days of two half-hour columns give columns 0 to 9; six hours give rows 0 to 5.
        QVERIFY(!rejilla->isColumnHidden(9));
        QVERIFY(!rejilla->isRowHidden(5));
        QVERIFY(macros->isVisible());
        const QSize antes = rejilla->size();

        // Four days and five hours: columns 8 and 9 and row 5 are hidden, and the grid shrinks.
        Redimensiona(4, 5);
        UsarMacrosPref = 0;
        // Refits the editor through the frame's InterfazMarcoDatos interface after the parameters
        // change.
        static_cast<InterfazMarcoDatos*>(m_marco)->AjustarRejillaPref();
        // The cell keeps its day and hour in the table and in the editor.
        QCOMPARE(pref->Modelo()->index(1, 2).data().toString(), QString("x"));
        m_dm->TablaProf.FijarIndice("ABREV");
        QVERIFY(m_dm->TablaProf.Buscar("ANA"));
        QCOMPARE(m_dm->TablaProf.Texto("CUAD1"), ParteCuad(VecProf[2].Preferencias, 0));
        // With 5 hours a day takes 10 characters, so Tuesday's hour 2 first half moves from offset
        // 14 to 2 * 5 + 2 = 12.
        QCOMPARE(m_dm->TablaProf.Texto("CUAD1")[2 * 5 + 2], 'x');

        QVERIFY(rejilla->isColumnHidden(8));
        QVERIFY(!rejilla->isColumnHidden(7));
        QVERIFY(rejilla->isRowHidden(5));
        QVERIFY(!rejilla->isRowHidden(4));
        QVERIFY(rejilla->width() < antes.width());
        QVERIFY(rejilla->height() < antes.height());
        QVERIFY(!macros->isVisible());
        UsarMacrosPref = 1;
        // Turning macros back on shows the conditions box again after the same refit.
        static_cast<InterfazMarcoDatos*>(m_marco)->AjustarRejillaPref();
        QVERIFY(macros->isVisible());
    }

    void ResumenDeLosGrupos()
    {
        // Every group's first cell is set to z before the summary page is opened.
        for (int g = 0; g < NumGrup; ++g)
            VecGrup[g].Preferencias[0] = 'z';
        IrAPagina("TabResPref");
        auto* pagina = m_marco->findChild<PaginaResPref*>();
        QVERIFY(pagina);
        // The radio button switches the summary to groups.
        QTest::mouseClick(pagina->findChild<QRadioButton*>("BPrefGrup"), Qt::LeftButton);
        auto* grid = pagina->findChild<QTableWidget*>("SGResPref");
        QCOMPARE(grid->rowCount(), 9);
        QCOMPARE(grid->item(3, 1)->text(), QString("0/2"));
        QCOMPARE(grid->item(4, 1)->text(), QString("2/0"));
        QVERIFY(grid->isColumnHidden(2));
    }

private:
    // A double click as the mouse makes it: the first press selects.
    static void DobleClic(QListWidget* lista, QListWidgetItem* elemento)
    {
        // Both clicks use the item's centre, so the press and the double click hit the same item.
        const QPoint punto = lista->visualItemRect(elemento).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
    }

    // Teachers ANA (slot 2) and LUI (slot 3), groups 1A (slot 1) and 2B
    // (slot 0), a line of MAT for 1A with ANA, and connection 1 of two
    // lines with two-unit sessions.
    void Escuela()
    {
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        NumNomAsg = 1;
        for (int s : {2, 3}) {
            VecProf[s].Id = s;
            VecProf[s].N = 10 * s;
            CopiarTexto(VecProf[s].ABREV, s == 2 ? "ANA" : "LUI");
        }
        // NumProf is 4, so slots 0 and 1 also count as teachers; only slots 2 and 3 are filled
        // here.
        NumProf = 4;
        for (int g : {0, 1}) {
            VecGrup[g].Id = g;
            CopiarTexto(VecGrup[g].ABREV, g == 1 ? "1A" : "2B");
        }
        NumGrup = 2;
        for (int k : {0, 1}) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, "MAT");
            CopiarTexto(a.GRUP, k == 0 ? "1A" : "2B");
            CopiarTexto(a.PROF, k == 0 ? "ANA" : "LUI");
            // Each line has 2 hours in sessions of 2, with connection sessions of 2; both lines
            // are in connection 1.
            CopiarTexto(a.NHORAS, "2");
            CopiarTexto(a.SESI, "2");
            CopiarTexto(a.SESICON, "2");
            a.NCON = 1;
        }
        NumAsig = 2;
        // Marks keys as not yet assigned after the records change.
        ClavesPendientes = true;
    }

    // The codes of the preferences grid, row by row.
    static QStringList Celdas(QTableView* rejilla)
    {
        // Codes are read from the view's model row by row and column by column, so two lists match
        // only if every cell matches in place.
        QStringList codigos;
        const QAbstractItemModel* modelo = rejilla->model();
        for (int f = 0; f < modelo->rowCount(); ++f)
            for (int c = 0; c < modelo->columnCount(); ++c)
                codigos << modelo->index(f, c).data().toString();
        return codigos;
    }

    PanelesDatos& Paneles() { return m_marco->Paneles(); }

    // A missing widget name ends the run with qFatal instead of letting a test use a null pointer.
    QTableView* Grid(const char* nombre)
    {
        auto* grid = m_marco->findChild<QTableView*>(nombre);
        if (!grid)
            qFatal("no grid %s", nombre);
        return grid;
    }

    void SeleccionarFila(const char* nombre, int fila)
    {
        QTableView* grid = Grid(nombre);
        grid->setFocus();
        // Column 1 is made current, which on the lines page selects the line itself.
        grid->setCurrentIndex(grid->model()->index(fila, 1));
    }

    void IrAPagina(const char* nombre)
    {
        // Pages are found by object name, and the tab widget must make that page current.
        auto* paginas = m_marco->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(m_marco->findChild<QWidget*>(nombre));
        QCOMPARE(paginas->currentWidget()->objectName(), QString(nombre));
    }

    // Declared before m_ventana, so on destruction the window and the frame that was given these
    // services go first.
    ServiciosMarcoDatos m_servicios{m_mudo};
    std::unique_ptr<QWidget> m_ventana;
    TMarcoDatos* m_marco = nullptr;
    PanelLateral* m_panel = nullptr;
};

// QTEST_MAIN supplies main; the moc file is included because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(PanelesDatosTest)
#include "PanelesDatos_test.moc"
