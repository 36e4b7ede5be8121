#include "core/ui/TMainForm.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"
#include "tests/editing/ui/RejillasMarco.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

bool Pregunto(const std::vector<std::string>& preguntas, const char* trozo)
{
    return std::any_of(preguntas.begin(), preguntas.end(), [trozo](const std::string& p) {
        return p.find(trozo) != std::string::npos;
    });
}

// Answers Sí to deleting a row ("¿Borrar registro actual?", and when lines
// use it, "… Si lo borra, será eliminado de ellas …") and No to everything
// else.
class UsuarioQueBorra : public InterlocutorSinCajas
{
public:
    Respuesta PreguntarSiNo(Titulo titulo, std::string_view texto) override
    {
        InterlocutorSinCajas::PreguntarSiNo(titulo, texto);
        const bool borrar = texto.find("Borrar registro") != std::string_view::npos
                            || texto.find("Si lo borra") != std::string_view::npos;
        return borrar ? Respuesta::Si : Respuesta::No;
    }
};

} // namespace

// Right after the data were saved, the program asks about unsaved work only
// when there is some: walking the data pages, entering the timetable,
// closing the program or starting a generation asks nothing; a change made
// after the save still asks.
class TrasSalvarTest : public ProgramaPrueba<UsuarioQueBorra>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ArrancarConEjemplo());
        m_programa->Ventana().resize(1280, 800);
    }
    void cleanup() { Limpiar(); }

    // The save is made with the lines as opened, or after a line's sessions
    // were changed: the file then holds the sessions brought up to date,
    // and entering the timetable brings the model to the same.
    void SalirSinPreguntar_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("lineaCambiada");
        QTest::newRow("Salvar datos") << "MSalvarDatos" << false;
        QTest::newRow("Salvar datos como") << "MSalvarDatosComo" << false;
        QTest::newRow("Salvar datos tras cambiar una línea") << "MSalvarDatos" << true;
        QTest::newRow("Salvar datos como tras cambiar una línea") << "MSalvarDatosComo" << true;
    }
    void SalirSinPreguntar()
    {
        QFETCH(QString, orden);
        QFETCH(bool, lineaCambiada);
        if (lineaCambiada)
            CambiarLinea();
        Salvar(orden, lineaCambiada);
        // Browsing after the save: other data pages, then the timetable.
        IrAPagina("TabProfes");
        IrAPagina("TabAsig");
        EntrarEnLaSolucion();
        QVERIFY(CorrerLoEncolado());
        QVERIFY2(!DatosModificados && !SolucionModificada, "marcados tras mirar");

        m_programa->Ventana().close();
        QCOMPARE(m_usuario->preguntas, std::vector<std::string>{});
        QVERIFY(!m_programa->Ventana().isVisible());
    }

    // A line's hours typed after the save: Salir asks.
    void UnCambioTrasSalvarPregunta()
    {
        Salvar("MSalvarDatos");
        QVERIFY(FilaDeLinea([](const RegAsig& a) { return a.NALUM == 25; }) >= 0);
        Escribir("NALUM", "26");
        m_programa->Ventana().close();
        QVERIFY(Pregunto(m_usuario->preguntas, "ha sido modificado"));
    }

    // The last row of each list page deleted with Ctrl+Supr after the save:
    // Salir asks.
    void UnBorradoTrasSalvarPregunta_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::newRow("Nombres de asig") << "TabNomAsg" << "DBGridNomAsg";
        QTest::newRow("Profes.") << "TabProfes" << "DBGridProf";
        QTest::newRow("Grupos") << "TabGrupos" << "DBGridGrup";
        QTest::newRow("Aulas") << "TabAulas" << "DBGridAula";
    }
    void UnBorradoTrasSalvarPregunta()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        Salvar("MSalvarDatos");
        IrAPagina(pagina.toLatin1().constData());
        QTableView* grid = RejillaDe(m_programa->Ventana().MarcoDatos(), rejilla.toLatin1().constData());
        QVERIFY(grid);
        const int columna = ColumnaDeRejilla(grid, "ABREV");
        QVERIFY(columna >= 0);
        const int filas = grid->model()->rowCount();
        const QModelIndex ultima = grid->model()->index(filas - 1, columna);
        grid->scrollTo(ultima);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(ultima).center());
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QTRY_COMPARE(grid->model()->rowCount(), filas - 1);
        QVERIFY(Pregunto(m_usuario->preguntas, "Borrar registro"));
        m_usuario->preguntas.clear();

        m_programa->Ventana().close();
        QVERIFY(Pregunto(m_usuario->preguntas, "ha sido modificado"));
    }

    // Generar right after the save does not offer to save the solution.
    void GenerarSinPreguntar_data()
    {
        QTest::addColumn<bool>("lineaCambiada");
        QTest::newRow("sin cambios") << false;
        QTest::newRow("tras cambiar una línea") << true;
    }
    void GenerarSinPreguntar()
    {
        QFETCH(bool, lineaCambiada);
        if (lineaCambiada)
            CambiarLinea();
        Salvar("MSalvarDatos", lineaCambiada);
        EntrarEnLaSolucion();
        QVERIFY(CorrerLoEncolado());
        GenerarYParar();
        QVERIFY2(!Pregunto(m_usuario->preguntas, "han sido modificada"),
                 m_usuario->preguntas.empty() ? "" : m_usuario->preguntas.front().c_str());
    }

private:
    // Two sessions of an hour of EF1 with 1A made one of two hours, with
    // the sessions brought up to date automatically.
    void CambiarLinea()
    {
        if (!ReorganizarAuto)
            Accion("MReorganizarAutomat")->trigger();
        QVERIFY(ReorganizarAuto);
        QVERIFY(FilaDeLinea([](const RegAsig& a) {
                    return TextoDe(a.ASIG) == "EF1" && TextoDe(a.GRUP) == "1A"
                           && TextoDe(a.PROF) == "AVL";
                })
                >= 0);
        Escribir("SESI", "2");
        QVERIFY(HorarioPorActualizar());
    }

    // A save after the line change tells what its rebuild took out (the two
    // placed sessions of the line); otherwise it says nothing.
    void Salvar(const QString& orden, bool lineaCambiada = false)
    {
        if (orden == "MSalvarDatosComo") {
            const auto elegido = ElegirFichero(m_casa->Ruta() / "COPIA.DAT");
            Accion("MSalvarDatosComo")->trigger();
            QVERIFY(*elegido);
            QVERIFY(std::filesystem::exists(m_casa->Ruta() / "COPIA.DAT"));
        } else {
            Accion("MSalvarDatos")->trigger();
        }
        QVERIFY(Reactivar());
        QVERIFY(CorrerLoEncolado());
        QVERIFY(!DatosModificados && !SolucionModificada);
        QCOMPARE(m_usuario->avisos.size(), lineaCambiada ? 1u : 0u);
        if (lineaCambiada)
            QVERIFY(m_usuario->avisos.front().starts_with("Sesiones quitadas"));
        m_usuario->avisos.clear();
    }

    void IrAPagina(const char* nombre)
    {
        QWidget* marco = m_programa->Ventana().MarcoDatos();
        auto* paginas = Hijo<QTabWidget>(marco, "PageControl");
        const int indice = paginas->indexOf(Hijo<QWidget>(marco, nombre));
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                          paginas->tabBar()->tabRect(indice).center());
        QTRY_COMPARE(paginas->currentIndex(), indice);
        QVERIFY(CorrerLoEncolado());
    }
};

QTEST_MAIN(TrasSalvarTest)
#include "TrasSalvar_test.moc"
