/*
 * Lists the sessions that belong to each kind of report and writes them as rows into a table.
 * EntraEnInforme decides membership for one session. PartesInforme gathers the matching session
 * indexes in index order. FilaDeParte turns one index into text fields, and RellenarTablaInforme
 * empties the table and appends one fixed-width record per row in a single write. The two reports
 * on broken conditions take a check callback, which ComprobarCondicionesInforme provides from
 * ComprobarCondicionesSesion, and report names map to their kinds through the Nombres table.
 */
#include "solution/Informes.h"

#include "solution/CeldaSoluc.h"
#include "solution/InformeColocacion.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "tables/Cursor.h"
#include "tables/TablaDatos.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdio>

namespace {

struct NombreDeInforme
{
    Informe informe;
    const char* nombre;
};

// The name of each report kind. InformeDeNombre and NombreInforme search it in order, so a name or
// kind not listed gives Informe::Ninguno or an empty string.
constexpr std::array<NombreDeInforme, 8> Nombres = {{
    {Informe::SinColocar, "sincolocar"},
    {Informe::Colocadas, "colocadas"},
    {Informe::Fijas, "fijas"},
    {Informe::Marcadas, "marcadas"},
    {Informe::Libres, "libres"},
    {Informe::NoProhib, "noprohib"},
    {Informe::NoPref, "nopref"},
    {Informe::NoAlter, "noalter"},
}};

// An index is real from 0 up to, but not including, Indeterminado; negatives and values at or
// above it mark no entity.
bool Real(int i)
{
    return i >= 0 && i < Indeterminado;
}

// Empty when i is not real or is past the vector's count, so a session without that entity gets a
// blank field.
std::string Abrev(const RegEntidad* vec, int i)
{
    if (!Real(i) || i >= CuentaDeVector(vec))
        return {};
    return std::string(TextoDe(vec[i].ABREV));
}

// Ninguno gives a blank field instead of its number.
std::string Numero(int n)
{
    return n == Ninguno ? std::string() : std::to_string(n);
}

} // namespace

Informe InformeDeNombre(std::string_view nombre)
{
    for (const NombreDeInforme& n : Nombres)
        if (nombre == n.nombre)
            return n.informe;
    return Informe::Ninguno;
}

const char* NombreInforme(Informe informe)
{
    for (const NombreDeInforme& n : Nombres)
        if (n.informe == informe)
            return n.nombre;
    return "";
}

// The allowed answer 1 becomes 0, so every code EntraEnInforme tests stays negative and an allowed
// session matches none of them.
int ComprobarCondicionesInforme(int parte, int posicion)
{
    const int r = ComprobarCondicionesSesion(parte, posicion);
    return r == 1 ? 0 : r;
}

bool EntraEnInforme(Informe informe, int i, const ComprobadorCondiciones& comprobar)
{
    const RegSesion* s = i >= 0 && i <= UltimaSesion ? PtrSesion(i) : nullptr;
    // Placeholders of empty connection cells (Asig 29999) and the later
    // parts of a session are never listed: one record per session.
    if (!s || s->Asig == Ninguno || s->Asig < 0 || s->NumParte >= 1)
        return false;
    const bool puesta = s->Posicion >= 0;
    switch (informe) {
    case Informe::SinColocar:
        return !puesta;
    case Informe::Colocadas:
        return puesta;
    case Informe::Fijas:
        // Bit 1 of Estado marks a fixed session and bit 2 a marked one; both reports list only
        // placed sessions.
        return puesta && (s->Estado & 1);
    case Informe::Marcadas:
        return puesta && (s->Estado & 2);
    case Informe::Libres:
        // Listed whether placed or not: any real reassigned teacher, group or room is enough.
        return Real(s->ProfReasig) || Real(s->GrupReasig) || Real(s->AulaReasig);
    case Informe::NoProhib:
    case Informe::NoPref: {
        if (!puesta || !comprobar)
            return false;
        // The interval codes -10 to -12 fall into neither report.
        const int r = comprobar(i, s->Posicion);
        if (informe == Informe::NoProhib)
            return r == -1 || r == -2 || r == -3 || r == -7;
        return r == -4 || r == -5 || r == -6 || r == -8;
    }
    case Informe::NoAlter: {
        if (!puesta)
            return false;
        const RegDatosAsig* datos = PtrDatosAsig(s->Asig);
        const int n = datos ? datos->SesionesAsigGrupo : 0;
        // Only subjects with 2 to NumDias - 2 sessions per group count. With NumDias 5, n 3 passes
        // 1 to DiasSeguidos, n 2 passes 2, and n 4 is never listed.
        if (n <= 1 || n > NumDias - 2)
            return false;
        return DiasSeguidos(s, s->Posicion, n == NumDias - 2 ? 1 : 2) == 0;
    }
    case Informe::Ninguno:
        break;
    }
    return false;
}

std::vector<int> PartesInforme(Informe informe, const ComprobadorCondiciones& comprobar)
{
    std::vector<int> partes;
    if (informe == Informe::Ninguno)
        return partes;
    // Bounded by CapSesion as well as UltimaSesion; the indexes come out in ascending order.
    for (int i = 0; i <= UltimaSesion && i < CapSesion; ++i)
        if (EntraEnInforme(informe, i, comprobar))
            partes.push_back(i);
    return partes;
}

int ContarSesionesEnProhibidas()
{
    return static_cast<int>(PartesInforme(Informe::NoProhib, ComprobarCondicionesInforme).size());
}

FilaInforme FilaDeParte(int i, int num)
{
    FilaInforme fila;
    fila.num = num;
    fila.posicion = i;
    const RegSesion* s = PtrSesion(i);
    if (!s)
        return fila;
    if (Real(s->NomAsg) && s->NomAsg < NumNomAsg)
        fila.asig = TextoDe(VecNomAsg[s->NomAsg].ABREV);
    // The session's own teacher, or the assigned one when that is not real; the room below is
    // taken the same way.
    fila.prof = Abrev(VecProf, Real(s->Prof) ? s->Prof : s->ProfAsignado);
    fila.profr = Abrev(VecProf, s->ProfReasig);
    fila.grup = Abrev(VecGrup, s->Grup);
    fila.grupr = Abrev(VecGrup, s->GrupReasig);
    fila.aula = Abrev(VecAula, Real(s->Aula) ? s->Aula : s->AulaAsignada);
    fila.aular = Abrev(VecAula, s->AulaReasig);
    const int unidad = UnidadCeldas();
    // The length in cells is Duracion when it exceeds one unit, else the unit times the parts from
    // this one to the last. With unit 2, 3 parts and part 0 this gives 6, shown as "3.0".
    const int largo = s->Duracion > unidad ? s->Duracion : (s->NumPartes - s->NumParte) * unidad;
    char texto[40];
    if (largo != 0) {
        std::snprintf(texto, sizeof texto, "%1.1f", largo * 0.5);
        fila.sesion = texto;
    }
    if (s->Tipo > ' ')
        fila.tipo = std::string(1, static_cast<char>(s->Tipo));
    if (const RegAsig* linea = Real(s->Asig) ? PtrAsig(s->Asig) : nullptr) {
        fila.con = Numero(linea->NCON);
        fila.conflex = Numero(linea->NCONFLEX);
        fila.nivelcon = Numero(linea->NIVELCON);
    }
    const int dia = CeldasDia();
    // With 20 cells per day, Posicion 45 is day 2 and (5 + 2) * 0.5 gives "(3.5)". A day from 7 on
    // gets no name, and an unplaced session shows dots.
    if (s->Posicion >= 0 && dia > 0) {
        const int d = s->Posicion / dia;
        const std::string nombre = d < 7 ? std::string(TextoDe(NombresDias[d])) : std::string();
        std::snprintf(texto, sizeof texto, "%s (%1.1f)", nombre.c_str(),
                      (s->Posicion % dia + 2) * 0.5);
        fila.diahora = texto;
    } else {
        fila.diahora = ".......";
    }
    return fila;
}

int RellenarTablaInforme(Cursor& tabla, Informe informe, const ComprobadorCondiciones& comprobar,
                         Interlocutor& usuario)
{
    // Every failure closes the table, warns the user with its name and answers -1; a failure after
    // Vaciar leaves the table emptied.
    const auto fallo = [&] {
        const std::string nombre = tabla.NombreTabla();
        tabla.Cerrar();
        usuario.Avisar(Titulo::Atencion,
                       RellenarTexto(Traducir("SNoGrabarTabla",
                                              "No se ha podido grabar en la tabla %s."),
                                     {nombre}));
        return -1;
    };
    if (!tabla.Abierto() && !tabla.Abrir())
        return fallo();
    tabla.Suspender();
    // On every return, resumes the table if it is still suspended.
    struct Reanudar
    {
        Cursor& tabla;
        ~Reanudar()
        {
            if (tabla.Suspendido())
                tabla.Reanudar();
        }
    } reanudar{tabla};
    if (!tabla.Vaciar())
        return fallo();
    tabla.FijarIndice("NUM");
    // The records are built whole and appended to the table itself in one
    // write: through the cursor field by field, or record by record, each
    // costs a write of the file and a rebuild of the rows, which the
    // thousands of placed sessions of a large school would feel at every
    // tab change.
    TablaDatos* datos = tabla.Tabla();
    const auto campo = [datos](const char* nombre) { return datos->Campo(nombre); };
    const int campos[] = {campo("NUM"),    campo("POSICION"), campo("ASIG"),    campo("PROF"),
                          campo("PROFR"),  campo("GRUP"),     campo("GRUPR"),   campo("AULA"),
                          campo("AULAR"),  campo("SESION"),   campo("TIPO"),    campo("CON"),
                          campo("CONFLEX"), campo("NIVELCON"), campo("DIAHORA")};
    // A field missing from the table (-1) fails before anything is emptied into or written.
    if (std::find(std::begin(campos), std::end(campos), -1) != std::end(campos))
        return fallo();
    std::string registro;
    // Writes text into its field of the fixed-width record, cut or padded with spaces to the
    // field's length.
    const auto poner = [&](int c, const std::string& texto) {
        const DefCampo& def = datos->Campos()[static_cast<std::size_t>(c)];
        std::string valor = texto.substr(0, static_cast<std::size_t>(def.longitud));
        valor.resize(static_cast<std::size_t>(def.longitud), ' ');
        registro.replace(static_cast<std::size_t>(datos->Desplazamiento(c)),
                         static_cast<std::size_t>(def.longitud), valor);
    };
    const auto numero = [&](int c, int n) {
        const DefCampo& def = datos->Campos()[static_cast<std::size_t>(c)];
        poner(c, FormatearNumero(n, def.longitud, def.decimales));
    };
    int num = 0;
    const std::vector<int> partes = PartesInforme(informe, comprobar);
    std::vector<std::string> registros;
    registros.reserve(partes.size());
    for (int i : partes) {
        // Rows are numbered from 1 in the order PartesInforme gives.
        const FilaInforme fila = FilaDeParte(i, ++num);
        registro.assign(static_cast<std::size_t>(datos->LongitudRegistro()), ' ');
        numero(campos[0], fila.num);
        numero(campos[1], fila.posicion);
        const std::string* textos[] = {&fila.asig,   &fila.prof,    &fila.profr,    &fila.grup,
                                       &fila.grupr,  &fila.aula,    &fila.aular,    &fila.sesion,
                                       &fila.tipo,   &fila.con,     &fila.conflex,  &fila.nivelcon,
                                       &fila.diahora};
        // textos follows campos from its third entry on, so the two lists must keep the same
        // order.
        for (std::size_t k = 0; k < std::size(textos); ++k)
            poner(campos[k + 2], *textos[k]);
        registros.push_back(registro);
    }
    if (datos->AnadirVarios(registros) < 0) {
        // The table is resumed before fallo closes it.
        tabla.Reanudar();
        return fallo();
    }
    tabla.Reanudar();
    // Answers the number of records written, which is 0 when no session matches.
    tabla.Primero();
    return num;
}
