/*
 * Wraps an EditorIdioma in a dialog with a language combo, a section combo and a two-column
 * key/text table. Each user action goes to the editor first, and then the views are rebuilt from
 * the editor's state, so a refused change simply reappears as it was. When the editor reports a
 * real change of language or section, or on a successful exit, the form is translated again. The
 * retraducir callback passes the new translation on to the rest of the program.
 */
#include "core/ui/TFormCambioIdioma2.h"

#include "core/ui/EntradaAnsi.h"
#include "core/ui/TextoQt.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Traduccion.h"

#include "ui_TFormCambioIdioma2.h"

#include <QInputDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Called at building and on every Retraducir, so the headings follow the current language.
void PonerTitulosColumnas(QTableWidget* tabla)
{
    tabla->setHorizontalHeaderLabels(
        {TextoQt(Traducir("SElemento", "Elemento")), TextoQt(Traducir("STexto", "Texto"))});
}

} // namespace

TFormCambioIdioma2::TFormCambioIdioma2(Interlocutor& usuario, std::function<void()> retraducir,
                                       QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormCambioIdioma2>()), m_editor(usuario),
      m_retraducir(std::move(retraducir))
{
    m_ui->setupUi(this);
    // F1: the help of the program's languages and texts.
    ActivarAyudaContexto(*this, ContextoAyudaIdiomas);
    PonerTitulosColumnas(m_ui->ValueListEditor1);
    TraducirFormulario(this);
    // The texts are kept as Windows-1252; Return goes on through the table.
    m_ui->ValueListEditor1->setItemDelegate(new DelegadoAnsi(
        nullptr,
        [&usuario](const std::string& mensaje) { usuario.Avisar(Titulo::Atencion, mensaje); },
        m_ui->ValueListEditor1));
    IntroComoTabEnRejilla(*m_ui->ValueListEditor1);

    // The editor is opened before the views are filled, because each Mostrar reads its languages,
    // section and rows.
    m_editor.Abrir();
    MostrarIdiomas();
    MostrarSecciones();
    MostrarFilas();

    connect(m_ui->ComboBoxIdiomas, &QComboBox::activated, this,
            &TFormCambioIdioma2::ComboBoxIdiomasChange);
    connect(m_ui->ComboBoxSecciones, &QComboBox::activated, this,
            &TFormCambioIdioma2::ComboBoxSeccionesChange);
    connect(m_ui->ValueListEditor1, &QTableWidget::itemChanged, this,
            &TFormCambioIdioma2::ValueListEditor1Change);
    connect(m_ui->BRecuperar, &QPushButton::clicked, this, &TFormCambioIdioma2::BRecuperarClick);
    connect(m_ui->BNuevoIdioma, &QPushButton::clicked, this,
            &TFormCambioIdioma2::BNuevoIdiomaClick);
    connect(m_ui->BSalir, &QPushButton::clicked, this, &TFormCambioIdioma2::BSalirClick);
}

TFormCambioIdioma2::~TFormCambioIdioma2() = default;

void TFormCambioIdioma2::MostrarIdiomas()
{
    // Blocked while refilling, so the clear and the programmatic selection emit no signals.
    const QSignalBlocker bloqueo(m_ui->ComboBoxIdiomas);
    m_ui->ComboBoxIdiomas->clear();
    for (const std::string& idioma : m_editor.Idiomas())
        m_ui->ComboBoxIdiomas->addItem(QString::fromStdString(idioma));
    // The match is case-insensitive. With no match findText gives -1 and the combo shows no
    // selection, while the label still names IdiomaActual.
    const QString actual = QString::fromStdString(IdiomaActual);
    m_ui->labIdioma->setText(actual);
    m_ui->ComboBoxIdiomas->setCurrentIndex(
        m_ui->ComboBoxIdiomas->findText(actual, Qt::MatchFixedString));
}

void TFormCambioIdioma2::MostrarSecciones()
{
    const QSignalBlocker bloqueo(m_ui->ComboBoxSecciones);
    m_ui->ComboBoxSecciones->clear();
    // Section names pass through TextoQt here and TextoAnsi in ComboBoxSeccionesChange, so the
    // name sent back to the editor keeps its encoding.
    for (const std::string& seccion : m_editor.Secciones())
        m_ui->ComboBoxSecciones->addItem(TextoQt(seccion));
    m_ui->ComboBoxSecciones->setCurrentIndex(
        m_ui->ComboBoxSecciones->findText(TextoQt(m_editor.Seccion()), Qt::MatchFixedString));
}

void TFormCambioIdioma2::MostrarFilas()
{
    QTableWidget* tabla = m_ui->ValueListEditor1;
    // Blocking itemChanged stops the refill from reaching ValueListEditor1Change and being sent
    // back to the editor as edits.
    const QSignalBlocker bloqueo(tabla);
    const auto& filas = m_editor.Filas();
    tabla->setRowCount(static_cast<int>(filas.size()));
    for (int k = 0; k < tabla->rowCount(); ++k) {
        const FilaIdioma& fila = filas[static_cast<std::size_t>(k)];
        auto* clave = new QTableWidgetItem(TextoQt(fila.clave));
        // Keys are never editable; texts are editable only when the editor says the current file
        // may be changed.
        clave->setFlags(clave->flags() & ~Qt::ItemIsEditable);
        auto* texto = new QTableWidgetItem(TextoQt(fila.texto));
        if (!m_editor.Modificable())
            texto->setFlags(texto->flags() & ~Qt::ItemIsEditable);
        tabla->setItem(k, 0, clave);
        tabla->setItem(k, 1, texto);
    }
    tabla->resizeColumnToContents(0);
    // Recuperar needs at least one row and a file that may be changed.
    m_ui->BRecuperar->setEnabled(m_editor.Modificable() && !filas.empty());
}

void TFormCambioIdioma2::Retraducir()
{
    TraducirFormulario(this);
    PonerTitulosColumnas(m_ui->ValueListEditor1);
    if (m_retraducir)
        m_retraducir();
}

void TFormCambioIdioma2::ComboBoxIdiomasChange(int indice)
{
    const std::string idioma = m_ui->ComboBoxIdiomas->itemText(indice).toStdString();
    const bool cambiado = m_editor.ElegirIdioma(idioma);
    // A refused change leaves the language (and the list showing it) as it
    // was; an accepted one has saved the old section and shows no section.
    MostrarIdiomas();
    MostrarSecciones();
    MostrarFilas();
    // Retranslation follows only a real change, so a refused choice does not redo every open
    // window.
    if (cambiado)
        Retraducir();
}

void TFormCambioIdioma2::ComboBoxSeccionesChange(int indice)
{
    const std::string seccion = TextoAnsi(m_ui->ComboBoxSecciones->itemText(indice));
    const bool cambiada = m_editor.ElegirSeccion(seccion);
    MostrarSecciones();
    MostrarFilas();
    if (cambiada)
        Retraducir();
}

void TFormCambioIdioma2::ValueListEditor1Change(QTableWidgetItem* celda)
{
    // Only the text column is handled; key cells are not editable, and a null item is ignored.
    if (!celda || celda->column() != 1)
        return;
    const int fila = celda->row();
    // Accepted: the cell already shows what was typed, so it is left as it is.
    if (m_editor.CambiarTexto(fila, TextoAnsi(celda->text())))
        return;
    // Refused (the user was told): the cell shows the row's text again.
    const QSignalBlocker bloqueo(m_ui->ValueListEditor1);
    // The row is checked against the editor's rows before indexing into them.
    if (fila >= 0 && fila < static_cast<int>(m_editor.Filas().size()))
        celda->setText(TextoQt(m_editor.Filas()[static_cast<std::size_t>(fila)].texto));
}

void TFormCambioIdioma2::BRecuperarClick()
{
    // currentRow is -1 when no row is current; the table is rebuilt afterwards so it shows
    // whatever the editor now holds.
    m_editor.RecuperarLinea(m_ui->ValueListEditor1->currentRow());
    MostrarFilas();
}

void TFormCambioIdioma2::BNuevoIdiomaClick()
{
    // A named dialog carrying the editor's own title, started with an empty value.
    QInputDialog pregunta(this);
    pregunta.setObjectName(QStringLiteral("PreguntaNuevoIdioma"));
    pregunta.setWindowTitle(windowTitle());
    pregunta.setLabelText(TextoQt(Traducir("SNuevoIdioma", "Nombre del nuevo idioma:")));
    pregunta.setTextValue(QString());
    if (pregunta.exec() != QDialog::Accepted)
        return;
    // The trimmed name goes to the editor, which answers whether a language was created; the views
    // are rebuilt either way, so a refusal shows the old state.
    const bool creado = m_editor.CrearIdioma(pregunta.textValue().trimmed().toStdString());
    MostrarIdiomas();
    MostrarSecciones();
    MostrarFilas();
    if (creado)
        Retraducir();
}

void TFormCambioIdioma2::BSalirClick()
{
    if (!m_editor.Salir())
        return; // the save failed and the user was told: the edits stay shown
    // Retranslation runs only after the save succeeded, so the program shows the saved texts; the
    // dialog then closes as rejected.
    Retraducir();
    reject();
}
