#include "core/FicheroIni.h"

#include "core/CodigoPagina.h"
#include "core/Rutas.h"

#include <fstream>
#include <iterator>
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
    if (existe) {
        std::ifstream f(m_ruta, std::ios::binary);
        if (f) {
            m_contenido.assign(std::istreambuf_iterator<char>(f),
                               std::istreambuf_iterator<char>());
            m_existe = !f.bad();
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
            if (BuscarSeccion(nombre)) {
                actual = nullptr;
                continue;
            }
            m_secciones.push_back(Seccion{nombre, n, n, {}});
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
        if (!BuscarEntrada(*actual, entrada.clave))
            actual->entradas.push_back(std::move(entrada));
    }
}

const FicheroIni::Seccion* FicheroIni::BuscarSeccion(std::string_view nombre) const
{
    for (const Seccion& seccion : m_secciones)
        if (IgualesSinMayusculas(seccion.nombre, nombre))
            return &seccion;
    return nullptr;
}

const FicheroIni::Entrada* FicheroIni::BuscarEntrada(const Seccion& seccion,
                                                     std::string_view clave)
{
    for (const Entrada& entrada : seccion.entradas)
        if (IgualesSinMayusculas(entrada.clave, clave))
            return &entrada;
    return nullptr;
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

void FicheroIni::Poner(std::string_view seccion, std::string_view clave, std::string_view valor)
{
    // New lines take the file's own line ending.
    const std::size_t primerLf = m_contenido.find('\n');
    const std::string fin =
        (primerLf == std::string::npos || (primerLf > 0 && m_contenido[primerLf - 1] == '\r'))
            ? "\r\n"
            : "\n";
    const std::string almacenado = ValorAlmacenado(valor);

    std::string nuevo;
    const Seccion* s = BuscarSeccion(seccion);
    if (const Entrada* e = s ? BuscarEntrada(*s, clave) : nullptr) {
        nuevo = m_contenido.substr(0, e->inicioValor) + almacenado
                + m_contenido.substr(e->finValor);
    } else if (s) {
        const Linea& ultima = m_lineas[s->ultimaLinea];
        const std::string_view antes(m_contenido.data(), ultima.siguiente);
        nuevo = std::string(antes) + Completar(antes, fin) + std::string(clave) + '=' + almacenado
                + fin + m_contenido.substr(ultima.siguiente);
    } else {
        nuevo = m_contenido + Completar(m_contenido, fin);
        nuevo += '[' + std::string(seccion) + ']' + fin + std::string(clave) + '='
                 + almacenado + fin;
    }
    m_contenido = std::move(nuevo);
    Analizar();
}

bool FicheroIni::EscribirVarias(std::string_view seccion,
                                const std::vector<std::pair<std::string, std::string>>& entradas)
{
    for (const auto& [clave, valor] : entradas)
        if (!EntradaEscribible(seccion, clave, valor))
            return false;
    Actualizar();
    // A file that is there but could not be read is never replaced by one
    // holding only the new entries.
    if (m_ilegible)
        return false;
    if (entradas.empty())
        return true;
    const std::string anterior = m_contenido;
    for (const auto& [clave, valor] : entradas)
        Poner(seccion, clave, valor);
    if (!Guardar(m_contenido)) {
        m_contenido = anterior;
        Analizar();
        return false;
    }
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
