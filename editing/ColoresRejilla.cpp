/*
 * Picks a grid cell's colours from the model. The trimmed cell text is looked up as a subject
 * abbreviation for ASIG, or read as a connection number for NCON and NCONFLEX. The matching
 * record's stored colours are then copied out.
 */
#include "editing/ColoresRejilla.h"

#include "core/Busqueda.h"
#include "core/Modelo.h"

#include <charconv>
#include <string>

bool ColoresDeCelda(std::string_view campo, std::string_view texto, ColoresCelda& colores)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    while (!texto.empty() && texto.front() == ' ')
        texto.remove_prefix(1);
    if (texto.empty())
        return false;
    if (campo == "ASIG") {
        const int s = BuscarNomAsg(texto, -1);
        if (!VecNomAsg || s < 0 || s >= CapNomAsg)
            return false;
        colores = {VecNomAsg[s].COLORFONDO, VecNomAsg[s].COLORFUENT};
        return true;
    }
    if (campo == "NCON" || campo == "NCONFLEX") {
        int numero = 0;
        // The whole trimmed text must be digits: "12a" and "0" return false, as does any number
        // not below NumConexiones.
        const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
        if (error != std::errc() || fin != texto.data() + texto.size() || numero < 1 ||
            numero >= NumConexiones || !VecConex)
            return false;
        colores = {VecConex[numero].COLORFONDO, VecConex[numero].COLORFUENT};
        return true;
    }
    return false;
}
