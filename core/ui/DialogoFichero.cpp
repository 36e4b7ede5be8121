/*
 * Opens and save dialogs built on Qt's widget file dialog. Both public functions set up a
 * QFileDialog for their mode and pass it to Pedir, which puts in a proxy that rewrites the size,
 * type and date columns, sizes the dialog and its columns, runs it modally, and returns the first
 * chosen file or an empty text. When tipo is given, the save dialog keeps its default suffix
 * matched to the chosen filter and writes the final filter back.
 */
#include "core/ui/DialogoFichero.h"

#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

namespace {

// The sizes and modification dates in the program's locale (Spanish), not
// the machine's; and a folder's type in the program's words, which Qt's own
// translations leave in English.
class FechasEnEspanol : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        constexpr int ColumnaTamano = 1;
        constexpr int ColumnaTipo = 2;
        constexpr int ColumnaFecha = 3;
        // A source that is not a QFileSystemModel gives null here, and every cell then passes
        // through unchanged.
        const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol == Qt::DisplayRole && ficheros) {
            // The proxy's own index cannot be handed to the file system model, so each lookup uses
            // the mapped source index.
            const QModelIndex origen = mapToSource(indice);
            if (indice.column() == ColumnaFecha)
                return QLocale().toString(ficheros->lastModified(origen), QLocale::ShortFormat);
            // Folders keep the source's size text; only files get a locale-formatted size.
            if (indice.column() == ColumnaTamano && !ficheros->isDir(origen))
                return QLocale().formattedDataSize(ficheros->size(origen));
            if (indice.column() == ColumnaTipo && ficheros->isDir(origen))
                return TextoQt(Traducir("SCarpeta", "Carpeta"));
        }
        return QIdentityProxyModel::data(indice, rol);
    }
};

QString Pedir(QFileDialog& dialogo)
{
    dialogo.setObjectName(QStringLiteral("DialogoFichero"));
    // The proxy model and the "treeView" lookup below work only on Qt's widget dialog, not on a
    // native one.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Parented to the dialog, so the proxy is destroyed with it.
    dialogo.setProxyModel(new FechasEnEspanol(&dialogo));
    dialogo.setViewMode(QFileDialog::Detail);
    // Qt's default size cuts the size, type and date columns short.
    QSize tamano(860, 500);
    // Kept within the primary screen's free area: with 1024x480 free, the dialog gets 860x480.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        tamano = tamano.boundedTo(pantalla->availableGeometry().size());
    dialogo.resize(tamano);
    // When no such view is found, the columns keep Qt's layout.
    if (auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = vista->header();
        // The name column takes the spare width; with last-section stretch left on, the date
        // column would take it instead.
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < cabecera->count(); ++c)
            cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty text when nothing is selected.
    return dialogo.selectedFiles().value(0);
}

} // namespace

QString PedirFicheroAbrir(QWidget* padre, const QString& titulo, const QString& carpeta,
                          const QString& filtro)
{
    QFileDialog dialogo(padre, titulo, carpeta, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    return Pedir(dialogo);
}

QString PedirFicheroGuardar(QWidget* padre, const QString& titulo, const QString& ruta,
                            const QString& filtro, bool confirmar, QString* tipo)
{
    QFileDialog dialogo(padre, titulo, ruta, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is suppressed unless confirmar is true.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !confirmar);
    if (!tipo)
        return Pedir(dialogo);
    // The dialog adds its default suffix to a name without one: kept to the
    // type chosen.
    const auto sufijo = [&dialogo](const QString& elegido) {
        // Takes the first "*.ext" of the filter text: "Texto (*.txt *.csv)" gives "txt". A filter
        // without one, such as "*", gives an empty suffix, so nothing is added.
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        dialogo.setDefaultSuffix(extension.match(elegido).captured(1));
    };
    // An empty tipo leaves the dialog on its first filter.
    if (!tipo->isEmpty())
        dialogo.selectNameFilter(*tipo);
    // filterSelected fires only when the user changes the filter, so the starting filter's suffix
    // is set here.
    sufijo(dialogo.selectedNameFilter());
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, sufijo);
    const QString elegido = Pedir(dialogo);
    *tipo = dialogo.selectedNameFilter();
    return elegido;
}
