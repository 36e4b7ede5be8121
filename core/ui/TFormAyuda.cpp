/*
 * Shows the help pages of CarpetaPrograma/ayuda in a QTextBrowser. A single window is kept through
 * a QPointer, which clears itself when the delete-on-close window is destroyed. Mostrar creates
 * the window on first use or reuses it, then opens the page and brings the window forward.
 * AbrirPagina either loads the file or shows a translated not-found message.
 */
#include "core/ui/TFormAyuda.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Globales.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "ui_TFormAyuda.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <filesystem>

namespace {

QPointer<TFormAyuda> VentanaAyuda;

// Built from CarpetaPrograma at each call, so the current program folder is always the one used.
QString CarpetaAyuda()
{
    const std::filesystem::path carpeta = std::filesystem::path(CarpetaPrograma) / "ayuda";
    return QString::fromStdString(carpeta.string());
}

} // namespace

TFormAyuda::TFormAyuda(QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormAyuda>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    // The search path lets relative links inside a page resolve against the help folder.
    m_ui->TextoAyuda->setSearchPaths({CarpetaAyuda()});
    connect(m_ui->BAtras, &QPushButton::clicked, m_ui->TextoAyuda, &QTextBrowser::backward);
    connect(m_ui->BAdelante, &QPushButton::clicked, m_ui->TextoAyuda, &QTextBrowser::forward);
    connect(m_ui->BIndice, &QPushButton::clicked, this,
            [this] { AbrirPagina(QStringLiteral("index.html")); });
    connect(m_ui->BCerrar, &QPushButton::clicked, this, &QDialog::close);
    // Back and forward follow the browser's history; they start disabled until the browser reports
    // a page to go to.
    connect(m_ui->TextoAyuda, &QTextBrowser::backwardAvailable, m_ui->BAtras,
            &QPushButton::setEnabled);
    connect(m_ui->TextoAyuda, &QTextBrowser::forwardAvailable, m_ui->BAdelante,
            &QPushButton::setEnabled);
    m_ui->BAtras->setEnabled(false);
    m_ui->BAdelante->setEnabled(false);
    TraducirFormulario(this);
}

TFormAyuda::~TFormAyuda() = default;

TFormAyuda* TFormAyuda::Mostrar(QWidget* padre, const QString& pagina)
{
    if (!VentanaAyuda) {
        VentanaAyuda = new TFormAyuda(padre);
        VentanaAyuda->setAttribute(Qt::WA_DeleteOnClose);
    }
    VentanaAyuda->AbrirPagina(pagina);
    VentanaAyuda->show();
    VentanaAyuda->raise();
    VentanaAyuda->activateWindow();
    return VentanaAyuda;
}

bool TFormAyuda::AbrirPagina(const QString& pagina)
{
    const QFileInfo fichero(CarpetaAyuda() + '/' + pagina);
    // A missing page replaces the view with an HTML-escaped message naming the absolute path it
    // looked for.
    if (!fichero.isFile()) {
        m_ui->TextoAyuda->setHtml(
            "<p>"
            + TextoQt(RellenarTexto(TraducirFormato("SAyudaNoEncontrada",
                                                    "No se encuentra la página de ayuda %s."),
                                    {TextoAnsi(fichero.absoluteFilePath())}))
                  .toHtmlEscaped()
            + "</p>");
        return false;
    }
    m_ui->TextoAyuda->setSource(QUrl::fromLocalFile(fichero.absoluteFilePath()));
    return true;
}

QString TFormAyuda::PaginaActual() const
{
    // Only the file name is answered, matching the form of the page names AbrirPagina takes.
    return QFileInfo(m_ui->TextoAyuda->source().toLocalFile()).fileName();
}
