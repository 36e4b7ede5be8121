#pragma once

// A dBase table written whole from rows of texts in one write: for the tools
// that build exchange tables of many rows (posting them one by one through a
// cursor grows with the square of the rows).

#include "tables/BaseDatos.h"
#include "tables/Cursor.h"
#include "tables/TablaDatos.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Creates the table nombre in carpeta with campos and appends one record per
// row, the row's texts in the fields' order. False when the table could not
// be created or written, or a text does not fit its field.
inline bool TablaConFilas(const std::filesystem::path& carpeta, const char* nombre,
                          const std::vector<DefCampo>& campos,
                          const std::vector<std::vector<std::string>>& filas)
{
    if (!CrearTabla(carpeta, nombre, campos, {}))
        return false;
    Cursor c;
    if (!c.Abrir(carpeta.string(), nombre))
        return false;
    std::vector<std::string> registros;
    for (const auto& fila : filas) {
        std::string registro = c.Tabla()->RegistroVacio();
        for (std::size_t k = 0; k < fila.size(); ++k)
            if (!c.Tabla()->PonerValor(registro, static_cast<int>(k), fila[k]))
                return false;
        registros.push_back(std::move(registro));
    }
    return c.Tabla()->AnadirVarios(registros) >= 0 && c.Volcar();
}
