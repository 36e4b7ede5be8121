/*
 * Fills the connections table from VecConex and shows it together with its structure lines. Each
 * connection that has lines becomes one record, keyed by its three-digit index. The lines table
 * follows the current connection as its master, under an index chosen by the connection's Flexible
 * flag.
 */
#include "editing/PaginaConex.h"

#include "editing/TablaMemoria.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Modelo.h"

#include <cstdio>
#include <string>

int GrabarConexEnTabla(TDataMod& dm)
{
    Cursor& tabla = dm.TablaConex;
    if (!PrepararVista(tabla))
        return -1;
    int escritas = 0;
    {
        ReescrituraTabla reescritura(dm, {&tabla});
        // The table is emptied first so it mirrors VecConex; if emptying fails, the answer is -1.
        if (!tabla.Vaciar())
            return -1;
        // A null VecConex writes no records and answers 0.
        for (int c = 0; VecConex && c < NumConexiones; ++c) {
            const RegConex& conex = VecConex[c];
            if (!conex.Lineas)
                continue;
            char numero[8];
            // Pads the index to three digits, so connection 7 becomes "007"; ConexFlexible reads
            // it back as an integer to find the slot.
            std::snprintf(numero, sizeof numero, "%03d", c);
            tabla.Anadir();
            const bool bien = tabla.Escribir("ABREV", numero)
                              && tabla.Escribir("COLORFONDO", std::to_string(conex.COLORFONDO))
                              && tabla.Escribir("ESTILOFOND", std::to_string(conex.ESTILOFOND))
                              && tabla.Escribir("COLORFUENT", std::to_string(conex.COLORFUENT))
                              && tabla.Grabar();
            if (!bien) {
                tabla.CancelarEdicion();
                // A failed write cancels the record and abandons the rest with -1.
                return -1;
            }
            ++escritas;
        }
    }
    return escritas;
}

bool ConexFlexible(const Cursor& conex)
{
    if (!conex.Abierto() || conex.Vacio("ABREV"))
        return false;
    const int numero = conex.Entero("ABREV");
    return VecConex && numero >= 0 && numero < NumConexiones && VecConex[numero].Flexible != 0;
}

bool MostrarLineasConex(TDataMod& dm)
{
    const bool flexible = ConexFlexible(dm.TablaConex);
    Cursor& lineas = dm.TablaAsigEstruct;
    // The index is set before the master link, so the lines are filtered under the chosen order.
    lineas.FijarIndice(flexible ? "NCONFLEX" : "NCON");
    lineas.FijarMaestro(&dm.TablaConex, "ABREV");
    if (!lineas.Abierto())
        lineas.Abrir();
    dm.Pagina = PaginaDatos::Conexiones;
    return flexible;
}

int PrepararPaginaConex(TDataMod& dm, std::string_view conexActual)
{
    const int conexiones = GrabarConexEnTabla(dm);
    Cursor& conex = dm.TablaConex;
    conex.FijarIndice("ABREV");
    // The search runs only when some record was written; 0 or -1 skips it.
    if (conexiones > 0)
        conex.BuscarCercano(conexActual);
    MostrarLineasConex(dm);
    return conexiones;
}
