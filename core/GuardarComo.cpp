/*
 * Saves the data set under a new name. The name first gets a .DAT extension, and the user is asked
 * before an existing file other than the current one is replaced. The global RutaDatos points at
 * the new file while GuardarDatos writes it, and is put back if that fails. After a successful
 * write, the comments file beside the old data file is copied beside the new one.
 */
#include "core/GuardarComo.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Rutas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string NormalizarRutaDatos(const std::string& ruta)
{
    fs::path camino(ruta);
    // replace_extension swaps or adds the extension: "horario.txt" and "horario" both become
    // "horario.DAT".
    camino.replace_extension(".DAT");
    return camino.string();
}

bool DatosSinNombre()
{
    return NombreDatos.empty() || IgualesSinMayusculas(NombreDatos, "anonimo");
}

int GuardarDatosEn(const std::string& ruta, Interlocutor& usuario,
                   const ServiciosEscritura& escritura)
{
    const std::string destino = NormalizarRutaDatos(ruta);
    std::error_code error;
    // The name is normalised before the question, so the file asked about is
    // the file that would be replaced.
    if (fs::exists(destino, error) && RutaNormal(destino) != RutaNormal(RutaDatos)) {
        const std::string pregunta = RellenarTexto(
            TraducirFormato("SReemplazarArchivo", "El archivo %s ya existe. ¿Reemplazarlo?"),
            {Utf8AAnsi(destino)});
        // A No or a Cancel leaves the file and RutaDatos untouched and answers 0.
        if (usuario.Preguntar(pregunta) != Respuesta::Si)
            return 0;
    }
    const std::string anterior = RutaDatos;
    // RutaDatos names the new file before the write and is put back if the write fails, so a
    // failed save leaves the previous name in place.
    RutaDatos = destino;
    if (!GuardarDatos(usuario, {}, nullptr, escritura)) {
        RutaDatos = anterior;
        return 0;
    }
    PartirRutaDatos();
    // With no previous file there is no comments file to carry over.
    if (!anterior.empty()) {
        const fs::path comentarios = RutaHermana(anterior, ".ZOM");
        const fs::path nuevos = RutaHermana(destino, ".ZOM");
        // The copy is skipped when both comments paths are the same file. A failed copy is only
        // recorded in error, and the save still answers 1.
        if (!comentarios.empty() && fs::exists(comentarios, error)
            && RutaNormal(comentarios) != RutaNormal(nuevos))
            fs::copy_file(comentarios, nuevos, fs::copy_options::overwrite_existing, error);
    }
    return 1;
}
