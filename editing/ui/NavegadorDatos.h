#pragma once

#include "tables/ui/DialogoBuscarTabla.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class Cursor;
class Interlocutor;
class QTableView;
class QToolButton;

// The navigator of a teachers, groups or rooms page: first, prior, next and
// last record, insert and delete (and, where shown, ten-record jumps, a
// bookmark and a search), over the page's table. The grid that
// shows the table follows the record, and after an insert or a move the
// abbreviation cell takes the focus, ready to be typed.
class NavegadorDatos : public QWidget
{
public:
    explicit NavegadorDatos(QWidget* padre = nullptr);

    // tabla and grid: the page's table and its grid; usuario answers the
    // question before a delete. All must outlive the navigator's use.
    void Fijar(Cursor& tabla, QTableView* grid, Interlocutor& usuario);
    // Shows the search button (hidden until then) with the hint sugerencia;
    // it opens a search dialog titled titulo over the table's columnas.
    void FijarBusqueda(std::vector<DialogoBuscarTabla::Columna> columnas, const QString& titulo,
                       const QString& sugerencia);

    void Primero();
    // Ten records back or forward (fewer at either end).
    void Atras10();
    void Adelante10();
    // Remembers the current record; IrAMarca goes back to it.
    void Marcar();
    void IrAMarca();
    void Anterior();
    void Siguiente();
    void Ultimo();
    // A new record: the data module's handler fills and posts it.
    void Insertar();
    // Asks "¿Borrar registro actual?" (Yes/No); on Yes deletes the record,
    // which the data module may still refuse (a record that lines use). A
    // record being inserted is dropped without asking.
    void Borrar();
    // The search dialog; the record chosen becomes the current one.
    void Buscar();
    // Enables the buttons that apply to the current position.
    void Actualizar();
    // Run after every move, insert and delete of the navigator, for what
    // follows the record besides the grid.
    std::function<void()> AlMover;

    // Shows the buttons of ten-record jumps and of the bookmark (hidden
    // until then).
    void MostrarSaltosYMarca();
    // A navigator that offers no insert, or no delete, over its table.
    void OcultarInsertar();
    void OcultarBorrar();

private:
    // The navigator's buttons, in the order they are laid out.
    enum BotonNav {
        NavPrimero,
        NavAtras10,
        NavAnterior,
        NavSiguiente,
        NavAdelante10,
        NavUltimo,
        NavInsertar,
        NavBorrar,
        NavMarcar,
        NavIrAMarca,
        NavBuscar,
        NumBotonesNav
    };
    QToolButton* Boton(const char* nombre, const char* tema, int reserva, const char* clave,
                       const char* sugerencia);
    void SeguirCursor();
    void Mover(void (Cursor::*paso)());

    Cursor* m_tabla = nullptr;
    QTableView* m_grid = nullptr;
    Interlocutor* m_usuario = nullptr;
    std::vector<DialogoBuscarTabla::Columna> m_columnasBuscar;
    QString m_tituloBuscar;
    int m_marca = -1; // the marked record, -1 none
    std::array<QToolButton*, NumBotonesNav> m_botones{};
};
