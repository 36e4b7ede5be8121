#include "printing/ui/ImprimirHorario.h"

#include "printing/ui/FuentesImpresion.h"
#include "printing/ui/TFormVistaPrevia.h"

#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"

#include "tables/Cursor.h"

#include "core/Interlocutor.h"
#include "core/Texto.h"

#include <QApplication>

PeticionHorario PeticionDeMarco(TMarcoSoluc& marco, const SeleccionImpresion& seleccion)
{
    PeticionHorario peticion;
    peticion.vista = marco.Vista();
    peticion.config = &ConfigCeldas[ConfigDeVista(peticion.vista)];
    peticion.seleccion = seleccion;
    Cursor& tabla = marco.TablaDe(peticion.vista - 1);
    if (tabla.Abierto() && tabla.Tabla()) {
        const int filas = tabla.Cuenta();
        for (int fila = 0; fila < filas; ++fila) {
            const int registro = tabla.RegistroDeFila(fila);
            if (registro >= 0)
                peticion.registros.push_back(FilaTabla(*tabla.Tabla(), registro).Texto("ABREV"));
        }
    }
    RegEntidad* vector = marco.VectorActual();
    const int e = marco.EntidadActual();
    if (vector && e >= 0 && e < CuentaDeVector(vector))
        peticion.actual = std::string(TextoDe(vector[e].ABREV));
    return peticion;
}

void ImprimirHorarioIndividual(TMarcoSoluc& marco, Interlocutor& usuario, QWidget* padre,
                               const PedirSeleccion& pedir, QPrinter* impresora)
{
    const int vista = marco.Vista();
    if (vista < VistaProf || vista > VistaAula)
        return;
    ConfigCelda& config = ConfigCeldas[ConfigDeVista(vista)];
    const std::uint8_t color = config.Color;
    SeleccionImpresion seleccion;
    if (pedir && !pedir(seleccion, vista, padre)) {
        config.Color = color;
        return;
    }
    // The screen is repainted once before the long work.
    QApplication::processEvents();
    PeticionHorario peticion = PeticionDeMarco(marco, seleccion);
    MedidorQt medidor;
    Informe informe;
    {
        MientrasOcupado ocupado(usuario);
        informe = ConstruirInformeHorario(peticion, medidor, usuario);
    }
    TFormVistaPrevia vistaPrevia(std::move(informe), usuario, padre,
                                 [&](Papel papel, Orientacion orientacion, Informe& nuevo) {
                                     peticion.seleccion.papel = papel;
                                     peticion.seleccion.orientacion = orientacion;
                                     MientrasOcupado ocupado(usuario);
                                     nuevo = ConstruirInformeHorario(peticion, medidor, usuario);
                                     return true;
                                 });
    vistaPrevia.FijarImpresora(impresora);
    vistaPrevia.exec();
    config.Color = color;
}
