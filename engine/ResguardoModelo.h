#pragma once

// The model set aside while the engine rebuilds the sessions for something
// else than the timetable in hand: a write works out what the rebuild makes
// of changed lines on the model itself, and the user's model must come back
// as it was (a write changes nothing in memory). Everything the keys, the
// numbering, the stacking and the regeneration write is taken when the
// guard is made and given back, byte for byte, when it goes.

#include "core/Modelo.h"
#include "core/SesionesRetenidas.h"

#include <cstdint>
#include <vector>

class ResguardoModelo
{
public:
    // Takes the model. When the memory for it could not be had nothing is
    // taken (Tomado() is false) and nothing will be given back: the caller
    // must not change the model then.
    ResguardoModelo();
    // Gives the model back: the parts, the cells, the lines, the subject
    // names and subjects-of-teachers rows, the work records of the lines,
    // the connections' member lists and grids, the keys' counts, the state
    // flags, and the parts held by number with their numbering (which the
    // run's renumbering moved); what the run reserved is released. The search's caches are
    // forgotten, as after any change of the parts.
    ~ResguardoModelo();

    ResguardoModelo(const ResguardoModelo&) = delete;
    ResguardoModelo& operator=(const ResguardoModelo&) = delete;

    bool Tomado() const { return m_tomado; }

private:
    bool Tomar();
    void Devolver();

    bool m_tomado = false;
    std::vector<RegSesion> m_partes;
    std::vector<std::int32_t> m_celdas;
    std::vector<RegAsig> m_lineas;
    std::vector<RegNomAsg> m_nomAsg;
    std::vector<RegAsigProf> m_asigProf;
    std::vector<RegDatosAsig> m_datosAsig;
    bool m_hayDatosAsig = false;
    // The connections whole, their member lists and grids included: the
    // model's records are left without them while the run builds its own.
    std::vector<RegConex> m_conex;
    std::vector<std::int8_t> m_lineasPorConex;
    std::vector<std::uint16_t> m_fueraDeRejilla;
    Retenidas m_retenidas;
    int m_contadorCadenas = 0;
    int m_ultimaSesion = 0;
    int m_numAsig = 0;
    int m_numNomAsg = 0;
    int m_numAsigProf = 0;
    int m_hayErrores = 0;
    bool m_clavesPendientes = false;
    bool m_datosModificados = false;
    bool m_solucionModificada = false;
    bool m_solucionOrganizada = false;
    bool m_haySolucion = false;
    bool m_preguntarComprobaciones = false;
    char m_versionDatos = 0;
    unsigned long long m_cambiosCeldas = 0;
};
