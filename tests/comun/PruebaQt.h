#pragma once

// What the Qt tests share: the program folder of a test, and a way to act on
// a modal dialog that runs its own event loop.

#include "core/Globales.h"

#include <QApplication>
#include <QMetaObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs the calls already queued on the event loop: they are done once a call
// queued after them is. Answers whether that happened in time.
inline bool CorrerLoEncolado()
{
    auto hecho = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        qApp, [hecho] { *hecho = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([hecho] { return *hecho; });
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

// A fresh program folder (SELVARIO_HOME) with the source tree's resources
// (when the test is built with SELVARIO_RECURSOS_FUENTE), the Spanish
// language file and no data file named. The folder lives as long as the
// answer.
inline std::unique_ptr<QTemporaryDir> CasaDePrueba()
{
    auto casa = std::make_unique<QTemporaryDir>();
    qputenv("SELVARIO_HOME", casa->path().toUtf8());
#ifdef SELVARIO_RECURSOS_FUENTE
    qputenv("SELVARIO_RECURSOS", SELVARIO_RECURSOS_FUENTE);
#endif
    IdiomaActual = "Castellano";
    RutaDatos.clear();
    return casa;
}
