#pragma once

// What a cell of a solution grid shows, as data: the headings, the halves of
// a timetable cell with their state colours, the fields of each session
// written in its bands, free texts, permutation numbers, cut lines and the
// selection frame. The grids paint these lists; the printouts and the
// clipboard copies compose their texts with TextoCampo.
//
// Coordinates are pixels from the cell's top-left corner; colours are
// 0x00BBGGRR values; texts are Windows-1252.

#include "core/Configuracion.h"
#include "core/Modelo.h"

#include <cstdint>
#include <string_view>

// The six views of a solution frame.
enum VistaSolucion {
    VistaProf = 1,
    VistaGrup = 2,
    VistaAula = 3,
    VistaProfes = 4,
    VistaGrupos = 5,
    VistaAulas = 6
};
inline bool VistaUnaFila(int vista)
{
    return vista >= VistaProfes && vista <= VistaAulas;
}
// The ConfigCeldas record of a view (1 to 6), the entity array it shows.
VistaCelda ConfigDeVista(int vista);
RegEntidad* VectorDeVista(int vista);
int CuentaDeVector(const RegEntidad* vector); // NumProf, NumGrup, NumAula; 0 other
int CapacidadDeVector(const RegEntidad* vector);
// The title of entity e's row on a one-row view of vector: a teacher's
// full name, a group's or a room's abbreviation; empty outside the array.
std::string_view TituloFilaUnaFila(const RegEntidad* vector, int e);

// Colours of the grid.
inline constexpr std::int32_t ColorCabecera = 0xDDD3B5;
inline constexpr std::int32_t ColorBlanco = 0xFFFFFF;
inline constexpr std::int32_t ColorNegro = 0x000000;
inline constexpr std::int32_t ColorOcupada = 0xE0E0E0;
inline constexpr std::int32_t ColorFija = 0xC0C0C0;
inline constexpr std::int32_t ColorMarcada = 0x808080;
inline constexpr std::int32_t ColorLineaMitad = 0xC0C0C0;
inline constexpr std::int32_t ColorFondoRejilla = 0xFAD2AB;

struct SeleccionVista;

// What a frame's active view is made of.
struct VistaSoluc
{
    int vista = VistaProf;
    const ConfigCelda* config = nullptr;
    RegEntidad* vector = nullptr; // VecProf, VecGrup or VecAula
    int entidad = 0;              // single views: the entity shown
    const int* filas = nullptr;   // one-row views: entity of grid row r + 1
    int numFilas = 0;
    // The window's pick (solution/SeleccionVista), drawn as the selected
    // cell; null: the view's stored selection (config), as drawn without a
    // window.
    const SeleccionVista* seleccion = nullptr;
};

// Rows shown per day (HastaHora - DesdeHora + 1, at least 0), and the grid's
// columns and rows with the size of every timetable column and row.
struct MedidasRejilla
{
    int horasVista = 0;
    int columnas = 1;
    int filas = 1;
    int anchoColumna = 100; // columns 1 and up
    int altoFila = 24;      // rows 1 and up
};
MedidasRejilla MedirRejilla(const VistaSoluc& vista);

struct RectCelda
{
    int izq = 0, arr = 0, der = 0, aba = 0;
};

enum class TipoOp : std::uint8_t {
    Relleno,  // fill rect with fondo
    Texto,    // fill rect with fondo, write texto in letra at its top-left, clipped
    Etiqueta, // write texto in letra on a fondo box of the text's size, at rect's top-left
    Linea,    // pen letra from (izq, arr) to (der, aba)
    Foco,     // dotted focus rectangle
};

inline constexpr int LongTextoOp = 72;

struct OpCelda
{
    TipoOp tipo = TipoOp::Relleno;
    RectCelda rect;
    std::int32_t fondo = ColorBlanco;
    std::int32_t letra = ColorNegro;
    bool rellenar = true; // Texto: fill its rect first
    int fuente = -1;      // Texto: FuentesLineas slot, -1 the grid's font
    char texto[LongTextoOp] = {};
};

enum class TipoCeldaSoluc : std::uint8_t { Nada, Esquina, CabeceraColumna, CabeceraFila, Horario };

// One half (a half-hour cell, or the whole hour row without half hours) of a
// timetable cell, as a summary for the printouts and the tests.
inline constexpr int MaxBandas = 10;
struct MitadSoluc
{
    bool usada = false;
    int parte = -1; // the part in the cell, -1 free
    std::int32_t fondo = ColorBlanco;
    bool continuacion = false; // drawn as the continuation of the row above
    int numBandas = 0;         // bands written with a session
    int partes[MaxBandas] = {};
    int textoLibre = -1;
    int lineasLibres = 0; // free-text lines written
    int permutacion = 0;  // 1..9, 0 none
};

inline constexpr int MaxOpsCelda = 320;

struct ContenidoCelda
{
    TipoCeldaSoluc tipo = TipoCeldaSoluc::Nada;
    int dia = -1, celda = -1, entidad = -1; // timetable cells: day, half-hour, entity
    MitadSoluc mitades[2];
    bool corte = false;
    bool foco = false;
    int numOps = 0;
    OpCelda ops[MaxOpsCelda];
};

// Fills contenido with what cell (columna, fila) of the view shows in a cell
// of ancho x alto pixels. Nothing (tipo Nada, no ops) for a view without a
// record or array, an empty array, a row naming no entity, or a day or hour
// outside the week. Reads the model only.
void ComponerCelda(const VistaSoluc& vista, int columna, int fila, int ancho, int alto,
                   ContenidoCelda& contenido);

// The day, half-hour cell of the day and entity of timetable cell (columna,
// fila) of the view (columna, fila >= 1); false when the cell names no day,
// hour or entity in range.
bool PosicionCelda(const VistaSoluc& vista, int columna, int fila, int& dia, int& celda,
                   int& entidad);

// The occupants of a part as the cells show them: the reassigned one, else
// the part's own, else (teacher, room) the one chosen for an undetermined
// line; 29999 when none is real.
int ProfMostrado(const RegSesion& parte);
int GrupMostrado(const RegSesion& parte);
int AulaMostrado(const RegSesion& parte);

// Whose timetable a cell belongs to, for the fields that describe the cell.
struct ContextoCampo
{
    const RegEntidad* vector = nullptr;
    int entidad = -1;
    int dia = 0;
    int celda = 0;               // half-hour cell of the day written
    bool acumularGrupos = false; // AcumularGrupos in a teacher view
};

// The text of field code codigo (compared without regard to case) for part
// p, or for the cell alone when p is -1 ("Pref" only): written into destino
// (capacidad bytes, always terminated). Answers false when the code writes
// nothing for that part (unknown code, index out of range, empty value).
bool TextoCampo(const char* codigo, int p, const ContextoCampo& contexto, char* destino,
                int capacidad);

// The minutes of row fila of the hours table (its duration text read as a
// number); 0 for a row out of range or a text that is no number.
int MinutosFila(int fila);

// The preference mark of cell (dia, celda) of an entity: its conditions laid
// over "." then its own preference character; "." for anything out of range.
char MarcaPreferencia(const RegEntidad* vector, int entidad, int dia, int celda);
