#pragma once

class QCoreApplication;

// Installs Qt's own Spanish texts (the buttons of message boxes, the file
// dialogs), from the translations installed with Qt (Debian
// qt6-translations-l10n). The program's texts come from its language
// files; Qt's dialogs need Qt's. Answers false when they are not installed
// (Qt's dialogs then stay in English).
bool InstalarTraduccionQt(QCoreApplication& aplicacion);
