/*
 * Checks how InterlocutorQt shows notices by reading the QMessageBox it opens. Before each
 * blocking call, a zero-delay timer is scheduled; the box runs its own modal loop, so the timer
 * fires while the box is open, records what it shows and closes it, and then the call returns. One
 * test checks the icon and caption for each Titulo and for the exclamation variant. The other
 * checks that a question asked over an open modal dialog does not overlap it and stays on screen.
 */
#include "core/ui/InterlocutorQt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The icon and caption of each kind of notice, read from the box shown.
class InterlocutorQtTest : public QObject
{
    Q_OBJECT

private slots:
    void CadaAvisoLlevaSuIcono_data()
    {
        QTest::addColumn<bool>("exclamacion");
        QTest::addColumn<int>("titulo");
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("refusal") << false << int(Titulo::Atencion) << int(QMessageBox::Critical)
                                 << QString::fromUtf8("Atención");
        QTest::newRow("warning") << false << int(Titulo::Advertencia)
                                 << int(QMessageBox::Warning) << QStringLiteral("Advertencia");
        QTest::newRow("information") << false << int(Titulo::Informacion)
                                     << int(QMessageBox::Information)
                                     << QString::fromUtf8("Información");
        // With the same Atencion title, AvisarExclamacion shows the warning icon, while Avisar
        // shows the critical one; the caption is the same for both.
        QTest::newRow("exclamation") << true << int(Titulo::Atencion)
                                     << int(QMessageBox::Warning)
                                     << QString::fromUtf8("Atención");
    }

    void CadaAvisoLlevaSuIcono()
    {
        QFETCH(bool, exclamacion);
        QFETCH(int, titulo);
        QFETCH(int, icono);
        QFETCH(QString, rotulo);
        QWidget ventana;
        InterlocutorQt usuario(&ventana);
        // -1 means no box was seen: the timer returns without recording anything when no modal
        // widget is active, and the comparison below then fails.
        int visto = -1;
        QString caption;
        QString texto;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja)
                return;
            visto = caja->icon();
            caption = caja->windowTitle();
            texto = caja->text();
            caja->accept();
        });
        if (exclamacion)
            usuario.AvisarExclamacion(static_cast<Titulo>(titulo), "MEMORIA INSUFICIENTE EN X");
        else
            usuario.Avisar(static_cast<Titulo>(titulo), "MEMORIA INSUFICIENTE EN X");
        QCOMPARE(visto, icono);
        QCOMPARE(caption, rotulo);
        QCOMPARE(texto, QStringLiteral("MEMORIA INSUFICIENTE EN X"));
    }

    // A question asked while a dialog is open (the generation dialog's
    // " ¿ HACER COMPROBACIONES ? ") hides nothing of that dialog.
    void LaPreguntaNoTapaElDialogo()
    {
        QWidget ventana;
        // The window fills the available screen area, and this is the area the box must stay
        // inside at the end.
        ventana.setGeometry(ventana.screen()->availableGeometry());
        ventana.show();
        QDialog dialogo(&ventana);
        dialogo.setModal(true);
        dialogo.resize(400, 250);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        InterlocutorQt usuario(&ventana);
        QRect caja;
        QTimer::singleShot(0, [&] {
            auto* pregunta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pregunta)
                return;
            caja = pregunta->frameGeometry();
            // Clicking No closes the box and also gives the answer compared below.
            pregunta->button(QMessageBox::No)->click();
        });
        QCOMPARE(usuario.PreguntarSiNo(Titulo::Atencion, " ¿ HACER COMPROBACIONES ? "),
                 Respuesta::No);
        // An invalid rectangle means the timer never found the question box.
        QVERIFY(caja.isValid());
        QVERIFY2(!caja.intersects(dialogo.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(caja.x()).arg(caja.y()).arg(caja.width()).arg(caja.height())));
        QVERIFY(ventana.screen()->availableGeometry().contains(caja));
    }
};

QTEST_MAIN(InterlocutorQtTest)
#include "InterlocutorQt_test.moc"
