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
// confirmar: ask before an existing file is chosen. tipo, when given: the
// file type the dialog starts on (a filter of filtro; empty for the first)
// and, on return, the one the user chose; a name typed without an extension
// then gets the first one of that type, before the overwrite question.
QString PedirFicheroGuardar(QWidget* padre, const QString& titulo, const QString& ruta,
                            const QString& filtro, bool confirmar, QString* tipo = nullptr);
