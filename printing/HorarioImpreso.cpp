/*
 * Builds the printed report of single timetables, one per selected teacher, group or room.
 * ConstruirInformeHorario measures the grid through MedirHorarioImpreso, builds a template band
 * with the titles, the day and hour headings and the cut lines, and copies it into one detail band
 * for each selected record whose abbreviation is found. One HorarioIndividual then fills every
 * band. For each day it walks the shown hour rows, or both halves of each row with half hours, and
 * writes the cells through a Relleno. Units of a continuing session are merged into the frame of
 * the session's first unit. It ends with the comment memo and the subject list.
 */
#include "printing/HorarioImpreso.h"

#include "printing/MedidorTexto.h"
#include "printing/RellenoCelda.h"

#include "solution/CeldaSoluc.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/FicheroComentarios.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Caps NumLineas, so that a half cell holds 1 to 10 lines.
inline constexpr int MaxLineasMitad = 10;
// Caps the subject list; ComentarioYLista lists at most one row fewer than this, 49.
inline constexpr int MaxFilasLista = 50;
// Height of the page header band, also taken off the sheet height when the detail band is capped.
inline constexpr double AltoCabeceraPagina = 24;

// Any view other than group or room falls to the teachers' table.
RegEntidad* VectorImpreso(int vista)
{
    return vista == VistaGrup ? VecGrup : vista == VistaAula ? VecAula : VecProf;
}

// Same fallback as VectorImpreso: anything not group or room is a teacher.
int TipoImpreso(int vista)
{
    return vista == VistaGrup ? TipoGrupo : vista == VistaAula ? TipoAula : TipoProf;
}

// Strips trailing spaces only, not tabs. The view points into the caller's buffer and must not
// outlive it.
std::string_view SinBlancosDcha(std::string_view texto)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    return texto;
}

// Fills one detail band with the timetable of entity e: the cell frames of
// every day, merged where a session goes on, and what the cells hold through
// the shared cell filler.
class HorarioIndividual
{
public:
    HorarioIndividual(const PeticionHorario& peticion, const GeometriaHorario& g,
                      Informe& informe, const int (&fuentesCampo)[SlotsCelda],
                      Interlocutor& usuario)
        : m_p(peticion), m_config(*peticion.config), m_g(g), m_informe(informe),
          m_usuario(usuario), m_vector(VectorImpreso(peticion.vista)),
          m_relleno(peticion.vista, *peticion.config, fuentesCampo, g.lineas, g.anchoDia, false)
    {
        // Frame pen: none without Lineas, dotted for a draft, solid otherwise.
        m_pluma = !m_config.Lineas    ? EstiloPluma::Ninguna
                  : m_config.Borrador ? EstiloPluma::Punteada
                                      : EstiloPluma::Solida;
    }

    void Horario(Banda& banda, int e);

private:
    // Frame of one unit (hour or half hour). A unit absorbed by a continuing session keeps marco
    // false and draws no frame.
    struct Unidad
    {
        bool marco = false;
        double arr = 0, alto = 0;
    };

    // Left edge of day d, past the hours column and a 2-pixel gap; with anchoHora 60 and anchoDia
    // 100, day 2 starts at 262.
    double X(int d) const { return d * m_g.anchoDia + m_g.anchoHora + 2; }
    double Y(int r) const { return m_g.arribaRejilla + r * m_g.altoFila + 2; }
    void Mitad(int d, int r, int mitad, int celda, int previa, bool previaVisible);
    void ComentarioYLista();

    const PeticionHorario& m_p;
    const ConfigCelda& m_config;
    const GeometriaHorario& m_g;
    Informe& m_informe;
    Interlocutor& m_usuario;
    RegEntidad* m_vector;
    Relleno m_relleno;
    EstiloPluma m_pluma = EstiloPluma::Solida;
    // Set by Horario; Mitad and ComentarioYLista rely on it, so they only run from Horario.
    Banda* m_banda = nullptr;
    int m_e = 0;
    // The cell frames of one day, one per unit (hour row, or half hour).
    std::vector<Unidad> m_unidades;
    int m_cabeza = -1; // the unit a continuing session stretches
    // Kept across Horario calls, so one object must serve the whole report for the comments
    // failure to be reported once.
    bool m_comentariosIlegibles = false;
};

// One half of row r of day d (mitad 0, or 1 with half hours): the half-hour
// cell celda of the day; previa is the cell of the unit before (-1 none),
// shown on the sheet when previaVisible.
void HorarioIndividual::Mitad(int d, int r, int mitad, int celda, int previa, bool previaVisible)
{
    const bool medias = UsarMediasHoras != 0;
    // Index of day d's first cell in the solution's cell array; celda and previa are offsets from
    // it.
    const int base = d * CeldasDia();

    Unidad unidad;
    unidad.marco = true;
    const double y = Y(r);
    if (!medias) {
        // Whole hours: the frame sits 1 pixel inside the row and is 2 pixels shorter than it.
        unidad.arr = std::trunc(y + 1);
        unidad.alto = std::trunc(m_g.altoFila - 2);
    } else {
        // Half hours: with altoFila 44 the first half is at y+1 and the second at y+21, each 21
        // high.
        unidad.arr = std::trunc(mitad == 0 ? y + 1 : y + 1 + (m_g.altoFila - 4) * 0.5);
        unidad.alto = std::trunc((m_g.altoFila - 2) * 0.5);
    }

    // Part shown in this cell, negative when the cell is empty.
    const int p = m_relleno.ParteDeCelda(base + celda);
    // Index of a free text in this cell, -1 when there is none; a free text always starts its own
    // frame.
    const int libre = BuscarTextoLibre(d, celda, m_vector, m_e);
    const int tipo = TipoImpreso(m_p.vista);
    // A session going on from the unit before is printed once, in the frame
    // of its first unit, stretched over the units it takes. The unit before
    // must be on the sheet: a session that starts above the shown hours is
    // written in the first shown row.
    const int q = previa >= 0 ? m_relleno.ParteDeCelda(base + previa) : -1;
    // RepEnCadaCelda turns merging off, and m_cabeza must name a frame to stretch.
    const bool continua = !m_config.RepEnCadaCelda && p >= 0 && previa >= 0 && previaVisible
                          && libre < 0 && q >= 0 && m_cabeza >= 0
                          && PartesEntidadEnHora(p, q, base + celda, base + previa, tipo, m_e);
    // Writes the cell through the filler and tags every element it added with column d+1; column 0
    // is the hours.
    const auto contenido = [&](bool oculto) {
        const std::size_t antes = m_banda->elementos.size();
        m_relleno.Contenido(X(d), Y(r), d, celda, mitad, libre);
        for (std::size_t k = antes; k < m_banda->elementos.size(); ++k) {
            m_banda->elementos[k].columna = d + 1;
            m_banda->elementos[k].oculto = oculto;
        }
    };
    if (continua) {
        Unidad& cabeza = m_unidades[static_cast<std::size_t>(m_cabeza)];
        // Stretches the head frame to this unit's bottom: head at 10 high 21, this unit at 31 high
        // 21, gives a head 42 high.
        cabeza.alto = unidad.arr + unidad.alto - cabeza.arr;
        unidad.marco = false;
        m_unidades.push_back(unidad);
        // Not printed again, but the exports read the session in this hour
        // too, as the clipboard copy gives it.
        contenido(true);
        return;
    }
    // This unit becomes the frame that later units of the same session stretch.
    m_cabeza = static_cast<int>(m_unidades.size());
    m_unidades.push_back(unidad);
    contenido(false);
}

void HorarioIndividual::Horario(Banda& banda, int e)
{
    m_banda = &banda;
    m_e = e;
    // Binds the filler to this band and entity before any Contenido call.
    m_relleno.Empezar(banda, e);
    const bool medias = UsarMediasHoras != 0;
    const int desde = std::max(1, m_config.DesdeHora);
    // Bounded by MaxDias as well as NumDias, so m_g.anchoDia offsets stay within the laid-out
    // days.
    for (int d = 0; d < NumDias && d < MaxDias; ++d) {
        // The head is reset per day, so a session never merges across days.
        m_unidades.clear();
        m_cabeza = -1;
        for (int r = 0; r < m_g.filas; ++r) {
            // Cell of the row's first half: hour h is cell 2(h-1), so with DesdeHora 3 row 0 is
            // cell 4.
            const int c = 2 * (desde - 1 + r);
            if (!medias) {
                // Whole hours: the unit before is two cells back and is on the sheet only from the
                // second shown row.
                Mitad(d, r, 0, c, c >= 2 ? c - 2 : -1, r > 0);
            } else {
                // Half hours: the first half follows the previous hour's second half (c-1); the
                // second half follows the first, which is always shown.
                Mitad(d, r, 0, c, c >= 1 ? c - 1 : -1, r > 0);
                Mitad(d, r, 1, c + 1, c, true);
            }
        }
        const double x = X(d);
        // Frames are drawn only after the whole day, when merged heights are final; absorbed units
        // draw none.
        for (const Unidad& u : m_unidades)
            if (u.marco)
                banda.elementos.push_back(Rectangulo(x, u.arr, m_g.anchoDia - 3, u.alto, m_pluma,
                                                     0xFFFFFF, EstiloBrocha::Solida));
    }
    ComentarioYLista();
}

void HorarioIndividual::ComentarioYLista()
{
    Banda& banda = *m_banda;
    const double anchoBanda = m_informe.AnchoColumna();
    if (m_config.Comentarios) {
        std::string texto;
        // A comments file that cannot be read is told once per run, not
        // once per timetable; the timetables after it print no comment.
        const int leido = m_comentariosIlegibles ? ComentariosIlegibles
                                                 : LeerComentario(m_usuario, m_vector, m_e);
        m_comentariosIlegibles = leido == ComentariosIlegibles;
        // The comment buffer may lack a terminator, so at most LongComentario characters are
        // taken.
        if (leido >= 0 && ComentarioEntidad)
            texto.assign(ComentarioEntidad, strnlen(ComentarioEntidad, LongComentario));
        texto = std::string(SinBlancosDcha(texto));
        // A blank comment still prints a memo, holding one space.
        if (texto.empty())
            texto = " ";
        // The memo sits 20 below the grid and is six text lines high, the same room
        // MedirHorarioImpreso reserves before arribaLista.
        Elemento memo = Etiqueta(0, std::trunc(m_g.arribaRejilla + m_g.filas * m_g.altoFila + 20),
                                 std::trunc(anchoBanda), std::trunc(6 * m_g.altoTexto), texto);
        memo.tipo = TipoElemento::Memo;
        memo.capa = 2;
        banda.elementos.push_back(std::move(memo));
    }
    if (!m_config.ListaProf)
        return;
    const double w = m_g.anchoLetra;
    const double h = m_g.altoTexto;
    // filas comes from ContarLineasLista; limite keeps the count under MaxFilasLista.
    const int filas = std::min(m_g.filasLista, MaxFilasLista);
    const int limite = std::min(filas, MaxFilasLista - 1);
    const int numAsig = std::min(NumAsig, CapAsig);
    std::vector<int> listadas;
    // Walks sessions in index order and stops as soon as limite rows are listed.
    for (int i = 0;
         i <= UltimaSesion && i < CapSesion && static_cast<int>(listadas.size()) < limite; ++i) {
        const RegSesion* s = PtrSesion(i);
        // Sessions without a subject index in range are skipped.
        if (!s || s->Asig == Ninguno || s->Asig < 0 || s->Asig >= numAsig)
            continue;
        bool suya = false;
        // A session belongs to the entity through any of its original, assigned or reassigned
        // fields; non-teacher, non-group views count as rooms.
        if (m_p.vista == VistaProf)
            suya = s->Prof == m_e || s->ProfAsignado == m_e || s->ProfReasig == m_e;
        else if (m_p.vista == VistaGrup)
            suya = s->Grup == m_e || s->GrupReasig == m_e;
        else
            suya = s->Aula == m_e || s->AulaAsignada == m_e || s->AulaReasig == m_e;
        if (!suya)
            continue;
        // A session is left out when a listed one has the same subject, or the same subject name
        // with the same teachers and groups.
        const bool repetida = std::any_of(listadas.begin(), listadas.end(), [&](int j) {
            const RegSesion& o = *PtrSesion(j);
            return o.Asig == s->Asig
                   || (o.NomAsg == s->NomAsg && o.ProfReasig == s->ProfReasig
                       && o.ProfAsignado == s->ProfAsignado && o.Prof == s->Prof
                       && o.GrupReasig == s->GrupReasig && o.Grup == s->Grup);
        });
        if (repetida)
            continue;
        // Rows stack from arribaLista: with arribaLista 500 and h 14 the third row is at 528.
        const double y = m_g.arribaLista + static_cast<double>(listadas.size()) * h;
        listadas.push_back(i);
        // An empty value adds no element.
        const auto texto = [&](double izq, double ancho, std::string_view valor) {
            if (valor.empty())
                return;
            Elemento e = Etiqueta(izq, y, ancho, h, valor);
            e.capa = 2;
            banda.elementos.push_back(std::move(e));
        };
        // Columns in letter widths: abbreviation at 0, group at 6, subject name at 12, teacher at
        // 32.
        const bool asig = s->NomAsg >= 0 && s->NomAsg < std::min(NumNomAsg, CapNomAsg);
        if (asig)
            texto(0, 5 * w, TextoDe(VecNomAsg[s->NomAsg].ABREV));
        // A reassigned group below Indeterminado takes precedence over Grup.
        const int grup =
            s->GrupReasig >= 0 && s->GrupReasig < Indeterminado ? s->GrupReasig : s->Grup;
        if (m_p.vista != VistaGrup && grup >= 0 && grup < std::min(NumGrup, CapGrup))
            texto(6 * w, 5 * w, TextoDe(VecGrup[grup].ABREV));
        if (asig)
            texto(12 * w, 20 * w, TextoDe(VecNomAsg[s->NomAsg].NOMBRE));
        // Teacher: the reassigned one, else Prof, else the assigned one, each taken only below
        // Indeterminado.
        int prof = s->ProfReasig;
        if (prof < 0 || prof >= Indeterminado)
            prof = s->Prof;
        if (prof < 0 || prof >= Indeterminado)
            prof = s->ProfAsignado;
        // The teacher column is left out in the teachers' view, as the group column is in the
        // groups' view.
        if (m_p.vista != VistaProf && prof >= 0 && prof < std::min(NumProf, CapProf))
            texto(32 * w, 30 * w, TextoDe(VecProf[prof].NOMBRE));
    }
}

} // namespace

bool HorarioSeleccionado(const SeleccionImpresion& sel, int vista, std::string_view abrev,
                  std::string_view actual, int numero, const RegEntidad* entidad)
{
    // Exact comparison; case and inner spaces count.
    if (sel.soloActual)
        return abrev == actual;
    // Inclusive range: desde 3 and hasta 5 print numbers 3, 4 and 5.
    if (sel.desde >= 1 && sel.hasta >= 1)
        return numero >= sel.desde && numero <= sel.hasta;
    // The commas on both sides keep "AB" from matching inside ",AB1,".
    if (!sel.lista.empty())
        return sel.lista.find("," + std::string(abrev) + ",") != std::string::npos;
    if ((vista == VistaProf || vista == VistaProfes) && !sel.departamento.empty())
        return entidad
               && IgualesSinMayusculas(SinBlancosDcha(TextoDe(entidad->DEPART)),
                                     SinBlancosDcha(sel.departamento));
    return true;
}

// Abbreviations are compared exactly with the assignment fields, without trimming. When the
// largest count is 7 lines, this returns 9.
int ContarLineasLista(int vista)
{
    const RegEntidad* vector = VectorImpreso(vista);
    const int cuenta = CuentaDeVector(vector);
    const int numAsig = std::min(NumAsig, CapAsig);
    int mayor = 0;
    for (int e = 0; e < cuenta; ++e) {
        const std::string_view abrev = TextoDe(vector[e].ABREV);
        int n = 0;
        for (int a = 0; a < numAsig; ++a) {
            const RegAsig& linea = VecAsig[a];
            const std::string_view campo = vista == VistaGrup   ? TextoDe(linea.GRUP)
                                           : vista == VistaAula ? TextoDe(linea.AULA)
                                                                : TextoDe(linea.PROF);
            if (campo == abrev)
                ++n;
        }
        mayor = std::max(mayor, n);
    }
    return 2 + mayor;
}

GeometriaHorario MedirHorarioImpreso(ConfigCelda& config, int vista, const Informe& informe,
                                     MedidorTexto& medidor)
{
    GeometriaHorario g;
    const int numHoras = std::clamp(NumHoras, 0, MaxHoras);
    const int numDias = std::clamp(NumDias, 0, MaxDias);
    // Written back, so later readers of config see the clamped hour.
    if (config.HastaHora > numHoras)
        config.HastaHora = numHoras;
    const int desde = std::max(1, config.DesdeHora);
    // With DesdeHora 2 and HastaHora 8 there are 7 rows; the count is never negative.
    g.filas = std::max(0, config.HastaHora - desde + 1);

    const Fuente& fuente = config.FuenteTextos;
    g.altoTexto = medidor.Alto(fuente) + 2;
    g.anchoLetra = medidor.Ancho(fuente, "O");
    g.lineas = std::clamp(static_cast<int>(config.NumLineas), 1, MaxLineasMitad);
    g.lineasMitad2 = UsarMediasHoras ? g.lineas : 0;
    const int alto = std::max(0, static_cast<int>(config.Alto));
    // With Alto 12, 2 lines and half hours: 12*2*2+4 = 52 pixels a row.
    g.altoFila = alto * g.lineas * (1 + (UsarMediasHoras ? 1 : 0)) + 4;
    // A width that would not be positive falls back to 100.
    g.anchoDia = config.Ancho + 4 > 0 ? config.Ancho + 4 : 100;
    g.altoCabecera = 1.5 * g.altoTexto;
    double mayor = 10;
    // The hours column fits the widest label of the shown hours, at least 10, plus 10.
    for (int h = 0; h < numHoras && h < NumFilasHoras; ++h)
        mayor = std::max(mayor, medidor.Ancho(fuente, TextoDe(TablaHoras[h].Texto)));
    g.anchoHora = 10 + mayor;
    // The title block takes the first 70 pixels above the day headings.
    g.arribaRejilla = 70 + g.altoCabecera;

    const double anchoBanda = informe.AnchoUtil();
    // Timetables side by side: with width 700, 5 days of 100 and an hours column of 60, 700/580
    // gives 1. UnoSolo forces 1.
    const int caben = static_cast<int>(anchoBanda / (numDias * g.anchoDia + g.anchoHora + 20));
    g.columnas = caben > 1 && !config.UnoSolo ? caben : 1;

    g.altoNecesario = g.arribaRejilla + g.filas * g.altoFila + 40;
    // The subject list starts 20 below the grid, below the comment memo when there is one.
    g.arribaLista = g.arribaRejilla + g.filas * g.altoFila + 20;
    if (config.Comentarios) {
        g.altoNecesario += 6 * g.altoTexto;
        g.arribaLista += 6 * g.altoTexto;
    }
    if (config.ListaProf) {
        g.filasLista = ContarLineasLista(vista);
        g.altoNecesario += g.filasLista * g.altoTexto;
    }
    return g;
}

Informe ConstruirInformeHorario(const PeticionHorario& peticion, MedidorTexto& medidor,
                                Interlocutor& usuario)
{
    Informe informe;
    informe.papel = peticion.seleccion.papel;
    informe.orientacion = peticion.seleccion.orientacion;
    // Without a layout record the report has only its paper settings.
    if (!peticion.config)
        return informe;
    ConfigCelda& config = *peticion.config;
    const int vista = peticion.vista;
    RegEntidad* vector = VectorImpreso(vista);
    int fuentesCampo[SlotsCelda];
    // Fills the field fonts and the report's fonts; the returned font is used for the header's
    // fixed label.
    const int arial8 = FuentesDeHorario(config, informe, fuentesCampo);
    const Fuente textos = informe.fuentes[0];

    const GeometriaHorario g = MedirHorarioImpreso(config, vista, informe, medidor);
    informe.columnas = g.columnas;
    const std::string_view palabra = vista == VistaGrup   ? TextoDe(TxtGrupo)
                                     : vista == VistaAula ? TextoDe(TxtAula)
                                                          : TextoDe(TxtProfesor);
    informe.titulo = std::string(TextoDe(TxtHorario)) + " - " + std::string(palabra);

    informe.cabecera.alto = AltoCabeceraPagina;
    informe.cabecera.elementos.push_back(Etiqueta(2, 1, 200, 16, "Selvario O5", arial8));
    Elemento pagina = Etiqueta(248, 1, 100, 16, "P.: ");
    pagina.tipo = TipoElemento::DatoSistema;
    // Filled at print time with the page number.
    pagina.dato = DatoImpreso::NumeroPagina;
    informe.cabecera.elementos.push_back(pagina);

    // What every timetable shares: the title, the headings and the cut lines.
    const double anchoBanda = informe.AnchoColumna();
    const double h = g.altoTexto;
    const TamanoHoja hoja = MedirHoja(informe.papel, informe.orientacion);
    // The band is capped to the sheet less margin, page header and 30, and is never negative.
    const double altoBanda = std::max(
        0.0, std::min(g.altoNecesario, hoja.alto - (informe.margen + AltoCabeceraPagina) - 30));
    Banda plantilla;
    plantilla.alto = altoBanda;
    // UnoSolo puts each timetable on its own page.
    plantilla.paginaNueva = config.UnoSolo != 0;
    const auto titulo = [&](Banda& banda, double izq, double arr, double ancho,
                            std::string_view texto) {
        Elemento e = Etiqueta(izq, arr, ancho, h, texto);
        e.colorTexto = textos.Color;
        banda.elementos.push_back(std::move(e));
    };
    titulo(plantilla, 0, 0, anchoBanda, informe.titulo);
    titulo(plantilla, 0, 21, anchoBanda, NombreCentro);
    const std::int32_t fondoCabecera = config.Borrador ? 0xFFFFFF : ColorPlata;
    // The table the exports read: the hours' column, then one per day.
    const auto cabecera = [&](double izq, double arr, double ancho, std::string texto,
                              int columna) {
        Elemento e = Etiqueta(izq, arr, ancho, h, texto);
        e.columna = columna;
        e.opaco = true;
        e.fondo = fondoCabecera;
        e.colorTexto = textos.Color;
        e.capa = 2;
        plantilla.elementos.push_back(std::move(e));
    };
    const int numDias = std::clamp(NumDias, 0, MaxDias);
    // The exported table has the hours column plus one per day.
    informe.columnasTabla = numDias + 1;
    informe.tablaEnBandas = true;
    for (int d = 0; d < numDias; ++d) {
        std::string nombre = " " + std::string(TextoDe(NombresDias[d]));
        // The day name loses characters from the end until it fits the cell less 3, keeping at
        // least the leading space.
        while (nombre.size() > 1 && medidor.Ancho(textos, nombre) > g.anchoDia - 3)
            nombre.pop_back();
        // Headings sit at 70+0.2h, just above the grid top at 70+1.5h.
        cabecera(d * g.anchoDia + g.anchoHora + 2, 70 + 0.2 * h, g.anchoDia - 3, nombre, d + 1);
    }
    const int desde = std::max(1, config.DesdeHora);
    for (int r = 0; r < g.filas; ++r) {
        // Same cell index as Horario uses; hours past the table print as a blank label.
        const int fila = 2 * (desde - 1 + r);
        std::string texto = " ";
        if (fila >= 0 && fila < NumFilasHoras)
            texto += TextoDe(TablaHoras[fila].Texto);
        cabecera(2, g.arribaRejilla + r * g.altoFila + 2, g.anchoHora - 4, texto, 0);
        plantilla.elementos.back().altoFila = g.altoFila;
    }
    if (config.Lineas) {
        // A cut at hour corte draws a 2-pixel line at the bottom of that hour's row: with
        // DesdeHora 1 and corte 3, below the third row.
        for (int corte : Cortes) {
            if (corte < desde || corte > config.HastaHora)
                continue;
            Elemento linea = Rectangulo(
                g.anchoHora + 1, (corte - desde + 1) * g.altoFila + g.altoCabecera + 70,
                numDias * g.anchoDia - 1, 2, EstiloPluma::Ninguna, 0, EstiloBrocha::Solida);
            linea.forma = TipoForma::LineaHorizontal;
            linea.capa = 3;
            plantilla.elementos.push_back(std::move(linea));
        }
    }

    // One filler for every timetable, so the comments failure state carries across them.
    HorarioIndividual relleno(peticion, g, informe, fuentesCampo, usuario);
    const int cuenta = CuentaDeVector(vector);
    // numero counts every record, selected or not, so a range follows the table's order.
    int numero = 0;
    for (const std::string& registro : peticion.registros) {
        const std::string_view abrev = SinBlancosDcha(registro);
        ++numero;
        const int e = BuscarEntidad(vector, abrev, -1, cuenta);
        const RegEntidad* entidad = e >= 0 && e < cuenta ? &vector[e] : nullptr;
        if (!HorarioSeleccionado(peticion.seleccion, vista, abrev, SinBlancosDcha(peticion.actual), numero,
                          entidad))
            continue;
        // A record whose abbreviation names no timetable has nothing to print.
        if (!entidad)
            continue;
        // Each band starts as a copy of the template, and the name texts are appended after it.
        Banda& banda = informe.detalles.emplace_back(plantilla);
        // What names the timetable is its table's first row, one text a
        // column, so that the exports keep it with its grid.
        const std::size_t nombre = banda.elementos.size();
        titulo(banda, 1, 46, 50, Utf8AAnsi("Nº ") + std::to_string(numero));
        titulo(banda, 53, 46, 46, TextoDe(entidad->ABREV));
        if (vista == VistaGrup) {
            std::string tncg = std::string(TextoDe(entidad->TURNO)) + " - "
                               + std::string(TextoDe(entidad->NIVEL)) + " - "
                               + std::string(TextoDe(entidad->CURSO)) + " - "
                               + std::string(TextoDe(entidad->GRUPO));
            titulo(banda, 165, 46, anchoBanda - 165, tncg);
        } else {
            titulo(banda, 101, 46, anchoBanda - 101, TextoDe(entidad->NOMBRE));
        }
        // The name texts take table columns 0, 1, 2 in order, never past the last day column.
        for (std::size_t k = nombre; k < banda.elementos.size(); ++k)
            banda.elementos[k].columna = std::min(static_cast<int>(k - nombre), numDias);
        relleno.Horario(banda, e);
    }
    return informe;
}
