/*
 * Runs find and replace for whichever grid is current at each command. Every command first asks
 * m_destino for the grid, table cursor, field, column and input rule, checks them with Util, and
 * then calls the search or replace functions on the cursor. Situar then puts the grid's current
 * cell on the cursor's row in the column searched, and replace failures are reported through
 * AvisarRechazo. The window is a non-modal tool window that closing only hides.
 */
#include "editing/ui/TFormBuscar.h"

#include "ui_TFormBuscar.h"

#include "editing/BuscarReemplazar.h"

#include "tables/Cursor.h"

#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/AyudaContexto.h"

#include <QCloseEvent>
#include <QPointer>
#include <QStyle>
#include <QTableView>

TFormBuscar::TFormBuscar(Buscador destino, Interlocutor& usuario, QWidget* padre)
    : QDialog(padre, Qt::Tool), m_ui(std::make_unique<Ui::TFormBuscar>()),
      m_destino(std::move(destino)), m_usuario(usuario)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FormBuscar")); // its section of the language file
    setModal(false);
    // The two directions are told apart by their pictures alone.
    m_ui->fcImageBtn1->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(16, 16));
    m_ui->fcImageBtn2->setPixmap(style()->standardIcon(QStyle::SP_ArrowUp).pixmap(16, 16));
    TraducirFormulario(this);
    ActivarAyudaContexto(*this, 1027);
    connect(m_ui->BBusca, &QPushButton::clicked, this, &TFormBuscar::BBuscaClick);
    connect(m_ui->BReemplazar, &QPushButton::clicked, this, &TFormBuscar::BReemplazarClick);
    connect(m_ui->BReemplazaTodo, &QPushButton::clicked, this, &TFormBuscar::ReemplazaTodo0Click);
}

TFormBuscar::~TFormBuscar() = default;

namespace {

OpcionesBusqueda Opciones(const Ui::TFormBuscar& ui)
{
    OpcionesBusqueda opciones;
    opciones.palabraCompleta = ui.CBPalabraCompleta->isChecked();
    opciones.mayoMin = ui.CBMayoMin->isChecked();
    // The search goes forward unless "back" is checked.
    opciones.adelante = !ui.RBAtras->isChecked();
    return opciones;
}

bool Util(const TFormBuscar::Destino& destino)
{
    // A missing grid or table, a closed table or a negative field makes every command do nothing;
    // BuscarSiguiente then answers 0, which BBuscaClick reports as the end of the list.
    return destino.grid && destino.tabla && destino.tabla->Abierto() && destino.campo >= 0;
}

} // namespace

void TFormBuscar::Situar(const Destino& destino)
{
    // A column of -1 becomes the first column.
    const int columna = std::max(destino.columna, 0);
    // The grid is held through a QPointer, so a grid destroyed before the queued call runs is
    // skipped, and a row beyond the model's rows or the table's count is not set.
    auto situar = [grid = QPointer<QTableView>(destino.grid), tabla = destino.tabla, columna] {
        if (!grid)
            return;
        QAbstractItemModel* modelo = grid->model();
        const int fila = tabla->Fila();
        if (fila >= 0 && fila < modelo->rowCount() && fila < tabla->Cuenta())
            grid->setCurrentIndex(modelo->index(fila, columna));
    };
    situar();
    // A posted row makes the grid's model start again once the event is
    // done, which loses the grid's column: the next command must search
    // the same one.
    QMetaObject::invokeMethod(destino.grid, situar, Qt::QueuedConnection);
}

int TFormBuscar::BuscarSiguiente()
{
    // An unset Buscador yields an empty Destino, which Util rejects.
    const Destino destino = m_destino ? m_destino() : Destino{};
    if (!Util(destino))
        return 0;
    const int encontrado = ::BuscarSiguiente(*destino.tabla, destino.campo,
                                             TextoAnsi(m_ui->TextoBuscar->text()), Opciones(*m_ui));
    // The grid is repositioned even when nothing is found, following wherever the cursor stands.
    Situar(destino);
    return encontrado;
}

void TFormBuscar::BBuscaClick()
{
    if (!BuscarSiguiente())
        m_usuario.Avisar(Titulo::Atencion,
                         Traducir("SFinalLista", "Se ha llegado al final de la lista"));
}

void TFormBuscar::AvisarRechazo(int fallo)
{
    // fallo arrives as an int and is cast back; no record, an unknown field or no failure pass
    // silently.
    switch (static_cast<FalloReemplazo>(fallo)) {
    case FalloReemplazo::Ninguno:
    case FalloReemplazo::SinRegistro:
    case FalloReemplazo::CampoDesconocido:
        return;
    case FalloReemplazo::NoGrabado: {
        const Destino destino = m_destino ? m_destino() : Destino{};
        m_usuario.Avisar(Titulo::Atencion,
                         RellenarTexto(TraducirFormato("SNoGrabarTabla",
                                                       "No se ha podido grabar en la tabla %s."),
                                       {destino.tabla ? destino.tabla->NombreTabla() : ""}));
        return;
    }
    case FalloReemplazo::Repetido:
        m_usuario.Avisar(Titulo::Atencion,
                         Traducir("SReemplazoRepetido", "Esa abreviatura ya existe o se "
                                                        "repetiría: no se ha reemplazado nada."));
        return;
    // Each kind of unusable replacement text gets the same message.
    case FalloReemplazo::NoEsNumero:
    case FalloReemplazo::NoCabe:
    case FalloReemplazo::NoAdmitido:
        m_usuario.Avisar(Titulo::Atencion,
                         Traducir("SReemplazoNoValido", "El texto de reemplazo no es un valor "
                                                        "válido para esta columna: no se ha "
                                                        "reemplazado nada."));
        return;
    }
}

void TFormBuscar::BReemplazarClick()
{
    const Destino destino = m_destino ? m_destino() : Destino{};
    if (!Util(destino))
        return;
    // Only the current record's field is replaced, checked against the column's rule; the search
    // text and options are not used.
    const FalloReemplazo fallo = ::Reemplazar(*destino.tabla, destino.campo, destino.mascara,
                                              TextoAnsi(m_ui->TextoReemplazar->text()));
    Situar(destino);
    AvisarRechazo(static_cast<int>(fallo));
}

void TFormBuscar::ReemplazaTodo0Click()
{
    const Destino destino = m_destino ? m_destino() : Destino{};
    if (!Util(destino))
        return;
    // Uses the search text and options; only the failure of the result is reported, not how many
    // were replaced.
    const ResultadoReemplazo resultado =
        ::ReemplazarTodo(*destino.tabla, destino.campo, destino.mascara,
                         TextoAnsi(m_ui->TextoBuscar->text()),
                         TextoAnsi(m_ui->TextoReemplazar->text()), Opciones(*m_ui));
    Situar(destino);
    AvisarRechazo(static_cast<int>(resultado.fallo));
}

void TFormBuscar::closeEvent(QCloseEvent* evento)
{
    // Ignoring the event keeps the window alive, hidden, so it can be shown again with its texts.
    hide();
    evento->ignore();
}
