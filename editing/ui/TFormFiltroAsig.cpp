/*
 * Runs a dialog that edits one filter criterion per field of the assignment lines. The field list
 * shows either every field or only those with a criterion, in field order or sorted by title.
 * Choosing a field first saves the editors into the previous field's criterion and then loads the
 * new one, so m_campoActual always names the field whose criterion the editors hold. m_llenando
 * keeps the list's row signal from making that swap while the list is rebuilt. Criterios returns
 * the stored criteria in field order, and accept checks them against the table before closing.
 */
#include "editing/ui/TFormFiltroAsig.h"

#include "ui_TFormFiltroAsig.h"

#include "tables/TablaDatos.h"

#include "core/Interlocutor.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

#include <algorithm>

namespace {

// Members reach the global translation through this helper, because inside the class the
// unqualified name Traducir means the member function.
QString Texto(const char* clave, const char* porDefecto)
{
    return TextoQt(::Traducir(clave, porDefecto));
}

} // namespace

TFormFiltroAsig::TFormFiltroAsig(std::vector<Campo> campos, const TablaDatos& tabla,
                                 std::vector<CriterioFiltro> criterios, Interlocutor& usuario,
                                 QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormFiltroAsig>()), m_campos(std::move(campos)),
      m_tabla(tabla), m_criterios(std::move(criterios)), m_usuario(usuario)
{
    m_ui->setupUi(this);
    // Two pairs of choices share the dialog as parent: each is a group of
    // its own.
    for (auto [a, b] : {std::pair{m_ui->RBTodos, m_ui->RBBuscados},
                        std::pair{m_ui->RBPorValor, m_ui->RBPorRango}}) {
        auto* grupo = new QButtonGroup(this);
        grupo->addButton(a);
        grupo->addButton(b);
        a->setChecked(true);
    }
    TraducirFormulario(this);
    Traducir();
    connect(m_ui->Botones, &QDialogButtonBox::accepted, this, &TFormFiltroAsig::accept);
    connect(m_ui->Botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->ListaCampos, &QListWidget::currentRowChanged, this,
            &TFormFiltroAsig::CampoElegido);
    // Toggling a button fires for both the one turning on and the one turning off; acting only on
    // the one turning on rebuilds the list once per change.
    for (QAbstractButton* boton : std::initializer_list<QAbstractButton*>{
             m_ui->RBTodos, m_ui->RBBuscados, m_ui->RBAlfabetico, m_ui->RBLogico})
        connect(boton, &QAbstractButton::toggled, this, [this](bool marcado) {
            if (marcado) {
                // The editors are saved before the rebuild; with "Buscados" a field whose
                // criterion was just typed would otherwise not be in m_criterios and would leave
                // the list.
                GuardarEditores();
                LlenarCampos();
            }
        });
    // One button of the exclusive pair is enough, since every change toggles both.
    connect(m_ui->RBPorValor, &QAbstractButton::toggled, this, &TFormFiltroAsig::ModoCambiado);
    connect(m_ui->BLimpiar, &QPushButton::clicked, m_ui->EdValor, &QLineEdit::clear);
    connect(m_ui->BVaciarDesde, &QPushButton::clicked, m_ui->EdDesde, &QLineEdit::clear);
    connect(m_ui->BVaciarHasta, &QPushButton::clicked, m_ui->EdHasta, &QLineEdit::clear);
    connect(m_ui->BVerResumen, &QPushButton::clicked, this, &TFormFiltroAsig::VerResumen);
    connect(m_ui->BOtraBusqueda, &QPushButton::clicked, this, &TFormFiltroAsig::OtraBusqueda);
    // The fields of a table listed in their order; the subject first.
    LlenarCampos();
    // Starts on the first given criterion's field, else on "ASIG"; if that field is not listed,
    // the first row.
    if (!ElegirCampo(m_criterios.empty() ? "ASIG" : m_criterios.front().campo))
        m_ui->ListaCampos->setCurrentRow(0);
    // Called directly so the enabled states are set even when no toggle fired.
    ModoCambiado();
}

TFormFiltroAsig::~TFormFiltroAsig() = default;

void TFormFiltroAsig::Traducir()
{
    setWindowTitle(Texto("SFiltrarAsig", "Filtrar asignaturas"));
    m_ui->LCampos->setText(Texto("SwwBuscarCar", "&Buscar caracteres"));
    m_ui->RBTodos->setText(Texto("SwwTodos", "&Todos"));
    m_ui->RBBuscados->setText(Texto("SwwBuscados", "&Buscados"));
    m_ui->GBOrden->setTitle(Texto("SwwOrdenCampos", "Orden de los campos"));
    m_ui->RBAlfabetico->setText(Texto("SwwAlfebetico", "&Alfabético"));
    m_ui->RBLogico->setText(Texto("SwwLogico", "&Lógico"));
    m_ui->LValor->setText(Texto("SwwValorCampo", "&Valor del campo"));
    m_ui->GBTipo->setTitle(Texto("SwwTipoBusqueda", "Tipo de Búsqueda"));
    m_ui->RBExacta->setText(Texto("SwwCoincExacta", "coincidencia &Exacta"));
    m_ui->RBComienzo->setText(Texto("SwwParcialComienzo", "&Parcial al comienzo"));
    m_ui->RBCualquiera->setText(Texto("SwwParcial", "Parcial &cualquier lugar"));
    m_ui->CBMayusculas->setText(Texto("SwwSensiMayusc", "Sensible mayúsculas"));
    m_ui->RBPorValor->setText(Texto("SwwPorValor", "por &Valor"));
    m_ui->RBPorRango->setText(Texto("SwwPorRango", "por &Rango"));
    m_ui->LDesde->setText(Texto("SwwComienzoInterv", "&Comienzo del intervalo"));
    m_ui->LHasta->setText(Texto("SwwFinalInterv", "&Final del intervalo"));
    m_ui->BVerResumen->setText(Texto("SwwVerResumen", "Ver resumen"));
    // Each tooltip repeats the translated button text.
    m_ui->BVerResumen->setToolTip(m_ui->BVerResumen->text());
    m_ui->BOtraBusqueda->setText(Texto("SwwOtraBusqueda", "Otra búsqueda"));
    m_ui->BOtraBusqueda->setToolTip(m_ui->BOtraBusqueda->text());
    m_ui->BLimpiar->setText(Texto("SwwLimpiar", "Limpiar"));
    m_ui->BLimpiar->setToolTip(m_ui->BLimpiar->text());
    for (QPushButton* boton : {m_ui->BVaciarDesde, m_ui->BVaciarHasta})
        boton->setText(Texto("SwwVaciar", "Vaciar"));
}

QString TFormFiltroAsig::TituloDe(const std::string& campo) const
{
    for (const Campo& c : m_campos)
        if (c.nombre == campo)
            return c.titulo;
    // An unknown field shows its raw name.
    return QString::fromStdString(campo);
}

void TFormFiltroAsig::LlenarCampos()
{
    // While true, the row signals fired by clear() and by the new items are ignored, so no
    // half-built list changes the field shown.
    m_llenando = true;
    std::vector<const Campo*> lista;
    for (const Campo& c : m_campos) {
        const bool buscado = std::any_of(m_criterios.begin(), m_criterios.end(),
                                         [&c](const CriterioFiltro& k) { return k.campo == c.nombre; });
        if (m_ui->RBTodos->isChecked() || buscado)
            lista.push_back(&c);
    }
    // A stable sort keeps field order among equal titles.
    if (m_ui->RBAlfabetico->isChecked())
        std::stable_sort(lista.begin(), lista.end(), [](const Campo* a, const Campo* b) {
            return a->titulo.localeAwareCompare(b->titulo) < 0;
        });
    m_ui->ListaCampos->clear();
    for (const Campo* c : lista) {
        auto* item = new QListWidgetItem(c->titulo, m_ui->ListaCampos);
        item->setData(Qt::UserRole, QString::fromStdString(c->nombre));
    }
    m_llenando = false;
    // The field shown is chosen again. If it is gone, row 0 is selected and the signal saves the
    // editors under the old field before switching. An empty list clears the field, so
    // GuardarEditores then saves nothing.
    if (!ElegirCampo(m_campoActual) && m_ui->ListaCampos->count() > 0)
        m_ui->ListaCampos->setCurrentRow(0);
    else if (m_ui->ListaCampos->count() == 0)
        m_campoActual.clear();
}

bool TFormFiltroAsig::ElegirCampo(const std::string& nombre)
{
    for (int k = 0; k < m_ui->ListaCampos->count(); ++k)
        if (m_ui->ListaCampos->item(k)->data(Qt::UserRole).toString().toStdString() == nombre) {
            m_ui->ListaCampos->setCurrentRow(k);
            // Called directly because setCurrentRow emits nothing when the row is already current;
            // when it did emit, this call finds the same field and returns.
            CampoElegido();
            return true;
        }
    return false;
}

void TFormFiltroAsig::CampoElegido()
{
    if (m_llenando)
        return;
    QListWidgetItem* item = m_ui->ListaCampos->currentItem();
    // No current item gives an empty field name.
    const std::string nuevo = item ? item->data(Qt::UserRole).toString().toStdString() : "";
    // Choosing the same field again does not reload the editors over what was typed.
    if (nuevo == m_campoActual)
        return;
    // Saved under the old name before m_campoActual changes; the other order would store the
    // editors under the new field.
    GuardarEditores();
    m_campoActual = nuevo;
    MostrarCriterio();
}

void TFormFiltroAsig::GuardarEditores()
{
    // No field shown: nothing to save.
    if (m_campoActual.empty())
        return;
    CriterioFiltro c;
    c.campo = m_campoActual;
    // When neither Exacta nor Cualquiera is checked, the match is Comienzo.
    c.tipo = m_ui->RBExacta->isChecked()       ? TipoCoincidencia::Exacta
             : m_ui->RBCualquiera->isChecked() ? TipoCoincidencia::Cualquiera
                                               : TipoCoincidencia::Comienzo;
    c.mayusculas = m_ui->CBMayusculas->isChecked();
    c.porRango = m_ui->RBPorRango->isChecked();
    c.valor = TextoAnsi(m_ui->EdValor->text());
    c.desde = TextoAnsi(m_ui->EdDesde->text());
    c.hasta = TextoAnsi(m_ui->EdHasta->text());
    // Emptiness is judged on trimmed text in the active mode only; by range, a "From" of "  " and
    // an empty "To" drop the criterion, while the stored texts stay untrimmed.
    const bool vacio = c.porRango ? m_ui->EdDesde->text().trimmed().isEmpty() &&
                                        m_ui->EdHasta->text().trimmed().isEmpty()
                                  : m_ui->EdValor->text().trimmed().isEmpty();
    // The field's first criterion is replaced in place, or removed when empty; a new one is
    // appended.
    auto it = std::find_if(m_criterios.begin(), m_criterios.end(),
                           [this](const CriterioFiltro& k) { return k.campo == m_campoActual; });
    if (vacio) {
        if (it != m_criterios.end())
            m_criterios.erase(it);
        return;
    }
    if (it != m_criterios.end())
        *it = c;
    else
        m_criterios.push_back(c);
}

void TFormFiltroAsig::MostrarCriterio()
{
    // A field without a criterion shows a default-constructed one.
    CriterioFiltro c;
    auto it = std::find_if(m_criterios.begin(), m_criterios.end(),
                           [this](const CriterioFiltro& k) { return k.campo == m_campoActual; });
    if (it != m_criterios.end())
        c = *it;
    m_ui->RBExacta->setChecked(c.tipo == TipoCoincidencia::Exacta);
    m_ui->RBComienzo->setChecked(c.tipo == TipoCoincidencia::Comienzo);
    m_ui->RBCualquiera->setChecked(c.tipo == TipoCoincidencia::Cualquiera);
    m_ui->CBMayusculas->setChecked(c.mayusculas);
    m_ui->RBPorRango->setChecked(c.porRango);
    m_ui->RBPorValor->setChecked(!c.porRango);
    m_ui->EdValor->setText(TextoQt(c.valor));
    m_ui->EdDesde->setText(TextoQt(c.desde));
    m_ui->EdHasta->setText(TextoQt(c.hasta));
    // Called directly because setChecked emits no toggle when the state does not change.
    ModoCambiado();
}

void TFormFiltroAsig::ModoCambiado()
{
    // Value editors are enabled only in value mode and range editors only in range mode; the case
    // box serves both.
    const bool rango = m_ui->RBPorRango->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->EdValor, m_ui->BLimpiar, m_ui->LValor,
                                                      m_ui->GBTipo})
        w->setEnabled(!rango);
    m_ui->CBMayusculas->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->EdDesde, m_ui->EdHasta, m_ui->LDesde,
                                                      m_ui->LHasta, m_ui->BVaciarDesde,
                                                      m_ui->BVaciarHasta})
        w->setEnabled(rango);
}

std::vector<CriterioFiltro> TFormFiltroAsig::Criterios() const
{
    // The criteria in the fields' order, whatever order they were given in.
    std::vector<CriterioFiltro> lista;
    // Criteria for fields not in m_campos are left out; several criteria for one field keep their
    // given order.
    for (const Campo& campo : m_campos)
        for (const CriterioFiltro& c : m_criterios)
            if (c.campo == campo.nombre)
                lista.push_back(c);
    return lista;
}

void TFormFiltroAsig::VerResumen()
{
    // Saved first, so the summary includes the criterion being typed.
    GuardarEditores();
    m_ui->ListaResumen->clear();
    const std::vector<CriterioFiltro> lista = Criterios();
    // With no criteria, the summary list is hidden and the user is warned.
    if (lista.empty()) {
        m_ui->ListaResumen->setVisible(false);
        m_usuario.Avisar(Titulo::Atencion, ::Traducir("SwwNoCriterio", "No ha seleccionado ningún "
                                                                      "criterio de búsqueda"));
        return;
    }
    for (const CriterioFiltro& c : lista) {
        // A range reads "from .. to": a field titled T with 1 and 5 gives "T: 1 .. 5".
        const QString texto = c.porRango ? TextoQt(c.desde) + QStringLiteral(" .. ") + TextoQt(c.hasta)
                                         : TextoQt(c.valor);
        m_ui->ListaResumen->addItem(TituloDe(c.campo) + QStringLiteral(": ") + texto);
    }
    m_ui->ListaResumen->setVisible(true);
}

void TFormFiltroAsig::OtraBusqueda()
{
    // All criteria go; MostrarCriterio then shows a default criterion for the current field.
    m_criterios.clear();
    MostrarCriterio();
    m_ui->ListaResumen->clear();
    m_ui->ListaResumen->setVisible(false);
    // With "Buscados" the list must be rebuilt, and now it is empty.
    if (m_ui->RBBuscados->isChecked())
        LlenarCampos();
}

void TFormFiltroAsig::accept()
{
    // Saved first, so the criterion being typed is checked too.
    GuardarEditores();
    int fallido = -1;
    const std::vector<CriterioFiltro> lista = Criterios();
    // fallido receives the index in lista of the criterion that failed.
    const FalloFiltro fallo = ComprobarCriterios(lista, m_tabla, &fallido);
    if (fallo == FalloFiltro::Ninguno) {
        QDialog::accept();
        return;
    }
    // The failing criterion's field is shown only when the index is within lista.
    if (fallido >= 0 && fallido < static_cast<int>(lista.size()))
        ElegirCampo(lista[fallido].campo);
    // A failure leaves the dialog open because QDialog::accept is not reached; any failure other
    // than an inverted range gets the "no criterion" message.
    if (fallo == FalloFiltro::RangoInvertido)
        m_usuario.Avisar(Titulo::Atencion,
                         ::Traducir("SRangoInvertido",
                                    "El final del intervalo es anterior a su comienzo."));
    else
        m_usuario.Avisar(Titulo::Atencion, ::Traducir("SwwNoCriterio", "No ha seleccionado ningún "
                                                                      "criterio de búsqueda"));
}
