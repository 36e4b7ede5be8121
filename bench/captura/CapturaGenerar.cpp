// selvario-captura-generar: development tool. Starts the program's main
// window on a synthetic school (tier M), runs "Poner / Todas las sesiones"
// and saves a picture of the generation dialog in the middle of the run.
//
//   selvario-captura-generar OUT.PNG [EVALUATIONS [POWER]]
//
// The picture is taken after EVALUATIONS positions were evaluated (default
// 3000) at the power given (default 2); the run is then stopped and the program ends. With OUT.PNG "-" no
// picture is taken: the run goes to its end (each session the search gives
// up is resumed at once) and its figures are printed as one JSON line. Run
// it under xvfb-run with SELVARIO_HOME set to a scratch folder.

#include "app/RaizComposicion.h"

#include "bench/EscuelaSintetica.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "engine/ui/AnfitrionDialogo.h"
#include "engine/ui/ArbolCondiciones.h"
#include "engine/ui/InstalarGenerar.h"
#include "engine/ui/TFormGenerar.h"

#include "engine/Bucles.h"
#include "engine/Claves.h"
#include "engine/Generacion.h"

#include "tables/DataMod.h"

#include "core/Carpetas.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/ui/InterlocutorQt.h"
#include "core/ui/TMainForm.h"

#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// The program's dialogue without its message boxes.
class InterlocutorSiempreSi : public InterlocutorQt
{
public:
    void Avisar(Titulo, std::string_view) override {}
    void AvisarExclamacion(Titulo, std::string_view) override {}
    Respuesta Preguntar(std::string_view) override { return Respuesta::Si; }
    Respuesta PreguntarSiNo(Titulo, std::string_view) override { return Respuesta::Si; }
    bool Confirmar(std::string_view) override { return true; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-captura-generar SALIDA.PNG [EVALUACIONES [POTENCIA]]\n");
        return 2;
    }
    const QString salida = QString::fromLocal8Bit(argv[1]);
    const long long evaluaciones = argc > 2 ? std::atoll(argv[2]) : 3000;
    const int potencia = argc > 3 ? std::atoi(argv[3]) : 2;
    // Questions are answered Yes, the further checks of a full generation
    // among them, as a user would; status line and meter are the window's.
    InterlocutorSiempreSi avisos;
    RaizComposicion programa(avisos);
    if (!programa.Lista())
        return 1;
    TMainForm& ventana = programa.Ventana();
    TDataMod& modulo = programa.Modulo();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana.setGeometry(pantalla->availableGeometry());
    ventana.showMaximized();
    GenerarEscuela(NivelEscuela::M, 1);
    const std::string ruta = (std::filesystem::path(CarpetaPrograma) / "ESCUELA-M.DAT").string();
    if (!GuardarDatos(avisos, ruta) || !AbrirDatosEnMarco(ventana, modulo, avisos, ruta))
        return 1;

    const bool medir = salida == QLatin1String("-");
    bool guardada = false;
    int reinicios = 0;
    double segundos = 0;
    long long evaluadas = 0;
    QTimer::singleShot(300, &ventana, [&] {
        QTimer::singleShot(500, &ventana, [&] {
            auto* dialogo = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            auto* arbol = dialogo->findChild<QTreeWidget*>("TreeCondiciones");
            if (QTreeWidgetItem* grupo =
                    GrupoCondicion(*arbol, QString::fromUtf8(GruposCondiciones[0])))
                grupo->setExpanded(true);
            dialogo->findChild<QSlider*>("TrackBarPotencia")->setValue(potencia);
            dialogo->Anfitrion().AlSondear = [&, dialogo] {
                if (medir || guardada || dialogo->Busqueda().NumEvaluaciones < evaluaciones)
                    return;
                guardada = dialogo->grab().save(salida);
                dialogo->BPararClick();
            };
            // A session the search gives up stops the run: it is resumed
            // at once, as the timer would after its delay.
            QElapsedTimer reloj;
            reloj.start();
            dialogo->findChild<QPushButton*>("BGenerar")->click();
            for (; reinicios < 500 && !guardada && dialogo->Busqueda().InstanteReinicio != 0;
                 ++reinicios)
                dialogo->BGenerarClick();
            evaluadas = dialogo->Busqueda().NumEvaluaciones;
            segundos = reloj.nsecsElapsed() / 1e9;
            dialogo->findChild<QPushButton*>("BSalir")->click();
        });
        ventana.findChild<QAction*>("MPonerTodas")->trigger();
        QApplication::quit();
    });
    QApplication::exec();
    if (medir) {
        std::printf("{\"seconds\": %.3f, \"evaluations\": %lld, \"restarts\": %d, "
                    "\"unplaced\": %d}\n",
                    segundos, evaluadas, reinicios, ContarNoColocadas());
        return 0;
    }
    std::printf("%s\n", guardada ? "guardada" : "no guardada");
    return guardada ? 0 : 1;
}
