// The data frame's cell editors, driven as a user drives them. Enter works
// as Tab in the grids: Tab and Enter move to the next cell, across the end
// of a row and past the last row to a new one; a value typed is committed
// on the way, one the table does not take keeps its cell; a drop-down or a
// look-up dialog keeps its Enter for choosing; the connections grid keeps
// Enter for ending an edit in place.

#include "editing/ui/EditorColumna.h"

#include "editing/ui/TMarcoDatos.h"

#include "engine/Claves.h"

#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"
#include "tables/ui/DialogoBuscarTabla.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Condiciones.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/comun/TablasQtPrueba.h"

#include "RejillasMarco.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

enum class Tecla { Enter, Tab, ShiftEnter };

// One grid, the cell of row fila showing campo, what is typed there
// (nullptr: nothing, the grid itself gets the key) and the key pressed.
// Where the cell lands: the next one, the previous one, or the same one
// (queda). memoria reads back from the model what the cell stores.
struct Caso
{
    const char* nombre;
    const char* pagina;
    const char* rejilla;
    const char* campo;
    int fila;
    const char* valor;
    Tecla tecla;
    bool queda;
    std::function<std::string()> memoria = {}; // none: the case reads no model field
};

std::string Numero(int n)
{
    return std::to_string(n);
}

const Caso Casos[] = {
    {"NombresSinEditor", "TabNomAsg", "DBGridNomAsg", "NOMBRE", 0, nullptr, Tecla::Enter, false},
    {"NombresEditando", "TabNomAsg", "DBGridNomAsg", "NOMBRE", 0, "Algebra", Tecla::Enter, false,
     []() -> std::string { return std::string(TextoDe(VecNomAsg[0].NOMBRE)); }},
    {"NombresFinDeFilaSinEditor", "TabNomAsg", "DBGridNomAsg", "POND", 0, nullptr, Tecla::Enter,
     false},
    {"NombresFinDeFilaEditando", "TabNomAsg", "DBGridNomAsg", "POND", 0, "3", Tecla::Enter, false,
     []() -> std::string { return Numero(VecNomAsg[0].POND); }},
    {"ProfesoresSinEditor", "TabProfes", "DBGridProf", "NOMBRE", 0, nullptr, Tecla::Enter, false},
    {"ProfesoresEditando", "TabProfes", "DBGridProf", "NOMBRE", 0, "Ana Ruiz", Tecla::Enter, false,
     []() -> std::string { return std::string(TextoDe(VecProf[0].NOMBRE)); }},
    {"ProfesoresFinDeFilaSinEditor", "TabProfes", "DBGridProf", "PREF", 0, nullptr, Tecla::Enter,
     false},
    {"ProfesoresFinDeFilaEditando", "TabProfes", "DBGridProf", "PREF", 0, "Lx(0,1)", Tecla::Enter,
     false, []() -> std::string { return CondicionesATexto(VecProf[0].Condiciones); }},
    {"LineasDelProfesorSinEditor", "TabProfes", "DBGridAsigProf", "NALUM", 0, nullptr, Tecla::Enter,
     false},
    {"LineasDelProfesorEditando", "TabProfes", "DBGridAsigProf", "NALUM", 0, "25", Tecla::Enter,
     false, []() -> std::string { return Numero(VecAsig[0].NALUM); }},
    {"LineasDelProfesorFinDeFilaSinEditor", "TabProfes", "DBGridAsigProf", "SESICON", 0, nullptr,
     Tecla::Enter, false},
    {"LineasDelProfesorFinDeFilaEditando", "TabProfes", "DBGridAsigProf", "SESICON", 0, "2",
     Tecla::Enter, false, []() -> std::string { return std::string(TextoDe(VecAsig[0].SESICON)); }},
    {"LineasSinEditor", "TabAsig", "DBGridAsig", "NHORAS", 0, nullptr, Tecla::Enter, false},
    {"LineasEditando", "TabAsig", "DBGridAsig", "NHORAS", 0, "3", Tecla::Enter, false,
     []() -> std::string { return std::string(TextoDe(VecAsig[0].NHORAS)); }},
    {"LineasProfesorEnSuLista", "TabAsig", "DBGridAsig", "PROF", 0, "LUI", Tecla::Enter, false,
     []() -> std::string { return std::string(TextoDe(VecAsig[0].PROF)); }},
    {"LineasFinDeFilaSinEditor", "TabAsig", "DBGridAsig", "SESICON", 0, nullptr, Tecla::Enter,
     false},
    {"LineasFinDeFilaEditando", "TabAsig", "DBGridAsig", "SESICON", 0, "2", Tecla::Enter, false,
     []() -> std::string { return std::string(TextoDe(VecAsig[0].SESICON)); }},
    {"LineasConTab", "TabAsig", "DBGridAsig", "NHORAS", 0, "4", Tecla::Tab, false,
     []() -> std::string { return std::string(TextoDe(VecAsig[0].NHORAS)); }},
    {"LineasMayusEnterVuelve", "TabAsig", "DBGridAsig", "NHORAS", 0, nullptr, Tecla::ShiftEnter,
     false},
    {"LineasMayusEnterAlPrincipioDeFila", "TabProfes", "DBGridAsigProf", "ASIG", 1, "LEN",
     Tecla::ShiftEnter, false,
     []() -> std::string { return std::string(TextoDe(VecAsig[2].ASIG)); }},
    {"AsigDeProfSinEditor", "TabAsigProf", "DBGridAsigDeProf", "PR1", 0, nullptr, Tecla::Enter,
     false},
    {"AsigDeProfEditando", "TabAsigProf", "DBGridAsigDeProf", "PR1", 0, "ANA", Tecla::Enter, false,
     []() -> std::string { return std::string(TextoDe(VecAsigProf[0].PR[0])); }},
    {"AsigDeProfFinDeFilaSinEditor", "TabAsigProf", "DBGridAsigDeProf", "NGR10", 0, nullptr,
     Tecla::Enter, false},
    {"AsigDeProfFinDeFilaEditando", "TabAsigProf", "DBGridAsigDeProf", "NGR10", 0, "2",
     Tecla::Enter, false, []() -> std::string { return Numero(VecAsigProf[0].NGR[9]); }},
    {"ConexionSinEditorQueda", "TabConex", "DBGridConex", "NALUM", 0, nullptr, Tecla::Enter, true},
    {"ConexionEditandoQueda", "TabConex", "DBGridConex", "NALUM", 0, "30", Tecla::Enter, true,
     []() -> std::string { return Numero(VecAsig[0].NALUM); }},
    {"ConexionFinDeFilaSinEditorQueda", "TabConex", "DBGridConex", "SESICON", 0, nullptr,
     Tecla::Enter, true},
    {"ConexionFinDeFilaEditandoQueda", "TabConex", "DBGridConex", "SESICON", 0, "2", Tecla::Enter,
     true, []() -> std::string { return std::string(TextoDe(VecAsig[0].SESICON)); }},
};

} // namespace

class EditorColumnaTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        m_usuario = InterlocutorGuion();
        QVERIFY(ReservarModelo());
        // The flexible connections' columns show.
        UsarConexFlex = 1;
        QVERIFY(CrearTablasPrueba());
        Escuela();
        ClavesPendientes = true;
        AsignarClaves(m_usuario);
        m_marco = AbrirMarco(*m_dm, 0, ServiciosMarcoDatos(m_usuario), 1000);
        QVERIFY(m_marco);
        DatosModificados = false;
    }
    void cleanup()
    {
        m_marco.reset();
        LiberarTablas();
    }

    void EnterPasaComoTab_data()
    {
        QTest::addColumn<int>("caso");
        for (int k = 0; k < static_cast<int>(std::size(Casos)); ++k)
            QTest::newRow(Casos[k].nombre) << k;
    }
    void EnterPasaComoTab()
    {
        QFETCH(int, caso);
        const Caso& c = Casos[caso];
        QTableView* grid = IrACelda(c.pagina, c.rejilla, c.campo, c.fila);
        QVERIFY(grid);
        const std::vector<int> columnas = Visibles(grid);
        const int columna = ColumnaDeRejilla(grid, c.campo);
        QVERIFY(columna >= 0
                && grid->model()->rowCount() > c.fila + 1 - (c.tecla == Tecla::ShiftEnter));
        const auto k = std::find(columnas.begin(), columnas.end(), columna) - columnas.begin();
        const int ultima = static_cast<int>(columnas.size()) - 1;
        // Where the cell lands: Tab's way, across the ends of the rows.
        int fila = c.fila;
        int destino = columna;
        if (c.queda)
            ;
        else if (c.tecla != Tecla::ShiftEnter && k < ultima)
            destino = columnas[k + 1];
        else if (c.tecla != Tecla::ShiftEnter)
            ++fila, destino = columnas[0];
        else if (k > 0)
            destino = columnas[k - 1];
        else
            --fila, destino = columnas[ultima];

        const QModelIndex celda = grid->currentIndex();
        QWidget* receptor = grid;
        if (c.valor) {
            receptor = Teclear(grid, celda, c.valor);
            QVERIFY(receptor && receptor != grid);
        }
        const int filas = grid->model()->rowCount();
        QTest::keyClick(receptor, c.tecla == Tecla::Tab ? Qt::Key_Tab : Qt::Key_Return,
                        c.tecla == Tecla::ShiftEnter ? Qt::ShiftModifier : Qt::NoModifier);

        QTRY_COMPARE(grid->currentIndex(), grid->model()->index(fila, destino));
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(grid->model()->rowCount(), filas);
        QVERIFY(m_usuario.avisos.empty());
        if (!c.valor) {
            QVERIFY(!DatosModificados); // walking through cells writes nothing
            return;
        }
        QCOMPARE(grid->model()->index(c.fila, columna).data().toString(), QString(c.valor));
        QVERIFY(DatosModificados);
        if (c.memoria)
            QCOMPARE(c.memoria(), std::string(c.valor));
    }

    // Past the last cell of the last row comes a new row, at its first
    // column; on a new row nothing was typed into, the cell stays.
    void TrasLaUltimaCeldaVieneUnaFilaNueva_data()
    {
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<bool>("editando");
        QTest::newRow("LineasSinEditor") << "DBGridAsig"
                                         << "TabAsig" << false;
        QTest::newRow("LineasEditando") << "DBGridAsig"
                                        << "TabAsig" << true;
        QTest::newRow("LineasDelProfesor") << "DBGridAsigProf"
                                           << "TabProfes" << true;
        QTest::newRow("Nombres") << "DBGridNomAsg"
                                 << "TabNomAsg" << false;
    }
    void TrasLaUltimaCeldaVieneUnaFilaNueva()
    {
        QFETCH(QString, rejilla);
        QFETCH(QString, pagina);
        QFETCH(bool, editando);
        QVERIFY(MostrarPagina(m_marco.get(), pagina.toLatin1()));
        QTableView* grid = RejillaDe(m_marco.get(), rejilla.toLatin1());
        const std::vector<int> columnas = Visibles(grid);
        const int filas = grid->model()->rowCount();
        const QModelIndex celda = grid->model()->index(filas - 1, columnas.back());
        grid->setFocus();
        grid->setCurrentIndex(celda);
        QWidget* receptor = editando ? Teclear(grid, celda, "1") : grid;
        QVERIFY(receptor);
        QTest::keyClick(receptor, Qt::Key_Return);
        QTRY_COMPARE(grid->model()->rowCount(), filas + 1);
        QCOMPARE(grid->currentIndex(), grid->model()->index(filas, columnas.front()));
        if (editando)
            QCOMPARE(grid->model()->index(filas - 1, columnas.back()).data().toString(),
                     QString("1"));

        // Through the empty new row to its end: nothing more is added.
        for (std::size_t k = 0; k < columnas.size(); ++k)
            QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->model()->rowCount(), filas + 1);
        QCOMPARE(grid->currentIndex(), grid->model()->index(filas, columnas.back()));
    }

    // A double quote typed in the hours becomes the half sign, which the
    // model holds as soon as Enter has moved on.
    void ElMedioLlegaAlModeloAlPasarConEnter()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "NHORAS");
        QVERIFY(grid);
        QTest::keyClicks(grid, "2");
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, "\"");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(std::string(TextoDe(VecAsig[0].NHORAS)), std::string("2\xBD"));
        QCOMPARE(grid->currentIndex().column(), ColumnaDeRejilla(grid, "SESI"));
    }

    // Enter in an open drop-down chooses its item; the cell and its editor
    // stay, and the next Enter writes the item and moves on.
    void EnterEnUnaListaAbiertaElige()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "TIPO");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        grid->edit(celda);
        auto* combo = grid->findChild<QComboBox*>("EditorTIPO");
        QVERIFY(combo);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentText(), QString("G"));
        QCOMPARE(grid->currentIndex(), celda);
        QVERIFY(Editando(grid));

        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(std::string(1, VecAsig[0].TIPO), std::string("G"));
        QCOMPARE(grid->currentIndex().column(), ColumnaDeRejilla(grid, "NCON"));
    }

    // The level of a flexible connection is typed or chosen from its list,
    // blank and 1 to 9; what is not a level is not taken.
    void NivelDeConexionFlexible_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("nivel"); // in the model, Ninguno blank
        QTest::newRow("Uno") << "1" << 1;
        QTest::newRow("Siete") << "7" << 7;
        QTest::newRow("Nueve") << "9" << 9;
        QTest::newRow("Cero") << "0" << int(Ninguno);
        QTest::newRow("Letra") << "x" << int(Ninguno);
        QTest::newRow("DosCifras") << "12" << 1;
    }
    void NivelDeConexionFlexible()
    {
        QFETCH(QString, teclas);
        QFETCH(int, nivel);
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "NIVELCON");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        // The first key opens the editor, which takes the rest.
        QTest::keyClicks(grid, teclas.left(1));
        auto* combo = grid->findChild<QComboBox*>("EditorNIVELCON");
        QVERIFY(combo);
        QVERIFY(combo->isEditable());
        QStringList elementos;
        for (int k = 0; k < combo->count(); ++k)
            elementos << combo->itemText(k);
        QCOMPARE(elementos, (QStringList{"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        QTest::keyClicks(QApplication::focusWidget(), teclas.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        if (nivel == Ninguno) {
            QVERIFY(VecAsig[0].NIVELCON < 1 || VecAsig[0].NIVELCON > 9);
            QCOMPARE(celda.data().toString(), QString());
        } else {
            QCOMPARE(int(VecAsig[0].NIVELCON), nivel);
            QCOMPARE(celda.data().toString(), QString::number(nivel));
        }
    }

    void NivelDeConexionElegidoEnLaLista()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "NIVELCON");
        QVERIFY(grid);
        grid->edit(grid->currentIndex());
        auto* combo = grid->findChild<QComboBox*>("EditorNIVELCON");
        QVERIFY(combo);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        for (int k = 0; k < 8; ++k)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(int(VecAsig[0].NIVELCON), 8);
    }

    // Enter in the look-up dialog of a line's teacher chooses the row
    // found, which reaches the line at once; the cell stays until Enter is
    // pressed in the cell.
    void EnterEnElDialogoDeBusquedaElige()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "PROF");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        grid->edit(celda);
        auto* caja = grid->findChild<CajaBusqueda*>("EditorPROF");
        QVERIFY(caja);
        bool abierto = false;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<DialogoBuscarTabla*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            abierto = true;
            auto* buscar = dialogo->findChild<QLineEdit*>("EdBuscar");
            buscar->setText("lu");
            QTest::keyClick(buscar, Qt::Key_Return);
            if (dialogo->isVisible())
                dialogo->reject();
        });
        QTest::keyClick(caja->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(abierto);
        QCOMPARE(std::string(TextoDe(VecAsig[0].PROF)), std::string("LUI"));
        QCOMPARE(grid->currentIndex(), celda);

        QTest::keyClick(caja->lineEdit(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex().column(), ColumnaDeRejilla(grid, "AULA"));
        QVERIFY(!Editando(grid));
    }

    // A value the column does not take (a number of groups that is not a
    // number) is told and stays in the cell's editor, to be mended; a
    // rename to a taken abbreviation is put back with a message, and the
    // cell moves on.
    void UnValorRechazadoDejaLaCelda_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("queda"); // what the cell shows afterwards
        QTest::addColumn<bool>("avanza");
        QTest::newRow("NoEsUnNumero") << "TabAsigProf"
                                      << "DBGridAsigDeProf"
                                      << "NGR1"
                                      << "x"
                                      << "" << false;
        QTest::newRow("AbreviaturaRepetida") << "TabProfes"
                                             << "DBGridProf"
                                             << "ABREV"
                                             << "LUI"
                                             << "ANA" << true;
    }
    void UnValorRechazadoDejaLaCelda()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, queda);
        QFETCH(bool, avanza);
        QTableView* grid = IrACelda(pagina.toLatin1(), rejilla.toLatin1(), campo.toLatin1());
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        QWidget* editor = Teclear(grid, celda, valor.toLatin1());
        QVERIFY(editor);
        m_usuario.avisos.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        if (!avanza) {
            QVERIFY(Editando(grid));
            QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), valor);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(grid->model()->index(0, celda.column()).data().toString(), queda);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->currentIndex().column() != celda.column(), avanza);
    }

    // A conditions text typed in the Condiciones column is taken only when
    // every group of it is understood: one cut short, or a whole group
    // followed by one cut short, is refused with the message naming what is
    // not understood, and the teacher keeps the conditions it had, in the
    // cell, the table and the model.
    void CondicionesAMediasSeRechazanEnLaColumna_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("noEntendido");
        QTest::newRow("SinHasta") << "Vx(0,"
                                  << "Vx(0,";
        QTest::newRow("SinCerrar") << "Jx(0,2"
                                   << "Jx(0,2";
        QTest::newRow("TrasUnaEntera") << "2x(4,6) Jx(0,"
                                       << "Jx(0,";
        QTest::newRow("ClaseDesconocida") << "Vk(0,2)"
                                          << "Vk(0,2)";
    }
    void CondicionesAMediasSeRechazanEnLaColumna()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, noEntendido);
        QTableView* grid = IrACelda("TabProfes", "DBGridProf", "PREF");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        QWidget* editor = Teclear(grid, celda, "Vx(0,2)");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QTRY_COMPARE(CondicionesATexto(VecProf[0].Condiciones), std::string("Vx(0,2)"));
        QVERIFY(m_usuario.avisos.empty());
        char condiciones[LongCondiciones];
        std::memcpy(condiciones, VecProf[0].Condiciones, LongCondiciones);

        grid->setCurrentIndex(celda);
        editor = Teclear(grid, celda, tecleado.toLatin1());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_usuario.avisos.size(), std::size_t(1));
        const std::string aviso = "No se entienden las condiciones desde \""
                                  + noEntendido.toStdString() + "\"; se mantienen las anteriores.";
        QCOMPARE(m_usuario.avisos[0], aviso);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(celda.data().toString(), QString("Vx(0,2)"));
        // The row's record, wherever the Return took the table's cursor.
        std::string guardado(m_dm->TablaProf.Tabla()->Valor(0, m_dm->TablaProf.Campo("PREF")));
        guardado.erase(guardado.find_last_not_of(' ') + 1);
        QCOMPARE(guardado, std::string("Vx(0,2)"));
        QCOMPARE(std::memcmp(VecProf[0].Condiciones, condiciones, LongCondiciones), 0);
    }

    // The frame closed while a cell is being edited: the value typed is
    // kept, as when the cell is left, and nothing moves the grid's cell
    // into the side windows already freed.
    void CerrarConUnaCeldaEnEdicion_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("Texto") << "NHORAS"
                               << "5";
        QTest::newRow("ListaDeProfesores") << "PROF"
                                           << "LUI";
    }
    void CerrarConUnaCeldaEnEdicion()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QTableView* grid = IrACelda("TabConex", "DBGridConex", campo.toLatin1());
        QVERIFY(grid);
        QVERIFY(Teclear(grid, grid->currentIndex(), valor.toLatin1()));
        QVERIFY(Editando(grid));
        m_marco.reset();
        QCOMPARE(QString::fromStdString(campo == "PROF" ? std::string(TextoDe(VecAsig[0].PROF))
                                                        : std::string(TextoDe(VecAsig[0].NHORAS))),
                 valor);
    }

    // A new number moves the line to the end of the list ordered by
    // number; Enter goes on from the line just written, not from the top.
    void LaLineaQueSeMueveLlevaLaCelda()
    {
        // The teachers are in number order: a new number moves the row.
        QTableView* grid = IrACelda("TabProfes", "DBGridProf", "N");
        QVERIFY(grid);
        const std::vector<int> columnas = Visibles(grid);
        const int n = ColumnaDeRejilla(grid, "N");
        QCOMPARE(columnas.front(), n);
        QWidget* editor = Teclear(grid, grid->currentIndex(), "9");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->currentIndex(), grid->model()->index(1, columnas[1]));
        QCOMPARE(grid->model()->index(1, n).data().toString(), QString("9"));
        QCOMPARE(m_dm->TablaProf.Fila(), 1);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, columnas[2]));
    }

    // The display number is a fixed column: the rows' titles, in view
    // however far the grid scrolls sideways, never edited and passed by
    // the keys that move through the cells.
    void LaColumnaFijaNoSeEditaNiSeRecorre_data() { RejillasConNumeroFijo(); }
    void LaColumnaFijaNoSeEditaNiSeRecorre()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        m_marco->resize(300, 600);
        QTableView* grid = IrACelda(pagina.toLatin1(), rejilla.toLatin1(), "N");
        QVERIFY(grid);
        QAbstractItemModel* modelo = grid->model();
        const int n = ColumnaDeRejilla(grid, "N");
        const std::vector<int> columnas = Visibles(grid);
        QVERIFY(n >= 0 && grid->isColumnHidden(n) && modelo->rowCount() >= 2);
        QVERIFY(!(modelo->flags(modelo->index(0, n)) & Qt::ItemIsEditable));
        // A cell put on N goes to the first column that edits.
        QCOMPARE(grid->currentIndex(), modelo->index(0, columnas.front()));
        grid->edit(modelo->index(0, n));
        QVERIFY(!Editando(grid));

        // Enter and Tab through a whole row, Shift+Enter back, Home and
        // Left at the row's start: never on N.
        for (std::size_t k = 0; k < columnas.size(); ++k) {
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(grid->currentIndex().column() != n);
        }
        QCOMPARE(grid->currentIndex(), modelo->index(1, columnas.front()));
        for (std::size_t k = 1; k < columnas.size(); ++k) {
            QTest::keyClick(grid, Qt::Key_Tab);
            QVERIFY(grid->currentIndex().column() != n);
        }
        QCOMPARE(grid->currentIndex(), modelo->index(1, columnas.back()));
        grid->setCurrentIndex(modelo->index(1, columnas.front()));
        QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex(), modelo->index(0, columnas.back()));
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentIndex(), modelo->index(0, columnas.front()));
        QVERIFY(m_usuario.avisos.empty());

        // Scrolled sideways to the end, the numbers stay left of the cells.
        QHeaderView* titulos = grid->verticalHeader();
        const QRect antes = titulos->geometry();
        QScrollBar* barra = grid->horizontalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QVERIFY(grid->columnViewportPosition(columnas.front()) < 0);
        QVERIFY(titulos->isVisible());
        QCOMPARE(titulos->geometry(), antes);
        QVERIFY(titulos->geometry().right() < grid->viewport()->geometry().left());
        for (int fila = 0; fila < modelo->rowCount(); ++fila)
            QCOMPARE(modelo->headerData(fila, Qt::Vertical).toString(),
                     modelo->index(fila, n).data().toString());
        QVERIFY(!modelo->index(0, n).data().toString().isEmpty());

        // A new column set (flexible connections shown or hidden) keeps N
        // fixed.
        for (int vez = 0; vez < 2; ++vez) {
            UsarConexFlex = !UsarConexFlex;
            m_marco->TraducirMarcoDatos();
            QVERIFY(grid->isColumnHidden(ColumnaDeRejilla(grid, "N")));
            QCOMPARE(modelo->headerData(0, Qt::Vertical).toString(),
                     modelo->index(0, ColumnaDeRejilla(grid, "N")).data().toString());
        }
    }

    // Down and Insert on a new row nothing was typed into keep that row:
    // no second row comes and the empty one is not saved.
    void LaFilaNuevaVaciaNoSeGraba_data() { RejillasConNumeroFijo(); }
    void LaFilaNuevaVaciaNoSeGraba()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QVERIFY(MostrarPagina(m_marco.get(), pagina.toLatin1()));
        QTableView* grid = RejillaDe(m_marco.get(), rejilla.toLatin1());
        const Cursor& tabla = qobject_cast<ModeloTabla*>(grid->model())->CursorDatos();
        const int filas = grid->model()->rowCount();
        const int registros = tabla.Tabla()->NumActivos();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(filas - 1, Visibles(grid).front()));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->model()->rowCount(), filas + 1);
        QCOMPARE(tabla.Estado(), EstadoCursor::Insertando);
        for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Insert, Qt::Key_Down}) {
            QTest::keyClick(grid, tecla);
            QCOMPARE(grid->model()->rowCount(), filas + 1);
            QCOMPARE(tabla.Estado(), EstadoCursor::Insertando);
            QCOMPARE(tabla.Tabla()->NumActivos(), registros);
        }
        QCOMPARE(grid->currentIndex().row(), filas);
    }

    // A double quote typed becomes the half sign in every column of the
    // grids of lines, text cells and the typing boxes of the look-up lists
    // alike; the other grids keep it.
    void ElMedioSegunRejillaYEditor_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("lista");
        const QString medio(QChar(0xBD));
        QTest::newRow("LineasSesionesTexto") << "TabAsig" << "DBGridAsig" << "SESI" << "2\""
                                             << "2" + medio << false;
        QTest::newRow("LineasAulaLista") << "TabAsig" << "DBGridAsig" << "AULA" << "A\""
                                         << "A" + medio << true;
        QTest::newRow("LineasAsignaturaLista") << "TabAsig" << "DBGridAsig" << "ASIG" << "M\""
                                               << "M" + medio << true;
        QTest::newRow("LineasDelProfesorGrupoLista") << "TabProfes" << "DBGridAsigProf" << "GRUP"
                                                     << "1\"" << "1" + medio << true;
        QTest::newRow("LineasDelGrupoHorasTexto") << "TabGrupos" << "DBGridAsigGrup" << "NHORAS"
                                                  << "3\"" << "3" + medio << false;
        QTest::newRow("ConexionHorasTexto") << "TabConex" << "DBGridConex" << "NHORAS" << "3\""
                                            << "3" + medio << false;
        QTest::newRow("ConexionProfesorLista") << "TabConex" << "DBGridConex" << "PROF" << "L\""
                                               << "L" + medio << true;
        QTest::newRow("NombresTextoLoGuarda") << "TabNomAsg" << "DBGridNomAsg" << "NOMBRE"
                                              << "Mat\"" << "Mat\"" << false;
        QTest::newRow("AsigDeProfTextoLoGuarda") << "TabAsigProf" << "DBGridAsigDeProf" << "NIVEL"
                                                 << "ESO\"" << "ESO\"" << false;
        QTest::newRow("AsigDeProfListaLoGuarda") << "TabAsigProf" << "DBGridAsigDeProf" << "ASIG"
                                                 << "M\"" << "M\"" << true;
    }
    void ElMedioSegunRejillaYEditor()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, guardado);
        QFETCH(bool, lista);
        QTableView* grid = IrACelda(pagina.toLatin1(), rejilla.toLatin1(), campo.toLatin1());
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        QVERIFY(celda.isValid());
        QWidget* editor = Teclear(grid, celda, tecleado.toLatin1());
        QVERIFY(editor);
        QCOMPARE(qobject_cast<QComboBox*>(editor) || qobject_cast<QComboBox*>(editor->parent()),
                 lista);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(celda.data().toString(), guardado);
    }

    // A value its column refuses is told, naming the column, and stays in
    // the cell's editor to be mended; nothing reaches the table until it is.
    void ValorRechazadoSeQuedaEnElEditor_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("titulo"); // in the message
        QTest::addColumn<QString>("bueno");  // typed afterwards, and kept
        QTest::addColumn<bool>("tab");
        QTest::newRow("MaxHorasDiaLetraConTab") << "TabProfes"
                                                << "DBGridProf"
                                                << "MAXHDIA"
                                                << "x"
                                                << "Max Horas"
                                                << "4" << true;
        QTest::newRow("MaxHorasDiaLetraConEnter") << "TabProfes"
                                                  << "DBGridProf"
                                                  << "MAXHDIA"
                                                  << "x"
                                                  << "Max Horas"
                                                  << "4" << false;
        QTest::newRow("HorasLetra") << "TabAsig"
                                    << "DBGridAsig"
                                    << "NHORAS"
                                    << "a"
                                    << "Hor"
                                    << "3" << false;
        QTest::newRow("SesionesLetras") << "TabAsig"
                                        << "DBGridAsig"
                                        << "SESI"
                                        << "abc"
                                        << "Sesiones"
                                        << "11" << true;
        QTest::newRow("AlumnosCuatroCifras") << "TabAsig"
                                             << "DBGridAsig"
                                             << "NALUM"
                                             << "9999"
                                             << "Alum"
                                             << "25" << false;
        QTest::newRow("MaxAlumnosPalabra") << "TabGrupos"
                                           << "DBGridGrup"
                                           << "MAXALUM"
                                           << "veinte"
                                           << "Alumnos"
                                           << "20" << false;
        QTest::newRow("HorasDelProfesorLetra") << "TabProfes"
                                               << "DBGridAsigProf"
                                               << "NHORAS"
                                               << "a"
                                               << "Hor"
                                               << "3" << true;
    }
    void ValorRechazadoSeQuedaEnElEditor()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, titulo);
        QFETCH(QString, bueno);
        QFETCH(bool, tab);
        QTableView* grid = IrACelda(pagina.toLatin1(), rejilla.toLatin1(), campo.toLatin1());
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        const QString antes = celda.data().toString();
        m_usuario.avisos.clear();
        QWidget* editor = Teclear(grid, celda, tecleado.toLatin1());
        QVERIFY(editor);
        QTest::keyClick(editor, tab ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QVERIFY2(QString::fromLatin1(m_usuario.avisos[0].c_str()).contains(titulo),
                 m_usuario.avisos[0].c_str());
        QVERIFY(Editando(grid));
        QCOMPARE(grid->currentIndex(), celda);
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), tecleado);
        QCOMPARE(celda.data().toString(), antes);

        // Mended, it is taken and the cell moves on.
        auto* linea = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        linea->selectAll();
        QTest::keyClicks(linea, bueno.toLatin1());
        QTest::keyClick(linea, tab ? Qt::Key_Tab : Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QCOMPARE(celda.data().toString(), bueno);
        QVERIFY(grid->currentIndex() != celda);
    }

    // The message of a refused value says how to give it up: Esc brings the
    // cell's value back and ends the edit, with no other message.
    void EscDevuelveElValorAnterior()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "NHORAS");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        const QString antes = celda.data().toString();
        m_usuario.avisos.clear();
        QWidget* editor = Teclear(grid, celda, "x");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QVERIFY2(m_usuario.avisos[0].find("Esc") != std::string::npos, m_usuario.avisos[0].c_str());
        QVERIFY(Editando(grid));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(grid->currentIndex(), celda);
        QCOMPARE(celda.data().toString(), antes);
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
    }

    // Leaving a refused value by a click on another cell tells it too, and
    // brings the editor back to its cell with what was typed.
    void ValorRechazadoAlSalirDeLaCeldaVuelve()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "NHORAS");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        m_usuario.avisos.clear();
        QVERIFY(Teclear(grid, celda, "x"));
        const QModelIndex otra = grid->model()->index(1, ColumnaDeRejilla(grid, "NALUM"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(otra).center());
        QTRY_COMPARE(m_usuario.avisos.size(), std::size_t(1));
        QTRY_VERIFY(Editando(grid));
        QCOMPARE(grid->currentIndex(), celda);
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QString("x"));
        QCOMPARE(std::string(TextoDe(VecAsig[0].NHORAS)), std::string("2"));
    }

    // A notation of more sessions than the lines allow is typed whole: the
    // checks of the lines say what is wrong with it.
    void SesionesDeMasLleganALaComprobacion()
    {
        QTableView* grid = IrACelda("TabAsig", "DBGridAsig", "SESI");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        QWidget* editor = Teclear(grid, celda, "1111111111111111");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QVERIFY(m_usuario.avisos.empty());
        QCOMPARE(std::string(TextoDe(VecAsig[0].SESI)), std::string("1111111111111111"));
    }

    // A cell's editor takes no more than its field keeps: keys past it do
    // nothing, and what shows is what is stored.
    void ElEditorTomaElAnchoDelCampo_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("GrupoDeLaLinea") << "TabAsig"
                                        << "DBGridAsig"
                                        << "GRUP"
                                        << "1ABCDEFGHIJ"
                                        << "1ABC";
        QTest::newRow("AbrevLarga") << "TabNomAsg"
                                    << "DBGridNomAsg"
                                    << "ABREV8"
                                    << "Ed.Fisica"
                                    << "Ed.Fisic";
        QTest::newRow("Conexion") << "TabAsig"
                                  << "DBGridAsig"
                                  << "NCON"
                                  << "1000"
                                  << "100";
        QTest::newRow("AbrevDelProfesor") << "TabProfes"
                                          << "DBGridProf"
                                          << "ABREV"
                                          << "ANTONIO"
                                          << "ANTO";
    }
    void ElEditorTomaElAnchoDelCampo()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, guardado);
        QTableView* grid = IrACelda(pagina.toLatin1(), rejilla.toLatin1(), campo.toLatin1());
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        QWidget* editor = Teclear(grid, celda, tecleado.toLatin1());
        QVERIFY(editor);
        auto* combo = qobject_cast<QComboBox*>(editor);
        auto* linea = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
        if (!linea)
            linea = qobject_cast<QLineEdit*>(editor);
        QVERIFY(linea);
        QCOMPARE(linea->text(), guardado);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QVERIFY(m_usuario.avisos.empty());
        QCOMPARE(celda.data().toString(), guardado);
    }

    // A paste longer than the field keeps what fits, tabs included, and
    // says it was cut.
    void UnPegadoLargoSeCortaYLoDice()
    {
        QTableView* grid = IrACelda("TabProfes", "DBGridProf", "NOMBRE");
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        QString largo;
        for (int k = 0; largo.size() < 20000; ++k)
            largo += QStringLiteral("Profesor\t%1 ").arg(k);
        QApplication::clipboard()->setText(largo);
        m_usuario.avisos.clear();
        QWidget* editor = Teclear(grid, celda, "");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        auto* linea = qobject_cast<QLineEdit*>(editor);
        QCOMPARE(linea->text(), largo.left(40));
        QTRY_COMPARE(m_usuario.avisos.size(), std::size_t(1));
        QVERIFY2(m_usuario.avisos[0].find("Nombre") != std::string::npos
                     && m_usuario.avisos[0].find("40") != std::string::npos,
                 m_usuario.avisos[0].c_str());
        QTest::keyClick(linea, Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(celda.data().toString(), largo.left(40));
    }

    // A character the data file cannot hold is refused where it is typed
    // or pasted, and the message names it; nothing becomes "?".
    void CaracterSinAnsiRechazado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("pegar");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("TecleadoEnAbrev") << "ABREV" << QString::fromUtf8("中") << false << "U+4E2D";
        QTest::newRow("PegadoEnAbrev")
            << "ABREV" << QString::fromUtf8("中文AB") << true << "U+4E2D";
        QTest::newRow("EmojiEnAbrevLarga")
            << "ABREV8" << QString::fromUtf8("😀") << true << "U+1F600";
    }
    void CaracterSinAnsiRechazado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, entrada);
        QFETCH(bool, pegar);
        QFETCH(QString, codigo);
        QTableView* grid = IrACelda("TabNomAsg", "DBGridNomAsg", campo.toLatin1());
        QVERIFY(grid);
        const QModelIndex celda = grid->currentIndex();
        m_usuario.avisos.clear();
        auto* linea = qobject_cast<QLineEdit*>(Teclear(grid, celda, "M"));
        QVERIFY(linea);
        if (pegar) {
            QApplication::clipboard()->setText(entrada);
            QTest::keyClick(linea, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, linea, Qt::Key_unknown, entrada, {});
        }
        QCOMPARE(linea->text(), QString("M"));
        QTRY_COMPARE(m_usuario.avisos.size(), std::size_t(1));
        QVERIFY2(m_usuario.avisos[0].find(codigo.toStdString()) != std::string::npos,
                 m_usuario.avisos[0].c_str());
        QVERIFY(Editando(grid));
        QTest::keyClicks(linea, "X");
        QTest::keyClick(linea, Qt::Key_Return);
        QTRY_VERIFY(!Editando(grid));
        QCOMPARE(celda.data().toString(), QString("MX"));
    }

    // The comments memo takes no character the data file cannot hold.
    void ElMemoRechazaLoQueElArchivoNoGuarda()
    {
        auto* memo = m_marco->findChild<QPlainTextEdit*>("MemoComent");
        QVERIFY(memo);
        MostrarPagina(m_marco.get(), "TabComent");
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        const QString antes = memo->toPlainText();
        m_usuario.avisos.clear();
        QTest::keyClicks(memo, "ab");
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString::fromUtf8("😀"), {});
        QApplication::clipboard()->setText(QString::fromUtf8("c中d"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), antes + "abcd");
        QTRY_COMPARE(m_usuario.avisos.size(), std::size_t(2));
        QVERIFY(m_usuario.avisos[0].find("U+1F600") != std::string::npos);
        QVERIFY(m_usuario.avisos[1].find("U+4E2D") != std::string::npos);
    }

private:
    // The grids whose number N is a fixed column, with their pages.
    static void RejillasConNumeroFijo()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::newRow("Nombres") << "TabNomAsg" << "DBGridNomAsg";
        QTest::newRow("Lineas") << "TabAsig" << "DBGridAsig";
        QTest::newRow("AsigDeProf") << "TabAsigProf" << "DBGridAsigDeProf";
    }

    // Shows pagina and puts the focus on rejilla, on row fila of the column
    // showing campo; nullptr when the page does not show.
    QTableView* IrACelda(const char* pagina, const char* rejilla, const char* campo, int fila = 0)
    {
        if (!MostrarPagina(m_marco.get(), pagina))
            return nullptr;
        // Leaving the page before, without errors, marked the data changed;
        // what follows starts from unchanged data.
        DatosModificados = false;
        QTableView* grid = RejillaDe(m_marco.get(), rejilla);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(fila, ColumnaDeRejilla(grid, campo)));
        return grid;
    }

    // The visible columns of grid, in the order shown.
    static std::vector<int> Visibles(QTableView* grid)
    {
        std::vector<int> columnas;
        for (int v = 0; v < grid->horizontalHeader()->count(); ++v)
            if (const int c = grid->horizontalHeader()->logicalIndex(v); !grid->isColumnHidden(c))
                columnas.push_back(c);
        return columnas;
    }

    // Whether an editor of grid has the focus.
    static bool Editando(QTableView* grid)
    {
        QWidget* foco = QApplication::focusWidget();
        return foco && foco != grid && grid->isAncestorOf(foco);
    }

    // Opens the editor of celda and types texto over its value; the widget
    // with the focus afterwards (nullptr when no editor opened).
    static QWidget* Teclear(QTableView* grid, const QModelIndex& celda, const char* texto)
    {
        grid->edit(celda);
        QWidget* foco = QApplication::focusWidget();
        if (!foco || foco == grid)
            return nullptr;
        if (auto* linea = qobject_cast<QLineEdit*>(foco))
            linea->selectAll();
        if (auto* giro = qobject_cast<QSpinBox*>(foco))
            giro->selectAll();
        QTest::keyClicks(foco, texto);
        return foco;
    }

    // Subjects MAT and LEN, teachers ANA and LUI, group 1A, room A1; three
    // lines, the first two in connection 001; two subjects-of-teachers
    // lines, with a tenth teacher.
    void Escuela()
    {
        const char* asignaturas[] = {"MAT", "LEN"};
        const char* profes[] = {"ANA", "LUI"};
        for (int s = 0; s < 2; ++s) {
            VecNomAsg[s].Id = s;
            CopiarTexto(VecNomAsg[s].ABREV, asignaturas[s]);
            VecNomAsg[s].POND = 1;
            VecProf[s].Id = s;
            CopiarTexto(VecProf[s].ABREV, profes[s]);
            RegAsigProf& r = VecAsigProf[s];
            r.Id = s;
            r.IdxNomAsg = s;
            CopiarTexto(r.ASIG, asignaturas[s]);
            CopiarTexto(r.NIVEL, "ESO");
            CopiarTexto(r.CURSO, "1");
            CopiarTexto(r.PR[9], profes[s]);
        }
        NumNomAsg = NumProf = NumAsigProf = 2;
        VecGrup[0].Id = 0;
        CopiarTexto(VecGrup[0].ABREV, "1A");
        VecAula[0].Id = 0;
        CopiarTexto(VecAula[0].ABREV, "A1");
        NumGrup = NumAula = 1;
        for (int k = 0; k < 3; ++k) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, asignaturas[k % 2]);
            CopiarTexto(a.PROF, profes[k % 2]);
            CopiarTexto(a.GRUP, "1A");
            CopiarTexto(a.AULA, "A1");
            CopiarTexto(a.NHORAS, "2");
            a.NCON = k < 2 ? 1 : Ninguno;
            a.NCONFLEX = Ninguno;
        }
        NumAsig = 3;
    }

    std::unique_ptr<TMarcoDatos> m_marco;
};

QTEST_MAIN(EditorColumnaTest)
#include "EditorColumna_test.moc"
