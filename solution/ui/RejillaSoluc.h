#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

// An owner-drawn grid with one fixed heading row and column: it asks its
// owner to paint each cell it shows, and only those. Columns and rows can be
// resized by dragging their edges in the headings.
class RejillaSoluc : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Paints cell (columna, fila) into rect, in viewport coordinates.
    using Pintor = std::function<void(QPainter& pintor, int columna, int fila, const QRect& rect)>;
    // A press on a cell: its column, row and the point inside the cell.
    using Pulsacion = std::function<void(int columna, int fila, QPoint punto)>;

    explicit RejillaSoluc(QWidget* padre = nullptr);

    void FijarPintor(Pintor pintor) { m_pintor = std::move(pintor); }
    void FijarPulsacion(Pulsacion pulsacion) { m_pulsacion = std::move(pulsacion); }
    // The release of a press that began on a cell, over a cell (dentro) or
    // not; arrastrada when the pointer went past the platform's drag
    // distance (QApplication::startDragDistance) on the screen while
    // pressed. A release at the point of the press is a click even when the
    // grid scrolled in between and another cell now lies under it.
    using Suelta =
        std::function<void(int columna, int fila, QPoint punto, bool dentro, bool arrastrada)>;
    void FijarSuelta(Suelta suelta) { m_suelta = std::move(suelta); }
    // An arrow key: the owner answers whether the grid moves its current cell
    // as usual; then, after every key, it is told the current cell.
    using Tecla = std::function<bool(int tecla)>;
    using Seleccion = std::function<void()>;
    void FijarTeclas(Tecla tecla, Seleccion seleccion)
    {
        m_tecla = std::move(tecla);
        m_seleccion = std::move(seleccion);
    }

    // The current cell (column and row 1 and up): where the last press or
    // arrow key left it.
    int ColumnaActual() const { return m_columnaActual; }
    int FilaActual() const { return m_filaActual; }
    void FijarActual(int columna, int fila);

    // Counts (at least 1 each) and sizes: column 0, row 0, and every other.
    void Dimensionar(int columnas, int filas, int anchoColumna0, int altoFila0, int anchoColumna,
                     int altoFila);
    int Columnas() const { return static_cast<int>(m_anchos.size()); }
    int Filas() const { return static_cast<int>(m_altos.size()); }
    int AnchoColumna(int c) const { return m_anchos.at(static_cast<std::size_t>(c)); }
    int AltoFila(int f) const { return m_altos.at(static_cast<std::size_t>(f)); }
    // The cell under a point of the viewport, false outside the cells.
    bool CeldaEn(QPoint punto, int& columna, int& fila, QRect& rect) const;
    // Rect of a cell in viewport coordinates (empty when scrolled away).
    QRect RectCelda(int columna, int fila) const;
    // Paints the cells that meet zona of the viewport.
    void Pintar(QPainter& pintor, const QRect& zona);
    // Brings a cell into view.
    void MostrarCelda(int columna, int fila);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void AjustarBarras();
    // The left edge (x) of column c and top (y) of row f in viewport
    // coordinates, scrolled cells included.
    int X(int c) const;
    int Y(int f) const;
    // The column (row) whose right (bottom) edge is under x (y) in the
    // headings, for resizing; -1 none.
    int BordeColumna(QPoint punto) const;
    int BordeFila(QPoint punto) const;
    // Notes a pointer position on the screen of a pressed button: past the
    // drag distance from the press, the press becomes a drag.
    void Seguir(QPoint global);

    std::vector<int> m_anchos;
    std::vector<int> m_altos;
    Pintor m_pintor;
    Pulsacion m_pulsacion;
    Suelta m_suelta;
    Tecla m_tecla;
    Seleccion m_seleccion;
    int m_columnaActual = 1;
    int m_filaActual = 1;
    bool m_pulsada = false;
    // Where the press was, on the screen, and whether the pointer has since
    // gone past the drag distance from it.
    QPoint m_origenPulsada;
    bool m_arrastrada = false;
    int m_columnaArrastre = -1;
    int m_filaArrastre = -1;
    int m_origenArrastre = 0;
    int m_tamanoArrastre = 0;
};
