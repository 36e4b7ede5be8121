#pragma once

// The main window as the program builds it, with the data frame and the
// solution windows installed, in a program folder of its own: the base of
// the solution windows' offscreen tests.

#include "solution/ui/InstalarSoluciones.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "tables/DataMod.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/Ejemplo.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/TMainForm.h"

#include <QObject>

#include <filesystem>
#include <memory>
#include <string>

class VentanaSolucPrueba : public QObject
{
protected:
    std::unique_ptr<CarpetaTemporal> m_casa;
    std::unique_ptr<TDataMod> m_dm;
    PaneInfoSesion m_infoSesion;
    std::unique_ptr<TMainForm> m_ventana;
    InterlocutorGuion m_usuario;

    // The main window on a copy of the sample school (or on empty tables);
    // ruta, when given, is another data file to open.
    bool Ventana(bool conEjemplo = true, const std::string& ruta = {})
    {
        m_dm = std::make_unique<TDataMod>(m_casa->Ruta(), m_usuario);
        m_ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        if (!m_ventana->ModeloReservado())
            return false;
        InstalarMarcoDatos(*m_ventana, *m_dm, m_usuario);
        InstalarSoluciones(*m_ventana, *m_dm, m_usuario, m_infoSesion);
        InstalarMas();
        m_ventana->resize(1200, 760);
        m_ventana->show();
        if (!conEjemplo)
            return m_dm->CrearTablas(m_usuario) == 1;
        return AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario,
                                 ruta.empty() ? ::CopiaDelEjemplo(m_casa->Ruta()) : ruta)
               == 1;
    }

    // A copy of the sample school in the test's program folder, for a test
    // that opens it itself.
    std::string CopiaDelEjemplo() const
    {
        return ::CopiaDelEjemplo(m_casa->Ruta());
    }

    // What a test installs on the main window besides the data frame and
    // the solution windows, before the window shows.
    virtual void InstalarMas() {}

    TMarcoSoluc* Marco(int slot = 0)
    {
        return qobject_cast<TMarcoSoluc*>(m_ventana->MarcoSolucDe(slot));
    }

    // Each test's program folder and flags.
    void Iniciar()
    {
        m_casa = std::make_unique<CarpetaTemporal>();
        FijarCasa(m_casa->Ruta());
        qputenv("SELVARIO_RECURSOS", SELVARIO_RECURSOS_FUENTE);
        RutaDatos.clear();
        HayErrores = 0;
        GeneracionEnCurso = false;
        DatosModificados = SolucionModificada = false;
    }

    void Limpiar()
    {
        m_ventana.reset();
        m_dm.reset();
        m_casa.reset();
    }
};
