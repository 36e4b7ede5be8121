/*
 * Exports the model to dBase tables for a management program, in two forms. ExportarGestion2001
 * copies the working tables into an Export folder of the program folder and refills Soluc there
 * from the sessions. ExportarGestion2002 reads the four exchange lists and collects the working
 * records whose key each list lacks. It checks their numbers and code page and refuses tables with
 * a production index. Only then does it append the records, copy and refill Soluc, and update or
 * add the day-and-hour rows. A failing step is reported through the Interlocutor and returns 0;
 * success reports the process finished and returns 1.
 */
#include "tables/Exportar.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"
#include "tables/Intercambio.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Rutas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A real index of an array of capacidad records: neither none (29999) nor
// undetermined (29998), and inside the array.
bool Real(std::int32_t i, int capacidad)
{
    // Negative indices, 29998 and above, and indices at or past the capacity all fail. For
    // example, 5 with a capacity of 5 is not real.
    return i >= 0 && i < 29998 && i < capacidad;
}

void ProcesoTerminado(Interlocutor& usuario)
{
    usuario.Avisar(Titulo::Informacion, Traducir("SProcesoFin", "Proceso terminado"));
}

// Copies a file byte for byte over destino (through a temporary file).
bool CopiarComprobado(const fs::path& destino, const fs::path& origen)
{
    // The whole source is read into memory. A missing source or a read error returns false before
    // the destination is touched.
    std::ifstream f(origen, std::ios::binary);
    if (!f)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        return false;
    // The destination is passed to TablaDatos::Olvidar before it is written over. Success requires
    // EscribirArchivo to return exactly 1.
    TablaDatos::Olvidar(destino);
    return EscribirArchivo(destino, bytes.data(), bytes.size()) == 1;
}

// The file nombre of carpeta in whatever case it is spelled there, or the
// path it gets when created.
fs::path Destino(const fs::path& carpeta, const std::string& nombre)
{
    const fs::path existente = ResolverArchivo(carpeta, nombre);
    return existente.empty() ? carpeta / nombre : existente;
}

// Copies the named files of the program folder that exist into carpeta.
bool CopiarTablas(const fs::path& carpetaPrograma, const fs::path& carpeta,
                  std::initializer_list<const char*> nombres, Interlocutor& usuario)
{
    for (const char* nombre : nombres) {
        // Names missing from the program folder are skipped. The first failed copy is reported and
        // stops the rest; files already copied stay.
        const fs::path origen = ResolverArchivo(carpetaPrograma, nombre);
        if (origen.empty())
            continue;
        if (!CopiarComprobado(Destino(carpeta, origen.filename().string()), origen)) {
            AvisarNoSeGraba(carpeta / origen.filename(), usuario);
            return false;
        }
    }
    return true;
}

// The text of ANSI bytes in a table's code page; false when a character has
// no byte there.
bool EnCodigo(std::string& texto, CodigoTabla codigo)
{
    for (char& c : texto) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 are kept on every page, and every byte is kept on an ANSI page. A table
        // of page Otro fails on the first byte of 0x80 or above.
        if (b < 0x80 || codigo == CodigoTabla::Ansi)
            continue;
        if (codigo == CodigoTabla::Otro)
            return false;
        int oem = -1;
        // On the remaining page, the byte from 0x80 to 0xFF that Cp850AAnsi maps to the ANSI byte
        // replaces it. The lowest such byte wins, and none means the text cannot be written.
        for (int k = 0x80; k < 0x100 && oem < 0; ++k)
            if (Cp850AAnsi(static_cast<unsigned char>(k)) == b)
                oem = k;
        if (oem < 0)
            return false;
        c = static_cast<char>(oem);
    }
    return true;
}

// Records to be added to one exchange table: field names and texts.
struct Altas
{
    // The exchange table as read; Existe() false means the folder has none.
    TablaExterna tabla;
    // Exchange field names, in the same order as the texts of each row in filas.
    std::vector<std::string> campos;
    std::vector<std::vector<std::string>> filas;
};

// One of the four lists: the exchange table, its key field and the exchange
// fields written from the working fields.
struct ListaExportada
{
    const char* tabla;
    const char* clave;
    // Each pair names the exchange field first and the working field it is written from second.
    std::vector<std::pair<const char*, const char*>> campos; // exchange <- working
    const char* trabajo;
};

const std::vector<ListaExportada>& ListasExportadas()
{
    static const std::vector<ListaExportada> listas = {
        {"AsigNomt", "COD", {{"NOMBRE", "NOMBRE"}, {"COD", "ABREV"}, {"CODLARGO", "ABREV8"}},
         "NOMASG"},
        {"GRUPOST", "ABREV",
         {{"ABREV", "ABREV"}, {"TURNO", "TURNO"}, {"NIVEL", "NIVEL"}, {"CURSO", "CURSO"},
          {"GRUPO", "GRUPO"}},
         "GRUP"},
        {"proft", "ABREV", {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"DEPART", "DEPART"}},
         "PROF"},
        {"AULAT", "ABREV", {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"EDIFICIO", "EDIFICIO"}},
         "AULA"},
    };
    return listas;
}

// Reads one list's exchange table and the working table and collects the
// working records whose abbreviation the exchange table lacks.
bool PrepararLista(const ListaExportada& lista, const fs::path& carpetaPrograma,
                   const fs::path& carpeta, Altas& altas, ErrorIntercambio& error,
                   fs::path& carpetaError)
{
    // Each exchange field is asked for as text. altas.campos follows lista.campos, and so do the
    // working fields asked below, so each collected row's texts line up with altas.campos.
    std::vector<CampoPedido> pedidos;
    for (const auto& [externo, trabajo] : lista.campos) {
        pedidos.push_back({externo, ClaseCampo::Texto});
        altas.campos.push_back(externo);
    }
    // carpetaError follows the folder being read, so an error message names the right one.
    carpetaError = carpeta;
    if (!LeerTablaExterna(carpeta, lista.tabla, pedidos, altas.tabla, error))
        return false;
    // A missing exchange table is not an error. Nothing is collected for it, and the later steps
    // skip it.
    if (!altas.tabla.Existe())
        return true;
    std::vector<CampoPedido> pedidosTrabajo;
    for (const auto& [externo, trabajo] : lista.campos)
        pedidosTrabajo.push_back({trabajo, ClaseCampo::Texto});
    TablaExterna trabajo;
    carpetaError = carpetaPrograma;
    if (!LeerTablaExterna(carpetaPrograma, lista.trabajo, pedidosTrabajo, trabajo, error))
        return false;
    // The set starts with every exchange key. Inserting each working key both tests and records
    // it, so a key repeated in the working table is added once. Exchange keys {A, B} and working
    // keys {B, C, C} add a single row, C.
    std::set<std::string> claves;
    for (int r = 0; r < altas.tabla.NumFilas(); ++r)
        claves.insert(altas.tabla.Texto(r, lista.clave));
    std::string claveTrabajo;
    for (const auto& [externo, campoTrabajo] : lista.campos)
        if (std::string_view(externo) == lista.clave)
            claveTrabajo = campoTrabajo;
    for (int r = 0; r < trabajo.NumFilas(); ++r) {
        if (!claves.insert(trabajo.Texto(r, claveTrabajo)).second)
            continue;
        altas.filas.push_back(trabajo.filas[r]);
    }
    return true;
}

// Checks that every added text fits the exchange table's code page and its
// number fields, converting the texts.
bool ComprobarAltas(Altas& altas, ErrorIntercambio& error)
{
    if (!altas.tabla.Existe() || altas.filas.empty())
        return true;
    const CodigoTabla codigo = CodigoDeTabla(altas.tabla.archivo);
    const std::shared_ptr<TablaDatos> datos = TablaDatos::Abrir(altas.tabla.archivo);
    if (!datos) {
        error = {FalloTabla::NoSeLee, altas.tabla.nombre, {}, 0};
        return false;
    }
    for (auto& fila : altas.filas)
        for (std::size_t k = 0; k < altas.campos.size(); ++k) {
            const int campo = datos->Campo(altas.campos[k]);
            // A field the table lacks is treated as character. Number fields (N or F) must read as
            // numbers. Texts are converted in place, and the first bad field stops the whole
            // check.
            const char tipo = campo >= 0 ? datos->Campos()[campo].tipo : 'C';
            double numero = 0;
            if ((tipo == 'N' || tipo == 'F') && !LeerNumero(fila[k], numero)) {
                error = {FalloTabla::ClaseCampo, altas.tabla.nombre, altas.campos[k], 0};
                return false;
            }
            if (!EnCodigo(fila[k], codigo)) {
                error = {FalloTabla::CodigoPagina, altas.tabla.nombre, altas.campos[k], 0};
                return false;
            }
        }
    return true;
}

bool GrabarAltas(const Altas& altas)
{
    if (!altas.tabla.Existe() || altas.filas.empty())
        return true;
    Cursor cursor;
    // One failed write stops the remaining rows and cancels the pending edit. Volcar runs first in
    // the final test, so it is called even after a failure, and success needs both.
    bool bien = cursor.AbrirArchivo(altas.tabla.archivo);
    for (const auto& fila : altas.filas) {
        if (!bien)
            break;
        cursor.Anadir();
        for (std::size_t k = 0; k < altas.campos.size(); ++k)
            bien = bien && cursor.Escribir(altas.campos[k], fila[k]);
        bien = bien && cursor.Grabar();
    }
    if (!bien && cursor.Abierto())
        cursor.CancelarEdicion();
    return cursor.Volcar() && bien;
}

// The start of the hour row k, its duration and the texts of one day and
// hour of the week.
struct DiaHora
{
    std::string dia, hora, diho, textoDia, desde, hasta, minutos;
};

std::vector<DiaHora> DiasYHoras()
{
    std::vector<DiaHora> lista;
    // With half hours each row of TablaHoras is an hour; otherwise every second row is. hora
    // numbers the rows taken one after another: k = 0, 2, 4 give hours 1, 2, 3.
    const int paso = UsarMediasHoras ? 1 : 2;
    // Days stop at 7 and rows stop at 2 * NumHoras or the table's size, whichever comes first.
    for (int d = 1; d <= NumDias && d <= 7; ++d)
        for (int k = 0; k < 2 * NumHoras && k < NumFilasHoras; k += paso) {
            const FilaHoras& fila = TablaHoras[k];
            DiaHora dh;
            dh.dia = std::to_string(d);
            dh.hora = std::to_string(k / paso + 1);
            // DIHO is the day and hour texts joined: day 2, hour 3 gives "23".
            dh.diho = dh.dia + dh.hora;
            dh.textoDia = std::string(TextoDe(NombresDias[d - 1]));
            dh.desde = std::string(TextoDe(fila.Inicio));
            dh.minutos = std::string(TextoDe(fila.Duracion));
            // HoraHasta may return an empty text; HORAHASTA is then not written.
            dh.hasta = HoraHasta(dh.desde, dh.minutos);
            lista.push_back(dh);
        }
    return lista;
}

bool ActualizarDiasHoras(const TablaExterna& tabla, CodigoTabla codigo)
{
    Cursor cursor;
    bool bien = cursor.AbrirArchivo(tabla.archivo);
    // Each entry is copied because its day text is converted in place.
    for (DiaHora dh : DiasYHoras()) {
        if (!bien)
            break;
        // A day name that does not fit the table's code page stops the update.
        bien = EnCodigo(dh.textoDia, codigo);
        const auto escribir = [&](bool nuevo) {
            // Only new rows get DIA, HORA and DIHO. Existing rows keep theirs and get just the
            // texts and times.
            if (nuevo)
                bien = bien && cursor.Escribir("DIA", dh.dia) && cursor.Escribir("HORA", dh.hora)
                       && cursor.Escribir("DIHO", dh.diho);
            bien = bien && cursor.Escribir("TEXTODIA", dh.textoDia)
                   && cursor.Escribir("HORADESDE", dh.desde)
                   && (dh.hasta.empty() || cursor.Escribir("HORAHASTA", dh.hasta))
                   && cursor.Escribir("MINUTOS", dh.minutos) && cursor.Grabar();
        };
        bool hallado = false;
        // Every row with the same DIA and HORA is updated, not only the first. A day and hour
        // found in no row is appended.
        for (int r = 0; r < tabla.NumFilas() && bien; ++r) {
            if (tabla.Texto(r, "DIA") != dh.dia || tabla.Texto(r, "HORA") != dh.hora)
                continue;
            hallado = true;
            bien = cursor.IrAMarca(tabla.registros[r]) && cursor.Editar();
            escribir(false);
        }
        if (!hallado && bien) {
            cursor.Anadir();
            escribir(true);
        }
    }
    if (!bien && cursor.Abierto())
        cursor.CancelarEdicion();
    return cursor.Volcar() && bien;
}

} // namespace

int LlenarTablaSoluc(const fs::path& carpeta)
{
    // Soluc is created from the "soluc" definition when the folder lacks it. A missing definition
    // or a failed creation returns 0.
    if (ArchivoTabla(carpeta, "Soluc.dbf").empty()) {
        const DefTabla* soluc = BuscarDefTabla("soluc");
        if (!soluc || !CrearTabla(carpeta, "Soluc.dbf", soluc->campos, soluc->indices))
            return 0;
    }
    Cursor cursor;
    // The table is emptied and then refilled from the sessions.
    if (!cursor.Abrir(carpeta.string(), "Soluc.dbf") || !cursor.Vaciar())
        return 0;
    const int celdasDia = 2 * NumHoras;
    bool bien = true;
    // A null session ends the walk, and sessions whose Asig is 29999 (none) are skipped.
    for (int i = 0; i <= UltimaSesion && bien; ++i) {
        const RegSesion* s = PtrSesion(i);
        if (!s)
            break;
        if (s->Asig == 29999)
            continue;
        const auto abrev = [](const RegEntidad* vec, std::int32_t k, int cap) {
            return Real(k, cap) ? std::string(TextoDe(vec[k].ABREV)) : std::string();
        };
        // For teachers and rooms, the reassigned value is used first, then the session's own, then
        // the assigned one. Groups have no assigned fallback. An index that is not real writes an
        // empty abbreviation.
        const std::int32_t prof = Real(s->ProfReasig, CapProf) ? s->ProfReasig
                                  : Real(s->Prof, CapProf)     ? s->Prof
                                                               : s->ProfAsignado;
        const std::int32_t grup = Real(s->GrupReasig, CapGrup) ? s->GrupReasig : s->Grup;
        const std::int32_t aula = Real(s->AulaReasig, CapAula) ? s->AulaReasig
                                  : Real(s->Aula, CapAula)     ? s->Aula
                                                               : s->AulaAsignada;
        cursor.Anadir();
        bien = cursor.Escribir("ASIG", Real(s->NomAsg, CapNomAsg)
                                           ? std::string(TextoDe(VecNomAsg[s->NomAsg].ABREV))
                                           : std::string())
               && cursor.Escribir("PROF", abrev(VecProf, prof, CapProf))
               && cursor.Escribir("CODGRUPO", abrev(VecGrup, grup, CapGrup))
               && cursor.Escribir("AULA", abrev(VecAula, aula, CapAula));
        // Turn, level, course and group texts are written only for a real group.
        if (bien && Real(grup, CapGrup)) {
            const RegEntidad& g = VecGrup[grup];
            bien = cursor.Escribir("TURNO", TextoDe(g.TURNO))
                   && cursor.Escribir("NIVEL", TextoDe(g.NIVEL))
                   && cursor.Escribir("CURSO", TextoDe(g.CURSO))
                   && cursor.Escribir("GRUPO", TextoDe(g.GRUPO));
        }
        int dia = 0;
        float hora = 0.0f;
        // A day has 2 * NumHoras half-hour cells. With NumHoras 6 there are 12, and Posicion 14
        // gives day 2 and hour (2 + 2) * 0.5 = 2.0. An unplaced session (negative position) gets
        // day 0 and hour 0.
        if (s->Posicion >= 0 && celdasDia > 0) {
            dia = s->Posicion / celdasDia + 1;
            hora = static_cast<float>((s->Posicion % celdasDia) + 2) * 0.5f;
        }
        // SESIONES is the duration in half-hour units halved: a Duracion of 3 gives 1.5.
        bien = bien && cursor.EscribirNumero("DIA", dia) && cursor.EscribirNumero("HORA", hora)
               && cursor.EscribirNumero("SESIONES", static_cast<float>(s->Duracion) * 0.5f)
               && cursor.Grabar();
    }
    // A failure cancels the pending record. Volcar is still called, and success needs both.
    if (!bien)
        cursor.CancelarEdicion();
    return cursor.Volcar() && bien ? 1 : 0;
}

std::string HoraHasta(const std::string& inicio, const std::string& minutos)
{
    int h = 0, m = 0, s = 0;
    char resto = 0;
    // "08:30" reads 2 values and "08:30:15" reads 3. Anything after the seconds makes 4 and is
    // rejected, as is "8.30", which reads only 1. Values out of range also give an empty text.
    const int leidos = std::sscanf(inicio.c_str(), "%d:%d:%d%c", &h, &m, &s, &resto);
    if (leidos < 2 || leidos > 3 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return {};
    const int desde = h * 60 + m;
    // A start of 00:00 with no seconds gives an empty text.
    if (desde == 0 && s == 0)
        return {};
    double duracion = 0;
    if (!LeerNumero(minutos, duracion))
        duracion = 0;
    // A time of day: past midnight it goes round.
    int hasta = (desde + static_cast<int>(duracion)) % (24 * 60);
    // A negative duration that goes below midnight is brought back into the day.
    if (hasta < 0)
        hasta += 24 * 60;
    char texto[8];
    std::snprintf(texto, sizeof texto, "%02d:%02d", hasta / 60, hasta % 60);
    return texto;
}

int ExportarGestion2001(const fs::path& carpetaPrograma, Interlocutor& usuario)
{
    // A cancelled confirmation returns 0 with no message.
    if (!usuario.Confirmar(Traducir("SExportar",
                                    "En el directorio EXPORT (hijo del directorio del programa)\n"
                                    "Se grabarán los siguientes archivos DBase:\n"
                                    "NomAsg - Nombres de asignaturas\n"
                                    "Prof   - Profesores\n"
                                    "Grup   - Grupos\n"
                                    "Aula   - Aulas\n"
                                    "Asig   - Asignaturas\n"
                                    "Soluc  - Solución")))
        return 0;
    MientrasOcupado ocupado(usuario);
    TablaDatos::VolcarTodas();
    // An existing Export folder is used whatever the case of its name. Otherwise it is created; a
    // creation error is ignored and only the folder's existence is checked.
    fs::path carpeta = ResolverArchivo(carpetaPrograma, "Export");
    if (carpeta.empty()) {
        carpeta = carpetaPrograma / "Export";
        std::error_code error;
        fs::create_directory(carpeta, error);
        if (!ExisteCarpeta(carpeta)) {
            AvisarNoSeGraba(carpeta, usuario);
            return 0;
        }
    }
    // Tables and their .mdx files are copied first; Soluc is then refilled in the copy.
    if (!CopiarTablas(carpetaPrograma, carpeta,
                      {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf", "soluc.dbf",
                       "nomasg.mdx", "prof.mdx", "grup.mdx", "aula.mdx", "asig.mdx", "soluc.mdx"},
                      usuario))
        return 0;
    if (!LlenarTablaSoluc(carpeta)) {
        AvisarNoSeGraba(carpeta / "Soluc.dbf", usuario);
        return 0;
    }
    ProcesoTerminado(usuario);
    return 1;
}

int ExportarGestion2002(const fs::path& carpetaPrograma, const fs::path& carpetaIntercambio,
                        Interlocutor& usuario)
{
    // The exchange folder must already exist; it is never created.
    if (!ExisteCarpeta(carpetaIntercambio)) {
        AvisarCarpetaAusente(carpetaIntercambio, usuario);
        return 0;
    }
    if (!usuario.Confirmar(RellenarTexto(
            TraducirFormato("SExportar2", "En el directorio %s\n"
                                          "Se grabarán los siguientes archivos DBase:\n"
                                          "Asignomt - Nombres de asignaturas\n"
                                          "Proft   - Profesores\n"
                                          "Grupt   - Grupos\n"
                                          "Aulat   - Aulas\n"
                                          "DiasHorast   - Dias y horas\n"
                                          "Soluc  - Solución"),
            {TextoCarpeta(carpetaIntercambio)})))
        return 0;
    MientrasOcupado ocupado(usuario);
    TablaDatos::VolcarTodas();

    // Everything is read and checked before anything is written.
    std::vector<Altas> altas(ListasExportadas().size());
    ErrorIntercambio error;
    fs::path carpetaError = carpetaIntercambio;
    // The first list that fails to read or check is reported, and the export stops before anything
    // is written.
    for (std::size_t k = 0; k < altas.size(); ++k)
        if (!PrepararLista(ListasExportadas()[k], carpetaPrograma, carpetaIntercambio, altas[k],
                           error, carpetaError)
            || !ComprobarAltas(altas[k], error)) {
            AvisarErrorIntercambio(error, carpetaError, usuario);
            return 0;
        }
    TablaExterna diasHoras;
    if (!LeerTablaExterna(carpetaIntercambio, "DiasHorast",
                          {{"DIA", ClaseCampo::Texto},
                           {"HORA", ClaseCampo::Texto},
                           {"DIHO", ClaseCampo::Texto},
                           {"TEXTODIA", ClaseCampo::Texto},
                           {"HORADESDE", ClaseCampo::Texto},
                           {"HORAHASTA", ClaseCampo::Texto},
                           {"MINUTOS", ClaseCampo::Texto}},
                          diasHoras, error)) {
        AvisarErrorIntercambio(error, carpetaIntercambio, usuario);
        return 0;
    }

    // The other program keeps an index beside a table whose header says so;
    // records added or changed here would not be in it, and that program
    // would show wrong or missing records. The index is not written here:
    // such a table stops the export before anything is written.
    std::string indexadas;
    const auto indexada = [&](const TablaExterna& tabla) {
        if (tabla.Existe() && TieneIndiceProduccion(tabla.archivo))
            indexadas += "\n" + TextoCarpeta(tabla.archivo);
    };
    // Only lists that will get new rows are checked for an index. The day-and-hour table is always
    // checked.
    for (const Altas& lista : altas)
        if (!lista.filas.empty())
            indexada(lista.tabla);
    indexada(diasHoras);
    if (!indexadas.empty()) {
        usuario.Avisar(
            Titulo::Atencion,
            RellenarTexto(TraducirFormato("SIndiceIntercambio",
                                          "Estas tablas tienen un índice de producción (.mdx) que "
                                          "la exportación no puede poner al día:%s\n"
                                          "No se ha grabado nada. Reconstruya o quite su índice "
                                          "en el programa de gestión y vuelva a exportar."),
                          {indexadas}));
        return 0;
    }

    // Lists are written in order. A failure leaves the lists written before it in place.
    for (const Altas& lista : altas)
        if (!GrabarAltas(lista)) {
            AvisarNoSeGraba(lista.tabla.archivo, usuario);
            return 0;
        }
    // Soluc and its index are copied into the exchange folder and then refilled there.
    if (!CopiarTablas(carpetaPrograma, carpetaIntercambio, {"SOLUC.DBF", "SOLUC.MDX"}, usuario))
        return 0;
    if (!LlenarTablaSoluc(carpetaIntercambio)) {
        AvisarNoSeGraba(carpetaIntercambio / "Soluc.dbf", usuario);
        return 0;
    }
    // The day-and-hour table is updated only when it exists, in its own code page.
    if (diasHoras.Existe()
        && !ActualizarDiasHoras(diasHoras, CodigoDeTabla(diasHoras.archivo))) {
        AvisarNoSeGraba(diasHoras.archivo, usuario);
        return 0;
    }
    ProcesoTerminado(usuario);
    return 1;
}
