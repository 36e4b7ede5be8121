#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/TMarcoSoluc.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/app/HorarioEnMemoria.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/solution/ui/CeldasMarcoSoluc.h"

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the paints of a widget that cover a rect of it.
class ContadorPintadas : public QObject
{
public:
    ContadorPintadas(QWidget& widget, QRect rect) : m_rect(rect)
    {
        widget.installEventFilter(this);
    }
    int Pintadas() const { return m_pintadas; }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(evento)->region().contains(m_rect))
            ++m_pintadas;
        return false;
    }

private:
    QRect m_rect;
    int m_pintadas = 0;
};

// The cells of the week of an entity's timetable, half-hour cell c of day d.
int Celda(int d, int c)
{
    return d * 2 * NumHoras + c;
}

} // namespace

// The half-hour timetable of the sample school driven with the mouse as a
// user does: a press and release on one point of the screen is a click and
// moves nothing, even when the grid scrolls the pressed cell into view in
// between and another cell then lies under the pointer; only a pointer
// moved past the platform's drag distance drags a session. And what the
// windows show follows the sessions: the timetable alone after a change of
// the lines, the docked window after a cut in a floating one, the session
// pane's lengths with half hours.
class ClicEnHorarioTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConEjemplo());
        m_dialogos = 0;
        // A report or a room question counts, and is answered Poner or OK
        // where it can be (a drag that needs one is made), else No poner or
        // Cancelar.
        connect(&m_respuestas, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            const auto responder = [this, w](const char* si, const char* no) {
                ++m_dialogos;
                auto* boton = Hijo<QPushButton>(w, si);
                (boton->isVisible() && boton->isEnabled() ? boton : Hijo<QPushButton>(w, no))
                    ->click();
            };
            if (w && w->objectName() == QLatin1String("FormInforme"))
                responder("BPoner", "BNoPoner");
            else if (w && w->objectName() == QLatin1String("FormSelecAula"))
                responder("BOK", "BCancelar");
        });
        m_respuestas.start(5);
    }
    void cleanup()
    {
        m_respuestas.stop();
        Limpiar();
    }

    void UnClicNoMueveNada_data()
    {
        QTest::addColumn<int>("franja");
        QTest::addColumn<bool>("cortada");
        // How much of the cell the grid shows at its bottom edge, a part of
        // its first half (0: 4 pixels, 1: a quarter, 2: all but 2 pixels);
        // with a session held by Ctrl+X or not.
        for (bool cortada : {false, true})
            for (const auto& [nombre, franja] :
                 {std::pair{"una franja", 0}, std::pair{"un cuarto", 1},
                  std::pair{"casi media", 2}})
                QTest::addRow("%s%s", nombre, cortada ? ", con una cortada" : "")
                    << franja << cortada;
    }
    // A press and a release on one point near the bottom edge of the grid,
    // over the first half of a one-hour session shown only partly there:
    // the grid scrolls the cell into view between them, and the release
    // lies over the session's second half. Nothing moves, nothing is asked,
    // and the session held by Ctrl+X stays held.
    void UnClicNoMueveNada()
    {
        QFETCH(int, franja);
        QFETCH(bool, cortada);
        TMarcoSoluc* marco = MarcoConMediasHoras("PJS");
        QVERIFY(marco);
        RejillaSoluc* rejilla = marco->RejillaActual();
        const Sesion s = SesionDeUnaHora(*marco, true);
        QVERIFY(s.fila > 0);
        const int alto = rejilla->AltoFila(s.fila);
        const int visible = franja == 0 ? 4 : franja == 1 ? alto / 4 : alto / 2 - 2;
        QVERIFY(visible >= 3 && visible < alto / 2);

        int held = -1;
        if (cortada) {
            const Sesion otra = SesionDeUnaHora(*marco, false, s.parte);
            QVERIFY(otra.fila > 0);
            held = otra.parte;
            Clic(*marco, otra.dia, otra.fila + ConfigCeldas[CeldaProfesor].DesdeHora - 2);
            QTest::keyClick(rejilla->viewport(), Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(SesionCopiada, held);
            QVERIFY(VecSesion[held].Posicion < 0);
        }

        // The session's column in view, its row at the bottom edge, visible
        // pixels of it shown.
        rejilla->MostrarCelda(s.dia + 1, s.fila);
        const int bajo = rejilla->viewport()->height();
        QScrollBar* barra = rejilla->verticalScrollBar();
        barra->setValue(barra->value() + rejilla->RectCelda(s.dia + 1, s.fila).top()
                        - (bajo - visible));
        QCOMPARE(rejilla->RectCelda(s.dia + 1, s.fila).top(), bajo - visible);
        const QPoint punto(rejilla->RectCelda(s.dia + 1, s.fila).center().x(), bajo - 2);
        const std::vector<char> antes = HorarioEnMemoria();

        QWidget* vista = rejilla->viewport();
        QTest::mousePress(vista, Qt::LeftButton, {}, punto);
        // The grid scrolled the cell into view: the point now lies over the
        // cell's second half, another half-hour cell.
        const QRect ahora = rejilla->RectCelda(s.dia + 1, s.fila);
        QVERIFY(ahora.top() < bajo - visible);
        QVERIFY(punto.y() - ahora.top() >= alto / 2 && ahora.contains(punto));
        QTest::mouseRelease(vista, Qt::LeftButton, {}, punto);
        QApplication::processEvents();

        QCOMPARE(m_dialogos, 0);
        QVERIFY(m_usuario->avisos.empty());
        QVERIFY(HorarioEnMemoria() == antes);
        QCOMPARE(SesionCopiada, held);
        // The click selected the cell it pressed, the session's first half.
        QCOMPARE(rejilla->FilaActual(), s.fila);
        QCOMPARE(marco->ConfigActual()->MitadSeleccion, 0);
    }

    void ArrastrarSegunLaDistancia_data()
    {
        QTest::addColumn<bool>("largo");
        QTest::newRow("menos que la distancia") << false;
        QTest::newRow("la distancia") << true;
    }
    // A press on the first half of a one-hour session, just above its
    // second half, and the pointer moved down into the second half: by
    // less than the platform's drag distance, the release is a click and
    // nothing moves; by the distance, the session is dragged there and
    // starts half an hour later.
    void ArrastrarSegunLaDistancia()
    {
        QFETCH(bool, largo);
        TMarcoSoluc* marco = MarcoConMediasHoras("PJS");
        QVERIFY(marco);
        RejillaSoluc* rejilla = marco->RejillaActual();
        const Sesion s = SesionDeUnaHora(*marco, false, -1, true);
        QVERIFY(s.fila > 0);
        rejilla->MostrarCelda(s.dia + 1, s.fila);
        const QRect rect = rejilla->RectCelda(s.dia + 1, s.fila);
        const int distancia = QApplication::startDragDistance();
        QVERIFY(distancia >= 3 && distancia < rect.height() / 2);
        const int mitad = rect.top() + rect.height() / 2;
        const QPoint desde(rect.center().x(), largo ? mitad - distancia / 2 - 1 : mitad - 1);
        const QPoint hasta = desde + QPoint(0, largo ? distancia : 2);
        const std::vector<char> antes = HorarioEnMemoria();

        QWidget* vista = rejilla->viewport();
        QTest::mousePress(vista, Qt::LeftButton, {}, desde);
        QTest::mouseMove(vista, hasta);
        QTest::mouseRelease(vista, Qt::LeftButton, {}, hasta);
        QApplication::processEvents();

        QVERIFY(m_usuario->avisos.empty());
        if (!largo) {
            QCOMPARE(m_dialogos, 0);
            QVERIFY(HorarioEnMemoria() == antes);
            QCOMPARE(marco->ConfigActual()->MitadSeleccion, 0);
            return;
        }
        const RegEntidad& prof = marco->VectorActual()[marco->EntidadActual()];
        QVERIFY(!MismaCadena(prof.Celdas[Celda(s.dia, s.celda)], s.parte));
        QVERIFY(MismaCadena(prof.Celdas[Celda(s.dia, s.celda + 1)], s.parte));
        QVERIFY(MismaCadena(prof.Celdas[Celda(s.dia, s.celda + 2)], s.parte));
    }

    // The data alone ("Ver solo Datos"), line 8 made one session of two
    // hours, then the tool button "Ver solo Solución": the timetable shown
    // is rebuilt from the lines without a click into it.
    void VerSoloSolucionTrasCambiarUnaLinea()
    {
        EntrarEnLaSolucion();
        QTest::mouseClick(Boton("SBLayout2"), Qt::LeftButton);
        QCOMPARE(m_programa->Ventana().AltoPanelSol(), 0);
        const int linea = FilaDeLinea("EF1", "1A", "11");
        QVERIFY(linea >= 0);
        Escribir("SESI", "2");
        QVERIFY(!SolucionOrganizada || EstructuraModificada);
        QTest::mouseClick(Boton("SBLayout3"), Qt::LeftButton);
        QVERIFY(m_programa->Ventana().AltoPanelSol() > 0);
        QVERIFY(SolucionOrganizada);
        QVERIFY(!HorarioPorActualizar());
        int partes = 0;
        for (int k = 0; k <= UltimaSesion; ++k)
            if (VecSesion[k].Asig == linea) {
                ++partes;
                QCOMPARE(int{VecSesion[k].NumPartes}, 2);
            }
        QCOMPARE(partes, 2);
    }

    // A floating solution window on the teacher the docked one shows, and
    // Ctrl+X on a session in it: the docked window draws the cell again
    // while the floating one stays the active window.
    void CorteEnLaVentanaFlotante()
    {
        TMarcoSoluc* fija = MarcoEnProfesor("PJS");
        QVERIFY(fija);
        const Sesion s = SesionDeUnaHora(*fija, false);
        QVERIFY(s.fila > 0);
        fija->RejillaActual()->MostrarCelda(s.dia + 1, s.fila);
        QVERIFY(fija->RejillaActual()->viewport()->isVisible());

        Accion("MMarcoSoluciones")->trigger();
        auto* flotante = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(1));
        QVERIFY(flotante && flotante->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(flotante));
        QApplication::setActiveWindow(flotante);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(flotante));
        auto* navegador = Hijo<NavegadorTabla>(flotante, "NavegadorProf");
        for (int k = 0; k < NumProf && TextoDe(VecProf[flotante->EntidadActual()].ABREV) != "PJS";
             ++k)
            navegador->Pulsar(NavegadorTabla::Siguiente);
        QCOMPARE(std::string(TextoDe(VecProf[flotante->EntidadActual()].ABREV)), "PJS");
        const int hora = s.fila + ConfigCeldas[CeldaProfesor].DesdeHora - 2;
        Clic(*flotante, s.dia, hora);
        QTRY_VERIFY(m_programa->Ventana().MarcoSoluc() == flotante);
        QApplication::processEvents();

        ContadorPintadas pintadas(*fija->RejillaActual()->viewport(),
                                  fija->RejillaActual()->RectCelda(s.dia + 1, s.fila));
        QTest::keyClick(flotante->RejillaActual()->viewport(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(SesionCopiada, s.parte);
        QVERIFY(ParteEn(*fija, s.dia, hora) < 0);
        QTRY_VERIFY(pintadas.Pintadas() > 0);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(flotante));
    }

    // With half hours, MBP's Monday hour 1, a one-hour session of three
    // connected lines clicked: the session pane lists each line once, an
    // hour long.
    void PanelConMediasHoras()
    {
        TMarcoSoluc* marco = MarcoConMediasHoras("MBP");
        QVERIFY(marco);
        Clic(*marco, 0, 0);
        const int parte = ParteEn(*marco, 0, 0);
        QVERIFY(parte >= 0);
        QVERIFY(VecSesion[parte].NCon != Ninguno);
        auto* pane = m_programa->Ventana().findChild<TFormInfoSesion*>("FormInfoSesion");
        QVERIFY(pane);
        QTRY_COMPARE(pane->TablaInfo().Filas, 4);
        QTableWidget* tabla = pane->DGInfoSesion();
        for (int r = 1; r < 4; ++r) {
            const QTableWidgetItem* celda = tabla->item(r, 5);
            QVERIFY(celda);
            QCOMPARE(celda->text(), QStringLiteral("1.0"));
        }
    }

    // Line LCL1 1A MGR made one session of an hour and a half ("1½" in Nº
    // Hor and Sesiones), which the timetable then leaves out: its row in
    // "Sin colocar" clicked, the session pane lists it as one row an hour
    // and a half long, as the line has it.
    void PanelDeUnaHoraYMedia()
    {
        QVERIFY(FilaDeLinea("LCL1", "1A", "1") >= 0);
        Escribir("NHORAS", "1\"");
        Escribir("SESI", "1\"");
        EntrarEnLaSolucion();
        QCOMPARE(UsarMediasHoras, 1);
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        QVERIFY(marco);
        ClicEnPestana(marco, "TabSinColocar");
        RejillaInforme* rejilla = marco->Informes().Rejilla(Informe::SinColocar);
        int fila = -1;
        for (int f = 0; f < rejilla->model()->rowCount() && fila < 0; ++f)
            if (rejilla->Tabla().IrAFila(f)
                && QString::fromStdString(rejilla->Tabla().Texto("ASIG")).trimmed() == "LCL1"
                && QString::fromStdString(rejilla->Tabla().Texto("GRUP")).trimmed() == "1A")
                fila = f;
        QVERIFY(fila >= 0);
        const QModelIndex celda = rejilla->model()->index(fila, 1);
        rejilla->scrollTo(celda);
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->visualRect(celda).center());
        auto* pane = m_programa->Ventana().findChild<TFormInfoSesion*>("FormInfoSesion");
        QVERIFY(pane);
        QTRY_COMPARE(pane->TablaInfo().Filas, 2);
        const QTableWidgetItem* largo = pane->DGInfoSesion()->item(1, 5);
        QVERIFY(largo);
        QCOMPARE(largo->text(), QStringLiteral("1.5"));
    }

private:
    // A one-hour session of the teacher view: its grid cell, its first
    // half-hour cell and its part.
    struct Sesion
    {
        int dia = -1;
        int fila = -1;
        int celda = -1;
        int parte = -1;
    };

    // The sample school with half hours, the docked window entered on the
    // teacher of abreviatura.
    TMarcoSoluc* MarcoConMediasHoras(const char* abreviatura)
    {
        MediasHorasEnParametros(true);
        if (UsarMediasHoras != 1 || !Reactivar())
            return nullptr;
        return MarcoEnProfesor(abreviatura);
    }

    // A one-hour session of the teacher shown, standing on a whole hour's
    // two cells, other than the one of part salvo: the latest in the week
    // when alFinal (the grid can scroll it to its bottom edge), else the
    // first; with libre, one of a single line whose next half hour is free
    // for its teacher, group and room (a move there asks nothing).
    static Sesion SesionDeUnaHora(TMarcoSoluc& marco, bool alFinal, int salvo = -1,
                                  bool libre = false)
    {
        const RegEntidad& prof = marco.VectorActual()[marco.EntidadActual()];
        const ConfigCelda& config = ConfigCeldas[CeldaProfesor];
        RejillaSoluc* rejilla = marco.RejillaActual();
        Sesion hallada;
        for (int d = 0; d < NumDias; ++d)
            for (int h = config.DesdeHora - 1; h < config.HastaHora; ++h) {
                const int c = 2 * h;
                const int p = prof.Celdas[Celda(d, c)];
                if (p < 0 || MismaCadena(p, salvo) || !MismaCadena(p, prof.Celdas[Celda(d, c + 1)])
                    || (c > 0 && MismaCadena(p, prof.Celdas[Celda(d, c - 1)]))
                    || (c + 2 < CeldasDia() && MismaCadena(p, prof.Celdas[Celda(d, c + 2)])))
                    continue;
                if (libre && !LibreDespues(p, Celda(d, c + 2)))
                    continue;
                const Sesion s{d, h - config.DesdeHora + 2, c, p};
                if (!alFinal)
                    return s;
                // Below the first screen, and with room to scroll it up.
                const int arriba =
                    rejilla->RectCelda(d + 1, s.fila).top() + rejilla->verticalScrollBar()->value();
                if (arriba > rejilla->viewport()->height()
                    && arriba - rejilla->viewport()->height() + rejilla->AltoFila(s.fila)
                           <= rejilla->verticalScrollBar()->maximum())
                    hallada = s;
            }
        return hallada;
    }

    // Whether cell c is free for the teacher, group and room of part p, a
    // line's own session of two half-hour parts.
    static bool LibreDespues(int p, int c)
    {
        const RegSesion& s = VecSesion[p];
        if (s.NCon != Ninguno || s.NumPartes != 2 || c % (2 * NumHoras) == 0)
            return false;
        const auto libre = [c](const RegEntidad* vec, int e, int cuenta) {
            return e < 0 || e >= cuenta || !vec[e].Celdas || vec[e].Celdas[c] < 0;
        };
        return libre(VecProf, ProfDeParte(s), NumProf) && libre(VecGrup, GrupoDeParte(s), NumGrup)
               && libre(VecAula, AulaDeParte(s), NumAula);
    }

    QTimer m_respuestas;
    int m_dialogos = 0;
};

QTEST_MAIN(ClicEnHorarioTest)
#include "ClicEnHorario_test.moc"
