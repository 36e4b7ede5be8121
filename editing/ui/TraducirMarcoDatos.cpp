#include "editing/ui/TMarcoDatos.h"

#include "ui_TMarcoDatos.h"

#include "editing/TraduccionMarcoDatos.h"
#include "editing/ui/AnchosRejilla.h"
#include "editing/ui/PaginaPGA.h"

#include "tables/ui/ModeloTabla.h"

#include "core/Parametros.h"

#include <QTableView>

namespace {

void TitularRejilla(QTableView* grid, const std::vector<TituloCampo>& titulos)
{
    auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
    if (!modelo)
        return;
    std::vector<ColumnaDatos> columnas = modelo->ColumnasDefinidas();
    AplicarTitulos(columnas, titulos, UsarConexFlex != 0);
    modelo->FijarColumnas(columnas);
    AjustarRejilla(grid, columnas);
}

} // namespace

void TMarcoDatos::TraducirMarcoDatos()
{
    TitularRejilla(m_ui->DBGridNomAsg, TitulosNomAsg());
    const std::vector<TituloCampo> lineas = TitulosLineas();
    for (QTableView* grid : {m_ui->DBGridAsig, m_ui->DBGridAsigProf, m_ui->DBGridAsigGrup,
                             m_ui->DBGridAsigAula, m_ui->DBGridConex})
        TitularRejilla(grid, lineas);
    TitularRejilla(m_ui->DBGridAsigDeProf, TitulosAsigDeProf());
    if (m_pga)
        m_pga->TraducirListas();

    // The pages the general options offer. A page that goes away while in
    // view gives its place to the first one.
    QTabWidget* paginas = m_ui->PageControl;
    const auto mostrar = [paginas](QWidget* pagina, bool visible) {
        const int indice = paginas->indexOf(pagina);
        if (!visible && paginas->currentIndex() == indice)
            paginas->setCurrentIndex(0);
        paginas->setTabVisible(indice, visible);
    };
    mostrar(m_ui->TabPGA, UsarPrGrAs != 0);
    mostrar(m_ui->TabAsigProf, UsarProfIndet != 0);
    m_ui->LBAsigProf->setVisible(UsarProfIndet != 0);
}
