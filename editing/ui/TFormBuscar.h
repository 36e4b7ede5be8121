#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class Cursor;
class Interlocutor;
class QTableView;
namespace Ui {
class TFormBuscar;
}

// The find-and-replace window of the data frame: it stays on top of the
// main window without holding the user (not modal) and searches, at each
// command, the column of the current grid's cursor. Closing it only hides
// it; the data frame frees it.
class TFormBuscar : public QDialog
{
public:
    // Where a command works: the grid, the table it shows, the field of
    // its current column and that column's input rule.
    struct Destino
    {
        QTableView* grid = nullptr;
        Cursor* tabla = nullptr;
        int columna = -1; // the grid's column
        int campo = -1;
        std::string mascara;
    };
    using Buscador = std::function<Destino()>;

    // destino answers where each command works (a null grid: nowhere).
    TFormBuscar(Buscador destino, Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormBuscar() override;

    // BuscarSiguiente over the current column: 1 when found (the grid's
    // cursor then stands on the row found).
    int BuscarSiguiente();
    void BBuscaClick();
    void BReemplazarClick();
    void ReemplazaTodo0Click();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // After a command the grid shows the table's current row in the column
    // searched.
    void Situar(const Destino& destino);
    void AvisarRechazo(int fallo);

    std::unique_ptr<Ui::TFormBuscar> m_ui;
    Buscador m_destino;
    Interlocutor& m_usuario;
};
