#pragma once

#include <QWidget>

class Cursor;
class Interlocutor;
class QTableView;
class QToolButton;

// The navigator of a teachers, groups or rooms page: first, prior, next and
// last record, insert and delete, over the page's table. The grid that
// shows the table follows the record, and after an insert or a move the
// abbreviation cell takes the focus, ready to be typed.
class NavegadorDatos : public QWidget
{
public:
    explicit NavegadorDatos(QWidget* padre = nullptr);

    // tabla and grid: the page's table and its grid; usuario answers the
    // question before a delete. All must outlive the navigator's use.
    void Fijar(Cursor& tabla, QTableView* grid, Interlocutor& usuario);

    void Primero();
    void Anterior();
    void Siguiente();
    void Ultimo();
    // A new record: the data module's handler fills and posts it.
    void Insertar();
    // Asks "¿Borrar registro actual?" (Yes/No); on Yes deletes the record,
    // which the data module may still refuse (a record that lines use).
    void Borrar();
    // Enables the buttons that apply to the current position.
    void Actualizar();

private:
    QToolButton* Boton(const char* nombre, const char* tema, int reserva, const char* clave,
                       const char* sugerencia);
    void SeguirCursor();
    void Mover(void (Cursor::*paso)());

    Cursor* m_tabla = nullptr;
    QTableView* m_grid = nullptr;
    Interlocutor* m_usuario = nullptr;
};
