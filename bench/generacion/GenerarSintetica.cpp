// selvario-generar TIER [--power N] [--seed N] [--mode M] [--hours H] [--load F]
//                   [--advanced]
// Builds a synthetic school of tier S, M or L in memory, runs a generation
// without a window and prints one JSON line of figures.

#include "EscuelaHolgada.h"

#include "bench/GeneracionSinVentana.h"

#include "core/Modelo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Runs one headless generation on a seeded school that is known to fit, and prints its figures as
// one JSON line. The tier letter sets the group count, and the options fill OpcionesGeneracion
// plus the week's hours and each teacher's load for the school. CrearEscuelaHolgada must fill the
// model before the host and GenerarSinVentana run. ComprobarHorario then recounts the timetable,
// and LiberarMemoria frees the model before the exit.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-generar S|M|L [--power N] [--seed N] [--advanced]\n");
        return 2;
    }
    OpcionesGeneracion opciones;
    int horas = 7;
    double carga = 1;
    // Options start after the tier in argv[1]. Unknown words are skipped, and so is a value option
    // that comes last with nothing after it.
    for (int k = 2; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--power" && k + 1 < argc)
            opciones.potencia = std::atoi(argv[++k]);
        else if (a == "--seed" && k + 1 < argc)
            opciones.semilla = static_cast<std::uint32_t>(std::strtoul(argv[++k], nullptr, 10));
        else if (a == "--mode" && k + 1 < argc)
            opciones.modo = argv[++k];
        else if (a == "--hours" && k + 1 < argc)
            horas = std::atoi(argv[++k]);
        else if (a == "--load" && k + 1 < argc)
            carga = std::atof(argv[++k]);
        else if (a == "--advanced")
            opciones.avanzada = true;
    }
    // Only the tier's first letter is read, and the school's seed is always 1, so --seed changes
    // only the generation options.
    if (!CrearEscuelaHolgada(GruposDeNivel(argv[1][0]), 1, horas, carga))
        return 1;
    AnfitrionSinVentana anfitrion(opciones);
    EstadoBusqueda busqueda;
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    const ComprobacionHorario c =
        ComprobarHorario(PosicionesFijas(), opciones.prohibiciones == 0 || opciones.avanzada);
    std::printf("{\"parts\": %d, \"placed\": %d, \"unplaced\": %d, \"sessions\": %d, "
                "\"sessions_unplaced\": %d, \"seconds\": %.3f, \"evaluations\": %lld, "
                "\"teacher_gaps\": %d, \"p_cells\": %d, \"x_cells\": %d, "
                "\"double_bookings\": %d, \"restarts\": %d, \"valid\": %s}\n",
                c.partes, c.colocadas, c.noColocadas, c.sesiones, c.sesionesNoColocadas, r.segundos,
                r.evaluaciones, c.huecosProfes, c.celdasP, c.celdasX, c.dobles, r.reinicios,
                c.valido ? "true" : "false");
    LiberarMemoria();
    // The exit status is 0 only when the check found the timetable valid, so a script can test it
    // without reading the JSON.
    return c.valido ? 0 : 1;
}
