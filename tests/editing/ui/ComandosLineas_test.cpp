/*
 * Tests the row commands of TMarcoDatos on six lines by checking two things: the enable states the
 * frame reports through AjustarMenusEdicion into m_menus, and what its actions do. Covered are
 * cut, copy, paste, delete, recover, title sorting and cell editing, each checked against the grid
 * and the model arrays. init fills the model before opening the frame and clears DatosModificados
 * afterwards, so a test can see whether a command marked the data as changed. Three tests instead
 * build the whole main window over the sample data through VentanaConEjemplo, which frees init's
 * frame and model first. Those tests check the window's menu actions and tool buttons.
 */
#include "editing/ui/ComandosLineas.h"

#include "editing/EdicionLineas.h"
#include "editing/OrdenTitulo.h"
#include "editing/ui/EditorColumna.h"
#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/TMarcoDatos.h"

#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/Ejemplo.h"
#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"

#include "RejillasMarco.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

// The row commands of the data frame driven as a user does: rows chosen
// with Ctrl and Shift clicks, the popup menu's items, a title clicked, a
// half sign typed; what the main window would enable is recorded.
class ComandosLineasTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
        // The sort key is cleared, so no title click from an earlier test leaves an order behind.
        // The title tests expect it to be empty or set by their own click.
        ClaveOrdenDatos.clear();
        // Subjects MAT and LEN; six lines, NALUM 10..15, subjects alternating.
        for (int k = 0; k < 2; ++k) {
            VecNomAsg[k].Id = k;
            CopiarTexto(VecNomAsg[k].ABREV, k == 0 ? "MAT" : "LEN");
            VecNomAsg[k].COLORFONDO = k == 0 ? 255 : 65280;
        }
        NumNomAsg = 2;
        for (int k = 0; k < 6; ++k) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, k % 2 ? "LEN" : "MAT");
            CopiarTexto(a.NHORAS, "3");
            a.NALUM = static_cast<std::int16_t>(10 + k);
        }
        NumAsig = 6;
        ServiciosMarcoDatos servicios(m_mudo);
        // The hook keeps the last menu state the frame reports. m_menus stands for what the main
        // window would enable.
        servicios.AjustarMenusEdicion = [this](const MenusEdicion& menus) { m_menus = menus; };
        m_marco = AbrirMarco(*m_dm, 0, servicios);
        QVERIFY(m_marco);
        // The flag is cleared after the frame opens, so only a command's own change can set it.
        DatosModificados = false;
    }
    void cleanup()
    {
        m_marco.reset();
        LiberarTablas();
    }

    // Which commands each page offers when it is shown.
    void CadaPaginaActivaSusComandos_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<bool>("suprimir");
        QTest::addColumn<bool>("filtro");
        QTest::newRow("NombresDeAsignaturas") << "TabNomAsg" << true << false;
        QTest::newRow("Lineas") << "TabAsig" << true << true;
        QTest::newRow("Profesores") << "TabProfes" << true << false;
        QTest::newRow("TablaCruzada") << "TabPGA" << false << false;
        QTest::newRow("ResumenDePreferencias") << "TabResPref" << false << false;
        QTest::newRow("Comentarios") << "TabComent" << false << false;
    }
    void CadaPaginaActivaSusComandos()
    {
        QFETCH(QString, pagina);
        QFETCH(bool, suprimir);
        QFETCH(bool, filtro);
        // Each row starts from the lines page, so the page under test replaces the menu state that
        // the lines page left.
        IrAPagina("TabAsig");
        IrAPagina(pagina);
        QCOMPARE(m_menus.SuprimirLinea, suprimir);
        // Find is expected on exactly the pages that allow a line to be deleted.
        QCOMPARE(m_menus.Buscar, suprimir);
        QCOMPARE(m_menus.Filtro, filtro);
        // No page offers clipboard commands or recovery before any row has been marked or deleted.
        QVERIFY(!m_menus.Cortar && !m_menus.Copiar && !m_menus.Pegar && !m_menus.RecuperarLinea);
        QCOMPARE(Accion(ComandosLineas::Comando::SuprimirLinea)->isEnabled(), suprimir);
    }

    // The preferences summary has no rows: rows copied on another page
    // cannot be pasted, cut, copied or deleted there.
    void ElResumenDePreferenciasDesactivaLoCopiado()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        // A plain click makes row 1 current, and a Ctrl click on it marks it, which is what
        // enables copy.
        Clic(grid, 1, Qt::NoModifier);
        Clic(grid, 1, Qt::ControlModifier);
        Accion(ComandosLineas::Comando::Copiar)->trigger();
        QVERIFY(m_menus.Pegar && m_menus.Copiar);
        IrAPagina("TabResPref");
        // Every menu flag is reset, including the paste that the copy had enabled.
        QVERIFY(m_menus == MenusEdicion{});
        for (auto comando : {ComandosLineas::Comando::Cortar, ComandosLineas::Comando::Copiar,
                             ComandosLineas::Comando::Pegar, ComandosLineas::Comando::Borrar,
                             ComandosLineas::Comando::SuprimirLinea,
                             ComandosLineas::Comando::RecuperarLinea})
            QVERIFY(!Accion(comando)->isEnabled());
    }

    void CortarPegarYRecuperarDesdeElMenu()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        QCOMPARE(grid->model()->rowCount(), 6);
        Clic(grid, 1, Qt::NoModifier);
        Clic(grid, 1, Qt::ControlModifier);
        QVERIFY(m_menus.Cortar && m_menus.Copiar && m_menus.Borrar);
        // The Shift click extends the marks from row 1 to row 3, giving three rows.
        Clic(grid, 3, Qt::ShiftModifier);
        QCOMPARE(m_marco->Lineas().Edicion().Seleccion().size(), std::size_t(3));

        Accion(ComandosLineas::Comando::Cortar)->trigger();
        QCOMPARE(grid->model()->rowCount(), 3);
        QVERIFY(m_menus.Pegar);
        QVERIFY(!m_menus.Cortar);
        QVERIFY(DatosModificados);
        QCOMPARE(VecAsig[2].Id, Ninguno);

        // Pasted on the last row: three rows more, slots of their own.
        Clic(grid, 2, Qt::NoModifier);
        Accion(ComandosLineas::Comando::Pegar)->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(NumAsig, 6);

        Clic(grid, 0, Qt::NoModifier);
        Accion(ComandosLineas::Comando::SuprimirLinea)->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), 5);
        QVERIFY(m_menus.RecuperarLinea);
        QCOMPARE(VecAsig[0].Id, Ninguno);
        Accion(ComandosLineas::Comando::RecuperarLinea)->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(VecAsig[0].Id, 0);
        QCOMPARE(VecAsig[0].NALUM, std::int16_t(10));
    }

    void ElTituloOrdenaYSeVuelveRojo()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        const int asig = Columna(grid, "ASIG");
        // A click on the ASIG title sorts by that column. The sort key is the table name followed
        // by the field.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(asig) + 5, 5));
        QCOMPARE(QString::fromStdString(ClaveOrdenDatos), QString("TablaAsigASIG"));
        // The sorted column's title turns red and the next column's title stays black.
        QCOMPARE(grid->model()->headerData(asig, Qt::Horizontal, Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::red));
        QCOMPARE(grid->model()->headerData(asig + 1, Qt::Horizontal, Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::black));
        // LEN lines first, renumbered 1..6.
        QCOMPARE(grid->model()->index(0, asig).data().toString(), QString("LEN"));
        // Three LEN lines come before three MAT lines, so row 3 is the first MAT line.
        QCOMPARE(grid->model()->index(3, asig).data().toString(), QString("MAT"));
        QCOMPARE(grid->model()->index(0, Columna(grid, "N")).data().toString().trimmed(),
                 QString("1"));
        QVERIFY(!SolucionOrganizada);
    }

    // A title click on the lines page first takes the current cell to the
    // building column: a value being typed elsewhere is kept, not lost to
    // the re-ordering. A click on N moves nothing.
    void ElTituloLlevaLaCeldaAEdificio()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        const int asig = Columna(grid, "ASIG");
        const int nalum = Columna(grid, "NALUM");
        grid->setCurrentIndex(grid->model()->index(2, asig));
        // N is the fixed column, whose title is out of the header's reach:
        // its click is given straight.
        QVERIFY(grid->isColumnHidden(Columna(grid, "N")));
        // The N column is hidden from the header, so its sectionClicked signal is emitted
        // directly. It must neither move the current cell from ASIG nor set a sort key.
        emit grid->horizontalHeader()->sectionClicked(Columna(grid, "N"));
        QCOMPARE(grid->currentIndex().column(), asig);
        QVERIFY(ClaveOrdenDatos.empty());

        QLineEdit* editor = Editar(grid, grid->model()->index(0, nalum));
        QVERIFY(editor);
        // 99 is typed into row 0's NALUM editor and not committed before the ASIG title is
        // clicked. The value must still reach VecAsig[0] after the sort.
        QTest::keyClicks(editor, "99");
        ClicTitulo(grid, asig);
        QCOMPARE(QString::fromStdString(ClaveOrdenDatos), QString("TablaAsigASIG"));
        // After the title click, the current cell stands on EDIFICIO, not on the sorted column.
        QCOMPARE(grid->currentIndex().column(), Columna(grid, "EDIFICIO"));
        QTRY_COMPARE(VecAsig[0].NALUM, std::int16_t(99));
    }

    // On the lines of a teacher, group or room a click or a key leaves cut,
    // copy and delete disabled; paste is left as it was.
    void ClicEnLineasDeUnaEntidadDesactivaCortar_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::newRow("Profesor") << "TabProfes" << "DBGridAsigProf";
        QTest::newRow("Grupo") << "TabGrupos" << "DBGridAsigGrup";
        QTest::newRow("Aula") << "TabAulas" << "DBGridAsigAula";
    }
    void ClicEnLineasDeUnaEntidadDesactivaCortar()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        // The window must be active for setFocus and the focus check to take effect.
        QVERIFY(QTest::qWaitForWindowActive(m_marco.get()));
        IrAPagina(pagina);
        QTableView* grid = Grid(rejilla.toLatin1().constData());
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        MenusEdicion todos;
        // Every command is enabled first, so the click is seen turning cut, copy and delete off
        // while paste and delete-line stay on.
        todos.Cortar = todos.Copiar = todos.Pegar = todos.Borrar = todos.SuprimirLinea = true;
        m_marco->Lineas().Edicion().FijarMenus(todos);
        // Point (5,5) of the viewport falls in the grid's first row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!m_menus.Cortar && !m_menus.Copiar && !m_menus.Borrar);
        QVERIFY(m_menus.Pegar && m_menus.SuprimirLinea);
        QVERIFY(!Accion(ComandosLineas::Comando::Cortar)->isEnabled());

        m_marco->Lineas().Edicion().FijarMenus(todos);
        // A key pressed in the grid must have the same effect as the click.
        QTest::keyClick(grid, Qt::Key_Right);
        QVERIFY(!m_menus.Cortar && !m_menus.Copiar && !m_menus.Borrar && m_menus.Pegar);
    }

    void LaComillaSeVuelveMedio()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        QLineEdit* editor = Editar(grid, grid->model()->index(0, Columna(grid, "NHORAS")));
        QVERIFY(editor);
        // A double quote typed after 2 becomes ½ in the editor. Once committed, the model stores
        // it as the single byte 0xBD.
        QTest::keyClicks(editor, "2\"");
        QCOMPARE(editor->text(), QString::fromUtf8("2½"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(std::string(TextoDe(VecAsig[0].NHORAS)), std::string("2\xBD"));
    }

    void ElPanelDeErroresConservaSuTamano()
    {
        auto* separador = m_marco->findChild<QSplitter*>("SplitErrores");
        Cursor& errores = m_dm->TablaErrores;
        QVERIFY(errores.Abierto() || errores.Abrir());
        errores.Anadir();
        errores.Escribir("TEXTO", "Un error");
        errores.EscribirNumero("LINEA", 0);
        QVERIFY(errores.Grabar());
        // The errors panel is first collapsed to 0. With one error row, a resize must open it
        // again at 150.
        separador->setSizes({separador->height(), 0});
        m_marco->resize(900, 700);
        QTRY_VERIFY(separador->sizes().value(1) >= 50);
        QCOMPARE(separador->sizes().value(1), 150);
        // Without errors the list goes.
        QVERIFY(errores.Vaciar());
        m_marco->resize(900, 600);
        QTRY_COMPARE(separador->sizes().value(1), 0);
    }

    void ElMenuEditarSigueALosComandos()
    {
        // Builds the main window over the sample data. The frame from init is destroyed inside
        // VentanaConEjemplo.
        const std::unique_ptr<TMainForm> principal = VentanaConEjemplo();
        QVERIFY(principal);
        TMainForm& ventana = *principal;
        auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos());
        QVERIFY(marco);
        const auto accion = [&ventana](const char* nombre) {
            return ventana.findChild<QAction*>(nombre);
        };
        const auto boton = [&ventana](const char* nombre) {
            return ventana.findChild<QToolButton*>(nombre);
        };
        auto* paginas = marco->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(marco->findChild<QWidget*>("TabAsig"));
        QVERIFY(accion("MSuprimirLinea")->isEnabled());
        // With no rows marked, cut is disabled in both the menu and the tool button.
        QVERIFY(!accion("MCortar")->isEnabled() && !boton("SpeedButtonCorta")->isEnabled());
        QVERIFY(accion("MBuscar")->isEnabled());

        QTableView* grid = marco->findChild<QTableView*>("DBGridAsig");
        const int filas = grid->model()->rowCount();
        // Two Ctrl clicks mark rows 0 and 1, so cut removes 2 rows and paste puts the same number
        // back.
        Clic(grid, 0, Qt::ControlModifier);
        Clic(grid, 1, Qt::ControlModifier);
        QVERIFY(accion("MCortar")->isEnabled() && boton("SpeedButtonCorta")->isEnabled());
        QVERIFY(accion("MCopiar")->isEnabled() && boton("SpeedButtonCopia")->isEnabled());
        QVERIFY(accion("MBorrar")->isEnabled());
        boton("SpeedButtonCorta")->click();
        QTRY_COMPARE(grid->model()->rowCount(), filas - 2);
        QVERIFY(accion("MPegar")->isEnabled() && boton("SpeedButtonPega")->isEnabled());
        accion("MPegar")->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), filas);
        accion("MSuprimirLinea")->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        QVERIFY(accion("MRecuperarLinea")->isEnabled());

        // A page without grid leaves nothing to act on.
        paginas->setCurrentWidget(marco->findChild<QWidget*>("TabComent"));
        for (const char* nombre : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MSuprimirLinea",
                                   "MRecuperarLinea", "MBuscar"})
            QVERIFY2(!accion(nombre)->isEnabled(), nombre);
        // Closing the frames takes the row commands away from the main window's menu.
        ventana.CerrarMarcos();
        QVERIFY(!accion("MSuprimirLinea")->isEnabled());
    }

    // The lines under a teacher, group, room or connection offer only the
    // deletion of a line while their grid has the focus; leaving the grid
    // takes the row commands away again.
    void LasLineasBajoUnaEntidadSoloSuprimen_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::newRow("Profesor") << "TabProfes" << "DBGridAsigProf";
        QTest::newRow("Grupo") << "TabGrupos" << "DBGridAsigGrup";
        QTest::newRow("Aula") << "TabAulas" << "DBGridAsigAula";
        QTest::newRow("Conexion") << "TabConex" << "DBGridConex";
    }
    void LasLineasBajoUnaEntidadSoloSuprimen()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        const std::unique_ptr<TMainForm> principal = VentanaConEjemplo();
        QVERIFY(principal);
        TMainForm& ventana = *principal;
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos());
        QVERIFY(marco);
        const auto accion = [&ventana](const char* nombre) {
            return ventana.findChild<QAction*>(nombre);
        };
        auto* paginas = marco->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(marco->findChild<QWidget*>(pagina));
        auto* grid = marco->findChild<QTableView*>(rejilla);
        // The grid must be visible and have rows, or there would be no line to delete.
        QVERIFY(grid && grid->isVisible() && grid->model()->rowCount() > 0);

        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // With the focus on a grid of one entity's lines, only delete-line is enabled.
        QVERIFY(accion("MSuprimirLinea")->isEnabled());
        for (const char* nombre : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MRecuperarLinea",
                                   "MBuscar", "MFiltro"})
            QVERIFY2(!accion(nombre)->isEnabled(), nombre);

        // A deleted line can be brought back while the grid has the focus...
        const int filas = grid->model()->rowCount();
        // Row 0 is made current, so there is a line to delete.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        accion("MSuprimirLinea")->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        QVERIFY(accion("MRecuperarLinea")->isEnabled());
        // ...but not once it has left it.
        paginas->findChild<QTabBar*>()->setFocus();
        QTRY_VERIFY(!grid->hasFocus());
        QVERIFY(!accion("MRecuperarLinea")->isEnabled());
        QVERIFY(!accion("MCortar")->isEnabled() && !accion("MPegar")->isEnabled());
        ventana.CerrarMarcos();
    }

private:
    // The main window as the program builds it, on the sample school; null
    // when it could not be built.
    std::unique_ptr<TMainForm> VentanaConEjemplo()
    {
        // init's frame is closed before the model it shows is freed.
        m_marco.reset();
        LiberarMemoria(); // the main window reserves the model itself
        // The temporary folder becomes the program's home, and the copy of the sample data is made
        // there too.
        FijarCasa(m_carpeta->Ruta());
        auto ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        // Null is returned when the window could not reserve the model.
        if (!ventana->ModeloReservado())
            return nullptr;
        InstalarMarcoDatos(*ventana, *m_dm, m_usuario);
        // The sample is copied into the temporary folder and opened in the installed frame. Any
        // result other than 1 counts as failure.
        if (AbrirDatosEnMarco(*ventana, *m_dm, m_usuario, CopiaDelEjemplo(m_carpeta->Ruta())) != 1)
            return nullptr;
        return ventana;
    }

    QTableView* Grid(const char* nombre)
    {
        auto* grid = m_marco->findChild<QTableView*>(nombre);
        // A wrong grid name aborts the whole run, rather than letting a slot dereference a null
        // pointer.
        if (!grid)
            qFatal("no grid %s", nombre);
        return grid;
    }

    QAction* Accion(ComandosLineas::Comando comando)
    {
        // This is the frame's own action for the command, not the main window's menu action looked
        // up by name in the VentanaConEjemplo tests.
        return m_marco->Lineas().Accion(comando);
    }

    void IrAPagina(const QString& nombre)
    {
        auto* paginas = m_marco->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(m_marco->findChild<QWidget*>(nombre));
        // The comparison fails when no page has that name or the tab widget did not switch to it.
        QCOMPARE(paginas->currentWidget()->objectName(), nombre);
    }

    static int Columna(QTableView* grid, const char* campo)
    {
        // The grid's EditorColumna delegate is asked which field each column of row 0 holds. The
        // result is -1 when the delegate is not an EditorColumna, no column matches, or the grid
        // has no rows.
        auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        for (int c = 0; editor && c < grid->model()->columnCount(); ++c)
            if (editor->Campo(grid->model()->index(0, c)) == QLatin1String(campo))
                return c;
        return -1;
    }

    // The cell's editor open, its text selected; null when none opened.
    static QLineEdit* Editar(QTableView* grid, const QModelIndex& indice)
    {
        grid->setFocus();
        grid->setCurrentIndex(indice);
        grid->edit(indice);
        // The editor is taken to be the widget that has the focus after edit(). Anything that is
        // not a QLineEdit gives null.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor)
            editor->selectAll();
        return editor;
    }

    static void ClicTitulo(QTableView* grid, int columna)
    {
        QTest::mouseClick(
            grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(grid->horizontalHeader()->sectionViewportPosition(columna) + 5, 5));
    }

    static void Clic(QTableView* grid, int fila, Qt::KeyboardModifiers modificadores)
    {
        // The click point is the centre of the row's cell in column 2. The row must be within the
        // viewport for that point to hit it.
        const QRect celda = grid->visualRect(grid->model()->index(fila, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modificadores, celda.center());
    }

    MenusEdicion m_menus;
    std::unique_ptr<TMarcoDatos> m_marco;
};

QTEST_MAIN(ComandosLineasTest)
#include "ComandosLineas_test.moc"
