#include "core/Respaldo.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <string>

RelojRespaldo::RelojRespaldo(Reloj reloj) : m_reloj(std::move(reloj))
{
    m_ultimaComprobacion = m_ultimoRespaldo = m_reloj();
}

namespace {

// The backup's user: its own notices go to the status line, and what the
// writer tells is kept for it; nothing waits for an answer.
class UsuarioRespaldo : public Interlocutor
{
public:
    explicit UsuarioRespaldo(Interlocutor& usuario) : m_usuario(usuario) {}
    void Avisar(Titulo, std::string_view) override {}
    Respuesta Preguntar(std::string_view) override { return Respuesta::Cancelar; }
    void Estado(std::string_view texto) override { m_usuario.Estado(texto); }
    void Ocupado(bool ocupado) override { m_usuario.Ocupado(ocupado); }
    void Progreso(int hecho, int total) override { m_usuario.Progreso(hecho, total); }
    void Sondear() override {}

private:
    Interlocutor& m_usuario;
};

} // namespace

int RelojRespaldo::ComprobarRespaldo(Interlocutor& usuario, const ServiciosEscritura& escritura)
{
    using namespace std::chrono;
    const steady_clock::time_point ahora = m_reloj();
    if (ahora - m_ultimaComprobacion < seconds(1))
        return 0;
    m_ultimaComprobacion = ahora;
    if (!HayDatos)
        return 0;
    const double minutos = std::max(1, MinutosRespaldo);
    if (duration<double>(ahora - m_ultimoRespaldo).count() <= minutos * 60.0)
        return 0;
    m_ultimoRespaldo = ahora;
    // The data-file writer clears the modified flags only for RutaDatos
    // itself, so the backup leaves them as they were.
    UsuarioRespaldo callado(usuario);
    const std::string ruta = RutaRespaldo().string();
    if (GuardarDatos(callado, ruta, nullptr, escritura))
        return 1;
    usuario.Estado(RellenarTexto(
        TraducirFormato("SRespaldoFallido", "No se ha podido escribir la copia de seguridad %s."),
        {Utf8AAnsi(ruta)}));
    return 0;
}

std::filesystem::path RutaRespaldo()
{
    return std::filesystem::path(CarpetaPrograma) / (NombreRespaldo + ".DAT");
}

int FijarRespaldo(int minutos, std::string_view nombre)
{
    if (nombre.empty() || nombre == "." || nombre == ".."
        || nombre.find_first_of("/\\") != std::string_view::npos
        || nombre.find('\0') != std::string_view::npos)
        return 0;
    MinutosRespaldo = std::clamp(minutos, 1, 100);
    NombreRespaldo = std::string(nombre.substr(0, 255));
    return 1;
}
