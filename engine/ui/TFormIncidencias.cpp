/*
 * Builds the read-only incidence list dialog over its own cursor on inciden.dbf, and the helper
 * that shows it. The constructor opens the table and wraps it in a one-column table model for the
 * grid. The destructor undoes this in reverse: the grid is detached from the model, the model is
 * freed and the table is closed, so the view never reads a freed model or a closed cursor.
 * MostrarIncidencias returns without any dialog when ContarIncidencias gives fewer than one.
 */
#include "engine/ui/TFormIncidencias.h"

#include "engine/ui/TFormConfGenAv2.h"

#include "tables/BaseDatos.h"
#include "tables/ConfGen.h"
#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Traduccion.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/VentanaPrincipal.h"

#include "ui_TFormIncidencias.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

TFormIncidencias::TFormIncidencias(TDataMod& dm, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormIncidencias>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_ui->BCerrar, &QPushButton::clicked, this, &QDialog::accept);
    TraducirFormulario(this);
    m_ui->BImprimir->setEnabled(false);

    m_tabla.FijarIndice("NASIG");
    const auto archivo = ArchivoTabla(dm.CarpetaPrograma(), "inciden.dbf");
    // An empty path leaves the cursor unopened; the model below is built over it all the same.
    if (!archivo.empty())
        m_tabla.AbrirArchivo(archivo);
    // Column titles are UTF-8; the translation is Windows-1252.
    const std::string titulo =
        TextoQt(Traducir("SIncidAdvertencias", "Advertencias")).toUtf8().toStdString();
    m_modelo = std::make_unique<ModeloTabla>(
        m_tabla, std::vector<ColumnaDatos>{{"TEXTO", titulo, LongTextoIncidencia, true, ""}});

    QTableView* rejilla = m_ui->GridIncidencias;
    rejilla->setModel(m_modelo.get());
    rejilla->verticalHeader()->hide();
    rejilla->horizontalHeader()->setStretchLastSection(true);
    rejilla->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

TFormIncidencias::~TFormIncidencias()
{
    m_ui->GridIncidencias->setModel(nullptr);
    m_modelo.reset();
    m_tabla.Cerrar();
}

void TFormIncidencias::FijarImprimir(std::function<void()> imprimir)
{
    // The button is enabled only for a non-empty function. Any earlier clicked connection is
    // dropped first, so repeated calls never stack print handlers.
    m_ui->BImprimir->setEnabled(imprimir != nullptr);
    disconnect(m_ui->BImprimir, &QPushButton::clicked, nullptr, nullptr);
    if (imprimir)
        connect(m_ui->BImprimir, &QPushButton::clicked, this, std::move(imprimir));
}

void TFormIncidencias::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Centred on the screen, not over the main window.
    if (const QScreen* pantalla = screen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

void MostrarIncidencias(VentanaPrincipal& ventana, TDataMod& dm)
{
    if (ContarIncidencias(dm) < 1)
        return;
    TFormIncidencias dialogo(dm, ventana.ComoPadre());
    // The dialog is local, so it is gone before the function returns; the lambda's reference to
    // the window lasts as long as the dialog.
    dialogo.FijarImprimir([&ventana] { ventana.Comandos().Ejecutar(IdComando::Imprimir); });
    dialogo.exec();
}
