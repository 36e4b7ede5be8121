/*
 * Backs the dialog that adds a group and its lines, with the work table asigtemp as scratch space.
 * Abrir forgets the slots handed out so far and empties the work table. Mostrar then fills it from
 * the group's existing lines or from the template's common subjects, and puts the remaining
 * subjects in the list. It also records the level/course in m_nivCur, which the moves to the right
 * filter on, so it must run before them. The Mover methods shift subjects between the list and the
 * work table. CrearGrupo counts every slot it needs before writing the group row, its lines and
 * the missing subject names; the sets of taken slots keep those slots from being handed out twice
 * within one opening.
 */
#include "editing/AnadirGrupo.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/PartesDeLineas.h"
#include "core/Traduccion.h"

#include <algorithm>

namespace {

// A cursor of its own over the file of a data-module view, so the view's
// order, filter and handlers stay as they are.
bool AbrirComo(Cursor& propio, const Cursor& vista, std::string_view indice)
{
    // Opens the view's database and table name afresh and sets the index; false when either step
    // fails.
    return propio.Abrir(vista.BaseDatos(), vista.NombreTabla()) && propio.FijarIndice(indice);
}

// The ID of every row the cursor walks, skipping rows whose ID cell is empty; the walk leaves the
// cursor at Eof.
std::set<int> IdsDe(Cursor& tabla)
{
    std::set<int> ids;
    for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
        if (!tabla.Vacio("ID"))
            ids.insert(tabla.Entero("ID"));
    return ids;
}

// The records of the view in its order, taken before any of them is changed.
std::vector<int> Registros(Cursor& tabla)
{
    // The walk and the later IrAMarca calls need these numbers fixed in advance, because deleting
    // or posting rows may move the view's rows.
    std::vector<int> registros;
    for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
        registros.push_back(tabla.NumeroRegistro());
    return registros;
}

// The first n slots below capacidad that libre() accepts and tomados lacks;
// fewer when there are not so many.
template <typename Libre>
std::vector<int> Huecos(int n, int capacidad, const std::set<int>& tomados,
                        const std::set<int>& enTabla, Libre libre)
{
    // Example: n = 2, capacidad = 5, libre true for all, tomados {0}, enTabla {2}: slots 1 and 3.
    std::vector<int> huecos;
    for (int i = 0; i < capacidad && static_cast<int>(huecos.size()) < n; ++i)
        if (libre(i) && !tomados.count(i) && !enTabla.count(i))
            huecos.push_back(i);
    return huecos;
}

// The columns copied between a line of asig.dbf and a work line; N, ID, ASIG and GRUP are written
// separately.
const char* const CamposLinea[] = {"PROF",    "AULA",     "NALUM",    "NHORAS", "SESI",
                                   "TIPO",    "NCON",     "SESICON",  "NCONFLEX",
                                   "NIVELCON", "EDIFICIO", "PREF"};

} // namespace

// Example: turno "T", nivel "ESO", curso "1", grupo "" gives "TE1".
std::string AbreviaturaPropuesta(std::string_view turno, std::string_view nivel,
                                 std::string_view curso, std::string_view grupo)
{
    std::string abrev;
    for (std::string_view parte : {turno, nivel, curso, grupo})
        if (!parte.empty())
            abrev += parte.front();
    return abrev;
}

AnadirGrupo::AnadirGrupo(TDataMod& dm) : m_dm(dm) {}

bool AnadirGrupo::Abrir()
{
    // Slots handed out by earlier CrearGrupo calls are forgotten here, at each opening.
    m_gruposTomados.clear();
    m_lineasTomadas.clear();
    m_nomAsgTomados.clear();
    Cursor grupos;
    if (!AbrirComo(grupos, m_dm.TablaGrup, "N"))
        return false;
    // Only a table whose single row has an empty ABREV loses that row; a blank row among others
    // stays.
    if (grupos.Cuenta() == 1) {
        grupos.Primero();
        if (grupos.Texto("ABREV").empty())
            grupos.Borrar();
    }
    // The work table is opened only when needed; Limpiar then drops any pending edit and empties
    // it.
    if (!m_dm.TablaAsigTemp.Abierto() && !m_dm.TablaAsigTemp.Abrir())
        return false;
    Limpiar();
    return true;
}

void AnadirGrupo::Limpiar()
{
    // An edit left open is cancelled, not posted, before the table is emptied.
    if (m_dm.TablaAsigTemp.Estado() != EstadoCursor::Navegando)
        m_dm.TablaAsigTemp.CancelarEdicion();
    m_dm.TablaAsigTemp.Vaciar();
    m_optativas.clear();
}

bool AnadirGrupo::AbrirNombresPlantilla(Cursor& nombres)
{
    return AbrirComo(nombres, m_dm.TablaNomAsgPlList, "ABREV");
}

std::string AnadirGrupo::NombreEnPlantilla(Cursor& nombres, const std::string& abrev)
{
    if (nombres.Abierto() && nombres.Buscar(abrev))
        return nombres.Texto("NOMBRE");
    return {};
}

bool AnadirGrupo::AbrirAsignaturasPlantilla(Cursor& plantilla)
{
    if (!AbrirComo(plantilla, m_dm.TablaAsigCurPl, "ABREV"))
        return false;
    // The level/course is copied into the filter, so a later Mostrar with another value does not
    // change a cursor already open.
    const std::string nivCur = m_nivCur;
    plantilla.FijarFiltro(
        [nivCur](const FilaTabla& fila) { return fila.Texto("NIVCUR") == nivCur; });
    return true;
}

void AnadirGrupo::AnadirLinea(const std::string& asig, const std::string& grup,
                              const std::string& nhoras, const std::string& sesiones)
{
    Cursor& trabajo = m_dm.TablaAsigTemp;
    // N continues the work table's count: with 3 active lines the new one gets N = 4. A failed
    // post is cancelled so the cursor does not stay in edit.
    const int filas = trabajo.Tabla() ? trabajo.Tabla()->NumActivos() : 0;
    trabajo.Anadir();
    trabajo.EscribirNumero("N", filas + 1);
    trabajo.Escribir("ASIG", asig);
    trabajo.Escribir("GRUP", grup);
    trabajo.Escribir("NHORAS", nhoras);
    trabajo.Escribir("SESI", sesiones);
    if (!trabajo.Grabar())
        trabajo.CancelarEdicion();
}

void AnadirGrupo::Mostrar(const std::string& abrev, const std::string& nivCur)
{
    // The work table is emptied and m_nivCur is set even for an empty abbreviation, so later moves
    // use the new level/course.
    Limpiar();
    m_nivCur = nivCur;
    Cursor& trabajo = m_dm.TablaAsigTemp;
    if (abrev.empty())
        return;
    Cursor plantilla;
    // When the template cannot be opened, hayPlantilla keeps both template loops from running: the
    // lines and the list stay empty.
    const bool hayPlantilla = AbrirComo(plantilla, m_dm.TablaAsigCurPl, "N");
    if (hayPlantilla)
        plantilla.FijarFiltro(
            [nivCur](const FilaTabla& fila) { return fila.Texto("NIVCUR") == nivCur; });

    // One cursor of the template's names for the whole list: one per
    // subject made the list grow with the square of the template's rows.
    Cursor nombres;
    AbrirNombresPlantilla(nombres);
    Cursor grupos;
    const bool existe = AbrirComo(grupos, m_dm.TablaGrup, "ABREV") && grupos.Buscar(abrev);
    // The work view is suspended while it is filled and resumed at its first row.
    trabajo.Suspender();
    if (!existe) {
        // For a new group, BLOQUE "C" rows become lines carrying the group's abbreviation, and
        // every other subject goes to the list.
        trabajo.FijarIndice("N");
        for (plantilla.Primero(); hayPlantilla && !plantilla.Eof(); plantilla.Siguiente()) {
            const std::string asig = plantilla.Texto("ABREV");
            if (plantilla.Texto("BLOQUE") == "C")
                AnadirLinea(asig, abrev, plantilla.Texto("NHORAS"), plantilla.Texto("SESIONES"));
            else
                m_optativas.push_back({asig, NombreEnPlantilla(nombres, asig)});
        }
    } else {
        // For an existing group, each of its lines is copied with its N and the CamposLinea
        // columns. The set of its subjects keeps those subjects out of the list.
        Cursor lineas;
        std::set<std::string> asignaturas;
        if (AbrirComo(lineas, m_dm.TablaAsig, "GRUP")) {
            lineas.FijarRango(abrev, abrev);
            for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente()) {
                trabajo.Anadir();
                trabajo.EscribirNumero("N", lineas.Entero("N"));
                trabajo.Escribir("ASIG", lineas.Texto("ASIG"));
                trabajo.Escribir("GRUP", lineas.Texto("GRUP"));
                for (const char* campo : CamposLinea)
                    trabajo.Escribir(campo, lineas.Texto(campo));
                if (!trabajo.Grabar())
                    trabajo.CancelarEdicion();
                asignaturas.insert(lineas.Texto("ASIG"));
            }
        }
        trabajo.FijarIndice("ASIG");
        for (plantilla.Primero(); hayPlantilla && !plantilla.Eof(); plantilla.Siguiente()) {
            const std::string asig = plantilla.Texto("ABREV");
            if (!asignaturas.count(asig))
                m_optativas.push_back({asig, NombreEnPlantilla(nombres, asig)});
        }
    }
    trabajo.Primero();
    trabajo.Reanudar();
}

bool AnadirGrupo::MoverDerecha(int fila)
{
    // The template cursor is opened anew for each call, and the list row is erased only after its
    // line has been added.
    if (fila < 0 || fila >= static_cast<int>(m_optativas.size()))
        return false;
    Cursor plantilla;
    if (!AbrirAsignaturasPlantilla(plantilla) || !MoverConPlantilla(plantilla, fila))
        return false;
    m_optativas.erase(m_optativas.begin() + fila);
    return true;
}

bool AnadirGrupo::MoverConPlantilla(Cursor& plantilla, int fila)
{
    // The moved line gets an empty GRUP; CrearGrupo writes the group's abbreviation into every
    // line anyway.
    const std::string& abrev = m_optativas[static_cast<std::size_t>(fila)].abrev;
    if (abrev.empty() || !plantilla.Buscar(abrev))
        return false;
    AnadirLinea(abrev, "", plantilla.Texto("NHORAS"), plantilla.Texto("SESIONES"));
    return true;
}

void AnadirGrupo::MoverTodasDerecha()
{
    // The rows move in order until one cannot, through one cursor over the
    // template and one erase from the list at the end: a cursor and an
    // erase per row made the move grow with the square of the rows.
    Cursor plantilla;
    if (m_optativas.empty() || !AbrirAsignaturasPlantilla(plantilla))
        return;
    int movidas = 0;
    // Example: with 4 rows where row 2 is not in the template, rows 0 and 1 move, movidas = 2, and
    // rows 2 and 3 stay.
    while (movidas < static_cast<int>(m_optativas.size()) && MoverConPlantilla(plantilla, movidas))
        ++movidas;
    m_optativas.erase(m_optativas.begin(), m_optativas.begin() + movidas);
}

bool AnadirGrupo::MoverIzquierda()
{
    Cursor& trabajo = m_dm.TablaAsigTemp;
    // An empty work table (both Eof and Bof) moves nothing.
    if (trabajo.Eof() && trabajo.Bof())
        return false;
    const std::string asig = trabajo.Texto("ASIG");
    if (asig.empty())
        return false;
    Cursor nombresPlantilla;
    AbrirNombresPlantilla(nombresPlantilla);
    std::string nombre = NombreEnPlantilla(nombresPlantilla, asig);
    if (nombre.empty()) {
        Cursor nombres;
        if (AbrirComo(nombres, m_dm.TablaNomAsg, "ABREV") && nombres.Buscar(asig))
            nombre = nombres.Texto("NOMBRE");
    }
    // The name comes from the template, else from Nomasg, and stays empty when neither knows the
    // subject.
    m_optativas.push_back({asig, nombre});
    return trabajo.Borrar();
}

void AnadirGrupo::MoverTodasIzquierda()
{
    Cursor& trabajo = m_dm.TablaAsigTemp;
    // Each move deletes the current row, so the record numbers are taken first. Rows without a
    // subject stay where they are.
    for (int registro : Registros(trabajo))
        if (trabajo.IrAMarca(registro))
            MoverIzquierda();
}

int AnadirGrupo::CrearGrupo(const DatosGrupo& datos, Interlocutor& usuario)
{
    // An empty abbreviation is refused with a warning and 0, before any table is opened.
    if (datos.abrev.empty()) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SFaltaAbrevGrupo", "Escriba la abreviatura del grupo."));
        return 0;
    }
    Cursor grupos, lineas, nombres, nombresPl, trabajo;
    // The work cursor uses the work view's current index, so lines are written in the order the
    // dialog shows. The template's names are optional: without them no subject name is added.
    if (!AbrirComo(grupos, m_dm.TablaGrup, "ABREV") || !AbrirComo(lineas, m_dm.TablaAsig, "GRUP")
        || !AbrirComo(nombres, m_dm.TablaNomAsg, "ABREV")
        || !AbrirComo(trabajo, m_dm.TablaAsigTemp, m_dm.TablaAsigTemp.NombreIndice()))
        return -1;
    const bool hayPlantilla = AbrirComo(nombresPl, m_dm.TablaNomAsgPlList, "ABREV");
    // A pending edit in the work view is posted, or cancelled when posting fails, so the counting
    // below sees the rows as they stand.
    if (m_dm.TablaAsigTemp.Estado() != EstadoCursor::Navegando && !m_dm.TablaAsigTemp.Grabar())
        m_dm.TablaAsigTemp.CancelarEdicion();

    // Everything is counted before anything is written.
    const bool existe = grupos.Buscar(datos.abrev);
    std::vector<int> lineasTrabajo = Registros(trabajo);
    std::vector<std::string> nuevasAsig;
    // Each distinct subject that Nomasg lacks and the template names will take one subject-name
    // slot.
    for (int registro : lineasTrabajo) {
        trabajo.IrAMarca(registro);
        const std::string asig = trabajo.Texto("ASIG");
        if (!asig.empty() && !nombres.Buscar(asig) && hayPlantilla && nombresPl.Buscar(asig)
            && std::find(nuevasAsig.begin(), nuevasAsig.end(), asig) == nuevasAsig.end())
            nuevasAsig.push_back(asig);
    }
    // A new group needs one slot: empty in the model, not taken in this opening, and not an ID in
    // grup.dbf. An existing group keeps its row and needs none.
    const std::vector<int> hueco =
        existe ? std::vector<int>{}
               : Huecos(1, CapGrup, m_gruposTomados, IdsDe(grupos),
                        [](int i) { return VecGrup && VecGrup[i].Id == Ninguno; });
    const int nLineas = static_cast<int>(lineasTrabajo.size());
    // A slot whose deleted line's sessions are still there comes last: the
    // new line takes none of them (the model's read of the lines gives it a
    // new identity and lets them go, OcuparSlotLinea).
    const std::set<int> enTabla = IdsDe(lineas);
    const std::vector<int> huecosLinea = SlotsLineaNuevos(
        nLineas, [&](int i) { return m_lineasTomadas.count(i) > 0 || enTabla.count(i) > 0; });
    const int nNombres = static_cast<int>(nuevasAsig.size());
    const std::vector<int> huecosNombre =
        Huecos(nNombres, CapNomAsg, m_nomAsgTomados, IdsDe(nombres),
               [](int i) { return VecNomAsg && VecNomAsg[i].Id == Ninguno; });
    lineas.FijarRango(datos.abrev, datos.abrev);
    const std::vector<int> viejas = existe ? Registros(lineas) : std::vector<int>{};
    lineas.QuitarRango();
    // The group's old lines are about to be deleted, so they do not count against CapAsig.
    // Example: 100 active lines, 6 old and 8 new give 94 + 8, checked against CapAsig.
    const int filasLineas = lineas.Tabla()->NumActivos() - static_cast<int>(viejas.size());
    // Any shortfall refuses the whole group before anything is written, so no partial group is
    // left behind.
    if ((!existe && (hueco.empty() || grupos.Tabla()->NumActivos() >= CapGrup))
        || static_cast<int>(huecosLinea.size()) < nLineas || filasLineas + nLineas > CapAsig
        || static_cast<int>(huecosNombre.size()) < nNombres
        || nombres.Tabla()->NumActivos() + nNombres > CapNomAsg) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SNoCabeGrupo", "No queda sitio para el grupo, sus líneas o "
                                                "sus asignaturas: no se ha creado."));
        return 0;
    }

    // The slots and numbers are given here: the data module's handlers keep out.
    m_dm.GrabandoTablas = 1;
    // The data module's group view is suspended while grup.dbf changes through the own cursor; it
    // is resumed and GrabandoTablas cleared at the end.
    m_dm.TablaGrup.Suspender();
    // The old lines are deleted first, so the new lines' N values count only the remaining rows.
    for (int registro : viejas)
        if (lineas.IrAMarca(registro))
            lineas.Borrar();
    if (!existe) {
        const int filas = grupos.Tabla()->NumActivos();
        // Both grids of the new row start as 200 dots. N = 10 × (rows + 1): with 7 groups the new
        // one gets 80.
        const std::string libres(200, '.');
        grupos.Anadir();
        grupos.EscribirNumero("N", 10.0 * (filas + 1));
        grupos.EscribirNumero("ID", hueco.front());
        grupos.Escribir("ABREV", datos.abrev);
        grupos.Escribir("TURNO", datos.turno);
        grupos.Escribir("NIVEL", datos.nivel);
        grupos.Escribir("CURSO", datos.curso);
        grupos.Escribir("GRUPO", datos.grupo);
        grupos.Escribir("CUAD1", libres);
        grupos.Escribir("CUAD2", libres);
        if (grupos.Grabar())
            m_gruposTomados.insert(hueco.front());
        else
            grupos.CancelarEdicion();
    }
    std::size_t siguienteNombre = 0;
    // Line k takes slot huecosLinea[k] and N = active lines + 1, counted again after each append.
    for (std::size_t k = 0; k < lineasTrabajo.size(); ++k) {
        trabajo.IrAMarca(lineasTrabajo[k]);
        const std::string asig = trabajo.Texto("ASIG");
        const int filas = lineas.Tabla()->NumActivos();
        lineas.Anadir();
        lineas.EscribirNumero("N", filas + 1);
        lineas.EscribirNumero("ID", huecosLinea[k]);
        lineas.Escribir("ASIG", asig);
        lineas.Escribir("GRUP", datos.abrev);
        for (const char* campo : CamposLinea)
            lineas.Escribir(campo, trabajo.Texto(campo));
        if (lineas.Grabar())
            m_lineasTomadas.insert(huecosLinea[k]);
        else
            lineas.CancelarEdicion();
        // Once a subject's name has been added, Nomasg finds it, so a subject on several lines
        // adds its name once.
        if (asig.empty() || nombres.Buscar(asig) || !hayPlantilla || !nombresPl.Buscar(asig)
            || siguienteNombre >= huecosNombre.size())
            continue;
        const int k2 = huecosNombre[siguienteNombre++];
        const int filasNombres = nombres.Tabla()->NumActivos();
        nombres.Anadir();
        nombres.EscribirNumero("N", filasNombres + 1);
        nombres.EscribirNumero("ID", k2);
        nombres.Escribir("ABREV", asig);
        nombres.Escribir("ABREV8", nombresPl.Texto("ABREV8"));
        nombres.Escribir("NOMBRE", nombresPl.Texto("NOMBRE"));
        nombres.EscribirNumero("POND", nombresPl.Entero("POND"));
        // The background colour is computed from the name's slot by ColorConex.
        nombres.Escribir("COLORFONDO", std::to_string(ColorConex(k2)));
        nombres.EscribirNumero("ESTILOFOND", 4);
        nombres.Escribir("COLORFUENT", "0");
        if (nombres.Grabar())
            m_nomAsgTomados.insert(k2);
        else
            nombres.CancelarEdicion();
    }
    // The data set's subject names numbered in abbreviation order.
    int n = 1;
    // Walks Nomasg in ABREV order and gives each row its rank; only rows whose N differs are
    // rewritten. Example: a name inserted second alphabetically moves every later row up by one.
    for (int registro : Registros(nombres))
        if (nombres.IrAMarca(registro)) {
            if (nombres.Entero("N") != n && (!nombres.EscribirNumero("N", n) || !nombres.Grabar()))
                nombres.CancelarEdicion();
            ++n;
        }
    m_dm.TablaGrup.Reanudar();
    m_dm.GrabandoTablas = 0;
    return 1;
}
