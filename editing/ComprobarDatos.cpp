/*
 * Checks subject names and the groups, teachers and rooms, writing one error per fault under a
 * heading. Each public check first rebuilds its table's display numbering into an Orden vector,
 * then walks the slots up to the clamped count. Numero turns a slot into the number shown in
 * messages, and that number less one is the record index. ComprobarEntidades takes its array,
 * count, table, numbering and texts from Elegir, so the three entity kinds share one loop, and
 * only groups get the level, course and letter checks. The checks also repair data in place: they
 * cut trailing blanks and turn wrong preference characters into '.'.
 */
#include "editing/ComprobarDatos.h"

#include "editing/Errores.h"
#include "editing/Orden.h"

#include "engine/Avisos.h"

#include "tables/DataMod.h"

#include "core/Busqueda.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Same numbering rule as for the other tables: a positive entry in orden, else slot + 1.
int Numero(const std::vector<std::int32_t>& orden, int slot)
{
    return slot >= 0 && slot < static_cast<int>(orden.size()) && orden[slot] > 0 ? orden[slot]
                                                                                 : slot + 1;
}

bool CodigoPreferencia(char c)
{
    // strchr also finds the terminator when c is '\0', so without the c && test a zero byte would
    // pass as a valid code.
    return c && std::strchr(".pxzoad", c);
}

// The count and capacity are copied when Elegir runs; the array and the numbering are reached
// through pointers.
struct ClaseEntidad
{
    RegEntidad* vec;
    int cuenta;
    int capacidad;
    Cursor* tabla;
    std::vector<std::int32_t>* orden;
    const char* clave;
    const char* titulo;
    const char* codigo;
    bool grupo;
};

// The name is lowercased first, so "Grup", "GRUP" and "grup" all match. The function also answers
// false when the chosen vector is null, and the caller then returns 1.
bool Elegir(TDataMod& dm, std::string_view clase, ClaseEntidad& c)
{
    std::string nombre(clase);
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char x) { return static_cast<char>(std::tolower(x)); });
    if (nombre == "grup")
        c = {VecGrup,    NumGrup,      CapGrup,  &dm.TablaGrup, &OrdenGrup,
             "SErrGrup", "EN GRUPOS:", "GRUPOS", true};
    else if (nombre == "prof")
        c = {VecProf,    NumProf,          CapProf,  &dm.TablaProf, &OrdenProf,
             "SErrProf", "EN PROFESORES:", "PROFES", false};
    else if (nombre == "aula")
        c = {VecAula,    NumAula,     CapAula, &dm.TablaAula, &OrdenAula,
             "SErrAula", "EN AULAS:", "AULAS", false};
    else
        return false;
    return c.vec != nullptr;
}

} // namespace

void ComprobarNomAsg(TDataMod& dm)
{
    if (!ComprobacionesActivas || !VecNomAsg)
        return;
    OrdenNomAsg = NumerosDeTabla(&dm.TablaNomAsg, CapNomAsg,
                                 [](int k) { return VecNomAsg[k].Id != Ninguno; });
    MientrasSeComprueba suspendida(dm);
    AnadirError(dm, Traducir("SErrNomAsig", "EN NOMBRES DE ASIGNATURAS"), "NOMASG", -1, -1);
    // Only slots below both the count and the capacity are checked.
    const int cuenta = std::clamp(NumNomAsg, 0, CapNomAsg);
    for (int k = 0; k < cuenta; ++k)
        ComprobarLineaNomAsg(dm, k);
}

void ComprobarLineaNomAsg(TDataMod& dm, int slot)
{
    if (!ComprobacionesActivas || !VecNomAsg || slot < 0 || slot >= CapNomAsg)
        return;
    RegNomAsg& r = VecNomAsg[slot];
    if (r.Id == Ninguno)
        return;
    const int n = Numero(OrdenNomAsg, slot);
    QuitarBlancosCampo(r.ABREV);
    QuitarBlancosCampo(r.NOMBRE);
    if (!r.ABREV[0])
        AnadirError(dm, TextoFormateado("SErrSinNomAsig", "Sin abreviatura en línea nº %d", n),
                    "NOMASG", n - 1, 0);
    if (BuscarNomAsg(TextoDe(r.ABREV), slot) != Ninguno)
        AnadirError(dm, TextoFormateado("SErrAbrevRep", "Abreviatura repetida en nº %d", n),
                    "NOMASG", n - 1, 0);
    // POND is read as a signed byte, so a stored 200 reads as -56 and fails; 3 passes, while 0 and
    // 6 fail.
    const int pond = static_cast<std::int8_t>(r.POND);
    if (pond < 1 || pond > 5)
        AnadirError(
            dm, TextoFormateado("SErrPond", "Ponderación errónea en línea nº %d (entre 1 y 5)", n),
            "NOMASG", n - 1, 2);
}

int ComprobarEntidades(TDataMod& dm, std::string_view clase, int indice)
{
    if (!ComprobacionesActivas)
        return 0;
    ClaseEntidad c{};
    // An unknown class or a missing vector returns before any heading is written.
    if (!Elegir(dm, clase, c))
        return 1;

    *c.orden = NumerosDeTabla(c.tabla, c.capacidad, [&c](int k) { return c.vec[k].Id != Ninguno; });
    MientrasSeComprueba suspendida(dm);
    AnadirError(dm, Traducir(c.clave, c.titulo) + " ", c.codigo, -1, -1);

    int desde = 0;
    int hasta = std::clamp(c.cuenta, 0, c.capacidad);
    // A single index outside the capacity returns 0 after the heading has already been written; an
    // index past the count but inside the capacity is still checked.
    if (indice != -1) {
        if (indice < 0 || indice >= c.capacidad)
            return 0;
        desde = indice;
        hasta = indice + 1;
    }
    // 5 days of 6 hours give 60 cells, capped at MaxCeldas.
    const int celdas = std::clamp(2 * NumDias * NumHoras, 0, MaxCeldas);
    int errores = 0;
    // Errors go to record n - 1 with field -1, and each one counts toward the call's result.
    auto error = [&](const char* clave, const char* porDefecto, int n) {
        AnadirError(dm, TextoFormateado(clave, porDefecto, n), c.codigo, n - 1, -1);
        ++errores;
    };
    for (int k = desde; k < hasta; ++k) {
        RegEntidad& e = c.vec[k];
        if (e.Id == Ninguno)
            continue;
        const int n = Numero(*c.orden, k);
        QuitarBlancosCampo(e.ABREV);
        if (!e.ABREV[0])
            error("SErrSinAbrev", "Nº %d sin abreviatura", n);
        if (c.grupo) {
            if (strnlen(e.NIVEL, 5) == 0)
                error("SErrGrupSinNivel", "Grupo nº %d sin nivel", n);
            if (strnlen(e.CURSO, sizeof e.CURSO) == 0)
                error("SErrGrupSinCurso", "Grupo nº %d sin curso", n);
            if (strnlen(e.GRUPO, sizeof e.GRUPO) == 0)
                error("SErrGrupSinGrupo", "Grupo nº %d sin grupo", n);
        }
        if (EsIndiceReal(BuscarEntidad(c.vec, TextoDe(e.ABREV), k, c.cuenta)))
            error("SErrAbrevRep", "Abreviatura repetida en nº %d", n);
        // Each wrong cell is set to '.' and reported on its own, so three bad cells give three
        // errors.
        for (int celda = 0; celda < celdas; ++celda)
            if (!CodigoPreferencia(e.Preferencias[celda])) {
                e.Preferencias[celda] = '.';
                error("SErrCaracIncorr", "Caracter incorrecto en el cuadro horario Nº %d", n);
            }
    }
    return errores > 0 ? 1 : 0;
}
