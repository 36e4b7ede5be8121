#pragma once

// The checks of the edit-sequence harness (Edicion.cpp) that look at the
// model between its operations: the model as a writer must leave it, the
// parts a numbering gives each line, the sessions of a deleted line once a
// new line takes its slot, and what a solution window holds (the parts by
// their line's identity, the marks, the free text copied, the current row
// of a report) across every renumbering.

#include "fuzz/Comun.h"
#include "fuzz/DatosEdicion.h"

#include "solution/EstadoSoluc.h"
#include "solution/FilasInformes.h"
#include "solution/Informes.h"

#include "engine/Claves.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Configuracion.h"
#include "core/IdentidadLineas.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

// Whether line slot s holds a line.
inline bool LineaEnUso(int s)
{
    return s >= 0 && s < NumAsig && s < CapAsig && VecAsig[s].Id == s;
}

// Everything a write of the data set must leave as it was: the counts, the
// switches and state flags, the parts, lines, subject names, teachers,
// groups and rooms with their cells, the subjects-of-teachers rows, the
// free texts and comments, the data file's path, what the solution window
// holds by number, and the rows and cursors of the data frame's tables.
// The modified flags are kept apart: a write of the data file itself
// clears them.
class Instantanea
{
public:
    explicit Instantanea(TDataMod& dm)
    {
        m_bytes.reserve(1 << 16);
        const int cuentas[] = {NumAsig, UltimaSesion, NumNomAsg,       NumProf, NumGrup,
                               NumAula, NumAsigProf,  NumTextosLibres, NumDias, NumHoras};
        const int opciones[] = {UsarMediasHoras, UsarPrGrAs,     UsarProfIndet,  UsarAulaIndet,
                                UsarConexFlex,   UsarMacrosPref, ReorganizarAuto};
        const int estado[] = {VersionDatos,        HayDatos,   HaySolucion,
                              SolucionOrganizada,  HayErrores, ClavesPendientes,
                              EstructuraModificada};
        const int soluc[] = {SesionCopiada, SesionSeleccionada, TextoLibreCopiado};
        int vistas[NumConfigCeldas];
        for (int v = 0; v < NumConfigCeldas; ++v)
            vistas[v] = ConfigCeldas[v].SesionSeleccion;
        Anadir("the counts", cuentas, sizeof cuentas);
        Anadir("the switches", opciones, sizeof opciones);
        Anadir("the state flags", estado, sizeof estado);
        Anadir("the sessions selected and copied", soluc, sizeof soluc);
        Anadir("the views' selected sessions", vistas, sizeof vistas);
        Anadir("the cells to permute", CeldasPermutar, sizeof CeldasPermutar);
        Anadir("the data file's path", RutaDatos.data(), RutaDatos.size());
        // The search's blocked marks are left out: every change by hand
        // clears them before it checks, whatever the report answers, and no
        // file holds them.
        std::vector<RegSesion> partes(VecSesion, VecSesion + Cuantos(UltimaSesion + 1, CapSesion));
        for (RegSesion& parte : partes)
            parte.Estado &= static_cast<std::uint8_t>(~EstadoBloqueada);
        Anadir("the parts", partes.data(), partes.size() * sizeof(RegSesion));
        Anadir("the lines", VecAsig, Cuantos(NumAsig, CapAsig) * sizeof(RegAsig));
        Anadir("the subject names", VecNomAsg, Cuantos(NumNomAsg, CapNomAsg) * sizeof(RegNomAsg));
        Anadir("the subjects of teachers", VecAsigProf,
               Cuantos(NumAsigProf, CapAsigProf) * sizeof(RegAsigProf));
        Anadir("the comments", ComentariosDatos, LongComentarios);
        // Of the free texts and the teachers, groups and rooms, which slots
        // are in use, then those in use.
        std::vector<std::int32_t> usados;
        for (int k = 0; k < CapTextosLibres; ++k)
            usados.push_back(VecTextosLibres[k].Posicion);
        for (const RegEntidad* vec : {VecProf, VecGrup, VecAula})
            for (int k = 0; k < CapProf; ++k)
                usados.push_back(vec[k].Id);
        Anadir("the slots in use", usados.data(), usados.size() * sizeof usados[0]);
        for (int k = 0; k < CapTextosLibres; ++k)
            if (VecTextosLibres[k].Posicion >= 0)
                Anadir("the free texts", &VecTextosLibres[k], sizeof(RegTextoLibre));
        for (const RegEntidad* vec : {VecProf, VecGrup, VecAula})
            for (int k = 0; k < CapProf; ++k) {
                if (vec[k].Id == Ninguno)
                    continue;
                Anadir("the teachers, groups and rooms", &vec[k], sizeof(RegEntidad));
                Anadir("the cells of the timetables", vec[k].Celdas,
                       vec[k].Celdas ? MaxCeldas * sizeof(std::int32_t) : 0);
            }
        for (Cursor* tabla :
             {&dm.TablaAsig, &dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula}) {
            const int cursor[] = {static_cast<int>(tabla->Estado()), tabla->Marca(),
                                  tabla->Modificado() ? 1 : 0};
            Anadir("the data frame's cursors", cursor, sizeof cursor);
            for (const std::string& registro : Registros(tabla->Tabla()))
                Anadir("the data frame's rows", registro.data(), registro.size());
        }
        m_modificados = {DatosModificados, SolucionModificada};
    }

    // What differs from otra (with banderas, the modified flags too); null
    // when nothing does.
    const char* Diferencia(const Instantanea& otra, bool banderas) const
    {
        if (m_secciones != otra.m_secciones)
            return "the sizes of the counts and tables";
        for (std::size_t k = 0; k < m_secciones.size(); ++k)
            if (m_bytes.compare(m_secciones[k].desde, m_secciones[k].n, otra.m_bytes,
                                m_secciones[k].desde, m_secciones[k].n)
                != 0)
                return m_secciones[k].nombre;
        if (banderas && m_modificados != otra.m_modificados)
            return "the modified flags";
        return nullptr;
    }

private:
    struct Seccion
    {
        const char* nombre;
        std::size_t desde, n;
        bool operator==(const Seccion& otra) const { return desde == otra.desde && n == otra.n; }
    };

    static std::size_t Cuantos(int n, int capacidad)
    {
        return static_cast<std::size_t>(std::clamp(n, 0, capacidad));
    }
    void Anadir(const char* nombre, const void* datos, std::size_t n)
    {
        if (!datos || !n)
            return;
        m_secciones.push_back({nombre, m_bytes.size(), n});
        m_bytes.append(static_cast<const char*>(datos), n);
    }

    std::string m_bytes;
    std::vector<Seccion> m_secciones;
    std::vector<bool> m_modificados;
};

// The model, the data frame and the solution window's numbers as antes
// held them (with banderas, the modified flags too); otherwise the run
// stops with promesa and what differs.
inline void ExigirIgual(TDataMod& dm, const Instantanea& antes, bool banderas, const char* promesa)
{
    const char* diferencia = Instantanea(dm).Diferencia(antes, banderas);
    if (diferencia)
        std::fprintf(stderr, "Changed: %s.\n", diferencia);
    Exigir(!diferencia, promesa);
}

// After a numbering that succeeded, every line has as many parts as its
// notation asks: one per unit of each session (an hour, or half an hour
// with half hours on).
inline void ExigirPartesSegunNotacion()
{
    const int unidad = UsarMediasHoras ? 1 : 2;
    std::vector<int> partes(static_cast<std::size_t>(std::clamp(NumAsig, 0, CapAsig)), 0);
    for (int p = 0; p <= UltimaSesion && p < CapSesion; ++p)
        if (LineaEnUso(VecSesion[p].Asig))
            ++partes[static_cast<std::size_t>(VecSesion[p].Asig)];
    for (int s = 0; s < static_cast<int>(partes.size()); ++s) {
        if (!LineaEnUso(s))
            continue;
        std::uint8_t sesiones[MaxElementosSesion + 1];
        const int n = DecodificarNotacion(TextoDe(VecAsig[s].SESI), sesiones);
        int pedidas = 0;
        for (int e = 0; e < n; ++e)
            if (sesiones[e] >= 1 && sesiones[e] <= 19)
                pedidas += (sesiones[e] + unidad - 1) / unidad;
        if (partes[static_cast<std::size_t>(s)] != pedidas)
            std::fprintf(stderr, "Line %d (%s) has %d parts for %d.\n", s,
                         std::string(TextoDe(VecAsig[s].SESI)).c_str(),
                         partes[static_cast<std::size_t>(s)], pedidas);
        Exigir(partes[static_cast<std::size_t>(s)] == pedidas,
               "after a numbering that answered 1, each line has the parts its notation asks");
    }
}

// What identifies a part whatever its number: its line (by the line's
// identity, which a line cut and pasted into another slot keeps, and a new
// line in a freed slot does not take), the cells of its session and where
// among them the part starts. A part cut into half hours keeps all three
// in its first half; two halves joined into an hour keep the first half's
// (SigueSiendo).
struct Identidad
{
    IdLinea linea = SinIdLinea;
    int celdasSesion = 0;
    int celdaEnSesion = 0;
    bool operator==(const Identidad&) const = default;

    static Identidad De(int p)
    {
        if (p < 0 || p > UltimaSesion || p >= CapSesion)
            return {};
        const RegSesion& s = VecSesion[p];
        return {EsParteReal(s) ? IdDeLinea(s.Asig) : SinIdLinea, s.NumPartes * s.Duracion,
                s.NumParte * s.Duracion};
    }
};

// Whether part p is what was held as antes: the same part, or the part
// that two halves were joined into, which covers the half held.
inline bool SigueSiendo(int p, const Identidad& antes)
{
    const Identidad ahora = Identidad::De(p);
    if (ahora == antes)
        return true;
    const int celdas = ahora.linea != SinIdLinea ? std::max<int>(VecSesion[p].Duracion, 1) : 0;
    return ahora.linea == antes.linea && ahora.celdasSesion == antes.celdasSesion
           && antes.celdaEnSesion > ahora.celdaEnSesion
           && antes.celdaEnSesion < ahora.celdaEnSesion + celdas;
}

// Part p, held by a solution window since identidad was taken, is still the
// same part of the same session (or the hour its half was joined into), or
// was let go (-1).
inline void ExigirMismaParte(int p, const Identidad& identidad, const char* promesa)
{
    if (p >= 0 && !SigueSiendo(p, identidad)) {
        const Identidad ahora = Identidad::De(p);
        std::fprintf(stderr,
                     "Part %d: line %lld (slot %d), %d cells at %d; held as line %lld, %d cells "
                     "at %d.\n",
                     p, ahora.linea, VecSesion[p].Asig, ahora.celdasSesion, ahora.celdaEnSesion,
                     identidad.linea, identidad.celdasSesion, identidad.celdaEnSesion);
        Exigir(false, promesa);
    }
}

// The words of free text slot k, or of the free text a cut took out (whose
// slot is free and whose words the selection keeps); empty for none.
inline std::string PalabrasTextoLibre(int k)
{
    if (k < 0 || k >= CapTextosLibres)
        return {};
    const RegTextoLibre& t =
        VecTextosLibres[k].Posicion >= 0 ? VecTextosLibres[k] : TextoLibreSeleccionado;
    return std::string(reinterpret_cast<const char*>(t.Textos), sizeof t.Textos);
}

// What the solution window holds, by what it is: the session cut or
// copied, the marked cells' parts in their order, each view's selected
// session, and the free text copied (its slot and words).
struct Retenidas
{
    Identidad copiada;
    std::vector<Identidad> marcas;
    Identidad vistas[NumConfigCeldas];
    int texto = -1;
    std::string palabras;

    static Retenidas Tomar()
    {
        Retenidas r;
        r.copiada = Identidad::De(SesionCopiada);
        for (int v = 0; v < NumConfigCeldas; ++v)
            r.vistas[v] = Identidad::De(ConfigCeldas[v].SesionSeleccion);
        for (int k = 1; k < NumCeldasPermutar && CeldasPermutar[k].Sesion >= 0; ++k)
            r.marcas.push_back(Identidad::De(CeldasPermutar[k].Sesion));
        r.texto = TextoLibreCopiado;
        r.palabras = PalabrasTextoLibre(TextoLibreCopiado);
        return r;
    }
};

// After an operation that does not cut, copy or mark by itself: the held
// numbers are in step with the parts' numbering, so every renumbering the
// operation made handed them its numbering; the session cut or copied is
// the one before or was let go, and so is each mark, those left keeping
// their order; each view's selected session is the one before or was let
// go; the free text copied is the one before (its slot, in use, holds the
// words copied) or was let go.
inline void ExigirRetenidas(const Retenidas& antes)
{
    Exigir(NumeracionRetenidas == NumeracionPartes,
           "every renumbering of the parts hands its numbering to what is held by number");
    ExigirMismaParte(SesionCopiada, antes.copiada,
                     "the session cut or copied is the same session, or was let go");
    for (int v = 0; v < NumConfigCeldas; ++v)
        ExigirMismaParte(ConfigCeldas[v].SesionSeleccion, antes.vistas[v],
                         "each view's selected session is the same session, or was let go");
    std::size_t j = 0;
    for (int k = 1; k < NumCeldasPermutar && CeldasPermutar[k].Sesion >= 0; ++k) {
        while (j < antes.marcas.size() && !SigueSiendo(CeldasPermutar[k].Sesion, antes.marcas[j]))
            ++j;
        Exigir(j < antes.marcas.size(),
               "each marked cell holds the same session, or was let go, in the same order");
        ++j;
    }
    if (TextoLibreCopiado >= 0) {
        Exigir(TextoLibreCopiado == antes.texto,
               "the free text copied is the one copied, or was let go");
        Exigir(VecTextosLibres[TextoLibreCopiado].Posicion < 0
                   || PalabrasTextoLibre(TextoLibreCopiado) == antes.palabras,
               "the slot of the free text copied holds the words copied");
    }
}

// The current row of a report page, held from one operation to the next as
// the user leaves it: the report table and its report, the session part
// the row names, and what that part is (its line's identity and its place
// in its session) with the words the row reads. A command reads the row as
// the window does (solution/FilasInformes): a table filled under another
// numbering of the parts is filled again first and the row followed to its
// session, or let go.
class FilaRetenida
{
public:
    bool Retenida() const { return m_parte >= 0; }
    void Soltar() { m_parte = -1; }

    // The report of informe shown in tabla, as the window fills it, sorted
    // by the field orden as a click on its title sorts it, and the row
    // eleccion (modulo the rows) made current; none when the report is
    // empty.
    void Elegir(Cursor& tabla, Informe informe, const char* orden, int eleccion,
                Interlocutor& usuario)
    {
        Soltar();
        int ninguna = -1;
        if (RellenarTablaSiguiendo(tabla, informe, ComprobarCondicionesInforme, usuario, -1,
                                   ninguna)
                <= 0
            || !tabla.FijarIndice(orden))
            return;
        const int fila = eleccion % tabla.Cuenta();
        m_tabla = &tabla;
        m_informe = informe;
        m_parte = ParteDeFilaInforme(tabla, fila);
        Exigir(m_parte >= 0 && m_parte <= UltimaSesion, "a report row names a session part");
        m_identidad = Identidad::De(m_parte);
        m_texto = Texto(tabla);
    }

    // The row read as a command of the window reads it: the same session
    // of the same line as when it was picked, or let go; a row filled
    // again reads its session's words.
    void Seguir(Interlocutor& usuario)
    {
        if (!Retenida())
            return;
        const int viejo = m_parte;
        if (TablaDesfasada(*m_tabla)) {
            RellenarTablaSiguiendo(*m_tabla, m_informe, ComprobarCondicionesInforme, usuario, viejo,
                                   m_parte);
            if (m_parte >= 0) {
                Exigir(FilaDeParteInforme(*m_tabla, m_parte) >= 0,
                       "a report row followed is a row of the report filled again");
                const FilaInforme fila = FilaDeParte(m_parte, 0);
                Exigir(Texto(*m_tabla) == Texto(fila, *m_tabla),
                       "a report row filled again reads the words of its session");
            }
        } else if (m_parte > UltimaSesion) {
            m_parte = -1;
        }
        if (m_parte >= 0 && !SigueSiendo(m_parte, m_identidad))
            std::fprintf(stderr, "Report %s, row \"%s\": part %d held, %d read.\n",
                         NombreInforme(m_informe), m_texto.c_str(), viejo, m_parte);
        ExigirMismaParte(m_parte, m_identidad,
                         "a report row names the same session of the same line, or was let go");
    }

private:
    static constexpr const char* Campos[] = {"ASIG", "GRUP", "PROF", "SESION"};

    // The words of the table's current row.
    static std::string Texto(Cursor& tabla)
    {
        std::string texto;
        for (const char* campo : Campos)
            texto += tabla.Texto(campo) + "|";
        return texto;
    }
    // The words of fila as the table's fields hold them.
    static std::string Texto(const FilaInforme& fila, Cursor& tabla)
    {
        const std::string* valores[] = {&fila.asig, &fila.grup, &fila.prof, &fila.sesion};
        std::string texto;
        for (std::size_t k = 0; k < std::size(Campos); ++k) {
            std::string valor = valores[k]->substr(0, tabla.Crudo(tabla.Campo(Campos[k])).size());
            valor.erase(valor.find_last_not_of(' ') + 1);
            texto += valor + "|";
        }
        return texto;
    }

    Cursor* m_tabla = nullptr;
    Informe m_informe = Informe::Ninguno;
    int m_parte = -1;
    Identidad m_identidad;
    std::string m_texto;
};

// Each mark as Permutar reads it (SeguirMarcas): on the cell its session
// stands on now.
inline void ExigirMarcasEnSusSesiones()
{
    for (int k = 1; k < NumCeldasPermutar && CeldasPermutar[k].Sesion >= 0; ++k) {
        const RegSesion* s = PtrSesion(CeldasPermutar[k].Sesion);
        Exigir(s && s->Posicion >= 0, "a mark Permutar reads stands on a placed session");
        const int celda = CeldasPermutar[k].Posicion;
        Exigir(celda >= s->Posicion && celda < s->Posicion + std::max<int>(s->Duracion, 1),
               "a mark Permutar reads stands on its session's cell");
    }
}

// The parts of deleted lines, followed until a new line takes the slot:
// the new line must not inherit them. A line recovered into its own slot
// (the one its row in the deposit names) takes its parts back; a numbering
// gives every part anew and ends the watch.
class LineasBorradas
{
public:
    void Olvidar() { m_borradas.clear(); }

    // Before an operation: the lines as they are, under numeracion.
    void Antes(int numeracion)
    {
        m_antes.assign(VecAsig, VecAsig + std::clamp(NumAsig, 0, CapAsig));
        m_numeracion = numeracion;
    }

    // After it: the lines it deleted are watched, and a watched slot that
    // a line took holds none of the deleted line's parts, unless it is
    // propio, the slot of a line the operation recovered. Parts numbered
    // anew (or another data set opened) end every watch.
    void Despues(int propio, int numeracion)
    {
        if (numeracion != m_numeracion) {
            Olvidar();
            return;
        }
        for (int s = 0; s < static_cast<int>(m_antes.size()); ++s) {
            if (m_antes[static_cast<std::size_t>(s)].Id != s || LineaEnUso(s))
                continue;
            std::vector<int>& partes = m_borradas[s];
            partes.clear();
            for (int p = 0; p <= UltimaSesion && p < CapSesion; ++p)
                if (VecSesion[p].Asig == s)
                    partes.push_back(p);
        }
        for (auto k = m_borradas.begin(); k != m_borradas.end();) {
            const int s = k->first;
            if (!LineaEnUso(s)) {
                ++k;
                continue;
            }
            if (s != propio)
                for (int p : k->second)
                    Exigir(VecSesion[p].Asig != s,
                           "a new line in a deleted line's slot inherits none of its sessions");
            k = m_borradas.erase(k);
        }
    }

private:
    std::vector<RegAsig> m_antes;
    int m_numeracion = 0;
    std::map<int, std::vector<int>> m_borradas; // the parts of each slot watched
};

} // namespace fuzz
