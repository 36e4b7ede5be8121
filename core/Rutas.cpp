#include "core/Rutas.h"

#include "core/CodigoPagina.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IgualesAscii(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        auto c = static_cast<unsigned char>(a[k]);
        auto d = static_cast<unsigned char>(b[k]);
        if (c >= 'a' && c <= 'z')
            c -= 32;
        if (d >= 'a' && d <= 'z')
            d -= 32;
        if (c != d)
            return false;
    }
    return true;
}

} // namespace

std::filesystem::path ResolverMayusculas(const std::filesystem::path& p)
{
    std::error_code ec;
    if (p.empty() || std::filesystem::exists(p, ec))
        return p;
    std::filesystem::path carpeta = p.parent_path();
    if (carpeta.empty())
        carpeta = ".";
    const std::string nombre = p.filename().string();
    std::filesystem::directory_iterator it(carpeta, ec);
    if (ec)
        return p;
    for (const auto& entrada : it)
        if (IgualesAscii(entrada.path().filename().string(), nombre))
            return p.parent_path() / entrada.path().filename();
    return p;
}

std::filesystem::path RutaHermana(const std::filesystem::path& rutaDatos,
                                  std::string_view extension)
{
    if (rutaDatos.empty())
        return {};
    std::filesystem::path p = rutaDatos;
    p.replace_extension(std::string(extension));
    return ResolverMayusculas(p);
}

int LeerArchivo(const std::filesystem::path& ruta, std::vector<std::uint8_t>& bytes,
                std::uintmax_t limite)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec))
        return 0;
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f)
        return 0;
    int resultado = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long largo = std::ftell(f);
        if (largo >= 0 && static_cast<std::uintmax_t>(largo) > limite) {
            resultado = -1;
        } else if (largo >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(largo));
            if (bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size())
                resultado = 1;
        }
    }
    std::fclose(f);
    if (resultado != 1)
        bytes.clear();
    return resultado;
}

bool PuedeEscribirse(const std::filesystem::path& ruta)
{
    struct stat estado = {};
    if (::stat(ruta.c_str(), &estado) != 0)
        return errno == ENOENT;
    if ((estado.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    // The effective ids, as an open for writing would be judged; no open,
    // so a FIFO never blocks here.
    return ::faccessat(AT_FDCWD, ruta.c_str(), W_OK, AT_EACCESS) == 0;
}

bool ReemplazarArchivo(const std::filesystem::path& temporal, const std::filesystem::path& destino)
{
    std::error_code ec;
    struct stat estado = {};
    if (::stat(destino.c_str(), &estado) == 0 && S_ISREG(estado.st_mode)) {
        // The rename would replace a read-only file as readily as any other,
        // and leave the new file with the mode of a new one.
        bool bien = PuedeEscribirse(destino);
        if (bien) {
            // A user outside the file's group cannot give it to the new file;
            // that alone does not stop the save. The group goes first: a
            // change of group may clear the set-id bits the mode then restores.
            [[maybe_unused]] const int grupo =
                ::chown(temporal.c_str(), static_cast<uid_t>(-1), estado.st_gid);
            bien = ::chmod(temporal.c_str(), estado.st_mode & 07777) == 0;
        }
        if (!bien) {
            std::filesystem::remove(temporal, ec);
            return false;
        }
    }
    std::filesystem::rename(temporal, destino, ec);
    if (ec) {
        std::filesystem::remove(temporal, ec);
        return false;
    }
    return true;
}

int EscribirTemporal(const std::filesystem::path& temporal, const void* datos, std::size_t n)
{
    std::FILE* f = std::fopen(temporal.c_str(), "wb");
    if (!f)
        return 0;
    bool bien = n == 0 || std::fwrite(datos, 1, n, f) == n;
    bien = std::fflush(f) == 0 && bien;
    bien = std::fclose(f) == 0 && bien;
    if (!bien) {
        std::error_code ec;
        std::filesystem::remove(temporal, ec);
        return -1;
    }
    return 1;
}

int EscribirArchivo(const std::filesystem::path& destino, const void* datos, std::size_t n)
{
    if (!PuedeEscribirse(destino))
        return 0;
    std::filesystem::path temporal = destino;
    temporal += ".tmp~";
    const int escrito = EscribirTemporal(temporal, datos, n);
    if (escrito != 1)
        return escrito;
    return ReemplazarArchivo(temporal, destino) ? 1 : -1;
}

std::filesystem::path RutaNormal(const std::filesystem::path& p)
{
    std::error_code ec;
    std::filesystem::path absoluta = std::filesystem::weakly_canonical(p, ec);
    if (ec)
        absoluta = std::filesystem::absolute(p, ec).lexically_normal();
    return absoluta;
}

bool NombreArchivoSimple(std::string_view nombre)
{
    const std::string ansi = Utf8AAnsi(nombre);
    // A character the configuration file could not keep would name another
    // entry next time.
    if (AnsiAUtf8(ansi) != nombre)
        return false;
    if (nombre.find("..") != std::string_view::npos)
        return false;
    if (!nombre.empty() && (nombre.front() == ' ' || nombre.back() == ' ' || nombre.back() == '.'))
        return false;
    for (unsigned char c : ansi)
        if (c < 0x20 || c == 0x7F || IndefinidoEnAnsi(c)
            || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}
