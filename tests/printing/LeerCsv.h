#pragma once

// Python's csv module as a spreadsheet's reader of the texts the program
// writes: the text is saved to a file and read by LeerCsv.py with the given
// separator and encoding (Windows-1252, the clipboard's, unless given; the
// CSV export's is Python's own default, "utf-8"); the answer is one line per row, its number of
// cells and the cells, separated by "|".

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string LeerComoCsv(const std::string& texto, char separador,
                               const std::string& codificacion = "cp1252")
{
    CarpetaTemporal carpeta;
    const std::string archivo = (carpeta.Ruta() / "leido.txt").string();
    std::ofstream(archivo, std::ios::binary) << texto;
    const std::string orden = "/usr/bin/python3 " SELVARIO_FUENTE_PRUEBAS "/LeerCsv.py " + archivo
                              + " '" + std::string(1, separador) + "' " + codificacion;
    FILE* tubo = popen(orden.c_str(), "r");
    if (!tubo) {
        ADD_FAILURE() << orden;
        return {};
    }
    std::string salida;
    char bloque[256];
    while (std::fgets(bloque, sizeof bloque, tubo))
        salida += bloque;
    EXPECT_EQ(pclose(tubo), 0) << salida;
    return salida;
}

// The rows LeerComoCsv reads, each its cells (without Python's count).
inline std::vector<std::vector<std::string>> FilasCsv(const std::string& texto, char separador,
                                                      const std::string& codificacion = "cp1252")
{
    std::vector<std::vector<std::string>> filas;
    std::istringstream leido(LeerComoCsv(texto, separador, codificacion));
    for (std::string linea; std::getline(leido, linea);) {
        std::vector<std::string>& fila = filas.emplace_back();
        std::istringstream celdas(linea);
        for (std::string celda; std::getline(celdas, celda, '|');)
            fila.push_back(celda);
        if (!linea.empty() && linea.back() == '|')
            fila.push_back("");
        if (!fila.empty())
            fila.erase(fila.begin());
    }
    return filas;
}
