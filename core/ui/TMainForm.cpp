#include "core/ui/TMainForm.h"

#include "core/ui/AyudaContexto.h"
#include "core/ui/DialogoFichero.h"
#include "core/ui/Iconos.h"
#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/InterfazMarcoSoluc.h"
#include "core/ui/Recursos.h"
#include "core/ui/TFormAcercade.h"
#include "core/ui/TFormAyuda.h"
#include "core/ui/TFormEstados.h"
#include "core/ui/TFormParaGen.h"
#include "core/ui/TFormRespaldo.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Carpetas.h"
#include "core/Configuracion.h"
#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/Estados.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/GuardarComo.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Respaldo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "ui_TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The background of the empty data and solution panels.
const QColor ColorFondo(0x7E, 0x94, 0xAC);

QWidget* MarcoVacio(QWidget* padre)
{
    auto* marco = new QFrame(padre);
    marco->setFrameShape(QFrame::NoFrame);
    return marco;
}

void PintarFondo(QWidget* panel)
{
    QPalette paleta = panel->palette();
    paleta.setColor(QPalette::Window, ColorFondo);
    panel->setPalette(paleta);
    panel->setAutoFillBackground(true);
}

} // namespace

TMainForm::TMainForm(PasosPrograma pasos, Interlocutor& usuario, QWidget* padre)
    : QMainWindow(padre), m_ui(std::make_unique<Ui::TMainForm>()), m_pasos(std::move(pasos)),
      m_usuario(&usuario), m_comandos([this](IdComando id) { return PermitirComando(id); }),
      m_crearMarcoDatos(MarcoVacio), m_crearMarcoSoluc(MarcoVacio)
{
    m_ui->setupUi(this);

    m_panelTexto = new QLabel(m_ui->StatusLine);
    m_panelTexto->setObjectName("PanelEstado");
    m_panelTexto->setMinimumWidth(250);
    m_medidor = new QProgressBar(m_ui->StatusLine);
    m_medidor->setObjectName("OvcMeter1");
    m_medidor->setFixedWidth(100);
    m_medidor->setTextVisible(false);
    m_medidor->setValue(0);
    m_panelAviso = new QLabel(m_ui->StatusLine);
    m_panelAviso->setObjectName("PanelAviso");
    m_panelAviso->setMinimumWidth(50);
    m_panelAviso->setStyleSheet("color: red; font-weight: bold;");
    m_ui->StatusLine->addWidget(m_panelTexto, 5);
    m_ui->StatusLine->addWidget(m_medidor);
    m_ui->StatusLine->addWidget(m_panelAviso, 1);
    PintarFondo(m_ui->PanelDat);
    PintarFondo(m_ui->PanelSol);
    // "Ver solo Solución" leaves the data panel 80 pixels, less than its
    // pages need: they are cut there, and the splitter may go that low.
    m_ui->PanelDat->setMinimumHeight(1);
    // A larger window gives its room to the data panel; the solution and
    // side panels keep their sizes.
    m_ui->SplitVert->setStretchFactor(0, 1);
    m_ui->SplitVert->setStretchFactor(1, 0);
    m_ui->SplitHor->setStretchFactor(0, 1);
    m_ui->SplitHor->setStretchFactor(1, 0);
    PonerIconos();
    // The menu items with a help page of their own, in both main menus.
    Ui::TMainForm& ui = *m_ui;
    for (QAction* imprimir : {ui.MImprimir0, ui.MImprimir})
        FijarContextoAyuda(*imprimir, 1015);
    for (QAction* importar : {ui.MImportarDatosGestion0, ui.MImportardatosGestion,
                              ui.MImportarDatosFet0, ui.MImportardatosFet})
        FijarContextoAyuda(*importar, 1018);
    ActivarAyudaMenus(*this);
    if (!m_pasos.GuardarDatosComo)
        m_pasos.GuardarDatosComo = [this](Interlocutor&) { return MSalvarDatosComoClick(); };
    // Every write of the data set (any save, the save before opening or
    // closing, a saved state, the copy at the end of a generation) first
    // brings the data up to date as the gate does: the file holds what the
    // screen shows, in the unit the lines ask for.
    m_pasos.Escritura.ponerAlDia = [this] { return PonerAlDia() ? 1 : 0; };
    // What the data frame's grids opened and nobody typed into is not
    // written, and the sessions written are those of the lines, whichever
    // road the save takes.
    if (m_pasos.GuardarDatos)
        m_pasos.GuardarDatos = [this, guardar = std::move(m_pasos.GuardarDatos)](
                                   Interlocutor& usuario, const ServiciosEscritura& escritura) {
            PrepararGuardado();
            return guardar(usuario, escritura);
        };

    // Nothing works without the model: when it cannot be reserved nothing
    // else is started, and the program entry reports it and ends.
    m_modeloReservado = m_pasos.ReservarMemoria && m_pasos.ReservarMemoria() == 1;
    if (!m_modeloReservado)
        return;
    IniciarEstado();
    FormCreate();
    Conectar();
    FormActivate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate()
{
    CarpetaPrograma = CarpetaProgramaElegida().string();
    if (!SembrarCarpetaPrograma(CarpetaPrograma, RutaRecursos()))
        m_usuario->Avisar(
            Titulo::Atencion,
            RellenarTexto(TraducirFormato("SCarpetaPrograma", "No se puede crear la carpeta del "
                                                              "programa %s."),
                          {Utf8AAnsi(CarpetaPrograma)}));

    std::error_code error;
    m_primerArranque = !std::filesystem::exists(RutaConfiguracion(ConfigPrograma), error);
    m_pasos.LeerConfiguracion();
    ConfiguracionLeida(false);
    FijarAltoPanelSol(5);
    FijarAnchoPanelInfo(5);

    m_pasos.CrearTablas();
    m_pasos.CrearRelojRespaldo();
    // Qt has no idle signal: the backup clock is looked at once a second
    // instead, never while a generation pumps events.
    m_relojInactivo = new QTimer(this);
    m_relojInactivo->setInterval(1000);
    connect(m_relojInactivo, &QTimer::timeout, this, &TMainForm::AplicacionInactiva);
    m_relojInactivo->start();

    AbrirFicheroIdioma();
    m_creado = true;
}

void TMainForm::PonerIconos()
{
    // The desktop's icon theme where it has the icon, the style's own
    // otherwise; the hints stay those of the window's design.
    Ui::TMainForm& ui = *m_ui;
    const struct
    {
        QToolButton* boton;
        const char* tema;
        QStyle::StandardPixmap reserva;
    } iconos[] = {
        {ui.SpeedButton4, "document-new", QStyle::SP_FileIcon},
        {ui.SpeedButton8, "document-open", QStyle::SP_DialogOpenButton},
        {ui.SpeedButtonCorta, "edit-cut", QStyle::SP_DialogDiscardButton},
        {ui.SpeedButtonCopia, "edit-copy", QStyle::SP_FileDialogContentsView},
        {ui.SpeedButtonPega, "edit-paste", QStyle::SP_DialogApplyButton},
        {ui.SpeedButtonBusca, "edit-find", QStyle::SP_FileDialogContentsView},
        {ui.SpeedButtonFiltro, "view-filter", QStyle::SP_FileDialogListView},
        {ui.SpeedButton3, "document-save", QStyle::SP_DialogSaveButton},
        {ui.SpeedButton5, "resource-calendar-insert", QStyle::SP_FileDialogNewFolder},
        {ui.SpeedButton9, "document-print", QStyle::SP_DesktopIcon},
        {ui.SBLayout1, "view-split-top-bottom", QStyle::SP_TitleBarNormalButton},
        {ui.SBLayout2, "go-top", QStyle::SP_ArrowUp},
        {ui.SBLayout3, "go-bottom", QStyle::SP_ArrowDown},
        {ui.SpeedButtonEditar, "document-edit", QStyle::SP_FileDialogDetailedView},
        {ui.SpeedButtonQuitar, "view-time-schedule-baselined-remove", QStyle::SP_TrashIcon},
        {ui.SpeedButtonPoner, "special_paste", QStyle::SP_ArrowDown},
        {ui.SpeedButtonFijar, "object-locked", QStyle::SP_DialogYesButton},
        {ui.SpeedButtonfijartodo, "emblem-locked", QStyle::SP_DialogOkButton},
        {ui.SpeedButtonFijarhorario, "x-office-calendar", QStyle::SP_FileDialogListView},
        {ui.SpeedButtonMarcar, "flag", QStyle::SP_MessageBoxWarning},
        {ui.SpeedButtonMarcartodo, "edit-select-all", QStyle::SP_MessageBoxInformation},
        {ui.SpeedButtonPermutar, "view-refresh", QStyle::SP_BrowserReload},
        {ui.SpeedButtonIntercambiar, "object-flip-horizontal", QStyle::SP_ArrowRight},
        {ui.SpeedButtonConfCelda, "preferences-system", QStyle::SP_FileDialogInfoView},
        {ui.SpeedButtonCopiaClip, "document-export-table", QStyle::SP_DriveFDIcon},
        {ui.SpeedButtonCopiar, "insertcellcopy", QStyle::SP_FileLinkIcon},
    };
    for (const auto& [boton, tema, reserva] : iconos) {
        boton->setIcon(IconoTema(tema, reserva, boton));
        boton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void TMainForm::AplicacionInactiva()
{
    if (GeneracionEnCurso || !m_pasos.ComprobarRespaldo)
        return;
    // The backup waits while something is in hand: a dialog open (a question
    // in the middle of a change, a report) or a menu. A cell being typed into
    // does not hold it back: the backup takes the data as last posted, and
    // the text in the cell's editor stays the user's, neither posted nor
    // given up.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    // Otherwise it brings the data up to date as every write does; with a
    // cell in edit it posts nothing and runs no check, which would take the
    // cell from the user, and the writer's own unit and check keep the
    // backup whole.
    ServiciosEscritura escritura = m_pasos.Escritura;
    escritura.ponerAlDia = [this] {
        const auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data());
        return marco && marco->CeldaEnEdicion() ? 1 : (PonerAlDia() ? 1 : 0);
    };
    m_pasos.ComprobarRespaldo(*m_usuario, escritura);
}

void TMainForm::FormDestroy()
{
    if (!m_modeloReservado)
        return;
    if (m_relojInactivo)
        m_relojInactivo->stop();
    // The frames read the model: they go before it.
    CerrarMarcos();
    if (m_creado) {
        m_pasos.LiberarRelojRespaldo();
        m_pasos.GuardarConfiguracion();
    }
    m_pasos.LiberarMemoria();
    CerrarFicheroIdioma();
    m_modeloReservado = false;
}

void TMainForm::Conectar()
{
    RegistrarComandosPropios();
    ColocarComandos();
    Ui::TMainForm& ui = *m_ui;
    connect(ui.SplitHor, &QSplitter::splitterMoved, this, &TMainForm::SplitHorMoved);
    // Moving into the solution panel from elsewhere in the window checks
    // the whole data set first. The focus given back to the panel as the
    // window is activated again (after a dialog, a message or a floating
    // solution window) enters nothing: the check would take the data as
    // changed, just after a save cleared that.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (!ahora || ahora->window() != this)
            return;
        QWidget* panel = m_ui->PanelSol;
        const bool yaDentro = m_focoVentana && panel->isAncestorOf(m_focoVentana);
        m_focoVentana = ahora;
        if (panel->isAncestorOf(ahora) && !yaDentro)
            PanelSolEnter();
    });
    connect(ui.OvcFontComboBox, &QFontComboBox::currentFontChanged, this,
            &TMainForm::OvcFontComboBoxChange);
    connect(ui.OvcComboSizeFontBox, &QComboBox::currentTextChanged, this,
            &TMainForm::OvcComboSizeFontBoxChange);
}

void TMainForm::ColocarComandos()
{
    Ui::TMainForm& ui = *m_ui;
    // Where each command shows: its items in the two menu bars and its tool
    // button. The places keep their names, texts and hints.
    const std::pair<IdComando, std::array<QObject*, 3>> lugares[] = {
        {IdComando::NuevosDatos, {ui.MNuevosdatos0, ui.MNuevosDatos, ui.SpeedButton4}},
        {IdComando::AbrirDatos, {ui.MAbrirDatos0, ui.MAbrirDatos, ui.SpeedButton8}},
        {IdComando::SalvarDatos, {ui.MSalvarDatos, ui.SpeedButton3}},
        {IdComando::SalvarDatosComo, {ui.MSalvarDatosComo}},
        {IdComando::NuevaSolucion, {ui.MNuevaSol, ui.SpeedButton5}},
        {IdComando::SalvarEstado, {ui.MSalvarestadoactual}},
        {IdComando::RecuperarEstados, {ui.MRecuperarEstadosAnteriores}},
        {IdComando::Imprimir, {ui.MImprimir0, ui.MImprimir, ui.SpeedButton9}},
        {IdComando::ConfigurarImpresora, {ui.MConfImpresora0, ui.MConfImpresora}},
        {IdComando::ImportarGestion2001, {ui.MImportarDatosGestionO10, ui.MImportardatosGestionO1}},
        {IdComando::ImportarGestion2002, {ui.MImportarDatosGestion0, ui.MImportardatosGestion}},
        {IdComando::ImportarGrupos, {ui.MImportarDatosGrupos0, ui.MImportardatosGrupos}},
        {IdComando::ImportarFet, {ui.MImportarDatosFet0, ui.MImportardatosFet}},
        {IdComando::Salir, {ui.MSalir, ui.MSalir1}},
        {IdComando::Cortar, {ui.MCortar, ui.SpeedButtonCorta}},
        {IdComando::Copiar, {ui.MCopiar, ui.SpeedButtonCopia}},
        {IdComando::Pegar, {ui.MPegar, ui.SpeedButtonPega}},
        {IdComando::Borrar, {ui.MBorrar}},
        {IdComando::Insertar, {ui.MInsertar}},
        {IdComando::SuprimirLinea, {ui.MSuprimirLinea}},
        {IdComando::RecuperarLinea, {ui.MRecuperarLinea}},
        {IdComando::Filtro, {ui.MFiltro, ui.SpeedButtonFiltro}},
        {IdComando::Buscar, {ui.MBuscar, ui.SpeedButtonBusca}},
        {IdComando::ParametrosGenerales, {ui.MParametrosGenerales}},
        {IdComando::VerDatosYSolucion, {ui.SBLayout1}},
        {IdComando::VerSoloDatos, {ui.MMarcoDatos, ui.SBLayout2}},
        {IdComando::VerSoloSolucion, {ui.SBLayout3}},
        {IdComando::PonerTodas, {ui.MPonerTodas}},
        {IdComando::PonerNoColocadas, {ui.MPonerNoColocadas}},
        {IdComando::PonerEditada, {ui.MPonerEditada}},
        {IdComando::PonerActual, {ui.MPonerActual}},
        {IdComando::MoverNoCondic, {ui.MMoverNoCondic}},
        {IdComando::MoverMarcadas, {ui.MMoverMarcadas}},
        {IdComando::MoverEditada, {ui.MMoverEditada}},
        {IdComando::MoverActual, {ui.MMoverActual}},
        {IdComando::ReorganizarSistema, {ui.MReorganizarSistema}},
        {IdComando::ReorganizarAutomatico, {ui.MReorganizarAutomat}},
        {IdComando::MarcoSoluciones, {ui.MMarcoSoluciones}},
        {IdComando::ExportarGestion2001, {ui.MExportarHorariosGestion2}},
        {IdComando::ExportarGestion2002, {ui.MExportarHorariosGestion1}},
        {IdComando::Fuente, {ui.MFuente0, ui.MFuente}},
        {IdComando::CopiaSeguridad, {ui.MCopiaSeguridad0, ui.MCopiaSeguridad}},
        {IdComando::CambioIdioma, {ui.MCambioIdioma0, ui.MCambioIdioma}},
        {IdComando::CambioTextos, {ui.MCambioTextosImpHorarios0, ui.MCambioTextosImpHorarios}},
        {IdComando::ConfigurarPlantillas, {ui.MConfigurarplantillas0, ui.MConfigurarPlantillas}},
        {IdComando::Contenidos, {ui.MContenidos0, ui.MContenidos}},
        {IdComando::ComoUsar, {ui.MComoUsarAyuda0, ui.MComoUsar}},
        {IdComando::AcercaDe, {ui.MAcercaDe0, ui.MAcercaDe}},
        {IdComando::CopiaPortapapeles, {ui.SpeedButtonCopiaClip}},
        {IdComando::SolucEditar, {ui.SpeedButtonEditar}},
        {IdComando::SolucCopiar, {ui.SpeedButtonCopiar}},
        {IdComando::SolucQuitar, {ui.SpeedButtonQuitar}},
        {IdComando::SolucPoner, {ui.SpeedButtonPoner}},
        {IdComando::SolucFijar, {ui.SpeedButtonFijar}},
        {IdComando::SolucFijarTodo, {ui.SpeedButtonfijartodo}},
        {IdComando::SolucFijarHorario, {ui.SpeedButtonFijarhorario}},
        {IdComando::SolucMarcar, {ui.SpeedButtonMarcar}},
        {IdComando::SolucMarcarTodo, {ui.SpeedButtonMarcartodo}},
        {IdComando::SolucPermutar, {ui.SpeedButtonPermutar}},
        {IdComando::SolucIntercambiar, {ui.SpeedButtonIntercambiar}},
    };
    for (const auto& [id, sitios] : lugares)
        for (QObject* lugar : sitios)
            if (lugar)
                m_comandos.Colocar(id, lugar);
    // The cell layout button applies the fonts and saves after its command.
    QAction* celda = &m_comandos.Accion(IdComando::ConfigurarCelda);
    connect(celda, &QAction::enabledChanged, ui.SpeedButtonConfCelda, &QWidget::setEnabled);
    ui.SpeedButtonConfCelda->setEnabled(celda->isEnabled());
    connect(ui.SpeedButtonConfCelda, &QToolButton::clicked, this,
            &TMainForm::SpeedButtonConfCeldaClick);
}

void TMainForm::RegistrarComandosPropios()
{
    // The window's own commands; the others come with their subsystems.
    const std::pair<IdComando, RegistroComandos::Orden> propios[] = {
        {IdComando::SalvarDatos, [this] { MSalvarDatosClick(); }},
        {IdComando::SalvarDatosComo, [this] { MSalvarDatosComoClick(); }},
        {IdComando::SalvarEstado, [this] { MSalvarestadoactualClick(); }},
        {IdComando::RecuperarEstados, [this] { MRecuperarEstadosAnterioresClick(); }},
        {IdComando::Salir, [this] { close(); }},
        {IdComando::ParametrosGenerales, [this] { MParametrosGeneralesClick(); }},
        {IdComando::VerDatosYSolucion, [this] { Disposicion(IdComando::VerDatosYSolucion); }},
        {IdComando::VerSoloDatos, [this] { Disposicion(IdComando::VerSoloDatos); }},
        {IdComando::VerSoloSolucion, [this] { Disposicion(IdComando::VerSoloSolucion); }},
        {IdComando::ReorganizarAutomatico, [this] { MReorganizarAutomatClick(); }},
        {IdComando::MarcoSoluciones, [this] { AbrirMarcoSoluc(); }},
        {IdComando::Fuente, [this] { MFuenteClick(); }},
        {IdComando::CopiaSeguridad, [this] { MCopiaSeguridadClick(); }},
        {IdComando::Contenidos, [this] { MContenidosClick(); }},
        {IdComando::ComoUsar, [this] { MComoUsarClick(); }},
        {IdComando::AcercaDe, [this] { MAcercaDeClick(); }},
    };
    for (const auto& [id, orden] : propios)
        m_comandos.Registrar(id, orden);
}

bool TMainForm::PermitirComando(IdComando id)
{
    if (!PermitirDuranteGeneracion(id))
        return false;
    switch (id) {
    // The help, and the program's own redrawing of the solution windows,
    // read no data: they leave a cell being edited as it is.
    case IdComando::Contenidos:
    case IdComando::ComoUsar:
    case IdComando::AcercaDe:
    case IdComando::ReseleccionarVista:
    // The gate runs it once it has posted the open cell itself.
    case IdComando::RegenerarHorario:
        return true;
    default:
        // A tool button or a shortcut leaves the focus in the cell being
        // edited, and the command would read the data without the value
        // the cell shows: it is written first, as leaving the cell would.
        return GrabarCeldaAbierta();
    }
}

bool TMainForm::GrabarCeldaAbierta()
{
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data());
        marco && !marco->GrabarCeldaAbierta())
        return false;
    for (QWidget* soluc : m_listaMarcoSoluc)
        if (auto* marco = dynamic_cast<InterfazMarcoSoluc*>(soluc))
            marco->GrabarEdicion();
    return true;
}

bool TMainForm::PonerAlDia()
{
    if (!GrabarCeldaAbierta())
        return false;
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->ComprobarPendiente();
    return true;
}

bool TMainForm::PuertaHorario()
{
    if (m_enPuerta)
        return false;
    m_enPuerta = true;
    const bool abierta = PonerAlDia();
    // After the checks: they may have switched half hours on or marked the
    // sessions out of step with the lines. The regeneration comes with the
    // solution windows' subsystem, registered under its id.
    if (abierta && HorarioPorActualizar())
        m_comandos.Ejecutar(IdComando::RegenerarHorario);
    m_enPuerta = false;
    return abierta;
}

bool TMainForm::PermitirDuranteGeneracion(IdComando id)
{
    // The commands that change the model wait for the generation to end.
    switch (id) {
    case IdComando::Cortar:
    case IdComando::Copiar:
    case IdComando::Pegar:
    case IdComando::Borrar:
    case IdComando::Insertar:
    case IdComando::SuprimirLinea:
    case IdComando::RecuperarLinea:
    case IdComando::PonerTodas:
    case IdComando::PonerNoColocadas:
    case IdComando::PonerEditada:
    case IdComando::MoverNoCondic:
    case IdComando::MoverMarcadas:
    case IdComando::MoverEditada:
    case IdComando::PonerDesplazadas:
    case IdComando::ReorganizarSistema:
    case IdComando::ImportarGestion2001:
    case IdComando::ImportarGestion2002:
    case IdComando::ImportarGrupos:
    case IdComando::ImportarFet:
    case IdComando::ExportarGestion2001:
    case IdComando::ExportarGestion2002:
        return !RechazarSiGenerando();
    default:
        return true;
    }
}

void TMainForm::MostrarHerramientasDatos()
{
    Ui::TMainForm& ui = *m_ui;
    ui.PanelSBGuardar->setVisible(true);
    ui.PanelSBDatos->setVisible(true);
    ui.PanelSBSoluc->setVisible(false);
    ui.MEditar->menuAction()->setVisible(true);
    AtajosEditar(true);
    // The placement commands need a solution, and data the checks passed.
    for (IdComando id :
         {IdComando::PonerNoColocadas, IdComando::PonerEditada, IdComando::MoverNoCondic,
          IdComando::MoverMarcadas, IdComando::MoverEditada, IdComando::ReorganizarSistema,
          IdComando::PonerActual})
        m_comandos.Habilitar(id, HaySolucion && !HayErrores);
    // "Ver solo Solución" would hide the errors still to mend.
    m_comandos.Habilitar(IdComando::VerSoloSolucion, !HayErrores);
}

void TMainForm::SpeedButtonConfCeldaClick()
{
    if (!m_comandos.Ejecutar(IdComando::ConfigurarCelda))
        return;
    AplicarFuentes();
    // Whatever button closed the dialog: "Borrar elemento" and the defaults
    // change the layout at once. Without a data file there is no file to
    // write, and nothing is reported.
    GuardarConfiguracion(ConfigDatos);
}

void TMainForm::HabilitarImpresion(bool habilitada)
{
    m_comandos.Habilitar(IdComando::Imprimir,
                         habilitada && m_comandos.Registrado(IdComando::Imprimir));
}

void TMainForm::MostrarCajasFuente(bool visibles)
{
    m_ui->OvcFontComboBox->setVisible(visibles);
    m_ui->OvcComboSizeFontBox->setVisible(visibles);
}

bool TMainForm::HerramientasDatosVisibles() const
{
    return m_ui->PanelSBDatos->isVisibleTo(this);
}

bool TMainForm::HerramientasSolucVisibles() const
{
    return m_ui->PanelSBSoluc->isVisibleTo(this);
}

void TMainForm::MostrarBotonesSesion(bool visibles)
{
    m_ui->SpeedButtonEditar->setVisible(visibles);
    m_ui->SpeedButtonCopiar->setVisible(visibles);
}

void TMainForm::MostrarBotonesHorario(bool visibles)
{
    Ui::TMainForm& ui = *m_ui;
    for (QWidget* boton :
         {ui.SpeedButtonQuitar, ui.SpeedButtonPoner, ui.SpeedButtonFijar, ui.SpeedButtonfijartodo,
          ui.SpeedButtonFijarhorario, ui.SpeedButtonMarcar, ui.SpeedButtonMarcartodo,
          ui.SpeedButtonPermutar, ui.SpeedButtonIntercambiar, ui.SpeedButtonConfCelda,
          ui.SpeedButtonCopiaClip})
        boton->setVisible(visibles);
}

bool TMainForm::RechazarSiGenerando()
{
    if (!GeneracionEnCurso)
        return false;
    m_usuario->Avisar(Titulo::Atencion,
                      Traducir("SGenerandoAhora",
                               "No se puede hacer mientras se genera el horario."));
    return true;
}

void TMainForm::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    AplicarPendientes();
}

void TMainForm::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    AplicarPendientes();
}

void TMainForm::AplicarPendientes()
{
    if (m_altoSolPendiente >= 0)
        FijarAltoPanelSol(m_altoSolPendiente);
    if (m_anchoInfoPendiente >= 0)
        FijarAnchoPanelInfo(m_anchoInfoPendiente);
}

bool TMainForm::event(QEvent* evento)
{
    if (evento->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(evento)->tip());
        return true;
    }
    if (evento->type() == QEvent::WindowActivate && m_modeloReservado)
        FormActivate();
    return QMainWindow::event(evento);
}

void TMainForm::ShowHint(const QString& texto)
{
    m_panelTexto->setText(texto);
}

void TMainForm::FormActivate()
{
    TraducirFormulario(this);
    // The caption names the data file: translating the window must not
    // put its designed title back.
    if (!RutaDatos.empty())
        ActualizarTitulo();
    TraducirTitulosYDias();
}

void TMainForm::closeEvent(QCloseEvent* evento)
{
    // A value still typed in a cell is a change like any other, offered for
    // saving; one its cell refuses keeps the program open on that cell.
    if (m_modeloReservado && !GrabarCeldaAbierta()) {
        evento->ignore();
        return;
    }
    if (!m_modeloReservado || PuedeCerrar(*m_usuario, m_pasos))
        evento->accept();
    else
        evento->ignore();
}

void TMainForm::MensajeMemoriaInsuficiente(const std::string& lugar)
{
    m_usuario->AvisarExclamacion(Titulo::Atencion, TextoMemoriaInsuficiente(lugar));
}

void TMainForm::ActualizarTitulo()
{
    PartirRutaDatos();
    // Shown as the file system spells it: where case matters, a lower-cased
    // path names another file.
    const QString ruta = QString::fromStdString(UnidadDatos + DirDatos + NombreDatos);
    setWindowTitle(QStringLiteral("Selvario  ") + ruta);
}

void TMainForm::AtajosEditar(bool activos)
{
    // The solution window's own keys (Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+F,
    // Ctrl+U) are those of the data frame's Editar menu: two actions on one
    // key would make it ambiguous and neither would run. While the menu is
    // hidden its keys reach no action of the window.
    for (QAction* accion : m_ui->MEditar->actions())
        accion->setShortcutContext(activos ? Qt::WindowShortcut : Qt::WidgetShortcut);
}

void TMainForm::MostrarMenuDatos()
{
    m_ui->MenuInicio->hide();
    m_ui->MenuDatos->show();
}

void TMainForm::MostrarMarcoDatos(int direccion)
{
    if (m_marcoDatos) {
        AjustarPanelSoluc();
        m_marcoDatos->show();
        return;
    }
    m_ui->PanelSBGuardar->show();
    MostrarMenuDatos();
    const int errores = HayErrores;
    // The key assignment (AsignarClaves) runs here when direccion is 0, once
    // it exists; the data frame reads direccion while it is created.
    m_tag = direccion;
    m_marcoDatos = m_crearMarcoDatos(m_ui->PanelDat);
    if (m_marcoDatos->objectName().isEmpty())
        m_marcoDatos->setObjectName("MarcoDatos");
    m_ui->PanelDat->layout()->addWidget(m_marcoDatos);
    HayErrores = errores;
    AjustarPanelSoluc();
    m_marcoDatos->show();
}

int TMainForm::AbrirMarcoSoluc()
{
    if (!m_marcoDatos)
        MostrarMarcoDatos(0);
    m_ui->MMarcoSoluciones->setEnabled(true);
    m_ui->MExportar->menuAction()->setEnabled(true);

    const auto libre = std::find(m_marcoSolucUsado.begin(), m_marcoSolucUsado.end(), false);
    if (libre == m_marcoSolucUsado.end())
        return -1;
    const int i = static_cast<int>(libre - m_marcoSolucUsado.begin());

    QWidget* marco = nullptr;
    if (i == 0) {
        marco = m_crearMarcoSoluc(m_ui->PanelSol);
        m_ui->PanelSol->layout()->addWidget(marco);
    } else {
        // The others float, above the main window, over its panels, each a
        // step further: inside the screen and below the tool bar, whose
        // buttons act on them. What does not fit above the bottom of the
        // screen is taken off the height, as long as a few rows of the
        // timetable stay in view; then the window moves up, but not over
        // the tool bar.
        marco = m_crearMarcoSoluc(this);
        marco->setParent(this, Qt::Tool);
        const QScreen* pantalla = screen();
        const QRect libre = pantalla ? pantalla->availableGeometry() : geometry();
        const QPoint panel = m_ui->PanelDat->mapToGlobal(QPoint(0, 0));
        const int paso = 24 * (i - 1);
        // The title bar and borders the window manager adds, as the main
        // window has them: the place is that of the whole window.
        const QSize bordes = frameGeometry().size() - geometry().size();
        const QSize tamano(std::min(900, libre.width() * 2 / 3),
                           std::min(560, libre.height() * 2 / 3));
        QRect sitio(panel + QPoint(paso, paso), tamano + bordes);
        const QWidget* barra = m_ui->SpeedBarInicio;
        const int arriba =
            std::max(libre.top(), barra->mapToGlobal(QPoint(0, barra->height())).y());
        if (sitio.right() > libre.right())
            sitio.moveRight(libre.right());
        if (sitio.left() < libre.left())
            sitio.moveLeft(libre.left());
        constexpr int AltoMinimo = 240;
        if (sitio.bottom() > libre.bottom())
            sitio.setBottom(std::max(libre.bottom(), sitio.top() + AltoMinimo - 1));
        if (sitio.bottom() > libre.bottom())
            sitio.moveBottom(libre.bottom());
        if (sitio.top() < arriba)
            sitio.setTop(std::max(libre.top(), std::min(arriba, libre.bottom() - AltoMinimo)));
        // move() places the whole window, title bar included.
        marco->resize(sitio.size() - bordes);
        marco->move(sitio.topLeft());
    }
    marco->setObjectName(i == 0 ? QStringLiteral("MarcoSoluc")
                                : QStringLiteral("MarcoSoluc_%1").arg(i));
    marco->setAttribute(Qt::WA_DeleteOnClose);
    connect(marco, &QObject::destroyed, this, [this, i] { MarcoSolucCerrado(i); });
    TraducirFormulario(marco);
    m_listaMarcoSoluc[i] = marco;
    m_marcoSolucUsado[i] = true;
    m_marcoSoluc = marco;
    // The solution window shows its summary (MostrarResumenHorario) here,
    // once it exists.
    marco->show();
    return i;
}

void TMainForm::ActivarMarcoSoluc(QWidget* marco)
{
    m_marcoSoluc = marco;
    Ui::TMainForm& ui = *m_ui;
    ui.PanelSBGuardar->show();
    ui.PanelSBSoluc->show();
    ui.PanelSBDatos->hide();
    MostrarMenuDatos();
    ui.MEditar->menuAction()->setVisible(false);
    AtajosEditar(false);
    ui.MMover->menuAction()->setEnabled(true);
    for (IdComando id :
         {IdComando::PonerNoColocadas, IdComando::PonerEditada, IdComando::MoverNoCondic,
          IdComando::MoverMarcadas, IdComando::MoverEditada, IdComando::ReorganizarSistema})
        m_comandos.Habilitar(id, m_comandos.Registrado(id));
    m_comandos.Habilitar(IdComando::PonerActual,
                         m_comandos.Registrado(IdComando::PonerEditada)
                             && m_comandos.Registrado(IdComando::PonerActual));
    // The data frame left through the gate has given the main window away
    // after its checks: their result decides here.
    m_comandos.Habilitar(IdComando::VerSoloSolucion, !HayErrores);
}

void TMainForm::MarcoSolucCerrado(int i)
{
    m_marcoSolucUsado[i] = false;
    m_listaMarcoSoluc[i] = nullptr;
    // Printing is on again for whatever the closed window leaves in front.
    HabilitarImpresion(true);
}

QWidget* TMainForm::MarcoSolucDe(int i) const
{
    return i >= 0 && i < MaxMarcosSoluc ? m_listaMarcoSoluc[i].data() : nullptr;
}

int TMainForm::NumMarcosSoluc() const
{
    return static_cast<int>(std::count(m_marcoSolucUsado.begin(), m_marcoSolucUsado.end(), true));
}

void TMainForm::CerrarMarcos()
{
    // The side windows (preferences, session information, subject colours,
    // connection distribution) close first, writing back what they hold.
    // Closing lets the frame leave its page first: what it holds reaches the
    // model before the frame goes.
    m_ui->PanelInfo->CerrarVentanas();
    if (m_marcoDatos)
        m_marcoDatos->close();
    delete m_marcoDatos.data();
    CerrarMarcosSoluc();
}

void TMainForm::CerrarMarcosSoluc()
{
    for (int i = 0; i < MaxMarcosSoluc; ++i) {
        if (!m_marcoSolucUsado[i])
            continue;
        if (QWidget* marco = m_listaMarcoSoluc[i]) {
            disconnect(marco, &QObject::destroyed, this, nullptr);
            delete marco;
        }
        MarcoSolucCerrado(i);
    }
    m_marcoSoluc = nullptr;
}

void TMainForm::DisponerNuevosDatos()
{
    FijarAnchoPanelInfo(width() - 700);
    ::AnchoPanelInfo = std::max(width() - 700, 0);
    GuardarAltoSoluc(std::max(0, (height() - m_ui->PanelSBAbrir->height()) / 2));
    FijarAltoPanelSol(AltoSolucGuardado);
}

bool TMainForm::OfrecerGuardar()
{
    return ::OfrecerGuardar(*m_usuario, m_pasos);
}

int TMainForm::MSalvarDatosClick()
{
    if (DatosSinNombre())
        return MSalvarDatosComoClick();
    PrepararGuardado();
    return GuardarDatos(*m_usuario, {}, nullptr, m_pasos.Escritura);
}

int TMainForm::MSalvarDatosComoClick()
{
    const QString filtro =
        TextoQt(Traducir("SArchiDatos", "Archivos de datos de Selvario")) + QStringLiteral(" (*.dat *.DAT)");
    const QString ruta = PedirFicheroGuardar(
        this, QString(), TextoQt(Utf8AAnsi(RutaDatos.empty() ? CarpetaDatos : RutaDatos)), filtro,
        false);
    if (ruta.isEmpty())
        return 0;
    PrepararGuardado();
    if (!GuardarDatosEn(ruta.toStdString(), *m_usuario, m_pasos.Escritura))
        return 0;
    ActualizarTitulo();
    return 1;
}

void TMainForm::MSalvarestadoactualClick()
{
    // A snapshot of the data as they stand: nothing is dropped for it. The
    // write brings the data up to date first, as every write does.
    SalvarEstado(*m_usuario, nullptr, m_pasos.Escritura);
}

void TMainForm::MRecuperarEstadosAnterioresClick()
{
    if (RechazarSiGenerando())
        return;
    TFormEstados estados(
        *m_usuario, m_pasos,
        [this] {
            ComprobacionesActivas = false;
            CerrarMarcos();
            ComprobacionesActivas = true;
        },
        [this] {
            MostrarMarcoDatos(0);
            AbrirMarcoSoluc();
            ActualizarTitulo();
        },
        this);
    estados.exec();
}

void TMainForm::MCopiaSeguridadClick()
{
    TFormRespaldo respaldo(this);
    if (respaldo.exec() != QDialog::Accepted)
        return;
    if (!FijarRespaldo(respaldo.Intervalo(), AnsiAUtf8(respaldo.Archivo())))
        m_usuario->Avisar(Titulo::Atencion,
                          Traducir("SNombreRespaldo",
                                   "El nombre de la copia de seguridad no puede llevar "
                                   "carpetas."));
}

void TMainForm::AjustarPanelSoluc()
{
    if (!m_marcoDatos)
        return;
    FijarAltoPanelSol(HayErrores ? 0 : AltoSolucGuardado);
    // The list under the data pages follows what the error table holds.
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->ActualizarErrores();
}

void TMainForm::AplicarFuentes()
{
    // The current solution window's view is selected again with the font.
    if (m_marcoSoluc)
        m_comandos.Ejecutar(IdComando::ReseleccionarVista);
    if (!m_marcoDatos)
        return;
    // The current solution window's page will take FuentePrincipal and be
    // redrawn here too.
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->AplicarFuentePrincipal(m_fuentePrincipal);
}

void TMainForm::OcultarBusqueda()
{
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->OcultarBuscar();
}

void TMainForm::PrepararGuardado()
{
    // Only the user's own save drops what the grids opened and nobody typed
    // into; the timetable is written as it stands, the writer letting go of
    // what deleted lines left.
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->DescartarFilasPorLlenar();
}

void TMainForm::LeerMarcoDatosAMemoria()
{
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->LeerTablasAMemoria();
}

void TMainForm::Disposicion(IdComando id)
{
    // The timetable alone shows the sessions as the data now make them:
    // through the gate first, whose checks may find errors to mend.
    if (id == IdComando::VerSoloSolucion && (HayErrores || !PuertaHorario() || HayErrores))
        return;
    FijarAnchoPanelInfo(std::max(width() - 700, 0));
    const int barra = m_ui->PanelSBAbrir->height();
    int alto = 0;
    if (id == IdComando::VerDatosYSolucion) {
        alto = (height() - barra) / 2;
    } else if (id == IdComando::VerSoloSolucion) {
        // The data frame keeps 80 pixels of the panels' height; before the
        // window is laid out, of the window's.
        const QList<int> partes = m_ui->SplitHor->sizes();
        const int total = partes.value(0) + partes.value(1);
        alto = (total > 0 ? total : height() - barra) - 80;
    }
    alto = std::max(alto, 0);
    ::AnchoPanelInfo = std::max(width() - 700, 0);
    GuardarAltoSoluc(alto);
    FijarAltoPanelSol(alto);
}

int TMainForm::AltoPanelSol() const
{
    return m_ui->SplitHor->sizes().value(1);
}

PanelLateral* TMainForm::PanelInfo() const
{
    return m_ui->PanelInfo;
}

int TMainForm::AnchoPanelInfo() const
{
    return m_ui->SplitVert->sizes().value(1);
}

void TMainForm::FijarAltoPanelSol(int alto)
{
    // Small windows: never a negative height, never more than there is.
    const QList<int> antes = m_ui->SplitHor->sizes();
    const int total = antes.value(0) + antes.value(1);
    alto = std::max(alto, 0);
    // Before the window is laid out the splitter has no size to share: the
    // height waits for the first showing.
    if (total <= 0) {
        m_altoSolPendiente = alto;
        return;
    }
    m_altoSolPendiente = -1;
    alto = std::min(alto, total);
    m_ui->SplitHor->setSizes({total - alto, alto});
}

void TMainForm::FijarAnchoPanelInfo(int ancho)
{
    const QList<int> antes = m_ui->SplitVert->sizes();
    const int total = antes.value(0) + antes.value(1);
    ancho = std::max(ancho, 0);
    if (total <= 0) {
        m_anchoInfoPendiente = ancho;
        return;
    }
    m_anchoInfoPendiente = -1;
    ancho = std::min(ancho, total);
    m_ui->SplitVert->setSizes({total - ancho, ancho});
}

void TMainForm::SplitHorMoved()
{
    if (!HayErrores)
        GuardarAltoSoluc(AltoPanelSol());
}

void TMainForm::ConfiguracionLeida(bool paneles)
{
    m_ui->MReorganizarAutomat->setChecked(ReorganizarAuto);
    m_fuentePrincipal = FuenteQt(::FuentePrincipal);
    const QSignalBlocker bloqueoNombre(m_ui->OvcFontComboBox);
    const QSignalBlocker bloqueoTamano(m_ui->OvcComboSizeFontBox);
    m_ui->OvcFontComboBox->setCurrentFont(m_fuentePrincipal);
    m_ui->OvcComboSizeFontBox->setEditText(QString::number(m_fuentePrincipal.pointSize()));
    AplicarFuentes();
    if (!paneles)
        return;
    FijarAnchoPanelInfo(::AnchoPanelInfo);
    AltoSolucGuardado = AltoPanelSoluc;
    FijarAltoPanelSol(HayErrores ? 0 : AltoSolucGuardado);
}

void TMainForm::PanelSolEnter()
{
    // After the data frame has left its page (which empties the error list
    // and checks that page), so the full check's errors are what stays.
    // Only a focus that stays counts: a page of the data frame hidden with
    // the focus passes it along the window, through the solution panel,
    // before the page shown takes it, and that change of page runs the
    // page's own check only.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* foco = QApplication::focusWidget();
            if (!foco || !m_ui->PanelSol->isAncestorOf(foco))
                return;
            // The check ends with an empty status line: what the way into
            // the timetable just told (sessions let go) stays there.
            const QString dicho = m_panelTexto->text();
            if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
                marco->ComprobarTodo();
            if (m_panelTexto->text().isEmpty())
                m_panelTexto->setText(dicho);
        },
        Qt::QueuedConnection);
}

void TMainForm::GuardarAltoSoluc(int alto)
{
    AltoSolucGuardado = alto;
    AltoPanelSoluc = alto;
}

void TMainForm::FuenteElegida(const QFont& fuente)
{
    m_fuentePrincipal = fuente;
    // The configuration file keeps the font the tool bar shows.
    FijarFuente(::FuentePrincipal, fuente);
    AplicarFuentes();
}

void TMainForm::MReorganizarAutomatClick()
{
    ReorganizarAuto = !ReorganizarAuto;
    m_ui->MReorganizarAutomat->setChecked(ReorganizarAuto);
}

void TMainForm::MFuenteClick()
{
    bool aceptada = false;
    const QFont fuente = QFontDialog::getFont(&aceptada, m_fuentePrincipal, this);
    if (aceptada)
        FijarFuente(::FuentePrincipal, fuente);
    ConfiguracionLeida(false);
}

void TMainForm::OvcFontComboBoxChange()
{
    QFont fuente = m_fuentePrincipal;
    fuente.setFamily(m_ui->OvcFontComboBox->currentFont().family());
    FuenteElegida(fuente);
}

void TMainForm::OvcComboSizeFontBoxChange()
{
    bool numero = false;
    const int tamano = m_ui->OvcComboSizeFontBox->currentText().toInt(&numero);
    QFont fuente = m_fuentePrincipal;
    if (numero && tamano > 0)
        fuente.setPointSize(tamano);
    FuenteElegida(fuente);
}

void TMainForm::MAcercaDeClick()
{
    TFormAcercade acercade(this);
    acercade.exec();
}

void TMainForm::MParametrosGeneralesClick()
{
    // The dialog shows the unit the lines ask for ("Usar medias horas"
    // ticked for a ½ typed and not yet checked), and its question counts
    // the sessions as the lines make them: through the gate first.
    if (RechazarSiGenerando() || !PuertaHorario())
        return;
    TFormParaGen dialogo(*m_usuario, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The windows that show the week are laid out again for the new
    // parameters as they are translated.
    if (m_marcoDatos)
        TraducirFormulario(m_marcoDatos);
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data())) {
        marco->TraducirMarcoDatos();
        marco->AjustarRejillaPref();
    }
    if (m_marcoSoluc) {
        TraducirFormulario(m_marcoSoluc);
        if (auto* marco = dynamic_cast<InterfazMarcoSoluc*>(m_marcoSoluc.data()))
            marco->TraducirInformesSoluc();
    }
    // Every solution window lays its grids out again for the days and hours
    // of the new week.
    for (int i = 0; i < MaxMarcosSoluc; ++i)
        if (auto* marco = dynamic_cast<InterfazMarcoSoluc*>(MarcoSolucDe(i)))
            marco->AjustarSemana();
}

void TMainForm::MContenidosClick()
{
    TFormAyuda::Mostrar(this, QStringLiteral("index.html"));
}

void TMainForm::MComoUsarClick()
{
    TFormAyuda::Mostrar(this, QStringLiteral("como_usar.html"));
}
