/*
 * Holds the preferences editor's logic apart from its widgets. CargarPreferencias fills an
 * EditorPref from the data frame's current record, and MostrarPreferencias builds the shown cells
 * from PrefBase and the conditions text. FijarCeldaPref edits the cells; SalirRejillaPref and
 * SalirMacroPref store the grid and the text. Every table write goes through EnRegistro, which
 * finds the record the editor loaded (by model slot, by abbreviation or by line ID) rather than
 * the grid's current row, and then copies the same data into the model's vectors. The EditorPref
 * is the only state shared between calls, apart from the model globals and DatosModificados.
 */
#include "editing/Preferencias.h"

#include "editing/TablaMemoria.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Configuracion.h"
#include "core/Disponibilidad.h"
#include "core/Interlocutor.h"
#include "core/Medidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>

namespace {

// The seven codes, in the order the space bar steps through them.
constexpr std::string_view CicloPref = ".pxzado";

bool EsEntidad(char tipo)
{
    return tipo == 'p' || tipo == 'g' || tipo == 'a';
}

// A view of one of the model's entity arrays: its base, how many entries are used (never more than
// the capacity) and its capacity.
struct Vector
{
    RegEntidad* vec;
    int cuenta;
    int capacidad;
};

Vector VectorDe(char tipo)
{
    switch (tipo) {
    case 'p':
        // The count is capped at the capacity, so a search by abbreviation never walks past the
        // array even when NumProf runs ahead of CapProf.
        return {VecProf, std::min(NumProf, CapProf), CapProf};
    case 'g':
        return {VecGrup, std::min(NumGrup, CapGrup), CapGrup};
    case 'a':
        return {VecAula, std::min(NumAula, CapAula), CapAula};
    // Any other kind, such as a line 's' or 0, gives a null base, which every caller tests before
    // indexing.
    default:
        return {nullptr, 0, 0};
    }
}

// The model's record of the entity shown: its slot while that slot is in
// use (a rename keeps it, a delete frees it); without a slot, found by its
// abbreviation. Null when there is none.
RegEntidad* EntidadMostrada(const EditorPref& editor)
{
    const Vector v = VectorDe(editor.TipoPref);
    // With a slot, the entry counts only while its Id still equals its index; an entry whose Id
    // differs is treated as gone and gives null, so a deleted entity is never written.
    if (v.vec && editor.SlotPref >= 0)
        return editor.SlotPref < v.capacidad && v.vec[editor.SlotPref].Id == editor.SlotPref
                   ? &v.vec[editor.SlotPref]
                   : nullptr;
    if (!v.vec || editor.NombrePref.empty())
        return nullptr;
    // Without a slot the entity is found by abbreviation, and the index is checked as real and in
    // range before it is used.
    const int i = BuscarEntidad(v.vec, editor.NombrePref, -1, v.cuenta);
    return EsIndiceReal(i) && i >= 0 && i < v.capacidad ? &v.vec[i] : nullptr;
}

const RegAsig* LineaMostrada(const EditorPref& editor)
{
    // The line must lie within the used part of VecAsig, and a slot whose Id is Ninguno is empty.
    if (editor.LineaPref < 0 || editor.LineaPref >= std::min(NumAsig, CapAsig))
        return nullptr;
    const RegAsig* a = PtrAsig(editor.LineaPref);
    return a && a->Id != Ninguno ? a : nullptr;
}

// Whether record r of tabla names the model slot in its ID column.
bool RegistroConSlot(const Cursor& tabla, int r, int slot)
{
    // Record numbers outside the table or on a deleted record are rejected before any field is
    // read.
    if (!tabla.Tabla() || r < 0 || r >= tabla.Tabla()->NumFisicos() || tabla.Tabla()->Borrado(r))
        return false;
    const FilaTabla fila(*tabla.Tabla(), r);
    const std::string id = fila.Texto("ID");
    // An all-blank ID is refused outright, so that a blank column, which Numero could read as 0,
    // does not match slot 0.
    return id.find_first_not_of(' ') != std::string::npos && fila.Numero("ID") == slot;
}

// The record the editor's teacher, group or room lives in: the one it was
// loaded from while that one still carries its slot, else the row of the
// table that does (the record was loaded while being inserted, or the table
// was written again). -1 when no row carries it: the record was deleted.
int RegistroDeEntidad(Cursor& tabla, int registro, int slot)
{
    // The loaded record is tried first; the scan below is needed only when the record moved or was
    // loaded while it was being inserted.
    if (RegistroConSlot(tabla, registro, slot))
        return registro;
    const int filas = tabla.Cuenta();
    // The scan goes by grid row and turns each row into its record number, so it visits only the
    // rows the cursor shows.
    for (int fila = 0; fila < filas; ++fila)
        if (const int r = tabla.RegistroDeFila(fila); RegistroConSlot(tabla, r, slot))
            return r;
    return -1;
}

// Runs escribir on the record the editor loaded, and puts the cursor back
// where it stood. The grid's cursor may have moved on before the editor is
// left: the write goes to the loaded record, never to the one that happens
// to be current, and only while that record still is what was loaded: a
// teacher, group or room by its model slot, which stays through a rename
// (the editor then takes the new abbreviation), a line by its ID. A deleted
// record never receives another's preferences.
template <typename F>
bool EnRegistro(Cursor* tabla, int registro, EditorPref& editor, F escribir)
{
    if (!tabla || !tabla->Abierto())
        return false;
    const bool entidad = EsEntidad(editor.TipoPref);
    if (entidad) {
        // An entity no longer present in the model is not written to the table either.
        if (!EntidadMostrada(editor))
            return false;
        // Only an entity with a slot is looked up again; without a slot the loaded record number
        // stands and is checked by ABREV below.
        if (editor.SlotPref >= 0)
            registro = RegistroDeEntidad(*tabla, registro, editor.SlotPref);
    }
    // -1 comes from a load made during an insert or from a scan that found no row, and means
    // nothing is written.
    if (registro < 0)
        return false;
    const int antes = tabla->NumeroRegistro();
    // The cursor must land exactly on the record; if the move fails or lands elsewhere, nothing is
    // written.
    if (antes != registro && (!tabla->IrAMarca(registro) || tabla->NumeroRegistro() != registro))
        return false;
    bool mismo = false;
    // A line must still carry the editor's line in its ID column. An entity with a slot was
    // already matched by RegistroDeEntidad. An entity without one must keep its abbreviation.
    if (!entidad)
        mismo = !tabla->Vacio("ID") && tabla->Entero("ID") == editor.LineaPref;
    else if (editor.SlotPref >= 0)
        mismo = true;
    else
        mismo = tabla->Texto("ABREV") == editor.NombrePref;
    // The record found becomes the loaded one, so later writes go straight to it, and the editor
    // takes up any new abbreviation.
    if (mismo && entidad) {
        editor.RegistroMaestro = registro;
        editor.NombrePref = tabla->Texto("ABREV");
    }
    const bool hecho = mismo && escribir(*tabla);
    // The cursor goes back only when it was moved and stood on a real record before.
    if (antes != registro && antes >= 0)
        tabla->IrAMarca(antes);
    return hecho;
}

// Width of a text column of tabla; 0 when it has no such column.
int AnchoCampo(const Cursor& tabla, std::string_view campo)
{
    // Campo answers a negative index for a missing column, which gives width 0, and callers read 0
    // as "no limit known".
    const int k = tabla.Campo(campo);
    if (k < 0 || !tabla.Tabla())
        return 0;
    return tabla.Tabla()->Campos()[k].longitud;
}

// Writes the fields into the current record and posts; cancels the edit
// when a write or the post fails. Answers whether it was stored.
bool GrabarCampos(Cursor& tabla, const std::vector<std::pair<std::string_view, std::string>>& campos)
{
    // The first failed write cancels the whole edit, so a half-written record is never posted.
    for (const auto& [campo, valor] : campos)
        if (!tabla.Escribir(campo, valor)) {
            tabla.CancelarEdicion();
            return false;
        }
    if (tabla.Grabar())
        return true;
    tabla.CancelarEdicion();
    return false;
}

// Parses the text into codigo and writes it back, giving the canonical text; codigo stays filled
// so the caller can copy the parsed conditions into the model.
std::string Normalizar(std::string_view texto, char* codigo)
{
    std::string copia(texto);
    TextoACondiciones(codigo, copia);
    return CondicionesATexto(codigo);
}

bool Blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void CargarEntidad(EditorPref& editor, Cursor& tabla, char tipo)
{
    editor.TipoPref = tipo;
    editor.NombrePref = tabla.Texto("ABREV");
    editor.TextoMacro = tabla.Texto("PREF");
    // The week's cells are split between two columns: for a week of 240 cells, 200 come from CUAD1
    // and 40 from CUAD2. A column shorter than its share leaves the remaining cells as they were
    // (the caller has set them to ".").
    const int semana = LongitudPreferencias();
    const std::string cuad1 = tabla.Texto("CUAD1");
    std::copy_n(cuad1.begin(), std::min<int>(cuad1.size(), std::min(semana, 200)),
                editor.PrefBase.begin());
    if (semana > 200) {
        const std::string cuad2 = tabla.Texto("CUAD2");
        std::copy_n(cuad2.begin(), std::min<int>(cuad2.size(), semana - 200),
                    editor.PrefBase.begin() + 200);
    }
    editor.TablaMaestra = &tabla;
    // A record still being inserted has no number of its own yet: the
    // cursor's is the record it left.
    editor.RegistroMaestro =
        tabla.Estado() == EstadoCursor::Insertando ? -1 : tabla.NumeroRegistro();
    // The slot is taken from the record, given the capacity of the matching model vector.
    editor.SlotPref = SlotDeRegistro(tabla, VectorDe(tipo).capacidad);
}

void CargarLinea(EditorPref& editor, int linea, std::string texto, Cursor* tabla)
{
    editor.TipoPref = 's';
    editor.TextoMacro = std::move(texto);
    // A line's name is its subject, taken from the model rather than from the table.
    editor.NombrePref = std::string(TextoDe(VecAsig[linea].ASIG));
    editor.LineaPref = linea;
    editor.TablaLinea = tabla;
    // Without a table the record is -1: EnRegistro then refuses to write, and a change reaches the
    // model alone.
    editor.RegistroLinea = tabla ? tabla->NumeroRegistro() : -1;
}

// The model's line of the record under the lines grid's cursor: the slot its
// ID names when that slot holds the same subject, group and teacher; else
// the first line with the record's subject, group, teacher, connection and
// conditions. -1 when none.
int LineaDeRegistro(const Cursor& tabla)
{
    const std::string asig = tabla.Texto("ASIG");
    const std::string grup = tabla.Texto("GRUP");
    const std::string prof = tabla.Texto("PROF");
    auto misma = [&](const RegAsig& a) {
        return a.Id != Ninguno && TextoDe(a.ASIG) == asig && TextoDe(a.GRUP) == grup
               && TextoDe(a.PROF) == prof;
    };
    const int lineas = std::min(NumAsig, CapAsig);
    // The ID is trusted only while that slot still holds the same subject, group and teacher; a
    // renumbered model falls through to the full search.
    if (!tabla.Vacio("ID")) {
        const int id = tabla.Entero("ID");
        if (id >= 0 && id < lineas && misma(VecAsig[id]))
            return id;
    }
    // A blank NCON is compared as Ninguno, the value an unconnected model line holds.
    const int ncon = tabla.Vacio("NCON") ? Ninguno : tabla.Entero("NCON");
    const std::string pref = tabla.Texto("PREF");
    // The fallback also needs the same connection and the same conditions, turned back into text,
    // so that two lines that differ only in those are told apart.
    for (int k = 0; k < lineas; ++k)
        if (misma(VecAsig[k]) && VecAsig[k].NCON == ncon
            && CondicionesATexto(VecAsig[k].Condiciones) == pref)
            return k;
    return -1;
}

// A CUAD column's cells of the week: its first n characters, "." where the
// column is shorter (as the table readers take it).
std::string Semana(std::string columna, std::size_t n)
{
    // Pads with "." or cuts: "px" with n = 4 gives "px..", so a short stored column compares equal
    // to a grid that is blank at its end.
    columna.resize(n, '.');
    return columna;
}

// Half-hour cells as hours with one decimal, at least three characters wide,
// whatever the locale ("5.5", "0.0", "-0.5").
std::string Horas(int medias)
{
    // Integer division truncates toward zero: 11 gives 5 and remainder 5, "5.5". For -1, -1 / 2 is
    // 0, which would print "0.5", so the sign is added back, giving "-0.5". For -3 the result is
    // "-1.5" without that step.
    const int resto = medias % 2 != 0 ? 5 : 0;
    std::string texto = std::to_string(medias / 2) + "." + std::to_string(resto);
    if (medias < 0 && medias / 2 == 0)
        texto = "-" + texto;
    if (texto.size() < 3)
        texto.insert(0, 3 - texto.size(), ' ');
    return texto;
}

} // namespace

bool CodigoPrefValido(char codigo)
{
    // The null character is refused outright; any other character must be one of the seven codes.
    return codigo != 0 && CicloPref.find(codigo) != std::string_view::npos;
}

char CodigoDeTecla(char tecla)
{
    // Only ASCII capitals are folded: 'P' becomes 'p', and 'Q' becomes 'q', which is no code and
    // gives ".".
    if (tecla >= 'A' && tecla <= 'Z')
        tecla = static_cast<char>(tecla - 'A' + 'a');
    return CodigoPrefValido(tecla) ? tecla : '.';
}

char SiguienteCodigoPref(char codigo)
{
    // The cycle wraps: "o", the last code at index 6, is followed by index 0, "."; "p" is followed
    // by "x".
    const std::size_t k = codigo ? CicloPref.find(codigo) : std::string_view::npos;
    return k == std::string_view::npos ? '.' : CicloPref[(k + 1) % CicloPref.size()];
}

int IndiceCeldaPref(int hora, int columna)
{
    // Each day takes 2 * NumHoras cells, hour by hour, each hour split into its two halves. With
    // NumHoras = 6, hour 2 in column 3 (day 1, second half) is 12 + 4 + 1 = 17.
    return (columna / 2) * 2 * NumHoras + 2 * hora + columna % 2;
}

bool SiguienteCeldaPref(int& hora, int& columna)
{
    // With half hours the last column is the second half of the last day; without them second
    // halves are hidden, so with five days the last column is 8 rather than 9.
    const int ultima = UsarMediasHoras ? 2 * NumDias - 1 : 2 * NumDias - 2;
    if (columna >= ultima) {
        if (hora + 1 >= NumHoras)
            return false;
        ++hora;
        columna = 0;
        return true;
    }
    ++columna;
    // Without half hours the odd, hidden columns are stepped over: column 0 is followed by column
    // 2.
    if (!UsarMediasHoras && columna % 2 != 0)
        ++columna;
    return true;
}

void MostrarPreferencias(EditorPref& editor)
{
    // PrefVista starts blank, while PrefBase keeps its cells and is only brought to MaxCeldas.
    editor.PrefVista.assign(MaxCeldas, '.');
    editor.PrefBase.resize(MaxCeldas, '.');
    editor.EdicionBase = false;
    if (EsEntidad(editor.TipoPref)) {
        editor.PrefMacro.assign(MaxCeldas, '.');
        char codigo[LongCondiciones];
        std::string texto = editor.TextoMacro;
        TextoACondiciones(codigo, texto);
        ExpandirCondiciones(editor.PrefMacro.data(), codigo, 1);
        editor.PrefVista = editor.PrefMacro;
        const int semana = CeldasSemana();
        // The base shows only where the conditions leave a cell "."; a condition's "x" on cell 3
        // hides a base "p" there. Cells past the week show the macro alone.
        for (int c = 0; c < semana && c < MaxCeldas; ++c)
            if (editor.PrefVista[c] == '.')
                editor.PrefVista[c] = editor.PrefBase[c];
        editor.EdicionBase = true;
    } else if (editor.TipoPref != 0) {
        // A line shows its combined availability, and all three strings are made equal, so a typed
        // cell springs back to the same value.
        if (LineaMostrada(editor))
            DisponibilidadAsig(editor.LineaPref, editor.PrefVista.data(), 0);
        editor.PrefBase = editor.PrefMacro = editor.PrefVista;
    } else {
        editor.PrefMacro.assign(MaxCeldas, '.');
    }
}

void CargarPreferencias(EditorPref& editor, TDataMod& dm, PaginaMarco pagina, Cursor* tablaActual,
                        Cursor* tablaMaestra, std::string_view campo, int lineaPGA)
{
    // Everything is reset first, so any early break below leaves an empty editor (TipoPref 0) that
    // writes nothing.
    editor.TipoPref = 0;
    editor.RejillaPendiente = false;
    editor.LineaPref = -1;
    editor.NombrePref.clear();
    editor.PrefBase.assign(MaxCeldas, '.');
    editor.TextoMacro.clear();
    editor.TablaMaestra = editor.TablaLinea = nullptr;
    editor.RegistroMaestro = editor.RegistroLinea = -1;
    editor.SlotPref = -1;

    switch (pagina) {
    case PaginaMarco::Asig: {
        if (!tablaActual || !tablaActual->Abierto() || tablaActual->Fila() < 0)
            break;
        Cursor& t = *tablaActual;
        const std::string grup = t.Texto("GRUP");
        const std::string prof = t.Texto("PROF");
        const std::string aula = t.Texto("AULA");
        Cursor* lista = nullptr;
        char tipo = 0;
        std::string nombre;
        // The column under the cursor chooses the entity. A teacher starting with "*" or a room
        // containing "*" is not looked up, and the line itself is loaded instead.
        if (campo == "GRUP" && !grup.empty()) {
            lista = &dm.TablaGrupList, tipo = 'g', nombre = grup;
        } else if (campo == "PROF" && !prof.empty() && prof[0] != '*') {
            lista = &dm.TablaProfList, tipo = 'p', nombre = prof;
        } else if (campo == "AULA" && !aula.empty() && aula.find('*') == std::string::npos) {
            lista = &dm.TablaAulaList, tipo = 'a', nombre = aula;
        }
        if (lista) {
            // The look-up view is opened when needed; if it cannot be opened, or the abbreviation
            // is not found, the editor stays empty.
            if (!lista->Abierto() && !lista->Abrir())
                break;
            lista->FijarIndice("ABREV");
            if (lista->Buscar(nombre))
                CargarEntidad(editor, *lista, tipo);
            break;
        }
        const int linea = LineaDeRegistro(t);
        if (linea >= 0)
            CargarLinea(editor, linea, t.Texto("PREF"), &t);
        break;
    }
    case PaginaMarco::PGA: {
        if (lineaPGA < 0 || lineaPGA >= std::min(NumAsig, CapAsig)
            || VecAsig[lineaPGA].Id == Ninguno)
            break;
        // The text is stored in the lines table only when its current
        // record is the cross table's line; otherwise the model's text is
        // shown and a change reaches the model alone.
        Cursor& t = dm.TablaAsig;
        // The line's table is used only when its current record is that same line by ID; otherwise
        // TablaLinea stays null and only the model receives changes.
        const bool situada = t.Abierto() && t.Fila() >= 0 && !t.Vacio("ID")
                             && t.Entero("ID") == lineaPGA;
        CargarLinea(editor, lineaPGA,
                    situada ? t.Texto("PREF") : CondicionesATexto(VecAsig[lineaPGA].Condiciones),
                    situada ? &t : nullptr);
        break;
    }
    case PaginaMarco::Profes:
    case PaginaMarco::Grupos:
    case PaginaMarco::Aulas: {
        // Nothing is loaded unless a non-empty master table has a current row.
        if (!tablaActual || !tablaMaestra || !tablaMaestra->Abierto()
            || tablaMaestra->Cuenta() == 0 || tablaMaestra->Fila() < 0)
            break;
        const char tipo = pagina == PaginaMarco::Profes   ? 'p'
                          : pagina == PaginaMarco::Grupos ? 'g'
                                                          : 'a';
        CargarEntidad(editor, *tablaMaestra, tipo);
        break;
    }
    default:
        break;
    }
    // Redisplay runs on every path, so an emptied editor shows all ".".
    MostrarPreferencias(editor);
}

bool FijarCeldaPref(EditorPref& editor, int i, char codigo)
{
    // A refused code or a cell outside the week returns before DatosModificados is touched.
    if (!CodigoPrefValido(codigo) || i < 0 || i >= CeldasSemana() || i >= MaxCeldas)
        return false;
    DatosModificados = true;
    editor.PrefVista[i] = codigo;
    if (!editor.EdicionBase)
        editor.PrefVista[i] = editor.PrefMacro[i];
    // A cell set by the conditions keeps the conditions' code whatever was typed.
    if (editor.PrefMacro[i] != '.') {
        editor.PrefVista[i] = editor.PrefMacro[i];
        return false;
    }
    if (!editor.EdicionBase)
        return false;
    editor.PrefBase[i] = editor.PrefVista[i];
    // Without half hours a typed cell stands for the whole hour.
    if (!UsarMediasHoras && i + 1 < MaxCeldas)
        editor.PrefBase[i + 1] = editor.PrefVista[i];
    // Marks the grid so that SalirRejillaPref stores it on leaving.
    editor.RejillaPendiente = true;
    return true;
}

bool CondicionesLegibles(std::string_view texto, Interlocutor& usuario)
{
    // A group the parse cannot read would be dropped or read otherwise
    // without a word, and what follows it with it: the text is refused.
    texto = texto.substr(0, texto.find('\0'));
    const std::size_t desde = PrimerGrupoNoLeido(texto);
    if (desde == std::string_view::npos)
        return true;
    std::string resto(texto.substr(desde));
    // Trailing blanks are trimmed from the part quoted to the user.
    while (!resto.empty() && Blanco(resto.back()))
        resto.pop_back();
    usuario.Avisar(Titulo::Atencion,
                   RellenarTexto(TraducirFormato("SCondicNoValidas",
                                                 "No se entienden las condiciones desde "
                                                 "\"%s\"; se mantienen las anteriores."),
                                 {resto}));
    return false;
}

int SalirMacroPref(EditorPref& editor, std::string_view texto, Interlocutor& usuario)
{
    if (!CondicionesLegibles(texto, usuario))
        return 0;
    char codigo[LongCondiciones];
    const std::string normal = Normalizar(texto, codigo);
    // With nothing loaded the text is only kept in the editor.
    if (editor.TipoPref == 0) {
        editor.TextoMacro = normal;
        return 1;
    }
    // The flag is rebuilt at the end from its old value and whether a write happened, so
    // re-entering the same text does not mark the data modified.
    const bool antes = DatosModificados;
    const bool linea = !EsEntidad(editor.TipoPref);
    Cursor* tabla = linea ? editor.TablaLinea : editor.TablaMaestra;
    const int registro = linea ? editor.RegistroLinea : editor.RegistroMaestro;
    bool cambio = false;
    bool larga = false;
    bool fallo = false;
    EnRegistro(tabla, registro, editor, [&](Cursor& t) {
        const int ancho = AnchoCampo(t, "PREF");
        // The length is checked against the PREF column: a 45-character text in a 40-wide column
        // is refused and not written.
        larga = ancho > 0 && static_cast<int>(normal.size()) > ancho;
        // An unchanged text returns false without counting as a failure, so the model and the
        // display are still updated below.
        if (larga || t.Texto("PREF") == normal)
            return false;
        cambio = GrabarCampos(t, {{"PREF", normal}});
        fallo = !cambio;
        return cambio;
    });
    if (larga) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SCondicLargas", "Las condiciones no caben en su columna; "
                                                 "se mantienen las anteriores."));
        return 0;
    }
    if (fallo)
        return 0;
    // This is also reached when the record could not be located (no table, a moved or deleted
    // record): the text then goes to the editor and to whatever model entry is still present.
    editor.TextoMacro = normal;
    if (linea) {
        if (LineaMostrada(editor))
            std::memcpy(PtrAsig(editor.LineaPref)->Condiciones, codigo, LongCondiciones);
    } else if (RegEntidad* e = EntidadMostrada(editor)) {
        std::memcpy(e->Condiciones, codigo, LongCondiciones);
    }
    MostrarPreferencias(editor);
    DatosModificados = antes || cambio;
    return 1;
}

bool SeguirEntidadPref(EditorPref& editor)
{
    // Only an entity with a slot can follow a rename; a record without a slot is found by its old
    // abbreviation.
    if (!EsEntidad(editor.TipoPref) || editor.SlotPref < 0)
        return false;
    const RegEntidad* e = EntidadMostrada(editor);
    if (!e || TextoDe(e->ABREV) == editor.NombrePref)
        return false;
    editor.NombrePref = std::string(TextoDe(e->ABREV));
    return true;
}

void SalirRejillaPref(EditorPref& editor)
{
    if (!EsEntidad(editor.TipoPref) || !editor.RejillaPendiente)
        return;
    editor.RejillaPendiente = false;
    const bool antes = DatosModificados;
    const int semana = LongitudPreferencias();
    // A week of 240 cells stores 200 cells in CUAD1 and 40 in CUAD2; a week of 150 cells stores
    // all 150 in CUAD1 and an empty CUAD2.
    const std::string cuad1 = editor.PrefBase.substr(0, std::min(semana, 200));
    const std::string cuad2 = semana > 200 ? editor.PrefBase.substr(200, semana - 200) : "";
    bool cambio = false;
    EnRegistro(editor.TablaMaestra, editor.RegistroMaestro, editor, [&](Cursor& t) {
        // The stored columns are padded before the comparison, so a shorter column that reads as
        // "." cells is not rewritten for nothing.
        if (Semana(t.Texto("CUAD1"), cuad1.size()) != cuad1
            || Semana(t.Texto("CUAD2"), cuad2.size()) != cuad2)
            cambio = GrabarCampos(t, {{"CUAD1", cuad1}, {"CUAD2", cuad2}});
        return cambio;
    });
    // The model takes the grid even when the table record could not be reached, as long as the
    // entity is still in the model.
    if (RegEntidad* e = EntidadMostrada(editor))
        std::memcpy(e->Preferencias, editor.PrefBase.data(), semana);
    DatosModificados = antes || cambio;
}

void CortarPref(EditorPref& editor, Interlocutor& usuario)
{
    // Cut copies first, so the clipboard keeps the grid and the text from before the clearing.
    CopiarPref(editor);
    editor.PrefBase.assign(MaxCeldas, '.');
    editor.TextoMacro.clear();
    // An entity's cleared grid is marked for storing on leaving; a line's emptied text is stored
    // at once.
    editor.RejillaPendiente = EsEntidad(editor.TipoPref);
    if (editor.TipoPref == 's')
        SalirMacroPref(editor, editor.TextoMacro, usuario);
    MostrarPreferencias(editor);
}

void CopiarPref(EditorPref& editor)
{
    // The whole PrefBase is copied, including cells past the week.
    editor.PortaPref = editor.PrefBase;
    editor.PortaMacro = editor.TextoMacro;
    editor.HayPorta = true;
}

void PegarPref(EditorPref& editor, Interlocutor& usuario)
{
    if (!editor.HayPorta)
        return;
    editor.PrefBase = editor.PortaPref;
    editor.TextoMacro = editor.PortaMacro;
    editor.RejillaPendiente = EsEntidad(editor.TipoPref);
    if (editor.TipoPref == 's')
        SalirMacroPref(editor, editor.TextoMacro, usuario);
    MostrarPreferencias(editor);
}

int ReescribirPreferenciasEnTablas(TDataMod& dm)
{
    struct Entidades
    {
        Cursor* tabla;
        const RegEntidad* vec;
        int capacidad;
    };
    const Entidades todas[] = {{&dm.TablaProf, VecProf, CapProf},
                               {&dm.TablaGrup, VecGrup, CapGrup},
                               {&dm.TablaAula, VecAula, CapAula}};
    const bool antes = DatosModificados;
    // The previous value of GrabandoTablas is restored at the end, so a call made while tables are
    // already being written keeps that state.
    const auto grabando = dm.GrabandoTablas;
    // One record after another: no handler reloads the editor meanwhile.
    dm.GrabandoTablas = 1;
    int resultado = 1;
    for (const Entidades& e : todas) {
        // Vectors that were never allocated are skipped.
        if (!e.vec)
            continue;
        const bool recorrida = RecorrerTabla(*e.tabla, [&](Cursor& t) {
            const int s = SlotDeRegistro(t, e.capacidad);
            // A record whose slot is out of range, freed, or holding another abbreviation is left
            // as it stands.
            if (s < 0 || e.vec[s].Id != s || TextoDe(e.vec[s].ABREV) != t.Texto("ABREV"))
                return;
            const std::string cuad1 = ParteCuad(e.vec[s].Preferencias, 0);
            const std::string cuad2 = ParteCuad(e.vec[s].Preferencias, 200);
            // A record is written only when a column differs. A failed write sets the result to 0,
            // but the walk goes on to the remaining records.
            if ((t.Texto("CUAD1") != cuad1 || t.Texto("CUAD2") != cuad2)
                && !GrabarCampos(t, {{"CUAD1", cuad1}, {"CUAD2", cuad2}}))
                resultado = 0;
        });
        if (!recorrida)
            resultado = 0;
    }
    dm.GrabandoTablas = grabando;
    DatosModificados = antes;
    return resultado;
}

RecuentoPref RecuentoPreferencias(const EditorPref& editor)
{
    RecuentoPref r;
    int tot = 0, real = 0, disp = 0;
    const int lineas = std::min(NumAsig, CapAsig);
    if (EsEntidad(editor.TipoPref)) {
        // Tot adds the half hours of every used line that names the entity in its teacher, group
        // or room column.
        for (int k = 0; k < lineas; ++k) {
            const RegAsig& a = VecAsig[k];
            if (a.Id == Ninguno)
                continue;
            const std::string_view nombre = editor.TipoPref == 'p'   ? TextoDe(a.PROF)
                                            : editor.TipoPref == 'g' ? TextoDe(a.GRUP)
                                                                     : TextoDe(a.AULA);
            if (nombre == editor.NombrePref)
                tot += LeerMedias(TextoDe(a.NHORAS));
        }
        if (const RegEntidad* e = EntidadMostrada(editor)) {
            const int i = e->Id;
            r.nombre = std::string(TextoDe(e->ABREV)) + " >> ";
            if (editor.TipoPref == 'g')
                r.nombre += std::string(TextoDe(e->TURNO)) + " " + std::string(TextoDe(e->NIVEL))
                            + " " + std::string(TextoDe(e->CURSO)) + " "
                            + std::string(TextoDe(e->GRUPO));
            else
                r.nombre += std::string(TextoDe(e->NOMBRE));
            // Real comes from the model's class hours of the entity's slot, and Disp from the
            // cells its grid and conditions allow.
            real = editor.TipoPref == 'p'   ? HorasClaseProf(i)
                   : editor.TipoPref == 'g' ? HorasClaseGrupo(i)
                                            : HorasClaseAula(i);
            disp = ContarHorasPermitidas(e->Preferencias, e->Condiciones);
            // A teacher also counts each VecAsigProf entry that lists them in any position: the
            // subject's group hours times that position's NGR.
            if (editor.TipoPref == 'p' && VecAsigProf)
                for (int k = 0; k < std::min(NumAsigProf, CapAsigProf); ++k) {
                    const RegAsigProf& f = VecAsigProf[k];
                    if (f.Id == Ninguno)
                        continue;
                    for (int c = 0; c < ProfesPorAsigProf; ++c)
                        if (TextoDe(f.PR[c]) == editor.NombrePref)
                            tot += HorasAsigGrupo(TextoDe(f.ASIG), TextoDe(f.NIVEL),
                                                  TextoDe(f.CURSO))
                                   * f.NGR[c];
                }
        }
    } else if (const RegAsig* a = editor.TipoPref ? LineaMostrada(editor) : nullptr) {
        // The line's subject name is added only when its index points into VecNomAsg.
        if (EsIndiceReal(a->IdxNomAsg) && a->IdxNomAsg >= 0 && a->IdxNomAsg < CapNomAsg
            && VecNomAsg)
            r.nombre = std::string(TextoDe(a->ASIG)) + " >> "
                       + std::string(TextoDe(VecNomAsg[a->IdxNomAsg].NOMBRE));
        // For a line, Tot and Real are both its own hours, and Disp counts the shown availability.
        tot = real = LeerMedias(TextoDe(a->NHORAS));
        disp = ContarHorasPermitidas(editor.PrefVista.data(), a->Condiciones);
    }
    r.recuento = Traducir("STot", "Tot") + ":" + Horas(tot) + " " + Traducir("SReal", "Real")
                 + ":" + Horas(real) + " " + Traducir("SDisp", "Disp") + ":" + Horas(disp) + " ";
    return r;
}

std::vector<std::vector<std::string>> TextosResumenPref(const int* tabla)
{
    // Days and hours are clamped to the model's maxima, so the table never grows past them.
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int horas = std::clamp(NumHoras, 0, MaxHoras);
    std::vector<std::vector<std::string>> t(horas + 3, std::vector<std::string>(2 * dias + 1));
    t[1][0] = Traducir("SHora", "Hora");
    for (int d = 0; d < dias; ++d) {
        // Day names are not assumed to end in a null character and are read up to LongPalabra
        // characters.
        t[0][2 * d + 1] = std::string(NombresDias[d], strnlen(NombresDias[d], LongPalabra));
        if (UsarMediasHoras) {
            t[1][2 * d + 1] = "1\xAA/2";
            t[1][2 * d + 2] = "2\xAA/2";
        }
        t[2][2 * d + 1] = t[2][2 * d + 2] = ".p/xz";
    }
    for (int h = 0; h < horas; ++h) {
        const std::string numero = std::to_string(h + 1);
        // Hour numbers are right-aligned in two characters: 3 becomes " 3".
        t[h + 3][0] = numero.size() < 2 ? " " + numero : numero;
        if (!tabla)
            continue;
        for (int d = 0; d < dias; ++d) {
            // The counters hold four ints for each (day, hour), day by day: with 6 hours, day 1
            // and hour 2 start at (6 + 2) * 4 = 32. The first pair is the first half's
            // allowed/prohibited, the second pair the second half's.
            const int* c = tabla + (d * horas + h) * 4;
            t[h + 3][2 * d + 1] = std::to_string(c[0]) + "/" + std::to_string(c[1]);
            t[h + 3][2 * d + 2] = std::to_string(c[2]) + "/" + std::to_string(c[3]);
        }
    }
    return t;
}
