#include "EscuelaHolgada.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Materia
{
    const char* abrev;
    const char* sesiones;
    int horas;
    const char* aula; // "" the group's own room, else the shared rooms' letter
    int grupos;       // groups one teacher takes
};

// 29 hours a week in a 35-hour week.
const Materia Materias[] = {
    {"MAT", "1111", 4, "", 4}, {"LEN", "1111", 4, "", 4}, {"ING", "111", 3, "", 6},
    {"FIS", "21", 3, "L", 6},  {"HIS", "111", 3, "", 6},  {"BIO", "111", 3, "", 6},
    {"EF", "2", 2, "E", 9},    {"MUS", "11", 2, "", 9},   {"TEC", "2", 2, "T", 9},
    {"ART", "11", 2, "", 9},   {"REL", "1", 1, "", 18},
};

// Abbreviations hold four characters: every name built here fits.
int Entidad(RegEntidad* vec, int& cuenta, const std::string& abrev, int maxh)
{
    const int k = cuenta++;
    vec[k].Id = k;
    vec[k].N = k + 1;
    CopiarTexto(vec[k].ABREV, abrev);
    CopiarTexto(vec[k].NOMBRE, abrev);
    vec[k].MAXHDIA = maxh;
    vec[k].MINHDIA = 0;
    return k;
}

} // namespace

int GruposDeNivel(char nivel)
{
    switch (nivel) {
    case 'S':
        return 8;
    case 'L':
        return 80;
    default:
        return 24;
    }
}

int CrearEscuelaHolgada(int grupos, std::uint32_t semilla, int horas, double carga)
{
    if (!ReservarMemoria())
        return 0;
    InicializarSolucion(1);
    std::mt19937 azar(semilla);
    NumDias = 5;
    NumHoras = horas;
    UsarMediasHoras = 0;
    for (int& c : Cortes)
        c = 0;
    Cortes[0] = 4; // morning and afternoon bands

    for (const Materia& m : Materias) {
        const int k = NumNomAsg++;
        VecNomAsg[k].Id = k;
        CopiarTexto(VecNomAsg[k].ABREV, m.abrev);
        CopiarTexto(VecNomAsg[k].NOMBRE, m.abrev);
        VecNomAsg[k].POND = 3;
    }
    const int especiales = (grupos + 5) / 6;
    for (int g = 0; g < grupos; ++g) {
        Entidad(VecGrup, NumGrup, "G" + std::to_string(g), 0);
        Entidad(VecAula, NumAula, "R" + std::to_string(g), 0);
    }
    for (const char* a : {"L", "E", "T"})
        for (int k = 0; k < especiales; ++k)
            Entidad(VecAula, NumAula, std::string(a) + std::to_string(k), 0);

    for (int m = 0; m < static_cast<int>(std::size(Materias)); ++m) {
        const Materia& materia = Materias[m];
        const int porProfe = std::max(1, static_cast<int>(materia.grupos * carga));
        const int profes = (grupos + porProfe - 1) / porProfe;
        std::vector<int> pool;
        for (int k = 0; k < profes; ++k) {
            const int t =
                Entidad(VecProf, NumProf, std::string(materia.abrev, 2) + std::to_string(k), 6);
            pool.push_back(t);
            // One afternoon a week each teacher would rather not teach, and
            // one hour it cannot.
            const int dia = static_cast<int>(azar() % 5);
            const int d = 2 * NumHoras;
            for (int x = 8; x < d; ++x)
                VecProf[t].Preferencias[dia * d + x] = 'p';
            VecProf[t].Preferencias[static_cast<int>(azar() % static_cast<unsigned>(5 * d))] = 'x';
        }
        for (int g = 0; g < grupos; ++g) {
            const int k = NumAsig++;
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, materia.abrev);
            CopiarTexto(a.GRUP, VecGrup[g].ABREV);
            CopiarTexto(a.PROF, VecProf[pool[static_cast<std::size_t>(g / porProfe)]].ABREV);
            const std::string aula = materia.aula[0]
                                         ? std::string(materia.aula) + std::to_string(g / 6)
                                         : "R" + std::to_string(g);
            CopiarTexto(a.AULA, aula);
            CopiarTexto(a.SESI, materia.sesiones);
            CopiarTexto(a.NHORAS, std::to_string(materia.horas));
            a.NCON = Ninguno;
            a.NCONFLEX = Ninguno;
            a.NIVELCON = Ninguno;
        }
    }
    HayDatos = true;
    ClavesPendientes = true;
    return 1;
}
