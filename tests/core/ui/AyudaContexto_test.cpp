/*
 * Tests the mapping from help context numbers to help pages, and what F1 opens in real windows.
 * The mapping is checked directly against a table of numbers, and in bulk over every number from 0
 * to 1999, whose pages must exist in the source help folder and be linked from its index.html. The
 * widget tests give numbers to a window and its nested containers, then press F1 through
 * PaginaTrasF1, which reads the page from the visible TFormAyuda and closes it. CarpetaPrograma
 * points at the source resources for the whole run and is put back at the end.
 */
#include "core/ui/AyudaContexto.h"
#include "core/ui/TFormAyuda.h"
#include "core/ui/TFormEstados.h"
#include "core/ui/TFormParaGen.h"

#include "editing/ui/TFormPref.h"

#include "printing/ui/TFormSelecClip.h"
#include "printing/ui/TFormSelecImprimir.h"
#include "solution/CeldaSoluc.h"
#include "solution/ui/TFormPermutar.h"

#include "core/Globales.h"
#include "core/Programa.h"

#include "tests/comun/InterlocutorGuion.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// The help window on show, if any.
TFormAyuda* AyudaVisible()
{
    // Returns the first visible TFormAyuda among the top-level widgets, so a help window that was
    // closed earlier is not counted.
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (auto* ayuda = qobject_cast<TFormAyuda*>(ventana); ayuda && ayuda->isVisible())
            return ayuda;
    return nullptr;
}

// Presses F1 on a control of a shown window; answers the page the help
// window then shows (empty when none opened), and closes the help window.
QString PaginaTrasF1(QWidget& ventana, QWidget& control)
{
    ventana.show();
    ventana.activateWindow();
    // Key events only reach an active window; if activation fails, the marker string matches no
    // page name, so the comparison fails plainly instead of looking like "no help opened".
    if (!QTest::qWaitForWindowActive(&ventana))
        return QStringLiteral("(sin activar)");
    control.setFocus();
    // The key goes to the control itself, so the number used is that of the focused control or of
    // its containers.
    QTest::keyClick(&control, Qt::Key_F1);
    TFormAyuda* ayuda = AyudaVisible();
    if (!ayuda)
        return {};
    const QString pagina = ayuda->PaginaActual();
    // Closing the window here leaves none visible for the next call, and processEvents handles the
    // events the close posts before returning.
    ayuda->close();
    QApplication::processEvents();
    return pagina;
}

} // namespace

// Context help: the page of each help context number and F1 in real windows.
class AyudaContextoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The old folder is kept in m_carpetaAnterior and restored in cleanupTestCase, so code
        // that runs after this suite sees the original value.
        m_carpetaAnterior = CarpetaPrograma;
        CarpetaPrograma = SELVARIO_RECURSOS_FUENTE;
    }
    void cleanupTestCase() { CarpetaPrograma = m_carpetaAnterior; }

    void PaginaDeCadaContexto_data()
    {
        QTest::addColumn<int>("contexto");
        QTest::addColumn<QString>("pagina");
        // Several numbers share a page: 1030, 1032, 1037 and 1042 all give datos.html, and 1020
        // and 1021 both give generar.html.
        QTest::newRow("parámetros generales") << 1011 << "parametros.html";
        QTest::newRow("estados") << 1014 << "estados.html";
        QTest::newRow("imprimir") << 1015 << "imprimir.html";
        QTest::newRow("importar") << 1018 << "importar.html";
        QTest::newRow("generar") << 1020 << "generar.html";
        QTest::newRow("generación avanzada") << 1021 << "generar.html";
        QTest::newRow("marco de datos") << 1030 << "datos.html";
        QTest::newRow("control de páginas") << 1032 << "datos.html";
        QTest::newRow("Pr/Gr/As") << 1037 << "datos.html";
        QTest::newRow("líneas") << 1038 << "primeros_pasos.html";
        QTest::newRow("asignaturas de profesores") << 1039 << "profesor_indeterminado.html";
        QTest::newRow("comentarios") << 1042 << "datos.html";
        QTest::newRow("preferencias") << 1043 << "condiciones.html";
        QTest::newRow("informe") << 1065 << "informe.html";
        QTest::newRow("permutar") << 1068 << "permutar.html";
        QTest::newRow("celda") << 1074 << "conf_celda.html";
        QTest::newRow("editar sesión") << 1115 << "editar_sesion.html";
        QTest::newRow("soluciones") << 1051 << "soluciones.html";
        QTest::newRow("intercambiar") << 1116 << "intercambiar.html";
        // Numbers without a page of their own open the contents.
        QTest::newRow("buscar") << 1027 << "index.html";
        QTest::newRow("selección") << 1082 << "index.html";
        // 1036 lies between 1032 and 1037, which both give datos.html, yet it gets index.html, so
        // the pages are not assigned by ranges of numbers.
        QTest::newRow("hueco entre páginas") << 1036 << "index.html";
        // Zero and negative numbers fall back to the contents page, as unknown numbers do.
        QTest::newRow("sin contexto") << 0 << "index.html";
        QTest::newRow("negativo") << -1 << "index.html";
    }
    void PaginaDeCadaContexto()
    {
        QFETCH(int, contexto);
        QFETCH(QString, pagina);
        QCOMPARE(PaginaContextoAyuda(contexto), pagina);
    }

    // A number that leads to a missing or unlisted page would leave the user
    // on an error or on a page the contents do not reach.
    void CadaPaginaExisteYEstaEnLosContenidos()
    {
        QFile indice(SELVARIO_RECURSOS_FUENTE "/ayuda/index.html");
        QVERIFY(indice.open(QIODevice::ReadOnly));
        const QString contenidos = QString::fromUtf8(indice.readAll());
        QSet<QString> paginas;
        // This range covers every number in the table above, whose largest is 1116; the set merges
        // repeated pages, so each file is checked once.
        for (int contexto = 0; contexto < 2000; ++contexto)
            paginas.insert(PaginaContextoAyuda(contexto));
        // Guards against a mapping that sends everything to one page, where the loop below would
        // pass with nothing checked.
        QVERIFY(paginas.size() > 1);
        for (const QString& pagina : paginas) {
            QVERIFY2(QFile::exists(SELVARIO_RECURSOS_FUENTE "/ayuda/" + pagina), qPrintable(pagina));
            // The contents page is not required to link to itself.
            if (pagina != QStringLiteral("index.html"))
                QVERIFY2(contenidos.contains("href=\"" + pagina + "\""), qPrintable(pagina));
        }
    }

    // A control takes its own number, else its nearest container's, and
    // never that of another window.
    void NumeroDelControlODeSuContenedor()
    {
        QWidget ventana;
        auto* paginas = new QWidget(&ventana);
        auto* pagina = new QWidget(paginas);
        auto* editor = new QLineEdit(pagina);
        auto* errores = new QLineEdit(&ventana);
        auto* otraVentana = new QWidget(&ventana, Qt::Window);
        auto* enOtra = new QLineEdit(otraVentana);
        // The window gets 1030 through ActivarAyudaContexto; the two nested containers get their
        // own numbers through FijarContextoAyuda.
        ActivarAyudaContexto(ventana, 1030);
        FijarContextoAyuda(*paginas, 1032);
        FijarContextoAyuda(*pagina, 1033);
        QCOMPARE(ContextoAyuda(editor), 1033);
        QCOMPARE(ContextoAyuda(pagina), 1033);
        QCOMPARE(ContextoAyuda(paginas), 1032);
        // errores has no numbered container between it and the window, so it takes 1030; enOtra
        // lives in a child with Qt::Window and gets 0, although its parent object is ventana.
        QCOMPARE(ContextoAyuda(errores), 1030);
        QCOMPARE(ContextoAyuda(enOtra), 0);
        QCOMPARE(ContextoAyuda(nullptr), 0);

        // F1 follows the focus: the page's help on the page, the window's
        // elsewhere.
        QCOMPARE(PaginaTrasF1(ventana, *editor), QStringLiteral("datos.html"));
        // Changing the number after the first F1 shows that the number is read when the key is
        // pressed, not kept from an earlier press.
        FijarContextoAyuda(*pagina, 1014);
        QCOMPARE(PaginaTrasF1(ventana, *editor), QStringLiteral("estados.html"));
        QCOMPARE(PaginaTrasF1(ventana, *errores), QStringLiteral("datos.html"));
        // A window it opens without help of its own does not answer F1.
        QCOMPARE(PaginaTrasF1(*otraVentana, *enOtra), QString());
    }

    void F1EnLosDialogos()
    {
        QTemporaryDir carpeta;
        // The data path points at a file in a temporary folder that is removed with carpeta; the
        // path is cleared again at the end.
        RutaDatos = (std::filesystem::path(carpeta.path().toStdString()) / "centro.DAT").string();
        PartirRutaDatos();
        InterlocutorGuion usuario;
        const PasosPrograma pasos = PasosPorDefecto();
        ConfigCelda config{};
        struct Caso
        {
            const char* nombre;
            std::function<std::unique_ptr<QWidget>()> crear;
            QString pagina;
        };
        const Caso casos[] = {
            {"estados",
             [&] { return std::make_unique<TFormEstados>(usuario, pasos, nullptr, nullptr); },
             QStringLiteral("estados.html")},
            {"permutar", [] { return std::make_unique<TFormPermutar>(); },
             QStringLiteral("permutar.html")},
            {"selección",
             [] { return std::make_unique<TFormSelecClip>(1, std::vector<std::string>{}); },
             QStringLiteral("index.html")},
            {"selección de horarios para imprimir",
             [&config] {
                 return std::make_unique<TFormSelecImprimir>(VistaProf, config,
                                                             std::vector<std::string>{});
             },
             QStringLiteral("imprimir.html")},
            {"parámetros generales", [&] { return std::make_unique<TFormParaGen>(usuario); },
             QStringLiteral("parametros.html")},
            {"preferencias", [&] { return std::make_unique<TFormPref>(usuario); },
             QStringLiteral("condiciones.html")},
        };
        for (const Caso& caso : casos) {
            // Each dialog is built fresh and destroyed after its case, so the help window found
            // belongs to the dialog just shown.
            const std::unique_ptr<QWidget> dialogo = caso.crear();
            // F1 goes to the first widget after the dialog in its focus chain, or to the dialog
            // itself when there is none.
            QWidget* foco = dialogo->nextInFocusChain();
            QCOMPARE(PaginaTrasF1(*dialogo, foco ? *foco : *dialogo), caso.pagina);
            dialogo->close();
        }
        RutaDatos.clear();
        PartirRutaDatos();
    }

private:
    // Holds CarpetaPrograma between initTestCase and cleanupTestCase.
    std::string m_carpetaAnterior;
};

QTEST_MAIN(AyudaContextoTest)
#include "AyudaContexto_test.moc"
