#include "core/ui/TMainForm.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

#include "core/ui/InterlocutorQt.h"
#include "core/ui/TFormAyuda.h"

#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/EditorColumna.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/editing/ui/RejillasMarco.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The layouts and keys of the main window as the user meets them on the
// sample school at 1366×768, with the program's real message boxes.
class DisposicionYTeclasTest : public ProgramaPrueba<InterlocutorQt>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConEjemplo());
        m_programa->Ventana().resize(1366, 768);
        QVERIFY(Reactivar());
    }
    void cleanup() { Limpiar(); }

    // "Ver solo Solución" leaves the data frame 80 pixels high, the rest to
    // the timetable; "Ver Datos y Solución" shares the height again.
    void VerSoloSolucion()
    {
        TMainForm& ventana = m_programa->Ventana();
        auto* division = Hijo<QSplitter>(ventana, "SplitHor");
        QTest::mouseClick(Boton("SBLayout3"), Qt::LeftButton);
        QTRY_COMPARE(division->sizes().value(0), 80);
        QCOMPARE(ventana.MarcoDatos()->height(), 80);
        QTest::mouseClick(Boton("SBLayout1"), Qt::LeftButton);
        QTRY_VERIFY(division->sizes().value(0) > 200);
    }

    // A letter in line 1's Nº Alum is refused with "… admite solo un
    // número … Pulse Esc …"; the box closed with a click on Aceptar, the
    // next key works at once, where the user types it: Esc gives the value
    // up, Return and Shift+Return (after typing a number) post it.
    void TeclasTrasUnRechazo_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Intro") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Mayús+Intro") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    }
    void TeclasTrasUnRechazo()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QTableView* grid = RejillaLineas();
        const QModelIndex celda = grid->model()->index(0, ColumnaDeRejilla(grid, "NALUM"));
        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        QTRY_COMPARE(grid->currentIndex(), celda);
        const QString antes = celda.data().toString();

        bool aceptado = false;
        CuandoAparezca("", [&aceptado](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            QVERIFY(caja);
            QVERIFY(caja->text().contains(QStringLiteral("admite solo un n")));
            QTest::mouseClick(caja->button(QMessageBox::Ok), Qt::LeftButton);
            aceptado = true;
        });
        // The first key opens the cell's editor; Return posts what it holds.
        QTest::keyClicks(grid, "x");
        if (QWidget* edicion = QApplication::focusWidget(); edicion && edicion != grid)
            QTest::keyClick(edicion, Qt::Key_Return);
        QTRY_VERIFY(aceptado);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The keyboard is back in the cell, with nothing else done.
        QTRY_VERIFY(QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget()));
        // Where the keys go now, as the window system sends them.
        const auto pulsar = [](int k, int m) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k),
                            static_cast<Qt::KeyboardModifiers>(m));
        };
        if (tecla == Qt::Key_Escape) {
            pulsar(tecla, modificadores);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            QCOMPARE(celda.data().toString(), antes);
            return;
        }
        auto* edicion = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edicion);
        edicion->selectAll();
        QTest::keyClicks(edicion, "31");
        pulsar(tecla, modificadores);
        QTRY_COMPARE(celda.data().toString(), QStringLiteral("31"));
    }

    // F1 in the dialogs that had no help of their own: "Imprimir en" (the
    // paper of a list, printing the subject names) opens the printing
    // help, the two "Cambio de idioma" windows that of the languages.
    void F1EnLosDialogos_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QString>("cerrar");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("Imprimir en") << "MImprimir"
                                     << "FormConfImp"
                                     << "BitBtn1"
                                     << "imprimir.html";
        QTest::newRow("Cambio de idioma") << "MCambioIdioma"
                                          << "FormCambioIdioma2"
                                          << "BSalir"
                                          << "idiomas.html";
        QTest::newRow("Cambio de textos en impresión") << "MCambioTextosImpHorarios"
                                                       << "FormCambioIdioma"
                                                       << "BOK"
                                                       << "idiomas.html";
    }
    void F1EnLosDialogos()
    {
        QFETCH(QString, orden);
        QFETCH(QString, dialogo);
        QFETCH(QString, cerrar);
        QFETCH(QString, pagina);
        QString abierta;
        CuandoAparezca(dialogo, [&abierta, cerrar](QWidget* w) {
            w->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), w);
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_F1);
            abierta = AyudaAbierta();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            if (auto* boton = w->findChild<QPushButton*>(cerrar))
                boton->click();
            else
                static_cast<QDialog*>(w)->reject();
        });
        Accion(orden.toLatin1().constData())->trigger();
        QCOMPARE(abierta, pagina);
    }

    // In the lines grid, a click on the docked solution window's "Sin
    // colocar" tab, then F1: the solution window's help, as after a click
    // on its page.
    void F1TrasUnaPestanaDeLaSolucion()
    {
        QTableView* grid = RejillaLineas();
        QTRY_VERIFY(grid->hasFocus());
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        QVERIFY(marco);
        ClicEnPestana(marco, "TabSinColocar");
        QVERIFY(CorrerLoEncolado());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(AyudaAbierta(), QStringLiteral("soluciones.html"));
    }

private:
    // The page the help window shows, the window closed; empty when none
    // shows.
    static QString AyudaAbierta()
    {
        TFormAyuda* ayuda = nullptr;
        const bool vista = QTest::qWaitFor([&ayuda] {
            for (QWidget* ventana : QApplication::topLevelWidgets())
                if (auto* esta = qobject_cast<TFormAyuda*>(ventana); esta && esta->isVisible())
                    ayuda = esta;
            return ayuda != nullptr;
        });
        if (!vista)
            return {};
        const QString pagina = ayuda->PaginaActual();
        ayuda->close();
        return pagina;
    }
};

QTEST_MAIN(DisposicionYTeclasTest)
#include "DisposicionYTeclas_test.moc"
