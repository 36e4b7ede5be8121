#include "editing/EdicionLineas.h"

#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/Intercambio.h"

#include "core/IdentidadLineas.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/PartesDeLineas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* NombreDeposito = "Deposito.dbf";

// One row's fields as they lie in the table, to write them again.
using FilaGuardada = std::vector<std::string>;

FilaGuardada Guardar(const Cursor& tabla)
{
    FilaGuardada fila;
    const int campos = tabla.Tabla() ? static_cast<int>(tabla.Tabla()->Campos().size()) : 0;
    for (int k = 0; k < campos; ++k)
        fila.emplace_back(tabla.Crudo(k));
    return fila;
}

bool Escribir(Cursor& destino, const FilaGuardada& fila)
{
    for (int k = 0; k < static_cast<int>(fila.size()); ++k)
        if (!destino.Escribir(k, fila[k]))
            return false;
    return true;
}

// While set, the data module's new-record and delete handlers and the
// frame's data-change handlers leave the model to the command.
class Cargando
{
public:
    explicit Cargando(TDataMod& dm) : m_dm(dm), m_antes(dm.GrabandoTablas) { dm.GrabandoTablas = 1; }
    ~Cargando() { m_dm.GrabandoTablas = m_antes; }

private:
    TDataMod& m_dm;
    std::int32_t m_antes;
};

class Suspension
{
public:
    explicit Suspension(Cursor& tabla) : m_tabla(tabla) { m_tabla.Suspender(); }
    ~Suspension() { m_tabla.Reanudar(); }

private:
    Cursor& m_tabla;
};

// How the deposit lies in its folder: missing, a plain file, or an entry
// of its name that is something else (a FIFO, a folder).
enum class EntradaDeposito { Falta, Archivo, Otra };

// Finds the deposit in carpeta, its name matched without regard to case,
// without opening anything: a FIFO would block the open until some other
// program wrote to it.
EntradaDeposito BuscarDeposito(const std::filesystem::path& carpeta, std::filesystem::path& ruta)
{
    ruta = ArchivoTabla(carpeta, NombreDeposito);
    if (!ruta.empty())
        return EntradaDeposito::Archivo;
    std::error_code error;
    for (std::filesystem::directory_iterator it(carpeta, error), fin; !error && it != fin;
         it.increment(error))
        if (IgualSinMayusculas(it->path().filename().string(), NombreDeposito)) {
            ruta = it->path();
            return EntradaDeposito::Otra;
        }
    return EntradaDeposito::Falta;
}

// A field's value as the user reads it: up to its first zero byte, without
// the blanks that pad it.
std::string ValorLegible(std::string_view valor)
{
    valor = valor.substr(0, valor.find('\0'));
    const auto inicio = valor.find_first_not_of(' ');
    if (inicio == std::string_view::npos)
        return {};
    return std::string(valor.substr(inicio, valor.find_last_not_of(' ') - inicio + 1));
}

void AvisarValorNoAdmitido(std::string_view campo, std::string_view valor, Interlocutor& usuario)
{
    usuario.Avisar(Titulo::Atencion,
                   RellenarTexto(TraducirFormato("SPegarValorCampo",
                                                 "No se puede pegar: el campo %s no admite el "
                                                 "valor \"%s\". No se ha cambiado nada."),
                                 {campo, ValorLegible(valor)}));
}

} // namespace

bool CamposDistintos(const std::vector<DefCampo>& a, const std::vector<DefCampo>& b)
{
    if (a.size() != b.size())
        return true;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].tipo != b[k].tipo)
            return true;
        if (a[k].tipo == 'C' && a[k].longitud != b[k].longitud)
            return true;
    }
    return false;
}

EdicionLineas::EdicionLineas(TDataMod& dm, Interlocutor& usuario)
    : m_dm(dm), m_usuario(usuario), m_deposito(std::make_unique<Cursor>())
{
}

EdicionLineas::~EdicionLineas() = default;

void EdicionLineas::FijarTabla(Cursor* tabla)
{
    m_tabla = tabla;
    m_seleccion.clear();
}

EdicionLineas::Clase EdicionLineas::ClaseTabla() const
{
    if (m_tabla == &m_dm.TablaNomAsg)
        return Clase::NomAsg;
    if (m_tabla == &m_dm.TablaAsig || m_tabla == &m_dm.TablaAsigEstruct)
        return Clase::Asig;
    if (m_tabla == &m_dm.TablaAsigProf)
        return Clase::AsigProf;
    if (m_tabla == &m_dm.TablaProf)
        return Clase::Prof;
    if (m_tabla == &m_dm.TablaGrup)
        return Clase::Grup;
    if (m_tabla == &m_dm.TablaAula)
        return Clase::Aula;
    return Clase::Otra;
}

std::vector<DefCampo> EdicionLineas::CamposTabla() const
{
    if (!m_tabla || !m_tabla->Tabla())
        return {};
    return m_tabla->Tabla()->Campos();
}

std::string EdicionLineas::RutaDeposito() const
{
    if (!m_tabla)
        return {};
    return CarpetaBaseDatos(m_tabla->BaseDatos()).string();
}

// ---- selection ----

bool EdicionLineas::Seleccionado(int registro) const
{
    return std::find(m_seleccion.begin(), m_seleccion.end(), registro) != m_seleccion.end();
}

void EdicionLineas::AlternarSeleccion(int registro)
{
    const auto it = std::find(m_seleccion.begin(), m_seleccion.end(), registro);
    if (it != m_seleccion.end())
        m_seleccion.erase(it);
    else if (registro >= 0)
        m_seleccion.push_back(registro);
}

void EdicionLineas::ExtenderSeleccion(int registro)
{
    if (!m_tabla || m_seleccion.empty())
        return;
    // Positions in the grid's order: the rows of the view.
    std::vector<int> filas;
    const int cuenta = m_tabla->Cuenta();
    int filaClic = -1;
    for (int f = 0; f < cuenta; ++f) {
        const int r = m_tabla->RegistroDeFila(f);
        filas.push_back(r);
        if (r == registro)
            filaClic = f;
    }
    if (filaClic < 0)
        return;
    int menor = cuenta;
    int mayor = -1;
    for (int f = 0; f < cuenta; ++f)
        if (Seleccionado(filas[f])) {
            menor = std::min(menor, f);
            mayor = std::max(mayor, f);
        }
    int desde = 0;
    int hasta = -1;
    if (menor < filaClic) {
        desde = menor;
        hasta = filaClic;
    } else if (mayor > filaClic) {
        desde = filaClic;
        hasta = mayor;
    }
    for (int f = desde; f <= hasta; ++f)
        if (!Seleccionado(filas[f]))
            m_seleccion.push_back(filas[f]);
}

void EdicionLineas::VaciarSeleccion()
{
    m_seleccion.clear();
}

void EdicionLineas::AjustarSeleccion()
{
    const bool hay = !m_seleccion.empty();
    m_menus.Cortar = m_menus.Copiar = m_menus.Borrar = hay;
    Avisar();
}

// ---- deposit ----

bool EdicionLineas::TablaAbierta() const
{
    return m_tabla && m_tabla->Abierto();
}

bool EdicionLineas::GrabarPendiente()
{
    return m_tabla->TerminarEdicion();
}

bool EdicionLineas::AbrirCursorDeposito()
{
    const std::filesystem::path carpeta = RutaDeposito();
    return m_deposito->Abrir(carpeta.string(), NombreDeposito);
}

bool EdicionLineas::AbrirDeposito()
{
    m_deposito->Cerrar();
    if (!m_tabla || !m_tabla->Tabla())
        return false;
    const std::filesystem::path carpeta = RutaDeposito();
    if (DepositoDistinto() && !CrearTabla(carpeta, NombreDeposito, CamposTabla(), {}))
        return false;
    if (!AbrirCursorDeposito() || !m_deposito->Vaciar()) {
        m_deposito->Cerrar();
        return false;
    }
    return true;
}

int EdicionLineas::DepositoDistinto()
{
    if (!m_tabla || !m_tabla->Tabla())
        return 1;
    const std::filesystem::path carpeta = RutaDeposito();
    if (ArchivoTabla(carpeta, NombreDeposito).empty())
        return 1;
    return CamposDistintos(LeerCampos(carpeta, NombreDeposito), CamposTabla()) ? 1 : 0;
}

int EdicionLineas::RegistrosDeposito()
{
    if (!m_deposito->Abierto() && !AbrirCursorDeposito())
        return 0;
    m_deposito->Refrescar();
    return m_deposito->Cuenta();
}

bool EdicionLineas::Depositar()
{
    const FilaGuardada fila = Guardar(*m_tabla);
    m_deposito->Anadir();
    if (m_deposito->Estado() != EstadoCursor::Insertando)
        return false;
    if (!Escribir(*m_deposito, fila) || !m_deposito->Grabar()) {
        m_deposito->CancelarEdicion();
        return false;
    }
    return true;
}

// ---- slots of the model ----

namespace {

template <typename Reg>
bool Libre(const Reg* vec, int capacidad, int s)
{
    return vec && s >= 0 && s < capacidad && vec[s].Id == Ninguno;
}

template <typename Reg>
int Recontar(const Reg* vec, int capacidad)
{
    int cuenta = 0;
    for (int s = 0; vec && s < capacidad; ++s)
        if (vec[s].Id != Ninguno)
            cuenta = s + 1;
    return cuenta;
}

} // namespace

// ---- commands ----

void EdicionLineas::Avisar()
{
    if (AlCambiarMenus)
        AlCambiarMenus(m_menus);
}

void EdicionLineas::DesactivarMenusEdicion()
{
    const bool insertar = m_menus.Insertar;
    m_menus = MenusEdicion{};
    m_menus.Insertar = insertar && m_tabla;
    Avisar();
}

void EdicionLineas::FijarMenus(const MenusEdicion& menus)
{
    m_menus = menus;
    Avisar();
}

void EdicionLineas::PaginaConRejilla(bool filtro)
{
    m_menus = MenusEdicion{};
    m_menus.Insertar = m_menus.SuprimirLinea = m_menus.Buscar = m_tabla != nullptr;
    m_menus.Filtro = filtro && m_tabla;
    Avisar();
}

void EdicionLineas::CortarSeleccion()
{
    if (!TablaAbierta())
        return;
    if (m_tabla->Cuenta() == 0) {
        DesactivarMenusEdicion();
        m_menus.Pegar = false;
        Avisar();
        return;
    }
    if (!GrabarPendiente() || !AbrirDeposito())
        return;
    const bool modificados = DatosModificados;
    const int actual = m_tabla->Marca();
    std::vector<FilaGuardada> filas;
    std::vector<int> registros;
    {
        Suspension suspension(*m_tabla);
        for (int r : m_seleccion) {
            if (!m_tabla->IrAMarca(r))
                continue;
            if (!Depositar()) {
                m_deposito->Vaciar();
                m_tabla->IrAMarca(actual);
                return;
            }
            filas.push_back(Guardar(*m_tabla));
            registros.push_back(r);
        }
        for (int k = 0; k < static_cast<int>(registros.size()); ++k) {
            if (m_tabla->IrAMarca(registros[k]) && m_tabla->Borrar())
                continue;
            // The before-delete handler may have freed the slot of a row
            // that is still there: the rows deleted so far come back and
            // every row is read into its slot again.
            m_deposito->Vaciar();
            Restaurar(filas, k, registros[k], modificados);
            m_tabla->IrAMarca(actual);
            return;
        }
        m_seleccion.clear();
        if (!m_tabla->IrAMarca(actual))
            m_tabla->Primero();
    }
    m_menus.Pegar = true;
    m_menus.Cortar = m_menus.Copiar = m_menus.RecuperarLinea = false;
    DatosModificados = true;
    Avisar();
}

int EdicionLineas::Capacidad() const
{
    switch (ClaseTabla()) {
    case Clase::NomAsg:
        return CapNomAsg;
    case Clase::Asig:
        return CapAsig;
    case Clase::AsigProf:
        return CapAsigProf;
    case Clase::Prof:
        return CapProf;
    case Clase::Grup:
        return CapGrup;
    case Clase::Aula:
        return CapAula;
    case Clase::Otra:
        break;
    }
    return 0;
}

bool EdicionLineas::SlotLibre(int s) const
{
    switch (ClaseTabla()) {
    case Clase::NomAsg:
        return Libre(VecNomAsg, CapNomAsg, s);
    case Clase::Asig:
        return Libre(VecAsig, CapAsig, s);
    case Clase::AsigProf:
        return Libre(VecAsigProf, CapAsigProf, s);
    case Clase::Prof:
        return Libre(VecProf, CapProf, s);
    case Clase::Grup:
        return Libre(VecGrup, CapGrup, s);
    case Clase::Aula:
        return Libre(VecAula, CapAula, s);
    case Clase::Otra:
        break;
    }
    return false;
}

void EdicionLineas::LeerEnSlot()
{
    const int s = SlotDeRegistro(*m_tabla, Capacidad());
    if (s < 0)
        return;
    // What a row read in needs of the data set's switches is turned on, as
    // the reader of the data file would turn it on at the next load.
    const auto activar = [s](const RegEntidad* vec) {
        if (vec && vec[s].Id == s)
            ActivarOpcionesDeEntidad(vec[s]);
    };
    switch (ClaseTabla()) {
    case Clase::NomAsg:
        LeerRegNomAsg(*m_tabla, s);
        break;
    case Clase::Asig:
        LeerLineaAsig(*m_tabla, s);
        if (VecAsig[s].Id == s)
            ActivarOpcionesDeLinea(VecAsig[s]);
        break;
    case Clase::AsigProf:
        LeerRegAsigProf(*m_tabla, s);
        break;
    case Clase::Prof:
        LeerRegProf(*m_tabla, s);
        activar(VecProf);
        break;
    case Clase::Grup:
        LeerRegGrup(*m_tabla, s);
        activar(VecGrup);
        break;
    case Clase::Aula:
        LeerRegAula(*m_tabla, s);
        activar(VecAula);
        break;
    case Clase::Otra:
        break;
    }
}

void EdicionLineas::LiberarSlot(int slot)
{
    if (slot < 0 || slot >= Capacidad())
        return;
    switch (ClaseTabla()) {
    case Clase::NomAsg:
        if (VecNomAsg) {
            VecNomAsg[slot] = RegNomAsg{};
            VecNomAsg[slot].Id = Ninguno;
            NumNomAsg = Recontar(VecNomAsg, CapNomAsg);
        }
        break;
    case Clase::Asig:
        if (VecAsig) {
            VaciarAsig(VecAsig[slot]);
            NumAsig = Recontar(VecAsig, CapAsig);
        }
        break;
    case Clase::AsigProf:
        if (VecAsigProf) {
            VaciarAsigProf(VecAsigProf[slot]);
            NumAsigProf = Recontar(VecAsigProf, CapAsigProf);
        }
        break;
    case Clase::Prof:
        if (VecProf) {
            VaciarEntidad(VecProf[slot]);
            NumProf = Recontar(VecProf, CapProf);
        }
        break;
    case Clase::Grup:
        if (VecGrup) {
            VaciarEntidad(VecGrup[slot]);
            NumGrup = Recontar(VecGrup, CapGrup);
        }
        break;
    case Clase::Aula:
        if (VecAula) {
            VaciarEntidad(VecAula[slot]);
            NumAula = Recontar(VecAula, CapAula);
        }
        break;
    case Clase::Otra:
        break;
    }
}

void EdicionLineas::Restaurar(const std::vector<std::vector<std::string>>& filas, int hasta,
                              int fallido, bool modificados)
{
    Cargando cargando(m_dm);
    for (int k = 0; k < hasta && k < static_cast<int>(filas.size()); ++k) {
        m_tabla->Anadir();
        if (m_tabla->Estado() != EstadoCursor::Insertando)
            continue;
        if (!Escribir(*m_tabla, filas[k]) || !m_tabla->Grabar()) {
            m_tabla->CancelarEdicion();
            continue;
        }
        LeerEnSlot();
        if (!GrabarPendiente())
            m_tabla->CancelarEdicion();
    }
    if (fallido >= 0 && m_tabla->IrAMarca(fallido)) {
        LeerEnSlot();
        if (!GrabarPendiente())
            m_tabla->CancelarEdicion();
    }
    DatosModificados = modificados;
}

bool EdicionLineas::Insertar(const std::vector<std::vector<std::string>>& guardadas,
                             const std::string& n, bool mismoSlot)
{
    const bool conSlot = ClaseTabla() != Clase::Otra;
    const int campoId = m_tabla->Campo("ID");
    const int campoN = m_tabla->Campo("N");
    // Every row gets its own free slot before anything is written: a row
    // that kept a slot in use would share it with another record.
    std::vector<int> slots;
    // Per row: whether it came back to its own slot, whose parts are its own.
    std::vector<char> propios;
    int desde = 0; // the free slots before it are taken
    const auto tomado = [&slots](int s) {
        return std::find(slots.begin(), slots.end(), s) != slots.end();
    };
    // The slot a row names (its ID field), -1 none.
    const auto slotDeFila = [campoId](const FilaGuardada& fila) {
        double id = -1;
        if (campoId >= 0 && campoId < static_cast<int>(fila.size())
            && LeerNumero(fila[static_cast<std::size_t>(campoId)], id) && id >= 0 && id < 1e9)
            return static_cast<int>(id);
        return -1;
    };
    if (conSlot) {
        for (const FilaGuardada& fila : guardadas) {
            int s = -1;
            if (const int propio = mismoSlot ? slotDeFila(fila) : -1;
                propio >= 0 && SlotLibre(propio) && !tomado(propio))
                s = propio;
            propios.push_back(s >= 0);
            // A line takes a slot no deleted line's sessions still name,
            // where there is one: that line may yet come back.
            if (s < 0 && ClaseTabla() == Clase::Asig)
                s = SlotLineaNueva(tomado);
            for (int libre = desde; s < 0 && libre < Capacidad(); ++libre)
                if (SlotLibre(libre) && !tomado(libre))
                    s = desde = libre;
            if (s < 0)
                return false;
            slots.push_back(s);
        }
    }
    // Every row is built whole before the first is written: a value the
    // table does not take (a number field holding text) stops the paste
    // with nothing changed.
    const TablaDatos& datos = *m_tabla->Tabla();
    for (int k = 0; k < static_cast<int>(guardadas.size()); ++k) {
        std::string registro = datos.RegistroVacio();
        bool bien = static_cast<int>(guardadas[k].size()) == static_cast<int>(datos.Campos().size());
        for (int c = 0; bien && c < static_cast<int>(guardadas[k].size()); ++c) {
            if (!datos.PonerValor(registro, c, guardadas[k][c])) {
                // A value, not the disk: the user is told which.
                AvisarValorNoAdmitido(datos.Campos()[c].nombre, guardadas[k][c], m_usuario);
                return false;
            }
        }
        bien = bien && (campoN < 0 || n.empty() || datos.PonerValor(registro, campoN, n))
               && (!conSlot || campoId < 0
                   || datos.PonerValor(registro, campoId, std::to_string(slots[k])));
        if (!bien) {
            AvisarNoSeGraba(datos.Archivo(), m_usuario);
            return false;
        }
    }
    Cargando cargando(m_dm);
    std::vector<int> nuevos;
    bool bien = true;
    {
        Suspension suspension(*m_tabla);
        for (int k = 0; k < static_cast<int>(guardadas.size()); ++k) {
            m_tabla->Anadir();
            if (m_tabla->Estado() != EstadoCursor::Insertando) {
                bien = false;
                break;
            }
            if (!Escribir(*m_tabla, guardadas[k])
                || (campoN >= 0 && !n.empty() && !m_tabla->Escribir(campoN, n))
                || (conSlot && !m_tabla->EscribirNumero("ID", slots[k])) || !m_tabla->Grabar()) {
                m_tabla->CancelarEdicion();
                bien = false;
                break;
            }
            nuevos.push_back(m_tabla->Marca());
            LeerEnSlot();
            if (conSlot && ClaseTabla() == Clase::Asig && !propios[static_cast<std::size_t>(k)]) {
                const int s = slots[static_cast<std::size_t>(k)];
                OcuparSlotLinea(s);
                // A line cut and pasted is the same line: it takes the
                // identity of the line deleted from the slot its row names.
                HeredarIdLinea(slotDeFila(guardadas[static_cast<std::size_t>(k)]), s);
            }
            // The reader may have rewritten a connection number.
            if (!GrabarPendiente())
                m_tabla->CancelarEdicion();
        }
        if (!bien) {
            for (int r : nuevos)
                if (m_tabla->IrAMarca(r))
                    m_tabla->Borrar();
            // Only the rows written so far took their slots; a table
            // without slots has none to free.
            for (int k = 0; k < static_cast<int>(nuevos.size()) && k < static_cast<int>(slots.size());
                 ++k)
                LiberarSlot(slots[k]);
            m_tabla->Primero();
        }
    }
    if (!bien)
        AvisarNoSeGraba(datos.Archivo(), m_usuario);
    return bien;
}

void EdicionLineas::CopiarSeleccion()
{
    if (!TablaAbierta() || !GrabarPendiente() || !AbrirDeposito())
        return;
    const int actual = m_tabla->Marca();
    {
        Suspension suspension(*m_tabla);
        for (int r : m_seleccion) {
            if (!m_tabla->IrAMarca(r))
                continue;
            if (!Depositar()) {
                m_deposito->Vaciar();
                m_tabla->IrAMarca(actual);
                m_menus.Pegar = false;
                Avisar();
                return;
            }
        }
        m_tabla->IrAMarca(actual);
    }
    m_menus.Pegar = true;
    m_menus.RecuperarLinea = false;
    Avisar();
}

int EdicionLineas::SlotsLibres() const
{
    if (ClaseTabla() == Clase::Otra)
        return -1;
    int libres = 0;
    for (int s = 0; s < Capacidad(); ++s)
        libres += SlotLibre(s);
    return libres;
}

bool EdicionLineas::LeerDeposito(std::vector<FilaGuardada>& filas, bool todas)
{
    filas.clear();
    if (!TablaAbierta() || !GrabarPendiente())
        return false;
    // The deposit is read from the disk, not from what this window left
    // there: another window of the program shares it.
    m_deposito->Cerrar();
    const std::filesystem::path carpeta = RutaDeposito();
    std::filesystem::path ruta;
    const EntradaDeposito entrada = BuscarDeposito(carpeta, ruta);
    if (entrada == EntradaDeposito::Falta)
        return false;
    ErrorIntercambio error;
    error.tabla = ruta.filename().string();
    error.fallo = FalloTabla::NoSeLee;
    if (entrada == EntradaDeposito::Archivo) {
        TablaDatos::Olvidar(ruta);
        // Counted from the header before the rows are read: a deposit
        // larger than the table can take is not held in memory.
        const int libres = todas ? SlotsLibres() : -1;
        const int cuenta = ContarRegistros(ruta, libres < 0 ? INT32_MAX : libres);
        if (cuenta >= 0 && libres >= 0 && cuenta > libres) {
            error.fallo = FalloTabla::Capacidad;
            error.cuenta = cuenta;
            error.capacidad = libres;
        } else if (cuenta >= 0 && m_deposito->AbrirArchivo(ruta)) {
            if (CamposDistintos(m_deposito->Tabla()->Campos(), CamposTabla()))
                return false;
            for (m_deposito->Primero(); !m_deposito->Eof() && (todas || filas.empty());
                 m_deposito->Siguiente())
                filas.push_back(Guardar(*m_deposito));
            return !filas.empty();
        }
    }
    AvisarErrorIntercambio(error, carpeta, m_usuario);
    return false;
}

std::string EdicionLineas::NumeroActual() const
{
    return m_tabla->Marca() >= 0 ? m_tabla->Texto("N") : std::string();
}

void EdicionLineas::PegarSeleccion()
{
    std::vector<FilaGuardada> filas;
    if (!LeerDeposito(filas, true))
        return;
    // The pasted rows share the display number of the row they are pasted
    // on, and sort next to it.
    const std::string n = NumeroActual();
    if (!Insertar(filas, n, false))
        return;
    DatosModificados = true;
    ClavesPendientes = true;
    EstructuraModificada = 1;
    m_menus.Pegar = true;
    Avisar();
}

void EdicionLineas::BorrarSeleccion()
{
    if (!TablaAbierta() || m_tabla->Cuenta() == 0 || !GrabarPendiente())
        return;
    const bool modificados = DatosModificados;
    const int actual = m_tabla->Marca();
    std::vector<FilaGuardada> filas;
    std::vector<int> registros;
    {
        Suspension suspension(*m_tabla);
        for (int r : m_seleccion)
            if (m_tabla->IrAMarca(r)) {
                filas.push_back(Guardar(*m_tabla));
                registros.push_back(r);
            }
        for (int k = 0; k < static_cast<int>(registros.size()); ++k) {
            if (m_tabla->IrAMarca(registros[k]) && m_tabla->Borrar())
                continue;
            Restaurar(filas, k, registros[k], modificados);
            m_tabla->IrAMarca(actual);
            return;
        }
        m_seleccion.clear();
        m_tabla->Primero();
    }
    m_menus.Cortar = m_menus.Copiar = m_menus.Pegar = m_menus.Borrar = false;
    m_menus.RecuperarLinea = false;
    // Deleting the last rows changes the data as much as any other.
    if (!registros.empty())
        DatosModificados = true;
    if (m_tabla->Cuenta() == 0)
        DesactivarMenusEdicion();
    else
        Avisar();
}

void EdicionLineas::InsertarLinea()
{
    // A new row nothing was typed into goes first: the new one takes its
    // place, not the place after it.
    if (!TablaAbierta() || !GrabarPendiente())
        return;
    const bool hayActual = m_tabla->Marca() >= 0 && m_tabla->Cuenta() > 0;
    const int n = hayActual ? m_tabla->Entero("N") : 0;
    m_tabla->InsertarAntes();
    if (m_tabla->Estado() != EstadoCursor::Insertando)
        return;
    if (hayActual && m_tabla->Campo("N") >= 0) {
        // The number is part of the new row's start: the model hears of the
        // row with the first value typed, and a row left untouched is
        // dropped all the same.
        Cargando cargando(m_dm);
        m_tabla->EscribirNumero("N", n);
        m_tabla->TomarDefectos();
    }
    if (TrasInsertar)
        TrasInsertar();
}

void EdicionLineas::SuprimirLinea()
{
    if (!TablaAbierta())
        return;
    if (m_tabla->Estado() == EstadoCursor::Insertando) {
        // A new row not yet written: dropping it is all there is to do.
        m_tabla->CancelarEdicion();
        return;
    }
    if (m_tabla->Cuenta() == 0 || m_tabla->Marca() < 0) {
        DesactivarMenusEdicion();
        return;
    }
    if (!GrabarPendiente() || !AbrirDeposito())
        return;
    const bool modificados = DatosModificados;
    {
        Suspension suspension(*m_tabla);
        const int r = m_tabla->Marca();
        if (!Depositar()) {
            m_deposito->Vaciar();
            return;
        }
        if (!m_tabla->Borrar()) {
            m_deposito->Vaciar();
            Restaurar({}, 0, r, modificados);
            return;
        }
        m_seleccion.clear();
    }
    if (PaginaConexiones && TrasCambioConexiones)
        TrasCambioConexiones();
    m_menus.RecuperarLinea = true;
    m_menus.Cortar = m_menus.Copiar = m_menus.Borrar = false;
    DatosModificados = true;
    Avisar();
}

void EdicionLineas::RecuperarLinea()
{
    std::vector<FilaGuardada> filas;
    if (!LeerDeposito(filas, false))
        return;
    const std::string n = NumeroActual();
    // The row comes back in its old slot while that is free.
    if (!Insertar(filas, n, true))
        return;
    if (PaginaConexiones && TrasCambioConexiones)
        TrasCambioConexiones();
    DatosModificados = true;
    ClavesPendientes = true;
    EstructuraModificada = 1;
    Avisar();
}
