/*
 * Matches file names by folding only ASCII letters, finds a file in a folder under any spelling of
 * case, and copies a file by reading it whole into memory before writing it through
 * EscribirArchivo.
 */
#include "tables/Archivos.h"

#include "core/Rutas.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Only A to Z are lowered; every other byte, each byte of a UTF-8 letter included, stays as it is.
char Minuscula(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool IgualSinMayusculas(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (Minuscula(a[k]) != Minuscula(b[k]))
            return false;
    return true;
}

fs::path ResolverArchivo(const fs::path& carpeta, std::string_view nombre)
{
    std::error_code error;
    const fs::path exacta = carpeta / fs::path(std::string(nombre));
    if (fs::is_regular_file(exacta, error))
        return exacta;
    // When the exact spelling is no regular file, the folder is scanned and the first regular file
    // whose name matches ignoring case wins; a filesystem error ends the scan with an empty path.
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error))
        if (IgualSinMayusculas(it->path().filename().string(), nombre) &&
            it->is_regular_file(error))
            return it->path();
    return {};
}

int CopiarArchivo(const fs::path& destino, const fs::path& origen)
{
    std::ifstream entrada(origen, std::ios::binary);
    if (!entrada)
        return 1;
    const std::string bytes((std::istreambuf_iterator<char>(entrada)),
                            std::istreambuf_iterator<char>());
    if (entrada.bad())
        return 1;
    EscribirArchivo(destino, bytes.data(), bytes.size());
    return 1;
}
