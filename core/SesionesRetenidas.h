#pragma once

// The session parts the solution windows hold from one command to the
// next: the session cut or copied, the selected one, the one edited, the
// cells marked for Permutar and the session of each view's selected cell;
// and the free text copied.
//
// A part's number is not an identity: the regeneration, the unit change, a
// shorter week, a new stack of every session, a state recovered and a line
// that takes a deleted line's slot renumber or rebuild the parts. So the
// cut or copied, selected, edited and marked parts are held by what they
// are (SesionRetenida): the line's identity (core/IdentidadLineas, not its
// slot), which of the line's sessions and which part of it; and read as a
// number, resolved against the parts as they are when the numbering has
// moved. What no longer resolves (the line gone, fewer sessions, a session
// of another shape) is let go, with a message on the status line
// (AvisarSoltadas); a held part never names another line's session.
//
// An ordinal cannot tell equal sessions of one line apart, the place can:
// each operation that renumbers also hands this one place its old -> new
// numbering (SeguirRenumeracion), which takes every held part to the same
// session by its place first and takes its identity again in the new
// numbering. What an operation renumbers without handing on resolves by
// identity when next read.
//
// The selected session of each view (ConfigCelda::SesionSeleccion) stays a
// number, the one the configuration file keeps: every write that renumbers
// or rebuilds the parts lets go of it as it starts (NumerarPartesDeNuevo)
// and the numbering handed on gives it back.

#include "core/Configuracion.h"
#include "core/IdentidadLineas.h"
#include "core/Modelo.h"

#include <utility>
#include <vector>

class Interlocutor;

// The numbering of the parts in use, moved by every write that renumbers or
// rebuilds them; and the numbering the held parts were last handed in. The
// two differ only after an operation that rebuilt the parts without handing
// its numbering to SeguirRenumeracion (whose held parts resolve by identity).
extern unsigned long long NumeracionPartes;
extern unsigned long long NumeracionRetenidas;

// A session part held across the user's steps: the identity of its line,
// which of the line's sessions (in the order of their lowest part) and which
// of the line's parts in that session (in cell order), as CompletarPorLineas
// pairs them; with the number it last resolved to. Given and read as a
// number, -1 none.
class SesionRetenida
{
public:
    SesionRetenida() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): held parts are given as numbers
    SesionRetenida(int parte) { *this = parte; }
    // Holds part parte as the parts are now; nothing for -1 or a part of no
    // real line.
    SesionRetenida& operator=(int parte);
    // The part's number now; -1 when nothing is held or the part no longer
    // resolves (then it is let go and counted for AvisarSoltadas).
    // NOLINTNEXTLINE(google-explicit-constructor): read where numbers were
    operator int() const
    {
        if (m_linea == SinIdLinea || m_numeracion == NumeracionPartes)
            return m_numero;
        return Resolver();
    }
    // The number it was last resolved to, in the numbering it was then.
    int Ultima() const { return m_numero; }

private:
    int Resolver() const;

    mutable IdLinea m_linea = SinIdLinea; // none once let go
    int m_sesion = -1;                    // among the line's sessions
    int m_parte = -1;                     // among the line's parts in the session
    int m_partes = 0;                     // the line's parts in the session
    int m_duracion = 0;                   // of the part
    int m_numPartes = 0;                  // of the part's session
    mutable int m_numero = -1;
    mutable unsigned long long m_numeracion = 0;
};

// The selected session part, -1 none: what PonerSesion puts.
extern SesionRetenida SesionSeleccionada;
// The session part picked by the copy, cut and edit commands or a drag, -1
// none.
extern SesionRetenida SesionCopiada;
// The session part being edited, -1 none: what "Sesión editada" places.
extern SesionRetenida SesionEditada;

// The free text slot picked by the copy and cut commands, -1 none. It is
// let go when another data set is read (SoltarRetenidas).
extern int TextoLibreCopiado;

// One entry of the permutation list: a session part and the cell it was
// taken from; both -1 when unused. Entries 1 to 9 are numbered in the cells.
// The mark stands on its session: Desplazamiento is the marked cell's
// distance from the part's first cell, and when the session moves the mark
// moves with it (SeguirMarcas).
struct CeldaPermutar
{
    SesionRetenida Sesion;
    int Posicion;
    int Desplazamiento = 0;
};
inline constexpr int NumCeldasPermutar = 10;
extern CeldaPermutar CeldasPermutar[NumCeldasPermutar];

// Clears the permutation list.
void VaciarCeldasPermutar();

// Puts each mark on the cell its session stands on now (the same distance
// from the part's first cell); a mark whose part is gone or out of the
// timetable is let go, the later marks moving down, and counted for
// AvisarSoltadas. What a command that acts on the marks reads first.
void SeguirMarcas();

// For the writes that renumber or rebuild the parts (InicializarSolucion,
// Apilar, PonerPartesEnUnidad, SoltarPartesDeLinea): moves NumeracionPartes,
// so that the held parts resolve by identity when read, and lets go of each
// view's selected session.
void NumerarPartesDeNuevo();

// Everything this place holds, as plain data: what an operation takes before
// it renumbers the parts, and what a caller that puts a copy of the model
// back (a write that regenerates a copy) gives back with it. The held parts
// are taken resolved (their numbers in numeracionPartes) and with their
// identities, so that given back with that numbering they are as they were.
struct Retenidas
{
    SesionRetenida seleccionada;
    SesionRetenida copiada;
    SesionRetenida editada;
    CeldaPermutar permutar[NumCeldasPermutar] = {};
    int vistas[NumConfigCeldas] = {}; // the SesionSeleccion of each view (ConfigCeldas)
    unsigned long long numeracionPartes = 0;
    unsigned long long numeracion = 0;
    int soltadasSinAviso = 0; // held numbers let go since the user was last told
    // The line of each part held, as it was when taken: a renumbering never
    // hands a held number to a part of another line.
    std::vector<std::pair<int, IdLinea>> lineas;
};
Retenidas TomarRetenidas();
void DevolverRetenidas(const Retenidas& retenidas);

// Lets go of every held number and the free text copied at once, as when
// another data set is opened or a solution window starts: nothing to tell.
// The held numbers are then in step with the parts.
void SoltarRetenidas();

// The empty model another data set starts from (a file read, Nuevos datos,
// an import): data and solution emptied, nothing of the former held, and
// the lines that come are new lines.
void EmpezarOtrosDatos();

// The old -> new numbering of the parts.
struct Renumeracion
{
    // Per old part: the new parts that hold it, in cell order (two when a
    // part was cut into half hours); none when its session is gone.
    std::vector<std::vector<int>> nuevas;
    // Per cell of the old week: where it is in the new one, -1 gone. Empty
    // when the cells stay where they are.
    std::vector<int> celdas;
};

// Each part i of 0..ultima that stays part i.
Renumeracion RenumeracionIdentica(int ultima);

// Gives every part of a line among viejas 0..ultimaVieja (the parts before
// they were rebuilt) that r maps to nothing the part of the model's parts
// (VecSesion 0..UltimaSesion) that is the same session: of the same line,
// in the k-th of the line's sessions that r left unclaimed on both sides,
// with as many parts of the line, and at the same place among them. The
// same line is the same identity: idsViejas, the identities of the slots as
// the old parts named them (null: as they are now), against the slots' now.
// r is sized to the old parts first. Reads the model only.
void CompletarPorLineas(Renumeracion& r, const RegSesion* viejas, int ultimaVieja,
                        const std::vector<IdLinea>* idsViejas = nullptr);

// Gives the held numbers of antes (taken before the parts were renumbered)
// back renumbered by r, each held part taking its identity again in the new
// numbering: a session part follows to its first new part, a
// marked cell to the new part that stands on the cell's new place (else the
// first) and to that place. A held number whose part r maps to nothing, or a
// marked cell that is gone from the week, is let go, the later marks moving
// down; the let-go of the cut or copied, selected, edited or marked session
// is counted for AvisarSoltadas. The held numbers are then in step with the
// parts (NumeracionRetenidas is NumeracionPartes).
void SeguirRenumeracion(const Retenidas& antes, const Renumeracion& r);

// Tells the user on the status line that held sessions were let go because
// they no longer exist, when any were since the last time; then forgets it.
void AvisarSoltadas(Interlocutor& usuario);

// The renumbering by lines (CompletarPorLineas alone) of an operation that
// builds every part anew from the lines or reads them from a file: taken
// before it, with the parts, the lines with their identities and the held
// numbers as they were, and followed (Seguir) after it. Lines read from a
// file take back the identity of an equal line of before
// (EmparejarIdsPorContenido). When the copy of the parts cannot be had,
// Seguir lets go of every held number.
class RenumeracionPorLineas
{
public:
    RenumeracionPorLineas();
    // SeguirRenumeracion with the numbering from the parts taken to the
    // model's, then AvisarSoltadas.
    void Seguir(Interlocutor& usuario) const;
    // The same without telling: for a caller that tells (AvisarSoltadas)
    // once the windows it opens after have cleared the status line.
    void SeguirSinAvisar() const;

private:
    std::vector<RegSesion> m_partes;
    std::vector<RegAsig> m_lineas;
    std::vector<IdLinea> m_ids;
    Retenidas m_retenidas;
};
