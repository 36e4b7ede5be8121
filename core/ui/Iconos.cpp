#include "core/ui/Iconos.h"

#include <QApplication>
#include <QStandardPaths>
#include <QToolButton>
#include <QWidget>

#include <utility>

void FijarTemaIconos()
{
    // Platforms without a desktop theme (offscreen) search no icon folder
    // of the system and name no theme at all.
    QStringList carpetas = QIcon::themeSearchPaths();
    for (const QString& carpeta : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
             QStandardPaths::LocateDirectory))
        if (!carpetas.contains(carpeta))
            carpetas << carpeta;
    QIcon::setThemeSearchPaths(carpetas);
    const QString reserva = QString::fromLatin1(TemaIconosReserva);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(reserva);
    // Without a desktop the theme is hicolor, which holds no action icons:
    // every button would get the style's stand-in, which means something
    // else (a dustbin for "Cortar", a check mark for "Pegar").
    QIcon::setFallbackThemeName(reserva);
}

QIcon IconoTema(const char* tema, QStyle::StandardPixmap reserva, const QWidget* widget)
{
    const QString nombre = QString::fromLatin1(tema);
    if (QIcon::hasThemeIcon(nombre))
        return QIcon::fromTheme(nombre);
    const QStyle* estilo = widget ? widget->style() : QApplication::style();
    return estilo->standardIcon(reserva, nullptr, widget);
}

void PonerIconosNavegador(QWidget& navegador)
{
    const std::pair<const char*, const char*> pasos[] = {
        {"|<", "go-first"},          {"<<", "media-seek-backward"}, {"<", "go-previous"},
        {">", "go-next"},            {">>", "media-seek-forward"},  {">|", "go-last"},
        {"M", "bookmark-new"},       {">M", "go-jump"},             {"->M", "go-jump"},
        {"+", "list-add"},           {"-", "list-remove"},          {"?", "edit-find"},
    };
    for (QToolButton* boton : navegador.findChildren<QToolButton*>()) {
        for (const auto& [texto, tema] : pasos) {
            const QString nombre = QString::fromLatin1(tema);
            if (boton->text() != QLatin1String(texto) || !QIcon::hasThemeIcon(nombre))
                continue;
            boton->setIcon(QIcon::fromTheme(nombre));
            boton->setToolButtonStyle(Qt::ToolButtonIconOnly);
            break;
        }
    }
}
