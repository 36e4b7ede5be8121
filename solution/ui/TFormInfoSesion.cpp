/*
 * Builds the session pane: a fixed-height blue summary label above a read-only table with no
 * selection, whose row 0 holds the translated column titles and whose later rows hold the values
 * of TablaInfoSesion. MostrarSesion refills m_tabla through LlenarTablaInfo, sizes the table to
 * its row count, writes the titles again and then writes every value cell with the text and
 * colours the info helpers give. PaneInfoSesion::Mostrar creates the widget inside the side panel
 * on first use, docks it, lists a session and then refreshes the summary through
 * MostrarResumenHorario.
 */
#include "solution/ui/TFormInfoSesion.h"

#include "solution/ui/TMarcoSoluc.h"

#include "core/Traduccion.h"
#include "core/ui/PanelLateral.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/VentanaPrincipal.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Background of the pane and its label, of the table, of the title cells and of every value cell
// that has no colours of its own.
const long FondoPane = 0xD9FBFF;

} // namespace

TFormInfoSesion::TFormInfoSesion(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FormInfoSesion"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, ColorQt(FondoPane));
    setPalette(paleta);
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    m_labHoras = new QLabel(this);
    m_labHoras->setObjectName(QStringLiteral("labHoras"));
    m_labHoras->setFixedHeight(84);
    m_labHoras->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labHoras->setStyleSheet(QStringLiteral("color: blue;"));
    caja->addWidget(m_labHoras);
    m_rejilla = new QTableWidget(this);
    m_rejilla->setObjectName(QStringLiteral("DGInfoSesion"));
    m_rejilla->setColumnCount(ColumnasInfoSesion);
    m_rejilla->setShowGrid(false);
    m_rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rejilla->setSelectionMode(QAbstractItemView::NoSelection);
    m_rejilla->verticalHeader()->hide();
    m_rejilla->horizontalHeader()->hide();
    m_rejilla->verticalHeader()->setDefaultSectionSize(18);
    // Widths are doubled into pixels: the 20s give 40-pixel columns and the 30s give 60-pixel
    // columns.
    const int anchos[ColumnasInfoSesion] = {20, 30, 30, 30, 30, 20, 20, 20};
    for (int c = 0; c < ColumnasInfoSesion; ++c)
        m_rejilla->setColumnWidth(c, anchos[c] * 2);
    m_rejilla->setStyleSheet(QStringLiteral("QTableWidget { background: %1; }")
                                 .arg(ColorQt(FondoPane).name()));
    caja->addWidget(m_rejilla, 1);
    TraducirFormulario(this);
    LlenarTablaInfo(m_tabla, -1);
    // The pane starts with no session: row 0 gets its titles and the rows are whatever
    // LlenarTablaInfo yields for -1.
    MostrarSesion(-1);
}

void TFormInfoSesion::RellenarInfoSesion()
{
    // Once the titles are in, this call returns at once; MostrarSesion clears the flag first, so
    // each refill writes the titles again after setRowCount.
    if (m_titulosPuestos)
        return;
    const std::pair<const char*, const char*> titulos[ColumnasInfoSesion] = {
        {"SNum", "Nº"},   {"SAbrev", "Abrev"}, {"SProf", "Prof"}, {"SGrup", "Grup"},
        {"SAula", "Aula"}, {"SSes", "Ses"},     {"SCon", "Con"},   {"SFlex", "Flex"}};
    for (int c = 0; c < ColumnasInfoSesion; ++c) {
        auto* celda = new QTableWidgetItem(TextoQt(Traducir(titulos[c].first, titulos[c].second)));
        celda->setBackground(ColorQt(FondoPane));
        celda->setForeground(Qt::black);
        m_rejilla->setItem(0, c, celda);
    }
    m_titulosPuestos = true;
}

void TFormInfoSesion::MostrarSesion(int i)
{
    // m_tabla.Filas counts the title row as well, so the values fill rows 1 to Filas-1; Valores is
    // indexed by column first, then by row.
    LlenarTablaInfo(m_tabla, i);
    m_rejilla->setRowCount(m_tabla.Filas);
    m_titulosPuestos = false;
    RellenarInfoSesion();
    for (int r = 1; r < m_tabla.Filas; ++r)
        for (int c = 0; c < ColumnasInfoSesion; ++c) {
            const int v = m_tabla.Valores[c][r];
            auto* celda = new QTableWidgetItem(TextoQt(TextoCeldaInfo(c, v)));
            std::int32_t fondo = FondoPane, fuente = 0;
            // Column 0 always takes the pane's colours, with text colour 0; other columns keep
            // theirs only when ColoresCeldaInfo returns true, and a false return undoes anything
            // it wrote into fondo and fuente.
            if (c == 0 || !ColoresCeldaInfo(c, v, fondo, fuente))
                fondo = FondoPane, fuente = 0;
            celda->setBackground(ColorQt(fondo));
            celda->setForeground(ColorQt(fuente));
            m_rejilla->setItem(r, c, celda);
        }
}

void TFormInfoSesion::MostrarResumen(const std::string& texto)
{
    m_labHoras->setText(TextoQt(texto));
}

void PaneInfoSesion::Mostrar(VentanaPrincipal& ventana, int i)
{
    PanelLateral* panel = ventana.PanelInfo();
    // Without a side panel nothing is shown and the pane is not created.
    if (!panel)
        return;
    // m_pane is a QPointer, so once the panel deletes the widget it reads null and a new pane is
    // built here.
    if (!m_pane)
        m_pane = new TFormInfoSesion(panel);
    // The side panel holds one window at a time.
    panel->Acoplar(m_pane.data());
    m_pane->MostrarSesion(i);
    // The summary comes after the list, so MostrarResumenHorario finds infoSesion.Form() already
    // created and writes into it.
    MostrarResumenHorario(ventana, *this);
}

void PaneInfoSesion::Ocultar()
{
    // Only hides the widget, so the next Mostrar reuses it instead of building another.
    if (m_pane)
        m_pane->hide();
}
