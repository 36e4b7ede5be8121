#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's dialogue, recording besides what the user saw behind each
// message: whether the data frame and the docked solution window were up.
class InterlocutorQueMira : public InterlocutorSinCajas
{
public:
    void Avisar(Titulo titulo, std::string_view texto) override
    {
        InterlocutorSinCajas::Avisar(titulo, texto);
        if (ventana)
            marcosALaVista.push_back(ventana->MarcoDatos() && ventana->MarcoDatos()->isVisible()
                                     && ventana->MarcoSoluc()
                                     && ventana->MarcoSoluc()->isVisible());
    }

    TMainForm* ventana = nullptr;
    std::vector<bool> marcosALaVista;
};

} // namespace

// Archivos > Abrir datos and Salvar datos como on the sample school, through
// the menu, as a user goes: what is on screen, and the flags that decide the
// question "¿Salvar?".
class AbrirYSalvarComoTest : public ProgramaPrueba<InterlocutorQueMira>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo();
        TMainForm& ventana = m_programa->Ventana();
        QCOMPARE(AbrirEnMarco(), 1);
        m_usuario->ventana = &ventana;
        m_usuario->avisos.clear();
        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
            ventana.setGeometry(pantalla->availableGeometry());
        QVERIFY(Mostrar());
        QVERIFY(CorrerLoEncolado());
    }
    void cleanup() { Limpiar(); }

    // A file the reader refuses, chosen in Abrir datos over an unchanged
    // school: no question, one message with the school still on screen, and
    // afterwards the same windows on the pages they showed, the school, its
    // name and its flags as they were; the next Abrir datos asks nothing.
    void AbrirRechazadoDejaTodoComoEstaba_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("aviso");
        std::ifstream ejemplo(SELVARIO_EJEMPLO, std::ios::binary);
        const std::string datos((std::istreambuf_iterator<char>(ejemplo)),
                                std::istreambuf_iterator<char>());
        QTest::newRow("no es un horario") << "NOTAS.DAT" << QByteArray("Esto no es un horario.\n")
                                          << "Archivo incompatible: NOTAS.DAT";
        QTest::newRow("cortado por la mitad")
            << "CORTADO.DAT" << QByteArray::fromStdString(datos.substr(0, datos.size() / 2))
            << "Archivo incompatible: CORTADO.DAT";
        // An older version, whose counts do not fit its length.
        QTest::newRow("versión antigua cortada")
            << "ANTIGUO.DAT"
            << QByteArray::fromStdString(datos.substr(0, 8)
                                         + "E.00E 5 6 0 0 6 1 3 2 2 2 4 0 0 0 0 xx")
            << "Archivo incompatible: ANTIGUO.DAT";
    }
    void AbrirRechazadoDejaTodoComoEstaba()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, aviso);
        TMainForm& ventana = m_programa->Ventana();
        const std::filesystem::path ajeno = m_casa->Ruta() / nombre.toStdString();
        std::ofstream(ajeno, std::ios::binary).write(contenido.constData(), contenido.size());
        auto* paginas = Hijo<QTabWidget>(ventana.MarcoDatos(), "PageControl");
        paginas->setCurrentWidget(Hijo<QWidget>(paginas, "TabProfes"));
        QVERIFY(CorrerLoEncolado());
        RejillaSoluc* rejilla = EntrarEnHorario();
        QVERIFY(rejilla);
        Hijo<QAction>(ventana, "MMarcoSoluciones")->trigger();
        QCOMPARE(ventana.NumMarcosSoluc(), 2);
        const QPointer<QWidget> datos = ventana.MarcoDatos();
        const QPointer<QWidget> soluc = ventana.MarcoSolucDe(0);
        const QPointer<QWidget> flotante = ventana.MarcoSolucDe(1);
        const QString titulo = ventana.windowTitle();
        const int lineas = NumAsig;
        // Entering the timetable checked the data and may have reorganised
        // the timetable: changes, which a save would have cleared.
        QVERIFY(CorrerLoEncolado());
        DatosModificados = SolucionModificada = false;

        ElegirFichero(ajeno);
        Hijo<QAction>(ventana, "MAbrirDatos")->trigger();
        QVERIFY(Reactivar(rejilla));

        QCOMPARE(m_usuario->preguntas, std::vector<std::string>{});
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{aviso.toStdString()});
        QCOMPARE(m_usuario->marcosALaVista, std::vector<bool>{true});
        QVERIFY(!DatosModificados);
        QVERIFY(!SolucionModificada);
        QCOMPARE(RutaDatos, m_ruta);
        QCOMPARE(NumAsig, lineas);
        QCOMPARE(ventana.windowTitle(), titulo);
        QVERIFY(datos && datos == ventana.MarcoDatos() && datos->isVisible());
        QVERIFY(soluc && soluc == ventana.MarcoSolucDe(0) && soluc->isVisible());
        QVERIFY(flotante && flotante == ventana.MarcoSolucDe(1) && flotante->isVisible());
        QCOMPARE(paginas->currentWidget()->objectName(), QStringLiteral("TabProfes"));

        // Nothing changed: the school opens again without a question.
        ElegirFichero(m_ruta);
        Hijo<QAction>(ventana, "MAbrirDatos")->trigger();
        QCOMPARE(m_usuario->preguntas, std::vector<std::string>{});
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        QVERIFY(ventana.MarcoDatos() && ventana.MarcoDatos() != datos);
    }

    // A change to the timetable, saved under another name through the menu:
    // the new file is the data file, its flags are clear and stay clear as
    // the focus comes back to the timetable, and the next command that
    // would replace the data asks nothing.
    void SalvarComoDejaLosDatosSinCambios_data()
    {
        QTest::addColumn<QString>("siguiente");
        QTest::newRow("Abrir datos") << "MAbrirDatos";
        QTest::newRow("Nueva solución") << "MNuevaSol";
    }
    void SalvarComoDejaLosDatosSinCambios()
    {
        QFETCH(QString, siguiente);
        TMainForm& ventana = m_programa->Ventana();
        auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(0));
        QVERIFY(marco);
        RejillaSoluc* rejilla = marco->RejillaActual();
        QVERIFY(rejilla);
        // Entering the timetable reorganises it when that is due, which
        // may renumber the sessions: they are looked up afterwards.
        QVERIFY(EntrarEnHorario() == rejilla);
        // A placed session of the teacher shown, not fixed, fixed with its
        // tool button.
        int columna = -1;
        int fila = -1;
        int parte = -1;
        const RegEntidad& entidad = marco->VectorActual()[marco->EntidadActual()];
        for (int d = 0; d < NumDias && parte < 0; ++d)
            for (int h = 0; h < NumHoras && parte < 0; ++h) {
                const int p = entidad.Celdas[d * 2 * NumHoras + 2 * h];
                if (p >= 0 && !(VecSesion[p].Estado & EstadoFija)) {
                    parte = p;
                    columna = d + 1;
                    fila = h - ConfigCeldas[CeldaProfesor].DesdeHora + 2;
                }
            }
        QVERIFY(parte >= 0);
        rejilla->MostrarCelda(columna, fila);
        const QRect celda = rejilla->RectCelda(columna, fila);
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          QPoint(celda.center().x(), celda.top() + 4));
        DatosModificados = SolucionModificada = false;
        Hijo<QToolButton>(ventana, "SpeedButtonFijar")->click();
        QCOMPARE(VecSesion[parte].Estado & EstadoFija, EstadoFija);
        QVERIFY(SolucionModificada);

        const std::filesystem::path nueva = m_casa->Ruta() / "OTRO.DAT";
        ElegirFichero(nueva);
        Hijo<QAction>(ventana, "MSalvarDatosComo")->trigger();
        QVERIFY(std::filesystem::exists(nueva));
        QCOMPARE(RutaDatos, nueva.string());
        // The title names the new file as the file system spells it.
        QCOMPARE(ventana.windowTitle(),
                 QStringLiteral("Selvario  ")
                     + QString::fromStdString((m_casa->Ruta() / "OTRO").string()));
        QVERIFY(Reactivar(rejilla));
        QVERIFY(!DatosModificados);
        QVERIFY(!SolucionModificada);

        m_usuario->preguntas.clear();
        if (siguiente == QStringLiteral("MAbrirDatos"))
            ElegirFichero(m_ruta);
        Hijo<QAction>(ventana, siguiente.toUtf8().constData())->trigger();
        QVERIFY(CorrerLoEncolado());
        // Nueva Solución still asks whether the solution may go, and no
        // more than that.
        for (const std::string& pregunta : m_usuario->preguntas)
            QVERIFY2(pregunta.find("Salvar") == std::string::npos, pregunta.c_str());
    }

    // A data file in a folder whose names mix capitals and small letters,
    // opened through the menu: the title names it as the file system spells
    // it, where another spelling would name another file.
    void ElTituloDiceLaRutaComoEs()
    {
        TMainForm& ventana = m_programa->Ventana();
        const std::filesystem::path carpeta = m_casa->Ruta() / "Horarios";
        std::filesystem::create_directory(carpeta);
        const std::filesystem::path ruta = carpeta / "IES-Almendros.DAT";
        std::filesystem::copy_file(m_ruta, ruta);
        DatosModificados = SolucionModificada = false;

        ElegirFichero(ruta);
        Hijo<QAction>(ventana, "MAbrirDatos")->trigger();
        QVERIFY(CorrerLoEncolado());

        QCOMPARE(RutaDatos, ruta.string());
        QCOMPARE(ventana.windowTitle(),
                 QStringLiteral("Selvario  ")
                     + QString::fromStdString((carpeta / "IES-Almendros").string()));
    }

private:
    // A click into the docked solution window's timetable, the way into
    // it; answers its grid.
    RejillaSoluc* EntrarEnHorario()
    {
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        RejillaSoluc* rejilla = marco ? marco->RejillaActual() : nullptr;
        if (!rejilla)
            return nullptr;
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        return CorrerLoEncolado() && rejilla->hasFocus() ? rejilla : nullptr;
    }
};

QTEST_MAIN(AbrirYSalvarComoTest)
#include "AbrirYSalvarComo_test.moc"
