// The language-file engine on files of many keys: the start-up translation
// reading every key, the printed words saved into the file, the language
// editor saving a section whose every row changed, and the start on a file
// past the size limit.

#include "core/FicheroIni.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A language file of n keys in section "Otros" (and a small "Menu" before
// it), in a folder of its own removed at the end.
class FicheroGrande
{
public:
    explicit FicheroGrande(int n)
    {
        std::mt19937 azar(std::random_device{}());
        m_carpeta =
            std::filesystem::temp_directory_path() / ("selvario-ini-" + std::to_string(azar()));
        std::filesystem::create_directories(m_carpeta);
        ruta = m_carpeta / "Grande.IDI";
        std::ofstream f(ruta, std::ios::binary);
        f << "[Menu]\r\nMArchivos=&Archivos\r\n[Otros]\r\n";
        for (int k = 0; k < n; ++k) {
            claves.push_back("SClave" + std::to_string(k));
            f << claves.back() << "=Texto de la clave " << k << "\r\n";
        }
    }
    ~FicheroGrande()
    {
        std::error_code error;
        std::filesystem::remove_all(m_carpeta, error);
    }

    std::filesystem::path ruta;
    std::vector<std::string> claves;

private:
    std::filesystem::path m_carpeta;
};

void BM_IniLeerTodasLasClaves(benchmark::State& estado)
{
    FicheroGrande fichero(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        FicheroIni ini(fichero.ruta);
        std::string valor;
        for (const std::string& clave : fichero.claves)
            benchmark::DoNotOptimize(ini.Leer("Otros", clave, valor));
    }
    estado.counters["claves"] = static_cast<double>(fichero.claves.size());
}
BENCHMARK(BM_IniLeerTodasLasClaves)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The eleven entries the printed-words editor writes: four words, seven days.
void BM_IniGuardarPalabras(benchmark::State& estado)
{
    FicheroGrande fichero(static_cast<int>(estado.range(0)));
    std::vector<std::pair<std::string, std::string>> entradas = {
        {"SHorario", "Horario"},     {"SProfe", "Profesor"}, {"SGrupo", "Grupo"},
        {"SAula", "Aula"},           {"SLunes", "Lunes"},    {"SMartes", "Martes"},
        {"SMiercoles", "Miercoles"}, {"SJueves", "Jueves"},  {"SViernes", "Viernes"},
        {"SSabado", "Sabado"},       {"SDomingo", "Domingo"}};
    FicheroIni ini(fichero.ruta);
    int vuelta = 0;
    for (auto _ : estado) {
        entradas[0].second = "Horario " + std::to_string(++vuelta);
        if (!ini.EscribirVarias("Otros", entradas))
            estado.SkipWithError("the file could not be written");
    }
}
BENCHMARK(BM_IniGuardarPalabras)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every row of the section changed, saved in one write.
void BM_IniGuardarSeccionEntera(benchmark::State& estado)
{
    FicheroGrande fichero(static_cast<int>(estado.range(0)));
    FicheroIni ini(fichero.ruta);
    int vuelta = 0;
    for (auto _ : estado) {
        ++vuelta;
        std::vector<std::pair<std::string, std::string>> entradas;
        for (const std::string& clave : fichero.claves)
            entradas.emplace_back(clave, "Texto " + std::to_string(vuelta));
        if (!ini.EscribirVarias("Otros", entradas))
            estado.SkipWithError("the file could not be written");
    }
}
BENCHMARK(BM_IniGuardarSeccionEntera)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// A file of 100000 keys (3.6 MB, past the limit): the start reads one key.
void BM_IniArranqueFicheroEnorme(benchmark::State& estado)
{
    FicheroGrande fichero(100000);
    for (auto _ : estado) {
        FicheroIni ini(fichero.ruta);
        std::string valor;
        benchmark::DoNotOptimize(ini.Leer("Otros", "SClave1", valor));
    }
}
BENCHMARK(BM_IniArranqueFicheroEnorme)->Unit(benchmark::kMillisecond);

} // namespace
