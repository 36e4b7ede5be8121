/*
 * Edits the solution in place: reassigns the teacher, group and room of an unplaced session and of
 * related parts of its ring, splits a multi-part session into single parts, and writes free texts
 * into cells. Rings are followed through Siguiente by PartesAnillo. Reassignment resolves every
 * name, then asks about every clash, and only then writes, so a refusal changes nothing. Each
 * successful edit sets SolucionModificada.
 */
#include "solution/EditarSesion.h"

#include "solution/CeldaSoluc.h"
#include "solution/Primitivas.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cstdio>
#include <vector>

namespace {

bool Real(int i)
{
    // Negative values and Indeterminado or above count as no entity.
    return i >= 0 && i < Indeterminado;
}

// The parts of the ring of s, s first; a ring from a damaged file need not
// close, so no more links than the array holds.
std::vector<int> PartesAnillo(int s)
{
    std::vector<int> partes;
    int q = s;
    for (int n = 0; n < CapSesion; ++n) {
        const RegSesion* p = q >= 0 && q <= UltimaSesion ? PtrSesion(q) : nullptr;
        if (!p)
            break;
        partes.push_back(q);
        q = p->Siguiente;
        if (q == s)
            break;
    }
    return partes;
}

bool DeLineaReal(const RegSesion& p)
{
    return Real(p.Asig);
}

std::string Recortado(std::string_view nombre)
{
    // Keeps the first 4 characters and trims both ends: " AB x" gives " AB " and then "AB".
    std::string texto(nombre.substr(0, 4));
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    while (!texto.empty() && texto.front() == ' ')
        texto.erase(texto.begin());
    return texto;
}

std::string AbrevDe(const RegEntidad* vec, int i)
{
    // "----" stands for an index that is not real or lies beyond the array's count.
    return Real(i) && i < CuentaDeVector(vec) ? std::string(TextoDe(vec[i].ABREV)) : "----";
}

std::string AsigDe(const RegSesion& p)
{
    return Real(p.NomAsg) && p.NomAsg < NumNomAsg ? std::string(TextoDe(VecNomAsg[p.NomAsg].ABREV))
                                                  : std::string();
}

// Resolves a name to an entity of vec: Ninguno for an empty name; false,
// after telling the user, when no entity has that abbreviation.
bool Resolver(const RegEntidad* vec, std::string_view nombre, const char* clave,
              const char* porDefecto, int& indice, Interlocutor& usuario)
{
    const std::string texto = Recortado(nombre);
    indice = Ninguno;
    // An empty name is no error: the index stays Ninguno, which later clears that reassignment.
    if (texto.empty())
        return true;
    indice = BuscarEntidad(vec, texto, Ninguno, CuentaDeVector(vec));
    // A pattern matching several entities is no entity to reassign to.
    if (!Real(indice)) {
        usuario.Avisar(Titulo::Atencion, Traducir(clave, porDefecto));
        return false;
    }
    return true;
}

bool Acepta(Interlocutor& usuario, const std::string& texto)
{
    return usuario.PreguntarSiNo(Titulo::Advertencia, texto) == Respuesta::Si;
}

int ProfEfectivo(const RegSesion& p)
{
    // The reassigned teacher, else the part's own, else ProfAsignado even when that is not real;
    // callers check Real on the result.
    return Real(p.ProfReasig) ? p.ProfReasig : Real(p.Prof) ? p.Prof : p.ProfAsignado;
}

} // namespace

int ReasignarSesion(int s, std::string_view prof, std::string_view grup, std::string_view aula,
                    Interlocutor& usuario)
{
    const RegSesion* sesion = s >= 0 && s <= UltimaSesion ? PtrSesion(s) : nullptr;
    // Only a session with a negative Posicion is edited. Results: 0 nothing done, -1 unknown name,
    // -2 the user said No, 1 written.
    if (!sesion || sesion->Posicion >= 0)
        return 0;
    int t = Ninguno, g = Ninguno, a = Ninguno;
    // Short-circuit order: the first unknown name stops the check and only its warning is shown.
    if (!Resolver(VecProf, prof, "SProfDesc", "Profesor desconocido.", t, usuario)
        || !Resolver(VecGrup, grup, "SGrupDesc", "Grupo desconocido.", g, usuario)
        || !Resolver(VecAula, aula, "SAulaDesc", "Aula desconocida.", a, usuario))
        return -1;
    const std::vector<int> anillo = PartesAnillo(s);
    // Every clash is asked before anything changes, so that a No leaves the
    // session as it was.
    for (int q : anillo) {
        const RegSesion& p = *PtrSesion(q);
        // Skips s itself, parts without a real Asig, and the whole teacher check when no teacher
        // was named.
        if (q == s || !DeLineaReal(p) || !Real(t))
            continue;
        // A clash is t in any of the three teacher fields; the break below means only the first
        // clashing part is asked about.
        if (p.ProfReasig == t || p.Prof == t || p.ProfAsignado == t) {
            const int grupo = Real(p.GrupReasig) ? p.GrupReasig : p.Grup;
            if (!Acepta(usuario, RellenarTexto(Traducir("SProfReasig",
                                                          "El profesor reasignado tiene %s del "
                                                          "grupo %s en esa misma sesión.\\n "
                                                          "¿Efectuar el cambio?."),
                                          {AsigDe(p), AbrevDe(VecGrup, grupo)})))
                return -2;
            break;
        }
    }
    for (int q : anillo) {
        const RegSesion& p = *PtrSesion(q);
        if (q == s || !DeLineaReal(p) || !Real(g))
            continue;
        // Unlike the teacher and room checks, a group clash needs the part's own Grup to be g and
        // the part not already reassigned to g.
        if (p.GrupReasig != g && p.Grup == g) {
            // The teacher named in the question: the reassigned one, else the assigned one when
            // the part's own is Indeterminado, else the part's own.
            const int profesor = Real(p.ProfReasig)                                 ? p.ProfReasig
                                 : p.Prof == Indeterminado && Real(p.ProfAsignado) ? p.ProfAsignado
                                                                                    : p.Prof;
            if (!Acepta(usuario, RellenarTexto(Traducir("SGrupReasig",
                                                          "El grupo reasignado tiene %s del "
                                                          "profesor %s en esa misma sesión.\\n "
                                                          "¿Efectuar el cambio?."),
                                          {AsigDe(p), AbrevDe(VecProf, profesor)})))
                return -2;
            break;
        }
    }
    for (int q : anillo) {
        const RegSesion& p = *PtrSesion(q);
        if (q == s || !DeLineaReal(p) || !Real(a))
            continue;
        if (p.AulaReasig == a || p.Aula == a || p.AulaAsignada == a) {
            const int grupo = Real(p.GrupReasig) ? p.GrupReasig : p.Grup;
            if (!Acepta(usuario, RellenarTexto(Traducir("SAulaReasig",
                                                          "El aula reasignada tiene %s del "
                                                          "profesor %s grupo %s en esa misma "
                                                          "sesión.\\n ¿Efectuar el cambio?."),
                                          {AsigDe(p), AbrevDe(VecProf, ProfEfectivo(p)),
                                           AbrevDe(VecGrup, grupo)})))
                return -2;
            break;
        }
    }
    const int cadena = sesion->NumCadena;
    const auto deLaCadena = [&](int q, const RegSesion& p) {
        // Without a chain (NumCadena Ninguno) only s itself counts; with one, every real part with
        // the same NumCadena.
        return DeLineaReal(p) && (cadena == Ninguno ? q == s : p.NumCadena == cadena);
    };
    // The room follows the teacher: s's teacher is taken before the change.
    const int profesorDeS = ProfEfectivo(*sesion);
    for (int q : anillo) {
        RegSesion& p = *PtrSesion(q);
        const bool cadenaDeS = deLaCadena(q, p);
        // Parts taught by s's effective teacher take the new room too, even outside the chain.
        const bool mismoProf = DeLineaReal(p) && Real(profesorDeS) && ProfEfectivo(p) == profesorDeS;
        if (cadenaDeS) {
            // Teacher and group are written only on the chain; an empty name writes Ninguno,
            // clearing an earlier reassignment.
            p.ProfReasig = t;
            p.GrupReasig = g;
        }
        if (cadenaDeS || mismoProf)
            p.AulaReasig = a;
    }
    SolucionModificada = true;
    return 1;
}

bool PuedeDisgregarse(int s)
{
    const RegSesion* sesion = s >= 0 && s <= UltimaSesion ? PtrSesion(s) : nullptr;
    // Splittable: no NConFlex and a ring of at least two parts.
    return sesion && sesion->NConFlex == Ninguno && PartesAnillo(s).size() > 1;
}

int DisgregarSesion(int s)
{
    if (!PuedeDisgregarse(s))
        return 0;
    const RegSesion& sesion = *PtrSesion(s);
    std::vector<int> partes;
    const int conexion = sesion.NCon;
    // Without a connection the parts are s's ring; with one, every session sharing its NCon across
    // the whole array, in index order.
    if (conexion == Ninguno) {
        partes = PartesAnillo(s);
    } else {
        for (int i = 0; i <= UltimaSesion; ++i)
            if (PtrSesion(i)->NCon == conexion)
                partes.push_back(i);
    }
    // A placed or fixed session is split where it stands: each part keeps
    // its cells, its position (its offset becomes 0 with its own ring) and
    // its state.
    std::vector<int> siguientes(partes.size());
    if (conexion != Ninguno) {
        // A connection index outside 0 to 999 or no VecConex gives 0 rows, which makes the check
        // below return 0.
        const RegConex* conex = conexion >= 0 && conexion < 1000 && VecConex ? &VecConex[conexion]
                                                                            : nullptr;
        const int filas = conex ? conex->NumFilas : 0;
        // The parts of a connection column lie one after another, row 0
        // first: each links to the one before it, the first to the last of
        // its column. A layout that does not hold this would join parts of
        // other sessions into one ring, so nothing is split then.
        for (std::size_t k = 0; k < partes.size(); ++k) {
            const int i = partes[k];
            const RegSesion& p = *PtrSesion(i);
            // With 3 rows and a column starting at index 10: the part at 10 (row 0) links to 12,
            // 11 links to 10 and 12 to 11, closing the column's ring.
            const int j = p.FilaConex == 0 ? i + filas - 1 : i - 1;
            const RegSesion* q = j >= 0 && j <= UltimaSesion ? PtrSesion(j) : nullptr;
            // Every part is checked before any is written, so returning 0 here leaves all of them
            // untouched.
            if (filas < 1 || !q || q->NCon != conexion || q->ColumnaConex != p.ColumnaConex)
                return 0;
            siguientes[k] = j;
        }
    } else {
        for (std::size_t k = 0; k < partes.size(); ++k)
            siguientes[k] = partes[k];
    }
    for (std::size_t k = 0; k < partes.size(); ++k) {
        RegSesion& p = *PtrSesion(partes[k]);
        // Each part becomes part 0 of 1, outside any chain, with offset 0.
        p.NumParte = 0;
        p.NumPartes = 1;
        p.NumCadena = Ninguno;
        p.Desplazamiento = 0;
        p.MarcaRegen = 1;
        p.Siguiente = siguientes[k];
        if (conexion != Ninguno)
            if (RegCeldaConex* celda = PtrCeldaConex(conexion, p.FilaConex, p.ColumnaConex)) {
                celda->NumParte = 0;
                celda->NumPartes = 1;
            }
    }
    SolucionModificada = true;
    return 1;
}

void AvisarLimiteTextosLibres(Interlocutor& usuario)
{
    char mensaje[200];
    // snprintf cuts the translated message to fit the 200 bytes.
    std::snprintf(
        mensaje, sizeof mensaje,
        TraducirFormato("SLimTextLib", "Se ha alcanzado el límite de textos libres disponible (%d)")
            .c_str(),
        CapTextosLibres);
    usuario.Avisar(Titulo::Atencion, mensaje);
}

int GuardarTextoLibre(int slot, int celda, const std::array<std::string, LineasTextoLibre>& textos,
                      std::string_view prof, std::string_view grup, std::string_view aula,
                      Interlocutor& usuario)
{
    // A negative slot asks for a new one; a null record, whether the slot is new or given, is
    // reported as the limit of free texts.
    if (slot < 0)
        slot = NuevoTextoLibre();
    RegTextoLibre* texto = PtrTextoLibre(slot);
    if (!texto) {
        AvisarLimiteTextosLibres(usuario);
        return -1;
    }
    // celda must lie in the week: 0 to CeldasSemana() - 1.
    if (celda < 0 || celda >= CeldasSemana())
        return -1;
    struct Destino
    {
        const RegEntidad* vec;
        std::string nombre;
        const char *claveDesc, *desc, *claveOcup, *ocup;
    };
    const Destino destinos[3] = {
        {VecProf, Recortado(prof), "SProfDesc", "Profesor desconocido.", "SProfOcup",
         "El profesor tiene la celda ocupada por una sesión normal"},
        {VecGrup, Recortado(grup), "SGrupDesc", "Grupo desconocido.", "SGrupOcup",
         "El grupo tiene la celda ocupada por una sesión normal"},
        {VecAula, Recortado(aula), "SAulaDesc", "Aula desconocida.", "SAulaOcup",
         "El aula tiene la celda ocupada por una sesión normal"}};
    for (const Destino& destino : destinos) {
        if (destino.nombre.empty())
            continue;
        const int e = BuscarEntidad(destino.vec, destino.nombre, Ninguno,
                                    CuentaDeVector(destino.vec));
        // The equality check rejects a name that BuscarEntidad matched without it being the exact
        // abbreviation.
        if (!Real(e) || TextoDe(destino.vec[e].ABREV) != destino.nombre) {
            usuario.Avisar(Titulo::Atencion, Traducir(destino.claveDesc, destino.desc));
            return -1;
        }
        // A non-negative entry in the entity's cells means a normal session holds the cell; an
        // entity without a Celdas array is not checked.
        if (destino.vec[e].Celdas && destino.vec[e].Celdas[celda] >= 0) {
            usuario.Avisar(Titulo::Atencion, Traducir(destino.claveOcup, destino.ocup));
            return -1;
        }
    }
    *texto = RegTextoLibre{};
    texto->Posicion = -1;
    if (!destinos[0].nombre.empty() || !destinos[1].nombre.empty()
        || !destinos[2].nombre.empty()) {
        // The cell was checked against CeldasSemana() above before being narrowed to 16 bits.
        texto->Posicion = static_cast<std::int16_t>(celda);
        for (int k = 0; k < LineasTextoLibre; ++k)
            CopiarTexto(texto->Textos[k], textos[static_cast<std::size_t>(k)]);
        CopiarTexto(texto->Prof, destinos[0].nombre);
        CopiarTexto(texto->Grup, destinos[1].nombre);
        CopiarTexto(texto->Aula, destinos[2].nombre);
    }
    SolucionModificada = true;
    return slot;
}
