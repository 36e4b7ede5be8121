/*
 * Imports the data of an outside school-management program from its dBase exchange tables into
 * this program's working tables. ImportarDatos picks the folder, asks the user, and reads
 * everything into an Importacion in memory through LeerImportacion. The reading uses fixed lists
 * per edition, or for the group source builds lines from group types, courses and connections.
 * Only after a complete read does it rewrite the outside connection table's numbers, empty and
 * refill each working table in GrabarImportacion, and reset the model's globals for the new data
 * set. A failure before the working tables are written leaves the current data untouched.
 */
#include "tables/Importar.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"
#include "tables/Cursor.h"

#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ParametrosGenerales.h"
#include "core/Programa.h"
#include "core/Rutas.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

using Pedidos = std::vector<CampoPedido>;

// Text fields are copied as read; number fields are read through TablaExterna::Numero and written
// back as TextoHoras.
CampoPedido T(const char* nombre) { return {nombre, ClaseCampo::Texto}; }
CampoPedido Num(const char* nombre) { return {nombre, ClaseCampo::Numero}; }

// The preference grids of an imported entity: every cell free.
const std::string Puntos(200, '.');

// One list of the exchange: the exchange table, its fields in the order of
// the working fields they fill, and the working table.
struct Lista
{
    const char* tabla;
    // campos and destinos are matched by index: the k-th exchange field fills the k-th working
    // field, so both lists must keep the same length.
    Pedidos campos;
    std::vector<const char*> destinos;
    const char* trabajo;
    // Passed to LeerTablaExterna as the limit for the exchange table's rows.
    int capacidad; // the most records the model holds
};

// Both editions fill NOMBRE, ABREV and ABREV8; the 2002 edition reads them from NOMBRE, COD and
// CODLARGO.
Lista ListaNomAsg(bool antigua)
{
    if (antigua)
        return {"NOMASG", {T("NOMBRE"), T("ABREV"), T("ABREV8")}, {"NOMBRE", "ABREV", "ABREV8"},
                "NOMASG", CapNomAsg};
    return {"AsigNomt", {T("NOMBRE"), T("COD"), T("CODLARGO")}, {"NOMBRE", "ABREV", "ABREV8"},
            "NOMASG", CapNomAsg};
}

// The editions differ only in the exchange table's name.
Lista ListaGrup(bool antigua)
{
    return {antigua ? "GRUP" : "GRUPOST",
            {T("ABREV"), T("TURNO"), T("NIVEL"), T("CURSO"), T("GRUPO")},
            {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"},
            "GRUP",
            CapGrup};
}

Lista ListaProf(bool antigua)
{
    return {antigua ? "prof" : "proft", {T("ABREV"), T("NOMBRE"), T("DEPART")},
            {"ABREV", "NOMBRE", "DEPART"}, "PROF", CapProf};
}

Lista ListaAula(bool antigua)
{
    return {antigua ? "aula" : "aulat", {T("ABREV"), T("NOMBRE"), T("EDIFICIO")},
            {"ABREV", "NOMBRE", "EDIFICIO"}, "AULA", CapAula};
}

Lista ListaAsig(bool antigua)
{
    if (antigua)
        return {"ASIG",
                {T("ASIG"), T("PROF"), T("GRUP"), T("AULA"), Num("NHORAS"), T("SESI")},
                {"ASIG", "PROF", "GRUP", "AULA", "NHORAS", "SESI"},
                "ASIG",
                CapAsig};
    // The 2002 edition's code fields (CASIG, CPROF, …) fill the same working fields as the older
    // names.
    return {"ASIGT",
            {T("CASIG"), T("CPROF"), T("CGRUP"), T("CAULA"), Num("HORAS"), T("SESIONES")},
            {"ASIG", "PROF", "GRUP", "AULA", "NHORAS", "SESI"},
            "ASIG",
            CapAsig};
}

// The fixed values and numbering of one working record of a list.
void Numerar(FilaTrabajo& fila, const std::string& trabajo, int i)
{
    // Groups, teachers and rooms are numbered in tens, the other tables one by one; ID is the
    // zero-based row. For row 2, a PROF record gets N 30 and ID 2, and an ASIG record gets N 3 and
    // ID 2.
    const bool entidad = trabajo == "GRUP" || trabajo == "PROF" || trabajo == "AULA";
    // N and ID go in front of the fields read, ahead of them in the record.
    fila.insert(fila.begin(), {{"N", std::to_string(entidad ? 10 * (i + 1) : i + 1)},
                               {"ID", std::to_string(i)}});
    if (trabajo == "NOMASG") {
        fila.push_back({"COLORFONDO", std::to_string(ColorConex(i))});
        fila.push_back({"COLORFUENT", "0"});
        fila.push_back({"ESTILOFOND", "5"});
        fila.push_back({"POND", "1"});
    } else if (trabajo == "ASIG") {
        fila.push_back({"NALUM", "0"});
    } else {
        if (trabajo == "PROF") {
            // These constants, not the current limits: the outside program
            // knows nothing of them.
            fila.push_back({"MAXHDIA", "5"});
            fila.push_back({"MINHDIA", "2"});
        } else {
            // This branch is reached by GRUP and AULA, the lists other than NOMASG, ASIG and PROF.
            fila.push_back({"MAXALUM", "0"});
        }
        // Groups, teachers and rooms all start with both preference grids free.
        fila.push_back({"CUAD1", Puntos});
        fila.push_back({"CUAD2", Puntos});
    }
}

bool LeerLista(const fs::path& carpeta, const Lista& lista, TablaTrabajo& destino,
               ErrorIntercambio& error, Avance* avance)
{
    TablaExterna tabla;
    if (!LeerTablaExterna(carpeta, lista.tabla, lista.campos, tabla, error, lista.capacidad,
                          avance))
        return false;
    destino.nombre = lista.trabajo;
    destino.filas.reserve(tabla.filas.size());
    // The row number r is also the number Numerar gives the record, so records are numbered in
    // file order.
    for (int r = 0; r < tabla.NumFilas(); ++r) {
        FilaTrabajo fila;
        for (std::size_t k = 0; k < lista.campos.size(); ++k) {
            std::string texto = tabla.filas[r][k];
            if (lista.campos[k].clase == ClaseCampo::Numero)
                texto = TextoHoras(tabla.Numero(r, lista.campos[k].nombre));
            else if (std::string_view(lista.destinos[k]) == "SESI")
                texto = texto.substr(0, 14);
            fila.push_back({lista.destinos[k], std::move(texto)});
        }
        Numerar(fila, lista.trabajo, r);
        destino.filas.push_back(std::move(fila));
    }
    return true;
}

// Stops at the first list that fails, with error as that read left it; tables read before stay in
// importacion.
bool LeerListas(const fs::path& carpeta, const std::vector<Lista>& listas, Importacion& importacion,
                ErrorIntercambio& error, Avance* avance)
{
    for (const Lista& lista : listas) {
        TablaTrabajo tabla;
        if (!LeerLista(carpeta, lista, tabla, error, avance))
            return false;
        importacion.tablas.push_back(std::move(tabla));
    }
    return true;
}

// A table the group organiser's lines cannot do without.
bool LeerNecesaria(const fs::path& carpeta, const char* nombre, const Pedidos& pedidos,
                   TablaExterna& tabla, ErrorIntercambio& error, Avance* avance)
{
    // Read with -1 as capacity, as TIPGRUP is. A table that is absent still reads without failing,
    // with Existe false, so the absence is turned into a FaltaTabla error below.
    if (!LeerTablaExterna(carpeta, nombre, pedidos, tabla, error, -1, avance))
        return false;
    if (tabla.Existe())
        return true;
    error.fallo = FalloTabla::FaltaTabla;
    error.tabla = NombreArchivoTabla(nombre);
    error.campo.clear();
    return false;
}

// The session notation of h weekly hours: one-hour sessions when they fit
// in the week's days, else two-hour sessions and one of one hour for an odd
// count; at most 14 of either, a fraction of an hour dropped.
std::string NotacionDeHoras(double h, int numDias)
{
    // Truncated and clamped to [-1, 1000], so any negative count gives no notation. h = 4 with 5
    // days gives "1111". h = 5.5 with 5 days gives t = 5, more than the days, so the notation is
    // "22" + "1". h = 4.5 gives "1111", the half dropped.
    const int t = static_cast<int>(std::clamp(std::trunc(h), -1.0, 1000.0));
    if (t < 0)
        return {};
    // The test uses h and not t, so 5.5 hours in a 5-day week already goes to two-hour sessions.
    if (h <= numDias)
        return std::string(static_cast<std::size_t>(std::min(t, 14)), '1');
    std::string notacion(static_cast<std::size_t>(std::min(t / 2, 14)), '2');
    if (t % 2 != 0)
        notacion += '1';
    return notacion;
}

// Builds the ASIG lines from TIPGRUP: for each group whose TURNO, NIVEL, CURSO and GRUPO match a
// type's TNCG, one line per filled subject slot. When TIPGRUP is absent, an empty ASIG table is
// pushed and the import goes on with no lines.
bool LeerLineasGrupos(const fs::path& carpeta, int numDias, Importacion& importacion,
                      ErrorIntercambio& error, Avance* avance)
{
    TablaTrabajo lineas{"ASIG", {}};
    // Each type row has 20 slots, each of ASIGd, CONd and DIVd (ASIG1 … DIV20).
    Pedidos pedidosTipos = {T("TNCG"), T("TNC")};
    for (int d = 1; d <= 20; ++d)
        for (const char* campo : {"ASIG", "CON", "DIV"})
            pedidosTipos.push_back({campo + std::to_string(d), ClaseCampo::Texto});
    TablaExterna tipos;
    if (!LeerTablaExterna(carpeta, "TIPGRUP", pedidosTipos, tipos, error, -1, avance))
        return false;
    if (!tipos.Existe()) {
        importacion.tablas.push_back(std::move(lineas));
        return true;
    }
    TablaExterna conex, grupos, cursos;
    // CONEX, GRUPOST and ASIGCURT are required only once TIPGRUP exists.
    if (!LeerNecesaria(carpeta, "CONEX", {T("TNCCON"), T("NCON")}, conex, error, avance)
        || !LeerNecesaria(carpeta, "GRUPOST",
                          {T("TURNO"), T("NIVEL"), T("CURSO"), T("GRUPO"), T("ABREV")}, grupos,
                          error, avance)
        || !LeerNecesaria(carpeta, "ASIGCURT", {T("NIVEL"), T("CURSO"), T("ASIG"), Num("HORAS")},
                          cursos, error, avance))
        return false;

    // The connections numbered in the order of their key; a key "@" repeats
    // the number before it, and numbering stops after 999.
    std::vector<int> orden(conex.NumFilas());
    for (int k = 0; k < conex.NumFilas(); ++k)
        orden[k] = k;
    // A stable sort keeps file order among equal keys. With keys "10", "11", "@" in that sorted
    // order, the numbers are 1, 2, 2.
    std::stable_sort(orden.begin(), orden.end(), [&conex](int a, int b) {
        return conex.Texto(a, "TNCCON") < conex.Texto(b, "TNCCON");
    });
    // Starts as the file's own NCON, so rows past the 999th keep their original number for the
    // look-ups below and are not rewritten.
    std::vector<std::string> ncon(conex.NumFilas());
    for (int k = 0; k < conex.NumFilas(); ++k)
        ncon[k] = conex.Texto(k, "NCON");
    int c = 0;
    for (int k : orden) {
        if (conex.Texto(k, "TNCCON") != "@")
            ++c;
        if (c > 999)
            break;
        ncon[k] = std::to_string(c);
        // The record's bookmark goes with its new number; GrabarConexiones finds each record by
        // it.
        importacion.ncon.push_back({conex.registros[k], ncon[k]});
    }
    importacion.archivoConex = conex.archivo;

    // Every look-up through a map built once: the first connection of a key
    // in index order, the groups of a key in file order, the first course
    // record of a level, course and subject. The import stays linear in
    // the rows.
    const int cTnccon = conex.Columna("TNCCON");
    std::unordered_map<std::string, int> conexDeClave;
    for (int k : orden)
        conexDeClave.emplace(conex.filas[k][cTnccon], k);
    const int gTurno = grupos.Columna("TURNO"), gNivel = grupos.Columna("NIVEL"),
              gCurso = grupos.Columna("CURSO"), gGrupo = grupos.Columna("GRUPO"),
              gAbrev = grupos.Columna("ABREV");
    std::unordered_map<std::string, std::vector<int>> gruposDeClave;
    for (int g = 0; g < grupos.NumFilas(); ++g) {
        const auto& f = grupos.filas[g];
        // The key is the four texts joined with no separator, which a type's TNCG must equal
        // exactly.
        gruposDeClave[f[gTurno] + f[gNivel] + f[gCurso] + f[gGrupo]].push_back(g);
    }
    const auto claveCurso = [](const std::string& nivel, const std::string& curso,
                               const std::string& asig) {
        // The '\0' separators keep, for example, level "1" with course "12" apart from level "11"
        // with course "2".
        return nivel + '\0' + curso + '\0' + asig;
    };
    std::unordered_map<std::string, int> cursoDeClave;
    {
        const int nivel = cursos.Columna("NIVEL"), curso = cursos.Columna("CURSO"),
                  asig = cursos.Columna("ASIG");
        for (int k = 0; k < cursos.NumFilas(); ++k) {
            const auto& f = cursos.filas[k];
            cursoDeClave.emplace(claveCurso(f[nivel], f[curso], f[asig]), k);
        }
    }
    const int tTncg = tipos.Columna("TNCG"), tTnc = tipos.Columna("TNC");
    // The column of each slot's three fields is looked up once, not for every row.
    int ranuras[20][3];
    for (int d = 0; d < 20; ++d)
        for (int j = 0; j < 3; ++j)
            ranuras[d][j] = tipos.Columna(std::string(j == 0 ? "ASIG" : j == 1 ? "CON" : "DIV")
                                          + std::to_string(d + 1));

    // Lines past the model's capacity are counted, not built: the import is
    // refused with their number.
    int numLineas = 0;
    std::set<std::string> generadas;
    for (int t = 0; t < tipos.NumFilas(); ++t) {
        // Checked once per type row; a stop is reported as a Parada of TIPGRUP.
        if (avance && avance->Parado(t, tipos.NumFilas())) {
            error.fallo = FalloTabla::Parada;
            error.tabla = tipos.nombre;
            return false;
        }
        const std::string& tncg = tipos.filas[t][tTncg];
        const std::string& tnc = tipos.filas[t][tTnc];
        const auto encontrados = gruposDeClave.find(tncg);
        if (encontrados == gruposDeClave.end())
            continue;
        for (int g : encontrados->second) {
            const auto& grupo = grupos.filas[g];
            for (int d = 0; d < 20; ++d) {
                const std::string& asig = tipos.filas[t][ranuras[d][0]];
                const std::string& con = tipos.filas[t][ranuras[d][1]];
                const std::string& div = tipos.filas[t][ranuras[d][2]];
                // The key holds the type, subject and division upper-cased, not the group. A key
                // already generated, by this group or an earlier group of the same type, is
                // skipped, as is an empty subject.
                if (asig.empty() || !generadas.insert(MayusculasAnsi(tncg + asig + div)).second)
                    continue;
                // Every new line is counted, but those at or past CapAsig are not built, so the
                // error below can report the full count.
                const int numero = numLineas++;
                if (numero >= CapAsig)
                    continue;
                FilaTrabajo fila = {{"N", std::to_string(numero + 1)},
                                    {"ID", std::to_string(numero)},
                                    {"ASIG", asig},
                                    {"PROF", ""},
                                    {"GRUP", grupo[gAbrev]},
                                    {"AULA", ""},
                                    {"NALUM", "0"}};
                // Hours come from the course record of the group's level and course for this
                // subject. Without one, the line has no NHORAS, SESI or connection.
                const auto curso = cursoDeClave.find(claveCurso(grupo[gNivel], grupo[gCurso], asig));
                if (curso != cursoDeClave.end()) {
                    const double h = cursos.Numero(curso->second, "HORAS");
                    const std::string sesi = NotacionDeHoras(h, numDias);
                    fila.push_back({"NHORAS", TextoHoras(h)});
                    fila.push_back({"SESI", sesi});
                    // The connection is found by the type's TNC joined to the slot's CON; a
                    // connected line repeats its sessions in SESICON.
                    const auto k2 = con.empty() ? conexDeClave.end() : conexDeClave.find(tnc + con);
                    if (k2 != conexDeClave.end()) {
                        fila.push_back({"NCON", ncon[k2->second]});
                        fila.push_back({"SESICON", sesi});
                    }
                }
                lineas.filas.push_back(std::move(fila));
            }
        }
    }
    // With CapAsig lines the import goes on; with CapAsig + 1 it is refused, with both numbers in
    // the error.
    if (numLineas > CapAsig) {
        error.fallo = FalloTabla::CapacidadLineas;
        error.tabla = tipos.nombre;
        error.campo.clear();
        error.cuenta = numLineas;
        error.capacidad = CapAsig;
        return false;
    }
    importacion.tablas.push_back(std::move(lineas));
    return true;
}

// The group source takes no case of its own and falls through to the notice after the switch.
std::string Aviso(OrigenImportacion origen, const fs::path& carpeta)
{
    switch (origen) {
    case OrigenImportacion::Gestion2001:
        return Traducir("SImportarO10",
                        "Se cargarán los datos existentes en los archivos DBase\n"
                        "del directorio IMPORT (hijo del directorio del programa)\n"
                        "Se usarán los siguientes archivos:\n"
                        "NomAsg - Nombres de asignaturas\n"
                        "Prof   - Profesores\n"
                        "Grup   - Grupos\n"
                        "Aula   - Aulas\n"
                        "Asig   - Asignaturas\n"
                        "La integridad de los datos es responsabilidad del usuario.");
    case OrigenImportacion::Gestion2002:
        return RellenarTexto(
            TraducirFormato("SImportar", "Se cargarán los datos existentes en los archivos DBase\n"
                                         "del directorio %s\n"
                                         "Se usarán los siguientes archivos:\n"
                                         "Asignomt - Nombres de asignaturas\n"
                                         "Proft   - Profesores\n"
                                         "Grupost   - Grupos\n"
                                         "Aulat   - Aulas\n"
                                         "Asigt   - Asignaturas\n"
                                         "La integridad de los datos es responsabilidad del "
                                         "usuario."),
            {TextoCarpeta(carpeta)});
    case OrigenImportacion::Grupos:
        break;
    }
    return RellenarTexto(TraducirFormato("SImportarGrupos",
                                         "Se cargarán los datos existentes en los archivos DBase\n"
                                         "del directorio %s\n"
                                         "Se usarán los siguientes archivos:\n"
                                         "Asignomt - Nombres de asignaturas\n"
                                         "Proft   - Profesores\n"
                                         "Grupost   - Grupos\n"
                                         "Aulat   - Aulas\n"
                                         "Asigcurt   - Asignaturas en cada curso\n"
                                         "Tipgrup   - Asignaturas de cada grupo\n"
                                         "Conex   - Conexiones\n"),
                         {TextoCarpeta(carpeta)});
}

// A field of a row to be written, "" when the row has none.
std::string_view ValorDeFila(const FilaTrabajo& fila, std::string_view nombre)
{
    // The first field of that name wins; the view points into fila and lasts only as long as it
    // does.
    for (const auto& [campo, texto] : fila)
        if (campo == nombre)
            return texto;
    return {};
}

// The first line to be written that holds the half sign in its hours or
// sessions, and its number among them (from 1); null for none.
const FilaTrabajo* LineaConMediasHorasEnImportacion(const Importacion& importacion, int& numero)
{
    for (const TablaTrabajo& tabla : importacion.tablas) {
        if (tabla.nombre != "ASIG")
            continue;
        for (std::size_t k = 0; k < tabla.filas.size(); ++k)
            for (const char* campo : {"NHORAS", "SESI", "SESICON"})
                if (ValorDeFila(tabla.filas[k], campo).find(static_cast<char>(CaracterMedia))
                    != std::string_view::npos) {
                    // The number counts rows within the ASIG table only, from 1.
                    numero = static_cast<int>(k) + 1;
                    return &tabla.filas[k];
                }
    }
    return nullptr;
}

} // namespace

fs::path CarpetaOrigen(OrigenImportacion origen, const fs::path& carpetaPrograma,
                       const fs::path& carpetaIntercambio)
{
    // Every source but the 2001 edition reads from the exchange folder.
    if (origen != OrigenImportacion::Gestion2001)
        return carpetaIntercambio;
    const fs::path importacion = ResolverArchivo(carpetaPrograma, "Import");
    // When ResolverArchivo finds no Import entry, the plain path under the program folder is used,
    // and the caller's existence check then reports it.
    return importacion.empty() ? carpetaPrograma / "Import" : importacion;
}

bool LeerImportacion(OrigenImportacion origen, const fs::path& carpeta, int numDias,
                     Importacion& importacion, ErrorIntercambio& error, Avance* avance)
{
    // Both outputs are reset, so nothing of an earlier read survives a failure.
    importacion = Importacion{};
    error = ErrorIntercambio{};
    // The 2001 edition reads ASIG first; the other sources read the four lists, then ASIG for 2002
    // or the group lines, which alone use numDias.
    if (origen == OrigenImportacion::Gestion2001)
        return LeerListas(
            carpeta,
            {ListaAsig(true), ListaNomAsg(true), ListaGrup(true), ListaProf(true), ListaAula(true)},
            importacion, error, avance);
    const std::vector<Lista> listas = {ListaNomAsg(false), ListaGrup(false), ListaProf(false),
                                       ListaAula(false)};
    if (!LeerListas(carpeta, listas, importacion, error, avance))
        return false;
    if (origen == OrigenImportacion::Gestion2002)
        return LeerListas(carpeta, {ListaAsig(false)}, importacion, error, avance);
    return LeerLineasGrupos(carpeta, numDias, importacion, error, avance);
}

int GrabarImportacion(const Importacion& importacion, const fs::path& carpetaPrograma,
                      Interlocutor& usuario)
{
    // The total covers every table, for one progress bar across the whole write.
    int total = 0;
    for (const TablaTrabajo& tabla : importacion.tablas)
        total += static_cast<int>(tabla.filas.size());
    int hecho = 0;
    usuario.Progreso(0, total);
    for (const TablaTrabajo& tabla : importacion.tablas) {
        Cursor cursor;
        // Each working table is emptied before its records are added, so a table in the import
        // with no rows ends up empty.
        bool bien = cursor.Abrir(carpetaPrograma.string(), tabla.nombre) && cursor.Vaciar();
        // The records are built in memory and the table takes them in one
        // write: posting them one by one made every cursor of the table
        // rebuild its rows at each record, a time growing with the square
        // of the rows.
        std::vector<std::string> registros;
        if (bien) {
            TablaDatos& datos = *cursor.Tabla();
            std::unordered_map<std::string, int> campos;
            registros.reserve(tabla.filas.size());
            for (const FilaTrabajo& fila : tabla.filas) {
                std::string registro = datos.RegistroVacio();
                for (const auto& [campo, texto] : fila) {
                    // The field index is looked up once per name for each table.
                    const auto it = campos.try_emplace(campo, datos.Campo(campo)).first;
                    // After the first value that cannot be set, the rest of the record is skipped
                    // and the loop stops after it.
                    bien = bien && datos.PonerValor(registro, it->second, texto);
                }
                if (!bien)
                    break;
                registros.push_back(std::move(registro));
                // Progress is shown every 500 records and again after each table.
                if (++hecho % 500 == 0)
                    usuario.Progreso(hecho, total);
            }
            bien = bien && datos.AnadirVarios(registros) >= 0;
        }
        if (!bien) {
            const fs::path archivo = ArchivoTabla(carpetaPrograma, tabla.nombre);
            // When ArchivoTabla finds no file, the message names the table's expected file in the
            // program folder. Tables written before the failure stay written.
            AvisarNoSeGraba(archivo.empty() ? carpetaPrograma / NombreArchivoTabla(tabla.nombre)
                                            : archivo,
                            usuario);
            usuario.Progreso(0, total);
            return 0;
        }
        usuario.Progreso(hecho, total);
    }
    usuario.Progreso(0, total);
    return 1;
}

int GrabarConexiones(const Importacion& importacion, Interlocutor& usuario)
{
    // Nothing to rewrite: no CONEX was read or no number was given.
    if (importacion.archivoConex.empty() || importacion.ncon.empty())
        return 1;
    const fs::path original = importacion.archivoConex;
    // The numbers go into a copy beside the original, and the copy replaces the original only once
    // all are written. A copy left from an earlier run is removed first.
    const fs::path copia =
        original.parent_path() / (original.stem().string() + "-selvario-nuevo.dbf");
    std::error_code error;
    fs::remove(copia, error);
    bool bien = fs::copy_file(original, copia, error) && !error;
    if (bien) {
        Cursor cursor;
        bien = cursor.AbrirArchivo(copia);
        for (const auto& [registro, numero] : importacion.ncon) {
            if (!bien)
                break;
            // Each record is reached by the bookmark kept at reading, and its NCON is written and
            // posted.
            bien = cursor.IrAMarca(registro) && cursor.Escribir("NCON", numero) && cursor.Grabar();
        }
        if (!bien && cursor.Abierto())
            cursor.CancelarEdicion();
        // The table is flushed even after a failure, and its result joins the earlier one.
        bien = cursor.Volcar() && bien;
        cursor.Cerrar();
    }
    // The copy is forgotten by TablaDatos before it replaces the original, and the original after.
    TablaDatos::Olvidar(copia);
    bien = bien && ReemplazarArchivo(copia, original);
    TablaDatos::Olvidar(original);
    if (!bien) {
        // On any failure the copy is removed and the original stays as it was, unless the
        // replacement itself had already succeeded.
        fs::remove(copia, error);
        AvisarNoSeGraba(original, usuario);
        return 0;
    }
    return 1;
}

int ImportarDatos(OrigenImportacion origen, const fs::path& carpetaPrograma,
                  const fs::path& carpetaIntercambio, PasosImportacion& pasos,
                  Interlocutor& usuario)
{
    const fs::path carpeta = CarpetaOrigen(origen, carpetaPrograma, carpetaIntercambio);
    if (!ExisteCarpeta(carpeta)) {
        AvisarCarpetaAusente(carpeta, usuario);
        return 0;
    }
    // The optional offer to save the current data comes before the notice; refusing it stops the
    // import.
    if (pasos.OfrecerGuardar && !pasos.OfrecerGuardar())
        return 0;
    if (!usuario.Confirmar(Aviso(origen, carpeta)))
        return 0;

    Importacion importacion;
    ErrorIntercambio error;
    {
        // The reading is where a large import spends its time: its progress
        // is shown and the user may stop it, before anything has changed.
        MientrasOcupado ocupado(usuario);
        usuario.Estado(Traducir("SImportando", "Importando"));
        // The stop flag is cleared before each read; Avance watches it through a reference.
        pasos.parar = false;
        Avance avance{usuario, pasos.parar};
        const bool leida = LeerImportacion(origen, carpeta, NumDias, importacion, error, &avance);
        usuario.Estado("");
        usuario.Progreso(0, 0);
        // A stop after a complete read still counts as a failure, so nothing is written.
        if (!leida || pasos.parar) {
            AvisarErrorIntercambio(error, carpeta, usuario);
            return 0;
        }
    }
    // The outside program's connection numbers go first: when they cannot
    // be written nothing of ours has changed yet.
    if (!GrabarConexiones(importacion, usuario))
        return 0;
    // Tables are prepared only after the connections are written; when preparing or writing fails,
    // Restaurar is called when the caller gave one.
    if (pasos.PrepararTablas && !pasos.PrepararTablas()) {
        if (pasos.Restaurar)
            pasos.Restaurar();
        return 0;
    }
    {
        MientrasOcupado ocupado(usuario);
        usuario.Estado(Traducir("SImportando", "Importando"));
        const int grabado = GrabarImportacion(importacion, carpetaPrograma, usuario);
        usuario.Estado("");
        if (!grabado) {
            if (pasos.Restaurar)
                pasos.Restaurar();
            return 0;
        }
    }

    // From here the import has been written, and the model is reset for the new data set.
    HayErrores = 0;
    EmpezarOtrosDatos();
    // Lines of half hours ("4½", "22½") need the switch on from the start:
    // the reader of the data file would turn it on at the next load, and the
    // general parameters keep it on where lines use half hours.
    int numeroMedias = 0;
    const FilaTrabajo* medias = LineaConMediasHorasEnImportacion(importacion, numeroMedias);
    // Set from the import before the general parameters, which the 2002 edition may change. When
    // lines hold half hours and the parameters turned the switch off, the user is told of the
    // first such line and it is turned back on.
    UsarMediasHoras = medias ? 1 : 0;
    if (origen == OrigenImportacion::Gestion2002 && pasos.ParametrosGenerales)
        pasos.ParametrosGenerales();
    if (medias && !UsarMediasHoras) {
        AvisarAsigMediasHoras(usuario, numeroMedias, ValorDeFila(*medias, "ASIG"),
                              ValorDeFila(*medias, "GRUP"), ValorDeFila(*medias, "PROF"));
        UsarMediasHoras = 1;
    }
    // The views show the imported week whole, not the hours the last data
    // set chose.
    AjustarHorasVistas(false);
    const fs::path carpetaDatos = CarpetaDatos.empty() ? CarpetaPrograma : CarpetaDatos;
    // The new data set gets the name anonimo.dat in the data folder, or in the program folder when
    // no data folder is set.
    RutaDatos = (carpetaDatos / "anonimo.dat").string();
    PartirRutaDatos();
    HayDatos = true;
    // All flags are cleared before MostrarDatos, and DatosModificados is set only after it, so the
    // imported set counts as unsaved.
    HaySolucion = SolucionModificada = SolucionOrganizada = DatosModificados = false;
    if (origen != OrigenImportacion::Gestion2001)
        ClavesPendientes = true;
    if (pasos.MostrarDatos)
        pasos.MostrarDatos();
    DatosModificados = true;
    return 1;
}
