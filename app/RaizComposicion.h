#pragma once

// The composition root: builds the program's objects in the order they need
// each other, hands each the one user object and connects every command to
// the main window. The program entry and the development tools build the
// program through it, so that they all run the same wiring.

#include "core/Programa.h"

#include "solution/ui/TFormInfoSesion.h"

#include "tables/DataMod.h"

#include <memory>

class InterlocutorQt;
class TMainForm;

class RaizComposicion
{
public:
    // usuario: the program's one dialogue with the user; the root gives it
    // the main window's status line and meter. It must outlive the root.
    // pasos: the start-up and shut-down steps (the program's own by
    // default); their CrearTablas is the data module's.
    explicit RaizComposicion(InterlocutorQt& usuario, PasosPrograma pasos = PasosPorDefecto());
    ~RaizComposicion();
    RaizComposicion(const RaizComposicion&) = delete;
    RaizComposicion& operator=(const RaizComposicion&) = delete;

    // What every entry point that opens windows needs before its first
    // window, whatever the machine's settings: Spanish as Qt's locale, Qt's
    // Spanish texts, the icon theme of the tool buttons, and the program's
    // own name and icon for the window system. The root's
    // constructor does it; a tool that builds one window alone calls it.
    static void PrepararAplicacion();

    // False when the model could not be reserved: the user was told and
    // the program must end.
    bool Lista() const { return m_lista; }
    // On the program's first start in its folder (no configuration file
    // before), offers the example school (OfrecerEjemplo); the program entry
    // calls it once the main window is shown. Nothing otherwise.
    void OfrecerEjemploAlEmpezar();
    TMainForm& Ventana() { return *m_ventana; }
    TDataMod& Modulo() { return m_modulo; }

private:
    // First of the members: the environment is ready before any is built.
    [[maybe_unused]] bool m_preparada = (PrepararAplicacion(), true);
    InterlocutorQt& m_usuario;
    TDataMod m_modulo;
    // Outlives the window, whose solution frames show it.
    PaneInfoSesion m_infoSesion;
    std::unique_ptr<TMainForm> m_ventana;
    bool m_lista = false;
};
