#include "core/ui/TMainForm.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

#include "core/ui/InterlocutorQt.h"
#include "core/ui/TFormAyuda.h"

#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/EditorColumna.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/editing/ui/RejillasMarco.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The layouts and keys of the main window as the user meets them on the
// sample school at 1366×768, with the program's real message boxes.
class DisposicionYTeclasTest : public ProgramaPrueba<InterlocutorQt>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConEjemplo());
        m_programa->Ventana().resize(1366, 768);
        QVERIFY(Reactivar());
    }
    void cleanup() { Limpiar(); }

    // "Ver solo Solución" leaves the data frame 80 pixels high, the rest to
    // the timetable; "Ver Datos y Solución" shares the height again.
    void VerSoloSolucion()
    {
        TMainForm& ventana = m_programa->Ventana();
        auto* division = Hijo<QSplitter>(ventana, "SplitHor");
        QTest::mouseClick(Boton("SBLayout3"), Qt::LeftButton);
        QTRY_COMPARE(division->sizes().value(0), 80);
        QCOMPARE(ventana.MarcoDatos()->height(), 80);
        QTest::mouseClick(Boton("SBLayout1"), Qt::LeftButton);
        QTRY_VERIFY(division->sizes().value(0) > 200);
    }
};

QTEST_MAIN(DisposicionYTeclasTest)
#include "DisposicionYTeclas_test.moc"
