#include "tables/ui/ModeloTabla.h"

#include "tables/Cursor.h"

#include "core/CodigoPagina.h"
#include "core/ui/TextoQt.h"

#include <QColor>

namespace {

std::string SinBlancos(std::string_view texto, bool izquierda)
{
    const auto fin = texto.find_last_not_of(' ');
    if (fin == std::string_view::npos)
        return {};
    texto = texto.substr(0, fin + 1);
    if (izquierda)
        texto.remove_prefix(texto.find_first_not_of(' '));
    return std::string(texto);
}

} // namespace

ModeloTabla::ModeloTabla(Cursor& cursor, std::vector<ColumnaDatos> columnas, QObject* padre)
    : QAbstractTableModel(padre), m_cursor(cursor), m_definidas(std::move(columnas))
{
    Columnas();
    m_vista = m_cursor.AnadirVista([this](int fila) { CursorCambiado(fila); });
}

ModeloTabla::~ModeloTabla()
{
    m_cursor.QuitarVista(m_vista);
}

void ModeloTabla::Columnas()
{
    m_columnas.clear();
    m_campos.clear();
    const TablaDatos* tabla = m_cursor.Tabla();
    if (m_definidas.empty()) {
        if (tabla)
            for (const DefCampo& campo : tabla->Campos())
                m_columnas.push_back({campo.nombre, campo.nombre, campo.longitud, true, ""});
    } else {
        for (const ColumnaDatos& columna : m_definidas)
            if (columna.visible)
                m_columnas.push_back(columna);
    }
    for (const ColumnaDatos& columna : m_columnas)
        m_campos.push_back(tabla ? tabla->Campo(columna.campo) : -1);
}

void ModeloTabla::FijarColumnas(std::vector<ColumnaDatos> columnas)
{
    beginResetModel();
    m_definidas = std::move(columnas);
    Columnas();
    endResetModel();
}

void ModeloTabla::ReiniciarDespues()
{
    if (m_reinicioPendiente)
        return;
    m_reinicioPendiente = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reinicioPendiente = false;
            beginResetModel();
            Columnas();
            endResetModel();
        },
        Qt::QueuedConnection);
}

void ModeloTabla::CursorCambiado(int fila)
{
    if (m_escribiendo)
        return;
    if (fila >= 0 && fila < rowCount() && !m_columnas.empty()) {
        emit dataChanged(index(fila, 0), index(fila, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
        if (m_campoFila >= 0)
            emit headerDataChanged(Qt::Vertical, fila, fila);
        return;
    }
    // Rows came, went or moved (a reload, a filter, another cursor): the
    // views read everything again.
    beginResetModel();
    Columnas();
    endResetModel();
}

int ModeloTabla::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid() || !m_cursor.Abierto())
        return 0;
    Cursor& cursor = m_cursor;
    return cursor.Cuenta() + (cursor.Estado() == EstadoCursor::Insertando ? 1 : 0);
}

int ModeloTabla::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(m_columnas.size());
}

bool ModeloTabla::Valido(const QModelIndex& indice) const
{
    // The table can shrink behind the grid's back: check against it.
    return indice.isValid() && indice.row() >= 0 && indice.row() < rowCount() &&
           indice.column() >= 0 && indice.column() < columnCount();
}

bool ModeloTabla::EsFilaNueva(int fila) const
{
    return fila >= 0 && fila == m_cursor.FilaNueva();
}

int ModeloTabla::RegistroDeFila(int fila) const
{
    // The rows after a new record shown among them are the cursor's rows
    // one further down.
    const int nueva = m_cursor.FilaNueva();
    if (nueva >= 0 && fila >= nueva)
        return fila == nueva ? -1 : m_cursor.RegistroDeFila(fila - 1);
    return m_cursor.RegistroDeFila(fila);
}

int ModeloTabla::CampoDeColumna(int columna) const
{
    return columna >= 0 && columna < static_cast<int>(m_campos.size()) ? m_campos[columna] : -1;
}

int ModeloTabla::ColumnaDeCampo(int campo) const
{
    for (int c = 0; c < static_cast<int>(m_campos.size()); ++c)
        if (m_campos[c] == campo && campo >= 0)
            return c;
    return -1;
}

void ModeloTabla::FijarCampoFila(int campo)
{
    m_campoFila = campo;
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

std::string ModeloTabla::MascaraDeColumna(int columna) const
{
    return columna >= 0 && columna < static_cast<int>(m_columnas.size())
               ? m_columnas[columna].mascara
               : std::string();
}

int ModeloTabla::AnchoDeColumna(int columna) const
{
    const int campo = CampoDeColumna(columna);
    const TablaDatos* tabla = m_cursor.Tabla();
    return campo >= 0 && tabla ? tabla->Campos()[campo].longitud : 0;
}

std::string ModeloTabla::Rechazo(const QModelIndex& indice, const QString& texto) const
{
    const int campo = Valido(indice) ? m_campos[indice.column()] : -1;
    const TablaDatos* tabla = m_cursor.Tabla();
    if (campo < 0 || !tabla)
        return {};
    if (const char32_t caracter = CaracterSinAnsi(texto))
        return AvisoSinAnsi(caracter);
    // The title as the grid shows it, on one line.
    const QString titulo =
        headerData(indice.column(), Qt::Horizontal).toString().replace(QLatin1Char('\n'), ' ');
    std::string rechazo =
        RechazoDeValor(tabla->Campos()[campo], m_columnas[indice.column()].mascara,
                       TextoAnsi(titulo), TextoAnsi(texto));
    if (rechazo.empty() && RechazoDeFila)
        rechazo = RechazoDeFila(RegistroDeFila(indice.row()), tabla->Campos()[campo].nombre,
                                TextoAnsi(texto));
    return rechazo;
}

QVariant ModeloTabla::data(const QModelIndex& indice, int rol) const
{
    if (!Valido(indice) || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    const int campo = m_campos[indice.column()];
    const TablaDatos* tabla = m_cursor.Tabla();
    if (campo < 0 || !tabla)
        return {};
    const char tipo = tabla->Campos()[campo].tipo;
    const bool numero = tipo == 'N' || tipo == 'F';
    // The row being edited shows the cursor's buffer, the others the table.
    if (EsFilaNueva(indice.row()) ||
        (m_cursor.Estado() == EstadoCursor::Editando && indice.row() == m_cursor.Fila()))
        return TextoQt(SinBlancos(m_cursor.Crudo(campo), numero));
    const int registro = RegistroDeFila(indice.row());
    if (registro < 0)
        return {};
    return TextoQt(SinBlancos(tabla->Valor(registro, campo), numero));
}

QVariant ModeloTabla::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol == Qt::ForegroundRole && orientacion == Qt::Horizontal && TituloResaltado &&
        seccion >= 0 && seccion < columnCount())
        return TituloResaltado(m_campos[seccion]) ? QColor(Qt::red) : QColor(Qt::black);
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Vertical) {
        if (TituloDeFila)
            return seccion >= 0 && seccion < rowCount() ? TituloDeFila(RegistroDeFila(seccion))
                                                        : QString();
        if (const int columna = ColumnaDeCampo(m_campoFila); columna >= 0)
            return data(index(seccion, columna));
        return seccion + 1;
    }
    if (seccion < 0 || seccion >= columnCount())
        return {};
    return QString::fromUtf8(m_columnas[seccion].titulo).replace(QLatin1Char('~'),
                                                                  QLatin1Char('\n'));
}

Qt::ItemFlags ModeloTabla::flags(const QModelIndex& indice) const
{
    if (!Valido(indice))
        return Qt::NoItemFlags;
    if (m_campoFila >= 0 && m_campos[indice.column()] == m_campoFila)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ModeloTabla::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (!Valido(indice) || rol != Qt::EditRole)
        return false;
    const int campo = m_campos[indice.column()];
    if (campo < 0)
        return false;
    // What a column refuses never reaches the table, which would cut a
    // long text to its field and turn a word in a number into nothing.
    if (!Rechazo(indice, valor.toString()).empty())
        return false;
    const std::string texto = TextoAnsi(valor.toString());
    m_escribiendo = true;
    const int antes = rowCount();
    bool bien = true;
    // Another row than a new one being typed: the cursor goes to its record
    // (leaving the new one).
    if (!EsFilaNueva(indice.row())
        && (m_cursor.Estado() == EstadoCursor::Insertando || m_cursor.Fila() != indice.row()))
        bien = m_cursor.IrAMarca(RegistroDeFila(indice.row()));
    // The table runs its data-change event and the handlers keep the model.
    bien = bien && m_cursor.Escribir(campo, texto) && m_cursor.Grabar();
    m_escribiendo = false;
    if (!bien || rowCount() != antes || m_cursor.Fila() != indice.row()) {
        // A post can move the row (its key changed) or a refused one can
        // leave the buffer: show the table as it now is. The view is still
        // committing its editor, which a reset would take from it; the
        // reset waits for the commit to end.
        ReiniciarDespues();
        return bien;
    }
    emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1),
                     {Qt::DisplayRole, Qt::EditRole});
    if (m_campoFila >= 0)
        emit headerDataChanged(Qt::Vertical, indice.row(), indice.row());
    return true;
}
