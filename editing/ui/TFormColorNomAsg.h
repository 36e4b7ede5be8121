#pragma once

#include <QWidget>

#include <memory>

class Cursor;
namespace Ui {
class TFormColorNomAsg;
}

// The subject colour panel, docked beside the data frame on the subject
// names page: a sample of the current subject's colours and the "Color"
// button that opens the colour dialog on it.
class TFormColorNomAsg : public QWidget
{
public:
    explicit TFormColorNomAsg(QWidget* padre = nullptr);
    ~TFormColorNomAsg() override;

    // The samples take the colours of the current record of tabla (the
    // subject names); null: nothing to show or colour.
    void Mostrar(Cursor* tabla);
    void BColorAsigClick();

private:
    std::unique_ptr<Ui::TFormColorNomAsg> m_ui;
    Cursor* m_tabla = nullptr;
};
