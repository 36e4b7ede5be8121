// dBase tables through the table layer. A table that does not open is left
// as it was; one that opens reads the same on a second opening, its copied
// structure matches it, and a record appended reads back after the records
// it had, which stay as they were.

#include "fuzz/Comun.h"

#include "tables/BaseDatos.h"
#include "tables/TablaDatos.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Contenido
{
    std::vector<DefCampo> campos;
    std::vector<std::string> registros;
};

bool MismoCampo(const DefCampo& a, const DefCampo& b)
{
    return a.nombre == b.nombre && a.tipo == b.tipo && a.longitud == b.longitud
           && a.decimales == b.decimales;
}

bool operator==(const Contenido& a, const Contenido& b)
{
    return std::equal(a.campos.begin(), a.campos.end(), b.campos.begin(), b.campos.end(),
                      MismoCampo)
           && a.registros == b.registros;
}

// Opens the table afresh, reads what it holds and closes it.
bool Abrir(const std::filesystem::path& archivo, Contenido& contenido,
           std::shared_ptr<TablaDatos>* abierta = nullptr)
{
    TablaDatos::Olvidar(archivo);
    std::shared_ptr<TablaDatos> tabla = TablaDatos::Abrir(archivo);
    if (!tabla)
        return false;
    contenido.campos = tabla->Campos();
    contenido.registros.clear();
    for (int r = 0; r < tabla->NumFisicos(); ++r) {
        fuzz::Exigir(static_cast<int>(tabla->Registro(r).size()) == tabla->LongitudRegistro(),
                     "every record has the record length");
        contenido.registros.push_back(tabla->Registro(r));
    }
    for (int k = 0; k < static_cast<int>(contenido.campos.size()); ++k)
        fuzz::Exigir(tabla->Desplazamiento(k) >= 1
                         && tabla->Desplazamiento(k) + contenido.campos[k].longitud
                                <= tabla->LongitudRegistro(),
                     "every field lies inside the record");
    if (abierta)
        *abierta = tabla;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    const auto archivo = fuzz::Carpeta() / "entrada.dbf";
    fuzz::Escribir(archivo, datos, n);
    const fuzz::Bytes original = fuzz::Leer(archivo);
    Contenido primera;
    if (!Abrir(archivo, primera)) {
        TablaDatos::Olvidar(archivo);
        fuzz::Exigir(fuzz::Leer(archivo) == original,
                     "a table that does not open is left as it was");
        return 0;
    }
    Contenido segunda;
    fuzz::Exigir(Abrir(archivo, segunda) && segunda == primera,
                 "a table opened again reads the same");

    BorrarTabla(fuzz::Carpeta(), "copia");
    if (CopiarEstructura(fuzz::Carpeta(), "entrada", fuzz::Carpeta(), "copia"))
        fuzz::Exigir(MismaEstructura(fuzz::Carpeta(), "entrada", fuzz::Carpeta(), "copia"),
                     "a copied structure matches its original");
    TablaDatos::Olvidar(fuzz::Carpeta() / "copia.dbf");

    std::shared_ptr<TablaDatos> tabla;
    fuzz::Exigir(Abrir(archivo, segunda, &tabla), "the table opens for the append");
    std::string nuevo = tabla->RegistroVacio();
    for (std::size_t k = 1; k < nuevo.size(); ++k)
        nuevo[k] = static_cast<char>('0' + k % 10);
    const int r = tabla->Anadir(nuevo);
    tabla.reset();
    if (r < 0)
        return 0; // a table read only, or a failed write: nothing was added
    Contenido tercera;
    fuzz::Exigir(Abrir(archivo, tercera), "a table appended to opens");
    primera.registros.push_back(nuevo);
    primera.registros.back()[0] = ' ';
    fuzz::Exigir(tercera == primera, "an appended record reads back after the others");
    TablaDatos::Olvidar(archivo);
    return 0;
}
