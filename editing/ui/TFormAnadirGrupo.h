#pragma once

#include "editing/AnadirGrupo.h"

#include <QDialog>

#include <memory>
#include <string>

class Interlocutor;
class TDataMod;
struct ServiciosMarcoDatos;
namespace Ui {
class TFormAnadirGrupo;
}

// "Añadir grupo": creates groups with their lines from one level/course of
// a curriculum template; several groups in one opening.
class TFormAnadirGrupo : public QDialog
{
public:
    TFormAnadirGrupo(TDataMod& dm, Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormAnadirGrupo() override;

    void ComboPlantillaChange(const QString& nombre);
    void ComboNivCurChange(const QString& nivCur);
    void BCrearGrupoClick();
    void BDerechaClick();
    void BTodasDerechaClick();
    void BIzquierdaClick();
    void BTodasIzquierdaClick();

private:
    void TurnoGrupoChange();
    void AbrevChange(const QString& abrev);
    void GrupoElegido(int fila);
    void MostrarOptativas();

    std::unique_ptr<Ui::TFormAnadirGrupo> m_ui;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    AnadirGrupo m_logica;
    std::string m_nivel;
    std::string m_curso;
};

// The data frame's "Añadir Grupo (desde plantilla)": the dialog runs
// modally; the subject names, lines and groups are then read back into the
// model (LeerTrasAnadir).
void EjecutarAnadirGrupo(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                         Interlocutor& usuario, QWidget* padre);
