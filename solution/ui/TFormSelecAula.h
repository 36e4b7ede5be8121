#pragma once

#include <QDialog>

#include <memory>

namespace Ui { class TFormSelecAula; }

// The room for a session whose room is a pattern: why one is needed, the
// free rooms, and the name typed. Without free rooms only "Cancelar" is
// offered.
class TFormSelecAula : public QDialog
{
public:
    TFormSelecAula(const QString& motivo, const QString& lista, bool hayAulas,
                   const QString& aula, QWidget* padre = nullptr);
    ~TFormSelecAula() override;

    QString Aula() const;

private:
    std::unique_ptr<Ui::TFormSelecAula> m_ui;
};
