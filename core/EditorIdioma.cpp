/*
 * Judges language files by their bytes and their state on disk, and lets an editor read, change
 * and save their entries through the shared FicheroIdioma. ComprobarFicheroIdioma runs its checks
 * in a fixed order: existence, type, size, read, bytes, whether the file saves back whole, and
 * permission. JuicioIdioma keeps a verdict together with the bytes it rests on, so a later write
 * judges the file again only when something else changed it. EditorIdioma holds the rows of one
 * section. CambiarTexto vets each edit, Pendientes collects the rows that differ from what was
 * read, and GuardarSeccion writes them through EscribirEnIdioma before any change of section or
 * language.
 */
#include "core/EditorIdioma.h"

#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/FicheroIni.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/PalabrasImpresion.h"
#include "core/Programa.h"
#include "core/Rutas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// True when the bytes hold at least one multi-byte UTF-8 sequence and no
// byte outside one: a Spanish text in Windows-1252 never reads so (an
// accented letter is a lone byte above 0x7F followed by ASCII).
bool PareceUtf8(std::string_view b)
{
    // Set once any lead byte of a two- to four-byte sequence is seen; a file of pure ASCII ends
    // false, so it is never taken for UTF-8.
    bool multibyte = false;
    for (std::size_t k = 0; k < b.size();) {
        const auto c = static_cast<unsigned char>(b[k]);
        int siguen = 0;
        // Lead bytes C2–DF claim one continuation byte, E0–EF two and F0–F4 three; C0, C1, F5–FF
        // or a stray 80–BF ends the test at once. Example: a Windows-1252 "ñ" is the single byte
        // F1, which claims three continuation bytes, and the ASCII letter after it fails the mask
        // test.
        if (c < 0x80)
            siguen = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            siguen = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            siguen = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            siguen = 3;
        else
            return false;
        // Each claimed continuation byte must exist and have the form 10xxxxxx, so a sequence cut
        // off by the end of the buffer also fails.
        for (int j = 1; j <= siguen; ++j)
            if (k + j >= b.size() || (static_cast<unsigned char>(b[k + j]) & 0xC0) != 0x80)
                return false;
        multibyte = multibyte || siguen > 0;
        // Skips the whole sequence, so continuation bytes are never read as lead bytes.
        k += siguen + 1;
    }
    return multibyte;
}

// The states whose file can be shown: sound, read-only, or not there yet.
bool Legible(EstadoIdioma estado)
{
    return estado == EstadoIdioma::Correcto || estado == EstadoIdioma::Ausente
           || estado == EstadoIdioma::SoloLectura;
}

std::string NombreRuta(const fs::path& ruta)
{
    // Messages are filled as Windows-1252 text, so the UTF-8 path is converted first.
    return Utf8AAnsi(ruta.string());
}

// The name cut to MaxNombreIdioma characters of the configuration file.
std::string NombreCortado(std::string_view idioma)
{
    // The cut is made on the ANSI form because MaxNombreIdioma counts the configuration file's
    // characters, one byte each there. The result is converted back to the UTF-8 form that
    // IdiomaActual holds.
    std::string ansi = Utf8AAnsi(idioma);
    if (ansi.size() > MaxNombreIdioma)
        ansi.resize(MaxNombreIdioma);
    return AnsiAUtf8(ansi);
}

std::string MinusculasAscii(std::string texto)
{
    // Only A to Z are lowered; accented capitals and UTF-8 bytes stay as they are.
    for (char& c : texto)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return texto;
}

} // namespace

EstadoIdioma JuzgarBytesIdioma(std::string_view bytes)
{
    const auto empieza = [bytes](std::string_view marca) { return bytes.starts_with(marca); };
    // A byte-order mark is tested first. A file with both a mark and a NUL is therefore NoAnsi,
    // not Danado.
    if (empieza("\xEF\xBB\xBF") || empieza("\xFF\xFE") || empieza("\xFE\xFF"))
        return EstadoIdioma::NoAnsi;
    // Tab, CR and LF are the only control bytes allowed.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return EstadoIdioma::Danado;
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return IndefinidoEnAnsi(static_cast<unsigned char>(c)); })
        || PareceUtf8(bytes))
        return EstadoIdioma::NoAnsi;
    return EstadoIdioma::Correcto;
}

EstadoIdioma ComprobarFicheroIdioma(const fs::path& ruta)
{
    std::error_code error;
    // An error while asking about existence gives Ilegible, not Ausente, so a file that cannot be
    // reached is never treated as absent and created over.
    const bool existe = fs::exists(ruta, error);
    if (error)
        return EstadoIdioma::Ilegible;
    if (!existe)
        return EstadoIdioma::Ausente;
    // A folder or another non-regular entry at the path is Ilegible.
    if (!fs::is_regular_file(ruta, error))
        return EstadoIdioma::Ilegible;
    std::vector<std::uint8_t> bytes;
    // A result of -1 is taken as the size limit being exceeded, and 1 as success; any other result
    // is a read failure.
    const int leido = LeerArchivo(ruta, bytes, MaxFicheroIdioma);
    if (leido == -1)
        return EstadoIdioma::Enorme;
    if (leido != 1)
        return EstadoIdioma::Ilegible;
    const EstadoIdioma contenido = JuzgarBytesIdioma(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (contenido != EstadoIdioma::Correcto)
        return contenido;
    // A section, key or text the file could not take back as read (a bare
    // CR in it, a section named "") would make every later save fail.
    if (!FicheroIni(ruta).SeGuardaEntero())
        return EstadoIdioma::Danado;
    // Permission is asked last, so SoloLectura means the bytes passed every other test and the
    // file may still be shown.
    if (!PuedeEscribirse(ruta))
        return EstadoIdioma::SoloLectura;
    return EstadoIdioma::Correcto;
}

std::string MensajeEstadoIdioma(EstadoIdioma estado, const fs::path& ruta)
{
    std::string formato;
    // Correcto and Ausente give an empty string, so callers can test the message for emptiness;
    // each other state picks a translated format whose %s takes the path.
    switch (estado) {
    case EstadoIdioma::Correcto:
    case EstadoIdioma::Ausente:
        return {};
    case EstadoIdioma::Ilegible:
        formato = TraducirFormato("SIdiomaIlegible", "No se puede leer el archivo de idioma %s.");
        break;
    case EstadoIdioma::Danado:
        formato = TraducirFormato("SIdiomaDanado",
                                  "El archivo de idioma %s está dañado; no se modifica.");
        break;
    case EstadoIdioma::NoAnsi:
        formato = TraducirFormato("SIdiomaNoAnsi", "El archivo de idioma %s no está escrito "
                                                   "en Windows-1252; no se modifica.");
        break;
    case EstadoIdioma::Enorme:
        formato = TraducirFormato("SIdiomaEnorme",
                                  "El archivo de idioma %s es demasiado grande; no se modifica.");
        break;
    case EstadoIdioma::SoloLectura:
        formato = TraducirFormato("SIdiomaSoloLectura",
                                  "El archivo de idioma %s es de sólo lectura: sus textos no se "
                                  "pueden cambiar.");
        break;
    }
    return RellenarTexto(formato, {NombreRuta(ruta)});
}

bool IdiomaEscribible(EstadoIdioma estado)
{
    return estado == EstadoIdioma::Correcto || estado == EstadoIdioma::Ausente;
}

EstadoIdioma JuicioIdioma::Juzgar(const fs::path& ruta)
{
    m_ruta = ruta;
    m_estado = ComprobarFicheroIdioma(ruta);
    // No bytes are kept for Ausente and Enorme, or when this second read fails; AntesDeEscribir
    // then always judges the file afresh.
    m_conBytes = m_estado != EstadoIdioma::Ausente && m_estado != EstadoIdioma::Enorme
                 && LeerArchivo(ruta, m_bytes, MaxFicheroIdioma) == 1;
    return m_estado;
}

EstadoIdioma JuicioIdioma::AntesDeEscribir()
{
    std::error_code error;
    const bool existe = fs::exists(m_ruta, error);
    // A file that is still absent and was judged absent stays Ausente without a read, so the first
    // write may create it.
    if (!existe && !error && m_estado == EstadoIdioma::Ausente)
        return m_estado;
    std::vector<std::uint8_t> bytes;
    // Any sign of change (the file vanished, no bytes were kept, a failed read or different bytes)
    // leads to a full Juzgar, which also replaces the kept bytes.
    if (!existe || !m_conBytes || LeerArchivo(m_ruta, bytes, MaxFicheroIdioma) != 1
        || bytes != m_bytes)
        return Juzgar(m_ruta);
    // The same bytes: what they were judged to be still holds, and only the
    // permission may have changed.
    if (m_estado == EstadoIdioma::Correcto || m_estado == EstadoIdioma::SoloLectura)
        m_estado = PuedeEscribirse(m_ruta) ? EstadoIdioma::Correcto : EstadoIdioma::SoloLectura;
    return m_estado;
}

void JuicioIdioma::Escrito()
{
    // The bytes just written count as Correcto without JuzgarBytesIdioma, so an edit that makes
    // the file look like UTF-8 does not lock it. If they cannot be read back, the file is judged
    // afresh.
    m_conBytes = LeerArchivo(m_ruta, m_bytes, MaxFicheroIdioma) == 1;
    m_estado = m_conBytes ? EstadoIdioma::Correcto : ComprobarFicheroIdioma(m_ruta);
}

bool IdiomaSeguiriaAbriendose(std::string_view seccion,
                              const std::vector<std::pair<std::string, std::string>>& entradas)
{
    if (!FicheroIdioma)
        AbrirFicheroIdioma();
    std::string contenido;
    // ContenidoTrasEscribir builds in memory the bytes the write would produce, and they must pass
    // the same byte test that opening the file applies.
    return FicheroIdioma->ContenidoTrasEscribir(seccion, entradas, contenido)
           && JuzgarBytesIdioma(contenido) == EstadoIdioma::Correcto;
}

std::string MensajeIdiomaNoSeAbriria(const fs::path& ruta)
{
    return RellenarTexto(TraducirFormato("SIdiomaNoSeAbriria",
                                         "Con estos textos el archivo de idioma %s ya no se "
                                         "podría modificar (parecería no estar escrito en "
                                         "Windows-1252); no se cambia."),
                         {NombreRuta(ruta)});
}

bool EscribirEnIdioma(JuicioIdioma& juicio, std::string_view seccion,
                      const std::vector<std::pair<std::string, std::string>>& entradas,
                      Interlocutor& usuario)
{
    if (!FicheroIdioma)
        AbrirFicheroIdioma();
    // The file may have changed on disk since it was judged: a file made
    // read-only meanwhile is not replaced.
    const fs::path ruta = FicheroIdioma->Ruta();
    // The state is checked first, then the file's future bytes, then the write is made. Each
    // failure warns the user once and returns false with nothing written.
    const EstadoIdioma estado = juicio.AntesDeEscribir();
    if (!IdiomaEscribible(estado)) {
        usuario.Avisar(Titulo::Atencion, MensajeEstadoIdioma(estado, ruta));
        return false;
    }
    // What the program writes it must open again: texts that would make the
    // whole file read as UTF-8 (an ASCII file given "Ã±" or "ï»¿"), or that
    // hold control bytes, are not written.
    if (!IdiomaSeguiriaAbriendose(seccion, entradas)) {
        usuario.Avisar(Titulo::Atencion, MensajeIdiomaNoSeAbriria(ruta));
        return false;
    }
    if (!FicheroIdioma->EscribirVarias(seccion, entradas)) {
        usuario.Avisar(Titulo::Atencion, MensajeIdiomaNoGrabado(ruta));
        return false;
    }
    // From here on, the new bytes are the reference for the next AntesDeEscribir.
    juicio.Escrito();
    return true;
}

std::string MensajeIdiomaNoGrabado(const fs::path& ruta)
{
    return RellenarTexto(
        TraducirFormato("SIdiomaNoGrabado", "No se ha podido grabar el archivo de idioma %s."),
        {NombreRuta(ruta)});
}

std::vector<std::string> IdiomasDisponibles()
{
    std::vector<std::string> idiomas;
    std::error_code error;
    // An error while opening or advancing through the folder ends the scan, keeping the names
    // found so far.
    for (fs::directory_iterator it(fs::path(CarpetaPrograma), error), fin; !error && it != fin;
         it.increment(error)) {
        std::error_code tipo;
        // Entries whose type cannot be read are skipped along with non-files.
        if (!it->is_regular_file(tipo)
            || !IgualesSinMayusculas(it->path().extension().string(), ".IDI"))
            continue;
        // Lowering the name makes two files that differ only in case give equal strings, and the
        // sort and unique below keep one of them.
        const std::string nombre = MinusculasAscii(it->path().stem().string());
        if (NombreIdiomaValido(nombre))
            idiomas.push_back(nombre);
    }
    std::sort(idiomas.begin(), idiomas.end());
    idiomas.erase(std::unique(idiomas.begin(), idiomas.end()), idiomas.end());
    return idiomas;
}

bool TextoCastellano(std::string_view seccion, std::string_view clave, std::string& texto)
{
    // The INI copy is tried before the IDI file, and unfit files are skipped. The first file that
    // exists decides, even when it lacks the key.
    for (const char* extension : {"INI", "IDI"}) {
        const fs::path ruta = RutaIdioma(IdiomaCastellano, extension);
        if (!Legible(ComprobarFicheroIdioma(ruta)))
            continue;
        FicheroIni fichero(ruta);
        if (fichero.Existe())
            return fichero.Leer(seccion, clave, texto);
    }
    return false;
}

bool TextoAceptable(std::string_view seccion, std::string_view texto, std::string_view referencia)
{
    // No format check applies outside section "Otros" or to an empty text.
    if (texto.empty() || !IgualesSinMayusculas(seccion, "Otros"))
        return true;
    const bool conPorcentaje =
        texto.find('%') != std::string_view::npos || referencia.find('%') != std::string_view::npos;
    if (!conPorcentaje)
        return true;
    // A reference that is no format ("50%" said plainly) is never used as
    // one: its translation is free.
    if (referencia.find('%') != std::string_view::npos
        && !ConversionesIguales(referencia, referencia))
        return true;
    // Example: against a reference "%d de %d", the text "%d" is refused because it takes fewer
    // arguments.
    return ConversionesIguales(texto, referencia);
}

EditorIdioma::EditorIdioma(Interlocutor& usuario) : m_usuario(usuario) {}

void EditorIdioma::AvisarNombreIdioma(std::string_view nombre)
{
    m_usuario.Avisar(
        Titulo::Atencion,
        RellenarTexto(TraducirFormato("SIdiomaNombre", "El nombre de idioma %s no es válido."),
                      {Utf8AAnsi(nombre)}));
}

void EditorIdioma::Abrir()
{
    // The file is judged before its sections are read, because LeerSecciones lists them only when
    // m_legible is set.
    m_idiomas = IdiomasDisponibles();
    if (!FicheroIdioma)
        AbrirFicheroIdioma();
    ComprobarActual(true);
    LeerSecciones();
}

void EditorIdioma::ComprobarActual(bool avisar)
{
    // Judging through m_juicio also replaces the bytes that later writes are compared against.
    const EstadoIdioma estado = m_juicio.Juzgar(FicheroIdioma->Ruta());
    m_legible = Legible(estado);
    m_modificable = IdiomaEscribible(estado);
    const std::string mensaje = MensajeEstadoIdioma(estado, FicheroIdioma->Ruta());
    if (avisar && !mensaje.empty())
        m_usuario.Avisar(Titulo::Atencion, mensaje);
}

void EditorIdioma::LeerSecciones()
{
    m_secciones.clear();
    if (m_legible)
        m_secciones = FicheroIdioma->Secciones();
}

bool EditorIdioma::ElegirSeccion(std::string_view seccion)
{
    // When the save fails, the shown rows and their edits stay, so no edit is lost.
    if (!GuardarSeccion())
        return false;
    m_filas.clear();
    m_seccion.assign(seccion);
    // An unreadable file still has the section taken, but it shows no rows.
    if (!m_legible)
        return true;
    for (const std::string& clave : FicheroIdioma->Claves(m_seccion)) {
        FilaIdioma fila;
        fila.clave = clave;
        FicheroIdioma->Leer(m_seccion, clave, fila.leido);
        // Each row starts with texto equal to leido, so Pendientes stays empty until an edit.
        fila.texto = fila.leido;
        m_filas.push_back(std::move(fila));
    }
    return true;
}

bool EditorIdioma::ElegirIdioma(std::string_view idioma)
{
    if (!GuardarSeccion())
        return false;
    // The name is cut first, so the name that is checked and stored is one the configuration can
    // keep.
    const std::string nombre = NombreCortado(idioma);
    if (!NombreIdiomaValido(nombre)) {
        AvisarNombreIdioma(nombre);
        return false;
    }
    const fs::path ruta = RutaIdioma(nombre, "IDI");
    const EstadoIdioma estado = ComprobarFicheroIdioma(ruta);
    // The new file is checked before the current one is closed, so a refusal leaves the current
    // language open.
    if (!Legible(estado)) {
        m_usuario.Avisar(Titulo::Atencion, MensajeEstadoIdioma(estado, ruta));
        return false;
    }
    CerrarFicheroIdioma();
    // The rows and section are cleared before the file changes, so the final GuardarSeccion cannot
    // write old rows into the new language's file.
    m_filas.clear();
    m_seccion.clear();
    const std::string anterior = IdiomaActual;
    IdiomaActual = nombre;
    AbrirFicheroIdioma();
    CambiarIdiomaPalabras(anterior);
    ComprobarActual(true);
    LeerSecciones();
    // With no section and no rows nothing is pending, so this call only translates the shared
    // texts again.
    return GuardarSeccion();
}

bool EditorIdioma::CrearIdioma(std::string_view nombre)
{
    if (!NombreIdiomaValido(nombre)) {
        AvisarNombreIdioma(nombre);
        return false;
    }
    const fs::path destino = RutaIdioma(nombre, "IDI");
    std::error_code error;
    // An error while asking about the destination counts as "exists", so nothing is ever copied
    // over a file.
    if (fs::exists(destino, error) || error) {
        m_usuario.Avisar(Titulo::Atencion,
                         RellenarTexto(TraducirFormato("SIdiomaExiste", "Ya existe el idioma %s."),
                                       {Utf8AAnsi(nombre)}));
        return false;
    }
    // The shown section is saved only after the name is accepted, and before the copy.
    if (!GuardarSeccion())
        return false;

    fs::path origen = RutaIdioma(IdiomaCastellano, "INI");
    // When the clean copy is absent, or its existence cannot be told, Castellano.IDI is used
    // instead.
    if (!fs::exists(origen, error))
        origen = RutaIdioma(IdiomaCastellano, "IDI");
    const EstadoIdioma estado = ComprobarFicheroIdioma(origen);
    if (estado == EstadoIdioma::Ausente) {
        m_usuario.Avisar(Titulo::Atencion,
                         RellenarTexto(TraducirFormato("SIdiomaSinCastellano",
                                                       "No se encuentra el archivo de idioma "
                                                       "%s."),
                                       {NombreRuta(origen)}));
        return false;
    }
    if (!Legible(estado)) {
        m_usuario.Avisar(Titulo::Atencion, MensajeEstadoIdioma(estado, origen));
        return false;
    }
    // The bytes are copied as they are, not rewritten through FicheroIni, so the new file keeps
    // the Spanish file's exact layout.
    std::vector<std::uint8_t> bytes;
    if (LeerArchivo(origen, bytes, MaxFicheroIdioma) != 1) {
        m_usuario.Avisar(Titulo::Atencion, MensajeEstadoIdioma(EstadoIdioma::Ilegible, origen));
        return false;
    }
    if (EscribirArchivo(destino, bytes.data(), bytes.size()) != 1) {
        m_usuario.Avisar(Titulo::Atencion, MensajeIdiomaNoGrabado(destino));
        return false;
    }
    // The list is refreshed so that the new language appears before it is chosen.
    m_idiomas = IdiomasDisponibles();
    return ElegirIdioma(nombre);
}

bool EditorIdioma::CambiarTexto(int fila, std::string_view texto)
{
    if (!m_modificable || fila < 0 || fila >= static_cast<int>(m_filas.size()))
        return false;
    FilaIdioma& f = m_filas[static_cast<std::size_t>(fila)];
    // The file's section and keys were found writable when it was read;
    // only a line break in the text could not be written.
    if (texto.find_first_of("\r\n") != std::string_view::npos) {
        m_usuario.Avisar(Titulo::Atencion,
                         RellenarTexto(TraducirFormato("SIdiomaSalto",
                                                       "El texto de %s no puede llevar saltos de "
                                                       "línea."),
                                       {f.clave}));
        return false;
    }
    std::string referencia;
    // A missing Spanish text leaves referencia empty, and a text holding '%' is then compared
    // against that empty reference.
    TextoCastellano(m_seccion, f.clave, referencia);
    if (!TextoAceptable(m_seccion, texto, referencia)) {
        m_usuario.Avisar(Titulo::Atencion,
                         RellenarTexto(TraducirFormato("SIdiomaFormato",
                                                       "El texto de %s debe llevar los mismos "
                                                       "códigos que empiezan por %% que el texto "
                                                       "en castellano: %s"),
                                       {f.clave, referencia}));
        return false;
    }
    // The file must open again for editing once the section is saved.
    std::vector<std::pair<std::string, std::string>> entradas = Pendientes();
    entradas.emplace_back(f.clave, std::string(texto));
    // Rows without a key are left out by Pendientes and never written, so they need no check.
    if (!f.clave.empty() && !IdiomaSeguiriaAbriendose(m_seccion, entradas)) {
        m_usuario.Avisar(Titulo::Atencion, MensajeIdiomaNoSeAbriria(FicheroIdioma->Ruta()));
        return false;
    }
    f.texto.assign(texto);
    return true;
}

std::vector<std::pair<std::string, std::string>> EditorIdioma::Pendientes() const
{
    std::vector<std::pair<std::string, std::string>> entradas;
    for (const FilaIdioma& f : m_filas)
        if (!f.clave.empty() && f.texto != f.leido)
            entradas.emplace_back(f.clave, f.texto);
    return entradas;
}

void EditorIdioma::RecuperarLinea(int fila)
{
    if (fila < 0 || fila >= static_cast<int>(m_filas.size()))
        return;
    std::string valor;
    const fs::path limpio = RutaIdioma(IdiomaActual, "INI");
    // When the clean copy is unfit or lacks the key, valor stays empty and the row is set to the
    // empty text. CambiarTexto still applies all its checks.
    if (Legible(ComprobarFicheroIdioma(limpio)))
        FicheroIni(limpio).Leer(m_seccion, m_filas[static_cast<std::size_t>(fila)].clave, valor);
    CambiarTexto(fila, valor);
}

bool EditorIdioma::GuardarSeccion()
{
    const std::vector<std::pair<std::string, std::string>> entradas = Pendientes();
    if (!entradas.empty()) {
        if (!EscribirEnIdioma(m_juicio, m_seccion, entradas, m_usuario))
            return false;
        // Only after a successful write does leido take texto, so after a failed write the edits
        // stay pending for the next try.
        for (FilaIdioma& f : m_filas)
            f.leido = f.texto;
    }
    // This runs even with nothing pending, which is how ElegirIdioma refreshes the shared texts.
    TraducirTitulosYDias();
    // The printed words in use are the configuration file's, which need not
    // be the language file's: only a word whose entry was just edited is
    // taken from the file again (a change of language is ElegirIdioma's).
    if (IgualesSinMayusculas(m_seccion, "Otros"))
        for (const auto& [clave, texto] : entradas)
            TraducirPalabraImpresion(clave);
    return true;
}

bool EditorIdioma::Salir()
{
    // The busy state is held for the whole save. The configuration files are written only after
    // the section saves, and the data set's file only when HayDatos is set.
    MientrasOcupado ocupado(m_usuario);
    if (!GuardarSeccion())
        return false;
    GuardarConfiguracion(ConfigPrograma);
    if (HayDatos)
        GuardarConfiguracion(ConfigDatos);
    return true;
}
