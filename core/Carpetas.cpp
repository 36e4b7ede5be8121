#include "core/Carpetas.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path Entorno(const char* nombre)
{
    const char* valor = std::getenv(nombre);
    return valor && *valor ? fs::path(valor) : fs::path();
}

fs::path CarpetaPersonal()
{
    fs::path casa = Entorno("HOME");
    return casa.empty() ? fs::temp_directory_path() : casa;
}

} // namespace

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
        const fs::path destino = carpeta / fs::relative(it->path(), recursos, error);
        if (error)
            break;
        std::error_code ignorado;
        if (it->is_directory(ignorado))
            fs::create_directories(destino, ignorado);
        else if (it->is_regular_file(ignorado) && !fs::exists(destino, ignorado))
            fs::copy_file(it->path(), destino, ignorado);
    }
    return 1;
}
