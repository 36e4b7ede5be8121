/*
 * Builds two grouped lists. One is the connections, each with the subject lines that name it. The
 * other is the teachers, groups or rooms, each with its lines. Lines are gathered once into maps
 * keyed by a field's value, then looked up by each master record's ABREV. The Maquetador adds a
 * band for each master and for each of its lines. It also fills Informe::tablaAgrupada: a row of
 * titles first, then a row per line with the master's fields before the line's values. A master
 * without lines still gets a row.
 */
#include "printing/ListaConexiones.h"

#include "printing/MedidorTexto.h"

#include "tables/Cursor.h"

#include "core/CodigoPagina.h"
#include "core/Modelo.h"
#include "core/Traduccion.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

namespace {

// One column of the lines: its title, the line's field ("" for the
// subject's full name), its width in characters of "O".
struct ColumnaLinea
{
    std::string titulo;
    std::string_view campo;
    int ancho;
    // A right-aligned column prints its values against the column's right edge.
    bool derecha = false;
};

std::string Limpio(std::string_view texto)
{
    // Only blanks are trimmed, so "  AB " gives "AB", and an empty or all-blank text gives "".
    const std::size_t a = texto.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const std::size_t b = texto.find_last_not_of(' ');
    return std::string(texto.substr(a, b - a + 1));
}

std::string Campo(const TablaDatos& tabla, int registro, std::string_view campo)
{
    // A field the table does not have reads as empty text rather than failing.
    const int k = tabla.Campo(campo);
    return k < 0 ? std::string() : Limpio(tabla.Valor(registro, k));
}

// The records of a cursor's view, in its order.
std::vector<int> Registros(Cursor& cursor)
{
    std::vector<int> registros;
    // A cursor without a table gives no records, and rows that map to no record are skipped.
    if (!cursor.Tabla())
        return registros;
    const int filas = cursor.Cuenta();
    for (int fila = 0; fila < filas; ++fila) {
        const int r = cursor.RegistroDeFila(fila);
        if (r >= 0)
            registros.push_back(r);
    }
    return registros;
}

// The lines of asig grouped by the value of campo, each group in record
// order (the order of an index on that one field).
std::map<std::string, std::vector<int>, std::less<>> Agrupar(Cursor& asig, std::string_view campo)
{
    std::map<std::string, std::vector<int>, std::less<>> grupos;
    const TablaDatos* tabla = asig.Tabla();
    if (!tabla)
        return grupos;
    // Physical records are scanned in ascending order and deleted ones skipped, so each group
    // lists its lines in record order; lines with an empty field gather under the key "".
    for (int r = 0; r < tabla->NumFisicos(); ++r)
        if (!tabla->Borrado(r))
            grupos[Campo(*tabla, r, campo)].push_back(r);
    return grupos;
}

// Lays the list out, and keeps its table for the CSV (Informe::
// tablaAgrupada): the titles of the master's fields, then the columns'.
class Maquetador
{
public:
    Maquetador(Informe& informe, std::vector<ColumnaLinea> columnas,
               std::vector<std::string> titulosMaestro, MedidorTexto& medidor)
        : m_informe(informe), m_columnas(std::move(columnas)), m_anchoMaestro(titulosMaestro.size())
    {
        // The first row of the CSV table holds the master's titles and then the line columns'
        // titles; for connections that is 2 + 13 = 15.
        std::vector<std::string>& titulos = informe.tablaAgrupada.emplace_back(titulosMaestro);
        for (const ColumnaLinea& c : m_columnas)
            titulos.push_back(c.titulo);
        m_h = medidor.Alto(informe.fuentes[0]);
        m_w = medidor.Ancho(informe.fuentes[0], "O");
        // A row is one text line plus 4 px, and never less than 20 px.
        m_fila = std::max(20.0, m_h + 4);
        Fuente negrita = informe.fuentes[0];
        negrita.Negrita = true;
        m_negrita = informe.AnadirFuente(negrita);
        // Titles and values stop short of the next column; those past the
        // band's edge are not printed, only exported.
        double x = 5;
        const double ancho = informe.AnchoColumna();
        for (const ColumnaLinea& c : m_columnas) {
            // Each column's start and printable width are kept, and Texto skips a column whose
            // width is 0 or less. The start advances by the nominal width, so with an "O" of 8 px
            // the Nº column (4 characters) starts at 5 and the next at 37.
            m_lugares.push_back({x, AnchoEnFila(x, c.ancho * m_w, x + c.ancho * m_w, ancho)});
            x += c.ancho * m_w;
        }
        // Only the line columns count as table columns; the master's fields stand in the headings,
        // not in the table.
        informe.columnasTabla = static_cast<int>(m_columnas.size());
    }

    // The master band: a line on top, the heading texts, the column titles.
    // campos: the master's fields in the CSV.
    void Maestro(const std::vector<std::pair<std::string, bool>>& encabezado,
                 std::vector<std::string> campos)
    {
        // The master row is padded with empty fields to the full width, so Linea can write its
        // values from m_anchoMaestro on.
        campos.resize(m_anchoMaestro + m_columnas.size());
        m_informe.tablaAgrupada.push_back(std::move(campos));
        // While this is set, the master's row has no line yet, and the first line fills that row
        // in place.
        m_sinLineas = true;
        Banda banda;
        // The band holds 4 px for the rule, one row for the heading texts and one row for the
        // column titles.
        banda.alto = 4 + m_fila + m_fila;
        Elemento linea;
        linea.tipo = TipoElemento::Forma;
        linea.forma = TipoForma::LineaHorizontal;
        linea.ancho = m_informe.AnchoColumna();
        linea.alto = 1;
        banda.elementos.push_back(linea);
        // The heading texts one after the other, each a character of "O"
        // past the room its characters take, cut short of the next one.
        double x = 5;
        for (std::size_t k = 0; k < encabezado.size(); ++k) {
            const auto& [texto, negrita] = encabezado[k];
            const double siguiente = k + 1 < encabezado.size()
                                         ? x + (texto.size() + 1) * m_w
                                         : std::numeric_limits<double>::infinity();
            const double ancho = AnchoEnFila(x, siguiente - x, siguiente, m_informe.AnchoColumna());
            // Headings only move right, so the first one without room ends the loop.
            if (ancho <= 0)
                break;
            banda.elementos.push_back(Etiqueta(x, 4, ancho, m_h, texto, negrita ? m_negrita : 0));
            x = siguiente;
        }
        for (std::size_t k = 0; k < m_columnas.size(); ++k)
            Texto(banda, k, 4 + m_fila, m_columnas[k].titulo, m_negrita);
        m_informe.detalles.push_back(std::move(banda));
    }

    void Linea(const std::vector<std::string>& valores)
    {
        // The master's row takes its first line; the others repeat its
        // fields.
        if (!m_sinLineas) {
            // The previous row is copied for its master fields; the loop below then overwrites
            // every line column, so no value of the earlier line remains.
            std::vector<std::string> maestro = m_informe.tablaAgrupada.back();
            m_informe.tablaAgrupada.push_back(std::move(maestro));
        }
        m_sinLineas = false;
        std::vector<std::string>& fila = m_informe.tablaAgrupada.back();
        for (std::size_t k = 0; k < m_columnas.size(); ++k)
            fila[m_anchoMaestro + k] = k < valores.size() ? valores[k] : std::string();
        Banda banda;
        banda.alto = m_fila;
        for (std::size_t k = 0; k < m_columnas.size() && k < valores.size(); ++k)
            Texto(banda, k, 2, valores[k], 0);
        m_informe.detalles.push_back(std::move(banda));
    }

private:
    void Texto(Banda& banda, std::size_t k, double arr, const std::string& texto, int fuente)
    {
        // The value is already in tablaAgrupada, so a column with no room on the band is still
        // exported.
        if (m_lugares[k].second <= 0)
            return;
        Elemento e = Etiqueta(m_lugares[k].first, arr, m_lugares[k].second, m_h, texto, fuente);
        if (m_columnas[k].derecha)
            e.alineacion = Alineacion::Derecha;
        e.columna = static_cast<int>(k);
        banda.elementos.push_back(std::move(e));
    }

    Informe& m_informe;
    std::vector<ColumnaLinea> m_columnas;
    std::size_t m_anchoMaestro = 0;
    bool m_sinLineas = false;
    std::vector<std::pair<double, double>> m_lugares;
    double m_h = 0, m_w = 0, m_fila = 20;
    int m_negrita = 0;
};

Informe Base(const PeticionListado& peticion, std::string titulo, std::string_view programa,
             MedidorTexto& medidor)
{
    Informe informe;
    informe.papel = peticion.papel;
    informe.orientacion = peticion.orientacion;
    // The request's font replaces the default one as font 0, the font the list's texts use.
    informe.fuentes = {peticion.fuente};
    informe.titulo = std::move(titulo);
    // The header band is as tall as CabeceraListado answers, plus one line of the request's font
    // and 4 px.
    informe.cabecera.alto = CabeceraListado(informe, programa, peticion.nombreCentro, medidor)
                            + medidor.Alto(peticion.fuente) + 4;
    return informe;
}

std::vector<std::string> Valores(const TablaDatos& asig, int r,
                                 const std::vector<ColumnaLinea>& columnas,
                                 const std::string& nombreAsig)
{
    std::vector<std::string> valores;
    for (const ColumnaLinea& c : columnas)
        valores.push_back(c.campo.empty() ? nombreAsig : Campo(asig, r, c.campo));
    return valores;
}

} // namespace

Informe ConstruirConexiones(const PeticionListado& peticion, Cursor& conex, Cursor& asig,
                            MedidorTexto& medidor)
{
    Informe informe = Base(peticion, Traducir("SConexiones", "Conexiónes"), "Selvario O4", medidor);
    const std::string con = Traducir("SCon", "Con");
    const std::vector<ColumnaLinea> columnas = {
        {Traducir("SNum", "Nº"), "N", 4, true},
        {Traducir("SAsig", "Asig"), "ASIG", 5},
        {Traducir("SGrup", "Grup"), "GRUP", 5},
        {Traducir("SProf", "Prof"), "PROF", 5},
        {Traducir("SAula", "Aula"), "AULA", 5},
        {"NALUM", "NALUM", 6},
        {Utf8AAnsi("NºH"), "NHORAS", 4},
        {Traducir("SSesiones", "Sesiones"), "SESI", 14},
        {"TIPO", "TIPO", 5},
        {con, "NCON", 4},
        {con + Traducir("SFlex", "Flex"), "NCONFLEX", 7},
        {Traducir("SNiv", "Niv") + con, "NIVELCON", 6},
        // The connected sessions, named apart from the line's sessions (a
        // spreadsheet reads the columns by their titles).
        {Traducir("SSesiones", "Sesiones") + con, "SESICON", 14},
    };
    Maquetador maquetador(informe, columnas,
                          {Traducir("SConexion", "Conexión"), Traducir("SFlexible", "Flexible")},
                          medidor);
    // Both groupings are built once, because each connection chooses one of them by whether it is
    // flexible.
    const auto porCon = Agrupar(asig, "NCON");
    const auto porFlex = Agrupar(asig, "NCONFLEX");
    const std::string flexible = Traducir("SConexionFlex", "Conexión flexible") + Utf8AAnsi(" nº:");
    const std::string ordinaria = Traducir("SConexion", "Conexión") + Utf8AAnsi(" nº:");
    for (int r : Registros(conex)) {
        const std::string abrev = Campo(*conex.Tabla(), r, "ABREV");
        // A non-numeric ABREV parses as 0 and fails the range check. The check also guards the
        // VecConex read, so such a connection is listed as ordinary.
        const int n = std::atoi(abrev.c_str());
        const bool esFlexible =
            VecConex && n >= 1 && n < NumConexiones && VecConex[n].Flexible != 0;
        maquetador.Maestro({{esFlexible ? flexible : ordinaria, false}, {abrev, true}},
                           {abrev, esFlexible ? Traducir("SSi", "Si") : Traducir("SNo", "No")});
        const auto& grupos = esFlexible ? porFlex : porCon;
        const auto it = grupos.find(abrev);
        // The master band is added before this test, so a connection without lines is still
        // listed. An empty ABREV takes no lines, even if some lines have an empty NCON.
        if (it == grupos.end() || abrev.empty())
            continue;
        for (int linea : it->second)
            maquetador.Linea(Valores(*asig.Tabla(), linea, columnas, {}));
    }
    // Without any master, one empty band still gives Paginar a page with the header.
    if (informe.detalles.empty())
        informe.detalles.push_back(Banda{});
    return informe;
}

Informe ConstruirEstructura(const PeticionListado& peticion, Cursor& entidades, Cursor& asig,
                            Cursor& nomAsg, MedidorTexto& medidor)
{
    Informe informe = Base(peticion, TituloListado(peticion.lista), "Selvario O5", medidor);
    // Any list other than groups or rooms matches lines by PROF.
    const std::string_view campo = peticion.lista == ListaTabla::Grup   ? "GRUP"
                                   : peticion.lista == ListaTabla::Aula ? "AULA"
                                                                        : "PROF";
    const std::vector<ColumnaLinea> columnas = {
        {Traducir("SNum", "Nº"), "N", 4, true},
        {Traducir("SAsig", "Asig."), "", 24},
        {Traducir("SGrupo", "Grupo"), "GRUP", 5},
        {Traducir("SProf", "Prof."), "PROF", 5},
        {Traducir("SAula", "Aula"), "AULA", 5},
        {"NALUM", "NALUM", 6},
        {Utf8AAnsi("NºH"), "NHORAS", 4},
        {Traducir("SSesiones", "Sesiones"), "SESI", 14},
        {"TIPO", "TIPO", 5},
        {"NCon", "NCON", 5},
        {"NConFlex", "NCONFLEX", 8},
        {Traducir("SNivel", "Nivel"), "NIVELCON", 6},
        {Traducir("SSesiones", "Sesiones") + Traducir("SCon", "Con"), "SESICON", 14},
    };
    Maquetador maquetador(informe, columnas,
                          {Traducir("SAbrev", "Abrev"), Traducir("SNombre", "Nombre")}, medidor);
    const auto lineas = Agrupar(asig, campo);
    // The subject names by abbreviation (the first of each, as a look-up
    // on the ABREV index finds it).
    std::map<std::string, std::string, std::less<>> nombres;
    // emplace keeps the first name for an abbreviation that appears twice.
    if (const TablaDatos* tabla = nomAsg.Tabla())
        for (int r = 0; r < tabla->NumFisicos(); ++r)
            if (!tabla->Borrado(r))
                nombres.emplace(Campo(*tabla, r, "ABREV"), Campo(*tabla, r, "NOMBRE"));
    for (int r : Registros(entidades)) {
        const TablaDatos& tabla = *entidades.Tabla();
        const std::string abrev = Campo(tabla, r, "ABREV");
        std::string nombre = Campo(tabla, r, "NOMBRE");
        // For groups the printed name joins the stored fields untrimmed; the CSV's copy is trimmed
        // only at its ends.
        if (peticion.lista == ListaTabla::Grup) {
            // TURNO, NIVEL, CURSO and GRUPO as stored, two blanks between.
            const auto crudo = [&](std::string_view c) {
                const int k = tabla.Campo(c);
                return k < 0 ? std::string() : std::string(tabla.Valor(r, k));
            };
            nombre = crudo("TURNO") + "  " + crudo("NIVEL") + "  " + crudo("CURSO") + "  "
                     + crudo("GRUPO");
        }
        maquetador.Maestro({{abrev, true}, {nombre, false}}, {abrev, Limpio(nombre)});
        const auto it = lineas.find(abrev);
        if (it == lineas.end() || abrev.empty())
            continue;
        for (int linea : it->second) {
            // A line whose ASIG has no name prints an empty subject name.
            const auto n = nombres.find(Campo(*asig.Tabla(), linea, "ASIG"));
            maquetador.Linea(
                Valores(*asig.Tabla(), linea, columnas, n == nombres.end() ? "" : n->second));
        }
    }
    if (informe.detalles.empty())
        informe.detalles.push_back(Banda{});
    return informe;
}
