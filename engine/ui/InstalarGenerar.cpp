#include "engine/ui/InstalarGenerar.h"

#include "engine/ui/TFormConfGenAv2.h"
#include "engine/ui/TFormGenerar.h"

#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"
#include "engine/Generacion.h"
#include "engine/Regenerar.h"

#include "editing/ServiciosEdicion.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/ConfGen.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Traduccion.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TraducirFormulario.h"

#include <chrono>
#include <cstdint>

namespace {

// The preparation of a placement outside a run: the questions go to the
// user, the regeneration uses the data checks.
class AnfitrionReorganizar : public AnfitrionGeneracion
{
public:
    AnfitrionReorganizar(TDataMod& dm, Interlocutor& usuario) : m_dm(dm), m_usuario(usuario) {}
    Interlocutor& Usuario() override { return m_usuario; }
    int Regenerar() override { return ::Regenerar(m_usuario, Servicios()); }
    ServiciosNumerar Servicios() override { return ServiciosNumerarConComprobaciones(m_dm); }

private:
    TDataMod& m_dm;
    Interlocutor& m_usuario;
};

} // namespace

void InstalarGenerar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    ventana.FijarGenerador(
        [&ventana, &dm, &usuario](const std::string& modo) {
            EjecutarGenerar(ventana, dm, usuario, modo);
        },
        [&ventana, &dm, &usuario] { ReorganizarSistema(ventana, dm, usuario); });
}

void ReorganizarSistema(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    if (ventana.RechazarSiGenerando())
        return;
    SolucionOrganizada = false;
    {
        const bool antes = GeneracionEnCurso;
        GeneracionEnCurso = true;
        MientrasOcupado ocupado(usuario);
        AnfitrionReorganizar anfitrion(dm, usuario);
        EstadoBusqueda busqueda;
        PrepararColocacion(anfitrion, busqueda);
        GeneracionEnCurso = antes;
    }
    ventana.MostrarMarcoDatos(0);
}

void EjecutarGenerar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& modo)
{
    if (GeneracionEnCurso) {
        usuario.Avisar(
            Titulo::Atencion,
            Traducir("SGenerandoAhora", "No se puede hacer mientras se genera el horario."));
        return;
    }
    ventana.LeerMarcoDatosAMemoria();
    GrabarAsigEnTabla(dm);
    const auto semilla =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    EstadoBusqueda busqueda;
    IniciarGeneracion(busqueda, modo, semilla);
    PreguntarComprobaciones = modo == "PonerTodas";
    VaciarIncidencias(dm, usuario);
    {
        TFormGenerar dialogo(busqueda, dm, usuario, &ventana, {}, &ventana);
        TraducirFormulario(&dialogo);
        dialogo.exec();
    }
    if (!HayErrores && ventana.NumMarcosSoluc() == 0)
        ventana.AbrirMarcoSoluc();
    if (ContarIncidencias(dm) > 0)
        MostrarIncidencias(ventana, dm);
}
