/*
 * Maps database names to folders in a process-wide registry, and creates, deletes, renames and
 * compares the dBase tables in those folders: a table is a .dbf file written through shapelib,
 * with a possible .mdx under the same stem. Existing files are found through ResolverArchivo
 * whatever their case on disk, and TablaDatos::Olvidar is called on a path before its file is
 * removed or renamed.
 */
#include "tables/BaseDatos.h"

#include "tables/Archivos.h"

#include "core/Rutas.h"

#include <shapefil.h>

#include <chrono>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, fs::path>>& Bases()
{
    // Names are compared ignoring case, and each name appears once.
    static std::vector<std::pair<std::string, fs::path>> bases;
    return bases;
}

// A name found among IndicesCompuestos is valid only when all of its fields exist in campos; any
// other index name must itself be a field, e.g. index PROF passes when a field prof exists.
bool EsIndiceValido(const std::vector<DefCampo>& campos, const DefIndice& indice)
{
    auto tiene = [&](std::string_view nombre) {
        for (const DefCampo& campo : campos)
            if (IgualSinMayusculas(campo.nombre, nombre))
                return true;
        return false;
    };
    for (const DefIndice& compuesto : IndicesCompuestos())
        if (IgualSinMayusculas(compuesto.nombre, indice.nombre)) {
            for (const std::string& campo : compuesto.campos)
                if (!tiene(campo))
                    return false;
            return true;
        }
    return tiene(indice.nombre);
}

void BorrarSiExiste(const fs::path& carpeta, std::string_view nombre)
{
    std::error_code error;
    // Loops because a case-sensitive file system can hold several spellings of one name, such as
    // prof.dbf and PROF.DBF; a failed removal returns at once, or the same path would be found
    // forever.
    for (fs::path real = ResolverArchivo(carpeta, nombre); !real.empty();
         real = ResolverArchivo(carpeta, nombre)) {
        TablaDatos::Olvidar(real);
        if (!fs::remove(real, error))
            return;
    }
}

std::string SinExtension(std::string_view tabla)
{
    const std::string archivo = NombreArchivoTabla(tabla);
    // Drops the last four characters, the .dbf that NombreArchivoTabla adds: PROF gives PROF.dbf,
    // then PROF.
    return archivo.substr(0, archivo.size() - 4);
}

} // namespace

void FijarBaseDatos(std::string_view nombre, const fs::path& carpeta)
{
    for (auto& [registrado, ruta] : Bases())
        if (IgualSinMayusculas(registrado, nombre)) {
            ruta = carpeta;
            return;
        }
    Bases().emplace_back(std::string(nombre), carpeta);
}

fs::path CarpetaBaseDatos(std::string_view baseDatos)
{
    for (const auto& [registrado, ruta] : Bases())
        if (IgualSinMayusculas(registrado, baseDatos))
            return ruta;
    // An unregistered name is taken as the folder path itself.
    return fs::path(std::string(baseDatos));
}

std::string NombreArchivoTabla(std::string_view tabla)
{
    std::string nombre(tabla);
    // The extension is added only when the name has none, so PROF.DBF stays as written.
    if (fs::path(nombre).extension().empty())
        nombre += ".dbf";
    return nombre;
}

fs::path ArchivoTabla(const fs::path& carpeta, std::string_view tabla)
{
    return ResolverArchivo(carpeta, NombreArchivoTabla(tabla));
}

bool CrearTabla(const fs::path& carpeta, std::string_view tabla,
                const std::vector<DefCampo>& campos, const std::vector<DefIndice>& indices)
{
    if (campos.empty())
        return false;
    // Every index is checked before anything touches the disk, so a bad one leaves no file.
    for (const DefIndice& indice : indices)
        if (!EsIndiceValido(campos, indice))
            return false;
    // Built under a temporary name, so a failure leaves the old table.
    const fs::path temporal = carpeta / "~tabla~nueva.dbf";
    std::error_code error;
    fs::remove(temporal, error);
    SAHooks ganchos;
    SASetupDefaultHooks(&ganchos);
    DBFHandle dbf = DBFCreateLL(temporal.c_str(), "LDID/87", &ganchos);
    if (!dbf)
        return false;
    bool bien = true;
    for (const DefCampo& campo : campos) {
        // An empty name, a name over ten characters, a length outside 1 to 254 or a field shapelib
        // refuses marks the build failed; the loop goes on, and the file is closed before removal.
        if (campo.nombre.empty() || campo.nombre.size() > 10 || campo.longitud <= 0 ||
            campo.longitud > 254 ||
            DBFAddNativeFieldType(dbf, campo.nombre.c_str(), campo.tipo, campo.longitud,
                                  campo.decimales) < 0)
            bien = false;
    }
    const auto hoy = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    // The header takes today's date, its year counted from 1900.
    DBFSetLastModifiedDate(dbf, static_cast<int>(hoy.year()) - 1900,
                           static_cast<int>(static_cast<unsigned>(hoy.month())),
                           static_cast<int>(static_cast<unsigned>(hoy.day())));
    DBFClose(dbf);
    if (!bien) {
        fs::remove(temporal, error);
        return false;
    }
    const std::string nombre = NombreArchivoTabla(tabla);
    // The old .dbf and .mdx go under any spelling of case before the new file takes the exact
    // name.
    BorrarSiExiste(carpeta, nombre);
    BorrarSiExiste(carpeta, SinExtension(tabla) + ".mdx");
    return ReemplazarArchivo(temporal, carpeta / nombre);
}

bool BorrarTabla(const fs::path& carpeta, std::string_view tabla)
{
    BorrarSiExiste(carpeta, NombreArchivoTabla(tabla));
    BorrarSiExiste(carpeta, SinExtension(tabla) + ".mdx");
    // Success means no file of the table is left in any case.
    return ArchivoTabla(carpeta, tabla).empty();
}

bool RenombrarTabla(const fs::path& carpeta, std::string_view tabla, std::string_view nuevoNombre)
{
    const fs::path viejo = ArchivoTabla(carpeta, tabla);
    if (viejo.empty())
        return false;
    // Names equal but for case count as done without touching the file.
    if (IgualSinMayusculas(NombreArchivoTabla(tabla), NombreArchivoTabla(nuevoNombre)))
        return true;
    // A table already under the new name is deleted first; a failed .mdx rename is not reported,
    // the answer stays true.
    BorrarTabla(carpeta, nuevoNombre);
    TablaDatos::Olvidar(viejo);
    std::error_code error;
    fs::rename(viejo, carpeta / NombreArchivoTabla(nuevoNombre), error);
    if (error)
        return false;
    const fs::path mdx = ResolverArchivo(carpeta, SinExtension(tabla) + ".mdx");
    if (!mdx.empty())
        fs::rename(mdx, carpeta / (SinExtension(nuevoNombre) + ".mdx"), error);
    return true;
}

std::vector<DefCampo> LeerCampos(const fs::path& carpeta, std::string_view tabla)
{
    const fs::path archivo = ArchivoTabla(carpeta, tabla);
    if (archivo.empty())
        return {};
    auto datos = TablaDatos::Abrir(archivo);
    return datos ? datos->Campos() : std::vector<DefCampo>{};
}

bool CopiarEstructura(const fs::path& carpetaOrigen, std::string_view origen,
                      const fs::path& carpetaDestino, std::string_view destino)
{
    const std::vector<DefCampo> campos = LeerCampos(carpetaOrigen, origen);
    return !campos.empty() && CrearTabla(carpetaDestino, destino, campos, {});
}

bool MismaEstructura(const fs::path& carpetaA, std::string_view tablaA, const fs::path& carpetaB,
                     std::string_view tablaB)
{
    const std::vector<DefCampo> a = LeerCampos(carpetaA, tablaA);
    const std::vector<DefCampo> b = LeerCampos(carpetaB, tablaB);
    // Field order matters and names match ignoring case; an empty or missing first table never
    // matches.
    if (a.empty() || a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!IgualSinMayusculas(a[k].nombre, b[k].nombre) || a[k].tipo != b[k].tipo ||
            a[k].longitud != b[k].longitud || a[k].decimales != b[k].decimales)
            return false;
    return true;
}

bool TieneCampo(const fs::path& carpeta, std::string_view tabla, std::string_view campo)
{
    auto archivo = ArchivoTabla(carpeta, tabla);
    if (archivo.empty())
        return false;
    auto datos = TablaDatos::Abrir(archivo);
    return datos && datos->Campo(campo) >= 0;
}
