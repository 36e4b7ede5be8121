/*
 * Reads the exchange tables into memory as rows of texts and turns any failure into a user
 * message. LeerTablaExterna resets the target table and returns an empty one when the file is
 * absent. It checks the record count against a capacity with ContarRegistros, opens the file
 * through TablaDatos and maps each requested field to a column. It then converts every record that
 * is not deleted, handling the code page and number fields. The first problem fills
 * ErrorIntercambio through Rechazar and stops the read. AvisarErrorIntercambio turns that error
 * into a translated notice, and the rest are helpers for folders, notices and hour texts.
 */
#include "tables/Intercambio.h"

#include "tables/BaseDatos.h"
#include "tables/TablaDatos.h"

#include "core/CodigoPagina.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Strips trailing spaces only. A text made wholly of spaces becomes empty.
std::string SinBlancosDerecha(std::string_view texto)
{
    const auto fin = texto.find_last_not_of(' ');
    return fin == std::string_view::npos ? std::string() : std::string(texto.substr(0, fin + 1));
}

// A number kept in a text field: digits with an optional half sign, as
// this program's own tables write hours ("2½"), or a decimal number written
// with '.' or ','. A blank text is no number there.
bool NumeroDeTexto(std::string texto, double& valor)
{
    // Leading spaces are dropped here and trailing ones on the next line, so " 2½ " reads as "2½".
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos)
        return false;
    texto = SinBlancosDerecha(texto.substr(inicio));
    const char media = static_cast<char>(CaracterMedia);
    // The half sign is allowed only after plain digits: "2½" gives 2.5 and "½" alone gives 0.5. "2
    // ½" or "-1½" are refused.
    if (texto.back() == media) {
        texto.pop_back();
        if (texto.find_first_not_of("0123456789") != std::string::npos)
            return false;
        valor = (texto.empty() ? 0.0 : std::stod(texto)) + 0.5;
        return true;
    }
    // A decimal comma becomes a point before LeerNumero, so "1,5" reads as 1.5.
    for (char& c : texto)
        if (c == ',')
            c = '.';
    return LeerNumero(texto, valor);
}

// std::to_chars without a precision writes the shortest text that reads back to the same double,
// so 2.0 gives "2" and 0.25 gives "0.25". A failed conversion gives an empty text.
std::string NumeroCorto(double valor)
{
    char texto[64];
    const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor);
    return error == std::errc() ? std::string(texto, fin) : std::string();
}

// The two column types that LeerTablaExterna treats as numbers. Every other type must be 'C' to be
// read at all.
bool EsCampoNumerico(char tipo)
{
    return tipo == 'N' || tipo == 'F';
}

// Records which table, field and record failed, and always returns false so callers can write
// return Rechazar(...).
bool Rechazar(ErrorIntercambio& error, FalloTabla fallo, const std::string& tabla,
              const std::string& campo, int registro = 0)
{
    error.fallo = fallo;
    error.tabla = tabla;
    error.campo = campo;
    error.registro = registro;
    return false;
}

} // namespace

// Field position by exact name among the requested fields, or -1 when the name was not requested.
int TablaExterna::Columna(std::string_view campo) const
{
    for (std::size_t k = 0; k < campos.size(); ++k)
        if (campos[k] == campo)
            return static_cast<int>(k);
    return -1;
}

// An unknown field or a row out of range gives a reference to a static empty string, which stays
// valid for any caller.
const std::string& TablaExterna::Texto(int fila, std::string_view campo) const
{
    static const std::string vacio;
    const int k = Columna(campo);
    if (fila < 0 || fila >= NumFilas() || k < 0)
        return vacio;
    return filas[fila][k];
}

// Gives the count of records not marked deleted, or -1 when the header cannot be read or does not
// fit the file's size. The count, start of data and record length are read from the 32-byte
// header, little-endian.
int ContarRegistros(const fs::path& archivo, int maximo)
{
    std::ifstream f(archivo, std::ios::binary);
    unsigned char cabecera[32] = {};
    if (!f.read(reinterpret_cast<char*>(cabecera), sizeof cabecera))
        return -1;
    const auto palabra = [&cabecera](int k) {
        return static_cast<std::uint32_t>(cabecera[k] | cabecera[k + 1] << 8);
    };
    const std::uint64_t numero = palabra(4) | static_cast<std::uint64_t>(palabra(6)) << 16;
    const std::uint64_t inicio = palabra(8);
    const std::uint64_t longitud = palabra(10);
    std::error_code error;
    const std::uint64_t tamano = fs::file_size(archivo, error);
    // The check that the header's count fits in the bytes after the start refuses a truncated or
    // inconsistent file before any seek.
    if (error || longitud == 0 || inicio < 32 || tamano < inicio
        || numero > (tamano - inicio) / longitud)
        return -1;
    // The header's count includes deleted records. When it is already within maximo, the active
    // count is too, so no scan is needed. A negative maximo counts as 0.
    if (numero <= static_cast<std::uint64_t>(std::max(maximo, 0)))
        return static_cast<int>(numero);
    // Only the first byte of each record is looked at, a block at a time:
    // a table of any size is counted in little memory.
    const std::uint64_t porBloque = std::max<std::uint64_t>(1, (1u << 20) / longitud);
    std::vector<char> bloque(static_cast<std::size_t>(porBloque * longitud));
    f.seekg(static_cast<std::streamoff>(inicio));
    std::uint64_t activos = 0;
    for (std::uint64_t hecho = 0; hecho < numero;) {
        const std::uint64_t n = std::min(porBloque, numero - hecho);
        if (!f.read(bloque.data(), static_cast<std::streamsize>(n * longitud)))
            return -1;
        // A record whose first byte is '*' is deleted and is not counted.
        for (std::uint64_t r = 0; r < n; ++r)
            if (bloque[static_cast<std::size_t>(r * longitud)] != '*')
                ++activos;
        hecho += n;
    }
    // Clamped so that a huge table still gives a positive int above any capacity.
    return static_cast<int>(std::min<std::uint64_t>(activos, INT32_MAX));
}

// A missing field or a text that is not a number both read as 0.
double TablaExterna::Numero(int fila, std::string_view campo) const
{
    double valor = 0;
    if (!LeerNumero(Texto(fila, campo), valor))
        return 0;
    return valor;
}

// The table's code page is taken from header byte 29. A file too short to hold a header counts as
// Otro, which makes any non-ASCII text fail to read.
CodigoTabla CodigoDeTabla(const fs::path& archivo)
{
    std::ifstream f(archivo, std::ios::binary);
    char cabecera[32] = {};
    if (!f.read(cabecera, sizeof cabecera))
        return CodigoTabla::Otro;
    switch (static_cast<unsigned char>(cabecera[29])) {
    case 0x00: // no language given: the Windows programs write none
    case 0x03: // Windows ANSI
    case 0x57: // ANSI
    case 0x58: // Western European ANSI
    case 0x59: // Spanish ANSI
        return CodigoTabla::Ansi;
    case 0x02: // code page 850, international MS-DOS
        return CodigoTabla::Oem850;
    default:
        return CodigoTabla::Otro;
    }
}

// True when header byte 28 is nonzero. A file too short for the header gives false.
bool TieneIndiceProduccion(const fs::path& archivo)
{
    std::ifstream f(archivo, std::ios::binary);
    char cabecera[32] = {};
    return f.read(cabecera, sizeof cabecera) && cabecera[28] != 0;
}

// Tells progress and polls the user only at every 256th record and at the end, to keep the
// window's work small. The Stop flag is returned on every call.
bool Avance::Parado(int hecho, int total)
{
    if (hecho % 256 == 0 || hecho >= total) {
        usuario.Progreso(hecho, total);
        usuario.Sondear();
    }
    return parar;
}

bool LeerTablaExterna(const fs::path& carpeta, std::string_view nombre,
                      const std::vector<CampoPedido>& pedidos, TablaExterna& tabla,
                      ErrorIntercambio& error, int maximo, Avance* avance)
{
    // The table is reset and its requested fields named first, so an absent file still yields a
    // table with its columns and no rows.
    tabla = TablaExterna{};
    tabla.nombre = NombreArchivoTabla(nombre);
    for (const CampoPedido& pedido : pedidos)
        tabla.campos.push_back(pedido.nombre);
    const fs::path archivo = ArchivoTabla(carpeta, nombre);
    if (archivo.empty())
        return true;
    tabla.nombre = archivo.filename().string();
    // A header that cannot be counted gives -1, which never exceeds maximo, so the open below
    // decides whether the file is readable.
    if (maximo >= 0) {
        const int cuenta = ContarRegistros(archivo, maximo);
        if (cuenta > maximo) {
            error.cuenta = cuenta;
            error.capacidad = maximo;
            return Rechazar(error, FalloTabla::Capacidad, tabla.nombre, {});
        }
    }

    const std::shared_ptr<TablaDatos> datos = TablaDatos::Abrir(archivo);
    if (!datos)
        return Rechazar(error, FalloTabla::NoSeLee, tabla.nombre, {});
    std::vector<int> numeros;
    // Every requested field must exist and be character or numeric. numeros[p] is the physical
    // column of pedidos[p].
    for (const CampoPedido& pedido : pedidos) {
        const int k = datos->Campo(pedido.nombre);
        if (k < 0)
            return Rechazar(error, FalloTabla::FaltaCampo, tabla.nombre, pedido.nombre);
        const char tipo = datos->Campos()[k].tipo;
        if (tipo != 'C' && !EsCampoNumerico(tipo))
            return Rechazar(error, FalloTabla::ClaseCampo, tabla.nombre, pedido.nombre);
        numeros.push_back(k);
    }

    const CodigoTabla codigo = CodigoDeTabla(archivo);
    // registro is the 1-based physical record number reported in errors, counting deleted records
    // too.
    int registro = 0;
    for (int r = 0; r < datos->NumFisicos(); ++r) {
        if (avance && avance->Parado(r, datos->NumFisicos()))
            return Rechazar(error, FalloTabla::Parada, tabla.nombre, {});
        ++registro;
        if (datos->Borrado(r))
            continue;
        std::vector<std::string> fila;
        for (std::size_t p = 0; p < pedidos.size(); ++p) {
            const DefCampo& campo = datos->Campos()[numeros[p]];
            std::string texto = SinBlancosDerecha(datos->Valor(r, numeros[p]));
            if (campo.tipo == 'C') {
                for (char& c : texto) {
                    // ASCII bytes pass unchanged. A high byte fails the table when its code page
                    // is unknown, is converted to ANSI when it is 850, and is kept as it is for
                    // ANSI.
                    if (static_cast<unsigned char>(c) < 0x80)
                        continue;
                    if (codigo == CodigoTabla::Otro)
                        return Rechazar(error, FalloTabla::CodigoPagina, tabla.nombre,
                                        pedidos[p].nombre, registro);
                    if (codigo == CodigoTabla::Oem850)
                        c = static_cast<char>(Cp850AAnsi(static_cast<unsigned char>(c)));
                }
            }
            // A field asked for as a number is parsed with the reader that fits its column:
            // LeerNumero for numeric columns, NumeroDeTexto for character ones. NaN or infinity is
            // refused like any non-number. The value is then reformatted with FormatearNumero and
            // its leading blanks removed.
            if (pedidos[p].clase == ClaseCampo::Numero) {
                double valor = 0;
                const bool bien = EsCampoNumerico(campo.tipo) ? LeerNumero(texto, valor)
                                                               : NumeroDeTexto(texto, valor);
                if (!bien || !std::isfinite(valor))
                    return Rechazar(error, FalloTabla::NoEsNumero, tabla.nombre,
                                    pedidos[p].nombre, registro);
                texto = FormatearNumero(valor, 40, 4);
                texto.erase(0, texto.find_first_not_of(' '));
            } else if (EsCampoNumerico(campo.tipo)) {
                // A number read as text reads as the number it holds
                // ("2.00" as "2"), blank when it holds none.
                double valor = 0;
                const bool blanco = texto.find_first_not_of(' ') == std::string::npos;
                // A numeric column whose text does not parse keeps its trimmed text instead of
                // failing.
                if (blanco || !LeerNumero(texto, valor))
                    texto = blanco ? std::string() : texto.substr(texto.find_first_not_of(' '));
                else
                    texto = NumeroCorto(valor);
            }
            fila.push_back(std::move(texto));
        }
        tabla.filas.push_back(std::move(fila));
        // registros[i] holds the 0-based physical record of filas[i], so a row can be written back
        // to its own record.
        tabla.registros.push_back(r);
    }
    // archivo is set only after a full read, so a failed read leaves it unset.
    tabla.archivo = archivo;
    return true;
}

std::string TextoCarpeta(const fs::path& carpeta)
{
    return Utf8AAnsi(carpeta.string());
}

// Finds the message for the error's kind and fills the four %s in order: table, folder, then field
// and record. For the capacity kinds the last two are the count and the limit instead, so cuenta
// 1200 and capacidad 1000 give "tiene 1200 registros y el programa admite 1000". A kind with no
// entry here, such as Parada, shows nothing.
void AvisarErrorIntercambio(const ErrorIntercambio& error, const fs::path& carpeta,
                            Interlocutor& usuario)
{
    // Every message takes the table, the folder, the field and the record,
    // in this order, as far as it names them.
    struct Mensaje
    {
        FalloTabla fallo;
        const char* clave;
        const char* porDefecto;
    };
    static const Mensaje mensajes[] = {
        {FalloTabla::FaltaTabla, "STablaIntercFalta",
         "Falta la tabla %s en la carpeta %s. No se ha cambiado nada."},
        {FalloTabla::NoSeLee, "STablaIntercDanada",
         "La tabla %s de la carpeta %s está dañada o no se puede leer. No se ha cambiado nada."},
        {FalloTabla::FaltaCampo, "STablaIntercCampo",
         "A la tabla %s de la carpeta %s le falta el campo %s. No se ha cambiado nada."},
        {FalloTabla::ClaseCampo, "STablaIntercTipo",
         "La tabla %s de la carpeta %s tiene el campo %s de un tipo que no se puede leer. "
         "No se ha cambiado nada."},
        {FalloTabla::NoEsNumero, "STablaIntercNumero",
         "En la tabla %s de la carpeta %s el campo %s del registro %s no es un número. "
         "No se ha cambiado nada."},
        {FalloTabla::CodigoPagina, "STablaIntercCodigo",
         "La tabla %s de la carpeta %s tiene en el campo %s textos de otra página de códigos. "
         "No se ha cambiado nada."},
        {FalloTabla::Capacidad, "STablaIntercCapacidad",
         "La tabla %s de la carpeta %s tiene %s registros y el programa admite %s. "
         "No se ha cambiado nada."},
        {FalloTabla::CapacidadLineas, "STablaIntercLineas",
         "La tabla %s de la carpeta %s da %s líneas de asignaturas y el programa admite %s. "
         "No se ha cambiado nada."},
    };
    for (const Mensaje& mensaje : mensajes)
        if (mensaje.fallo == error.fallo) {
            const bool capacidad = error.fallo == FalloTabla::Capacidad
                                   || error.fallo == FalloTabla::CapacidadLineas;
            usuario.Avisar(
                Titulo::Atencion,
                RellenarTexto(TraducirFormato(mensaje.clave, mensaje.porDefecto),
                              {Utf8AAnsi(error.tabla), TextoCarpeta(carpeta),
                               capacidad ? std::to_string(error.cuenta) : error.campo,
                               std::to_string(capacidad ? error.capacidad : error.registro)}));
            return;
        }
}

void AvisarNoSeGraba(const fs::path& archivo, Interlocutor& usuario)
{
    usuario.Avisar(
        Titulo::Atencion,
        RellenarTexto(TraducirFormato("SNoGrabarTabla", "No se ha podido grabar en la tabla %s."),
                      {TextoCarpeta(archivo)}));
}

// The error_code overload does not throw: an unreadable path simply counts as no folder.
bool ExisteCarpeta(const fs::path& carpeta)
{
    std::error_code error;
    return fs::is_directory(carpeta, error);
}

void AvisarCarpetaAusente(const fs::path& carpeta, Interlocutor& usuario)
{
    usuario.Avisar(Titulo::Atencion,
                   RellenarTexto(TraducirFormato("SCarpetaIntercAusente",
                                                 "La carpeta de intercambio %s no existe. No se ha "
                                                 "cambiado nada."),
                                 {TextoCarpeta(carpeta)}));
}

// Writes hours in halves, rounding down: 2.5 and 2.7 both give "2½". The 1e-9 keeps a value a hair
// below a half, such as 0.4999999999999, from dropping to the lower half.
std::string TextoHoras(double horas)
{
    const double medias = std::floor(horas * 2.0 + 1e-9);
    // A NaN or a value of a million halves or more gives an empty text. The negated test also
    // catches NaN.
    if (!(std::fabs(medias) < 1e6))
        return {};
    // Integer division truncates toward zero, so -0.5 gives 0 halves-pair and needs the "-0" below
    // to read as "-0½". -1.5 gives -3 halves, which reads as "-1½".
    const long long enteras = static_cast<long long>(medias) / 2;
    std::string texto = std::to_string(enteras);
    if (static_cast<long long>(medias) % 2 != 0) {
        if (enteras == 0 && medias < 0)
            texto = "-0";
        texto += static_cast<char>(CaracterMedia);
    }
    return texto;
}
