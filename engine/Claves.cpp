/*
 * Rebuilds the keys of the assignment lines in a fixed order: index fields resolved, session
 * notations decoded into the work records, old connection lists and grids dropped, members counted
 * per connection number, member lists reserved and filled, sessions summed per subject and group,
 * and each connection handed to DistribuirConexion for its grid. LineasPorConex is the shared
 * counter: ContarMiembros fills it, ReservarListas sizes the lists from it and refills it, and
 * each member list ends in a -1 entry that its readers stop at.
 */
#include "engine/Claves.h"

#include "engine/Avisos.h"
#include "engine/Conexiones.h"

#include "core/Busqueda.h"
#include "core/Condiciones.h"
#include "core/Interlocutor.h"
#include "core/PartesDeLineas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

std::int8_t LineasPorConex[NumConexiones] = {};
std::vector<std::uint16_t> FueraDeRejilla;

namespace {

// Loops over lines use this instead of NumAsig, so a negative count gives no lines and one above
// CapAsig never reads past the table.
int LineasEnUso()
{
    return std::clamp(NumAsig, 0, CapAsig);
}

bool ElementoConocido(std::uint8_t e)
{
    // Zero, ElemUsado and any other value are rejected, so decoding stops there and a fresh decode
    // never holds ElemUsado.
    return (e >= 1 && e <= 19) || e == ElemAbre || e == ElemCierra || e == ElemPunto;
}

// Releases the member list and the grid of every connection, keeping its
// colours: they belong to the data, the lists and grids to the keys.
void VaciarListasConex()
{
    for (int n = 0; n < NumConexiones; ++n) {
        RegConex& c = VecConex[n];
        delete[] c.Lineas;
        c.Lineas = nullptr;
        delete[] c.Rejilla;
        c.Rejilla = nullptr;
        c.NumFilas = c.NumColumnas = 0;
        c.Flexible = 0;
    }
}

// Counts the lines of every connection number; answers the first number
// named by more than MaxMiembrosConex lines, or -1.
int ContarMiembros(int lineas)
{
    // The three passes decide which overflow is reported first: numbers of lines without a
    // flexible connection, then flexible numbers, then the NCON of lines that also have one. Each
    // line still adds once per number it names, so without an overflow the counts equal what
    // ReservarListas writes.
    std::memset(LineasPorConex, 0, sizeof LineasPorConex);
    auto sumar = [](int n) {
        if (!EsConexion(n))
            return false;
        return ++LineasPorConex[n] > MaxMiembrosConex;
    };
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        if (a.NCON != Ninguno && a.NCONFLEX == Ninguno && sumar(a.NCON))
            return a.NCON;
    }
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        if (a.NCONFLEX != Ninguno && sumar(a.NCONFLEX))
            return a.NCONFLEX;
    }
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        if (a.NCON != Ninguno && a.NCONFLEX != Ninguno && sumar(a.NCON))
            return a.NCON;
    }
    return -1;
}

bool ReservarListas(int lineas)
{
    for (int n = 0; n < NumConexiones; ++n) {
        if (LineasPorConex[n] <= 0)
            continue;
        // One entry more than the members, for the -1 terminator: 3 members give 4 entries, the
        // last staying -1 after filling.
        const int entradas = LineasPorConex[n] + 1;
        VecConex[n].Lineas = new (std::nothrow) std::int32_t[entradas];
        if (!VecConex[n].Lineas)
            return false;
        std::fill_n(VecConex[n].Lineas, entradas, -1);
    }
    // The counts are reused as fill positions; after the loop each is back to its member count.
    std::memset(LineasPorConex, 0, sizeof LineasPorConex);
    auto anadir = [](int n, int linea, int flexible) {
        if (!EsConexion(n) || !VecConex[n].Lineas)
            return;
        VecConex[n].Lineas[LineasPorConex[n]++] = linea;
        // A number named as NCON by one line and as NCONFLEX by another keeps the flag of the last
        // line added, in line order.
        VecConex[n].Flexible = flexible;
    };
    for (int i = 0; i < lineas; ++i) {
        anadir(VecAsig[i].NCON, i, 0);
        anadir(VecAsig[i].NCONFLEX, i, 1);
    }
    return true;
}

void ContarSesionesAsigGrupo(int lineas)
{
    // The sessions of every subject and group, summed in one pass; without
    // memory for the sums, line against line.
    auto clave = [](const RegAsig& a) {
        // Subject index in the high 32 bits, group as an unsigned 32-bit value in the low ones, so
        // two lines share a key only with the same subject and group.
        return (static_cast<std::int64_t>(a.IdxNomAsg) << 32)
               ^ static_cast<std::uint32_t>(a.IdxGrup);
    };
    try {
        std::unordered_map<std::int64_t, int> sumas;
        for (int k = 0; k < lineas; ++k)
            if (VecAsig[k].IdxGrup != Ninguno)
                sumas[clave(VecAsig[k])] += VecDatosAsig[k].NumSesiones;
        for (int i = 0; i < lineas; ++i)
            if (VecAsig[i].IdxGrup != Ninguno)
                VecDatosAsig[i].SesionesAsigGrupo = sumas[clave(VecAsig[i])];
    } catch (const std::bad_alloc&) {
        // Same sums in O(lines²): an equal key implies the same group, never Ninguno, so lines
        // without a group never join a sum.
        for (int i = 0; i < lineas; ++i) {
            if (VecAsig[i].IdxGrup == Ninguno)
                continue;
            int suma = 0;
            for (int k = 0; k < lineas; ++k)
                if (clave(VecAsig[k]) == clave(VecAsig[i]))
                    suma += VecDatosAsig[k].NumSesiones;
            VecDatosAsig[i].SesionesAsigGrupo = suma;
        }
    }
    // Inside a connection the connected sessions of lines of one subject and
    // group happen together, so they count once: the widest of them.
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        if (!EsConexion(a.NCON) || !VecConex[a.NCON].Lineas)
            continue;
        const std::int32_t* miembros = VecConex[a.NCON].Lineas;
        int mayorCon = 0;
        int resto = 0;
        for (int k = 0; k < MaxMiembrosConex && miembros[k] >= 0; ++k) {
            const int m = miembros[k];
            if (m >= lineas || VecAsig[m].IdxNomAsg != a.IdxNomAsg
                || VecAsig[m].IdxGrup != a.IdxGrup)
                continue;
            const RegDatosAsig& d = VecDatosAsig[m];
            mayorCon = std::max(mayorCon, d.NumSesionesCon);
            resto += d.NumSesiones - d.NumSesionesCon;
        }
        // Overwrites the sum found above: two members of one subject and group with 3 sessions
        // each, 2 of them connected, give 2 + (1 + 1) = 4 instead of 6; lines of that subject and
        // group outside the connection no longer add.
        VecDatosAsig[i].SesionesAsigGrupo = mayorCon + resto;
    }
}

} // namespace

int DecodificarNotacion(std::string_view notacion, std::uint8_t* destino)
{
    // Zero-filling one byte past the last storable element leaves every result ended by 0, which
    // the counting loop in AsignarClaves stops at.
    std::memset(destino, 0, MaxElementosSesion + 1);
    int n = 0;
    for (; n < MaxElementosSesion; ++n) {
        const std::uint8_t e = ElementoPatron(notacion, n);
        if (!ElementoConocido(e))
            break;
        destino[n] = e;
    }
    return n;
}

int AsignarClaves(Interlocutor& usuario)
{
    if (!ClavesPendientes)
        return 1;
    if (!VecAsig || !VecConex)
        return 0;
    usuario.Estado(Traducir("STrabajando", " - Trabajando . . ."));
    MientrasOcupado ocupado(usuario);

    bool reservado = ReservarDatosAsig();
    try {
        // Resized to CapAsig zeros on every call, so no bit of the previous assignment survives.
        FueraDeRejilla.assign(CapAsig, 0);
    } catch (const std::bad_alloc&) {
        reservado = false;
    }
    if (!reservado) {
        MemoriaInsuficiente(usuario, "EN ASIGNACLAV 1");
        return 0;
    }

    const int lineas = LineasEnUso();
    const IndicesLineas indices;
    for (int i = 0; i < lineas; ++i)
        ResolverIndicesLinea(VecAsig[i], indices);

    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        RegDatosAsig& d = VecDatosAsig[i];
        d.NumSesiones = d.NumSesionesCon = d.SesionesAsigGrupo = 0;
        d.MarcaConex = 0;
        d.AsigProf = FilaAsigProf(a);
        d.NumSesiones = DecodificarNotacion(TextoDe(a.SESI), d.Sesi);
        DecodificarNotacion(TextoDe(a.SESICON), d.SesiCon);
        // Only length elements count as connected sessions: a decoded SesiCon of 2, ElemAbre, 3,
        // ElemCierra gives NumSesionesCon 2.
        for (int e = 0; e < MaxElementosSesion && d.SesiCon[e]; ++e)
            if (d.SesiCon[e] != ElemPunto && d.SesiCon[e] != ElemAbre && d.SesiCon[e] != ElemCierra)
                ++d.NumSesionesCon;
    }

    // Old lists and grids describe the previous keys: none survives a
    // rebuild, not even a failed one.
    VaciarListasConex();
    const int desbordada = ContarMiembros(lineas);
    if (desbordada >= 0) {
        // The translated format has the default's conversions: one %d.
        const std::string formato = TraducirFormato(
            "SDemasAsigConect", "Demasiadas asignaturas conectadas (mas de 100) en conexión %d");
        char texto[600];
        std::snprintf(texto, sizeof texto, formato.c_str(), desbordada);
        usuario.Avisar(Titulo::Atencion, texto);
        LimpiarDatosAsig();
        return 0;
    }

    // Partial lists and the work records are released, so the next call reserves them again.
    if (!ReservarListas(lineas)) {
        MemoriaInsuficiente(usuario, "EN ASIGNACLAV 2");
        VaciarListasConex();
        LiberarDatosAsig();
        return 0;
    }

    ContarSesionesAsigGrupo(lineas);

    for (int n = 0; n < NumConexiones; ++n) {
        DistribuirConexion(n, usuario);
        // The grid builder releases the work records when a grid cannot be
        // reserved, after telling the user.
        if (!VecDatosAsig)
            return 0;
    }

    usuario.Estado("");
    return 1;
}

void LiberarDatosAsig()
{
    delete[] VecDatosAsig;
    VecDatosAsig = nullptr;
}

float ContarLineasConex(int n)
{
    if (!VecConex || !EsConexion(n) || !VecConex[n].Lineas)
        return 0;
    int k = 0;
    while (k < MaxMiembrosConex && VecConex[n].Lineas[k] != -1)
        ++k;
    return static_cast<float>(k);
}

void AsignarAsigProfParte(int s)
{
    if (!PtrSesion(s) || s < 0)
        return;
    // A negative answer means no teacher column to count, and nothing changes.
    const int t = AsigProfDeParte(VecSesion, s);
    if (t >= 0)
        ++VecAsigProf[VecSesion[s].AsigProf].Usos[t];
}
