/*
 * Writes the labels and background frames of one half of a timetable cell into a band, for both
 * the single and the multiple printouts. FuentesDeHorario registers the fonts whose indices the
 * labels use. A Relleno is built once per printout, and Empezar must point it at a band and a
 * timetable before Contenido is called. Contenido picks the free text, or walks the cell's session
 * ring and calls TextoCelda for each part. TextoCelda rejects parts shown for other timetables,
 * paints the subject colour through FondoLinea, and writes each layout field through TextoCampo.
 */
#include "printing/RellenoCelda.h"

#include "solution/CeldaSoluc.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

std::string_view Codigo(const ConfigCelda& config, int i)
{
    return std::string_view(config.Campos[i], strnlen(config.Campos[i], LongCodigoCampo));
}

bool VistaDeProfesores(int vista)
{
    return vista == VistaProf || vista == VistaProfes;
}

} // namespace

int FuentesDeHorario(const ConfigCelda& config, Informe& informe,
                     int (&fuentesCampo)[SlotsCelda])
{
    // Printing without colour, or as a draft, forces the text font to black.
    Fuente textos = config.FuenteTextos;
    if (!config.Color || config.Borrador)
        textos.Color = 0;
    informe.fuentes = {textos};
    for (int i = 0; i < SlotsCelda; ++i)
        fuentesCampo[i] = informe.AnadirFuente(config.FuentesLineas[i]);
    // The header font is added last, after the per-field fonts.
    return informe.AnadirFuente(Fuente{0, "Arial", 8, false, false});
}

Relleno::Relleno(int vista, const ConfigCelda& config, const int (&fuentesCampo)[SlotsCelda],
                 int lineas, double anchoColumna, bool cuadro)
    : m_vista(vista), m_config(config), m_fuentesCampo(fuentesCampo), m_lineas(lineas),
      m_anchoColumna(anchoColumna), m_cuadro(cuadro), m_vector(VectorDeVista(vista))
{
    // Colour shows only with Color on and Borrador off, the same rule FuentesDeHorario applies to
    // the text font.
    m_color = m_config.Color && !m_config.Borrador;
    m_acumular = VistaDeProfesores(vista) && m_config.AcumularGrupos;
}

void Relleno::Empezar(Banda& banda, int entidad)
{
    m_banda = &banda;
    m_e = entidad;
}

int Relleno::ParteDeCelda(int c) const
{
    // A timetable index outside the array, a missing cell array or a cell outside the week all
    // read as free.
    if (m_e < 0 || m_e >= CuentaDeVector(m_vector))
        return -1;
    const RegEntidad& entidad = m_vector[m_e];
    if (!entidad.Celdas || c < 0 || c >= MaxCeldas)
        return -1;
    const int p = entidad.Celdas[c];
    return p >= 0 && p <= UltimaSesion ? p : -1;
}

void Relleno::FondoLinea(double x, double y, int linea, std::int32_t color, EstiloBrocha brocha)
{
    // A white line frame has no pen and lies on a white cell frame: it shows
    // nothing, so only coloured ones are written.
    if (brocha == EstiloBrocha::Solida && color == 0xFFFFFF)
        return;
    // The multiple printout's frame starts 2 pixels further left and is 2 pixels wider (x+1 and
    // width less 5, against x+3 and width less 7). Layer 1 keeps it under the labels, which sit on
    // layer 2.
    const double izq = m_cuadro ? x + 1 : x + 3;
    const double ancho = m_cuadro ? m_anchoColumna - 5 : m_anchoColumna - 7;
    Elemento marco = Rectangulo(izq, y + 2 + m_config.Alto * linea, ancho, m_config.Alto,
                                EstiloPluma::Ninguna, color, brocha);
    marco.capa = 1;
    m_banda->elementos.push_back(std::move(marco));
}

// Writes part p (or, with p -1, the empty cell) into line linea of the cell
// at (x, y), for half-hour cell celda of day d. 1: the line was used; -1: the
// part is not this timetable's; -2: no further line in this half.
int Relleno::TextoCelda(int p, double x, double y, int d, int linea, int celda)
{
    // The line within its half: the first line of either half carries the
    // marks of the cell.
    const int enMitad = linea >= m_lineas ? linea - m_lineas : linea;
    if (m_acumular && enMitad > 0)
        return -2;
    // A cell past the day's last has no place to be written.
    if (celda >= CeldasDia())
        return -2;
    ContextoCampo contexto;
    contexto.vector = m_vector;
    contexto.entidad = m_e;
    contexto.dia = d;
    contexto.celda = celda;
    contexto.acumularGrupos = m_acumular;
    char texto[LongTextoOp];

    // The layout position is a rectangle measured from the line's text origin; a label of zero
    // size or with empty text is dropped.
    const auto etiqueta = [&](int i, std::int32_t color) {
        const std::int32_t* pos = m_config.Posiciones[i];
        Elemento e = Etiqueta(x + 5 + pos[0], y + 2 + m_config.Alto * linea + pos[1],
                              pos[2] - pos[0] - (m_cuadro ? 1 : 0), pos[3] - pos[1], texto,
                              m_fuentesCampo[i]);
        e.colorTexto = color;
        e.capa = 2;
        if (e.ancho > 0 && e.alto > 0 && texto[0])
            m_banda->elementos.push_back(std::move(e));
    };

    const RegSesion* s = p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
    // An empty cell writes only its preference mark on the half's first line, and -2 stops the
    // caller's walk.
    if (!s) {
        if (enMitad == 0)
            for (int i = 0; i < SlotsCelda; ++i)
                if (IgualesSinMayusculas(Codigo(m_config, i), "Pref")
                    && TextoCampo(m_config.Campos[i], -1, contexto, texto, LongTextoOp))
                    etiqueta(i, 0);
        return -2;
    }
    int propio = AulaMostrado(*s);
    if (VistaDeProfesores(m_vista))
        propio = ProfMostrado(*s);
    else if (m_vista == VistaGrup || m_vista == VistaGrupos)
        propio = GrupMostrado(*s);
    // A part shown for another timetable is skipped by the caller without using a line.
    if (propio != m_e)
        return -1;

    std::int32_t letra = 0;
    // Subject colours apply only when the subject name index is in range.
    const bool conColor = m_color && s->NomAsg >= 0 && s->NomAsg < CapNomAsg;
    if (conColor) {
        const RegNomAsg& asig = VecNomAsg[s->NomAsg];
        FondoLinea(x, y, linea, asig.COLORFONDO, BrochaDeEstilo(asig.ESTILOFOND));
        letra = asig.COLORFUENT;
    }
    for (int i = 0; i < SlotsCelda; ++i) {
        const std::string_view codigo = Codigo(m_config, i);
        if (codigo.size() < 2)
            continue;
        const bool dura = IgualesSinMayusculas(codigo, "Dura");
        const bool deCelda = dura || IgualesSinMayusculas(codigo, "Pref") || IgualesSinMayusculas(codigo, "Hora");
        if (deCelda && enMitad != 0)
            continue;
        if (dura && m_cuadro) {
            // One column is one hour: its own time, not the session's.
            const int fila = celda - celda % 2;
            const int minutos = MinutosFila(fila) + (UsarMediasHoras ? MinutosFila(fila + 1) : 0);
            std::snprintf(texto, sizeof texto, "[%dm]", minutos);
            etiqueta(i, letra);
            continue;
        }
        if (TextoCampo(m_config.Campos[i], p, contexto, texto, LongTextoOp))
            etiqueta(i, letra);
    }
    return 1;
}

int Relleno::Contenido(double x, double y, int d, int celda, int mitad, int libre)
{
    const int base = d * CeldasDia();
    // The second half's lines start below the first half's m_lineas lines.
    const int primeraLinea = mitad == 0 ? 0 : m_lineas;
    const int p = ParteDeCelda(base + celda);
    // The free text is used only when the cell holds no part. An empty free-text line leaves its
    // place blank, and the count returned reaches the last line written.
    if (p < 0 && libre >= 0) {
        const RegTextoLibre* texto = PtrTextoLibre(libre);
        int usadas = 0;
        for (int k = 0; texto && k < m_lineas && k < LineasTextoLibre; ++k) {
            const std::string_view linea = TextoDe(texto->Textos[k]);
            if (linea.empty())
                continue;
            Elemento e = Etiqueta(x + 3, y + 2 + m_config.Alto * (primeraLinea + k),
                                  m_anchoColumna - 7, m_config.Alto, linea);
            e.colorTexto = 0;
            e.capa = 2;
            m_banda->elementos.push_back(std::move(e));
            usadas = k + 1;
        }
        return usadas;
    }
    int usadas = 0;
    // Only real parts starting exactly at this cell get a line, so a longer session writes only in
    // its first cell; lines stop at m_lineas per half.
    for (int n = 0, s = p; p >= 0 && n < CapSesion && usadas < m_lineas; ++n) {
        const RegSesion* parte = s >= 0 && s <= UltimaSesion ? PtrSesion(s) : nullptr;
        if (!parte)
            break;
        if (EsParteReal(*parte) && parte->Posicion == base + celda) {
            const int resultado = TextoCelda(s, x, y, d, primeraLinea + usadas, celda);
            if (resultado == 1)
                ++usadas;
            else if (resultado == -2)
                break;
        }
        s = parte->Siguiente;
        if (s == p)
            break;
    }
    // A half with no part written still gets its preference mark.
    if (usadas == 0)
        TextoCelda(-1, x, y, d, primeraLinea, celda);
    return usadas;
}
