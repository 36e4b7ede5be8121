#include "printing/Portapapeles.h"

#include "solution/CeldaSoluc.h"

#include "core/Globales.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/printing/LeerCsv.h"
#include "tests/solution/SolucionPrueba.h"

#include <string>
#include <vector>

namespace {

// A week of 2 days of 2 hours; the teacher layouts show the subject (As4)
// and the group (Gr), one line per cell. P1 teaches MAT to 1A in A1 on
// Monday's first hour.
class PortapapelesTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        NumDias = 2;
        NumHoras = 2;
        CopiarTexto(NombresDias[0], "Lunes");
        CopiarTexto(NombresDias[1], "Martes");
        for (int h = 0; h < NumFilasHoras; ++h) {
            TablaHoras[h] = FilaHoras{};
            CopiarTexto(TablaHoras[h].Texto, ("h" + std::to_string(h / 2 + 1)).c_str());
            TablaHoras[h].LongInicio = 5;
            std::copy_n(h % 2 ? "08:30" : "08:00", 5, TablaHoras[h].Inicio);
            TablaHoras[h].LongDuracion = 2;
            std::copy_n(UsarMediasHoras ? "30" : "60", 2, TablaHoras[h].Duracion);
        }
        for (VistaCelda v : {CeldaProfesor, CeldaProfesores, CeldaGrupo, CeldaGrupos}) {
            ConfigCelda& c = ConfigCeldas[v];
            c.NumLineas = 1;
            c.DesdeHora = 1;
            c.HastaHora = 2;
            c.AcumularGrupos = 0;
            for (auto& campo : c.Campos)
                CopiarTexto(campo, ".");
            CopiarTexto(c.Campos[0], "As4");
            CopiarTexto(c.Campos[1], "Gr");
        }
        Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    }

    static ConfigCelda& Config(VistaCelda v = CeldaProfesor) { return ConfigCeldas[v]; }

    static std::string Texto(int vista, OpcionesPortapapeles o, int actual = 0)
    {
        PeticionPortapapeles p;
        p.vista = vista;
        p.config = &ConfigCeldas[ConfigDeVista(vista)];
        p.actual = actual;
        p.opciones = o;
        return TextoPortapapeles(p).value_or("<nada>");
    }
    static OpcionesPortapapeles Opciones(const char* lista = "", bool marcas = false)
    {
        OpcionesPortapapeles o;
        o.marcas = marcas;
        o.seleccion.lista = lista;
        return o;
    }
};

TEST_F(PortapapelesTest, VistaDeUnProfesorSegunSusOpciones)
{
    struct Caso
    {
        const char* nombre;
        OpcionesPortapapeles opciones;
        const char* texto;
    };
    OpcionesPortapapeles cabeceras = Opciones(",P1,");
    cabeceras.identificador = cabeceras.dias = cabeceras.horas = true;
    OpcionesPortapapeles rango = Opciones();
    rango.seleccion.desde = 3;
    rango.seleccion.hasta = 2;
    OpcionesPortapapeles sinRango = Opciones();
    sinRango.seleccion.desde = 0;
    sinRango.seleccion.hasta = 5;
    OpcionesPortapapeles actual = Opciones();
    actual.seleccion.soloActual = true;
    const Caso casos[] = {
        {"SinOpciones", Opciones(",P1,"), "MAT  1A  \t\n\t\n\t\n"},
        {"Marcas", Opciones(",P1,", true), "ZINICIO\t\nMAT  1A  \t\n\t\nZFIN\t\n\t\n"},
        {"Cabeceras", cabeceras, "P1\t\n\tLunes\tMartes\nh1\tMAT  1A  \t\nh2\t\t\n\t\n"},
        {"RangoVacio", rango, "\t\n"},
        {"SinRango", sinRango, "MAT  1A  \t\n\t\n\t\n\t\n\t\n"},
        {"SoloActual", actual, "MAT  1A  \t\n\t\n\t\n"},
        {"ListaExacta", Opciones(",p1,"), "\t\n"},
        {"ListaConBlanco", Opciones(",P2, P1,"), "\t\n\t\n\t\n"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Texto(VistaProf, caso.opciones), caso.texto) << caso.nombre;
}

TEST_F(PortapapelesTest, SesionLargaEnDosLineas)
{
    // LEN 1B for P1, two one-hour parts from Tuesday's first hour: each hour
    // writes its own part once, never the other hour's on a second line.
    Sesion(1, 1, 0, 1, 2, Celda(1, 0));
    Config().NumLineas = 2;
    EXPECT_EQ(Texto(VistaProf, Opciones(",P1,")),
              "MAT  1A  \tLEN  1B  \n\t\n\tLEN  1B  \n\t\n\t\n");
}

TEST_F(PortapapelesTest, MediasHoras)
{
    UsarMediasHoras = 1;
    // MAT takes both halves of Monday's first hour. One line per hour copies
    // only the first half; two copy one line of each half.
    const std::pair<int, const char*> casos[] = {
        {1, "MAT  1A  \t\n\t\n\t\n"},
        {2, "MAT  1A  \t\nMAT  1A  \t\n\t\n\t\n\t\n"},
        {3, "MAT  1A  \t\n\t\nMAT  1A  \t\n\t\n\t\n\t\n\t\n"},
    };
    for (const auto& [lineas, texto] : casos) {
        Config().NumLineas = lineas;
        EXPECT_EQ(Texto(VistaProf, Opciones(",P1,")), texto) << lineas;
    }
}

TEST_F(PortapapelesTest, TextoLibreEnSieteLineas)
{
    Config().NumLineas = 7;
    Config().HastaHora = 1;
    RegTextoLibre& libre = VecTextosLibres[0];
    libre.Posicion = static_cast<std::int16_t>(Celda(1, 0));
    CopiarTexto(libre.Prof, "P1");
    const char* textos[] = {"uno", "dos", "tres", "cua\ttro", "cinco"};
    for (int k = 0; k < LineasTextoLibre; ++k)
        CopiarTexto(libre.Textos[k], textos[k]);
    NumTextosLibres = 1;
    EXPECT_EQ(Texto(VistaProf, Opciones(",P1,")),
              "MAT  1A  \tuno\n\tdos\n\ttres\n\tcua tro\n\tcinco\n\t\n\t\n\t\n");
}

TEST_F(PortapapelesTest, CamposDeCeldaYGruposAcumulados)
{
    ConfigCelda& c = Config();
    c.NumLineas = 2;
    c.HastaHora = 1;
    CopiarTexto(c.Campos[1], "Gru");
    CopiarTexto(c.Campos[2], "NAI");
    CopiarTexto(c.Campos[3], "Dura");
    CopiarTexto(c.Campos[4], "Hora");
    CopiarTexto(c.Campos[5], "Pref");
    CopiarTexto(c.Campos[6], "Con");
    CopiarTexto(c.Campos[7], "Xyz");
    CopiarTexto(c.Campos[8], "Au4");
    VecProf[0].Preferencias[Celda(0, 0)] = '.';
    VecProf[0].Preferencias[Celda(1, 0)] = 'p';
    // P1 with 1A (A1, 20 pupils) and 1B (A2, 12) in one session on Tuesday.
    Linea(3, 7, 20);
    Linea(4, 7, 12);
    const int a = Parte(3, 0, 0, 0, 2);
    const int b = Parte(4, 1, 0, 1, 2);
    VecSesion[a].NomAsg = VecSesion[b].NomAsg = 2;
    Enlazar({a, b});
    PonerCadena(a, Celda(1, 0));
    EXPECT_EQ(Texto(VistaProf, Opciones(",P1,")),
              "MAT  A     [60m] 08:00 .     A1  \tING  B 12  [60m] 08:00 p 7   A2  \n"
              "\tING  A 20  7   A1  \n\t\n");
    c.AcumularGrupos = 1;
    EXPECT_EQ(Texto(VistaProf, Opciones(",P1,")),
              "MAT  A              [60m] 08:00 .     A1  \t"
              "ING  B,A        32  [60m] 08:00 p 7   A2  \n\t\n\t\n");
}

TEST_F(PortapapelesTest, CuadroDeProfesoresYGrupos)
{
    OpcionesPortapapeles o = Opciones();
    o.dias = o.horas = true;
    o.identificador = true; // not offered in the one-row views
    o.marcas = true;
    CopiarTexto(VecProf[1].NOMBRE, "Luis\tVela");
    EXPECT_EQ(Texto(VistaProfes, o), "\tLunes\t\tMartes\t\n"
                                     "\th1\th2\th1\th2\n"
                                     "Ana Prieto\tMAT  1A  \t\t\t\t\n"
                                     "Luis Vela\t\t\t\t\t\n");
    Config(CeldaGrupos).NumLineas = 2;
    CopiarTexto(Config(CeldaGrupos).Campos[1], "Pr4");
    o.dias = o.horas = false;
    o.seleccion.lista = ",1A,";
    EXPECT_EQ(Texto(VistaGrupos, o), "1A\tMAT  P1  \t\t\t\t\n\t\t\t\t\t\n");
    o.seleccion.lista = ",1a,";
    EXPECT_EQ(Texto(VistaGrupos, o), "");
}

TEST_F(PortapapelesTest, SinHorarioActualNoHayTexto)
{
    PeticionPortapapeles p;
    p.vista = VistaProf;
    p.config = &Config();
    p.actual = -1;
    EXPECT_FALSE(TextoPortapapeles(p).has_value());
    p.actual = NumProf;
    EXPECT_FALSE(TextoPortapapeles(p).has_value());
    p.config = nullptr;
    p.actual = 0;
    EXPECT_FALSE(TextoPortapapeles(p).has_value());
}

// Saved to a file and read by Python's csv module with the tab separator
// (the rules a spreadsheet applies to pasted text), the copy of the groups
// gives one cell per timetable cell: the name, then every day and hour.
TEST_F(PortapapelesTest, CuadroDeGruposLeidoComoCsv)
{
    CopiarTexto(VecGrup[1].ABREV, "1\tB");
    CopiarTexto(Config(CeldaGrupos).Campos[1], "Pr4");
    Sesion(1, 1, 1, 1, 1, Celda(1, 2)); // LEN 1B, Tuesday's second hour
    OpcionesPortapapeles o = Opciones();
    o.dias = o.horas = true;
    const std::string salida = LeerComoCsv(Texto(VistaGrupos, o), '\t');
    // One row per line; a timetable row ends with an empty cell after the
    // last hour's tab.
    EXPECT_EQ(salida, "5||Lunes||Martes|\n"
                      "5||h1|h2|h1|h2\n"
                      "6|1A|MAT  P1  ||||\n"
                      "6|1 B||||LEN  P2  |\n");
}

} // namespace
