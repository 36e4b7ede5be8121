/*
 * Tests translating a form's texts from a language file. init points CarpetaPrograma at a
 * temporary folder and sets IdiomaActual to Prueba, and each test writes Prueba.IDI there with
 * Idioma, builds a Formulario and runs TraducirFormulario on it. Keys in the file match the
 * widgets' object names, and the checks show which texts change and which are left alone. A last
 * test covers the Windows-1252 conversion done by TextoQt and TextoAnsi.
 */
#include "core/ui/TraducirFormulario.h"

#include "core/ui/TextoQt.h"

#include "core/Globales.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <fstream>

// A form of its own, translated from a language file written by the test.
class TraducirFormularioTest : public QObject
{
    Q_OBJECT

private:
    // This temporary folder serves as the program folder for every test and is removed along with
    // the test object.
    QTemporaryDir m_casa;
    std::string m_carpetaAnterior;

    void Idioma(const std::string& contenido)
    {
        // Binary mode writes the bytes as given, so the \r\n line ends and single-byte letters
        // reach the file unchanged.
        std::ofstream f(m_casa.path().toStdString() + "/Prueba.IDI", std::ios::binary);
        f << contenido;
    }

    struct Formulario
    {
        QDialog ventana;
        QLabel* etiqueta;
        QLabel* sinNombre;
        QPushButton* boton;
        QCheckBox* casilla;
        QGroupBox* grupo;
        QTabWidget* pestanas;
        QWidget* pagina;
        QTableWidget* rejilla;
        QLabel* ajena; // inside an embedded window of its own

        // Every widget except sinNombre gets an object name; ajena shares LabelUno with etiqueta
        // but lives inside marco.
        explicit Formulario(const char* nombre)
        {
            ventana.setObjectName(nombre);
            ventana.setWindowTitle("Titulo");
            auto* caja = new QVBoxLayout(&ventana);
            etiqueta = new QLabel("Etiqueta", &ventana);
            etiqueta->setObjectName("LabelUno");
            sinNombre = new QLabel("Sin nombre", &ventana);
            boton = new QPushButton("Aceptar", &ventana);
            boton->setObjectName("BAceptar");
            casilla = new QCheckBox("Casilla", &ventana);
            casilla->setObjectName("CheckUno");
            grupo = new QGroupBox("Grupo", &ventana);
            grupo->setObjectName("RadioGroupUno");
            pestanas = new QTabWidget(&ventana);
            // addTab reparents the page into the tab widget, so it is owned along with the rest of
            // the dialog.
            pagina = new QWidget;
            pagina->setObjectName("TabUno");
            pestanas->addTab(pagina, "Pagina");
            rejilla = new QTableWidget(1, 1, &ventana);
            rejilla->setObjectName("DBGridUno");
            rejilla->setHorizontalHeaderLabels({"Columna"});
            auto* marco = new QWidget(&ventana);
            marco->setObjectName("MarcoOtro");
            ajena = new QLabel("Ajena", marco);
            ajena->setObjectName("LabelUno");
            for (QWidget* w : std::initializer_list<QWidget*>{etiqueta, sinNombre, boton, casilla,
                                                             grupo, pestanas, rejilla, marco})
                caja->addWidget(w);
        }
    };

private slots:
    void init()
    {
        // The previous folder is kept so cleanup can restore it, but the language is not saved and
        // cleanup always resets it to Castellano.
        m_carpetaAnterior = CarpetaPrograma;
        CarpetaPrograma = m_casa.path().toStdString();
        IdiomaActual = "Prueba";
    }
    void cleanup()
    {
        CarpetaPrograma = m_carpetaAnterior;
        IdiomaActual = "Castellano";
    }

    void TraduceDeLaSeccionDelFormulario()
    {
        // The key named after the form sets the window title, and the LabelUno entry under [Otros]
        // must not be used.
        Idioma("[Prueba]\r\nFormPrueba_2=T\xEDtulo\r\nLabelUno=Uno\\nDos\r\nBAceptar=\r\n"
               "CheckUno=Check\r\nRadioGroupUno=Group\r\nTabUno=Page\r\nDBGridUno=Grid\r\n"
               "[Otros]\r\nLabelUno=Otra seccion\r\n");
        Formulario f("FormPrueba_2");

        TraducirFormulario(&f.ventana);

        QCOMPARE(f.ventana.windowTitle(), QStringLiteral("Título"));
        QCOMPARE(f.etiqueta->text(), QStringLiteral("Uno\\nDos")); // taken as it stands
        QCOMPARE(f.boton->text(), QString());                      // present but empty
        QCOMPARE(f.casilla->text(), QStringLiteral("Check"));
        QCOMPARE(f.grupo->title(), QStringLiteral("Group"));
        QCOMPARE(f.pestanas->tabText(0), QStringLiteral("Page"));
        QCOMPARE(f.sinNombre->text(), QStringLiteral("Sin nombre"));
        // The grid header keeps its text even though DBGridUno has an entry.
        QCOMPARE(f.rejilla->horizontalHeaderItem(0)->text(), QStringLiteral("Columna"));
        // ajena is expected to keep its text even though it shares the LabelUno key.
        QCOMPARE(f.ajena->text(), QStringLiteral("Ajena"));
    }

    // With no file for the current language, every text stays as built.
    void SinFicheroNadaCambia()
    {
        IdiomaActual = "NoExiste";
        Formulario f("FormPrueba");

        TraducirFormulario(&f.ventana);

        QCOMPARE(f.ventana.windowTitle(), QStringLiteral("Titulo"));
        QCOMPARE(f.etiqueta->text(), QStringLiteral("Etiqueta"));
        QCOMPARE(f.boton->text(), QStringLiteral("Aceptar"));
    }

    void TextoQtUsaLaTablaDeWindows1252()
    {
        // These are upper-half bytes, including one the code page leaves undefined, which is
        // expected to map to the same code point and back.
        const std::string bytes = "\x80\x8A\x9F\xBD\xF1\x81";
        const QString texto = TextoQt(bytes);
        QCOMPARE(texto, QString::fromUtf8("\u20AC\u0160\u0178\u00BD\u00F1\u0081"));
        QCOMPARE(TextoAnsi(texto), bytes);
        // A character outside the code page becomes a question mark.
        QCOMPARE(TextoAnsi(QString::fromUtf8("\u4E2D")), std::string("?"));
    }
};

QTEST_MAIN(TraducirFormularioTest)
#include "TraducirFormulario_test.moc"
