#pragma once

// The solution windows of the edit-sequence harness (Edicion.cpp), as the
// user leaves them between operations: the docked window (0), whose picks
// the configuration keeps, and a floating one (1). Each has a cursor of its
// own over the working tables of teachers, groups and rooms, which the user
// sorts and walks with the navigator, and a pick in each of its six views
// (solution/SeleccionVista). After every operation each view is laid out as
// the window shows it, and each pick must still be the cell the user
// picked, drawn selected where the grid shows it and acted on by the
// commands there, or have been let go because the view no longer shows it.

#include "fuzz/Comun.h"
#include "fuzz/ComprobacionesEdicion.h"

#include "solution/CeldaSoluc.h"
#include "solution/SeleccionVista.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace fuzz {

class VentanasSoluc
{
public:
    static constexpr int NumVentanas = 2;

    // The session each pick holds is followed with the others, as each
    // window registers its own.
    VentanasSoluc()
    {
        for (Ventana& v : m_ventanas)
            for (SeleccionVista& s : v.selecciones)
                RegistrarRetenida(&s.sesion);
    }
    VentanasSoluc(const VentanasSoluc&) = delete;
    VentanasSoluc& operator=(const VentanasSoluc&) = delete;

    // The windows opened anew on the data set as it is (a data set opened,
    // a state recovered): their cursors on the first row in number order,
    // their picks those the configuration keeps.
    void Abrir()
    {
        static const char* const archivos[3] = {"prof.dbf", "grup.DBF", "aula.DBF"};
        for (Ventana& v : m_ventanas) {
            for (int clase = 0; clase < 3; ++clase) {
                Cursor& tabla = v.tablas[clase];
                tabla.Cerrar();
                if (tabla.Abrir("Talvio", archivos[clase])) {
                    tabla.FijarIndice("N");
                    tabla.Primero();
                }
            }
            for (int vista = VistaProf; vista <= VistaAulas; ++vista) {
                SeleccionVista& s = v.selecciones[static_cast<std::size_t>(vista)];
                s = SeleccionDeConfig(ConfigCeldas[ConfigDeVista(vista)], vista);
                Anotar(v, vista);
            }
        }
        Seguir(false);
    }

    // A press on the cell (dia, media) of entity of vec in a view of window
    // ventana: the view of that entity alone (the window's navigator moved
    // to it first) or the view of all of them.
    void Pulsar(int ventana, bool unaFila, RegEntidad* vec, int entidad, int dia, int media)
    {
        Ventana& v = m_ventanas[static_cast<std::size_t>(ventana % NumVentanas)];
        const int clase = vec == VecGrup ? 1 : vec == VecAula ? 2 : 0;
        const int vista = clase + 1 + (unaFila ? 3 : 0);
        if (!unaFila)
            IrAEntidad(v.tablas[clase], vec, entidad);
        SeleccionVista& s = v.selecciones[static_cast<std::size_t>(vista)];
        const VistaSoluc estado = Estado(v, vista);
        if (!unaFila && entidad != estado.entidad)
            return; // the view shows another one of that abbreviation
        Seleccionar(s, vec, entidad, dia, media, media % 2);
        Anotar(v, vista);
        if (&v == &m_ventanas[0])
            SeleccionAConfig(s, ConfigCeldas[ConfigDeVista(vista)]);
    }

    // What the user does to the windows now and then, chosen from a byte:
    // sorts a window's teachers, groups or rooms, walks them with its
    // navigator, shows other hours in a view ("Mostrar desde hora") or
    // picks a cell. Then every pick is checked.
    void Usar(int byte)
    {
        Ventana& v = m_ventanas[static_cast<std::size_t>(byte & 1)];
        const int clase = (byte >> 1) % 3;
        Cursor& tabla = v.tablas[clase];
        switch ((byte >> 3) % 4) {
        case 0: {
            static const char* const ordenes[] = {"N", "ABREV", "NOMBRE", "ID"};
            if (tabla.Abierto())
                tabla.FijarIndice(ordenes[(byte >> 5) % 4]);
            break;
        }
        case 1: {
            const int filas = tabla.Abierto() ? tabla.Cuenta() : 0;
            if (filas > 0) {
                static const int pasos[] = {1, -1, 10, -10, -1000, 1000, 2, 0};
                const int fila = std::clamp(tabla.Fila() + pasos[(byte >> 5) % 8], 0, filas - 1);
                tabla.IrAFila(fila);
            }
            break;
        }
        case 2: {
            ConfigCelda& config = ConfigCeldas[ConfigDeVista(1 + (byte >> 1) % 6)];
            const int horas = std::max(1, NumHoras);
            config.DesdeHora = 1 + (byte >> 4) % horas;
            config.HastaHora =
                byte & 0x80 ? horas : std::min(horas, config.DesdeHora + (byte >> 5) % 3);
            break;
        }
        default: {
            const int vista = 1 + (byte >> 1) % 6;
            const VistaSoluc estado = Estado(v, vista);
            const MedidasRejilla medidas = MedirRejilla(estado);
            if (medidas.columnas > 1 && medidas.filas > 1) {
                const int columna = 1 + (byte * 7) % (medidas.columnas - 1);
                const int fila = 1 + (byte * 13) % (medidas.filas - 1);
                SeleccionVista& s = v.selecciones[static_cast<std::size_t>(vista)];
                if (SeleccionarEnRejilla(s, estado, columna, fila, (byte >> 7) & 1)) {
                    Anotar(v, vista);
                    if (&v == &m_ventanas[0])
                        SeleccionAConfig(s, ConfigCeldas[ConfigDeVista(vista)]);
                }
            }
            break;
        }
        }
        Seguir(true);
    }

    // Every view of every window laid out as it shows now and its pick
    // followed, as the window does when it shows it: with comprobar, each
    // is the cell picked or was let go because the view no longer shows it.
    void Seguir(bool comprobar)
    {
        for (Ventana& v : m_ventanas)
            for (int vista = VistaProf; vista <= VistaAulas; ++vista) {
                SeleccionVista& s = v.selecciones[static_cast<std::size_t>(vista)];
                const VistaSoluc estado = Estado(v, vista);
                const bool habia = HaySeleccion(s);
                ::SeguirSeleccion(s, estado);
                if (comprobar)
                    Comprobar(v, vista, estado, habia);
                Anotar(v, vista);
                if (&v == &m_ventanas[0])
                    SeleccionAConfig(s, ConfigCeldas[ConfigDeVista(vista)]);
            }
    }

private:
    // What the user picked, as the harness notes it: the entity's
    // abbreviation and slot, the day, the hour row's first half-hour cell
    // and the half.
    struct Elegida
    {
        bool hay = false;
        std::string abrev;
        int entidad = -1;
        int dia = 0, hora = 0, mitad = 0;
        Identidad sesion; // the session drawn selected
    };

    struct Ventana
    {
        Cursor tablas[3];
        std::array<SeleccionVista, 7> selecciones{};
        std::array<Elegida, 7> elegidas{};
        std::array<int, 400> filas{};
        int numFilas = 0;
    };

    static std::string Abrev(const RegEntidad& e) { return std::string(TextoDe(e.ABREV)); }

    static bool EnUso(const RegEntidad* vec, int e)
    {
        return vec && e >= 0 && e < CuentaDeVector(vec) && vec[e].Id == e;
    }

    // The navigator's search: the cursor on the row of entity's slot.
    static void IrAEntidad(Cursor& tabla, const RegEntidad* vec, int entidad)
    {
        if (!tabla.Abierto() || !EnUso(vec, entidad))
            return;
        for (int f = 0, filas = tabla.Cuenta(); f < filas; ++f)
            if (tabla.IrAFila(f) && !tabla.Vacio("ID") && tabla.Entero("ID") == entidad)
                return;
    }

    // The view as the window lays it out: the one-row views' rows in its
    // cursor's order, the single views on the entity of its cursor's row
    // (the first of that abbreviation, else the first slot).
    VistaSoluc Estado(Ventana& v, int vista)
    {
        const int clase = (vista - 1) % 3;
        VistaSoluc estado;
        estado.vista = vista;
        estado.config = &ConfigCeldas[ConfigDeVista(vista)];
        estado.vector = VectorDeVista(vista);
        Cursor& tabla = v.tablas[clase];
        const std::string abrev =
            tabla.Abierto() && tabla.NumeroRegistro() >= 0 ? tabla.Texto("ABREV") : std::string();
        estado.entidad = 0;
        for (int e = 0; e < CuentaDeVector(estado.vector); ++e) {
            std::string propia = Abrev(estado.vector[e]);
            propia.erase(propia.find_last_not_of(' ') + 1);
            if (propia == abrev) {
                estado.entidad = e;
                break;
            }
        }
        v.numFilas = FilasDeVista(tabla.Abierto() ? &tabla : nullptr, estado.vector, v.filas.data(),
                                  static_cast<int>(v.filas.size()));
        estado.filas = v.filas.data();
        estado.numFilas = v.numFilas;
        estado.seleccion = &v.selecciones[static_cast<std::size_t>(vista)];
        return estado;
    }

    static void Anotar(Ventana& v, int vista)
    {
        const SeleccionVista& s = v.selecciones[static_cast<std::size_t>(vista)];
        Elegida& e = v.elegidas[static_cast<std::size_t>(vista)];
        e.hay = HaySeleccion(s);
        if (!e.hay)
            return;
        e.entidad = s.entidad;
        e.abrev = Abrev(VectorDeVista(vista)[s.entidad]);
        e.dia = s.dia;
        e.hora = s.hora;
        e.mitad = s.mitad;
        e.sesion = Identidad::De(s.sesion);
    }

    // Whether the view shows the hour row of half-hour cell hora and day
    // dia.
    static bool Mostrada(const ConfigCelda& config, int dia, int hora)
    {
        const int fila = hora / 2 + 1;
        return dia >= 0 && dia < NumDias && fila >= std::max(1, static_cast<int>(config.DesdeHora))
               && fila <= config.HastaHora && fila <= NumHoras;
    }

    void Comprobar(Ventana& v, int vista, const VistaSoluc& estado, bool habia)
    {
        const SeleccionVista& s = v.selecciones[static_cast<std::size_t>(vista)];
        const Elegida& antes = v.elegidas[static_cast<std::size_t>(vista)];
        const RegEntidad* vec = estado.vector;
        const bool unaFila = VistaUnaFila(vista);
        if (!HaySeleccion(s)) {
            if (!habia)
                return;
            // Let go: the view no longer shows what was picked.
            bool mostrada = Mostrada(*estado.config, antes.dia, antes.hora);
            if (unaFila) {
                bool esta = false;
                for (int r = 0; r < estado.numFilas; ++r)
                    esta |=
                        EnUso(vec, estado.filas[r]) && Abrev(vec[estado.filas[r]]) == antes.abrev;
                mostrada &= esta;
            } else {
                mostrada &= EnUso(vec, estado.entidad);
            }
            if (mostrada)
                std::fprintf(stderr, "Window %d, view %d: %s day %d hour %d let go.\n",
                             static_cast<int>(&v - m_ventanas.data()), vista, antes.abrev.c_str(),
                             antes.dia, antes.hora);
            Exigir(!mostrada, "a pick is let go only when its view no longer shows it");
            return;
        }
        Exigir(habia && antes.hay, "a pick comes from the user");
        ExigirMismaParte(s.sesion, antes.sesion,
                         "the session a pick draws selected is the same session, or was let go");
        Exigir(s.dia == antes.dia && s.hora == antes.hora && s.mitad == antes.mitad,
               "a pick keeps its day, hour and half");
        Exigir(EnUso(vec, s.entidad), "a pick names a teacher, group or room in use");
        if (unaFila) {
            Exigir(Abrev(vec[s.entidad]) == antes.abrev,
                   "a pick in a view of all timetables names the one picked");
            Exigir(!EnUso(vec, antes.entidad) || Abrev(vec[antes.entidad]) != antes.abrev
                       || s.entidad == antes.entidad,
                   "a pick stays on the slot of the one picked while it holds it");
        } else {
            Exigir(s.entidad == estado.entidad,
                   "a pick in a view of one timetable is on the one shown");
        }
        // Where the grid shows it, the cell is the one picked, drawn selected
        // (its neighbours not), and the commands act on it.
        int columna = 0, fila = 0;
        Exigir(CeldaDeSeleccion(s, estado, columna, fila), "a pick kept is shown by its view");
        int dia = 0, hora = 0, entidad = 0;
        Exigir(PosicionCelda(estado, columna, fila, dia, hora, entidad) && dia == s.dia
                   && hora == s.hora && entidad == s.entidad,
               "the grid cell of a pick is the cell picked");
        if (!m_contenido)
            m_contenido = std::make_unique<ContenidoCelda>();
        ComponerCelda(estado, columna, fila, 100, 40, *m_contenido);
        Exigir(m_contenido->foco, "the cell picked is drawn selected");
        const MedidasRejilla medidas = MedirRejilla(estado);
        const int otra = columna + 1 < medidas.columnas ? columna + 1 : columna - 1;
        if (otra >= 1) {
            ComponerCelda(estado, otra, fila, 100, 40, *m_contenido);
            Exigir(!m_contenido->foco, "only the cell picked is drawn selected");
        }
        int celda = 0;
        Exigir(CeldaSeleccionada(s, estado, dia, celda, entidad) && dia == s.dia
                   && celda == s.hora + (UsarMediasHoras && s.mitad == 1 ? 1 : 0)
                   && entidad == s.entidad,
               "the commands act on the cell picked");
    }

    std::array<Ventana, NumVentanas> m_ventanas;
    std::unique_ptr<ContenidoCelda> m_contenido;
};

} // namespace fuzz
