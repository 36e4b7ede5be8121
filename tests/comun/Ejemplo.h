#pragma once

// The sample school as the tests open it: a copy in the test's own folder,
// under the sample's name, so that a save, a generation's backup or a cell
// layout written beside the data file never reaches the source tree.

#include <filesystem>
#include <string>

#ifdef SELVARIO_EJEMPLO
inline std::string CopiaDelEjemplo(const std::filesystem::path& carpeta)
{
    const std::filesystem::path copia =
        carpeta / std::filesystem::path(SELVARIO_EJEMPLO).filename();
    std::filesystem::copy_file(SELVARIO_EJEMPLO, copia,
                               std::filesystem::copy_options::overwrite_existing);
    return copia.string();
}
#endif
