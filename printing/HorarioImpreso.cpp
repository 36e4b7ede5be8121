#include "printing/HorarioImpreso.h"

#include "printing/MedidorTexto.h"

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

inline constexpr int MaxLineasMitad = 10;
inline constexpr int MaxFilasLista = 50;
inline constexpr double AltoCabeceraPagina = 24;

RegEntidad* VectorImpreso(int vista)
{
    return vista == VistaGrup ? VecGrup : vista == VistaAula ? VecAula : VecProf;
}

int TipoImpreso(int vista)
{
    return vista == VistaGrup ? TipoGrupo : vista == VistaAula ? TipoAula : TipoProf;
}

std::string_view SinBlancosDcha(std::string_view texto)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    return texto;
}

bool IgualSinMayusculas(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i]))
            != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Codigo(const ConfigCelda& config, int i)
{
    return std::string_view(config.Campos[i], strnlen(config.Campos[i], LongCodigoCampo));
}

// Fills one detail band with the timetable of entity e.
class Relleno
{
public:
    Relleno(const PeticionHorario& peticion, const GeometriaHorario& g, Informe& informe,
            const int (&fuentesCampo)[SlotsCelda], Interlocutor& usuario)
        : m_p(peticion), m_config(*peticion.config), m_g(g), m_informe(informe),
          m_fuentesCampo(fuentesCampo), m_usuario(usuario), m_vector(VectorImpreso(peticion.vista))
    {
        m_color = m_config.Color && !m_config.Borrador;
        m_acumular = peticion.vista == VistaProf && m_config.AcumularGrupos;
        m_pluma = !m_config.Lineas    ? EstiloPluma::Ninguna
                  : m_config.Borrador ? EstiloPluma::Punteada
                                      : EstiloPluma::Solida;
    }

    void Horario(Banda& banda, int e);

private:
    struct Unidad
    {
        bool marco = false;
        double arr = 0, alto = 0;
    };

    double X(int d) const { return d * m_g.anchoDia + m_g.anchoHora + 2; }
    double Y(int r) const { return m_g.arribaRejilla + r * m_g.altoFila + 2; }
    int ParteDeCelda(int c) const;
    void Mitad(int d, int r, int mitad, int celda, int previa, bool previaVisible);
    int TextoCeldaHorario(int p, int d, int r, int linea, int celda);
    void FondoLinea(int d, int r, int linea, std::int32_t color, EstiloBrocha brocha);
    void ComentarioYLista();

    const PeticionHorario& m_p;
    const ConfigCelda& m_config;
    const GeometriaHorario& m_g;
    Informe& m_informe;
    const int (&m_fuentesCampo)[SlotsCelda];
    Interlocutor& m_usuario;
    RegEntidad* m_vector;
    bool m_color = false;
    bool m_acumular = false;
    EstiloPluma m_pluma = EstiloPluma::Solida;
    Banda* m_banda = nullptr;
    int m_e = 0;
    // The cell frames of one day, one per unit (hour row, or half hour).
    std::vector<Unidad> m_unidades;
    int m_cabeza = -1; // the unit a continuing session stretches
    bool m_comentariosIlegibles = false;
};

int Relleno::ParteDeCelda(int c) const
{
    const RegEntidad& entidad = m_vector[m_e];
    if (!entidad.Celdas || c < 0 || c >= MaxCeldas)
        return -1;
    const int p = entidad.Celdas[c];
    return p >= 0 && p <= UltimaSesion ? p : -1;
}

void Relleno::FondoLinea(int d, int r, int linea, std::int32_t color, EstiloBrocha brocha)
{
    // A white line frame has no pen and lies on a white cell frame: it shows
    // nothing, so only coloured ones are written.
    if (brocha == EstiloBrocha::Solida && color == 0xFFFFFF)
        return;
    Elemento marco = Rectangulo(X(d) + 3, Y(r) + 2 + m_config.Alto * linea, m_g.anchoDia - 7,
                                m_config.Alto, EstiloPluma::Ninguna, color, brocha);
    marco.capa = 1;
    m_banda->elementos.push_back(std::move(marco));
}

// Writes part p (or, with p -1, the empty cell) into line linea of row r of
// day d, for half-hour cell celda of the day. 1: the line was used; -1: the
// part is not this timetable's; -2: no further line in this half.
int Relleno::TextoCeldaHorario(int p, int d, int r, int linea, int celda)
{
    const bool segunda = linea >= m_g.lineas;
    // The line within its half: the first line of either half carries the
    // marks of the cell.
    const int enMitad = segunda ? linea - m_g.lineas : linea;
    if (m_acumular && enMitad > 0)
        return -2;
    ContextoCampo contexto;
    contexto.vector = m_vector;
    contexto.entidad = m_e;
    contexto.dia = d;
    contexto.celda = celda;
    contexto.acumularGrupos = m_acumular;
    char texto[LongTextoOp];

    const auto etiqueta = [&](int i, std::int32_t color) {
        const std::int32_t* pos = m_config.Posiciones[i];
        Elemento e = Etiqueta(X(d) + 5 + pos[0], Y(r) + 2 + m_config.Alto * linea + pos[1],
                              pos[2] - pos[0], pos[3] - pos[1], texto, m_fuentesCampo[i]);
        e.colorTexto = color;
        e.capa = 2;
        if (e.ancho > 0 && e.alto > 0 && texto[0])
            m_banda->elementos.push_back(std::move(e));
    };

    const RegSesion* s = p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
    if (!s) {
        if (enMitad == 0)
            for (int i = 0; i < SlotsCelda; ++i)
                if (IgualSinMayusculas(Codigo(m_config, i), "Pref")
                    && TextoCampo(m_config.Campos[i], -1, contexto, texto, LongTextoOp))
                    etiqueta(i, 0);
        return -2;
    }
    int propio = AulaMostrado(*s);
    if (m_p.vista == VistaProf)
        propio = ProfMostrado(*s);
    else if (m_p.vista == VistaGrup)
        propio = GrupMostrado(*s);
    if (propio != m_e)
        return -1;

    std::int32_t letra = 0;
    const bool conColor = m_color && s->NomAsg >= 0 && s->NomAsg < CapNomAsg;
    if (conColor) {
        const RegNomAsg& asig = VecNomAsg[s->NomAsg];
        FondoLinea(d, r, linea, asig.COLORFONDO, BrochaDeEstilo(asig.ESTILOFOND));
        letra = asig.COLORFUENT;
    }
    for (int i = 0; i < SlotsCelda; ++i) {
        const std::string_view codigo = Codigo(m_config, i);
        if (codigo.size() < 2)
            continue;
        const bool deCelda = IgualSinMayusculas(codigo, "Pref")
                             || IgualSinMayusculas(codigo, "Hora")
                             || IgualSinMayusculas(codigo, "Dura");
        if (deCelda && enMitad != 0)
            continue;
        if (TextoCampo(m_config.Campos[i], p, contexto, texto, LongTextoOp))
            etiqueta(i, letra);
    }
    return 1;
}

// One half of row r of day d (mitad 0, or 1 with half hours): the half-hour
// cell celda of the day; previa is the cell of the unit before (-1 none),
// shown on the sheet when previaVisible.
void Relleno::Mitad(int d, int r, int mitad, int celda, int previa, bool previaVisible)
{
    const bool medias = UsarMediasHoras != 0;
    const int base = d * CeldasDia();
    const int primeraLinea = mitad == 0 ? 0 : m_g.lineas;
    const int numLineas = mitad == 0 ? m_g.lineas : m_g.lineasMitad2;

    Unidad unidad;
    unidad.marco = true;
    const double y = Y(r);
    if (!medias) {
        unidad.arr = std::trunc(y + 1);
        unidad.alto = std::trunc(m_g.altoFila - 2);
    } else {
        unidad.arr = std::trunc(mitad == 0 ? y + 1 : y + 1 + (m_g.altoFila - 4) * 0.5);
        unidad.alto = std::trunc((m_g.altoFila - 2) * 0.5);
    }

    const int p = ParteDeCelda(base + celda);
    const int libre = BuscarTextoLibre(d, celda, m_vector, m_e);
    const int tipo = TipoImpreso(m_p.vista);
    // A session going on from the unit before is printed once, in the frame
    // of its first unit, stretched over the units it takes. The unit before
    // must be on the sheet: a session that starts above the shown hours is
    // written in the first shown row.
    const int q = previa >= 0 ? ParteDeCelda(base + previa) : -1;
    const bool continua = !m_config.RepEnCadaCelda && p >= 0 && previa >= 0 && previaVisible
                          && libre < 0 && q >= 0 && m_cabeza >= 0
                          && PartesEntidadEnHora(p, q, base + celda, base + previa, tipo, m_e);
    if (continua) {
        Unidad& cabeza = m_unidades[static_cast<std::size_t>(m_cabeza)];
        cabeza.alto = unidad.arr + unidad.alto - cabeza.arr;
        unidad.marco = false;
        m_unidades.push_back(unidad);
        return;
    }
    m_cabeza = static_cast<int>(m_unidades.size());
    m_unidades.push_back(unidad);

    if (p < 0 && libre >= 0) {
        const RegTextoLibre* texto = PtrTextoLibre(libre);
        for (int k = 0; texto && k < numLineas && k < LineasTextoLibre; ++k) {
            const std::string_view linea = TextoDe(texto->Textos[k]);
            if (linea.empty())
                continue;
            Elemento e = Etiqueta(X(d) + 3, Y(r) + 2 + m_config.Alto * (primeraLinea + k),
                                  m_g.anchoDia - 7, m_config.Alto, linea);
            e.colorTexto = 0;
            e.capa = 2;
            m_banda->elementos.push_back(std::move(e));
        }
        return;
    }
    int usadas = 0;
    for (int n = 0, s = p; p >= 0 && n < CapSesion && usadas < numLineas; ++n) {
        const RegSesion* parte = s >= 0 && s <= UltimaSesion ? PtrSesion(s) : nullptr;
        if (!parte)
            break;
        if (parte->Asig >= 0 && parte->Asig < CapAsig && parte->Posicion == base + celda) {
            const int resultado = TextoCeldaHorario(s, d, r, primeraLinea + usadas, celda);
            if (resultado == 1)
                ++usadas;
            else if (resultado == -2)
                break;
        }
        s = parte->Siguiente;
        if (s == p)
            break;
    }
    if (usadas == 0)
        TextoCeldaHorario(-1, d, r, primeraLinea, celda);
}

void Relleno::Horario(Banda& banda, int e)
{
    m_banda = &banda;
    m_e = e;
    const bool medias = UsarMediasHoras != 0;
    const int desde = std::max(1, m_config.DesdeHora);
    for (int d = 0; d < NumDias && d < MaxDias; ++d) {
        m_unidades.clear();
        m_cabeza = -1;
        for (int r = 0; r < m_g.filas; ++r) {
            const int c = 2 * (desde - 1 + r);
            if (!medias) {
                Mitad(d, r, 0, c, c >= 2 ? c - 2 : -1, r > 0);
            } else {
                Mitad(d, r, 0, c, c >= 1 ? c - 1 : -1, r > 0);
                Mitad(d, r, 1, c + 1, c, true);
            }
        }
        const double x = X(d);
        for (const Unidad& u : m_unidades)
            if (u.marco)
                banda.elementos.push_back(Rectangulo(x, u.arr, m_g.anchoDia - 3, u.alto, m_pluma,
                                                     0xFFFFFF, EstiloBrocha::Solida));
    }
    ComentarioYLista();
}

void Relleno::ComentarioYLista()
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
        if (leido >= 0 && ComentarioEntidad)
            texto.assign(ComentarioEntidad, strnlen(ComentarioEntidad, LongComentario));
        texto = std::string(SinBlancosDcha(texto));
        if (texto.empty())
            texto = " ";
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
    const int filas = std::min(m_g.filasLista, MaxFilasLista);
    const int limite = std::min(filas, MaxFilasLista - 1);
    const int numAsig = std::min(NumAsig, CapAsig);
    std::vector<int> listadas;
    for (int i = 0;
         i <= UltimaSesion && i < CapSesion && static_cast<int>(listadas.size()) < limite; ++i) {
        const RegSesion* s = PtrSesion(i);
        if (!s || s->Asig == Ninguno || s->Asig < 0 || s->Asig >= numAsig)
            continue;
        bool suya = false;
        if (m_p.vista == VistaProf)
            suya = s->Prof == m_e || s->ProfAsignado == m_e || s->ProfReasig == m_e;
        else if (m_p.vista == VistaGrup)
            suya = s->Grup == m_e || s->GrupReasig == m_e;
        else
            suya = s->Aula == m_e || s->AulaAsignada == m_e || s->AulaReasig == m_e;
        if (!suya)
            continue;
        const bool repetida = std::any_of(listadas.begin(), listadas.end(), [&](int j) {
            const RegSesion& o = *PtrSesion(j);
            return o.Asig == s->Asig
                   || (o.NomAsg == s->NomAsg && o.ProfReasig == s->ProfReasig
                       && o.ProfAsignado == s->ProfAsignado && o.Prof == s->Prof
                       && o.GrupReasig == s->GrupReasig && o.Grup == s->Grup);
        });
        if (repetida)
            continue;
        const double y = m_g.arribaLista + static_cast<double>(listadas.size()) * h;
        listadas.push_back(i);
        const auto texto = [&](double izq, double ancho, std::string_view valor) {
            if (valor.empty())
                return;
            Elemento e = Etiqueta(izq, y, ancho, h, valor);
            e.capa = 2;
            banda.elementos.push_back(std::move(e));
        };
        const bool asig = s->NomAsg >= 0 && s->NomAsg < std::min(NumNomAsg, CapNomAsg);
        if (asig)
            texto(0, 5 * w, TextoDe(VecNomAsg[s->NomAsg].ABREV));
        const int grup =
            s->GrupReasig >= 0 && s->GrupReasig < Indeterminado ? s->GrupReasig : s->Grup;
        if (m_p.vista != VistaGrup && grup >= 0 && grup < std::min(NumGrup, CapGrup))
            texto(6 * w, 5 * w, TextoDe(VecGrup[grup].ABREV));
        if (asig)
            texto(12 * w, 20 * w, TextoDe(VecNomAsg[s->NomAsg].NOMBRE));
        int prof = s->ProfReasig;
        if (prof < 0 || prof >= Indeterminado)
            prof = s->Prof;
        if (prof < 0 || prof >= Indeterminado)
            prof = s->ProfAsignado;
        if (m_p.vista != VistaProf && prof >= 0 && prof < std::min(NumProf, CapProf))
            texto(32 * w, 30 * w, TextoDe(VecProf[prof].NOMBRE));
    }
}

// Whether the selection prints the record of the running number numero.
bool Seleccionado(const SeleccionImpresion& sel, int vista, std::string_view abrev,
                  std::string_view actual, int numero, const RegEntidad* entidad)
{
    if (sel.soloActual)
        return abrev == actual;
    if (sel.desde >= 1 && sel.hasta >= 1)
        return numero >= sel.desde && numero <= sel.hasta;
    if (!sel.lista.empty())
        return sel.lista.find("," + std::string(abrev) + ",") != std::string::npos;
    if (vista == VistaProf && !sel.departamento.empty())
        return entidad
               && IgualSinMayusculas(SinBlancosDcha(TextoDe(entidad->DEPART)),
                                     SinBlancosDcha(sel.departamento));
    return true;
}

} // namespace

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
    if (config.HastaHora > numHoras)
        config.HastaHora = numHoras;
    const int desde = std::max(1, config.DesdeHora);
    g.filas = std::max(0, config.HastaHora - desde + 1);

    const Fuente& fuente = config.FuenteTextos;
    g.altoTexto = medidor.Alto(fuente) + 2;
    g.anchoLetra = medidor.Ancho(fuente, "O");
    g.lineas = std::clamp(static_cast<int>(config.NumLineas), 1, MaxLineasMitad);
    g.lineasMitad2 = UsarMediasHoras ? g.lineas : 0;
    const int alto = std::max(0, static_cast<int>(config.Alto));
    g.altoFila = alto * g.lineas * (1 + (UsarMediasHoras ? 1 : 0)) + 4;
    g.anchoDia = config.Ancho + 4 > 0 ? config.Ancho + 4 : 100;
    g.altoCabecera = 1.5 * g.altoTexto;
    double mayor = 10;
    for (int h = 0; h < numHoras && h < NumFilasHoras; ++h)
        mayor = std::max(mayor, medidor.Ancho(fuente, TextoDe(TablaHoras[h].Texto)));
    g.anchoHora = 10 + mayor;
    g.arribaRejilla = 70 + g.altoCabecera;

    const double anchoBanda = informe.AnchoUtil();
    const int caben = static_cast<int>(anchoBanda / (numDias * g.anchoDia + g.anchoHora + 20));
    g.columnas = caben > 1 && !config.UnoSolo ? caben : 1;

    g.altoNecesario = g.arribaRejilla + g.filas * g.altoFila + 40;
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
    if (!peticion.config)
        return informe;
    ConfigCelda& config = *peticion.config;
    const int vista = peticion.vista;
    RegEntidad* vector = VectorImpreso(vista);
    const bool color = config.Color && !config.Borrador;

    // The report's font is the layout's text font, black unless in colour.
    Fuente textos = config.FuenteTextos;
    if (!color)
        textos.Color = 0;
    informe.fuentes = {textos};
    int fuentesCampo[SlotsCelda];
    for (int i = 0; i < SlotsCelda; ++i)
        fuentesCampo[i] = informe.AnadirFuente(config.FuentesLineas[i]);
    const int arial8 = informe.AnadirFuente(Fuente{0, "Arial", 8, false, false});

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
    pagina.dato = DatoImpreso::NumeroPagina;
    informe.cabecera.elementos.push_back(pagina);

    // What every timetable shares: the title, the headings and the cut lines.
    const double anchoBanda = informe.AnchoColumna();
    const double h = g.altoTexto;
    const TamanoHoja hoja = MedirHoja(informe.papel, informe.orientacion);
    const double altoBanda = std::max(
        0.0, std::min(g.altoNecesario, hoja.alto - (informe.margen + AltoCabeceraPagina) - 30));
    Banda plantilla;
    plantilla.alto = altoBanda;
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
    const auto cabecera = [&](double izq, double arr, double ancho, std::string texto) {
        Elemento e = Etiqueta(izq, arr, ancho, h, texto);
        e.opaco = true;
        e.fondo = fondoCabecera;
        e.colorTexto = textos.Color;
        e.capa = 2;
        plantilla.elementos.push_back(std::move(e));
    };
    const int numDias = std::clamp(NumDias, 0, MaxDias);
    for (int d = 0; d < numDias; ++d) {
        std::string nombre = " " + std::string(TextoDe(NombresDias[d]));
        while (nombre.size() > 1 && medidor.Ancho(textos, nombre) > g.anchoDia - 3)
            nombre.pop_back();
        cabecera(d * g.anchoDia + g.anchoHora + 2, 70 + 0.2 * h, g.anchoDia - 3, nombre);
    }
    const int desde = std::max(1, config.DesdeHora);
    for (int r = 0; r < g.filas; ++r) {
        const int fila = 2 * (desde - 1 + r);
        std::string texto = " ";
        if (fila >= 0 && fila < NumFilasHoras)
            texto += TextoDe(TablaHoras[fila].Texto);
        cabecera(2, g.arribaRejilla + r * g.altoFila + 2, g.anchoHora - 4, texto);
    }
    if (config.Lineas) {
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

    Relleno relleno(peticion, g, informe, fuentesCampo, usuario);
    const int cuenta = CuentaDeVector(vector);
    int numero = 0;
    for (const std::string& registro : peticion.registros) {
        const std::string_view abrev = SinBlancosDcha(registro);
        ++numero;
        const int e = BuscarEntidad(vector, abrev, -1, cuenta);
        const RegEntidad* entidad = e >= 0 && e < cuenta ? &vector[e] : nullptr;
        if (!Seleccionado(peticion.seleccion, vista, abrev, SinBlancosDcha(peticion.actual), numero,
                          entidad))
            continue;
        // A record whose abbreviation names no timetable has nothing to print.
        if (!entidad)
            continue;
        Banda& banda = informe.detalles.emplace_back(plantilla);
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
        relleno.Horario(banda, e);
    }
    return informe;
}
