/*
 * Tests the helpers behind the print-selection dialog: the controls and the title suffix each
 * solution view gets, how typed numbers are read, how the dialog's entries become a
 * SeleccionImpresion for a given view, and how a cell layout's print flags are read into options
 * and written back. Each test builds its own input, so none depends on another.
 */
#include "printing/SeleccionHorarios.h"

#include "solution/CeldaSoluc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SeleccionHorarios, ControlesYSufijoPorVista)
{
    struct Caso
    {
        int vista;
        bool opcionesUnaVista;
        bool departamento;
        const char* sufijo;
    };
    const Caso casos[] = {
        {VistaProf, true, true, " de profesores"},
        {VistaGrup, true, false, " de grupos"},
        {VistaAula, true, false, " de horarios de aulas"},
        {VistaProfes, false, true, " de horarios de profesores"},
        {VistaGrupos, false, false, " de horarios de grupos"},
        {VistaAulas, false, false, " de horarios de aulas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vista);
        const ControlesSeleccion controles = ControlesDeVista(c.vista);
        EXPECT_EQ(controles.opcionesUnaVista, c.opcionesUnaVista);
        EXPECT_EQ(controles.departamento, c.departamento);
        EXPECT_EQ(SufijoSeleccion(c.vista), c.sufijo);
    }
    // A view number that is none of the six gets an empty suffix.
    EXPECT_EQ(SufijoSeleccion(0), "");
}

TEST(SeleccionHorarios, NumerosComoSeTeclean)
{
    // The whole text must be the number, with blanks around it and a sign allowed. Anything else
    // reads as 0, and so does a value past the int range, while 2147483647 is kept.
    const std::pair<const char*, int> casos[] = {
        {"3", 3},
        {" 12 ", 12},
        {"+7", 7},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"4a", 0},
        {"-2", -2},
        {"1 2", 0},
        {"99999999999", 0},
        {"2147483647", 2147483647},
    };
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(NumeroSeleccion(texto), numero) << '"' << texto << '"';
}

TEST(SeleccionHorarios, ValoresLeidosDelDialogo)
{
    EntradaSeleccion e;
    e.soloActual = true;
    e.desde = "2";
    e.hasta = "x";
    // Trailing blanks are dropped and the list is closed in commas, so each abbreviation can be
    // searched as ",X,".
    e.lista = "1A, 1B  ";
    e.departamento = "Lengua   ";
    e.a3 = true;
    e.horizontal = true;

    const SeleccionImpresion prof = LeerSeleccion(e, VistaProf);
    EXPECT_TRUE(prof.soloActual);
    EXPECT_EQ(prof.desde, 2);
    EXPECT_EQ(prof.hasta, 0); // not a number: the range is off
    // The blank after the comma belongs to the next abbreviation.
    EXPECT_EQ(prof.lista, ",1A, 1B,");
    EXPECT_EQ(prof.lista.find(",1B,"), std::string::npos);
    EXPECT_EQ(prof.departamento, "Lengua");
    EXPECT_EQ(prof.papel, Papel::A3);
    EXPECT_EQ(prof.orientacion, Orientacion::Horizontal);

    // Department only in the teacher views; only current only in single views.
    EXPECT_EQ(LeerSeleccion(e, VistaGrup).departamento, "");
    EXPECT_EQ(LeerSeleccion(e, VistaAula).departamento, "");
    EXPECT_EQ(LeerSeleccion(e, VistaProfes).departamento, "Lengua");
    EXPECT_FALSE(LeerSeleccion(e, VistaProfes).soloActual);

    // Nothing typed: no list, no range, portrait A4.
    const SeleccionImpresion vacia = LeerSeleccion(EntradaSeleccion{}, VistaGrup);
    EXPECT_EQ(vacia.lista, "");
    EXPECT_EQ(vacia.desde, 0);
    EXPECT_EQ(vacia.papel, Papel::A4);
    EXPECT_EQ(vacia.orientacion, Orientacion::Vertical);
    EntradaSeleccion blancos;
    blancos.lista = "   ";
    EXPECT_EQ(LeerSeleccion(blancos, VistaGrup).lista, "");
}

TEST(SeleccionHorarios, TextosLargosSeCortanAlAncho)
{
    EntradaSeleccion e;
    // At 150 characters both entries exceed their limits. The list keeps MaxListaSeleccion
    // characters plus its two enclosing commas.
    e.lista = std::string(150, 'A');
    e.departamento = std::string(150, 'D');
    const SeleccionImpresion s = LeerSeleccion(e, VistaProf);
    EXPECT_EQ(s.lista.size(), std::size_t(MaxListaSeleccion) + 2);
    EXPECT_EQ(s.departamento.size(), std::size_t(MaxDepartSeleccion));
}

TEST(SeleccionHorarios, OpcionesIdaYVuelta)
{
    // Value-initialised, so every flag not set below starts at 0.
    ConfigCelda config{};
    config.Lineas = 1;
    config.Color = 1;
    config.UnoSolo = 1;
    const OpcionesAspecto leidas = OpcionesDe(config);
    EXPECT_TRUE(leidas.lineas);
    EXPECT_FALSE(leidas.borrador);
    EXPECT_TRUE(leidas.color);
    EXPECT_FALSE(leidas.comentarios);
    EXPECT_FALSE(leidas.listaProf);
    EXPECT_TRUE(leidas.unoSolo);

    OpcionesAspecto o;
    o.comentarios = o.listaProf = o.color = true;
    // Every flag is written from o, so Lineas and UnoSolo, which o leaves false, are cleared.
    EscribirOpciones(config, o);
    EXPECT_EQ(config.Lineas, 0);
    EXPECT_EQ(config.Color, 1);
    EXPECT_EQ(config.Comentarios, 1);
    EXPECT_EQ(config.ListaProf, 1);
    EXPECT_EQ(config.UnoSolo, 0);

    // Plain print wins over colour.
    o.borrador = true;
    EscribirOpciones(config, o);
    EXPECT_EQ(config.Borrador, 1);
    EXPECT_EQ(config.Color, 0);
}

} // namespace
