#include "core/FicheroDatos.h"

#include "core/Busqueda.h"
#include "core/CodigoPagina.h"
#include "core/FicheroAntiguo.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ParametrosGenerales.h"
#include "core/PartesDeLineas.h"
#include "core/Rutas.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/UnidadPartes.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cstring>
#include <new>
#include <set>
#include <string_view>

namespace {

constexpr int NumerosCabecera = 30;
// The largest file of the current format is about 3.4 MB; anything much
// larger is not one.
constexpr std::uintmax_t TamMaximoDatos = 64u << 20;

enum class Veredicto { Valido, Incompatible, NoCabe };

// The header as the file gives it.
struct Cabecera
{
    std::string firma;
    std::int32_t numeros[NumerosCabecera];
    std::size_t inicioBloques; // first byte after the header
};

// Positions of the header's numbers.
enum : int {
    CDias, CHoras, CNomAsg, CGrup, CProf, CAula, CAsig, CAsigProf, CUltimaSesion, CTextos,
    CCortes, CMaxHoras = CCortes + NumCortes, CMinHoras, CMediasHoras, CMitadHora, CPrGrAs,
    CProfIndet, CAulaIndet, CConexFlex, CMacrosPref
};
static_assert(CMacrosPref == 24);

bool EsBlanco(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char MayusculaAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Reads the signature word and, when numeros is not 0, that many integers,
// each after any white space, as the C library's formatted input would; then
// skips exactly one byte. Answers false when the bytes are no such header.
bool LeerCabecera(const std::vector<std::uint8_t>& bytes, int numeros, Cabecera& cab)
{
    std::size_t p = 0;
    const std::size_t n = bytes.size();
    while (p < n && EsBlanco(bytes[p]))
        ++p;
    const std::size_t inicio = p;
    while (p < n && !EsBlanco(bytes[p]))
        ++p;
    if (p - inicio == 0 || p - inicio >= LongCabeceraDatos)
        return false;
    cab.firma.assign(reinterpret_cast<const char*>(bytes.data()) + inicio, p - inicio);
    for (int k = 0; k < numeros; ++k) {
        while (p < n && EsBlanco(bytes[p]))
            ++p;
        // A number of the header never needs more than a sign and ten digits.
        const char* desde = reinterpret_cast<const char*>(bytes.data()) + p;
        const char* hasta = reinterpret_cast<const char*>(bytes.data()) + std::min(n, p + 12);
        if (desde < hasta && *desde == '+')
            ++desde;
        const auto [fin, error] = std::from_chars(desde, hasta, cab.numeros[k]);
        if (error != std::errc())
            return false;
        p = static_cast<std::size_t>(fin - reinterpret_cast<const char*>(bytes.data()));
    }
    if (p >= n)
        return false;
    cab.inicioBloques = p + 1;
    return true;
}

bool FirmaDelPrograma(const std::string& firma)
{
    if (firma.size() < 9)
        return false;
    for (int k = 0; k < 8; ++k)
        if (MayusculaAscii(firma[k]) != FirmaDatos[k])
            return false;
    return true;
}

bool VersionConocida(char v)
{
    return (v >= '2' && v <= '9') || (v >= 'A' && v <= VersionActual);
}

// Sizes of the blocks, in file order.
struct Bloques
{
    std::size_t nomAsg, grup, prof, aula, asig, asigProf, conex, comentDatos, sesiones,
        comentSoluc, textos, fin;
};

Bloques Situar(const Cabecera& cab)
{
    const std::int32_t* v = cab.numeros;
    Bloques b{};
    b.nomAsg = cab.inicioBloques;
    b.grup = b.nomAsg + std::size_t(TamImagenNomAsg) * v[CNomAsg];
    b.prof = b.grup + std::size_t(TamImagenEntidad) * v[CGrup];
    b.aula = b.prof + std::size_t(TamImagenEntidad) * v[CProf];
    b.asig = b.aula + std::size_t(TamImagenEntidad) * v[CAula];
    b.asigProf = b.asig + std::size_t(TamImagenAsig) * v[CAsig];
    b.conex = b.asigProf + std::size_t(TamImagenAsigProf) * v[CAsigProf];
    b.comentDatos = b.conex + std::size_t(TamImagenConex) * NumConexiones;
    b.sesiones = b.comentDatos + LongComentarios;
    b.comentSoluc = b.sesiones + std::size_t(TamImagenSesion) * (v[CUltimaSesion] + 1);
    b.textos = b.comentSoluc + LongComentarios;
    b.fin = b.textos + std::size_t(TamImagenTextoLibre) * v[CTextos];
    return b;
}

// A text field of width ancho at pos holds its zero byte.
bool Terminado(const std::uint8_t* imagen, int pos, int ancho)
{
    return std::memchr(imagen + pos, 0, ancho) != nullptr;
}

// An index field: a sentinel, or a slot below the count.
bool IndiceValido(std::int32_t v, int cuenta)
{
    return v == Ninguno || v == Indeterminado || (v >= 0 && v < cuenta);
}

bool ConexionValida(std::int32_t v)
{
    return v == Ninguno || v == Indeterminado || (v >= 0 && v < NumConexiones);
}

Veredicto ComprobarCabecera(const Cabecera& cab, std::size_t tamano)
{
    const std::int32_t* v = cab.numeros;
    if (!FirmaDelPrograma(cab.firma) || cab.firma[8] != VersionActual)
        return Veredicto::Incompatible;
    const struct { int campo; int capacidad; } cuentas[] = {
        {CNomAsg, CapNomAsg}, {CGrup, CapGrup}, {CProf, CapProf}, {CAula, CapAula},
        {CAsig, CapAsig}, {CAsigProf, CapAsigProf}, {CUltimaSesion, CapSesion - 1},
        {CTextos, CapTextosLibres}};
    for (const auto& [campo, capacidad] : cuentas) {
        if (v[campo] < 0)
            return Veredicto::Incompatible;
        if (v[campo] > capacidad)
            return Veredicto::NoCabe;
    }
    // A week the program cannot have is a damaged file, not a large one.
    if (v[CDias] < 1 || v[CDias] > MaxDias || v[CHoras] < 1 || v[CHoras] > MaxHoras)
        return Veredicto::Incompatible;
    // A cut past the file's own day was written by builds that let one be
    // typed: the load drops it. One past any day is damage.
    for (int k = 0; k < NumCortes; ++k)
        if (v[CCortes + k] < 0 || v[CCortes + k] > MaxCorte)
            return Veredicto::Incompatible;
    for (int k = CMediasHoras; k <= CMacrosPref; ++k)
        if (v[k] != 0 && v[k] != 1)
            return Veredicto::Incompatible;
    if (Situar(cab).fin > tamano)
        return Veredicto::Incompatible;
    return Veredicto::Valido;
}

bool EntidadesValidas(const std::uint8_t* b, int cuenta, ClaseEntidad clase)
{
    for (int i = 0; i < cuenta; ++i, b += TamImagenEntidad) {
        if (!IndiceValido(LeerI32(b, 0), cuenta) || LeerI32(b, 0) == Indeterminado)
            return false;
        const bool grupo = clase == ClaseEntidad::Grupo;
        const bool textos = grupo ? Terminado(b, 8, 2) && Terminado(b, 10, 6)
                                        && Terminado(b, 16, 4) && Terminado(b, 20, 2)
                                  : Terminado(b, 8, 41);
        if (!textos || !Terminado(b, 49, 5))
            return false;
        if (clase == ClaseEntidad::Profesor && !Terminado(b, 64, 41))
            return false;
        if (clase == ClaseEntidad::Aula && !Terminado(b, 64, 2))
            return false;
    }
    return true;
}

// Checks every record of every block. The counts have been checked.
bool BloquesValidos(const std::vector<std::uint8_t>& bytes, const Cabecera& cab)
{
    const std::int32_t* v = cab.numeros;
    const Bloques pos = Situar(cab);
    const std::uint8_t* base = bytes.data();
    const int nomAsg = v[CNomAsg], grup = v[CGrup], prof = v[CProf], aula = v[CAula];
    const int asig = v[CAsig];

    const std::uint8_t* b = base + pos.nomAsg;
    for (int i = 0; i < nomAsg; ++i, b += TamImagenNomAsg) {
        const std::int32_t id = LeerI32(b, 0);
        if ((id != Ninguno && (id < 0 || id >= nomAsg)) || !Terminado(b, 4, 41)
            || !Terminado(b, 45, 5) || !Terminado(b, 50, 9))
            return false;
    }
    if (!EntidadesValidas(base + pos.grup, grup, ClaseEntidad::Grupo)
        || !EntidadesValidas(base + pos.prof, prof, ClaseEntidad::Profesor)
        || !EntidadesValidas(base + pos.aula, aula, ClaseEntidad::Aula))
        return false;

    b = base + pos.asig;
    for (int i = 0; i < asig; ++i, b += TamImagenAsig) {
        const std::int32_t id = LeerI32(b, 0);
        if (id != Ninguno && (id < 0 || id >= asig))
            return false;
        const int textos[][2] = {{4, 5}, {9, 5}, {14, 5}, {19, 5}, {41, 4}, {45, 29}, {86, 29}};
        for (const auto& [desde, ancho] : textos)
            if (!Terminado(b, desde, ancho))
                return false;
        if (!IndiceValido(LeerI32(b, 24), nomAsg) || !IndiceValido(LeerI32(b, 28), grup)
            || !IndiceValido(LeerI32(b, 32), prof))
            return false;
        if (!ConexionValida(LeerI16(b, 78)) || !ConexionValida(LeerI16(b, 80))
            || !ConexionValida(LeerI16(b, 84)))
            return false;
    }

    // Rows whose Id is not their own number are emptied by the load, so only
    // rows that keep their contents are checked.
    b = base + pos.asigProf;
    for (int i = 0; i < v[CAsigProf]; ++i, b += TamImagenAsigProf) {
        if (LeerI32(b, 0) != i)
            continue;
        if (!IndiceValido(LeerI32(b, 4), nomAsg) || !Terminado(b, 8, 5) || !Terminado(b, 13, 6)
            || !Terminado(b, 19, 4))
            return false;
        for (int k = 0; k < ProfesPorAsigProf; ++k)
            if (!IndiceValido(LeerI32(b, 24 + 4 * k), prof) || !Terminado(b, 64 + 5 * k, 5))
                return false;
    }

    // Session parts: indexes, positions inside the week, lengths and rings.
    // The links must form a permutation of the parts: then every walk from
    // any part comes back to it.
    const int partes = v[CUltimaSesion] + 1;
    const int semana = 2 * v[CDias] * v[CHoras];
    std::vector<bool> enlazada(partes, false);
    b = base + pos.sesiones;
    for (int i = 0; i < partes; ++i, b += TamImagenSesion) {
        RegSesion s;
        DecodificarSesion(b, s);
        // A part naming a slot at or past the line count is let go by the
        // load; one naming no slot at all was never written by the program.
        if (s.Asig != Ninguno && (s.Asig < 0 || s.Asig >= CapAsig))
            return false;
        if (!IndiceValido(s.NomAsg, nomAsg) || !IndiceValido(s.Grup, grup)
            || !IndiceValido(s.GrupReasig, grup))
            return false;
        for (std::int32_t p : {s.Prof, s.ProfAsignado, s.ProfAsignadoAnt, s.ProfReasig})
            if (!IndiceValido(p, prof))
                return false;
        for (std::int32_t a : {s.Aula, s.AulaAsignada, s.AulaAsignadaAnt, s.AulaReasig})
            if (!IndiceValido(a, aula))
                return false;
        if (s.AsigProf != Ninguno && (s.AsigProf < -1 || s.AsigProf >= CapAsigProf))
            return false;
        if (!ConexionValida(s.NCon) || !ConexionValida(s.NConFlex) || !ConexionValida(s.NivelCon))
            return false;
        if (s.Posicion < -1 || s.Posicion >= semana || s.Duracion > 2 * MaxHoras)
            return false;
        if (s.Siguiente < 0 || s.Siguiente >= partes || enlazada[s.Siguiente])
            return false;
        enlazada[s.Siguiente] = true;
    }

    b = base + pos.textos;
    for (int i = 0; i < v[CTextos]; ++i, b += TamImagenTextoLibre) {
        const std::int16_t posicion = LeerI16(b, 0);
        if (posicion < -1 || posicion >= MaxCeldas)
            return false;
        if (!Terminado(b, 2, 5) || !Terminado(b, 7, 5) || !Terminado(b, 12, 5))
            return false;
        for (int k = 0; k < LineasTextoLibre; ++k)
            if (!Terminado(b, 17 + 26 * k, 26))
                return false;
    }
    return true;
}

// The entity a part occupies: the first candidate that is a real index of a
// slot in use.
RegEntidad* Ocupante(RegEntidad* vec, int cuenta, std::initializer_list<std::int32_t> candidatos)
{
    for (std::int32_t c : candidatos)
        if (EsIndiceReal(c) && c >= 0 && c < cuenta && vec[c].Id != Ninguno)
            return &vec[c];
    return nullptr;
}

// Writes part i into the cells it covers, never past the end of its day.
void OcuparCeldas(int i)
{
    const RegSesion& s = VecSesion[i];
    RegEntidad* entidades[] = {
        Ocupante(VecGrup, NumGrup, {s.GrupReasig, s.Grup}),
        Ocupante(VecProf, NumProf, {s.ProfReasig, s.Prof, s.ProfAsignado}),
        Ocupante(VecAula, NumAula, {s.AulaReasig, s.Aula, s.AulaAsignada})};
    const int celdasDia = 2 * NumHoras;
    const int finDia = (s.Posicion / celdasDia + 1) * celdasDia;
    for (int c = s.Posicion; c < s.Posicion + s.Duracion && c < finDia && c < MaxCeldas; ++c)
        for (RegEntidad* e : entidades)
            if (e)
                e->Celdas[c] = i;
}

void TerminarComentario(char* comentario)
{
    if (!std::memchr(comentario, 0, LongComentarios))
        comentario[LongComentarios - 1] = 0;
}

// What a load let go of to open a file that an earlier build wrote.
struct Descartado
{
    std::vector<int> cortes; // the cuts past the file's day
    int partes = 0;          // the parts naming a line slot past the line count
    UnidadIgualada unidad;   // the parts of the other unit, in a file of both
};

// Empties the model and fills it from a checked file. Answers what it let go.
Descartado Aplicar(Interlocutor& usuario, const std::vector<std::uint8_t>& bytes,
                   const Cabecera& cab, const ServiciosDatos& servicios)
{
    const std::int32_t* v = cab.numeros;
    const Bloques pos = Situar(cab);
    const std::uint8_t* base = bytes.data();

    HayErrores = 0;
    EmpezarOtrosDatos();
    // The per-data configuration first, so that the header's values win.
    const bool configPropia = LeerConfiguracion(ConfigDatos) == 1;
    const int horasConfig = NumHoras;

    CopiarTexto(CabeceraDatos, cab.firma);
    VersionDatos = cab.firma[8];
    NumDias = v[CDias];
    NumHoras = v[CHoras];
    for (int k = 0; k < NumCortes; ++k)
        Cortes[k] = v[CCortes + k];
    Descartado descartado;
    descartado.cortes = QuitarCortesFueraDelDia(Cortes, NumHoras);
    MaxHorasProf = v[CMaxHoras];
    MinHorasProf = v[CMinHoras];
    UsarMediasHoras = v[CMediasHoras];
    SesionesMitadHora = v[CMitadHora];
    UsarPrGrAs = v[CPrGrAs];
    UsarProfIndet = v[CProfIndet];
    UsarAulaIndet = v[CAulaIndet];
    UsarConexFlex = v[CConexFlex];
    UsarMacrosPref = v[CMacrosPref];
    CalcularBloques();
    // The views keep the hours chosen for this data set; what another data
    // set or another week left shows this week whole.
    AjustarHorasVistas(configPropia && horasConfig == NumHoras);

    NumNomAsg = v[CNomAsg];
    for (int i = 0; i < NumNomAsg; ++i)
        DecodificarNomAsg(base + pos.nomAsg + std::size_t(TamImagenNomAsg) * i, VecNomAsg[i]);

    struct Bloque
    {
        RegEntidad* vec;
        int* cuenta;
        int campo;
        std::size_t desde;
        ClaseEntidad clase;
    };
    const Bloque entidades[] = {{VecGrup, &NumGrup, CGrup, pos.grup, ClaseEntidad::Grupo},
                                {VecProf, &NumProf, CProf, pos.prof, ClaseEntidad::Profesor},
                                {VecAula, &NumAula, CAula, pos.aula, ClaseEntidad::Aula}};
    for (const auto& e : entidades) {
        *e.cuenta = v[e.campo];
        for (int i = 0; i < *e.cuenta; ++i)
            DecodificarEntidad(base + e.desde + std::size_t(TamImagenEntidad) * i, e.clase,
                               e.vec[i]);
    }

    std::vector<std::string> departamentos;
    std::set<std::string, std::less<>> vistos;
    for (int i = 0; i < NumProf; ++i)
        if (VecProf[i].Id != Ninguno) {
            const std::string depart(TextoDe(VecProf[i].DEPART));
            if (vistos.insert(depart).second)
                departamentos.push_back(depart);
        }
    if (servicios.anotarDepartamentos)
        servicios.anotarDepartamentos(departamentos);

    NumAsig = v[CAsig];
    for (int i = 0; i < NumAsig; ++i) {
        RegAsig& a = VecAsig[i];
        DecodificarAsig(base + pos.asig + std::size_t(TamImagenAsig) * i, a);
        a.IdxAula = BuscarEntidad(VecAula, TextoDe(a.AULA), -1, NumAula);
    }
    ActivarOpcionesDeLosDatos();

    for (int i = 0; i < v[CAsigProf]; ++i)
        DecodificarAsigProf(base + pos.asigProf + std::size_t(TamImagenAsigProf) * i,
                            VecAsigProf[i]);
    NumAsigProf = 0;
    for (int i = 0; i < CapAsigProf; ++i) {
        RegAsigProf& r = VecAsigProf[i];
        if (r.Id != i && r.Id != Ninguno) {
            r = RegAsigProf{};
            r.Id = r.IdxNomAsg = Ninguno;
            for (std::int32_t& p : r.Prof)
                p = Ninguno;
        }
        if (r.Id != Ninguno)
            NumAsigProf = i + 1;
        for (std::uint8_t& u : r.Usos)
            u = 0;
    }

    for (int n = 0; n < NumConexiones; ++n) {
        RegConex& c = VecConex[n];
        DecodificarConex(base + pos.conex + std::size_t(TamImagenConex) * n, c);
        c.Flexible = 0;
        c.NumFilas = 0;
        c.NumColumnas = 0;
    }

    std::memcpy(ComentariosDatos, base + pos.comentDatos, LongComentarios);
    TerminarComentario(ComentariosDatos);

    UltimaSesion = v[CUltimaSesion];
    const int partes = UltimaSesion + 1;
    for (int i = 0; i < partes; ++i)
        DecodificarSesion(base + pos.sesiones + std::size_t(TamImagenSesion) * i, VecSesion[i]);
    // Earlier versions of the program wrote the parts of a deleted line
    // still naming its free slot. They are kept, as the model keeps a
    // deleted line's parts: the sessions are not organised after a load, so
    // the next regeneration pairs them with the line that holds them now (a
    // line cut and pasted into another slot), and a write lets go of what
    // is left of them. A new line never takes a slot a part names while
    // another is free. A part naming a slot at or past the line count (the
    // last line deleted after a generation, in those versions) belongs to no
    // line the file can give back: it is let go, and its ring closes over
    // the other parts.
    descartado.partes = SoltarPartesTrasLineas(VecSesion, UltimaSesion, NumAsig);
    // Half hours are on when the parts are in half hours, even when the
    // header said whole hours. A file whose parts are of both lengths holds
    // the timetable of its majority: taking one half-hour part for half
    // hours would leave every whole-hour part out of step with its unit,
    // and the next rebuild would take them all out of the timetable.
    descartado.unidad = IgualarUnidadPartes(VecSesion, UltimaSesion, v[CMediasHoras] ? 1 : 2);
    if (descartado.unidad.unidad == 1)
        UsarMediasHoras = 1;
    for (int i = 0; i < partes; ++i) {
        const RegSesion& s = VecSesion[i];
        if (descartado.unidad.unidad == 0 && s.Duracion == 1)
            UsarMediasHoras = 1;
        if (servicios.asignarAsigProfParte)
            servicios.asignarAsigProfParte(i);
        const int progreso = i * 100 / partes;
        if (progreso % 2 == 0 && (i == 0 || (i - 1) * 100 / partes != progreso))
            usuario.Progreso(progreso, 100);
        if (s.Posicion >= 0)
            OcuparCeldas(i);
    }

    std::memcpy(ComentariosSoluc, base + pos.comentSoluc, LongComentarios);
    TerminarComentario(ComentariosSoluc);

    NumTextosLibres = v[CTextos];
    std::vector<std::string> textos;
    vistos.clear();
    for (int i = 0; i < NumTextosLibres; ++i) {
        RegTextoLibre& t = VecTextosLibres[i];
        DecodificarTextoLibre(base + pos.textos + std::size_t(TamImagenTextoLibre) * i, t);
        if (t.Posicion == -1)
            continue;
        for (const auto& linea : t.Textos)
            if (linea[0] != 0 && vistos.insert(std::string(TextoDe(linea))).second)
                textos.emplace_back(TextoDe(linea));
    }
    if (servicios.anotarTextosCelda)
        servicios.anotarTextosCelda(textos);

    IdentificarSeleccionesLeidas();
    HayDatos = HaySolucion = true;
    SolucionOrganizada = false;
    const bool igualadas = descartado.unidad.partes > 0;
    SolucionModificada = descartado.partes > 0 || igualadas;
    // The data differ from the file by what was let go: a save mends it.
    DatosModificados = !descartado.cortes.empty() || descartado.partes > 0 || igualadas;
    ClavesPendientes = true;
    return descartado;
}

void AvisarAtencion(Interlocutor& usuario, const char* clave, const char* porDefecto)
{
    usuario.Avisar(Titulo::Atencion, Traducir(clave, porDefecto));
}

void AvisarVeredicto(Interlocutor& usuario, Veredicto veredicto, const std::string& ruta)
{
    if (veredicto == Veredicto::NoCabe)
        AvisarAtencion(usuario, "SArchivNoCabe", "Este archivo no cabe en la memoria.");
    else
        AvisarIncompatible(usuario, ruta);
}

// Reads the file at ruta, or tells the user why not.
bool LeerFichero(Interlocutor& usuario, const std::string& ruta, std::vector<std::uint8_t>& bytes)
{
    int leido = 0;
    try {
        leido = ruta.empty() ? 0 : LeerArchivo(ruta, bytes, TamMaximoDatos);
    } catch (const std::bad_alloc&) {
        leido = -1;
    }
    if (leido == 0)
        AvisarAtencion(usuario, "SImposibleAbrir", "Imposible abrir archivo.");
    else if (leido < 0)
        AvisarIncompatible(usuario, ruta);
    return leido == 1;
}

int CargarFormatoActual(Interlocutor& usuario, const std::string& ruta,
                        const std::vector<std::uint8_t>& bytes, const ServiciosDatos& servicios)
{
    if (!VecAsig) {
        AvisarAtencion(usuario, "SArchivNoCabe", "Este archivo no cabe en la memoria.");
        return 0;
    }
    Cabecera cab;
    Veredicto veredicto = Veredicto::Incompatible;
    if (LeerCabecera(bytes, NumerosCabecera, cab)) {
        veredicto = ComprobarCabecera(cab, bytes.size());
        if (veredicto == Veredicto::Valido && !BloquesValidos(bytes, cab))
            veredicto = Veredicto::Incompatible;
    }
    if (veredicto != Veredicto::Valido) {
        AvisarVeredicto(usuario, veredicto, ruta);
        return 0;
    }
    if (servicios.antesDeCambiar)
        servicios.antesDeCambiar();

    MientrasOcupado ocupado(usuario);
    usuario.Estado(Traducir("STrabajando", " - Trabajando . . .") + ": " + ruta);
    RutaDatos = ruta;
    PartirRutaDatos();
    const Descartado descartado = Aplicar(usuario, bytes, cab, servicios);
    usuario.Progreso(0, 100);
    usuario.Estado("");
    if (!descartado.cortes.empty())
        AvisarCortesQuitados(usuario, descartado.cortes, NumHoras);
    if (descartado.partes > 0)
        usuario.Avisar(Titulo::Atencion,
                       RellenarTexto(TraducirFormato("SPartesSinLinea",
                                                     "Partes de sesión quitadas por no pertenecer "
                                                     "a ninguna línea: %s."),
                                     {std::to_string(descartado.partes)}));
    if (descartado.unidad.partes > 0)
        usuario.Avisar(
            Titulo::Atencion,
            RellenarTexto(
                TraducirFormato(
                    "SUnidadMezclada",
                    "El archivo mezcla partes de sesión de media hora y de hora entera. "
                    "Partes igualadas a la duración de las demás: %s; sus sesiones quedan "
                    "sin colocar (estaban colocadas: %s). El resto del horario se mantiene."),
                {std::to_string(descartado.unidad.partes),
                 std::to_string(descartado.unidad.sesiones)}));
    return 1;
}

void PonerNumero(std::string& texto, int valor)
{
    char cifras[16];
    const auto [fin, error] = std::to_chars(cifras, cifras + sizeof cifras, valor);
    texto.append(cifras, fin);
    texto += ' ';
}

// Whether bytes, a whole data file as CodificarDatos writes it, agree with
// themselves: the reader would take them (header, counts, indexes, rings),
// and no part of a line is as long as the unit the header does not name
// (with half hours on, no whole-hour part; without, no half-hour one),
// which the reader would take for a file of both units
// (IgualarUnidadPartes). The unit is asked of parts stacked one part per
// unit, not of those of data older than that (VersionDatos before 'E'),
// which hold one part per session, as long as the session. escritas: the
// parts as the reader decodes them.
bool SalidaCoherente(const std::vector<std::uint8_t>& bytes, std::vector<RegSesion>& escritas)
{
    Cabecera cab;
    if (!LeerCabecera(bytes, NumerosCabecera, cab)
        || ComprobarCabecera(cab, bytes.size()) != Veredicto::Valido || !BloquesValidos(bytes, cab))
        return false;
    escritas.resize(static_cast<std::size_t>(cab.numeros[CUltimaSesion] + 1));
    const std::uint8_t* b = bytes.data() + Situar(cab).sesiones;
    for (RegSesion& s : escritas) {
        DecodificarSesion(b, s);
        b += TamImagenSesion;
    }
    if (VersionDatos < 'E')
        return true;
    const int unidad = cab.numeros[CMediasHoras] ? 1 : 2;
    return std::none_of(escritas.begin(), escritas.end(), [unidad](const RegSesion& s) {
        return EsParteReal(s) && s.Duracion == 3 - unidad;
    });
}

// Why a write was refused for holding a file that disagrees with itself,
// and what to do: with the lines asking for half hours past the parts a
// file holds, the limit; else the general case.
void AvisarSalidaIncoherente(Interlocutor& usuario, const std::string& destino)
{
    const int medias = PartesEnMediasHoras();
    if (medias > CapSesion) {
        usuario.AvisarExclamacion(
            Titulo::Atencion,
            RellenarTexto(
                TraducirFormato(
                    "SGuardarLimiteMedias",
                    "No se ha guardado el archivo. Las líneas piden medias horas (½), y con "
                    "ellas las sesiones ocuparían %s partes; un archivo de datos admite como "
                    "máximo %s. Quite el ½ de las líneas que lo usan, o quite sesiones, y "
                    "vuelva a guardar."),
                {std::to_string(medias), std::to_string(CapSesion)}));
        return;
    }
    const std::string nombre = Utf8AAnsi(std::filesystem::path(destino).filename().string());
    usuario.AvisarExclamacion(
        Titulo::Atencion,
        RellenarTexto(TraducirFormato("SGuardarIncoherente",
                                      "No se ha guardado %s: sus sesiones no concuerdan con "
                                      "sus líneas. Corrija los errores de los datos y entre "
                                      "en el horario para que se reorganice; después vuelva a "
                                      "guardar."),
                      {nombre}));
}

} // namespace

int CodificarDatos(std::vector<std::uint8_t>& bytes, const std::vector<RegSesion>* sesiones)
{
    if (!VecAsig)
        return 0;
    try {
        // Counts out of their arrays would read past them: write what the
        // arrays hold.
        const int nomAsg = std::clamp(NumNomAsg, 0, CapNomAsg);
        const int grup = std::clamp(NumGrup, 0, CapGrup);
        const int prof = std::clamp(NumProf, 0, CapProf);
        const int aula = std::clamp(NumAula, 0, CapAula);
        const int asig = std::clamp(NumAsig, 0, CapAsig);
        const int asigProf = std::clamp(NumAsigProf, 0, CapAsigProf);
        int ultima = std::clamp(UltimaSesion, 0, CapSesion - 1);
        int textos = 0;
        for (int i = 0; i < CapTextosLibres; ++i)
            if (VecTextosLibres[i].Posicion != -1)
                ++textos;

        // The parts are written from a copy, as the reader will take them:
        // the parts of a deleted line let go (the model keeps them until a
        // new line takes the slot, so that the line can come back with its
        // sessions), and the uses of the subjects-of-teachers rows counted
        // from the parts written.
        std::vector<RegSesion> partes;
        if (sesiones && !sesiones->empty()) {
            partes.assign(sesiones->begin(),
                          sesiones->begin()
                              + std::min<std::ptrdiff_t>(
                                  static_cast<std::ptrdiff_t>(sesiones->size()), CapSesion));
            ultima = static_cast<int>(partes.size()) - 1;
        } else {
            partes.assign(VecSesion, VecSesion + ultima + 1);
        }
        SoltarPartesDeLineasLibres(partes.data(), ultima);
        // The lines with their indexes as the open resolves them: a line
        // read back on its own, or a teacher, group or room renamed, leaves
        // them as they stood until the keys are assigned again.
        std::vector<RegAsig> lineas(VecAsig, VecAsig + asig);
        const IndicesLineas indices;
        for (RegAsig& a : lineas)
            ResolverIndicesLinea(a, indices);
        std::vector<RegAsigProf> filas(VecAsigProf, VecAsigProf + asigProf);
        for (RegAsigProf& f : filas)
            std::fill(std::begin(f.Usos), std::end(f.Usos), 0);
        for (int i = 0; i <= ultima; ++i) {
            const int t = AsigProfDeParte(partes.data(), i, &lineas);
            const int r = partes[static_cast<std::size_t>(i)].AsigProf;
            if (t >= 0 && r >= 0 && r < asigProf)
                ++filas[static_cast<std::size_t>(r)].Usos[t];
        }
        // The switches the data call for are written on, as the reader
        // would turn them on.
        OpcionesDatos opciones = OpcionesPedidas();
        for (const RegSesion& s : partes)
            if (s.Duracion == 1)
                opciones.MediasHoras = 1;

        std::string cabecera = FirmaDatos;
        cabecera += ' ';
        const int numeros[NumerosCabecera] = {NumDias,
                                              NumHoras,
                                              nomAsg,
                                              grup,
                                              prof,
                                              aula,
                                              asig,
                                              asigProf,
                                              ultima,
                                              textos,
                                              Cortes[0],
                                              Cortes[1],
                                              Cortes[2],
                                              Cortes[3],
                                              Cortes[4],
                                              Cortes[5],
                                              MaxHorasProf,
                                              MinHorasProf,
                                              opciones.MediasHoras,
                                              SesionesMitadHora,
                                              UsarPrGrAs,
                                              opciones.ProfIndet,
                                              opciones.AulaIndet,
                                              opciones.ConexFlex,
                                              opciones.MacrosPref,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0};
        for (int n : numeros)
            PonerNumero(cabecera, n);

        const std::size_t tamano = cabecera.size() + std::size_t(TamImagenNomAsg) * nomAsg
            + std::size_t(TamImagenEntidad) * (grup + prof + aula)
            + std::size_t(TamImagenAsig) * asig + std::size_t(TamImagenAsigProf) * asigProf
            + std::size_t(TamImagenConex) * NumConexiones
            + 2 * LongComentarios + std::size_t(TamImagenSesion) * (ultima + 1)
            + std::size_t(TamImagenTextoLibre) * textos;
        bytes.assign(tamano, 0);
        std::uint8_t* p = bytes.data();
        std::memcpy(p, cabecera.data(), cabecera.size());
        p += cabecera.size();

        for (int i = 0; i < nomAsg; ++i, p += TamImagenNomAsg)
            CodificarNomAsg(VecNomAsg[i], p);
        const std::pair<RegEntidad*, int> entidades[] = {
            {VecGrup, grup}, {VecProf, prof}, {VecAula, aula}};
        for (const auto& [vec, cuenta] : entidades)
            for (int i = 0; i < cuenta; ++i, p += TamImagenEntidad)
                CodificarEntidad(vec[i], p);
        for (int i = 0; i < asig; ++i, p += TamImagenAsig)
            CodificarAsig(lineas[static_cast<std::size_t>(i)], p);
        for (const RegAsigProf& f : filas) {
            CodificarAsigProf(f, p);
            p += TamImagenAsigProf;
        }
        // A connection's grid size is the keys' work, which the reader
        // leaves undone: written as the reader takes it, it cannot go stale
        // when lines changed since the keys were last assigned.
        for (int n = 0; n < NumConexiones; ++n, p += TamImagenConex) {
            RegConex conex = VecConex[n];
            conex.NumFilas = conex.NumColumnas = 0;
            CodificarConex(conex, p);
        }
        std::memcpy(p, ComentariosDatos, LongComentarios);
        p += LongComentarios;
        // The search's blocking mark belongs to a run, not to the file; the
        // part in memory keeps it.
        for (const RegSesion& s : partes) {
            CodificarSesion(s, p);
            p[56] = static_cast<std::uint8_t>(s.Estado % 4);
            p += TamImagenSesion;
        }
        std::memcpy(p, ComentariosSoluc, LongComentarios);
        p += LongComentarios;
        for (int i = 0; i < CapTextosLibres; ++i)
            if (VecTextosLibres[i].Posicion != -1) {
                CodificarTextoLibre(VecTextosLibres[i], p);
                p += TamImagenTextoLibre;
            }
        return 1;
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return 0;
    }
}

int GuardarDatos(Interlocutor& usuario, const std::string& ruta,
                 const std::vector<RegSesion>* sesiones, const ServiciosEscritura& servicios)
{
    const std::string destino = ruta.empty() ? RutaDatos : ruta;
    if (destino.empty()) {
        AvisarAtencion(usuario, "SImposibleAbrir", "Imposible abrir archivo.");
        return 0;
    }
    // What the user typed and the checks it owes come first: the file is
    // written from the data as the screen shows them.
    if (servicios.ponerAlDia && !servicios.ponerAlDia())
        return 0;
    MientrasOcupado ocupado(usuario);
    usuario.Estado(Traducir("STrabajando", " - Trabajando . . .") + ": " + destino);

    // Lines changed since the sessions were rebuilt: the file holds the
    // sessions the rebuild makes of them, so it never holds a line without
    // its sessions, nor a session of a line that is gone.
    std::vector<RegSesion> alDia;
    const bool regeneradas =
        servicios.sesionesAlDia && servicios.sesionesAlDia(sesiones, alDia) == 1;
    if (regeneradas)
        sesiones = &alDia;
    std::vector<std::uint8_t> bytes;
    std::vector<RegSesion> escritas;
    int escrito = 0;
    bool coherente = false;
    try {
        coherente = CodificarDatos(bytes, sesiones) && SalidaCoherente(bytes, escritas);
    } catch (const std::bad_alloc&) {
        bytes.clear();
    }
    if (bytes.empty()) {
        usuario.AvisarExclamacion(Titulo::Atencion, TextoMemoriaInsuficiente("EN GUARDAR"));
        usuario.Estado("");
        return 0;
    }
    if (!coherente) {
        usuario.Estado("");
        AvisarSalidaIncoherente(usuario, destino);
        return 0;
    }
    escrito = EscribirArchivo(destino, bytes.data(), bytes.size());
    usuario.Estado("");
    if (escrito == 0) {
        AvisarAtencion(usuario, "SImposibleAbrir", "Imposible abrir archivo.");
        return 0;
    }
    if (escrito < 0) {
        AvisarAtencion(usuario, "SImposibleGrabar",
                       "No se ha podido grabar el archivo; el anterior sigue intacto.");
        return 0;
    }

    if (!RutaDatos.empty() && RutaNormal(destino) == RutaNormal(RutaDatos)) {
        DatosModificados = false;
        SolucionModificada = false;
        // The views' selections are kept as numbers of these parts.
        RecordarPartesDelFichero(escritas.data(), static_cast<int>(escritas.size()) - 1);
    }
    if (!RutaDatos.empty())
        GuardarConfiguracion(ConfigDatos);
    if (regeneradas && servicios.avisarQuitadas)
        servicios.avisarQuitadas(usuario);
    return 1;
}

int LeerFormatoActual(Interlocutor& usuario, const std::string& ruta,
                      const ServiciosDatos& servicios)
{
    const std::string origen = ruta.empty() ? RutaDatos : ruta;
    std::vector<std::uint8_t> bytes;
    if (!LeerFichero(usuario, origen, bytes))
        return 0;
    return CargarFormatoActual(usuario, origen, bytes, servicios);
}

void AvisarIncompatible(Interlocutor& usuario, const std::string& ruta)
{
    // The user may have picked the wrong file: say which one was refused.
    const std::string nombre = Utf8AAnsi(std::filesystem::path(ruta).filename().string());
    usuario.Avisar(Titulo::Atencion,
                   RellenarTexto(TraducirFormato("SArchivNoCompNombre", "Archivo incompatible: %s"),
                                 {nombre}));
}

int LeerDatos(Interlocutor& usuario, const std::string& ruta, const ServiciosDatos& servicios)
{
    const std::string origen = ruta.empty() ? RutaDatos : ruta;
    std::vector<std::uint8_t> bytes;
    if (!LeerFichero(usuario, origen, bytes))
        return 0;
    Cabecera cab;
    if (!LeerCabecera(bytes, 0, cab) || !FirmaDelPrograma(cab.firma)
        || !VersionConocida(cab.firma[8])) {
        AvisarIncompatible(usuario, origen);
        return 0;
    }
    if (cab.firma[8] == VersionActual)
        return CargarFormatoActual(usuario, origen, bytes, servicios);
    return LeerFormatoAntiguo(bytes, origen, usuario, servicios);
}

int DatosLegibles(const std::string& ruta)
{
    std::vector<std::uint8_t> bytes;
    if (LeerArchivo(ruta, bytes, TamMaximoDatos) != 1)
        return 0;
    Cabecera cab;
    if (!LeerCabecera(bytes, NumerosCabecera, cab) || cab.firma.size() < 9
        || cab.firma[8] != VersionActual || !FirmaDelPrograma(cab.firma))
        return 0;
    return ComprobarCabecera(cab, bytes.size()) == Veredicto::Valido && BloquesValidos(bytes, cab)
               ? 1
               : 0;
}
