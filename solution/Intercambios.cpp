#include "solution/Intercambios.h"

#include "solution/CeldaSoluc.h"
#include "solution/EstadoSoluc.h"

#include "engine/Anillos.h"
#include "engine/Combinaciones.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

RegPeticionIntercambio PeticionIntercambio;

namespace {

// A session taken out for the change: one of its parts and the ring
// position it stood at (-1 unplaced).
struct Sacada
{
    int parte;
    int posicion;
};

// The ring position of the session of part i: where its first cell would
// be, from the first placed part met; -1 when no part is placed.
int PosicionDeAnillo(int i)
{
    int posicion = -1;
    RecorrerAnillo(i, [&](int, const RegSesion& s) {
        if (s.Posicion < 0)
            return true;
        posicion = s.Posicion - (s.Desplazamiento + s.NumParte) * UnidadCeldas();
        return false;
    });
    return posicion;
}

bool YaListada(const std::vector<Sacada>& lista, int i)
{
    return std::any_of(lista.begin(), lista.end(),
                       [i](const Sacada& s) { return MismaCadena(s.parte, i); });
}

void QuitarBloqueos()
{
    for (int i = 0; i <= UltimaSesion; ++i)
        VecSesion[i].Estado &= static_cast<std::uint8_t>(~EstadoBloqueada);
}

// Takes out the sessions of a displaced list.
void SacarDesplazadas(const int* lista)
{
    for (int k = 0; k < CapDesplazadasInforme; ++k) {
        const int q = lista[k];
        if (q >= 0 && q <= UltimaSesion && VecSesion[q].Posicion >= 0)
            QuitarCadena(q);
    }
}

// The solution as it stood before a change: every part and every cell of
// every group, teacher and room. Before the user decides, a change has
// moved sessions, pushed others out (a moved one too, when a later move of
// the same permutation lands on it), written the room the check chose and
// the exchanged teachers into the parts. Replaying the moves backwards
// cannot undo all that for every cycle; giving the copy back does, and
// leaves each cell naming the very part it named.
class CopiaSolucion
{
public:
    // May throw std::bad_alloc; nothing is changed then.
    CopiaSolucion()
        : m_partes(VecSesion, VecSesion + UltimaSesion + 1), m_modificada(SolucionModificada)
    {
        for (const auto& [vec, cuenta, capacidad] : VectoresEntidades())
            for (int e = 0; vec && e < capacidad; ++e)
                if (const std::int32_t* celdas = vec[e].Celdas)
                    m_celdas.insert(m_celdas.end(), celdas, celdas + MaxCeldas);
    }

    void Devolver() const
    {
        std::copy(m_partes.begin(), m_partes.end(), VecSesion);
        auto celdas = m_celdas.begin();
        for (const auto& [vec, cuenta, capacidad] : VectoresEntidades())
            for (int e = 0; vec && e < capacidad; ++e)
                if (std::int32_t* destino = vec[e].Celdas) {
                    std::copy_n(celdas, MaxCeldas, destino);
                    celdas += MaxCeldas;
                }
        // The cells were written behind the placement primitives' back:
        // what they keep from the cells must be worked out again.
        ++CambiosCeldas;
        SolucionModificada = m_modificada;
    }

private:
    std::vector<RegSesion> m_partes;
    std::vector<std::int32_t> m_celdas;
    bool m_modificada;
};

// The report shown when it must be: the answer, 1 when there was nothing to
// show.
int Responder(InformeCambio& informe, bool imposible, bool informar, const MostrarInforme& mostrar)
{
    if (imposible)
        informe.Anadir(Traducir("SImposibleCambios", "¡¡¡Imposible efectuar cambios!!!."));
    if (!imposible && !informar)
        return 1;
    ColocacionImposible = imposible;
    LlenarLineasDesplazadas();
    const int a = mostrar ? mostrar(informe) : 2;
    return imposible ? 2 : a;
}

// The sessions in the way of every part of the session of i at ring
// position p, taken out.
void DespejarDestino(int i, int p, Interlocutor& usuario)
{
    std::vector<int> partes;
    RecorrerAnillo(i, [&](int j, const RegSesion& s) {
        if (EsParteReal(s))
            partes.push_back(j);
        return true;
    });
    for (int j : partes) {
        int lista[CapDesplazadasInforme];
        std::fill(std::begin(lista), std::end(lista), -1);
        ElegirAulaSesion(j, p, lista, usuario);
        for (int q : lista)
            if (q >= 0 && q <= UltimaSesion && VecSesion[q].Posicion >= 0 && !MismaCadena(q, i))
                QuitarCadena(q);
    }
}

// The copy of the solution before a change, or none when the memory for
// it cannot be had: the user is told then, and nothing has been changed.
std::optional<CopiaSolucion> CopiarSolucion(Interlocutor& usuario)
{
    try {
        return std::optional<CopiaSolucion>(std::in_place);
    } catch (const std::bad_alloc&) {
        usuario.AvisarExclamacion(Titulo::Atencion, TextoMemoriaInsuficiente("EN INTERCAMBIA 1"));
        return std::nullopt;
    }
}

// One exchange: the listed sessions taken out, each checked at its target,
// the report, then either all put at their targets or the solution given
// back as it was. objetivos[k] is the ring position for sacadas[k].
int Cambiar(const std::vector<Sacada>& sacadas, const std::vector<int>& objetivos,
            Interlocutor& usuario, const MostrarInforme& mostrar,
            const std::function<void()>& antesDeComprobar = {})
{
    QuitarBloqueos();
    const std::optional<CopiaSolucion> antes = CopiarSolucion(usuario);
    if (!antes)
        return 2;
    for (const Sacada& s : sacadas)
        QuitarCadena(s.parte);
    if (antesDeComprobar)
        antesDeComprobar();
    InformeCambio informe;
    bool imposible = false, informar = false;
    int lista[2 * CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    const int seleccionada = SesionSeleccionada;
    for (std::size_t k = 0; k < sacadas.size() && !imposible; ++k) {
        if (objetivos[k] < 0)
            continue;
        SesionSeleccionada = sacadas[k].parte;
        InformeColocacionSesion(informe, objetivos[k], imposible, informar, lista, usuario);
    }
    SesionSeleccionada = seleccionada;
    const int a = Responder(informe, imposible, informar, mostrar);
    if (a != 2) {
        for (std::size_t k = 0; k < sacadas.size(); ++k) {
            if (objetivos[k] < 0)
                continue;
            DespejarDestino(sacadas[k].parte, objetivos[k], usuario);
            PonerCadena(sacadas[k].parte, objetivos[k]);
        }
        // Once all stand where they go: a later one may have pushed out an
        // earlier one, whose texts then keep their cells.
        for (const Sacada& s : sacadas)
            PurgarTextosLibres(s.parte);
        SolucionModificada = true;
        return a;
    }
    antes->Devolver();
    return 2;
}

bool CoincideEntidad(const RegEntidad* vec, int i, const char (&patron)[5])
{
    if (!EsIndiceReal(i) || i < 0)
        return true;
    if (i >= CuentaDeVector(vec))
        return false;
    std::string abrev(TextoDe(vec[i].ABREV));
    while (!abrev.empty() && abrev.back() == ' ')
        abrev.pop_back();
    return CoincideComodin(TextoDe(patron), abrev, false);
}

bool CoincidePatrones(const RegSesion& s)
{
    const RegPeticionIntercambio& r = PeticionIntercambio;
    return CoincideEntidad(VecProf, s.ProfReasig, r.PatronProf)
           && CoincideEntidad(VecProf, s.Prof, r.PatronProf)
           && CoincideEntidad(VecProf, s.ProfAsignado, r.PatronProf)
           && CoincideEntidad(VecGrup, s.GrupReasig, r.PatronGrup)
           && CoincideEntidad(VecGrup, s.Grup, r.PatronGrup)
           && CoincideEntidad(VecAula, s.AulaReasig, r.PatronAula)
           && CoincideEntidad(VecAula, s.Aula, r.PatronAula)
           && CoincideEntidad(VecAula, s.AulaAsignada, r.PatronAula);
}

bool EnLado(int dia, int hora, int d, int c)
{
    if (dia >= 0 && hora >= 0)
        return d == dia && (c == hora || c == hora + 1);
    if (dia == -1 && hora >= 0)
        return c == hora || c == hora + 1;
    if (dia >= 0 && hora == -1)
        return d == dia;
    return false;
}

int Destino(int diaOrigen, int horaOrigen, int diaDestino, int horaDestino, int d, int c)
{
    const int celdasDia = CeldasDia();
    if (diaOrigen >= 0 && horaOrigen >= 0)
        return diaDestino * celdasDia + horaDestino;
    if (diaOrigen == -1)
        return d * celdasDia + horaDestino;
    return diaDestino * celdasDia + c;
}

} // namespace

void MarcarCeldaPermutar(int p, int celda)
{
    if (p < 0)
        return;
    for (int k = 1; k < NumCeldasPermutar; ++k) {
        const int s = CeldasPermutar[k].Sesion;
        if (s >= 0 && (s == p || MismaCadena(s, p))) {
            for (int j = k; j + 1 < NumCeldasPermutar; ++j)
                CeldasPermutar[j] = CeldasPermutar[j + 1];
            CeldasPermutar[NumCeldasPermutar - 1] = {-1, -1, 0};
            return;
        }
    }
    // The mark stands on the part, so far from its first cell.
    const RegSesion* s = PtrSesion(p);
    const int desplazamiento = s && s->Posicion >= 0 ? celda - s->Posicion : 0;
    for (int k = 1; k < NumCeldasPermutar; ++k)
        if (CeldasPermutar[k].Sesion < 0) {
            CeldasPermutar[k] = {p, celda, desplazamiento};
            return;
        }
}

int ContarCeldasPermutar()
{
    int n = 0;
    for (int k = 1; k < NumCeldasPermutar; ++k)
        if (CeldasPermutar[k].Sesion >= 0)
            ++n;
    return n;
}

int PermutarCeldas(Interlocutor& usuario, const MostrarInforme& mostrar)
{
    // Each mark goes to its session's cell now, or is let go.
    SeguirMarcas();
    AvisarSoltadas(usuario);
    std::vector<int> entradas;
    for (int k = 1; k < NumCeldasPermutar; ++k)
        if (CeldasPermutar[k].Sesion >= 0 && CeldasPermutar[k].Sesion <= UltimaSesion
            && CeldasPermutar[k].Posicion >= 0 && CeldasPermutar[k].Posicion < CeldasSemana())
            entradas.push_back(k);
    if (entradas.size() < 2)
        return 2;
    BorrarCombinaciones(1);
    QuitarBloqueos();
    const std::optional<CopiaSolucion> antes = CopiarSolucion(usuario);
    if (!antes)
        return 2;
    std::vector<int> movidas;
    for (int k : entradas)
        movidas.push_back(CeldasPermutar[k].Sesion);
    for (int p : movidas)
        QuitarCadena(p);
    InformeCambio informe;
    bool imposible = false, informar = false;
    const int seleccionada = SesionSeleccionada;
    // One by one: each session goes to the next marked cell, pushing out
    // what stands there, so the next check sees the cells as they will be.
    const std::size_t n = entradas.size();
    for (std::size_t k = 0; k < n && !imposible; ++k) {
        const int destino = CeldasPermutar[entradas[(k + 1) % n]].Posicion;
        SesionSeleccionada = movidas[k];
        int lista[CapDesplazadasInforme];
        std::fill(std::begin(lista), std::end(lista), -1);
        InformeColocacionSesion(informe, destino, imposible, informar, lista, usuario);
        if (imposible)
            break;
        SacarDesplazadas(lista);
        PonerCadena(movidas[k], destino);
    }
    SesionSeleccionada = seleccionada;
    const int a = Responder(informe, imposible, informar, mostrar);
    if (a != 2) {
        for (int p : movidas)
            PurgarTextosLibres(p);
        VaciarCeldasPermutar();
        SolucionModificada = true;
        return a;
    }
    antes->Devolver();
    return 2;
}

int IntercambiarDiasHoras(Interlocutor& usuario, const MostrarInforme& mostrar)
{
    RegPeticionIntercambio r = PeticionIntercambio;
    if (r.Dia1 == r.Dia2 && r.Hora1 == r.Hora2)
        return 2;
    if (r.Dia1 >= NumDias || r.Dia2 >= NumDias || r.Hora1 >= NumHoras || r.Hora2 >= NumHoras)
        return 2;
    if (r.Dia1 < -1 || r.Dia2 < -1 || r.Hora1 < -1 || r.Hora2 < -1)
        return 2;
    if ((r.Dia1 == -1) != (r.Dia2 == -1) || (r.Hora1 == -1) != (r.Hora2 == -1))
        return 2;
    if (r.Dia1 == -1 && r.Hora1 == -1)
        return 2;
    if (r.Hora1 >= 0) {
        r.Hora1 *= 2;
        r.Hora2 *= 2;
    }
    BorrarCombinaciones(1);
    const int celdasDia = std::max(CeldasDia(), 1);
    std::vector<Sacada> sacadas;
    std::vector<int> objetivos;
    const auto anotar = [&](int i, int destino) {
        if (YaListada(sacadas, i))
            return;
        const RegSesion& s = VecSesion[i];
        // The session moves as its part does: its ring position by the
        // part's own shift.
        const int anillo = PosicionDeAnillo(i);
        sacadas.push_back({i, anillo});
        objetivos.push_back(anillo + destino - s.Posicion);
    };
    for (int i = UltimaSesion; i >= 0;) {
        const RegSesion& s = VecSesion[i];
        if (s.Posicion < 0 || !CoincidePatrones(s)) {
            --i;
            continue;
        }
        const int d = s.Posicion / celdasDia, c = s.Posicion % celdasDia;
        if (EnLado(r.Dia2, r.Hora2, d, c))
            anotar(i, Destino(r.Dia2, r.Hora2, r.Dia1, r.Hora1, d, c));
        else if (EnLado(r.Dia1, r.Hora1, d, c))
            anotar(i, Destino(r.Dia1, r.Hora1, r.Dia2, r.Hora2, d, c));
        else {
            --i;
            continue;
        }
        i = SesionAnteriorBloque(i);
    }
    if (sacadas.empty())
        return 2;
    for (int& objetivo : objetivos)
        if (objetivo < 0 || objetivo >= CeldasSemana())
            objetivo = -1;
    return Cambiar(sacadas, objetivos, usuario, mostrar);
}

int IntercambiarProfesores(Interlocutor& usuario, const MostrarInforme& mostrar,
                           std::vector<int>* lineas)
{
    const RegPeticionIntercambio& r = PeticionIntercambio;
    if (!r.Asig1[0] || !r.Grup1[0] || !r.Prof1[0] || !r.Asig2[0] || !r.Grup2[0] || !r.Prof2[0]) {
        usuario.Avisar(Titulo::Atencion, Traducir("SDatosImcompl", "Datos incompletos"));
        return 2;
    }
    if (TextoDe(r.Prof1) == TextoDe(r.Prof2)) {
        usuario.Avisar(Titulo::Atencion, Traducir("SMismoProf", "El profesor es el mismo."));
        return 2;
    }
    BorrarCombinaciones(1);
    int s1 = 0, g1 = 0, t1 = 0, s2 = 0, g2 = 0, t2 = 0, aula = 0;
    const auto resolver = [&](const char (&asig)[5], const char (&grup)[5], const char (&prof)[5],
                              int& s, int& g, int& t) {
        CopiarTexto(CamposSesion.Asig, TextoDe(asig));
        CopiarTexto(CamposSesion.Grup, TextoDe(grup));
        CopiarTexto(CamposSesion.Prof, TextoDe(prof));
        CamposSesion.Aula[0] = 0;
        return ResolverCamposSesion(usuario, s, g, t, aula) == 0;
    };
    if (!resolver(r.Asig1, r.Grup1, r.Prof1, s1, g1, t1)
        || !resolver(r.Asig2, r.Grup2, r.Prof2, s2, g2, t2))
        return 2;
    std::vector<Sacada> lista1, lista2;
    for (int i = UltimaSesion; i >= 0;) {
        const RegSesion& s = VecSesion[i];
        std::vector<Sacada>* lista = nullptr;
        if (s.NomAsg == s1 && s.Grup == g1 && s.Prof == t1)
            lista = &lista1;
        else if (s.NomAsg == s2 && s.Grup == g2 && s.Prof == t2)
            lista = &lista2;
        if (!lista) {
            --i;
            continue;
        }
        if (!YaListada(*lista, i))
            lista->push_back({i, PosicionDeAnillo(i)});
        i = SesionAnteriorBloque(i);
    }
    const std::string sinSesion = "La primera asignatura, no existe o no tiene profesor fijo";
    if (lista1.empty()) {
        usuario.Avisar(Titulo::Atencion, Traducir("SPrimAsig1", sinSesion));
        return 2;
    }
    if (lista2.empty()) {
        usuario.Avisar(Titulo::Atencion, Traducir("SPrimAsig2", sinSesion));
        return 2;
    }
    // Only the parts of the combination change teacher: other lines of a
    // connection keep theirs.
    const auto cambiarProf = [](const std::vector<Sacada>& lista, int s, int g, int de, int a) {
        for (const Sacada& x : lista)
            RecorrerAnillo(x.parte, [&](int, RegSesion& q) {
                if (q.NomAsg == s && q.Grup == g && q.Prof == de)
                    q.Prof = a;
                return true;
            });
    };
    std::vector<Sacada> sacadas = lista1;
    sacadas.insert(sacadas.end(), lista2.begin(), lista2.end());
    std::vector<int> objetivos;
    for (const Sacada& s : sacadas)
        objetivos.push_back(s.posicion);
    const int a = Cambiar(sacadas, objetivos, usuario, mostrar, [&] {
        cambiarProf(lista1, s1, g1, t1, t2);
        cambiarProf(lista2, s2, g2, t2, t1);
    });
    if (a == 2)
        return 2;
    const auto cambiarLineas = [lineas](const std::vector<Sacada>& lista,
                                        const char (&abrev)[5], int prof) {
        for (const Sacada& x : lista) {
            const int linea = VecSesion[x.parte].Asig;
            if (RegAsig* l = PtrAsig(linea)) {
                CopiarTexto(l->PROF, TextoDe(abrev));
                l->IdxProf = prof;
                if (lineas)
                    lineas->push_back(linea);
            }
        }
    };
    cambiarLineas(lista1, r.Prof2, t2);
    cambiarLineas(lista2, r.Prof1, t1);
    DatosModificados = true;
    return a;
}
