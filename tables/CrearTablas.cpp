/*
 * Creates the working tables of a data set from fixed layouts and seeds the Import folder. Each
 * layout is built from small field helpers (C, S, I, F) and index lists, and the list is built
 * once on first use. CrearTablas creates the tables in list order and stops at the first one that
 * fails, after warning the user. Only when every working table exists does PrepararImportacion
 * copy the subject-name, teacher, group and room tables into Import and make sure Import's asig
 * table has the older layout, setting aside one of another layout under a backup name.
 */
#include "tables/CrearTablas.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"

#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The field kinds of the layouts: S a small whole number, I a whole
// number, F a number with decimals; all dBase numeric fields.
DefCampo C(const char* nombre, int longitud) { return {nombre, 'C', longitud, 0}; }
DefCampo S(const char* nombre) { return {nombre, 'N', 6, 0}; }
DefCampo I(const char* nombre) { return {nombre, 'N', 11, 0}; }
DefCampo F(const char* nombre) { return {nombre, 'N', 12, 4}; }

// Each index is named after the field it orders; its second member is left as {}.
std::vector<DefIndice> Indices(std::initializer_list<const char*> nombres)
{
    std::vector<DefIndice> indices;
    for (const char* nombre : nombres)
        indices.push_back({nombre, {}});
    return indices;
}

// One layout serves both the table and its work copy (asig and asigtemp); Prof, Grup and Aula
// below are shared the same way.
DefTabla Asig(const char* nombre)
{
    return {nombre,
            {S("N"), S("ID"), C("ASIG", 4), C("GRUP", 4), C("PROF", 4), C("AULA", 4),
             C("NALUM", 4), C("NHORAS", 3), C("SESI", 28), C("TIPO", 1), C("NCON", 3),
             C("SESICON", 28), C("NCONFLEX", 3), C("NIVELCON", 2), C("EDIFICIO", 1),
             C("PREF", LongPref)},
            Indices({"N", "ID", "ASIG", "GRUP", "PROF", "AULA", "NCON", "NCONFLEX", "EDIFICIO"})};
}

DefTabla Prof(const char* nombre)
{
    return {nombre,
            {S("N"), S("ID"), C("NOMBRE", 40), C("ABREV", 4), S("MAXHDIA"), S("MINHDIA"),
             C("DEPART", 40), C("PREF", LongPref), C("CUAD1", 200), C("CUAD2", 200)},
            Indices({"N", "NOMBRE", "ABREV", "DEPART"})};
}

DefTabla Grup(const char* nombre)
{
    return {nombre,
            {S("N"), S("ID"), C("ABREV", 4), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3),
             C("GRUPO", 1), S("MAXALUM"), C("PREF", LongPref), C("CUAD1", 200),
             C("CUAD2", 200)},
            Indices({"N", "ABREV", "TNCG"})};
}

DefTabla Aula(const char* nombre)
{
    return {nombre,
            {S("N"), S("ID"), C("ABREV", 4), C("NOMBRE", 40), S("MAXALUM"), C("EDIFICIO", 1),
             C("PREF", LongPref), C("CUAD1", 200), C("CUAD2", 200)},
            Indices({"N", "ABREV", "NOMBRE", "EDIFICIO"})};
}

// The shared layout of the eight report tables, from SinColoc to noalter.
DefTabla Informe(const char* nombre)
{
    return {nombre,
            {S("POSICION"), S("NUM"), C("ASIG", 4), C("PROF", 4), C("PROFR", 4), C("GRUP", 4),
             C("GRUPR", 4), C("AULA", 4), C("AULAR", 4), C("SESION", 3), C("TIPO", 1),
             C("CON", 3), C("CONFLEX", 3), C("NIVELCON", 2), C("DIAHORA", 15)},
            Indices({"POSICION", "NUM", "ASIG", "PROF", "PROFR", "GRUP", "GRUPR", "AULA",
                     "AULAR", "SESION", "TIPO", "CON", "NIVELCON", "CONFLEX", "DIAHORA"})};
}

// Five fixed fields, then ten pairs PR1, NGR1 … PR10, NGR10 in that order: 25 fields in all.
DefTabla AsigProf()
{
    DefTabla tabla{"AsigProf",
                   {S("N"), S("ID"), C("ASIG", 4), C("NIVEL", 5), C("CURSO", 3)},
                   Indices({"N", "ASIG", "NIVEL", "CURSO"})};
    for (int k = 1; k <= 10; ++k) {
        tabla.campos.push_back({"PR" + std::to_string(k), 'C', 4, 0});
        tabla.campos.push_back({"NGR" + std::to_string(k), 'C', 2, 0});
    }
    return tabla;
}

// The table name and then the folder fill the two %s of the translated sentence, in that order.
void NoSeCrea(const fs::path& carpeta, const std::string& tabla, Interlocutor& usuario)
{
    usuario.Avisar(
        Titulo::Atencion,
        RellenarTexto(TraducirFormato("SNoCrearTabla", "No se puede crear la tabla %s en %s."),
                      {tabla, carpeta.string()}));
}

bool Crear(const fs::path& carpeta, const DefTabla& tabla, Interlocutor& usuario)
{
    if (CrearTabla(carpeta, tabla.nombre, tabla.campos, tabla.indices))
        return true;
    NoSeCrea(carpeta, tabla.nombre, usuario);
    return false;
}

// A name for the backup of a table set aside: name-respaldo-N.dbf, the
// first N that no file of the folder uses.
std::string NombreRespaldoTabla(const fs::path& carpeta, const std::string& base)
{
    // The loop has no upper bound and ends at the first free name. With asig-respaldo-1.dbf and
    // asig-respaldo-2.dbf present, it answers asig-respaldo-3.dbf.
    for (int n = 1;; ++n) {
        const std::string nombre = base + "-respaldo-" + std::to_string(n) + ".dbf";
        if (ResolverArchivo(carpeta, nombre).empty())
            return nombre;
    }
}

// The Import folder, in whatever case it is spelled; created when missing.
fs::path CarpetaImportacion(const fs::path& carpeta)
{
    std::error_code error;
    // An error while listing ends the search quietly, and the folder is then created.
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error))
        if (IgualSinMayusculas(it->path().filename().string(), "Import") &&
            it->is_directory(error))
            return it->path();
    // The path is answered whether or not the folder could be created.
    fs::create_directory(carpeta / "Import", error);
    return carpeta / "Import";
}

bool PrepararImportacion(const fs::path& carpeta, Interlocutor& usuario)
{
    const fs::path importacion = CarpetaImportacion(carpeta);
    // A pair is copied only when Import lacks that file, so tables the user already keeps there
    // are never overwritten. The copy takes the spelling the program folder uses.
    for (const char* nombre : {"nomasg", "prof", "grup", "aula"})
        for (const char* extension : {".dbf", ".mdx"}) {
            const std::string archivo = std::string(nombre) + extension;
            const fs::path origen = ResolverArchivo(carpeta, archivo);
            if (!origen.empty() && ResolverArchivo(importacion, archivo).empty())
                CopiarArchivo(importacion / origen.filename(), origen);
        }
    // The Import line table has the older layout. One of another layout
    // may hold the user's data: it is set aside, never destroyed.
    if (!ArchivoTabla(importacion, "asig").empty()) {
        // A table that has TIPOCON already has the older layout and is kept with its records;
        // nothing is created.
        if (TieneCampo(importacion, "asig", "TIPOCON"))
            return true;
        // When the rename fails, the table is left in place and the user is warned, instead of
        // being replaced.
        if (!RenombrarTabla(importacion, "asig", NombreRespaldoTabla(importacion, "asig"))) {
            NoSeCrea(importacion, "asig", usuario);
            return false;
        }
    }
    // Reached when Import has no asig table, or once the old one has been renamed aside.
    return Crear(importacion, TablaAsigImportacion(), usuario);
}

} // namespace

// The order here is the order of creation; CrearTablas stops at the first failure, so the tables
// later in the list are then missing.
const std::vector<DefTabla>& TablasDeTrabajo()
{
    static const std::vector<DefTabla> tablas = {
        {"NomAsg.dbf",
         {S("N"), S("ID"), C("ABREV", 4), C("ABREV8", 8), C("NOMBRE", 40), S("POND"),
          C("COLORFUENT", 10), C("COLORFONDO", 10), S("ESTILOFOND")},
         Indices({"N", "ABREV", "ABREV8", "NOMBRE"})},
        Asig("asig"),
        Asig("asigtemp"),
        Prof("prof"),
        Prof("proftemp"),
        Grup("grup"),
        Grup("gruptemp"),
        Aula("aula"),
        Aula("aulatemp"),
        {"conex",
         {C("ABREV", 4), C("COLORFUENT", 10), C("COLORFONDO", 10), S("ESTILOFOND")},
         Indices({"ABREV"})},
        {"errores", {C("TEXTO", 100), C("TABLA", 20), S("LINEA"), S("ITEM")}, {}},
        AsigProf(),
        {"soluc",
         {C("ASIG", 4), C("PROF", 4), C("CODGRUPO", 4), C("TURNO", 1), C("NIVEL", 5),
          C("CURSO", 3), C("GRUPO", 1), C("AULA", 4), S("DIA"), F("HORA"), F("SESIONES")},
         Indices({"ASIG", "PROF"})},
        Informe("SinColoc"),
        Informe("Coloc"),
        Informe("Fijas"),
        Informe("Marcadas"),
        Informe("Reasig"),
        Informe("noprohib"),
        Informe("noprefer"),
        Informe("noalter"),
        {"textocel", {C("TEXTO", 25)}, Indices({"TEXTO"})},
        {"Depart", {C("DEP", 40)}, Indices({"DEP"})},
        {"inciden.dbf", {I("NASIG"), C("TEXTO", 200)}, Indices({"NASIG"})},
    };
    return tablas;
}

const DefTabla* BuscarDefTabla(std::string_view nombre)
{
    // Both the name sought and each layout's name go through NombreArchivoTabla before the
    // case-blind comparison, so names listed as "asig" and as "NomAsg.dbf" are compared in one
    // form.
    const std::string buscado = NombreArchivoTabla(nombre);
    for (const DefTabla& tabla : TablasDeTrabajo())
        if (IgualSinMayusculas(NombreArchivoTabla(tabla.nombre), buscado))
            return &tabla;
    return nullptr;
}

const DefTabla& TablaAsigImportacion()
{
    static const DefTabla tabla = {
        "asig",
        {S("N"), C("ASIG", 4), C("GRUP", 4), C("PROF", 4), C("AULA", 4), C("NALUM", 4),
         C("NHORAS", 3), C("SESI", 28), C("TIPO", 1), C("NCON", 3), C("SESICON", 28),
         C("TIPOCON", 1), C("NIVELCON", 2), C("EDIFICIO", 1), C("PREF", 80)},
        Indices({"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "EDIFICIO"})};
    return tabla;
}

int CrearTablas(const fs::path& carpeta, Interlocutor& usuario)
{
    for (const DefTabla& tabla : TablasDeTrabajo()) {
        // celda.dbf is deleted on every run, just before textocel is created.
        if (IgualSinMayusculas(tabla.nombre, "textocel"))
            BorrarTabla(carpeta, "celda.dbf"); // a leftover of older versions
        if (!Crear(carpeta, tabla, usuario))
            return 0;
    }
    // Import is prepared only after every working table was created.
    return PrepararImportacion(carpeta, usuario) ? 1 : 0;
}
