/*
 * Drives the saved-states dialog and the backup dialog through their widgets and checks the
 * program's globals and the states attached to the data file. Before each test, memory is
 * reserved, an empty solution is set up, and a data file is saved in a temporary folder. After
 * each test, the memory is freed and the data path is cleared before the folder is removed. A
 * scripted interlocutor answers every question and records the questions it was asked.
 */
#include "core/ui/TFormEstados.h"
#include "core/ui/TFormRespaldo.h"

#include "core/Estados.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

} // namespace

// The saved-states and backup dialogs, driven as a user does.
class TFormEstadosTest : public QObject
{
    Q_OBJECT

private slots:
    // Saving the data file first gives SalvarEstado something to attach states to; the scripted
    // "yes" answers any question that saving asks.
    void init()
    {
        QVERIFY(ReservarMemoria() == 1);
        InicializarSolucion(1);
        m_carpeta = std::make_unique<QTemporaryDir>();
        RutaDatos = (std::filesystem::path(m_carpeta->path().toStdString()) / "centro.DAT").string();
        PartirRutaDatos();
        HayDatos = true;
        InterlocutorGuion nadie{Respuesta::Si};
        QVERIFY(GuardarDatos(nadie) == 1);
    }
    void cleanup()
    {
        // Freeing memory and clearing the path come before the folder is removed, so no global
        // still points into it.
        LiberarMemoria();
        RutaDatos.clear();
        PartirRutaDatos();
        m_carpeta.reset();
    }

    void ListaBorraUnoYBorraTodosTrasPreguntar()
    {
        InterlocutorGuion usuario{Respuesta::Si};
        // Each save returns the next state number, 1, 2 and then 3.
        QCOMPARE(SalvarEstado(usuario), 1);
        QCOMPARE(SalvarEstado(usuario), 2);
        QCOMPARE(SalvarEstado(usuario), 3);
        PasosPrograma pasos = PasosPorDefecto();
        TFormEstados dialogo(usuario, pasos, {}, {});
        auto* lista = dialogo.findChild<QListWidget*>("ListBoxEstados");
        QCOMPARE(lista->count(), 3);
        // List entries start with the state number as two digits, followed by three spaces.
        QVERIFY(lista->item(1)->text().startsWith("02   "));

        lista->setCurrentRow(1);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BBorrar"), Qt::LeftButton);
        QCOMPARE(lista->count(), 2);
        // Deleting the second row removes state 2 from the data without asking, leaving states 1
        // and 3.
        QCOMPARE(EstadosDeDatos(), (std::vector<int>{1, 3}));

        usuario.respuesta = Respuesta::No;
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BBorrartodos"), Qt::LeftButton);
        // Deleting all states asks first; the "no" answer is recorded and keeps both states.
        QCOMPARE(usuario.preguntas.size(), std::size_t(1));
        QCOMPARE(lista->count(), 2); // declined: nothing deleted
        usuario.respuesta = Respuesta::Si;
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BBorrartodos"), Qt::LeftButton);
        QCOMPARE(lista->count(), 0);
        QVERIFY(EstadosDeDatos().empty());
    }

    // Cancel leaves the global interval and file name as they were, while the dialog still reports
    // the values that were typed into it.
    void RespaldoCanceladoNoCambiaNada()
    {
        MinutosRespaldo = 10;
        NombreRespaldo = "RESPALDO";
        TFormRespaldo dialogo;
        QCOMPARE(Hijo<QSpinBox>(dialogo, "SpinIntervalo")->value(), 10);
        QCOMPARE(Hijo<QLineEdit>(dialogo, "EdArchivo")->text(), QStringLiteral("RESPALDO"));
        Hijo<QSpinBox>(dialogo, "SpinIntervalo")->setValue(30);
        Hijo<QLineEdit>(dialogo, "EdArchivo")->setText("COPIA");
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BCancelar"), Qt::LeftButton);
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(MinutosRespaldo, 10);
        QCOMPARE(NombreRespaldo, std::string("RESPALDO"));
        QCOMPARE(dialogo.Intervalo(), 30);
        QCOMPARE(dialogo.Archivo(), std::string("COPIA"));
    }

private:
    // Temporary folder holding the data file, recreated by init() for each test.
    std::unique_ptr<QTemporaryDir> m_carpeta;
};

QTEST_MAIN(TFormEstadosTest)
#include "TFormEstados_test.moc"
