/*
 * Shows a laid-out report as a modal preview with paging, zoom, printing, a page set-up that lays
 * the report out again, and export to files. The constructor paginates the report once, stamped
 * with the print date, and HojaPrevia, the widget inside the scroll area, paints the current page
 * scaled by the zoom. Navigation and zoom only change m_pagina or m_zoom and then call Actualizar,
 * which clamps the page, updates the buttons and resizes the sheet. Printing uses m_compartida
 * when it is set; otherwise it uses a printer of the preview's own, made on first use. Export
 * writes PDF, text, CSV or HTML, chosen by the file filter and then by the file name's extension.
 */
#include "printing/ui/TFormVistaPrevia.h"

#include "printing/ui/DibujoInforme.h"

#include "printing/Exportar.h"

#include "core/ui/DialogoFichero.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "ui_TFormVistaPrevia.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

class TFormVistaPrevia::HojaPrevia : public QWidget
{
public:
    // Background autofill is off because paintEvent fills the sheet white itself.
    explicit HojaPrevia(TFormVistaPrevia& vista) : m_vista(vista) { setAutoFillBackground(false); }
    QSize sizeHint() const override
    {
        // The size is the measured sheet times the zoom, plus 2 for the one-pixel grey frame on
        // each side: a sheet of 800 by 1130 at zoom 0.5 gives 402×567.
        const TamanoHoja hoja = MedirHoja(m_vista.m_informe.papel, m_vista.m_informe.orientacion);
        return QSize(static_cast<int>(hoja.ancho * m_vista.m_zoom) + 2,
                     static_cast<int>(hoja.alto * m_vista.m_zoom) + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        pintor.fillRect(rect(), Qt::white);
        pintor.setPen(Qt::gray);
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
        const auto& paginas = m_vista.m_paginas;
        // An out-of-range page, as when there are no pages, leaves just the blank framed sheet.
        if (m_vista.m_pagina < 0 || m_vista.m_pagina >= static_cast<int>(paginas.size()))
            return;
        pintor.setRenderHint(QPainter::TextAntialiasing);
        // Translating before scaling keeps the one-pixel offset unscaled, and page coordinates are
        // then multiplied by the zoom.
        pintor.translate(1, 1);
        pintor.scale(m_vista.m_zoom, m_vista.m_zoom);
        DibujarPagina(pintor, paginas[static_cast<std::size_t>(m_vista.m_pagina)],
                      m_vista.m_informe.fuentes);
    }

private:
    TFormVistaPrevia& m_vista;
};

namespace {

// The file types of the export; a name without an extension gets the
// first of its type's.
struct TipoExportacion
{
    const char* nombre;
    std::vector<QString> extensiones;
    TFormVistaPrevia::Formato formato;
};
const std::vector<TipoExportacion>& TiposExportacion()
{
    // This order is the filter order in the export dialog; PDF comes first and is also the
    // fallback format.
    static const std::vector<TipoExportacion> tipos = {
        {"PDF", {"pdf"}, TFormVistaPrevia::Formato::Pdf},
        {"Texto", {"txt"}, TFormVistaPrevia::Formato::Texto},
        {"CSV", {"csv"}, TFormVistaPrevia::Formato::Csv},
        {"HTML", {"html", "htm"}, TFormVistaPrevia::Formato::Html},
    };
    return tipos;
}

// The file dialog's filter of a type: "HTML (*.html *.htm)".
QString Filtro(const TipoExportacion& tipo)
{
    QStringList patrones;
    for (const QString& extension : tipo.extensiones)
        patrones << "*." + extension;
    // "HTML" with html and htm gives "HTML (*.html *.htm)".
    return QString::fromLatin1(tipo.nombre) + " (" + patrones.join(' ') + ')';
}

// The format the extension of ruta names; false for none the preview writes.
bool FormatoDeExtension(const QString& ruta, TFormVistaPrevia::Formato& formato)
{
    // The suffix is lowercased, so "lista.PDF" matches pdf; a name with no extension matches none
    // and formato is left unchanged.
    const QString extension = QFileInfo(ruta).suffix().toLower();
    for (const TipoExportacion& tipo : TiposExportacion())
        for (const QString& suya : tipo.extensiones)
            if (extension == suya) {
                formato = tipo.formato;
                return true;
            }
    return false;
}

} // namespace

QString ArchivoPdfPropuesto(const QString& titulo)
{
    QString nombre = titulo.trimmed();
    // Characters not allowed in file names are replaced with '-', so "1º A/B" becomes "1º A-B".
    nombre.replace(QRegularExpression("[/\\\\:*?\"<>|]"), "-");
    // An empty or blank title falls back to a fixed name.
    if (nombre.isEmpty())
        nombre = "Selvario";
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be unset or missing, in which case the home folder is used.
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        carpeta = QDir::homePath();
    return QDir(carpeta).filePath(nombre + ".pdf");
}

std::string FechaImpresion()
{
    // Day/month/year and hours:minutes of the moment the pages are laid out; Paginar puts it on
    // the pages.
    return QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm").toStdString();
}

TFormVistaPrevia::TFormVistaPrevia(Informe informe, Interlocutor& usuario, QWidget* padre,
                                   Remaquetar remaquetar)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormVistaPrevia>()), m_informe(std::move(informe)),
      m_usuario(usuario), m_remaquetar(std::move(remaquetar))
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The pages are built here once, and only CambiarPagina builds them again.
    m_paginas = Paginar(m_informe, FechaImpresion());
    // setWidget makes the scroll area the sheet's parent, so it is deleted with the dialog.
    m_hoja = new HojaPrevia(*this);
    m_ui->Hoja->setWidget(m_hoja);
    m_ui->Hoja->setBackgroundRole(QPalette::Dark);
    // Each item's data is the zoom factor: 50 % is stored as 0.5.
    for (int zoom : {50, 75, 100, 125, 150, 200})
        m_ui->CBZoom->addItem(QString("%1 %").arg(zoom), zoom / 100.0);
    // 100 % is selected before the signal is connected, so construction does not call FijarZoom.
    m_ui->CBZoom->setCurrentIndex(2);
    connect(m_ui->CBZoom, &QComboBox::currentIndexChanged, this,
            [this](int i) { FijarZoom(m_ui->CBZoom->itemData(i).toDouble()); });
    connect(m_ui->BPrimera, &QPushButton::clicked, this, [this] { IrAPagina(0); });
    connect(m_ui->BAnterior, &QPushButton::clicked, this, [this] { IrAPagina(m_pagina - 1); });
    connect(m_ui->BSiguiente, &QPushButton::clicked, this, [this] { IrAPagina(m_pagina + 1); });
    connect(m_ui->BUltima, &QPushButton::clicked, this,
            [this] { IrAPagina(static_cast<int>(m_paginas.size()) - 1); });
    connect(m_ui->BImprimir, &QPushButton::clicked, this, &TFormVistaPrevia::BImprimirClick);
    connect(m_ui->BConfigurar, &QPushButton::clicked, this, &TFormVistaPrevia::BConfigurarClick);
    connect(m_ui->BExportar, &QPushButton::clicked, this, &TFormVistaPrevia::BExportarClick);
    connect(m_ui->BCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // The page set-up button works only with a re-layout callback.
    m_ui->BConfigurar->setEnabled(m_remaquetar != nullptr);
    TraducirFormulario(this);
    // The report's title is appended after translation, so the translated caption is kept in front
    // of it.
    if (!m_informe.titulo.empty())
        setWindowTitle(windowTitle() + " - " + TextoQt(m_informe.titulo));
    Actualizar();
}

TFormVistaPrevia::~TFormVistaPrevia() = default;

void TFormVistaPrevia::Actualizar()
{
    const int total = static_cast<int>(m_paginas.size());
    // The page is clamped with max(0, total - 1): with 5 pages IrAPagina(7) lands on the fifth,
    // and with none the label reads "0 / 0" and every navigation button is off.
    m_pagina = std::clamp(m_pagina, 0, std::max(0, total - 1));
    m_ui->LabPagina->setText(QString("%1 / %2").arg(total ? m_pagina + 1 : 0).arg(total));
    m_ui->BPrimera->setEnabled(m_pagina > 0);
    m_ui->BAnterior->setEnabled(m_pagina > 0);
    m_ui->BSiguiente->setEnabled(m_pagina + 1 < total);
    m_ui->BUltima->setEnabled(m_pagina + 1 < total);
    // The sheet is resized to its hint here, so a zoom change also changes the scrolled size.
    m_hoja->resize(m_hoja->sizeHint());
    m_hoja->update();
}

void TFormVistaPrevia::IrAPagina(int pagina)
{
    m_pagina = pagina;
    Actualizar();
}

void TFormVistaPrevia::FijarZoom(double zoom)
{
    // The zoom stays between 0.1 and 8; the box only offers 0.5 to 2.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    Actualizar();
}

bool TFormVistaPrevia::Exportar(const QString& ruta)
{
    Formato formato = Formato::Pdf;
    // The answer is ignored, so a path with an unknown extension or none is written as PDF.
    FormatoDeExtension(ruta, formato);
    return Exportar(ruta, formato);
}

bool TFormVistaPrevia::Exportar(const QString& ruta, Formato formato)
{
    bool escrito = false;
    if (formato != Formato::Pdf) {
        const std::string texto = formato == Formato::Texto ? ExportarTexto(m_paginas)
                                  : formato == Formato::Csv
                                      ? ExportarCsv(m_informe, m_paginas)
                                      : ExportarHtml(m_paginas, m_informe.titulo);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // or short write leaves any existing file in place.
        QSaveFile archivo(ruta);
        escrito = archivo.open(QIODevice::WriteOnly)
                  && archivo.write(texto.data(), static_cast<qint64>(texto.size()))
                         == static_cast<qint64>(texto.size())
                  && archivo.commit();
    } else {
        escrito = EscribirPdf(ruta, m_informe, m_paginas);
    }
    // Any failure, in the text formats or in the PDF, warns the user and names the path.
    if (!escrito) {
        m_usuario.Avisar(Titulo::Atencion,
                         RellenarTexto(TraducirFormato("SNoEscribirInforme",
                                                       "No se puede escribir el archivo %s."),
                                       {TextoAnsi(ruta)}));
    }
    return escrito;
}

QPrinter& TFormVistaPrevia::Impresora()
{
    if (m_compartida)
        return *m_compartida;
    if (!m_impresora)
        m_impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_impresora;
}

void TFormVistaPrevia::BImprimirClick()
{
    QPrinter& impresora = Impresora();
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area.
    impresora.setFullPage(true);
    impresora.setDocName(TextoQt(m_informe.titulo));
    // Without a printer the dialog offers its printing to a PDF file, chosen
    // beforehand and named after the report; with printers it offers them
    // (CUPS) and the file as well.
    if (QPrinterInfo::availablePrinters().isEmpty()
        && (impresora.outputFormat() != QPrinter::PdfFormat
            || impresora.outputFileName().isEmpty())) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ArchivoPdfPropuesto(TextoQt(m_informe.titulo)));
    }
    QPrintDialog dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Drawing happens only after the print dialog is accepted; if it fails, the user is warned.
    if (!DibujarPaginas(impresora, m_informe, m_paginas))
        m_usuario.Avisar(Titulo::Atencion,
                         Traducir("SNoImprimir", "No se puede imprimir en la impresora elegida."));
}

bool TFormVistaPrevia::CambiarPagina(Papel papel, Orientacion orientacion)
{
    // Without a callback, or when the callback refuses, the pages stay as they are and the answer
    // is false.
    if (!m_remaquetar || !m_remaquetar(papel, orientacion, m_informe))
        return false;
    m_paginas = Paginar(m_informe, FechaImpresion());
    // The page count may change with the new layout, so the view goes back to the first page.
    m_pagina = 0;
    Actualizar();
    return true;
}

void TFormVistaPrevia::BConfigurarClick()
{
    QPrinter& impresora = Impresora();
    // The set-up dialog opens on the report's current paper and orientation, with zero margins.
    impresora.setPageLayout(
        QPageLayout(QPageSize(m_informe.papel == Papel::A3 ? QPageSize::A3 : QPageSize::A4),
                    m_informe.orientacion == Orientacion::Horizontal ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait,
                    QMarginsF()));
    QPageSetupDialog dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const QPageLayout disposicion = impresora.pageLayout();
    // Any paper size other than A3 maps to A4; Letter, for example, lays the report out on A4.
    CambiarPagina(disposicion.pageSize().id() == QPageSize::A3 ? Papel::A3 : Papel::A4,
                  disposicion.orientation() == QPageLayout::Landscape ? Orientacion::Horizontal
                                                                      : Orientacion::Vertical);
}

void TFormVistaPrevia::BExportarClick()
{
    QStringList filtros;
    for (const TipoExportacion& tipo : TiposExportacion())
        filtros << Filtro(tipo);
    // The filter chosen last time is offered again on the next export from this preview.
    QString elegido = m_tipoExportado;
    const QString ruta = PedirFicheroGuardar(this, m_ui->BExportar->text().remove('&'), QString(),
                                             filtros.join(";;"), true, &elegido);
    if (ruta.isEmpty())
        return;
    m_tipoExportado = elegido;
    Formato formato = Formato::Pdf;
    // The chosen filter picks the format, and PDF is used when none matches.
    for (const TipoExportacion& tipo : TiposExportacion())
        if (elegido == Filtro(tipo))
            formato = tipo.formato;
    // A name that ends in the extension of another format says which.
    FormatoDeExtension(ruta, formato);
    Exportar(ruta, formato);
}
