/*
 * Builds the exchange request. One tab swaps day/hour bands for the sessions matching teacher,
 * group and room patterns, and the other swaps the teachers of two subject/group pairs. The
 * constructor fills every box with the abbreviations of the slots in use and presets the pattern
 * of the command's own kind to its entity, leaving "*" in the others. FijarListas later attaches
 * the data module's look-up lists, and TraducirListasIntercambiar sets the box titles again on
 * each tab change. LeerPeticion copies the controls into a RegPeticionIntercambio.
 */
#include "solution/ui/TFormIntercambiar.h"

#include "solution/CeldaSoluc.h"
#include "solution/Intercambios.h"

#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/AyudaContexto.h"

#include "tables/ui/CajaBusqueda.h"

#include "ui_TFormIntercambiar.h"

#include <QComboBox>

namespace {

QString Abrev(const char (&abrev)[5])
{
    // ABREV is a fixed five-char field; trimming drops its padding, so the boxes list bare
    // abbreviations.
    return TextoQt(std::string(TextoDe(abrev))).trimmed();
}

// The abbreviations of the slots in use of an entity array, in its order.
QStringList Abreviaturas(const RegEntidad* vector)
{
    // Slots whose Id is Ninguno are skipped, so the list keeps only the slots in use, in array
    // order, up to CuentaDeVector.
    QStringList lista;
    for (int i = 0; i < CuentaDeVector(vector); ++i)
        if (vector[i].Id != Ninguno)
            lista << Abrev(vector[i].ABREV);
    return lista;
}

// The same walk as Abreviaturas, over the NumNomAsg subject names of VecNomAsg.
QStringList Asignaturas()
{
    QStringList lista;
    for (int i = 0; i < NumNomAsg; ++i)
        if (VecNomAsg[i].Id != Ninguno)
            lista << Abrev(VecNomAsg[i].ABREV);
    return lista;
}

void Llenar(QComboBox* caja, const QStringList& lista, const QString& texto)
{
    caja->addItems(lista);
    // The text is set after the items so that it replaces whatever item the box shows once filled;
    // an empty texto leaves the box blank.
    caja->setEditText(texto);
}

template <std::size_t N> void Copiar(char (&destino)[N], const QComboBox* caja)
{
    // The trimmed current text is converted by TextoAnsi and copied by CopiarTexto into the fixed
    // field of size N.
    CopiarTexto(destino, TextoAnsi(caja->currentText().trimmed()));
}

} // namespace

TFormIntercambiar::TFormIntercambiar(const RegEntidad* vector, int entidad, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormIntercambiar>())
{
    m_ui->setupUi(this);
    Ui::TFormIntercambiar& ui = *m_ui;
    connect(ui.BOKdh, &QPushButton::clicked, this, [this] { done(ResultadoDiasHoras); });
    connect(ui.BOKProfes, &QPushButton::clicked, this, [this] { done(ResultadoProfesores); });
    // Both cancel buttons go through reject, which ends the dialog with ResultadoCancelar, as
    // closing the window does.
    connect(ui.BCancelardh, &QPushButton::clicked, this, &TFormIntercambiar::reject);
    connect(ui.BCancelarProfes, &QPushButton::clicked, this, &TFormIntercambiar::reject);
    // On each tab change the titles of the boxes are set again from the current translation.
    connect(ui.PageControl, &QTabWidget::currentChanged, this,
            [this] { TraducirListasIntercambiar(); });
    TraducirFormulario(this);
    ActivarAyudaContexto(*this, 1116);

    for (QSpinBox* dia : {ui.EdDia1, ui.EdDia2})
        dia->setMaximum(std::clamp(NumDias, 0, 7));
    // The own abbreviation is taken only for a non-null vector and an entidad inside it; otherwise
    // it is empty.
    const QString propia =
        vector && entidad >= 0 && entidad < CuentaDeVector(vector) ? Abrev(vector[entidad].ABREV)
                                                                   : QString();
    const QString todos = QStringLiteral("*");
    // Only the box of the vector's kind gets the entity: from a group's timetable, the group
    // pattern is that group and the teacher and room patterns are "*".
    Llenar(ui.wwDBLookupComboDlgProfes, Abreviaturas(VecProf), vector == VecProf ? propia : todos);
    Llenar(ui.wwDBLookupComboDlgGrupos, Abreviaturas(VecGrup), vector == VecGrup ? propia : todos);
    Llenar(ui.wwDBLookupComboDlgAulas, Abreviaturas(VecAula), vector == VecAula ? propia : todos);
    // The subject, group and teacher boxes of the two pairs start empty.
    for (QComboBox* caja : {ui.wwDBLookupComboDlgNomAsg1, ui.wwDBLookupComboDlgNomAsg2})
        Llenar(caja, Asignaturas(), {});
    for (QComboBox* caja : {ui.wwDBLookupComboDlgGrupos1, ui.wwDBLookupComboDlgGrupos2})
        Llenar(caja, Abreviaturas(VecGrup), {});
    for (QComboBox* caja : {ui.wwDBLookupComboDlgProfes1, ui.wwDBLookupComboDlgProfes2})
        Llenar(caja, Abreviaturas(VecProf), {});
    // The room box's caption is not among the translated ones: it is set
    // once here.
    ui.wwDBLookupComboDlgAulas->FijarTitulo(TextoQt(Traducir("SListaAulas", "Lista de aulas")));
    TraducirListasIntercambiar();
}

TFormIntercambiar::~TFormIntercambiar() = default;

void TFormIntercambiar::TraducirListasIntercambiar()
{
    Ui::TFormIntercambiar& ui = *m_ui;
    const QString asignaturas =
        TextoQt(Traducir("SListaNomAsig", "Lista de nombres de asignaturas"));
    const QString grupos = TextoQt(Traducir("SListaGrup", "Lista de grupos"));
    const QString profes = TextoQt(Traducir("SListaProf", "Lista de profesores"));
    for (CajaBusqueda* caja : {ui.wwDBLookupComboDlgNomAsg1, ui.wwDBLookupComboDlgNomAsg2})
        caja->FijarTitulo(asignaturas);
    for (CajaBusqueda* caja :
         {ui.wwDBLookupComboDlgGrupos, ui.wwDBLookupComboDlgGrupos1, ui.wwDBLookupComboDlgGrupos2})
        caja->FijarTitulo(grupos);
    for (CajaBusqueda* caja :
         {ui.wwDBLookupComboDlgProfes, ui.wwDBLookupComboDlgProfes1, ui.wwDBLookupComboDlgProfes2})
        caja->FijarTitulo(profes);
}

void TFormIntercambiar::FijarListas(const TDataMod& dm)
{
    Ui::TFormIntercambiar& ui = *m_ui;
    // Each box gets the list that FijarListaDatos picks for its letter; every box of one kind
    // passes the same letter.
    for (CajaBusqueda* caja : {ui.wwDBLookupComboDlgNomAsg1, ui.wwDBLookupComboDlgNomAsg2})
        FijarListaDatos(*caja, dm, 'A');
    for (CajaBusqueda* caja :
         {ui.wwDBLookupComboDlgGrupos, ui.wwDBLookupComboDlgGrupos1, ui.wwDBLookupComboDlgGrupos2})
        FijarListaDatos(*caja, dm, 'G');
    for (CajaBusqueda* caja :
         {ui.wwDBLookupComboDlgProfes, ui.wwDBLookupComboDlgProfes1, ui.wwDBLookupComboDlgProfes2})
        FijarListaDatos(*caja, dm, 'P');
    FijarListaDatos(*ui.wwDBLookupComboDlgAulas, dm, 'U');
}

void TFormIntercambiar::LeerPeticion(RegPeticionIntercambio& peticion) const
{
    const Ui::TFormIntercambiar& ui = *m_ui;
    // The spin boxes are 1-based with 0 for the whole band, so subtracting 1 gives 0-based values
    // and turns 0 into -1: day 3 becomes 2, and 0 becomes -1.
    peticion.Dia1 = ui.EdDia1->value() - 1;
    peticion.Hora1 = ui.EdHora1->value() - 1;
    peticion.Dia2 = ui.EdDia2->value() - 1;
    peticion.Hora2 = ui.EdHora2->value() - 1;
    // Every pattern and pair field is stored as the trimmed text of its box, whether or not it
    // names a listed entity.
    Copiar(peticion.PatronProf, ui.wwDBLookupComboDlgProfes);
    Copiar(peticion.PatronGrup, ui.wwDBLookupComboDlgGrupos);
    Copiar(peticion.PatronAula, ui.wwDBLookupComboDlgAulas);
    Copiar(peticion.Asig1, ui.wwDBLookupComboDlgNomAsg1);
    Copiar(peticion.Grup1, ui.wwDBLookupComboDlgGrupos1);
    Copiar(peticion.Prof1, ui.wwDBLookupComboDlgProfes1);
    Copiar(peticion.Asig2, ui.wwDBLookupComboDlgNomAsg2);
    Copiar(peticion.Grup2, ui.wwDBLookupComboDlgGrupos2);
    Copiar(peticion.Prof2, ui.wwDBLookupComboDlgProfes2);
}
