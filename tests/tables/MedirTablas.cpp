// Measures the table layer on a full line table: 6000 assignment lines
// written through a cursor with the nine indexes of asig kept up to date,
// then read back from the file and walked in the order of each index.
// Prints the figures; not a test.

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "tests/comun/CarpetaTemporal.h"

#include <chrono>
#include <cstdio>
#include <string>

// A short code such as "A12" (letter and number).
static std::string Codigo(char letra, int numero)
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%c%d", letra, numero);
    return texto;
}

int main()
{
    CarpetaTemporal carpeta;
    const DefTabla& asig = *BuscarDefTabla("asig");
    if (!CrearTabla(carpeta.Ruta(), "asig", asig.campos, asig.indices))
        return 1;
    using Reloj = std::chrono::steady_clock;
    auto ms = [](Reloj::time_point desde) {
        return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
    };

    const auto inicio = Reloj::now();
    {
        Cursor c;
        if (!c.Abrir(carpeta.Ruta().string(), "asig"))
            return 1;
        for (const DefIndice& indice : asig.indices)
            c.FijarIndice(indice.nombre);
        c.FijarIndice("N");
        for (int k = 0; k < 6000; ++k) {
            c.Anadir();
            c.EscribirNumero("N", 6000 - k);
            c.EscribirNumero("ID", k);
            c.Escribir("ASIG", Codigo('A', k % 97));
            c.Escribir("GRUP", Codigo('G', k % 53));
            c.Escribir("PROF", Codigo('P', k % 131));
            c.Escribir("AULA", Codigo('R', k % 41));
            c.Escribir("NHORAS", "3");
            c.Escribir("SESI", "111");
            c.Escribir("NCON", k % 10 ? "" : "001");
            c.Escribir("EDIFICIO", "A");
            c.Escribir("PREF", "L(1,2)");
            if (!c.Grabar())
                return 1;
        }
    }
    const double escribir = ms(inicio);

    const auto lectura = Reloj::now();
    long filas = 0;
    {
        Cursor c;
        if (!c.Abrir(carpeta.Ruta().string(), "ASIG.DBF"))
            return 1;
        for (const DefIndice& indice : asig.indices) {
            c.FijarIndice(indice.nombre);
            for (c.Primero(); !c.Eof(); c.Siguiente())
                filas += !c.Texto("ASIG").empty();
        }
    }
    const double leer = ms(lectura);
    std::printf("{\"lineas\": 6000, \"indices\": %zu, \"escribir_ms\": %.1f, "
                "\"leer_y_recorrer_ms\": %.1f, \"filas_leidas\": %ld}\n",
                asig.indices.size(), escribir, leer, filas);
    return 0;
}
