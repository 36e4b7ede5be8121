/*
 * Builds the dialog of what a FET import brought and left out: a summary label, a grid with one
 * row per FilaOmitida, and buttons that copy the rows as text or print the grid through the
 * caller's callback. The rows are kept in m_filas, so copying rebuilds its text from them rather
 * than reading the grid. Copy and print are enabled only when there are rows.
 */
#include "tables/ui/TFormOmitidasFet.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Traduccion.h"

#include "ui_TFormOmitidasFet.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

namespace {

// What, how many and why fit a page printed upright; the peer's name comes
// on a page across, and stretches on the screen.
constexpr int AnchosColumnas[] = {290, 60, 380, 250};

} // namespace

TFormOmitidasFet::TFormOmitidasFet(const std::string& resumen, std::vector<FilaOmitida> filas,
                                   Imprimir imprimir, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormOmitidasFet>()), m_filas(std::move(filas)),
      m_imprimir(std::move(imprimir))
{
    m_ui->setupUi(this);
    connect(m_ui->BCopiar, &QPushButton::clicked, this, &TFormOmitidasFet::BCopiarClick);
    connect(m_ui->BImprimir, &QPushButton::clicked, this, &TFormOmitidasFet::BImprimirClick);
    connect(m_ui->BCerrar, &QPushButton::clicked, this, &QDialog::accept);
    TraducirFormulario(this);
    m_ui->LabelResumen->setText(TextoQt(resumen));
    // With no rows, the label says everything active in the file was brought.
    if (m_filas.empty())
        m_ui->LabelOmitidas->setText(TextoQt(
            Traducir("SFetTodoTraido", "Se ha traído todo lo que el fichero tiene activo.")));

    QTableWidget& rejilla = *m_ui->RejillaOmitidas;
    const std::vector<std::string> titulos = TitulosFilasOmitidas();
    rejilla.setColumnCount(static_cast<int>(titulos.size()));
    QStringList cabecera;
    for (const std::string& t : titulos)
        cabecera << TextoQt(t);
    rejilla.setHorizontalHeaderLabels(cabecera);
    rejilla.verticalHeader()->hide();
    rejilla.setRowCount(static_cast<int>(m_filas.size()));
    // Each row fills four cells: what, how many, why and the kind.
    for (int f = 0; f < static_cast<int>(m_filas.size()); ++f) {
        const FilaOmitida& fila = m_filas[static_cast<std::size_t>(f)];
        const QString textos[] = {TextoQt(fila.que), QString::number(fila.cuenta),
                                  TextoQt(fila.porQue), QString::fromStdString(fila.tipo)};
        for (int c = 0; c < 4; ++c) {
            auto* celda = new QTableWidgetItem(textos[c]);
            // The tooltip repeats the full text of a cell that its column width cuts short.
            celda->setToolTip(textos[c]);
            if (c == 1)
                celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of each item it is given.
            rejilla.setItem(f, c, celda);
        }
    }
    for (int c = 0; c < 4; ++c)
        rejilla.setColumnWidth(c, AnchosColumnas[c]);
    rejilla.horizontalHeader()->setStretchLastSection(true);
    rejilla.resizeRowsToContents();
    m_ui->BCopiar->setEnabled(!m_filas.empty());
    // Printing also needs a set callback; BImprimirClick checks it again before calling.
    m_ui->BImprimir->setEnabled(!m_filas.empty() && static_cast<bool>(m_imprimir));
}

TFormOmitidasFet::~TFormOmitidasFet() = default;

void TFormOmitidasFet::BCopiarClick()
{
    // The clipboard text comes from the stored rows, not from the grid.
    QApplication::clipboard()->setText(TextoQt(TextoFilasOmitidas(m_filas)));
}

void TFormOmitidasFet::BImprimirClick()
{
    if (m_imprimir)
        m_imprimir(*m_ui->RejillaOmitidas, this);
}
