/*
 * Remembers, for each report table, what it was last filled from: the part numbering, a copy of
 * the parts and the line identities, kept in a map keyed by the cursor's address.
 * PrepararTablaInforme and CerrarTablaInforme open or drop a window's own report table and forget
 * its entry. RellenarTablaSiguiendo first follows the picked part through the old entry, then
 * refills the table and records a new entry. When the numbering has moved on, SeguirParteDeTabla
 * rebuilds the old-to-new mapping from the entry with CompletarPorLineas.
 */
#include "solution/FilasInformes.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "core/SesionesRetenidas.h"

#include <algorithm>
#include <map>
#include <new>
#include <string>

namespace {

// A function-local static, so the map exists before its first use from any window. Because it is
// keyed by address, a cursor's entry must be erased whenever that cursor is closed or pointed at
// another table.
std::map<const Cursor*, FotoTabla>& Fotos()
{
    static std::map<const Cursor*, FotoTabla> fotos;
    return fotos;
}

// The table of informe of the window of slot: the data module's cursor's
// name for the docked window, its name with the slot before the extension
// for a floating one.
std::string NombreTablaInforme(const TDataMod& dm, Informe informe, int slot)
{
    const std::string& nombre = (dm.*TablaDeInforme(informe).tabla).NombreTabla();
    if (slot <= 0)
        return nombre;
    // Example: "Coloc.DBF" with slot 3 splits at the dot at index 5 and gives "Coloc" + "3" +
    // ".DBF" = "Coloc3.DBF". A name with no dot just gets the slot appended.
    const std::size_t punto = nombre.rfind('.');
    return nombre.substr(0, punto) + std::to_string(slot)
           + (punto == std::string::npos ? std::string() : nombre.substr(punto));
}

void Fotografiar(const Cursor& tabla)
{
    // operator[] creates the entry on the first fill. The numbering is stored before the copies,
    // so even after a failed copy the table counts as filled under the current numbering.
    FotoTabla& foto = Fotos()[&tabla];
    foto.numeracion = NumeracionPartes;
    // Without the copy no row can be followed: each is then let go.
    try {
        foto.ids = IdsDeLineas();
        // Parts 0..UltimaSesion are copied, clamped to the array's capacity. For example,
        // UltimaSesion 41 copies 42 records, and a negative UltimaSesion copies none.
        if (VecSesion)
            foto.partes.assign(VecSesion, VecSesion + std::clamp(UltimaSesion + 1, 0, CapSesion));
        else
            foto.partes.clear();
    } catch (const std::bad_alloc&) {
        foto.partes.clear();
        foto.ids.clear();
    }
}

} // namespace

const std::array<TablaInforme, 8> TablasInformes = {{
    {Informe::SinColocar, &TDataMod::TablaSinColocar, "TablaSinColocar"},
    {Informe::Colocadas, &TDataMod::TablaColocadas, "TablaColocadas"},
    {Informe::Fijas, &TDataMod::TablaFijas, "TablaFijas"},
    {Informe::Marcadas, &TDataMod::TablaMarcadas, "TablaMarcadas"},
    {Informe::Libres, &TDataMod::TablaReasig, "TablaReasig"},
    {Informe::NoProhib, &TDataMod::TablaNoProhib, "TablaNoProhib"},
    {Informe::NoPref, &TDataMod::TablaNoPref, "TablaNoPref"},
    {Informe::NoAlter, &TDataMod::TablaNoAlter, "TablaNoAlter"},
}};

const TablaInforme& TablaDeInforme(Informe informe)
{
    for (const TablaInforme& t : TablasInformes)
        if (t.informe == informe)
            return t;
    // Any value missing from the table, such as Ninguno, falls back to the first entry.
    return TablasInformes[0];
}

bool PrepararTablaInforme(Cursor& tabla, const TDataMod& dm, Informe informe, int slot)
{
    const Cursor& delModulo = dm.*TablaDeInforme(informe).tabla;
    const std::string nombre = NombreTablaInforme(dm, informe, slot);
    // The table is closed and its entry forgotten first. Otherwise an old entry could make
    // SeguirParteDeTabla follow rows of a table that is about to be recreated empty.
    tabla.Cerrar();
    Fotos().erase(&tabla);
    // Only a floating window gets a table of its own, created empty from the definition of the
    // module's table. If that fails, tabla is left closed.
    if (slot > 0) {
        const DefTabla* def = BuscarDefTabla(delModulo.NombreTabla());
        if (!def
            || !CrearTabla(CarpetaBaseDatos(delModulo.BaseDatos()), nombre, def->campos,
                           def->indices))
            return false;
    }
    tabla.FijarTabla(delModulo.BaseDatos(), nombre);
    tabla.FijarIndice("NUM");
    return true;
}

void CerrarTablaInforme(Cursor& tabla, const TDataMod& dm, Informe informe, int slot)
{
    tabla.Cerrar();
    Fotos().erase(&tabla);
    if (slot > 0)
        BorrarTabla(CarpetaBaseDatos((dm.*TablaDeInforme(informe).tabla).BaseDatos()),
                    NombreTablaInforme(dm, informe, slot));
}

const FotoTabla* FotoDeTabla(const Cursor& tabla)
{
    const auto foto = Fotos().find(&tabla);
    return foto == Fotos().end() ? nullptr : &foto->second;
}

bool TablaDesfasada(const Cursor& tabla)
{
    const FotoTabla* foto = FotoDeTabla(tabla);
    // A table never filled here has no entry, so it never counts as out of date.
    return foto && foto->numeracion != NumeracionPartes;
}

int SeguirParteDeTabla(const Cursor& tabla, int viejo)
{
    if (viejo < 0)
        return -1;
    // Under the same numbering the number still names the same session, so it is kept while it is
    // within the parts.
    if (!TablaDesfasada(tabla))
        return viejo <= UltimaSesion ? viejo : -1;
    const FotoTabla* foto = FotoDeTabla(tabla);
    // If the part is beyond the copy, or no identities could be copied, the session cannot be
    // followed.
    if (!foto || viejo >= static_cast<int>(foto->partes.size()) || foto->ids.empty())
        return -1;
    // Maps the copied parts to the current ones through their lines' identities. The last index
    // passed is the last part copied, and of the current parts of viejo's session the first is
    // taken.
    Renumeracion r;
    CompletarPorLineas(r, foto->partes.data(), static_cast<int>(foto->partes.size()) - 1,
                       &foto->ids);
    const std::vector<int>& nuevas = r.nuevas[static_cast<std::size_t>(viejo)];
    return nuevas.empty() ? -1 : nuevas.front();
}

int ParteDeFilaInforme(Cursor& tabla, int fila)
{
    // IrAFila fails past the last row. The part is read from the record's POSICION field.
    if (fila < 0 || !tabla.Abierto() || !tabla.IrAFila(fila))
        return -1;
    return tabla.Entero("POSICION");
}

int FilaDeParteInforme(Cursor& tabla, int parte)
{
    if (!tabla.Abierto())
        return -1;
    // A linear scan over every row. It leaves the cursor on the match, or on the last row tried.
    for (int fila = 0, filas = tabla.Cuenta(); fila < filas; ++fila)
        if (tabla.IrAFila(fila) && tabla.Entero("POSICION") == parte)
            return fila;
    return -1;
}

int RellenarTablaSiguiendo(Cursor& tabla, Informe informe, const ComprobadorCondiciones& comprobar,
                           Interlocutor& usuario, int viejo, int& parteSeguida)
{
    // Must run before the refill and the new entry, because it reads the entry describing the old
    // rows.
    const int nuevo = SeguirParteDeTabla(tabla, viejo);
    const int registros = RellenarTablaInforme(tabla, informe, comprobar, usuario);
    Fotografiar(tabla);
    // The followed part is kept only if the refilled report still lists it. A session that no
    // longer meets the report's condition lets the row go.
    parteSeguida = nuevo >= 0 && FilaDeParteInforme(tabla, nuevo) >= 0 ? nuevo : -1;
    return registros;
}
