#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "engine/Claves.h"

#include "bench/GeneracionSinVentana.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/app/HorarioEnMemoria.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// How many parts the ring of part k holds.
int PartesDelAnillo(int k)
{
    int n = 1;
    for (int j = VecSesion[k].Siguiente; j != k && n <= CapSesion; j = VecSesion[j].Siguiente)
        ++n;
    return n;
}

// A line by its texts: what tells it apart in memory and in a file opened
// again, whatever its slot.
std::string ClaveDeLinea(const RegAsig& a)
{
    std::string clave;
    for (std::string_view campo : {TextoDe(a.ASIG), TextoDe(a.GRUP), TextoDe(a.PROF),
                                   TextoDe(a.AULA), TextoDe(a.SESI), TextoDe(a.SESICON)})
        clave.append(campo).append("|");
    return clave + std::to_string(a.NCON) + "|" + std::to_string(a.NCONFLEX);
}

// The timetable the views show, every line by its texts.
using Horario = std::map<std::string, CeldasDeLinea>;

Horario HorarioPorLineas()
{
    return ::HorarioPorLineas(+[](int linea) { return ClaveDeLinea(VecAsig[linea]); });
}

// What disagrees between the lines and the timetable, empty when nothing:
// every part belongs to a line in use and carries its subject, group,
// teacher and room; a line outside connections has one session per element
// of its notation, each as long; the cells of every teacher, group and room
// hold exactly the placed parts, none twice, and every ring closes.
std::string Desacuerdos()
{
    const IndicesLineas indices;
    std::map<int, std::vector<int>> sesiones; // line -> lengths in cells
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& s = VecSesion[k];
        if (s.Asig < 0 || s.Asig >= CapAsig)
            continue;
        // What the line's texts name now, whatever indexes it was last
        // given.
        RegAsig a = VecAsig[s.Asig];
        ResolverIndicesLinea(a, indices);
        const std::string parte = "part " + std::to_string(k) + " of line " + ClaveDeLinea(a);
        if (a.Id != s.Asig)
            return parte + ": no line in use";
        if (s.NomAsg != a.IdxNomAsg || s.Grup != a.IdxGrup || s.Prof != a.IdxProf
            || s.Aula != a.IdxAula)
            return parte + ": another subject, group, teacher or room";
        if (CabezaCadena(k) == k)
            sesiones[s.Asig].push_back(PartesDelAnillo(k) * s.Duracion);
    }
    for (int i = 0; i < NumAsig; ++i) {
        const RegAsig& a = VecAsig[i];
        if (a.Id != i || EsConexion(a.NCON) || EsConexion(a.NCONFLEX))
            continue;
        std::uint8_t elementos[MaxElementosSesion + 1];
        const int n = DecodificarNotacion(TextoDe(a.SESI), elementos);
        std::vector<int> esperadas;
        for (int e = 0; e < n; ++e)
            esperadas.push_back((elementos[e] + UnidadCeldas() - 1) / UnidadCeldas()
                                * UnidadCeldas());
        std::vector<int>& tienen = sesiones[i];
        std::sort(esperadas.begin(), esperadas.end());
        std::sort(tienen.begin(), tienen.end());
        if (tienen != esperadas)
            return "line " + ClaveDeLinea(a) + ": sessions other than its notation";
    }
    const ComprobacionHorario r = ComprobarHorario({}, true);
    if (r.celdasErroneas != 0 || r.dobles != 0 || r.anillosRotos != 0)
        return "cells out of step with the parts";
    return {};
}

// The first line of antes, outside cambiadas, whose timetable despues does
// not hold as antes did (a session moved or taken out); empty when none.
std::string Movida(const Horario& antes, const Horario& despues,
                   const std::set<std::string>& cambiadas)
{
    for (const auto& [linea, celdas] : antes) {
        const auto ahora = despues.find(linea);
        if (!cambiadas.count(linea) && (ahora == despues.end() || ahora->second != celdas))
            return linea;
    }
    return {};
}

} // namespace

// Whatever way the user takes into the timetable after changing the lines
// (a tab or a cell of the solution window, the keyboard, one of its
// buttons, a menu command, a floating solution window, a generation), the
// timetable then agrees with the lines: the data frame's checks ran and the
// sessions were brought up to date, with "Reorganizar automáticamente" on.
// Saved and opened again, the file holds that timetable.
class PuertaHorarioTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo("ALMENDROS.DAT");
        QVERIFY(Abrir());
        m_programa->Ventana().resize(1280, 800);
        QVERIFY(Mostrar());
        if (!ReorganizarAuto)
            Accion("MReorganizarAutomat")->trigger();
        QVERIFY(ReorganizarAuto);
        // The lines page was in use, then the timetable is the window last
        // used: entered with a click on its grid, which brings the sessions
        // up to date with the file.
        PulsarLinea(0);
        PulsarRejilla();
        QTRY_VERIFY(SolucionOrganizada);
        QVERIFY(m_programa->Ventana().HerramientasSolucVisibles());
        QVERIFY2(Desacuerdos().empty(), Desacuerdos().c_str());
        m_usuario->avisos.clear();
    }
    void cleanup() { Limpiar(); }

    void ElHorarioSigueALasLineas_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("cambio");
        for (const char* entrada :
             {"pestaña", "rejilla", "teclas", "botón", "menú", "flotante", "generar"})
            for (const char* cambio :
                 {"media hora", "profesor", "sesiones", "cortar y pegar", "suprimir e insertar"})
                QTest::addRow("%s, %s", entrada, cambio) << entrada << cambio;
    }
    void ElHorarioSigueALasLineas()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, cambio);
        TMainForm& ventana = m_programa->Ventana();
        TMarcoSoluc* flotante = nullptr;
        if (entrada == "flotante") {
            Accion("MMarcoSoluciones")->trigger();
            flotante = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(1));
            QVERIFY(flotante);
            QVERIFY(QTest::qWaitForWindowExposed(flotante));
            // The main window taken back as the window system gives it to
            // a click.
            QApplication::setActiveWindow(&ventana);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&ventana));
        }
        const Horario antes = HorarioPorLineas();

        std::set<std::string> cambiadas;
        Cambiar(cambio, cambiadas);
        QVERIFY(!QTest::currentTestFailed());
        // Typing or clicking in the data frame gave it the menus back.
        QVERIFY(ventana.HerramientasDatosVisibles());

        Entrar(entrada, flotante);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_VERIFY(SolucionOrganizada);
        QVERIFY2(Desacuerdos().empty(), Desacuerdos().c_str());
        if (cambio == "media hora")
            QCOMPARE(UsarMediasHoras, 1);
        // Every other line keeps its sessions where they stood.
        const Horario mostrado = HorarioPorLineas();
        QVERIFY2(Movida(antes, mostrado, cambiadas).empty(),
                 Movida(antes, mostrado, cambiadas).c_str());

        Accion("MSalvarDatos")->trigger();
        QVERIFY(!DatosModificados);
        QVERIFY(Abrir());
        QVERIFY2(Desacuerdos().empty(), Desacuerdos().c_str());
        QVERIFY(HorarioPorLineas() == mostrado);
    }

    // The timetable in use when "Usar medias horas" is ticked in Parámetros
    // generales: the parts are cut, and the sessions wait to be brought up
    // to date. Printing the timetable or copying it to the clipboard brings
    // them up to date first, every session where it stood.
    void ImprimirYCopiarPasanLaPuerta_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::newRow("imprimir") << "imprimir";
        QTest::newRow("portapapeles") << "portapapeles";
    }
    void ImprimirYCopiarPasanLaPuerta()
    {
        QFETCH(QString, orden);
        const Horario antes = HorarioPorLineas();
        MediasHorasEnParametros(true);
        QCOMPARE(UsarMediasHoras, 1);
        QVERIFY(!SolucionOrganizada);
        QVERIFY(m_programa->Ventana().HerramientasSolucVisibles());

        bool hecho = false;
        if (orden == "imprimir") {
            CuandoAparezca("FormSelecImprimir",
                           [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
            CuandoAparezca("FormVistaPrevia", [&hecho](QWidget* w) {
                hecho = true;
                static_cast<QDialog*>(w)->accept();
            });
            Accion("MImprimir")->trigger();
        } else {
            CuandoAparezca("FormSelecClip", [&hecho](QWidget* w) {
                hecho = true;
                Hijo<QPushButton>(w, "BOK")->click();
            });
            QTest::mouseClick(Boton("SpeedButtonCopiaClip"), Qt::LeftButton);
        }
        QVERIFY(hecho);
        QVERIFY(SolucionOrganizada);
        QVERIFY2(Desacuerdos().empty(), Desacuerdos().c_str());
        QVERIFY2(Movida(antes, HorarioPorLineas(), {}).empty(),
                 Movida(antes, HorarioPorLineas(), {}).c_str());
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
    }

    // After a docked or a floating solution window was used, a click in the
    // lines grid or on a tab of the data frame, a key or an Editar key
    // typed in the lines grid (where a click on the timetable's navigator
    // left the focus) gives the data frame its menus back: the Editar menu,
    // the data tool panel and the menu's keys, which act at once.
    void LosMenusVuelvenAlMarcoDeDatos_data()
    {
        QTest::addColumn<bool>("flotante");
        QTest::addColumn<QString>("uso");
        for (const bool flotante : {false, true})
            for (const char* uso : {"clic en una línea", "clic en una pestaña", "tecla", "atajo"})
                QTest::addRow("%s, %s", flotante ? "flotante" : "fija", uso) << flotante << uso;
    }
    void LosMenusVuelvenAlMarcoDeDatos()
    {
        QFETCH(bool, flotante);
        QFETCH(QString, uso);
        TMainForm& ventana = m_programa->Ventana();
        QWidget* marcoDatos = ventana.MarcoDatos();
        QMenu* editar = Hijo<QMenu>(ventana, "MEditar");
        QTableView* grid = RejillaLineas();
        const auto enDatos = [&] {
            return ventana.HerramientasDatosVisibles() && !ventana.HerramientasSolucVisibles()
                   && editar->menuAction()->isVisible();
        };
        // The lines grid holds the focus while the timetable is in use.
        PulsarLinea(0);
        QVERIFY(enDatos());
        if (flotante) {
            Accion("MMarcoSoluciones")->trigger();
            auto* otro = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(1));
            QVERIFY(otro);
            QApplication::setActiveWindow(otro);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(otro));
            QApplication::setActiveWindow(&ventana);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&ventana));
        } else {
            // The timetable's navigator, whose buttons take no focus.
            QTest::mouseClick(
                Hijo<QToolButton>(Hijo<QWidget>(Marco(), "NavegadorProf"), "Siguiente"),
                Qt::LeftButton);
        }
        QVERIFY(ventana.HerramientasSolucVisibles());
        QVERIFY(!editar->menuAction()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));

        const int filas = grid->model()->rowCount();
        if (uso == "clic en una línea") {
            PulsarLinea(1);
        } else if (uso == "clic en una pestaña") {
            // "Profes.": a tab takes no focus.
            auto* paginas = Hijo<QTabWidget>(marcoDatos, "PageControl");
            QTabBar* pestanas = paginas->tabBar();
            QTest::mouseClick(
                pestanas, Qt::LeftButton, {},
                pestanas->tabRect(paginas->indexOf(Hijo<QWidget>(marcoDatos, "TabProfes")))
                    .center());
        } else if (uso == "tecla") {
            QTest::keyClick(grid, Qt::Key_3);
            QWidget* editor = grid->indexWidget(grid->currentIndex());
            QVERIFY(editor && editor->hasFocus());
        } else {
            // Suprimir línea.
            QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
            QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        }
        QVERIFY(enDatos());
    }

private:
    // The file opened again; what it told is let go.
    bool Abrir()
    {
        const bool abierto = ProgramaPrueba::Abrir(false);
        m_usuario->avisos.clear();
        return abierto;
    }

    TMarcoSoluc* Marco()
    {
        return qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
    }

    // A click on the first cell of the docked timetable.
    void PulsarRejilla()
    {
        RejillaSoluc* rejilla = Marco()->RejillaActual();
        QVERIFY(rejilla && rejilla->isVisible());
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->RectCelda(1, 1).center());
    }

    // A click on a row of the lines grid; with Ctrl the row joins the
    // selection.
    void PulsarLinea(int fila, Qt::KeyboardModifiers modificadores = {})
    {
        QTableView* grid = RejillaLineas();
        const QModelIndex celda = grid->model()->index(fila, 2);
        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modificadores,
                          grid->visualRect(celda).center());
    }

    // The slot of the first line of subject, group and teacher, chosen for
    // Escribir.
    int Linea(const char* asig, const char* grupo, const char* profesor)
    {
        const int s = FilaDeLinea([=](const RegAsig& a) {
            return TextoDe(a.ASIG) == asig && TextoDe(a.GRUP) == grupo
                   && TextoDe(a.PROF) == profesor;
        });
        if (s < 0)
            QTest::qFail("the sample school has no such line", __FILE__, __LINE__);
        return s;
    }

    // The lines changed through the data frame as the user does; cambiadas
    // receives the lines, by their texts, whose sessions the change may take
    // out.
    void Cambiar(const QString& cambio, std::set<std::string>& cambiadas)
    {
        if (cambio == "media hora") {
            // Line 1, one hour, made an hour and a half.
            const int s = Linea("LCL1", "1A", "MGR");
            if (s < 0)
                return;
            cambiadas.insert(ClaveDeLinea(VecAsig[s]));
            Escribir("NHORAS", "1\"");
            Escribir("SESI", "1\"");
            cambiadas.insert(ClaveDeLinea(VecAsig[s]));
        } else if (cambio == "profesor") {
            const int s = Linea("BG1", "1A", "RSL");
            if (s < 0)
                return;
            cambiadas.insert(ClaveDeLinea(VecAsig[s]));
            Escribir("PROF", "MBP");
            cambiadas.insert(ClaveDeLinea(VecAsig[s]));
            // The new teacher's sessions may give way to the line's.
            for (const auto& [linea, celdas] : HorarioPorLineas())
                if (linea.find("|MBP|") != std::string::npos)
                    cambiadas.insert(linea);
        } else if (cambio == "sesiones") {
            // Two sessions of an hour made one of two hours.
            const int s = Linea("EF1", "1A", "AVL");
            if (s < 0)
                return;
            cambiadas.insert(ClaveDeLinea(VecAsig[s]));
            Escribir("SESI", "2");
            cambiadas.insert(ClaveDeLinea(VecAsig[s]));
        } else if (cambio == "cortar y pegar") {
            // Line 7 cut, then pasted on line 12: the line is the same, and
            // keeps its sessions where they stood.
            PulsarLinea(6);
            PulsarLinea(6, Qt::ControlModifier);
            Accion("MCortar")->trigger();
            PulsarLinea(11);
            Accion("MPegar")->trigger();
        } else if (cambio == "suprimir e insertar") {
            // Line 8 taken out, and a line of the same subject, group,
            // teacher and room with one session of two hours put in.
            const int s = Linea("EF1", "1A", "AVL");
            if (s < 0)
                return;
            const RegAsig vieja = VecAsig[s];
            cambiadas.insert(ClaveDeLinea(vieja));
            PulsarLinea(m_fila);
            Accion("MSuprimirLinea")->trigger();
            QTRY_VERIFY(VecAsig[s].Id != s);
            // The new line at the end: Down on the last row opens it.
            QTableView* grid = RejillaLineas();
            const int filas = grid->model()->rowCount();
            PulsarLinea(filas - 1);
            QTest::keyClick(grid, Qt::Key_Down);
            QTRY_COMPARE(grid->model()->rowCount(), filas + 1);
            m_fila = filas;
            Escribir("ASIG", QString::fromStdString(std::string(TextoDe(vieja.ASIG))));
            Escribir("GRUP", QString::fromStdString(std::string(TextoDe(vieja.GRUP))));
            Escribir("PROF", QString::fromStdString(std::string(TextoDe(vieja.PROF))));
            Escribir("AULA", QString::fromStdString(std::string(TextoDe(vieja.AULA))));
            Escribir("NHORAS", "2");
            Escribir("SESI", "2");
        }
    }

    // Into the timetable by the way entrada.
    void Entrar(const QString& entrada, TMarcoSoluc* flotante)
    {
        TMarcoSoluc* marco = Marco();
        if (entrada == "pestaña") {
            // "Grupo", a tab: it takes no focus.
            QTabBar* pestanas = Hijo<QTabWidget>(marco, "PageControl")->tabBar();
            QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
            QCOMPARE(marco->Vista(), int{VistaGrup});
        } else if (entrada == "rejilla") {
            PulsarRejilla();
        } else if (entrada == "teclas") {
            // The keyboard's way from the data frame: the timetable takes
            // the focus as the Tab key gives it, then an arrow moves in it.
            RejillaSoluc* rejilla = marco->RejillaActual();
            rejilla->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(rejilla->hasFocus());
            QTest::keyClick(rejilla, Qt::Key_Down);
        } else if (entrada == "botón") {
            auto* navegador = Hijo<NavegadorTabla>(marco, "NavegadorProf");
            QTest::mouseClick(Hijo<QToolButton>(navegador, "Siguiente"), Qt::LeftButton);
        } else if (entrada == "menú") {
            Accion("MReorganizarSistema")->trigger();
        } else if (entrada == "flotante") {
            QApplication::setActiveWindow(flotante);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(flotante));
        } else if (entrada == "generar") {
            // The generation dialog is closed without a run.
            bool visto = false;
            CuandoAparezca("TFormGenerar", [&visto](QWidget* w) {
                visto = true;
                Hijo<QPushButton>(w, "BSalir")->click();
            });
            Accion("MPonerNoColocadas")->trigger();
            QVERIFY(visto);
        }
    }
};

QTEST_MAIN(PuertaHorarioTest)
#include "PuertaHorario_test.moc"
