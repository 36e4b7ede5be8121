/*
 * Keeps the four printed words in fixed global character fields, tied to their language-file keys
 * and defaults by the Palabras table. It moves them between those fields, the language file's
 * section "Otros" and std::string arrays for the editor. Every write into a field goes through
 * CopiarCampo, which cuts the text and zero-fills the rest of the field. CambiarIdiomaPalabras
 * remembers the words in use for each language left in this run, so switching back restores them
 * rather than translating again. It also reads and sets cells of TablaHoras, each column with its
 * own longest text.
 */
#include "core/PalabrasImpresion.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/EditorIdioma.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Ties one global word field to its key in section "Otros" and to the text used when the key is
// absent.
struct Palabra
{
    char* destino;
    const char* clave;
    const char* porDefecto;
};

// Built on each call from the globals' addresses; the order here is the order of every array of
// four words these functions take or give.
std::array<Palabra, NumPalabrasImpresion> Palabras()
{
    return {{{TxtHorario, "SHorario", "Horario"},
             {TxtProfesor, "SProfe", "Profesor"},
             {TxtGrupo, "SGrupo", "Grupo"},
             {TxtAula, "SAula", "Aula"}}};
}

// Day keys Monday first, matching NombresDias by index; used only when saving.
constexpr const char* ClavesDias[7] = {"SLunes",   "SMartes", "SMiercoles", "SJueves",
                                       "SViernes", "SSabado", "SDomingo"};

// Copies texto, cut to n characters, into a field of capacidad bytes and
// terminates it.
void CopiarCampo(char* campo, std::size_t capacidad, std::string_view texto, std::size_t n)
{
    // Example: a 25-character word with n MaxPalabraImpresion (20) and capacidad LongPalabra keeps
    // 20 characters; capacidad - 1 leaves room for the terminator even when n is larger.
    n = std::min({n, texto.size(), capacidad - 1});
    std::memcpy(campo, texto.data(), n);
    // The bytes after the text are cleared: a shorter value must not leave
    // the tail of a longer one readable as part of the NUL-terminated form.
    std::memset(campo + n, 0, capacidad - n);
}

} // namespace

std::array<std::string, NumPalabrasImpresion> PalabrasTraducidas()
{
    std::array<std::string, NumPalabrasImpresion> traducidas;
    const auto palabras = Palabras();
    for (int k = 0; k < NumPalabrasImpresion; ++k) {
        // Translated into a local buffer, not into the global, so the words in use stay untouched.
        char palabra[LongPalabra];
        TraducirSeccion("Otros", palabras[k].clave, palabras[k].porDefecto, palabra, LongPalabra);
        traducidas[k] = palabra;
    }
    return traducidas;
}

void TraducirPalabrasImpresion()
{
    const auto traducidas = PalabrasTraducidas();
    const auto destinos = Palabras();
    for (int k = 0; k < NumPalabrasImpresion; ++k)
        CopiarCampo(destinos[k].destino, LongPalabra, traducidas[k], MaxPalabraImpresion);
}

std::array<std::string, NumPalabrasImpresion> PalabrasEnUso()
{
    std::array<std::string, NumPalabrasImpresion> palabras;
    const auto destinos = Palabras();
    for (int k = 0; k < NumPalabrasImpresion; ++k)
        palabras[k] = std::string(destinos[k].destino, strnlen(destinos[k].destino, LongPalabra));
    return palabras;
}

std::array<std::string, 7> DiasEnUso()
{
    std::array<std::string, 7> dias;
    for (int d = 0; d < 7; ++d)
        dias[d] = std::string(TextoDe(NombresDias[d]));
    return dias;
}

bool TraducirPalabraImpresion(std::string_view clave)
{
    for (const Palabra& p : Palabras())
        if (IgualesSinMayusculas(clave, p.clave)) {
            TraducirSeccion("Otros", p.clave, p.porDefecto, p.destino, LongPalabra);
            return true;
        }
    return false;
}

void CambiarIdiomaPalabras(std::string_view anterior)
{
    // The words each language printed when it was left, for this run.
    struct PalabrasDejadas
    {
        std::string idioma;
        std::array<std::string, NumPalabrasImpresion> palabras;
    };
    // Lives for the whole run and gains one entry for each distinct language left; no entry is
    // ever removed.
    static std::vector<PalabrasDejadas> dejadas;
    if (IgualesSinMayusculas(anterior, IdiomaActual))
        return;
    const auto buscar = [](std::string_view idioma) {
        return std::find_if(dejadas.begin(), dejadas.end(), [idioma](const PalabrasDejadas& d) {
            return IgualesSinMayusculas(d.idioma, idioma);
        });
    };
    const auto destinos = Palabras();
    // The words in use are stored under the language being left, replacing whatever an earlier
    // departure from it stored.
    auto dejada = buscar(anterior);
    if (dejada == dejadas.end())
        dejada = dejadas.insert(dejadas.end(), {std::string(anterior), {}});
    dejada->palabras = PalabrasEnUso();
    // Looked up after the insertion, since inserting can move the vector's elements.
    const auto vuelta = buscar(IdiomaActual);
    if (vuelta == dejadas.end()) {
        // A language not left before in this run gets its words from its own file.
        TraducirPalabrasImpresion();
        return;
    }
    for (int k = 0; k < NumPalabrasImpresion; ++k)
        CopiarCampo(destinos[k].destino, LongPalabra, vuelta->palabras[k], MaxPalabraImpresion);
}

void JuzgarFicheroPalabras(JuicioIdioma& juicio, Interlocutor& usuario)
{
    if (!FicheroIdioma)
        AbrirFicheroIdioma();
    // The state is kept in juicio, so the save later decides without judging the file again or
    // warning twice.
    const EstadoIdioma estado = juicio.Juzgar(FicheroIdioma->Ruta());
    if (!IdiomaEscribible(estado))
        usuario.Avisar(Titulo::Atencion, MensajeEstadoIdioma(estado, FicheroIdioma->Ruta()));
}

bool GuardarPalabrasImpresion(const std::array<std::string, NumPalabrasImpresion>& palabras,
                              JuicioIdioma& juicio, Interlocutor& usuario)
{
    const auto destinos = Palabras();
    for (int k = 0; k < NumPalabrasImpresion; ++k)
        CopiarCampo(destinos[k].destino, LongPalabra, palabras[k], MaxPalabraImpresion);

    // Refused when judged: the user heard it then.
    if (!IdiomaEscribible(juicio.Estado()))
        return false;
    std::vector<std::pair<std::string, std::string>> entradas;
    for (const Palabra& p : destinos)
        entradas.emplace_back(p.clave, TextoParaFichero(std::string_view(
                                           p.destino, strnlen(p.destino, LongPalabra))));
    for (int d = 0; d < 7; ++d)
        entradas.emplace_back(ClavesDias[d], TextoParaFichero(TextoDe(NombresDias[d])));
    return EscribirEnIdioma(juicio, "Otros", entradas, usuario);
}

bool GuardarPalabrasImpresion(const std::array<std::string, NumPalabrasImpresion>& palabras,
                              Interlocutor& usuario)
{
    JuicioIdioma juicio;
    JuzgarFicheroPalabras(juicio, usuario);
    return GuardarPalabrasImpresion(palabras, juicio, usuario);
}

std::size_t MaxCeldaHoras(int columna)
{
    static constexpr std::size_t maximos[4] = {3, 15, 5, 3};
    return columna >= 0 && columna < 4 ? maximos[columna] : 0;
}

std::string CeldaHoras(int fila, int columna)
{
    if (fila < 0 || fila >= NumFilasHoras)
        return {};
    const FilaHoras& f = TablaHoras[fila];
    switch (columna) {
    case 0:
        return std::string(TextoDe(f.Numero));
    case 1:
        return std::string(TextoDe(f.Texto));
    case 2:
        return std::string(TextoDe(f.Inicio));
    case 3:
        return std::string(TextoDe(f.Duracion));
    default:
        return {};
    }
}

bool FijarCeldaHoras(int fila, int columna, std::string_view texto)
{
    // A column with no longest text is out of range, so MaxCeldaHoras also serves as the column
    // check.
    if (fila < 0 || fila >= NumFilasHoras || MaxCeldaHoras(columna) == 0)
        return false;
    FilaHoras& f = TablaHoras[fila];
    // Example: "08:305" in column 2 gives n = min(6, 5) = 5, storing "08:30" with LongInicio 5.
    const std::size_t n = std::min(texto.size(), MaxCeldaHoras(columna));
    switch (columna) {
    case 0:
        CopiarCampo(f.Numero, sizeof f.Numero, texto, n);
        break;
    case 1:
        CopiarCampo(f.Texto, sizeof f.Texto, texto, n);
        break;
    case 2:
        CopiarCampo(f.Inicio, sizeof f.Inicio, texto, n);
        f.LongInicio = static_cast<std::uint8_t>(n);
        break;
    case 3:
        CopiarCampo(f.Duracion, sizeof f.Duracion, texto, n);
        f.LongDuracion = static_cast<std::uint8_t>(n);
        break;
    }
    return true;
}
