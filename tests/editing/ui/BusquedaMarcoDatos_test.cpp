// The data frame's filter, find and replace, jump from the error list, and
// its connections and comments pages, driven as a user drives them.

#include "editing/ui/TMarcoDatos.h"

#include "editing/ui/EditorColumna.h"
#include "editing/ui/TFormBuscar.h"
#include "editing/ui/TFormFiltroAsig.h"

#include "engine/Claves.h"

#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"

#include "RejillasMarco.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

// Fixture for the data frame's filter, find, error jump and connection pages over the three-line
// school that Escuela builds. m_filtro and m_buscar hold the last enable state the frame reported
// through its HabilitarBusqueda hook.
class BusquedaMarcoDatosTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        // The scripted interlocutor is reset, so avisos starts empty in each test and
        // avisos.front() and avisos.back() are messages from that test alone.
        m_usuario = InterlocutorGuion();
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
        // The model arrays are filled before keys are assigned and the frame is opened on them.
        Escuela();
        ServiciosMarcoDatos servicios(m_usuario);
        // The hook records whether the frame currently enables the filter command and the find
        // command. Tests read these flags after giving a grid the focus.
        servicios.HabilitarBusqueda = [this](bool filtro, bool buscar) {
            m_filtro = filtro, m_buscar = buscar;
        };
        ClavesPendientes = true;
        AsignarClaves(m_usuario);
        m_marco = AbrirMarco(*m_dm, 0, servicios);
        // A null frame fails init, so no test slot runs on a missing frame.
        QVERIFY(m_marco);
    }
    void cleanup()
    {
        // The frame is destroyed before the tables it shows are freed.
        m_marco.reset();
        LiberarTablas();
    }

    void FiltrarPorProfesorSigueTrasLeerYSeQuita()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        grid->setFocus();
        // QTRY waits until the focus change reaches the frame and, through the hook, enables the
        // filter.
        QTRY_VERIFY(m_filtro);
        auto* indicador = m_marco->findChild<QToolButton*>("DBGridAsigIButton");
        // The filter indicator exists but stays disabled while no filter is set.
        QVERIFY(indicador && !indicador->isEnabled());

        Filtrar([](TFormFiltroAsig& d) {
            QVERIFY(d.ElegirCampo("PROF"));
            Hijo<QLineEdit>(d, "EdValor")->setText("LUI");
        });
        QCOMPARE(grid->model()->rowCount(), 2);
        QVERIFY(indicador->isEnabled());
        QCOMPARE(indicador->toolTip(), QString("Filtro activado"));
        QCOMPARE(m_usuario.avisos.back(), std::string("Filtro activado"));

        // A full read takes every line into the model; the grid keeps its filter.
        m_marco->LeerTablasAMemoria();
        // NumAsig still counts all 3 lines, although the grid shows only 2.
        QCOMPARE(NumAsig, 3);
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(m_marco->CriteriosFiltro().size(), std::size_t(1));

        // The dialog shows the criterion again; a new search empties it.
        Filtrar([](TFormFiltroAsig& d) {
            QCOMPARE(Hijo<QLineEdit>(d, "EdValor")->text(), QString("LUI"));
            // BOtraBusqueda empties the criterion. Filtrar then accepts the dialog, so the filter
            // is removed and all 3 rows return.
            Hijo<QPushButton>(d, "BOtraBusqueda")->click();
        });
        QCOMPARE(grid->model()->rowCount(), 3);
        QVERIFY(!indicador->isEnabled());
        QCOMPARE(m_usuario.avisos.back(), std::string("Filtro desactivado"));
    }

    void UnRangoAlReves()
    {
        IrAPagina("TabAsig");
        Grid("DBGridAsig")->setFocus();
        bool abierto = false;
        // aceptar is false because the script accepts the dialog itself and then records whether
        // the dialog stayed open.
        Filtrar(
            [&abierto](TFormFiltroAsig& d) {
                QVERIFY(d.ElegirCampo("AULA"));
                Hijo<QRadioButton>(d, "RBPorRango")->setChecked(true);
                Hijo<QLineEdit>(d, "EdDesde")->setText("B");
                Hijo<QLineEdit>(d, "EdHasta")->setText("A");
                d.accept();
                abierto = d.isVisible();
            },
            false);
        // The reversed range from B to A is refused with a warning. The dialog stays open, no
        // criterion is stored, and all 3 rows remain.
        QVERIFY(abierto);
        QCOMPARE(m_usuario.avisos.front(),
                 std::string("El final del intervalo es anterior a su comienzo."));
        QCOMPARE(Grid("DBGridAsig")->model()->rowCount(), 3);
        QVERIFY(m_marco->CriteriosFiltro().empty());
    }

    void ElFiltroSoloEnLaRejillaDeLineas()
    {
        // The subject names page has no line grid, so its filter command must neither open the
        // dialog nor be enabled. Find stays enabled there.
        IrAPagina("TabNomAsg");
        // The check runs inside the filter dialog's loop if the command opens
        // one, else right after the command.
        bool dialogo = false, comprobado = false;
        // A zero-delay timer runs inside a modal dialog's event loop if the command opens one.
        // Otherwise it runs once control returns to the event loop, which QTRY_VERIFY lets happen.
        QTimer::singleShot(0, [&dialogo, &comprobado] {
            if (auto* d = dynamic_cast<TFormFiltroAsig*>(QApplication::activeModalWidget())) {
                dialogo = true;
                d->reject();
            }
            comprobado = true;
        });
        m_marco->ConmutarFiltro();
        QTRY_VERIFY(comprobado);
        QVERIFY(!dialogo);
        QVERIFY(!m_filtro);
        QVERIFY(m_buscar);
    }

    // The grids' popup menu carries the filter and find commands, enabled
    // as the main window's.
    void ElMenuDeLaRejillaFiltraYBusca()
    {
        auto* menu = m_marco->findChild<QMenu*>("PopupMenu1");
        QVERIFY(menu);
        QAction* filtro = nullptr;
        QAction* buscar = nullptr;
        // The popup's commands are found by their object names, MFiltro and MBuscar.
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String("MFiltro"))
                filtro = a;
            if (a->objectName() == QLatin1String("MBuscar"))
                buscar = a;
        }
        QVERIFY(filtro && buscar);
        IrAPagina("TabNomAsg");
        Grid("DBGridNomAsg")->setFocus();
        QTRY_VERIFY(buscar->isEnabled());
        // On the names grid, find is enabled and filter is not.
        QVERIFY(!filtro->isEnabled());
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        grid->setFocus();
        QTRY_VERIFY(filtro->isEnabled());
        QVERIFY(m_filtro);
        // The current cell is placed in the AULA column, which is the column the find window will
        // search.
        grid->setCurrentIndex(grid->model()->index(0, Columna(grid, "AULA")));
        buscar->trigger();
        QVERIFY(m_marco->FormBuscar() && m_marco->FormBuscar()->isVisible());
        m_marco->FormBuscar()->close();
    }

    void BuscarYReemplazarUnAula()
    {
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, Columna(grid, "AULA")));
        m_marco->MBuscarClick();
        TFormBuscar* buscar = m_marco->FormBuscar();
        QVERIFY(buscar && buscar->isVisible());
        // The find window's title names the column of the current cell, here Aula.
        QCOMPARE(buscar->windowTitle(), QString("Buscar Aula"));

        Hijo<QLineEdit>(buscar, "TextoBuscar")->setText("A1");
        Hijo<QLineEdit>(buscar, "TextoReemplazar")->setText("B2");
        // All three lines hold A1 in AULA. Starting from row 0, each BBusca moves to the next
        // match: first row 1, then row 2.
        Hijo<QPushButton>(buscar, "BBusca")->click();
        QCOMPARE(grid->currentIndex().row(), 1);
        Hijo<QPushButton>(buscar, "BBusca")->click();
        QCOMPARE(grid->currentIndex().row(), 2);
        QVERIFY(m_usuario.avisos.empty());
        // A third search past the last match gives the end-of-list warning instead of moving.
        Hijo<QPushButton>(buscar, "BBusca")->click();
        QCOMPARE(m_usuario.avisos.back(), std::string("Se ha llegado al final de la lista"));

        // From the first line on: the others with A1 take B2, in the table
        // and in the model.
        grid->setCurrentIndex(grid->model()->index(0, Columna(grid, "AULA")));
        QSignalSpy reinicio(grid->model(), &QAbstractItemModel::modelReset);
        // Replace-all from row 0 turns rows 1 and 2 into B2 and leaves row 0 as A1. Aulas appends
        // ? to any line whose table value differs from the model, so the plain values show that
        // table and model agree.
        Hijo<QPushButton>(buscar, "BReemplazaTodo")->click();
        QCOMPARE(Aulas(), (std::vector<std::string>{"A1", "B2", "B2"}));
        // The grid's model starts again after a post; the column searched stays.
        QTRY_VERIFY(!reinicio.isEmpty());
        QTRY_COMPARE(grid->currentIndex().column(), Columna(grid, "AULA"));

        // A number of pupils that is no number is refused, nothing changes.
        grid->setCurrentIndex(grid->model()->index(0, Columna(grid, "NALUM")));
        Hijo<QLineEdit>(buscar, "TextoBuscar")->setText("");
        Hijo<QLineEdit>(buscar, "TextoReemplazar")->setText("mucho");
        Hijo<QPushButton>(buscar, "BReemplazaTodo")->click();
        QVERIFY(m_usuario.avisos.back().find("no se ha reemplazado nada") != std::string::npos);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(int(VecAsig[k].NALUM), 0);

        // Another page hides the window.
        IrAPagina("TabNomAsg");
        // Showing another page hides the find window.
        QVERIFY(!buscar->isVisible());
    }

    void SaltoDesdeCadaTablaDeErrores_data()
    {
        // Each row gives the error's TABLA, LINEA and ITEM, and where the double click must land:
        // the page, the grid, the row and, when campo is not empty, the column.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("linea");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("campo");
        // ITEM counts the grid's columns after N: 3 is the room.
        QTest::newRow("Lineas") << "ASIG" << 1 << 3 << "TabAsig" << "DBGridAsig" << 1 << "AULA";
        QTest::newRow("Nombres") << "NOMASG" << 1 << 2 << "TabNomAsg" << "DBGridNomAsg" << 1
                                 << "NOMBRE";
        // LINEA and ITEM of -1 on the names table land on row 0, with no column checked.
        QTest::newRow("Cabecera") << "NOMASG" << -1 << -1 << "TabNomAsg" << "DBGridNomAsg" << 0
                                  << "";
        QTest::newRow("AsigDeProf") << "ASIGPROF" << 1 << 1 << "TabAsigProf"
                                    << "DBGridAsigDeProf" << 1 << "NIVEL";
        QTest::newRow("Profesores") << "PROFES" << 1 << -1 << "TabProfes" << "DBGridProf" << 1
                                    << "";
        // On the groups table, LINEA 0 lands on row 0, the only group.
        QTest::newRow("Grupos") << "GRUPOS" << 0 << -1 << "TabGrupos" << "DBGridGrup" << 0 << "";
        QTest::newRow("Aulas") << "AULAS" << 1 << -1 << "TabAulas" << "DBGridAula" << 1 << "";
        // LINEA 40 lies past the three lines. The jump lands on the last row, 2, at ASIG, the
        // column that ITEM 0 names.
        QTest::newRow("MasAllaDelFinal")
            << "ASIG" << 40 << 0 << "TabAsig" << "DBGridAsig" << 2 << "ASIG";
    }

    void SaltoDesdeCadaTablaDeErrores()
    {
        QFETCH(QString, tabla);
        QFETCH(int, linea);
        QFETCH(int, item);
        QFETCH(QString, pagina);
        QFETCH(QString, grid);
        QFETCH(int, fila);
        QFETCH(QString, campo);
        // The jump starts from the comments page, so the page change can be checked.
        IrAPagina("TabComent");
        // The error is written straight into the errors table. The double click then acts on that
        // table's current row.
        Cursor& errores = m_dm->TablaErrores;
        errores.Anadir();
        errores.Escribir("TEXTO", "error");
        errores.Escribir("TABLA", tabla.toStdString());
        errores.EscribirNumero("LINEA", linea);
        errores.EscribirNumero("ITEM", item);
        QVERIFY(errores.Grabar());
        m_marco->gridErroresDblClick();
        auto* paginas = m_marco->findChild<QTabWidget*>("PageControl");
        QCOMPARE(paginas->currentWidget()->objectName(), pagina);
        QTableView* rejilla = Grid(grid.toUtf8().constData());
        QCOMPARE(rejilla->currentIndex().row(), fila);
        if (!campo.isEmpty())
            QCOMPARE(rejilla->currentIndex().column(), Columna(rejilla, campo.toUtf8().constData()));
    }

    void ElSaltoQuitaElFiltroQueEscondeLaLinea()
    {
        IrAPagina("TabAsig");
        Grid("DBGridAsig")->setFocus();
        Filtrar([](TFormFiltroAsig& d) {
            QVERIFY(d.ElegirCampo("PROF"));
            Hijo<QLineEdit>(d, "EdValor")->setText("LUI");
        });
        Cursor& errores = m_dm->TablaErrores;
        errores.Anadir();
        errores.Escribir("TABLA", "ASIG");
        errores.EscribirNumero("LINEA", 0);
        errores.EscribirNumero("ITEM", 3);
        QVERIFY(errores.Grabar());
        m_marco->gridErroresDblClick();
        QTableView* grid = Grid("DBGridAsig");
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(m_dm->TablaAsig.Texto("PROF"), std::string("ANA"));
    }

    void PaginaDeConexiones()
    {
        IrAPagina("TabConex");
        QTableView* grid = Grid("DBGridConex");
        QVERIFY(grid->isVisible());
        auto* numero = m_marco->findChild<QLabel*>("DBTextConex");
        QCOMPARE(numero->text(), QString("001"));
        QCOMPARE(grid->model()->rowCount(), 2);
        Hijo<QToolButton>(m_marco, "BConexSiguiente")->click();
        QCOMPARE(numero->text(), QString("002"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(Hijo<QLabel>(m_marco, "LFlex")->text(), QString("Flexible"));

        // An edit of a connection's line reaches the model.
        const QModelIndex celda = grid->model()->index(0, Columna(grid, "AULA"));
        QVERIFY(grid->model()->setData(celda, "C3"));
        QCOMPARE(std::string(TextoDe(VecAsig[2].AULA)), std::string("C3"));

        // Back on the page, the connection left is shown again.
        IrAPagina("TabNomAsg");
        IrAPagina("TabConex");
        // The page keeps the connection it last showed, 002, rather than going back to the first.
        QCOMPARE(numero->text(), QString("002"));
    }

    void SinConexionesLaRejillaNoSeVe()
    {
        // The frame is closed first, so the model can be changed and its keys assigned again
        // before a new frame is built on it.
        m_marco.reset();
        for (int k = 0; k < 3; ++k)
            VecAsig[k].NCON = VecAsig[k].NCONFLEX = Ninguno;
        ClavesPendientes = true;
        AsignarClaves(m_usuario);
        // This frame is built directly and shown, with no HabilitarBusqueda hook.
        m_marco = std::make_unique<TMarcoDatos>(*m_dm, 0, ServiciosMarcoDatos{m_mudo});
        m_marco->show();
        IrAPagina("TabConex");
        QVERIFY(!Grid("DBGridConex")->isVisible());
    }

    void PaginaDeComentarios()
    {
        // The comments buffer is zeroed, so nothing from an earlier test is left after the copied
        // text.
        std::memset(ComentariosDatos, 0, LongComentarios);
        CopiarTexto(*reinterpret_cast<char(*)[LongComentarios]>(ComentariosDatos),
                    "Uno\r\nDos\r\n");
        IrAPagina("TabComent");
        auto* memo = m_marco->findChild<QPlainTextEdit*>("MemoComent");
        // The stored \r\n line ends appear as \n, and the trailing line break is not shown.
        QCOMPARE(memo->toPlainText(), QString("Uno\nDos"));
        memo->setPlainText("Uno\nDos\nTres");
        IrAPagina("TabNomAsg");
        // Leaving the page writes the box back into ComentariosDatos with \r\n line ends.
        QCOMPARE(std::string(ComentariosDatos), std::string("Uno\r\nDos\r\nTres"));
        // The box keeps what the file can hold.
        IrAPagina("TabComent");
        // 1300 characters are more than the box accepts; it keeps LongComentarioMemo of them.
        memo->setPlainText(QString(1300, QLatin1Char('x')));
        QCOMPARE(memo->toPlainText().size(), LongComentarioMemo);
    }

private:
    // Lines 0 MAT/ANA/A1 (connection 1), 1 LEN/LUI/A1 (connection 1),
    // 2 MAT/LUI/A1 (flexible connection 2); teachers ANA, LUI; group 1A;
    // rooms A1, B2.
    void Escuela()
    {
        const char* asignaturas[] = {"MAT", "LEN"};
        for (int s = 0; s < 2; ++s) {
            VecNomAsg[s].Id = s;
            CopiarTexto(VecNomAsg[s].ABREV, asignaturas[s]);
            VecNomAsg[s].POND = 1;
        }
        NumNomAsg = 2;
        const char* profes[] = {"ANA", "LUI"};
        for (int s = 0; s < 2; ++s) {
            VecProf[s].Id = s;
            CopiarTexto(VecProf[s].ABREV, profes[s]);
            CopiarTexto(VecAula[s].ABREV, s == 0 ? "A1" : "B2");
            VecAula[s].Id = s;
        }
        NumProf = NumAula = 2;
        VecGrup[0].Id = 0;
        CopiarTexto(VecGrup[0].ABREV, "1A");
        NumGrup = 1;
        const char* lineas[][2] = {{"MAT", "ANA"}, {"LEN", "LUI"}, {"MAT", "LUI"}};
        for (int k = 0; k < 3; ++k) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, lineas[k][0]);
            CopiarTexto(a.PROF, lineas[k][1]);
            CopiarTexto(a.GRUP, "1A");
            CopiarTexto(a.AULA, "A1");
            CopiarTexto(a.NHORAS, "1");
            a.NCON = k < 2 ? 1 : Ninguno;
            a.NCONFLEX = k == 2 ? 2 : Ninguno;
        }
        NumAsig = 3;
        // Two teacher-subject rows, one per subject, each pointing at its subject through
        // IdxNomAsg.
        for (int k = 0; k < 2; ++k) {
            RegAsigProf& r = VecAsigProf[k];
            r.Id = k;
            r.IdxNomAsg = k;
            CopiarTexto(r.ASIG, asignaturas[k]);
            CopiarTexto(r.NIVEL, "ESO");
            CopiarTexto(r.CURSO, "1");
        }
        NumAsigProf = 2;
    }

    // Runs the filter command; guion fills the dialog, which is accepted
    // afterwards unless aceptar is false (then it is closed if still open).
    void Filtrar(const std::function<void(TFormFiltroAsig&)>& guion, bool aceptar = true)
    {
        // The script runs from a zero-delay timer because the dialog's loop is where it must act.
        // If no filter dialog is the active modal widget, the timer does nothing.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<TFormFiltroAsig*>(QApplication::activeModalWidget());
            if (!d)
                return;
            guion(*d);
            if (aceptar)
                d->accept();
            // A dialog still visible after the script, for example one that refused its input, is
            // rejected so ConmutarFiltro can return.
            if (d->isVisible())
                d->reject();
        });
        m_marco->ConmutarFiltro();
    }

    std::vector<std::string> Aulas()
    {
        std::vector<std::string> aulas;
        // For each of the 3 lines, the model's AULA is taken and every table row with the same ID
        // is compared with it. A mismatch appends ?, so the vector comparison shows which line
        // disagrees.
        for (int k = 0; k < 3; ++k) {
            aulas.emplace_back(TextoDe(VecAsig[k].AULA));
            Cursor& t = m_dm->TablaAsig;
            for (t.Primero(); !t.Eof(); t.Siguiente())
                if (t.Entero("ID") == k && t.Texto("AULA") != aulas.back())
                    aulas.back() += "?";
        }
        return aulas;
    }

    static int Columna(QTableView* grid, const char* campo)
    {
        return ColumnaDeRejilla(grid, campo);
    }

    QTableView* Grid(const char* nombre) { return RejillaDe(m_marco.get(), nombre); }

    // QVERIFY inside a helper only returns from the helper, so a failed page change ends IrAPagina
    // but not the calling test slot.
    void IrAPagina(const char* nombre) { QVERIFY(MostrarPagina(m_marco.get(), nombre)); }

    std::unique_ptr<TMarcoDatos> m_marco;
    bool m_filtro = false;
    bool m_buscar = false;
};

QTEST_MAIN(BusquedaMarcoDatosTest)
#include "BusquedaMarcoDatos_test.moc"
