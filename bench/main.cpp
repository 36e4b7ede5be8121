// selvario-bench: development tool. Writes synthetic schools, copies data
// files through the loader and the writer, and times both.
//
//   selvario-bench school --tier S|M|L|XL --seed N --out FILE.DAT
//   selvario-bench copy IN.DAT OUT.DAT
//   selvario-bench time FILE.DAT [--runs N] [--out SCRATCH.DAT]
//   selvario-bench prepare IN.DAT
//   selvario-bench generate IN.DAT [--mode PonerTodas] [--power 2] [--seed 1]
//                  [--complete] [--complete-seconds 60] [--workers N]
//                  [--improve-seconds -1]
//                  [--dump-subproblems DIR]
//                  [--advanced] [--out OUT.DAT] [--weighting 0|1|2]
//                  [--alternation 0|1|2] [--contiguity 0|1|2]
//                  [--preferences 0|1|2] [--prohibitions 0|1]
//                  [--min-sessions 0|1] [--building-cuts 0|1]
//   selvario-bench import-fet FILE.fet OUT.DAT [--timetable]

#include "bench/EscuelaSintetica.h"
#include "bench/GeneracionSinVentana.h"
#include "bench/ImportarFet.h"
#include "bench/Json.h"
#include "bench/Opcion.h"

#include "editing/Errores.h"
#include "editing/ServiciosEdicion.h"

#include "engine/Apilar.h"
#include "engine/Claves.h"
#include "engine/Completar.h"
#include "engine/PruebaColocacion.h"
#include "engine/Comprobaciones.h"
#include "engine/Numerar.h"
#include "engine/Trabajadores.h"

#include "tables/DataMod.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Parametros.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

// Keeps the last message, to print it as the error.
class InterlocutorBanco : public Interlocutor
{
public:
    explicit InterlocutorBanco(Respuesta r = Respuesta::No) : respuesta(r) {}
    void Avisar(Titulo, std::string_view texto) override { ultimo = AnsiAUtf8(texto); }
    Respuesta Preguntar(std::string_view) override { return respuesta; }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}
    std::string ultimo;
    Respuesta respuesta;
};

int Uso()
{
    std::fprintf(stderr,
                 "uso: selvario-bench school --tier S|M|L|XL --seed N --out FICHERO.DAT\n"
                 "     selvario-bench copy ENTRADA.DAT SALIDA.DAT\n"
                 "     selvario-bench time FICHERO.DAT [--runs N] [--out TEMPORAL.DAT]\n"
                 "     selvario-bench prepare FICHERO.DAT\n"
                 "     selvario-bench generate ENTRADA.DAT [--mode PonerTodas] [--power 2]\n"
                 "                    [--seed 1] [--advanced] [--out SALIDA.DAT]\n"
                 "                    [--complete] [--complete-seconds 60] [--workers N]\n"
                 "                    [--improve-seconds -1]\n"
                 "                    [--dump-subproblems CARPETA]\n"
                 "                    [--weighting 0|1|2] [--alternation 0|1|2]\n"
                 "                    [--contiguity 0|1|2] [--preferences 0|1|2]\n"
                 "                    [--prohibitions 0|1] [--min-sessions 0|1]\n"
                 "                    [--building-cuts 0|1]\n"
                 "     selvario-bench import-fet ENTRADA.fet SALIDA.DAT [--timetable]\n");
    return 2;
}

void Cuentas()
{
    std::printf("{\"subjects\": %d, \"teachers\": %d, \"groups\": %d, \"rooms\": %d, "
                "\"lines\": %d, \"parts\": %d, \"free_texts\": %d}\n",
                NumNomAsg, NumProf, NumGrup, NumAula, NumAsig, UltimaSesion + 1, NumTextosLibres);
}

int Escuela(const std::vector<std::string>& args)
{
    NivelEscuela nivel;
    const std::string salida = Opcion(args, "--out");
    const std::string semillaTexto = Opcion(args, "--seed");
    std::uint32_t semilla = 0;
    const auto [fin, error] =
        std::from_chars(semillaTexto.data(), semillaTexto.data() + semillaTexto.size(), semilla);
    if (!NivelDeTexto(Opcion(args, "--tier"), nivel) || salida.empty() || semillaTexto.empty()
        || error != std::errc() || fin != semillaTexto.data() + semillaTexto.size())
        return Uso();
    InterlocutorBanco usuario;
    GenerarEscuela(nivel, semilla);
    if (!GuardarDatos(usuario, salida))
        return Error(usuario.ultimo);
    const ResumenEscuela r = Resumir();
    std::printf("{\"subjects\": %d, \"teachers\": %d, \"groups\": %d, \"rooms\": %d, "
                "\"lines\": %d, \"parts\": %d, \"free_texts\": %d, \"placed_pct\": %d, "
                "\"group_booked_pct\": [%d, %d], \"teacher_booked_pct\": [%d, %d]}\n",
                NumNomAsg, NumProf, NumGrup, NumAula, NumAsig, UltimaSesion + 1, NumTextosLibres,
                r.colocadas, r.grupoMin, r.grupoMax, r.profeMin, r.profeMax);
    return 0;
}

int Copiar(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return Uso();
    InterlocutorBanco usuario;
    if (!LeerDatos(usuario, args[1]))
        return Error(usuario.ultimo);
    // The copy is the data file from now on: its configuration file goes
    // beside it, not beside the input.
    RutaDatos = args[2];
    if (!GuardarDatos(usuario, args[2]))
        return Error(usuario.ultimo);
    Cuentas();
    return 0;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

int Medir(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Uso();
    const std::string veces = Opcion(args, "--runs");
    const int n = veces.empty() ? 7 : std::max(1, std::atoi(veces.c_str()));
    std::string temporal = Opcion(args, "--out");
    if (temporal.empty())
        temporal = (std::filesystem::temp_directory_path() / "selvario-bench-tiempo.DAT").string();
    InterlocutorBanco usuario;
    std::vector<double> carga, guardado;
    using Reloj = std::chrono::steady_clock;
    for (int k = 0; k < n; ++k) {
        const auto t0 = Reloj::now();
        if (!LeerDatos(usuario, args[1]))
            return Error(usuario.ultimo);
        const auto t1 = Reloj::now();
        RutaDatos = temporal;
        if (!GuardarDatos(usuario, temporal))
            return Error(usuario.ultimo);
        const auto t2 = Reloj::now();
        carga.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        guardado.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::error_code ec;
    std::filesystem::remove(temporal, ec);
    std::filesystem::path cfg = temporal;
    std::filesystem::remove(cfg.replace_extension(".CFG"), ec);
    std::printf("{\"runs\": %d, \"load_ms_median\": %.2f, \"save_ms_median\": %.2f, "
                "\"bytes\": %ju}\n",
                n, Mediana(carga), Mediana(guardado),
                static_cast<std::uintmax_t>(std::filesystem::file_size(args[1], ec)));
    return 0;
}

// Answers Yes to every question, as the user who starts a generation with
// the warnings; keeps what it is told.
class InterlocutorPreparar : public Interlocutor
{
public:
    void Avisar(Titulo, std::string_view texto) override { avisos.push_back(AnsiAUtf8(texto)); }
    Respuesta Preguntar(std::string_view) override { return Respuesta::Si; }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}
    std::vector<std::string> avisos;
};

// The working tables of the run live in a scratch program folder.
class CarpetaTrabajo
{
public:
    CarpetaTrabajo()
        : m_ruta(std::filesystem::temp_directory_path()
                 / ("selvario-bench-"
                    + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(m_ruta);
    }
    ~CarpetaTrabajo()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_ruta, ec);
    }
    const std::filesystem::path& Ruta() const { return m_ruta; }

private:
    std::filesystem::path m_ruta;
};

int Sesiones()
{
    int n = 0;
    for (int s = 0; s <= UltimaSesion && s < CapSesion; ++s)
        if (CabezaCadena(s) == s)
            ++n;
    return n;
}

int Conexiones()
{
    int n = 0;
    for (int c = 1; c < NumConexiones; ++c)
        if (ContarLineasConex(c) > 0)
            ++n;
    return n;
}

// Loads the file and prepares it as a generation does (keys, checks with
// the warnings answered Yes, numbering, stacking), then prints the figures
// and every error and warning listed. Data with errors is still a success;
// "stacked" says whether the sessions and parts counted are the new stack
// or, when the run stopped before it, those of the file.
int Preparar(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return Uso();
    InterlocutorBanco carga;
    if (!LeerDatos(carga, args[1]))
        return Error(carga.ultimo);

    CarpetaTrabajo carpeta;
    InterlocutorPreparar usuario;
    TDataMod modulo(carpeta.Ruta(), usuario);
    if (!modulo.CrearTablas(usuario))
        return Error(usuario.avisos.empty() ? "" : usuario.avisos.back());
    ComprobacionesActivas = true;
    ClavesPendientes = true;
    PreguntarComprobaciones = true;

    const auto t0 = std::chrono::steady_clock::now();
    TrabajoNumerar trabajo;
    const bool apilado = Numerar(usuario, trabajo, ServiciosNumerarConComprobaciones(modulo))
                         && Apilar(usuario, trabajo);
    const auto t1 = std::chrono::steady_clock::now();

    // The list holds headings, errors and, after their heading, warnings;
    // the run-wide "no lines" entry is an error without a line.
    const std::string advertencias = Traducir("SADVERTENCIAS", "ADVERTENCIAS");
    const std::string sinLineas = Traducir("SNoHayAsig", "No hay asignaturas para colocar.");
    int errores = 0;
    int avisos = 0;
    std::string mensajes;
    auto anadir = [&mensajes](const std::string& texto) {
        mensajes += (mensajes.empty() ? "" : ", ") + Json(texto);
    };
    bool enAvisos = false;
    for (const RegError& r : LeerTablaErrores(modulo)) {
        if (r.linea < 0 && r.tabla.empty() && r.texto == advertencias) {
            enAvisos = true;
            continue;
        }
        if (r.linea < 0 && !(r.tabla.empty() && r.texto == sinLineas))
            continue;
        ++(enAvisos ? avisos : errores);
        anadir(AnsiAUtf8(r.texto));
    }
    for (const std::string& aviso : usuario.avisos) {
        ++errores;
        anadir(aviso);
    }

    std::printf("{\"lines\": %d, \"sessions\": %d, \"parts\": %d, \"connections\": %d, "
                "\"errors\": %d, \"warnings\": %d, \"messages\": [%s], \"stacked\": %s, "
                "\"seconds\": %.3f}\n",
                NumAsig, Sesiones(), UltimaSesion + 1, Conexiones(), errores, avisos,
                mensajes.c_str(), apilado ? "true" : "false",
                std::chrono::duration<double>(t1 - t0).count());
    return 0;
}

// The headless host with the program's own data checks, as the generation
// dialog runs them: they order the lines for the numbering.
class AnfitrionBanco : public AnfitrionSinVentana
{
public:
    AnfitrionBanco(TDataMod& dm, OpcionesGeneracion opciones, Interlocutor* usuario)
        : AnfitrionSinVentana(std::move(opciones), usuario), m_dm(dm)
    {
    }
    ServiciosNumerar Servicios() override { return ServiciosNumerarConComprobaciones(m_dm); }

private:
    TDataMod& m_dm;
};

// The rules the placement test refused sessions for, as a JSON object of
// counts ({"Celdas": 2, ...}).
std::string ReglasRehusadas(const std::vector<SesionRehusada>& rehusadas)
{
    static const char* const nombres[] = {"Ninguna",    "Dia",       "Profesor",    "Aula",
                                          "Celdas",     "Prohibida", "Condicion",   "Asignatura",
                                          "HorasDia",   "Edificio",  "Alternancia", "Ponderacion",
                                          "Contiguidad"};
    std::map<std::string, int> cuentas;
    for (const SesionRehusada& r : rehusadas)
        ++cuentas[nombres[static_cast<int>(r.rehuse.regla)]];
    std::string texto = "{";
    for (const auto& [nombre, n] : cuentas)
        texto += (texto.size() > 1 ? ", " : "") + Json(nombre) + ": " + std::to_string(n);
    return texto + "}";
}

// The processor time of this process and of the workers it waited for.
double SegundosCpu()
{
    double s = 0;
    for (int quien : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage uso{};
        getrusage(quien, &uso);
        s += static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
             + static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    }
    return s;
}

// Loads a data file, prepares it, runs a generation without a window to its
// end and checks the result: its parts and cells recomputed, and every
// session asked of the engine's placement test.
int GenerarHorario(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Uso();
    OpcionesGeneracion opciones;
    if (const std::string m = Opcion(args, "--mode"); !m.empty())
        opciones.modo = m;
    if (const std::string p = Opcion(args, "--power"); !p.empty())
        opciones.potencia = std::clamp(std::atoi(p.c_str()), 1, 6);
    if (const std::string semilla = Opcion(args, "--seed"); !semilla.empty())
        opciones.semilla = static_cast<std::uint32_t>(std::strtoul(semilla.c_str(), nullptr, 10));
    opciones.avanzada = std::find(args.begin(), args.end(), "--advanced") != args.end();
    // The options of the conditions tree: 0 "No", 1 "Si", 2 "Obligatoria".
    const std::pair<const char*, int*> condiciones[] = {
        {"--weighting", &opciones.ponderacion},     {"--alternation", &opciones.alternancia},
        {"--contiguity", &opciones.contiguidad},    {"--preferences", &opciones.preferencias},
        {"--prohibitions", &opciones.prohibiciones}, {"--min-sessions", &opciones.minimoSesiones},
        {"--building-cuts", &opciones.edificioCortes}};
    for (const auto& [nombre, valor] : condiciones)
        if (const std::string v = Opcion(args, nombre); !v.empty())
            *valor = std::clamp(std::atoi(v.c_str()), 0, 2);
    const std::string salida = Opcion(args, "--out");
    // The exact completion: what "Generar" runs with its defaults, the
    // ladder of tries on every core (--workers 1: in this process).
    opciones.completar = std::find(args.begin(), args.end(), "--complete") != args.end();
    if (const std::string n = Opcion(args, "--complete-seconds"); !n.empty())
        opciones.segundosCompletar = std::max(std::atoi(n.c_str()), 0);
    opciones.nucleos = 0;
    std::error_code ec;
    const std::filesystem::path propio = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        opciones.programaTrabajador = {propio.string()};
    if (const std::string n = Opcion(args, "--workers"); !n.empty())
        opciones.nucleos = std::max(std::atoi(n.c_str()), 0);
    if (const std::string n = Opcion(args, "--improve-seconds"); !n.empty())
        opciones.segundosMejorar = std::max(std::atoi(n.c_str()), -1);
    // Each problem the completion hands its SAT solver, written in DIMACS
    // for selvario-solucionadores.
    OpcionesCompletar opcionesCompletar;
    if (const std::string carpeta = Opcion(args, "--dump-subproblems"); !carpeta.empty()) {
        std::error_code error;
        std::filesystem::create_directories(carpeta, error);
        if (error)
            return Error(carpeta + ": " + error.message());
        opcionesCompletar.carpetaProblemas = carpeta;
    }

    // The questions of the preparation (checks, saving) are answered Yes;
    // the headless host saves nothing of its own.
    InterlocutorBanco usuario(Respuesta::Si);
    if (!LeerDatos(usuario, args[1]))
        return Error(usuario.ultimo);
    // A full generation rebuilds every part; the other modes keep the fixed
    // ones where they are.
    const std::vector<ParteFija> fijas =
        opciones.modo == "PonerTodas" ? std::vector<ParteFija>{} : PosicionesFijas();
    // The data checks write their list into the working tables.
    CarpetaTrabajo carpeta;
    TDataMod modulo(carpeta.Ruta(), usuario);
    if (!modulo.CrearTablas(usuario))
        return Error(usuario.ultimo);
    ComprobacionesActivas = true;
    // As the generation command does: a full generation asks whether to run
    // the further checks (answered Yes), which also weigh how busy each
    // group, teacher and room is for the order of the lines.
    PreguntarComprobaciones = opciones.modo == "PonerTodas";
    AnfitrionBanco anfitrion(modulo, opciones, &usuario);
    EstadoBusqueda busqueda;
    busqueda.CarpetaProblemas = opcionesCompletar.carpetaProblemas;
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    const ComprobacionHorario c = ComprobarHorario(fijas, NivProhib == 0 || GenAvanzada != 0);
    // The timetable is valid when its parts and cells agree, no fixed part
    // moved, and the engine's placement test accepts every session where it
    // stands (ComprobarColocadas): the rules are written there once.
    std::vector<SesionRehusada> rehusadas;
    ComprobarColocadas(busqueda, &rehusadas);
    const bool valido =
        c.anillosRotos == 0 && c.celdasErroneas == 0 && c.fijasMovidas == 0 && rehusadas.empty();
    std::string completado;
    if (opciones.completar) {
        const ResultadoCompletar& rc = busqueda.Completado;
        const GanadorEscalera& g = busqueda.Ganador;
        // The completion runs inside the generation: where the data checks
        // stopped it, nothing was completed.
        const bool preparada = !HayErrores && SolucionOrganizada;
        const std::string motivo =
            preparada ? AnsiAUtf8(rc.motivo)
                      : "the data checks stopped the generation: nothing to complete";
        char texto[768];
        std::snprintf(texto, sizeof texto,
                      ", \"workers\": %d, \"winner\": %d, \"winner_seed\": %u, "
                      "\"winner_power\": %d, \"tries\": %d, \"work\": %lld, "
                      "\"work_to_whole\": %lld, "
                      "\"seconds_to_whole\": %.3f, \"completed\": %d, \"moved\": %d, "
                      "\"proved_impossible\": %d, \"neighbourhoods\": %d, \"reason\": %s",
                      g.trabajadores, g.trabajador, g.semilla, g.potencia, g.intentos, g.sondeos,
                      g.sondeosEntero, g.segundosEntero, rc.colocadas, rc.movidas,
                      static_cast<int>(rc.imposibles.size()), rc.vecindarios, Json(motivo).c_str());
        completado = texto;
    }
    if (!salida.empty()) {
        RutaDatos = salida;
        if (!GuardarDatos(usuario, salida))
            return Error(usuario.ultimo);
    }
    std::printf("{\"parts\": %d, \"placed\": %d, \"unplaced\": %d, \"sessions\": %d, "
                "\"sessions_unplaced\": %d, \"seconds\": %.3f, \"cpu_seconds\": %.3f, "
                "\"evaluations\": %lld, "
                "\"evaluations_per_second\": %.0f, "
                "\"teacher_gaps\": %d, \"p_cells\": %d, \"x_cells\": %d, "
                "\"double_bookings\": %d, \"restarts\": %d, \"finished\": %s, "
                "\"oracle_refused\": %d, \"refused_rules\": %s, \"valid\": %s%s}\n",
                c.partes, c.colocadas, c.noColocadas, c.sesiones, c.sesionesNoColocadas, r.segundos,
                SegundosCpu(), r.evaluaciones,
                r.segundos > 0 ? static_cast<double>(r.evaluaciones) / r.segundos : 0.0,
                c.huecosProfes, c.celdasP, c.celdasX, c.dobles, r.reinicios,
                r.llegoAlFin ? "true" : "false", static_cast<int>(rehusadas.size()),
                ReglasRehusadas(rehusadas).c_str(), valido ? "true" : "false", completado.c_str());
    return valido ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Uso();
    // A worker of a generation on several cores is this same program.
    if (args[0] == ArgumentoTrabajador)
        return EjecutarTrabajador(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!ReservarMemoria())
        return Error("MEMORIA INSUFICIENTE");
    // The settings start at their defaults, as the program's own start
    // leaves them: the configuration file written beside an output data
    // file then holds the program's cell layouts, not empty ones.
    ConfiguracionPorDefecto(ConfigDatos);
    int resultado;
    if (args[0] == "school")
        resultado = Escuela(args);
    else if (args[0] == "copy")
        resultado = Copiar(args);
    else if (args[0] == "time")
        resultado = Medir(args);
    else if (args[0] == "prepare")
        resultado = Preparar(args);
    else if (args[0] == "generate")
        resultado = GenerarHorario(args);
    else if (args[0] == "import-fet")
        resultado = ImportarFetBanco(args);
    else
        resultado = Uso();
    LiberarMemoria();
    return resultado;
}
