/*
 * A dialog that adds teachers or rooms, either as a block built from a pattern or typed one by one
 * into a grid over the work table (TablaProfTemp or TablaAulaTemp). PrepararAnadirBloque readies
 * that table before the grid's model is built on it. The block button adds rows from Patron(), and
 * OK closes the dialog only when ConfirmarAnadirBloque returns a non-negative value. Ejecutar
 * suspends the main table, runs the dialog modally, resumes the table and has LeerTrasAnadir read
 * the result. The destructor removes the posting hook, deletes the grid and closes the work table.
 */
#include "editing/ui/TFormAnadirBloque.h"

#include "ui_TFormAnadirBloque.h"

#include "editing/TablaMemoria.h"
#include "editing/ui/AnchosRejilla.h"
#include "editing/ui/EditorColumna.h"
#include "editing/ui/NavegadorDatos.h"

#include "tables/DataMod.h"
#include "tables/TitulosCampos.h"
#include "tables/ui/ModeloTabla.h"

#include "core/CodigoPagina.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QItemSelectionModel>

namespace {

// Teachers get department and daily hour-limit columns; rooms get capacity and building columns.
std::vector<ColumnaDatos> Columnas(ClaseBloque clase)
{
    auto titulo = [](const char* campo) { return AnsiAUtf8(TituloDeCampo(campo)); };
    if (clase == ClaseBloque::Profesores)
        return {{"ABREV", titulo("ABREV"), 5, true, ""},
                {"NOMBRE", titulo("NOMBRE"), 30, true, ""},
                {"DEPART", "Departamento", 20, true, ""},
                {"MAXHDIA", "Max~Horas Día", 5, true, "#[#]"},
                {"MINHDIA", "Min~Horas Día", 5, true, "#[#]"}};
    return {{"ABREV", titulo("ABREV"), 5, true, ""},
            {"NOMBRE", titulo("NOMBRE"), 30, true, ""},
            {"MAXALUM", AnsiAUtf8(Traducir("SNalum", "Nº~Alum")), 5, true, "#[#][#]"},
            {"EDIFICIO", titulo("EDIFICIO"), 3, true, ""}};
}

} // namespace

TFormAnadirBloque::TFormAnadirBloque(TDataMod& dm, ClaseBloque clase, Interlocutor& usuario,
                                     QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormAnadirBloque>()), m_dm(dm), m_clase(clase),
      m_usuario(usuario)
{
    m_ui->setupUi(this);
    // This flag picks the labels, the visible fields and the default prefixes for the rest of the
    // constructor.
    const bool profes = clase == ClaseBloque::Profesores;
    // Each kind has its own section of the language file.
    setObjectName(profes ? QStringLiteral("FormAnadirProfes") : QStringLiteral("FormAnadirAulas"));
    setWindowTitle(profes ? QStringLiteral("Añadir profesores") : QStringLiteral("Añadir aulas"));
    m_ui->LabelExplicacion->setText(
        profes ? QStringLiteral("Se pueden añadir bloques de profesores utilizando el esquema de "
                                "la izquierda o escribir los profesores uno a uno.")
               : QStringLiteral("Se pueden añadir bloques de aulas utilizando el esquema de la "
                                "izquierda o escribir las aulas una a una."));
    m_ui->LabelNumero->setText(profes ? QStringLiteral("Número de profesores:")
                                      : QStringLiteral("Número de aulas:"));
    for (QWidget* soloProfes : {static_cast<QWidget*>(m_ui->LabelDepartamento),
                                static_cast<QWidget*>(m_ui->ComboDepart)})
        soloProfes->setVisible(profes);
    for (QWidget* soloAulas :
         {static_cast<QWidget*>(m_ui->LabelEdificio), static_cast<QWidget*>(m_ui->EdEdificio),
          static_cast<QWidget*>(m_ui->LabelMaxAlum), static_cast<QWidget*>(m_ui->SpinMaxAlum)})
        soloAulas->setVisible(!profes);
    // Default prefixes; ComboDepartChange replaces both when a department is chosen.
    m_ui->EdAbrev->setText(profes ? QStringLiteral("Pr") : QStringLiteral("Au"));
    m_ui->EdNombre->setText(TextoQt(profes ? Traducir("SProfe", "Profesor")
                                           : Traducir("SAula", "Aula")));

    PrepararAnadirBloque(m_dm, m_clase);
    if (profes && (m_dm.TablaDepart.Abierto() || m_dm.TablaDepart.Abrir())) {
        // A cursor of its own over the departments table, so TablaDepart's position and index stay
        // as they were.
        Cursor departamentos;
        if (departamentos.Abrir(m_dm.TablaDepart.BaseDatos(), m_dm.TablaDepart.NombreTabla())
            && departamentos.FijarIndice("DEP"))
            for (departamentos.Primero(); !departamentos.Eof(); departamentos.Siguiente())
                m_ui->ComboDepart->addItem(TextoQt(departamentos.Texto("DEP")));
        // No department is selected at first; the change handler is connected only further down,
        // so this does not overwrite the prefixes.
        m_ui->ComboDepart->setCurrentIndex(-1);
    }

    Cursor& trabajo = profes ? m_dm.TablaProfTemp : m_dm.TablaAulaTemp;
    // Columnas is built twice: once for the model and once for the column widths.
    auto* modelo = new ModeloTabla(trabajo, Columnas(clase), m_ui->DBGridTrabajo);
    AjustarRejilla(m_ui->DBGridTrabajo, Columnas(clase));
    m_ui->DBGridTrabajo->setModel(modelo);
    m_ui->DBGridTrabajo->setItemDelegate(
        new EditorColumna(m_dm, trabajo, *modelo, m_ui->DBGridTrabajo));
    // Return in the grid goes on to the next cell: only OK writes.
    IntroComoTab(*m_ui->DBGridTrabajo);
    // The cursor follows the grid's row only while it is browsing and only when the row differs,
    // so a row being edited is never moved.
    connect(m_ui->DBGridTrabajo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&trabajo](const QModelIndex& actual) {
                if (actual.isValid() && trabajo.Estado() == EstadoCursor::Navegando
                    && trabajo.Fila() != actual.row())
                    trabajo.IrAFila(actual.row());
            });
    // Every posted work row offers the pattern's department from then on.
    if (profes)
        trabajo.AntesDeGrabar = [this](Cursor&) {
            AnotarDepartamento(m_dm, TextoAnsi(m_ui->ComboDepart->currentText()));
            return true;
        };

    connect(m_ui->BAnadirBloque, &QPushButton::clicked, this,
            &TFormAnadirBloque::BAnadirBloqueClick);
    connect(m_ui->BOK, &QPushButton::clicked, this, &TFormAnadirBloque::BOKClick);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->ComboDepart, &QComboBox::currentTextChanged, this,
            &TFormAnadirBloque::ComboDepartChange);
    // The navigator's buttons follow the row.
    m_ui->wwDBNavigator1->Fijar(trabajo, m_ui->DBGridTrabajo, usuario);
    connect(m_ui->DBGridTrabajo->selectionModel(), &QItemSelectionModel::currentRowChanged,
            m_ui->wwDBNavigator1, &NavegadorDatos::Actualizar);
    TraducirFormulario(this);
}

TFormAnadirBloque::~TFormAnadirBloque()
{
    // The work table belongs to the data module and outlives the dialog, so the hook that captures
    // this is removed first.
    Cursor& trabajo = m_clase == ClaseBloque::Profesores ? m_dm.TablaProfTemp : m_dm.TablaAulaTemp;
    trabajo.AntesDeGrabar = nullptr;
    // The grid, with the model and delegate created as its children, is deleted before the work
    // table it reads is closed.
    delete m_ui->DBGridTrabajo;
    trabajo.Cerrar();
}

PatronBloque TFormAnadirBloque::Patron() const
{
    PatronBloque patron;
    // Read from the boxes at click time; department, building and capacity are read for both
    // kinds, even though half of them are hidden.
    patron.cuenta = m_ui->SpinNumero->value();
    patron.prefijoAbrev = TextoAnsi(m_ui->EdAbrev->text());
    patron.prefijoNombre = TextoAnsi(m_ui->EdNombre->text());
    patron.depart = TextoAnsi(m_ui->ComboDepart->currentText());
    patron.edificio = TextoAnsi(m_ui->EdEdificio->text());
    patron.maxAlum = m_ui->SpinMaxAlum->value();
    return patron;
}

void TFormAnadirBloque::ComboDepartChange(const QString& texto)
{
    // Example: picking "Matemáticas" gives the prefix "Ma" and the name prefix "Profesor
    // Matemáticas" when Traducir returns its default.
    m_ui->EdAbrev->setText(texto.left(2));
    m_ui->EdNombre->setText(TextoQt(Traducir("SProfe", "Profesor")) + QLatin1Char(' ') + texto);
}

void TFormAnadirBloque::BAnadirBloqueClick()
{
    AnadirBloque(m_dm, m_clase, Patron(), m_usuario);
}

void TFormAnadirBloque::BOKClick()
{
    // A negative result keeps the dialog open.
    if (ConfirmarAnadirBloque(m_dm, m_clase, m_usuario) >= 0)
        accept();
}

namespace {

void Ejecutar(TDataMod& dm, ClaseBloque clase, const ServiciosMarcoDatos& servicios,
              Interlocutor& usuario, QWidget* padre)
{
    Cursor& tabla = clase == ClaseBloque::Profesores ? dm.TablaProf : dm.TablaAula;
    // The table as the grids left it: rows typed there reach the model first.
    if (clase == ClaseBloque::Profesores)
        LeerProfDeTabla(dm, servicios);
    // The main table stays suspended for the whole dialog.
    tabla.Suspender();
    {
        // The inner block makes the dialog's destructor (hook removed, work table closed) run
        // before the table resumes and is read.
        TFormAnadirBloque dialogo(dm, clase, usuario, padre);
        dialogo.exec();
    }
    tabla.Reanudar();
    // The table is read after every exit, Cancel included.
    LeerTrasAnadir(dm, servicios,
                   clase == ClaseBloque::Profesores ? Anadidos::Profesores : Anadidos::Aulas);
}

} // namespace

void EjecutarAnadirProfes(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                          Interlocutor& usuario, QWidget* padre)
{
    Ejecutar(dm, ClaseBloque::Profesores, servicios, usuario, padre);
}

void EjecutarAnadirAulas(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                         Interlocutor& usuario, QWidget* padre)
{
    Ejecutar(dm, ClaseBloque::Aulas, servicios, usuario, padre);
}
