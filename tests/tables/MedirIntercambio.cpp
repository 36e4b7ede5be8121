// Measures an import from the 2002 exchange tables at the model's
// capacities (1200 subject names, 400 teachers, groups and rooms, 6000
// lines): reading and checking the exchange tables, then writing the
// working tables; and the filling of the solution table with 12000 session
// parts. Then the growth with the rows: a lines table of 5000 and of 20000
// lines (over the capacity: refused), and the group organiser's tables of
// 300 and 3000 rows (subjects of groups, courses and connections, two lines
// per row) with at most 400 groups, or with 3000 (over the capacity). Prints one JSON line of figures; not a
// test.

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"
#include "tables/Exportar.h"
#include "tables/Importar.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include "tests/comun/CarpetaTemporal.h"

#include "bench/TablaConFilas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Creates the table with no indexes and appends filas rows. Numeric fields get k % 7 + 1 (1 to 7),
// and text fields get X followed by k % 997, so row 1000 writes 7 and X3. Returns false at the
// first failing create, open or record; otherwise it returns the result of Volcar.
bool Llenar(const fs::path& carpeta, const char* tabla, const std::vector<DefCampo>& campos,
            int filas)
{
    if (!CrearTabla(carpeta, tabla, campos, {}))
        return false;
    Cursor c;
    if (!c.Abrir(carpeta.string(), tabla))
        return false;
    for (int k = 0; k < filas; ++k) {
        c.Anadir();
        for (const DefCampo& campo : campos) {
            std::string valor = campo.tipo == 'N' ? std::string() : std::string("X");
            valor += std::to_string(campo.tipo == 'N' ? k % 7 + 1 : k % 997);
            c.Escribir(campo.nombre, valor);
        }
        if (!c.Grabar())
            return false;
    }
    return c.Volcar();
}

using Reloj = std::chrono::steady_clock;

// Elapsed milliseconds as a fraction, taken on the steady clock so a change of wall-clock time
// cannot skew it.
double Ms(Reloj::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// Builds a character field only; numeric fields are spelt out in full where they are used.
DefCampo C(const char* nombre, int longitud)
{
    return DefCampo{nombre, 'C', longitud};
}

// Reading and writing one import: {read ms, write ms}; {-1, -1} when it was
// refused (over the capacity).
std::pair<double, double> Importar(OrigenImportacion origen, const fs::path& intercambio,
                                   const fs::path& programa)
{
    InterlocutorMudo usuario;
    auto inicio = Reloj::now();
    Importacion importacion;
    ErrorIntercambio error;
    const bool leido = LeerImportacion(origen, intercambio, 5, importacion, error);
    const double leer = Ms(inicio);
    // A refused read still reports how long reading took, and -1 marks only the write. A failed
    // write gives -2, and the callers use -3 when the exchange tables could not be built.
    if (!leido)
        return {leer, -1};
    inicio = Reloj::now();
    if (!GrabarImportacion(importacion, programa, usuario))
        return {leer, -2};
    return {leer, Ms(inicio)};
}

std::pair<double, double> MedirLineas(const fs::path& base, int lineas)
{
    // Each size gets its own folder, so one run never reads another's tables; every run writes
    // into the same program folder under base.
    const fs::path intercambio = base / ("lineas-" + std::to_string(lineas));
    fs::create_directories(intercambio);
    std::vector<std::vector<std::string>> filas;
    // Codes cycle through 997 subjects and 400 teachers, groups and rooms, so only the row count
    // grows; HORAS cycles from 1 to 7, and every row has sessions 11.
    for (int k = 0; k < lineas; ++k)
        filas.push_back({"A" + std::to_string(k % 997), "P" + std::to_string(k % 400),
                         "G" + std::to_string(k % 400), "R" + std::to_string(k % 400),
                         std::to_string(k % 7 + 1), "11"});
    if (!TablaConFilas(intercambio, "ASIGT",
                       {C("CASIG", 4),
                        C("CPROF", 4),
                        C("CGRUP", 4),
                        C("CAULA", 4),
                        {"HORAS", 'N', 4, 1},
                        C("SESIONES", 20)},
                       filas))
        return {-3, -3};
    return Importar(OrigenImportacion::Gestion2002, intercambio, base / "programa");
}

std::pair<double, double> MedirOrganizador(const fs::path& base, int filas, int maxGrupos)
{
    const fs::path intercambio =
        base / ("organizador-" + std::to_string(filas) + "-" + std::to_string(maxGrupos));
    fs::create_directories(intercambio);
    // The row count caps the groups too, so 300 rows with 400 allowed make 300 groups; rows then
    // reuse groups in turn through t % numGrupos.
    const int numGrupos = std::min(filas, maxGrupos);
    std::vector<std::vector<std::string>> grupos, tipos, cursos, conex;
    // Group g gets level N followed by g / 10 and course g % 10; for example, group 57 is level
    // N5, course 7.
    for (int g = 0; g < numGrupos; ++g)
        grupos.push_back({"G" + std::to_string(g), "M", "N" + std::to_string(g / 10),
                          std::to_string(g % 10), "A"});
    // Rebuilds the shift, level, course and group letter as one string, such as MN57A for group
    // 57, which becomes the first field of that group's TIPGRUP rows.
    const auto clave = [](int g) {
        return "MN" + std::to_string(g / 10) + std::to_string(g % 10) + "A";
    };
    std::vector<DefCampo> camposTipos = {C("TNCG", 10), C("TNC", 6)};
    // Twenty slots of subject, connection and split fields follow the two key fields, giving 62
    // fields in all.
    for (int d = 1; d <= 20; ++d) {
        camposTipos.push_back(C(("ASIG" + std::to_string(d)).c_str(), 4));
        camposTipos.push_back(C(("CON" + std::to_string(d)).c_str(), 2));
        camposTipos.push_back(C(("DIV" + std::to_string(d)).c_str(), 1));
    }
    for (int t = 0; t < filas; ++t) {
        const int g = t % numGrupos;
        std::vector<std::string> fila = {clave(g), "T" + std::to_string(t)};
        // Only some fields are filled: fila[2] is ASIG1, fila[3] CON1 and fila[5] ASIG2, and the
        // rest stay empty. With 300 groups and 3000 rows, row 2999 goes to group 299 with subject
        // A9.
        fila.resize(camposTipos.size());
        fila[2] = "A" + std::to_string(t / numGrupos);
        fila[3] = "1";
        fila[5] = "B" + std::to_string(t / numGrupos);
        tipos.push_back(std::move(fila));
        // Each row also adds a course subject for the same level and course, with 1 to 5 hours,
        // and a connection named after its type code plus 1, with NCON 0.
        cursos.push_back({"N" + std::to_string(g / 10), std::to_string(g % 10),
                          "A" + std::to_string(t / numGrupos), std::to_string(t % 5 + 1)});
        conex.push_back({"T" + std::to_string(t) + "1", "0"});
    }
    // If any of the four tables cannot be built, both figures are -3.
    if (!TablaConFilas(intercambio, "GRUPOST",
                       {C("ABREV", 4), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 1)},
                       grupos)
        || !TablaConFilas(intercambio, "TIPGRUP", camposTipos, tipos)
        || !TablaConFilas(intercambio, "ASIGCURT",
                          {C("NIVEL", 5), C("CURSO", 3), C("ASIG", 4), {"HORAS", 'N', 4, 1}},
                          cursos)
        || !TablaConFilas(intercambio, "CONEX", {C("TNCCON", 8), {"NCON", 'N', 4, 0}}, conex))
        return {-3, -3};
    return Importar(OrigenImportacion::Grupos, intercambio, base / "programa");
}

} // namespace

// Builds the program tables, fills the five exchange tables at the capacities, then times one read
// and one write of that import and the solution fill before the growth runs.
int main()
{
    CarpetaTemporal carpeta;
    const fs::path programa = carpeta.Ruta() / "programa";
    const fs::path intercambio = carpeta.Ruta() / "ZTEMP";
    fs::create_directories(programa);
    fs::create_directories(intercambio);
    InterlocutorMudo usuario;
    // Model memory has to be reserved before the working tables are created, and the import and
    // the session records below write into it.
    if (ReservarMemoria() != 1 || CrearTablas(programa, usuario) != 1)
        return 1;
    if (!Llenar(intercambio, "AsigNomt", {C("NOMBRE", 40), C("COD", 4), C("CODLARGO", 8)}, 1200)
        || !Llenar(intercambio, "GRUPOST",
                   {C("ABREV", 4), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 1)},
                   400)
        || !Llenar(intercambio, "proft", {C("ABREV", 4), C("NOMBRE", 40), C("DEPART", 40)}, 400)
        || !Llenar(intercambio, "aulat", {C("ABREV", 4), C("NOMBRE", 40), C("EDIFICIO", 1)}, 400)
        || !Llenar(intercambio, "ASIGT",
                   {C("CASIG", 4), C("CPROF", 4), C("CGRUP", 4), C("CAULA", 4),
                    {"HORAS", 'N', 4, 1}, C("SESIONES", 20)},
                   6000))
        return 1;

    const auto ms = Ms;
    auto inicio = Reloj::now();
    Importacion importacion;
    ErrorIntercambio error;
    if (!LeerImportacion(OrigenImportacion::Gestion2002, intercambio, 5, importacion, error))
        return 1;
    const double leer = ms(inicio);
    inicio = Reloj::now();
    if (!GrabarImportacion(importacion, programa, usuario))
        return 1;
    const double grabar = ms(inicio);

    for (int i = 0; i < 12000; ++i) {
        RegSesion& s = *PtrSesion(i);
        s.Asig = i % 6000;
        s.NomAsg = i % 1200;
        s.Prof = i % 400;
        s.Grup = i % 400;
        s.Aula = i % 400;
        s.Posicion = i % 60;
        s.Duracion = 2;
    }
    // Set to the last index filled, 11999.
    UltimaSesion = 11999;
    inicio = Reloj::now();
    if (!LlenarTablaSoluc(intercambio))
        return 1;
    const double soluc = ms(inicio);
    std::printf("{\"leer_importacion_ms\": %.1f, \"grabar_importacion_ms\": %.1f, "
                "\"llenar_soluc_12000_ms\": %.1f",
                leer, grabar, soluc);
    // -1 for the write: the import was refused when read.
    for (int lineas : {5000, 20000}) {
        // 5000 lines fit under the 6000 capacity and 20000 do not, so for 20000 the read is
        // refused and only its time is a real figure.
        const auto [l, g] = MedirLineas(carpeta.Ruta(), lineas);
        std::printf(", \"lineas_%d_leer_ms\": %.1f, \"lineas_%d_grabar_ms\": %.1f", lineas, l,
                    lineas, g);
    }
    // At most 400 groups (they fit), or as many groups as rows (3000 do not).
    for (const auto& [filas, grupos] : {std::pair{300, 400}, {3000, 400}, {3000, 3000}}) {
        // The group count printed is the one actually used, the smaller of the row count and the
        // cap.
        const auto [l, g] = MedirOrganizador(carpeta.Ruta(), filas, grupos);
        std::printf(", \"organizador_%d_%d_grupos_leer_ms\": %.1f, "
                    "\"organizador_%d_%d_grupos_grabar_ms\": %.1f",
                    filas, std::min(filas, grupos), l, filas, std::min(filas, grupos), g);
    }
    // Every figure is appended to the single JSON object that the first printf opened, so this
    // brace closes it.
    std::printf("}\n");
    LiberarMemoria();
    return 0;
}
