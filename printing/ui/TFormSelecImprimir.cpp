/*
 * Builds the selection dialog of the timetable printouts and the PedirSeleccion callback that
 * shows it. The constructor shows the controls the view needs and loads the look options from the
 * view's ConfigCelda record. BOKClick writes those options back before accepting, and after OK
 * Seleccion gathers the range, list, department, paper and orientation through LeerSeleccion.
 * Departments come from dm's department table, read through a cursor of its own in DEP order.
 */
#include "printing/ui/TFormSelecImprimir.h"

#include "printing/ui/TFormConfImp.h"

#include "solution/CeldaSoluc.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/ui/AyudaContexto.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "ui_TFormSelecImprimir.h"

#include <QLineEdit>

TFormSelecImprimir::TFormSelecImprimir(int vista, ConfigCelda& config,
                                       const std::vector<std::string>& departamentos,
                                       QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormSelecImprimir>()), m_vista(vista),
      m_config(config)
{
    m_ui->setupUi(this);
    // F1 opens the page on printing, as the print command's does.
    ActivarAyudaContexto(*this, 1015);
    m_ui->fcImageBtn1->setPixmap(DibujoHoja(false));
    m_ui->fcImageBtn2->setPixmap(DibujoHoja(true));
    // Portrait A4 is chosen each time the dialog opens, because paper and orientation are not kept
    // in the record.
    m_ui->RBVertical->setChecked(true);
    m_ui->RBA4->setChecked(true);
    // The held widths of the list and the department.
    m_ui->EdAbrevHorarios->setMaxLength(MaxListaSeleccion);
    LlenarDepartamentos(*m_ui->EdDepart, departamentos);

    const ControlesSeleccion controles = ControlesDeVista(vista);
    // The four boxes of the single views are shown or hidden together, as ControlesDeVista says.
    for (QWidget* unaVista :
         {static_cast<QWidget*>(m_ui->CBComentarios), static_cast<QWidget*>(m_ui->CBListaProf),
          static_cast<QWidget*>(m_ui->CBHorActual), static_cast<QWidget*>(m_ui->CBUnoSolo)})
        unaVista->setVisible(controles.opcionesUnaVista);
    m_ui->LDepart->setVisible(controles.departamento);
    m_ui->EdDepart->setVisible(controles.departamento);

    const OpcionesAspecto opciones = OpcionesDe(config);
    m_ui->CBLineas->setChecked(opciones.lineas);
    m_ui->CBBorrador->setChecked(opciones.borrador);
    m_ui->CBColor->setChecked(opciones.color);
    m_ui->CBComentarios->setChecked(opciones.comentarios);
    m_ui->CBListaProf->setChecked(opciones.listaProf);
    m_ui->CBUnoSolo->setChecked(opciones.unoSolo);

    // OK goes through BOKClick, so the options are written only on OK; Cancel leaves the record
    // untouched.
    connect(m_ui->BOK, &QPushButton::clicked, this, &TFormSelecImprimir::BOKClick);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelecImprimir::~TFormSelecImprimir() = default;

SeleccionImpresion TFormSelecImprimir::Seleccion() const
{
    EntradaSeleccion entrada;
    entrada.soloActual = m_ui->CBHorActual->isChecked();
    entrada.desde = TextoAnsi(m_ui->EdDesde->text());
    entrada.hasta = TextoAnsi(m_ui->EdHasta->text());
    entrada.lista = TextoAnsi(m_ui->EdAbrevHorarios->text());
    entrada.departamento = TextoAnsi(m_ui->EdDepart->currentText());
    entrada.a3 = m_ui->RBA3->isChecked();
    entrada.horizontal = m_ui->RBHorizontal->isChecked();
    // LeerSeleccion interprets the typed texts against m_vista.
    return LeerSeleccion(entrada, m_vista);
}

void TFormSelecImprimir::BOKClick()
{
    OpcionesAspecto opciones;
    opciones.lineas = m_ui->CBLineas->isChecked();
    opciones.borrador = m_ui->CBBorrador->isChecked();
    opciones.color = m_ui->CBColor->isChecked();
    opciones.comentarios = m_ui->CBComentarios->isChecked();
    opciones.listaProf = m_ui->CBListaProf->isChecked();
    opciones.unoSolo = m_ui->CBUnoSolo->isChecked();
    EscribirOpciones(m_config, opciones);
    accept();
}

void LlenarDepartamentos(QComboBox& caja, const std::vector<std::string>& departamentos)
{
    for (const std::string& departamento : departamentos)
        caja.addItem(TextoQt(departamento));
    caja.lineEdit()->setMaxLength(MaxDepartSeleccion);
    // No department is chosen at first: index -1 and an empty edit text leave the box blank even
    // when departments are listed.
    caja.setCurrentIndex(-1);
    caja.clearEditText();
}

std::vector<std::string> Departamentos(TDataMod& dm)
{
    std::vector<std::string> lista;
    // The module's table is opened only when it is closed, and is used just for its database and
    // table name.
    if (!dm.TablaDepart.Abierto() && !dm.TablaDepart.Abrir())
        return lista;
    Cursor departamentos;
    // The list is read through a separate cursor with the DEP index, so it comes back in DEP
    // order; a failed open or index gives an empty list.
    if (departamentos.Abrir(dm.TablaDepart.BaseDatos(), dm.TablaDepart.NombreTabla())
        && departamentos.FijarIndice("DEP"))
        for (departamentos.Primero(); !departamentos.Eof(); departamentos.Siguiente())
            lista.push_back(departamentos.Texto("DEP"));
    return lista;
}

PedirSeleccion PedirSeleccionHorarios(TDataMod& dm)
{
    // dm is captured by reference, so it must outlive the callback.
    return [&dm](SeleccionImpresion& seleccion, int vista, QWidget* padre) {
        // The department table is read only for views whose dialog shows the department box.
        const bool conDepart = ControlesDeVista(vista).departamento;
        // ConfigCeldas[ConfigDeVista(vista)] is the cell layout record of the view, and the dialog
        // writes to it on OK.
        TFormSelecImprimir dialogo(vista, ConfigCeldas[ConfigDeVista(vista)],
                                   conDepart ? Departamentos(dm) : std::vector<std::string>(),
                                   padre);
        TraducirFormulario(&dialogo);
        // The caption names the timetables, after the translated title.
        dialogo.setWindowTitle(dialogo.windowTitle() + TextoQt(SufijoSeleccion(vista)));
        // The size is fixed at the dialog's hint, grown to at least 408×261.
        dialogo.setFixedSize(dialogo.sizeHint().expandedTo(QSize(408, 261)));
        // On cancel, seleccion is left as it was and the callback answers false.
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        seleccion = dialogo.Seleccion();
        return true;
    };
}
