/*
 * Shows a report table in a QTableView. A ModeloTabla is built over the Cursor with translated
 * columns and wrapped in TitulosInforme, which colours the sorted field's title and blocks
 * editing. A click on a title goes to OrdenarPor, which sets the table's index, records ClaveOrden
 * and rebuilds everything through Recargar. When the current row changes, it is mapped to a
 * session part with ParteDeFilaInforme and handed to AlCambiarFila. m_campos, filled by
 * ColumnasTraducidas, is what ties a column number to its field for sorting, width and title
 * colour.
 */
#include "solution/ui/RejillaInforme.h"

#include "solution/FilasInformes.h"

#include "core/Parametros.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>

#include <algorithm>

std::string ClaveOrden;

namespace {

// Passes each char through unsigned char, because std::toupper on a negative char value is
// undefined.
std::string Mayusculas(std::string texto)
{
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return texto;
}

// Draws in red the title of the field the grid's table was last sorted by.
class TitulosInforme : public QIdentityProxyModel
{
public:
    TitulosInforme(const RejillaInforme& rejilla, std::string nombreTabla, QObject* padre)
        : QIdentityProxyModel(padre), m_rejilla(rejilla), m_nombreTabla(std::move(nombreTabla))
    {
    }
    // Only the text colour of the horizontal titles is overridden. The match ignores case and
    // prefixes the table name: for a table "TablaColocadas", column PROF turns red only when
    // ClaveOrden is "TablaColocadasPROF", so another grid sorted by its own PROF leaves this one
    // black.
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion == Qt::Horizontal && rol == Qt::ForegroundRole)
            return Mayusculas(m_nombreTabla + m_rejilla.CampoDeColumna(seccion))
                           == Mayusculas(ClaveOrden)
                       ? QColor(Qt::red)
                       : QColor(Qt::black);
        return QIdentityProxyModel::headerData(seccion, orientacion, rol);
    }
    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        // Clears the editable flag on every cell, on top of the view's NoEditTriggers.
        return QIdentityProxyModel::flags(indice) & ~Qt::ItemIsEditable;
    }

private:
    // The proxy is created as a child of this grid and reads its field list at paint time.
    const RejillaInforme& m_rejilla;
    std::string m_nombreTabla;
};

struct TituloCampo
{
    const char* campo;
    std::string titulo;
};

// The translated titles of the report fields; "~" splits two lines.
std::vector<TituloCampo> Titulos()
{
    // The "~" prefix gives each reassigned column its title on two lines, such as Prof. above
    // Reasig.
    const std::string reasig = "~" + Traducir("SReasig", "Reasig");
    const std::string prof = Traducir("SProf", "Prof."), grup = Traducir("SGrup", "Grup."),
                      aula = Traducir("SAula", "Aula");
    std::vector<TituloCampo> titulos = {
        {"NUM", Traducir("SNum", "Nº")},
        {"ASIG", Traducir("SAsig", "Asig.")},
        {"PROF", prof},
        {"PROFR", prof + reasig},
        {"GRUP", grup},
        {"GRUPR", grup + reasig},
        {"AULA", aula},
        {"AULAR", aula + reasig},
        {"SESION", Traducir("SSesiones", "Sesiones")},
        {"TIPO", Traducir("STipo", "Tipo")},
        {"CON", Traducir("SConexion", "Conexión")},
        {"CONFLEX", Traducir("SConex", "Conex") + "~" + Traducir("SFlexible", "Flexible")},
        {"NIVELCON", Traducir("SNivel", "Nivel") + "~" + Traducir("SConexion", "Conexión")},
        {"DIAHORA", Traducir("SDia", "Dia") + " (" + Traducir("SHora", "Hora") + ")"}};
    return titulos;
}

} // namespace

void TitulosEnteros(QTableView& rejilla)
{
    // Only widens sections, never narrows them, and leaves hidden ones alone; sectionSizeHint is
    // measured in the header's font.
    QHeaderView* titulos = rejilla.horizontalHeader();
    for (int c = 0; c < titulos->count(); ++c)
        if (!titulos->isSectionHidden(c) && titulos->sectionSize(c) < titulos->sectionSizeHint(c))
            titulos->resizeSection(c, titulos->sectionSizeHint(c));
}

RejillaInforme::RejillaInforme(Cursor& tabla, std::string nombreTabla, QWidget* padre)
    : QTableView(padre), m_tabla(tabla), m_nombreTabla(std::move(nombreTabla))
{
    // Skips the first five characters of the table name: "TablaColocadas" gives the object name
    // "DBGridColocadas".
    setObjectName(QStringLiteral("DBGrid") + QString::fromStdString(m_nombreTabla.substr(5)));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Row height is the font's line height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    setStyleSheet(QStringLiteral("QTableView { background: %1; alternate-background-color: %2; }"
                                 "QHeaderView::section { background: %3; }")
                      .arg(ColorQt(0xFAD2AB).name(), ColorQt(0x86E6FD).name(),
                           ColorQt(0xFBB8AA).name()));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenarPor(CampoDeColumna(columna)); });
    // A double click on a row whose part maps to -1 does nothing.
    connect(this, &QTableView::doubleClicked, this, [this] {
        const int parte = PosicionActual();
        if (parte >= 0 && AlEditarFila)
            AlEditarFila(parte);
    });
}

RejillaInforme::~RejillaInforme()
{
    // Detaches the proxy before m_modelo, which the proxy reads from, is destroyed along with the
    // other members.
    setModel(nullptr);
}

std::string RejillaInforme::CampoDeColumna(int columna) const
{
    // Out of range gives an empty field, which OrdenarPor ignores.
    return columna >= 0 && columna < static_cast<int>(m_campos.size())
               ? m_campos[static_cast<std::size_t>(columna)]
               : std::string();
}

std::vector<ColumnaDatos> RejillaInforme::ColumnasTraducidas()
{
    std::vector<ColumnaDatos> columnas;
    // m_campos is rebuilt in step with the column list, so column c is always field m_campos[c].
    m_campos.clear();
    for (const TituloCampo& titulo : Titulos()) {
        const bool flexible = std::string_view(titulo.campo) == "CONFLEX"
                              || std::string_view(titulo.campo) == "NIVELCON";
        // With flexible connections off, CONFLEX and NIVELCON are left out, so 12 of the 14 fields
        // remain and DIAHORA becomes column 11.
        if (flexible && !UsarConexFlex)
            continue;
        ColumnaDatos columna;
        columna.campo = titulo.campo;
        columna.titulo = TextoQt(titulo.titulo).toStdString();
        columna.ancho = std::string_view(titulo.campo) == "DIAHORA" ? 15 : 5;
        columnas.push_back(columna);
        m_campos.push_back(titulo.campo);
    }
    return columnas;
}

void RejillaInforme::AjustarAnchos()
{
    // Each column as wide as its widest title line, and DIAHORA its 15
    // characters.
    const int letra = fontMetrics().horizontalAdvance(QLatin1Char('O'));
    for (int c = 0; c < static_cast<int>(m_campos.size()); ++c) {
        // Minimum width: 12 'O' widths for DIAHORA, 5 for the rest. Each title line needs its own
        // width plus 12 pixels, so with a 7-pixel 'O', a PROF column whose longest line is 50
        // pixels gets max(35, 62) = 62.
        int ancho = letra * (m_campos[static_cast<std::size_t>(c)] == "DIAHORA" ? 12 : 5);
        for (const QString& linea :
             m_titulos->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n'))
            ancho = std::max(ancho, fontMetrics().horizontalAdvance(linea) + 12);
        setColumnWidth(c, ancho);
    }
    // The header writes the titles in its own font, which need not be the
    // grid's.
    TitulosEnteros(*this);
}

void RejillaInforme::Recargar()
{
    std::vector<ColumnaDatos> columnas = ColumnasTraducidas();
    // Detaches the view, deletes the proxy, and only then frees the source model, so nothing is
    // left pointing at a freed model. The columns above are computed first so that m_campos
    // follows the translation even when the table is closed.
    setModel(nullptr);
    delete m_titulos;
    m_titulos = nullptr;
    m_modelo.reset();
    // With the table closed, the grid stays empty and m_modelo null, which TraducirTitulos and
    // SeleccionarParte check.
    if (!m_tabla.Abierto())
        return;
    m_modelo = std::make_unique<ModeloTabla>(m_tabla, std::move(columnas));
    m_titulos = new TitulosInforme(*this, m_nombreTabla, this);
    m_titulos->setSourceModel(m_modelo.get());
    setModel(m_titulos);
    AjustarAnchos();
    // setModel gives the view a new selection model, so this connection is made on every reload.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { FilaCambiada(); });
    // Selecting row 0 also makes it current, which reaches AlCambiarFila through FilaCambiada.
    if (m_modelo->rowCount() > 0)
        selectRow(0);
}

void RejillaInforme::TraducirTitulos()
{
    if (!m_modelo || !m_titulos) {
        // Nothing shown yet: the next Recargar brings the titles.
        ColumnasTraducidas();
        return;
    }
    const int fila = currentIndex().row();
    // The columns change under the same rows: the row in view stays, and
    // the session pane is not told of a row it already shows.
    m_callado = true;
    // FijarColumnas can reset the current row, so the row number read above is used to put it
    // back.
    m_modelo->FijarColumnas(ColumnasTraducidas());
    AjustarAnchos();
    if (fila >= 0 && fila < m_titulos->rowCount())
        selectRow(fila);
    m_callado = false;
    horizontalHeader()->viewport()->update();
}

void RejillaInforme::OrdenarPor(const std::string& campo)
{
    // An empty field, as from a click outside the known columns, or a closed table leaves the
    // order as it is.
    if (campo.empty() || !m_tabla.Abierto())
        return;
    m_tabla.FijarIndice(campo);
    ClaveOrden = m_nombreTabla + campo;
    // Rebuilds the model so the rows come in the new index order; the header is then repainted to
    // recolour its titles.
    Recargar();
    horizontalHeader()->viewport()->update();
}

int RejillaInforme::PosicionActual()
{
    const QModelIndex actual = currentIndex();
    // Maps the view's row to a session part through the table; no current row gives -1.
    return actual.isValid() ? ParteDeFilaInforme(m_tabla, actual.row()) : -1;
}

bool RejillaInforme::SeleccionarParte(int parte)
{
    if (!m_modelo || !m_tabla.Abierto())
        return false;
    // The inverse of ParteDeFilaInforme; a part with no row, or a row the model doesn't have,
    // leaves the selection untouched.
    const int fila = FilaDeParteInforme(m_tabla, parte);
    if (fila < 0 || fila >= m_modelo->rowCount())
        return false;
    selectRow(fila);
    scrollTo(currentIndex());
    return true;
}

void RejillaInforme::FilaCambiada()
{
    // Silent while TraducirTitulos rebuilds the columns under the same row.
    if (m_callado)
        return;
    const int parte = PosicionActual();
    if (parte >= 0 && AlCambiarFila)
        AlCambiarFila(parte);
}
