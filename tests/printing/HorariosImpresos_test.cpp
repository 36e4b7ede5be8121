#include "printing/HorariosImpresos.h"

#include "printing/Exportar.h"
#include "printing/MedidorTexto.h"

#include "solution/CeldaSoluc.h"

#include "core/Globales.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/printing/LeerCsv.h"
#include "tests/printing/MedidorFijo.h"
#include "tests/solution/SolucionPrueba.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The teachers layout of these tests: one line of 20 pixels, 74 wide
// (CW 78), the subject at (0, 0, 40, 20). The widest name, " Ana Prieto",
// makes NW 87; A4 portrait leaves 718 pixels, room for 8 columns, so the
// 30 columns of the week (5 days of 6 hours) take 4 column pages. A row is
// 24 + 3 high; column c of a page starts at X = 89 + 78 c.
class HorariosImpresosTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        for (int h = 0; h < NumFilasHoras; ++h) {
            TablaHoras[h] = FilaHoras{};
            CopiarTexto(TablaHoras[h].Texto, ("h" + std::to_string(h / 2 + 1)).c_str());
            TablaHoras[h].LongDuracion = 2;
            std::copy_n("60", 2, TablaHoras[h].Duracion);
        }
        CopiarTexto(TxtHorario, "Horario");
        CopiarTexto(TxtProfesor, "Profesor");
        const char* dias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes"};
        for (int d = 0; d < 5; ++d)
            CopiarTexto(NombresDias[d], dias[d]);
        NombreCentro = "IES Prueba";
        ConfigCelda& c = Config();
        c.NumLineas = 1;
        c.Alto = 20;
        c.Ancho = 74;
        for (auto& campo : c.Campos)
            CopiarTexto(campo, ".");
        CopiarTexto(c.Campos[0], "As4");
        const std::int32_t posicion[4] = {0, 0, 40, 20};
        std::copy(posicion, posicion + 4, c.Posiciones[0]);
        c.DesdeHora = 1;
        c.HastaHora = 6;
        c.Lineas = 1;
        c.Color = 1;
        c.Borrador = 0;
    }

    static ConfigCelda& Config() { return ConfigCeldas[CeldaProfesores]; }

    Informe Construir(SeleccionImpresion seleccion = {}, std::vector<int> filas = {0, 1})
    {
        PeticionHorarios p;
        p.vista = VistaProfes;
        p.config = &Config();
        p.filas = std::move(filas);
        p.seleccion = seleccion;
        return ConstruirInformeHorarios(p, m_medidor);
    }

    static std::vector<const Elemento*> Con(const std::vector<Elemento>& elementos,
                                            const std::string& texto)
    {
        std::vector<const Elemento*> v;
        for (const Elemento& e : elementos)
            if (e.texto == texto)
                v.push_back(&e);
        return v;
    }
    // The names of the rows printed on column page pagina, in order.
    static std::vector<std::string> Filas(const Informe& informe, int pagina)
    {
        std::vector<std::string> nombres;
        int actual = -1;
        for (const Banda& b : informe.detalles) {
            if (b.cabecera >= 0)
                actual = b.cabecera;
            else if (actual == pagina && !b.elementos.empty())
                nombres.push_back(b.elementos[0].texto);
        }
        return nombres;
    }
    // The band of the row named nombre on column page pagina.
    static const Banda* Fila(const Informe& informe, int pagina, const std::string& nombre)
    {
        int actual = -1;
        for (const Banda& b : informe.detalles) {
            if (b.cabecera >= 0)
                actual = b.cabecera;
            else if (actual == pagina && !b.elementos.empty() && b.elementos[0].texto == nombre)
                return &b;
        }
        return nullptr;
    }
    static std::vector<const Elemento*> Marcos(const Banda& b)
    {
        std::vector<const Elemento*> v;
        for (const Elemento& e : b.elementos)
            if (e.tipo == TipoElemento::Forma && e.capa == 0)
                v.push_back(&e);
        return v;
    }

    MedidorFijo m_medidor;
};

TEST_F(HorariosImpresosTest, ColumnasCortadasEnPaginasConSusCabeceras)
{
    const Informe informe = Construir();
    // 4 column pages, each begun by a band that names its header, then both
    // rows.
    ASSERT_EQ(informe.cabeceras.size(), 4u);
    ASSERT_EQ(informe.detalles.size(), 12u);
    for (int p = 0; p < 4; ++p) {
        const Banda& inicio = informe.detalles[static_cast<std::size_t>(3 * p)];
        EXPECT_EQ(inicio.cabecera, p);
        EXPECT_EQ(inicio.paginaNueva, p > 0);
        EXPECT_EQ(Filas(informe, p), (std::vector<std::string>{" Ana Prieto", " Luis Vela"}));
    }
    EXPECT_DOUBLE_EQ(informe.detalles[1].alto, 27);

    // The second page starts at Tuesday's third hour: Tuesday's heading
    // spans its 4 columns left there, Wednesday starts at column 4.
    const std::vector<Elemento>& cabecera = informe.cabeceras[1].elementos;
    const auto martes = Con(cabecera, " Martes");
    ASSERT_EQ(martes.size(), 1u);
    EXPECT_DOUBLE_EQ(martes[0]->izq, 89);
    EXPECT_DOUBLE_EQ(martes[0]->ancho, 4 * 78 - 4);
    const auto miercoles = Con(cabecera, " Miercoles");
    ASSERT_EQ(miercoles.size(), 1u);
    EXPECT_DOUBLE_EQ(miercoles[0]->izq, 89 + 4 * 78);
    EXPECT_TRUE(Con(cabecera, " Lunes").empty());
    const auto h3 = Con(cabecera, " h3"); // Tuesday's and Wednesday's
    ASSERT_EQ(h3.size(), 2u);
    EXPECT_DOUBLE_EQ(h3[0]->izq, 89);
    EXPECT_DOUBLE_EQ(h3[1]->izq, 89 + 6 * 78);
    EXPECT_EQ(Con(cabecera, " h1").size(), 1u); // Wednesday's first hour
    EXPECT_EQ(Con(cabecera, "Horario x Profesor").size(), 1u);
    EXPECT_EQ(Con(cabecera, "IES Prueba").size(), 1u);
    // The last page holds the 6 columns left: Friday's.
    EXPECT_EQ(Con(informe.cabeceras[3].elementos, " Viernes").size(), 1u);
    EXPECT_TRUE(Con(informe.cabeceras[3].elementos, " Jueves").empty());
    EXPECT_EQ(Con(informe.cabeceras[3].elementos, " h6").size(), 1u);

    // Laid out: one sheet per column page, each with its own headings.
    const std::vector<Pagina> paginas = Paginar(informe, "");
    ASSERT_EQ(paginas.size(), 4u);
    EXPECT_EQ(Con(paginas[1].elementos, " Martes").size(), 1u);
    EXPECT_EQ(Con(paginas[1].elementos, "P.: 2").size(), 1u);
    EXPECT_TRUE(Con(paginas[2].elementos, " Martes").empty());
}

TEST_F(HorariosImpresosTest, PaginasDeColumnasSegunLaHoja)
{
    struct Caso
    {
        Papel papel;
        Orientacion orientacion;
        int horas;
        std::size_t paginas;
    };
    // A4 portrait holds 8 columns, A4 landscape 12, A3 landscape 18.
    const Caso casos[] = {
        {Papel::A4, Orientacion::Vertical, 6, 4},
        {Papel::A4, Orientacion::Horizontal, 6, 3},
        {Papel::A3, Orientacion::Horizontal, 6, 2},
        {Papel::A3, Orientacion::Horizontal, 3, 1},
    };
    for (const Caso& caso : casos) {
        Config().HastaHora = caso.horas;
        SeleccionImpresion s;
        s.papel = caso.papel;
        s.orientacion = caso.orientacion;
        const Informe informe = Construir(s);
        EXPECT_EQ(informe.cabeceras.size(), caso.paginas) << caso.horas;
        EXPECT_EQ(Paginar(informe, "").size(), caso.paginas) << caso.horas;
    }
    Config().HastaHora = 9;
    Construir();
    EXPECT_EQ(Config().HastaHora, 6); // lowered to NumHoras and kept
}

TEST_F(HorariosImpresosTest, SeleccionDeFilasEnCadaPagina)
{
    CopiarTexto(VecProf[0].DEPART, "Lengua");
    CopiarTexto(VecProf[1].DEPART, "Ciencias");
    struct Caso
    {
        const char* nombre;
        int desde, hasta;
        const char* lista;
        const char* departamento;
        std::vector<std::string> filas;
    };
    const std::vector<std::string> ambas{" Ana Prieto", " Luis Vela"};
    const Caso casos[] = {
        {"Todas", 0, 0, "", "", ambas},
        {"Rango2a2", 2, 2, "", "", {" Luis Vela"}},
        {"Rango3a5", 3, 5, "", "", {}},
        {"RangoAlReves", 2, 1, "", "", {}},
        {"SinRangoConUnCero", 0, 1, "", "", ambas},
        {"Lista", 0, 0, ",P2,", "", {" Luis Vela"}},
        {"ListaConMayusculas", 0, 0, ",p2,", "", {}},
        {"Departamento", 0, 0, "", "LENGUA", {" Ana Prieto"}},
        {"RangoAntesQueLista", 1, 1, ",P2,", "", {" Ana Prieto"}},
    };
    for (const Caso& caso : casos) {
        SeleccionImpresion s;
        s.desde = caso.desde;
        s.hasta = caso.hasta;
        s.lista = caso.lista;
        s.departamento = caso.departamento;
        const Informe informe = Construir(s);
        // Every column page prints the same rows, with its headings.
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(Filas(informe, p), caso.filas) << caso.nombre << " page " << p;
        EXPECT_EQ(Paginar(informe, "").size(), 4u) << caso.nombre;
    }
}

TEST_F(HorariosImpresosTest, SinFilasSoloCabeceras)
{
    const Informe informe = Construir({}, {});
    const std::vector<Pagina> paginas = Paginar(informe, "");
    ASSERT_EQ(paginas.size(), 4u);
    EXPECT_EQ(Con(paginas[0].elementos, " Lunes").size(), 1u);
    // A row naming a free slot or no slot at all prints nothing.
    VecProf[1].Id = Ninguno;
    EXPECT_EQ(Filas(Construir({}, {1, 7, -1, 0}), 0), (std::vector<std::string>{" Ana Prieto"}));
}

TEST_F(HorariosImpresosTest, SesionesEnSuColumnaSinUnirHoras)
{
    // LEN 1B for P1, two hours from Tuesday's third: on page 1, columns 0
    // and 1; written in both, "Dura" the column's own hour.
    CopiarTexto(Config().Campos[1], "Dura");
    const std::int32_t posicion[4] = {40, 0, 74, 20};
    std::copy(posicion, posicion + 4, Config().Posiciones[1]);
    Sesion(1, 1, 0, 1, 2, Celda(1, 4));
    const Informe informe = Construir();
    const Banda* ana = Fila(informe, 1, " Ana Prieto");
    ASSERT_NE(ana, nullptr);
    const auto len = Con(ana->elementos, "LEN");
    ASSERT_EQ(len.size(), 2u);
    EXPECT_DOUBLE_EQ(len[0]->izq, 89 + 5);
    EXPECT_DOUBLE_EQ(len[0]->arr, 4);
    EXPECT_DOUBLE_EQ(len[1]->izq, 89 + 78 + 5);
    EXPECT_EQ(Con(ana->elementos, "[60m]").size(), 2u);
    EXPECT_EQ(len[0]->colorTexto, 0x000000); // LEN's font colour
    // The line frame takes the subject's background.
    EXPECT_TRUE(std::any_of(ana->elementos.begin(), ana->elementos.end(), [](const Elemento& e) {
        return e.tipo == TipoElemento::Forma && e.capa == 1 && e.colorBrocha == 0x00FF00
               && e.izq == 90 && e.ancho == 73;
    }));
    EXPECT_EQ(Marcos(*ana).size(), 8u);
    // Not in the other teacher's row, nor on other pages.
    EXPECT_TRUE(Con(Fila(informe, 1, " Luis Vela")->elementos, "LEN").empty());
    EXPECT_TRUE(Con(Fila(informe, 0, " Ana Prieto")->elementos, "LEN").empty());
}

// Exported to CSV and read by Python's csv module, a page of the multiple
// view gives one column per hour after the names' column, every row as wide:
// a session stands under its day and hour. Page 2 starts at Tuesday's third
// hour.
TEST_F(HorariosImpresosTest, ExportadoUnaColumnaPorHora)
{
    Sesion(1, 1, 0, 1, 1, Celda(1, 6)); // LEN 1B for P1: Tuesday, hour 4
    const std::vector<Pagina> paginas = Paginar(Construir(), "hoy");
    ASSERT_GE(paginas.size(), 2u);
    const auto filas = FilasCsv(ExportarCsv({paginas[1]}), ',', "utf-8");
    ASSERT_EQ(filas.size(), 7u); // program, title, school, days, hours, two rows
    for (const auto& fila : filas)
        EXPECT_EQ(fila.size(), filas[4].size());
    const auto martes = std::find(filas[3].begin(), filas[3].end(), "Martes") - filas[3].begin();
    ASSERT_LT(martes, static_cast<long>(filas[3].size()));
    const auto len = std::find(filas[5].begin(), filas[5].end(), "LEN") - filas[5].begin();
    EXPECT_EQ(filas[5][0], "Ana Prieto");
    EXPECT_EQ(len, martes + 1);
    EXPECT_EQ(filas[4][static_cast<std::size_t>(len)], "h4");
    EXPECT_EQ(filas[6][0], "Luis Vela");
}

// The CSV of the view puts its four column pages back side by side: the
// day headings once over the whole week (Tuesday and Wednesday, begun on one
// page and printed again on the next, once), the hours, then each teacher
// over the whole week: each session under its day and hour, and a free
// text's second line as a row of its own, in the column where the sheet
// prints it, named by its teacher as every row is. Nothing of the sheets,
// no blank row.
TEST_F(HorariosImpresosTest, CsvConLaSemanaEntera)
{
    Config().NumLineas = 2;
    Sesion(1, 1, 0, 1, 1, Celda(1, 6));  // LEN 1B for P1: Tuesday, hour 4 (page 2)
    Sesion(0, 0, 1, 0, 1, Celda(4, 10)); // MAT 1A for P2: Friday, hour 6 (page 4)
    RegTextoLibre& libre = VecTextosLibres[0];
    libre.Posicion = static_cast<std::int16_t>(Celda(3, 2)); // Thursday, hour 2 (page 3)
    CopiarTexto(libre.Prof, "P1");
    CopiarTexto(libre.Textos[0], "Guardia");
    CopiarTexto(libre.Textos[1], "Patio");
    NumTextosLibres = 1;
    const Informe informe = Construir();
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    ASSERT_EQ(paginas.size(), 4u);

    // Column 1 + 6 d + h - 1 holds day d (from 0), hour h.
    const auto columna = [](int d, int h) { return static_cast<std::size_t>(1 + 6 * d + h - 1); };
    std::vector<std::vector<std::string>> esperadas(5, std::vector<std::string>(31));
    const char* dias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes"};
    for (int d = 0; d < 5; ++d) {
        esperadas[0][columna(d, 1)] = dias[d];
        for (int h = 1; h <= 6; ++h)
            esperadas[1][columna(d, h)] = "h" + std::to_string(h);
    }
    esperadas[2][0] = "Ana Prieto";
    esperadas[2][columna(1, 4)] = "LEN";
    esperadas[2][columna(3, 2)] = "Guardia";
    esperadas[3][0] = "Ana Prieto";
    esperadas[3][columna(3, 2)] = "Patio";
    esperadas[4][0] = "Luis Vela";
    esperadas[4][columna(4, 6)] = "MAT";
    EXPECT_EQ(FilasCsv(ExportarCsv(informe, paginas), ',', "utf-8"), esperadas);
}

TEST_F(HorariosImpresosTest, MediasHorasConLaMismaSesionEnUnSoloMarco)
{
    UsarMediasHoras = 1;
    // RH = 20 x 1 x 2 + 4 = 44: an hour of MAT on Monday's first hour gives
    // one frame 42 high; the other columns keep two frames of 21.
    const int mat = Parte(0, 0, 0, 0, 2);
    PonerCadena(mat, Celda(0, 0));
    // Half an hour of ING in the second half of Monday's second hour.
    const int ing = Parte(2, 0, 0, 0, 1);
    PonerCadena(ing, Celda(0, 3));
    const Informe informe = Construir();
    const Banda* ana = Fila(informe, 0, " Ana Prieto");
    ASSERT_NE(ana, nullptr);
    EXPECT_DOUBLE_EQ(ana->alto, 47);
    std::vector<const Elemento*> primera, segunda;
    for (const Elemento* m : Marcos(*ana)) {
        if (m->izq == 89)
            primera.push_back(m);
        if (m->izq == 89 + 78)
            segunda.push_back(m);
    }
    ASSERT_EQ(primera.size(), 1u);
    EXPECT_DOUBLE_EQ(primera[0]->alto, 42);
    ASSERT_EQ(segunda.size(), 2u);
    const auto ingles = Con(ana->elementos, "ING");
    ASSERT_EQ(ingles.size(), 1u);
    EXPECT_DOUBLE_EQ(ingles[0]->arr, 2 + 2 + 20); // the second half's line
    EXPECT_EQ(Con(ana->elementos, "MAT").size(), 1u);
}

TEST_F(HorariosImpresosTest, BorradorSinColoresNiFondosPlateados)
{
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    Config().Borrador = 1;
    Informe informe = Construir();
    const Banda* ana = Fila(informe, 0, " Ana Prieto");
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(ana->elementos[0].fondo, 0xFFFFFF);
    EXPECT_EQ(Con(informe.cabeceras[0].elementos, " Lunes")[0]->fondo, 0xFFFFFF);
    EXPECT_EQ(Con(ana->elementos, "MAT")[0]->colorTexto, 0);
    for (const Elemento& e : ana->elementos) {
        EXPECT_FALSE(e.tipo == TipoElemento::Forma && e.capa == 1);
        if (e.tipo == TipoElemento::Forma) {
            EXPECT_EQ(e.pluma, EstiloPluma::Punteada);
        }
    }
    Config().Borrador = 0;
    informe = Construir();
    EXPECT_EQ(Fila(informe, 0, " Ana Prieto")->elementos[0].fondo, ColorPlata);
}

TEST_F(HorariosImpresosTest, GruposYAulasSeNombranPorSuAbreviatura)
{
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    PeticionHorarios p;
    p.vista = VistaGrupos;
    p.config = &ConfigCeldas[CeldaGrupos];
    p.filas = {0, 1};
    p.seleccion.departamento = "Lengua"; // no departments in the groups view
    const Informe informe = ConstruirInformeHorarios(p, m_medidor);
    ASSERT_FALSE(informe.cabeceras.empty());
    EXPECT_EQ(Filas(informe, 0), (std::vector<std::string>{" 1A", " 1B"}));
}

} // namespace
