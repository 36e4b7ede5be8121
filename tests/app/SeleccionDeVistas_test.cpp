#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/EditorColumna.h"
#include "editing/ui/NavegadorDatos.h"

#include "solution/CeldaSoluc.h"
#include "solution/Informes.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/solution/ui/CeldasMarcoSoluc.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The subject, group and teacher of the line of part p ("BG1 1D RSL"), ""
// for no part.
std::string LineaDe(int p)
{
    if (p < 0 || p > UltimaSesion || VecSesion[p].Asig < 0 || VecSesion[p].Asig >= CapAsig)
        return {};
    const RegAsig& a = VecAsig[VecSesion[p].Asig];
    return std::string(TextoDe(a.ASIG)) + " " + std::string(TextoDe(a.GRUP)) + " "
           + std::string(TextoDe(a.PROF));
}

// The slot of the teacher of abbreviation abrev, -1 none.
int Profesor(const char* abrev)
{
    for (int e = 0; e < NumProf; ++e)
        if (VecProf[e].Id == e && TextoDe(VecProf[e].ABREV) == abrev)
            return e;
    return -1;
}

// The part in the cell (dia, hora) of teacher e, -1 none.
int ParteDeProfesor(int e, int dia, int hora)
{
    if (e < 0)
        return -1;
    const int p = VecProf[e].Celdas[dia * 2 * NumHoras + 2 * hora];
    return p >= 0 && p <= UltimaSesion ? p : -1;
}

// Where each part stands.
std::vector<int> Posiciones()
{
    std::vector<int> posiciones;
    for (int p = 0; p <= UltimaSesion; ++p)
        posiciones.push_back(VecSesion[p].Posicion);
    return posiciones;
}

// The user of the program, who answers Yes to the question of deleting a
// teacher that lines use.
class UsuarioQueBorra : public InterlocutorSinCajas
{
public:
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return Respuesta::Si;
    }
};

} // namespace

// What the user picked in a solution window is what its highlight draws and
// what every command acts on, through the windows, on a copy of the sample
// school: the teachers laid out anew in "Profes." (sorted by name, one
// added or deleted ahead of the row picked), other hours shown ("Mostrar
// desde hora"), another teacher shown by the navigator, two windows each
// with its own pick and its own report rows; and a cut session never
// passes to a line Añadir grupo makes.
class SeleccionDeVistasTest : public ProgramaPrueba<UsuarioQueBorra>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo();
        QVERIFY(Abrir(false));
        m_programa->Ventana().resize(1366, 768);
        QVERIFY(Mostrar());
        if (!ReorganizarAuto)
            Accion("MReorganizarAutomat")->trigger();
        EntrarEnLaSolucion();
        m_usuario->avisos.clear();
    }
    void cleanup() { Limpiar(); }

    // "Profes.": RSL's Monday hour 1 (BG1 1D) clicked; on the data frame's
    // "Profes." page the teachers sorted by name, a teacher added ahead of
    // RSL, or one deleted ahead of RSL; back in the solution window, Quitar.
    // RSL's session is taken out, and nothing else moves; the cell drawn
    // selected is RSL's. With RSL itself deleted, the pick is let go:
    // Quitar takes out nothing, and the status line says why.
    void QuitarTrasCambiarLasFilas_data()
    {
        QTest::addColumn<QString>("cambio");
        for (const char* cambio : {"ordenar por nombre", "uno añadido delante",
                                   "uno borrado delante", "el elegido borrado"})
            QTest::newRow(cambio) << cambio;
    }
    void QuitarTrasCambiarLasFilas()
    {
        QFETCH(QString, cambio);
        TMarcoSoluc* marco = Marco();
        ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), "TabProfes");
        const int rsl = Profesor("RSL");
        QVERIFY(rsl >= 0);
        const int parte = ParteDeProfesor(rsl, 0, 0);
        QCOMPARE(LineaDe(parte), std::string("BG1 1D RSL"));
        const int fila = FilaDe(*marco, rsl);
        QVERIFY(fila > 2);
        ClicUnaFila(*marco, fila, 0, 0);
        QCOMPARE(static_cast<int>(ConfigCeldas[CeldaProfesores].SesionSeleccion), parte);

        CambiarProfesores(cambio, FilaDe(*marco, rsl), rsl);
        const bool soltada = cambio == "el elegido borrado";
        QCOMPARE(Profesor("RSL") < 0, soltada);
        // Back in the solution window: a click on its tab, which enters it.
        ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), "TabProfes");
        QVERIFY(FilaDe(*marco, rsl) != fila || soltada);

        const std::vector<int> antes = Posiciones();
        const int contenido = ParteDeProfesor(rsl, 0, 0);
        Boton("SpeedButtonQuitar")->click();
        QVERIFY(Reactivar());
        std::vector<int> despues = Posiciones();
        if (soltada) {
            QCOMPARE(despues, antes);
            QCOMPARE(m_programa->Ventana().PanelEstado()->text(), CeldaSoltada());
            return;
        }
        QCOMPARE(LineaDe(SesionCopiada), std::string("BG1 1D RSL"));
        QCOMPARE(ParteDeProfesor(rsl, 0, 0), -1);
        // Every other session stands where it stood.
        for (int p = 0; p < static_cast<int>(antes.size()); ++p)
            if (!MismaSesion(p, contenido))
                QCOMPARE(despues[static_cast<std::size_t>(p)], antes[static_cast<std::size_t>(p)]);
        // The highlight is on RSL's row.
        const int columna = marco->RejillaActual()->ColumnaActual();
        const int filaActual = marco->RejillaActual()->FilaActual();
        QCOMPARE(filaActual, FilaDe(*marco, rsl));
        ContenidoCelda celda;
        ComponerCelda(marco->EstadoVista(), columna, filaActual, 100, 40, celda);
        QVERIFY(celda.foco);
        QCOMPARE(celda.entidad, rsl);
    }

    // PJS's Tuesday hour 2 (GH4 4B) clicked; Ctrl+D, "Mostrar desde hora"
    // 2, OK; Copiar copies GH4 4B. With "Mostrar desde hora" 3 the hour is
    // no longer shown: Copiar copies nothing, Cortar takes nothing out, and
    // the status line says the pick was let go.
    void CopiarTrasMostrarDesdeHora_data()
    {
        QTest::addColumn<int>("desde");
        QTest::newRow("desde la hora elegida") << 2;
        QTest::newRow("después de la hora elegida") << 3;
    }
    void CopiarTrasMostrarDesdeHora()
    {
        QFETCH(int, desde);
        TMarcoSoluc* marco = MarcoEnProfesor("PJS");
        QVERIFY(marco);
        const int parte = ParteEn(*marco, 1, 1);
        QCOMPARE(LineaDe(parte), std::string("GH4 4B PJS"));
        Clic(*marco, 1, 1);
        QCOMPARE(static_cast<int>(ConfigCeldas[CeldaProfesor].SesionSeleccion), parte);

        CuandoAparezca("FormConfCelda", [desde](QWidget* w) {
            // Typed, as the user does: the field's text chosen whole and
            // the hour written over it.
            QSpinBox* spin = Hijo<QSpinBox>(w, "SpinDesde");
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin, QString::number(desde));
            QTest::mouseClick(Hijo<QPushButton>(w, "BOK"), Qt::LeftButton);
        });
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(Reactivar());
        QCOMPARE(ConfigCeldas[CeldaProfesor].DesdeHora, desde);

        const std::vector<int> antes = Posiciones();
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_C, Qt::ControlModifier);
        if (desde == 2) {
            QCOMPARE(LineaDe(SesionCopiada), std::string("GH4 4B PJS"));
            QCOMPARE(SesionCopiada, parte);
            return;
        }
        QCOMPARE(SesionCopiada, -1);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(Posiciones(), antes);
        QCOMPARE(SesionCopiada, -1);
        QCOMPARE(m_programa->Ventana().PanelEstado()->text(), CeldaSoltada());
    }

    // Teacher view: MBP's Monday hour 1 clicked, the navigator's "Profesor
    // siguiente" pressed: AVR's Monday hour 1 is drawn selected, and Ctrl+E
    // edits AVR's session, as Ctrl+C copies it. With a floating window whose
    // own pick is another cell, Editar with the docked window in front
    // edits the docked one's cell, as Copiar copies it.
    void EditarLaCeldaElegida_data()
    {
        QTest::addColumn<bool>("flotante");
        QTest::newRow("el navegador") << false;
        QTest::newRow("otra ventana") << true;
    }
    void EditarLaCeldaElegida()
    {
        QFETCH(bool, flotante);
        TMarcoSoluc* marco = MarcoEnProfesor("MBP");
        QVERIFY(marco);
        Clic(*marco, 0, 0);
        const int mbp = ParteEn(*marco, 0, 0);
        QCOMPARE(LineaDe(mbp), std::string("BGB2 2BA MBP"));
        int esperada = mbp;
        if (!flotante) {
            QTest::mouseClick(
                Hijo<NavegadorTabla>(marco, "NavegadorProf")->BotonDe(NavegadorTabla::Siguiente),
                Qt::LeftButton);
            QCOMPARE(std::string(TextoDe(VecProf[marco->EntidadActual()].ABREV)), "AVR");
            esperada = ParteEn(*marco, 0, 0);
            QVERIFY(esperada >= 0 && esperada != mbp);
            ContenidoCelda celda;
            ComponerCelda(marco->EstadoVista(), 1, 2 - ConfigCeldas[CeldaProfesor].DesdeHora, 100,
                          40, celda);
            QVERIFY(celda.foco);
        } else {
            // A floating window on another teacher, its Tuesday hour 3 clicked.
            TMarcoSoluc* otro = AbrirVentanaFlotante();
            QVERIFY(otro);
            Clic(*otro, 1, 2);
            QTRY_VERIFY(m_programa->Ventana().MarcoSoluc() == otro);
            QVERIFY(ParteEn(*otro, 1, 2) != mbp);
            // Back in the docked window.
            QVERIFY(Reactivar());
            ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), "TabProfe");
            QTRY_VERIFY(m_programa->Ventana().MarcoSoluc() == marco);
        }

        int editada = -2;
        CuandoAparezca("FormEditarSesion1", [&editada](QWidget* w) {
            editada = SesionCopiada;
            static_cast<QDialog*>(w)->reject();
        });
        // Ctrl+E in the window, or the main window's Editar for the window
        // in front of the user.
        if (flotante)
            Boton("SpeedButtonEditar")->click();
        else
            QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_E, Qt::ControlModifier);
        QTRY_COMPARE(editada, esperada);
        QVERIFY(Reactivar());
        if (flotante)
            Boton("SpeedButtonCopiar")->click();
        else
            QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(SesionCopiada, esperada);
    }

    // Ctrl+X on PJS's GH3 3C (Wednesday hour 2); its line deleted on the
    // lines page; Añadir grupo, the existing group 3C, "Crear grupo",
    // "Salir"; a click on the timetable. The session cut is gone with its
    // line: the status line says so, and Ctrl+V puts nothing.
    void AnadirGrupoNoHeredaLaCortada()
    {
        TMarcoSoluc* marco = MarcoEnProfesor("PJS");
        QVERIFY(marco);
        const int cortada = ParteEn(*marco, 2, 1);
        QCOMPARE(LineaDe(cortada), std::string("GH3 3C PJS"));
        Clic(*marco, 2, 1);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(SesionCopiada, cortada);
        const int linea = VecSesion[cortada].Asig;

        QVERIFY(FilaDeLinea([linea](const RegAsig& a) { return a.Id == linea; }) == linea);
        QTableView* grid = RejillaLineas();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(m_fila, 1)).center());
        Accion("MSuprimirLinea")->trigger();
        QCOMPARE(VecAsig[linea].Id, Ninguno);

        QWidget* datos = m_programa->Ventana().MarcoDatos();
        Hijo<QTabWidget>(datos, "PageControl")->setCurrentWidget(Hijo<QWidget>(datos, "TabGrupos"));
        bool creado = false;
        CuandoAparezca("FormAnadirGrupo", [&creado](QWidget* w) {
            auto* abrev = Hijo<QLineEdit>(w, "EdAbrev");
            abrev->selectAll();
            QTest::keyClicks(abrev, "3C");
            QTRY_VERIFY(Hijo<QTableView>(w, "DBGridAsigGrupo")->model()->rowCount() > 0);
            QTest::mouseClick(Hijo<QPushButton>(w, "BCrearGrupo"), Qt::LeftButton);
            creado = true;
            QTest::mouseClick(Hijo<QPushButton>(w, "BSalir"), Qt::LeftButton);
        });
        QTest::mouseClick(Hijo<QPushButton>(datos, "BAnadirGrupo"), Qt::LeftButton);
        QVERIFY(creado);
        QVERIFY(Reactivar());

        // A click on the timetable: the way in, then the full check that
        // the focus moved into the solution panel asks for.
        EntrarEnLaSolucion();
        QVERIFY(CorrerLoEncolado());
        QCOMPARE(SesionCopiada, -1);
        QCOMPARE(m_programa->Ventana().PanelEstado()->text(),
                 TextoQt(Traducir("SSesionesSoltadas", "Las sesiones cortadas, copiadas o "
                                                       "marcadas que ya no existen se han "
                                                       "descartado.")));
        marco = MarcoEnProfesor("PJS");
        QVERIFY(marco);
        const std::vector<int> antes = Posiciones();
        Clic(*marco, 2, 1);
        QTest::keyClick(marco->RejillaActual()->viewport(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Reactivar());
        QCOMPARE(Posiciones(), antes);
    }

    // Docked window, "Colocadas", the row EF4 4A chosen; line EF1 1A
    // changed; a floating window's "Colocadas" shown; back in the docked
    // window, Copiar copies EF4 4A.
    void DosVentanasEnUnInforme()
    {
        TMarcoSoluc* marco = Marco();
        ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), "TabColocadas");
        RejillaInforme* rejilla = marco->Informes().Rejilla(Informe::Colocadas);
        const int fila = FilaQueLee(*rejilla, "EF4 4A");
        QVERIFY(fila >= 0);
        ClicFila(*rejilla, fila);
        const int elegida = rejilla->PosicionActual();
        QCOMPARE(LineaDe(elegida).substr(0, 6), std::string("EF4 4A"));

        QVERIFY(FilaDeLinea("EF1", "1A", "11") >= 0);
        Escribir("NHORAS", "3");
        Escribir("SESI", "111");

        TMarcoSoluc* otro = AbrirVentanaFlotante();
        QVERIFY(otro);
        ClicPestana(Hijo<QTabWidget>(otro, "PageControl"), "TabColocadas");
        QVERIFY(SolucionOrganizada);
        QVERIFY(otro->Informes().Rejilla(Informe::Colocadas)->model()->rowCount() > 0);

        QVERIFY(Reactivar());
        ClicPestana(Hijo<QTabWidget>(marco, "PageControl"), "TabColocadas");
        QTRY_VERIFY(m_programa->Ventana().MarcoSoluc() == marco);
        Boton("SpeedButtonCopiar")->click();
        QCOMPARE(LineaDe(SesionCopiada).substr(0, 6), std::string("EF4 4A"));
        QVERIFY(VecSesion[SesionCopiada].Posicion >= 0);
    }

private:
    TMarcoSoluc* Marco()
    {
        return qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
    }

    static QString CeldaSoltada()
    {
        return TextoQt(Traducir("SCeldaSoltada",
                                "La celda elegida ya no se muestra en esta vista: elija otra."));
    }

    // The grid row (1 and up) of entity e in a one-row view, -1 none.
    static int FilaDe(TMarcoSoluc& marco, int e)
    {
        for (int r = 0; r < marco.NumFilasVista(); ++r)
            if (marco.FilasVista()[r] == e)
                return r + 1;
        return -1;
    }

    // A click on the cell of day dia, hour hora of grid row fila of a
    // one-row view.
    static void ClicUnaFila(TMarcoSoluc& marco, int fila, int dia, int hora)
    {
        RejillaSoluc* rejilla = marco.RejillaActual();
        const ConfigCelda& config = *marco.ConfigActual();
        const int horas = config.HastaHora - config.DesdeHora + 1;
        const int columna = dia * horas + hora - config.DesdeHora + 2;
        rejilla->MostrarCelda(columna, fila);
        const QRect rect = rejilla->RectCelda(columna, fila);
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          QPoint(rect.center().x(), rect.top() + 4));
    }

    // Whether parts p and q are of one session.
    static bool MismaSesion(int p, int q)
    {
        if (p < 0 || q < 0)
            return false;
        int k = p;
        for (int pasos = 0; pasos <= UltimaSesion; ++pasos) {
            if (k == q)
                return true;
            k = VecSesion[k].Siguiente;
            if (k == p || k < 0 || k > UltimaSesion)
                return false;
        }
        return false;
    }

    // The teachers of the data frame's "Profes." page changed as cambio
    // says: sorted by name ("Ordenar: Nombre"), a new teacher inserted on
    // the first row, the teacher on the first row deleted (Suprimir
    // línea), or the teacher elegido (on row filaElegido of "Profes.")
    // deleted.
    void CambiarProfesores(const QString& cambio, int filaElegido, int elegido)
    {
        QWidget* datos = m_programa->Ventana().MarcoDatos();
        Hijo<QTabWidget>(datos, "PageControl")->setCurrentWidget(Hijo<QWidget>(datos, "TabProfes"));
        if (cambio == "ordenar por nombre") {
            QTest::mouseClick(Hijo<QPushButton>(datos, "BOrdenarProf3"), Qt::LeftButton);
            return;
        }
        auto* grid = Hijo<QTableView>(datos, "DBGridProf");
        TDataMod& dm = m_programa->Modulo();
        int fila = 0;
        if (cambio == "el elegido borrado")
            for (int f = 0; f < dm.TablaProf.Cuenta(); ++f)
                if (dm.TablaProf.IrAFila(f) && dm.TablaProf.Entero("ID") == elegido)
                    fila = f;
        QVERIFY(filaElegido > 1);
        const QModelIndex abrev = CeldaDe(grid, fila, "ABREV");
        QVERIFY(abrev.isValid());
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(abrev).center());
        QTRY_COMPARE(grid->currentIndex().row(), fila);
        auto* navegador = Hijo<NavegadorDatos>(datos, "wwDBNavigator1");
        if (cambio == "uno añadido delante") {
            // A new teacher, numbered 5: the first in number order.
            QTest::mouseClick(Hijo<QToolButton>(navegador, "BNavInsertar"), Qt::LeftButton);
            Escribir(grid, grid->currentIndex().row(), "ABREV", "AAA");
            QTRY_VERIFY(Profesor("AAA") >= 0);
            Escribir(grid, grid->currentIndex().row(), "N", "5");
            QTRY_COMPARE(VecProf[Profesor("AAA")].N, 5);
            return;
        }
        const int borrado = dm.TablaProf.IrAFila(fila) ? dm.TablaProf.Entero("ID") : -1;
        QVERIFY(borrado >= 0);
        QTest::mouseClick(Hijo<QToolButton>(navegador, "BNavBorrar"), Qt::LeftButton);
        QCOMPARE(VecProf[borrado].Id, Ninguno);
    }

    // The first report row that reads texto ("EF4 4A"), -1 none.
    static int FilaQueLee(RejillaInforme& rejilla, const std::string& texto)
    {
        Cursor& tabla = rejilla.Tabla();
        for (int f = 0; f < rejilla.model()->rowCount(); ++f)
            if (tabla.IrAFila(f)
                && SinBlancosAlFinal(tabla.Texto("ASIG")) + " "
                           + SinBlancosAlFinal(tabla.Texto("GRUP"))
                       == texto)
                return f;
        return -1;
    }
};

QTEST_MAIN(SeleccionDeVistasTest)
#include "SeleccionDeVistas_test.moc"
