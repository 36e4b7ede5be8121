// Sequences of the edits the data frame and the solution window make, run
// through the functions their commands call, on a small school with a
// timetable, with the saves, backups and saved states among them. The
// input is read as a list of operations (OrdenesEdicion.h), each an opcode
// byte and the bytes it takes. Each sequence starts from the school
// without data errors; an operation opens the one with errors.
//
// Checked after the operations that call for it:
// - a save, a backup or a saved state changes nothing in the model, the
//   data frame or what the solution window holds (a save of the data file
//   clears the modified flags);
// - a paste or a permutation the report refused leaves the timetable as it
//   was; a state saved while the report is open holds the timetable before
//   the change;
// - what the user picked in each of two solution windows (the teacher,
//   group or room, the day and the hour, in each of their six views) is,
//   through sorts, teachers, groups and rooms added and deleted, other
//   hours shown and the navigator, the cell the window draws selected and
//   its commands act on, or was let go because its view no longer shows
//   it;
// - what the solution window holds by number (the cut or copied session,
//   the cells marked to permute, each view's selected session, the current
//   row of a report page as a row's command reads it) is after every
//   operation the same part of the
//   same session of the same line, or was let go, across every
//   renumbering of the parts: the regeneration, a generation, the unit
//   change and a shorter or longer day (Parámetros generales), Nueva
//   solución, a state recovered, a line deleted and its slot taken; the
//   free text copied keeps its slot and words, or was let go; and every
//   renumbering handed its numbering to what is held;
// - after a numbering that succeeded, each line has the parts its notation
//   asks; a new line in a deleted line's slot inherits none of its parts;
// - no session part names a free subject, teacher, group or room slot;
// - after a run with the exact completion and the completion alone, the
//   engine's own test accepts every session where it stands (but fixed
//   ones the user put where it would not), and the timetable recomputed
//   from the parts has no double booking and no fixed session moved, and
//   without fixed sessions it is valid and uses no prohibited cell.
// After every sequence the data set is saved as the main window saves it:
// each view's selected session, opened again with the configuration file
// written beside it, is the same session of an equal line, or none;
// no part in the file names a free slot of any kind; the program's own
// reader opens the file and builds the model that was saved; opened as the
// program opens it and saved again, it gives the same bytes. The files the
// sequence's saves, backups and states wrote open the same way.
//
// Left out, because they exist only inside the windows' widgets: typing
// through the grids' editors (their checks of what is typed), the cross
// table's cell editing and the solution window's drag and drop. The
// generation runs the headless host of the benchmarks, stopped after a few
// hundred evaluations; with the exact completion, after a count of the
// host's polls, on a clock that counts them.

#include "fuzz/Comun.h"
#include "fuzz/ComprobacionesEdicion.h"
#include "fuzz/DatosEdicion.h"
#include "fuzz/OrdenesEdicion.h"
#include "fuzz/VentanasEdicion.h"

#include "bench/GeneracionSinVentana.h"

#include "solution/EditarSesion.h"
#include "solution/EstadoSoluc.h"
#include "solution/FilasInformes.h"
#include "solution/InformeColocacion.h"
#include "solution/Informes.h"
#include "solution/Intercambios.h"
#include "solution/Primitivas.h"

#include "editing/CambiosDatos.h"
#include "editing/EdicionLineas.h"
#include "editing/PaginasDatos.h"
#include "editing/ServiciosEdicion.h"
#include "editing/TablaMemoriaAsig.h"

#include "engine/Combinaciones.h"
#include "engine/Completar.h"
#include "engine/Generacion.h"
#include "engine/NuevaSolucion.h"
#include "engine/Regenerar.h"
#include "engine/RegenerarParaEscribir.h"

#include "tables/BaseDatos.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Estados.h"
#include "core/FicheroDatos.h"
#include "core/IdentidadLineas.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ParametrosGenerales.h"
#include "core/Programa.h"
#include "core/Respaldo.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <algorithm>
#include <chrono>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The input read a byte at a time; past its end every byte is 0.
class Lector
{
public:
    Lector(const std::uint8_t* datos, std::size_t n) : m_datos(datos), m_n(n) {}
    bool Quedan() const { return m_k < m_n; }
    int Byte() { return m_k < m_n ? m_datos[m_k++] : 0; }
    // One of the texts, chosen by the next byte.
    template <std::size_t N>
    const char* Uno(const char* const (&textos)[N])
    {
        return textos[static_cast<std::size_t>(Byte()) % N];
    }

private:
    const std::uint8_t* m_datos;
    std::size_t m_n;
    std::size_t m_k = 0;
};

InterlocutorMudo& Usuario()
{
    static InterlocutorMudo usuario(Respuesta::Si);
    return usuario;
}

const ServiciosMarcoDatos& Servicios()
{
    static const ServiciosMarcoDatos servicios =
        ServiciosMarcoConComprobaciones(fuzz::Dm(), Usuario());
    return servicios;
}

// The tables the frame's row commands act on, the lines first.
Cursor TDataMod::*const Tablas[] = {&TDataMod::TablaAsig, &TDataMod::TablaNomAsg,
                                    &TDataMod::TablaProf, &TDataMod::TablaGrup,
                                    &TDataMod::TablaAula};
Cursor TDataMod::*const Entidades[] = {&TDataMod::TablaProf, &TDataMod::TablaGrup,
                                       &TDataMod::TablaAula};

// The current row of tabla moved to the one the byte names; false when the
// table has none.
bool IrA(Cursor& tabla, int byte)
{
    if (tabla.Estado() != EstadoCursor::Navegando && !tabla.Grabar())
        tabla.CancelarEdicion();
    const int filas = tabla.Cuenta();
    return filas > 0 && tabla.IrAFila(byte % filas);
}

// A field written as the grids write it: the row put in edit state, the
// text written (the data-change handlers copy it into the model) and the
// row posted; a post refused cancels the edit.
void EscribirCampo(Cursor& tabla, const char* campo, const std::string& texto)
{
    if (tabla.Campo(campo) < 0 || !tabla.Editar())
        return;
    tabla.Escribir(campo, texto);
    if (!tabla.Grabar())
        tabla.CancelarEdicion();
}

// An abbreviation of a record of the table in use, or a new text.
std::string Abreviatura(Lector& lector, Cursor& tabla)
{
    const int b = lector.Byte();
    if (b & 1) {
        static const char* const nuevas[] = {"X", "NUEVO", "A1", "*", "", "MAT", "1A", "P1"};
        return nuevas[(b >> 1) % std::size(nuevas)];
    }
    if (!IrA(tabla, b >> 1))
        return "";
    return tabla.Texto("ABREV");
}

void CambiarLinea(Lector& lector, TDataMod& dm)
{
    Cursor& lineas = dm.TablaAsig;
    if (!IrA(lineas, lector.Byte()))
        return;
    static const char* const sesiones[] = {"1", "2", "11", "111", "21", "3", "1111", "22", ""};
    static const char* const horas[] = {"1", "2", "3", "4", "5", "0"};
    static const char* const conexiones[] = {"", "1", "2", "3", "001"};
    const int marca = lineas.Marca();
    switch (lector.Byte() % 8) {
    case 0:
        EscribirCampo(lineas, "SESI", lector.Uno(sesiones));
        break;
    case 1:
        EscribirCampo(lineas, "NHORAS", lector.Uno(horas));
        break;
    case 2:
        EscribirCampo(lineas, "NCON", lector.Uno(conexiones));
        break;
    case 3:
        EscribirCampo(lineas, "PROF", "*");
        break;
    case 4:
        EscribirCampo(lineas, "AULA", "*");
        break;
    case 5:
        EscribirCampo(lineas, "PROF", Abreviatura(lector, dm.TablaProf));
        break;
    case 6:
        EscribirCampo(lineas, "GRUP", Abreviatura(lector, dm.TablaGrup));
        break;
    default:
        EscribirCampo(lineas, "ASIG", Abreviatura(lector, dm.TablaNomAsg));
        break;
    }
    lineas.IrAMarca(marca);
}

// A new line after the current one, with a subject, group, teacher and
// notation, as typed into the new row.
void InsertarLinea(Lector& lector, TDataMod& dm, EdicionLineas& edicion)
{
    Cursor& lineas = dm.TablaAsig;
    IrA(lineas, lector.Byte());
    edicion.InsertarLinea();
    if (lineas.Estado() != EstadoCursor::Insertando)
        return;
    static const char* const sesiones[] = {"1", "2", "11", "111", "21"};
    const std::string asig = Abreviatura(lector, dm.TablaNomAsg);
    const std::string grup = Abreviatura(lector, dm.TablaGrup);
    const std::string prof = Abreviatura(lector, dm.TablaProf);
    const char* sesi = lector.Uno(sesiones);
    lineas.Escribir("ASIG", asig);
    lineas.Escribir("GRUP", grup);
    lineas.Escribir("PROF", prof);
    lineas.Escribir("SESI", sesi);
    if (!lineas.Grabar())
        lineas.CancelarEdicion();
}

void Renombrar(Lector& lector, TDataMod& dm)
{
    Cursor& tabla = dm.*Tablas[1 + lector.Byte() % 4];
    if (!IrA(tabla, lector.Byte()))
        return;
    static const char* const nombres[] = {"X", "NUEVO", "A1", "*", "", "MAT", "1A", "P1", "Z9"};
    EscribirCampo(tabla, "ABREV", lector.Uno(nombres));
}

void AnadirEntidad(Lector& lector, TDataMod& dm)
{
    Cursor& tabla = dm.*Entidades[lector.Byte() % 3];
    if (tabla.Estado() != EstadoCursor::Navegando && !tabla.Grabar())
        tabla.CancelarEdicion();
    tabla.Anadir();
    if (tabla.Estado() == EstadoCursor::Navegando)
        return; // stored at once by its new-record handler, or refused
    if (!tabla.Grabar())
        tabla.CancelarEdicion();
}

void BorrarEntidad(Lector& lector, TDataMod& dm)
{
    Cursor& tabla = dm.*Entidades[lector.Byte() % 3];
    if (IrA(tabla, lector.Byte()))
        tabla.Borrar();
}

// What a sequence has done that its checks follow.
struct Secuencia
{
    // Raised whenever the parts may have been numbered again (a
    // regeneration, a generation, an open): the watch over the parts of
    // deleted lines ends.
    int numeracion = 0;
    // What the solution window held by number after the last operation.
    fuzz::Retenidas retenidas;
    // The current row of a report page.
    fuzz::FilaRetenida fila;
    // The saved state kept for a recovery, 0 none.
    int estado = 0;
    fuzz::LineasBorradas borradas;
    // The timetable before the change in hand (as the solution window keeps
    // it for the report's Salvar estado) and the data file it makes.
    std::vector<RegSesion> antes;
    fuzz::Bytes bytesAntes;
    // The last files the saves, backups and states wrote.
    std::vector<fuzz::Bytes> escritos;
};

Secuencia& Hecho()
{
    static Secuencia secuencia;
    return secuencia;
}

void Escrito(fuzz::Bytes bytes)
{
    std::vector<fuzz::Bytes>& escritos = Hecho().escritos;
    if (std::find(escritos.begin(), escritos.end(), bytes) != escritos.end())
        return;
    if (escritos.size() == 2)
        escritos.erase(escritos.begin());
    escritos.push_back(std::move(bytes));
}

// The parts were numbered (anew): they hold as many parts as each line's
// notation asks, and what a solution window held by number names others.
void Numeradas()
{
    ++Hecho().numeracion;
    fuzz::ExigirPartesSegunNotacion();
}

// The regeneration of the solution window's entry.
int Reorganizar(TDataMod& dm)
{
    TrabajoNumerar trabajo;
    const int r = Regenerar(Usuario(), trabajo, ServiciosNumerarConComprobaciones(dm));
    if (r == 1)
        Numeradas();
    return r;
}

// Leaving a page of the data frame and entering the solution window, which
// regenerates the sessions when they are out of step and the automatic
// reorganisation is on.
void CambiarPagina(Lector& lector, TDataMod& dm)
{
    static const PaginaMarco paginas[] = {PaginaMarco::NomAsg, PaginaMarco::Profes,
                                          PaginaMarco::Grupos, PaginaMarco::Aulas,
                                          PaginaMarco::Asig,   PaginaMarco::Conex};
    SalirDePagina(dm, paginas[lector.Byte() % std::size(paginas)], Servicios(), "");
    if (ReorganizarAuto && !SolucionOrganizada && HayDatos)
        Reorganizar(dm);
}

// The gate every command that shows or acts on the timetable passes first,
// as the main window's: a change of the lines still waiting for its page's
// checks is checked, and the sessions brought up to date when they are out
// of step and the automatic reorganisation is on. The harness types into
// no cell, and its edits are of the lines' page.
void PasarPuerta(TDataMod& dm)
{
    if (EstructuraModificada)
        SalirDePagina(dm, PaginaMarco::Asig, Servicios(), "");
    if (HorarioPorActualizar())
        Reorganizar(dm);
    // What is held by number followed the regeneration; the command that
    // comes next may hold other sessions.
    fuzz::ExigirRetenidas(Hecho().retenidas);
    Hecho().retenidas = fuzz::Retenidas::Tomar();
}

// The headless host with the data checks of the generation dialog's host,
// whose regenerations are checked as the window's are.
class AnfitrionComprobado : public AnfitrionSinVentana
{
public:
    AnfitrionComprobado(OpcionesGeneracion opciones, TDataMod& dm, Interlocutor& usuario)
        : AnfitrionSinVentana(std::move(opciones), &usuario), m_dm(dm)
    {
    }
    ServiciosNumerar Servicios() override { return ServiciosNumerarConComprobaciones(m_dm); }
    int Regenerar(TrabajoNumerar& trabajo) override
    {
        const int r = ::Regenerar(Usuario(), trabajo, Servicios());
        if (r == 1)
            Numeradas();
        return r;
    }

private:
    TDataMod& m_dm;
};

// As the generation command starts a run: the tables read back first. The
// options of a run at the lowest power.
OpcionesGeneracion AntesDeGenerar(TDataMod& dm, const char* modo, std::uint32_t semilla)
{
    LeerTablasAMemoria(dm, Servicios(), "");
    GrabarAsigEnTabla(dm);
    OpcionesGeneracion opciones;
    opciones.modo = modo;
    opciones.potencia = 1;
    opciones.semilla = semilla;
    return opciones;
}

void CorrerGeneracion(AnfitrionSinVentana& anfitrion, EstadoBusqueda& busqueda)
{
    GeneracionEnCurso = true;
    GenerarSinVentana(anfitrion, busqueda);
    GeneracionEnCurso = false;
    // A run may stack the parts anew.
    ++Hecho().numeracion;
}

// A generation at the lowest power, as the generation command starts it,
// stopped after a few hundred evaluations.
void GenerarPoco(TDataMod& dm, const char* modo, std::uint32_t semilla)
{
    AnfitrionComprobado anfitrion(AntesDeGenerar(dm, modo, semilla), dm, Usuario());
    EstadoBusqueda busqueda;
    anfitrion.AlSondear = [&busqueda] {
        if (busqueda.NumEvaluaciones > 300)
            PararGeneracion(busqueda);
    };
    CorrerGeneracion(anfitrion, busqueda);
    // The window shows the new lines' states: the frame is written again.
    CopiaInicialMarcoDatos(dm, 0, Servicios());
}

// The host of a run that replays the same: its clock counts the polls, a
// thousandth of a second each, so that every limit in time the engine keeps
// is a count of polls; and it stops the run it is given after a number of
// them.
class AnfitrionContado : public AnfitrionComprobado
{
public:
    AnfitrionContado(OpcionesGeneracion opciones, TDataMod& dm, Interlocutor& usuario)
        : AnfitrionComprobado(std::move(opciones), dm, usuario)
    {
        AlSondear = [this] {
            if (++m_sondeos > m_tope && m_busqueda)
                PararGeneracion(*m_busqueda);
        };
    }
    double TiempoTotal() override { return static_cast<double>(m_sondeos) / 1000; }
    // busqueda is stopped after sondeos more polls.
    void Limitar(EstadoBusqueda& busqueda, long long sondeos)
    {
        m_busqueda = &busqueda;
        m_tope = m_sondeos + sondeos;
    }

private:
    long long m_sondeos = 0, m_tope = 0;
    EstadoBusqueda* m_busqueda = nullptr;
};

// Whether part p or another part of its session is fixed.
bool SesionFija(int p)
{
    int k = p;
    for (int pasos = 0; pasos <= UltimaSesion && k >= 0 && k <= UltimaSesion; ++pasos) {
        if (VecSesion[k].Estado & EstadoFija)
            return true;
        k = VecSesion[k].Siguiente;
        if (k == p)
            break;
    }
    return false;
}

// The timetable a completion left, checked: the engine's own test
// (ComprobarColocadas) accepts every session where it stands, but the fixed
// ones, which the user may have put where it would not; recomputed from the
// parts, it has no double booking, broken ring or cell out of step, and no
// session of fijas (the fixed ones before) moved; with no session fixed, it
// is valid and uses no prohibited or unavailable cell.
void ExigirCompletadoValido(AnfitrionContado& anfitrion, const std::vector<ParteFija>& fijas)
{
    EstadoBusqueda oraculo;
    IniciarGeneracion(oraculo, ModoGenerar, 0);
    anfitrion.LeerCondiciones(oraculo);
    anfitrion.Limitar(oraculo, 1LL << 40);
    std::vector<int> rehusadas;
    ComprobarColocadas(anfitrion, oraculo, &rehusadas);
    for (int p : rehusadas)
        if (!SesionFija(p)) {
            std::fprintf(stderr, "Part %d (line %d) at %d refused.\n", p, VecSesion[p].Asig,
                         VecSesion[p].Posicion);
            fuzz::Exigir(false, "the engine's own test accepts every session a run and the "
                                "completion placed, where it stands");
        }
    const ComprobacionHorario c = ComprobarHorario(fijas, NivProhib == 0 || GenAvanzada != 0);
    if (c.dobles || c.anillosRotos || c.celdasErroneas || c.fijasMovidas)
        std::fprintf(stderr,
                     "%d double bookings, %d broken rings, %d cells out of step, %d fixed "
                     "moved.\n",
                     c.dobles, c.anillosRotos, c.celdasErroneas, c.fijasMovidas);
    fuzz::Exigir(!c.dobles && !c.anillosRotos && !c.celdasErroneas && !c.fijasMovidas,
                 "a completed timetable has no double booking, broken ring or cell out of step, "
                 "and no fixed session moved");
    bool conFijas = false;
    for (int p = 0; p <= UltimaSesion && !conFijas; ++p)
        conFijas = EsParteReal(VecSesion[p]) && (VecSesion[p].Estado & EstadoFija);
    if (!conFijas)
        fuzz::Exigir(c.valido && c.celdasX + c.celdasZ == 0,
                     "a completed timetable without fixed sessions is valid and uses no "
                     "prohibited cell");
}

// Generar with the exact completion on, as the generation command starts
// it (the tables read back first), then the completion alone over what the
// run left; each stopped after a number of the host's polls the input
// gives, on the polls' clock, so that an input replays the same. What the
// completion leaves is checked (ExigirCompletadoValido).
void GenerarYCompletar(Lector& lector, TDataMod& dm)
{
    static const char* const modos[] = {"PonerTodas", "PonerNoColocadas"};
    const char* modo = lector.Uno(modos);
    const auto semilla = static_cast<std::uint32_t>(lector.Byte());
    const int b = lector.Byte();
    // A run of the fixtures' school places every session in a few dozen
    // evaluations: most runs stop before, leaving sessions to complete; a
    // run that ends before its polls are spent completes with the rest.
    const long long sondeosRun = 3LL * (b & 15);
    const long long sondeosCompletar = 50LL * (1 + (b >> 4));
    PasarPuerta(dm);
    OpcionesGeneracion opciones = AntesDeGenerar(dm, modo, semilla);
    opciones.completar = true;
    opciones.segundosCompletar = 0; // no limit in time: the polls stop it
    AnfitrionContado anfitrion(opciones, dm, Usuario());
    EstadoBusqueda busqueda;
    anfitrion.Limitar(busqueda, sondeosRun);
    CorrerGeneracion(anfitrion, busqueda);
    // The completion works on parts in step with their lines: a run whose
    // data failed its checks left them as they were.
    if (HayDatos && !HayErrores && SolucionOrganizada) {
        const std::vector<ParteFija> fijas = PosicionesFijas();
        EstadoBusqueda completa;
        IniciarGeneracion(completa, modo, semilla);
        anfitrion.LeerCondiciones(completa);
        anfitrion.Limitar(completa, sondeosCompletar);
        CompletarHorario(anfitrion, completa);
        ExigirCompletadoValido(anfitrion, fijas);
    }
    // The window shows the new lines' states: the frame is written again.
    CopiaInicialMarcoDatos(dm, 0, Servicios());
}

RegEntidad* Horario(int clase)
{
    return clase == 0 ? VecProf : clase == 1 ? VecGrup : VecAula;
}

void FijarOQuitar(Lector& lector)
{
    RegEntidad* vec = Horario(lector.Byte() % 3);
    const int entidad = lector.Byte() % 8;
    const int dia = lector.Byte() % std::max(NumDias, 1);
    const int media = lector.Byte() % std::max(2 * NumHoras, 1);
    switch (lector.Byte() % 3) {
    case 0:
        FijarSesion(vec, entidad, dia, media);
        break;
    case 1:
        MarcarSesion(vec, entidad, dia, media);
        break;
    default:
        QuitarSesion(vec, entidad, dia, media);
        break;
    }
}

// The exchange of the teachers of two lines' subject and group, as the
// exchange dialog asks it; the lines changed are written into their table.
void IntercambiarProfes(Lector& lector, TDataMod& dm)
{
    const auto texto = [](const auto& campo) {
        return std::string_view(campo, strnlen(campo, sizeof campo));
    };
    const auto linea = [&](char(&asig)[5], char(&grup)[5], char(&prof)[5]) {
        const int s = NumAsig > 0 ? lector.Byte() % NumAsig : 0;
        if (NumAsig <= 0 || VecAsig[s].Id == Ninguno)
            return;
        CopiarTexto(asig, texto(VecAsig[s].ASIG));
        CopiarTexto(grup, texto(VecAsig[s].GRUP));
        CopiarTexto(prof, texto(VecAsig[s].PROF));
    };
    PeticionIntercambio = RegPeticionIntercambio{};
    linea(PeticionIntercambio.Asig1, PeticionIntercambio.Grup1, PeticionIntercambio.Prof1);
    linea(PeticionIntercambio.Asig2, PeticionIntercambio.Grup2, PeticionIntercambio.Prof2);
    std::vector<int> lineas;
    const auto aceptar = [](const InformeCambio&) { return 1; };
    if (IntercambiarProfesores(Usuario(), aceptar, &lineas) != 2)
        GrabarProfAsigEnTabla(dm, lineas);
}

// Whether a session part names a slot that is free: a subject, a teacher,
// group or room (as stacked, assigned or reassigned) and, with lineas, a
// line. Says which.
bool ParteConSlotLibre(bool lineas)
{
    const auto libre = [](std::int32_t i, const auto* vec, int cuenta, int capacidad) {
        return i >= 0 && i < capacidad && (i >= cuenta || vec[i].Id == Ninguno);
    };
    for (int p = 0; p <= UltimaSesion; ++p) {
        const RegSesion& s = VecSesion[p];
        const char* libera = nullptr;
        if (lineas && libre(s.Asig, VecAsig, NumAsig, CapAsig))
            libera = "line";
        else if (libre(s.NomAsg, VecNomAsg, NumNomAsg, CapNomAsg))
            libera = "subject name";
        for (std::int32_t g : {s.Grup, s.GrupReasig})
            if (libre(g, VecGrup, NumGrup, CapGrup))
                libera = "group";
        for (std::int32_t r : {s.Prof, s.ProfAsignado, s.ProfAsignadoAnt, s.ProfReasig})
            if (libre(r, VecProf, NumProf, CapProf))
                libera = "teacher";
        for (std::int32_t a : {s.Aula, s.AulaAsignada, s.AulaAsignadaAnt, s.AulaReasig})
            if (libre(a, VecAula, NumAula, CapAula))
                libera = "room";
        if (libera) {
            std::fprintf(stderr, "Part %d (line %d) names a free %s slot.\n", p, s.Asig, libera);
            return true;
        }
    }
    return false;
}

// The checks after every operation: the model in range, and no part naming
// a subject, teacher, group or room that is gone (their deletion lets the
// parts go at once; a deleted line's parts may wait for the writer).
void ExigirEnMemoria()
{
    fuzz::ExigirModeloEnRango();
    fuzz::Exigir(!ParteConSlotLibre(false),
                 "no session part names a free subject, teacher, group or room slot");
}

// Archivos > Salvar datos: the rows nobody typed into dropped and the data
// file written. The write changes nothing but the modified flags, which it
// clears. Answers the bytes written.
fuzz::Bytes Salvar(TDataMod& dm)
{
    DescartarFilasPorLlenar(dm, true);
    const fuzz::Instantanea antes(dm);
    fuzz::Exigir(GuardarDatos(Usuario(), RutaDatos, nullptr, ServiciosEscrituraDatos()) == 1,
                 "the data file is written");
    fuzz::Exigir(!DatosModificados && !SolucionModificada,
                 "a write of the data file clears the modified flags");
    fuzz::ExigirIgual(dm, antes, false, "a save changes nothing in the model");
    ExigirEnMemoria();
    return fuzz::Leer(RutaDatos);
}

// The backup coming due: the model written as it stands, nothing changed.
void Respaldar(TDataMod& dm)
{
    std::chrono::steady_clock::time_point ahora{};
    RelojRespaldo reloj([&ahora] { return ahora; });
    ahora += std::chrono::hours(2); // past the longest interval
    const fuzz::Instantanea antes(dm);
    const int escrito = reloj.ComprobarRespaldo(Usuario(), ServiciosEscrituraDatos());
    fuzz::Exigir(escrito == 1 || !HayDatos, "the backup is written");
    fuzz::ExigirIgual(dm, antes, true, "a backup changes nothing in the model");
    if (escrito)
        Escrito(fuzz::Leer(RutaRespaldo()));
}

// Salvar estado actual, or the report's Salvar estado while a change is in
// hand (enCambio): the state written, nothing changed. The report's holds
// the timetable before the change.
void GuardarEstado(TDataMod& dm, bool enCambio)
{
    const fuzz::Instantanea antes(dm);
    const int n =
        SalvarEstado(Usuario(), enCambio ? &Hecho().antes : nullptr, ServiciosEscrituraDatos());
    fuzz::Exigir(n > 0, "the state is written");
    fuzz::ExigirIgual(dm, antes, true, "a saved state changes nothing in the model");
    fuzz::Bytes estado = fuzz::Leer(RutaEstado(n));
    BorrarEstados(n);
    if (enCambio)
        fuzz::Exigir(estado == Hecho().bytesAntes,
                     "a state saved while a change is in hand holds the timetable before it");
    Escrito(std::move(estado));
}

struct CeldaElegida
{
    RegEntidad* vec = nullptr;
    int entidad = 0, dia = 0, media = 0;
};

// The cell a command of the solution window acts on, from three bytes: an
// odd first byte picks one of the taken cells (by a session or a free
// text) of every timetable in use;
// an even one (or an odd one when no cell is taken) a timetable of the
// first teachers, groups or rooms, the next two the day and the cell. As
// in the window, the cell is an hour's first half unless half hours are on.
CeldaElegida ElegirCelda(Lector& lector)
{
    const int b = lector.Byte();
    const int dia = lector.Byte();
    const int media = lector.Byte();
    const int celdasDia = std::max(CeldasDia(), 1);
    const int paso = UsarMediasHoras ? 1 : 2;
    if (b & orden::CeldaOcupada) {
        std::vector<CeldaElegida> ocupadas;
        for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
            for (int k = 0; k < CapProf; ++k)
                for (int c = 0; vec[k].Id == k && c < CeldasSemana(); c += paso)
                    if (ParteEnCelda(vec, k, c / celdasDia, c % celdasDia) >= 0
                        || BuscarTextoLibre(c / celdasDia, c % celdasDia, vec, k) >= 0)
                        ocupadas.push_back({vec, k, c / celdasDia, c % celdasDia});
        if (!ocupadas.empty())
            return ocupadas[static_cast<std::size_t>(b >> 1) % ocupadas.size()];
    }
    CeldaElegida celda;
    celda.vec = Horario((b >> 1) % 3);
    celda.entidad = (b >> 3) % 8;
    celda.dia = dia % std::max(NumDias, 1);
    celda.media = media % celdasDia / paso * paso;
    return celda;
}

// The solution windows and what the user picked in them.
fuzz::VentanasSoluc& Ventanas()
{
    static fuzz::VentanasSoluc ventanas;
    return ventanas;
}

// A press on the cell in the docked window, in a view of its timetable (the
// view of one entity or of all, as the entity's number is even or odd): the
// view's pick is that cell, and its selected session the one on it, or
// none.
void Pulsar(const CeldaElegida& c)
{
    Ventanas().Pulsar(0, c.entidad % 2 == 1, c.vec, c.entidad, c.dia, c.media);
}

void SeleccionarCopiada()
{
    if (SesionCopiada >= 0)
        SeleccionarSesion(SesionCopiada);
    else if (TextoLibreCopiado >= 0)
        SeleccionarTextoLibre(TextoLibreCopiado);
}

// Ctrl+X (cortar) or Ctrl+C on a cell of a timetable.
void CortarOCopiarSesion(Lector& lector, bool cortar)
{
    const CeldaElegida c = ElegirCelda(lector);
    Pulsar(c);
    CopiarCelda(c.vec, c.entidad, c.dia, c.media);
    SeleccionarCopiada();
    if (!cortar)
        return;
    QuitarCeldaCopiada(c.vec, c.entidad, c.dia, c.media);
    SeleccionarCopiada();
}

// How the user answers the dialogs of a change, read before it starts, one
// byte each: whether the backup comes due while the room question is open
// (bit 0) and its answer (Cancelar, the room it offers, a room in use);
// whether the backup comes due (bit 0) or Salvar estado is pressed (bit 1)
// while the report is open, and its answer (Poner, No poner, Poner y
// colocar las desplazadas).
struct Respuestas
{
    explicit Respuestas(Lector& lector) : aula(lector.Byte()), informe(lector.Byte()) {}
    int aula;
    int informe;
};

// The user of the solution window's changes.
class UsuarioSoluc : public InterlocutorMudo
{
public:
    UsuarioSoluc(const Respuestas& respuestas, TDataMod& dm)
        : InterlocutorMudo(Respuesta::Si), m_respuestas(respuestas), m_dm(dm)
    {
    }
    bool ElegirAula(std::string_view, std::string_view, bool, std::string& aula) override
    {
        const int b = m_respuestas.aula;
        if (b & 1)
            Respaldar(m_dm);
        switch ((b >> 1) % 3) {
        case 0:
            return false;
        case 1:
            return true;
        default:
            for (int k = 0, n = b >> 3; k < CapAula; ++k)
                if (VecAula[k].Id == k && n-- == 0)
                    aula = std::string(TextoDe(VecAula[k].ABREV));
            return true;
        }
    }

    // The report, shown and answered: 1 put, 2 do not put, 6 put and place
    // the displaced sessions again.
    int Informe()
    {
        const int b = m_respuestas.informe;
        if (b & 1)
            Respaldar(m_dm);
        if (b & 2)
            GuardarEstado(m_dm, true);
        static const int respuestas[] = {1, 2, 6, 2};
        return respuestas[(b >> 2) % std::size(respuestas)];
    }
    MostrarInforme Mostrar()
    {
        return [this](const InformeCambio&) { return Informe(); };
    }

private:
    const Respuestas& m_respuestas;
    TDataMod& m_dm;
};

// A change of the timetable by hand (a paste, a permutation), run as the
// solution window runs it: the timetable before it kept for the report's
// Salvar estado; refused (2), it leaves everything as it was; answered 6,
// the generation places the displaced sessions again.
void Cambiar(TDataMod& dm, const std::function<int()>& cambio)
{
    Secuencia& hecho = Hecho();
    hecho.antes.assign(VecSesion, VecSesion + std::clamp(UltimaSesion + 1, 0, CapSesion));
    // What a write holds: the sessions the lines call for.
    std::vector<RegSesion> alDia;
    hecho.bytesAntes.clear();
    fuzz::Exigir(CodificarDatos(hecho.bytesAntes,
                                ServiciosEscrituraDatos().sesionesAlDia(nullptr, alDia) == 1
                                    ? &alDia
                                    : nullptr)
                     == 1,
                 "the model can be saved");
    const fuzz::Instantanea antes(dm);
    const int a = cambio();
    if (a == 2)
        fuzz::ExigirIgual(dm, antes, true,
                          "a change the report refused leaves everything as it was");
    if (a == 6)
        GenerarPoco(dm, "PonerDesplazadas", 1);
}

// Ctrl+V on a cell: the cut or copied session (or free text) put there.
void PegarSesion(Lector& lector, TDataMod& dm)
{
    const CeldaElegida c = ElegirCelda(lector);
    BorrarCombinaciones(1);
    fuzz::ExigirMismaParte(SesionCopiada, Hecho().retenidas.copiada,
                           "the session cut or copied is the same part at the paste");
    SeleccionarCopiadaParaPoner();
    const Respuestas respuestas(lector);
    UsuarioSoluc usuario(respuestas, dm);
    Cambiar(dm, [&] {
        return PonerSesion(c.dia, c.media, usuario, InformeConDialogo(usuario, usuario.Mostrar()));
    });
}

// Permutar's Marcar on a cell (its session joins or leaves the cells to
// permute), or its Limpiar.
void MarcarCelda(Lector& lector)
{
    const CeldaElegida c = ElegirCelda(lector);
    if (lector.Byte() % 4 == 0) {
        VaciarCeldasPermutar();
        return;
    }
    Pulsar(c);
    const int p = ParteEnCelda(c.vec, c.entidad, c.dia, c.media);
    if (p < 0)
        return;
    const fuzz::Retenidas antes = fuzz::Retenidas::Tomar();
    MarcarCeldaPermutar(p, c.dia * CeldasDia() + c.media);
    // A mark taken off moves the later ones down, each keeping its part; a
    // mark added goes after the others.
    const fuzz::Retenidas despues = fuzz::Retenidas::Tomar();
    const auto& menos = despues.marcas.size() < antes.marcas.size() ? despues : antes;
    const auto& mas = despues.marcas.size() < antes.marcas.size() ? antes : despues;
    std::size_t j = 0;
    for (const fuzz::Identidad& marca : menos.marcas) {
        while (j < mas.marcas.size() && !(mas.marcas[j] == marca))
            ++j;
        fuzz::Exigir(j++ < mas.marcas.size(), "a mark added or taken off leaves the others");
    }
}

// Permutar: the session of each marked cell to the next marked cell.
void Permutar(Lector& lector, TDataMod& dm)
{
    const fuzz::Retenidas& retenidas = Hecho().retenidas;
    for (int k = 1; k < NumCeldasPermutar && CeldasPermutar[k].Sesion >= 0; ++k)
        fuzz::ExigirMismaParte(CeldasPermutar[k].Sesion,
                               static_cast<std::size_t>(k) <= retenidas.marcas.size()
                                   ? retenidas.marcas[static_cast<std::size_t>(k - 1)]
                                   : fuzz::Identidad{},
                               "a cell marked to permute holds the same part at the permutation");
    // Each mark is read on its session's cell now (the sessions may have
    // moved since it was set), or let go.
    const std::vector<fuzz::Identidad> marcas = fuzz::Retenidas::Tomar().marcas;
    SeguirMarcas();
    fuzz::ExigirMarcasEnSusSesiones();
    std::size_t j = 0;
    for (const fuzz::Identidad& marca : fuzz::Retenidas::Tomar().marcas) {
        while (j < marcas.size() && !(marcas[j] == marca))
            ++j;
        fuzz::Exigir(j++ < marcas.size(), "a mark read by Permutar is one set, or was let go");
    }
    BorrarCombinaciones(1);
    const Respuestas respuestas(lector);
    UsuarioSoluc usuario(respuestas, dm);
    Cambiar(dm, [&] { return PermutarCeldas(usuario, usuario.Mostrar()); });
}

// The slot the first row of the deposit names (its ID): where Recuperar
// línea puts the line back when the slot is free; -1 without one.
int SlotDelDeposito()
{
    const std::filesystem::path ruta = ArchivoTabla(fuzz::Carpeta(), "Deposito.dbf");
    Cursor deposito;
    if (ruta.empty() || !deposito.AbrirArchivo(ruta))
        return -1;
    deposito.Primero();
    const int slot = deposito.Eof() || deposito.Campo("ID") < 0 ? -1 : deposito.Entero("ID");
    deposito.Cerrar();
    return slot;
}

// Abrir: the data file loaded, the keys assigned and the data frame written
// from the model.
void Abrir(TDataMod& dm, const std::filesystem::path& ruta)
{
    fuzz::Exigir(DatosLegibles(ruta.string()) == 1, "the current reader accepts what was saved");
    InterlocutorMudo usuario;
    fuzz::Exigir(LeerDatos(usuario, ruta.string(), ServiciosLecturaDatos(dm)) == 1,
                 "the saved file loads");
    fuzz::ExigirModeloEnRango();
    LlamarAsignarClaves(Servicios());
    fuzz::Exigir(CopiaInicialMarcoDatos(dm, 0, Servicios()) == 1, "the loaded data set is shown");
}

// Free texts as the solution window's editor writes them, each on the last
// cell of the week its timetables leave free: one of the first group, one
// of the first teacher and room. Answers how many were written.
int EscribirTextosLibres()
{
    const auto primera = [](const RegEntidad* vec) {
        for (int k = 0; k < CapProf; ++k)
            if (vec[k].Id == k)
                return std::string(TextoDe(vec[k].ABREV));
        return std::string();
    };
    const std::string grup = primera(VecGrup), prof = primera(VecProf), aula = primera(VecAula);
    const struct
    {
        const char* texto;
        std::string prof, grup, aula;
    } textos[] = {{"TUTORIA", "", grup, ""}, {"GUARDIA", prof, "", aula}};
    InterlocutorMudo usuario;
    const int paso = UsarMediasHoras ? 1 : 2;
    int escritos = 0;
    for (const auto& t : textos)
        for (int c = (CeldasSemana() - 1) / paso * paso; c >= 0; c -= paso)
            if (GuardarTextoLibre(-1, c, {t.texto, "", "", "", ""}, t.prof, t.grup, t.aula, usuario)
                >= 0) {
                ++escritos;
                break;
            }
    return escritos;
}

// The fixtures' school with a timetable of a short generation and two free
// texts, saved once: as it is, with data errors (line 1 has a connection level without a
// flexible connection; line 2's teacher "*X" names no teacher), or with
// both put right through the lines' table, as the user would put them
// right: an undetermined teacher is "*".
std::filesystem::path PrepararEscuela(bool conErrores)
{
    fuzz::CargarEscuela(Servicios());
    TDataMod& dm = fuzz::Dm();
    if (!conErrores) {
        Cursor& lineas = dm.TablaAsig;
        for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente()) {
            if (lineas.Texto("PROF") == "*X") {
                // Undetermined, and of a subject and group that have their
                // subjects-of-teachers row.
                EscribirCampo(lineas, "PROF", "*");
                EscribirCampo(lineas, "ASIG", "MAT");
                EscribirCampo(lineas, "GRUP", "1A");
            }
            if (lineas.Texto("NCONFLEX").empty())
                EscribirCampo(lineas, "NIVELCON", "");
        }
        LeerTablasAMemoria(dm, Servicios(), "");
        fuzz::Exigir(!HayErrores && Reorganizar(dm) == 1,
                     "the school without data errors is numbered");
    }
    GenerarPoco(dm, "PonerNoColocadas", 0);
    fuzz::Exigir(EscribirTextosLibres() == 2, "the school's free texts are written");
    const auto ruta = fuzz::Carpeta() / (conErrores ? "inicial-errores.DAT" : "inicial.DAT");
    RutaDatos = ruta.string();
    InterlocutorMudo usuario;
    fuzz::Exigir(GuardarDatos(usuario, ruta.string()) == 1, "the first school is saved");
    return ruta;
}

const std::filesystem::path& Inicial(bool conErrores)
{
    static const std::filesystem::path rutas[] = {PrepararEscuela(false), PrepararEscuela(true)};
    return rutas[conErrores ? 1 : 0];
}

// A school opened: the solution windows close (they hold no number), and
// its saves go to a file of the scratch folder, without saved states.
void AbrirEscuela(TDataMod& dm, bool conErrores)
{
    Abrir(dm, Inicial(conErrores));
    RutaDatos = (fuzz::Carpeta() / "datos.DAT").string();
    BorrarEstados(-1);
    VaciarCeldasPermutar();
    SesionSeleccionada = SesionCopiada = TextoLibreCopiado = -1;
    SeleccionarSesion(-1);
    Secuencia& hecho = Hecho();
    hecho.fila.Soltar();
    ++hecho.numeracion;
    hecho.estado = 0;
    hecho.borradas.Olvidar();
    Ventanas().Abrir();
}

// Parámetros generales, accepted, with the loss of sessions accepted: half
// hours switched (bit 0 of the byte) and the day an hour longer or shorter
// (bit 1, bit 2 which). The school's cuts leave gaps, which the dialog
// refuses: they go left first, as the user would put them.
void CambiarParametros(Lector& lector)
{
    const int b = lector.Byte();
    ParametrosGenerales p = ParametrosActuales();
    std::stable_partition(std::begin(p.Cortes), std::end(p.Cortes), [](int c) { return c > 0; });
    if (b & 1)
        p.MediasHoras = !p.MediasHoras;
    if (b & 2)
        p.Horas += b & 4 ? 1 : -1;
    InterlocutorMudo usuario(Respuesta::Si);
    AplicarParametrosGenerales(p, usuario);
}

// Generar > Nueva solución, as its command runs it: every line's sessions
// built anew, none placed, over the data frame's checks.
void CrearNuevaSolucion(TDataMod& dm)
{
    if (NuevaSolucion(Usuario(), ServiciosNumerarConComprobaciones(dm)) == 1)
        Numeradas();
}

// Salvar estado actual, the state kept for a later recovery.
void GuardarEstadoParaRecuperar()
{
    Secuencia& hecho = Hecho();
    if (hecho.estado > 0)
        BorrarEstados(hecho.estado);
    hecho.estado = SalvarEstado(Usuario());
}

// Recuperar estados, the state kept: the data set replaced by it (changed
// data not saved), the keys assigned and the data frame written anew.
void RecuperarEstadoGuardado(TDataMod& dm)
{
    Secuencia& hecho = Hecho();
    if (hecho.estado <= 0)
        return;
    InterlocutorMudo usuario(Respuesta::No);
    PasosPrograma pasos = PasosPorDefecto();
    pasos.Lectura = ServiciosLecturaDatos(dm);
    if (RecuperarEstado(hecho.estado, usuario, pasos) != 1)
        return;
    fuzz::ExigirModeloEnRango();
    LlamarAsignarClaves(Servicios());
    fuzz::Exigir(CopiaInicialMarcoDatos(dm, 0, Servicios()) == 1, "the recovered state is shown");
    ++hecho.numeracion;
    hecho.borradas.Olvidar();
    Ventanas().Abrir();
}

// The operations after Otra. Answers true for those that choose what the
// solution window holds by number (a cut, a copy, a mark).
bool Otra(Lector& lector, TDataMod& dm, EdicionLineas& edicion)
{
    const int otra = orden::EleccionOtra(lector.Byte());
    if (otra >= orden::CortarSesion && otra <= orden::Permutar)
        PasarPuerta(dm);
    switch (otra) {
    case orden::CortarSesion:
        CortarOCopiarSesion(lector, true);
        return true;
    case orden::CopiarSesion:
        CortarOCopiarSesion(lector, false);
        return true;
    case orden::PegarSesion:
        PegarSesion(lector, dm);
        break;
    case orden::MarcarCelda:
        MarcarCelda(lector);
        return true;
    case orden::Permutar:
        Permutar(lector, dm);
        break;
    case orden::Salvar:
        Escrito(Salvar(dm));
        break;
    case orden::Respaldo:
        Respaldar(dm);
        break;
    case orden::SalvarEstado:
        GuardarEstado(dm, false);
        break;
    case orden::Reorganizar:
        ReorganizarAuto = !ReorganizarAuto;
        break;
    case orden::AbrirEscuela:
        AbrirEscuela(dm, lector.Byte() & 1);
        break;
    case orden::ParametrosGenerales:
        CambiarParametros(lector);
        break;
    case orden::NuevaSolucion:
        CrearNuevaSolucion(dm);
        break;
    case orden::GuardarEstado:
        GuardarEstadoParaRecuperar();
        break;
    case orden::RecuperarEstado:
        RecuperarEstadoGuardado(dm);
        break;
    case orden::GenerarYCompletar:
        GenerarYCompletar(lector, dm);
        break;
    default:
        edicion.VaciarSeleccion();
        break;
    }
    return false;
}

// The current row of a report page read as a row's command reads it; now
// and then (or when it was let go) the user shows a report, sorts it and
// picks another row, chosen from the operation's byte and the step, so
// that the inputs keep their meaning.
void SeguirFila(TDataMod& dm, int op, int paso)
{
    fuzz::FilaRetenida& fila = Hecho().fila;
    fila.Seguir(Usuario());
    if (fila.Retenida() && paso % 3 != 0)
        return;
    // The two report pages more often than the others.
    static const Informe informes[] = {Informe::Colocadas,  Informe::SinColocar, Informe::Colocadas,
                                       Informe::SinColocar, Informe::Fijas,      Informe::Marcadas,
                                       Informe::Libres,     Informe::NoProhib,   Informe::NoPref,
                                       Informe::NoAlter};
    static const char* const ordenes[] = {"NUM", "PROF", "GRUP", "ASIG"};
    const Informe informe = informes[static_cast<std::size_t>(op + paso) % std::size(informes)];
    fila.Elegir(dm.*TablaDeInforme(informe).tabla, informe,
                ordenes[static_cast<std::size_t>(paso) % std::size(ordenes)], op * 7 + paso,
                Usuario());
}

void ExigirMismosBytes(const fuzz::Bytes& otros, const fuzz::Bytes& bytes, const char* promesa)
{
    if (otros != bytes) {
        std::size_t k = 0;
        while (k < bytes.size() && k < otros.size() && bytes[k] == otros[k])
            ++k;
        std::fprintf(stderr, "They differ at byte %zu of %zu.\n", k, bytes.size());
    }
    fuzz::Exigir(otros == bytes, promesa);
}

// The data set saved as the main window saves it, written, opened as the
// program opens it and saved again: the file names no free slot, the
// reader builds the model saved, and the second save gives the same bytes.
// Each view's selected session by the content of its line (the file's
// lines get new identities when read) and its place in its session. The
// line is the one in use that has the part's identity: a deleted line's
// part still names its slot, and its line may stand in another slot, cut
// and pasted there.
struct SeleccionesVistas
{
    struct Seleccion
    {
        RegAsig linea{};
        fuzz::Identidad parte; // SinIdLinea: none, or of no line in use
    };
    Seleccion vistas[NumConfigCeldas];

    static SeleccionesVistas Tomar()
    {
        SeleccionesVistas s;
        for (int v = 0; v < NumConfigCeldas; ++v) {
            const fuzz::Identidad parte = fuzz::Identidad::De(ConfigCeldas[v].SesionSeleccion);
            for (int k = 0; k < NumAsig && parte.linea != SinIdLinea; ++k)
                if (fuzz::LineaEnUso(k) && IdDeLinea(k) == parte.linea) {
                    s.vistas[v] = {VecAsig[k], parte};
                    break;
                }
        }
        return s;
    }

    // After the data file is opened again: each selection is one taken, of
    // an equal line, or none.
    void Exigir() const
    {
        for (int v = 0; v < NumConfigCeldas; ++v) {
            const int p = ConfigCeldas[v].SesionSeleccion;
            if (p < 0)
                continue;
            const fuzz::Identidad ahora = fuzz::Identidad::De(p);
            const Seleccion& antes = vistas[v];
            fuzz::Exigir(antes.parte.linea != SinIdLinea && ahora.linea != SinIdLinea
                             && MismaLinea(VecAsig[VecSesion[p].Asig], antes.linea)
                             && ahora.celdasSesion == antes.parte.celdasSesion
                             && ahora.celdaEnSesion == antes.parte.celdaEnSesion,
                         "a view's selected session saved is, opened again, the same session "
                         "of an equal line, or none");
        }
    }
};

void ExigirReabre(TDataMod& dm, const fuzz::Bytes& escrito)
{
    const auto ida = fuzz::Carpeta() / "ida.DAT";
    fuzz::Escribir(ida, escrito);
    Abrir(dm, ida);
    fuzz::Exigir(!ParteConSlotLibre(true), "no session part in a file written names a free slot");
    // The file's lines agree with its sessions: what the regeneration makes
    // of them is what the file holds (or the lines cannot be numbered).
    std::vector<RegSesion> regeneradas;
    fuzz::Exigir(RegenerarParaEscribir(nullptr, regeneradas) != 1,
                 "a file written holds the sessions its lines call for");
    // The fields the file holds, as the reader built them, are those saved.
    ExigirMismosBytes(fuzz::ModeloGuardado(), escrito,
                      "the model the reader builds is the one saved");
    ExigirMismosBytes(Salvar(dm), escrito, "open and save again give the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Preparar();
    ConectarCambiosDatos(fuzz::Dm(), Servicios());
    static ReescrituraAsig reescritura(fuzz::Dm());
    static ObservadoresDataMod::Suscripcion avisos = fuzz::Dm().Suscribir(reescritura);
    Inicial(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    TDataMod& dm = fuzz::Dm();
    // Each sequence starts from the same school and an empty deposit, which
    // otherwise outlives the data set.
    const auto deposito = fuzz::Carpeta() / "Deposito.dbf";
    TablaDatos::Olvidar(deposito);
    std::error_code ignorado;
    std::filesystem::remove(deposito, ignorado);
    Secuencia& hecho = Hecho();
    hecho.escritos.clear();
    AbrirEscuela(dm, false);
    // Every view shows the whole day, whatever the last sequence showed.
    for (ConfigCelda& config : ConfigCeldas) {
        config.DesdeHora = 1;
        config.HastaHora = NumHoras;
    }
    Ventanas().Abrir();
    hecho.retenidas = fuzz::Retenidas::Tomar();
    ReorganizarAuto = true;
    EdicionLineas edicion(dm, Usuario());
    edicion.FijarTabla(&dm.TablaAsig);

    Lector lector(datos, std::min<std::size_t>(n, 400));
    for (int paso = 0; paso < 40 && lector.Quedan(); ++paso) {
        const int op = lector.Byte();
        // The row commands act on the lines or, now and then, on another
        // table of the frame.
        const int k = (op >> 5) == 7 ? 1 + lector.Byte() % 4 : 0;
        Cursor& tabla = dm.*Tablas[k];
        edicion.FijarTabla(&tabla);
        hecho.borradas.Antes(hecho.numeracion);
        int propio = -1;         // the slot of a line recovered
        bool reteniendo = false; // the operation chose what is held by number
        switch (op % orden::NumOrdenes) {
        case orden::InsertarLinea:
            InsertarLinea(lector, dm, edicion);
            break;
        case orden::SuprimirLinea:
            if (IrA(tabla, lector.Byte()))
                edicion.SuprimirLinea();
            break;
        case orden::BorrarFila:
            if (IrA(tabla, lector.Byte())) {
                edicion.AlternarSeleccion(tabla.Marca());
                edicion.BorrarSeleccion();
            }
            break;
        case orden::RecuperarLinea:
            if (k == 0)
                propio = SlotDelDeposito();
            edicion.RecuperarLinea();
            break;
        case orden::CortarFila:
        case orden::CopiarFila:
            if (IrA(tabla, lector.Byte())) {
                edicion.AlternarSeleccion(tabla.Marca());
                if (op % orden::NumOrdenes == orden::CortarFila)
                    edicion.CortarSeleccion();
                else
                    edicion.CopiarSeleccion();
            }
            break;
        case orden::PegarFila:
            IrA(tabla, lector.Byte());
            edicion.PegarSeleccion();
            break;
        case orden::Renombrar:
            Renombrar(lector, dm);
            break;
        case orden::CambiarLinea:
        case orden::CambiarLinea + 1:
        case orden::CambiarLinea + 2:
            CambiarLinea(lector, dm);
            break;
        case orden::AnadirEntidad:
            AnadirEntidad(lector, dm);
            break;
        case orden::BorrarEntidad:
            BorrarEntidad(lector, dm);
            break;
        case orden::CambiarPagina:
        case orden::CambiarPagina + 1:
            CambiarPagina(lector, dm);
            break;
        case orden::GenerarPoco: {
            static const char* const modos[] = {"PonerTodas", "PonerNoColocadas"};
            const char* modo = lector.Uno(modos);
            PasarPuerta(dm);
            GenerarPoco(dm, modo, static_cast<std::uint32_t>(lector.Byte()));
            break;
        }
        case orden::FijarOQuitar:
        case orden::FijarOQuitar + 1:
            PasarPuerta(dm);
            FijarOQuitar(lector);
            break;
        case orden::IntercambiarProfes:
            PasarPuerta(dm);
            IntercambiarProfes(lector, dm);
            break;
        default:
            reteniendo = Otra(lector, dm, edicion);
            break;
        }
        if (!reteniendo)
            fuzz::ExigirRetenidas(hecho.retenidas);
        // What the user picked in each window is still picked, or its view
        // no longer shows it; and now and then the user sorts, walks, shows
        // other hours or picks, chosen from the operation's byte and the
        // step so that the inputs keep their meaning.
        Ventanas().Seguir(true);
        Ventanas().Usar(op * 37 + paso * 11);
        hecho.retenidas = fuzz::Retenidas::Tomar();
        SeguirFila(dm, op, paso);
        hecho.borradas.Despues(propio, hecho.numeracion);
        ExigirEnMemoria();
    }
    edicion.VaciarSeleccion();
    const SeleccionesVistas vistas = SeleccionesVistas::Tomar();
    const fuzz::Bytes primera = Salvar(dm);
    Abrir(dm, RutaDatos);
    vistas.Exigir();
    const std::vector<fuzz::Bytes> escritos = hecho.escritos;
    ExigirReabre(dm, primera);
    // The files written on the way open as well.
    for (const fuzz::Bytes& escrito : escritos)
        if (escrito != primera)
            ExigirReabre(dm, escrito);
    return 0;
}
