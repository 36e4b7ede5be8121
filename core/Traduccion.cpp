#include "core/Traduccion.h"

#include "core/CodigoPagina.h"

// Until the language files are read, every text is its Spanish default.

namespace {

std::string Destino(std::string texto)
{
    for (std::size_t k = 0; k + 1 < texto.size(); ++k)
        if (texto[k] == '\\' && texto[k + 1] == 'n') {
            texto[k] = ' ';
            texto[k + 1] = '\n';
        }
    return texto;
}

} // namespace

std::string Traducir(std::string_view clave, std::string_view porDefecto)
{
    return TraducirSeccion("Otros", clave, porDefecto);
}

std::string TraducirSeccion(std::string_view, std::string_view, std::string_view porDefecto)
{
    return Destino(Utf8AAnsi(porDefecto));
}

std::string TraducirFormato(std::string_view clave, std::string_view porDefecto)
{
    return Traducir(clave, porDefecto);
}
