/*
 * Reads and writes a record's two colour texts and its brush style. LeerColorTexto trims and
 * parses one text and TextoColor gives the text back. LeerColoresRegistro reads the three fields
 * of the current record, falling back to 0 for each one that does not read. GrabarColoresRegistro
 * writes all three and posts, or cancels the edit on the first failure.
 */
#include "editing/ColoresDatos.h"

#include "tables/Cursor.h"

#include <charconv>

bool LeerColorTexto(std::string_view texto, std::int32_t& valor)
{
    while (!texto.empty() && texto.front() == ' ')
        texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    if (texto.empty())
        return false;
    std::int64_t leido = 0;
    const char* fin = texto.data() + texto.size();
    // from_chars takes no '+' sign and no inner blanks, so a text like "12x" leaves resto short of
    // fin and is refused.
    const auto [resto, error] = std::from_chars(texto.data(), fin, leido);
    // Windows kept colours as unsigned 32-bit values: both readings fit.
    if (error != std::errc() || resto != fin || leido < INT32_MIN || leido > UINT32_MAX)
        return false;
    // Going through uint32_t keeps the bits: 4294967295 becomes -1, and a negative value passes
    // unchanged.
    valor = static_cast<std::int32_t>(static_cast<std::uint32_t>(leido));
    return true;
}

std::string TextoColor(std::int32_t valor)
{
    return std::to_string(valor);
}

ColoresRegistro LeerColoresRegistro(const Cursor& tabla)
{
    ColoresRegistro c;
    if (!tabla.Abierto())
        return c;
    c.hayFondo = LeerColorTexto(tabla.Texto("COLORFONDO"), c.fondo);
    if (!c.hayFondo)
        c.fondo = 0;
    c.hayFuente = LeerColorTexto(tabla.Texto("COLORFUENT"), c.fuente);
    if (!c.hayFuente)
        c.fuente = 0;
    const int estilo = tabla.Entero("ESTILOFOND");
    c.estilo = estilo >= 0 && estilo < NumEstilosFondo ? estilo : 0;
    return c;
}

bool GrabarColoresRegistro(Cursor& tabla, std::int32_t fondo, int estilo, std::int32_t fuente)
{
    if (!tabla.Abierto() || tabla.Cuenta() == 0 || tabla.Fila() < 0)
        return false;
    if (tabla.Escribir("COLORFONDO", TextoColor(fondo))
        && tabla.Escribir("ESTILOFOND", std::to_string(estilo))
        && tabla.Escribir("COLORFUENT", TextoColor(fuente)) && tabla.Grabar())
        return true;
    tabla.CancelarEdicion();
    return false;
}
