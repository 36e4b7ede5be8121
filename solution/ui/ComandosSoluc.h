#pragma once

#include "solution/Informes.h"

#include "core/Modelo.h"
#include "core/ui/RegistroComandos.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class Interlocutor;
class QAction;
class QMenu;
class QPoint;
class RejillaInforme;
class TMarcoSoluc;
class VentanaPrincipal;
struct InformeCambio;
struct RegEntidad;

// The manual editing commands of a solution window: the popup menu of its
// timetable grids (and the main window's tool buttons, which run the same
// items by name), the drag of a session between cells and the keyboard
// selection of half hours. Every command acts on the selected cell of the
// active view, passes its changes through the placement report and ends by
// refreshing the summary and the grid.
class ComandosSoluc : public QObject
{
public:
    // marco, ventana and usuario must outlive the commands.
    ComandosSoluc(TMarcoSoluc& marco, VentanaPrincipal& ventana, Interlocutor& usuario);
    ~ComandosSoluc() override;

    // The popup menu PopupMenuSol.
    QMenu* Menu() const { return m_menu; }
    // The popup menu of a report grid: PopupMenuSinColocar for the unplaced
    // sessions, PopupMenuOtrosInformes for the others.
    QMenu* MenuInforme(Informe informe) const;
    // The main window's commands the solution window runs: the timetable
    // tool buttons and "Sesión actual" of the put and move menus.
    static const std::vector<IdComando>& Propios();
    // Runs the menu item of the main window's command id (one of Propios)
    // when it is enabled; false for any other command. Edit and copy act on
    // the current report row on a report page.
    bool Ejecutar(IdComando id);

    // The cell the commands act on: the window's pick of the active view
    // (TMarcoSoluc::CeldaElegida); false on a page that is no timetable,
    // with nothing picked, or a pick the view no longer shows.
    bool CeldaSeleccionada(int& dia, int& celda, int& entidad);

    // Grid events: a press on a cell arms the drag, its release makes the
    // move when the pointer was dragged (arrastrada), a click moves nothing;
    // an arrow key walks the half hours (answers whether the grid
    // moves its current cell); after a key the selection follows the grid.
    void Pulsado();
    void Soltado(int columna, int fila, QPoint punto, bool dentro, bool arrastrada);
    bool Tecla(int tecla);
    void SeleccionPorTeclado();
    // Forgets an armed drag (the frame was activated again).
    void Desarmar();

    void MCopiarClick();
    void MQuitarClick();
    void MPonerClick();
    void MEditarClick();
    void MFijarClick();
    void MFijartodoClick();
    void MFijarhorarioClick();
    void MMarcarClick();
    void MMarcartodoClick();
    void MPermutarClick();
    void MIntercambiarClick();
    void MMoverGenerarClick();
    // The report rows' commands: copy, edit and put by generation.
    void MCopiar1Click();
    void MEditar2Click();
    void MPonerGenerarClick();

private:
    // accion, an item of menu, runs orden once through the gate into the
    // timetable (VentanaPrincipal::PuertaHorario), whichever place
    // triggered it: the popup menu, its shortcut, the main window's tool
    // button or menu item; and only while the item is enabled after the
    // gate's checks.
    void TrasLaPuerta(QMenu* menu, QAction* accion, void (ComandosSoluc::*orden)());
    void CrearMenu();
    void CrearMenusInformes();
    void Habilitar(QMenu* menu);
    // The keys and the main window's buttons of the timetable menu reach
    // the report pages too: there Edit and Copy take the current row, and
    // Ctrl+G on the unplaced sessions puts the row's session.
    void EditarSegunPagina();
    void CopiarSegunPagina();
    void GenerarSegunPagina();
    // The grid of the report shown (null on any other page) and the session
    // part of its current row, -1 none or gone
    // (PaginasInformes::ParteDeFilaActual).
    RejillaInforme* RejillaInformeActual() const;
    int ParteDeFila() const;
    // The placement report of a change in hand; its "Salvar estado" writes
    // the timetable as it was before the change (m_antes).
    int MostrarInforme(const InformeCambio& informe);
    // Keeps the parts as they are in m_antes: called as a change starts.
    void TomarAntes();
    // Runs a generation mode through the main window.
    void Generar(IdComando modo);
    void Terminar();
    void SeleccionarCopiada();
    // Fix and mark: the primitive on the selected cell.
    void EnCelda(void (*primitiva)(RegEntidad*, int, int, int));

    TMarcoSoluc& m_marco;
    VentanaPrincipal& m_ventana;
    Interlocutor& m_usuario;
    QMenu* m_menu = nullptr;
    QMenu* m_menuSinColocar = nullptr;
    QMenu* m_menuOtros = nullptr;
    bool m_arrastrando = false;
    // The parts before the change in hand, for a state saved from its report.
    std::vector<RegSesion> m_antes;
    // The items that run the main window's commands, with their menus.
    struct Propia
    {
        IdComando id;
        QMenu* menu;
        QAction* accion;
    };
    std::vector<Propia> m_propias;
};
