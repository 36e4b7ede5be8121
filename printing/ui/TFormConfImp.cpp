/*
 * Builds the paper and orientation dialog of the list reports, and draws the small sheet pictures
 * that sit beside its orientation buttons. PedirPaginaInforme shows the dialog modally and then
 * copies its paper and orientation into the report.
 */
#include "printing/ui/TFormConfImp.h"

#include "core/ui/AyudaContexto.h"
#include "core/ui/TraducirFormulario.h"

#include "ui_TFormConfImp.h"

#include <QPainter>
#include <QPixmap>

QPixmap DibujoHoja(bool tumbada)
{
    // The 34×34 box holds both sheets: the upright one is 20 wide and 30 high at (8,2), the lying
    // one 30 wide and 20 high at (2,8).
    const QSize caja(34, 34);
    QPixmap imagen(caja);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    const QRect hoja = tumbada ? QRect(2, 8, 30, 20) : QRect(8, 2, 20, 30);
    pintor.fillRect(hoja, Qt::white);
    pintor.setPen(Qt::black);
    pintor.drawRect(hoja);
    // Text lines run every 4 pixels, from 5 below the top to 3 above the bottom, inset 4 on each
    // side; on the upright sheet (top 2, bottom 31) they fall at y = 7, 11, 15, 19, 23 and 27.
    for (int y = hoja.top() + 5; y < hoja.bottom() - 3; y += 4)
        pintor.drawLine(hoja.left() + 4, y, hoja.right() - 4, y);
    return imagen;
}

TFormConfImp::TFormConfImp(QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormConfImp>())
{
    m_ui->setupUi(this);
    // F1: the printing help, which tells of the paper and its orientation.
    ActivarAyudaContexto(*this, 1015);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The size is fixed at the layout's hint, grown to at least 215×180.
    setFixedSize(sizeHint().expandedTo(QSize(215, 180)));
    m_ui->fcImageBtn1->setPixmap(DibujoHoja(false));
    m_ui->fcImageBtn2->setPixmap(DibujoHoja(true));
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormConfImp::~TFormConfImp() = default;

Papel TFormConfImp::PapelElegido() const
{
    return m_ui->RBA3->isChecked() ? Papel::A3 : Papel::A4;
}

Orientacion TFormConfImp::OrientacionElegida() const
{
    return m_ui->RBHorizontal->isChecked() ? Orientacion::Horizontal : Orientacion::Vertical;
}

int PedirPaginaInforme(QWidget* padre, Informe& informe)
{
    TFormConfImp dialogo(padre);
    TraducirFormulario(&dialogo);
    // Only the Tag depends on the closing button; the paper and orientation are copied after exec
    // whichever button closed the dialog.
    const int tag = dialogo.exec() == QDialog::Accepted ? 1 : 0;
    informe.orientacion = dialogo.OrientacionElegida();
    informe.papel = dialogo.PapelElegido();
    return tag;
}
