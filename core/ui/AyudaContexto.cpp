#include "core/ui/AyudaContexto.h"

#include "core/ui/TFormAyuda.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {

// The property that holds a control's help context number.
constexpr char PropiedadContexto[] = "contextoAyuda";

struct PaginaDeContexto
{
    int contexto;
    const char* pagina;
};

// Numbers without a page here open the contents.
constexpr std::array PaginasDeContexto{
    PaginaDeContexto{1011, "parametros.html"},
    PaginaDeContexto{1014, "estados.html"},
    PaginaDeContexto{1015, "imprimir.html"},
    // The language editor and the editor of the printed words.
    PaginaDeContexto{ContextoAyudaIdiomas, "idiomas.html"},
    PaginaDeContexto{1018, "importar.html"},
    // The generation dialog and its advanced configurations.
    PaginaDeContexto{1020, "generar.html"},
    PaginaDeContexto{1021, "generar.html"},
    // The data window and the pages of its page control.
    PaginaDeContexto{1030, "datos.html"},
    PaginaDeContexto{1032, "datos.html"},
    PaginaDeContexto{1033, "datos.html"},
    PaginaDeContexto{1034, "datos.html"},
    PaginaDeContexto{1035, "datos.html"},
    PaginaDeContexto{1037, "datos.html"},
    // The lines page leads a new user through the whole work.
    PaginaDeContexto{1038, "primeros_pasos.html"},
    PaginaDeContexto{1039, "profesor_indeterminado.html"},
    PaginaDeContexto{1040, "datos.html"},
    PaginaDeContexto{1041, "datos.html"},
    PaginaDeContexto{1042, "datos.html"},
    // The preferences editor beside the data window.
    PaginaDeContexto{1043, "condiciones.html"},
    PaginaDeContexto{1051, "soluciones.html"},
    PaginaDeContexto{1065, "informe.html"},
    PaginaDeContexto{1068, "permutar.html"},
    PaginaDeContexto{1074, "conf_celda.html"},
    PaginaDeContexto{1115, "editar_sesion.html"},
    PaginaDeContexto{1116, "intercambiar.html"},
};

// F1 on an open menu: a menu holds the keyboard while it is open, so the
// window's own F1 never sees the key.
class AyudaMenus : public QObject
{
public:
    AyudaMenus(QWidget& ventana) : QObject(&ventana), m_ventana(ventana) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress
            || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F1)
            return false;
        auto* menu = qobject_cast<QMenu*>(objeto);
        const QAction* item = menu ? menu->activeAction() : nullptr;
        if (!item)
            return false;
        const int contexto = item->property(PropiedadContexto).toInt();
        // The menus close first, or the help window would open under them.
        while (QWidget* abierto = QApplication::activePopupWidget())
            abierto->close();
        MostrarAyudaContexto(&m_ventana, contexto);
        return true;
    }

private:
    QWidget& m_ventana;
};

} // namespace

QString PaginaContextoAyuda(int contexto)
{
    for (const PaginaDeContexto& entrada : PaginasDeContexto)
        if (entrada.contexto == contexto)
            return QString::fromLatin1(entrada.pagina);
    return QStringLiteral("index.html");
}

void FijarContextoAyuda(QWidget& control, int contexto)
{
    control.setProperty(PropiedadContexto, contexto);
}

void FijarContextoAyuda(QAction& item, int contexto)
{
    item.setProperty(PropiedadContexto, contexto);
}

int ContextoAyuda(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const int contexto = w->property(PropiedadContexto).toInt();
        if (contexto != 0)
            return contexto;
    }
    return 0;
}

void ActivarAyudaContexto(QWidget& ventana, int contexto)
{
    FijarContextoAyuda(ventana, contexto);
    auto* atajo = new QShortcut(QKeySequence(Qt::Key_F1), &ventana);
    atajo->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(atajo, &QShortcut::activated, &ventana, [&ventana] {
        const QWidget* foco = QApplication::focusWidget();
        const bool dentro = foco && (foco == &ventana || ventana.isAncestorOf(foco));
        MostrarAyudaContexto(&ventana, ContextoAyuda(dentro ? foco : &ventana));
    });
}

void MostrarAyudaContexto(QWidget* padre, int contexto)
{
    TFormAyuda::Mostrar(padre, PaginaContextoAyuda(contexto));
}

void ActivarAyudaMenus(QWidget& ventana)
{
    auto* filtro = new AyudaMenus(ventana);
    for (QMenu* menu : ventana.findChildren<QMenu*>())
        menu->installEventFilter(filtro);
}
