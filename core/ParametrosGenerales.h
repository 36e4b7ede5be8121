#pragma once

// The general parameters of a timetable: the size of the week, the cuts of
// the day, the teachers' default daily limits and the option switches; how a
// new set of them is applied, and how the model is re-laid for a new week.

#include "core/Interlocutor.h"

#include <string>
#include <string_view>
#include <vector>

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

// Drops from cortes every cut past the end of a day of horas hours; the cuts
// after it move one box left, so cuts accumulated to the left stay so.
// Answers the cuts dropped, in their order.
std::vector<int> QuitarCortesFueraDelDia(int (&cortes)[6], int horas);

// Tells the user that the file just read had the cuts quitados past the end
// of its day of horas hours, and that they were dropped.
void AvisarCortesQuitados(Interlocutor& usuario, const std::vector<int>& quitados, int horas);

// Sessions (rings of parts) placed now that a week of dias days of horas
// hours would not hold whole: the first or last cell of one of their parts
// falls outside it. Each such session counts once, however many parts it
// has.
int SesionesFueraDeSemana(int dias, int horas);

// Free texts placed now on a cell that a week of dias days of horas hours
// does not have.
int TextosFueraDeSemana(int dias, int horas);

enum class ResultadoParametros { Aceptado, MostrarOtraVez, Cancelado };

// Applies p: cuts, limits and switches, then the week size. The cuts past
// the new day are dropped (QuitarCortesFueraDelDia). Answers MostrarOtraVez
// (nothing applied) when the cuts left are not accumulated to the left.
// When the change would remove something (the sessions placed and the free
// texts outside a smaller week, the cuts dropped) one question counts each;
// answered anything but Sí, nothing is applied and it answers Cancelado.
// Else Aceptado. Half hours stay on when the data use them. Every value is
// kept within its range. When the week changed, sets DatosModificados and
// shows the whole new week in every cell layout (AjustarHorasVistas).
// Switching half hours cuts the session parts for the new unit, each placed
// session keeping its cells, and clears SolucionOrganizada; a placed session
// that stands at a half hour keeps them on, and parts that would not fit
// VecSesion keep the unit they have (with a message that names the limit).
// The parts held by number follow both changes; the user is told of those
// let go (AvisarSoltadas).
ResultadoParametros AplicarParametrosGenerales(const ParametrosGenerales& p,
                                               Interlocutor& usuario);

// Tells the user that a line uses half hours, so their switch cannot be
// turned off, and which line: its number (as the data checks name it) and
// its subject, group and teacher.
void AvisarAsigMediasHoras(Interlocutor& usuario, int numero, std::string_view asig,
                           std::string_view grup, std::string_view prof);
// The same for the first line of the model whose NHORAS, SESI or SESICON
// holds the half sign (HayMediasHoras answers 1); the message without a
// line when there is none.
void AvisarAsigMediasHoras(Interlocutor& usuario);

// Why half hours are refused when the sessions would take partes parts, past
// the ones a data file holds (CapSesion): the general parameters and a line
// that asks for a half hour say the same.
std::string TextoLimitePartes(int partes);

// Re-lays every preference string, cell array, session part and free text of
// the model for a week of dias days of horas hours, keeping each cell's day
// and time. What the new week cannot hold becomes free: "." preferences, -1
// cells, unplaced free texts, and every part of a session that it cannot
// hold whole, with all the cells those parts kept (SolucionModificada is
// then set). Drops the cuts past the new day and works the bands out again.
// Sets NumDias and NumHoras. The cells marked for Permutar move with their
// day and time, or are let go (SeguirRenumeracion). Does nothing when dias is
// outside 1..7 or horas outside 1..20.
void Redimensiona(int dias, int horas);
