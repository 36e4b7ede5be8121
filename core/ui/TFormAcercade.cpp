#include "core/ui/TFormAcercade.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Programa.h"

#include "ui_TFormAcercade.h"

#include <QApplication>
#include <QStyle>

TFormAcercade::TFormAcercade(QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormAcercade>())
{
    m_ui->setupUi(this);
    connect(m_ui->Botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_ui->ImagenPrograma->setPixmap(
        style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    TraducirFormulario(this);
    // The school's name where one is set; never the designed placeholder.
    m_ui->OvcLabelNombre->setText(NombreCentro.empty() ? QString() : TextoQt(NombreCentro));
}

TFormAcercade::~TFormAcercade() = default;
