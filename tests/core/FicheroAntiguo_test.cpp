#include "core/FicheroAntiguo.h"

#include "tests/core/ConstructorAntiguo.h"
#include "tests/comun/CarpetaTemporal.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Older data files, built byte by byte from their documented layouts.
using prueba::Archivo;
using prueba::Escuela;

namespace {

struct Aviso : InterlocutorMudo
{
    std::string ultimo;
    void Avisar(Titulo, std::string_view texto) override { ultimo = texto; }
};

class FicheroAntiguoTest : public ::testing::TestWithParam<std::pair<char, char>>
{
protected:
    void SetUp() override { ASSERT_EQ(ReservarMemoria(), 1); }
    void TearDown() override { LiberarMemoria(); }
};

std::string Version(const ::testing::TestParamInfo<std::pair<char, char>>& info)
{
    return std::string("V") + info.param.first + "_" + info.param.second;
}

} // namespace

TEST_P(FicheroAntiguoTest, CargaLaEscuela)
{
    const char v = GetParam().first;
    Archivo a = Escuela(v, GetParam().second);
    Aviso usuario;
    // What shows the model lets it go once, before the model takes the file.
    const std::string rutaAntes = RutaDatos;
    std::vector<std::string> antesDeCambiar;
    ServiciosDatos servicios;
    servicios.antesDeCambiar = [&antesDeCambiar] { antesDeCambiar.push_back(RutaDatos); };
    ASSERT_EQ(LeerFormatoAntiguo(a.b, "/tmp/viejo.DAT", usuario, servicios), 1) << usuario.ultimo;
    EXPECT_EQ(antesDeCambiar, std::vector<std::string>{rutaAntes});
    const auto antes = [&](char x) { return static_cast<unsigned char>(v) < static_cast<unsigned char>(x); };

    EXPECT_EQ(VersionDatos, v);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(Cortes[0], 3);
    EXPECT_EQ(Cortes[4], 2);
    EXPECT_EQ(Cortes[1], 4);
    EXPECT_EQ(NumNomAsg, 2);
    EXPECT_EQ(NumAsig, 2);
    EXPECT_TRUE(HayDatos);
    EXPECT_FALSE(HaySolucion);
    EXPECT_TRUE(ClavesPendientes);
    EXPECT_FALSE(DatosModificados);

    // Subject names; before version 'B' the OEM text is converted.
    const RegNomAsg& mat = VecNomAsg[0];
    EXPECT_EQ(mat.Id, 0);
    EXPECT_STREQ(mat.NOMBRE, antes('B') ? "Matem\xE1ticas" : "Matem\xA0ticas");
    EXPECT_STREQ(mat.ABREV, "MAT");
    EXPECT_EQ(mat.POND, antes('5') ? 1 : 3);
    EXPECT_STREQ(mat.ABREV8, antes('C') ? "" : "MATES");
    EXPECT_EQ(mat.COLORFONDO, antes('D') ? ColorConex(0) : 0x112233);
    EXPECT_EQ(mat.ESTILOFOND, antes('D') ? 4 : 5);

    // Groups: level, course and letter stored, or taken from the abbreviation.
    const RegEntidad& g1 = VecGrup[0];
    EXPECT_STREQ(g1.ABREV, "1A");
    EXPECT_STREQ(g1.NIVEL, v == '9' || !antes('A') ? "ESO" : "1");
    EXPECT_STREQ(g1.CURSO, "1");
    EXPECT_STREQ(g1.GRUPO, "A");
    EXPECT_EQ(g1.MAXALUM, 28);
    const RegEntidad& g2 = VecGrup[1];
    EXPECT_STREQ(g2.NIVEL, "2B");
    EXPECT_STREQ(g2.CURSO, "C");
    EXPECT_STREQ(g2.GRUPO, "D");
    EXPECT_EQ(g1.Preferencias[0], 'p');
    EXPECT_EQ(g1.Preferencias[1], antes('9') ? 'p' : '.');
    EXPECT_EQ(g1.Preferencias[59], 'x');
    EXPECT_EQ(g1.Preferencias[60], '.');
    EXPECT_EQ(g1.Preferencias[279], '.');
    EXPECT_EQ(g1.Celdas[0], -1);

    // Teachers: hour limits packed (or from the header in version '2').
    const RegEntidad& gar = VecProf[0];
    EXPECT_STREQ(gar.NOMBRE, antes('B') ? "Garc\xED" "a" : "Garc\xA1" "a");
    EXPECT_EQ(gar.MAXHDIA, v == '2' ? 5 : 6);
    EXPECT_EQ(gar.MINHDIA, 2);
    EXPECT_EQ(VecProf[1].MAXHDIA, v == '2' ? 5 : 4);
    EXPECT_EQ(VecProf[1].MINHDIA, v == '2' ? 2 : 1);
    EXPECT_STREQ(gar.DEPART, antes('C') ? "" : "Ciencias");
    EXPECT_EQ(std::string(gar.Condiciones), antes('A') ? "" : (antes('C') ? "Lp(1,2)" : "Lp(1"));
    EXPECT_EQ(gar.N, antes('C') ? 10 : 30);
    EXPECT_EQ(gar.Preferencias[0], 'z');
    EXPECT_STREQ(VecAula[0].NOMBRE, "Laboratorio");
    EXPECT_STREQ(VecAula[0].EDIFICIO, antes('C') ? "" : "B");

    // Lines, with their indexes looked up.
    const RegAsig& l = VecAsig[0];
    EXPECT_EQ(l.Id, 0);
    EXPECT_STREQ(l.ASIG, "MAT");
    EXPECT_EQ(l.IdxNomAsg, 0);
    EXPECT_EQ(l.IdxGrup, 0);
    EXPECT_EQ(l.IdxProf, 0);
    EXPECT_EQ(l.IdxAula, 0);
    EXPECT_STREQ(l.NHORAS, "3");
    EXPECT_STREQ(l.SESI, "111");
    EXPECT_EQ(l.NALUM, 25);
    EXPECT_EQ(l.TIPO, 'G');
    EXPECT_STREQ(l.SESICON, "1.1");
    EXPECT_EQ(l.EDIFICIO, 0);
    if (v == 'D') {
        EXPECT_EQ(l.NCONFLEX, 12);
        EXPECT_EQ(l.NCON, Ninguno);
    } else {
        EXPECT_EQ(l.NCON, 12);
    }
    EXPECT_EQ(std::string(l.Condiciones), antes('9') ? "" : "Ax24");
    const RegAsig& l2 = VecAsig[1];
    EXPECT_EQ(l2.IdxGrup, 1);
    EXPECT_EQ(l2.IdxProf, Ninguno);
    EXPECT_EQ(l2.IdxAula, Indeterminado);
    EXPECT_EQ(l2.NCON, Ninguno); // 0 in the file meant none
    EXPECT_EQ(UsarAulaIndet, 1);

    // Subjects-of-teachers rows exist from version 'A' on.
    EXPECT_EQ(NumAsigProf, antes('A') ? 0 : 1);
    const RegAsigProf& f = VecAsigProf[0];
    if (antes('A')) {
        EXPECT_EQ(f.Id, Ninguno);
    } else {
        EXPECT_EQ(f.Id, 0);
        EXPECT_EQ(f.IdxNomAsg, 0);
        EXPECT_STREQ(f.ASIG, "MAT");
        EXPECT_STREQ(f.NIVEL, "ESO");
        EXPECT_EQ(f.Prof[0], 1);
        EXPECT_STREQ(f.PR[0], "LOP");
        EXPECT_EQ(f.NGR[0], 1);
        EXPECT_EQ(f.Usos[0], 0); // no solution is loaded with the data
        EXPECT_EQ(f.Prof[2], Ninguno); // a teacher not found leaves its column empty
        EXPECT_STREQ(f.PR[2], "");
    }

    EXPECT_STREQ(ComentariosDatos, antes('4') ? "" : (antes('B') ? "Comentario de a\xF1o" : "Comentario de a\xA4o"));
    EXPECT_EQ(VecConex[7].COLORFONDO, antes('D') ? ColorConex(7) : 0x10007);
    EXPECT_EQ(VecConex[7].ESTILOFOND, antes('D') ? 5 : 7);
}

INSTANTIATE_TEST_SUITE_P(Versiones, FicheroAntiguoTest, ::testing::Values(
    std::pair{'2', '0'}, std::pair{'3', '0'}, std::pair{'4', '0'}, std::pair{'5', '0'},
    std::pair{'5', '1'}, std::pair{'6', '0'}, std::pair{'7', '0'}, std::pair{'8', '0'},
    std::pair{'9', '0'}, std::pair{'A', '0'}, std::pair{'A', '1'}, std::pair{'B', '0'},
    std::pair{'B', '1'}, std::pair{'C', '0'}, std::pair{'D', '0'}, std::pair{'E', '0'},
    std::pair{'F', '0'}, std::pair{'G', '0'}), Version);

namespace {

class FicheroAntiguoRechazoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        // A model that a refused file must leave as it is.
        NumNomAsg = 1;
        std::strcpy(VecNomAsg[0].ABREV, "OLD");
        VecNomAsg[0].Id = 0;
        NumDias = 4;
        HayDatos = true;
        DatosModificados = true;
    }
    void TearDown() override { LiberarMemoria(); }

    int soltado = 0;

    // A refused file never asks what shows the model to let it go.
    ServiciosDatos Servicios()
    {
        ServiciosDatos servicios;
        servicios.antesDeCambiar = [this] { ++soltado; };
        return servicios;
    }

    void SinCambios()
    {
        EXPECT_EQ(soltado, 0);
        EXPECT_EQ(NumNomAsg, 1);
        EXPECT_STREQ(VecNomAsg[0].ABREV, "OLD");
        EXPECT_EQ(NumDias, 4);
        EXPECT_TRUE(HayDatos);
        EXPECT_TRUE(DatosModificados);
    }
};

std::vector<std::uint8_t> ConNumero(char version, int indice, int valor)
{
    Archivo a = Escuela(version);
    Archivo b(version);
    std::memcpy(b.numeros, a.numeros, sizeof a.numeros);
    b.numeros[indice] = valor;
    b.Cabecera();
    std::vector<std::uint8_t> bytes = b.b;
    // Keep the blocks of the original file after the new header.
    std::string cabecera = a.firma;
    for (int x : a.numeros)
        cabecera += " " + std::to_string(x);
    cabecera += " ";
    bytes.insert(bytes.end(), a.b.begin() + static_cast<long>(cabecera.size()), a.b.end());
    return bytes;
}

} // namespace

TEST_F(FicheroAntiguoRechazoTest, ArchivoCortadoEnCualquierPunto)
{
    for (char v : {'2', '8', '9', 'A', 'C', 'D', 'G'}) {
        const std::vector<std::uint8_t> entero = Escuela(v).b;
        for (std::size_t n = 0; n < entero.size(); n += 1 + n / 7) {
            std::vector<std::uint8_t> corto(entero.begin(), entero.begin() + static_cast<long>(n));
            Aviso usuario;
            ASSERT_EQ(LeerFormatoAntiguo(corto, "/tmp/viejo.DAT", usuario, Servicios()), 0)
                << v << " " << n;
            ASSERT_EQ(usuario.ultimo, "Archivo incompatible: viejo.DAT");
        }
        SinCambios();
    }
}

struct CasoCabecera
{
    const char* nombre;
    int indice;
    int valor;
    const char* mensaje;
};

class CabeceraAntiguaTest : public FicheroAntiguoRechazoTest,
                            public ::testing::WithParamInterface<CasoCabecera> {};

TEST_P(CabeceraAntiguaTest, SeRechaza)
{
    const CasoCabecera& c = GetParam();
    Aviso usuario;
    EXPECT_EQ(LeerFormatoAntiguo(ConNumero('E', c.indice, c.valor), "/tmp/viejo.DAT", usuario,
                                 Servicios()),
              0);
    EXPECT_EQ(usuario.ultimo, c.mensaje);
    SinCambios();
}

INSTANTIATE_TEST_SUITE_P(
    Numeros, CabeceraAntiguaTest,
    ::testing::Values(
        CasoCabecera{"SinDias", 0, 0, "Archivo incompatible: viejo.DAT"},
        CasoCabecera{"OchoDias", 0, 8, "Archivo incompatible: viejo.DAT"},
        CasoCabecera{"VeintiunaHoras", 1, 21, "Archivo incompatible: viejo.DAT"},
        CasoCabecera{"CorteNegativo", 2, -1, "Archivo incompatible: viejo.DAT"},
        CasoCabecera{"CortesFueraDeBase", 3, 21 * 21, "Archivo incompatible: viejo.DAT"},
        // A cut past any day is damage (one past the file's day is dropped).
        CasoCabecera{"TercerCorteTrasCualquierDia", 11, 21, "Archivo incompatible: viejo.DAT"},
        CasoCabecera{"NombresNegativos", 6, -1, "Archivo incompatible: viejo.DAT"},
        CasoCabecera{"DemasiadosNombres", 6, 1201, "Este archivo no cabe en la memoria."},
        CasoCabecera{"DemasiadosGrupos", 7, 401, "Este archivo no cabe en la memoria."},
        CasoCabecera{"DemasiadasAulas", 9, 401, "Este archivo no cabe en la memoria."},
        CasoCabecera{"DemasiadasLineas", 10, 6001, "Este archivo no cabe en la memoria."},
        CasoCabecera{"DemasiadasFilas", 14, 501, "Este archivo no cabe en la memoria."},
        CasoCabecera{"NumeroEnorme", 10, 2000000000, "Archivo incompatible: viejo.DAT"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Earlier programs let a cut past the day be typed: such a file opens with
// that cut dropped, the others moving left, and says so. The school's cuts
// are 3, 4, 0, 0, 2, 0 in a day of six hours.
struct CasoCorte
{
    const char* nombre;
    int indice;
    int valor;
    std::vector<int> cortes;
    const char* quitados;
};

class CorteAntiguoTest : public FicheroAntiguoRechazoTest,
                         public ::testing::WithParamInterface<CasoCorte>
{
};

TEST_P(CorteAntiguoTest, SeQuitaAlAbrir)
{
    const CasoCorte& c = GetParam();
    Aviso usuario;
    ASSERT_EQ(LeerFormatoAntiguo(ConNumero('E', c.indice, c.valor), "/tmp/viejo.DAT", usuario,
                                 Servicios()),
              1);
    EXPECT_EQ(std::vector<int>(std::begin(Cortes), std::end(Cortes)), c.cortes);
    EXPECT_EQ(usuario.ultimo, std::string("Cortes quitados por pasar del final del d\xED"
                                          "a (6 horas): ")
                                  + c.quitados + ".");
    EXPECT_TRUE(DatosModificados); // a save writes the day as it now is
}

INSTANTIATE_TEST_SUITE_P(
    Numeros, CorteAntiguoTest,
    ::testing::Values(CasoCorte{"Primero", 2, 7, {4, 0, 0, 0, 0, 0}, "7"},
                      CasoCorte{"Quinto", 2, 3 + 21 * 7, {3, 4, 0, 0, 0, 0}, "7"},
                      CasoCorte{"PrimeroYQuinto", 2, 7 + 21 * 8, {4, 0, 0, 0, 0, 0}, "7, 8"},
                      CasoCorte{"Sexto", 3, 4 + 21 * 20, {3, 4, 0, 0, 2, 0}, "20"},
                      CasoCorte{"Tercero", 11, 7, {3, 4, 0, 2, 0, 0}, "7"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FicheroAntiguoRechazoTest, FirmaYVersion)
{
    for (const char* firma : {"TALVIO-V1.00E", "TALVIO-VH.00E", "TALVIO-VZ.00E", "OTRO-PRG2.00E",
                              "TALVIO-V", "TALVIO-"}) {
        Archivo a = Escuela('E');
        std::string viejo = a.firma;
        std::vector<std::uint8_t> bytes(firma, firma + std::strlen(firma));
        bytes.insert(bytes.end(), a.b.begin() + static_cast<long>(viejo.size()), a.b.end());
        Aviso usuario;
        EXPECT_EQ(LeerFormatoAntiguo(bytes, "/tmp/viejo.DAT", usuario), 0) << firma;
        EXPECT_EQ(usuario.ultimo, "Archivo incompatible: viejo.DAT");
    }
    SinCambios();

    // The first eight characters are compared without regard to case.
    Archivo a = Escuela('E');
    a.b[0] = 't';
    a.b[3] = 'v';
    Aviso usuario;
    EXPECT_EQ(LeerFormatoAntiguo(a.b, "/tmp/viejo.DAT", usuario), 1);
}

TEST_F(FicheroAntiguoRechazoTest, CasosSenalados)
{
    Aviso usuario;
    // Version '9': a condition day written as a digit becomes a letter.
    Archivo a('9');
    const int numeros[15] = {5, 6, 0, 0, 5, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    std::memcpy(a.numeros, numeros, sizeof numeros);
    a.Cabecera();
    a.Linea("MAT", "1A", "", "", 1, "1", 0, 0, "", "3x240p12");
    a.Linea("MAT", "1A", "", "", 1, "1", 0, 0, "", "0x24");
    a.Txt("", 1200);
    ASSERT_EQ(LeerFormatoAntiguo(a.b, "/tmp/viejo.DAT", usuario), 1) << usuario.ultimo;
    EXPECT_EQ(std::string(VecAsig[0].Condiciones), "Cx240p12");
    EXPECT_EQ(std::string(VecAsig[1].Condiciones), "0x24");

    // Version '7': hour-based preferences fill both half-hour cells.
    Archivo b('7');
    const int siete[15] = {5, 6, 0, 0, 5, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    std::memcpy(b.numeros, siete, sizeof siete);
    b.Cabecera();
    b.Entidad("Ana", "ANA", -3 - 256 * 2);
    std::string p(30, '.');
    p[1 * 6 + 2] = 'x'; // hour 2 of day 1
    b.Txt(p, 30);
    b.Txt("", 1200);
    ASSERT_EQ(LeerFormatoAntiguo(b.b, "/tmp/viejo.DAT", usuario), 1) << usuario.ultimo;
    EXPECT_EQ(VecProf[0].Preferencias[16], 'x');
    EXPECT_EQ(VecProf[0].Preferencias[17], 'x');
    EXPECT_EQ(VecProf[0].Preferencias[15], '.');
    EXPECT_EQ(VecProf[0].Preferencias[18], '.');
    // A negative packed value keeps its sign in both parts.
    EXPECT_EQ(VecProf[0].MAXHDIA, (-3 - 256 * 2) % 256);
    EXPECT_EQ(VecProf[0].MINHDIA, (-3 - 256 * 2) / 256);
    EXPECT_EQ(VecProf[0].N, 10);
}

namespace {

// Loads an older file through the entry of every load, saves it in the
// current version, loads that and saves again: both saves must be the same
// bytes.
void IdaYVuelta(const std::vector<std::uint8_t>& bytes, char v, const std::string& nombre)
{
    // A folder of its own: the cases run side by side in other processes.
    const CarpetaTemporal temporal;
    const auto& carpeta = temporal.Ruta();
    const auto viejo = (carpeta / ("viejo-" + nombre + ".DAT")).string();
    std::ofstream(viejo, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    Aviso usuario;
    ASSERT_EQ(LeerDatos(usuario, viejo), 1) << usuario.ultimo;
    EXPECT_EQ(RutaDatos, viejo);
    EXPECT_EQ(VersionDatos, v);
    std::vector<std::uint8_t> leido;
    ASSERT_EQ(CodificarDatos(leido), 1);

    const auto nuevo = (carpeta / ("nuevo-" + nombre + ".DAT")).string();
    ASSERT_EQ(GuardarDatos(usuario, nuevo), 1) << usuario.ultimo;
    ASSERT_EQ(LeerDatos(usuario, nuevo), 1) << usuario.ultimo;
    EXPECT_EQ(VersionDatos, 'H');
    std::vector<std::uint8_t> releido;
    ASSERT_EQ(CodificarDatos(releido), 1);
    ASSERT_EQ(leido.size(), releido.size());
    const auto diferencia = std::mismatch(leido.begin(), leido.end(), releido.begin());
    EXPECT_TRUE(diferencia.first == leido.end())
        << "differs at byte " << (diferencia.first - leido.begin());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(releido.data()), 13), "TALVIO-VH.00E");
}

} // namespace

// Through the entry of every load: an older file is read by its own reader,
// and written again it becomes a current file that loads back identically.
TEST_F(FicheroAntiguoTest, SeGuardaEnLaVersionActual)
{
    for (char v : {'2', '9', 'B', 'D', 'G'}) {
        SCOPED_TRACE(v);
        IdaYVuelta(Escuela(v).b, v, std::string(1, v));
    }
}

// Values an older file may hold that the current format has no room for:
// what the older reader accepts must still save to a file that loads.
TEST_F(FicheroAntiguoTest, LoRaroTambienSeGuardaYVuelve)
{
    const struct {
        const char* nombre;
        char version;
        std::function<void(Archivo&)> ajustar;
    } casos[] = {
        {"NivelConexionEnorme", 'E', [](Archivo& a) { a.nivelCon = 5000; }},
        {"NivelConexionNegativo", 'G', [](Archivo& a) { a.nivelCon = -7; }},
        {"NivelConexionEnorme", 'D', [](Archivo& a) { a.nivelCon = 30001; }},
        {"EdificioDeCuatroBytes", 'C', [](Archivo& a) { a.edificio = "BXYZ"; }},
        {"EdificioDeCuatroBytes", 'G', [](Archivo& a) { a.edificio = "BXYZ"; }},
        // Code page 850 gives "+" for its box-drawing cross: the room and
        // the line name the same room only once both are converted.
        {"AulaEnCp850", '3', [](Archivo& a) { a.aula = "LA\xC5"; a.aulaLinea = "LA+"; }},
        {"AulaEnCp850", 'A', [](Archivo& a) { a.aula = "LA\xC5"; a.aulaLinea = "LA+"; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + " " + caso.version);
        IdaYVuelta(Escuela(caso.version, '0', caso.ajustar).b, caso.version,
                   caso.nombre + std::string(1, caso.version));
    }
    // The building keeps its own byte; the two stored after it are dropped.
    Aviso usuario;
    ASSERT_EQ(LeerFormatoAntiguo(Escuela('G', '0', [](Archivo& a) { a.edificio = "BXYZ"; }).b,
                                 "/tmp/viejo.DAT", usuario), 1);
    EXPECT_STREQ(VecAula[0].EDIFICIO, "B");
    EXPECT_EQ(VecAula[0].DEPART[2], 0);
    EXPECT_EQ(VecAula[0].DEPART[3], 0);
}

// Files before version 'B' wrote their texts in code page 850: a line finds
// its room, subject, group and teachers by the converted texts, as the
// saved copy will find them.
TEST_F(FicheroAntiguoTest, LasLineasBuscanConLosTextosConvertidos)
{
    Aviso usuario;
    ASSERT_EQ(LeerFormatoAntiguo(Escuela('3', '0', [](Archivo& a) {
                                     a.aula = "LA\xC5";
                                     a.aulaLinea = "LA+";
                                 }).b,
                                 "/tmp/viejo.DAT", usuario),
              1);
    EXPECT_STREQ(VecAula[0].ABREV, "LA+");
    EXPECT_EQ(VecAsig[0].IdxAula, 0);
    EXPECT_EQ(VecAsig[0].IdxProf, 0);
    EXPECT_EQ(VecAsig[0].IdxGrup, 0);
    EXPECT_EQ(VecAsig[0].IdxNomAsg, 0);
}
