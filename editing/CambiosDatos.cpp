#include "editing/CambiosDatos.h"

#include "editing/Preferencias.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"

#include "core/Busqueda.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// A handler that rewrites a field (a connection number) is called again
// from inside itself: that inner call has nothing left to do.
bool g_dentro = false;

class Dentro
{
public:
    Dentro() { g_dentro = true; }
    ~Dentro() { g_dentro = false; }
};

bool Atender(const TDataMod& dm, int campo)
{
    // campo -1 is a scroll or a post: nothing was written.
    return campo >= 0 && !dm.GrabandoTablas && !g_dentro;
}

// Writes abrev into every line field whose index is s and whose text is
// exactly antes, the abbreviation being replaced; true when any was. A line
// that names another record with the same text, or whose text was retyped
// and not yet resolved, keeps what it has.
template <typename Indice, typename Texto>
bool Renombrar(int s, std::string_view antes, const char* abrev, Indice indice, Texto texto)
{
    bool alguna = false;
    for (int k = 0; VecAsig && k < std::min(NumAsig, CapAsig); ++k) {
        if (indice(VecAsig[k]) != s)
            continue;
        char* destino = texto(VecAsig[k]);
        if (std::string_view(destino, strnlen(destino, 5)) == antes) {
            std::memset(destino, 0, 5);
            std::memcpy(destino, abrev, strnlen(abrev, 4));
            alguna = true;
        }
    }
    return alguna;
}

// The abbreviation a row's ABREV gives its model slot (cut as the slot
// cuts it).
std::string AbrevDeFila(const Cursor& tabla)
{
    std::string abrev = tabla.Texto("ABREV");
    if (abrev.size() > 4)
        abrev.resize(4);
    return abrev;
}

// A rename to an abbreviation that another record of the list has would
// merge the two in every line that names them: it is refused, and the row
// gets its old abbreviation back before anything is carried. True when
// refused.
bool RenombreRepetido(Cursor& tabla, const std::string& antes, int otro,
                      const ServiciosMarcoDatos& servicios)
{
    if (otro < 0 || otro == Ninguno || otro == Indeterminado)
        return false;
    const std::string nueva = AbrevDeFila(tabla);
    tabla.Escribir("ABREV", antes);
    servicios.Usuario.Avisar(
            Titulo::Atencion,
            RellenarTexto(
                TraducirFormato("SAbrevRepetida", "La abreviatura %s ya existe: no se cambia."),
                {nueva}));
    return true;
}

void CambioNomAsg(TDataMod& dm, Cursor& tabla, const ServiciosMarcoDatos& servicios)
{
    if (dm.IdNuevo >= 0)
        return;
    const int s = SlotDeRegistro(tabla, CapNomAsg);
    if (s < 0)
        return;
    Dentro dentro;
    const std::string antes(TextoDe(VecNomAsg[s].ABREV));
    const bool usado = VecNomAsg[s].Id == s;
    const std::string nueva = AbrevDeFila(tabla);
    if (usado && !antes.empty() && nueva != antes
        && RenombreRepetido(tabla, antes, BuscarNomAsg(nueva, s), servicios))
        return;
    DatosModificados = true;
    ClavesPendientes = true;
    LeerRegNomAsg(tabla, s);
    if (usado && VecNomAsg[s].Id != s) {
        // An emptied abbreviation frees the slot: the session parts let it
        // go, as when the row is deleted. The lines and subjects-of-teachers
        // rows keep the text they show, so the checks name them as an
        // unknown subject and typing the abbreviation back joins them again.
        SoltarNomAsgDePartes(s);
        EstructuraModificada = 1;
        return;
    }
    if (antes == TextoDe(VecNomAsg[s].ABREV) || VecNomAsg[s].Id != s)
        return;
    EstructuraModificada = 1;
    if (Renombrar(
            s, antes, VecNomAsg[s].ABREV, [](RegAsig& a) { return a.IdxNomAsg; },
            [](RegAsig& a) { return a.ASIG; }))
        GrabarAsigEnTabla(dm);
    bool filas = false;
    for (int k = 0; VecAsigProf && k < std::min(NumAsigProf, CapAsigProf); ++k)
        if (VecAsigProf[k].IdxNomAsg == s && TextoDe(VecAsigProf[k].ASIG) == antes) {
            CopiarTexto(VecAsigProf[k].ASIG, TextoDe(VecNomAsg[s].ABREV));
            filas = true;
        }
    if (filas)
        GrabarAsigProfEnTabla(dm);
    LlamarAsignarClaves(servicios);
}

// A conditions text typed into the PREF column that the parse cannot read
// whole would lose its unread groups without a word: it is refused as the
// preferences editor refuses it, and the column gets back the text the
// record had stored (empty for a record being added). true when refused.
bool CondicionesRechazadas(Cursor& tabla, int campo, const ServiciosMarcoDatos& servicios)
{
    if (campo != tabla.Campo("PREF") || CondicionesLegibles(tabla.Texto(campo), servicios.Usuario))
        return false;
    std::string antes;
    const int registro = tabla.NumeroRegistro();
    if (tabla.Estado() != EstadoCursor::Insertando && tabla.Tabla() && registro >= 0
        && registro < tabla.Tabla()->NumFisicos())
        antes = std::string(tabla.Tabla()->Valor(registro, campo));
    while (!antes.empty() && antes.back() == ' ')
        antes.pop_back();
    tabla.Escribir(campo, antes);
    return true;
}

enum class Clase { Prof, Grup, Aula };

void CambioEntidad(TDataMod& dm, Cursor& tabla, int campo, Clase clase,
                   const ServiciosMarcoDatos& servicios)
{
    RegEntidad* vec = clase == Clase::Prof ? VecProf : clase == Clase::Grup ? VecGrup : VecAula;
    const int capacidad = clase == Clase::Prof ? CapProf : clase == Clase::Grup ? CapGrup : CapAula;
    const int s = SlotDeRegistro(tabla, capacidad);
    if (!vec || s < 0)
        return;
    if (tabla.Estado() == EstadoCursor::Insertando && s != dm.IdNuevo)
        return;
    Dentro dentro;
    if (CondicionesRechazadas(tabla, campo, servicios))
        return;
    const std::string antes(TextoDe(vec[s].ABREV));
    const bool usado = vec[s].Id == s;
    const std::string nueva = AbrevDeFila(tabla);
    if (usado && !antes.empty() && nueva != antes &&
        RenombreRepetido(tabla, antes, BuscarEntidad(vec, nueva, s, capacidad), servicios))
        return;
    // The new-record handler's defaults reach the model (the preferences
    // editor shows the new record at once) but are nobody's input: only
    // what is typed afterwards marks the data as changed.
    if (dm.IdNuevo < 0)
        DatosModificados = true;
    ClavesPendientes = true;
    if (clase == Clase::Prof) {
        LeerRegProf(tabla, s);
        // A department not yet in the department list joins it at once,
        // so every list of departments offers it from now on.
        if (const std::string depart = tabla.Texto("DEPART");
            campo == tabla.Campo("DEPART") && !depart.empty())
            dm.AnotarValores(dm.TablaDepart, "DEP", {depart});
    } else if (clase == Clase::Grup)
        LeerRegGrup(tabla, s);
    else
        LeerRegAula(tabla, s);
    if (!usado || antes == TextoDe(vec[s].ABREV))
        return;
    EstructuraModificada = 1;
    bool lineas = false;
    switch (clase) {
    case Clase::Prof:
        lineas = Renombrar(
            s, antes, vec[s].ABREV, [](RegAsig& a) { return a.IdxProf; },
            [](RegAsig& a) { return a.PROF; });
        break;
    case Clase::Grup:
        lineas = Renombrar(
            s, antes, vec[s].ABREV, [](RegAsig& a) { return a.IdxGrup; },
            [](RegAsig& a) { return a.GRUP; });
        break;
    case Clase::Aula:
        lineas = Renombrar(
            s, antes, vec[s].ABREV, [](RegAsig& a) { return a.IdxAula; },
            [](RegAsig& a) { return a.AULA; });
        break;
    }
    if (lineas)
        GrabarAsigEnTabla(dm);
    if (clase == Clase::Prof && VecAsigProf) {
        bool filas = false;
        for (int k = 0; k < std::min(NumAsigProf, CapAsigProf); ++k)
            for (int p = 0; p < ProfesPorAsigProf; ++p)
                if (VecAsigProf[k].Prof[p] == s && TextoDe(VecAsigProf[k].PR[p]) == antes) {
                    std::memset(VecAsigProf[k].PR[p], 0, sizeof VecAsigProf[k].PR[p]);
                    CopiarTexto(VecAsigProf[k].PR[p], TextoDe(vec[s].ABREV));
                    filas = true;
                }
        if (filas)
            GrabarAsigProfEnTabla(dm);
    }
    LlamarAsignarClaves(servicios);
}

// A row that a new-record handler is filling reaches the model with the
// first value typed into it, not before: a new row left untouched is no
// line (and no subjects-of-teachers row).
void CambioLinea(const TDataMod& dm, Cursor& tabla, bool estruct)
{
    if (dm.IdNuevo >= 0)
        return;
    const int s = SlotDeRegistro(tabla, CapAsig);
    if (s < 0)
        return;
    // Under a teacher, group or room, a row with ID 0 and no subject is one
    // just started: reading it would empty the line of slot 0.
    if (estruct && s == 0 && tabla.Texto("ASIG").empty())
        return;
    Dentro dentro;
    DatosModificados = true;
    ClavesPendientes = true;
    EstructuraModificada = 1;
    const bool nueva = VecAsig && VecAsig[s].Id != s;
    LeerLineaAsig(tabla, s);
    if (nueva)
        OcuparSlotLinea(s);
}

void CambioAsigProf(const TDataMod& dm, Cursor& tabla)
{
    if (dm.IdNuevo >= 0)
        return;
    const int s = SlotDeRegistro(tabla, CapAsigProf);
    if (s < 0)
        return;
    Dentro dentro;
    DatosModificados = true;
    ClavesPendientes = true;
    EstructuraModificada = 1;
    LeerRegAsigProf(tabla, s);
}

} // namespace

void ConectarCambiosDatos(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    TDataMod* modulo = &dm;
    const ServiciosMarcoDatos* s = &servicios;
    dm.TablaNomAsg.AlCambiarDato = [modulo, s](Cursor& tabla, int campo) {
        if (Atender(*modulo, campo))
            CambioNomAsg(*modulo, tabla, *s);
    };
    const std::pair<Cursor*, Clase> entidades[] = {
        {&dm.TablaProf, Clase::Prof}, {&dm.TablaGrup, Clase::Grup}, {&dm.TablaAula, Clase::Aula}};
    for (const auto& [cursor, clase] : entidades)
        cursor->AlCambiarDato = [modulo, s, clase = clase](Cursor& tabla, int campo) {
            if (Atender(*modulo, campo))
                CambioEntidad(*modulo, tabla, campo, clase, *s);
        };
    for (Cursor* cursor : {&dm.TablaAsig, &dm.TablaAsigEstruct})
        cursor->AlCambiarDato = [modulo, estruct = cursor == &dm.TablaAsigEstruct](Cursor& tabla,
                                                                                 int campo) {
            if (Atender(*modulo, campo))
                CambioLinea(*modulo, tabla, estruct);
        };
    dm.TablaAsigProf.AlCambiarDato = [modulo](Cursor& tabla, int campo) {
        if (Atender(*modulo, campo))
            CambioAsigProf(*modulo, tabla);
    };
}

bool PuntoAGuion(Cursor& tabla)
{
    if (!tabla.Abierto() || tabla.Marca() < 0 || tabla.Texto("ASIG") != ".")
        return false;
    if (!tabla.Escribir("ASIG", "-") || !tabla.Grabar()) {
        tabla.CancelarEdicion();
        return false;
    }
    return true;
}

void DesconectarCambiosDatos(TDataMod& dm)
{
    for (Cursor* cursor : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula,
                           &dm.TablaAsig, &dm.TablaAsigEstruct, &dm.TablaAsigProf})
        cursor->AlCambiarDato = nullptr;
}

void ReescrituraAsig::AsigCambiadas()
{
    GrabarAsigEnTabla(m_dm);
}

void ReescrituraAsig::AsigProfCambiadas()
{
    GrabarAsigProfEnTabla(m_dm);
}
