/*
 * Copies subject names, teachers, groups and rooms both ways between the model's global arrays and
 * the data module's tables. Writers empty a table under a ReescrituraTabla guard and append one
 * record per used slot. Readers walk every record through RecorrerTabla, put each into the slot
 * its ID column names, then run the list's check and the panel adjustment. Teachers, groups and
 * rooms share one path: De picks the array, capacity, count, order vector and cursors, and a
 * switch on Clase picks the class's own columns. Both directions update the display-order vectors.
 */
#include "editing/TablaMemoria.h"

#include "editing/Orden.h"
#include "editing/ServiciosMarcoDatos.h"

#include "tables/DataMod.h"

#include "core/Condiciones.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace {

enum class Clase { Prof, Grup, Aula };

// Gathers the pieces of one class that the copies need. cuenta and orden point at the model's
// globals, so writes through them change the model.
struct Entidades
{
    RegEntidad* vec;
    int capacidad;
    int* cuenta;
    std::vector<std::int32_t>* orden;
    Cursor* vista;
    Cursor* lista;
    const char* tipo;
};

// Aula is returned after the switch, so every value of Clase yields a result.
Entidades De(TDataMod& dm, Clase clase)
{
    switch (clase) {
    case Clase::Prof:
        return {VecProf, CapProf, &NumProf, &OrdenProf, &dm.TablaProf, &dm.TablaProfList, "Prof"};
    case Clase::Grup:
        return {VecGrup, CapGrup, &NumGrup, &OrdenGrup, &dm.TablaGrup, &dm.TablaGrupList, "Grup"};
    case Clase::Aula:
        break;
    }
    return {VecAula, CapAula, &NumAula, &OrdenAula, &dm.TablaAula, &dm.TablaAulaList, "Aula"};
}

template <std::size_t N>
void Copiar(char (&destino)[N], const Cursor& tabla, std::string_view campo)
{
    // Zero-filling first leaves no bytes of an earlier text past the copied one.
    std::memset(destino, 0, N);
    CopiarTexto(destino, tabla.Texto(campo));
}

template <std::size_t N>
bool Escribir(Cursor& tabla, std::string_view campo, const char (&origen)[N])
{
    return tabla.Escribir(campo, TextoDe(origen));
}

// Both CUAD columns from the preference string.
bool EscribirCuad(Cursor& tabla, const RegEntidad& e)
{
    // A week of 300 cells puts cells 0 to 199 in CUAD1 and 200 to 299 in CUAD2. With 200 cells or
    // fewer, the second part is empty text.
    return tabla.Escribir("CUAD1", ParteCuad(e.Preferencias, 0))
           && tabla.Escribir("CUAD2", ParteCuad(e.Preferencias, 200));
}

int GrabarEntidades(TDataMod& dm, Clase clase)
{
    const Entidades ent = De(dm, clase);
    Cursor& tabla = *ent.vista;
    if (!ent.vec || !PrepararVista(tabla))
        return 0;
    // From here on the views stay suspended. The guard's destructor runs on every return below,
    // failures included, putting the written view on its first record and resuming both.
    ReescrituraTabla reescritura(dm, {&tabla, ent.lista});
    if (!tabla.Vaciar())
        return 0;
    // The minimum keeps a count beyond the capacity from reading past the array.
    const int ultimo = std::min(*ent.cuenta, ent.capacidad);
    for (int i = 0; i < ultimo; ++i) {
        const RegEntidad& e = ent.vec[i];
        // Records whose Id lies outside 0 to capacity - 1 write no row.
        if (e.Id < 0 || e.Id >= ent.capacidad)
            continue;
        // The order entry takes the array position plus 1, not the row written. If vec[2] is
        // skipped, vec[3] still gets 4.
        if (e.Id < static_cast<int>(ent.orden->size()))
            (*ent.orden)[e.Id] = i + 1;
        tabla.Anadir();
        // The && chain stops at the first refused write, leaving bien false.
        bool bien = tabla.EscribirNumero("N", e.N) && tabla.EscribirNumero("ID", e.Id)
                    && Escribir(tabla, "ABREV", e.ABREV);
        switch (clase) {
        case Clase::Prof:
            bien = bien && Escribir(tabla, "NOMBRE", e.NOMBRE)
                   && tabla.EscribirNumero("MAXHDIA", e.MAXHDIA)
                   && tabla.EscribirNumero("MINHDIA", e.MINHDIA)
                   && Escribir(tabla, "DEPART", e.DEPART);
            break;
        case Clase::Grup:
            bien = bien && Escribir(tabla, "TURNO", e.TURNO) && Escribir(tabla, "NIVEL", e.NIVEL)
                   && Escribir(tabla, "CURSO", e.CURSO) && Escribir(tabla, "GRUPO", e.GRUPO)
                   && tabla.EscribirNumero("MAXALUM", e.MAXALUM);
            break;
        case Clase::Aula:
            bien = bien && Escribir(tabla, "NOMBRE", e.NOMBRE)
                   && tabla.EscribirNumero("MAXALUM", e.MAXALUM)
                   && Escribir(tabla, "EDIFICIO", e.EDIFICIO);
            break;
        }
        bien = bien && tabla.Escribir("PREF", CondicionesATexto(e.Condiciones))
               && EscribirCuad(tabla, e) && tabla.Grabar();
        // The pending record is dropped and writing stops. Rows posted earlier stay in the table.
        if (!bien) {
            tabla.CancelarEdicion();
            return 0;
        }
    }
    return 1;
}

void LeerRegEntidad(const Cursor& tabla, int s, Clase clase)
{
    // Uses the same selection as De, but needs no data module.
    RegEntidad* vec = clase == Clase::Prof ? VecProf : clase == Clase::Grup ? VecGrup : VecAula;
    const int capacidad = clase == Clase::Prof ? CapProf : clase == Clase::Grup ? CapGrup : CapAula;
    int& cuenta = clase == Clase::Prof ? NumProf : clase == Clase::Grup ? NumGrup : NumAula;
    if (!vec || s < 0 || s >= capacidad)
        return;
    RegEntidad& e = vec[s];
    // The abbreviation is stored before the test, so an empty one also empties the slot's stored
    // abbreviation.
    const std::string abrev = tabla.Texto("ABREV");
    std::memset(e.ABREV, 0, sizeof e.ABREV);
    CopiarTexto(e.ABREV, abrev);
    if (abrev.empty()) {
        // A teacher, group or room whose abbreviation was emptied stays in
        // use, for the checks to report: the count still covers it, or the
        // data file would leave it out while its lines and parts name it.
        if (e.Id == s && s >= cuenta)
            cuenta = s + 1;
        return;
    }
    e.N = tabla.Entero("N");
    e.Id = s;
    switch (clase) {
    case Clase::Prof:
        Copiar(e.NOMBRE, tabla, "NOMBRE");
        Copiar(e.DEPART, tabla, "DEPART");
        break;
    case Clase::Grup:
        // Groups keep no name and rooms no department. Clearing these fields stops text of an
        // earlier occupant from lingering.
        std::memset(e.NOMBRE, 0, sizeof e.NOMBRE);
        Copiar(e.TURNO, tabla, "TURNO");
        Copiar(e.NIVEL, tabla, "NIVEL");
        Copiar(e.CURSO, tabla, "CURSO");
        Copiar(e.GRUPO, tabla, "GRUPO");
        break;
    case Clase::Aula:
        Copiar(e.NOMBRE, tabla, "NOMBRE");
        std::memset(e.DEPART, 0, sizeof e.DEPART);
        Copiar(e.EDIFICIO, tabla, "EDIFICIO");
        break;
    }
    std::string pref = tabla.Texto("PREF");
    std::memset(e.Condiciones, 0, sizeof e.Condiciones);
    TextoACondiciones(e.Condiciones, pref);
    if (clase == Clase::Prof) {
        e.MAXHDIA = tabla.Entero("MAXHDIA");
        e.MINHDIA = tabla.Entero("MINHDIA");
    } else {
        e.MAXALUM = tabla.Entero("MAXALUM");
    }
    // A column shorter than the week (a longer week than the table was
    // written for) leaves "." in the cells it does not reach: a zero byte
    // there would read as an unknown preference code.
    const int longitud = LongitudPreferencias();
    std::memset(e.Preferencias, '.', longitud);
    e.Preferencias[MaxCeldas] = 0;
    // The cell array is allocated once per slot and kept on later reads. If the allocation fails
    // it stays null, and the fill is skipped.
    if (!e.Celdas) {
        e.Celdas = new (std::nothrow) std::int32_t[MaxCeldas];
        if (e.Celdas)
            std::fill(e.Celdas, e.Celdas + MaxCeldas, -1);
    }
    const std::string cuad1 = tabla.Texto("CUAD1");
    // With a 300-cell week, a CUAD1 of 250 characters copies only 200. A shorter one leaves the
    // remaining cells as '.'.
    std::memcpy(e.Preferencias, cuad1.data(),
                std::min<std::size_t>(cuad1.size(), std::min(longitud, 200)));
    if (longitud > 200) {
        const std::string cuad2 = tabla.Texto("CUAD2");
        std::memcpy(e.Preferencias + 200, cuad2.data(),
                    std::min<std::size_t>(cuad2.size(), longitud - 200));
    }
    if (s >= cuenta)
        cuenta = s + 1;
}

int LeerEntidades(TDataMod& dm, const ServiciosMarcoDatos& servicios, Clase clase)
{
    const Entidades ent = De(dm, clase);
    if (!ent.vec)
        return 0;
    Cursor& tabla = *ent.vista;
    if (!tabla.Abierto() && !tabla.Abrir())
        return 0;
    // Marks slots that a record of this walk filled, so the sweep below frees the rest.
    std::vector<bool> leido(ent.capacidad, false);
    // k numbers the records that reach a slot, from 1, in the view's index order. This includes
    // records with an empty abbreviation.
    int k = 1;
    *ent.cuenta = 0;
    const bool bien = RecorrerTabla(tabla, [&](Cursor& registro) {
        const int s = SlotDeRegistro(registro, ent.capacidad);
        if (s < 0)
            return;
        LeerRegEntidad(registro, s, clase);
        if (s < static_cast<int>(ent.orden->size()))
            (*ent.orden)[s] = k;
        ++k;
        // A record with an empty abbreviation whose slot held another Id does not mark the slot,
        // so the sweep frees that slot.
        if (ent.vec[s].Id == s)
            leido[s] = true;
    });
    // RecorrerTabla answers false only before it has visited any record.
    if (!bien)
        return 0;
    // Slots the table no longer names (rows deleted or replaced outside the
    // grids) are freed, so no stale teacher, group or room stays in use.
    for (int s = 0; s < ent.capacidad; ++s)
        if (!leido[s] && ent.vec[s].Id != Ninguno)
            VaciarEntidad(ent.vec[s]);
    // The check runs only after the array is complete and stale slots are freed.
    LlamarComprobarEntidades(servicios, ent.tipo);
    LlamarAjustarPanelSoluc(servicios);
    return 1;
}

} // namespace

int LongitudPreferencias()
{
    // With 5 days of 8 hours this gives 80 cells. The clamp keeps the result within the preference
    // array.
    return std::clamp(2 * NumDias * NumHoras, 0, MaxCeldas);
}

std::string ParteCuad(const char* preferencias, int desde)
{
    const int hasta = std::min(LongitudPreferencias(), desde + 200);
    std::string parte;
    // A zero byte ends the text early, so unset cells beyond it are not written.
    for (int c = desde; c < hasta && preferencias[c] != 0; ++c)
        parte += preferencias[c];
    return parte;
}

bool RecorrerTabla(Cursor& vista, const std::function<void(Cursor&)>& porRegistro)
{
    // PrepararVista posts vista's pending edit, so the walk sees it.
    if (!PrepararVista(vista) || !vista.Tabla())
        return false;
    // A cursor of its own on the file, with vista's index, sees every record, whatever filter or
    // range vista has.
    Cursor todos;
    if (!todos.AbrirArchivo(vista.Tabla()->Archivo()))
        return false;
    todos.FijarIndice(vista.NombreIndice());
    // Each record is visited once: a record whose key the callback rewrites
    // moves in the index, so the walk follows record numbers taken first.
    std::vector<int> registros;
    // Collecting the record numbers before any callback keeps the visit list fixed while keys
    // change.
    for (todos.Primero(); !todos.Eof(); todos.Siguiente())
        registros.push_back(todos.NumeroRegistro());
    for (int registro : registros)
        if (todos.IrAMarca(registro))
            porRegistro(todos);
    return true;
}

ReescrituraTabla::ReescrituraTabla(TDataMod& dm, std::vector<Cursor*> vistas)
    : m_dm(dm), m_vistas(std::move(vistas))
{
    for (Cursor* vista : m_vistas)
        vista->Suspender();
    // The flag is set after suspending and cleared before resuming, so the grids never see it
    // half-way.
    m_dm.GrabandoTablas = 1;
}

ReescrituraTabla::~ReescrituraTabla()
{
    m_dm.GrabandoTablas = 0;
    // front() needs at least one view. Every caller in this file passes two.
    m_vistas.front()->Primero();
    for (Cursor* vista : m_vistas)
        vista->Reanudar();
}

bool PrepararVista(Cursor& vista)
{
    if (!vista.Abierto() && !vista.Abrir())
        return false;
    // A refused post is cancelled and true is still answered, so a pending edit never blocks a
    // copy.
    if (vista.Estado() != EstadoCursor::Navegando && !vista.Grabar())
        vista.CancelarEdicion();
    return true;
}

int SlotDeRegistro(const Cursor& tabla, int capacidad)
{
    if (tabla.Vacio("ID"))
        return -1;
    const double valor = tabla.Numero("ID");
    // The negated test also rejects a NaN read from the ID column.
    if (!(valor >= 0 && valor < capacidad))
        return -1;
    return static_cast<int>(valor);
}

int GrabarNomAsgEnTabla(TDataMod& dm)
{
    Cursor& tabla = dm.TablaNomAsg;
    if (!VecNomAsg || !PrepararVista(tabla))
        return 0;
    ReescrituraTabla reescritura(dm, {&tabla, &dm.TablaNomAsgList});
    if (!tabla.Vaciar())
        return 0;
    // n counts the rows written, so subject names are numbered 1, 2, 3 with no gaps. OrdenNomAsg,
    // by contrast, takes the array position.
    int n = 1;
    const int ultimo = std::min(NumNomAsg, CapNomAsg);
    for (int i = 0; i < ultimo; ++i) {
        const RegNomAsg& a = VecNomAsg[i];
        if (a.Id < 0 || a.Id >= CapNomAsg)
            continue;
        if (a.Id < static_cast<int>(OrdenNomAsg.size()))
            OrdenNomAsg[a.Id] = i + 1;
        tabla.Anadir();
        const bool bien =
            tabla.EscribirNumero("N", n++) && tabla.EscribirNumero("ID", a.Id)
            && Escribir(tabla, "NOMBRE", a.NOMBRE) && Escribir(tabla, "ABREV", a.ABREV)
            && Escribir(tabla, "ABREV8", a.ABREV8) && tabla.EscribirNumero("POND", a.POND)
            && tabla.Escribir("COLORFONDO", std::to_string(a.COLORFONDO))
            && tabla.EscribirNumero("ESTILOFOND", a.ESTILOFOND)
            && tabla.Escribir("COLORFUENT", std::to_string(a.COLORFUENT)) && tabla.Grabar();
        if (!bien) {
            tabla.CancelarEdicion();
            return 0;
        }
    }
    return 1;
}

int GrabarProfEnTabla(TDataMod& dm)
{
    return GrabarEntidades(dm, Clase::Prof);
}
int GrabarGrupEnTabla(TDataMod& dm)
{
    return GrabarEntidades(dm, Clase::Grup);
}
int GrabarAulaEnTabla(TDataMod& dm)
{
    return GrabarEntidades(dm, Clase::Aula);
}

void LeerRegNomAsg(const Cursor& tabla, int s)
{
    if (!VecNomAsg || s < 0 || s >= CapNomAsg)
        return;
    RegNomAsg& a = VecNomAsg[s];
    // Emptying first means an empty abbreviation leaves the slot free, with Id unset.
    VaciarNomAsg(a);
    const std::string abrev = tabla.Texto("ABREV");
    CopiarTexto(a.ABREV, abrev);
    if (abrev.empty())
        return;
    a.Id = s;
    if (s < static_cast<int>(OrdenNomAsg.size()))
        OrdenNomAsg[s] = tabla.Entero("N");
    CopiarTexto(a.NOMBRE, tabla.Texto("NOMBRE"));
    CopiarTexto(a.ABREV8, tabla.Texto("ABREV8"));
    // A POND of 300 is stored as 255 and a POND of -4 as 0.
    a.POND = static_cast<std::uint8_t>(std::clamp(tabla.Entero("POND"), 0, 255));
    // Text that is no number (a blank colour) reads as 0.
    a.COLORFONDO = tabla.Entero("COLORFONDO");
    a.ESTILOFOND = tabla.Entero("ESTILOFOND");
    a.COLORFUENT = tabla.Entero("COLORFUENT");
    if (s >= NumNomAsg)
        NumNomAsg = s + 1;
}

void LeerRegProf(const Cursor& tabla, int s)
{
    LeerRegEntidad(tabla, s, Clase::Prof);
}
void LeerRegGrup(const Cursor& tabla, int s)
{
    LeerRegEntidad(tabla, s, Clase::Grup);
}
void LeerRegAula(const Cursor& tabla, int s)
{
    LeerRegEntidad(tabla, s, Clase::Aula);
}

int LeerNomAsgDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    Cursor& tabla = dm.TablaNomAsg;
    if (!VecNomAsg || (!tabla.Abierto() && !tabla.Abrir()))
        return 0;
    // Every slot is freed before the walk, so slots that no record names stay empty afterwards.
    for (int k = 0; k < CapNomAsg; ++k)
        VaciarNomAsg(VecNomAsg[k]);
    NumNomAsg = 0;
    RecorrerTabla(tabla, [](Cursor& registro) {
        const int s = SlotDeRegistro(registro, CapNomAsg);
        if (s >= 0)
            LeerRegNomAsg(registro, s);
    });
    LlamarComprobarNomAsg(servicios);
    LlamarAjustarPanelSoluc(servicios);
    return 1;
}

int LeerProfDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    return LeerEntidades(dm, servicios, Clase::Prof);
}

int LeerGrupDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    return LeerEntidades(dm, servicios, Clase::Grup);
}

int LeerAulaDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    return LeerEntidades(dm, servicios, Clase::Aula);
}
