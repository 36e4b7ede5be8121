/*
 * Converts the data comments between the stored CR LF line breaks and the "\n" breaks of the edit
 * box, in both directions.
 */
#include "editing/Comentarios.h"

#include "editing/PaginasDatos.h"

#include "core/Modelo.h"

#include <cstring>

std::string ComentariosParaMemo()
{
    if (!ComentariosDatos)
        return {};
    const std::string_view guardado(ComentariosDatos, strnlen(ComentariosDatos, LongComentarios));
    std::string texto;
    for (std::size_t k = 0; k < guardado.size(); ++k) {
        const char c = guardado[k];
        if (c == '\r') {
            texto += '\n';
            // A CR followed by an LF is one break, so the LF is skipped: "a\r\nb" gives "a\nb".
            if (k + 1 < guardado.size() && guardado[k + 1] == '\n')
                ++k;
        } else {
            texto += c;
        }
    }
    if (!texto.empty() && texto.back() == '\n')
        texto.pop_back();
    return texto;
}

std::string MemoParaComentarios(std::string_view memo)
{
    std::string texto;
    for (char c : memo) {
        if (c == '\n')
            texto += '\r';
        texto += c;
    }
    return texto;
}
