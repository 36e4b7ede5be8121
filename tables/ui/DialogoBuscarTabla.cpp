/*
 * Shows every row of a cursor in a read-only grid with a prefix search, and returns the record
 * chosen. The constructor copies the rows and keeps the record number of each grid row in
 * m_registros, in grid order. Buscar selects the first row whose searched column starts with the
 * text. Registro maps the current grid row back to its record, and accept moves the cursor there
 * before closing; until then the cursor stays where it was.
 */
#include "tables/ui/DialogoBuscarTabla.h"

#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "tables/Cursor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

DialogoBuscarTabla::DialogoBuscarTabla(Cursor& tabla, std::vector<Columna> columnas,
                                       const QString& titulo, QWidget* padre)
    : QDialog(padre), m_tabla(tabla), m_columnas(std::move(columnas))
{
    setObjectName(QStringLiteral("DialogoBuscarTabla"));
    setWindowTitle(titulo);
    auto* disposicion = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    // The grids' own dialog texts, from the language file.
    auto* etiqueta = new QLabel(TextoQt(Traducir("SwwBuscarCar", "&Buscar caracteres")), this);
    m_texto = new QLineEdit(this);
    m_texto->setObjectName(QStringLiteral("EdBuscar"));
    etiqueta->setBuddy(m_texto);
    fila->addWidget(etiqueta);
    fila->addWidget(m_texto, 1);
    m_por = new QComboBox(this);
    m_por->setObjectName(QStringLiteral("CBBuscarPor"));
    auto* etiquetaPor = new QLabel(TextoQt(Traducir("SwwBuscarPor", "Buscar &por")), this);
    etiquetaPor->setBuddy(m_por);
    // Only columns marked buscarPor can be searched, and each item stores its column's index for
    // Buscar to read back. With one such column or none the chooser stays hidden, and Buscar then
    // searches column 0.
    for (int c = 0; c < static_cast<int>(m_columnas.size()); ++c)
        if (m_columnas[static_cast<std::size_t>(c)].buscarPor)
            m_por->addItem(m_columnas[static_cast<std::size_t>(c)].titulo, c);
    if (m_por->count() > 1) {
        fila->addWidget(etiquetaPor);
        fila->addWidget(m_por);
    } else {
        etiquetaPor->hide();
        m_por->hide();
    }
    disposicion->addLayout(fila);

    m_filas = new QTableWidget(this);
    m_filas->setObjectName(QStringLiteral("RejillaBuscar"));
    m_filas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_filas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_filas->setSelectionMode(QAbstractItemView::SingleSelection);
    m_filas->verticalHeader()->hide();
    m_filas->setColumnCount(static_cast<int>(m_columnas.size()));
    QStringList titulos;
    for (const Columna& c : m_columnas)
        titulos << c.titulo;
    m_filas->setHorizontalHeaderLabels(titulos);

    // The rows are read from the table itself: the frame's cursor does not
    // move until the choice is accepted.
    const int n = m_tabla.Abierto() ? m_tabla.Cuenta() : 0;
    const TablaDatos* datos = m_tabla.Tabla();
    m_filas->setRowCount(n);
    for (int f = 0; f < n; ++f) {
        const int registro = m_tabla.RegistroDeFila(f);
        m_registros.push_back(registro);
        for (int c = 0; c < static_cast<int>(m_columnas.size()); ++c) {
            // A field the table lacks, a missing table or a negative record leaves the cell empty.
            const int campo =
                datos ? datos->Campo(m_columnas[static_cast<std::size_t>(c)].campo) : -1;
            std::string valor;
            if (campo >= 0 && registro >= 0)
                valor = std::string(datos->Valor(registro, campo));
            // Trailing blanks of the padded field values are dropped, so both the display and the
            // prefix search ignore the padding.
            while (!valor.empty() && valor.back() == ' ')
                valor.pop_back();
            m_filas->setItem(f, c, new QTableWidgetItem(TextoQt(valor)));
        }
    }
    const QFontMetrics medidas(font());
    // One 'W' per character, capped at 30, plus 12 pixels: a 40-character name column is as wide
    // as 30 'W's plus 12, and a 5-character one as 5 'W's plus 12.
    for (int c = 0; c < static_cast<int>(m_columnas.size()); ++c)
        m_filas->setColumnWidth(
            c, medidas.horizontalAdvance(QLatin1Char('W'))
                       * std::min(m_columnas[static_cast<std::size_t>(c)].ancho, 30)
                   + 12);
    disposicion->addWidget(m_filas, 1);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->setObjectName(QStringLiteral("Botones"));
    disposicion->addWidget(botones);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_texto, &QLineEdit::textChanged, this, &DialogoBuscarTabla::Buscar);
    connect(m_filas, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    // The cursor's current row is selected, so the dialog opens on its value; a row outside 0..n-1
    // selects nothing.
    const int actual = m_tabla.Abierto() ? m_tabla.Fila() : -1;
    if (actual >= 0 && actual < n)
        m_filas->selectRow(actual);
    resize(480, 420);
}

void DialogoBuscarTabla::Buscar(const QString& texto)
{
    // Case-insensitive prefix match, first row only: typing "ma" selects the first row whose
    // column begins with "MA". An empty text matches the first row, and a text with no match
    // leaves the selection where it was.
    const int columna = m_por->count() ? m_por->currentData().toInt() : 0;
    for (int f = 0; f < m_filas->rowCount(); ++f) {
        const QTableWidgetItem* celda = m_filas->item(f, columna);
        if (celda && celda->text().startsWith(texto, Qt::CaseInsensitive)) {
            m_filas->selectRow(f);
            m_filas->scrollToItem(celda);
            return;
        }
    }
}

int DialogoBuscarTabla::Registro() const
{
    const int f = m_filas->currentRow();
    // -1 when no row is current, which AbrirDialogo takes as no choice.
    return f >= 0 && f < static_cast<int>(m_registros.size())
               ? m_registros[static_cast<std::size_t>(f)]
               : -1;
}

void DialogoBuscarTabla::accept()
{
    const int registro = Registro();
    // Reached from the OK button and from a double click; a rejected dialog never moves the
    // cursor.
    if (registro >= 0 && m_tabla.Abierto())
        m_tabla.IrAMarca(registro);
    QDialog::accept();
}
