#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "tables/DataMod.h"

#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"

#include "tests/app/HorarioEnMemoria.h"
#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A line as the file holds it, apart from its slot, with the positions and
// lengths of its placed parts: the timetable of the line.
using LineaConSesiones = std::tuple<std::string, std::vector<std::pair<std::int32_t, int>>, int>;

std::string ClaveLinea(const RegAsig& a)
{
    std::string clave;
    for (const char* campo : {a.ASIG, a.GRUP, a.PROF, a.AULA, a.SESI, a.NHORAS})
        clave += std::string(campo, strnlen(campo, 5)) + '|';
    return clave;
}

std::vector<LineaConSesiones> LineasYHorario()
{
    std::vector<LineaConSesiones> lineas;
    for (int s = 0; s < NumAsig; ++s) {
        const RegAsig& a = VecAsig[s];
        if (a.Id == Ninguno)
            continue;
        const std::string clave = ClaveLinea(a);
        std::vector<std::pair<std::int32_t, int>> colocadas;
        int partes = 0;
        for (int p = 0; p <= UltimaSesion; ++p)
            if (VecSesion[p].Asig == s) {
                ++partes;
                if (VecSesion[p].Posicion >= 0)
                    colocadas.emplace_back(VecSesion[p].Posicion, VecSesion[p].Duracion);
            }
        std::sort(colocadas.begin(), colocadas.end());
        lineas.emplace_back(clave, colocadas, partes);
    }
    std::sort(lineas.begin(), lineas.end());
    return lineas;
}

// Whether some part names a line slot that is free or beyond the lines.
bool ParteDeLineaLibre()
{
    for (int p = 0; p <= UltimaSesion; ++p) {
        const std::int32_t s = VecSesion[p].Asig;
        if (s >= 0 && s < CapAsig && (s >= NumAsig || VecAsig[s].Id == Ninguno))
            return true;
    }
    return false;
}

} // namespace

// The sample school edited through the program's own windows, menus and
// shortcuts, saved with "Salvar datos" and opened again: the file opens,
// with the lines left and the timetable of every other line as it was.
class GuardarTrasEditarTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo("ALMENDROS.DAT");
        QVERIFY(Abrir());
        QVERIFY(Mostrar());
    }
    void cleanup() { Limpiar(); }

    // The last line (whose slot is the last in use), the first line, the
    // last one deleted with Ctrl+Supr, and the last one deleted and brought
    // back with "Recuperar línea".
    void LaLineaQuitadaSaleDelArchivo_data()
    {
        QTest::addColumn<bool>("ultima");
        QTest::addColumn<bool>("borrar");
        QTest::addColumn<bool>("recuperar");
        QTest::addColumn<bool>("errores");
        QTest::newRow("Suprimir línea, la última") << true << false << false << false;
        QTest::newRow("Suprimir línea, la primera") << false << false << false << false;
        QTest::newRow("Ctrl+Supr, la última") << true << true << false << false;
        QTest::newRow("Suprimir y Recuperar línea, la última") << true << false << true << false;
        QTest::newRow("Suprimir línea, la última, datos con errores")
            << true << false << false << true;
    }
    void LaLineaQuitadaSaleDelArchivo()
    {
        QFETCH(bool, ultima);
        QFETCH(bool, borrar);
        QFETCH(bool, recuperar);
        QFETCH(bool, errores);
        QVERIFY(UltimaSesion > 0);
        QTableView* grid = RejillaLineas();
        if (errores) {
            // A subject that does not exist: the lines cannot be numbered.
            Clic(grid, 0, Qt::NoModifier);
            TDataMod& dm = m_programa->Modulo();
            dm.TablaAsig.Editar();
            dm.TablaAsig.Escribir("ASIG", "ZZZZ");
            QVERIFY(dm.TablaAsig.Grabar());
        }
        std::vector<LineaConSesiones> esperado = LineasYHorario();

        const int fila = ultima ? grid->model()->rowCount() - 1 : 0;
        Clic(grid, fila, Qt::NoModifier);
        const int slot = m_programa->Modulo().TablaAsig.Entero("ID");
        if (ultima)
            QCOMPARE(slot, NumAsig - 1);
        QVERIFY(std::any_of(VecSesion, VecSesion + UltimaSesion + 1,
                            [slot](const RegSesion& p) { return p.Asig == slot; }));
        const std::string clave = ClaveLinea(VecAsig[slot]);
        const auto quitada =
            std::find_if(esperado.begin(), esperado.end(),
                         [&clave](const LineaConSesiones& l) { return std::get<0>(l) == clave; });
        QVERIFY(quitada != esperado.end());

        const int filas = grid->model()->rowCount();
        if (borrar) {
            Clic(grid, fila, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        } else {
            QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        }
        QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        QCOMPARE(VecAsig[slot].Id, Ninguno);
        if (recuperar) {
            QVERIFY(Accion("MRecuperarLinea")->isEnabled());
            QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
            QTRY_COMPARE(grid->model()->rowCount(), filas);
            QCOMPARE(VecAsig[slot].Id, slot);
        } else {
            esperado.erase(quitada);
            // Delete keeps nothing to bring back.
            QCOMPARE(Accion("MRecuperarLinea")->isEnabled(), !borrar);
        }

        // The save changes nothing in memory, where the deleted line's
        // sessions wait for the line to come back; the file holds none.
        const std::vector<char> horario = HorarioEnMemoria();
        Accion("MSalvarDatos")->trigger();
        QVERIFY(!DatosModificados);
        QVERIFY(HorarioEnMemoria() == horario);
        QVERIFY(Abrir());
        QVERIFY(!ParteDeLineaLibre());
        QVERIFY(LineasYHorario() == esperado);
    }

    // A line's notation changed and saved: the file holds the parts the
    // regeneration makes of it, which the next entry into the solution
    // window (with the automatic reorganisation on) shows: two one-hour
    // sessions made one, one made three.
    void LaNotacionCambiadaLlegaAlHorario_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<int>("partesAntes");
        QTest::addColumn<int>("partesDespues");
        QTest::newRow("11 a 1") << "11"
                                << "1"
                                << "1" << 2 << 1;
        QTest::newRow("1 a 111") << "1"
                                 << "111"
                                 << "3" << 1 << 3;
    }
    void LaNotacionCambiadaLlegaAlHorario()
    {
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        QFETCH(QString, horas);
        QFETCH(int, partesAntes);
        QFETCH(int, partesDespues);
        QVERIFY(ReorganizarAuto);
        QTableView* grid = RejillaLineas();
        TDataMod& dm = m_programa->Modulo();
        int fila = -1;
        int slot = -1;
        for (int f = 0; f < dm.TablaAsig.Cuenta() && fila < 0; ++f) {
            dm.TablaAsig.IrAFila(f);
            const int s = dm.TablaAsig.Entero("ID");
            if (s >= 0 && s < CapAsig && antes == VecAsig[s].SESI && VecAsig[s].NCON == Ninguno
                && VecAsig[s].NCONFLEX == Ninguno) {
                fila = f;
                slot = s;
            }
        }
        QVERIFY2(fila >= 0, "the sample school has such a line, unconnected");
        Clic(grid, fila, Qt::NoModifier);
        QCOMPARE(dm.TablaAsig.Entero("ID"), slot);
        const auto partes = [](int s) {
            return static_cast<int>(std::count_if(VecSesion, VecSesion + UltimaSesion + 1,
                                                  [s](const RegSesion& p) { return p.Asig == s; }));
        };
        QCOMPARE(partes(slot), partesAntes);
        dm.TablaAsig.Editar();
        dm.TablaAsig.Escribir("SESI", despues.toStdString());
        dm.TablaAsig.Escribir("NHORAS", horas.toStdString());
        QVERIFY(dm.TablaAsig.Grabar());

        Accion("MSalvarDatos")->trigger();
        QVERIFY(Abrir(false));
        QCOMPARE(QString(VecAsig[slot].SESI), despues);
        QVERIFY(!ParteDeLineaLibre());
        // The file holds what the regeneration makes of the line, without
        // the timetable having been looked at.
        QCOMPARE(partes(slot), partesDespues);
        auto* soluc = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        QVERIFY(soluc);
        QTest::mouseClick(soluc->RejillaActual()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(SolucionOrganizada);
        QCOMPARE(partes(slot), partesDespues);
        Accion("MSalvarDatos")->trigger();
        QVERIFY(Abrir(false));
        QCOMPARE(partes(slot), partesDespues);
        QVERIFY(!ParteDeLineaLibre());
    }

    // A line cut and pasted into another row, and saved without looking at
    // the timetable: the file holds the line with its session where it
    // stood, and every other session as it was.
    void LaLineaCortadaYPegadaConservaSuSesion()
    {
        QTableView* grid = RejillaLineas();
        TDataMod& dm = m_programa->Modulo();
        const std::vector<LineaConSesiones> esperado = LineasYHorario();
        const int colocadas = Colocadas();
        Clic(grid, 6, Qt::NoModifier);
        const int slot = dm.TablaAsig.Entero("ID");
        QVERIFY(std::any_of(VecSesion, VecSesion + UltimaSesion + 1, [slot](const RegSesion& p) {
            return p.Asig == slot && p.Posicion >= 0;
        }));
        Clic(grid, 6, Qt::ControlModifier);
        const int filas = grid->model()->rowCount();
        QVERIFY(Accion("MCortar")->isEnabled());
        Accion("MCortar")->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        Clic(grid, 11, Qt::NoModifier);
        QVERIFY(Accion("MPegar")->isEnabled());
        Accion("MPegar")->trigger();
        QTRY_COMPARE(grid->model()->rowCount(), filas);

        Accion("MSalvarDatos")->trigger();
        QVERIFY(!DatosModificados);
        QVERIFY(Abrir());
        QVERIFY(!ParteDeLineaLibre());
        QCOMPARE(Colocadas(), colocadas);
        QVERIFY(LineasYHorario() == esperado);
    }

    // With the automatic reorganisation off, a line given another teacher
    // and saved: the file's session names the new teacher, as the next
    // "Reorganizar sistema" will show it; the timetable in memory waits for
    // it.
    void SinReorganizarElArchivoLlevaLaLineaCambiada()
    {
        Accion("MReorganizarAutomat")->trigger();
        QVERIFY(!ReorganizarAuto);
        QTableView* grid = RejillaLineas();
        TDataMod& dm = m_programa->Modulo();
        Clic(grid, 6, Qt::NoModifier);
        const int slot = dm.TablaAsig.Entero("ID");
        const int antes = ProfDeLinea(slot);
        QVERIFY(antes >= 0);
        dm.TablaAsig.Editar();
        dm.TablaAsig.Escribir("PROF", "MBP");
        QVERIFY(dm.TablaAsig.Grabar());
        const std::vector<char> horario = HorarioEnMemoria();

        Accion("MSalvarDatos")->trigger();
        QVERIFY(HorarioEnMemoria() == horario);
        QCOMPARE(ProfDeLinea(slot), antes);
        QVERIFY(Abrir(false));
        QCOMPARE(QString(VecAsig[slot].PROF), QString("MBP"));
        QCOMPARE(ProfDeLinea(slot), VecAsig[slot].IdxProf);
    }

private:
    // The placed parts.
    static int Colocadas()
    {
        return static_cast<int>(std::count_if(VecSesion, VecSesion + UltimaSesion + 1,
                                              [](const RegSesion& p) { return p.Posicion >= 0; }));
    }

    // The teacher of the first part of line slot, -1 when it has none.
    static int ProfDeLinea(int slot)
    {
        for (int p = 0; p <= UltimaSesion; ++p)
            if (VecSesion[p].Asig == slot)
                return VecSesion[p].Prof;
        return -1;
    }

    static void Clic(QTableView* grid, int fila, Qt::KeyboardModifiers modificadores)
    {
        grid->scrollTo(grid->model()->index(fila, 2));
        const QRect celda = grid->visualRect(grid->model()->index(fila, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modificadores, celda.center());
    }
};

QTEST_MAIN(GuardarTrasEditarTest)
#include "GuardarTrasEditar_test.moc"
