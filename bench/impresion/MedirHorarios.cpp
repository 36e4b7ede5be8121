// selvario-medir-horarios: development tool. Builds the synthetic school of
// tier XL with its timetable and measures the multiple-timetable printout
// of all teachers and of all groups through the program's own path (layout,
// pagination, PDF), and the clipboard text of all group timetables. Prints
// one JSON line of median milliseconds; the PDFs are left in CARPETA.
//
//   selvario-medir-horarios CARPETA [VECES]
//
// Run it with QT_QPA_PLATFORM=offscreen.

#include "bench/Cronometro.h"
#include "bench/EscuelaSintetica.h"

#include "printing/ui/DibujoInforme.h"
#include "printing/ui/FuentesImpresion.h"

#include "printing/HorariosImpresos.h"
#include "printing/Portapapeles.h"

#include "solution/CeldaSoluc.h"

#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Modelo.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Medida
{
    double msMaquetar = 0; // layout and pagination
    double msPdf = 0;      // layout, pagination and PDF
    int paginas = 0;
    int filas = 0;
    bool escrito = true;
};

Medida MedirVista(int vista, const QString& ruta, int veces)
{
    ConfigCelda& config = ConfigCeldas[ConfigDeVista(vista)];
    ConfigCeldaPorDefecto(config);
    AjustarConfigCelda(ConfigDeVista(vista), config);
    config.DesdeHora = 1;
    config.HastaHora = NumHoras;
    PeticionHorarios peticion;
    peticion.vista = vista;
    peticion.config = &config;
    const RegEntidad* vector = VectorDeVista(vista);
    for (int e = 0; e < CuentaDeVector(vector); ++e)
        if (vector[e].Id != Ninguno)
            peticion.filas.push_back(e);
    MedidorQt medidor;
    Medida m;
    m.filas = static_cast<int>(peticion.filas.size());
    m.msMaquetar = Mediana(veces, [&] {
        const Informe informe = ConstruirInformeHorarios(peticion, medidor);
        m.paginas = static_cast<int>(Paginar(informe, "14/12/2026").size());
    });
    m.msPdf = Mediana(std::max(1, veces / 2), [&] {
        const Informe informe = ConstruirInformeHorarios(peticion, medidor);
        m.escrito = EscribirPdf(ruta, informe, Paginar(informe, "14/12/2026")) && m.escrito;
    });
    return m;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-medir-horarios CARPETA [VECES]\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (ReservarMemoria() != 1 || GenerarEscuela(NivelEscuela::XL, 1) != 1) {
        std::fprintf(stderr, "no se pudo construir la escuela XL\n");
        return 1;
    }
    const Medida profes = MedirVista(VistaProfes, carpeta.filePath("profesores.pdf"), veces);
    const Medida grupos = MedirVista(VistaGrupos, carpeta.filePath("grupos.pdf"), veces);

    PeticionPortapapeles copia;
    copia.vista = VistaGrupos;
    copia.config = &ConfigCeldas[CeldaGrupos];
    copia.actual = 0;
    copia.opciones.dias = copia.opciones.horas = true;
    std::size_t bytes = 0;
    const double msTexto = Mediana(veces, [&] { bytes = TextoPortapapeles(copia)->size(); });
    // The single views' copy of every group, one table each, with marks.
    copia.vista = VistaGrup;
    copia.config = &ConfigCeldas[CeldaGrupo];
    ConfigCeldaPorDefecto(ConfigCeldas[CeldaGrupo]);
    AjustarConfigCelda(CeldaGrupo, ConfigCeldas[CeldaGrupo]);
    ConfigCeldas[CeldaGrupo].DesdeHora = 1;
    ConfigCeldas[CeldaGrupo].HastaHora = NumHoras;
    copia.opciones.marcas = true;
    std::size_t bytesUno = 0;
    const double msTextoUno = Mediana(veces, [&] { bytesUno = TextoPortapapeles(copia)->size(); });

    std::printf("{\"profesores\": %d, \"ms_profesores\": %.1f, \"ms_profesores_pdf\": %.1f, "
                "\"paginas_profesores\": %d, \"grupos\": %d, \"ms_grupos\": %.1f, "
                "\"ms_grupos_pdf\": %.1f, \"paginas_grupos\": %d, \"ms_texto_grupos\": %.2f, "
                "\"bytes_texto_grupos\": %zu, \"ms_texto_grupo_a_grupo\": %.2f, "
                "\"bytes_texto_grupo_a_grupo\": %zu, \"pdf\": %s}\n",
                profes.filas, profes.msMaquetar, profes.msPdf, profes.paginas, grupos.filas,
                grupos.msMaquetar, grupos.msPdf, grupos.paginas, msTexto, bytes, msTextoUno,
                bytesUno, profes.escrito && grupos.escrito ? "true" : "false");
    LiberarMemoria();
    return profes.escrito && grupos.escrito ? 0 : 1;
}
