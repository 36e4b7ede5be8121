/*
 * Builds teaching groups from one level/course of a curriculum template, several per opening.
 * Choosing a template fills the level/course combo, which sets m_nivel and m_curso; these, with
 * the turn and group boxes, propose an abbreviation, and each abbreviation change makes m_logica
 * refresh the optional-subject list. The lines grid edits the work table TablaAsigTemp, the groups
 * grid only browses TablaGrupList, and picking a group puts its turn, group and abbreviation back
 * into the boxes. The chain runs ComboPlantillaChange, ComboNivCurChange, TurnoGrupoChange,
 * AbrevChange, so each later step sees the values set by the earlier ones.
 */
#include "editing/ui/TFormAnadirGrupo.h"

#include "ui_TFormAnadirGrupo.h"

#include "editing/AnadirBloques.h"
#include "editing/Plantillas.h"
#include "editing/ui/AnchosRejilla.h"
#include "editing/ui/EditorColumna.h"
#include "editing/ui/NavegadorDatos.h"
#include "editing/ui/EditorMedio.h"

#include "tables/DataMod.h"
#include "tables/TitulosCampos.h"
#include "tables/ui/ModeloTabla.h"

#include "core/CodigoPagina.h"
#include "core/Globales.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

// The look-ups of the line columns, and in the hours and sessions a typed
// double quote becoming the half sign.
class EditorLineaGrupo : public EditorColumna
{
public:
    using EditorColumna::EditorColumna;
    // Only a QLineEdit editor on NHORAS or SESI has its text passed through ConMedios before
    // writing; any other column, or another kind of editor such as a look-up list, is written by
    // EditorColumna itself.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override
    {
        const QString campo = Campo(indice);
        auto* linea = qobject_cast<QLineEdit*>(editor);
        if (linea && (campo == QLatin1String("NHORAS") || campo == QLatin1String("SESI")))
            Escribir(editor, modelo, indice, ConMedios(linea->text()));
        else
            EditorColumna::setModelData(editor, modelo, indice);
    }
};

// A column under the title the fields' table gives campo.
ColumnaDatos ColumnaTitulada(const char* campo, int ancho)
{
    // The title is the fields' table text converted from ANSI to UTF-8, and the last entry is
    // empty where the hours and sessions columns carry their patterns.
    return {campo, AnsiAUtf8(TituloDeCampo(campo)), ancho, true, ""};
}

} // namespace

TFormAnadirGrupo::TFormAnadirGrupo(TDataMod& dm, Interlocutor& usuario, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormAnadirGrupo>()), m_dm(dm),
      m_usuario(usuario), m_logica(dm)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FormAnadirGrupo")); // its section of the language file
    m_logica.Abrir();
    // TablaGrupList is opened only when it is not open yet, so the groups grid below has rows to
    // show.
    if (!m_dm.TablaGrupList.Abierto())
        m_dm.TablaGrupList.Abrir();

    const std::vector<ColumnaDatos> columnasLineas = {
        ColumnaTitulada("ASIG", 5), ColumnaTitulada("PROF", 5), ColumnaTitulada("AULA", 5),
        {"NHORAS", AnsiAUtf8(Traducir("SNHor", "Nº~Hor")), 4, true, "*3[#,½]"},
        {"SESI", AnsiAUtf8(Traducir("SSesiones", "Sesiones")), 14, true, "*14[#,½,.]"}};
    // The model and the delegate are parented to the grid, so they go when the destructor deletes
    // the grid.
    auto* lineas = new ModeloTabla(m_dm.TablaAsigTemp, columnasLineas, m_ui->DBGridAsigGrupo);
    m_ui->DBGridAsigGrupo->setModel(lineas);
    AjustarRejilla(m_ui->DBGridAsigGrupo, columnasLineas);
    auto* editor = new EditorLineaGrupo(m_dm, m_dm.TablaAsigTemp, *lineas, m_ui->DBGridAsigGrupo);
    editor->FijarTituloLista('A', QStringLiteral("Nombres de asignaturas"));
    editor->FijarTituloLista('P', QStringLiteral("Profesores"));
    editor->FijarTituloLista('U', QStringLiteral("Aulas"));
    m_ui->DBGridAsigGrupo->setItemDelegate(editor);
    // Return in the grids goes on to the next cell, never to a button.
    IntroComoTab(*m_ui->DBGridAsigGrupo);
    IntroComoTab(*m_ui->DBGridGrupos);
    // Editing starts only on a double click or the edit key, not on plain typing.
    m_ui->DBGridAsigGrupo->setEditTriggers(QAbstractItemView::DoubleClicked
                                           | QAbstractItemView::EditKeyPressed);
    // Keeps TablaAsigTemp's current row on the grid's row, but only while the table is just
    // browsing, so that a row being edited or inserted is not moved off; an unchanged row is not
    // moved again.
    connect(m_ui->DBGridAsigGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged,
            this, [this](const QModelIndex& actual) {
                Cursor& trabajo = m_dm.TablaAsigTemp;
                if (actual.isValid() && trabajo.Estado() == EstadoCursor::Navegando
                    && trabajo.Fila() != actual.row())
                    trabajo.IrAFila(actual.row());
            });
    const std::vector<ColumnaDatos> columnasGrupos = {
        ColumnaTitulada("ABREV", 5), {"TURNO", "T", 2, true, ""}, ColumnaTitulada("NIVEL", 5),
        ColumnaTitulada("CURSO", 3),
        {"GRUPO", AnsiAUtf8(Traducir("SGrupo", "Grupo")), 2, true, ""}};
    m_ui->DBGridGrupos->setModel(
        new ModeloTabla(m_dm.TablaGrupList, columnasGrupos, m_ui->DBGridGrupos));
    AjustarRejilla(m_ui->DBGridGrupos, columnasGrupos);
    // The created groups are read-only here, and a whole row is picked at a time.
    m_ui->DBGridGrupos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->DBGridGrupos->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_ui->DBGridGrupos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                // An invalid index (no current row) loads nothing into the boxes.
                if (actual.isValid())
                    GrupoElegido(actual.row());
            });
    m_ui->ListaOptativas->setHorizontalHeaderLabels({QStringLiteral("Asig."),
                                                     TextoQt(Traducir("SNombre", "Nombre"))});
    m_ui->ListaOptativas->setColumnWidth(0, 40);
    m_ui->ListaOptativas->setColumnWidth(1, 180);
    m_ui->ListaOptativas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->ListaOptativas->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The combo is filled before its signal is connected, so filling it opens no template.
    const std::vector<std::string> lista = ListarPlantillas(m_dm.CarpetaPrograma());
    for (const std::string& nombre : lista)
        m_ui->ComboPlantilla->addItem(QString::fromStdString(nombre));
    // With no item current, setting the chosen name at the end is a real change and fires
    // ComboPlantillaChange; when no template is chosen, the combo stays blank and nothing opens.
    m_ui->ComboPlantilla->setCurrentIndex(-1);
    connect(m_ui->ComboPlantilla, &QComboBox::currentTextChanged, this,
            &TFormAnadirGrupo::ComboPlantillaChange);
    connect(m_ui->ComboNivCur, &QComboBox::currentTextChanged, this,
            &TFormAnadirGrupo::ComboNivCurChange);
    // textEdited fires only on the user's typing, not on setText, whereas EdAbrev's textChanged
    // also fires when TurnoGrupoChange or GrupoElegido sets its text.
    connect(m_ui->EdTurno, &QLineEdit::textEdited, this, &TFormAnadirGrupo::TurnoGrupoChange);
    connect(m_ui->EdGrupo, &QLineEdit::textEdited, this, &TFormAnadirGrupo::TurnoGrupoChange);
    connect(m_ui->EdAbrev, &QLineEdit::textChanged, this, &TFormAnadirGrupo::AbrevChange);
    connect(m_ui->BCrearGrupo, &QPushButton::clicked, this, &TFormAnadirGrupo::BCrearGrupoClick);
    connect(m_ui->BSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BDerecha, &QPushButton::clicked, this, &TFormAnadirGrupo::BDerechaClick);
    connect(m_ui->BTodasDerecha, &QPushButton::clicked, this,
            &TFormAnadirGrupo::BTodasDerechaClick);
    connect(m_ui->BIzquierda, &QPushButton::clicked, this, &TFormAnadirGrupo::BIzquierdaClick);
    connect(m_ui->BTodasIzquierda, &QPushButton::clicked, this,
            &TFormAnadirGrupo::BTodasIzquierdaClick);
    // Lines are added and deleted with the navigator; the created groups
    // are only browsed (and chosen) with theirs.
    m_ui->wwDBNavigator1->Fijar(m_dm.TablaAsigTemp, m_ui->DBGridAsigGrupo, usuario);
    connect(m_ui->DBGridAsigGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged,
            m_ui->wwDBNavigator1, &NavegadorDatos::Actualizar);
    m_ui->wwDBNavigator2->Fijar(m_dm.TablaGrupList, m_ui->DBGridGrupos, usuario);
    m_ui->wwDBNavigator2->OcultarInsertar();
    m_ui->wwDBNavigator2->OcultarBorrar();
    connect(m_ui->DBGridGrupos->selectionModel(), &QItemSelectionModel::currentRowChanged,
            m_ui->wwDBNavigator2, &NavegadorDatos::Actualizar);
    // PlantillaAAbrir picks a name from the listed templates and PlantillaActual; an empty answer
    // opens none.
    const std::string elegida = PlantillaAAbrir(lista, PlantillaActual);
    if (!elegida.empty())
        m_ui->ComboPlantilla->setCurrentText(QString::fromStdString(elegida));
    TraducirFormulario(this);
}

TFormAnadirGrupo::~TFormAnadirGrupo()
{
    // The grids go first, and with them the models and the delegate that use TablaAsigTemp, before
    // the work table is closed.
    delete m_ui->DBGridAsigGrupo;
    delete m_ui->DBGridGrupos;
    m_dm.TablaAsigTemp.Cerrar();
}

void TFormAnadirGrupo::ComboPlantillaChange(const QString& nombre)
{
    // The template is opened here for this dialog; the current one of the
    // templates window (PlantillaActual) stays.
    const QSignalBlocker bloqueo(m_ui->ComboNivCur);
    m_ui->ComboNivCur->clear();
    // A name not in the list (including the empty text when nothing is current) or a template that
    // fails to open empties the logic and the optional list and leaves the level/course combo
    // empty.
    if (m_ui->ComboPlantilla->findText(nombre, Qt::MatchExactly) < 0
        || !AbrirPlantilla(m_dm, nombre.toStdString(), m_usuario)) {
        m_logica.Limpiar();
        MostrarOptativas();
        return;
    }
    Cursor cursos;
    // Lists the template's level/course keys in NIVCUR order; if the table cannot be opened or
    // indexed, the combo stays empty.
    if (cursos.Abrir(m_dm.TablaNivCurPl.BaseDatos(), m_dm.TablaNivCurPl.NombreTabla())
        && cursos.FijarIndice("NIVCUR"))
        for (cursos.Primero(); !cursos.Eof(); cursos.Siguiente())
            m_ui->ComboNivCur->addItem(TextoQt(cursos.Texto("NIVCUR")));
    // The first level/course is chosen, or none when the template has none, and the chain is then
    // run by hand because the combo's signal is blocked.
    m_ui->ComboNivCur->setCurrentIndex(m_ui->ComboNivCur->count() > 0 ? 0 : -1);
    ComboNivCurChange(m_ui->ComboNivCur->currentText());
}

void TFormAnadirGrupo::ComboNivCurChange(const QString& nivCur)
{
    // Level and course are cleared first, so an empty key or one not found leaves both empty and
    // the label shows "----".
    m_nivel.clear();
    m_curso.clear();
    Cursor cursos;
    if (!nivCur.isEmpty()
        && cursos.Abrir(m_dm.TablaNivCurPl.BaseDatos(), m_dm.TablaNivCurPl.NombreTabla())
        && cursos.FijarIndice("NIVCUR") && cursos.Buscar(TextoAnsi(nivCur))) {
        m_nivel = cursos.Texto("NIVEL");
        m_curso = cursos.Texto("CURSO");
    }
    m_ui->LabelNivelCurso->setText(m_nivel.empty() && m_curso.empty()
                                       ? QStringLiteral("----")
                                       : TextoQt(m_nivel + " " + m_curso));
    // The abbreviation proposal is redone for the new level and course.
    TurnoGrupoChange();
}

void TFormAnadirGrupo::TurnoGrupoChange()
{
    const QString abrev = TextoQt(AbreviaturaPropuesta(TextoAnsi(m_ui->EdTurno->text()), m_nivel,
                                                       m_curso, TextoAnsi(m_ui->EdGrupo->text())));
    // setText would not fire textChanged for an unchanged text, so in that case AbrevChange is
    // called directly so the optional list is still refreshed.
    if (m_ui->EdAbrev->text() == abrev)
        AbrevChange(abrev);
    else
        m_ui->EdAbrev->setText(abrev);
}

void TFormAnadirGrupo::AbrevChange(const QString& abrev)
{
    // The logic takes the abbreviation and the level/course key as the combo shows it, not the
    // level and course looked up.
    m_logica.Mostrar(TextoAnsi(abrev), TextoAnsi(m_ui->ComboNivCur->currentText()));
    MostrarOptativas();
}

void TFormAnadirGrupo::MostrarOptativas()
{
    const std::vector<Optativa>& optativas = m_logica.Optativas();
    // Rows are resized to the list and their items replaced, so the table shows exactly the
    // current optional subjects.
    m_ui->ListaOptativas->setRowCount(static_cast<int>(optativas.size()));
    for (int fila = 0; fila < static_cast<int>(optativas.size()); ++fila) {
        m_ui->ListaOptativas->setItem(fila, 0, new QTableWidgetItem(TextoQt(optativas[fila].abrev)));
        m_ui->ListaOptativas->setItem(fila, 1,
                                      new QTableWidgetItem(TextoQt(optativas[fila].nombre)));
    }
    // The first row is made current so that a move right has a row to work on.
    if (!optativas.empty())
        m_ui->ListaOptativas->setCurrentCell(0, 0);
}

void TFormAnadirGrupo::BDerechaClick()
{
    // currentRow is -1 when nothing is chosen; the list is redrawn only when the logic reports a
    // move.
    if (m_logica.MoverDerecha(m_ui->ListaOptativas->currentRow()))
        MostrarOptativas();
}

void TFormAnadirGrupo::BTodasDerechaClick()
{
    m_logica.MoverTodasDerecha();
    MostrarOptativas();
}

void TFormAnadirGrupo::BIzquierdaClick()
{
    if (m_logica.MoverIzquierda())
        MostrarOptativas();
}

void TFormAnadirGrupo::BTodasIzquierdaClick()
{
    m_logica.MoverTodasIzquierda();
    MostrarOptativas();
}

void TFormAnadirGrupo::BCrearGrupoClick()
{
    DatosGrupo datos;
    datos.abrev = TextoAnsi(m_ui->EdAbrev->text());
    datos.turno = TextoAnsi(m_ui->EdTurno->text());
    datos.grupo = TextoAnsi(m_ui->EdGrupo->text());
    // Level and course come from the template's look-up, not from the label text.
    datos.nivel = m_nivel;
    datos.curso = m_curso;
    m_logica.CrearGrupo(datos, m_usuario);
}

void TFormAnadirGrupo::GrupoElegido(int fila)
{
    Cursor& grupos = m_dm.TablaGrupList;
    // A row that cannot be reached changes nothing in the boxes.
    if (!grupos.IrAFila(fila))
        return;
    // With the turn and group boxes blocked, the group's stored abbreviation is shown rather than
    // a new proposal from its turn and group.
    const QSignalBlocker turno(m_ui->EdTurno);
    const QSignalBlocker grupo(m_ui->EdGrupo);
    m_ui->EdTurno->setText(TextoQt(grupos.Texto("TURNO")));
    m_ui->EdGrupo->setText(TextoQt(grupos.Texto("GRUPO")));
    const QString abrev = TextoQt(grupos.Texto("ABREV"));
    // As in TurnoGrupoChange, an unchanged text calls AbrevChange directly.
    if (m_ui->EdAbrev->text() == abrev)
        AbrevChange(abrev);
    else
        m_ui->EdAbrev->setText(abrev);
}

void EjecutarAnadirGrupo(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                         Interlocutor& usuario, QWidget* padre)
{
    // The groups table is suspended while the dialog runs and resumed only after the dialog's
    // scope ends, so its destructor has closed the work table before the table is resumed and the
    // additions are read back.
    dm.TablaGrup.Suspender();
    {
        TFormAnadirGrupo dialogo(dm, usuario, padre);
        dialogo.exec();
    }
    dm.TablaGrup.Reanudar();
    LeerTrasAnadir(dm, servicios, Anadidos::Grupos);
}
