#pragma once

// Finds a dialog's control by its object name; a missing one stops the test
// run, since every later check would read through a null pointer.

#include <QString>
#include <QTest>
#include <QWidget>

template <typename T> T* Control(QWidget& dialogo, const char* nombre)
{
    T* control = dialogo.findChild<T*>(QString::fromLatin1(nombre));
    if (!control)
        qFatal("missing control %s", nombre);
    return control;
}

// The six views of a solution window as rows of a data-driven test: the
// view, whether it is a single view, whether it offers the department.
inline void FilasDeVistas()
{
    QTest::addColumn<int>("vista");
    QTest::addColumn<bool>("unaVista");
    QTest::addColumn<bool>("depart");
    QTest::newRow("Prof.") << 1 << true << true;
    QTest::newRow("Grupo") << 2 << true << false;
    QTest::newRow("Aula") << 3 << true << false;
    QTest::newRow("Profes.") << 4 << false << true;
    QTest::newRow("Grupos") << 5 << false << false;
    QTest::newRow("Aulas") << 6 << false << false;
}
