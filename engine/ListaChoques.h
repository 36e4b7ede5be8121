#pragma once

// What the three files of the clash test share (the room choice in
// EleccionAulas.cpp, the clash list in ListaChoques.cpp, the evaluation in
// Choques.cpp): the clash list of one evaluation and the clash test over it.
// The rest of the engine uses Choques.h.

#include "engine/Anillos.h"
#include "engine/Choques.h"
#include "engine/EstadoBusqueda.h"

#include "core/Cadena.h"
#include "core/Modelo.h"

#include <cstddef>
#include <vector>

class AnfitrionGeneracion;
struct EstadoBusqueda;

namespace detalle_choques {

int Cuenta(const int* lista);

// The clash list of one evaluation as BuscarChoques fills it. Over a list
// the evaluation emptied (Evaluar), it keeps the count of entries and, for
// each ring in the list, the first entry that holds it, so that adding a
// session asks no other entry: AnadirChoque appends at the first empty entry
// and never empties one, so the entries stand together from the first, and a
// part of the ring is among the first ten exactly when the ring's first
// entry is. A ring that does not close, and any other list, take
// AnadirChoque itself.
class ListaChoques
{
public:
    ListaChoques(TrabajoChoques& trabajo, int* lista, bool vacia)
        : Marcas(trabajo.Marcas), SelloLista(trabajo.SelloLista), lista_(lista), rapida_(vacia)
    {
        if (!rapida_)
            return;
        if (++SelloLista == 0) {
            for (MarcaLista& m : Marcas)
                m.sello = 0;
            SelloLista = 1;
        }
    }

    // AnadirChoque(lista, i).
    int Anadir(int i)
    {
        if (!rapida_)
            return AnadirChoque(lista_, i);
        if (i < 0 || !PtrSesion(i))
            return 0;
        // The head is a part of i's ring: the ring of i is the head's.
        const int anillo = IdAnillo(i);
        if (anillo < 0) {
            const int r = AnadirChoque(lista_, i);
            if (n_ < CapListaChoques && lista_[n_] != -1)
                Marcar(n_++);
            return r;
        }
        MarcaLista& m = Marca(anillo);
        if (m.sello == SelloLista && m.entrada < 10)
            return 0;
        if (n_ >= CapListaChoques)
            return 0;
        lista_[n_] = CabezaDe(i);
        if (m.sello != SelloLista)
            m = {SelloLista, n_};
        ++n_;
        return 1;
    }

    int* Datos() const { return lista_; }

    // Cuenta(lista).
    int Entradas() const { return rapida_ ? n_ : Cuenta(lista_); }

private:
    std::vector<MarcaLista>& Marcas; // by IdAnillo, the run's
    unsigned& SelloLista;

    // The mark of a ring (an IdAnillo, below CapSesion). The marks are
    // grown to the rings asked for, the school's parts at least, not made
    // for the whole capacity: a mark counts only under the list's stamp,
    // which every list moves, so a new one needs no clearing but its own.
    MarcaLista& Marca(int anillo) { return EntradaPorParte(Marcas, anillo); }

    void Marcar(int k)
    {
        const int anillo = IdAnillo(lista_[k]);
        if (anillo >= 0 && Marca(anillo).sello != SelloLista)
            Marca(anillo) = {SelloLista, k};
    }

    int* lista_;
    bool rapida_;
    int n_ = 0;
};

// The cells a part covers from its start: its length, or the rest of its
// ring's parts for a part of a longer session.
inline int LargoParte(const RegSesion& parte)
{
    const int unidad = UnidadCeldas();
    return parte.Duracion > unidad ? parte.Duracion : (parte.NumPartes - parte.NumParte) * unidad;
}

// The rules of the clash test over two parts, written once: the search's
// clash test and the placement test (PruebaColocacion.h) ask them.

// Whether a part of length len starting at cell h of its day diaParte
// leaves the day the ring starts on (dia0), ends past the day's end, or
// crosses a cut it could have kept within a band. limites: the n limits of
// the bands (LimitesBandas).
bool FueraDeDia(int h, int len, int diaParte, int dia0, int dia, const int* limites, int n);
// Whether a session of the part's subject and group on the day, of whose
// ring otra is the part of that subject, keeps parte off the day when
// parte goes in after it: unless parte is of type 'B' or both are of type
// 'G'.
bool ChocaMismaAsignatura(const RegSesion& parte, const RegSesion& otra);
// Whether part otra, of parte's teacher in the same band of the day, keeps
// parte off it when parte goes in after it: with the building changes at
// the cuts only (EdificioCortes), parte's line names a building and otra
// stands in another. Only a part with a teacher of its own is asked.
bool EdificioRehusa(const RegSesion& parte, const RegSesion& otra);
// The cells of day dia0 of teacher maestro that hold a part of another
// type than 'G' (those its hours per day count), but those of ring anillo
// (-1 none).
int CeldasQueCuentan(const RegEntidad* maestro, int dia0, int anillo);

// BuscarChoques over an evaluation's clash list, with the limits of the
// day's bands (LimitesBandas).
int BuscarChoquesEn(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i, int p,
                    ListaChoques& lista, int nivPrefer, const int* limites, int n);

// Whether the evaluation of s's ring at p cannot answer free whatever rooms
// it chooses (the cells of every part found free beforehand).
bool ImposibleSinAulas(TrabajoChoques& trabajo, int s, int p, int nivPrefer);

} // namespace detalle_choques
