#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/InfoProfes.h"
#include "solution/Informes.h"

#include "tables/Cursor.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <set>
#include <string>
#include <vector>

namespace {

std::string SinBlancos(std::string texto)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    return texto;
}

// The subject and group a report row reads.
std::string TextoDeFila(RejillaInforme& rejilla, int fila)
{
    Cursor& tabla = rejilla.Tabla();
    if (!tabla.IrAFila(fila))
        return {};
    return SinBlancos(tabla.Texto("ASIG")) + " " + SinBlancos(tabla.Texto("GRUP"));
}

int ParteDeFila(RejillaInforme& rejilla, int fila)
{
    return rejilla.Tabla().IrAFila(fila) ? rejilla.Tabla().Entero("POSICION") : -1;
}

} // namespace

// The solution window's pages after a line changed, on a copy of the sample
// school, through the windows: every page change and Parámetros generales
// pass the gate into the timetable first.
class FilasDeInformesTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo("ALMENDROS.DAT");
        QVERIFY(Abrir(false));
        m_programa->Ventana().resize(1280, 800);
        QVERIFY(Mostrar());
        if (!ReorganizarAuto)
            Accion("MReorganizarAutomat")->trigger();
        QVERIFY(ReorganizarAuto);
        EntrarEnLaSolucion();
        m_usuario->avisos.clear();
    }
    void cleanup() { Limpiar(); }

    // After the line changed, the page of the solution window changed by
    // the mouse wheel over its tabs, by the wheel over "Otros informes", by
    // a key on its tabs or by code: the sessions are up to date before the
    // page shows them.
    void ElCambioDePaginaPasaLaPuerta_data()
    {
        QTest::addColumn<QString>("manera");
        for (const char* manera : {"rueda", "rueda en otros informes", "tecla", "código"})
            QTest::newRow(manera) << manera;
    }
    void ElCambioDePaginaPasaLaPuerta()
    {
        QFETCH(QString, manera);
        TMarcoSoluc* marco = Marco();
        auto* paginas = Hijo<QTabWidget>(marco, "PageControl");
        auto* otros = Hijo<QTabWidget>(marco, "PageControlOtros");
        if (manera == "rueda en otros informes")
            ClicPestana(paginas, "TabOtros");
        if (manera == "tecla") {
            paginas->tabBar()->setFocusPolicy(Qt::StrongFocus);
            paginas->tabBar()->setFocus();
            QTRY_VERIFY(paginas->tabBar()->hasFocus());
        }
        CambiarEF1("2", "2");
        QCOMPARE(SesionesDeEF1(), 2);
        QTabWidget* cambiada = manera == "rueda en otros informes" ? otros : paginas;
        const int antes = cambiada->currentIndex();
        bool alDia = false;
        const auto conexion = connect(cambiada, &QTabWidget::currentChanged, this,
                                      [this, &alDia] { alDia = SesionesDeEF1() == 1; });
        if (manera.startsWith("rueda")) {
            QTabBar* pestanas = cambiada->tabBar();
            const QPointF punto = pestanas->tabRect(antes).center();
            QWheelEvent rueda(punto, pestanas->mapToGlobal(punto), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(pestanas, &rueda);
        } else if (manera == "tecla") {
            QTest::keyClick(paginas->tabBar(), Qt::Key_Right);
        } else {
            marco->MostrarVista(VistaGrup);
        }
        disconnect(conexion);
        QVERIFY(cambiada->currentIndex() != antes);
        QVERIFY(alDia);
        QVERIFY(SolucionOrganizada);
        if (cambiada == otros)
            QVERIFY(FilasAlDia(*marco->Informes().Rejilla(Informe::Marcadas), Informe::Marcadas));
    }

    // Datos > Parámetros generales after a line changed: the dialog shows
    // the sessions brought up to date, and a ½ typed and not yet checked
    // shows "Usar medias horas" ticked.
    void ParametrosPasanLaPuerta_data()
    {
        QTest::addColumn<bool>("media");
        QTest::newRow("sesiones") << false;
        QTest::newRow("media hora") << true;
    }
    void ParametrosPasanLaPuerta()
    {
        QFETCH(bool, media);
        if (media) {
            QVERIFY(FilaDeLinea("LCL1", "1A", "1") >= 0);
            Escribir("NHORAS", "1\"");
            Escribir("SESI", "1\"");
        } else {
            CambiarEF1("2", "2");
        }
        bool alDia = false, marcada = false;
        CuandoAparezca("FormParaGen", [&](QWidget* w) {
            alDia = media ? !HorarioPorActualizar() : SesionesDeEF1() == 1;
            marcada = Hijo<QCheckBox>(w, "CBMediasHoras")->isChecked();
            Hijo<QPushButton>(w, "BCancelar")->click();
        });
        Accion("MParametrosGenerales")->trigger();
        QVERIFY(alDia);
        QCOMPARE(marcada, media);
        QCOMPARE(UsarMediasHoras, media ? 1 : 0);
    }

private:
    TMarcoSoluc* Marco()
    {
        return qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
    }

    static void ClicPestana(QTabWidget* paginas, const char* nombre)
    {
        QTabBar* pestanas = paginas->tabBar();
        const int indice = paginas->indexOf(Hijo<QWidget>(paginas, nombre));
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(indice).center());
        QTRY_COMPARE(paginas->currentIndex(), indice);
    }

    // The report page shown with a click on its tab; its grid.
    RejillaInforme* Pagina(const char* nombre, Informe informe)
    {
        TMarcoSoluc* marco = Marco();
        ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), nombre);
        return marco->Informes().Rejilla(informe);
    }

    // Line EF1 1A AVL given nhoras and sesiones in the lines grid.
    void CambiarEF1(const char* nhoras, const char* sesiones)
    {
        m_ef1 = FilaDeLinea("EF1", "1A", "11");
        QVERIFY(m_ef1 >= 0);
        Escribir("NHORAS", nhoras);
        Escribir("SESI", sesiones);
        QVERIFY(!SolucionOrganizada || EstructuraModificada);
    }

    // The sessions of the line chosen by CambiarEF1.
    int SesionesDeEF1() const
    {
        int sesiones = 0;
        for (int k = 0; k <= UltimaSesion; ++k)
            if (VecSesion[k].Asig == m_ef1 && EsParteReal(VecSesion[k]) && CabezaCadena(k) == k)
                ++sesiones;
        return sesiones;
    }

    // Whether the report's rows are the parts it lists now, each reading its
    // session's subject and group.
    static bool FilasAlDia(RejillaInforme& rejilla, Informe informe)
    {
        std::set<int> filas;
        for (int f = 0; f < rejilla.model()->rowCount(); ++f) {
            const int parte = ParteDeFila(rejilla, f);
            if (parte < 0 || parte > UltimaSesion)
                return false;
            const FilaInforme ahora = FilaDeParte(parte, 0);
            if (TextoDeFila(rejilla, f) != SinBlancos(ahora.asig) + " " + SinBlancos(ahora.grup))
                return false;
            filas.insert(parte);
        }
        const std::vector<int> partes = PartesInforme(informe, ComprobarCondicionesInforme);
        return filas == std::set<int>(partes.begin(), partes.end());
    }

    int m_ef1 = -1; // the slot of line EF1 1A AVL
};

QTEST_MAIN(FilasDeInformesTest)
#include "FilasDeInformes_test.moc"
