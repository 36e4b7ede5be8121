/*
 * Drives the language editor TFormCambioIdioma2 through its widgets, found by object name, and
 * checks the language files it writes in a temporary home folder. init builds a main window,
 * installs the languages there and copies Castellano.IDI to Prueba.IDI; cleanup gives back write
 * permission on that copy before the folder goes. Editors opened from the menu are handled in
 * CuandoAparezca callbacks registered before the action is triggered; the callback runs while
 * trigger() is still in progress, so its work is done when trigger() returns. The checks compare
 * file bytes with the shipped Castellano.INI or with a saved copy, and also check IdiomaActual and
 * the notices collected by InterlocutorGuion.
 */
#include "core/ui/TFormCambioIdioma2.h"

#include "core/ui/InstalarIdiomas.h"
#include "core/ui/TMainForm.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"
#include "tests/engine/ui/GeneracionPrueba.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Elegir(QComboBox* lista, const QString& texto)
{
    // MatchFixedString without MatchCaseSensitive ignores case, so "Castellano" and "prueba" both
    // match the lower-case names the language list holds.
    const int i = lista->findText(texto, Qt::MatchFixedString);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for user choices, so it is emitted
    // by hand to run the editor's handlers.
    emit lista->activated(i);
}

QTableWidgetItem* Texto(QWidget* editor, const QString& clave)
{
    // Matches the key in column 0 and answers the value cell in column 1; it answers null when the
    // key is not in the section on show.
    auto* tabla = editor->findChild<QTableWidget*>("ValueListEditor1");
    for (int k = 0; k < tabla->rowCount(); ++k)
        if (tabla->item(k, 0)->text() == clave)
            return tabla->item(k, 1);
    return nullptr;
}

// Types texto into the cell through the grid's own editor and commits it.
void Teclear(QWidget* editor, QTableWidgetItem* celda, const QString& texto)
{
    auto* tabla = editor->findChild<QTableWidget*>("ValueListEditor1");
    tabla->setCurrentItem(celda);
    tabla->editItem(celda);
    // The line edit that editItem opens is a child of the viewport; QVERIFY leaves the helper
    // early if there is none.
    auto* linea = tabla->viewport()->findChild<QLineEdit*>();
    QVERIFY(linea);
    linea->selectAll();
    // Return commits through the grid's editor, so the text passes the same checks as real typing.
    QTest::keyClicks(linea, texto);
    QTest::keyClick(linea, Qt::Key_Return);
}

} // namespace

class TFormCambioIdioma2Test : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_casa;
    std::unique_ptr<TMainForm> m_ventana;
    InterlocutorGuion m_usuario;
    fs::path Ruta(const char* nombre) const
    {
        return fs::path(m_casa->path().toStdString()) / nombre;
    }
    // Makes the test's language the current one; answers its file's bytes.
    std::string IdiomaPrueba()
    {
        // The bytes are read after loading, so a later comparison catches only what the editor
        // wrote.
        IdiomaActual = "Prueba";
        AbrirFicheroIdioma();
        return LeerBytes(Ruta("Prueba.IDI"));
    }
    static void MostrarMenu(TFormCambioIdioma2& editor)
    {
        editor.show();
        Elegir(editor.findChild<QComboBox*>("ComboBoxSecciones"), "Menu");
    }

private slots:
    void init()
    {
        m_casa = std::make_unique<QTemporaryDir>();
        FijarCasa(m_casa->path().toStdString());
        // Points the program at the resources in the source tree.
        qputenv("SELVARIO_RECURSOS", SELVARIO_RECURSOS_FUENTE);
        IdiomaActual = "Castellano";
        RutaDatos.clear();
        m_usuario.avisos.clear();
        m_ventana = std::make_unique<TMainForm>(PasosPorDefecto(), m_usuario);
        QVERIFY(m_ventana->ModeloReservado());
        InstalarIdiomas(*m_ventana, m_usuario);
        // A language of the test's own, a copy of the Spanish file.
        fs::copy_file(Ruta("Castellano.IDI"), Ruta("Prueba.IDI"));
    }
    void cleanup()
    {
        std::error_code ignorado;
        // Gives back the write permission that UnIdiomaDeSoloLecturaSeVePeroNoSeEdita takes away,
        // before the folder is removed; the error code keeps a failure from throwing.
        fs::permissions(Ruta("Prueba.IDI"), fs::perms::owner_all, ignorado);
        m_ventana.reset();
        m_casa.reset();
    }

    void ElMenuAbreElEditorYLosTitulosCambian()
    {
        QAction* menu = m_ventana->findChild<QAction*>("MCambioIdioma0");
        QVERIFY(menu->isEnabled());
        QVERIFY(Hijo<QAction>(m_ventana, "MCambioIdioma")->isEnabled());
        const std::string antes = LeerBytes(Ruta("Prueba.IDI"));
        bool hecho = false;
        // The callback has to be registered before the menu action is triggered, since the editor
        // appears during trigger().
        CuandoAparezca("FormCambioIdioma2", [&hecho](QWidget* editor) {
            Elegir(editor->findChild<QComboBox*>("ComboBoxIdiomas"), "prueba");
            Elegir(editor->findChild<QComboBox*>("ComboBoxSecciones"), "Menu");
            Teclear(editor, Texto(editor, "MArchivos0"), "&Ficheros");
            // Retries until the committed text shows in the cell, or until the wait runs out.
            QTRY_COMPARE(Texto(editor, "MArchivos0")->text(), QStringLiteral("&Ficheros"));
            QTest::mouseClick(editor->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
            hecho = true;
        });

        menu->trigger();

        QVERIFY(hecho);
        QCOMPARE(IdiomaActual, std::string("prueba"));
        QCOMPARE(Hijo<QMenu>(m_ventana, "MArchivos0")->title(), QStringLiteral("&Ficheros"));
        std::string esperado = antes;
        // "MArchivos0=" is 11 characters, so the offset lands on "&Archivos", and its 9 characters
        // are replaced by the 9 of "&Ficheros"; every other byte of the file must stay the same.
        esperado.replace(esperado.find("MArchivos0=&Archivos") + 11, 9, "&Ficheros");
        QCOMPARE(LeerBytes(Ruta("Prueba.IDI")), esperado);
        // Editing the test language must leave the Spanish file equal to the shipped one.
        QCOMPARE(LeerBytes(Ruta("Castellano.IDI")), LeerBytes(Ruta("Castellano.INI")));
        QVERIFY(fs::exists(Ruta("SELVARIO.CFG")));
        QVERIFY(m_usuario.avisos.empty());
    }

    void UnFormatoConOtrosArgumentosSeRechaza()
    {
        TFormCambioIdioma2 editor(m_usuario, {});
        editor.show();
        Elegir(editor.findChild<QComboBox*>("ComboBoxSecciones"), "Otros");
        QTableWidgetItem* celda = Texto(&editor, "SCarpetaPrograma");
        QVERIFY(celda);

        // The original text takes one %s; "%d" asks for another argument, so the edit is refused
        // with one notice and the old text comes back.
        Teclear(&editor, celda, "Carpeta %d");

        QTRY_COMPARE(m_usuario.avisos.size(), std::size_t(1));
        QCOMPARE(celda->text(), QStringLiteral("No se puede crear la carpeta del programa %s."));
        QTest::mouseClick(editor.findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        QCOMPARE(LeerBytes(Ruta("Castellano.IDI")), LeerBytes(Ruta("Castellano.INI")));
    }

    void CerrarSinSalirNoGuarda()
    {
        const std::string antes = IdiomaPrueba();
        TFormCambioIdioma2 editor(m_usuario, {});
        MostrarMenu(editor);
        // The cell is set directly, and close() is used instead of BSalir; leaving this way must
        // not write the file.
        Texto(&editor, "MSalir")->setText("Quit");

        editor.close();

        QCOMPARE(LeerBytes(Ruta("Prueba.IDI")), antes);
    }

    void UnIdiomaDeSoloLecturaSeVePeroNoSeEdita()
    {
        // The file is made read-only before it is loaded, so the editor opens it read-only and
        // gives exactly one notice.
        fs::permissions(Ruta("Prueba.IDI"), fs::perms::owner_read);
        const std::string antes = IdiomaPrueba();

        TFormCambioIdioma2 editor(m_usuario, {});
        MostrarMenu(editor);

        QCOMPARE(m_usuario.avisos.size(), std::size_t(1));
        QTableWidgetItem* celda = Texto(&editor, "MSalir");
        QVERIFY(celda);
        QVERIFY(!(celda->flags() & Qt::ItemIsEditable));
        QVERIFY(!Hijo<QPushButton>(editor, "BRecuperar")->isEnabled());
        QTest::mouseClick(editor.findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        QCOMPARE(LeerBytes(Ruta("Prueba.IDI")), antes);
    }

    void NuevoIdiomaDesdeElCastellano()
    {
        TFormCambioIdioma2 editor(m_usuario, {});
        editor.show();
        CuandoAparezca("PreguntaNuevoIdioma", [](QWidget* pregunta) {
            auto* dialogo = static_cast<QInputDialog*>(pregunta);
            dialogo->setTextValue("Catala");
            dialogo->accept();
        });

        QTest::mouseClick(editor.findChild<QPushButton*>("BNuevoIdioma"), Qt::LeftButton);

        // A new language starts as a byte copy of the shipped Castellano.INI.
        QCOMPARE(LeerBytes(Ruta("Catala.IDI")), LeerBytes(Ruta("Castellano.INI")));
        QCOMPARE(Hijo<QLabel>(editor, "labIdioma")->text(), QStringLiteral("Catala"));
        // The language list shows names in lower case, while the label and IdiomaActual keep the
        // case typed.
        QCOMPARE(Hijo<QComboBox>(editor, "ComboBoxIdiomas")->currentText(),
                 QStringLiteral("catala"));
        QVERIFY(Hijo<QComboBox>(editor, "ComboBoxSecciones")->count() > 0);
        QCOMPARE(IdiomaActual, std::string("Catala"));
        QVERIFY(m_usuario.avisos.empty());
    }

    void PalabrasImpresasTrasCambiarDeIdioma_data()
    {
        QTest::addColumn<bool>("vuelta");
        QTest::addColumn<bool>("dosVisitas");
        QTest::addColumn<QStringList>("esperadas");
        const QStringList antes{"HORARIO", "PROFESOR", "GRUPO", "AULA"};
        QTest::newRow("IdaYVuelta") << true << false << antes;
        QTest::newRow("IdaYVueltaEnDosVisitas") << true << true << antes;
        QTest::newRow("SoloIda") << false << false
                                 << QStringList{"Horario", "Profesor", "Grupo", "Aula"};
    }

    // The printed words come from the configuration file, which need not
    // hold the language file's ("HORARIO" against "Horario"). "Nuevo idioma"
    // in the language editor, then back to Spanish, in one visit or in two,
    // gives back the words printed before, though none was edited; staying
    // in the new language prints the new language's words.
    void PalabrasImpresasTrasCambiarDeIdioma()
    {
        QFETCH(bool, vuelta);
        QFETCH(bool, dosVisitas);
        QFETCH(QStringList, esperadas);
        // The printed words are set in upper case, unlike the language file's "Horario", so coming
        // back to Spanish must restore these exact strings.
        CopiarTexto(TxtHorario, "HORARIO");
        CopiarTexto(TxtProfesor, "PROFESOR");
        CopiarTexto(TxtGrupo, "GRUPO");
        CopiarTexto(TxtAula, "AULA");
        QAction* menu = m_ventana->findChild<QAction*>("MCambioIdioma0");
        int visitas = 0;
        const auto visita = [&](bool nuevo, bool castellano) {
            CuandoAparezca("FormCambioIdioma2", [&, nuevo, castellano](QWidget* editor) {
                ++visitas;
                if (nuevo) {
                    // Registered before BNuevoIdioma is clicked, because the click opens the name
                    // dialog.
                    CuandoAparezca("PreguntaNuevoIdioma", [](QWidget* pregunta) {
                        auto* dialogo = static_cast<QInputDialog*>(pregunta);
                        // The name is typed into the dialog's line edit instead of set with
                        // setTextValue, so it follows the typing path.
                        QTest::keyClicks(dialogo->findChild<QLineEdit*>(), "Nuevo");
                        dialogo->accept();
                    });
                    QTest::mouseClick(editor->findChild<QPushButton*>("BNuevoIdioma"),
                                      Qt::LeftButton);
                    QCOMPARE(IdiomaActual, std::string("Nuevo"));
                }
                if (castellano)
                    Elegir(editor->findChild<QComboBox*>("ComboBoxIdiomas"), "Castellano");
                QTest::mouseClick(editor->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
            });
            menu->trigger();
        };
        // Two visits: the first creates "Nuevo" and leaves, the second picks Castellano. One
        // visit: create the language, then switch back only when vuelta is set.
        if (dosVisitas) {
            visita(true, false);
            visita(false, true);
        } else {
            visita(true, vuelta);
        }

        QCOMPARE(visitas, dosVisitas ? 2 : 1);
        QVERIFY(m_usuario.avisos.empty());
        // The case is ignored because choosing from the list can leave IdiomaActual in lower case,
        // as "prueba" did above.
        QCOMPARE(IgualesSinMayusculas(IdiomaActual, "Castellano"), vuelta);
        QStringList leidas;
        // The printed words are kept as char strings and read here as Latin-1.
        for (const char* palabra : {TxtHorario, TxtProfesor, TxtGrupo, TxtAula})
            leidas << QString::fromLatin1(palabra);
        QCOMPARE(leidas, esperadas);
    }
};

QTEST_MAIN(TFormCambioIdioma2Test)
#include "TFormCambioIdioma2_test.moc"
