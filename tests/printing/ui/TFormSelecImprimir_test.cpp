// The timetable print selection dialog: controls by view, the options of the
// cell layout record shown and written back, and the values it hands over.

#include "printing/ui/TFormSelecImprimir.h"

#include "solution/CeldaSoluc.h"

#include "tests/comun/PruebaQt.h"
#include "tests/printing/ui/ControlDialogo.h"

#include "tables/DataMod.h"

#include "core/Configuracion.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class TFormSelecImprimirTest : public QObject
{
    Q_OBJECT

private slots:
    void ControlesPorVista_data() { FilasDeVistas(); }
    void ControlesPorVista()
    {
        QFETCH(int, vista);
        QFETCH(bool, unaVista);
        QFETCH(bool, depart);
        ConfigCelda config{};
        // Two departments fill the combo, whose edit text starts empty.
        TFormSelecImprimir dialogo(vista, config, {"Lengua", "Matemáticas"});
        // These four boxes show only in views of one entity; the department label and box show
        // only where depart holds.
        for (const char* nombre : {"CBComentarios", "CBListaProf", "CBHorActual", "CBUnoSolo"})
            QCOMPARE(Control<QWidget>(dialogo, nombre)->isHidden(), !unaVista);
        QCOMPARE(Control<QWidget>(dialogo, "LDepart")->isHidden(), !depart);
        QCOMPARE(Control<QWidget>(dialogo, "EdDepart")->isHidden(), !depart);
        QVERIFY(!Control<QWidget>(dialogo, "EdAbrevHorarios")->isHidden());
        // Portrait A4, nothing typed, no department chosen.
        QVERIFY(Control<QRadioButton>(dialogo, "RBVertical")->isChecked());
        QVERIFY(Control<QRadioButton>(dialogo, "RBA4")->isChecked());
        QCOMPARE(Control<QComboBox>(dialogo, "EdDepart")->currentText(), QString());
        QCOMPARE(Control<QComboBox>(dialogo, "EdDepart")->count(), 2);
    }

    void OKEscribeLasOpcionesYLeeLaSeleccion()
    {
        // config is passed by reference: the boxes start from its fields, and OK writes the ticks
        // back into it.
        ConfigCelda config{};
        config.Color = 1;
        config.ListaProf = 1;
        TFormSelecImprimir dialogo(VistaProf, config, {"Lengua"});
        QVERIFY(Control<QCheckBox>(dialogo, "CBColor")->isChecked());
        QVERIFY(Control<QCheckBox>(dialogo, "CBListaProf")->isChecked());
        QVERIFY(!Control<QCheckBox>(dialogo, "CBLineas")->isChecked());

        // Draft is ticked while colour stays ticked, so the check below shows that colour is still
        // written as 0.
        Control<QCheckBox>(dialogo, "CBBorrador")->setChecked(true);
        Control<QCheckBox>(dialogo, "CBLineas")->setChecked(true);
        Control<QLineEdit>(dialogo, "EdDesde")->setText(QStringLiteral("2"));
        Control<QLineEdit>(dialogo, "EdHasta")->setText(QStringLiteral("5"));
        Control<QLineEdit>(dialogo, "EdAbrevHorarios")->setText(QStringLiteral("PA,PB "));
        Control<QComboBox>(dialogo, "EdDepart")->setEditText(QStringLiteral("Lengua "));
        Control<QRadioButton>(dialogo, "RBA3")->setChecked(true);
        Control<QRadioButton>(dialogo, "RBHorizontal")->setChecked(true);
        // After OK, Seleccion reads the typed texts: "PA,PB " is trimmed and wrapped in commas,
        // and "Lengua " loses its space.
        Control<QPushButton>(dialogo, "BOK")->click();

        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        // Plain print clears the colour; the rest is written as ticked.
        QCOMPARE(int(config.Borrador), 1);
        QCOMPARE(int(config.Color), 0);
        QCOMPARE(int(config.Lineas), 1);
        QCOMPARE(int(config.ListaProf), 1);
        const SeleccionImpresion s = dialogo.Seleccion();
        QCOMPARE(s.desde, 2);
        QCOMPARE(s.hasta, 5);
        QCOMPARE(s.lista, std::string(",PA,PB,"));
        QCOMPARE(s.departamento, std::string("Lengua"));
        QVERIFY(s.papel == Papel::A3);
        QVERIFY(s.orientacion == Orientacion::Horizontal);
    }

    void CancelarNoTocaElRegistro()
    {
        ConfigCelda config{};
        config.Color = 1;
        TFormSelecImprimir dialogo(VistaGrupos, config, {});
        // Both boxes are changed before cancelling, so any write-back would show in Borrador or
        // Color.
        Control<QCheckBox>(dialogo, "CBBorrador")->setChecked(true);
        Control<QCheckBox>(dialogo, "CBColor")->setChecked(false);
        Control<QPushButton>(dialogo, "BCancelar")->click();
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(int(config.Borrador), 0);
        QCOMPARE(int(config.Color), 1);
    }

    // The dialog as the print command asks it: the caption names the
    // timetables; OK hands over the selection and writes the options into
    // the view's record, cancel asks to print nothing.
    void ComoLoPidenLasImpresiones()
    {
        CarpetaTemporal casa;
        // The data module is built over an empty temporary home, with SELVARIO_RECURSOS set from
        // SELVARIO_RECURSOS_FUENTE first.
        FijarCasa(casa.Ruta());
        qputenv("SELVARIO_RECURSOS", SELVARIO_RECURSOS_FUENTE);
        InterlocutorGuion usuario;
        TDataMod dm(casa.Ruta(), usuario);
        // pedir(seleccion, vista, parent) opens the dialog for that view and returns whether it
        // was accepted.
        const PedirSeleccion pedir = PedirSeleccionHorarios(dm);
        // A reference into the global ConfigCeldas; it is copied into antes and restored at the
        // end so that later tests start from the same record.
        ConfigCelda& config = ConfigCeldas[ConfigDeVista(VistaGrupos)];
        const ConfigCelda antes = config;
        // Lines start unticked so that the write-back on OK can be seen.
        config.Lineas = 0;

        QString titulo;
        // The zero-delay timer fires only once pedir has opened the modal dialog and is waiting on
        // it, so it must be queued before each call. It finds the dialog as the active modal
        // widget, records the caption, may tick lines, types 3 into EdDesde and clicks the button.
        const auto cerrar = [&titulo](const char* boton, bool marcarLineas) {
            QTimer::singleShot(0, [&titulo, boton, marcarLineas] {
                auto* dialogo =
                    dynamic_cast<TFormSelecImprimir*>(QApplication::activeModalWidget());
                QVERIFY(dialogo);
                titulo = dialogo->windowTitle();
                if (marcarLineas)
                    Control<QCheckBox>(*dialogo, "CBLineas")->setChecked(true);
                Control<QLineEdit>(*dialogo, "EdDesde")->setText(QStringLiteral("3"));
                Control<QPushButton>(*dialogo, boton)->click();
            });
        };

        SeleccionImpresion seleccion;
        cerrar("BCancelar", true);
        // Cancel returns false, Lineas stays 0, and seleccion.desde keeps 0 even though 3 was
        // typed.
        QVERIFY(!pedir(seleccion, VistaGrupos, nullptr));
        QCOMPARE(titulo, QStringLiteral("Selección de horarios de grupos"));
        QCOMPARE(int(config.Lineas), 0);
        QCOMPARE(seleccion.desde, 0);

        // OK with lines ticked writes Lineas 1 into the groups record and hands over desde 3.
        cerrar("BOK", true);
        QVERIFY(pedir(seleccion, VistaGrupos, nullptr));
        QCOMPARE(int(config.Lineas), 1);
        QCOMPARE(seleccion.desde, 3);

        // A teacher view with lines left alone, used to check its caption.
        cerrar("BOK", false);
        QVERIFY(pedir(seleccion, VistaProf, nullptr));
        QCOMPARE(titulo, QStringLiteral("Selección de profesores"));
        config = antes;
    }

    void TextosLimitadosAlAnchoGuardado()
    {
        ConfigCelda config{};
        TFormSelecImprimir dialogo(VistaProf, config, {});
        auto* lista = Control<QLineEdit>(dialogo, "EdAbrevHorarios");
        // keyClicks types key by key as a user would; of the 120 characters the box keeps only
        // MaxListaSeleccion.
        QTest::keyClicks(lista, QString(120, QLatin1Char('A')));
        QCOMPARE(lista->text().size(), MaxListaSeleccion);
        auto* depart = Control<QComboBox>(dialogo, "EdDepart");
        // The same for the editable combo, typed through its line edit and capped at
        // MaxDepartSeleccion.
        QTest::keyClicks(depart->lineEdit(), QString(120, QLatin1Char('D')));
        QCOMPARE(depart->currentText().size(), MaxDepartSeleccion);
    }
};

QTEST_MAIN(TFormSelecImprimirTest)
#include "TFormSelecImprimir_test.moc"
