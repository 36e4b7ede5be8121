// selvario-medir-listas: development tool. Writes an assignment-line table
// of 6000 lines (the XL school's size) and 1000 connections into a scratch
// folder and measures the lines list and the connection list through the
// program's own path: layout, pagination and PDF. Prints one JSON line of
// median milliseconds; the PDFs are left next to SALIDA.
//
//   selvario-medir-listas SALIDA [RUNS]
//
// Run it with QT_QPA_PLATFORM=offscreen.

#include "bench/Cronometro.h"

#include "printing/ui/DibujoInforme.h"
#include "printing/ui/FuentesImpresion.h"

#include "printing/ListaConexiones.h"
#include "printing/ListaDatos.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-medir-listas SALIDA [VECES]\n");
        return 2;
    }
    const std::string salida = argv[1];
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const fs::path carpeta = fs::temp_directory_path() / "selvario-medir-listas";
    fs::create_directories(carpeta);
    Cursor asig, conex;
    for (const char* nombre : {"asig", "conex"}) {
        const DefTabla* def = BuscarDefTabla(nombre);
        if (!def || !CrearTabla(carpeta, nombre, def->campos, def->indices)) {
            std::fprintf(stderr, "no se pudo crear %s\n", nombre);
            return 1;
        }
    }
    asig.AbrirArchivo(ArchivoTabla(carpeta, "asig"));
    conex.AbrirArchivo(ArchivoTabla(carpeta, "conex"));
    const int lineas = 6000, conexiones = 1000;
    for (int i = 0; i < lineas; ++i) {
        asig.Anadir();
        asig.Escribir("N", std::to_string(i + 1));
        asig.Escribir("ASIG", "M" + std::to_string(i % 40));
        asig.Escribir("GRUP", "G" + std::to_string(i % 120));
        asig.Escribir("PROF", "P" + std::to_string(i % 400));
        asig.Escribir("AULA", "A" + std::to_string(i % 150));
        asig.Escribir("NHORAS", "4");
        asig.Escribir("SESI", "2+1+1");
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
    const double conexionesMs = Mediana(veces, [&] { medir(true, paginasConex); });
    std::printf("{\"lineas\": %d, \"ms_lista_lineas\": %.1f, \"paginas_lista\": %d, "
                "\"conexiones\": %d, \"ms_lista_conexiones\": %.1f, \"paginas_conexiones\": %d, "
                "\"pdf\": %s}\n",
                lineas, lista, paginasLista, conexiones - 1, conexionesMs, paginasConex,
                escrito ? "true" : "false");
    fs::remove_all(carpeta);
    return escrito ? 0 : 1;
}
