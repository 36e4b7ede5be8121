#include "core/ui/InterlocutorQt.h"

#include <QApplication>
#include <QMessageBox>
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
};

QTEST_MAIN(InterlocutorQtTest)
#include "InterlocutorQt_test.moc"
