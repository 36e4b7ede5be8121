#include "engine/Choques.h"

#include "engine/Anillos.h"
#include "engine/Combinaciones.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Texto.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int NoElegible = 30000;

bool Inamovible(const RegSesion& q)
{
    return (q.Estado & (EstadoFija | EstadoBloqueada)) != 0;
}

int NumAulasTrabajo()
{
    return std::clamp(NumAula, 0, CapAula);
}

// Rooms whose holder the evaluations have set since the last full reset, so
// that the next evaluation clears only those; the same as bits, a word of
// rooms at a time, for the room choice.
std::vector<int> AulasConTitular;
std::vector<std::uint64_t> BitsConTitular;
const RegTrabajoAula* TrabajoAulasVisto = nullptr;
unsigned SelloVisto = 0;

void ReiniciarTitulares()
{
    if (!TrabajoAulas)
        return;
    if (TrabajoAulas != TrabajoAulasVisto || SelloVisto != SelloCachesBusqueda()) {
        for (int a = 0; a < CapAula; ++a)
            TrabajoAulas[a].Valor[0] = Ninguno;
        TrabajoAulasVisto = TrabajoAulas;
        SelloVisto = SelloCachesBusqueda();
        BitsConTitular.assign(static_cast<std::size_t>(PalabrasAulasOcupadas()), 0);
    } else {
        // Every room of the bits is in the list: whole words go.
        for (int a : AulasConTitular) {
            TrabajoAulas[a].Valor[0] = Ninguno;
            if (static_cast<std::size_t>(a / 64) < BitsConTitular.size())
                BitsConTitular[static_cast<std::size_t>(a / 64)] = 0;
        }
    }
    AulasConTitular.clear();
}

// Whether every room outside BitsConTitular has no holder: true from the
// first full reset of the run's work arrays on.
bool TitularesEnBits()
{
    return TrabajoAulas && TrabajoAulas == TrabajoAulasVisto
           && SelloVisto == SelloCachesBusqueda()
           && BitsConTitular.size() == static_cast<std::size_t>(PalabrasAulasOcupadas());
}

// The same for the pupils of TrabajoProfes.
std::vector<int> ProfesConTrabajo;
const std::int32_t* TrabajoProfesVisto = nullptr;
unsigned SelloProfesVisto = 0;

void ReiniciarTrabajoProfes()
{
    if (TrabajoProfes != TrabajoProfesVisto || SelloProfesVisto != SelloCachesBusqueda()) {
        std::fill(TrabajoProfes, TrabajoProfes + CapProf, 0);
        TrabajoProfesVisto = TrabajoProfes;
        SelloProfesVisto = SelloCachesBusqueda();
    } else {
        for (int t : ProfesConTrabajo)
            TrabajoProfes[t] = 0;
    }
    ProfesConTrabajo.clear();
}

void FijarTitular(int aula, int prof)
{
    if (!TrabajoAulas || aula < 0 || aula >= CapAula)
        return;
    TrabajoAulas[aula].Valor[0] = prof;
    AulasConTitular.push_back(aula);
    if (static_cast<std::size_t>(aula / 64) < BitsConTitular.size())
        BitsConTitular[static_cast<std::size_t>(aula / 64)] |= std::uint64_t{1} << (aula % 64);
}

int LargoParte(const RegSesion& parte)
{
    const int unidad = UnidadCeldas();
    return parte.Duracion > unidad ? parte.Duracion : (parte.NumPartes - parte.NumParte) * unidad;
}

bool CeldasLibres(const RegEntidad* e, int c, int len)
{
    for (int x = c; x < c + len; ++x)
        if (x >= MaxCeldas || e->Celdas[x] >= 0)
            return false;
    return true;
}

// The teacher of an undetermined part: the one another part of the line
// already has, else the first free column of its subjects-of-teachers row.
// Answers the teacher, or -1 when the row has none free.
int ElegirProfesor(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i,
                   RegSesion& parte, int c, int len)
{
    if (!busqueda.IncidenciaEscrita) {
        char descripcion[32];
        TextoSesion(i, descripcion);
        std::string texto = Utf8AAnsi("Compruebe en la solución si el profesor de la asignatura ");
        texto += descripcion;
        texto += " es correcto.";
        anfitrion.EscribirIncidencia(parte.Asig, texto);
        busqueda.IncidenciaEscrita = 1;
    }
    for (int k : PartesDeLinea(parte.Asig)) {
        const RegSesion& otra = VecSesion[k];
        if (k != i && EsIndiceReal(otra.ProfAsignado) && otra.ProfAsignado >= 0) {
            parte.ProfAsignado = otra.ProfAsignado;
            return parte.ProfAsignado;
        }
    }
    if (parte.AsigProf < 0 || parte.AsigProf >= CapAsigProf || !VecAsigProf)
        return -1;
    RegAsigProf& fila = VecAsigProf[parte.AsigProf];
    for (int k = 0; k < ProfesPorAsigProf; ++k) {
        const RegEntidad* e = EntidadEnUso(VecProf, CapProf, fila.Prof[k]);
        if (fila.Prof[k] == Ninguno || fila.Usos[k] >= fila.NGR[k] || !e)
            continue;
        if (!CeldasLibres(e, c, len))
            continue;
        parte.ProfAsignado = fila.Prof[k];
        ++fila.Usos[k];
        return parte.ProfAsignado;
    }
    return -1;
}

const std::vector<int>& AulasDelPatron(int linea);
const std::vector<std::uint64_t>& BitsDelPatron(int linea);
// Beside BitsDelPatron, by line: the maximum of pupils all the pattern's
// rooms share, or SinComun.
constexpr int SinComun = std::numeric_limits<int>::min();
std::vector<int> MaximosComunes;
// Also by line: the first word of BitsDelPatron that holds a room and the
// word after the last one.
std::vector<std::pair<int, int>> PalabrasPatron;
int OcupadasSemana(const RegEntidad* e);

// The room a placed part of the part's line has chosen, or -1.
int AulaPreferida(const RegSesion& parte)
{
    for (int k : PartesDeLinea(parte.Asig)) {
        const RegSesion& otra = VecSesion[k];
        if (otra.Posicion >= 0 && otra.AulaAsignada >= 0 && EsIndiceReal(otra.AulaAsignada)
            && otra.AulaAsignada < CapAula)
            return otra.AulaAsignada;
    }
    return -1;
}

// When a placed part of the part's line has a room chosen, that room's load
// is 0 (it is preferred) and the answer true; otherwise false.
bool CargaPreferida(const RegSesion& parte)
{
    const int a = AulaPreferida(parte);
    if (a < 0)
        return false;
    TrabajoAulas[a].Valor[2] = 0;
    return true;
}

// For each cell, the rooms whose own preference there refuses them to a
// pattern: above 'o' (estricto) or above 'p', as bits like AulasOcupadas;
// the words of the cells after x follow, PalabrasAulasOcupadas() a cell.
// The rooms' preferences do not change during a run nor at a restart: kept
// until InvalidarCachesBusqueda. nullptr for a cell outside the week's cells.
const std::uint64_t* AulasQueRehusan(int x, bool estricto)
{
    static std::vector<std::uint64_t> bits[2];
    static unsigned sello = 0;
    static const RegEntidad* vec = nullptr;
    static int aulas = -1;
    const int palabras = PalabrasAulasOcupadas();
    if (x < 0 || x >= MaxCeldas || !VecAula || palabras == 0)
        return nullptr;
    // Only the rooms in use can match a pattern (AulasDelPatron).
    const std::size_t tamano = static_cast<std::size_t>(MaxCeldas) * static_cast<std::size_t>(palabras);
    if (sello != SelloDatosBusqueda() || vec != VecAula || aulas != NumAulasTrabajo()
        || bits[0].size() != tamano) {
        sello = SelloDatosBusqueda();
        vec = VecAula;
        aulas = NumAulasTrabajo();
        for (auto& b : bits)
            b.assign(tamano, 0);
        for (int a = 0; a < aulas; ++a)
            for (int y = 0; y < MaxCeldas; ++y) {
                const unsigned char pref = static_cast<unsigned char>(VecAula[a].Preferencias[y]);
                const std::size_t w = static_cast<std::size_t>(y) * static_cast<std::size_t>(palabras)
                                      + static_cast<std::size_t>(a / 64);
                const std::uint64_t bit = std::uint64_t{1} << (a % 64);
                if (pref > 'o')
                    bits[0][w] |= bit;
                if (pref > 'p')
                    bits[1][w] |= bit;
            }
    }
    return &bits[estricto ? 0 : 1][static_cast<std::size_t>(x) * static_cast<std::size_t>(palabras)];
}

// The room of a part whose room is a pattern; -1 when none fits.
int ElegirAula(int i, RegSesion& parte, int c, int len, int nivPrefer)
{
    if (!TrabajoAulas)
        return -1;
    // A room of the pattern is eligible when it is free over the span, its
    // preferences admit it there and no other part of the evaluation holds
    // it; only those are looked at.
    const unsigned char tope = nivPrefer != 0 ? 'o' : 'p';
    // The room a placed part of the line chose has the least load and the
    // others none that counts; without it, each room's load is its occupied
    // cells of the week (CargaAulasPatron).
    const int preferida = AulaPreferida(parte);
    if (preferida >= 0)
        TrabajoAulas[preferida].Valor[2] = 0;
    const int* cargas = nullptr;
    // The room's spare places after the teacher's pupils; none counted
    // without a maximum.
    const bool sinPupilos = !EsIndiceReal(parte.Prof) || !TrabajoProfes;
    const int pupilos = sinPupilos ? 0 : TrabajoProfes[parte.Prof];
    int elegida = -1, holgura = Ninguno, carga = NoElegible;
    // Each eligible room, in the order of the pattern's list, takes the
    // choice when it does not do worse than the rooms before it.
    auto elegible = [&](int a) {
        const int maximo = VecAula[a].MAXALUM;
        const int valor1 = maximo == 0 || sinPupilos ? Ninguno : maximo - pupilos;
        const int valor2 =
            preferida >= 0 ? (a == preferida ? 0 : NoElegible) : cargas[a];
        if (valor1 >= 0 && valor1 <= Ninguno && valor1 <= holgura && valor2 <= carga) {
            elegida = a;
            holgura = valor1;
            carga = valor2;
        }
    };
    const bool enSemana = c >= 0 && len > 0 && c + len <= MaxCeldas;
    const std::uint64_t* ocupadasEnC = enSemana ? AulasOcupadas(c) : nullptr;
    const std::uint64_t* rehusan = ocupadasEnC ? AulasQueRehusan(c, tope == 'o') : nullptr;
    if (rehusan) {
        // The rooms taken or refused by their preferences at some cell of
        // the span, from the bits kept for each cell instead of every room's
        // own cells; the others of the pattern are eligible but for a room
        // another part of this evaluation holds.
        // Only the words that hold a room of the pattern can give one: the
        // others are not looked at.
        const std::vector<std::uint64_t>& patron = BitsDelPatron(parte.Asig);
        const auto [w0, w1] = PalabrasPatron[static_cast<std::size_t>(parte.Asig)];
        const std::size_t palabras = static_cast<std::size_t>(PalabrasAulasOcupadas());
        static std::vector<std::uint64_t> fuera; // kept: no allocation per choice
        fuera.resize(palabras);
        for (int w = w0; w < w1; ++w)
            fuera[static_cast<std::size_t>(w)] = 0;
        for (int x = c; x < c + len; ++x, rehusan += palabras) {
            const std::uint64_t* ocupadas = x == c ? ocupadasEnC : AulasOcupadas(x);
            for (int w = w0; w < w1; ++w)
                fuera[static_cast<std::size_t>(w)] |= ocupadas[w] | rehusan[w];
        }
        if (preferida < 0)
            cargas = OcupadasAulas();
        const bool titulares = TitularesEnBits();
        // When the pattern's rooms share their maximum, the spare places
        // are the same for all: either none is eligible, or the choice
        // goes by load alone, and with a preferred room to it when it is
        // eligible and otherwise to the last eligible room.
        const int comun = MaximosComunes[static_cast<std::size_t>(parte.Asig)];
        const bool porCarga = comun != SinComun;
        const int valor1 = !porCarga || comun == 0 || sinPupilos ? Ninguno : comun - pupilos;
        if (!porCarga || (valor1 >= 0 && valor1 <= Ninguno))
            for (std::size_t w = static_cast<std::size_t>(w0); w < static_cast<std::size_t>(w1);
                 ++w) {
                std::uint64_t libres = patron[w] & ~fuera[w];
                for (std::uint64_t ver = titulares ? libres & BitsConTitular[w] : libres;
                     ver != 0; ver &= ver - 1) {
                    const int a = static_cast<int>(w * 64) + std::countr_zero(ver);
                    if (TrabajoAulas[a].Valor[0] != Ninguno)
                        libres &= ~(std::uint64_t{1} << (a % 64));
                }
                if (!porCarga) {
                    for (; libres != 0; libres &= libres - 1)
                        elegible(static_cast<int>(w * 64) + std::countr_zero(libres));
                } else if (preferida >= 0) {
                    if (libres != 0 && elegida != preferida)
                        elegida = static_cast<int>(w * 64) + 63 - std::countl_zero(libres);
                    if (static_cast<std::size_t>(preferida / 64) == w
                        && (libres >> (preferida % 64) & 1) != 0)
                        elegida = preferida;
                } else {
                    for (; libres != 0; libres &= libres - 1) {
                        const int a = static_cast<int>(w * 64) + std::countr_zero(libres);
                        if (cargas[a] <= carga) {
                            elegida = a;
                            carga = cargas[a];
                        }
                    }
                }
            }
    } else {
        for (int a : AulasDelPatron(parte.Asig)) {
            const RegEntidad* e = &VecAula[a];
            if (!CeldasLibres(e, c, len) || TrabajoAulas[a].Valor[0] != Ninguno)
                continue;
            bool admite = true;
            for (int x = c; x < c + len && admite; ++x)
                admite = static_cast<unsigned char>(e->Preferencias[x]) <= tope;
            if (!admite)
                continue;
            if (preferida < 0 && !cargas)
                cargas = OcupadasAulas();
            elegible(a);
        }
    }
    if (elegida < 0)
        return -1;
    const int prof = parte.Prof == Indeterminado && EsIndiceReal(parte.ProfAsignado)
                         ? parte.ProfAsignado
                         : parte.Prof;
    FijarTitular(elegida, prof);
    parte.AulaAsignada = elegida;
    if (EsIndiceReal(prof))
        RecorrerAnillo(i, [&](int, RegSesion& r) {
            if (EsParteReal(r) && (r.Prof == prof || r.ProfAsignado == prof))
                r.AulaAsignada = elegida;
            return true;
        });
    return elegida;
}

// The rooms in use whose abbreviation matches line linea's room pattern,
// kept for the run.
const std::vector<int>& AulasDelPatron(int linea)
{
    static std::vector<std::vector<int>> aulas;
    static std::vector<unsigned> sellos;
    // Many lines share a pattern: each pattern is matched against the rooms
    // once for the run.
    static std::vector<std::pair<std::string, int>> patrones; // (pattern, a line with it)
    static unsigned selloPatrones = 0;
    if (static_cast<int>(sellos.size()) != CapAsig) {
        aulas.assign(static_cast<std::size_t>(CapAsig), {});
        sellos.assign(static_cast<std::size_t>(CapAsig), 0);
        patrones.clear();
    }
    if (selloPatrones != SelloCachesBusqueda()) {
        patrones.clear();
        selloPatrones = SelloCachesBusqueda();
    }
    auto& lista = aulas[static_cast<std::size_t>(linea)];
    if (sellos[static_cast<std::size_t>(linea)] != SelloCachesBusqueda()) {
        const std::string_view patron = TextoDe(VecAsig[linea].AULA);
        const auto visto = std::find_if(patrones.begin(), patrones.end(),
                                        [&](const auto& v) { return v.first == patron; });
        if (visto != patrones.end()) {
            lista = aulas[static_cast<std::size_t>(visto->second)];
        } else {
            lista.clear();
            for (int a = 0; a < NumAulasTrabajo(); ++a)
                if (const RegEntidad* e = EntidadEnUso(VecAula, CapAula, a);
                    e && CoincideComodin(patron, TextoDe(e->ABREV), false))
                    lista.push_back(a);
            patrones.emplace_back(patron, linea);
        }
        sellos[static_cast<std::size_t>(linea)] = SelloCachesBusqueda();
    }
    return lista;
}

// The rooms of AulasDelPatron(linea) as bits, PalabrasAulasOcupadas() words.
const std::vector<std::uint64_t>& BitsDelPatron(int linea)
{
    static std::vector<std::vector<std::uint64_t>> bits;
    static std::vector<unsigned> sellos;
    if (static_cast<int>(sellos.size()) != CapAsig) {
        bits.assign(static_cast<std::size_t>(CapAsig), {});
        sellos.assign(static_cast<std::size_t>(CapAsig), 0);
        MaximosComunes.assign(static_cast<std::size_t>(CapAsig), SinComun);
        PalabrasPatron.assign(static_cast<std::size_t>(CapAsig), {0, 0});
    }
    auto& palabras = bits[static_cast<std::size_t>(linea)];
    const std::size_t n = static_cast<std::size_t>(PalabrasAulasOcupadas());
    if (sellos[static_cast<std::size_t>(linea)] != SelloCachesBusqueda() || palabras.size() != n) {
        palabras.assign(n, 0);
        const std::vector<int>& aulas = AulasDelPatron(linea);
        int comun = aulas.empty() ? SinComun : VecAula[aulas.front()].MAXALUM;
        for (int a : aulas) {
            palabras[static_cast<std::size_t>(a / 64)] |= std::uint64_t{1} << (a % 64);
            if (VecAula[a].MAXALUM != comun)
                comun = SinComun;
        }
        MaximosComunes[static_cast<std::size_t>(linea)] = comun;
        int w0 = 0, w1 = 0;
        for (std::size_t w = 0; w < n; ++w)
            if (palabras[w] != 0) {
                w0 = w1 == 0 ? static_cast<int>(w) : w0;
                w1 = static_cast<int>(w) + 1;
            }
        PalabrasPatron[static_cast<std::size_t>(linea)] = {w0, w1};
        sellos[static_cast<std::size_t>(linea)] = SelloCachesBusqueda();
    }
    return palabras;
}

int OcupadasSemana(const RegEntidad* e)
{
    const int semana = CeldasSemana();
    int ocupadas = 0;
    for (int x = 0; x < semana; ++x)
        if (e->Celdas[x] >= 0)
            ++ocupadas;
    return ocupadas;
}

int Cuenta(const int* lista);

// The clash list of one evaluation as BuscarChoques fills it. Over a list
// the evaluation emptied (Evaluar), it keeps the count of entries and, for
// each ring in the list, the first entry that holds it, so that adding a
// session asks no other entry: AnadirChoque appends at the first empty entry
// and never empties one, so the entries stand together from the first, and a
// part of the ring is among the first ten exactly when the ring's first
// entry is. A ring that does not close, and any other list, take
// AnadirChoque itself.
class ListaChoques
{
public:
    ListaChoques(int* lista, bool vacia) : lista_(lista), rapida_(vacia)
    {
        if (!rapida_)
            return;
        if (Marcas.size() != static_cast<std::size_t>(CapSesion)) {
            Marcas.assign(static_cast<std::size_t>(CapSesion), {});
            SelloLista = 0;
        }
        if (++SelloLista == 0) {
            for (Marca& m : Marcas)
                m.sello = 0;
            SelloLista = 1;
        }
    }

    // AnadirChoque(lista, i).
    int Anadir(int i)
    {
        if (!rapida_)
            return AnadirChoque(lista_, i);
        if (i < 0 || !PtrSesion(i))
            return 0;
        // The head is a part of i's ring: the ring of i is the head's.
        const int anillo = IdAnillo(i);
        if (anillo < 0) {
            const int r = AnadirChoque(lista_, i);
            if (n_ < CapListaChoques && lista_[n_] != -1)
                Marcar(n_++);
            return r;
        }
        Marca& m = Marcas[static_cast<std::size_t>(anillo)];
        if (m.sello == SelloLista && m.entrada < 10)
            return 0;
        if (n_ >= CapListaChoques)
            return 0;
        lista_[n_] = CabezaDe(i);
        if (m.sello != SelloLista)
            m = {SelloLista, n_};
        ++n_;
        return 1;
    }

    int* Datos() const { return lista_; }

    // Cuenta(lista).
    int Entradas() const { return rapida_ ? n_ : Cuenta(lista_); }

private:
    struct Marca
    {
        unsigned sello = 0;
        int entrada = 0;
    };
    static inline std::vector<Marca> Marcas; // by IdAnillo
    static inline unsigned SelloLista = 0;

    void Marcar(int k)
    {
        const int anillo = IdAnillo(lista_[k]);
        if (anillo >= 0 && Marcas[static_cast<std::size_t>(anillo)].sello != SelloLista)
            Marcas[static_cast<std::size_t>(anillo)] = {SelloLista, k};
    }

    int* lista_;
    bool rapida_;
    int n_ = 0;
};

// Lists the session of the part in cell x of e, unless fixed or held (33).
// Answers 0, or 33; anadida tells whether it went into the list.
int Ocupante(const RegEntidad* e, int x, ListaChoques& lista, bool* anadida = nullptr)
{
    if (anadida)
        *anadida = false;
    if (!e || x < 0 || x >= MaxCeldas)
        return 0;
    const int q = e->Celdas[x];
    const RegSesion* s = ParteEn(q);
    if (!s)
        return 0;
    if (Inamovible(*s))
        return Codigo(Choque::Bloqueada);
    const int r = lista.Anadir(q);
    if (anadida)
        *anadida = r != 0;
    return 0;
}

// Forgets the rooms chosen for the parts of s's ring.
void LimpiarAulasElegidas(int s)
{
    RecorrerAnillo(s, [](int, RegSesion& q) {
        if (EsParteReal(q))
            q.AulaAsignada = Ninguno;
        return true;
    });
}

// What an evaluation does to the rooms of s's ring before its tests.
// A room chosen for a pattern belongs to the position it was chosen at.
// Kept for the next position it would be tested there as if it were the
// line's own room: its occupant listed in the way (a free position taken
// for a displacement, or refused at depth 0) while another room of the
// pattern stands free. A failed evaluation clears the choice; so does
// every evaluation before its tests. The advanced mode keeps it, as it
// does after a failure: a combination is applied later with the rooms
// its sessions hold then. In a placing mode the parts whose room is a
// pattern take the room of a part of the same teacher; with titulares,
// that teacher also holds the room for the choices of this evaluation.
void AulasAntesDePrueba(const EstadoBusqueda& busqueda, int s, bool titulares)
{
    if (!GenAvanzada)
        LimpiarAulasElegidas(s);
    if (busqueda.ModoPoner != 1)
        return;
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (!EsParteReal(q) || !EsIndiceReal(q.Aula) || q.Aula < 0)
            return true;
        const int prof = PrimeraReal(q.Prof, q.ProfAsignado);
        if (prof == Ninguno)
            return true;
        if (titulares)
            FijarTitular(q.Aula, prof);
        RecorrerAnillo(s, [&](int, RegSesion& r) {
            if (EsParteReal(r) && r.Aula == Indeterminado
                && ((EsIndiceReal(q.Prof) && r.Prof == q.Prof)
                    || (EsIndiceReal(q.ProfAsignado) && r.ProfAsignado == q.ProfAsignado)))
                r.AulaAsignada = q.Aula;
            return true;
        });
        return true;
    });
}

// Whether the real part q has its teacher still to choose.
bool ProfesorPorElegir(const RegSesion& q)
{
    return q.Prof == Indeterminado && q.ProfAsignado == Ninguno;
}

// Whether a part of s's ring still waits for a teacher or (with aulas) a
// room that the clash test would choose.
bool EleccionPendiente(int s, bool aulas)
{
    bool pendiente = false;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        pendiente = EsParteReal(q)
                    && (ProfesorPorElegir(q)
                        || (aulas && q.Aula == Indeterminado && q.AulaAsignada == Ninguno));
        return !pendiente;
    });
    return pendiente;
}

// What DescartarOcupada reads of the ring of the session whose candidates
// are under way: for each real part, the cells of its group, its teacher and
// its own room (not the room a pattern gets) from the part's start in the
// ring, and whether a teacher is still to choose. Gathered at its first
// candidate: the parts keep their entities until an evaluation (which may
// choose a teacher) or the end of the candidates forgets it.
struct TramoPlan
{
    const std::int32_t* celdas;
    int desde, largo;
};
struct PlanDescarte
{
    int s = -1;
    bool eleccion = false;
    // The advanced mode: the rooms of the ring were set as an evaluation
    // starts and no room was left to choose (DescartarOcupada).
    bool aulasPuestas = false;
    std::vector<TramoPlan> tramos; // kept: no allocation per session
};
PlanDescarte Plan;

[[gnu::noinline]] const PlanDescarte& PlanNuevo(int s)
{
    Plan.s = s;
    Plan.eleccion = false;
    Plan.aulasPuestas = false;
    Plan.tramos.clear();
    const int unidad = UnidadCeldas();
    // With a teacher to choose (EleccionPendiente) the cells are not read.
    RecorrerAnillo(s, [&](int, const RegSesion& parte) {
        if (!EsParteReal(parte))
            return true;
        Plan.eleccion = ProfesorPorElegir(parte);
        if (Plan.eleccion)
            return false;
        const int desde = (parte.Desplazamiento + parte.NumParte) * unidad;
        const int largo = LargoParte(parte);
        for (const RegEntidad* e :
             {EntidadEnUso(VecGrup, CapGrup, PrimeraReal(parte.GrupReasig, parte.Grup)),
              EntidadEnUso(VecProf, CapProf,
                           PrimeraReal(parte.ProfReasig, parte.Prof, parte.ProfAsignado)),
              EntidadEnUso(VecAula, CapAula, PrimeraReal(parte.AulaReasig, parte.Aula))})
            if (e)
                Plan.tramos.push_back({e->Celdas, desde, largo});
        return true;
    });
    return Plan;
}

inline const PlanDescarte& PlanDe(int s)
{
    return Plan.s == s ? Plan : PlanNuevo(s);
}

// Whether some real part of the ring, its session at ring position p, finds
// its group's, its teacher's or its own room's cells taken (the room a
// pattern gets is not looked at). The clash test then lists a session in
// the way, or refuses the position: it cannot answer free.
bool CeldasTomadas(const PlanDescarte& plan, int p)
{
    for (const TramoPlan& t : plan.tramos) {
        const int fin = std::min(p + t.desde + t.largo, MaxCeldas);
        for (int x = std::max(p + t.desde, 0); x < fin; ++x)
            if (ParteEn(t.celdas[x]))
                return true;
    }
    return false;
}

int Cuenta(const int* lista)
{
    int n = 0;
    for (int k = 0; k < CapListaChoques; ++k)
        if (lista[k] != -1)
            ++n;
    return n;
}

// Whether a part of length len starting at cell h of its day diaParte
// leaves the day the ring starts on (dia0), ends past the day's end, or
// crosses a cut it could have kept within a band. limites: the n limits of
// the bands (LimitesBandas).
bool FueraDeDia(int h, int len, int diaParte, int dia0, int dia, const int* limites, int n)
{
    if (h + len > dia || diaParte > dia0)
        return true;
    bool cabeEnBanda = false;
    for (int b = 0; b + 1 < n; ++b)
        cabeEnBanda = cabeEnBanda || len <= limites[b + 1] - limites[b];
    if (cabeEnBanda)
        for (int b = 1; b + 1 < n; ++b)
            if (h < limites[b] && limites[b] < h + len)
                return true;
    return false;
}

// What the day's cells of one entity give, kept for the last few days asked
// while no cell has changed in the run: the key is the entity, the day and
// the rest of what the answer reads (fixed for a run), with CambiosCeldas,
// which every write of the placement moves, and the run's stamp.
struct DiaGuardado
{
    unsigned long long cambios = 0;
    unsigned sello = 0;
    const RegEntidad* e = nullptr;
    int dia0 = -1, dia = -1, a = 0, b = 0;
    int valor = 0;
};
constexpr std::size_t DiasGuardados = 64;

template <typename Calcular>
int GuardadoPorDia(DiaGuardado (&tabla)[DiasGuardados], const RegEntidad* e, int dia0, int dia,
                   int a, int b, Calcular calcular)
{
    const std::size_t k = (reinterpret_cast<std::uintptr_t>(e) / sizeof(RegEntidad)
                           + static_cast<std::size_t>(dia0) * 7u + static_cast<std::size_t>(a) * 3u)
                          % DiasGuardados;
    DiaGuardado& g = tabla[k];
    if (g.cambios != CambiosCeldas || g.sello != SelloCachesBusqueda() || g.e != e
        || g.dia0 != dia0 || g.dia != dia || g.a != a || g.b != b)
        g = {CambiosCeldas, SelloCachesBusqueda(), e, dia0, dia, a, b, calcular()};
    return g.valor;
}

// The first part, in the group's cells of day dia0, of a session of the
// part's subject and group (a subject once a day); -1 none.
int MismaAsignaturaDelDia(const RegEntidad* grupo, const RegSesion& parte, int dia0, int dia)
{
    // Reads the cells and the subject and group of the part and of the
    // parts in the cells.
    static DiaGuardado tabla[DiasGuardados];
    return GuardadoPorDia(tabla, grupo, dia0, dia, parte.NomAsg, parte.Grup, [&] {
        const int inicio = dia0 * dia;
        const int fin = std::min((dia0 + 1) * dia, MaxCeldas);
        for (int x = inicio; x < fin; ++x) {
            const int q = grupo->Celdas[x];
            const RegSesion* sq = ParteEn(q);
            // The cells of one part come in a row: each part is looked at once.
            if (!sq || (x > inicio && grupo->Celdas[x - 1] == q))
                continue;
            if (sq->NCon == Ninguno && sq->NConFlex == Ninguno) {
                // A session outside the connections holds the parts of one
                // line: the part itself answers for its ring.
                if (sq->NomAsg == parte.NomAsg && sq->Grup == parte.Grup)
                    return q;
                continue;
            }
            const int igual = ParteDeAsignatura(q, parte.NomAsg, parte.Grup);
            if (igual >= 0)
                return igual;
        }
        return -1;
    });
}

// Whether that session of the part's subject on the day is in its way.
bool ChocaMismaAsignatura(const RegSesion& parte, const RegSesion& otra)
{
    return parte.Tipo != 'B' && !(parte.Tipo == 'G' && otra.Tipo == 'G');
}

// Whether the part would pass its teacher's maximum of hours on day dia0,
// the sessions in its way freeing liberadas cells of it.
bool ExcedeHorasDia(const RegSesion& parte, int dia0, int dia, int len, int liberadas)
{
    const int t = PrimeraReal(parte.Prof, parte.ProfAsignado);
    const RegEntidad* maestro = EntidadEnUso(VecProf, CapProf, t);
    // A teacher without a daily maximum is not limited.
    if (!maestro || parte.Tipo == 'G' || maestro->MAXHDIA <= 0)
        return false;
    // The day holds at most dia such cells: a maximum above them all needs
    // no count.
    if (2 * maestro->MAXHDIA >= dia + len - liberadas)
        return false;
    // The teacher's cells of the day that hold a part of another type
    // than 'G'.
    static DiaGuardado tabla[DiasGuardados];
    const int ocupadas = GuardadoPorDia(tabla, maestro, dia0, dia, 0, 0, [&] {
        int n = 0;
        for (int x = dia0 * dia; x < (dia0 + 1) * dia && x < MaxCeldas; ++x) {
            const int q = maestro->Celdas[x];
            if (ParteEn(q) && VecSesion[q].Tipo != 'G')
                ++n;
        }
        return n;
    });
    return 2 * maestro->MAXHDIA < ocupadas + len - liberadas;
}

// For a position where every real part of s's ring finds the cells of its
// group, teacher and own room free (not CeldasTomadas) and no teacher is
// to be chosen: whether the evaluation cannot answer free whatever rooms
// it chooses. Some part leaves its day, has a session of its subject on
// the day, passes its teacher's daily maximum (no session in the way frees
// any of it), or is refused by the preferences of its group, teacher, line
// or own room.
bool ImposibleSinAulas(int s, int p, int nivPrefer)
{
    const int unidad = UnidadCeldas();
    const int dia = std::max(CeldasDia(), 1);
    const int dia0 = p / dia;
    int limites[MaxLimitesBandas];
    const int n = LimitesBandas(limites);
    bool imposible = false;
    RecorrerAnillo(s, [&](int, const RegSesion& parte) {
        if (!EsParteReal(parte))
            return true;
        const int c = p + (parte.Desplazamiento + parte.NumParte) * unidad;
        const int len = LargoParte(parte);
        imposible = c < 0 || c >= CeldasSemana()
                    || FueraDeDia(c % dia, len, c / dia, dia0, dia, limites, n)
                    || ExcedeHorasDia(parte, dia0, dia, len, 0);
        if (imposible)
            return false;
        if (const RegEntidad* grupo =
                EntidadEnUso(VecGrup, CapGrup, PrimeraReal(parte.GrupReasig, parte.Grup))) {
            const int igual = MismaAsignaturaDelDia(grupo, parte, dia0, dia);
            imposible = igual >= 0 && ChocaMismaAsignatura(parte, VecSesion[igual]);
            if (imposible)
                return false;
        }
        // A room the evaluation chooses can only add refusals.
        RegSesion sinElegida = parte;
        sinElegida.AulaAsignada = Ninguno;
        imposible = !CumplePreferencias(sinElegida, p, nivPrefer);
        return !imposible;
    });
    return imposible;
}

} // namespace

int SesionesGemelas(int a, int b)
{
    if (a < 0 || b < 0 || !PtrSesion(a) || !PtrSesion(b))
        return 0;
    if (a == b)
        return 1;
    // Rings of different sizes are never interchangeable: the parts of a
    // two-hour session each match the one part of a one-hour session of the
    // same line.
    if (TamanoAnillo(a) != TamanoAnillo(b))
        return 0;
    bool todas = true;
    RecorrerAnillo(a, [&](int, const RegSesion& x) {
        bool hallada = false;
        RecorrerAnillo(b, [&](int, const RegSesion& y) {
            hallada = y.Asig == x.Asig && y.Duracion == x.Duracion;
            return !hallada;
        });
        todas = hallada;
        return todas;
    });
    return todas ? 1 : 0;
}

int AnadirChoque(int* lista, int i)
{
    if (i < 0 || !PtrSesion(i))
        return 0;
    const int h = CabezaDe(i);
    // MismoAnillo with the head's ring looked up once.
    const int anillo = IdAnillo(h);
    for (int k = 0; k < 10; ++k)
        if (lista[k] != -1
            && (lista[k] == h ? h >= 0 : anillo >= 0 && IdAnillo(lista[k]) == anillo))
            return 0;
    for (int k = 0; k < CapListaChoques; ++k)
        if (lista[k] == -1) {
            lista[k] = h;
            return 1;
        }
    return 0;
}

int CargaAulasPatron(const RegSesion& parte)
{
    if (parte.Aula != Indeterminado || !TrabajoAulas)
        return 0;
    if (!CargaPreferida(parte))
        for (int a : AulasDelPatron(parte.Asig))
            TrabajoAulas[a].Valor[2] = OcupadasSemana(&VecAula[a]);
    return 1;
}

namespace {

// BuscarChoques with the limits of the day's bands (LimitesBandas), which
// hold for a whole evaluation.
int BuscarChoquesEn(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i, int p,
                    ListaChoques& lista, int nivPrefer, const int* limites, int n)
{
    RegSesion* pp = PtrSesion(i);
    if (!pp || !EsParteReal(*pp))
        return 0;
    RegSesion& parte = *pp;
    const int unidad = UnidadCeldas();
    const int dia = std::max(CeldasDia(), 1);
    const int c = p + (parte.Desplazamiento + parte.NumParte) * unidad;
    const int dia0 = p / dia;
    const int len = LargoParte(parte);
    const int diaParte = c / dia;
    const int h = c % dia;

    RegEntidad* grupo = EntidadEnUso(VecGrup, CapGrup, PrimeraReal(parte.GrupReasig, parte.Grup));
    RegEntidad* prof = EntidadEnUso(VecProf, CapProf,
                                    PrimeraReal(parte.ProfReasig, parte.Prof, parte.ProfAsignado));
    RegEntidad* aula = EntidadEnUso(VecAula, CapAula,
                                    PrimeraReal(parte.AulaReasig, parte.Aula, parte.AulaAsignada));

    if (c < 0 || c >= CeldasSemana())
        return Codigo(Choque::FueraDia);
    if (parte.Tipo != 'G') {
        // One session often holds the group, the teacher and the room: a
        // part found no twin once is not asked again.
        int visto = -1;
        for (const RegEntidad* e : {grupo, prof, aula}) {
            const int q = e ? e->Celdas[c] : -1;
            if (q == visto || !ParteEn(q) || VecSesion[q].NumParte != parte.NumParte)
                continue;
            if (SesionesGemelas(q, i))
                return Codigo(Choque::Gemela);
            visto = q;
        }
    }
    if (FueraDeDia(h, len, diaParte, dia0, dia, limites, n))
        return Codigo(Choque::FueraDia);

    const RegAsig& linea = VecAsig[parte.Asig];
    if (EdificioCortes && linea.EDIFICIO && prof && EsIndiceReal(parte.Prof)
        && !EsIndiceReal(parte.ProfReasig)) {
        int b = 0;
        while (b + 2 < n && limites[b + 1] <= h)
            ++b;
        for (int x = limites[b]; x < limites[b + 1]; ++x) {
            const int q = prof->Celdas[diaParte * dia + x];
            if (!ParteEn(q))
                continue;
            const RegSesion& s = VecSesion[q];
            if (s.Prof == parte.Prof && s.Edificio
                && s.Edificio != static_cast<unsigned char>(linea.EDIFICIO)) {
                if (Inamovible(s))
                    return Codigo(Choque::Bloqueada);
                lista.Anadir(q);
            }
        }
    }

    if (grupo) {
        const int igual = MismaAsignaturaDelDia(grupo, parte, dia0, dia);
        if (igual >= 0 && ChocaMismaAsignatura(parte, VecSesion[igual])) {
            if (Inamovible(VecSesion[igual]))
                return Codigo(Choque::Bloqueada);
            lista.Anadir(igual);
        }
    }

    int liberadas = 0;
    const int ultimaCelda = c + len - 1;
    for (int x = c; x <= ultimaCelda; ++x) {
        if (Ocupante(grupo, x, lista))
            return Codigo(Choque::Bloqueada);
        bool anadida = false;
        if (Ocupante(prof, x, lista, &anadida))
            return Codigo(Choque::Bloqueada);
        if (anadida && VecSesion[prof->Celdas[x]].Tipo != 'G')
            liberadas += VecSesion[prof->Celdas[x]].Duracion;
        if (parte.Prof == Indeterminado && parte.ProfAsignado == Ninguno && x == ultimaCelda) {
            if (ElegirProfesor(anfitrion, busqueda, i, parte, c, len) < 0)
                return Codigo(Choque::SinProfesor);
            // A teacher taken from another part of the line need not be free
            // over the span: whatever holds it is in the way too.
            prof = EntidadEnUso(VecProf, CapProf, parte.ProfAsignado);
            for (int y = c; y <= ultimaCelda && prof; ++y) {
                if (Ocupante(prof, y, lista, &anadida))
                    return Codigo(Choque::Bloqueada);
                if (anadida && VecSesion[prof->Celdas[y]].Tipo != 'G')
                    liberadas += VecSesion[prof->Celdas[y]].Duracion;
            }
        }
        if (Ocupante(aula, x, lista))
            return Codigo(Choque::Bloqueada);
        if (parte.Aula == Indeterminado && parte.AulaAsignada == Ninguno && x == ultimaCelda) {
            if (ElegirAula(i, parte, c, len, nivPrefer) < 0)
                return Codigo(Choque::SinAula);
            aula = EntidadEnUso(VecAula, CapAula, parte.AulaAsignada);
        }
    }

    if (ExcedeHorasDia(parte, dia0, dia, len, liberadas))
        return Codigo(Choque::MaxHoras);
    return lista.Entradas();
}

} // namespace

int BuscarChoques(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i, int p,
                  int* lista, int nivPrefer)
{
    ListaChoques enLista(lista, false);
    // The bands of the day between the cuts.
    int limites[MaxLimitesBandas];
    const int n = LimitesBandas(limites);
    return BuscarChoquesEn(anfitrion, busqueda, i, p, enLista, nivPrefer, limites, n);
}

namespace {

// The tests of an evaluation; with contar, the evaluation is counted and
// the memory counter shown (which polls the host) first.
int Evaluar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int p,
            NivelesBusqueda niveles, int* lista, bool contar)
{
    // The evaluation may choose a teacher for the ring.
    Plan.s = -1;
    if (contar)
        ++busqueda.NumEvaluaciones;
    AnotarAnillo(s);
    std::fill(lista, lista + CapListaChoques, -1);
    ListaChoques choques(lista, true);
    ReiniciarTitulares();
    if (contar)
        MostrarMemoria(anfitrion, busqueda);
    AulasAntesDePrueba(busqueda, s, true);
    if (busqueda.ModoPoner == 1) {
        if (TrabajoProfes) {
            ReiniciarTrabajoProfes();
            // The pupils of each line count once: the parts of a session of
            // several hours are the same pupils, not more of them.
            static std::vector<std::pair<int, int>> contadas; // (teacher, line); kept
            contadas.clear();
            RecorrerAnillo(s, [&](int, const RegSesion& q) {
                const int prof = PrimeraReal(q.Prof, q.ProfAsignado);
                if (!EsParteReal(q) || prof < 0 || prof >= CapProf)
                    return true;
                const std::pair<int, int> clave{prof, q.Asig};
                if (std::find(contadas.begin(), contadas.end(), clave) != contadas.end())
                    return true;
                contadas.push_back(clave);
                TrabajoProfes[prof] += q.NAlum;
                ProfesConTrabajo.push_back(prof);
                return true;
            });
        }
    }

    // The bands of the day between the cuts.
    int limites[MaxLimitesBandas];
    const int n = LimitesBandas(limites);
    bool falla = false;
    RecorrerAnillo(s, [&](int j, RegSesion& parte) {
        if (!EsParteReal(parte))
            return true;
        falla =
            DiasSeguidos(&parte, p, niveles.Alter) < niveles.Alter
            || BuscarChoquesEn(anfitrion, busqueda, j, p, choques, niveles.Prefer, limites, n) >= 10
            || !CumplePonderacion(parte, p, niveles.Ponder)
            || !CumpleContiguidad(parte, p, niveles.Contig)
            || !CumplePreferencias(parte, p, niveles.Prefer)
            || !CumpleMinSesionesProf(-1, &parte, p, busqueda.NivMinSes);
        return !falla;
    });
    if (falla) {
        if (!GenAvanzada)
            LimpiarAulasElegidas(s);
        return PosicionImposible;
    }
    return choques.Entradas();
}

// A position DescartarOcupada refused without its tests, whose rooms the
// tests would have chosen. The rooms chosen for a ring last until the next
// evaluation of the same ring clears them; until then they are what the
// timetable shows for it. So the tests run after all when anything else
// comes first.
struct Descartada
{
    AnfitrionGeneracion* anfitrion = nullptr;
    EstadoBusqueda* busqueda = nullptr;
    int s = -1, p = -1;
    NivelesBusqueda niveles;
};
Descartada Pendiente;

// ResolverPendiente for a pending position of another ring.
[[gnu::noinline]] void ResolverOtroAnillo()
{
    const Descartada d = Pendiente;
    Pendiente.s = -1;
    // Without a room pattern in the ring the tests choose no room: what
    // they leave is the ring's rooms cleared, as every evaluation starts.
    // The holders and pupil counts they would set are reset by the next
    // evaluation before anything reads them.
    bool patron = false;
    RecorrerAnillo(d.s, [&](int, const RegSesion& q) {
        patron = EsParteReal(q) && q.Aula == Indeterminado;
        return !patron;
    });
    if (!patron) {
        LimpiarAulasElegidas(d.s);
        return;
    }
    int lista[CapListaChoques];
    Evaluar(*d.anfitrion, *d.busqueda, d.s, d.p, d.niveles, lista, false);
}

// Runs the tests of the pending position unless the next evaluation is of
// the same ring s (which clears what they would choose), and forgets it.
inline void ResolverPendiente(int s)
{
    if (Pendiente.s < 0)
        return;
    if (Pendiente.s == s)
        Pendiente.s = -1;
    else
        ResolverOtroAnillo();
}

} // namespace

int EvaluarPosicion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int p,
                    NivelesBusqueda niveles, int* lista)
{
    if (p < 0 || p >= CeldasSemana() || !PtrSesion(s) || s < 0)
        return PosicionImposible;
    ResolverPendiente(s);
    return Evaluar(anfitrion, busqueda, s, p, niveles, lista, true);
}

namespace {

// For a refusal of the advanced mode, the first of its plan: notes the ring
// and sets its rooms as an evaluation starts; false when a room is still to
// choose (the position then takes the tests).
[[gnu::noinline]] bool PonerAulasDelPlan(const EstadoBusqueda& busqueda, int s)
{
    AnotarAnillo(s);
    AulasAntesDePrueba(busqueda, s, false);
    if (EleccionPendiente(s, true))
        return false;
    Plan.aulasPuestas = true;
    return true;
}

// The tests of DescartarOcupada once the pending position is resolved:
// whether the position is refused (in the advanced mode with the ring's
// rooms set), before it is counted.
[[gnu::always_inline]] inline bool Rehusada(const EstadoBusqueda& busqueda, int s, int p,
                                            int nivPrefer)
{
    // A teacher chosen during the tests stays chosen (the use counts of the
    // subjects-of-teachers rows, the incidence): those positions take the
    // whole evaluation.
    const PlanDescarte& plan = PlanDe(s);
    if (plan.eleccion || (!CeldasTomadas(plan, p) && !ImposibleSinAulas(s, p, nivPrefer)))
        return false;
    // The advanced mode keeps the rooms an evaluation chose for the
    // evaluations that follow: a room still to choose takes the tests.
    // Once per plan: AulasAntesDePrueba writes only the chosen rooms of the
    // pattern parts, from fields of the other parts it never writes, so a
    // second call writes the same values again; and between two refusals of
    // one plan nothing else runs (an evaluation or the end of the candidates
    // forgets the plan), so EleccionPendiente still answers no; nor is the
    // note of the ring (AnotarAnillo) forgotten, which only a scoring does.
    return !GenAvanzada || plan.aulasPuestas || PonerAulasDelPlan(busqueda, s);
}

bool FueraDeRango(int s, int p)
{
    return p < 0 || p >= CeldasSemana() || !PtrSesion(s) || s < 0;
}

} // namespace

int DescartarOcupada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int p,
                     NivelesBusqueda niveles)
{
    if (FueraDeRango(s, p))
        return 0;
    ResolverPendiente(s);
    if (!Rehusada(busqueda, s, p, niveles.Prefer))
        return 0;
    if (!GenAvanzada)
        Pendiente = {&anfitrion, &busqueda, s, p, niveles};
    ++busqueda.NumEvaluaciones;
    MostrarMemoria(anfitrion, busqueda);
    return 1;
}

int DescartarOcupadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s,
                      const int* lista, int k, int origen, NivelesBusqueda niveles)
{
    // DescartarOcupada one candidate after another, but for the pending
    // position: each refusal made it the pending one, and the next
    // candidate's resolution (of the same ring) only forgot it again. So
    // the pending position is resolved at the first candidate tested, and
    // set once as the walk leaves after a refusal; a candidate not refused
    // leaves none, as its resolution did.
    int ultima = -1;
    bool resuelta = false;
    auto salir = [&](int entrada) {
        if (ultima >= 0)
            Pendiente = {&anfitrion, &busqueda, s, ultima, niveles};
        return entrada;
    };
    for (; lista[k] != -1; ++k) {
        if (busqueda.EstadoParada != Parada::EnMarcha)
            return salir(k);
        const int x = lista[k];
        if (x == origen)
            continue;
        if (FueraDeRango(s, x))
            return salir(k);
        if (!resuelta) {
            ResolverPendiente(s);
            resuelta = true;
        }
        if (!Rehusada(busqueda, s, x, niveles.Prefer))
            return k;
        if (!GenAvanzada)
            ultima = x;
        ++busqueda.NumEvaluaciones;
        MostrarMemoria(anfitrion, busqueda);
    }
    return salir(k);
}

void CompletarDescartada()
{
    ResolverPendiente(-1);
    Plan.s = -1;
}

void OlvidarDescartada()
{
    Pendiente.s = -1;
    Plan.s = -1;
}

char* TextoSesion(int i, char* buffer)
{
    buffer[0] = 0;
    const RegSesion* pp = i >= 0 ? PtrSesion(i) : nullptr;
    if (!pp || !EsParteReal(*pp))
        return buffer;
    const RegSesion& s = *pp;
    constexpr std::size_t Largo = 31;
    std::memset(buffer, ' ', Largo);
    buffer[Largo] = 0;
    auto poner = [&](std::string_view texto, std::size_t columna) {
        CopiarEnPosicion(buffer, Largo, texto, columna);
    };
    if (s.NomAsg >= 0 && s.NomAsg < CapNomAsg)
        poner(TextoDe(VecNomAsg[s.NomAsg].ABREV), 0);
    const int g = PrimeraReal(s.GrupReasig, s.Grup);
    if (g >= 0 && g < CapGrup)
        poner(TextoDe(VecGrup[g].ABREV), 5);
    const int t = PrimeraReal(s.ProfReasig, s.Prof, s.ProfAsignado);
    if (t >= 0 && t < CapProf)
        poner(TextoDe(VecProf[t].ABREV), 10);
    const int a = PrimeraReal(s.AulaReasig, s.Aula, s.AulaAsignada);
    if (a >= 0 && a < CapAula)
        poner(TextoDe(VecAula[a].ABREV), 15);
    const int len = LargoParte(s);
    if (len > 0) {
        const int decimas = len * 10 / UnidadCeldas();
        poner(std::to_string(decimas / 10) + "." + std::to_string(decimas % 10), 20);
    }
    if (s.Tipo)
        poner(std::string(1, static_cast<char>(s.Tipo)), 25);
    if (s.NConFlex != Ninguno)
        poner(std::to_string(s.NConFlex), 28);
    else if (s.NCon != Ninguno)
        poner(std::to_string(s.NCon), 28);
    return buffer;
}
