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
    void init()
    {
        QVERIFY(ReservarMemoria() == 1);
        InicializarSolucion(1);
    }
    void cleanup() { LiberarMemoria(); }

    void MuestraLosValoresDelModelo()
    {
        NumDias = 6;
        Cortes[0] = 3;
        UsarConexFlex = 1;
        InterlocutorGuion usuario;
        TFormParaGen dialogo(usuario);
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdDias")->value(), 6);
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdCorte1")->value(), 3);
        QVERIFY(Hijo<QCheckBox>(dialogo, "CBConexFlex")->isChecked());
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdDias")->maximum(), 7);
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdHoras")->maximum(), 20);
        QCOMPARE(dialogo.objectName(), QStringLiteral("FormParaGen"));
    }

    void CortesMalSigueAbierto()
    {
        InterlocutorGuion usuario;
        TFormParaGen dialogo(usuario);
        dialogo.show();
        Hijo<QSpinBox>(dialogo, "EdCorte1")->setValue(3);
        Hijo<QSpinBox>(dialogo, "EdCorte3")->setValue(5);
        Hijo<QSpinBox>(dialogo, "EdHoras")->setValue(8);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);
        QVERIFY(dialogo.isVisible());
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
        QCOMPARE(NumHoras, 6); // nothing applied
        QCOMPARE(Hijo<QSpinBox>(dialogo, "EdCorte3")->value(), 5); // what was entered stays

        Hijo<QSpinBox>(dialogo, "EdCorte2")->setValue(4);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(NumHoras, 8);
        QCOMPARE(Cortes[2], 5);
        QCOMPARE(NumBloques, 4);
    }
};

QTEST_MAIN(TFormParaGenTest)
#include "TFormParaGen_test.moc"
