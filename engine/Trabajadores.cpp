#include "engine/Trabajadores.h"

#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Numerar.h"

#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ParametrosGeneracion.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The generation parameters a worker needs, by name: what the host's
// LeerCondiciones leaves in the globals, and the weights of the advanced
// generation.
struct ParametroEntero
{
    const char* nombre;
    int* valor;
};

std::vector<ParametroEntero> ParametrosEnteros()
{
    return {{"NivPonder", &NivPonder},         {"NivPonderIni", &NivPonderIni},
            {"NivAlter", &NivAlter},           {"NivAlterIni", &NivAlterIni},
            {"NivContig", &NivContig},         {"NivContigIni", &NivContigIni},
            {"NivPrefer", &NivPrefer},         {"NivPreferIni", &NivPreferIni},
            {"NivProhib", &NivProhib},         {"EdificioCortes", &EdificioCortes},
            {"MinSesProfOpt", &MinSesProfOpt}, {"GenAvanzada", &GenAvanzada},
            {"PesoHuecos", &PesoHuecos},       {"PesoProhib", &PesoProhib},
            {"PesoPrefer", &PesoPrefer},       {"PesoPonder", &PesoPonder},
            {"PesoAlter", &PesoAlter},         {"SesionesMitadHora", &SesionesMitadHora}};
}

bool LeerEntero(std::string_view texto, long long& valor)
{
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return error == std::errc() && fin == texto.data() + texto.size();
}

// ---- The result's bytes: numbers little-endian, texts with their length.

void Numero(std::string& b, long long v)
{
    for (int k = 0; k < 8; ++k)
        b.push_back(static_cast<char>((static_cast<unsigned long long>(v) >> (8 * k)) & 0xFF));
}

void Texto(std::string& b, const std::string& t)
{
    Numero(b, static_cast<long long>(t.size()));
    b += t;
}

class Lector
{
public:
    explicit Lector(const std::string& b) : m_b(b) {}
    bool Numero(long long& v)
    {
        if (m_b.size() - m_p < 8)
            return false;
        unsigned long long u = 0;
        for (int k = 0; k < 8; ++k)
            u |= static_cast<unsigned long long>(static_cast<unsigned char>(m_b[m_p + k]))
                 << (8 * k);
        m_p += 8;
        v = static_cast<long long>(u);
        return true;
    }
    bool Entero(int& v, long long minimo, long long maximo)
    {
        long long n = 0;
        if (!Numero(n) || n < minimo || n > maximo)
            return false;
        v = static_cast<int>(n);
        return true;
    }
    bool Texto(std::string& t)
    {
        long long n = 0;
        if (!Numero(n) || n < 0 || static_cast<unsigned long long>(n) > m_b.size() - m_p)
            return false;
        t.assign(m_b, m_p, static_cast<std::size_t>(n));
        m_p += static_cast<std::size_t>(n);
        return true;
    }
    const std::uint8_t* Bytes(std::size_t n)
    {
        if (m_b.size() - m_p < n)
            return nullptr;
        const auto* p = reinterpret_cast<const std::uint8_t*>(m_b.data() + m_p);
        m_p += n;
        return p;
    }
    bool Fin() const { return m_p == m_b.size(); }

private:
    const std::string& m_b;
    std::size_t m_p = 0;
};

inline constexpr long long MaxEntero = 0x7FFFFFFF;

} // namespace

std::string CodificarResultado(const ResultadoTrabajador& r)
{
    std::string b;
    const ResultadoEscalera& e = r.escalera;
    for (long long v :
         {static_cast<long long>(e.intentos), static_cast<long long>(e.ganador.potencia),
          static_cast<long long>(e.ganador.semilla), static_cast<long long>(e.entero ? 1 : 0),
          e.sondeos, e.sondeosEntero, static_cast<long long>(e.calidad.sinColocar),
          static_cast<long long>(e.calidad.noDeseadas), static_cast<long long>(e.calidad.huecos),
          r.evaluaciones})
        Numero(b, v);
    const ResultadoCompletar& c = r.completado;
    for (long long v :
         {static_cast<long long>(c.hecha ? 1 : 0), static_cast<long long>(c.colocadas),
          static_cast<long long>(c.movidas), static_cast<long long>(c.vecindarios),
          static_cast<long long>(c.imposibles.size())})
        Numero(b, v);
    for (int s : c.imposibles)
        Numero(b, s);
    Texto(b, c.motivo);
    Numero(b, static_cast<long long>(r.incidencias.size()));
    for (const auto& [linea, texto] : r.incidencias) {
        Numero(b, linea);
        Texto(b, texto);
    }
    Numero(b, static_cast<long long>(r.partes.size()));
    std::uint8_t imagen[TamImagenSesion];
    for (const RegSesion& s : r.partes) {
        CodificarSesion(s, imagen);
        b.append(reinterpret_cast<const char*>(imagen), TamImagenSesion);
    }
    return b;
}

bool DecodificarResultado(const std::string& bytes, ResultadoTrabajador& r)
{
    Lector l(bytes);
    ResultadoEscalera& e = r.escalera;
    long long semilla = 0, entero = 0;
    int hecha = 0, imposibles = 0, incidencias = 0, partes = 0;
    if (!l.Entero(e.intentos, 0, MaxEntero) || !l.Entero(e.ganador.potencia, 1, 6)
        || !l.Numero(semilla) || !l.Numero(entero) || !l.Numero(e.sondeos)
        || !l.Numero(e.sondeosEntero) || !l.Entero(e.calidad.sinColocar, 0, MaxEntero)
        || !l.Entero(e.calidad.noDeseadas, 0, MaxEntero)
        || !l.Entero(e.calidad.huecos, 0, MaxEntero) || !l.Numero(r.evaluaciones))
        return false;
    e.ganador.semilla = static_cast<std::uint32_t>(semilla);
    e.entero = entero != 0;
    ResultadoCompletar& c = r.completado;
    if (!l.Entero(hecha, 0, 1) || !l.Entero(c.colocadas, 0, MaxEntero)
        || !l.Entero(c.movidas, 0, MaxEntero) || !l.Entero(c.vecindarios, 0, MaxEntero)
        || !l.Entero(imposibles, 0, CapSesion))
        return false;
    c.hecha = hecha != 0;
    c.imposibles.assign(static_cast<std::size_t>(imposibles), 0);
    for (int& s : c.imposibles)
        if (!l.Entero(s, 0, CapSesion - 1))
            return false;
    if (!l.Texto(c.motivo) || !l.Entero(incidencias, 0, CapAsig))
        return false;
    r.incidencias.resize(static_cast<std::size_t>(incidencias));
    for (auto& [linea, texto] : r.incidencias)
        if (!l.Entero(linea, 0, CapAsig - 1) || !l.Texto(texto))
            return false;
    if (!l.Entero(partes, 0, CapSesion))
        return false;
    r.partes.resize(static_cast<std::size_t>(partes));
    for (RegSesion& s : r.partes) {
        const std::uint8_t* imagen = l.Bytes(TamImagenSesion);
        if (!imagen)
            return false;
        DecodificarSesion(imagen, s);
    }
    return l.Fin();
}

int NucleosDeLaGeneracion()
{
    if (NucleosGeneracion > 0)
        return NucleosGeneracion;
    long nucleos = sysconf(_SC_NPROCESSORS_ONLN);
    nucleos = std::max(nucleos, 1L);
    // The free memory, as the system counts what it can give without
    // swapping.
    std::ifstream info("/proc/meminfo");
    std::string clave;
    long long kib = 0;
    while (info >> clave >> kib) {
        if (clave == "MemAvailable:") {
            const long long caben = kib * 1024 / MemoriaPorTrabajador;
            nucleos = static_cast<long>(std::min<long long>(nucleos, std::max(caben, 1LL)));
            break;
        }
        info.ignore(256, '\n');
    }
    return static_cast<int>(nucleos);
}

// ---------------------------------------------------------------- worker

namespace {

// Writes all of texto to fd; false when the other end is gone.
bool EscribirTodo(int fd, std::string_view texto)
{
    while (!texto.empty()) {
        const ssize_t n = ::write(fd, texto.data(), texto.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        texto.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The worker's host: the parameters the parent handed over, a user that
// answers No and is told nothing, the incidences kept to send back. Its
// stop comes from the parent through the standard input.
class AnfitrionTrabajador : public AnfitrionGeneracion
{
public:
    explicit AnfitrionTrabajador(int potencia) : m_potencia(potencia)
    {
        for (const ParametroEntero& p : ParametrosEnteros())
            m_valores.push_back(*p.valor);
        m_pondAlta = PondAlta;
    }
    Interlocutor& Usuario() override { return m_usuario; }
    void LeerCondiciones(const EstadoBusqueda& busqueda) override
    {
        const std::vector<ParametroEntero> parametros = ParametrosEnteros();
        for (std::size_t k = 0; k < parametros.size(); ++k)
            *parametros[k].valor = m_valores[k];
        PondAlta = m_pondAlta;
        MostrarCambiosOpt = 0;
        Potencia = busqueda.Repasando ? 1 : m_potencia;
    }
    void EscribirIncidencia(int linea, std::string_view texto) override
    {
        if (m_lineas.insert(linea).second)
            Incidencias.emplace_back(linea, std::string(texto));
    }
    std::vector<std::pair<int, std::string>> Incidencias;

private:
    int m_potencia;
    std::vector<int> m_valores;
    char m_pondAlta;
    InterlocutorMudo m_usuario{Respuesta::No};
    std::set<int> m_lineas;
};

// Worker 0's host in the parent: a worker's host, whose polls are the run
// host's too (so that the window answers) and whose stop is the run's, seen
// at every poll.
class AnfitrionPropio : public AnfitrionTrabajador
{
public:
    AnfitrionPropio(int potencia, AnfitrionGeneracion& base, const EstadoBusqueda& run,
                    EstadoBusqueda& propio)
        : AnfitrionTrabajador(potencia), m_base(base), m_run(run), m_propio(propio)
    {
    }
    void Sondear() override
    {
        m_base.Sondear();
        if (m_run.EstadoParada == Parada::Parar && m_propio.ParadaUsuario == 0)
            PararGeneracion(m_propio);
    }

private:
    AnfitrionGeneracion& m_base;
    const EstadoBusqueda& m_run;
    EstadoBusqueda& m_propio;
};

// The parameters a worker's ladder sets (its host's LeerCondiciones, the
// rungs' power and completion), as they stood, put back when it goes.
class GlobalesTrabajador
{
public:
    GlobalesTrabajador()
    {
        for (const ParametroEntero& p : ParametrosEnteros())
            m_valores.push_back(*p.valor);
    }
    ~GlobalesTrabajador()
    {
        const std::vector<ParametroEntero> parametros = ParametrosEnteros();
        for (std::size_t k = 0; k < parametros.size(); ++k)
            *parametros[k].valor = m_valores[k];
        PondAlta = m_pondAlta;
        MostrarCambiosOpt = m_mostrarCambios;
        Potencia = m_potencia;
        SegundosCompletar = m_segundosCompletar;
    }
    GlobalesTrabajador(const GlobalesTrabajador&) = delete;
    GlobalesTrabajador& operator=(const GlobalesTrabajador&) = delete;

private:
    std::vector<int> m_valores;
    char m_pondAlta = PondAlta;
    decltype(MostrarCambiosOpt) m_mostrarCambios = MostrarCambiosOpt;
    decltype(Potencia) m_potencia = Potencia;
    decltype(SegundosCompletar) m_segundosCompletar = SegundosCompletar;
};

// What a worker's ladder leaves, as the parent takes it: what the model
// and the run hold once the ladder stood at escalera.
ResultadoTrabajador ResultadoDe(const ResultadoEscalera& escalera, const EstadoBusqueda& busqueda,
                                const AnfitrionTrabajador& anfitrion)
{
    ResultadoTrabajador r;
    r.escalera = escalera;
    r.evaluaciones = busqueda.NumEvaluaciones;
    r.completado = busqueda.Completado;
    r.incidencias = anfitrion.Incidencias;
    r.partes = PartesDelHorario();
    return r;
}

// The parent's stop, read from the standard input without waiting: "parar"
// or the end of the input (the parent is gone).
bool ParadaPedida()
{
    pollfd p{0, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char b[64];
    const ssize_t n = ::read(0, b, sizeof b);
    return n <= 0
           || std::string_view(b, static_cast<std::size_t>(n)).find("parar")
                  != std::string_view::npos;
}

// A timetable for the parent: a line that names it and its length, then its
// bytes.
bool EnviarResultado(int fd, std::string_view nombre, const ResultadoTrabajador& r)
{
    const std::string bytes = CodificarResultado(r);
    return EscribirTodo(fd, std::string(nombre) + " " + std::to_string(bytes.size()) + "\n")
           && EscribirTodo(fd, bytes);
}

} // namespace

int EjecutarTrabajador(const std::vector<std::string>& args)
{
    // Only the protocol goes to the parent: anything else the program
    // prints is sent to nowhere.
    const int salida = ::dup(1);
    if (salida < 0)
        return 3;
    if (const int nulo = ::open("/dev/null", O_WRONLY); nulo >= 0) {
        ::dup2(nulo, 1);
        ::close(nulo);
    }
    std::string datos, modo = "PonerTodas";
    long long trabajador = 0, trabajadores = 1, semilla = 1, potencia = 2, mejoraMs = -1;
    for (const std::string& a : args) {
        const std::size_t igual = a.find('=');
        if (igual == std::string::npos)
            return 2;
        const std::string nombre = a.substr(0, igual);
        const std::string valor = a.substr(igual + 1);
        long long n = 0;
        const bool numero = LeerEntero(valor, n);
        if (nombre == "datos")
            datos = valor;
        else if (nombre == "modo")
            modo = valor;
        else if (nombre == "PondAlta" && valor.size() == 1)
            PondAlta = valor[0];
        else if (nombre == "trabajador" && numero)
            trabajador = n;
        else if (nombre == "trabajadores" && numero)
            trabajadores = std::max(n, 1LL);
        else if (nombre == "semilla" && numero)
            semilla = n;
        else if (nombre == "potencia" && numero)
            potencia = std::clamp(n, 1LL, 6LL);
        else if (nombre == "mejora_ms" && numero)
            mejoraMs = n;
        else {
            bool conocido = false;
            for (const ParametroEntero& p : ParametrosEnteros())
                if (nombre == p.nombre && numero) {
                    *p.valor = static_cast<int>(n);
                    conocido = true;
                }
            if (!conocido)
                return 2;
        }
    }
    if (!ReservarMemoria())
        return 4;
    ConfiguracionPorDefecto(ConfigDatos);
    InterlocutorMudo usuario(Respuesta::No);
    // The reader rebuilds the cells from the placed parts; the working
    // values of the search come from the numbering, which leaves the parts
    // as they are.
    const int sesgados[] = {SesionesMitadHora};
    if (datos.empty() || !LeerDatos(usuario, datos))
        return 5;
    SesionesMitadHora = sesgados[0];
    EstadoBusqueda busqueda;
    IniciarGeneracion(busqueda, modo, static_cast<std::uint32_t>(semilla));
    AnfitrionTrabajador anfitrion(static_cast<int>(potencia));
    anfitrion.LeerCondiciones(busqueda);
    const std::vector<RegSesion> inicio = PartesDelHorario();
    PreguntarComprobaciones = false;
    if (!Numerar(usuario, busqueda.Numeracion, anfitrion.Servicios()))
        return 6;
    // The numbering left the parts as the copy gave them: compared in
    // place, without a second copy of every part.
    if (std::clamp(UltimaSesion + 1, 0, CapSesion) != static_cast<int>(inicio.size())
        || std::memcmp(VecSesion, inicio.data(), inicio.size() * sizeof(RegSesion)) != 0)
        return 7;
    ClavesPendientes = false;
    SolucionOrganizada = true;
    HaySolucion = true;
    busqueda.RegenerarAntes = modo == "PonerTodas" ? 0 : 1;
    InvalidarCachesBusqueda();
    EscribirTodo(salida, "listo\n");

    AnfitrionContado contado(anfitrion, busqueda, 0);
    contado.SegundosMejora = mejoraMs < 0 ? -1 : static_cast<double>(mejoraMs) / 1000;
    bool conPadre = true;
    long long lecturas = 0;
    contado.AlSondear = [&](long long trabajo, long long antes) {
        const long long ronda = trabajo / SondeosPorRonda;
        if (ronda != antes / SondeosPorRonda && conPadre)
            conPadre = EscribirTodo(salida, "ronda " + std::to_string(ronda) + "\n");
        if ((++lecturas & 0x3FF) == 0 && busqueda.ParadaUsuario == 0
            && (!conPadre || ParadaPedida()))
            PararGeneracion(busqueda);
    };
    auto resultado = [&](const ResultadoEscalera& escalera) {
        return ResultadoDe(escalera, busqueda, anfitrion);
    };
    // Every better timetable goes to the parent as soon as it stands, so
    // that at a stop the parent holds each worker's best without waiting.
    auto alMejorar = [&](const ResultadoEscalera& escalera) {
        if (conPadre)
            conPadre = EnviarResultado(salida, "mejor", resultado(escalera));
    };
    const ResultadoEscalera escalera = SubirEscalera(
        contado, busqueda, static_cast<int>(trabajador), static_cast<int>(trabajadores),
        static_cast<std::uint32_t>(semilla), static_cast<int>(potencia), inicio, alMejorar);
    const bool escrito = EnviarResultado(salida, "resultado", resultado(escalera));
    ::close(salida);
    LiberarMemoria();
    return escrito ? 0 : 8;
}

// ---------------------------------------------------------------- parent

namespace {

struct Trabajador
{
    pid_t pid = -1;
    int entrada = -1; // its standard input
    int salida = -1;  // its standard output
    std::string leido;
    bool listo = false;
    long long rondas = 0; // the last round it reported
    bool terminado = false;
    bool conMejor = false;     // it handed over a timetable: its best so far, or its last
    bool conResultado = false; // its ladder ended and it handed over its last
    std::string fallo;
    ResultadoTrabajador resultado; // the last timetable it handed over

    // The round at which it was whole (its timetable handed over then,
    // before its last steps); -1 not whole.
    long long RondaEntera() const
    {
        return conMejor && resultado.escalera.entero
                   ? resultado.escalera.sondeosEntero / SondeosPorRonda
                   : -1;
    }
};

void Cerrar(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Starts one worker with pipes on its standard input and output.
bool Lanzar(Trabajador& t, const std::vector<std::string>& argumentos)
{
    int haciaEl[2], desdeEl[2];
    if (::pipe2(haciaEl, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(desdeEl, O_CLOEXEC) != 0) {
        ::close(haciaEl[0]);
        ::close(haciaEl[1]);
        return false;
    }
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, haciaEl[0], 0);
    posix_spawn_file_actions_adddup2(&acciones, desdeEl[1], 1);
    std::vector<char*> argv;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int error = posix_spawn(&t.pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    ::close(haciaEl[0]);
    ::close(desdeEl[1]);
    if (error != 0) {
        ::close(haciaEl[1]);
        ::close(desdeEl[0]);
        t.pid = -1;
        return false;
    }
    t.entrada = haciaEl[1];
    t.salida = desdeEl[0];
    ::fcntl(t.salida, F_SETFL, O_NONBLOCK);
    // A worker gone does not end the parent through a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

// Reads what the worker wrote: its lines, the timetables it handed over as
// they got better, then its last.
void Leer(Trabajador& t)
{
    char b[65536];
    for (;;) {
        const ssize_t n = ::read(t.salida, b, sizeof b);
        if (n > 0) {
            t.leido.append(b, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            t.terminado = true;
        break;
    }
    while (!t.conResultado) {
        const std::size_t fin = t.leido.find('\n');
        if (fin == std::string::npos)
            return;
        const std::string linea = t.leido.substr(0, fin);
        const bool ultimo = linea.rfind("resultado ", 0) == 0;
        if (ultimo || linea.rfind("mejor ", 0) == 0) {
            long long n = 0;
            if (!LeerEntero(std::string_view(linea).substr(linea.find(' ') + 1), n) || n < 0) {
                t.fallo = Traducir("STrabajadorProtocolo", "respuesta ilegible");
                t.terminado = true;
                return;
            }
            if (t.leido.size() - fin - 1 < static_cast<std::size_t>(n))
                return; // the rest is still on its way
            const std::string bytes = t.leido.substr(fin + 1, static_cast<std::size_t>(n));
            t.leido.erase(0, fin + 1 + static_cast<std::size_t>(n));
            ResultadoTrabajador r;
            if (!DecodificarResultado(bytes, r)) {
                t.fallo = Traducir("STrabajadorProtocolo", "respuesta ilegible");
                t.terminado = true;
                return;
            }
            t.resultado = std::move(r);
            t.conMejor = true;
            t.conResultado = ultimo;
            continue;
        }
        t.leido.erase(0, fin + 1);
        long long ronda = 0;
        if (linea == "listo")
            t.listo = true;
        else if (linea.rfind("ronda ", 0) == 0
                 && LeerEntero(std::string_view(linea).substr(6), ronda))
            t.rondas = std::max(t.rondas, ronda);
    }
}

// The worker whose timetable stays, once it is known: the whole one of the
// earliest round, the lowest number within it, judged only when no other
// could still be whole at that round or, at the same round, with a lower
// number. -1 while it is not known.
int Ganador(const std::vector<Trabajador>& ts)
{
    int mejor = -1;
    for (int i = 0; i < static_cast<int>(ts.size()); ++i) {
        const long long r = ts[static_cast<std::size_t>(i)].RondaEntera();
        if (r >= 0 && (mejor < 0 || r < ts[static_cast<std::size_t>(mejor)].RondaEntera()))
            mejor = i;
    }
    if (mejor < 0)
        return -1;
    const long long k = ts[static_cast<std::size_t>(mejor)].RondaEntera();
    for (int j = 0; j < static_cast<int>(ts.size()); ++j) {
        const Trabajador& t = ts[static_cast<std::size_t>(j)];
        if (j == mejor || t.conResultado || t.terminado || t.RondaEntera() >= 0)
            continue;
        if (t.rondas < (j < mejor ? k + 1 : k))
            return -1;
    }
    return mejor;
}

// Among the workers that handed over a timetable, the best (the lowest
// number among equals); -1 none.
int Mejor(const std::vector<Trabajador>& ts)
{
    int mejor = -1;
    for (int i = 0; i < static_cast<int>(ts.size()); ++i) {
        const Trabajador& t = ts[static_cast<std::size_t>(i)];
        if (t.conMejor
            && (mejor < 0
                || t.resultado.escalera.calidad
                       < ts[static_cast<std::size_t>(mejor)].resultado.escalera.calidad))
            mejor = i;
    }
    return mejor;
}

void Terminar(Trabajador& t)
{
    Cerrar(t.entrada);
    Cerrar(t.salida);
    if (t.pid > 0) {
        ::kill(t.pid, SIGKILL);
        int estado = 0;
        while (::waitpid(t.pid, &estado, 0) < 0 && errno == EINTR) {
        }
        t.pid = -1;
    }
}

// Waits for a worker that closed its output and tells how it ended.
void Recoger(Trabajador& t)
{
    Cerrar(t.salida);
    if (t.pid <= 0)
        return;
    int estado = 0;
    pid_t r;
    while ((r = ::waitpid(t.pid, &estado, 0)) < 0 && errno == EINTR) {
    }
    t.pid = -1;
    if (t.conResultado || !t.fallo.empty())
        return;
    if (WIFSIGNALED(estado))
        t.fallo = RellenarTexto(TraducirFormato("STrabajadorSenal", "señal %s"),
                                {std::to_string(WTERMSIG(estado))});
    else
        t.fallo = RellenarTexto(TraducirFormato("STrabajadorCodigo", "código %s"),
                                {std::to_string(WIFEXITED(estado) ? WEXITSTATUS(estado) : -1)});
}

// The folder of the data handed to the workers; gone when it goes.
class CopiaDatos
{
public:
    CopiaDatos()
    {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "selvario-XXXXXX").string();
        if (::mkdtemp(plantilla.data()))
            m_ruta = plantilla;
    }
    ~CopiaDatos() { Borrar(); }
    void Borrar()
    {
        if (m_ruta.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_ruta, ec);
        m_ruta.clear();
    }
    const std::string& Ruta() const { return m_ruta; }

private:
    std::string m_ruta;
};

} // namespace

bool GenerarEnTrabajadores(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int nucleos,
                           int potencia, double tope, double segundosMejora)
{
    const std::vector<std::string> programa = anfitrion.ProgramaTrabajador();
    if (programa.empty() || nucleos < 2)
        return false;
    Interlocutor& usuario = anfitrion.Usuario();
    CopiaDatos carpeta;
    if (carpeta.Ruta().empty())
        return false;
    const std::string ruta = (std::filesystem::path(carpeta.Ruta()) / "DATOS.DAT").string();
    // The copy is written as a backup is: the user's flags stay.
    const bool datosModificados = DatosModificados, solucionModificada = SolucionModificada;
    InterlocutorMudo mudo(Respuesta::No);
    const int escrito = GuardarDatos(mudo, ruta);
    DatosModificados = datosModificados;
    SolucionModificada = solucionModificada;
    if (!escrito)
        return false;

    std::vector<std::string> comun = programa;
    comun.push_back(ArgumentoTrabajador);
    comun.push_back("datos=" + ruta);
    comun.push_back("modo=" + ModoGenerar);
    comun.push_back("semilla=" + std::to_string(busqueda.Semilla));
    comun.push_back("potencia=" + std::to_string(potencia));
    comun.push_back("trabajadores=" + std::to_string(nucleos));
    comun.push_back(
        "mejora_ms="
        + std::to_string(segundosMejora < 0 ? -1 : std::llround(segundosMejora * 1000)));
    comun.push_back(std::string("PondAlta=") + PondAlta);
    for (const ParametroEntero& p : ParametrosEnteros())
        comun.push_back(std::string(p.nombre) + "=" + std::to_string(*p.valor));

    // Worker 0 is this process (its ladder below); the others start first,
    // so that they read their copies while it climbs.
    std::vector<Trabajador> ts(static_cast<std::size_t>(nucleos));
    ts[0].listo = true;
    int lanzados = 0;
    for (int i = 1; i < nucleos; ++i) {
        std::vector<std::string> argumentos = comun;
        argumentos.push_back("trabajador=" + std::to_string(i));
        Trabajador& t = ts[static_cast<std::size_t>(i)];
        if (Lanzar(t, argumentos))
            ++lanzados;
        else {
            t.terminado = true;
            t.fallo = Traducir("STrabajadorNoArranca", "no arrancó");
        }
    }
    if (lanzados == 0)
        return false;

    const std::vector<RegSesion> inicio = PartesDelHorario();
    // A run resumed after a stop starts running again: only a stop from
    // now on stops the workers.
    busqueda.EstadoParada = Parada::EnMarcha;
    // Worker 0's run: a fresh state, as a worker's own, over the model the
    // run's preparation left (the copy the others read).
    EstadoBusqueda propio;
    propio.Numeracion = busqueda.Numeracion;
    propio.CarpetaProblemas = busqueda.CarpetaProblemas;
    bool subiendo = true; // worker 0's ladder goes on
    bool pedidaParada = false;
    std::chrono::steady_clock::time_point finRecogida;
    int ganador = -1;
    double segundosGanador = -1;
    std::string ultimoTexto;
    // One look at the workers: what they wrote (waiting at most espera ms
    // for it), the winner once it is known, the user's stop and the run's
    // time, the best timetable so far on screen. Answers true when the run
    // need wait no more. While worker 0 climbs, it looks at the end of each
    // of its rounds, and stops its ladder once another worker won or at
    // the stop.
    auto vigilar = [&](int espera) {
        std::vector<pollfd> fds;
        std::vector<int> de;
        for (int i = 0; i < nucleos; ++i) {
            const Trabajador& t = ts[static_cast<std::size_t>(i)];
            if (t.salida >= 0) {
                fds.push_back({t.salida, POLLIN, 0});
                de.push_back(i);
            }
        }
        // Nothing more to come: judged once more on what came.
        const bool nadieMas = fds.empty() && !subiendo;
        if (!fds.empty())
            ::poll(fds.data(), fds.size(), espera);
        for (std::size_t k = 0; k < fds.size(); ++k)
            if (fds[k].revents) {
                Trabajador& t = ts[static_cast<std::size_t>(de[k])];
                Leer(t);
                if (t.terminado || t.conResultado)
                    Recoger(t);
            }
        // Once every worker read its copy, the copy goes.
        if (std::all_of(ts.begin(), ts.end(),
                        [](const Trabajador& t) { return t.listo || t.salida < 0; }))
            carpeta.Borrar();
        // Worker 0's ladder polls the host at each of its own polls.
        if (!subiendo)
            anfitrion.Sondear();
        if (!pedidaParada && ganador < 0) {
            ganador = Ganador(ts);
            if (ganador >= 0) {
                // Whole: the others stop, and the winner's last steps end
                // within their own bound of work.
                segundosGanador = anfitrion.TiempoTotal();
                for (int i = 0; i < nucleos; ++i)
                    if (i != ganador)
                        Terminar(ts[static_cast<std::size_t>(i)]);
                if (ganador != 0 && subiendo && propio.ParadaUsuario == 0)
                    PararGeneracion(propio);
            }
        }
        if (nadieMas
            || (ganador >= 0 && ts[static_cast<std::size_t>(ganador)].salida < 0
                && !(ganador == 0 && subiendo)))
            return true;
        const bool fuera = tope > 0 && anfitrion.TiempoTotal() > tope;
        if (!pedidaParada && (busqueda.EstadoParada == Parada::Parar || fuera)) {
            if (fuera && busqueda.ParadaUsuario == 0)
                PararGeneracion(busqueda);
            pedidaParada = true;
            if (subiendo && propio.ParadaUsuario == 0)
                PararGeneracion(propio);
            // Each worker has handed over its best as it got it; the try
            // under way gets a moment to end and hand over its own, and a
            // worker still reading its copy has nothing to give.
            finRecogida = std::chrono::steady_clock::now()
                          + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(SegundosGraciaParada));
            for (Trabajador& t : ts) {
                if (!t.listo)
                    Terminar(t);
                else if (t.entrada >= 0 && !EscribirTodo(t.entrada, "parar\n"))
                    Cerrar(t.entrada);
            }
        }
        if (pedidaParada && std::chrono::steady_clock::now() >= finRecogida)
            return true;
        // The best timetable handed over so far.
        if (anfitrion.ConPantalla()) {
            const int lider = Mejor(ts);
            const ResultadoEscalera* e =
                lider >= 0 ? &ts[static_cast<std::size_t>(lider)].resultado.escalera : nullptr;
            const std::string texto =
                e ? TextoFormateado("SNucleosProgreso",
                                    "*\n* %d núcleos: el mejor deja %d sesiones (potencia %d) *\n*",
                                    nucleos, e->calidad.sinColocar, e->ganador.potencia)
                  : TextoFormateado("SNucleosEmpezando",
                                    "*\n* %d núcleos: cada uno lee su copia de los datos *\n*",
                                    nucleos);
            if (texto != ultimoTexto) {
                anfitrion.Mostrar(Rotulo::TextoGen, texto);
                if (e)
                    anfitrion.Mostrar(Rotulo::SinColSes, std::to_string(e->calidad.sinColocar));
                ultimoTexto = texto;
            }
        }
        return false;
    };

    {
        // What worker 0's ladder changes of the parameters and of the
        // combinations table (a worker's own) comes back as it was: only
        // what a worker hands over reaches the user's data.
        const GlobalesTrabajador globales;
        const std::vector<RegCombinacion> combinaciones(TablaCombinaciones,
                                                        TablaCombinaciones + CapCombinaciones);
        const int numCombinaciones = NumCombinaciones;
        IniciarGeneracion(propio, ModoGenerar, busqueda.Semilla);
        AnfitrionPropio suyo(potencia, anfitrion, busqueda, propio);
        suyo.LeerCondiciones(propio);
        propio.RegenerarAntes = ModoGenerar == "PonerTodas" ? 0 : 1;
        InvalidarCachesBusqueda();
        AnfitrionContado contado(suyo, propio, 0);
        contado.SegundosMejora = segundosMejora;
        Trabajador& cero = ts[0];
        contado.AlSondear = [&](long long trabajo, long long antes) {
            const long long ronda = trabajo / SondeosPorRonda;
            if (ronda == antes / SondeosPorRonda)
                return;
            cero.rondas = ronda;
            vigilar(0);
        };
        auto resultado = [&](const ResultadoEscalera& escalera) {
            cero.resultado = ResultadoDe(escalera, propio, suyo);
            cero.conMejor = true;
        };
        const ResultadoEscalera escalera = SubirEscalera(
            contado, propio, 0, nucleos, busqueda.Semilla, potencia, inicio, resultado);
        resultado(escalera);
        cero.conResultado = true;
        cero.terminado = true;
        subiendo = false;
        std::copy(combinaciones.begin(), combinaciones.end(), TablaCombinaciones);
        NumCombinaciones = numCombinaciones;
    }
    // Judged at once (worker 0 may have won), then waiting for the others.
    for (int espera = 0; !vigilar(espera); espera = 30) {
    }
    if (ganador < 0)
        ganador = Mejor(ts);
    for (Trabajador& t : ts)
        Terminar(t);
    carpeta.Borrar();

    int fallidos = 0;
    std::string fallos;
    for (int i = 0; i < nucleos; ++i) {
        const Trabajador& t = ts[static_cast<std::size_t>(i)];
        if (t.fallo.empty())
            continue;
        ++fallidos;
        fallos += (fallos.empty() ? "" : ", ") + std::to_string(i + 1) + " (" + t.fallo + ")";
    }
    bool puesto = false;
    if (ganador >= 0) {
        const ResultadoTrabajador& r = ts[static_cast<std::size_t>(ganador)].resultado;
        puesto = PonerPartes(r.partes);
        if (puesto) {
            busqueda.NumEvaluaciones += r.evaluaciones;
            busqueda.Completado = r.completado;
            for (const auto& [linea, texto] : r.incidencias)
                anfitrion.EscribirIncidencia(linea, texto);
            busqueda.Ganador = GanadorDe(r.escalera, nucleos, ganador);
            if (r.escalera.entero)
                busqueda.Ganador.segundosEntero = segundosGanador;
        } else {
            ++fallidos;
            fallos += (fallos.empty() ? "" : ", ") + std::to_string(ganador + 1) + " ("
                      + Traducir("STrabajadorPartes", "sus partes no encajan") + ")";
        }
    }
    if (!puesto) {
        PonerPartes(inicio);
        busqueda.Ganador = GanadorEscalera{};
        busqueda.Ganador.trabajadores = nucleos;
    }
    if (fallidos > 0)
        usuario.Avisar(Titulo::Advertencia,
                       RellenarTexto(TraducirFormato("STrabajadoresFallidos",
                                                     "Fallaron %s de los procesos de la "
                                                     "generación: %s. Sus resultados no se han "
                                                     "usado."),
                                     {std::to_string(fallidos), fallos}));
    return true;
}
