#include "core/ui/TMainForm.h"

#include "engine/ui/AnfitrionDialogo.h"
#include "engine/ui/TFormGenerar.h"

#include "solution/ui/TMarcoSoluc.h"

#include "engine/Generacion.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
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

    // "Todas las sesiones" where the search is told to skip 120 sessions
    // ("Saltar Sesión"), too many for its review pass: the exact completion
    // places them, and "Parar" stops it once it has placed some. The run's
    // end shows what the completion did, every line whole in its box, and
    // the progress meter is empty again.
    void ParadaEnLaCompletacion()
    {
        bool completando = false;
        int saltadas = 0;
        QString fin;
        int medidor = -1;
        CuandoAparezca("TFormGenerar", [&](QWidget* w) {
            auto* dialogo = static_cast<TFormGenerar*>(w);
            auto* barra = Hijo<QProgressBar>(m_programa->Ventana(), "OvcMeter1");
            auto* banner = Hijo<QLabel>(dialogo, "labTextoGen");
            int ultima = -1;
            dialogo->Anfitrion().AlSondear = [&, dialogo, barra, banner] {
                auto* saltar = Hijo<QPushButton>(dialogo, "BSigSes");
                if (banner->text().contains(QStringLiteral("Completando"))) {
                    completando = true;
                    if (barra->value() > 0 && Hijo<QPushButton>(dialogo, "BParar")->isVisible())
                        Hijo<QPushButton>(dialogo, "BParar")->click();
                } else if (saltadas < 120 && saltar->isVisible()
                           && dialogo->Busqueda().SesionActual != ultima) {
                    ultima = dialogo->Busqueda().SesionActual;
                    ++saltadas;
                    saltar->click();
                }
            };
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BGenerar"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(
                Hijo<QPushButton>(dialogo, "BSalir")->isVisible() && !GeneracionEnCurso, 120000);
            fin = banner->text();
            medidor = barra->value();
            QVERIFY2(TextoEntero(*banner), qPrintable(fin));
            dialogo->Anfitrion().AlSondear = {};
            Hijo<QPushButton>(dialogo, "BSalir")->click();
        });
        Accion("MPonerTodas")->trigger();
        QVERIFY(completando);
        QVERIFY2(fin.contains(QStringLiteral("sesiones colocadas")), qPrintable(fin));
        QCOMPARE(medidor, 0);
    }

    // With half hours, line BG1 1A RSL (one session of an hour) given the
    // condition z(0,6), which leaves it no hour of the week; "Todas las
    // sesiones": the exact completion proves the session cannot stand and
    // names it with its length, an hour ("1.0"), and its cause, the line's
    // own conditions (nothing is fixed), in a box that shows the whole
    // sentence.
    void LaSesionImposibleConSuDuracion()
    {
        MediasHorasEnParametros(true);
        QVERIFY(UsarMediasHoras == 1 && Reactivar());
        if (!UsarMacrosPref)
            OpcionEnParametros("CBMacrosPref", true);
        QVERIFY(UsarMacrosPref && Reactivar());
        QVERIFY(FilaDeLinea([](const RegAsig& a) {
                    return TextoDe(a.ASIG) == "BG1" && TextoDe(a.GRUP) == "1A"
                           && TextoDe(a.PROF) == "RSL";
                })
                >= 0);
        QTableView* lineas = RejillaLineas();
        const QModelIndex asig = CeldaDe("ASIG");
        QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {},
                          lineas->visualRect(asig).center());
        auto* caja = Hijo<QPlainTextEdit>(m_programa->Ventana(), "EditPref");
        QTRY_VERIFY(caja->isVisible());
        QTest::mouseClick(caja->viewport(), Qt::LeftButton);
        QTRY_VERIFY(caja->hasFocus());
        QTest::keyClicks(caja, "z(0,6)");
        QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {},
                          lineas->visualRect(asig).center());
        QTRY_VERIFY(!caja->hasFocus());

        // The dialog's clock in the test's hands: the run goes on past the
        // session it cannot place once the restart's seconds have passed.
        double ahora = 1000;
        TFormGenerar::FijarRelojPorDefecto([&ahora] { return ahora; });
        QString fin;
        CuandoAparezca("TFormGenerar", [&fin, &ahora](QWidget* w) {
            auto* dialogo = static_cast<TFormGenerar*>(w);
            auto* banner = Hijo<QLabel>(dialogo, "labTextoGen");
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BGenerar"), Qt::LeftButton);
            for (int k = 0; k < 100 && !banner->text().contains(QStringLiteral("F I N")); ++k) {
                ahora += 11;
                dialogo->Timer1Timer();
            }
            fin = banner->text();
            QVERIFY2(TextoEntero(*banner), qPrintable(fin));
            Hijo<QPushButton>(dialogo, "BSalir")->click();
        });
        Accion("MPonerTodas")->trigger();
        TFormGenerar::FijarRelojPorDefecto({});
        const QStringList lineasFin = fin.split('\n');
        const auto sesion = std::find_if(lineasFin.begin(), lineasFin.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("La sesi"));
        });
        QVERIFY2(sesion != lineasFin.end(), qPrintable(fin));
        QVERIFY2(sesion->contains(QStringLiteral("BG1")), qPrintable(*sesion));
        QVERIFY2(sesion->contains(QStringLiteral(" 1.0 ")), qPrintable(*sesion));
        QVERIFY2(sesion->contains(QStringLiteral("por la condición z(0,6) de BG1 1A")),
                 qPrintable(*sesion));
        QVERIFY2(!sesion->contains(QStringLiteral("fijas")), qPrintable(*sesion));
    }

private:
    // Whether the label shows the whole of its text: every line of it, as
    // the label lays it out, within the label.
    static bool TextoEntero(const QLabel& etiqueta)
    {
        const QRect dentro = etiqueta.contentsRect();
        const int marcas = int(etiqueta.alignment()) | (etiqueta.wordWrap() ? Qt::TextWordWrap : 0);
        const QRect ocupa = etiqueta.fontMetrics().boundingRect(dentro, marcas, etiqueta.text());
        return dentro.contains(ocupa);
    }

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
