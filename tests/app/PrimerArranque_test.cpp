#include "app/RaizComposicion.h"

#include "core/ui/Recursos.h"
#include "core/ui/TMainForm.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Globales.h"
#include "core/Modelo.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's dialogue, answering the questions with si.
class UsuarioPrimerArranque : public InterlocutorSinCajas
{
public:
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return si ? Respuesta::Si : Respuesta::No;
    }
    bool si = true;
};

bool Pregunta(const std::string& texto)
{
    return texto.find(Utf8AAnsi("primera vez que se abre el programa")) != std::string::npos;
}

int SesionesColocadas()
{
    int n = 0;
    for (const AnilloDePartes& anillo : AnillosDePartes())
        n += VecSesion[anillo.partes.front()].Posicion >= 0;
    return n;
}

} // namespace

// The first start in a program folder offers the example school the program
// installs, so a new user sees a timetable one click after starting it; No
// leaves the empty start. The open dialog starts where the example is while
// the data folder holds no data file.
class PrimerArranqueTest : public ProgramaPrueba<UsuarioPrimerArranque>
{
    Q_OBJECT

private slots:
    void cleanup() { Limpiar(); }

    void SiAbreElEjemploConSuHorario()
    {
        QVERIFY(Arrancar());
        QVERIFY(Mostrar());
        TMainForm& ventana = m_programa->Ventana();
        QVERIFY(ventana.PrimerArranque());
        m_programa->OfrecerEjemploAlEmpezar();
        QCOMPARE(m_usuario->preguntas.size(), std::size_t{1});
        QVERIFY(Pregunta(m_usuario->preguntas[0]));
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        // The program folder's copy: the user's to change and save.
        const std::filesystem::path copia = m_casa->Ruta() / "ejemplos" / "IES-Almendros.DAT";
        QCOMPARE(RutaDatos, copia.string());
        QVERIFY(HayDatos);
        QCOMPARE(NumAsig, 542);
        QCOMPARE(SesionesColocadas(), 560);
        QVERIFY(Hijo<QMenuBar>(ventana, "MenuDatos")->isVisible());
        QVERIFY(ventana.MarcoDatos() && ventana.MarcoDatos()->isVisible());
        QVERIFY(ventana.MarcoSoluc() && ventana.MarcoSoluc()->isVisible());
    }

    // No: the empty start. The next start in the same folder asks nothing.
    void NoDejaElInicioVacioYNoVuelveAPreguntar()
    {
        QVERIFY(Arrancar());
        QVERIFY(Mostrar());
        m_usuario->si = false;
        m_programa->OfrecerEjemploAlEmpezar();
        QCOMPARE(m_usuario->preguntas.size(), std::size_t{1});
        TMainForm& ventana = m_programa->Ventana();
        QVERIFY(Hijo<QMenuBar>(ventana, "MenuInicio")->isVisible());
        QVERIFY(!ventana.MarcoDatos());

        QVERIFY(Rearrancar());
        QVERIFY(Mostrar());
        QVERIFY(!m_programa->Ventana().PrimerArranque());
        m_programa->OfrecerEjemploAlEmpezar();
        QCOMPARE(m_usuario->preguntas, std::vector<std::string>{});
        QVERIFY(!m_programa->Ventana().MarcoDatos());
    }

    // Abrir datos before any data file: the dialog shows the example's
    // folder, and its name is enough to open it. Once the data folder holds
    // a data file, the dialog starts there.
    void AbrirEmpiezaEnElEjemplo()
    {
        QVERIFY(Arrancar());
        QVERIFY(Mostrar());
        const std::filesystem::path ejemplos = m_casa->Ruta() / "ejemplos";
        QString carpeta;
        CuandoAparezca("DialogoFichero", [&carpeta](QWidget* dialogo) {
            carpeta = qobject_cast<QFileDialog*>(dialogo)->directory().absolutePath();
            qobject_cast<QFileDialog*>(dialogo)->reject();
        });
        Accion("MAbrirDatos0")->trigger();
        QTRY_VERIFY(!carpeta.isEmpty());
        QCOMPARE(carpeta, QString::fromStdString(ejemplos.string()));
        QVERIFY(!m_programa->Ventana().MarcoDatos());
        const auto elegido = ElegirFichero("IES-Almendros.DAT");
        Accion("MAbrirDatos0")->trigger();
        QVERIFY(*elegido);
        QCOMPARE(RutaDatos, (ejemplos / "IES-Almendros.DAT").string());
        QCOMPARE(NumAsig, 542);

        // A data file saved elsewhere: the data folder then holds one.
        const std::filesystem::path otra = m_casa->Ruta() / "centro";
        std::filesystem::create_directories(otra);
        const auto guardado = ElegirFichero(otra / "CENTRO.DAT");
        Accion("MSalvarDatosComo")->trigger();
        QVERIFY(*guardado);
        QVERIFY(std::filesystem::exists(otra / "CENTRO.DAT"));
        carpeta.clear();
        CuandoAparezca("DialogoFichero", [&carpeta](QWidget* dialogo) {
            carpeta = qobject_cast<QFileDialog*>(dialogo)->directory().absolutePath();
            qobject_cast<QFileDialog*>(dialogo)->reject();
        });
        Accion("MAbrirDatos")->trigger();
        QTRY_VERIFY(!carpeta.isEmpty());
        QCOMPARE(carpeta, QString::fromStdString(otra.string()));
    }

    // The example the program installs is found in the resources folder.
    void EjemploEnLosRecursos()
    {
        const auto casa = CasaDePrueba();
        const std::filesystem::path recursos =
            std::filesystem::path(casa->path().toStdString()) / "recursos";
        std::filesystem::create_directories(recursos / "ejemplos");
        std::filesystem::copy_file(SELVARIO_EJEMPLO, recursos / "ejemplos" / "IES-Almendros.DAT");
        const QByteArray antes = qgetenv("SELVARIO_RECURSOS");
        qputenv("SELVARIO_RECURSOS", QByteArray::fromStdString(recursos.string()));
        const std::filesystem::path hallado = EjemploInstalado();
        qputenv("SELVARIO_RECURSOS", antes);
        QCOMPARE(hallado, recursos / "ejemplos" / "IES-Almendros.DAT");
    }
};

QTEST_MAIN(PrimerArranqueTest)
#include "PrimerArranque_test.moc"
