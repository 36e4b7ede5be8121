/*
 * Shows the backup interval and file name from MinutosRespaldo and NombreRespaldo, converting the
 * name from UTF-8 for display; Intervalo and Archivo read the edited values back for the caller.
 */
#include "core/ui/TFormRespaldo.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Globales.h"
#include "core/CodigoPagina.h"

#include "ui_TFormRespaldo.h"

TFormRespaldo::TFormRespaldo(QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormRespaldo>())
{
    m_ui->setupUi(this);
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TraducirFormulario(this);
    m_ui->SpinIntervalo->setValue(MinutosRespaldo);
    m_ui->EdArchivo->setText(TextoQt(Utf8AAnsi(NombreRespaldo)));
}

TFormRespaldo::~TFormRespaldo() = default;

int TFormRespaldo::Intervalo() const
{
    return m_ui->SpinIntervalo->value();
}

std::string TFormRespaldo::Archivo() const
{
    return TextoAnsi(m_ui->EdArchivo->text());
}
