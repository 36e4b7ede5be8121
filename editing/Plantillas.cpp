/*
 * Manages templates, each one a folder under the program's plantillas folder that holds the three
 * tables TablasPlantilla defines. Listing templates, checking a new name and creating a template
 * all work on that folder. Creation first makes sure blank tables sit in it, then copies those
 * with any .dbf or .mdx files into the new folder. AbrirPlantilla points the data module at a
 * template folder and opens its views. The remaining functions work on open cursors: filtering
 * subjects by level/course, and renumbering N to follow the order shown.
 */
#include "editing/Plantillas.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/CodigoPagina.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"
#include "core/Rutas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// C makes a character field of the given length; N makes a numeric field of width 6.
DefCampo C(const char* nombre, int longitud) { return {nombre, 'C', longitud, 0}; }
DefCampo N(const char* nombre) { return {nombre, 'N', 6, 0}; }

// The longest name the configuration file keeps of the current template.
constexpr std::size_t LongNombrePlantilla = 40;

bool EsTablaDePlantilla(const fs::path& archivo)
{
    const std::string extension = archivo.extension().string();
    // Extensions are compared without case, so .DBF and .Mdx also count.
    return IgualSinMayusculas(extension, ".dbf") || IgualSinMayusculas(extension, ".mdx");
}

void Avisar(Interlocutor& usuario, std::string_view clave, std::string_view porDefecto,
            const std::string& dato)
{
    usuario.Avisar(Titulo::Atencion, RellenarTexto(TraducirFormato(clave, porDefecto), {dato}));
}

} // namespace

const std::vector<DefTabla>& TablasPlantilla()
{
    // Built once on first use; each entry gives a file name, its fields and its indices.
    static const std::vector<DefTabla> tablas = {
        {"NomAsgpl.dbf",
         {N("N"), C("ABREV", 4), C("ABREV8", 8), C("NOMBRE", 40), N("POND"),
          C("COLORFUENT", 10), C("COLORFONDO", 10), N("ESTILOFOND")},
         {{"N", {}}, {"ABREV", {}}, {"ABREV8", {}}, {"NOMBRE", {}}}},
        {"NivCurPl.dbf", {C("NIVCUR", 8), C("NIVEL", 5), C("CURSO", 3)}, {{"NIVCUR", {}}}},
        {"AsigCurPl.DBF",
         {N("N"), C("NIVCUR", 8), C("ABREV", 4), C("BLOQUE", 1), C("NHORAS", 3),
          C("SESIONES", 28)},
         {{"NIVCUR", {}}, {"ABREV", {}}}},
    };
    return tablas;
}

fs::path CarpetaPlantillas(const fs::path& carpetaPrograma)
{
    return carpetaPrograma / "plantillas";
}

std::vector<std::string> ListarPlantillas(const fs::path& carpetaPrograma)
{
    std::vector<std::string> lista;
    std::error_code error;
    // A missing or unreadable folder gives an empty list.
    fs::directory_iterator entrada(CarpetaPlantillas(carpetaPrograma), error);
    if (error)
        return lista;
    // An error while stepping ends the listing with what was found so far.
    for (const fs::directory_iterator fin; entrada != fin; entrada.increment(error)) {
        if (error)
            break;
        const fs::path& ruta = entrada->path();
        const std::string nombre = ruta.filename().string();
        // A plain folder only: links, hidden and read-only folders are not
        // templates.
        if (nombre.empty() || nombre.front() == '.' || fs::is_symlink(entrada->symlink_status())
            || !entrada->is_directory(error))
            continue;
        // A folder the owner cannot write to is skipped.
        const fs::perms permisos = entrada->status(error).permissions();
        if (error || (permisos & fs::perms::owner_write) == fs::perms::none)
            continue;
        lista.push_back(nombre);
    }
    // Sorted by the upper-case ANSI forms, so the order ignores case.
    std::sort(lista.begin(), lista.end(), [](const std::string& a, const std::string& b) {
        return MayusculasAnsi(Utf8AAnsi(a)) < MayusculasAnsi(Utf8AAnsi(b));
    });
    return lista;
}

std::string PlantillaAAbrir(const std::vector<std::string>& lista, std::string_view actual)
{
    if (lista.empty())
        return {};
    // The current template is kept when it is listed; otherwise the first name is used, and an
    // empty list gives an empty name.
    return std::find(lista.begin(), lista.end(), actual) != lista.end() ? std::string(actual)
                                                                         : lista.front();
}

NombrePlantilla ComprobarNombrePlantilla(const fs::path& carpetaPrograma, std::string_view nombre)
{
    if (nombre.empty())
        return NombrePlantilla::Vacio;
    if (!NombreArchivoSimple(nombre))
        return NombrePlantilla::Invalido;
    const std::string ansi = Utf8AAnsi(nombre);
    // The limit counts ANSI bytes, so a 40-byte name passes and a 41-byte name is Largo.
    if (ansi.size() > LongNombrePlantilla)
        return NombrePlantilla::Largo;
    // Any entry of that name, file or folder, in any case.
    std::error_code error;
    // A folder that cannot be read finds no clash, and the name then passes as Valido.
    for (fs::directory_iterator it(CarpetaPlantillas(carpetaPrograma), error), fin;
         !error && it != fin; it.increment(error))
        if (IgualesSinMayusculas(Utf8AAnsi(it->path().filename().string()), ansi))
            return NombrePlantilla::Existente;
    return NombrePlantilla::Valido;
}

std::string TablaQueFaltaEnPlantilla(const fs::path& carpetaPlantilla)
{
    for (const DefTabla& tabla : TablasPlantilla()) {
        // The first table not found as a regular file is named; an empty answer from
        // ResolverArchivo counts as missing.
        const fs::path archivo = ResolverArchivo(carpetaPlantilla, tabla.nombre);
        std::error_code error;
        if (archivo.empty() || !fs::is_regular_file(archivo, error))
            return tabla.nombre;
    }
    return {};
}

bool AsegurarTablasEnBlanco(const fs::path& carpetaPrograma)
{
    const fs::path carpeta = CarpetaPlantillas(carpetaPrograma);
    std::error_code error;
    fs::create_directories(carpeta, error);
    // Only absent tables are created, so existing blank tables are kept.
    for (const DefTabla& tabla : TablasPlantilla())
        if (ResolverArchivo(carpeta, tabla.nombre).empty()
            && !CrearTabla(carpeta, tabla.nombre, tabla.campos, tabla.indices))
            return false;
    return true;
}

int CrearPlantilla(const fs::path& carpetaPrograma, std::string_view nombre,
                   Interlocutor& usuario)
{
    switch (ComprobarNombrePlantilla(carpetaPrograma, nombre)) {
    case NombrePlantilla::Valido:
        break;
    case NombrePlantilla::Vacio:
        // An empty name returns 0 without a warning.
        return 0;
    case NombrePlantilla::Largo:
    case NombrePlantilla::Invalido:
        Avisar(usuario, "SNombrePlantillaMal",
               "El nombre '%s' no sirve para una plantilla: no puede llevar barras, dos "
               "puntos seguidos, caracteres de control ni signos reservados de los nombres "
               "de carpeta, ni pasar de 40 caracteres.",
               Utf8AAnsi(nombre));
        return 0;
    case NombrePlantilla::Existente:
        Avisar(usuario, "SPlantillaExiste", "Ya existe una plantilla llamada '%s'.",
               Utf8AAnsi(nombre));
        return 0;
    }
    const fs::path carpeta = CarpetaPlantillas(carpetaPrograma);
    const fs::path nueva = carpeta / fs::path(std::string(nombre));
    std::error_code error;
    // create_directories answers false when the folder already exists, so that also counts as a
    // failure.
    if (!AsegurarTablasEnBlanco(carpetaPrograma) || !fs::create_directories(nueva, error)) {
        Avisar(usuario, "SNoCrearPlantilla", "No se puede crear la plantilla '%s'.",
               Utf8AAnsi(nombre));
        return 0;
    }
    // The blank tables and any index files beside them; the new folder is
    // empty, so nothing of it is overwritten.
    for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta, error)) {
        // Only regular files with a table or index extension are copied; subfolders, which are the
        // other templates, are skipped.
        if (!entrada.is_regular_file(error) || !EsTablaDePlantilla(entrada.path()))
            continue;
        const fs::path destino = nueva / entrada.path().filename();
        std::error_code copia;
        // Under skip_existing, copy_file answers false without an error for an existing target, so
        // only a real error undoes the new folder.
        if (!fs::copy_file(entrada.path(), destino, fs::copy_options::skip_existing, copia)
            && copia) {
            // The half-made template is removed before the warning.
            fs::remove_all(nueva, error);
            Avisar(usuario, "SNoCrearPlantilla", "No se puede crear la plantilla '%s'.",
                   Utf8AAnsi(nombre));
            return 0;
        }
    }
    return 1;
}

int AbrirPlantilla(TDataMod& dm, std::string_view nombre, Interlocutor& usuario)
{
    const fs::path carpeta = CarpetaPlantillas(dm.CarpetaPrograma()) / fs::path(std::string(nombre));
    std::error_code error;
    if (nombre.empty() || !fs::is_directory(carpeta, error)) {
        Avisar(usuario, "SNoHayPlantilla", "No se encuentra la plantilla '%s'.",
               Utf8AAnsi(nombre));
        return 0;
    }
    // A template missing any table is refused before the data module's template folder is changed.
    if (const std::string falta = TablaQueFaltaEnPlantilla(carpeta); !falta.empty()) {
        usuario.Avisar(Titulo::Atencion,
                       RellenarTexto(TraducirFormato("SPlantillaIncompleta",
                                                     "A la plantilla le falta la tabla %s."),
                                     {falta}));
        return 0;
    }
    // The folder is set first, before the views are opened.
    dm.FijarCarpetaPlantillas(carpeta);
    Cursor* vistas[] = {&dm.TablaNomAsgPl, &dm.TablaNomAsgPlList, &dm.TablaNivCurPl,
                        &dm.TablaNivCurPlList, &dm.TablaAsigCurPl};
    // If one view fails, every view is closed, including those opened earlier.
    for (Cursor* vista : vistas)
        if (!vista->Abrir()) {
            for (Cursor* abierta : vistas)
                abierta->Cerrar();
            Avisar(usuario, "SPlantillaDanada", "Las tablas de la plantilla '%s' no se pueden leer.",
                   Utf8AAnsi(nombre));
            return 0;
        }
    return 1;
}

void FiltrarAsigCurso(Cursor& asigCurso, const std::string& nivCur)
{
    // The level/course compared as a value, never pasted into a filter text.
    asigCurso.QuitarMaestro();
    asigCurso.FijarIndice("N");
    // The filter captures a copy of nivCur, so the caller's string need not outlive it.
    asigCurso.FijarFiltro([nivCur](const FilaTabla& fila) { return fila.Texto("NIVCUR") == nivCur; });
}

bool RenumerarTablaPlantilla(Cursor& tabla)
{
    if (!tabla.Abierto())
        return false;
    if (tabla.Estado() != EstadoCursor::Navegando && !tabla.Grabar())
        tabla.CancelarEdicion();
    // The current record is remembered so it can be returned to after renumbering.
    const int actual = tabla.Marca();
    // The rows in the order shown now: writing N reorders an N index.
    std::vector<int> registros;
    // Record numbers are collected first, because writing N under an N index would move rows while
    // the loop walks them.
    for (int fila = 0, cuenta = tabla.Cuenta(); fila < cuenta; ++fila)
        registros.push_back(tabla.RegistroDeFila(fila));
    bool bien = true;
    // Display is suspended during the writes and resumed at the end.
    tabla.Suspender();
    for (std::size_t k = 0; k < registros.size(); ++k) {
        if (!tabla.IrAMarca(registros[k]))
            continue;
        // A row already holding its position is not written: if the first row shown has N 5 and
        // the second N 2, they become 1 and 2.
        if (tabla.Entero("N") == static_cast<int>(k) + 1)
            continue;
        // bien turns false on any failed write or post, but later rows are still renumbered.
        bien = tabla.EscribirNumero("N", static_cast<double>(k + 1)) && tabla.Grabar() && bien;
        if (tabla.Estado() != EstadoCursor::Navegando)
            tabla.CancelarEdicion();
    }
    // Index N is set afterwards so the view shows the new numbering.
    tabla.FijarIndice("N");
    if (actual >= 0)
        tabla.IrAMarca(actual);
    tabla.Reanudar();
    return bien;
}

bool OrdenarTablaPlantilla(Cursor& tabla, std::string_view campo)
{
    // Sorting by N itself, by an unknown field, or by an index that cannot be set answers false
    // and renumbers nothing.
    if (IgualSinMayusculas(campo, "N") || tabla.Campo(campo) < 0 || !tabla.FijarIndice(campo))
        return false;
    return RenumerarTablaPlantilla(tabla);
}

char FiltroMedio(char tecla)
{
    // Only the double-quote key is changed, to the char 0xBD; every other key passes unchanged.
    return tecla == '"' ? static_cast<char>(0xBD) : tecla;
}
