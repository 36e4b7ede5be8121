#pragma once

// What the Qt tests share: the program folder of a test, a way to act on a
// modal dialog that runs its own event loop, and the answer to a file dialog.

#include "core/Globales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>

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
// active modal window (the dialogs run their own event loops). A window that
// does not appear within a few seconds fails the test that waited for it,
// naming the window; a watcher whose test has ended stops and says so. When a
// check inside accion fails (and so returns early), the window is closed, so
// that the test goes on to report the failure instead of waiting in the
// window's event loop until ctest gives up on it.
inline void CuandoAparezca(const QString& nombre, std::function<void(QWidget*)> accion)
{
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    const QByteArray prueba = QTest::currentTestFunction();
    const QDeadlineTimer plazo(10000);
    QObject::connect(reloj, &QTimer::timeout, [reloj, nombre, accion, plazo, prueba] {
        const bool mismaPrueba = prueba == QByteArray(QTest::currentTestFunction());
        if (plazo.hasExpired() || !mismaPrueba) {
            reloj->stop();
            reloj->deleteLater();
            const QByteArray texto = "No ha aparecido la ventana " + nombre.toUtf8();
            if (mismaPrueba)
                QTest::qFail(texto.constData(), __FILE__, __LINE__);
            else
                qWarning("%s, esperada en %s", texto.constData(), prueba.constData());
            return;
        }
        QPointer<QWidget> ventana = QApplication::activeModalWidget();
        if (!ventana || ventana->objectName() != nombre || !ventana->isVisible())
            return;
        reloj->stop();
        reloj->deleteLater();
        accion(ventana);
        if (QTest::currentTestFailed() && ventana && ventana->isVisible()) {
            if (auto* dialogo = qobject_cast<QDialog*>(ventana.data()))
                dialogo->reject();
            else
                ventana->close();
        }
    });
    reloj->start();
}

// The child of padre named nombre, of type T. A child that is not there
// fails the test, naming it, and a stand-in that belongs to no window is
// answered, so that the rest of the test runs into failed checks instead of
// taking the whole test program down with a null pointer.
template <class T>
T* Hijo(const QObject* padre, const char* nombre)
{
    if (T* hijo = padre ? padre->findChild<T*>(QString::fromUtf8(nombre)) : nullptr)
        return hijo;
    const QByteArray texto =
        QByteArray("No existe ") + T::staticMetaObject.className() + " " + nombre;
    QTest::qFail(texto.constData(), __FILE__, __LINE__);
    if constexpr (std::is_default_constructible_v<T>) {
        static T* sustituto = new T;
        return sustituto;
    } else {
        return nullptr;
    }
}

template <class T>
T* Hijo(const QObject& padre, const char* nombre)
{
    return Hijo<T>(&padre, nombre);
}

template <class T, class P>
T* Hijo(const std::unique_ptr<P>& padre, const char* nombre)
{
    return Hijo<T>(padre.get(), nombre);
}

// Answers the next file dialog of the program (DialogoFichero) as a user
// does: once the dialog is the active window, the file type tipo (when given,
// as the type box lists it) is chosen with the arrow keys, the whole of ruta
// is typed into the name box, and the dialog's Abrir or Guardar button is
// pressed. Never selectFile: Qt's dialog leaves a name box that has the focus
// as it is, and rewrites one that lacks it when its listing selects a file,
// so the dialog would go on with a name the test did not give, depending on
// when the dialog got the focus. What the dialog does next (its question over
// a file that exists, its warning for one that does not) is the test's to
// answer. The answer turns true once the button has been pressed.
inline std::shared_ptr<const bool> ElegirFichero(const std::filesystem::path& ruta,
                                                 const QString& tipo = {})
{
    auto elegido = std::make_shared<bool>(false);
    CuandoAparezca(QStringLiteral("DialogoFichero"), [ruta, tipo, elegido](QWidget* dialogo) {
        QVERIFY(QTest::qWaitForWindowActive(dialogo));
        if (!tipo.isEmpty()) {
            auto* tipos = Hijo<QComboBox>(dialogo, "fileTypeCombo");
            const int destino = tipos->findText(tipo);
            QVERIFY2(destino >= 0, qPrintable(tipo));
            tipos->setFocus();
            while (tipos->currentIndex() < destino)
                QTest::keyClick(tipos, Qt::Key_Down);
            while (tipos->currentIndex() > destino)
                QTest::keyClick(tipos, Qt::Key_Up);
        }
        auto* nombre = Hijo<QLineEdit>(dialogo, "fileNameEdit");
        QTest::mouseClick(nombre, Qt::LeftButton);
        QTRY_VERIFY(nombre->hasFocus());
        QTest::keyClick(nombre, Qt::Key_A, Qt::ControlModifier);
        const QString texto = QString::fromStdString(ruta.string());
        QTest::keyClicks(nombre, texto);
        QCOMPARE(nombre->text(), texto);
        auto* botones = Hijo<QDialogButtonBox>(dialogo, "buttonBox");
        QAbstractButton* aceptar = nullptr;
        for (QAbstractButton* boton : botones->buttons())
            if (botones->buttonRole(boton) == QDialogButtonBox::AcceptRole)
                aceptar = boton;
        QVERIFY(aceptar);
        QTRY_VERIFY(aceptar->isEnabled());
        QTest::mouseClick(aceptar, Qt::LeftButton);
        *elegido = true;
    });
    return elegido;
}

// Makes carpeta the program folder of the test (SELVARIO_HOME), with the
// source tree's resources when the test is built with them.
inline void FijarCasa(const std::filesystem::path& carpeta)
{
    qputenv("SELVARIO_HOME", QByteArray::fromStdString(carpeta.string()));
#ifdef SELVARIO_RECURSOS_FUENTE
    qputenv("SELVARIO_RECURSOS", SELVARIO_RECURSOS_FUENTE);
#endif
}

// A fresh program folder (SELVARIO_HOME) with the source tree's resources
// (when the test is built with SELVARIO_RECURSOS_FUENTE), the Spanish
// language file and no data file named. The folder lives as long as the
// answer.
inline std::unique_ptr<QTemporaryDir> CasaDePrueba()
{
    auto casa = std::make_unique<QTemporaryDir>();
    FijarCasa(casa->path().toStdString());
    IdiomaActual = "Castellano";
    RutaDatos.clear();
    return casa;
}
