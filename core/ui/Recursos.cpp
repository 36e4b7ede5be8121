/*
 * Finds the program's resources folder and its example school file. Each is an ordered search: an
 * override or installed location first, then the source-tree path compiled in. EjemploDelPrograma
 * keeps a copy of the example under CarpetaPrograma and makes it from EjemploInstalado when it is
 * missing.
 */
#include "core/ui/Recursos.h"

#include "core/Globales.h"

#include <QCoreApplication>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

fs::path RutaRecursos()
{
    // The error_code overloads make a missing or unreadable path count as absent instead of
    // throwing.
    std::error_code error;
    // An empty SELVARIO_RECURSOS is ignored, as if unset.
    if (const char* propia = std::getenv("SELVARIO_RECURSOS"); propia && *propia)
        return fs::path(propia);
    // applicationDirPath needs an application object; without one the installed location is
    // skipped.
    if (QCoreApplication::instance()) {
        const fs::path instalada =
            fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share"
            / "selvario";
        if (fs::is_directory(instalada, error))
            return instalada.lexically_normal();
    }
    const fs::path fuente(SELVARIO_RECURSOS_FUENTE);
    if (fs::is_directory(fuente, error))
        return fuente;
    return {};
}

namespace {

const char* const CarpetaEjemplos = "ejemplos";
const char* const NombreEjemplo = "IES-Almendros.DAT";

} // namespace

fs::path EjemploInstalado()
{
    std::error_code error;
    const fs::path recursos = RutaRecursos();
    if (!recursos.empty()) {
        const fs::path instalado = recursos / CarpetaEjemplos / NombreEjemplo;
        if (fs::is_regular_file(instalado, error))
            return instalado;
    }
    const fs::path fuente(SELVARIO_EJEMPLO_FUENTE);
    if (fs::is_regular_file(fuente, error))
        return fuente;
    return {};
}

fs::path EjemploDelPrograma()
{
    std::error_code error;
    const fs::path copia = fs::path(CarpetaPrograma) / CarpetaEjemplos / NombreEjemplo;
    if (fs::is_regular_file(copia, error))
        return copia;
    const fs::path instalado = EjemploInstalado();
    // With an empty CarpetaPrograma the copy would land relative to the working directory, so
    // nothing is made.
    if (instalado.empty() || CarpetaPrograma.empty())
        return {};
    fs::create_directories(copia.parent_path(), error);
    // Both the result and the error code are checked; any failed copy answers an empty path.
    if (!fs::copy_file(instalado, copia, error) || error)
        return {};
    return copia;
}
