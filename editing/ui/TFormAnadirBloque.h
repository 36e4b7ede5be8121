#pragma once

#include "editing/AnadirBloques.h"

#include <QDialog>

#include <memory>

class Interlocutor;
class TDataMod;
struct ServiciosMarcoDatos;
namespace Ui {
class TFormAnadirBloque;
}

// "Añadir profesores" and "Añadir aulas": blocks of numbered teachers or
// rooms, or single ones typed into the grid, prepared in a work table and
// written to the teachers' or rooms' table only on OK.
class TFormAnadirBloque : public QDialog
{
public:
    TFormAnadirBloque(TDataMod& dm, ClaseBloque clase, Interlocutor& usuario,
                      QWidget* padre = nullptr);
    ~TFormAnadirBloque() override;

    // "Añadir este bloque" with the pattern the boxes hold.
    void BAnadirBloqueClick();
    // "OK": the work rows into the table; the dialog closes unless refused.
    void BOKClick();

private:
    void ComboDepartChange(const QString& texto);
    PatronBloque Patron() const;

    std::unique_ptr<Ui::TFormAnadirBloque> m_ui;
    TDataMod& m_dm;
    ClaseBloque m_clase;
    Interlocutor& m_usuario;
};

// The data frame's "Añadir profesores (desde plantilla)" and "Añadir aulas
// (desde plantilla)": the dialog runs modally and its table is then read
// back into the model (LeerTrasAnadir).
void EjecutarAnadirProfes(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                          Interlocutor& usuario, QWidget* padre);
void EjecutarAnadirAulas(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                         Interlocutor& usuario, QWidget* padre);
