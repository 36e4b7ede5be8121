/*
 * A dialog that collects the subject, teacher, group, room and session texts to search for. The
 * constructor fills each look-up box with a blank first item, then the abbreviations of the
 * entries of a global vector, and gives the box its title. FijarListas then attaches the data
 * module's lists to the same four boxes. Each getter reads the current text of one box or edit and
 * cuts it through Corto.
 */
#include "solution/ui/TFormBuscarSesion.h"

#include "solution/CeldaSoluc.h"

#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "tables/ui/CajaBusqueda.h"

#include "ui_TFormBuscarSesion.h"

namespace {

// The second trim removes a space left at the cut: "abc def" trims to itself, left(4) gives "abc "
// and the result is "abc". The QString is then turned into an ANSI std::string.
std::string Corto(const QString& texto)
{
    return TextoAnsi(texto.trimmed().left(4).trimmed());
}

void Abreviaturas(CajaBusqueda& caja, const RegEntidad* vec, const char* clave, const char* lista)
{
    // The empty first item lets the box start out, and stay, blank. Entries whose Id is Ninguno
    // are skipped, so the item positions need not match the vector indices.
    caja.addItem(QString());
    for (int e = 0; e < CuentaDeVector(vec); ++e)
        if (vec[e].Id != Ninguno)
            caja.addItem(TextoQt(TextoDe(vec[e].ABREV)));
    caja.FijarTitulo(TextoQt(Traducir(clave, lista)));
}

} // namespace

TFormBuscarSesion::TFormBuscarSesion(QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormBuscarSesion>())
{
    m_ui->setupUi(this);
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TraducirFormulario(this);
    // The subject-name box follows the same pattern as Abreviaturas but counts with NumNomAsg
    // instead of CuentaDeVector.
    m_ui->wwDBLookupComboDlgNomAsg->addItem(QString());
    for (int k = 0; k < NumNomAsg; ++k)
        if (VecNomAsg[k].Id != Ninguno)
            m_ui->wwDBLookupComboDlgNomAsg->addItem(TextoQt(TextoDe(VecNomAsg[k].ABREV)));
    m_ui->wwDBLookupComboDlgNomAsg->FijarTitulo(
        TextoQt(Traducir("SListaNomAsig", "Lista de nombres de asignaturas")));
    Abreviaturas(*m_ui->wwDBLookupComboDlgProfes, VecProf, "SListaProf", "Lista de profesores");
    Abreviaturas(*m_ui->wwDBLookupComboDlgGrupos, VecGrup, "SListaGrup", "Lista de grupos");
    Abreviaturas(*m_ui->wwDBLookupComboDlgAulas, VecAula, "SListaAulas", "Lista de aulas");
}

TFormBuscarSesion::~TFormBuscarSesion() = default;

// The letter passed with each box picks which list of the data module it looks up: 'A' for subject
// names, 'P' teachers, 'G' groups, 'U' rooms.
void TFormBuscarSesion::FijarListas(const TDataMod& dm)
{
    FijarListaDatos(*m_ui->wwDBLookupComboDlgNomAsg, dm, 'A');
    FijarListaDatos(*m_ui->wwDBLookupComboDlgProfes, dm, 'P');
    FijarListaDatos(*m_ui->wwDBLookupComboDlgGrupos, dm, 'G');
    FijarListaDatos(*m_ui->wwDBLookupComboDlgAulas, dm, 'U');
}

std::string TFormBuscarSesion::Asig() const
{
    return Corto(m_ui->wwDBLookupComboDlgNomAsg->currentText());
}

std::string TFormBuscarSesion::Prof() const
{
    return Corto(m_ui->wwDBLookupComboDlgProfes->currentText());
}

std::string TFormBuscarSesion::Grup() const
{
    return Corto(m_ui->wwDBLookupComboDlgGrupos->currentText());
}

std::string TFormBuscarSesion::Aula() const
{
    return Corto(m_ui->wwDBLookupComboDlgAulas->currentText());
}

std::string TFormBuscarSesion::Sesion() const
{
    return Corto(m_ui->EdSesion->text());
}
