/*
 * Prints the list reports: each entry point wraps its builder in a lambda and hands it to
 * Previsualizar, which asks the paper and orientation, fills a PeticionListado with the main font
 * and the centre's name, lays the report out under the busy cursor and opens the modal preview,
 * rebuilding on a change of sheet. The functions taking a folder open their own cursors over that
 * folder's table files through Abrir. ImprimirRejilla first copies the grid's texts and column
 * widths with TextosDeRejilla and lays out from that copy.
 */
#include "printing/ui/ImprimirListas.h"

#include "printing/ui/FuentesImpresion.h"
#include "printing/ui/TFormConfImp.h"
#include "printing/ui/TFormVistaPrevia.h"

#include "printing/CuadroPGA.h"
#include "printing/ListaConexiones.h"
#include "printing/ListaSesiones.h"

#include "tables/BaseDatos.h"
#include "tables/Cursor.h"

#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"
#include "core/ui/TextoQt.h"

#include <QHeaderView>
#include <QTableWidget>

#include <functional>

namespace {

using Construir = std::function<Informe(const PeticionListado&, MedidorTexto&)>;

// The page dialog, then the preview of what construir lays out; a change of
// page in the preview lays it out again.
void Previsualizar(ListaTabla lista, const Construir& construir, Interlocutor& usuario,
                   QWidget* padre, QPrinter* impresora)
{
    Informe pagina;
    // Only a result of 1 goes on; any other value from the page dialog ends without a preview.
    if (PedirPaginaInforme(padre, pagina) != 1)
        return;
    PeticionListado peticion;
    peticion.lista = lista;
    peticion.papel = pagina.papel;
    peticion.orientacion = pagina.orientacion;
    // The font and the centre's name are read once here, so a rebuild in the preview reuses these
    // values.
    peticion.fuente = FuentePrincipal;
    peticion.nombreCentro = NombreCentro;
    // The request and the measurer live until the preview closes, as the rebuild lambda captures
    // both by reference.
    MedidorQt medidor;
    Informe informe;
    {
        MientrasOcupado ocupado(usuario);
        informe = construir(peticion, medidor);
    }
    TFormVistaPrevia vistaPrevia(std::move(informe), usuario, padre,
                                 [&](Papel papel, Orientacion orientacion, Informe& nuevo) {
                                     peticion.papel = papel;
                                     peticion.orientacion = orientacion;
                                     MientrasOcupado ocupado(usuario);
                                     nuevo = construir(peticion, medidor);
                                     return true;
                                 });
    vistaPrevia.FijarImpresora(impresora);
    vistaPrevia.exec();
}

// A view of its own over a table of the data set; closed (and printing an
// empty list) when the file cannot be read.
void Abrir(Cursor& cursor, const std::filesystem::path& carpeta, const char* tabla)
{
    const auto archivo = ArchivoTabla(carpeta, tabla);
    // When ArchivoTabla returns an empty path, the cursor is left closed and the builder receives
    // it unopened.
    if (!archivo.empty())
        cursor.AbrirArchivo(archivo);
}

} // namespace

void ImprimirListado(ListaTabla lista, Cursor& tabla, Interlocutor& usuario, QWidget* padre,
                     QPrinter* impresora)
{
    Previsualizar(
        lista,
        [&](const PeticionListado& p, MedidorTexto& m) { return ConstruirListado(p, tabla, m); },
        usuario, padre, impresora);
}

void ImprimirConexionesDe(const std::filesystem::path& carpeta, Interlocutor& usuario,
                          QWidget* padre, QPrinter* impresora)
{
    // The cursors are locals of this call; they outlive the modal preview, which ends before the
    // function returns.
    Cursor conex, asig;
    Abrir(conex, carpeta, "conex");
    Abrir(asig, carpeta, "asig");
    Previsualizar(
        ListaTabla::Asig,
        [&](const PeticionListado& p, MedidorTexto& m) {
            return ConstruirConexiones(p, conex, asig, m);
        },
        usuario, padre, impresora);
}

void ImprimirEstructuraDe(ListaTabla lista, const std::filesystem::path& carpeta,
                          Interlocutor& usuario, QWidget* padre, QPrinter* impresora)
{
    Cursor entidades, asig, nomAsg;
    // Any list other than Grup or Aula reads the prof table.
    Abrir(entidades, carpeta,
          lista == ListaTabla::Grup   ? "grup"
          : lista == ListaTabla::Aula ? "aula"
                                      : "prof");
    Abrir(asig, carpeta, "asig");
    Abrir(nomAsg, carpeta, "NomAsg");
    Previsualizar(
        lista,
        [&](const PeticionListado& p, MedidorTexto& m) {
            return ConstruirEstructura(p, entidades, asig, nomAsg, m);
        },
        usuario, padre, impresora);
}

void ImprimirCuadroPGA(const TablaPGA& tabla, Interlocutor& usuario, QWidget* padre,
                       QPrinter* impresora)
{
    Previsualizar(
        ListaTabla::Asig,
        [&](const PeticionListado& p, MedidorTexto& m) { return ConstruirCuadroPGA(p, tabla, m); },
        usuario, padre, impresora);
}

void ImprimirListaSesiones(const std::string& nombre, Cursor& tabla, Interlocutor& usuario,
                           QWidget* padre, QPrinter* impresora)
{
    Previsualizar(
        ListaTabla::Asig,
        [&](const PeticionListado& p, MedidorTexto& m) {
            // nombre and tabla are captured by reference and used again on every rebuild.
            return ConstruirListaSesiones(p, nombre, tabla, m);
        },
        usuario, padre, impresora);
}

void ImprimirRejilla(RejillaListado rejilla, const QTableWidget& grid, Interlocutor& usuario,
                     QWidget* padre, QPrinter* impresora)
{
    // The grid is read once: the preview lays out again from the copy.
    const TextosRejilla textos = TextosDeRejilla(grid);
    Previsualizar(
        ListaTabla::Asig,
        [&](const PeticionListado& p, MedidorTexto& m) {
            return ConstruirListaRejilla(p, rejilla, textos, m);
        },
        usuario, padre, impresora);
}

TextosRejilla TextosDeRejilla(const QTableWidget& grid)
{
    TextosRejilla textos;
    const int columnas = grid.columnCount();
    // A hidden column shows nothing and measures no width: it prints as a
    // narrow empty column rather than as slivers of its texts.
    const auto texto = [&grid](int c, const QTableWidgetItem* item) {
        // A missing item and a hidden column both give an empty text.
        return item && !grid.isColumnHidden(c) ? TextoAnsi(item->text()) : std::string();
    };
    // With the header shown, its titles become the first row of celdas: a grid of 3 rows then
    // gives 4 rows, and a hidden header gives 3.
    if (!grid.horizontalHeader()->isHidden()) {
        std::vector<std::string> titulos;
        for (int c = 0; c < columnas; ++c)
            titulos.push_back(texto(c, grid.horizontalHeaderItem(c)));
        textos.celdas.push_back(std::move(titulos));
    }
    for (int f = 0; f < grid.rowCount(); ++f) {
        std::vector<std::string> fila;
        // Every row gets one entry per column, empty ones included, so all rows of celdas have the
        // same length.
        for (int c = 0; c < columnas; ++c)
            fila.push_back(texto(c, grid.item(f, c)));
        textos.celdas.push_back(std::move(fila));
    }
    for (int c = 0; c < columnas; ++c)
        textos.anchos.push_back(grid.isColumnHidden(c) ? 0 : grid.columnWidth(c));
    return textos;
}
