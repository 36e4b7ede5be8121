// Translated formats and texts from a language file. The input's first byte
// chooses one of the program's Spanish formats; the rest is the translated
// text, written as its value. A format used is one with the default's
// conversions, and formatting it with the program's arguments stays within
// a bound (libFuzzer's time and memory limits catch the rest); a text
// copied into a destination stays inside it.

#include "fuzz/Comun.h"

#include "core/CodigoPagina.h"
#include "core/Traduccion.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The program's formats, one per argument list it passes.
struct Formato
{
    const char* porDefecto;
    int (*formatear)(char* destino, std::size_t n, const char* formato);
};

const Formato Formatos[] = {
    {"El archivo %s ya existe. ¿Reemplazarlo?",
     [](char* d, std::size_t n, const char* f) {
         return std::snprintf(d, n, f, "/home/usuario/Horarios/Instituto 2026.DAT");
     }},
    {"Demasiadas asignaturas conectadas (mas de 100) en conexión %d",
     [](char* d, std::size_t n, const char* f) { return std::snprintf(d, n, f, INT_MIN); }},
    {"No se puede crear la tabla %s en %s.",
     [](char* d, std::size_t n, const char* f) {
         return std::snprintf(d, n, f, "asigtemp", "/home/usuario/.local/share/selvario");
     }},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    IdiomaActual = "Prueba";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 1)
        return 0;
    const Formato& formato = Formatos[datos[0] % std::size(Formatos)];
    std::string fichero = "[Otros]\r\nSFormato=";
    fichero.append(reinterpret_cast<const char*>(datos) + 1, n - 1);
    fichero += "\r\n";
    fuzz::Escribir(RutaIdioma(IdiomaActual, "IDI"),
                   reinterpret_cast<const std::uint8_t*>(fichero.data()), fichero.size());
    AbrirFicheroIdioma();

    const std::string defecto = Utf8AAnsi(formato.porDefecto);
    const std::string usado = TraducirFormato("SFormato", formato.porDefecto);
    fuzz::Exigir(ConversionesIguales(usado, defecto) || usado == defecto,
                 "a format used takes the default's arguments");
    // Each conversion adds at most the longest translation and the longest
    // argument (a path, an integer).
    int conversiones = 0;
    for (std::size_t k = 0; k < usado.size(); ++k)
        conversiones += usado[k] == '%';
    const int largo = formato.formatear(nullptr, 0, usado.c_str());
    fuzz::Exigir(largo >= 0 && static_cast<std::size_t>(largo)
                                   <= usado.size() + conversiones * (MaxTraduccion + 64),
                 "a translated format formats to a bounded text");

    char destino[50];
    Traducir("SFormato", formato.porDefecto, destino);
    fuzz::Exigir(std::memchr(destino, 0, sizeof destino) != nullptr,
                 "a translation stays inside its destination");
    Traducir("SFormato", formato.porDefecto, Mensaje);
    fuzz::Exigir(strnlen(Mensaje, sizeof Mensaje) <= MaxTraduccion,
                 "a translation stays inside its destination");
    CerrarFicheroIdioma();
    return 0;
}
