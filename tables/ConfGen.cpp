#include "tables/ConfGen.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/DataMod.h"

#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Rutas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const ArchivoConfGen = "confgen.DBF";
const char* const ArchivoIncidencias = "inciden.dbf";
// Built under this name and renamed, so that a failed write never leaves a
// half-made confgen.DBF for the next start to take as the supplied one.
const char* const ArchivoConfGenNuevo = "confgen-nuevo.dbf";

struct CampoPeso
{
    const char* campo;
    int* peso;
    int porDefecto;
};

// The weights in the order of the table's fields, with their defaults.
const CampoPeso (&CamposPeso())[5]
{
    static const CampoPeso campos[5] = {{"HUECOS", &PesoHuecos, 50},
                                        {"PROHIB", &PesoProhib, 20},
                                        {"PREFER", &PesoPrefer, 10},
                                        {"ALTER", &PesoAlter, 50},
                                        {"PONDER", &PesoPonder, 5}};
    return campos;
}

std::vector<DefCampo> CamposConfGen()
{
    std::vector<DefCampo> campos = {{"DESCRIP", 'C', LongDescripConfGen, 0}};
    for (const CampoPeso& peso : CamposPeso())
        campos.push_back({peso.campo, 'N', 3, 0});
    return campos;
}

void AvisarFormato(Interlocutor& usuario, std::string_view clave, std::string_view porDefecto,
                   const std::string& tabla, const fs::path& carpeta)
{
    usuario.Avisar(Titulo::Atencion,
                   RellenarTexto(TraducirFormato(clave, porDefecto), {tabla, carpeta.string()}));
}

// Writes confgen.DBF with its one default configuration; false (no
// confgen.DBF left behind) when any step fails.
bool EscribirConfGen(const fs::path& carpeta)
{
    std::error_code error;
    if (!CrearTabla(carpeta, ArchivoConfGenNuevo, CamposConfGen(), {}))
        return false;
    const fs::path nuevo = ArchivoTabla(carpeta, ArchivoConfGenNuevo);
    bool bien = !nuevo.empty();
    if (bien) {
        Cursor cursor;
        bien = cursor.AbrirArchivo(nuevo);
        if (bien) {
            cursor.Anadir();
            bien = cursor.Escribir("DESCRIP",
                                   Traducir("SConfGenDefecto", "Configuración por defecto"));
            for (const CampoPeso& peso : CamposPeso())
                bien = bien && cursor.EscribirNumero(peso.campo, peso.porDefecto);
            bien = bien && cursor.Grabar() && cursor.Volcar();
            cursor.Cerrar();
        }
        TablaDatos::Olvidar(nuevo);
    }
    if (!bien)
        fs::remove(nuevo, error);
    else
        bien = ReemplazarArchivo(nuevo, carpeta / ArchivoConfGen);
    return bien;
}

// Whether an open configurations table has the six fields this program
// reads: DESCRIP a text, the weights numbers.
bool EstructuraConfGen(const TablaDatos& tabla)
{
    const int descrip = tabla.Campo("DESCRIP");
    if (descrip < 0 || tabla.Campos()[descrip].tipo != 'C')
        return false;
    for (const CampoPeso& peso : CamposPeso()) {
        const int k = tabla.Campo(peso.campo);
        if (k < 0 || (tabla.Campos()[k].tipo != 'N' && tabla.Campos()[k].tipo != 'F'))
            return false;
    }
    return true;
}

// The view through which a run writes its incidences. It stays open from
// one call to the next, so that appending does not read the whole table
// again each time; it is never destroyed, because at exit it would outlive
// the registry of open tables.
Cursor& VistaIncidencias()
{
    static Cursor* vista = [] {
        auto* cursor = new Cursor;
        cursor->FijarIndice("NASIG");
        return cursor;
    }();
    return *vista;
}

// The incidences table of carpeta, re-created empty when it is missing or
// unreadable: it is a working table that only ever holds the last run's
// incidences. Null when it cannot be made.
Cursor* AbrirIncidencias(const fs::path& carpeta)
{
    Cursor& vista = VistaIncidencias();
    vista.CancelarEdicion();
    const fs::path archivo = ArchivoTabla(carpeta, ArchivoIncidencias);
    if (!archivo.empty()) {
        // The registry answers the table the view holds while its file is
        // the same; a file re-created or moved since gives another one.
        const auto tabla = TablaDatos::Abrir(archivo);
        if (tabla && tabla->Campo("NASIG") >= 0 && tabla->Campo("TEXTO") >= 0)
            return vista.Tabla() == tabla.get() || vista.AbrirArchivo(archivo) ? &vista : nullptr;
    }
    vista.Cerrar();
    const DefTabla* def = BuscarDefTabla(ArchivoIncidencias);
    if (!def || !CrearTabla(carpeta, def->nombre, def->campos, def->indices))
        return nullptr;
    const fs::path creado = ArchivoTabla(carpeta, ArchivoIncidencias);
    return !creado.empty() && vista.AbrirArchivo(creado) ? &vista : nullptr;
}

} // namespace

int AbrirConfGen(TDataMod& dm, Interlocutor& usuario)
{
    Cursor& tabla = dm.TablaConfGen;
    if (tabla.Abierto())
        return 1;
    const fs::path carpeta = dm.CarpetaPrograma();
    if (ArchivoTabla(carpeta, ArchivoConfGen).empty() && !EscribirConfGen(carpeta)) {
        AvisarFormato(usuario, "SNoCrearTabla", "No se puede crear la tabla %s en %s.",
                      ArchivoConfGen, carpeta);
        return 0;
    }
    // The file is the user's: one that cannot be read as a configurations
    // table is refused and left exactly as it is.
    const fs::path archivo = ArchivoTabla(carpeta, ArchivoConfGen);
    if (archivo.empty() || !tabla.AbrirArchivo(archivo) || !EstructuraConfGen(*tabla.Tabla())) {
        tabla.Cerrar();
        AvisarFormato(usuario, "SConfGenDanada",
                      "La tabla de configuraciones %s de la carpeta %s está dañada o no es "
                      "una tabla de configuraciones; no se usa ni se modifica.",
                      ArchivoConfGen, carpeta);
        return 0;
    }
    return 1;
}

int LeerPesoConfGen(const Cursor& tabla, std::string_view campo)
{
    const double valor = tabla.Numero(campo);
    if (!(valor >= 0)) // negative or not a number
        return 0;
    if (valor > 100)
        return 100;
    return static_cast<int>(std::lround(valor));
}

void CopiarPesosConfGen(TDataMod& dm)
{
    Cursor& tabla = dm.TablaConfGen;
    const bool hayRegistro =
        tabla.Abierto()
        && (tabla.NumeroRegistro() >= 0 || tabla.Estado() == EstadoCursor::Insertando);
    for (const CampoPeso& peso : CamposPeso())
        *peso.peso = hayRegistro ? LeerPesoConfGen(tabla, peso.campo) : 0;
}

void CerrarConfGen(TDataMod& dm)
{
    dm.TablaConfGen.Cerrar();
}

int VaciarIncidencias(TDataMod& dm, Interlocutor& usuario)
{
    Cursor* vista = AbrirIncidencias(dm.CarpetaPrograma());
    if (!vista || !vista->Vaciar()) {
        AvisarFormato(usuario, "SNoCrearTabla", "No se puede crear la tabla %s en %s.",
                      ArchivoIncidencias, dm.CarpetaPrograma());
        return 0;
    }
    return 1;
}

int AnadirIncidencia(TDataMod& dm, int linea, std::string_view texto)
{
    Cursor* vista = AbrirIncidencias(dm.CarpetaPrograma());
    if (!vista)
        return 0;
    // One incidence a line, whoever asks twice.
    if (vista->Buscar(static_cast<double>(linea)))
        return 1;
    texto = texto.substr(0, texto.find('\0'));
    vista->Anadir();
    const bool bien = vista->EscribirNumero("NASIG", linea)
                      && vista->Escribir("TEXTO", texto.substr(0, LongTextoIncidencia))
                      && vista->Grabar();
    if (!bien)
        vista->CancelarEdicion();
    return bien ? 1 : 0;
}

int ContarIncidencias(TDataMod& dm)
{
    const fs::path archivo = ArchivoTabla(dm.CarpetaPrograma(), ArchivoIncidencias);
    Cursor cursor;
    if (archivo.empty() || !cursor.AbrirArchivo(archivo))
        return 0;
    return cursor.Cuenta();
}
