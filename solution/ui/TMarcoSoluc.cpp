#include "solution/ui/TMarcoSoluc.h"

#include "tables/ui/CajaBusqueda.h"
#include "tables/ui/DialogoBuscarTabla.h"
#include "solution/ui/ComandosSoluc.h"
#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TFormEditarSesion1.h"
#include "solution/ui/TFormInfoSesion.h"

#include "solution/EstadoSoluc.h"
#include "solution/InformeColocacion.h"
#include "solution/Primitivas.h"
#include "solution/ResumenHorario.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/TFormConfCelda.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/TextoQt.h"
#include "core/ui/VentanaPrincipal.h"
#include "core/ui/VigilarUso.h"
#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "ui_TMarcoSoluc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

namespace {

int ClaseDeVista(int vista)
{
    return (vista - 1) % 3;
}

const char* const ArchivosTablas[3] = {"prof.dbf", "grup.DBF", "aula.DBF"};

// The hints of the three navigators.
const std::array<QString, NavegadorTabla::NumBotones> Consejos[3] = {
    {QStringLiteral("Primer profesor"), QStringLiteral("Retroceder 10 profesores"),
     QStringLiteral("Profesor anterior"), QStringLiteral("Profesor siguiente"),
     QStringLiteral("Avanzar 10 profesores"), QString::fromUtf8("Último profesor"),
     QStringLiteral("Marcar profesor"), QStringLiteral("Ir al profesor marcado"),
     QStringLiteral("Buscar profesor")},
    {QStringLiteral("Primer grupo"), QStringLiteral("Retroceder 10 grupos"),
     QStringLiteral("Grupo anterior"), QStringLiteral("Grupo siguiente"),
     QStringLiteral("Avanzar 10 grupos"), QString::fromUtf8("Último grupo"),
     QStringLiteral("Marcar grupo"), QStringLiteral("Ir al grupo marcado"),
     QStringLiteral("Buscar grupo")},
    {QStringLiteral("Primera aula"), QStringLiteral("Retroceder 10 aulas"),
     QStringLiteral("Aula anterior"), QStringLiteral("Aula siguiente"),
     QStringLiteral("Avanzar 10 aulas"), QString::fromUtf8("Última aula"),
     QStringLiteral("Marcar aula"), QStringLiteral("Ir al aula marcada"),
     QStringLiteral("Buscar aula")},
};

} // namespace

TMarcoSoluc::TMarcoSoluc(VentanaPrincipal& ventana, TDataMod& dm, Interlocutor& usuario,
                         PaneInfoSesion& infoSesion, QWidget* padre)
    : QWidget(padre), m_ui(std::make_unique<Ui::TMarcoSoluc>()), m_ventana(ventana), m_dm(dm),
      m_usuario(usuario), m_infoSesion(infoSesion), m_contenido(std::make_unique<ContenidoCelda>())
{
    m_ui->setupUi(this);
    ActivarAyudaContexto(*this, 1051);
    FormCreate();
    // A click on a tab (of the pages, of "Otros informes") takes the
    // keyboard into the window, as a click on a page does: F1 then opens
    // this window's help, not that of the window the keyboard was in.
    for (QTabWidget* paginas : findChildren<QTabWidget*>())
        paginas->tabBar()->setFocusPolicy(Qt::StrongFocus);
    connect(m_ui->PageControl, &QTabWidget::currentChanged, this, [this] {
        if (!PuertaDePagina(*m_ui->PageControl))
            return;
        m_informes->PaginaCambiada();
        PageControlChange();
    });
    // The docked frame is entered when the focus moves into it from
    // elsewhere in its window; the floating ones are also activated as
    // windows, and a press enters any frame. The focus the main window gives
    // back to its last widget when it is activated again (after a floating
    // frame, a dialog or a click on its tool bar) enters nothing: the frame
    // the user last chose stays the current one.
    // Only a focus that stays counts: a page of the data frame hidden with
    // the focus passes it along the window, through this frame, before the
    // page shown takes it, and that change of page is no entry.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (ahora && isAncestorOf(ahora) && antes && !isAncestorOf(antes)
            && antes->window() == ahora->window())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWidget* foco = QApplication::focusWidget();
                    if (foco && isAncestorOf(foco) && !EsElActual())
                        PageControlEnter();
                },
                Qt::QueuedConnection);
    });
    VigilarUso(*this,
               [this](QWidget* objetivo, QEvent::Type tipo) { return Usar(objetivo, tipo); });
    // Whatever changed the model while another window had the focus (a
    // generation, a dialog) shows when the focus moves.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (m_rejillaActual)
            m_rejillaActual->viewport()->update();
    });
}

TMarcoSoluc::~TMarcoSoluc()
{
    for (SeleccionVista& seleccion : m_selecciones)
        OlvidarRetenida(&seleccion.sesion);
    for (Cursor& tabla : m_tablas) {
        tabla.AlCambiarDato = nullptr;
        tabla.Cerrar();
    }
}

RejillaSoluc* TMarcoSoluc::RejillaDe(int vista) const
{
    switch (vista) {
    case VistaProf:
        return m_ui->DrawGridProf;
    case VistaGrup:
        return m_ui->DrawGridGrup;
    case VistaAula:
        return m_ui->DrawGridAula;
    case VistaProfes:
        return m_ui->DrawGridProfes;
    case VistaGrupos:
        return m_ui->DrawGridGrupos;
    case VistaAulas:
        return m_ui->DrawGridAulas;
    default:
        return nullptr;
    }
}

Cursor& TMarcoSoluc::TablaDe(int clase)
{
    return m_tablas[std::clamp(clase, 0, 2)];
}

void TMarcoSoluc::ConfigurarCeldaSoluc()
{
    EjecutarConfCelda(ConfigDeVista(m_vista), this);
    DimensionarRejillaSoluc(m_vista);
    // Other hours shown move the pick's row, or leave it out.
    SeguirSeleccion();
    if (m_rejillaActual)
        m_rejillaActual->viewport()->update();
}

void TMarcoSoluc::FormCreate()
{
    m_comandos = new ComandosSoluc(*this, m_ventana, m_usuario);
    m_rejillaActual = nullptr;
    NavegadorTabla* navegadores[3] = {m_ui->NavegadorProf, m_ui->NavegadorGrup,
                                      m_ui->NavegadorAula};
    for (int clase = 0; clase < 3; ++clase) {
        Cursor& tabla = m_tablas[clase];
        tabla.Abrir("Talvio", ArchivosTablas[clase]);
        tabla.AlCambiarDato = [this, clase](Cursor&, int campo) {
            if (campo < 0)
                DataSourceDataChange(clase);
        };
        navegadores[clase]->Conectar(
            &tabla, [this, clase] { Buscar(clase); }, Consejos[clase]);
    }
    for (int vista = VistaProf; vista <= VistaAulas; ++vista) {
        RejillaSoluc* rejilla = RejillaDe(vista);
        rejilla->FijarPintor([this](QPainter& pintor, int columna, int fila, const QRect& rect) {
            DibujarCeldaSoluc(pintor, columna, fila, rect);
        });
        rejilla->FijarPulsacion(
            [this](int columna, int fila, QPoint punto) { PulsarCelda(columna, fila, punto); });
        rejilla->FijarSuelta(
            [this](int columna, int fila, QPoint punto, bool dentro, bool arrastrada) {
                m_comandos->Soltado(columna, fila, punto, dentro, arrastrada);
            });
        rejilla->FijarTeclas([this](int tecla) { return m_comandos->Tecla(tecla); },
                             [this] { m_comandos->SeleccionPorTeclado(); });
        rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(rejilla, &QWidget::customContextMenuRequested, this,
                [this, rejilla](const QPoint& punto) {
                    m_comandos->Menu()->exec(rejilla->mapToGlobal(punto));
                });
    }
    DimensionarRejillaSoluc(VistaGrup);
    DimensionarRejillaSoluc(VistaAula);
    DimensionarRejillaSoluc(VistaProf);

    {
        const QSignalBlocker bloqueo(m_ui->PageControl);
        m_ui->PageControl->setCurrentWidget(m_ui->TabProfe);
    }
    m_paginaPasada = m_ui->PageControl->currentIndex();
    // Each view's pick starts from the selection the configuration keeps;
    // a view of one timetable moves it to the one it shows.
    // The session each pick holds is followed with the others the windows
    // hold (core/SesionesRetenidas).
    for (int vista = VistaProf; vista <= VistaAulas; ++vista) {
        SeleccionVista& seleccion = m_selecciones[static_cast<std::size_t>(vista)];
        seleccion = SeleccionDeConfig(ConfigCeldas[ConfigDeVista(vista)], vista);
        RegistrarRetenida(&seleccion.sesion);
    }
    m_vista = VistaProf;
    m_configActual = &ConfigCeldas[CeldaProfesor];
    m_vectorActual = VecProf;
    m_rejillaActual = m_ui->DrawGridProf;
    if (m_tablas[0].Abierto())
        m_tablas[0].Primero();

    m_informes = new PaginasInformes(*this, *m_ui->PageControl, m_ventana, m_dm, m_usuario);
    m_informes->AlEditarFila = [this](int parte) {
        EditarSesionFila(m_dm, m_usuario, m_vectorActual, m_entidadActual, parte, this);
        if (RejillaInforme* rejilla = m_informes->RejillaActual())
            rejilla->viewport()->update();
    };
    for (Informe informe : {Informe::SinColocar, Informe::Colocadas, Informe::Fijas,
                            Informe::Marcadas, Informe::Libres, Informe::NoProhib,
                            Informe::NoPref, Informe::NoAlter}) {
        RejillaInforme* rejilla = m_informes->Rejilla(informe);
        rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(rejilla, &QWidget::customContextMenuRequested, this,
                [this, rejilla, informe](const QPoint& punto) {
                    m_comandos->MenuInforme(informe)->exec(
                        rejilla->viewport()->mapToGlobal(punto));
                });
    }
    m_informes->FijarComprobador(ComprobarCondicionesInforme);

    // The cut or copied session and the marks follow the parts
    // (core/SesionesRetenidas) whichever window shows them.
    SeleccionarSesion(-1);
}

int TMarcoSoluc::Slot() const
{
    for (int i = 0; i < VentanaPrincipal::MaxMarcosSoluc; ++i)
        if (m_ventana.MarcoSolucDe(i) == this)
            return i;
    return -1;
}

std::string TMarcoSoluc::PaginaActiva() const
{
    const QWidget* pagina = m_ui->PageControl->currentWidget();
    return pagina ? pagina->objectName().toStdString() : std::string();
}

void TMarcoSoluc::TraducirInformesSoluc()
{
    m_informes->TraducirInformesSoluc();
}

void TMarcoSoluc::GrabarEdicion()
{
    m_informes->GrabarComentarios();
}

void TMarcoSoluc::AjustarSemana()
{
    // As when the frame is made: the one-row views are sized when their page
    // is chosen, from their own rows, and the view in view goes last.
    for (int vista : {VistaGrup, VistaAula, VistaProf})
        if (vista != m_vista)
            DimensionarRejillaSoluc(vista);
    DimensionarRejillaSoluc(m_vista);
    // A shorter week may leave the pick out.
    if (EsPaginaHorario())
        SeguirSeleccion();
    if (m_rejillaActual)
        m_rejillaActual->viewport()->update();
}

std::string TMarcoSoluc::PaginaOtros() const
{
    const QWidget* pagina = m_informes ? m_informes->PageControlOtros()->currentWidget() : nullptr;
    return pagina ? pagina->objectName().toStdString() : std::string();
}

const std::string& TMarcoSoluc::InformeActual() const
{
    return m_informes->InformeActual();
}

VistaSoluc TMarcoSoluc::EstadoVista() const
{
    VistaSoluc vista;
    vista.vista = m_vista;
    vista.config = m_configActual;
    vista.vector = m_vectorActual;
    vista.entidad = m_entidadActual;
    vista.filas = m_filasVista.data();
    vista.numFilas = m_numFilasVista;
    if (m_vista >= VistaProf && m_vista <= VistaAulas)
        vista.seleccion = &m_selecciones[static_cast<std::size_t>(m_vista)];
    return vista;
}

void TMarcoSoluc::MostrarVista(int vista)
{
    if (vista >= VistaProf && vista <= VistaAulas)
        m_ui->PageControl->setCurrentIndex(vista - 1);
}

void TMarcoSoluc::DimensionarRejillaSoluc(int vista)
{
    RejillaSoluc* rejilla = RejillaDe(vista);
    if (!rejilla)
        return;
    const ConfigCelda& config = ConfigCeldas[ConfigDeVista(vista)];
    FuentesCelda& fuentes = m_fuentes[static_cast<std::size_t>(vista)];
    fuentes = FuentesDeConfig(config);
    rejilla->setFont(fuentes.rejilla);

    VistaSoluc estado;
    estado.vista = vista;
    estado.config = &config;
    estado.vector = VectorDeVista(vista);
    estado.filas = m_filasVista.data();
    estado.numFilas = m_numFilasVista;
    const MedidasRejilla medidas = MedirRejilla(estado);
    if (vista == m_vista) {
        m_horasVista = medidas.horasVista;
        m_columnasRejilla = medidas.columnas;
        m_filasRejilla = medidas.filas;
    }
    const QFontMetrics letra(fuentes.rejilla);
    m_altoLetra = letra.height();
    int ancho0 = 0;
    if (VistaUnaFila(vista)) {
        ancho0 = m_altoLetra * (vista == VistaProfes ? 10 : 4);
        // A row's title is drawn from 5 pixels in and cut at the column's
        // edge: the column widens to the longest title, so no name is cut.
        for (int e = 0; e < CuentaDeVector(estado.vector); ++e) {
            if (estado.vector[e].Id == Ninguno)
                continue;
            const QString titulo = TextoQt(TituloFilaUnaFila(estado.vector, e));
            ancho0 = std::max(ancho0, letra.horizontalAdvance(titulo) + 10);
        }
    } else {
        int mayor = 10;
        for (int h = 0; h < std::min(NumHoras, NumFilasHoras); ++h)
            mayor = std::max(mayor, letra.horizontalAdvance(TextoQt(TextoDe(TablaHoras[h].Texto))));
        ancho0 = mayor + 10;
    }
    rejilla->Dimensionar(medidas.columnas, medidas.filas, ancho0, m_altoLetra, medidas.anchoColumna,
                         medidas.altoFila);
}

void TMarcoSoluc::ConstruirFilasVista(int clase)
{
    m_filasVista.fill(-1);
    m_numFilasVista = FilasDeVista(&m_tablas[clase], VectorDeVista(clase + 1), m_filasVista.data(),
                                   static_cast<int>(m_filasVista.size()));
}

void TMarcoSoluc::PageControlChange()
{
    m_ventana.OcultarBusqueda();
    m_ventana.ActualizarTitulo();
    const int vista = m_ui->PageControl->currentIndex() + 1;
    m_ventana.MostrarBotonesHorario(EsPaginaHorario());
    const bool comentarios = PaginaActiva() == "TabComent";
    m_ventana.MostrarBotonesSesion(!comentarios);
    // Every page prints: the comments page, which has no printout of its
    // own, prints the report last chosen under "Otros informes".
    m_ventana.HabilitarImpresion(true);
    if (vista < VistaProf || vista > VistaAulas)
        return;
    const int clase = ClaseDeVista(vista);
    if (VistaUnaFila(vista)) {
        ConstruirFilasVista(clase);
        m_vectorActual = VectorDeVista(vista);
        if (m_entidadActual >= CuentaDeVector(m_vectorActual))
            m_entidadActual = 0;
    }
    m_configActual = &ConfigCeldas[ConfigDeVista(vista)];
    m_rejillaActual = RejillaDe(vista);
    m_vista = vista;
    DimensionarRejillaSoluc(vista);
    DataSourceDataChange(clase);
    m_infoSesion.Mostrar(m_ventana, -1);
}

void TMarcoSoluc::AplicarFuente()
{
    PageControlChange();
    m_informes->AplicarFuente();
}

void TMarcoSoluc::DataSourceDataChange(int clase)
{
    Cursor& tabla = m_tablas[clase];
    std::string abrev =
        tabla.Abierto() && tabla.NumeroRegistro() >= 0 ? tabla.Texto("ABREV") : std::string();
    m_vectorActual = VectorDeVista(clase + 1);
    const int cuenta = CuentaDeVector(m_vectorActual);
    m_entidadActual = 0;
    for (int i = 0; i < cuenta; ++i) {
        std::string propia(TextoDe(m_vectorActual[i].ABREV));
        while (!propia.empty() && propia.back() == ' ')
            propia.pop_back();
        if (propia == abrev) {
            m_entidadActual = i;
            break;
        }
    }
    ActualizarCabecera(clase);
    // The navigator or the search moved a view of one timetable to another
    // entity: its pick is the same day and hour of that one.
    if (m_rejillaActual && EsPaginaHorario() && ClaseDeVista(m_vista) == clase)
        SeguirSeleccion();
    // A new teacher empties the session pane; groups and rooms leave it.
    if (clase == 0 && m_infoSesion.Form())
        m_infoSesion.Mostrar(m_ventana, -1);
    MostrarResumenHorario(m_ventana, m_infoSesion);
    if (m_rejillaActual)
        m_rejillaActual->viewport()->update();
}

void TMarcoSoluc::SeguirSeleccion()
{
    if (m_vista < VistaProf || m_vista > VistaAulas || !m_rejillaActual)
        return;
    SeleccionVista& seleccion = Seleccion();
    const VistaSoluc vista = EstadoVista();
    if (!::SeguirSeleccion(seleccion, vista))
        m_usuario.Estado(Traducir("SCeldaSoltada", "La celda elegida ya no se muestra en esta "
                                                   "vista: elija otra."));
    int columna = 0, fila = 0;
    if (CeldaDeSeleccion(seleccion, vista, columna, fila)
        && (columna != m_rejillaActual->ColumnaActual() || fila != m_rejillaActual->FilaActual()))
        m_rejillaActual->FijarActual(columna, fila);
    SeleccionCambiada();
}

void TMarcoSoluc::SeleccionCambiada()
{
    if (m_vista >= VistaProf && m_vista <= VistaAulas && Slot() == 0)
        SeleccionAConfig(Seleccion(), ConfigCeldas[ConfigDeVista(m_vista)]);
}

bool TMarcoSoluc::CeldaElegida(int& dia, int& celda, int& entidad)
{
    if (!EsPaginaHorario() || !m_configActual || !m_rejillaActual)
        return false;
    SeguirSeleccion();
    return ::CeldaSeleccionada(Seleccion(), EstadoVista(), dia, celda, entidad);
}

void TMarcoSoluc::ActualizarCabecera(int clase)
{
    Cursor& tabla = m_tablas[clase];
    const bool hay = tabla.Abierto() && tabla.NumeroRegistro() >= 0;
    const auto texto = [&](const char* campo) {
        return hay ? TextoQt(tabla.Texto(campo)) : QString();
    };
    switch (clase) {
    case 0:
        m_ui->DBTextProfAbrev->setText(texto("ABREV"));
        m_ui->DBTextProfNombre->setText(texto("NOMBRE"));
        break;
    case 1:
        m_ui->DBTextGrupAbrev->setText(texto("ABREV"));
        m_ui->DBTextGrupTurno->setText(texto("TURNO"));
        m_ui->DBTextGrupNivel->setText(texto("NIVEL"));
        m_ui->DBTextGrupCurso->setText(texto("CURSO"));
        m_ui->DBTextGrupGrupo->setText(texto("GRUPO"));
        break;
    default:
        m_ui->DBTextAulaAbrev->setText(texto("ABREV"));
        m_ui->DBTextAulaNombre->setText(texto("NOMBRE"));
        break;
    }
}

void TMarcoSoluc::Buscar(int clase)
{
    // Teachers, groups, rooms: the lists' translated captions.
    static const char* const claves[3][2] = {{"SListaProf", "Lista de profesores"},
                                             {"SListaGrup", "Lista de grupos"},
                                             {"SListaAulas", "Lista de aulas"}};
    DialogoBuscarTabla dialogo(m_tablas[clase], ColumnasLista(clase == 1),
                               TextoQt(Traducir(claves[clase][0], claves[clase][1])), this);
    dialogo.exec();
}

bool TMarcoSoluc::PageControlEnter()
{
    // The gate may ask and tell the user, and the focus then comes back.
    if (m_activando)
        return false;
    m_activando = true;
    const bool paso = m_ventana.PuertaHorario();
    if (paso && HayErrores) {
        if (QWidget* datos = m_ventana.MarcoDatos())
            datos->setFocus();
    } else if (paso) {
        // Navigation and the one-row views follow the order chosen in the
        // data frame.
        TablaDatos::VolcarTodas();
        Cursor* delModulo[3] = {&m_dm.TablaProf, &m_dm.TablaGrup, &m_dm.TablaAula};
        for (int clase = 0; clase < 3; ++clase)
            if (m_tablas[clase].Abierto()
                && delModulo[clase]->NombreIndice() != m_tablas[clase].NombreIndice())
                m_tablas[clase].FijarIndice(delModulo[clase]->NombreIndice());
        Activar();
    }
    m_activando = false;
    return paso && !HayErrores;
}

bool TMarcoSoluc::Usar(QWidget* objetivo, QEvent::Type tipo)
{
    // The key goes on to its press, or to the command of its shortcut,
    // which passes the gate itself.
    if (tipo == QEvent::ShortcutOverride)
        return true;
    // The focus may already be here while another window was the active
    // one.
    if (!EsElActual()) {
        if (!PageControlEnter())
            return false;
    } else {
        // What is typed on the comments page reaches the model when the page
        // is left or a command runs.
        QWidget* comentarios = m_informes->PaginaComentarios();
        if (comentarios && (objetivo == comentarios || comentarios->isAncestorOf(objetivo)))
            return true;
        if (!m_ventana.PuertaHorario())
            return false;
    }
    if (!m_informes->PonerAlDia())
        return true;
    RejillaInforme* rejilla = m_informes->RejillaActual();
    return !rejilla || (objetivo != rejilla && !rejilla->isAncestorOf(objetivo));
}

bool TMarcoSoluc::PuertaDePagina(QTabWidget& paginas)
{
    int& pasada = &paginas == m_ui->PageControl ? m_paginaPasada : m_paginaOtrosPasada;
    if (m_ventana.PuertaHorario()) {
        pasada = paginas.currentIndex();
        return true;
    }
    const QSignalBlocker bloqueo(paginas);
    paginas.setCurrentIndex(pasada);
    return false;
}

bool TMarcoSoluc::EsElActual() const
{
    return m_ventana.MarcoSoluc() == this && m_ventana.HerramientasSolucVisibles();
}

void TMarcoSoluc::Activar()
{
    m_ventana.ActivarMarcoSoluc(this);
    m_ventana.OcultarBusqueda();
    // The press that activated the window may be starting a drag.
    if (QApplication::mouseButtons() == Qt::NoButton)
        m_comandos->Desarmar();
    PageControlChange();
    // With nothing copied the status line keeps what the regeneration told
    // (the cut session let go, for one).
    if (const std::string texto = SeleccionarSesion(SesionCopiada); !texto.empty())
        m_usuario.Estado(texto);
}

void TMarcoSoluc::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange) {
        if (isWindow() && isActiveWindow())
            PageControlEnter();
        else if (isWindow())
            m_ventana.ActualizarTitulo();
    }
}

void TMarcoSoluc::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    MostrarResumenHorario(m_ventana, m_infoSesion);
}

void TMarcoSoluc::closeEvent(QCloseEvent* evento)
{
    SeleccionarSesion(-1);
    evento->accept();
}

void TMarcoSoluc::DibujarCeldaSoluc(QPainter& pintor, int columna, int fila, const QRect& rect)
{
    ComponerCelda(EstadoVista(), columna, fila, rect.width(), rect.height(), *m_contenido);
    PintarCeldaSoluc(pintor, rect, *m_contenido, m_fuentes[static_cast<std::size_t>(m_vista)]);
}

void TMarcoSoluc::PintarTodo(QPainter& pintor)
{
    RejillaSoluc* rejilla = m_rejillaActual;
    if (!rejilla)
        return;
    int y = 0;
    for (int f = 0; f < rejilla->Filas(); ++f) {
        int x = 0;
        for (int c = 0; c < rejilla->Columnas(); ++c) {
            DibujarCeldaSoluc(pintor, c, f,
                              QRect(x, y, rejilla->AnchoColumna(c), rejilla->AltoFila(f)));
            x += rejilla->AnchoColumna(c) + 1;
        }
        y += rejilla->AltoFila(f) + 1;
    }
}

bool TMarcoSoluc::EsPaginaHorario() const
{
    const int indice = m_ui->PageControl->currentIndex();
    return indice >= 0 && indice < VistaAulas;
}

void TMarcoSoluc::PulsarCelda(int columna, int fila, QPoint punto)
{
    // A heading counts as the first cell.
    if (!SeleccionarEn(std::max(columna, 1), std::max(fila, 1), punto))
        return;
    m_comandos->Pulsado();
}

bool TMarcoSoluc::SeleccionarEn(int columna, int fila, QPoint punto)
{
    if (!m_configActual || m_vista < VistaProf || m_vista > VistaAulas)
        return false;
    const ConfigCelda& config = *m_configActual;
    const int lineas = std::clamp(static_cast<int>(config.NumLineas), 1, MaxBandas);
    const int mitad = UsarMediasHoras && punto.y() >= config.Alto * ((2 * lineas + 1) / 2) ? 1 : 0;
    SeleccionVista& seleccion = Seleccion();
    if (!SeleccionarEnRejilla(seleccion, EstadoVista(), columna, fila, mitad))
        return false;
    if (VistaUnaFila(m_vista))
        m_entidadActual = seleccion.entidad;
    SeleccionCambiada();
    // The pane lists the session; the edited session (the one copied, cut
    // or edited, which "Sesión editada" and the editor act on) stays.
    m_infoSesion.Mostrar(m_ventana, seleccion.sesion);
    m_rejillaActual->viewport()->update();
    return true;
}

void MostrarResumenHorario(VentanaPrincipal& ventana, PaneInfoSesion& infoSesion)
{
    // The current frame: the one the main window's commands act on, which
    // a click on the tool bar leaves in front of the user even though the
    // main window is then the active one.
    TMarcoSoluc* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
    if (!marco)
        marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(0));
    // On the report and comments pages the summary stays as it was.
    if (!marco || !marco->EsPaginaHorario())
        return;
    const int vista = marco->Vista();
    if (CuentaDeVector(VectorDeVista(vista)) == 0)
        return;
    if (RejillaSoluc* rejilla = marco->RejillaActual())
        rejilla->viewport()->update();
    std::string texto;
    if (TextoResumenHorario(vista, marco->EntidadActual(), texto))
        ResumenHorario = texto;
    if (TFormInfoSesion* pane = infoSesion.Form())
        pane->MostrarResumen(ResumenHorario);
}

void RedibujarMarcosSoluc(VentanaPrincipal& ventana)
{
    for (int i = 0; i < VentanaPrincipal::MaxMarcosSoluc; ++i)
        if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(i));
            marco && marco->RejillaActual())
            marco->RejillaActual()->viewport()->update();
}
