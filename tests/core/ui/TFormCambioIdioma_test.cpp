/*
 * Drives the language editor dialog through its widgets and checks what it changes in the
 * program's global words, hour table, day names and language file. Each test gets a fresh
 * temporary folder holding a small CRLF language file named "Prueba.IDI", which is opened before
 * the test and closed after it. The dialog is built on the words in use, which the tests keep
 * apart from the file's contents. The tests then check three things. The first is which closing
 * paths (OK, Escape, close box) write to the file. The second is how typed text is cut to the
 * fields' lengths. The third is that a file that cannot be saved is reported once, when the dialog
 * opens.
 */
#include "core/ui/TFormCambioIdioma.h"

#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the CRLF line ends stay as written and the tests can
// compare bytes or search for "key=value\r\n" lines.
std::string Leer(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

} // namespace

// Each test slot builds its own dialog on the globals that init() has just reset, so no test
// depends on another's edits.
class TFormCambioIdiomaTest : public QObject
{
    Q_OBJECT

private:
    // Temporary folder recreated for every test and used as the program folder; dropping it in
    // cleanup() deletes the language file with it.
    std::unique_ptr<QTemporaryDir> m_casa;
    InterlocutorMudo m_usuario;
    // Path of the test language file inside the temporary folder, matching the IdiomaActual name
    // "Prueba" set in init().
    fs::path Idioma() const { return fs::path(m_casa->path().toStdString()) / "Prueba.IDI"; }

private slots:
    // Order matters here: the program folder and the current language must be set before the file
    // is written and opened, or AbrirFicheroIdioma would look for it elsewhere.
    void init()
    {
        m_casa = std::make_unique<QTemporaryDir>();
        CarpetaPrograma = m_casa->path().toStdString();
        // Resets the configuration so words such as "HORARIO" and "PROFESOR" are the defaults in
        // use, not the file's "Timetable".
        ConfiguracionPorDefecto(ConfigPrograma);
        IdiomaActual = "Prueba";
        // Starts every test without half hours; the first test turns them on only for its second
        // dialog.
        UsarMediasHoras = 0;
        // The file holds a single word, so any key the dialog writes later can be found by a plain
        // search.
        std::ofstream(Idioma(), std::ios::binary) << "[Otros]\r\nSHorario=Timetable\r\n";
        AbrirFicheroIdioma();
    }
    void cleanup()
    {
        // Closes the language file before its folder is deleted.
        CerrarFicheroIdioma();
        m_casa.reset();
    }

    // Forty rows stand for twenty hours at two rows per hour; with UsarMediasHoras at 0 only one
    // row of each pair is shown.
    void MuestraLasPalabrasYSoloLasHorasEnterasSinMediasHoras()
    {
        TFormCambioIdioma dialogo(m_usuario);
        auto* horas = dialogo.findChild<QTableWidget*>("OvcTableHoras");

        // The words in use, the configuration's, whatever the language
        // file holds.
        QCOMPARE(Hijo<QLineEdit>(dialogo, "EdHorario")->text(), QStringLiteral("HORARIO"));
        QCOMPARE(Hijo<QLineEdit>(dialogo, "EdProf")->text(), QStringLiteral("PROFESOR"));
        QCOMPARE(horas->rowCount(), 40);
        int visibles = 0;
        for (int fila = 0; fila < 40; ++fila)
            if (!horas->isRowHidden(fila)) {
                ++visibles;
                // Each visible row must be labelled with its hour: for example, rows 0 and 1 both
                // give 0/2+1 = 1, and rows 38 and 39 both give 20.
                QCOMPARE(horas->item(fila, 0)->text(), QString::number(fila / 2 + 1));
            }
        QCOMPARE(visibles, 20);

        // With half hours on, a new dialog must show the second row of the first pair as well.
        UsarMediasHoras = 1;
        TFormCambioIdioma conMedias(m_usuario);
        QVERIFY(!Hijo<QTableWidget>(conMedias, "OvcTableHoras")->isRowHidden(1));
    }

    void OKGuardaPalabrasYDiasEnElIdioma()
    {
        TFormCambioIdioma dialogo(m_usuario);
        dialogo.show();
        auto* horario = dialogo.findChild<QLineEdit*>("EdHorario");
        horario->clear();
        // Twenty-five letters are typed, but only the first twenty survive, both in TxtHorario and
        // in the file's SHorario line.
        QTest::keyClicks(horario, "abcdefghijklmnopqrstuvwxy");
        // Row 1 of the days table is the second day, which the file stores under the key SMartes.
        Hijo<QTableWidget>(dialogo, "OvcTableDias")->item(1, 0)->setText("Tuesday");

        // The click goes through the real OK button, so acceptance and the file write run as they
        // do for a user.
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);

        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(std::string(TxtHorario), std::string("abcdefghijklmnopqrst"));
        const std::string fichero = Leer(Idioma());
        QVERIFY(fichero.find("SHorario=abcdefghijklmnopqrst\r\n") != std::string::npos);
        QVERIFY(fichero.find("SMartes=Tuesday\r\n") != std::string::npos);
        // What the main window does at every activation keeps the new name.
        TraducirTitulosYDias();
        QCOMPARE(std::string(NombresDias[1]), std::string("Tuesday"));
    }

    // Each row names a way to close the dialog, the text typed over the teacher word first (if
    // any), the four words expected afterwards, and whether the language file's bytes must differ.
    void PalabrasAlCerrar_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("escrito"); // typed over "PROFESOR", empty for nothing
        QTest::addColumn<QStringList>("esperadas");
        // True only when the language file's contents after closing must differ from a copy read
        // before the dialog opened.
        QTest::addColumn<bool>("ficheroCambiado");
        const QStringList antes{"HORARIO", "PROFESOR", "GRUPO", "AULA"};
        QTest::newRow("Escape") << "Escape" << QString() << antes << false;
        QTest::newRow("CasillaDeCierre") << "Cierre" << QString() << antes << false;
        QTest::newRow("EscapeTrasEscribir")
            << "Escape" << QStringLiteral("Docente") << antes << false;
        // OK with nothing typed changes nothing, neither the words in use
        // nor the language file, whose "Timetable" is not the word printed.
        QTest::newRow("OKSinCambios") << "OK" << QString() << antes << false;
        // OK after a change takes the words the boxes hold and writes them.
        QTest::newRow("OKTrasEscribir")
            << "OK" << QStringLiteral("Docente")
            << QStringList{"HORARIO", "Docente", "GRUPO", "AULA"} << true;
    }

    // The words in use come from the configuration file ("HORARIO"), which
    // need not hold the language file's ("Timetable"): the editor shows the
    // words in use, and only what the user changed and took with OK changes.
    void PalabrasAlCerrar()
    {
        QFETCH(QString, cierre);
        QFETCH(QString, escrito);
        QFETCH(QStringList, esperadas);
        QFETCH(bool, ficheroCambiado);
        // The words in use are set apart from the file's "Timetable", so the test can tell which
        // source the dialog shows and saves.
        CopiarTexto(TxtHorario, "HORARIO");
        CopiarTexto(TxtProfesor, "PROFESOR");
        CopiarTexto(TxtGrupo, "GRUPO");
        CopiarTexto(TxtAula, "AULA");
        // Snapshot of the file before the dialog opens, compared at the end to see whether
        // anything was written.
        const std::string fichero = Leer(Idioma());
        TFormCambioIdioma dialogo(m_usuario);
        dialogo.show();
        // Waits until the window is shown on screen, so the keys sent afterwards reach the dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(Hijo<QLineEdit>(dialogo, "EdHorario")->text(), QStringLiteral("HORARIO"));
        if (!escrito.isEmpty()) {
            auto* prof = Hijo<QLineEdit>(dialogo, "EdProf");
            prof->setFocus();
            // Selects the existing "PROFESOR" so the typed text replaces it instead of being
            // appended.
            prof->selectAll();
            QTest::keyClicks(prof, escrito);
        }

        if (cierre == "Escape")
            QTest::keyClick(&dialogo, Qt::Key_Escape);
        else if (cierre == "Cierre")
            dialogo.close();
        else
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);

        // Closing may finish through the event loop, so the check is retried until the dialog is
        // hidden.
        QTRY_VERIFY(!dialogo.isVisible());
        QCOMPARE(dialogo.result(), int(cierre == "OK" ? QDialog::Accepted : QDialog::Rejected));
        const QStringList palabras{TxtHorario, TxtProfesor, TxtGrupo, TxtAula};
        QCOMPARE(palabras, esperadas);
        // Escape, the close box and OK with nothing typed must all leave the file byte for byte as
        // it was.
        QCOMPARE(Leer(Idioma()) != fichero, ficheroCambiado);
        if (ficheroCambiado)
            QVERIFY(Leer(Idioma()).find("SProfe=Docente\r\n") != std::string::npos);
    }

    // A language file whose words could not be saved (a day name holding a
    // bare CR) is told about when the dialog opens, before anything is
    // typed; OK then leaves it as it was and says nothing more.
    void UnFicheroQueNoSePuedeGuardarSeDiceAlAbrir()
    {
        // The bare CR inside the Monday name is what makes the words impossible to save.
        const std::string danado = "[Otros]\r\nSHorario=Timetable\r\nSLunes=Lu\rnes\r\n";
        std::ofstream(Idioma(), std::ios::binary | std::ios::trunc) << danado;
        InterlocutorGuion usuario;
        TFormCambioIdioma dialogo(usuario);
        // The warning is given while the dialog is being built, before show(), and it names the
        // file.
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
        QVERIFY(usuario.avisos[0].find("Prueba.IDI") != std::string::npos);
        dialogo.show();
        auto* horario = dialogo.findChild<QLineEdit*>("EdHorario");
        horario->clear();
        QTest::keyClicks(horario, "Horas");

        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);

        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        // Still one warning after OK, and the file is left byte for byte untouched, yet the typed
        // word is taken into TxtHorario.
        QCOMPARE(usuario.avisos.size(), std::size_t(1));
        QCOMPARE(Leer(Idioma()), danado);
        QCOMPARE(std::string(TxtHorario), std::string("Horas"));
    }

    // Table edits are applied to the globals as each cell changes, so they survive even a rejected
    // dialog; the language file is still not written.
    void LasTablasCambianLosGlobalesAlMomento()
    {
        const std::string antes = Leer(Idioma());
        TFormCambioIdioma dialogo(m_usuario);
        dialogo.show();
        auto* horas = dialogo.findChild<QTableWidget*>("OvcTableHoras");
        // Column 3 of row 4 is the duration and column 2 is the start, as the TablaHoras[4] checks
        // below show.
        horas->item(4, 3)->setText("45");
        horas->item(4, 2)->setText("8:05:00");
        Hijo<QTableWidget>(dialogo, "OvcTableDias")
            ->item(0, 0)
            ->setText("Un lunes de nombre muy largo");

        dialogo.reject(); // the close box

        QCOMPARE(std::string(TablaHoras[4].Duracion), std::string("45"));
        // The start "8:05:00" is cut to its first five characters, "8:05:". LongInicio records
        // that length, 5, and the cell itself is rewritten to show the cut value.
        QCOMPARE(std::string(TablaHoras[4].Inicio), std::string("8:05:"));
        QCOMPARE(TablaHoras[4].LongInicio, 5);
        QCOMPARE(horas->item(4, 2)->text(), QStringLiteral("8:05:"));
        // Day names keep twenty characters: "Un lunes de nombre muy largo" becomes "Un lunes de
        // nombre m".
        QCOMPARE(std::string(NombresDias[0]), std::string("Un lunes de nombre m"));
        QCOMPARE(Leer(Idioma()), antes);
    }
};

// Generates the test program's main, which runs every private slot with init() before it and
// cleanup() after it.
QTEST_MAIN(TFormCambioIdiomaTest)
#include "TFormCambioIdioma_test.moc"
