/*
 * Finds the program's data folder and the exchange folder from environment variables, falling back
 * to paths under the home folder. It also seeds the program folder from an installed resources
 * tree. SembrarCarpetaPrograma walks that tree recursively and copies each file the folder lacks.
 * For a file already there, the path decides what happens: pages under a top folder named "ayuda"
 * are rewritten only when their bytes differ, and top-level language files are merged key by key
 * through CompletarIdioma. Every filesystem call takes an error_code, so a failure ends the walk
 * or skips a file rather than throwing.
 */
#include "core/Carpetas.h"

#include "core/CodigoPagina.h"
#include "core/FicheroIni.h"
#include "core/Rutas.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Entorno(const char* nombre)
{
    const char* valor = std::getenv(nombre);
    // A variable that is unset and one set to an empty string both give an empty path, so callers
    // treat both as absent.
    return valor && *valor ? fs::path(valor) : fs::path();
}

fs::path CarpetaPersonal()
{
    fs::path casa = Entorno("HOME");
    // Without HOME, the system temp folder stands in, so CarpetaProgramaElegida and
    // CarpetaIntercambio still build on a folder rather than on an empty path.
    return casa.empty() ? fs::temp_directory_path() : casa;
}

// The help the program shipped: a page in the program folder that differs
// from the installed one is the page of an older version.
bool EsAyuda(const fs::path& relativa)
{
    // Only the first component is tested, and case is ignored by the Windows-1252 mapping:
    // "AYUDA/x.htm" matches, "doc/ayuda/x.htm" does not.
    return !relativa.empty() && IgualesSinMayusculas(relativa.begin()->string(), "ayuda");
}

bool EsIdioma(const fs::path& relativa)
{
    const std::string extension = relativa.extension().string();
    // An empty parent_path limits this to files lying directly in the resources root.
    return relativa.has_filename() && relativa.parent_path().empty()
           && (IgualesSinMayusculas(extension, ".IDI") || IgualesSinMayusculas(extension, ".INI"));
}

void RenovarAyuda(const fs::path& origen, const fs::path& destino)
{
    std::vector<std::uint8_t> nueva, vieja;
    // When the installed page cannot be read, the copy is left alone; an unreadable destination
    // counts as different and is overwritten.
    constexpr std::uintmax_t limite = 16u << 20;
    if (LeerArchivo(origen, nueva, limite) != 1)
        return;
    if (LeerArchivo(destino, vieja, limite) == 1 && vieja == nueva)
        return;
    EscribirArchivo(destino, nueva.data(), nueva.size());
}

} // namespace

int CompletarIdioma(const fs::path& destino, const fs::path& origen)
{
    FicheroIni instalado(origen);
    FicheroIni propio(destino);
    if (!instalado.Existe() || !propio.Existe())
        return 0;
    int anadidas = 0;
    for (const std::string& seccion : instalado.Secciones()) {
        // Missing entries are gathered per section so that EscribirVarias writes each section
        // once.
        std::vector<std::pair<std::string, std::string>> faltan;
        for (const std::string& clave : instalado.Claves(seccion)) {
            std::string valor;
            if (!propio.Leer(seccion, clave, valor) && instalado.Leer(seccion, clave, valor)
                && FicheroIni::EntradaEscribible(seccion, clave, valor))
                faltan.emplace_back(clave, std::move(valor));
        }
        if (faltan.empty())
            continue;
        if (!propio.EscribirVarias(seccion, faltan))
            return -1;
        anadidas += static_cast<int>(faltan.size());
    }
    return anadidas;
}

fs::path CarpetaProgramaElegida()
{
    if (fs::path propia = Entorno("SELVARIO_HOME"); !propia.empty())
        return propia;
    if (fs::path datos = Entorno("XDG_DATA_HOME"); !datos.empty())
        return datos / "selvario";
    return CarpetaPersonal() / ".local" / "share" / "selvario";
}

fs::path CarpetaIntercambio()
{
    if (fs::path propia = Entorno("SELVARIO_INTERCAMBIO"); !propia.empty())
        return propia;
    return CarpetaPersonal() / "ZTEMP";
}

int SembrarCarpetaPrograma(const fs::path& carpeta, const fs::path& recursos)
{
    std::error_code error;
    fs::create_directories(carpeta, error);
    if (!fs::is_directory(carpeta, error))
        return 0;
    if (recursos.empty() || !fs::is_directory(recursos, error))
        return 1;
    for (fs::recursive_directory_iterator it(recursos, error), fin; !error && it != fin;
         it.increment(error)) {
        // The first relative() shares the walk's error code, so its failure ends the walk; the
        // second only feeds the help and language tests.
        const fs::path destino = carpeta / fs::relative(it->path(), recursos, error);
        if (error)
            break;
        std::error_code ignorado;
        const fs::path relativa = fs::relative(it->path(), recursos, ignorado);
        if (it->is_directory(ignorado))
            fs::create_directories(destino, ignorado);
        else if (!it->is_regular_file(ignorado))
            continue;
        else if (!fs::exists(destino, ignorado))
            fs::copy_file(it->path(), destino, ignorado);
        else if (EsAyuda(relativa))
            RenovarAyuda(it->path(), destino);
        else if (EsIdioma(relativa))
            CompletarIdioma(destino, it->path());
    }
    return 1;
}
