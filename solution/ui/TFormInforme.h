#pragma once

#include <QDialog>

#include <memory>

class VentanaPrincipal;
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

    // ventana saves the state for "&Salvar estado"; it must outlive the dialog.
    TFormInforme(VentanaPrincipal& ventana, const InformeCambio& informe, QWidget* padre = nullptr);
    ~TFormInforme() override;

    void reject() override;

private:
    void FormActivate(const InformeCambio& informe);
    void BVerCambiosClick();

    std::unique_ptr<Ui::TFormInforme> m_ui;
    VentanaPrincipal& m_ventana;
};
