/*
 * Runs the preferences-summary page. Showing the page refills each of the four pattern boxes with
 * "*" and the abbreviations of its list, and gives each box its look-up dialog. A button click
 * takes the first four characters of every box as a pattern and has ResumenPreferencias count into
 * a zeroed integer table. TextosResumenPref turns that table into rows of text, and the grid is
 * then rebuilt from those rows.
 */
#include "editing/ui/PaginaResPref.h"

#include "ui_PaginaResPref.h"

#include "editing/Preferencias.h"
#include "editing/TraduccionMarcoDatos.h"

#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"

#include "core/Disponibilidad.h"
#include "core/Modelo.h"
#include "core/ui/TextoQt.h"

#include <QHeaderView>

#include <algorithm>
#include <vector>

namespace {

// "*" is added first and selected at the end, so every box offers it even when its list cannot be
// read; abbreviations come in the ABREV index's order, and empty ones are left out.
void Llenar(QComboBox* caja, Cursor& lista)
{
    caja->clear();
    caja->addItem(QStringLiteral("*"));
    // A closed list is opened here; if opening fails, the box holds only "*".
    if (!lista.Abierto() && !lista.Abrir())
        return;
    lista.FijarIndice("ABREV");
    for (lista.Primero(); !lista.Eof(); lista.Siguiente())
        if (!lista.Texto("ABREV").empty())
            caja->addItem(TextoQt(lista.Texto("ABREV")));
    caja->setCurrentIndex(0);
}

// The first four characters of a box, blanks cut at both ends.
std::string Patron(const QComboBox* caja)
{
    // Example: " Mat 1" gives " Mat" after left(4), then "Mat" after trimming.
    return TextoAnsi(caja->currentText().left(4).trimmed());
}

} // namespace

PaginaResPref::PaginaResPref(TDataMod& dm, Interlocutor& usuario, QWidget* padre)
    : QWidget(padre), m_ui(std::make_unique<Ui::PaginaResPref>()), m_dm(dm), m_usuario(usuario)
{
    m_ui->setupUi(this);
    // Kinds 1 to 4; BResPrefClick passes tipo - 1, so ResumenPreferencias receives 0 to 3.
    const std::pair<QRadioButton*, int> botones[] = {
        {m_ui->BPrefAsig, 1}, {m_ui->BPrefGrup, 2}, {m_ui->BPrefProf, 3}, {m_ui->BPrefAula, 4}};
    for (const auto& [boton, tipo] : botones)
        connect(boton, &QRadioButton::clicked, this, [this, tipo = tipo] { BResPrefClick(tipo); });
    // The headings are hidden because the first three rows and column 0 of the text hold the
    // headings.
    m_ui->SGResPref->horizontalHeader()->hide();
    m_ui->SGResPref->verticalHeader()->hide();
}

PaginaResPref::~PaginaResPref() = default;

void PaginaResPref::TabResPrefShow()
{
    Llenar(m_ui->ComboResAsig, m_dm.TablaNomAsgList);
    Llenar(m_ui->ComboResGrup, m_dm.TablaGrupList);
    Llenar(m_ui->ComboResProf, m_dm.TablaProfList);
    Llenar(m_ui->ComboResAula, m_dm.TablaAulaList);
    // The look-up dialogs of the four boxes, under the translated captions.
    for (const auto& [caja, tipo] : {std::pair{m_ui->ComboResAsig, 'A'},
                                     {m_ui->ComboResGrup, 'G'},
                                     {m_ui->ComboResProf, 'P'},
                                     {m_ui->ComboResAula, 'U'}}) {
        FijarListaDatos(*caja, m_dm, tipo);
        caja->FijarTitulo(QString::fromStdString(TituloLista(tipo)));
    }
}

QTableWidget* PaginaResPref::SGResPref() const
{
    return m_ui->SGResPref;
}

void PaginaResPref::AplicarFuente(const QFont& fuente)
{
    m_ui->SGResPref->setFont(fuente);
}

void PaginaResPref::BResPrefClick(int tipo)
{
    // Sized to LongResumenPreferencias and zeroed before ResumenPreferencias writes its counts
    // through data().
    std::vector<int> tabla(LongResumenPreferencias, 0);
    ResumenPreferencias(Patron(m_ui->ComboResAsig), Patron(m_ui->ComboResGrup),
                        Patron(m_ui->ComboResProf), Patron(m_ui->ComboResAula), tipo - 1,
                        tabla.data(), m_usuario);
    const auto textos = TextosResumenPref(tabla.data());
    QTableWidget* grid = m_ui->SGResPref;
    // Items and spans from the previous count are dropped before resizing, or they would stay in
    // the new layout.
    grid->clear();
    grid->clearSpans();
    grid->setRowCount(static_cast<int>(textos.size()));
    grid->setColumnCount(textos.empty() ? 0 : static_cast<int>(textos[0].size()));
    // Every column gets the width of "O0000000" in the grid's font.
    const int ancho = grid->fontMetrics().horizontalAdvance(QStringLiteral("O0000000"));
    const QColor fijo = palette().color(QPalette::Button);
    for (int f = 0; f < grid->rowCount(); ++f)
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto* celda = new QTableWidgetItem(TextoQt(textos[f][c]));
            celda->setTextAlignment(Qt::AlignCenter);
            // The three heading rows and the hour column are fixed cells.
            if (f < 3 || c == 0)
                celda->setBackground(fijo);
            grid->setItem(f, c, celda);
        }
    for (int c = 0; c < grid->columnCount(); ++c) {
        grid->setColumnWidth(c, ancho);
        // Without half hours the second half of each day takes no room.
        grid->setColumnHidden(c, !UsarMediasHoras && c > 0 && c % 2 == 0);
    }
    // Day names stand over both halves of their day.
    for (int d = 0; 2 * d + 2 < grid->columnCount(); ++d)
        if (UsarMediasHoras)
            grid->setSpan(0, 2 * d + 1, 1, 2);
}
