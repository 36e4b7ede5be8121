#pragma once

#include "editing/PaginasDatos.h"
#include "tables/ObservadoresDataMod.h"

#include "core/Modelo.h"

#include <QPointer>

class Interlocutor;
class PanelLateral;
class TDataMod;
class TFormColorNomAsg;
class TFormDistriConex;
class TFormPref;
class TMarcoDatos;
struct ServiciosMarcoDatos;

// The side windows of the data frame in the main window's side panel: the
// preferences editor on the teachers, groups, rooms, lines and cross-table
// pages, the subject colour panel on the subject-names page and the
// connection distribution panel on the connections page, one at a time.
// Each is made on first need and freed with the frame. As an observer of
// the data module, a new teacher, group or room reloads the editor.
class PanelesDatos : public ObservadorDataMod
{
public:
    // marco, dm, servicios and usuario must outlive the panels.
    PanelesDatos(TMarcoDatos& marco, TDataMod& dm, const ServiciosMarcoDatos& servicios,
                 Interlocutor& usuario);
    ~PanelesDatos() override;
    PanelesDatos(const PanelesDatos&) = delete;
    PanelesDatos& operator=(const PanelesDatos&) = delete;

    // The main window's side panel; null: no side window is shown.
    void FijarPanel(PanelLateral* panel);

    // The page's side window shown, the others hidden.
    void MostrarPagina(PaginaMarco pagina);
    void MostrarPanelPref();
    void MostrarPanelColorNomAsg();
    void MostrarPanelDistriConex();
    // Reloads the preferences editor from the frame's current record, when
    // it is in view and no table is being rewritten.
    void ActualizarPanelPref();
    void EntidadNueva() override { ActualizarPanelPref(); }
    // A teacher, group or room was changed in its grid: the editor keeps
    // showing the record it loaded, under the record's new name.
    void SeguirRegistroPref();
    // The line of the cross table's current cell (Ninguno none), which the
    // editor shows on the cross-table page.
    void FijarLineaPGA(int linea) { m_lineaPGA = linea; }
    // Every side window hidden (what the editor shows written back).
    void OcultarTodos();
    // After the general parameters change: the grid fitted to the week, the
    // conditions box shown only while conditions are in use, and the
    // record in view shown again.
    void AjustarRejillaPref();

    // The side windows while they exist; null otherwise.
    TFormPref* FormPref() const;
    TFormColorNomAsg* FormColorNomAsg() const;
    TFormDistriConex* FormDistriConex() const;

private:
    TMarcoDatos& m_marco;
    TDataMod& m_dm;
    const ServiciosMarcoDatos& m_servicios;
    Interlocutor& m_usuario;
    QPointer<PanelLateral> m_panel;
    QPointer<TFormPref> m_pref;
    QPointer<TFormColorNomAsg> m_color;
    QPointer<TFormDistriConex> m_distri;
    bool m_cargando = false;
    int m_lineaPGA = Ninguno;
};
