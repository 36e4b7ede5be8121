#include "core/FicheroIni.h"

#include "core/CodigoPagina.h"
#include "core/Rutas.h"

#include <fstream>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EsBlanco(char c)
{
    return c == ' ' || c == '\t';
}

void Recortar(const std::string& s, std::size_t& inicio, std::size_t& fin)
{
    while (inicio < fin && EsBlanco(s[inicio]))
        ++inicio;
    while (fin > inicio && EsBlanco(s[fin - 1]))
        --fin;
}

bool EsComilla(char c)
{
    return c == '"' || c == '\'';
}

bool EntreComillas(std::string_view v)
{
    return v.size() >= 2 && EsComilla(v.front()) && v.front() == v.back();
}

bool TieneSaltoDeLinea(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A name reads back as written when it holds no line break, does not start
// a section or a comment, and has no blanks around it.
bool NombreValido(std::string_view nombre)
{
    return !nombre.empty() && !TieneSaltoDeLinea(nombre) && nombre.front() != '['
           && nombre.front() != ';' && !EsBlanco(nombre.front()) && !EsBlanco(nombre.back());
}

// The bytes to store for a value so that reading gives it back unchanged:
// values that reading would trim or unquote are wrapped in quotes.
std::string ValorAlmacenado(std::string_view valor)
{
    const bool envolver = !valor.empty()
                          && (EsBlanco(valor.front()) || EsBlanco(valor.back())
                              || EntreComillas(valor));
    if (!envolver)
        return std::string(valor);
    return '"' + std::string(valor) + '"';
}

// What completes a file's last line before a line is added after it: nothing
// when it ends in LF, the LF alone after a bare CR (so the CR is not taken
// into the value before it), else the file's line ending.
std::string Completar(std::string_view contenido, const std::string& fin)
{
    if (contenido.empty() || contenido.back() == '\n')
        return {};
    return contenido.back() == '\r' ? "\n" : fin;
}

} // namespace

FicheroIni::FicheroIni(fs::path ruta) : m_ruta(std::move(ruta)) {}

bool FicheroIni::Existe()
{
    Actualizar();
    return m_existe;
}

void FicheroIni::Actualizar()
{
    std::error_code error;
    const auto fecha = fs::last_write_time(m_ruta, error);
    const bool existe = !error && fs::is_regular_file(m_ruta, error) && !error;
    const std::uintmax_t tamano = existe ? fs::file_size(m_ruta, error) : 0;
    if (m_leido && existe == m_existe && (!existe || (fecha == m_fecha && tamano == m_tamano)))
        return;

    m_leido = true;
    m_existe = false;
    m_contenido.clear();
    // A file past the limit is not read at all: one of gigabytes would
    // stall the start. The read stops at the limit too, should the file
    // have grown since its size was asked.
    if (existe && tamano <= MaxFicheroIni) {
        std::ifstream f(m_ruta, std::ios::binary);
        if (f) {
            m_contenido.reserve(static_cast<std::size_t>(tamano));
            char trozo[1 << 16];
            while (m_contenido.size() <= MaxFicheroIni
                   && (f.read(trozo, sizeof trozo) || f.gcount() > 0))
                m_contenido.append(trozo, static_cast<std::size_t>(f.gcount()));
            m_existe = !f.bad() && m_contenido.size() <= MaxFicheroIni;
            if (!m_existe)
                m_contenido.clear();
        }
    }
    m_ilegible = existe && !m_existe;
    m_fecha = fecha;
    m_tamano = tamano;
    Analizar();
}

void FicheroIni::Analizar()
{
    m_lineas.clear();
    m_secciones.clear();
    const std::string& s = m_contenido;
    std::size_t p = 0;
    while (p < s.size()) {
        Linea linea;
        linea.inicio = p;
        const std::size_t lf = s.find('\n', p);
        linea.siguiente = lf == std::string::npos ? s.size() : lf + 1;
        linea.fin = lf == std::string::npos ? s.size() : lf;
        if (linea.fin > linea.inicio && s[linea.fin - 1] == '\r')
            --linea.fin;
        p = linea.siguiente;
        m_lineas.push_back(linea);
    }

    m_indiceSecciones.clear();
    Seccion* actual = nullptr;
    for (std::size_t n = 0; n < m_lineas.size(); ++n) {
        std::size_t a = m_lineas[n].inicio, b = m_lineas[n].fin;
        Recortar(s, a, b);
        if (a == b || s[a] == ';')
            continue;
        if (s[a] == '[') {
            const std::size_t cierre = s.find(']', a);
            std::size_t na = a + 1, nb = (cierre == std::string::npos || cierre > b) ? b : cierre;
            Recortar(s, na, nb);
            const std::string nombre = s.substr(na, nb - na);
            // Of duplicate sections only the first counts: the entries of a
            // later one are read into nothing.
            if (!m_indiceSecciones.try_emplace(MayusculasAnsi(nombre), m_secciones.size()).second) {
                actual = nullptr;
                continue;
            }
            m_secciones.push_back(Seccion{nombre, n, n, {}, {}});
            actual = &m_secciones.back();
            continue;
        }
        if (!actual)
            continue; // entries before the first section belong to none
        const std::size_t igual = s.find('=', a);
        if (igual == std::string::npos || igual >= b)
            continue;
        std::size_t ka = a, kb = igual;
        Recortar(s, ka, kb);
        std::size_t va = igual + 1, vb = b;
        Recortar(s, va, vb);
        actual->ultimaLinea = n;
        Entrada entrada{n, s.substr(ka, kb - ka), va, vb};
        if (actual->indice.try_emplace(MayusculasAnsi(entrada.clave), actual->entradas.size())
                .second)
            actual->entradas.push_back(std::move(entrada));
    }
}

const FicheroIni::Seccion* FicheroIni::BuscarSeccion(std::string_view nombre) const
{
    const auto it = m_indiceSecciones.find(MayusculasAnsi(nombre));
    return it == m_indiceSecciones.end() ? nullptr : &m_secciones[it->second];
}

const FicheroIni::Entrada* FicheroIni::BuscarEntrada(const Seccion& seccion,
                                                     std::string_view clave)
{
    const auto it = seccion.indice.find(MayusculasAnsi(clave));
    return it == seccion.indice.end() ? nullptr : &seccion.entradas[it->second];
}

bool FicheroIni::Leer(std::string_view seccion, std::string_view clave, std::string& valor)
{
    Actualizar();
    const Seccion* s = BuscarSeccion(seccion);
    const Entrada* e = s ? BuscarEntrada(*s, clave) : nullptr;
    if (!e)
        return false;
    std::string_view v(m_contenido.data() + e->inicioValor, e->finValor - e->inicioValor);
    if (EntreComillas(v))
        v = v.substr(1, v.size() - 2);
    valor.assign(v);
    return true;
}

std::string FicheroIni::LeerTexto(std::string_view seccion, std::string_view clave,
                                  std::string_view porDefecto)
{
    std::string valor;
    if (!Leer(seccion, clave, valor))
        valor.assign(porDefecto);
    return valor;
}

bool FicheroIni::EntradaEscribible(std::string_view seccion, std::string_view clave,
                                   std::string_view valor)
{
    return NombreValido(seccion) && seccion.find(']') == std::string_view::npos
           && NombreValido(clave) && clave.find('=') == std::string_view::npos
           && !TieneSaltoDeLinea(valor);
}

bool FicheroIni::SeGuardaEntero()
{
    Actualizar();
    for (const Seccion& s : m_secciones) {
        if (!EntradaEscribible(s.nombre, "x", ""))
            return false;
        for (const Entrada& e : s.entradas) {
            // An entry without a key is listed but never written.
            if (e.clave.empty())
                continue;
            std::string valor;
            if (!Leer(s.nombre, e.clave, valor) || !EntradaEscribible(s.nombre, e.clave, valor))
                return false;
        }
    }
    return true;
}

bool FicheroIni::Escribir(std::string_view seccion, std::string_view clave,
                          std::string_view valor)
{
    return EscribirVarias(seccion, {{std::string(clave), std::string(valor)}});
}

std::string
FicheroIni::Componer(std::string_view seccion,
                     const std::vector<std::pair<std::string, std::string>>& entradas) const
{
    // New lines take the file's own line ending. No edit can change it: the
    // values and lines put hold no line break, and lines are only added
    // after the first LF or to a file that has none.
    const std::size_t primerLf = m_contenido.find('\n');
    const std::string fin =
        (primerLf == std::string::npos || (primerLf > 0 && m_contenido[primerLf - 1] == '\r'))
            ? "\r\n"
            : "\n";

    // Writing the entries one by one would replace a key's value in place
    // when the section has it, and otherwise add a line after the
    // section's last entry, where a later write of the same key (in any
    // case) replaces its value. So: the last value of each existing key,
    // and the new keys in the order of their first write, with their last
    // value.
    const Seccion* s = BuscarSeccion(seccion);
    std::map<std::size_t, std::string> enSitio; // entry of s -> value stored
    std::vector<std::pair<std::string, std::string>> nuevas;
    std::unordered_map<std::string, std::size_t> indiceNuevas;
    for (const auto& [clave, valor] : entradas) {
        const std::string mayusculas = MayusculasAnsi(clave);
        if (s) {
            if (const auto it = s->indice.find(mayusculas); it != s->indice.end()) {
                enSitio[it->second] = ValorAlmacenado(valor);
                continue;
            }
        }
        const auto [it, nueva] = indiceNuevas.try_emplace(mayusculas, nuevas.size());
        if (nueva)
            nuevas.emplace_back(clave, ValorAlmacenado(valor));
        else
            nuevas[it->second].second = ValorAlmacenado(valor);
    }

    std::string nuevo;
    nuevo.reserve(m_contenido.size() + 64 * entradas.size());
    std::size_t p = 0;
    // A section's entries are in file order, so their values come in order.
    for (const auto& [entrada, almacenado] : enSitio) {
        const Entrada& e = s->entradas[entrada];
        nuevo.append(m_contenido, p, e.inicioValor - p);
        nuevo += almacenado;
        p = e.finValor;
    }
    if (!nuevas.empty()) {
        std::string lineas;
        for (const auto& [clave, almacenado] : nuevas)
            lineas += clave + '=' + almacenado + fin;
        if (s) {
            const std::size_t tras = m_lineas[s->ultimaLinea].siguiente;
            nuevo.append(m_contenido, p, tras - p);
            nuevo += Completar(std::string_view(m_contenido).substr(0, tras), fin);
            p = tras;
        } else {
            nuevo.append(m_contenido, p);
            nuevo += Completar(m_contenido, fin);
            nuevo += '[' + std::string(seccion) + ']' + fin;
            p = m_contenido.size();
        }
        nuevo += lineas;
    }
    nuevo.append(m_contenido, p);
    return nuevo;
}

bool FicheroIni::ContenidoTrasEscribir(
    std::string_view seccion, const std::vector<std::pair<std::string, std::string>>& entradas,
    std::string& contenido)
{
    for (const auto& [clave, valor] : entradas)
        if (!EntradaEscribible(seccion, clave, valor))
            return false;
    Actualizar();
    // A file that is there but could not be read is never replaced by one
    // holding only the new entries.
    if (m_ilegible)
        return false;
    contenido = Componer(seccion, entradas);
    return true;
}

bool FicheroIni::EscribirVarias(std::string_view seccion,
                                const std::vector<std::pair<std::string, std::string>>& entradas)
{
    std::string nuevo;
    if (!ContenidoTrasEscribir(seccion, entradas, nuevo))
        return false;
    if (entradas.empty())
        return true;
    if (!Guardar(nuevo))
        return false;
    m_leido = false; // read the new file back, with its new date
    Actualizar();
    return true;
}

bool FicheroIni::Guardar(const std::string& contenido)
{
    return EscribirArchivo(m_ruta, contenido.data(), contenido.size()) == 1;
}

std::vector<std::string> FicheroIni::Secciones()
{
    Actualizar();
    std::vector<std::string> nombres;
    for (const Seccion& s : m_secciones)
        nombres.push_back(s.nombre);
    return nombres;
}

std::vector<std::string> FicheroIni::Claves(std::string_view seccion)
{
    Actualizar();
    std::vector<std::string> claves;
    if (const Seccion* s = BuscarSeccion(seccion))
        for (const Entrada& e : s->entradas)
            claves.push_back(e.clave);
    return claves;
}
