#include "printing/Exportar.h"

#include <gtest/gtest.h>

namespace {

Pagina Hoja()
{
    Pagina p;
    p.hoja = MedirHoja(Papel::A4, Orientacion::Vertical);
    // Out of order on purpose: the filters read top to bottom, left to right.
    p.elementos.push_back(Etiqueta(70, 40, 50, 16, "LEN"));
    p.elementos.push_back(Etiqueta(0, 41, 50, 16, "Lunes"));
    p.elementos.push_back(Etiqueta(0, 0, 300, 16, "Horario - \"Profesor\""));
    p.elementos.push_back(Rectangulo(0, 0, 10, 10, EstiloPluma::Solida, 0, EstiloBrocha::Solida));
    p.elementos.push_back(Etiqueta(140, 40, 50, 16, "   "));
    return p;
}

TEST(Exportar, TextoEnColumnasYLineas)
{
    EXPECT_EQ(ExportarTexto({Hoja(), Hoja()}), "Horario - \"Profesor\"\r\nLunes     LEN\r\n\f"
                                               "Horario - \"Profesor\"\r\nLunes     LEN\r\n");
}

TEST(Exportar, CsvConComillasDobladas)
{
    EXPECT_EQ(ExportarCsv({Hoja()}), "\"Horario - \"\"Profesor\"\"\"\r\n\"Lunes\",\"LEN\"\r\n");
}

TEST(Exportar, HtmlEscapado)
{
    const std::string html = ExportarHtml({Hoja()}, "a<b");
    EXPECT_NE(html.find("charset=windows-1252"), std::string::npos);
    EXPECT_NE(html.find("<title>a&lt;b</title>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>Lunes</td><td>LEN</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("&quot;Profesor&quot;"), std::string::npos);
}

} // namespace
