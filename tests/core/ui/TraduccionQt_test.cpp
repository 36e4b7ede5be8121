/*
 * Checks that once InstalarTraduccionQt succeeds on the running application, the standard buttons
 * of Qt message boxes and button boxes carry Spanish text.
 */
#include "core/ui/TraduccionQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Qt's own dialogs speak Spanish once the program has started.
class TraduccionQtTest : public QObject
{
    Q_OBJECT

private slots:
    void LosBotonesDeLasCajasEnEspanol()
    {
        QVERIFY(InstalarTraduccionQt(*qApp));
        QMessageBox caja(QMessageBox::Question, "t", "p",
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Ampersands are stripped because a button text may carry a mnemonic marker.
        QCOMPARE(caja.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sí"));
        QCOMPARE(caja.button(QMessageBox::No)->text().remove('&'), QString("No"));
        QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove('&'), QString("Cancelar"));
        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Open);
        QCOMPARE(botones.button(QDialogButtonBox::Open)->text().remove('&'), QString("Abrir"));
    }
};

QTEST_MAIN(TraduccionQtTest)
#include "TraduccionQt_test.moc"
