#include "core/FicheroComentarios.h"

#include "core/Globales.h"
#include "core/Parametros.h"
#include "core/Rutas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A comments file of this size would hold far more records than entities
// exist; it is not one.
constexpr std::uintmax_t TamMaximoComentarios = 16u << 20;

char ClaseDe(const RegEntidad* vec)
{
    if (vec && vec == VecProf)
        return 'P';
    if (vec && vec == VecGrup)
        return 'G';
    if (vec && vec == VecAula)
        return 'A';
    return 0;
}

bool ClaseConocida(std::uint8_t c)
{
    return c == 'P' || c == 'G' || c == 'A';
}

std::string_view AbrevRegistro(const std::uint8_t* reg)
{
    const auto* p = reinterpret_cast<const char*>(reg + 1);
    return std::string_view(p, strnlen(p, 5));
}

void Avisar(Interlocutor& usuario)
{
    usuario.Avisar(Titulo::Atencion,
                   Traducir("SImpAbrirComent", "Imposible abrir archivo de comentarios."));
}

// 1 read, 0 no file (or shorter than its header), -1 unreadable.
int LeerFicheroComentarios(const std::filesystem::path& ruta, std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    if (ruta.empty() || !std::filesystem::exists(ruta, ec))
        return 0;
    if (LeerArchivo(ruta, bytes, TamMaximoComentarios) != 1)
        return -1;
    return bytes.size() < TamCabeceraComentarios ? 0 : 1;
}

} // namespace

std::filesystem::path RutaComentarios()
{
    return RutaHermana(RutaDatos, ".ZOM");
}

int LeerComentario(Interlocutor& usuario, const RegEntidad* vec, int slot)
{
    if (ComentarioEntidad)
        std::memset(ComentarioEntidad, 0, LongComentarioEntidad);
    std::vector<std::uint8_t> bytes;
    const int leido = LeerFicheroComentarios(RutaComentarios(), bytes);
    if (leido == 0)
        return SinFicheroComentarios;
    if (leido < 0) {
        Avisar(usuario);
        return ComentariosIlegibles;
    }
    const char clase = ClaseDe(vec);
    if (!clase || slot < 0 || slot >= CapProf || !ComentarioEntidad)
        return SinComentario;
    const std::string_view abrev = TextoDe(vec[slot].ABREV);
    const std::size_t registros = (bytes.size() - TamCabeceraComentarios) / TamRegComentario;
    for (std::size_t i = 0; i < registros; ++i) {
        const std::uint8_t* reg = bytes.data() + TamCabeceraComentarios + TamRegComentario * i;
        if (reg[0] != static_cast<std::uint8_t>(clase) || AbrevRegistro(reg) != abrev)
            continue;
        const auto* texto = reinterpret_cast<const char*>(reg + 6);
        std::memcpy(ComentarioEntidad, texto, strnlen(texto, LongComentario));
        return static_cast<int>(i);
    }
    return SinComentario;
}

int GuardarComentario(Interlocutor& usuario, const RegEntidad* vec, int slot)
{
    const char clase = ClaseDe(vec);
    if (!clase || slot < 0 || slot >= CapProf || !ComentarioEntidad)
        return 0;
    const std::filesystem::path ruta = RutaComentarios();
    std::vector<std::uint8_t> viejo;
    const int leido = LeerFicheroComentarios(ruta, viejo);
    if (leido < 0 || ruta.empty()) {
        Avisar(usuario);
        return 0;
    }

    std::uint8_t nuevo[TamRegComentario] = {};
    const std::string_view abrev = TextoDe(vec[slot].ABREV);
    nuevo[0] = static_cast<std::uint8_t>(clase);
    std::memcpy(nuevo + 1, abrev.data(), abrev.size());
    std::memcpy(nuevo + 6, ComentarioEntidad, strnlen(ComentarioEntidad, LongComentario));

    std::vector<std::uint8_t> bytes(TamCabeceraComentarios, 0);
    std::memcpy(bytes.data(), FirmaDatos, sizeof FirmaDatos - 1);
    bytes[TamCabeceraComentarios - 1] = ' ';
    bool puesto = false;
    const std::size_t registros =
        leido ? (viejo.size() - TamCabeceraComentarios) / TamRegComentario : 0;
    for (std::size_t i = 0; i < registros; ++i) {
        const std::uint8_t* reg = viejo.data() + TamCabeceraComentarios + TamRegComentario * i;
        if (!ClaseConocida(reg[0]))
            continue;
        const bool suyo = reg[0] == nuevo[0] && AbrevRegistro(reg) == abrev;
        if (suyo && puesto)
            continue;
        const std::uint8_t* copia = suyo ? nuevo : reg;
        bytes.insert(bytes.end(), copia, copia + TamRegComentario);
        puesto = puesto || suyo;
    }
    if (!puesto)
        bytes.insert(bytes.end(), nuevo, nuevo + TamRegComentario);

    if (EscribirArchivo(ruta, bytes.data(), bytes.size()) != 1) {
        Avisar(usuario);
        return 0;
    }
    return 1;
}
