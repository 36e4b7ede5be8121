#pragma once

// The program built as its entry builds it, in a program folder of its own,
// with Usuario (InterlocutorSinCajas or a test's own kind of it) as its
// scripted user, most often on a copy of the sample school with the main
// window shown and active: the base of the tests that drive the whole
// program through its windows, and what they do with it.

#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/EditorColumna.h"
#include "editing/ui/InstalarMarcoDatos.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/Ejemplo.h"
#include "tests/comun/PruebaQt.h"
#include "tests/solution/ui/CeldasMarcoSoluc.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QObject>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>

template <class Usuario = InterlocutorSinCajas>
class ProgramaPrueba : public QObject
{
protected:
    // A fresh program folder and the program built in it with pasos; false
    // when the program cannot run.
    bool Arrancar(PasosPrograma pasos = PasosPorDefecto())
    {
        m_casa = std::make_unique<CarpetaTemporal>();
        FijarCasa(m_casa->Ruta());
        return Rearrancar(std::move(pasos));
    }

    // The program closed and built again in the same folder, with a new
    // user, as the next start finds it.
    bool Rearrancar(PasosPrograma pasos = PasosPorDefecto())
    {
        // The program holds the user: it goes first.
        m_programa.reset();
        m_usuario = std::make_unique<Usuario>();
        m_programa = std::make_unique<RaizComposicion>(*m_usuario, std::move(pasos));
        return m_programa->Lista();
    }

    // The program started on a copy of the sample school, opened in the
    // main window, shown and active.
    bool ArrancarConEjemplo()
    {
        if (!Arrancar())
            return false;
        CopiarEjemplo();
        return AbrirEnMarco() == 1 && Mostrar();
    }

    void Limpiar()
    {
        m_programa.reset();
        m_usuario.reset();
        m_casa.reset();
    }

    // A copy of the sample school in the program folder, under the sample's
    // name or nombre, becomes the test's data file.
    void CopiarEjemplo(const std::string& nombre = {})
    {
        m_ruta = CopiaDelEjemplo(m_casa->Ruta(), nombre);
    }

    // The data file opened in the main window, as Abrir datos does: 1 when
    // it opened.
    int AbrirEnMarco()
    {
        return AbrirDatosEnMarco(m_programa->Ventana(), m_programa->Modulo(), *m_usuario, m_ruta);
    }

    // The data file opened (again) with nothing told before it; whether it
    // opened, and when sinAvisos, told nothing either (else a regeneration
    // may say what it left out). What was told against sinAvisos is
    // printed.
    bool Abrir(bool sinAvisos = true)
    {
        m_usuario->avisos.clear();
        const bool abierto = AbrirEnMarco() == 1;
        if (sinAvisos && !m_usuario->avisos.empty())
            qWarning("%s", m_usuario->avisos.front().c_str());
        return abierto && (!sinAvisos || m_usuario->avisos.empty());
    }

    // The main window shown and made the active one.
    bool Mostrar()
    {
        m_programa->Ventana().show();
        return Reactivar();
    }

    // The main window active again after a dialog or a message, as the
    // window system makes it on a desktop; with foco, the focus back there
    // and what that queued done.
    bool Reactivar(QWidget* foco = nullptr)
    {
        TMainForm& ventana = m_programa->Ventana();
        ventana.activateWindow();
        if (!QTest::qWaitForWindowActive(&ventana))
            return false;
        return !foco
               || (QTest::qWaitFor([foco] { return foco->hasFocus(); }) && CorrerLoEncolado());
    }

    QAction* Accion(const char* nombre) { return Hijo<QAction>(m_programa->Ventana(), nombre); }

    QToolButton* Boton(const char* nombre)
    {
        return Hijo<QToolButton>(m_programa->Ventana(), nombre);
    }

    // The "Asignaturas" page shown and its grid with the focus.
    QTableView* RejillaLineas()
    {
        QWidget* marco = m_programa->Ventana().MarcoDatos();
        Hijo<QTabWidget>(marco, "PageControl")->setCurrentWidget(Hijo<QWidget>(marco, "TabAsig"));
        auto* grid = Hijo<QTableView>(marco, "DBGridAsig");
        grid->setFocus();
        return grid;
    }

    // The row of the lines grid of the first line es takes, chosen for
    // Escribir; answers its slot, -1 when there is none.
    int FilaDeLinea(const std::function<bool(const RegAsig&)>& es)
    {
        TDataMod& dm = m_programa->Modulo();
        for (int f = 0; f < dm.TablaAsig.Cuenta(); ++f) {
            dm.TablaAsig.IrAFila(f);
            const int s = dm.TablaAsig.Entero("ID");
            if (s >= 0 && s < NumAsig && es(VecAsig[s])) {
                m_fila = f;
                return s;
            }
        }
        return -1;
    }

    // The grid row of the line of asig, grupo and sesiones, chosen for
    // Escribir; answers its slot, -1 when there is none.
    int FilaDeLinea(const char* asig, const char* grupo, const char* sesiones)
    {
        return FilaDeLinea([&](const RegAsig& a) {
            return TextoDe(a.ASIG) == asig && TextoDe(a.GRUP) == grupo
                   && TextoDe(a.SESI) == sesiones;
        });
    }

    // The cell of campo in the chosen row (m_fila) of the lines grid;
    // invalid when no column shows campo.
    QModelIndex CeldaDe(const char* campo) { return CeldaDe(RejillaLineas(), m_fila, campo); }

    // The cell of campo in row fila of a grid of the data frame; invalid
    // when no column shows campo.
    static QModelIndex CeldaDe(QTableView* grid, int fila, const char* campo)
    {
        auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        for (int c = 0; editor && c < grid->model()->columnCount(); ++c)
            if (editor->Campo(grid->model()->index(fila, c)) == QLatin1String(campo))
                return grid->model()->index(fila, c);
        return {};
    }

    // Types teclas into the cell of campo of the chosen row (m_fila) and
    // presses Enter, as a user does: the first key opens the cell's editor.
    void Escribir(const char* campo, const QString& teclas)
    {
        Escribir(RejillaLineas(), m_fila, campo, teclas);
    }

    // The same in row fila of another grid of the data frame.
    static void Escribir(QTableView* grid, int fila, const char* campo, const QString& teclas)
    {
        const QModelIndex celda = CeldaDe(grid, fila, campo);
        QVERIFY(celda.isValid());
        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        QCOMPARE(grid->currentIndex(), celda);
        QTest::keyClicks(grid, teclas.left(1));
        QWidget* edicion = QApplication::focusWidget();
        QVERIFY(edicion && edicion != grid);
        QTest::keyClicks(edicion, teclas.mid(1));
        QTest::keyClick(edicion, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == grid);
    }

    // A click on the tab of page nombre of paginas, until it shows.
    static void ClicPestana(QTabWidget* paginas, const char* nombre)
    {
        QTabBar* pestanas = paginas->tabBar();
        const int indice = paginas->indexOf(Hijo<QWidget>(paginas, nombre));
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(indice).center());
        QTRY_COMPARE(paginas->currentIndex(), indice);
    }

    // A click on row fila of a grid of rows (a report's), scrolled into view.
    static void ClicFila(QTableView& rejilla, int fila)
    {
        const QModelIndex celda = rejilla.model()->index(fila, 1);
        rejilla.scrollTo(celda);
        QTest::mouseClick(rejilla.viewport(), Qt::LeftButton, {},
                          rejilla.visualRect(celda).center());
    }

    // Soluciones > Nuevo marco de Soluciones: the floating solution window
    // made, shown and active; null when it is not.
    TMarcoSoluc* AbrirVentanaFlotante()
    {
        Accion("MMarcoSoluciones")->trigger();
        auto* flotante = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(1));
        if (!flotante || !flotante->isWindow() || !QTest::qWaitForWindowExposed(flotante))
            return nullptr;
        QApplication::setActiveWindow(flotante);
        return QTest::qWaitFor([flotante] { return QApplication::activeWindow() == flotante; })
                   ? flotante
                   : nullptr;
    }

    // A click on the corner of the timetable of the solution window.
    void EntrarEnLaSolucion()
    {
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSoluc());
        QVERIFY(marco);
        RejillaSoluc* rejilla = marco->RejillaActual();
        QVERIFY(rejilla && rejilla->isVisible());
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->RectCelda(0, 0).center());
        QTRY_VERIFY(SolucionOrganizada);
    }

    // A click on the tab of pagina (its object name) of the page control of
    // marco (the data frame or a solution window), as the user chooses a
    // page; the page is then the current one.
    static void ClicEnPestana(QWidget* marco, const char* pagina)
    {
        auto* paginas = Hijo<QTabWidget>(marco, "PageControl");
        const int indice = paginas->indexOf(Hijo<QWidget>(marco, pagina));
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                          paginas->tabBar()->tabRect(indice).center());
        QTRY_COMPARE(paginas->currentIndex(), indice);
    }

    // Archivos > Nuevos datos, OK in Parámetros generales: an empty data
    // set in the main window, active again.
    void NuevosDatos()
    {
        bool parametros = false;
        CuandoAparezca("FormParaGen", [&parametros](QWidget* dialogo) {
            parametros = true;
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        });
        Accion("MNuevosdatos0")->trigger();
        QVERIFY(parametros);
        QVERIFY(Reactivar());
    }

    // Datos > Parámetros generales, "Usar medias horas" set, OK.
    void MediasHorasEnParametros(bool marcada) { OpcionEnParametros("CBMediasHoras", marcada); }

    // Datos > Parámetros generales, the option of casilla set, OK.
    void OpcionEnParametros(const char* casilla, bool marcada)
    {
        bool visto = false;
        QTimer::singleShot(0, this, [&visto, casilla, marcada] {
            QWidget* dialogo = QApplication::activeModalWidget();
            if (!dialogo)
                return;
            auto* caja = Hijo<QCheckBox>(dialogo, casilla);
            if (caja->isChecked() != marcada)
                QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
            visto = caja->isChecked() == marcada;
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        });
        Accion("MParametrosGenerales")->trigger();
        QVERIFY(visto);
    }

    // Generar > Poner > Todas las sesiones, Generar, the run stopped as soon
    // as the dialog shows Parar; alFinal looks at the dialog once the run has
    // ended, then Salir.
    void GenerarYParar(const std::function<void(QWidget*)>& alFinal = {})
    {
        bool visto = false;
        CuandoAparezca("TFormGenerar", [&visto, &alFinal](QWidget* dialogo) {
            visto = true;
            QTimer parar;
            QObject::connect(&parar, &QTimer::timeout, [dialogo] {
                auto* boton = Hijo<QPushButton>(dialogo, "BParar");
                if (boton->isVisible() && boton->isEnabled())
                    boton->click();
            });
            parar.start(5);
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BGenerar"), Qt::LeftButton);
            parar.stop();
            QTRY_VERIFY(Hijo<QPushButton>(dialogo, "BSalir")->isVisible());
            if (alFinal)
                alFinal(dialogo);
            Hijo<QPushButton>(dialogo, "BSalir")->click();
        });
        Accion("MPonerTodas")->trigger();
        QVERIFY(visto);
    }

    // The docked solution window on the teacher view, entered with a click
    // and moved to the teacher of abreviatura.
    TMarcoSoluc* MarcoEnProfesor(const char* abreviatura)
    {
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        if (!marco)
            return nullptr;
        RejillaSoluc* rejilla = marco->RejillaActual();
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        auto* navegador = Hijo<NavegadorTabla>(marco, "NavegadorProf");
        for (int k = 0;
             k < NumProf && TextoDe(VecProf[marco->EntidadActual()].ABREV) != abreviatura; ++k)
            navegador->Pulsar(NavegadorTabla::Siguiente);
        if (TextoDe(VecProf[marco->EntidadActual()].ABREV) != abreviatura)
            return nullptr;
        return marco;
    }

    // A click on the cell (dia, hora) of the teacher view.
    static void Clic(TMarcoSoluc& marco, int dia, int hora)
    {
        QTest::mouseClick(marco.RejillaActual()->viewport(), Qt::LeftButton, {},
                          Centro(marco, dia, hora));
    }

    std::unique_ptr<CarpetaTemporal> m_casa;
    std::unique_ptr<Usuario> m_usuario;
    std::unique_ptr<RaizComposicion> m_programa;
    std::string m_ruta;
    int m_fila = -1; // the row of the lines grid Escribir types into
};
