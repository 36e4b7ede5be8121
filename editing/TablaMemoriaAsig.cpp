/*
 * Copies assignment lines (VecAsig) and subjects-of-teachers rows (VecAsigProf) between the model
 * arrays and their working tables, in both directions. The writers empty a table and append one
 * record per slot whose Id is in range. The readers clear every slot, walk the table with
 * RecorrerTabla, and fill the slot SlotDeRegistro names, raising NumAsig or NumAsigProf as they
 * go. LeerAsigDeTabla records which slots held a line before the read, so lines that land in
 * formerly empty slots get a fresh identity through OcuparSlotLinea. It then runs key assignment,
 * CrearAsigProfIndet and the checks, in that order. GrabarProfAsigEnTabla instead edits only the
 * PROF column of chosen records in place.
 */
#include "editing/TablaMemoriaAsig.h"

#include "editing/Orden.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"

#include "tables/DataMod.h"

#include "engine/Regenerar.h"

#include "core/Busqueda.h"
#include "core/Condiciones.h"
#include "core/IdentidadLineas.h"
#include "core/PartesDeLineas.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Lets a record's char-array fields be written with the same call as strings, passing the array
// through TextoDe.
template <std::size_t N>
bool Escribir(Cursor& tabla, std::string_view campo, const char (&origen)[N])
{
    return tabla.Escribir(campo, TextoDe(origen));
}

// A one-letter column: blank for the zero byte.
std::string Letra(char c)
{
    return c ? std::string(1, c) : std::string();
}

// A number column read as text: the value within minimo..maximo, else
// fuera; a blank text is 0 (and so fuera when 0 is out of range).
int Valor(const Cursor& tabla, std::string_view campo, int minimo, int maximo, int fuera)
{
    // Worked cases for 1..999 with fuera Ninguno: "12" gives 12, "abc" fails LeerNumero and gives
    // Ninguno, and "" reads as 0, which is out of range and gives Ninguno. "7.9" passes the range
    // test and truncates to 7.
    const std::string texto = tabla.Texto(campo);
    double valor = 0;
    if (!texto.empty() && !LeerNumero(texto, valor))
        return fuera;
    return valor >= minimo && valor <= maximo ? static_cast<int>(valor) : fuera;
}

std::string Conexion(int n)
{
    // 7 gives "007" and 999 gives "999", while 0, negatives and 1000 give a blank; the 8-byte
    // buffer holds the three digits and the terminator.
    if (n < 1 || n > 999)
        return {};
    char texto[8];
    std::snprintf(texto, sizeof texto, "%03d", n);
    return texto;
}

// Reads a connection column and rewrites its text as "%03d" when it holds
// a real connection number written otherwise.
std::int16_t LeerConexion(Cursor& tabla, std::string_view campo)
{
    // A blank, unreadable or out-of-range column yields Ninguno and is never rewritten.
    const int n = Valor(tabla, campo, 1, 999, Ninguno);
    if (n != Ninguno) {
        const std::string formato = Conexion(n);
        if (tabla.Texto(campo) != formato) {
            // The state is taken before the write. A cursor that was only navigating has the
            // rewrite saved at once; one already editing keeps the change in its edit buffer for
            // its own save.
            const bool navegando = tabla.Estado() == EstadoCursor::Navegando;
            if (tabla.Escribir(campo, formato) && navegando)
                tabla.Grabar();
        }
    }
    return static_cast<std::int16_t>(n);
}

} // namespace

int GrabarAsigEnTabla(TDataMod& dm)
{
    Cursor& tabla = dm.TablaAsig;
    if (!VecAsig || !PrepararVista(tabla))
        return 0;
    // The ReescrituraTabla object lives until the function returns. It covers the asig table and
    // the two session tables named with it.
    ReescrituraTabla reescritura(dm, {&tabla, &dm.TablaAsigEstruct, &dm.TablaAsigEditSes});
    if (!tabla.Vaciar())
        return 0;
    int n = 1;
    // Bounds the walk by capacity even if NumAsig runs past CapAsig.
    const int ultimo = std::min(NumAsig, CapAsig);
    for (int i = 0; i < ultimo; ++i) {
        const RegAsig& a = VecAsig[i];
        // Skipped slots use no number. With slots 0 and 2 written and slot 1 skipped, the records
        // get N 1 and 2.
        if (a.Id < 0 || a.Id >= CapAsig)
            continue;
        // The work record takes the number the table shows, so the checks
        // and the engine name the line as the grid does.
        if (RegDatosAsig* datos = PtrDatosAsig(a.Id))
            datos->N = n;
        tabla.Anadir();
        // The chain stops at the first failed write, so Grabar runs only when every column was
        // accepted.
        const bool bien =
            tabla.EscribirNumero("N", n++) && tabla.EscribirNumero("ID", a.Id)
            && Escribir(tabla, "ASIG", a.ASIG) && Escribir(tabla, "GRUP", a.GRUP)
            && Escribir(tabla, "PROF", a.PROF) && Escribir(tabla, "AULA", a.AULA)
            && tabla.Escribir("EDIFICIO", Letra(a.EDIFICIO))
            && tabla.Escribir("NALUM", a.NALUM ? std::to_string(a.NALUM) : std::string())
            && Escribir(tabla, "NHORAS", a.NHORAS) && Escribir(tabla, "SESI", a.SESI)
            && tabla.Escribir("TIPO", Letra(a.TIPO)) && tabla.Escribir("NCON", Conexion(a.NCON))
            && tabla.Escribir("NCONFLEX", Conexion(a.NCONFLEX))
            && tabla.Escribir("NIVELCON", a.NIVELCON >= 1 && a.NIVELCON <= 9
                                              ? std::to_string(a.NIVELCON)
                                              : std::string())
            && Escribir(tabla, "SESICON", a.SESICON)
            && tabla.Escribir("PREF", CondicionesATexto(a.Condiciones)) && tabla.Grabar();
        // Records saved on earlier passes stay in the table; only the current append is cancelled.
        if (!bien) {
            tabla.CancelarEdicion();
            return 0;
        }
    }
    return 1;
}

int GrabarProfAsigEnTabla(TDataMod& dm, const std::vector<int>& lineas)
{
    Cursor& tabla = dm.TablaAsig;
    if (!VecAsig || !PrepararVista(tabla))
        return 0;
    int bien = 1;
    const bool recorrida = RecorrerTabla(tabla, [&](Cursor& registro) {
        // Records that map to no slot, or to a slot not in lineas, are left untouched.
        const int s = SlotDeRegistro(registro, CapAsig);
        if (s < 0 || std::find(lineas.begin(), lineas.end(), s) == lineas.end())
            return;
        // Each listed record is edited and saved on its own. A failure cancels that record and
        // sets the result to 0, but the walk goes on over the rest.
        if (!registro.Editar() || !Escribir(registro, "PROF", VecAsig[s].PROF)
            || !registro.Grabar()) {
            registro.CancelarEdicion();
            bien = 0;
        }
    });
    return recorrida ? bien : 0;
}

void LeerLineaAsig(Cursor& tabla, int s)
{
    if (!VecAsig || s < 0 || s >= CapAsig)
        return;
    // The work record takes its N from the table before the line itself is cleared and refilled.
    if (RegDatosAsig* datos = PtrDatosAsig(s))
        datos->N = tabla.Entero("N");
    RegAsig& a = VecAsig[s];
    // Clearing first keeps any field the table leaves blank from holding the slot's previous
    // value.
    VaciarAsig(a);

    CopiarTexto(a.ASIG, tabla.Texto("ASIG"));
    a.Id = s;
    a.IdxNomAsg = BuscarNomAsg(TextoDe(a.ASIG), -1);

    CopiarTexto(a.GRUP, tabla.Texto("GRUP"));
    a.IdxGrup = BuscarEntidad(VecGrup, TextoDe(a.GRUP), -1, NumGrup);
    // A group lookup never leaves the line indeterminate; such a result is stored as Ninguno.
    if (a.IdxGrup == Indeterminado)
        a.IdxGrup = Ninguno;

    CopiarTexto(a.PROF, tabla.Texto("PROF"));
    // A teacher starting with '*' is undetermined and is not looked up. For AULA, a '*' anywhere
    // in the text has the same effect.
    a.IdxProf =
        a.PROF[0] == '*' ? Indeterminado : BuscarEntidad(VecProf, TextoDe(a.PROF), -1, NumProf);

    CopiarTexto(a.AULA, tabla.Texto("AULA"));
    a.IdxAula = std::strchr(a.AULA, '*') ? Indeterminado
                                         : BuscarEntidad(VecAula, TextoDe(a.AULA), -1, NumAula);

    // A blank column yields the terminator, so EDIFICIO and TIPO become 0.
    a.EDIFICIO = tabla.Texto("EDIFICIO").c_str()[0];
    a.NALUM = static_cast<std::int16_t>(Valor(tabla, "NALUM", 0, 32767, 0));
    CopiarTexto(a.NHORAS, tabla.Texto("NHORAS"));
    CopiarTexto(a.SESI, tabla.Texto("SESI"));
    a.TIPO = tabla.Texto("TIPO").c_str()[0];
    a.NCON = LeerConexion(tabla, "NCON");
    a.NCONFLEX = LeerConexion(tabla, "NCONFLEX");
    a.NIVELCON = static_cast<std::int16_t>(Valor(tabla, "NIVELCON", 1, 9, Ninguno));
    CopiarTexto(a.SESICON, tabla.Texto("SESICON"));
    std::string pref = tabla.Texto("PREF");
    TextoACondiciones(a.Condiciones, pref);

    if (s >= NumAsig)
        NumAsig = s + 1;
}

void OcuparSlotLinea(int s)
{
    // The uses are recounted only when some part was actually let go.
    if (SoltarPartesDeLinea(s) > 0)
        RecontarUsosAsigProf();
    DarIdLineaNueva(s);
}

int LeerAsigDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    Cursor& tabla = dm.TablaAsig;
    // On failure the function returns before any slot is cleared, so the model is unchanged.
    if (!VecAsig || (!tabla.Abierto() && !tabla.Abrir()))
        return 0;
    // A line the table brings into a slot that held none is a new line,
    // whichever dialog wrote it (Añadir grupo, an import): it gets an
    // identity of its own and none of the sessions a deleted line left in
    // the slot.
    std::vector<char> habia(static_cast<std::size_t>(CapAsig), 0);
    for (int k = 0; k < CapAsig; ++k) {
        habia[static_cast<std::size_t>(k)] = VecAsig[k].Id == k;
        VaciarAsig(VecAsig[k]);
    }
    NumAsig = 0;
    // The walk goes round the grid's filter, which stays as the user set it.
    RecorrerTabla(tabla, [](Cursor& registro) {
        const int s = SlotDeRegistro(registro, CapAsig);
        if (s >= 0)
            LeerLineaAsig(registro, s);
    });
    // For example, if slot 4 was empty before the read and the table now fills it,
    // OcuparSlotLinea(4) runs. A slot filled both before and after keeps its identity.
    for (int s = 0; s < CapAsig; ++s)
        if (!habia[static_cast<std::size_t>(s)] && VecAsig[s].Id == s)
            OcuparSlotLinea(s);
    // Raised before LlamarAsignarClaves so the key assignment runs for the freshly read lines.
    ClavesPendientes = true;
    LlamarAsignarClaves(servicios);
    // Runs after the read has set IdxGrup and IdxNomAsg, and before the line check, so the check
    // sees any rows added here.
    CrearAsigProfIndet();
    LlamarComprobarAsig(servicios);
    LlamarAjustarPanelSoluc(servicios);
    return 1;
}

void CrearAsigProfIndet()
{
    if (!VecAsig || !VecAsigProf || !VecGrup)
        return;
    const int lineas = std::min(NumAsig, CapAsig);
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        // Only lines whose teacher starts with '*' and whose group slot is in range are handled.
        if (a.PROF[0] != '*' || a.IdxGrup < 0 || a.IdxGrup >= CapGrup)
            continue;
        const RegEntidad& grupo = VecGrup[a.IdxGrup];
        // Level and course are cut to 5 and 3 characters, and the search compares rows against
        // these cut texts.
        const std::string_view nivel = TextoDe(grupo.NIVEL).substr(0, 5);
        const std::string_view curso = TextoDe(grupo.CURSO).substr(0, 3);
        bool existe = false;
        for (int r = 0; r < std::min(NumAsigProf, CapAsigProf) && !existe; ++r) {
            const RegAsigProf& f = VecAsigProf[r];
            existe = f.Id != Ninguno && f.IdxNomAsg == a.IdxNomAsg && TextoDe(f.NIVEL) == nivel
                     && TextoDe(f.CURSO) == curso;
        }
        if (existe)
            continue;
        // The free row is searched over the whole capacity, not only below NumAsigProf, so gaps
        // left by deleted rows are reused first.
        int libre = 0;
        while (libre < CapAsigProf && VecAsigProf[libre].Id != Ninguno)
            ++libre;
        // With no free row left, the loop stops for every remaining line, not just this one.
        if (libre == CapAsigProf)
            break;
        RegAsigProf& f = VecAsigProf[libre];
        VaciarAsigProf(f);
        f.IdxNomAsg = a.IdxNomAsg;
        CopiarTexto(f.ASIG, TextoDe(a.ASIG));
        CopiarTexto(f.NIVEL, nivel);
        CopiarTexto(f.CURSO, curso);
        f.Id = libre;
        DatosModificados = true;
        // The next line of the same subject and course must find this row.
        NumAsigProf = std::max(NumAsigProf, libre + 1);
    }
    // NumAsigProf is recomputed from scratch. For example, with rows 0, 1 and 5 used it becomes 6.
    NumAsigProf = 0;
    for (int r = CapAsigProf - 1; r >= 0; --r)
        if (VecAsigProf[r].Id != Ninguno) {
            NumAsigProf = r + 1;
            break;
        }
}

int GrabarAsigProfEnTabla(TDataMod& dm)
{
    Cursor& tabla = dm.TablaAsigProf;
    if (!VecAsigProf || !PrepararVista(tabla))
        return 0;
    ReescrituraTabla reescritura(dm, {&tabla});
    if (!tabla.Vaciar())
        return 0;
    int n = 1;
    const int ultimo = std::min(NumAsigProf, CapAsigProf);
    for (int i = 0; i < ultimo; ++i) {
        const RegAsigProf& f = VecAsigProf[i];
        if (f.Id < 0 || f.Id >= CapAsigProf)
            continue;
        // Each row's order becomes its slot + 1, because i is the slot being written.
        if (f.Id < static_cast<int>(OrdenAsigProf.size()))
            OrdenAsigProf[f.Id] = i + 1;
        tabla.Anadir();
        bool bien = tabla.EscribirNumero("N", n++) && tabla.EscribirNumero("ID", f.Id)
                    && Escribir(tabla, "ASIG", f.ASIG) && Escribir(tabla, "NIVEL", f.NIVEL)
                    && Escribir(tabla, "CURSO", f.CURSO);
        // Writes columns PR1/NGR1, PR2/NGR2 and so on up to ProfesPorAsigProf; an NGR of 0 is
        // written blank.
        for (int k = 0; k < ProfesPorAsigProf && bien; ++k) {
            const std::string numero = std::to_string(k + 1);
            bien = Escribir(tabla, "PR" + numero, f.PR[k])
                   && tabla.Escribir("NGR" + numero,
                                     f.NGR[k] ? std::to_string(f.NGR[k]) : std::string());
        }
        // On any failure the current append is cancelled and 0 is returned; rows saved earlier
        // remain.
        if (!bien || !tabla.Grabar()) {
            tabla.CancelarEdicion();
            return 0;
        }
    }
    return 1;
}

void LeerRegAsigProf(const Cursor& tabla, int s)
{
    if (!VecAsigProf || s < 0 || s >= CapAsigProf)
        return;
    RegAsigProf& f = VecAsigProf[s];
    VaciarAsigProf(f);
    f.Id = s;
    if (s < static_cast<int>(OrdenAsigProf.size()))
        OrdenAsigProf[s] = tabla.Entero("N");
    CopiarTexto(f.ASIG, tabla.Texto("ASIG"));
    f.IdxNomAsg = BuscarNomAsg(TextoDe(f.ASIG), -1);
    CopiarTexto(f.NIVEL, tabla.Texto("NIVEL"));
    CopiarTexto(f.CURSO, tabla.Texto("CURSO"));
    for (int k = 0; k < ProfesPorAsigProf; ++k) {
        const std::string numero = std::to_string(k + 1);
        CopiarTexto(f.PR[k], tabla.Texto("PR" + numero));
        f.Prof[k] = BuscarEntidad(VecProf, TextoDe(f.PR[k]), -1, NumProf);
        // NGR is read only for a teacher found in range, clamped to 0..255, with unreadable text
        // giving 0.
        if (f.Prof[k] >= 0 && f.Prof[k] < CapProf)
            f.NGR[k] = static_cast<std::uint8_t>(Valor(tabla, "NGR" + numero, 0, 255, 0));
    }
    if (s >= NumAsigProf)
        NumAsigProf = s + 1;
}

int LeerAsigProfDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    Cursor& tabla = dm.TablaAsigProf;
    if (!VecAsigProf || (!tabla.Abierto() && !tabla.Abrir()))
        return 0;
    // Every row is cleared, so rows the table does not name end up empty.
    for (int r = 0; r < CapAsigProf; ++r)
        VaciarAsigProf(VecAsigProf[r]);
    NumAsigProf = 0;
    RecorrerTabla(tabla, [](Cursor& registro) {
        const int s = SlotDeRegistro(registro, CapAsigProf);
        if (s >= 0)
            LeerRegAsigProf(registro, s);
    });
    LlamarComprobarAsigProf(servicios);
    LlamarAjustarPanelSoluc(servicios);
    return 1;
}
