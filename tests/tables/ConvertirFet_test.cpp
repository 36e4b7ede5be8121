#include "bench/GeneracionSinVentana.h"

#include "tables/ConvertirFet.h"
#include "tables/HorarioFet.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

NodoXml* Lista(NodoXml& fet, std::string_view nombre)
{
    for (NodoXml& h : fet.hijos)
        if (h.nombre == nombre)
            return &h;
    return nullptr;
}

// The activity of Id id in the file.
NodoXml& Actividad(NodoXml& fet, std::string_view id)
{
    for (NodoXml& a : Lista(fet, "Activities_List")->hijos)
        if (a.Texto("Id") == id)
            return a;
    throw std::out_of_range("sin actividad " + std::string(id));
}

// The first child named campo takes the text valor.
void Cambiar(NodoXml& nodo, std::string_view campo, std::string_view valor)
{
    for (NodoXml& h : nodo.hijos)
        if (h.nombre == campo) {
            h.texto = valor;
            return;
        }
}

// What was left out, by the bench's names.
std::map<std::string, int> Omitidas(const InformeConversion& informe)
{
    std::map<std::string, int> cuentas;
    for (const auto& [tipo, n] : informe.omitidas)
        cuentas[ClaveOmitida(tipo.first, tipo.second)] += n;
    return cuentas;
}

std::map<std::string, int> ActividadesOmitidas(const InformeConversion& informe)
{
    std::map<std::string, int> cuentas;
    for (const auto& [motivo, n] : informe.actividadesOmitidas)
        cuentas[ClaveActividadOmitida(motivo)] += n;
    return cuentas;
}

void AnadirActividad(NodoXml& fet, const std::vector<std::pair<std::string, std::string>>& campos)
{
    NodoXml a;
    a.nombre = "Activity";
    for (const auto& [campo, valor] : campos)
        a.hijos.push_back({campo, valor, {}, {}});
    Lista(fet, "Activities_List")->hijos.push_back(a);
}

class ConvertirFetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        std::string error;
        ASSERT_TRUE(LeerXml(SELVARIO_FET_PRUEBA, fet, error)) << error;
    }
    void TearDown() override { LiberarMemoria(); }

    // The lines of subject abbreviation asig, in order.
    std::vector<const RegAsig*> Lineas(std::string_view asig, std::string_view grupo = {}) const
    {
        std::vector<const RegAsig*> v;
        for (int i = 0; i < NumAsig; ++i)
            if (TextoDe(VecAsig[i].ASIG) == asig
                && (grupo.empty() || TextoDe(VecAsig[i].GRUP) == grupo))
                v.push_back(&VecAsig[i]);
        return v;
    }
    int Entidad(const RegEntidad* vec, int cuenta, std::string_view abrev) const
    {
        for (int i = 0; i < cuenta; ++i)
            if (TextoDe(vec[i].ABREV) == abrev)
                return i;
        return -1;
    }

    NodoXml fet;
    InformeConversion informe;
};

TEST_F(ConvertirFetTest, SemanaGruposYLineas)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    // The finest sets: the two subgroups of 1A, the group 1B and the year 2.
    ASSERT_EQ(NumGrup, 4);
    EXPECT_EQ(NumProf, 3);
    EXPECT_EQ(NumAula, 2);
    EXPECT_EQ(NumNomAsg, 2);

    // Mathematics of 1A, split 2 + 1 + 1 and one day apart at 100 %: one
    // ordinary line per subgroup, in one connection, Ana's on the first.
    const std::vector<const RegAsig*> mat1A = {Lineas("MATE", "1ACI")[0],
                                               Lineas("MATE", "1ALE")[0]};
    for (const RegAsig* l : mat1A) {
        EXPECT_EQ(TextoDe(l->SESI), "211");
        EXPECT_EQ(TextoDe(l->NHORAS), "4");
        EXPECT_EQ(l->TIPO, 0);
        EXPECT_EQ(l->NCON, mat1A[0]->NCON);
        EXPECT_EQ(TextoDe(l->SESICON), "211");
    }
    EXPECT_NE(mat1A[0]->NCON, Ninguno);
    EXPECT_EQ(TextoDe(mat1A[0]->PROF), "ANA");
    EXPECT_EQ(TextoDe(mat1A[1]->PROF), "");

    // Music of 1B by two teachers: two lines of 1B in one connection, the
    // preferred room on the first.
    const std::vector<const RegAsig*> musica = Lineas("MSIC");
    ASSERT_EQ(musica.size(), 2u);
    EXPECT_EQ(TextoDe(musica[0]->GRUP), "1B");
    EXPECT_EQ(TextoDe(musica[1]->GRUP), "1B");
    EXPECT_NE(TextoDe(musica[0]->PROF), TextoDe(musica[1]->PROF));
    EXPECT_EQ(musica[0]->NCON, musica[1]->NCON);
    EXPECT_NE(musica[0]->NCON, mat1A[0]->NCON);
    ASSERT_TRUE(EsIndiceReal(musica[0]->IdxAula));
    EXPECT_EQ(TextoDe(VecAula[musica[0]->IdxAula].NOMBRE), "Aula 2");
    EXPECT_EQ(TextoDe(musica[1]->AULA), "");

    // Mathematics of year 2 at 95 %: its sessions may share a day (type B),
    // outside any connection, in the year's home room; the inactive
    // activity makes no line.
    const std::vector<const RegAsig*> mat2 = Lineas("MATE", "2");
    ASSERT_EQ(mat2.size(), 1u);
    EXPECT_EQ(TextoDe(mat2[0]->SESI), "11");
    EXPECT_EQ(mat2[0]->TIPO, 'B');
    EXPECT_EQ(mat2[0]->NCON, Ninguno);
    ASSERT_TRUE(EsIndiceReal(mat2[0]->IdxAula));
    EXPECT_EQ(TextoDe(VecAula[mat2[0]->IdxAula].NOMBRE), "Aula 1");
    EXPECT_EQ(NumAsig, 5);
    EXPECT_EQ(informe.partes, 2 * 4 + 2 * 1 + 2);
    EXPECT_EQ(informe.conexiones, 2);
}

TEST_F(ConvertirFetTest, CeldasProhibidasYMaximoDiario)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    const int dia = 2 * NumHoras;
    const auto prohibidas = [&](const RegEntidad& e) {
        std::vector<int> v;
        for (int c = 0; c < NumDias * dia; ++c)
            if (e.Preferencias[c] == 'x')
                v.push_back(c);
        return v;
    };
    const int viernesUltima = 4 * dia + 2 * 5;
    // Ana: Monday's second hour and the break.
    const RegEntidad& ana = VecProf[Entidad(VecProf, NumProf, "ANA")];
    EXPECT_EQ(prohibidas(ana), (std::vector<int>{2, 3, viernesUltima, viernesUltima + 1}));
    EXPECT_EQ(ana.MAXHDIA, 5);
    // Both subgroups of 1A: Tuesday's first hour and the break; 1B only
    // the break.
    for (const char* sub : {"1ACI", "1ALE"})
        EXPECT_EQ(prohibidas(VecGrup[Entidad(VecGrup, NumGrup, sub)]),
                  (std::vector<int>{dia, dia + 1, viernesUltima, viernesUltima + 1}))
            << sub;
    EXPECT_EQ(prohibidas(VecGrup[Entidad(VecGrup, NumGrup, "1B")]),
              (std::vector<int>{viernesUltima, viernesUltima + 1}));
    // The room's Thursday third hour.
    const RegEntidad& aula1 = VecAula[0];
    EXPECT_EQ(prohibidas(aula1), (std::vector<int>{3 * dia + 4, 3 * dia + 5}));
}

TEST_F(ConvertirFetTest, CuentaLoQueDejaFueraYLoQuitaDelPar)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    EXPECT_EQ(Omitidas(informe),
              (std::map<std::string, int>{{"ConstraintMinDaysBetweenActivities (< 100 %)", 1},
                                          {"ConstraintTeacherMaxGapsPerWeek", 1}}));
    EXPECT_EQ(informe.convertidas["ConstraintMinDaysBetweenActivities"], 1);
    EXPECT_EQ(informe.convertidas["ConstraintTeacherNotAvailableTimes"], 1);
    EXPECT_EQ(informe.inactivas, 2);
    // The activity of a students set the file does not list is left out,
    // and switched off in the peer's file.
    EXPECT_EQ(ActividadesOmitidas(informe),
              (std::map<std::string, int>{{"alumnos que no están en la lista", 1}}));
    const NodoXml reducido = FetReducido(fet, informe);
    std::vector<std::string> activas;
    for (const NodoXml& a : reducido.Hijo("Activities_List")->hijos)
        activas.push_back(a.Texto("Id") + a.Texto("Active"));
    EXPECT_EQ(activas, (std::vector<std::string>{"1true", "2true", "3true", "4true", "5true",
                                                 "6true", "7false", "8false"}));

    // The peer's file keeps the converted and the inactive constraints,
    // not those left out.
    const NodoXml* tiempo = reducido.Hijo("Time_Constraints_List");
    ASSERT_NE(tiempo, nullptr);
    std::vector<std::string> tipos;
    for (const NodoXml& r : tiempo->hijos)
        tipos.push_back(r.nombre + " " + r.Texto("Weight_Percentage"));
    EXPECT_EQ(tipos,
              (std::vector<std::string>{
                  "ConstraintBasicCompulsoryTime 100", "ConstraintMinDaysBetweenActivities 100",
                  "ConstraintTeacherNotAvailableTimes 100",
                  "ConstraintStudentsSetNotAvailableTimes 100", "ConstraintBreakTimes 100",
                  "ConstraintTeachersMaxHoursDaily 100", "ConstraintTeacherMaxDaysPerWeek 100"}));
    EXPECT_EQ(reducido.Hijo("Space_Constraints_List")->hijos.size(), 4u);
}

// Another activity of mathematics for a subgroup of 1A: the program's rule
// would keep it off the days of 1A's, which the peer does not ask, so 1A's
// line may share days and its constraint is left out.
TEST_F(ConvertirFetTest, OtraActividadDeLaAsignaturaDejaLaLineaB)
{
    AnadirActividad(fet, {{"Teacher", "Benito"},
                          {"Subject", "Matemáticas"},
                          {"Students", "1A ciencias"},
                          {"Duration", "1"},
                          {"Id", "9"},
                          {"Activity_Group_Id", "0"}});
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    for (const RegAsig* l : Lineas("MATE"))
        EXPECT_EQ(l->TIPO, 'B') << TextoDe(l->GRUP);
    EXPECT_EQ(Omitidas(informe)["ConstraintMinDaysBetweenActivities (la asignatura en otra "
                                "actividad del grupo)"],
              1);
    EXPECT_EQ(informe.convertidas.count("ConstraintMinDaysBetweenActivities"), 0u);
}

// A virtual room of the peer stands for several rooms at once: the line
// gets no room and the constraint is left out.
TEST_F(ConvertirFetTest, SalaVirtualNoEsAulaDeLaLinea)
{
    for (NodoXml& lista : fet.hijos)
        if (lista.nombre == "Rooms_List")
            lista.hijos[1].hijos.push_back({"Virtual", "true", {}, {}});
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    for (const RegAsig* l : Lineas("MSIC"))
        EXPECT_EQ(TextoDe(l->AULA), "");
    EXPECT_EQ(Omitidas(informe)["ConstraintActivityPreferredRoom (sala virtual)"], 1);
    EXPECT_EQ(informe.convertidas.count("ConstraintActivityPreferredRoom"), 0u);
}

// A sub-activity of 1A's mathematics split with another teacher, other
// students or another subject is an activity of its own, as the peer
// places it; the constraint of one day apart no longer spans one activity.
struct CasoSubactividad
{
    const char* nombre;
    const char* campo;
    const char* valor;
    const char* asig; // where the sub-activity's line goes
    const char* grupo;
    const char* profe;
};

void PrintTo(const CasoSubactividad& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class SubactividadDistintaTest : public ConvertirFetTest,
                                 public ::testing::WithParamInterface<CasoSubactividad>
{
};

TEST_P(SubactividadDistintaTest, EsOtraLinea)
{
    const CasoSubactividad& caso = GetParam();
    Cambiar(Actividad(fet, "2"), caso.campo, caso.valor);
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    std::vector<std::string> lineas;
    for (const RegAsig* l : Lineas(caso.asig, caso.grupo))
        lineas.push_back(std::string(TextoDe(l->PROF)) + " " + std::string(TextoDe(l->SESI)));
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), std::string(caso.profe) + " 1"),
              lineas.end());
    EXPECT_EQ(TextoDe(Lineas("MATE", "1ACI")[0]->SESI), "21");
    EXPECT_EQ(TextoDe(Lineas("MATE", "1ACI")[0]->PROF), "ANA");
    EXPECT_EQ(Omitidas(informe)["ConstraintMinDaysBetweenActivities (no son las sesiones de "
                                "una actividad)"],
              1);
    EXPECT_EQ(informe.convertidas.count("ConstraintMinDaysBetweenActivities"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Convertir, SubactividadDistintaTest,
    ::testing::Values(CasoSubactividad{"OtroProfesor", "Teacher", "Benito", "MATE", "1ACI", "BENI"},
                      CasoSubactividad{"OtrosAlumnos", "Students", "1B", "MATE", "1B", "ANA"},
                      CasoSubactividad{"OtraAsignatura", "Subject", "Música", "MSIC", "1ACI",
                                       "ANA"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Preferred rooms of some of the sub-activities of 1A's mathematics: the
// line has a room only where all its sessions have the same one; the
// others are left out of both files.
struct CasoSalas
{
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> salas; // sub-activity id, room
    const char* aula;                                       // of 1A's line
    int convertidas, omitidas;                              // of those rooms
};

void PrintTo(const CasoSalas& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class SalasDeSubactividadesTest : public ConvertirFetTest,
                                  public ::testing::WithParamInterface<CasoSalas>
{
};

TEST_P(SalasDeSubactividadesTest, SalaSoloSiTodasLaTienen)
{
    const CasoSalas& caso = GetParam();
    for (const auto& [id, sala] : caso.salas) {
        NodoXml r;
        r.nombre = "ConstraintActivityPreferredRoom";
        for (const auto& [campo, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"Weight_Percentage", "100"}, {"Activity_Id", id}, {"Room", sala}})
            r.hijos.push_back({campo, valor, {}, {}});
        Lista(fet, "Space_Constraints_List")->hijos.push_back(r);
    }
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    const RegAsig* linea = Lineas("MATE", "1ACI")[0];
    EXPECT_EQ(EsIndiceReal(linea->IdxAula) ? TextoDe(VecAula[linea->IdxAula].NOMBRE) : "",
              caso.aula);
    EXPECT_EQ(informe.convertidas["ConstraintActivityPreferredRoom"], 1 + caso.convertidas);
    EXPECT_EQ(Omitidas(informe)["ConstraintActivityPreferredRoom (no todas las sesiones)"],
              caso.omitidas);
    int enReducido = 0;
    const NodoXml reducido = FetReducido(fet, informe);
    for (const NodoXml& r : reducido.Hijo("Space_Constraints_List")->hijos)
        enReducido += r.nombre == "ConstraintActivityPreferredRoom";
    EXPECT_EQ(enReducido, 1 + caso.convertidas);
}

INSTANTIATE_TEST_SUITE_P(
    Convertir, SalasDeSubactividadesTest,
    ::testing::Values(
        CasoSalas{"UnaSesion", {{"1", "Aula 2"}}, "", 0, 1},
        CasoSalas{"DosSalas", {{"1", "Aula 2"}, {"2", "Aula 1"}}, "", 0, 2},
        CasoSalas{
            "TodasLaMisma", {{"1", "Aula 2"}, {"2", "Aula 2"}, {"3", "Aula 2"}}, "Aula 2", 3, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Activities without a valid Id are left out (no constraint could reach
// them, and two would be taken for one); those left out are switched off in
// the peer's file, also where they had no <Active>.
TEST_F(ConvertirFetTest, SinIdOSinActiveSeApaganEnElPar)
{
    for (const char* id : {"", "x"})
        AnadirActividad(fet, {{"Teacher", "Berta"},
                              {"Subject", "Música"},
                              {"Students", "2"},
                              {"Duration", "1"},
                              {"Id", id},
                              {"Activity_Group_Id", "0"}});
    NodoXml& omitida = Actividad(fet, "8");
    std::erase_if(omitida.hijos, [](const NodoXml& h) { return h.nombre == "Active"; });
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    EXPECT_EQ(NumAsig, 5);
    EXPECT_EQ(
        ActividadesOmitidas(informe),
        (std::map<std::string, int>{{"alumnos que no están en la lista", 1}, {"Id no válido", 2}}));
    std::vector<std::string> activas;
    const NodoXml reducido = FetReducido(fet, informe);
    for (const NodoXml& a : reducido.Hijo("Activities_List")->hijos)
        activas.push_back(a.Texto("Id") + a.Texto("Active"));
    EXPECT_EQ(activas, (std::vector<std::string>{"1true", "2true", "3true", "4true", "5true",
                                                 "6true", "7false", "8false", "false", "xfalse"}));
}

TEST_F(ConvertirFetTest, ElDatoEscritoSeLeeIgual)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    CarpetaTemporal carpeta;
    CarpetaPrograma = carpeta.Ruta().string();
    const std::string ruta = (carpeta.Ruta() / "PAR.DAT").string();
    InterlocutorGuion usuario;
    RutaDatos = ruta;
    ASSERT_EQ(GuardarDatos(usuario, ruta), 1);
    InicializarDatos();
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    EXPECT_EQ(NumAsig, 5);
    EXPECT_EQ(NumGrup, 4);
    EXPECT_EQ(TextoDe(Lineas("MATE", "2")[0]->SESI), "11");
}

// What the program cannot hold is refused with a message, and the model
// (the school converted before) is left as it was.
struct CasoRechazo
{
    const char* nombre;
    std::function<void(NodoXml&)> cambiar;
    const char* mensaje;
};

void PrintTo(const CasoRechazo& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class RechazoFetTest : public ConvertirFetTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

void Anadir(NodoXml& fet, std::string_view lista, std::string_view elemento, int n)
{
    NodoXml* l = Lista(fet, lista);
    for (int k = 0; k < n; ++k) {
        NodoXml e;
        e.nombre = elemento;
        e.hijos.push_back({"Name", std::string(elemento) + std::to_string(k), {}, {}});
        l->hijos.push_back(e);
    }
}

TEST_P(RechazoFetTest, RechazaConMensaje)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    std::vector<std::uint8_t> antes;
    ASSERT_EQ(CodificarDatos(antes), 1);
    DatosModificados = true;
    GetParam().cambiar(fet);
    EXPECT_EQ(ConvertirFet(fet, informe), 0);
    EXPECT_NE(AnsiAUtf8(informe.error).find(GetParam().mensaje), std::string::npos)
        << AnsiAUtf8(informe.error);
    std::vector<std::uint8_t> despues;
    ASSERT_EQ(CodificarDatos(despues), 1);
    EXPECT_EQ(despues, antes);
    EXPECT_TRUE(HayDatos);
    EXPECT_TRUE(DatosModificados);
}

INSTANTIATE_TEST_SUITE_P(
    Escuelas, RechazoFetTest,
    ::testing::Values(
        CasoRechazo{"OchoDias", [](NodoXml& f) { Anadir(f, "Days_List", "Day", 3); },
                    "La semana del fichero tiene 8 días; este programa admite de 1 a 7."},
        CasoRechazo{"VeintiunaHoras", [](NodoXml& f) { Anadir(f, "Hours_List", "Hour", 15); },
                    "Los días del fichero tienen 21 horas; este programa admite de 1 a 20."},
        CasoRechazo{"DemasiadosProfesores",
                    [](NodoXml& f) { Anadir(f, "Teachers_List", "Teacher", 400); },
                    "El fichero tiene 403 profesores; este programa admite 400."},
        CasoRechazo{"NoEsFet", [](NodoXml& f) { f.nombre = "otro"; },
                    "No es un fichero de FET: su primer elemento es <otro>"},
        CasoRechazo{"VersionDesconocida",
                    [](NodoXml& f) {
                        f.atributos = {{"version", "7.1.0"}};
                    },
                    "Es de una versión de FET que este programa no conoce (\"7.1.0\")"},
        CasoRechazo{"SinVersion", [](NodoXml& f) { f.atributos.clear(); },
                    "No dice de qué versión de FET es"},
        CasoRechazo{"DemasiadosGrupos", [](NodoXml& f) { Anadir(f, "Students_List", "Year", 400); },
                    "El fichero tiene 404 grupos de alumnos sin dividir"},
        // Refused only once every line is made: the model is still as it was.
        CasoRechazo{"DemasiadasPartes",
                    [](NodoXml& f) {
                        Anadir(f, "Teachers_List", "Teacher", 97);
                        for (int k = 0; k < 21; ++k) {
                            std::vector<std::pair<std::string, std::string>> campos;
                            for (int p = 0; p < 100; ++p)
                                campos.emplace_back(
                                    "Teacher", p < 97 ? "Teacher" + std::to_string(p)
                                                      : std::vector<const char*>{"Ana", "Benito",
                                                                                 "Berta"}[p - 97]);
                            for (const auto& [campo, valor] :
                                 std::vector<std::pair<std::string, std::string>>{
                                     {"Subject", "Música"},
                                     {"Students", "2"},
                                     {"Duration", "6"},
                                     {"Id", std::to_string(100 + k)},
                                     {"Activity_Group_Id", "100"}})
                                campos.emplace_back(campo, valor);
                            AnadirActividad(f, campos);
                        }
                    },
                    "El fichero necesita 12612 partes de sesión (horas de clase); este programa "
                    "admite 12000."}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

namespace {

// An activities timetable of the peer: (Id, Day, Hour) each.
NodoXml HorarioDelPar(const std::vector<std::array<std::string, 3>>& actividades)
{
    NodoXml horario{"Activities_Timetable", {}, {}, {}};
    for (const auto& [id, dia, hora] : actividades)
        horario.hijos.push_back(
            {"Activity",
             {},
             {},
             {{"Id", id, {}, {}}, {"Day", dia, {}, {}}, {"Hour", hora, {}, {}}}});
    return horario;
}

} // namespace

// The peer's answer put in this program's parts: each session where the
// peer placed a sub-activity of the same lines and length, the connections
// whole; the timetable passes this program's own check.
TEST_F(ConvertirFetTest, HorarioDelParEnLasSesiones)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    const NodoXml horario = HorarioDelPar({{"1", "Lunes", "3"},
                                           {"2", "Miércoles", "1"},
                                           {"3", "Jueves", "1"},
                                           {"4", "Lunes", "1"},
                                           {"5", "Martes", "2"},
                                           {"6", "Martes", "3"},
                                           {"8", "Lunes", "2"}});
    std::vector<PuestoFet> puestos;
    std::string error;
    ASSERT_TRUE(PuestosDeActividades(horario, informe, puestos, error)) << error;
    InterlocutorMudo callado(Respuesta::Si);
    ASSERT_TRUE(ApilarPartes(callado));
    HorarioPuesto puesto;
    PonerHorarioFet(puestos, informe, false, puesto);
    EXPECT_EQ(puesto.puestas, 6);
    EXPECT_EQ(puesto.chocan, 0);
    EXPECT_EQ(puesto.sinPuesto, 0);
    EXPECT_EQ(puesto.sinSesion, 0);
    // Each line of MATE of 1A (a connection of its two subgroups): the
    // two-hour session at Monday's third and fourth hours, the others at
    // the first hour of Wednesday and Thursday.
    const int dia = 2 * NumHoras;
    const auto lineas = Lineas("MATE");
    int de1A = 0;
    for (const RegAsig* l : lineas) {
        if (TextoDe(l->GRUP).rfind("1A", 0) != 0)
            continue;
        ++de1A;
        std::vector<int> posiciones;
        for (int k = 0; k <= UltimaSesion; ++k)
            if (EsParteReal(VecSesion[k]) && &VecAsig[VecSesion[k].Asig] == l)
                posiciones.push_back(VecSesion[k].Posicion);
        std::sort(posiciones.begin(), posiciones.end());
        EXPECT_EQ(posiciones, (std::vector<int>{4, 6, 2 * dia, 3 * dia})) << TextoDe(l->GRUP);
    }
    EXPECT_EQ(de1A, 2);
    for (int k = 0; k <= UltimaSesion; ++k)
        EXPECT_FALSE(VecSesion[k].Estado & EstadoFija) << k;
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.noColocadas, 0);
}

TEST_F(ConvertirFetTest, HorarioDelParFueraDeLaSemana)
{
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    std::vector<PuestoFet> puestos;
    std::string error;
    EXPECT_FALSE(
        PuestosDeActividades(HorarioDelPar({{"1", "Domingo", "1"}}), informe, puestos, error));
    EXPECT_NE(error.find("día u hora"), std::string::npos) << error;
    EXPECT_TRUE(puestos.empty());
    NodoXml otro{"fet", {}, {}, {}};
    EXPECT_FALSE(PuestosDeActividades(otro, informe, puestos, error));
    EXPECT_NE(error.find("Activities_Timetable"), std::string::npos) << error;
}

// The file's own timetable: its starting times at 100 % are kept aside
// (left out until it is brought); brought, each session goes where its
// time says, fixed, and one that would share a teacher with a session put
// before, even in part, stays unplaced and is counted.
TEST_F(ConvertirFetTest, HorarioDelFicheroFijoYLoQueChoca)
{
    const auto comienzo = [this](const char* id, const char* dia, const char* hora,
                                 const char* peso = "100") {
        NodoXml r{"ConstraintActivityPreferredStartingTime", {}, {}, {}};
        for (const auto& [campo, valor] :
             std::vector<std::pair<std::string, std::string>>{{"Weight_Percentage", peso},
                                                              {"Activity_Id", id},
                                                              {"Preferred_Day", dia},
                                                              {"Preferred_Hour", hora},
                                                              {"Permanently_Locked", "true"},
                                                              {"Active", "true"}})
            r.hijos.push_back({campo, valor, {}, {}});
        Lista(fet, "Time_Constraints_List")->hijos.push_back(r);
    };
    // Berta's music of year 2 at the time of 1B's music of Benito and Berta.
    AnadirActividad(fet, {{"Teacher", "Berta"},
                          {"Subject", "Música"},
                          {"Students", "2"},
                          {"Duration", "1"},
                          {"Id", "9"},
                          {"Activity_Group_Id", "0"}});
    comienzo("1", "Lunes", "3");
    comienzo("2", "Miércoles", "1");
    comienzo("3", "Jueves", "1");
    comienzo("4", "Lunes", "1");
    comienzo("9", "Lunes", "1");
    comienzo("5", "Martes", "1");
    comienzo("6", "Martes", "2", "90");
    comienzo("6", "Domingo", "1");
    comienzo("8", "Viernes", "1"); // of the activity left out
    ASSERT_EQ(ConvertirFet(fet, informe), 1) << informe.error;
    EXPECT_EQ(informe.horario.size(), 6u);
    const std::string tipo = "ConstraintActivityPreferredStartingTime";
    EXPECT_EQ(Omitidas(informe)[tipo + " (sin el horario)"], 6);
    EXPECT_EQ(Omitidas(informe)[tipo + " (< 100 %)"], 1);
    EXPECT_EQ(Omitidas(informe)[tipo + " (nombra lo que no hay)"], 1);
    EXPECT_EQ(Omitidas(informe)[tipo + " (actividad fuera)"], 1);

    InterlocutorMudo callado(Respuesta::Si);
    ASSERT_TRUE(ApilarPartes(callado));
    HorarioPuesto puesto;
    PonerHorarioFet(informe.horario, informe, true, puesto);
    EXPECT_EQ(puesto.puestas, 5);
    EXPECT_EQ(puesto.chocan, 1);
    EXPECT_EQ(puesto.sinPuesto, 1); // the second session of year 2's mathematics
    EXPECT_EQ(puesto.sinSesion, 0);
    int colocadas = 0, fijas = 0;
    for (int k = 0; k <= UltimaSesion; ++k)
        if (EsParteReal(VecSesion[k]) && VecSesion[k].Posicion >= 0) {
            ++colocadas;
            fijas += (VecSesion[k].Estado & EstadoFija) != 0;
        }
    EXPECT_EQ(fijas, colocadas);
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.dobles, 0);

    HorarioTraido(informe);
    EXPECT_EQ(informe.convertidas[tipo], 6);
    EXPECT_EQ(Omitidas(informe).count(tipo + " (sin el horario)"), 0u);
}
