/*
 * Tests a widget that frames one chosen control of a form and lets the user move or resize it with
 * the mouse or the arrow keys. Each test builds a fresh FormularioPrueba and points the sizer at a
 * control with SetTarget, a press or a key. It then drives the sizer through QTest and checks the
 * control's geometry, the sizer's own geometry, the current Operacion and how often OnMoved and
 * OnResized fired. The fixture's OnTargetChanging handler is how the form vetoes targets, and
 * presses, SetTarget and Tab are all expected to honour it.
 */
#include "core/ui/TSizeControl.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QRect)

namespace {

// A form of 400 x 300: a panel at (40, 40) holding a label, a second label,
// and a button the form refuses to have selected.
struct FormularioPrueba
{
    FormularioPrueba()
    {
        formulario.resize(400, 300);
        panel = new QWidget(&formulario);
        panel->setGeometry(40, 40, 160, 80);
        etiqueta = new QLabel(QStringLiteral("ASIG"), panel);
        etiqueta->setGeometry(10, 10, 50, 20);
        otra = new QLabel(QStringLiteral("PROF"), &formulario);
        otra->setGeometry(250, 40, 60, 20);
        boton = new QPushButton(QStringLiteral("Boton"), &formulario);
        boton->setGeometry(250, 200, 80, 30);
        sizer = new TSizeControl(formulario);
        sizer->OnTargetChanging = [this](QWidget* nuevo, bool& valido) {
            valido = nuevo != boton && !(todosRechazados && nuevo != nullptr);
        };
        // These counters let tests check that one notice fires per key press or per finished drag,
        // and none for the intermediate mouse moves.
        sizer->OnMoved = [this](const QRect&) { ++movidos; };
        sizer->OnResized = [this](const QRect&) { ++redimensionados; };
        formulario.show();
    }

    QWidget formulario;
    QWidget* panel;
    QLabel* etiqueta;
    QLabel* otra;
    QPushButton* boton;
    TSizeControl* sizer;
    // Set partway through the Tab walk to make every control unacceptable.
    bool todosRechazados = false;
    int movidos = 0;
    int redimensionados = 0;
};

} // namespace

// The control sizer on a test form, driven with the mouse and the keyboard.
class TSizeControlTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts the label at inicio and types the space-separated tokens in teclas. Plain
    // arrows move by one pixel and count as moves, while Shift+Right grows and Shift+Left or
    // Shift+Up shrink by one and count as resizes.
    void Teclado_data()
    {
        QTest::addColumn<QRect>("inicio");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QRect>("esperado");
        QTest::addColumn<int>("movidos");
        QTest::addColumn<int>("redimensionados");
        const QRect r(10, 10, 50, 20);
        QTest::newRow("Derecha") << r << "R" << QRect(11, 10, 50, 20) << 1 << 0;
        QTest::newRow("IzquierdaDos") << r << "L L" << QRect(8, 10, 50, 20) << 2 << 0;
        QTest::newRow("ArribaYAbajo") << r << "U D D" << QRect(10, 11, 50, 20) << 3 << 0;
        QTest::newRow("MayusDerechaCrece") << r << "SR" << QRect(10, 10, 51, 20) << 0 << 1;
        QTest::newRow("MayusArribaEncoge") << r << "SU" << QRect(10, 10, 50, 19) << 0 << 1;
        // Width 5 is the floor: SR takes it to 6, the first SL brings it back to 5, and the next
        // two SL leave it at 5 yet still count, giving four resizes.
        QTest::newRow("CincoCreceYVuelveAlMinimo")
            << QRect(10, 10, 5, 20) << "SR SL SL SL" << QRect(10, 10, 5, 20) << 0 << 4;
        // Height 6 shrinks to 5 on the first SU and stays there, yet each of the three presses
        // still fires OnResized.
        QTest::newRow("AltoNoBajaDelMinimo")
            << QRect(10, 10, 50, 6) << "SU SU SU" << QRect(10, 10, 50, 5) << 0 << 3;
    }
    void Teclado()
    {
        QFETCH(QRect, inicio);
        QFETCH(QString, teclas);
        QFETCH(QRect, esperado);
        FormularioPrueba f;
        f.etiqueta->setGeometry(inicio);
        f.sizer->SetTarget(f.etiqueta);
        QCOMPARE(f.sizer->Target(), f.etiqueta);
        // This keeps the widest width seen after any key, so the CincoCreceYVuelveAlMinimo row can
        // prove that the label really reached 6 before coming back.
        int anchoMaximo = 0;
        for (const QString& t : teclas.split(' ')) {
            // A leading S in a token adds Shift and the last letter picks the arrow; any token not
            // ending in R, L or U means Down.
            const Qt::KeyboardModifiers mods = t.startsWith('S') ? Qt::ShiftModifier
                                                                  : Qt::NoModifier;
            const Qt::Key tecla = t.endsWith('R') ? Qt::Key_Right
                : t.endsWith('L')                 ? Qt::Key_Left
                : t.endsWith('U')                 ? Qt::Key_Up
                                                  : Qt::Key_Down;
            QTest::keyClick(f.sizer, tecla, mods);
            anchoMaximo = std::max(anchoMaximo, f.etiqueta->width());
        }
        QCOMPARE(f.etiqueta->geometry(), esperado);
        QCOMPARE(f.sizer->geometry(), esperado); // the frame follows
        QTEST(f.movidos, "movidos");
        QTEST(f.redimensionados, "redimensionados");
        if (QTest::currentDataTag() == QByteArray("CincoCreceYVuelveAlMinimo"))
            QCOMPARE(anchoMaximo, 6);
    }

    // pulsado is in the sizer's coordinates, which match the label's because the sizer covers it.
    // A press 1 or 2 pixels inside an edge or corner, as at x 48 of width 50, resizes, and any
    // other point moves; a grid of 0 or 1 means no snapping.
    void Raton_data()
    {
        QTest::addColumn<int>("rejilla");
        QTest::addColumn<QPoint>("pulsado");
        QTest::addColumn<QPoint>("desplazamiento");
        QTest::addColumn<QRect>("esperado");
        QTest::addColumn<bool>("redimensiona");
        // The label starts at (10, 10, 50, 20) in the panel, which is at
        // (40, 40) on the form: its left side is at 50 in form coordinates.
        QTest::newRow("MoverSinRejilla")
            << 0 << QPoint(20, 10) << QPoint(13, 7) << QRect(23, 17, 50, 20) << false;
        // Left 59 and right 109 on the form: 3 past 56 goes back, 5 past
        // 104 goes on to 112; top 56 stays, bottom 76 (4 past) goes on.
        QTest::newRow("Rejilla8TresPasadoVuelve")
            << 8 << QPoint(20, 10) << QPoint(9, 6) << QRect(16, 16, 56, 24) << false;
        // Left 60 on the form is 4 past 56, exactly half a step, so it goes on to 64 while the
        // right side still snaps to 112, leaving width 48.
        QTest::newRow("Rejilla8CuatroPasadoSigue")
            << 8 << QPoint(20, 10) << QPoint(10, 6) << QRect(24, 16, 48, 24) << false;
        // Grid 1 leaves every position as it is, so the label lands at 19, 16 as it would with no
        // grid.
        QTest::newRow("Rejilla1NoAjusta")
            << 1 << QPoint(20, 10) << QPoint(9, 6) << QRect(19, 16, 50, 20) << false;
        // With grid 2 the label would sit at 53, 53 on the form; one past an even line is half a
        // step and goes on to 54, which is 14, 14 in the panel.
        QTest::newRow("Rejilla2DelDialogo")
            << 2 << QPoint(20, 10) << QPoint(3, 3) << QRect(14, 14, 50, 20) << false;
        // The panel is 160 by 80, so a 50 by 20 label can go no further than 110, 60.
        QTest::newRow("MoverNoSaleDelPadre")
            << 0 << QPoint(20, 10) << QPoint(500, 500) << QRect(110, 60, 50, 20) << false;
        QTest::newRow("MoverNoPasaElOrigen")
            << 0 << QPoint(20, 10) << QPoint(-50, -50) << QRect(0, 0, 50, 20) << false;
        // Pressed 2 pixels inside the right edge, only the width follows the pointer and the
        // vertical 30 is ignored.
        QTest::newRow("LadoDerecho")
            << 0 << QPoint(48, 10) << QPoint(15, 30) << QRect(10, 10, 65, 20) << true;
        // The top-left corner moves both the left and top sides, so the size grows by as much as
        // the origin moves back.
        QTest::newRow("EsquinaSuperiorIzquierda")
            << 0 << QPoint(1, 1) << QPoint(-4, -3) << QRect(6, 7, 54, 23) << true;
        QTest::newRow("EsquinaInferiorDerecha")
            << 0 << QPoint(48, 18) << QPoint(5, 4) << QRect(10, 10, 55, 24) << true;
        // The width never drops below 5, however far the right side is dragged left.
        QTest::newRow("LadoDerechoNoBajaDelMinimo")
            << 0 << QPoint(48, 10) << QPoint(-100, 0) << QRect(10, 10, 5, 20) << true;
        // The left side stops 5 pixels short of the fixed right side at 60.
        QTest::newRow("LadoIzquierdoNoPasaElDerecho")
            << 0 << QPoint(1, 10) << QPoint(100, 0) << QRect(55, 10, 5, 20) << true;
        // The bottom stops at the panel's height of 80, so from y 10 the height is 70.
        QTest::newRow("LadoInferiorNoSaleDelPadre")
            << 0 << QPoint(20, 18) << QPoint(0, 300) << QRect(10, 10, 50, 70) << true;
    }
    void Raton()
    {
        QFETCH(int, rejilla);
        QFETCH(QPoint, pulsado);
        QFETCH(QPoint, desplazamiento);
        QFETCH(QRect, esperado);
        QFETCH(bool, redimensiona);
        FormularioPrueba f;
        f.sizer->SetGridSize(rejilla);
        f.sizer->SetSnapToGrid(true);
        f.sizer->SetTarget(f.etiqueta);
        QTest::mouseMove(f.sizer, pulsado);
        QTest::mousePress(f.sizer, Qt::LeftButton, {}, pulsado);
        QCOMPARE(f.sizer->Operacion(), redimensiona ? TMouseOp::moResizing : TMouseOp::moMoving);
        QTest::mouseMove(f.sizer, pulsado + desplazamiento / 2);
        QCOMPARE(f.etiqueta->pos(), QPoint(10, 10)); // only the drag rectangle moves
        QTest::mouseMove(f.sizer, pulsado + desplazamiento);
        // The release applies the drag: label and frame take the final rectangle, the operation
        // returns to moNone and exactly one notice fires.
        QTest::mouseRelease(f.sizer, Qt::LeftButton, {}, pulsado + desplazamiento);
        QCOMPARE(f.etiqueta->geometry(), esperado);
        QCOMPARE(f.sizer->geometry(), esperado);
        QCOMPARE(f.sizer->Operacion(), TMouseOp::moNone);
        QCOMPARE(f.movidos, redimensiona ? 0 : 1);
        QCOMPARE(f.redimensionados, redimensiona ? 1 : 0);
    }

    // A press on a form control other than the sizer both selects it and starts a move in the same
    // gesture.
    void UnaPulsacionEligeYArrastra()
    {
        FormularioPrueba f;
        f.sizer->SetGridSize(0);
        f.sizer->SetTarget(f.panel);
        QTest::mousePress(f.otra, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.sizer->Target(), f.otra);
        QCOMPARE(f.sizer->Operacion(), TMouseOp::moMoving);
        // The rest of the gesture reaches the label that was pressed.
        QTest::mouseMove(f.otra, QPoint(25, 15));
        QTest::mouseRelease(f.otra, Qt::LeftButton, {}, QPoint(25, 15));
        // Going from (5, 5) to (25, 15) is a 20, 10 drag, which moves the label from 250, 40 to
        // 270, 50 with no grid.
        QCOMPARE(f.otra->geometry(), QRect(270, 50, 60, 20));
        QCOMPARE(f.movidos, 1);
    }

    // Once the press picks the label, sizer coordinates follow it: (15, 15) over the panel is (5,
    // 5) over the label, so moving to (9, 7) is a 4, 2 drag that ends at 14, 12.
    void PulsarUnHijoDelTargetLoElige()
    {
        FormularioPrueba f;
        f.sizer->SetGridSize(0);
        f.sizer->SetTarget(f.panel);
        // The sizer lies over the panel; (15, 15) is over its label.
        QTest::mousePress(f.sizer, Qt::LeftButton, {}, QPoint(15, 15));
        QCOMPARE(f.sizer->Target(), f.etiqueta);
        QTest::mouseMove(f.sizer, QPoint(5, 5) + QPoint(4, 2));
        QTest::mouseRelease(f.sizer, Qt::LeftButton, {}, QPoint(9, 7));
        QCOMPARE(f.etiqueta->geometry(), QRect(14, 12, 50, 20));
    }

    // Refusals apply both to presses and to SetTarget, and a refused press also starts no
    // operation.
    void ControlRechazadoOBotonAjeno()
    {
        FormularioPrueba f;
        f.sizer->SetTarget(f.panel);
        QTest::mousePress(f.boton, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.sizer->Target(), f.panel);
        QCOMPARE(f.sizer->Operacion(), TMouseOp::moNone);
        QTest::mouseRelease(f.boton, Qt::LeftButton, {}, QPoint(5, 5));
        f.sizer->SetTarget(f.boton);
        QCOMPARE(f.sizer->Target(), f.panel);
        // The middle button is not among MouseButtons.
        QTest::mousePress(f.otra, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(f.sizer->Target(), f.panel);
    }

    // Escape climbs to the target's parent, but the form itself is never taken, so a second Escape
    // from the panel clears the target and hides the sizer.
    void Escape()
    {
        FormularioPrueba f;
        f.sizer->SetTarget(f.etiqueta);
        QTest::keyClick(f.sizer, Qt::Key_Escape);
        QCOMPARE(f.sizer->Target(), f.panel);
        QTest::keyClick(f.sizer, Qt::Key_Escape);
        QCOMPARE(f.sizer->Target(), nullptr);
        QVERIFY(!f.sizer->isVisible());
    }

    // Tab walks the form's controls depth first and wraps at the end, skipping the refused button:
    // panel, its label, the second label, then the panel again. Backtab walks the same order in
    // reverse.
    void TabRecorreElArbolSaltandoLosRechazados()
    {
        FormularioPrueba f;
        f.sizer->SetTarget(f.panel);
        QWidget* const adelante[] = {f.etiqueta, f.otra, f.panel, f.etiqueta};
        for (QWidget* esperado : adelante) {
            QTest::keyClick(f.sizer, Qt::Key_Tab);
            QCOMPARE(f.sizer->Target(), esperado);
        }
        QWidget* const atras[] = {f.panel, f.otra, f.etiqueta};
        for (QWidget* esperado : atras) {
            QTest::keyClick(f.sizer, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(f.sizer->Target(), esperado);
        }
        // Every control refused: the walk ends and the target stays.
        f.todosRechazados = true;
        QTest::keyClick(f.sizer, Qt::Key_Tab);
        QCOMPARE(f.sizer->Target(), f.etiqueta);
    }

    // The default grid is 8, and values such as -1 and 51 are ignored while 50 is accepted; other
    // tests set 0 to turn snapping off.
    void RejillaFueraDeRangoSeIgnora()
    {
        FormularioPrueba f;
        QCOMPARE(f.sizer->GridSize(), 8);
        f.sizer->SetGridSize(51);
        f.sizer->SetGridSize(-1);
        QCOMPARE(f.sizer->GridSize(), 8);
        f.sizer->SetGridSize(50);
        QCOMPARE(f.sizer->GridSize(), 50);
    }

    // Disabling the sizer hides it and stops presses on the form from changing the target.
    void DeshabilitadoNoEligeNiSeMuestra()
    {
        FormularioPrueba f;
        f.sizer->SetTarget(f.panel);
        QVERIFY(f.sizer->isVisible());
        f.sizer->setEnabled(false);
        QVERIFY(!f.sizer->isVisible());
        QTest::mousePress(f.otra, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.sizer->Target(), f.panel);
    }
};

QTEST_MAIN(TSizeControlTest)
#include "TSizeControl_test.moc"
