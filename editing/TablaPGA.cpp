/*
 * Builds and edits a grid of assignment lines in which rows and columns are two of the three
 * kinds: teacher 'P', group 'G' and subject 'A'. Each cell shows the third kind of one line.
 * FijarOrden sets each axis's entity order, which OrdenDeTabla can read from a table, and
 * FijarEjes or CambiarEje choose the axes. Construir then sizes m_celdas, which holds one line
 * slot or Ninguno per cell, with positions 1-based on both axes. Edits change VecAsig directly,
 * keep m_celdas in step through FijarCelda, and raise EstructuraModificada and DatosModificados.
 * TextoEdicion carries text typed into an empty cell until a line is created for it, and cut, copy
 * and paste go through LineaCopiada.
 */
#include "editing/TablaPGA.h"

#include "editing/TablaMemoriaAsig.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Busqueda.h"
#include "core/PartesDeLineas.h"
#include "core/Texto.h"

#include <algorithm>
#include <charconv>
#include <new>

namespace {

char* CampoDeTipo(RegAsig& a, char tipo)
{
    // Any kind other than 'P' or 'G' falls to the subject field.
    return tipo == 'P' ? a.PROF : tipo == 'G' ? a.GRUP : a.ASIG;
}

std::string_view CampoDeTipo(const RegAsig& a, char tipo)
{
    return tipo == 'P' ? TextoDe(a.PROF) : tipo == 'G' ? TextoDe(a.GRUP) : TextoDe(a.ASIG);
}

std::int32_t& IndiceDeTipo(RegAsig& a, char tipo)
{
    // Returns a reference so callers can store a looked-up slot straight into the line.
    return tipo == 'P' ? a.IdxProf : tipo == 'G' ? a.IdxGrup : a.IdxNomAsg;
}

int IndiceDeTipo(const RegAsig& a, char tipo)
{
    return tipo == 'P' ? a.IdxProf : tipo == 'G' ? a.IdxGrup : a.IdxNomAsg;
}

void CopiarAbrev(RegAsig& a, char tipo, std::string_view texto)
{
    // Every abbreviation field of a line is char[5].
    char* campo = CampoDeTipo(a, tipo);
    // At most four characters are kept, so "ABCDEF" is stored as "ABCD".
    const std::size_t n = std::min<std::size_t>(texto.size(), 4);
    std::copy_n(texto.data(), n, campo);
    campo[n] = 0;
}

// The slot of the entity of a kind named texto, Ninguno when none.
int BuscarDeTipo(char tipo, std::string_view texto)
{
    if (tipo == 'A')
        return BuscarNomAsg(texto, Ninguno);
    const int slot = tipo == 'P' ? BuscarEntidad(VecProf, texto, Ninguno, NumProf)
                                 : BuscarEntidad(VecGrup, texto, Ninguno, NumGrup);
    return slot;
}

bool Usada(const RegAsig& a, int slot)
{
    return a.Id == slot;
}

std::string Numero(int n, int desde, int hasta)
{
    // Values outside desde..hasta show blank.
    return n >= desde && n <= hasta ? std::to_string(n) : std::string();
}

// A typed number: its leading digits, or -1 when there are none.
int LeerEntero(std::string_view texto)
{
    // Leading spaces are skipped and parsing stops at the first non-digit. " 12ab" gives 12, "-3"
    // gives -3, and "", "  " or "abc" give -1.
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos)
        return -1;
    texto.remove_prefix(inicio);
    int n = -1;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    (void)fin;
    return error == std::errc() ? n : -1;
}

// A connection number or level typed: none when below 1 or beyond hasta.
std::int16_t Conexion(std::string_view texto, int hasta)
{
    const int n = LeerEntero(texto);
    // With hasta 999, "0", "1000" or a blank all give Ninguno.
    return static_cast<std::int16_t>(n >= 1 && n <= hasta ? n : Ninguno);
}

char Letra(std::string_view texto)
{
    // "B" gives 'B', while a blank text or one starting with a space gives 0.
    return texto.empty() || texto.front() == ' ' ? 0 : texto.front();
}

const std::string& TextoDeTipo(const CamposPGA& campos, char tipo)
{
    return tipo == 'P' ? campos.prof : tipo == 'G' ? campos.grup : campos.asig;
}

} // namespace

std::string& CamposPGA::DeTipo(char tipo)
{
    return tipo == 'P' ? prof : tipo == 'G' ? grup : asig;
}

// An empty result means the slot names no entity. This happens for a slot out of range, beyond the
// kind's capacity, a null array or an unknown kind, and the callers use it that way.
std::string AbrevEntidadPGA(char tipo, int slot)
{
    if (slot < 0 || slot >= TablaPGA::MaxEntidades)
        return {};
    switch (tipo) {
    case 'P':
        return slot < CapProf && VecProf ? std::string(TextoDe(VecProf[slot].ABREV)) : "";
    case 'G':
        return slot < CapGrup && VecGrup ? std::string(TextoDe(VecGrup[slot].ABREV)) : "";
    case 'A':
        return slot < CapNomAsg && VecNomAsg ? std::string(TextoDe(VecNomAsg[slot].ABREV)) : "";
    }
    return {};
}

void TablaPGA::FijarOrden(char tipo, const std::vector<int>& slots)
{
    std::vector<int>& orden = tipo == 'P' ? m_ordenProf : tipo == 'G' ? m_ordenGrup : m_ordenAsig;
    // The order is replaced but the grid is not rebuilt; Construir must run for it to show. For
    // example, slots {3, 3, -1, 5} become {3, 5} when both slots have abbreviations.
    orden.clear();
    std::vector<bool> visto(MaxEntidades, false);
    for (int slot : slots) {
        // A table row may name a slot twice or one beyond the array.
        if (slot < 0 || slot >= MaxEntidades || visto[slot] || AbrevEntidadPGA(tipo, slot).empty())
            continue;
        visto[slot] = true;
        orden.push_back(slot);
    }
}

std::vector<int> TablaPGA::OrdenDeTabla(Cursor& tabla)
{
    std::vector<int> slots;
    if (!tabla.Abierto() || tabla.Campo("ID") < 0)
        return slots;
    // The mark is taken before the rows are read and restored afterwards, so the current record is
    // kept.
    const int marca = tabla.Marca();
    const TablaDatos* datos = tabla.Tabla();
    const int campo = tabla.Campo("ID");
    const int filas = tabla.Cuenta();
    for (int fila = 0; fila < filas; ++fila) {
        // Rows follow the cursor's current order. A row whose ID cannot be read as a number is
        // skipped, and fractional IDs are truncated.
        const int registro = tabla.RegistroDeFila(fila);
        double id = -1;
        if (registro >= 0 && LeerNumero(datos->Valor(registro, campo), id))
            slots.push_back(static_cast<int>(id));
    }
    if (marca >= 0)
        tabla.IrAMarca(marca);
    return slots;
}

const std::vector<int>& TablaPGA::Orden(char tipo) const
{
    return tipo == 'P' ? m_ordenProf : tipo == 'G' ? m_ordenGrup : m_ordenAsig;
}

char TablaPGA::Tercero() const
{
    // With rows 'P' and columns 'G' this gives 'A'. The fallback 'A' is reached only when the axes
    // are equal or hold an unknown kind.
    for (char tipo : {'P', 'G', 'A'})
        if (tipo != m_filas && tipo != m_columnas)
            return tipo;
    return 'A';
}

bool TablaPGA::CambiarEje(bool columna, char tipo)
{
    if (tipo != 'P' && tipo != 'G' && tipo != 'A')
        return false;
    char& eje = columna ? m_columnas : m_filas;
    const char otro = columna ? m_filas : m_columnas;
    // Both axes must stay distinct, so asking for the other axis's kind, or for the current one,
    // changes nothing and does not rebuild.
    if (tipo == otro || tipo == eje)
        return false;
    eje = tipo;
    Construir();
    return true;
}

void TablaPGA::FijarEjes(char filas, char columnas)
{
    // Neither rebuilds nor validates the kinds; only an equal pair is refused.
    if (filas == columnas)
        return;
    m_filas = filas;
    m_columnas = columnas;
}

int TablaPGA::NumFilas() const
{
    return m_numFilas;
}

int TablaPGA::NumColumnas() const
{
    return m_numColumnas;
}

bool TablaPGA::Construir()
{
    // Text typed into a cell is dropped with every rebuild.
    TextoEdicion.clear();
    m_numFilas = static_cast<int>(Orden(m_filas).size());
    m_numColumnas = static_cast<int>(Orden(m_columnas).size());
    // Sized from the real axes (at most 400 x 400), never from a fixed room.
    try {
        m_celdas.assign(static_cast<std::size_t>(m_numFilas) * m_numColumnas, Ninguno);
    } catch (const std::bad_alloc&) {
        m_celdas.clear();
        m_numFilas = m_numColumnas = 0;
        return false;
    }
    // Where each slot stands on each axis, so a line finds its cell at once.
    std::vector<int> posFila(MaxEntidades, 0), posColumna(MaxEntidades, 0);
    for (int k = 0; k < m_numFilas; ++k)
        posFila[Orden(m_filas)[k]] = k + 1;
    for (int k = 0; k < m_numColumnas; ++k)
        posColumna[Orden(m_columnas)[k]] = k + 1;
    const int ultimo = std::min(NumAsig, CapAsig);
    for (int s = 0; s < ultimo; ++s) {
        const RegAsig& a = VecAsig[s];
        if (!Usada(a, s))
            continue;
        const int fila = IndiceDeTipo(a, m_filas);
        const int columna = IndiceDeTipo(a, m_columnas);
        if (fila < 0 || fila >= MaxEntidades || columna < 0 || columna >= MaxEntidades
            || !posFila[fila] || !posColumna[columna])
            continue;
        // A stale index (its entity deleted, the slot given to another)
        // must not put the line under a stranger.
        if (CampoDeTipo(a, m_filas) != AbrevEntidadPGA(m_filas, fila)
            || CampoDeTipo(a, m_columnas) != AbrevEntidadPGA(m_columnas, columna))
            continue;
        // When several lines match one cell, the highest slot is the one written last and is the
        // one shown.
        FijarCelda(s, posFila[fila], posColumna[columna]);
    }
    return true;
}

int TablaPGA::Indice(int fila, int columna) const
{
    if (fila < 1 || fila > m_numFilas || columna < 1 || columna > m_numColumnas)
        return -1;
    // Row-major and 0-based. With 3 columns, cell (2, 1) gives index 3.
    return (fila - 1) * m_numColumnas + (columna - 1);
}

int TablaPGA::ValorCelda(int fila, int columna) const
{
    const int k = Indice(fila, columna);
    // A cell outside the grid reads as Ninguno.
    return k < 0 ? Ninguno : m_celdas[k];
}

void TablaPGA::FijarCelda(int linea, int fila, int columna)
{
    const int k = Indice(fila, columna);
    if (k >= 0)
        m_celdas[k] = static_cast<std::uint16_t>(linea >= 0 && linea < CapAsig ? linea : Ninguno);
}

int TablaPGA::Entidad(char tipo, int posicion) const
{
    const std::vector<int>& orden = Orden(tipo);
    // Maps a 1-based axis position to its entity slot; a position off the axis gives Ninguno.
    return posicion >= 1 && posicion <= static_cast<int>(orden.size()) ? orden[posicion - 1]
                                                                        : Ninguno;
}

std::string TablaPGA::TituloFila(int fila) const
{
    return AbrevEntidadPGA(m_filas, Entidad(m_filas, fila));
}

std::string TablaPGA::TituloColumna(int columna) const
{
    return AbrevEntidadPGA(m_columnas, Entidad(m_columnas, columna));
}

std::string TablaPGA::TextoCelda(int fila, int columna) const
{
    return TextoLinea(ValorCelda(fila, columna));
}

std::string TablaPGA::TextoLinea(int linea) const
{
    const RegAsig* a = PtrAsig(linea);
    // Shows the field of the kind on neither axis, or a blank for no line.
    return a ? std::string(CampoDeTipo(*a, Tercero())) : std::string();
}

bool TablaPGA::MismaCelda(const RegAsig& a, int fila, int columna) const
{
    // Compares abbreviations only, so it also matches lines whose indexes Construir would reject
    // as stale.
    return CampoDeTipo(a, m_filas) == TituloFila(fila)
           && CampoDeTipo(a, m_columnas) == TituloColumna(columna);
}

std::vector<int> TablaPGA::LineasDeCelda(int fila, int columna) const
{
    // Lists every used line matching both headings, whether or not it is the one the cell shows.
    std::vector<int> lineas;
    if (Indice(fila, columna) < 0)
        return lineas;
    // Every cell of the grid asks at every repaint: the two headings are
    // read once, not once per line.
    const std::string deFila = TituloFila(fila);
    const std::string deColumna = TituloColumna(columna);
    const int ultimo = std::min(NumAsig, CapAsig);
    for (int s = 0; s < ultimo; ++s)
        if (Usada(VecAsig[s], s) && CampoDeTipo(VecAsig[s], m_filas) == deFila
            && CampoDeTipo(VecAsig[s], m_columnas) == deColumna)
            lineas.push_back(s);
    return lineas;
}

int TablaPGA::LineasEnCelda(int fila, int columna) const
{
    return static_cast<int>(LineasDeCelda(fila, columna).size());
}

ColorPGA TablaPGA::ColorCelda(int fila, int columna) const
{
    ColorPGA color;
    const int linea = ValorCelda(fila, columna);
    const int n = LineasEnCelda(fila, columna);
    // A cell counts as having several lines when two or more match it, or when one matches but the
    // cell shows none, as after NuevaAsig.
    const bool varias = n >= 2 || (n == 1 && linea == Ninguno);
    // The active cell tells first that it has another line to show; any
    // other cell first that its line is the active one's connection.
    if (varias && fila == FilaActiva && columna == ColumnaActiva) {
        color.clase = ColorPGA::Clase::Varias;
        return color;
    }
    const RegAsig* a = PtrAsig(linea);
    const RegAsig* activa = PtrAsig(ValorCelda(FilaActiva, ColumnaActiva));
    // Only connection numbers 1..999 count as a connection.
    const bool conectada = a && a->NCON >= 1 && a->NCON <= 999;
    if (a && activa && (a == activa || (conectada && a->NCON == activa->NCON))) {
        color.clase = ColorPGA::Clase::Destacado;
        return color;
    }
    if (varias) {
        color.clase = ColorPGA::Clase::Varias;
        return color;
    }
    if (!a)
        return color;
    // A connected line takes its connection's colours. When VecConex is absent it keeps the
    // default colour rather than falling back to its subject's.
    if (conectada) {
        if (VecConex) {
            color.clase = ColorPGA::Clase::Propio;
            color.fondo = VecConex[a->NCON].COLORFONDO;
            color.fuente = VecConex[a->NCON].COLORFUENT;
        }
        return color;
    }
    // An unconnected line takes its subject's colours; a subject that is not found leaves the
    // default colour.
    const int nombre = BuscarNomAsg(TextoDe(a->ASIG), Ninguno);
    if (nombre >= 0 && nombre < CapNomAsg) {
        color.clase = ColorPGA::Clase::Propio;
        color.fondo = VecNomAsg[nombre].COLORFONDO;
        color.fuente = VecNomAsg[nombre].COLORFUENT;
    }
    return color;
}

CamposPGA TablaPGA::CamposCelda(int fila, int columna) const
{
    CamposPGA campos;
    if (const RegAsig* a = PtrAsig(ValorCelda(fila, columna))) {
        campos.asig = TextoDe(a->ASIG);
        campos.prof = TextoDe(a->PROF);
        campos.grup = TextoDe(a->GRUP);
        campos.aula = TextoDe(a->AULA);
        campos.nalum = a->NALUM ? std::to_string(a->NALUM) : std::string();
        campos.nhoras = TextoDe(a->NHORAS);
        campos.sesi = TextoDe(a->SESI);
        campos.edificio = a->EDIFICIO ? std::string(1, a->EDIFICIO) : std::string();
        campos.tipo = a->TIPO ? std::string(1, a->TIPO) : std::string();
        // Negative values, and values from Indeterminado up, show blank.
        campos.ncon = Numero(a->NCON, 0, Indeterminado - 1);
        campos.nconflex = Numero(a->NCONFLEX, 0, Indeterminado - 1);
        campos.nivelcon = Numero(a->NIVELCON, 0, Indeterminado - 1);
        campos.sesicon = TextoDe(a->SESICON);
        return campos;
    }
    // An empty cell inside the grid starts with its two headings filled in, and the third kind
    // stays blank.
    if (Indice(fila, columna) < 0)
        return campos;
    campos.DeTipo(m_columnas) = TituloColumna(columna);
    campos.DeTipo(m_filas) = TituloFila(fila);
    return campos;
}

int TablaPGA::SlotLibre() const
{
    const int s = SlotLineaNueva();
    return s >= 0 ? s : Ninguno;
}

void TablaPGA::PonerEjes(RegAsig& a, int fila, int columna) const
{
    // Both the abbreviations and the slots come from the headings, so the line matches the cell on
    // both tests Construir applies.
    CopiarAbrev(a, m_columnas, TituloColumna(columna));
    IndiceDeTipo(a, m_columnas) = Entidad(m_columnas, columna);
    CopiarAbrev(a, m_filas, TituloFila(fila));
    IndiceDeTipo(a, m_filas) = Entidad(m_filas, fila);
}

int TablaPGA::EscribirCampos(int fila, int columna, const CamposPGA& campos)
{
    if (Indice(fila, columna) < 0 || !VecAsig)
        return Ninguno;
    int linea = ValorCelda(fila, columna);
    if (linea == Ninguno) {
        // An empty cell gets a new line only when SalirBusqueda has left typed text in
        // TextoEdicion; otherwise nothing is created.
        if (TextoEdicion.empty())
            return Ninguno;
        linea = SlotLibre();
        if (linea == Ninguno)
            return Ninguno;
        RegAsig& nueva = VecAsig[linea];
        VaciarAsig(nueva);
        nueva.Id = linea;
        NumAsig = std::max(NumAsig, linea + 1);
        // NumAsig is raised first so the slot lies within the counted lines when its identity is
        // given.
        OcuparSlotLinea(linea);
        PonerEjes(nueva, fila, columna);
        const char tercero = Tercero();
        // The third kind is taken from the typed fields, cut to four characters, and its slot is
        // looked up from that.
        CopiarAbrev(nueva, tercero, TextoDeTipo(campos, tercero));
        IndiceDeTipo(nueva, tercero) = BuscarDeTipo(tercero, CampoDeTipo(nueva, tercero));
        TextoEdicion.clear();
        FijarCelda(linea, fila, columna);
        EstructuraModificada = 1;
        DatosModificados = true;
    }
    RegAsig& a = VecAsig[linea];
    const CamposPGA antes = CamposCelda(fila, columna);
    CopiarTexto(a.AULA, campos.aula);
    a.IdxAula = campos.aula.empty() ? Ninguno : BuscarEntidad(VecAula, campos.aula, Ninguno, NumAula);
    // A blank or unreadable count reads -1 and is stored as 0; values above 999 become 999.
    a.NALUM = static_cast<std::int16_t>(std::clamp(LeerEntero(campos.nalum), 0, 999));
    CopiarTexto(a.NHORAS, campos.nhoras);
    CopiarTexto(a.SESI, campos.sesi);
    a.TIPO = Letra(campos.tipo);
    a.EDIFICIO = Letra(campos.edificio);
    a.NCON = Conexion(campos.ncon, 999);
    a.NCONFLEX = Conexion(campos.nconflex, 999);
    a.NIVELCON = Conexion(campos.nivelcon, 9);
    CopiarTexto(a.SESICON, campos.sesicon);
    // A blank typed over a number reads back the same: compare what the
    // fields show, not what was typed.
    if (!(CamposCelda(fila, columna) == antes))
        DatosModificados = true;
    return linea;
}

int TablaPGA::SalirBusqueda(int fila, int columna, const CamposPGA& campos)
{
    if (Indice(fila, columna) < 0)
        return Ninguno;
    const char tercero = Tercero();
    const std::string& texto = TextoDeTipo(campos, tercero);
    if (RegAsig* a = PtrAsig(ValorCelda(fila, columna))) {
        // Only the first four characters are compared, since that is all the field can hold; a
        // change also sets the structure flag.
        if (CampoDeTipo(*a, tercero) != std::string_view(texto).substr(0, 4)) {
            CopiarAbrev(*a, tercero, texto);
            IndiceDeTipo(*a, tercero) = BuscarDeTipo(tercero, CampoDeTipo(*a, tercero));
            EstructuraModificada = 1;
            DatosModificados = true;
        }
    } else {
        // With no line in the cell, the text is kept for EscribirCampos to create one.
        TextoEdicion = texto.substr(0, 4);
    }
    return EscribirCampos(fila, columna, campos);
}

int TablaPGA::OtraAsig(int fila, int columna)
{
    if (Indice(fila, columna) < 0)
        return Ninguno;
    const int actual = ValorCelda(fila, columna);
    const int total = std::min(NumAsig, CapAsig);
    int encontrada = Ninguno;
    if (total > 0) {
        // The search wraps around from the slot after the one shown. With 10 lines and slot 8
        // shown, it tries 9, 0, 1 … 7.
        const int inicio = actual == Ninguno ? 30000 % total : actual + 1;
        for (int k = 0; k < total && encontrada == Ninguno; ++k) {
            const int s = (inicio + k) % total;
            if (s != actual && Usada(VecAsig[s], s) && MismaCelda(VecAsig[s], fila, columna))
                encontrada = s;
        }
    }
    // When no other line matches, the cell is set to empty even if its shown line still belongs
    // there.
    FijarCelda(encontrada, fila, columna);
    return encontrada;
}

void TablaPGA::NuevaAsig(int fila, int columna)
{
    // Only the display is emptied; the line stays in VecAsig. The next typed text then creates a
    // new line, and ColorCelda marks the cell as holding several.
    FijarCelda(Ninguno, fila, columna);
}

int TablaPGA::MoverLinea(int fila, int columna, int filaDestino, int columnaDestino)
{
    if (Indice(fila, columna) < 0 || Indice(filaDestino, columnaDestino) < 0
        || (fila == filaDestino && columna == columnaDestino))
        return Ninguno;
    const RegAsig* origen = PtrAsig(ValorCelda(fila, columna));
    if (!origen)
        return Ninguno;
    // The line is copied before LiberarCelda clears its slot.
    const RegAsig movida = *origen;
    // The slot is freed as a deleted line is, so that no record of it is
    // written back to the table.
    LiberarCelda(fila, columna);
    // Shows another line that still belongs to the source cell, if any.
    OtraAsig(fila, columna);
    return PonerCopia(movida, filaDestino, columnaDestino);
}

int TablaPGA::PonerCopia(const RegAsig& linea, int fila, int columna)
{
    const int slot = SlotLibre();
    if (slot == Ninguno)
        return Ninguno;
    RegAsig& nueva = VecAsig[slot];
    nueva = linea;
    nueva.Id = slot;
    NumAsig = std::max(NumAsig, slot + 1);
    // The copy gets a fresh slot and identity, so it carries none of the original line's sessions.
    OcuparSlotLinea(slot);
    // The indexes go with the abbreviations, so the line stands in this
    // cell when the table is built again.
    PonerEjes(nueva, fila, columna);
    TextoEdicion.clear();
    FijarCelda(slot, fila, columna);
    EstructuraModificada = 1;
    DatosModificados = true;
    return slot;
}

bool TablaPGA::LiberarCelda(int fila, int columna)
{
    RegAsig* a = PtrAsig(ValorCelda(fila, columna));
    if (!a)
        return false;
    // The slot is cleared in VecAsig, not only hidden in the grid.
    VaciarAsig(*a);
    FijarCelda(Ninguno, fila, columna);
    EstructuraModificada = 1;
    DatosModificados = true;
    return true;
}

bool TablaPGA::CortarCelda(int fila, int columna)
{
    // The cell is freed only after the copy succeeded.
    return CopiarCelda(fila, columna) && LiberarCelda(fila, columna);
}

bool TablaPGA::CopiarCelda(int fila, int columna)
{
    if (Indice(fila, columna) < 0)
        return false;
    // The clipboard is cleared first, so copying an empty cell leaves nothing to paste.
    LineaCopiada = RegAsig{};
    const RegAsig* a = PtrAsig(ValorCelda(fila, columna));
    if (!a)
        return false;
    LineaCopiada = *a;
    return true;
}

int TablaPGA::PegarCelda(int fila, int columna)
{
    if (Indice(fila, columna) < 0 || !HayLineaCopiada() || !VecAsig)
        return Ninguno;
    // Always takes a new slot. A line the cell showed stays in VecAsig, and the pasted copy is the
    // one displayed.
    return PonerCopia(LineaCopiada, fila, columna);
}

bool TablaPGA::BorrarCelda(int fila, int columna)
{
    if (Indice(fila, columna) < 0)
        return false;
    // Deleting empties the clipboard as well as the cell.
    LineaCopiada = RegAsig{};
    return LiberarCelda(fila, columna);
}
