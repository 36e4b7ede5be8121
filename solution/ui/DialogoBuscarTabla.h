#pragma once

#include <QDialog>

#include <string>
#include <vector>

class Cursor;
class QComboBox;
class QLineEdit;
class QTableWidget;

// The search dialog of a frame's navigator: the rows of one of the frame's
// cursors in its order; typing goes to the first row whose chosen column
// begins with the text; accepting moves the cursor to that row.
class DialogoBuscarTabla : public QDialog
{
    Q_OBJECT

public:
    struct Columna
    {
        std::string campo;
        QString titulo;
        int ancho; // characters
        bool buscarPor;
    };

    DialogoBuscarTabla(Cursor& tabla, std::vector<Columna> columnas, const QString& titulo,
                       QWidget* padre = nullptr);

    // The text typed: the first matching row becomes the current one.
    void Buscar(const QString& texto);
    // The record of the current row, -1 none.
    int Registro() const;
    // Moves the cursor to the chosen row (on OK).
    void accept() override;

private:
    Cursor& m_tabla;
    std::vector<Columna> m_columnas;
    std::vector<int> m_registros;
    QLineEdit* m_texto = nullptr;
    QComboBox* m_por = nullptr;
    QTableWidget* m_filas = nullptr;
};
