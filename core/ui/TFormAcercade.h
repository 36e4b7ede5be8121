#pragma once

#include <QDialog>

#include <memory>

namespace Ui { class TFormAcercade; }

// The about box: product, version and the school's name (NombreCentro).
class TFormAcercade : public QDialog
{
public:
    explicit TFormAcercade(QWidget* padre = nullptr);
    ~TFormAcercade() override;

private:
    std::unique_ptr<Ui::TFormAcercade> m_ui;
};
