/*
 * Reads an old-format solution file, and the companion file of free texts beside it when there is
 * one, into the model's session parts and free texts. LeerSolucion loads the bytes of the solution
 * and of the companion that RutaCompanero finds, then LeerSolucionBytes checks the header, the
 * sizes, every record's length and the Siguiente links before it changes anything. Only after
 * every check passes does it empty the solution, let go of held sessions and convert each record
 * (LeerForma, then LeerSesionAntigua) into VecSesion, writing its cells with OcuparCeldas. The
 * version letter at position 8 of the header word decides each record's size and layout, and which
 * names need converting from code page 850.
 */
#include "core/SolucionAntigua.h"

#include "core/Busqueda.h"
#include "core/CodigoPagina.h"
#include "core/Imagenes.h"
#include "core/LectorCabecera.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The byte length of each name field in the old records; the forms keep one byte more for a
// terminating zero.
constexpr int LongTexto = 5;

// The work form every old session record is read into.
struct Forma
{
    char asig[LongTexto + 1] = {}, grup[LongTexto + 1] = {}, prof[LongTexto + 1] = {};
    char profAsignado[LongTexto + 1] = {}, aula[LongTexto + 1] = {};
    char aulaAsignada[LongTexto + 1] = {}, grupReasig[LongTexto + 1] = {};
    char profReasig[LongTexto + 1] = {}, aulaReasig[LongTexto + 1] = {};
    // Fields that a version's layout lacks keep these defaults: no connection, chain or level, and
    // a single part.
    std::int16_t siguiente = 0, posicion = 0, nalum = 0, ncon = Ninguno, desplazamiento = 0;
    std::int16_t numParte = 0, numPartes = 1, numCadena = Ninguno, nivelCon = Ninguno;
    std::int16_t nconFlex = Ninguno;
    std::uint8_t estado = 0, duracion = 0, tipo = 0, marcaRegen = 0, filaConex = 0;
    std::uint8_t columnaConex = 0, tipoConex = 0;
    bool duracionValida = true; // false when a length passes the longest day
};

// Compares as unsigned bytes, so a byte above 127 is ordered by its value and not as a negative
// char.
bool Entre(char v, char desde, char hasta)
{
    return static_cast<unsigned char>(v) >= static_cast<unsigned char>(desde)
           && static_cast<unsigned char>(v) <= static_cast<unsigned char>(hasta);
}

// Accepts '2' to '9' and 'A' to 'H'; LeerSolucionBytes also refuses anything below '4'.
bool VersionValida(char v)
{
    return Entre(v, '2', '9') || Entre(v, 'A', 'H');
}

// The size in bytes of one session record for version v; every letter past 'D' gets the last size.
// For example, with version '5' each record is 33 bytes, so part i starts at inicio + 33 * i.
int TamSesion(char v)
{
    if (Entre(v, '2', '8'))
        return 33;
    if (v == '9')
        return 34;
    if (v == 'A')
        return 39;
    if (v == 'B' || v == 'C')
        return 48;
    if (v == 'D')
        return 68;
    return 78;
}

// The size of one free text record in the companion: 148-byte records go to DecodificarTextoLibre,
// and smaller ones are read field by field in LeerSolucionBytes.
int TamTextoLibre(char v)
{
    if (Entre(v, '2', '8'))
        return 146;
    return v == 'A' ? 147 : 148;
}

// A cursor over one record: each read moves m_p past the bytes it took, so the order of calls in
// LeerForma is the record's layout. The caller must hand it a whole record; LeerSolucionBytes
// checks the total size before any record is read.
class Campos
{
public:
    explicit Campos(const std::uint8_t* r) : m_r(r) {}
    // Copies exactly LongTexto bytes and ends them with a zero, so a name that fills its field is
    // still terminated.
    void Texto(char (&destino)[LongTexto + 1])
    {
        std::memcpy(destino, m_r + m_p, LongTexto);
        destino[LongTexto] = 0;
        m_p += LongTexto;
    }
    std::int16_t I16()
    {
        const std::int16_t v = LeerI16(m_r, m_p);
        m_p += 2;
        return v;
    }
    std::uint8_t U8() { return m_r[m_p++]; }
    void Saltar(int n) { m_p += n; }

private:
    const std::uint8_t* m_r;
    int m_p = 0;
};

// Fills f from one record laid out as version v has it. 'E' to 'H' share one layout with every
// field; earlier versions lack some fields, which keep Forma's defaults. Saltar steps over bytes
// that go into no field.
void LeerForma(char v, const std::uint8_t* r, Forma& f)
{
    Campos c(r);
    if (Entre(v, 'E', 'H')) {
        for (auto* t : {&f.asig, &f.grup, &f.prof, &f.profAsignado, &f.aula, &f.aulaAsignada,
                        &f.grupReasig, &f.profReasig, &f.aulaReasig})
            c.Texto(*t);
        c.Saltar(1);
        f.siguiente = c.I16();
        f.estado = c.U8();
        c.Saltar(1);
        f.posicion = c.I16();
        f.duracion = c.U8();
        c.Saltar(1);
        f.nalum = c.I16();
        f.tipo = c.U8();
        c.Saltar(1);
        f.ncon = c.I16();
        f.desplazamiento = c.I16();
        f.numParte = c.I16();
        f.numPartes = c.I16();
        f.numCadena = c.I16();
        c.Saltar(2);
        f.nivelCon = c.I16();
        f.nconFlex = c.I16();
        f.marcaRegen = c.U8();
        f.filaConex = c.U8();
        f.columnaConex = c.U8();
        // The limit 2 * MaxHoras is the number of half-hour cells in the longest day.
        f.duracionValida = f.duracion <= 2 * MaxHoras;
        return;
    }
    c.Texto(f.asig);
    c.Texto(f.grup);
    c.Texto(f.prof);
    if (Entre(v, 'A', 'D'))
        c.Texto(f.profAsignado);
    c.Texto(f.aula);
    c.Texto(f.aulaAsignada);
    if (v == 'D') {
        c.Texto(f.grupReasig);
        c.Texto(f.profReasig);
        c.Texto(f.aulaReasig);
        c.Saltar(1);
    }
    f.siguiente = c.I16();
    if (Entre(v, 'B', 'D'))
        c.Saltar(1);
    f.estado = c.U8();
    if (Entre(v, '2', '8')) {
        // Whole hours: positions and lengths double into half-hour cells.
        const std::uint8_t p = c.U8();
        // 255 stands for an unplaced part. Otherwise hour 3 becomes cell 6.
        f.posicion = p == 255 ? -1 : static_cast<std::int16_t>(2 * p);
        // The length is doubled as an int before it is checked, so a stored 200 gives 400 and
        // fails the check instead of wrapping in a byte.
        const int duracion = 2 * c.U8();
        f.duracionValida = duracion <= 2 * MaxHoras;
        f.duracion = static_cast<std::uint8_t>(duracion);
    } else {
        f.posicion = c.I16();
        f.duracion = c.U8();
        f.duracionValida = f.duracion <= 2 * MaxHoras;
    }
    f.nalum = c.I16();
    if (v == 'D')
        c.Saltar(1);
    f.tipo = c.U8();
    // Versions '2' to 'A' end after the type. Only 'B' to 'D' go on to the connection, the part
    // number and the chain; their offset and part count keep the defaults.
    if (!Entre(v, 'B', 'D'))
        return;
    if (v == 'D')
        c.Saltar(1);
    f.ncon = c.I16();
    f.numParte = c.I16();
    f.numCadena = c.I16();
    if (v == 'D') {
        c.Saltar(1);
        f.tipoConex = c.U8();
        f.nivelCon = c.I16();
    }
}

// Trims trailing blanks in place. An empty name gives Ninguno without a search; any other name is
// looked up among the first cuenta entities.
int Entidad(const RegEntidad* vec, int cuenta, char* texto)
{
    QuitarBlancosDcha(texto);
    return texto[0] ? BuscarEntidad(vec, texto, -1, cuenta) : Ninguno;
}

// Converts one old record into part s.
void LeerSesionAntigua(char v, const std::uint8_t* r, RegSesion& s)
{
    // Starts from an empty part with its sentinels set, so nothing of the slot's former contents
    // survives.
    s = RegSesion{};
    s.NCon = s.NConFlex = s.NivelCon = s.NumCadena = Ninguno;
    s.NumPartes = 1;
    Forma f;
    LeerForma(v, r, f);
    // Only the six name fields these versions have are converted, before they are looked up.
    if (Entre(v, '2', 'A'))
        for (auto* t : {&f.asig, &f.grup, &f.prof, &f.profAsignado, &f.aula, &f.aulaAsignada})
            Cp850AAnsi(*t, strnlen(*t, LongTexto));
    // Only 1 to 999 name a connection; 0 and anything else stand for none.
    auto conexion = [](std::int16_t n) {
        return n >= 1 && n < NumConexiones ? n : static_cast<std::int16_t>(Ninguno);
    };
    f.ncon = conexion(f.ncon);
    f.nconFlex = conexion(f.nconFlex);
    // A level keeps what the data file accepts: 0 to 999 or a sentinel.
    if ((f.nivelCon < 0 || f.nivelCon >= NumConexiones) && f.nivelCon != Indeterminado)
        f.nivelCon = Ninguno;

    // Versions up to 'A' find the line by subject, group and teacher; later ones add the
    // connection number to the match.
    s.Asig = Entre(v, '2', 'A') ? BuscarAsig(f.asig, f.grup, f.prof)
                                : BuscarAsigConex(f.asig, f.grup, f.prof, f.ncon);
    s.NomAsg = BuscarNomAsg(f.asig, -1);
    s.Grup = Entidad(VecGrup, NumGrup, f.grup);
    s.GrupReasig = Entidad(VecGrup, NumGrup, f.grupReasig);
    s.Prof = Entidad(VecProf, NumProf, f.prof);
    s.ProfReasig = Entidad(VecProf, NumProf, f.profReasig);
    s.ProfAsignado = s.ProfAsignadoAnt = Entidad(VecProf, NumProf, f.profAsignado);
    s.Aula = Entidad(VecAula, NumAula, f.aula);
    s.AulaReasig = Entidad(VecAula, NumAula, f.aulaReasig);
    s.AulaAsignada = s.AulaAsignadaAnt = Entidad(VecAula, NumAula, f.aulaAsignada);

    s.Siguiente = f.siguiente;
    s.Posicion = f.posicion;
    s.NAlum = f.nalum;
    // Only the fixed and marked bits of the state are kept; every other bit is dropped.
    s.Estado = f.estado & (EstadoFija | EstadoMarcada);
    s.Duracion = f.duracion;
    s.Tipo = f.tipo;
    s.NCon = f.ncon;
    s.Desplazamiento = f.desplazamiento;
    s.NumParte = f.numParte;
    s.NumPartes = f.numPartes;
    s.NumCadena = f.numCadena;
    s.NConFlex = f.nconFlex;
    s.NivelCon = f.nivelCon;
    s.MarcaRegen = f.marcaRegen;
    s.FilaConex = f.filaConex;
    s.ColumnaConex = f.columnaConex;

    // Versions up to 'A' store no connection, so a real part takes its line's NCON.
    if (Entre(v, '2', 'A') && EsParteReal(s))
        s.NCon = VecAsig[s.Asig].NCON;
    // In version 'D', a connection of type 'F' moves to NConFlex and leaves NCon empty.
    if (v == 'D' && f.tipoConex == 'F') {
        s.NConFlex = s.NCon;
        s.NCon = Ninguno;
    }
}

// Writes part i into the cells of its group, teacher and room, chosen by the
// occupant rule. The cells never pass the week.
void OcuparCeldas(int i)
{
    RegSesion& s = VecSesion[i];
    const int semana = 2 * NumDias * NumHoras;
    // The week has 2 * NumDias * NumHoras half-hour cells, for example 60 for 5 days of 6 hours. A
    // position outside 0..59 makes the part unplaced, and no cell is written.
    if (s.Posicion < 0 || s.Posicion >= semana) {
        s.Posicion = -1;
        return;
    }
    // Picks the first candidate that is non-negative and a real index. The reassigned entity wins
    // over the planned one, and for teachers and rooms the planned one wins over the assigned one.
    auto primera = [](std::initializer_list<std::int32_t> candidatos) {
        for (std::int32_t c : candidatos)
            if (c >= 0 && EsIndiceReal(c))
                return static_cast<int>(c);
        return -1;
    };
    const int ocupantes[3] = {primera({s.GrupReasig, s.Grup}),
                              primera({s.ProfReasig, s.Prof, s.ProfAsignado}),
                              primera({s.AulaReasig, s.Aula, s.AulaAsignada})};
    RegEntidad* vectores[3] = {VecGrup, VecProf, VecAula};
    for (int k = 0; k < 3; ++k) {
        // An occupant at or past CapProf is skipped; the same cap holds for groups and rooms.
        if (ocupantes[k] < 0 || ocupantes[k] >= CapProf)
            continue;
        std::int32_t* celdas = vectores[k][ocupantes[k]].Celdas;
        // Each cell gets the part's index. A part that starts near the end is cut at the week:
        // position 58 and length 4 in a 60-cell week write only cells 58 and 59.
        for (int c = s.Posicion; c < s.Posicion + s.Duracion && c < semana; ++c)
            celdas[c] = i;
    }
}

// Every part's link must name a part of the file, and every part must be
// named by exactly one link: then every ring closes.
bool AnillosCierran(const std::vector<std::int16_t>& siguientes)
{
    // When every link is in range and no part is named twice, the links form a permutation, so
    // following Siguiente from any part comes back to it. {1,2,0} passes; {1,1,0} fails because 1
    // is named twice.
    std::vector<char> nombrada(siguientes.size(), 0);
    for (std::int16_t s : siguientes) {
        if (s < 0 || static_cast<std::size_t>(s) >= siguientes.size() || nombrada[s])
            return false;
        nombrada[s] = 1;
    }
    return true;
}

struct Cabecera
{
    char palabra[LongCabeceraDatos] = {};
    int numero = 0;
    std::size_t inicio = 0;
};

// The header is a word, an integer and one more byte; inicio is where the first record starts.
bool LeerCabecera(const std::vector<std::uint8_t>& bytes, Cabecera& c)
{
    LectorCabecera lector(bytes);
    if (!lector.Palabra(c.palabra) || !lector.Entero(c.numero) || !lector.SaltarUno())
        return false;
    c.inicio = lector.Posicion();
    return true;
}

void Avisar(Interlocutor& usuario, const char* clave, const char* porDefecto)
{
    usuario.Avisar(Titulo::Atencion, Traducir(clave, porDefecto));
}

bool LeerBytes(const std::filesystem::path& ruta, std::vector<std::uint8_t>& bytes)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

} // namespace

// Returns 1 only when the stem equals the data file's stem ignoring case and the extension's first
// letter after the dot is R or r. Otherwise it tells the user why and returns 0; for example,
// "Horario.R05" beside "horario.d05" passes.
int ComprobarRutaSolucion(const std::filesystem::path& ruta, std::string_view nombreDatos,
                          Interlocutor& usuario)
{
    const std::string nombre = ruta.stem().string();
    const std::string datos = std::filesystem::path(std::string(nombreDatos)).stem().string();
    if (!IgualesSinMayusculas(nombre, datos)) {
        Avisar(usuario, "SIgualNombre",
               "El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.");
        return 0;
    }
    const std::string extension = ruta.extension().string();
    if (extension.size() < 2 || (extension[1] != 'R' && extension[1] != 'r')) {
        Avisar(usuario, "SPriLetraR", "La primera letra de la extensión debe ser 'R'");
        return 0;
    }
    return 1;
}

// Turns the extension's first letter after the dot into 't' when it was 'r' and into 'T'
// otherwise, and gives an empty path when there is no such letter. If the exact name is missing,
// the folder is searched ignoring case. When nothing matches, the built name comes back and
// LeerSolucion finds it missing.
std::filesystem::path RutaCompanero(const std::filesystem::path& ruta)
{
    std::string extension = ruta.extension().string();
    if (extension.size() < 2)
        return {};
    extension[1] = extension[1] == 'r' ? 't' : 'T';
    std::filesystem::path companero = ruta;
    companero.replace_extension(extension);
    std::error_code error;
    if (std::filesystem::exists(companero, error))
        return companero;
    // Names are matched without regard to case.
    const std::string buscado = MayusculasAnsi(companero.filename().string());
    for (const auto& entrada : std::filesystem::directory_iterator(
             companero.has_parent_path() ? companero.parent_path() : ".", error))
        if (MayusculasAnsi(entrada.path().filename().string()) == buscado)
            return entrada.path();
    return companero;
}

// A missing companion is not an error, and the solution is read without free texts. A companion
// that exists but cannot be read stops the reading.
int LeerSolucion(const std::filesystem::path& ruta, Interlocutor& usuario,
                 const ServiciosSolucion& servicios)
{
    std::vector<std::uint8_t> solucion;
    if (!LeerBytes(ruta, solucion)) {
        Avisar(usuario, "SImposibleAbrir", "Imposible abrir archivo.");
        return 0;
    }
    const std::filesystem::path rutaCompanero = RutaCompanero(ruta);
    std::error_code error;
    if (rutaCompanero.empty() || !std::filesystem::exists(rutaCompanero, error))
        return LeerSolucionBytes(solucion, nullptr, usuario, servicios);
    std::vector<std::uint8_t> companero;
    if (!LeerBytes(rutaCompanero, companero)) {
        Avisar(usuario, "SImposibleAbrir", "Imposible abrir archivo.");
        return 0;
    }
    return LeerSolucionBytes(solucion, &companero, usuario, servicios);
}

int LeerSolucionBytes(const std::vector<std::uint8_t>& solucion,
                      const std::vector<std::uint8_t>* companero, Interlocutor& usuario,
                      const ServiciosSolucion& servicios)
{
    // Refuses an unreadable header, a bad signature, an unknown version or one below '4', and a
    // negative count.
    Cabecera c;
    if (!LeerCabecera(solucion, c) || !FirmaValida(c.palabra) || !VersionValida(c.palabra[8])
        || c.palabra[8] < '4' || c.numero < 0) {
        Avisar(usuario, "SArchivNoComp", "Archivo incompatible.");
        return 0;
    }
    const char v = c.palabra[8];
    // The header's number is the index of the last part, so the count is one more, and it must fit
    // in CapSesion.
    const int partes = c.numero + 1;
    if (partes > CapSesion) {
        Avisar(usuario, "SArchivNoCabe", "Este archivo no cabe en la memoria.");
        return 0;
    }
    const std::size_t tam = static_cast<std::size_t>(TamSesion(v));
    // The file must hold every record and the comment block after them. For example, inicio 20
    // with 100 records of 33 bytes needs 20 + 3300 + LongComentarios bytes.
    if (solucion.size() < c.inicio + partes * tam + LongComentarios) {
        Avisar(usuario, "SArchivNoComp", "Archivo incompatible.");
        return 0;
    }
    // This first pass reads only the links and lengths, so a bad file is refused before the model
    // changes.
    std::vector<std::int16_t> siguientes(partes);
    for (int i = 0; i < partes; ++i) {
        Forma f;
        LeerForma(v, solucion.data() + c.inicio + i * tam, f);
        siguientes[i] = f.siguiente;
        if (!f.duracionValida) {
            Avisar(usuario, "SArchivNoComp", "Archivo incompatible.");
            return 0;
        }
    }

    Cabecera t;
    char vt = v;
    int textos = 0;
    if (companero) {
        // The companion's signature is not checked; its version letter
        // decides the layout of its records.
        if (!LeerCabecera(*companero, t) || !VersionValida(t.palabra[8])) {
            Avisar(usuario, "SArchivNoComp", "Archivo incompatible.");
            return 0;
        }
        vt = t.palabra[8];
        // The text count is clamped to 0..CapTextosLibres: texts beyond the cap are dropped rather
        // than refused.
        textos = std::clamp(t.numero, 0, CapTextosLibres);
        if (companero->size() < t.inicio + static_cast<std::size_t>(textos) * TamTextoLibre(vt)) {
            Avisar(usuario, "SArchivNoComp", "Archivo incompatible.");
            return 0;
        }
    }
    if (!AnillosCierran(siguientes)) {
        Avisar(usuario, "SArchivNoComp", "Archivo incompatible.");
        return 0;
    }

    // Both files are whole and sound: the solution can be replaced.
    MientrasOcupado ocupado(usuario);
    // InicializarSolucion rebuilds the parts; held numbers are then let go with SoltarRetenidas,
    // so none of them names a part of the former solution.
    InicializarSolucion(1);
    // Another data set or solution: nothing of the former is held.
    SoltarRetenidas();
    if (servicios.asignarClaves)
        servicios.asignarClaves();
    // Header and version are first the solution's; the companion's replace them below when there
    // is one.
    std::memcpy(CabeceraDatos, c.palabra, sizeof CabeceraDatos);
    VersionDatos = v;
    UltimaSesion = c.numero;
    for (int i = 0; i < partes; ++i) {
        LeerSesionAntigua(v, solucion.data() + c.inicio + i * tam, VecSesion[i]);
        // A one-cell length can only come from versions that store half-hour cells, and it
        // switches the model to half hours.
        if (VecSesion[i].Duracion == 1)
            UsarMediasHoras = 1;
        if (servicios.asignarAsigProfParte)
            servicios.asignarAsigProfParte(i);
        usuario.Progreso(i, partes);
        OcuparCeldas(i);
    }
    // The comment block follows the last record; its final byte is forced to zero so a full block
    // still ends.
    std::memcpy(ComentariosSoluc, solucion.data() + c.inicio + partes * tam, LongComentarios);
    ComentariosSoluc[LongComentarios - 1] = 0;
    if (Entre(v, '2', 'A'))
        Cp850AAnsi(ComentariosSoluc, strnlen(ComentariosSoluc, LongComentarios));

    if (companero) {
        std::memcpy(CabeceraDatos, t.palabra, sizeof CabeceraDatos);
        VersionDatos = vt;
        NumTextosLibres = textos;
        const int tamTexto = TamTextoLibre(vt);
        const int semana = 2 * NumDias * NumHoras;
        for (int i = 0; i < textos; ++i) {
            const std::uint8_t* r = companero->data() + t.inicio + i * tamTexto;
            RegTextoLibre& tl = VecTextosLibres[i];
            if (tamTexto == 148) {
                DecodificarTextoLibre(r, tl);
            } else {
                tl = RegTextoLibre{};
                // Before version '9' positions counted whole hours, like the
                // parts' positions: they double into half-hour cells.
                const int horas = Entre(vt, '2', '8') ? 2 : 1;
                tl.Posicion = r[0] == 255 ? -1 : static_cast<std::int16_t>(horas * r[0]);
                // The names and lines fill the record's last 145 bytes. In a 146-byte record they
                // start right after the position byte; in a 147-byte record they start one byte
                // later.
                const std::uint8_t* resto = r + (tamTexto - 145);
                for (auto [campo, desp] : {std::pair{tl.Prof, 0}, std::pair{tl.Grup, 5},
                                           std::pair{tl.Aula, 10}}) {
                    std::memcpy(campo, resto + desp, LongTexto);
                    campo[LongTexto - 1] = 0;
                }
                for (int k = 0; k < LineasTextoLibre; ++k) {
                    std::memcpy(tl.Textos[k], resto + 15 + 26 * k, 26);
                    tl.Textos[k][25] = 0;
                }
            }
            // A position outside the week, before it included, is no
            // cell: the text stays unplaced.
            if (tl.Posicion < 0 || tl.Posicion >= semana)
                tl.Posicion = -1;
            if (Entre(vt, '2', 'A')) {
                for (char* campo : {tl.Prof, tl.Grup, tl.Aula})
                    Cp850AAnsi(campo, strnlen(campo, LongTexto));
                for (auto& linea : tl.Textos)
                    Cp850AAnsi(linea, strnlen(linea, 26));
            }
        }
    }
    // Each non-empty line of every placed free text is handed to anadirTextoCelda.
    if (servicios.anadirTextoCelda)
        for (int i = 0; i < NumTextosLibres && i < CapTextosLibres; ++i)
            if (VecTextosLibres[i].Posicion != -1)
                for (const auto& linea : VecTextosLibres[i].Textos)
                    if (linea[0])
                        servicios.anadirTextoCelda(TextoDe(linea));

    usuario.Progreso(0, partes);
    // The solution just read counts as unmodified. The function returns 1 on success, while every
    // refusal above returns 0 after telling the user.
    HaySolucion = true;
    SolucionOrganizada = false;
    SolucionModificada = false;
    ClavesPendientes = true;
    return 1;
}
