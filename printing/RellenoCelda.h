#pragma once

// The cell filler of the timetable printouts: writes what one half of a
// timetable cell holds (its sessions, one per line, or its free text) into a
// band, as labels at the places the view's cell layout gives and with the
// subject's colours. The printouts place the cells (the single one by day
// and hour row, the multiple one by column); the filler writes inside the
// cell whose top-left corner they give. Field texts come from the solution
// window's field logic (TextoCampo), so sheet and screen say the same.

#include "printing/Informe.h"

#include "core/Configuracion.h"
#include "core/Modelo.h"

#include <cstdint>

// The fonts of a timetable printout: the report's font is the layout's text
// font, black unless printed in colour (Color on, Borrador off); then one
// font per field of the layout, written into fuentesCampo. Answers the index
// of the Arial 8 font of the page header.
int FuentesDeHorario(const ConfigCelda& config, Informe& informe,
                     int (&fuentesCampo)[SlotsCelda]);

class Relleno
{
public:
    // vista: 1 to 6; lineas: lines of the first half (NumLineas);
    // anchoColumna: a day's (single) or an hour's (multiple) column, CW.
    // cuadro: the multiple printout, whose line frames reach 2 pixels
    // further left and whose "Dura" is the printed cell's own time.
    Relleno(int vista, const ConfigCelda& config, const int (&fuentesCampo)[SlotsCelda], int lineas,
            double anchoColumna, bool cuadro);

    // The band written into and the timetable (index into the view's array).
    void Empezar(Banda& banda, int entidad);

    RegEntidad* Vector() const { return m_vector; }
    int Entidad() const { return m_e; }
    // The part in cell c of the week of the timetable, -1 free or damaged.
    int ParteDeCelda(int c) const;

    // Fills half mitad (0 first, 1 second half hour) of half-hour cell celda
    // of day d, in the cell whose top-left corner is (x, y): the free text
    // libre when the half holds no part, else every part of the ring that
    // stands at that cell, one line each; a half with nothing written gets
    // its "Pref" mark. Answers the lines used.
    int Contenido(double x, double y, int d, int celda, int mitad, int libre);

private:
    int TextoCelda(int p, double x, double y, int d, int linea, int celda);
    void FondoLinea(double x, double y, int linea, std::int32_t color, EstiloBrocha brocha);

    int m_vista;
    const ConfigCelda& m_config;
    const int (&m_fuentesCampo)[SlotsCelda];
    int m_lineas;
    double m_anchoColumna;
    bool m_cuadro;
    RegEntidad* m_vector;
    bool m_color = false;
    bool m_acumular = false;
    Banda* m_banda = nullptr;
    int m_e = 0;
};
