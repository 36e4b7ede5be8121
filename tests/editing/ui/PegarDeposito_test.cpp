#include "editing/ui/TMarcoDatos.h"

#include "tables/Archivos.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/TablasQtPrueba.h"
#include "tests/core/ConstructorDatos.h"

#include "RejillasMarco.h"

#include <QAction>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <sys/stat.h>

// Lines copied on the lines page and pasted with Editar > Pegar of the main
// window, after the deposit they went through was changed on the disk as
// another window of the program (or another program) could change it.
class PegarDepositoTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
        m_ruta = m_carpeta->Ruta() / "PEQUENA.DAT";
        prueba::Escribir(m_ruta, EscuelaPequena().Bytes());
        m_ventana = AbrirVentanaConDatos(m_carpeta->Ruta(), *m_dm, m_usuario, m_ruta);
        QVERIFY(m_ventana);
        auto* marco = qobject_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(marco && MostrarPagina(marco, "TabAsig"));
        m_grid = RejillaDe(marco, "DBGridAsig");
        QCOMPARE(m_grid->model()->rowCount(), 2);
        QCOMPARE(UsarProfIndet + UsarAulaIndet + UsarConexFlex + UsarMediasHoras, 0);
    }
    void cleanup()
    {
        m_ventana.reset();
        LiberarTablas();
    }

    // A pasted line with an undetermined teacher or room turns its switch
    // on, as opening the file would: saved, opened and saved again, the
    // file is the same.
    void UnaLineaIndeterminadaActivaSuOpcion_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("opcion");
        QTest::newRow("Profesor") << "PROF" << 0;
        QTest::newRow("Aula") << "AULA" << 1;
    }
    void UnaLineaIndeterminadaActivaSuOpcion()
    {
        QFETCH(QString, campo);
        QFETCH(int, opcion);
        Copiar();
        {
            Cursor deposito;
            QVERIFY(deposito.AbrirArchivo(Deposito()));
            QVERIFY(deposito.Escribir(campo.toStdString(), "*"));
            QVERIFY(deposito.Grabar());
        }
        Accion("MPegar")->trigger();
        QTRY_COMPARE(m_grid->model()->rowCount(), 3);
        QCOMPARE(opcion == 0 ? UsarProfIndet : UsarAulaIndet, 1);

        Accion("MSalvarDatos")->trigger();
        const std::vector<std::uint8_t> primera = prueba::Leer(m_ruta);
        m_usuario.respuesta = Respuesta::No;
        QCOMPARE(AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, m_ruta.string()), 1);
        Accion("MSalvarDatos")->trigger();
        QVERIFY(prueba::Leer(m_ruta) == primera);
        QCOMPARE(m_usuario.avisos.size(), std::size_t{0});
    }

    // A deposit that cannot be pasted, for what it is or what it holds:
    // nothing is pasted, and the user is told why, once.
    void UnDepositoQueNoSePegaSeDice_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("Fifo") << static_cast<int>(Estropeo::Fifo)
                              << "La tabla deposito.dbf de la carpeta";
        QTest::newRow("CabeceraFalsa") << static_cast<int>(Estropeo::CabeceraFalsa)
                                       << "no se puede leer. No se ha cambiado nada.";
        QTest::newRow("MasFilasQueLaTabla")
            << static_cast<int>(Estropeo::MasFilasQueLaTabla)
            << QString("tiene %1 registros y el programa admite %2. No se ha cambiado nada.")
                   .arg(CapAsig + 1)
                   .arg(CapAsig - 2);
        QTest::newRow("LetrasEnUnNumero")
            << static_cast<int>(Estropeo::LetrasEnUnNumero)
            << "No se puede pegar: el campo N no admite el valor \"abc";
    }
    void UnDepositoQueNoSePegaSeDice()
    {
        QFETCH(int, caso);
        QFETCH(QString, aviso);
        Copiar();
        const std::filesystem::path deposito = Deposito();
        std::string bytes;
        {
            std::ifstream f(deposito, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(f), {});
        }
        QVERIFY(bytes.size() > 32);
        const auto numero16 = [&bytes](int k) {
            return static_cast<unsigned char>(bytes[k])
                   | static_cast<unsigned char>(bytes[k + 1]) << 8;
        };
        const std::size_t cabecera = numero16(8);
        const std::size_t registro = numero16(10);
        switch (static_cast<Estropeo>(caso)) {
        case Estropeo::Fifo:
            std::filesystem::remove(deposito);
            QCOMPARE(::mkfifo((deposito.parent_path() / "deposito.dbf").c_str(), 0644), 0);
            bytes.clear();
            break;
        case Estropeo::CabeceraFalsa:
            bytes[4] = bytes[5] = bytes[6] = '\x7F'; // millions of records
            break;
        case Estropeo::MasFilasQueLaTabla: {
            const std::string fila = bytes.substr(cabecera, registro);
            std::string nuevos = bytes.substr(0, cabecera);
            for (int k = 0; k <= CapAsig; ++k)
                nuevos += fila;
            nuevos += '\x1A';
            const auto filas = static_cast<std::uint32_t>(CapAsig + 1);
            for (int k = 0; k < 4; ++k)
                nuevos[4 + k] = static_cast<char>((filas >> (8 * k)) & 0xFF);
            bytes = nuevos;
            break;
        }
        case Estropeo::LetrasEnUnNumero: {
            auto tabla = TablaDatos::Abrir(deposito);
            QVERIFY(tabla);
            const int campo = tabla->Campo("N");
            bytes.replace(cabecera + tabla->Desplazamiento(campo), 3, "abc");
            break;
        }
        }
        // Written as another program writes: a new file renamed over the old.
        if (!bytes.empty()) {
            const std::filesystem::path nuevo = deposito.parent_path() / "nuevo.tmp";
            std::ofstream(nuevo, std::ios::binary) << bytes;
            std::filesystem::rename(nuevo, deposito);
        }
        const std::vector<std::uint8_t> modelo = Modelo();
        m_usuario.avisos.clear();
        DatosModificados = false;

        QVERIFY(Accion("MPegar")->isEnabled());
        Accion("MPegar")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t{1});
        QVERIFY2(QString::fromLatin1(m_usuario.avisos[0].c_str()).contains(aviso),
                 m_usuario.avisos[0].c_str());
        QCOMPARE(m_grid->model()->rowCount(), 2);
        QVERIFY(Modelo() == modelo);
        QVERIFY(!DatosModificados);

        // The next copy makes a deposit that pastes again.
        Copiar();
        Accion("MPegar")->trigger();
        QTRY_COMPARE(m_grid->model()->rowCount(), 3);
        QCOMPARE(m_usuario.avisos.size(), std::size_t{1});
    }

private:
    enum class Estropeo { Fifo, CabeceraFalsa, MasFilasQueLaTabla, LetrasEnUnNumero };

    // Two subjects, groups, teachers and rooms and two lines, each with its
    // own teacher and room and its parts unplaced: no option switch is on.
    static prueba::Fichero EscuelaPequena()
    {
        using namespace prueba;
        Fichero f;
        f.numeros[16] = 5; // MaxHorasProf
        f.numeros[17] = 2; // MinHorasProf
        f.nomAsg = {NomAsg(0, "Matem\xE1ticas", "MAT1", 3), NomAsg(1, "Lengua", "LCL1", 2)};
        f.grupos = {Grupo(0, "1ESO", "1", "A", "1A"), Grupo(1, "1ESO", "1", "B", "1B")};
        f.profes = {Entidad(0, "Gil Cano, Ana", "AGC", "MATEM\xC1TICAS"),
                    Entidad(1, "Ruiz Sanz, Pedro", "PRS", "LENGUA")};
        f.aulas = {Entidad(0, "Aula 101", "A101", "A"), Entidad(1, "Laboratorio", "LAB", "B")};
        f.lineas = {Linea(0, "MAT1", "1A", "AGC", "A101", 0, 0, 0, 0, "11"),
                    Linea(1, "LCL1", "1B", "PRS", "LAB", 1, 1, 1, 1, "11")};
        // Each line's two one-hour parts, unplaced.
        for (int k = 0; k < 4; ++k)
            f.partes.push_back(Parte(k / 2, k / 2, k / 2, k / 2, k / 2, k, -1, 2));
        return f;
    }

    QAction* Accion(const char* nombre) { return m_ventana->findChild<QAction*>(nombre); }

    // The first line chosen with Ctrl+click, unless it is chosen already, and
    // copied with Editar > Copiar.
    void Copiar()
    {
        if (!Accion("MCopiar")->isEnabled()) {
            const QRect celda = m_grid->visualRect(m_grid->model()->index(0, 2));
            QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              celda.center());
        }
        QVERIFY(Accion("MCopiar")->isEnabled());
        Accion("MCopiar")->trigger();
        QVERIFY(Accion("MPegar")->isEnabled());
    }

    // The deposit's file in the program folder.
    std::filesystem::path Deposito() const
    {
        return ResolverArchivo(m_carpeta->Ruta(), "deposito.dbf");
    }

    static std::vector<std::uint8_t> Modelo()
    {
        std::vector<std::uint8_t> bytes;
        CodificarDatos(bytes);
        return bytes;
    }

    std::unique_ptr<TMainForm> m_ventana;
    std::filesystem::path m_ruta;
    QTableView* m_grid = nullptr;
};

QTEST_MAIN(PegarDepositoTest)
#include "PegarDeposito_test.moc"
