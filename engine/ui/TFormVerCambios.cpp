/*
 * Builds the changes viewer as three scrolled pages (teachers, groups, rooms), each holding a
 * label and a RejillaVerCambios for every entity that CombinacionActual touches. The constructor
 * wires the buttons to dialog results, builds the pages, hides one button according to the mode,
 * and then sizes the window. FormResize reflows the grids at every show and resize through
 * ColocarRejilla. The grids keep no timetable of their own: each paint asks ContenidoCeldaCambio
 * and the header helpers. VerCambios runs the viewer maximised and modal and returns exec's
 * result.
 */
#include "engine/ui/TFormVerCambios.h"

#include "engine/Valoracion.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Cadena.h"
#include "core/Modelo.h"

#include "ui_TFormVerCambios.h"

#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QShowEvent>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The grid's Tag: the entity plus 1000 (teacher), 2000 (group), 3000 (room).
int EtiquetaRejilla(int tipo, int e)
{
    // Group 5 gives 2005. Any type other than teacher or group takes the 3000 base.
    return (tipo == TipoProf ? 1000 : tipo == TipoGrupo ? 2000 : 3000) + e;
}

QColor ColorMarca(MarcaCambio marca)
{
    switch (marca) {
    case MarcaCambio::Origen:
        return QColor(0, 255, 0); // lime
    case MarcaCambio::Destino:
        return QColor(0, 255, 255); // aqua
    case MarcaCambio::OrigenYDestino:
        return QColor(255, 255, 0); // yellow
    case MarcaCambio::Ninguna:
        break;
    }
    // Ninguna, and any value the switch does not list, paint white.
    return Qt::white;
}

// One entity's week after the combination. Reads the model at every paint,
// so it always shows the timetable as it stands.
class RejillaVerCambios : public QWidget
{
public:
    RejillaVerCambios(int tipo, int entidad, const GeometriaVerCambios& g, QWidget* padre)
        : QWidget(padre), m_tipo(tipo), m_entidad(entidad), m_geometria(g)
    {
        setObjectName("RejillaCambios");
        setProperty("Tag", EtiquetaRejilla(tipo, entidad));
        setFixedSize(g.ancho, g.alto);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont fuente("Arial");
        fuente.setPointSize(7);
        p.setFont(fuente);
        const GeometriaVerCambios& g = m_geometria;
        // Column 0 and row 0 are headers, so the loops below run up to dias and horas inclusive:
        // dias+1 columns and horas+1 rows.
        const int dias = std::clamp(NumDias, 0, MaxDias);
        const int horas = std::clamp(NumHoras, 0, MaxHoras);
        // Cells are separated by one-pixel grid lines.
        auto izquierda = [&](int c) {
            // Each cell is followed by a one-pixel line. With anchoColumna0 40 and anchoColumna
            // 30, column 1 starts at 41 and column 2 at 72.
            return c == 0 ? 0 : g.anchoColumna0 + 1 + (c - 1) * (g.anchoColumna + 1);
        };
        auto arriba = [&](int w) {
            return w == 0 ? 0 : g.altoFila0 + 1 + (w - 1) * (g.altoFila + 1);
        };
        for (int c = 0; c <= dias; ++c)
            for (int w = 0; w <= horas; ++w) {
                const QRect celda(izquierda(c), arriba(w),
                                  c == 0 ? g.anchoColumna0 : g.anchoColumna,
                                  w == 0 ? g.altoFila0 : g.altoFila);
                DibujarCelda(p, c, w, celda);
            }
        p.setPen(Qt::gray);
        // Each line sits in the pixel just before a column or row starts; c = dias+1 and w =
        // horas+1 give the right and bottom edges.
        for (int c = 1; c <= dias + 1; ++c)
            p.drawLine(izquierda(c) - 1, 0, izquierda(c) - 1, arriba(horas + 1) - 1);
        for (int w = 1; w <= horas + 1; ++w)
            p.drawLine(0, arriba(w) - 1, izquierda(dias + 1) - 1, arriba(w) - 1);
    }

private:
    void DibujarCelda(QPainter& p, int c, int w, const QRect& celda)
    {
        // The corner cell keeps the white background.
        if (c == 0 && w == 0)
            return;
        p.setPen(Qt::black);
        if (w == 0) {
            p.fillRect(celda, palette().button());
            p.drawText(celda.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       TextoQt(CabeceraDiaCambio(c - 1)));
            return;
        }
        if (c == 0) {
            p.fillRect(celda, palette().button());
            p.drawText(celda.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       TextoQt(CabeceraHoraCambio(w - 1)));
            return;
        }
        const CeldaCambio contenido = ContenidoCeldaCambio(m_tipo, m_entidad, c - 1, w - 1);
        // Without half hours only the upper half's content is drawn, over the whole cell, and
        // abajo is ignored.
        if (!UsarMediasHoras) {
            DibujarMitad(p, contenido.arriba, celda);
            return;
        }
        // For a cell 15 px high, mitad is 7: the upper half is 7 px tall and the lower half starts
        // 7 px down and is 8 px tall.
        const int mitad = celda.height() / 2;
        DibujarMitad(p, contenido.arriba, celda.adjusted(0, 0, 0, mitad - celda.height()));
        DibujarMitad(p, contenido.abajo, celda.adjusted(0, mitad, 0, 0));
        if (contenido.lineaMedia) {
            p.setPen(Qt::black);
            p.drawLine(celda.left(), celda.top() + mitad, celda.right(), celda.top() + mitad);
        }
    }

    static void DibujarMitad(QPainter& p, const MitadCeldaCambio& m, const QRect& r)
    {
        // Pen changes stay inside this half.
        p.save();
        p.fillRect(r, ColorMarca(m.marca));
        p.setPen(Qt::black);
        // A non-zero preference character sits 2 px in; the text starts 8 px in, which leaves room
        // for that character.
        if (m.preferencia)
            p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       TextoQt(std::string(1, m.preferencia)));
        if (!m.texto.empty())
            p.drawText(r.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, TextoQt(m.texto));
        p.restore();
    }

    int m_tipo;
    int m_entidad;
    GeometriaVerCambios m_geometria;
};

} // namespace

TFormVerCambios::TFormVerCambios(int modo, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormVerCambios>()), m_modo(modo)
{
    m_ui->setupUi(this);
    connect(m_ui->BPoner, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BNoPoner, &QPushButton::clicked, this, &QDialog::reject);
    // "&Alto" ends the dialog with ResultadoAlto (3); "Poner desplazadas" ends it with
    // ResultadoGenerar (6) through BPonerDesplazadasClick.
    connect(m_ui->BAlto, &QPushButton::clicked, this, [this] { done(ResultadoAlto); });
    connect(m_ui->BPonerDesplazadas, &QPushButton::clicked, this,
            &TFormVerCambios::BPonerDesplazadasClick);
    TraducirFormulario(this);
    // The head's buttons must not keep the window wide: a narrow window
    // still shows the grids, one per row.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
    // FormCreate must come before TamanoInicial, which reads the geometry and each page's grid
    // count.
    FormCreate();
    FormActivate();
    TamanoInicial();
}

void TFormVerCambios::TamanoInicial()
{
    const GeometriaVerCambios& g = m_geometria;
    QScrollArea* caja = m_paginas[0].caja;
    // Both frame sides plus one scroll bar's width, so a vertical scroll bar never covers part of
    // a grid.
    const int bordes = 2 * caja->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A page's contents for n grids per row and r rows (FormResize's layout).
    const auto contenido = [&](int n, int r) {
        // Each grid takes its width plus 10 and its height plus 20, for its label. With ancho 200,
        // alto 150 and bordes 20, contenido(2, 3) is 460 by 555.
        return QSize(n * (g.ancho + 10) + 20 + bordes, r * (g.alto + 20) + 25 + bordes);
    };
    // At least one whole week, its label above it, whatever the window is
    // given; as many as the screen holds on the page with the most.
    const QSize una = contenido(1, 1);
    for (Pagina& pagina : m_paginas)
        pagina.caja->setMinimumSize(una);
    // The space the dialog needs around a page: its size hint with one page's minimum taken off.
    const QSize alrededor = sizeHint() - una;
    // Without a screen, a 1024 by 768 area is assumed.
    const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    int mayor = 1;
    for (const Pagina& pagina : m_paginas)
        mayor = std::max(mayor, static_cast<int>(pagina.rejillas.size()));
    // With a screen 1280 wide, alrededor 40 wide, bordes 20 and ancho 200, this gives
    // (1280-40-20-20)/210 = 5 per row, capped by the largest page and raised to at least 1.
    const int porFila =
        std::clamp((pantalla.width() - alrededor.width() - bordes - 20) / (g.ancho + 10), 1, mayor);
    // Rows are rounded up: 7 grids at 5 per row need 2 rows.
    const QSize todas = contenido(porFila, (mayor + porFila - 1) / porFila);
    // The result is at least the size hint and at most the screen.
    resize((alrededor + todas).expandedTo(sizeHint()).boundedTo(pantalla.size()));
}

TFormVerCambios::~TFormVerCambios() = default;

void TFormVerCambios::FormCreate()
{
    m_paginas[0].caja = m_ui->ScrollProfesores;
    m_paginas[1].caja = m_ui->ScrollGrupos;
    m_paginas[2].caja = m_ui->ScrollAulas;
    m_geometria = CalcularGeometriaVerCambios();

    // The lists go in teacher, group, room order, matching pages 0, 1 and 2 as set above.
    const EntidadesTocadas tocadas = BuscarEntidadesTocadas(CombinacionActual);
    const std::array<std::pair<int, const std::vector<int>*>, 3> listas = {
        {{TipoProf, &tocadas.profes}, {TipoGrupo, &tocadas.grupos}, {TipoAula, &tocadas.aulas}}};
    QFont fuente("Arial");
    fuente.setPointSize(8);
    for (int k = 0; k < 3; ++k) {
        Pagina& pagina = m_paginas[k];
        QWidget* contenido = pagina.caja->widget();
        const auto& [tipo, lista] = listas[k];
        // Every touched entity gets its grid, however many there are.
        for (int e : *lista) {
            // The label and the grid are children of the page's content widget. They are pushed in
            // step, so rotulos[k] and rejillas[k] stay paired for FormResize.
            auto* rotulo = new QLabel(TextoQt(RotuloEntidad(tipo, e)), contenido);
            rotulo->setObjectName("RotuloCambios");
            rotulo->setFont(fuente);
            rotulo->setStyleSheet("color: blue;");
            rotulo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            rotulo->setFixedSize(m_geometria.ancho, 16);
            pagina.rotulos.push_back(rotulo);
            pagina.rejillas.push_back(new RejillaVerCambios(tipo, e, m_geometria, contenido));
        }
    }
}

void TFormVerCambios::FormActivate()
{
    // A mode other than these two constants hides neither button.
    if (m_modo == ModoCambioManual)
        m_ui->BAlto->hide();
    else if (m_modo == ModoCambios)
        m_ui->BPonerDesplazadas->hide();
}

void TFormVerCambios::FormResize()
{
    // The layout uses the dialog's width, not that of the page's viewport.
    const int anchoPagina = width();
    for (Pagina& pagina : m_paginas) {
        int ancho = 0, alto = 0;
        for (std::size_t k = 0; k < pagina.rejillas.size(); ++k) {
            const PosicionRejilla sitio =
                ColocarRejilla(m_geometria, anchoPagina, static_cast<int>(k));
            pagina.rotulos[k]->move(sitio.izquierda, sitio.arribaRotulo);
            pagina.rejillas[k]->move(sitio.izquierda, sitio.arriba);
            // Tracks the furthest right and bottom edge plus a 5 px margin. Resizing the content
            // widget to this lets the scroll area reach every grid; an empty page gets 0 by 0.
            ancho = std::max(ancho, sitio.izquierda + m_geometria.ancho + 5);
            alto = std::max(alto, sitio.arriba + m_geometria.alto + 5);
        }
        pagina.caja->widget()->resize(ancho, alto);
    }
}

void TFormVerCambios::BPonerDesplazadasClick()
{
    done(ResultadoGenerar);
}

void TFormVerCambios::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The number of grids per row depends on the width, so the layout is redone at every show and
    // resize.
    FormResize();
}

void TFormVerCambios::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    FormResize();
}

int VerCambios(QWidget* padre, int modo)
{
    TFormVerCambios visor(modo, padre);
    visor.setWindowState(visor.windowState() | Qt::WindowMaximized);
    return visor.exec();
}
