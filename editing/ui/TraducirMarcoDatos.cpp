#include "editing/ui/TMarcoDatos.h"

#include "ui_TMarcoDatos.h"

#include "editing/TraduccionMarcoDatos.h"
#include "editing/ui/AnchosRejilla.h"
#include "editing/ui/NavegadorDatos.h"
#include "editing/ui/PaginaPGA.h"

#include "tables/ui/ModeloTabla.h"

#include "core/Parametros.h"

#include <QTableView>

#include <algorithm>

namespace {

void TitularRejilla(QTableView* grid, const std::vector<TituloCampo>& titulos)
{
    auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
    if (!modelo)
        return;
    const std::vector<ColumnaDatos> antes = modelo->ColumnasDefinidas();
    std::vector<ColumnaDatos> columnas = antes;
    AplicarTitulos(columnas, titulos, UsarConexFlex != 0);
    // The frame is translated each time its pages take the focus: a grid
    // whose titles stay keeps its current cell, its editor and the widths
    // the user gave its columns.
    const auto iguales = [](const ColumnaDatos& a, const ColumnaDatos& b) {
        return a.campo == b.campo && a.titulo == b.titulo && a.visible == b.visible;
    };
    if (std::equal(columnas.begin(), columnas.end(), antes.begin(), antes.end(), iguales))
        return;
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
    // The teachers' search: its caption and the titles of the list's
    // columns. (The connections' search is titled as it opens.)
    std::vector<DialogoBuscarTabla::Columna> columnas;
    for (const TituloCampo& titulo : TitulosListas())
        columnas.push_back({titulo.campo, QString::fromStdString(titulo.titulo),
                            titulo.campo == "ABREV" ? 4 : 40, true});
    m_ui->wwDBNavigator1->FijarBusqueda(std::move(columnas),
                                        QString::fromStdString(TituloLista('P')),
                                        QStringLiteral("Buscar profesor"));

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
