/*
 * Encodes the model as the data file would hold it and compares the bytes with RutaDatos. The
 * guard runs that comparison on destruction to undo the modified flags a step set without changing
 * what was saved.
 */
#include "core/ModeloGuardado.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Rutas.h"

#include <cstdint>
#include <vector>

bool ModeloIgualAlArchivo()
{
    if (RutaDatos.empty())
        return false;
    std::vector<std::uint8_t> modelo;
    if (CodificarDatos(modelo) != 1)
        return false;
    // A file of another size cannot be the same: it is not read whole.
    std::vector<std::uint8_t> archivo;
    return LeerArchivo(RutaDatos, archivo, modelo.size()) == 1 && archivo == modelo;
}

ConservarGuardado::ConservarGuardado() : m_guardado(!DatosModificados && !SolucionModificada) {}

ConservarGuardado::~ConservarGuardado()
{
    // The file is encoded and read only when the flags were clear at construction and have been
    // set since, so an untouched step costs nothing.
    if (m_guardado && (DatosModificados || SolucionModificada) && ModeloIgualAlArchivo()) {
        DatosModificados = false;
        SolucionModificada = false;
    }
}
