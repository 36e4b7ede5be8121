/*
 * Drives the changes dialog and its viewer as a user would. Each test fills the global combination
 * table with the CambiosPrueba helpers, arranges a callback for when the named window appears, and
 * presses that window's buttons from inside it. Because the callbacks run while the modal dialog
 * is open, they capture into locals by reference, and the test compares those locals after
 * MostrarCambios returns. The viewer tests build a TFormVerCambios straight over the main window
 * and inspect its grids. init gives every test a fresh home folder, scripted user and main window.
 */
#include "engine/ui/TFormCambios.h"

#include "engine/ui/TFormVerCambios.h"

#include "tests/engine/CambiosPrueba.h"
#include "tests/engine/ui/GeneracionPrueba.h"

#include "engine/Valoracion.h"

#include "core/ui/TMainForm.h"

#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace CambiosPrueba;

namespace {

// Fails the current test when the button is missing or hidden; QVERIFY2 returns only from this
// helper, so the calling callback carries on after such a failure.
void Pulsar(QWidget* ventana, const char* boton)
{
    auto* b = ventana->findChild<QPushButton*>(boton);
    QVERIFY2(b, boton);
    QVERIFY2(b->isVisible(), boton);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString Texto(QWidget* ventana, const char* rotulo)
{
    auto* l = ventana->findChild<QLabel*>(rotulo);
    return l ? l->text() : QStringLiteral("<none>");
}

// Grids of the viewer on the page of a kind.
QList<QWidget*> Rejillas(QWidget* visor, const char* caja)
{
    // The box name must exist: the scroll area and its inner widget are used without a null check.
    return visor->findChild<QScrollArea*>(caja)->widget()->findChildren<QWidget*>("RejillaCambios");
}

} // namespace

class TFormCambiosTest : public QObject
{
    Q_OBJECT

private:
    // Home folder of the test, rebuilt by init and released in cleanup after the main window.
    std::unique_ptr<QTemporaryDir> m_casa;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TMainForm> m_ventana;
    // Index of the session that Combinaciones moves; -1 until Combinaciones runs, and
    // VisorGenerarYCasilla reuses it for slot 200.
    int m_movida = -1;

    // n combinations: combination k moves one session of P1/1A/A1 from
    // Monday's first hour to hour k + 2, and scores 10 * (k + 1).
    void Combinaciones(int n)
    {
        Preparar(5, 6, false);
        m_movida = Sesion(0, 0, 0, 0, 2);
        PonerCadena(m_movida, 0);
        for (int k = 0; k < n; ++k) {
            // Destinations count two units per hour: k = 2 gives 6, which the three-combination
            // test reads back from the grid as Lunes(4.0).
            Cambiar(k, m_movida, 2 * (k + 1), 0);
            // Valoracion[7] is the value the dialog shows: the third combination (k = 2) scores 30
            // and is read back as "30.0".
            TablaCombinaciones[k].Valoracion[7] = 10.0f * (k + 1);
        }
    }

    // Combination 0 moves a session of each of two teachers, of one group,
    // in two rooms.
    void DosSesionesMovidas()
    {
        Preparar(5, 6, false);
        // The two sessions give the viewer two teacher grids (P1, P2) but only one group grid, and
        // the test expects two room grids.
        const int a = Sesion(0, 0, 0, 0, 2);
        const int b = Sesion(1, 0, 1, 1, 2);
        Cambiar(0, a, 2, 0);
        Cambiar(0, b, 4, -1);
    }

private slots:
    void init()
    {
        m_casa = CasaDePrueba();
        m_usuario = InterlocutorGuion{};
        m_ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        // Every test needs the model the window reserves, so init fails at once without it.
        QVERIFY(m_ventana->ModeloReservado());
        // Resets the slot that Poner writes, so one test's choice does not carry over to the next.
        CombinacionActual = 0;
    }

    void cleanup()
    {
        // Torn down in the reverse order of init.
        m_ventana.reset();
        m_casa.reset();
    }

    void UnaSolaCombinacionNoSeMueve()
    {
        Combinaciones(1);
        QStringList actuales;
        std::string estadoAbierto;
        int ocupadoAbierto = 0;
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            estadoAbierto = m_usuario.estado;
            ocupadoAbierto = m_usuario.ocupado;
            for (const char* b : {"BAnterior", "BSiguiente", "BPrimera", "BUltima"}) {
                Pulsar(d, b);
                actuales << Texto(d, "LActual");
            }
            actuales << Texto(d, "LCombinaciones");
            Pulsar(d, "BPoner");
        });

        // The only combination shows as "Actual: 1", but Poner returns its zero-based index 0.
        QCOMPARE(MostrarCambios(*m_ventana), 0);

        QCOMPARE(actuales, (QStringList{"Actual: 1", "Actual: 1", "Actual: 1", "Actual: 1",
                                        "Combinaciones: 1"}));
        // While the dialog is open the user sees the working state and a busy count of 1; both are
        // cleared once it returns.
        QCOMPARE(estadoAbierto, std::string(" - Trabajando . . ."));
        QCOMPARE(ocupadoAbierto, 1);
        QCOMPARE(m_usuario.estado, std::string());
        QCOMPARE(m_usuario.ocupado, 0);
    }

    void TresCombinacionesEntreLimites()
    {
        Combinaciones(3);
        QStringList actuales;
        QString valor, destino;
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            for (const char* b : {"BSiguiente", "BSiguiente", "BSiguiente"}) {
                Pulsar(d, b);
                actuales << Texto(d, "LActual");
            }
            for (const char* b : {"BAnterior", "BAnterior", "BAnterior", "BUltima"}) {
                Pulsar(d, b);
                actuales << Texto(d, "LActual");
            }
            valor = Texto(d, "labValor");
            QTableWidget* rejilla = d->findChild<QTableWidget*>("StringGridCambios");
            // Column 9 of the first row holds the destination of the moved session.
            destino = rejilla->item(0, 9) ? rejilla->item(0, 9)->text() : QString();
            Pulsar(d, "BPoner");
        });

        // The last combination shown is the third, so Poner returns 2 and also stores 2 in
        // CombinacionActual.
        QCOMPARE(MostrarCambios(*m_ventana), 2);

        // Next stops at the third and Previous at the first: 2, 3, 3, then 2, 1, 1, then Last
        // jumps to 3.
        QCOMPARE(actuales, (QStringList{"Actual: 2", "Actual: 3", "Actual: 3", "Actual: 2",
                                        "Actual: 1", "Actual: 1", "Actual: 3"}));
        QCOMPARE(valor, QStringLiteral("30.0"));
        QCOMPARE(destino, QStringLiteral("Lunes(4.0)"));
        QCOMPARE(CombinacionActual, 2);
    }

    void CuentaDanadaNoLlegaALaRanuraDeTrabajo()
    {
        Combinaciones(3);
        // A count beyond the three combinations that were filled; navigation is expected to stop
        // at 200 whatever the count says.
        NumCombinaciones = 500;
        QStringList actuales;
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            Pulsar(d, "BUltima");
            Pulsar(d, "BSiguiente");
            actuales << Texto(d, "LActual");
            Pulsar(d, "BPoner");
        });

        // Last and then Next stop at the 200th combination, index 199, and never reach slot 200,
        // which VisorGenerarYCasilla uses for a manual change.
        QCOMPARE(MostrarCambios(*m_ventana), 199);
        QCOMPARE(actuales, QStringList{"Actual: 200"});
    }

    void Respuestas_data()
    {
        QTest::addColumn<QString>("boton"); // "" closes the window
        QTest::addColumn<int>("respuesta");
        // NoPoner and the close box both answer -1; Alto answers -2.
        QTest::newRow("NoPoner") << "BNoPoner" << -1;
        QTest::newRow("Parar") << "BAlto" << -2;
        QTest::newRow("CasillaDeCierre") << "" << -1;
    }

    void Respuestas()
    {
        QFETCH(QString, boton);
        QFETCH(int, respuesta);
        Combinaciones(3);
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            Pulsar(d, "BSiguiente");
            if (boton.isEmpty())
                d->close();
            else
                Pulsar(d, boton.toLatin1().constData());
        });

        QCOMPARE(MostrarCambios(*m_ventana), respuesta);
        // Every way out leaves the busy count at zero.
        QCOMPARE(m_usuario.ocupado, 0);
    }

    void DesdeElVisor_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("vuelve"); // the changes dialog stays open
        QTest::addColumn<int>("respuesta");
        // Poner answers 1 because BSiguiente made the second combination current; Poner and Alto
        // in the viewer end the changes dialog too.
        QTest::newRow("Poner") << "BPoner" << false << 1;
        QTest::newRow("Alto") << "BAlto" << false << -2;
        QTest::newRow("NoPoner") << "BNoPoner" << true << -1;
    }

    void DesdeElVisor()
    {
        QFETCH(QString, boton);
        QFETCH(bool, vuelve);
        QFETCH(int, respuesta);
        Combinaciones(3);
        bool volvio = false;
        bool sinGenerar = false;
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            Pulsar(d, "BSiguiente");
            // Registered inside the dialog's callback, so it is armed only when BVerCambios opens
            // the viewer.
            CuandoAparezca("FormVerCambios", [&](QWidget* v) {
                // A viewer opened from the changes dialog hides its generate button.
                sinGenerar = Hijo<QPushButton>(v, "BPonerDesplazadas")->isHidden();
                Pulsar(v, boton.toLatin1().constData());
            });
            Pulsar(d, "BVerCambios"); // runs the viewer's loop
            volvio = d->isVisible();
            // Only NoPoner returns to the changes dialog; the test then closes it with its own
            // NoPoner, which gives -1.
            if (volvio)
                Pulsar(d, "BNoPoner");
        });

        QCOMPARE(MostrarCambios(*m_ventana), respuesta);
        QCOMPARE(volvio, vuelve);
        QVERIFY(sinGenerar);
    }

    void LaRejillaListaTodasLasSesiones()
    {
        Preparar(5, 6, false);
        // Twenty-five changes in combination 0, cycling k % 3 and k % 6, so many of them repeat;
        // the grid must still list one row for each change.
        for (int k = 0; k < 25; ++k)
            Cambiar(0, Sesion(k % 3, 0, 0, 0, 2), -1, 2 * (k % 6));
        int filas = 0;
        QString ultima;
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            QTableWidget* rejilla = d->findChild<QTableWidget*>("StringGridCambios");
            filas = rejilla->rowCount();
            ultima = rejilla->item(24, 0) ? rejilla->item(24, 0)->text() : QString();
            Pulsar(d, "BPoner");
        });

        QCOMPARE(MostrarCambios(*m_ventana), 0);
        QCOMPARE(filas, 25);
        // Rows are numbered from 1 with a leading space, so row index 24 reads " 25".
        QCOMPARE(ultima, QStringLiteral(" 25"));
    }

    void SalvarEstadoDejaElDialogo()
    {
        Combinaciones(3);
        // Points the data path into the test home, so the saved state is expected there as
        // CENTRO.Z01.
        RutaDatos = (fs::path(m_casa->path().toStdString()) / "CENTRO.DAT").string();
        QString antes, despues;
        bool abierto = false;
        CuandoAparezca("FormCambios", [&](QWidget* d) {
            Pulsar(d, "BSiguiente");
            antes = Texto(d, "LActual");
            Pulsar(d, "BSalvarEstado");
            despues = Texto(d, "LActual");
            abierto = d->isVisible();
            Pulsar(d, "BNoPoner");
        });

        QCOMPARE(MostrarCambios(*m_ventana), -1);
        QVERIFY(abierto);
        // Saving the state keeps both the dialog open and the current combination unchanged.
        QCOMPARE(despues, antes);
        QVERIFY(fs::exists(fs::path(m_casa->path().toStdString()) / "CENTRO.Z01"));
        QVERIFY(m_usuario.avisos.empty());
    }

    void VisorUnaRejillaPorEntidadTocada()
    {
        DosSesionesMovidas();
        TFormVerCambios visor(TFormVerCambios::ModoCambios, m_ventana.get());

        const QList<QWidget*> profes = Rejillas(&visor, "ScrollProfesores");
        QCOMPARE(profes.size(), 2);
        // The two teachers' grids carry the tags 1000 and 1001 and the group's grid carries 2000,
        // in that order.
        QCOMPARE(profes[0]->property("Tag").toInt(), 1000);
        QCOMPARE(profes[1]->property("Tag").toInt(), 1001);
        QCOMPARE(Rejillas(&visor, "ScrollGrupos").size(), 1);
        QCOMPARE(Rejillas(&visor, "ScrollGrupos")[0]->property("Tag").toInt(), 2000);
        QCOMPARE(Rejillas(&visor, "ScrollAulas").size(), 2);
        QStringList rotulos;
        for (QLabel* l : visor.findChild<QScrollArea*>("ScrollProfesores")
                             ->widget()
                             ->findChildren<QLabel*>("RotuloCambios"))
            rotulos << l->text();
        QCOMPARE(rotulos, (QStringList{" (P1)-Ana", " (P2)-Luis"}));
    }

    // Where no window manager maximises it, the viewer still opens large
    // enough to show every touched teacher's week whole, its label above it:
    // no hour row and no day column cut off.
    void VisorMuestraLasSemanasEnteras()
    {
        DosSesionesMovidas();
        TFormVerCambios visor(TFormVerCambios::ModoCambios, m_ventana.get());
        visor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visor));
        auto* caja = visor.findChild<QScrollArea*>("ScrollProfesores");
        QVERIFY(caja->isVisible());
        const QRect vista = caja->viewport()->rect();
        const QList<QWidget*> rejillas = Rejillas(&visor, "ScrollProfesores");
        QCOMPARE(rejillas.size(), 2);
        QList<QWidget*> partes = rejillas;
        for (QLabel* l : caja->widget()->findChildren<QLabel*>("RotuloCambios"))
            partes << l;
        for (QWidget* parte : partes) {
            // Maps each grid and label into viewport coordinates; each must lie wholly inside the
            // visible rectangle.
            const QRect donde(parte->mapTo(caja->viewport(), QPoint(0, 0)), parte->size());
            QVERIFY2(vista.contains(donde), qPrintable(QString("%1x%2 en %3x%4")
                                                           .arg(donde.right())
                                                           .arg(donde.bottom())
                                                           .arg(vista.width())
                                                           .arg(vista.height())));
        }
    }

    void VisorBotonesPorModo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("alto");
        QTest::addColumn<bool>("generar");
        // Manual-change mode shows the generate button but not Alto; the changes dialog's mode
        // shows the reverse.
        QTest::newRow("CambioManual") << TFormVerCambios::ModoCambioManual << false << true;
        QTest::newRow("DialogoDeCambios") << TFormVerCambios::ModoCambios << true << false;
    }

    void VisorBotonesPorModo()
    {
        QFETCH(int, modo);
        QFETCH(bool, alto);
        QFETCH(bool, generar);
        Combinaciones(1);
        TFormVerCambios visor(modo, m_ventana.get());
        visor.show();
        QCOMPARE(Hijo<QPushButton>(visor, "BAlto")->isVisible(), alto);
        QCOMPARE(Hijo<QPushButton>(visor, "BPonerDesplazadas")->isVisible(), generar);
        QVERIFY(Hijo<QPushButton>(visor, "BPoner")->isVisible());
        QVERIFY(Hijo<QPushButton>(visor, "BNoPoner")->isVisible());
    }

    void VisorGenerarYCasilla()
    {
        Combinaciones(1);
        CombinacionActual = 200; // a manual change's slot
        // Slot 200 gets a change of its own so the viewer has something to draw.
        Cambiar(200, m_movida, 4, 0);
        CuandoAparezca("FormVerCambios", [](QWidget* v) { Pulsar(v, "BPonerDesplazadas"); });
        // BPonerDesplazadas ends the viewer with ResultadoGenerar; the close box gives Rejected.
        QCOMPARE(VerCambios(m_ventana.get(), TFormVerCambios::ModoCambioManual),
                 TFormVerCambios::ResultadoGenerar);
        CuandoAparezca("FormVerCambios", [](QWidget* v) { v->close(); });
        QCOMPARE(VerCambios(m_ventana.get(), TFormVerCambios::ModoCambioManual),
                 int(QDialog::Rejected));
    }

    void VisorEstrechoUnaRejillaPorFila()
    {
        Preparar(5, 6, false);
        Cambiar(0, Sesion(0, 0, 0, 0, 2), 0, -1);
        Cambiar(0, Sesion(1, 0, 1, 0, 2), 2, -1);
        Cambiar(0, Sesion(2, 0, Ninguno, 0, 2), 4, -1);
        // These three lines give the third session a reassigned teacher with index 2, which is
        // expected to make a third teacher grid.
        VecSesion[2].ProfAsignado = 1;
        VecProf[2].Id = 2;
        VecSesion[2].ProfReasig = 2;

        TFormVerCambios visor(TFormVerCambios::ModoCambios, m_ventana.get());
        visor.resize(60, 300);
        visor.show();
        // Resized again after show, so the narrow size holds even if showing changed the geometry.
        visor.resize(60, 300);
        QTRY_VERIFY(visor.isVisible());

        const QList<QWidget*> profes = Rejillas(&visor, "ScrollProfesores");
        QCOMPARE(profes.size(), 3);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(profes[k]->pos().x(), 5);
        QVERIFY(profes[0]->y() < profes[1]->y() && profes[1]->y() < profes[2]->y());

        visor.resize(2000, 300);
        QCOMPARE(profes[2]->y(), profes[0]->y()); // all in one row again
    }

    void VisorPintaOrigenYDestino()
    {
        Combinaciones(1);
        // With two units per hour over the six hours set by Preparar, a day spans 12 units, so 16
        // falls on Tuesday.
        TablaCombinaciones[0].Cambios[0].Destino = 12 + 4; // Tuesday's third hour

        TFormVerCambios visor(TFormVerCambios::ModoCambios, m_ventana.get());
        QWidget* rejilla = Rejillas(&visor, "ScrollProfesores").value(0);
        QVERIFY(rejilla);
        const QImage imagen = rejilla->grab().toImage();

        // Column c starts at 19 + 33 * (c - 1), row w at 17 + 13 * (w - 1);
        // the right end of a cell carries no text.
        QCOMPARE(imagen.pixelColor(19 + 30, 17 + 1), QColor(0, 255, 0));
        // The destination is painted cyan at Tuesday, row 3: x = 19 + 33 + 30 = 82, y = 17 + 26 +
        // 1 = 44. The origin above it is green at Monday, row 1.
        QCOMPARE(imagen.pixelColor(19 + 33 + 30, 17 + 2 * 13 + 1), QColor(0, 255, 255));
        // Tuesday's second hour, which nothing touched, stays white.
        QCOMPARE(imagen.pixelColor(19 + 33 + 30, 17 + 13 + 1), QColor(Qt::white));
    }
};

QTEST_MAIN(TFormCambiosTest)
#include "TFormCambios_test.moc"
