#include "app/RaizComposicion.h"

#include "core/ui/AnchoTitulo.h"
#include "core/ui/InterlocutorQt.h"
#include "core/ui/TFormAcercade.h"
#include "core/ui/TMainForm.h"

#include "bench/EscuelaSintetica.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The program built as its entry builds it: every window and command gets
// the one user object of the main window.
class RaizComposicionTest : public ProgramaPrueba<>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        QVERIFY(GenerarEscuela(NivelEscuela::S, 1));
        m_ruta = (m_casa->Ruta() / "ESCUELA.DAT").string();
        QCOMPARE(GuardarDatos(*m_usuario, m_ruta), 1);
        QCOMPARE(AbrirEnMarco(), 1);
    }
    void cleanup()
    {
        Limpiar();
        GeneracionEnCurso = false;
    }

    // A school opened and saved at once (Salvar datos from the menu) is
    // written byte for byte as it was read: the bench's schools, whose parts
    // do not stand in the stacking's order, keep every part's number.
    void AbrirYSalvarDejaElFicheroIgual_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::newRow("S") << static_cast<int>(NivelEscuela::S);
        QTest::newRow("L") << static_cast<int>(NivelEscuela::L);
    }
    void AbrirYSalvarDejaElFicheroIgual()
    {
        QFETCH(int, nivel);
        if (static_cast<NivelEscuela>(nivel) != NivelEscuela::S) {
            QVERIFY(GenerarEscuela(static_cast<NivelEscuela>(nivel), 1));
            QCOMPARE(GuardarDatos(*m_usuario, m_ruta), 1);
            QCOMPARE(AbrirEnMarco(), 1);
        }
        QVERIFY(Mostrar());
        auto leer = [this] {
            std::ifstream f(m_ruta, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        const std::string antes = leer();
        QVERIFY(!antes.empty());
        const auto escrito = std::filesystem::last_write_time(m_ruta);
        Accion("MSalvarDatos")->trigger();
        QTRY_VERIFY(std::filesystem::last_write_time(m_ruta) != escrito);
        QVERIFY(leer() == antes);
    }

    // "Reorganizar sistema" tells its phases in the main window's status
    // line and moves its meter, and leaves both clear when done.
    void ReorganizarMuestraFasesYMedidor()
    {
        TMainForm& ventana = m_programa->Ventana();
        QLabel* estado = ventana.PanelEstado();
        QProgressBar* medidor = ventana.Medidor();
        QVERIFY(estado && medidor);
        std::vector<std::pair<int, QString>> vistos;
        connect(medidor, &QProgressBar::valueChanged, this,
                [&](int valor) { vistos.emplace_back(valor, estado->text()); });
        Hijo<QAction>(ventana, "MReorganizarSistema")->trigger();

        QVERIFY(!vistos.empty());
        bool fase = false;
        bool avance = false;
        for (const auto& [valor, texto] : vistos) {
            fase = fase
                   || (texto.contains(QStringLiteral("Trabajando"))
                       && texto.contains(QStringLiteral("/4")));
            avance = avance || valor > 0;
        }
        QVERIFY(fase);
        QVERIFY(avance);
        QCOMPARE(estado->text(), QString());
        QCOMPARE(medidor->value(), 0);
    }

    // The data module's delete handlers ask the program's user: a teacher
    // that lines use is kept when the user answers No.
    void BorrarProfesorUsadoPregunta()
    {
        TDataMod& modulo = m_programa->Modulo();
        QVERIFY(modulo.TablaProf.Abierto());
        modulo.TablaProf.Primero();
        m_usuario->preguntas.clear();
        QVERIFY(!modulo.TablaProfBeforeDelete(modulo.TablaProf));
        QCOMPARE(m_usuario->preguntas.size(), std::size_t(1));
    }

    // Every menu command is registered by the root: with a data set open,
    // only the edit commands that follow the grid in use may be off.
    void CadaElementoDeMenuTieneSuComando()
    {
        const QStringList segunRejilla = {"MCortar",         "MCopiar",   "MPegar",
                                          "MBorrar",         "MInsertar", "MSuprimirLinea",
                                          "MRecuperarLinea", "MBuscar",   "MFiltro"};
        QStringList apagados;
        for (QAction* accion : m_programa->Ventana().findChildren<QAction*>())
            if (accion->objectName().startsWith('M') && !accion->isEnabled()
                && !segunRejilla.contains(accion->objectName()))
                apagados << accion->objectName();
        QCOMPARE(apagados, QStringList());
    }

    // Without a desktop (offscreen has no icon theme of its own) every tool
    // button of the main window and every navigator button of the data
    // frame draws its themed icon, not the style's stand-in, which means
    // something else.
    void CadaBotonConElIconoDeSuOrden()
    {
        TMainForm& ventana = m_programa->Ventana();
        auto botones = ventana.findChildren<QToolButton*>(
            QRegularExpression("^(Speed|SB|BNav|DBGridAsigIButton$)"));
        int navegadores = 0;
        for (QWidget* navegador : ventana.findChildren<QWidget*>(
                 QRegularExpression("^(Navegador(Prof|Grup|Aula)|wwDBNavigatorConex)$"))) {
            botones << navegador->findChildren<QToolButton*>();
            ++navegadores;
        }
        QVERIFY(navegadores >= 4);
        QVERIFY(botones.size() >= 70);
        for (QToolButton* boton : botones) {
            const QIcon icono = boton->icon();
            QVERIFY2(!icono.name().isEmpty(), qPrintable(boton->objectName()));
            QVERIFY2(QIcon::hasThemeIcon(icono.name()), qPrintable(boton->objectName()));
            QVERIFY2(!icono.pixmap(16, 16).isNull(), qPrintable(boton->objectName()));
        }
    }

    // The windows carry the program's own icon, the one the menu entry
    // shows, and the window system files them under the class that the menu
    // entry names (WM_CLASS "selvario", "Selvario" under X11).
    void IconoYNombresDelPrograma()
    {
        const QIcon icono = QGuiApplication::windowIcon();
        QVERIFY(!icono.isNull());
        QCOMPARE(m_programa->Ventana().windowIcon().cacheKey(), icono.cacheKey());
        TFormAcercade acercade(&m_programa->Ventana());
        QCOMPARE(acercade.windowIcon().cacheKey(), icono.cacheKey());
        QCOMPARE(Hijo<QLabel>(acercade, "ImagenPrograma")->pixmap().toImage(),
                 icono.pixmap(48, 48).toImage());

        QFile entrada(QStringLiteral(SELVARIO_RECURSOS_FUENTE "/../app/selvario.desktop"));
        QVERIFY(entrada.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lineas = QString::fromUtf8(entrada.readAll()).split('\n');
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("selvario"));
        QVERIFY(lineas.contains("Icon=" + QGuiApplication::desktopFileName()));
        QVERIFY(lineas.contains("StartupWMClass=" + QCoreApplication::applicationName()));
        // No name appended to the windows' titles.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    // A dialog narrower than its title is widened as it is shown, so the
    // window manager's title bar shows the title whole.
    void DialogoTanAnchoComoSuTitulo_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ancho");
        QTest::newRow("Permutar") << QStringLiteral("Permutar") << 134;
        QTest::newRow("Seleccionar aula") << QStringLiteral("Seleccionar aula") << 160;
        QTest::newRow("ancho de sobra") << QStringLiteral("Imprimir en ") << 600;
    }
    void DialogoTanAnchoComoSuTitulo()
    {
        QFETCH(QString, titulo);
        QFETCH(int, ancho);
        QDialog dialogo(&m_programa->Ventana());
        dialogo.setWindowTitle(titulo);
        dialogo.resize(ancho, 80);
        dialogo.show();
        QTRY_VERIFY(dialogo.width() >= AnchoParaTitulo(dialogo));
        QVERIFY(dialogo.width() >= ancho);
        QVERIFY(AnchoParaTitulo(dialogo) > QFontMetrics(dialogo.font()).horizontalAdvance(titulo));
        // A longer title given while it is shown.
        dialogo.setWindowTitle(titulo + QStringLiteral(" de la sesión marcada"));
        QTRY_VERIFY(dialogo.width() >= AnchoParaTitulo(dialogo));
    }

    // Two commands never look alike on the tool bars: each button's icon,
    // as drawn (two theme names may be links to one picture), is its own.
    void CadaOrdenConSuPropioIcono()
    {
        const auto botones =
            m_programa->Ventana().findChildren<QToolButton*>(QRegularExpression("^(Speed|SB)"));
        QVERIFY(botones.size() >= 26);
        QHash<QByteArray, QString> vistos;
        for (QToolButton* boton : botones) {
            const QImage imagen = boton->icon().pixmap(22, 22).toImage();
            const QByteArray huella(reinterpret_cast<const char*>(imagen.constBits()),
                                    imagen.sizeInBytes());
            QVERIFY2(!vistos.contains(huella),
                     qPrintable(vistos.value(huella) + " = " + boton->objectName()));
            vistos.insert(huella, boton->objectName());
        }
    }

    // Dates, month names and numbers of Qt's own widgets are Spanish
    // whatever LANG says.
    void QtHablaEspanolSinLang()
    {
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        QCOMPARE(QLocale().toString(QDate(2026, 12, 15), QStringLiteral("d MMM")),
                 QStringLiteral("15 dic"));
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234,5"));
    }

    // "Salvar datos como..." opens a dialog whose sizes and dates are
    // Spanish and whose columns show their titles and values whole.
    void DialogoGuardarEnEspanolYEntero()
    {
        bool visto = false;
        CuandoAparezca(QStringLiteral("DialogoFichero"), [&visto](QWidget* dialogo) {
            auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(vista);
            QTRY_VERIFY(vista->model()->rowCount(vista->rootIndex()) > 0);
            QHeaderView* cabecera = vista->header();
            const QModelIndex fila = vista->model()->index(0, 0, vista->rootIndex());
            const auto* ficheros = qobject_cast<const QFileSystemModel*>(
                qobject_cast<const QAbstractProxyModel*>(vista->model())->sourceModel());
            QVERIFY(ficheros);
            const QModelIndex origen =
                qobject_cast<const QAbstractProxyModel*>(vista->model())->mapToSource(fila);
            QCOMPARE(fila.siblingAtColumn(3).data().toString(),
                     QLocale(QLocale::Spanish, QLocale::Spain)
                         .toString(ficheros->lastModified(origen), QLocale::ShortFormat));
            QCOMPARE(fila.siblingAtColumn(1).data().toString(),
                     QLocale(QLocale::Spanish, QLocale::Spain)
                         .formattedDataSize(ficheros->size(origen)));
            for (int c = 0; c < 4; ++c) {
                const int texto = cabecera->fontMetrics().horizontalAdvance(
                    vista->model()->headerData(c, Qt::Horizontal).toString());
                QVERIFY2(cabecera->sectionSize(c) > texto, qPrintable(QString::number(c)));
                const int valor = vista->fontMetrics().horizontalAdvance(
                    fila.siblingAtColumn(c).data().toString());
                QVERIFY2(cabecera->sectionSize(c) > valor, qPrintable(QString::number(c)));
            }
            // A folder's type in Spanish too (Qt's translations say "Folder").
            const QString carpeta =
                ficheros->filePath(qobject_cast<const QAbstractProxyModel*>(vista->model())
                                       ->mapToSource(vista->rootIndex()));
            QVERIFY(QDir(carpeta).mkpath(QStringLiteral("Subcarpeta")));
            QModelIndex subcarpeta;
            QTRY_VERIFY_WITH_TIMEOUT(
                (subcarpeta = ficheros->index(QDir(carpeta).filePath("Subcarpeta"))).isValid(),
                10000);
            const auto* proxy = qobject_cast<const QAbstractProxyModel*>(vista->model());
            QCOMPARE(proxy->mapFromSource(subcarpeta).siblingAtColumn(2).data().toString(),
                     QStringLiteral("Carpeta"));
            visto = true;
            qobject_cast<QDialog*>(dialogo)->reject();
        });
        Hijo<QAction>(m_programa->Ventana(), "MSalvarDatosComo")->trigger();
        QVERIFY(visto);
    }

    // A file that is no data file, opened over a changed school whose save
    // the user declines: the refusal names the file, and the windows show
    // the school still in memory, its timetable too, under its own title.
    void AbrirUnArchivoAjenoDejaLaEscuelaALaVista()
    {
        TMainForm& ventana = m_programa->Ventana();
        QVERIFY(ventana.MarcoDatos() && ventana.MarcoSoluc());
        const QString titulo = ventana.windowTitle();
        const std::string escuela = RutaDatos;
        std::vector<char> datos(std::filesystem::file_size(escuela));
        std::ifstream(escuela, std::ios::binary).read(datos.data(), datos.size());
        const std::pair<const char*, std::string> ajenos[] = {
            {"NOTAS.DAT", "Esto no es un horario.\n"},
            {"FOTO.DAT", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
            {"CORTADO.DAT", std::string(datos.data(), datos.size() / 2)},
        };
        for (const auto& [nombre, contenido] : ajenos)
            std::ofstream(m_casa->Ruta() / nombre, std::ios::binary) << contenido;
        for (const auto& ajenoYContenido : ajenos) {
            const char* nombre = ajenoYContenido.first;
            const std::filesystem::path ajeno = m_casa->Ruta() / nombre;
            DatosModificados = true;
            m_usuario->avisos.clear();
            m_usuario->preguntas.clear();
            const auto elegido = ElegirFichero(ajeno);
            Hijo<QAction>(ventana, "MAbrirDatos")->trigger();

            QVERIFY2(*elegido, nombre);
            QVERIFY2(m_usuario->preguntas.size() == 1, nombre);
            QCOMPARE(m_usuario->avisos,
                     std::vector<std::string>{std::string("Archivo incompatible: ") + nombre});
            QCOMPARE(RutaDatos, escuela);
            QVERIFY2(ventana.MarcoDatos(), nombre);
            QVERIFY2(ventana.MarcoSoluc(), nombre);
            QCOMPARE(ventana.windowTitle(), titulo);
        }
    }
};

QTEST_MAIN(RaizComposicionTest)
#include "RaizComposicion_test.moc"
