#include "app/RaizComposicion.h"

#include "core/ui/InterlocutorQt.h"
#include "core/ui/TMainForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <exception>

// The program entry: no command-line argument is read.
int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    try {
        InterlocutorQt usuario;
        RaizComposicion programa(usuario);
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
