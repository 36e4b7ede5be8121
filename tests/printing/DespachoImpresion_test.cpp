/*
 * Checks, one case at a time, which report ElegirInforme picks for a given print state. Datos and
 * Soluc build a state that shows one panel with its page names set. Incidencias then turns on the
 * incidents view over any state. Each CasoDespacho pairs such a state with the expected
 * InformeElegido, and the parameterised suite runs one check per case.
 */
#include "printing/DespachoImpresion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The nombre field also becomes the name of the test run, so it must be unique and use only
// letters, digits and underscores.
struct CasoDespacho
{
    const char* nombre;
    EstadoImpresion estado;
    InformeElegido esperado;
};

// Only the data panel is shown. The cases show that errores, through erroresConFoco, outranks the
// page: TabProfes gives ListaErrores instead of PreguntarEstructura.
EstadoImpresion Datos(const char* pagina, bool errores = false)
{
    EstadoImpresion e;
    e.panelDatos = true;
    e.paginaDatos = pagina;
    e.erroresConFoco = errores;
    return e;
}

// Only the solution panel is shown; otros is the page picked inside TabOtros. The cases show otros
// still decides when paginaSoluc is TabComent, and that TabOtros with an empty otros gives Nada.
EstadoImpresion Soluc(const char* pagina, const char* otros = "")
{
    EstadoImpresion e;
    e.panelSoluc = true;
    e.paginaSoluc = pagina;
    e.paginaOtros = otros;
    return e;
}

// Takes the state by value and returns a changed copy. The cases show the incidents list wins over
// either panel, and even over no panel at all.
EstadoImpresion Incidencias(EstadoImpresion e)
{
    e.incidenciasActiva = true;
    return e;
}

class DespachoTest : public ::testing::TestWithParam<CasoDespacho>
{
};

TEST_P(DespachoTest, EligeElInformeDeLaPagina)
{
    EXPECT_EQ(ElegirInforme(GetParam().estado), GetParam().esperado);
}

using I = InformeElegido;
// The last lambda names each run after its case.
INSTANTIATE_TEST_SUITE_P(
    Reglas, DespachoTest,
    ::testing::Values(
        CasoDespacho{"SinMarco", EstadoImpresion{}, I::Nada},
        CasoDespacho{"IncidenciasSobreDatos", Incidencias(Datos("TabProfes")), I::ListaIncidencias},
        CasoDespacho{"IncidenciasSobreSoluc", Incidencias(Soluc("TabProfe")), I::ListaIncidencias},
        CasoDespacho{"IncidenciasSinMarco", Incidencias(EstadoImpresion{}), I::ListaIncidencias},
        CasoDespacho{"ErroresConFocoEnProfes", Datos("TabProfes", true), I::ListaErrores},
        CasoDespacho{"Conex", Datos("TabConex"), I::Conexiones},
        CasoDespacho{"NomAsg", Datos("TabNomAsg"), I::ListaDatos},
        CasoDespacho{"Asig", Datos("TabAsig"), I::ListaDatos},
        CasoDespacho{"AsigProf", Datos("TabAsigProf"), I::ListaDatos},
        CasoDespacho{"Profes", Datos("TabProfes"), I::PreguntarEstructura},
        CasoDespacho{"Grupos", Datos("TabGrupos"), I::PreguntarEstructura},
        CasoDespacho{"Aulas", Datos("TabAulas"), I::PreguntarEstructura},
        CasoDespacho{"ResPref", Datos("TabResPref"), I::ListasB},
        CasoDespacho{"PGA", Datos("TabPGA"), I::ListasC},
        CasoDespacho{"ComentDatos", Datos("TabComent"), I::Nada},
        CasoDespacho{"OtraPaginaDatos", Datos("TabErrores"), I::Nada},
        CasoDespacho{"Profe", Soluc("TabProfe"), I::HorarioIndividual},
        CasoDespacho{"Grupo", Soluc("TabGrupo"), I::HorarioIndividual},
        CasoDespacho{"Aula", Soluc("TabAula"), I::HorarioIndividual},
        CasoDespacho{"ProfesSoluc", Soluc("TabProfes"), I::Horarios},
        CasoDespacho{"GruposSoluc", Soluc("TabGrupos"), I::Horarios},
        CasoDespacho{"AulasSoluc", Soluc("TabAulas"), I::Horarios},
        CasoDespacho{"SinColocar", Soluc("TabSinColocar"), I::ListasD},
        CasoDespacho{"Colocadas", Soluc("TabColocadas"), I::ListasD},
        CasoDespacho{"Fijas", Soluc("TabOtros", "TabFijas"), I::ListasD},
        CasoDespacho{"Marcadas", Soluc("TabOtros", "TabMarcadas"), I::ListasD},
        CasoDespacho{"Reasignadas", Soluc("TabOtros", "TabLibres"), I::ListasD},
        CasoDespacho{"NoProhib", Soluc("TabOtros", "TabNoProhib"), I::ListasD},
        CasoDespacho{"NoPrefer", Soluc("TabOtros", "TabNoPrefer"), I::ListasD},
        CasoDespacho{"NoAlter", Soluc("TabOtros", "TabNoAlter"), I::ListasD},
        CasoDespacho{"InfHorProf", Soluc("TabOtros", "TabInfHorProf"), I::ListasB},
        CasoDespacho{"ProfDisp", Soluc("TabOtros", "TabProfDisp"), I::ListasB},
        CasoDespacho{"ComentSolucTrasMarcadas", Soluc("TabComent", "TabMarcadas"), I::ListasD},
        CasoDespacho{"OtrosSinPagina", Soluc("TabOtros", ""), I::Nada},
        // The data side's tools win when both panels show.
        CasoDespacho{"AmbosPaneles",
                     [] {
                         EstadoImpresion e = Datos("TabAsig");
                         e.panelSoluc = true;
                         e.paginaSoluc = "TabProfe";
                         return e;
                     }(),
                     I::ListaDatos}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
