#include "app/RaizComposicion.h"

#include "core/ui/InterlocutorQt.h"
#include "core/ui/TMainForm.h"

#include "engine/Trabajadores.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The command of a generation's worker: selvario-trabajador beside the
// program, which loads no window library; without it, the program itself
// in its worker mode.
std::vector<std::string> ProgramaTrabajador()
{
    std::error_code ec;
    const std::filesystem::path propio = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path aparte = propio.parent_path() / "selvario-trabajador";
    if (::access(aparte.c_str(), X_OK) == 0)
        return {aparte.string()};
    return {propio.string()};
}

} // namespace

// The program entry. The one argument read is the worker switch: a
// generation on several cores starts its workers (ProgramaTrabajador),
// which never open a window.
int main(int argc, char* argv[])
{
    if (argc > 1 && std::string(argv[1]) == ArgumentoTrabajador)
        return EjecutarTrabajador(std::vector<std::string>(argv + 2, argv + argc));
    std::vector<std::string> trabajador = ProgramaTrabajador();
    QApplication aplicacion(argc, argv);
    try {
        InterlocutorQt usuario;
        RaizComposicion programa(usuario, PasosPorDefecto(), std::move(trabajador));
        if (!programa.Lista())
            return 1;
        TMainForm& ventana = programa.Ventana();
        // Without a window manager (a bare X server) maximising does
        // nothing: the window takes the screen's free area itself first.
        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
            ventana.setGeometry(pantalla->availableGeometry());
        ventana.showMaximized();
        programa.OfrecerEjemploAlEmpezar();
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
