#include "core/FicheroDatos.h"

#include "tests/core/ConstructorDatos.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/core/Prueba.h"

#include "core/Configuracion.h"
#include "core/Estados.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>

using namespace prueba;

namespace {

// A small school: two subjects, two groups, three teachers and a free teacher
// slot, two rooms, three lines (one with an undetermined teacher), one
// subjects-of-teachers row, the colours of connection 3, both comments, five
// parts (a ring of two, two single parts and an unplaced one) and three free
// texts. Everything a load and a save keep as it is.
Fichero EscuelaDeReferencia()
{
    Fichero f;
    f.numeros[10] = 3;  // first cut
    f.numeros[16] = 5;  // MaxHorasProf
    f.numeros[17] = 2;  // MinHorasProf
    f.numeros[21] = 1;  // UsarProfIndet
    f.nomAsg = {NomAsg(0, "Matem\xE1ticas", "MAT1", 3), NomAsg(1, "Lengua", "LCL1", 2)};
    f.grupos = {Grupo(0, "1ESO", "1", "A", "1A"), Grupo(1, "1ESO", "1", "B", "1B")};
    f.profes = {Entidad(0, "Garc\xED" "a L\xF3pez, Mar\xED" "a", "MGL", "MATEM\xC1TICAS"),
                Entidad(1, "Ruiz Sanz, Pedro", "PRS", "LENGUA"),
                Entidad(2, "Gil Cano, Ana", "AGC", "MATEM\xC1TICAS"),
                Entidad(29999, "", "", "NADIE")};
    f.profes[0][146 + 3] = 'x';
    f.aulas = {Entidad(0, "Aula 101", "A101", "A"), Entidad(1, "Laboratorio", "LAB", "B")};
    f.lineas = {Linea(0, "MAT1", "1A", "MGL", "A101", 0, 0, 0, 0, "11"),
                Linea(1, "LCL1", "1B", "PRS", "LAB", 1, 1, 1, 1, "11"),
                Linea(2, "MAT1", "1B", "*", "A101", 0, 1, 29998, 0, "1")};
    f.asigProf = {AsigProf(0, 0, "MAT1", 0, "MGL")};
    I32(f.conex, 3 * 32 + 4, 0x112233);
    I32(f.conex, 3 * 32 + 8, 2);
    I32(f.conex, 3 * 32 + 12, 0x445566);
    Txt(f.comentDatos, 0, "Comentario de datos");
    Txt(f.comentSoluc, 0, "Soluci\xF3n revisada");
    Registro indeterminada = Parte(2, 0, 1, 29998, 0, 3, 4, 2);
    I32(indeterminada, 16, 2); // ProfAsignado
    I32(indeterminada, 48, 0); // AsigProf: the row of its line, as a load gives it
    f.partes = {Parte(0, 0, 0, 0, 0, 1, 0, 2, 1), Parte(0, 0, 0, 0, 0, 0, 14, 2, 2),
                Parte(1, 1, 1, 1, 1, 2, 58, 2), indeterminada, Parte(1, 1, 1, 1, 1, 4, -1, 2)};
    f.textos = {TextoLibre(10, "MGL", "GUARDIA"), TextoLibre(20, "PRS", "GUARDIA"),
                TextoLibre(22, "", "REUNION")};
    return f;
}

class FicheroDatosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = CarpetaTemporal();
        CarpetaPrograma = carpeta.string();
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        RutaDatos.clear();
        HayDatos = HaySolucion = DatosModificados = SolucionModificada = false;
    }
    void TearDown() override
    {
        LiberarMemoria();
        std::filesystem::remove_all(carpeta);
    }
    std::string Guardar(const std::string& nombre, const std::vector<std::uint8_t>& bytes)
    {
        const std::string ruta = (carpeta / nombre).string();
        Escribir(ruta, bytes);
        return ruta;
    }

    std::filesystem::path carpeta;
    InterlocutorGuion usuario;
};

TEST_F(FicheroDatosTest, CargaLaEscuelaDeReferencia)
{
    const std::string ruta = Guardar("escuela.DAT", EscuelaDeReferencia().Bytes());
    std::vector<std::string> departamentos, textos;
    ServiciosDatos servicios;
    servicios.anotarDepartamentos = [&](const std::vector<std::string>& d) { departamentos = d; };
    servicios.anotarTextosCelda = [&](const std::vector<std::string>& t) { textos = t; };
    // What shows the model lets it go once, before the model takes the file.
    std::vector<std::string> antesDeCambiar;
    servicios.antesDeCambiar = [&] {
        antesDeCambiar.push_back(RutaDatos + (HayDatos ? " con datos" : " sin datos"));
    };

    ASSERT_EQ(LeerDatos(usuario, ruta, servicios), 1);
    EXPECT_EQ(antesDeCambiar, std::vector<std::string>{" sin datos"});
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_FALSE(usuario.ocupadoAhora);

    EXPECT_EQ(RutaDatos, ruta);
    EXPECT_EQ(NombreDatos, "escuela");
    EXPECT_EQ(VersionDatos, 'H');
    EXPECT_STREQ(CabeceraDatos, "TALVIO-VH.00E");
    EXPECT_TRUE(HayDatos && HaySolucion && ClavesPendientes);
    EXPECT_FALSE(DatosModificados || SolucionModificada || SolucionOrganizada);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(Cortes[0], 3);
    EXPECT_EQ(NumBloques, 2);
    EXPECT_EQ(LimitesBloques[1], 6);
    EXPECT_EQ(LimitesBloques[2], 12);
    EXPECT_EQ(UsarProfIndet, 1);
    EXPECT_EQ(UsarMediasHoras, 0);

    EXPECT_EQ(NumNomAsg, 2);
    EXPECT_EQ(TextoDe(VecNomAsg[0].NOMBRE), "Matem\xE1ticas");
    EXPECT_EQ(VecNomAsg[1].POND, 2);
    EXPECT_EQ(NumGrup, 2);
    EXPECT_EQ(TextoDe(VecGrup[1].NIVEL), "1ESO");
    EXPECT_EQ(TextoDe(VecGrup[1].GRUPO), "B");
    EXPECT_EQ(NumProf, 4);
    EXPECT_EQ(TextoDe(VecProf[0].DEPART), "MATEM\xC1TICAS");
    EXPECT_EQ(VecProf[0].Preferencias[3], 'x');
    EXPECT_EQ(VecProf[3].Id, Ninguno);
    EXPECT_EQ(NumAula, 2);
    EXPECT_EQ(TextoDe(VecAula[1].EDIFICIO), "B");
    EXPECT_EQ(NumAsig, 3);
    EXPECT_EQ(TextoDe(VecAsig[1].SESI), "11");
    EXPECT_EQ(VecAsig[2].IdxProf, Indeterminado);
    EXPECT_EQ(NumAsigProf, 1);
    EXPECT_EQ(VecConex[3].COLORFONDO, 0x112233);
    EXPECT_EQ(VecConex[3].COLORFUENT, 0x445566);
    EXPECT_STREQ(ComentariosDatos, "Comentario de datos");
    EXPECT_STREQ(ComentariosSoluc, "Soluci\xF3n revisada");
    EXPECT_EQ(NumTextosLibres, 3);
    EXPECT_EQ(TextoDe(VecTextosLibres[2].Textos[0]), "REUNION");

    // Parts and the cells rebuilt by the occupant rule.
    EXPECT_EQ(UltimaSesion, 4);
    EXPECT_EQ(VecSesion[0].Siguiente, 1);
    EXPECT_EQ(VecSesion[1].Estado, 2);
    EXPECT_EQ(VecSesion[4].Posicion, -1);
    for (int c : {0, 1})
        EXPECT_EQ(VecProf[0].Celdas[c], 0);
    for (int c : {14, 15}) {
        EXPECT_EQ(VecGrup[0].Celdas[c], 1);
        EXPECT_EQ(VecAula[0].Celdas[c], 1);
    }
    for (int c : {58, 59})
        EXPECT_EQ(VecAula[1].Celdas[c], 2);
    // The undetermined-teacher part occupies its assigned teacher.
    EXPECT_EQ(VecProf[2].Celdas[4], 3);
    EXPECT_EQ(VecGrup[1].Celdas[5], 3);
    EXPECT_LT(VecProf[0].Celdas[2], 0);
    EXPECT_LT(VecGrup[1].Celdas[60], 0);

    // Each department and cell text once, the free teacher slot left out.
    EXPECT_EQ(departamentos, (std::vector<std::string>{"MATEM\xC1TICAS", "LENGUA"}));
    EXPECT_EQ(textos, (std::vector<std::string>{"GUARDIA", "REUNION"}));
}

TEST_F(FicheroDatosTest, UnaCopiaEsIdenticaByteAByte)
{
    const std::vector<std::uint8_t> original = EscuelaDeReferencia().Bytes();
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", original)), 1);
    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    EXPECT_EQ(Leer(copia), original);
}

// A write asks its services for the sessions to write: the parts they give
// are written instead of the model's, which stays as it was; when they
// answer 0, or there are none, the model's parts are written.
TEST_F(FicheroDatosTest, LosServiciosDeEscrituraDanLasSesiones)
{
    const std::vector<std::uint8_t> original = EscuelaDeReferencia().Bytes();
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", original)), 1);
    const std::vector<RegSesion> antes(VecSesion, VecSesion + UltimaSesion + 1);
    const std::vector<RegSesion>* pedidas = &antes; // what the write passed on
    ServiciosEscritura servicios;
    int respuesta = 1;
    servicios.sesionesAlDia = [&](const std::vector<RegSesion>* partes,
                                  std::vector<RegSesion>& nuevas) {
        pedidas = partes;
        nuevas = antes;
        nuevas.resize(2);
        nuevas[0].Posicion = -1;
        return respuesta;
    };
    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia, nullptr, servicios), 1);
    EXPECT_EQ(pedidas, nullptr);
    for (int k = 0; k <= UltimaSesion; ++k)
        EXPECT_EQ(
            std::memcmp(&VecSesion[k], &antes[static_cast<std::size_t>(k)], sizeof(RegSesion)), 0)
            << k;
    ASSERT_EQ(LeerDatos(usuario, copia), 1);
    EXPECT_EQ(UltimaSesion, 1);
    EXPECT_EQ(VecSesion[0].Posicion, -1);

    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", original)), 1);
    respuesta = 0;
    ASSERT_EQ(GuardarDatos(usuario, copia, &antes, servicios), 1);
    EXPECT_EQ(pedidas, &antes);
    EXPECT_EQ(Leer(copia), original);
}

// The writer checks what it would write: a header that says half hours
// (a line asks for one) over whole-hour parts is not written, the user is
// told why, and the file on disk and the model stay as they were. The
// bring-up-to-date of the services runs before anything, and when it
// refuses nothing is written.
TEST_F(FicheroDatosTest, UnaEscrituraQueNoConcuerdaNoSeHace)
{
    const std::vector<std::uint8_t> original = EscuelaDeReferencia().Bytes();
    const std::string ruta = Guardar("escuela.DAT", original);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    CopiarTexto(VecAsig[0].NHORAS, "1\xBD");
    DatosModificados = true;
    const std::vector<RegSesion> antes(VecSesion, VecSesion + UltimaSesion + 1);
    usuario.avisos.clear();
    EXPECT_EQ(GuardarDatos(usuario, ruta), 0);
    EXPECT_EQ(Leer(ruta), original);
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(UsarMediasHoras, 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0].rfind("No se ha guardado escuela.DAT: sus sesiones no "
                                      "concuerdan con sus l",
                                      0),
              0u);
    for (std::size_t k = 0; k < antes.size(); ++k)
        EXPECT_EQ(std::memcmp(&VecSesion[k], &antes[k], sizeof(RegSesion)), 0) << k;

    ServiciosEscritura servicios;
    std::vector<std::string> orden;
    int alDia = 0;
    servicios.ponerAlDia = [&] {
        orden.push_back("ponerAlDia");
        CopiarTexto(VecAsig[0].NHORAS, "1");
        return alDia;
    };
    servicios.sesionesAlDia = [&](const std::vector<RegSesion>*, std::vector<RegSesion>&) {
        orden.push_back("sesionesAlDia");
        return 0;
    };
    usuario.avisos.clear();
    EXPECT_EQ(GuardarDatos(usuario, ruta, nullptr, servicios), 0);
    EXPECT_EQ(orden, std::vector<std::string>{"ponerAlDia"});
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(Leer(ruta), original);
    alDia = 1;
    EXPECT_EQ(GuardarDatos(usuario, ruta, nullptr, servicios), 1);
    EXPECT_EQ(orden, (std::vector<std::string>{"ponerAlDia", "ponerAlDia", "sesionesAlDia"}));
}

TEST_F(FicheroDatosTest, LaCargaRehaceLoQueElFicheroNoGuarda)
{
    Fichero f = EscuelaDeReferencia();
    I32(f.lineas[1], 36, 0);          // stale IdxAula: LAB is room 1
    f.asigProf.push_back(AsigProf(7, 1, "LCL1", 1, "PRS")); // Id not its row
    f.asigProf[0][124] = 3;           // Usos
    I32(f.conex, 5 * 32 + 24, 4);     // NumFilas of connection 5
    I32(f.conex, 5 * 32 + 16, 1);     // Flexible
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", f.Bytes())), 1);

    EXPECT_EQ(VecAsig[1].IdxAula, 1);
    EXPECT_EQ(NumAsigProf, 1);
    EXPECT_EQ(VecAsigProf[1].Id, Ninguno);
    EXPECT_EQ(VecAsigProf[1].Prof[0], Ninguno);
    EXPECT_EQ(VecAsigProf[0].Usos[0], 0);
    EXPECT_EQ(VecConex[5].NumFilas, 0);
    EXPECT_EQ(VecConex[5].Flexible, 0);
}

TEST_F(FicheroDatosTest, UnaParteNoPasaAlDiaSiguienteNiMasAllaDeLaSemana)
{
    Fichero f = EscuelaDeReferencia();
    // Parts in half hours, as a file of half hours holds them.
    for (int k : {0, 1, 3})
        f.partes[static_cast<std::size_t>(k)][64] = 1;
    f.partes[2] = Parte(1, 1, 1, 1, 1, 2, 59, 1); // last cell of the week, one cell long
    f.partes[4] = Parte(1, 1, 1, 1, 1, 4, 11, 4); // last cell of day 0, four cells long
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", f.Bytes())), 1);

    EXPECT_EQ(VecGrup[1].Celdas[59], 2);
    EXPECT_EQ(UsarMediasHoras, 1); // a part of one cell means half hours
    EXPECT_EQ(VecGrup[1].Celdas[11], 4);
    EXPECT_LT(VecGrup[1].Celdas[12], 0);
}

// A file whose parts are of both lengths, one cell and two (the program
// never writes one): the parts of the length most of them have (the
// header's, on a tie) stand, and so does their timetable; each part of the
// other length is made as long as they are and its session is taken out of
// the timetable, with a message that counts them. The data count as
// changed, so a save mends the file.
struct CasoMezcla
{
    const char* nombre;
    int mediasHoras;           // the header's switch
    std::vector<int> unaCelda; // the parts made one cell long
    int unidad;                // the parts' unit after the load
    std::vector<int> sueltas;  // the parts left unplaced
    const char* aviso;         // the start of the message, "" for none
};

void PrintTo(const CasoMezcla& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class MezclaDeUnidadesTest : public FicheroDatosTest,
                             public ::testing::WithParamInterface<CasoMezcla>
{
};

TEST_P(MezclaDeUnidadesTest, LaMayoriaSeQuedaYLaOtraSeSuelta)
{
    const CasoMezcla& caso = GetParam();
    Fichero f = EscuelaDeReferencia();
    f.numeros[18] = caso.mediasHoras;
    for (int k : caso.unaCelda)
        f.partes[static_cast<std::size_t>(k)][64] = 1;
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", f.Bytes())), 1);

    EXPECT_EQ(UsarMediasHoras, caso.unidad == 1 || caso.mediasHoras ? 1 : 0);
    const int posiciones[] = {0, 14, 58, 4, -1};
    for (int k = 0; k <= 4; ++k) {
        const bool suelta = std::count(caso.sueltas.begin(), caso.sueltas.end(), k) > 0;
        EXPECT_EQ(VecSesion[k].Duracion, caso.unidad) << k;
        EXPECT_EQ(VecSesion[k].Posicion, suelta ? -1 : posiciones[k]) << k;
    }
    // A part taken out holds no cell.
    const std::pair<const RegEntidad*, int> entidades[] = {
        {VecGrup, NumGrup}, {VecProf, NumProf}, {VecAula, NumAula}};
    for (int k : caso.sueltas)
        for (const auto& [vec, cuenta] : entidades)
            for (int e = 0; e < cuenta; ++e) {
                if (vec[e].Celdas) {
                    EXPECT_EQ(std::count(vec[e].Celdas, vec[e].Celdas + MaxCeldas, k), 0) << k;
                }
            }
    if (*caso.aviso) {
        ASSERT_EQ(usuario.avisos.size(), 1u);
        EXPECT_EQ(usuario.avisos[0].rfind(caso.aviso, 0), 0u) << usuario.avisos[0];
        EXPECT_TRUE(DatosModificados && SolucionModificada);
    } else {
        EXPECT_TRUE(usuario.avisos.empty());
        EXPECT_FALSE(DatosModificados || SolucionModificada);
    }
}

constexpr char Mezcla[] = "El archivo mezcla partes de sesi\xF3n de media hora y de hora entera";
constexpr char MezclaDeUna[] =
    "El archivo mezcla partes de sesi\xF3n de media hora y de hora entera. Partes igualadas a "
    "la duraci\xF3n de las dem\xE1s: 1; sus sesiones quedan sin colocar (estaban colocadas: "
    "1). El resto del horario se mantiene.";

INSTANTIATE_TEST_SUITE_P(
    Partes, MezclaDeUnidadesTest,
    ::testing::Values(CasoMezcla{"TodasDeHoraEntera", 0, {}, 2, {}, ""},
                      CasoMezcla{"TodasDeMediaHora", 0, {0, 1, 2, 3, 4}, 1, {}, ""},
                      // The ring of parts 0 and 1 goes out whole.
                      CasoMezcla{"UnaDeMediaHoraEnUnAnillo", 0, {1}, 2, {0, 1}, MezclaDeUna},
                      CasoMezcla{"UnaDeHoraEnteraEntreMedias", 1, {0, 1, 2, 4}, 1, {3}, Mezcla},
                      // Half hours come on with the parts, whatever the header said.
                      CasoMezcla{"MediasConCabeceraEnHoras", 0, {0, 1, 2}, 1, {3, 4}, Mezcla}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The writer never writes parts of the other unit under a header: a model
// whose parts are of both lengths is refused, told, and nothing changes.
TEST_F(FicheroDatosTest, UnaEscrituraDeUnidadesMezcladasNoSeHace)
{
    const std::vector<std::uint8_t> original = EscuelaDeReferencia().Bytes();
    const std::string ruta = Guardar("escuela.DAT", original);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    for (int medias : {0, 1}) {
        SCOPED_TRACE(medias);
        UsarMediasHoras = medias;
        VecSesion[2].Duracion = 1;
        usuario.avisos.clear();
        EXPECT_EQ(GuardarDatos(usuario, ruta), 0);
        EXPECT_EQ(Leer(ruta), original);
        ASSERT_EQ(usuario.avisos.size(), 1u);
        EXPECT_EQ(usuario.avisos[0].rfind("No se ha guardado escuela.DAT", 0), 0u);
    }
}

TEST_F(FicheroDatosTest, LaFirmaSeComparaSinMayusculasYLaVersionNo)
{
    Fichero f = EscuelaDeReferencia();
    f.firma = "talvio-vH.00E";
    EXPECT_EQ(LeerDatos(usuario, Guardar("a.DAT", f.Bytes())), 1);
    f.firma = "TALVIO-Vh.00E";
    EXPECT_EQ(LeerDatos(usuario, Guardar("b.DAT", f.Bytes())), 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "Archivo incompatible: b.DAT");
}

TEST_F(FicheroDatosTest, EscribirNoCambiaElModelo)
{
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", EscuelaDeReferencia().Bytes())), 1);
    VecSesion[0].Estado = EstadoFija | EstadoBloqueada;
    VecConex[2].Flexible = 1;
    // Free texts in slots 0, 5 and 9, then slot 0 freed.
    InicializarSolucion(1);
    UltimaSesion = 0;
    VecSesion[0].Estado = 5;
    for (int k : {0, 5, 9})
        VecTextosLibres[k].Posicion = static_cast<std::int16_t>(k * 2);
    CopiarTexto(VecTextosLibres[9].Textos[0], "NUEVE");
    VecTextosLibres[0].Posicion = -1;
    NumTextosLibres = 7;

    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    const std::vector<std::uint8_t> b = Leer(copia);
    const std::string texto(b.begin(), b.end());
    // Header: the free texts in use are counted; the part is written fixed only.
    EXPECT_EQ(texto.rfind("TALVIO-VH.00E 5 6 2 2 4 2 3 1 0 2 ", 0), 0u);
    const std::size_t sesiones = b.size() - 148 * 2 - 1200 - 100;
    EXPECT_EQ(b[sesiones + 56], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[b.size() - 148 + 17])), "NUEVE");
    EXPECT_EQ(VecSesion[0].Estado, 5);
    EXPECT_EQ(VecConex[2].Flexible, 1);
    EXPECT_EQ(NumTextosLibres, 7);
    EXPECT_EQ(VecTextosLibres[9].Posicion, 18);
}

// A school whose line 1 was deleted (its slot free) while its two parts
// stayed: one alone, one in a ring with a part of line 0 (a connection). Line
// 2 keeps its part.
Fichero EscuelaConLineaBorrada()
{
    Fichero f = EscuelaDeReferencia();
    I32(f.lineas[1], 0, 29999);
    Txt(f.lineas[1], 4, "");
    f.partes = {Parte(0, 0, 0, 0, 0, 2, 0, 2), Parte(1, 1, 1, 1, 1, 1, 14, 2),
                Parte(1, 1, 1, 1, 1, 0, 0, 2), Parte(2, 0, 1, 2, 0, 3, 20, 2)};
    return f;
}

// What the two parts of the deleted line must become, in the file and in
// the model read from it: emptied, their ring closed over line 0's part,
// which keeps its place.
void ExigirLineaSoltada()
{
    EXPECT_EQ(UltimaSesion, 3);
    EXPECT_EQ(VecSesion[0].Asig, 0);
    EXPECT_EQ(VecSesion[0].Siguiente, 0);
    EXPECT_EQ(VecSesion[0].Posicion, 0);
    for (int k : {1, 2}) {
        EXPECT_EQ(VecSesion[k].Asig, Ninguno) << k;
        EXPECT_EQ(VecSesion[k].Grup, Ninguno) << k;
        EXPECT_EQ(VecSesion[k].Posicion, -1) << k;
        EXPECT_EQ(VecSesion[k].Siguiente, k) << k;
    }
    EXPECT_EQ(VecSesion[3].Posicion, 20);
    EXPECT_EQ(VecGrup[0].Celdas[0], 0);
    EXPECT_LT(VecGrup[1].Celdas[14], 0);
    EXPECT_EQ(VecGrup[1].Celdas[20], 3);
}

// Earlier versions wrote the parts of a deleted line naming its free slot:
// such a file opens with them kept where they stood, as the model keeps a
// deleted line's parts (the next regeneration pairs them with whatever line
// holds them now), and is written with them let go.
TEST_F(FicheroDatosTest, LasPartesDeUnaLineaBorradaSeConservanAlLeer)
{
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", EscuelaConLineaBorrada().Bytes())), 1);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_FALSE(SolucionOrganizada);
    for (int k : {1, 2})
        EXPECT_EQ(VecSesion[k].Asig, 1) << k;
    EXPECT_EQ(VecSesion[1].Siguiente, 1);
    EXPECT_EQ(VecSesion[2].Siguiente, 0);
    EXPECT_EQ(VecSesion[1].Posicion, 14);
    EXPECT_EQ(VecGrup[1].Celdas[14], 1);
    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    const std::vector<std::uint8_t> limpio = Leer(copia);
    ASSERT_EQ(LeerDatos(usuario, copia), 1);
    ExigirLineaSoltada();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    EXPECT_EQ(Leer(copia), limpio);
}

// A line deleted in memory keeps its parts there (it may come back), and the
// file is written with them let go; the model stays as it was.
TEST_F(FicheroDatosTest, LasPartesDeUnaLineaBorradaSeEscribenSueltas)
{
    Fichero f = EscuelaConLineaBorrada();
    I32(f.lineas[1], 0, 1);
    Txt(f.lineas[1], 4, "LCL1");
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", f.Bytes())), 1);
    VaciarAsig(VecAsig[1]);
    const std::vector<RegSesion> antes(VecSesion, VecSesion + UltimaSesion + 1);
    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    for (int k = 0; k <= UltimaSesion; ++k)
        EXPECT_EQ(
            std::memcmp(&VecSesion[k], &antes[static_cast<std::size_t>(k)], sizeof(RegSesion)), 0)
            << k;
    EXPECT_EQ(VecGrup[1].Celdas[14], 1);
    ASSERT_EQ(LeerDatos(usuario, copia), 1);
    ExigirLineaSoltada();
}

// Earlier versions also wrote parts naming a line slot at or past the line
// count (the last line deleted after a generation): such a file opens with
// those parts let go, their rings closed over the parts left, and says how
// many; saved, it opens again without a word and saves to the same bytes.
struct CasoTrasLineas
{
    const char* nombre;
    std::vector<std::pair<int, int>> lineaDeParte; // part, line slot it names
    int partesOtroAnillo;                          // the part whose ring lost one, -1 none
};

void PrintTo(const CasoTrasLineas& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class PartesTrasLineasTest : public FicheroDatosTest,
                             public ::testing::WithParamInterface<CasoTrasLineas>
{
};

TEST_P(PartesTrasLineasTest, SeSueltanAlAbrirYSeDiceCuantas)
{
    const CasoTrasLineas& caso = GetParam();
    Fichero f = EscuelaDeReferencia(); // three lines
    for (const auto& [parte, linea] : caso.lineaDeParte)
        I32(f.partes[static_cast<std::size_t>(parte)], 0, linea);
    const std::string ruta = Guardar("escuela.DAT", f.Bytes());
    EXPECT_EQ(DatosLegibles(ruta), 1);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    const std::string aviso = "Partes de sesi\xF3n quitadas por no pertenecer a ninguna l\xEDnea: "
                              + std::to_string(caso.lineaDeParte.size()) + ".";
    EXPECT_EQ(usuario.avisos, std::vector<std::string>{aviso});
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(UltimaSesion, 4);
    // Where each part stood in the file: let go, or read as it stands.
    const int posiciones[] = {0, 14, 58, 4, -1};
    for (int k = 0; k <= 4; ++k) {
        const bool soltada = std::any_of(caso.lineaDeParte.begin(), caso.lineaDeParte.end(),
                                         [k](const auto& p) { return p.first == k; });
        const RegSesion& s = VecSesion[k];
        if (soltada) {
            EXPECT_EQ(s.Asig, Ninguno) << k;
            EXPECT_EQ(s.Posicion, -1) << k;
            EXPECT_EQ(s.Siguiente, k) << k;
            if (posiciones[k] >= 0) {
                EXPECT_LT(VecGrup[k < 2 ? 0 : 1].Celdas[posiciones[k]], 0) << k;
            }
        } else {
            EXPECT_LT(s.Asig, 3) << k;
            EXPECT_EQ(s.Posicion, posiciones[k]) << k;
        }
    }
    if (caso.partesOtroAnillo >= 0) {
        const int k = caso.partesOtroAnillo;
        EXPECT_EQ(VecSesion[k].Siguiente, k);
        EXPECT_EQ(VecGrup[0].Celdas[posiciones[k]], k);
    }

    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    const std::vector<std::uint8_t> escrito = Leer(copia);
    usuario.avisos.clear();
    ASSERT_EQ(LeerDatos(usuario, copia), 1);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_FALSE(DatosModificados);
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    EXPECT_EQ(Leer(copia), escrito);
}

INSTANTIATE_TEST_SUITE_P(
    Ficheros, PartesTrasLineasTest,
    ::testing::Values(CasoTrasLineas{"ColocadaJustoTrasLaUltima", {{2, 3}}, -1},
                      CasoTrasLineas{"SinColocarVariasTrasLaUltima", {{4, 9}}, -1},
                      CasoTrasLineas{"ColocadaYSinColocar", {{2, 3}, {4, 3}}, -1},
                      CasoTrasLineas{"EnUnAnilloConOtraLinea", {{1, 5}}, 0},
                      CasoTrasLineas{"EnLaUltimaRanuraPosible", {{2, 5999}, {4, 3}}, -1}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What the reader derives is written as it derives it: the uses of the
// subjects-of-teachers rows counted from the parts, and the switches the
// lines call for; the model keeps its own values.
TEST_F(FicheroDatosTest, SeEscribeLoQueElLectorDeduce)
{
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", EscuelaDeReferencia().Bytes())), 1);
    UsarProfIndet = 0;
    UsarAulaIndet = 0;
    CopiarTexto(VecAsig[0].AULA, "*");
    VecAsig[0].IdxAula = Indeterminado;
    VecAsigProf[0].Usos[0] = 7;
    std::vector<std::uint8_t> escrito;
    ASSERT_EQ(CodificarDatos(escrito), 1);
    EXPECT_EQ(UsarProfIndet, 0);
    EXPECT_EQ(UsarAulaIndet, 0);
    EXPECT_EQ(VecAsigProf[0].Usos[0], 7);
    const std::string cabecera(escrito.begin(), escrito.begin() + 100);
    // UsarProfIndet and UsarAulaIndet, the 22nd and 23rd numbers.
    EXPECT_EQ(cabecera.rfind("TALVIO-VH.00E 5 6 2 2 4 2 3 1 4 3 3 0 0 0 0 0 5 2 0 0 0 1 1 ", 0), 0u)
        << cabecera;

    const std::string copia = Guardar("copia.DAT", escrito);
    ASSERT_EQ(LeerDatos(usuario, copia), 1);
    std::vector<std::uint8_t> otra;
    ASSERT_EQ(CodificarDatos(otra), 1);
    EXPECT_EQ(otra, escrito);
}

// The lines are written with the indexes the open gives them, whatever the
// model holds while the keys wait to be assigned again: a line read back on
// its own takes any teacher beginning with "*" for undetermined, which the
// keys do not when no teacher matches "*X"; a line retyped to name another
// teacher keeps the old index. Opened and written again, the same bytes.
TEST_F(FicheroDatosTest, LasLineasSeEscribenConLosIndicesDeLaApertura)
{
    ASSERT_EQ(LeerDatos(usuario, Guardar("escuela.DAT", EscuelaDeReferencia().Bytes())), 1);
    CopiarTexto(VecAsig[2].PROF, "*X");
    CopiarTexto(VecAsig[1].PROF, "AGC");
    std::vector<std::uint8_t> escrito;
    ASSERT_EQ(CodificarDatos(escrito), 1);
    EXPECT_EQ(VecAsig[2].IdxProf, Indeterminado);
    EXPECT_EQ(VecAsig[1].IdxProf, 1);

    ASSERT_EQ(LeerDatos(usuario, Guardar("copia.DAT", escrito)), 1);
    EXPECT_EQ(VecAsig[2].IdxProf, Ninguno);
    EXPECT_EQ(VecAsig[1].IdxProf, 2);
    std::vector<std::uint8_t> otra;
    ASSERT_EQ(CodificarDatos(otra), 1);
    EXPECT_EQ(otra, escrito);
}

TEST_F(FicheroDatosTest, SoloEscribirElFicheroDeDatosBorraLasMarcas)
{
    const std::string ruta = Guardar("escuela.DAT", EscuelaDeReferencia().Bytes());
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    DatosModificados = SolucionModificada = true;

    ASSERT_EQ(GuardarDatos(usuario, (carpeta / "RESPALDO.DAT").string()), 1);
    EXPECT_TRUE(DatosModificados && SolucionModificada);

    ASSERT_EQ(GuardarDatos(usuario), 1);
    EXPECT_FALSE(DatosModificados || SolucionModificada);
    // The per-data configuration file follows the data file.
    EXPECT_EQ(std::filesystem::file_size(carpeta / "escuela.CFG"), 12456u);
}

TEST_F(FicheroDatosTest, UnaEscrituraFallidaConservaElFicheroYLasMarcas)
{
    const std::vector<std::uint8_t> original = EscuelaDeReferencia().Bytes();
    const std::string ruta = Guardar("escuela.DAT", original);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    DatosModificados = true;

    // A folder where the file should go cannot be replaced by the rename.
    const std::filesystem::path carpetaDestino = carpeta / "destino.DAT";
    std::filesystem::create_directories(carpetaDestino / "dentro");
    RutaDatos = carpetaDestino.string();
    EXPECT_EQ(GuardarDatos(usuario), 0);
    EXPECT_TRUE(DatosModificados);
    EXPECT_TRUE(std::filesystem::is_directory(carpetaDestino / "dentro"));
    EXPECT_FALSE(std::filesystem::exists(carpeta / "destino.DAT.tmp~"));

    // A folder that does not exist.
    usuario.avisos.clear();
    EXPECT_EQ(GuardarDatos(usuario, (carpeta / "no" / "hay.DAT").string()), 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "Imposible abrir archivo.");
    EXPECT_EQ(Leer(ruta), original);
}

// Saving over a data file the user may not write (mode 0444, which holds for
// the super-user too) is refused as a file that cannot be opened: the file
// and its mode stay, and so do the flags. One the user may write keeps its
// mode.
TEST_F(FicheroDatosTest, UnFicheroDeSoloLecturaNoSeReemplaza)
{
    namespace fs = std::filesystem;
    const std::vector<std::uint8_t> original = EscuelaDeReferencia().Bytes();
    const std::string ruta = Guardar("escuela.DAT", original);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    ComentariosDatos[0] = 'X';
    DatosModificados = true;
    const fs::perms lectura =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(ruta, lectura);

    EXPECT_EQ(GuardarDatos(usuario), 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "Imposible abrir archivo.");
    EXPECT_EQ(Leer(ruta), original);
    EXPECT_EQ(fs::status(ruta).permissions(), lectura);
    EXPECT_TRUE(DatosModificados);

    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(GuardarDatos(usuario), 1);
    EXPECT_NE(Leer(ruta), original);
    EXPECT_EQ(fs::status(ruta).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(DatosModificados);
}

// Hostile files: each row spoils the reference school in one way. The load
// must refuse it with the right message and leave the model, the path and
// the flags as the previous load left them.
struct Hostil
{
    const char* nombre;
    std::function<void(Fichero&)> estropear;
    const char* mensaje;
    bool truncar = false;
};

void PrintTo(const Hostil& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

// The refusal names the file, since the user may have picked the wrong one.
constexpr const char* Incompatible = "Archivo incompatible: mala.DAT";
constexpr const char* NoCabe = "Este archivo no cabe en la memoria.";

class FicheroHostilTest : public FicheroDatosTest, public ::testing::WithParamInterface<Hostil>
{};

TEST_P(FicheroHostilTest, SeRechazaSinTocarNada)
{
    const std::string buena = Guardar("buena.DAT", EscuelaDeReferencia().Bytes());
    ASSERT_EQ(LeerDatos(usuario, buena), 1);
    DatosModificados = true;
    const std::vector<std::uint8_t> antes = Leer(buena);

    Fichero f = EscuelaDeReferencia();
    GetParam().estropear(f);
    std::vector<std::uint8_t> bytes = f.Bytes();
    if (GetParam().truncar)
        bytes.pop_back();
    ServiciosDatos servicios;
    int soltado = 0;
    servicios.antesDeCambiar = [&soltado] { ++soltado; };
    EXPECT_EQ(LeerDatos(usuario, Guardar("mala.DAT", bytes), servicios), 0);
    // The windows over the model were never asked to let it go.
    EXPECT_EQ(soltado, 0);

    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], GetParam().mensaje);
    EXPECT_EQ(RutaDatos, buena);
    EXPECT_TRUE(DatosModificados && HayDatos && HaySolucion);
    EXPECT_EQ(NumAsig, 3);
    EXPECT_EQ(UltimaSesion, 4);
    EXPECT_EQ(VecGrup[0].Celdas[14], 1);
    // What the model holds is still the good school.
    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    EXPECT_EQ(Leer(copia), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Ficheros, FicheroHostilTest,
    ::testing::Values(
        Hostil{"DemasiadasAsignaturas",
               [](Fichero& f) {
                   f.Bytes();
                   f.fijarCuentas = false;
                   f.numeros[2] = 1201;
               },
               NoCabe},
        Hostil{"DemasiadosGrupos",
               [](Fichero& f) {
                   f.Bytes();
                   f.fijarCuentas = false;
                   f.numeros[3] = 401;
               },
               NoCabe},
        Hostil{"LineasNegativas",
               [](Fichero& f) {
                   f.Bytes();
                   f.fijarCuentas = false;
                   f.numeros[6] = -1;
               },
               Incompatible},
        Hostil{"DemasiadasFilasAsigProf",
               [](Fichero& f) {
                   f.Bytes();
                   f.fijarCuentas = false;
                   f.numeros[7] = 501;
               },
               NoCabe},
        Hostil{"UltimaSesionFueraDeCapacidad",
               [](Fichero& f) {
                   f.Bytes();
                   f.fijarCuentas = false;
                   f.numeros[8] = 12000;
               },
               NoCabe},
        Hostil{"DemasiadosTextosLibres",
               [](Fichero& f) {
                   f.Bytes();
                   f.fijarCuentas = false;
                   f.numeros[9] = 3001;
               },
               NoCabe},
        // A week the program cannot have is damage, not size.
        Hostil{"CeroDias", [](Fichero& f) { f.numeros[0] = 0; }, Incompatible},
        Hostil{"OchoDias", [](Fichero& f) { f.numeros[0] = 8; }, Incompatible},
        Hostil{"CeroHoras", [](Fichero& f) { f.numeros[1] = 0; }, Incompatible},
        Hostil{"VeintiunaHoras", [](Fichero& f) { f.numeros[1] = 21; }, Incompatible},
        Hostil{"InterruptorDos", [](Fichero& f) { f.numeros[18] = 2; }, Incompatible},
        Hostil{"AnilloQueNoCierra", [](Fichero& f) { I32(f.partes[1], 52, 1); }, Incompatible},
        Hostil{"EnlaceTrasLaUltimaParte", [](Fichero& f) { I32(f.partes[4], 52, 5); },
               Incompatible},
        Hostil{"GrupoTrasLaCuenta", [](Fichero& f) { I32(f.partes[0], 8, 2); }, Incompatible},
        Hostil{"ProfesorNegativo", [](Fichero& f) { I32(f.partes[0], 12, -3); }, Incompatible},
        Hostil{"LineaDeParteTrasLaCuenta", [](Fichero& f) { I32(f.partes[0], 0, 6000); },
               Incompatible},
        Hostil{"IndiceDeLineaTrasLaCapacidad", [](Fichero& f) { I32(f.lineas[0], 32, 400); },
               Incompatible},
        Hostil{"ProfesorDeFilaTrasLaCuenta", [](Fichero& f) { I32(f.asigProf[0], 24, 9); },
               Incompatible},
        Hostil{"PosicionTrasLaSemana", [](Fichero& f) { I32(f.partes[2], 60, 60); }, Incompatible},
        Hostil{"PosicionNegativa", [](Fichero& f) { I32(f.partes[2], 60, -2); }, Incompatible},
        Hostil{"DuracionDesmedida", [](Fichero& f) { f.partes[2][64] = 200; }, Incompatible},
        Hostil{"ConexionMil", [](Fichero& f) { I16(f.lineas[0], 78, 1000); }, Incompatible},
        Hostil{"TextoLibreFueraDeLaRejilla", [](Fichero& f) { I16(f.textos[0], 0, 280); },
               Incompatible},
        Hostil{"AbreviaturaSinTerminar", [](Fichero& f) { Txt(f.nomAsg[0], 45, "MATEM"); },
               Incompatible},
        Hostil{"NombreSinTerminar", [](Fichero& f) { std::memset(&f.profes[1][8], 'a', 41); },
               Incompatible},
        Hostil{"TextoLibreSinTerminar", [](Fichero& f) { std::memset(&f.textos[0][17], 'a', 26); },
               Incompatible},
        Hostil{"BloqueTruncado", [](Fichero&) {}, Incompatible, true},
        Hostil{"UltimaSesionNegativa", [](Fichero& f) { f.partes.clear(); }, Incompatible},
        Hostil{"VersionI", [](Fichero& f) { f.firma = "TALVIO-VI.00E"; }, Incompatible},
        Hostil{"Version1", [](Fichero& f) { f.firma = "TALVIO-V1.00E"; }, Incompatible},
        Hostil{"FirmaAjena", [](Fichero& f) { f.firma = "TALVEZ-VH.00E"; }, Incompatible},
        Hostil{"NumeroQueNoLoEs", [](Fichero& f) { f.tras = " x"; }, Incompatible},
        Hostil{"FirmaLarguisima", [](Fichero& f) { f.firma = std::string(40, 'T'); },
               Incompatible}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Builds that let a cut past the day be typed wrote it into the data file,
// its backups and its saved states: such a file opens with the cut dropped,
// the cuts after it moving left, and says so; saved again, it opens without
// a word. A cut at the day's very end is not past it.
struct CasoCorte
{
    const char* nombre;
    std::vector<int> enFichero; // the header's first cuts; the day has 6 hours
    std::vector<int> cortes;    // the six cuts once open
    const char* aviso;          // nullptr: none
};

void PrintTo(const CasoCorte& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CorteTrasElDiaTest : public FicheroDatosTest, public ::testing::WithParamInterface<CasoCorte>
{
};

TEST_P(CorteTrasElDiaTest, SeQuitaAlAbrir)
{
    const CasoCorte& caso = GetParam();
    Fichero f = EscuelaDeReferencia();
    for (std::size_t k = 0; k < caso.enFichero.size(); ++k)
        f.numeros[10 + k] = caso.enFichero[k];
    const std::string ruta = Guardar("escuela.DAT", f.Bytes());
    EXPECT_EQ(DatosLegibles(ruta), 1);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    EXPECT_EQ(std::vector<int>(std::begin(Cortes), std::end(Cortes)), caso.cortes);
    EXPECT_EQ(usuario.avisos,
              caso.aviso ? std::vector<std::string>{caso.aviso} : std::vector<std::string>{});
    EXPECT_EQ(DatosModificados, caso.aviso != nullptr);
    EXPECT_EQ(VecGrup[0].Celdas[14], 1); // the rest is read as it stands

    const std::string copia = (carpeta / "copia.DAT").string();
    ASSERT_EQ(GuardarDatos(usuario, copia), 1);
    usuario.avisos.clear();
    ASSERT_EQ(LeerDatos(usuario, copia), 1);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(std::vector<int>(std::begin(Cortes), std::end(Cortes)), caso.cortes);
}

INSTANTIATE_TEST_SUITE_P(
    Ficheros, CorteTrasElDiaTest,
    ::testing::Values(CasoCorte{"Segundo",
                                {3, 7},
                                {3, 0, 0, 0, 0, 0},
                                "Cortes quitados por pasar del final del d\xED"
                                "a (6 horas): 7."},
                      CasoCorte{"PrimeroDeDos",
                                {8, 3},
                                {3, 0, 0, 0, 0, 0},
                                "Cortes quitados por pasar del final del d\xED"
                                "a (6 horas): 8."},
                      CasoCorte{"DosDeTres",
                                {7, 3, 20},
                                {3, 0, 0, 0, 0, 0},
                                "Cortes quitados por pasar del final del d\xED"
                                "a (6 horas): 7, 20."},
                      CasoCorte{"AlFinalDelDia", {3, 6}, {3, 6, 0, 0, 0, 0}, nullptr}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A cut past any day is damage; one past the file's day is dropped, above.
INSTANTIATE_TEST_SUITE_P(
    Cortes, FicheroHostilTest,
    ::testing::Values(
        Hostil{"CorteTrasCualquierDia", [](Fichero& f) { f.numeros[11] = 21; }, Incompatible},
        Hostil{"CorteNegativo", [](Fichero& f) { f.numeros[11] = -1; }, Incompatible}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Recuperar estados reads a saved state through the same reader.
TEST_F(FicheroDatosTest, UnEstadoConUnCorteTrasElDiaSeRecupera)
{
    RutaDatos = Guardar("instituto.DAT", EscuelaDeReferencia().Bytes());
    PartirRutaDatos();
    Fichero f = EscuelaDeReferencia();
    f.numeros[11] = 8;
    Escribir(RutaEstado(1), f.Bytes());
    ASSERT_EQ(RecuperarEstado(1, usuario, PasosPorDefecto()), 1);
    EXPECT_EQ(Cortes[0], 3);
    EXPECT_EQ(Cortes[1], 0);
    EXPECT_EQ(usuario.avisos,
              std::vector<std::string>{"Cortes quitados por pasar del final del d\xED"
                                       "a (6 horas): 8."});
}

TEST_F(FicheroDatosTest, UnFicheroVacioOAusenteSeRechaza)
{
    EXPECT_EQ(LeerDatos(usuario, Guardar("vacio.DAT", {})), 0);
    EXPECT_EQ(LeerDatos(usuario, (carpeta / "no.DAT").string()), 0);
    ASSERT_EQ(usuario.avisos.size(), 2u);
    EXPECT_EQ(usuario.avisos[0], "Archivo incompatible: vacio.DAT");
    EXPECT_EQ(usuario.avisos[1], "Imposible abrir archivo.");
    EXPECT_TRUE(RutaDatos.empty());
}

// What the views show of a week, as the file left it: ranges the data set's
// own configuration file chose for this week are kept; ranges another data
// set or another week left show the week whole.
struct CasoVistas
{
    const char* nombre;
    int horasAntes, desdeAntes, hastaAntes; // the data set open before
    int horasConfig;                        // the file's own CFG; 0 none
    int desdeConfig, hastaConfig;
    int horas; // the data file's week
    int desde, hasta;
};

class HorasVistasTest : public FicheroDatosTest, public ::testing::WithParamInterface<CasoVistas>
{
};

TEST_P(HorasVistasTest, LasVistasMuestranLaSemanaDelArchivo)
{
    const CasoVistas& caso = GetParam();
    NumHoras = caso.horasAntes;
    for (ConfigCelda& c : ConfigCeldas) {
        c.DesdeHora = caso.desdeAntes;
        c.HastaHora = caso.hastaAntes;
        c.DiaSeleccion = 4;
        c.HoraSeleccion = 2 * caso.horasAntes - 1;
    }
    Fichero f = EscuelaDeReferencia();
    f.numeros[1] = caso.horas;
    I32(f.partes[2], 60, 8); // inside the shortest week
    const std::string ruta = Guardar("escuela.DAT", f.Bytes());
    if (caso.horasConfig > 0) {
        // The signature, the week and each view's range, from the layout.
        Registro cfg(12456, 0);
        Txt(cfg, 0, "TALVIO-VH.00E");
        I16(cfg, 10028, 5);
        I16(cfg, 10030, static_cast<std::int16_t>(caso.horasConfig));
        for (int v = 0; v < NumConfigCeldas; ++v) {
            I32(cfg, 20 + 1624 * v + 0, 2); // NumLineas
            I32(cfg, 20 + 1624 * v + 224, caso.desdeConfig);
            I32(cfg, 20 + 1624 * v + 228, caso.hastaConfig);
        }
        Escribir(carpeta / "escuela.CFG", cfg);
    }

    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    EXPECT_EQ(NumHoras, caso.horas);
    for (const ConfigCelda& c : ConfigCeldas) {
        EXPECT_EQ(c.DesdeHora, caso.desde);
        EXPECT_EQ(c.HastaHora, caso.hasta);
        // A selected hour never names a cell past the day.
        EXPECT_LT(c.HoraSeleccion, 2 * caso.horas);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Semanas, HorasVistasTest,
    ::testing::Values(CasoVistas{"SieteHorasTrasCinco", 5, 1, 5, 0, 0, 0, 7, 1, 7},
                      CasoVistas{"CincoHorasTrasSiete", 7, 1, 7, 0, 0, 0, 5, 1, 5},
                      CasoVistas{"RangoQueOtroArchivoEligio", 6, 2, 4, 0, 0, 0, 6, 1, 6},
                      CasoVistas{"RangoPropioSeConserva", 6, 1, 6, 7, 2, 5, 7, 2, 5},
                      CasoVistas{"RangoPropioEntero", 6, 1, 6, 7, 1, 7, 7, 1, 7},
                      CasoVistas{"ConfigDeOtraSemana", 5, 1, 5, 6, 1, 6, 7, 1, 7}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
