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
#include "core/Respaldo.h"
#include "core/SolucionAntigua.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "engine/Claves.h"
#include "engine/NuevaSolucion.h"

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
      m_usuario(&usuario), m_crearMarcoDatos(MarcoVacio), m_crearMarcoSoluc(MarcoVacio)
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
    for (QAction* importar : {ui.MImportarDatosGestion0, ui.MImportardatosGestion})
        FijarContextoAyuda(*importar, 1018);
    ActivarAyudaMenus(*this);
    if (!m_pasos.GuardarDatosComo)
        m_pasos.GuardarDatosComo = [this](Interlocutor&) { return MSalvarDatosComoClick(); };
    // What the data frame's grids opened and nobody typed into is not
    // written, whichever road the save takes.
    if (m_pasos.GuardarDatos)
        m_pasos.GuardarDatos = [this,
                                guardar = std::move(m_pasos.GuardarDatos)](Interlocutor& usuario) {
            DescartarFilasPorLlenar();
            return guardar(usuario);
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
        {ui.SpeedButton5, "document-new", QStyle::SP_FileDialogNewFolder},
        {ui.SpeedButton9, "document-print", QStyle::SP_DesktopIcon},
        {ui.SBLayout1, "view-split-top-bottom", QStyle::SP_TitleBarNormalButton},
        {ui.SBLayout2, "go-top", QStyle::SP_ArrowUp},
        {ui.SBLayout3, "go-bottom", QStyle::SP_ArrowDown},
        {ui.SpeedButtonEditar, "document-edit", QStyle::SP_FileDialogDetailedView},
        {ui.SpeedButtonQuitar, "edit-cut", QStyle::SP_DialogDiscardButton},
        {ui.SpeedButtonPoner, "edit-paste", QStyle::SP_DialogApplyButton},
        {ui.SpeedButtonFijar, "object-locked", QStyle::SP_DialogYesButton},
        {ui.SpeedButtonfijartodo, "object-locked", QStyle::SP_DialogOkButton},
        {ui.SpeedButtonFijarhorario, "x-office-calendar", QStyle::SP_FileDialogListView},
        {ui.SpeedButtonMarcar, "emblem-important", QStyle::SP_MessageBoxWarning},
        {ui.SpeedButtonMarcartodo, "emblem-important", QStyle::SP_MessageBoxInformation},
        {ui.SpeedButtonPermutar, "view-refresh", QStyle::SP_BrowserReload},
        {ui.SpeedButtonIntercambiar, "object-flip-horizontal", QStyle::SP_ArrowRight},
        {ui.SpeedButtonConfCelda, "preferences-system", QStyle::SP_FileDialogInfoView},
        {ui.SpeedButtonCopiaClip, "edit-copy", QStyle::SP_DriveFDIcon},
        {ui.SpeedButtonCopiar, "edit-copy", QStyle::SP_FileDialogContentsView},
    };
    for (const auto& [boton, tema, reserva] : iconos) {
        boton->setIcon(IconoTema(tema, reserva, boton));
        boton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void TMainForm::AplicacionInactiva()
{
    if (!GeneracionEnCurso && m_pasos.ComprobarRespaldo)
        m_pasos.ComprobarRespaldo(*m_usuario);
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
    Ui::TMainForm& ui = *m_ui;
    // The filter and find commands belong to the data frame in view.
    auto marco = [this] { return dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()); };
    for (QAction* filtro : {ui.MFiltro})
        connect(filtro, &QAction::triggered, this, [marco] {
            if (InterfazMarcoDatos* m = marco())
                m->ConmutarFiltro();
        });
    connect(ui.SpeedButtonFiltro, &QToolButton::clicked, ui.MFiltro, &QAction::trigger);
    connect(ui.MBuscar, &QAction::triggered, this, [marco] {
        if (InterfazMarcoDatos* m = marco())
            m->MBuscarClick();
    });
    connect(ui.SpeedButtonBusca, &QToolButton::clicked, ui.MBuscar, &QAction::trigger);
    for (QAction* salir : {ui.MSalir, ui.MSalir1})
        connect(salir, &QAction::triggered, this, &QWidget::close);
    for (QAction* acerca : {ui.MAcercaDe0, ui.MAcercaDe})
        connect(acerca, &QAction::triggered, this, &TMainForm::MAcercaDeClick);
    for (QAction* contenidos : {ui.MContenidos0, ui.MContenidos})
        connect(contenidos, &QAction::triggered, this, &TMainForm::MContenidosClick);
    for (QAction* comoUsar : {ui.MComoUsarAyuda0, ui.MComoUsar})
        connect(comoUsar, &QAction::triggered, this, &TMainForm::MComoUsarClick);
    for (QAction* fuente : {ui.MFuente0, ui.MFuente})
        connect(fuente, &QAction::triggered, this, &TMainForm::MFuenteClick);
    connect(ui.MParametrosGenerales, &QAction::triggered, this,
            &TMainForm::MParametrosGeneralesClick);
    connect(ui.MNuevaSol, &QAction::triggered, this, &TMainForm::NuevaSolucClick);
    connect(ui.MSalvarDatos, &QAction::triggered, this, &TMainForm::MSalvarDatosClick);
    connect(ui.SpeedButton3, &QToolButton::clicked, this, &TMainForm::MSalvarDatosClick);
    connect(ui.MSalvarDatosComo, &QAction::triggered, this, &TMainForm::MSalvarDatosComoClick);
    connect(ui.MSalvarestadoactual, &QAction::triggered, this,
            &TMainForm::MSalvarestadoactualClick);
    connect(ui.MRecuperarEstadosAnteriores, &QAction::triggered, this,
            &TMainForm::MRecuperarEstadosAnterioresClick);
    for (QAction* copia : {ui.MCopiaSeguridad0, ui.MCopiaSeguridad})
        connect(copia, &QAction::triggered, this, &TMainForm::MCopiaSeguridadClick);
    connect(ui.SpeedButton5, &QToolButton::clicked, this, &TMainForm::NuevaSolucClick);
    connect(ui.MReorganizarAutomat, &QAction::triggered, this,
            &TMainForm::MReorganizarAutomatClick);
    connect(ui.MMarcoSoluciones, &QAction::triggered, this, [this] { AbrirMarcoSoluc(); });
    connect(ui.MMarcoDatos, &QAction::triggered, this, [this] { Disposicion("MMarcoDatos"); });
    for (QToolButton* boton : {ui.SBLayout1, ui.SBLayout2, ui.SBLayout3})
        connect(boton, &QToolButton::clicked, this,
                [this, boton] { Disposicion(boton->objectName()); });
    connect(ui.SplitHor, &QSplitter::splitterMoved, this, &TMainForm::SplitHorMoved);
    // Moving into the solution panel checks the whole data set first.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        QWidget* panel = m_ui->PanelSol;
        if (ahora && panel->isAncestorOf(ahora) && !(antes && panel->isAncestorOf(antes)))
            PanelSolEnter();
    });
    connect(ui.OvcFontComboBox, &QFontComboBox::currentFontChanged, this,
            &TMainForm::OvcFontComboBoxChange);
    connect(ui.OvcComboSizeFontBox, &QComboBox::currentTextChanged, this,
            &TMainForm::OvcComboSizeFontBoxChange);
    const std::pair<QAction*, const char*> modos[] = {
        {ui.MPonerTodas, "PonerTodas"},         {ui.MPonerNoColocadas, "PonerNoColocadas"},
        {ui.MPonerEditada, "PonerEditada"},     {ui.MMoverNoCondic, "MoverNoCondic"},
        {ui.MMoverMarcadas, "MoverMarcadas"},   {ui.MMoverEditada, "MoverEditada"},
    };
    for (const auto& [accion, modo] : modos)
        connect(accion, &QAction::triggered, this,
                [this, modo = std::string(modo)] { Generar(modo); });
    // The row commands act on the data frame's grid in view.
    const std::pair<QObject*, ComandoEdicion> edicion[] = {
        {ui.MCortar, ComandoEdicion::Cortar},
        {ui.MCopiar, ComandoEdicion::Copiar},
        {ui.MPegar, ComandoEdicion::Pegar},
        {ui.MBorrar, ComandoEdicion::Borrar},
        {ui.MInsertar, ComandoEdicion::Insertar},
        {ui.MSuprimirLinea, ComandoEdicion::SuprimirLinea},
        {ui.MRecuperarLinea, ComandoEdicion::RecuperarLinea},
        {ui.SpeedButtonCorta, ComandoEdicion::Cortar},
        {ui.SpeedButtonCopia, ComandoEdicion::Copiar},
        {ui.SpeedButtonPega, ComandoEdicion::Pegar},
    };
    for (const auto& [emisor, comando] : edicion) {
        const auto ejecutar = [this, comando = comando] {
            if (m_comandosEdicion && !RechazarSiGenerando())
                m_comandosEdicion(comando);
        };
        if (auto* accion = qobject_cast<QAction*>(emisor))
            connect(accion, &QAction::triggered, this, ejecutar);
        else
            connect(static_cast<QToolButton*>(emisor), &QToolButton::clicked, this, ejecutar);
    }
    const std::pair<QWidget*, const char*> comandos[] = {
        {ui.SpeedButtonQuitar, "MQuitar"},         {ui.SpeedButtonPoner, "MPoner"},
        {ui.SpeedButtonFijar, "MFijar"},           {ui.SpeedButtonfijartodo, "MFijarTodo"},
        {ui.SpeedButtonFijarhorario, "MFijarHorario"}, {ui.SpeedButtonMarcar, "MMarcar"},
        {ui.SpeedButtonMarcartodo, "MMarcarTodo"}, {ui.SpeedButtonPermutar, "MPermutar"},
        {ui.SpeedButtonIntercambiar, "MIntercambiar"}, {ui.SpeedButtonEditar, "MEditar"},
        {ui.SpeedButtonCopiar, "MCopiar"},
    };
    for (const auto& [boton, nombre] : comandos)
        connect(static_cast<QToolButton*>(boton), &QToolButton::clicked, this,
                [this, nombre = QString::fromLatin1(nombre)] {
                    if (m_comandoSoluc)
                        m_comandoSoluc(nombre);
                });
    connect(ui.MPonerActual, &QAction::triggered, this, [this] {
        if (m_comandoSoluc)
            m_comandoSoluc(QStringLiteral("MPonerGenerar"));
    });
    connect(ui.MMoverActual, &QAction::triggered, this, [this] {
        if (m_comandoSoluc)
            m_comandoSoluc(QStringLiteral("MMoverGenerar"));
    });
    connect(ui.MReorganizarSistema, &QAction::triggered, this, [this] {
        if (m_reorganizar && !RechazarSiGenerando())
            m_reorganizar();
    });
    const auto nuevos = [this] {
        if (m_nuevosDatos)
            m_nuevosDatos();
    };
    const auto abrir = [this] {
        if (m_abrirDatos)
            m_abrirDatos();
    };
    for (QAction* accion : {ui.MNuevosdatos0, ui.MNuevosDatos})
        connect(accion, &QAction::triggered, this, nuevos);
    for (QAction* accion : {ui.MAbrirDatos0, ui.MAbrirDatos})
        connect(accion, &QAction::triggered, this, abrir);
    connect(ui.SpeedButton4, &QToolButton::clicked, this, nuevos);
    connect(ui.SpeedButton8, &QToolButton::clicked, this, abrir);
    const std::pair<QAction*, const char*> importaciones[] = {
        {ui.MImportarDatosGestionO10, "Gestion2001"}, {ui.MImportardatosGestionO1, "Gestion2001"},
        {ui.MImportarDatosGestion0, "Gestion2002"},   {ui.MImportardatosGestion, "Gestion2002"},
        {ui.MImportarDatosGrupos0, "Grupos"},         {ui.MImportardatosGrupos, "Grupos"},
    };
    for (const auto& [accion, origen] : importaciones)
        connect(accion, &QAction::triggered, this, [this, origen = std::string(origen)] {
            if (m_importar && !RechazarSiGenerando())
                m_importar(origen);
        });
    const std::pair<QAction*, const char*> exportaciones[] = {
        {ui.MExportarHorariosGestion2, "Gestion2001"},
        {ui.MExportarHorariosGestion1, "Gestion2002"},
    };
    for (const auto& [accion, origen] : exportaciones)
        connect(accion, &QAction::triggered, this, [this, origen = std::string(origen)] {
            if (m_exportar && !RechazarSiGenerando())
                m_exportar(origen);
        });
    for (QAction* idioma : {ui.MCambioIdioma0, ui.MCambioIdioma})
        connect(idioma, &QAction::triggered, this, [this] {
            if (m_cambioIdioma)
                m_cambioIdioma();
        });
    for (QAction* textos : {ui.MCambioTextosImpHorarios0, ui.MCambioTextosImpHorarios})
        connect(textos, &QAction::triggered, this, [this] {
            if (m_cambioTextos)
                m_cambioTextos();
        });
    for (QAction* plantillas : {ui.MConfigurarplantillas0, ui.MConfigurarPlantillas})
        connect(plantillas, &QAction::triggered, this, [this] {
            if (m_configurarPlantillas)
                m_configurarPlantillas();
        });
    connect(ui.SpeedButtonConfCelda, &QToolButton::clicked, this,
            &TMainForm::SpeedButtonConfCeldaClick);
    for (QAction* imprimir : {ui.MImprimir0, ui.MImprimir})
        connect(imprimir, &QAction::triggered, this, &TMainForm::FilePrint);
    connect(ui.SpeedButton9, &QToolButton::clicked, this, &TMainForm::FilePrint);
    connect(ui.SpeedButtonCopiaClip, &QToolButton::clicked, this,
            &TMainForm::SpeedButtonCopiaClipClick);
    for (QAction* configurar : {ui.MConfImpresora0, ui.MConfImpresora})
        connect(configurar, &QAction::triggered, this, &TMainForm::FilePrintSetup);
}

void TMainForm::FijarComandosDatos(std::function<void()> nuevos, std::function<void()> abrir)
{
    m_nuevosDatos = std::move(nuevos);
    m_abrirDatos = std::move(abrir);
    Ui::TMainForm& ui = *m_ui;
    ui.SpeedButton4->setEnabled(m_nuevosDatos != nullptr);
    for (QAction* accion : {ui.MNuevosdatos0, ui.MNuevosDatos})
        accion->setEnabled(m_nuevosDatos != nullptr);
    ui.SpeedButton8->setEnabled(m_abrirDatos != nullptr);
    for (QAction* accion : {ui.MAbrirDatos0, ui.MAbrirDatos})
        accion->setEnabled(m_abrirDatos != nullptr);
}

void TMainForm::MostrarHerramientasDatos()
{
    Ui::TMainForm& ui = *m_ui;
    ui.PanelSBGuardar->setVisible(true);
    ui.PanelSBDatos->setVisible(true);
    ui.PanelSBSoluc->setVisible(false);
    ui.MEditar->menuAction()->setVisible(true);
    // The placement commands need a solution, and data the checks passed.
    for (QAction* accion : {ui.MPonerNoColocadas, ui.MPonerEditada, ui.MMoverNoCondic,
                            ui.MMoverMarcadas, ui.MMoverEditada, ui.MReorganizarSistema,
                            ui.MPonerActual})
        accion->setEnabled(HaySolucion && !HayErrores);
    // "Ver solo Solución" would hide the errors still to mend.
    ui.SBLayout3->setEnabled(!HayErrores);
}

void TMainForm::FijarConfigurarCelda(std::function<void()> configurar)
{
    m_configurarCelda = std::move(configurar);
    m_ui->SpeedButtonConfCelda->setEnabled(m_configurarCelda != nullptr);
}

void TMainForm::SpeedButtonConfCeldaClick()
{
    if (!m_configurarCelda)
        return;
    m_configurarCelda();
    AplicarFuentes();
    // Whatever button closed the dialog: "Borrar elemento" and the defaults
    // change the layout at once. Without a data file there is no file to
    // write, and nothing is reported.
    GuardarConfiguracion(ConfigDatos);
}

void TMainForm::FijarImpresion(std::function<void()> imprimir,
                               std::function<void()> configurar)
{
    m_imprimir = std::move(imprimir);
    m_configurarImpresora = std::move(configurar);
    Ui::TMainForm& ui = *m_ui;
    for (QAction* accion : {ui.MImprimir0, ui.MImprimir})
        accion->setEnabled(m_imprimir != nullptr);
    ui.SpeedButton9->setEnabled(m_imprimir != nullptr);
    for (QAction* accion : {ui.MConfImpresora0, ui.MConfImpresora})
        accion->setEnabled(m_configurarImpresora != nullptr);
}

void TMainForm::HabilitarImpresion(bool habilitada)
{
    m_ui->MImprimir->setEnabled(habilitada && m_imprimir);
    m_ui->SpeedButton9->setEnabled(habilitada && m_imprimir);
}

void TMainForm::MostrarCajasFuente(bool visibles)
{
    m_ui->OvcFontComboBox->setVisible(visibles);
    m_ui->OvcComboSizeFontBox->setVisible(visibles);
}

void TMainForm::FilePrint()
{
    if (m_imprimir)
        m_imprimir();
}

void TMainForm::FijarCopiaPortapapeles(std::function<void()> copiar)
{
    m_copiaPortapapeles = std::move(copiar);
    m_ui->SpeedButtonCopiaClip->setEnabled(m_copiaPortapapeles != nullptr);
}

void TMainForm::SpeedButtonCopiaClipClick()
{
    if (m_copiaPortapapeles)
        m_copiaPortapapeles();
}

void TMainForm::FilePrintSetup()
{
    if (m_configurarImpresora)
        m_configurarImpresora();
}

bool TMainForm::HerramientasDatosVisibles() const
{
    return m_ui->PanelSBDatos->isVisibleTo(this);
}

bool TMainForm::HerramientasSolucVisibles() const
{
    return m_ui->PanelSBSoluc->isVisibleTo(this);
}

void TMainForm::FijarComandosSoluc(ComandoSoluc comando)
{
    m_comandoSoluc = std::move(comando);
    Ui::TMainForm& ui = *m_ui;
    for (QWidget* boton :
         {ui.SpeedButtonQuitar, ui.SpeedButtonPoner, ui.SpeedButtonFijar, ui.SpeedButtonfijartodo,
          ui.SpeedButtonFijarhorario, ui.SpeedButtonMarcar, ui.SpeedButtonMarcartodo,
          ui.SpeedButtonPermutar, ui.SpeedButtonIntercambiar, ui.SpeedButtonEditar,
          ui.SpeedButtonCopiar})
        boton->setEnabled(m_comandoSoluc != nullptr);
    // "Sesión actual" of the move menu is open whenever the solution
    // windows can take it; it does nothing without one.
    ui.MMoverActual->setEnabled(m_comandoSoluc != nullptr);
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

void TMainForm::Generar(const std::string& modo)
{
    if (m_generar && !RechazarSiGenerando())
        m_generar(modo);
}

void TMainForm::FijarIntercambio(Intercambio importar, Intercambio exportar)
{
    m_importar = std::move(importar);
    m_exportar = std::move(exportar);
    Ui::TMainForm& ui = *m_ui;
    for (QAction* accion : {ui.MImportarDatosGestionO10, ui.MImportardatosGestionO1,
                            ui.MImportarDatosGestion0, ui.MImportardatosGestion,
                            ui.MImportarDatosGrupos0, ui.MImportardatosGrupos})
        accion->setEnabled(m_importar != nullptr);
    for (QAction* accion : {ui.MExportarHorariosGestion2, ui.MExportarHorariosGestion1})
        accion->setEnabled(m_exportar != nullptr);
}

void TMainForm::FijarComandosEdicion(std::function<void(ComandoEdicion)> ejecutar)
{
    m_comandosEdicion = std::move(ejecutar);
}

void TMainForm::HabilitarEdicion(ComandoEdicion comando, bool habilitado)
{
    Ui::TMainForm& ui = *m_ui;
    switch (comando) {
    case ComandoEdicion::Cortar:
        ui.MCortar->setEnabled(habilitado);
        ui.SpeedButtonCorta->setEnabled(habilitado);
        break;
    case ComandoEdicion::Copiar:
        ui.MCopiar->setEnabled(habilitado);
        ui.SpeedButtonCopia->setEnabled(habilitado);
        break;
    case ComandoEdicion::Pegar:
        ui.MPegar->setEnabled(habilitado);
        ui.SpeedButtonPega->setEnabled(habilitado);
        break;
    case ComandoEdicion::Borrar:
        ui.MBorrar->setEnabled(habilitado);
        break;
    case ComandoEdicion::Insertar:
        ui.MInsertar->setEnabled(habilitado);
        break;
    case ComandoEdicion::SuprimirLinea:
        ui.MSuprimirLinea->setEnabled(habilitado);
        break;
    case ComandoEdicion::RecuperarLinea:
        ui.MRecuperarLinea->setEnabled(habilitado);
        break;
    case ComandoEdicion::Buscar:
        ui.MBuscar->setEnabled(habilitado);
        ui.SpeedButtonBusca->setEnabled(habilitado);
        break;
    case ComandoEdicion::Filtro:
        ui.MFiltro->setEnabled(habilitado);
        ui.SpeedButtonFiltro->setEnabled(habilitado);
        break;
    }
}

void TMainForm::FijarGenerador(Generador generar, std::function<void()> reorganizar)
{
    m_generar = std::move(generar);
    m_reorganizar = std::move(reorganizar);
    Ui::TMainForm& ui = *m_ui;
    for (QAction* accion : {ui.MPonerTodas, ui.MPonerNoColocadas, ui.MPonerEditada,
                            ui.MMoverNoCondic, ui.MMoverMarcadas, ui.MMoverEditada})
        accion->setEnabled(m_generar != nullptr);
    ui.MReorganizarSistema->setEnabled(m_reorganizar != nullptr);
}

void TMainForm::FijarConfigurarPlantillas(std::function<void()> configurar)
{
    m_configurarPlantillas = std::move(configurar);
    for (QAction* plantillas : {m_ui->MConfigurarplantillas0, m_ui->MConfigurarPlantillas})
        plantillas->setEnabled(m_configurarPlantillas != nullptr);
}

void TMainForm::FijarEditoresIdioma(std::function<void()> cambioIdioma,
                                    std::function<void()> cambioTextos)
{
    m_cambioIdioma = std::move(cambioIdioma);
    m_cambioTextos = std::move(cambioTextos);
    Ui::TMainForm& ui = *m_ui;
    for (QAction* idioma : {ui.MCambioIdioma0, ui.MCambioIdioma})
        idioma->setEnabled(m_cambioIdioma != nullptr);
    for (QAction* textos : {ui.MCambioTextosImpHorarios0, ui.MCambioTextosImpHorarios})
        textos->setEnabled(m_cambioTextos != nullptr);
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
    const QString ruta = QString::fromStdString(UnidadDatos + DirDatos + NombreDatos).toLower();
    setWindowTitle(QStringLiteral("Selvario  ") + ruta);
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
        // The others float, above the main window, over its panels: inside
        // the screen, below the menu and tool bars, each a step further.
        marco = m_crearMarcoSoluc(this);
        marco->setParent(this, Qt::Tool);
        const QScreen* pantalla = screen();
        const QRect libre = pantalla ? pantalla->availableGeometry() : geometry();
        const QPoint panel = m_ui->PanelDat->mapToGlobal(QPoint(0, 0));
        const int paso = 24 * (i - 1);
        QRect sitio(panel + QPoint(paso, paso), QSize(std::min(900, libre.width() * 2 / 3),
                                                      std::min(560, libre.height() * 2 / 3)));
        if (sitio.right() > libre.right())
            sitio.moveRight(libre.right());
        if (sitio.bottom() > libre.bottom())
            sitio.moveBottom(libre.bottom());
        const int arriba = std::max(libre.top(), m_ui->MenuDatos->mapToGlobal(QPoint(0, 0)).y()
                                                     + m_ui->MenuDatos->height());
        if (sitio.top() < arriba)
            sitio.moveTop(arriba);
        if (sitio.left() < libre.left())
            sitio.moveLeft(libre.left());
        marco->setGeometry(sitio);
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
    ui.MMover->menuAction()->setEnabled(true);
    for (QAction* accion : {ui.MPonerNoColocadas, ui.MPonerEditada, ui.MMoverNoCondic,
                            ui.MMoverMarcadas, ui.MMoverEditada})
        accion->setEnabled(m_generar != nullptr);
    ui.MPonerActual->setEnabled(m_generar && m_comandoSoluc);
    ui.MReorganizarSistema->setEnabled(m_reorganizar != nullptr);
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

void TMainForm::MAbrirSolClick()
{
    ComprobacionesActivas = false;
    CerrarMarcosSoluc();
    ComprobacionesActivas = true;
    const QString nombre = TextoQt(Utf8AAnsi(NombreDatos));
    const QString filtro = TextoQt(Traducir("SArchiSoluc", "Archivos de soluciones de Selvario"))
                           + QStringLiteral(" (%1.R?\?)").arg(nombre);
    const QString ruta = PedirFicheroAbrir(this, QString(), TextoQt(Utf8AAnsi(CarpetaDatos)), filtro);
    if (ruta.isEmpty())
        return;
    LeerSolucionElegida(ruta);
}

int TMainForm::LeerSolucionElegida(const QString& ruta)
{
    const std::filesystem::path camino(ruta.toStdString());
    if (!ComprobarRutaSolucion(camino, NombreDatos, *m_usuario))
        return 0;
    ServiciosSolucion servicios;
    servicios.asignarClaves = [this] { AsignarClaves(*m_usuario); };
    servicios.asignarAsigProfParte = AsignarAsigProfParte;
    servicios.anadirTextoCelda = [this](std::string_view texto) {
        if (m_pasos.Lectura.anotarTextosCelda)
            m_pasos.Lectura.anotarTextosCelda({std::string(texto)});
    };
    if (!LeerSolucion(camino, *m_usuario, servicios))
        return 0;
    ActualizarTitulo();
    AbrirMarcoSoluc();
    return 1;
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
    DescartarFilasPorLlenar();
    if (DatosSinNombre())
        return MSalvarDatosComoClick();
    return GuardarDatos(*m_usuario);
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
    DescartarFilasPorLlenar();
    if (!GuardarDatosEn(ruta.toStdString(), *m_usuario))
        return 0;
    ActualizarTitulo();
    return 1;
}

void TMainForm::MSalvarestadoactualClick()
{
    SalvarEstado(*m_usuario);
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

void TMainForm::NuevaSolucClick()
{
    if (RechazarSiGenerando())
        return;
    if (!OfrecerGuardar())
        return;
    if (m_usuario->PreguntarSiNo(Titulo::Advertencia,
                                 Traducir("SSolucEliminada",
                                          "La solución actual será eliminada. ¿Continuar?"))
        != Respuesta::Si)
        return;
    ComprobacionesActivas = false;
    CerrarMarcosSoluc();
    ComprobacionesActivas = true;
    const int resultado = NuevaSolucion(*m_usuario);
    if (resultado < 0) {
        MostrarMarcoDatos(0);
        return;
    }
    if (resultado == 0)
        return;
    ActualizarTitulo();
    AbrirMarcoSoluc();
}

void TMainForm::AjustarPanelSoluc()
{
    if (!m_marcoDatos)
        return;
    // The data frame's error splitter will follow HayErrores here too.
    FijarAltoPanelSol(HayErrores ? 0 : AltoSolucGuardado);
}

void TMainForm::AplicarFuentes()
{
    // The current solution window's view is selected again with the font.
    if (m_comandoSoluc && m_marcoSoluc)
        m_comandoSoluc(QStringLiteral("PageControlChange"));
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

void TMainForm::DescartarFilasPorLlenar()
{
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->DescartarFilasPorLlenar();
}

void TMainForm::LeerMarcoDatosAMemoria()
{
    if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
        marco->LeerTablasAMemoria();
}

void TMainForm::HabilitarBusqueda(bool filtro, bool buscar)
{
    Ui::TMainForm& ui = *m_ui;
    ui.MFiltro->setEnabled(filtro);
    ui.SpeedButtonFiltro->setEnabled(filtro);
    ui.MBuscar->setEnabled(buscar);
    ui.SpeedButtonBusca->setEnabled(buscar);
}

void TMainForm::Disposicion(const QString& nombre)
{
    FijarAnchoPanelInfo(std::max(width() - 700, 0));
    const int barra = m_ui->PanelSBAbrir->height();
    int alto = 0;
    if (nombre == QLatin1String("SBLayout1"))
        alto = (height() - barra) / 2;
    else if (nombre == QLatin1String("SBLayout3")) {
        if (HayErrores)
            return;
        alto = height() - barra - 80;
    } else if (nombre != QLatin1String("SBLayout2") && nombre != QLatin1String("MMarcoDatos")) {
        return;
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
            if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(m_marcoDatos.data()))
                marco->ComprobarTodo();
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
    if (RechazarSiGenerando())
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
}

void TMainForm::MContenidosClick()
{
    TFormAyuda::Mostrar(this, QStringLiteral("index.html"));
}

void TMainForm::MComoUsarClick()
{
    TFormAyuda::Mostrar(this, QStringLiteral("como_usar.html"));
}
