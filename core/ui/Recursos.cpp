#include "core/ui/Recursos.h"

#include <QCoreApplication>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

fs::path RutaRecursos()
{
    std::error_code error;
    if (const char* propia = std::getenv("SELVARIO_RECURSOS"); propia && *propia)
        return fs::path(propia);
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
