#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui { class TFormRespaldo; }

// The backup dialog: the interval in minutes and the backup file's name. It
// shows and collects; the command that opened it applies what was collected
// through FijarRespaldo.
class TFormRespaldo : public QDialog
{
public:
    explicit TFormRespaldo(QWidget* padre = nullptr);
    ~TFormRespaldo() override;

    int Intervalo() const;
    std::string Archivo() const; // Windows-1252

private:
    std::unique_ptr<Ui::TFormRespaldo> m_ui;
};
