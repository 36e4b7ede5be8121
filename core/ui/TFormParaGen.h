#pragma once

#include "core/ParametrosGenerales.h"

#include <QDialog>

#include <memory>

class Interlocutor;
namespace Ui { class TFormParaGen; }

// The general parameters dialog: the week's size, the cuts of the day, the
// teachers' default daily limits and the option switches. OK applies them
// through AplicarParametrosGenerales; when the cuts are wrong the dialog stays
// open with what was entered, and when the user declines to lose sessions it
// closes as cancelled.
class TFormParaGen : public QDialog
{
public:
    TFormParaGen(Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormParaGen() override;

    ParametrosGenerales Parametros() const;

private:
    void BOKClick();

    std::unique_ptr<Ui::TFormParaGen> m_ui;
    Interlocutor& m_usuario;
};
