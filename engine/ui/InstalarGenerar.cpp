#include "engine/ui/InstalarGenerar.h"

#include "engine/ui/TFormGenerar.h"

#include "engine/Bucles.h"
#include "engine/Generacion.h"
#include "engine/Regenerar.h"

#include "editing/ServiciosEdicion.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/TMainForm.h"

namespace {

// The preparation of a placement outside a run: the questions go to the
// user, the regeneration uses the data checks.
class AnfitrionReorganizar : public AnfitrionGeneracion
{
public:
    explicit AnfitrionReorganizar(Interlocutor& usuario) : m_usuario(usuario) {}
    Interlocutor& Usuario() override { return m_usuario; }
    int Regenerar() override { return ::Regenerar(m_usuario, Servicios()); }
    ServiciosNumerar Servicios() override { return ServiciosNumerarConComprobaciones(); }

private:
    Interlocutor& m_usuario;
};

} // namespace

void InstalarGenerar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    ventana.FijarGenerador(
        [&ventana, &dm, &usuario](const std::string& modo) {
            EjecutarGenerar(ventana, dm, usuario, modo);
        },
        [&ventana, &usuario] { ReorganizarSistema(ventana, usuario); });
}

void ReorganizarSistema(TMainForm& ventana, Interlocutor& usuario)
{
    if (ventana.RechazarSiGenerando())
        return;
    SolucionOrganizada = false;
    {
        const bool antes = GeneracionEnCurso;
        GeneracionEnCurso = true;
        MientrasOcupado ocupado(usuario);
        AnfitrionReorganizar anfitrion(usuario);
        PrepararColocacion(anfitrion);
        GeneracionEnCurso = antes;
    }
    ventana.MostrarMarcoDatos(0);
}
