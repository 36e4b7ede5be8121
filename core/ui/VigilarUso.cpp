/*
 * Watches a frame with one application-wide event filter that the frame owns as its parent. The
 * filter hands each mouse press and key event meant for the frame or its descendants to the
 * callback before the widget sees it.
 */
#include "core/ui/VigilarUso.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

namespace {

class FiltroUso : public QObject
{
public:
    FiltroUso(QWidget& marco, std::function<bool(QWidget*, QEvent::Type)> usar)
        : QObject(&marco), m_marco(marco), m_usar(std::move(usar))
    {
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick
            && tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride)
            return false;
        if (!objeto->isWidgetType())
            return false;
        auto* objetivo = static_cast<QWidget*>(objeto);
        // An event for any widget outside the frame passes on untouched.
        if (objetivo != &m_marco && !m_marco.isAncestorOf(objetivo))
            return false;
        // usar also runs for ShortcutOverride, so it sees the key before any shortcut fires; only
        // its answer is ignored there.
        return !m_usar(objetivo, tipo) && tipo != QEvent::ShortcutOverride;
    }

private:
    QWidget& m_marco;
    std::function<bool(QWidget*, QEvent::Type)> m_usar;
};

} // namespace

void VigilarUso(QWidget& marco, std::function<bool(QWidget* objetivo, QEvent::Type tipo)> usar)
{
    qApp->installEventFilter(new FiltroUso(marco, std::move(usar)));
}
