/*
 * Qt Test cases for the main window TMainForm. They cover the order of its start-up and shutdown
 * steps, translation from language files, closing with unsaved work, solution frames and panel
 * layout, menus and help, and the command registry. Each test builds the window from a
 * PasosPrograma, usually the defaults, with some steps swapped for lambdas that record calls or
 * fake results. A scripted InterlocutorGuion supplies answers and collects warnings and questions.
 * init gives every test a temporary program folder and clears the shared global flags; cleanup
 * closes the language file and removes that folder. Tests that change model globals restore them
 * before they end.
 */
#include "core/ui/TMainForm.h"

#include "core/ui/TFormAcercade.h"
#include "core/ui/TFormAyuda.h"

#include "engine/ui/InstalarGenerar.h"

#include "core/Configuracion.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Traduccion.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusTipEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program's own steps, each also written down in pasosDados.
PasosPrograma PasosAnotados(std::vector<std::string>& pasosDados)
{
    // Each step is wrapped so that it records its name before calling the original step.
    PasosPrograma pasos = PasosPorDefecto();
    // The wrapper captures only a pointer to the name, so callers pass string literals, which
    // outlive it. It also captures pasosDados by reference, so that vector must outlive both the
    // returned steps and any window built from them.
    auto anotar = [&pasosDados](const char* nombre, std::function<void()> paso) {
        return [&pasosDados, nombre, paso] {
            pasosDados.emplace_back(nombre);
            paso();
        };
    };
    // ReservarMemoria is wrapped by hand because anotar builds void lambdas, which would drop its
    // result. The real allocation result is passed through, so start-up still sees the real
    // outcome.
    auto reservar = pasos.ReservarMemoria;
    pasos.ReservarMemoria = [&pasosDados, reservar] {
        pasosDados.emplace_back("ReservarMemoria");
        return reservar();
    };
    pasos.LeerConfiguracion = anotar("LeerConfiguracion", pasos.LeerConfiguracion);
    pasos.CrearTablas = anotar("CrearTablas", pasos.CrearTablas);
    pasos.CrearRelojRespaldo = anotar("CrearRelojRespaldo", pasos.CrearRelojRespaldo);
    pasos.LiberarRelojRespaldo = anotar("LiberarRelojRespaldo", pasos.LiberarRelojRespaldo);
    pasos.GuardarConfiguracion = anotar("GuardarConfiguracion", pasos.GuardarConfiguracion);
    pasos.LiberarMemoria = anotar("LiberarMemoria", pasos.LiberarMemoria);
    return pasos;
}

// Converts UTF-8 text to one byte per character. Code points below 256 become their Latin-1 byte
// and the rest become '?'. For example, the ó in "Atención" becomes the single byte 0xF3, so
// expected texts match the program's byte strings.
std::string Ansi(const char* utf8)
{
    std::string s;
    for (QChar c : QString::fromUtf8(utf8))
        s += static_cast<char>(c.unicode() < 256 ? c.unicode() : '?');
    return s;
}

} // namespace

class TMainFormTest : public QObject
{
    Q_OBJECT

private:
    // The temporary folder that serves as the program's folder for one test. Resetting it removes
    // the folder and everything in it.
    std::unique_ptr<QTemporaryDir> m_casa;
    // Writes in binary mode so the "\r\n" line ends stay exactly as given. Tests call it before
    // building the window, which reads the language file at start-up.
    void EscribirIdioma(const char* nombre, const std::string& contenido)
    {
        std::ofstream f(fs::path(m_casa->path().toStdString()) / nombre, std::ios::binary);
        f << contenido;
    }

private slots:
    // The flags are process-wide, and a test that fails part way can leave them set. Cerrar's
    // outcomes depend on them, so every test starts with them cleared.
    void init()
    {
        m_casa = CasaDePrueba();
        NombreDatos.clear();
        DatosModificados = false;
        SolucionModificada = false;
        GeneracionEnCurso = false;
        HayErrores = 0;
    }

    void ArranqueYCierreEnOrden()
    {
        std::vector<std::string> pasos;
        InterlocutorGuion usuario{Respuesta::Cancelar};
        // Building the window runs the start-up steps. The recorded list is read right after
        // construction to check their order.
        auto ventana = std::make_unique<TMainForm>(PasosAnotados(pasos), usuario);

        QVERIFY(ventana->ModeloReservado());
        QCOMPARE(pasos, (std::vector<std::string>{"ReservarMemoria", "LeerConfiguracion",
                                                  "CrearTablas", "CrearRelojRespaldo"}));
        QVERIFY(VecAsig != nullptr);
        QVERIFY(!DatosModificados && !SolucionModificada && ClavesPendientes);
        QCOMPARE(SesionEditada, -1);
        QCOMPARE(QString::fromStdString(CarpetaPrograma), m_casa->path());
        // Start-up places the language file and the help pages in the program folder the test
        // supplied.
        QVERIFY(fs::exists(fs::path(CarpetaPrograma) / "Castellano.IDI"));
        QVERIFY(fs::exists(fs::path(CarpetaPrograma) / "ayuda" / "index.html"));
        QVERIFY(FicheroIdioma != nullptr);
        QVERIFY(usuario.avisos.empty());

        // Clearing the list first means only the steps run by the destructor are compared below.
        pasos.clear();
        ventana.reset();

        QCOMPARE(pasos, (std::vector<std::string>{"LiberarRelojRespaldo",
                                                  "GuardarConfiguracion", "LiberarMemoria"}));
        QVERIFY(VecAsig == nullptr);
        QVERIFY(FicheroIdioma == nullptr);
    }

    // A language file already in the folder is kept: the seeded file does not replace it, so the
    // lookup returns its own text "Propia".
    void SemillaNoPisaLoQueHay()
    {
        EscribirIdioma("Castellano.IDI", "[Otros]\r\nSAtencion=Propia\r\n");
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);

        QCOMPARE(Traducir("SAtencion", "Atención"), std::string("Propia"));
        QVERIFY(fs::exists(fs::path(CarpetaPrograma) / "Castellano.INI"));
    }

    void SinMemoriaNoArrancaYLoDice()
    {
        std::vector<std::string> pasos;
        InterlocutorGuion usuario{Respuesta::Cancelar};
        PasosPrograma sinMemoria = PasosAnotados(pasos);
        // A failed reservation is faked with a result of 0. No other step runs at start-up, and,
        // as the list checked after the block shows, none runs at destruction either.
        sinMemoria.ReservarMemoria = [&pasos] {
            pasos.emplace_back("ReservarMemoria");
            return 0;
        };
        {
            // The inner block destroys the window before the checks, so any step run by its
            // destructor would already be in the list.
            TMainForm ventana(sinMemoria, usuario);
            QVERIFY(!ventana.ModeloReservado());
            // The given text is appended to the fixed prefix, and the message is shown once as an
            // exclamation.
            ventana.MensajeMemoriaInsuficiente("EN NUMERAR 3");
            QVERIFY(ventana.close()); // nothing to ask without a model
        }
        QCOMPARE(pasos, std::vector<std::string>{"ReservarMemoria"});
        QCOMPARE(usuario.avisos, std::vector<std::string>{"MEMORIA INSUFICIENTE EN NUMERAR 3"});
        QCOMPARE(usuario.exclamaciones, 1);
    }

    void PistaEnLaLineaDeEstado()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        auto* boton = ventana.findChild<QToolButton*>("SBLayout1");
        auto* estado = ventana.findChild<QLabel*>("PanelEstado");

        // Sends the event that hovering the button would send, so the status panel shows the
        // button's tip.
        QStatusTipEvent pista(boton->statusTip());
        QCoreApplication::sendEvent(boton, &pista);

        QCOMPARE(estado->text(), QStringLiteral("Ver Datos y Solución"));
        QCOMPARE(boton->toolTip(), QStringLiteral("Ver Datos y Solución"));
    }

    void TituloDeLaRuta()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        // Setting RutaDatos alone changes nothing on screen. ActualizarTitulo splits it into the
        // folder (with its trailing slash), the name and the extension, and builds the caption
        // from the path without the extension.
        RutaDatos = "/srv/HORARIOS/CENTRO.DAT";

        ventana.ActualizarTitulo();
        ventana.FormActivate(); // translating again keeps the caption

        QCOMPARE(ventana.windowTitle(), QStringLiteral("Selvario  /srv/HORARIOS/CENTRO"));
        QCOMPARE(NombreDatos, std::string("CENTRO"));
        QCOMPARE(ExtDatos, std::string(".DAT"));
        QCOMPARE(DirDatos, std::string("/srv/HORARIOS/"));
    }

    // A row asks about saving only when data or solution is modified and no generation runs. With
    // Si, a named file saves through GuardarDatos and an unnamed one through GuardarDatosComo. A
    // save that answers 0, or a Cancelar, keeps the window open. During a generation, closing is
    // refused with one warning.
    void Cerrar_data()
    {
        QTest::addColumn<bool>("conNombre");
        QTest::addColumn<bool>("datos");
        QTest::addColumn<bool>("solucion");
        QTest::addColumn<bool>("generando");
        QTest::addColumn<int>("respuesta"); // Respuesta
        QTest::addColumn<int>("guardado");  // what the save step answers
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<QString>("guarda"); // "", "Guardar", "GuardarComo"
        QTest::addColumn<bool>("cierra");

        const int si = int(Respuesta::Si), no = int(Respuesta::No),
                  cancelar = int(Respuesta::Cancelar);
        QTest::newRow("ConNombreSinCambios") << true << false << false << false << si << 1
                                             << false << "" << true;
        QTest::newRow("SinNombreSinCambios") << false << false << false << false << si << 1
                                             << false << "" << true;
        QTest::newRow("ConNombreModificadoNo") << true << true << false << false << no << 1
                                               << true << "" << true;
        QTest::newRow("ConNombreModificadoSi") << true << true << false << false << si << 1
                                               << true << "Guardar" << true;
        QTest::newRow("ConNombreModificadoSiFalla") << true << true << false << false << si << 0
                                                    << true << "Guardar" << false;
        QTest::newRow("ConNombreModificadoCancelar") << true << true << false << false
                                                     << cancelar << 1 << true << "" << false;
        QTest::newRow("ConNombreSolucionSi") << true << false << true << false << si << 1
                                             << true << "Guardar" << true;
        QTest::newRow("SinNombreModificadoSi") << false << true << false << false << si << 1
                                               << true << "GuardarComo" << true;
        QTest::newRow("SinNombreModificadoSiFalla") << false << true << false << false << si
                                                    << 0 << true << "GuardarComo" << false;
        QTest::newRow("SinNombreModificadoNo") << false << false << true << false << no << 1
                                               << true << "" << true;
        QTest::newRow("SinNombreModificadoCancelar") << false << true << false << false
                                                     << cancelar << 1 << true << "" << false;
        QTest::newRow("Generando") << true << true << false << true << no << 1 << false << ""
                                   << false;
    }

    void Cerrar()
    {
        QFETCH(bool, conNombre);
        QFETCH(bool, datos);
        QFETCH(bool, solucion);
        QFETCH(bool, generando);
        QFETCH(int, respuesta);
        QFETCH(int, guardado);
        QFETCH(bool, pregunta);
        QFETCH(QString, guarda);
        QFETCH(bool, cierra);

        // Records which save step ran, if any, for comparison with the guarda column.
        QString guardo;
        PasosPrograma pasos = PasosPorDefecto();
        pasos.GuardarDatos = [&](Interlocutor&, const ServiciosEscritura&) {
            guardo = "Guardar";
            return guardado;
        };
        pasos.GuardarDatosComo = [&](Interlocutor&) {
            guardo = "GuardarComo";
            return guardado;
        };
        InterlocutorGuion usuario{Respuesta::Cancelar};
        // The queued answer is the one the row scripts for the save question.
        usuario.respuestas.push_back(Respuesta(respuesta));
        TMainForm ventana(pasos, usuario);
        ventana.show();
        // Updating the caption sets NombreDatos to CENTRO, the name the question quotes.
        if (conNombre) {
            RutaDatos = "/srv/CENTRO.DAT";
            ventana.ActualizarTitulo();
        }
        // The flags are set after the window is built, since the window starts with them cleared,
        // as ArranqueYCierreEnOrden checks.
        DatosModificados = datos;
        SolucionModificada = solucion;
        GeneracionEnCurso = generando;

        QCOMPARE(ventana.close(), cierra);

        QCOMPARE(usuario.preguntas.size(), std::size_t(pregunta ? 1 : 0));
        if (pregunta && conNombre)
            QCOMPARE(usuario.preguntas[0],
                     Ansi("Archivo actual (CENTRO) ha sido modificado. ¿Salvar?"));
        QCOMPARE(guardo, guarda);
        QCOMPARE(usuario.avisos.size(), std::size_t(generando ? 1 : 0));
        QCOMPARE(ventana.isVisible(), !cierra);
        // Cleared before the window is destroyed at the end of the test, so neither that
        // destruction nor the next row sees a generation or unsaved changes.
        GeneracionEnCurso = false;
        DatosModificados = SolucionModificada = false;
    }

    void FormatoDelIdiomaConOtroArgumentoNoRompe()
    {
        // The translated text asks for more arguments than the single file name the question
        // supplies. The test expects the built-in Spanish question instead, shown without a crash.
        EscribirIdioma("Castellano.IDI", "[Otros]\r\nSArchivActModif=%s %s %d %n\r\n");
        InterlocutorGuion usuario{Respuesta::Cancelar};
        usuario.respuestas.push_back(Respuesta::No);
        TMainForm ventana(PasosPorDefecto(), usuario);
        ventana.show();
        RutaDatos = "/srv/CENTRO.DAT";
        ventana.ActualizarTitulo();
        DatosModificados = true;

        QVERIFY(ventana.close());

        QCOMPARE(usuario.preguntas.at(0),
                 Ansi("Archivo actual (CENTRO) ha sido modificado. ¿Salvar?"));
        DatosModificados = false;
    }

    void BotonesConIconoYSusPistas()
    {
        InterlocutorGuion usuario;
        TMainForm ventana(PasosPorDefecto(), usuario);
        // Every tool button whose name starts with Speed or SB must carry an icon and show only
        // that icon. At least 25 buttons must match, so a renamed set cannot pass by matching
        // nothing.
        const auto botones = ventana.findChildren<QToolButton*>(QRegularExpression("^(Speed|SB)"));
        QVERIFY(botones.size() >= 25);
        for (QToolButton* boton : botones) {
            QVERIFY2(!boton->icon().isNull(), qPrintable(boton->objectName()));
            QCOMPARE(boton->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
        QCOMPARE(Hijo<QToolButton>(ventana, "SpeedButtonCopia")->toolTip(),
                 QStringLiteral("Copiar"));
    }

    // The font chosen in the tool bar is the one the program's configuration
    // file keeps and gives back at the next start.
    void FuenteDeLaBarraIdaYVuelta()
    {
        InterlocutorGuion usuario;
        const QString familia = QStringLiteral("DejaVu Sans");
        {
            TMainForm ventana(PasosPorDefecto(), usuario);
            auto* nombre = ventana.findChild<QFontComboBox*>("OvcFontComboBox");
            auto* tamano = ventana.findChild<QComboBox*>("OvcComboSizeFontBox");
            QVERIFY(nombre && tamano);
            // The chosen family must differ from the starting one, or the round trip would prove
            // nothing.
            QVERIFY(nombre->currentFont().family() != familia);
            nombre->setCurrentFont(QFont(familia));
            tamano->setEditText("14");
            // Return commits the typed size.
            QTest::keyClick(tamano, Qt::Key_Return);
            QCOMPARE(ventana.FuentePrincipal().family(), familia);
            QCOMPARE(ventana.FuentePrincipal().pointSize(), 14);
        }
        // The first window has been destroyed, and with the default steps its shutdown runs
        // GuardarConfiguracion. The second window reads that configuration back at start-up.
        TMainForm otra(PasosPorDefecto(), usuario);
        QCOMPARE(otra.FuentePrincipal().family(), familia);
        QCOMPARE(otra.FuentePrincipal().pointSize(), 14);
        QCOMPARE(Hijo<QFontComboBox>(otra, "OvcFontComboBox")->currentFont().family(), familia);
        QCOMPARE(Hijo<QComboBox>(otra, "OvcComboSizeFontBox")->currentText(), QStringLiteral("14"));
    }

    void AcercaDeNombraElProgramaYElCentro()
    {
        InterlocutorGuion usuario;
        TMainForm ventana(PasosPorDefecto(), usuario);
        // Both an empty centre name and a real one are tried, so the label always shows
        // NombreCentro, even when it is empty.
        for (const std::string centro : {"", "IES Los Almendros"}) {
            NombreCentro = centro;
            TFormAcercade acercade(&ventana);
            QVERIFY(acercade.windowTitle().contains("Selvario"));
            // Never the designed placeholder.
            QCOMPARE(Hijo<QLabel>(acercade, "OvcLabelNombre")->text(),
                     QString::fromStdString(centro));
        }
        NombreCentro.clear();
    }

    void SolucionNuevaYSolucionAntigua()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        ventana.show();
        // One subject, group and teacher; one line of a two-hour and a
        // one-hour session.
        VecNomAsg[0].Id = 0;
        std::strcpy(VecNomAsg[0].ABREV, "MAT");
        NumNomAsg = 1;
        VecGrup[0].Id = VecProf[0].Id = 0;
        std::strcpy(VecGrup[0].ABREV, "1A");
        std::strcpy(VecProf[0].ABREV, "ANA");
        NumGrup = NumProf = 1;
        RegAsig& linea = VecAsig[0];
        linea.Id = 0;
        std::strcpy(linea.ASIG, "MAT");
        std::strcpy(linea.GRUP, "1A");
        std::strcpy(linea.PROF, "ANA");
        std::strcpy(linea.SESI, "21");
        // NHORAS 3 is the two sessions 2 and 1 given in SESI added together.
        std::strcpy(linea.NHORAS, "3");
        NumAsig = 1;
        HayDatos = true;
        ClavesPendientes = true;

        // The new-solution command comes with the generation commands.
        ventana.Comandos().Registrar(IdComando::NuevaSolucion,
                                     [&ventana, &usuario] { NuevaSolucClick(ventana, usuario); });
        auto* nuevaSol = ventana.findChild<QAction*>("MNuevaSol");
        // Answering No to the Yes/No question opens no frame.
        usuario.respuestas = {Respuesta::No}; // declines
        nuevaSol->trigger();
        QCOMPARE(ventana.NumMarcosSoluc(), 0);

        usuario.respuestas = {Respuesta::Si};
        nuevaSol->trigger();
        QCOMPARE(ventana.NumMarcosSoluc(), 1);
        QCOMPARE(usuario.siNo, 2); // each time a Yes/No question, and only that one
        QVERIFY(HaySolucion);
        QCOMPARE(UltimaSesion, 2);
        QCOMPARE(VecSesion[0].Posicion, -1);

        // An old solution file must be named like the data file.
        NombreDatos = "instituto";
        usuario.avisos.clear();
        // With data named instituto, a solution file named otro is refused: the call returns 0,
        // raises one warning and opens no frame.
        QCOMPARE(LeerSolucionElegida(ventana, usuario, QStringLiteral("/tmp/otro.R01")), 0);
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
        QCOMPARE(ventana.NumMarcosSoluc(), 1);
        // Cleared so closing the frames and destroying the window do not stop to ask about saving.
        DatosModificados = SolucionModificada = false;
        ventana.CerrarMarcos();
    }

    void DiezMarcosDeSolucionYNoOnce()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        ventana.show();
        auto* menuInicio = ventana.findChild<QMenuBar*>("MenuInicio");
        auto* menuDatos = ventana.findChild<QMenuBar*>("MenuDatos");
        QVERIFY(menuInicio->isVisible() && !menuDatos->isVisible());

        // Indexes 0 to 9 are handed out in order, and the eleventh call returns -1 once all
        // MaxMarcosSoluc slots are taken.
        for (int i = 0; i < TMainForm::MaxMarcosSoluc; ++i)
            QCOMPARE(ventana.AbrirMarcoSoluc(), i);
        QCOMPARE(ventana.AbrirMarcoSoluc(), -1);

        QCOMPARE(ventana.NumMarcosSoluc(), 10);
        QVERIFY(ventana.MarcoDatos() != nullptr);
        // Opening frames swaps the start menu bar for the data menu bar and creates the data
        // frame.
        QVERIFY(!menuInicio->isVisible() && menuDatos->isVisible());
        QVERIFY(Hijo<QAction>(ventana, "MMarcoSoluciones")->isEnabled());
        // Frame 0 is docked in the main window and the others float as their own windows.
        // MarcoSoluc() returns the frame opened last.
        QVERIFY(!ventana.MarcoSolucDe(0)->isWindow()); // docked
        QVERIFY(ventana.MarcoSolucDe(1)->isWindow());  // floating
        QCOMPARE(ventana.MarcoSolucDe(3)->objectName(), QStringLiteral("MarcoSoluc_3"));
        QCOMPARE(ventana.MarcoSoluc(), ventana.MarcoSolucDe(9));

        // A closed window frees its slot for the next one.
        ventana.MarcoSolucDe(3)->close();
        // QTRY_COMPARE keeps processing events until the count drops to 9.
        QTRY_COMPARE(ventana.NumMarcosSoluc(), 9);
        // The freed slot 3 is reused before any higher index.
        QCOMPARE(ventana.AbrirMarcoSoluc(), 3);

        ventana.CerrarMarcos();
        QCOMPARE(ventana.NumMarcosSoluc(), 0);
        QVERIFY(ventana.MarcoDatos() == nullptr);
        QVERIFY(ventana.MarcoSoluc() == nullptr);
        ventana.CerrarMarcos(); // nothing open: nothing happens
    }

    // Soluciones > Nuevo marco de Soluciones: each floating window opens
    // below the tool bar, whose buttons act on it, and inside the screen,
    // a step further than the one before, whether the main window fills
    // the screen or sits in the middle of it.
    void MarcosFlotantesBajoLaBarra_data()
    {
        QTest::addColumn<bool>("pantallaEntera");
        QTest::newRow("a toda pantalla") << true;
        QTest::newRow("en medio de la pantalla") << false;
    }
    void MarcosFlotantesBajoLaBarra()
    {
        QFETCH(bool, pantallaEntera);
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        const QRect pantalla = ventana.screen()->availableGeometry();
        // The second case insets the window by a quarter at the top left and an eighth at the
        // bottom right. For a 1920x1080 area that gives x 480 to 1680 and y 270 to 945, a 1200x675
        // window.
        ventana.setGeometry(pantallaEntera
                                ? pantalla
                                : pantalla.adjusted(pantalla.width() / 4, pantalla.height() / 4,
                                                    -pantalla.width() / 8, -pantalla.height() / 8));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(ventana.AbrirMarcoSoluc(), 0); // docked, as a data set opens it
        auto* barra = Hijo<QWidget>(ventana, "SpeedBarInicio");
        // The bar's rectangle in screen coordinates, comparable with each frame's frame geometry.
        const QRect sitioBarra(barra->mapToGlobal(QPoint(0, 0)), barra->size());

        for (int i = 1; i < TMainForm::MaxMarcosSoluc; ++i) {
            // Frames 1 to 9 open through the menu item, the way the user opens them, so each one
            // floats.
            Hijo<QAction>(ventana, "MMarcoSoluciones")->trigger();
            QWidget* marco = ventana.MarcoSolucDe(i);
            QVERIFY(marco && marco->isWindow());
            QVERIFY(QTest::qWaitForWindowExposed(marco));
            const QRect sitio = marco->frameGeometry();
            // Placement text for the failure messages, naming the frame and its rectangle.
            const QByteArray texto = QStringLiteral("%1: %2,%3 %4x%5")
                                         .arg(i)
                                         .arg(sitio.x())
                                         .arg(sitio.y())
                                         .arg(sitio.width())
                                         .arg(sitio.height())
                                         .toUtf8();
            QVERIFY2(sitio.top() > sitioBarra.bottom(), texto.constData());
            QVERIFY2(pantalla.contains(sitio), texto.constData());
            // Room for a few rows of the timetable.
            QVERIFY2(sitio.height() >= 240, texto.constData());
        }
        ventana.CerrarMarcos();
    }

    void DisposicionNoDaTamanosNegativos()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        ventana.resize(1000, 700);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // The data frame must be shown for the layout buttons to have panels to size.
        ventana.MostrarMarcoDatos(0);
        const int barra = Hijo<QWidget>(ventana, "PanelSBAbrir")->height();
        // The layout buttons, and the data menu's item.
        const auto pulsar = [&ventana](const char* nombre) {
            if (auto* boton = ventana.findChild<QToolButton*>(nombre))
                boton->click();
            else
                ventana.findChild<QAction*>(nombre)->trigger();
        };

        pulsar("SBLayout1");
        // Layout 1 gives the solution panel half the height left below the button bar and stores
        // that height. For example, a 40-pixel bar gives (700 - 40) / 2 = 330.
        QCOMPARE(AltoSolucGuardado, (700 - barra) / 2);
        QCOMPARE(ventana.AltoPanelSol(), (700 - barra) / 2);
        QCOMPARE(ventana.AnchoPanelInfo(), 300);

        // While errors are listed, layout 3 is refused and the height stays as it was.
        HayErrores = 1;
        pulsar("SBLayout3"); // refused while errors are listed
        QCOMPARE(ventana.AltoPanelSol(), (700 - barra) / 2);
        // AjustarPanelSoluc collapses the panel while errors exist. Once they are gone it restores
        // AltoSolucGuardado, the height last chosen.
        ventana.AjustarPanelSoluc(); // the errors take the room
        QCOMPARE(ventana.AltoPanelSol(), 0);
        HayErrores = 0;
        ventana.AjustarPanelSoluc(); // back to the height last chosen
        QCOMPARE(ventana.AltoPanelSol(), (700 - barra) / 2);

        pulsar("SBLayout2");
        QCOMPARE(ventana.AltoPanelSol(), 0);

        ventana.resize(320, 120);
        QTRY_COMPARE(ventana.height(), 120); // narrower it cannot be, lower it can
        // At this small size each layout and the data menu item must give no negative stored or
        // panel height, and the info panel width is 0.
        for (const char* boton : {"SBLayout1", "SBLayout3", "MMarcoDatos"}) {
            pulsar(boton);
            QVERIFY2(AltoSolucGuardado >= 0, boton);
            QVERIFY2(ventana.AltoPanelSol() >= 0, boton);
            QCOMPARE(ventana.AnchoPanelInfo(), 0);
        }
    }

    void TraduceDelFicheroDePrueba()
    {
        IdiomaActual = "Prueba";
        // The lowercase key msalir is expected to translate MSalir, so lookup ignores case.
        // MAyuda0 is present but empty, and it yields an empty title, not the designed caption.
        EscribirIdioma("Prueba.IDI", "[Menu]\r\nMArchivos0=&Files\r\nmsalir=E&xit\r\n"
                                     "MAyuda0=\r\n"
                                     "[Otros]\r\nSAtencion=Attention\r\nSLunes=Monday\r\n");
        InterlocutorGuion usuario{Respuesta::Cancelar};
        // The language is the one set above, not one a configuration file names.
        PasosPrograma pasos = PasosPorDefecto();
        // The language set above would otherwise be replaced by whatever language a configuration
        // file names.
        pasos.LeerConfiguracion = [] {};
        TMainForm ventana(pasos, usuario);

        QCOMPARE(Hijo<QMenu>(ventana, "MArchivos0")->title(), QStringLiteral("&Files"));
        QCOMPARE(Hijo<QAction>(ventana, "MSalir")->text(), QStringLiteral("E&xit"));
        QCOMPARE(Hijo<QMenu>(ventana, "MAyuda0")->title(), QString()); // present, empty
        QCOMPARE(Hijo<QMenu>(ventana, "MUtilidades0")->title(),
                 QStringLiteral("&Utilidades")); // missing key: the designed caption
        // TituloAdvertencia has no key in this file, so it keeps the Spanish default.
        QCOMPARE(std::string(TituloAtencion), std::string("Attention"));
        QCOMPARE(std::string(TituloAdvertencia), std::string("Advertencia"));
        QCOMPARE(std::string(NombresDias[0]), std::string("Monday"));
    }

    void SinFicheroDeIdiomaQuedaElEspanol()
    {
        // When no file exists for the language, menus and texts keep the designed Spanish.
        // Expected texts go through Ansi because the program keeps them as single bytes.
        IdiomaActual = "NoExiste";
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);

        QCOMPARE(Hijo<QMenu>(ventana, "MArchivos0")->title(), QStringLiteral("&Archivos"));
        QCOMPARE(Hijo<QAction>(ventana, "MAcercaDe0")->text(), QStringLiteral("&Acerca de..."));
        QCOMPARE(std::string(TituloAtencion), Ansi("Atención"));
        QCOMPARE(std::string(NombresDias[6]), std::string("Domingo"));
    }

    void IdiomaSuministradoTieneLosTextosEspanoles()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);

        // These come from the language file seeded at start-up, not from the designed captions.
        QCOMPARE(Hijo<QAction>(ventana, "MInsertar")->text(), QStringLiteral("&Inserta línea"));
        QCOMPARE(Hijo<QAction>(ventana, "MImportarDatosGestionO10")->text(),
                 QStringLiteral("Importar datos procedentes de Vestrano "
                                "(año 2.001 y anteriores) "));
        QCOMPARE(TextoMemoriaInsuficiente("X"), std::string("MEMORIA INSUFICIENTE X"));
        QCOMPARE(Traducir("SArchivActModif", "?"),
                 Ansi("Archivo actual (%s) ha sido modificado. ¿Salvar?"));
    }

    void AyudaMuestraSusPaginas()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);

        TFormAyuda* ayuda = TFormAyuda::Mostrar(&ventana, "index.html");
        QVERIFY(ayuda && ayuda->isVisible());
        QCOMPARE(ayuda->PaginaActual(), QStringLiteral("index.html"));
        // Showing a second page returns the same window and only changes its page.
        QCOMPARE(TFormAyuda::Mostrar(&ventana, "como_usar.html"), ayuda); // one window
        QCOMPARE(ayuda->PaginaActual(), QStringLiteral("como_usar.html"));
        // A page that does not exist is reported with false.
        QVERIFY(!ayuda->AbrirPagina("no_existe.html"));
        ayuda->close();
    }

    // F1 on a highlighted menu item closes the menus and opens the item's
    // help page; an item without one opens the contents.
    void F1EnUnElementoDeMenu()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const struct
        {
            const char* menu;
            const char* submenu;
            const char* item;
            const char* pagina;
        } casos[] = {
            {"MArchivos0", nullptr, "MImprimir0", "imprimir.html"},
            {"MArchivos", nullptr, "MImprimir", "imprimir.html"},
            {"MArchivos0", "MImportarDatos0", "MImportarDatosGestion0", "importar.html"},
            {"MArchivos", "MImportarDatos", "MImportardatosGestion", "importar.html"},
            {"MArchivos0", "MImportarDatos0", "MImportarDatosFet0", "importar.html"},
            {"MArchivos", "MImportarDatos", "MImportardatosFet", "importar.html"},
            {"MArchivos0", nullptr, "MSalir", "index.html"},
        };
        for (const auto& caso : casos) {
            auto* menu = ventana.findChild<QMenu*>(caso.menu);
            QVERIFY2(menu, caso.menu);
            // The menu is popped up at a fixed point. When there is a submenu, it is made active
            // and opened, and F1 is then sent to it.
            menu->popup(ventana.mapToGlobal(QPoint(10, 10)));
            if (caso.submenu) {
                auto* submenu = ventana.findChild<QMenu*>(caso.submenu);
                QVERIFY2(submenu, caso.submenu);
                menu->setActiveAction(submenu->menuAction());
                submenu->popup(ventana.mapToGlobal(QPoint(200, 40)));
                menu = submenu;
            }
            auto* item = ventana.findChild<QAction*>(caso.item);
            QVERIFY2(item, caso.item);
            // The print and import items wait for their commands, which
            // this window has not been given; a menu highlights only
            // enabled items.
            item->setEnabled(true);
            menu->setActiveAction(item);
            QCOMPARE(menu->activeAction(), item);
            QTest::keyClick(menu, Qt::Key_F1);
            // F1 must close every menu popup before opening the help page.
            QVERIFY2(!QApplication::activePopupWidget(), caso.item);
            TFormAyuda* ayuda = nullptr;
            // The help window is found among the top-level widgets. Only a visible one counts,
            // which is why each case closes it at the end.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* encontrada = qobject_cast<TFormAyuda*>(w); encontrada && w->isVisible())
                    ayuda = encontrada;
            QVERIFY2(ayuda, caso.item);
            QCOMPARE(ayuda->PaginaActual(), QString::fromLatin1(caso.pagina));
            ayuda->close();
        }
    }

    // Along each menu bar and within every menu of both, no two items share
    // a mnemonic: a letter two items share only highlights the first, and
    // the item the user meant is not run. The texts are those the supplied
    // language file gives.
    void CadaMenuTieneMnemonicosUnicos()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        int menus = 0;
        // QKeySequence::mnemonic yields the key for the letter after '&', or an empty sequence
        // when the text has none. Separators and items without a mnemonic are skipped, and a
        // repeated key fails naming both items.
        const auto unicos = [](const QString& donde, const QList<QAction*>& acciones) {
            QHash<QKeySequence, QString> vistos;
            for (const QAction* accion : acciones) {
                const QKeySequence tecla = QKeySequence::mnemonic(accion->text());
                if (accion->isSeparator() || tecla.isEmpty())
                    continue;
                QVERIFY2(!vistos.contains(tecla),
                         qPrintable(donde + ": " + vistos.value(tecla) + " / " + accion->text()));
                vistos.insert(tecla, accion->text());
            }
        };
        for (const char* nombre : {"MenuInicio", "MenuDatos"}) {
            auto* barra = Hijo<QMenuBar>(ventana, nombre);
            unicos(QString::fromLatin1(nombre), barra->actions());
            // findChildren searches recursively, so submenus are checked and counted too. Both
            // bars together hold 15 menus.
            for (const QMenu* menu : barra->findChildren<QMenu*>()) {
                unicos(menu->objectName(), menu->actions());
                ++menus;
            }
        }
        QCOMPARE(menus, 15);

        // The letter runs its item at once, in both bars.
        const struct
        {
            const char* menu;
            char letra;
            IdComando id;
        } casos[] = {
            {"MArchivos0", 'i', IdComando::Imprimir},
            {"MArchivos0", 'l', IdComando::Salir},
            {"MArchivos", 'i', IdComando::Imprimir},
            {"MArchivos", 'l', IdComando::Salir},
            {"MGenerar", 'r', IdComando::ReorganizarSistema},
            {"MAyuda", 'c', IdComando::Contenidos},
            {"MAyuda", 'u', IdComando::ComoUsar},
        };
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        for (const auto& caso : casos) {
            int veces = 0;
            // A handler that counts calls. Pressing the letter must run it exactly once and close
            // the menu.
            ventana.Comandos().Registrar(caso.id, [&veces] { ++veces; });
            auto* menu = Hijo<QMenu>(ventana, caso.menu);
            menu->popup(ventana.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::keyClick(menu, caso.letra);
            QVERIFY2(veces == 1, caso.menu);
            QVERIFY2(!menu->isVisible(), caso.menu);
        }
    }

    // Each import and export item reaches its command with its origin,
    // once registered, and is refused while a generation runs.
    void IntercambioLlegaConSuOrigen()
    {
        InterlocutorGuion usuario;
        TMainForm ventana(PasosPorDefecto(), usuario);
        const std::pair<const char*, const char*> elementos[] = {
            {"MImportarDatosGestionO10", "I:Gestion2001"},
            {"MImportardatosGestionO1", "I:Gestion2001"},
            {"MImportarDatosGestion0", "I:Gestion2002"},
            {"MImportardatosGestion", "I:Gestion2002"},
            {"MImportarDatosGrupos0", "I:Grupos"},
            {"MImportardatosGrupos", "I:Grupos"},
            {"MExportarHorariosGestion2", "E:Gestion2001"},
            {"MExportarHorariosGestion1", "E:Gestion2002"},
        };
        // With no handler registered, every import and export item starts disabled.
        for (const auto& [nombre, origen] : elementos)
            QVERIFY2(!ventana.findChild<QAction*>(nombre)->isEnabled(), nombre);
        std::vector<std::string> llamadas;
        const std::pair<IdComando, const char*> comandos[] = {
            {IdComando::ImportarGestion2001, "I:Gestion2001"},
            {IdComando::ImportarGestion2002, "I:Gestion2002"},
            {IdComando::ImportarGrupos, "I:Grupos"},
            {IdComando::ExportarGestion2001, "E:Gestion2001"},
            {IdComando::ExportarGestion2002, "E:Gestion2002"},
        };
        // Each origin string is copied into its handler, so the handler does not depend on the
        // array.
        for (const auto& [id, origen] : comandos)
            ventana.Comandos().Registrar(
                id, [&llamadas, origen = std::string(origen)] { llamadas.push_back(origen); });
        // Items in both menu bars that share an origin reach the same command.
        for (const auto& [nombre, origen] : elementos) {
            QAction* accion = ventana.findChild<QAction*>(nombre);
            QVERIFY2(accion->isEnabled(), nombre);
            accion->trigger();
            QCOMPARE(llamadas.back(), std::string(origen));
        }
        // During a generation the item is refused: no call is added, so the count stays at the
        // eight items, and one warning is raised.
        GeneracionEnCurso = true;
        Hijo<QAction>(ventana, "MImportardatosGrupos")->trigger();
        GeneracionEnCurso = false;
        QCOMPARE(llamadas.size(), std::size(elementos));
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
    }

    // A command is one registry entry however many places show it: its
    // items in both menu bars and its tool button wait, disabled, for the
    // handler, run it, and follow one call that enables or disables it.
    void ComandoRegistradoEnTodosSusLugares()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        const struct
        {
            IdComando id;
            std::vector<const char*> lugares;
        } casos[] = {
            {IdComando::NuevosDatos, {"MNuevosdatos0", "MNuevosDatos", "SpeedButton4"}},
            {IdComando::Imprimir, {"MImprimir0", "MImprimir", "SpeedButton9"}},
            {IdComando::Cortar, {"MCortar", "SpeedButtonCorta"}},
        };
        for (const auto& caso : casos) {
            std::vector<QObject*> lugares;
            for (const char* nombre : caso.lugares) {
                // A place is either a menu action or a tool button, so both kinds are looked up by
                // name.
                QObject* lugar = ventana.findChild<QAction*>(nombre);
                if (!lugar)
                    lugar = ventana.findChild<QToolButton*>(nombre);
                QVERIFY2(lugar, nombre);
                lugares.push_back(lugar);
            }
            const auto habilitado = [](QObject* lugar) {
                if (auto* accion = qobject_cast<QAction*>(lugar))
                    return accion->isEnabled();
                return static_cast<QWidget*>(lugar)->isEnabled();
            };
            const auto pulsar = [](QObject* lugar) {
                if (auto* accion = qobject_cast<QAction*>(lugar))
                    accion->trigger();
                else
                    static_cast<QToolButton*>(lugar)->click();
            };
            RegistroComandos& comandos = ventana.Comandos();
            for (QObject* lugar : lugares)
                QVERIFY2(!habilitado(lugar), caso.lugares[0]);
            int veces = 0;
            comandos.Registrar(caso.id, [&veces] { ++veces; });
            for (QObject* lugar : lugares) {
                QVERIFY2(habilitado(lugar), qPrintable(lugar->objectName()));
                pulsar(lugar);
            }
            QCOMPARE(veces, static_cast<int>(lugares.size()));

            // One Habilitar call disables every place, and pressing a disabled place runs nothing.
            comandos.Habilitar(caso.id, false);
            for (QObject* lugar : lugares) {
                QVERIFY2(!habilitado(lugar), qPrintable(lugar->objectName()));
                pulsar(lugar);
            }
            QCOMPARE(veces, static_cast<int>(lugares.size()));
            // The program's own call runs it whatever the places show.
            QVERIFY(comandos.Ejecutar(caso.id));
            QCOMPARE(veces, static_cast<int>(lugares.size()) + 1);
        }
        // A command that changes the model is refused while a run goes on.
        usuario.avisos.clear();
        GeneracionEnCurso = true;
        // During a generation, Cortar is refused with false and a warning, while Imprimir still
        // runs.
        QVERIFY(!ventana.Comandos().Ejecutar(IdComando::Cortar));
        QVERIFY(ventana.Comandos().Ejecutar(IdComando::Imprimir));
        GeneracionEnCurso = false;
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
    }

    // The gate regenerates through the command its subsystem registers,
    // only when the sessions must be brought up to date; every write of the
    // data set runs the gate's bring-up-to-date first.
    void PuertaYEscrituraPonenAlDia()
    {
        InterlocutorGuion usuario{Respuesta::Cancelar};
        TMainForm ventana(PasosPorDefecto(), usuario);
        int veces = 0;
        ventana.Comandos().Registrar(IdComando::RegenerarHorario, [&veces] { ++veces; });
        // The globals are saved here and restored at the end, so later tests see them unchanged.
        const bool hayDatos = HayDatos;
        const std::uint8_t reorganizar = ReorganizarAuto;
        HayDatos = true;
        ReorganizarAuto = 1;
        SolucionOrganizada = true;
        // With data present and ReorganizarAuto on, the gate passes without regenerating while the
        // solution is already organised.
        QVERIFY(ventana.PuertaHorario());
        QCOMPARE(veces, 0);
        SolucionOrganizada = false;
        // Once the solution is no longer organised, the gate regenerates once through the
        // registered command.
        QVERIFY(ventana.PuertaHorario());
        QCOMPARE(veces, 1);
        // With ReorganizarAuto off, the gate passes without regenerating.
        ReorganizarAuto = 0;
        QVERIFY(ventana.PuertaHorario());
        QCOMPARE(veces, 1);
        QVERIFY(ventana.Escritura().ponerAlDia);
        // The write step's bring-up-to-date returns 1 and, with ReorganizarAuto still off, does
        // not regenerate.
        QCOMPARE(ventana.Escritura().ponerAlDia(), 1);
        QCOMPARE(veces, 1);
        HayDatos = hayDatos;
        ReorganizarAuto = reorganizar;
        SolucionOrganizada = false;
    }

    void cleanup()
    {
        // The language file lives in the temporary folder, so it is closed before the folder is
        // removed.
        CerrarFicheroIdioma();
        m_casa.reset();
    }
};

QTEST_MAIN(TMainFormTest)
#include "TMainForm_test.moc"
