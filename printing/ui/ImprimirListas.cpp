#include "printing/ui/ImprimirListas.h"

#include "printing/ui/FuentesImpresion.h"
#include "printing/ui/TFormConfImp.h"
#include "printing/ui/TFormVistaPrevia.h"

#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"

void ImprimirListado(ListaTabla lista, Cursor& tabla, Interlocutor& usuario, QWidget* padre,
                     QPrinter* impresora)
{
    Informe pagina;
    const int tag = PedirPaginaInforme(padre, pagina);
    if (tag != 1)
        return;
    PeticionListado peticion;
    peticion.lista = lista;
    peticion.papel = pagina.papel;
    peticion.orientacion = pagina.orientacion;
    peticion.fuente = FuentePrincipal;
    peticion.nombreCentro = NombreCentro;
    MedidorQt medidor;
    Informe informe;
    {
        MientrasOcupado ocupado(usuario);
        informe = ConstruirListado(peticion, tabla, medidor);
    }
    TFormVistaPrevia vistaPrevia(std::move(informe), usuario, padre,
                                 [&](Papel papel, Orientacion orientacion, Informe& nuevo) {
                                     peticion.papel = papel;
                                     peticion.orientacion = orientacion;
                                     MientrasOcupado ocupado(usuario);
                                     nuevo = ConstruirListado(peticion, tabla, medidor);
                                     return true;
                                 });
    vistaPrevia.FijarImpresora(impresora);
    vistaPrevia.exec();
}
