/*
 * Builds print requests from a solution frame and runs both timetable printouts through one shared
 * course. PeticionDeMarco gathers the view's cell record, the ABREV of each row of the view's
 * table and the current entity's abbreviation; PeticionHorariosDeMarco gathers the view's row
 * list. The template Imprimir asks the selection, lays the report out under MientrasOcupado and
 * opens the preview, whose sheet change rebuilds from the same request and measurer. The two entry
 * points only filter the view and pick the request maker and builder they pass.
 */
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
    // Views count from 1 and the frame's tables from 0, so view 1 reads table 0.
    Cursor& tabla = marco.TablaDe(peticion.vista - 1);
    if (tabla.Abierto() && tabla.Tabla()) {
        const int filas = tabla.Cuenta();
        for (int fila = 0; fila < filas; ++fila) {
            // Rows whose record number is negative are skipped, so the list can be shorter than
            // Cuenta.
            const int registro = tabla.RegistroDeFila(fila);
            if (registro >= 0)
                peticion.registros.push_back(FilaTabla(*tabla.Tabla(), registro).Texto("ABREV"));
        }
    }
    RegEntidad* vector = marco.VectorActual();
    const int e = marco.EntidadActual();
    // The current abbreviation stays empty when there is no vector or the index lies outside it.
    if (vector && e >= 0 && e < CuentaDeVector(vector))
        peticion.actual = std::string(TextoDe(vector[e].ABREV));
    return peticion;
}

namespace {

// The course of both timetable printouts on a view they print: the
// selection, the layout under the busy cursor, then the modal preview, which
// lays the report out again when another sheet is chosen there; the view
// record's Color is put back at the end.
template <class HacerPeticion, class Construir>
void Imprimir(TMarcoSoluc& marco, const HacerPeticion& hacer, const Construir& construir,
              Interlocutor& usuario, QWidget* padre, const PedirSeleccion& pedir,
              QPrinter* impresora)
{
    const int vista = marco.Vista();
    ConfigCelda& config = ConfigCeldas[ConfigDeVista(vista)];
    // Color is saved before the dialog, which may change the look options, and is put back both on
    // cancel and after the preview.
    const std::uint8_t color = config.Color;
    SeleccionImpresion seleccion;
    // An empty pedir skips the dialog and prints with a default-constructed selection.
    if (pedir && !pedir(seleccion, vista, padre)) {
        config.Color = color;
        return;
    }
    // The screen is repainted once before the long work.
    QApplication::processEvents();
    auto peticion = hacer(marco, seleccion);
    // The measurer and the request live until the preview closes, since the rebuild lambda
    // captures both by reference.
    MedidorQt medidor;
    Informe informe;
    {
        // The busy cursor covers only the first layout and ends before the modal preview opens.
        MientrasOcupado ocupado(usuario);
        informe = construir(peticion, medidor);
    }
    TFormVistaPrevia vistaPrevia(std::move(informe), usuario, padre,
                                 [&](Papel papel, Orientacion orientacion, Informe& nuevo) {
                                     // Only the stored request's paper and orientation change, so
                                     // each later rebuild keeps the last sheet chosen.
                                     peticion.seleccion.papel = papel;
                                     peticion.seleccion.orientacion = orientacion;
                                     MientrasOcupado ocupado(usuario);
                                     nuevo = construir(peticion, medidor);
                                     return true;
                                 });
    vistaPrevia.FijarImpresora(impresora);
    vistaPrevia.exec();
    config.Color = color;
}

} // namespace

void ImprimirHorarioIndividual(TMarcoSoluc& marco, Interlocutor& usuario, QWidget* padre,
                               const PedirSeleccion& pedir, QPrinter* impresora)
{
    const int vista = marco.Vista();
    // Only the views from VistaProf to VistaAula print one timetable; any other view returns at
    // once.
    if (vista < VistaProf || vista > VistaAula)
        return;
    Imprimir(
        marco, PeticionDeMarco,
        [&usuario](const PeticionHorario& p, MedidorQt& medidor) {
            return ConstruirInformeHorario(p, medidor, usuario);
        },
        usuario, padre, pedir, impresora);
}

PeticionHorarios PeticionHorariosDeMarco(TMarcoSoluc& marco, const SeleccionImpresion& seleccion)
{
    PeticionHorarios peticion;
    peticion.vista = marco.Vista();
    peticion.config = &ConfigCeldas[ConfigDeVista(peticion.vista)];
    peticion.seleccion = seleccion;
    const int* filas = marco.FilasVista();
    // A null row array leaves the list empty.
    for (int i = 0; filas && i < marco.NumFilasVista(); ++i)
        peticion.filas.push_back(filas[i]);
    return peticion;
}

void ImprimirHorarios(TMarcoSoluc& marco, Interlocutor& usuario, QWidget* padre,
                      const PedirSeleccion& pedir, QPrinter* impresora)
{
    if (!VistaUnaFila(marco.Vista()))
        return;
    // Another sheet in the preview cuts the week into other column pages.
    Imprimir(
        marco, PeticionHorariosDeMarco,
        [](const PeticionHorarios& p, MedidorQt& medidor) {
            return ConstruirInformeHorarios(p, medidor);
        },
        usuario, padre, pedir, impresora);
}
