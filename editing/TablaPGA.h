#pragma once

// The cross table of the data frame: one kind of entity (teachers "P",
// groups "G" or subject names "A") along the rows, another along the
// columns, and in each cell the line that joins the two, shown by the
// abbreviation of its third entity. It works on the model's lines
// (VecAsig); the data frame writes them back to the lines table when the
// page is left.

#include "core/Modelo.h"

#include <cstdint>
#include <string>
#include <vector>

class Cursor;

// The texts of the editing fields above the table (Windows-1252).
struct CamposPGA
{
    std::string asig, prof, grup, aula, nalum, edificio, nhoras, sesi, tipo, ncon, nconflex,
        nivelcon, sesicon;

    // The field of a kind ('P' prof, 'G' grup, 'A' asig).
    std::string& DeTipo(char tipo);
    bool operator==(const CamposPGA&) const = default;
};

// How a cell is drawn. Colours are stored colour values (0x00BBGGRR).
struct ColorPGA
{
    enum class Clase { Normal, Propio, Destacado, Varias };
    Clase clase = Clase::Normal; // Propio: the subject's or connection's colours
    std::int32_t fondo = 0;
    std::int32_t fuente = 0;
};

class TablaPGA
{
public:
    // Only slots below this appear on an axis, whatever their kind.
    static constexpr int MaxEntidades = 400;

    // The slots an axis of kind tipo shows, in this order: each kept when it
    // is below MaxEntidades and names an entity (repeats dropped).
    void FijarOrden(char tipo, const std::vector<int>& slots);
    // The ID of every record of tabla in its current order; the table's
    // position is kept.
    static std::vector<int> OrdenDeTabla(Cursor& tabla);
    const std::vector<int>& Orden(char tipo) const;

    char Filas() const { return m_filas; }
    char Columnas() const { return m_columnas; }
    // The third kind, on neither axis: teacher, else group, else subject.
    char Tercero() const;
    // The row (columna false) or column kind becomes tipo unless the other
    // axis has it; then the table is built again. Answers whether it changed.
    bool CambiarEje(bool columna, char tipo);
    // Both axes at once (the page's defaults are 'P' rows, 'G' columns).
    void FijarEjes(char filas, char columnas);

    // Entities on each axis.
    int NumFilas() const;
    int NumColumnas() const;

    // Every cell emptied, then each used line put into the cell of its two
    // axis entities (the later slot wins). A line is entered only when the
    // entity its index names is on the axis and has the line's abbreviation.
    // TextoEdicion is cleared. false when the cells cannot be reserved (the
    // table is then empty).
    bool Construir();

    // The line of a cell (row and column from 1), Ninguno when empty or
    // outside the table.
    int ValorCelda(int fila, int columna) const;
    // Stores linea (or Ninguno) into a cell inside the table; nothing outside.
    void FijarCelda(int linea, int fila, int columna);

    // Headings: the abbreviation of row fila's (column's) entity, "" outside.
    std::string TituloFila(int fila) const;
    std::string TituloColumna(int columna) const;
    // The abbreviation a data cell shows: its line's field of the third kind.
    std::string TextoCelda(int fila, int columna) const;
    // The same field of any line, "" for no line.
    std::string TextoLinea(int linea) const;
    // How a cell is drawn, the active cell being CeldaActiva. A cell that
    // has a line to show besides the one it shows (two lines or more, or
    // one while it shows none) is Varias, grey, whichever cell is active
    // ("Otra Asig." there shows another), unless it shows the active line's
    // connection (Destacado).
    ColorPGA ColorCelda(int fila, int columna) const;
    // The lines whose two axis fields equal the cell's entities'
    // abbreviations, in slot order, whichever of them the cell shows; none
    // outside the table.
    std::vector<int> LineasDeCelda(int fila, int columna) const;
    // How many they are.
    int LineasEnCelda(int fila, int columna) const;

    // The active cell (row and column from 1); the page keeps it.
    int FilaActiva = 1;
    int ColumnaActiva = 1;
    // The abbreviation typed for an empty cell, waiting for its line.
    std::string TextoEdicion;

    // What the editing fields show for a cell: its line's fields, or for an
    // empty cell the row and column entities in their kinds' fields and the
    // rest empty.
    CamposPGA CamposCelda(int fila, int columna) const;

    // The editing fields written into the cell's line; an empty cell with a
    // TextoEdicion gets a new line in the first free slot, with the row and
    // column entities and the third kind's field text. Sets DatosModificados
    // when a line changed. Answers the line, or Ninguno (heading cell, empty
    // cell without text, no free slot).
    int EscribirCampos(int fila, int columna, const CamposPGA& campos);
    // Leaving the third kind's look-up: an empty cell keeps its text in
    // TextoEdicion, a line takes it; then EscribirCampos.
    int SalirBusqueda(int fila, int columna, const CamposPGA& campos);

    // "Otra Asig.": the cell shows the next line (cyclically in slot order)
    // with the same two axis entities, or none. Answers the line shown.
    int OtraAsig(int fila, int columna);
    // "Nueva Asig.": the cell shows empty; its line stays in the data.
    void NuevaAsig(int fila, int columna);
    // A drag: the line of (fila, columna) leaves its slot for the first free
    // slot, with the target cell's row and column entities and every other
    // field kept; the source cell shows its next line. Sets DatosModificados.
    // Answers the new slot, or Ninguno when nothing moved.
    int MoverLinea(int fila, int columna, int filaDestino, int columnaDestino);

    // The row clipboard of the table: one line, all zero (no subject text)
    // when nothing is held. Cut, copy and delete first empty it.
    RegAsig LineaCopiada{};
    bool HayLineaCopiada() const { return LineaCopiada.ASIG[0] != 0; }
    // Cut: the cell's line into LineaCopiada, freed in the model, the cell
    // emptied. Sets DatosModificados and EstructuraModificada. Answers
    // whether the cell held a line (nothing at all outside the table).
    bool CortarCelda(int fila, int columna);
    // Copy: the cell's line into LineaCopiada; the line stays.
    bool CopiarCelda(int fila, int columna);
    // Paste: LineaCopiada into the first free slot, with the cell's row and
    // column entities and the third kind's of the copy; the cell shows it
    // and LineaCopiada stays. Sets DatosModificados and
    // EstructuraModificada. Answers the slot; Ninguno, changing nothing,
    // with nothing held, outside the table or without a free slot.
    int PegarCelda(int fila, int columna);
    // Delete: LineaCopiada emptied; the cell's line freed, the cell
    // emptied, as by CortarCelda.
    bool BorrarCelda(int fila, int columna);

private:
    int Entidad(char tipo, int posicion) const; // the slot at posicion (from 1)
    int Indice(int fila, int columna) const;    // -1 outside
    bool MismaCelda(const RegAsig& a, int fila, int columna) const;
    int SlotLibre() const;
    void PonerEjes(RegAsig& a, int fila, int columna) const;
    // linea into the first free slot with the cell's row and column
    // entities, shown by the cell; the slot, or Ninguno when none is free.
    int PonerCopia(const RegAsig& linea, int fila, int columna);
    // The cell's line freed in the model and the cell emptied; false when
    // the cell shows none.
    bool LiberarCelda(int fila, int columna);

    char m_filas = 'P';
    char m_columnas = 'G';
    std::vector<int> m_ordenAsig, m_ordenProf, m_ordenGrup;
    std::vector<std::uint16_t> m_celdas; // NumFilas x NumColumnas, row by row
    int m_numFilas = 0;
    int m_numColumnas = 0;
};

// The abbreviation of entity slot of a kind ("" for none).
std::string AbrevEntidadPGA(char tipo, int slot);
