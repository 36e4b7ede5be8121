// The lines filter and replace-all of the data frame over the 6000 lines of
// the largest school, in its working table.

#include "EscuelaXL.h"

#include "editing/BuscarReemplazar.h"
#include "editing/CambiosDatos.h"
#include "editing/FiltroAsig.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// The working tables of the school in a folder of their own.
class TablasXL
{
public:
    TablasXL()
    {
        std::mt19937 azar(std::random_device{}());
        m_carpeta = std::filesystem::temp_directory_path()
                    / ("selvario-filtro-" + std::to_string(azar()));
        std::filesystem::create_directories(m_carpeta);
        CrearEscuelaXL();
        dm = std::make_unique<TDataMod>(m_carpeta, m_mudo);
        dm->CrearTablas(m_mudo);
        GrabarAsigEnTabla(*dm);
    }
    ~TablasXL()
    {
        dm.reset();
        LiberarMemoria();
        std::error_code error;
        std::filesystem::remove_all(m_carpeta, error);
    }

    std::unique_ptr<TDataMod> dm;

private:
    InterlocutorMudo m_mudo;
    std::filesystem::path m_carpeta;
};

CriterioFiltro Criterio(const char* campo, std::string valor, TipoCoincidencia tipo)
{
    CriterioFiltro c;
    c.campo = campo;
    c.valor = std::move(valor);
    c.tipo = tipo;
    return c;
}

// Arg 1: one teacher; arg 3: subject, teacher pattern and room range.
void BM_FiltrarLineas(benchmark::State& estado)
{
    TablasXL tablas;
    const std::string prof(TextoDe(VecAsig[0].PROF));
    std::vector<CriterioFiltro> criterios = {
        Criterio("PROF", prof, TipoCoincidencia::Exacta)};
    if (estado.range(0) == 3) {
        criterios = {Criterio("ASIG", std::string(TextoDe(VecAsig[0].ASIG)) + " or %A%",
                              TipoCoincidencia::Comienzo),
                     Criterio("PROF", prof.substr(0, 1) + "%", TipoCoincidencia::Comienzo)};
        CriterioFiltro rango;
        rango.campo = "AULA";
        rango.porRango = true;
        rango.desde = "A";
        rango.hasta = "Z";
        criterios.push_back(rango);
    }
    Cursor& lineas = tablas.dm->TablaAsig;
    int vistas = 0;
    for (auto _ : estado) {
        AplicarFiltroAsig(*tablas.dm, criterios);
        vistas = lineas.Cuenta(); // the view is built when it is first read
        benchmark::DoNotOptimize(vistas);
        lineas.QuitarFiltro();
    }
    estado.counters["lineas"] = NumAsig;
    estado.counters["filtradas"] = vistas;
}
BENCHMARK(BM_FiltrarLineas)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Every room of the lines replaced, one way and back, from the first line.
// Arg 1: as in the data frame, with its data-change handlers keeping the
// model in step and a grid over the lines that reads the row count again
// at every notice, as a grid's model reset does.
void BM_ReemplazarTodo(benchmark::State& estado)
{
    TablasXL tablas;
    Cursor& lineas = tablas.dm->TablaAsig;
    const int aula = lineas.Campo("AULA");
    InterlocutorMudo mudo;
    ServiciosMarcoDatos servicios(mudo);
    int avisos = 0;
    if (estado.range(0) == 1) {
        ConectarCambiosDatos(*tablas.dm, servicios);
        lineas.AnadirVista([&](int) {
            ++avisos;
            benchmark::DoNotOptimize(lineas.Cuenta());
        });
    }
    OpcionesBusqueda opciones;
    int reemplazados = 0;
    bool ida = true;
    for (auto _ : estado) {
        lineas.Primero();
        reemplazados = ReemplazarTodo(lineas, aula, "", ida ? "" : "ZZZ", ida ? "ZZZ" : "A",
                                      opciones)
                           .reemplazados;
        ida = !ida;
    }
    estado.counters["reemplazados"] = reemplazados;
    estado.counters["avisos"] = benchmark::Counter(avisos, benchmark::Counter::kAvgIterations);
    if (estado.range(0) == 1)
        DesconectarCambiosDatos(*tablas.dm);
}
BENCHMARK(BM_ReemplazarTodo)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
