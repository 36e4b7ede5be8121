// The import of the other programs' exchange tables. The input's first byte
// chooses the origin (the school-management program's editions up to 2001
// or from 2002, the group organiser); then come tables, each a byte that
// names it among the origin's tables, two bytes of length (low first) and
// its file. A refused folder is left as it was; an accepted one gives lists
// within the model's capacities, numbered in order, the same when read
// again; its working tables read back as built, and writing the import (and
// the organiser's connection numbers) again changes no byte.

#include "fuzz/Comun.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Importar.h"
#include "tables/TablaDatos.h"

#include "core/Modelo.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the table names an input may pick for an origin. Gestion2001 gets the five older names and
// the two other origins share the eight newer ones. The picking byte is taken modulo the list
// size, so byte 7 under Gestion2001 gives 7 % 5 = 2, "GRUP.DBF".
const std::vector<const char*>& Nombres(OrigenImportacion origen)
{
    static const std::vector<const char*> antiguas = {"ASIG.DBF", "NOMASG.DBF", "GRUP.DBF",
                                                      "PROF.DBF", "AULA.DBF"};
    static const std::vector<const char*> nuevas = {"AsigNomt.DBF", "GRUPOST.DBF", "proft.DBF",
                                                    "AULAT.DBF",    "ASIGT.DBF",   "TIPGRUP.DBF",
                                                    "CONEX.DBF",    "ASIGCURT.DBF"};
    return origen == OrigenImportacion::Gestion2001 ? antiguas : nuevas;
}

fs::path Programa()
{
    return fuzz::Carpeta() / "programa";
}

fs::path Intercambio()
{
    return fuzz::Carpeta() / "ZTEMP";
}

// Snapshot of a folder: each regular file's name mapped to its bytes. Comparing two snapshots
// catches a file added, removed or changed.
std::map<std::string, fuzz::Bytes> Archivos(const fs::path& carpeta)
{
    std::map<std::string, fuzz::Bytes> archivos;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.is_regular_file())
            archivos[entrada.path().filename().string()] = fuzz::Leer(entrada.path());
    return archivos;
}

// Every table's file read afresh at the next opening.
void OlvidarTablas(const fs::path& carpeta)
{
    for (const auto& entrada : fs::directory_iterator(carpeta))
        TablaDatos::Olvidar(entrada.path());
}

// Any table name other than the four listed falls back to CapAsig.
int Capacidad(const std::string& trabajo)
{
    if (trabajo == "NOMASG")
        return CapNomAsg;
    if (trabajo == "GRUP")
        return CapGrup;
    if (trabajo == "PROF")
        return CapProf;
    if (trabajo == "AULA")
        return CapAula;
    return CapAsig;
}

// Compares only the table names and rows (in order), ncon and archivoConex; other fields of
// Importacion are not looked at.
bool Iguales(const Importacion& a, const Importacion& b)
{
    if (a.tablas.size() != b.tablas.size() || a.ncon != b.ncon || a.archivoConex != b.archivoConex)
        return false;
    for (std::size_t k = 0; k < a.tablas.size(); ++k)
        if (a.tablas[k].nombre != b.tablas[k].nombre || a.tablas[k].filas != b.tablas[k].filas)
            return false;
    return true;
}

void ComprobarListas(const Importacion& importacion)
{
    for (const TablaTrabajo& tabla : importacion.tablas) {
        fuzz::Exigir(static_cast<int>(tabla.filas.size()) <= Capacidad(tabla.nombre),
                     "an imported list fits the model");
        for (std::size_t r = 0; r < tabla.filas.size(); ++r) {
            const FilaTrabajo& fila = tabla.filas[r];
            // The first two fields must be N and ID, and ID must be the row's index as text, so
            // the third record of a list has ID "2".
            fuzz::Exigir(fila.size() >= 2 && fila[0].first == "N" && fila[1].first == "ID"
                             && fila[1].second == std::to_string(r),
                         "an imported record takes the next slot");
        }
    }
}

// The working tables hold the records the import built, as the table layer
// puts their fields.
void ComprobarTrabajo(const Importacion& importacion)
{
    // Forgetting first makes each table open from the file just written rather than from what the
    // table layer held from the write.
    OlvidarTablas(Programa());
    for (const TablaTrabajo& tabla : importacion.tablas) {
        const std::shared_ptr<TablaDatos> datos =
            TablaDatos::Abrir(ArchivoTabla(Programa(), tabla.nombre));
        fuzz::Exigir(datos != nullptr, "a working table written opens");
        fuzz::Exigir(datos->NumFisicos() == static_cast<int>(tabla.filas.size())
                         && datos->NumActivos() == datos->NumFisicos(),
                     "a working table holds the records imported");
        for (std::size_t r = 0; r < tabla.filas.size(); ++r) {
            // The expected record starts from the empty record, and each field is put by the table
            // layer itself, so it is compared in the layout the table gives its fields.
            std::string esperado = datos->RegistroVacio();
            for (const auto& [campo, texto] : tabla.filas[r])
                fuzz::Exigir(datos->PonerValor(esperado, datos->Campo(campo), texto),
                             "an imported field was put");
            fuzz::Exigir(datos->Registro(static_cast<int>(r)) == esperado,
                         "an imported record reads back as built");
        }
    }
    // Forgotten again so the next input's write and check start from the files.
    OlvidarTablas(Programa());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    // The working tables are made once here; every input writes its import over them.
    fs::create_directories(Programa());
    InterlocutorMudo usuario;
    fuzz::Exigir(CrearTablas(Programa(), usuario) == 1, "the working tables are made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 1)
        return 0;
    // The first byte picks one of the three origins.
    const auto origen = static_cast<OrigenImportacion>(datos[0] % 3);
    std::error_code ignorado;
    // Cached tables of the folder are forgotten before it is deleted, so a name the new input
    // writes again is read afresh.
    if (fs::exists(Intercambio()))
        OlvidarTablas(Intercambio());
    fs::remove_all(Intercambio(), ignorado);
    fs::create_directories(Intercambio());
    // Each table needs three header bytes. Its length is low byte first and is clamped to what is
    // left: 0x05 0x01 asks for 261, but with 10 bytes left it takes 10. A name picked twice
    // overwrites the earlier file.
    for (std::size_t p = 1; p + 3 <= n;) {
        const auto& nombres = Nombres(origen);
        const char* nombre = nombres[datos[p] % nombres.size()];
        const std::size_t largo = std::min<std::size_t>(datos[p + 1] | datos[p + 2] << 8, n - p - 3);
        fuzz::Escribir(Intercambio() / nombre, datos + p + 3, largo);
        p += 3 + largo;
    }
    const auto antes = Archivos(Intercambio());

    Importacion importacion;
    ErrorIntercambio error;
    if (!LeerImportacion(origen, Intercambio(), 5, importacion, error)) {
        fuzz::Exigir(error.fallo != FalloTabla::Ninguno, "a refusal says why");
        fuzz::Exigir(Archivos(Intercambio()) == antes, "a refused folder is left as it was");
        OlvidarTablas(Intercambio());
        return 0;
    }
    // An accepted read must not write into the exchange tables either.
    fuzz::Exigir(Archivos(Intercambio()) == antes, "reading changes no exchange table");
    ComprobarListas(importacion);
    Importacion otra;
    fuzz::Exigir(LeerImportacion(origen, Intercambio(), 5, otra, error) && Iguales(otra, importacion),
                 "the folder reads the same again");

    InterlocutorMudo usuario;
    // Writing the connection numbers may change archivoConex. The folder is then read again with
    // caches forgotten, and writing that result must give the same bytes.
    if (GrabarConexiones(importacion, usuario) == 1 && !importacion.ncon.empty()) {
        const fuzz::Bytes conex = fuzz::Leer(importacion.archivoConex);
        OlvidarTablas(Intercambio());
        fuzz::Exigir(LeerImportacion(origen, Intercambio(), 5, otra, error),
                     "the renumbered folder reads again");
        fuzz::Exigir(GrabarConexiones(otra, usuario) == 1
                         && fuzz::Leer(importacion.archivoConex) == conex,
                     "the connections renumbered again change nothing");
    } else if (!importacion.ncon.empty()) {
        // When connections exist but writing them did not return 1, no exchange file may differ
        // from the first snapshot.
        fuzz::Exigir(Archivos(Intercambio()) == antes,
                     "connections not written leave the table as it was");
    }
    // Forgotten before the working tables are written, so nothing of the exchange folder stays
    // cached into the next input.
    OlvidarTablas(Intercambio());

    if (GrabarImportacion(importacion, Programa(), usuario) != 1)
        return 0; // a value the working field cannot hold: told, nothing imported
    ComprobarTrabajo(importacion);
    const auto trabajo = Archivos(Programa());
    fuzz::Exigir(GrabarImportacion(importacion, Programa(), usuario) == 1,
                 "the same import is written again");
    OlvidarTablas(Programa());
    fuzz::Exigir(Archivos(Programa()) == trabajo, "the same import written again changes nothing");
    return 0;
}
