#pragma once

// The sample school as the tests open it: a copy in the test's own folder,
// under the sample's name or under nombre, so that a save, a generation's
// backup or a cell layout written beside the data file never reaches the
// source tree.

#include <filesystem>
#include <string>

#ifdef SELVARIO_EJEMPLO
inline std::string CopiaDelEjemplo(const std::filesystem::path& carpeta,
                                   const std::string& nombre = {})
{
    const std::filesystem::path ejemplo(SELVARIO_EJEMPLO);
    const std::filesystem::path copia =
        carpeta / (nombre.empty() ? ejemplo.filename() : std::filesystem::path(nombre));
    std::filesystem::copy_file(ejemplo, copia, std::filesystem::copy_options::overwrite_existing);
    return copia.string();
}
#endif
