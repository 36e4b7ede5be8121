/*
 * Exercises CajaBusqueda, a combo box bound by FijarLista to a Cursor over an indexed table.
 * showPopup or AbrirDialogo opens a modal look-up dialog whose grid "RejillaBuscar" lists the
 * cursor's rows and whose edit "EdBuscar" moves to a matching row; accepting sets the box's text
 * and emits Elegido. Each test gets a fresh folder, a three-row "prof" table indexed on ABREV and
 * a box holding an empty item plus the three abbreviations. The dialogs are driven by EnElDialogo,
 * which queues its action to run inside the dialog's own event loop.
 */
#include "tables/ui/CajaBusqueda.h"

#include "tables/BaseDatos.h"
#include "tables/Cursor.h"

#include "tests/comun/CarpetaTemporal.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The look-up box of the grids and dialogs: its button opens the look-up
// dialog of its list, and the row chosen there becomes its value.
class CajaBusquedaTest : public QObject
{
    Q_OBJECT

private slots:
    // Rebuilt before every test, so each one starts from the same three rows and the same empty
    // value.
    void init()
    {
        m_carpeta = std::make_unique<CarpetaTemporal>();
        // The ABREV index makes the list's order ANA, LUIS, PEPE, whatever order the rows are
        // added in.
        QVERIFY(CrearTabla(m_carpeta->Ruta(), "prof",
                           {{"ABREV", 'C', 4, 0}, {"NOMBRE", 'C', 40, 0}}, {{"ABREV", {}}}));
        m_lista = std::make_unique<Cursor>();
        QVERIFY(m_lista->Abrir(m_carpeta->Ruta().string(), "prof"));
        QVERIFY(m_lista->FijarIndice("ABREV"));
        // The names are given as bytes and not as UTF-8; the dialog has to convert them, since a
        // later test finds PEPE's name in the grid as a Unicode string.
        for (const auto& [abrev, nombre] : {std::pair{"PEPE", "Jos\xE9 P\xE9rez"},
                                            {"ANA", "Ana Gil"},
                                            {"LUIS", "Luis Mart\xEDn"}}) {
            m_lista->Anadir();
            m_lista->Escribir("ABREV", abrev);
            m_lista->Escribir("NOMBRE", nombre);
            // Anadir, Escribir and Grabar must come in this order for each row, and every Grabar
            // must succeed.
            QVERIFY(m_lista->Grabar());
        }
        // The list's cursor is left on ANA; the first test checks that the look-up does not move
        // it.
        m_lista->Primero();
        m_caja = std::make_unique<CajaBusqueda>();
        m_caja->setObjectName(QStringLiteral("wwDBLookupComboDlgProfes"));
        // The leading empty item gives the box no value, so the dialog must open on the first row.
        m_caja->addItems(
            {QString(), QStringLiteral("ANA"), QStringLiteral("LUIS"), QStringLiteral("PEPE")});
        // The dialog's column titles come from this set; the first test expects "Abrev" and
        // "Nombre".
        m_caja->FijarLista(*m_lista, ColumnasLista(false));
        m_caja->FijarTitulo(QStringLiteral("Lista de profesores"));
    }
    // Released box first, then cursor, then folder, so nothing outlives what it refers to.
    void cleanup()
    {
        m_caja.reset();
        m_lista.reset();
        m_carpeta.reset();
    }

    void ElBotonAbreElDialogoYLaFilaElegidaDaElValor()
    {
        QSignalSpy elegido(m_caja.get(), &CajaBusqueda::Elegido);
        QString titulo;
        QStringList columnas;
        int filaInicial = -1;
        // Captures by reference because showPopup only returns once the queued action has closed
        // the dialog.
        EnElDialogo([&](QDialog& dialogo) {
            titulo = dialogo.windowTitle();
            auto* filas = dialogo.findChild<QTableWidget*>(QStringLiteral("RejillaBuscar"));
            for (int c = 0; c < filas->columnCount(); ++c)
                columnas << filas->horizontalHeaderItem(c)->text();
            filaInicial = filas->currentRow();
            // The lowercase "lu" still reaches LUIS, so the search ignores case; accepting then
            // takes that row.
            QTest::keyClicks(dialogo.findChild<QLineEdit*>(QStringLiteral("EdBuscar")), "lu");
            dialogo.accept();
        });
        // On a box with a list, showPopup opens the look-up dialog instead of the drop-down.
        m_caja->showPopup();
        QCOMPARE(titulo, QStringLiteral("Lista de profesores"));
        QCOMPARE(columnas, (QStringList{QStringLiteral("Abrev"), QStringLiteral("Nombre")}));
        QCOMPARE(filaInicial, 0); // no value yet: the first row, in ABREV order
        QCOMPARE(m_caja->currentText(), QStringLiteral("LUIS"));
        QCOMPARE(elegido.count(), 1);
        QCOMPARE(elegido.at(0).at(0).toString(), QStringLiteral("LUIS"));
        // The list's own cursor stays where it was.
        QCOMPARE(m_lista->Texto("ABREV"), std::string("ANA"));
    }

    // The dialog must open on the row of the current value, PEPE, and rejecting it must change
    // neither the value nor emit Elegido.
    void ElDialogoSeAbreEnElValorActualYCancelarNoCambiaNada()
    {
        m_caja->setCurrentIndex(m_caja->findText(QStringLiteral("PEPE")));
        QSignalSpy elegido(m_caja.get(), &CajaBusqueda::Elegido);
        QString marcado;
        EnElDialogo([&](QDialog& dialogo) {
            auto* filas = dialogo.findChild<QTableWidget*>(QStringLiteral("RejillaBuscar"));
            marcado = filas->item(filas->currentRow(), 1)->text();
            dialogo.reject();
        });
        // AbrirDialogo answers false when the dialog is cancelled.
        QVERIFY(!m_caja->AbrirDialogo());
        QCOMPARE(marcado, QStringLiteral("José Pérez"));
        QCOMPARE(m_caja->currentText(), QStringLiteral("PEPE"));
        QCOMPARE(elegido.count(), 0);
    }

    void UnaCajaEditableTomaElValorAunqueNoEsteEnSusElementos()
    {
        // A value of the list that the box does not offer: an editable box
        // shows it as typed; a fixed box keeps its value.
        for (const bool editable : {true, false}) {
            m_caja->clear();
            m_caja->setEditable(editable);
            // Only ANA is offered, so PEPE, picked in the dialog, is not among the box's items.
            m_caja->addItems({QString(), QStringLiteral("ANA")});
            m_caja->setCurrentIndex(1);
            EnElDialogo([](QDialog& dialogo) {
                QTest::keyClicks(dialogo.findChild<QLineEdit*>(QStringLiteral("EdBuscar")), "PE");
                dialogo.accept();
            });
            // AbrirDialogo answers true only when the box took the value, which needs an editable
            // box here.
            QCOMPARE(m_caja->AbrirDialogo(), editable);
            QCOMPARE(m_caja->currentText(),
                     editable ? QStringLiteral("PEPE") : QStringLiteral("ANA"));
        }
    }

    void LoEscritoSigueComoEnUnaCajaCorriente()
    {
        // Typing does not open the dialog: a pattern that is no row stays.
        m_caja->setEditable(true);
        // The box is shown so that typing into its line edit behaves as it would on screen.
        m_caja->show();
        m_caja->lineEdit()->clear();
        QTest::keyClicks(m_caja->lineEdit(), "P*");
        QCOMPARE(m_caja->currentText(), QStringLiteral("P*"));
        // No modal dialog was opened by typing.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Without FijarLista there is no dialog: AbrirDialogo answers false and the first item stays.
    void SinListaEsUnaCajaCorriente()
    {
        CajaBusqueda caja;
        caja.addItems({QStringLiteral("G"), QStringLiteral("B")});
        QVERIFY(!caja.AbrirDialogo());
        QCOMPARE(caja.currentText(), QStringLiteral("G"));
    }

private:
    // Runs accion on the look-up dialog once it is open.
    void EnElDialogo(std::function<void(QDialog&)> accion)
    {
        // The zero-delay timer fires once the modal dialog's event loop is running; accion is
        // captured by value because the lambda outlives this call.
        QTimer::singleShot(0, this, [accion] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            accion(*dialogo);
        });
    }

    // Declared in dependency order; cleanup releases them in reverse.
    std::unique_ptr<CarpetaTemporal> m_carpeta;
    std::unique_ptr<Cursor> m_lista;
    std::unique_ptr<CajaBusqueda> m_caja;
};

QTEST_MAIN(CajaBusquedaTest)
#include "CajaBusqueda_test.moc"
