/*
 * Gives a combo box a look-up dialog over a list table: FijarLista keeps the cursor, the columns
 * and the field to return, and showPopup then opens the dialog through AbrirDialogo instead of the
 * drop-down. The dialog works on a fresh cursor over the same file. The chosen row's field becomes
 * the box's value and is reported through Elegido.
 */
#include "tables/ui/CajaBusqueda.h"

#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include <QLineEdit>

CajaBusqueda::CajaBusqueda(QWidget* padre) : QComboBox(padre) {}

void CajaBusqueda::FijarLista(const Cursor& lista,
                              std::vector<DialogoBuscarTabla::Columna> columnas, std::string campo)
{
    // Only the address is kept, so lista must outlive the box.
    m_lista = &lista;
    m_columnas = std::move(columnas);
    m_campo = std::move(campo);
}

bool CajaBusqueda::AbrirDialogo()
{
    if (!m_lista || !m_lista->Tabla())
        return false;
    Cursor filas;
    // A second cursor over the list's file, ordered by the returned field and put on its first
    // row, is what the dialog moves; the data module's list cursor is only read for its table.
    if (!filas.AbrirArchivo(m_lista->Tabla()->Archivo()))
        return false;
    filas.FijarIndice(m_campo);
    filas.Primero();
    DialogoBuscarTabla dialogo(filas, m_columnas, m_titulo, this);
    dialogo.setObjectName(QStringLiteral("DialogoBusqueda") + objectName());
    const QString actual = currentText().trimmed();
    if (!actual.isEmpty())
        dialogo.Buscar(actual);
    if (dialogo.exec() != QDialog::Accepted || dialogo.Registro() < 0)
        return false;
    // The dialog has moved its own cursor to the row chosen.
    const QString valor = TextoQt(filas.Texto(m_campo)).trimmed();
    // A value that is not among the items goes in as typed text when the box is editable; a fixed
    // box refuses the choice, and the call answers false without signalling.
    const int fila = findText(valor);
    if (fila >= 0)
        setCurrentIndex(fila);
    else if (isEditable())
        setEditText(valor);
    else
        return false;
    if (QLineEdit* linea = lineEdit())
        linea->selectAll();
    emit Elegido(valor);
    return true;
}

void CajaBusqueda::showPopup()
{
    if (m_lista && m_lista->Tabla())
        AbrirDialogo();
    else
        QComboBox::showPopup();
}

std::vector<DialogoBuscarTabla::Columna> ColumnasLista(bool grupos)
{
    const QString abrev = TextoQt(Traducir("SAbrev", "Abrev"));
    if (grupos)
        return {{"ABREV", abrev, 5, true},
                {"TURNO", QStringLiteral("Turno"), 2, false},
                {"NIVEL", TextoQt(Traducir("SNivel", "Nivel")), 6, false},
                {"CURSO", TextoQt(Traducir("SCurso", "Curso")), 5, false},
                {"GRUPO", TextoQt(Traducir("SGrupo", "Grupo")), 6, false}};
    return {{"ABREV", abrev, 4, true},
            {"NOMBRE", TextoQt(Traducir("SNombre", "Nombre")), 40, true}};
}

const Cursor& ListaDatos(const TDataMod& dm, char tipo)
{
    // Any letter other than 'A', 'G' or 'P' gives the rooms list.
    return tipo == 'A'   ? dm.TablaNomAsgList
           : tipo == 'G' ? dm.TablaGrupList
           : tipo == 'P' ? dm.TablaProfList
                         : dm.TablaAulaList;
}

void FijarListaDatos(CajaBusqueda& caja, const TDataMod& dm, char tipo)
{
    caja.FijarLista(ListaDatos(dm, tipo), ColumnasLista(tipo == 'G'));
}
