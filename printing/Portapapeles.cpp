/*
 * Builds the tab-separated clipboard text of a view's timetables from the model. TextoPortapapeles
 * sets up a Copia with the split of lines between the half hours, the hour range and the day
 * count. It writes any heading lines, then walks the view's array, filtering each timetable
 * through Seleccionado, and asks Copia::Celda for every day, half-hour cell and line. Celda writes
 * a free text, or hands the cell's part to TextoCeldaPortapapeles, which finds the k-th part of
 * the session ring that belongs to the timetable and formats the layout's fields at fixed widths.
 * Every cell's text ends in a tab, and Terminar turns a line's final tab into its line feed.
 */
#include "printing/Portapapeles.h"

#include "solution/CeldaSoluc.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The layout's line count is clamped to 1..MaxLineasCelda before it is split between the two half
// hours.
inline constexpr int MaxLineasCelda = 10;

// Only blanks are dropped, and only at the right end; it lets department names padded with blanks
// compare equal.
std::string_view SinBlancosDcha(std::string_view texto)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    return texto;
}

// A text as one cell: a tab or a line break inside it would split the
// table's columns or rows, so each becomes a blank.
std::string Limpio(std::string_view texto)
{
    std::string limpio(texto);
    for (char& c : limpio)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return limpio;
}

// Cut to ancho characters and padded with blanks to it.
std::string Ajustado(std::string_view texto, std::size_t ancho)
{
    // Cutting before cleaning keeps the width in characters, since Limpio swaps characters one for
    // one: "ABCDEFG" at width 4 becomes "ABCD", and "AB" becomes "AB" plus two blanks.
    std::string ajustado = Limpio(texto.substr(0, ancho));
    ajustado.resize(ancho, ' ');
    return ajustado;
}

// A short text of the hour table: a length byte, then up to 10 characters.
std::string_view TextoCorto(std::uint8_t longitud, const char (&texto)[10])
{
    // The length byte can be larger than the array, so it is capped at 10 to stay inside the
    // field.
    return std::string_view(texto, std::min<std::size_t>(longitud, 10));
}

// Both teacher views, single and one-row, pick the teacher as occupant and enable the department
// filter and group accumulation.
bool VistaDeProfesores(int vista)
{
    return vista == VistaProf || vista == VistaProfes;
}

// The occupant of a part of the view's kind.
int Ocupante(int vista, const RegSesion& s)
{
    if (VistaDeProfesores(vista))
        return ProfMostrado(s);
    if (vista == VistaGrup || vista == VistaGrupos)
        return GrupMostrado(s);
    // Any view that is neither a teacher nor a group view is taken as a room view.
    return AulaMostrado(s);
}

// The width of a field code in the copy; 0 for a code the copy does not
// know; -1 for "Dura", written whole.
int AnchoCampo(std::string_view codigo, bool acumular)
{
    struct Ancho
    {
        const char* codigo;
        int ancho;
    };
    static constexpr Ancho anchos[] = {
        {"Pref", 1}, {"Hora", 5}, {"Dura", -1}, {"As4", 4},  {"As8", 8}, {"As40", 40},
        {"Pr4", 4},  {"Pr40", 40}, {"Dep", 40}, {"Gr", 4},   {"Tur", 1}, {"Niv", 5},
        {"Cur", 3},  {"Gru", 1},  {"Au4", 4},  {"Au40", 40}, {"Edif", 2}, {"Con", 3},
        {"NAI", 3},
    };
    // Codes match without regard to case; with accumulated groups "Gru" is written 10 characters
    // wide instead of 1.
    for (const Ancho& a : anchos)
        if (IgualesSinMayusculas(codigo, a.codigo))
            return acumular && IgualesSinMayusculas(codigo, "Gru") ? 10 : a.ancho;
    return 0;
}

// The settings shared by every cell of one copy: the request, the layout, the view's array, the
// lines per half hour, the hour range and the day count. TextoPortapapeles fixes all of them
// before any cell is written.
struct Copia
{
    const PeticionPortapapeles& p;
    const ConfigCelda& config;
    RegEntidad* vector;
    int lineasPrimera = 1; // A: lines of the first half hour
    int lineasSegunda = 0; // B: lines of the second half hour
    int desde = 1, hasta = 0;
    int numDias = 0;

    // The cell of day d, half-hour cell c, line k of timetable e, with its tab.
    std::string Celda(int e, int d, int c, int k) const
    {
        const RegEntidad& entidad = vector[e];
        const int absoluta = d * CeldasDia() + c;
        // A timetable with no cell array, or a cell outside the week, counts as free, and so does
        // a part number past UltimaSesion.
        int parte = entidad.Celdas && absoluta >= 0 && absoluta < MaxCeldas
                        ? entidad.Celdas[absoluta]
                        : -1;
        if (parte > UltimaSesion)
            parte = -1;
        if (parte < 0) {
            // A free cell takes line k of its free text, the same k in both half hours, or else an
            // empty cell.
            const int libre = BuscarTextoLibre(d, c, vector, e);
            const RegTextoLibre* texto = libre >= 0 ? PtrTextoLibre(libre) : nullptr;
            if (texto && k < LineasTextoLibre)
                return Limpio(TextoDe(texto->Textos[k])) + '\t';
            return "\t";
        }
        std::string salida;
        // A -1 (no part of this timetable for line k) or a -2 (line suppressed) still writes an
        // empty cell, so every row keeps its column count.
        if (TextoCeldaPortapapeles(p.vista, config, parte, k, c, d, e, salida) == 1)
            return salida;
        return "\t";
    }

    std::string Horas(int h) const
    {
        // Hour h reads the first half-hour row of the hour table, so hour 3 reads row 4; an hour
        // outside the table gets an empty heading.
        const int fila = 2 * (h - 1);
        return fila >= 0 && fila < NumFilasHoras ? Limpio(TextoDe(TablaHoras[fila].Texto))
                                                 : std::string();
    }
};

// Ends a line: its last tab becomes the line feed.
void Terminar(std::string& linea)
{
    // A line that does not end in a tab, such as an empty one, gets a line feed appended instead.
    if (!linea.empty() && linea.back() == '\t')
        linea.back() = '\n';
    else
        linea += '\n';
}

// Every filter must pass. The range applies only when both ends are at least 1: with 2 and 3, only
// the second and third counted timetables are kept. The list, framed in commas by LeerSeleccion,
// must hold the abbreviation between commas. "Only current" keeps just the abbreviation equal to
// the view's current one.
bool Seleccionado(const PeticionPortapapeles& p, const RegEntidad& entidad, int ordinal,
                  std::string_view actual)
{
    const SeleccionImpresion& s = p.opciones.seleccion;
    const std::string_view abrev = TextoDe(entidad.ABREV);
    if (s.desde >= 1 && s.hasta >= 1 && (ordinal < s.desde || ordinal > s.hasta))
        return false;
    if (!s.lista.empty() && s.lista.find("," + std::string(abrev) + ",") == std::string::npos)
        return false;
    if (s.soloActual && abrev != actual)
        return false;
    // Departments compare without regard to case, with trailing blanks ignored on both sides.
    if (VistaDeProfesores(p.vista) && !s.departamento.empty()) {
        const std::string_view a = SinBlancosDcha(TextoDe(entidad.DEPART));
        const std::string_view b = SinBlancosDcha(s.departamento);
        if (!IgualesSinMayusculas(a, b))
            return false;
    }
    return true;
}

} // namespace

int TextoCeldaPortapapeles(int vista, const ConfigCelda& config, int p, int k, int celda,
                           int dia, int entidad, std::string& salida)
{
    salida.clear();
    const bool acumular = VistaDeProfesores(vista) && config.AcumularGrupos;
    // With accumulated groups a teacher's cell is one line, so lines past 0 give -2; a part number
    // out of range gives -2 as well.
    if ((acumular && k > 0) || p < 0 || p > UltimaSesion)
        return -2;
    // The k-th part of the session that belongs to this timetable and stands
    // in this cell: the other parts of a longer session stand in other hours
    // and are written there.
    const int absoluta = dia * CeldasDia() + celda;
    // Walks the ring from p by Siguiente, for at most CapSesion steps, stopping on return to p or
    // on a missing part. Only parts covering this cell and shown for this timetable are counted,
    // so with k = 1 the second such part is taken.
    int mostrada = -1;
    int cuenta = 0;
    for (int n = 0, q = p; n < CapSesion; ++n) {
        const RegSesion* s = q >= 0 && q <= UltimaSesion ? PtrSesion(q) : nullptr;
        if (!s)
            break;
        const bool aqui = s->Posicion <= absoluta && absoluta < s->Posicion + s->Duracion;
        if (aqui && Ocupante(vista, *s) == entidad && cuenta++ == k) {
            mostrada = q;
            break;
        }
        q = s->Siguiente;
        if (q == p)
            break;
    }
    if (mostrada < 0)
        return -1;
    const RegSesion& parte = *PtrSesion(mostrada);
    RegEntidad* vector = VectorDeVista(vista);
    ContextoCampo contexto;
    contexto.vector = vector;
    contexto.entidad = entidad;
    contexto.dia = dia;
    contexto.celda = celda;
    contexto.acumularGrupos = acumular;
    char texto[LongTextoOp];
    // Each layout slot with a code of at least two characters and a known width adds its value,
    // cut and padded to that width, followed by a blank.
    for (int i = 0; i < SlotsCelda; ++i) {
        const std::string_view codigo(config.Campos[i],
                                      strnlen(config.Campos[i], LongCodigoCampo));
        if (codigo.size() < 2)
            continue;
        const int ancho = AnchoCampo(codigo, acumular);
        if (ancho == 0)
            continue;
        const bool deCelda = IgualesSinMayusculas(codigo, "Pref") || IgualesSinMayusculas(codigo, "Hora")
                             || IgualesSinMayusculas(codigo, "Dura");
        if (deCelda && k != 0)
            continue;
        std::string valor;
        if (IgualesSinMayusculas(codigo, "Pref")) {
            const RegEntidad& e = vector[entidad];
            // A zero preference byte gives an empty value, which is still padded to its one
            // character.
            valor = absoluta >= 0 && absoluta < MaxCeldas && e.Preferencias[absoluta]
                        ? std::string(1, e.Preferencias[absoluta])
                        : std::string();
        } else if (IgualesSinMayusculas(codigo, "Hora") || IgualesSinMayusculas(codigo, "Dura")) {
            // Start time and duration read the hour-table row of this half-hour cell; "Dura" is
            // written whole, with its text framed as "[...m]".
            if (celda >= 0 && celda < NumFilasHoras) {
                const FilaHoras& fila = TablaHoras[celda];
                valor = IgualesSinMayusculas(codigo, "Hora")
                            ? std::string(TextoCorto(fila.LongInicio, fila.Inicio))
                            : "[" + std::string(TextoCorto(fila.LongDuracion, fila.Duracion))
                                  + "m]";
            }
        } else if (IgualesSinMayusculas(codigo, "Edif")) {
            // The building comes from the subject line when it has one, otherwise from the first
            // character of the shown room's building.
            const RegAsig* linea = parte.Asig >= 0 ? PtrAsig(parte.Asig) : nullptr;
            const int aula = AulaMostrado(parte);
            if (linea && linea->EDIFICIO)
                valor = std::string(1, linea->EDIFICIO);
            else if (aula >= 0 && aula < CuentaDeVector(VecAula) && VecAula[aula].EDIFICIO[0])
                valor = std::string(1, VecAula[aula].EDIFICIO[0]);
        } else if (TextoCampo(config.Campos[i], mostrada, contexto, texto, LongTextoOp)) {
            valor = texto;
        } else {
            // Its subject, teacher, group or room is none: not even the blank.
            continue;
        }
        salida += ancho < 0 ? Limpio(valor) : Ajustado(valor, static_cast<std::size_t>(ancho));
        salida += ' ';
    }
    // The final blank becomes the cell's tab; a cell with no field at all is a lone tab.
    if (salida.empty())
        salida = "\t";
    else
        salida.back() = '\t';
    return 1;
}

std::optional<std::string> TextoPortapapeles(const PeticionPortapapeles& peticion)
{
    RegEntidad* vector = VectorDeVista(peticion.vista);
    const int cuenta = CuentaDeVector(vector);
    // A missing layout, or a current index outside the array, gives no text.
    if (!peticion.config || peticion.actual < 0 || peticion.actual >= cuenta)
        return std::nullopt;
    const ConfigCelda& config = *peticion.config;
    const OpcionesPortapapeles& o = peticion.opciones;
    Copia copia{peticion, config, vector};
    const int lineas = std::clamp(static_cast<int>(config.NumLineas), 1, MaxLineasCelda);
    // With half hours the lines split with the larger share first, so 5 lines give 3 and 2;
    // without half hours, every line goes to the first half and the second writes none.
    copia.lineasPrimera = UsarMediasHoras ? (lineas + 1) / 2 : lineas;
    copia.lineasSegunda = UsarMediasHoras ? lineas / 2 : 0;
    // Hours past the week's last would read the next day's cells.
    copia.desde = std::max(1, static_cast<int>(config.DesdeHora));
    // hasta is capped at NumHoras, which is itself kept within MaxHoras; when it falls below
    // desde, no hour is written.
    copia.hasta = std::min(static_cast<int>(config.HastaHora), std::clamp(NumHoras, 0, MaxHoras));
    copia.numDias = std::clamp(NumDias, 0, MaxDias);
    const int n = copia.numDias;
    const bool cuadro = VistaUnaFila(peticion.vista);
    const std::string_view actual = TextoDe(vector[peticion.actual].ABREV);
    // The n - 1 tabs make the mark and identifier lines n cells long.
    const std::string tabuladores(static_cast<std::size_t>(std::max(0, n - 1)), '\t');
    const auto dia = [](int d) { return Limpio(TextoDe(NombresDias[d])); };

    std::string texto;
    if (cuadro) {
        // m is the hours per day. Each day name is followed by m tabs so that it spans its m hour
        // columns: 4 hours give the name and three empty cells. The leading tab keeps the first
        // column for the timetable names.
        const int m = std::max(0, copia.hasta - copia.desde + 1);
        if (o.dias) {
            std::string linea = "\t";
            for (int d = 0; d < n; ++d)
                linea += dia(d) + std::string(static_cast<std::size_t>(m), '\t');
            Terminar(linea);
            texto += linea;
        }
        if (o.horas) {
            std::string linea = "\t";
            for (int d = 0; d < n; ++d)
                for (int h = copia.desde; h <= copia.hasta; ++h)
                    linea += copia.Horas(h) + '\t';
            Terminar(linea);
            texto += linea;
        }
    }
    int ordinal = 0;
    for (int e = 0; e < cuenta; ++e) {
        const RegEntidad& entidad = vector[e];
        // Free slots are skipped before counting, so ordinals number only the used timetables; the
        // ordinal still grows for timetables the filters then reject.
        if (entidad.Id == Ninguno)
            continue;
        if (!Seleccionado(peticion, entidad, ++ordinal, actual))
            continue;
        if (cuadro) {
            // One band of rows: the name on the first, then every day and
            // hour; each row ends with its last cell's tab.
            bool primera = true;
            for (int mitad = 0; mitad < 2; ++mitad) {
                const int lineasMitad = mitad == 0 ? copia.lineasPrimera : copia.lineasSegunda;
                for (int k = 0; k < lineasMitad; ++k) {
                    std::string linea;
                    if (primera)
                        linea = Limpio(VistaDeProfesores(peticion.vista) ? TextoDe(entidad.NOMBRE)
                                                                          : TextoDe(entidad.ABREV));
                    primera = false;
                    linea += '\t';
                    for (int d = 0; d < n; ++d)
                        for (int h = copia.desde; h <= copia.hasta; ++h)
                            linea += copia.Celda(e, d, 2 * (h - 1) + mitad, k);
                    texto += linea + '\n';
                }
            }
            continue;
        }
        if (o.marcas)
            texto += "ZINICIO" + tabuladores + '\n';
        if (o.identificador)
            texto += Limpio(TextoDe(entidad.ABREV)) + tabuladores + '\n';
        if (o.dias) {
            std::string linea = "\t";
            for (int d = 0; d < n; ++d)
                linea += dia(d) + '\t';
            Terminar(linea);
            texto += linea;
        }
        for (int h = copia.desde; h <= copia.hasta; ++h)
            for (int mitad = 0; mitad < 2; ++mitad) {
                const int lineasMitad = mitad == 0 ? copia.lineasPrimera : copia.lineasSegunda;
                for (int k = 0; k < lineasMitad; ++k) {
                    std::string linea;
                    if (o.horas)
                        linea = (k == 0 ? copia.Horas(h) : std::string()) + '\t';
                    for (int d = 0; d < n; ++d)
                        linea += copia.Celda(e, d, 2 * (h - 1) + mitad, k);
                    Terminar(linea);
                    texto += linea;
                }
            }
        if (o.marcas)
            texto += "ZFIN" + tabuladores + '\n';
    }
    // A single-view copy ends with one empty row of n cells.
    if (!cuadro)
        texto += tabuladores + '\n';
    return texto;
}
