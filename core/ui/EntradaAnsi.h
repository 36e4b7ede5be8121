#pragma once

// Typing and pasting into boxes whose text is kept as Windows-1252 bytes:
// a character the code page lacks is refused where it is typed or pasted,
// and a paste longer than a box's room is cut, each with a message, so that
// nothing is changed without the user seeing it.

#include <QValidator>

#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;

// Shows a message (Windows-1252, translated).
using AvisoEntrada = std::function<void(const std::string& mensaje)>;

// The validator of a line box: refuses a change that brings a character
// without a Windows-1252 byte, and, with ancho above 0, keeps the text to
// ancho characters: a key typed into a full box does nothing, a longer
// paste keeps what fits. Each refusal and each cut paste is told through
// avisar once the change is over (titulo, Windows-1252, names the box in
// the message of a cut).
class ValidadorAnsi : public QValidator
{
public:
    ValidadorAnsi(QLineEdit& linea, int ancho, std::string titulo, AvisoEntrada avisar);
    State validate(QString& texto, int& posicion) const override;

private:
    void Avisar(const std::string& mensaje) const;

    QLineEdit& m_linea;
    int m_ancho;
    std::string m_titulo;
    AvisoEntrada m_avisar;
    QString m_anterior; // the text before the change being validated
};

// A memo keeps only characters with a Windows-1252 byte: the others, typed
// or pasted, are taken out at once and avisar names the first.
void VigilarAnsi(QPlainTextEdit& memo, AvisoEntrada avisar);

// A line box of a form takes only Windows-1252 characters, and no more than
// its length limit with a message when a paste is cut (the limit passes
// from the box to its validator). titulo (Windows-1252) names the box.
void ProtegerLinea(QLineEdit& linea, std::string titulo, AvisoEntrada avisar);

class QTableView;
// Return and Enter pressed in grid while no cell is edited move as Tab and
// Shift+Tab do, instead of reaching the dialog's default button.
void IntroComoTabEnRejilla(QTableView& grid);

#include <QStyledItemDelegate>

// The cell editors of a grid of texts (the language editors): each takes
// only Windows-1252 characters and at most ancho(columna) of them (0 no
// limit), told through avisar.
class DelegadoAnsi : public QStyledItemDelegate
{
public:
    DelegadoAnsi(std::function<int(int columna)> ancho, AvisoEntrada avisar, QObject* padre);
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;

private:
    std::function<int(int)> m_ancho;
    AvisoEntrada m_avisar;
};
