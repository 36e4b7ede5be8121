#pragma once

// The session parts the solution windows hold from one command to the
// next: the session cut or copied, the selected one, the one edited, the
// cells marked for Permutar, the session of each view's selected cell
// (ConfigCelda::SesionSeleccion, and each window's own picks, registered
// here while the window lives: RegistrarRetenida); and the free text
// copied.
//
// A part's number is not an identity: the regeneration, the unit change, a
// shorter week, a new stack of every session, a state recovered and a line
// that takes a deleted line's slot renumber or rebuild the parts. So every
// held part is held by what it is (SesionRetenida): the line's identity
// (core/IdentidadLineas, not its slot), which of the line's sessions and
// which part of it; and read as a number, resolved against the parts as
// they are when the numbering has moved. What no longer resolves (the line
// gone, fewer sessions, a session of another shape) is let go, with a
// message on the status line (AvisarSoltadas); a held part never names
// another line's session.
//
// An ordinal cannot tell equal sessions of one line apart, the place can:
// each operation that renumbers also hands this one place its old -> new
// numbering (SeguirRenumeracion), which takes every held part to the same
// session by its place first and takes its identity again in the new
// numbering. What an operation renumbers without handing on resolves by
// identity when next read.
//
// The configuration file keeps each view's selection as a number, and is
// read before the data file's parts: the number read is kept as it is
// (SesionRetenida::PonerLeida) and takes its identity once the parts are
// read (IdentificarSeleccionesLeidas). The file is written with the number
// the selection has in the parts of the data file beside it
// (NumeroEnFichero), so that it shows the same session when the data file
// is opened again.

#include "core/Configuracion.h"
#include "core/IdentidadLineas.h"
#include "core/Modelo.h"
#include "core/SesionRetenida.h"

#include <utility>
#include <vector>

class Interlocutor;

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

// A part held elsewhere (the session of a solution window's pick in one of
// its views, solution/SeleccionVista), registered while it lives: it is
// taken, given back, followed and let go with the others. s must stay
// where it is until it is forgotten.
void RegistrarRetenida(SesionRetenida* s);
void OlvidarRetenida(SesionRetenida* s);

// For the writes that renumber or rebuild the parts (InicializarSolucion,
// Apilar, PonerPartesEnUnidad, SoltarPartesDeLinea): moves NumeracionPartes,
// so that the held parts resolve by identity when read.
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
    SesionRetenida vistas[NumConfigCeldas]; // the SesionSeleccion of each view (ConfigCeldas)
    // The parts registered (RegistrarRetenida) and what each held.
    std::vector<std::pair<SesionRetenida*, SesionRetenida>> registradas;
    unsigned long long numeracionPartes = 0;
    unsigned long long numeracion = 0;
    int soltadasSinAviso = 0; // held parts let go since the user was last told
};
Retenidas TomarRetenidas();
void DevolverRetenidas(const Retenidas& retenidas);

// Lets go of every held number and the free text copied at once, as when
// another data set is opened or a solution window starts: nothing to tell.
// The held numbers are then in step with the parts.
void SoltarRetenidas();

// The empty model another data set starts from (a file read, Nuevos datos,
// an import): data and solution emptied, nothing of the former held, the
// lines that come are new lines, and DatosEmpezados counts one more.
void EmpezarOtrosDatos();
// How many data sets the program has started (EmpezarOtrosDatos): what was
// worked out or told of the data under another count is not of these,
// even when a file brings the very same data again.
extern int DatosEmpezados;

// Once a data file's parts are read: each view's selected session as the
// configuration file gave it (SesionRetenida::PonerLeida) takes the identity
// of the part it names, or names nothing. Then the parts are those of the
// data file (RecordarPartesDelFichero).
void IdentificarSeleccionesLeidas();

// The parts 0..ultima as the data file (RutaDatos) holds them, with the
// identities of the lines as they are now: what NumeroEnFichero reads. Set
// when the data file is read or written; forgotten when another data set
// starts. When it cannot be kept, nothing is.
void RecordarPartesDelFichero(const RegSesion* partes, int ultima);

// The parts recorded by RecordarPartesDelFichero, for a read of another
// file in the data file's place (a state recovered), which leaves the data
// file as it is, to give back after (DevolverPartesDelFichero).
struct PartesDelFichero
{
    std::vector<RegSesion> partes;
    std::vector<IdLinea> ids;
};
PartesDelFichero TomarPartesDelFichero();
void DevolverPartesDelFichero(PartesDelFichero fichero);

// The number of the held part in the parts of the data file
// (RecordarPartesDelFichero), -1 none; its number now when no data file's
// parts are known, and a number read (PonerLeida) as it was read. What the
// configuration file keeps.
int NumeroEnFichero(const SesionRetenida& s);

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
// first) and to that place. A held number whose part r maps to nothing or
// to a part of another line, or a marked cell that is gone from the week, is
// let go, the later marks moving down, and counted for AvisarSoltadas. A
// view's selection read from the configuration file and not yet identified
// stays as read. The held numbers are then in step with the parts
// (NumeracionRetenidas is NumeracionPartes).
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
