/*
 * Holds the table of the nineteen cell fields, found by number or by code, and adjusts a cell
 * layout and its element rectangles to what the grid can draw. Numbers run from 1 to 19 in table
 * order, so DatosCampo indexes directly while NumeroCampo scans the codes. ElementoEnBanda and
 * LimitarConfigCelda change only values that are reversed or out of range.
 */
#include "core/ConfigCeldaCampos.h"

#include "core/FicheroConfig.h"

#include <algorithm>
#include <utility>

namespace {

constexpr CampoCelda Campos[NumCamposCelda] = {
    {1, "Preferencias", "Pref", "PREF"},
    {2, "Asignatura (Abrev)", "As4", "ASIG"},
    {3, "Asignatura (Abrev. larga)", "As8", "ASIGNAT"},
    {4, "Asignatura (nombre)", "As40", "ASIGNATURA"},
    {5, "Profesor (Abrev)", "Pr4", "PROF"},
    {6, "Profesor (Nombre)", "Pr40", "NOMBRE PROFESOR"},
    {7, "Departamento", "Dep", "DEPARTAMENTO"},
    {8, "Grupo (Nombre interno)", "Gr", "GRUPO"},
    {9, "Turno", "Tur", "TUR"},
    {10, "Nivel", "Niv", "NIV"},
    {11, "Curso", "Cur", "CUR"},
    {12, "Grupo", "Gru", "GRU"},
    {13, "Aula (Abrev)", "Au4", "AULA"},
    {14, "Aula (Nombre)", "Au40", "NOMBRE AULA"},
    {15, "Edificio", "Edif", "EDIFICIO"},
    {16, "Conexión", "Con", "CONEXION"},
    {17, "Hora de inicio", "Hora", "HORA DE INICIO"},
    {18, "Duración de la sesión", "Dura", "DURACION DE LA SESION"},
    {19, "Número de alumnos", "NAI", "NUMERO DE ALUMNOS"},
};

// Any nonzero option byte becomes 1.
std::uint8_t Opcion(std::uint8_t v) { return v != 0 ? 1 : 0; }

// The start of an element along one side of the band: inside it.
int DentroDe(int inicio, int tamano, int banda)
{
    // When the band is smaller than the element, the start becomes 0. For example, with band 100,
    // size 30 and start 90, the start becomes 70.
    return std::clamp(inicio, 0, std::max(banda - tamano, 0));
}

} // namespace

const CampoCelda* DatosCampo(int numero)
{
    if (numero < 1 || numero > NumCamposCelda)
        return nullptr;
    return &Campos[numero - 1];
}

int NumeroCampo(std::string_view codigo)
{
    for (const CampoCelda& campo : Campos)
        if (codigo == campo.codigo)
            return campo.numero;
    return 0;
}

void ConfigCeldaDeVista(int vista, ConfigCelda& celda)
{
    ConfigCeldaPorDefecto(celda);
    AjustarConfigCelda(vista, celda);
}

int AnchoBanda(int ancho)
{
    return ancho < MinBandaCelda ? AnchoBandaPorDefecto : std::min(ancho, MaxBandaCelda);
}

int AltoBanda(int alto)
{
    return alto < MinBandaCelda ? AltoBandaPorDefecto : std::min(alto, MaxBandaCelda);
}

RectElemento ElementoEnBanda(const std::int32_t (&rect)[4], int ancho, int alto)
{
    // The sums are taken in 64 bits: a damaged file may hold any 32-bit
    // value.
    const long long izq = std::min(rect[0], rect[2]);
    const long long der = std::max(rect[0], rect[2]);
    const long long arr = std::min(rect[1], rect[3]);
    const long long aba = std::max(rect[1], rect[3]);
    RectElemento r;
    // The width is clamped between MinElementoCelda and the band, the band being taken as at least
    // MinElementoCelda. For example, with band 150 and a rectangle from 10 to 200, the width is
    // 150 and x becomes 0.
    r.ancho = static_cast<int>(
        std::clamp<long long>(der - izq, MinElementoCelda, std::max(ancho, MinElementoCelda)));
    r.alto = static_cast<int>(
        std::clamp<long long>(aba - arr, MinElementoCelda, std::max(alto, MinElementoCelda)));
    r.x = DentroDe(static_cast<int>(std::clamp<long long>(izq, 0, MaxBandaCelda)), r.ancho, ancho);
    r.y = DentroDe(static_cast<int>(std::clamp<long long>(arr, 0, MaxBandaCelda)), r.alto, alto);
    return r;
}

void LimitarConfigCelda(ConfigCelda& c, int numHoras)
{
    // A numHoras below 1 is taken as 1, so the clamps below always have a valid range.
    numHoras = std::max(numHoras, 1);
    c.NumLineas = std::clamp(c.NumLineas, 1, MaxLineasCelda);
    c.Alto = std::clamp(c.Alto, 1, MaxBandaCelda);
    c.Ancho = std::clamp(c.Ancho, 1, MaxBandaCelda);
    // A reversed range would leave the grid no hour row to show (and a
    // division by the number of hours shown in the one-row-per-timetable
    // views): the two ends the user gave are taken as the range.
    if (c.DesdeHora > c.HastaHora)
        std::swap(c.DesdeHora, c.HastaHora);
    c.DesdeHora = std::clamp(c.DesdeHora, 1, numHoras);
    // HastaHora is clamped from DesdeHora upward, so the range keeps at least one hour.
    c.HastaHora = std::clamp(c.HastaHora, c.DesdeHora, numHoras);
    for (std::uint8_t* opcion : {&c.Lineas, &c.Borrador, &c.Color, &c.ListaProf, &c.Comentarios,
                                 &c.UnoSolo, &c.AcumularGrupos, &c.RepEnCadaCelda})
        *opcion = Opcion(*opcion);
}
