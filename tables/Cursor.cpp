/*
 * Keeps a view of one TablaDatos and a current position in it. The view, m_filas, holds the record
 * numbers that pass the index range, the master's value and the filter, in index order or else in
 * record order. Reconstruir rebuilds it lazily, when it is marked dirty, when the table's version
 * has moved or when the master's key has changed; an append the table reports is slotted in by
 * TomarAnadido instead. Edits go to m_buffer while Editando or Insertando and reach the table only
 * in Grabar; every move ends an edit first through TerminarEdicion. Moving or saving a master
 * calls MaestroMovido on each detail, and Suspender silences the notices until the matching
 * Reanudar.
 */
#include "tables/Cursor.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"

#include <algorithm>
#include <cmath>

namespace {

// A text field's text: up to its first zero byte (a table written
// elsewhere may hold one, and the model's texts end there), without
// trailing blanks.
std::string SinBlancosDcha(std::string_view texto)
{
    // The text stops at the first zero byte; find answers npos when there is none, and substr then
    // keeps the whole. "AB\0 x" gives "AB"; a field of blanks gives "".
    texto = texto.substr(0, texto.find('\0'));
    const auto fin = texto.find_last_not_of(' ');
    return fin == std::string_view::npos ? std::string() : std::string(texto.substr(0, fin + 1));
}

} // namespace

std::string FilaTabla::Texto(std::string_view campo) const
{
    // A field the table does not have reads as empty text, and Numero reads it as 0.
    const int k = m_tabla.Campo(campo);
    return k < 0 ? std::string() : SinBlancosDcha(m_tabla.Valor(m_registro, k));
}

double FilaTabla::Numero(std::string_view campo) const
{
    const int k = m_tabla.Campo(campo);
    double valor = 0;
    // A text that LeerNumero rejects reads as 0, whatever it may have put in valor.
    if (k >= 0 && !LeerNumero(m_tabla.Valor(m_registro, k), valor))
        valor = 0;
    return valor;
}

Cursor::~Cursor()
{
    // Each detail forgets this master, and this cursor leaves its master's list, so neither side
    // keeps a pointer to a destroyed cursor.
    for (Cursor* detalle : m_detalles)
        detalle->m_maestro = nullptr;
    if (m_maestro)
        std::erase(m_maestro->m_detalles, this);
    Cerrar();
}

void Cursor::FijarTabla(std::string_view baseDatos, std::string_view nombre)
{
    m_baseDatos = std::string(baseDatos);
    m_nombre = std::string(nombre);
}

bool Cursor::Abrir(std::string_view baseDatos, std::string_view nombre)
{
    // The table's name is kept even when the file cannot be opened.
    FijarTabla(baseDatos, nombre);
    const auto archivo = ArchivoTabla(CarpetaBaseDatos(baseDatos), nombre);
    return !archivo.empty() && AbrirArchivo(archivo);
}

bool Cursor::AbrirArchivo(const std::filesystem::path& archivo)
{
    // Closing first drops the earlier table's subscription before the new table replaces it.
    Cerrar();
    auto tabla = TablaDatos::Abrir(archivo);
    if (!tabla)
        return false;
    m_tabla = std::move(tabla);
    // From here on, the table calls CambioDeTabla with a record number on each change.
    m_suscripcion = m_tabla->Suscribir([this](int registro) { CambioDeTabla(registro); });
    m_estado = EstadoCursor::Navegando;
    m_indice = nullptr;
    // An index name set while the cursor was closed is looked up now. An unknown name is dropped,
    // and the cursor keeps record order.
    if (!m_nombreIndice.empty() && !(m_indice = m_tabla->BuscarIndice(m_nombreIndice)))
        m_nombreIndice.clear();
    m_vistaSucia = true;
    m_registro = -1;
    m_fila = -1;
    Primero();
    return true;
}

void Cursor::Cerrar()
{
    if (!m_tabla)
        return;
    m_tabla->Desuscribir(m_suscripcion);
    m_tabla.reset();
    m_indice = nullptr;
    m_estado = EstadoCursor::Cerrado;
    m_filas.clear();
    m_registro = m_fila = -1;
    m_eof = m_bof = true;
    m_modificado = false;
    // The index name, range, filter and master are kept, so opening again restores them.
    AvisarVistas(-1);
}

bool Cursor::FijarIndice(std::string_view nombre)
{
    if (!m_tabla) {
        // While the cursor is closed, the name is stored unchecked and looked up by AbrirArchivo.
        m_nombreIndice = std::string(nombre);
        return true;
    }
    const Indice* indice = nullptr;
    // An empty name means record order. An unknown name answers false and leaves the current index
    // in place.
    if (!nombre.empty() && !(indice = m_tabla->BuscarIndice(nombre)))
        return false;
    m_indice = indice;
    m_nombreIndice = std::string(nombre);
    m_vistaSucia = true;
    Reconstruir();
    AvisarVistas(-1);
    return true;
}

bool Cursor::Limites(std::string& desde, std::string& hasta, double& d, double& h) const
{
    // The range and the master's value are each one block of the index
    // order; together they are the block between the higher lower end and
    // the lower upper end.
    bool hayDesde = false;
    // Needs m_indice; both callers check for one first. With a range "B".."F" and the master's key
    // "D", the block is "D".."D". A numeric index compares the parsed values, not the texts.
    auto acotar = [&](const std::string& bajo, const std::string& alto) {
        double b = 0;
        double a = 0;
        if (m_indice->numerico) {
            LeerNumero(bajo, b);
            LeerNumero(alto, a);
        }
        if (!hayDesde) {
            desde = bajo, hasta = alto, d = b, h = a;
            hayDesde = true;
            return;
        }
        if (m_indice->numerico ? b > d : bajo > desde)
            desde = bajo, d = b;
        if (m_indice->numerico ? a < h : alto < hasta)
            hasta = alto, h = a;
    };
    if (m_hayRango)
        acotar(m_desde, m_hasta);
    if (m_maestro) {
        // A closed master, or one with no current record that is not inserting, gives no block,
        // and the view is then empty.
        if (!m_maestro->Abierto() || (m_maestro->m_registro < 0 &&
                                      m_maestro->m_estado != EstadoCursor::Insertando))
            return false;
        // While the master edits, Crudo reads its buffer, so the detail follows the unsaved key. A
        // text key is padded with blanks to the key length, as stored keys are.
        std::string clave(m_maestro->Crudo(m_maestro->Campo(m_campoMaestro)));
        if (!m_indice->numerico)
            clave.resize(m_tabla->LongitudClave(*m_indice), ' ');
        acotar(clave, clave);
    }
    return true;
}

void Cursor::Reconstruir(bool forzar)
{
    if (!m_tabla)
        return;
    if (m_maestro) {
        // The master's value may have changed behind our back.
        std::string clave(m_maestro->Crudo(m_maestro->Campo(m_campoMaestro)));
        // A closed master also forces a rebuild, so its details drop the rows of the former key.
        if (clave != m_claveMaestro || !m_maestro->Abierto()) {
            m_claveMaestro = std::move(clave);
            forzar = true;
        }
    }
    // Nothing is rebuilt when no key, flag or table version has changed since the last build.
    if (!forzar && !m_vistaSucia && m_versionFilas == m_tabla->Version())
        return;
    m_filas.clear();
    if (m_indice) {
        // The index is sorted, so the range is one block; the predicate
        // test of the block's ends is done by binary search.
        const auto& orden = m_indice->orden;
        auto inicio = orden.begin();
        auto fin = orden.end();
        if (m_hayRango || m_maestro) {
            std::string desde;
            std::string hasta;
            double d = 0;
            double h = 0;
            if (!Limites(desde, hasta, d, h)) {
                fin = inicio;
            } else {
                // The block runs from the first record not below desde to the first above hasta,
                // so both ends are included.
                inicio = std::partition_point(orden.begin(), orden.end(), [&](int r) {
                    return m_tabla->CompararClave(*m_indice, r, desde, d) < 0;
                });
                fin = std::partition_point(inicio, orden.end(), [&](int r) {
                    return m_tabla->CompararClave(*m_indice, r, hasta, h) <= 0;
                });
            }
        }
        for (auto it = inicio; it != fin; ++it)
            if (!m_filtro || m_filtro(FilaTabla(*m_tabla, *it)))
                m_filas.push_back(*it);
    } else {
        // Without an index, neither the range nor the master restricts the view: only deleted
        // records and those the filter rejects are left out.
        for (int r = 0; r < m_tabla->NumFisicos(); ++r)
            if (!m_tabla->Borrado(r) && (!m_filtro || m_filtro(FilaTabla(*m_tabla, r))))
                m_filas.push_back(r);
    }
    m_versionFilas = m_tabla->Version();
    m_fisicosFilas = m_tabla->NumFisicos();
    m_vistaSucia = false;
    Recolocar();
}

void Cursor::Recolocar()
{
    // The current record is mostly where it was, or the last row (a record
    // just posted): looking there first keeps a post from walking the view.
    const int total = static_cast<int>(m_filas.size());
    if (m_fila >= 0 && m_fila < total && m_filas[m_fila] == m_registro)
        return;
    if (total > 0 && m_filas.back() == m_registro) {
        m_fila = total - 1;
        return;
    }
    // When the record has left the view, the cursor keeps its row number, clamped to the view, and
    // takes the record now there. This is how Borrar moves on to the next record, or to the last
    // one when the deleted record was last.
    auto it = std::find(m_filas.begin(), m_filas.end(), m_registro);
    if (it != m_filas.end()) {
        m_fila = static_cast<int>(it - m_filas.begin());
    } else if (total == 0) {
        m_fila = -1;
        m_registro = -1;
    } else {
        m_fila = std::clamp(m_fila, 0, total - 1);
        m_registro = m_filas[m_fila];
    }
}

int Cursor::Cuenta()
{
    Reconstruir();
    return static_cast<int>(m_filas.size());
}

int Cursor::Fila()
{
    Reconstruir();
    return m_fila;
}

int Cursor::RegistroDeFila(int fila)
{
    Reconstruir();
    return fila >= 0 && fila < static_cast<int>(m_filas.size()) ? m_filas[fila] : -1;
}

void Cursor::Situar(int fila)
{
    m_fila = fila;
    // The row is not checked; every caller passes a row of the view. The callers set bof and eof
    // afterwards.
    m_registro = m_filas[fila];
    m_bof = m_eof = false;
    Desplazado();
}

void Cursor::Desplazado()
{
    // DespuesDeDesplazar runs even while suspended; the data notice and the details wait for
    // Reanudar.
    if (DespuesDeDesplazar)
        DespuesDeDesplazar(*this);
    if (m_suspendido == 0) {
        AvisarDato(-1);
        // The detail list is copied because a detail may leave it while it follows the move.
        for (Cursor* detalle : std::vector<Cursor*>(m_detalles))
            detalle->MaestroMovido();
    }
}

void Cursor::Primero()
{
    if (!m_tabla || !TerminarEdicion())
        return;
    Reconstruir();
    if (m_filas.empty()) {
        m_fila = m_registro = -1;
        m_eof = m_bof = true;
        Desplazado();
        return;
    }
    Situar(0);
    // bof is set on the first row; an empty view sets both bof and eof.
    m_bof = true;
}

void Cursor::Ultimo()
{
    if (!m_tabla || !TerminarEdicion())
        return;
    Reconstruir();
    if (m_filas.empty()) {
        // An empty view is handled by Primero's empty case.
        Primero();
        return;
    }
    Situar(static_cast<int>(m_filas.size()) - 1);
    m_eof = true;
}

void Cursor::Siguiente()
{
    Mover(1);
}

void Cursor::Anterior()
{
    Mover(-1);
}

int Cursor::Mover(int n)
{
    if (!m_tabla || !TerminarEdicion())
        return 0;
    Reconstruir();
    const int total = static_cast<int>(m_filas.size());
    if (total == 0) {
        m_eof = m_bof = true;
        return 0;
    }
    // With 10 rows at row 8, Mover(5) reaches row 9, sets eof and answers 1. Mover(-3) at row 0
    // moves nothing and sets bof.
    const int destino = std::clamp(m_fila + n, 0, total - 1);
    const int movidas = destino - m_fila;
    if (movidas != 0)
        Situar(destino);
    m_eof = n > 0 && movidas < n;
    m_bof = n < 0 && movidas > n;
    return movidas;
}

bool Cursor::IrAFila(int fila)
{
    if (!m_tabla || !TerminarEdicion())
        return false;
    Reconstruir();
    if (fila < 0 || fila >= static_cast<int>(m_filas.size()))
        return false;
    Situar(fila);
    return true;
}

bool Cursor::IrAMarca(int marca)
{
    if (!m_tabla || !TerminarEdicion())
        return false;
    Reconstruir();
    // A bookmark is a record number; the view is searched one row at a time.
    auto it = std::find(m_filas.begin(), m_filas.end(), marca);
    if (it == m_filas.end())
        return false;
    Situar(static_cast<int>(it - m_filas.begin()));
    return true;
}

bool Cursor::Buscar(std::string_view clave)
{
    if (!m_tabla || !m_indice || !TerminarEdicion())
        return false;
    // A numeric index parses the text and searches by its value; a text that does not parse finds
    // nothing.
    if (m_indice->numerico) {
        double valor = 0;
        return LeerNumero(clave, valor) && Buscar(valor);
    }
    Reconstruir();
    std::string sonda(clave);
    sonda.resize(m_tabla->LongitudClave(*m_indice), ' ');
    // A binary search works because the filtered view keeps index order. It lands on the first
    // record with the key; on a miss the cursor does not move.
    auto it = std::partition_point(m_filas.begin(), m_filas.end(), [&](int r) {
        return m_tabla->CompararClave(*m_indice, r, sonda, 0) < 0;
    });
    if (it == m_filas.end() || m_tabla->CompararClave(*m_indice, *it, sonda, 0) != 0)
        return false;
    Situar(static_cast<int>(it - m_filas.begin()));
    return true;
}

bool Cursor::Buscar(double clave)
{
    if (!m_tabla || !m_indice || !m_indice->numerico || !TerminarEdicion())
        return false;
    Reconstruir();
    auto it = std::partition_point(m_filas.begin(), m_filas.end(), [&](int r) {
        return m_tabla->CompararClave(*m_indice, r, {}, clave) < 0;
    });
    if (it == m_filas.end() || m_tabla->CompararClave(*m_indice, *it, {}, clave) != 0)
        return false;
    Situar(static_cast<int>(it - m_filas.begin()));
    return true;
}

void Cursor::BuscarCercano(std::string_view clave)
{
    if (!m_tabla || !m_indice || !TerminarEdicion())
        return;
    Reconstruir();
    double numero = 0;
    if (m_indice->numerico)
        LeerNumero(clave, numero);
    auto it = std::partition_point(m_filas.begin(), m_filas.end(), [&](int r) {
        return m_tabla->CompararClave(*m_indice, r, clave, numero) < 0;
    });
    // With no exact match the cursor stops at the first key above, or at the last row when every
    // key is lower.
    if (m_filas.empty())
        return;
    Situar(std::min(static_cast<int>(it - m_filas.begin()), static_cast<int>(m_filas.size()) - 1));
}

void Cursor::FijarRango(std::string_view desde, std::string_view hasta)
{
    m_hayRango = true;
    m_desde = std::string(desde);
    m_hasta = std::string(hasta);
    // Only a range set on an open table with a text index is padded; one set while closed is kept
    // as given.
    if (m_tabla && m_indice && !m_indice->numerico) {
        m_desde.resize(m_tabla->LongitudClave(*m_indice), ' ');
        m_hasta.resize(m_tabla->LongitudClave(*m_indice), ' ');
    }
    m_vistaSucia = true;
    AvisarVistas(-1);
    Primero();
}

void Cursor::QuitarRango()
{
    m_hayRango = false;
    m_vistaSucia = true;
    AvisarVistas(-1);
    Primero();
}

void Cursor::FijarMaestro(Cursor* maestro, std::string_view campoMaestro)
{
    QuitarMaestro();
    // A null master only detaches the cursor.
    m_maestro = maestro;
    m_campoMaestro = std::string(campoMaestro);
    if (m_maestro)
        m_maestro->m_detalles.push_back(this);
    MaestroMovido();
}

void Cursor::QuitarMaestro()
{
    if (!m_maestro)
        return;
    std::erase(m_maestro->m_detalles, this);
    m_maestro = nullptr;
    m_vistaSucia = true;
    AvisarVistas(-1);
}

void Cursor::MaestroMovido()
{
    // When the master moves, a detail's pending edit or new record is discarded, not saved.
    if (m_estado == EstadoCursor::Editando || m_estado == EstadoCursor::Insertando)
        CancelarEdicion();
    m_vistaSucia = true;
    AvisarVistas(-1);
    Primero();
}

void Cursor::FijarFiltro(std::function<bool(const FilaTabla&)> filtro)
{
    m_filtro = std::move(filtro);
    m_vistaSucia = true;
    AvisarVistas(-1);
    Primero();
}

void Cursor::QuitarFiltro()
{
    FijarFiltro(nullptr);
}

void Cursor::Anadir()
{
    Nuevo(false);
}

void Cursor::InsertarAntes()
{
    Nuevo(true);
}

void Cursor::Nuevo(bool antes)
{
    if (!m_tabla || !TerminarEdicion())
        return;
    // The blank record is not yet in the table. AlNuevoRegistro may fill in defaults, or call
    // Abandonar to refuse the insert.
    m_buffer = m_tabla->RegistroVacio();
    m_estado = EstadoCursor::Insertando;
    m_antes = antes;
    m_modificado = false;
    m_abandonar = false;
    AvisarVistas(-1);
    if (AlNuevoRegistro)
        AlNuevoRegistro(*this);
    if (m_abandonar) {
        m_abandonar = false;
        m_estado = EstadoCursor::Navegando;
        m_modificado = false;
        AvisarVistas(-1);
        Primero();
        return;
    }
    // The handler's values are the record's start, not an edit.
    m_modificado = false;
    if (m_suspendido == 0)
        AvisarDato(-1);
}

int Cursor::FilaNueva()
{
    if (m_estado != EstadoCursor::Insertando)
        return -1;
    const int cuenta = Cuenta();
    // The row a view shows the pending record at. With 4 rows and the cursor on row 2,
    // InsertarAntes shows it at row 2 and Anadir at row 4.
    return m_antes && m_fila >= 0 && m_fila < cuenta ? m_fila : cuenta;
}

bool Cursor::TerminarEdicion()
{
    // Any edit, touched or not, goes through Grabar. A refusal answers false, and every move then
    // stays where it is.
    if (m_estado == EstadoCursor::Insertando && !m_modificado) {
        CancelarEdicion();
        return true;
    }
    return m_estado == EstadoCursor::Navegando || Grabar();
}

void Cursor::Abandonar()
{
    if (m_estado == EstadoCursor::Insertando)
        m_abandonar = true;
}

bool Cursor::Editar()
{
    if (!m_tabla)
        return false;
    // A cursor already editing keeps its buffer untouched.
    if (m_estado != EstadoCursor::Navegando)
        return true;
    Reconstruir();
    if (m_registro < 0)
        return false;
    m_buffer = m_tabla->Registro(m_registro);
    m_estado = EstadoCursor::Editando;
    m_modificado = false;
    return true;
}

bool Cursor::Grabar()
{
    if (!m_tabla)
        return false;
    if (m_estado == EstadoCursor::Navegando)
        return true;
    // A veto, or a failed write, leaves the edit pending with its buffer.
    if (AntesDeGrabar && !AntesDeGrabar(*this))
        return false;
    if (m_estado == EstadoCursor::Insertando) {
        const int registro = m_tabla->Anadir(m_buffer);
        if (registro < 0)
            return false;
        m_registro = registro;
    } else if (!m_tabla->Reemplazar(m_registro, m_buffer)) {
        return false;
    }
    m_estado = EstadoCursor::Navegando;
    m_modificado = false;
    // The views told of the new record may have rebuilt the rows while the
    // cursor still pointed at its former record: place it again.
    Reconstruir();
    Recolocar();
    if (m_suspendido == 0) {
        AvisarDato(-1);
        for (Cursor* detalle : std::vector<Cursor*>(m_detalles))
            detalle->MaestroMovido();
    }
    return true;
}

void Cursor::CancelarEdicion()
{
    if (m_estado != EstadoCursor::Editando && m_estado != EstadoCursor::Insertando)
        return;
    m_estado = EstadoCursor::Navegando;
    m_modificado = false;
    m_buffer.clear();
    AvisarVistas(-1);
    if (m_suspendido == 0)
        AvisarDato(-1);
}

bool Cursor::Borrar()
{
    if (!m_tabla)
        return false;
    // A pending new record is not in the table: deleting it only discards it.
    if (m_estado == EstadoCursor::Insertando) {
        CancelarEdicion();
        return true;
    }
    Reconstruir();
    if (m_registro < 0)
        return false;
    if (AntesDeBorrar && !AntesDeBorrar(*this))
        return false;
    if (m_estado == EstadoCursor::Editando)
        CancelarEdicion();
    // The view is built again because AntesDeBorrar may have changed the table.
    Reconstruir();
    if (m_registro < 0 || !m_tabla->Borrar(m_registro))
        return false;
    // Forgetting the record lets Recolocar keep the row number, which lands on the record that
    // followed.
    m_registro = -1;
    Reconstruir();
    if (m_fila >= 0) {
        Situar(m_fila);
    } else {
        m_eof = m_bof = true;
        Desplazado();
    }
    return true;
}

void Cursor::Refrescar()
{
    m_vistaSucia = true;
    Reconstruir();
    AvisarVistas(-1);
}

bool Cursor::Volcar()
{
    return m_tabla && m_tabla->Volcar();
}

bool Cursor::Vaciar()
{
    if (!m_tabla)
        return false;
    // A pending edit is dropped without saving.
    m_estado = EstadoCursor::Navegando;
    m_modificado = false;
    const bool bien = m_tabla->Vaciar();
    m_registro = m_fila = -1;
    m_eof = m_bof = true;
    Reconstruir(true);
    return bien;
}

// Puts one text in one field of several records. A bad record number or value answers -1 before
// anything is written. Records that AntesDeGrabar refuses are skipped, and the accepted ones are
// written in one ReemplazarVarios. Answers the number written, or 0 when every record was refused.
int Cursor::EscribirVarios(const std::vector<int>& registros, int campo, std::string_view texto)
{
    if (!m_tabla || !TerminarEdicion())
        return -1;
    const int antes = m_registro;
    std::vector<std::pair<int, std::string>> cambios;
    cambios.reserve(registros.size());
    for (int r : registros) {
        if (r < 0 || r >= m_tabla->NumFisicos() || m_tabla->Borrado(r))
            return -1;
        std::string registro = m_tabla->Registro(r);
        if (!m_tabla->PonerValor(registro, campo, texto))
            return -1;
        if (AntesDeGrabar) {
            // Each record is asked as Grabar asks it: current, in the buffer.
            m_registro = r;
            m_buffer = std::move(registro);
            m_estado = EstadoCursor::Editando;
            m_modificado = true;
            const bool admitido = AntesDeGrabar(*this);
            registro = std::move(m_buffer);
            m_buffer.clear();
            m_estado = EstadoCursor::Navegando;
            m_modificado = false;
            m_registro = antes;
            if (!admitido)
                continue;
        }
        cambios.emplace_back(r, std::move(registro));
    }
    if (cambios.empty())
        return 0;
    if (!m_tabla->ReemplazarVarios(cambios))
        return -1;
    // The view is rebuilt once, here; each record is then made current in
    // place (one that left the view too: its handlers still read it).
    Reconstruir();
    // Maps each record to its row; a record outside the view keeps -1.
    std::vector<int> filaDe(static_cast<std::size_t>(m_tabla->NumFisicos()), -1);
    for (int fila = 0; fila < static_cast<int>(m_filas.size()); ++fila)
        filaDe[static_cast<std::size_t>(m_filas[fila])] = fila;
    for (const auto& cambio : cambios) {
        m_registro = cambio.first;
        m_fila = filaDe[static_cast<std::size_t>(cambio.first)];
        if (m_suspendido == 0)
            AvisarDato(campo);
        // A handler that began an edit has it saved, or cancelled when Grabar refuses.
        if (m_estado != EstadoCursor::Navegando && !Grabar())
            CancelarEdicion();
    }
    m_vistaSucia = true;
    Reconstruir();
    // The cursor ends on the last changed record when it is in the view, and on no row otherwise.
    if (m_registro >= 0 && m_fila >= 0) {
        Situar(m_fila);
    } else {
        m_eof = m_bof = true;
        Desplazado();
    }
    return static_cast<int>(cambios.size());
}

int Cursor::Campo(std::string_view nombre) const
{
    return m_tabla ? m_tabla->Campo(nombre) : -1;
}

std::string Cursor::RegistroActual() const
{
    if (!m_tabla)
        return {};
    if (m_estado == EstadoCursor::Editando || m_estado == EstadoCursor::Insertando)
        return m_buffer;
    if (m_registro < 0 || m_registro >= m_tabla->NumFisicos())
        return {};
    return m_tabla->Registro(m_registro);
}

std::string_view Cursor::Crudo(int campo) const
{
    // An unknown field gives an empty view of the text; while editing, the value comes from the
    // buffer at the field's offset.
    if (!m_tabla || campo < 0 || campo >= static_cast<int>(m_tabla->Campos().size()))
        return {};
    const int longitud = m_tabla->Campos()[campo].longitud;
    if (m_estado == EstadoCursor::Editando || m_estado == EstadoCursor::Insertando)
        return std::string_view(m_buffer).substr(m_tabla->Desplazamiento(campo), longitud);
    if (m_registro < 0 || m_registro >= m_tabla->NumFisicos())
        return {};
    return m_tabla->Valor(m_registro, campo);
}

std::string Cursor::Texto(int campo) const
{
    // Blanks are also stripped on the left for numbers: a field "   42" reads as "42".
    std::string texto = SinBlancosDcha(Crudo(campo));
    // A number is right-aligned in its field: its text has no blanks.
    if (m_tabla && campo >= 0 && campo < static_cast<int>(m_tabla->Campos().size()) &&
        (m_tabla->Campos()[campo].tipo == 'N' || m_tabla->Campos()[campo].tipo == 'F'))
        texto.erase(0, texto.find_first_not_of(' '));
    return texto;
}

std::string Cursor::Texto(std::string_view campo) const
{
    return Texto(Campo(campo));
}

double Cursor::Numero(std::string_view campo) const
{
    double valor = 0;
    if (!LeerNumero(Crudo(Campo(campo)), valor))
        return 0;
    return valor;
}

int Cursor::Entero(std::string_view campo) const
{
    const double valor = Numero(campo);
    // Values out of the int range, and NaN, read as 0; 2.5 rounds to 3.
    if (!(valor > -2147483648.0 && valor < 2147483647.0))
        return 0;
    return static_cast<int>(std::lround(valor));
}

bool Cursor::Vacio(std::string_view campo) const
{
    // An unknown field reads as empty, since Crudo gives an empty text.
    return Crudo(Campo(campo)).find_first_not_of(' ') == std::string_view::npos;
}

bool Cursor::Escribir(std::string_view campo, std::string_view texto)
{
    return Escribir(Campo(campo), texto);
}

bool Cursor::Escribir(int campo, std::string_view texto)
{
    if (!m_tabla || campo < 0 || campo >= static_cast<int>(m_tabla->Campos().size()))
        return false;
    // Writing while browsing starts an edit of the current record; with no current record it
    // fails.
    if (m_estado == EstadoCursor::Navegando && !Editar())
        return false;
    if (!m_tabla->PonerValor(m_buffer, campo, texto))
        return false;
    m_modificado = true;
    if (m_suspendido == 0) {
        // A new record has no row yet, so the views are told of the whole view instead.
        AvisarVistas(m_estado == EstadoCursor::Insertando ? -1 : m_fila);
        AvisarDato(campo);
    }
    return true;
}

bool Cursor::EscribirNumero(std::string_view campo, double valor)
{
    const int k = Campo(campo);
    if (k < 0)
        return false;
    const DefCampo& def = m_tabla->Campos()[k];
    // Text fields take no decimals; numeric fields use their own.
    const int decimales = def.tipo == 'N' || def.tipo == 'F' ? def.decimales : 0;
    std::string texto = FormatearNumero(valor, 40, decimales);
    if (texto.empty())
        return false;
    texto.erase(0, texto.find_first_not_of(' '));
    // A number wider than the field, such as 1000000 in an S field of 6, is refused rather than
    // cut.
    if (static_cast<int>(texto.size()) > def.longitud)
        return false;
    return Escribir(k, texto);
}

void Cursor::Suspender()
{
    ++m_suspendido;
}

void Cursor::Reanudar()
{
    // Calls nest: only the last Reanudar refreshes and sends the notices that were held back.
    if (m_suspendido == 0 || --m_suspendido > 0)
        return;
    Refrescar();
    AvisarDato(-1);
    for (Cursor* detalle : std::vector<Cursor*>(m_detalles))
        detalle->MaestroMovido();
}

int Cursor::AnadirVista(AvisoVista aviso)
{
    m_vistas.emplace_back(m_siguienteVista, std::move(aviso));
    return m_siguienteVista++;
}

void Cursor::QuitarVista(int id)
{
    std::erase_if(m_vistas, [id](const auto& par) { return par.first == id; });
}

void Cursor::AvisarVistas(int fila)
{
    if (m_suspendido > 0)
        return;
    // The list is copied so a notice may add or remove views while the notices go out.
    const auto vistas = m_vistas;
    for (const auto& [id, aviso] : vistas)
        aviso(fila);
}

void Cursor::AvisarDato(int campo)
{
    if (AlCambiarDato)
        AlCambiarDato(*this, campo);
}

void Cursor::CambioDeTabla(int registro)
{
    if (!TomarAnadido(registro))
        m_vistaSucia = true;
    AvisarVistas(-1);
}

bool Cursor::TomarAnadido(int registro)
{
    // Building the view again at every append made filling a table grow
    // with the square of its rows. When the rows stood for the table just
    // before this change, and the change was the append of this record
    // (the one change since, the table one record longer), the record is
    // put where a rebuild would put it and the rest stays. A master's value
    // may have moved behind our back, and a cursor without a current
    // record takes one at the rebuild: both are left to it.
    if (m_vistaSucia || m_maestro || registro < 0 || m_tabla->Version() != m_versionFilas + 1
        || registro != m_fisicosFilas || m_tabla->NumFisicos() != registro + 1
        || m_tabla->Borrado(registro) || m_fila < 0 || m_fila >= static_cast<int>(m_filas.size())
        || m_filas[m_fila] != m_registro)
        return false;
    m_versionFilas = m_tabla->Version();
    m_fisicosFilas = m_tabla->NumFisicos();
    // A record outside the range still counts as taken: the version is already recorded, and the
    // view stays as it was.
    if (m_indice && m_hayRango) {
        std::string desde;
        std::string hasta;
        double d = 0;
        double h = 0;
        if (!Limites(desde, hasta, d, h)
            || m_tabla->CompararClave(*m_indice, registro, desde, d) < 0
            || m_tabla->CompararClave(*m_indice, registro, hasta, h) > 0)
            return true;
    }
    if (m_filtro && !m_filtro(FilaTabla(*m_tabla, registro)))
        return true;
    // In record order the new record is the last; in an index's order it
    // follows every record of its key, as it does in the index.
    auto it = m_filas.end();
    // upper_bound puts the record after every equal key. With the view [3, 7, 1] and the cursor on
    // row 2, a record placed at row 1 moves the cursor to row 3, still on record 1.
    if (m_indice)
        it = std::upper_bound(m_filas.begin(), m_filas.end(), registro,
                              [&](int a, int b) { return m_tabla->Menor(*m_indice, a, b); });
    if (it - m_filas.begin() <= m_fila)
        ++m_fila;
    m_filas.insert(it, registro);
    return true;
}
