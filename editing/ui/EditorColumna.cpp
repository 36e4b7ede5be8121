#include "editing/ui/EditorColumna.h"

#include "editing/ColoresRejilla.h"
#include "editing/TraduccionMarcoDatos.h"
#include "editing/ui/EditorMedio.h"

#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"
#include "tables/ui/ModeloTabla.h"

#include "core/ui/TextoQt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSpinBox>

EditorColumna::EditorColumna(TDataMod& dm, const Cursor& tabla, const ModeloTabla& modelo,
                             QObject* padre)
    : DelegadoTabla(dm.Usuario(), padre), m_dm(dm), m_tabla(tabla), m_modelo(modelo)
{
}

QString EditorColumna::Campo(const QModelIndex& indice) const
{
    const int campo = m_modelo.CampoDeColumna(indice.column());
    const TablaDatos* tabla = m_tabla.Tabla();
    if (campo < 0 || !tabla || campo >= static_cast<int>(tabla->Campos().size()))
        return {};
    return QString::fromStdString(tabla->Campos()[campo].nombre).toUpper();
}

namespace {

// The list a line column's abbreviation comes from ('A' subject names, 'G'
// groups, 'P' teachers, 'U' rooms); 0 for other columns.
char TipoLista(const QString& campo)
{
    return campo == QLatin1String("ASIG")   ? 'A'
           : campo == QLatin1String("GRUP") ? 'G'
           : campo == QLatin1String("PROF") ? 'P'
           : campo == QLatin1String("AULA") ? 'U'
                                            : 0;
}

// The half sign shows as it is typed.
void MediosAlTeclear(QLineEdit* linea)
{
    QObject::connect(linea, &QLineEdit::textEdited, linea, [linea](const QString& texto) {
        if (!texto.contains(QLatin1Char('"')))
            return;
        const int posicion = linea->cursorPosition();
        linea->setText(ConMedios(texto));
        linea->setCursorPosition(posicion);
    });
}

} // namespace

QStringList EditorColumna::Opciones(const QString& campo) const
{
    if (campo == QLatin1String("TIPO"))
        return {QString(), QStringLiteral("G"), QStringLiteral("B")};
    if (campo == QLatin1String("NIVELCON")) {
        QStringList niveles{QString()};
        for (int nivel = 1; nivel <= 9; ++nivel)
            niveles << QString::number(nivel);
        return niveles;
    }
    if (campo == QLatin1String("DEPART")) {
        // The department list and the departments the teachers already
        // have, to pick one again.
        QStringList departamentos;
        Cursor lista;
        if ((m_dm.TablaDepart.Abierto() || m_dm.TablaDepart.Abrir())
            && lista.Abrir(m_dm.TablaDepart.BaseDatos(), m_dm.TablaDepart.NombreTabla()))
            for (lista.Primero(); !lista.Eof(); lista.Siguiente())
                if (const std::string departamento = lista.Texto("DEP"); !departamento.empty())
                    departamentos << TextoQt(departamento);
        Cursor profesores;
        if (m_dm.TablaProf.Tabla() && profesores.AbrirArchivo(m_dm.TablaProf.Tabla()->Archivo()))
            for (profesores.Primero(); !profesores.Eof(); profesores.Siguiente()) {
                const std::string departamento = profesores.Texto("DEPART");
                if (!departamento.empty())
                    departamentos << TextoQt(departamento);
            }
        departamentos.removeDuplicates();
        departamentos.sort();
        departamentos.prepend(QString());
        return departamentos;
    }
    const char tipo = TipoLista(campo);
    const Cursor* lista = tipo ? &ListaDatos(m_dm, tipo) : nullptr;
    if (!lista || !lista->Tabla())
        return {};
    Cursor abreviaturas;
    if (!abreviaturas.AbrirArchivo(lista->Tabla()->Archivo()))
        return {};
    abreviaturas.FijarIndice("ABREV");
    QStringList opciones;
    for (abreviaturas.Primero(); !abreviaturas.Eof(); abreviaturas.Siguiente()) {
        const std::string abrev = abreviaturas.Texto("ABREV");
        if (!abrev.empty())
            opciones << TextoQt(abrev);
    }
    opciones.removeDuplicates();
    return opciones;
}

QWidget* EditorColumna::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                                     const QModelIndex& indice) const
{
    const QString campo = Campo(indice);
    if (campo == QLatin1String("POND")) {
        // A subject's weighting goes from 1 to 5.
        auto* giro = new QSpinBox(padre);
        giro->setObjectName(QStringLiteral("wwDBSpinEditPond"));
        giro->setRange(1, 5);
        return giro;
    }
    const QStringList opciones = Opciones(campo);
    if (opciones.isEmpty()) {
        QWidget* editor = DelegadoTabla::createEditor(padre, opcion, indice);
        if (auto* linea = qobject_cast<QLineEdit*>(editor); linea && m_medios)
            MediosAlTeclear(linea);
        return editor;
    }
    auto* combo = new CajaBusqueda(padre);
    combo->setObjectName(QStringLiteral("Editor") + campo);
    // Teachers and rooms take patterns ("*", "A*") as well as names, a
    // teacher a department not yet used, and the level of a flexible
    // connection is typed as well as chosen: one digit 1 to 9, or blank.
    combo->setEditable(campo != QLatin1String("TIPO"));
    if (campo == QLatin1String("NIVELCON"))
        combo->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]?")), combo));
    else if (QLineEdit* linea = combo->lineEdit())
        PrepararLinea(*linea, indice);
    // The typing box of an editable combo has the focus: its Tab would
    // otherwise go straight to the grid, and its Enter reach the combo
    // only after the box has acted on it.
    if (QLineEdit* linea = combo->lineEdit())
        linea->installEventFilter(const_cast<EditorColumna*>(this));
    if (QLineEdit* linea = combo->lineEdit(); linea && m_medios)
        MediosAlTeclear(linea);
    combo->addItems(opciones);
    // The abbreviations are also chosen in the look-up dialog of their
    // list, under the list's translated caption; the value chosen is
    // written at once.
    if (const char tipo = TipoLista(campo)) {
        FijarListaDatos(*combo, m_dm, tipo);
        const auto titulo = m_titulos.find(tipo);
        combo->FijarTitulo(titulo != m_titulos.end() ? titulo->second
                                                     : QString::fromStdString(TituloLista(tipo)));
        auto* delegado = const_cast<EditorColumna*>(this);
        QObject::connect(combo, &CajaBusqueda::Elegido, delegado,
                         [delegado, combo] { emit delegado->commitData(combo); });
    }
    return combo;
}

void EditorColumna::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        QString texto;
        if (!TextoPendiente(indice, texto))
            texto = indice.data(Qt::EditRole).toString();
        const int fila = combo->findText(texto);
        if (fila >= 0)
            combo->setCurrentIndex(fila);
        else if (combo->isEditable())
            combo->setEditText(texto);
        // What is typed replaces the value, as in a text cell: the key that
        // opened the editor reaches it next.
        if (QLineEdit* linea = combo->lineEdit())
            linea->selectAll();
        return;
    }
    if (auto* giro = qobject_cast<QSpinBox*>(editor)) {
        bool numero = false;
        const int valor = indice.data(Qt::EditRole).toString().trimmed().toInt(&numero);
        giro->setValue(numero ? valor : 1);
        giro->selectAll();
        return;
    }
    DelegadoTabla::setEditorData(editor, indice);
}

void EditorColumna::FijarColores(std::function<bool(int fila)> seleccionada)
{
    m_seleccionada = std::move(seleccionada);
    m_colores = true;
}

void EditorColumna::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcion, indice);
    if (!m_colores)
        return;
    const QString campo = Campo(indice);
    const bool actual = opcion->state.testFlag(QStyle::State_HasFocus);
    ColoresCelda colores;
    bool pintar = false;
    if (m_seleccionada && campo != QLatin1String("N") && !actual &&
        m_seleccionada(indice.row())) {
        colores = ColoresSeleccion;
        pintar = true;
    } else {
        pintar = ColoresDeCelda(campo.toStdString(),
                                TextoAnsi(indice.data(Qt::DisplayRole).toString()), colores);
    }
    if (!pintar)
        return;
    opcion->backgroundBrush = ColorQt(colores.fondo);
    opcion->palette.setColor(QPalette::Text, ColorQt(colores.fuente));
    opcion->palette.setColor(QPalette::HighlightedText, ColorQt(colores.fuente));
    // A painted cell keeps its colours when it is the grid's current one.
    opcion->state &= ~QStyle::State_Selected;
}

void EditorColumna::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                 const QModelIndex& indice) const
{
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        Escribir(editor, modelo, indice, m_medios ? ConMedios(linea->text()) : linea->text());
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString texto = combo->currentText();
        Escribir(editor, modelo, indice, m_medios ? ConMedios(texto) : texto);
        return;
    }
    if (auto* giro = qobject_cast<QSpinBox*>(editor)) {
        giro->interpretText();
        Escribir(editor, modelo, indice, QString::number(giro->value()));
        return;
    }
    DelegadoTabla::setModelData(editor, modelo, indice);
}
