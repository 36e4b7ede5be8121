/*
 * ConMedios passes each character of the text's ANSI form through FiltroMedio and converts the
 * result back to a QString; EditorMedio commits a line editor's text through it and leaves other
 * editors to DelegadoTabla.
 */
#include "editing/ui/EditorMedio.h"

#include "editing/Plantillas.h"

#include "core/ui/TextoQt.h"

#include <QLineEdit>

QString ConMedios(QString texto)
{
    std::string ansi = TextoAnsi(texto);
    for (char& c : ansi)
        c = FiltroMedio(c);
    return TextoQt(ansi);
}

void EditorMedio::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                               const QModelIndex& indice) const
{
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        Escribir(editor, modelo, indice, ConMedios(linea->text()));
        return;
    }
    DelegadoTabla::setModelData(editor, modelo, indice);
}
