// The event handlers of the data module's views.

#include "tables/DataMod.h"

#include "core/IdentidadLineas.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/PartesDeLineas.h"
#include "core/Traduccion.h"

#include <cstring>

namespace {

// The highest N among the table's records (every record, whatever the
// view shows), 0 when none.
int MayorN(const Cursor& tabla)
{
    // MayorN reads the whole table through Tabla(), so rows the view's filter hides still count. A
    // view with no table, or a table with no N field, gives 0.
    const TablaDatos* datos = tabla.Tabla();
    const int campo = datos ? datos->Campo("N") : -1;
    if (campo < 0)
        return 0;
    // The maximum starts at 0, so zero or negative N values never win and an empty table gives 0.
    double mayor = 0;
    for (int r = 0; r < datos->NumFisicos(); ++r) {
        double n = 0;
        if (!datos->Borrado(r) && LeerNumero(datos->Valor(r, campo), n) && n > mayor)
            mayor = n;
    }
    // A maximum of 1e8 or more is not converted to int; 0 is returned instead, and NuevoN then
    // yields just the step.
    return mayor < 1e8 ? static_cast<int>(mayor) : 0;
}

// A new record's display number: above every other, so no two share one.
// Subject names, lines and subjects-of-teachers rows count in ones, so on a
// fresh table the grid's number is the one the checks' messages give;
// teachers, groups and rooms in tens, their number being their default
// abbreviation.
int NuevoN(const Cursor& tabla, int paso = 1)
{
    // Live records numbered 3 and 7 plus a deleted 12 give a maximum of 7. A step of 1 yields 8
    // and a step of 10 yields 17.
    return MayorN(tabla) + paso;
}

// The first free slot of an array whose records start with their Id, or -1.
template <typename T>
int PrimerLibre(const T* vec, int capacidad)
{
    // A missing array has no slot. Callers treat -1 as "no room" and abandon the insert.
    if (!vec)
        return -1;
    for (int k = 0; k < capacidad; ++k)
        if (vec[k].Id == Ninguno)
            return k;
    return -1;
}

// The count stored for an array is one past the highest used slot, not how many slots are used.
// With slots 0 and 4 used out of 10 it is 5; with all slots free it is 0.
template <typename T>
int Recontar(const T* vec, int capacidad)
{
    for (int k = capacidad - 1; k >= 0; --k)
        if (vec[k].Id != Ninguno)
            return k + 1;
    return 0;
}

// The slot a row names in its ID column, or -1 when it is blank or out of
// the array.
int SlotDeFila(const Cursor& tabla, int capacidad)
{
    // A blank ID, or one outside 0..capacidad-1, gives -1. The delete handlers then let the row go
    // without touching the model.
    if (tabla.Vacio("ID"))
        return -1;
    const int slot = tabla.Entero("ID");
    return slot >= 0 && slot < capacidad ? slot : -1;
}

// The sessions a walk may visit: never past the array.
int UltimaSesionSegura()
{
    // UltimaSesion is clamped to CapSesion-1. With no session array the result is -1, so a loop
    // running while s <= this limit runs zero times.
    return VecSesion ? std::min(UltimaSesion, CapSesion - 1) : -1;
}

} // namespace

// Keeps the row's bytes as the handler left them. A navigating cursor means the row is already
// stored, so its bookmark identifies it. Otherwise registro stays -1, meaning the view is still
// inserting the row.
void TDataMod::AnotarFilaNueva(Cursor& tabla)
{
    FilaNueva fila{&tabla, -1, tabla.RegistroActual()};
    if (tabla.Estado() == EstadoCursor::Navegando)
        fila.registro = tabla.Marca();
    // A view inserts one row at a time: its new row replaces the one it was
    // inserting. Stored rows are each kept, however many were opened.
    if (fila.registro < 0)
        for (FilaNueva& otra : FilasNuevas)
            if (otra.tabla == &tabla && otra.registro < 0) {
                otra = std::move(fila);
                return;
            }
    // Stored rows are appended, and so is a view's inserting row when none was recorded for that
    // view before.
    FilasNuevas.push_back(std::move(fila));
}

void TDataMod::TablaNomAsgNewRecord(Cursor& tabla)
{
    // While whole tables are being rewritten, a new row takes no slot and no defaults.
    if (GrabandoTablas)
        return;
    // When every subject-name slot is in use, Abandonar drops the insert, so the grid never keeps
    // a row without a slot.
    const int slot = PrimerLibre(VecNomAsg, CapNomAsg);
    if (slot < 0) {
        tabla.Abandonar();
        return;
    }
    // IdNuevo names the slot only while the defaults are written. It is back to -1 before the row
    // is recorded.
    IdNuevo = slot;
    NNuevo = NuevoN(tabla);
    tabla.EscribirNumero("N", NNuevo);
    tabla.EscribirNumero("ID", slot);
    tabla.EscribirNumero("POND", 1);
    // The background colour is derived from the new display number through ColorConex.
    tabla.Escribir("COLORFONDO", std::to_string(ColorConex(NNuevo)));
    tabla.EscribirNumero("ESTILOFOND", 4);
    tabla.Escribir("COLORFUENT", "0");
    IdNuevo = -1;
    // Tells the data frame that the model's structure changed.
    EstructuraModificada = 1;
    AnotarFilaNueva(tabla);
}

void TDataMod::NuevaEntidad(Cursor& tabla, Clase clase)
{
    if (GrabandoTablas)
        return;
    // Teachers, groups and rooms share RegEntidad records. The entity class picks which array and
    // capacity are used.
    const RegEntidad* vec = clase == Clase::Prof ? VecProf : clase == Clase::Grup ? VecGrup : VecAula;
    const int capacidad = clase == Clase::Prof ? CapProf : clase == Clase::Grup ? CapGrup : CapAula;
    const int slot = PrimerLibre(vec, capacidad);
    // A free slot is not enough: the table's active records must also number fewer than the
    // capacity. A view without a table abandons the insert as well.
    if (slot < 0 || !tabla.Tabla() || tabla.Tabla()->NumActivos() >= capacidad) {
        tabla.Abandonar();
        return;
    }
    IdNuevo = slot;
    // Entities number in tens. With existing N values 10 and 20 the new one gets 30, and ABREV
    // gets the text "30".
    const int n = NuevoN(tabla, 10);
    tabla.EscribirNumero("N", n);
    tabla.EscribirNumero("ID", slot);
    tabla.Escribir("ABREV", std::to_string(n));
    if (clase == Clase::Prof) {
        // Teachers get the program's daily hour limits. Groups and rooms get MAXALUM 0 instead.
        tabla.EscribirNumero("MAXHDIA", MaxHorasProf);
        tabla.EscribirNumero("MINHDIA", MinHorasProf);
    } else {
        tabla.EscribirNumero("MAXALUM", 0);
    }
    // Both CUAD fields start as a text of 200 dots.
    const std::string puntos(200, '.');
    tabla.Escribir("CUAD1", puntos);
    tabla.Escribir("CUAD2", puntos);
    IdNuevo = -1;
    EstructuraModificada = 1;
    // Observers hear of the new entity before the record is stored.
    m_observadores.Avisar(&ObservadorDataMod::EntidadNueva);
    // The row is recorded only if Grabar succeeds, so AnotarFilaNueva can take its bookmark.
    if (tabla.Grabar())
        AnotarFilaNueva(tabla);
}

void TDataMod::TablaProfNewRecord(Cursor& tabla) { NuevaEntidad(tabla, Clase::Prof); }
void TDataMod::TablaGrupNewRecord(Cursor& tabla) { NuevaEntidad(tabla, Clase::Grup); }
void TDataMod::TablaAulaNewRecord(Cursor& tabla) { NuevaEntidad(tabla, Clase::Aula); }

void TDataMod::TablaAsigNewRecord(Cursor& tabla)
{
    if (GrabandoTablas)
        return;
    // Lines take their slot from SlotLineaNueva rather than PrimerLibre. A negative result
    // abandons the insert.
    const int slot = SlotLineaNueva();
    if (slot < 0) {
        tabla.Abandonar();
        return;
    }
    IdNuevo = slot;
    tabla.EscribirNumero("ID", slot);
    NNuevo = NuevoN(tabla);
    tabla.EscribirNumero("N", NNuevo);
    tabla.Escribir("ASIG", ".");
    IdNuevo = -1;
    EstructuraModificada = 1;
    AnotarFilaNueva(tabla);
}

void TDataMod::TablaAsigEstructNewRecord(Cursor& tabla)
{
    if (GrabandoTablas)
        return;
    const int slot = SlotLineaNueva();
    if (slot < 0) {
        tabla.Abandonar();
        return;
    }
    IdNuevo = slot;
    tabla.EscribirNumero("ID", slot);
    tabla.Escribir("ASIG", ".");
    // The page the data frame set decides which field takes the current row of that page's view.
    // For example, a line opened on the teachers page gets the current teacher's abbreviation in
    // PROF.
    switch (Pagina) {
    case PaginaDatos::Profesores:
        tabla.Escribir("PROF", TablaProf.Texto("ABREV"));
        break;
    case PaginaDatos::Grupos:
        tabla.Escribir("GRUP", TablaGrup.Texto("ABREV"));
        break;
    case PaginaDatos::Aulas:
        tabla.Escribir("AULA", TablaAula.Texto("ABREV"));
        break;
    case PaginaDatos::Conexiones: {
        const std::string conexion = TablaConex.Texto("ABREV");
        // The connection's ABREV is read both as text and as a number. The number indexes VecConex
        // only when it lies below NumConexiones; otherwise the text goes to NCON.
        const int numero = TablaConex.Entero("ABREV");
        const bool flexible = VecConex && numero >= 0 && numero < NumConexiones &&
                              VecConex[numero].Flexible;
        tabla.Escribir(flexible ? "NCONFLEX" : "NCON", conexion);
        break;
    }
    case PaginaDatos::Ninguna:
        break;
    }
    // N is computed after the other fields, and here NNuevo is left unchanged.
    tabla.EscribirNumero("N", NuevoN(tabla));
    IdNuevo = -1;
    EstructuraModificada = 1;
    AnotarFilaNueva(tabla);
}

void TDataMod::TablaAsigProfNewRecord(Cursor& tabla)
{
    if (GrabandoTablas)
        return;
    // Subjects-of-teachers rows take the first free slot of VecAsigProf.
    const int slot = PrimerLibre(VecAsigProf, CapAsigProf);
    if (slot < 0) {
        tabla.Abandonar();
        return;
    }
    IdNuevo = slot;
    tabla.EscribirNumero("ID", slot);
    NNuevo = NuevoN(tabla);
    tabla.EscribirNumero("N", NNuevo);
    tabla.Escribir("ASIG", ".");
    IdNuevo = -1;
    EstructuraModificada = 1;
    AnotarFilaNueva(tabla);
}

void TDataMod::TablaNomAsgPlNewRecord(Cursor& tabla)
{
    // Template rows take N from NNuevo as other code left it. No slot is given and GrabandoTablas
    // is not consulted.
    tabla.EscribirNumero("N", NNuevo);
    tabla.EscribirNumero("POND", 1);
    // A negative NNuevo counts as 0 for the colour only; N keeps the negative value.
    tabla.Escribir("COLORFONDO", std::to_string(ColorConex(NNuevo < 0 ? 0 : NNuevo)));
    tabla.EscribirNumero("ESTILOFOND", 4);
    tabla.Escribir("COLORFUENT", "0");
}

void TDataMod::TablaAsigCurPlNewRecord(Cursor& tabla)
{
    tabla.EscribirNumero("N", NNuevo);
    // The template subject belongs to the course that is current in TablaNivCurPl.
    tabla.Escribir("NIVCUR", TablaNivCurPl.Texto("NIVCUR"));
}

bool TDataMod::TablaAsigBeforeDelete(Cursor& tabla)
{
    // Returning true lets the delete go on. During table rewriting the model is left untouched.
    if (GrabandoTablas)
        return true;
    const int slot = SlotDeFila(tabla, CapAsig);
    // A row with no valid slot, or a missing array, is deleted from the table and the model is not
    // changed.
    if (slot < 0 || !VecAsig)
        return true;
    // Kept so that the line pasted back takes its identity.
    RecordarLineaBorrada(slot);
    // The line's slot is emptied and NumAsig is recounted as one past the highest used slot.
    VaciarAsig(VecAsig[slot]);
    NumAsig = Recontar(VecAsig, CapAsig);
    EstructuraModificada = 1;
    DatosModificados = true;
    return true;
}

bool TDataMod::TablaAsigProfBeforeDelete(Cursor& tabla)
{
    if (GrabandoTablas)
        return true;
    const int slot = SlotDeFila(tabla, CapAsigProf);
    if (slot < 0 || !VecAsigProf)
        return true;
    VaciarAsigProf(VecAsigProf[slot]);
    NumAsigProf = Recontar(VecAsigProf, CapAsigProf);
    EstructuraModificada = 1;
    DatosModificados = true;
    return true;
}

bool TDataMod::TablaNomAsgBeforeDelete(Cursor& tabla)
{
    if (GrabandoTablas)
        return true;
    const int slot = SlotDeFila(tabla, CapNomAsg);
    if (slot < 0 || !VecNomAsg)
        return true;
    // The slot is reset to a default record and then marked Ninguno, so PrimerLibre can hand it
    // out again.
    VecNomAsg[slot] = RegNomAsg{};
    VecNomAsg[slot].Id = Ninguno;
    NumNomAsg = Recontar(VecNomAsg, CapNomAsg);
    EstructuraModificada = 1;
    DatosModificados = true;

    // The name leaves every record that refers to it, used by lines or not,
    // so a subject name that later takes the slot inherits nothing.
    bool lineas = false;
    // Lines are scanned over the whole capacity. The subjects-of-teachers rows below are scanned
    // only up to NumAsigProf.
    for (int k = 0; VecAsig && k < CapAsig; ++k)
        if (VecAsig[k].IdxNomAsg == slot) {
            std::memset(VecAsig[k].ASIG, 0, sizeof VecAsig[k].ASIG);
            VecAsig[k].IdxNomAsg = Ninguno;
            lineas = true;
        }
    // Observers are told only when some line actually changed.
    if (lineas)
        m_observadores.Avisar(&ObservadorDataMod::AsigCambiadas);
    bool filas = false;
    for (int k = 0; VecAsigProf && k < std::min(NumAsigProf, CapAsigProf); ++k)
        if (VecAsigProf[k].IdxNomAsg == slot) {
            std::memset(VecAsigProf[k].ASIG, 0, sizeof VecAsigProf[k].ASIG);
            VecAsigProf[k].IdxNomAsg = Ninguno;
            filas = true;
        }
    if (filas)
        m_observadores.Avisar(&ObservadorDataMod::AsigProfCambiadas);
    SoltarNomAsgDePartes(slot);
    return true;
}

bool TDataMod::BorrarEntidad(Cursor& tabla, Clase clase)
{
    if (GrabandoTablas)
        return true;
    RegEntidad* vec = clase == Clase::Prof ? VecProf : clase == Clase::Grup ? VecGrup : VecAula;
    const int capacidad = clase == Clase::Prof ? CapProf : clase == Clase::Grup ? CapGrup : CapAula;
    const int slot = SlotDeFila(tabla, capacidad);
    if (slot < 0 || !vec)
        return true;
    auto indice = [clase](RegAsig& a) -> std::int32_t& {
        return clase == Clase::Prof ? a.IdxProf : clase == Clase::Grup ? a.IdxGrup : a.IdxAula;
    };
    auto abreviatura = [clase](RegAsig& a) -> char* {
        return clase == Clase::Prof ? a.PROF : clase == Clase::Grup ? a.GRUP : a.AULA;
    };
    bool usada = false;
    // Only lines below NumAsig are checked, and the scan stops at the first line that uses the
    // slot.
    for (int k = 0; VecAsig && k < std::min(NumAsig, CapAsig) && !usada; ++k)
        usada = indice(VecAsig[k]) == slot;
    if (usada) {
        const std::string pregunta = Traducir(
            "SBorrarNombreUsado", "Hay asignaturas que usan este nombre.Si lo borra, será "
                                  "eliminado de ellas. Puede cambiar la abreviatura");
        // Any answer other than yes returns false, cancelling the delete before anything in the
        // model has changed.
        if (m_usuario.PreguntarSiNo(Titulo::Atencion, pregunta) != Respuesta::Si)
            return false;
    }

    // The slot is emptied, and its class's count recounted, only once the user has agreed or no
    // line used it.
    VaciarEntidad(vec[slot]);
    const int cuenta = Recontar(vec, capacidad);
    (clase == Clase::Prof ? NumProf : clase == Clase::Grup ? NumGrup : NumAula) = cuenta;
    EstructuraModificada = 1;
    DatosModificados = true;

    if (usada) {
        for (int k = 0; k < std::min(NumAsig, CapAsig); ++k)
            if (indice(VecAsig[k]) == slot) {
                // Each line that used the entity loses the first 5 bytes of its abbreviation text
                // along with its index.
                std::memset(abreviatura(VecAsig[k]), 0, 5);
                indice(VecAsig[k]) = Ninguno;
            }
        m_observadores.Avisar(&ObservadorDataMod::AsigCambiadas);
    }
    // Whether lines used it or not, the subjects-of-teachers rows and the
    // session parts let it go, so a record that later takes the slot
    // inherits nothing.
    if (clase == Clase::Prof && VecAsigProf) {
        bool filas = false;
        // Each row holds ProfesPorAsigProf teacher places. Every place naming the slot loses both
        // its text and its index.
        for (int k = 0; k < std::min(NumAsigProf, CapAsigProf); ++k)
            for (int p = 0; p < ProfesPorAsigProf; ++p)
                if (VecAsigProf[k].Prof[p] == slot) {
                    std::memset(VecAsigProf[k].PR[p], 0, sizeof VecAsigProf[k].PR[p]);
                    VecAsigProf[k].Prof[p] = Ninguno;
                    filas = true;
                }
        if (filas)
            m_observadores.Avisar(&ObservadorDataMod::AsigProfCambiadas);
    }
    // Teachers and rooms clear four session fields each and groups two. The unused pointer entries
    // stay null and are skipped.
    for (int s = 0; s <= UltimaSesionSegura(); ++s) {
        RegSesion& sesion = VecSesion[s];
        std::int32_t* campos[4] = {};
        if (clase == Clase::Prof)
            campos[0] = &sesion.Prof, campos[1] = &sesion.ProfAsignado,
            campos[2] = &sesion.ProfAsignadoAnt, campos[3] = &sesion.ProfReasig;
        else if (clase == Clase::Grup)
            campos[0] = &sesion.Grup, campos[1] = &sesion.GrupReasig;
        else
            campos[0] = &sesion.Aula, campos[1] = &sesion.AulaAsignada,
            campos[2] = &sesion.AulaAsignadaAnt, campos[3] = &sesion.AulaReasig;
        for (std::int32_t* campo : campos)
            if (campo && *campo == slot)
                *campo = Ninguno;
    }
    return true;
}

bool TDataMod::TablaProfBeforeDelete(Cursor& tabla) { return BorrarEntidad(tabla, Clase::Prof); }
bool TDataMod::TablaGrupBeforeDelete(Cursor& tabla) { return BorrarEntidad(tabla, Clase::Grup); }
bool TDataMod::TablaAulaBeforeDelete(Cursor& tabla) { return BorrarEntidad(tabla, Clase::Aula); }

bool TDataMod::ClaveRepetida(const Cursor& tabla, std::string_view indice, std::string_view clave,
                             std::function<bool(const FilaTabla&)> filtro)
{
    // The search runs through a cursor of its own on the view's file, leaving the view's position
    // alone. No table, a file that fails to open or an unknown index counts as not repeated.
    if (!tabla.Tabla())
        return false;
    Cursor otra;
    if (!otra.AbrirArchivo(tabla.Tabla()->Archivo()) || !otra.FijarIndice(indice))
        return false;
    if (filtro)
        otra.FijarFiltro(std::move(filtro));
    // With a filter, only rows passing it can match the key.
    return otra.Buscar(clave);
}

void TDataMod::AvisarRepetida(std::string_view clave, std::string_view porDefecto)
{
    m_usuario.AvisarExclamacion(Titulo::Atencion, Traducir(clave, porDefecto));
}

bool TDataMod::TablaNivCurPlBeforePost(Cursor& tabla)
{
    // Only inserts are checked; edits of existing rows are posted without the duplicate test.
    if (tabla.Estado() != EstadoCursor::Insertando)
        return true;
    const std::string nivel = tabla.Texto("NIVEL");
    const std::string curso = tabla.Texto("CURSO");
    if (nivel.empty() || curso.empty())
        return true;
    // The key is the level and course joined: NIVEL "A" and CURSO "B" give "AB". It is searched in
    // the NIVCUR index and, when new, written to NIVCUR.
    const std::string clave = nivel + curso;
    if (ClaveRepetida(tabla, "NIVCUR", clave, nullptr)) {
        AvisarRepetida("SCursoExist", "Este curso ya existe.");
        return false;
    }
    tabla.Escribir("NIVCUR", clave);
    return true;
}

bool TDataMod::TablaNomAsgPlBeforePost(Cursor& tabla)
{
    if (tabla.Estado() != EstadoCursor::Insertando)
        return true;
    const std::string abrev = tabla.Texto("ABREV");
    // An empty abbreviation is posted unchecked.
    if (abrev.empty() || !ClaveRepetida(tabla, "ABREV", abrev, nullptr))
        return true;
    AvisarRepetida("SAsigExist", "Esta asignatura ya existe.");
    return false;
}

bool TDataMod::TablaAsigCurPlBeforePost(Cursor& tabla)
{
    if (tabla.Estado() != EstadoCursor::Insertando)
        return true;
    const std::string abrev = tabla.Texto("ABREV");
    if (abrev.empty())
        return true;
    // The course compared as a value, never pasted into a filter text.
    const std::string curso = TablaNivCurPl.Texto("NIVCUR");
    // A repeat counts only within the current course. The same abbreviation under another course
    // is allowed.
    auto delCurso = [curso](const FilaTabla& fila) { return fila.Texto("NIVCUR") == curso; };
    if (!ClaveRepetida(tabla, "ABREV", abrev, delCurso))
        return true;
    AvisarRepetida("SAsigExist", "Esta asignatura ya existe.");
    return false;
}
