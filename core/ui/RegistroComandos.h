#pragma once

#include <array>
#include <functional>
#include <memory>

class QAction;
class QObject;

// The commands of the main window. Each is one action of the registry; the
// menu items and tool buttons that show it are its places.
enum class IdComando {
    // Archivos
    NuevosDatos,
    AbrirDatos,
    SalvarDatos,
    SalvarDatosComo,
    NuevaSolucion,
    // The old solution file of a data file older than version 'H' (no menu
    // item: opening such a data file runs it)
    AbrirSolucionAntigua,
    SalvarEstado,
    RecuperarEstados,
    Imprimir,
    ConfigurarImpresora,
    ImportarGestion2001,
    ImportarGestion2002,
    ImportarGrupos,
    ImportarFet,
    Salir,
    // Editar: the data frame's row commands, filter and find
    Cortar,
    Copiar,
    Pegar,
    Borrar,
    Insertar,
    SuprimirLinea,
    RecuperarLinea,
    Filtro,
    Buscar,
    // Datos, and the layout buttons
    ParametrosGenerales,
    VerDatosYSolucion,
    VerSoloDatos,
    VerSoloSolucion,
    // Generar: the placement modes of the put and move menus
    PonerTodas,
    PonerNoColocadas,
    PonerEditada,
    PonerActual,
    MoverNoCondic,
    MoverMarcadas,
    MoverEditada,
    MoverActual,
    // The placement of the sessions a manual command displaced (no menu item)
    PonerDesplazadas,
    ReorganizarSistema,
    ReorganizarAutomatico,
    // Soluciones
    MarcoSoluciones,
    ExportarGestion2001,
    ExportarGestion2002,
    // Utilidades
    Fuente,
    CopiaSeguridad,
    CambioIdioma,
    CambioTextos,
    ConfigurarPlantillas,
    // Ayuda
    Contenidos,
    ComoUsar,
    AcercaDe,
    // The solution window's tool buttons
    ConfigurarCelda,
    CopiaPortapapeles,
    SolucEditar,
    SolucCopiar,
    SolucQuitar,
    SolucPoner,
    SolucFijar,
    SolucFijarTodo,
    SolucFijarHorario,
    SolucMarcar,
    SolucMarcarTodo,
    SolucPermutar,
    SolucIntercambiar,
    // Every solution window selects its view again and fills its report
    // page again, the current one last: after a generation or a change of
    // the main font (no menu item)
    ReseleccionarVista,
    // The sessions regenerated from the lines, for the gate into the
    // timetable (VentanaPrincipal::PuertaHorario), which runs it when they
    // must be brought up to date (no menu item)
    RegenerarHorario,
};
inline constexpr int NumComandos = static_cast<int>(IdComando::RegenerarHorario) + 1;

// The main window's commands keyed by id. A subsystem registers the handler
// of its commands; the main window places each command on its menu items
// and tool buttons, which then run it and follow its enabled state. A
// command waits, disabled, until its handler is registered.
class RegistroComandos
{
public:
    using Orden = std::function<void()>;
    // permitir: asked before every run of a command (by its places or by
    // Ejecutar); false refuses it. The main window refuses the commands
    // that change the model while a generation runs.
    explicit RegistroComandos(std::function<bool(IdComando)> permitir = {});
    ~RegistroComandos();
    RegistroComandos(const RegistroComandos&) = delete;
    RegistroComandos& operator=(const RegistroComandos&) = delete;

    // The command's action: triggering it runs the handler when enabled.
    QAction& Accion(IdComando id) const;
    // orden becomes the command's handler (replacing any before) and the
    // command is enabled, or left disabled with habilitar false for the
    // commands whose window enables them as they apply.
    void Registrar(IdComando id, Orden orden, bool habilitar = true);
    bool Registrado(IdComando id) const;
    // The command's menu item (a QAction) or button (a QAbstractButton):
    // it runs the command and follows its enabled state. The place keeps
    // its own object name, texts and hints.
    void Colocar(IdComando id, QObject* lugar);
    // The command and all its places enabled or disabled.
    void Habilitar(IdComando id, bool habilitado);
    bool Habilitado(IdComando id) const;
    // Runs the command's handler, enabled or not, unless permitir refuses
    // it: for the calls of the program itself. False when nothing ran.
    bool Ejecutar(IdComando id);

private:
    std::function<bool(IdComando)> m_permitir;
    std::array<std::unique_ptr<QAction>, NumComandos> m_acciones;
    std::array<Orden, NumComandos> m_ordenes;
};
