/*
 * Keeps the cell picked in a solution view, holding the entity's abbreviation so that
 * EntidadSeleccionada can find it again when its index changes. Seleccionar and
 * SeleccionarEnRejilla set the pick, while CeldaDeSeleccion and CeldaSeleccionada map it back to a
 * grid cell or a timetable cell. SeguirSeleccion re-ties the pick after the view changes. The pick
 * is copied to and from a ConfigCelda, and FilasDeVista lists the entities a view shows one per
 * row.
 */
#include "solution/SeleccionVista.h"

#include "solution/Primitivas.h"

#include "tables/Cursor.h"
#include "tables/TablaDatos.h"

#include "core/Cadena.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Reads the abbreviation up to its first zero or its 5 bytes, so one without a terminator still
// compares.
std::string_view Abreviatura(const char (&abrev)[5])
{
    return std::string_view(abrev, strnlen(abrev, sizeof abrev));
}

// A slot counts as in use only when its Id equals its own index.
bool EnUso(const RegEntidad* vector, int e)
{
    return vector && e >= 0 && e < CuentaDeVector(vector) && vector[e].Id == e;
}

int Dias()
{
    return std::clamp(NumDias, 0, MaxDias);
}

// Whether the hour row of half-hour cell hora is among those the record
// shows.
bool HoraMostrada(const ConfigCelda& config, int hora)
{
    // Half-hour cells 4 and 5 fall in hour row 3, and a DesdeHora below 1 counts as 1.
    const int fila = hora / 2 + 1;
    return fila >= std::max(1, static_cast<int>(config.DesdeHora)) && fila <= config.HastaHora
           && hora >= 0 && hora < CeldasDia();
}

} // namespace

void SoltarSeleccion(SeleccionVista& s)
{
    s.entidad = -1;
    s.sesion = -1;
}

int EntidadSeleccionada(const SeleccionVista& s, const RegEntidad* vector)
{
    if (!HaySeleccion(s) || !vector)
        return -1;
    const std::string_view abrev = Abreviatura(s.abrev);
    // The stored index wins while it still holds the same abbreviation. Otherwise the first in-use
    // slot with that abbreviation is taken, so the pick follows its entity when indexes shift.
    if (EnUso(vector, s.entidad) && Abreviatura(vector[s.entidad].ABREV) == abrev)
        return s.entidad;
    for (int e = 0; e < CuentaDeVector(vector); ++e)
        if (EnUso(vector, e) && Abreviatura(vector[e].ABREV) == abrev)
            return e;
    return -1;
}

void Seleccionar(SeleccionVista& s, const RegEntidad* vector, int entidad, int dia, int hora,
                 int mitad)
{
    if (!EnUso(vector, entidad)) {
        SoltarSeleccion(s);
        return;
    }
    s.entidad = entidad;
    std::memcpy(s.abrev, vector[entidad].ABREV, sizeof s.abrev);
    s.abrev[sizeof s.abrev - 1] = 0;
    s.dia = dia;
    // The hour is kept at its first half (cell 7 becomes 6) and the half is held apart, allowed
    // only with half-hours on; the part is then read at cell 6 + 1 = 7.
    s.hora = hora - hora % 2;
    s.mitad = UsarMediasHoras && mitad == 1 ? 1 : 0;
    s.sesion = ParteEnCelda(vector, entidad, s.dia, s.hora + s.mitad);
}

bool SeleccionarEnRejilla(SeleccionVista& s, const VistaSoluc& vista, int columna, int fila,
                          int mitad)
{
    int dia = 0, hora = 0, entidad = 0;
    if (!PosicionCelda(vista, columna, fila, dia, hora, entidad) || !EnUso(vista.vector, entidad))
        return false;
    Seleccionar(s, vista.vector, entidad, dia, hora, mitad);
    return true;
}

bool CeldaDeSeleccion(const SeleccionVista& s, const VistaSoluc& vista, int& columna, int& fila)
{
    if (!vista.config)
        return false;
    const ConfigCelda& config = *vista.config;
    const int entidad = EntidadSeleccionada(s, vista.vector);
    if (entidad < 0 || s.dia < 0 || s.dia >= Dias() || !HoraMostrada(config, s.hora))
        return false;
    const int desde = std::max(1, static_cast<int>(config.DesdeHora));
    const int filaHora = s.hora / 2 + 1 - desde; // 0 for the first hour shown
    if (!VistaUnaFila(vista.vista)) {
        if (entidad != vista.entidad)
            return false;
        // Days are columns and shown hours are rows, both counted from 1: with DesdeHora 2, cell 6
        // (hour row 4) lands on row 3.
        columna = s.dia + 1;
        fila = filaHora + 1;
        return true;
    }
    const int horas = config.HastaHora - desde + 1;
    for (int r = 0; vista.filas && r < vista.numFilas; ++r)
        if (vista.filas[r] == entidad) {
            // Each day takes horas columns, so with 6 hours shown, day 2 and the second shown hour
            // give column 14; the row is the entity's place in filas plus 1.
            columna = s.dia * horas + filaHora + 1;
            fila = r + 1;
            return true;
        }
    return false;
}

// Answers true when there is no pick or its cell is still shown; otherwise it drops the pick and
// answers false.
bool SeguirSeleccion(SeleccionVista& s, const VistaSoluc& vista)
{
    if (!HaySeleccion(s))
        return true;
    if (!VistaUnaFila(vista.vista)) {
        // A view of one timetable: the pick is a day and an hour of the
        // one it shows; the session picked stays the one drawn selected.
        if (EnUso(vista.vector, vista.entidad)
            && EntidadSeleccionada(s, vista.vector) != vista.entidad) {
            s.entidad = vista.entidad;
            std::memcpy(s.abrev, vista.vector[vista.entidad].ABREV, sizeof s.abrev);
            s.abrev[sizeof s.abrev - 1] = 0;
        }
    } else if (const int entidad = EntidadSeleccionada(s, vista.vector); entidad >= 0) {
        s.entidad = entidad;
    }
    int columna = 0, fila = 0;
    if (CeldaDeSeleccion(s, vista, columna, fila))
        return true;
    SoltarSeleccion(s);
    return false;
}

bool CeldaSeleccionada(const SeleccionVista& s, const VistaSoluc& vista, int& dia, int& celda,
                       int& entidad)
{
    if (!vista.config)
        return false;
    // A one-timetable view yields a cell only for a pick of the entity it shows.
    const int e = VistaUnaFila(vista.vista) ? EntidadSeleccionada(s, vista.vector)
                  : EntidadSeleccionada(s, vista.vector) == vista.entidad ? vista.entidad
                                                                          : -1;
    if (e < 0 || s.dia < 0 || s.dia >= Dias() || !HoraMostrada(*vista.config, s.hora))
        return false;
    dia = s.dia;
    // The timetable cell is the hour's first half plus the half, so hour 6 with the second half
    // gives 7.
    celda = s.hora + (UsarMediasHoras && s.mitad == 1 ? 1 : 0);
    entidad = e;
    return true;
}

void SeleccionAConfig(const SeleccionVista& s, ConfigCelda& config)
{
    // Without a pick, the entity and the session are stored as -1, while day, hour and half are
    // kept as they are.
    config.EntidadSeleccion = HaySeleccion(s) ? s.entidad : -1;
    config.DiaSeleccion = s.dia;
    config.HoraSeleccion = s.hora;
    config.MitadSeleccion = s.mitad;
    config.SesionSeleccion = HaySeleccion(s) ? static_cast<int>(s.sesion) : -1;
}

SeleccionVista SeleccionDeConfig(const ConfigCelda& config, int vista)
{
    SeleccionVista s;
    const RegEntidad* vector = VectorDeVista(vista);
    s.entidad = config.EntidadSeleccion;
    // A view of one timetable moves the pick to the one it shows.
    for (int e = 0; !VistaUnaFila(vista) && !EnUso(vector, s.entidad) && e < CuentaDeVector(vector);
         ++e)
        s.entidad = e;
    // A view of several timetables gets no fallback: an entity no longer in use leaves the other
    // fields at their defaults.
    if (!EnUso(vector, s.entidad)) {
        s.entidad = -1;
        return s;
    }
    std::memcpy(s.abrev, vector[s.entidad].ABREV, sizeof s.abrev);
    s.abrev[sizeof s.abrev - 1] = 0;
    s.dia = config.DiaSeleccion;
    // Odd hours round down to the hour's first half, and any half other than 1 reads as 0.
    s.hora = config.HoraSeleccion - config.HoraSeleccion % 2;
    s.mitad = config.MitadSeleccion == 1 ? 1 : 0;
    // A number read from the file, not yet tied to the parts, names none.
    s.sesion = config.SesionSeleccion.Leida() ? SesionRetenida() : config.SesionSeleccion;
    return s;
}

// Fills filas with at most capacidad entity indexes, one per row, and answers how many.
int FilasDeVista(Cursor* tabla, const RegEntidad* vector, int* filas, int capacidad)
{
    int n = 0;
    const int slots = CapacidadDeVector(vector);
    const TablaDatos* datos = tabla && tabla->Abierto() ? tabla->Tabla() : nullptr;
    const int campo = datos ? datos->Campo("ID") : -1;
    if (campo >= 0) {
        // The rows are read in the cursor's order without moving it.
        for (int f = 0, filasTabla = tabla->Cuenta(); f < filasTabla && n < capacidad; ++f) {
            const int registro = tabla->RegistroDeFila(f);
            double id = -1;
            // Rows whose record or ID cannot be read, or whose ID lies outside the array's
            // capacity, are skipped.
            if (registro < 0 || !LeerNumero(datos->Valor(registro, campo), id))
                continue;
            if (id >= 0 && id < slots)
                filas[n++] = static_cast<int>(id);
        }
        return n;
    }
    // Without an open table with an ID field, every slot whose Id is not Ninguno is listed in
    // index order.
    for (int e = 0; e < CuentaDeVector(vector) && n < capacidad; ++e)
        if (vector[e].Id != Ninguno)
            filas[n++] = e;
    return n;
}
