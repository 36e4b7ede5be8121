#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "editing/ui/InstalarMarcoDatos.h"

#include "bench/EscuelaSintetica.h"

#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/comun/CarpetaTemporal.h"

#include "InterlocutorSinCajas.h"
#include "tests/comun/PruebaQt.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The program built as its entry builds it: every window and command gets
// the one user object of the main window.
class RaizComposicionTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_casa = std::make_unique<CarpetaTemporal>();
        qputenv("SELVARIO_HOME", QByteArray::fromStdString(m_casa->Ruta().string()));
        m_usuario = std::make_unique<InterlocutorSinCajas>();
        m_programa = std::make_unique<RaizComposicion>(*m_usuario);
        QVERIFY(m_programa->Lista());
        QVERIFY(GenerarEscuela(NivelEscuela::S, 1));
        const std::string ruta = (m_casa->Ruta() / "ESCUELA.DAT").string();
        QCOMPARE(GuardarDatos(*m_usuario, ruta), 1);
        QCOMPARE(AbrirDatosEnMarco(m_programa->Ventana(), m_programa->Modulo(), *m_usuario, ruta),
                 1);
    }
    void cleanup()
    {
        m_programa.reset();
        m_usuario.reset();
        m_casa.reset();
        GeneracionEnCurso = false;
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
        ventana.findChild<QAction*>("MReorganizarSistema")->trigger();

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
        m_programa->Ventana().findChild<QAction*>("MSalvarDatosComo")->trigger();
        QVERIFY(visto);
    }

private:
    std::unique_ptr<CarpetaTemporal> m_casa;
    std::unique_ptr<InterlocutorSinCajas> m_usuario;
    std::unique_ptr<RaizComposicion> m_programa;
};

QTEST_MAIN(RaizComposicionTest)
#include "RaizComposicion_test.moc"
