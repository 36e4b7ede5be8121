// selvario-medir-impresion: development tool. Builds the synthetic school of
// tier XL (400 teachers) with its timetable and measures the single-timetable
// printout through the program's own path: layout, pagination and PDF. One
// teacher's timetable, then all 400 one per page. Prints one JSON line of
// median milliseconds; the PDF of all the timetables is left in SALIDA.
//
//   selvario-medir-impresion SALIDA.pdf [RUNS]
//
// Run it with QT_QPA_PLATFORM=offscreen.

#include "bench/Cronometro.h"
#include "bench/EscuelaSintetica.h"

#include "printing/ui/DibujoInforme.h"
#include "printing/ui/FuentesImpresion.h"

#include "printing/HorarioImpreso.h"

#include "solution/CeldaSoluc.h"

#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-medir-impresion SALIDA.pdf [VECES]\n");
        return 2;
    }
    const QString salida = QString::fromLocal8Bit(argv[1]);
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (ReservarMemoria() != 1 || GenerarEscuela(NivelEscuela::XL, 1) != 1) {
        std::fprintf(stderr, "no se pudo construir la escuela XL\n");
        return 1;
    }
    ConfigCelda& config = ConfigCeldas[CeldaProfesor];
    ConfigCeldaPorDefecto(config);
    AjustarConfigCelda(CeldaProfesor, config);
    config.DesdeHora = 1;
    config.HastaHora = NumHoras;
    InterlocutorMudo usuario;
    MedidorQt medidor;

    PeticionHorario peticion;
    peticion.vista = VistaProf;
    peticion.config = &config;
    for (int e = 0; e < NumProf; ++e)
        peticion.registros.emplace_back(TextoDe(VecProf[e].ABREV));
    peticion.actual = peticion.registros.empty() ? std::string() : peticion.registros[0];

    int paginasUno = 0, paginasTodos = 0;
    bool escrito = true;
    const auto medir = [&](bool todos, int& paginas) {
        PeticionHorario p = peticion;
        p.seleccion.soloActual = !todos;
        config.UnoSolo = todos ? 1 : 0;
        const Informe informe = ConstruirInformeHorario(p, medidor, usuario);
        const std::vector<Pagina> hojas = Paginar(informe, "14/12/2026");
        paginas = static_cast<int>(hojas.size());
        escrito = EscribirPdf(salida, informe, hojas) && escrito;
    };
    const double uno = Mediana(veces, [&] { medir(false, paginasUno); });
    const double todos = Mediana(std::max(1, veces / 2), [&] { medir(true, paginasTodos); });
    std::printf("{\"profesores\": %d, \"ms_un_horario\": %.1f, \"paginas_un_horario\": %d, "
                "\"ms_todos\": %.1f, \"paginas_todos\": %d, \"pdf\": %s}\n",
                NumProf, uno, paginasUno, todos, paginasTodos, escrito ? "true" : "false");
    LiberarMemoria();
    return escrito ? 0 : 1;
}
