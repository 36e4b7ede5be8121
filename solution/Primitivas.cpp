/*
 * Primitives the solution window's cell commands use: finding the part that occupies a cell of a
 * group, teacher or room timetable, toggling the fixed and marked bits of a session, removing,
 * copying, cutting and pasting sessions and free texts, filling CamposSesion from a part and
 * searching parts that match it. The parts of one session are linked in a ring through Siguiente,
 * and every state change goes through CadaParte so all parts of a session keep the same bits. The
 * commands share SesionSeleccionada, SesionCopiada, TextoLibreCopiado, TextoLibreSeleccionado and
 * CamposSesion. CopiarCelda or QuitarCeldaCopiada records what to paste,
 * SeleccionarCopiadaParaPoner turns it into the selection, and PonerSesion places that selection
 * at a cell.
 */
#include "solution/Primitivas.h"

#include "solution/CeldaSoluc.h"
#include "solution/EstadoSoluc.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Read-only access to part p, or null when p lies outside 0..UltimaSesion, so callers can test and
// dereference in one step.
const RegSesion* Parte(int p)
{
    return p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
}

// The same bounds check as Parte, for callers that change the part.
RegSesion* ParteEscribible(int p)
{
    return p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
}

// Calls visitar on every part of the ring of p, p first; a ring from a
// damaged file need not close, so no more links than the array holds.
template <typename F> void CadaParte(int p, F visitar)
{
    int q = p;
    for (int n = 0; n < CapSesion; ++n) {
        RegSesion* s = ParteEscribible(q);
        if (!s)
            return;
        visitar(q, *s);
        q = s->Siguiente;
        // Back at the starting part means the ring closed; a ring that never returns ends after
        // CapSesion visits instead.
        if (q == p)
            return;
    }
}

// The cell index of (dia, media) of a timetable in range, or -1.
int IndiceCelda(const RegEntidad* vec, int entidad, int dia, int media)
{
    // The day has no upper check of its own: a day past the week shows up as a cell index at or
    // past CeldasSemana. With 12 cells a day, dia 2 and media 5 give cell 29.
    if (entidad < 0 || entidad >= CuentaDeVector(vec) || media < 0 || media >= CeldasDia()
        || dia < 0)
        return -1;
    const int c = dia * CeldasDia() + media;
    return c < CeldasSemana() ? c : -1;
}

} // namespace

int ParteEnCelda(const RegEntidad* vec, int entidad, int dia, int media)
{
    const int c = IndiceCelda(vec, entidad, dia, media);
    // An entity without a cell array, or a cell holding no index of a part in range (an empty
    // cell), both answer -1.
    if (c < 0 || !vec[entidad].Celdas)
        return -1;
    const int p = vec[entidad].Celdas[c];
    return Parte(p) ? p : -1;
}

namespace {

void AlternarEstado(int p, std::uint8_t bit)
{
    // Flipping the bit on every part of the ring keeps the session's parts in step; calling it
    // twice restores the state.
    CadaParte(p, [bit](int, RegSesion& s) { s.Estado ^= bit; });
}

void QuitarEstado(int p, std::uint8_t bit)
{
    CadaParte(p, [bit](int, RegSesion& s) { s.Estado &= static_cast<std::uint8_t>(~bit); });
}

// Fixed and marked exclude each other: the other bit is cleared before bit is flipped, so fixing a
// marked session drops its mark. An empty cell changes nothing and leaves SolucionModificada
// alone.
void ToggleExclusivo(RegEntidad* vec, int entidad, int dia, int media, std::uint8_t bit,
                     std::uint8_t otro)
{
    const int p = ParteEnCelda(vec, entidad, dia, media);
    if (p < 0)
        return;
    if (Parte(p)->Estado & otro)
        QuitarEstado(p, otro);
    AlternarEstado(p, bit);
    SolucionModificada = true;
}

void EstadoDeTodo(RegEntidad* vec, int entidad, int dia, int media, std::uint8_t bit)
{
    const int p = ParteEnCelda(vec, entidad, dia, media);
    if (p < 0)
        return;
    // The clicked session's bit is the value every session of the timetable receives. All other
    // bits except EstadoBloqueada are cleared, so FijarTodo also removes marks. A session covering
    // several cells is visited once per cell, which is harmless because the assignment gives the
    // same result each time.
    const std::uint8_t valor = Parte(p)->Estado & bit;
    const std::int32_t* celdas = vec[entidad].Celdas;
    for (int c = 0; c < CeldasSemana(); ++c)
        if (Parte(celdas[c]))
            CadaParte(celdas[c], [valor](int, RegSesion& s) {
                s.Estado = static_cast<std::uint8_t>((s.Estado & EstadoBloqueada) | valor);
            });
    SolucionModificada = true;
}

// Only parts with an indeterminate or no teacher, whose AsigProf row is in range, are counted. The
// count changes only when no placed part of the same line with the same assigned teacher lies
// outside this session's ring. It then moves the use count of the row entry whose teacher is the
// assigned one.
void UsoProfAsigProf(int parte, int cambio)
{
    const RegSesion* s = Parte(parte);
    if (!s || (s->Prof != Indeterminado && s->Prof != Ninguno))
        return;
    if (s->AsigProf < 0 || s->AsigProf >= std::min(NumAsigProf, CapAsigProf))
        return;
    std::vector<int> anillo;
    CadaParte(parte, [&anillo](int q, RegSesion&) { anillo.push_back(q); });
    for (int i = 0; i <= UltimaSesion; ++i) {
        const RegSesion* otra = Parte(i);
        if (!otra || otra->Posicion == -1 || otra->Asig != s->Asig
            || otra->ProfAsignado != s->ProfAsignado)
            continue;
        if (std::find(anillo.begin(), anillo.end(), i) == anillo.end())
            return;
    }
    RegAsigProf& fila = VecAsigProf[s->AsigProf];
    for (int j = 0; j < ProfesPorAsigProf; ++j) {
        if (fila.Prof[j] != s->ProfAsignado)
            continue;
        // A count read from a file may already sit at a limit: it never wraps.
        if (cambio > 0 && fila.Usos[j] < 255)
            ++fila.Usos[j];
        else if (cambio < 0 && fila.Usos[j] > 0)
            --fila.Usos[j];
        return;
    }
}

template <std::size_t N> void Vaciar(char (&texto)[N])
{
    // Zeroes the whole array, not just the first byte, so no old text is left after the
    // terminator.
    std::memset(texto, 0, N);
}

void Poner(char* destino, std::size_t capacidad, std::string_view texto)
{
    // An empty view (a name that is not there) may hold no pointer at all,
    // which memcpy must not be given even for no bytes.
    const std::size_t n = std::min(texto.size(), capacidad - 1);
    if (n)
        std::memcpy(destino, texto.data(), n);
    destino[n] = 0;
}

template <std::size_t N> void Poner(char (&destino)[N], std::string_view texto)
{
    Poner(destino, N, texto);
}

std::string_view Abrev(const RegEntidad* vec, int i)
{
    // Negative markers such as Ninguno and indices past the count give an empty view, which Poner
    // stores as an empty text.
    return i >= 0 && i < CuentaDeVector(vec) ? TextoDe(vec[i].ABREV) : std::string_view{};
}

std::string Reasig(const RegEntidad* vec, int i)
{
    if (i < 0 || i >= CuentaDeVector(vec))
        return {};
    // The reassigned entity is shown in parentheses, so abbreviation X becomes "(X)"; there is no
    // text when nothing is reassigned.
    return "(" + std::string(TextoDe(vec[i].ABREV)) + ")";
}

} // namespace

void FijarSesion(RegEntidad* vec, int entidad, int dia, int media)
{
    ToggleExclusivo(vec, entidad, dia, media, EstadoFija, EstadoMarcada);
}

void MarcarSesion(RegEntidad* vec, int entidad, int dia, int media)
{
    ToggleExclusivo(vec, entidad, dia, media, EstadoMarcada, EstadoFija);
}

void FijarTodo(RegEntidad* vec, int entidad, int dia, int media)
{
    EstadoDeTodo(vec, entidad, dia, media, EstadoFija);
}

void MarcarTodo(RegEntidad* vec, int entidad, int dia, int media)
{
    EstadoDeTodo(vec, entidad, dia, media, EstadoMarcada);
}

void FijarHorario(RegEntidad* vec, int entidad, int dia, int media)
{
    // Every placed part of the whole solution, not only this timetable, takes the clicked
    // session's fixed bit. Marks are cleared and the blocked bit is kept.
    const int p = ParteEnCelda(vec, entidad, dia, media);
    if (p < 0)
        return;
    const std::uint8_t valor = Parte(p)->Estado & EstadoFija;
    for (int i = 0; i <= UltimaSesion; ++i)
        if (RegSesion* s = ParteEscribible(i); s && s->Posicion != -1)
            s->Estado = static_cast<std::uint8_t>((s->Estado & EstadoBloqueada) | valor);
    SolucionModificada = true;
}

void QuitarSesion(RegEntidad* vec, int entidad, int dia, int media)
{
    if (IndiceCelda(vec, entidad, dia, media) < 0)
        return;
    const int p = ParteEnCelda(vec, entidad, dia, media);
    // An empty cell removes the free text written there, if there is one. Posicion -1 is what
    // NuevoTextoLibre treats as a free slot.
    if (p < 0) {
        const int t = BuscarTextoLibre(dia, media, vec, entidad);
        if (RegTextoLibre* texto = PtrTextoLibre(t)) {
            *texto = RegTextoLibre{};
            texto->Posicion = -1;
            SolucionModificada = true;
        }
        return;
    }
    SolucionModificada = true;
    // All state bits are cleared before the session is taken off, so an unplaced session never
    // stays fixed or marked.
    CadaParte(p, [](int, RegSesion& s) { s.Estado = 0; });
    QuitarCadena(p);
    DescontarProfAsigProf(p);
}

void CopiarCelda(const RegEntidad* vec, int entidad, int dia, int media)
{
    // Both the part and the free text of the cell are recorded; either may be -1.
    SesionCopiada = ParteEnCelda(vec, entidad, dia, media);
    TextoLibreCopiado = BuscarTextoLibre(dia, media, vec, entidad);
}

void QuitarCeldaCopiada(RegEntidad* vec, int entidad, int dia, int media)
{
    // The free text's contents stay selected for a paste after it is gone.
    const RegTextoLibre* copiado = PtrTextoLibre(TextoLibreCopiado);
    const RegTextoLibre texto = copiado ? *copiado : RegTextoLibre{};
    QuitarSesion(vec, entidad, dia, media);
    // In a cut from a cell that held no session, the snapshot taken before QuitarSesion freed the
    // slot becomes the selected text, ready to paste.
    if (SesionCopiada < 0 && copiado)
        TextoLibreSeleccionado = texto;
}

void SeleccionarCopiadaParaPoner()
{
    SesionSeleccionada = SesionCopiada;
    const RegTextoLibre* copiado =
        TextoLibreCopiado >= 0 ? PtrTextoLibre(TextoLibreCopiado) : nullptr;
    // A text copy whose slot still holds a placed text is selected again from the slot. When there
    // is no copied text, or a session was copied, the text selection is cleared. Otherwise the
    // slot was freed by a cut and the selection QuitarCeldaCopiada left is kept.
    if (copiado && copiado->Posicion >= 0) {
        TextoLibreSeleccionado = *copiado;
    } else if (!copiado || SesionCopiada >= 0) {
        TextoLibreSeleccionado = RegTextoLibre{};
        TextoLibreSeleccionado.Posicion = -1;
    }
}

void ContarProfAsigProf(int parte)
{
    // Called after a placement, so the count rises only for the first placed session of its line
    // and teacher.
    UsoProfAsigProf(parte, 1);
}

void DescontarProfAsigProf(int parte)
{
    UsoProfAsigProf(parte, -1);
}

std::string TextoPosicion(int posicion)
{
    if (posicion < 0 || CeldasDia() <= 0)
        return Traducir("SSinColocar", "Sin colocar");
    const std::string formato = LiteralDeFormato(Traducir("SDia", "Día")) + ": %d, "
                                + LiteralDeFormato(Traducir("SHora", "Hora")) + ": %1.1f";
    char texto[120];
    std::snprintf(texto, sizeof texto, formato.c_str(), posicion / CeldasDia() + 1,
                  (posicion % CeldasDia() + 2) * 0.5);
    return texto;
}

std::string SeleccionarSesion(int i)
{
    RegCamposSesion& c = CamposSesion;
    const RegSesion* s = Parte(i);
    // The reassignment and indeterminate fields are cleared for every part, so nothing from the
    // previous selection can remain.
    Vaciar(c.ProfIndet);
    Vaciar(c.AulaPatron);
    Vaciar(c.GrupReasig);
    Vaciar(c.ProfReasig);
    Vaciar(c.AulaReasig);
    if (!s || !EsParteReal(*s)) {
        Vaciar(c.Asig);
        Vaciar(c.Prof);
        Vaciar(c.Grup);
        Vaciar(c.Aula);
        Vaciar(c.Sesion);
        Vaciar(c.Tipo);
        Vaciar(c.TextoPosicion);
        c.Posicion = -1;
    } else {
        Poner(c.Asig, s->NomAsg >= 0 && s->NomAsg < std::min(NumNomAsg, CapNomAsg)
                          ? TextoDe(VecNomAsg[s->NomAsg].ABREV)
                          : std::string_view{});
        Poner(c.Grup, Abrev(VecGrup, s->Grup));
        // The fixed teacher is shown when the index is a real one, otherwise the assigned one; "*"
        // in ProfIndet marks an indeterminate teacher. The room follows the same rule, and an
        // indeterminate room also shows its line's room pattern.
        Poner(c.Prof,
              EsIndiceReal(s->Prof) ? Abrev(VecProf, s->Prof) : Abrev(VecProf, s->ProfAsignado));
        if (s->Prof == Indeterminado)
            Poner(c.ProfIndet, "*");
        Poner(c.Aula,
              EsIndiceReal(s->Aula) ? Abrev(VecAula, s->Aula) : Abrev(VecAula, s->AulaAsignada));
        if (s->Aula == Indeterminado)
            if (const RegAsig* linea = PtrAsig(s->Asig))
                Poner(c.AulaPatron, TextoDe(linea->AULA));
        // The length in half-hours is written as whole hours plus the half character: 4 cells give
        // "2", 3 cells give "1" followed by CaracterMedia.
        const int n = s->NumPartes * UnidadCeldas();
        std::string sesion = std::to_string(std::max(0, n) / 2);
        if (n > 0 && n % 2)
            sesion += static_cast<char>(CaracterMedia);
        Poner(c.Sesion, sesion);
        const char tipo[2] = {static_cast<char>(s->Tipo), 0};
        Poner(c.Tipo, tipo);
        c.Posicion = s->Posicion;
        Poner(c.TextoPosicion, TextoPosicion(s->Posicion));
        Poner(c.GrupReasig, Reasig(VecGrup, s->GrupReasig));
        Poner(c.ProfReasig, Reasig(VecProf, s->ProfReasig));
        Poner(c.AulaReasig, Reasig(VecAula, s->AulaReasig));
    }
    // Selecting a session clears the free-text selection, so PonerSesion pastes the session.
    SesionSeleccionada = i;
    SesionEditada = i;
    TextoLibreSeleccionado = RegTextoLibre{};
    TextoLibreSeleccionado.Posicion = -1;
    // A part with no subject name (empty or non-real) gives no status line, though the selection
    // has changed.
    if (!c.Asig[0])
        return {};
    const std::string formato = LiteralDeFormato(Traducir("SAsig", "Asig")) + ": %s  "
                                + LiteralDeFormato(Traducir("SGrup", "Grup")) + ": %s%s  "
                                + LiteralDeFormato(Traducir("SProf", "Prof")) + ": %s%s  "
                                + LiteralDeFormato(Traducir("SAula", "Aula")) + ": %s%s  "
                                + LiteralDeFormato(Traducir("SSes", "Ses")) + ": %s  "
                                + LiteralDeFormato(Traducir("STipo", "Tipo")) + ": %s %s";
    char texto[400];
    std::snprintf(texto, sizeof texto, formato.c_str(), c.Asig, c.Grup, c.GrupReasig, c.Prof,
                  c.ProfReasig, c.Aula, c.AulaReasig, c.Sesion, c.Tipo, c.TextoPosicion);
    return texto;
}

std::string SeleccionarTextoLibre(int i)
{
    const RegTextoLibre* t = i >= 0 ? PtrTextoLibre(i) : nullptr;
    // An index that is not a slot only clears the position fields; both selections are left as
    // they were.
    if (!t) {
        CamposSesion.Posicion = -1;
        Vaciar(CamposSesion.TextoPosicion);
        return {};
    }
    // Selecting a free text clears the session selection, the reverse of SeleccionarSesion.
    SesionSeleccionada = -1;
    TextoLibreSeleccionado = *t;
    CamposSesion.Posicion = t->Posicion;
    Poner(CamposSesion.TextoPosicion, TextoPosicion(t->Posicion));
    if (t->Posicion == -1)
        return {};
    const std::string formato = LiteralDeFormato(Traducir("SGrup", "Grup")) + ": %s  "
                                + LiteralDeFormato(Traducir("SProf", "Prof")) + ": %s  "
                                + LiteralDeFormato(Traducir("SAula", "Aula")) + ": %s  "
                                + LiteralDeFormato(Traducir("STexto", "Texto")) + ": %s  (%s)";
    char texto[400];
    const std::string grup(TextoDe(t->Grup)), prof(TextoDe(t->Prof)), aula(TextoDe(t->Aula)),
        linea(TextoDe(t->Textos[0]));
    std::snprintf(texto, sizeof texto, formato.c_str(), grup.c_str(), prof.c_str(), aula.c_str(),
                  linea.c_str(), CamposSesion.TextoPosicion);
    return texto;
}

int NuevoTextoLibre()
{
    // The first free slot (Posicion -1) is reset and returned; -1 when all CapTextosLibres slots
    // are in use.
    for (int i = 0; i < CapTextosLibres; ++i) {
        RegTextoLibre* t = PtrTextoLibre(i);
        if (t && t->Posicion == -1) {
            *t = RegTextoLibre{};
            t->Posicion = -1;
            return i;
        }
    }
    return -1;
}

int PonerSesion(int dia, int media, Interlocutor& usuario, const InformeColocacion& informe)
{
    // A cut session let go where no user was at hand (a new line in its
    // line's slot) is told of now, when the paste finds nothing to put.
    AvisarSoltadas(usuario);
    // Answers 1 with nothing selected, 2 for a cell out of range or a refused or impossible
    // report, and 0 when no unplaced twin exists. Otherwise it answers the report's answer.
    if (SesionSeleccionada < 0 && TextoLibreSeleccionado.Posicion < 0)
        return 1;
    if (media < 0 || media >= CeldasDia() || dia < 0 || dia * CeldasDia() + media >= CeldasSemana())
        return 2;
    const int c = dia * CeldasDia() + media;
    int sesion = SesionSeleccionada;
    if (sesion >= 0) {
        const RegSesion* sel = Parte(sesion);
        if (!sel)
            return 2;
        // An already placed session is not moved. The first unplaced part of the same connection,
        // or of the same line when it has no connection, is pasted instead and becomes the
        // selection.
        if (sel->Posicion >= 0) {
            int otra = -1;
            for (int i = 0; i <= UltimaSesion && otra < 0; ++i) {
                const RegSesion* s = Parte(i);
                if (!s || s->Posicion >= 0 || s->Asig == Ninguno)
                    continue;
                if (sel->NCon != Ninguno ? s->NCon == sel->NCon : s->Asig == sel->Asig)
                    otra = i;
            }
            if (otra < 0) {
                usuario.Avisar(Titulo::Atencion,
                               Traducir("STodasColoc",
                                        "Todas las sesiones idénticas a la editada\\n o de la "
                                        "misma conexión están colocadas"));
                return 0;
            }
            sesion = otra;
            SesionSeleccionada = otra;
        }
    }
    int desplazadas[40];
    std::fill(std::begin(desplazadas), std::end(desplazadas), -1);
    bool imposible = false, informar = false;
    int respuesta = 1;
    {
        MientrasOcupado ocupado(usuario);
        usuario.Estado(Traducir("STrabajando", " - Trabajando . . ."));
        // Blocked bits left by earlier checks are cleared on every part before the report runs, so
        // they cannot affect this check.
        for (int i = 0; i <= UltimaSesion; ++i)
            if (RegSesion* s = ParteEscribible(i))
                s->Estado &= static_cast<std::uint8_t>(~EstadoBloqueada);
        if (informe)
            respuesta = informe(c, imposible, informar, desplazadas);
        // When the report found nothing to tell or refuse, the paste goes ahead with answer 1,
        // whatever informe answered.
        if (!imposible && !informar)
            respuesta = 1;
        usuario.Estado({});
    }
    if (imposible || respuesta == 2)
        return 2;
    // The sessions the report displaced are taken out before the selected one is put, so its cells
    // are free.
    for (int k = 0; k < 20; ++k)
        if (desplazadas[k] != -1)
            QuitarCadena(desplazadas[k]);
    if (sesion >= 0) {
        PonerCadena(sesion, c);
        ContarProfAsigProf(sesion);
        // Free texts under the new session are purged only after PonerCadena has given it its
        // cells.
        PurgarTextosLibres(sesion);
        SolucionModificada = true;
        return respuesta;
    }
    // Earlier texts at cell c are handled before a new slot is taken for the pasted one.
    ReemplazarTextosLibres(TextoLibreSeleccionado, c);
    const int t = NuevoTextoLibre();
    if (t < 0) {
        char texto[200];
        std::snprintf(texto, sizeof texto,
                      TraducirFormato("SLimTextLib", "Se ha alcanzado el límite de textos "
                                                     "libres disponible (%d)")
                          .c_str(),
                      CapTextosLibres);
        usuario.Avisar(Titulo::Atencion, texto);
        return 2;
    }
    RegTextoLibre& texto = *PtrTextoLibre(t);
    texto = TextoLibreSeleccionado;
    texto.Posicion = static_cast<std::int16_t>(c);
    // A text that names no group, teacher or room belongs to no timetable, so its slot is given
    // back and the solution stays unmodified.
    if (!texto.Prof[0] && !texto.Grup[0] && !texto.Aula[0]) {
        texto = RegTextoLibre{};
        texto.Posicion = -1;
    } else {
        SolucionModificada = true;
    }
    return respuesta;
}

int ResolverCamposSesion(Interlocutor& usuario, int& asig, int& grup, int& prof, int& aula)
{
    // Each failure tells the user and answers 1. The subject is required; an empty group, teacher
    // or room field leaves Ninguno, which means any.
    const auto error = [&usuario](const std::string& texto) {
        usuario.Avisar(Titulo::Atencion, texto);
        return 1;
    };
    if (!CamposSesion.Asig[0])
        return error(Traducir("SEscriAsig", "Se debe escribir un nombre de asignatura."));
    asig = BuscarNomAsg(TextoDe(CamposSesion.Asig), Ninguno);
    if (asig == Ninguno)
        return error(Traducir("SAsigDesc", "Asignatura desconocida."));
    grup = Ninguno;
    if (CamposSesion.Grup[0]) {
        grup = BuscarEntidad(VecGrup, TextoDe(CamposSesion.Grup), Ninguno, NumGrup);
        if (grup == Ninguno)
            return error("Grupo desconocido.");
    }
    prof = Ninguno;
    if (CamposSesion.Prof[0]) {
        prof = BuscarEntidad(VecProf, TextoDe(CamposSesion.Prof), Ninguno, NumProf);
        if (prof == Ninguno)
            return error(Traducir("SProfDesc", "Profesor desconocido."));
    }
    aula = Ninguno;
    if (CamposSesion.Aula[0]) {
        aula = BuscarEntidad(VecAula, TextoDe(CamposSesion.Aula), Ninguno, NumAula);
        if (aula == Ninguno)
            return error(Traducir("SAulaDesc", "Aula desconocida."));
    }
    return 0;
}

int BuscarSesion(int inicio, Interlocutor& usuario)
{
    int asig = 0, grup = 0, prof = 0, aula = 0;
    if (ResolverCamposSesion(usuario, asig, grup, prof, aula)) {
        SesionSeleccionada = -1;
        return -1;
    }
    // The typed session length, in the same cells as NumPartes * UnidadCeldas.
    const int largo = ElementoPatron(TextoDe(CamposSesion.Sesion), 0);
    inicio = std::max(inicio, 0);
    const int total = UltimaSesion + 1;
    int hallada = -1;
    const auto coincide = [&](const RegSesion& s, bool segunda) {
        if (s.NomAsg != asig || (grup != Ninguno && s.Grup != grup))
            return false;
        if (prof != Ninguno && prof >= 0) {
            if (s.Prof == Indeterminado) {
                const RegAsigProf* fila = s.AsigProf >= 0 && s.AsigProf < CapAsigProf
                                              ? &VecAsigProf[s.AsigProf]
                                              : nullptr;
                if (fila
                    && std::find(std::begin(fila->Prof), std::end(fila->Prof), s.ProfAsignado)
                           == std::end(fila->Prof))
                    return false;
            } else if (s.Prof != prof) {
                return false;
            }
        }
        if (aula != Ninguno && aula >= 0) {
            if (s.Aula == Indeterminado) {
                const RegAsig* linea = s.Asig >= 0 ? PtrAsig(s.Asig) : nullptr;
                if (linea
                    && !CoincideComodin(TextoDe(linea->AULA), TextoDe(CamposSesion.Aula), false))
                    return false;
            } else if (s.Aula != aula) {
                return false;
            }
        }
        // The length filter applies only to the first part of a session without MarcaRegen, and
        // only when a length was typed.
        if (!(s.MarcaRegen || !CamposSesion.Sesion[0] || s.NumParte != 0
              || s.NumPartes * UnidadCeldas() == largo))
            return false;
        if (CamposSesion.Tipo[0] && CamposSesion.Tipo[0] != static_cast<char>(s.Tipo))
            return false;
        // Starting from 0, the first pass accepts only unplaced parts and the second any part. A
        // later start makes one pass that accepts placed parts too.
        return inicio != 0 || segunda || s.Posicion < 0;
    };
    for (int pasada = 0; pasada < 2 && hallada < 0 && total > 0; ++pasada) {
        if (pasada == 1 && inicio != 0)
            break;
        // Visits each index once, wrapping: with 5 parts and inicio 3 the order is 3, 4, 0, 1, 2.
        for (int k = inicio; k <= UltimaSesion + inicio && hallada < 0; ++k) {
            const int i = k % total;
            if (const RegSesion* s = Parte(i); s && coincide(*s, pasada == 1))
                hallada = i;
        }
    }
    SesionSeleccionada = hallada;
    if (hallada < 0) {
        Poner(CamposSesion.TextoPosicion, Traducir("SSesDesc", "Sesión desconocida"));
        usuario.Avisar(Titulo::Advertencia,
                       Traducir("SSesNoExiste", "Esta sesión no existe en los datos"));
        return -1;
    }
    const RegSesion& s = *Parte(hallada);
    // For an unplaced part with an indeterminate room, the parts of its ring with the typed
    // teacher get the typed room as assigned room, or Ninguno when aula is -1.
    if (s.Posicion < 0 && s.Aula == Indeterminado)
        CadaParte(hallada, [prof, aula](int, RegSesion& q) {
            if (q.Prof == prof && q.Aula == Indeterminado)
                q.AulaAsignada = aula == -1 ? Ninguno : aula;
        });
    return SesionSeleccionada;
}

int BuscarSesionIgual(int i)
{
    const RegSesion* s = Parte(i);
    // A part out of range answers i itself when negative, otherwise -1, and leaves the selection
    // unchanged.
    if (!s)
        return i < 0 ? i : -1;
    const int nomAsg = s->NomAsg, grup = s->Grup;
    const int prof = EsIndiceReal(s->Prof)      ? s->Prof
                     : s->Prof == Indeterminado ? s->ProfAsignado
                                                : Ninguno;
    const int total = UltimaSesion + 1;
    int hallada = -1;
    // The search starts after i and wraps, so i is tried last. A match has the same subject, the
    // same group (unless it is Ninguno) and is a first part; its teacher, fixed or assigned, must
    // also match.
    for (int k = i + 1; k <= UltimaSesion + i + 1 && hallada < 0; ++k) {
        const int j = k % total;
        const RegSesion* t = Parte(j);
        if (!t || t->NomAsg != nomAsg || (grup != Ninguno && t->Grup != grup) || t->NumParte != 0)
            continue;
        if (EsIndiceReal(prof) && prof >= 0 && t->Prof != prof
            && !(t->Prof == Indeterminado && t->ProfAsignado == prof))
            continue;
        hallada = j;
    }
    SesionSeleccionada = hallada;
    if (hallada < 0) {
        Poner(CamposSesion.TextoPosicion, Traducir("SSesDesc", "Sesión desconocida"));
        return -1;
    }
    const int posicion = Parte(hallada)->Posicion;
    if (posicion < 0 || CeldasDia() <= 0) {
        Poner(CamposSesion.TextoPosicion, Traducir("SSinColocar", "Sin colocar"));
    } else {
        char texto[40];
        std::snprintf(texto, sizeof texto, "Dia: %d, Hora: %1.1f", posicion / CeldasDia() + 1,
                      (posicion % CeldasDia() + 2) * 0.5);
        Poner(CamposSesion.TextoPosicion, texto);
    }
    return hallada;
}

// The index to visit after i in a descending loop. When i's line belongs to a connection, the
// parts just below of lines of the same connection at the same position are skipped, so a
// connected block is handled once. The result can be -1.
int SesionAnteriorBloque(int i)
{
    const RegSesion* s = Parte(i);
    if (i < 0)
        return i;
    int j = i - 1;
    const RegAsig* linea = s && s->Asig >= 0 ? PtrAsig(s->Asig) : nullptr;
    if (j < 0 || !linea || linea->NCON == Ninguno)
        return j;
    const int n = linea->NCON;
    const int p = s->Posicion;
    for (; j >= 0; --j) {
        const RegSesion* t = Parte(j);
        const RegAsig* l = t && t->Asig >= 0 ? PtrAsig(t->Asig) : nullptr;
        if (!l || l->NCON != n || t->Posicion != p)
            break;
    }
    return j;
}
