// Adding a group from a template whose level/course holds thousands of
// optional subjects: the dialog's showing of the group (the list of
// optional subjects, named from the template) and "move them all over".

#include "editing/AnadirGrupo.h"
#include "editing/Plantillas.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A four-character abbreviation for subject k.
std::string Abreviatura(int k)
{
    const char* letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string abrev = "X";
    for (int d = 0; d < 3; ++d, k /= 36)
        abrev += letras[k % 36];
    return abrev;
}

// Appends one record per row to the table of the view, in one write.
bool Llenar(Cursor& vista,
            const std::vector<std::vector<std::pair<const char*, std::string>>>& filas)
{
    TablaDatos& tabla = *vista.Tabla();
    std::vector<std::string> registros;
    for (const auto& fila : filas) {
        std::string registro = tabla.RegistroVacio();
        for (const auto& [campo, texto] : fila)
            if (!tabla.PonerValor(registro, tabla.Campo(campo), texto))
                return false;
        registros.push_back(std::move(registro));
    }
    return tabla.AnadirVarios(registros) >= 0;
}

// Working tables and an open template "ESO" whose level/course ESO1 holds
// n optional subjects, each named in the template.
class PlantillaGrande
{
public:
    explicit PlantillaGrande(int n)
    {
        std::mt19937 azar(std::random_device{}());
        m_carpeta = fs::temp_directory_path() / ("selvario-grupo-" + std::to_string(azar()));
        fs::create_directories(m_carpeta);
        if (ReservarMemoria() != 1)
            return;
        InicializarSolucion(1);
        dm = std::make_unique<TDataMod>(m_carpeta, m_mudo);
        if (dm->CrearTablas(m_mudo) != 1 || CrearPlantilla(m_carpeta, "ESO", m_mudo) != 1
            || AbrirPlantilla(*dm, "ESO", m_mudo) != 1)
            return;
        for (Cursor* c : {&dm->TablaNomAsg, &dm->TablaGrup, &dm->TablaAsig})
            if (!c->Abrir())
                return;
        std::vector<std::vector<std::pair<const char*, std::string>>> nombres, asignaturas;
        for (int k = 0; k < n; ++k) {
            const std::string abrev = Abreviatura(k);
            nombres.push_back({{"N", std::to_string(k + 1)},
                               {"ABREV", abrev},
                               {"NOMBRE", "Asignatura " + std::to_string(k)}});
            asignaturas.push_back({{"N", std::to_string(k + 1)},
                                   {"NIVCUR", "ESO1"},
                                   {"ABREV", abrev},
                                   {"BLOQUE", "O"},
                                   {"NHORAS", "2"},
                                   {"SESIONES", "11"}});
        }
        listo = Llenar(dm->TablaNomAsgPl, nombres) && Llenar(dm->TablaAsigCurPl, asignaturas);
    }
    ~PlantillaGrande()
    {
        dm.reset();
        LiberarMemoria();
        std::error_code error;
        fs::remove_all(m_carpeta, error);
    }

    std::unique_ptr<TDataMod> dm;
    bool listo = false;

private:
    fs::path m_carpeta;
    InterlocutorMudo m_mudo;
};

// Times the showing of the new group E1A of ESO1 or, with mover, the move
// of every optional subject over after it.
void Medir(benchmark::State& estado, bool mover)
{
    PlantillaGrande plantilla(static_cast<int>(estado.range(0)));
    if (!plantilla.listo) {
        estado.SkipWithError("the template could not be built");
        return;
    }
    AnadirGrupo dialogo(*plantilla.dm);
    dialogo.Abrir();
    for (auto _ : estado) {
        if (mover)
            estado.PauseTiming();
        dialogo.Mostrar("E1A", "ESO1");
        if (!mover)
            continue;
        estado.ResumeTiming();
        dialogo.MoverTodasDerecha();
        if (!dialogo.Optativas().empty())
            estado.SkipWithError("a subject did not move");
    }
}

void BM_AnadirGrupoMostrar(benchmark::State& estado)
{
    Medir(estado, false);
}
BENCHMARK(BM_AnadirGrupoMostrar)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_AnadirGrupoMoverTodasDerecha(benchmark::State& estado)
{
    Medir(estado, true);
}
BENCHMARK(BM_AnadirGrupoMoverTodasDerecha)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
