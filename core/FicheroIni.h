#pragma once

// An INI-style text file (the language files): "[section]" lines, then
// "key=value" lines. Texts are Windows-1252 bytes and are never re-encoded.
//
// Reading rules:
// - Section and key names are matched without regard to case (the
//   Windows-1252 upper-case mapping), ignoring blanks around them.
// - Blanks and tabs around a value are dropped; one pair of matching quotes
//   (" or ') around the whole value is dropped too.
// - A line whose first character that is not a blank is ';' is a comment.
//   A ';' anywhere else is part of the text.
// - Of duplicate sections only the first counts; of duplicate keys in it,
//   only the first.
// - No escape is processed: a backslash is an ordinary byte.
// - Lines end with LF or CR LF; lines of any length are read whole.
// - A missing or unreadable file reads as empty, and so does one larger than
//   MaxFicheroIni: the start-up translation then keeps its Spanish defaults.
// - Reading is linear in the size of the file: sections and keys are found
//   through indexes built at each read.
//
// Writing changes the bytes of one value (or adds a line, or a section at the
// end) and keeps every other byte of the file as it was. The file is written
// to a temporary file and renamed over the old one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The largest file read: the supplied language files are a few dozen
// kilobytes.
inline constexpr std::uintmax_t MaxFicheroIni = 1 << 20;

class FicheroIni
{
public:
    explicit FicheroIni(std::filesystem::path ruta);

    const std::filesystem::path& Ruta() const { return m_ruta; }
    // True when the file could be read (it may still be empty); false for a
    // missing one, an unreadable one and one larger than MaxFicheroIni.
    bool Existe();

    // True, with the value in valor, when the key is in the section. A key
    // present with an empty value counts as present.
    bool Leer(std::string_view seccion, std::string_view clave, std::string& valor);
    // The value, or porDefecto when the key is missing.
    std::string LeerTexto(std::string_view seccion, std::string_view clave,
                          std::string_view porDefecto);

    // Sets the key's value: in place when the key exists, as a new line after
    // the section's last entry when only the section exists, as a new section
    // at the end of the file otherwise (the file is created when missing).
    // Answers false, changing nothing, when the section, key or value could
    // not be read back as written (a line break, a key with '=', a name
    // starting with '[' or ';', blanks around the key) or when the file could
    // not be written, or was there but could not be read.
    bool Escribir(std::string_view seccion, std::string_view clave, std::string_view valor);
    // Sets several keys of one section with a single write of the file: every
    // entry lands, in order, as Escribir would put it, or none does.
    bool EscribirVarias(std::string_view seccion,
                        const std::vector<std::pair<std::string, std::string>>& entradas);
    // The bytes EscribirVarias would write, without writing them: false,
    // with contenido untouched, when it would refuse the entries.
    bool ContenidoTrasEscribir(std::string_view seccion,
                               const std::vector<std::pair<std::string, std::string>>& entradas,
                               std::string& contenido);
    // True when Escribir can take the section, the key and the value: none
    // holds a line break, the names have no blanks around them and start
    // no section or comment, the section has no ']' and the key no '='.
    static bool EntradaEscribible(std::string_view seccion, std::string_view clave,
                                  std::string_view valor);
    // True when every section, key and value the file lists could be
    // written back as read (an entry without a key aside: it is never
    // written): its edits can all be saved. A section or key holding a bare
    // CR, or a section named "" or "[x", cannot.
    bool SeGuardaEntero();

    // Names of the sections (first of duplicates only) and of the keys of one
    // section, in file order.
    std::vector<std::string> Secciones();
    std::vector<std::string> Claves(std::string_view seccion);

private:
    struct Linea
    {
        std::size_t inicio = 0; // first byte of the line
        std::size_t fin = 0;    // past its last byte, before CR LF or LF
        std::size_t siguiente = 0; // first byte of the next line
    };
    struct Entrada
    {
        std::size_t linea = 0;
        std::string clave;
        std::size_t inicioValor = 0; // the value's bytes as stored, after the '='
        std::size_t finValor = 0;    // (blanks trimmed, quotes kept)
    };
    struct Seccion
    {
        std::string nombre;
        std::size_t linea = 0;
        std::size_t ultimaLinea = 0; // last line holding an entry, or the header
        std::vector<Entrada> entradas;
        // Each key in capitals (MayusculasAnsi) -> its first entry.
        std::unordered_map<std::string, std::size_t> indice;
    };

    // Reads the file again when it changed on disk since the last read.
    void Actualizar();
    void Analizar();
    const Seccion* BuscarSeccion(std::string_view nombre) const;
    static const Entrada* BuscarEntrada(const Seccion& seccion, std::string_view clave);
    bool Guardar(const std::string& contenido);
    // The file's bytes with the entries put as Escribir would put them one
    // after another, in one pass over the file.
    std::string Componer(std::string_view seccion,
                         const std::vector<std::pair<std::string, std::string>>& entradas) const;

    std::filesystem::path m_ruta;
    bool m_leido = false;
    bool m_existe = false;
    bool m_ilegible = false;
    std::filesystem::file_time_type m_fecha{};
    std::uintmax_t m_tamano = 0;
    std::string m_contenido;
    std::vector<Linea> m_lineas;
    std::vector<Seccion> m_secciones;
    // Each section name in capitals -> its first section.
    std::unordered_map<std::string, std::size_t> m_indiceSecciones;
};
