/*
 * Builds the summary shown beside a solution timetable: hours placed and unplaced, gaps, time at
 * school and reassigned sessions. ContarHorasEntidad walks an entity's half-hour cells day by day,
 * in bands split at the block limits. ContarReasignadas scans the session list.
 * TextoResumenHorario joins both into translated text, halving cell counts into hours.
 */
#include "solution/ResumenHorario.h"

#include "solution/CeldaSoluc.h"

#include "core/Cadena.h"
#include "core/Medidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstdio>

namespace {

// Any array other than the teachers' or the groups' counts as the rooms'.
int TipoDe(const RegEntidad* vec)
{
    return vec == VecProf ? TipoProf : vec == VecGrup ? TipoGrupo : TipoAula;
}

} // namespace

bool ContarHorasEntidad(const RegEntidad* vec, int e, int& permanencia, int& huecos, int& sinPoner,
                        int& puestas)
{
    if (e < 0 || e >= CuentaDeVector(vec) || vec[e].Id == Ninguno || !vec[e].Celdas)
        return false;
    // Refreshes the block limits read below, which split each day into bands.
    CalcularBloques();
    permanencia = huecos = sinPoner = puestas = 0;
    const int dia = CeldasDia();
    const int dias = dia > 0 ? CeldasSemana() / dia : 0;
    for (int d = 0; d < dias; ++d) {
        int primera = -1, ultima = -1, cuenta = 0;
        for (int h = 0; h < dia; ++h) {
            // A band starts at the day's first cell or at a block limit, and ends at the day's
            // last cell or just before a limit.
            bool empieza = h == 0, acaba = h == dia - 1;
            for (int b = 1; b < NumBloques && b < MaxLimitesBloques; ++b) {
                if (LimitesBloques[b] == h)
                    empieza = true;
                if (LimitesBloques[b] - 1 == h)
                    acaba = true;
            }
            if (empieza)
                primera = ultima = -1, cuenta = 0;
            if (vec[e].Celdas[d * dia + h] >= 0) {
                ++puestas;
                ++cuenta;
                if (primera < 0)
                    primera = h;
                ultima = h;
            }
            // Taken cells 1 and 4 of a band give span 4 and count 2, so permanence 4 and gaps 2; a
            // band with nothing taken adds nothing.
            if (acaba && primera >= 0) {
                const int tramo = ultima - primera + 1;
                permanencia += tramo;
                huecos += tramo - cuenta;
            }
        }
    }
    // Floored at 0 when more is placed than the entity's class hours.
    sinPoner = std::max(0, HorasClaseEntidad(TipoDe(vec), e) - puestas);
    return true;
}

int ContarReasignadas(const RegEntidad* vec, int e)
{
    int n = 0;
    // Stops at the first index with no record. Teachers and rooms match as original or as
    // assigned, groups only as their own, and the reassignment must lie below Indeterminado.
    for (int i = 0; i <= UltimaSesion; ++i) {
        const RegSesion* s = PtrSesion(i);
        if (!s)
            break;
        if (vec == VecProf) {
            if ((s->Prof == e || s->ProfAsignado == e) && s->ProfReasig >= 0
                && s->ProfReasig < Indeterminado)
                ++n;
        } else if (vec == VecGrup) {
            if (s->Grup == e && s->GrupReasig >= 0 && s->GrupReasig < Indeterminado)
                ++n;
        } else if ((s->Aula == e || s->AulaAsignada == e) && s->AulaReasig >= 0
                   && s->AulaReasig < Indeterminado) {
            ++n;
        }
    }
    return n;
}

bool TextoResumenHorario(int vista, int e, std::string& texto)
{
    if (vista < VistaProf || vista > VistaAulas)
        return false;
    const RegEntidad* vec = VectorDeVista(vista);
    if (CuentaDeVector(vec) == 0 || e < 0 || e >= CuentaDeVector(vec))
        return false;
    int permanencia = 0, huecos = 0, sinPoner = 0, puestas = 0;
    // The counts start at 0, so a slot not in use reports zeros.
    ContarHorasEntidad(vec, e, permanencia, huecos, sinPoner, puestas);
    const double x = ContarReasignadas(vec, e);
    std::string formato;
    char resultado[600];
    if (vec == VecProf) {
        const bool una = vista == VistaProf;
        formato = LiteralDeFormato(Traducir("SProfesor", "Profesor")) + ": %s\n"
                  + LiteralDeFormato(Traducir("SPuestas", "Puestas")) + ": %.1f \n"
                  + LiteralDeFormato(Traducir("SSinPoner", "Sin poner"))
                  + (una ? ": %.1f " : " :%.1f ") + "\n"
                  + LiteralDeFormato(Traducir("SHuecos", "Huecos")) + ": %.1f \n"
                  + LiteralDeFormato(Traducir("SPermanencia", "Permanencia"))
                  + (una ? ": %.1f " : " :%.1f ") + "\n"
                  + LiteralDeFormato(Traducir("SReasig", "Reasig")) + " : %.1f ";
        const std::string nombre(TextoDe(vec[e].NOMBRE));
        // Cells are half-hours, so 7 placed cells print as 3.5; text beyond the 600-byte buffer is
        // cut off.
        std::snprintf(resultado, sizeof resultado, formato.c_str(), nombre.c_str(), puestas * 0.5,
                      sinPoner * 0.5, huecos * 0.5, permanencia * 0.5, x);
    } else {
        formato = (vec == VecGrup ? LiteralDeFormato(Traducir("SGrupo", "Grupo"))
                                  : LiteralDeFormato(Traducir("SAula", "Aula")))
                  + ": %s\n" + LiteralDeFormato(Traducir("SPuestas", "Puestas")) + ": %.1f \n"
                  + LiteralDeFormato(Traducir("SSinPoner", "Sin poner")) + ": %.1f \n"
                  + LiteralDeFormato(Traducir("SReasig", "Reasig")) + ": %.1f ";
        const std::string abrev(TextoDe(vec[e].ABREV));
        // Groups and rooms show their abbreviation, without gaps or permanence.
        std::snprintf(resultado, sizeof resultado, formato.c_str(), abrev.c_str(), puestas * 0.5,
                      sinPoner * 0.5, x);
    }
    texto = resultado;
    return true;
}
