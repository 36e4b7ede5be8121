#pragma once

// What the changes viewer shows of combination CombinacionActual: the
// teachers, groups and rooms its moved sessions touch, and each cell of their
// week as it will be after the combination, coloured by whether a moved
// session leaves it, arrives at it, or both. Texts are Windows-1252.
//
// Kinds are those of core/Cadena.h: TipoGrupo, TipoProf, TipoAula.

#include <string>
#include <vector>

// The entities touched by the change entries of combination k (the entries
// from the first on, at most 200, passing over separators and ending at the
// first -1): for every part of the ring of every entry, the first real index
// of its occupant fields (teacher ProfReasig, Prof, ProfAsignado; group
// GrupReasig, Grup; room AulaReasig, Aula, AulaAsignada). Each list in
// ascending index order, without repeats and without a cap. Empty lists for a
// k outside the table.
struct EntidadesTocadas
{
    std::vector<int> profes;
    std::vector<int> grupos;
    std::vector<int> aulas;
};
EntidadesTocadas BuscarEntidadesTocadas(int k);

// The name label of an entity's grid: " (ABREV)-NOMBRE" for a teacher,
// " ABREV" for a group or a room; empty for an index out of range.
std::string RotuloEntidad(int tipo, int e);

// For cell x of entity e of the given kind, over the entries of combination
// CombinacionActual: the Sesion of the first entry whose session arrives at x,
// -2 when a moved session leaves x and none arrives, -1 otherwise. A part of
// an entry's ring counts for e by its stacked fields only (teacher Prof or
// ProfAsignado, group Grup, room Aula or AulaAsignada); it leaves or arrives
// at the cells it occupies from the entry's old or new ring position.
int BuscarCambioEnHora(int tipo, int e, int x);

// How a cell (or one half of it) is coloured.
enum class MarcaCambio { Ninguna, Origen, Destino, OrigenYDestino };

// One half-hour cell as drawn.
struct MitadCeldaCambio
{
    MarcaCambio marca = MarcaCambio::Ninguna;
    char preferencia = 0;  // e's preference at the cell; 0 none
    std::string texto;     // the subject's ABREV, or a free text's first line (4 characters)
    bool conParte = false; // the text is a session's
};

// A cell of the viewer's grid for day dia (0-based) and hour hora (0-based).
// Without half hours only arriba counts (the whole cell). With them abajo is
// the second half; its text is left empty when the two halves hold the same
// session and no free text lies at the second half; lineaMedia tells when a
// line separates the halves (the second half shows a session).
struct CeldaCambio
{
    MitadCeldaCambio arriba;
    MitadCeldaCambio abajo;
    bool lineaMedia = false;
};
// Empty for a day or hour outside the week or an entity out of range.
CeldaCambio ContenidoCeldaCambio(int tipo, int e, int dia, int hora);

// Heads of the grid: the day's name cut to 4 characters, and the text of row
// hora * 2 of TablaHoras (the start of the hour). Empty out of range.
std::string CabeceraDiaCambio(int dia);
std::string CabeceraHoraCambio(int hora);

// Geometry of the viewer's grids, from NumDias, NumHoras and UsarMediasHoras.
struct GeometriaVerCambios
{
    int anchoColumna0 = 18;
    int anchoColumna = 32;
    int altoFila0 = 16;
    int altoFila = 12; // 24 with half hours
    int ancho = 0;     // NumDias * 32 + 28
    int alto = 0;      // 13 * NumHoras + 21, plus 12 * NumHoras with half hours
};
GeometriaVerCambios CalcularGeometriaVerCambios();

// Place of grid k of a kind on a page anchoPagina pixels wide: at least one
// grid per row however narrow the page. The label goes at (izquierda,
// arribaRotulo), the grid at (izquierda, arriba).
struct PosicionRejilla
{
    int izquierda;
    int arriba;
    int arribaRotulo;
};
int RejillasPorFila(const GeometriaVerCambios& g, int anchoPagina);
PosicionRejilla ColocarRejilla(const GeometriaVerCambios& g, int anchoPagina, int k);
