#pragma once

#include "core/ui/VentanaPrincipal.h"

#include <functional>

class QWidget;
struct ServiciosDatos;

// What the subsystems' installers (InstalarGenerar, InstalarMarcoDatos, ...)
// use of the main window besides what its windows use: the creators of the
// frames, opening and closing them, the layout of a new data set, the offer
// to save and the configuration just read. The main window (TMainForm)
// implements it; the installers above core/ui see only this.
class AnfitrionSubsistemas : public VentanaPrincipal
{
public:
    using CreadorMarco = std::function<QWidget*(QWidget* padre)>;

    // The windows the data frame and the solution windows are made of come
    // with their own subsystems; until then the main window makes empty ones.
    virtual void FijarCreadorMarcoDatos(CreadorMarco creador) = 0;
    virtual void FijarCreadorMarcoSoluc(CreadorMarco creador) = 0;
    // Read by the data frame while it is created: the direccion of
    // MostrarMarcoDatos.
    virtual int Tag() const = 0;

    // Opens a solution window in the first free slot: answers the slot, or
    // -1 when all are in use.
    virtual int AbrirMarcoSoluc() = 0;
    // Closes the side windows, the data frame and every solution window.
    virtual void CerrarMarcos() = 0;
    // Closes every solution window.
    virtual void CerrarMarcosSoluc() = 0;
    // How many solution windows are open.
    virtual int NumMarcosSoluc() const = 0;

    // The offer to save changed data before it is replaced: false to stop.
    virtual bool OfrecerGuardar() = 0;
    // The data frame in view, when there is one, brings its tables into the
    // model.
    virtual void LeerMarcoDatosAMemoria() = 0;
    // What a load of a data file hands to the tables and the engine.
    virtual const ServiciosDatos& ServiciosLectura() const = 0;
    // After a configuration file was read: its settings applied (with
    // paneles, the file of a data set, the panels' sizes too).
    virtual void ConfiguracionLeida(bool paneles) = 0;

    // The layout of a new data set.
    virtual void DisponerNuevosDatos() = 0;
    // With a data frame, the solution panel's height follows HayErrores.
    virtual void AjustarPanelSoluc() = 0;
    // The tools of the data side shown, and the commands that follow them.
    virtual void MostrarHerramientasDatos() = 0;
    // The tool panel of the data side is shown.
    virtual bool HerramientasDatosVisibles() const = 0;
    // The tool bar's font name and size boxes shown or hidden.
    virtual void MostrarCajasFuente(bool visibles) = 0;
    // The main font applied again to the data frame and the current
    // solution window's view.
    virtual void AplicarFuentes() = 0;
    // Translates the main window, the message-box captions and the day names.
    virtual void FormActivate() = 0;
};
