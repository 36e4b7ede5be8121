/*
 * Shows the current subject record's colours in two sample shapes and lets the colour button edit
 * them. Mostrar keeps the cursor it is given, and the click handler reuses that cursor, writes the
 * chosen colours to the record and shows them again.
 */
#include "editing/ui/TFormColorNomAsg.h"

#include "ui_TFormColorNomAsg.h"

#include "editing/ColoresDatos.h"
#include "editing/ui/TFormColor.h"

#include "tables/Cursor.h"

#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

TFormColorNomAsg::TFormColorNomAsg(QWidget* padre)
    : QWidget(padre), m_ui(std::make_unique<Ui::TFormColorNomAsg>())
{
    m_ui->setupUi(this);
    TraducirFormulario(this);
    connect(m_ui->BColorAsig, &QPushButton::clicked, this, &TFormColorNomAsg::BColorAsigClick);
}

TFormColorNomAsg::~TFormColorNomAsg() = default;

void TFormColorNomAsg::Mostrar(Cursor* tabla)
{
    // The cursor is kept even when null, closed or without a current record, so a later click on
    // that table stops at its own guard.
    m_tabla = tabla;
    if (!tabla || !tabla->Abierto() || tabla->Fila() < 0)
        return;
    const ColoresRegistro colores = LeerColoresRegistro(*tabla);
    MostrarColores(colores, m_ui->ShapeMuestra, m_ui->ShapeMuestraSolido);
}

void TFormColorNomAsg::BColorAsigClick()
{
    Cursor* tabla = m_tabla;
    // Unlike Mostrar, an empty table is refused too; Fila() below zero means there is no current
    // record.
    if (!tabla || !tabla->Abierto() || tabla->Cuenta() == 0 || tabla->Fila() < 0)
        return;
    ColoresRegistro colores = LeerColoresRegistro(*tabla);
    if (!ElegirColores(this,
                       TextoQt(Traducir("SColorAsigHor", "Color de la asignatura en el horario")),
                       colores))
        return;
    // The model's subject follows through the table's data-change handler.
    GrabarColoresRegistro(*tabla, colores.fondo, colores.estilo, colores.fuente);
    // The samples are read back from the record, not taken from the dialog's values.
    Mostrar(tabla);
}
