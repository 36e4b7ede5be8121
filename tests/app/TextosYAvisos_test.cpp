#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "printing/ui/TFormVistaPrevia.h"

#include "tables/DataMod.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's dialogue with its boxes scripted, keeping the caption every
// notice came under (and with it the icon the box shows).
class UsuarioConTitulos : public InterlocutorSinCajas
{
public:
    void Avisar(Titulo titulo, std::string_view texto) override
    {
        titulos.push_back(titulo);
        InterlocutorSinCajas::Avisar(titulo, texto);
    }
    std::vector<Titulo> titulos;
};

std::string Leer(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

QStringList Palabras()
{
    return {TextoQt(TextoDe(TxtHorario)), TextoQt(TextoDe(TxtProfesor)), TextoQt(TextoDe(TxtGrupo)),
            TextoQt(TextoDe(TxtAula))};
}

} // namespace

// The printed words, the half-hour line and the cuts a file loses, as the
// user meets them through the windows of the program on the sample school.
class TextosYAvisosTest : public ProgramaPrueba<UsuarioConTitulos>
{
    Q_OBJECT

private:
    // The title the preview of the first teacher's timetable shows: the
    // docked solution window, "Imprimir", OK in the selection.
    QString TituloImpreso()
    {
        auto* marco = qobject_cast<TMarcoSoluc*>(m_programa->Ventana().MarcoSolucDe(0));
        if (!marco)
            return {};
        QTest::mouseClick(marco->RejillaActual()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        CuandoAparezca("FormSelecImprimir",
                       [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        QString titulo;
        CuandoAparezca("FormVistaPrevia", [&titulo](QWidget* w) {
            titulo = TextoQt(static_cast<TFormVistaPrevia*>(w)->InformeActual().titulo);
            static_cast<QDialog*>(w)->reject();
        });
        Accion("MImprimir")->trigger();
        return titulo;
    }

    // Utilidades > Cambio de textos en impresión de horarios, OK with
    // nothing typed. Answers the dialog's caption.
    QString CambioDeTextosSinTocarNada()
    {
        QString titulo;
        CuandoAparezca("FormCambioIdioma", [&titulo](QWidget* w) {
            titulo = w->windowTitle();
            QTest::mouseClick(Hijo<QPushButton>(w, "BOK"), Qt::LeftButton);
        });
        Accion("MCambioTextosImpHorarios")->trigger();
        return titulo;
    }

    // Utilidades > Cambio de idioma: "Nuevo idioma", then back to Castellano.
    void IdiomaNuevoYVuelta()
    {
        CuandoAparezca("FormCambioIdioma2", [](QWidget* editor) {
            CuandoAparezca("PreguntaNuevoIdioma", [](QWidget* pregunta) {
                auto* dialogo = static_cast<QInputDialog*>(pregunta);
                QTest::keyClicks(dialogo->findChild<QLineEdit*>(), "Nuevo");
                dialogo->accept();
            });
            QTest::mouseClick(Hijo<QPushButton>(editor, "BNuevoIdioma"), Qt::LeftButton);
            // Chosen from the list, as its activation tells the editor.
            auto* idiomas = Hijo<QComboBox>(editor, "ComboBoxIdiomas");
            const int castellano = idiomas->findText("Castellano", Qt::MatchFixedString);
            QVERIFY(castellano >= 0);
            idiomas->setCurrentIndex(castellano);
            emit idiomas->activated(castellano);
            QTest::mouseClick(Hijo<QPushButton>(editor, "BSalir"), Qt::LeftButton);
        });
        Accion("MCambioIdioma")->trigger();
    }

private slots:
    void cleanup() { Limpiar(); }

    // A fresh program folder prints "HORARIO - PROFESOR". The printed-words
    // editor opened and closed with OK, nothing typed, changes neither the
    // words printed nor the language file; nor does a language switch there
    // and back afterwards.
    void OKSinCambiosNoCambiaLasPalabrasImpresas()
    {
        QVERIFY(ArrancarConEjemplo());
        const QStringList antes = Palabras();
        QCOMPARE(antes, (QStringList{"HORARIO", "PROFESOR", "GRUPO", "AULA"}));
        const QString titulo = TituloImpreso();
        QCOMPARE(titulo, QStringLiteral("HORARIO - PROFESOR"));
        const std::filesystem::path idioma = m_casa->Ruta() / "Castellano.IDI";
        QVERIFY(std::filesystem::exists(idioma));
        const std::string fichero = Leer(idioma);

        // The caption the dialog has always had.
        QCOMPARE(CambioDeTextosSinTocarNada(), QStringLiteral("Cambio de idioma"));
        QCOMPARE(Palabras(), antes);
        QCOMPARE(Leer(idioma), fichero);
        QCOMPARE(TituloImpreso(), titulo);

        IdiomaNuevoYVuelta();
        QVERIFY(IgualesSinMayusculas(IdiomaActual, "Castellano"));
        QCOMPARE(Palabras(), antes);
        QCOMPARE(TituloImpreso(), titulo);
        QCOMPARE(m_usuario->avisos, std::vector<std::string>{});
    }

    // A line given a half hour keeps "Usar medias horas" on: unticked in
    // Parámetros generales, the message says which line holds it, by the
    // number the lines grid shows and its subject, group and teacher.
    void LaMediaHoraNombraSuLinea()
    {
        QVERIFY(ArrancarConEjemplo());
        const int slot = FilaDeLinea("LCL1", "1A", "1");
        QVERIFY(slot >= 0);
        TDataMod& dm = m_programa->Modulo();
        dm.TablaAsig.IrAFila(m_fila);
        const int numero = dm.TablaAsig.Entero("N");
        Escribir("NHORAS", "1\"");
        Escribir("SESI", "1\"");
        EntrarEnLaSolucion();
        QCOMPARE(UsarMediasHoras, 1);
        m_usuario->avisos.clear();

        MediasHorasEnParametros(false);

        QCOMPARE(UsarMediasHoras, 1);
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        const std::string esperado =
            "Se ha encontrado alguna asignatura que utiliza medias horas. \n No se puede cambiar "
            "esta opci\xF3n.\nL\xEDnea n\xBA "
            + std::to_string(numero) + ": LCL1 1A " + std::string(TextoDe(VecAsig[slot].PROF))
            + ".";
        QCOMPARE(m_usuario->avisos[0], esperado);
    }

    // A file whose cut stands past the end of its day loses the cut when it
    // is opened, and the user is told so as information, not as an error.
    void CorteQuitadoSeDiceComoInformacion()
    {
        QVERIFY(ArrancarConEjemplo());
        std::fill(std::begin(Cortes), std::end(Cortes), 0);
        Cortes[0] = NumHoras + 1;
        Accion("MSalvarDatos")->trigger();
        QVERIFY(!DatosModificados);
        m_usuario->titulos.clear();

        QVERIFY(Abrir(false));
        QCOMPARE(Cortes[0], 0);
        QCOMPARE(m_usuario->avisos.size(), std::size_t(1));
        QCOMPARE(m_usuario->avisos[0].rfind("Cortes quitados por pasar del final del d", 0),
                 std::size_t(0));
        QCOMPARE(m_usuario->titulos, std::vector<Titulo>{Titulo::Informacion});
    }

    // The subject names printed from their page ("Imprimir", OK in "Imprimir
    // en") and exported from the preview with "Exportar..." as plain text
    // and as HTML: each file is UTF-8, as the CSV is, and a Linux terminal
    // reads "Matemáticas" as it is written.
    void ExportarEnUtf8_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("Texto") << "Texto (*.txt)"
                               << "nombres.txt";
        QTest::newRow("HTML") << "HTML (*.html *.htm)"
                              << "nombres.html";
    }
    void ExportarEnUtf8()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, archivo);
        QVERIFY(ArrancarConEjemplo());
        QWidget* marco = m_programa->Ventana().MarcoDatos();
        Hijo<QTabWidget>(marco, "PageControl")->setCurrentWidget(Hijo<QWidget>(marco, "TabNomAsg"));
        const std::filesystem::path ruta = m_casa->Ruta() / archivo.toStdString();
        CuandoAparezca("FormConfImp", [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        bool exportado = false;
        CuandoAparezca("FormVistaPrevia", [&exportado, &ruta, tipo](QWidget* w) {
            const auto elegido = ElegirFichero(ruta, tipo);
            QTest::mouseClick(Hijo<QPushButton>(w, "BExportar"), Qt::LeftButton);
            exportado = *elegido;
            static_cast<QDialog*>(w)->reject();
        });
        Accion("MImprimir")->trigger();
        QVERIFY(exportado);
        const std::string bytes = Leer(ruta);
        QVERIFY(bytes.find("Matem\xC3\xA1ticas") != std::string::npos);
        QVERIFY(bytes.find("Matem\xE1ticas") == std::string::npos);
        QVERIFY(QString::fromUtf8(bytes).toUtf8().toStdString() == bytes);
    }
};

QTEST_MAIN(TextosYAvisosTest)
#include "TextosYAvisos_test.moc"
