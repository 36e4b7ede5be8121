/*
 * Moves a session or a free text from one timetable cell to another by a mouse drag. ArmarArrastre
 * fills the shared OrigenArrastre when the button goes down, and SoltarArrastre reads it on
 * release. SoltarArrastre takes the source out with QuitarSesion and puts it at the target with
 * PonerSesion. When PonerSesion answers 0 or 2, it puts back the saved ring records, states, free
 * text and modified flag.
 */
#include "solution/Arrastre.h"

#include "solution/CeldaSoluc.h"
#include "solution/EstadoSoluc.h"
#include "solution/Primitivas.h"

#include "engine/Anillos.h"
#include "engine/Combinaciones.h"

#include "core/Cadena.h"
#include "core/TextosLibres.h"

#include <utility>
#include <vector>

// ArmarArrastre and SoltarArrastre share this, so a release is only meaningful after an arm.
// SoltarArrastre rewrites Dia and Celda to the session's first cell.
RegOrigenArrastre OrigenArrastre;

void ArmarArrastre(const RegEntidad* vec, int entidad, int dia, int celda)
{
    OrigenArrastre.Dia = dia;
    OrigenArrastre.Celda = celda;
    OrigenArrastre.Entidad = entidad;
    OrigenArrastre.Parte = ParteEnCelda(vec, entidad, dia, celda);
    OrigenArrastre.TextoLibre =
        vec && entidad >= 0 && entidad < CuentaDeVector(vec)
            ? BuscarTextoLibre(dia, celda, vec, entidad)
            : -1;
}

int SoltarArrastre(const RegEntidad* vec, int dia, int celda, Interlocutor& usuario,
                   const InformeColocacion& informe)
{
    RegOrigenArrastre& o = OrigenArrastre;
    if (dia == o.Dia && celda == o.Celda)
        return 0;
    if (o.Parte < 0 && o.TextoLibre < 0)
        return 0;
    BorrarCombinaciones(1);
    // Floored at 1 so the divisions below never divide by zero.
    const int celdasDia = std::max(CeldasDia(), 1);
    // The session as it stood, to put it back exactly when the move is
    // refused: taking it out clears its states and gives back its teacher.
    std::vector<std::pair<int, RegSesion>> antes;
    if (o.Parte >= 0) {
        // The ring is walked once: menor keeps its lowest index, primera its earliest placed cell,
        // and antes a copy of every record. 1000 means no part is placed, and then there is
        // nothing to move.
        int menor = o.Parte, primera = 1000;
        RecorrerAnillo(o.Parte, [&](int j, const RegSesion& s) {
            menor = std::min(menor, j);
            if (s.Posicion >= 0 && s.Posicion < primera)
                primera = s.Posicion;
            antes.emplace_back(j, s);
            return true;
        });
        if (primera == 1000)
            return 0;
        // The source becomes the session's first cell. With 20 cells a day, primera 47 gives day
        // 2, cell 7.
        o.Celda = primera % celdasDia;
        o.Dia = primera / celdasDia;
        RegCombinacion& r = TablaCombinaciones[RanuraCambios];
        // The move is logged in the change slot only while there is room; past MaxCambios it is
        // dropped.
        if (r.NumCambios >= 0 && r.NumCambios < MaxCambios)
            r.Cambios[r.NumCambios++] = Cambio{menor, -1, primera};
    }
    RegEntidad* propio = const_cast<RegEntidad*>(vec);
    TextoLibreCopiado = BuscarTextoLibre(o.Dia, o.Celda, vec, o.Entidad);
    SesionCopiada = ParteEnCelda(vec, o.Entidad, o.Dia, o.Celda);
    SesionSeleccionada = SesionCopiada;
    TextoLibreSeleccionado = RegTextoLibre{};
    TextoLibreSeleccionado.Posicion = -1;
    RegTextoLibre textoAntes{};
    if (const RegTextoLibre* t = TextoLibreCopiado >= 0 ? PtrTextoLibre(TextoLibreCopiado) : nullptr)
        TextoLibreSeleccionado = textoAntes = *t;
    // Put back at the end, so a refused move leaves the modified flag as it was.
    const bool modificada = SolucionModificada;
    QuitarSesion(propio, o.Entidad, o.Dia, o.Celda);
    const int a = PonerSesion(dia, celda, usuario, informe);
    // Any answer other than 0 or 2 means the session or text now stands at the target.
    if (a != 2 && a != 0)
        return a;
    // Positions are cleared before PonerCadena puts the chain back at its old first cell. The
    // saved states are copied after that call and ContarProfAsigProf, so the saved ones are kept.
    if (SesionCopiada >= 0) {
        for (auto& [j, s] : antes) {
            VecSesion[j] = s;
            VecSesion[j].Posicion = -1;
        }
        PonerCadena(SesionCopiada, o.Dia * celdasDia + o.Celda);
        ContarProfAsigProf(SesionCopiada);
        for (const auto& [j, s] : antes)
            VecSesion[j].Estado = s.Estado;
        SesionSeleccionada = SesionCopiada = -1;
        SeleccionarSesion(-1);
    } else if (TextoLibreCopiado >= 0) {
        // Back into its own slot, so the texts keep their order.
        *PtrTextoLibre(TextoLibreCopiado) = textoAntes;
        SeleccionarTextoLibre(TextoLibreCopiado);
    }
    SolucionModificada = modificada;
    return 2;
}
