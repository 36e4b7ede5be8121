#include "app/RaizComposicion.h"

#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/TMainForm.h"

#include "solution/ComentariosSoluc.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/Comentarios.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/editing/ui/RejillasMarco.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The program's dialogue with its questions answered as the test says.
class InterlocutorRespuesta : public InterlocutorSinCajas
{
public:
    Respuesta Preguntar(std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return respuesta;
    }
    Respuesta respuesta = Respuesta::No;
};

std::string Texto(const char* campo, std::size_t largo)
{
    return std::string(campo, strnlen(campo, largo));
}

} // namespace

// A value typed into a cell of the data frame and left there, its editor
// open, while a command starts from a tool button, a shortcut or a menu, or
// the program is closed: the value reaches the table and the file as if the
// cell had been left, or the command stops at the cell's message.
class CeldaEnEdicionTest : public ProgramaPrueba<InterlocutorRespuesta>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo("ALMENDROS.DAT");
        QVERIFY(Abrir());
        QVERIFY(Mostrar());
    }
    void cleanup() { Limpiar(); }

    // Line 1's Nº Alum (25) typed as 30 and left in its editor; then
    // "Salvar datos" from the tool button or from the menu. The file holds
    // 30.
    void ElValorTecleadoLlegaAlArchivo_data()
    {
        QTest::addColumn<QString>("lugar");
        QTest::newRow("botón") << "botón";
        QTest::newRow("menú") << "menú";
    }
    void ElValorTecleadoLlegaAlArchivo()
    {
        QFETCH(QString, lugar);
        QTableView* grid = RejillaLineas();
        const int slot = PulsarNAlum(grid);
        Teclear(grid, "30");

        if (lugar == "botón")
            QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
        else
            ElegirEnMenu("MArchivos", "MSalvarDatos");
        QVERIFY(m_usuario->avisos.empty());
        QCOMPARE(static_cast<int>(VecAsig[slot].NALUM), 30);
        QVERIFY(!DatosModificados);

        QVERIFY(Abrir());
        QCOMPARE(static_cast<int>(VecAsig[slot].NALUM), 30);
    }

    // A new line: MUS1 typed in its subject, Tab, 1A typed in its group and
    // left in the editor; the tool button saves both.
    void LaLineaNuevaLlegaEntera()
    {
        QTableView* grid = RejillaLineas();
        const int filas = grid->model()->rowCount();
        Pulsar(grid, filas - 1, "ASIG");
        QTest::keyClick(grid, Qt::Key_Down);
        QTRY_COMPARE(grid->model()->rowCount(), filas + 1);
        QCOMPARE(grid->currentIndex().row(), filas);
        Teclear(grid, "MUS1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(grid->currentIndex().column(), ColumnaDeRejilla(grid, "GRUP"));
        const int slot = m_programa->Modulo().TablaAsig.Entero("ID");
        QVERIFY(slot >= 0 && slot < CapAsig);
        Teclear(grid, "1A");

        QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
        QVERIFY(m_usuario->avisos.empty());
        QVERIFY(!DatosModificados);

        QVERIFY(Abrir());
        QCOMPARE(Texto(VecAsig[slot].ASIG, 5), std::string("MUS1"));
        QCOMPARE(Texto(VecAsig[slot].GRUP, 5), std::string("1A"));
    }

    // Ctrl+S (Suprimir línea) while line 1's Nº Alum is typed as 30: the
    // line goes with 30, and Ctrl+R brings it back so.
    void ElAtajoLlevaElValor()
    {
        QTableView* grid = RejillaLineas();
        const int slot = PulsarNAlum(grid);
        const int filas = grid->model()->rowCount();
        Teclear(grid, "30");

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        QCOMPARE(VecAsig[slot].Id, Ninguno);
        QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(grid->model()->rowCount(), filas);
        QCOMPARE(VecAsig[slot].Id, slot);
        QCOMPARE(static_cast<int>(VecAsig[slot].NALUM), 30);
        QVERIFY(m_usuario->avisos.empty());
    }

    // A value Nº Alum refuses, left in its editor: the tool button, the
    // shortcut, the menu and another page each stop at the cell's message,
    // told once, that says Esc gives the value up; the cell stays in edit
    // with what was typed. Esc brings 25 back and the save goes on.
    void ElValorRechazadoDetieneElComando_data()
    {
        QTest::addColumn<QString>("lugar");
        QTest::newRow("botón") << "botón";
        QTest::newRow("atajo") << "atajo";
        QTest::newRow("menú") << "menú";
        QTest::newRow("página") << "página";
        QTest::newRow("solución") << "solución";
    }
    void ElValorRechazadoDetieneElComando()
    {
        QFETCH(QString, lugar);
        QTableView* grid = RejillaLineas();
        const int slot = PulsarNAlum(grid);
        const int filas = grid->model()->rowCount();
        const auto antes = std::filesystem::last_write_time(m_ruta) - std::chrono::hours(1);
        std::filesystem::last_write_time(m_ruta, antes);
        auto* paginas = Hijo<QTabWidget>(m_programa->Ventana().MarcoDatos(), "PageControl");
        QWidget* pagina = paginas->currentWidget();
        Teclear(grid, "3x");

        for (int vez = 1; vez <= 2; ++vez) {
            if (lugar == "botón") {
                QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
            } else if (lugar == "atajo") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            } else if (lugar == "menú") {
                ElegirEnMenu("MArchivos", "MSalvarDatos");
            } else if (lugar == "solución") {
                auto* soluc = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSoluc());
                QVERIFY(soluc && soluc->RejillaActual() && soluc->RejillaActual()->isVisible());
                QWidget* celdas = soluc->RejillaActual()->viewport();
                QTest::mouseClick(celdas, Qt::LeftButton, {}, celdas->rect().center());
            } else {
                QTabBar* pestanas = paginas->tabBar();
                const int profes = paginas->indexOf(
                    Hijo<QWidget>(m_programa->Ventana().MarcoDatos(), "TabProfes"));
                QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(profes).center());
            }
            QVERIFY(CorrerLoEncolado());
            QCOMPARE(static_cast<int>(m_usuario->avisos.size()), vez);
            QVERIFY2(m_usuario->avisos.back().find("Esc") != std::string::npos,
                     m_usuario->avisos.back().c_str());
            QCOMPARE(paginas->currentWidget(), pagina);
            QCOMPARE(TextoEditor(grid), QString("3x"));
            QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(grid->model()->rowCount(), filas);
            QCOMPARE(std::filesystem::last_write_time(m_ruta), antes);
            QVERIFY(Marco()->CeldaEnEdicion());
            if (lugar != "solución")
                QVERIFY(m_programa->Ventana().HerramientasDatosVisibles());
        }

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex().data().toString(), QString("25"));
        QVERIFY(!Marco()->CeldaEnEdicion());
        QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
        QCOMPARE(static_cast<int>(m_usuario->avisos.size()), 2);
        QVERIFY(std::filesystem::last_write_time(m_ruta) != antes);
        QVERIFY(Abrir());
        QCOMPARE(static_cast<int>(VecAsig[slot].NALUM), 25);
    }

    // Comments typed on the comments page of the data frame or of the
    // solution window, the page not left: the tool button saves them.
    void LosComentariosLleganAlArchivo_data()
    {
        QTest::addColumn<bool>("solucion");
        QTest::newRow("datos") << false;
        QTest::newRow("solución") << true;
    }
    void LosComentariosLleganAlArchivo()
    {
        QFETCH(bool, solucion);
        TMainForm& ventana = m_programa->Ventana();
        QWidget* marco = solucion ? ventana.MarcoSoluc() : ventana.MarcoDatos();
        Hijo<QTabWidget>(marco, "PageControl")->setCurrentWidget(Hijo<QWidget>(marco, "TabComent"));
        auto* memo = Hijo<QPlainTextEdit>(marco, "MemoComent");
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, " Nota final");

        QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
        QVERIFY(m_usuario->avisos.empty());
        QVERIFY(Abrir());
        const std::string comentarios = solucion ? TextoComentariosSoluc() : ComentariosParaMemo();
        QVERIFY2(QString::fromStdString(comentarios).endsWith(" Nota final"), comentarios.c_str());
    }

    // Closing while line 1's Nº Alum holds 30 in its editor asks to save,
    // and Yes writes 30. A value the cell refuses keeps the program open.
    void CerrarPreguntaPorElValor()
    {
        QTableView* grid = RejillaLineas();
        const int slot = PulsarNAlum(grid);
        // Nothing else is left to save.
        QTest::mouseClick(Boton("SpeedButton3"), Qt::LeftButton);
        QVERIFY(!DatosModificados && !SolucionModificada);
        TMainForm& ventana = m_programa->Ventana();

        Teclear(grid, "3x");
        QVERIFY(!ventana.close());
        QCOMPARE(static_cast<int>(m_usuario->avisos.size()), 1);
        QVERIFY(m_usuario->preguntas.empty());
        QVERIFY(ventana.isVisible());
        QCOMPARE(TextoEditor(grid), QString("3x"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QCOMPARE(TextoEditor(grid), QString("30"));
        m_usuario->respuesta = Respuesta::Si;
        QVERIFY(ventana.close());
        QCOMPARE(static_cast<int>(m_usuario->preguntas.size()), 1);
        QCOMPARE(static_cast<int>(m_usuario->avisos.size()), 1);

        QVERIFY(Rearrancar());
        QVERIFY(Abrir());
        QCOMPARE(static_cast<int>(VecAsig[slot].NALUM), 30);
    }

private:
    // The file opened again, telling nothing; what it told and asked is
    // let go, since the tests count what comes after.
    bool Abrir()
    {
        const bool limpio = ProgramaPrueba::Abrir();
        m_usuario->avisos.clear();
        m_usuario->preguntas.clear();
        return limpio;
    }

    InterfazMarcoDatos* Marco()
    {
        return dynamic_cast<InterfazMarcoDatos*>(m_programa->Ventana().MarcoDatos());
    }

    // The item of the data side's menu bar chosen with the mouse, as the
    // user does.
    void ElegirEnMenu(const char* menu, const char* item)
    {
        TMainForm& ventana = m_programa->Ventana();
        auto* barra = Hijo<QMenuBar>(ventana, "MenuDatos");
        auto* desplegable = Hijo<QMenu>(ventana, menu);
        QTest::mouseClick(barra, Qt::LeftButton, {},
                          barra->actionGeometry(desplegable->menuAction()).center());
        QTRY_VERIFY(desplegable->isVisible());
        // The menu is open for as long as the user takes to choose.
        QVERIFY(CorrerLoEncolado());
        auto* accion = Hijo<QAction>(ventana, item);
        QTest::mouseClick(desplegable, Qt::LeftButton, {},
                          desplegable->actionGeometry(accion).center());
        QTRY_VERIFY(!desplegable->isVisible());
    }

    static void Pulsar(QTableView* grid, int fila, const char* campo)
    {
        const QModelIndex indice = grid->model()->index(fila, ColumnaDeRejilla(grid, campo));
        QVERIFY(indice.isValid());
        grid->scrollTo(indice);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(indice).center());
        QCOMPARE(grid->currentIndex(), indice);
    }

    // Line 1's Nº Alum, which holds 25, clicked; answers the line's slot.
    int PulsarNAlum(QTableView* grid)
    {
        Pulsar(grid, 0, "NALUM");
        const int slot = m_programa->Modulo().TablaAsig.Entero("ID");
        if (slot >= 0 && slot < CapAsig && VecAsig[slot].NALUM == 25)
            return slot;
        QTest::qFail("line 1 of the sample school has no 25 pupils", __FILE__, __LINE__);
        return 0;
    }

    // texto typed into the grid's current cell, whose editor the first key
    // opens; the editor stays open.
    static void Teclear(QTableView* grid, const QString& texto)
    {
        QTest::keyClicks(grid, texto.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, texto.mid(1));
        QCOMPARE(TextoEditor(grid), texto);
    }

    // The text in the editor open in grid's current cell; empty when none
    // is open.
    static QString TextoEditor(QTableView* grid)
    {
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            return combo->currentText();
        if (auto* linea = qobject_cast<QLineEdit*>(editor))
            return linea->text();
        return {};
    }
};

QTEST_MAIN(CeldaEnEdicionTest)
#include "CeldaEnEdicion_test.moc"
