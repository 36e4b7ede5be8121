/*
 * Shows the lines of a manual change's placement report and closes with one of its three result
 * codes, each mapped directly from a button. "&Ver cambios" opens the change viewer, whose result
 * can close the report in turn, and closing the window counts as not putting. The constructor
 * fills the list and sets which choices are enabled before the dialog runs.
 */
#include "solution/ui/TFormInforme.h"

#include "solution/InformeColocacion.h"

#include "engine/Generacion.h"
#include "engine/ui/TFormVerCambios.h"

#include "core/ui/TraducirFormulario.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/TextoQt.h"

#include "ui_TFormInforme.h"

TFormInforme::TFormInforme(std::function<void()> salvarEstado, const InformeCambio& informe,
                           QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormInforme>()),
      m_salvarEstado(std::move(salvarEstado))
{
    m_ui->setupUi(this);
    connect(m_ui->BPoner, &QPushButton::clicked, this, [this] { done(ResultadoPoner); });
    connect(m_ui->BNoPoner, &QPushButton::clicked, this, [this] { done(ResultadoNoPoner); });
    connect(m_ui->BPonerDesplazadas, &QPushButton::clicked, this,
            [this] { done(ResultadoPonerDesplazadas); });
    connect(m_ui->BVerCambios, &QPushButton::clicked, this, &TFormInforme::BVerCambiosClick);
    // With no callback given, the button does nothing, and the dialog stays open either way.
    connect(m_ui->BSalvarEstado, &QPushButton::clicked, this, [this] {
        if (m_salvarEstado)
            m_salvarEstado();
    });
    TraducirFormulario(this);
    ActivarAyudaContexto(*this, 1065);
    FormActivate(informe);
}

TFormInforme::~TFormInforme() = default;

void TFormInforme::reject()
{
    done(ResultadoNoPoner);
}

void TFormInforme::FormActivate(const InformeCambio& informe)
{
    m_ui->ListBox->clear();
    for (const std::string& linea : informe.lineas)
        m_ui->ListBox->addItem(TextoQt(linea));
    // The global ColocacionImposible is read once, here; while it is set, the put, view and
    // put-displaced buttons are all disabled.
    const bool imposible = ColocacionImposible;
    m_ui->BPoner->setEnabled(!imposible);
    m_ui->BVerCambios->setEnabled(!imposible);
    const bool desplazadas = LlenarLineasDesplazadas();
    // Putting the displaced sessions needs both a possible placement and a true result from
    // LlenarLineasDesplazadas; the default button is then "&No poner" when placement is impossible
    // and "&Poner" otherwise.
    m_ui->BPonerDesplazadas->setEnabled(!imposible && desplazadas);
    (imposible ? m_ui->BNoPoner : m_ui->BPoner)->setDefault(true);
}

void TFormInforme::BVerCambiosClick()
{
    // Acceptance in the viewer puts the change, and its ResultadoGenerar puts the change and
    // places the displaced sessions again.
    switch (VerCambios(this, TFormVerCambios::ModoCambioManual)) {
    case QDialog::Accepted:
        done(ResultadoPoner);
        break;
    case TFormVerCambios::ResultadoGenerar:
        done(ResultadoPonerDesplazadas);
        break;
    default:
        break; // the report stays open
    }
}
