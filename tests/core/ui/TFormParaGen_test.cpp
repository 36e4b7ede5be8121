/*
 * Qt Test cases for the TFormParaGen dialog, run against the model's global parameters. Each test
 * gets a freshly reserved and initialised model in init and frees it in cleanup, so the globals
 * start from the same values every time. The tests build the dialog on a scripted
 * InterlocutorGuion and type or set values in its named spin boxes and check box. They then press
 * OK and check three things: the warnings or questions the dialog raised, whether it stayed open,
 * and which globals it wrote.
 */
#include "core/ui/TFormParaGen.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <string>
#include <vector>

class TFormParaGenTest : public QObject
{
    Q_OBJECT

private slots:
    // ReservarMemoria returning 1 counts as success. The solution is initialised before any dialog
    // reads the globals.
    void init()
    {
        QVERIFY(ReservarMemoria() == 1);
        InicializarSolucion(1);
    }
    void cleanup() { LiberarMemoria(); }

    void MuestraLosValoresDelModelo()
    {
        // The globals are set before the dialog is built, and the boxes are read straight after
        // construction with no other step, so the dialog must fill them when it is built.
        NumDias = 6;
        Cortes[0] = 3;
        UsarConexFlex = 1;
        InterlocutorGuion usuario;
        TFormParaGen dialogo(usuario);
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdDias")->value(), 6);
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdCorte1")->value(), 3);
        QVERIFY(Hijo<QCheckBox>(dialogo, "CBConexFlex")->isChecked());
        // These maxima are the dialog's own bounds (7 days, 20 hours), not values taken from the
        // model.
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdDias")->maximum(), 7);
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdHoras")->maximum(), 20);
        QCOMPARE(dialogo.objectName(), QStringLiteral("FormParaGen"));
    }

    void CortesMalSigueAbierto()
    {
        InterlocutorGuion usuario;
        TFormParaGen dialogo(usuario);
        dialogo.show();
        // The cuts are 3, then 0 (left empty), then 5, with 8 hours. The test expects OK to raise
        // one warning, leave the dialog open and change no global.
        Hijo<QSpinBox>(dialogo, "EdCorte1")->setValue(3);
        Hijo<QSpinBox>(dialogo, "EdCorte3")->setValue(5);
        Hijo<QSpinBox>(dialogo, "EdHoras")->setValue(8);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);
        QVERIFY(dialogo.isVisible());
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
        // NumHoras is still 6, the value left by init, because the dialog applies nothing on a
        // refused OK.
        QCOMPARE(NumHoras, 6); // nothing applied
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdCorte3")->value(), 5); // what was entered stays

        // Filling the gap gives the cuts 3, 4 and 5 in order. The same OK now accepts, and three
        // cuts make the four blocks checked below.
        Hijo<QSpinBox>(dialogo, "EdCorte2")->setValue(4);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(NumHoras, 8);
        QCOMPARE(Cortes[2], 5);
        QCOMPARE(NumBloques, 4);
    }

    // The cut boxes never go past the hours typed. A cut the hours hide
    // leaves its box and comes back with the hours (typing 12 passes through
    // 1); OK with it hidden asks before the cut is dropped.
    void LosCortesNoPasanDeLasHoras()
    {
        Cortes[0] = 3;
        InterlocutorGuion usuario{Respuesta::Si};
        TFormParaGen dialogo(usuario);
        dialogo.show();
        auto* horas = Hijo<QSpinBox>(dialogo, "EdHoras");
        auto* corte1 = Hijo<QSpinBox>(dialogo, "EdCorte1");
        auto* corte2 = Hijo<QSpinBox>(dialogo, "EdCorte2");
        const auto teclear = [](QSpinBox* caja, const char* texto) {
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(caja, texto);
        };

        // Hours are still 6 from init, so typing 8 leaves the box at 0. Ten Up presses then stop
        // at 6, the hours bound.
        teclear(corte2, "8");
        QCOMPARE(corte2->value(), 0);
        for (int k = 0; k < 10; ++k)
            QTest::keyClick(corte2, Qt::Key_Up);
        QCOMPARE(corte2->value(), 6);

        QVERIFY(corte1->toolTip().startsWith(QStringLiteral("De 0 a 6:")));
        // With 2 hours both cuts (3 and 6) exceed the bound. Their boxes show 0, but the cuts come
        // back later, so the values are kept aside and not lost.
        teclear(horas, "2");
        QCOMPARE(corte1->maximum(), 2);
        // The boxes say the bound the hours set, not the caption's 20.
        QVERIFY(corte2->toolTip().startsWith(QStringLiteral("De 0 a 2:")));
        QCOMPARE(corte1->value(), 0);
        QCOMPARE(corte2->value(), 0);
        // Typing 12 goes through 1 first, which hides both cuts again. At 12 hours both return as
        // 3 and 6.
        teclear(horas, "12");
        QCOMPARE(corte1->value(), 3);
        QCOMPARE(corte2->value(), 6);
        // At 4 hours cut 1 (3) fits and cut 2 (6) is hidden. Two Up presses take cut 1 from 3 to 4
        // and stop at the bound.
        teclear(horas, "4");
        QCOMPARE(corte1->value(), 3);
        QCOMPARE(corte2->value(), 0);
        QTest::keyClick(corte1, Qt::Key_Up);
        QTest::keyClick(corte1, Qt::Key_Up);
        QCOMPARE(corte1->value(), 4);

        // OK with cut 2 hidden asks one question, whose text names the hidden value 6. The
        // interlocutor was built with Respuesta::Si, so the dialog accepts and Cortes[1] becomes
        // 0.
        QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(usuario.preguntas.size(), std::size_t(1));
        QVERIFY(QString::fromLatin1(usuario.preguntas[0]).contains(QStringLiteral(": 6\n")));
        QCOMPARE(NumHoras, 4);
        QCOMPARE(Cortes[0], 4);
        QCOMPARE(Cortes[1], 0);
    }
};

QTEST_MAIN(TFormParaGenTest)
#include "TFormParaGen_test.moc"
