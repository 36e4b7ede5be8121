/*
 * Imports a FET file in place of the data in hand. ImportarFet asks for the file, and
 * ImportarDatosFet reads and analyses it completely before anything changes. It then offers to
 * save the current data and asks whether to bring in the file's timetable. Next it replaces the
 * tables with the school and rebuilds the frames. The timetable goes in only when NuevaSolucion
 * builds sessions, and a summary of what was left out closes the import. The result is 1 once data
 * were imported and 0 when nothing changed.
 */
#include "tables/ui/ImportarFet.h"

#include "tables/ConvertirFet.h"
#include "tables/DataMod.h"
#include "tables/HorarioFet.h"
#include "tables/InformeFet.h"

#include "editing/ServiciosEdicion.h"

#include "engine/NuevaSolucion.h"

#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/DialogoFichero.h"
#include "core/ui/TextoQt.h"

#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <filesystem>

int ImportarDatosFet(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& ruta, const TFormOmitidasFet::Imprimir& imprimir)
{
    NodoXml fet;
    EscuelaFet escuela;
    InformeConversion informe;
    {
        // Everything is read and worked out before anything changes: a
        // refused file leaves the data in hand and the windows as they are.
        MientrasOcupado ocupado(usuario);
        usuario.Estado(Traducir("SImportando", "Importando"));
        std::string error;
        const bool leido = LeerFet(ruta, fet, error);
        // The analysis runs only on a file that was read, and the status line is cleared before
        // either message is shown.
        const bool analizado = leido && AnalizarFet(fet, escuela, informe);
        usuario.Estado("");
        if (!leido) {
            usuario.Avisar(Titulo::Atencion, error);
            return 0;
        }
        if (!analizado) {
            usuario.Avisar(Titulo::Atencion,
                           RellenarTexto(TraducirFormato("SFetFichero",
                                                         "El fichero %s no se puede importar. %s"),
                                         {Utf8AAnsi(ruta), informe.error}));
            return 0;
        }
    }
    // When OfrecerGuardar answers false, the data and windows stay as they were.
    if (!ventana.OfrecerGuardar())
        return 0;
    // The question is asked only when the file places sessions, and their count fills the message;
    // for example, 120 placed sessions ask about "120 sesiones".
    const bool conHorario =
        !informe.horario.empty()
        && usuario.PreguntarSiNo(
               Titulo::Informacion,
               RellenarTexto(TraducirFormato("STraerHorarioFet",
                                             "El fichero da la hora de %s sesiones (es un "
                                             "horario de FET, o tiene actividades bloqueadas). "
                                             "¿Traer también ese horario? Cada sesión irá donde "
                                             "está en el fichero y quedará fija; la que choque "
                                             "con otra quedará sin colocar."),
                             {std::to_string(informe.horario.size())}))
               == Respuesta::Si;

    // The frames let go of the data in hand; the school takes its place.
    ComprobacionesActivas = false;
    // Checks are switched off only while the frames close, and are back on before the new tables
    // are created.
    ventana.CerrarMarcos();
    ComprobacionesActivas = true;
    dm.CrearTablas(usuario);
    // The new data start with no errors counted and no organised solution.
    HayErrores = 0;
    PonerEscuelaFet(escuela);
    SolucionOrganizada = false;
    // The views show the imported week whole, not the hours the last data
    // set chose.
    AjustarHorasVistas(false);
    const std::filesystem::path carpeta(CarpetaDatos.empty() ? CarpetaPrograma : CarpetaDatos);
    // The imported data are named anonimo.dat in the data folder, or in the program's folder when
    // no data folder is set; PartirRutaDatos works from this RutaDatos.
    RutaDatos = (carpeta / "anonimo.dat").string();
    PartirRutaDatos();
    ventana.MostrarMarcoDatos(0);

    HorarioPuesto puesto;
    bool horarioPuesto = false;
    if (conHorario) {
        // The sessions as the program builds them, over the data frame's
        // checks; where these refuse the data, the user was told and the
        // timetable stays out.
        const int partes = NuevaSolucion(usuario, ServiciosNumerarConComprobaciones(dm));
        // A positive count places the file's sessions as fixed; a negative one shows the data
        // frame again with no timetable; zero leaves both as they are.
        if (partes > 0) {
            PonerHorarioFet(informe.horario, informe, true, puesto);
            HorarioTraido(informe);
            horarioPuesto = true;
        } else if (partes < 0) {
            ventana.MostrarMarcoDatos(0);
        }
    }
    ventana.AbrirMarcoSoluc();
    ventana.ActualizarTitulo();
    ventana.DisponerNuevosDatos();
    if (QWidget* marco = ventana.MarcoDatos())
        marco->setFocus();
    DatosModificados = true;

    // The summary and the list of omitted rows take the placed timetable only when it went in, and
    // null otherwise.
    TFormOmitidasFet omitidas(ResumenImportacion(informe, horarioPuesto ? &puesto : nullptr),
                              FilasOmitidas(informe, horarioPuesto ? &puesto : nullptr), imprimir,
                              ventana.ComoPadre());
    omitidas.exec();
    return 1;
}

void ImportarFet(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                 const TFormOmitidasFet::Imprimir& imprimir)
{
    const QString ruta = PedirFicheroAbrir(
        ventana.ComoPadre(), TextoQt(Traducir("SImportarFet", "Importar datos procedentes de FET")),
        TextoQt(Utf8AAnsi(CarpetaDatos)),
        TextoQt(Traducir("SArchivosFet", "Archivos de FET")) + QStringLiteral(" (*.fet *.FET)"));
    // An empty path means no file was chosen, and nothing is imported; toStdString hands the path
    // on as UTF-8.
    if (!ruta.isEmpty())
        ImportarDatosFet(ventana, dm, usuario, ruta.toStdString(), imprimir);
}
