/*
 * Builds the session parts into VecSesion from the numbering's line order, one line at a time,
 * through an Apilador that tracks the next free slot and which connections' grids are already
 * stacked. For each line, its connection's grid blocks come first. Then come the line's sessions
 * that no grid cell took, each split into parts of one unit and linked into a ring through
 * Siguiente. On overflow Apilar empties the whole array; otherwise it empties only the slots past
 * the stack. Both paths clear the entity cells.
 */
#include "engine/Apilar.h"

#include "engine/Avisos.h"
#include "engine/Claves.h"
#include "engine/Conexiones.h"
#include "engine/Numerar.h"

#include "core/Interlocutor.h"
#include "core/SesionesRetenidas.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class Apilador
{
public:
    explicit Apilador(int unidad) : m_unidad(unidad) {}

    bool Desbordado() const { return m_desbordado; }
    int Siguiente() const { return m_k; }

    void ApilarLinea(int linea);

private:
    // The slot for the next part, or null (and the stack overflows) when
    // VecSesion is full.
    RegSesion* Nueva()
    {
        if (m_k >= CapSesion) {
            m_desbordado = true;
            return nullptr;
        }
        // The slot is emptied first, so any field a branch does not write keeps VaciarParte's
        // value, not the previous stack's.
        VaciarParte(m_k);
        return &VecSesion[m_k];
    }

    void DatosDeLinea(RegSesion& s, int linea)
    {
        const RegAsig& a = VecAsig[linea];
        s.Asig = linea;
        s.NomAsg = a.IdxNomAsg;
        s.Grup = a.IdxGrup;
        s.Prof = a.IdxProf;
        s.Aula = a.IdxAula;
        s.AsigProf = VecDatosAsig[linea].AsigProf;
        s.NAlum = a.NALUM;
        s.Tipo = static_cast<std::uint8_t>(a.TIPO);
        s.Edificio = static_cast<std::uint8_t>(a.EDIFICIO);
        // When the line names no building, the part takes the first element of its room's
        // EDIFICIO, but only if the room index is below CapAula.
        if (a.EDIFICIO == 0 && a.IdxAula >= 0 && a.IdxAula < CapAula && VecAula)
            s.Edificio = static_cast<std::uint8_t>(VecAula[a.IdxAula].EDIFICIO[0]);
    }

    void ApilarRejilla(int conexion, int linea);
    void ApilarPropias(int linea);

    int m_unidad;
    int m_k = 0;
    bool m_desbordado = false;
    // One flag per connection, so only the first of its lines to reach ApilarLinea stacks the
    // grid; the others stack only their own sessions.
    bool m_apiladas[NumConexiones] = {};
};

void Apilador::ApilarLinea(int linea)
{
    const RegAsig& a = VecAsig[linea];
    const int conexion = a.NCONFLEX != Ninguno ? a.NCONFLEX : a.NCON;
    if (EsConexion(conexion) && !m_apiladas[conexion]) {
        m_apiladas[conexion] = true;
        ApilarRejilla(conexion, linea);
    }
    if (m_desbordado)
        return;

    // A session held by the connection's grid is not stacked again.
    RegDatosAsig& d = VecDatosAsig[linea];
    // Each own session is paired with at most one connected session of the same length whose
    // FueraDeRejilla bit is clear, and both become ElemUsado. E.g. Sesi {2,1} with SesiCon {1}
    // pairs the 1s and leaves the 2 to stack.
    for (int e = 0; e < MaxElementosSesion; ++e) {
        if (d.Sesi[e] == 0 || d.Sesi[e] == ElemUsado)
            continue;
        const unsigned fuera =
            linea < static_cast<int>(FueraDeRejilla.size()) ? FueraDeRejilla[linea] : 0u;
        for (int f = 0; f < MaxElementosSesion; ++f)
            if (d.SesiCon[f] == d.Sesi[e] && !(fuera & (1u << f))) {
                d.Sesi[e] = d.SesiCon[f] = ElemUsado;
                break;
            }
    }
    ApilarPropias(linea);
}

void Apilador::ApilarPropias(int linea)
{
    const RegDatosAsig& d = VecDatosAsig[linea];
    int columna = 0;
    // The walk stops at the first zero length, so sessions after an empty slot are not stacked.
    for (int e = 0; e < MaxElementosSesion && d.Sesi[e]; ++e) {
        const int longitud = d.Sesi[e];
        if (longitud == ElemUsado)
            continue;
        // Each session longer than one part opens a new chain number, shared by all its parts.
        if (longitud > m_unidad)
            ++ContadorCadenas;
        // Parts round up: with unit 2, a length of 3 gives 2 parts.
        const int partes = (longitud + m_unidad - 1) / m_unidad;
        const int inicio = m_k;
        for (int j = 0; j < partes; ++j) {
            RegSesion* s = Nueva();
            if (!s)
                return;
            DatosDeLinea(*s, linea);
            // The ring runs backwards: the first part links to the last, every other part to the
            // one before, and a lone part to itself. For 3 parts from slot 10: 10→12, 11→10,
            // 12→11.
            s->Siguiente = partes < 2 ? m_k : (j == 0 ? inicio + partes - 1 : m_k - 1);
            s->Duracion = static_cast<std::uint8_t>(m_unidad);
            s->NumParte = static_cast<std::int16_t>(j);
            s->NumPartes = static_cast<std::int16_t>(partes);
            s->NumCadena =
                static_cast<std::int16_t>(longitud > m_unidad ? ContadorCadenas : Ninguno);
            // The column counts parts across all the line's own sessions, not per session.
            s->ColumnaConex = static_cast<std::uint8_t>(columna++);
            ++m_k;
        }
    }
}

void Apilador::ApilarRejilla(int conexion, int lineaActual)
{
    const RegConex& c = VecConex[conexion];
    if (!c.Rejilla)
        return;
    const int filas = c.NumFilas;
    auto celda = [&](int fila, int columna) -> const RegCeldaConex& {
        return c.Rejilla[fila * c.NumColumnas + columna];
    };
    auto conLinea = [&](int columna) {
        for (int r = 0; r < filas; ++r)
            if (celda(r, columna).Asig >= 0 && celda(r, columna).Asig < CapAsig)
                return true;
        return false;
    };

    // A placeholder carries the connection numbers of the last real part
    // stacked before it, or of the line being stacked.
    std::int16_t ncon = VecAsig[lineaActual].NCON;
    std::int16_t nconFlex = VecAsig[lineaActual].NCONFLEX;

    int x = 0;
    while (x < c.NumColumnas) {
        // Only a block's first column must hold a line; later columns of the same block are
        // stacked even if every cell is a placeholder.
        if (!conLinea(x)) {
            ++x;
            continue;
        }
        // Row filas, past the rows of lines, gives each column a Duracion value; neighbouring
        // columns with equal values form one block and one ring.
        const std::uint8_t bloque = celda(filas, x).Duracion;
        int ancho = 1;
        while (x + ancho < c.NumColumnas && celda(filas, x + ancho).Duracion == bloque)
            ++ancho;
        // Same backward ring as ApilarPropias, column by column. With 2 rows, 2 columns and m_k
        // 20: 20→23, 21→20, 22→21, 23→22.
        int enlace = m_k + filas * ancho - 1;
        for (int j = x; j < x + ancho; ++j)
            for (int r = 0; r < filas; ++r) {
                RegSesion* s = Nueva();
                if (!s)
                    return;
                const RegCeldaConex& origen = celda(r, j);
                if (origen.Asig >= 0 && origen.Asig < CapAsig) {
                    const RegAsig& a = VecAsig[origen.Asig];
                    DatosDeLinea(*s, origen.Asig);
                    s->Duracion = origen.Duracion;
                    s->NumParte = static_cast<std::int16_t>(origen.NumParte);
                    s->NumPartes = static_cast<std::int16_t>(origen.NumPartes);
                    s->NumCadena = origen.NumCadena;
                    s->NCon = a.NCON;
                    s->NConFlex = a.NCONFLEX;
                    s->NivelCon = a.NIVELCON;
                    ncon = a.NCON;
                    nconFlex = a.NCONFLEX;
                } else {
                    // A placeholder keeps the block's shape; it occupies no one.
                    s->Duracion = static_cast<std::uint8_t>(m_unidad);
                    s->NCon = ncon;
                    s->NConFlex = nconFlex;
                }
                s->Desplazamiento = origen.Desplazamiento;
                s->FilaConex = static_cast<std::uint8_t>(r);
                s->ColumnaConex = static_cast<std::uint8_t>(j);
                s->Siguiente = enlace;
                enlace = m_k;
                ++m_k;
            }
        x += ancho;
    }
}

} // namespace

void LimpiarCeldasEntidades()
{
    // Two cells per day and hour, clamped to 0..MaxCeldas; only records whose Id is within
    // capacity and that have cells are cleared.
    const int celdas = std::clamp(2 * NumDias * NumHoras, 0, MaxCeldas);
    for (const auto& [vec, cuenta, capacidad] : VectoresEntidades()) {
        if (!vec)
            continue;
        for (int k = 0; k < capacidad; ++k)
            if (vec[k].Id >= 0 && vec[k].Id < capacidad && vec[k].Celdas)
                std::fill_n(vec[k].Celdas, celdas, -1);
    }
}

int Apilar(Interlocutor& usuario, TrabajoNumerar& trabajo)
{
    if (trabajo.OrdenAsig.empty() || !VecDatosAsig || !VecSesion || !VecAsig || !VecConex)
        return 0;
    usuario.Estado(Traducir("SOrganizando", "-Un momento... organizando") + " 3");
    MientrasOcupado ocupado(usuario);

    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    const int dias = std::clamp(NumDias, 0, MaxElementosSesion);
    // This counts sessions, not parts, so it only rejects stacks that surely cannot fit; a stack
    // that still outgrows VecSesion is caught by the overflow flag.
    long sesiones = 0;
    for (int i = 0; i < lineas; ++i)
        for (int e = 0; e < dias; ++e)
            if (VecDatosAsig[i].Sesi[e] > 0)
                ++sesiones;
    if (sesiones > CapSesion) {
        MemoriaInsuficiente(usuario, "EN APILA");
        return 0;
    }

    NumerarPartesDeNuevo();
    Apilador apilador(UsarMediasHoras ? 1 : 2);
    for (int o = 0; o < lineas && !apilador.Desbordado(); ++o) {
        const int linea = trabajo.OrdenAsig[static_cast<std::size_t>(o)].Asig;
        if (linea < 0 || linea >= lineas)
            continue;
        apilador.ApilarLinea(linea);
    }
    if (apilador.Desbordado()) {
        // Half a stack would leave rings that point at parts of the old one.
        for (int k = 0; k < CapSesion; ++k)
            VaciarParte(k);
        UltimaSesion = 0;
        LimpiarCeldasEntidades();
        SolucionModificada = true;
        MemoriaInsuficiente(usuario, "EN APILA");
        return 0;
    }

    // Nothing of the previous stack survives; an empty stack reads like an
    // emptied solution, UltimaSesion 0 over an empty part.
    for (int k = apilador.Siguiente(); k < CapSesion; ++k)
        VaciarParte(k);
    UltimaSesion = std::max(apilador.Siguiente() - 1, 0);
    // Swapping with an empty vector frees OrdenAsig's storage, not just its elements.
    std::vector<RegOrdenAsig>().swap(trabajo.OrdenAsig);
    LimpiarCeldasEntidades();
    HaySolucion = true;
    SolucionModificada = true;
    usuario.Estado("");
    return 1;
}
