#pragma once

#include "tables/InformeFet.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTableWidget;
namespace Ui {
class TFormOmitidasFet;
}

// What an import of a .fet file brought, and a row per kind of what it left
// out with how many and why, to read, copy to the clipboard (BCopiar) or
// print (BImprimir, through imprimir, which prints the grid as it shows).
class TFormOmitidasFet : public QDialog
{
public:
    using Imprimir = std::function<void(const QTableWidget& rejilla, QWidget* padre)>;

    // resumen and the rows' texts are Windows-1252.
    TFormOmitidasFet(const std::string& resumen, std::vector<FilaOmitida> filas, Imprimir imprimir,
                     QWidget* padre = nullptr);
    ~TFormOmitidasFet() override;

private:
    void BCopiarClick();
    void BImprimirClick();

    std::unique_ptr<Ui::TFormOmitidasFet> m_ui;
    std::vector<FilaOmitida> m_filas;
    Imprimir m_imprimir;
};
