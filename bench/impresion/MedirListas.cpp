// selvario-medir-listas: development tool. Writes an assignment-line table
// of 6000 lines (the XL school's size) and 1000 connections into a scratch
// folder and measures the lines list and the connection list through the
// program's own path: layout, pagination and PDF. Then, on the XL school
// with its timetable, the cross table of teachers by groups, the table of
// the teachers' timetables, and a list of 12000 placed sessions. Prints one
// JSON line of median milliseconds (for the lines list and the sessions
// list also without the PDF); the PDFs are left next to SALIDA.
//
//   selvario-medir-listas SALIDA [RUNS]
//
// Run it with QT_QPA_PLATFORM=offscreen.

#include "bench/Cronometro.h"
#include "bench/EscuelaSintetica.h"

#include "printing/ui/DibujoInforme.h"
#include "printing/ui/FuentesImpresion.h"

#include "printing/CuadroPGA.h"
#include "printing/ListaConexiones.h"
#include "printing/ListaDatos.h"
#include "printing/ListaRejilla.h"
#include "printing/ListaSesiones.h"

#include "solution/InfoProfes.h"

#include "editing/TablaPGA.h"

#include "core/Modelo.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Times printed lists through the program's report path and prints one JSON line of medians and
// page counts. First it writes scratch tables of assignment lines and connections in a temporary
// folder, and times the lines list and the connection list. Then it builds the XL school with its
// timetable and times the teachers-by-groups cross table, the teachers' timetable grid and a
// placed-sessions list. Each timed pass builds an Informe and paginates it, and most passes also
// write a PDF named from SALIDA plus a suffix. The scratch folder is removed at the end.
int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-medir-listas SALIDA [VECES]\n");
        return 2;
    }
    const std::string salida = argv[1];
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // The folder has a fixed name under the temporary directory, so a folder left by an earlier
    // run is reused. This overload of create_directories throws on failure instead of returning an
    // error code.
    const fs::path carpeta = fs::temp_directory_path() / "selvario-medir-listas";
    fs::create_directories(carpeta);
    Cursor asig, conex;
    // Both tables are created from the program's own table definitions before any cursor opens
    // them. A missing definition or a failed creation ends the run with status 1.
    for (const char* nombre : {"asig", "conex"}) {
        const DefTabla* def = BuscarDefTabla(nombre);
        if (!def || !CrearTabla(carpeta, nombre, def->campos, def->indices)) {
            std::fprintf(stderr, "no se pudo crear %s\n", nombre);
            return 1;
        }
    }
    asig.AbrirArchivo(ArchivoTabla(carpeta, "asig"));
    conex.AbrirArchivo(ArchivoTabla(carpeta, "conex"));
    // The connection ids run from 1 to conexiones - 1, that is 1 to 999, which is why the JSON
    // reports conexiones - 1.
    const int lineas = 6000, conexiones = 1000;
    for (int i = 0; i < lineas; ++i) {
        asig.Anadir();
        asig.Escribir("N", std::to_string(i + 1));
        // The codes cycle through 40 subjects, 120 groups, 400 teachers and 150 rooms. For
        // example, i = 401 gives M1, G41, P1 and A101.
        asig.Escribir("ASIG", "M" + std::to_string(i % 40));
        asig.Escribir("GRUP", "G" + std::to_string(i % 120));
        asig.Escribir("PROF", "P" + std::to_string(i % 400));
        asig.Escribir("AULA", "A" + std::to_string(i % 150));
        asig.Escribir("NHORAS", "4");
        asig.Escribir("SESI", "2+1+1");
        // Every third line gets NCON = 1 + (i / 3) % 999, which always falls in 1..999 and so
        // matches a connection written below. For example, i = 3000 gives 1 + 1000 % 999 = 2.
        if (i % 3 == 0)
            asig.Escribir("NCON", std::to_string(1 + i / 3 % (conexiones - 1)));
        asig.Grabar();
    }
    for (int c = 1; c < conexiones; ++c) {
        conex.Anadir();
        conex.Escribir("ABREV", std::to_string(c));
        conex.Grabar();
    }
    MedidorQt medidor;
    PeticionListado peticion;
    peticion.lista = ListaTabla::Asig;
    peticion.nombreCentro = "IES Sint\xE9tico";
    int paginasLista = 0, paginasConex = 0;
    bool escrito = true;
    // Writing `escrito = EscribirPdf(...) && escrito` calls EscribirPdf on every pass. One failed
    // write still keeps escrito false for the rest of the run.
    const auto medir = [&](bool conexionesSi, int& paginas) {
        const Informe informe = conexionesSi ? ConstruirConexiones(peticion, conex, asig, medidor)
                                             : ConstruirListado(peticion, asig, medidor);
        const std::vector<Pagina> hojas = Paginar(informe, "14/12/2026");
        paginas = static_cast<int>(hojas.size());
        const QString pdf =
            QString::fromStdString(salida + (conexionesSi ? "-conexiones.pdf" : "-lineas.pdf"));
        escrito = EscribirPdf(pdf, informe, hojas) && escrito;
    };
    const double lista = Mediana(veces, [&] { medir(false, paginasLista); });
    // The lines list's layout and pagination alone, without the PDF.
    const double listaMaqueta = Mediana(veces, [&] {
        // This overwrites the page count from the PDF pass with the count from the same listing
        // paginated alone.
        paginasLista = static_cast<int>(
            Paginar(ConstruirListado(peticion, asig, medidor), "14/12/2026").size());
    });
    const double conexionesMs = Mediana(veces, [&] { medir(true, paginasConex); });

    // The XL school with its timetable: the cross table of teachers by
    // groups, and the teachers' timetables table as its grid holds it.
    if (ReservarMemoria() != 1 || GenerarEscuela(NivelEscuela::XL, 1) != 1) {
        std::fprintf(stderr, "no se pudo crear la escuela XL\n");
        return 1;
    }
    TablaPGA cuadro;
    // Teachers, groups and subjects are each ordered by index, 0 to count - 1, before the axes are
    // fixed and the table is built.
    for (const auto& [tipo, cuenta] : {std::pair{'P', NumProf}, {'G', NumGrup}, {'A', NumNomAsg}}) {
        std::vector<int> ids(static_cast<std::size_t>(cuenta));
        std::iota(ids.begin(), ids.end(), 0);
        cuadro.FijarOrden(tipo, ids);
    }
    cuadro.FijarEjes('P', 'G');
    cuadro.Construir();
    TextosRejilla rejilla;
    rejilla.celdas = TablaInfHorProf();
    // Every column is 70 wide, and an empty grid gets no widths, so celdas[0] is never read when
    // there are no rows.
    rejilla.anchos.assign(rejilla.celdas.empty() ? 0 : rejilla.celdas[0].size(), 70);
    Cursor coloc;
    {
        const DefTabla* def = BuscarDefTabla("Coloc.DBF");
        if (!def || !CrearTabla(carpeta, "Coloc.DBF", def->campos, def->indices)
            || !coloc.AbrirArchivo(ArchivoTabla(carpeta, "Coloc.DBF"))) {
            std::fprintf(stderr, "no se pudo crear Coloc.DBF\n");
            return 1;
        }
        // The 12000 sessions cycle through 40 subjects, 400 teachers, 250 groups and 400 rooms,
        // and all of them carry the same session and day-hour text.
        for (int i = 0; i < 12000; ++i) {
            coloc.Anadir();
            coloc.Escribir("NUM", std::to_string(i + 1));
            coloc.Escribir("ASIG", "M" + std::to_string(i % 40));
            coloc.Escribir("PROF", "P" + std::to_string(i % 400));
            coloc.Escribir("GRUP", "G" + std::to_string(i % 250));
            coloc.Escribir("AULA", "A" + std::to_string(i % 400));
            coloc.Escribir("SESION", "2");
            coloc.Escribir("DIAHORA", "Lunes (3)");
            coloc.Grabar();
        }
    }
    int paginasCuadro = 0, paginasRejilla = 0, paginasSesiones = 0;
    // The builder is generic, so the cross table, the grid and the sessions list share one
    // paginate-and-write step. Each of them writes its own suffixed PDF.
    const auto otra = [&](const char* sufijo, int& paginas, const auto& construir) {
        const Informe informe = construir();
        const std::vector<Pagina> hojas = Paginar(informe, "14/12/2026");
        paginas = static_cast<int>(hojas.size());
        escrito = EscribirPdf(QString::fromStdString(salida + sufijo), informe, hojas) && escrito;
    };
    const double cuadroMs = Mediana(veces, [&] {
        otra("-cuadro.pdf", paginasCuadro,
             [&] { return ConstruirCuadroPGA(peticion, cuadro, medidor); });
    });
    const double rejillaMs = Mediana(veces, [&] {
        otra("-infhorprof.pdf", paginasRejilla, [&] {
            return ConstruirListaRejilla(peticion, RejillaListado::InfHorProf, rejilla, medidor);
        });
    });
    const double sesionesMs = Mediana(veces, [&] {
        otra("-colocadas.pdf", paginasSesiones,
             [&] { return ConstruirListaSesiones(peticion, "colocadas", coloc, medidor); });
    });
    // Layout and pagination alone, without the PDF.
    const double sesionesMaquetaMs = Mediana(veces, [&] {
        // The page count from the PDF pass is overwritten by this pass, which paginates the same
        // sessions list without writing a PDF.
        paginasSesiones = static_cast<int>(
            Paginar(ConstruirListaSesiones(peticion, "colocadas", coloc, medidor), "14/12/2026")
                .size());
    });
    // The teacher count reported is the grid's row count less one.
    std::printf("{\"lineas\": %d, \"ms_lista_lineas\": %.1f, \"ms_lineas_sin_pdf\": %.1f, "
                "\"paginas_lista\": %d, "
                "\"conexiones\": %d, \"ms_lista_conexiones\": %.1f, \"paginas_conexiones\": %d, "
                "\"ms_sesiones_sin_pdf\": %.1f, \"cuadro_filas\": %d, \"cuadro_columnas\": %d, \"ms_cuadro\": %.1f, "
                "\"paginas_cuadro\": %d, \"profesores\": %d, \"ms_info_prof\": %.1f, "
                "\"paginas_info_prof\": %d, \"sesiones\": 12000, \"ms_sesiones\": %.1f, "
                "\"paginas_sesiones\": %d, \"pdf\": %s}\n",
                lineas, lista, listaMaqueta, paginasLista, conexiones - 1, conexionesMs, paginasConex,
                sesionesMaquetaMs, cuadro.NumFilas(), cuadro.NumColumnas(), cuadroMs, paginasCuadro,
                static_cast<int>(rejilla.celdas.size()) - 1, rejillaMs, paginasRejilla,
                sesionesMs, paginasSesiones, escrito ? "true" : "false");
    LiberarMemoria();
    // This removes the scratch folder with every table written into it, including Coloc.DBF. This
    // overload also throws on failure.
    fs::remove_all(carpeta);
    return escrito ? 0 : 1;
}
