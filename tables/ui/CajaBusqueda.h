#pragma once

#include "tables/ui/DialogoBuscarTabla.h"

#include <QComboBox>

#include <string>
#include <vector>

class Cursor;
class TDataMod;

// A look-up box over a list table: a combo box of the list's values for
// typing, whose drop-down button (or Alt+Down, F4) opens the look-up dialog
// of the list instead of a plain list; the row chosen there gives the
// box's value, the field the box returns. Without a list it is a plain
// combo box.
class CajaBusqueda : public QComboBox
{
    Q_OBJECT

public:
    explicit CajaBusqueda(QWidget* padre = nullptr);

    // lista: the data module's list table (its file is read afresh each
    // time the dialog opens, so the list's own cursor never moves);
    // columnas: what the dialog shows; campo: the field the box returns.
    void FijarLista(const Cursor& lista, std::vector<DialogoBuscarTabla::Columna> columnas,
                    std::string campo = "ABREV");
    // The caption of the look-up dialog.
    void FijarTitulo(const QString& titulo) { m_titulo = titulo; }
    const QString& Titulo() const { return m_titulo; }

    // Opens the look-up dialog on the row of the current value; a row
    // accepted becomes the value (Elegido). True when a row was accepted.
    bool AbrirDialogo();
    void showPopup() override;

signals:
    // A value chosen in the look-up dialog.
    void Elegido(const QString& valor);

private:
    const Cursor* m_lista = nullptr;
    std::vector<DialogoBuscarTabla::Columna> m_columnas;
    std::string m_campo;
    QString m_titulo;
};

// The dialog columns of the lists: abbreviation (4) and name (40) of
// subject names, teachers and rooms; abbreviation, shift, level, course and
// group of groups, titled from the language file.
std::vector<DialogoBuscarTabla::Columna> ColumnasLista(bool grupos);

// The data module's list of subject names ('A'), groups ('G'), teachers
// ('P') or rooms ('U').
const Cursor& ListaDatos(const TDataMod& dm, char tipo);
// A box over that list, returning ABREV.
void FijarListaDatos(CajaBusqueda& caja, const TDataMod& dm, char tipo);
