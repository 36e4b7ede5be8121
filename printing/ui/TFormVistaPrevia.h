#pragma once

#include "printing/Informe.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Interlocutor;
class QPrinter;
namespace Ui {
class TFormVistaPrevia;
}

// The modal preview every report ends in: page navigation, zoom, printing
// with the choice of printer, page set-up and the export to PDF, plain
// text, CSV and HTML. Nothing reaches a printer without it.
class TFormVistaPrevia : public QDialog
{
public:
    // Lays the report out again for another paper or orientation (from the
    // page set-up): false when the report cannot change them.
    using Remaquetar = std::function<bool(Papel, Orientacion, Informe&)>;

    // usuario: told when printing or an export fails; it must outlive the
    // preview. fecha: the date the pages print.
    TFormVistaPrevia(Informe informe, Interlocutor& usuario, QWidget* padre = nullptr,
                     Remaquetar remaquetar = {});
    ~TFormVistaPrevia() override;

    const Informe& InformeActual() const { return m_informe; }
    const std::vector<Pagina>& Paginas() const { return m_paginas; }
    int PaginaActual() const { return m_pagina; }
    void IrAPagina(int pagina);
    void FijarZoom(double zoom);

    enum class Formato { Pdf, Texto, Csv, Html };
    // Writes the pages to ruta in the format its extension names (.pdf,
    // .txt, .csv, .htm, .html; PDF otherwise), or in formato. false, having
    // told the user and leaving any old file as it was, when it cannot be
    // written.
    bool Exportar(const QString& ruta);
    bool Exportar(const QString& ruta, Formato formato);
    // The print button: the printer dialog, then the pages to the chosen
    // printer or PDF file; with no printer installed the dialog comes set
    // to a PDF file (ArchivoPdfPropuesto).
    void BImprimirClick();
    // The printer the program keeps (chosen in the printer set-up); without
    // one the preview keeps its own. It must outlive the preview.
    void FijarImpresora(QPrinter* impresora) { m_compartida = impresora; }
    // The page set-up: paper and orientation, the report laid out again.
    void BConfigurarClick();
    // Applies a paper and orientation: the report laid out again.
    bool CambiarPagina(Papel papel, Orientacion orientacion);
    // The export button: the file dialog, whose file type decides the
    // format unless the name typed ends in the extension of another the
    // preview writes; a name without an extension gets the type's.
    void BExportarClick();

private:
    class HojaPrevia;
    void Actualizar();
    QPrinter& Impresora();

    std::unique_ptr<Ui::TFormVistaPrevia> m_ui;
    Informe m_informe;
    std::vector<Pagina> m_paginas;
    Interlocutor& m_usuario;
    Remaquetar m_remaquetar;
    std::unique_ptr<QPrinter> m_impresora;
    QPrinter* m_compartida = nullptr;
    HojaPrevia* m_hoja = nullptr;
    QString m_tipoExportado; // the file type of the last export, proposed again
    int m_pagina = 0;
    double m_zoom = 1.0;
};

// The PDF file the print dialog proposes when no printer is installed: the
// report's title (characters a file name cannot hold made "-") in the user's
// documents folder, else the home folder.
QString ArchivoPdfPropuesto(const QString& titulo);

// The date and time of printing as the pages' headers show them
// ("dd/mm/yyyy hh:mm").
std::string FechaImpresion();
