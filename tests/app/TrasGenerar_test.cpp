#include "core/ui/TMainForm.h"

#include "solution/ui/TMarcoSoluc.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <string>
#include <string_view>

namespace {

// Says Sí to the shorter week and to the further checks of a generation,
// No to everything else.
class UsuarioComprobaciones : public InterlocutorSinCajas
{
public:
    Respuesta Preguntar(std::string_view texto) override
    {
        InterlocutorSinCajas::Preguntar(texto);
        const bool si = texto.find("COMPROBACIONES") != std::string_view::npos
                        || texto.find("\xBF"
                                      "Continuar?")
                               != std::string_view::npos;
        return si ? Respuesta::Si : Respuesta::No;
    }
};

} // namespace

// A run of "Todas las sesiones" with the further checks: the warnings they
// list are shown once the generation window closes, and the timetable's
// tabs answer the first click.
class TrasGenerarTest : public ProgramaPrueba<UsuarioComprobaciones>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConEjemplo());
        m_programa->Ventana().resize(1280, 800);
    }
    void cleanup() { Limpiar(); }

    void AdvertenciasALaVistaYPestanasQueResponden()
    {
        SemanaDeCuatroDias();
        Generar();
        QVERIFY(Reactivar());
        QVERIFY(CorrerLoEncolado());

        // The warnings are in the list under the data pages, in sight.
        QWidget* marcoDatos = m_programa->Ventana().MarcoDatos();
        auto* errores = Hijo<QTableView>(marcoDatos, "gridErrores");
        QVERIFY(errores->isVisible());
        QVERIFY(errores->height() > 20);
        QAbstractItemModel* lista = errores->model();
        bool advertencias = false;
        for (int f = 0; f < lista->rowCount(); ++f)
            advertencias |= lista->index(f, 0).data().toString() == QStringLiteral("ADVERTENCIAS");
        QVERIFY(advertencias);
        QVERIFY(lista->rowCount() > 2);

        // A click on the tab "Grupo" of the timetable shows the groups.
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        QVERIFY(marco && marco->isVisible());
        QTabBar* pestanas = Hijo<QTabWidget>(marco, "PageControl")->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
        QTRY_COMPARE(marco->Vista(), int{VistaGrup});
    }

private:
    // Datos > Parámetros generales: four days, OK, and Sí to what falls
    // outside the shorter week.
    void SemanaDeCuatroDias()
    {
        bool visto = false;
        CuandoAparezca("FormParaGen", [&visto](QWidget* dialogo) {
            auto* dias = Hijo<QSpinBox>(dialogo, "EdDias");
            dias->setFocus();
            QTest::keyClick(dias, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dias, "4");
            visto = dias->value() == 4;
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        });
        Accion("MParametrosGenerales")->trigger();
        QVERIFY(visto);
        QCOMPARE(NumDias, 4);
    }

    // Generar > Poner > Todas las sesiones, Generar, the run stopped as soon
    // as it shows Parar, and Salir.
    void Generar()
    {
        GenerarYParar([](QWidget* dialogo) {
            // "Total" counts the session parts from 0, as the help says.
            QCOMPARE(Hijo<QLabel>(dialogo, "labTotSes")->text(), QString::number(UltimaSesion));
        });
    }
};

QTEST_MAIN(TrasGenerarTest)
#include "TrasGenerar_test.moc"
