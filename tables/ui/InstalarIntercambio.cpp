/*
 * Puts the import and export commands into the main window's command registry, each as a lambda
 * that holds ventana, dm and usuario by reference, which is why they must outlive the window. The
 * three older imports share one path: Importar fills a PasosImportacion with callbacks for saving,
 * preparing the tables, restoring after a failure, the general parameters and showing the data. It
 * then hands them to ImportarDatos together with a dialogue that adds a progress window with a
 * stop button. The .fet import goes to ImportarFet with the print callback, and both exports first
 * pass through the timetable gate.
 */
#include "tables/ui/InstalarIntercambio.h"

#include "tables/ui/ImportarFet.h"

#include "tables/DataMod.h"
#include "tables/Exportar.h"
#include "tables/Importar.h"

#include "core/Carpetas.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TFormParaGen.h"
#include "core/ui/TextoQt.h"

#include "core/Interlocutor.h"
#include "core/Traduccion.h"

#include <QProgressDialog>

#include <memory>
#include <string>

namespace {

// The main window's dialogue, with a window of its own for the progress of
// the import's reading: its "Parar" sets the import's stop state, which the
// import reads after each poll. The window comes with the first progress of
// a step and goes when the step ends (a total of 0) or anything else is
// told or asked.
class InterlocutorImportacion : public Interlocutor
{
public:
    // parar refers to the caller's stop flag (pasos.parar in Importar), so that flag must outlive
    // this dialogue.
    InterlocutorImportacion(Interlocutor& usuario, QWidget* padre, bool& parar)
        : m_usuario(usuario), m_padre(padre), m_parar(parar)
    {
    }
    void Avisar(Titulo titulo, std::string_view texto) override
    {
        // Every message or question first closes the progress window, so it is never left standing
        // over what the user must answer.
        Cerrar();
        m_usuario.Avisar(titulo, texto);
    }
    void AvisarExclamacion(Titulo titulo, std::string_view texto) override
    {
        Cerrar();
        m_usuario.AvisarExclamacion(titulo, texto);
    }
    Respuesta Preguntar(std::string_view texto) override
    {
        Cerrar();
        return m_usuario.Preguntar(texto);
    }
    Respuesta PreguntarSiNo(Titulo titulo, std::string_view texto) override
    {
        Cerrar();
        return m_usuario.PreguntarSiNo(titulo, texto);
    }
    bool Confirmar(std::string_view texto) override
    {
        Cerrar();
        return m_usuario.Confirmar(texto);
    }
    void Estado(std::string_view texto) override { m_usuario.Estado(texto); }
    void Ocupado(bool ocupado) override { m_usuario.Ocupado(ocupado); }
    // Each progress report is passed on to the main window's own dialogue, and the extra window
    // follows it.
    void Progreso(int hecho, int total) override
    {
        m_usuario.Progreso(hecho, total);
        // A total of 0 or less ends a step and closes the window; the next positive total opens a
        // new one.
        if (total <= 0) {
            Cerrar();
            return;
        }
        // The window is made on the first positive total and parented to the main window.
        if (!m_ventana) {
            m_ventana = std::make_unique<QProgressDialog>(
                TextoQt(Traducir("SImportando", "Importando")),
                TextoQt(Traducir("SParar", "&Parar")), 0, total, m_padre);
            m_ventana->setObjectName(QStringLiteral("ProgresoImportacion"));
            m_ventana->setWindowModality(Qt::WindowModal);
            m_ventana->setMinimumDuration(0);
            // With auto reset and auto close off, reaching the total leaves the window up, so only
            // Cerrar takes it away.
            m_ventana->setAutoReset(false);
            m_ventana->setAutoClose(false);
            // Pressing Parar only sets the flag; the import notices it after its next poll.
            QObject::connect(m_ventana.get(), &QProgressDialog::canceled,
                             [this] { m_parar = true; });
            m_ventana->show();
        }
        m_ventana->setMaximum(total);
        // hecho is clamped into 0..total, so hecho 12 with total 10 shows 10 and hecho -3 shows 0.
        m_ventana->setValue(hecho < 0 ? 0 : (hecho > total ? total : hecho));
    }
    void Sondear() override { m_usuario.Sondear(); }
    // Closes the progress window.
    void Cerrar() { m_ventana.reset(); }

private:
    Interlocutor& m_usuario;
    QWidget* m_padre;
    bool& m_parar;
    std::unique_ptr<QProgressDialog> m_ventana;
};

void Importar(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuarioVentana,
              OrigenImportacion origen)
{
    PasosImportacion pasos;
    InterlocutorImportacion usuario(usuarioVentana, ventana.ComoPadre(), pasos.parar);
    pasos.OfrecerGuardar = [&ventana] { return ventana.OfrecerGuardar(); };
    pasos.PrepararTablas = [&ventana, &dm, &usuario] {
        // Closing the frames lets the data frame leave its page first.
        ComprobacionesActivas = false;
        ventana.CerrarMarcos();
        ComprobacionesActivas = true;
        // Preparing succeeds only when CrearTablas answers 1.
        return dm.CrearTablas(usuario) == 1;
    };
    // After a failure the tables are made again, and the frames reopen only if there is data to
    // show.
    pasos.Restaurar = [&ventana, &dm, &usuario] {
        dm.CrearTablas(usuario);
        if (!HayDatos)
            return;
        ventana.MostrarMarcoDatos(0);
        ventana.AbrirMarcoSoluc();
    };
    pasos.ParametrosGenerales = [&ventana, &usuario] {
        TFormParaGen parametros(usuario, ventana.ComoPadre());
        parametros.exec();
    };
    pasos.MostrarDatos = [&ventana] {
        ventana.MostrarMarcoDatos(1);
        ventana.AbrirMarcoSoluc();
        ventana.ActualizarTitulo();
        ventana.DisponerNuevosDatos();
        if (QWidget* marco = ventana.MarcoDatos())
            marco->setFocus();
    };
    // The title is refreshed only when ImportarDatos reports an import.
    if (ImportarDatos(origen, dm.CarpetaPrograma(), CarpetaIntercambio(), pasos, usuario))
        ventana.ActualizarTitulo();
}

} // namespace

void InstalarIntercambio(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                         TFormOmitidasFet::Imprimir imprimirFet)
{
    RegistroComandos& comandos = ventana.Comandos();
    const std::pair<IdComando, OrigenImportacion> importaciones[] = {
        {IdComando::ImportarGestion2001, OrigenImportacion::Gestion2001},
        {IdComando::ImportarGestion2002, OrigenImportacion::Gestion2002},
        {IdComando::ImportarGrupos, OrigenImportacion::Grupos},
    };
    for (const auto& [id, origen] : importaciones)
        comandos.Registrar(id, [&ventana, &dm, &usuario, origen = origen] {
            Importar(ventana, dm, usuario, origen);
        });
    comandos.Registrar(IdComando::ImportarFet,
                       [&ventana, &dm, &usuario, imprimir = std::move(imprimirFet)] {
                           ImportarFet(ventana, dm, usuario, imprimir);
                       });
    // The exports write the timetables: through the gate into them.
    comandos.Registrar(IdComando::ExportarGestion2001, [&ventana, &dm, &usuario] {
        // The export runs only when PuertaHorario answers true.
        if (ventana.PuertaHorario())
            ExportarGestion2001(dm.CarpetaPrograma(), usuario);
    });
    comandos.Registrar(IdComando::ExportarGestion2002, [&ventana, &dm, &usuario] {
        if (ventana.PuertaHorario())
            ExportarGestion2002(dm.CarpetaPrograma(), CarpetaIntercambio(), usuario);
    });
}
