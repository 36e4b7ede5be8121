#pragma once

class QCoreApplication;

// Installs Qt's own Spanish texts (the buttons of message boxes, the file
// dialogs), from the translations installed with Qt (Debian
// qt6-translations-l10n). The program's texts come from its language
// files; Qt's dialogs need Qt's. Answers false when they are not installed
// (Qt's dialogs then stay in English). Installed once however often it is
// called.
bool InstalarTraduccionQt(QCoreApplication& aplicacion);

// Makes Spanish the default locale of every Qt widget (dates, month and day
// names, numbers), whatever LANG says, so that the standard dialogs read as
// the rest of the program.
void FijarIdiomaEspanol();
