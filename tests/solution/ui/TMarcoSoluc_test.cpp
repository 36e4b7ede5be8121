#include "solution/ui/TMarcoSoluc.h"

#include "tests/solution/ui/VentanaSolucPrueba.h"

#include "tables/ui/DialogoBuscarTabla.h"
#include "solution/ui/InstalarSoluciones.h"
#include "solution/ui/ComandosSoluc.h"
#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TFormInfoSesion.h"

#include "solution/CeldaSoluc.h"
#include "solution/Arrastre.h"
#include "solution/EstadoSoluc.h"
#include "solution/InfoSesion.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "printing/ui/CopiarPortapapeles.h"

#include "tables/DataMod.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/ParametrosGenerales.h"
#include "core/Parametros.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/ui/TFormConfCelda.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TSizeControl.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

class TMarcoSolucTest : public VentanaSolucPrueba
{
    Q_OBJECT

private:
    // The first cell of the current timetable of the frame holding a
    // session: its grid column and row and its part.
    static bool CeldaOcupada(TMarcoSoluc& marco, int& columna, int& fila, int& parte)
    {
        const VistaSoluc vista = marco.EstadoVista();
        const MedidasRejilla medidas = MedirRejilla(vista);
        for (fila = 1; fila < medidas.filas; ++fila)
            for (columna = 1; columna < medidas.columnas; ++columna) {
                int dia = 0, celda = 0, entidad = 0;
                if (!PosicionCelda(vista, columna, fila, dia, celda, entidad))
                    continue;
                parte = vista.vector[entidad].Celdas[dia * 2 * NumHoras + celda];
                if (parte >= 0
                    && (!UsarMediasHoras
                        || vista.vector[entidad].Celdas[dia * 2 * NumHoras + celda + 1] == parte))
                    return true;
            }
        return false;
    }

    // The sample school in the docked frame, with a cell holding a session
    // in view.
    bool CeldaALaVista(int& columna, int& fila, int& parte)
    {
        if (!Ventana())
            return false;
        TMarcoSoluc& marco = *Marco();
        marco.resize(900, 700);
        if (!CeldaOcupada(marco, columna, fila, parte))
            return false;
        marco.RejillaActual()->MostrarCelda(columna, fila);
        return true;
    }

    static QRgb Pixel(RejillaSoluc* rejilla, QPoint punto)
    {
        return rejilla->viewport()->grab().toImage().pixel(punto);
    }

    // The texts written into the first cell of the teacher view that holds
    // a session (one that admitida takes, when given), with the slot of the
    // font each is written in. parte, when given, receives the cell's part.
    static std::vector<std::pair<std::string, int>>
    TextosCelda(TMarcoSoluc& marco, const std::function<bool(const RegSesion&)>& admitida = {},
                int* parte = nullptr)
    {
        const VistaSoluc vista = marco.EstadoVista();
        const MedidasRejilla medidas = MedirRejilla(vista);
        auto contenido = std::make_unique<ContenidoCelda>();
        for (int fila = 1; fila < medidas.filas; ++fila)
            for (int columna = 1; columna < medidas.columnas; ++columna) {
                ComponerCelda(vista, columna, fila, medidas.anchoColumna, medidas.altoFila,
                              *contenido);
                const int enCelda = contenido->mitades[0].parte;
                if (enCelda < 0 || (admitida && !admitida(VecSesion[enCelda])))
                    continue;
                if (parte)
                    *parte = enCelda;
                std::vector<std::pair<std::string, int>> textos;
                for (int k = 0; k < contenido->numOps; ++k)
                    if (contenido->ops[k].tipo == TipoOp::Texto && contenido->ops[k].fuente >= 0)
                        textos.emplace_back(contenido->ops[k].texto, contenido->ops[k].fuente);
                return textos;
            }
        return {};
    }

    // Runs accion on the cell layout dialog once it is shown modally.
    static void AlAbrirDialogo(std::function<void(TFormConfCelda&)> accion)
    {
        QTimer::singleShot(0, [accion] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            accion(*static_cast<TFormConfCelda*>(dialogo));
        });
    }

    // Clicks the first cell of the frame's timetable holding a session that
    // is neither fixed nor marked, and answers its part (-1 none).
    static int PulsarSesion(TMarcoSoluc& marco)
    {
        const VistaSoluc vista = marco.EstadoVista();
        const MedidasRejilla medidas = MedirRejilla(vista);
        for (int fila = 1; fila < medidas.filas; ++fila)
            for (int columna = 1; columna < medidas.columnas; ++columna) {
                int dia = 0, celda = 0, entidad = 0;
                if (!PosicionCelda(vista, columna, fila, dia, celda, entidad))
                    continue;
                const int parte = vista.vector[entidad].Celdas[dia * 2 * NumHoras + celda];
                if (parte < 0 || VecSesion[parte].Estado != 0)
                    continue;
                RejillaSoluc* rejilla = marco.RejillaActual();
                rejilla->MostrarCelda(columna, fila);
                const QRect rect = rejilla->RectCelda(columna, fila);
                QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                                  QPoint(rect.center().x(), rect.top() + 4));
                return parte;
            }
        return -1;
    }

    void InstalarMas() override { InstalarPortapapeles(*m_ventana, *m_dm); }

    // Datos > Parámetros generales as the user goes through it: the number
    // of hours typed into its box, then OK.
    void CambiarHoras(int horas)
    {
        CuandoAparezca("FormParaGen", [horas](QWidget* dialogo) {
            auto* edHoras = Hijo<QSpinBox>(dialogo, "EdHoras");
            edHoras->setFocus();
            edHoras->selectAll();
            QTest::keyClicks(edHoras, QString::number(horas));
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        });
        Hijo<QAction>(m_ventana, "MParametrosGenerales")->trigger();
    }

    // The page of view vista chosen with a click on its tab.
    static void PulsarPestana(TMarcoSoluc& marco, int vista)
    {
        QTabBar* pestanas = Hijo<QTabWidget>(marco, "PageControl")->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(vista - 1).center());
        QCOMPARE(marco.Vista(), vista);
    }

    // The hours the frame shows: the rows of the page in view, then those
    // of the group view and the columns of the one-row teachers view, each
    // chosen by its tab; the teacher view is left in view.
    static void ComprobarHorasVistas(TMarcoSoluc& marco, int horas)
    {
        QCOMPARE(marco.RejillaActual()->Filas(), horas + 1);
        PulsarPestana(marco, VistaGrup);
        QCOMPARE(marco.RejillaActual()->Filas(), horas + 1);
        PulsarPestana(marco, VistaProfes);
        QCOMPARE(marco.RejillaActual()->Columnas(), horas * NumDias + 1);
        PulsarPestana(marco, VistaProf);
        QCOMPARE(marco.RejillaActual()->Filas(), horas + 1);
    }

    // Placed parts, after checking that no session is half placed: the
    // parts of a ring are all placed or all unplaced.
    static int PartesColocadasEnteras()
    {
        int colocadas = 0;
        for (int i = 0; i <= UltimaSesion; ++i) {
            const bool puesta = VecSesion[i].Posicion >= 0;
            colocadas += puesta ? 1 : 0;
            int j = VecSesion[i].Siguiente;
            for (int pasos = 0; j != i && pasos <= UltimaSesion; ++pasos) {
                if ((VecSesion[j].Posicion >= 0) != puesta)
                    return -1;
                j = VecSesion[j].Siguiente;
            }
        }
        return colocadas;
    }

private slots:
    void init() { Iniciar(); }
    void cleanup() { Limpiar(); }

    // With a second solution window the tool bar acts on the window last
    // clicked, though the main window, activated by the click on its tool
    // bar, gives the focus back to the docked window's grid.
    void LaBarraActuaSobreElUltimoMarcoPulsado()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& docked = *Marco();
        docked.resize(900, 700);
        docked.PageControlEnter();
        const int enDocked = PulsarSesion(docked);
        QVERIFY(enDocked >= 0);
        docked.RejillaActual()->setFocus();
        QApplication::setActiveWindow(m_ventana.get());
        QTRY_VERIFY(m_ventana->isActiveWindow());

        Hijo<QAction>(m_ventana, "MMarcoSoluciones")->trigger();
        TMarcoSoluc* nuevo = Marco(1);
        QVERIFY(nuevo);
        QVERIFY(QTest::qWaitForWindowExposed(nuevo));
        Hijo<NavegadorTabla>(nuevo, "NavegadorProf")->Pulsar(NavegadorTabla::Siguiente);
        QVERIFY(nuevo->EntidadActual() != docked.EntidadActual());
        QApplication::setActiveWindow(nuevo);
        QTRY_VERIFY(nuevo->isActiveWindow());
        const int enNuevo = PulsarSesion(*nuevo);
        QVERIFY(enNuevo >= 0);
        QVERIFY(m_ventana->MarcoSoluc() == nuevo);

        // The click on the main window's tool bar activates the main window
        // first, and its focus goes back into the docked grid.
        const auto pulsarEnLaBarra = [this](const char* boton) {
            QApplication::setActiveWindow(m_ventana.get());
            QTRY_VERIFY(m_ventana->isActiveWindow());
            auto* b = m_ventana->findChild<QToolButton*>(boton);
            QVERIFY(b && b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
        };
        pulsarEnLaBarra("SpeedButtonFijar");
        QCOMPARE(VecSesion[enNuevo].Estado & EstadoFija, EstadoFija);
        QCOMPARE(static_cast<int>(VecSesion[enDocked].Estado), 0);
        pulsarEnLaBarra("SpeedButtonFijar");
        QCOMPARE(static_cast<int>(VecSesion[enNuevo].Estado), 0);
        QCOMPARE(static_cast<int>(VecSesion[enDocked].Estado), 0);
        QVERIFY(m_ventana->MarcoSoluc() == nuevo);

        // The clipboard copy names the new window's teacher.
        QApplication::clipboard()->clear();
        CuandoAparezca("FormSelecClip", [](QWidget* w) {
            Hijo<QCheckBox>(w, "CBHorActual")->setChecked(true);
            Hijo<QCheckBox>(w, "CBIdent")->setChecked(true);
            Hijo<QCheckBox>(w, "CBMarcas")->setChecked(false);
            Hijo<QPushButton>(w, "BOK")->click();
        });
        pulsarEnLaBarra("SpeedButtonCopiaClip");
        const QString texto = QApplication::clipboard()->text();
        const auto abrev = [](int e) { return QString::fromLatin1(VecProf[e].ABREV).trimmed(); };
        QCOMPARE(texto.section(QLatin1Char('\t'), 0, 0).trimmed(), abrev(nuevo->EntidadActual()));
    }

    // Slot 0 docks; 1 to 9 float inside the screen below the menu bar; an
    // eleventh is refused; a closed slot is reused; all close cleanly.
    void DiezMarcosAbrenYCierran()
    {
        QVERIFY(Ventana());
        QCOMPARE(m_ventana->NumMarcosSoluc(), 1);
        QVERIFY(Marco(0));
        QVERIFY(!Marco(0)->isWindow());
        const QRect pantalla = m_ventana->screen()->availableGeometry();
        const QMenuBar* menu = m_ventana->findChild<QMenuBar*>("MenuDatos");
        const int bajoMenu = menu->mapToGlobal(QPoint(0, menu->height())).y();
        for (int i = 1; i < TMainForm::MaxMarcosSoluc; ++i) {
            QCOMPARE(m_ventana->AbrirMarcoSoluc(), i);
            TMarcoSoluc* marco = Marco(i);
            QVERIFY(marco);
            QVERIFY(marco->isWindow());
            QVERIFY(pantalla.contains(marco->geometry()));
            QVERIFY2(marco->geometry().top() >= bajoMenu, qPrintable(QString::number(i)));
            QCOMPARE(marco->Slot(), i);
        }
        QCOMPARE(m_ventana->AbrirMarcoSoluc(), -1);
        Marco(3)->close();
        QTRY_COMPARE(m_ventana->NumMarcosSoluc(), 9);
        QCOMPARE(m_ventana->AbrirMarcoSoluc(), 3);
        QVERIFY(Marco(3));
        m_ventana->CerrarMarcosSoluc();
        QCOMPARE(m_ventana->NumMarcosSoluc(), 0);
        QCOMPARE(SesionSeleccionada, -1);
    }

    // The navigator moves the frame's own cursor, not the data frame's; the
    // current teacher and the summary follow it.
    void SigueSusPropiosCursores()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        QCOMPARE(marco.Vista(), static_cast<int>(VistaProf));
        QVERIFY(marco.VectorActual() == VecProf);
        const int filaModulo = m_dm->TablaProf.Fila();
        const int antes = marco.EntidadActual();
        QCOMPARE(std::string(TextoDe(VecProf[antes].ABREV)), marco.TablaDe(0).Texto("ABREV"));

        Hijo<NavegadorTabla>(marco, "NavegadorProf")->Pulsar(NavegadorTabla::Siguiente);
        const int despues = marco.EntidadActual();
        QVERIFY(despues != antes);
        QCOMPARE(std::string(TextoDe(VecProf[despues].ABREV)), marco.TablaDe(0).Texto("ABREV"));
        QCOMPARE(m_dm->TablaProf.Fila(), filaModulo);
        const std::string esperado = "Profesor: " + std::string(TextoDe(VecProf[despues].NOMBRE));
        QCOMPARE(ResumenHorario.substr(0, esperado.size()), esperado);
    }

    // The one-row views list every teacher or group in the table's order.
    void VistasDeUnaFila()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        const int dias = NumDias;
        struct Caso
        {
            int vista;
            int cuenta;
        };
        for (const Caso caso : {Caso{VistaProfes, NumProf}, Caso{VistaGrupos, NumGrup},
                                Caso{VistaAulas, NumAula}, Caso{VistaProf, -1}}) {
            marco.MostrarVista(caso.vista);
            QCOMPARE(marco.Vista(), caso.vista);
            if (caso.cuenta < 0) {
                QCOMPARE(marco.RejillaActual()->Filas(), NumHoras + 1);
                continue;
            }
            QCOMPARE(marco.NumFilasVista(), caso.cuenta);
            QCOMPARE(marco.RejillaActual()->Filas(), caso.cuenta + 1);
            QCOMPARE(marco.RejillaActual()->Columnas(), dias * NumHoras + 1);
            for (int f = 0; f < marco.NumFilasVista(); ++f)
                QVERIFY(marco.FilasVista()[f] >= 0 && marco.FilasVista()[f] < caso.cuenta);
        }
    }

    // Entering the frame takes the data frame's order: sorted by name there,
    // the teachers' rows follow the names.
    void FilasEnElOrdenDelMarcoDeDatos()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        QVERIFY(m_dm->TablaProf.FijarIndice("NOMBRE"));
        marco.PageControlEnter();
        marco.MostrarVista(VistaProfes);
        QCOMPARE(marco.NumFilasVista(), NumProf);
        for (int f = 1; f < marco.NumFilasVista(); ++f) {
            const std::string antes(TextoDe(VecProf[marco.FilasVista()[f - 1]].NOMBRE));
            const std::string despues(TextoDe(VecProf[marco.FilasVista()[f]].NOMBRE));
            QVERIFY2(antes <= despues, (antes + " / " + despues).c_str());
        }
    }

    // A fixed, marked and selected session is painted in its colour.
    void PintaElEstadoDeLaSesion()
    {
        int columna = 0, fila = 0, parte = -1;
        QVERIFY(CeldaALaVista(columna, fila, parte));
        TMarcoSoluc& marco = *Marco();
        RejillaSoluc* rejilla = marco.RejillaActual();
        const QRect rect = rejilla->RectCelda(columna, fila);
        const QPoint punto(rect.right() - 1, rect.top() + 1);
        struct Caso
        {
            std::uint8_t estado;
            bool seleccion;
            QRgb color;
        };
        for (const Caso caso :
             {Caso{0, false, qRgb(0xE0, 0xE0, 0xE0)},
              Caso{EstadoFija, false, qRgb(0xC0, 0xC0, 0xC0)},
              Caso{EstadoMarcada, false, qRgb(0x80, 0x80, 0x80)}, Caso{0, true, qRgb(0, 0, 0)}}) {
            VecSesion[parte].Estado = caso.estado;
            marco.Seleccion().sesion = caso.seleccion ? parte : -1;
            QCOMPARE(QColor(Pixel(rejilla, punto)), QColor(caso.color));
        }
    }

    // Whether the session pane lists the session of part parte.
    bool PaneMuestra(int parte)
    {
        const TFormInfoSesion* pane = m_infoSesion.Form();
        if (!pane)
            return false;
        auto esperada = std::make_unique<TablaInfoSesion>();
        LlenarTablaInfo(*esperada, parte);
        const TablaInfoSesion& vista = pane->TablaInfo();
        return vista.Filas == esperada->Filas
               && std::memcmp(vista.Valores, esperada->Valores, sizeof vista.Valores) == 0;
    }

    // A press on a cell selects it, arms the drag from it and lists its
    // session in the pane; the edited session (copied before) stays, for
    // the "Sesión editada" commands and the editor. An arrow key then lists
    // the session under the new cell.
    void PulsarYTeclasMuestranLaSesion()
    {
        int columna = 0, fila = 0, parte = -1;
        QVERIFY(CeldaALaVista(columna, fila, parte));
        TMarcoSoluc& marco = *Marco();
        // Entering the frame may regenerate the sessions: the parts are
        // taken after it.
        marco.PageControlEnter();
        QVERIFY(CeldaOcupada(marco, columna, fila, parte));
        RejillaSoluc* rejilla = marco.RejillaActual();
        const auto pulsar = [rejilla](int c, int f) {
            QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                              rejilla->RectCelda(c, f).topLeft() + QPoint(3, 3));
        };
        // Another session, copied from its cell.
        int otraColumna = -1, otraFila = -1, copiada = -1;
        for (int f = 1; f < rejilla->Filas() && copiada < 0; ++f)
            for (int c = 1; c < rejilla->Columnas() && copiada < 0; ++c) {
                int dia = 0, celda = 0, entidad = 0;
                if (!PosicionCelda(marco.EstadoVista(), c, f, dia, celda, entidad))
                    continue;
                const int q = marco.VectorActual()[entidad].Celdas[dia * 2 * NumHoras + celda];
                if (q >= 0 && !MismaCadena(q, parte)) {
                    otraColumna = c;
                    otraFila = f;
                    copiada = q;
                }
            }
        QVERIFY(copiada >= 0);
        rejilla->MostrarCelda(otraColumna, otraFila);
        pulsar(otraColumna, otraFila);
        QVERIFY(marco.Comandos().Ejecutar(IdComando::SolucCopiar));
        QCOMPARE(SesionCopiada, copiada);

        rejilla->MostrarCelda(columna, fila);
        pulsar(columna, fila);
        QCOMPARE(marco.ConfigActual()->SesionSeleccion, parte);
        QCOMPARE(marco.ConfigActual()->DiaSeleccion, columna - 1);
        QCOMPARE(OrigenArrastre.Parte, parte);
        QVERIFY(PaneMuestra(parte));
        QCOMPARE(SesionCopiada, copiada);
        QCOMPARE(SesionEditada, copiada);

        // The next day at the same hour: another session, or none.
        rejilla->setFocus();
        QTest::keyClick(rejilla, columna + 1 < rejilla->Columnas() ? Qt::Key_Right : Qt::Key_Left);
        const int nueva = marco.ConfigActual()->SesionSeleccion;
        QVERIFY(nueva != parte);
        QVERIFY(PaneMuestra(nueva));
        QCOMPARE(SesionEditada, copiada);
    }

    // A click on a tab of a solution window makes it the active frame, the
    // one the main window's tools, commands and printing act on: after the
    // data frame had the focus, and after another solution window opened.
    void ClicEnUnaPestanaActivaElMarco()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        QTabBar* pestanas = Hijo<QTabWidget>(marco, "PageControl")->tabBar();
        const auto pulsarPestana = [pestanas](int indice) {
            QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(indice).center());
        };
        QWidget* datos = m_ventana->MarcoDatos();
        QVERIFY(datos);
        datos->setFocus();
        m_ventana->MostrarHerramientasDatos();
        QVERIFY(m_ventana->HerramientasDatosVisibles());
        pulsarPestana(1);
        QCOMPARE(marco.PaginaActiva(), std::string("TabGrupo"));
        QVERIFY(m_ventana->HerramientasSolucVisibles());
        QVERIFY(!m_ventana->HerramientasDatosVisibles());
        QCOMPARE(m_ventana->MarcoSoluc(), static_cast<QWidget*>(&marco));

        QVERIFY(m_ventana->AbrirMarcoSoluc() > 0);
        QVERIFY(m_ventana->MarcoSoluc() != &marco);
        pulsarPestana(2);
        QCOMPARE(marco.PaginaActiva(), std::string("TabAula"));
        QCOMPARE(m_ventana->MarcoSoluc(), static_cast<QWidget*>(&marco));
    }

    // The search dialog lists the frame's rows; the choice moves the frame's
    // cursor only.
    void BuscarMueveSoloElCursorDelMarco()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        marco.MostrarVista(VistaGrup);
        const int filaModulo = m_dm->TablaGrup.Fila();
        const int buscado = NumGrup - 1;
        const QString abrev = QString::fromLatin1(VecGrup[buscado].ABREV).trimmed();
        bool visto = false;
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<DialogoBuscarTabla*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            visto = true;
            titulo = dialogo->windowTitle();
            Hijo<QLineEdit>(dialogo, "EdBuscar")->setText(abrev);
            dialogo->accept();
        });
        Hijo<NavegadorTabla>(marco, "NavegadorGrup")->Pulsar(NavegadorTabla::Buscar);
        QVERIFY(visto);
        QCOMPARE(titulo, QStringLiteral("Lista de grupos"));
        QCOMPARE(marco.EntidadActual(), buscado);
        QVERIFY(marco.VectorActual() == VecGrup);
        QCOMPARE(m_dm->TablaGrup.Fila(), filaModulo);
    }

    // Entering a frame after a data change brings the sessions back in step
    // once, only with automatic reorganisation on.
    void RegeneraAlActivarSiHaceFalta()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        const std::uint8_t antes = ReorganizarAuto;
        ReorganizarAuto = 0;
        SolucionOrganizada = false;
        marco.PageControlEnter();
        QVERIFY(!SolucionOrganizada);
        ReorganizarAuto = 1;
        marco.PageControlEnter();
        QVERIFY(SolucionOrganizada);
        QVERIFY(m_ventana->MarcoSoluc() == &marco);
        ReorganizarAuto = antes;
    }

    // No data: the views paint nothing and nothing breaks.
    void SinDatosNoPintaNada()
    {
        QVERIFY(Ventana(false));
        QCOMPARE(m_ventana->AbrirMarcoSoluc(), 0);
        TMarcoSoluc& marco = *Marco();
        ResumenHorario = "antes";
        for (int vista = VistaProf; vista <= VistaAulas; ++vista) {
            marco.MostrarVista(vista);
            QCOMPARE(marco.Vista(), vista);
            QVERIFY(!marco.RejillaActual()->viewport()->grab().isNull());
        }
        QCOMPARE(marco.NumFilasVista(), 0);
        QCOMPARE(ResumenHorario, std::string("antes"));
    }

    // The room's abbreviation placed into the teacher view's cell, and the
    // band widened by ten pixels: the cell shows the room, and the grid's
    // columns are ten pixels wider.
    void CeldaConElementoNuevoYMasAncha()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        marco.MostrarVista(VistaProf);
        const ConfigCelda& config = ConfigCeldas[CeldaProfesor];
        const int anchoAntes = MedirRejilla(marco.EstadoVista()).anchoColumna;
        // A cell whose session shows a subject, a group and a room, whichever
        // cell of the sample comes first.
        const auto completa = [](const RegSesion& s) {
            return s.NomAsg >= 0 && s.NomAsg < NumNomAsg && VecNomAsg[s.NomAsg].ABREV[0]
                   && GrupMostrado(s) < NumGrup && VecGrup[GrupMostrado(s)].ABREV[0]
                   && AulaMostrado(s) < NumAula && VecAula[AulaMostrado(s)].ABREV[0];
        };
        int parte = -1;
        const auto antes = TextosCelda(marco, completa, &parte);
        QVERIFY(parte >= 0);
        QCOMPARE(antes.size(), std::size_t(2)); // subject and group

        AlAbrirDialogo([](TFormConfCelda& dialogo) {
            QCOMPARE(dialogo.Sizer().Target(), dialogo.Banda());
            for (int k = 0; k < 10; ++k)
                QTest::keyClick(&dialogo.Sizer(), Qt::Key_Right, Qt::ShiftModifier);
            QTest::mouseClick(dialogo.findChild<QPushButton*>("BCampo13"), Qt::LeftButton);
            QTest::mousePress(dialogo.Banda(), Qt::LeftButton, {}, QPoint(90, 4));
            Hijo<QPushButton>(dialogo, "BOK")->click();
        });
        marco.ConfigurarCeldaSoluc();

        // The teacher view's free second slot takes the room.
        QCOMPARE(TextoDe(config.Campos[1]), std::string_view("Au4"));
        QCOMPARE(TextoDe(config.Campos[2]), std::string_view("Gr"));
        QCOMPARE(MedirRejilla(marco.EstadoVista()).anchoColumna, anchoAntes + 10);
        QCOMPARE(marco.RejillaActual()->AnchoColumna(1), anchoAntes + 10);
        int despuesParte = -1;
        const auto despues = TextosCelda(marco, completa, &despuesParte);
        QCOMPARE(despuesParte, parte);
        QCOMPARE(despues.size(), std::size_t(3));
        QCOMPARE(despues[0], antes[0]);
        QCOMPARE(despues[2].first, antes[1].first);
        QCOMPARE(despues[1].second, 1);
        // The new text is the room of the cell's session.
        QCOMPARE(despues[1].first,
                 std::string(TextoDe(VecAula[AulaMostrado(VecSesion[parte])].ABREV)));
    }

    // Cancelled after a deletion, the grid still follows the record, and
    // the main window's button writes the data file's configuration file.
    void CanceladoTambienRedimensionaYGuarda()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        marco.MostrarVista(VistaProf);
        AlAbrirDialogo([](TFormConfCelda& dialogo) {
            dialogo.Sizer().SetTarget(dialogo.Etiqueta(2)); // the group
            Hijo<QPushButton>(dialogo, "BBorrar")->click();
            Hijo<QPushButton>(dialogo, "BCancelar")->click();
        });
        // Its configuration file goes beside a data file of the test's own.
        RutaDatos = (m_casa->Ruta() / "ejemplo.DAT").string();
        auto* boton = m_ventana->findChild<QToolButton*>("SpeedButtonConfCelda");
        QVERIFY(boton->isEnabled());
        boton->click();
        QCOMPARE(TextosCelda(marco).size(), std::size_t(1));
        QCOMPARE(RutaConfiguracion(ConfigDatos), m_casa->Ruta() / "ejemplo.CFG");
        QVERIFY(std::filesystem::exists(RutaConfiguracion(ConfigDatos)));
        const ConfigCelda escrito = ConfigCeldas[CeldaProfesor];
        LeerConfiguracion(ConfigDatos);
        QCOMPARE(TextoDe(ConfigCeldas[CeldaProfesor].Campos[2]), TextoDe(escrito.Campos[2]));
        QCOMPARE(TextoDe(escrito.Campos[2]), std::string_view("."));
    }
    // The week changed through Datos > Parámetros generales: the solution
    // window shows the new hour at once, and a shorter day takes out whole
    // the sessions that ran past it, so the timetable saved opens again as
    // it was left.
    void LasHorasDeLosParametrosSeVen()
    {
        QVERIFY(Ventana());
        TMarcoSoluc& marco = *Marco();
        QCOMPARE(NumHoras, 6);
        ComprobarHorasVistas(marco, 6);
        const int antes = PartesColocadasEnteras();
        QVERIFY(antes > 0);

        CambiarHoras(7);
        QCOMPARE(NumHoras, 7);
        QVERIFY(m_usuario.preguntas.empty());
        ComprobarHorasVistas(marco, 7);
        QCOMPARE(PartesColocadasEnteras(), antes);

        m_usuario.respuestas.push_back(Respuesta::Si);
        CambiarHoras(5);
        QCOMPARE(NumHoras, 5);
        QCOMPARE(m_usuario.preguntas.size(), std::size_t(1));
        ComprobarHorasVistas(marco, 5);
        const int quedan = PartesColocadasEnteras();
        QVERIFY2(quedan >= 0, "una sesión ha quedado a medias");
        QVERIFY(quedan > 0 && quedan < antes);

        Hijo<QAction>(m_ventana, "MSalvarDatos")->trigger();
        QVERIFY(!DatosModificados);
        m_usuario.avisos.clear();
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, RutaDatos), 1);
        for (const std::string& aviso : m_usuario.avisos)
            QVERIFY2(aviso.find("Se han quitado") == std::string::npos, aviso.c_str());
        QCOMPARE(PartesColocadasEnteras(), quedan);
        ComprobarHorasVistas(*Marco(), 5);
    }

    // A file of 7 hours opened on a fresh start, after one of 5 and after
    // one of 6: every time the window shows the hours of the file opened.
    // Neither file has a configuration file of its own.
    void ElArchivoAbiertoMuestraSusHoras()
    {
        std::string rutas[3];
        QVERIFY(ReservarMemoria() == 1);
        for (int k = 0; k < 3; ++k) {
            const int horas = 5 + k;
            QVERIFY(LeerDatos(m_usuario, CopiaDelEjemplo()) == 1);
            Redimensiona(NumDias, horas);
            rutas[k] = (m_casa->Ruta() / ("horas" + std::to_string(horas) + ".DAT")).string();
            QVERIFY(GuardarDatos(m_usuario, rutas[k]) == 1);
        }
        LiberarMemoria();
        for (const auto& fichero : std::filesystem::directory_iterator(m_casa->Ruta()))
            if (fichero.path().extension() == ".CFG")
                std::filesystem::remove(fichero.path());

        QVERIFY(Ventana(true, rutas[2]));
        ComprobarHorasVistas(*Marco(), 7);
        for (int k : {0, 2, 1, 2}) {
            QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, rutas[k]), 1);
            QCOMPARE(NumHoras, 5 + k);
            ComprobarHorasVistas(*Marco(), 5 + k);
        }
    }
};

QTEST_MAIN(TMarcoSolucTest)
#include "TMarcoSoluc_test.moc"
