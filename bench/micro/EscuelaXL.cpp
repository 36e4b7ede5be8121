#include "EscuelaXL.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int Entidades = 400;
constexpr int PartesPorGrupo = 30; // of the 40 one-hour slots of the week
constexpr int FranjasPorDia = 8;

void Abreviatura(char (&abrev)[5], char letra, int k)
{
    char texto[8];
    std::snprintf(texto, sizeof texto, "%c%03d", letra, k);
    CopiarTexto(abrev, texto);
}

void Entidades400(RegEntidad* vec, int& cuenta, char letra)
{
    for (int k = 0; k < Entidades; ++k) {
        vec[k].Id = k;
        Abreviatura(vec[k].ABREV, letra, k);
        // A few prohibited and undesired cells so the strings are not uniform.
        vec[k].Preferencias[(k * 7) % 80] = 'x';
        vec[k].Preferencias[(k * 11 + 3) % 80] = 'p';
    }
    cuenta = Entidades;
}

void Lineas()
{
    for (int k = 0; k < CapAsig; ++k) {
        RegAsig& a = VecAsig[k];
        a.Id = k;
        a.IdxGrup = k % Entidades;
        a.IdxProf = (k * 7) % Entidades;
        a.IdxAula = (k * 13) % Entidades;
        a.IdxNomAsg = k % 50;
        char asig[8];
        std::snprintf(asig, sizeof asig, "M%03d", k % 50);
        CopiarTexto(a.ASIG, asig);
        CopiarTexto(a.GRUP, TextoDe(VecGrup[a.IdxGrup].ABREV));
        CopiarTexto(a.PROF, TextoDe(VecProf[a.IdxProf].ABREV));
        CopiarTexto(a.AULA, TextoDe(VecAula[a.IdxAula].ABREV));
        CopiarTexto(a.NHORAS, "3");
        // Connections of four lines each, numbers 1 to 999.
        if (k < 4 * 999)
            a.NCON = static_cast<std::int16_t>(1 + k / 4);
        if (k % 5 == 0)
            std::memcpy(a.Condiciones, "@x02", 4);
    }
    NumAsig = CapAsig;
}

} // namespace

std::vector<AnilloXL> CrearEscuelaXL()
{
    std::vector<AnilloXL> anillos;
    if (!ReservarMemoria())
        return anillos;
    InicializarSolucion(1);
    NumDias = 5;
    NumHoras = FranjasPorDia;
    UsarMediasHoras = 0;
    Entidades400(VecGrup, NumGrup, 'G');
    Entidades400(VecProf, NumProf, 'P');
    Entidades400(VecAula, NumAula, 'A');
    Lineas();

    // Part of group g in slot s: teacher g + s and room g + 3s keep every
    // slot free of clashes.
    auto indice = [](int g, int s) { return g * PartesPorGrupo + s; };
    for (int g = 0; g < Entidades; ++g)
        for (int s = 0; s < PartesPorGrupo; ++s) {
            const int i = indice(g, s);
            RegSesion& p = VecSesion[i];
            p.Asig = g * 15 + s / 2;
            p.NomAsg = p.Asig % 50;
            p.Grup = g;
            p.Prof = (g + s) % Entidades;
            p.Aula = (g + 3 * s) % Entidades;
            p.Duracion = 2;
            p.Siguiente = i;
        }
    UltimaSesion = Entidades * PartesPorGrupo - 1;

    for (int s = 0; s < PartesPorGrupo; ++s) {
        const int posicion = 2 * s;
        const int clase = s % 10;
        if (clase == 1 || clase == 3)
            continue; // second part of the ring of the slot before
        if (clase == 0 || clase == 2) {
            // Two parts of one session in consecutive hours.
            for (int g = 0; g < Entidades; ++g) {
                const int a = indice(g, s), b = indice(g, s + 1);
                VecSesion[b].Asig = VecSesion[a].Asig;
                VecSesion[b].NumParte = 1;
                VecSesion[a].Siguiente = b;
                VecSesion[b].Siguiente = a;
                anillos.push_back({a, posicion});
            }
        } else if (clase == 5) {
            // Connection rings: four groups at once.
            for (int g = 0; g < Entidades; g += 4) {
                for (int k = 0; k < 4; ++k)
                    VecSesion[indice(g + k, s)].Siguiente = indice(g + (k + 1) % 4, s);
                anillos.push_back({indice(g, s), posicion});
            }
        } else {
            for (int g = 0; g < Entidades; ++g)
                anillos.push_back({indice(g, s), posicion});
        }
    }
    return anillos;
}
