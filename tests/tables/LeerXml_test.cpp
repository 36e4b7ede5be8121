/*
 * Tests LeerXml, which reads a file into a NodoXml tree, on documents it must accept and documents
 * it must refuse. Each case writes its bytes to a temporary file and starts from a tree that
 * already holds content. It then compares the result through Forma, a one-line rendering of the
 * tree. A refusal must leave the tree empty and give an error containing the case's reason. The
 * nesting cases sit on either side of a depth limit of 64, and a missing file gets its own test.
 */
#include "tables/NodoXml.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Builds niveles elements, each inside the one before; for example, 2 gives <e><e></e></e>.
std::string Anidado(int niveles)
{
    std::string s;
    for (int k = 0; k < niveles; ++k)
        s += "<e>";
    for (int k = 0; k < niveles; ++k)
        s += "</e>";
    return s;
}

// Forma of Anidado(niveles).
std::string FormaAnidada(int niveles)
{
    // Opens one "e(" for every level but the innermost, then closes them all; 3 gives e(e(e)),
    // which matches how Forma prints children.
    std::string s;
    for (int k = 1; k < niveles; ++k)
        s += "e(";
    return s + "e" + std::string(static_cast<std::size_t>(niveles - 1), ')');
}

// The tree as one line: name, attributes, text in brackets, children in
// parentheses.
std::string Forma(const NodoXml& n)
{
    std::string s = n.nombre;
    for (const auto& [nombre, valor] : n.atributos)
        s += " " + nombre + "=" + valor;
    if (!n.texto.empty())
        s += "[" + n.texto + "]";
    if (!n.hijos.empty()) {
        s += "(";
        for (const NodoXml& h : n.hijos)
            s += Forma(h) + (&h == &n.hijos.back() ? "" : " ");
        s += ")";
    }
    return s;
}

struct CasoXml
{
    const char* nombre;
    std::string bytes;
    std::string forma;  // the tree read; empty: refused
    const char* motivo; // part of the reason of a refusal
};

void PrintTo(const CasoXml& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class LeerXmlTest : public ::testing::TestWithParam<CasoXml>
{
};

TEST_P(LeerXmlTest, LeeONoDejaNada)
{
    const CasoXml& caso = GetParam();
    CarpetaTemporal carpeta;
    const auto ruta = carpeta.Ruta() / "x.fet";
    EscribirBytes(ruta, caso.bytes);
    // The tree starts filled, so the test can tell both that a refusal clears it and that a
    // successful read replaces what was there instead of adding to it.
    NodoXml raiz{"previo", "texto", {}, {{"hijo", {}, {}, {}}}};
    std::string error;
    const bool leido = LeerXml(ruta.string(), raiz, error);
    if (!caso.forma.empty()) {
        ASSERT_TRUE(leido) << error;
        EXPECT_EQ(Forma(raiz), caso.forma);
        return;
    }
    EXPECT_FALSE(leido);
    EXPECT_NE(error.find(caso.motivo), std::string::npos) << error;
    // Forma returns an empty string only when name, attributes, text and children are all empty,
    // so this checks the refusal cleared everything.
    EXPECT_EQ(Forma(raiz), "");
}

// The first case shows leaf text trimmed of surrounding whitespace, loose text between children
// dropped, and an empty element kept with no text; the Latin-1 case shows its byte coming out as
// UTF-8. Each case is named by its nombre.
INSTANTIATE_TEST_SUITE_P(
    Documentos, LeerXmlTest,
    ::testing::Values(
        CasoXml{"HojasConSuTexto",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fet version=\"6.8.5\">\n"
                "\t<Name>  Ana María \n</Name>\n\t<L><Day>Lunes</Day> suelto <Day/></L>\n</fet>\n",
                "fet version=6.8.5(Name[Ana María] L(Day[Lunes] Day))", ""},
        CasoXml{"ConMarcaDeOrden", "\xEF\xBB\xBF<fet><a>&lt;b&amp;c&gt;</a></fet>", "fet(a[<b&c>])",
                ""},
        CasoXml{"EnLatin1",
                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Mar\xED"
                "a</a>",
                "a[María]", ""},
        CasoXml{"Vacio", "", "", "línea 1"},
        CasoXml{"NoEsXml", std::string("TALVIO-VH.00E\0\x01\x02", 16), "", "línea 1"},
        CasoXml{"SinCerrar", "<fet><a>1</a>", "", "línea 1"},
        CasoXml{"DosRaices", "<a/><b/>", "", "línea 1"},
        CasoXml{"AnidadoSesentaYCuatro", Anidado(64), FormaAnidada(64), ""},
        CasoXml{"AnidadoDeMas", Anidado(65), "", "más de 64 elementos anidados"},
        CasoXml{"DeclaraEntidades",
                "<!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>", "",
                "declara entidades"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(LeerXml, FicheroQueNoEsta)
{
    CarpetaTemporal carpeta;
    NodoXml raiz;
    std::string error;
    EXPECT_FALSE(LeerXml((carpeta.Ruta() / "no.fet").string(), raiz, error));
    // A file that cannot be opened gives exactly this message, with no line reference.
    EXPECT_EQ(error, "no se puede abrir");
}

} // namespace
