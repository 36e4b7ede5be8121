#include "core/Respaldo.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"

#include <algorithm>
#include <string>

RelojRespaldo::RelojRespaldo(Reloj reloj) : m_reloj(std::move(reloj))
{
    m_ultimaComprobacion = m_ultimoRespaldo = m_reloj();
}

int RelojRespaldo::ComprobarRespaldo(Interlocutor& usuario,
                                     const std::function<void()>& antesDeEscribir)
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
    if (antesDeEscribir)
        antesDeEscribir();
    // The data-file writer clears the modified flags only for RutaDatos
    // itself, so the backup leaves them as they were.
    return GuardarDatos(usuario, RutaRespaldo().string());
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
