// The clipboard selection dialog: controls by view, the marks that untick
// the identifier and the headings, and the options it hands over.

#include "printing/ui/TFormSelecClip.h"

#include "solution/CeldaSoluc.h"

#include "tests/printing/ui/ControlDialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Rows come from FilasDeVistas, which gives each view with whether it shows one entity (unaVista)
// and whether it has a department box (depart).
class TFormSelecClipTest : public QObject
{
    Q_OBJECT

private slots:
    void ControlesPorVista_data() { FilasDeVistas(); }
    void ControlesPorVista()
    {
        QFETCH(int, vista);
        QFETCH(bool, unaVista);
        QFETCH(bool, depart);
        // Built with a one-item department list; the ticks and texts set below are read back
        // through Opciones.
        TFormSelecClip dialogo(vista, {"Lengua"});
        QCOMPARE(Control<QWidget>(dialogo, "CBMarcas")->isHidden(), !unaVista);
        QCOMPARE(Control<QWidget>(dialogo, "CBIdent")->isHidden(), !unaVista);
        QCOMPARE(Control<QWidget>(dialogo, "EdDepart")->isHidden(), !depart);
        QVERIFY(!Control<QWidget>(dialogo, "CBHorActual")->isHidden());
        QVERIFY(Control<QCheckBox>(dialogo, "CBMarcas")->isChecked());

        Control<QCheckBox>(dialogo, "CBMarcas")->setChecked(false);
        for (const char* nombre : {"CBIdent", "CBDias", "CBHoras", "CBHorActual"})
            Control<QCheckBox>(dialogo, nombre)->setChecked(true);
        // Traced values: " 2" is trimmed and gives desde 2; "x" is no number and gives 0; "1A,2B
        // " is trimmed and wrapped in commas as ",1A,2B,"; "Lengua " becomes "Lengua" only in
        // views that show the department box.
        Control<QLineEdit>(dialogo, "EdDesde")->setText(" 2");
        Control<QLineEdit>(dialogo, "EdHasta")->setText("x");
        Control<QLineEdit>(dialogo, "EdAbrevHorarios")->setText("1A,2B  ");
        Control<QComboBox>(dialogo, "EdDepart")->setEditText("Lengua ");
        const OpcionesPortapapeles o = dialogo.Opciones();
        QCOMPARE(o.seleccion.desde, 2);
        QCOMPARE(o.seleccion.hasta, 0);
        QCOMPARE(o.seleccion.lista, std::string(",1A,2B,"));
        QCOMPARE(o.seleccion.departamento, std::string(depart ? "Lengua" : ""));
        QVERIFY(o.seleccion.soloActual);
        // The identifier was ticked in every row, yet it is handed over only where it is shown, so
        // it follows unaVista.
        QCOMPARE(o.identificador, unaVista);
        QVERIFY(!o.marcas);
        QVERIFY(o.dias && o.horas);
    }

    // Ticking the marks unticks the identifier and both headings, which
    // can be ticked again; unticking them changes nothing.
    void LasMarcasQuitanCabeceras()
    {
        TFormSelecClip dialogo(VistaGrup, {});
        // Shown so the check box is laid out and can take the mouse clicks below.
        dialogo.show();
        auto* marcas = Control<QCheckBox>(dialogo, "CBMarcas");
        marcas->setChecked(false);
        for (const char* nombre : {"CBIdent", "CBDias", "CBHoras"})
            Control<QCheckBox>(dialogo, nombre)->setChecked(true);
        // A real click at x 5, halfway down, lands on the box at its left edge; the identifier and
        // headings were ticked just before, so their unticking can be seen.
        QTest::mouseClick(marcas, Qt::LeftButton, {}, QPoint(5, marcas->height() / 2));
        QVERIFY(marcas->isChecked());
        for (const char* nombre : {"CBIdent", "CBDias", "CBHoras"})
            QVERIFY2(!Control<QCheckBox>(dialogo, nombre)->isChecked(), nombre);
        // Days are ticked again to check that the second click, which unticks the marks, leaves
        // them as they are.
        Control<QCheckBox>(dialogo, "CBDias")->setChecked(true);
        QTest::mouseClick(marcas, Qt::LeftButton, {}, QPoint(5, marcas->height() / 2));
        QVERIFY(!marcas->isChecked());
        QVERIFY(Control<QCheckBox>(dialogo, "CBDias")->isChecked());
        const OpcionesPortapapeles o = dialogo.Opciones();
        QVERIFY(!o.marcas && o.dias);
    }
};

QTEST_MAIN(TFormSelecClipTest)
#include "TFormSelecClip_test.moc"
