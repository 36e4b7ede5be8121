/*
 * Lays a report's bands out on sheets, and supplies the sheet measures and element builders the
 * report forms use. Paginar hands the report to a Maquetador. It walks the detail bands in order
 * and then the summary, keeping the current page, report column and vertical position. Each band
 * goes into the current column, the next column or a new page, and its elements are copied onto
 * that page with offsets. A band that names one of Informe::cabeceras changes the header that
 * later pages copy at their top. At the end each page's elements are stable-sorted by layer.
 */
#include "printing/Informe.h"

#include <algorithm>
#include <cstring>

TamanoHoja MedirHoja(Papel papel, Orientacion orientacion)
{
    // A4 portrait works out to 210 mm = 793.7 px wide and 297 mm = 1122.5 px tall; landscape swaps
    // the two.
    const double corto = PixelesMm(papel == Papel::A3 ? 297 : 210);
    const double largo = PixelesMm(papel == Papel::A3 ? 420 : 297);
    if (orientacion == Orientacion::Horizontal)
        return {largo, corto};
    return {corto, largo};
}

EstiloBrocha BrochaDeEstilo(int estilo)
{
    // Values outside 0 to 7, such as -1 or 8, give a solid brush.
    if (estilo < 0 || estilo > static_cast<int>(EstiloBrocha::CruzDiagonal))
        return EstiloBrocha::Solida;
    return static_cast<EstiloBrocha>(estilo);
}

double Informe::AnchoUtil() const
{
    // Clamped at 0, so margins wider than the sheet give no negative width; A4 portrait with the
    // 10 mm default gives 793.7 - 2 × 37.8 = 718.1 px.
    return std::max(0.0, MedirHoja(papel, orientacion).ancho - 2 * margen);
}

double Informe::AnchoColumna() const
{
    // A column count below 1 counts as 1, so this never divides by zero.
    return AnchoUtil() / std::max(1, columnas);
}

int Informe::AnadirFuente(const Fuente& fuente)
{
    // A font equal in colour, size, style and name (compared up to LongNombreFuente characters) is
    // reused, so the list holds no duplicates.
    for (std::size_t i = 0; i < fuentes.size(); ++i) {
        const Fuente& f = fuentes[i];
        if (f.Color == fuente.Color && f.Tamano == fuente.Tamano && f.Negrita == fuente.Negrita
            && f.Cursiva == fuente.Cursiva
            && std::strncmp(f.Nombre, fuente.Nombre, LongNombreFuente) == 0)
            return static_cast<int>(i);
    }
    fuentes.push_back(fuente);
    return static_cast<int>(fuentes.size()) - 1;
}

Elemento Etiqueta(double izq, double arr, double ancho, double alto, std::string_view texto,
                  int fuente)
{
    Elemento e;
    e.tipo = TipoElemento::Etiqueta;
    e.izq = izq;
    e.arr = arr;
    e.ancho = ancho;
    e.alto = alto;
    e.texto = texto;
    e.fuente = fuente;
    return e;
}

Elemento Rectangulo(double izq, double arr, double ancho, double alto, EstiloPluma pluma,
                    std::int32_t colorBrocha, EstiloBrocha brocha)
{
    Elemento e;
    e.tipo = TipoElemento::Forma;
    e.forma = TipoForma::Rectangulo;
    e.izq = izq;
    e.arr = arr;
    e.ancho = ancho;
    e.alto = alto;
    e.pluma = pluma;
    e.colorBrocha = colorBrocha;
    e.brocha = brocha;
    // Layer 0 sorts before the default layer 1 in Paginar, so a rectangle is drawn under the texts
    // of its band.
    e.capa = 0;
    return e;
}

namespace {

class Maquetador
{
public:
    Maquetador(const Informe& informe, std::string_view fecha)
        : m_informe(informe), m_fecha(fecha), m_hoja(MedirHoja(informe.papel, informe.orientacion))
    {
    }

    std::vector<Pagina> Paginar()
    {
        // Only the first band's paginaNueva is ignored, so a report that opens with one gets no
        // empty first page.
        bool primera = true;
        for (const Banda& banda : m_informe.detalles) {
            Colocar(banda, primera);
            primera = false;
        }
        // The summary is placed only when a detail band has already made a page.
        if (m_informe.resumen.alto > 0 && !m_paginas.empty())
            Colocar(m_informe.resumen, false);
        // The stable sort keeps list order within a layer, which is the drawing order
        // Elemento::capa describes.
        for (Pagina& pagina : m_paginas)
            std::stable_sort(pagina.elementos.begin(), pagina.elementos.end(),
                             [](const Elemento& a, const Elemento& b) { return a.capa < b.capa; });
        return std::move(m_paginas);
    }

private:
    // The header's height is read from m_cabecera, the header in use, and a negative height counts
    // as 0.
    double Arriba() const { return m_informe.margen + std::max(0.0, m_cabecera->alto); }
    double Abajo() const { return m_hoja.alto - m_informe.margen; }

    void NuevaPagina()
    {
        const int tabla = std::max(0, m_informe.columnasTabla);
        // The page's table width counts the table's columns once for each report column on the
        // sheet.
        m_paginas.push_back(
            Pagina{m_hoja, {}, tabla * std::max(1, m_informe.columnas), m_informe.lista});
        m_columna = 0;
        m_y = Arriba();
        // The header spans the whole usable width rather than one column, and is marked
        // deCabecera.
        if (m_cabecera->alto > 0)
            Copiar(*m_cabecera, m_informe.margen, m_informe.margen, m_informe.AnchoUtil(),
                   m_cabecera->alto, true);
    }

    void Colocar(const Banda& banda, bool primera)
    {
        // The header switch comes before the page break, so a band with paginaNueva opens its page
        // under its new header; an out-of-range index keeps the header in use.
        if (banda.cabecera >= 0 && banda.cabecera < static_cast<int>(m_informe.cabeceras.size()))
            m_cabecera = &m_informe.cabeceras[static_cast<std::size_t>(banda.cabecera)];
        if (m_paginas.empty() || (banda.paginaNueva && !primera))
            NuevaPagina();
        const double alto = std::max(0.0, banda.alto);
        // A band moves on only when it overflows and the column already holds something. A band
        // taller than a whole column therefore stays at the column's top and is cut instead of
        // moving forever. With Arriba 100, Abajo 1085, m_y 1000 and a band 120 tall, 1120 > 1085,
        // so the band moves.
        if (m_y + alto > Abajo() && m_y > Arriba()) {
            if (m_columna + 1 < std::max(1, m_informe.columnas)) {
                ++m_columna;
                m_y = Arriba();
            } else {
                NuevaPagina();
            }
        }
        const double visible = std::min(alto, Abajo() - m_y);
        const double x = m_informe.margen + m_columna * m_informe.AnchoColumna();
        Copiar(banda, x, m_y, m_informe.AnchoColumna(), visible);
        // The position advances by the full height, even past Abajo, so the next band finds the
        // column full and moves on.
        m_y += alto;
    }

    // Copies the band's elements onto the current page at (x, y); what
    // starts below alto (the part of the band that fits) is cut away, and
    // so is what starts right of ancho, but for a cell or title of the
    // report's table: the sheet has no room to print it, yet the table the
    // exports write has its column, so it is kept hidden (Elemento::oculto).
    void Copiar(const Banda& banda, double x, double y, double ancho, double alto,
                bool cabecera = false)
    {
        Pagina& pagina = m_paginas.back();
        for (const Elemento& e : banda.elementos) {
            const bool fuera = e.izq >= ancho;
            // Elements starting below the part that fits are dropped. Past the right edge, only
            // table texts survive, and they are kept hidden.
            if (e.arr >= alto || (fuera && (e.columna < 0 || e.tipo == TipoElemento::Forma)))
                continue;
            Elemento& copia = pagina.elementos.emplace_back(e);
            copia.izq += x;
            copia.arr += y;
            copia.alto = std::min(copia.alto, alto - e.arr);
            if (fuera)
                copia.oculto = true;
            else
                copia.ancho = std::min(copia.ancho, ancho - e.izq);
            copia.deCabecera = cabecera;
            if (e.columna >= 0)
                copia.columna = e.columna + m_columna * std::max(0, m_informe.columnasTabla);
            if (e.tipo == TipoElemento::DatoSistema) {
                copia.tipo = TipoElemento::Etiqueta;
                // The element's text is the prefix; the page number is the count of pages so far,
                // which is the current page counted from 1.
                copia.texto += e.dato == DatoImpreso::Fecha ? std::string(m_fecha)
                                                            : std::to_string(m_paginas.size());
            }
        }
    }

    const Informe& m_informe;
    // Members are initialised in declaration order, so m_informe must stay declared above this
    // line.
    const Banda* m_cabecera = &m_informe.cabecera;
    std::string_view m_fecha;
    TamanoHoja m_hoja;
    std::vector<Pagina> m_paginas;
    int m_columna = 0;
    double m_y = 0;
};

} // namespace

std::vector<Pagina> Paginar(const Informe& informe, std::string_view fecha)
{
    // With no detail band and no summary, no page is made at all.
    if (informe.detalles.empty() && informe.resumen.alto <= 0)
        return {};
    return Maquetador(informe, fecha).Paginar();
}
