// selvario-solucionadores: development tool. Solves each problem the exact
// completion handed its SAT solver (written by selvario-bench generate
// --complete --dump-subproblems CARPETA) with a fresh CaDiCaL solver and with
// Gecode, with the clauses as they are and with the groups of at most one as
// sums, and prints a line per problem and the totals.
//
//   selvario-solucionadores CARPETA [--seconds 10] [--every 1]
//
// --seconds is each solver's limit per problem; --every N takes one problem
// of every N, in the order of the file names.

#include "bench/solucionadores/ProblemaCnf.h"

#include "bench/Opcion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Uso()
{
    std::fprintf(stderr, "uso: selvario-solucionadores CARPETA [--seconds 10] [--every 1]\n");
    return 2;
}

// One solver's answers over every problem.
struct Totales
{
    const char* nombre;
    int respuestas[3] = {0, 0, 0}; // sat, unsat, timeout
    double segundos = 0;
    double mayor = 0;

    void Sumar(const ResultadoSolucionador& r)
    {
        ++respuestas[static_cast<int>(r.veredicto)];
        segundos += r.segundos;
        mayor = std::max(mayor, r.segundos);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0].starts_with("--"))
        return Uso();
    const std::string segundosTexto = Opcion(args, "--seconds");
    const double tope = segundosTexto.empty() ? 10.0 : std::atof(segundosTexto.c_str());
    const std::string cadaTexto = Opcion(args, "--every");
    const int cada = std::max(cadaTexto.empty() ? 1 : std::atoi(cadaTexto.c_str()), 1);

    std::vector<std::filesystem::path> ficheros;
    std::error_code error;
    for (const auto& entrada : std::filesystem::directory_iterator(args[0], error))
        if (entrada.path().extension() == ".cnf")
            ficheros.push_back(entrada.path());
    if (error) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), error.message().c_str());
        return 1;
    }
    std::sort(ficheros.begin(), ficheros.end());

    Totales totales[] = {{"cadical"}, {"gecode"}, {"gecode+sumas"}};
    long long variables = 0, clausulas = 0;
    int problemas = 0, discrepancias = 0;
    std::printf("%-14s %8s %9s %5s %5s", "problema", "vars", "clausulas", "=1", "<=1");
    for (const Totales& t : totales)
        std::printf(" %22s", t.nombre);
    std::printf("\n");
    for (std::size_t k = 0; k < ficheros.size(); k += static_cast<std::size_t>(cada)) {
        ProblemaCnf problema;
        std::string motivo;
        if (!LeerDimacs(ficheros[k].string(), problema, motivo)) {
            std::fprintf(stderr, "%s\n", motivo.c_str());
            return 1;
        }
        const GruposCnf grupos = DetectarGrupos(problema);
        const ResultadoSolucionador resultados[] = {ResolverCadical(problema, tope),
                                                    ResolverGecode(problema, tope),
                                                    ResolverGecode(problema, tope, &grupos)};
        ++problemas;
        variables += problema.variables;
        clausulas += static_cast<long long>(problema.clausulas.size());
        std::printf("%-14s %8d %9zu %5zu %5zu", ficheros[k].filename().c_str(), problema.variables,
                    problema.clausulas.size(), grupos.exactamenteUno.size(),
                    grupos.alMasUno.size());
        bool sat = false, unsat = false;
        for (std::size_t s = 0; s < std::size(totales); ++s) {
            const ResultadoSolucionador& r = resultados[s];
            totales[s].Sumar(r);
            std::printf(" %7s %14.3f", TextoVeredicto(r.veredicto), r.segundos);
            sat = sat || r.veredicto == Veredicto::Satisfacible;
            unsat = unsat || r.veredicto == Veredicto::Insatisfacible;
            // A solution that breaks a clause is a fault of the model.
            if (r.veredicto == Veredicto::Satisfacible && !Satisface(problema, r.modelo))
                unsat = sat = true;
        }
        if (sat && unsat) {
            ++discrepancias;
            std::printf("  DISCREPAN");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\n%d problemas, %lld variables, %lld clausulas; limite %.1f s por problema\n",
                problemas, variables, clausulas, tope);
    for (const Totales& t : totales)
        std::printf("%-14s sat %d, unsat %d, timeout %d; %.3f s en total, %.3f s el mayor\n",
                    t.nombre, t.respuestas[0], t.respuestas[1], t.respuestas[2], t.segundos,
                    t.mayor);
    if (discrepancias)
        std::printf("DISCREPANCIAS: %d\n", discrepancias);
    return discrepancias ? 1 : 0;
}
