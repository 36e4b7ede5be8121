/*
 * Places one session during generation and rearranges around it. ColocarSesion clears the ring's
 * assigned rooms (and teachers when ModoPoner is 1) and calls Coloca, which runs either
 * ColocaNormal, relaxing condition levels over repeated tries, or ColocaAvanzada, gathering
 * combinations and applying one; each try is IntentarColocar, a fresh search root handed to
 * Recurre. Undetermined teachers go through ColocarProfIndet and AsignarProfIndet, which keep the
 * use counters of VecAsigProf in step with the teachers written to the parts. After a failure
 * RedistribuirConexFlex may rearrange a flexible grid, and the caller starts again.
 */
#include "engine/Colocar.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/CeldaConexion.h"
#include "engine/Choques.h"
#include "engine/Combinaciones.h"
#include "engine/Compactar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/IdentidadLineas.h"
#include "core/SesionesRetenidas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* SiNo(int nivel)
{
    return nivel != 0 ? "S" : "N";
}

// The parts primera.. of a flexible grid were written back in a new order,
// part primera + k holding the old part origenes[k]: what the windows hold by
// number follows each part to its new number, as every renumbering does; an
// old part of the block that none holds now is let go.
void SeguirPartesDelBloque(int primera, const std::vector<int>& origenes, int ultima)
{
    Retenidas antes = TomarRetenidas();
    NumerarPartesDeNuevo();
    Renumeracion renumeracion = RenumeracionIdentica(ultima);
    const int n = static_cast<int>(origenes.size());
    // Each old part of the block loses its identical target first, so only the new numbers that
    // hold it remain: a block of two at 10 written as 11, 10 gives origenes {11, 10}, so old 10
    // goes to 11 and old 11 to 10.
    for (int k = 0; k < n; ++k)
        renumeracion.nuevas[static_cast<std::size_t>(primera + k)].clear();
    for (int k = 0; k < n; ++k)
        renumeracion.nuevas[static_cast<std::size_t>(origenes[static_cast<std::size_t>(k)])]
            .push_back(primera + k);
    // The held parts were taken after the block was rewritten, in the same
    // numbering: each still holds the line of its old part (Linea).
    SeguirRenumeracion(antes, renumeracion);
}

void FallaColocacion(EstadoBusqueda& busqueda)
{
    if (busqueda.EstadoParada != Parada::Saltar)
        busqueda.EstadoParada = Parada::Parar;
}

bool FlexibleDe(int s)
{
    const RegSesion* p = PtrSesion(s);
    return p && p->NConFlex != Ninguno;
}

// The undetermined-teacher placement: the teacher is tried with the following
// sessions of the line. Answers the placement's result; -1 asks the caller
// to start again (the flexible grid was rearranged).
int ColocarProfIndet(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen)
{
    // A placed twin lends its teacher.
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    // Only the first placed twin is used: its ring's assigned teachers go to every unplaced part
    // of the same lines, and a single placement is tried.
    for (int j = 0; j <= ultima; ++j) {
        if (VecSesion[j].Posicion <= -1 || !SesionesGemelas(s, j))
            continue;
        RecorrerAnillo(j, [&](int, const RegSesion& q) {
            if (!EsParteReal(q) || q.Prof != Indeterminado || !EsIndiceReal(q.ProfAsignado))
                return true;
            for (int k = 0; k <= ultima; ++k)
                if (VecSesion[k].Asig == q.Asig && VecSesion[k].Posicion < 0)
                    VecSesion[k].ProfAsignado = q.ProfAsignado;
            return true;
        });
        const int r = Coloca(anfitrion, busqueda, s, origen);
        if (r == 0) {
            if (RedistribuirConexFlex(s))
                return -1;
            FallaColocacion(busqueda);
        }
        return r;
    }

    // k is the assignment attempt, mejor the attempt whose placement reached furthest, reintento
    // the last try with mejor. AsignarProfIndet answers 0 for any k but 0, so after a failed first
    // try k = 1 fails, attempt 0 runs once more with reintento set, and its failure ends below.
    const int s0 = s;
    int k = 0, reintento = 0, mejor = 0, mejorCuenta = 0;
    struct Puesta
    {
        int parte, posicion;
    };
    std::vector<Puesta> puestas;
    for (;;) {
        puestas.clear();
        if (!AsignarProfIndet(s, k)) {
            if (reintento)
                return 0;
            if (k == 0)
                return 0;
            reintento = 1;
            k = mejor;
            continue;
        }
        int cuenta = 0;
        for (;;) {
            MostrarSesionActual(anfitrion, busqueda, s);
            const int r = Coloca(anfitrion, busqueda, s, origen);
            // A failed first try is undone before the next attempt: one use is taken back from the
            // teacher of each undetermined-teacher part of the ring, and the recorded placements
            // are removed.
            if (r == 0 && !reintento) {
                if (cuenta > mejorCuenta) {
                    mejorCuenta = cuenta;
                    mejor = k;
                }
                RecorrerAnillo(s, [](int, const RegSesion& q) {
                    if (!EsParteReal(q) || q.Prof != Indeterminado || q.AsigProf == Ninguno
                        || q.AsigProf < 0 || q.AsigProf >= CapAsigProf)
                        return true;
                    RegAsigProf& fila = VecAsigProf[q.AsigProf];
                    for (int c = 0; c < ProfesPorAsigProf; ++c)
                        if (fila.Prof[c] == q.ProfAsignado && fila.Usos[c] > 0) {
                            --fila.Usos[c];
                            break;
                        }
                    return true;
                });
                for (const Puesta& p : puestas)
                    QuitarCadena(p.parte);
                s = s0;
                ++k;
                break;
            }
            if (r == 0) {
                if (RedistribuirConexFlex(s))
                    return -1;
                FallaColocacion(busqueda);
                busqueda.SesionActual = s;
                return 0;
            }
            if (puestas.size() < 20)
                puestas.push_back({s, VecSesion[s].Posicion});
            ++cuenta;
            // Goes on to the previous session only while it is unplaced and not fixed and is
            // either a non-flexible session with a part of the same line (not at index 0) or a
            // flexible twin of s0; otherwise the search resumes after the last one reached.
            s = SesionAnterior(s);
            bool sigue = false;
            if (s > -1 && VecSesion[s].Posicion < 0 && !(VecSesion[s].Estado & EstadoFija)) {
                if (!FlexibleDe(s)) {
                    const int linea = VecSesion[s0].Asig;
                    bool deLinea = false;
                    RecorrerAnillo(s, [&](int, const RegSesion& q) {
                        deLinea = q.Asig == linea;
                        return !deLinea;
                    });
                    sigue = deLinea && s > 0;
                } else {
                    sigue = SesionesGemelas(s, s0) != 0;
                }
            }
            if (!sigue) {
                busqueda.SesionActual = SesionSiguiente(s);
                return 1;
            }
        }
    }
}

bool NecesitaProfesor(int s)
{
    // True when a real part of the ring has an undetermined teacher, a ProfReasig of at least
    // Indeterminado and no teacher assigned yet; the walk stops at the first such part.
    bool necesita = false;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        necesita = EsParteReal(q) && q.ProfReasig >= Indeterminado && q.Prof == Indeterminado
                   && q.ProfAsignado == Ninguno;
        return !necesita;
    });
    return necesita;
}

} // namespace

void RecontarUsos(int r)
{
    if (r < 0 || r >= CapAsigProf || !VecAsigProf)
        return;
    RegAsigProf& fila = VecAsigProf[r];
    std::fill(std::begin(fila.Usos), std::end(fila.Usos), 0);
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    std::vector<std::pair<int, int>> contadas; // (line, column)
    for (int j = 0; j <= ultima; ++j) {
        const RegSesion& q = VecSesion[j];
        if (!EsParteReal(q) || q.Prof != Indeterminado || q.AsigProf != r
            || !EsIndiceReal(q.ProfAsignado))
            continue;
        for (int c = 0; c < ProfesPorAsigProf; ++c)
            if (fila.Prof[c] == q.ProfAsignado) {
                if (std::find(contadas.begin(), contadas.end(), std::make_pair(q.Asig, c))
                    == contadas.end()) {
                    contadas.emplace_back(q.Asig, c);
                    ++fila.Usos[c];
                }
                break;
            }
    }
}

// Rings lie as consecutive parts, head first: the head's Siguiente names the ring's last part,
// every other part's the one below, as RedistribuirConexFlex writes them. The walk goes down to
// the head and answers the part before it: a ring at 10..12 (10→12, 11→10, 12→11) gives 9 from any
// of its parts.
int SesionAnterior(int i)
{
    if (i < 0)
        return i;
    int j = i;
    for (int pasos = 0; pasos < CapSesion && j > 0; ++pasos) {
        const RegSesion* s = PtrSesion(j);
        if (!s || s->Siguiente >= j)
            break;
        --j;
    }
    return j - 1;
}

// Steps up while the current part's Siguiente names the part below it, never past UltimaSesion,
// and answers one past where it stopped; a part whose Siguiente is itself gives i + 1, and a
// negative i is answered unchanged.
int SesionSiguiente(int i)
{
    if (i < 0)
        return i;
    int j = i;
    for (int pasos = 0; pasos < CapSesion && j < UltimaSesion; ++pasos) {
        const RegSesion* s = PtrSesion(j);
        if (!s || s->Siguiente != j - 1)
            break;
        ++j;
    }
    return j + 1;
}

int IntentarColocar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen,
                    int potencia, NivelesBusqueda niveles)
{
    // Each try starts from a fresh root whose first entry is the head of s's chain, already
    // registered; PotenciaRaiz and RaizBusqueda are set only while Recurre runs. Without memory
    // for the root the search is stopped and marked aborted, and -1 tells the callers to give up.
    DesbloquearTodas(busqueda);
    NodoBusqueda* raiz = NuevoNodo(busqueda);
    if (!raiz) {
        MemoriaInsuficiente(anfitrion.Usuario(), "EN COLOCA 2");
        busqueda.EstadoParada = Parada::Parar;
        busqueda.SesionActual = SesionAbortada;
        busqueda.MemoriaAgotada = 1;
        return -1;
    }
    raiz->Entradas[0].Sesion = CabezaCadena(s);
    raiz->Entradas[0].Origen = origen;
    AnotarEntrada(busqueda, raiz->Entradas[0].Sesion);
    raiz->Entradas[0].Anotada = true;
    busqueda.PotenciaRaiz = potencia;
    busqueda.RaizBusqueda = raiz;
    const int r = Recurre(anfitrion, busqueda, raiz, potencia, niveles);
    LiberarNodo(busqueda, raiz);
    busqueda.RaizBusqueda = nullptr;
    return r;
}

int ColocaNormal(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen)
{
    const bool pantalla = anfitrion.ConPantalla();
    // Conditions relax from the strictest: each level counts down from its maximum to its initial
    // value, the outer ones changing slowest, and within each setting the powers rise from 0. With
    // NivPonder 1 and NivPonderIni 0, every setting with pond 1 runs before any with pond 0.
    for (int pond = NivPonder; pond >= NivPonderIni; --pond)
        for (int alter = NivAlter; alter >= NivAlterIni; --alter)
            for (int contig = NivContig; contig >= NivContigIni; --contig)
                for (int prefer = NivPrefer; prefer >= NivPreferIni; --prefer)
                    for (int minSes = MinSesProfOpt; minSes >= 0; --minSes)
                        for (int pot = 0; pot < Potencia; ++pot) {
                            // A stopped or skipped search fails every
                            // further try at once.
                            if (busqueda.EstadoParada != Parada::EnMarcha)
                                return busqueda.SesionActual < -110 ? 1 : 0;
                            busqueda.NivMinSes = minSes;
                            if (pantalla) {
                                anfitrion.Mostrar(Rotulo::Pot, std::to_string(pot + 1));
                                anfitrion.Mostrar(Rotulo::Pond, SiNo(pond));
                                anfitrion.Mostrar(Rotulo::Alter, SiNo(alter));
                                anfitrion.Mostrar(Rotulo::Contig, SiNo(contig));
                                anfitrion.Mostrar(Rotulo::Prefer, SiNo(prefer));
                                anfitrion.Mostrar(Rotulo::Prohib, SiNo(NivProhib));
                            }
                            const int r = IntentarColocar(anfitrion, busqueda, s, origen, pot,
                                                          {pond, alter, contig, prefer});
                            if (r < 0)
                                return 0;
                            if (r == 1)
                                return 1;
                        }
    return busqueda.SesionActual < -110 ? 1 : 0;
}

int ColocaAvanzada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen)
{
    // Combinations of an earlier placement are cleared. NivAlter and NivAlterIni are globals, so
    // zeroing them also holds for later ColocaNormal tries.
    BorrarCombinaciones(0);
    busqueda.RaizBusqueda = nullptr;
    NivAlter = NivAlterIni = 0;
    busqueda.NivMinSes = 0;
    const bool pantalla = anfitrion.ConPantalla();
    if (pantalla)
        for (Rotulo r :
             {Rotulo::Pond, Rotulo::Alter, Rotulo::Contig, Rotulo::Prefer, Rotulo::Prohib})
            anfitrion.Mostrar(r, "");
    for (int pot = 0; pot < Potencia; ++pot) {
        if (pantalla)
            anfitrion.Mostrar(Rotulo::Pot, std::to_string(pot + 1));
        if (IntentarColocar(anfitrion, busqueda, s, origen, pot, {}) < 0)
            return 0;
    }
    // No combination is a failure; the run buttons are switched off except for a flexible session.
    if (NumCombinaciones < 1) {
        if (!FlexibleDe(s))
            anfitrion.BotonesEnMarcha(false);
        return 0;
    }
    OrdenarCombinaciones();
    int elegida = 0;
    // The user may pick a combination: -2 stops the whole run, any other index outside the list
    // fails this session; without the option the first of the sorted combinations is used.
    if (MostrarCambiosOpt) {
        elegida = anfitrion.MostrarCambios();
        if (elegida == -2) {
            anfitrion.Parar(busqueda);
            return 0;
        }
        if (elegida < 0 || elegida >= NumCombinaciones)
            return 0;
    }
    DeshacerCambios(elegida);
    if (busqueda.EstadoParada == Parada::Parar)
        busqueda.EstadoParada = Parada::TrasCambios;
    if (!FlexibleDe(s))
        anfitrion.BotonesEnMarcha(true);
    return 1;
}

int Coloca(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen)
{
    return GenAvanzada ? ColocaAvanzada(anfitrion, busqueda, s, origen)
                       : ColocaNormal(anfitrion, busqueda, s, origen);
}

int ColocarSesion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen)
{
    if (!PtrSesion(s) || s < 0)
        return 0;
    busqueda.IncidenciaEscrita = 0;
    anfitrion.CronometroSesion(true);
    anfitrion.LeerCondiciones(busqueda);
    // Potencia is a global: a review pass leaves it at 1 for later placements too.
    if (busqueda.Repasando)
        Potencia = 1;
    int resultado = 1;
    // The ring is marked before its parts lose their assigned rooms, and in ModoPoner 1 their
    // teachers, so the placement assigns them afresh.
    AnotarAnillo(s);
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (EsParteReal(q)) {
            q.AulaAsignada = Ninguno;
            if (busqueda.ModoPoner == 1)
                q.ProfAsignado = Ninguno;
        }
        return true;
    });

    if (busqueda.ModoPoner == 0) {
        resultado = Coloca(anfitrion, busqueda, s, origen);
        if (resultado == 0)
            FallaColocacion(busqueda);
        anfitrion.CronometroSesion(false);
        return resultado;
    }

    ReiniciarCompactar();
    // Each rearrangement of a flexible grid starts the placement again; the
    // grid runs out of arrangements, so this ends.
    for (int vuelta = 0; vuelta < 1000; ++vuelta) {
        anfitrion.BotonesEnMarcha(true);
        if (NecesitaProfesor(s)) {
            resultado = ColocarProfIndet(anfitrion, busqueda, s, origen);
            if (resultado < 0)
                continue;
        } else {
            resultado = Coloca(anfitrion, busqueda, s, origen);
            if (resultado == 0) {
                if (RedistribuirConexFlex(s))
                    continue;
                FallaColocacion(busqueda);
            }
        }
        anfitrion.CronometroSesion(false);
        return resultado;
    }
    FallaColocacion(busqueda);
    anfitrion.CronometroSesion(false);
    return 0;
}

// Only attempt 0 is served; any other answers 0. The lines concerned are s's line and, when it has
// a connection, every line with the same NCON.
int AsignarProfIndet(int s, int k)
{
    const RegSesion* ps = PtrSesion(s);
    if (k != 0 || !ps || s < 0 || !EsParteReal(*ps))
        return 0;
    const int linea = ps->Asig;
    const int ncon = VecAsig[linea].NCON;
    auto concernida = [&](int a) {
        if (a < 0 || a >= CapAsig)
            return false;
        return a == linea || (ncon != Ninguno && VecAsig[a].NCON == ncon);
    };
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    // Unplaced parts of those lines drop their assigned room and teacher where these are
    // undetermined; flexible parts that are not twins of s keep theirs.
    for (int j = 0; j <= ultima; ++j) {
        RegSesion& q = VecSesion[j];
        if (!concernida(q.Asig) || q.Posicion >= 0)
            continue;
        if (q.NConFlex != Ninguno && !SesionesGemelas(j, s))
            continue;
        if (q.Aula == Indeterminado)
            q.AulaAsignada = Ninguno;
        if (q.Prof == Indeterminado)
            q.ProfAsignado = Ninguno;
    }
    std::vector<int> filas;
    for (int j = 0; j <= ultima; ++j) {
        const RegSesion& q = VecSesion[j];
        if (concernida(q.Asig) && q.AsigProf >= 0 && q.AsigProf < CapAsigProf
            && std::find(filas.begin(), filas.end(), q.AsigProf) == filas.end())
            filas.push_back(q.AsigProf);
    }
    // Counts are rebuilt from the parts, so the free places checked below reflect only the
    // teachers still assigned.
    for (int r : filas)
        RecontarUsos(r);
    // Each part with an undetermined teacher whose assigned value is not below Indeterminado, or
    // with no teacher, takes the first column of its row with Usos below NGR: NGR {1, 2} with Usos
    // {1, 0} picks column 1, leaving Usos {1, 1}. A part with no free column stays unassigned.
    for (int j = 0; j <= ultima; ++j) {
        RegSesion& q = VecSesion[j];
        if (!concernida(q.Asig) || (q.Prof != Indeterminado && q.Prof != Ninguno))
            continue;
        if (q.Prof == Indeterminado && q.ProfAsignado < Indeterminado)
            continue;
        if (q.AsigProf == Ninguno || q.AsigProf < 0 || q.AsigProf >= CapAsigProf)
            continue;
        RegAsigProf& fila = VecAsigProf[q.AsigProf];
        for (int c = 0; c < ProfesPorAsigProf; ++c) {
            if (fila.Prof[c] == Ninguno || fila.Usos[c] >= fila.NGR[c])
                continue;
            ++fila.Usos[c];
            // Placed parts keep the teacher their cells were written with.
            for (int m = 0; m <= ultima; ++m)
                if (VecSesion[m].Asig == q.Asig && (m == j || VecSesion[m].Posicion < 0)) {
                    VecSesion[m].ProfAsignado = fila.Prof[c];
                    AnotarAnillo(m);
                }
            break;
        }
    }
    return 1;
}

int RedistribuirConexFlex(int s)
{
    const RegSesion* ps = PtrSesion(s);
    // Only when ModoGenerar is PonerTodas and s belongs to a flexible connection with a grid; the
    // cells are refreshed first, and an incomplete refresh gives up.
    if (ModoGenerar != "PonerTodas" || !ps || s < 0 || ps->NConFlex == Ninguno)
        return 0;
    const int f = ps->NConFlex;
    if (f < 0 || f >= NumConexiones || !VecConex[f].Rejilla)
        return 0;
    const RegConex& conex = VecConex[f];
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    const CeldasConexActualizadas celdas = ActualizarCeldasConex(f, ParteSinCelda::Parar);
    if (!celdas.completa)
        return 0;
    const int primera = celdas.primera, n = celdas.partes;
    // The rebuild writes the parts back from the first on: they must be one
    // block.
    if (n == 0 || primera + n - 1 > ultima)
        return 0;
    for (int j = primera; j < primera + n; ++j)
        if (VecSesion[j].NConFlex != f)
            return 0;

    // Each round rewrites the block from a copy and keeps the change only if the parts at s and
    // below (one per grid row) now differ; an unchanged result tries the next compaction, at most
    // six.
    for (int vez = 0; vez < 6 && CompactarConex(f) == 1; ++vez) {
        const std::vector<RegSesion> copia(VecSesion + primera, VecSesion + primera + n);
        std::vector<std::pair<int, int>> antes;
        // The line and part number at s and the NumFilas - 1 parts below it, to tell afterwards
        // whether the rearrangement moved s's column.
        for (int r = 0; r < conex.NumFilas; ++r)
            if (const RegSesion* q = PtrSesion(s - r); q && s - r >= 0)
                antes.emplace_back(q->Asig, q->NumParte);
        int ultimaColumna = -1;
        for (int c = 0; c < conex.NumColumnas; ++c)
            for (int r = 0; r < conex.NumFilas; ++r) {
                const RegCeldaConex* celda = PtrCeldaConex(f, r, c);
                if (celda && celda->Asig >= 0 && celda->Asig < CapAsig)
                    ultimaColumna = c;
            }
        int j = primera;
        std::vector<int> origenes; // per new part of the block, the old one it holds
        // The filled columns must hold exactly the block: 2 rows with last filled column 2 need n
        // = 6.
        bool valida = (ultimaColumna + 1) * conex.NumFilas == n;
        // Parts are written column by column, row by row, each from the copy at its cell's Sesion
        // offset; the first row's part links to the column's last and the others to the part
        // below, so each column becomes a ring: with 2 rows, primera and primera + 1 link to each
        // other.
        for (int c = 0; c <= ultimaColumna && valida; ++c)
            for (int r = 0; r < conex.NumFilas && valida; ++r) {
                const RegCeldaConex* celda = PtrCeldaConex(f, r, c);
                const int origen = celda ? celda->Sesion - primera : -1;
                if (origen < 0 || origen >= n) {
                    valida = false;
                    break;
                }
                origenes.push_back(primera + origen);
                RegSesion& destino = VecSesion[j];
                destino = copia[static_cast<std::size_t>(origen)];
                destino.FilaConex = static_cast<std::uint8_t>(r);
                destino.ColumnaConex = static_cast<std::uint8_t>(c);
                destino.Siguiente = r == 0 ? j + conex.NumFilas - 1 : j - 1;
                ++j;
            }
        // The kept rings stand until the stamp moves (below, or at the
        // next restart); what they read of the parts is read again.
        if (!valida) {
            std::copy(copia.begin(), copia.end(), VecSesion + primera);
            PartesReescritas();
            return 0;
        }
        SeguirPartesDelBloque(primera, origenes, ultima);
        PartesReescritas();
        bool igual = true;
        for (int r = 0; r < static_cast<int>(antes.size()); ++r)
            igual = igual && VecSesion[s - r].Asig == antes[static_cast<std::size_t>(r)].first
                    && VecSesion[s - r].NumParte == antes[static_cast<std::size_t>(r)].second;
        if (!igual) {
            InvalidarCachesBusqueda(); // the rings were rebuilt
            return 1;
        }
    }
    return 0;
}
