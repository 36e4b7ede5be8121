#include "app/RaizComposicion.h"

#include "core/ui/AnchoTitulo.h"
#include "core/ui/Iconos.h"
#include "core/ui/InstalarIdiomas.h"
#include "core/ui/InterlocutorQt.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TraduccionQt.h"

#include "core/Carpetas.h"
#include "core/ParametrosGeneracion.h"

#include "editing/ServiciosEdicion.h"
#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/TMarcoPlanti.h"

#include "engine/ui/InstalarGenerar.h"

#include "printing/ui/CopiarPortapapeles.h"
#include "printing/ui/ImprimirListas.h"
#include "printing/ui/InstalarImpresion.h"
#include "printing/ui/TFormSelecImprimir.h"

#include "solution/ui/InstalarSoluciones.h"

#include "tables/ui/InstalarIntercambio.h"

#include <QGuiApplication>
#include <QIcon>

// Outside any namespace, as Qt asks; the resource sits in a static library,
// which the linker would leave out without this reference.
static void CargarRecursosPrograma()
{
    Q_INIT_RESOURCE(selvario);
}

namespace {

// The program's name for the window system: the class of every window's
// WM_CLASS, which the menu entry's StartupWMClass names, so the desktop
// groups the windows under the entry and its icon. No display name is set:
// Qt would append it to every window's title, and a small dialog or a
// message box would cut its own title to make room for it.
void FijarIdentidadPrograma()
{
    QCoreApplication::setApplicationName(QStringLiteral("Selvario"));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setDesktopFileName(QStringLiteral("selvario"));
    // The installed icon where the icon theme finds it, the one built into
    // the program otherwise.
    CargarRecursosPrograma();
    QGuiApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("selvario"), QIcon(QStringLiteral(":/selvario/selvario.svg"))));
    // The titles stand alone, and every dialog is wide enough for its own.
    QCoreApplication* aplicacion = QCoreApplication::instance();
    if (!aplicacion->findChild<AnchoTitulos*>(QString(), Qt::FindDirectChildrenOnly))
        aplicacion->installEventFilter(new AnchoTitulos(aplicacion));
}

} // namespace

void RaizComposicion::PrepararAplicacion()
{
    FijarIdiomaEspanol();
    if (QCoreApplication* aplicacion = QCoreApplication::instance())
        InstalarTraduccionQt(*aplicacion);
    FijarTemaIconos();
    FijarIdentidadPrograma();
}

RaizComposicion::RaizComposicion(InterlocutorQt& usuario, PasosPrograma pasos)
    : m_usuario(usuario), m_modulo(CarpetaProgramaElegida(), usuario)
{
    // The data module comes first and goes last: the main window's
    // start-up re-creates the working tables through it.
    ParametrosGeneracionIniciales();
    pasos.Lectura = ServiciosLecturaDatos(m_modulo);
    pasos.Escritura = ServiciosEscrituraDatos();
    pasos.CrearTablas = [this] { m_modulo.CrearTablas(m_usuario); };
    m_ventana = std::make_unique<TMainForm>(std::move(pasos), usuario);
    m_usuario.FijarVentana(m_ventana.get(), m_ventana->PanelEstado(), m_ventana->Medidor());
    if (!m_ventana->ModeloReservado()) {
        m_ventana->MensajeMemoriaInsuficiente("EN RESERVAR MEMORIA");
        return;
    }
    InstalarMarcoDatos(*m_ventana, m_modulo, usuario);
    InstalarGenerar(*m_ventana, m_modulo, usuario);
    InstalarSoluciones(*m_ventana, m_modulo, usuario, m_infoSesion);
    InstalarImpresion(*m_ventana, m_modulo, usuario, PedirSeleccionHorarios(m_modulo));
    InstalarPortapapeles(*m_ventana, m_modulo);
    InstalarIntercambio(*m_ventana, m_modulo, usuario,
                        [this](const QTableWidget& rejilla, QWidget* padre) {
                            ImprimirRejilla(RejillaListado::OmitidasFet, rejilla, m_usuario, padre);
                        });
    InstalarIdiomas(*m_ventana, usuario);
    m_ventana->Comandos().Registrar(IdComando::ConfigurarPlantillas, [this] {
        ConfigurarPlantillas(m_modulo, m_usuario, m_ventana.get());
    });
    m_lista = true;
}

void RaizComposicion::OfrecerEjemploAlEmpezar()
{
    if (m_lista && m_ventana->PrimerArranque())
        OfrecerEjemplo(*m_ventana, m_modulo, m_usuario);
}

RaizComposicion::~RaizComposicion()
{
    // The window's shut-down still closes the frames over the tables.
    m_ventana.reset();
    m_usuario.FijarVentana(nullptr, nullptr, nullptr);
}
