#include "core/ui/TFormAcercade.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Programa.h"

#include "ui_TFormAcercade.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

TFormAcercade::TFormAcercade(QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormAcercade>())
{
    m_ui->setupUi(this);
    connect(m_ui->Botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The program's own icon, the one its windows carry; a window built
    // without the program (a test of the box alone) has none.
    const QIcon programa = QApplication::windowIcon();
    m_ui->ImagenPrograma->setPixmap(
        (programa.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : programa)
            .pixmap(48, 48));
    TraducirFormulario(this);
    // The school's name where one is set; never the designed placeholder.
    m_ui->OvcLabelNombre->setText(NombreCentro.empty() ? QString() : TextoQt(NombreCentro));
}

TFormAcercade::~TFormAcercade() = default;
