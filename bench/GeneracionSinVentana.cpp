/*
 * Runs the engine's generation without a window and checks its result apart from the engine. The
 * host maps OpcionesGeneracion onto the engine's global condition levels, records backup paths and
 * incidents, and regenerates with index matching. GenerarSinVentana starts the mode, runs Generar,
 * then repeats ReanudarTrasFallo while the search asks for a restart. PosicionesFijas takes a
 * snapshot of the fixed parts by kind before a run, and ComprobarHorario later rebuilds occupancy
 * from the parts and compares it with every entity's cell array. ApilarPartes and
 * ComprobacionesGeneracion build the stacked parts with the numbering's data checks.
 */
#include "bench/GeneracionSinVentana.h"

#include "engine/Anillos.h"
#include "engine/Apilar.h"
#include "engine/Bucles.h"
#include "engine/Claves.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Numerar.h"
#include "engine/Regenerar.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

namespace {

// A part's kind: what it is, with where it stands.
using ClaveFija =
    std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t, std::int32_t>;

// The kind takes the session's NomAsg rather than Asig; the position is passed separately so
// callers can give -1 for a part that is not fixed.
ParteFija DeParte(const RegSesion& s, std::int32_t posicion)
{
    return {s.NomAsg, s.Grup, s.Prof, s.Aula, s.Duracion, posicion};
}

// A tuple, so std::map orders kinds by all six fields in turn.
ClaveFija Clave(const ParteFija& p)
{
    return {p.asig, p.grup, p.prof, p.aula, p.duracion, p.posicion};
}

// Steady-clock seconds; only differences between two readings mean anything.
double Ahora()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// m_inicio is taken here, so TiempoTotal counts from the host's creation, not from the start of
// the run.
AnfitrionSinVentana::AnfitrionSinVentana(OpcionesGeneracion opciones, Interlocutor* usuario)
    : m_opciones(std::move(opciones)), m_usuario(usuario), m_inicio(Ahora())
{
}

void AnfitrionSinVentana::LeerCondiciones(const EstadoBusqueda& busqueda)
{
    const OpcionesGeneracion& o = m_opciones;
    // A review pass forces power 1; otherwise a potencia of 9 becomes 6 and one of 0 becomes 1.
    Potencia = busqueda.Repasando ? 1 : std::clamp(o.potencia, 1, 6);
    // Dialog index to start and top level: 0 "No" gives 0..0, 1 "Si" gives 0..1, 2 "Obligatoria"
    // gives 1..1.
    static constexpr int Ini[3] = {0, 0, 1};
    static constexpr int Tope[3] = {0, 1, 1};
    const int pond = std::clamp(o.ponderacion, 0, 2);
    NivPonderIni = Ini[pond];
    NivPonder = Tope[pond];
    const int pref = std::clamp(o.preferencias, 0, 2);
    NivPreferIni = Ini[pref];
    NivPrefer = Tope[pref];
    // Alternation uses levels 0 and 2 only: index 1 gives 0..2 and index 2 stays at 2.
    static constexpr int AlterIni[3] = {0, 0, 2};
    static constexpr int AlterTope[3] = {0, 2, 2};
    const int alter = std::clamp(o.alternancia, 0, 2);
    NivAlterIni = AlterIni[alter];
    NivAlter = AlterTope[alter];
    const int contig = std::clamp(o.contiguidad, 0, 2);
    const bool mover = ModoGenerar.find("Mover") != std::string::npos;
    // With index 1 the search starts at level 1 only when the mode name contains "Mover".
    // Contiguidad 1 in "PonerTodas" gives 0..2, while any nonzero index tops out at 2.
    NivContigIni = contig == 0 ? 0 : (contig == 1 ? (mover ? 1 : 0) : 2);
    NivContig = contig == 0 ? 0 : 2;
    NivProhib = o.prohibiciones ? 1 : 0;
    MinSesProfOpt = o.minimoSesiones ? 1 : 0;
    EdificioCortes = o.edificioCortes ? 1 : 0;
    MostrarCambiosOpt = 0;
    // Half-hour sessions are switched off whenever the model does not use half hours, whatever was
    // set before.
    if (!UsarMediasHoras)
        SesionesMitadHora = 0;
    GenAvanzada = o.avanzada ? 1 : 0;
    CompletarExacta = o.completar ? 1 : 0;
    // Negative limits or core counts become 0.
    SegundosCompletar = std::max(o.segundosCompletar, 0);
    NucleosGeneracion = std::max(o.nucleos, 0);
}

double AnfitrionSinVentana::TiempoTotal()
{
    return Ahora() - m_inicio;
}

int AnfitrionSinVentana::GuardarRespaldo(const std::string& ruta)
{
    // The path is recorded even with no Respaldo set; in that case nothing is written and the
    // answer is 0.
    Respaldos.push_back(ruta);
    return Respaldo ? Respaldo(ruta) : 0;
}

void AnfitrionSinVentana::EscribirIncidencia(int linea, std::string_view texto)
{
    // Only the first incident of each line is kept; later texts for the same line are dropped.
    if (LineasConIncidencia.insert(linea).second)
        Incidencias.emplace_back(texto);
}

int AnfitrionSinVentana::Regenerar(TrabajoNumerar& trabajo)
{
    // As every run regenerates, so that a seeded run gives its recorded
    // result (Emparejamiento).
    return ::Regenerar(Usuario(), trabajo, Servicios(), Emparejamiento::PorIndice);
}

ServiciosNumerar AnfitrionSinVentana::Servicios()
{
    ServiciosNumerar servicios;
    servicios.Comprobaciones = ComprobacionesGeneracion;
    return servicios;
}

ResultadoGeneracion GenerarSinVentana(AnfitrionSinVentana& anfitrion, EstadoBusqueda& busqueda)
{
    ResultadoGeneracion resultado;
    const double inicio = Ahora();
    // The mode is started before LeerCondiciones, which reads busqueda.Repasando.
    IniciarGeneracion(busqueda, anfitrion.Opciones().modo, anfitrion.Opciones().semilla);
    anfitrion.LeerCondiciones(busqueda);
    // Snapshot of the backup count: llegoAlFin is true only when the run asked for at least one
    // more backup.
    const std::size_t respaldos = anfitrion.Respaldos.size();
    Generar(anfitrion, busqueda);
    // Each automatic restart goes on below the session that failed, so the
    // walk ends; the bound only guards against a loop that would not.
    const int tope = std::max(UltimaSesion, 0) + 2;
    // The loop ends when the user stopped, no restart instant is set, memory ran out, or the bound
    // is reached; with UltimaSesion 99 the bound is 101 restarts.
    while (busqueda.EstadoParada == Parada::Parar && busqueda.ParadaUsuario == 0
           && busqueda.InstanteReinicio != 0 && !busqueda.MemoriaAgotada
           && resultado.reinicios < tope) {
        ++resultado.reinicios;
        ReanudarTrasFallo(anfitrion, busqueda);
    }
    resultado.segundos = Ahora() - inicio;
    resultado.evaluaciones = busqueda.NumEvaluaciones;
    resultado.llegoAlFin = anfitrion.Respaldos.size() > respaldos;
    return resultado;
}

std::vector<ParteFija> PosicionesFijas()
{
    std::vector<ParteFija> fijas;
    // Capped so that the walk never indexes past VecSesion's capacity.
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    for (int k = 0; k <= ultima; ++k) {
        const RegSesion& s = VecSesion[k];
        // One entry for each index, including parts that are not real, so the vector lines up with
        // the numbering; only real parts marked fixed keep their Position.
        fijas.push_back(DeParte(s, (s.Estado & EstadoFija) && EsParteReal(s) ? s.Posicion : -1));
    }
    return fijas;
}

ComprobacionHorario ComprobarHorario(const std::vector<ParteFija>& fijas, bool xPermitidas)
{
    ComprobacionHorario r;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    const int semana = CeldasSemana();
    // Clamped to at least 1 so the same-day test below never divides by zero.
    const int dia = std::max(CeldasDia(), 1);

    // The ring of every part, found by walking it; a ring that does not
    // close within CapSesion links is broken.
    std::vector<int> anillo(static_cast<std::size_t>(ultima + 1), -1);
    for (int k = 0; k <= ultima; ++k) {
        if (anillo[static_cast<std::size_t>(k)] != -1)
            continue;
        // Follows Siguiente from k and marks every visited index with k as its ring. The ring
        // closes when the walk returns to k; an index out of range, or more than CapSesion + 1
        // steps, counts it as broken.
        int j = k, pasos = 0;
        bool cerrado = false;
        while (pasos++ <= CapSesion) {
            if (j < 0 || j > ultima) {
                break;
            }
            anillo[static_cast<std::size_t>(j)] = k;
            j = VecSesion[j].Siguiente;
            if (j == k) {
                cerrado = true;
                break;
            }
        }
        if (!cerrado)
            ++r.anillosRotos;
    }

    // A fixed part is matched by what it is and where it stood: each one
    // needs a part of its kind at its Position now.
    std::map<ClaveFija, int> enSuSitio;

    // Occupancy recomputed from the parts: entity kind, index, cell -> ring.
    std::map<std::tuple<int, int, int>, int> ocupacion;
    // A ring counts as placed until one of its real parts is found unplaced; after that it stays
    // unplaced.
    std::map<int, bool> anilloColocado;
    for (int k = 0; k <= ultima; ++k) {
        const RegSesion& s = VecSesion[k];
        if (!EsParteReal(s))
            continue;
        ++r.partes;
        const int a = anillo[static_cast<std::size_t>(k)];
        if (!anilloColocado.count(a))
            anilloColocado[a] = true;
        if (s.Posicion < 0) {
            ++r.noColocadas;
            anilloColocado[a] = false;
            continue;
        }
        ++r.colocadas;
        // Counts placed parts per kind and position, so two identical fixed parts each need their
        // own match.
        ++enSuSitio[Clave(DeParte(s, s.Posicion))];
        const int entidades[3] = {GrupoDeParte(s), ProfDeParte(s), AulaDeParte(s)};
        RegEntidad* vecs[3] = {VecGrup, VecProf, VecAula};
        const int caps[3] = {CapGrup, CapProf, CapAula};
        for (int x = s.Posicion; x < s.Posicion + s.Duracion; ++x) {
            // Every covered cell must lie in the week and on the start's day: with 6 cells a day,
            // Posicion 5 and Duracion 2 reach cell 6 on the next day, which counts as erroneous.
            if (x < 0 || x >= semana || x / dia != s.Posicion / dia) {
                ++r.celdasErroneas;
                continue;
            }
            const char* linea = nullptr;
            char propias[MaxCeldas + 1];
            std::memset(propias, '.', MaxCeldas);
            propias[MaxCeldas] = 0;
            AplicarCondicionesPref(propias, VecAsig[s.Asig].Condiciones, 0);
            linea = propias;
            // The worst letter is the highest byte over the subject and the three entities, so 'z'
            // outranks 'x', which outranks 'p', which outranks '.'.
            char peor = linea[x];
            for (int t = 0; t < 3; ++t) {
                const int e = entidades[t];
                if (e == Ninguno || e < 0 || e >= caps[t] || vecs[t][e].Id == Ninguno)
                    continue;
                RegEntidad& ent = vecs[t][e];
                // Two parts of the same ring may share a cell; a second ring in the same entity
                // and cell counts as a double booking.
                auto [it, nuevo] = ocupacion.emplace(std::make_tuple(t, e, x), a);
                if (!nuevo && it->second != a)
                    ++r.dobles;
                // The entity's cell must name a part of this same ring.
                if (ent.Celdas
                    && (ent.Celdas[x] < 0 || ent.Celdas[x] > ultima
                        || anillo[static_cast<std::size_t>(ent.Celdas[x])] != a))
                    ++r.celdasErroneas;
                char w[MaxCeldas + 1];
                std::memset(w, '.', MaxCeldas);
                w[MaxCeldas] = 0;
                CombinarPreferencias(w, ent.Preferencias, 0);
                AplicarCondicionesPref(w, ent.Condiciones, 0);
                if (static_cast<unsigned char>(w[x]) > static_cast<unsigned char>(peor))
                    peor = w[x];
            }
            if (peor == 'p')
                ++r.celdasP;
            else if (peor == 'x')
                ++r.celdasX;
            else if (peor == 'z')
                ++r.celdasZ;
        }
    }
    // A cell that names a part where the parts put nothing.
    RegEntidad* vecs[3] = {VecGrup, VecProf, VecAula};
    const int cuentas[3] = {std::clamp(NumGrup, 0, CapGrup), std::clamp(NumProf, 0, CapProf),
                            std::clamp(NumAula, 0, CapAula)};
    for (int t = 0; t < 3; ++t)
        for (int e = 0; e < cuentas[t]; ++e) {
            const RegEntidad& ent = vecs[t][e];
            if (ent.Id == Ninguno || !ent.Celdas)
                continue;
            // The reverse check: a cell array claims a part where no placed part of that entity
            // stands.
            for (int x = 0; x < semana; ++x)
                if (ent.Celdas[x] >= 0 && !ocupacion.count(std::make_tuple(t, e, x)))
                    ++r.celdasErroneas;
        }
    for (const auto& [a, colocado] : anilloColocado) {
        ++r.sesiones;
        if (!colocado)
            ++r.sesionesNoColocadas;
    }
    for (int t = 0; t < cuentas[1]; ++t)
        if (VecProf[t].Id != Ninguno) {
            int huecos = 0;
            ContarHuecos(VecProf, t, &huecos, nullptr, nullptr);
            r.huecosProfes += huecos;
        }
    // Each fixed entry uses up one matching placed part; when none is left the fixed part counts
    // as moved.
    for (const ParteFija& f : fijas)
        if (f.posicion >= 0 && enSuSitio[Clave(f)]-- <= 0)
            ++r.fijasMovidas;
    // 'p' cells and teacher gaps are reported but never make the timetable invalid.
    r.valido = r.dobles == 0 && r.celdasZ == 0 && (xPermitidas || r.celdasX == 0)
               && r.fijasMovidas == 0 && r.anillosRotos == 0 && r.celdasErroneas == 0;
    return r;
}

bool ApilarPartes(Interlocutor& usuario)
{
    ServiciosNumerar servicios;
    servicios.Comprobaciones = ComprobacionesGeneracion;
    ClavesPendientes = true;
    TrabajoNumerar trabajo;
    // Stacking runs only when the numbering succeeded.
    const bool apiladas = Numerar(usuario, trabajo, servicios) && Apilar(usuario, trabajo);
    // The connection grids are work of the stacking; the model is left as a
    // load of the written file leaves it, so a load and save keeps the bytes.
    for (int n = 0; n < NumConexiones; ++n) {
        RegConex& c = VecConex[n];
        // Nulled after the delete so the model keeps no pointer to freed grids.
        delete[] c.Rejilla;
        c.Rejilla = nullptr;
        c.NumFilas = c.NumColumnas = 0;
    }
    return apiladas;
}

int ComprobacionesGeneracion(Interlocutor&, TrabajoNumerar& t)
{
    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    char w[MaxCeldas + 1];
    // One connections index is built once and shared by every line's availability.
    const IndiceConexiones conexiones;
    for (int i = 0; i < lineas; ++i) {
        std::memset(w, '.', MaxCeldas);
        w[MaxCeldas] = 0;
        // Empty line slots keep every cell '.'.
        if (VecAsig[i].Id != Ninguno)
            DisponibilidadAsig(i, w, 0, &conexiones);
        t.OrdenAsig[static_cast<std::size_t>(i)] =
            RegOrdenAsig{i, ContarHorasPermitidas(w, nullptr), 0};
    }
    // Class load and occupation (load over permitted cells) of every group,
    // teacher and room: the numbering weighs a line by how busy its
    // entities are.
    struct Clase
    {
        RegEntidad* vec;
        int cuenta;
        int tipo;
        std::int32_t* horas;
        float* ocupacion;
    };
    const Clase clases[3] = {
        {VecGrup, std::clamp(NumGrup, 0, CapGrup), TipoGrupo, t.HorasClaseGrupos.data(),
         t.OcupacionGrupos.data()},
        {VecProf, std::clamp(NumProf, 0, CapProf), TipoProf, t.HorasClaseProfes.data(),
         t.OcupacionProfes.data()},
        {VecAula, std::clamp(NumAula, 0, CapAula), TipoAula, t.HorasClaseAulas.data(),
         t.OcupacionAulas.data()},
    };
    for (const Clase& c : clases)
        for (int e = 0; e < c.cuenta; ++e) {
            if (c.vec[e].Id == Ninguno)
                continue;
            c.horas[e] = HorasClaseEntidad(c.tipo, e);
            const int permitidas =
                ContarHorasPermitidas(c.vec[e].Preferencias, c.vec[e].Condiciones);
            // Occupancy is set only when some cell is permitted: 18 class hours over 24 permitted
            // cells gives 0.75.
            if (c.ocupacion && permitidas > 0)
                c.ocupacion[e] = static_cast<float>(c.horas[e]) / static_cast<float>(permitidas);
        }
    // Connection 0 is skipped; sizes are counted from connection 1.
    for (int n = 1; n < NumConexiones; ++n)
        t.TamanoConex[static_cast<std::size_t>(n)] = ContarLineasConex(n);
    return 1;
}
