#pragma once

#include <QDialog>

#include <memory>

namespace Ui { class TFormPermutar; }

// The permutation's four choices, as the results the permute command reads.
class TFormPermutar : public QDialog
{
public:
    static constexpr int ResultadoMarcar = 6;
    static constexpr int ResultadoPermutar = 1;
    static constexpr int ResultadoLimpiar = 7;
    static constexpr int ResultadoCerrar = 2;

    explicit TFormPermutar(QWidget* padre = nullptr);
    ~TFormPermutar() override;

    void reject() override { done(ResultadoCerrar); }

private:
    std::unique_ptr<Ui::TFormPermutar> m_ui;
};
