// selvario-medir-soluc: development tool. Loads a data file into the main
// window as the program does and measures the solution window on it:
// building the cell data of every row of the teachers view, painting that
// view whole into an offscreen image, painting only what a 1366x768 window
// shows, and opening a floating solution window. Prints one JSON line of
// median milliseconds.
//
//   selvario-medir-soluc FILE.DAT [RUNS]
//
// Run it with QT_QPA_PLATFORM=offscreen and SELVARIO_HOME set to a scratch
// folder.

#include "bench/Cronometro.h"

#include "solution/ui/InstalarSoluciones.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "tables/DataMod.h"

#include "core/Carpetas.h"
#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Interlocutor.h"
#include "core/ui/TMainForm.h"

#include "engine/Claves.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-medir-soluc FICHERO.DAT [VECES]\n");
        return 2;
    }
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    // Messages go to the terminal: a message box would stop the measures.
    class Avisos : public InterlocutorMudo
    {
    public:
        void Avisar(Titulo, std::string_view texto) override
        {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(texto.size()), texto.data());
        }
    } avisos;
    TDataMod modulo(CarpetaProgramaElegida(), avisos);
    PasosPrograma pasos = PasosPorDefecto();
    pasos.CrearTablas = [&modulo, &avisos] { modulo.CrearTablas(avisos); };
    TMainForm ventana(pasos, avisos);
    if (!ventana.ModeloReservado())
        return 1;
    InstalarMarcoDatos(ventana, modulo, avisos);
    PaneInfoSesion infoSesion;
    InstalarSoluciones(ventana, modulo, avisos, infoSesion);
    ventana.resize(1366, 768);
    ventana.show();
    if (!AbrirDatosEnMarco(ventana, modulo, avisos, argv[1]))
        return 1;
    auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(0));
    if (!marco)
        return 1;
    marco->MostrarVista(VistaProfes);
    RejillaSoluc* rejilla = marco->RejillaActual();

    // Cell data of every row of the teachers view, without painting.
    const VistaSoluc vista = marco->EstadoVista();
    auto contenido = std::make_unique<ContenidoCelda>();
    long long operaciones = 0;
    const double componer = Mediana(veces, [&] {
        operaciones = 0;
        for (int f = 0; f < rejilla->Filas(); ++f)
            for (int c = 0; c < rejilla->Columnas(); ++c) {
                ComponerCelda(vista, c, f, rejilla->AnchoColumna(c), rejilla->AltoFila(f),
                              *contenido);
                operaciones += contenido->numOps;
            }
    });

    // The whole view painted into an offscreen image.
    int ancho = 0, alto = 0;
    for (int c = 0; c < rejilla->Columnas(); ++c)
        ancho += rejilla->AnchoColumna(c) + 1;
    for (int f = 0; f < rejilla->Filas(); ++f)
        alto += rejilla->AltoFila(f) + 1;
    QImage entera(ancho, alto, QImage::Format_RGB32);
    const double pintarTodo = Mediana(veces, [&] {
        QPainter pintor(&entera);
        marco->PintarTodo(pintor);
    });

    // What a 1366x768 window shows of it: the frame floats at that size.
    marco->setParent(nullptr, Qt::Window);
    marco->resize(1366, 768);
    marco->show();
    QApplication::processEvents();
    const QRect zona = rejilla->viewport()->rect();
    QImage visible(zona.size(), QImage::Format_RGB32);
    const double pintarVisible = Mediana(veces * 5, [&] {
        QPainter pintor(&visible);
        rejilla->Pintar(pintor, zona);
    });

    // Opening a floating frame, up to its first painting.
    const double abrir = Mediana(veces, [&] {
        const int slot = ventana.AbrirMarcoSoluc();
        QApplication::processEvents();
        if (QWidget* nuevo = ventana.MarcoSolucDe(slot)) {
            nuevo->repaint();
            delete nuevo;
        }
    });

    std::printf("{\"teachers\": %d, \"columns\": %d, \"cells\": %d, \"ops\": %lld, "
                "\"compose_all_ms\": %.2f, \"paint_all_ms\": %.2f, \"image\": [%d, %d], "
                "\"visible\": [%d, %d], \"paint_visible_ms\": %.2f, \"open_frame_ms\": %.2f}\n",
                marco->NumFilasVista(), rejilla->Columnas(),
                rejilla->Columnas() * rejilla->Filas(), operaciones, componer, pintarTodo, ancho, alto, zona.width(), zona.height(),
                pintarVisible, abrir);
    std::fflush(stdout);
    std::_Exit(0);
}
