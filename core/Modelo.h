#pragma once

// The timetable model: global fixed-capacity arrays of plain records, the
// counts beside them, the general parameters and the state flags. Every
// subsystem reads and writes these records directly.

#include <array>
#include <cstdint>

// Sentinels of the index fields. A field holds a real index when it is below
// Indeterminado.
inline constexpr int Ninguno = 29999;       // no target; the first field of a free slot
inline constexpr int Indeterminado = 29998; // "*" teacher or room pattern

inline bool EsIndiceReal(int i) { return i < Indeterminado; }

// Cells of the week: a day always has 2 * NumHoras half-hour cells.
inline constexpr int MaxDias = 7;
inline constexpr int MaxHoras = 20;
inline constexpr int MaxCeldas = MaxDias * MaxHoras * 2; // 280

inline constexpr int LongCondiciones = 40; // ten entries of four characters
inline constexpr int MaxMiembrosConex = 100;
// Sessions a line's notation (SESI, SESICON) holds at most.
inline constexpr int MaxElementosSesion = 14;
inline constexpr int NumConexiones = 1000; // connection numbers 0..999 (1..999 used)
inline constexpr int CapCombinaciones = 201; // 200 found by the search + the scratch slot
inline constexpr int MaxCambios = 200;

inline constexpr unsigned char CaracterMedia = 0xBD; // "½" in Windows-1252

// State bits of RegSesion::Estado.
inline constexpr std::uint8_t EstadoFija = 1;
inline constexpr std::uint8_t EstadoMarcada = 2;
inline constexpr std::uint8_t EstadoBloqueada = 4;

struct RegAsig
{
    std::int32_t Id;
    char ASIG[5];
    char GRUP[5];
    char PROF[5];
    char AULA[5];
    std::int32_t IdxNomAsg;
    std::int32_t IdxGrup;
    std::int32_t IdxProf;
    std::int32_t IdxAula;
    char EDIFICIO;
    char NHORAS[4];
    char SESI[29];
    std::int16_t NALUM;
    char TIPO;
    std::int16_t NCON;
    std::int16_t NCONFLEX;
    // Byte 82 of the stored line: the connection kind that older files
    // carried ("F" flexible). Kept so a converted file is written as it was.
    char TipoConex;
    std::int16_t NIVELCON;
    char SESICON[29];
    char Condiciones[LongCondiciones + 1]; // the code and its zero byte
};

struct RegSesion
{
    std::int32_t Asig;
    std::int32_t NomAsg;
    std::int32_t Grup;
    std::int32_t Prof;
    std::int32_t ProfAsignado;
    std::int32_t ProfAsignadoAnt;
    std::int32_t Aula;
    std::int32_t AulaAsignada;
    std::int32_t AulaAsignadaAnt;
    std::int32_t GrupReasig;
    std::int32_t ProfReasig;
    std::int32_t AulaReasig;
    std::int32_t AsigProf;
    std::int32_t Siguiente;
    std::uint8_t Estado;
    std::int32_t Posicion;
    std::uint8_t Duracion;
    std::int32_t NAlum;
    std::uint8_t Tipo;
    std::int16_t Desplazamiento;
    std::int16_t NumParte;
    std::int16_t NumPartes;
    std::int16_t NumCadena;
    std::uint8_t Edificio;
    std::int16_t NCon;
    std::int16_t NConFlex;
    std::int16_t NivelCon;
    std::uint8_t MarcaRegen;
    std::uint8_t FilaConex;
    std::uint8_t ColumnaConex;
    std::int32_t FlagRegen;
};

// One teacher, group or room. The same record serves the three arrays; the
// bytes after N and after MINHDIA are laid out by kind, as in the data file.
struct RegEntidad
{
    std::int32_t Id;
    std::int32_t N;
    union {
        char NOMBRE[41]; // teachers and rooms
        struct {         // groups
            char TURNO[2];
            char NIVEL[6];
            char CURSO[4];
            char GRUPO[2];
        };
    };
    char ABREV[5];
    union {
        std::int32_t MAXHDIA; // teachers
        std::int32_t MAXALUM; // groups and rooms
    };
    std::int32_t MINHDIA;
    union {
        char DEPART[41];  // teachers
        char EDIFICIO[2]; // rooms
    };
    char Condiciones[LongCondiciones + 1];
    char Preferencias[MaxCeldas + 1]; // one character per cell, kept terminated
    // Memory only: the 280 cells, each the index of the part that occupies it
    // or negative when free. Reserved with the record, kept across emptying.
    std::int32_t* Celdas;
};

struct RegNomAsg
{
    std::int32_t Id;
    char NOMBRE[41];
    char ABREV[5];
    char ABREV8[9];
    std::uint8_t POND;
    std::int32_t COLORFONDO;
    std::int32_t ESTILOFOND;
    std::int32_t COLORFUENT;
};

inline constexpr int ProfesPorAsigProf = 10;

struct RegAsigProf
{
    std::int32_t Id;
    std::int32_t IdxNomAsg;
    char ASIG[5];
    char NIVEL[6];
    char CURSO[4];
    std::int32_t Prof[ProfesPorAsigProf];
    char PR[ProfesPorAsigProf][5];
    std::uint8_t NGR[ProfesPorAsigProf];
    std::uint8_t Usos[ProfesPorAsigProf];
};

inline constexpr int LineasTextoLibre = 5;

struct RegTextoLibre
{
    std::int16_t Posicion; // -1 = free slot
    char Prof[5];
    char Grup[5];
    char Aula[5];
    char Textos[LineasTextoLibre][26];
};

// One cell of a connection grid (memory only).
struct RegCeldaConex
{
    std::int32_t Asig;           // 29999 empty
    std::uint8_t Duracion;       // 255 empty
    std::uint16_t NumParte;      // 65535 empty
    std::uint16_t NumPartes;     // 65535 empty
    std::int16_t Desplazamiento; // 0 empty
    std::int16_t NumCadena;      // 29999 none
    std::int32_t Posicion;       // -1 none
    std::int32_t Sesion;         // -1 none
};

struct RegConex
{
    std::int32_t* Lineas; // member line indexes (MaxMiembrosConex); memory only
    std::int32_t COLORFONDO;
    std::int32_t ESTILOFOND;
    std::int32_t COLORFUENT;
    std::int32_t Flexible;
    RegCeldaConex* Rejilla; // (NumFilas + 1) rows of NumColumnas cells; memory only
    std::int32_t NumFilas;
    std::int32_t NumColumnas;
};

// Work record of one assignment line during preparation (memory only).
struct RegDatosAsig
{
    std::int32_t N;
    std::int32_t AsigProf;
    std::int32_t NumSesiones;
    std::int32_t NumSesionesCon;
    std::int32_t SesionesAsigGrupo;
    std::uint8_t Sesi[15];
    std::uint8_t SesiCon[15];
    std::uint8_t MarcaConex;
};

struct Cambio
{
    std::int32_t Sesion;
    std::int32_t Destino; // new ring position; -1 pushed out and not put back
    std::int32_t Origen;  // old ring position; -1 when it was unplaced
};

struct RegCombinacion
{
    Cambio Cambios[MaxCambios];
    std::int32_t NumCambios;
    float Valoracion[9];
};

// Capacities. Globals because other code tests against them.
extern int CapAsig;
extern int CapSesion;
extern int CapNomAsg;
extern int CapProf;
extern int CapGrup;
extern int CapAula;
extern int CapAsigProf;
extern int CapTextosLibres;

// The arrays, reserved by ReservarMemoria (VecDatosAsig by ReservarDatosAsig).
extern RegAsig* VecAsig;
extern RegSesion* VecSesion;
extern RegNomAsg* VecNomAsg;
extern RegEntidad* VecProf;
extern RegEntidad* VecGrup;
extern RegEntidad* VecAula;
extern RegAsigProf* VecAsigProf;
extern RegTextoLibre* VecTextosLibres;
extern RegConex* VecConex;
extern RegDatosAsig* VecDatosAsig;
extern RegCombinacion TablaCombinaciones[CapCombinaciones];

// Counts in use.
extern int NumAsig;
extern int UltimaSesion;
extern int NumNomAsg;
extern int NumProf;
extern int NumGrup;
extern int NumAula;
extern int NumAsigProf;
extern int NumTextosLibres;
extern int NumCombinaciones;

// Comments: data and solution 1200 bytes each; the current entity's 310.
inline constexpr int LongComentarios = 1200;
inline constexpr int LongComentarioEntidad = 310;
extern char* ComentariosDatos;
extern char* ComentariosSoluc;
extern char* ComentarioEntidad;

// General parameters.
inline constexpr int NumCortes = 6;
extern int NumDias;
extern int NumHoras;
extern int Cortes[NumCortes];
extern int MaxHorasProf;
extern int MinHorasProf;
extern int UsarMediasHoras;

// A new data set's week: five days of six hours, no cuts, two to five hours a
// day for a teacher.
void SemanaPorDefecto();

// State flags.
extern bool HayDatos;
extern bool HaySolucion;
extern bool DatosModificados;
extern bool SolucionModificada;
extern int HayErrores;
extern bool ClavesPendientes;

inline constexpr int NumColoresConex = 26;
extern std::int32_t ColoresConex[NumColoresConex];

// The arrays of the groups, the teachers and the rooms, in that order, with
// their counts in use and their capacities; vec is null before
// ReservarMemoria.
struct VectorEntidades
{
    RegEntidad* vec;
    int cuenta;
    int capacidad;
};
std::array<VectorEntidades, 3> VectoresEntidades();

// Calls visitar with the cell array (MaxCeldas cells) of every slot of the
// groups, the teachers and the rooms that has one, in that order: the order
// a copy of every cell is taken and given back in.
template <typename Visitar>
void RecorrerCeldas(Visitar visitar)
{
    for (const auto& [vec, cuenta, capacidad] : VectoresEntidades())
        for (int k = 0; vec && k < capacidad; ++k)
            if (vec[k].Celdas)
                visitar(vec[k].Celdas);
}

// Accessors: the record of an index, or null outside 0..capacity-1 (the bound
// is the capacity, never the count in use).
RegAsig* PtrAsig(int i);
// The search asks for parts millions of times: this one is inline.
inline RegSesion* PtrSesion(int i)
{
    return VecSesion && static_cast<unsigned>(i) < static_cast<unsigned>(CapSesion) ? &VecSesion[i]
                                                                                   : nullptr;
}
RegDatosAsig* PtrDatosAsig(int i); // null also before VecDatosAsig is reserved
RegTextoLibre* PtrTextoLibre(int i);
// The cell of a connection's grid; row NumFilas is the grid's extra last row.
// Null when the connection is out of 0..999, has no grid, or the row or
// column is outside the grid.
RegCeldaConex* PtrCeldaConex(int conexion, int fila, int columna);

// Whether a session part belongs to a line (its Asig is a line slot), as
// opposed to a placeholder of a connection grid or an emptied part. Inline:
// the search asks it of every part it looks at.
inline bool EsParteReal(const RegSesion& s)
{
    return s.Asig >= 0 && s.Asig < CapAsig;
}

// Index of the head of the ring that holds part i: its part of a real line
// with the smallest Desplazamiento + NumParte, ties to the first met from i;
// i itself when the ring holds no such part. A ring read from a damaged file
// need not close: the walk stops at a link out of range or after CapSesion
// links, answering the best part met so far. Reads the model only.
int CabezaCadena(int i);

// Reserves every array of the model and sets the general parameters to their
// initial values, then empties the data. Answers 1, or 0 after releasing
// whatever it had reserved when a reservation fails.
int ReservarMemoria();
// Releases everything ReservarMemoria and ReservarDatosAsig reserved, and the
// member lists and grids of every connection. Safe to call twice.
void LiberarMemoria();
// Reserves VecDatosAsig (on the first key assignment). Answers 1, or 0 when
// the reservation fails.
int ReservarDatosAsig();

// Empties the data: subject names, entities (keeping their cell arrays, with
// every preference "." and every cell -1), subjects-of-teachers rows, lines,
// comments, connections (dropping their lists and grids, default colours),
// and the counts. Leaves the session parts and the free texts.
void InicializarDatos();
// Empties the solution: cells, session parts (each unplaced and linked to
// itself), UltimaSesion, the use counts of the subjects-of-teachers rows, the
// work records, and the free texts when borrarTextos is not 0. The parts
// numbering moves (NumerarPartesDeNuevo): the parts held resolve by identity
// when next read, unless the caller hands the renumbering on.
void InicializarSolucion(int borrarTextos);
// Empty records, as a new data set has them: Id and every index field
// 29999. An entity keeps its cell array, with every cell -1 and every
// preference ".".
void VaciarNomAsg(RegNomAsg& n);
void VaciarEntidad(RegEntidad& e);
void VaciarAsig(RegAsig& a);
void VaciarAsigProf(RegAsigProf& a);
// Empties part k: no line, unplaced (Posicion -1), a ring of its own.
// Nothing for an index outside the parts.
void VaciarParte(int k);
// What VaciarParte leaves in part k.
RegSesion ParteVacia(int k);
// Every session part that names subject name slot s lets it go (NomAsg
// 29999) and stays where it is, as the parts of a deleted teacher, group or
// room let it go: a subject name that later takes the slot inherits none.
void SoltarNomAsgDePartes(int s);
// Zeroes every work record, when they have been reserved.
void LimpiarDatosAsig();
// Empties one connection: drops its member list and grid.
void VaciarConex(RegConex& conex);

// 1 when a line's NHORAS, SESI or SESICON holds the half sign; else, with a
// solution, 2 when a placed part starts on an odd cell, 3 when a free text
// does; else 0.
int HayMediasHoras();
// The first line (slot below NumAsig) whose NHORAS, SESI or SESICON holds the
// half sign; -1 for none.
int LineaConMediasHoras();

// Default background colour of connection n (n >= 0).
std::int32_t ColorConex(int n);
