// Measures the data frame's copies on a data file: the model written into
// every working table (as when a file is opened) and every table read back
// (as before a generation), median of several runs. Prints the figures;
// not a test.
//
//   editing_medida FILE.DAT [RUNS]

#include "editing/PaginasDatos.h"
#include "editing/ServiciosMarcoDatos.h"

#include "tables/DataMod.h"

#include "core/FicheroDatos.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include "tests/comun/CarpetaTemporal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: editing_medida FICHERO.DAT [VECES]\n");
        return 2;
    }
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    InterlocutorMudo mudo;
    if (ReservarMemoria() != 1 || LeerDatos(mudo, argv[1]) != 1) {
        std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
        return 1;
    }
    CarpetaTemporal carpeta;
    TDataMod dm(carpeta.Ruta(), mudo);
    if (dm.CrearTablas(mudo) != 1)
        return 1;
    ServiciosMarcoDatos servicios(mudo);
    using Reloj = std::chrono::steady_clock;
    std::vector<double> escrituras;
    std::vector<double> lecturas;
    for (int k = 0; k < veces; ++k) {
        const auto t0 = Reloj::now();
        CopiaInicialMarcoDatos(dm, 0, servicios);
        const auto t1 = Reloj::now();
        LeerTablasAMemoria(dm, servicios, "");
        const auto t2 = Reloj::now();
        escrituras.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        lecturas.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::sort(escrituras.begin(), escrituras.end());
    std::sort(lecturas.begin(), lecturas.end());
    std::printf("{\"lines\": %d, \"teachers\": %d, \"write_ms\": %.1f, \"read_ms\": %.1f}\n",
                NumAsig, NumProf, escrituras[escrituras.size() / 2], lecturas[lecturas.size() / 2]);
    LiberarMemoria();
    return 0;
}
