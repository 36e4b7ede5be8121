#pragma once

// Reading the dBase tables that other school programs leave for exchange,
// whole and checked, before anything of ours is changed: a table that cannot
// be read, lacks a field the exchange needs, has a field of an unusable kind
// or holds texts of a code page we cannot convert is refused with a message
// that names the table, the field and the folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Interlocutor;

// How a field of an exchange table is read: as text (from a text or number
// field), or as a number (from a number field, or a text field whose every
// value reads as one).
enum class ClaseCampo { Texto, Numero };

struct CampoPedido
{
    std::string nombre;
    ClaseCampo clase = ClaseCampo::Texto;
};

// An exchange table in memory: the texts of the asked fields of every record
// that is not deleted, in file order, in Windows-1252 with trailing blanks
// removed. A number field's text is its number as read (blank for none).
struct TablaExterna
{
    std::string nombre;                // the table's file name, as found
    std::filesystem::path archivo;     // empty when the table does not exist
    std::vector<std::string> campos;   // the asked names, in the asked order
    std::vector<std::vector<std::string>> filas;
    std::vector<int> registros;        // the physical record of each row

    bool Existe() const { return !archivo.empty(); }
    int NumFilas() const { return static_cast<int>(filas.size()); }
    // The place of an asked field in a row, -1 for one not asked.
    int Columna(std::string_view campo) const;
    // The text of a field of a row; empty for a field that was not asked.
    const std::string& Texto(int fila, std::string_view campo) const;
    // The number of a field asked as ClaseCampo::Numero (0 when blank).
    double Numero(int fila, std::string_view campo) const;
};

// Why an exchange table was refused.
enum class FalloTabla {
    Ninguno,
    FaltaTabla,
    NoSeLee,
    FaltaCampo,
    ClaseCampo,
    NoEsNumero,
    CodigoPagina,
    Capacidad,       // more records than the model holds
    CapacidadLineas, // the group organiser's tables give more lines than it holds
    Parada           // the user stopped the reading (nothing is told)
};

struct ErrorIntercambio
{
    FalloTabla fallo = FalloTabla::Ninguno;
    std::string tabla;
    std::string campo;
    int registro = 0; // 1 for the first record of the file
    int cuenta = 0;    // Capacidad*: the records (or lines) found
    int capacidad = 0; // and the most the model holds
};

// How a long read shows its progress and hears the user's Stop: it tells
// usuario how far it has come and polls it (Sondear) every few hundred
// rows, then reads parar, which the window's Stop sets.
struct Avance
{
    Interlocutor& usuario;
    const bool& parar;
    // Tells hecho of total, polling the user, at every 256th step and at the
    // last; true when the user stopped.
    bool Parado(int hecho, int total);
};

// Reads the table nombre of carpeta (its file matched without regard to
// case, ".dbf" added when the name has none). A missing file answers true
// with an empty table whose Existe() is false. false, with error filled,
// when the table is refused; the file is never changed. With maximo at 0 or
// more, a table holding more records than that (deleted ones aside) is
// refused (FalloTabla::Capacidad) from its header and deletion marks,
// before its records are read. With avance, the records read are told and
// a Stop refuses the table (FalloTabla::Parada).
bool LeerTablaExterna(const std::filesystem::path& carpeta, std::string_view nombre,
                      const std::vector<CampoPedido>& pedidos, TablaExterna& tabla,
                      ErrorIntercambio& error, int maximo = -1, Avance* avance = nullptr);

// The records of a dBase file that are not deleted, read from its header and
// its records' deletion marks only, without holding them; -1 when the
// header is not a dBase table's or claims more records than the file holds.
// The marks are read only when the header counts more than maximo records:
// otherwise the header's count is answered.
int ContarRegistros(const std::filesystem::path& archivo, int maximo);

// Tells the user why a table was refused, naming table, field and folder;
// nothing for a read the user stopped.
void AvisarErrorIntercambio(const ErrorIntercambio& error, const std::filesystem::path& carpeta,
                            Interlocutor& usuario);

// Tells the user that the table file archivo could not be written.
void AvisarNoSeGraba(const std::filesystem::path& archivo, Interlocutor& usuario);

// Whether carpeta is an existing folder.
bool ExisteCarpeta(const std::filesystem::path& carpeta);

// Tells the user that the exchange folder carpeta does not exist.
void AvisarCarpetaAusente(const std::filesystem::path& carpeta, Interlocutor& usuario);

// The code page of a dBase table's texts, from the language byte of its
// header: Windows-1252, code page 850, or another the program cannot convert.
enum class CodigoTabla { Ansi, Oem850, Otro };
CodigoTabla CodigoDeTabla(const std::filesystem::path& archivo);

// Whether a dBase table's header says it has a production index (its .mdx
// file, kept by the program that owns the table): byte 28 not 0. false when
// the header cannot be read.
bool TieneIndiceProduccion(const std::filesystem::path& archivo);

// Number of weekly hours as the 3-character NHORAS column writes it: a whole
// number as its digits, a half with the half sign ("2½"); a finer fraction
// is cut to whole half hours.
std::string TextoHoras(double horas);

// The folder path as the user's messages show it (Windows-1252).
std::string TextoCarpeta(const std::filesystem::path& carpeta);
