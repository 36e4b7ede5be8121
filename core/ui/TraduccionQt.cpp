/*
 * Loads Qt's Spanish base translation once per application and sets the Spanish default locale.
 */
#include "core/ui/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstalarTraduccionQt(QCoreApplication& aplicacion)
{
    const QString nombre = QStringLiteral("TraduccionQt");
    // The translator is marked by its object name, so finding a direct child with that name means
    // an earlier call already installed it.
    if (aplicacion.findChild<QTranslator*>(nombre, Qt::FindDirectChildrenOnly))
        return true;
    auto* traductor = new QTranslator(&aplicacion);
    traductor->setObjectName(nombre);
    if (!traductor->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

void FijarIdiomaEspanol()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}
