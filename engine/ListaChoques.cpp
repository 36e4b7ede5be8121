#include "engine/ListaChoques.h"

#include "engine/Anillos.h"
#include "engine/Choques.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Generacion.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace detalle_choques {

bool Inamovible(const RegSesion& q)
{
    return (q.Estado & (EstadoFija | EstadoBloqueada)) != 0;
}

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

int Cuenta(const int* lista)
{
    int n = 0;
    for (int k = 0; k < CapListaChoques; ++k)
        if (lista[k] != -1)
            ++n;
    return n;
}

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

template <typename Calcular>
int GuardadoPorDia(DiaGuardado (&tabla)[DiasGuardados], const RegEntidad* e, int dia0, int dia,
                   int a, int b, Calcular calcular)
{
    const std::size_t k = (reinterpret_cast<std::uintptr_t>(e) / sizeof(RegEntidad)
                           + static_cast<std::size_t>(dia0) * 7u + static_cast<std::size_t>(a) * 3u)
                          % DiasGuardados;
    DiaGuardado& g = tabla[k];
    if (g.cambios != CambiosCeldas || g.sello != SelloCachesBusqueda() || g.e != e || g.dia0 != dia0
        || g.dia != dia || g.a != a || g.b != b)
        g = {CambiosCeldas, SelloCachesBusqueda(), e, dia0, dia, a, b, calcular()};
    return g.valor;
}

// The first part, in the group's cells of day dia0, of a session of the
// part's subject and group (a subject once a day); -1 none.
int MismaAsignaturaDelDia(TrabajoChoques& trabajo, const RegEntidad* grupo, const RegSesion& parte,
                          int dia0, int dia)
{
    // Reads the cells and the subject and group of the part and of the
    // parts in the cells.
    return GuardadoPorDia(trabajo.MismaAsignatura, grupo, dia0, dia, parte.NomAsg, parte.Grup, [&] {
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

bool ChocaMismaAsignatura(const RegSesion& parte, const RegSesion& otra)
{
    return parte.Tipo != 'B' && !(parte.Tipo == 'G' && otra.Tipo == 'G');
}

bool EdificioRehusa(const RegSesion& parte, const RegSesion& otra)
{
    if (!EdificioCortes || !EsIndiceReal(parte.Prof) || EsIndiceReal(parte.ProfReasig)
        || parte.Asig < 0 || parte.Asig >= CapAsig)
        return false;
    const unsigned char edificio = static_cast<unsigned char>(VecAsig[parte.Asig].EDIFICIO);
    return edificio && otra.Prof == parte.Prof && otra.Edificio && otra.Edificio != edificio;
}

int CeldasQueCuentan(const RegEntidad* maestro, int dia0, int anillo)
{
    const int dia = std::max(CeldasDia(), 1);
    int n = 0;
    for (int x = dia0 * dia; x < (dia0 + 1) * dia && x < MaxCeldas; ++x) {
        const int q = maestro->Celdas[x];
        if (ParteEn(q) && VecSesion[q].Tipo != 'G' && (anillo < 0 || !MismoAnillo(q, anillo)))
            ++n;
    }
    return n;
}

// Whether the part would pass its teacher's maximum of hours on day dia0,
// the sessions in its way freeing liberadas cells of it.
bool ExcedeHorasDia(TrabajoChoques& trabajo, const RegSesion& parte, int dia0, int dia, int len,
                    int liberadas)
{
    const int t = PrimeraReal(parte.Prof, parte.ProfAsignado);
    const RegEntidad* maestro = EntidadEnUso(VecProf, CapProf, t);
    const int tope = CeldasDiaProf(t);
    if (!maestro || parte.Tipo == 'G' || tope < 0)
        return false;
    // The day holds at most dia such cells: a maximum above them all needs
    // no count.
    if (tope >= dia + len - liberadas)
        return false;
    // The teacher's cells of the day that hold a part of another type
    // than 'G'.
    const int ocupadas = GuardadoPorDia(trabajo.HorasDia, maestro, dia0, dia, 0, 0,
                                        [&] { return CeldasQueCuentan(maestro, dia0, -1); });
    return tope < ocupadas + len - liberadas;
}

// For a position where every real part of s's ring finds the cells of its
// group, teacher and own room free (not CeldasTomadas) and no teacher is
// to be chosen: whether the evaluation cannot answer free whatever rooms
// it chooses. Some part leaves its day, has a session of its subject on
// the day, passes its teacher's daily maximum (no session in the way frees
// any of it), or is refused by the preferences of its group, teacher, line
// or own room.
bool ImposibleSinAulas(TrabajoChoques& trabajo, int s, int p, int nivPrefer)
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
                    || ExcedeHorasDia(trabajo, parte, dia0, dia, len, 0);
        if (imposible)
            return false;
        if (const RegEntidad* grupo =
                EntidadEnUso(VecGrup, CapGrup, PrimeraReal(parte.GrupReasig, parte.Grup))) {
            const int igual = MismaAsignaturaDelDia(trabajo, grupo, parte, dia0, dia);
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

} // namespace detalle_choques

using namespace detalle_choques;

int CeldasDiaProf(int t)
{
    const RegEntidad* maestro = EntidadEnUso(VecProf, CapProf, t);
    // A teacher without a daily maximum is not limited.
    return maestro && maestro->MAXHDIA > 0 ? 2 * maestro->MAXHDIA : -1;
}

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

namespace detalle_choques {

// BuscarChoques with the limits of the day's bands (LimitesBandas), which
// hold for a whole evaluation.
int BuscarChoquesEn(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i, int p,
                    ListaChoques& lista, int nivPrefer, const int* limites, int n)
{
    TrabajoChoques& trabajo = busqueda.Choques;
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
            if (EdificioRehusa(parte, s)) {
                if (Inamovible(s))
                    return Codigo(Choque::Bloqueada);
                lista.Anadir(q);
            }
        }
    }

    if (grupo) {
        const int igual = MismaAsignaturaDelDia(trabajo, grupo, parte, dia0, dia);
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
            if (ElegirAula(busqueda, i, parte, c, len, nivPrefer) < 0)
                return Codigo(Choque::SinAula);
            aula = EntidadEnUso(VecAula, CapAula, parte.AulaAsignada);
        }
    }

    if (ExcedeHorasDia(trabajo, parte, dia0, dia, len, liberadas))
        return Codigo(Choque::MaxHoras);
    return lista.Entradas();
}

} // namespace detalle_choques

int BuscarChoques(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i, int p,
                  int* lista, int nivPrefer)
{
    ListaChoques enLista(busqueda.Choques, lista, false);
    // The bands of the day between the cuts.
    int limites[MaxLimitesBandas];
    const int n = LimitesBandas(limites);
    return BuscarChoquesEn(anfitrion, busqueda, i, p, enLista, nivPrefer, limites, n);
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
    // The length of the whole session of the part's line, whichever of its
    // parts is described: the user reads it as the session's, and an hour
    // cut in half hours is an hour ("1.0"), not the half the part is.
    const int unidad = UnidadCeldas();
    const int len = s.Duracion > unidad ? s.Duracion : s.NumPartes * unidad;
    if (len > 0) {
        // Cells are half hours whatever the unit of the parts.
        const int decimas = len * 5;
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
