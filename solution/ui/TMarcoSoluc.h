#pragma once

#include "solution/CeldaSoluc.h"
#include "solution/SeleccionVista.h"
#include "solution/ui/PintarCeldaSoluc.h"

#include "tables/Cursor.h"

#include "core/ui/InterfazMarcoSoluc.h"

#include <QEvent>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

class ComandosSoluc;
class Interlocutor;
class PaginasInformes;
class PaneInfoSesion;
class QTabWidget;
class RejillaSoluc;
class TDataMod;
class VentanaPrincipal;
namespace Ui {
class TMarcoSoluc;
}

// A solution window: the timetable of one teacher, group or room at a time,
// or of all of them one row each, in six owner-drawn grids. It follows its
// own cursors over the working tables of teachers, groups and rooms, so
// moving through them does not move the data frame's.
class TMarcoSoluc : public QWidget, public InterfazMarcoSoluc
{
    Q_OBJECT

public:
    // ventana, dm, usuario and infoSesion (the main window's session pane)
    // must outlive the frame.
    TMarcoSoluc(VentanaPrincipal& ventana, TDataMod& dm, Interlocutor& usuario,
                PaneInfoSesion& infoSesion, QWidget* padre = nullptr);
    ~TMarcoSoluc() override;

    // Re-selects the view after a page change.
    void PageControlChange();
    // A page change of paginas (the frame's page control or "Otros
    // informes"), made by a click, the mouse wheel, a key or code: through
    // the gate into the timetable (VentanaPrincipal::PuertaHorario) before
    // the page shows anything; when the gate stays shut the page shown
    // before comes back and the answer is false.
    bool PuertaDePagina(QTabWidget& paginas);
    // After the main font changed: the view re-selected and the report or
    // teacher page in view filled again, both in the new font.
    void AplicarFuente();
    // "Conf. celda" (Ctrl+D): the cell layout dialog of the active view, then
    // its grid sized again from the record, whatever button closed it.
    void ConfigurarCeldaSoluc();
    // The frame entered (a press or a key in it while it is not the current
    // frame, the focus moved into it from elsewhere in its window, its
    // floating window activated): through the gate into the timetable
    // (VentanaPrincipal::PuertaHorario); then back to the data frame while
    // the data have errors; else the order of the data frame's tables and
    // the activation. Answers whether the frame was entered.
    bool PageControlEnter();
    // Sizes a grid for its view from its cell layout record.
    void DimensionarRejillaSoluc(int vista);

    int Vista() const { return m_vista; }
    RegEntidad* VectorActual() const { return m_vectorActual; }
    int EntidadActual() const { return m_entidadActual; }
    ConfigCelda* ConfigActual() const { return m_configActual; }
    RejillaSoluc* RejillaActual() const { return m_rejillaActual; }
    RejillaSoluc* RejillaDe(int vista) const;
    const int* FilasVista() const { return m_filasVista.data(); }
    int NumFilasVista() const { return m_numFilasVista; }
    // The view's state as the cell logic reads it.
    VistaSoluc EstadoVista() const;
    // The object names of the active page ("TabProfe", ...) and of the page
    // last chosen under "Otros informes", for the print command.
    std::string PaginaActiva() const;
    std::string PaginaOtros() const;
    // Shows view 1 to 6 (its page).
    void MostrarVista(int vista);
    // The frame's cursor of teachers (0), groups (1) or rooms (2).
    Cursor& TablaDe(int clase);
    // The slot this frame fills in the main window, -1 none.
    int Slot() const;
    // The report, teacher and comments pages, and the report shown last.
    PaginasInformes& Informes() const { return *m_informes; }
    void TraducirInformesSoluc() override;
    void GrabarEdicion() override;
    // The single views' grids and the grid in view sized again from their
    // records for the week's days and hours, and the grid in view redrawn;
    // the page in view and the side panel stay as they are.
    void AjustarSemana() override;
    const std::string& InformeActual() const;
    VentanaPrincipal& Ventana() const { return m_ventana; }
    PaneInfoSesion& InfoSesion() const { return m_infoSesion; }
    TDataMod& Modulo() const { return m_dm; }
    // The editing commands and their popup menu.
    ComandosSoluc& Comandos() { return *m_comandos; }
    // Whether the shown page is one of the six timetable views.
    bool EsPaginaHorario() const;
    // Makes cell (columna, fila) of the active grid, at punto inside it, the
    // view's selected cell; false when it names no timetable cell.
    bool SeleccionarEn(int columna, int fila, QPoint punto);
    // The pick of the active view (solution/SeleccionVista), this window's
    // own: what the highlight draws, and what Editar and every command
    // act on.
    SeleccionVista& Seleccion() { return m_selecciones[static_cast<std::size_t>(m_vista)]; }
    // The cell the commands act on, from the pick of the active view on a
    // timetable page: the pick is followed first (let go, with a word on
    // the status line, when the view no longer shows it). False when there
    // is none.
    bool CeldaElegida(int& dia, int& celda, int& entidad);
    // The pick of the active view changed: the docked window's is the one
    // the configuration file keeps.
    void SeleccionCambiada();
    // The entity of the one-row views' selected row.
    void FijarEntidadActual(int entidad) { m_entidadActual = entidad; }
    // Paints the whole active grid (every row and column, scrolled or not)
    // into pintor, as the benchmarks and printouts need.
    void PintarTodo(QPainter& pintor);

protected:
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void FormCreate();
    // A press or a key anywhere in the frame (a tab, a heading, a button
    // that takes no focus): it enters the frame when the frame is not the
    // current one, and passes the gate into the timetable otherwise, unless
    // it is meant for the comments page, which shows no session. A report
    // page in view that the gate left out of date is filled again, and a
    // press or key meant for its rows, aimed at the rows shown before, is
    // swallowed. False swallows the event.
    bool Usar(QWidget* objetivo, QEvent::Type tipo);
    // The activation once through the gate.
    void Activar();
    // The current frame, with the main window showing the solution side.
    bool EsElActual() const;
    void DataSourceDataChange(int clase);
    void ConstruirFilasVista(int clase);
    // After the active view was laid out anew (its rows, its hours, the
    // entity it shows): its pick followed, or let go with a word on the
    // status line, and the grid's current cell put on it.
    void SeguirSeleccion();
    void DibujarCeldaSoluc(QPainter& pintor, int columna, int fila, const QRect& rect);
    void PulsarCelda(int columna, int fila, QPoint punto);
    void ActualizarCabecera(int clase);
    void Buscar(int clase);

    std::unique_ptr<Ui::TMarcoSoluc> m_ui;
    VentanaPrincipal& m_ventana;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    PaneInfoSesion& m_infoSesion;
    Cursor m_tablas[3]; // TablaProf, TablaGrup, TablaAula

    RegEntidad* m_vectorActual = nullptr;
    int m_entidadActual = 0;
    int m_horasVista = 0;
    ConfigCelda* m_configActual = nullptr;
    RejillaSoluc* m_rejillaActual = nullptr;
    int m_vista = VistaProf;
    int m_columnasRejilla = 0;
    int m_filasRejilla = 0;
    int m_altoLetra = 0;
    bool m_mostrado = false;
    bool m_activando = false;
    // The pages shown last that passed the gate, of the page control and of
    // "Otros informes".
    int m_paginaPasada = 0;
    int m_paginaOtrosPasada = 0;
    std::array<int, 400> m_filasVista{};
    std::array<SeleccionVista, 7> m_selecciones{}; // by view, 1 to 6
    int m_numFilasVista = 0;
    std::array<FuentesCelda, 7> m_fuentes{}; // by view, 1 to 6
    std::unique_ptr<ContenidoCelda> m_contenido;
    PaginasInformes* m_informes = nullptr;
    ComandosSoluc* m_comandos = nullptr; // a child of the frame
};

// Writes the summary of the current timetable (ResumenHorario) of the frame
// of slot 0, or of the active floating frame, and repaints its grid; the
// session pane shows it.
void MostrarResumenHorario(VentanaPrincipal& ventana, PaneInfoSesion& infoSesion);

// Redraws the grid in view of every solution frame, docked or floating: a
// change made through one shows in all without waiting for their activation.
void RedibujarMarcosSoluc(VentanaPrincipal& ventana);
