// Pastes and recoveries from the deposit, the scratch table deposito.dbf
// that outlives every data set and may hold anything. The first byte picks
// the table the command acts on, the second the command (paste or recover)
// and the row it acts at; the rest is the deposit. A command that does
// nothing leaves the table and the model as they were; one that inserts
// rows gives each its own slot where the table's rows have slots, keeps the
// model's values in range, and the data set then saved loads and saves
// again to the same bytes.

#include "fuzz/Comun.h"
#include "fuzz/DatosEdicion.h"

#include "editing/EdicionLineas.h"
#include "editing/ServiciosEdicion.h"
#include "editing/TablaMemoria.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The tables the data frame's row commands act on; the last, the
// connections, has no slots.
Cursor TDataMod::*const Destinos[] = {
    &TDataMod::TablaNomAsg, &TDataMod::TablaProf,     &TDataMod::TablaGrup, &TDataMod::TablaAula,
    &TDataMod::TablaAsig,   &TDataMod::TablaAsigProf, &TDataMod::TablaConex};

// The size of the array the rows of Destinos[k] read into; 0 without slots.
int Capacidad(int k)
{
    const int capacidades[] = {CapNomAsg, CapProf, CapGrup, CapAula, CapAsig, CapAsigProf, 0};
    return capacidades[k];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Preparar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 2)
        return 0;
    TDataMod& dm = fuzz::Dm();
    InterlocutorMudo usuario;
    const ServiciosMarcoDatos servicios = ServiciosMarcoConComprobaciones(dm, usuario);
    fuzz::CargarEscuela(servicios);

    const int k = datos[0] % static_cast<int>(std::size(Destinos));
    Cursor& tabla = dm.*Destinos[k];
    const bool recuperar = (datos[1] & 1) != 0;
    // The deposit is read afresh: a table of that name may be held open.
    const auto deposito = fuzz::Carpeta() / "Deposito.dbf";
    TablaDatos::Olvidar(deposito);
    fuzz::Escribir(deposito, datos + 2, n - 2);

    EdicionLineas edicion(dm, usuario);
    edicion.FijarTabla(&tabla);
    tabla.Primero();
    if (tabla.Cuenta() > 0)
        tabla.IrAFila((datos[1] >> 1) % tabla.Cuenta());
    const std::vector<std::string> antes = fuzz::Registros(tabla.Tabla());
    const fuzz::Bytes modelo = fuzz::ModeloGuardado();
    if (recuperar)
        edicion.RecuperarLinea();
    else
        edicion.PegarSeleccion();
    fuzz::Exigir(tabla.Estado() == EstadoCursor::Navegando, "a command leaves no row pending");
    const std::vector<std::string> despues = fuzz::Registros(tabla.Tabla());
    TablaDatos::Olvidar(deposito);
    if (despues.size() == antes.size()) {
        fuzz::Exigir(despues == antes, "a command that inserts nothing leaves the table");
        fuzz::Exigir(fuzz::ModeloGuardado() == modelo,
                     "a command that inserts nothing leaves the model");
        return 0;
    }
    fuzz::Exigir(despues.size() > antes.size(), "a paste never loses a row");

    // Every row of a table with slots names its own, in use, once.
    if (const int capacidad = Capacidad(k); capacidad > 0) {
        std::vector<int> ids;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente()) {
            const int s = SlotDeRegistro(tabla, capacidad);
            fuzz::Exigir(s >= 0, "a pasted row names a slot");
            fuzz::Exigir(std::find(ids.begin(), ids.end(), s) == ids.end(),
                         "no two rows name one slot");
            ids.push_back(s);
        }
    }
    fuzz::ExigirModeloEnRango();
    fuzz::ExigirGuardarCargarGuardar(servicios);
    return 0;
}
