#include "engine/ui/AnfitrionDialogo.h"

#include "engine/ui/InstalarGenerar.h"
#include "engine/ui/TFormGenerar.h"

#include "engine/Generacion.h"
#include "engine/Valoracion.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "tables/BaseDatos.h"
#include "tables/ConfGen.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "bench/EscuelaSintetica.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "tests/engine/ui/GeneracionPrueba.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The generation dialog's host where it meets the rest of the program: the
// configurations table of the advanced generation, the incidences a run
// writes and the changes dialog an advanced run opens.

namespace {

double Ahora = 1000;
double RelojFalso()
{
    return Ahora;
}

// A configurations table built from the dBase III byte layout, apart from
// the table layer: DESCRIP C(40), then the weights N(3) in the order given.
std::string BytesConfGen(const std::vector<std::string>& pesos,
                         const std::vector<std::pair<std::string, std::vector<int>>>& registros)
{
    auto u16 = [](std::string& s, int v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    const int campos = 1 + static_cast<int>(pesos.size());
    std::string s = "\x03\x7C\x01\x02";
    for (int k = 0; k < 4; ++k)
        s += static_cast<char>((registros.size() >> (8 * k)) & 0xFF);
    u16(s, 32 + 32 * campos + 1);
    u16(s, 1 + 40 + 3 * static_cast<int>(pesos.size()));
    s.append(20, '\0');
    auto campo = [&s](std::string nombre, char tipo, int longitud) {
        nombre.resize(11, '\0');
        s += nombre;
        s += tipo;
        s.append(4, '\0');
        s += static_cast<char>(longitud);
        s.append(15, '\0');
    };
    campo("DESCRIP", 'C', 40);
    for (const std::string& p : pesos)
        campo(p, 'N', 3);
    s += '\x0D';
    for (const auto& [descripcion, valores] : registros) {
        std::string texto = descripcion;
        texto.resize(40, ' ');
        s += ' ' + texto;
        for (int v : valores) {
            std::string numero = std::to_string(v);
            s += std::string(3 - numero.size(), ' ') + numero;
        }
    }
    s += '\x1A';
    return s;
}

QList<int> Pesos()
{
    return {PesoHuecos, PesoProhib, PesoPrefer, PesoAlter, PesoPonder};
}

void Pulsar(QWidget* ventana, const char* nombre)
{
    auto* boton = ventana->findChild<QAbstractButton*>(nombre);
    QVERIFY2(boton, nombre);
    QTest::mouseClick(boton, Qt::LeftButton);
}

// The ring position of the session part i is in (where its first part
// starts), -1 unplaced.
int PosicionAnillo(int i)
{
    const RegSesion& p = VecSesion[i];
    if (p.Posicion < 0)
        return -1;
    return p.Posicion - (p.Desplazamiento + p.NumParte) * UnidadCeldas();
}

std::vector<int> Posiciones()
{
    std::vector<int> v;
    for (int k = 0; k <= UltimaSesion; ++k)
        v.push_back(VecSesion[k].Posicion);
    return v;
}

// Joins the first two one-hour sessions of every line with an undetermined
// teacher made only of one-hour sessions into a two-hour one, and frees the
// group's next hour after the first of them. The placed one-hour sessions
// keep the line's teacher, which uses up the line's row of subjects of
// teachers; the two-hour session cannot be put back where its hours were and
// is no twin of a placed session, so the search chooses its teacher (and
// writes the line's incidence) when it tries it in the hours made free.
void SesionesDeDosHoras()
{
    for (int i = 0; i < NumAsig; ++i) {
        RegAsig& a = VecAsig[i];
        const std::string sesiones(TextoDe(a.SESI));
        if (a.Id == Ninguno || a.PROF[0] != '*' || sesiones.size() < 3
            || sesiones.find_first_not_of('1') != std::string::npos)
            continue;
        CopiarTexto(a.SESI, "2" + sesiones.substr(2));
        for (int k = 0; k <= UltimaSesion; ++k) {
            const RegSesion& parte = VecSesion[k];
            if (parte.Asig != i || parte.Posicion < 0 || parte.Grup < 0 || parte.Grup >= NumGrup)
                continue;
            const int siguiente = parte.Posicion + 2 * UnidadCeldas();
            if (parte.Posicion % CeldasDia() + 4 * UnidadCeldas() > CeldasDia())
                break;
            const int ocupante = VecGrup[parte.Grup].Celdas[siguiente];
            if (ocupante >= 0 && VecSesion[ocupante].Asig != i)
                QuitarCadena(ocupante);
            break;
        }
    }
}

// Gives every line with an undetermined teacher the teacher its placed
// sessions have (else the first of its row) and drops the rows: the
// placement of a session then never tries teachers, so each changes dialog
// belongs to one session. Then takes the last three placed sessions out.
void SinProfesoresIndeterminados()
{
    for (int i = 0; i < NumAsig; ++i) {
        RegAsig& a = VecAsig[i];
        if (a.Id == Ninguno || a.PROF[0] != '*')
            continue;
        int prof = -1;
        for (int k = 0; k <= UltimaSesion && prof < 0; ++k)
            if (VecSesion[k].Asig == i && EsIndiceReal(VecSesion[k].ProfAsignado))
                prof = VecSesion[k].ProfAsignado;
        for (int q = 0; q < NumAsigProf && prof < 0; ++q)
            if (VecAsigProf[q].Id != Ninguno && TextoDe(VecAsigProf[q].ASIG) == TextoDe(a.ASIG))
                prof = VecAsigProf[q].Prof[0];
        if (prof >= 0 && prof < NumProf)
            CopiarTexto(a.PROF, TextoDe(VecProf[prof].ABREV));
    }
    // No line needs the rows of subjects of teachers any more.
    for (int q = 0; q < NumAsigProf; ++q)
        VecAsigProf[q].Id = Ninguno;
    // Sessions for "Poner no colocadas": the last three placed ones.
    int quitadas = 0;
    for (int k = UltimaSesion; k >= 0 && quitadas < 3; --k)
        if (VecSesion[k].Posicion >= 0 && !(VecSesion[k].Estado & EstadoFija)) {
            QuitarCadena(k);
            ++quitadas;
        }
}

} // namespace

class AnfitrionDialogoTest : public QObject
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
        ModoGenerar = "PonerTodas";
        GeneracionEnCurso = false;
        HayErrores = 0;
        Ahora = 1000;
        m_usuario = InterlocutorGuion();
    }
    void cleanup()
    {
        m_dialogo.reset();
        m_ventana.reset();
        m_dm.reset();
        LiberarMemoria();
        m_casa.reset();
        GeneracionEnCurso = false;
        MostrarCambiosOpt = 0;
        GenAvanzada = 0;
    }

    // The dialog writes confgen.DBF when the program folder has none, and
    // its weights are the default configuration's; the table closes with
    // the dialog.
    void SinConfGenLaEscribeYLaCierraAlSalir()
    {
        const fs::path archivo = ArchivoTabla(m_casa->Ruta(), "confgen.DBF");
        QVERIFY(archivo.empty());
        PesoHuecos = PesoProhib = PesoPrefer = PesoAlter = PesoPonder = -1;
        Abrir();
        QVERIFY(!ArchivoTabla(m_casa->Ruta(), "confgen.DBF").empty());
        QVERIFY(m_dm->TablaConfGen.Abierto());
        QCOMPARE(Pesos(), (QList<int>{50, 20, 10, 50, 5}));
        QCOMPARE(Descripcion(), QStringLiteral("Configuración por defecto"));
        m_dialogo->reject();
        QVERIFY(!m_dialogo->isVisible());
        QVERIFY(!m_dm->TablaConfGen.Abierto());
    }

    // Each move of the navigator gives all five weights at once, each from
    // the field of its own name, whatever the order of the fields in the
    // file.
    void ElNavegadorDaLosCincoPesos()
    {
        Escribir("confgen.DBF", BytesConfGen({"PONDER", "ALTER", "PREFER", "PROHIB", "HUECOS"},
                                             {{"Primera", {15, 14, 13, 12, 11}},
                                              {"Segunda", {25, 24, 23, 22, 21}},
                                              {"Tercera", {35, 34, 33, 32, 31}}}));
        GenAvanzada = 1;
        Abrir();
        QVERIFY(Hijo<QWidget>(m_dialogo, "wwDBNavigatorConfGen")->isVisible());
        QCOMPARE(Pesos(), (QList<int>{11, 12, 13, 14, 15}));
        QCOMPARE(Descripcion(), QStringLiteral("Primera"));

        const struct
        {
            const char* boton;
            QList<int> pesos;
            const char* descripcion;
        } pasos[] = {
            {"BSiguienteConfGen", {21, 22, 23, 24, 25}, "Segunda"},
            {"BUltimaConfGen", {31, 32, 33, 34, 35}, "Tercera"},
            {"BSiguienteConfGen", {31, 32, 33, 34, 35}, "Tercera"},
            {"BAnteriorConfGen", {21, 22, 23, 24, 25}, "Segunda"},
            {"BPrimeraConfGen", {11, 12, 13, 14, 15}, "Primera"},
            {"BAnteriorConfGen", {11, 12, 13, 14, 15}, "Primera"},
        };
        for (const auto& paso : pasos) {
            Pulsar(m_dialogo.get(), paso.boton);
            QCOMPARE(Pesos(), paso.pesos);
            QCOMPARE(Descripcion(), QString::fromLatin1(paso.descripcion));
        }
        // The reading of the conditions at every session takes the current
        // configuration too.
        PesoHuecos = -1;
        Pulsar(m_dialogo.get(), "BUltimaConfGen");
        m_dialogo->LeerCondiciones();
        QCOMPARE(Pesos(), (QList<int>{31, 32, 33, 34, 35}));
    }

    // "Modificar &configuraciones" opens the settings over the same table:
    // the settings' own navigation moves the generation dialog's record,
    // HUECOS changed there and "&OK" reach PesoHuecos, a change left with
    // the close box does not, and a deletion asks the dialog's user.
    void LosAjustesLleganAlPeso()
    {
        Escribir("confgen.DBF", BytesConfGen({"HUECOS", "PROHIB", "PREFER", "ALTER", "PONDER"},
                                             {{"Primera", {11, 12, 13, 14, 15}},
                                              {"Segunda", {21, 22, 23, 24, 25}}}));
        Abrir();
        auto* avanzada = m_dialogo->findChild<QCheckBox*>("CBGenAvanzada");
        QTest::mouseClick(avanzada, Qt::LeftButton);
        auto* boton = m_dialogo->findChild<QPushButton*>("BConfGenAv");
        QVERIFY(boton->isVisible());
        bool visto = false;
        QList<int> trasMover;
        CuandoAparezca(QStringLiteral("FormConfGenAv2"), [&](QWidget* ajustes) {
            visto = true;
            Pulsar(ajustes, "BSiguiente");
            trasMover = Pesos();
            Hijo<QSpinBox>(ajustes, "EdHuecos")->setValue(77);
            Pulsar(ajustes, "BOK");
        });
        QTest::mouseClick(boton, Qt::LeftButton);
        QVERIFY(visto);
        QCOMPARE(trasMover, (QList<int>{21, 22, 23, 24, 25}));
        QCOMPARE(Pesos(), (QList<int>{77, 22, 23, 24, 25}));
        QCOMPARE(Descripcion(), QStringLiteral("Segunda"));
        PesoHuecos = -1;
        m_dialogo->LeerCondiciones();
        QCOMPARE(PesoHuecos, 77);
        QVERIFY(m_dm->TablaConfGen.Abierto());

        // A change left with the close box is cancelled: the weights are
        // the table's again.
        QList<int> editando;
        CuandoAparezca(QStringLiteral("FormConfGenAv2"), [&](QWidget* ajustes) {
            Hijo<QSpinBox>(ajustes, "EdHuecos")->setValue(5);
            editando = Pesos();
            ajustes->close();
        });
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(editando, (QList<int>{5, 22, 23, 24, 25}));
        QCOMPARE(Pesos(), (QList<int>{77, 22, 23, 24, 25}));

        // Deleting asks the dialog's own user; the record before takes over.
        m_usuario.preguntas.clear();
        m_usuario.respuestas = {Respuesta::Si};
        CuandoAparezca(QStringLiteral("FormConfGenAv2"), [&](QWidget* ajustes) {
            Pulsar(ajustes, "BBorrar");
            Pulsar(ajustes, "BOK");
        });
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(m_usuario.preguntas.size(), std::size_t(1));
        QCOMPARE(Pesos(), (QList<int>{11, 12, 13, 14, 15}));
        QCOMPARE(Descripcion(), QStringLiteral("Primera"));
        Pulsar(m_dialogo.get(), "BUltimaConfGen");
        QCOMPARE(Descripcion(), QStringLiteral("Primera"));

        m_dialogo->reject();
        QVERIFY(!m_dm->TablaConfGen.Abierto());
        Cursor tabla;
        QVERIFY(tabla.AbrirArchivo(ArchivoTabla(m_casa->Ruta(), "confgen.DBF")));
        QCOMPARE(tabla.Cuenta(), 1);
        tabla.Primero();
        QCOMPARE(tabla.Entero("HUECOS"), 11);
    }

    // A run that chose the teacher of undetermined lines wrote one
    // incidence per line; after the generation dialog the incidences dialog
    // lists them in line order. The next command empties the list first, so
    // leaving without a run shows no dialog. Each command seeds the random
    // numbers afresh from the clock.
    void IncidenciasTrasElDialogo()
    {
        QVERIFY(VentanaConEscuela(Retoque::DosHoras));
        QStringList filas;
        bool fin = false;
        int dialogos = 0;
        std::mt19937 semilla1, semilla2;
        int primera = -1;
        TFormGenerar::FijarRelojPorDefecto(RelojFalso);
        QTimer::singleShot(0, [&] {
            TFormGenerar* dialogo = DialogoGenerar();
            if (!dialogo)
                return;
            semilla1 = dialogo->Busqueda().Aleatorio;
            dialogo->Anfitrion().AlSondear = [&, dialogo] {
                if (primera < 0)
                    primera = dialogo->Busqueda().SesionPrevia;
            };
            // Nothing else of the program takes input while it is open.
            QCOMPARE(dialogo->windowModality(), Qt::ApplicationModal);
            Pulsar(dialogo, "BGenerar");
            for (int k = 0; k < 500 && dialogo->Busqueda().InstanteReinicio != 0; ++k) {
                Ahora += 11;
                dialogo->Timer1Timer();
            }
            fin = Hijo<QLabel>(dialogo, "labTextoGen")->text().contains("F I N");
            // One more, of the first line, written the host's way after the
            // others: the list must still come in line order.
            dialogo->Anfitrion().EscribirIncidencia(
                0, Utf8AAnsi("Compruebe en la solución si el profesor de la primera línea"));
            CuandoAparezca(QStringLiteral("FormIncidencias"), [&](QWidget* incidencias) {
                ++dialogos;
                QAbstractItemModel* modelo =
                    Hijo<QTableView>(incidencias, "GridIncidencias")->model();
                for (int f = 0; f < modelo->rowCount(); ++f)
                    filas << modelo->index(f, 0).data().toString();
                Pulsar(incidencias, "BCerrar");
            });
            Pulsar(dialogo, "BSalir");
        });
        EjecutarGenerar(*m_ventana, *m_dm, m_usuario, "PonerNoColocadas");
        TFormGenerar::FijarRelojPorDefecto({});
        QVERIFY(fin);
        QCOMPARE(dialogos, 1);
        // The regeneration before the run rebuilt the two-hour sessions of
        // the changed lines, which found no place again: the run began with
        // one of them.
        QVERIFY(primera >= 0 && primera <= UltimaSesion);
        const RegSesion& inicio = VecSesion[primera];
        QCOMPARE(inicio.NumPartes, std::int16_t{2});
        QVERIFY(inicio.Asig >= 0 && inicio.Asig < NumAsig);
        QCOMPARE(VecAsig[inicio.Asig].PROF[0], '*');
        QCOMPARE(VecAsig[inicio.Asig].SESI[0], '2');

        // What the table holds, by line and as written.
        Cursor tabla;
        tabla.FijarIndice("NASIG");
        QVERIFY(tabla.AbrirArchivo(ArchivoTabla(m_casa->Ruta(), "inciden.dbf")));
        QStringList porLinea;
        std::vector<int> lineas;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente()) {
            lineas.push_back(tabla.Entero("NASIG"));
            porLinea << TextoQt(tabla.Texto("TEXTO"));
        }
        tabla.Cerrar();
        QVERIFY2(lineas.size() >= 3, "the changed lines wrote their incidences");
        QVERIFY(std::adjacent_find(lineas.begin(), lineas.end(), std::greater_equal<int>())
                == lineas.end());
        QCOMPARE(filas, porLinea);
        for (const QString& fila : filas)
            QVERIFY(fila.startsWith(QStringLiteral("Compruebe en la solución si el profesor")));
        // The records were not written in line order.
        QVERIFY(tabla.AbrirArchivo(ArchivoTabla(m_casa->Ruta(), "inciden.dbf")));
        tabla.FijarIndice("");
        QStringList escritas;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            escritas << TextoQt(tabla.Texto("TEXTO"));
        tabla.Cerrar();
        QVERIFY(escritas != porLinea);

        dialogos = 0;
        QTimer::singleShot(0, [&] {
            if (TFormGenerar* dialogo = DialogoGenerar()) {
                semilla2 = dialogo->Busqueda().Aleatorio;
                Pulsar(dialogo, "BSalir");
            }
        });
        CuandoAparezca(QStringLiteral("FormIncidencias"), [&](QWidget* incidencias) {
            ++dialogos;
            Pulsar(incidencias, "BCerrar");
        });
        EjecutarGenerar(*m_ventana, *m_dm, m_usuario, "PonerNoColocadas");
        QVERIFY(CorrerLoEncolado());
        for (QWidget* ventana : QApplication::topLevelWidgets())
            QVERIFY(ventana->objectName() != QLatin1String("FormIncidencias")
                    || !ventana->isVisible());
        QCOMPARE(dialogos, 0);
        QCOMPARE(ContarIncidencias(*m_dm), 0);
        // Each command seeded the search's random numbers from the clock.
        QVERIFY(semilla1 != semilla2);
        QVERIFY(semilla1 != std::mt19937() && semilla2 != std::mt19937());
    }

    void MostrarCambiosEnUnaGeneracion_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Poner") << "BPoner";
        QTest::newRow("NoPoner") << "BNoPoner";
        QTest::newRow("Parar") << "BAlto";
    }

    // Advanced generation with "Mostrar Cambios" "Si" over sessions taken out
    // of the school (lines with fixed teachers, so that each changes
    // dialog belongs to one session): the changes dialog opens from the run;
    // "&Poner" applies the combination shown, "&No Poner" gives the session
    // up (the restart goes on with the next one), "&Parar" stops the run for
    // good.
    void MostrarCambiosEnUnaGeneracion()
    {
        QFETCH(QString, boton);
        QVERIFY(VentanaConEscuela(Retoque::SinIndeterminados));
        MostrarCambiosOpt = 1;
        GenAvanzada = 1;
        IniciarGeneracion(m_busqueda, "PonerNoColocadas", 7);
        Abrir(m_ventana.get());

        int sesion = -1, segunda = -1, dialogos = 0;
        std::vector<Cambio> elegida;
        std::vector<int> antes;
        std::vector<int> aplicadas;
        QList<int> rejillas;
        std::function<void(QWidget*)> responder = [&](QWidget* cambios) {
            ++dialogos;
            if (dialogos > 1) {
                segunda = m_busqueda.SesionPrevia;
                // The combination "&Poner" chose is in effect.
                for (const Cambio& c : elegida)
                    aplicadas.push_back(PosicionAnillo(c.Sesion) == c.Destino ? 1 : 0);
                Pulsar(cambios, "BAlto");
                return;
            }
            sesion = m_busqueda.SesionPrevia;
            antes = Posiciones();
            // The first combination that moves a placed session.
            auto mueve = [](const RegCombinacion& c) {
                for (int e = 0; e < c.NumCambios; ++e)
                    if (c.Cambios[e].Origen >= 0 && c.Cambios[e].Sesion <= UltimaSesion)
                        return true;
                return false;
            };
            for (int k = 0; k < NumCombinaciones && !mueve(TablaCombinaciones[CombinacionActual]);
                 ++k)
                Pulsar(cambios, "BSiguiente");
            const RegCombinacion& c = TablaCombinaciones[CombinacionActual];
            QVERIFY2(mueve(c), "a combination moves another session");
            if (boton == "BPoner") {
                // The viewer draws the touched timetables of the real
                // combination; "&No poner" there comes back here.
                CuandoAparezca(QStringLiteral("FormVerCambios"), [&](QWidget* visor) {
                    for (const char* caja : {"ScrollProfesores", "ScrollGrupos", "ScrollAulas"})
                        rejillas << visor->findChild<QScrollArea*>(caja)
                                        ->widget()
                                        ->findChildren<QWidget*>("RejillaCambios")
                                        .size();
                    Pulsar(visor, "BNoPoner");
                });
                Pulsar(cambios, "BVerCambios");
                QVERIFY(cambios->isVisible());
            }
            for (int e = 0; e < c.NumCambios; ++e)
                if (c.Cambios[e].Sesion >= 0 && c.Cambios[e].Sesion <= UltimaSesion)
                    elegida.push_back(c.Cambios[e]);
            Pulsar(cambios, boton.toLatin1().constData());
            CuandoAparezca(QStringLiteral("FormCambios"), responder);
        };
        CuandoAparezca(QStringLiteral("FormCambios"), responder);
        Pulsar(m_dialogo.get(), "BGenerar");

        QVERIFY2(sesion >= 0, "the changes dialog opened from the run");
        QVERIFY(!elegida.empty());
        QVERIFY(Inactivo());
        QVERIFY(!GeneracionEnCurso);
        if (boton == "BPoner") {
            QCOMPARE(dialogos, 2);
            QCOMPARE(rejillas.size(), 3);
            for (int n : rejillas)
                QVERIFY(n >= 1);
            QCOMPARE(aplicadas, std::vector<int>(elegida.size(), 1));
            QVERIFY(VecSesion[sesion].Posicion >= 0);
            QVERIFY(m_busqueda.SesionPrevia != sesion);
            return;
        }
        // Nothing was applied: the session stays unplaced and every other
        // part where it was.
        QCOMPARE(dialogos, 1);
        QCOMPARE(VecSesion[sesion].Posicion, -1);
        QVERIFY(Posiciones() == antes);
        QVERIFY(Banner().contains(QStringLiteral("NO PUEDO COLOCAR")));
        QCOMPARE(m_busqueda.ParadaUsuario, boton == "BAlto" ? 1 : 0);
        const long long evaluaciones = m_busqueda.NumEvaluaciones;
        Ahora += 100;
        m_dialogo->Timer1Timer();
        if (boton == "BAlto") {
            QCOMPARE(m_busqueda.NumEvaluaciones, evaluaciones);
            QCOMPARE(dialogos, 1);
            return;
        }
        // The automatic restart goes on with another session.
        QCOMPARE(dialogos, 2);
        QVERIFY(segunda >= 0 && segunda != sesion);
        QVERIFY(m_busqueda.NumEvaluaciones > evaluaciones);
    }

private:
    void Abrir(TMainForm* ventana = nullptr)
    {
        m_dialogo = std::make_unique<TFormGenerar>(m_busqueda, *m_dm, m_usuario, ventana,
                                                   RelojFalso, ventana);
        m_dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialogo.get()));
    }
    enum class Retoque { Ninguno, DosHoras, SinIndeterminados };
    bool VentanaConEscuela(Retoque retoque)
    {
        m_dm.reset();
        LiberarMemoria();
        m_dm = std::make_unique<TDataMod>(m_casa->Ruta(), m_usuario);
        m_ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        if (!m_ventana->ModeloReservado())
            return false;
        InstalarMarcoDatos(*m_ventana, *m_dm, m_usuario);
        if (!GenerarEscuela(NivelEscuela::S, 1))
            return false;
        if (retoque == Retoque::DosHoras)
            SesionesDeDosHoras();
        else if (retoque == Retoque::SinIndeterminados)
            SinProfesoresIndeterminados();
        const std::string ruta = (m_casa->Ruta() / "ESCUELA.DAT").string();
        return GuardarDatos(m_usuario, ruta)
               && AbrirDatosEnMarco(*m_ventana, *m_dm, m_usuario, ruta);
    }
    QString Banner() const { return Hijo<QLabel>(m_dialogo, "labTextoGen")->text(); }
    bool Inactivo() const
    {
        auto boton = [this](const char* nombre) {
            return m_dialogo->findChild<QPushButton*>(nombre);
        };
        return !boton("BGenerar")->isHidden() && !boton("BSalir")->isHidden()
               && boton("BParar")->isHidden() && boton("BSigSes")->isHidden();
    }
    QString Descripcion() const
    {
        return Hijo<QPlainTextEdit>(m_dialogo, "wwDBEditConfGen")->toPlainText();
    }
    void Escribir(const char* nombre, const std::string& bytes)
    {
        std::ofstream f(m_casa->Ruta() / nombre, std::ios::binary);
        f << bytes;
    }

    std::unique_ptr<CarpetaTemporal> m_casa;
    std::unique_ptr<TDataMod> m_dm;
    EstadoBusqueda m_busqueda;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TMainForm> m_ventana;
    std::unique_ptr<TFormGenerar> m_dialogo;
};

QTEST_MAIN(AnfitrionDialogoTest)
#include "AnfitrionDialogo_test.moc"
