// selvario-captura: development tool. Starts the program's main window as
// the program does, opens a data file in the data frame on the given page
// and stays up for the given seconds, so a screenshot of the screen can be
// taken (under xvfb-run, with ImageMagick's import).
//
//   selvario-captura FILE.DAT [PAGE] [SECONDS] [VIEW]
//
// PAGE is the object name of a page of the data frame (TabNomAsg, TabProfes,
// TabGrupos, TabAulas, TabAsig, ...); SECONDS defaults to 8. With VIEW (1 to
// 6: teacher, group, room, teachers, groups, rooms) a floating solution
// window opens on that view.

#include "editing/ui/InstalarMarcoDatos.h"

#include "solution/ui/TMarcoSoluc.h"

#include "core/ui/InterlocutorQt.h"
#include "core/ui/RaizComposicion.h"
#include "core/ui/TMainForm.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: selvario-captura FICHERO.DAT [PAGINA] [SEGUNDOS]\n");
        return 2;
    }
    InterlocutorQt avisos;
    RaizComposicion programa(avisos);
    if (!programa.Lista())
        return 1;
    TMainForm& ventana = programa.Ventana();
    TDataMod& modulo = programa.Modulo();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana.setGeometry(pantalla->availableGeometry());
    ventana.showMaximized();
    if (!AbrirDatosEnMarco(ventana, modulo, avisos, argv[1]))
        return 1;
    if (argc > 2 && ventana.MarcoDatos())
        if (auto* paginas = ventana.MarcoDatos()->findChild<QTabWidget*>("PageControl"))
            if (auto* pagina = paginas->findChild<QWidget*>(argv[2]))
                paginas->setCurrentWidget(pagina);
    if (argc > 4)
        if (auto* marco =
                qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(ventana.AbrirMarcoSoluc())))
            marco->MostrarVista(std::atoi(argv[4]));
    const int segundos = argc > 3 ? std::atoi(argv[3]) : 8;
    QTimer::singleShot(segundos * 1000, &aplicacion, &QApplication::quit);
    return QApplication::exec();
}
