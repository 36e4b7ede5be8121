#pragma once

// The data frame's row commands on screen: the popup menu of its grids
// (PopupMenu1), the row selection by Ctrl+click and Shift+click, the
// re-ordering by a click on a column title, the cell colours, the half sign
// of the line grids, and the enabling of the commands in the popup menu and
// in the main window (through the services' AjustarMenusEdicion).

#include "editing/EdicionLineas.h"

#include <QObject>

#include <functional>
#include <vector>

class Cursor;
class EditorColumna;
class QAction;
class QMenu;
class QTableView;
class TDataMod;
struct ServiciosMarcoDatos;

class ComandosLineas : public QObject
{
public:
    // The row commands, in the order of the popup menu.
    enum class Comando { Cortar, Copiar, Pegar, Borrar, Insertar, SuprimirLinea, RecuperarLinea };

    // dm, servicios and marco (the frame, parent of the popup menu) must
    // outlive the object.
    ComandosLineas(TDataMod& dm, const ServiciosMarcoDatos& servicios, QWidget* marco);
    ~ComandosLineas() override;

    EdicionLineas& Edicion() { return m_edicion; }
    QMenu* PopupMenu1() const { return m_popup; }
    QAction* Accion(Comando comando) const;

    // A grid of the frame over tabla: the popup menu; with seleccion the
    // rows are selected by Ctrl and Shift clicks (and painted white on
    // blue); with orden a click on a title re-orders the table; with
    // colores the subject and connection cells take their colours; with
    // medios a typed double quote becomes "½".
    void Instalar(QTableView* grid, Cursor& tabla, EditorColumna& editor, bool seleccion,
                  bool orden, bool colores, bool medios);

    // Whether grid was installed (it has the popup menu).
    bool Instalada(const QTableView* grid) const;

    // A grid of lines under a teacher, group or room, or of subjects of
    // teachers: the subject "." of the row being left becomes "-".
    void GuionAlSalir(QTableView* grid, Cursor& tabla);

    // A grid of lines under a teacher, group, room or connection, which
    // has no row selection: a left click or a key there leaves cut, copy
    // and delete disabled.
    void DesactivarAlPulsar(QTableView* grid);

    // The page in view: its grid and table (null when it has none) and
    // whether it is the lines page (filter available).
    void FijarPagina(QTableView* grid, Cursor* tabla, bool lineas);
    // Entering a grid of lines under a teacher, group, room or connection:
    // only "Suprimir línea" stays. Leaving it: its selection cleared; cut,
    // copy, paste and recover disabled.
    void EntrarLineasEstruct();
    void SalirLineasEstruct();

    void Ejecutar(Comando comando);

    // Run after a re-order by title (the frame shows the new errors).
    std::function<void()> TrasOrdenar;
    // Asked before an item of the popup menu runs its command; false
    // refuses it (a cell being edited refused its value).
    std::function<bool()> PermitirComando;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Rejilla
    {
        QTableView* grid;
        Cursor* tabla;
        bool seleccion;
        bool desactivar = false;
    };
    // A click or key on a grid without selection: cut, copy and delete off.
    void DesactivarCortar();
    const Rejilla* Buscar(QObject* objeto) const;
    void Clic(const Rejilla& rejilla, int fila, Qt::KeyboardModifiers modificadores);
    void TituloClick(const Rejilla& rejilla, int columna);
    void AplicarMenus(const MenusEdicion& menus);

    TDataMod& m_dm;
    const ServiciosMarcoDatos& m_servicios;
    EdicionLineas m_edicion;
    QMenu* m_popup = nullptr;
    std::vector<QAction*> m_acciones;
    std::vector<Rejilla> m_rejillas;
    QTableView* m_gridActual = nullptr;
};
