#pragma once

// Draws laid-out report pages with QPainter: on the preview, on a printer
// and into a PDF file. The page's unit is the pixel of 1/96 inch; the
// painter is scaled to the device's resolution.

#include "printing/Informe.h"

#include <QImage>
#include <QString>

#include <vector>

class QPainter;
class QPagedPaintDevice;

// Draws pagina into pintor, whose unit is already 1/96 inch; fuentes are
// the report's fonts.
void DibujarPagina(QPainter& pintor, const Pagina& pagina, const std::vector<Fuente>& fuentes);

// The page as an image at escala device pixels per 1/96 inch.
QImage ImagenPagina(const Pagina& pagina, const std::vector<Fuente>& fuentes, double escala);

// Draws every page onto a paged device (a printer or a PDF writer) whose
// page size the caller has set; false when the painter could not start.
bool DibujarPaginas(QPagedPaintDevice& dispositivo, const Informe& informe,
                    const std::vector<Pagina>& paginas);

// Writes the pages as a PDF file at ruta through a temporary file renamed
// over it: false, leaving any old file as it was, when it cannot be written.
bool EscribirPdf(const QString& ruta, const Informe& informe, const std::vector<Pagina>& paginas);
