#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/PruebaQt.h"
#include "tests/comun/TablasQtPrueba.h"
#include "tests/core/ConstructorDatos.h"

#include "RejillasMarco.h"

#include <QAction>
#include <QTest>

#include <filesystem>
#include <memory>

// Archivos > Salvar datos over the file the data came from, when the user
// has made it read-only or given it a mode of its own.
class SalvarSoloLecturaTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
    }
    void cleanup()
    {
        m_ventana.reset();
        LiberarTablas();
    }

    // A file nobody may write (0444, read-only for the super-user too) is
    // refused as a file that cannot be opened and stays as it was, with the
    // data still to save; a file of mode 0640 is saved and keeps it.
    void ElModoDelArchivoSeRespeta()
    {
        namespace fs = std::filesystem;
        const fs::path ruta = m_carpeta->Ruta() / "ESCUELA.DAT";
        fs::copy_file(SELVARIO_EJEMPLO, ruta);
        QVERIFY(AbrirVentana(ruta));
        const std::vector<std::uint8_t> original = prueba::Leer(ruta);
        const fs::perms lectura =
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        fs::permissions(ruta, lectura);
        DatosModificados = true;

        Hijo<QAction>(m_ventana, "MSalvarDatos")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t{1});
        QCOMPARE(m_usuario.avisos[0], std::string("Imposible abrir archivo."));
        QVERIFY(prueba::Leer(ruta) == original);
        QCOMPARE(fs::status(ruta).permissions(), lectura);
        QVERIFY(DatosModificados);

        const fs::perms propio =
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        fs::permissions(ruta, propio);
        Hijo<QAction>(m_ventana, "MSalvarDatos")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t{1});
        QCOMPARE(fs::status(ruta).permissions(), propio);
        QVERIFY(!DatosModificados);
    }

private:
    // The main window as the program builds it, shown, on the data file
    // ruta.
    bool AbrirVentana(const std::filesystem::path& ruta)
    {
        m_ventana = AbrirVentanaConDatos(m_carpeta->Ruta(), *m_dm, m_usuario, ruta);
        return m_ventana != nullptr;
    }

    std::unique_ptr<TMainForm> m_ventana;
};

QTEST_MAIN(SalvarSoloLecturaTest)
#include "SalvarSoloLectura_test.moc"
