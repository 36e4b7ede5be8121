/*
 * Shows and edits a week of preference codes as a grid of hours by days, each day taking two
 * columns. ModeloPref reads each cell's code from the editor's PrefVista and writes accepted keys
 * through FijarCeldaPref. Cells beyond the current NumHoras and NumDias stay in the grid but are
 * disabled. DelegadoPref paints each cell in its code's colours and edits it with a one-letter
 * box. Refrescar repaints the whole grid after the editor's state changes elsewhere.
 */
#include "editing/ui/ModeloPref.h"

#include "editing/Preferencias.h"

#include "core/Cadena.h"
#include "core/Modelo.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {

// The day headings: the first and second letter of each day's name over its
// two columns.
constexpr const char* LetrasDias[MaxDias][2] = {{"L", "u"}, {"M", "a"}, {"M", "i"}, {"J", "u"},
                                                {"V", "i"}, {"S", "a"}, {"D", "o"}};

} // namespace

// Any code not listed, including '.' and the 0 read for cells outside the week, takes light grey.
QColor FondoCodigoPref(char codigo)
{
    switch (codigo) {
    case 'p':
        return QColor(0x80, 0x80, 0x80);
    case 'x':
        return QColor(0xFF, 0x00, 0x00);
    case 'z':
        return QColor(0x80, 0x00, 0x80);
    case 'a':
        return QColor(0xFF, 0xFF, 0x00);
    case 'd':
        return QColor(0x00, 0xFF, 0xFF);
    case 'o':
        return QColor(0x00, 0x00, 0x80);
    default:
        return QColor(0xC0, 0xC0, 0xC0);
    }
}

QColor LetraCodigoPref(char codigo)
{
    // White text goes on the four dark backgrounds (p grey, x red, z purple, o navy) and black
    // text on the rest.
    return codigo == 'p' || codigo == 'x' || codigo == 'z' || codigo == 'o' ? Qt::white : Qt::black;
}

ModeloPref::ModeloPref(EditorPref& editor, QObject* padre)
    : QAbstractTableModel(padre), m_editor(editor)
{
}

// The size is fixed at MaxHoras by 2*MaxDias whatever the week in use; Celda marks the unused
// cells.
int ModeloPref::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : MaxHoras;
}

int ModeloPref::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2 * MaxDias;
}

// Gives the cell number of an index, or -1 for rows past NumHoras, columns past 2*NumDias, or
// cells IndiceCeldaPref places outside the week or past MaxCeldas.
int ModeloPref::Celda(const QModelIndex& indice) const
{
    if (!indice.isValid() || indice.row() >= NumHoras || indice.column() >= 2 * NumDias)
        return -1;
    const int celda = IndiceCeldaPref(indice.row(), indice.column());
    return celda >= 0 && celda < CeldasSemana() && celda < MaxCeldas ? celda : -1;
}

QVariant ModeloPref::data(const QModelIndex& indice, int rol) const
{
    const int celda = Celda(indice);
    // A cell past the end of PrefVista reads as code 0.
    const char codigo =
        celda >= 0 && celda < static_cast<int>(m_editor.PrefVista.size()) ? m_editor.PrefVista[celda]
                                                                           : 0;
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Cells outside the week show no text but still get code 0's grey background.
        return celda >= 0 ? QString(QChar::fromLatin1(codigo)) : QString();
    case Qt::BackgroundRole:
        return FondoCodigoPref(codigo);
    case Qt::ForegroundRole:
        return LetraCodigoPref(codigo);
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    default:
        return {};
    }
}

QVariant ModeloPref::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Vertical)
        return seccion + 1;
    if (seccion < 0 || seccion >= 2 * MaxDias)
        return {};
    // Section 3, for example, gives day 1 and letter 1, "a".
    return QString::fromLatin1(LetrasDias[seccion / 2][seccion % 2]);
}

Qt::ItemFlags ModeloPref::flags(const QModelIndex& indice) const
{
    if (Celda(indice) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ModeloPref::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    const int celda = Celda(indice);
    const QString texto = valor.toString();
    // Only a one-character edit of a cell inside the week is taken.
    if (rol != Qt::EditRole || celda < 0 || texto.size() != 1)
        return false;
    // Only the seven codes (capitals as their codes) reach the cell.
    const char tecla = texto.at(0).toLatin1();
    const char codigo = CodigoDeTecla(tecla);
    // A key that CodigoDeTecla turns into '.' is accepted only when it is '.' itself; any other
    // such key is refused.
    if (codigo == '.' && tecla != '.')
        return false;
    FijarCeldaPref(m_editor, celda, codigo);
    // Without half hours the second half of the hour follows; a refused
    // cell shows its code again: the whole row is read again.
    emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    return true;
}

void ModeloPref::Refrescar()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DelegadoPref::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                         const QModelIndex& indice) const
{
    pintor->save();
    // The cell is filled straight from the model's colours, bypassing the style, so selection
    // never recolours it.
    pintor->fillRect(opcion.rect, indice.data(Qt::BackgroundRole).value<QColor>());
    pintor->setPen(indice.data(Qt::ForegroundRole).value<QColor>());
    pintor->drawText(opcion.rect, Qt::AlignCenter, indice.data(Qt::DisplayRole).toString());
    // The focused cell gets a dotted frame inset by one pixel.
    if (opcion.state & QStyle::State_HasFocus) {
        pintor->setPen(QPen(Qt::black, 1, Qt::DotLine));
        pintor->drawRect(opcion.rect.adjusted(1, 1, -2, -2));
    }
    pintor->restore();
}

QWidget* DelegadoPref::createEditor(QWidget* padre, const QStyleOptionViewItem&,
                                    const QModelIndex&) const
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QStringLiteral("EditorCeldaPref"));
    caja->setMaxLength(1);
    caja->setAlignment(Qt::AlignCenter);
    // Capital letters pass the validator too, and setData turns them into their codes.
    caja->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[.pxzoadPXZOAD]")), caja));
    return caja;
}

void DelegadoPref::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                const QModelIndex& indice) const
{
    auto* caja = qobject_cast<QLineEdit*>(editor);
    // An emptied box leaves the cell as it was.
    if (caja && caja->text().size() == 1)
        modelo->setData(indice, caja->text(), Qt::EditRole);
}
