#pragma once

#include <QDialog>

#include <memory>

class QString;
namespace Ui { class TFormAyuda; }

// The help window: the HTML pages of the "ayuda" folder of the program
// folder, with back, forward and contents buttons. One window for the whole
// program; asking again brings it forward on the page asked.
class TFormAyuda : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAyuda(QWidget* padre = nullptr);
    ~TFormAyuda() override;

    // Shows the page (a file name under the help folder), creating the window
    // when there is none. Answers the window.
    static TFormAyuda* Mostrar(QWidget* padre, const QString& pagina);
    // False when the page does not exist (the window then says so).
    bool AbrirPagina(const QString& pagina);
    QString PaginaActual() const;

private:
    std::unique_ptr<Ui::TFormAyuda> m_ui;
};
