#pragma once

// The field codes a timetable cell layout (ConfigCelda) places in its ten
// slots, and the checks that keep a layout edited by the user within what
// the solution grid and the printouts can draw.

#include "core/Configuracion.h"

#include <string_view>

// One field a cell can show: its number (1 to 19), the caption of its button
// in the layout dialog, its code in ConfigCelda::Campos and the caption of
// its sample label.
struct CampoCelda
{
    int numero;
    const char* boton;   // UTF-8
    const char* codigo;
    const char* muestra;
};
inline constexpr int NumCamposCelda = 19;

// The field of a number, or null outside 1 to NumCamposCelda.
const CampoCelda* DatosCampo(int numero);

// The number of a code compared exactly, case included ("as4" is not
// recognised here, though the cell drawing reads it as "As4"); 0 for an
// unused slot ("", ".") or an unknown code.
int NumeroCampo(std::string_view codigo);

// The layout the defaults button gives a view (VistaCelda): the common
// defaults and then the view's own changes. Leaves the fonts and the
// selected entity and session as they were; a vista out of range gets the
// common defaults only.
void ConfigCeldaDeVista(int vista, ConfigCelda& celda);

// The smallest size an element of a cell may have, and the band sizes shown
// for a stored width or height below MinBandaCelda.
inline constexpr int MinElementoCelda = 5;
inline constexpr int MinBandaCelda = 10;
inline constexpr int AnchoBandaPorDefecto = 150;
inline constexpr int AltoBandaPorDefecto = 25;
inline constexpr int MaxBandaCelda = 10000;
inline constexpr int MaxLineasCelda = 10;

// The band size shown for a stored width or height.
int AnchoBanda(int ancho);
int AltoBanda(int alto);

// Rectangle of an element inside a band of ancho x alto: left, top, width
// and height.
struct RectElemento
{
    int x, y, ancho, alto;
};

// Where the element of a stored rectangle (left, top, right, bottom) is
// shown: a reversed rectangle is put in order, a size below
// MinElementoCelda is raised to it, one larger than the band cut to the
// band, and an element lying (partly) outside the band is moved inside it.
RectElemento ElementoEnBanda(const std::int32_t (&rect)[4], int ancho, int alto);

// Brings a layout written by the dialog within what the grid and printouts
// draw: NumLineas 1 to MaxLineasCelda, Alto and Ancho 1 to MaxBandaCelda,
// DesdeHora 1 to numHoras, HastaHora DesdeHora to numHoras (a reversed range
// is put in order first), options 0 or 1. Fields, rectangles, fonts and the
// selection are left as they are.
void LimitarConfigCelda(ConfigCelda& celda, int numHoras);
