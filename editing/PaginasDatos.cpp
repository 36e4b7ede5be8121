/*
 * Moves the data frame's contents between the in-memory model and its working tables, and runs the
 * checks tied to leaving a page. CopiaInicialMarcoDatos opens the tables and then either fills
 * them from the model or reads them in. SalirDePagina drops untouched new rows, posts pending
 * edits, empties the error table and calls ValidarPagina, which runs the checks of the page left.
 * The globals HayErrores, EstructuraModificada, DatosModificados and ComprobacionesActivas carry
 * state between these calls: ValidarPagina consumes EstructuraModificada, and
 * DescartarFilasPorLlenar restores DatosModificados after its deletes. LeerTablasAMemoria reads
 * every table back after dropping all untouched new rows.
 */
#include "editing/PaginasDatos.h"

#include "editing/ServiciosEdicion.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"

#include "engine/Regenerar.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"

#include <algorithm>
#include <cstring>

bool AbrirTablasMarcoDatos(TDataMod& dm)
{
    // Every table is tried even after one fails, so one table that cannot open does not keep the
    // later ones closed; a table already open is left as it is.
    bool bien = true;
    for (Cursor* tabla :
         {&dm.TablaNomAsg, &dm.TablaNomAsgList, &dm.TablaProf, &dm.TablaProfList, &dm.TablaGrup,
          &dm.TablaGrupList, &dm.TablaAula, &dm.TablaAulaList, &dm.TablaAsig, &dm.TablaAsigEstruct,
          &dm.TablaAsigProf, &dm.TablaConex, &dm.TablaDepart, &dm.TablaErrores})
        if (!tabla->Abierto() && !tabla->Abrir())
            bien = false;
    return bien;
}

int CopiaInicialMarcoDatos(TDataMod& dm, int direccion, const ServiciosMarcoDatos& servicios)
{
    // bien starts as 0 or 1 and is ANDed bitwise with each step's result, so one failing step
    // leaves 0 while the remaining steps still run.
    int bien = AbrirTablasMarcoDatos(dm) ? 1 : 0;
    // Raised so that the next ValidarPagina clears SolucionOrganizada after this copy.
    EstructuraModificada = 1;
    if (direccion == 0) {
        bien &= GrabarNomAsgEnTabla(dm);
        bien &= GrabarProfEnTabla(dm);
        bien &= GrabarGrupEnTabla(dm);
        bien &= GrabarAulaEnTabla(dm);
        bien &= GrabarAsigEnTabla(dm);
        bien &= GrabarAsigProfEnTabla(dm);
    } else {
        // The imported tables are read as they are: their checks would only
        // report what the second reading of the lines puts right.
        ComprobacionesActivas = false;
        bien &= LeerNomAsgDeTabla(dm, servicios);
        bien &= LeerProfDeTabla(dm, servicios);
        bien &= LeerGrupDeTabla(dm, servicios);
        bien &= LeerAulaDeTabla(dm, servicios);
        bien &= LeerAsigDeTabla(dm, servicios);
        // ClavesPendientes is raised before the key assignment, and the second reads of subject
        // names and lines come after it, so those reads take place with the keys assigned.
        ClavesPendientes = true;
        LlamarAsignarClaves(servicios);
        bien &= LeerNomAsgDeTabla(dm, servicios);
        bien &= LeerAsigDeTabla(dm, servicios);
    }
    VaciarErrores(dm, servicios);
    LlamarAjustarPanelSoluc(servicios);
    // Checks are turned back on only after the error table is emptied and the panel adjusted,
    // whichever direction ran.
    ComprobacionesActivas = true;
    return bien;
}

void GuardarComentariosDatos(std::string_view texto)
{
    // Nothing is stored when there is no comments buffer.
    if (!ComentariosDatos)
        return;
    // At most LongComentarioMemo characters are kept; a 2000-character text stores its first 1190.
    const std::size_t n = std::min<std::size_t>(texto.size(), LongComentarioMemo);
    // Storing the text the data already hold is no change of the data.
    const bool igual =
        std::string_view(ComentariosDatos, strnlen(ComentariosDatos, LongComentarios))
        == texto.substr(0, n);
    if (igual)
        return;
    // The whole buffer is zeroed before the copy, so a text shorter than the previous one leaves
    // no tail of it.
    std::memset(ComentariosDatos, 0, LongComentarios);
    std::memcpy(ComentariosDatos, texto.data(), n);
    DatosModificados = true;
}

int ValidarPagina(TDataMod& dm, PaginaMarco pagina, const ServiciosMarcoDatos& servicios,
                  std::string_view comentario)
{
    // HayErrores is noted first so that the panel is adjusted only when this validation changed
    // it.
    const int antes = HayErrores;
    // The line checks shared by the cross table, the lines page and the connections page: keys
    // first, then the missing subjects-of-teachers rows, then the line check over the result.
    auto lineas = [&] {
        LlamarAsignarClaves(servicios);
        CrearAsigProfIndet();
        LlamarComprobarAsig(servicios);
    };
    switch (pagina) {
    case PaginaMarco::NomAsg:
        LlamarComprobarNomAsg(servicios);
        break;
    case PaginaMarco::Profes:
    case PaginaMarco::Grupos:
    case PaginaMarco::Aulas:
        // The entity check receives the type name matching the page; the lines check follows
        // because lines name these entities.
        LlamarComprobarEntidades(servicios, pagina == PaginaMarco::Profes   ? "Prof"
                                            : pagina == PaginaMarco::Grupos ? "Grup"
                                                                            : "Aula");
        LlamarComprobarAsig(servicios);
        break;
    case PaginaMarco::PGA:
        // The cross table writes the model's lines into the lines table before the line checks run
        // on them.
        GrabarAsigEnTabla(dm);
        lineas();
        break;
    case PaginaMarco::Asig:
    case PaginaMarco::Conex:
        lineas();
        break;
    case PaginaMarco::AsigProf:
        LlamarComprobarAsigProf(servicios);
        break;
    case PaginaMarco::Coment:
        GuardarComentariosDatos(comentario);
        break;
    // The preferences-results page has no checks.
    case PaginaMarco::ResPref:
        break;
    }
    // A check changes the data only where it adds to them (the rows of
    // CrearAsigProfIndet), and marks them there: a page left without an
    // edit leaves nothing to save.
    if (EstructuraModificada)
        SolucionOrganizada = false;
    EstructuraModificada = 0;
    if (HayErrores != antes)
        LlamarAjustarPanelSoluc(servicios);
    return HayErrores;
}

namespace {

// Whether fila still holds just what its new-record handler gave it.
bool FilaIntacta(const TDataMod::FilaNueva& fila)
{
    const Cursor& tabla = *fila.tabla;
    const TablaDatos* datos = tabla.Tabla();
    // A cursor without a data table never counts as intact.
    if (!datos)
        return false;
    // A row being inserted holds its start until a field is written.
    if (fila.registro < 0)
        return tabla.Estado() == EstadoCursor::Insertando && !tabla.Modificado();
    // A stored row counts only while the cursor is browsing, its record index is in range and not
    // deleted, and the record still equals the defaults saved when it was created.
    return tabla.Estado() == EstadoCursor::Navegando && fila.registro < datos->NumFisicos()
           && !datos->Borrado(fila.registro) && datos->Registro(fila.registro) == fila.defectos;
}

// Whether a line names the teacher, group or room of the current record of
// tabla, in the lines table or in the model.
bool EntidadNombrada(TDataMod& dm, const Cursor& tabla)
{
    // Any table other than TablaProf and TablaGrup is treated as the rooms table.
    const char* campo = &tabla == &dm.TablaProf   ? "PROF"
                        : &tabla == &dm.TablaGrup ? "GRUP"
                                                  : "AULA";
    const std::string abrev = tabla.Texto("ABREV");
    const TablaDatos* lineas = dm.TablaAsig.Tabla();
    // Lines still in the table are matched by abbreviation in the entity's field; deleted records
    // are skipped.
    for (int r = 0; lineas && r < lineas->NumFisicos(); ++r)
        if (!lineas->Borrado(r) && FilaTabla(*lineas, r).Texto(campo) == abrev)
            return true;
    // The model's lines are matched by the entity's ID against the line's index for that entity;
    // only slots whose Id equals their position count, and the scan stops at CapAsig even when
    // NumAsig is larger.
    const int s = tabla.Entero("ID");
    for (int k = 0; VecAsig && k < std::min(NumAsig, CapAsig); ++k) {
        const RegAsig& a = VecAsig[k];
        const int indice = &tabla == &dm.TablaProf   ? a.IdxProf
                           : &tabla == &dm.TablaGrup ? a.IdxGrup
                                                     : a.IdxAula;
        if (a.Id == k && indice == s)
            return true;
    }
    return false;
}

} // namespace

int DescartarFilasPorLlenar(TDataMod& dm, bool registradas)
{
    // Rows being inserted first: an untouched line under a new teacher
    // names the teacher until it is dropped.
    std::vector<TDataMod::FilaNueva> filas = dm.FilasNuevas;
    // stable_partition moves the rows being inserted to the front while keeping creation order
    // within each group.
    std::stable_partition(filas.begin(), filas.end(),
                          [](const TDataMod::FilaNueva& fila) { return fila.registro < 0; });
    // Saved so that cancelling or deleting rows here does not mark the data changed.
    const bool modificados = DatosModificados;
    int descartadas = 0;
    std::vector<TDataMod::FilaNueva> quedan;
    for (const TDataMod::FilaNueva& fila : filas) {
        Cursor& tabla = *fila.tabla;
        // With registradas false, stored rows are kept in the list for a later call; rows being
        // inserted are handled in either case.
        if (fila.registro >= 0 && !registradas) {
            quedan.push_back(fila);
            continue;
        }
        // A row someone has typed into leaves the list untouched.
        if (!FilaIntacta(fila))
            continue;
        if (fila.registro < 0) {
            tabla.CancelarEdicion();
            ++descartadas;
            continue;
        }
        // The position is remembered so it can be restored after moving to the row; a position of
        // -1 is not restored.
        const int marca = tabla.Marca();
        // A row that cannot be reached, or that a line names, stays stored but is still removed
        // from FilasNuevas.
        if (!tabla.IrAMarca(fila.registro) || EntidadNombrada(dm, tabla)) {
            if (marca >= 0)
                tabla.IrAMarca(marca);
            continue;
        }
        if (tabla.Borrar())
            ++descartadas;
        // There is no return to the old position when that position was the deleted row itself.
        if (marca >= 0 && marca != fila.registro)
            tabla.IrAMarca(marca);
    }
    dm.FilasNuevas = std::move(quedan);
    DatosModificados = modificados;
    return descartadas;
}

int SalirDePagina(TDataMod& dm, PaginaMarco pagina, const ServiciosMarcoDatos& servicios,
                  std::string_view comentario)
{
    // Only rows being inserted are dropped here; untouched new teachers, groups and rooms stay in
    // FilasNuevas until LeerTablasAMemoria.
    DescartarFilasPorLlenar(dm, false);
    for (Cursor* tabla : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula,
                          &dm.TablaAsig, &dm.TablaAsigEstruct, &dm.TablaAsigProf}) {
        // Tables that are closed or not in an edit are skipped.
        if (!tabla->Abierto() || tabla->Estado() == EstadoCursor::Navegando)
            continue;
        // A new row left without an abbreviation (the one an empty list
        // opens on) is dropped, not stored as a nameless record.
        const bool vacia = tabla->Estado() == EstadoCursor::Insertando && tabla->Campo("ABREV") >= 0
                           && tabla->Vacio("ABREV");
        // A post that fails cancels the edit instead of leaving it open.
        if (vacia || !tabla->Grabar())
            tabla->CancelarEdicion();
    }
    VaciarErrores(dm, servicios);
    ValidarPagina(dm, pagina, servicios, comentario);
    LlamarAjustarPanelSoluc(servicios);
    return HayErrores;
}

int ComprobarTodo(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    VaciarErrores(dm, servicios);
    // Each check may reset HayErrores, so its value is added after every check: a fault in subject
    // names but none later gives suma 1, and HayErrores ends as 1.
    int suma = 0;
    LlamarComprobarNomAsg(servicios);
    suma += HayErrores;
    for (const char* tipo : {"Prof", "Grup", "Aula"}) {
        LlamarComprobarEntidades(servicios, tipo);
        suma += HayErrores;
    }
    LlamarComprobarAsig(servicios);
    suma += HayErrores;
    // Keys and the missing subjects-of-teachers rows are made before the subjects-of-teachers
    // check, in the same order as ValidarPagina's line checks.
    LlamarAsignarClaves(servicios);
    CrearAsigProfIndet();
    LlamarComprobarAsigProf(servicios);
    suma += HayErrores;
    // The panel is adjusted only when some check found a fault.
    if (suma) {
        HayErrores = 1;
        LlamarAjustarPanelSoluc(servicios);
    }
    return HayErrores;
}

void LeerTablasAMemoria(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                        std::string_view comentario)
{
    // true also deletes the untouched new teachers, groups and rooms that no line names, before
    // the tables are read into the model.
    DescartarFilasPorLlenar(dm, true);
    LeerNomAsgDeTabla(dm, servicios);
    LeerProfDeTabla(dm, servicios);
    LeerGrupDeTabla(dm, servicios);
    LeerAulaDeTabla(dm, servicios);
    LeerAsigDeTabla(dm, servicios);
    LeerAsigProfDeTabla(dm, servicios);
    GuardarComentariosDatos(comentario);
}

void VaciarErrores(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    // When the services supply their own emptying, dm's table and HayErrores are left to it.
    if (servicios.VaciarTablaErrores) {
        servicios.VaciarTablaErrores();
        return;
    }
    Cursor& tabla = dm.TablaErrores;
    // The table is opened if needed; HayErrores is cleared even when the table cannot be opened.
    if (tabla.Abierto() || tabla.Abrir())
        tabla.Vaciar();
    HayErrores = 0;
}

bool HayErroresEnTabla(TDataMod& dm)
{
    const TablaDatos* tabla = dm.TablaErrores.Tabla();
    // Without a table or a LINEA field there is nothing to find.
    const int campo = tabla ? tabla->Campo("LINEA") : -1;
    if (campo < 0)
        return false;
    for (int r = 0; r < tabla->NumFisicos(); ++r) {
        double linea = -1;
        // A record counts when LINEA reads as a number of 0 or more and is not all blanks, so a
        // blank value is never taken as a line.
        if (!tabla->Borrado(r) && LeerNumero(tabla->Valor(r, campo), linea) && linea >= 0
            && tabla->Valor(r, campo).find_first_not_of(' ') != std::string_view::npos)
            return true;
    }
    return false;
}
