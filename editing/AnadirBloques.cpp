/*
 * Adds numbered blocks of teachers or rooms through a working table. PrepararAnadirBloque copies
 * the main table into the working table. AnadirBloque appends rows there whose abbreviations
 * NumerarBloque picks. ConfirmarAnadirBloque writes the working rows back into the main table,
 * giving each new row a free slot and an order number, and LeerTrasAnadir reads the tables into
 * the model again. DeClase picks the tables, the model vector and the capacity for the chosen
 * class, so every step runs the same way for both classes.
 */
#include "editing/AnadirBloques.h"

#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Traduccion.h"

#include <cstdio>
#include <set>

namespace {

// The longest abbreviation a block may produce; NumerarBloque refuses the whole block once a
// number no longer fits.
constexpr int LongAbrev = 4;

// The cursors are the data module's own; vec is the model vector of the class, and capacidad is
// both the number of its entries searched for a free slot and the most rows allowed.
struct Tablas
{
    Cursor& tabla;   // prof.dbf or aula.dbf
    Cursor& trabajo; // proftemp.dbf or aulatemp.dbf
    RegEntidad* vec;
    int capacidad;
};

Tablas DeClase(TDataMod& dm, ClaseBloque clase)
{
    if (clase == ClaseBloque::Profesores)
        return {dm.TablaProf, dm.TablaProfTemp, VecProf, CapProf};
    return {dm.TablaAula, dm.TablaAulaTemp, VecAula, CapAula};
}

// Every value of campo in the table of vista, whatever vista shows.
std::set<std::string> Valores(Cursor& vista, std::string_view campo)
{
    std::set<std::string> valores;
    // A cursor of its own over vista's file, so vista's position is left where it was; the set
    // stays empty when there is no table or the file fails to open.
    Cursor todos;
    if (!vista.Tabla() || !todos.AbrirArchivo(vista.Tabla()->Archivo()))
        return valores;
    for (todos.Primero(); !todos.Eof(); todos.Siguiente())
        valores.insert(todos.Texto(campo));
    return valores;
}

const char* const CamposProf[] = {"ABREV", "NOMBRE", "DEPART", "PREF", "CUAD1", "CUAD2"};
const char* const NumerosProf[] = {"MAXHDIA", "MINHDIA"};
const char* const CamposAula[] = {"ABREV", "NOMBRE", "EDIFICIO", "PREF", "CUAD1", "CUAD2"};
const char* const NumerosAula[] = {"MAXALUM"};

// Copies the text fields and then the numeric fields of the class; N and ID are not copied, and
// callers set them where needed.
void CopiarFila(const Cursor& origen, Cursor& destino, ClaseBloque clase)
{
    if (clase == ClaseBloque::Profesores) {
        for (const char* campo : CamposProf)
            destino.Escribir(campo, origen.Texto(campo));
        for (const char* campo : NumerosProf)
            destino.EscribirNumero(campo, origen.Entero(campo));
    } else {
        for (const char* campo : CamposAula)
            destino.Escribir(campo, origen.Texto(campo));
        for (const char* campo : NumerosAula)
            destino.EscribirNumero(campo, origen.Entero(campo));
    }
}

// Whether the table's only row is one left unfinished, with neither an
// abbreviation nor a name (the row a new list opens on): it is no record to
// offer, and OK drops it. A row with either is a record, kept as it is.
bool FilaSinHacer(Cursor& tabla)
{
    if (tabla.Cuenta() != 1)
        return false;
    tabla.Primero();
    return tabla.Texto("ABREV").empty() && tabla.Texto("NOMBRE").empty();
}

void AvisarBloque(Interlocutor& usuario, ResultadoBloque resultado, int capacidad)
{
    if (resultado == ResultadoBloque::Lleno) {
        char texto[300];
        std::snprintf(texto, sizeof texto,
                      TraducirFormato("SBloqueLleno",
                                      "No caben tantos: el máximo es %d.").c_str(),
                      capacidad);
        usuario.Avisar(Titulo::Atencion, texto);
    } else if (resultado == ResultadoBloque::AbrevLarga) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SBloqueAbrevLarga",
                                "Las abreviaturas del bloque no caben en 4 caracteres: "
                                "acorte el comienzo de la abreviatura."));
    }
}

} // namespace

// Each of the cuenta rows gets the lowest n from 1 whose zero-padded abbreviation was neither
// taken earlier in this block nor reported by existe. For example, with prefix "PR", PR01 existing
// and cuenta 2, the rows are PR02 (n 2) and PR03 (n 3).
ResultadoBloque NumerarBloque(int cuenta, std::string_view prefijo,
                              const std::function<bool(const std::string&)>& existe,
                              int ocupadas, int capacidad, std::vector<FilaBloque>& filas)
{
    filas.clear();
    if (cuenta < 1)
        return ResultadoBloque::Vacio;
    // Checked before any numbering: for example, 95 occupied plus 10 asked against a capacity of
    // 100 gives Lleno with filas empty.
    if (ocupadas + cuenta > capacidad)
        return ResultadoBloque::Lleno;
    std::set<std::string> tomadas;
    for (int k = 0; k < cuenta; ++k) {
        for (int n = 1;; ++n) {
            char numero[16];
            std::snprintf(numero, sizeof numero, "%02d", n);
            std::string abrev = std::string(prefijo) + numero;
            // "%02d" grows to three digits from 100, and a prefix of three characters already
            // gives "ABC01" at n 1; either way filas is emptied, so no part of the block is
            // offered.
            if (abrev.size() > LongAbrev) {
                filas.clear();
                return ResultadoBloque::AbrevLarga;
            }
            if (tomadas.count(abrev) || existe(abrev))
                continue;
            tomadas.insert(abrev);
            filas.push_back({std::move(abrev), n});
            break;
        }
    }
    return ResultadoBloque::Hecho;
}

// Answers 0 when either view cannot be prepared, and 1 otherwise. When the main table holds only
// the unfinished row, the loop copies nothing and the working table starts empty.
int PrepararAnadirBloque(TDataMod& dm, ClaseBloque clase)
{
    Tablas t = DeClase(dm, clase);
    if (!PrepararVista(t.tabla) || !PrepararVista(t.trabajo))
        return 0;
    const bool sinHacer = FilaSinHacer(t.tabla);
    t.trabajo.Vaciar();
    t.trabajo.Suspender();
    for (t.tabla.Primero(); !t.tabla.Eof() && t.trabajo.Cuenta() < t.capacidad;
         t.tabla.Siguiente()) {
        if (sinHacer)
            continue;
        t.trabajo.Anadir();
        // Only teachers' working rows carry N across; rooms' rows get none here.
        if (clase == ClaseBloque::Profesores)
            t.trabajo.EscribirNumero("N", t.tabla.Entero("N"));
        CopiarFila(t.tabla, t.trabajo, clase);
        // A row that fails to save is dropped, and the copy goes on with the next row.
        if (!t.trabajo.Grabar())
            t.trabajo.CancelarEdicion();
    }
    t.trabajo.Primero();
    t.trabajo.Reanudar();
    return 1;
}

ResultadoBloque AnadirBloque(TDataMod& dm, ClaseBloque clase, const PatronBloque& patron,
                             Interlocutor& usuario)
{
    Tablas t = DeClase(dm, clase);
    if (!PrepararVista(t.tabla) || !PrepararVista(t.trabajo))
        return ResultadoBloque::Vacio;
    // Abbreviations from both tables are gathered, so a new one collides neither with saved rows
    // nor with rows still waiting for confirmation.
    const std::set<std::string> enTabla = Valores(t.tabla, "ABREV");
    const std::set<std::string> enTrabajo = Valores(t.trabajo, "ABREV");
    std::vector<FilaBloque> filas;
    const ResultadoBloque resultado = NumerarBloque(
        patron.cuenta, patron.prefijoAbrev,
        [&](const std::string& abrev) { return enTabla.count(abrev) || enTrabajo.count(abrev); },
        t.trabajo.Tabla() ? t.trabajo.Tabla()->NumActivos() : 0, t.capacidad, filas);
    if (resultado != ResultadoBloque::Hecho) {
        AvisarBloque(usuario, resultado, t.capacidad);
        return resultado;
    }
    const std::string libres(200, '.');
    for (const FilaBloque& fila : filas) {
        t.trabajo.Anadir();
        t.trabajo.Escribir("ABREV", fila.abrev);
        // The name takes the number unpadded: prefix "Aula" and n 3 give "Aula 3", while the
        // abbreviation pads it.
        t.trabajo.Escribir("NOMBRE", patron.prefijoNombre + " " + std::to_string(fila.numero));
        if (clase == ClaseBloque::Profesores) {
            t.trabajo.Escribir("DEPART", patron.depart);
            t.trabajo.EscribirNumero("MAXHDIA", MaxHorasProf);
            t.trabajo.EscribirNumero("MINHDIA", MinHorasProf);
        } else {
            t.trabajo.Escribir("EDIFICIO", patron.edificio);
            t.trabajo.EscribirNumero("MAXALUM", patron.maxAlum);
        }
        t.trabajo.Escribir("CUAD1", libres);
        t.trabajo.Escribir("CUAD2", libres);
        if (!t.trabajo.Grabar())
            t.trabajo.CancelarEdicion();
        else if (clase == ClaseBloque::Profesores)
            AnotarDepartamento(dm, patron.depart);
    }
    return ResultadoBloque::Hecho;
}

void AnotarDepartamento(TDataMod& dm, std::string_view depart)
{
    if (!depart.empty())
        dm.AnotarValores(dm.TablaDepart, "DEP", {std::string(depart)});
}

// Answers the number of rows written, or -1 when a view or file cannot be opened or the new rows
// do not fit.
int ConfirmarAnadirBloque(TDataMod& dm, ClaseBloque clase, Interlocutor& usuario)
{
    Tablas t = DeClase(dm, clase);
    if (!PrepararVista(t.tabla) || !PrepararVista(t.trabajo) || !t.tabla.Tabla() || !t.vec)
        return -1;
    Cursor destino;
    if (!destino.AbrirArchivo(t.tabla.Tabla()->Archivo()) || !destino.FijarIndice("ABREV"))
        return -1;
    Cursor trabajo;
    if (!trabajo.AbrirArchivo(t.trabajo.Tabla()->Archivo()) || !trabajo.FijarIndice("ABREV"))
        return -1;

    // Count first: a confirmation that cannot be written whole writes nothing.
    const bool sinHacer = FilaSinHacer(t.tabla);
    const std::set<std::string> existentes = Valores(t.tabla, "ABREV");
    std::set<int> usados; // slots the table's rows name, read into the model or not
    for (destino.Primero(); !destino.Eof(); destino.Siguiente())
        if (!destino.Vacio("ID"))
            usados.insert(destino.Entero("ID"));
    std::set<std::string> nuevas;
    for (trabajo.Primero(); !trabajo.Eof(); trabajo.Siguiente()) {
        const std::string abrev = trabajo.Texto("ABREV");
        if (!abrev.empty() && !existentes.count(abrev))
            nuevas.insert(abrev);
    }
    std::vector<int> libres;
    // Takes the lowest slots that are empty in the model and named by no row, stopping at one per
    // new abbreviation. For example, with capacity 5, model slots 0 and 2 in use and a row naming
    // slot 1, two new rows get slots 3 and 4.
    for (int i = 0; i < t.capacidad && libres.size() < nuevas.size(); ++i)
        if (t.vec[i].Id == Ninguno && !usados.count(i))
            libres.push_back(i);
    // The unfinished row is not counted, since it is deleted before writing: one such row plus 3
    // new rows counts as 0 + 3.
    const int filas = t.tabla.Tabla()->NumActivos() - (sinHacer ? 1 : 0);
    if (libres.size() < nuevas.size() || filas + static_cast<int>(nuevas.size()) > t.capacidad) {
        AvisarBloque(usuario, ResultadoBloque::Lleno, t.capacidad);
        return -1;
    }
    // FilaSinHacer also moves t.tabla onto that single row, which Borrar then deletes.
    if (sinHacer && FilaSinHacer(t.tabla))
        t.tabla.Borrar();

    int escritas = 0;
    std::size_t siguienteLibre = 0;
    dm.GrabandoTablas = 1; // the slot and N are given here, not by the handlers
    t.tabla.Suspender();
    for (trabajo.Primero(); !trabajo.Eof(); trabajo.Siguiente()) {
        const std::string abrev = trabajo.Texto("ABREV");
        if (abrev.empty())
            continue;
        // A matching abbreviation edits the existing row in place and keeps its N and ID.
        // Otherwise a new row is appended with N equal to 10 times the active row count plus 1,
        // taken before Anadir; for example, 4 rows give N 50.
        if (destino.Buscar(abrev)) {
            destino.Editar();
        } else {
            const int filasAhora = destino.Tabla()->NumActivos();
            destino.Anadir();
            destino.EscribirNumero("N", 10.0 * (filasAhora + 1));
            destino.EscribirNumero("ID", libres[siguienteLibre++]);
        }
        CopiarFila(trabajo, destino, clase);
        if (destino.Grabar())
            ++escritas;
        else
            destino.CancelarEdicion();
    }
    t.tabla.Reanudar();
    // Cleared only after the loop, so every row of the confirmation is written with GrabandoTablas
    // set.
    dm.GrabandoTablas = 0;
    return escritas;
}

// Marks the data and its structure as changed, then reads back only what was added. For groups,
// TablaAsig's index is set to N before the subjects and groups are read.
void LeerTrasAnadir(TDataMod& dm, const ServiciosMarcoDatos& servicios, Anadidos anadidos)
{
    DatosModificados = true;
    EstructuraModificada = 1;
    switch (anadidos) {
    case Anadidos::Profesores:
        LeerProfDeTabla(dm, servicios);
        break;
    case Anadidos::Aulas:
        LeerAulaDeTabla(dm, servicios);
        break;
    case Anadidos::Grupos:
        LeerNomAsgDeTabla(dm, servicios);
        dm.TablaAsig.FijarIndice("N");
        LeerAsigDeTabla(dm, servicios);
        LeerGrupDeTabla(dm, servicios);
        break;
    }
}
