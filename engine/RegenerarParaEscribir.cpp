#include "engine/RegenerarParaEscribir.h"

#include "engine/Numerar.h"
#include "engine/Regenerar.h"
#include "engine/ResguardoModelo.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Parametros.h"
#include "core/PartesDeLineas.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

namespace {

// Keeps what the regeneration would have told the user with a warning:
// the sessions it took out of the timetable.
class InterlocutorQueAnota : public InterlocutorMudo
{
public:
    void AvisarExclamacion(Titulo, std::string_view texto) override { avisos += texto; }
    std::string avisos;
};

// The half-hour switch as it was, whatever the write's regeneration set.
class ConservarMediasHoras
{
public:
    ConservarMediasHoras() : m_antes(UsarMediasHoras) {}
    ~ConservarMediasHoras() { UsarMediasHoras = m_antes; }
    ConservarMediasHoras(const ConservarMediasHoras&) = delete;
    ConservarMediasHoras& operator=(const ConservarMediasHoras&) = delete;

private:
    int m_antes;
};

template <class T>
void Anadir(std::vector<unsigned char>& huella, const T* datos, int cuenta)
{
    const int n = std::max(cuenta, 0);
    const std::size_t inicio = huella.size();
    huella.resize(inicio + sizeof(int) + (datos ? sizeof(T) * static_cast<std::size_t>(n) : 0));
    std::memcpy(huella.data() + inicio, &n, sizeof(int));
    if (datos && n > 0)
        std::memcpy(huella.data() + inicio + sizeof(int), datos, sizeof(T) * n);
}

// The bytes of everything the write's regeneration reads. A change the
// edits make anywhere in them is seen without each edit having to say so;
// bytes that change without a change of the data (padding) only cost a
// regeneration.
void TomarHuella(const std::vector<RegSesion>* partes, std::vector<unsigned char>& huella)
{
    huella.clear();
    const int escalares[] = {
        NumAsig,           NumNomAsg,       NumProf,          NumGrup,
        NumAula,           NumAsigProf,     NumDias,          NumHoras,
        MaxHorasProf,      MinHorasProf,    UsarMediasHoras,  UsarProfIndet,
        UsarAulaIndet,     UsarConexFlex,   UsarMacrosPref,   UsarPrGrAs,
        SesionesMitadHora, ReorganizarAuto, HayDatos ? 1 : 0, SolucionOrganizada ? 1 : 0,
        VersionDatos};
    Anadir(huella, escalares, static_cast<int>(std::size(escalares)));
    Anadir(huella, Cortes, NumCortes);
    if (partes && !partes->empty())
        Anadir(huella, partes->data(), static_cast<int>(partes->size()));
    else
        Anadir(huella, VecSesion, std::clamp(UltimaSesion, 0, CapSesion - 1) + 1);
    Anadir(huella, VecAsig, std::clamp(NumAsig, 0, CapAsig));
    Anadir(huella, VecNomAsg, std::clamp(NumNomAsg, 0, CapNomAsg));
    Anadir(huella, VecAsigProf, std::clamp(NumAsigProf, 0, CapAsigProf));
    Anadir(huella, VecConex, VecConex ? NumConexiones : 0);
    Anadir(huella, VecProf, std::clamp(NumProf, 0, CapProf));
    Anadir(huella, VecGrup, std::clamp(NumGrup, 0, CapGrup));
    Anadir(huella, VecAula, std::clamp(NumAula, 0, CapAula));
    Anadir(huella, VecTextosLibres, VecTextosLibres ? CapTextosLibres : 0);
}

} // namespace

int EscrituraAlDia::Sesiones(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas)
{
    nuevas.clear();
    try {
        std::vector<unsigned char> huella;
        TomarHuella(partes, huella);
        if (!m_guardada || huella != m_huella) {
            m_guardada = false;
            ++m_regeneraciones;
            m_respuesta = RegenerarParaEscribir(partes, m_nuevas, &m_quitadas, &m_cuales);
            m_huella = std::move(huella);
            m_guardada = true;
        }
        if (m_respuesta == 1)
            nuevas = m_nuevas;
        return m_respuesta;
    } catch (const std::bad_alloc&) {
        m_guardada = false;
        m_huella.clear();
        nuevas.clear();
        return -1;
    }
}

int RegenerarParaEscribir(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas,
                          std::string* quitadas, SesionesQuitadas* cuales)
{
    nuevas.clear();
    if (quitadas)
        quitadas->clear();
    if (cuales)
        *cuales = {};
    // The data checks' verdict (HayErrores) is not asked: it may be stale
    // (nothing checks the data a load brings), and the same lines must
    // always give the same file. What the numbering refuses is written as
    // it stands.
    if (!VecSesion || !HayDatos)
        return -1;
    try {
        // The parts the writer would write, without those of deleted lines,
        // which it lets go.
        std::vector<RegSesion> antes =
            partes && !partes->empty()
                ? *partes
                : std::vector<RegSesion>(
                    VecSesion, VecSesion + std::clamp(UltimaSesion, 0, CapSesion - 1) + 1);
        if (static_cast<int>(antes.size()) > CapSesion)
            return -1;
        const ConservarMediasHoras medias;
        const ConservarQuitadas quitadasDelModelo;
        ResguardoModelo resguardo;
        if (!resguardo.Tomado())
            return -1;
        // The header says half hours as soon as a line asks for one: the
        // parts written are stacked in the same unit.
        if (OpcionesPedidas().MediasHoras)
            UsarMediasHoras = 1;
        if (partes && !partes->empty()) {
            for (int k = 0; k < CapSesion; ++k)
                VaciarParte(k);
            std::copy(antes.begin(), antes.end(), VecSesion);
            UltimaSesion = static_cast<int>(antes.size()) - 1;
        }
        SoltarPartesDeLineasLibres(antes.data(), static_cast<int>(antes.size()) - 1);
        InterlocutorQueAnota callado;
        TrabajoNumerar trabajo;
        if (!Regenerar(callado, trabajo, ServiciosNumerar()))
            return -1;
        if (cuales)
            *cuales = UltimasQuitadas();
        std::vector<RegSesion> hechas(VecSesion, VecSesion + UltimaSesion + 1);
        if (MismasSesiones(antes, hechas))
            return 0;
        nuevas = std::move(hechas);
        if (quitadas)
            *quitadas = std::move(callado.avisos);
        return 1;
    } catch (const std::bad_alloc&) {
        nuevas.clear();
        return -1;
    }
}
