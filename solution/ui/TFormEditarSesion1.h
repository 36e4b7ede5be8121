#pragma once

#include "core/Modelo.h"

#include <QDialog>

#include <memory>
#include <string>

class Interlocutor;
class ModeloTabla;
class QComboBox;
class TDataMod;
namespace Ui {
class TFormEditarSesion1;
}

// "Editar": the session editor. Its tab "Sesión" shows the copied session
// (SesionCopiada), lets the user pick another by search, by the next
// identical one or by a line of its connection, reassign an unplaced
// session and split it; its tab "Texto libre" writes the free text of the
// cell. Everything is written into the model at once; what it selects ends
// in SesionSeleccionada and SesionCopiada for the next paste.
class TFormEditarSesion1 : public QDialog
{
    Q_OBJECT

public:
    // vec, entidad, dia and media: the timetable and cell the command was
    // given (the free text's cell).
    TFormEditarSesion1(TDataMod& dm, Interlocutor& usuario, const RegEntidad* vec, int entidad,
                       int dia, int media, QWidget* padre = nullptr);
    ~TFormEditarSesion1() override;

    int SesionEditada() const { return m_sesion; }

    void PrepararEdicionSesion();
    void MostrarSesionEdicion();
    void MostrarTextosLibres();
    // Applies the reassignment boxes; false when refused.
    bool ReasignarSesion();

    void BOtraSesionClick();
    void BLimpiarClick();
    void BOtraAsigClick();
    void BCerrarClick();
    void BDisgregarClick();
    void BOKTextosClick();
    // The editor's help page.
    void BAyudaClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void TraducirEditarSesion();
    void DataSourceAsigEditSesDataChange();
    void DibujarConex();
    void AnotarTexto(QComboBox& caja);

    std::unique_ptr<Ui::TFormEditarSesion1> m_ui;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    const RegEntidad* m_vec;
    int m_entidad;
    int m_dia;
    int m_media;
    int m_sesion = -1;
    bool m_preparando = false;
    bool m_preparado = false;
    std::unique_ptr<ModeloTabla> m_modelo;
};

// The "Editar" command of a timetable cell: the part of the cell (or, on a
// free cell, the copied unplaced session) and the cell's free text are
// edited; answers when the editor closed.
void EditarSesionCelda(TDataMod& dm, Interlocutor& usuario, const RegEntidad* vec, int entidad,
                       int dia, int media, QWidget* padre);
// The "Editar" command of a solution window: the editor on the cell the
// command found picked (TMarcoSoluc::CeldaElegida: day, half-hour cell and
// entity of the window's view), nothing off the timetable pages. The grid
// is disabled while the editor is open, and the summary written afterwards.
class TMarcoSoluc;
void EditarSesionMarco(TMarcoSoluc& marco, TDataMod& dm, Interlocutor& usuario, int dia, int celda,
                       int entidad);
// The "Editar" command of a report row: the editor on part parte.
void EditarSesionFila(TDataMod& dm, Interlocutor& usuario, const RegEntidad* vec, int entidad,
                      int parte, QWidget* padre);
