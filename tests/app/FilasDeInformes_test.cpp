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

// The subject and group of the line of part p ("EF4 4A"), "" for no part.
std::string LineaDe(int p)
{
    if (p < 0 || p > UltimaSesion || VecSesion[p].Asig < 0 || VecSesion[p].Asig >= CapAsig)
        return {};
    const RegAsig& a = VecAsig[VecSesion[p].Asig];
    return std::string(TextoDe(a.ASIG)) + " " + std::string(TextoDe(a.GRUP));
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

// The rows of the solution window's reports ("Colocadas", "Sin colocar",
// "Otros informes") name their sessions by part number, and the gate into
// the timetable numbers the parts anew after a line changed. On a copy of the
// sample school, through the windows: a row's command acts on the session
// the row reads or says that it is gone, a press shows the current sessions,
// printing prints them, and every page change and Parámetros generales pass
// the gate first.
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

    // The row "EF4 4A" of "Colocadas" (or, in "Sin colocar", the row of a
    // session cut from the timetable) chosen; line EF1 1A made three
    // sessions of an hour, which numbers the parts after it anew; then the
    // row's command run from the main window, whose gate regenerates: it
    // acts on the session the row read, and the row shows it.
    void ElComandoSigueALaFila_data()
    {
        QTest::addColumn<QString>("orden");
        for (const char* orden : {"copiar", "editar", "mover", "poner"})
            QTest::newRow(orden) << orden;
    }
    void ElComandoSigueALaFila()
    {
        QFETCH(QString, orden);
        const bool poner = orden == "poner";
        const std::string cortada = poner ? CortarUna() : std::string();
        RejillaInforme* rejilla = Pagina(poner ? "TabSinColocar" : "TabColocadas",
                                         poner ? Informe::SinColocar : Informe::Colocadas);
        QVERIFY(rejilla);
        const int fila = Fila(*rejilla, poner ? cortada : "EF4 4A");
        QVERIFY(fila >= 0);
        ClicFila(*rejilla, fila);
        const int antes = ParteDeFila(*rejilla, fila);
        const std::string linea = LineaDe(antes);
        QVERIFY(!linea.empty() && linea != "EF1 1A");

        CambiarEF1("3", "111");

        std::string hecha;
        if (orden == "copiar") {
            Boton("SpeedButtonCopiar")->click();
            hecha = LineaDe(SesionCopiada);
        } else if (orden == "editar") {
            CuandoAparezca("FormEditarSesion1", [&hecha](QWidget* w) {
                hecha = LineaDe(SesionCopiada);
                static_cast<QDialog*>(w)->reject();
            });
            Boton("SpeedButtonEditar")->click();
        } else {
            CuandoAparezca("TFormGenerar", [&hecha](QWidget* w) {
                hecha = LineaDe(SesionCopiada);
                Hijo<QPushButton>(w, "BSalir")->click();
            });
            Accion(poner ? "MPonerActual" : "MMoverActual")->trigger();
        }
        QVERIFY(SolucionOrganizada);
        QVERIFY(LineaDe(antes) != linea); // the row's number names another session now
        QCOMPARE(hecha, linea);
        QCOMPARE(LineaDe(Marco()->Informes().ParteDeFilaActual()), linea);
        QVERIFY(FilasAlDia(*rejilla, poner ? Informe::SinColocar : Informe::Colocadas));
    }

    // A row of line EF1 1A chosen, and the line made one session of two
    // hours: the row's session is gone. Copiar copies nothing and says so.
    void LaFilaQueYaNoExiste()
    {
        RejillaInforme* rejilla = Pagina("TabColocadas", Informe::Colocadas);
        QVERIFY(rejilla);
        const int fila = Fila(*rejilla, "EF1 1A");
        QVERIFY(fila >= 0);
        ClicFila(*rejilla, fila);
        QCOMPARE(SesionCopiada, -1);

        CambiarEF1("2", "2");
        Boton("SpeedButtonCopiar")->click();
        QVERIFY(SolucionOrganizada);
        QCOMPARE(SesionCopiada, -1);
        QCOMPARE(m_programa->Ventana().PanelEstado()->text(),
                 TextoQt(Traducir("SFilaSoltada",
                                  "La sesión de la fila elegida ya no está en la lista.")));
        QVERIFY(FilasAlDia(*rejilla, Informe::Colocadas));
    }

    // A press on the rows of "Sin colocar" or "Colocadas" after the line
    // changed: the gate regenerates, and the list shows the sessions as they
    // are now; the press, aimed at the rows shown before, picks nothing, and
    // the current row stays on its session. A double click then edits the
    // session its row reads.
    void UnaPulsacionMuestraLasSesiones_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<int>("informe");
        QTest::newRow("Sin colocar") << "TabSinColocar" << int(Informe::SinColocar);
        QTest::newRow("Colocadas") << "TabColocadas" << int(Informe::Colocadas);
    }
    void UnaPulsacionMuestraLasSesiones()
    {
        QFETCH(QString, pagina);
        QFETCH(int, informe);
        if (static_cast<Informe>(informe) == Informe::SinColocar)
            QVERIFY(!CortarUna().empty());
        RejillaInforme* rejilla =
            Pagina(pagina.toLatin1().constData(), static_cast<Informe>(informe));
        QVERIFY(rejilla);
        QVERIFY(rejilla->model()->rowCount() > 0);
        ClicFila(*rejilla, 0);
        const std::string elegida = LineaDe(rejilla->PosicionActual());

        CambiarEF1("3", "111");
        ClicFila(*rejilla, 0);
        QVERIFY(SolucionOrganizada);
        QVERIFY(FilasAlDia(*rejilla, static_cast<Informe>(informe)));
        QCOMPARE(LineaDe(rejilla->PosicionActual()), elegida);

        const int fila = rejilla->model()->rowCount() - 1;
        const std::string ultima = LineaDe(ParteDeFila(*rejilla, fila));
        std::string editada;
        CuandoAparezca("FormEditarSesion1", [&editada](QWidget* w) {
            editada = LineaDe(SesionCopiada);
            static_cast<QDialog*>(w)->reject();
        });
        ClicFila(*rejilla, fila);
        const QModelIndex celda = rejilla->model()->index(fila, 1);
        QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, {},
                           rejilla->visualRect(celda).center());
        QTRY_COMPARE(editada, ultima);
    }

    // "Colocadas", "Prof. disp" and "Info. prof" printed after "Usar medias
    // horas" was ticked, which cuts and numbers the parts anew and leaves the
    // sessions to be brought up to date: the print passes the gate and
    // prints the sessions as they are now.
    void ImprimirPasaLaPuerta_data()
    {
        QTest::addColumn<QString>("pagina");
        for (const char* pagina : {"TabColocadas", "TabProfDisp", "TabInfHorProf"})
            QTest::newRow(pagina) << pagina;
    }
    void ImprimirPasaLaPuerta()
    {
        QFETCH(QString, pagina);
        TMarcoSoluc* marco = Marco();
        RejillaInforme* rejilla = nullptr;
        if (pagina == "TabColocadas") {
            rejilla = Pagina("TabColocadas", Informe::Colocadas);
            QVERIFY(rejilla);
        } else {
            ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), "TabOtros");
            ClicPestana(Hijo<QTabWidget>(marco, "PageControlOtros"), pagina.toLatin1().constData());
        }
        MediasHorasEnParametros(true);
        QCOMPARE(UsarMediasHoras, 1);
        QVERIFY(!SolucionOrganizada);
        QVERIFY(m_programa->Ventana().HerramientasSolucVisibles());

        bool organizada = false, alDia = false;
        CuandoAparezca("FormConfImp", [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            organizada = SolucionOrganizada;
            if (rejilla)
                alDia = FilasAlDia(*rejilla, Informe::Colocadas);
            else if (pagina == "TabProfDisp")
                alDia = TextosDe(marco->Informes().SGProfDisp()) == TablaProfDisp();
            else
                alDia = TextosDe(marco->Informes().SGInfHorProf()) == TablaInfHorProf();
            static_cast<QDialog*>(w)->accept();
        });
        Accion("MImprimir")->trigger();
        QTRY_VERIFY(organizada);
        QVERIFY(alDia);
    }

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

    // The report page shown with a click on its tab; its grid.
    RejillaInforme* Pagina(const char* nombre, Informe informe)
    {
        TMarcoSoluc* marco = Marco();
        ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), nombre);
        return marco->Informes().Rejilla(informe);
    }

    // The first row that reads texto ("EF4 4A"), -1 none.
    static int Fila(RejillaInforme& rejilla, const std::string& texto)
    {
        for (int f = 0; f < rejilla.model()->rowCount(); ++f)
            if (TextoDeFila(rejilla, f) == texto)
                return f;
        return -1;
    }

    // Ctrl+X on PJS's Wednesday hour 2, which the sample fills: the session
    // goes to "Sin colocar". Answers its subject and group.
    std::string CortarUna()
    {
        TMarcoSoluc* marco = MarcoEnProfesor("PJS");
        if (!marco)
            return {};
        Clic(*marco, 2, 1);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_X, Qt::ControlModifier);
        return VecSesion[SesionCopiada].Posicion < 0 ? LineaDe(SesionCopiada) : std::string();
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

    // A teacher grid's texts, titles first, as the tables of InfoProfes.
    static std::vector<std::vector<std::string>> TextosDe(QTableWidget* rejilla)
    {
        std::vector<std::vector<std::string>> textos(1);
        for (int c = 0; c < rejilla->columnCount(); ++c)
            textos[0].push_back(TextoAnsi(rejilla->horizontalHeaderItem(c)->text()));
        for (int f = 0; f < rejilla->rowCount(); ++f) {
            textos.emplace_back();
            for (int c = 0; c < rejilla->columnCount(); ++c)
                textos.back().push_back(rejilla->item(f, c) ? TextoAnsi(rejilla->item(f, c)->text())
                                                            : std::string());
        }
        return textos;
    }

    int m_ef1 = -1; // the slot of line EF1 1A AVL
};

QTEST_MAIN(FilasDeInformesTest)
#include "FilasDeInformes_test.moc"
