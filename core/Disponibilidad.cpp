#include "core/Disponibilidad.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr std::string_view CodigosPreferencia = ".pxzoad";

bool EsProhibido(char c)
{
    return c == 'x' || c == 'z';
}

const RegEntidad* EntidadReal(const RegEntidad* vec, int capacidad, int indice)
{
    if (!vec || indice < 0 || indice >= capacidad || !EsIndiceReal(indice))
        return nullptr;
    return &vec[indice];
}

const RegAsig* LineaEnUso(int linea)
{
    if (linea < 0 || linea >= NumAsig)
        return nullptr;
    const RegAsig* a = PtrAsig(linea);
    return a && a->Id != Ninguno ? a : nullptr;
}

bool TieneConexion(const RegAsig& a)
{
    return a.NCON != Ninguno;
}

// Calls tomar(k, linea) for every line of the connection of `linea` in line
// order, or for `linea` alone when it has none.
template <typename F>
void LineasDeConexion(int linea, F tomar, const IndiceConexiones* indice = nullptr)
{
    const RegAsig* l = LineaEnUso(linea);
    if (!l)
        return;
    if (!TieneConexion(*l)) {
        tomar(linea, *l);
        return;
    }
    if (indice && l->NCON >= 0 && l->NCON < NumConexiones) {
        for (int k = indice->primera[l->NCON]; k >= 0; k = indice->siguiente[k])
            tomar(k, VecAsig[k]);
        return;
    }
    for (int k = 0; k < NumAsig && k < CapAsig; ++k)
        if (VecAsig[k].Id != Ninguno && VecAsig[k].NCON == l->NCON)
            tomar(k, VecAsig[k]);
}

// The teacher, group and room of a line, in that order, when real.
struct EntidadesLinea
{
    const RegEntidad* prof;
    const RegEntidad* grup;
    const RegEntidad* aula;
};

EntidadesLinea EntidadesDe(const RegAsig& a)
{
    return {EntidadReal(VecProf, CapProf, a.IdxProf), EntidadReal(VecGrup, CapGrup, a.IdxGrup),
            EntidadReal(VecAula, CapAula, a.IdxAula)};
}

} // namespace

IndiceConexiones::IndiceConexiones()
    : primera(static_cast<std::size_t>(std::max(NumConexiones, 0)), -1),
      siguiente(static_cast<std::size_t>(std::clamp(NumAsig, 0, CapAsig)), -1)
{
    std::vector<int> ultima(primera.size(), -1);
    for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
        const int c = VecAsig[k].NCON;
        if (VecAsig[k].Id == Ninguno || c < 0 || c >= NumConexiones)
            continue;
        (ultima[c] < 0 ? primera[c] : siguiente[ultima[c]]) = k;
        ultima[c] = k;
    }
}

bool PermiteSesion(char c)
{
    return c == '.' || c == 'p' || c == 'o' || c == 'a' || c == 'd';
}

namespace {

// The codes a mode-1 combination acts on; every other cell stays.
constexpr std::array<bool, 256> ActuaEnModo1 = [] {
    std::array<bool, 256> t{};
    for (const char c : {'a', 'd', 'o'})
        t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// The cells a mode-0 merge takes at once.
constexpr int BloqueCeldas = 16;

} // namespace

void CombinarPreferencias(char* dst, const char* src, int modo)
{
    if (!dst || !src)
        return;
    const int semana = CeldasSemana();
    if (modo == 0) {
        // Runs for every entity of every line a search looks at: no branch
        // and no lookup per cell, so the compiler works on many at once.
        auto subir = [](char* d0, const char* s0, int n) {
            for (int c = 0; c < n; ++c) {
                const auto s = static_cast<unsigned char>(s0[c]);
                const auto d = static_cast<unsigned char>(d0[c]);
                const bool sube = (s == '.') | (s == 'p') | (s == 'x') | (s == 'z');
                d0[c] = static_cast<char>((sube & (s > d)) ? s : d);
            }
        };
        if (semana < BloqueCeldas) {
            subir(dst, src, semana);
            return;
        }
        // Whole blocks of cells, and the week's last block again when the
        // week is not a whole number of blocks: merging a cell twice with
        // the same source leaves what merging it once leaves (the higher
        // code stays the higher), so the overlap changes nothing and no
        // cell is left to a slow cell-by-cell tail.
        const int enteros = semana / BloqueCeldas * BloqueCeldas;
        subir(dst, src, enteros);
        if (enteros < semana)
            subir(dst + semana - BloqueCeldas, src + semana - BloqueCeldas, BloqueCeldas);
    } else if (modo == 1) {
        for (int c = 0; c < semana; ++c) {
            const char s = src[c];
            if (!ActuaEnModo1[static_cast<unsigned char>(s)])
                continue;
            char& d = dst[c];
            if (s == 'a' && (d == '.' || d == 'd'))
                d = 'a';
            else if (s == 'd' && d == 'a')
                d = 'd';
            else if (s == 'o' && (d == '.' || d == 'p' || d == 'a' || d == 'd'))
                d = 'o';
        }
    }
}

void ExpandirCondiciones(char* dst, const char* codigo, int modo)
{
    if (!dst || !codigo)
        return;
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int celdasDia = CeldasDia();
    for (int e = 0; e < LongCondiciones / 4; ++e) {
        const char* entrada = codigo + 4 * e;
        const char dia = entrada[0];
        const char clase = entrada[1];
        if (clase == 0 || CodigosPreferencia.find(clase) == std::string_view::npos)
            continue;
        if (modo == 0 && (clase == 'a' || clase == 'd' || clase == 'o'))
            continue;
        int primero, ultimo;
        if (dia == '@') {
            primero = 0;
            ultimo = dias - 1;
        } else if (dia >= 'A' && dia < 'A' + dias) {
            primero = ultimo = dia - 'A';
        } else {
            continue;
        }
        const int desde = std::max(entrada[2] - '0', 0);
        const int hasta = std::min(entrada[3] - '0', celdasDia);
        for (int d = primero; d <= ultimo; ++d)
            for (int c = desde; c < hasta; ++c)
                dst[d * celdasDia + c] = clase;
    }
}

namespace {

// The mode-0 string of entity e: its preferences merged onto "." with its
// conditions written in.
void CadenaModo0(const RegEntidad& e, char* destino)
{
    std::memset(destino, '.', MaxCeldas);
    CombinarPreferencias(destino, e.Preferencias, 0);
    AplicarCondicionesPref(destino, e.Condiciones, 0);
}

// Whether codigo has an entry whose kind a mode-1 merge acts on.
bool CondicionesModo1(const char* codigo)
{
    for (int e = 0; e < LongCondiciones / 4; ++e)
        if (ActuaEnModo1[static_cast<unsigned char>(codigo[4 * e + 1])])
            return true;
    return false;
}

} // namespace

bool CondicionesSuben(const char* codigo)
{
    for (int e = 0; codigo && e < LongCondiciones / 4; ++e) {
        const char clase = codigo[4 * e + 1];
        if (clase == 'p' || clase == 'x' || clase == 'z')
            return true;
    }
    return false;
}

void AplicarCondicionesPref(char* dst, const char* codigo, int modo)
{
    // A mode-1 merge acts only on "a", "d" and "o" of the source: without
    // an entry of those kinds the expanded string has none.
    if (modo == 1 && codigo && !CondicionesModo1(codigo))
        return;
    char trabajo[MaxCeldas];
    std::memset(trabajo, '.', sizeof trabajo);
    ExpandirCondiciones(trabajo, codigo, modo);
    CombinarPreferencias(dst, trabajo, modo);
}


const char* IndiceConexiones::CadenaEntidad(int clase, const RegEntidad& e, int indice) const
{
    const int semana = CeldasSemana();
    if (semana != m_semana) {
        for (auto& p : m_posicion)
            p.clear();
        m_cadenas.clear();
        m_semana = semana;
    }
    std::vector<int>& posicion = m_posicion[clase];
    if (static_cast<std::size_t>(indice) >= posicion.size())
        posicion.resize(static_cast<std::size_t>(indice) + 1, -1);
    int& desde = posicion[static_cast<std::size_t>(indice)];
    if (desde < 0) {
        char cadena[MaxCeldas];
        CadenaModo0(e, cadena);
        desde = static_cast<int>(m_cadenas.size());
        m_cadenas.insert(m_cadenas.end(), cadena, cadena + semana);
    }
    return m_cadenas.data() + desde;
}

void DisponibilidadAsig(int linea, char* dst, int modo, const IndiceConexiones* indice)
{
    if (!dst)
        return;
    if (modo == 0) {
        // A mode-0 merge raises each cell to the higher of the two codes,
        // counting only ".", "p", "x" and "z" of the source: the higher of
        // many codes does not depend on their order or grouping. So the
        // sources are raised together into a string of "." first (each
        // entity's preferences and conditions kept as one string in the
        // index), and that string into dst once. The "." it starts with
        // changes dst as the original merges did: each line visited writes
        // its conditions over a string of "." into dst. A line's conditions
        // without "p", "x" or "z" raise nothing over "." and are passed
        // over; with no line visited dst stays as it was.
        char juntas[MaxCeldas];
        std::memset(juntas, '.', sizeof juntas);
        bool alguna = false;
        LineasDeConexion(
            linea,
            [&](int, const RegAsig& m) {
                alguna = true;
                const EntidadesLinea ent = EntidadesDe(m);
                const RegEntidad* entidades[3] = {ent.prof, ent.grup, ent.aula};
                const RegEntidad* vecs[3] = {VecProf, VecGrup, VecAula};
                for (int clase = 0; clase < 3; ++clase) {
                    const RegEntidad* e = entidades[clase];
                    if (!e)
                        continue;
                    if (indice) {
                        const int i = static_cast<int>(e - vecs[clase]);
                        CombinarPreferencias(juntas, indice->CadenaEntidad(clase, *e, i), 0);
                    } else {
                        char cadena[MaxCeldas];
                        CadenaModo0(*e, cadena);
                        CombinarPreferencias(juntas, cadena, 0);
                    }
                }
                if (CondicionesSuben(m.Condiciones))
                    AplicarCondicionesPref(juntas, m.Condiciones, 0);
            },
            indice);
        if (alguna)
            CombinarPreferencias(dst, juntas, 0);
        return;
    }
    LineasDeConexion(
        linea,
        [&](int, const RegAsig& m) {
            const EntidadesLinea ent = EntidadesDe(m);
            for (const RegEntidad* e : {ent.prof, ent.grup, ent.aula})
                if (e) {
                    CombinarPreferencias(dst, e->Preferencias, modo);
                    AplicarCondicionesPref(dst, e->Condiciones, modo);
                }
            AplicarCondicionesPref(dst, m.Condiciones, modo);
        },
        indice);
}

int ContarHorasPermitidas(const char* pref, const char* codigo)
{
    if (!pref)
        return 0;
    const int semana = CeldasSemana();
    char copia[MaxCeldas];
    std::memcpy(copia, pref, semana);
    if (codigo)
        AplicarCondicionesPref(copia, codigo, 0);

    int cuenta = 0;
    for (int c = 0; c < semana; ++c)
        if (PermiteSesion(copia[c]))
            ++cuenta;
    if (!codigo)
        return cuenta;

    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int celdasDia = CeldasDia();
    for (int e = 0; e < LongCondiciones / 4; ++e) {
        const char* entrada = codigo + 4 * e;
        if (entrada[0] < '1' || entrada[0] > '9')
            continue;
        const int n = std::min(entrada[0] - '0', dias);
        const int desde = std::max(entrada[2] - '0', 0);
        const int hasta = std::min(entrada[3] - '0', celdasDia);
        const int m = std::max(hasta - desde, 0) * n;
        cuenta -= m;
        // The prohibited cells of the range were not counted as allowed:
        // they are part of what must stay free anyway.
        int devueltas = 0;
        for (int d = 0; d < dias && devueltas < m; ++d)
            for (int c = desde; c < hasta && devueltas < m; ++c)
                if (EsProhibido(copia[d * celdasDia + c]))
                    ++devueltas;
        cuenta += devueltas;
    }
    return cuenta;
}

void SumarPreferencias(const char* w, int* tabla)
{
    if (!w || !tabla)
        return;
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int horas = std::clamp(NumHoras, 0, MaxHoras);
    for (int d = 0; d < dias; ++d)
        for (int h = 0; h < horas; ++h) {
            int* contador = tabla + (d * horas + h) * 4;
            for (int mitad = 0; mitad < 2; ++mitad) {
                const char c = w[d * 2 * horas + 2 * h + mitad];
                if (PermiteSesion(c))
                    ++contador[2 * mitad];
                else if (EsProhibido(c))
                    ++contador[2 * mitad + 1];
            }
        }
}

namespace {

// With previas, a line's availability worked out before is taken from
// there (the patterns only choose the lines marked), and one worked out
// now is kept there.
void DisponibilidadResumen(int linea, std::string_view grupo, std::string_view profesor,
                           std::string_view aula, char* w, bool* hechas,
                           const IndiceConexiones* indice, PreviasResumen* previas = nullptr)
{
    if (!w)
        return;
    if (previas
        && (static_cast<std::size_t>(linea) >= previas->hecha.size()
            || previas->paso != CeldasSemana()))
        previas = nullptr;
    const bool previa = previas && previas->hecha[static_cast<std::size_t>(linea)];
    char* guardada = previas ? previas->w.get() + static_cast<std::size_t>(linea) * previas->paso
                             : nullptr;
    if (previa) {
        std::memcpy(w, guardada, static_cast<std::size_t>(previas->paso));
        std::memset(w + previas->paso, '.', static_cast<std::size_t>(MaxCeldas - previas->paso));
    } else {
        std::memset(w, '.', MaxCeldas);
    }
    auto coincide = [](const RegEntidad* e, std::string_view patron) {
        return !e || CoincideComodin(patron, TextoDe(e->ABREV), false);
    };
    LineasDeConexion(
        linea,
        [&](int k, const RegAsig& m) {
            const EntidadesLinea ent = EntidadesDe(m);
            if (!previa) {
                for (const RegEntidad* e : {ent.prof, ent.grup, ent.aula})
                    if (e)
                        CombinarPreferencias(w, e->Preferencias, 0);
                AplicarCondicionesPref(w, m.Condiciones, 0);
            }
            if (hechas && coincide(ent.prof, profesor) && coincide(ent.grup, grupo)
                && coincide(ent.aula, aula))
                hechas[k] = true;
        },
        indice);
    if (previas && !previa) {
        std::memcpy(guardada, w, static_cast<std::size_t>(previas->paso));
        previas->hecha[static_cast<std::size_t>(linea)] = 1;
    }
}

void Resumir(std::string_view asignatura, std::string_view grupo, std::string_view profesor,
             std::string_view aula, int tipo, int* tabla, Interlocutor& usuario,
             PreviasResumen* previas);

} // namespace

PreviasResumen::PreviasResumen()
    : paso(CeldasSemana()), hecha(static_cast<std::size_t>(std::clamp(NumAsig, 0, CapAsig)), 0),
      w(std::make_unique_for_overwrite<char[]>(hecha.size() * static_cast<std::size_t>(paso)))
{
    const int lineas = std::min(NumAsig, CapAsig);
    for (int k = 0; VecAsig && k < lineas; ++k) {
        const RegAsig& a = VecAsig[k];
        if (a.Id == Ninguno)
            continue;
        lineasPor[0][TextoDe(a.PROF)].push_back(k);
        lineasPor[1][TextoDe(a.GRUP)].push_back(k);
        lineasPor[2][TextoDe(a.AULA)].push_back(k);
    }
}

void ResumenPreferencias(std::string_view asignatura, std::string_view grupo,
                         std::string_view profesor, std::string_view aula, int tipo, int* tabla,
                         Interlocutor& usuario)
{
    Resumir(asignatura, grupo, profesor, aula, tipo, tabla, usuario, nullptr);
}

void ResumenPreferencias(std::string_view asignatura, std::string_view grupo,
                         std::string_view profesor, std::string_view aula, int tipo, int* tabla,
                         Interlocutor& usuario, PreviasResumen& previas)
{
    Resumir(asignatura, grupo, profesor, aula, tipo, tabla, usuario, &previas);
}

void DisponibilidadResumen(int linea, std::string_view grupo, std::string_view profesor,
                           std::string_view aula, char* w, bool* hechas)
{
    DisponibilidadResumen(linea, grupo, profesor, aula, w, hechas, nullptr);
}

namespace {

void Resumir(std::string_view asignatura, std::string_view grupo, std::string_view profesor,
             std::string_view aula, int tipo, int* tabla, Interlocutor& usuario,
             PreviasResumen* previas)
{
    if (!tabla)
        return;
    usuario.Estado(Traducir("STrabajando", " - Trabajando . . ."));
    MientrasOcupado ocupado(usuario);

    const int contadores = 4 * std::clamp(NumDias, 0, MaxDias) * std::clamp(NumHoras, 0, MaxHoras);
    std::fill(tabla, tabla + contadores, 0);

    if (tipo == 0) {
        std::unique_ptr<bool[]> hechas(new bool[CapAsig]());
        std::optional<IndiceConexiones> propio;
        if (!previas)
            propio.emplace();
        const IndiceConexiones& indice = previas ? previas->indice : *propio;
        char w[MaxCeldas];
        const int lineas = std::min(NumAsig, CapAsig);
        // The checks ask once per group, teacher and room with "*" for the
        // other three: "*" takes every text, which is not read; a name
        // without '*' takes only itself, so a text whose first character
        // differs is not measured.
        struct Patron
        {
            std::string_view texto;
            bool todo, literal;
            char primera;
        };
        auto patron = [](std::string_view texto) {
            return Patron{texto, texto == "*", texto.find('*') == std::string_view::npos,
                          texto.empty() ? '\0' : texto[0]};
        };
        const Patron patrones[4] = {patron(asignatura), patron(profesor), patron(grupo),
                                    patron(aula)};
        auto coincide = [](const Patron& p, const auto& campo) {
            if (p.todo)
                return true;
            if (p.literal && campo[0] != p.primera)
                return false;
            return CoincideComodin(p.texto, TextoDe(campo), false);
        };
        // One name among "*" takes only the lines that hold it: with the
        // series' lists, only those are looked at. The progress is shown
        // at the same lines either way.
        const std::vector<int>* solo = nullptr;
        static const std::vector<int> ninguna;
        if (previas && patrones[0].todo) {
            int literales = 0, campo = -1;
            for (int f = 1; f < 4; ++f)
                if (!patrones[f].todo) {
                    ++literales;
                    campo = patrones[f].literal ? f : -1;
                }
            if (literales == 1 && campo > 0) {
                const auto& lista = previas->lineasPor[campo - 1];
                const auto hallada = lista.find(patrones[campo].texto);
                solo = hallada != lista.end() ? &hallada->second : &ninguna;
            }
        }
        int progreso = 0;
        auto mirar = [&](int k) {
            for (; progreso <= k && progreso < lineas; progreso += 256)
                usuario.Progreso(progreso, lineas);
            const RegAsig& a = VecAsig[k];
            if (a.Id == Ninguno || hechas[k])
                return;
            if (!coincide(patrones[0], a.ASIG) || !coincide(patrones[1], a.PROF)
                || !coincide(patrones[2], a.GRUP) || !coincide(patrones[3], a.AULA))
                return;
            DisponibilidadResumen(k, grupo, profesor, aula, w, hechas.get(), &indice, previas);
            SumarPreferencias(w, tabla);
        };
        if (solo) {
            for (int k : *solo)
                if (k < lineas)
                    mirar(k);
        } else {
            for (int k = 0; k < lineas; ++k)
                mirar(k);
        }
        for (; progreso < lineas; progreso += 256)
            usuario.Progreso(progreso, lineas);
        usuario.Progreso(lineas, lineas);
    } else {
        const RegEntidad* vec = nullptr;
        int cuenta = 0;
        std::string_view patron;
        switch (tipo) {
        case TipoGrupo:
            vec = VecGrup, cuenta = std::min(NumGrup, CapGrup), patron = grupo;
            break;
        case TipoProf:
            vec = VecProf, cuenta = std::min(NumProf, CapProf), patron = profesor;
            break;
        case TipoAula:
            vec = VecAula, cuenta = std::min(NumAula, CapAula), patron = aula;
            break;
        default:
            break;
        }
        for (int k = 0; vec && k < cuenta; ++k)
            if (vec[k].Id != Ninguno && CoincideComodin(patron, TextoDe(vec[k].ABREV), false))
                SumarPreferencias(vec[k].Preferencias, tabla);
    }
    usuario.Estado(" ");
}

} // namespace
