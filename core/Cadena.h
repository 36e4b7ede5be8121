#pragma once

// Placement primitives: how a session (a ring of parts linked by Siguiente)
// enters and leaves the cell arrays of its groups, teachers and rooms, and
// the ring comparisons that the solution views use to merge neighbouring
// cells. A cell holds the index of the part occupying it, or a negative value
// when free.

#include "core/Modelo.h"
#include "core/ParametrosGeneracion.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Kinds of entity, as the measures and the comparisons name them.
inline constexpr int TipoGrupo = 1;
inline constexpr int TipoProf = 2;
inline constexpr int TipoAula = 3;

// Results of PonerParte.
inline constexpr int ParteRechazada = 0;
inline constexpr int PartePuesta = 1;
inline constexpr int ParteConChoque = 2; // put, but a cell was left to another ring

// Cells of one day: 2 * NumHoras, kept within 0..40. Inline, as these
// three are asked at every step of the search.
inline int CeldasDia()
{
    return 2 * std::clamp(NumHoras, 0, MaxHoras);
}
// Cells of the week in use: 2 * NumDias * NumHoras, kept within 0..280 even
// when the parameters are out of range.
inline int CeldasSemana()
{
    return std::clamp(NumDias, 0, MaxDias) * CeldasDia();
}
// Cells of one unit of a session part: 2 - UsarMediasHoras (1 or 2).
inline int UnidadCeldas()
{
    return UsarMediasHoras ? 1 : 2;
}

// The group, teacher and room that a part occupies by the occupant rule
// (GrupReasig then Grup; ProfReasig, Prof, ProfAsignado; AulaReasig, Aula,
// AulaAsignada; the first that is a real index), or 29999 when none is.
int GrupoDeParte(const RegSesion& parte);
int ProfDeParte(const RegSesion& parte);
int AulaDeParte(const RegSesion& parte);

// True when parts a and b belong to the same ring. False for a negative (free
// cell) or out-of-range index; a ring that does not close answers false.
bool MismaCadena(int a, int b);

// The session of each of parts 0..ultima of partes (the model's or a copy):
// the lowest index among the parts its ring joins. Parts are joined with the
// part their link names, so a ring read from a damaged file, one that does
// not close or that another part leads into, still makes one session with
// every part that touches it, and nothing is walked more than once. A link
// out of 0..ultima joins nothing. Empty for no parts. Reads partes only.
std::vector<int> SesionDeCadaParte(const RegSesion* partes, int ultima);

// The parts of each session of sesion (as SesionDeCadaParte gives it), lowest
// first, the sessions in the order of their lowest part.
std::vector<std::vector<int>> PartesDeCadaSesion(const std::vector<int>& sesion);

// Whether the parts a[0..] and b[0..] hold the same sessions: the same
// sessions (SesionDeCadaParte), each with parts of the same line, subject,
// group, teacher, room, reassignments and assignments, state, cells, length
// and connection place, whatever the numbers of the parts and chains and the
// search's blocked mark. Emptied parts (of no line and no connection grid)
// count for nothing. Reads a and b only.
bool MismasSesiones(const std::vector<RegSesion>& a, const std::vector<RegSesion>& b);

// True when the parts of real lines of ring a standing at pa and those of
// ring b standing at pb come from the same lines. False for any negative
// argument. Reads the model only.
bool CompararCadenas(int a, int b, int pa, int pb);

// True when, for entity e of the given kind (TipoGrupo, TipoProf, TipoAula),
// the parts of ring a at pa and of ring b at pb that involve e are the same
// lines with the same occupants. False for any negative argument or an
// unknown kind. Reads the model only.
bool PartesEntidadEnHora(int a, int b, int pa, int pb, int tipo, int e);

// Writes part indice (parte must be PtrSesion(indice)) of a ring put at ring
// position p into the cells of its group, teacher and room: sets its
// Posicion to p + (Desplazamiento + NumParte) * unit and writes indice into
// each of its Duracion cells that fall on the day of p, in the first
// occupant candidate of each kind whose slot is in use. A cell holding
// another ring is a clash: in strict mode the whole ring is taken out again
// and the answer is ParteRechazada; otherwise the cell is left as it is and
// the answer is ParteConChoque. ParteRechazada, with nothing changed, also
// for an index outside 0..UltimaSesion or a p outside the week.
int PonerParte(RegSesion* parte, int indice, int p, bool estricto);

// Goes up each time PonerParte or QuitarParte writes the cell arrays, so a
// figure worked out from the cells holds while it stays the same.
extern unsigned long long CambiosCeldas;

// The rooms whose cell c holds a part (Celdas[c] >= 0): bit a % 64 of word
// a / 64 of the answer for room a, PalabrasAulasOcupadas() words. Worked out
// from the rooms' cells when first asked, then kept by PonerParte and
// QuitarParte as they write, so the search need not read every room's cells.
// A write by anything else that moves CambiosCeldas is seen and the bits are
// worked out again. Writes that leave CambiosCeldas alone (loading, edits
// between runs) must be followed by OlvidarAulasOcupadas() before the bits
// are read: a search run forgets them as it starts, and so do
// InicializarSolucion and LiberarMemoria. nullptr for a cell outside
// MaxCeldas or when there are no rooms.
const std::uint64_t* AulasOcupadas(int c);
int PalabrasAulasOcupadas();
// For each room of VecAula (CapAula entries), its cells among the week's
// first CeldasSemana() that hold a part, kept the same way as the bits; the
// answer holds until the next write. nullptr when there are no rooms.
const int* OcupadasAulas();

// A log of the placement primitives' writes, for figures kept up to date
// from what changed: the parts whose position PonerParte or QuitarParte set
// and the entities whose cells they wrote, since EmpezarRegistroCeldas
// (repeats possible). completo is false when a write the log did not follow
// came between (anything else moved CambiosCeldas) or the log outgrew its
// bound: the figures must then be worked out again in full. Without
// EmpezarRegistroCeldas nothing is logged.
struct RegistroCeldas
{
    std::vector<int> partes;
    std::vector<const RegEntidad*> entidades;
    bool completo = false;
};
void EmpezarRegistroCeldas();
const RegistroCeldas& LeerRegistroCeldas();
void OlvidarAulasOcupadas();

// Puts the ring of part i at ring position p, starting with its head (strict)
// and then its other parts of real lines (not strict); a ring that stands
// elsewhere is taken out first. Answers -1 when the
// head clashed (the ring is then left unplaced), when i is out of range or p
// is outside the week (nothing changed then), otherwise the index of the
// ring's head. When choques is given it receives the number of later parts
// that met a clash and were only put in part. Sets SolucionModificada when
// anything was changed.
int PonerCadena(int i, int p, int* choques = nullptr);

// Takes part indice (parte must be PtrSesion(indice)) out: its Posicion
// becomes -1 and every cell of its group candidates holding a part of its
// ring becomes -1, of its teacher and room candidates -2. Answers antes when
// it is not -1, else the part's former position (-1 for a bad index).
int QuitarParte(RegSesion* parte, int indice, int antes);

// Takes the whole ring of part i out and answers its ring position before
// (the cell where its first part started, whatever part i is), or -1 when it
// was not placed or i is out of range. Sets SolucionModificada.
int QuitarCadena(int i);

// Puts combination k of TablaCombinaciones into effect: takes out every ring
// that had a position (Origen >= 0), then puts every ring with a new position
// (Destino >= 0) there, last entry first in both passes. Separator entries
// (Sesion 20000) and entries naming no part in use are passed over; a k
// outside the table changes nothing.
// Answers the number of parts that met a clash and were only put in part.
int DeshacerCambios(int k);

// Whether the part may go at position p as far as the same subject on the
// neighbouring days is concerned: 0 refused, 1 tolerated, 2 free. Reads the
// line's SesionesAsigGrupo from its work record (none counts as 0). A part
// with no group, teacher or room answers 1; a p outside the week, 0.
// puestas: the placed parts of the part's line when the caller keeps that
// count (the test walks every part for it otherwise); -1 to count them.
int DiasSeguidos(const RegSesion* parte, int p, int modo, int puestas = -1);
// The same answer, and in diasLeidos bit d for each day d of the week
// whose cells it read: those of the part's group (GrupoDeParte), else
// teacher, else room. The answer stays while those days' cells, the part
// and its line's count stay the same.
int DiasSeguidos(const RegSesion* parte, int p, int modo, int puestas, unsigned& diasLeidos);

// A session of the parts: the parts of its ring, its lines (sorted, each
// once) and its length in cells from the ring's start.
struct AnilloDePartes
{
    std::vector<int> partes;
    std::vector<int> lineas;
    int largo = 0;
};

// Every ring of parts 0..UltimaSesion with a real part, each once.
std::vector<AnilloDePartes> AnillosDePartes();
