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

// The texts are Windows-1252 in memory; every filter writes them in UTF-8,
// the plain text keeping its columns by characters.
TEST(Exportar, TodoEnUtf8)
{
    Pagina p;
    p.elementos.push_back(Etiqueta(0, 0, 60, 16, "Matem\xE1ticas"));
    p.elementos.push_back(Etiqueta(140, 0, 50, 16, "Espa\xF1ol"));
    EXPECT_EQ(ExportarTexto({p}), "Matem\xC3\xA1ticas         Espa\xC3\xB1ol\r\n");
    EXPECT_EQ(ExportarCsv({p}), "\"Matem\xC3\xA1ticas\",\"Espa\xC3\xB1ol\"\r\n");
    EXPECT_NE(ExportarHtml({p}, "Espa\xF1ol").find("<title>Espa\xC3\xB1ol</title>"),
              std::string::npos);
}

TEST(Exportar, CsvConComillasDobladas)
{
    EXPECT_EQ(ExportarCsv({Hoja()}), "\"Horario - \"\"Profesor\"\"\"\r\n\"Lunes\",\"LEN\"\r\n");
}

TEST(Exportar, HtmlEscapado)
{
    const std::string html = ExportarHtml({Hoja()}, "a<b");
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(html.find("<title>a&lt;b</title>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>Lunes</td><td>LEN</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("&quot;Profesor&quot;"), std::string::npos);
}

} // namespace
