/*
 * Builds the session lists of a solution. TituloListaSesiones turns a list's name into its
 * translated title. ConstruirListaSesiones prints the report table's fields at the fixed pixel
 * positions of ColumnasSesiones, with titles on two rows in the header and one band per record of
 * the view. The header and width helpers come from ListaDatos.
 */
#include "printing/ListaSesiones.h"

#include "printing/ListaDatos.h"
#include "printing/MedidorTexto.h"

#include "tables/Cursor.h"

#include "core/Traduccion.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace {

// One column: its title, the report table's field, the left edge and the
// width of the data in pixels.
struct ColumnaSesion
{
    std::string titulo;
    const char* campo;
    double izq, ancho;
};

std::vector<ColumnaSesion> ColumnasSesiones()
{
    const std::string prof = Traducir("SProf", "Prof.");
    const std::string grup = Traducir("SGrup", "Grup.");
    const std::string aula = Traducir("SAula", "Aula");
    // The three reassigned columns join their base title to this, so the tilde is what splits each
    // of them onto two title rows.
    const std::string reasig = "~" + Traducir("SReasig", "Reasig");
    // Columns start every 48 pixels and their data is 41 wide, which leaves 7 between them. The
    // level column is 28 wide and the day and hour column is 104, ending at 713.
    return {
        {Traducir("SNum", "Nº"), "NUM", 0, 41},
        {Traducir("SAsig", "Asig."), "ASIG", 45, 41},
        {prof, "PROF", 93, 41},
        {prof + reasig, "PROFR", 141, 41},
        {grup, "GRUP", 189, 41},
        {grup + reasig, "GRUPR", 237, 41},
        {aula, "AULA", 285, 41},
        {aula + reasig, "AULAR", 333, 41},
        {Traducir("SSesiones", "Sesiones"), "SESION", 381, 41},
        {Traducir("STipo", "Tipo"), "TIPO", 429, 41},
        {Traducir("SConexion", "Conexión"), "CON", 477, 41},
        {Traducir("SCon", "Con") + Traducir("SFlex", "Flex"), "CONFLEX", 525, 41},
        {Traducir("SNivel", "Nivel"), "NIVELCON", 573, 28},
        {Traducir("SDia", "Día") + " (" + Traducir("SHora", "Hora") + ")", "DIAHORA", 609, 104},
    };
}

std::string SinBlancos(std::string_view texto)
{
    const std::size_t a = texto.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    // Trims both ends: "  12 " gives "12", and a text of blanks alone gives an empty string.
    return std::string(texto.substr(a, texto.find_last_not_of(' ') - a + 1));
}

} // namespace

std::string TituloListaSesiones(std::string_view nombre)
{
    struct Titulo
    {
        const char* nombre;
        const char* clave;
        const char* defecto;
    };
    static constexpr Titulo titulos[] = {
        {"sincolocar", "SSesSinColoc", "Sesiones sin colocar"},
        {"colocadas", "SSesColocadas", "Sesiones colocadas"},
        {"libres", "SSesReasig", "Sesiones reasignadas"},
        {"marcadas", "SSesMarcadas", "Sesiones marcadas"},
        {"fijas", "SSesFijadas", "Sesiones fijadas"},
        {"nopref", "SSesNoPref", "Sesiones que no cumplen preferencias"},
        {"noprohib", "SSesNoProhib", "Sesiones que no cumplen prohibiciones"},
        {"noalter", "SSesNoAlter", "Sesiones que no cumplen alternancia"},
    };
    // A name not in the table gives an empty title.
    for (const Titulo& t : titulos)
        if (nombre == t.nombre)
            return Traducir(t.clave, t.defecto);
    return {};
}

Informe ConstruirListaSesiones(const PeticionListado& peticion, std::string_view nombre,
                               Cursor& tabla, MedidorTexto& medidor)
{
    Informe informe = InformeListado(peticion, TituloListaSesiones(nombre));
    const double h = medidor.Alto(peticion.fuente);
    const double arrTitulos = CabeceraConTitulos(informe, peticion.nombreCentro, medidor, 2);
    const double anchoBanda = informe.AnchoColumna();

    // The titles stand a pixel left of their data (the last a pixel right)
    // and stop short of the next title rather than overprinting it. A "~"
    // splits a title in two lines ("Prof." over "Reasig"), the others stand
    // on the lower one; a line wider than its column takes a smaller font,
    // so that the narrow columns keep their words.
    const std::vector<ColumnaSesion> columnas = ColumnasSesiones();
    constexpr double sinLimite = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < columnas.size(); ++k) {
        const ColumnaSesion& c = columnas[k];
        const bool ultima = k + 1 == columnas.size();
        // With an unlimited width, a title is bounded by the next title less 3 and by the band's
        // edge. Example: Asig at 45 takes izq 44, and with the next title at 92 its width is 92 -
        // 3 - 44 = 45. The last title starts at 610, 103 wide, ending with its data at 713 unless
        // the band ends first.
        const double izq = ultima ? c.izq + 1 : std::max(0.0, c.izq - 1);
        const double ancho = ultima ? c.izq + c.ancho - izq : sinLimite;
        const double siguiente = ultima ? sinLimite : columnas[k + 1].izq - 1;
        const double enFila = AnchoEnFila(izq, ancho, siguiente, anchoBanda);
        const std::size_t tilde = c.titulo.find('~');
        TituloDeColumna(informe, izq, arrTitulos, enFila,
                        tilde == std::string::npos ? std::string() : c.titulo.substr(0, tilde),
                        tilde == std::string::npos ? c.titulo : c.titulo.substr(tilde + 1),
                        static_cast<int>(k), medidor);
        // Set on each pass, it ends as the number of columns, 14.
        informe.columnasTabla = static_cast<int>(k) + 1;
    }

    informe.lista = true;
    const TablaDatos* datos = tabla.Tabla();
    std::vector<int> campos;
    for (const ColumnaSesion& c : columnas)
        campos.push_back(datos ? datos->Campo(c.campo) : -1);
    const double altoFila = std::max(20.0, h + 2);
    for (const int registro : RegistrosDeVista(tabla)) {
        Banda banda;
        banda.alto = altoFila;
        for (std::size_t k = 0; k < columnas.size(); ++k) {
            const ColumnaSesion& c = columnas[k];
            if (campos[k] < 0)
                continue;
            // Blank values add no cell.
            const std::string texto = SinBlancos(datos->Valor(registro, campos[k]));
            if (texto.empty())
                continue;
            Elemento celda =
                Etiqueta(c.izq, 0, AnchoEnFila(c.izq, c.ancho, sinLimite, anchoBanda), h, texto);
            celda.columna = static_cast<int>(k);
            banda.elementos.push_back(std::move(celda));
        }
        informe.detalles.push_back(std::move(banda));
    }
    // With no records, one empty band still carries the header.
    if (informe.detalles.empty())
        informe.detalles.push_back(Banda{});
    return informe;
}
