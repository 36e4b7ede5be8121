#include "printing/ui/TFormSelecClip.h"

#include "printing/ui/TFormSelecImprimir.h"

#include "printing/SeleccionHorarios.h"

#include "solution/CeldaSoluc.h"

#include "core/ui/TextoQt.h"
#include "core/ui/AyudaContexto.h"

#include "ui_TFormSelecClip.h"

#include <QLayout>
#include <QLineEdit>

TFormSelecClip::TFormSelecClip(int vista, const std::vector<std::string>& departamentos,
                               QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormSelecClip>()), m_vista(vista)
{
    m_ui->setupUi(this);
    ActivarAyudaContexto(*this, 1082);
    m_ui->EdAbrevHorarios->setMaxLength(MaxListaSeleccion);
    LlenarDepartamentos(*m_ui->EdDepart, departamentos);
    const bool departamento = ControlesDeVista(vista).departamento;
    m_ui->LDepart->setVisible(departamento);
    m_ui->EdDepart->setVisible(departamento);
    // The one-row views copy one table: no marks and no identifier line.
    m_ui->CBMarcas->setVisible(!VistaUnaFila(vista));
    m_ui->CBIdent->setVisible(!VistaUnaFila(vista));
    connect(m_ui->CBMarcas, &QCheckBox::clicked, this, &TFormSelecClip::CBMarcasClick);
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelecClip::~TFormSelecClip() = default;

void TFormSelecClip::showEvent(QShowEvent* evento)
{
    // A window's layout does not ask its word-wrapped note for the height it
    // needs: with every control shown (the teacher view) the form's height
    // squeezed the note to its first line. The text shown is the translated
    // one, so this is measured when the dialog shows.
    if (QLayout* disposicion = layout()) {
        disposicion->activate();
        const int alto = disposicion->totalHeightForWidth(width());
        if (alto > height())
            resize(width(), alto);
    }
    QDialog::showEvent(evento);
}

void TFormSelecClip::CBMarcasClick(bool marcado)
{
    if (!marcado)
        return;
    m_ui->CBIdent->setChecked(false);
    m_ui->CBDias->setChecked(false);
    m_ui->CBHoras->setChecked(false);
}

OpcionesPortapapeles TFormSelecClip::Opciones() const
{
    EntradaSeleccion entrada;
    entrada.desde = TextoAnsi(m_ui->EdDesde->text());
    entrada.hasta = TextoAnsi(m_ui->EdHasta->text());
    entrada.lista = TextoAnsi(m_ui->EdAbrevHorarios->text());
    entrada.departamento = TextoAnsi(m_ui->EdDepart->currentText());
    OpcionesPortapapeles o;
    o.seleccion = LeerSeleccion(entrada, m_vista);
    // The copy keeps only the current timetable in every view.
    o.seleccion.soloActual = m_ui->CBHorActual->isChecked();
    const bool unaVista = !VistaUnaFila(m_vista);
    o.identificador = unaVista && m_ui->CBIdent->isChecked();
    o.marcas = unaVista && m_ui->CBMarcas->isChecked();
    o.dias = m_ui->CBDias->isChecked();
    o.horas = m_ui->CBHoras->isChecked();
    return o;
}
