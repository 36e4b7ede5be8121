/*
 * Turns the solution grids into drawing lists and texts. Helpers map a view code to its cell
 * configuration and entity array, and TextoCampo gives the text of one field code for a session or
 * a cell. MedirRejilla sizes the grid, and PosicionCelda maps a clicked column and row to a day,
 * half-hour cell and entity. ComponerCelda does the same mapping, then fills a ContenidoCelda with
 * fill, line, text, focus and label operations. Header cells are filled directly, while timetable
 * cells go through a Compositor whose Horario draws each half, one band per ring part,
 * continuation lines, permutation digits, cut lines and focus.
 */
#include "solution/CeldaSoluc.h"

#include "solution/SeleccionVista.h"

#include "solution/EstadoSoluc.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

// Any other view code, VistaProf included, gets the teacher configuration.
VistaCelda ConfigDeVista(int vista)
{
    switch (vista) {
    case VistaGrup:
        return CeldaGrupo;
    case VistaAula:
        return CeldaAula;
    case VistaProfes:
        return CeldaProfesores;
    case VistaGrupos:
        return CeldaGrupos;
    case VistaAulas:
        return CeldaAulas;
    default:
        return CeldaProfesor;
    }
}

// Group views read VecGrup, room views VecAula, and every other view VecProf.
RegEntidad* VectorDeVista(int vista)
{
    switch (vista) {
    case VistaGrup:
    case VistaGrupos:
        return VecGrup;
    case VistaAula:
    case VistaAulas:
        return VecAula;
    default:
        return VecProf;
    }
}

// Teachers are titled by full name, other entities by abbreviation; an index out of range gives an
// empty title.
std::string_view TituloFilaUnaFila(const RegEntidad* vector, int e)
{
    if (e < 0 || e >= CuentaDeVector(vector))
        return {};
    return vector == VecProf ? TextoDe(vector[e].NOMBRE) : TextoDe(vector[e].ABREV);
}

// Clamped to the array's capacity, so a damaged count never indexes past it. An unknown or null
// pointer counts 0.
int CuentaDeVector(const RegEntidad* vector)
{
    if (!vector)
        return 0;
    if (vector == VecProf)
        return std::clamp(NumProf, 0, CapProf);
    if (vector == VecGrup)
        return std::clamp(NumGrup, 0, CapGrup);
    if (vector == VecAula)
        return std::clamp(NumAula, 0, CapAula);
    return 0;
}

int CapacidadDeVector(const RegEntidad* vector)
{
    if (!vector)
        return 0;
    if (vector == VecProf)
        return CapProf;
    if (vector == VecGrup)
        return CapGrup;
    if (vector == VecAula)
        return CapAula;
    return 0;
}

namespace {

// A null or unknown pointer falls through to the room type.
int TipoDeVector(const RegEntidad* vector)
{
    if (vector && vector == VecProf)
        return TipoProf;
    if (vector && vector == VecGrup)
        return TipoGrupo;
    return TipoAula;
}

// At least one line, at most MaxBandas, whatever the configuration holds.
int NumLineasConfig(const ConfigCelda& config)
{
    return std::clamp(static_cast<int>(config.NumLineas), 1, MaxBandas);
}

// For example, 100 cells a week at 20 a day gives 5 days. With no cells a day it gives 0 instead
// of dividing by zero.
int DiasSemana()
{
    return CeldasDia() > 0 ? CeldasSemana() / CeldasDia() : 0;
}

// Case-blind for ASCII letters only: a to z are folded by 32, and every other byte must match
// exactly.
bool IgualCodigo(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        const auto mayus = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
        if (mayus(x) != mayus(y))
            return false;
    }
    return true;
}

// Truncates to capacity - 1 bytes and always terminates. For example, capacity 4 and "Lunes" give
// "Lun".
void Copiar(char* destino, int capacidad, std::string_view texto)
{
    if (capacidad <= 0)
        return;
    const std::size_t n = std::min(texto.size(), static_cast<std::size_t>(capacidad - 1));
    std::memcpy(destino, texto.data(), n);
    destino[n] = 0;
}

// A short text of the hour table: a length byte, then up to 10 characters.
std::string_view TextoCorto(std::uint8_t longitud, const char (&texto)[10])
{
    // A length byte above 10 is clamped, so the view never reads past the array.
    return std::string_view(texto, std::min<std::size_t>(longitud, 10));
}

} // namespace

// Skips leading spaces and reads the leading integer, so " 55" gives 55. Text with no digits
// leaves minutos at 0, as does a row out of range.
int MinutosFila(int fila)
{
    if (fila < 0 || fila >= NumFilasHoras)
        return 0;
    const std::string_view texto =
        TextoCorto(TablaHoras[fila].LongDuracion, TablaHoras[fila].Duracion);
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    int minutos = 0;
    std::from_chars(texto.data() + i, texto.data() + texto.size(), minutos);
    return minutos;
}

namespace {

// Any index past UltimaSesion or negative gives null, so callers treat it as no part.
const RegSesion* ParteValida(int p)
{
    return p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
}

bool EnRango(int i, int cuenta)
{
    return i >= 0 && i < cuenta;
}

// The part that occupies a cell, or -1 for a free cell or a damaged value.
int ParteDeCelda(const RegEntidad& entidad, int c)
{
    if (!entidad.Celdas || c < 0 || c >= MaxCeldas)
        return -1;
    const int p = entidad.Celdas[c];
    return ParteValida(p) ? p : -1;
}

// If the context cell is not held by p, counting starts one half-hour later, at the second half.
// The loop steps by half-hours or whole hours and adds each row's minutes while the cell still
// holds a part of the same session. For example, whole hours with p at cells 4 and 6 but not 8
// give MinutosFila(4) + MinutosFila(6).
int MinutosSesion(int p, const ContextoCampo& contexto)
{
    const int cuenta = CuentaDeVector(contexto.vector);
    if (!EnRango(contexto.entidad, cuenta))
        return 0;
    const RegEntidad& entidad = contexto.vector[contexto.entidad];
    const int dia = CeldasDia();
    const int base = contexto.dia * dia;
    int s = contexto.celda;
    if (ParteDeCelda(entidad, base + s) != p)
        ++s;
    const int paso = UsarMediasHoras ? 1 : 2;
    const int tipo = TipoDeVector(contexto.vector);
    int minutos = 0;
    for (int k = s; k < dia; k += paso) {
        const int q = ParteDeCelda(entidad, base + k);
        if (q < 0 || !PartesEntidadEnHora(p, q, base + s, base + k, tipo, contexto.entidad))
            break;
        minutos += MinutosFila(k);
    }
    return minutos;
}

// snprintf truncates to capacity, so a long number is cut but stays terminated.
void Formatear(char* destino, int capacidad, const char* formato, int valor)
{
    std::snprintf(destino, static_cast<std::size_t>(capacidad), formato, valor);
}

} // namespace

// A reassigned teacher wins, then the session's own. An Indeterminado teacher falls back to the
// assigned one, and anything else gives Ninguno. Indeterminado is the upper bound of a real index.
int ProfMostrado(const RegSesion& parte)
{
    if (parte.ProfReasig >= 0 && parte.ProfReasig < Indeterminado)
        return parte.ProfReasig;
    if (parte.Prof >= 0 && parte.Prof < Indeterminado)
        return parte.Prof;
    if (parte.Prof == Indeterminado && parte.ProfAsignado >= 0
        && parte.ProfAsignado < Indeterminado)
        return parte.ProfAsignado;
    return Ninguno;
}

// Like ProfMostrado, but without the assigned fallback.
int GrupMostrado(const RegSesion& parte)
{
    if (parte.GrupReasig >= 0 && parte.GrupReasig < Indeterminado)
        return parte.GrupReasig;
    if (parte.Grup >= 0 && parte.Grup < Indeterminado)
        return parte.Grup;
    return Ninguno;
}

// Same order as ProfMostrado: reassigned room, own room, then the assigned room when the own is
// Indeterminado.
int AulaMostrado(const RegSesion& parte)
{
    if (parte.AulaReasig >= 0 && parte.AulaReasig < Indeterminado)
        return parte.AulaReasig;
    if (parte.Aula >= 0 && parte.Aula < Indeterminado)
        return parte.Aula;
    if (parte.Aula == Indeterminado && parte.AulaAsignada >= 0
        && parte.AulaAsignada < Indeterminado)
        return parte.AulaAsignada;
    return Ninguno;
}

// Starts from an all-'.' week, then expands the entity's conditions into it. A condition mark at
// the cell wins over the stored preference, and a zero preference shows as '.'. Cells outside the
// entity count or the week also give '.'.
char MarcaPreferencia(const RegEntidad* vector, int entidad, int dia, int celda)
{
    if (!EnRango(entidad, CuentaDeVector(vector)) || !EnRango(celda, CeldasDia()))
        return '.';
    const int c = dia * CeldasDia() + celda;
    if (!EnRango(c, CeldasSemana()))
        return '.';
    char cadena[MaxCeldas + 1];
    std::memset(cadena, '.', MaxCeldas);
    cadena[MaxCeldas] = 0;
    ExpandirCondiciones(cadena, vector[entidad].Condiciones, 1);
    if (cadena[c] != '.')
        return cadena[c];
    const char propia = vector[entidad].Preferencias[c];
    return propia ? propia : '.';
}

// Pref and Hora need no part, so they work for free cells (p = -1). The other codes need a valid
// part. A known code whose entity is missing falls through the chain to the final else and answers
// false, like an unknown code. destino is emptied first, so false always leaves an empty text.
// Edif, Con and NAI answer true even when they write nothing.
bool TextoCampo(const char* codigo, int p, const ContextoCampo& contexto, char* destino,
                int capacidad)
{
    if (capacidad <= 0)
        return false;
    destino[0] = 0;
    const std::string_view cod(codigo, strnlen(codigo, LongCodigoCampo));
    if (IgualCodigo(cod, "Pref")) {
        const char marca[2] = {
            MarcaPreferencia(contexto.vector, contexto.entidad, contexto.dia, contexto.celda), 0};
        Copiar(destino, capacidad, marca);
        return true;
    }
    if (IgualCodigo(cod, "Hora")) {
        // The context cell indexes the hour table directly.
        if (!EnRango(contexto.celda, NumFilasHoras))
            return false;
        const FilaHoras& fila = TablaHoras[contexto.celda];
        Copiar(destino, capacidad, TextoCorto(fila.LongInicio, fila.Inicio));
        return true;
    }
    const RegSesion* parte = ParteValida(p);
    if (!parte)
        return false;
    if (IgualCodigo(cod, "Dura")) {
        Formatear(destino, capacidad, "[%dm]", MinutosSesion(p, contexto));
        return true;
    }
    const int nomAsg = parte->NomAsg;
    const int prof = ProfMostrado(*parte);
    const int grup = GrupMostrado(*parte);
    const int aula = AulaMostrado(*parte);
    const RegAsig* linea = parte->Asig >= 0 ? PtrAsig(parte->Asig) : nullptr;
    const bool hayAsig = EnRango(nomAsg, std::min(NumNomAsg, CapNomAsg));
    const bool hayProf = EnRango(prof, CuentaDeVector(VecProf));
    const bool hayGrup = EnRango(grup, CuentaDeVector(VecGrup));
    const bool hayAula = EnRango(aula, CuentaDeVector(VecAula));

    if (IgualCodigo(cod, "As4") && hayAsig)
        Copiar(destino, capacidad, TextoDe(VecNomAsg[nomAsg].ABREV));
    else if (IgualCodigo(cod, "As8") && hayAsig)
        Copiar(destino, capacidad, TextoDe(VecNomAsg[nomAsg].ABREV8));
    else if (IgualCodigo(cod, "As40") && hayAsig)
        Copiar(destino, capacidad, TextoDe(VecNomAsg[nomAsg].NOMBRE));
    else if (IgualCodigo(cod, "Pr4") && hayProf)
        Copiar(destino, capacidad, TextoDe(VecProf[prof].ABREV));
    else if (IgualCodigo(cod, "Pr40") && hayProf)
        Copiar(destino, capacidad, TextoDe(VecProf[prof].NOMBRE));
    else if (IgualCodigo(cod, "Dep") && hayProf)
        Copiar(destino, capacidad, TextoDe(VecProf[prof].DEPART));
    else if (IgualCodigo(cod, "Gr") && hayGrup)
        Copiar(destino, capacidad, TextoDe(VecGrup[grup].ABREV));
    else if (IgualCodigo(cod, "Tur") && hayGrup)
        Copiar(destino, capacidad, TextoDe(VecGrup[grup].TURNO));
    else if (IgualCodigo(cod, "Niv") && hayGrup)
        Copiar(destino, capacidad, TextoDe(VecGrup[grup].NIVEL));
    else if (IgualCodigo(cod, "Cur") && hayGrup)
        Copiar(destino, capacidad, TextoDe(VecGrup[grup].CURSO));
    else if (IgualCodigo(cod, "Gru") && hayGrup) {
        // When accumulating, the ring's group letters for the same teacher are joined, e.g.
        // "A,B,C". A letter that does not fit is skipped, so a shorter one later can still be
        // added. CapSesion bounds the walk.
        if (!contexto.acumularGrupos) {
            Copiar(destino, capacidad, TextoDe(VecGrup[grup].GRUPO));
            return true;
        }
        // The group letters of every part of the ring taught by the same
        // teacher, in ring order; a ring from a damaged file need not close.
        int usado = 0;
        int q = p;
        for (int n = 0; n < CapSesion; ++n) {
            const RegSesion* s = ParteValida(q);
            if (!s)
                break;
            if (s->Grup >= 0 && s->Grup < Indeterminado && s->Prof == parte->Prof
                && EnRango(s->Grup, CuentaDeVector(VecGrup))) {
                const std::string_view letra = TextoDe(VecGrup[s->Grup].GRUPO);
                const int falta = static_cast<int>(letra.size()) + (usado ? 1 : 0);
                if (usado + falta < capacidad) {
                    if (usado)
                        destino[usado++] = ',';
                    std::memcpy(destino + usado, letra.data(), letra.size());
                    usado += static_cast<int>(letra.size());
                    destino[usado] = 0;
                }
            }
            q = s->Siguiente;
            if (q == p)
                break;
        }
    } else if (IgualCodigo(cod, "Au4") && hayAula)
        Copiar(destino, capacidad, TextoDe(VecAula[aula].ABREV));
    else if (IgualCodigo(cod, "Au40") && hayAula)
        Copiar(destino, capacidad, TextoDe(VecAula[aula].NOMBRE));
    else if (IgualCodigo(cod, "Edif")) {
        // The line's own building letter wins; otherwise the room's building is used.
        const char edificio[2] = {linea ? linea->EDIFICIO : '\0', 0};
        if (edificio[0])
            Copiar(destino, capacidad, edificio);
        else if (hayAula)
            Copiar(destino, capacidad, TextoDe(VecAula[aula].EDIFICIO));
    } else if (IgualCodigo(cod, "Con")) {
        if (linea && linea->NCON != Ninguno)
            Formatear(destino, capacidad, "%d", linea->NCON);
    } else if (IgualCodigo(cod, "NAI")) {
        // Without accumulating, the line's own student count. With it, the sum over every ring
        // part of the same teacher that has a group and a line. A total of zero writes nothing.
        int alumnos = linea ? linea->NALUM : 0;
        if (contexto.acumularGrupos) {
            alumnos = 0;
            int q = p;
            for (int n = 0; n < CapSesion; ++n) {
                const RegSesion* s = ParteValida(q);
                if (!s)
                    break;
                if (s->Grup >= 0 && s->Grup < Indeterminado && s->Prof == parte->Prof)
                    if (const RegAsig* l = s->Asig >= 0 ? PtrAsig(s->Asig) : nullptr)
                        alumnos += l->NALUM;
                q = s->Siguiente;
                if (q == p)
                    break;
            }
        }
        if (alumnos != 0)
            Formatear(destino, capacidad, "%d", alumnos);
    } else {
        return false;
    }
    return true;
}

// One-row views get one column per viewed hour per day, one row per listed entity, and one header
// each. For example, DesdeHora 2 and HastaHora 7 give horasVista 6; with 5 days that is 31
// columns. Single views get 6 columns and 7 rows. The extra 20 pixels of width match the strip
// left of each band's fields in Banda. A non-positive width gives 100. Half-hours double the row
// height.
MedidasRejilla MedirRejilla(const VistaSoluc& vista)
{
    MedidasRejilla m;
    if (!vista.config)
        return m;
    const ConfigCelda& config = *vista.config;
    m.horasVista = std::max(0, config.HastaHora - config.DesdeHora + 1);
    if (VistaUnaFila(vista.vista)) {
        m.columnas = m.horasVista * DiasSemana() + 1;
        m.filas = std::max(0, vista.numFilas) + 1;
    } else {
        m.columnas = DiasSemana() + 1;
        m.filas = std::max(1, config.HastaHora - config.DesdeHora + 2);
    }
    const int ancho = config.Ancho + 20;
    m.anchoColumna = ancho > 0 ? ancho : 100;
    m.altoFila = std::max(1, config.Alto * NumLineasConfig(config) * (1 + UsarMediasHoras));
    return m;
}

namespace {

// Builds the list of one cell.
class Compositor
{
public:
    // Without a window selection, the view's stored selection is used. With one, a cell that
    // CeldaSeleccionada cannot place leaves m_diaSel at -1, so nothing is drawn focused.
    Compositor(const VistaSoluc& vista, ContenidoCelda& contenido, int ancho, int alto)
        : m_vista(vista), m_config(*vista.config), m_c(contenido), m_ancho(ancho), m_alto(alto)
    {
        if (!vista.seleccion) {
            // No window's pick: the view's stored selection.
            m_sesionSel = m_config.SesionSeleccion;
            m_diaSel = m_config.DiaSeleccion;
            m_horaSel = m_config.HoraSeleccion;
            m_mitadSel = m_config.MitadSeleccion;
            m_entidadSel = VistaUnaFila(vista.vista) ? m_config.EntidadSeleccion : vista.entidad;
            return;
        }
        // The cell the window's commands act on is the one drawn selected.
        const SeleccionVista& s = *vista.seleccion;
        int celda = 0;
        if (!CeldaSeleccionada(s, vista, m_diaSel, celda, m_entidadSel))
            return;
        m_sesionSel = s.sesion;
        m_horaSel = s.hora;
        m_mitadSel = s.mitad;
    }

    void Relleno(RectCelda r, std::int32_t color)
    {
        // Nueva may refuse when the list is full, so every builder checks its result.
        if (OpCelda* op = Nueva(TipoOp::Relleno, r))
            op->fondo = color;
    }
    void Linea(int x1, int y1, int x2, int y2, std::int32_t color)
    {
        if (OpCelda* op = Nueva(TipoOp::Linea, {x1, y1, x2, y2}))
            op->letra = color;
    }
    OpCelda* Texto(RectCelda r, std::string_view texto, std::int32_t fondo, std::int32_t letra,
                   int fuente = -1, bool rellenar = true)
    {
        OpCelda* op = Nueva(TipoOp::Texto, r);
        if (!op)
            return nullptr;
        op->fondo = fondo;
        op->letra = letra;
        op->fuente = fuente;
        op->rellenar = rellenar;
        Copiar(op->texto, LongTextoOp, texto);
        return op;
    }
    // The result is dropped: past MaxOpsCelda the focus ring is simply not drawn.
    void Foco(RectCelda r) { Nueva(TipoOp::Foco, r); }

    void Cabecera(std::string_view texto)
    {
        Relleno({0, 0, m_ancho, m_alto}, ColorCabecera);
        if (!texto.empty())
            Texto({5, 0, m_ancho, m_alto}, texto, ColorCabecera, ColorNegro, -1, false);
    }

    void Horario(int d, int h, int e);

private:
    // Operations past MaxOpsCelda are dropped and give null. Each accepted one starts from
    // defaults, so no field leaks from a cell composed earlier.
    OpCelda* Nueva(TipoOp tipo, RectCelda r)
    {
        if (m_c.numOps >= MaxOpsCelda)
            return nullptr;
        OpCelda& op = m_c.ops[m_c.numOps++];
        op = OpCelda{};
        op.tipo = tipo;
        op.rect = r;
        return &op;
    }

    std::int32_t FondoParte(int p, std::int32_t& letra) const;
    bool Continua(int p, int pc, int q, int qc, int e) const;
    int Banda(RectCelda banda, int k, int celda, int d, int p, int e);
    void Contenido(MitadSoluc& mitad, RectCelda r, int p, int t, int lineas, int celda, int d,
                   int e, int xLibre);
    void Permutacion(MitadSoluc& mitad, int p, int y);

    const VistaSoluc& m_vista;
    const ConfigCelda& m_config;
    ContenidoCelda& m_c;
    int m_ancho;
    int m_alto;
    // The selected cell and its session; no cell when m_diaSel is -1.
    int m_sesionSel = -1;
    int m_diaSel = -1;
    int m_horaSel = -1;
    int m_mitadSel = 0;
    int m_entidadSel = -1;
};

// Later rules override earlier ones: occupied, then fixed, then marked (white letters), then the
// selection highlight in black. The highlight covers the selected session's line and every line of
// the same connection. An invalid part gives white.
std::int32_t Compositor::FondoParte(int p, std::int32_t& letra) const
{
    letra = ColorNegro;
    const RegSesion* s = ParteValida(p);
    if (!s)
        return ColorBlanco;
    std::int32_t fondo = ColorOcupada;
    if (s->Estado & EstadoFija)
        fondo = ColorFija;
    if (s->Estado & EstadoMarcada) {
        fondo = ColorMarcada;
        letra = ColorBlanco;
    }
    // The selected session, and every session of its connection.
    const RegSesion* sel = ParteValida(m_sesionSel);
    const RegAsig* lineaSel = sel && EsParteReal(*sel) ? PtrAsig(sel->Asig) : nullptr;
    if (lineaSel) {
        const RegAsig* linea = s->Asig >= 0 ? PtrAsig(s->Asig) : nullptr;
        if (sel->Asig == s->Asig
            || (linea && linea->NCON != Ninguno && linea->NCON == lineaSel->NCON)) {
            fondo = ColorNegro;
            letra = ColorBlanco;
        }
    }
    return fondo;
}

// q must be a part, and PartesEntidadEnHora decides whether it belongs to the same session as p
// for this entity type.
bool Compositor::Continua(int p, int pc, int q, int qc, int e) const
{
    return q >= 0 && PartesEntidadEnHora(p, q, pc, qc, TipoDeVector(m_vista.vector), e);
}

// Returns 1 when the band was drawn, -1 when the part belongs to another entity (the caller moves
// on), and -2 to stop the bands. Teacher views that accumulate groups draw only the first band,
// since its fields already gather the ring.
int Compositor::Banda(RectCelda banda, int k, int celda, int d, int p, int e)
{
    const int limite = banda.der - 2;
    const bool profes = m_vista.vector == VecProf;
    if (profes && m_config.AcumularGrupos && k > 0)
        return -2;
    ContextoCampo contexto;
    contexto.vector = m_vista.vector;
    contexto.entidad = e;
    contexto.dia = d;
    contexto.celda = celda;
    contexto.acumularGrupos = profes && m_config.AcumularGrupos;

    // Field positions are relative to the band, shifted 20 pixels right past the connection strips
    // and clipped 2 pixels short of its right edge.
    const auto rect = [&](int i) {
        const std::int32_t* pos = m_config.Posiciones[i];
        RectCelda r;
        r.izq = banda.izq + 20 + pos[0];
        r.arr = banda.arr + pos[1];
        r.der = std::min(r.izq + (pos[2] - pos[0]), limite);
        r.aba = r.arr + (pos[3] - pos[1]);
        return r;
    };
    const auto codigo = [&](int i) {
        return std::string_view(m_config.Campos[i], strnlen(m_config.Campos[i], LongCodigoCampo));
    };
    char texto[LongTextoOp];

    const RegSesion* s = ParteValida(p);
    // A free cell shows only its preference marks, on the first band, over the free background.
    if (!s) {
        if (k == 0) {
            std::int32_t letra;
            const std::int32_t fondo = FondoParte(-1, letra);
            for (int i = 0; i < SlotsCelda; ++i)
                if (IgualCodigo(codigo(i), "Pref")
                    && TextoCampo(m_config.Campos[i], -1, contexto, texto, LongTextoOp))
                    Texto(rect(i), texto, fondo, ColorNegro, i);
        }
        return -2;
    }

    const int prof = ProfMostrado(*s);
    const int grup = GrupMostrado(*s);
    const int aula = AulaMostrado(*s);
    int propio = Ninguno;
    switch (m_vista.vista) {
    case VistaProf:
    case VistaProfes:
        propio = prof;
        break;
    case VistaGrup:
    case VistaGrupos:
        propio = grup;
        break;
    default:
        propio = aula;
        break;
    }
    // The ring may hold parts of other teachers, groups or rooms; only parts shown for this entity
    // get a band.
    if (propio != e)
        return -1;

    if (m_config.Color) {
        // The left 10 pixels take the flexible connection's colour, the next 10 the connection's
        // own.
        if (s->NConFlex >= 0 && s->NConFlex < NumConexiones && s->NConFlex != Ninguno)
            Relleno({banda.izq, banda.arr, banda.izq + 10, banda.aba},
                    VecConex[s->NConFlex].COLORFONDO);
        if (s->NCon >= 0 && s->NCon < NumConexiones && s->NCon != Ninguno)
            Relleno({banda.izq + 10, banda.arr, banda.izq + 20, banda.aba},
                    VecConex[s->NCon].COLORFONDO);
    }
    std::int32_t fondo = ColorBlanco, letra = ColorNegro;
    if (m_config.Color && s->NomAsg >= 0 && s->NomAsg < CapNomAsg) {
        fondo = VecNomAsg[s->NomAsg].COLORFONDO;
        letra = VecNomAsg[s->NomAsg].COLORFUENT;
    }
    for (int i = 0; i < SlotsCelda; ++i) {
        const std::string_view cod = codigo(i);
        // Slots with codes shorter than two characters are empty and draw nothing.
        if (cod.size() < 2)
            continue;
        const bool deCelda =
            IgualCodigo(cod, "Pref") || IgualCodigo(cod, "Hora") || IgualCodigo(cod, "Dura");
        // Preference, hour and duration describe the whole cell, so only the first band shows
        // them.
        if (deCelda && k != 0)
            continue;
        if (TextoCampo(m_config.Campos[i], p, contexto, texto, LongTextoOp))
            Texto(rect(i), texto, fondo, letra, i);
    }
    return 1;
}

void Compositor::Contenido(MitadSoluc& mitad, RectCelda r, int p, int t, int lineas, int celda,
                           int d, int e, int xLibre)
{
    const int alto = std::max(0, m_config.Alto);
    // A free text is drawn only when no part holds the half. Its non-empty lines stack Alto apart,
    // up to the half's line count.
    if (p < 0 && t >= 0) {
        const RegTextoLibre* libre = PtrTextoLibre(t);
        mitad.textoLibre = t;
        for (int i = 0; libre && i < lineas && i < LineasTextoLibre; ++i) {
            const std::string_view linea = TextoDe(libre->Textos[i]);
            if (linea.empty())
                continue;
            const int y = r.arr + alto * i;
            Texto({r.izq + xLibre, y, r.der, r.aba}, linea, ColorBlanco, ColorNegro);
            ++mitad.lineasLibres;
        }
        return;
    }
    const int c = d * CeldasDia() + celda;
    int k = 0;
    int q = p;
    // Walks the ring from p, giving one band to each real part placed at this cell. lineas and
    // CapSesion bound the walk, and a ring from a damaged file need not close. partes records at
    // most MaxBandas parts, while numBandas counts them all.
    for (int n = 0; p >= 0 && n < CapSesion && k < lineas; ++n) {
        const RegSesion* s = ParteValida(q);
        if (!s)
            break;
        if (EsParteReal(*s) && s->Posicion == c) {
            const RectCelda banda{r.izq, r.arr + alto * k, r.der, r.arr + alto * (k + 1)};
            const int resultado = Banda(banda, k, celda, d, q, e);
            if (resultado == 1) {
                if (k < MaxBandas)
                    mitad.partes[k] = q;
                ++k;
            } else if (resultado == -2) {
                break;
            }
        }
        q = s->Siguiente;
        if (q == p)
            break;
    }
    mitad.numBandas = k;
    if (k == 0)
        Banda({r.izq, r.arr, r.der, r.arr + alto}, 0, celda, d, -1, e);
}

void Compositor::Permutacion(MitadSoluc& mitad, int p, int y)
{
    if (p < 0)
        return;
    // Entry 0 is skipped. The first entry holding p or a session of its chain labels the half with
    // its index; for example, entry 3 draws "3".
    for (int k = 1; k < NumCeldasPermutar; ++k) {
        const int s = CeldasPermutar[k].Sesion;
        if (s == p || (s >= 0 && MismaCadena(s, p))) {
            const char digito[2] = {static_cast<char>('0' + k), 0};
            if (OpCelda* op = Texto({1, y, m_ancho, m_alto}, digito, ColorNegro, ColorBlanco))
                op->tipo = TipoOp::Etiqueta;
            mitad.permutacion = k;
            return;
        }
    }
}

// With half-hours, each half gets the configured number of lines: NumLineas 2 gives 4 in total, 2
// per half, and the second half starts at y2 = 2 × Alto.
void Compositor::Horario(int d, int h, int e)
{
    const RegEntidad& entidad = m_vista.vector[e];
    const bool medias = UsarMediasHoras != 0;
    const int lineasTotal = NumLineasConfig(m_config) * (medias ? 2 : 1);
    const int a = medias ? (lineasTotal + 1) / 2 : lineasTotal;
    const int b = medias ? lineasTotal / 2 : 0;
    const int alto = std::max(0, m_config.Alto);
    const int y2 = alto * a;
    const int c = d * CeldasDia() + h;
    const int p1 = ParteDeCelda(entidad, c);
    const int p2 = medias && h + 1 < CeldasDia() ? ParteDeCelda(entidad, c + 1) : -1;
    const int t1 = BuscarTextoLibre(d, h, m_vista.vector, e);
    const int t2 = medias ? BuscarTextoLibre(d, h + 1, m_vista.vector, e) : -1;
    const bool unaFila = VistaUnaFila(m_vista.vista);

    // First half.
    MitadSoluc& m1 = m_c.mitades[0];
    m1.usada = true;
    m1.parte = p1;
    std::int32_t letra;
    m1.fondo = FondoParte(p1, letra);
    RectCelda r1{0, 0, m_ancho, medias ? y2 : m_alto};
    const int unidad = medias ? 1 : 2;
    // The first half continues the cell above when repeating is off, the view is not one-row, this
    // is not the day's first hour, and there is no free text. It is filled one pixel higher to
    // cover the border, shows only preference marks, and gets a line in the occupied colour.
    const bool continua = !m_config.RepEnCadaCelda && !unaFila && p1 >= 0 && h >= 2 && t1 < 0
                          && Continua(p1, c, ParteDeCelda(entidad, c - 1), c - unidad, e);
    if (continua) {
        r1.arr -= 1;
        Relleno(r1, m1.fondo);
        Linea(r1.izq, r1.arr, r1.der, r1.arr, ColorOcupada);
        m1.continuacion = true;
        Banda({0, 0, m_ancho, alto}, 0, h, d, -1, e);
    } else {
        Relleno(r1, m1.fondo);
        Contenido(m1, r1, p1, t1, a, h, d, e, 20);
        Permutacion(m1, p1, 0);
    }

    // Second half.
    if (medias) {
        MitadSoluc& m2 = m_c.mitades[1];
        m2.usada = true;
        m2.parte = p2;
        m2.fondo = FondoParte(p2, letra);
        const RectCelda r2{0, y2, m_ancho, m_alto};
        Relleno(r2, m2.fondo);
        // The second half continues the first when both hold the same session. Otherwise a mid
        // line separates it, its free text is indented 10 instead of 20, and its permutation digit
        // goes below its bands.
        if (!m_config.RepEnCadaCelda && p2 >= 0 && t2 < 0 && Continua(p2, c + 1, p1, c, e)) {
            Linea(r2.izq, y2 - 1, r2.der, y2 - 1, ColorOcupada);
            m2.continuacion = true;
            Banda({0, y2, m_ancho, y2 + alto}, 0, h + 1, d, -1, e);
        } else {
            Linea(r2.izq, y2, r2.der, y2, ColorLineaMitad);
            Contenido(m2, r2, p2, t2, b, h + 1, d, e, 10);
            Permutacion(m2, p2, y2 + alto * m2.numBandas);
        }
    }

    // Cut line below (single views) or right of (one-row views) an hour
    // that ends at a cut.
    if (m_config.Lineas) {
        // The cell's 1-based hour: cells 6 and 7 are hour 4. Cut entries of 0 are unused and never
        // match.
        const int hora = h / 2 + 1;
        for (int corte : Cortes) {
            if (corte == 0 || corte != hora)
                continue;
            if (unaFila)
                Linea(m_ancho, -1, m_ancho, m_alto + 1, ColorNegro);
            else
                Linea(-1, m_alto, m_ancho + 1, m_alto, ColorNegro);
            m_c.corte = true;
            break;
        }
    }

    // With half-hours, the focus ring surrounds only the selected half; any half other than 1
    // counts as the first.
    if (m_diaSel >= 0 && m_diaSel == d && m_horaSel == h && m_entidadSel == e) {
        if (!medias)
            Foco({2, 2, m_ancho - 2, m_alto - 2});
        else if (m_mitadSel != 1)
            Foco({2, 2, m_ancho - 2, y2 - 2});
        else
            Foco({2, y2 + 2, m_ancho - 2, m_alto - 2});
        m_c.foco = true;
    }
}

} // namespace

// Column and row 0 are headers and never map to a cell. In a one-row view with horasVista 6 and
// DesdeHora 2, column 8 gives day 1 and cell 2 × (1 + 1) = 4. In a single view, row 3 gives cell 2
// × (2 + 3 − 2) = 6. Cells count half-hours, two per hour.
bool PosicionCelda(const VistaSoluc& vista, int columna, int fila, int& dia, int& celda,
                   int& entidad)
{
    const int cuenta = CuentaDeVector(vista.vector);
    if (!vista.config || cuenta == 0 || columna < 1 || fila < 1)
        return false;
    const MedidasRejilla medidas = MedirRejilla(vista);
    if (columna >= medidas.columnas || fila >= medidas.filas)
        return false;
    const ConfigCelda& config = *vista.config;
    if (VistaUnaFila(vista.vista)) {
        dia = (columna - 1) / medidas.horasVista;
        celda = 2 * ((columna - 1) % medidas.horasVista + config.DesdeHora - 1);
        entidad = vista.filas && fila - 1 < vista.numFilas ? vista.filas[fila - 1] : -1;
    } else {
        dia = columna - 1;
        celda = 2 * (config.DesdeHora + fila - 2);
        entidad = vista.entidad;
    }
    return entidad >= 0 && entidad < cuenta && dia >= 0 && dia < DiasSemana() && celda >= 0
           && celda < CeldasDia();
}

// The content is reset first, so any early return leaves a Nada cell with no operations.
void ComponerCelda(const VistaSoluc& vista, int columna, int fila, int ancho, int alto,
                   ContenidoCelda& contenido)
{
    contenido.tipo = TipoCeldaSoluc::Nada;
    contenido.dia = contenido.celda = contenido.entidad = -1;
    contenido.mitades[0] = MitadSoluc{};
    contenido.mitades[1] = MitadSoluc{};
    contenido.corte = contenido.foco = false;
    contenido.numOps = 0;

    const int cuenta = CuentaDeVector(vista.vector);
    if (!vista.config || cuenta == 0 || columna < 0 || fila < 0)
        return;
    const ConfigCelda& config = *vista.config;
    const MedidasRejilla medidas = MedirRejilla(vista);
    if (columna >= medidas.columnas || fila >= medidas.filas)
        return;
    const bool unaFila = VistaUnaFila(vista.vista);

    int d = 0, h = 0, e = vista.entidad;
    if (columna >= 1) {
        if (unaFila) {
            d = (columna - 1) / medidas.horasVista;
            h = 2 * ((columna - 1) % medidas.horasVista + config.DesdeHora - 1);
        } else {
            d = columna - 1;
            h = 2 * (config.DesdeHora + fila - 2);
        }
    } else if (!unaFila) {
        h = 2 * (config.DesdeHora + fila - 2);
    }
    if (fila >= 1 && unaFila)
        e = vista.filas && fila - 1 < vista.numFilas ? vista.filas[fila - 1] : -1;
    // A timetable or row-header cell whose entity is missing or out of range stays Nada.
    if (fila >= 1 && (e < 0 || e >= cuenta))
        return;

    Compositor compositor(vista, contenido, ancho, alto);
    if (columna == 0 && fila == 0) {
        contenido.tipo = TipoCeldaSoluc::Esquina;
        compositor.Cabecera({});
        return;
    }
    if (fila == 0) {
        contenido.tipo = TipoCeldaSoluc::CabeceraColumna;
        // A day past MaxDias gets a blank header instead of reading past NombresDias.
        if (d < 0 || d >= MaxDias) {
            compositor.Cabecera({});
            return;
        }
        char titulo[LongTextoOp] = {};
        const std::string_view dia = TextoDe(NombresDias[d]);
        if (!unaFila) {
            Copiar(titulo, LongTextoOp, dia);
        } else if (h >= 0 && h < NumFilasHoras) {
            std::snprintf(titulo, sizeof titulo, "%.*s-%.*s", static_cast<int>(dia.size()),
                          dia.data(), static_cast<int>(TextoDe(TablaHoras[h].Texto).size()),
                          TablaHoras[h].Texto);
        }
        compositor.Cabecera(titulo);
        return;
    }
    if (columna == 0) {
        contenido.tipo = TipoCeldaSoluc::CabeceraFila;
        std::string_view texto;
        if (unaFila)
            texto = TituloFilaUnaFila(vista.vector, e);
        else if (h >= 0 && h < NumFilasHoras)
            texto = TextoDe(TablaHoras[h].Texto);
        compositor.Cabecera(texto);
        return;
    }
    // A day or an hour outside the week has nothing to show.
    if (d < 0 || d >= DiasSemana() || h < 0 || h >= CeldasDia())
        return;
    contenido.tipo = TipoCeldaSoluc::Horario;
    contenido.dia = d;
    contenido.celda = h;
    contenido.entidad = e;
    compositor.Horario(d, h, e);
}
