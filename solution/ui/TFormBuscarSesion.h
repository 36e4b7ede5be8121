#pragma once

#include <QDialog>

#include <memory>
#include <string>

class TDataMod;

namespace Ui {
class TFormBuscarSesion;
}

// "Buscar sesion": the subject, teacher, group, room, session and type of a
// session to look for. The texts are answered in Windows-1252, at most 4
// characters, trimmed on both sides.
class TFormBuscarSesion : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBuscarSesion(QWidget* padre = nullptr);
    ~TFormBuscarSesion() override;

    // The look-up dialogs of the four boxes over the data module's lists.
    void FijarListas(const TDataMod& dm);

    std::string Asig() const;
    std::string Prof() const;
    std::string Grup() const;
    std::string Aula() const;
    std::string Sesion() const;

private:
    std::unique_ptr<Ui::TFormBuscarSesion> m_ui;
};
