#pragma once

// The general parameters of a timetable: the size of the week, the cuts of
// the day, the teachers' default daily limits and the option switches; how a
// new set of them is applied, and how the model is re-laid for a new week.

#include "core/Interlocutor.h"

inline constexpr int MaxCorte = 20;
inline constexpr int MaxHorasLimite = 20;

struct ParametrosGenerales
{
    int Dias = 5;
    int Horas = 6;
    int Cortes[6] = {};
    int MaxHoras = 5;
    int MinHoras = 2;
    bool MediasHoras = false;
    bool PrGrAs = false;
    bool ProfIndet = false;
    bool AulaIndet = false;
    bool ConexFlex = false;
    bool MacrosPref = false;
};

// The parameters the model holds now.
ParametrosGenerales ParametrosActuales();

// True when the non-zero cuts come first (3, 5, 0 is fine; 3, 0, 5 is not).
bool CortesAcumulados(const int (&cortes)[6]);

// Sessions (rings of parts) placed now that a week of dias days of horas
// hours would not hold whole: the first or last cell of one of their parts
// falls outside it. Each such session counts once, however many parts it
// has.
int SesionesFueraDeSemana(int dias, int horas);

enum class ResultadoParametros { Aceptado, MostrarOtraVez, Cancelado };

// Applies p: cuts, limits and switches, then the week size. Answers
// MostrarOtraVez (nothing applied) when the cuts are not accumulated to the
// left, Cancelado when the user declined to lose the sessions a smaller week
// cannot hold (the week keeps its size; the rest stays applied), else
// Aceptado. Half hours stay on when the data use them. Every value is kept
// within its range. When the week changed, sets DatosModificados and shows
// the whole new week in every cell layout (AjustarHorasVistas).
// Switching half hours cuts the session parts for the new unit, each placed
// session keeping its cells, and clears SolucionOrganizada; a placed session
// that stands at a half hour keeps them on, and parts that would not fit
// VecSesion keep the unit they have (with the memory message). The parts
// held by number follow both changes; the user is told of those let go
// (AvisarSoltadas).
ResultadoParametros AplicarParametrosGenerales(const ParametrosGenerales& p,
                                               Interlocutor& usuario);

// Tells the user that some line uses half hours, so their switch cannot be
// turned off.
void AvisarAsigMediasHoras(Interlocutor& usuario);

// Re-lays every preference string, cell array, session part and free text of
// the model for a week of dias days of horas hours, keeping each cell's day
// and time. What the new week cannot hold becomes free: "." preferences, -1
// cells, unplaced free texts, and every part of a session that it cannot
// hold whole, with all the cells those parts kept (SolucionModificada is
// then set). Sets NumDias and NumHoras. The cells marked for Permutar move
// with their day and time, or are let go (SeguirRenumeracion). Does nothing
// when dias is outside 1..7 or horas outside 1..20.
void Redimensiona(int dias, int horas);
