/*
 * Fills a window's captions from its section of the current language file. TraducirFormulario sets
 * the title, then gathers the window's objects through Componentes, which does not descend into
 * embedded windows. Each object then goes to TraducirComponente, which chooses by the object's
 * type which caption property to set.
 */
#include "core/ui/TraducirFormulario.h"

#include "core/ui/TextoQt.h"

#include "core/FicheroIni.h"
#include "core/Globales.h"
#include "core/Traduccion.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace {

bool EsOtraVentana(const QObject* objeto)
{
    const auto* widget = qobject_cast<const QWidget*>(objeto);
    // A top-level widget is a window of its own, except a QMenu, which is a top-level popup that
    // belongs to the window holding it.
    if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
        return true;
    const QString nombre = objeto->objectName();
    // These name prefixes mark embedded frames and forms even when they are not top-level, so
    // their whole subtree is skipped.
    return nombre.startsWith(QLatin1String("Marco")) || nombre.startsWith(QLatin1String("Form"));
}

// Every object under raiz that belongs to this window, in creation order.
void Componentes(QObject* raiz, std::vector<QObject*>& lista)
{
    for (QObject* hijo : raiz->children()) {
        if (EsOtraVentana(hijo))
            continue;
        lista.push_back(hijo);
        // The recursion adds a child's whole subtree before its next sibling, so the list is in
        // depth-first preorder.
        Componentes(hijo, lista);
    }
}

// The tab widget that shows pagina as one of its pages, or null.
QTabWidget* PestanaDe(QWidget* pagina)
{
    // A QTabWidget keeps its pages inside an internal QStackedWidget: the page's parent is the
    // stack, and the stack's parent is the tab widget.
    auto* pila = qobject_cast<QStackedWidget*>(pagina->parentWidget());
    return pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
}

void TraducirComponente(QObject* objeto, FicheroIni& fichero, const std::string& seccion)
{
    const QString nombre = objeto->objectName();
    if (nombre.isEmpty())
        return;
    std::string valor;
    // Unnamed objects and names with no key leave the caption untouched.
    if (!fichero.Leer(seccion, TextoAnsi(nombre), valor))
        return;
    const QString texto = TextoQt(valor);
    if (auto* etiqueta = qobject_cast<QLabel*>(objeto))
        etiqueta->setText(texto);
    else if (qobject_cast<QPushButton*>(objeto) || qobject_cast<QCheckBox*>(objeto)
             || qobject_cast<QRadioButton*>(objeto))
        static_cast<QAbstractButton*>(objeto)->setText(texto);
    else if (auto* grupo = qobject_cast<QGroupBox*>(objeto))
        grupo->setTitle(texto);
    else if (auto* menu = qobject_cast<QMenu*>(objeto))
        menu->setTitle(texto);
    else if (auto* accion = qobject_cast<QAction*>(objeto))
        accion->setText(texto);
    else if (auto* pagina = qobject_cast<QWidget*>(objeto)) {
        if (QTabWidget* pestanas = PestanaDe(pagina))
            pestanas->setTabText(pestanas->indexOf(pagina), texto);
    }
}

} // namespace

void TraducirFormulario(QWidget* ventana)
{
    if (!ventana)
        return;
    const std::string seccion = SeccionFormulario(TextoAnsi(ventana->objectName()));
    // A reader of its own, so that a language file edited since start is
    // read as it is now.
    FicheroIni fichero(RutaIdioma(IdiomaActual, "IDI"));
    std::string titulo;
    // A window without an object name gets no title lookup.
    if (!ventana->objectName().isEmpty()
        && fichero.Leer(seccion, TextoAnsi(ventana->objectName()), titulo))
        ventana->setWindowTitle(TextoQt(titulo));

    std::vector<QObject*> componentes;
    Componentes(ventana, componentes);
    // The list is walked from its end, so later and deeper objects are translated before earlier
    // ones.
    for (auto it = componentes.rbegin(); it != componentes.rend(); ++it)
        TraducirComponente(*it, fichero, seccion);
}
