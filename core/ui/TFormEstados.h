#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class Interlocutor;
struct PasosPrograma;
namespace Ui { class TFormEstados; }

// The saved-states dialog: the states of the current data file with the time
// each was saved; recovers one as the current data set, deletes one or all.
class TFormEstados : public QDialog
{
public:
    // antesDeLeer closes the windows before a state replaces the data set;
    // despuesDeLeer opens them again on it.
    TFormEstados(Interlocutor& usuario, const PasosPrograma& pasos,
                 std::function<void()> antesDeLeer, std::function<void()> despuesDeLeer,
                 QWidget* padre = nullptr);
    ~TFormEstados() override;

private:
    void FormCreate();
    int NumeroSeleccionado() const;
    void BRecuperarClick();
    void BBorrarClick();
    void BBorrartodosClick();

    std::unique_ptr<Ui::TFormEstados> m_ui;
    Interlocutor& m_usuario;
    const PasosPrograma& m_pasos;
    std::function<void()> m_antesDeLeer;
    std::function<void()> m_despuesDeLeer;
};
