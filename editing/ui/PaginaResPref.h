#pragma once

#include <QWidget>

#include <memory>

class Interlocutor;
class QTableWidget;
class TDataMod;
namespace Ui {
class PaginaResPref;
}

// The data frame's "Resumen de pref." page: for the lines' subjects, the
// groups, the teachers or the rooms whose abbreviations match four name
// patterns, how many allow and how many prohibit each half hour of the
// week.
class PaginaResPref : public QWidget
{
public:
    // dm and usuario must outlive the page.
    PaginaResPref(TDataMod& dm, Interlocutor& usuario, QWidget* padre = nullptr);
    ~PaginaResPref() override;

    // The page is shown: the pattern boxes offer the look-up lists and say
    // "*".
    void TabResPrefShow();
    // A button: tipo 1 subjects of lines, 2 groups, 3 teachers, 4 rooms.
    void BResPrefClick(int tipo);
    void AplicarFuente(const QFont& fuente);
    // The count as the page shows it, for the print command.
    QTableWidget* SGResPref() const;

private:
    std::unique_ptr<Ui::PaginaResPref> m_ui;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
};
