#include "printing/HorarioImpreso.h"

#include "printing/Exportar.h"
#include "printing/MedidorTexto.h"

#include "solution/CeldaSoluc.h"

#include "core/FicheroComentarios.h"
#include "core/Globales.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/printing/LeerCsv.h"
#include "tests/printing/MedidorFijo.h"
#include "tests/solution/SolucionPrueba.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The teacher layout of these tests: one line of 20 pixels per cell, 96
// wide (CW 100), the subject at (0, 0, 40, 20), the group at (40, 0, 80, 20).
// The hour texts are empty, so HW is 20; the grid starts at 70 + HH = 94, an
// hour row is 24 high, and cell (day d, row r) is at X = 100 d + 22,
// Y = 24 r + 96.
class HorarioImpresoTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        for (FilaHoras& fila : TablaHoras)
            fila = FilaHoras{};
        CopiarTexto(TxtHorario, "Horario");
        CopiarTexto(TxtProfesor, "Profesor");
        CopiarTexto(NombresDias[0], "Lunes");
        CopiarTexto(NombresDias[1], "Martes");
        NombreCentro = "IES Prueba";
        ConfigCelda& c = Config();
        c.NumLineas = 1;
        c.Alto = 20;
        c.Ancho = 96;
        for (auto& campo : c.Campos)
            CopiarTexto(campo, ".");
        CopiarTexto(c.Campos[0], "As4");
        CopiarTexto(c.Campos[1], "Gr");
        const std::int32_t posiciones[2][4] = {{0, 0, 40, 20}, {40, 0, 80, 20}};
        for (int i = 0; i < 2; ++i)
            std::copy(posiciones[i], posiciones[i] + 4, c.Posiciones[i]);
        c.DesdeHora = 1;
        c.HastaHora = 6;
        c.Lineas = 1;
        c.Color = 1;
        c.Borrador = 0;
    }

    static ConfigCelda& Config() { return ConfigCeldas[CeldaProfesor]; }

    Informe Construir(std::vector<std::string> registros = {"P1"},
                      SeleccionImpresion seleccion = {})
    {
        PeticionHorario p;
        p.vista = VistaProf;
        p.config = &Config();
        p.registros = std::move(registros);
        p.actual = "P2";
        p.seleccion = seleccion;
        return ConstruirInformeHorario(p, m_medidor, m_usuario);
    }

    static std::vector<const Elemento*> Con(const Banda& b, const std::string& texto)
    {
        std::vector<const Elemento*> v;
        for (const Elemento& e : b.elementos)
            if (e.texto == texto && !e.oculto)
                v.push_back(&e);
        return v;
    }
    // The cell frames: white rectangles of layer 0.
    static std::vector<const Elemento*> Marcos(const Banda& b)
    {
        std::vector<const Elemento*> v;
        for (const Elemento& e : b.elementos)
            if (e.tipo == TipoElemento::Forma && e.forma == TipoForma::Rectangulo && e.capa == 0
                && !e.oculto)
                v.push_back(&e);
        return v;
    }
    static const Elemento* MarcoEn(const Banda& b, double izq, double arr)
    {
        for (const Elemento* e : Marcos(b))
            if (e->izq == izq && e->arr == arr)
                return e;
        return nullptr;
    }

    MedidorFijo m_medidor;
    InterlocutorGuion m_usuario;
};

TEST_F(HorarioImpresoTest, SesionEnSuCeldaConColores)
{
    Sesion(0, 0, 0, 0, 1, Celda(1, 4)); // MAT 1A, P1, A1: Tuesday, hour 3
    const Informe informe = Construir();
    ASSERT_EQ(informe.detalles.size(), 1u);
    const Banda& b = informe.detalles[0];
    const auto mat = Con(b, "MAT");
    ASSERT_EQ(mat.size(), 1u);
    EXPECT_DOUBLE_EQ(mat[0]->izq, 127);
    EXPECT_DOUBLE_EQ(mat[0]->arr, 146);
    EXPECT_DOUBLE_EQ(mat[0]->ancho, 40);
    EXPECT_DOUBLE_EQ(mat[0]->alto, 20);
    EXPECT_EQ(mat[0]->colorTexto, 0xFFFFFF); // the subject's font colour
    const auto grupo = Con(b, "1A");
    ASSERT_EQ(grupo.size(), 1u);
    EXPECT_DOUBLE_EQ(grupo[0]->izq, 167);
    // The line frame takes the subject's background.
    const bool fondo = std::any_of(b.elementos.begin(), b.elementos.end(), [](const Elemento& e) {
        return e.tipo == TipoElemento::Forma && e.capa == 1 && e.colorBrocha == 0x0000FF
               && e.izq == 125 && e.arr == 146 && e.ancho == 93 && e.alto == 20;
    });
    EXPECT_TRUE(fondo);
    const Elemento* marco = MarcoEn(b, 122, 145);
    ASSERT_NE(marco, nullptr);
    EXPECT_DOUBLE_EQ(marco->ancho, 97);
    EXPECT_DOUBLE_EQ(marco->alto, 22);
    EXPECT_EQ(marco->pluma, EstiloPluma::Solida);
    // 5 days x 6 rows of frames, one per cell.
    EXPECT_EQ(Marcos(b).size(), 30u);
}

TEST_F(HorarioImpresoTest, TituloYCabeceras)
{
    const Informe informe = Construir();
    ASSERT_EQ(informe.detalles.size(), 1u);
    const Banda& b = informe.detalles[0];
    EXPECT_EQ(Con(b, "Horario - Profesor").size(), 1u);
    EXPECT_EQ(Con(b, "IES Prueba").size(), 1u);
    EXPECT_EQ(Con(b, "N\xBA 1").size(), 1u);
    EXPECT_EQ(Con(b, "Ana Prieto").size(), 1u);
    const auto lunes = Con(b, " Lunes");
    ASSERT_EQ(lunes.size(), 1u);
    EXPECT_DOUBLE_EQ(lunes[0]->izq, 22);
    EXPECT_TRUE(lunes[0]->opaco);
    EXPECT_EQ(lunes[0]->fondo, ColorPlata);
    // The day name is cut until it fits CW - 3 = 97 pixels: " Martes" fits.
    EXPECT_EQ(Con(b, " Martes").size(), 1u);
    // Band: 70 + 24 + 6 x 24 + 40.
    EXPECT_DOUBLE_EQ(b.alto, 278);
    EXPECT_EQ(Con(informe.cabecera, "P.: ").size(), 1u);
}

// Exported to CSV and read by Python's csv module, a timetable gives one
// column per day after the hours' column: the free cells are empty fields,
// so Thursday's session stands under Thursday. The HTML, which reads the
// sheet, has the same cells.
TEST_F(HorarioImpresoTest, ExportadoUnaColumnaPorDia)
{
    CopiarTexto(NombresDias[2], "Miercoles");
    CopiarTexto(NombresDias[3], "Jueves");
    CopiarTexto(NombresDias[4], "Viernes");
    for (int h = 0; h < 6; ++h)
        CopiarTexto(TablaHoras[2 * h].Texto, ("h" + std::to_string(h + 1)).c_str());
    Sesion(0, 0, 0, 0, 1, Celda(3, 0)); // MAT 1A: Thursday, hour 1
    Sesion(1, 1, 0, 0, 1, Celda(1, 4)); // LEN 1B: Tuesday, hour 3
    const Informe informe = Construir();
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(LeerComoCsv(ExportarCsv(informe, paginas), ',', "utf-8"),
              "6|N\xC2\xBA 1|P1|Ana Prieto|||\n"
              "6||Lunes|Martes|Miercoles|Jueves|Viernes\n"
              "6|h1||||MAT 1A|\n"
              "6|h2|||||\n"
              "6|h3||LEN 1B|||\n"
              "6|h4|||||\n"
              "6|h5|||||\n"
              "6|h6|||||\n");
    const std::string html = ExportarHtml(paginas, "Horario");
    EXPECT_NE(html.find("<tr><td>h3</td><td></td><td>LEN 1B</td><td></td><td></td><td></td></tr>"),
              std::string::npos)
        << html;
}

// A session of two hours is printed once over both, but the export gives it
// in each of its hours, as the clipboard copy does: the hours it takes are
// not read as free.
TEST_F(HorarioImpresoTest, SesionLargaExportadaEnCadaHora)
{
    CopiarTexto(NombresDias[2], "Miercoles");
    for (int h = 0; h < 6; ++h)
        CopiarTexto(TablaHoras[2 * h].Texto, ("h" + std::to_string(h + 1)).c_str());
    Sesion(1, 1, 0, 1, 2, Celda(2, 4)); // LEN 1B: Wednesday, hours 3 and 4
    const Informe informe = Construir();
    EXPECT_EQ(Con(informe.detalles[0], "LEN").size(), 1u);
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    const auto filas = FilasCsv(ExportarCsv(informe, paginas), ',', "utf-8");
    const auto hora = [&](const char* h) {
        const auto fila = std::find_if(filas.begin(), filas.end(),
                                       [&](const auto& f) { return !f.empty() && f[0] == h; });
        return fila == filas.end() || fila->size() < 4 ? std::string("(sin fila)") : (*fila)[3];
    };
    EXPECT_EQ(hora("h2"), "");
    EXPECT_EQ(hora("h3"), "LEN 1B");
    EXPECT_EQ(hora("h4"), "LEN 1B");
    EXPECT_EQ(hora("h5"), "");
}

TEST_F(HorarioImpresoTest, NombreDeDiaCortadoAlAncho)
{
    CopiarTexto(NombresDias[2], "Miercolesxxxxxxx");
    Config().Ancho = 46; // CW 50: at most 47 pixels, 6 characters
    const Informe informe = Construir();
    EXPECT_EQ(Con(informe.detalles[0], " Mierc").size(), 1u);
}

TEST_F(HorarioImpresoTest, SesionLargaEnUnMarcoEstirado)
{
    Sesion(1, 1, 0, 1, 2, Celda(0, 0)); // LEN 1B, two hours from Monday's first
    const Informe informe = Construir();
    const Banda& b = informe.detalles[0];
    EXPECT_EQ(Con(b, "LEN").size(), 1u);
    const Elemento* marco = MarcoEn(b, 22, 97);
    ASSERT_NE(marco, nullptr);
    EXPECT_DOUBLE_EQ(marco->alto, 46); // down to the bottom of the second row
    EXPECT_EQ(MarcoEn(b, 22, 121), nullptr);
    EXPECT_EQ(Marcos(b).size(), 29u);

    Config().RepEnCadaCelda = 1;
    const Informe repetido = Construir();
    EXPECT_EQ(Con(repetido.detalles[0], "LEN").size(), 2u);
    EXPECT_EQ(Marcos(repetido.detalles[0]).size(), 30u);
}

TEST_F(HorarioImpresoTest, SesionQueEmpiezaAntesDeLasHorasMostradas)
{
    Sesion(1, 1, 0, 1, 2, Celda(0, 0));
    Config().DesdeHora = 2;
    const Informe informe = Construir();
    // Its second hour is the first row shown: written there, not left blank.
    const auto len = Con(informe.detalles[0], "LEN");
    ASSERT_EQ(len.size(), 1u);
    EXPECT_DOUBLE_EQ(len[0]->arr, 98);
}

TEST_F(HorarioImpresoTest, HastaHoraSeRebajaANumHoras)
{
    Config().HastaHora = 9;
    const Informe informe = Construir();
    EXPECT_EQ(Config().HastaHora, 6);
    EXPECT_EQ(Marcos(informe.detalles[0]).size(), 30u);
}

TEST_F(HorarioImpresoTest, TamanosNulosYHorasFueraDeLaSemana)
{
    Sesion(0, 0, 0, 0, 1, Celda(1, 4));
    Config().Alto = 0;
    Config().Ancho = -4;
    Config().NumLineas = 0;
    Informe informe = Construir();
    ASSERT_EQ(informe.detalles.size(), 1u);
    // The fields keep their own rectangles; the frames stand, CW 100.
    EXPECT_EQ(Con(informe.detalles[0], "MAT").size(), 1u);
    EXPECT_NE(MarcoEn(informe.detalles[0], 122, 105), nullptr);

    Config().Alto = 20;
    Config().DesdeHora = 8;
    Config().HastaHora = 12;
    informe = Construir();
    ASSERT_EQ(informe.detalles.size(), 1u);
    EXPECT_TRUE(Marcos(informe.detalles[0]).empty());
    EXPECT_FALSE(Con(informe.detalles[0], "Horario - Profesor").empty());
}

TEST_F(HorarioImpresoTest, MediasHorasConDosLineas)
{
    UsarMediasHoras = 1;
    Config().NumLineas = 2;
    PonerCadena(Parte(0, 0, 0, 0, 1), Celda(0, 1)); // half an hour, in the second half
    const Informe informe = Construir();
    const Banda& b = informe.detalles[0];
    // RH = 20 x 2 x 2 + 4 = 84; the second half's frame starts (84 - 4) / 2
    // below the first, each (84 - 2) / 2 high (truncated).
    EXPECT_NE(MarcoEn(b, 22, 97), nullptr);
    const Elemento* segunda = MarcoEn(b, 22, 137);
    ASSERT_NE(segunda, nullptr);
    EXPECT_DOUBLE_EQ(segunda->alto, 41);
    const auto mat = Con(b, "MAT");
    ASSERT_EQ(mat.size(), 1u);
    EXPECT_DOUBLE_EQ(mat[0]->arr, 96 + 2 + 40); // line L1 = 2 of the row
}

TEST_F(HorarioImpresoTest, MarcaDePreferenciaEnCeldaVacia)
{
    CopiarTexto(Config().Campos[2], "Pref");
    const std::int32_t pos[4] = {80, 0, 90, 20};
    std::copy(pos, pos + 4, Config().Posiciones[2]);
    VecProf[0].Preferencias[Celda(0, 2)] = 'x';
    const Informe informe = Construir();
    const auto x = Con(informe.detalles[0], "x");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_DOUBLE_EQ(x[0]->izq, 22 + 5 + 80);
    EXPECT_DOUBLE_EQ(x[0]->arr, 120 + 2);
    EXPECT_EQ(Con(informe.detalles[0], ".").size(), 29u);
}

TEST_F(HorarioImpresoTest, BorradorSinColoresConMarcosPunteados)
{
    Config().Borrador = 1;
    Sesion(0, 0, 0, 0, 1, Celda(1, 4));
    const Informe informe = Construir();
    const Banda& b = informe.detalles[0];
    EXPECT_EQ(Con(b, " Lunes")[0]->fondo, 0xFFFFFF);
    EXPECT_EQ(Con(b, "MAT")[0]->colorTexto, 0);
    EXPECT_EQ(MarcoEn(b, 122, 145)->pluma, EstiloPluma::Punteada);
    EXPECT_FALSE(std::any_of(b.elementos.begin(), b.elementos.end(), [](const Elemento& e) {
        return e.tipo == TipoElemento::Forma && e.capa == 1;
    }));
    Config().Borrador = 0;
    Config().Lineas = 0;
    const Informe sinLineas = Construir();
    EXPECT_EQ(MarcoEn(sinLineas.detalles[0], 122, 145)->pluma, EstiloPluma::Ninguna);
}

TEST_F(HorarioImpresoTest, AcumularGruposEnUnaLinea)
{
    Config().NumLineas = 2;
    CopiarTexto(Config().Campos[1], "Gru");
    Config().AcumularGrupos = 1;
    // One session of P1 with groups 1A and 1B in rooms A1 and A2.
    const int a = Parte(0, 0, 0, 0, 2);
    const int b = Parte(0, 1, 0, 1, 2);
    Enlazar({a, b});
    PonerCadena(a, Celda(0, 0));
    const Informe informe = Construir();
    // The teacher's cell holds the part put last; the letters follow the
    // ring from there, on the first line only.
    EXPECT_EQ(Con(informe.detalles[0], "B,A").size(), 1u);
    EXPECT_EQ(Con(informe.detalles[0], "MAT").size(), 1u);
}

TEST_F(HorarioImpresoTest, AcumularGruposEnLaSegundaMedia)
{
    UsarMediasHoras = 1;
    CopiarTexto(Config().Campos[1], "Gru");
    Config().AcumularGrupos = 1;
    // Half an hour of P1 with 1A and 1B in the second half of Monday's first
    // hour: written on that half's first line (line L1 = 1 of the row).
    const int a = Parte(0, 0, 0, 0, 1);
    const int b = Parte(0, 1, 0, 1, 1);
    Enlazar({a, b});
    PonerCadena(a, Celda(0, 1));
    const Informe informe = Construir();
    const auto grupos = Con(informe.detalles[0], "B,A");
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_DOUBLE_EQ(grupos[0]->arr, 96 + 2 + 20);
    EXPECT_EQ(Con(informe.detalles[0], "MAT").size(), 1u);
}

TEST_F(HorarioImpresoTest, LineasDeCorte)
{
    Cortes[0] = 3;
    Cortes[1] = 7; // beyond the hours shown
    const Informe informe = Construir();
    std::vector<const Elemento*> lineas;
    for (const Elemento& e : informe.detalles[0].elementos)
        if (e.tipo == TipoElemento::Forma && e.forma == TipoForma::LineaHorizontal)
            lineas.push_back(&e);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_DOUBLE_EQ(lineas[0]->arr, 3 * 24 + 24 + 70);
    EXPECT_DOUBLE_EQ(lineas[0]->izq, 21);
    EXPECT_DOUBLE_EQ(lineas[0]->ancho, 499);
    EXPECT_DOUBLE_EQ(lineas[0]->alto, 2);
    Config().Lineas = 0;
    const Informe sinLineas = Construir();
    const auto& elementos = sinLineas.detalles[0].elementos;
    EXPECT_EQ(
        std::count_if(elementos.begin(), elementos.end(),
                      [](const Elemento& e) { return e.forma == TipoForma::LineaHorizontal; }),
        0);
}

struct CasoHoja
{
    const char* nombre;
    Papel papel;
    Orientacion orientacion;
    bool unoSolo;
    int columnas;
    std::size_t paginas; // for three timetables
};

class HojaHorarioTest : public HorarioImpresoTest, public ::testing::WithParamInterface<CasoHoja>
{
};

// A grid needs 5 x 100 + 20 + 20 = 540 pixels: of the widths less the
// margins, A4 portrait (718) and landscape and A3 portrait (1047) hold one,
// A3 landscape (1512) two side by side unless one per sheet is asked. A band
// is 278 high: two fit on A4 landscape (694 under the header).
TEST_P(HojaHorarioTest, ColumnasYPaginas)
{
    const CasoHoja& c = GetParam();
    Config().UnoSolo = c.unoSolo;
    Profesor(2, "P3");
    SeleccionImpresion sel;
    sel.papel = c.papel;
    sel.orientacion = c.orientacion;
    const Informe informe = Construir({"P1", "P2", "P3"}, sel);
    EXPECT_EQ(informe.papel, c.papel);
    EXPECT_EQ(informe.orientacion, c.orientacion);
    EXPECT_EQ(informe.columnas, c.columnas);
    EXPECT_EQ(Paginar(informe, "").size(), c.paginas);
}

// The CSV of several timetables is read from the timetables, not from the
// sheets: whichever way they are laid out (two to a sheet, side by side, one
// per sheet), each gives its title row, the days row and one row per hour,
// a field per column (a session of two hours in both), and nothing else: no
// program name, page number, report title, school or blank row.
TEST_P(HojaHorarioTest, CsvIgualEnCadaHoja)
{
    const CasoHoja& c = GetParam();
    Config().UnoSolo = c.unoSolo;
    Profesor(2, "P3");
    CopiarTexto(VecProf[2].NOMBRE, "Eva Gil");
    CopiarTexto(NombresDias[2], "Miercoles");
    CopiarTexto(NombresDias[3], "Jueves");
    CopiarTexto(NombresDias[4], "Viernes");
    for (int h = 0; h < 6; ++h)
        CopiarTexto(TablaHoras[2 * h].Texto, ("h" + std::to_string(h + 1)).c_str());
    Sesion(0, 0, 0, 0, 1, Celda(3, 0)); // MAT 1A for P1: Thursday, hour 1
    Sesion(1, 1, 1, 0, 2, Celda(1, 4)); // LEN 1B for P2: Tuesday, hours 3 and 4
    SeleccionImpresion sel;
    sel.papel = c.papel;
    sel.orientacion = c.orientacion;
    const Informe informe = Construir({"P1", "P2", "P3"}, sel);
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    ASSERT_EQ(paginas.size(), c.paginas);

    EXPECT_EQ(LeerComoCsv(ExportarCsv(informe, paginas), ',', "utf-8"),
              "6|N\xC2\xBA 1|P1|Ana Prieto|||\n"
              "6||Lunes|Martes|Miercoles|Jueves|Viernes\n"
              "6|h1||||MAT 1A|\n"
              "6|h2|||||\n"
              "6|h3|||||\n"
              "6|h4|||||\n"
              "6|h5|||||\n"
              "6|h6|||||\n"
              "6|N\xC2\xBA 2|P2|Luis Vela|||\n"
              "6||Lunes|Martes|Miercoles|Jueves|Viernes\n"
              "6|h1|||||\n"
              "6|h2|||||\n"
              "6|h3||LEN 1B|||\n"
              "6|h4||LEN 1B|||\n"
              "6|h5|||||\n"
              "6|h6|||||\n"
              "6|N\xC2\xBA 3|P3|Eva Gil|||\n"
              "6||Lunes|Martes|Miercoles|Jueves|Viernes\n"
              "6|h1|||||\n"
              "6|h2|||||\n"
              "6|h3|||||\n"
              "6|h4|||||\n"
              "6|h5|||||\n"
              "6|h6|||||\n");
}

INSTANTIATE_TEST_SUITE_P(
    Hojas, HojaHorarioTest,
    ::testing::Values(CasoHoja{"A4Vertical", Papel::A4, Orientacion::Vertical, false, 1, 1},
                      CasoHoja{"A4Horizontal", Papel::A4, Orientacion::Horizontal, false, 1, 2},
                      CasoHoja{"A3Vertical", Papel::A3, Orientacion::Vertical, false, 1, 1},
                      CasoHoja{"A3Horizontal", Papel::A3, Orientacion::Horizontal, false, 2, 1},
                      CasoHoja{"UnoSolo", Papel::A3, Orientacion::Horizontal, true, 1, 3}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoSeleccion
{
    const char* nombre;
    SeleccionImpresion seleccion;
    std::vector<std::string> impresos; // the number labels printed
};

class SeleccionTest : public HorarioImpresoTest, public ::testing::WithParamInterface<CasoSeleccion>
{
};

TEST_P(SeleccionTest, ImprimeLosElegidos)
{
    Profesor(2, "P3");
    CopiarTexto(VecProf[1].DEPART, "Lengua");
    std::vector<std::string> numeros;
    for (const Banda& b : Construir({"P1", "P2", "P3", "ZZ"}, GetParam().seleccion).detalles)
        for (const Elemento& e : b.elementos)
            if (e.texto.rfind("N\xBA ", 0) == 0)
                numeros.push_back(e.texto);
    EXPECT_EQ(numeros, GetParam().impresos);
}

SeleccionImpresion Sel(bool actual, int desde, int hasta, const char* lista, const char* dep)
{
    SeleccionImpresion s;
    s.soloActual = actual;
    s.desde = desde;
    s.hasta = hasta;
    s.lista = lista;
    s.departamento = dep;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Selecciones, SeleccionTest,
    ::testing::Values(
        // "ZZ" names no teacher: never printed, but it counts.
        CasoSeleccion{"Todos", Sel(false, 0, 0, "", ""), {"N\xBA 1", "N\xBA 2", "N\xBA 3"}},
        CasoSeleccion{"SoloActual", Sel(true, 1, 1, ",P3,", ""), {"N\xBA 2"}},
        CasoSeleccion{"Rango", Sel(false, 2, 4, ",P1,", ""), {"N\xBA 2", "N\xBA 3"}},
        CasoSeleccion{"RangoIncompleto", Sel(false, 0, 2, ",P1,P3,", ""), {"N\xBA 1", "N\xBA 3"}},
        CasoSeleccion{"ListaDistingueMayusculas", Sel(false, 0, 0, ",p1,P3,", ""), {"N\xBA 3"}},
        CasoSeleccion{"Departamento", Sel(false, 0, 0, "", "LENGUA"), {"N\xBA 2"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(HorarioImpresoTest, TextoLibreEnCeldaVacia)
{
    RegTextoLibre& t = VecTextosLibres[0];
    t.Posicion = static_cast<std::int16_t>(Celda(2, 0));
    CopiarTexto(t.Prof, "P1");
    CopiarTexto(t.Textos[0], "Guardia");
    NumTextosLibres = 1;
    const Informe informe = Construir();
    const auto guardia = Con(informe.detalles[0], "Guardia");
    ASSERT_EQ(guardia.size(), 1u);
    EXPECT_DOUBLE_EQ(guardia[0]->izq, 222 + 3);
    EXPECT_DOUBLE_EQ(guardia[0]->arr, 96 + 2);
}

TEST_F(HorarioImpresoTest, ComentarioBajoLaRejilla)
{
    CarpetaTemporal carpeta;
    RutaDatos = (carpeta.Ruta() / "x.DAT").string();
    Config().Comentarios = 1;
    CopiarTexto(VecProf[0].NOMBRE, "Ana");
    std::strcpy(ComentarioEntidad, "Tutora de 1A   ");
    ASSERT_EQ(GuardarComentario(m_usuario, VecProf, 0), 1);
    const Informe informe = Construir({"P1", "P2"});
    ASSERT_EQ(informe.detalles.size(), 2u);
    const auto memo = Con(informe.detalles[0], "Tutora de 1A");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0]->tipo, TipoElemento::Memo);
    EXPECT_DOUBLE_EQ(memo[0]->arr, 94 + 144 + 20);
    EXPECT_DOUBLE_EQ(memo[0]->alto, 6 * 16);
    // No comment: the memo holds one blank.
    const auto blancos = Con(informe.detalles[1], " ");
    EXPECT_EQ(std::count_if(blancos.begin(), blancos.end(),
                            [](const Elemento* e) { return e->tipo == TipoElemento::Memo; }),
              1);
    EXPECT_DOUBLE_EQ(informe.detalles[0].alto, 278 + 6 * 16);
    RutaDatos.clear();
}

TEST_F(HorarioImpresoTest, ComentariosIlegiblesSeDicenUnaVez)
{
    CarpetaTemporal carpeta;
    RutaDatos = (carpeta.Ruta() / "x.DAT").string();
    std::filesystem::create_directory(carpeta.Ruta() / "x.ZOM");
    Config().Comentarios = 1;
    Profesor(2, "P3");
    const Informe informe = Construir({"P1", "P2", "P3"});
    EXPECT_EQ(informe.detalles.size(), 3u);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    RutaDatos.clear();
}

TEST_F(HorarioImpresoTest, ListaDeAsignaturas)
{
    Config().ListaProf = 1;
    for (int k = 0; k < 3; ++k)
        CopiarTexto(VecAsig[k].PROF, k == 2 ? "P2" : "P1");
    CopiarTexto(VecNomAsg[0].NOMBRE, "Matematicas");
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    Sesion(0, 0, 0, 0, 1, Celda(1, 0)); // the same line again: listed once
    Sesion(1, 1, 0, 1, 1, Celda(2, 0));
    const Informe informe = Construir();
    const Banda& b = informe.detalles[0];
    // Two lines of P1: 2 + 2 rows; the list starts 20 below the grid.
    EXPECT_DOUBLE_EQ(b.alto, 278 + 4 * 16);
    const auto nombre = Con(b, "Matematicas");
    ASSERT_EQ(nombre.size(), 1u);
    EXPECT_DOUBLE_EQ(nombre[0]->izq, 12 * 7);
    EXPECT_DOUBLE_EQ(nombre[0]->arr, 94 + 144 + 20);
    EXPECT_EQ(Con(b, "1B").size(), 2u);             // in its cell and in the list
    EXPECT_TRUE(Con(b, "Ana Prieto").size() == 1u); // the title; no teacher column
}

} // namespace
