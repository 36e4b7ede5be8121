#include "engine/VerCambios.h"

#include "engine/Anillos.h"
#include "engine/Valoracion.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <algorithm>

namespace {

constexpr int SesionSeparador = 20000;
constexpr int LargoCabecera = 4;

// The change entries of combination k that name a part in use: from the
// first on, at most MaxCambios, passing over separators and ending at the
// first -1.
std::vector<Cambio> Entradas(int k)
{
    std::vector<Cambio> entradas;
    if (k < 0 || k >= CapCombinaciones)
        return entradas;
    for (const Cambio& c : TablaCombinaciones[k].Cambios) {
        if (c.Sesion == -1)
            break;
        if (c.Sesion == SesionSeparador || c.Sesion < 0 || c.Sesion > UltimaSesion
            || !PtrSesion(c.Sesion))
            continue;
        entradas.push_back(c);
    }
    return entradas;
}

struct Vector
{
    RegEntidad* vec;
    int capacidad;
};

Vector VectorDe(int tipo)
{
    switch (tipo) {
    case TipoProf:
        return {VecProf, CapProf};
    case TipoGrupo:
        return {VecGrup, CapGrup};
    case TipoAula:
        return {VecAula, CapAula};
    default:
        return {nullptr, 0};
    }
}

RegEntidad* EntidadDe(int tipo, int e)
{
    const Vector v = VectorDe(tipo);
    if (!v.vec || e < 0 || e >= v.capacidad || !EsIndiceReal(e))
        return nullptr;
    return &v.vec[e];
}

// Whether a part counts for e in the marks: by its stacked fields only.
bool CuentaPara(const RegSesion& p, int tipo, int e)
{
    if (!EsParteReal(p))
        return false;
    switch (tipo) {
    case TipoProf:
        return p.Prof == e || p.ProfAsignado == e;
    case TipoGrupo:
        return p.Grup == e;
    case TipoAula:
        return p.Aula == e || p.AulaAsignada == e;
    default:
        return false;
    }
}

// Whether a part occupies e by any of its fields, reassignment included.
bool Ocupa(const RegSesion& p, int tipo, int e)
{
    switch (tipo) {
    case TipoProf:
        return p.ProfReasig == e || CuentaPara(p, tipo, e);
    case TipoGrupo:
        return p.GrupReasig == e || CuentaPara(p, tipo, e);
    case TipoAula:
        return p.AulaReasig == e || CuentaPara(p, tipo, e);
    default:
        return false;
    }
}

// The cells a part of a ring at ring position pos occupies, [desde, hasta).
// Every cell the part covers counts, so a part longer than one unit (a
// connection grid's block) marks all of its cells. Empty when pos is -1.
struct Tramo
{
    int desde = 0;
    int hasta = 0;
    bool Cubre(int x) const { return x >= desde && x < hasta; }
};

Tramo TramoDe(const RegSesion& p, int pos)
{
    if (pos < 0)
        return {};
    const int inicio = pos + (p.Desplazamiento + p.NumParte) * UnidadCeldas();
    return {inicio, inicio + std::max<int>(p.Duracion, 1)};
}

// What the entries of combination k do to entity e: for each part that
// counts for e, in entry order and ring order, the session of its entry and
// the cells it leaves and reaches. Gathered once per cell so that the marks
// and the look-ups do not walk every ring again.
struct MovimientoEntidad
{
    int sesion;
    Tramo origen;
    Tramo destino;
};

std::vector<MovimientoEntidad> Movimientos(int k, int tipo, int e)
{
    std::vector<MovimientoEntidad> movimientos;
    for (const Cambio& c : Entradas(k))
        RecorrerAnillo(c.Sesion, [&](int, const RegSesion& p) {
            if (CuentaPara(p, tipo, e))
                movimientos.push_back({c.Sesion, TramoDe(p, c.Origen), TramoDe(p, c.Destino)});
            return true;
        });
    return movimientos;
}

// BuscarCambioEnHora over the gathered moves.
int CambioEnHora(const std::vector<MovimientoEntidad>& movimientos, int x)
{
    int r = -1;
    for (const MovimientoEntidad& m : movimientos) {
        if (m.origen.Cubre(x))
            r = -2;
        if (m.destino.Cubre(x))
            return m.sesion;
    }
    return r;
}

void Anotar(std::vector<int>& lista, std::vector<char>& visto, int indice, int capacidad)
{
    if (indice < 0 || indice >= capacidad || !EsIndiceReal(indice) || visto[indice])
        return;
    visto[indice] = 1;
    lista.push_back(indice);
}

// e's part at cell y after the combination, or -1 when free.
int ParteDespues(const RegEntidad& entidad, const std::vector<MovimientoEntidad>& movimientos,
                 int y)
{
    const int r = CambioEnHora(movimientos, y);
    if (r >= 0)
        return r;
    if (r == -2 || !entidad.Celdas)
        return -1;
    const int c = entidad.Celdas[y];
    return c >= 0 && PtrSesion(c) ? c : -1;
}

MarcaCambio Marca(const std::vector<MovimientoEntidad>& movimientos, int y)
{
    bool origen = false, destino = false;
    for (const MovimientoEntidad& m : movimientos) {
        origen = origen || m.origen.Cubre(y);
        destino = destino || m.destino.Cubre(y);
    }
    if (origen && destino)
        return MarcaCambio::OrigenYDestino;
    if (origen)
        return MarcaCambio::Origen;
    return destino ? MarcaCambio::Destino : MarcaCambio::Ninguna;
}

// The subject of the first part of p's ring that occupies e (else of its
// first part of a real line).
std::string AbrevParte(int p, int tipo, int e)
{
    int elegida = -1, real = -1;
    RecorrerAnillo(p, [&](int j, const RegSesion& q) {
        if (EsParteReal(q) && real < 0)
            real = j;
        if (EsParteReal(q) && Ocupa(q, tipo, e)) {
            elegida = j;
            return false;
        }
        return true;
    });
    if (elegida < 0)
        elegida = real;
    if (elegida < 0)
        return {};
    const int nomAsg = VecSesion[elegida].NomAsg;
    if (nomAsg < 0 || nomAsg >= CapNomAsg || !EsIndiceReal(nomAsg))
        return {};
    return std::string(TextoDe(VecNomAsg[nomAsg].ABREV));
}

std::string Corto(std::string_view texto)
{
    return std::string(texto.substr(0, std::min<std::size_t>(texto.size(), LargoCabecera)));
}

} // namespace

EntidadesTocadas BuscarEntidadesTocadas(int k)
{
    EntidadesTocadas tocadas;
    std::vector<char> profes(std::max(CapProf, 0)), grupos(std::max(CapGrup, 0)),
        aulas(std::max(CapAula, 0));
    for (const Cambio& c : Entradas(k))
        RecorrerAnillo(c.Sesion, [&](int, const RegSesion& p) {
            Anotar(tocadas.profes, profes, PrimeraReal(p.ProfReasig, p.Prof, p.ProfAsignado),
                   CapProf);
            Anotar(tocadas.grupos, grupos, PrimeraReal(p.GrupReasig, p.Grup), CapGrup);
            Anotar(tocadas.aulas, aulas, PrimeraReal(p.AulaReasig, p.Aula, p.AulaAsignada),
                   CapAula);
            return true;
        });
    for (auto* lista : {&tocadas.profes, &tocadas.grupos, &tocadas.aulas})
        std::sort(lista->begin(), lista->end());
    return tocadas;
}

std::string RotuloEntidad(int tipo, int e)
{
    const RegEntidad* entidad = EntidadDe(tipo, e);
    if (!entidad)
        return {};
    std::string rotulo = " ";
    if (tipo == TipoProf) {
        rotulo += "(";
        rotulo += TextoDe(entidad->ABREV);
        rotulo += ")-";
        rotulo += TextoDe(entidad->NOMBRE);
    } else {
        rotulo += TextoDe(entidad->ABREV);
    }
    return rotulo;
}

int BuscarCambioEnHora(int tipo, int e, int x)
{
    return CambioEnHora(Movimientos(CombinacionActual, tipo, e), x);
}

CeldaCambio ContenidoCeldaCambio(int tipo, int e, int dia, int hora)
{
    CeldaCambio celda;
    const RegEntidad* entidad = EntidadDe(tipo, e);
    const int celdasDia = CeldasDia();
    if (!entidad || dia < 0 || dia >= std::clamp(NumDias, 0, MaxDias) || hora < 0
        || 2 * hora >= celdasDia)
        return celda;
    const RegEntidad* vec = VectorDe(tipo).vec;
    const int x = dia * celdasDia + hora * 2;
    const std::vector<MovimientoEntidad> movimientos = Movimientos(CombinacionActual, tipo, e);

    auto mitad = [&](int y, int parte, int textoLibre) {
        MitadCeldaCambio m;
        m.marca = Marca(movimientos, y);
        m.preferencia = entidad->Preferencias[y];
        if (parte >= 0) {
            m.texto = AbrevParte(parte, tipo, e);
            m.conParte = true;
        } else if (textoLibre >= 0) {
            m.texto = Corto(TextoDe(VecTextosLibres[textoLibre].Textos[0]));
        }
        return m;
    };

    const int p0 = ParteDespues(*entidad, movimientos, x);
    const int libre0 = BuscarTextoLibre(dia, hora * 2, vec, e);
    celda.arriba = mitad(x, p0, libre0);
    if (UsarMediasHoras) {
        const int p1 = ParteDespues(*entidad, movimientos, x + 1);
        const int libre1 = BuscarTextoLibre(dia, hora * 2 + 1, vec, e);
        const bool misma =
            p0 >= 0 && p1 >= 0
            && (p0 == p1
                || CompararCadenas(p0, p1, VecSesion[p0].Posicion, VecSesion[p1].Posicion));
        if (!misma || libre1 >= 0) {
            celda.abajo = mitad(x + 1, p1, libre1);
            celda.lineaMedia = celda.abajo.conParte;
        } else {
            celda.abajo = mitad(x + 1, -1, -1);
        }
    }
    return celda;
}

std::string CabeceraDiaCambio(int dia)
{
    if (dia < 0 || dia >= MaxDias)
        return {};
    return Corto(TextoDe(NombresDias[dia]));
}

std::string CabeceraHoraCambio(int hora)
{
    if (hora < 0 || 2 * hora >= NumFilasHoras)
        return {};
    return std::string(TextoDe(TablaHoras[2 * hora].Texto));
}

GeometriaVerCambios CalcularGeometriaVerCambios()
{
    GeometriaVerCambios g;
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int horas = std::clamp(NumHoras, 0, MaxHoras);
    g.altoFila = UsarMediasHoras ? 24 : 12;
    g.ancho = dias * 32 + 28;
    g.alto = 13 * horas + 21 + (UsarMediasHoras ? 12 * horas : 0);
    return g;
}

int RejillasPorFila(const GeometriaVerCambios& g, int anchoPagina)
{
    // A page narrower than one grid still holds one per row.
    return std::max(1, (anchoPagina - 20) / (g.ancho + 10));
}

PosicionRejilla ColocarRejilla(const GeometriaVerCambios& g, int anchoPagina, int k)
{
    const int n = RejillasPorFila(g, anchoPagina);
    const int fila = k / n, columna = k % n;
    return {(g.ancho + 5) * columna + 5, (g.alto + 20) * fila + 20, (g.alto + 20) * fila + 2};
}
