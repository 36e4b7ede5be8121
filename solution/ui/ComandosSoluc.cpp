/*
 * Builds the popup menus of a solution window's timetable and report grids and carries out the
 * manual editing commands on the picked cell or the current report row. Each menu action runs its
 * handler through TrasLaPuerta: the main window's gate first, then the enable check that Habilitar
 * recomputes from HaySolucion and HayErrores. Commands that change the timetable follow a fixed
 * order. They take the cell, refuse while a generation runs, clear combinations, snapshot the
 * parts with TomarAntes, run the primitive with the placement report and, on an answer of 6, run
 * the PonerDesplazadas mode. Most commands end in Terminar, which refreshes the summary and
 * redraws every solution frame. The globals SesionCopiada and TextoLibreCopiado carry the copied
 * item between commands and windows.
 */
#include "solution/ui/ComandosSoluc.h"

#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TFormEditarSesion1.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/TFormInforme.h"
#include "solution/ui/TFormIntercambiar.h"
#include "solution/ui/TFormPermutar.h"
#include "solution/ui/TFormSelecAula.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/Arrastre.h"
#include "solution/CeldaSoluc.h"
#include "solution/EstadoSoluc.h"
#include "solution/InformeColocacion.h"
#include "solution/Intercambios.h"
#include "solution/Primitivas.h"

#include "editing/TablaMemoriaAsig.h"
#include "engine/Combinaciones.h"

#include "tables/DataMod.h"

#include "core/Cadena.h"
#include "core/Estados.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/VentanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <optional>

namespace {

// The program's dialogue, with the room choice of the placement report as a
// dialog of its own.
class InterlocutorSoluc : public Interlocutor
{
public:
    // padre only parents the room dialog; every other call is passed to usuario unchanged.
    InterlocutorSoluc(Interlocutor& usuario, QWidget* padre) : m_usuario(usuario), m_padre(padre)
    {
    }
    // Each call but ElegirAula forwards to the wrapped dialogue as it is.
    void Avisar(Titulo titulo, std::string_view texto) override { m_usuario.Avisar(titulo, texto); }
    void AvisarExclamacion(Titulo titulo, std::string_view texto) override
    {
        m_usuario.AvisarExclamacion(titulo, texto);
    }
    Respuesta Preguntar(std::string_view texto) override { return m_usuario.Preguntar(texto); }
    Respuesta PreguntarSiNo(Titulo titulo, std::string_view texto) override
    {
        return m_usuario.PreguntarSiNo(titulo, texto);
    }
    void Estado(std::string_view texto) override { m_usuario.Estado(texto); }
    void Ocupado(bool ocupado) override { m_usuario.Ocupado(ocupado); }
    void Progreso(int hecho, int total) override { m_usuario.Progreso(hecho, total); }
    void Sondear() override { m_usuario.Sondear(); }
    bool Confirmar(std::string_view texto) override { return m_usuario.Confirmar(texto); }
    // aula is both the room offered at first and the answer; it is overwritten only when the
    // dialog is accepted, and the result tells whether it was.
    bool ElegirAula(std::string_view motivo, std::string_view lista, bool hayAulas,
                    std::string& aula) override
    {
        // The report's busy cursor must not stay over the dialog.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        // The texts carry a backslash followed by n as two plain characters; they become real line
        // breaks before the dialog shows them.
        TFormSelecAula dialogo(TextoQt(motivo).replace(QStringLiteral("\\n"), QStringLiteral("\n")),
                               TextoQt(lista).replace(QStringLiteral("\\n"), QStringLiteral("\n")),
                               hayAulas, TextoQt(aula), m_padre);
        const bool aceptado = dialogo.exec() == QDialog::Accepted;
        // The cursor is restored before the result is used, so each setOverrideCursor is paired
        // whatever the user answered.
        QApplication::restoreOverrideCursor();
        if (aceptado)
            aula = TextoAnsi(dialogo.Aula());
        return aceptado;
    }

private:
    Interlocutor& m_usuario;
    QWidget* m_padre;
};

// One row of a menu table: the action's object name, its text with an & mnemonic, its shortcut and
// the member that runs it.
struct Elemento
{
    // The main window's command the item runs, if any.
    std::optional<IdComando> id;
    // Becomes the action's objectName; Habilitar keeps any name starting with MCopiar enabled.
    const char* nombre;
    const char* texto;
    QKeyCombination atajo;
    // Null only for Conf. celda, whose action calls the main window directly.
    void (ComandosSoluc::*orden)();
};

} // namespace

// Parented to the frame, so Qt deletes the commands with it. Both menus are built here so that
// m_propias is complete before Ejecutar looks in it.
ComandosSoluc::ComandosSoluc(TMarcoSoluc& marco, VentanaPrincipal& ventana, Interlocutor& usuario)
    : QObject(&marco), m_marco(marco), m_ventana(ventana), m_usuario(usuario)
{
    CrearMenu();
    CrearMenusInformes();
}

ComandosSoluc::~ComandosSoluc() = default;

// The actions belong to the frame and are added to it, so their WidgetWithChildrenShortcut keys
// work while the focus is anywhere inside the frame, with the menu closed.
void ComandosSoluc::CrearMenu()
{
    m_menu = new QMenu(&m_marco);
    m_menu->setObjectName(QStringLiteral("PopupMenuSol"));
    const Elemento elementos[] = {
        {IdComando::SolucCopiar, "MCopiar", "C&opiar", Qt::CTRL | Qt::Key_C,
         &ComandosSoluc::MCopiarClick},
        {IdComando::SolucQuitar, "MQuitar", "&Cortar (Quitar)", Qt::CTRL | Qt::Key_X,
         &ComandosSoluc::MQuitarClick},
        {IdComando::SolucPoner, "MPoner", "&Pegar (Poner)", Qt::CTRL | Qt::Key_V,
         &ComandosSoluc::MPonerClick},
        {IdComando::SolucEditar, "MEditar", "&Editar", Qt::CTRL | Qt::Key_E,
         &ComandosSoluc::MEditarClick},
        {IdComando::SolucFijar, "MFijar", "&Fijar", Qt::CTRL | Qt::Key_F,
         &ComandosSoluc::MFijarClick},
        {IdComando::SolucFijarTodo, "MFijarTodo", "Fijar &todo", Qt::CTRL | Qt::Key_T,
         &ComandosSoluc::MFijartodoClick},
        {IdComando::SolucFijarHorario, "MFijarHorario", "Fijar &horario", Qt::CTRL | Qt::Key_H,
         &ComandosSoluc::MFijarhorarioClick},
        {IdComando::SolucMarcar, "MMarcar", "&Marcar", Qt::CTRL | Qt::Key_M,
         &ComandosSoluc::MMarcarClick},
        {IdComando::SolucMarcarTodo, "MMarcarTodo", "Marcar t&odo", Qt::CTRL | Qt::Key_O,
         &ComandosSoluc::MMarcartodoClick},
        {IdComando::SolucPermutar, "MPermutar", "Perm&utar", Qt::CTRL | Qt::Key_U,
         &ComandosSoluc::MPermutarClick},
        {IdComando::SolucIntercambiar, "MIntercambiar", "&Intercambiar", Qt::CTRL | Qt::Key_I,
         &ComandosSoluc::MIntercambiarClick},
        {std::nullopt, "MConfigurarcelda", "Conf. &celda", Qt::CTRL | Qt::Key_D, nullptr},
        {IdComando::MoverActual, "MMoverGenerar", "Mover (&Generar)", Qt::CTRL | Qt::Key_G,
         &ComandosSoluc::MMoverGenerarClick},
    };
    for (const Elemento& e : elementos) {
        auto* accion = new QAction(QString::fromUtf8(e.texto), &m_marco);
        accion->setObjectName(QString::fromLatin1(e.nombre));
        accion->setShortcut(QKeySequence(e.atajo));
        accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_marco.addAction(accion);
        m_menu->addAction(accion);
        // Only items with an id are recorded, so Ejecutar finds just the items that stand for main
        // window commands.
        if (e.id)
            m_propias.push_back({*e.id, m_menu, accion});
        // Edit, copy and Ctrl+G reach report pages through the frame's shortcuts, so their
        // handlers choose the timetable or report version by the page shown.
        if (e.orden == &ComandosSoluc::MEditarClick)
            TrasLaPuerta(m_menu, accion, &ComandosSoluc::EditarSegunPagina);
        else if (e.orden == &ComandosSoluc::MCopiarClick)
            TrasLaPuerta(m_menu, accion, &ComandosSoluc::CopiarSegunPagina);
        else if (e.orden == &ComandosSoluc::MMoverGenerarClick)
            TrasLaPuerta(m_menu, accion, &ComandosSoluc::GenerarSegunPagina);
        else if (e.orden)
            TrasLaPuerta(m_menu, accion, e.orden);
        else // the main window's button also applies the fonts and saves the layout
            connect(accion, &QAction::triggered, m_ventana.ComoPadre(),
                    [this] { m_ventana.SpeedButtonConfCeldaClick(); });
    }
    // Enabled states are worked out anew each time the menu opens, from the state at that moment.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { Habilitar(m_menu); });
}

// These actions are owned by their menu. Items without a shortcut get no key at all, and every
// item here has a handler.
void ComandosSoluc::CrearMenusInformes()
{
    // The shortcuts are shown in the menus; the keys themselves reach the
    // frame's actions, which look at the page (two actions on one key would
    // make the key ambiguous and do nothing).
    const auto crear = [this](const char* nombreMenu, const std::vector<Elemento>& elementos) {
        auto* menu = new QMenu(&m_marco);
        menu->setObjectName(QString::fromLatin1(nombreMenu));
        for (const Elemento& e : elementos) {
            auto* accion = new QAction(QString::fromUtf8(e.texto), menu);
            accion->setObjectName(QString::fromLatin1(e.nombre));
            if (e.atajo.key() != Qt::Key_unknown) {
                accion->setShortcut(QKeySequence(e.atajo));
                accion->setShortcutContext(Qt::WidgetShortcut);
            }
            menu->addAction(accion);
            if (e.id)
                m_propias.push_back({*e.id, menu, accion});
            TrasLaPuerta(menu, accion, e.orden);
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { Habilitar(menu); });
        return menu;
    };
    const QKeyCombination sinAtajo(Qt::Key_unknown);
    m_menuSinColocar = crear(
        "PopupMenuSinColocar",
        {{std::nullopt, "MCopiar1", "Copiar", sinAtajo, &ComandosSoluc::MCopiar1Click},
         {std::nullopt, "MEditar2", "&Editar", Qt::CTRL | Qt::Key_E, &ComandosSoluc::MEditar2Click},
         {IdComando::PonerActual, "MPonerGenerar", "&Poner (Generar)", Qt::CTRL | Qt::Key_G,
          &ComandosSoluc::MPonerGenerarClick}});
    // Copy and edit share the handlers of the unplaced menu. The third item moves instead of puts
    // and, lacking an id, is not run by Ejecutar.
    m_menuOtros = crear(
        "PopupMenuOtrosInformes",
        {{std::nullopt, "MCopiar2", "Copiar", sinAtajo, &ComandosSoluc::MCopiar1Click},
         {std::nullopt, "MEditar1", "&Editar", Qt::CTRL | Qt::Key_E, &ComandosSoluc::MEditar2Click},
         {std::nullopt, "MMoverGenerar1", "&Mover (Generar)", Qt::CTRL | Qt::Key_G,
          &ComandosSoluc::MMoverGenerarClick}});
}

// When the gate refuses, nothing runs.
void ComandosSoluc::TrasLaPuerta(QMenu* menu, QAction* accion, void (ComandosSoluc::*orden)())
{
    connect(accion, &QAction::triggered, this, [this, menu, accion, orden] {
        if (!m_ventana.PuertaHorario())
            return;
        // The data checks the gate ran may have found errors.
        Habilitar(menu);
        // The check is repeated after the gate because the gate may have changed HayErrores, which
        // disables every item but copying.
        if (accion->isEnabled())
            (this->*orden)();
    });
}

QMenu* ComandosSoluc::MenuInforme(Informe informe) const
{
    return informe == Informe::SinColocar ? m_menuSinColocar : m_menuOtros;
}

// Example: with HaySolucion true and HayErrores false, every action is enabled; otherwise only
// MCopiar, MCopiar1 and MCopiar2 stay enabled.
void ComandosSoluc::Habilitar(QMenu* menu)
{
    // Copying changes nothing: it is the one item open without a solution
    // the checks passed.
    const bool editable = HaySolucion && !HayErrores;
    for (QAction* accion : menu->actions())
        accion->setEnabled(editable || accion->objectName().startsWith(QLatin1String("MCopiar")));
}

// These are the same thirteen ids the two menus record in m_propias: eleven from the timetable
// menu items, plus MoverActual and PonerActual.
const std::vector<IdComando>& ComandosSoluc::Propios()
{
    static const std::vector<IdComando> propios = {
        IdComando::SolucEditar,       IdComando::SolucCopiar,       IdComando::SolucQuitar,
        IdComando::SolucPoner,        IdComando::SolucFijar,        IdComando::SolucFijarTodo,
        IdComando::SolucFijarHorario, IdComando::SolucMarcar,       IdComando::SolucMarcarTodo,
        IdComando::SolucPermutar,     IdComando::SolucIntercambiar, IdComando::PonerActual,
        IdComando::MoverActual,
    };
    return propios;
}

// Takes the first record of id and refreshes that menu's enabled states. Answers true once id is
// found, whether or not anything ran.
bool ComandosSoluc::Ejecutar(IdComando id)
{
    for (const Propia& propia : m_propias) {
        if (propia.id != id)
            continue;
        Habilitar(propia.menu);
        // The main window's "Sesión actual" of the move menu moves,
        // whatever page the frame shows.
        if (id == IdComando::MoverActual) {
            // This path bypasses trigger, whose handler GenerarSegunPagina would put instead of
            // move on the unplaced page, and runs the gate itself.
            if (propia.accion->isEnabled() && m_ventana.PuertaHorario())
                MMoverGenerarClick();
        } else {
            propia.accion->trigger();
        }
        return true;
    }
    return false;
}

// The two Editar paths are those of the timetable and report pages; on a report page MEditar2Click
// takes the current row.
void ComandosSoluc::EditarSegunPagina()
{
    if (m_marco.EsPaginaHorario())
        MEditarClick();
    else
        MEditar2Click();
}

void ComandosSoluc::CopiarSegunPagina()
{
    if (m_marco.EsPaginaHorario())
        MCopiarClick();
    else
        MCopiar1Click();
}

// RejillaInformeActual is null on a timetable page, so Ctrl+G moves there; it puts only on the
// unplaced sessions' report.
void ComandosSoluc::GenerarSegunPagina()
{
    if (RejillaInformeActual()
        && RejillaInformeActual() == m_marco.Informes().Rejilla(Informe::SinColocar))
        MPonerGenerarClick();
    else
        MMoverGenerarClick();
}

// Null on timetable pages, so report commands return at once there.
RejillaInforme* ComandosSoluc::RejillaInformeActual() const
{
    return m_marco.EsPaginaHorario() ? nullptr : m_marco.Informes().RejillaActual();
}

// Answers -1 on any timetable page.
int ComandosSoluc::ParteDeFila() const
{
    // The rows were filled from an earlier numbering of the parts when the
    // gate or another command numbered them anew since: the report is
    // filled again and the row followed to its session first.
    return RejillaInformeActual() ? m_marco.Informes().ParteDeFilaActual() : -1;
}

// Goes through the frame, so the answer is false on report pages or with no pick.
bool ComandosSoluc::CeldaSeleccionada(int& dia, int& celda, int& entidad)
{
    return m_marco.CeldaElegida(dia, celda, entidad);
}

// The mode runs through the main window's command registry, as if chosen there.
void ComandosSoluc::Generar(IdComando modo)
{
    m_ventana.Comandos().Ejecutar(modo);
    // The run moved sessions while the dialog was the active window: the
    // summary after it went to whichever frame was active, not always this.
    if (RejillaSoluc* rejilla = m_marco.RejillaActual())
        rejilla->viewport()->update();
}

// Copies VecSesion from 0 to UltimaSesion, clamped to the array's capacity. Example: UltimaSesion
// 9 gives ten entries, and -1 gives none.
void ComandosSoluc::TomarAntes()
{
    m_antes.assign(VecSesion, VecSesion + std::clamp(UltimaSesion + 1, 0, CapSesion));
}

// Answers the dialog's exec code, which the primitive that asked for the report receives.
int ComandosSoluc::MostrarInforme(const InformeCambio& informe)
{
    // The busy cursor of the check must not stay over the report.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // While the report is open the change is half made (the session taken
    // out, the displaced ones with it): a state saved then holds the
    // timetable as it was before the change, never one without them.
    TFormInforme dialogo([this] { SalvarEstado(m_usuario, &m_antes, m_ventana.Escritura()); },
                         informe, &m_marco);
    const int respuesta = dialogo.exec();
    QApplication::restoreOverrideCursor();
    return respuesta;
}

// Redraws the summary, the other solution frames and this frame's grid viewport, in that order.
void ComandosSoluc::Terminar()
{
    MostrarResumenHorario(m_ventana, m_marco.InfoSesion());
    // The other windows may show the cells the command changed.
    RedibujarMarcosSoluc(m_ventana);
    if (RejillaSoluc* rejilla = m_marco.RejillaActual())
        rejilla->viewport()->update();
}

// A copied session wins over a copied free text; the status line shows what the selection call
// answers.
void ComandosSoluc::SeleccionarCopiada()
{
    if (SesionCopiada >= 0)
        m_usuario.Estado(SeleccionarSesion(SesionCopiada));
    else if (TextoLibreCopiado >= 0)
        m_usuario.Estado(SeleccionarTextoLibre(TextoLibreCopiado));
}

// No refusal while a generation runs, and no gate to the timetable change: copying changes
// nothing.
void ComandosSoluc::MCopiarClick()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad))
        return;
    CopiarCelda(m_marco.VectorActual(), entidad, dia, celda);
    SeleccionarCopiada();
    Terminar();
}

// The cell is copied before it is removed, so the removed content can be pasted. The second status
// update reflects the state after removal.
void ComandosSoluc::MQuitarClick()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad) || m_ventana.RechazarSiGenerando())
        return;
    RegEntidad* vec = m_marco.VectorActual();
    CopiarCelda(vec, entidad, dia, celda);
    SeleccionarCopiada();
    QuitarCeldaCopiada(vec, entidad, dia, celda);
    SeleccionarCopiada();
    Terminar();
}

// An answer of 2 returns without Terminar or a generation.
void ComandosSoluc::MPonerClick()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad) || m_ventana.RechazarSiGenerando())
        return;
    BorrarCombinaciones(1);
    SeleccionarCopiadaParaPoner();
    InterlocutorSoluc usuario(m_usuario, &m_marco);
    TomarAntes();
    const int a = PonerSesion(dia, celda, usuario, InformeConDialogo(usuario, [this](const auto& i) {
                                  return MostrarInforme(i);
                              }));
    if (a == 2)
        return;
    if (a == 6)
        Generar(IdComando::PonerDesplazadas);
    Terminar();
}

// Used by fixing and marking, which need no report: the primitive gets the active view's array,
// the entity, the day and the cell.
void ComandosSoluc::EnCelda(void (*primitiva)(RegEntidad*, int, int, int))
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad))
        return;
    primitiva(m_marco.VectorActual(), entidad, dia, celda);
    Terminar();
}

void ComandosSoluc::MEditarClick()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad))
        return;
    EditarSesionMarco(m_marco, m_marco.Modulo(), m_usuario, dia, celda, entidad);
    Terminar();
}

void ComandosSoluc::MFijarClick()
{
    EnCelda(FijarSesion);
}

void ComandosSoluc::MFijartodoClick()
{
    EnCelda(FijarTodo);
}

void ComandosSoluc::MFijarhorarioClick()
{
    EnCelda(FijarHorario);
}

void ComandosSoluc::MMarcarClick()
{
    EnCelda(MarcarSesion);
}

void ComandosSoluc::MMarcartodoClick()
{
    EnCelda(MarcarTodo);
}

// Permuting needs a part. When the cell holds none but any of the session search fields is filled,
// BuscarSesion supplies one.
void ComandosSoluc::MPermutarClick()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad) || m_ventana.RechazarSiGenerando())
        return;
    BorrarCombinaciones(1);
    InterlocutorSoluc usuario(m_usuario, &m_marco);
    int p = ParteEnCelda(m_marco.VectorActual(), entidad, dia, celda);
    if (p < 0 && (CamposSesion.Asig[0] || CamposSesion.Grup[0] || CamposSesion.Prof[0]
                  || CamposSesion.Aula[0]))
        p = BuscarSesion(0, usuario);
    if (p < 0)
        return;
    int r = TFormPermutar::ResultadoCerrar;
    {
        // The dialog lives in its own scope, so it is destroyed before any change is made.
        TFormPermutar dialogo(&m_marco);
        r = dialogo.exec();
    }
    switch (r) {
    case TFormPermutar::ResultadoLimpiar:
        VaciarCeldasPermutar();
        Terminar();
        return;
    case TFormPermutar::ResultadoMarcar:
        // The absolute cell is dia times CeldasDia plus celda. Example: with 20 cells a day, day 2
        // and cell 5 give 45.
        MarcarCeldaPermutar(p, dia * CeldasDia() + celda);
        Terminar();
        return;
    case TFormPermutar::ResultadoPermutar:
        break;
    // Closing the dialog changes nothing and skips Terminar.
    default:
        return;
    }
    TomarAntes();
    const int a = PermutarCeldas(usuario, [this](const InformeCambio& i) {
        return MostrarInforme(i);
    });
    if (a == 6)
        Generar(IdComando::PonerDesplazadas);
    Terminar();
}

// The request is read from the dialog even when it is cancelled. a stays 2 unless one of the two
// exchanges runs, so a cancel runs no generation but still ends in Terminar.
void ComandosSoluc::MIntercambiarClick()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad) || m_ventana.RechazarSiGenerando())
        return;
    BorrarCombinaciones(1);
    int r = TFormIntercambiar::ResultadoCancelar;
    {
        TFormIntercambiar dialogo(m_marco.VectorActual(), entidad, &m_marco);
        dialogo.FijarListas(m_marco.Modulo());
        r = dialogo.exec();
        dialogo.LeerPeticion(PeticionIntercambio);
    }
    InterlocutorSoluc usuario(m_usuario, &m_marco);
    const auto mostrar = [this](const InformeCambio& i) { return MostrarInforme(i); };
    TomarAntes();
    int a = 2;
    if (r == TFormIntercambiar::ResultadoDiasHoras) {
        a = IntercambiarDiasHoras(usuario, mostrar);
    } else if (r == TFormIntercambiar::ResultadoProfesores) {
        // The lines' new teachers go into the working table too: the data
        // frame shows them, and the generation, which reads the tables back
        // first, keeps them.
        std::vector<int> lineas;
        a = IntercambiarProfesores(usuario, mostrar, &lineas);
        // Writing to the table is tried only when the exchange was not answered 2; a failure only
        // warns, and the exchange stays made.
        if (a != 2 && !GrabarProfAsigEnTabla(m_marco.Modulo(), lineas))
            m_usuario.Avisar(
                Titulo::Atencion,
                RellenarTexto(Traducir("SNoGrabarTabla", "No se ha podido grabar en la tabla %s."),
                              {m_marco.Modulo().TablaAsig.NombreTabla()}));
    }
    if (a == 6)
        Generar(IdComando::PonerDesplazadas);
    Terminar();
}

// On the unplaced report, or a row without a part, the timetable pick decides; there the grid is
// null, so CeldaSeleccionada fails on report pages.
void ComandosSoluc::MMoverGenerarClick()
{
    // A row of a report of placed sessions names the session; on a
    // timetable, the selected cell does.
    RejillaInforme* rejilla = RejillaInformeActual();
    int v = rejilla && rejilla != m_marco.Informes().Rejilla(Informe::SinColocar) ? ParteDeFila()
                                                                                 : -1;
    if (v < 0) {
        int dia = 0, celda = 0, entidad = 0;
        if (!CeldaSeleccionada(dia, celda, entidad))
            return;
        v = ParteEnCelda(m_marco.VectorActual(), entidad, dia, celda);
    }
    // Set before the check, so a cell with no part leaves SesionCopiada at -1 and no generation
    // runs.
    SesionCopiada = v;
    if (v < 0)
        return;
    m_usuario.Estado(SeleccionarSesion(v));
    Generar(IdComando::MoverEditada);
}

// Runs only on the unplaced sessions' report, with a row that names a part.
void ComandosSoluc::MPonerGenerarClick()
{
    RejillaInforme* rejilla = RejillaInformeActual();
    if (!rejilla || rejilla != m_marco.Informes().Rejilla(Informe::SinColocar))
        return;
    const int v = ParteDeFila();
    if (v < 0)
        return;
    SesionCopiada = v;
    m_usuario.Estado(SeleccionarSesion(v));
    Generar(IdComando::PonerEditada);
}

// Copying a row drops any copied free text; only this report's viewport is redrawn, with no
// Terminar.
void ComandosSoluc::MCopiar1Click()
{
    RejillaInforme* rejilla = RejillaInformeActual();
    const int v = ParteDeFila();
    if (!rejilla || v < 0)
        return;
    SesionCopiada = v;
    TextoLibreCopiado = -1;
    m_usuario.Estado(SeleccionarSesion(v));
    rejilla->viewport()->update();
}

// The status line is updated after the editor, so it shows the session as it stands after editing.
void ComandosSoluc::MEditar2Click()
{
    RejillaInforme* rejilla = RejillaInformeActual();
    const int v = ParteDeFila();
    if (!rejilla || v < 0)
        return;
    // As a double click on the row: the editor, then the row copied.
    if (m_marco.Informes().AlEditarFila)
        m_marco.Informes().AlEditarFila(v);
    m_usuario.Estado(SeleccionarSesion(v));
}

// Does nothing without a pick; otherwise the drag is armed and the grid shows the move cursor
// until Desarmar.
void ComandosSoluc::Pulsado()
{
    int dia = 0, celda = 0, entidad = 0;
    if (!CeldaSeleccionada(dia, celda, entidad))
        return;
    // The drag starts at the cell's first half: the session is taken from
    // its first cell anyway.
    ArmarArrastre(m_marco.VectorActual(), entidad, dia, celda);
    m_arrastrando = true;
    if (RejillaSoluc* rejilla = m_marco.RejillaActual())
        rejilla->viewport()->setCursor(Qt::DragMoveCursor);
}

void ComandosSoluc::Desarmar()
{
    m_arrastrando = false;
    if (RejillaSoluc* rejilla = m_marco.RejillaActual())
        rejilla->viewport()->unsetCursor();
}

// The drag is always disarmed first. A release without dragging moves nothing, and the target cell
// becomes the pick before the errors and generation checks, so the pick moves even when the drop
// is then refused.
void ComandosSoluc::Soltado(int columna, int fila, QPoint punto, bool dentro, bool arrastrada)
{
    if (!m_arrastrando)
        return;
    Desarmar();
    if (!arrastrada)
        return;
    int dia = 0, celda = 0, entidad = 0;
    if (!dentro || columna < 1 || fila < 1 || !m_marco.SeleccionarEn(columna, fila, punto)
        || !CeldaSeleccionada(dia, celda, entidad))
        return;
    if (HayErrores || !HaySolucion || m_ventana.RechazarSiGenerando())
        return;
    InterlocutorSoluc usuario(m_usuario, &m_marco);
    TomarAntes();
    const int a = SoltarArrastre(m_marco.VectorActual(), dia, celda, usuario,
                                 InformeConDialogo(usuario, [this](const InformeCambio& i) {
                                     return MostrarInforme(i);
                                 }));
    // An answer of 0 leaves without redrawing.
    if (a == 0)
        return;
    if (a == 2) { // refused: the solution stays exactly as it was
        SeleccionarCopiada();
        Terminar();
        return;
    }
    if (a == 6)
        Generar(IdComando::PonerDesplazadas);
    SeleccionarCopiada();
    Terminar();
}

// Answers whether the grid moves its current row. Example: on row 3, second half, Up gives half 0
// and false. On row 3, first half, Up gives half 1 and true, so the grid goes to row 2's second
// half. Without half hours, or for keys other than Up and Down, it answers true.
bool ComandosSoluc::Tecla(int tecla)
{
    RejillaSoluc* rejilla = m_marco.RejillaActual();
    if (!UsarMediasHoras || !m_marco.ConfigActual() || !rejilla
        || (tecla != Qt::Key_Up && tecla != Qt::Key_Down))
        return true;
    int& mitad = m_marco.Seleccion().mitad;
    const bool segunda = mitad == 1;
    if (tecla == Qt::Key_Up) {
        if (segunda) {
            mitad = 0;
            return false;
        }
        // From a first half to the second half of the row above; on the
        // first row the selection stays.
        if (rejilla->FilaActual() <= 1)
            return false;
        mitad = 1;
        return true;
    }
    if (!segunda) {
        mitad = 1;
        return false;
    }
    // On the last row, second half, Down leaves the pick where it is.
    if (rejilla->FilaActual() >= rejilla->Filas() - 1)
        return false;
    mitad = 0;
    return true;
}

// Nothing happens when the grid's current cell names no timetable cell. In a one-row view the
// frame's shown entity follows the pick.
void ComandosSoluc::SeleccionPorTeclado()
{
    RejillaSoluc* rejilla = m_marco.RejillaActual();
    if (!rejilla || !m_marco.ConfigActual())
        return;
    // The pick follows the grid's current cell, which the key moved.
    SeleccionVista& seleccion = m_marco.Seleccion();
    if (!SeleccionarEnRejilla(seleccion, m_marco.EstadoVista(), rejilla->ColumnaActual(),
                              rejilla->FilaActual(), seleccion.mitad))
        return;
    if (VistaUnaFila(m_marco.Vista()))
        m_marco.FijarEntidadActual(seleccion.entidad);
    m_marco.SeleccionCambiada();
    Terminar();
    // As a press on the cell: the pane lists the session under the cursor,
    // the edited session stays.
    OrigenArrastre.TextoLibre =
        BuscarTextoLibre(seleccion.dia, seleccion.hora, m_marco.VectorActual(), seleccion.entidad);
    m_marco.InfoSesion().Mostrar(m_ventana, seleccion.sesion);
}
