/*
 * Asks for a room by showing why one is needed and the list of free rooms, with a room name
 * already filled in. The accept button accepts and "Cancelar" rejects; Aula reads the typed name
 * after the dialog closes.
 */
#include "solution/ui/TFormSelecAula.h"

#include "core/ui/TraducirFormulario.h"

#include "ui_TFormSelecAula.h"

TFormSelecAula::TFormSelecAula(const QString& motivo, const QString& lista, bool hayAulas,
                               const QString& aula, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormSelecAula>())
{
    m_ui->setupUi(this);
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TraducirFormulario(this);
    m_ui->labAulaActual->setText(motivo);
    m_ui->labAulasDisp->setText(lista);
    m_ui->EditAula->setText(aula);
    // With no free rooms, the prompt, the room label, the edit and the accept button are hidden,
    // and "Cancelar" becomes the default, so Enter cancels.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->LEscriba), static_cast<QWidget*>(m_ui->LAula),
                       static_cast<QWidget*>(m_ui->EditAula), static_cast<QWidget*>(m_ui->BOK)})
        w->setVisible(hayAulas);
    if (!hayAulas)
        m_ui->BCancelar->setDefault(true);
}

TFormSelecAula::~TFormSelecAula() = default;

QString TFormSelecAula::Aula() const
{
    // The name is returned exactly as typed: it is neither trimmed nor checked against the list.
    return m_ui->EditAula->text();
}
