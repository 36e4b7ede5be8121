// The language files as the language editor and the printed-words editor
// read them. The input's first byte chooses a section and a row, the second
// the length (0 to 15) of the text typed into that row, which follows; the
// rest is the file. A file judged unfit when read is never changed, whatever
// is typed or saved. A file judged fit saves whole: the printed words and
// day names read back as they were saved and saving them again changes no
// byte; a typed text the editor takes reads back as typed, every other entry
// as it was, and the same edit saved again changes no byte. Whatever is
// saved, the file is judged fit again when opened anew.

#include "fuzz/Comun.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/EditorIdioma.h"
#include "core/FicheroConfig.h"
#include "core/FicheroIni.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/PalabrasImpresion.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Entradas = std::vector<std::tuple<std::string, std::string, std::string>>;

Entradas Todas(const std::filesystem::path& ruta)
{
    FicheroIni ini(ruta);
    Entradas todas;
    for (const std::string& seccion : ini.Secciones())
        for (const std::string& clave : ini.Claves(seccion)) {
            std::string valor;
            ini.Leer(seccion, clave, valor);
            todas.emplace_back(seccion, clave, valor);
        }
    return todas;
}

// The printed words and day names as the globals hold them.
std::vector<std::string> Palabras()
{
    std::vector<std::string> palabras;
    for (const char* p : {TxtHorario, TxtProfesor, TxtGrupo, TxtAula})
        palabras.emplace_back(p, strnlen(p, LongPalabra));
    for (const auto& dia : NombresDias)
        palabras.emplace_back(TextoDe(dia));
    return palabras;
}

std::vector<std::string> Traducidas()
{
    TraducirPalabrasImpresion();
    TraducirTitulosYDias();
    return Palabras();
}

std::array<std::string, NumPalabrasImpresion> Cuatro(const std::vector<std::string>& palabras)
{
    return {palabras[0], palabras[1], palabras[2], palabras[3]};
}

void ProbarPalabras(const std::filesystem::path& ruta, const fuzz::Bytes& original)
{
    AbrirFicheroIdioma();
    InterlocutorMudo usuario;
    JuicioIdioma juicio;
    JuzgarFicheroPalabras(juicio, usuario);
    const std::vector<std::string> antes = Traducidas();
    const bool guardado = GuardarPalabrasImpresion(Cuatro(antes), juicio, usuario);
    if (!IdiomaEscribible(juicio.Estado())) {
        fuzz::Exigir(!guardado && fuzz::Leer(ruta) == original,
                     "the printed words leave a refused file as it was");
        return;
    }
    if (!guardado) {
        // Words that would leave the file unfit for editing are refused.
        fuzz::Exigir(fuzz::Leer(ruta) == original, "refused printed words change nothing");
        return;
    }
    fuzz::Exigir(IdiomaEscribible(ComprobarFicheroIdioma(ruta)),
                 "a file the printed words were saved into opens again for editing");
    fuzz::Exigir(Traducidas() == antes, "the printed words read back as saved");
    const fuzz::Bytes primera = fuzz::Leer(ruta);
    fuzz::Exigir(GuardarPalabrasImpresion(Cuatro(antes), juicio, usuario),
                 "the printed words save again");
    fuzz::Exigir(fuzz::Leer(ruta) == primera, "the same printed words saved again change nothing");
}

void ProbarEditor(const std::filesystem::path& ruta, const fuzz::Bytes& original, int eleccion,
            const std::string& texto)
{
    AbrirFicheroIdioma();
    InterlocutorMudo usuario;
    const EstadoIdioma estado = ComprobarFicheroIdioma(ruta);
    EditorIdioma editor(usuario);
    editor.Abrir();
    if (!IdiomaEscribible(estado)) {
        fuzz::Exigir(!editor.Modificable(), "a refused file is not editable");
        for (const std::string& seccion : editor.Secciones()) {
            editor.ElegirSeccion(seccion);
            for (int fila = 0; fila < static_cast<int>(editor.Filas().size()); ++fila)
                fuzz::Exigir(!editor.CambiarTexto(fila, texto), "a refused file takes no text");
        }
        editor.Salir();
        fuzz::Exigir(fuzz::Leer(ruta) == original, "the editor leaves a refused file as it was");
        return;
    }
    fuzz::Exigir(editor.Modificable(), "a file judged fit is editable");
    if (editor.Secciones().empty())
        return;
    const std::string seccion =
        editor.Secciones()[static_cast<std::size_t>(eleccion) % editor.Secciones().size()];
    fuzz::Exigir(editor.ElegirSeccion(seccion), "a section of a fit file opens");
    if (editor.Filas().empty())
        return;
    const int fila = eleccion % static_cast<int>(editor.Filas().size());
    const std::string clave = editor.Filas()[static_cast<std::size_t>(fila)].clave;
    const Entradas antes = Todas(ruta);
    const bool tomado = editor.CambiarTexto(fila, texto);
    fuzz::Exigir(editor.Salir(), "a file judged fit saves whole");
    if (!tomado || clave.empty()) {
        fuzz::Exigir(fuzz::Leer(ruta) == original, "an edit not taken changes nothing");
        return;
    }
    fuzz::Exigir(IdiomaEscribible(ComprobarFicheroIdioma(ruta)),
                 "a file the editor saved opens again for editing");
    FicheroIni leido(ruta);
    std::string valor;
    fuzz::Exigir(leido.Leer(seccion, clave, valor) && valor == texto,
                 "a text taken reads back as typed");
    for (const auto& [s, c, v] : antes) {
        if (IgualesSinMayusculas(s, seccion) && IgualesSinMayusculas(c, clave))
            continue;
        fuzz::Exigir(leido.Leer(s, c, valor) && valor == v, "an edit keeps every other entry");
    }
    const fuzz::Bytes primera = fuzz::Leer(ruta);
    fuzz::Exigir(editor.ElegirSeccion(seccion), "the section opens again");
    fuzz::Exigir(editor.CambiarTexto(fila, texto), "the same text is taken again");
    fuzz::Exigir(editor.Salir(), "the same edit saves again");
    fuzz::Exigir(fuzz::Leer(ruta) == primera, "the same edit saved again changes nothing");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto& carpeta = fuzz::Carpeta();
    // The Spanish file the editor takes its references from.
    fuzz::Escribir(carpeta / "Castellano.IDI",
                   fuzz::Bytes{'[', 'O', 't', 'r', 'o', 's', ']', '\r', '\n'});
    FicheroIni(carpeta / "Castellano.IDI").Escribir("Otros", "SCuenta", "%d sesiones en %s");
    IdiomaActual = "Prueba";
    ConfiguracionPorDefecto(ConfigPrograma);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 2)
        return 0;
    const int eleccion = datos[0];
    const std::size_t largo = std::min<std::size_t>(datos[1] % 16, n - 2);
    const std::string texto(reinterpret_cast<const char*>(datos) + 2, largo);
    const auto ruta = fuzz::Carpeta() / "Prueba.IDI";
    const std::size_t p = 2 + largo;
    fuzz::Escribir(ruta, datos + p, n - p);
    const fuzz::Bytes original = fuzz::Leer(ruta);
    HayDatos = false;
    IdiomaActual = "Prueba";

    ProbarPalabras(ruta, original);
    fuzz::Escribir(ruta, original);
    ProbarEditor(ruta, original, eleccion, texto);
    CerrarFicheroIdioma();
    return 0;
}
