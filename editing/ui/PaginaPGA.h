#pragma once

#include "editing/TablaPGA.h"
#include "editing/ui/ComandosLineas.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CajaBusqueda;
class Cursor;
class TDataMod;
class Interlocutor;
class QComboBox;
class QLineEdit;
class QMenu;
class QTableView;
namespace Ui {
class PaginaPGA;
}

// The cross table's cells for a view: row r, column c of the model are the
// table's cell (r + 1, c + 1); the headings are the axes' abbreviations.
class ModeloPGA : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloPGA(TablaPGA& tabla, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;

    // The table was built again: every row and column is read anew.
    void Reconstruido();
    // The cells changed, the layout did not.
    void Repintar();

private:
    TablaPGA& m_tabla;
};

// The page "Pr/Gr/As" of the data frame: the cross table with its axis
// buttons and the editing fields of the active cell's line. It edits the
// model's lines; the frame writes them to the lines table when the page is
// left.
class PaginaPGA : public QWidget
{
    Q_OBJECT

public:
    explicit PaginaPGA(QWidget* padre = nullptr);
    ~PaginaPGA() override;

    // TabPGAShow: default axes, the axes' orders from the teachers, groups
    // and subject-names tables, the table laid out. usuario hears of a
    // failed reservation.
    void Mostrar(Cursor& nomAsg, Cursor& prof, Cursor& grup, Interlocutor& usuario);
    // The look-up dialogs of the subject, teacher, group and room boxes
    // over the data module's lists.
    void FijarListas(const TDataMod& dm);
    // The captions of the look-up dialogs, after a language change.
    void TraducirListas();

    TablaPGA& Tabla() { return m_tabla; }
    // Run whenever the active cell is shown anew (the docked preferences
    // editor follows it).
    std::function<void()> AlCambiarCelda;
    QTableView* Rejilla() const;
    // The fields the editing boxes hold now.
    CamposPGA Campos() const;

    // The table's popup menu (PopupMenu2): cut, copy, paste and delete of
    // the active cell's line. Its items run AlElegirComando (the frame's
    // row commands), or Ejecutar when that is not set.
    QMenu* PopupMenu2() const { return m_popup; }
    std::function<void(ComandosLineas::Comando)> AlElegirComando;
    // Cut, copy, paste or delete on the active cell (other commands do
    // nothing); the cell is then shown anew.
    void Ejecutar(ComandosLineas::Comando comando);
    // Whether the active cell shows a line.
    bool LineaEnCelda() const;
    // The editing box with the focus written into the active cell's line as
    // leaving it writes it (before a command reads the data); and whether
    // a box with the focus holds typing not yet written.
    void GrabarCampoEnEdicion();
    bool CampoEnEdicion() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConstruirTablaPGA();
    // The active cell's line (or its row and column entities) in the fields;
    // the view's current cell back on the active cell.
    void ActiveCellChanged();
    void MostrarCampos(const CamposPGA& campos);
    void EditValoresPGAExit(bool modificado);
    // The text boxes of the line's fields (the room's too), the one of them
    // with the focus (null none), and the end of an edit in one.
    std::vector<QLineEdit*> CamposLinea() const;
    QLineEdit* CampoConFoco() const;
    void SalirDeCampo(QLineEdit* campo);
    void wwDBLookupComboDlgPGAExit(QComboBox* busqueda);
    void BFilasPGAClick(char tipo);
    void BColumPGAClick(char tipo);
    void BOtraAsigClick();
    void BNuevaAsigClick();
    void MarcarEjes();
    void Pulsar(const QPoint& punto);
    void Soltar(const QPoint& punto);
    QComboBox* Busqueda(char tipo) const;
    void LlenarBusquedas();
    // The four look-up boxes with their list kinds.
    std::vector<std::pair<CajaBusqueda*, char>> Listas() const;

    std::unique_ptr<Ui::PaginaPGA> m_ui;
    TablaPGA m_tabla;
    ModeloPGA* m_modelo = nullptr;
    bool m_editando = false;
    bool m_arrastrando = false;
    bool m_mostrando = false;
    int m_filaPulsada = 0;
    int m_columnaPulsada = 0;
    Interlocutor* m_usuario = nullptr;
    QMenu* m_popup = nullptr;
};
