// selvario-captura-confcelda: development tool. Shows the cell layout dialog
// of the teacher view with its default layout, the subject element selected,
// for a screenshot of the screen (docs/), and ends after SECONDS (default 3).
//
//   selvario-captura-confcelda [SECONDS]
//
// Run it under xvfb-run with SELVARIO_HOME set to a scratch folder.

#include "app/RaizComposicion.h"

#include "core/ui/TFormConfCelda.h"
#include "core/ui/TSizeControl.h"

#include "core/Carpetas.h"
#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    RaizComposicion::PrepararAplicacion();
    const int segundos = argc > 1 ? std::atoi(argv[1]) : 3;
    CarpetaPrograma = CarpetaProgramaElegida().string();
    ConfiguracionPorDefecto(ConfigPrograma);
    TFormConfCelda dialogo(ConfigCeldas[CeldaProfesor], CeldaProfesor);
    dialogo.move(40, 40);
    dialogo.show();
    dialogo.Sizer().SetTarget(dialogo.Etiqueta(0));
    QTimer::singleShot(segundos * 1000, &dialogo, &QDialog::reject);
    return dialogo.exec() == QDialog::Rejected ? 0 : 1;
}
