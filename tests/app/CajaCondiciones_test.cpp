#include "app/RaizComposicion.h"

#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/TMainForm.h"

#include "editing/ui/PanelesDatos.h"
#include "editing/ui/TFormPref.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/Busqueda.h"
#include "core/Condiciones.h"
#include "core/Estados.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Respaldo.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaConReloj.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program's dialogue with its questions answered Yes.
class InterlocutorQueGuarda : public InterlocutorSinCajas
{
public:
    Respuesta Preguntar(std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return Respuesta::Si;
    }
};

constexpr char Tecleado[] = "Lx(0,1)";

} // namespace

// Conditions typed in the preferences editor's side box ("Condiciones:",
// with "Usar macros de preferencias" on) for teacher MBP of the sample
// school, the focus left in the box: every write holds them, closing asks
// to save them, and a text the parse cannot read is refused with its
// message, the stored conditions kept.
class CajaCondicionesTest : public ProgramaConRelojDe<InterlocutorQueGuarda>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConReloj());
        RespaldoCadaMinuto();
        CopiarEjemplo("ALMENDROS.DAT");
        QCOMPARE(AbrirEnMarco(), 1);
        QVERIFY(Mostrar());
        m_usuario->avisos.clear();
        m_usuario->preguntas.clear();
    }
    void cleanup() { LimpiarConReloj(); }

    // Each write, and each way of closing, with the conditions still in the
    // box: the file written holds them.
    void CadaEscrituraLasLleva_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("botón Salvar datos") << "SpeedButton3";
        QTest::newRow("Salvar datos como") << "MSalvarDatosComo";
        QTest::newRow("Salvar estado actual") << "MSalvarestadoactual";
        QTest::newRow("copia de seguridad") << "respaldo";
        QTest::newRow("Archivos > Salir") << "MSalir";
        QTest::newRow("cerrar la ventana") << "cerrar";
    }
    void CadaEscrituraLasLleva()
    {
        QFETCH(QString, forma);
        QPlainTextEdit* caja = TeclearEnLaCaja("MBP", Tecleado);
        QVERIFY(caja);

        const std::filesystem::path archivo =
            forma == "cerrar"
                ? std::filesystem::path(m_programa->Ventana().close() ? m_ruta : std::string())
                : EscribirDe(forma);
        QVERIFY(!archivo.empty());
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        if (forma == "MSalir" || forma == "cerrar") {
            // Closing asked whether to save the change, once.
            QCOMPARE(static_cast<int>(m_usuario->preguntas.size()), 1);
            QVERIFY(Rearrancar());
        } else {
            // The box keeps the focus (once its window is active again, after
            // the file dialog) and the text as typed.
            QVERIFY(Reactivar());
            QTRY_COMPARE(QApplication::focusWidget(), caja);
            QCOMPARE(caja->toPlainText(), QString(Tecleado));
        }
        m_ruta = archivo.string();
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(CondicionesDe("MBP"), std::string(Tecleado));
    }

    // Generar > Poner > Todas las sesiones with the conditions in the box:
    // the run works on them.
    void LaGeneracionLasLee()
    {
        QVERIFY(TeclearEnLaCaja("MBP", Tecleado));
        bool visto = false;
        CuandoAparezca("TFormGenerar", [&visto](QWidget* dialogo) {
            visto = true;
            Hijo<QPushButton>(dialogo, "BSalir")->click();
        });
        Accion("MPonerTodas")->trigger();
        QVERIFY(visto);
        QCOMPARE(CondicionesDe("MBP"), std::string(Tecleado));
    }

    // A text the parse cannot read, left in the box: Salvar datos tells
    // why once and writes the conditions MBP had; a backup that comes due
    // meanwhile says nothing and leaves the box as typed.
    void UnTextoIlegibleSeRechaza()
    {
        const std::string antes = CondicionesDe("MBP");
        QPlainTextEdit* caja = TeclearEnLaCaja("MBP", "Vk(0,2)");
        QVERIFY(caja);
        const std::filesystem::path respaldo = RutaRespaldo();
        m_ahora += std::chrono::minutes(2);
        QTRY_VERIFY(std::filesystem::exists(respaldo));
        QVERIFY(m_usuario->avisos.empty());
        QCOMPARE(caja->toPlainText(), QStringLiteral("Vk(0,2)"));

        Boton("SpeedButton3")->click();
        QCOMPARE(static_cast<int>(m_usuario->avisos.size()), 1);
        QVERIFY2(m_usuario->avisos.front().find("No se entienden") != std::string::npos,
                 m_usuario->avisos.front().c_str());
        QCOMPARE(caja->toPlainText(), QString::fromStdString(antes));
        QVERIFY(!DatosModificados);
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(CondicionesDe("MBP"), antes);
    }

private:
    // The conditions of the teacher of abreviatura, as the box writes them.
    static std::string CondicionesDe(const char* abreviatura)
    {
        const int k = BuscarEntidad(VecProf, abreviatura, -1, NumProf);
        if (k < 0 || k >= NumProf)
            return "(sin profesor)";
        return CondicionesATexto(VecProf[k].Condiciones);
    }

    // "Usar macros para definir preferencias" on in Parámetros generales,
    // the teacher of abreviatura chosen on the Profes. page, and texto typed
    // into the side box over what it held; the box keeps the focus.
    QPlainTextEdit* TeclearEnLaCaja(const char* abreviatura, const QString& texto)
    {
        if (!UsarMacrosPref) {
            OpcionEnParametros("CBMacrosPref", true);
            if (!UsarMacrosPref || !Reactivar())
                return nullptr;
        }
        auto* marco = qobject_cast<TMarcoDatos*>(m_programa->Ventana().MarcoDatos());
        if (!marco)
            return nullptr;
        Hijo<QTabWidget>(marco, "PageControl")->setCurrentWidget(Hijo<QWidget>(marco, "TabProfes"));
        auto* profes = Hijo<QTableView>(marco, "DBGridProf");
        int fila = -1;
        for (int f = 0; f < profes->model()->rowCount() && fila < 0; ++f)
            for (int c = 0; c < profes->model()->columnCount(); ++c)
                if (profes->model()->index(f, c).data().toString() == QLatin1String(abreviatura))
                    fila = f;
        if (fila < 0)
            return nullptr;
        const QModelIndex celda = profes->model()->index(fila, 1);
        profes->scrollTo(celda);
        QTest::mouseClick(profes->viewport(), Qt::LeftButton, {},
                          profes->visualRect(celda).center());
        TFormPref* pref = marco->Paneles().FormPref();
        if (!pref || pref->Editor().NombrePref != abreviatura)
            return nullptr;
        auto* caja = Hijo<QPlainTextEdit>(pref, "EditPref");
        if (!caja->isVisible())
            return nullptr;
        QTest::mouseClick(caja->viewport(), Qt::LeftButton);
        if (!QTest::qWaitFor([caja] { return caja->hasFocus(); }))
            return nullptr;
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        if (caja->toPlainText() != texto)
            return nullptr;
        m_usuario->avisos.clear();
        m_usuario->preguntas.clear();
        return caja;
    }
};

QTEST_MAIN(CajaCondicionesTest)
#include "CajaCondiciones_test.moc"
