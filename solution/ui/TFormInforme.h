#pragma once

#include <QDialog>

#include <functional>
#include <memory>

struct InformeCambio;
namespace Ui { class TFormInforme; }

// The placement report of a manual change: its lines, and the choice to put
// the change (1), not put it (2) or put it and have the generation place the
// displaced sessions again (6). With ColocacionImposible set only "&No
// poner" and "&Salvar estado" are offered. Closing the window is "&No poner".
class TFormInforme : public QDialog
{
public:
    static constexpr int ResultadoPoner = 1;
    static constexpr int ResultadoNoPoner = 2;
    static constexpr int ResultadoPonerDesplazadas = 6;

    // salvarEstado is what "&Salvar estado" does.
    TFormInforme(std::function<void()> salvarEstado, const InformeCambio& informe,
                 QWidget* padre = nullptr);
    ~TFormInforme() override;

    void reject() override;

private:
    void FormActivate(const InformeCambio& informe);
    void BVerCambiosClick();

    std::unique_ptr<Ui::TFormInforme> m_ui;
    std::function<void()> m_salvarEstado;
};
