// selvario-medir-informes: development tool. Loads a data file and measures
// the refilling of each of the eight report tables of a solution window and
// the building of the two teacher tables. Prints one JSON line of median
// milliseconds and the records written.
//
//   selvario-medir-informes FILE.DAT [RUNS]
//
// Run it with SELVARIO_HOME set to a scratch folder: the report tables are
// created there.

#include "solution/InfoProfes.h"
#include "solution/Informes.h"

#include "tables/DataMod.h"

#include "engine/Claves.h"
#include "engine/CondicionesBusqueda.h"

#include "core/Carpetas.h"
#include "core/FicheroDatos.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

double Mediana(int veces, const std::function<void()>& paso)
{
    std::vector<double> tiempos;
    for (int k = 0; k < veces; ++k) {
        const auto inicio = std::chrono::steady_clock::now();
        paso();
        tiempos.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                .count());
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-medir-informes FICHERO.DAT [VECES]\n");
        return 2;
    }
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    InterlocutorMudo usuario;
    if (ReservarMemoria() != 1)
        return 1;
    TDataMod modulo(CarpetaProgramaElegida(), usuario);
    DataMod = &modulo;
    if (modulo.CrearTablas(usuario) != 1 || LeerDatos(usuario, argv[1]) != 1)
        return 1;
    // The alternation report reads the lines' weekly sessions.
    AsignarClaves(usuario);
    // A check of a part's cells against the prohibited and undesired ones
    // of its line, group, teacher and room, as costly as the placement
    // report's.
    const ComprobadorCondiciones comprobar = [](int parte, int posicion) {
        const RegSesion* s = PtrSesion(parte);
        return s && !CumplePreferencias(*s, posicion, 1) ? -2 : 0;
    };
    const std::pair<Informe, Cursor TDataMod::*> tablas[] = {
        {Informe::SinColocar, &TDataMod::TablaSinColocar},
        {Informe::Colocadas, &TDataMod::TablaColocadas},
        {Informe::Fijas, &TDataMod::TablaFijas},
        {Informe::Marcadas, &TDataMod::TablaMarcadas},
        {Informe::Libres, &TDataMod::TablaReasig},
        {Informe::NoProhib, &TDataMod::TablaNoProhib},
        {Informe::NoPref, &TDataMod::TablaNoPref},
        {Informe::NoAlter, &TDataMod::TablaNoAlter}};
    std::string salida = "{\"parts\": " + std::to_string(UltimaSesion + 1);
    for (const auto& [informe, tabla] : tablas) {
        int registros = 0;
        const double ms = Mediana(veces, [&] {
            registros = RellenarTablaInforme(modulo.*tabla, informe, comprobar, usuario);
        });
        char texto[120];
        std::snprintf(texto, sizeof texto, ", \"%s\": {\"records\": %d, \"ms\": %.2f}",
                      NombreInforme(informe), registros, ms);
        salida += texto;
    }
    std::size_t filas = 0;
    const double info = Mediana(veces, [&] { filas = TablaInfHorProf().size(); });
    const double disp = Mediana(veces, [&] { TablaProfDisp(); });
    char texto[160];
    std::snprintf(texto, sizeof texto,
                  ", \"teachers\": %zu, \"info_prof_ms\": %.2f, \"prof_disp_ms\": %.2f}", filas - 1,
                  info, disp);
    std::printf("%s%s\n", salida.c_str(), texto);
    return 0;
}
