#include "core/ui/TFormParaGen.h"

#include "core/ui/AyudaContexto.h"
#include "core/ui/TraducirFormulario.h"

#include "ui_TFormParaGen.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <array>

TFormParaGen::TFormParaGen(Interlocutor& usuario, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormParaGen>()), m_usuario(usuario)
{
    m_ui->setupUi(this);
    ActivarAyudaContexto(*this, 1011);
    connect(m_ui->BOK, &QPushButton::clicked, this, &TFormParaGen::BOKClick);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TraducirFormulario(this);

    const ParametrosGenerales p = ParametrosActuales();
    m_ui->EdDias->setValue(p.Dias);
    m_ui->EdHoras->setValue(p.Horas);
    const std::array<QSpinBox*, 6> cortes = {m_ui->EdCorte1, m_ui->EdCorte2, m_ui->EdCorte3,
                                             m_ui->EdCorte4, m_ui->EdCorte5, m_ui->EdCorte6};
    for (int k = 0; k < 6; ++k)
        cortes[k]->setValue(p.Cortes[k]);
    m_ui->EdMaxHoras->setValue(p.MaxHoras);
    m_ui->EdMinHoras->setValue(p.MinHoras);
    m_ui->CBMediasHoras->setChecked(p.MediasHoras);
    m_ui->CBPrGrAs->setChecked(p.PrGrAs);
    m_ui->CBProfIndet->setChecked(p.ProfIndet);
    m_ui->CBAulaIndet->setChecked(p.AulaIndet);
    m_ui->CBConexFlex->setChecked(p.ConexFlex);
    m_ui->CBMacrosPref->setChecked(p.MacrosPref);
}

TFormParaGen::~TFormParaGen() = default;

ParametrosGenerales TFormParaGen::Parametros() const
{
    ParametrosGenerales p;
    p.Dias = m_ui->EdDias->value();
    p.Horas = m_ui->EdHoras->value();
    const std::array<QSpinBox*, 6> cortes = {m_ui->EdCorte1, m_ui->EdCorte2, m_ui->EdCorte3,
                                             m_ui->EdCorte4, m_ui->EdCorte5, m_ui->EdCorte6};
    for (int k = 0; k < 6; ++k)
        p.Cortes[k] = cortes[k]->value();
    p.MaxHoras = m_ui->EdMaxHoras->value();
    p.MinHoras = m_ui->EdMinHoras->value();
    p.MediasHoras = m_ui->CBMediasHoras->isChecked();
    p.PrGrAs = m_ui->CBPrGrAs->isChecked();
    p.ProfIndet = m_ui->CBProfIndet->isChecked();
    p.AulaIndet = m_ui->CBAulaIndet->isChecked();
    p.ConexFlex = m_ui->CBConexFlex->isChecked();
    p.MacrosPref = m_ui->CBMacrosPref->isChecked();
    return p;
}

void TFormParaGen::BOKClick()
{
    switch (AplicarParametrosGenerales(Parametros(), m_usuario)) {
    case ResultadoParametros::Aceptado:
        accept();
        break;
    case ResultadoParametros::Cancelado:
        reject();
        break;
    case ResultadoParametros::MostrarOtraVez:
        break; // the values entered stay for the user to mend
    }
}
