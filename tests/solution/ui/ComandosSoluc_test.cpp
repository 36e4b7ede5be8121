#include "solution/ui/ComandosSoluc.h"

#include "solution/ui/InstalarSoluciones.h"
#include "solution/ui/NavegadorTabla.h"
#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TFormEditarSesion1.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"
#include "solution/ResumenHorario.h"
#include "solution/EstadoSoluc.h"
#include "solution/Intercambios.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "engine/ui/InstalarGenerar.h"

#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"
#include "tests/comun/PruebaQt.h"
#include "tests/solution/HorarioValido.h"
#include "tests/solution/ui/CeldasMarcoSoluc.h"
#include "tests/solution/ui/VentanaSolucPrueba.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include "core/Cadena.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/ui/TMainForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <memory>
#include <vector>

class ComandosSolucTest : public VentanaSolucPrueba
{
    Q_OBJECT

private:
    int m_informes = 0;
    QStringList m_lineas;
    bool m_ponerHabilitado = false;
    std::unique_ptr<QTimer> m_salaAutomatica;
    // The room typed in the room dialog; empty: the first free one listed.
    QString m_aulaTecleada;
    int m_preguntasAula = 0;
    QString m_aulaElegida; // the room last typed in the room dialog

    // The program's main window on the sample school; the docked frame on
    // the teacher view.
    TMarcoSoluc* MarcoListo(const std::string& ruta = SELVARIO_EJEMPLO)
    {
        if (!Ventana(true, ruta))
            return nullptr;
        TMarcoSoluc* marco = Marco();
        if (!marco)
            return nullptr;
        marco->resize(1000, 700);
        // Entering the frame reorganises the solution when it is due: done
        // here, before the tests take the parts' indexes.
        marco->PageControlEnter();
        marco->RejillaActual()->setFocus();
        QApplication::processEvents();
        return marco;
    }

    static std::vector<std::uint8_t> Datos()
    {
        std::vector<std::uint8_t> datos;
        CodificarDatos(datos);
        return datos;
    }

    // The first placed one-hour session of the current teacher, and a cell
    // of the same teacher where a session of a group is not.
    static bool Sesion(TMarcoSoluc& marco, int& dia, int& hora)
    {
        for (dia = 0; dia < NumDias; ++dia)
            for (hora = 0; hora < NumHoras; ++hora) {
                const int p = ParteEn(marco, dia, hora);
                if (p >= 0 && VecSesion[p].NumPartes == 1 && VecSesion[p].Duracion == 2
                    && VecSesion[p].NCon == Ninguno && !(VecSesion[p].Estado & EstadoFija))
                    return true;
            }
        return false;
    }

    // Answers the next placement report with the button named.
    void Responder(const char* boton)
    {
        CuandoAparezca("FormInforme", [this, boton](QWidget* informe) {
            ++m_informes;
            m_lineas.clear();
            auto* lista = informe->findChild<QListWidget*>("ListBox");
            for (int k = 0; k < lista->count(); ++k)
                m_lineas << lista->item(k)->text();
            m_ponerHabilitado = Hijo<QPushButton>(informe, "BPoner")->isEnabled();
            informe->findChild<QPushButton*>(boton)->click();
        });
    }

    // The free texts in use, each as its slot, cell, teacher and first line.
    static QStringList TextosLibres()
    {
        QStringList textos;
        for (int k = 0; k < CapTextosLibres; ++k) {
            const RegTextoLibre& t = VecTextosLibres[k];
            if (t.Posicion >= 0)
                textos << QStringLiteral("%1: %2 %3 %4")
                              .arg(k)
                              .arg(t.Posicion)
                              .arg(QString::fromLatin1(TextoDe(t.Prof)))
                              .arg(QString::fromLatin1(TextoDe(t.Textos[0])));
        }
        return textos;
    }

    // The teacher view on the teacher abbreviated abrev.
    static bool MostrarProfesor(TMarcoSoluc& marco, const char* abrev)
    {
        auto* navegador = marco.findChild<NavegadorTabla*>("NavegadorProf");
        for (int k = 0; k < NumProf && TextoDe(VecProf[marco.EntidadActual()].ABREV) != abrev; ++k)
            navegador->Pulsar(NavegadorTabla::Siguiente);
        return TextoDe(VecProf[marco.EntidadActual()].ABREV) == abrev;
    }

    void Arrastrar(TMarcoSoluc& marco, QPoint desde, QPoint hasta)
    {
        QWidget* vista = marco.RejillaActual()->viewport();
        QTest::mousePress(vista, Qt::LeftButton, {}, desde);
        QTest::mouseMove(vista, hasta);
        QTest::mouseRelease(vista, Qt::LeftButton, {}, hasta);
    }

private slots:
    void init()
    {
        Iniciar();
        m_informes = 0;
        // A room asked for a session whose room is a pattern: the first free
        // one listed, as a user would type it; cancelled when none is free.
        m_salaAutomatica = std::make_unique<QTimer>();
        m_salaAutomatica->setInterval(5);
        m_aulaTecleada.clear();
        m_preguntasAula = 0;
        connect(m_salaAutomatica.get(), &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("FormSelecAula"))
                return;
            ++m_preguntasAula;
            const QString lista = Hijo<QLabel>(w, "labAulasDisp")->text();
            const QString primera =
                !m_aulaTecleada.isEmpty()
                    ? m_aulaTecleada
                    : lista.section(QLatin1Char('\n'), 1).section(QLatin1Char(','), 0, 0).trimmed();
            auto* ok = w->findChild<QPushButton*>("BOK");
            if (primera.isEmpty() || ok->isHidden()) {
                Hijo<QPushButton>(w, "BCancelar")->click();
                return;
            }
            Hijo<QLineEdit>(w, "EditAula")->setText(primera);
            m_aulaElegida = primera;
            ok->click();
        });
        m_salaAutomatica->start();
    }

    void cleanup()
    {
        m_salaAutomatica.reset();
        Limpiar();
    }

    // A drag refused in the report, or onto a fixed session, changes
    // nothing; a drag confirmed moves the session and takes out the ones
    // the report listed; a drop on the same cell or outside does nothing.
    void ArrastrarUnaSesion()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        QVERIFY(HaySolucion);
        int dia = 0, hora = 0;
        QVERIFY(Sesion(*marco, dia, hora));
        const int p = ParteEn(*marco, dia, hora);
        const int destinoDia = (dia + 1) % NumDias, destinoHora = (hora + 1) % NumHoras;
        const int fija = ParteEn(*marco, destinoDia, destinoHora);
        const auto antes = Datos();

        Arrastrar(*marco, Centro(*marco, dia, hora), Centro(*marco, dia, hora));
        Arrastrar(*marco, Centro(*marco, dia, hora), QPoint(-5, -5));
        QCOMPARE(m_informes, 0);
        QVERIFY(Datos() == antes);

        // Whatever stands at the target, a fixed session makes it
        // impossible.
        int fijada = -1;
        if (fija < 0) {
            for (int q = 0; q <= UltimaSesion && fijada < 0; ++q)
                if (VecSesion[q].Posicion >= 0 && VecSesion[q].Grup == VecSesion[p].Grup
                    && VecSesion[q].Posicion == destinoDia * 2 * NumHoras + 2 * destinoHora)
                    fijada = q;
        } else {
            fijada = fija;
        }
        if (fijada >= 0) {
            const std::uint8_t estado = VecSesion[fijada].Estado;
            const auto fijar = [fijada](std::uint8_t valor) {
                int q = fijada;
                do {
                    VecSesion[q].Estado = valor;
                    q = VecSesion[q].Siguiente;
                } while (q != fijada);
            };
            fijar(EstadoFija);
            const auto conFija = Datos();
            Responder("BNoPoner");
            Arrastrar(*marco, Centro(*marco, dia, hora), Centro(*marco, destinoDia, destinoHora));
            QTRY_COMPARE(m_informes, 1);
            QVERIFY(!m_ponerHabilitado);
            QVERIFY(Datos() == conFija);
            fijar(estado);
            m_informes = 0;
        }

        Responder("BNoPoner");
        Arrastrar(*marco, Centro(*marco, dia, hora), Centro(*marco, destinoDia, destinoHora));
        QVERIFY(CorrerLoEncolado());
        QVERIFY(Datos() == antes || m_informes == 0);

        std::vector<int> enDestino;
        for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
            for (int e = 0; e < CuentaDeVector(vec); ++e)
                if (vec[e].Celdas) {
                    const int q = vec[e].Celdas[destinoDia * 2 * NumHoras + 2 * destinoHora];
                    // A room chosen for a pattern gives way to another free one.
                    const RegSesion& s = VecSesion[p];
                    const int aula = s.AulaReasig < Indeterminado ? s.AulaReasig : s.Aula;
                    if (q >= 0 && (GrupoDeParte(VecSesion[q]) == GrupoDeParte(s)
                                   || ProfDeParte(VecSesion[q]) == ProfDeParte(s)
                                   || (aula < Indeterminado && AulaDeParte(VecSesion[q]) == aula)))
                        enDestino.push_back(q);
                }
        if (m_informes == 0 && !enDestino.empty())
            QFAIL("a session in the way and no report");
        m_informes = 0;
        Responder("BPoner");
        Arrastrar(*marco, Centro(*marco, dia, hora), Centro(*marco, destinoDia, destinoHora));
        QTRY_COMPARE(VecSesion[p].Posicion, destinoDia * 2 * NumHoras + 2 * destinoHora);
        for (int q : enDestino)
            QCOMPARE(VecSesion[q].Posicion, -1);
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
        QVERIFY(SolucionModificada);
    }

    // Fix, mark, cut and paste from the popup menu's items, on the selected
    // cell.
    void FijarMarcarCortarPegar()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        int dia = 0, hora = 0;
        QVERIFY(Sesion(*marco, dia, hora));
        const int p = ParteEn(*marco, dia, hora);
        QWidget* vista = marco->RejillaActual()->viewport();
        QTest::mouseClick(vista, Qt::LeftButton, {}, Centro(*marco, dia, hora));
        ComandosSoluc& comandos = marco->Comandos();
        QVERIFY(comandos.Ejecutar(IdComando::SolucFijar));
        QCOMPARE(VecSesion[p].Estado & EstadoFija, EstadoFija);
        QVERIFY(comandos.Ejecutar(IdComando::SolucMarcar));
        QCOMPARE(VecSesion[p].Estado, EstadoMarcada);
        QVERIFY(comandos.Ejecutar(IdComando::SolucMarcar));
        QCOMPARE(VecSesion[p].Estado, 0);

        QVERIFY(comandos.Ejecutar(IdComando::SolucQuitar));
        QCOMPARE(VecSesion[p].Posicion, -1);
        QCOMPARE(SesionCopiada, p);
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
        // Pasted back where it was: its cells are free again.
        QVERIFY(comandos.Ejecutar(IdComando::SolucPoner));
        QTRY_COMPARE(VecSesion[p].Posicion, dia * 2 * NumHoras + 2 * hora);
        QCOMPARE(m_informes, 0);
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
        QVERIFY(!comandos.Ejecutar(IdComando::Imprimir));
    }

    // Three marked cells of a teacher turn round: 1 to 2, 2 to 3, 3 to 1.
    void PermutarTresCeldas()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        std::vector<std::pair<int, int>> celdas;
        for (int d = 0; d < NumDias && celdas.size() < 3; ++d)
            for (int h = 0; h < NumHoras && celdas.size() < 3; ++h) {
                const int q = ParteEn(*marco, d, h);
                if (q >= 0 && VecSesion[q].NumPartes == 1 && VecSesion[q].NCon == Ninguno
                    && VecSesion[q].Duracion == 2)
                    celdas.emplace_back(d, h);
            }
        QCOMPARE(celdas.size(), std::size_t(3));
        std::vector<int> partes;
        QWidget* vista = marco->RejillaActual()->viewport();
        for (const auto& [d, h] : celdas) {
            partes.push_back(ParteEn(*marco, d, h));
            QTest::mouseClick(vista, Qt::LeftButton, {}, Centro(*marco, d, h));
            CuandoAparezca("FormPermutar",
                           [](QWidget* w) { Hijo<QPushButton>(w, "BMarcar")->click(); });
            QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucPermutar));
        }
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(CeldasPermutar[k].Sesion, partes[static_cast<std::size_t>(k - 1)]);
        CuandoAparezca("FormPermutar",
                       [](QWidget* w) { Hijo<QPushButton>(w, "BPermutar")->click(); });
        Responder("BPoner");
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucPermutar));
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& [d, h] = celdas[(k + 1) % 3];
            QCOMPARE(VecSesion[partes[k]].Posicion, d * 2 * NumHoras + 2 * h);
        }
        QCOMPARE(CeldasPermutar[1].Sesion, -1);
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
    }

    // The permutation of the sample school's AVR, Monday hour 1 (a
    // connection whose rooms are chosen from a pattern) with Tuesday hour 1,
    // refused: with the same room typed for both sessions (impossible) and
    // with the free rooms offered (the user answers "No poner"). Nothing
    // moves, no room is booked twice, every part keeps its room and state.
    void PermutarRechazadoDevuelveTodo()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        auto* navegador = marco->findChild<NavegadorTabla*>("NavegadorProf");
        for (int k = 0; k < NumProf && TextoDe(VecProf[marco->EntidadActual()].ABREV) != "AVR"; ++k)
            navegador->Pulsar(NavegadorTabla::Siguiente);
        QCOMPARE(QString::fromLatin1(VecProf[marco->EntidadActual()].ABREV).trimmed(),
                 QStringLiteral("AVR"));
        QVERIFY(ParteEn(*marco, 0, 0) >= 0);
        QVERIFY(ParteEn(*marco, 1, 0) >= 0);
        QWidget* vista = marco->RejillaActual()->viewport();
        for (const auto& [d, h] : {std::pair{0, 0}, std::pair{1, 0}}) {
            QTest::mouseClick(vista, Qt::LeftButton, {}, Centro(*marco, d, h));
            CuandoAparezca("FormPermutar",
                           [](QWidget* w) { Hijo<QPushButton>(w, "BMarcar")->click(); });
            QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucPermutar));
        }
        QCOMPARE(ContarCeldasPermutar(), 2);
        const auto antes = Datos();
        struct Caso
        {
            QString aula;
            bool imposible;
        };
        for (const Caso& caso : {Caso{"A002", true}, Caso{"", false}}) {
            m_aulaTecleada = caso.aula;
            m_preguntasAula = 0;
            m_informes = 0;
            CuandoAparezca("FormPermutar",
                           [](QWidget* w) { Hijo<QPushButton>(w, "BPermutar")->click(); });
            Responder("BNoPoner");
            QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucPermutar));
            QCOMPARE(m_informes, 1);
            QVERIFY2(m_preguntasAula >= 1, qPrintable(caso.aula));
            QCOMPARE(m_lineas.join('\n').contains(QStringLiteral("Imposible efectuar cambios")),
                     caso.imposible);
            QCOMPARE(QString::fromStdString(FalloHorario()), QString());
            QVERIFY2(Datos() == antes, qPrintable(caso.aula));
            QCOMPARE(ContarCeldasPermutar(), 2);
        }
    }

    // A change by hand takes from the free texts only the cells its session
    // now covers. The sample school keeps texts under sessions a generation
    // put (the user chose to keep them): moving MBP's connection from Monday
    // hour 1 to hour 2 leaves every text; moving AVL's EF1 1A from Tuesday
    // hour 5 onto the text of AVL's Tuesday hour 2 takes that text, as the
    // report says, and no other.
    void CambioAManoQuitaSoloLosTextosQueCubre()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        QVERIFY(MostrarProfesor(*marco, "MBP"));
        const QStringList textos = TextosLibres();
        QCOMPARE(textos.size(), 22);
        const int conexion = ParteEn(*marco, 0, 0);
        QVERIFY(conexion >= 0);
        Responder("BPoner");
        Arrastrar(*marco, Centro(*marco, 0, 0), Centro(*marco, 0, 1));
        QTRY_COMPARE(VecSesion[conexion].Posicion, 2);
        QCOMPARE(m_informes, 1);
        QCOMPARE(TextosLibres(), textos);

        QVERIFY(MostrarProfesor(*marco, "AVL"));
        const int p = ParteEn(*marco, 1, 4);
        QVERIFY(p >= 0);
        QCOMPARE(QString::fromLatin1(TextoDe(VecAsig[VecSesion[p].Asig].ASIG)), "EF1");
        QVERIFY(ParteEn(*marco, 1, 1) < 0);
        const int bajo = BuscarTextoLibre(1, 2, VecProf, marco->EntidadActual());
        QVERIFY(bajo >= 0);
        QStringList quedan = textos;
        quedan.removeIf(
            [bajo](const QString& t) { return t.startsWith(QString::number(bajo) + ':'); });
        QCOMPARE(quedan.size(), 21);
        Responder("BPoner");
        Arrastrar(*marco, Centro(*marco, 1, 4), Centro(*marco, 1, 1));
        QTRY_COMPARE(VecSesion[p].Posicion, 1 * 2 * NumHoras + 2);
        QCOMPARE(m_informes, 2);
        QVERIFY2(
            m_lineas.join('\n').contains(QStringLiteral("Se eliminará un texto del prof: AVL")),
            qPrintable(m_lineas.join('\n')));
        QCOMPARE(TextosLibres(), quedan);
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
    }

    // A free text pasted where its teacher shows another takes that one's
    // place, as the report says: the cell then shows the text pasted (the
    // lowest slot is the one shown), and the text it replaced is gone.
    void TextoPegadoSobreOtroLoReemplaza()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        const int porDia = 2 * NumHoras;
        const auto libre = [](int e, int c) { return VecProf[e].Celdas[c] < 0; };
        const auto texto = [porDia](int e, int c) {
            return BuscarTextoLibre(c / porDia, c % porDia, VecProf, e);
        };
        // A teacher's text on a whole hour free of his sessions, and another
        // such hour without a text, where the test writes one of its own.
        int e = 0, origen = -1, destino = -1;
        for (; e < NumProf && (origen < 0 || destino < 0); ++e) {
            origen = destino = -1;
            for (int c = 0; c < NumDias * porDia; c += 2) {
                if (libre(e, c) && texto(e, c) >= 0 && origen < 0)
                    origen = texto(e, c);
                else if (libre(e, c) && texto(e, c) < 0 && destino < 0)
                    destino = c;
            }
        }
        QVERIFY(origen >= 0 && destino >= 0);
        const std::string abrev(TextoDe(VecProf[--e].ABREV));
        const int viejo = NuevoTextoLibre();
        CopiarTexto(VecTextosLibres[viejo].Prof, abrev);
        CopiarTexto(VecTextosLibres[viejo].Textos[0], "TEXTO ANTERIOR");
        VecTextosLibres[viejo].Posicion = static_cast<std::int16_t>(destino);
        const RegTextoLibre copiado = VecTextosLibres[origen];
        QVERIFY(TextoDe(copiado.Textos[0]) != "TEXTO ANTERIOR");
        QVERIFY(MostrarProfesor(*marco, abrev.c_str()));
        QWidget* vista = marco->RejillaActual()->viewport();
        QTest::mouseClick(vista, Qt::LeftButton, {},
                          Centro(*marco, copiado.Posicion / porDia, copiado.Posicion % porDia / 2));
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucCopiar));
        QCOMPARE(TextoLibreCopiado, origen);
        QTest::mouseClick(vista, Qt::LeftButton, {},
                          Centro(*marco, destino / porDia, destino % porDia / 2));
        Responder("BPoner");
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucPoner));

        QTRY_COMPARE(m_informes, 1);
        QVERIFY2(m_lineas.join('\n').contains(
                     QStringLiteral("Se eliminará un texto del prof: %1").arg(abrev.c_str())),
                 qPrintable(m_lineas.join('\n')));
        const int mostrado = texto(e, destino);
        QVERIFY(mostrado >= 0);
        QCOMPARE(TextoDe(VecTextosLibres[mostrado].Textos[0]), TextoDe(copiado.Textos[0]));
        for (int k = 0; k < CapTextosLibres; ++k)
            QVERIFY(VecTextosLibres[k].Posicion < 0
                    || TextoDe(VecTextosLibres[k].Textos[0]) != "TEXTO ANTERIOR");
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
    }

    // A session whose room comes from a pattern, moved where its room is
    // taken: the room the user types in the room dialog is the one the
    // report names and the one the session gets. MBP's BG3 3C (room DE03)
    // from Friday hour 2 to Monday hour 2, where DE03 is taken and a session
    // of 3C is in the way, so that the report shows.
    void ElInformeNombraElAulaElegida()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        QVERIFY(MostrarProfesor(*marco, "MBP"));
        const int p = ParteEn(*marco, 4, 1);
        QVERIFY(p >= 0);
        QCOMPARE(VecSesion[p].Aula, Indeterminado);
        QCOMPARE(QString::fromLatin1(TextoDe(VecAula[VecSesion[p].AulaAsignada].ABREV)),
                 QStringLiteral("DE03"));
        Responder("BPoner");
        Arrastrar(*marco, Centro(*marco, 4, 1), Centro(*marco, 0, 1));
        QTRY_COMPARE(VecSesion[p].Posicion, 2);
        QCOMPARE(m_preguntasAula, 1);
        QCOMPARE(m_informes, 1);
        QVERIFY(!m_aulaElegida.isEmpty() && m_aulaElegida != QLatin1String("DE03"));
        QCOMPARE(QString::fromLatin1(TextoDe(VecAula[VecSesion[p].AulaAsignada].ABREV)),
                 m_aulaElegida);
        const QString linea = m_lineas.value(0);
        QVERIFY2(linea.startsWith(QStringLiteral("Para poner BG3"))
                     && linea.contains(' ' + m_aulaElegida + ' ') && !linea.contains("DE03"),
                 qPrintable(linea));
    }

    // After a generation run the solution window shows its result as soon
    // as the dialog closes: the summary of the current teacher is the one
    // of the final timetable, not of what the window showed before.
    void TrasGenerarMuestraElResultado()
    {
        TMarcoSoluc* marco = MarcoListo(CopiaDelEjemplo());
        QVERIFY(marco);
        InstalarGenerar(*m_ventana, *m_dm, m_usuario);
        int dia = 0, hora = 0;
        QVERIFY(Sesion(*marco, dia, hora));
        QTest::mouseClick(marco->RejillaActual()->viewport(), Qt::LeftButton, {},
                          Centro(*marco, dia, hora));
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucQuitar));
        const std::string antes = ResumenHorario;
        bool fin = false;
        QTimer::singleShot(0, [&fin] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BGenerar"), Qt::LeftButton);
            fin = QTest::qWaitFor([dialogo] {
                return Hijo<QLabel>(dialogo, "labTextoGen")->text().contains("F I N");
            });
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        });
        Hijo<QAction>(m_ventana, "MPonerNoColocadas")->trigger();
        QVERIFY(fin);
        std::string esperado;
        QVERIFY(TextoResumenHorario(VistaProf, marco->EntidadActual(), esperado));
        QVERIFY(esperado != antes); // the session was put again
        QCOMPARE(QString::fromStdString(ResumenHorario), QString::fromStdString(esperado));
    }

    // The exchange dialog from a teacher's timetable: that teacher as the
    // pattern; its sessions of Monday hour 1 and Tuesday hour 2 change
    // places. The same teacher on both sides of the teacher exchange is
    // refused with a message.
    void IntercambiarBandasYProfesores()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        const int a = ParteEn(*marco, 0, 0), b = ParteEn(*marco, 1, 1);
        const std::string propia(TextoDe(VecProf[marco->EntidadActual()].ABREV));
        QWidget* vista = marco->RejillaActual()->viewport();
        QTest::mouseClick(vista, Qt::LeftButton, {}, Centro(*marco, 0, 0));
        QString patronProf, patronGrup;
        CuandoAparezca("FormIntercambiar", [&](QWidget* w) {
            patronProf = Hijo<QComboBox>(w, "wwDBLookupComboDlgProfes")->currentText();
            patronGrup = Hijo<QComboBox>(w, "wwDBLookupComboDlgGrupos")->currentText();
            QCOMPARE(Hijo<QSpinBox>(w, "EdDia1")->maximum(), NumDias);
            Hijo<QSpinBox>(w, "EdDia1")->setValue(1);
            Hijo<QSpinBox>(w, "EdHora1")->setValue(1);
            Hijo<QSpinBox>(w, "EdDia2")->setValue(2);
            Hijo<QSpinBox>(w, "EdHora2")->setValue(2);
            Hijo<QPushButton>(w, "BOKdh")->click();
        });
        Responder("BPoner");
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucIntercambiar));
        QCOMPARE(patronProf.toStdString(), propia);
        QCOMPARE(patronGrup, QStringLiteral("*"));
        if (a >= 0)
            QCOMPARE(VecSesion[a].Posicion, 1 * 2 * NumHoras + 2);
        if (b >= 0)
            QCOMPARE(VecSesion[b].Posicion, 0);
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());

        m_usuario.avisos.clear();
        const auto antes = Datos();
        CuandoAparezca("FormIntercambiar", [&](QWidget* w) {
            Hijo<QTabWidget>(w, "PageControl")->setCurrentIndex(1);
            for (const char* k : {"1", "2"}) {
                w->findChild<QComboBox*>(QString("wwDBLookupComboDlgNomAsg") + k)
                    ->setEditText("XX");
                w->findChild<QComboBox*>(QString("wwDBLookupComboDlgGrupos") + k)
                    ->setEditText("YY");
                w->findChild<QComboBox*>(QString("wwDBLookupComboDlgProfes") + k)
                    ->setEditText(QString::fromStdString(propia));
            }
            // The second teacher chosen again in its look-up dialog.
            auto* caja = w->findChild<CajaBusqueda*>("wwDBLookupComboDlgProfes2");
            QCOMPARE(caja->Titulo(), QStringLiteral("Lista de profesores"));
            caja->setEditText(QString());
            QTimer::singleShot(0, [&propia] {
                auto* lista = qobject_cast<DialogoBuscarTabla*>(QApplication::activeModalWidget());
                if (!lista)
                    return;
                Hijo<QLineEdit>(lista, "EdBuscar")->setText(QString::fromStdString(propia));
                lista->accept();
            });
            QVERIFY(caja->AbrirDialogo());
            QCOMPARE(caja->currentText().toStdString(), propia);
            Hijo<QPushButton>(w, "BOKProfes")->click();
        });
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucIntercambiar));
        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QCOMPARE(m_usuario.avisos[0], std::string("El profesor es el mismo."));
        QVERIFY(Datos() == antes);
    }

    // The slot of the line of subject asig, group grup and teacher prof.
    static int Linea(const char* asig, const char* grup, const char* prof)
    {
        const auto igual = [](const char* campo, const char* texto) {
            return QString::fromLatin1(campo).trimmed() == QLatin1String(texto);
        };
        for (int k = 0; k < NumAsig; ++k)
            if (VecAsig[k].Id == k && igual(VecAsig[k].ASIG, asig) && igual(VecAsig[k].GRUP, grup)
                && igual(VecAsig[k].PROF, prof))
                return k;
        return -1;
    }

    // The teacher of line linea in the working table of lines, as the data
    // frame shows it.
    QString ProfEnTabla(int linea)
    {
        Cursor& tabla = m_dm->TablaAsig;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            if (tabla.Entero("ID") == linea)
                return QString::fromLatin1(tabla.Texto("PROF")).trimmed();
        return {};
    }

    // A teacher exchange reaches the working table of lines: the data frame
    // shows the new teachers, and the reading of the tables that begins
    // every generation keeps them.
    void IntercambioDeProfesoresLlegaALasTablas()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        const int l1 = Linea("BG3", "3C", "MBP"), l2 = Linea("BG3", "3A", "RSL");
        QVERIFY(l1 >= 0 && l2 >= 0);
        QCOMPARE(ProfEnTabla(l1), QStringLiteral("MBP"));
        QTest::mouseClick(marco->RejillaActual()->viewport(), Qt::LeftButton, {},
                          Centro(*marco, 0, 0));
        CuandoAparezca("FormIntercambiar", [](QWidget* w) {
            Hijo<QTabWidget>(w, "PageControl")->setCurrentIndex(1);
            const char* campos[2][3] = {{"BG3", "3C", "MBP"}, {"BG3", "3A", "RSL"}};
            for (int k = 0; k < 2; ++k) {
                const QString n = QString::number(k + 1);
                w->findChild<QComboBox*>("wwDBLookupComboDlgNomAsg" + n)->setEditText(campos[k][0]);
                w->findChild<QComboBox*>("wwDBLookupComboDlgGrupos" + n)->setEditText(campos[k][1]);
                w->findChild<QComboBox*>("wwDBLookupComboDlgProfes" + n)->setEditText(campos[k][2]);
            }
            Hijo<QPushButton>(w, "BOKProfes")->click();
        });
        // An impossible exchange would be refused: the report's put button
        // is then off.
        auto hecho = std::make_shared<bool>(true);
        CuandoAparezca("FormInforme", [hecho](QWidget* informe) {
            *hecho = Hijo<QPushButton>(informe, "BPoner")->isEnabled();
            informe->findChild<QPushButton*>(*hecho ? "BPoner" : "BNoPoner")->click();
        });
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucIntercambiar));
        QVERIFY(*hecho);
        QCOMPARE(QString::fromLatin1(VecAsig[l1].PROF).trimmed(), QStringLiteral("RSL"));
        QCOMPARE(ProfEnTabla(l1), QStringLiteral("RSL"));
        QCOMPARE(ProfEnTabla(l2), QStringLiteral("MBP"));
        m_ventana->LeerMarcoDatosAMemoria();
        QCOMPARE(QString::fromLatin1(VecAsig[l1].PROF).trimmed(), QStringLiteral("RSL"));
        QCOMPARE(QString::fromLatin1(VecAsig[l2].PROF).trimmed(), QStringLiteral("MBP"));
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
    }

    // The report page's row whose session is part parte: made current.
    static bool FilaDe(RejillaInforme& rejilla, int parte)
    {
        for (int f = 0; f < rejilla.model()->rowCount(); ++f) {
            rejilla.selectRow(f);
            if (rejilla.PosicionActual() == parte)
                return true;
        }
        return false;
    }

    void MostrarPagina(TMarcoSoluc& marco, const char* nombre, const char* otro = nullptr)
    {
        auto* paginas = marco.findChild<QTabWidget*>("PageControl");
        if (otro)
            marco.Informes().PageControlOtros()->setCurrentWidget(
                marco.findChild<QWidget*>(otro));
        paginas->setCurrentWidget(marco.findChild<QWidget*>(nombre));
        QApplication::processEvents();
    }

    // "Sesión actual" of the Put and Move menus hands the session of the
    // report row (or of the selected cell) to the generation; the report
    // grids' menus copy rows and follow the solution-and-no-errors rule.
    void SesionActualDeLosMenusPonerYMover()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        std::vector<std::pair<std::string, int>> corridas;
        // The modes a solution window's commands run.
        const std::pair<IdComando, const char*> modos[] = {
            {IdComando::PonerEditada, "PonerEditada"},
            {IdComando::MoverEditada, "MoverEditada"},
            {IdComando::PonerDesplazadas, "PonerDesplazadas"}};
        for (const auto& [id, modo] : modos)
            m_ventana->Comandos().Registrar(id, [&corridas, modo = std::string(modo)] {
                corridas.emplace_back(modo, SesionEditada);
            });
        marco->PageControlEnter(); // the activation enables the items
        auto* ponerActual = m_ventana->findChild<QAction*>("MPonerActual");
        auto* moverActual = m_ventana->findChild<QAction*>("MMoverActual");
        QVERIFY(ponerActual && moverActual);
        int dia = 0, hora = 0;
        QVERIFY(Sesion(*marco, dia, hora));
        const int p = ParteEn(*marco, dia, hora);
        QTest::mouseClick(marco->RejillaActual()->viewport(), Qt::LeftButton, {},
                          Centro(*marco, dia, hora));

        // On a timetable: Put has no row to read; Move takes the cell.
        QVERIFY(ponerActual->isEnabled());
        ponerActual->trigger();
        QVERIFY(corridas.empty());
        moverActual->trigger();
        QCOMPARE(corridas.size(), std::size_t(1));
        QCOMPARE(corridas[0].first, std::string("MoverEditada"));
        QCOMPARE(corridas[0].second, p);

        // The session cut out is on the unplaced list: Put takes its row.
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucQuitar));
        QCOMPARE(VecSesion[p].Posicion, -1);
        const auto antes = Datos();
        MostrarPagina(*marco, "TabSinColocar");
        RejillaInforme* sinColocar = marco->Informes().Rejilla(Informe::SinColocar);
        QVERIFY(FilaDe(*sinColocar, p));
        SesionCopiada = -1;
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucCopiar));
        QCOMPARE(SesionCopiada, p);
        // The tool bar's "Editar" opens the editor on the row's session.
        int editada = -2;
        CuandoAparezca("FormEditarSesion1", [&editada](QWidget* w) {
            editada = qobject_cast<TFormEditarSesion1*>(w)->SesionEditada();
            static_cast<QDialog*>(w)->reject();
        });
        Hijo<QToolButton>(m_ventana, "SpeedButtonEditar")->click();
        QCOMPARE(editada, p);
        QCOMPARE(SesionCopiada, p);
        ponerActual->trigger();
        QCOMPARE(corridas.size(), std::size_t(2));
        QCOMPARE(corridas[1].first, std::string("PonerEditada"));
        QCOMPARE(corridas[1].second, p);
        // Ctrl+G on the unplaced list puts the row's session too.
        QApplication::setActiveWindow(m_ventana.get());
        sinColocar->setFocus();
        QTest::keyClick(sinColocar, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(corridas.size(), std::size_t(3));
        QCOMPARE(corridas[2].first, std::string("PonerEditada"));
        corridas.pop_back();
        // Move on the unplaced list has no cell and reads no row there.
        moverActual->trigger();
        QCOMPARE(corridas.size(), std::size_t(2));
        QVERIFY(Datos() == antes);

        // With errors in the data only copying stays open.
        HayErrores = 1;
        QMenu* menu = marco->Comandos().MenuInforme(Informe::SinColocar);
        emit menu->aboutToShow();
        for (QAction* accion : menu->actions())
            QCOMPARE(accion->isEnabled(), accion->objectName() == QLatin1String("MCopiar1"));
        QVERIFY(marco->Comandos().Ejecutar(IdComando::PonerActual));
        QCOMPARE(corridas.size(), std::size_t(2));
        HayErrores = 0;

        // A fixed session on the fixed report: Move takes its row.
        MostrarPagina(*marco, "TabProfe");
        QTest::mouseClick(marco->RejillaActual()->viewport(), Qt::LeftButton, {},
                          Centro(*marco, dia, hora));
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucPoner));
        QTRY_COMPARE(VecSesion[p].Posicion, dia * 2 * NumHoras + 2 * hora);
        QVERIFY(marco->Comandos().Ejecutar(IdComando::SolucFijar));
        MostrarPagina(*marco, "TabOtros", "TabFijas");
        RejillaInforme* fijas = marco->Informes().Rejilla(Informe::Fijas);
        QVERIFY(FilaDe(*fijas, p));
        QVERIFY(marco->Comandos().Ejecutar(IdComando::MoverActual));
        QCOMPARE(corridas.size(), std::size_t(3));
        QCOMPARE(corridas[2].first, std::string("MoverEditada"));
        QCOMPARE(corridas[2].second, p);
        moverActual->trigger();
        QCOMPARE(corridas.size(), std::size_t(4));
        QCOMPARE(corridas[3].second, p);
        // The placed sessions' list is a report of placed sessions too.
        MostrarPagina(*marco, "TabColocadas");
        QVERIFY(FilaDe(*marco->Informes().Rejilla(Informe::Colocadas), p));
        moverActual->trigger();
        QCOMPARE(corridas.size(), std::size_t(5));
        QCOMPARE(corridas[4], std::make_pair(std::string("MoverEditada"), p));
        QCOMPARE(QString::fromStdString(FalloHorario()), QString());
    }

    // "Editar" and "Copiar" of the tool bar are hidden on the comments page
    // only.
    void BotonesDeSesionEnComentarios()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        auto* editar = m_ventana->findChild<QToolButton*>("SpeedButtonEditar");
        auto* copiar = m_ventana->findChild<QToolButton*>("SpeedButtonCopiar");
        QVERIFY(editar && copiar);
        // Leaving the comments page writes the comments file beside the
        // data file: beside a copy, never in the source tree.
        RutaDatos = (m_casa->Ruta() / "Almendros.DAT").string();
        QVERIFY(!editar->isHidden() && !copiar->isHidden());
        MostrarPagina(*marco, "TabComent");
        QVERIFY(editar->isHidden() && copiar->isHidden());
        MostrarPagina(*marco, "TabSinColocar");
        QVERIFY(!editar->isHidden() && !copiar->isHidden());
        MostrarPagina(*marco, "TabComent");
        MostrarPagina(*marco, "TabGrupo");
        QVERIFY(!editar->isHidden() && !copiar->isHidden());
    }

    // The timetable tool buttons show on the timetable views only; a button
    // runs the current frame's command.
    void BotonesDeLaVentanaPrincipal()
    {
        TMarcoSoluc* marco = MarcoListo();
        QVERIFY(marco);
        marco->PageControlEnter();
        auto* fijar = m_ventana->findChild<QToolButton*>("SpeedButtonFijar");
        QVERIFY(fijar);
        QVERIFY(!fijar->isHidden());
        m_ventana->MostrarBotonesHorario(false);
        QVERIFY(fijar->isHidden());
        marco->MostrarVista(VistaGrup);
        QVERIFY(!fijar->isHidden());
        marco->MostrarVista(VistaProf);
        int dia = 0, hora = 0;
        QVERIFY(Sesion(*marco, dia, hora));
        const int p = ParteEn(*marco, dia, hora);
        QTest::mouseClick(marco->RejillaActual()->viewport(), Qt::LeftButton, {},
                          Centro(*marco, dia, hora));
        fijar->click();
        QCOMPARE(VecSesion[p].Estado & EstadoFija, EstadoFija);
    }
};

QTEST_MAIN(ComandosSolucTest)
#include "ComandosSoluc_test.moc"
