#include "engine/Recurre.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Choques.h"
#include "engine/Combinaciones.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"

#include "core/Cadena.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// The parts whose blocked bit a search set, so a new try clears those
// instead of every part. The bits stay in the model after a search (the
// session it placed last stays blocked until the next try, of this run or
// the next), so the list outlives the run. A part is listed once per try
// (EnLista, by part, set for the parts listed): the branches the search
// undoes clear the bits of the parts they blocked and block them again,
// and a list that took a part at every blocking grew by millions in a deep
// search, moved and faulted in fresh pages as it grew.
std::vector<int> PartesBloqueadas;
std::vector<std::uint8_t> EnLista;

void Listar(int j)
{
    std::uint8_t& listada = EntradaPorParte(EnLista, j);
    if (listada)
        return;
    listada = 1;
    PartesBloqueadas.push_back(j);
}

void ContarEntrada(EstadoBusqueda& busqueda, int sesion, int cuanto)
{
    const int id = IdAnillo(sesion);
    if (id < 0)
        return;
    // Grown to the school's parts, not made for the whole capacity: the
    // count of a ring past the end is 0.
    EntradaPorParte(busqueda.EntradasPorAnillo, id) += cuanto;
}

// Whether a ring is in the running tree; a ring that does not close is
// looked for entry by entry.
bool EnArbolBusqueda(const EstadoBusqueda& busqueda, int sesion)
{
    const int id = IdAnillo(sesion);
    if (id < 0)
        return EnArbol(busqueda.RaizBusqueda, sesion);
    return static_cast<std::size_t>(id) < busqueda.EntradasPorAnillo.size()
           && busqueda.EntradasPorAnillo[static_cast<std::size_t>(id)] > 0;
}

void RestaurarAnt(EstadoBusqueda& busqueda, std::size_t hasta)
{
    while (busqueda.AntGuardados.size() > hasta) {
        const AntGuardado& g = busqueda.AntGuardados.back();
        VecSesion[g.parte].AulaAsignadaAnt = g.aulaAnt;
        VecSesion[g.parte].ProfAsignadoAnt = g.profAnt;
        busqueda.AntGuardados.pop_back();
    }
}

} // namespace

void BorrarNodo::operator()(NodoBusqueda* nodo) const
{
    delete nodo;
}

NodoBusqueda* NuevoNodo(EstadoBusqueda& busqueda)
{
    if (busqueda.MaxMemoriaBusqueda >= 0
        && busqueda.MemoriaBusqueda + BytesNodo > busqueda.MaxMemoriaBusqueda)
        return nullptr;
    NodoBusqueda* nodo = nullptr;
    if (!busqueda.NodosLibres.empty()) {
        nodo = busqueda.NodosLibres.back().release();
        busqueda.NodosLibres.pop_back();
        *nodo = NodoBusqueda();
    } else {
        nodo = new (std::nothrow) NodoBusqueda();
    }
    if (nodo)
        busqueda.MemoriaBusqueda += BytesNodo;
    return nodo;
}

void AnotarEntrada(EstadoBusqueda& busqueda, int sesion)
{
    if (sesion != -1)
        ContarEntrada(busqueda, sesion, 1);
}

void LiberarNodo(EstadoBusqueda& busqueda, NodoBusqueda* nodo)
{
    if (!nodo)
        return;
    for (EntradaNodo& e : nodo->Entradas) {
        if (e.Hijo) {
            LiberarNodo(busqueda, e.Hijo);
            e.Hijo = nullptr;
        }
        if (e.Anotada && e.Sesion != -1)
            ContarEntrada(busqueda, e.Sesion, -1);
    }
    busqueda.MemoriaBusqueda -= BytesNodo;
    try {
        busqueda.NodosLibres.emplace_back(nodo);
    } catch (const std::bad_alloc&) {
        // emplace_back failing leaves the node with us: free it outright.
        delete nodo;
    }
}

void BloquearCadena(int i)
{
    RecorrerAnillo(i, [](int j, RegSesion& s) {
        if (EsParteReal(s)) {
            if (!(s.Estado & EstadoBloqueada))
                Listar(j);
            s.Estado |= EstadoBloqueada;
        }
        return true;
    });
}

void DesbloquearCadena(int i)
{
    RecorrerAnillo(i, [](int, RegSesion& s) {
        if (EsParteReal(s))
            s.Estado %= 4;
        return true;
    });
}

void DesbloquearTodas(EstadoBusqueda& busqueda)
{
    for (int j : PartesBloqueadas) {
        if (RegSesion* s = PtrSesion(j))
            s->Estado &= static_cast<std::uint8_t>(~EstadoBloqueada);
        EnLista[static_cast<std::size_t>(j)] = 0;
    }
    PartesBloqueadas.clear();
    busqueda.AntGuardados.clear();
}

bool EnArbol(const NodoBusqueda* nodo, int s)
{
    if (!nodo || s == -1)
        return false;
    for (const EntradaNodo& e : nodo->Entradas)
        if ((e.Sesion != -1 && MismoAnillo(e.Sesion, s)) || EnArbol(e.Hijo, s))
            return true;
    return false;
}

void QuitarArbol(NodoBusqueda* nodo)
{
    if (!nodo)
        return;
    for (EntradaNodo& e : nodo->Entradas) {
        if (e.Sesion != -1 && e.Destino != -1)
            QuitarCadena(e.Sesion);
        QuitarArbol(e.Hijo);
    }
}

void ReponerArbol(NodoBusqueda* nodo)
{
    if (!nodo)
        return;
    for (EntradaNodo& e : nodo->Entradas) {
        if (e.Sesion != -1 && e.Origen != -1) {
            // The ring is unblocked in the same walk as its choices are put
            // back, before the put rather than after it: the put reads no
            // part's Estado and changes no link, so the walk meets the same
            // parts either way.
            RecorrerAnillo(e.Sesion, [](int, RegSesion& s) {
                if (EsParteReal(s)) {
                    s.AulaAsignada = s.AulaAsignadaAnt;
                    s.ProfAsignado = s.ProfAsignadoAnt;
                    s.Estado %= 4;
                }
                return true;
            });
            PonerCadena(e.Sesion, e.Origen);
        }
        ReponerArbol(e.Hijo);
    }
}

void DeshacerArbol(NodoBusqueda* nodo)
{
    QuitarArbol(nodo);
    ReponerArbol(nodo);
}

int DiaMenosCargado(const RegSesion& parte)
{
    const RegEntidad* e = EntidadEnUso(
        VecProf, CapProf, PrimeraReal(parte.ProfReasig, parte.Prof, parte.ProfAsignado));
    if (!e)
        return 0;
    const int dia = CeldasDia();
    const int dias = std::clamp(NumDias, 0, MaxDias);
    int mejor = 0, menos = dia + 1;
    for (int d = 0; d < dias; ++d) {
        int ocupadas = 0;
        for (int x = 0; x < dia; ++x)
            if (e->Celdas[d * dia + x] >= 0)
                ++ocupadas;
        if (ocupadas < menos && ocupadas < dia) {
            menos = ocupadas;
            mejor = d;
        }
    }
    return mejor;
}

int OrdenDias(int dia0, int* dias)
{
    const int n = std::clamp(NumDias, 0, MaxDias);
    if (n == 0)
        return 0;
    bool visto[MaxDias] = {};
    int d = ((dia0 % n) + n) % n;
    for (int k = 0; k < n; ++k) {
        while (visto[d])
            d = (d + 1) % n;
        visto[d] = true;
        dias[k] = d;
        d = (d + 2) % n;
    }
    return n;
}

namespace {

// The classes of cell a line's availability gives, in the order the
// candidates take them (ClasesSemana; a day has at most 40 cells).
constexpr char ClasesCandidato[] = {'o', '.', 'a', 'd', 'p', 'x'};
constexpr int NumClases = ClasesCandidatos;
static_assert(std::size(ClasesCandidato) == NumClases);

void LlenarClases(const char* disponible, int dia, int dias, ClasesSemana& clases)
{
    for (int d = 0; d < MaxDias; ++d)
        clases[static_cast<std::size_t>(d)].fill(0);
    for (int d = 0; d < dias; ++d)
        for (int x = 0; x < dia; ++x) {
            const char c = disponible[d * dia + x];
            for (int k = 0; k < NumClases; ++k)
                if (c == ClasesCandidato[k])
                    clases[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)] |=
                        std::uint64_t{1} << x;
        }
}

// The classes of the cells of line linea's availability (DisponibilidadLinea,
// which holds for the data of a run), kept by line in the run for the same
// data and week. The stamps say what holds.
const ClasesSemana& ClasesLinea(EstadoBusqueda& busqueda, int linea, int dia, int dias)
{
    std::vector<ClasesGuardadas>& porLinea = busqueda.ClasesPorLinea;
    // Made at once for the lines in use (and linea): grown a line at a
    // time, the vector moved to fresh memory at every doubling, and each
    // first touch of a page is a fault.
    if (linea >= static_cast<int>(porLinea.size()))
        porLinea.resize(static_cast<std::size_t>(std::max(linea + 1, std::min(NumAsig, CapAsig))));
    ClasesGuardadas& g = porLinea[static_cast<std::size_t>(linea)];
    if (g.sello != SelloDatosBusqueda() || g.dia != dia || g.dias != dias) {
        LlenarClases(DisponibilidadLinea(linea), dia, dias, g.clases);
        g.sello = SelloDatosBusqueda();
        g.dia = dia;
        g.dias = dias;
    }
    return g.clases;
}

// Appends the cells of bits to lista from the lowest.
int AnadirAscendentes(std::uint64_t bits, int base, int* lista, int cuenta)
{
    for (; bits != 0; bits &= bits - 1)
        lista[cuenta++] = base + std::countr_zero(bits);
    return cuenta;
}

} // namespace

void Candidatos(EstadoBusqueda& busqueda, int s, int* lista)
{
    std::mt19937& aleatorio = busqueda.Aleatorio;
    lista[0] = -1;
    const RegSesion* pp = PtrSesion(s);
    if (!pp || s < 0)
        return;
    const RegSesion& parte = *pp;
    const int dia = CeldasDia();
    if (dia == 0)
        return;
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const bool real = EsParteReal(parte);
    ClasesSemana& todasLibres = busqueda.TodasLibres;
    if (!real)
        for (int d = 0; d < MaxDias; ++d) {
            todasLibres[static_cast<std::size_t>(d)].fill(0);
            if (d < dias)
                todasLibres[static_cast<std::size_t>(d)][1] = (std::uint64_t{1} << dia) - 1;
        }
    const ClasesSemana& clases = real ? ClasesLinea(busqueda, parte.Asig, dia, dias) : todasLibres;

    // The candidates start on the teacher's least loaded day unless the
    // sessions of the subject are spread from the first day.
    const RegDatosAsig* datos = EsParteReal(parte) ? PtrDatosAsig(parte.Asig) : nullptr;
    const int n = datos ? datos->SesionesAsigGrupo : 0;
    const int dia0 = (NumDias == 3 && n == 2) || (NumDias > 3 && NumDias - n >= 2 && n != 1)
                         ? 0
                         : DiaMenosCargado(parte);

    const int unidad = UnidadCeldas();
    const int len =
        parte.Duracion > unidad ? parte.Duracion : (parte.NumPartes - parte.NumParte) * unidad;
    int paso = 2;
    if (UsarMediasHoras)
        paso = SesionesMitadHora ? 1 : (len % 2 != 0 ? 1 : 2);

    // The longest reach of any real part of the ring from the session's
    // start: a cell is a candidate when every part fits in the day.
    int alcance = 0;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (EsParteReal(q))
            alcance = std::max(alcance, q.NumCadena == Ninguno
                                            ? static_cast<int>(q.Duracion)
                                            : (q.NumPartes + q.Desplazamiento) * unidad);
        return true;
    });

    // Each pass walks the day's cells from a start cell in steps of paso and
    // takes those of its class where the session fits: as bits, the cells of
    // the class, of the start's parity (the day's cells are even in number)
    // and up to dia - alcance.
    const std::uint64_t caben =
        alcance > dia ? 0 : (std::uint64_t{2} << (dia - alcance)) - 1;
    const std::uint64_t pares = 0x5555555555555555ull;
    auto paridad = [&](int inicio) {
        return paso == 1 ? ~std::uint64_t{0} : (inicio % 2 == 0 ? pares : pares << 1);
    };
    const std::uint64_t desdeCero = caben & paridad(0);
    const std::uint64_t desdeFin = dia - unidad >= 0 ? caben & paridad(dia - unidad)
                                                       & ((std::uint64_t{2} << (dia - unidad)) - 1)
                                                 : 0;

    int cuenta = 0;
    int orden[MaxDias];
    const int nDias = OrdenDias(dia0, orden);
    for (int k = 0; k < nDias; ++k) {
        const int d = orden[k];
        const auto& c = clases[static_cast<std::size_t>(d)];
        const int base = d * dia;
        cuenta = AnadirAscendentes(c[0] & desdeCero, base, lista, cuenta);
        // The random start is drawn for every day, as the sequence of the
        // generator must not depend on the cells: the '.' cells from it to
        // the day's end, then from the day's start.
        int r = static_cast<int>(aleatorio() % static_cast<unsigned>(dia));
        r -= r % 2;
        const std::uint64_t libres = c[1] & caben & paridad(r);
        const std::uint64_t antes = (std::uint64_t{1} << r) - 1;
        cuenta = AnadirAscendentes(libres & ~antes, base, lista, cuenta);
        cuenta = AnadirAscendentes(libres & antes, base, lista, cuenta);
        cuenta = AnadirAscendentes(c[2] & desdeCero, base, lista, cuenta);
        for (std::uint64_t bits = c[3] & desdeFin; bits != 0;) {
            const int x = 63 - std::countl_zero(bits);
            lista[cuenta++] = base + x;
            bits &= ~(std::uint64_t{1} << x);
        }
        cuenta = AnadirAscendentes(c[4] & desdeCero, base, lista, cuenta);
        cuenta = AnadirAscendentes(c[5] & desdeCero, base, lista, cuenta);
    }
    lista[cuenta] = -1;
}

int Recurre(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, NodoBusqueda* nodo,
            int profundidad, NivelesBusqueda niveles)
{
    if (busqueda.EstadoParada == Parada::Parar && busqueda.SesionActual != SesionAbortada)
        busqueda.SesionActual = SesionAbortada;
    bool puesta[EntradasNodo];
    std::fill(puesta, puesta + EntradasNodo, true);
    const long memoriaLista = 2L * 2 * NumDias * NumHoras;
    busqueda.MemoriaBusqueda += memoriaLista;
    std::array<int, MaxCeldas + 1> lista;
    int choques[CapListaChoques];

    for (int i = 0; i < EntradasNodo; ++i) {
        EntradaNodo& e = nodo->Entradas[i];
        if (e.Sesion == -1)
            continue;
        if (i > 0 && !puesta[i - 1]) {
            puesta[i] = false;
            continue;
        }
        Candidatos(busqueda, e.Sesion, lista.data());

        bool colocada = false;
        for (int k = 0; lista[k] != -1 && !colocada; ++k) {
            // Depth 0 takes only a free position: most candidates are not,
            // and need no clash list. They are passed over in one go.
            if (profundidad == 0) {
                k = DescartarOcupadas(anfitrion, busqueda, e.Sesion, lista.data(), k, e.Origen,
                                      niveles);
                if (lista[k] == -1)
                    break;
            }
            if (busqueda.EstadoParada != Parada::EnMarcha)
                break;
            // The position a displaced session was taken from is no
            // candidate for it.
            const int x = lista[k];
            if (x == e.Origen)
                continue;
            int r = EvaluarPosicion(anfitrion, busqueda, e.Sesion, x, niveles, choques);
            if (r >= 1 && r <= 10) {
                bool enArbol = false;
                for (int j = 0; j < 10 && !enArbol; ++j)
                    enArbol = choques[j] != -1 && EnArbolBusqueda(busqueda, choques[j]);
                if (enArbol)
                    r = PosicionImposible;
            }
            if (r >= PosicionImposible || (r > 0 && profundidad == 0))
                continue;
            if (GenAvanzada && NumCombinaciones >= MaxCombinaciones)
                continue;
            const bool registrar = GenAvanzada && profundidad == busqueda.PotenciaRaiz;

            if (r == 0) {
                e.Destino = x;
                if (registrar) {
                    PonerCadena(e.Sesion, x);
                    RegistrarCombinacion(anfitrion, busqueda.Numeracion, nodo);
                    QuitarCadena(e.Sesion);
                    e.Destino = -1;
                    continue;
                }
                if (PonerCadena(e.Sesion, x) < 0) {
                    e.Destino = -1;
                    continue;
                }
                BloquearCadena(e.Sesion);
                colocada = true;
                continue;
            }

            NodoBusqueda* hijo = NuevoNodo(busqueda);
            if (!hijo) {
                MemoriaInsuficiente(anfitrion.Usuario(), "EN RECURRE 2");
                busqueda.EstadoParada = Parada::Saltar;
                busqueda.SesionActual = SesionAbortada;
                busqueda.MemoriaAgotada = 1;
                break;
            }
            e.Hijo = hijo;
            const std::size_t guardados = busqueda.AntGuardados.size();
            for (int j = 0; j < EntradasNodo; ++j) {
                EntradaNodo& h = hijo->Entradas[j];
                h.Sesion = j < CapListaChoques ? choques[j] : -1;
                h.Padre = nodo;
                if (h.Sesion == -1)
                    continue;
                AnotarEntrada(busqueda, h.Sesion);
                h.Anotada = true;
                h.Origen = QuitarCadena(h.Sesion);
                RecorrerAnillo(h.Sesion, [&](int q, RegSesion& s) {
                    if (EsParteReal(s)) {
                        busqueda.AntGuardados.push_back({q, s.AulaAsignadaAnt, s.ProfAsignadoAnt});
                        s.AulaAsignadaAnt = s.AulaAsignada;
                        s.ProfAsignadoAnt = s.ProfAsignado;
                    }
                    return true;
                });
            }
            // The cells are free once the sessions in the way are out; a put
            // that still clashes fails this candidate like a failed branch.
            int res = 0;
            if (PonerCadena(e.Sesion, x) >= 0) {
                BloquearCadena(e.Sesion);
                e.Destino = x;
                res = Recurre(anfitrion, busqueda, hijo, profundidad - 1, niveles);
            }
            if (registrar && res == 1) {
                RegistrarCombinacion(anfitrion, busqueda.Numeracion, nodo);
                res = 0;
            }
            if (res == 1) {
                colocada = true;
                continue;
            }
            QuitarCadena(e.Sesion);
            DesbloquearCadena(e.Sesion);
            DeshacerArbol(hijo);
            RestaurarAnt(busqueda, guardados);
            LiberarNodo(busqueda, hijo);
            e.Hijo = nullptr;
            e.Destino = -1;
        }
        // A displaced session left unplaced fails the node: the caller then
        // puts it back with its rooms and teachers as they were, so what
        // the tests of its last refused position would choose is not needed.
        if (!colocada && e.Padre && e.Origen != -1)
            OlvidarDescartada(busqueda);
        else
            CompletarDescartada(busqueda);
        puesta[i] = colocada;
    }

    busqueda.MemoriaBusqueda -= memoriaLista;
    return std::all_of(puesta, puesta + EntradasNodo, [](bool b) { return b; }) ? 1 : 0;
}
