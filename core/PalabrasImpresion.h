#pragma once

// The printed words: the four words of the printed and copied timetables
// (TxtHorario, TxtProfesor, TxtGrupo, TxtAula) and the day names, kept in
// section "Otros" of the current language file and in the configuration
// files, and the hour table, kept only in the configuration files.

#include <array>
#include <string>
#include <string_view>

class Interlocutor;
class JuicioIdioma;

// The words and day names as the printed-words editor shows them.
inline constexpr int NumPalabrasImpresion = 4;
// Longest word or day name kept (LongPalabra less the terminator).
inline constexpr std::size_t MaxPalabraImpresion = 20;

// The four words as the current language file gives them, from keys
// "SHorario", "SProfe", "SGrupo" and "SAula" (defaults "Horario",
// "Profesor", "Grupo", "Aula"), in the order TxtHorario, TxtProfesor,
// TxtGrupo, TxtAula, each cut as its global would keep it. Changes nothing.
std::array<std::string, NumPalabrasImpresion> PalabrasTraducidas();
// The same four words translated into their globals.
void TraducirPalabrasImpresion();
// The four words in use, those printed: their globals, in the same order.
// Changes nothing.
std::array<std::string, NumPalabrasImpresion> PalabrasEnUso();
// The seven day names in use (NombresDias), Monday first. Changes nothing.
std::array<std::string, 7> DiasEnUso();
// The one word of those four whose key is clave (matched without regard to
// case) translated again into its global, after the language file's entry
// was edited. False, changing nothing, for any other key.
bool TraducirPalabraImpresion(std::string_view clave);

// The printed words after the current language changed from anterior to
// IdiomaActual. The words in use are those printed, which the configuration
// file may hold apart from any language file: they are kept, for this run
// of the program, as anterior's; IdiomaActual's come back as they were when
// it was last left, or, a language not left before, are translated from its
// file. So a switch there and back prints the words printed before. Nothing
// when the language is the same (names compared without regard to case).
void CambiarIdiomaPalabras(std::string_view anterior);

// Opening of the printed-words editor: judges the current language file
// once, into juicio, and tells the user when the words cannot be saved in it.
void JuzgarFicheroPalabras(JuicioIdioma& juicio, Interlocutor& usuario);

// OK of the printed-words editor: the words (in the order TxtHorario,
// TxtProfesor, TxtGrupo, TxtAula) are cut to MaxPalabraImpresion characters
// into their globals, then they and the seven day names of NombresDias are
// written under their keys into section "Otros" of the current language file
// (a missing key or section is added) in one write: all or none. A line
// feed the translation made of a backslash-n is written back as one.
// Answers true; false when the file was refused when judged (told then, not
// again), or is refused now or could not be written (told). The globals
// keep the new words all the same: the configuration file takes them.
bool GuardarPalabrasImpresion(const std::array<std::string, NumPalabrasImpresion>& palabras,
                              JuicioIdioma& juicio, Interlocutor& usuario);
// The same with the file judged now (a refusal is told).
bool GuardarPalabrasImpresion(const std::array<std::string, NumPalabrasImpresion>& palabras,
                              Interlocutor& usuario);

// The hour table's cells as the editor shows them: row 0 to 39, column 0
// the number label, 1 the text, 2 the start "hh:mm", 3 the duration in
// minutes. Empty out of range.
std::string CeldaHoras(int fila, int columna);
// Longest text of a column: 3, 15, 5 and 3 characters; 0 out of range.
std::size_t MaxCeldaHoras(int columna);
// Sets a cell, cut to its column's longest text. The start and the duration
// are kept both as length-prefixed and as NUL-terminated texts, equal. False
// out of range.
bool FijarCeldaHoras(int fila, int columna, std::string_view texto);
