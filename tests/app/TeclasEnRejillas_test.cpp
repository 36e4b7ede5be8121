#include "core/ui/TMainForm.h"

#include "editing/ui/EditorColumna.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/ui/InterlocutorQt.h"

#include "tests/app/ProgramaPrueba.h"
#include "tests/comun/PruebaQt.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <utility>

namespace {

// The first message box shown from now on, its text kept and closed with
// tecla, as the user closes it.
std::shared_ptr<QString> CerrarCaja(Qt::Key tecla)
{
    auto texto = std::make_shared<QString>();
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, texto, tecla] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible())
            return;
        reloj->stop();
        reloj->deleteLater();
        *texto = caja->text();
        QTest::keyClick(caja, tecla);
    });
    reloj->start();
    return texto;
}

} // namespace

// The keyboard in the data grids, with the program's real message boxes:
// after a value refused in a number cell and given up with Esc, the grid
// keeps the keyboard, so what is typed next (Tab included) reaches it.
class TeclasEnRejillasTest : public ProgramaPrueba<InterlocutorQt>
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Arrancar());
        CopiarEjemplo();
        QCOMPARE(AbrirEnMarco(), 1);
        m_programa->Ventana().resize(1280, 800);
        QVERIFY(Mostrar());
    }
    void cleanup() { Limpiar(); }

    // A letter typed in a number cell is refused with the same message in
    // every grid, saying what the column takes and how to give the value
    // up; the box is closed with Enter or with Esc, then Esc in the
    // cell brings the old value back, and the grid has the keyboard: Tab
    // moves on from the cell.
    void EscTrasUnValorRechazado_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tecla");
        for (const auto& [pagina, rejilla, campo, nombre] :
             {std::array<const char*, 4>{"TabAsig", "DBGridAsig", "NALUM", "Nº Alum"},
              std::array<const char*, 4>{"TabGrupos", "DBGridGrup", "MAXALUM", "Max Alumnos"},
              std::array<const char*, 4>{"TabNomAsg", "DBGridNomAsg", "POND", "Pond."}})
            for (const auto& [tecla, cierre] :
                 {std::pair<int, const char*>{Qt::Key_Return, "Intro"},
                  std::pair<int, const char*>{Qt::Key_Escape, "Esc"}})
                QTest::addRow("%s, caja cerrada con %s", nombre, cierre)
                    << pagina << rejilla << campo << tecla;
    }
    void EscTrasUnValorRechazado()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(int, tecla);
        QWidget* marco = m_programa->Ventana().MarcoDatos();
        auto* paginas = Hijo<QTabWidget>(marco, "PageControl");
        const int indice = paginas->indexOf(Hijo<QWidget>(marco, pagina.toLatin1().constData()));
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                          paginas->tabBar()->tabRect(indice).center());
        QTRY_COMPARE(paginas->currentIndex(), indice);
        auto* grid = Hijo<QTableView>(marco, rejilla.toLatin1().constData());
        auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        QVERIFY(editor);
        int columna = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (editor->Campo(grid->model()->index(0, c)) == campo)
                columna = c;
        QVERIFY(columna >= 0);
        const QModelIndex celda = grid->model()->index(0, columna);
        const QString antes = celda.data().toString();
        grid->scrollTo(celda);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
        QTRY_COMPARE(grid->currentIndex(), celda);

        const auto mensaje = CerrarCaja(static_cast<Qt::Key>(tecla));
        QTest::keyClicks(grid, "x");
        // A text cell keeps the letter and tells at the commit; a number box
        // tells at the key.
        if (mensaje->isEmpty()) {
            QWidget* edicion = QApplication::focusWidget();
            QVERIFY(edicion && edicion != grid);
            QTest::keyClick(edicion, Qt::Key_Tab);
        }
        QTRY_VERIFY(!mensaje->isEmpty());
        QVERIFY2(mensaje->contains(QStringLiteral("admite solo un número")), qPrintable(*mensaje));
        QVERIFY2(mensaje->contains(QStringLiteral("Pulse Esc")), qPrintable(*mensaje));
        QVERIFY(Reactivar());
        QTRY_VERIFY(QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QCOMPARE(celda.data().toString(), antes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(grid->currentIndex() != celda);
    }
};

QTEST_MAIN(TeclasEnRejillasTest)
#include "TeclasEnRejillas_test.moc"
