/*
 * A selection frame that the user lays over one control of a form at a time, then moves or resizes
 * that control with the mouse or the arrow keys. It filters the events of the form and of every
 * widget inside it, adding new children as they appear, so a press anywhere on the form picks the
 * deepest control under the pointer, and Tab walks the controls in tree order. A mouse drag runs
 * Pulsar, then Arrastrar on each move (only a rubber band follows the pointer), then Soltar, which
 * snaps to the grid and sets the target's geometry. Every change of target is first offered to
 * OnTargetChanging; m_aprobado tells SetTarget that its caller already asked.
 */
#include "core/ui/TSizeControl.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace {

constexpr int Borde = 4; // the frame's width: presses on it size the target
// How many pixels in from each edge of the frame count as a handle: on a frame 60 wide, x = 56
// (above 55) is on the right side.
constexpr int ZonaAsa = 5;

bool EsFlecha(int tecla)
{
    return tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up
        || tecla == Qt::Key_Down;
}

// Which sides a handle moves.
bool MueveIzquierda(int asa) { return asa == 1 || asa == 2 || asa == 8; }
// Handle numbers as ActualizarCursor sets them, clockwise from the left side: 1 left, 2 top-left,
// 3 top, 4 top-right, 5 right, 6 bottom-right, 7 bottom, 8 bottom-left; 0 is the interior.
bool MueveArriba(int asa) { return asa == 2 || asa == 3 || asa == 4; }
bool MueveDerecha(int asa) { return asa == 4 || asa == 5 || asa == 6; }
bool MueveAbajo(int asa) { return asa == 6 || asa == 7 || asa == 8; }

} // namespace

// The frame is a child widget, so it can only cover controls inside the form; it stays hidden
// until SetTarget shows it over a target.
TSizeControl::TSizeControl(QWidget& formulario) : QWidget(&formulario), m_formulario(formulario)
{
    setGeometry(0, 0, 28, 28);
    // Strong focus lets the arrow keys, Escape and Tab reach the frame once Mostrar gives it the
    // focus.
    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mouseMoveEvent change the cursor over the handles while no button is held.
    setMouseTracking(true);
    // Only the frame is painted: the target shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
    Vigilar(&m_formulario);
}

TSizeControl::~TSizeControl() = default;

void TSizeControl::Vigilar(QObject* objeto)
{
    // The frame and the rubber band are skipped so that presses on them are not taken as presses
    // on the form.
    if (objeto == this || objeto == m_banda)
        return;
    objeto->installEventFilter(this);
    for (QObject* hijo : objeto->children())
        if (hijo->isWidgetType())
            Vigilar(hijo);
}

void TSizeControl::SetControlActions(TControlActions acciones)
{
    m_acciones = acciones;
    update();
}

void TSizeControl::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void TSizeControl::SetGridSize(int paso)
{
    // Steps outside 0..50 are ignored; 0 turns the grid off, because painting needs a step above 0
    // and snapping a step above 1.
    if (paso < 0 || paso > 50)
        return;
    m_rejilla = paso;
    m_formulario.update();
    update();
}

bool TSizeControl::DoTargetChanging(QWidget* control)
{
    // With no handler every control is accepted; the handler refuses one by setting valido to
    // false.
    bool valido = true;
    if (OnTargetChanging)
        OnTargetChanging(control, valido);
    return valido;
}

void TSizeControl::SetTarget(QWidget* control)
{
    // A caller that has already asked DoTargetChanging sets m_aprobado; it is spent here, so the
    // next call asks again.
    if (m_aprobado)
        m_aprobado = false;
    else if (control == m_target || dynamic_cast<TSizeControl*>(control) != nullptr
             || !DoTargetChanging(control))
        return;
    // A widget with no parent is a window of its own and cannot be framed, so the target becomes
    // null.
    m_target = control != nullptr && control->parentWidget() != nullptr ? control : nullptr;
    hide();
    QWidget* padre = m_target ? m_target->parentWidget() : &m_formulario;
    // The frame moves to the target's parent so that its geometry and the target's share one
    // coordinate system, and the target's geometry can be copied directly.
    if (parentWidget() != padre)
        setParent(padre);
    if (m_target) {
        setGeometry(m_target->geometry());
        // A disabled frame takes the new target but stays hidden; changeEvent shows it once the
        // frame is enabled.
        if (isEnabled()) {
            m_operacion = TMouseOp::moNone;
            Mostrar();
        }
    }
    // This is called for a null target as well, so listeners also learn that the selection was
    // cleared.
    if (OnTargetChanged)
        OnTargetChanged(m_target);
}

void TSizeControl::Mostrar()
{
    // Raised above its siblings, the frame is painted over the target rather than under it.
    raise();
    show();
    setFocus();
}

void TSizeControl::UpdateTargetCoords(TMouseOp operacion)
{
    if (!m_target)
        return;
    // The update before and after the move repaints both the old area and the new one.
    update();
    setGeometry(m_target->geometry());
    update();
    const QRect rect = m_target->geometry();
    // With moNone neither callback fires.
    if (operacion == TMouseOp::moResizing && OnResized)
        OnResized(rect);
    else if (operacion == TMouseOp::moMoving && OnMoved)
        OnMoved(rect);
}

void TSizeControl::FijarRectTarget(const QRect& rect, TMouseOp operacion)
{
    if (!m_target)
        return;
    m_target->setGeometry(rect);
    UpdateTargetCoords(operacion);
}

// --- the form's events ------------------------------------------------------

bool TSizeControl::eventFilter(QObject* objeto, QEvent* evento)
{
    // New widget children of any watched object are watched as well, which makes controls created
    // later selectable; the event itself still goes through.
    if (evento->type() == QEvent::ChildAdded) {
        QObject* hijo = static_cast<QChildEvent*>(evento)->child();
        if (hijo->isWidgetType())
            Vigilar(hijo);
        return false;
    }
    // While the frame is disabled, the form and its controls get all their events unchanged.
    if (!isEnabled() || !objeto->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(objeto);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        bool consumido = false;
        ElegirBajoRaton(control, static_cast<QMouseEvent*>(evento), consumido);
        // A consumed press never reaches the control, so a click on a button selects it and does
        // not press it.
        return consumido;
    }
    case QEvent::MouseMove:
        // A press on another control started the drag: that control
        // receives the rest of the gesture.
        if (m_operacion != TMouseOp::moNone) {
            Mover(*static_cast<QMouseEvent*>(evento));
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_operacion != TMouseOp::moNone) {
            Soltar();
            return true;
        }
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        // A target that is moved or resized from outside is followed by the frame; during a drag
        // the target does not change until Soltar.
        if (control == m_target && m_operacion == TMouseOp::moNone)
            setGeometry(m_target->geometry());
        return false;
    case QEvent::Paint:
        // The form paints nothing over its background: the dots drawn here
        // stay under its controls.
        if (control == &m_formulario && m_rejilla > 0)
            PintarRejilla(control);
        return false;
    case QEvent::Show:
        // The frame is raised again when the form is shown so it stays on top of the form's
        // controls.
        if (control == &m_formulario)
            raise();
        return false;
    default:
        return false;
    }
}

void TSizeControl::PintarRejilla(QWidget* formulario)
{
    // Dots are drawn every m_rejilla pixels from the form's corner: a step of 8 on a 100×50 form
    // gives 13 columns (0..96) by 7 rows (0..48), which is 91 dots.
    QPainter pintor(formulario);
    pintor.setPen(QColor(128, 128, 128));
    for (int x = 0; x < formulario->width(); x += m_rejilla)
        for (int y = 0; y < formulario->height(); y += m_rejilla)
            pintor.drawPoint(x, y);
}

QWidget* TSizeControl::ControlEn(QWidget* padre, QPoint punto) const
{
    // Children in their list order: the first visible one holding the
    // point, searched again inside; the parent itself when none holds it.
    for (QWidget* hijo : Hijos(padre))
        if (hijo->geometry().contains(punto))
            return ControlEn(hijo, punto - hijo->pos());
    return padre;
}

void TSizeControl::ElegirBajoRaton(QWidget* pulsado, QMouseEvent* evento, bool& consumido)
{
    // Presses on the frame itself go to its own mousePressEvent; m_allowTab also turns off
    // selecting with the mouse.
    if (pulsado == this || !(evento->button() & m_botones) || !m_allowTab)
        return;
    if (pulsado->window() != m_formulario.window())
        return;
    const QPoint global = evento->globalPosition().toPoint();
    // A press inside the visible frame is left to the frame's own mouse handling.
    if (isVisible() && rect().contains(mapFromGlobal(global)))
        return;
    // The hit test starts from the form, so the deepest visible control under the pointer is
    // chosen, not the widget that received the press.
    QWidget* nuevo = ControlEn(&m_formulario, m_formulario.mapFromGlobal(global));
    if (nuevo != m_target && DoTargetChanging(nuevo)) {
        m_aprobado = true;
        SetTarget(nuevo);
        // One press both selects a control and starts dragging it.
        if (m_target && isVisible()) {
            ActualizarCursor(mapFromGlobal(global));
            Pulsar(evento->button(), mapFromGlobal(global));
            consumido = true;
        }
    } else if (pulsado->focusPolicy() == Qt::NoFocus && isVisible()) {
        // A control that takes the focus itself (an edit, a button) keeps
        // it: the user is typing or clicking there.
        setFocus();
    }
}

// --- mouse ------------------------------------------------------------------

void TSizeControl::mousePressEvent(QMouseEvent* evento)
{
    Pulsar(evento->button(), evento->position().toPoint());
}

void TSizeControl::Pulsar(Qt::MouseButton boton, QPoint punto)
{
    // Any drag under way is dropped first, so a press that starts nothing leaves the frame idle.
    m_operacion = TMouseOp::moNone;
    if (!(boton & m_botones) || !m_target)
        return;
    // The interior leaves out the Borde-wide band that is painted.
    const QRect interior = rect().adjusted(Borde, Borde, -Borde, -Borde);
    if (m_allowTab && interior.contains(punto)) {
        // The sizer lies over the target: a press over one of its children
        // selects that child.
        for (QWidget* hijo : Hijos(m_target))
            if (hijo->geometry().contains(punto) && DoTargetChanging(hijo)) {
                const QPoint global = mapToGlobal(punto);
                m_aprobado = true;
                SetTarget(hijo);
                // SetTarget moved the frame, so the press point is mapped again through global
                // coordinates to be relative to the new frame.
                punto = mapFromGlobal(global);
                break;
            }
    }
    ActualizarCursor(punto);
    // Handle 0 starts a move only where ActualizarCursor allowed one; over a child of the target,
    // or inside a size-only frame, nothing starts.
    if (m_asa == 0) {
        if (!m_cursorMover)
            return;
        m_operacion = TMouseOp::moMoving;
    } else {
        m_operacion = TMouseOp::moResizing;
    }
    m_pulsado = punto;
    // The starting rectangle is kept in global coordinates, so Arrastrar and Soltar work in a
    // single system even after the frame has changed parent.
    m_inicio = QRect(mapToGlobal(QPoint(0, 0)), size());
    m_arrastre = m_inicio;
    // The band is made once and put back in the current parent on each press, because the frame's
    // parent changes with the target.
    if (!m_banda)
        m_banda = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    m_banda->setParent(parentWidget());
    m_banda->setGeometry(QRect(parentWidget()->mapFromGlobal(m_arrastre.topLeft()), m_arrastre.size()));
    m_banda->show();
    // The mouse is captured until the release: a press that selected a
    // control moved this control to another parent, and the window system
    // would hand the release to a widget that is no longer under the press
    // (or to none), leaving the drag under way.
    if (isVisible())
        grabMouse();
}

void TSizeControl::mouseMoveEvent(QMouseEvent* evento)
{
    if (m_operacion == TMouseOp::moNone)
        ActualizarCursor(evento->position().toPoint());
    else
        Mover(*evento);
}

void TSizeControl::Mover(const QMouseEvent& evento)
{
    // No button held: the release went elsewhere, and the drag ends here.
    if (evento.buttons() == Qt::NoButton)
        Soltar();
    else
        Arrastrar(evento.globalPosition().toPoint());
}

void TSizeControl::Arrastrar(QPoint global)
{
    // Parent at (100,100) of size 300×200, frame 50×40 pressed at (10,10), pointer at (420,150): x
    // = 410 is clamped to [100,350] and gives 350, y = 140 stays within [100,260].
    QWidget* padre = parentWidget();
    // The rectangle stays inside the parent: the mouse cannot be confined
    // here, so the rectangle is.
    const QRect limite(padre->mapToGlobal(QPoint(0, 0)), padre->size());
    int izq = m_inicio.left();
    int arr = m_inicio.top();
    int der = izq + m_inicio.width();
    int aba = arr + m_inicio.height();
    const int x = global.x() - m_pulsado.x();
    const int y = global.y() - m_pulsado.y();
    if (m_operacion == TMouseOp::moMoving) {
        // The max keeps the clamp's lower bound no higher than its upper bound when the frame is
        // larger than its parent.
        izq = std::clamp(x, limite.left(), std::max(limite.left(), limite.left() + limite.width() - m_inicio.width()));
        arr = std::clamp(y, limite.top(), std::max(limite.top(), limite.top() + limite.height() - m_inicio.height()));
        der = izq + m_inicio.width();
        aba = arr + m_inicio.height();
    } else {
        const int limDer = limite.left() + limite.width();
        const int limAba = limite.top() + limite.height();
        // A moved left or top side stops m_minAncho or m_minAlto short of the opposite side, and
        // never leaves the parent.
        if (MueveIzquierda(m_asa))
            izq = std::clamp(x, limite.left(), std::max(limite.left(), der - m_minAncho));
        if (MueveArriba(m_asa))
            arr = std::clamp(y, limite.top(), std::max(limite.top(), aba - m_minAlto));
        // The right and bottom sides follow the pointer's offset from the press, with the same
        // floor at the minimum size; the min keeps the range valid near the parent's edge.
        if (MueveDerecha(m_asa))
            der = std::clamp(x + m_inicio.width(), std::min(izq + m_minAncho, limDer), limDer);
        if (MueveAbajo(m_asa))
            aba = std::clamp(y + m_inicio.height(), std::min(arr + m_minAlto, limAba), limAba);
    }
    m_arrastre = QRect(QPoint(izq, arr), QSize(der - izq, aba - arr));
    const QRect local(padre->mapFromGlobal(m_arrastre.topLeft()), m_arrastre.size());
    if (m_banda)
        m_banda->setGeometry(local);
}

void TSizeControl::mouseReleaseEvent(QMouseEvent*)
{
    Soltar();
}

int TSizeControl::Ajustar(int lado, int origen) const
{
    // The double modulo keeps d in 0..step-1 even left of the origin: with step 8 and origin 100,
    // side 95 gives d 3, which rounds down to 92; side 107 gives d 7, which rounds up to 108; d 4
    // rounds up.
    const int d = ((lado - origen) % m_rejilla + m_rejilla) % m_rejilla;
    return d < m_rejilla / 2 ? lado - d : lado + m_rejilla - d;
}

void TSizeControl::Soltar()
{
    if (m_operacion == TMouseOp::moNone)
        return;
    const TMouseOp operacion = m_operacion;
    // The operation is cleared first, so a second release (from Mover and then from the event)
    // returns at the top.
    m_operacion = TMouseOp::moNone;
    if (mouseGrabber() == this)
        releaseMouse();
    if (m_banda)
        m_banda->hide();
    if (!m_target)
        return;
    update();
    int izq = m_arrastre.left();
    int arr = m_arrastre.top();
    int der = izq + m_arrastre.width();
    int aba = arr + m_arrastre.height();
    // Snapping happens only on release, and only when m_ajustar is set and the step is above 1.
    if (m_rejilla > 1 && m_ajustar) {
        // The grid is counted from the form's top-left corner.
        const QPoint origen = m_formulario.mapToGlobal(QPoint(0, 0));
        izq = Ajustar(izq, origen.x());
        der = Ajustar(der, origen.x());
        arr = Ajustar(arr, origen.y());
        aba = Ajustar(aba, origen.y());
    }
    // The snapped global rectangle goes back to the parent's coordinates, in which the target's
    // geometry is set.
    const QPoint esquina = parentWidget()->mapFromGlobal(QPoint(izq, arr));
    FijarRectTarget(QRect(esquina, QSize(der - izq, aba - arr)), operacion);
}

void TSizeControl::ActualizarCursor(QPoint p)
{
    // The handle and the move flag set here are what Pulsar acts on at the next press.
    m_asa = 0;
    m_cursorMover = false;
    const QRect interior = rect().adjusted(Borde, Borde, -Borde, -Borde);
    Qt::CursorShape forma = Qt::ArrowCursor;
    if (interior.contains(p)) {
        bool sobreHijo = false;
        // Over a visible child of the target the cursor stays an arrow and no move is armed, so
        // the press can select that child.
        if (m_target)
            for (QWidget* hijo : Hijos(m_target))
                sobreHijo = sobreHijo || hijo->geometry().contains(p);
        if (!sobreHijo && m_acciones != TControlActions::caSizeOnly) {
            forma = Qt::SizeAllCursor;
            m_cursorMover = true;
        }
    } else if (m_acciones == TControlActions::caMoveOnly) {
        forma = Qt::SizeAllCursor;
        m_cursorMover = true;
    } else if (m_acciones == TControlActions::caSizeOnly && (p.x() < ZonaAsa || p.y() < ZonaAsa)) {
        forma = Qt::ArrowCursor;
    } else {
        const bool izq = p.x() < ZonaAsa;
        const bool der = p.x() > width() - ZonaAsa;
        const bool arr = p.y() < ZonaAsa;
        const bool aba = p.y() > height() - ZonaAsa;
        // Corners are tested before sides: at (58,28) on a 60×30 frame both the right and bottom
        // zones hold, which gives handle 6.
        if (izq && arr) { m_asa = 2; forma = Qt::SizeFDiagCursor; }
        else if (izq && aba) { m_asa = 8; forma = Qt::SizeBDiagCursor; }
        else if (izq) { m_asa = 1; forma = Qt::SizeHorCursor; }
        else if (der && arr) { m_asa = 4; forma = Qt::SizeBDiagCursor; }
        else if (der && aba) { m_asa = 6; forma = Qt::SizeFDiagCursor; }
        else if (der) { m_asa = 5; forma = Qt::SizeHorCursor; }
        else if (arr) { m_asa = 3; forma = Qt::SizeVerCursor; }
        else if (aba) { m_asa = 7; forma = Qt::SizeVerCursor; }
    }
    setCursor(forma);
}

// --- keyboard ---------------------------------------------------------------

bool TSizeControl::event(QEvent* evento)
{
    // Tab and Shift+Tab choose the next target instead of the next focus.
    if (evento->type() == QEvent::KeyPress) {
        // Tab is caught here because QWidget::event would otherwise use it to move the focus
        // before keyPressEvent sees it.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if ((tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) && m_allowTab) {
            if (m_operacion == TMouseOp::moNone)
                Tabular(tecla->key() == Qt::Key_Backtab
                        || (tecla->modifiers() & Qt::ShiftModifier));
            // During a drag Tab is swallowed and the target is kept.
            return true;
        }
    }
    return QWidget::event(evento);
}

void TSizeControl::keyPressEvent(QKeyEvent* evento)
{
    // Keys are ignored while the mouse is dragging.
    if (m_operacion != TMouseOp::moNone)
        return;
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape && m_allowTab && m_target) {
        Escapar();
        return;
    }
    if (EsFlecha(tecla) && m_target) {
        Flecha(tecla, evento->modifiers() & Qt::ShiftModifier);
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TSizeControl::keyReleaseEvent(QKeyEvent* evento)
{
    // Auto-repeated releases are skipped, so holding an arrow down fires the callback only once,
    // when the key is let go.
    if (!EsFlecha(evento->key()) || evento->isAutoRepeat() || !m_target) {
        QWidget::keyReleaseEvent(evento);
        return;
    }
    // The Shift key alone says which of the two ended.
    const QRect rect = m_target->geometry();
    if (evento->modifiers() & Qt::ShiftModifier) {
        if (OnResized)
            OnResized(rect);
    } else if (OnMoved) {
        OnMoved(rect);
    }
}

void TSizeControl::Flecha(int tecla, bool mayusculas)
{
    update();
    // Shift chooses sizing, which caMoveOnly and caSizeOnly override; each press moves by one
    // pixel, with no grid and no limit at the parent's edges.
    bool mover = !mayusculas;
    if (m_acciones == TControlActions::caMoveOnly)
        mover = true;
    else if (m_acciones == TControlActions::caSizeOnly)
        mover = false;
    QRect r = m_target->geometry();
    const int dx = tecla == Qt::Key_Left ? -1 : tecla == Qt::Key_Right ? 1 : 0;
    const int dy = tecla == Qt::Key_Up ? -1 : tecla == Qt::Key_Down ? 1 : 0;
    if (mover) {
        r.translate(dx, dy);
    } else {
        // Sizing moves only the right and bottom edges; Left and Up shrink the target down to the
        // minimum size.
        r.setWidth(std::max(r.width() + dx, m_minAncho));
        r.setHeight(std::max(r.height() + dy, m_minAlto));
    }
    m_target->setGeometry(r);
    setGeometry(m_target->geometry());
}

void TSizeControl::Escapar()
{
    QWidget* padre = m_target->parentWidget();
    if (!DoTargetChanging(padre))
        return;
    m_aprobado = true;
    // Escape on a direct child of the form clears the target, since the form itself is never
    // framed; the handler is still asked about the form.
    SetTarget(padre == &m_formulario ? nullptr : padre);
}

QList<QWidget*> TSizeControl::Hijos(const QWidget* padre) const
{
    // Direct, visible, non-window children in children() order; this order rules both the mouse
    // hit test and the Tab walk.
    QList<QWidget*> hijos;
    for (QObject* objeto : padre->children()) {
        auto* hijo = qobject_cast<QWidget*>(objeto);
        if (hijo && hijo != this && hijo != m_banda && !hijo->isWindow() && hijo->isVisible())
            hijos.append(hijo);
    }
    return hijos;
}

QWidget* TSizeControl::Siguiente(QWidget* desde) const
{
    // Tree order: the first child comes first; otherwise the next sibling of the control or of its
    // nearest ancestor that has one, wrapping to the form's first child.
    if (const QList<QWidget*> hijos = Hijos(desde); !hijos.isEmpty())
        return hijos.first();
    for (QWidget* c = desde; c != &m_formulario && c->parentWidget(); c = c->parentWidget()) {
        const QList<QWidget*> hermanos = Hijos(c->parentWidget());
        const qsizetype i = hermanos.indexOf(c);
        if (i >= 0 && i + 1 < hermanos.size())
            return hermanos[i + 1];
    }
    const QList<QWidget*> primeros = Hijos(&m_formulario);
    return primeros.isEmpty() ? nullptr : primeros.first();
}

QWidget* TSizeControl::Ultimo(QWidget* control) const
{
    // The deepest last descendant, which is the last control of the subtree in tree order.
    for (QList<QWidget*> hijos = Hijos(control); !hijos.isEmpty(); hijos = Hijos(control))
        control = hijos.last();
    return control;
}

QWidget* TSizeControl::Anterior(QWidget* desde) const
{
    // Reverse tree order: the previous sibling's last descendant, otherwise the parent (unless it
    // is the form), otherwise a wrap to the last control in the form.
    QWidget* padre = desde->parentWidget();
    if (padre) {
        const QList<QWidget*> hermanos = Hijos(padre);
        const qsizetype i = hermanos.indexOf(desde);
        if (i > 0)
            return Ultimo(hermanos[i - 1]);
        if (padre != &m_formulario)
            return padre;
    }
    const QList<QWidget*> primeros = Hijos(&m_formulario);
    return primeros.isEmpty() ? nullptr : Ultimo(primeros.last());
}

void TSizeControl::Tabular(bool atras)
{
    QWidget* actual = m_target;
    QWidget* elegido = nullptr;
    // With no target, the form's first child is offered first; if it is refused, the walk starts
    // from it instead.
    if (!actual) {
        const QList<QWidget*> primeros = Hijos(&m_formulario);
        elegido = primeros.isEmpty() ? nullptr : primeros.first();
        if (elegido && !DoTargetChanging(elegido))
            actual = elegido, elegido = nullptr;
    }
    if (actual) {
        // A form whose every control is refused would make the walk go
        // round for ever: it stops after one pass over the controls.
        const int limite = static_cast<int>(m_formulario.findChildren<QWidget*>().size()) + 1;
        QWidget* c = actual;
        for (int paso = 0; paso < limite && !elegido; ++paso) {
            c = atras ? Anterior(c) : Siguiente(c);
            // Coming back to the current target ends the walk without a change.
            if (!c || c == m_target)
                break;
            if (DoTargetChanging(c))
                elegido = c;
        }
    }
    if (!elegido || elegido == m_target)
        return;
    m_aprobado = true;
    SetTarget(elegido);
}

void TSizeControl::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::EnabledChange) {
        // A change of enabled state drops any drag; enabling shows the frame over the current
        // target.
        m_operacion = TMouseOp::moNone;
        if (isEnabled() && m_target)
            Mostrar();
        else
            hide();
        // The form is repainted because the filter draws the grid only while the frame is enabled.
        m_formulario.update();
    }
}

void TSizeControl::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    QPen pluma(m_color, Borde);
    pluma.setJoinStyle(Qt::MiterJoin);
    pintor.setPen(pluma);
    pintor.setBrush(Qt::NoBrush);
    // The pen is Borde wide and centred on a rectangle inset by half of that, so the whole stroke
    // lies inside the widget.
    const QRect r = rect().adjusted(Borde / 2, Borde / 2, -Borde / 2, -Borde / 2);
    if (m_acciones != TControlActions::caSizeOnly) {
        pintor.drawRect(r);
        return;
    }
    // Only the bottom and right sides can be dragged.
    pintor.drawLine(r.bottomLeft(), r.bottomRight());
    pintor.drawLine(r.topRight(), r.bottomRight());
    // A size-only frame draws its fixed top and left sides in the palette's dark colour.
    pluma.setColor(palette().color(QPalette::Dark));
    pintor.setPen(pluma);
    pintor.drawLine(r.topLeft(), r.topRight());
    pintor.drawLine(r.topLeft(), r.bottomLeft());
}
