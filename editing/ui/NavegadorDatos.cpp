/*
 * Builds a row of tool buttons over a table cursor and turns each click into a cursor step, an
 * insert, a delete, a bookmark or a search. Until Fijar is called, every action returns at once
 * and Actualizar leaves every button disabled. After each action, SeguirCursor moves the grid's
 * current cell to the cursor's row, refreshes which buttons are enabled and runs AlMover. Button
 * state is derived from the cursor each time rather than stored, so Actualizar can be called at
 * any moment.
 */
#include "editing/ui/NavegadorDatos.h"

#include "tables/Cursor.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Interlocutor.h"
#include "core/Traduccion.h"
#include "core/ui/Iconos.h"
#include "core/ui/TextoQt.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>

NavegadorDatos::NavegadorDatos(QWidget* padre) : QWidget(padre)
{
    auto* caja = new QHBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(1);
    // One entry per button: its slot in m_botones, its object name, its icon theme name with a
    // style pixmap as fallback, its translation key and default hint, and the member run on click.
    struct Definicion
    {
        BotonNav boton;
        const char* nombre;
        const char* tema;
        QStyle::StandardPixmap reserva;
        const char* clave;
        const char* sugerencia;
        void (NavegadorDatos::*accion)();
    };
    const Definicion botones[] = {
        {NavPrimero, "BNavPrimero", "go-first", QStyle::SP_MediaSkipBackward, "SNavPrimero",
         "Primer registro", &NavegadorDatos::Primero},
        {NavAtras10, "BNavAtras10", "media-seek-backward", QStyle::SP_MediaSeekBackward,
         "SNavAtras10", "Retroceder 10 registros", &NavegadorDatos::Atras10},
        {NavAnterior, "BNavAnterior", "go-previous", QStyle::SP_ArrowLeft, "SNavAnterior",
         "Registro anterior", &NavegadorDatos::Anterior},
        {NavSiguiente, "BNavSiguiente", "go-next", QStyle::SP_ArrowRight, "SNavSiguiente",
         "Registro siguiente", &NavegadorDatos::Siguiente},
        {NavAdelante10, "BNavAdelante10", "media-seek-forward", QStyle::SP_MediaSeekForward,
         "SNavAdelante10", "Avanzar 10 registros", &NavegadorDatos::Adelante10},
        {NavUltimo, "BNavUltimo", "go-last", QStyle::SP_MediaSkipForward, "SNavUltimo",
         "Último registro", &NavegadorDatos::Ultimo},
        {NavInsertar, "BNavInsertar", "list-add", QStyle::SP_FileDialogNewFolder, "SNavInsertar",
         "Insertar registro", &NavegadorDatos::Insertar},
        {NavBorrar, "BNavBorrar", "list-remove", QStyle::SP_TrashIcon, "SNavBorrar",
         "Borrar registro", &NavegadorDatos::Borrar},
        {NavMarcar, "BNavMarcar", "bookmark-new", QStyle::SP_DialogApplyButton, "SNavMarcar",
         "Marcar el registro", &NavegadorDatos::Marcar},
        {NavIrAMarca, "BNavIrAMarca", "go-jump", QStyle::SP_DialogYesButton, "SNavIrAMarca",
         "Ir al registro marcado", &NavegadorDatos::IrAMarca},
        {NavBuscar, "BNavBuscar", "edit-find", QStyle::SP_FileDialogContentsView, "SNavBuscar",
         "Buscar", &NavegadorDatos::Buscar},
    };
    // The array follows the BotonNav order, so the layout reads left to right as the enum does.
    for (const Definicion& d : botones) {
        QToolButton* boton = Boton(d.nombre, d.tema, d.reserva, d.clave, d.sugerencia);
        m_botones[d.boton] = boton;
        caja->addWidget(boton);
        connect(boton, &QToolButton::clicked, this, d.accion);
    }
    // These five start hidden. MostrarSaltosYMarca reveals four of them and FijarBusqueda reveals
    // the search button.
    for (BotonNav oculto : {NavAtras10, NavAdelante10, NavMarcar, NavIrAMarca, NavBuscar})
        m_botones[oculto]->hide();
    // With no table set yet, this disables every button.
    Actualizar();
}

QToolButton* NavegadorDatos::Boton(const char* nombre, const char* tema, int reserva,
                                   const char* clave, const char* sugerencia)
{
    auto* boton = new QToolButton(this);
    boton->setObjectName(QString::fromLatin1(nombre));
    // reserva arrives as an int and is cast back to the style pixmap enum it came from.
    boton->setIcon(IconoTema(tema, static_cast<QStyle::StandardPixmap>(reserva), this));
    boton->setToolTip(TextoQt(Traducir(clave, sugerencia)));
    boton->setAutoRaise(true);
    return boton;
}

void NavegadorDatos::Fijar(Cursor& tabla, QTableView* grid, Interlocutor& usuario)
{
    m_tabla = &tabla;
    m_grid = grid;
    m_usuario = &usuario;
    Actualizar();
}

void NavegadorDatos::FijarBusqueda(std::vector<DialogoBuscarTabla::Columna> columnas,
                                   const QString& titulo, const QString& sugerencia)
{
    m_columnasBuscar = std::move(columnas);
    m_tituloBuscar = titulo;
    m_botones[NavBuscar]->setToolTip(sugerencia);
    m_botones[NavBuscar]->show();
    Actualizar();
}

void NavegadorDatos::Actualizar()
{
    // fila and ultima are -1 when there is no record, so every test below is also guarded by
    // registro. Example: with 5 records and the cursor on row 4, ultima is 4, so the forward
    // buttons are off and the backward ones are on.
    const bool hay = m_tabla && m_tabla->Abierto();
    const bool registro = hay && m_tabla->Cuenta() > 0;
    const int fila = registro ? m_tabla->Fila() : -1;
    const int ultima = registro ? m_tabla->Cuenta() - 1 : -1;
    auto activar = [this](BotonNav boton, bool activo) { m_botones[boton]->setEnabled(activo); };
    activar(NavPrimero, registro && fila > 0);
    activar(NavAtras10, registro && fila > 0);
    activar(NavAdelante10, registro && fila < ultima);
    activar(NavMarcar, registro);
    // Going to the bookmark needs a mark from Marcar; m_marca stays -1 until one is taken.
    activar(NavIrAMarca, registro && m_marca >= 0);
    activar(NavAnterior, registro && fila > 0);
    activar(NavSiguiente, registro && fila < ultima);
    activar(NavUltimo, registro && fila < ultima);
    // Insert needs only an open table, so it is offered on an empty one too.
    activar(NavInsertar, hay);
    activar(NavBorrar, registro);
    activar(NavBuscar, registro);
}

void NavegadorDatos::MostrarSaltosYMarca()
{
    for (BotonNav boton : {NavAtras10, NavAdelante10, NavMarcar, NavIrAMarca})
        m_botones[boton]->show();
}

void NavegadorDatos::OcultarInsertar()
{
    m_botones[NavInsertar]->hide();
}

void NavegadorDatos::OcultarBorrar()
{
    m_botones[NavBorrar]->hide();
}

void NavegadorDatos::SeguirCursor()
{
    // Without a grid the cursor still moves; only the view does not follow it.
    if (m_grid && m_tabla) {
        QAbstractItemModel* modelo = m_grid->model();
        const int fila = m_tabla->Fila();
        // A cursor row outside the model's rows leaves the view's current cell as it is.
        if (modelo && fila >= 0 && fila < modelo->rowCount()) {
            // The abbreviation cell, ready to be typed.
            int columna = 0;
            // Only a ModeloTabla can map columns to fields; any other model gets column 0. If
            // several columns map to ABREV, the last one wins.
            if (auto* tabla = dynamic_cast<ModeloTabla*>(modelo))
                for (int c = 0; c < modelo->columnCount(); ++c)
                    if (tabla->CampoDeColumna(c) == m_tabla->Campo("ABREV"))
                        columna = c;
            m_grid->setCurrentIndex(modelo->index(fila, columna));
            m_grid->setFocus();
        }
    }
    Actualizar();
    if (AlMover)
        AlMover();
}

// paso is one of the cursor's parameterless moves; each one-step action passes its own.
void NavegadorDatos::Mover(void (Cursor::*paso)())
{
    if (!m_tabla)
        return;
    (m_tabla->*paso)();
    SeguirCursor();
}

void NavegadorDatos::Atras10()
{
    if (!m_tabla)
        return;
    m_tabla->Mover(-10);
    SeguirCursor();
}

void NavegadorDatos::Adelante10()
{
    if (!m_tabla)
        return;
    m_tabla->Mover(10);
    SeguirCursor();
}

void NavegadorDatos::Marcar()
{
    // A bookmark is taken only while browsing. During an insert or an edit, any earlier mark is
    // kept.
    if (m_tabla && m_tabla->Abierto() && m_tabla->Estado() == EstadoCursor::Navegando)
        m_marca = m_tabla->Marca();
    Actualizar();
}

void NavegadorDatos::IrAMarca()
{
    // A marked record deleted since is simply not found.
    if (!m_tabla || m_marca < 0 || !m_tabla->IrAMarca(m_marca))
        return;
    SeguirCursor();
}

void NavegadorDatos::Primero() { Mover(&Cursor::Primero); }
void NavegadorDatos::Anterior() { Mover(&Cursor::Anterior); }
void NavegadorDatos::Siguiente() { Mover(&Cursor::Siguiente); }
void NavegadorDatos::Ultimo() { Mover(&Cursor::Ultimo); }

void NavegadorDatos::Insertar()
{
    if (!m_tabla || !m_tabla->Abierto())
        return;
    // A new row nothing was typed into is dropped, not stored, on the way.
    m_tabla->Anadir();
    SeguirCursor();
}

void NavegadorDatos::Borrar()
{
    // The new record is not in the table yet: dropping it must not delete
    // the record the cursor goes back to.
    if (m_tabla && m_tabla->Estado() == EstadoCursor::Insertando) {
        // CancelarEdicion drops the unsaved new row, and no question is asked.
        m_tabla->CancelarEdicion();
        SeguirCursor();
        return;
    }
    // With an empty table, or no Interlocutor to ask, nothing is deleted.
    if (!m_tabla || !m_usuario || m_tabla->Cuenta() == 0)
        return;
    if (m_usuario->PreguntarSiNo(Titulo::Atencion,
                                 Traducir("SwwBorrarRegistro", "¿Borrar registro actual?")) !=
        Respuesta::Si)
        return;
    // An edit in progress is cancelled first, so the delete starts from the browsing state.
    if (m_tabla->Estado() != EstadoCursor::Navegando)
        m_tabla->CancelarEdicion();
    m_tabla->Borrar();
    SeguirCursor();
}

void NavegadorDatos::Buscar()
{
    if (!m_tabla || !m_tabla->Abierto() || m_columnasBuscar.empty())
        return;
    // A record being typed is kept before the cursor moves; one refused
    // stays where it is.
    if (m_tabla->Estado() != EstadoCursor::Navegando && !m_tabla->Grabar())
        return;
    // The dialog works on the cursor itself. SeguirCursor then brings the grid to wherever the
    // cursor stands, whether or not a record was chosen.
    DialogoBuscarTabla dialogo(*m_tabla, m_columnasBuscar, m_tituloBuscar, this);
    dialogo.exec();
    SeguirCursor();
}
