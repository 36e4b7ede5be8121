#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "tables/DataMod.h"

#include "bench/EscuelaSintetica.h"

#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Configuracion.h"
#include "core/Estados.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Respaldo.h"
#include "core/Texto.h"
#include "core/UnidadPartes.h"

#include "tests/app/HorarioEnMemoria.h"
#include "tests/app/ProgramaConReloj.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The timetable of every line, by its slot.
using Horario = std::map<int, CeldasDeLinea>;

Horario HorarioPorLineas()
{
    return ::HorarioPorLineas(+[](int linea) { return linea; });
}

// The parts of the model agree with the header's unit and with the lines:
// every part of a line is one unit long, and the parts of a line that
// checks cover its number of hours.
bool PartesDeAcuerdo()
{
    const int unidad = UnidadCeldas();
    std::map<int, int> celdas;
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& s = VecSesion[k];
        if (s.Asig < 0 || s.Asig >= NumAsig)
            continue;
        if (s.Duracion != unidad)
            return false;
        celdas[s.Asig] += s.Duracion;
    }
    for (int i = 0; i < NumAsig; ++i)
        if (VecAsig[i].Id != Ninguno && celdas[i] != LeerMedias(TextoDe(VecAsig[i].NHORAS))) {
            qWarning("line %d: %d cells for %s hours", i, celdas[i], VecAsig[i].NHORAS);
            return false;
        }
    return true;
}

} // namespace

// Every write of the data set, whatever starts it, first brings the data up
// to date as the gate into the timetable does: a half hour typed in a line
// and saved without leaving the page reaches the file as half-hour parts;
// what the write cannot make agree is refused, memory and disk unchanged; and
// what the write's regeneration takes out of the timetable is said.
class EscribirAlDiaTest : public ProgramaConReloj
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConReloj());
        RespaldoCadaMinuto();
    }
    void cleanup() { LimpiarConReloj(); }

    // Line 1 (LCL1 1A MGR) made an hour and a half in Nº Hor and Sesiones,
    // and written straight from the grid: the file holds the line as three
    // half-hour parts, every part in half hours as its header says, and
    // opened again it holds what the window shows once the timetable is
    // entered.
    void MediaHoraEscritaDesdeLaRejilla_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("botón Salvar datos") << "SpeedButton3";
        QTest::newRow("menú Salvar datos") << "MSalvarDatos";
        QTest::newRow("menú Salvar datos como") << "MSalvarDatosComo";
        QTest::newRow("Salvar estado actual") << "MSalvarestadoactual";
        QTest::newRow("copia de seguridad") << "respaldo";
    }
    void MediaHoraEscritaDesdeLaRejilla()
    {
        QFETCH(QString, forma);
        QVERIFY(ArrancarEnEjemplo());
        const int slot = FilaDeLinea("LCL1", "1A", "1");
        QVERIFY(slot >= 0);
        Escribir("NHORAS", "1\"");
        Escribir("SESI", "1\"");
        QCOMPARE(UsarMediasHoras, 0);

        const std::filesystem::path archivo = EscribirDe(forma);
        QVERIFY(!archivo.empty());
        QCOMPARE(UsarMediasHoras, 1);
        const std::string bytes = LeerBytes(archivo);

        // The window brought up to date shows what the file holds.
        EntrarEnLaSolucion();
        const Horario ventana = HorarioPorLineas();
        m_ruta = archivo.string();
        QVERIFY(Abrir(false));
        QCOMPARE(UsarMediasHoras, 1);
        QVERIFY(PartesDeAcuerdo());
        QCOMPARE(
            static_cast<int>(std::count_if(VecSesion, VecSesion + UltimaSesion + 1,
                                           [slot](const RegSesion& s) { return s.Asig == slot; })),
            3);
        QVERIFY(HorarioPorLineas() == ventana);
        // Written again as it was read, the file is the same.
        Accion("MSalvarDatos")->trigger();
        QVERIFY(LeerBytes(archivo) == bytes);
    }

    // With "Reorganizar automáticamente" off or on, line 1 (LCL1 1A MGR,
    // fixed at Monday hour 1) made Nº Hor 2, Sesiones 2, the Grupo page
    // shown, and the data saved: the file holds the line's new session out
    // of the timetable, and the save says so with the regeneration's own
    // words, before anyone reopens it.
    void LoQuitadoSeDiceAlGuardar_data()
    {
        QTest::addColumn<bool>("reorganizar");
        QTest::newRow("Reorganizar automáticamente desactivado") << false;
        QTest::newRow("Reorganizar automáticamente activado") << true;
    }
    void LoQuitadoSeDiceAlGuardar()
    {
        QFETCH(bool, reorganizar);
        QVERIFY(ArrancarEnEjemplo());
        if (ReorganizarAuto != reorganizar)
            Accion("MReorganizarAutomat")->trigger();
        const int slot = FilaDeLinea("LCL1", "1A", "1");
        QVERIFY(slot >= 0);
        const auto colocada = [slot] {
            return std::any_of(VecSesion, VecSesion + UltimaSesion + 1, [slot](const RegSesion& s) {
                return s.Asig == slot && s.Posicion >= 0;
            });
        };
        QVERIFY(colocada());
        Escribir("NHORAS", "2");
        Escribir("SESI", "2");
        QWidget* marco = m_programa->Ventana().MarcoDatos();
        Hijo<QTabWidget>(marco, "PageControl")->setCurrentWidget(Hijo<QWidget>(marco, "TabGrupos"));
        m_usuario->avisos.clear();

        Boton("SpeedButton3")->click();
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        std::string esperado = "Sesiones quitadas debido a los cambios efectuados en los datos: 1.";
        QCOMPARE(m_usuario->avisos[0].substr(0, esperado.size()), esperado);
        QCOMPARE(m_usuario->avisos[0].find("reorganizaci") != std::string::npos, reorganizar);
        QVERIFY(!DatosModificados);
        QVERIFY(Abrir(false));
        QVERIFY(!colocada());
        QVERIFY(PartesDeAcuerdo());
    }

    // The synthetic school XL, where half hours would need more parts than
    // a data file holds: a half hour typed into a line's Nº Hor or Sesiones
    // is refused where it is typed, with the limit, as the general
    // parameters refuse it; the editor keeps what was typed until Esc gives
    // it up, and the cell, the model and the file on disk keep what they
    // had.
    void MediaHoraRechazadaAlEscribir_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tecla");
        QTest::newRow("Nº Hor, Intro") << "NHORAS" << int(Qt::Key_Return);
        QTest::newRow("Sesiones, Tab") << "SESI" << int(Qt::Key_Tab);
    }
    void MediaHoraRechazadaAlEscribir()
    {
        QFETCH(QString, campo);
        QFETCH(int, tecla);
        QVERIFY(AbrirEscuelaXL());
        const int slot = LineaDeUnaHora();
        QVERIFY(slot >= 0);
        QTableView* grid = RejillaLineas();
        const QModelIndex celda = CeldaDe(campo.toLatin1().constData());
        QVERIFY(celda.isValid());
        const QString antes = celda.data().toString();
        QCOMPARE(antes, QStringLiteral("1"));
        const RegAsig linea = VecAsig[slot];
        const std::string disco = LeerBytes(m_ruta);
        const std::vector<char> horario = HorarioEnMemoria();
        const bool modificados = DatosModificados;
        m_usuario->avisos.clear();

        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        QTest::keyClicks(grid, "1");
        QWidget* edicion = QApplication::focusWidget();
        QVERIFY(edicion && edicion != grid);
        QTest::keyClicks(edicion, "\"");
        QTest::keyClick(edicion, static_cast<Qt::Key>(tecla));
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        const std::string& aviso = m_usuario->avisos[0];
        QVERIFY2(aviso.rfind("Con medias horas las sesiones ocupar", 0) == 0, aviso.c_str());
        QVERIFY2(aviso.find("admite como m\xE1ximo " + std::to_string(CapSesion) + ".")
                     != std::string::npos,
                 aviso.c_str());
        QVERIFY2(aviso.find("Pulse Esc") != std::string::npos, aviso.c_str());
        // Nothing was taken: the cell, the line, the unit and the timetable.
        QCOMPARE(QApplication::focusWidget(), edicion);
        QCOMPARE(celda.data().toString(), antes);
        QVERIFY(std::memcmp(&VecAsig[slot], &linea, sizeof linea) == 0);
        QCOMPARE(UsarMediasHoras, 0);
        QCOMPARE(DatosModificados, modificados);
        QVERIFY(HorarioEnMemoria() == horario);

        // Esc gives the half hour up; the cell shows what it had.
        QTest::keyClick(edicion, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::focusWidget() == grid);
        QCOMPARE(celda.data().toString(), antes);
        QVERIFY(std::memcmp(&VecAsig[slot], &linea, sizeof linea) == 0);
        QCOMPARE(DatosModificados, modificados);
        QVERIFY(LeerBytes(m_ruta) == disco);
    }

    // The same school with a half hour that reached a line other than by
    // typing: the line's check refuses it with the limit, and every save of
    // it is refused with why and what to do, memory and the file on disk as
    // they were.
    void MediaHoraPasadoElLimite()
    {
        QVERIFY(AbrirEscuelaXL());
        const int slot = LineaDeUnaHora();
        QVERIFY(slot >= 0);
        // The half hour reaches the line past the grid's refusal, as from
        // a table written by other means, the line's row current in the
        // grid.
        ClicFila(m_fila);
        TDataMod& dm = m_programa->Modulo();
        dm.TablaAsig.IrAFila(m_fila);
        QVERIFY(dm.TablaAsig.Escribir("NHORAS", "1\xBD"));
        QVERIFY(dm.TablaAsig.Escribir("SESI", "1\xBD"));
        QVERIFY(dm.TablaAsig.Grabar());
        QCOMPARE(TextoDe(VecAsig[slot].NHORAS), std::string_view("1\xBD"));
        const std::string disco = LeerBytes(m_ruta);
        const std::vector<char> horario = HorarioEnMemoria();
        m_usuario->avisos.clear();

        Boton("SpeedButton3")->click();
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        QVERIFY(m_usuario->avisos[0].rfind("No se ha guardado el archivo. Las l", 0) == 0);
        QVERIFY(m_usuario->avisos[0].find(" partes; un archivo de datos admite como m")
                != std::string::npos);
        QCOMPARE(UsarMediasHoras, 0);
        QVERIFY(HayErrores);
        QVERIFY(DatosModificados);
        QVERIFY(HorarioEnMemoria() == horario);
        QVERIFY(LeerBytes(m_ruta) == disco);
        // The line's check says why the half hour is not taken.
        bool limite = false;
        for (int f = 0; f < dm.TablaErrores.Cuenta(); ++f) {
            dm.TablaErrores.IrAFila(f);
            limite = limite || dm.TablaErrores.Texto("TEXTO").rfind("Con medias horas", 0) == 0;
        }
        QVERIFY(limite);

        // The backup is refused alike, quietly.
        const std::filesystem::path respaldo = RutaRespaldo();
        m_ahora += std::chrono::minutes(2);
        QTest::qWait(1500);
        QVERIFY(!std::filesystem::exists(respaldo));
        QVERIFY(HorarioEnMemoria() == horario);
    }

    // Every kind of change of a line, typed into the lines grid of the
    // sample school and of the synthetic schools S to XL, saved twice from
    // the grid without leaving the page: the file's parts agree with its
    // lines and its header, and the second save writes the same bytes. XL
    // refuses a half hour where it is typed (MediaHoraRechazadaAlEscribir).
    void CadaEdicionGuardadaDesdeLaRejilla_data()
    {
        QTest::addColumn<QString>("escuela");
        QTest::addColumn<QString>("edicion");
        for (const char* escuela : {"ejemplo", "S", "M", "L", "XL"})
            for (const char* edicion : {"profesor", "notacion", "media hora", "una sesion mas",
                                        "borrar", "borrar la ultima", "insertar", "conexion entra",
                                        "conexion sale", "conexion cambia"})
                if (std::string_view(escuela) != "XL" || std::string_view(edicion) != "media hora")
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(escuela, edicion)))
                        << escuela << edicion;
    }
    void CadaEdicionGuardadaDesdeLaRejilla()
    {
        QFETCH(QString, escuela);
        QFETCH(QString, edicion);
        NivelEscuela nivel = NivelEscuela::S;
        if (escuela == QLatin1String("ejemplo"))
            QVERIFY(ArrancarEnEjemplo());
        else
            QVERIFY(NivelDeTexto(escuela.toStdString(), nivel) && AbrirEscuela(nivel, 7));
        QVERIFY(PartesDeAcuerdo());
        QVERIFY(Editar(edicion));
        QVERIFY(DatosModificados);
        QTableView* grid = RejillaLineas();

        Boton("SpeedButton3")->click();
        QVERIFY(!DatosModificados);
        const std::string primera = LeerBytes(m_ruta);
        Boton("SpeedButton3")->click();
        QVERIFY(LeerBytes(m_ruta) == primera);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));

        QVERIFY(Abrir(false));
        QVERIFY(PartesDeAcuerdo());
        QVERIFY(UnidadDePartes(VecSesion, UltimaSesion) == UnidadCeldas());
    }

private:
    // A line slot that es takes and no connection holds, chosen for
    // Escribir.
    int LineaSuelta(const std::function<bool(const RegAsig&)>& es)
    {
        return FilaDeLinea([&es](const RegAsig& a) {
            return a.NCON == Ninguno && a.NCONFLEX == Ninguno && es(a);
        });
    }

    // A line of a connection, chosen for Escribir: its slot, -1 when none.
    int LineaConectada(std::int32_t distintaDe = Ninguno)
    {
        return FilaDeLinea([distintaDe](const RegAsig& a) {
            return a.NCON != Ninguno && a.NCON != distintaDe && a.NCONFLEX == Ninguno;
        });
    }

    // The row of the lines grid chosen (m_fila) clicked with modificadores.
    void ClicFila(int fila, Qt::KeyboardModifiers modificadores = {})
    {
        QTableView* grid = RejillaLineas();
        grid->scrollTo(grid->model()->index(fila, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modificadores,
                          grid->visualRect(grid->model()->index(fila, 2)).center());
    }

    // The cell of campo in the chosen row emptied as a user does: F2,
    // everything selected and deleted, Return.
    void Vaciar(const char* campo)
    {
        Escribir(campo, QStringLiteral("9"));
        QTableView* grid = RejillaLineas();
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* edicion = QApplication::focusWidget();
        QVERIFY(edicion && edicion != grid);
        QTest::keyClick(edicion, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edicion, Qt::Key_Delete);
        QTest::keyClick(edicion, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == grid);
    }

    // One change of a line typed into the lines grid; false when the
    // school has no line for it.
    bool Editar(const QString& edicion)
    {
        QTableView* grid = RejillaLineas();
        const auto texto = [](const char* campo) { return QString::fromLatin1(campo); };
        if (edicion == QLatin1String("profesor")) {
            const int s = LineaSuelta([](const RegAsig& a) { return a.PROF[0] != 0; });
            if (s < 0 || NumProf < 2)
                return false;
            const int otro = VecProf[0].ABREV == TextoDe(VecAsig[s].PROF) ? 1 : 0;
            Escribir("PROF", texto(VecProf[otro].ABREV));
        } else if (edicion == QLatin1String("notacion")) {
            if (LineaSuelta([](const RegAsig& a) { return TextoDe(a.SESI) == "11"; }) >= 0) {
                Escribir("SESI", "2");
            } else {
                if (LineaSuelta([](const RegAsig& a) { return TextoDe(a.SESI) == "2"; }) < 0)
                    return false;
                Escribir("SESI", "11");
            }
        } else if (edicion == QLatin1String("media hora")) {
            if (LineaSuelta([](const RegAsig& a) { return TextoDe(a.SESI) == "1"; }) < 0)
                return false;
            Escribir("NHORAS", "1\"");
            Escribir("SESI", "1\"");
        } else if (edicion == QLatin1String("una sesion mas")) {
            const int s = LineaSuelta([](const RegAsig& a) {
                return TextoDe(a.SESI).size() < 5
                       && TextoDe(a.SESI).find_first_not_of('1') == std::string_view::npos;
            });
            if (s < 0)
                return false;
            const int horas = static_cast<int>(TextoDe(VecAsig[s].SESI).size());
            Escribir("NHORAS", QString::number(horas + 1));
            Escribir("SESI", QString(horas + 1, QLatin1Char('1')));
        } else if (edicion.startsWith(QLatin1String("borrar"))) {
            const int filas = grid->model()->rowCount();
            const int fila = edicion == QLatin1String("borrar") ? 0 : filas - 1;
            ClicFila(fila);
            ClicFila(fila, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
            if (!QTest::qWaitFor([&] { return grid->model()->rowCount() == filas - 1; }))
                return false;
        } else if (edicion == QLatin1String("insertar")) {
            if (FilaDeLinea([](const RegAsig& a) { return a.NCON == Ninguno; }) < 0)
                return false;
            const RegAsig modelo = VecAsig[FilaDeLinea(
                [](const RegAsig& a) { return a.NCON == Ninguno && a.PROF[0] != 0; })];
            const int filas = grid->model()->rowCount();
            ClicFila(0);
            QTest::keyClick(grid, Qt::Key_Insert);
            if (!QTest::qWaitFor([&] { return grid->model()->rowCount() == filas + 1; }))
                return false;
            m_fila = grid->currentIndex().row();
            Escribir("ASIG", texto(modelo.ASIG));
            Escribir("GRUP", texto(modelo.GRUP));
            Escribir("PROF", texto(modelo.PROF));
            Escribir("NHORAS", "1");
            Escribir("SESI", "1");
        } else if (edicion == QLatin1String("conexion sale")) {
            if (LineaConectada() < 0)
                return false;
            Vaciar("NCON");
        } else if (edicion == QLatin1String("conexion cambia")) {
            const int s = LineaConectada();
            if (s < 0)
                return false;
            const std::int32_t otra = VecAsig[s].NCON;
            const int t = LineaConectada(otra);
            if (t < 0)
                return false;
            const std::int32_t destino = VecAsig[t].NCON;
            LineaConectada();
            Escribir("NCON", QString::number(destino));
        } else if (edicion == QLatin1String("conexion entra")) {
            // A loose line with the sessions of a connection's line joins
            // that connection.
            std::int32_t numero = Ninguno;
            for (int c = 0; c < NumAsig && numero == Ninguno; ++c) {
                const RegAsig& conectada = VecAsig[c];
                if (conectada.Id == Ninguno || conectada.NCON == Ninguno
                    || conectada.NCONFLEX != Ninguno)
                    continue;
                const std::string sesi(TextoDe(conectada.SESI));
                if (LineaSuelta([&](const RegAsig& a) {
                        return TextoDe(a.SESI) == sesi
                               && TextoDe(a.GRUP) != TextoDe(conectada.GRUP);
                    })
                    >= 0)
                    numero = conectada.NCON;
            }
            if (numero == Ninguno)
                return false;
            Escribir("NCON", QString::number(numero));
        } else {
            return false;
        }
        return true;
    }

    // The bench's school of nivel and semilla, saved and opened again with
    // the data frame shown.
    bool AbrirEscuela(NivelEscuela nivel, std::uint32_t semilla)
    {
        if (GenerarEscuela(nivel, semilla) != 1)
            return false;
        m_ruta = (m_casa->Ruta() / "ESCUELA.DAT").string();
        return GuardarDatos(*m_usuario, m_ruta) == 1 && Abrir(false) && Mostrar();
    }

    // The school XL, where half hours would pass the parts a data file
    // holds.
    bool AbrirEscuelaXL()
    {
        return AbrirEscuela(NivelEscuela::XL, 1) && 2 * (UltimaSesion + 1) > CapSesion;
    }

    // A loose line of one hour in one session, chosen for Escribir.
    int LineaDeUnaHora()
    {
        return LineaSuelta(
            [](const RegAsig& a) { return TextoDe(a.NHORAS) == "1" && TextoDe(a.SESI) == "1"; });
    }

    bool ArrancarEnEjemplo()
    {
        CopiarEjemplo("ALMENDROS.DAT");
        if (!Abrir() || !Mostrar())
            return false;
        m_usuario->avisos.clear();
        return true;
    }
};

QTEST_MAIN(EscribirAlDiaTest)
#include "EscribirAlDia_test.moc"
