#pragma once

#include "core/ParametrosGenerales.h"

#include <QDialog>

#include <array>
#include <memory>

class Interlocutor;
class QSpinBox;
namespace Ui { class TFormParaGen; }

// The general parameters dialog: the week's size, the cuts of the day, the
// teachers' default daily limits and the option switches. OK applies them
// through AplicarParametrosGenerales; when the cuts are wrong the dialog stays
// open with what was entered, and when the user declines to lose what a
// change removes it closes as cancelled, nothing applied. The cut boxes never
// go past the hours typed: a cut past them leaves its box, the cuts after it
// moving left, and comes back when the hours do; OK then asks before it is
// dropped.
class TFormParaGen : public QDialog
{
public:
    TFormParaGen(Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormParaGen() override;

    // What the dialog holds; its cuts are those typed, the ones past the
    // hours typed among them.
    ParametrosGenerales Parametros() const;

private:
    void BOKClick();
    void EdHorasChange(int horas);
    void EdCorteChange();
    std::array<QSpinBox*, 6> CajasCortes() const;

    std::unique_ptr<Ui::TFormParaGen> m_ui;
    Interlocutor& m_usuario;
    // The cuts as typed; the boxes show those within the hours typed.
    int m_cortes[6] = {};
};
