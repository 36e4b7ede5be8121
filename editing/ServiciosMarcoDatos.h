#pragma once

// What the table copies and the data frame's page checks call that lives
// elsewhere: the data checks that fill the error table, the main window's
// adjustment of the solution panel, and the dialogue the key assignment
// reports through. Each hook may be empty; an empty check finds no error.
// The dialogue is required: whoever builds the services names it.

#include <functional>
#include <string_view>

class Interlocutor;
struct MenusEdicion;

struct ServiciosMarcoDatos
{
    explicit ServiciosMarcoDatos(Interlocutor& usuario) : Usuario(usuario) {}

    // The checks; each adds its records to the error table and sets
    // HayErrores when it found a fault.
    std::function<void()> ComprobarNomAsg;
    // tipo "Prof", "Grup" or "Aula"; indice -1 for every entity of the kind.
    std::function<int(std::string_view tipo, int indice)> ComprobarEntidades;
    std::function<void()> ComprobarAsig;
    std::function<void()> ComprobarAsigProf;
    // Empties the error table and clears HayErrores; when empty, the data
    // frame's own emptying of the data module's error table runs.
    std::function<void()> VaciarTablaErrores;
    // The main window's AjustarPanelSoluc and ActualizarTitulo.
    std::function<void()> AjustarPanelSoluc;
    std::function<void()> ActualizarTitulo;
    // The main window's tools of the data side, set to the data in view.
    std::function<void()> AjustarVentanaPrincipal;
    // The main window's row commands (Edit menu and tool buttons), set to
    // what the frame's commands allow.
    std::function<void(const MenusEdicion&)> AjustarMenusEdicion;
    // The main window's filter and find commands enabled or not.
    std::function<void(bool filtro, bool buscar)> HabilitarBusqueda;
    // The main window's print command and font boxes: off on the comments
    // page, which has nothing to print, on again on every other page.
    std::function<void(bool)> HerramientasImpresion;
    // Who the key assignment and the refused renames tell; it must outlive
    // every copy of the services.
    Interlocutor& Usuario;
};

// Calls that tolerate empty hooks.
void LlamarComprobarNomAsg(const ServiciosMarcoDatos& servicios);
void LlamarComprobarEntidades(const ServiciosMarcoDatos& servicios, std::string_view tipo);
void LlamarComprobarAsig(const ServiciosMarcoDatos& servicios);
void LlamarComprobarAsigProf(const ServiciosMarcoDatos& servicios);
void LlamarAjustarPanelSoluc(const ServiciosMarcoDatos& servicios);
// AsignarClaves with the services' dialogue.
int LlamarAsignarClaves(const ServiciosMarcoDatos& servicios);
