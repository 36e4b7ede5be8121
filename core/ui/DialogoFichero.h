#pragma once

// The program's open and save dialogs: Qt's own file dialog, with its dates
// in Spanish whatever LANG says (Qt writes them in the machine's locale) and
// sized so that its column titles and values show whole.

#include <QString>

class QWidget;

// The file chosen to open, or an empty text when the user cancelled.
QString PedirFicheroAbrir(QWidget* padre, const QString& titulo, const QString& carpeta,
                          const QString& filtro);

// The file chosen to save to, or an empty text when the user cancelled.
// confirmar: ask before an existing file is chosen.
QString PedirFicheroGuardar(QWidget* padre, const QString& titulo, const QString& ruta,
                            const QString& filtro, bool confirmar);
