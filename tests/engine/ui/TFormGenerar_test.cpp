#include "engine/ui/TFormGenerar.h"

#include "engine/ui/AnfitrionDialogo.h"
#include "engine/ui/ArbolCondiciones.h"
#include "engine/ui/Cronometro.h"
#include "engine/ui/InstalarGenerar.h"

#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"
#include "engine/Generacion.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "tables/DataMod.h"

#include "bench/EscuelaSintetica.h"
#include "bench/GeneracionSinVentana.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Medidas.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Parametros.h"
#include "core/ParametrosGeneracion.h"
#include "core/Programa.h"
#include "core/ui/TMainForm.h"

#include "tests/engine/ui/GeneracionPrueba.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/ModeloAMano.h"
#include "tests/comun/PruebaQt.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QSlider>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The stopwatches' clock: it moves only when a test moves it.
double Ahora = 1000;
double RelojFalso()
{
    return Ahora;
}

// A run from the menu draws its seed from the clock, as the program does; a
// test that pins where the run leaves the sessions gives it one before
// "Generar".
void FijarSemilla(TFormGenerar& dialogo, std::uint32_t semilla)
{
    EstadoBusqueda& busqueda = dialogo.Busqueda();
    busqueda.Semilla = semilla;
    busqueda.Aleatorio.seed(semilla);
}

// Every parameter the tree sets, in a fixed order, to compare at once.
QList<int> Parametros()
{
    return {NivPonderIni, NivPonder,         NivAlterIni,    NivAlter,     NivContigIni,
            NivContig,    NivPreferIni,      NivPrefer,      NivProhib,    MostrarCambiosOpt,
            PondAlta,     SesionesMitadHora, EdificioCortes, MinSesProfOpt};
}

// Gives the first row of subjects of teachers one group more than its
// lines take, which the data checks refuse.
void RepartoIncoherente()
{
    for (int q = 0; q < NumAsigProf; ++q)
        if (VecAsigProf[q].Id != Ninguno) {
            ++VecAsigProf[q].NGR[0];
            return;
        }
}

struct LineaEscuela
{
    const char* asig;
    const char* grup;
    const char* prof;
    const char* aula = "";
    const char* sesi;
    const char* nhoras = "";
    const char* sesicon = "";
    int ncon = Ninguno, nconflex = Ninguno, nivel = Ninguno;
};

// A school that fills its week: one group with a session of each of two
// subjects a day, over five days of two hours, each subject with its own
// teacher. Monday's first hour is prohibited to both teachers, so one of
// Monday's sessions can only stand on a prohibited cell; the data checks
// find nothing wrong, each teacher having cells enough. Answers 1 when built.
int EscuelaConLunesProhibido()
{
    if (!VecAsig)
        return 0;
    InicializarDatos();
    InicializarSolucion(1);
    NumDias = 5;
    NumHoras = 2;
    for (int& corte : Cortes)
        corte = 0;
    CalcularBloques();
    const int g = Entidad(VecGrup, NumGrup, "1A");
    CopiarTexto(VecGrup[g].TURNO, "M");
    CopiarTexto(VecGrup[g].NIVEL, "1ESO");
    CopiarTexto(VecGrup[g].CURSO, "1");
    CopiarTexto(VecGrup[g].GRUPO, "A");
    for (const auto& [asig, prof] : {std::pair{"MAT", "P1"}, std::pair{"LEN", "P2"}}) {
        NomAsg(asig);
        const int p = Entidad(VecProf, NumProf, prof);
        VecProf[p].MAXHDIA = 2;
        std::memset(VecProf[p].Preferencias, '.', static_cast<std::size_t>(CeldasSemana()));
        VecProf[p].Preferencias[0] = VecProf[p].Preferencias[1] = 'x';
        AnadirLinea(
            LineaEscuela{.asig = asig, .grup = "1A", .prof = prof, .sesi = "11111", .nhoras = "5"});
    }
    UsarMediasHoras = 0;
    HaySolucion = false;
    HayDatos = true;
    DatosModificados = SolucionModificada = false;
    return 1;
}

} // namespace

// Drives the generation dialog as a user does: options in the tree, the
// buttons, and the one-second timer fired by hand against a clock the test
// moves.
class TFormGenerarTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_casa = std::make_unique<CarpetaTemporal>();
        FijarCasa(m_casa->Ruta());
        CarpetaPrograma = m_casa->Ruta().string();
        QVERIFY(ReservarMemoria() == 1);
        InicializarSolucion(1);
        m_dm = std::make_unique<TDataMod>(m_casa->Ruta(), m_usuario);
        QCOMPARE(m_dm->CrearTablas(m_usuario), 1);
        ParametrosIniciales();
        UsarMediasHoras = 1;
        ModoGenerar = "PonerTodas";
        GeneracionEnCurso = false;
        HayErrores = 0;
        Ahora = 1000;
    }
    void cleanup()
    {
        m_dialogo.reset();
        m_dm.reset();
        LiberarMemoria();
        m_casa.reset();
        GeneracionEnCurso = false;
    }

    void OpcionAParametrosYDeVuelta_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QList<int>>("esperado");
        // Pond(ini, tope) Alter Contig Prefer Prohib MostrarCambios PondAlta
        // MitadHora Edificio MinSes
        auto p = [](QList<int> cambios) {
            QList<int> v{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, '?', 0, 1, 0};
            for (int k = 0; k + 1 < cambios.size(); k += 2)
                v[cambios[k]] = cambios[k + 1];
            return v;
        };
        QTest::newRow("PonderacionSi") << 0 << 1 << "PonerTodas" << p({1, 1});
        QTest::newRow("PonderacionObligatoria") << 0 << 2 << "PonerTodas" << p({0, 1, 1, 1});
        QTest::newRow("AlternanciaSi") << 1 << 1 << "PonerTodas" << p({3, 2});
        QTest::newRow("AlternanciaObligatoria") << 1 << 2 << "PonerTodas" << p({2, 2, 3, 2});
        QTest::newRow("ContiguidadSiAlPoner") << 2 << 1 << "PonerNoColocadas" << p({5, 2});
        QTest::newRow("ContiguidadSiAlMover") << 2 << 1 << "MoverNoCondic" << p({4, 1, 5, 2});
        QTest::newRow("ContiguidadObligatoria") << 2 << 2 << "PonerTodas" << p({4, 2, 5, 2});
        QTest::newRow("PreferenciasObligatoria") << 3 << 2 << "PonerTodas" << p({6, 1, 7, 1});
        QTest::newRow("ProhibicionesNo") << 4 << 0 << "PonerTodas" << p({8, 0});
        QTest::newRow("MostrarCambiosSi") << 5 << 1 << "PonerTodas" << p({9, 1});
        QTest::newRow("PonderacionAltaAlPrincipio") << 6 << 1 << "PonerTodas" << p({10, 'P'});
        QTest::newRow("PonderacionAltaAlternas") << 6 << 3 << "PonerTodas" << p({10, 'A'});
        QTest::newRow("MitadDeHoraSi") << 7 << 1 << "PonerTodas" << p({11, 1});
        QTest::newRow("EdificioNo") << 8 << 0 << "PonerTodas" << p({12, 0});
        QTest::newRow("MinimoDeSesionesSi") << 9 << 1 << "MoverMarcadas" << p({13, 1});
    }

    // An option checked in the tree reaches its parameters, and a dialog
    // opened afterwards shows the same option checked ("Obligatoria"
    // survives closing and opening).
    void OpcionAParametrosYDeVuelta()
    {
        QFETCH(int, grupo);
        QFETCH(int, opcion);
        QFETCH(QString, modo);
        QFETCH(QList<int>, esperado);
        ModoGenerar = modo.toStdString();
        Abrir();
        QTreeWidgetItem* nodo = Grupo(grupo);
        QVERIFY(nodo);
        nodo->child(opcion)->setCheckState(0, Qt::Checked);
        for (int o = 0; o < nodo->childCount(); ++o)
            QCOMPARE(nodo->child(o)->checkState(0) == Qt::Checked, o == opcion);

        m_dialogo->LeerCondiciones();
        QCOMPARE(Parametros(), esperado);

        m_dialogo->reject();
        m_dialogo.reset();
        QCOMPARE(Parametros(), esperado);
        Abrir();
        QCOMPARE(OpcionMarcada(Grupo(grupo)), opcion);
    }

    void GrupoSinOpcionMarcadaConservaSusParametros()
    {
        NivPreferIni = NivPrefer = 1;
        Abrir();
        QTreeWidgetItem* preferencias = Grupo(3);
        preferencias->child(2)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(OpcionMarcada(preferencias), -1);
        m_dialogo->LeerCondiciones();
        QCOMPARE(NivPreferIni, 1);
        QCOMPARE(NivPrefer, 1);
    }

    void SinMediasHorasSiempreNo()
    {
        UsarMediasHoras = 0;
        SesionesMitadHora = 1;
        Abrir();
        Grupo(7)->child(1)->setCheckState(0, Qt::Checked);
        m_dialogo->LeerCondiciones();
        QCOMPARE(SesionesMitadHora, 0);
        QCOMPARE(OpcionMarcada(Grupo(7)), 0);
    }

    void MostrarCambiosPasaAGeneracionAvanzada()
    {
        Abrir();
        auto* avanzada = m_dialogo->findChild<QCheckBox*>("CBGenAvanzada");
        auto* configuraciones = m_dialogo->findChild<QPushButton*>("BConfGenAv");
        QVERIFY(!avanzada->isChecked());
        QVERIFY(!configuraciones->isVisible());
        QCOMPARE(m_tree->height(), 177);

        Grupo(5)->child(1)->setCheckState(0, Qt::Checked);
        m_dialogo->LeerCondiciones();

        QVERIFY(avanzada->isChecked());
        QCOMPARE(GenAvanzada, 1);
        QVERIFY(configuraciones->isVisible());
        QVERIFY(Hijo<QWidget>(m_dialogo, "wwDBNavigatorConfGen")->isVisible());
        QCOMPARE(m_tree->height(), 144);
        // The tree was loaded again and shows what was just read.
        QCOMPARE(OpcionMarcada(Grupo(5)), 1);
    }

    void LosGruposSeEncuentranPorSuDatoYNoPorSuTitulo()
    {
        Abrir();
        QCOMPARE(m_tree->topLevelItemCount(), 10);
        for (int g = 0; g < 10; ++g) {
            QTreeWidgetItem* nodo = m_tree->topLevelItem(g);
            QCOMPARE(nodo->data(0, Qt::UserRole).toString(),
                     QString::fromUtf8(GruposCondiciones[g]));
            // Without a language file the caption is the Spanish default.
            QCOMPARE(nodo->text(0), QString::fromUtf8(GruposCondiciones[g]));
            nodo->setText(0, QStringLiteral("Translated"));
        }
        QCOMPARE(GrupoCondicion(*m_tree, QStringLiteral("contigüidad")), m_tree->topLevelItem(2));
        QVERIFY(!GrupoCondicion(*m_tree, QStringLiteral("Translated")));
    }

    // Starting a stopped stopwatch counts from zero again; starting a
    // running one changes nothing, so the first session also counts the
    // time before "Generar".
    void CronometroArrancaDeCeroSoloSiEstabaParado()
    {
        Cronometro crono(RelojFalso);
        crono.Iniciar();
        Ahora += 5;
        crono.Iniciar();
        QCOMPARE(crono.Lectura(), 5.0);
        crono.Parar();
        Ahora += 7;
        QCOMPARE(crono.Lectura(), 5.0);
        crono.Iniciar();
        Ahora += 2;
        QCOMPARE(crono.Lectura(), 2.0);
    }

    // A partial run the preparation refuses closes the dialog from inside
    // "Generar", the one way a run may close it.
    void PreparacionRechazadaCierraElDialogo()
    {
        Abrir();
        ModoGenerar = "PonerNoColocadas";
        HaySolucion = false;
        m_usuario.avisos.clear();
        m_usuario.exclamaciones = 0;
        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);
        QVERIFY(!m_dialogo->isVisible());
        QCOMPARE(m_dialogo->result(), int(QDialog::Rejected));
        QCOMPARE(m_usuario.avisos,
                 std::vector<std::string>{Utf8AAnsi("No hay solución en memoria.")});
        QCOMPARE(m_usuario.exclamaciones, 1);
        QVERIFY(!m_dialogo->EnMarcha());
        QVERIFY(!GeneracionEnCurso);
    }

    // "Parar" in the middle of a run: idle buttons, the cannot-place banner,
    // no automatic restart however long one waits, the dialog cannot be
    // left; "Generar" resumes and, with the restarts after each session the
    // search gives up, the run reaches its end and writes the backup copy.
    void PararYReanudarHastaElFin()
    {
        Escuela();
        Abrir();
        SinCompletar();
        bool parado = false;
        bool seQuedo = false;
        m_dialogo->Anfitrion().AlSondear = [&] {
            if (parado || m_busqueda.NumEvaluaciones < 300)
                return;
            parado = true;
            m_dialogo->BSalirClick();
            seQuedo = m_dialogo->isVisible() && GeneracionEnCurso;
            QTest::mouseClick(Boton("BParar"), Qt::LeftButton);
        };
        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);

        QVERIFY(parado);
        QVERIFY(seQuedo);
        QVERIFY(!GeneracionEnCurso);
        QVERIFY(Inactivo());
        QVERIFY(Banner().contains(QStringLiteral("NO PUEDO COLOCAR")));
        QCOMPARE(m_busqueda.ParadaUsuario, 1);
        const long long evaluaciones = m_busqueda.NumEvaluaciones;
        const QString banner = Banner();
        Ahora += 60;
        m_dialogo->Timer1Timer();
        QCOMPARE(m_busqueda.NumEvaluaciones, evaluaciones);
        QCOMPARE(Banner(), banner);
        QVERIFY(Inactivo());

        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);
        QVERIFY(m_busqueda.NumEvaluaciones > evaluaciones);
        QVERIFY(HastaElFin());
        QVERIFY(Inactivo());
        QVERIFY(fs::exists(fs::path(CarpetaPrograma) / (NombreRespaldo + ".DAT")));
        QVERIFY(DatosModificados);
        QVERIFY(ComprobarHorario({}, false).valido);
    }

    // After a run every display of the dialog shows its text whole, none
    // overlaps another control, each level in use stands on its group's
    // row, no caption of the tree is cut, and the dialog fits on the small
    // screens of 1280x800 and 1366x768.
    void TrasUnaEjecucionTodoEnteroYEnSuSitio()
    {
        Escuela();
        Abrir();
        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);
        QVERIFY(HastaElFin());
        QTRY_VERIFY(Inactivo());

        const QRect dialogo = m_dialogo->rect();
        QVERIFY(dialogo.width() <= 1280 && dialogo.height() <= 768 - 60);
        QList<QWidget*> controles;
        for (QWidget* w : m_dialogo->findChildren<QWidget*>())
            if (w->isVisibleTo(m_dialogo.get()) && w->parentWidget()
                && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)
                    || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTreeView*>(w)
                    || qobject_cast<QSlider*>(w) || qobject_cast<QLCDNumber*>(w))
                && !qobject_cast<QTreeView*>(w->parentWidget()->parentWidget())
                && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                controles << w;
        auto sitio = [this](QWidget* w) {
            return QRect(w->mapTo(m_dialogo.get(), QPoint(0, 0)), w->size());
        };
        for (QWidget* w : controles) {
            QVERIFY2(dialogo.contains(sitio(w)), qPrintable(w->objectName()));
            if (auto* etiqueta = qobject_cast<QLabel*>(w); etiqueta && !etiqueta->wordWrap())
                for (const QString& linea : etiqueta->text().split('\n'))
                    QVERIFY2(etiqueta->fontMetrics().horizontalAdvance(linea)
                                 <= etiqueta->contentsRect().width(),
                             qPrintable(etiqueta->objectName() + ": " + linea));
            for (QWidget* otro : controles)
                if (otro != w && !w->isAncestorOf(otro) && !otro->isAncestorOf(w))
                    QVERIFY2(!sitio(w).intersects(sitio(otro)),
                             qPrintable(w->objectName() + " / " + otro->objectName()));
        }
        const char* niveles[] = {"labPond", "labAlter", "labContig", "labPrefer", "labProhib"};
        for (int g = 0; g < 5; ++g) {
            auto* nivel = m_dialogo->findChild<QLabel*>(niveles[g]);
            QVERIFY2(nivel->isVisible() && !nivel->text().isEmpty(), niveles[g]);
            const QRect fila = m_tree->visualItemRect(Grupo(g));
            const int centro = m_tree->viewport()->mapTo(m_dialogo.get(), fila.center()).y();
            QVERIFY2(std::abs(sitio(nivel).center().y() - centro) <= 1, niveles[g]);
        }
        QVERIFY(m_tree->header()->sectionSize(0) <= m_tree->viewport()->width());
    }

    void ReinicioAutomatico_data()
    {
        QTest::addColumn<int>("modoPoner");
        QTest::addColumn<int>("paradaUsuario");
        QTest::addColumn<double>("espera");
        QTest::addColumn<bool>("reinicia");
        QTest::newRow("ColocandoAntesDeDiezSegundos") << 1 << 0 << 9.5 << false;
        QTest::newRow("ColocandoPasadosDiezSegundos") << 1 << 0 << 10.5 << true;
        QTest::newRow("MoviendoAntesDeUnSegundo") << 0 << 0 << 0.5 << false;
        QTest::newRow("MoviendoPasadoUnSegundo") << 0 << 0 << 1.5 << true;
        QTest::newRow("ParadoPorElUsuario") << 1 << 1 << 100.0 << false;
    }

    // After a session the search gave up, the timer resumes the run once
    // the delay of the mode has passed, never after a stop by the user.
    void ReinicioAutomatico()
    {
        QFETCH(int, modoPoner);
        QFETCH(int, paradaUsuario);
        QFETCH(double, espera);
        QFETCH(bool, reinicia);
        Escuela();
        Abrir();
        SinCompletar();
        // The school can be placed whole: the search is made to give one
        // session up, as it does when no position is left for it.
        bool abandonada = false;
        m_dialogo->Anfitrion().AlSondear = [&] {
            if (!abandonada && m_busqueda.NumEvaluaciones >= 50) {
                abandonada = true;
                m_busqueda.EstadoParada = Parada::Parar;
            }
        };
        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);
        m_dialogo->Anfitrion().AlSondear = nullptr;
        QVERIFY(m_busqueda.InstanteReinicio != 0);
        QVERIFY(Banner().contains(QStringLiteral("NO PUEDO COLOCAR")));
        QVERIFY(Inactivo());

        m_busqueda.ModoPoner = modoPoner;
        m_busqueda.ParadaUsuario = paradaUsuario;
        const double armado = m_busqueda.InstanteReinicio;
        const long long evaluaciones = m_busqueda.NumEvaluaciones;
        Ahora += espera;
        m_dialogo->Timer1Timer();
        QCOMPARE(m_busqueda.NumEvaluaciones != evaluaciones
                     || m_busqueda.InstanteReinicio != armado,
                 reinicia);
        QVERIFY(!GeneracionEnCurso);
    }

    void LimiteDeTiempoPorSesion_data()
    {
        QTest::addColumn<int>("minutos");
        QTest::addColumn<double>("avance");
        QTest::addColumn<bool>("salta");
        QTest::newRow("SinLimiteNuncaSalta") << 0 << 7200.0 << false;
        QTest::newRow("UnMinutoAunNoPasado") << 1 << 59.0 << false;
        QTest::newRow("UnMinutoPasado") << 1 << 61.0 << true;
    }

    // The timer skips a session that takes longer than the limit; the run
    // goes on with the next one.
    void LimiteDeTiempoPorSesion()
    {
        QFETCH(int, minutos);
        QFETCH(double, avance);
        QFETCH(bool, salta);
        Escuela();
        Abrir();
        Hijo<QSpinBox>(m_dialogo, "EdTiempoMaxSesion")->setValue(minutos);
        int sesion = -1;
        Parada estado = Parada::EnMarcha;
        bool siguio = false;
        double segundosAlSeguir = -1;
        m_dialogo->Anfitrion().AlSondear = [&] {
            if (sesion < 0 && m_busqueda.NumEvaluaciones >= 50) {
                sesion = m_busqueda.SesionActual;
                Ahora += avance;
                m_dialogo->Timer1Timer();
                estado = m_busqueda.EstadoParada;
                return;
            }
            if (sesion >= 0 && !siguio && m_busqueda.SesionActual < sesion) {
                siguio = true;
                segundosAlSeguir = m_dialogo->CronoSesion().Lectura();
                // Running again, then stopped to end the test.
                QVERIFY(!Boton("BParar")->isHidden());
                QTest::mouseClick(Boton("BParar"), Qt::LeftButton);
            }
        };
        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);
        QVERIFY(sesion >= 0);
        QCOMPARE(estado == Parada::Saltar, salta);
        if (salta) {
            QVERIFY(siguio);
            // The next session starts with a fresh minute.
            QCOMPARE(segundosAlSeguir, 0.0);
        }
    }

    // The limit counts for the first session from the dialog's opening, but
    // an idle dialog never skips: the next "Generar" still starts afresh.
    void ElLimiteNoActuaSinGenerar()
    {
        Escuela();
        Abrir();
        Hijo<QSpinBox>(m_dialogo, "EdTiempoMaxSesion")->setValue(1);
        m_dialogo->LeerCondiciones();
        Ahora += 120;
        m_dialogo->Timer1Timer();
        QCOMPARE(m_busqueda.EstadoParada, Parada::EnMarcha);
        QVERIFY(Inactivo());
        std::optional<Parada> estado;
        m_dialogo->Anfitrion().AlSondear = [&] {
            if (estado)
                return;
            m_dialogo->Timer1Timer();
            estado = m_busqueda.EstadoParada;
            QTest::mouseClick(Boton("BParar"), Qt::LeftButton);
        };
        QTest::mouseClick(Boton("BGenerar"), Qt::LeftButton);
        QVERIFY(estado == Parada::Saltar);
        // The run began from the start: the stacking made the parts anew.
        QVERIFY(SolucionOrganizada);
    }

    // The main window's command opens the dialog over the data frame's
    // tables; the run is stopped, resumed and finished through the dialog;
    // the main window refuses to close meanwhile; after the dialog no second
    // solution window opens.
    void PonerTodasDesdeElMenu()
    {
        std::unique_ptr<TMainForm> propia = VentanaConEscuela();
        QVERIFY(propia);
        TMainForm& ventana = *propia;
        QCOMPARE(ventana.NumMarcosSoluc(), 1);

        auto* ponerTodas = ventana.findChild<QAction*>("MPonerTodas");
        QVERIFY(!ponerTodas->isEnabled());
        InstalarGenerar(ventana, *m_dm, m_usuario);
        for (const char* nombre :
             {"MPonerTodas", "MPonerNoColocadas", "MPonerEditada", "MMoverNoCondic",
              "MMoverMarcadas", "MMoverEditada", "MReorganizarSistema"})
            QVERIFY2(ventana.findChild<QAction*>(nombre)->isEnabled(), nombre);

        DatosModificados = true;
        TFormGenerar::FijarRelojPorDefecto(RelojFalso);
        bool visto = false, parado = false, cerroVentana = true, inactivo = false;
        bool sinReinicio = false, fin = false;
        QTimer::singleShot(0, [&] {
            TFormGenerar* dialogo = DialogoGenerar();
            if (!dialogo)
                return;
            visto = dialogo->isVisible() && dialogo->isModal();
            auto boton = [dialogo](const char* nombre) {
                return dialogo->findChild<QPushButton*>(nombre);
            };
            dialogo->Anfitrion().AlSondear = [&] {
                if (parado || dialogo->Busqueda().NumEvaluaciones < 300)
                    return;
                parado = true;
                cerroVentana = ventana.close();
                QTest::mouseClick(boton("BParar"), Qt::LeftButton);
            };
            QTest::mouseClick(boton("BGenerar"), Qt::LeftButton);
            inactivo = !boton("BGenerar")->isHidden() && boton("BParar")->isHidden();
            const long long evaluaciones = dialogo->Busqueda().NumEvaluaciones;
            Ahora += 30;
            dialogo->Timer1Timer();
            sinReinicio = dialogo->Busqueda().NumEvaluaciones == evaluaciones;
            QTest::mouseClick(boton("BGenerar"), Qt::LeftButton);
            for (int k = 0; k < 500 && dialogo->Busqueda().InstanteReinicio != 0; ++k) {
                Ahora += 11;
                dialogo->Timer1Timer();
            }
            fin = Hijo<QLabel>(dialogo, "labTextoGen")->text().contains("F I N");
            QTest::mouseClick(boton("BSalir"), Qt::LeftButton);
        });
        ponerTodas->trigger();
        TFormGenerar::FijarRelojPorDefecto({});

        QVERIFY(visto);
        QVERIFY(parado);
        QVERIFY(!cerroVentana);
        QVERIFY(inactivo);
        QVERIFY(sinReinicio);
        QVERIFY(fin);
        QVERIFY(DialogoGenerar() == nullptr);
        QVERIFY(!GeneracionEnCurso);
        QCOMPARE(ModoGenerar, std::string("PonerTodas"));
        QVERIFY(fs::exists(fs::path(CarpetaPrograma) / (NombreRespaldo + ".DAT")));
        QVERIFY(DatosModificados);
        QVERIFY(SolucionModificada);
        QCOMPARE(ventana.NumMarcosSoluc(), 1);
        QVERIFY(ComprobarHorario({}, false).valido);
    }

    void SesionesEnCeldasProhibidasAlFinal_data()
    {
        QTest::addColumn<bool>("avanzada");
        QTest::addColumn<bool>("completar");
        QTest::addColumn<QStringList>("avisos"); // the banner's last lines
        QTest::addColumn<int>("noColocadas");
        QTest::newRow("AvanzadaLasUsa")
            << true << false << QStringList{"Sesiones en celdas prohibidas: 1"} << 0;
        QTest::newRow("NormalNoLasUsa") << false << false << QStringList{} << 1;
        // "Completar con búsqueda exacta" as the dialog opens it (on): no
        // move places the session either, the timetable stays valid, and
        // the end of the run says what the step did and that the session
        // cannot stand, and why: the group's ten hours hold the ten
        // sessions, and its teachers cannot teach Monday's first (a text
        // ending in "..." is the start of the line). Which rules the reason
        // names, each of them needed, depends on where the search left the
        // other sessions: the run's seed is fixed (FijarSemilla).
        QTest::newRow("CompletarDiceLoQueHizo")
            << false << true
            << QStringList{"Búsqueda exacta: 0 sesiones colocadas, 0 sesiones movidas.",
                           "La sesión MAT 1A P1 1.0 no cabe en ningún sitio por las horas de "
                           "1A (Lunes..."}
            << 1;
    }

    // "Todas las sesiones" from the menu on a school whose teachers cannot
    // teach Monday's first hour, which their group needs: the advanced
    // generation weighs the prohibited cell and puts one of Monday's
    // sessions there, and the end of the run says so under "F I N"; the
    // normal one, with "Prohibiciones" at "Si", leaves it unplaced and says
    // nothing of prohibited cells.
    void SesionesEnCeldasProhibidasAlFinal()
    {
        QFETCH(bool, avanzada);
        QFETCH(bool, completar);
        QFETCH(QStringList, avisos);
        QFETCH(int, noColocadas);
        std::unique_ptr<TMainForm> ventana = VentanaConEscuela(true, EscuelaConLunesProhibido);
        QVERIFY(ventana);
        InstalarGenerar(*ventana, *m_dm, m_usuario);
        TFormGenerar::FijarRelojPorDefecto(RelojFalso);
        QString banner;
        QTimer::singleShot(0, [&] {
            TFormGenerar* dialogo = DialogoGenerar();
            if (!dialogo)
                return;
            auto* casilla = dialogo->findChild<QCheckBox*>("CBGenAvanzada");
            if (casilla->isChecked() != avanzada)
                QTest::mouseClick(casilla, Qt::LeftButton);
            // The search's own end is pinned with the exact completion,
            // on by default, cleared.
            auto* casillaCompletar = dialogo->findChild<QCheckBox*>("CBCompletarExacta");
            if (casillaCompletar->isChecked() != completar)
                QTest::mouseClick(casillaCompletar, Qt::LeftButton);
            FijarSemilla(*dialogo, 1);
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BGenerar"), Qt::LeftButton);
            for (int k = 0; k < 500 && dialogo->Busqueda().InstanteReinicio != 0; ++k) {
                Ahora += 11;
                dialogo->Timer1Timer();
            }
            banner = Hijo<QLabel>(dialogo, "labTextoGen")->text();
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        });
        ventana->findChild<QAction*>("MPonerTodas")->trigger();
        TFormGenerar::FijarRelojPorDefecto({});
        GenAvanzada = 0;

        QVERIFY2(banner.contains(QStringLiteral("F I N")), qPrintable(banner));
        QStringList lineas = banner.split('\n');
        for (QString& linea : lineas)
            linea = linea.trimmed();
        if (avisos.isEmpty())
            QVERIFY2(lineas.last().contains(QStringLiteral("F I N")), qPrintable(banner));
        else {
            QStringList finales = lineas.mid(lineas.size() - avisos.size());
            for (int k = 0; k < avisos.size(); ++k)
                if (avisos[k].endsWith("...") && finales[k].startsWith(avisos[k].chopped(3)))
                    finales[k] = avisos[k];
            QCOMPARE(finales, avisos);
            if (completar)
                QVERIFY2(lineas.last().contains(
                             QStringLiteral("las horas prohibidas de P1, P2 (Lunes)")),
                         qPrintable(lineas.last()));
        }
        QCOMPARE(ContarNoColocadas(), noColocadas);
        const ComprobacionHorario c = ComprobarHorario({}, avanzada);
        QVERIFY(c.valido);
        QCOMPARE(c.celdasZ, 0);
    }

    void VentanaDeSolucionTrasElDialogo_data()
    {
        QTest::addColumn<bool>("conErrores");
        QTest::addColumn<bool>("yaAbierta");
        QTest::addColumn<int>("ventanas");
        QTest::newRow("SinErroresNiVentanaAbreUna") << false << false << 1;
        QTest::newRow("ConUnaAbiertaNoAnadeOtra") << false << true << 1;
        QTest::newRow("ConErroresNoAbreNinguna") << true << false << 0;
    }

    // After the dialog a solution window opens only when the data checks
    // found no error and none is open; leaving at once runs nothing.
    void VentanaDeSolucionTrasElDialogo()
    {
        QFETCH(bool, conErrores);
        QFETCH(bool, yaAbierta);
        QFETCH(int, ventanas);
        std::unique_ptr<TMainForm> ventana = VentanaConEscuela(!conErrores);
        QVERIFY(ventana);
        if (!yaAbierta)
            ventana->CerrarMarcosSoluc();
        bool salio = false;
        long long evaluaciones = -1;
        QTimer::singleShot(0, [&] {
            TFormGenerar* dialogo = DialogoGenerar();
            if (!dialogo)
                return;
            evaluaciones = dialogo->Busqueda().NumEvaluaciones;
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
            salio = true;
        });
        EjecutarGenerar(*ventana, *m_dm, m_usuario, "PonerNoColocadas");
        QVERIFY(salio);
        QCOMPARE(HayErrores != 0, conErrores);
        QCOMPARE(ventana->NumMarcosSoluc(), ventanas);
        // The run was started afresh and nothing ran.
        QCOMPARE(evaluaciones, 0LL);
        QCOMPARE(ModoGenerar, std::string("PonerNoColocadas"));
        QVERIFY(!PreguntarComprobaciones);
    }

    void ErroresEnLosDatosSeDicen_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::newRow("TodasLasSesiones") << "MPonerTodas";
        QTest::newRow("SesionesNoColocadas") << "MPonerNoColocadas";
    }

    // With errors in the data, "Generar" runs the checks, which stop the
    // run: the dialog closes, the data frame shows the error list, and the
    // user is told why nothing was generated.
    void ErroresEnLosDatosSeDicen()
    {
        QFETCH(QString, orden);
        std::unique_ptr<TMainForm> ventana = VentanaConEscuela(false);
        QVERIFY(ventana);
        InstalarGenerar(*ventana, *m_dm, m_usuario);
        m_usuario.avisos.clear();
        bool generado = false;
        QTimer::singleShot(0, [&] {
            if (TFormGenerar* dialogo = DialogoGenerar()) {
                QTest::mouseClick(dialogo->findChild<QPushButton*>("BGenerar"), Qt::LeftButton);
                generado = true;
            }
        });
        Hijo<QAction>(ventana, qPrintable(orden))->trigger();

        QVERIFY(generado);
        QVERIFY(DialogoGenerar() == nullptr);
        QVERIFY(HayErrores);
        QVERIFY(!ventana->MarcoDatos()->isHidden());
        QCOMPARE(std::count(m_usuario.avisos.begin(), m_usuario.avisos.end(),
                            std::string("Hay errores en los datos: no se puede generar el "
                                        "horario. Est\xE1n en la lista de errores.")),
                 1);
    }

    // "Generar" on two cores starts its other worker (the program itself is
    // the first) with the command the program installed the generation
    // with: here one that fails at once, so the user is told of it. The
    // school is one whose first rung is not whole within the first round of
    // work, so that the run waits for the other worker's word and sees it
    // fail.
    void LosTrabajadoresSonLosQueSeInstalaron()
    {
        ParametrosGeneracionIniciales();
        std::unique_ptr<TMainForm> ventana =
            VentanaConEscuela(true, [] { return GenerarEscuela(NivelEscuela::L, 2); });
        QVERIFY(ventana);
        InstalarGenerar(*ventana, *m_dm, m_usuario, {"/bin/false"});
        m_usuario.avisos.clear();
        bool generado = false;
        QTimer::singleShot(0, [&] {
            TFormGenerar* dialogo = DialogoGenerar();
            if (!dialogo)
                return;
            auto* nucleos = dialogo->findChild<QSpinBox*>("EdNucleos");
            nucleos->setFocus();
            QTest::keyClick(nucleos, Qt::Key_Up);
            QTest::keyClick(nucleos, Qt::Key_Up);
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BGenerar"), Qt::LeftButton);
            generado = true;
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        });
        Hijo<QAction>(ventana, "MPonerTodas")->trigger();

        QVERIFY(generado);
        QCOMPARE(NucleosGeneracion, 2);
        QCOMPARE(std::count_if(m_usuario.avisos.begin(), m_usuario.avisos.end(),
                               [](const std::string& aviso) {
                                   return aviso.rfind("Fallaron 1 de los procesos", 0) == 0
                                          && aviso.find(": 2 (") != std::string::npos;
                               }),
                 1);
        ParametrosGeneracionIniciales();
    }

    // While a run goes on the generation commands are refused; otherwise
    // "Reorganizar sistema" rebuilds the sessions from the data.
    void ReorganizarYRechazoMientrasGenera()
    {
        std::unique_ptr<TMainForm> ventana = VentanaConEscuela();
        QVERIFY(ventana);
        InstalarGenerar(*ventana, *m_dm, m_usuario);
        // A dialog opened by mistake would wait forever: it is closed.
        QTimer::singleShot(0, [] {
            if (TFormGenerar* dialogo = DialogoGenerar())
                dialogo->reject();
        });
        GeneracionEnCurso = true;
        m_usuario.avisos.clear();
        m_usuario.preguntas.clear();
        Hijo<QAction>(ventana, "MPonerTodas")->trigger();
        Hijo<QAction>(ventana, "MReorganizarSistema")->trigger();
        QCOMPARE(m_usuario.avisos.size(), std::size_t(2));
        QCOMPARE(m_usuario.avisos[0],
                 std::string("No se puede hacer mientras se genera el horario."));
        // Nothing of the preparation ran: it would have asked about the
        // school's free texts.
        QVERIFY(m_usuario.preguntas.empty());

        GeneracionEnCurso = false;
        m_usuario.preguntas.clear();
        Hijo<QAction>(ventana, "MReorganizarSistema")->trigger();
        // The preparation of a partial placement ran: it asked about the
        // school's free texts.
        QVERIFY(!m_usuario.preguntas.empty());
        // No refusal this time (the regeneration may warn of the sessions
        // the rewritten rows added).
        QCOMPARE(std::count(m_usuario.avisos.begin(), m_usuario.avisos.end(),
                            std::string("No se puede hacer mientras se genera el horario.")),
                 2);
        QVERIFY(!GeneracionEnCurso);
        QVERIFY(!ventana->MarcoDatos()->isHidden());
    }

private:
    // The main window with the synthetic school (or the one escuela builds)
    // opened in its data frame (and a solution window); the window reserves
    // the model itself.
    std::unique_ptr<TMainForm> VentanaConEscuela(bool coherente = true, int (*escuela)() = nullptr)
    {
        m_dm.reset();
        LiberarMemoria();
        m_dm = std::make_unique<TDataMod>(m_casa->Ruta(), m_usuario);
        auto ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        if (!ventana->ModeloReservado())
            return nullptr;
        InstalarMarcoDatos(*ventana, *m_dm, m_usuario);
        if (escuela ? !escuela() : !GenerarEscuela(NivelEscuela::S, 1))
            return nullptr;
        if (!coherente)
            RepartoIncoherente();
        const std::string ruta = (m_casa->Ruta() / "ESCUELA.DAT").string();
        if (!GuardarDatos(m_usuario, ruta) || !AbrirDatosEnMarco(*ventana, *m_dm, m_usuario, ruta))
            return nullptr;
        return ventana;
    }

    void Abrir()
    {
        m_dialogo =
            std::make_unique<TFormGenerar>(m_busqueda, *m_dm, m_usuario, nullptr, RelojFalso);
        m_dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialogo.get()));
        m_tree = m_dialogo->findChild<QTreeWidget*>("TreeCondiciones");
        QVERIFY(m_tree);
    }

    // The search's own run: "Completar con búsqueda exacta", on as the
    // dialog opens, cleared (with it on, a failed session is tried again at
    // once and Parar ends the run with the best timetable found).
    void SinCompletar()
    {
        auto* casilla = m_dialogo->findChild<QCheckBox*>("CBCompletarExacta");
        QVERIFY(casilla);
        if (casilla->isChecked())
            QTest::mouseClick(casilla, Qt::LeftButton);
    }

    void Escuela()
    {
        QVERIFY(GenerarEscuela(NivelEscuela::S, 1));
        IniciarGeneracion(m_busqueda, "PonerTodas", 7);
        SolucionModificada = false;
        DatosModificados = true;
    }

    QTreeWidgetItem* Grupo(int g) const
    {
        return GrupoCondicion(*m_tree, QString::fromUtf8(GruposCondiciones[g]));
    }
    QPushButton* Boton(const char* nombre) const
    {
        return m_dialogo->findChild<QPushButton*>(nombre);
    }
    QString Banner() const { return Hijo<QLabel>(m_dialogo, "labTextoGen")->text(); }
    bool Inactivo() const
    {
        return Boton("BGenerar")->isVisible() && Boton("BSalir")->isVisible()
               && !Boton("BParar")->isVisible() && !Boton("BSigSes")->isVisible();
    }
    // Fires the timer past each restart delay until the run ends.
    bool HastaElFin()
    {
        for (int k = 0; k < 500 && m_busqueda.InstanteReinicio != 0; ++k) {
            Ahora += 11;
            m_dialogo->Timer1Timer();
        }
        return Banner().contains(QStringLiteral("F I N"));
    }

    std::unique_ptr<CarpetaTemporal> m_casa;
    std::unique_ptr<TDataMod> m_dm;
    EstadoBusqueda m_busqueda;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TFormGenerar> m_dialogo;
    QTreeWidget* m_tree = nullptr;
};

QTEST_MAIN(TFormGenerarTest)
#include "TFormGenerar_test.moc"
