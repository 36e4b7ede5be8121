#pragma once

// What the data frame's Qt tests stand on: the model reserved and reset,
// a temporary program folder, and a data module over freshly created
// working tables there. A test's init calls ReservarModelo, sets what its
// tables need, then CrearTablasPrueba; its cleanup, once its windows are
// gone, calls LiberarTablas.

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <QObject>

#include <memory>

class TablasQtPrueba : public QObject
{
protected:
    // The model reserved and emptied, and a new folder; false when the
    // model could not be reserved.
    bool ReservarModelo()
    {
        if (ReservarMemoria() != 1)
            return false;
        InicializarSolucion(1);
        m_carpeta = std::make_unique<CarpetaTemporal>();
        return true;
    }

    // The data module over new working tables in the folder; false when
    // they could not be created.
    bool CrearTablasPrueba()
    {
        m_dm = std::make_unique<TDataMod>(m_carpeta->Ruta(), m_usuario);
        return m_dm->CrearTablas(m_usuario) == 1;
    }

    // The data module, the folder and the model, in that order.
    void LiberarTablas()
    {
        m_dm.reset();
        m_carpeta.reset();
        if (VecAsig)
            LiberarMemoria();
    }

    InterlocutorGuion m_usuario;
    InterlocutorMudo m_mudo;
    std::unique_ptr<CarpetaTemporal> m_carpeta;
    std::unique_ptr<TDataMod> m_dm;
};
