#include "core/ui/TFormAyuda.h"
#include "core/ui/TMainForm.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Leer(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Grabar(const std::filesystem::path& ruta, const std::string& texto)
{
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << texto;
}

} // namespace

// A program folder left by an older version (its help index and its
// language file, where the user renamed a menu and a key the new version
// uses is missing): the next start brings the installed help and the keys
// that lack, and keeps the user's own words.
class ActualizacionTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void cleanup() { Limpiar(); }

    void UnaVersionNuevaSobreUnaCarpetaVieja()
    {
        QVERIFY(Arrancar());
        const std::filesystem::path casa = m_casa->Ruta();
        const std::string instalado = Leer(casa / "Castellano.IDI");
        const std::string indice = Leer(casa / "ayuda" / "index.html");
        QVERIFY(!instalado.empty() && !indice.empty());

        // The older folder: a help index of its own, "&Archivos" renamed by
        // the user, the line of "&Contenidos" missing.
        std::string viejo = instalado;
        const std::string archivos = "MArchivos=&Archivos";
        const std::size_t enArchivos = viejo.find(archivos + "\r\n");
        QVERIFY(enArchivos != std::string::npos);
        viejo.replace(enArchivos, archivos.size(), "MArchivos=&Ficheros");
        const std::string contenidos = "MContenidos=&Contenidos\r\n";
        const std::size_t enContenidos = viejo.find(contenidos);
        QVERIFY(enContenidos != std::string::npos);
        viejo.erase(enContenidos, contenidos.size());
        Grabar(casa / "Castellano.IDI", viejo);
        Grabar(casa / "ayuda" / "index.html", "<p>Ayuda de la versión anterior</p>");

        QVERIFY(Rearrancar());
        QVERIFY(Mostrar());
        const std::string ahora = Leer(casa / "Castellano.IDI");
        QVERIFY(ahora.find("MArchivos=&Ficheros\r\n") != std::string::npos);
        QVERIFY(ahora.find(contenidos) != std::string::npos);
        QCOMPARE(Hijo<QMenu>(m_programa->Ventana(), "MArchivos")->title(),
                 QStringLiteral("&Ficheros"));
        QCOMPARE(Leer(casa / "ayuda" / "index.html"), indice);

        // Ayuda > Contenidos shows the installed index.
        Accion("MContenidos")->trigger();
        TFormAyuda* ayuda = nullptr;
        for (QWidget* ventana : QApplication::topLevelWidgets())
            if (auto* esta = qobject_cast<TFormAyuda*>(ventana); esta && esta->isVisible())
                ayuda = esta;
        QVERIFY(ayuda);
        QCOMPARE(ayuda->PaginaActual(), QStringLiteral("index.html"));
        ayuda->close();
    }
};

QTEST_MAIN(ActualizacionTest)
#include "Actualizacion_test.moc"
