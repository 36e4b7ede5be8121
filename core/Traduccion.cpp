/*
 * Answers the program's texts from the open language file, looked up by section and key, and falls
 * back to the default (converted from UTF-8 to Windows-1252) when the file, the key or its value
 * is missing. AbrirFicheroIdioma must run before translations read the file; until then, and after
 * CerrarFicheroIdioma, every text is its default. Translated values write line breaks as the two
 * characters "\n": Destino turns them into real ones and TextoParaFichero turns them back. Formats
 * pass a signature check, so a translation cannot change the arguments printf reads.
 */
#include "core/Traduccion.h"

#include "core/CodigoPagina.h"
#include "core/Globales.h"
#include "core/Rutas.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

std::unique_ptr<FicheroIni> FicheroIdioma;

char Mensaje[500];
char Mensaje2[500];
char TituloAtencion[50];
char TituloAdvertencia[50];
char TituloInformacion[50];

namespace {

// Each "\n" becomes a blank and a line break, so the length stays the same; the copy into a fixed
// buffer relies on that.
std::string Destino(std::string texto)
{
    for (std::size_t k = 0; k + 1 < texto.size(); ++k)
        if (texto[k] == '\\' && texto[k + 1] == 'n') {
            texto[k] = ' ';
            texto[k + 1] = '\n';
        }
    return texto;
}

// The value of the key, or the default (converted to Windows-1252) when the
// file, the key or its value is missing.
std::string Valor(std::string_view seccion, std::string_view clave, std::string_view porDefecto)
{
    std::string valor;
    if (FicheroIdioma && FicheroIdioma->Leer(seccion, clave, valor) && !valor.empty())
        return valor;
    return Utf8AAnsi(porDefecto);
}

// One printf conversion as the arguments see it: its '*' fields, length
// modifier and conversion letter; empty when the text after '%' is not a
// conversion this program accepts. A written width or precision above
// MaxTraduccion is refused: no destination holds more, and a huge one makes
// the formatter ask for gigabytes or spend seconds on one message.
std::string Conversion(std::string_view f, std::size_t& k)
{
    std::string firma;
    while (k < f.size() && std::string_view("-+ #0").find(f[k]) != std::string_view::npos)
        ++k;
    bool acotada = true;
    // A '*' width or precision takes an int argument, so it enters the signature; written digits
    // only bound the size.
    auto anchura = [&] {
        if (k < f.size() && f[k] == '*') {
            firma += '*';
            ++k;
            return;
        }
        std::size_t valor = 0;
        while (k < f.size() && f[k] >= '0' && f[k] <= '9') {
            // Clamping at MaxTraduccion + 1 keeps a long run of digits from overflowing while
            // still marking the value as too big.
            valor = std::min<std::size_t>(valor * 10 + (f[k] - '0'), MaxTraduccion + 1);
            ++k;
        }
        acotada = acotada && valor <= MaxTraduccion;
    };
    anchura();
    if (k < f.size() && f[k] == '.') {
        ++k;
        anchura();
    }
    if (!acotada)
        return {};
    while (k < f.size() && std::string_view("hlLqjzt").find(f[k]) != std::string_view::npos)
        firma += f[k++];
    if (k >= f.size() || std::string_view("diouxXeEfFgGaAcsp").find(f[k]) == std::string_view::npos)
        return {};
    firma += f[k++];
    // For "%-10.*ld", k starts after '%' and ends past 'd', and the answer is "*ld,".
    return firma + ',';
}

// The argument signature of a format, or "!" when it holds a conversion that
// is refused.
std::string Firma(std::string_view f)
{
    std::string firma;
    for (std::size_t k = 0; k < f.size(); ++k) {
        if (f[k] != '%')
            continue;
        if (k + 1 < f.size() && f[k + 1] == '%') {
            ++k;
            continue;
        }
        ++k;
        std::string una = Conversion(f, k);
        if (una.empty())
            return "!";
        firma += una;
        // Conversion left k past the letter; stepping back keeps the loop's increment from
        // skipping the next character. For example, "%s de %5d" gives "s,d,".
        --k;
    }
    return firma;
}

std::string NombreEnMayusculas(const fs::path& p)
{
    return MayusculasAnsi(Utf8AAnsi(p.filename().string()));
}

} // namespace

bool NombreIdiomaValido(std::string_view idioma)
{
    return !idioma.empty() && idioma.front() != '.' && Utf8AAnsi(idioma).size() <= MaxNombreIdioma
           && NombreArchivoSimple(idioma);
}

fs::path RutaIdioma(std::string_view idioma, std::string_view extension)
{
    // An empty, hidden or too long name, or one that NombreArchivoSimple refuses, falls back to
    // IdiomaCastellano.
    if (!NombreIdiomaValido(idioma))
        idioma = IdiomaCastellano;
    const fs::path carpeta(CarpetaPrograma);
    const fs::path ruta = carpeta / (std::string(idioma) + '.' + std::string(extension));
    std::error_code error;
    if (fs::exists(ruta, error))
        return ruta;
    const std::string buscado = NombreEnMayusculas(ruta);
    // Without an exact match, the folder is scanned for a name that is equal in upper case. A read
    // error stops the scan, and the path built above is answered even when it does not exist.
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error))
        if (NombreEnMayusculas(it->path()) == buscado)
            return it->path();
    return ruta;
}

void AbrirFicheroIdioma()
{
    FicheroIdioma = std::make_unique<FicheroIni>(RutaIdioma(IdiomaActual, "IDI"));
}

void CerrarFicheroIdioma()
{
    FicheroIdioma.reset();
}

std::string Traducir(std::string_view clave, std::string_view porDefecto)
{
    return TraducirSeccion("Otros", clave, porDefecto);
}

std::string TraducirSeccion(std::string_view seccion, std::string_view clave,
                            std::string_view porDefecto)
{
    return Destino(Valor(seccion, clave, porDefecto));
}

std::string TraducirSeccion(std::string_view seccion, std::string_view clave,
                            std::string_view porDefecto, char* destino, std::size_t capacidad)
{
    std::string valor = Valor(seccion, clave, porDefecto);
    if (destino && capacidad > 0) {
        // With capacidad 10 and a 25-byte value, 9 bytes and a terminator are written; the answer
        // is still the whole value as read, without the line-break conversion.
        const std::size_t n = std::min({valor.size(), capacidad - 1, MaxTraduccion});
        const std::string texto = Destino(valor.substr(0, n));
        std::memcpy(destino, texto.data(), n);
        destino[n] = 0;
    }
    return valor;
}

std::string TextoParaFichero(std::string_view destino)
{
    std::string texto;
    for (std::size_t k = 0; k < destino.size(); ++k) {
        // Reverses Destino: a blank followed by a line break becomes "\n", and so does a line
        // break alone.
        if (destino[k] == ' ' && k + 1 < destino.size() && destino[k + 1] == '\n') {
            texto += "\\n";
            ++k;
        } else if (destino[k] == '\n') {
            texto += "\\n";
        } else {
            texto += destino[k];
        }
    }
    return texto;
}

std::string TraducirFormato(std::string_view clave, std::string_view porDefecto)
{
    std::string valor = Valor("Otros", clave, porDefecto);
    const std::string defecto = Utf8AAnsi(porDefecto);
    // A translation "%d alumnos" for the default "%s alumnos" has the signature "d," against "s,",
    // so it is replaced by the default.
    if (!ConversionesIguales(valor, defecto))
        valor = defecto;
    return Destino(std::move(valor));
}

std::string TextoMemoriaInsuficiente(const std::string& lugar)
{
    return Traducir("SMemoriaInsuf", "MEMORIA INSUFICIENTE ") + lugar;
}

bool ConversionesIguales(std::string_view formato, std::string_view patron)
{
    // printf stops at a zero byte: what followed it was never checked.
    if (formato.find('\0') != std::string_view::npos)
        return false;
    const std::string firma = Firma(formato);
    // A format whose own signature is refused never matches, not even a pattern that is refused
    // too.
    return firma != "!" && firma == Firma(patron);
}

std::string SeccionFormulario(std::string_view nombreObjeto)
{
    if (nombreObjeto == "MainForm")
        return "Menu";
    // "FormDatos_2" is cut at '_' and loses its prefix, which gives "Datos"; after a prefix, at
    // most 20 characters stay.
    std::string_view nombre = nombreObjeto.substr(0, nombreObjeto.find('_'));
    for (std::string_view prefijo : {std::string_view("Form"), std::string_view("Marco")})
        if (nombre.starts_with(prefijo)) {
            nombre = nombre.substr(prefijo.size(), 20);
            break;
        }
    if (nombre == "Soluc")
        return "Soluciones";
    return std::string(nombre);
}

void TraducirTitulosYDias()
{
    // Each three-argument Traducir is given an array as its destination, filling the three titles
    // and the seven NombresDias from their keys.
    Traducir("SAtencion", "Atención", TituloAtencion);
    Traducir("SAdvertencia", "Advertencia", TituloAdvertencia);
    Traducir("SInformacion", "Información", TituloInformacion);
    static constexpr const char* claves[7] = {"SLunes",   "SMartes", "SMiercoles", "SJueves",
                                              "SViernes", "SSabado", "SDomingo"};
    static constexpr const char* dias[7] = {"Lunes",   "Martes", "Miercoles", "Jueves",
                                            "Viernes", "Sabado", "Domingo"};
    for (int d = 0; d < 7; ++d)
        Traducir(claves[d], dias[d], NombresDias[d]);
}
