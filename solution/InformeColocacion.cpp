/*
 * Builds the report shown before the selected session or the selected free text is put into cell
 * c: what must be displaced, which room must be chosen, and which rules the cell breaks.
 * ElegirAulaSesion and DesplazadasTextoLibre check the cell and add the clashing parts to the
 * caller's list. They answer conflict flags * 256 plus the list's length, and InformeSesion and
 * InformeTexto turn that answer into lines. Each move is also entered in the change list of
 * TablaCombinaciones[RanuraCambios], from which LlenarLineasDesplazadas lists the lines of the
 * displaced sessions. InformeColocacionSesion records the outcome in ColocacionImposible, and
 * InformeConDialogo wraps it as the callback that decides whether to show the report.
 */
#include "solution/InformeColocacion.h"

#include "solution/CeldaSoluc.h"
#include "solution/EstadoSoluc.h"

#include "engine/Anillos.h"
#include "engine/Choques.h"
#include "engine/Combinaciones.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Valoracion.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Configuracion.h"
#include "core/Disponibilidad.h"
#include "core/Interlocutor.h"
#include "core/Medidas.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

// The outcome of the last report. Only InformeColocacionSesion sets it.
bool ColocacionImposible = false;

void InformeCambio::Anadir(std::string texto)
{
    // Once MaxLineasInforme lines are held, further lines are dropped without notice. Longer lines
    // are cut to LargoLineaInforme.
    if (static_cast<int>(lineas.size()) >= MaxLineasInforme)
        return;
    if (texto.size() > LargoLineaInforme)
        texto.resize(LargoLineaInforme);
    lineas.push_back(std::move(texto));
}

namespace {

const RegSesion* Parte(int p)
{
    return p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
}

bool Real(int i)
{
    // EsIndiceReal is asked only about non-negative indexes.
    return i >= 0 && EsIndiceReal(i);
}

RegEntidad* Entidad(RegEntidad* vec, int indice)
{
    return EntidadEnUso(vec, CapacidadDeVector(vec), indice);
}

int Grupo(const RegSesion& s)
{
    // The reassigned occupant comes first, as in Profesor and AulaPropia.
    return Real(s.GrupReasig) ? s.GrupReasig : s.Grup;
}

int Profesor(const RegSesion& s)
{
    if (Real(s.ProfReasig))
        return s.ProfReasig;
    if (Real(s.Prof))
        return s.Prof;
    // An undetermined teacher falls back to the teacher assigned to the part. Any other non-real
    // value gives Ninguno.
    return s.Prof == Indeterminado ? s.ProfAsignado : Ninguno;
}

int AulaPropia(const RegSesion& s)
{
    return Real(s.AulaReasig) ? s.AulaReasig : s.Aula;
}

bool Inamovible(int q)
{
    const RegSesion* s = ParteEn(q);
    // A fixed or blocked part cannot be displaced. One in the way makes the put impossible.
    return s && (s->Estado & (EstadoFija | EstadoBloqueada));
}

int Entradas(const int* lista)
{
    int n = 0;
    // The list ends at its first -1, or after CapDesplazadasInforme entries.
    while (n < CapDesplazadasInforme && lista[n] != -1)
        ++n;
    return n;
}

bool CeldasLibresAula(const RegEntidad* aula, int c, int len)
{
    // A cell outside the week, or any cell holding a part (a value of 0 or more), makes the room
    // not free.
    for (int x = c; x < c + len; ++x)
        if (x < 0 || x >= MaxCeldas || aula->Celdas[x] >= 0)
            return false;
    return true;
}

std::string Abrev(const RegEntidad* vec, int indice)
{
    const RegEntidad* e = Entidad(const_cast<RegEntidad*>(vec), indice);
    if (!e)
        return {};
    std::string texto(TextoDe(e->ABREV));
    // Trailing spaces are trimmed, so the names match room patterns and read cleanly in messages.
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    return texto;
}

std::string Formato(const std::string& formato, auto... valores)
{
    // Output is cut to 399 characters. formato comes from the translations, so its conversions
    // must match the types of valores.
    char texto[400];
    std::snprintf(texto, sizeof texto, formato.c_str(), valores...);
    return texto;
}

// An entry of the change list: where the session was (-1 unplaced) and
// where it goes (-1 taken out).
void AnadirCambio(int sesion, int origen, int destino)
{
    RegCombinacion& r = TablaCombinaciones[RanuraCambios];
    // A negative or full count ignores the entry, so a long report keeps only its first MaxCambios
    // changes. Cambio takes the destination before the origin.
    if (r.NumCambios < 0 || r.NumCambios >= MaxCambios)
        return;
    r.Cambios[r.NumCambios] = Cambio{sesion, destino, origen};
    ++r.NumCambios;
}

// The teacher whose parts of a session share the room chosen for one of
// them.
int ProfesorDeAula(const RegSesion& s)
{
    // An undetermined teacher with a real assigned teacher uses the assigned one, so the room is
    // shared among that teacher's parts.
    return s.Prof == Indeterminado && Real(s.ProfAsignado) ? s.ProfAsignado : s.Prof;
}

// Whether room a is free at cells c .. c+len-1 for part p, whose session is
// put at ring position anillo: its own cells are free and no other line of
// the session (another teacher's part) holds it there. The parts of a
// session are checked before any of them is placed, so the room's cells do
// not show the room chosen a moment ago for another line.
bool AulaLibreParaParte(int p, int anillo, int a, int c, int len)
{
    // The room's own cells are checked first, then the other lines of the ring.
    const RegEntidad* aula = Entidad(VecAula, a);
    if (!aula || !CeldasLibresAula(aula, c, len))
        return false;
    const RegSesion& parte = VecSesion[p];
    const int profesor = ProfesorDeAula(parte);
    bool tomada = false;
    RecorrerAnillo(p, [&](int j, const RegSesion& q) {
        // Skipped: the part itself, parts that are not real, parts of the same line, and parts of
        // the same teacher, which share the room.
        if (j == p || !EsParteReal(q) || q.Asig == parte.Asig || q.Prof == profesor
            || q.ProfAsignado == profesor)
            return true;
        // A part's room is its reassigned room, else its own, else the one assigned from its
        // pattern.
        const int suya = Real(q.AulaReasig) ? q.AulaReasig : Real(q.Aula) ? q.Aula : q.AulaAsignada;
        // The other part starts at the ring position plus its offset and part number in units, and
        // covers at least one cell. For example, anillo 10, offset 0, part 1 and unit 2 start at
        // 12; with Duracion 2 it covers cells 12..13, so a request for c 13, len 1 overlaps.
        const int desde = anillo + (q.Desplazamiento + q.NumParte) * UnidadCeldas();
        tomada = suya == a && desde < c + len && c < desde + std::max<int>(q.Duracion, 1);
        // The lambda answers !tomada, so the walk is asked to stop at the first clash.
        return !tomada;
    });
    return !tomada;
}

// The room choice for part p whose room is a pattern, at cells c .. c+len-1
// of its session put at ring position anillo: the conflict flags it adds.
int ElegirAulaPatron(int p, int anillo, int c, int len, Interlocutor& usuario)
{
    RegSesion& parte = VecSesion[p];
    const RegAsig* linea = PtrAsig(parte.Asig);
    if (!linea)
        return 0;
    const RegEntidad* asignada = Entidad(VecAula, parte.AulaAsignada);
    // An assigned room that is free here needs no question to the user.
    if (asignada && AulaLibreParaParte(p, anillo, parte.AulaAsignada, c, len))
        return 0;
    const std::string asig(TextoDe(linea->ASIG));
    const std::string patron(TextoDe(linea->AULA));
    // The reason shown is either that the assigned room is taken, or that the line has no room at
    // all.
    const std::string motivo =
        asignada ? Formato(TraducirFormato("SAulaXOcup", "El aula %s está ocupada."),
                           Abrev(VecAula, parte.AulaAsignada).c_str())
                 : Formato(TraducirFormato("SAsigXSinAula", "La asignatura %s no tiene aula:\\n"),
                           asig.c_str());
    std::string lista = Formato(
        TraducirFormato("SPuedeIntentar", "Puede intentar poner %s en una de las siguientes:\\n"),
        asig.c_str());
    bool alguna = false;
    // The candidates are the rooms in use whose trimmed abbreviation matches the line's room
    // pattern and that are free for this part.
    for (int a = 0; a < NumAula; ++a) {
        if (!Entidad(VecAula, a) || !CoincideComodin(patron, Abrev(VecAula, a), false)
            || !AulaLibreParaParte(p, anillo, a, c, len))
            continue;
        lista += Abrev(VecAula, a) + ", ";
        alguna = true;
    }
    // With no candidate, the list text is replaced by a message that no room is free at that time.
    if (!alguna)
        lista = Formato(TraducirFormato("SAEsaHora", "A esa hora, no hay aula disponible para "
                                                     "la asignatura %s"),
                        asig.c_str());
    std::string elegida = asignada ? Abrev(VecAula, parte.AulaAsignada) : std::string();
    // If the user declines the choice, the part does not fit.
    if (!usuario.ElegirAula(motivo, lista, alguna, elegida))
        return ConflictoNoCabe;
    while (!elegida.empty() && elegida.back() == ' ')
        elegida.pop_back();
    // A name that is empty, does not match the pattern or names no room
    // leaves the part with the room it had: that room is not free, so the
    // session cannot go there.
    const int r = elegida.empty() || !CoincideComodin(patron, elegida, false)
                      ? -1
                      : BuscarEntidad(VecAula, elegida, Ninguno, NumAula);
    if (r < 0 || !Entidad(VecAula, r))
        return ConflictoNoCabe;
    const int profesor = ProfesorDeAula(parte);
    // The chosen room is written into the model, as assigned, on every real part of the ring taken
    // by this part's teacher. Both the check below and the later lines of the report then see it.
    RecorrerAnillo(p, [&](int, RegSesion& q) {
        if (EsParteReal(q) && (q.Prof == profesor || q.ProfAsignado == profesor))
            q.AulaAsignada = r;
        return true;
    });
    // Checked again because the user may type a name that matches the pattern but whose room is
    // not free.
    return AulaLibreParaParte(p, anillo, r, c, len) ? 0 : ConflictoNoCabe;
}

// Whether the part in cell x of timetable e stands in another building
// than b.
bool OtroEdificio(const RegEntidad* e, int x, int b)
{
    // A part whose Edificio is 0 never counts as being in another building.
    const RegSesion* q = e && x >= 0 && x < MaxCeldas ? ParteEn(e->Celdas[x]) : nullptr;
    return q && q->Edificio != 0 && q->Edificio != b;
}

// The preference string of entity indice of vec with its conditions written
// in; false when there is no such entity.
bool CadenaEntidad(RegEntidad* vec, int indice, char* cadena)
{
    const RegEntidad* e = Entidad(vec, indice);
    if (!e)
        return false;
    // Exactly MaxCeldas preference bytes are copied, zero bytes become '.', and the string is
    // terminated before the entity's conditions are written in.
    std::memcpy(cadena, e->Preferencias, MaxCeldas);
    for (int x = 0; x < MaxCeldas; ++x)
        if (!cadena[x])
            cadena[x] = '.';
    cadena[MaxCeldas] = 0;
    ExpandirCondiciones(cadena, e->Condiciones, 1);
    return true;
}

bool Prohibida(char x)
{
    // Characters from 'x' upward mark a forbidden cell. 'p' is tested on its own and reported as
    // not wanted.
    return static_cast<unsigned char>(x) >= 'x';
}

// Teacher, group and room of the selected free text (29999 when not named
// or unknown).
struct EntidadesTexto
{
    int prof = Ninguno, grup = Ninguno, aula = Ninguno;
};

int BuscarNombre(RegEntidad* vec, const char (&nombre)[5])
{
    // An empty name, an unknown name or an entity not in use gives Ninguno.
    const std::string_view texto = TextoDe(nombre);
    if (texto.empty())
        return Ninguno;
    const int e = BuscarEntidad(vec, texto, Ninguno, CuentaDeVector(vec));
    return e >= 0 && Entidad(vec, e) ? e : Ninguno;
}

EntidadesTexto EntidadesDeTexto(const RegTextoLibre& t)
{
    return {BuscarNombre(VecProf, t.Prof), BuscarNombre(VecGrup, t.Grup),
            BuscarNombre(VecAula, t.Aula)};
}

std::string TextoDeSesion(int p)
{
    // Zero-filled, so a TextoSesion that writes nothing yields an empty text.
    char texto[40] = {};
    TextoSesion(p, texto);
    return texto;
}

std::string TextoEliminar(const RegTextoLibre& t)
{
    // The day length is kept at least 1. With 16 cells a day, Posicion 21 is day 21 / 16 + 1 = 2,
    // and the hour shown is (5 + 2) * 0.5 = 3.5.
    const int dia = std::max(CeldasDia(), 1);
    return Formato(TraducirFormato("SElimTexto", "Se eliminará un texto del prof: %s grupo: %s "
                                                 "y aula: %s. dia: %d hora: %1.1f"),
                   std::string(TextoDe(t.Prof)).c_str(), std::string(TextoDe(t.Grup)).c_str(),
                   std::string(TextoDe(t.Aula)).c_str(), t.Posicion / dia + 1,
                   (t.Posicion % dia + 2) * 0.5);
}

std::string TextoCelda(int c)
{
    const int dia = std::max(CeldasDia(), 1);
    // The day index is clamped to 0..6 for NombresDias. For example, cell 3 gives the first day's
    // name followed by "(2.5)".
    const int d = std::clamp(c / dia, 0, 6);
    return std::string(TextoDe(NombresDias[d])) + "(" + Formato("%1.1f", (c % dia + 2) * 0.5)
           + ")";
}

// The lowest part index of the session of q and the lowest position among
// its placed parts.
void MenorParteYPosicion(int q, int& parte, int& posicion)
{
    // parte starts at q and only lowers. posicion stays -1 when no part of the ring is placed.
    parte = q;
    posicion = -1;
    RecorrerAnillo(q, [&](int j, const RegSesion& s) {
        parte = std::min(parte, j);
        if (s.Posicion >= 0 && (posicion < 0 || s.Posicion < posicion))
            posicion = s.Posicion;
        return true;
    });
}

void ListarDesplazadas(InformeCambio& informe, bool& informar, const int* lista, bool soloReales)
{
    if (lista[0] == -1)
        return;
    informe.Anadir(Traducir("SNecDespl", "Es necesario desplazar:") + " ");
    for (int k = 0; k < CapDesplazadasInforme; ++k) {
        if (lista[k] == -1)
            continue;
        int menor = 0, posicion = 0;
        // Each displaced session is entered once, under its lowest part, as moving from its placed
        // position to -1 (taken out).
        MenorParteYPosicion(lista[k], menor, posicion);
        AnadirCambio(menor, posicion, -1);
        RecorrerAnillo(lista[k], [&](int j, const RegSesion& s) {
            // Only first parts (NumParte 0) give a line, one per line's session. A session's
            // report also leaves out parts that are not real; a free text's report lists them all.
            if (s.NumParte == 0 && (!soloReales || EsParteReal(s))) {
                informar = true;
                informe.Anadir(" - " + TextoDeSesion(j));
            }
            return true;
        });
    }
}

void LineaCondiciones(InformeCambio& informe, bool& informar, int p, int c)
{
    const RegSesion& s = VecSesion[p];
    // 1 means every condition holds. Each negative code picks one of the messages below.
    const int e = ComprobarCondicionesSesion(p, c);
    if (e == 1)
        return;
    const int grup = Grupo(s);
    const int prof = PrimeraReal(s.ProfReasig, s.Prof, s.ProfAsignado);
    const int aula = PrimeraReal(s.AulaReasig, s.Aula, s.AulaAsignada);
    const RegNomAsg* nombre =
        s.NomAsg >= 0 && s.NomAsg < CapNomAsg ? &VecNomAsg[s.NomAsg] : nullptr;
    const std::string asig = nombre ? std::string(TextoDe(nombre->ABREV)) : std::string();
    std::string linea;
    switch (e) {
    case -1:
        linea = Traducir("SCeldaProhibGrupo", "Celda prohibida para el grupo") + " "
                + Abrev(VecGrup, grup);
        break;
    case -2:
        linea = Traducir("SCeldaProhibProfe", "Celda prohibida para el profesor") + " "
                + Abrev(VecProf, prof);
        break;
    case -3:
        linea = Traducir("SCeldaProhibAula", "Celda prohibida para el aula") + " "
                + Abrev(VecAula, aula);
        break;
    case -4:
        linea = Traducir("SCeldaNoDeseGrupo", "Celda no deseada por el grupo") + " "
                + Abrev(VecGrup, grup);
        break;
    case -5:
        linea = Traducir("SCeldaNoDeseProfe", "Celda no deseada por el profesor") + " "
                + Abrev(VecProf, prof);
        break;
    case -6:
        linea = Traducir("SCeldaNoDeseAula", "Celda no deseada para el aula") + " "
                + Abrev(VecAula, aula);
        break;
    case -7:
        linea = Traducir("SCeldaProhibAsig", "Celda prohibida para la asignatura") + " " + asig;
        break;
    case -8:
        linea = Traducir("SCeldaNoDeseAsig", "Celda no deseada para la asignatura") + " " + asig;
        break;
    default: {
        // -10, -11 and any other code name the group, the teacher and the room, in the order of
        // ComprobarCondicionesSesion's -10 - k.
        RegEntidad* vec = e == -10 ? VecGrup : (e == -11 ? VecProf : VecAula);
        const int indice = e == -10 ? grup : (e == -11 ? prof : aula);
        const RegEntidad* ent = Entidad(vec, indice);
        std::string cond = ent ? CondicionesATexto(ent->Condiciones) : std::string();
        // Control characters in the conditions text are shown as '-', so the condition fits on one
        // report line.
        for (char& x : cond)
            if (static_cast<unsigned char>(x) < 32)
                x = '-';
        const std::string formato =
            e == -10   ? TraducirFormato("SNoPrefGrup", "No se cumplen pref (%s) del grupo %s")
            : e == -11 ? TraducirFormato("SNoPrefProf", "No se cumplen pref (%s) del profesor %s")
                       : TraducirFormato("SNoPrefAula", "No se cumplen pref (%s) del aula %s");
        linea = Formato(formato, cond.c_str(), Abrev(vec, indice).c_str());
        break;
    }
    }
    informar = true;
    informe.Anadir(linea);
}

void InformeSesion(InformeCambio& informe, int c, bool& imposible, bool& informar, int* lista,
                   Interlocutor& usuario)
{
    const int s = SesionSeleccionada;
    const RegSesion* sel = Parte(s);
    // An unknown session, or one that is already placed, makes the put impossible at once, with no
    // change entered.
    if (!sel) {
        imposible = true;
        informe.Anadir(Traducir("SSesDesc", "Sesión desconocida"));
        return;
    }
    if (sel->Posicion >= 0) {
        imposible = true;
        informe.Anadir(Traducir("SSesColoc", "Sesión ya colocada."));
        return;
    }
    // Entered under the lowest part of the session, as a drag enters the
    // session it takes out: the report then does not take the moved session
    // for a displaced one.
    int menor = s, posicion = -1;
    MenorParteYPosicion(s, menor, posicion);
    AnadirCambio(menor, -1, c);
    std::vector<int> partes;
    // One entry per line's session: only first parts are collected.
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (q.NumParte == 0)
            partes.push_back(j);
        return true;
    });
    // The line ends with the target day and hour. When c is -1 the cell is left out.
    const auto paraPoner = [c](int p) {
        std::string linea = Traducir("SParaPoner", "Para poner") + " " + TextoDeSesion(p);
        if (c != -1)
            linea += " -> " + TextoCelda(c);
        linea.resize(std::min(linea.size(), std::size_t{LargoLineaInforme}));
        return linea;
    };
    // Each part's line names the room the part goes into. A room chosen
    // below for one part goes to every part of its teacher in the session,
    // one whose line is written already too, so the lines are written again
    // once every choice is made.
    std::vector<std::pair<std::size_t, int>> lineasParaPoner;
    for (int p : partes) {
        const RegSesion& parte = VecSesion[p];
        const std::string x = TextoDeSesion(p);
        const bool real = EsParteReal(parte);
        if (real) {
            // The index is taken before Anadir, where the line will land. If the report is already
            // full the line is dropped, hence the bound check when it is rewritten.
            lineasParaPoner.emplace_back(informe.lineas.size(), p);
            informe.Anadir(paraPoner(p));
        }
        // A part that is not real gets no room choice and no flags.
        const int r = real ? ElegirAulaSesion(p, c, lista, usuario) : 0;
        // The answer holds the list length in its low byte and the flags above it. For example, 3
        // + 256 * ConflictoCorte gives n 3 and f ConflictoCorte.
        const int n = r % 256, f = r / 256;
        // Ten or more sessions to displace is treated as impossible.
        if (n >= 10) {
            imposible = true;
            informe.Anadir(Traducir("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
        }
        if (f & ConflictoNoCabe) {
            imposible = true;
            informe.Anadir(Traducir("SParteNoCabe", "Parte de la sesión no cabe."));
        }
        if (f & ConflictoFija) {
            imposible = true;
            // Names every fixed part at cell c that shares the part's group, teacher or room, as
            // the reason the put is blocked.
            for (int q = 0; q <= UltimaSesion; ++q) {
                const RegSesion& o = VecSesion[q];
                if ((o.Estado & EstadoFija) && o.Posicion == c
                    && (o.Grup == parte.Grup || o.Prof == parte.Prof || o.Aula == parte.Aula))
                    informe.Anadir(
                        Formato(TraducirFormato("SDesplazarSesFija",
                                                "Es necesario desplazar una sesión fija: (%s)"),
                                TextoDeSesion(q).c_str()));
            }
        }
        // Stops at the first impossible part, so no room is asked for the remaining parts.
        if (imposible)
            break;
        // The flags below only mark the report as worth showing; they do not block the put.
        const std::string corto = x.substr(0, 10);
        if (f & ConflictoYaExiste) {
            informar = true;
            informe.Anadir(corto + Traducir("SYaExiste", ", ya existe en ese día."));
        }
        if (f & ConflictoMaxHoras) {
            informar = true;
            informe.Anadir(Traducir("SMasHosrasProf",
                                    "Más horas de las permitidas por profesor y día para ")
                           + " " + Abrev(VecProf, parte.Prof));
        }
        if (f & ConflictoCorte) {
            informar = true;
            informe.Anadir(corto + Traducir("SSobreCorte", ", se colocará sobre un corte."));
        }
        if (f & ConflictoEdificioProf) {
            informar = true;
            informe.Anadir(corto
                           + Traducir("SCambioEdifProf", ", cambiará de edificio el profesor."));
        }
        if (f & ConflictoEdificioGrup) {
            informar = true;
            informe.Anadir(corto + Traducir("SCambioEdifGrup", ", cambiará de edificio el grupo."));
        }
        if (real) {
            bool colocada = false;
            // Alternation is checked only when some part of the same line is already placed. A
            // DiasSeguidos answer below 2 is reported.
            for (int j = 0; j <= UltimaSesion && !colocada; ++j)
                colocada = VecSesion[j].Asig == parte.Asig && VecSesion[j].Posicion >= 0;
            if (colocada && DiasSeguidos(&parte, c, 2) < 2) {
                informar = true;
                informe.Anadir(Traducir("SAterNoCumple", "La alternancia no se cumple para") + " "
                               + x.substr(0, 9));
            }
        }
        LineaCondiciones(informe, informar, p, c);
        // A free text the part would cover (cells c to c + Duracion - 1) that names the part's
        // teacher, group or room will be removed. Its entry uses 20000 as the session, which
        // LlenarLineasDesplazadas skips.
        for (int t = 0; t < CapTextosLibres; ++t) {
            const RegTextoLibre* texto = PtrTextoLibre(t);
            if (!texto || texto->Posicion < 0 || texto->Posicion < c
                || texto->Posicion > c + parte.Duracion - 1)
                continue;
            const EntidadesTexto e = EntidadesDeTexto(*texto);
            if ((Real(parte.Prof) && e.prof == parte.Prof)
                || (Real(parte.Grup) && e.grup == parte.Grup)
                || (Real(parte.Aula) && e.aula == parte.Aula)) {
                informar = true;
                informe.Anadir(TextoEliminar(*texto));
                AnadirCambio(20000, texto->Posicion, -1);
            }
        }
    }
    // Rewritten once every choice is made, since a room chosen for a later part may also go to an
    // earlier part of the same teacher.
    for (const auto& [k, p] : lineasParaPoner)
        if (k < informe.lineas.size())
            informe.lineas[k] = paraPoner(p);
    // The sessions to displace are listed only when the put is possible.
    if (imposible)
        return;
    ListarDesplazadas(informe, informar, lista, true);
}

void InformeTexto(InformeCambio& informe, int c, bool& imposible, bool& informar, int* lista)
{
    // Split the same way as ElegirAulaSesion's answer: the list length in the low byte, the flags
    // times 256.
    const int r = DesplazadasTextoLibre(c, lista);
    const int n = r % 256, f = r / 256;
    std::string linea = Traducir("SParaPonerTexto", "Para poner texto en") + " ";
    if (c != -1)
        linea += TextoCelda(c);
    informe.Anadir(linea);
    // The text's own move is entered under 20000, from -1 to c.
    AnadirCambio(20000, -1, c);
    const EntidadesTexto propias = EntidadesDeTexto(TextoLibreSeleccionado);
    if (n >= 10) {
        imposible = true;
        informe.Anadir(Traducir("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
    }
    if (f & ConflictoFija) {
        imposible = true;
        const std::pair<RegEntidad*, int> ents[] = {
            {VecProf, propias.prof}, {VecGrup, propias.grup}, {VecAula, propias.aula}};
        // Names the fixed part that sits at c in each of the text's teacher, group and room
        // timetables.
        for (const auto& [vec, i] : ents)
            if (const RegEntidad* e = Entidad(vec, i); e && c >= 0 && c < MaxCeldas)
                if (const RegSesion* q = ParteEn(e->Celdas[c]);
                    q && (q->Estado & EstadoFija) && q->Posicion == c)
                    informe.Anadir(Formato(TraducirFormato("SDesplazarSesFija",
                                                           "Es necesario desplazar una sesión "
                                                           "fija: (%s)"),
                                           TextoDeSesion(e->Celdas[c]).c_str()));
    }
    const int e = ComprobarCeldaTextoLibre(c);
    if (e < 0) {
        static const char* const claves[6][2] = {
            {"SCeldaProhibGrupo", "Celda prohibida para el grupo"},
            {"SCeldaProhibProfe", "Celda prohibida para el profesor"},
            {"SCeldaProhibAula", "Celda prohibida para el aula"},
            {"SCeldaNoDeseGrupo", "Celda no deseada por el grupo"},
            {"SCeldaNoDeseProfe", "Celda no deseada por el profesor"},
            {"SCeldaNoDeseAula", "Celda no deseada para el aula"}};
        // Codes -1..-6 map to k 0..5, and k % 3 picks the group, teacher or room in the order
        // ComprobarCeldaTextoLibre checks them. For example, -5 gives k 4, the teacher's
        // not-wanted message.
        const int k = std::clamp(-e - 1, 0, 5);
        const char (*abrev)[5] = k % 3 == 0   ? &TextoLibreSeleccionado.Grup
                                 : k % 3 == 1 ? &TextoLibreSeleccionado.Prof
                                              : &TextoLibreSeleccionado.Aula;
        informar = true;
        informe.Anadir(Traducir(claves[k][0], claves[k][1]) + " " + std::string(TextoDe(*abrev)));
    }
    // The texts the put will replace, as PonerSesion replaces them.
    for (const int t : TextosLibresReemplazados(TextoLibreSeleccionado, c)) {
        const RegTextoLibre& texto = *PtrTextoLibre(t);
        informar = true;
        informe.Anadir(TextoEliminar(texto));
        AnadirCambio(20000, texto.Posicion, -1);
    }
    // Every first part of a displaced session is listed, real or not.
    ListarDesplazadas(informe, informar, lista, false);
}

} // namespace

int ElegirAulaSesion(int p, int c, int* lista, Interlocutor& usuario)
{
    const RegSesion* pp = Parte(p);
    const int semana = CeldasSemana();
    // An unknown part or a cell outside the week answers only ConflictoNoCabe, with a list length
    // of 0.
    if (!pp || c < 0 || c >= semana)
        return ConflictoNoCabe * 256;
    const RegSesion& parte = *pp;
    const int dia = std::max(CeldasDia(), 1);
    const int unidad = UnidadCeldas();
    // The cells checked are SpanCondiciones's start cp and length, while the day d comes from c. h
    // is cp's cell within its day.
    const SpanParte span = SpanCondiciones(parte, c);
    const int d = c / dia;
    const int cp = span.c, len = span.len, h = cp % dia;
    int f = 0;

    RegEntidad* grupo = Entidad(VecGrup, Grupo(parte));
    RegEntidad* prof = Entidad(VecProf, Profesor(parte));
    RegEntidad* aula = Entidad(VecAula, AulaPropia(parte));

    // 1. The same subject already on the day.
    if (parte.Tipo != 'G') {
        // The timetable searched is the first that exists of: reassigned group, group, teacher,
        // room.
        RegEntidad* horario = Entidad(VecGrup, parte.GrupReasig);
        if (!horario)
            horario = Entidad(VecGrup, parte.Grup);
        if (!horario)
            horario = Entidad(VecProf, parte.Prof);
        if (!horario)
            horario = Entidad(VecAula, parte.Aula);
        for (int x = d * dia; horario && x < (d + 1) * dia && x < MaxCeldas && !f; ++x) {
            if (!ParteEn(horario->Celdas[x]))
                continue;
            RecorrerAnillo(horario->Celdas[x], [&](int, const RegSesion& q) {
                // The same subject name for the same group on that day clashes, unless both parts
                // are of type B.
                if (q.NomAsg == parte.NomAsg && q.Grup == parte.Grup
                    && !(q.Tipo == 'B' && parte.Tipo == 'B'))
                    f |= ConflictoYaExiste;
                // The walk stops at the first clash, and the outer loop also stops once any flag
                // is set.
                return !f;
            });
        }
    }
    // 2. Fit.
    if (h + len > dia || cp / dia > d)
        f |= ConflictoNoCabe;
    // 3. Cuts.
    int limites[MaxLimitesBandas];
    // n limits bound n - 1 bands within the day.
    const int n = LimitesBandas(limites);
    // Cuts are flagged only when some band is long enough for the part, and only at inner limits.
    // With limits 0, 6, 12 and len 4 at h 4, limit 6 falls inside 4..8 and is flagged. A part
    // longer than every band is never flagged.
    bool cabe = false;
    for (int b = 0; b + 1 < n; ++b)
        cabe = cabe || len <= limites[b + 1] - limites[b];
    for (int b = 1; cabe && b + 1 < n; ++b)
        if (h < limites[b] && limites[b] < h + len)
            f |= ConflictoCorte;
    // 4. Buildings next to the part, within its day.
    if (parte.Edificio) {
        // Only the cells just before and just after the part, within its day, are compared, for
        // the teacher and for the group.
        const int b = parte.Edificio;
        const auto vecino = [&](const RegEntidad* e) {
            if (!e)
                return false;
            if (h > 0 && OtroEdificio(e, cp - 1, b))
                return true;
            return h + len < dia && OtroEdificio(e, cp + len, b);
        };
        // This teacher prefers the assigned teacher to the part's own, unlike Profesor().
        if (vecino(Entidad(VecProf, PrimeraReal(parte.ProfReasig, parte.ProfAsignado, parte.Prof))))
            f |= ConflictoEdificioProf;
        if (vecino(grupo))
            f |= ConflictoEdificioGrup;
    }
    // 5. The sessions in the way.
    int liberadas = 0;
    // Walks the covered cells within the day. Any fixed or blocked occupant in the group, teacher
    // or room timetable ends the check with ConflictoFija and no list length.
    for (int k = cp; k < cp + len && k < semana && k / dia <= d; ++k) {
        for (RegEntidad* e : {grupo, prof, aula}) {
            const int q = e ? e->Celdas[k] : -1;
            if (!ParteEn(q))
                continue;
            if (Inamovible(q))
                return (f | ConflictoFija) * 256;
            // Class time given back to the teacher is counted only for occupants of the teacher's
            // own timetable that AnadirChoque accepts. Type G parts give none back.
            if (AnadirChoque(lista, q) && e == prof && VecSesion[q].Tipo != 'G')
                liberadas += VecSesion[q].Duracion;
        }
        // A pattern room is chosen once, at the last covered cell, after every occupant has been
        // checked.
        if (!Real(parte.AulaReasig) && parte.Aula == Indeterminado && k == cp + len - 1)
            f |= ElegirAulaPatron(p, c, cp, len, usuario);
    }
    // 6. The teacher's daily maximum (a maximum of 0 sets no limit, as in the
    // search).
    if (Real(parte.Prof) && parte.Tipo != 'G') {
        const RegEntidad* t = Entidad(VecProf, Real(parte.ProfReasig) ? parte.ProfReasig : parte.Prof);
        // For example, MAXHDIA 4 allows 8 cells a day: 6 occupied + len 4 - 2 given back = 8
        // passes, but 9 would be flagged.
        if (t && t->MAXHDIA > 0) {
            int ocupadas = 0;
            for (int x = d * dia; x < (d + 1) * dia && x < MaxCeldas; ++x)
                if (const RegSesion* q = ParteEn(t->Celdas[x]); q && q->Tipo != 'G')
                    ++ocupadas;
            if (ocupadas + len - liberadas > 2 * t->MAXHDIA)
                f |= ConflictoMaxHoras;
        }
    }
    (void)unidad;
    // Flags above, list length below: callers split the answer with % 256 and / 256.
    return f * 256 + Entradas(lista);
}

int DesplazadasTextoLibre(int c, int* lista)
{
    // A cell outside the week has nothing in the way.
    if (c < 0 || c >= CeldasSemana())
        return 0;
    const EntidadesTexto t = EntidadesDeTexto(TextoLibreSeleccionado);
    const std::pair<RegEntidad*, int> ents[] = {
        {VecGrup, t.grup}, {VecProf, t.prof}, {VecAula, t.aula}};
    // Each of the text's timetables with a part at c: a fixed or blocked part makes the put
    // impossible, any other part is added to the list.
    for (const auto& [vec, i] : ents) {
        const RegEntidad* e = Entidad(vec, i);
        if (!e || !ParteEn(e->Celdas[c]))
            continue;
        if (Inamovible(e->Celdas[c]))
            return ConflictoFija * 256;
        AnadirChoque(lista, e->Celdas[c]);
    }
    return Entradas(lista);
}

int ComprobarCondicionesSesion(int p, int c)
{
    const RegSesion* pp = Parte(p);
    // No part, no line or a part that is not real counts as meeting every condition.
    if (!pp || pp->Asig == Ninguno || !EsParteReal(*pp))
        return 1;
    const RegSesion& parte = *pp;
    char asig[MaxCeldas + 1];
    // The line's preferences start all '.', and then its conditions are applied.
    std::memset(asig, '.', MaxCeldas);
    asig[MaxCeldas] = 0;
    AplicarCondicionesPref(asig, VecAsig[parte.Asig].Condiciones, 0);
    const int indices[3] = {Grupo(parte), PrimeraReal(parte.ProfReasig, parte.Prof,
                                                      parte.ProfAsignado),
                            PrimeraReal(parte.AulaReasig, parte.Aula, parte.AulaAsignada)};
    RegEntidad* const vecs[3] = {VecGrup, VecProf, VecAula};
    char cadenas[3][MaxCeldas + 1];
    bool hay[3];
    for (int k = 0; k < 3; ++k)
        hay[k] = CadenaEntidad(vecs[k], indices[k], cadenas[k]);
    const SpanParte span = SpanCondiciones(parte, c);
    const int fin = std::min(span.c + span.len, CeldasSemana());
    const int inicio = std::max(span.c, 0);
    // Three passes, each stopping at its first hit: forbidden cells of the entities, then the
    // line's forbidden and not-wanted cells; then broken interval conditions; then the entities'
    // not-wanted cells.
    for (int x = inicio; x < fin; ++x) {
        for (int k = 0; k < 3; ++k)
            if (hay[k] && Prohibida(cadenas[k][x]))
                return -1 - k;
        if (Prohibida(asig[x]))
            return -7;
        if (asig[x] == 'p')
            return -8;
    }
    for (int x = inicio; x < fin; ++x)
        for (int k = 0; k < 3; ++k)
            if (hay[k]) {
                const RegEntidad* e = Entidad(vecs[k], indices[k]);
                // A positive answer from CumpleCondIntervalo at x is reported as the entity's
                // preferences not met.
                if (CumpleCondIntervalo(e->Celdas, e->Condiciones, x, 'p') > 0)
                    return -10 - k;
            }
    for (int x = inicio; x < fin; ++x)
        for (int k = 0; k < 3; ++k)
            if (hay[k] && cadenas[k][x] == 'p')
                return -4 - k;
    return 1;
}

int ComprobarCeldaTextoLibre(int c)
{
    // A cell outside the week counts as meeting the conditions.
    if (c < 0 || c >= CeldasSemana())
        return 1;
    const EntidadesTexto t = EntidadesDeTexto(TextoLibreSeleccionado);
    const int indices[3] = {t.grup, t.prof, t.aula};
    RegEntidad* const vecs[3] = {VecGrup, VecProf, VecAula};
    char cadenas[3][MaxCeldas + 1];
    bool hay[3];
    for (int k = 0; k < 3; ++k)
        hay[k] = CadenaEntidad(vecs[k], indices[k], cadenas[k]);
    // Only the forbidden and not-wanted marks of cell c are checked, with no interval conditions.
    for (int k = 0; k < 3; ++k)
        if (hay[k] && Prohibida(cadenas[k][c]))
            return -1 - k;
    for (int k = 0; k < 3; ++k)
        if (hay[k] && cadenas[k][c] == 'p')
            return -4 - k;
    return 1;
}

void InformeColocacionSesion(InformeCambio& informe, int c, bool& imposible, bool& informar,
                             int* lista, Interlocutor& usuario)
{
    // The rings may have changed since the engine last kept them (an edit,
    // a regeneration): the clash list compares sessions through them.
    InvalidarCachesBusqueda();
    bool imposibleAqui = false;
    // The selected session takes precedence over the selected free text.
    if (SesionSeleccionada >= 0)
        InformeSesion(informe, c, imposibleAqui, informar, lista, usuario);
    else if (TextoLibreSeleccionado.Posicion >= 0)
        InformeTexto(informe, c, imposibleAqui, informar, lista);
    else {
        imposibleAqui = true;
        informe.Anadir(Traducir("SSesDesc", "Sesión desconocida"));
    }
    // imposible is only ever raised here, never cleared, so an earlier true from the caller
    // carries through.
    imposible = imposible || imposibleAqui;
    ColocacionImposible = imposible;
}

bool LlenarLineasDesplazadas()
{
    // Rebuilt from the change list on each call. -1 marks unused entries, and the last entry
    // always stays -1.
    std::fill(std::begin(ListaDesplazadas), std::end(ListaDesplazadas), -1);
    const RegCombinacion& r = TablaCombinaciones[RanuraCambios];
    const int total = std::clamp(r.NumCambios, 0, MaxCambios);
    int n = 0;
    for (int i = 0; i < total && n < CapDesplazadas - 1; ++i) {
        const Cambio& x = r.Cambios[i];
        // Skipped: empty entries, free texts (20000), entries that put something in a cell, and
        // parts no longer present.
        if (x.Sesion == -1 || x.Sesion == 20000 || x.Destino != -1 || !Parte(x.Sesion))
            continue;
        bool despues = false;
        // A session entered again later in the list is left out, so each session is listed only at
        // its last entry.
        for (int j = i + 1; j < total && !despues; ++j)
            despues = r.Cambios[j].Sesion == x.Sesion;
        // The session's line (Asig) is stored, not its part.
        if (!despues)
            ListaDesplazadas[n++] = VecSesion[x.Sesion].Asig;
    }
    // Makes the change slot the current combination. Answers whether any line was listed.
    CombinacionActual = RanuraCambios;
    return n > 0;
}

InformeColocacion InformeConDialogo(Interlocutor& usuario, MostrarInforme mostrar)
{
    // usuario is captured by reference, so it must outlive the returned callback.
    return [&usuario, mostrar = std::move(mostrar)](int c, bool& imposible, bool& informar,
                                                    int* desplazadas) {
        InformeCambio informe;
        InformeColocacionSesion(informe, c, imposible, informar, desplazadas, usuario);
        if (imposible)
            informe.Anadir(
                Traducir("SImposibleColocar", "¡¡¡Imposible colocar la sesión!!!"));
        // Answers 1 when there is nothing to show. Otherwise it answers mostrar's result, or 2
        // when there is no mostrar.
        if (!imposible && !informar)
            return 1;
        return mostrar ? mostrar(informe) : 2;
    };
}
