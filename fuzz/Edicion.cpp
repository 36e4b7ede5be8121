// Sequences of the edits the data frame and the solution window make, run
// through the functions their commands call, on a small school with a
// timetable; then the data set is saved as the main window saves it. The
// input is read as a list of operations, each an opcode byte and the bytes
// it takes. After every sequence: no session part names a line, subject,
// teacher, group or room slot that is free; the program's own reader opens
// the file and builds the model that was saved; opened as the program opens
// it and saved again, it gives the same bytes.
//
// Left out, because they exist only inside the windows' widgets: typing
// through the grids' editors (their checks of what is typed), the cross
// table's cell editing and the solution window's drag and drop. The
// generation runs the headless host of the benchmarks, stopped after a few
// hundred evaluations.

#include "fuzz/Comun.h"
#include "fuzz/DatosEdicion.h"

#include "bench/GeneracionSinVentana.h"

#include "solution/Intercambios.h"
#include "solution/Primitivas.h"

#include "editing/CambiosDatos.h"
#include "editing/EdicionLineas.h"
#include "editing/PaginasDatos.h"
#include "editing/ServiciosEdicion.h"
#include "editing/TablaMemoriaAsig.h"

#include "engine/Generacion.h"
#include "engine/Regenerar.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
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

// Leaving a page of the data frame and entering the solution window, which
// regenerates the sessions when they are out of step and the automatic
// reorganisation is on.
void CambiarPagina(Lector& lector, TDataMod& dm)
{
    static const PaginaMarco paginas[] = {PaginaMarco::NomAsg, PaginaMarco::Profes,
                                          PaginaMarco::Grupos, PaginaMarco::Aulas,
                                          PaginaMarco::Asig,   PaginaMarco::Conex};
    SalirDePagina(dm, paginas[lector.Byte() % std::size(paginas)], Servicios(), "");
    if (ReorganizarAuto && !SolucionOrganizada && HayDatos) {
        TrabajoNumerar trabajo;
        Regenerar(Usuario(), trabajo, ServiciosNumerarConComprobaciones(dm));
    }
}

// A generation at the lowest power, as the generation command starts it
// (the tables read back first), stopped after a few hundred evaluations.
void GenerarPoco(Lector& lector, TDataMod& dm)
{
    LeerTablasAMemoria(dm, Servicios(), "");
    GrabarAsigEnTabla(dm);
    OpcionesGeneracion opciones;
    static const char* const modos[] = {"PonerTodas", "PonerNoColocadas"};
    opciones.modo = lector.Uno(modos);
    opciones.potencia = 1;
    opciones.semilla = static_cast<std::uint32_t>(lector.Byte());
    AnfitrionSinVentana anfitrion(opciones, &Usuario());
    EstadoBusqueda busqueda;
    anfitrion.AlSondear = [&busqueda] {
        if (busqueda.NumEvaluaciones > 300)
            PararGeneracion(busqueda);
    };
    GeneracionEnCurso = true;
    GenerarSinVentana(anfitrion, busqueda);
    GeneracionEnCurso = false;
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

// Whether a session part names a slot that is free: a line, a subject, a
// teacher, group or room (as stacked, assigned or reassigned).
bool ParteConSlotLibre()
{
    const auto libre = [](std::int32_t i, const auto* vec, int cuenta, int capacidad) {
        return i >= 0 && i < capacidad && (i >= cuenta || vec[i].Id == Ninguno);
    };
    for (int p = 0; p <= UltimaSesion; ++p) {
        const RegSesion& s = VecSesion[p];
        if (libre(s.Asig, VecAsig, NumAsig, CapAsig)
            || libre(s.NomAsg, VecNomAsg, NumNomAsg, CapNomAsg))
            return true;
        for (std::int32_t g : {s.Grup, s.GrupReasig})
            if (libre(g, VecGrup, NumGrup, CapGrup))
                return true;
        for (std::int32_t r : {s.Prof, s.ProfAsignado, s.ProfAsignadoAnt, s.ProfReasig})
            if (libre(r, VecProf, NumProf, CapProf))
                return true;
        for (std::int32_t a : {s.Aula, s.AulaAsignada, s.AulaAsignadaAnt, s.AulaReasig})
            if (libre(a, VecAula, NumAula, CapAula))
                return true;
    }
    return false;
}

// The save of the main window: the untyped new rows dropped, the data file
// encoded from the model as it stands.
fuzz::Bytes Guardar(TDataMod& dm)
{
    DescartarFilasPorLlenar(dm, true);
    fuzz::ExigirModeloEnRango();
    return fuzz::ModeloGuardado();
}

// The open of the main window: the file loaded, the keys assigned and the
// data frame written from the model.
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

// The fixtures' school with a timetable of a short generation, saved once.
const std::filesystem::path& Inicial()
{
    static const std::filesystem::path ruta = [] {
        fuzz::CargarEscuela(Servicios());
        TDataMod& dm = fuzz::Dm();
        std::vector<std::uint8_t> generar = {1, 0, 7};
        Lector lector(generar.data(), generar.size());
        GenerarPoco(lector, dm);
        const auto p = fuzz::Carpeta() / "inicial.DAT";
        RutaDatos = p.string();
        InterlocutorMudo usuario;
        fuzz::Exigir(GuardarDatos(usuario, p.string()) == 1, "the first school is saved");
        return p;
    }();
    return ruta;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Preparar();
    ConectarCambiosDatos(fuzz::Dm(), Servicios());
    static ReescrituraAsig reescritura(fuzz::Dm());
    static ObservadoresDataMod::Suscripcion avisos = fuzz::Dm().Suscribir(reescritura);
    Inicial();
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
    Abrir(dm, Inicial());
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
        switch (op % 20) {
        case 0:
            InsertarLinea(lector, dm, edicion);
            break;
        case 1:
            if (IrA(tabla, lector.Byte()))
                edicion.SuprimirLinea();
            break;
        case 2:
            if (IrA(tabla, lector.Byte())) {
                edicion.AlternarSeleccion(tabla.Marca());
                edicion.BorrarSeleccion();
            }
            break;
        case 3:
            edicion.RecuperarLinea();
            break;
        case 4:
        case 5:
            if (IrA(tabla, lector.Byte())) {
                edicion.AlternarSeleccion(tabla.Marca());
                if (op % 20 == 4)
                    edicion.CortarSeleccion();
                else
                    edicion.CopiarSeleccion();
            }
            break;
        case 6:
            IrA(tabla, lector.Byte());
            edicion.PegarSeleccion();
            break;
        case 7:
            Renombrar(lector, dm);
            break;
        case 8:
        case 9:
        case 10:
            CambiarLinea(lector, dm);
            break;
        case 11:
            AnadirEntidad(lector, dm);
            break;
        case 12:
            BorrarEntidad(lector, dm);
            break;
        case 13:
        case 14:
            CambiarPagina(lector, dm);
            break;
        case 15:
            GenerarPoco(lector, dm);
            break;
        case 16:
        case 17:
            FijarOQuitar(lector);
            break;
        case 18:
            IntercambiarProfes(lector, dm);
            break;
        default:
            edicion.VaciarSeleccion();
            break;
        }
    }
    edicion.VaciarSeleccion();

    const fuzz::Bytes primera = Guardar(dm);
    const auto ida = fuzz::Carpeta() / "ida.DAT";
    fuzz::Escribir(ida, primera);
    Abrir(dm, ida);
    fuzz::Exigir(!ParteConSlotLibre(), "no session part saved names a free slot");
    // The fields the file holds, as the reader built them, are those saved.
    fuzz::Exigir(fuzz::ModeloGuardado() == primera, "the model the reader builds is the one saved");
    const fuzz::Bytes segunda = Guardar(dm);
    if (segunda != primera) {
        std::size_t k = 0;
        while (k < primera.size() && k < segunda.size() && primera[k] == segunda[k])
            ++k;
        std::fprintf(stderr, "The second save differs at byte %zu of %zu.\n", k, primera.size());
    }
    fuzz::Exigir(segunda == primera, "open and save again give the same bytes");
    return 0;
}
