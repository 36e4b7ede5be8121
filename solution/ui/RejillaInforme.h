#pragma once

// A report grid of a solution window: the rows of one report table, with
// translated two-line titles, sorting by a click on a title (the sorted
// title drawn in red), and the session of the current row handed on.

#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Cursor;
class ModeloTabla;
class QIdentityProxyModel;
struct ColumnaDatos;

// The table component name and field of the last sort, joined; shared by
// every frame for the whole program.
extern std::string ClaveOrden;

// Widens every column of rejilla that is narrower than its title as the
// header draws it (in the header's own font), so no title is cut.
void TitulosEnteros(QTableView& rejilla);

class RejillaInforme : public QTableView
{
    Q_OBJECT

public:
    // tabla: the data module's report table, named nombreTabla
    // ("TablaColocadas"); it must outlive the grid.
    RejillaInforme(Cursor& tabla, std::string nombreTabla, QWidget* padre = nullptr);
    ~RejillaInforme() override;

    // Reads the table again with the translated titles (the flexible
    // connection columns only while flexible connections are in use).
    void Recargar();
    // The titles translated again (and the flexible connection columns
    // shown or hidden) over the rows shown, the current row kept.
    void TraducirTitulos();
    // The title click: the table ordered by the field's index.
    void OrdenarPor(const std::string& campo);
    // The field of a visible column.
    std::string CampoDeColumna(int columna) const;
    // The session part of the current row, -1 when none.
    int PosicionActual();
    // Makes the row of session part parte the current one, in view; false
    // (the current row left as it is) when no row lists it.
    bool SeleccionarParte(int parte);
    Cursor& Tabla() { return m_tabla; }

    // Told with the session part of the row that becomes current.
    std::function<void(int parte)> AlCambiarFila;
    // A double click: the Edit row command.
    std::function<void(int parte)> AlEditarFila;

private:
    void FilaCambiada();
    std::vector<ColumnaDatos> ColumnasTraducidas();
    void AjustarAnchos();

    Cursor& m_tabla;
    std::string m_nombreTabla;
    std::vector<std::string> m_campos;
    std::unique_ptr<ModeloTabla> m_modelo;
    QIdentityProxyModel* m_titulos = nullptr;
    bool m_callado = false;
};
