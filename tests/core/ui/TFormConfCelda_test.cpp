/*
 * Drives the cell layout dialog, where fields are placed as labels on a band, through its buttons,
 * spin boxes, mouse and keyboard. It checks what the dialog writes into the ConfigCelda record it
 * was given. Each test starts from the default configuration inside a fresh temporary program
 * folder. Helpers press buttons by object name and place a field by first choosing its field
 * button and then clicking the band. A sizer object holds the current selection, either the band
 * or one label, and arrow keys move or resize that target. The tests cover OK, cancel and
 * "defaults". They also cover deleting and compacting fields, the ten-slot limit, repairing
 * invalid records, and keeping labels inside a shrinking band. Separate tests check the byte
 * layout of the saved configuration file, the F1 help page, and the main window's button that
 * saves the configuration.
 */
#include "core/ui/TFormConfCelda.h"
#include "core/ui/TFormAyuda.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TSizeControl.h"

#include "core/ConfigCeldaCampos.h"
#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include "tests/comun/PruebaQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRubberBand>
#include <QSpinBox>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Whole file as raw bytes, read in binary mode so the size and the offsets checked below are
// exact.
std::vector<char> Bytes(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Reads a 32-bit integer from four bytes starting at pos; the caller must make sure that pos + 4
// does not pass the end of b.
std::int32_t I32(const std::vector<char>& b, std::size_t pos)
{
    std::int32_t v = 0;
    std::memcpy(&v, b.data() + pos, 4); // the file is little-endian, as this machine
    return v;
}

} // namespace

// The cell layout dialog, driven as a user does.
class TFormConfCeldaTest : public QObject
{
    Q_OBJECT

private:
    // Temporary folder used as the program folder; each test writes its configuration files there,
    // and the folder is deleted in cleanup().
    std::unique_ptr<QTemporaryDir> m_casa;

    // Looks up a push button by object name with Hijo and clicks it with the left button.
    static void Pulsar(QWidget& dialogo, const char* boton)
    {
        QTest::mouseClick(Hijo<QPushButton>(dialogo, boton), Qt::LeftButton);
    }
    // Places field numero at punto of the band.
    static void Colocar(TFormConfCelda& dialogo, int numero, QPoint punto)
    {
        // Choosing the field button "BCampo<n>" makes that field pending; the press and release on
        // the band then drop it at punto in the next free slot.
        Pulsar(dialogo, ("BCampo" + std::to_string(numero)).c_str());
        QTest::mousePress(dialogo.Banda(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(dialogo.Banda(), Qt::LeftButton, {}, punto);
    }
    static void Mostrar(TFormConfCelda& dialogo)
    {
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    }

private slots:
    void init()
    {
        m_casa = std::make_unique<QTemporaryDir>();
        CarpetaPrograma = m_casa->path().toStdString();
        IdiomaActual = "Castellano";
        // Defaults are loaded only after the program folder is set, so the records the tests edit
        // are the default ones for each view.
        ConfiguracionPorDefecto(ConfigPrograma);
    }
    void cleanup() { m_casa.reset(); }

    // Edits made in the dialog must reach the record on OK. Saving, reading back and saving again
    // must then give the same bytes.
    void EdicionesLleganAlRegistroYVuelvenByteAByte()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaAula];
        TFormConfCelda dialogo(celda, CeldaAula);
        Mostrar(dialogo);
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Configuración de celda de Aula"));
        // The group-accumulation box is shown only for the teacher views, as DefectosDeCadaVista's
        // table states.
        QVERIFY(!Hijo<QCheckBox>(dialogo, "CBAcumularGrupos")->isVisible());

        Hijo<QSpinBox>(dialogo, "SpinLineas")->setValue(3);
        Hijo<QSpinBox>(dialogo, "SpinDesde")->setValue(2);
        Hijo<QSpinBox>(dialogo, "SpinHasta")->setValue(5);
        Hijo<QCheckBox>(dialogo, "CBColor")->setChecked(false);
        Hijo<QCheckBox>(dialogo, "CBRepEnCadaCelda")->setChecked(true);
        Colocar(dialogo, 15, QPoint(100, 6)); // "Edif" into the fourth slot
        QCOMPARE(dialogo.Tag(3), 15);
        QCOMPARE(dialogo.Etiqueta(3)->pos(), QPoint(100, 6));
        // Placing the field clears the pending slot, so a further click on the band places
        // nothing.
        QCOMPARE(dialogo.SlotPendiente(), -1);

        // The subject moves two pixels right and grows one down.
        dialogo.Sizer().SetTarget(dialogo.Etiqueta(0));
        QVERIFY(Hijo<QPushButton>(dialogo, "BBorrar")->isEnabled());
        QTest::keyClick(&dialogo.Sizer(), Qt::Key_Right);
        QTest::keyClick(&dialogo.Sizer(), Qt::Key_Right);
        QTest::keyClick(&dialogo.Sizer(), Qt::Key_Down, Qt::ShiftModifier);
        auto* tamano = Hijo<QComboBox>(dialogo, "ComboTamano");
        // Of the three texts, only "12" is taken: "doce" is not a number and "0" is not accepted
        // either, so the label's font stays at 12 points.
        tamano->setCurrentText(QStringLiteral("12"));
        tamano->setCurrentText(QStringLiteral("doce")); // not a size: ignored
        tamano->setCurrentText(QStringLiteral("0"));
        QCOMPARE(dialogo.Etiqueta(0)->font().pointSize(), 12);

        Pulsar(dialogo, "BOK");
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(celda.NumLineas, 3);
        QCOMPARE(celda.DesdeHora, 2);
        QCOMPARE(celda.HastaHora, 5);
        QCOMPARE(celda.Color, std::uint8_t(0));
        QCOMPARE(celda.RepEnCadaCelda, std::uint8_t(1));
        QCOMPARE(celda.Ancho, 136);
        QCOMPARE(celda.Alto, 24);
        QCOMPARE(TextoDe(celda.Campos[0]), std::string_view("As4"));
        // The subject label starts at the Aula default {4, 4, 44, 20}. Two Right presses shift
        // both x values by 2, and Shift+Down adds 1 to the bottom, which gives {6, 4, 46, 21}.
        const std::int32_t primero[4] = {6, 4, 46, 21};
        QVERIFY(std::equal(primero, primero + 4, celda.Posiciones[0]));
        QCOMPARE(celda.FuentesLineas[0].Tamano, 12);
        QCOMPARE(TextoDe(celda.Campos[3]), std::string_view("Edif"));
        // Past the band's right side, it is brought back inside.
        QCOMPARE(celda.Posiciones[3][0], std::min(100, 136 - dialogo.Etiqueta(3)->width()));
        QCOMPARE(celda.Posiciones[3][1], 6);
        QCOMPARE(TextoDe(celda.Campos[4]), std::string_view(""));

        // The record's bytes in the file: the room view's block at 6516.
        QCOMPARE(GuardarConfiguracion(ConfigPrograma), 1);
        const auto ruta = RutaConfiguracion(ConfigPrograma);
        const std::vector<char> escrito = Bytes(ruta);
        QCOMPARE(escrito.size(), std::size_t(12456));
        QCOMPARE(I32(escrito, 6516), 3);
        QCOMPARE(I32(escrito, 6516 + 8), 136);
        QCOMPARE(std::string(escrito.data() + 6516 + 12 + 3 * 5), std::string("Edif"));
        QCOMPARE(I32(escrito, 6516 + 64), 6);
        QCOMPARE(I32(escrito, 6516 + 64 + 12), 21);
        QCOMPARE(I32(escrito, 6516 + 224), 2);
        QCOMPARE(int(escrito[6516 + 234]), 0);
        QCOMPARE(I32(escrito, 6516 + 392 + 112 + 104), 12); // slot 0's font size

        // Keeps a copy, resets the globals to defaults and reads the file back; the record must
        // come back as edited, and a second save must give identical bytes.
        const ConfigCelda editada = celda;
        ConfiguracionPorDefecto(ConfigPrograma);
        LeerConfiguracion(ConfigPrograma);
        QCOMPARE(TextoDe(celda.Campos[3]), std::string_view("Edif"));
        QCOMPARE(celda.Posiciones[0][3], editada.Posiciones[0][3]);
        QCOMPARE(celda.HastaHora, editada.HastaHora);
        QCOMPARE(GuardarConfiguracion(ConfigPrograma), 1);
        QVERIFY(Bytes(ruta) == escrito);
    }

    // One row per view: the title, whether the accumulation box shows, the fields the defaults
    // give, and the band width.
    void DefectosDeCadaVista_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("acumular");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("ancho");
        const QString base = QStringLiteral("Configuración de celda de ");
        QTest::newRow("Grupo") << int(CeldaGrupo) << base + "Grupo" << false
                               << QStringList{"As4", "Pr4"} << 92;
        QTest::newRow("Grupos") << int(CeldaGrupos) << base + "Grupos" << false
                                << QStringList{"As4", "Pr4"} << 92;
        QTest::newRow("Profesor") << int(CeldaProfesor) << base + "Profesor" << true
                                  << QStringList{"As4", "Gr"} << 92;
        QTest::newRow("Profesores") << int(CeldaProfesores) << base + "Profesores" << true
                                    << QStringList{"As4", "Gr"} << 92;
        QTest::newRow("Aula") << int(CeldaAula) << base + "Aula" << false
                              << QStringList{"As4", "Pr4", "Gr"} << 136;
        QTest::newRow("Aulas") << int(CeldaAulas) << base + "Aulas" << false
                               << QStringList{"As4", "Pr4", "Gr"} << 136;
    }
    void DefectosDeCadaVista()
    {
        QFETCH(int, vista);
        QFETCH(QStringList, campos);
        QFETCH(int, ancho);
        ConfigCelda& celda = ConfigCeldas[vista];
        CopiarTexto(celda.Campos[0], "Dura");
        CopiarTexto(celda.Campos[5], "NAI");
        // Non-default values in the record and spin box make sure that BDefecto really overwrites
        // them.
        celda.Posiciones[5][2] = 80;
        celda.Ancho = 300;
        celda.NumLineas = 1;
        TFormConfCelda dialogo(celda, vista);
        Mostrar(dialogo);
        QTEST(dialogo.windowTitle(), "titulo");
        QTEST(Hijo<QCheckBox>(dialogo, "CBAcumularGrupos")->isVisible(), "acumular");
        // The line count is set before BDefecto and must survive it, because the record takes the
        // value the dialog shows when OK is pressed.
        Hijo<QSpinBox>(dialogo, "SpinLineas")->setValue(4);

        Pulsar(dialogo, "BDefecto");
        // The record has the view's defaults at once; the band shows them.
        ConfigCelda esperada = celda;
        // The view's defaults are worked out on a copy and compared byte for byte with the fields
        // BDefecto wrote into the record.
        ConfigCeldaDeVista(vista, esperada);
        QCOMPARE(std::memcmp(esperada.Campos, celda.Campos, sizeof celda.Campos), 0);
        QCOMPARE(dialogo.Banda()->width(), ancho);
        QCOMPARE(dialogo.Etiqueta(5)->isVisible(), false);
        // Each element shows its whole sample text ("GRUPO", not "GRUPC"):
        // nothing of it is drawn in the last column inside the frame.
        for (int k = 0; k < SlotsCelda; ++k)
            if (QLabel* etiqueta = dialogo.Etiqueta(k); etiqueta->isVisible()) {
                const QImage imagen = etiqueta->grab().toImage();
                // The pixel in the second-to-last column of row 1 serves as the background; any
                // text reaching that column in rows 1 to height-2 gives another colour and fails
                // with the label's text.
                const QRgb fondo = imagen.pixel(imagen.width() - 2, 1);
                for (int y = 1; y < imagen.height() - 1; ++y)
                    QVERIFY2(imagen.pixel(imagen.width() - 2, y) == fondo,
                             qPrintable(etiqueta->text()));
            }

        Pulsar(dialogo, "BOK");
        QStringList escritos;
        for (int k = 0; k < SlotsCelda; ++k)
            if (celda.Campos[k][0] != '\0')
                escritos << QString::fromLatin1(celda.Campos[k]);
        QCOMPARE(escritos, campos);
        QCOMPARE(celda.Ancho, ancho);
        QCOMPARE(celda.NumLineas, 4); // what the dialog showed
        // The first field's default box is 4, 4 to 44, 20 in every view except the groups view,
        // where it ends at x = 42.
        const std::int32_t primero[4] = {4, 4, vista == CeldaGrupos ? 42 : 44, 20};
        QVERIFY(std::equal(primero, primero + 4, celda.Posiciones[0]));
        QCOMPARE(celda.Posiciones[1][0], 48);
    }

    void BorrarYColocarOtroOcupaElHueco()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaGrupo];
        TFormConfCelda dialogo(celda, CeldaGrupo);
        Mostrar(dialogo);
        // As4 and Pr4 shown; two more make four.
        Colocar(dialogo, 17, QPoint(10, 2));
        Colocar(dialogo, 19, QPoint(30, 2));
        QCOMPARE(dialogo.Tag(2), 17);
        QCOMPARE(dialogo.Tag(3), 19);
        dialogo.Sizer().SetTarget(dialogo.Etiqueta(1));
        const QSize borrado = dialogo.Etiqueta(1)->size();
        Pulsar(dialogo, "BBorrar");
        // Deleting marks the slot with "." in the record at once; the next field placed reuses
        // that slot and keeps the deleted label's size.
        QCOMPARE(TextoDe(celda.Campos[1]), std::string_view(".")); // at once
        Colocar(dialogo, 13, QPoint(60, 4));
        QCOMPARE(dialogo.Tag(1), 13);
        QCOMPARE(dialogo.Etiqueta(1)->size(), borrado); // keeps the deleted one's size
        Pulsar(dialogo, "BOK");
        // The replacement stays in slot 1 between the fields placed earlier, and the six unused
        // slots are empty.
        const char* esperados[SlotsCelda] = {"As4", "Au4", "Hora", "NAI", "", "", "", "", "", ""};
        for (int k = 0; k < SlotsCelda; ++k)
            QCOMPARE(TextoDe(celda.Campos[k]), std::string_view(esperados[k]));
    }

    // On OK, a deleted slot with no replacement is removed: Gr moves from slot 2 to slot 1 with
    // its position, x = 92, and slot 2 is left empty.
    void BorrarSinReponerCompactaLasEntradas()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaAula];
        TFormConfCelda dialogo(celda, CeldaAula);
        Mostrar(dialogo);
        dialogo.Sizer().SetTarget(dialogo.Etiqueta(1));
        Pulsar(dialogo, "BBorrar");
        Pulsar(dialogo, "BOK");
        QCOMPARE(TextoDe(celda.Campos[0]), std::string_view("As4"));
        QCOMPARE(TextoDe(celda.Campos[1]), std::string_view("Gr"));
        QCOMPARE(celda.Posiciones[1][0], 92);
        QCOMPARE(TextoDe(celda.Campos[2]), std::string_view(""));
    }

    // Cancel undoes the line count but not the deletion, which was already written to the record
    // as "." when BBorrar was pressed.
    void BorrarYCancelarDejaElPunto()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaAula];
        TFormConfCelda dialogo(celda, CeldaAula);
        Mostrar(dialogo);
        Hijo<QSpinBox>(dialogo, "SpinLineas")->setValue(7);
        dialogo.Sizer().SetTarget(dialogo.Etiqueta(2));
        Pulsar(dialogo, "BBorrar");
        Pulsar(dialogo, "BCancelar");
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(TextoDe(celda.Campos[0]), std::string_view("As4"));
        QCOMPARE(TextoDe(celda.Campos[1]), std::string_view("Pr4"));
        QCOMPARE(TextoDe(celda.Campos[2]), std::string_view("."));
        QCOMPARE(celda.NumLineas, 2);
    }

    void DiezElementosComoMucho()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaAula];
        TFormConfCelda dialogo(celda, CeldaAula);
        Mostrar(dialogo);
        // Seven fields (4 to 10) join the view's three, which fills all ten slots; field 11 is
        // then refused, with nothing pending and its button not left checked.
        for (int n = 4; n <= 10; ++n)
            Colocar(dialogo, n, QPoint(2 * n, 2));
        Pulsar(dialogo, "BCampo11");
        QCOMPARE(dialogo.SlotPendiente(), -1);
        QVERIFY(!Hijo<QPushButton>(dialogo, "BCampo11")->isChecked());
        Pulsar(dialogo, "BOK");
        QCOMPARE(TextoDe(celda.Campos[9]), std::string_view("Niv"));
    }

    // A record from a damaged or foreign file: what cannot be drawn is shown
    // and written back within the band and the hours.
    void RegistroInvalidoSeMuestraYSeEscribeValido()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaGrupo];
        // Every value here is outside what the dialog can draw: a zero width, an unknown field
        // name, an empty box and a box that is reversed and outside the band.
        celda.Ancho = 0;
        celda.Alto = 3;
        CopiarTexto(celda.Campos[0], "as4"); // not recognised by the dialog
        CopiarTexto(celda.Campos[1], "Xyz");
        CopiarTexto(celda.Campos[2], "Gr");
        const std::int32_t vacio[4] = {0, 0, 0, 0};
        std::copy(vacio, vacio + 4, celda.Posiciones[2]);
        CopiarTexto(celda.Campos[3], "Con");
        const std::int32_t fuera[4] = {400, 90, 380, 130}; // reversed and outside
        std::copy(fuera, fuera + 4, celda.Posiciones[3]);
        celda.DesdeHora = 5;
        celda.HastaHora = 3;
        TFormConfCelda dialogo(celda, CeldaGrupo);
        Mostrar(dialogo);
        // The width of 0 and the height of 3 are replaced by a 150×25 band.
        QCOMPARE(dialogo.Banda()->size(), QSize(150, 25));
        // The two unrecognised names get no visible label, and on OK they are dropped, so Gr and
        // Con move down to slots 0 and 1.
        QVERIFY(!dialogo.Etiqueta(0)->isVisible());
        QVERIFY(!dialogo.Etiqueta(1)->isVisible());
        // The all-zero box is shown as a 5×5 label at the band's origin.
        QCOMPARE(dialogo.Etiqueta(2)->geometry(), QRect(0, 0, 5, 5));
        // Reversed as 400..380 by 90..130, the box becomes 20 pixels wide. It is placed against
        // the band's right edge at 150 - 20 = 130, and its height is cut to the band's 25.
        QCOMPARE(dialogo.Etiqueta(3)->geometry(), QRect(130, 0, 20, 25)); // cut to the band

        Pulsar(dialogo, "BOK");
        QCOMPARE(celda.Ancho, 150);
        QCOMPARE(celda.Alto, 25);
        QCOMPARE(TextoDe(celda.Campos[0]), std::string_view("Gr"));
        QCOMPARE(TextoDe(celda.Campos[1]), std::string_view("Con"));
        QCOMPARE(TextoDe(celda.Campos[2]), std::string_view(""));
        // The reversed hour range is put in order.
        QCOMPARE(celda.DesdeHora, 3);
        QCOMPARE(celda.HastaHora, 5);
    }

    void BandaEstrechadaDevuelveLosElementos()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaAula];
        TFormConfCelda dialogo(celda, CeldaAula);
        Mostrar(dialogo);
        // The band (the sizer's target) loses 60 pixels: the room's element
        // at 92..132 would lie past it.
        QCOMPARE(dialogo.Sizer().Target(), dialogo.Banda());
        // Each Shift+Left press takes one pixel off the band's width: 136 - 60 = 76. The 40-pixel
        // room label at 92..132 is pulled back to 36..76.
        for (int k = 0; k < 60; ++k)
            QTest::keyClick(&dialogo.Sizer(), Qt::Key_Left, Qt::ShiftModifier);
        Pulsar(dialogo, "BOK");
        QCOMPARE(celda.Ancho, 76);
        QCOMPARE(celda.Posiciones[2][0], 36);
        QCOMPARE(celda.Posiciones[2][2], 76);
    }

    // The font and delete buttons are enabled only while a single label, not the band, is the
    // sizer's target.
    void ControlesDeFuenteSoloConUnElemento()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaAula];
        TFormConfCelda dialogo(celda, CeldaAula);
        Mostrar(dialogo);
        QCOMPARE(dialogo.Sizer().Target(), dialogo.Banda());
        QVERIFY(!Hijo<QPushButton>(dialogo, "BFuente")->isEnabled());
        QVERIFY(!Hijo<QPushButton>(dialogo, "BBorrar")->isEnabled());
        // A press on an element (under the sizer's frame over the band)
        // selects it and enables them.
        const QPoint sobre = dialogo.Etiqueta(1)->pos() + QPoint(6, 6);
        // The press is sent to the sizer, whose frame lies over the band, and the sizer must pass
        // it on to the label underneath.
        QTest::mousePress(&dialogo.Sizer(), Qt::LeftButton, {}, sobre);
        QTest::mouseRelease(&dialogo.Sizer(), Qt::LeftButton, {}, sobre);
        QCOMPARE(dialogo.Sizer().Target(), dialogo.Etiqueta(1));
        QVERIFY(Hijo<QPushButton>(dialogo, "BFuente")->isEnabled());
        // A field button: the band cannot be chosen until the element is
        // placed.
        Pulsar(dialogo, "BCampo2");
        // While a field is pending, the sizer has no target and refuses the band; BCampoNinguno
        // cancels the pending field, and only then can the band be selected again.
        QCOMPARE(dialogo.Sizer().Target(), nullptr);
        dialogo.Sizer().SetTarget(dialogo.Banda());
        QCOMPARE(dialogo.Sizer().Target(), nullptr);
        Pulsar(dialogo, "BCampoNinguno");
        QCOMPARE(dialogo.SlotPendiente(), -1);
        dialogo.Sizer().SetTarget(dialogo.Banda());
        QCOMPARE(dialogo.Sizer().Target(), dialogo.Banda());
        // Other controls of the dialog are never selected.
        dialogo.Sizer().SetTarget(Hijo<QPushButton>(dialogo, "BOK"));
        QCOMPARE(dialogo.Sizer().Target(), dialogo.Banda());
    }

    // One click on an element, through the window as the mouse sends it:
    // the press selects the element and starts a drag, the release ends it
    // (no drag rectangle left), the arrow keys then move and size it, and
    // the next click reaches its button.
    void UnClicEligeYSueltaElElemento()
    {
        ConfigCelda& celda = ConfigCeldas[CeldaProfesor];
        TFormConfCelda dialogo(celda, CeldaProfesor);
        Mostrar(dialogo);
        dialogo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        QLabel* asig = nullptr;
        for (int k = 0; k < SlotsCelda; ++k)
            if (dialogo.Etiqueta(k) && dialogo.Etiqueta(k)->text() == QLatin1String("ASIG"))
                asig = dialogo.Etiqueta(k);
        QVERIFY(asig && asig->isVisible());
        QWindow* ventana = dialogo.windowHandle();
        // Events are sent through the window handle at the label's centre in dialog coordinates,
        // so they reach the right child by normal dispatch, as a real click does.
        const QPoint sobre = asig->mapTo(&dialogo, asig->rect().center());
        QTest::mouseMove(ventana, sobre);
        QTest::mousePress(ventana, Qt::LeftButton, {}, sobre);
        QTest::mouseRelease(ventana, Qt::LeftButton, {}, sobre);

        QCOMPARE(dialogo.Sizer().Target(), asig);
        // After the release, no mouse operation is in progress and no rubber band is left visible.
        QCOMPARE(dialogo.Sizer().Operacion(), TMouseOp::moNone);
        for (const QRubberBand* banda : dialogo.findChildren<QRubberBand*>())
            QVERIFY(!banda->isVisible());
        const QRect antes = asig->geometry();
        // With the label selected, Right moves it one pixel and Shift+Down makes it one pixel
        // taller.
        QTest::keyClick(ventana, Qt::Key_Right);
        QCOMPARE(asig->geometry(), antes.translated(1, 0));
        QTest::keyClick(ventana, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(asig->geometry().size(), antes.size() + QSize(0, 1));

        auto* cancelar = Hijo<QPushButton>(dialogo, "BCancelar");
        const QPoint boton = cancelar->mapTo(&dialogo, cancelar->rect().center());
        QTest::mouseMove(ventana, boton);
        QTest::mouseClick(ventana, Qt::LeftButton, {}, boton);
        QTRY_VERIFY(!dialogo.isVisible());
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    }

    // The main window's button runs what the solution window registered,
    // then writes the data file's configuration file, whatever the dialog
    // answered.
    // F1 opens the help window on the dialog's own page.
    void F1AbreSuPaginaDeAyuda()
    {
        // Copies the help files into the temporary program folder, where the help window looks for
        // its pages.
        std::filesystem::copy(SELVARIO_RECURSOS_FUENTE "/ayuda",
                              std::filesystem::path(CarpetaPrograma) / "ayuda");
        ConfigCelda celda = ConfigCeldas[CeldaProfesor];
        TFormConfCelda dialogo(celda, CeldaProfesor);
        dialogo.show();
        dialogo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        QTest::keyClick(&dialogo, Qt::Key_F1);
        TFormAyuda* ayuda = nullptr;
        // The help window is found among the top-level widgets, since the dialog does not return
        // it.
        for (QWidget* ventana : QApplication::topLevelWidgets())
            if (auto* encontrada = qobject_cast<TFormAyuda*>(ventana))
                ayuda = encontrada;
        QVERIFY(ayuda);
        QCOMPARE(ayuda->PaginaActual(), QStringLiteral("conf_celda.html"));
        ayuda->close();
    }

    void BotonDeLaVentanaPrincipalGuardaLaConfiguracion()
    {
        InterlocutorMudo usuario;
        FijarCasa(m_casa->path().toStdString());
        qputenv("SELVARIO_RECURSOS", SELVARIO_RECURSOS_FUENTE);
        TMainForm ventana(PasosPorDefecto(), usuario);
        auto* boton = ventana.findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
        // The tool button stays disabled until a handler is registered for ConfigurarCelda.
        QVERIFY(!boton->isEnabled());
        int veces = 0;
        ventana.Comandos().Registrar(IdComando::ConfigurarCelda, [&veces] {
            ++veces;
            // The handler changes the rooms view's line count, so the saved file shows whether the
            // button wrote it after the handler ran.
            ConfigCeldas[CeldaAulas].NumLineas = 5; // as a cancelled dialog's deletion would
        });
        QVERIFY(boton->isEnabled());
        // Setting a data path makes RutaConfiguracion(ConfigDatos) point into the temporary
        // folder, where the button's save must land.
        RutaDatos = (std::filesystem::path(m_casa->path().toStdString()) / "centro.DAT").string();
        boton->click();
        QCOMPARE(veces, 1);
        const std::vector<char> escrito = Bytes(RutaConfiguracion(ConfigDatos));
        QCOMPARE(escrito.size(), std::size_t(12456));
        QCOMPARE(I32(escrito, 8140), 5); // the rooms view's block
        // Clears the global data path so that later tests do not write beside a file that no
        // longer exists.
        RutaDatos.clear();
    }
};

QTEST_MAIN(TFormConfCeldaTest)
#include "TFormConfCelda_test.moc"
