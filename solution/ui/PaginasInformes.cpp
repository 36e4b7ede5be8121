/*
 * Builds and runs the report side of a solution frame. That side is made of two top report pages,
 * an "Otros informes" page with its own bottom tab control holding six reports and two teacher
 * text grids, and a comments page. Each report grid shows one of the frame's own cursors; Tabla
 * prepares all of them for the frame's slot on first use, and the destructor closes them.
 * PaginaCambiada sends the page shown to its fill routine. Rellenar refills a report and reselects
 * a previously named part, while Refrescar, PonerAlDia and ParteDeFilaActual refill first when the
 * rows are out of date. Comments are read on entering their page and written on leaving it or
 * through GrabarComentarios.
 */
#include "solution/ui/PaginasInformes.h"

#include "solution/ui/RejillaInforme.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"
#include "solution/ComentariosSoluc.h"
#include "solution/FilasInformes.h"
#include "solution/InfoProfes.h"

#include "core/FicheroComentarios.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/EntradaAnsi.h"
#include "core/ui/TextoQt.h"
#include "core/ui/VentanaPrincipal.h"
#include "engine/CondicionesBusqueda.h"
#include "tables/DataMod.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Each page gets a zero-margin vertical layout, and callers add their widget through
// pagina->layout(), so the page is only usable after this returns.
QWidget* Pagina(QTabWidget& padre, const char* nombre, const QString& titulo)
{
    auto* pagina = new QWidget(&padre);
    pagina->setObjectName(QString::fromLatin1(nombre));
    auto* caja = new QVBoxLayout(pagina);
    caja->setContentsMargins(0, 0, 0, 0);
    padre.addTab(pagina, titulo);
    return pagina;
}

// The grid is read-only with no row header; fixed row heights let LlenarRejillaTextos set a single
// default height taken from the font.
QTableWidget* RejillaTextos(QWidget* pagina, const char* nombre)
{
    auto* rejilla = new QTableWidget(pagina);
    rejilla->setObjectName(QString::fromLatin1(nombre));
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->verticalHeader()->hide();
    rejilla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pagina->layout()->addWidget(rejilla);
    return rejilla;
}

} // namespace

PaginasInformes::PaginasInformes(TMarcoSoluc& marco, QTabWidget& paginas, VentanaPrincipal& ventana,
                                 TDataMod& dm, Interlocutor& usuario)
    : QObject(&marco), m_marco(marco), m_paginas(paginas), m_ventana(ventana), m_dm(dm),
      m_usuario(usuario)
{
    // The order of these addTab calls sets the tab order: Sin colocar, Colocadas, Otros informes,
    // and then Comentarios, which is added further down.
    m_tabSinColocar =
        PaginaInforme(m_paginas, Informe::SinColocar, "TabSinColocar", "Sin colocar");
    m_tabColocadas = PaginaInforme(m_paginas, Informe::Colocadas, "TabColocadas", "Colocadas");
    m_tabOtros = Pagina(m_paginas, "TabOtros", QStringLiteral("Otros informes"));
    m_otros = new QTabWidget(m_tabOtros);
    m_otros->setObjectName(QStringLiteral("PageControlOtros"));
    m_otros->setTabPosition(QTabWidget::South);
    m_tabOtros->layout()->addWidget(m_otros);
    // The six reports of "Otros informes" go on m_otros, whose tabs sit at the bottom; the two
    // teacher grids are added after them.
    const auto otro = [this](Informe informe, const char* nombre, const char* titulo) {
        PaginaInforme(*m_otros, informe, nombre, titulo);
    };
    otro(Informe::Fijas, "TabFijas", "Fijas");
    otro(Informe::Marcadas, "TabMarcadas", "Marcadas");
    otro(Informe::Libres, "TabLibres", "Reasignadas");
    otro(Informe::NoProhib, "TabNoProhib", "No cumplen prohib.");
    otro(Informe::NoPref, "TabNoPrefer", "No cumplen prefer.");
    otro(Informe::NoAlter, "TabNoAlter", "No cumplen alter.");
    m_tabInfHorProf = Pagina(*m_otros, "TabInfHorProf", QStringLiteral("Info. prof"));
    m_infHorProf = RejillaTextos(m_tabInfHorProf, "SGInfHorProf");
    m_tabProfDisp = Pagina(*m_otros, "TabProfDisp", QStringLiteral("Prof. disp"));
    m_profDisp = RejillaTextos(m_tabProfDisp, "SGProfDisp");

    m_tabComent = Pagina(m_paginas, "TabComent", QStringLiteral("Comentarios"));
    auto* caja = static_cast<QVBoxLayout*>(m_tabComent->layout());
    caja->setContentsMargins(6, 6, 6, 6);
    auto* etiqueta = new QLabel(QStringLiteral("Comentarios privados a toda la solución"),
                                m_tabComent);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    caja->addWidget(etiqueta);
    m_memoComent = new QPlainTextEdit(m_tabComent);
    m_memoComent->setObjectName(QStringLiteral("MemoComent"));
    caja->addWidget(m_memoComent, 2);
    auto* individual = new QLabel(
        QStringLiteral("Comentarios individuales a un horario (pueden aparecer al imprimir)"),
        m_tabComent);
    individual->setObjectName(QStringLiteral("Label2"));
    caja->addWidget(individual);
    m_memoComentIndiv = new QPlainTextEdit(m_tabComent);
    m_memoComentIndiv->setObjectName(QStringLiteral("MemoComentIndiv"));
    caja->addWidget(m_memoComentIndiv, 1);
    auto* aplicar = new QLabel(QStringLiteral("Aplicar a:"), m_tabComent);
    aplicar->setObjectName(QStringLiteral("Label3"));
    caja->addWidget(aplicar);
    m_edAplicar = new QLineEdit(m_tabComent);
    m_edAplicar->setObjectName(QStringLiteral("EdAplicar"));
    // TabComentShow writes the current entity's abbreviation here, and TabComentExit reads it back
    // as the target of the individual comment; at most four characters are accepted.
    m_edAplicar->setMaxLength(4);
    m_edAplicar->setMaximumWidth(80);
    caja->addWidget(m_edAplicar);
    // The comments are kept as Windows-1252 text.
    const AvisoEntrada avisar = [this](const std::string& mensaje) {
        m_usuario.Avisar(Titulo::Atencion, mensaje);
    };
    VigilarAnsi(*m_memoComent, avisar);
    VigilarAnsi(*m_memoComentIndiv, avisar);
    ProtegerLinea(*m_edAplicar, TextoAnsi(aplicar->text()), avisar);

    // The frame runs PaginaCambiada for its own page control once the
    // change passed the gate; a change under "Otros informes" passes it here.
    connect(m_otros, &QTabWidget::currentChanged, this, [this] {
        // When the frame's gate refuses the change, no page is filled.
        if (m_marco.PuertaDePagina(*m_otros))
            PaginaCambiada();
    });
}

PaginasInformes::~PaginasInformes()
{
    // The grids, which read the tables, went with the pages before.
    if (m_slotTablas == -2)
        return;
    // Each table is closed with the slot it was prepared for, which may differ from the frame's
    // slot at this point.
    for (const TablaInforme& t : TablasInformes)
        CerrarTablaInforme(m_tablas[static_cast<std::size_t>(t.informe)], m_dm, t.informe,
                           m_slotTablas);
}

// The first call for any report prepares all the tables at once for the frame's current slot and
// remembers that slot. A table that fails to prepare only raises a warning, and the cursor is
// still returned. Later calls only index the array.
Cursor& PaginasInformes::Tabla(Informe informe)
{
    if (m_slotTablas == -2) {
        m_slotTablas = m_marco.Slot();
        for (const TablaInforme& t : TablasInformes)
            if (!PrepararTablaInforme(m_tablas[static_cast<std::size_t>(t.informe)], m_dm,
                                      t.informe, m_slotTablas))
                m_usuario.Avisar(Titulo::Atencion,
                                 RellenarTexto(Traducir("SNoGrabarTabla",
                                                        "No se ha podido grabar en la tabla %s."),
                                               {t.nombre}));
    }
    return m_tablas[static_cast<std::size_t>(informe)];
}

// The grid is given the frame's cursor for the report before Tabla has prepared it; the
// preparation happens on the first fill.
QWidget* PaginasInformes::PaginaInforme(QTabWidget& paginas, Informe informe, const char* nombre,
                                        const char* titulo)
{
    QWidget* pagina = Pagina(paginas, nombre, QString::fromUtf8(titulo));
    auto* rejilla = new RejillaInforme(m_tablas[static_cast<std::size_t>(informe)],
                                       TablaDeInforme(informe).nombre, pagina);
    pagina->layout()->addWidget(rejilla);
    // m_rejillas is indexed by Informe, which is how InformeDe maps a grid back to its report.
    m_rejillas[static_cast<std::size_t>(informe)] = rejilla;
    return pagina;
}

RejillaInforme* PaginasInformes::Rejilla(Informe informe) const
{
    return m_rejillas[static_cast<std::size_t>(informe)];
}

// Top-level report pages are matched by page. Under "Otros informes", the result is the grid lying
// under the bottom control's current page. The two teacher tabs hold no RejillaInforme, so they
// give null.
RejillaInforme* PaginasInformes::RejillaActual() const
{
    QWidget* actual = m_paginas.currentWidget();
    if (actual == m_tabSinColocar)
        return Rejilla(Informe::SinColocar);
    if (actual == m_tabColocadas)
        return Rejilla(Informe::Colocadas);
    if (actual != m_tabOtros)
        return nullptr;
    for (RejillaInforme* rejilla : m_rejillas)
        if (rejilla && m_otros->currentWidget()->isAncestorOf(rejilla))
            return rejilla;
    return nullptr;
}

// m_enComentarios records whether the page last handled was the comments page, so leaving it
// writes the comments before the new page fills. For example, going from Comentarios to Colocadas
// saves the comments, clears the flag and then fills Colocadas.
void PaginasInformes::PaginaCambiada()
{
    QWidget* actual = m_paginas.currentWidget();
    if (m_enComentarios && actual != m_tabComent)
        TabComentExit();
    m_enComentarios = actual == m_tabComent;
    if (actual == m_tabSinColocar) {
        MostrarInforme(Informe::SinColocar);
    } else if (actual == m_tabColocadas) {
        MostrarInforme(Informe::Colocadas);
    } else if (actual == m_tabComent) {
        TabComentShow();
    } else if (actual == m_tabOtros) {
        QWidget* otro = m_otros->currentWidget();
        if (otro == m_tabProfDisp) {
            TabProfDispShow();
        } else if (otro == m_tabInfHorProf) {
            TabInfHorProfShow();
        } else {
            // Searches the report list for the one whose grid sits on the bottom control's current
            // page.
            for (const TablaInforme& t : TablasInformes)
                if (Rejilla(t.informe) && otro && otro->isAncestorOf(Rejilla(t.informe)))
                    MostrarInforme(t.informe);
        }
    }
}

// A report in view is refilled through Refrescar, which keeps its row on its session. On the
// teacher tabs, or any page without a report grid, PaginaCambiada fills the page as if it had just
// been shown.
void PaginasInformes::AplicarFuente()
{
    if (m_paginas.currentWidget() == m_tabComent)
        return;
    // After a generation too: a report's current row stays on its session.
    if (const Informe informe = InformeDe(RejillaActual()); informe != Informe::Ninguno)
        Refrescar(informe);
    else
        PaginaCambiada();
}

// A viejo of -1 names no part, so the refilled report starts on row 0.
void PaginasInformes::MostrarInforme(Informe informe)
{
    Rellenar(informe, -1);
}

// m_informeActual is set before the fill, so a report whose grid exists becomes the current report
// even when its table failed to prepare.
bool PaginasInformes::Rellenar(Informe informe, int viejo)
{
    RejillaInforme* rejilla = Rejilla(informe);
    if (!rejilla)
        return false;
    MientrasOcupado ocupado(m_usuario);
    m_informeActual = NombreInforme(informe);
    Cursor& tabla = Tabla(informe);
    // The model and the row handler are detached while the table is refilled, so row changes on
    // the half-filled table reach neither the grid nor the session pane.
    rejilla->setModel(nullptr);
    rejilla->AlCambiarFila = nullptr;
    // parte stays -1 unless the refill gives a part of 0 or more to select; in that case the
    // result is whether the grid could select it.
    int parte = -1;
    RellenarTablaSiguiendo(tabla, informe, m_comprobar, m_usuario, viejo, parte);
    rejilla->Recargar();
    const bool hallada = parte >= 0 && rejilla->SeleccionarParte(parte);
    rejilla->setFont(m_ventana.FuentePrincipal());
    // The handlers are attached only after the reload, so the pane is updated once, explicitly,
    // below.
    rejilla->AlCambiarFila = [this](int) { ActualizarInfoInforme(); };
    // A double click edits the row's session, followed as any command's.
    rejilla->AlEditarFila = [this](int) {
        const int actual = ParteDeFilaActual();
        if (actual >= 0 && AlEditarFila)
            AlEditarFila(actual);
    };
    ActualizarInfoInforme();
    return hallada;
}

Informe PaginasInformes::InformeDe(const RejillaInforme* rejilla) const
{
    // A null grid skips the loop and gives Ninguno.
    for (std::size_t k = 0; rejilla && k < m_rejillas.size(); ++k)
        if (m_rejillas[k] == rejilla)
            return static_cast<Informe>(k);
    return Informe::Ninguno;
}

bool PaginasInformes::Desfasado(Informe informe) const
{
    return TablaDesfasada(m_tablas[static_cast<std::size_t>(informe)]);
}

// A report with no grid counts as success. viejo is the part of the current row taken before the
// refill, or -1 when the grid was never given a model. For example, if the row showed part 57 and
// the refill still lists 57, the result is true; if it does not, the result is false and the row
// is row 0.
bool PaginasInformes::Refrescar(Informe informe)
{
    RejillaInforme* rejilla = Rejilla(informe);
    if (!rejilla)
        return true;
    const int viejo = rejilla->model() ? rejilla->PosicionActual() : -1;
    const bool hallada = Rellenar(informe, viejo);
    return viejo < 0 || hallada;
}

// The teacher pages compare the numbering they were filled under with NumeracionPartes, while the
// reports ask their table. The result is true only when a refill actually happened.
bool PaginasInformes::PonerAlDia()
{
    if (m_paginas.currentWidget() == m_tabOtros) {
        QWidget* otro = m_otros->currentWidget();
        if (otro == m_tabProfDisp && m_numeracionProfDisp != NumeracionPartes) {
            TabProfDispShow();
            return true;
        }
        if (otro == m_tabInfHorProf && m_numeracionInfHorProf != NumeracionPartes) {
            TabInfHorProfShow();
            return true;
        }
    }
    const Informe informe = InformeDe(RejillaActual());
    if (informe == Informe::Ninguno || !Desfasado(informe))
        return false;
    Refrescar(informe);
    return true;
}

int PaginasInformes::ParteDeFilaActual()
{
    RejillaInforme* rejilla = RejillaActual();
    const Informe informe = InformeDe(rejilla);
    if (informe == Informe::Ninguno)
        return -1;
    // An out-of-date report is refilled before its row is read. When the row's session was lost in
    // the refill, the status line says so and no part is returned, instead of the row-0 session
    // the refill moved to.
    if (Desfasado(informe) && !Refrescar(informe)) {
        m_usuario.Estado(Traducir("SFilaSoltada", "La sesión de la fila elegida ya no está en "
                                                  "la lista."));
        return -1;
    }
    if (!rejilla->Tabla().Abierto() || rejilla->Tabla().Cuenta() == 0)
        return -1;
    const int parte = rejilla->PosicionActual();
    // A position outside 0..UltimaSesion gives -1.
    return parte >= 0 && parte <= UltimaSesion ? parte : -1;
}

void PaginasInformes::RellenarInforme(const std::string& nombre)
{
    const Informe informe = InformeDeNombre(nombre);
    if (informe != Informe::Ninguno)
        Refrescar(informe);
}

void PaginasInformes::RellenarProfes(bool profDisp)
{
    if (profDisp)
        TabProfDispShow();
    else
        TabInfHorProfShow();
}

void PaginasInformes::TraducirInformesSoluc()
{
    for (RejillaInforme* rejilla : m_rejillas)
        if (rejilla)
            rejilla->TraducirTitulos();
}

// The pane is cleared first, so it stays empty when no report row is current.
void PaginasInformes::ActualizarInfoInforme()
{
    if (TFormInfoSesion* pane = m_marco.InfoSesion().Form())
        pane->MostrarResumen({});
    RejillaInforme* rejilla = RejillaActual();
    if (!rejilla || !rejilla->Tabla().Abierto() || rejilla->Tabla().Cuenta() == 0)
        return;
    const int parte = rejilla->PosicionActual();
    if (parte >= 0)
        m_marco.InfoSesion().Mostrar(m_ventana, parte);
}

// Row 0 of tabla holds the column titles and the rest are data, so the grid gets tabla.size()-1
// rows, and 0 when tabla is empty. A data row shorter than the titles leaves cells empty, and
// cells past the title count are dropped.
void PaginasInformes::LlenarRejillaTextos(QTableWidget& rejilla,
                                          const std::vector<std::vector<std::string>>& tabla,
                                          const std::vector<int>& anchos)
{
    rejilla.setFont(m_ventana.FuentePrincipal());
    rejilla.verticalHeader()->setDefaultSectionSize(QFontMetrics(rejilla.font()).height() + 4);
    rejilla.clear();
    const int columnas = tabla.empty() ? 0 : static_cast<int>(tabla[0].size());
    rejilla.setColumnCount(columnas);
    rejilla.setRowCount(std::max(0, static_cast<int>(tabla.size()) - 1));
    QStringList titulos;
    for (const std::string& titulo : tabla.empty() ? std::vector<std::string>{} : tabla[0])
        titulos << TextoQt(titulo);
    rejilla.setHorizontalHeaderLabels(titulos);
    for (int r = 1; r < static_cast<int>(tabla.size()); ++r)
        for (int c = 0; c < columnas && c < static_cast<int>(tabla[r].size()); ++c)
            rejilla.setItem(r - 1, c, new QTableWidgetItem(TextoQt(tabla[r][c])));
    // The widths asked for are the least: a title or a text wider than
    // them in this font and style (a long teacher name) widens its column
    // rather than being cut.
    const QFontMetrics letra(rejilla.font());
    // Adds the focus frame margin plus one pixel on each side, and one more pixel when grid lines
    // show. For example, a 2-pixel focus margin with the grid shown gives 2*(2+1)+1 = 7.
    const int margen =
        2 * (rejilla.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &rejilla) + 1)
        + (rejilla.showGrid() ? 1 : 0);
    for (int c = 0; c < columnas; ++c) {
        // A column with no width asked for starts at 0, so its title hint and texts decide its
        // width.
        int ancho = c < static_cast<int>(anchos.size()) ? anchos[static_cast<std::size_t>(c)] : 0;
        ancho = std::max(ancho, rejilla.horizontalHeader()->sectionSizeHint(c));
        for (int r = 1; r < static_cast<int>(tabla.size()); ++r)
            if (c < static_cast<int>(tabla[r].size()))
                ancho = std::max(ancho, letra.horizontalAdvance(TextoQt(tabla[r][c])) + margen);
        rejilla.setColumnWidth(c, ancho);
    }
}

// Column 0 is sized for four digits, column 1 for the widest text in column 1 plus 8 (at least
// 10), and each following day-hour column for "OOO". The numbering is recorded so PonerAlDia can
// tell when the page is out of date.
void PaginasInformes::TabProfDispShow()
{
    m_marco.InfoSesion().Ocultar();
    const auto tabla = TablaProfDisp();
    const QFontMetrics letra(m_ventana.FuentePrincipal());
    int nombre = 10;
    for (std::size_t r = 1; r < tabla.size(); ++r)
        nombre = std::max(nombre, letra.horizontalAdvance(TextoQt(tabla[r][1])) + 8);
    std::vector<int> anchos{letra.horizontalAdvance(QStringLiteral("0000")) + 8, nombre};
    const int hora = letra.horizontalAdvance(QStringLiteral("OOO")) + 4;
    for (int k = 0; k < NumDias * NumHoras; ++k)
        anchos.push_back(hora);
    LlenarRejillaTextos(*m_profDisp, tabla, anchos);
    m_numeracionProfDisp = NumeracionPartes;
}

// Only the first nine columns get widths asked for: column 2 the widest name, columns 3 to 5 a
// nine-letter number width, and the rest their title plus 12. Any further columns are sized from
// their titles and texts alone.
void PaginasInformes::TabInfHorProfShow()
{
    // The minimum-sessions test counts afresh from the timetable shown.
    ReiniciarCachesMinSes();
    m_marco.InfoSesion().Ocultar();
    const auto tabla = TablaInfHorProf();
    const QFontMetrics letra(m_ventana.FuentePrincipal());
    std::vector<int> anchos;
    int nombre = 10;
    for (std::size_t r = 1; r < tabla.size(); ++r)
        nombre = std::max(nombre, letra.horizontalAdvance(TextoQt(tabla[r][2])) + 8);
    const int numero = letra.horizontalAdvance(QStringLiteral("OOOOOOOOO"));
    for (int c = 0; c < 9 && !tabla.empty(); ++c) {
        const int titulo = letra.horizontalAdvance(TextoQt(tabla[0][static_cast<std::size_t>(c)]))
                           + 12;
        anchos.push_back(c == 2 ? nombre : (c >= 3 && c <= 5) ? numero : titulo);
    }
    LlenarRejillaTextos(*m_infHorProf, tabla, anchos);
    m_numeracionInfHorProf = NumeracionPartes;
}

// The private comments always come from the solution. The individual comment and the abbreviation
// come from the frame's current entity only when its index lies within the vector; otherwise both
// are left empty.
void PaginasInformes::TabComentShow()
{
    m_memoComent->setPlainText(TextoQt(TextoComentariosSoluc()));
    const RegEntidad* vec = m_marco.VectorActual();
    const int e = m_marco.EntidadActual();
    std::string individual;
    if (vec && e >= 0 && e < CuentaDeVector(vec)) {
        LeerComentario(m_usuario, vec, e);
        // strnlen stops at LongComentario, so a comment that fills its buffer with no terminator
        // is still read within bounds.
        if (ComentarioEntidad)
            individual = std::string(ComentarioEntidad, strnlen(ComentarioEntidad, LongComentario));
        m_edAplicar->setText(TextoQt(TextoDe(vec[e].ABREV)));
    } else {
        m_edAplicar->clear();
    }
    m_memoComentIndiv->setPlainText(TextoQt(SinUltimaLineaVacia(individual)));
    // The comments page shows no session, so the pane is hidden.
    m_marco.InfoSesion().Ocultar();
}

// Writes only while the comments page is the one last handled and something there was changed.
// Clearing the modified flags afterwards makes a second call without new typing write nothing.
void PaginasInformes::GrabarComentarios()
{
    if (!m_enComentarios)
        return;
    QTextDocument* privados = m_memoComent->document();
    QTextDocument* individual = m_memoComentIndiv->document();
    if (!privados->isModified() && !individual->isModified() && !m_edAplicar->isModified())
        return;
    TabComentExit();
    privados->setModified(false);
    individual->setModified(false);
    m_edAplicar->setModified(false);
}

// The private comments are always written. The individual comment is applied, through the
// abbreviation typed in EdAplicar, only when the frame has a current vector.
void PaginasInformes::TabComentExit()
{
    GuardarComentariosSoluc(TextoAnsi(m_memoComent->toPlainText()));
    const RegEntidad* vec = m_marco.VectorActual();
    if (vec)
        AplicarComentarioEntidad(vec, TextoAnsi(m_edAplicar->text()),
                                 TextoAnsi(m_memoComentIndiv->toPlainText()), m_usuario);
}
