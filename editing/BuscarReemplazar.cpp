/*
 * Finds and replaces text in one column of a cursor's rows. BuscarSiguiente posts any pending
 * edit, reads the rows in the view's order starting after the current one, and moves the cursor
 * once, to the first match. Reemplazar and ReemplazarTodo both run ComprobarReemplazo first, which
 * checks the text against the column's type, width and mask and against the TIPO and POND columns.
 * After that check they refuse an abbreviation another record holds. Reemplazar then writes the
 * current row; ReemplazarTodo collects the matching records and writes them all in one call.
 */
#include "editing/BuscarReemplazar.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "core/CodigoPagina.h"

#include <algorithm>
#include <vector>

namespace {

// Always drops trailing spaces, and leading ones too when izquierda is set; a text of only spaces
// gives empty. Example: "  12  " gives "12" with izquierda, "  12" without.
std::string_view Recortar(std::string_view texto, bool izquierda)
{
    const auto fin = texto.find_last_not_of(' ');
    if (fin == std::string_view::npos)
        return {};
    texto = texto.substr(0, fin + 1);
    return izquierda ? texto.substr(texto.find_first_not_of(' ')) : texto;
}

bool EsNumerico(const DefCampo& campo)
{
    // N and F columns are numeric: their values are trimmed on the left as well when read.
    return campo.tipo == 'N' || campo.tipo == 'F';
}

bool CampoValido(const Cursor& tabla, int campo)
{
    const TablaDatos* datos = tabla.Tabla();
    return datos && campo >= 0 && campo < static_cast<int>(datos->Campos().size());
}

void GrabarPendiente(Cursor& tabla)
{
    if (tabla.Estado() != EstadoCursor::Navegando && !tabla.Grabar())
        tabla.CancelarEdicion();
}

// The rows after (or before) the current one that match, in the walk's
// order; with primera, only the first.
std::vector<int> FilasCoincidentes(Cursor& tabla, int campo, std::string_view texto,
                                   const OpcionesBusqueda& opciones, bool primera)
{
    std::vector<int> filas;
    const int cuenta = tabla.Cuenta();
    const int actual = tabla.Fila();
    const int paso = opciones.adelante ? 1 : -1;
    // With no current row the walk starts at the first row (forward) or the last (backward).
    // Example: cuenta 5, actual 4, forward: no row is read and the result is empty.
    int fila = actual < 0 ? (opciones.adelante ? 0 : cuenta - 1) : actual + paso;
    for (; fila >= 0 && fila < cuenta; fila += paso) {
        if (!CoincideBusqueda(ValorDeFila(tabla, fila, campo), texto, opciones))
            continue;
        filas.push_back(fila);
        if (primera)
            break;
    }
    return filas;
}

// Whether a record of the table other than those of excepto has texto as
// its abbreviation: abbreviations name the records, two may not share one.
bool AbrevOcupada(const Cursor& tabla, int campo, std::string_view texto,
                  const std::vector<int>& excepto)
{
    // Only a column named ABREV (in any case) and a non-empty text are checked. Deleted records
    // and those in excepto are skipped, and values are compared exactly after trimming their right
    // side.
    const TablaDatos& datos = *tabla.Tabla();
    if (texto.empty() || !IgualesSinMayusculas(datos.Campos()[campo].nombre, "ABREV"))
        return false;
    for (int r = 0; r < datos.NumFisicos(); ++r) {
        if (datos.Borrado(r) || std::find(excepto.begin(), excepto.end(), r) != excepto.end())
            continue;
        if (Recortar(datos.Valor(r, campo), false) == texto)
            return true;
    }
    return false;
}

bool EsAbrev(const Cursor& tabla, int campo)
{
    return IgualesSinMayusculas(tabla.Tabla()->Campos()[campo].nombre, "ABREV");
}

} // namespace

int CoincideBusqueda(std::string_view valor, std::string_view texto, const OpcionesBusqueda& opciones)
{
    // With mayoMin set, both sides are upper-cased, so case is ignored. palabraCompleta needs the
    // whole value to be equal; otherwise a substring is enough, and an empty text then matches
    // every row.
    const std::string v = opciones.mayoMin ? MayusculasAnsi(valor) : std::string(valor);
    const std::string t = opciones.mayoMin ? MayusculasAnsi(texto) : std::string(texto);
    if (opciones.palabraCompleta)
        return v == t ? 1 : 0;
    return v.find(t) != std::string::npos ? 1 : 0;
}

std::string ValorDeFila(Cursor& tabla, int fila, int campo)
{
    // A row with no record, or an unknown column, reads as empty.
    const int registro = tabla.RegistroDeFila(fila);
    if (registro < 0 || !CampoValido(tabla, campo))
        return {};
    const TablaDatos& datos = *tabla.Tabla();
    return std::string(Recortar(datos.Valor(registro, campo), EsNumerico(datos.Campos()[campo])));
}

int BuscarSiguiente(Cursor& tabla, int campo, std::string_view texto,
                    const OpcionesBusqueda& opciones)
{
    if (!tabla.Abierto() || !CampoValido(tabla, campo))
        return 0;
    GrabarPendiente(tabla);
    // The rows are read in place: the cursor moves once, to its answer.
    const std::vector<int> filas = FilasCoincidentes(tabla, campo, texto, opciones, true);
    if (!filas.empty()) {
        tabla.IrAFila(filas.front());
        return 1;
    }
    // On no match the cursor still moves, to the last row going forward or the first going
    // backward, and 0 is returned.
    if (tabla.Cuenta() > 0)
        tabla.IrAFila(opciones.adelante ? tabla.Cuenta() - 1 : 0);
    return 0;
}

FalloReemplazo ComprobarReemplazo(const Cursor& tabla, int campo, std::string_view mascara,
                                  std::string_view texto)
{
    if (!CampoValido(tabla, campo))
        return FalloReemplazo::CampoDesconocido;
    const DefCampo& def = tabla.Tabla()->Campos()[campo];
    // An empty numeric text passes; otherwise it must parse and format within the column's length
    // and decimals. Text columns refuse anything longer than their width.
    if (EsNumerico(def)) {
        const std::string_view cifras = Recortar(texto, true);
        double valor = 0;
        if (!cifras.empty() && !LeerNumero(cifras, valor))
            return FalloReemplazo::NoEsNumero;
        if (!cifras.empty() && FormatearNumero(valor, def.longitud, def.decimales).empty())
            return FalloReemplazo::NoCabe;
    } else if (static_cast<int>(texto.size()) > def.longitud) {
        return FalloReemplazo::NoCabe;
    }
    if (!CumpleMascara(mascara, texto))
        return FalloReemplazo::NoAdmitido;
    // The columns edited through a list or a spin box take only their items.
    if (IgualesSinMayusculas(def.nombre, "TIPO") && !CumpleMascara("{ ,G,B}", texto))
        return FalloReemplazo::NoAdmitido;
    // POND takes only whole numbers from 1 to 5: " 3" passes, "2.5" and "6" are refused.
    if (IgualesSinMayusculas(def.nombre, "POND")) {
        double pond = 0;
        if (!LeerNumero(Recortar(texto, true), pond) || pond < 1 || pond > 5 ||
            pond != static_cast<int>(pond))
            return FalloReemplazo::NoAdmitido;
    }
    return FalloReemplazo::Ninguno;
}

FalloReemplazo Reemplazar(Cursor& tabla, int campo, std::string_view mascara,
                          std::string_view texto)
{
    const FalloReemplazo fallo = ComprobarReemplazo(tabla, campo, mascara, texto);
    if (fallo != FalloReemplazo::Ninguno)
        return fallo;
    // Browsing with no current row leaves nothing to replace. The current record is excluded from
    // the duplicate check, so it may keep its own abbreviation.
    if (tabla.Estado() == EstadoCursor::Navegando && tabla.Fila() < 0)
        return FalloReemplazo::SinRegistro;
    if (AbrevOcupada(tabla, campo, texto, {tabla.NumeroRegistro()}))
        return FalloReemplazo::Repetido;
    // A failed write or post is cancelled and reported as NoAdmitido.
    if (!tabla.Escribir(campo, texto) || !tabla.Grabar()) {
        tabla.CancelarEdicion();
        return FalloReemplazo::NoAdmitido;
    }
    return FalloReemplazo::Ninguno;
}

ResultadoReemplazo ReemplazarTodo(Cursor& tabla, int campo, std::string_view mascara,
                                  std::string_view buscado, std::string_view texto,
                                  const OpcionesBusqueda& opciones)
{
    ResultadoReemplazo resultado;
    resultado.fallo = ComprobarReemplazo(tabla, campo, mascara, texto);
    if (resultado.fallo != FalloReemplazo::Ninguno)
        return resultado;
    GrabarPendiente(tabla);
    std::vector<int> registros;
    for (int fila : FilasCoincidentes(tabla, campo, buscado, opciones, false))
        registros.push_back(tabla.RegistroDeFila(fila));
    // For an ABREV column, a non-empty text written to two or more rows, or one held by a record
    // outside the matches, would repeat an abbreviation; then nothing is written. An empty text
    // skips this check.
    if (!texto.empty() && EsAbrev(tabla, campo)
        && (registros.size() > 1 || AbrevOcupada(tabla, campo, texto, registros))) {
        resultado.fallo = FalloReemplazo::Repetido;
        return resultado;
    }
    // One write of the table for every row, the views rebuilt once: row by
    // row, a column of thousands of lines cost as many writes and rebuilds.
    // The rows' data-change handlers run after it, each on its own row.
    const int escritos = tabla.EscribirVarios(registros, campo, texto);
    // A negative answer from EscribirVarios means nothing was recorded as replaced; otherwise its
    // count is returned.
    if (escritos < 0)
        resultado.fallo = FalloReemplazo::NoGrabado;
    else
        resultado.reemplazados = escritos;
    return resultado;
}
