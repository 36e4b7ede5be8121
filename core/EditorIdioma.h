#pragma once

// The language editor's logic: the languages of the program folder, the
// sections and entries of the current language file, the check that keeps a
// translated format usable, and the writing of the edited texts into the
// file through FicheroIdioma. Texts are Windows-1252; language names are
// UTF-8, like IdiomaActual.

#include "core/Traduccion.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Interlocutor;

// Larger language files are not listed nor changed, and the translation
// reads them as empty (MaxFicheroIni).
inline constexpr std::uintmax_t MaxFicheroIdioma = MaxFicheroIni;

enum class EstadoIdioma {
    Correcto,
    Ausente,     // no file yet: writing creates it
    Ilegible,    // there, but could not be read
    Danado,      // holds NUL or other control bytes
    NoAnsi,      // a Unicode file (byte-order mark, UTF-8) or bytes Windows-1252 lacks
    Enorme,      // larger than MaxFicheroIdioma
    SoloLectura, // readable, but its write permission is off
};

// What a language file's bytes say of it: Correcto, Danado (a NUL or another
// control byte) or NoAnsi (a byte-order mark, bytes Windows-1252 lacks, or
// the look of UTF-8: a multi-byte sequence and no byte outside one).
EstadoIdioma JuzgarBytesIdioma(std::string_view bytes);
// What a language file is fit for. Only Correcto and Ausente may be written;
// SoloLectura may still be shown.
EstadoIdioma ComprobarFicheroIdioma(const std::filesystem::path& ruta);
// The translated message telling why ruta is not changed; empty for
// Correcto and Ausente.
std::string MensajeEstadoIdioma(EstadoIdioma estado, const std::filesystem::path& ruta);
// The translated message telling that ruta could not be written.
std::string MensajeIdiomaNoGrabado(const std::filesystem::path& ruta);
// Whether a file of that state may be written (Correcto or Ausente).
bool IdiomaEscribible(EstadoIdioma estado);
// True when the current language file (FicheroIdioma), with entradas
// written into seccion, would still be judged Correcto by its bytes
// (JuzgarBytesIdioma) when opened again; false also when it would refuse
// the entries.
bool IdiomaSeguiriaAbriendose(std::string_view seccion,
                              const std::vector<std::pair<std::string, std::string>>& entradas);
// The translated message telling that ruta would no longer open for
// editing with the texts given.
std::string MensajeIdiomaNoSeAbriria(const std::filesystem::path& ruta);

// A language file judged once, when an editor reads it. Before each write it
// is judged again only when its bytes changed on disk since it was judged or
// last written by the editor: the editor's own writes are never judged
// again, for an edited row can make a Windows-1252 file look like UTF-8 and
// would shut the file to every later edit.
class JuicioIdioma
{
public:
    // Judges ruta afresh (ComprobarFicheroIdioma) and keeps its bytes.
    EstadoIdioma Juzgar(const std::filesystem::path& ruta);
    // The state before a write: as judged, with only the write permission
    // asked again while the file holds the bytes judged or written; judged
    // afresh when another hand changed it.
    EstadoIdioma AntesDeEscribir();
    // After a write of the editor: the file's new bytes count as judged.
    void Escrito();
    EstadoIdioma Estado() const { return m_estado; }

private:
    std::filesystem::path m_ruta;
    EstadoIdioma m_estado = EstadoIdioma::Ausente;
    bool m_conBytes = false; // m_bytes holds the file as judged or written
    std::vector<std::uint8_t> m_bytes;
};

// Writes entradas into seccion of the current language file, which juicio
// judged, in one write. Refused, with the user told once and nothing
// written, when the file may not be written now (AntesDeEscribir), when it
// would not open again for editing (IdiomaSeguiriaAbriendose) or when the
// write failed; then answers false. After a write juicio takes the new bytes
// as judged.
bool EscribirEnIdioma(JuicioIdioma& juicio, std::string_view seccion,
                      const std::vector<std::pair<std::string, std::string>>& entradas,
                      Interlocutor& usuario);

// The languages to choose from: every ordinary file of CarpetaPrograma whose
// extension is IDI in any letter case, its name without the extension and
// with the capitals A to Z in lower case, in name order. Names longer than
// MaxNombreIdioma are left out: the configuration could not keep them.
std::vector<std::string> IdiomasDisponibles();

// The Spanish text of a key: from the clean copy Castellano.INI, or from
// Castellano.IDI when there is no clean copy. False when neither holds it.
bool TextoCastellano(std::string_view seccion, std::string_view clave, std::string& texto);

// True when texto may replace a text whose Spanish form is referencia: the
// texts of section "Otros" may be printf formats, so there a text that holds
// a '%', or whose reference does, must take exactly the reference's
// arguments (ConversionesIguales). An empty text always may: the program
// then uses its Spanish default.
bool TextoAceptable(std::string_view seccion, std::string_view texto, std::string_view referencia);

// One entry of the section shown: its key, its text as edited and its text
// as read from the file.
struct FilaIdioma
{
    std::string clave;
    std::string texto;
    std::string leido;
};

// The editor's state over the current language (IdiomaActual, read and
// written through FicheroIdioma). Every refusal and failure is told to the
// user once, by the call that met it.
class EditorIdioma
{
public:
    explicit EditorIdioma(Interlocutor& usuario);

    // Opening: the language list, the current file's check (told when it
    // cannot be changed) and its section names in file order.
    void Abrir();

    const std::vector<std::string>& Idiomas() const { return m_idiomas; }
    const std::vector<std::string>& Secciones() const { return m_secciones; }
    // SeccionIdioma: empty until a section is chosen.
    const std::string& Seccion() const { return m_seccion; }
    const std::vector<FilaIdioma>& Filas() const { return m_filas; }
    // False while the current file may not be written: its rows are shown
    // but not edited.
    bool Modificable() const { return m_modificable; }

    // Saves the section shown, then reads seccion's entries in file order.
    // False (the section shown stays, with its edits) when the save failed.
    bool ElegirSeccion(std::string_view seccion);
    // Saves the section shown, then makes idioma (cut to MaxNombreIdioma)
    // the current language: FicheroIdioma reopened, its sections listed, no
    // section shown. False, changing nothing more, when the save failed, the
    // name is no valid language name (NombreIdiomaValido), or the new
    // language's file is damaged, not Windows-1252, too large or
    // unreadable.
    bool ElegirIdioma(std::string_view idioma);
    // Creates the file of a new language as a copy of the Spanish one (its
    // clean copy, else Castellano.IDI) and chooses it. False, creating
    // nothing, when the name is empty, too long, not a plain file name, or
    // names a language that exists, or when the copy failed.
    bool CrearIdioma(std::string_view nombre);

    // Sets a row's text. False, leaving the row as it was, when the file may
    // not be written, the row does not exist, the text holds a line break
    // (the file could not keep it) or it would change the arguments of a
    // format (TextoAceptable against TextoCastellano).
    bool CambiarTexto(int fila, std::string_view texto);
    // The row's text from the language's clean copy (empty when the copy or
    // the key is missing); the file changes only when the section is saved.
    void RecuperarLinea(int fila);

    // GuardarSeccionIdioma: writes every row with a key whose text differs
    // from what was read into the section shown (a key the section lacks is
    // added; every other byte of the file stays), then translates the shared
    // texts again (message captions, day names, printed words). The rows go
    // in one write of the file: all or none. False when the write failed
    // (nothing written; the rows keep their edits).
    bool GuardarSeccion();
    // Leaving: GuardarSeccion, then the configuration files (the program's,
    // and the data set's when one is loaded). False when the save failed.
    bool Salir();

private:
    // The rows with a key whose text differs from what was read.
    std::vector<std::pair<std::string, std::string>> Pendientes() const;
    void LeerSecciones();
    void AvisarNombreIdioma(std::string_view nombre);
    void ComprobarActual(bool avisar);

    Interlocutor& m_usuario;
    std::vector<std::string> m_idiomas;
    std::vector<std::string> m_secciones;
    std::string m_seccion;
    std::vector<FilaIdioma> m_filas;
    JuicioIdioma m_juicio;
    bool m_modificable = false;
    bool m_legible = false;
};
