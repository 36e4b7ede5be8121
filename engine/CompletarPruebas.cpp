#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Choques.h"
#include "engine/EleccionAulas.h"
#include "engine/Escalera.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Configuracion.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace detalle_completar {

std::string NombreSesion(int s)
{
    char texto[32];
    TextoSesion(s, texto);
    std::string nombre;
    for (const char* c = texto; *c; ++c)
        if (*c != ' ' || (!nombre.empty() && nombre.back() != ' '))
            nombre += *c;
    return SinBlancosAlFinal(nombre);
}

bool FueraDelDia(const std::vector<Rehuse>& rehuses)
{
    return std::any_of(rehuses.begin(), rehuses.end(),
                       [](const Rehuse& r) { return r.regla == Regla::Dia; });
}

namespace {

// The name of a group, teacher, room (its abbreviation) or line (its
// subject and group).
std::string NombreEntidad(int clase, int entidad)
{
    switch (static_cast<ClaseEntidad>(clase)) {
    case ClaseEntidad::Grupo:
        return entidad >= 0 && entidad < CapGrup ? Abreviatura(VecGrup[entidad]) : std::string();
    case ClaseEntidad::Profesor:
        return entidad >= 0 && entidad < CapProf ? Abreviatura(VecProf[entidad]) : std::string();
    case ClaseEntidad::Aula:
        return entidad >= 0 && entidad < CapAula ? Abreviatura(VecAula[entidad]) : std::string();
    case ClaseEntidad::Linea:
        if (entidad < 0 || entidad >= CapAsig)
            return {};
        return SinBlancosAlFinal(TextoDe(VecAsig[entidad].ASIG)) + " "
               + SinBlancosAlFinal(TextoDe(VecAsig[entidad].GRUP));
    case ClaseEntidad::Ninguna:
        break;
    }
    return {};
}

// The conditions code of a group, teacher, room or line.
const char* CondicionesDe(int clase, int entidad)
{
    switch (static_cast<ClaseEntidad>(clase)) {
    case ClaseEntidad::Grupo:
        return entidad >= 0 && entidad < CapGrup ? VecGrup[entidad].Condiciones : nullptr;
    case ClaseEntidad::Profesor:
        return entidad >= 0 && entidad < CapProf ? VecProf[entidad].Condiciones : nullptr;
    case ClaseEntidad::Aula:
        return entidad >= 0 && entidad < CapAula ? VecAula[entidad].Condiciones : nullptr;
    case ClaseEntidad::Linea:
        return entidad >= 0 && entidad < CapAsig ? VecAsig[entidad].Condiciones : nullptr;
    case ClaseEntidad::Ninguna:
        break;
    }
    return nullptr;
}

// The text of the entries k (and k + 1 for an interval) of a conditions
// code, on one line.
std::string TextoEntradas(const char* codigo, int k, int cuantas)
{
    char una[LongCondiciones + 1] = {};
    std::memcpy(una, codigo + 4 * k, static_cast<std::size_t>(4 * cuantas));
    std::string texto = CondicionesATexto(una);
    std::replace(texto.begin(), texto.end(), '\r', ' ');
    texto.erase(std::remove(texto.begin(), texto.end(), '\n'), texto.end());
    return texto;
}

// The days named: "lunes, martes", or the whole week.
std::string Dias(const std::set<int>& dias)
{
    const int semana = std::clamp(NumDias, 1, MaxDias);
    if (static_cast<int>(dias.size()) >= semana)
        return Traducir("STodaLaSemana", "toda la semana");
    std::string texto;
    for (int d : dias)
        if (d >= 0 && d < MaxDias) {
            const std::string nombre = SinBlancosAlFinal(TextoDe(NombresDias[d]));
            texto += (texto.empty() ? "" : ", ") + nombre;
        }
    return texto;
}

// The range conditions of a prohibited kind of a code that take cells on
// one of the days: the text of each.
std::vector<std::string> CondicionesProhibidas(const char* codigo, const std::set<int>& dias)
{
    std::vector<std::string> textos;
    if (!codigo)
        return textos;
    for (int k = 0; k < LongCondiciones / 4 && codigo[4 * k]; ++k) {
        const char dia = codigo[4 * k];
        const unsigned char clase = static_cast<unsigned char>(codigo[4 * k + 1]);
        const bool enDia = dia == '@' || (dia >= 'A' && dias.count(dia - 'A'));
        if (enDia && (clase == 'x' || clase == 'z'))
            textos.push_back(TextoEntradas(codigo, k, 1));
    }
    return textos;
}

} // namespace

bool Completador::Demostrable(const std::vector<int>& sesiones)
{
    // The rules that hang on the order sessions go in: a position refused
    // with the neighbourhood out may be taken once it is in.
    if (m_niveles.Contig > 0 || m_niveles.Alter >= 2 || (m_niveles.Ponder > 0 && PondAlta == 'A'))
        return false;
    for (int u : sesiones) {
        const int s = m_sesiones[static_cast<std::size_t>(u)].s;
        // An undetermined teacher the line may take among several of its
        // row: another choice may let it stand.
        bool demostrable = true;
        RecorrerAnillo(s, [&](int, const RegSesion& q) {
            if (!EsParteReal(q) || q.Prof != Indeterminado || EsIndiceReal(q.ProfReasig))
                return true;
            int profes = 0;
            if (q.AsigProf >= 0 && q.AsigProf < CapAsigProf && VecAsigProf)
                for (int c = 0; c < ProfesPorAsigProf; ++c)
                    profes +=
                        EntidadEnUso(VecProf, CapProf, VecAsigProf[q.AsigProf].Prof[c]) != nullptr;
            demostrable = profes <= 1;
            return demostrable;
        });
        if (!demostrable)
            return false;
        // A room of a pattern is chosen for one group of parts at a time,
        // by the rooms' preferences and places: a room whose conditions the
        // test asks, or a second group, may refuse a choice another would
        // pass.
        const std::vector<TramoPatron> tramos = TramosPatron(m_busqueda, s, 0, false);
        if (tramos.size() > 1)
            return false;
        for (const TramoPatron& tramo : tramos)
            for (int a : detalle_choques::AulasDelPatron(m_busqueda.Choques,
                                                         VecSesion[tramo.partes.front()].Asig))
                if (VecAula[a].Condiciones[0])
                    return false;
    }
    return true;
}

std::string Completador::Causas(const std::vector<ClaveRegla>& reglas) const
{
    // The rules by whose they are, with their days.
    std::map<std::array<int, 5>, std::set<int>> porEntidad;
    for (const ClaveRegla& r : reglas)
        if (r.regla != static_cast<int>(Regla::Ninguna))
            porEntidad[{r.regla, r.clase, r.entidad, r.entrada, r.fija}].insert(r.dia);
    // The entities of one rule on the same days together.
    std::map<std::tuple<int, int, int, int, std::set<int>>, std::vector<int>> juntas;
    for (const auto& [clave, dias] : porEntidad) {
        const auto [regla, clase, entidad, entrada, fija] = clave;
        juntas[{regla, clase, entrada, fija, dias}].push_back(entidad);
    }
    std::string texto;
    int nombradas = 0;
    for (const auto& [clave, entidades] : juntas) {
        const auto& [regla, clase, entrada, fija, dias] = clave;
        const int entidad = entidades.front();
        std::string quien;
        for (int e : entidades)
            quien += (quien.empty() ? "" : ", ") + NombreEntidad(clase, e);
        const std::string cuando = Dias(dias);
        std::string causa;
        switch (static_cast<Regla>(regla)) {
        case Regla::Dia:
            causa = Traducir("SCausaDuracion", "la duración de la sesión");
            break;
        case Regla::Profesor:
            causa = TextoFormateado("SCausaProfesores", "los profesores que puede tener %s",
                                    quien.c_str());
            break;
        case Regla::Aula:
            causa = TextoFormateado("SCausaAulas", "las aulas que puede tener %s (%s)",
                                    quien.c_str(), cuando.c_str());
            break;
        case Regla::Celdas:
            causa = fija ? TextoFormateado("SCausaFijas", "las sesiones fijas de %s (%s)",
                                           quien.c_str(), cuando.c_str())
                         : TextoFormateado("SCausaCeldas", "las horas de %s (%s)", quien.c_str(),
                                           cuando.c_str());
            break;
        case Regla::Prohibida: {
            const std::vector<std::string> condiciones =
                CondicionesProhibidas(CondicionesDe(clase, entidad), dias);
            causa =
                condiciones.empty()
                    ? TextoFormateado("SCausaProhibidas", "las horas prohibidas de %s (%s)",
                                      quien.c_str(), cuando.c_str())
                    : TextoFormateado("SCausaCondicion", "la condición %s de %s (%s)",
                                      condiciones.front().c_str(), quien.c_str(), cuando.c_str());
            break;
        }
        case Regla::Condicion: {
            const char* codigo = CondicionesDe(clase, entidad);
            const bool intervalo = codigo && entrada >= 0 && entrada + 1 < LongCondiciones / 4
                                   && codigo[4 * entrada + 1] == 'I';
            const std::string condicion =
                codigo && entrada >= 0 ? TextoEntradas(codigo, entrada, intervalo ? 2 : 1) : "";
            causa = TextoFormateado("SCausaCondicion", "la condición %s de %s (%s)",
                                    condicion.c_str(), quien.c_str(), cuando.c_str());
            break;
        }
        case Regla::Asignatura: {
            const std::string asignatura =
                entrada >= 0 && entrada < CapNomAsg
                    ? SinBlancosAlFinal(TextoDe(VecNomAsg[entrada].ABREV))
                    : std::string();
            causa = TextoFormateado("SCausaAsignatura", "%s una vez al día en %s (%s)",
                                    asignatura.c_str(), quien.c_str(), cuando.c_str());
            break;
        }
        case Regla::HorasDia:
            causa = TextoFormateado("SCausaHorasDia", "las horas al día de %s (%s)", quien.c_str(),
                                    cuando.c_str());
            break;
        case Regla::Edificio:
            causa = TextoFormateado("SCausaEdificio", "los edificios de %s (%s)", quien.c_str(),
                                    cuando.c_str());
            break;
        default:
            causa = TextoFormateado("SCausaCondiciones", "las condiciones de %s (%s)",
                                    quien.c_str(), cuando.c_str());
            break;
        }
        // A message the user reads whole: the first causes.
        if (++nombradas > 4) {
            texto += "...";
            break;
        }
        texto += (texto.empty() ? "" : ", ") + causa;
    }
    return texto;
}

void Completador::Probado(Vecindad& v)
{
    Clausulas& clausulas = *v.clausulas;
    // The guards the answer needed, the rules' first.
    std::vector<std::pair<ClaveRegla, int>> nucleo;
    for (const auto& [clave, literal] : v.guardas)
        if (clausulas.Fallida(literal))
            nucleo.emplace_back(clave, literal);
    std::stable_partition(nucleo.begin(), nucleo.end(), [](const auto& g) {
        return g.first.regla != static_cast<int>(Regla::Ninguna);
    });
    auto sesiones = [&]() {
        return std::count_if(nucleo.begin(), nucleo.end(), [](const auto& g) {
            return g.first.regla == static_cast<int>(Regla::Ninguna);
        });
    };
    if (sesiones() == 0)
        return;
    // Fewer: the guards of one rule of one entity dropped together, then
    // each guard alone, are left out when the answer is still none without
    // them (within a share of work each), and so is every guard that answer
    // did not need. What is left names rules that together keep a session
    // out, none of which may be left out.
    long long contados = clausulas.Conflictos();
    auto parar = [&]() {
        const long long conflictos = clausulas.Conflictos();
        m_anfitrion.SondearVarias(
            SondeosPreguntaSolver(conflictos - contados, clausulas.Variables()));
        contados = conflictos;
        return Detener();
    };
    auto familia = [](const ClaveRegla& c) {
        return std::array<int, 5>{c.regla, c.clase, c.entidad, c.entrada, c.fija};
    };
    int resoluciones = 0;
    // Drops the guards of nucleo that quitar answers for, when the answer
    // is still none without them.
    auto quitar = [&](const auto& fuera) {
        const bool sesion = std::any_of(nucleo.begin(), nucleo.end(), [&](const auto& g) {
            return fuera(g) && g.first.regla == static_cast<int>(Regla::Ninguna);
        });
        if ((sesion && sesiones() == 1) || resoluciones >= MaxResolucionesNucleo)
            return;
        for (const auto& g : nucleo)
            if (!fuera(g))
                clausulas.Asumir(g.second);
        ++resoluciones;
        if (clausulas.Resolver(ConflictosNucleo, parar) != Solucion::Ninguna)
            return;
        std::vector<std::pair<ClaveRegla, int>> menor;
        for (const auto& g : nucleo)
            if (!fuera(g) && clausulas.Fallida(g.second))
                menor.push_back(g);
        nucleo = std::move(menor);
    };
    std::vector<std::array<int, 5>> familias;
    for (const auto& g : nucleo)
        if (std::find(familias.begin(), familias.end(), familia(g.first)) == familias.end())
            familias.push_back(familia(g.first));
    for (const auto& f : familias)
        quitar([&](const auto& g) { return familia(g.first) == f; });
    for (std::size_t k = 0; k < nucleo.size(); ++k) {
        const std::size_t antes = nucleo.size();
        const ClaveRegla clave = nucleo[k].first;
        quitar([&](const auto& g) { return g.first == clave; });
        if (nucleo.size() < antes)
            k = static_cast<std::size_t>(-1); // from the first again
    }
    // The session: the first still to place among those left.
    const auto sesion = std::find_if(nucleo.begin(), nucleo.end(), [](const auto& g) {
        return g.first.regla == static_cast<int>(Regla::Ninguna);
    });
    if (sesion == nucleo.end())
        return;
    const std::size_t i = static_cast<std::size_t>(sesion->first.entidad);
    std::vector<ClaveRegla> reglas;
    for (const auto& [clave, literal] : nucleo)
        reglas.push_back(clave);
    Imposible(v.partes[i], reglas);
    m_porColocar.erase(v.libres[i]);
}

void Completador::Imposible(int s, const std::vector<ClaveRegla>& reglas)
{
    ResultadoCompletar& resultado = m_busqueda.Completado;
    resultado.imposibles.push_back(s);
    if (!resultado.motivo.empty())
        return;
    const std::string sesion = NombreSesion(s);
    const std::string causas = Causas(reglas);
    resultado.motivo =
        causas.empty()
            ? TextoFormateado("SCompletarImposibleDia",
                              "La sesión %s no cabe en ningún día: es más larga que sus horas.",
                              sesion.c_str())
            : TextoFormateado("SCompletarImposible", "La sesión %s no cabe en ningún sitio por %s.",
                              sesion.c_str(), causas.c_str());
}

// With every session that may move taken out, a session that the placement
// test refuses at every cell of the week cannot stand anywhere: proved,
// given what is fixed and the rules, where the test is exact for it
// (Demostrable). Named with the fewest rules that refuse every cell (each
// cell refused by one of them, the rule that refuses most cells first).
// The timetable is put back afterwards.
void Completador::ProbarImposibles(std::vector<int>& semillas)
{
    std::vector<std::pair<int, int>> sacadas;
    std::vector<std::vector<Eleccion>> elecciones;
    for (const SesionCompletar& sesion : m_sesiones)
        if (sesion.movible && Colocada(sesion.s)) {
            elecciones.push_back(Elecciones(sesion.s));
            sacadas.emplace_back(sesion.s, QuitarCadena(sesion.s));
        }
    std::vector<int> quedan;
    for (int u : semillas) {
        const int s = m_sesiones[static_cast<std::size_t>(u)].s;
        if (Detener() || !Demostrable({u})) {
            quedan.push_back(u);
            continue;
        }
        const std::vector<Eleccion> propias = Elecciones(s);
        DarProfesor(s);
        const std::vector<Eleccion> antes = Elecciones(s);
        Candidatos(m_busqueda, s, m_lista.data());
        std::vector<int> lista;
        for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1; ++k)
            lista.push_back(m_lista[static_cast<std::size_t>(k)]);
        const std::size_t candidatas = lista.size();
        for (int x = 0; x < CeldasSemana(); ++x)
            if (std::find(lista.begin(), lista.end(), x) == lista.end())
                lista.push_back(x);
        // The rules that refuse each cell; none when the session stands.
        std::vector<std::vector<ClaveRegla>> porCelda;
        bool cabe = false;
        for (std::size_t k = 0; k < lista.size() && !cabe; ++k) {
            SoltarAulas(antes);
            std::vector<Rehuse> rehuses;
            if (Cabe(s, lista[k], nullptr, {}, &rehuses)) {
                // Where no candidate starts, the test's leave is none of its
                // positions.
                QuitarCadena(s);
                cabe = k < candidatas;
                continue;
            }
            if (FueraDelDia(rehuses))
                continue;
            std::vector<ClaveRegla> claves;
            for (const Rehuse& r : rehuses)
                claves.push_back(ClaveDe(r));
            porCelda.push_back(std::move(claves));
        }
        Devolver(propias);
        // A cell refused with no rule named (the session would not go in
        // although the test took it) proves nothing.
        const bool sinRegla = std::any_of(porCelda.begin(), porCelda.end(),
                                          [](const auto& claves) { return claves.empty(); });
        if (cabe || sinRegla || Detener()) {
            quedan.push_back(u);
            continue;
        }
        // The rule that refuses most cells not yet covered, then the next.
        std::vector<ClaveRegla> reglas;
        std::vector<bool> cubierta(porCelda.size(), false);
        for (;;) {
            std::map<ClaveRegla, int> cuenta;
            for (std::size_t k = 0; k < porCelda.size(); ++k)
                if (!cubierta[k])
                    for (const ClaveRegla& r :
                         std::set<ClaveRegla>(porCelda[k].begin(), porCelda[k].end()))
                        ++cuenta[r];
            if (cuenta.empty())
                break;
            const auto mejor =
                std::max_element(cuenta.begin(), cuenta.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            reglas.push_back(mejor->first);
            for (std::size_t k = 0; k < porCelda.size(); ++k)
                cubierta[k] = cubierta[k]
                              || std::find(porCelda[k].begin(), porCelda[k].end(), mejor->first)
                                     != porCelda[k].end();
        }
        Imposible(s, reglas);
    }
    for (std::size_t k = 0; k < sacadas.size(); ++k) {
        Devolver(elecciones[k]);
        PonerCadena(sacadas[k].first, sacadas[k].second);
    }
    semillas = quedan;
}

} // namespace detalle_completar
