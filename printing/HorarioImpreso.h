#pragma once

// The single-timetable printout: one timetable of a teacher, group or room
// per record of the view's table, each a detail band with a title block,
// the grid of days by hour rows with the sessions written into its cells as
// the view's cell layout prescribes, and on request the comment and the list
// of subjects. The cell texts come from the solution window's field logic
// (TextoCampo), so the sheet and the screen say the same.

#include "printing/Informe.h"

#include "core/Configuracion.h"

#include <string>
#include <string_view>
#include <vector>

class Interlocutor;
class MedidorTexto;
struct RegEntidad;

// What the selection dialog of the timetable printouts settles.
struct SeleccionImpresion
{
    Orientacion orientacion = Orientacion::Vertical;
    Papel papel = Papel::A4;
    bool soloActual = false; // only the timetable current in the solution window
    int desde = 0;           // running numbers, both at least 1 to count
    int hasta = 0;
    std::string lista;        // ",AB1,AB2," abbreviations (case counts)
    std::string departamento; // teachers of this department only
};

struct PeticionHorario
{
    int vista = 1; // VistaProf, VistaGrup or VistaAula
    // The view's cell layout record; its HastaHora is lowered to NumHoras.
    ConfigCelda* config = nullptr;
    // The ABREV of every record of the view's table, in the table's order.
    std::vector<std::string> registros;
    std::string actual; // abbreviation of the solution window's timetable
    SeleccionImpresion seleccion;
};

// The measures of the grid, in pixels, from the cell layout and the fonts.
struct GeometriaHorario
{
    int filas = 0;           // hour rows shown
    int lineas = 1;          // NumLineas, 1 to 10
    int lineasMitad2 = 0;    // lines of the second half: NumLineas with half hours
    double altoTexto = 0;    // H: height of "O" + 2
    double anchoLetra = 0;   // W: width of "O"
    double altoFila = 0;     // RH
    double anchoDia = 0;     // CW
    double altoCabecera = 0; // HH
    double anchoHora = 0;    // HW
    double arribaRejilla = 0;
    double arribaLista = 0;   // top of the subject list
    double altoNecesario = 0; // T
    int filasLista = 0;       // rows of the subject list (ContarLineasLista)
    int columnas = 1;         // timetables side by side
};

// Clamps the record's hour range (HastaHora lowered to NumHoras is written
// back, DesdeHora raised to 1) and measures the grid for a sheet.
GeometriaHorario MedirHorarioImpreso(ConfigCelda& config, int vista, const Informe& informe,
                                     MedidorTexto& medidor);

// Whether the selection prints the timetable abrev (entidad: its record, or
// null when the abbreviation names none) seen as the running number numero;
// actual is the solution window's timetable. The first rule that applies:
// only the current one, the range (both numbers at least 1), the list, the
// department (teacher views; DEPART without regard to case).
bool HorarioSeleccionado(const SeleccionImpresion& seleccion, int vista, std::string_view abrev,
                         std::string_view actual, int numero, const RegEntidad* entidad);

// 2 + the most assignment lines naming one entity of the view in their
// GRUP, PROF or AULA; 2 with no entities.
int ContarLineasLista(int vista);

// Builds the whole report: page header, one detail band per selected record
// whose abbreviation names a timetable (a record that names none is left
// out). Reads the model, the printed words and (with Comentarios) the
// comments file through usuario; writes only the clamped HastaHora.
Informe ConstruirInformeHorario(const PeticionHorario& peticion, MedidorTexto& medidor,
                                Interlocutor& usuario);
