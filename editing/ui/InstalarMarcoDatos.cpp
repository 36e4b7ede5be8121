#include "editing/ui/InstalarMarcoDatos.h"

#include "editing/EdicionLineas.h"
#include "editing/ServiciosEdicion.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/SesionesRetenidas.h"
#include "core/Traduccion.h"
#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/DialogoFichero.h"
#include "core/ui/PanelLateral.h"
#include "core/ui/Recursos.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TFormParaGen.h"
#include "core/ui/TextoQt.h"


#include <filesystem>
#include <system_error>

namespace {

// Whether carpeta holds a data file (a name ending in .dat in any case).
bool HayDatosEn(const std::string& carpeta)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(carpeta, error), fin; !error && it != fin;
         it.increment(error))
        if (IgualesSinMayusculas(it->path().extension().string(), ".DAT"))
            return true;
    return false;
}

// The folder the open dialog starts in: the data folder, unless it holds no
// data file, as before the first data file is saved or opened: then the
// example school's, one click away.
QString CarpetaAbrir()
{
    if (!CarpetaDatos.empty() && HayDatosEn(CarpetaDatos))
        return QString::fromStdString(CarpetaDatos);
    const std::filesystem::path ejemplo = EjemploDelPrograma();
    return QString::fromStdString(ejemplo.empty() ? CarpetaDatos : ejemplo.parent_path().string());
}

} // namespace

void InstalarMarcoDatos(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario)
{
    // The main window's Tag says which way the frame's first copy goes;
    // writing the model into the tables needs its keys first.
    ventana.FijarCreadorMarcoDatos([&ventana, &dm, &usuario](QWidget* padre) -> QWidget* {
        ServiciosMarcoDatos servicios = ServiciosMarcoConComprobaciones(dm, usuario);
        servicios.AjustarPanelSoluc = [&ventana] { ventana.AjustarPanelSoluc(); };
        servicios.ActualizarTitulo = [&ventana] { ventana.ActualizarTitulo(); };
        servicios.AjustarVentanaPrincipal = [&ventana] { ventana.MostrarHerramientasDatos(); };
        servicios.HabilitarBusqueda = [&ventana](bool filtro, bool buscar) {
            ventana.Comandos().Habilitar(IdComando::Filtro, filtro);
            ventana.Comandos().Habilitar(IdComando::Buscar, buscar);
        };
        servicios.HerramientasImpresion = [&ventana](bool activas) {
            ventana.HabilitarImpresion(activas);
            ventana.MostrarCajasFuente(activas);
        };
        servicios.AjustarMenusEdicion = [&ventana](const MenusEdicion& menus) {
            const std::pair<IdComando, bool> estados[] = {
                {IdComando::Cortar, menus.Cortar},
                {IdComando::Copiar, menus.Copiar},
                {IdComando::Pegar, menus.Pegar},
                {IdComando::Borrar, menus.Borrar},
                {IdComando::Insertar, menus.Insertar},
                {IdComando::SuprimirLinea, menus.SuprimirLinea},
                {IdComando::RecuperarLinea, menus.RecuperarLinea},
            };
            // Find and filter wait, disabled, for their commands.
            for (const auto& [comando, habilitado] : estados)
                ventana.Comandos().Habilitar(comando, habilitado);
        };
        if (ventana.Tag() == 0)
            LlamarAsignarClaves(servicios);
        auto* marco = new TMarcoDatos(dm, ventana.Tag(), servicios, padre);
        marco->FijarPanelInfo(ventana.PanelInfo());
        return marco;
    });
    // The Edit menu's row commands, filter and find act on the data frame
    // in view; the frame enables them as they apply.
    const std::pair<IdComando, ComandosLineas::Comando> filas[] = {
        {IdComando::Cortar, ComandosLineas::Comando::Cortar},
        {IdComando::Copiar, ComandosLineas::Comando::Copiar},
        {IdComando::Pegar, ComandosLineas::Comando::Pegar},
        {IdComando::Borrar, ComandosLineas::Comando::Borrar},
        {IdComando::Insertar, ComandosLineas::Comando::Insertar},
        {IdComando::SuprimirLinea, ComandosLineas::Comando::SuprimirLinea},
        {IdComando::RecuperarLinea, ComandosLineas::Comando::RecuperarLinea},
    };
    RegistroComandos& comandos = ventana.Comandos();
    for (const auto& [id, comando] : filas)
        comandos.Registrar(
            id,
            [&ventana, comando = comando] {
                if (auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos()))
                    marco->EjecutarComando(comando);
            },
            false);
    comandos.Registrar(
        IdComando::Filtro,
        [&ventana] {
            if (auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos()))
                marco->ConmutarFiltro();
        },
        false);
    comandos.Registrar(
        IdComando::Buscar,
        [&ventana] {
            if (auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos()))
                marco->MBuscarClick();
        },
        false);
    // Opening: the dialog comes first, and cancelling it changes nothing.
    comandos.Registrar(IdComando::NuevosDatos,
                       [&ventana, &dm, &usuario] { NuevosDatosVacios(ventana, dm, usuario); });
    comandos.Registrar(IdComando::AbrirDatos, [&ventana, &dm, &usuario] {
        const QString ruta = PedirFicheroAbrir(
            ventana.ComoPadre(), TextoQt(Traducir("SAbrirDatos", "Abrir datos")), CarpetaAbrir(),
            TextoQt(Traducir("SArchiDatos", "Archivos de datos de Selvario"))
                + QStringLiteral(" (*.dat *.DAT)"));
        if (!ruta.isEmpty())
            AbrirDatosEnMarco(ventana, dm, usuario, ruta.toStdString());
    });
}

namespace {

// The frames close (leaving the page in view) and the working tables are
// made anew and empty.
void CerrarYVaciarTablas(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario)
{
    ComprobacionesActivas = false;
    ventana.CerrarMarcos();
    ComprobacionesActivas = true;
    dm.CrearTablas(usuario);
}

} // namespace

int AbrirDatosEnMarco(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                      const std::string& ruta)
{
    if (!IgualesSinMayusculas(std::filesystem::path(ruta).extension().string(), ".DAT")) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SExtension", "La extensión debe ser ") + " 'DAT'");
        return 0;
    }
    if (!ventana.OfrecerGuardar())
        return 0;
    // The frames stay up, on the pages they show, until the file is known
    // to be good: a refused file, and its message, leave the school in view
    // and the working tables as the frames filled them.
    ServiciosDatos servicios = ServiciosLecturaDatos(dm);
    servicios.antesDeCambiar = [&ventana, &dm, &usuario] {
        CerrarYVaciarTablas(ventana, dm, usuario);
    };
    if (!LeerDatos(usuario, ruta, servicios))
        return 0;
    // The data set's own configuration, read with it, shows.
    ventana.ConfiguracionLeida(true);
    ventana.MostrarMarcoDatos(0);
    if (VersionDatos >= VersionActual)
        ventana.AbrirMarcoSoluc();
    else
        ventana.Comandos().Ejecutar(IdComando::AbrirSolucionAntigua);
    if (!HaySolucion)
        ventana.Comandos().Ejecutar(IdComando::NuevaSolucion);
    ventana.ActualizarTitulo();
    return 1;
}

void NuevosDatosVacios(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                       bool mostrarParametros)
{
    if (!ventana.OfrecerGuardar())
        return;
    CerrarYVaciarTablas(ventana, dm, usuario);
    const std::filesystem::path carpeta =
        std::filesystem::path(CarpetaDatos.empty() ? CarpetaPrograma : CarpetaDatos);
    HayErrores = 0;
    EmpezarOtrosDatos();
    SemanaPorDefecto();
    UsarMediasHoras = UsarPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex =
        UsarMacrosPref = 0;
    if (mostrarParametros) {
        TFormParaGen parametros(usuario, ventana.ComoPadre());
        parametros.exec();
    }
    // The views show the new week whole, not the hours the last data set
    // chose.
    AjustarHorasVistas(false);
    RutaDatos = (carpeta / "anonimo.dat").string();
    PartirRutaDatos();
    HayDatos = HaySolucion = true;
    SolucionModificada = SolucionOrganizada = DatosModificados = false;
    ClavesPendientes = true;
    usuario.AvisarExclamacion(Titulo::Informacion,
                              Traducir("SHabilDatos", "Se ha habilitado espacio para un nuevo "
                                                      "conjunto de datos. Su nombre es "
                                                      "'ANONIMO.DAT'"));
    ventana.MostrarMarcoDatos(0);
    ventana.AbrirMarcoSoluc();
    ventana.ActualizarTitulo();
    ventana.DisponerNuevosDatos();
}

int OfrecerEjemplo(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario)
{
    const std::filesystem::path ejemplo = EjemploDelPrograma();
    if (ejemplo.empty())
        return 0;
    if (usuario.PreguntarSiNo(Titulo::Informacion,
                              Traducir("SAbrirEjemplo",
                                       "Es la primera vez que se abre el programa aquí. ¿Abrir el "
                                       "centro de ejemplo, con su horario hecho, para ver cómo "
                                       "es? Sus propios datos se crean, se abren o se importan "
                                       "después desde el menú Archivos."))
        != Respuesta::Si)
        return 0;
    return AbrirDatosEnMarco(ventana, dm, usuario, ejemplo.string());
}
