// The group organiser's import on exchange tables of many rows: reading
// and checking them into the working records, then writing the working
// tables. 30000 subjects-of-groups rows over 300 groups give 6000 lines
// (the model's capacity); with as many subjects as rows the import is
// refused for its 30000 lines, after reading everything.

#include "bench/TablaConFilas.h"

#include "tables/CrearTablas.h"
#include "tables/Importar.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Shorthand for a character field ('C') of the given width, used for every text column of the
// exchange tables.
DefCampo Texto(const std::string& nombre, int longitud)
{
    return DefCampo{nombre, 'C', longitud};
}

// The organiser's tables: filas subjects-of-groups rows over 300 groups,
// each row naming one subject of its group; the subject of row t is the
// t / 300th of asignaturas, so 20 give 6000 distinct lines.
class Organizador
{
public:
    // Builds the temporary folders, reserves the model and writes the four exchange tables; listo
    // is true only if every step succeeded, and the && chain stops at the first failure.
    Organizador(int filas, int asignaturas)
    {
        std::mt19937 azar(std::random_device{}());
        // A random suffix keeps the folders of separate runs apart.
        m_carpeta = fs::temp_directory_path() / ("selvario-importar-" + std::to_string(azar()));
        intercambio = m_carpeta / "ZTEMP";
        programa = m_carpeta / "programa";
        fs::create_directories(intercambio);
        fs::create_directories(programa);
        const int numGrupos = 300;
        std::vector<std::vector<std::string>> grupos, tipos, cursos, conex;
        for (int g = 0; g < numGrupos; ++g)
            grupos.push_back({"G" + std::to_string(g), "M", "N" + std::to_string(g / 10),
                              std::to_string(g % 10), "A"});
        // Each TIPGRUP row has a group key, a type name and 20 triples of subject, connection and
        // division; only the first triple is filled below.
        std::vector<DefCampo> camposTipos = {Texto("TNCG", 10), Texto("TNC", 6)};
        for (int d = 1; d <= 20; ++d) {
            camposTipos.push_back(Texto("ASIG" + std::to_string(d), 6));
            camposTipos.push_back(Texto("CON" + std::to_string(d), 2));
            camposTipos.push_back(Texto("DIV" + std::to_string(d), 1));
        }
        // Row 305, for example, belongs to group 5 (305 % 300), has group key "MN05A" and, with 20
        // subjects, subject "A1" (305 / 300 % 20).
        for (int t = 0; t < filas; ++t) {
            const int g = t % numGrupos;
            const std::string asig = "A" + std::to_string(t / numGrupos % asignaturas);
            std::vector<std::string> fila = {"MN" + std::to_string(g / 10) + std::to_string(g % 10)
                                                 + "A",
                                             "T" + std::to_string(t)};
            // Padding to the full column count leaves the unused triples as empty strings.
            fila.resize(camposTipos.size());
            fila[2] = asig;
            fila[3] = "1";
            tipos.push_back(std::move(fila));
            // Subject hours are written only for the first 300 * asignaturas rows: every row at
            // 3000 rows and 20 subjects, but only 6000 of 30000. Hours run from 1 to 5.
            if (t < numGrupos * asignaturas)
                cursos.push_back({"N" + std::to_string(g / 10), std::to_string(g % 10), asig,
                                  std::to_string(t % 5 + 1)});
            conex.push_back({"T" + std::to_string(t) + "1", "0"});
        }
        listo = ReservarMemoria() == 1 && CrearTablas(programa, m_mudo) == 1
                && TablaConFilas(intercambio, "GRUPOST",
                                 {Texto("ABREV", 4), Texto("TURNO", 1), Texto("NIVEL", 5),
                                  Texto("CURSO", 3), Texto("GRUPO", 1)},
                                 grupos)
                && TablaConFilas(intercambio, "TIPGRUP", camposTipos, tipos)
                && TablaConFilas(
                    intercambio, "ASIGCURT",
                    {Texto("NIVEL", 5), Texto("CURSO", 3), Texto("ASIG", 6), {"HORAS", 'N', 4, 1}},
                    cursos)
                && TablaConFilas(intercambio, "CONEX", {Texto("TNCCON", 8), {"NCON", 'N', 4, 0}},
                                 conex);
    }
    // Frees the model even when the constructor failed partway through; the error_code form of
    // remove_all reports failure without throwing.
    ~Organizador()
    {
        LiberarMemoria();
        std::error_code error;
        fs::remove_all(m_carpeta, error);
    }

    fs::path intercambio;
    fs::path programa;
    bool listo = false;

private:
    fs::path m_carpeta;
    InterlocutorMudo m_mudo;
};

void BM_ImportarOrganizador(benchmark::State& estado)
{
    // The first argument is the number of rows and the second the number of subjects.
    Organizador organizador(static_cast<int>(estado.range(0)), static_cast<int>(estado.range(1)));
    if (!organizador.listo) {
        estado.SkipWithError("the exchange tables could not be written");
        return;
    }
    InterlocutorMudo usuario;
    bool leida = false;
    for (auto _ : estado) {
        // A fresh import each iteration, so nothing read before carries over.
        Importacion importacion;
        ErrorIntercambio error;
        leida = LeerImportacion(OrigenImportacion::Grupos, organizador.intercambio, 5, importacion,
                                error);
        // The working tables are written only after a successful read; in the refused case only
        // the reading is timed.
        if (leida && GrabarImportacion(importacion, organizador.programa, usuario) != 1)
            estado.SkipWithError("the working tables could not be written");
    }
    // The label comes from the last iteration.
    estado.SetLabel(leida ? "imported" : "refused");
}
BENCHMARK(BM_ImportarOrganizador)
    ->Args({3000, 20})
    ->Args({30000, 20})
    ->Args({30000, 1000})
    ->Unit(benchmark::kMillisecond);

} // namespace
