/*
 * Keeps the data module's error table. Each entry point opens the table on demand through
 * TablaAbierta, and leaves the table alone when it cannot be opened. Entries are appended and
 * posted one at a time. The table can be emptied or read back into a vector of RegError. A scoped
 * guard suspends the table's views for the length of a check. The global HayErrores flag is
 * updated whether or not the table could be opened.
 */
#include "editing/Errores.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"

namespace {

Cursor* TablaAbierta(TDataMod& dm)
{
    Cursor& tabla = dm.TablaErrores;
    if (!tabla.Abierto() && !tabla.Abrir())
        return nullptr;
    return &tabla;
}

} // namespace

void AnadirError(TDataMod& dm, std::string_view texto, std::string_view tabla, int linea, int item)
{
    if (Cursor* errores = TablaAbierta(dm)) {
        errores->Anadir();
        errores->Escribir("TEXTO", texto);
        errores->Escribir("TABLA", tabla);
        errores->EscribirNumero("LINEA", linea);
        errores->EscribirNumero("ITEM", item);
        // A record that fails to post is cancelled, so the cursor is not left in insert mode for
        // the next writer.
        if (!errores->Grabar())
            errores->CancelarEdicion();
    }
    // Only a line position of 0 or more raises HayErrores; an entry with linea -1 is listed
    // without marking errors.
    if (linea > -1)
        HayErrores = 1;
}

void VaciarTablaErrores(TDataMod& dm)
{
    if (Cursor* errores = TablaAbierta(dm)) {
        // A pending edit is dropped before emptying, so it cannot be posted into the emptied
        // table.
        errores->CancelarEdicion();
        errores->Vaciar();
    }
    HayErrores = 0;
}

std::vector<RegError> LeerTablaErrores(TDataMod& dm)
{
    std::vector<RegError> registros;
    Cursor* errores = TablaAbierta(dm);
    if (!errores || !errores->Tabla())
        return registros;
    const TablaDatos& datos = *errores->Tabla();
    // Record order is the order written: the table has no index.
    for (int r = 0; r < datos.NumFisicos(); ++r) {
        if (datos.Borrado(r))
            continue;
        const FilaTabla fila(datos, r);
        registros.push_back(RegError{fila.Texto("TEXTO"), fila.Texto("TABLA"),
                                     static_cast<int>(fila.Numero("LINEA")),
                                     static_cast<int>(fila.Numero("ITEM"))});
    }
    return registros;
}

MientrasSeComprueba::MientrasSeComprueba(TDataMod& dm) : m_dm(dm)
{
    if (Cursor* errores = TablaAbierta(dm)) {
        errores->Suspender();
        m_suspendido = true;
    }
}

MientrasSeComprueba::~MientrasSeComprueba()
{
    // Reanudar is called only if the constructor suspended the table and the table is still open.
    if (m_suspendido && m_dm.TablaErrores.Abierto())
        m_dm.TablaErrores.Reanudar();
}
