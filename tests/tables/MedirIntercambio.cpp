// Measures an import from the 2002 exchange tables at the model's
// capacities (1200 subject names, 400 teachers, groups and rooms, 6000
// lines): reading and checking the exchange tables, then writing the
// working tables; and the filling of the solution table with 12000 session
// parts. Prints one JSON line of figures; not a test.

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"
#include "tables/Exportar.h"
#include "tables/Importar.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include "tests/comun/CarpetaTemporal.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Llenar(const fs::path& carpeta, const char* tabla, const std::vector<DefCampo>& campos,
            int filas)
{
    if (!CrearTabla(carpeta, tabla, campos, {}))
        return false;
    Cursor c;
    if (!c.Abrir(carpeta.string(), tabla))
        return false;
    for (int k = 0; k < filas; ++k) {
        c.Anadir();
        for (const DefCampo& campo : campos) {
            std::string valor = campo.tipo == 'N' ? std::string() : std::string("X");
            valor += std::to_string(campo.tipo == 'N' ? k % 7 + 1 : k % 997);
            c.Escribir(campo.nombre, valor);
        }
        if (!c.Grabar())
            return false;
    }
    return c.Volcar();
}

} // namespace

int main()
{
    CarpetaTemporal carpeta;
    const fs::path programa = carpeta.Ruta() / "programa";
    const fs::path intercambio = carpeta.Ruta() / "ZTEMP";
    fs::create_directories(programa);
    fs::create_directories(intercambio);
    InterlocutorMudo usuario;
    if (ReservarMemoria() != 1 || CrearTablas(programa, usuario) != 1)
        return 1;
    const auto C = [](const char* nombre, int longitud) { return DefCampo{nombre, 'C', longitud}; };
    if (!Llenar(intercambio, "AsigNomt", {C("NOMBRE", 40), C("COD", 4), C("CODLARGO", 8)}, 1200)
        || !Llenar(intercambio, "GRUPOST",
                   {C("ABREV", 4), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 1)},
                   400)
        || !Llenar(intercambio, "proft", {C("ABREV", 4), C("NOMBRE", 40), C("DEPART", 40)}, 400)
        || !Llenar(intercambio, "aulat", {C("ABREV", 4), C("NOMBRE", 40), C("EDIFICIO", 1)}, 400)
        || !Llenar(intercambio, "ASIGT",
                   {C("CASIG", 4), C("CPROF", 4), C("CGRUP", 4), C("CAULA", 4),
                    {"HORAS", 'N', 4, 1}, C("SESIONES", 20)},
                   6000))
        return 1;

    using Reloj = std::chrono::steady_clock;
    const auto ms = [](Reloj::time_point desde) {
        return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
    };
    auto inicio = Reloj::now();
    Importacion importacion;
    ErrorIntercambio error;
    if (!LeerImportacion(OrigenImportacion::Gestion2002, intercambio, 5, importacion, error))
        return 1;
    const double leer = ms(inicio);
    inicio = Reloj::now();
    if (!GrabarImportacion(importacion, programa, usuario))
        return 1;
    const double grabar = ms(inicio);

    for (int i = 0; i < 12000; ++i) {
        RegSesion& s = *PtrSesion(i);
        s.Asig = i % 6000;
        s.NomAsg = i % 1200;
        s.Prof = i % 400;
        s.Grup = i % 400;
        s.Aula = i % 400;
        s.Posicion = i % 60;
        s.Duracion = 2;
    }
    UltimaSesion = 11999;
    inicio = Reloj::now();
    if (!LlenarTablaSoluc(intercambio))
        return 1;
    const double soluc = ms(inicio);
    std::printf("{\"leer_importacion_ms\": %.1f, \"grabar_importacion_ms\": %.1f, "
                "\"llenar_soluc_12000_ms\": %.1f}\n",
                leer, grabar, soluc);
    LiberarMemoria();
    return 0;
}
