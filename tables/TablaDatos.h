#pragma once

// A dBase III table held in memory and kept on disk record by record through
// shapelib. Every cursor over one file shares one TablaDatos, so a record
// posted through one cursor is seen at once by the others. Records are kept
// as their raw bytes (deletion flag first), so no blank of a text is lost and
// fields of kinds this program never writes (L, D, M) stay untouched.
// Indexes live only in memory: an index named after a field orders by that
// field; the compound indexes listed in IndicesCompuestos order by several.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One field of a table. tipo is the dBase letter: 'C' text, 'N' number (with
// decimales digits after the point), and, in tables written elsewhere, 'F',
// 'L', 'D', 'M'.
struct DefCampo
{
    std::string nombre;
    char tipo = 'C';
    int longitud = 1;
    int decimales = 0;
};

// An index: its name and the fields whose values, joined in order, make the
// key. Ascending, duplicates allowed, equal keys in record order.
struct DefIndice
{
    std::string nombre;
    std::vector<std::string> campos;
};

// The compound indexes known by name (TNCG of the group tables). Any other
// index name is the name of its one field.
const std::vector<DefIndice>& IndicesCompuestos();

// One index of an open table: record numbers in key order.
struct Indice
{
    std::string nombre;
    std::vector<int> campos;
    bool numerico = false; // one numeric field: compared as numbers
    std::vector<int> orden;
};

// Number text of a field of width longitud with decimales decimals, written
// with '.' whatever the locale and right-aligned; empty when it does not fit.
std::string FormatearNumero(double valor, int longitud, int decimales);
// The number a field's text holds; blanks read as 0. false when the text is
// not a number.
bool LeerNumero(std::string_view texto, double& valor);

class TablaDatos
{
public:
    // The shared table of a .dbf file (its real name, already resolved), or
    // null when it cannot be opened or its header is not a dBase table's.
    static std::shared_ptr<TablaDatos> Abrir(const std::filesystem::path& archivo);
    // Drops the shared table of archivo from the registry, so the next Abrir
    // reads the file again (after it was deleted, re-created or renamed).
    static void Olvidar(const std::filesystem::path& archivo);
    // Writes every open table's pending header.
    static void VolcarTodas();

    ~TablaDatos();
    TablaDatos(const TablaDatos&) = delete;
    TablaDatos& operator=(const TablaDatos&) = delete;

    const std::filesystem::path& Archivo() const { return m_archivo; }
    const std::vector<DefCampo>& Campos() const { return m_campos; }
    // Field number of nombre, matched without regard to case; -1 when absent.
    int Campo(std::string_view nombre) const;
    int Desplazamiento(int campo) const { return m_desplazamientos[campo]; }
    int LongitudRegistro() const { return m_longitudRegistro; }

    // Physical records, deleted ones included.
    int NumFisicos() const { return static_cast<int>(m_registros.size()); }
    int NumActivos() const { return m_activos; }
    bool Borrado(int r) const { return m_registros[r][0] == '*'; }
    const std::string& Registro(int r) const { return m_registros[r]; }
    std::string RegistroVacio() const { return std::string(m_longitudRegistro, ' '); }
    // The raw bytes of one field of record r.
    std::string_view Valor(int r, int campo) const;

    // Puts texto into field campo of registro (a record's bytes) as a field
    // is written: a text cut or padded with blanks to the field's width; a
    // number, written with '.' or ',' or blank, right-aligned with the
    // field's decimals. false, changing nothing, when the field is unknown
    // or the number is not one or has no room.
    bool PonerValor(std::string& registro, int campo, std::string_view texto) const;

    // Each of these writes its one record into the file at once and answers
    // false (changing nothing in memory) when the write fails.
    int Anadir(const std::string& registro); // the new record number, or -1
    bool Reemplazar(int r, const std::string& registro);
    // The batch writes: many records with one write of the file and one
    // notice (-1) to the observers. The file ends with exactly the bytes
    // that Reemplazar and Anadir, called for each record in turn, would give
    // it; it is written whole to a temporary file renamed over it, so every
    // record lands or none does. false (or -1), changing nothing in memory
    // or on disk, when a record number or length is wrong or a write fails.
    // ReemplazarVarios replaces records (number, bytes); AnadirVarios
    // appends records after the last and answers the number of the first
    // (the record count when there is none), or -1.
    bool ReemplazarVarios(const std::vector<std::pair<int, std::string>>& cambios);
    int AnadirVarios(const std::vector<std::string>& registros);
    bool Borrar(int r);
    // Removes every record, keeping the header's bytes. Fires no table event.
    bool Vaciar();
    bool Volcar();

    // The index of that name (a field's name or a compound index's),
    // built on first use; null when the table cannot have it.
    const Indice* BuscarIndice(std::string_view nombre);
    // Key comparison of record r with a probe (text key or number).
    int CompararClave(const Indice& indice, int r, std::string_view texto, double numero) const;
    // Width of a text key: the sum of its fields' widths.
    int LongitudClave(const Indice& indice) const;
    // Whether record a comes before record b in the index's order: by key,
    // equal keys in record order.
    bool Menor(const Indice& indice, int a, int b) const;

    // Changes with each change of the records.
    std::uint64_t Version() const { return m_version; }

    // Observers told the record number changed (-1: everything changed).
    int Suscribir(std::function<void(int)> aviso);
    void Desuscribir(int id);

private:
    TablaDatos() = default;
    bool Cargar();
    bool Escribir(int r, const std::string& registro);
    bool EscribirLote(const std::vector<std::pair<int, std::string>>& cambios,
                      const std::vector<std::string>& nuevos);
    bool Asentar();
    void OrdenarIndice(Indice& indice) const;
    void Avisar(int r);
    void QuitarDeIndices(int r);
    void PonerEnIndices(int r);

    std::filesystem::path m_archivo;
    void* m_dbf = nullptr; // shapelib's DBFHandle
    bool m_soloLectura = false;
    std::vector<DefCampo> m_campos;
    std::vector<int> m_desplazamientos;
    int m_longitudRegistro = 0;
    std::vector<std::string> m_registros;
    int m_activos = 0;
    std::vector<std::unique_ptr<Indice>> m_indices;
    std::uint64_t m_version = 1;
    int m_siguienteAviso = 1;
    std::vector<std::pair<int, std::function<void(int)>>> m_avisos;
};
