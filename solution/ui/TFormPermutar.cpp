/*
 * Shows the permutation choices: each of the four buttons ends the dialog with its own result
 * code, and closing the window gives ResultadoCerrar through reject. The window has a fixed size
 * and a title bar only.
 */
#include "solution/ui/TFormPermutar.h"

#include "core/ui/TraducirFormulario.h"
#include "core/ui/AyudaContexto.h"

#include "ui_TFormPermutar.h"

TFormPermutar::TFormPermutar(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                         | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::TFormPermutar>())
{
    m_ui->setupUi(this);
    const std::pair<QPushButton*, int> botones[] = {{m_ui->BMarcar, ResultadoMarcar},
                                                    {m_ui->BPermutar, ResultadoPermutar},
                                                    {m_ui->BLimpiar, ResultadoLimpiar},
                                                    {m_ui->BCerrar, ResultadoCerrar}};
    for (const auto& [boton, resultado] : botones)
        connect(boton, &QPushButton::clicked, this, [this, r = resultado] { done(r); });
    TraducirFormulario(this);
    ActivarAyudaContexto(*this, 1068);
    // The size is fixed only after translation, so longer captions do not resize the window.
    setFixedSize(134, 159);
}

TFormPermutar::~TFormPermutar() = default;
