#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QRubberBand;

enum class TControlActions { caSizeMove, caSizeOnly, caMoveOnly };
enum class TMouseOp { moNone, moResizing, moMoving };

// Lets the user select one control of a form and move and resize it with the
// mouse or the arrow keys, the way a form designer does: a thick frame lies
// over the selected control (the target) and follows it, mouse moves and
// sizes snap to a grid, and every change is reported through the On*
// events, so that the form can refuse controls and react to a new
// selection. An event filter on the form and every control in it sees the
// presses that select another control.
//
// The target's rectangles are in the coordinates of the target's parent.
class TSizeControl : public QWidget
{
public:
    // The form must outlive the control.
    explicit TSizeControl(QWidget& formulario);
    ~TSizeControl() override;

    void SetControlActions(TControlActions acciones);
    void SetAllowTab(bool permitir) { m_allowTab = permitir; }
    void SetColor(const QColor& color);
    void SetMinWidth(int ancho) { m_minAncho = ancho; }
    void SetMinHeight(int alto) { m_minAlto = alto; }
    Qt::MouseButtons MouseButtons() const { return m_botones; }
    void SetMouseButtons(Qt::MouseButtons botones) { m_botones = botones; }
    int GridSize() const { return m_rejilla; }
    // Values outside 0 to 50 are ignored.
    void SetGridSize(int paso);
    void SetSnapToGrid(bool ajustar) { m_ajustar = ajustar; }

    QWidget* Target() const { return m_target; }
    // Selects a control (none with null), unless it is the target already,
    // is this control, or OnTargetChanging refuses it.
    void SetTarget(QWidget* control);
    // True unless OnTargetChanging refuses the control.
    bool DoTargetChanging(QWidget* control);
    // The control takes the target's bounds again, then OnResized or OnMoved
    // fires for the operation.
    void UpdateTargetCoords(TMouseOp operacion);
    TMouseOp Operacion() const { return m_operacion; }

    // When a mouse drag ends, and on the release of an arrow key.
    std::function<void(const QRect&)> OnMoved;
    std::function<void(const QRect&)> OnResized;
    std::function<void(QWidget* nuevo)> OnTargetChanged;
    // Before any change of target; clearing valido refuses the control.
    std::function<void(QWidget* nuevo, bool& valido)> OnTargetChanging;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    void Vigilar(QObject* objeto);
    void Pulsar(Qt::MouseButton boton, QPoint punto);
    void Mover(const QMouseEvent& evento);
    void Arrastrar(QPoint global);
    void Soltar();
    void ElegirBajoRaton(QWidget* pulsado, QMouseEvent* evento, bool& consumido);
    QWidget* ControlEn(QWidget* padre, QPoint punto) const;
    void ActualizarCursor(QPoint punto);
    void Tabular(bool atras);
    void Escapar();
    void Flecha(int tecla, bool mayusculas);
    void PintarRejilla(QWidget* formulario);
    void Mostrar();
    QWidget* Siguiente(QWidget* desde) const;
    QWidget* Anterior(QWidget* desde) const;
    QList<QWidget*> Hijos(const QWidget* padre) const;
    QWidget* Ultimo(QWidget* control) const;
    int Ajustar(int lado, int origen) const;
    void FijarRectTarget(const QRect& rect, TMouseOp operacion);

    QWidget& m_formulario;
    QPointer<QWidget> m_target;
    TControlActions m_acciones = TControlActions::caSizeMove;
    bool m_allowTab = true;
    QColor m_color{255, 102, 51};
    int m_minAncho = 5;
    int m_minAlto = 5;
    Qt::MouseButtons m_botones = Qt::LeftButton | Qt::RightButton;
    int m_rejilla = 8;
    bool m_ajustar = false;

    int m_asa = 0; // 0 none, 1 left, 2 top-left, 3 top, ... 8 bottom-left
    bool m_cursorMover = false;
    TMouseOp m_operacion = TMouseOp::moNone;
    QPoint m_pulsado;      // in this control's coordinates
    QRect m_inicio;        // the control's rectangle at the press, global
    QRect m_arrastre;      // the rectangle being dragged, global
    bool m_aprobado = false;
    QRubberBand* m_banda = nullptr;
};
