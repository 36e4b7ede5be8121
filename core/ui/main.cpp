#include "core/ui/InstalarIdiomas.h"
#include "core/ui/InterlocutorQt.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraduccionQt.h"

#include "core/Carpetas.h"
#include "core/FicheroDatos.h"
#include "core/Programa.h"

#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/TMarcoPlanti.h"

#include "engine/Claves.h"
#include "engine/ui/InstalarGenerar.h"

#include "solution/ui/InstalarSoluciones.h"

#include "tables/DataMod.h"
#include "tables/ui/InstalarIntercambio.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <exception>

// The program entry: no command-line argument is read.
int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Selvario. Generador de horarios "));
    QApplication::setApplicationDisplayName(QStringLiteral("Selvario"));
    InstalarTraduccionQt(aplicacion);
    try {
        // The data module comes first and goes last: the main window's
        // start-up re-creates the working tables through it.
        // A part read from a data file gets its subjects-of-teachers row.
        AsignarAsigProfParteAlCargar = AsignarAsigProfParte;
        TDataMod modulo(CarpetaProgramaElegida());
        DataMod = &modulo;
        InterlocutorQt avisos(nullptr);
        PasosPrograma pasos = PasosPorDefecto();
        pasos.CrearTablas = [&modulo, &avisos] { modulo.CrearTablas(avisos); };
        TMainForm ventana(pasos);
        if (!ventana.ModeloReservado()) {
            ventana.MensajeMemoriaInsuficiente("EN RESERVAR MEMORIA");
            return 1;
        }
        InstalarMarcoDatos(ventana, modulo, avisos);
        InstalarGenerar(ventana, modulo, avisos);
        InstalarSoluciones(ventana, modulo, ventana.Usuario());
        InstalarIntercambio(ventana, modulo, ventana.Usuario());
        InstalarIdiomas(ventana, ventana.Usuario());
        ventana.FijarConfigurarPlantillas([&modulo, &ventana] {
            ConfigurarPlantillas(modulo, ventana.Usuario(), &ventana);
        });
        // Without a window manager (a bare X server) maximising does
        // nothing: the window takes the screen's free area itself first.
        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
            ventana.setGeometry(pantalla->availableGeometry());
        ventana.showMaximized();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Selvario"),
                              QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("Selvario"),
                              QStringLiteral("Error interno."));
    }
    return 1;
}
