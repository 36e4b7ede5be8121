// selvario-captura: development tool. Starts the program's main window as
// the program does, opens a data file in the data frame on the given page
// and stays up for the given seconds, so a screenshot of the screen can be
// taken (under xvfb-run, with ImageMagick's import).
//
//   selvario-captura FILE.DAT [PAGE] [SECONDS] [VIEW] [ACTION]
//
// PAGE is the object name of a page of the data frame (TabNomAsg, TabProfes,
// TabGrupos, TabAulas, TabAsig, ...); SECONDS defaults to 8. With VIEW (1 to
// 6: teacher, group, room, teachers, groups, rooms) a floating solution
// window opens on that view; VIEW "-" opens none. ACTION "imprimir" or
// "copiar" presses, after 3 seconds, the print command or the clipboard
// button on that view (without a view, on the data frame's page), and 3
// seconds later OK in the selection or page dialog shown (the copied text
// is then written to the standard output). ACTION "generar" opens
// "Poner > Todas las sesiones" after 3 seconds, presses "Generar" 2 seconds
// later, leaves the question of the further checks on screen 4 seconds and
// answers Yes; the run then goes to its end. Any other ACTION is the object
// name of a main menu command (MSalvarDatosComo, MAbrirDatos, ...), run
// after 3 seconds; its dialog stays on screen. The file opened is a copy
// in a scratch folder, so whatever the run writes beside its data file
// (a save, the configuration) never reaches the file given.

#include "app/RaizComposicion.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "solution/ui/TMarcoSoluc.h"

#include "core/Modelo.h"
#include "core/ui/InterlocutorQt.h"
#include "core/ui/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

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
    QTemporaryDir borrador;
    const QString copia = borrador.filePath(QFileInfo(QString::fromLocal8Bit(argv[1])).fileName());
    if (!borrador.isValid() || !QFile::copy(QString::fromLocal8Bit(argv[1]), copia)) {
        std::fprintf(stderr, "selvario-captura: no se puede copiar %s\n", argv[1]);
        return 1;
    }
    if (!AbrirDatosEnMarco(ventana, modulo, avisos, copia.toStdString()))
        return 1;
    if (argc > 2 && ventana.MarcoDatos())
        if (auto* paginas = ventana.MarcoDatos()->findChild<QTabWidget*>("PageControl"))
            if (auto* pagina = paginas->findChild<QWidget*>(argv[2]))
                paginas->setCurrentWidget(pagina);
    TMarcoSoluc* marco = nullptr;
    if (argc > 4 && std::strcmp(argv[4], "-") != 0)
        if ((marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(ventana.AbrirMarcoSoluc()))))
            marco->MostrarVista(std::atoi(argv[4]));
    if (argc > 5 && std::strcmp(argv[5], "generar") == 0) {
        QTimer::singleShot(3000, &ventana, [&ventana] {
            QTimer::singleShot(2000, &ventana, [] {
                if (QWidget* dialogo = QApplication::activeModalWidget())
                    if (auto* generar = dialogo->findChild<QPushButton*>("BGenerar"))
                        generar->click();
            });
            QTimer::singleShot(6000, &ventana, [] {
                if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    caja->button(QMessageBox::Yes)->click();
            });
            ventana.findChild<QAction*>("MPonerTodas")->trigger();
        });
    } else if (argc > 5 && argv[5][0] == 'M') {
        const QString orden = QString::fromLatin1(argv[5]);
        QTimer::singleShot(3000, &ventana, [&ventana, orden] {
            if (auto* accion = ventana.findChild<QAction*>(orden))
                accion->trigger();
        });
    } else if (argc > 5) {
        const bool copiar = std::strcmp(argv[5], "copiar") == 0;
        QTimer::singleShot(3000, &ventana, [&ventana, marco, copiar] {
            // The commands act on the solution side once it is the active one.
            if (marco)
                ventana.ActivarMarcoSoluc(marco);
            if (!copiar) {
                ventana.Comandos().Ejecutar(IdComando::Imprimir);
                return;
            }
            ventana.Comandos().Ejecutar(IdComando::CopiaPortapapeles);
            std::fputs(QApplication::clipboard()->text().toLocal8Bit().constData(), stdout);
        });
        QTimer::singleShot(6000, &ventana, [] {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                if (auto* ok = dialogo->findChild<QPushButton*>("BOK"))
                    ok->click();
        });
    }
    const int segundos = argc > 3 ? std::atoi(argv[3]) : 8;
    QTimer::singleShot(segundos * 1000, &aplicacion, [] {
        // A dialog left open (the generation dialog, a file dialog) runs
        // its own loop, which would outlive the quit: it is closed first.
        for (int k = 0; k < 10; ++k)
            if (QWidget* dialogo = QApplication::activeModalWidget())
                dialogo->close();
        // The tool never writes the data file: what a run changed is
        // dropped rather than asked about on the way out.
        DatosModificados = false;
        SolucionModificada = false;
        QApplication::quit();
    });
    return QApplication::exec();
}
