/*
 * Keeps a grid of column widths and row heights whose column 0 and row 0 stay fixed while every
 * other cell scrolls under them. The scroll bars hold pixel offsets into the scrolled part; X, Y,
 * CeldaEn and RectCelda turn those offsets and the sizes into viewport positions. Painting walks
 * only the visible columns and rows and hands each cell to the owner's Pintor. Mouse presses in
 * the headings near an edge resize a column or row; other presses set the current cell and report
 * a press, a release and whether it became a drag. Arrow keys move the current cell, and the owner
 * can veto each move.
 */
#include "solution/ui/RejillaSoluc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// One pixel of grid line between cells, as the owner-drawn grids have.
constexpr int Linea = 1;
// Pixels on either side of a column's or row's edge in which a press starts a resize.
constexpr int MargenBorde = 3;
const QColor ColorLineas(0x80, 0x80, 0x80);
// The grids' own background, seen beyond the painted cells.
const QColor ColorFondo(0xAB, 0xD2, 0xFA);

} // namespace

RejillaSoluc::RejillaSoluc(QWidget* padre) : QAbstractScrollArea(padre)
{
    // One fixed cell from the start, so m_anchos[0] and m_altos[0] exist before Dimensionar is
    // ever called.
    m_anchos = {50};
    m_altos = {20};
    setFocusPolicy(Qt::StrongFocus);
    // Tracking moves with no button pressed is what lets the resize cursor follow the pointer.
    viewport()->setMouseTracking(true);
    // Pintar fills the whole damaged area itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void RejillaSoluc::Dimensionar(int columnas, int filas, int anchoColumna0, int altoFila0,
                               int anchoColumna, int altoFila)
{
    columnas = std::max(1, columnas);
    filas = std::max(1, filas);
    m_anchos.assign(static_cast<std::size_t>(columnas), std::max(1, anchoColumna));
    m_altos.assign(static_cast<std::size_t>(filas), std::max(1, altoFila));
    // Column 0 and row 0 take their own sizes; every size is at least one pixel.
    m_anchos[0] = std::max(1, anchoColumna0);
    m_altos[0] = std::max(1, altoFila0);
    AjustarBarras();
    viewport()->update();
}

void RejillaSoluc::AjustarBarras()
{
    long long ancho = 0, alto = 0;
    // Only the scrolled columns and rows count, each with its grid line.
    for (std::size_t c = 1; c < m_anchos.size(); ++c)
        ancho += m_anchos[c] + Linea;
    for (std::size_t f = 1; f < m_altos.size(); ++f)
        alto += m_altos[f] + Linea;
    const QSize vista = viewport()->size();
    const int fijoX = m_anchos[0] + Linea, fijoY = m_altos[0] + Linea;
    // The range is the scrolled content minus the viewport room left beside the fixed column. E.g.
    // nine columns of 30 give 279 pixels; with a 50-pixel column 0 and a 200-pixel viewport, 149
    // are visible and the range is 0..130.
    horizontalScrollBar()->setRange(
        0, static_cast<int>(std::max(0LL, ancho - (vista.width() - fijoX))));
    verticalScrollBar()->setRange(0,
                                  static_cast<int>(std::max(0LL, alto - (vista.height() - fijoY))));
    horizontalScrollBar()->setPageStep(std::max(1, vista.width() - fijoX));
    verticalScrollBar()->setPageStep(std::max(1, vista.height() - fijoY));
    // A step moves a quarter of column 1's width, or half of row 1's height, and 10 pixels when
    // there is no such column or row.
    horizontalScrollBar()->setSingleStep(std::max(1, m_anchos.size() > 1 ? m_anchos[1] / 4 : 10));
    verticalScrollBar()->setSingleStep(std::max(1, m_altos.size() > 1 ? m_altos[1] / 2 : 10));
}

int RejillaSoluc::X(int c) const
{
    if (c == 0)
        return 0;
    // Scrolled columns start after column 0 and its line, shifted by the scroll offset; with
    // widths 50, 30, 30 and no scroll, X(2) = 51 + 31 = 82.
    int x = m_anchos[0] + Linea - horizontalScrollBar()->value();
    for (int k = 1; k < c; ++k)
        x += m_anchos[static_cast<std::size_t>(k)] + Linea;
    return x;
}

int RejillaSoluc::Y(int f) const
{
    if (f == 0)
        return 0;
    int y = m_altos[0] + Linea - verticalScrollBar()->value();
    for (int k = 1; k < f; ++k)
        y += m_altos[static_cast<std::size_t>(k)] + Linea;
    return y;
}

QRect RejillaSoluc::RectCelda(int columna, int fila) const
{
    if (columna < 0 || fila < 0 || columna >= Columnas() || fila >= Filas())
        return {};
    return QRect(X(columna), Y(fila), AnchoColumna(columna), AltoFila(fila));
}

bool RejillaSoluc::CeldaEn(QPoint punto, int& columna, int& fila, QRect& rect) const
{
    const auto buscar = [](const std::vector<int>& tamanos, int fijo, int desplazamiento,
                           int v) -> int {
        // A point over the fixed heading always hits it, even where scrolled cells lie beneath it.
        if (v < tamanos[0])
            return 0;
        // The grid line right after the fixed heading belongs to no cell.
        if (v < fijo)
            return -1;
        // Walks the scrolled sizes from their scrolled start. With widths 50, 30 and scroll 10,
        // column 1 spans 41..70, so x 60 gives 1, and x 71 lands on the line and gives -1, as the
        // walk stops once pos passes v.
        int pos = fijo - desplazamiento;
        for (std::size_t k = 1; k < tamanos.size(); ++k) {
            if (v >= pos && v < pos + tamanos[k])
                return static_cast<int>(k);
            pos += tamanos[k] + Linea;
            if (pos > v)
                return -1;
        }
        return -1;
    };
    columna = buscar(m_anchos, m_anchos[0] + Linea, horizontalScrollBar()->value(), punto.x());
    fila = buscar(m_altos, m_altos[0] + Linea, verticalScrollBar()->value(), punto.y());
    if (columna < 0 || fila < 0)
        return false;
    rect = RectCelda(columna, fila);
    return true;
}

void RejillaSoluc::Pintar(QPainter& pintor, const QRect& zona)
{
    // The background shows wherever no cell is painted, including all of it when no painter is
    // set.
    pintor.fillRect(zona, ColorFondo);
    if (!m_pintor)
        return;
    const int fijoX = m_anchos[0] + Linea, fijoY = m_altos[0] + Linea;
    const int ancho = viewport()->width(), alto = viewport()->height();
    // The visible columns and rows, found by walking the sizes once.
    std::vector<std::pair<int, int>> columnas{{0, 0}}, filas{{0, 0}};
    // Stops at the first column starting past the viewport's right edge and keeps only those whose
    // right edge reaches past the fixed column; (0, 0) stands for the fixed column at x 0.
    for (int c = 1, x = fijoX - horizontalScrollBar()->value(); c < Columnas() && x < ancho;
         x += m_anchos[static_cast<std::size_t>(c)] + Linea, ++c)
        if (x + m_anchos[static_cast<std::size_t>(c)] > fijoX)
            columnas.emplace_back(c, x);
    for (int f = 1, y = fijoY - verticalScrollBar()->value(); f < Filas() && y < alto;
         y += m_altos[static_cast<std::size_t>(f)] + Linea, ++f)
        if (y + m_altos[static_cast<std::size_t>(f)] > fijoY)
            filas.emplace_back(f, y);

    const auto celda = [&](int c, int x, int f, int y, const QRect& recorte) {
        const QRect rect(x, y, m_anchos[static_cast<std::size_t>(c)],
                         m_altos[static_cast<std::size_t>(f)]);
        // The frame adds the cell's right and bottom grid line, which the cell draws itself.
        const QRect marco = rect.adjusted(0, 0, Linea, Linea);
        if (!marco.intersects(zona) || !marco.intersects(recorte))
            return;
        // Saving and restoring around the owner's painter keeps its pen, font and clip from
        // reaching the next cell.
        pintor.save();
        pintor.setClipRect(recorte.intersected(zona));
        pintor.setPen(ColorLineas);
        pintor.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
        pintor.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
        m_pintor(pintor, c, f, rect);
        pintor.restore();
    };
    // Scrolled cells are clipped to the body, so they never paint over the fixed headings.
    const QRect cuerpo(fijoX, fijoY, ancho - fijoX, alto - fijoY);
    for (const auto& [f, y] : filas)
        for (const auto& [c, x] : columnas) {
            // The fixed row and column stay in place over the scrolled cells.
            QRect recorte = cuerpo;
            if (f == 0 && c == 0)
                recorte = QRect(0, 0, fijoX, fijoY);
            else if (f == 0)
                recorte = QRect(fijoX, 0, ancho - fijoX, fijoY);
            else if (c == 0)
                recorte = QRect(0, fijoY, fijoX, alto - fijoY);
            celda(c, x, f, y, recorte);
        }
}

void RejillaSoluc::paintEvent(QPaintEvent* evento)
{
    QPainter pintor(viewport());
    // Only the damaged rectangle of the event is repainted.
    Pintar(pintor, evento->rect());
}

void RejillaSoluc::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    // Scroll ranges and page steps depend on the viewport's size.
    AjustarBarras();
}

void RejillaSoluc::scrollContentsBy(int, int)
{
    // Repaints everything instead of moving pixels, because the fixed headings must not move with
    // the content.
    viewport()->update();
}

void RejillaSoluc::MostrarCelda(int columna, int fila)
{
    const QRect rect = RectCelda(columna, fila);
    // An invalid column or row gives an empty rect, and nothing scrolls.
    if (rect.isEmpty())
        return;
    const int fijoX = m_anchos[0] + Linea, fijoY = m_altos[0] + Linea;
    const QSize vista = viewport()->size();
    // The fixed heading never scrolls; a scrolled cell hidden under it scrolls back just enough to
    // touch it, e.g. a left edge at 40 with fijoX 51 lowers the offset by 11. QScrollBar::setValue
    // keeps the result within the range.
    if (columna > 0 && rect.left() < fijoX)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fijoX - rect.left()));
    else if (columna > 0 && rect.right() >= vista.width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.right()
                                        - vista.width() + 1);
    if (fila > 0 && rect.top() < fijoY)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (fijoY - rect.top()));
    else if (fila > 0 && rect.bottom() >= vista.height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() - vista.height()
                                      + 1);
}

int RejillaSoluc::BordeColumna(QPoint punto) const
{
    // Column edges are only grabbed in the heading row.
    if (punto.y() >= m_altos[0])
        return -1;
    for (int c = 0; c < Columnas(); ++c) {
        const int borde = X(c) + AnchoColumna(c);
        // A scrolled column's edge that has slid under the fixed column cannot be grabbed.
        if (std::abs(punto.x() - borde) <= MargenBorde && (c == 0 || borde > m_anchos[0]))
            return c;
    }
    return -1;
}

int RejillaSoluc::BordeFila(QPoint punto) const
{
    // Row edges are only grabbed in the heading column.
    if (punto.x() >= m_anchos[0])
        return -1;
    for (int f = 0; f < Filas(); ++f) {
        const int borde = Y(f) + AltoFila(f);
        if (std::abs(punto.y() - borde) <= MargenBorde && (f == 0 || borde > m_altos[0]))
            return f;
    }
    return -1;
}

void RejillaSoluc::mousePressEvent(QMouseEvent* evento)
{
    const QPoint punto = evento->position().toPoint();
    // A left press near a heading edge starts a resize and is not a cell press; a column edge wins
    // over a row edge.
    if (evento->button() == Qt::LeftButton) {
        m_columnaArrastre = BordeColumna(punto);
        m_filaArrastre = m_columnaArrastre < 0 ? BordeFila(punto) : -1;
        if (m_columnaArrastre >= 0) {
            m_origenArrastre = punto.x();
            m_tamanoArrastre = AnchoColumna(m_columnaArrastre);
            return;
        }
        if (m_filaArrastre >= 0) {
            m_origenArrastre = punto.y();
            m_tamanoArrastre = AltoFila(m_filaArrastre);
            return;
        }
    }
    int columna = 0, fila = 0;
    QRect rect;
    if (!CeldaEn(punto, columna, fila, rect))
        return;
    // A heading counts as the first cell.
    FijarActual(std::max(columna, 1), std::max(fila, 1));
    m_pulsada = true;
    m_arrastrada = false;
    m_origenPulsada = evento->globalPosition().toPoint();
    if (m_pulsacion)
        m_pulsacion(columna, fila, punto - rect.topLeft());
}

void RejillaSoluc::mouseMoveEvent(QMouseEvent* evento)
{
    const QPoint punto = evento->position().toPoint();
    if (m_columnaArrastre >= 0) {
        // The size follows the pointer from the press but never drops below 4 pixels: from 30 at x
        // 100, x 80 gives 10 and x 70 gives 4.
        m_anchos[static_cast<std::size_t>(m_columnaArrastre)] =
            std::max(4, m_tamanoArrastre + punto.x() - m_origenArrastre);
        AjustarBarras();
        viewport()->update();
        return;
    }
    if (m_filaArrastre >= 0) {
        m_altos[static_cast<std::size_t>(m_filaArrastre)] =
            std::max(4, m_tamanoArrastre + punto.y() - m_origenArrastre);
        AjustarBarras();
        viewport()->update();
        return;
    }
    // Movement with a button still held only decides whether the press has become a drag.
    if (m_pulsada && evento->buttons() != Qt::NoButton) {
        Seguir(evento->globalPosition().toPoint());
        return;
    }
    if (BordeColumna(punto) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (BordeFila(punto) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
}

void RejillaSoluc::mouseReleaseEvent(QMouseEvent* evento)
{
    // Ends any resize; a resize press never set m_pulsada, so it stops here.
    m_columnaArrastre = m_filaArrastre = -1;
    if (!m_pulsada)
        return;
    m_pulsada = false;
    Seguir(evento->globalPosition().toPoint());
    const QPoint punto = evento->position().toPoint();
    int columna = 0, fila = 0;
    QRect rect;
    const bool dentro = CeldaEn(punto, columna, fila, rect);
    // A click leaves the current cell where its press put it.
    if (dentro && m_arrastrada)
        FijarActual(std::max(columna, 1), std::max(fila, 1));
    if (m_suelta)
        m_suelta(columna, fila, dentro ? punto - rect.topLeft() : punto, dentro, m_arrastrada);
}

void RejillaSoluc::Seguir(QPoint global)
{
    // Measured on the screen, so scrolling alone never makes a drag; once set, the flag stays on
    // until the next press.
    if ((global - m_origenPulsada).manhattanLength() >= QApplication::startDragDistance())
        m_arrastrada = true;
}

void RejillaSoluc::FijarActual(int columna, int fila)
{
    // Clamped to the scrolled cells: with 5 columns, 7 gives 4 and 0 gives 1. With a single column
    // it still gives 1, whose rect is empty, so nothing scrolls.
    m_columnaActual = std::clamp(columna, 1, std::max(1, Columnas() - 1));
    m_filaActual = std::clamp(fila, 1, std::max(1, Filas() - 1));
    MostrarCelda(m_columnaActual, m_filaActual);
    viewport()->update();
}

void RejillaSoluc::keyPressEvent(QKeyEvent* evento)
{
    int dc = 0, df = 0;
    switch (evento->key()) {
    case Qt::Key_Left:
        dc = -1;
        break;
    case Qt::Key_Right:
        dc = 1;
        break;
    case Qt::Key_Up:
        df = -1;
        break;
    case Qt::Key_Down:
        df = 1;
        break;
    case Qt::Key_Home:
        // Home and End jump within the row to the first and last scrolled column: from column 3 of
        // 8, End adds 4 to reach 7.
        dc = 1 - m_columnaActual;
        break;
    case Qt::Key_End:
        dc = Columnas() - 1 - m_columnaActual;
        break;
    default:
        // Keys other than arrows, Home and End go to the scroll area and do not call the selection
        // callback.
        QAbstractScrollArea::keyPressEvent(evento);
        return;
    }
    // When the owner's callback returns false, the current cell stays put, but the selection
    // callback is still called.
    if (!m_tecla || m_tecla(evento->key()))
        FijarActual(m_columnaActual + dc, m_filaActual + df);
    if (m_seleccion)
        m_seleccion();
}
