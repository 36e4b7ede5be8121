// The data frame's re-order by a column title and its paste, on the lines
// of the largest school: 6000 lines written into a working table in a
// scratch program folder.

#include "EscuelaXL.h"

#include "editing/EdicionLineas.h"
#include "editing/OrdenTitulo.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const char* const ColumnasLineas[] = {"ASIG",  "GRUP",     "PROF",     "AULA", "EDIFICIO",
                                      "NALUM", "NHORAS",   "SESI",     "TIPO", "NCON",
                                      "SESICON", "NCONFLEX", "NIVELCON"};

// The XL school's lines in asig.dbf of a scratch folder, removed at the end.
class TablasXL
{
public:
    TablasXL()
        : m_carpeta(std::filesystem::temp_directory_path() /
                    ("selvario-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_carpeta);
        CrearEscuelaXL();
        m_dm = std::make_unique<TDataMod>(m_carpeta, m_mudo);
        m_dm->CrearTablas(m_mudo);
        m_dm->TablaAsig.Abrir();
        GrabarAsigEnTabla(*m_dm);
        m_dm->TablaAsig.FijarIndice("N");
    }
    ~TablasXL()
    {
        m_dm.reset();
        LiberarMemoria();
        std::error_code error;
        std::filesystem::remove_all(m_carpeta, error);
    }
    TDataMod& Dm() { return *m_dm; }

private:
    std::filesystem::path m_carpeta;
    InterlocutorMudo m_mudo;
    std::unique_ptr<TDataMod> m_dm;
};

void BM_OrdenarLineasPorTitulo(benchmark::State& estado)
{
    TablasXL tablas;
    InterlocutorMudo mudo;
    ServiciosMarcoDatos servicios(mudo);
    const char* campo = ColumnasLineas[estado.range(0)];
    estado.SetLabel(campo);
    for (auto _ : estado) {
        // Each run starts from the table in slot order again.
        estado.PauseTiming();
        OrdenarPorTitulo(tablas.Dm(), tablas.Dm().TablaAsig, "ID", servicios);
        estado.ResumeTiming();
        OrdenarPorTitulo(tablas.Dm(), tablas.Dm().TablaAsig, campo, servicios);
    }
}
BENCHMARK(BM_OrdenarLineasPorTitulo)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

void BM_Pegar500Lineas(benchmark::State& estado)
{
    TablasXL tablas;
    Cursor& lineas = tablas.Dm().TablaAsig;
    // Room for the pasted lines: the last 500 slots are freed first.
    InterlocutorMudo mudo;
    EdicionLineas edicion(tablas.Dm(), mudo);
    edicion.FijarTabla(&lineas);
    lineas.Ultimo();
    for (int k = 0; k < 500; ++k, lineas.Anterior())
        edicion.AlternarSeleccion(lineas.Marca());
    edicion.BorrarSeleccion();
    lineas.Primero();
    for (int k = 0; k < 500; ++k, lineas.Siguiente())
        edicion.AlternarSeleccion(lineas.Marca());
    edicion.CopiarSeleccion();
    for (auto _ : estado) {
        lineas.IrAFila(1000);
        edicion.PegarSeleccion();
        estado.PauseTiming();
        // The pasted lines sort right after row 1000: they go again, the
        // deposit keeping its rows.
        edicion.VaciarSeleccion();
        lineas.IrAFila(1001);
        for (int k = 0; k < 500; ++k, lineas.Siguiente())
            edicion.AlternarSeleccion(lineas.Marca());
        edicion.BorrarSeleccion();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_Pegar500Lineas)->Unit(benchmark::kMillisecond);

} // namespace
