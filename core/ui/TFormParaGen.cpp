/*
 * Edits the general parameters. The constructor loads ParametrosActuales into the controls,
 * Parametros reads them back, and BOKClick passes them to AplicarParametrosGenerales, whose answer
 * decides between accept, reject and staying open. m_cortes holds every cut as typed, and the six
 * boxes show only those within the current hours: EdHorasChange filters them into the boxes, and
 * EdCorteChange merges the boxes' values with the hidden cuts.
 */
#include "core/ui/TFormParaGen.h"

#include "core/ui/AyudaContexto.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Texto.h"
#include "core/Traduccion.h"

#include "ui_TFormParaGen.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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
    // The cuts are copied first, because EdHorasChange reads m_cortes to fill the boxes.
    std::copy(std::begin(p.Cortes), std::end(p.Cortes), m_cortes);
    EdHorasChange(p.Horas);
    m_ui->EdMaxHoras->setValue(p.MaxHoras);
    m_ui->EdMinHoras->setValue(p.MinHoras);
    m_ui->CBMediasHoras->setChecked(p.MediasHoras);
    m_ui->CBPrGrAs->setChecked(p.PrGrAs);
    m_ui->CBProfIndet->setChecked(p.ProfIndet);
    m_ui->CBAulaIndet->setChecked(p.AulaIndet);
    m_ui->CBConexFlex->setChecked(p.ConexFlex);
    m_ui->CBMacrosPref->setChecked(p.MacrosPref);

    // Connected only after loading, so filling the controls runs neither handler.
    connect(m_ui->EdHoras, &QSpinBox::valueChanged, this, &TFormParaGen::EdHorasChange);
    for (QSpinBox* caja : CajasCortes())
        connect(caja, &QSpinBox::valueChanged, this, &TFormParaGen::EdCorteChange);
}

TFormParaGen::~TFormParaGen() = default;

std::array<QSpinBox*, 6> TFormParaGen::CajasCortes() const
{
    return {m_ui->EdCorte1, m_ui->EdCorte2, m_ui->EdCorte3,
            m_ui->EdCorte4, m_ui->EdCorte5, m_ui->EdCorte6};
}

ParametrosGenerales TFormParaGen::Parametros() const
{
    ParametrosGenerales p;
    p.Dias = m_ui->EdDias->value();
    p.Horas = m_ui->EdHoras->value();
    std::copy(std::begin(m_cortes), std::end(m_cortes), p.Cortes);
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

void TFormParaGen::EdHorasChange(int horas)
{
    // Typing "12" passes through 1: the cuts typed stay aside, so no hour
    // typed on the way loses one.
    int visibles[6];
    std::copy(std::begin(m_cortes), std::end(m_cortes), visibles);
    // Only the copy is filtered; m_cortes keeps every cut.
    QuitarCortesFueraDelDia(visibles, horas);
    const std::array<QSpinBox*, 6> cajas = CajasCortes();
    // The caption's 0..20 is the longest day; the boxes say the bound
    // that applies.
    const QString hasta = TextoQt(RellenarTexto(
        TraducirFormato("SCortesHasta", "De 0 a %s: un corte no pasa de las horas del día."),
        {std::to_string(horas)}));
    for (int k = 0; k < 6; ++k) {
        // Signals are blocked, so filling the boxes does not run EdCorteChange and overwrite
        // m_cortes with the filtered values.
        const QSignalBlocker bloqueo(cajas[k]);
        // The maximum is set first, so setValue does not clamp a cut equal to the new hours.
        cajas[k]->setMaximum(horas);
        cajas[k]->setValue(visibles[k]);
        cajas[k]->setToolTip(hasta);
    }
}

void TFormParaGen::EdCorteChange()
{
    // The boxes are the cuts typed now; those the hours hide follow them,
    // in the boxes left after the last cut shown, as long as there is one.
    int oculto[6];
    std::copy(std::begin(m_cortes), std::end(m_cortes), oculto);
    // The cuts the current hours hide, as the filter returns them.
    const std::vector<int> ocultos = QuitarCortesFueraDelDia(oculto, m_ui->EdHoras->value());
    const std::array<QSpinBox*, 6> cajas = CajasCortes();
    int libre = 0;
    for (int k = 0; k < 6; ++k) {
        m_cortes[k] = cajas[k]->value();
        // libre ends one past the last nonzero box: boxes 3,5,0,0,0,0 give libre 2, so the hidden
        // cuts fill from index 2. Hidden cuts beyond the sixth entry are not kept.
        if (m_cortes[k] > 0)
            libre = k + 1;
    }
    for (int corte : ocultos)
        if (libre < 6)
            m_cortes[libre++] = corte;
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
