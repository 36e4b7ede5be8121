/*
 * Tests of the data frame's cross-table page, where each cell is one line (subject, teacher,
 * group). The page is driven by simulated clicks, edited boxes, menu actions and frame commands,
 * and the results are checked in the grid model, in the global VecAsig and NumAsig, and in the
 * TablaAsig cursor. QtTest runs init before each slot and cleanup after it. Each test therefore
 * starts from a new empty language file, the two-line school built by Escuela and a new shown
 * frame. Child widgets are reached by object name through Hijo, and the cursor is read only after
 * another tab has been made current.
 */
#include "editing/ui/PaginaPGA.h"

#include "editing/ui/TMarcoDatos.h"

#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"

#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/TraducirFormulario.h"

#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <memory>

// The cross table driven as a user does: cells read, a line typed into an
// empty cell, a field edited, a line dragged, the page left.
class PaginaPGATest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    // The program folder and language are saved before being overwritten so that cleanup can
    // restore them. Idioma("") writes and opens an empty Prueba.IDI in the test folder. Escuela
    // fills the vectors before the frame is built from the data module.
    void init()
    {
        QVERIFY(ReservarModelo());
        m_carpetaAnterior = CarpetaPrograma;
        m_idiomaAnterior = IdiomaActual;
        CarpetaPrograma = m_carpeta->Ruta().string();
        IdiomaActual = "Prueba";
        Idioma("");
        QVERIFY(CrearTablasPrueba());
        // With UsarPrGrAs at 1 the cross-table tab can be shown; the translation test sets it to 0
        // and expects that tab hidden.
        UsarPrGrAs = 1;
        UsarConexFlex = 0;
        Escuela();
        m_marco = std::make_unique<TMarcoDatos>(*m_dm, 0, ServiciosMarcoDatos{m_mudo});
        m_marco->resize(1000, 600);
        m_marco->show();
        // Cleared after construction, so later checks on DatosModificados see only what the test
        // itself changed.
        DatosModificados = false;
    }
    void cleanup()
    {
        // The frame goes first, before the language file is closed and the tables it was built on
        // are freed.
        m_marco.reset();
        CerrarFicheroIdioma();
        CarpetaPrograma = m_carpetaAnterior;
        IdiomaActual = m_idiomaAnterior;
        UsarPrGrAs = 0;
        LiberarTablas();
    }

    // By default rows are teachers and columns are groups, so cell (0,0) is P1 in 1A, which is
    // MAT, and (1,1) is P2 in 1B, which is LEN. With teachers on rows only the subject box is
    // enabled.
    void CeldasYCambioDeEjes()
    {
        IrAPGA();
        QAbstractItemModel* modelo = Tabla()->model();
        QCOMPARE(modelo->rowCount(), 2);
        QCOMPARE(modelo->columnCount(), 2);
        QCOMPARE(modelo->headerData(0, Qt::Vertical).toString(), QString("P1"));
        QCOMPARE(modelo->headerData(1, Qt::Horizontal).toString(), QString("1B"));
        QCOMPARE(modelo->index(0, 0).data().toString(), QString("MAT"));
        QCOMPARE(modelo->index(1, 1).data().toString(), QString("LEN"));
        QVERIFY(modelo->index(0, 1).data().toString().isEmpty());
        QVERIFY(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgAsig2")->isEnabled());
        QVERIFY(!Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgProf2")->isEnabled());

        // Subjects on rows: cell (0,0) now shows the teacher of MAT in 1A, P1, and the teacher box
        // becomes editable.
        Hijo<QRadioButton>(m_marco.get(), "BFilasAsig")->click();
        QCOMPARE(modelo->index(0, 0).data().toString(), QString("P1"));
        QVERIFY(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgProf2")->isEnabled());
        // A kind cannot be on both axes.
        Hijo<QRadioButton>(m_marco.get(), "BColumAsig")->click();
        // The groups, put out of columns, move to rows: row 1 is 1B and column 1 is LEN, which
        // gives P2.
        QVERIFY(Hijo<QRadioButton>(m_marco.get(), "BColumGrup")->isChecked());
        QCOMPARE(modelo->index(1, 1).data().toString(), QString("P2"));
    }

    void LineaCreadaEditadaYMovidaLlegaALaTabla()
    {
        IrAPGA();
        // The first press after the page is shown only ends the editing.
        Pulsar(1, 0);
        Pulsar(1, 0);
        QCOMPARE(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgProf2")->currentText(),
                 QString("P2"));
        QVERIFY(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgAsig2")->currentText().isEmpty());
        auto* asig = Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgAsig2");
        asig->setEditText("LEN");
        // Emitting editingFinished stands in for leaving the box. The new line takes slot 2 with
        // the cell's teacher P2 and group 1A.
        emit asig->lineEdit()->editingFinished();
        QCOMPARE(Tabla()->model()->index(1, 0).data().toString(), QString("LEN"));
        QCOMPARE(NumAsig, 3);
        QCOMPARE(std::string(TextoDe(VecAsig[2].PROF)), std::string("P2"));
        QCOMPARE(std::string(TextoDe(VecAsig[2].GRUP)), std::string("1A"));
        QVERIFY(DatosModificados);

        auto* horas = Hijo<QLineEdit>(m_marco.get(), "EditNHorasPGA");
        horas->setText("5");
        // setText clears the modified flag, so it is set by hand, as typing would leave it, before
        // editingFinished is emitted.
        horas->setModified(true);
        emit horas->editingFinished();
        QCOMPARE(std::string(TextoDe(VecAsig[2].NHORAS)), std::string("5"));

        // MAT of P1 in 1A dragged to 1B, where LEN of P2 already is.
        Arrastrar(0, 0, 0, 1);
        QCOMPARE(Tabla()->model()->index(0, 1).data().toString(), QString("MAT"));
        QVERIFY(Tabla()->model()->index(0, 0).data().toString().isEmpty());

        IrAPagina("TabAsig");
        Cursor& lineas = m_dm->TablaAsig;
        // Still three lines after the drag, and exactly one MAT line for P1 in 1B: the line moved
        // and was not copied.
        QCOMPARE(lineas.Cuenta(), 3);
        int enB = 0;
        for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente())
            if (lineas.Texto("ASIG") == "MAT")
                enB += lineas.Texto("GRUP") == "1B" && lineas.Texto("PROF") == "P1";
        QCOMPARE(enB, 1);
    }

    void LoEscritoAlCambiarDePaginaLlegaALaTabla()
    {
        // HorasDeLEN leaves the hours "3" selected, so typing "7" replaces it without the field
        // being left.
        QLineEdit* horas = HorasDeLEN();
        QVERIFY(horas);
        QTest::keyClicks(horas, "7");
        // Straight to another tab: the field is left as the page goes.
        IrAPagina("TabAsig");
        // Slot 1 is LEN. Only the tab change ends the edit, yet both the vector and the cursor
        // must hold the new hours.
        QCOMPARE(std::string(TextoDe(VecAsig[1].NHORAS)), std::string("7"));
        Cursor& lineas = m_dm->TablaAsig;
        std::string enTabla;
        for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente())
            if (lineas.Texto("ASIG") == "LEN")
                enTabla = lineas.Texto("NHORAS");
        QCOMPARE(enTabla, std::string("7"));
    }

    // The field typed and not left when a command starts from a tool button:
    // the main window has the frame write it first.
    void LoEscritoSinSalirLlegaAlModeloAntesDeUnaOrden()
    {
        QLineEdit* horas = HorasDeLEN();
        QVERIFY(horas);
        // CeldaEnEdicion goes true on the first keystroke, while VecAsig still holds the old
        // hours.
        QVERIFY(!m_marco->CeldaEnEdicion());
        QTest::keyClicks(horas, "7");
        QVERIFY(m_marco->CeldaEnEdicion());
        QVERIFY(std::string(TextoDe(VecAsig[1].NHORAS)) != "7");

        // GrabarCeldaAbierta writes the open field, reports success and ends the editing, while
        // the focus stays in the box.
        QVERIFY(m_marco->GrabarCeldaAbierta());
        QCOMPARE(std::string(TextoDe(VecAsig[1].NHORAS)), std::string("7"));
        QVERIFY(!m_marco->CeldaEnEdicion());
        QVERIFY(horas->hasFocus());
    }

    void GenerarDesdeLaTablaCruzadaConservaSusLineas()
    {
        IrAPGA();
        // As in the line test, the second press selects P2 in 1A.
        Pulsar(1, 0);
        Pulsar(1, 0);
        auto* asig = Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgAsig2");
        asig->setEditText("MAT");
        emit asig->lineEdit()->editingFinished();
        QCOMPARE(NumAsig, 3);
        // As a generation does before it starts, still on this page.
        m_marco->LeerTablasAMemoria();
        QCOMPARE(std::string(TextoDe(VecAsig[2].ASIG)), std::string("MAT"));
        QCOMPARE(std::string(TextoDe(VecAsig[2].PROF)), std::string("P2"));
        QCOMPARE(m_dm->TablaAsig.Cuenta(), 3);
    }

    // Cell (0,0) holds MAT for P1 in 1A. BNuevaAsig empties the cell and keeps the group box at
    // 1A. BOtraAsig brings MAT back, and the count stays at 2.
    void OtraYNuevaAsig()
    {
        IrAPGA();
        Pulsar(0, 0);
        Pulsar(0, 0);
        Hijo<QPushButton>(m_marco.get(), "BNuevaAsig")->click();
        QVERIFY(Tabla()->model()->index(0, 0).data().toString().isEmpty());
        QCOMPARE(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgGrup2")->currentText(),
                 QString("1A"));
        Hijo<QPushButton>(m_marco.get(), "BOtraAsig")->click();
        QCOMPARE(Tabla()->model()->index(0, 0).data().toString(), QString("MAT"));
        QCOMPARE(NumAsig, 2);
    }

    void FicheroDeIdiomaTraduceTitulosYOpciones()
    {
        // Keys missing from this file keep their Spanish texts, as the checks on "Lista de
        // grupos", "Cor&tar" and "Nivel\nConFlex" show.
        Idioma("[Datos]\r\nTabAsig=Lines\r\nBOtraAsig=&Other\r\n"
               "MSuprimirLinea=&Delete line\r\nMBuscar=F&ind\r\n"
               "[Otros]\r\nSConex=Con.\r\nSAsig=Subj\r\nSListaProf=Teachers\r\n");
        // Hiding the cross table and enabling flexible connections lets one translation check both
        // the tab visibility and the extra columns.
        UsarPrGrAs = 0;
        UsarConexFlex = 1;
        // As the language editor does after a change.
        TraducirFormulario(m_marco.get());
        m_marco->TraducirMarcoDatos();
        auto* paginas = Hijo<QTabWidget>(m_marco.get(), "PageControl");
        QCOMPARE(paginas->tabText(paginas->indexOf(Hijo<QWidget>(m_marco.get(), "TabAsig"))),
                 QString("Lines"));
        QCOMPARE(Hijo<QPushButton>(m_marco.get(), "BOtraAsig")->text(), QString("&Other"));
        // The look-up dialogs of the cross table's boxes follow the language.
        QCOMPARE(Hijo<CajaBusqueda>(m_marco.get(), "wwDBLookupComboDlgProf2")->Titulo(),
                 QString("Teachers"));
        QCOMPARE(Hijo<CajaBusqueda>(m_marco.get(), "wwDBLookupComboDlgGrup2")->Titulo(),
                 QString("Lista de grupos"));
        // The items of the grids' popup menu, those of the frame's commands
        // as those of the find commands added to it.
        auto* popup = Hijo<QMenu>(m_marco.get(), "PopupMenu1");
        QCOMPARE(Hijo<QAction>(popup, "MSuprimirLinea")->text(), QString("&Delete line"));
        QCOMPARE(Hijo<QAction>(popup, "MBuscar")->text(), QString("F&ind"));
        QCOMPARE(Hijo<QAction>(popup, "MCortar")->text(), QString("Cor&tar"));
        auto* lineas = Hijo<QTableView>(m_marco.get(), "DBGridAsig");
        QStringList titulos;
        for (int c = 0; c < lineas->model()->columnCount(); ++c)
            titulos << lineas->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY(titulos.contains("Subj"));
        QVERIFY(titulos.contains("Con."));
        QVERIFY(titulos.contains("Con.\nFlex"));
        QVERIFY(titulos.contains("Nivel\nConFlex"));
        QVERIFY(!paginas->isTabVisible(paginas->indexOf(Hijo<QWidget>(m_marco.get(), "TabPGA"))));
        // Twice gives the same; without flexible connections their columns go.
        UsarConexFlex = 0;
        // Called twice to check that a repeated translation adds no columns and leaves none
        // behind.
        m_marco->TraducirMarcoDatos();
        m_marco->TraducirMarcoDatos();
        titulos.clear();
        for (int c = 0; c < lineas->model()->columnCount(); ++c)
            titulos << lineas->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY(titulos.contains("Con."));
        QVERIFY(!titulos.contains("Con.\nFlex"));
    }

    // Cut on one teacher's row, pasted on another's in the same group: the
    // line changes teacher and keeps the rest; the commands follow the cell.
    void CortarYPegarDesdeElMenuDeLaTabla()
    {
        IrAPGA();
        // Cell (1,1) is LEN of P2 in 1B. Before the cut, Cut and Delete follow a full cell and
        // Paste has nothing held.
        Pulsar(1, 1);
        Pulsar(1, 1);
        QVERIFY(Accion(ComandosLineas::Comando::Cortar)->isEnabled());
        QVERIFY(Accion(ComandosLineas::Comando::Borrar)->isEnabled());
        QVERIFY(!Accion(ComandosLineas::Comando::Pegar)->isEnabled());
        Hijo<QAction>(m_marco.get(), "MCortar0")->trigger();
        // The cut frees slot 1 (its Id becomes Ninguno). The emptied cell then allows Paste but
        // not Cut.
        QVERIFY(Tabla()->model()->index(1, 1).data().toString().isEmpty());
        QCOMPARE(VecAsig[1].Id, Ninguno);
        QVERIFY(DatosModificados);
        QVERIFY(Accion(ComandosLineas::Comando::Pegar)->isEnabled());
        QVERIFY(!Accion(ComandosLineas::Comando::Cortar)->isEnabled());
        // The fields show the cell as it now is.
        QVERIFY(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgAsig2")->currentText().isEmpty());

        // One press is enough here because the page is already active. Cell (0,1) is P1 in 1B,
        // still empty, so Copy is off.
        Pulsar(0, 1);
        QVERIFY(!Accion(ComandosLineas::Comando::Copiar)->isEnabled());
        Hijo<QAction>(m_marco.get(), "MPegar0")->trigger();
        // The pasted line takes the row's teacher P1 and keeps its subject. Paste stays enabled
        // afterwards.
        QCOMPARE(Tabla()->model()->index(0, 1).data().toString(), QString("LEN"));
        QVERIFY(Accion(ComandosLineas::Comando::Cortar)->isEnabled());
        QVERIFY(Accion(ComandosLineas::Comando::Pegar)->isEnabled());
        QCOMPARE(Hijo<QComboBox>(m_marco.get(), "wwDBLookupComboDlgProf2")->currentText(),
                 QString("P1"));

        IrAPagina("TabAsig");
        Cursor& lineas = m_dm->TablaAsig;
        // Two lines remain. The moved one has LEN, 1B, P1 and still the 3 hours given by Escuela.
        QCOMPARE(lineas.Cuenta(), 2);
        int movida = 0;
        for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente())
            movida += lineas.Texto("ASIG") == "LEN" && lineas.Texto("GRUP") == "1B" &&
                      lineas.Texto("PROF") == "P1" && lineas.Texto("NHORAS") == "3";
        QCOMPARE(movida, 1);
    }

    // The main window's Edit commands reach the active cell; a deleted line
    // leaves its slot free and nothing to paste.
    void CopiarYBorrarConLosComandosDelMarco()
    {
        IrAPGA();
        DatosModificados = false; // set by leaving the page before without errors
        Pulsar(0, 0);
        Pulsar(0, 0);
        // Copying holds MAT without marking the data as modified.
        m_marco->EjecutarComando(ComandosLineas::Comando::Copiar);
        QVERIFY(!DatosModificados);
        QVERIFY(Accion(ComandosLineas::Comando::Pegar)->isEnabled());
        Pulsar(1, 0);
        // Cell (1,0) is P2 in 1A, so the copy becomes a third line with teacher P2.
        m_marco->EjecutarComando(ComandosLineas::Comando::Pegar);
        QCOMPARE(Tabla()->model()->index(1, 0).data().toString(), QString("MAT"));
        QCOMPARE(NumAsig, 3);
        QCOMPARE(std::string(TextoDe(VecAsig[2].PROF)), std::string("P2"));

        Pulsar(0, 0);
        // Deleting cell (0,0) frees slot 0 and leaves the cell empty, so Delete turns off.
        m_marco->EjecutarComando(ComandosLineas::Comando::Borrar);
        QCOMPARE(VecAsig[0].Id, Ninguno);
        QVERIFY(Tabla()->model()->index(0, 0).data().toString().isEmpty());
        QVERIFY(!Accion(ComandosLineas::Comando::Borrar)->isEnabled());
        Pulsar(0, 1);
        // The copy taken before the deletion must not paste: cell (0,1) stays empty and the count
        // stays at 3.
        m_marco->EjecutarComando(ComandosLineas::Comando::Pegar);
        QVERIFY(Tabla()->model()->index(0, 1).data().toString().isEmpty());
        QCOMPARE(NumAsig, 3);
    }

    // Each time the focus comes into the pages from elsewhere the frame is
    // translated again; when nothing changed the grid keeps its cell.
    void AlEntrarEnLasPaginasSeTraduceOtraVez()
    {
        // Focus changes take effect only in an active window, so the test waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(m_marco.get()));
        // The line edit is owned by the frame, so destroying the frame in cleanup also removes it.
        auto* fuera = new QLineEdit(m_marco.get());
        fuera->show();
        IrAPagina("TabAsig");
        auto* lineas = Hijo<QTableView>(m_marco.get(), "DBGridAsig");
        // QTRY_VERIFY waits because focus events are delivered asynchronously. Going out and back
        // in is what triggers the new translation.
        const auto entrar = [&] {
            fuera->setFocus();
            QTRY_VERIFY(fuera->hasFocus());
            lineas->setFocus();
            QTRY_VERIFY(lineas->hasFocus());
        };
        entrar();
        lineas->setCurrentIndex(lineas->model()->index(1, 3));
        entrar();
        // With no language change, entering again keeps the current cell (1,3).
        QCOMPARE(lineas->currentIndex(), lineas->model()->index(1, 3));

        Idioma("[Otros]\r\nSAsig=Subj\r\nSListaProf=Teachers\r\nSAbrev=Abbr\r\n");
        // A new language file and a focus entry are enough: Subj appears without an explicit call
        // to TraducirMarcoDatos.
        entrar();
        QStringList titulos;
        for (int c = 0; c < lineas->model()->columnCount(); ++c)
            titulos << lineas->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY(titulos.contains("Subj"));

        // The teachers' search is titled and headed in the new language.
        IrAPagina("TabProfes");
        QString titulo, columna;
        // The zero-delay timer fires inside the modal loop that the search button starts. It reads
        // the dialog, then rejects it so that click() returns. If no modal dialog is found, the
        // strings stay empty and the comparisons fail.
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            titulo = dialogo->windowTitle();
            if (auto* filas = dialogo->findChild<QTableWidget*>("RejillaBuscar"))
                columna = filas->horizontalHeaderItem(0)->text();
            dialogo->reject();
        });
        Hijo<QWidget>(m_marco.get(), "wwDBNavigator1")
            ->findChild<QToolButton*>("BNavBuscar")
            ->click();
        QCOMPARE(titulo, QString("Teachers"));
        QCOMPARE(columna, QString("Abbr"));
    }

private:
    QAction* Accion(ComandosLineas::Comando comando)
    {
        // Reaches the actions of the frame's line commands, which hold the Cut, Copy, Paste and
        // Delete states checked above.
        return m_marco->Lineas().Accion(comando);
    }

    void Idioma(const std::string& texto)
    {
        // Binary mode keeps the \r\n pairs as written. The temporary stream is flushed and closed
        // at the end of the statement, before AbrirFicheroIdioma reads the file named after
        // IdiomaActual.
        std::ofstream(m_carpeta->Ruta() / "Prueba.IDI", std::ios::binary) << texto;
        AbrirFicheroIdioma();
    }

    // Subjects MAT, LEN; teachers P1, P2; groups 1A, 1B; lines MAT 1A P1 and
    // LEN 1B P2.
    void Escuela()
    {
        const char* asig[] = {"MAT", "LEN"};
        const char* prof[] = {"P1", "P2"};
        const char* grup[] = {"1A", "1B"};
        for (int k = 0; k < 2; ++k) {
            // Ids equal each entry's position, so k serves as both id and index.
            VecNomAsg[k].Id = VecProf[k].Id = VecGrup[k].Id = k;
            VecProf[k].N = VecGrup[k].N = 10 * (k + 1);
            CopiarTexto(VecNomAsg[k].ABREV, asig[k]);
            CopiarTexto(VecProf[k].ABREV, prof[k]);
            CopiarTexto(VecGrup[k].ABREV, grup[k]);
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, asig[k]);
            CopiarTexto(a.PROF, prof[k]);
            CopiarTexto(a.GRUP, grup[k]);
            CopiarTexto(a.NHORAS, "3");
            // The name lists are in the same order as the lines, so line k points to entry k in
            // each list.
            a.IdxNomAsg = a.IdxProf = a.IdxGrup = k;
        }
        // Both counts and NumAsig start at 2; new lines from the tests go to slot 2.
        NumNomAsg = NumProf = NumGrup = NumAsig = 2;
    }

    // Looked up again on each call, so it always follows the frame of the current test.
    QTableView* Tabla() { return Hijo<QTableView>(m_marco.get(), "OvcTablePGA"); }
    // Making a widget the current tab is how the tests leave a page, which is the point where
    // edits are expected to reach TablaAsig.
    void IrAPagina(const char* pagina)
    {
        Hijo<QTabWidget>(m_marco.get(), "PageControl")
            ->setCurrentWidget(Hijo<QWidget>(m_marco.get(), pagina));
    }
    void IrAPGA() { IrAPagina("TabPGA"); }
    // The cross table's cell of LEN (P2 in 1B) made active and its hours
    // box given the focus, its text selected; null when that failed.
    QLineEdit* HorasDeLEN()
    {
        IrAPGA();
        if (!QTest::qWaitForWindowActive(m_marco.get()))
            return nullptr;
        // Two presses, because the first press after the page is shown only ends the editing.
        Pulsar(1, 1);
        Pulsar(1, 1);
        auto* horas = Hijo<QLineEdit>(m_marco.get(), "EditNHorasPGA");
        horas->setFocus();
        // qWaitFor polls with its default timeout until the focus arrives, and returns false if it
        // never does.
        if (!QTest::qWaitFor([horas] { return horas->hasFocus(); }))
            return nullptr;
        // Selecting all makes keyClicks replace the "3" instead of appending to it.
        horas->selectAll();
        return horas;
    }
    QPoint Centro(int fila, int columna)
    {
        // visualRect is in viewport coordinates, which is why every press and release is sent to
        // the viewport.
        return Tabla()->visualRect(Tabla()->model()->index(fila, columna)).center();
    }
    void Pulsar(int fila, int columna)
    {
        QTest::mousePress(Tabla()->viewport(), Qt::LeftButton, {}, Centro(fila, columna));
        QTest::mouseRelease(Tabla()->viewport(), Qt::LeftButton, {}, Centro(fila, columna));
    }
    // Press on one cell and release on another, with no move events in between; the tests expect
    // the grid to take this as a drag of the line.
    void Arrastrar(int fila, int columna, int filaDestino, int columnaDestino)
    {
        QTest::mousePress(Tabla()->viewport(), Qt::LeftButton, {}, Centro(fila, columna));
        QTest::mouseRelease(Tabla()->viewport(), Qt::LeftButton, {},
                            Centro(filaDestino, columnaDestino));
    }

    // Held through unique_ptr so that cleanup can destroy each test's frame before the tables are
    // freed.
    std::unique_ptr<TMarcoDatos> m_marco;
    std::string m_carpetaAnterior, m_idiomaAnterior;
};

// Creates the QApplication and runs each private slot between init and cleanup. The moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(PaginaPGATest)
#include "PaginaPGA_test.moc"
