#include "engine/EleccionAulas.h"

#include "engine/Anillos.h"
#include "engine/Choques.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/ListaChoques.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Texto.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace detalle_choques {

constexpr int NoElegible = 30000;

int NumAulasTrabajo()
{
    return std::clamp(NumAula, 0, CapAula);
}

void ReiniciarTitulares(EstadoBusqueda& busqueda)
{
    TrabajoChoques& trabajo = busqueda.Choques;
    RegTrabajoAula* trabajoAulas = Reservado(busqueda.Numeracion.TrabajoAulas);
    if (!trabajoAulas)
        return;
    if (trabajoAulas != trabajo.TrabajoAulasVisto || trabajo.SelloVisto != SelloCachesBusqueda()) {
        for (int a = 0; a < CapAula; ++a)
            trabajoAulas[a].Valor[0] = Ninguno;
        trabajo.TrabajoAulasVisto = trabajoAulas;
        trabajo.SelloVisto = SelloCachesBusqueda();
        trabajo.BitsConTitular.assign(static_cast<std::size_t>(PalabrasAulasOcupadas()), 0);
    } else {
        // Every room of the bits is in the list: whole words go.
        for (int a : trabajo.AulasConTitular) {
            trabajoAulas[a].Valor[0] = Ninguno;
            if (static_cast<std::size_t>(a / 64) < trabajo.BitsConTitular.size())
                trabajo.BitsConTitular[static_cast<std::size_t>(a / 64)] = 0;
        }
    }
    trabajo.AulasConTitular.clear();
}

// Whether every room outside trabajo.BitsConTitular has no holder: true from the
// first full reset of the run's work arrays on.
bool TitularesEnBits(const EstadoBusqueda& busqueda)
{
    const TrabajoChoques& trabajo = busqueda.Choques;
    const RegTrabajoAula* trabajoAulas = Reservado(busqueda.Numeracion.TrabajoAulas);
    return trabajoAulas && trabajoAulas == trabajo.TrabajoAulasVisto
           && trabajo.SelloVisto == SelloCachesBusqueda()
           && trabajo.BitsConTitular.size() == static_cast<std::size_t>(PalabrasAulasOcupadas());
}

void ReiniciarTrabajoProfes(EstadoBusqueda& busqueda)
{
    TrabajoChoques& trabajo = busqueda.Choques;
    std::int32_t* trabajoProfes = Reservado(busqueda.Numeracion.TrabajoProfes);
    if (trabajoProfes != trabajo.TrabajoProfesVisto
        || trabajo.SelloProfesVisto != SelloCachesBusqueda()) {
        std::fill(trabajoProfes, trabajoProfes + CapProf, 0);
        trabajo.TrabajoProfesVisto = trabajoProfes;
        trabajo.SelloProfesVisto = SelloCachesBusqueda();
    } else {
        for (int t : trabajo.ProfesConTrabajo)
            trabajoProfes[t] = 0;
    }
    trabajo.ProfesConTrabajo.clear();
}

namespace {

// The pupils of ring s's parts for each teacher, as the room choice weighs
// them: each (teacher, line) once, the parts of a session of several hours
// being the same pupils, not more of them. contadas keeps the pairs.
template <typename Sumar>
void SumarPupilos(int s, std::vector<std::pair<int, int>>& contadas, Sumar sumar)
{
    contadas.clear();
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        const int prof = PrimeraReal(q.Prof, q.ProfAsignado);
        if (!EsParteReal(q) || prof < 0 || prof >= CapProf)
            return true;
        const std::pair<int, int> clave{prof, q.Asig};
        if (std::find(contadas.begin(), contadas.end(), clave) != contadas.end())
            return true;
        contadas.push_back(clave);
        sumar(prof, q.NAlum);
        return true;
    });
}

} // namespace

void ContarPupilos(EstadoBusqueda& busqueda, int s)
{
    std::int32_t* trabajoProfes = Reservado(busqueda.Numeracion.TrabajoProfes);
    if (!trabajoProfes)
        return;
    TrabajoChoques& trabajo = busqueda.Choques;
    ReiniciarTrabajoProfes(busqueda);
    SumarPupilos(s, trabajo.Contadas, [&](int prof, int pupilos) {
        trabajoProfes[prof] += pupilos;
        trabajo.ProfesConTrabajo.push_back(prof);
    });
}

int PupilosDelProfesor(int s, int prof)
{
    // As SumarPupilos, each line once, without a list: a line counted is
    // one an earlier part of the ring has with the same teacher.
    int pupilos = 0;
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!EsParteReal(q) || PrimeraReal(q.Prof, q.ProfAsignado) != prof)
            return true;
        bool contada = false;
        RecorrerAnillo(s, [&](int k, const RegSesion& r) {
            contada = k != j && EsParteReal(r) && r.Asig == q.Asig
                      && PrimeraReal(r.Prof, r.ProfAsignado) == prof;
            return k != j && !contada;
        });
        if (!contada)
            pupilos += q.NAlum;
        return true;
    });
    return pupilos;
}

bool CabenPupilosEn(int aula, int pupilos)
{
    const int maximo = VecAula[aula].MAXALUM;
    return maximo == 0 || maximo - pupilos >= 0;
}

bool CabenPupilos(int s, const RegSesion& parte, int aula)
{
    return !EsIndiceReal(parte.Prof) || CabenPupilosEn(aula, PupilosDelProfesor(s, parte.Prof));
}

bool AulaDelPatron(int linea, int aula)
{
    const RegEntidad* e = EntidadEnUso(VecAula, CapAula, aula);
    return e && linea >= 0 && linea < CapAsig && aula < NumAulasTrabajo()
           && CoincideComodin(TextoDe(VecAsig[linea].AULA), TextoDe(e->ABREV), false);
}

bool AulaDelPatron(TrabajoChoques& trabajo, int linea, int aula)
{
    if (linea < 0 || linea >= CapAsig)
        return false;
    const std::vector<int>& aulas = AulasDelPatron(trabajo, linea);
    return std::binary_search(aulas.begin(), aulas.end(), aula);
}

bool AulaRehusaPatron(unsigned char preferencia, int nivPrefer)
{
    return preferencia > (nivPrefer != 0 ? 'o' : 'p');
}

void FijarTitular(EstadoBusqueda& busqueda, int aula, int prof)
{
    TrabajoChoques& trabajo = busqueda.Choques;
    RegTrabajoAula* trabajoAulas = Reservado(busqueda.Numeracion.TrabajoAulas);
    if (!trabajoAulas || aula < 0 || aula >= CapAula)
        return;
    trabajoAulas[aula].Valor[0] = prof;
    trabajo.AulasConTitular.push_back(aula);
    if (static_cast<std::size_t>(aula / 64) < trabajo.BitsConTitular.size())
        trabajo.BitsConTitular[static_cast<std::size_t>(aula / 64)] |= std::uint64_t{1}
                                                                       << (aula % 64);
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

const std::vector<int>& AulasDelPatron(TrabajoChoques& trabajo, int linea);
const std::vector<std::uint64_t>& BitsDelPatron(TrabajoChoques& trabajo, int linea);
// What TrabajoChoques::MaximosComunes holds for a pattern whose rooms share
// no maximum.
constexpr int SinComun = std::numeric_limits<int>::min();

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

// For each cell, the rooms whose own preference there refuses them to a
// pattern: above 'o' (estricto) or above 'p', as bits like AulasOcupadas;
// the words of the cells after x follow, PalabrasAulasOcupadas() a cell.
// The rooms' preferences do not change during a run nor at a restart: kept
// until InvalidarCachesBusqueda. nullptr for a cell outside the week's cells.
const std::uint64_t* AulasQueRehusan(TrabajoChoques& trabajo, int x, bool estricto)
{
    std::vector<std::uint64_t>(&bits)[2] = trabajo.Rehusan;
    unsigned& sello = trabajo.SelloRehusan;
    const RegEntidad*& vec = trabajo.VecRehusan;
    int& aulas = trabajo.AulasRehusan;
    const int palabras = PalabrasAulasOcupadas();
    if (x < 0 || x >= MaxCeldas || !VecAula || palabras == 0)
        return nullptr;
    // Only the rooms in use can match a pattern (AulasDelPatron).
    const std::size_t tamano =
        static_cast<std::size_t>(MaxCeldas) * static_cast<std::size_t>(palabras);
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
                const std::size_t w =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(palabras)
                    + static_cast<std::size_t>(a / 64);
                const std::uint64_t bit = std::uint64_t{1} << (a % 64);
                if (AulaRehusaPatron(pref, 1))
                    bits[0][w] |= bit;
                if (AulaRehusaPatron(pref, 0))
                    bits[1][w] |= bit;
            }
    }
    return &bits[estricto ? 0 : 1]
                [static_cast<std::size_t>(x) * static_cast<std::size_t>(palabras)];
}

// The room of a part whose room is a pattern; -1 when none fits.
int ProfDeAula(const RegSesion& parte)
{
    return parte.Prof == Indeterminado && EsIndiceReal(parte.ProfAsignado) ? parte.ProfAsignado
                                                                           : parte.Prof;
}

int ElegirAula(EstadoBusqueda& busqueda, int i, RegSesion& parte, int c, int len, int nivPrefer)
{
    TrabajoChoques& trabajo = busqueda.Choques;
    RegTrabajoAula* trabajoAulas = Reservado(busqueda.Numeracion.TrabajoAulas);
    const std::int32_t* trabajoProfes = Reservado(busqueda.Numeracion.TrabajoProfes);
    if (!trabajoAulas)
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
        trabajoAulas[preferida].Valor[2] = 0;
    const int* cargas = nullptr;
    // The room's spare places after the teacher's pupils; none counted
    // without a maximum.
    const bool sinPupilos = !EsIndiceReal(parte.Prof) || !trabajoProfes;
    const int pupilos = sinPupilos ? 0 : trabajoProfes[parte.Prof];
    int elegida = -1, holgura = Ninguno, carga = NoElegible;
    // Each eligible room, in the order of the pattern's list, takes the
    // choice when it does not do worse than the rooms before it.
    auto elegible = [&](int a) {
        const int maximo = VecAula[a].MAXALUM;
        const int valor1 = maximo == 0 || sinPupilos ? Ninguno : maximo - pupilos;
        const int valor2 = preferida >= 0 ? (a == preferida ? 0 : NoElegible) : cargas[a];
        if (valor1 >= 0 && valor1 <= Ninguno && valor1 <= holgura && valor2 <= carga) {
            elegida = a;
            holgura = valor1;
            carga = valor2;
        }
    };
    const bool enSemana = c >= 0 && len > 0 && c + len <= MaxCeldas;
    const std::uint64_t* ocupadasEnC = enSemana ? AulasOcupadas(c) : nullptr;
    const std::uint64_t* rehusan = ocupadasEnC ? AulasQueRehusan(trabajo, c, tope == 'o') : nullptr;
    if (rehusan) {
        // The rooms taken or refused by their preferences at some cell of
        // the span, from the bits kept for each cell instead of every room's
        // own cells; the others of the pattern are eligible but for a room
        // another part of this evaluation holds.
        // Only the words that hold a room of the pattern can give one: the
        // others are not looked at.
        const std::vector<std::uint64_t>& patron = BitsDelPatron(trabajo, parte.Asig);
        const auto [w0, w1] = trabajo.PalabrasPatron[static_cast<std::size_t>(parte.Asig)];
        const std::size_t palabras = static_cast<std::size_t>(PalabrasAulasOcupadas());
        std::vector<std::uint64_t>& fuera = trabajo.Fuera; // kept: no allocation per choice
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
        const bool titulares = TitularesEnBits(busqueda);
        // When the pattern's rooms share their maximum, the spare places
        // are the same for all: either none is eligible, or the choice
        // goes by load alone, and with a preferred room to it when it is
        // eligible and otherwise to the last eligible room.
        const int comun = trabajo.MaximosComunes[static_cast<std::size_t>(parte.Asig)];
        const bool porCarga = comun != SinComun;
        const int valor1 = !porCarga || comun == 0 || sinPupilos ? Ninguno : comun - pupilos;
        if (!porCarga || (valor1 >= 0 && valor1 <= Ninguno))
            for (std::size_t w = static_cast<std::size_t>(w0); w < static_cast<std::size_t>(w1);
                 ++w) {
                std::uint64_t libres = patron[w] & ~fuera[w];
                for (std::uint64_t ver = titulares ? libres & trabajo.BitsConTitular[w] : libres;
                     ver != 0; ver &= ver - 1) {
                    const int a = static_cast<int>(w * 64) + std::countr_zero(ver);
                    if (trabajoAulas[a].Valor[0] != Ninguno)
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
        for (int a : AulasDelPatron(trabajo, parte.Asig)) {
            const RegEntidad* e = &VecAula[a];
            if (!CeldasLibres(e, c, len) || trabajoAulas[a].Valor[0] != Ninguno)
                continue;
            bool admite = true;
            for (int x = c; x < c + len && admite; ++x)
                admite =
                    !AulaRehusaPatron(static_cast<unsigned char>(e->Preferencias[x]), nivPrefer);
            if (!admite)
                continue;
            if (preferida < 0 && !cargas)
                cargas = OcupadasAulas();
            elegible(a);
        }
    }
    if (elegida < 0)
        return -1;
    const int prof = ProfDeAula(parte);
    FijarTitular(busqueda, elegida, prof);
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
const std::vector<int>& AulasDelPatron(TrabajoChoques& trabajo, int linea)
{
    std::vector<std::vector<int>>& aulas = trabajo.AulasPatron;
    std::vector<unsigned>& sellos = trabajo.SellosAulasPatron;
    // Many lines share a pattern: each pattern is matched against the rooms
    // once for the run.
    std::vector<std::pair<std::string, int>>& patrones =
        trabajo.Patrones; // (pattern, a line with it)
    unsigned& selloPatrones = trabajo.SelloPatrones;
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
                if (AulaDelPatron(linea, a))
                    lista.push_back(a);
            patrones.emplace_back(patron, linea);
        }
        sellos[static_cast<std::size_t>(linea)] = SelloCachesBusqueda();
    }
    return lista;
}

// The rooms of AulasDelPatron(linea) as bits, PalabrasAulasOcupadas() words.
const std::vector<std::uint64_t>& BitsDelPatron(TrabajoChoques& trabajo, int linea)
{
    std::vector<std::vector<std::uint64_t>>& bits = trabajo.BitsPatron;
    std::vector<unsigned>& sellos = trabajo.SellosBitsPatron;
    if (static_cast<int>(sellos.size()) != CapAsig) {
        bits.assign(static_cast<std::size_t>(CapAsig), {});
        sellos.assign(static_cast<std::size_t>(CapAsig), 0);
        trabajo.MaximosComunes.assign(static_cast<std::size_t>(CapAsig), SinComun);
        trabajo.PalabrasPatron.assign(static_cast<std::size_t>(CapAsig), {0, 0});
    }
    auto& palabras = bits[static_cast<std::size_t>(linea)];
    const std::size_t n = static_cast<std::size_t>(PalabrasAulasOcupadas());
    if (sellos[static_cast<std::size_t>(linea)] != SelloCachesBusqueda() || palabras.size() != n) {
        palabras.assign(n, 0);
        const std::vector<int>& aulas = AulasDelPatron(trabajo, linea);
        int comun = aulas.empty() ? SinComun : VecAula[aulas.front()].MAXALUM;
        for (int a : aulas) {
            palabras[static_cast<std::size_t>(a / 64)] |= std::uint64_t{1} << (a % 64);
            if (VecAula[a].MAXALUM != comun)
                comun = SinComun;
        }
        trabajo.MaximosComunes[static_cast<std::size_t>(linea)] = comun;
        int w0 = 0, w1 = 0;
        for (std::size_t w = 0; w < n; ++w)
            if (palabras[w] != 0) {
                w0 = w1 == 0 ? static_cast<int>(w) : w0;
                w1 = static_cast<int>(w) + 1;
            }
        trabajo.PalabrasPatron[static_cast<std::size_t>(linea)] = {w0, w1};
        sellos[static_cast<std::size_t>(linea)] = SelloCachesBusqueda();
    }
    return palabras;
}

} // namespace detalle_choques
