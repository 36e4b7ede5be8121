/*
 * Shows one side window of the data frame at a time in the side panel. MostrarPagina picks the
 * window for the page. Each MostrarPanel* hides the other two windows, creates its own window as a
 * child of the panel on first use, then docks it with Acoplar. The members are QPointers, so a
 * window destroyed elsewhere reads as null and is skipped. m_cargando marks a load in progress:
 * ActualizarPanelPref and SeguirRegistroPref return at once while it is set.
 */
#include "editing/ui/PanelesDatos.h"

#include "editing/Preferencias.h"
#include "editing/ui/TFormColorNomAsg.h"
#include "editing/ui/TFormDistriConex.h"
#include "editing/ui/TFormPref.h"
#include "editing/ui/TMarcoDatos.h"

#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include "core/ui/PanelLateral.h"
#include "core/ui/TraducirFormulario.h"

#include <QTableView>

PanelesDatos::PanelesDatos(TMarcoDatos& marco, TDataMod& dm, const ServiciosMarcoDatos& servicios,
                           Interlocutor& usuario)
    : m_marco(marco), m_dm(dm), m_servicios(servicios), m_usuario(usuario)
{
}

PanelesDatos::~PanelesDatos()
{
    // The editor writes back what it shows as it closes.
    for (QWidget* ventana : std::initializer_list<QWidget*>{m_pref, m_color, m_distri})
        if (ventana) {
            ventana->close();
            // Deleted through the QPointer; a window already gone reads as null above and is
            // skipped.
            delete ventana;
        }
}

TFormPref* PanelesDatos::FormPref() const
{
    return m_pref;
}

TFormColorNomAsg* PanelesDatos::FormColorNomAsg() const
{
    return m_color;
}

TFormDistriConex* PanelesDatos::FormDistriConex() const
{
    return m_distri;
}

void PanelesDatos::FijarPanel(PanelLateral* panel)
{
    m_panel = panel;
}

void PanelesDatos::MostrarPagina(PaginaMarco pagina)
{
    switch (pagina) {
    case PaginaMarco::NomAsg:
        MostrarPanelColorNomAsg();
        break;
    case PaginaMarco::Profes:
    case PaginaMarco::Grupos:
    case PaginaMarco::Aulas:
    case PaginaMarco::Asig:
    case PaginaMarco::PGA:
        MostrarPanelPref();
        break;
    case PaginaMarco::Conex:
        MostrarPanelDistriConex();
        break;
    default:
        // Any page not listed above shows no side window.
        OcultarTodos();
        break;
    }
}

void PanelesDatos::OcultarTodos()
{
    for (QWidget* ventana : std::initializer_list<QWidget*>{m_pref, m_color, m_distri})
        if (ventana)
            ventana->hide();
}

void PanelesDatos::MostrarPanelPref()
{
    // Without a panel nothing is created or docked, and the other windows keep their state.
    if (!m_panel)
        return;
    if (m_color)
        m_color->hide();
    if (m_distri)
        m_distri->hide();
    if (!m_pref) {
        m_pref = new TFormPref(m_usuario, m_panel);
        m_pref->setObjectName(QStringLiteral("FormPref"));
    }
    m_panel->Acoplar(m_pref);
    // Translated on every showing, not only when created.
    TraducirFormulario(m_pref);
    ActualizarPanelPref();
}

void PanelesDatos::ActualizarPanelPref()
{
    // A hidden or absent editor is not loaded, and neither is it while GrabandoTablas is set. The
    // flag set below makes any call back into this method during the load return here.
    if (!m_pref || m_pref->isHidden() || m_dm.GrabandoTablas || m_cargando)
        return;
    m_cargando = true;
    // What the editor showed reaches its record before another is loaded.
    m_pref->Salir();
    // campo stays empty unless the grid's model is a ModeloTabla and its current column maps to a
    // field index inside the table's field list.
    std::string campo;
    QTableView* grid = m_marco.GridActual();
    Cursor* tabla = m_marco.TablaActual();
    if (grid && tabla && tabla->Tabla()) {
        if (auto* modelo = dynamic_cast<ModeloTabla*>(grid->model())) {
            const int k = modelo->CampoDeColumna(grid->currentIndex().column());
            if (k >= 0 && k < static_cast<int>(tabla->Tabla()->Campos().size()))
                campo = tabla->Tabla()->Campos()[k].nombre;
        }
    }
    // On the cross-table page the editor uses m_lineaPGA, which FijarLineaPGA keeps up to date.
    CargarPreferencias(m_pref->Editor(), m_dm, m_marco.PaginaActual(), tabla,
                       m_marco.TablaMaestra(), campo, m_lineaPGA);
    m_pref->AjustarRejillaPref();
    m_pref->MostrarPreferencias();
    m_cargando = false;
}

void PanelesDatos::SeguirRegistroPref()
{
    if (m_pref && !m_pref->isHidden() && !m_cargando)
        m_pref->SeguirEntidad();
}

void PanelesDatos::AjustarRejillaPref()
{
    if (!m_pref)
        return;
    m_pref->AjustarRejillaPref();
    // The cells of the shown record are laid out again for the new week.
    ActualizarPanelPref();
}

void PanelesDatos::MostrarPanelColorNomAsg()
{
    if (!m_panel)
        return;
    if (m_pref)
        m_pref->hide();
    if (m_distri)
        m_distri->hide();
    if (!m_color) {
        m_color = new TFormColorNomAsg(m_panel);
        m_color->setObjectName(QStringLiteral("FormColorNomAsg"));
    }
    Cursor* tabla = m_marco.TablaActual();
    // With no current table the colour panel is hidden rather than docked empty.
    if (!tabla) {
        m_color->hide();
        return;
    }
    m_panel->Acoplar(m_color);
    m_color->Mostrar(tabla);
}

void PanelesDatos::MostrarPanelDistriConex()
{
    if (!m_panel)
        return;
    if (m_pref)
        m_pref->hide();
    if (m_color)
        m_color->hide();
    if (!m_distri) {
        m_distri = new TFormDistriConex(m_dm, m_servicios, m_usuario, m_panel);
        m_distri->setObjectName(QStringLiteral("FormDistriConex"));
        // On the connections page the lines of the connection shown follow
        // its kind's order.
        m_distri->AlMostrarConexion = [this](int flexible) {
            // A negative value leaves the index as it is. A nonzero value selects NCONFLEX and
            // zero selects NCON, and only on the connections page.
            if (flexible >= 0 && m_dm.Pagina == PaginaDatos::Conexiones)
                m_dm.TablaAsigEstruct.FijarIndice(flexible ? "NCONFLEX" : "NCON");
        };
    }
    m_panel->Acoplar(m_distri);
    m_distri->Mostrar();
}
