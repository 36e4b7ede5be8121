// Curriculum templates: the three tables of a template folder, as the
// add-group dialog reads them. The first byte picks the level/course and
// whether the group is new or one the data set has; then come the subject
// names (NomAsgpl.dbf) and the levels/courses (NivCurPl.dbf), each after
// its length in two bytes, and the subjects of the levels/courses
// (AsigCurPl.DBF) to the end. A template that does not open, and a group
// that is not created, change nothing: not the template's files, not the
// working tables, not the model. A group that is created keeps the model's
// values in range, and the data set then saved loads and saves again to the
// same bytes. A renumbering of the template's subject names reads back the
// same from its file.

#include "fuzz/Comun.h"
#include "fuzz/DatosEdicion.h"

#include "editing/AnadirBloques.h"
#include "editing/AnadirGrupo.h"
#include "editing/Plantillas.h"
#include "editing/ServiciosEdicion.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const Archivos[] = {"NomAsgpl.dbf", "NivCurPl.dbf", "AsigCurPl.DBF"};

std::vector<std::string> Registros(const fs::path& archivo)
{
    return fuzz::Registros(TablaDatos::Abrir(archivo).get());
}

// The working tables a group's creation writes, record by record.
std::vector<std::vector<std::string>> Tablas(TDataMod& dm)
{
    std::vector<std::vector<std::string>> tablas;
    for (Cursor* tabla : {&dm.TablaGrup, &dm.TablaAsig, &dm.TablaNomAsg})
        tablas.push_back(Registros(tabla->Tabla()->Archivo()));
    return tablas;
}

void Cerrar(TDataMod& dm, const fs::path& carpeta)
{
    for (Cursor* vista : {&dm.TablaNomAsgPl, &dm.TablaNomAsgPlList, &dm.TablaNivCurPl,
                          &dm.TablaNivCurPlList, &dm.TablaAsigCurPl})
        vista->Cerrar();
    for (const char* archivo : Archivos)
        TablaDatos::Olvidar(carpeta / archivo);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Preparar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 5)
        return 0;
    TDataMod& dm = fuzz::Dm();
    InterlocutorMudo usuario;
    const ServiciosMarcoDatos servicios = ServiciosMarcoConComprobaciones(dm, usuario);
    fuzz::CargarEscuela(servicios);

    // The template's three files from the input.
    const fs::path carpeta = CarpetaPlantillas(fuzz::Carpeta()) / "fz";
    fs::create_directories(carpeta);
    Cerrar(dm, carpeta);
    const std::uint8_t eleccion = datos[0];
    std::size_t p = 1;
    for (int k = 0; k < 3; ++k) {
        std::size_t largo = n - p;
        if (k < 2) {
            largo = p + 2 <= n ? std::size_t(datos[p]) | std::size_t(datos[p + 1]) << 8 : 0;
            p = std::min(p + 2, n);
            largo = std::min(largo, n - p);
        }
        fuzz::Escribir(carpeta / Archivos[k], datos + p, largo);
        p += largo;
    }
    std::vector<fuzz::Bytes> plantilla;
    for (const char* archivo : Archivos)
        plantilla.push_back(fuzz::Leer(carpeta / archivo));
    const auto plantillaIntacta = [&] {
        Cerrar(dm, carpeta);
        for (int k = 0; k < 3; ++k)
            if (fuzz::Leer(carpeta / Archivos[k]) != plantilla[k])
                return false;
        return true;
    };

    const fuzz::Bytes modelo = fuzz::ModeloGuardado();
    const auto tablas = Tablas(dm);
    if (AbrirPlantilla(dm, "fz", usuario) != 1) {
        fuzz::Exigir(plantillaIntacta(), "a template that does not open is left as it was");
        fuzz::Exigir(fuzz::ModeloGuardado() == modelo && Tablas(dm) == tablas,
                     "a template that does not open changes nothing");
        return 0;
    }

    // The level/course chosen in the dialog's list, in NIVCUR order.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> cursos;
    {
        Cursor lista;
        if (lista.Abrir(dm.TablaNivCurPl.BaseDatos(), dm.TablaNivCurPl.NombreTabla())
            && lista.FijarIndice("NIVCUR"))
            for (lista.Primero(); !lista.Eof(); lista.Siguiente())
                cursos.push_back(
                    {lista.Texto("NIVCUR"), {lista.Texto("NIVEL"), lista.Texto("CURSO")}});
    }
    DatosGrupo grupo;
    std::string nivCur;
    if (!cursos.empty()) {
        const auto& curso = cursos[(eleccion >> 1) % cursos.size()];
        nivCur = curso.first;
        grupo.nivel = curso.second.first;
        grupo.curso = curso.second.second;
    }
    // A group of the school, or a new one.
    grupo.abrev = eleccion & 1 ? "1A" : "FZ9";
    grupo.grupo = "Z";
    fuzz::Exigir(dm.TablaAsigTemp.Abierto() || dm.TablaAsigTemp.Abrir(),
                 "the work table of the dialog opens");
    {
        AnadirGrupo dialogo(dm);
        dialogo.Abrir();
        dialogo.Mostrar(grupo.abrev, nivCur);
        dialogo.MoverTodasDerecha();
        const int creado = dialogo.CrearGrupo(grupo, usuario);
        fuzz::Exigir(creado == 1 || Tablas(dm) == tablas,
                     "a group that is not created writes no table");
        if (creado == 1)
            LeerTrasAnadir(dm, servicios, Anadidos::Grupos);
        else
            fuzz::Exigir(fuzz::ModeloGuardado() == modelo,
                         "a group that is not created leaves the model");
    }
    dm.TablaAsigTemp.Cerrar();
    if (AbrirPlantilla(dm, "fz", usuario) == 1) {
        // The templates window's renumbering: what it writes reads back.
        Cursor& nombres = dm.TablaNomAsgPl;
        nombres.FijarIndice("N");
        if (RenumerarTablaPlantilla(nombres)) {
            const std::vector<std::string> escritos = Registros(nombres.Tabla()->Archivo());
            Cerrar(dm, carpeta);
            fuzz::Exigir(Registros(carpeta / Archivos[0]) == escritos,
                         "a renumbered template reads back as it was written");
        }
    }
    Cerrar(dm, carpeta);
    fuzz::ExigirModeloEnRango();
    fuzz::ExigirGuardarCargarGuardar(servicios);
    return 0;
}
