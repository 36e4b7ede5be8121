#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/EditorColumna.h"

#include "tables/DataMod.h"

#include "bench/GeneracionSinVentana.h"

#include "core/Cadena.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/app/HorarioEnMemoria.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The timetable of every line, by its slot.
using Horario = std::map<int, CeldasDeLinea>;

Horario HorarioPorLineas()
{
    return ::HorarioPorLineas(+[](int linea) { return linea; });
}

// The parts and the cells agree, every ring closes, and the parts of a placed
// ring stand where its position and their offsets put them.
bool Coherente()
{
    const ComprobacionHorario r = ComprobarHorario({}, true);
    if (r.celdasErroneas != 0 || r.dobles != 0 || r.anillosRotos != 0)
        return false;
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& s = VecSesion[k];
        if (s.Duracion != UnidadCeldas() && s.Asig < CapAsig)
            return false;
        const RegSesion& cabeza = VecSesion[CabezaCadena(k)];
        const int unidad = UnidadCeldas();
        if (s.Asig < CapAsig && s.Posicion >= 0
            && s.Posicion - (s.Desplazamiento + s.NumParte) * unidad
                   != cabeza.Posicion - (cabeza.Desplazamiento + cabeza.NumParte) * unidad)
            return false;
    }
    return true;
}

} // namespace

// The sample school switched to half hours, by a line that asks for a half
// hour and by the general parameters, driven through the windows as a user
// does: every session that stood in the timetable keeps its cells.
class MediasHorasTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo("ALMENDROS.DAT");
        QVERIFY(Abrir());
        QVERIFY(Mostrar());
        QVERIFY(m_programa->Ventana().MarcoSoluc());
        QCOMPARE(UsarMediasHoras, 0);
        QVERIFY(Coherente());
    }
    void cleanup() { Limpiar(); }

    // The first line, one hour "1", made an hour and a half in Nº Hor and
    // Sesiones: its session goes out, the warning counts it, and every
    // other line keeps its timetable, then and after a save.
    void UnaLineaConMediaHora()
    {
        Horario antes = HorarioPorLineas();
        const int slot = FilaDeLinea("LCL1", "1A", "1");
        QVERIFY(slot >= 0);
        QVERIFY(antes.count(slot));

        Escribir("NHORAS", "1\"");
        Escribir("SESI", "1\"");
        QCOMPARE(std::string(TextoDe(VecAsig[slot].SESI)), std::string("1\xBD"));
        EntrarEnLaSolucion();

        QCOMPARE(UsarMediasHoras, 1);
        QVERIFY(SolucionOrganizada);
        QVERIFY(Coherente());
        antes.erase(slot);
        QVERIFY(HorarioPorLineas() == antes);
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        QCOMPARE(m_usuario->avisos[0].rfind(
                     "Sesiones quitadas debido a los cambios efectuados en los datos: 1.", 0),
                 std::size_t(0));

        // Back to one hour: the line's session is cut again, and nothing
        // more goes out.
        m_usuario->avisos.clear();
        Escribir("NHORAS", "1");
        Escribir("SESI", "1");
        EntrarEnLaSolucion();
        QVERIFY(m_usuario->avisos.empty());
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);

        Accion("MSalvarDatos")->trigger();
        QVERIFY(Abrir());
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);
    }

    // "Usar medias horas" ticked in Parámetros generales: the parts are cut
    // at OK, nothing goes out on entering the solution, and unticked the
    // school is as it was; saved straight after OK, the file holds the
    // timetable whole.
    void ParametrosConMediasHoras()
    {
        const Horario antes = HorarioPorLineas();
        const int partes = UltimaSesion + 1;

        MediasHorasEnParametros(true);
        QCOMPARE(UsarMediasHoras, 1);
        QCOMPARE(UltimaSesion + 1, 2 * partes);
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);
        Accion("MSalvarDatos")->trigger();
        QVERIFY(Abrir());
        QCOMPARE(UsarMediasHoras, 1);
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);

        EntrarEnLaSolucion();
        QVERIFY(m_usuario->avisos.empty());
        QVERIFY(SolucionOrganizada);
        QCOMPARE(UltimaSesion + 1, 2 * partes);
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);

        MediasHorasEnParametros(false);
        QVERIFY(m_usuario->avisos.empty());
        QCOMPARE(UsarMediasHoras, 0);
        QCOMPARE(UltimaSesion + 1, partes);
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);
        // The solution window was the active one: into the data and back.
        QTableView* grid = RejillaLineas();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 2)).center());
        EntrarEnLaSolucion();
        QVERIFY(m_usuario->avisos.empty());
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == antes);
    }

    // The sample with one placed part's length made one half-hour cell in
    // its file (a file the program never writes): it opens on whole hours
    // with a message that counts what it let go, that part's session out
    // of the timetable and every other where it stood; the first save from
    // the tool bar takes nothing more out, and the file opens again as the
    // window showed it.
    void UnaParteDeMediaHoraEnUnArchivoDeHoras()
    {
        int k = 0;
        while (k <= UltimaSesion && (VecSesion[k].Asig >= CapAsig || VecSesion[k].Posicion < 0))
            ++k;
        QVERIFY(k <= UltimaSesion);
        // The timetable without that part's session.
        const std::vector<RegSesion> partes(VecSesion, VecSesion + UltimaSesion + 1);
        const std::vector<int> sesion = SesionDeCadaParte(VecSesion, UltimaSesion);
        for (int q = 0; q <= UltimaSesion; ++q)
            if (sesion[static_cast<std::size_t>(q)] == sesion[static_cast<std::size_t>(k)])
                VecSesion[q].Posicion = -1;
        const Horario esperado = HorarioPorLineas();
        std::copy(partes.begin(), partes.end(), VecSesion);

        std::string bytes = LeerBytes(m_ruta);
        bytes[static_cast<std::size_t>(InicioDePartes(bytes)) + 100 * k + 64] = 1;
        EscribirBytes(m_ruta, bytes);
        m_usuario->avisos.clear();
        QCOMPARE(AbrirEnMarco(), 1);
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        QVERIFY2(m_usuario->avisos[0].rfind("El archivo mezcla partes de sesi", 0) == 0,
                 m_usuario->avisos[0].c_str());
        QCOMPARE(UsarMediasHoras, 0);
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == esperado);

        m_usuario->avisos.clear();
        Boton("SpeedButton3")->click();
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
        QVERIFY(!DatosModificados);
        QVERIFY(HorarioPorLineas() == esperado);
        QVERIFY(ProgramaPrueba::Abrir());
        QCOMPARE(UsarMediasHoras, 0);
        QVERIFY(Coherente());
        QVERIFY(HorarioPorLineas() == esperado);
    }

private:
    // Where the parts begin in the bytes of a data file: after the header
    // (the signature and thirty numbers, each followed by a blank) and the
    // blocks of subject names, groups, teachers, rooms, lines, subjects of
    // teachers, connections and the data comments.
    static int InicioDePartes(const std::string& bytes)
    {
        std::size_t p = bytes.find(' ') + 1;
        int numeros[30] = {};
        for (int& n : numeros) {
            const std::size_t fin = bytes.find(' ', p);
            n = std::stoi(bytes.substr(p, fin - p));
            p = fin + 1;
        }
        return static_cast<int>(p) + 72 * numeros[2] + 432 * (numeros[3] + numeros[4] + numeros[5])
               + 156 * numeros[6] + 136 * numeros[7] + 32 * 1000 + 1200;
    }

    // The file opened again; what it told is printed and let go, since the
    // tests count what comes after.
    bool Abrir()
    {
        const bool abierto = ProgramaPrueba::Abrir(false);
        if (!m_usuario->avisos.empty())
            qWarning("%s", m_usuario->avisos.front().c_str());
        m_usuario->avisos.clear();
        return abierto;
    }
};

QTEST_MAIN(MediasHorasTest)
#include "MediasHoras_test.moc"
