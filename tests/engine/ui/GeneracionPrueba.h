#pragma once

// What the Qt tests of the generation dialogs share: the generation
// parameters as at program start, and a way to act on a modal dialog that
// runs its own event loop.

#include "engine/Generacion.h"

#include "core/Cadena.h"
#include "core/Parametros.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The options of the conditions at their initial values.
inline void ParametrosIniciales()
{
    Potencia = 2;
    NivPonder = NivPonderIni = NivAlter = NivAlterIni = 0;
    NivContig = NivContigIni = NivPrefer = NivPreferIni = 0;
    NivProhib = 1;
    MostrarCambiosOpt = 0;
    PondAlta = '?';
    SesionesMitadHora = 0;
    EdificioCortes = 1;
    MinSesProfOpt = 0;
    TiempoMaxSesion = 0;
    GenAvanzada = 0;
}

// Runs accion once on the modal window named nombre as soon as it is the
// active modal window (the dialogs run their own event loops); gives up
// after a few seconds so that a missing window fails the test instead of
// hanging it.
inline void CuandoAparezca(const QString& nombre, std::function<void(QWidget*)> accion)
{
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    auto intentos = std::make_shared<int>(0);
    QObject::connect(reloj, &QTimer::timeout, [reloj, nombre, accion, intentos] {
        QWidget* ventana = QApplication::activeModalWidget();
        if (++*intentos > 2000) {
            reloj->stop();
            reloj->deleteLater();
            return;
        }
        if (!ventana || ventana->objectName() != nombre || !ventana->isVisible())
            return;
        reloj->stop();
        reloj->deleteLater();
        accion(ventana);
    });
    reloj->start();
}
