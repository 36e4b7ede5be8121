/*
 * Tests the dialog that edits the generation weight configurations and the incidents dialog, both
 * over a data module built in a fresh temporary folder. init opens the confgen table and installs
 * a listener that counts record changes and copies the weights into globals such as PesoHuecos,
 * standing in for the generation dialog. The tests then check that every edit reaches those
 * globals while the dialog is open and that the listener is handed back afterwards. Guardadas
 * reads the file through a separate cursor, so a test sees only posted records and never the
 * dialog's pending edit.
 */
#include "engine/ui/TFormConfGenAv2.h"
#include "engine/ui/TFormIncidencias.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include "tables/ConfGen.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/Interlocutor.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The configurations as the file holds them: DESCRIP and HUECOS per record,
// read through a cursor of its own.
std::vector<std::string> Guardadas(const fs::path& carpeta)
{
    // A cursor of its own, independent of the data module's table and its state.
    Cursor cursor;
    std::vector<std::string> filas;
    // A file that fails to open reads as no records.
    if (!cursor.Abrir(carpeta.string(), "confgen.DBF"))
        return filas;
    for (int fila = 0; fila < cursor.Cuenta(); ++fila) {
        cursor.IrAFila(fila);
        // DESCRIP is turned from the ANSI code page into UTF-8 so it compares with the UTF-8
        // literals; HUECOS is taken as it stands.
        filas.push_back(AnsiAUtf8(cursor.Texto("DESCRIP")) + "/" + cursor.Texto("HUECOS"));
    }
    return filas;
}

} // namespace

class TFormConfGenAv2Test : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_carpeta;
    std::unique_ptr<TDataMod> m_dm;
    InterlocutorGuion m_usuario;
    // Counts calls of the listener installed in init.
    int m_avisosGeneracion = 0;

    fs::path Carpeta() const { return fs::path(m_carpeta->path().toStdString()); }

private slots:
    void init()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_carpeta->isValid());
        // Sets the program's home to the temporary folder before the data module is built there.
        FijarCasa(m_carpeta->path().toStdString());
        m_dm = std::make_unique<TDataMod>(Carpeta(), m_usuario);
        m_usuario = InterlocutorGuion();
        // A new folder opens with one record, "Configuración por defecto" with 50 for the gaps.
        QCOMPARE(AbrirConfGen(*m_dm, m_usuario), 1);
        // The generation dialog's listener: it copies the weights at every
        // change of the current record.
        m_avisosGeneracion = 0;
        m_dm->TablaConfGen.AlCambiarDato = [this](Cursor&, int) {
            ++m_avisosGeneracion;
            CopiarPesosConfGen(*m_dm);
        };
        // Copies once so the weight globals match the current record before any test begins.
        CopiarPesosConfGen(*m_dm);
    }
    void cleanup()
    {
        // The module goes before the folder that holds its files.
        m_dm.reset();
        m_carpeta.reset();
    }

    void HuecosYOKGrabanYDanElPesoNuevo()
    {
        {
            TFormConfGenAv2 dialogo(*m_dm, m_usuario);
            dialogo.show();
            QCOMPARE(dialogo.objectName(), QStringLiteral("FormConfGenAv2"));
            auto* huecos = Hijo<QSpinBox>(dialogo, "EdHuecos");
            QCOMPARE(huecos->value(), 50);
            QCOMPARE(huecos->maximum(), 100);
            QCOMPARE(Hijo<QSpinBox>(dialogo, "EdPonder")->value(), 5);
            QCOMPARE(Hijo<QPlainTextEdit>(dialogo, "EdDescrip")->toPlainText(),
                     QStringLiteral("Configuración por defecto"));
            QCOMPARE(Hijo<QToolButton>(dialogo, "BPrimero")->toolTip(),
                     QStringLiteral("Ir a primer registro"));
            huecos->setValue(73);
            // Every change reaches the generation dialog at once.
            QCOMPARE(PesoHuecos, 73);
            QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
            QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        }
        // Once the dialog is destroyed the table is back to browsing, and the 73 is on disk.
        QCOMPARE(m_dm->TablaConfGen.Estado(), EstadoCursor::Navegando);
        QCOMPARE(Guardadas(Carpeta()), (std::vector<std::string>{"Configuración por defecto/73"}));
        PesoHuecos = 0;
        // Zeroing the global and copying again shows that 73 comes from the stored record and not
        // from a leftover value.
        CopiarPesosConfGen(*m_dm);
        QCOMPARE(PesoHuecos, 73);
        // The generation dialog's listener is its own again.
        const int antes = m_avisosGeneracion;
        m_dm->TablaConfGen.Primero();
        // Moving to the first record fires the init listener exactly once.
        QCOMPARE(m_avisosGeneracion, antes + 1);
    }

    void CierreNoGrabaNada()
    {
        TFormConfGenAv2 dialogo(*m_dm, m_usuario);
        dialogo.show();
        Hijo<QSpinBox>(dialogo, "EdHuecos")->setValue(33);
        // Editing a field puts the table in edit state at once.
        QCOMPARE(m_dm->TablaConfGen.Estado(), EstadoCursor::Editando);
        dialogo.close();
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(m_dm->TablaConfGen.Estado(), EstadoCursor::Navegando);
        // Closing cancels the edit: the table is browsing again and the weight is back at 50.
        QCOMPARE(PesoHuecos, 50);
        // A later move of the generation dialog's navigator posts nothing.
        m_dm->TablaConfGen.Ultimo();
        // The move made through the listener did not post the cancelled 33.
        QCOMPARE(Guardadas(Carpeta()), (std::vector<std::string>{"Configuración por defecto/50"}));
    }

    void InsertarNavegarYBorrar()
    {
        TFormConfGenAv2 dialogo(*m_dm, m_usuario);
        dialogo.show();
        auto* primero = Hijo<QToolButton>(dialogo, "BPrimero");
        auto* siguiente = Hijo<QToolButton>(dialogo, "BSiguiente");
        auto* descripcion = Hijo<QPlainTextEdit>(dialogo, "EdDescrip");
        auto* huecos = Hijo<QSpinBox>(dialogo, "EdHuecos");
        // With the single default record, neither first nor next can be used.
        QVERIFY(!primero->isEnabled());
        QVERIFY(!siguiente->isEnabled());

        QTest::mouseClick(Hijo<QToolButton>(dialogo, "BInsertar"), Qt::LeftButton);
        QCOMPARE(m_dm->TablaConfGen.Estado(), EstadoCursor::Insertando);
        QVERIFY(descripcion->toPlainText().isEmpty());
        // A new record starts empty, with the weights at zero.
        QCOMPARE(huecos->value(), 0);
        QCOMPARE(PesoHuecos, 0);
        descripcion->setFocus();
        QTest::keyClicks(descripcion, "Dura");
        QTest::keyClick(descripcion, Qt::Key_Return); // no line break is typed
        QTest::keyClicks(descripcion, "X");
        huecos->setValue(90);
        QCOMPARE(PesoHuecos, 90);
        // Moving posts the new record first.
        QTest::mouseClick(primero, Qt::LeftButton);
        QCOMPARE(Guardadas(Carpeta()),
                 (std::vector<std::string>{"Configuración por defecto/50", "DuraX/90"}));
        // Moving to the first record posts DuraX and shows the default record's 50 again.
        QCOMPARE(huecos->value(), 50);
        QCOMPARE(PesoHuecos, 50);
        QVERIFY(siguiente->isEnabled());
        QTest::mouseClick(siguiente, Qt::LeftButton);
        QCOMPARE(descripcion->toPlainText(), QStringLiteral("DuraX"));
        QCOMPARE(PesoHuecos, 90);
        // Next is disabled again on the last of the two records.
        QVERIFY(!siguiente->isEnabled());

        // Delete asks; No keeps the record.
        auto* borrar = Hijo<QToolButton>(dialogo, "BBorrar");
        // The first delete is answered No and the second Si.
        m_usuario.respuestas = {Respuesta::No, Respuesta::Si};
        QTest::mouseClick(borrar, Qt::LeftButton);
        QCOMPARE(m_dm->TablaConfGen.Cuenta(), 2);
        QTest::mouseClick(borrar, Qt::LeftButton);
        // Both delete clicks asked a question.
        QCOMPARE(m_usuario.preguntas.size(), size_t(2));
        QCOMPARE(Guardadas(Carpeta()), (std::vector<std::string>{"Configuración por defecto/50"}));
        QCOMPARE(huecos->value(), 50);
        QCOMPARE(PesoHuecos, 50);

        // Delete on a record being inserted drops it without asking.
        QTest::mouseClick(Hijo<QToolButton>(dialogo, "BInsertar"), Qt::LeftButton);
        QTest::mouseClick(borrar, Qt::LeftButton);
        // No new question: a record being inserted is dropped without asking.
        QCOMPARE(m_usuario.preguntas.size(), size_t(2));
        QCOMPARE(m_dm->TablaConfGen.Estado(), EstadoCursor::Navegando);
        QCOMPARE(m_dm->TablaConfGen.Cuenta(), 1);

        // The last one deleted: nothing to show, weights 0.
        m_usuario.respuestas = {Respuesta::Si};
        QTest::mouseClick(borrar, Qt::LeftButton);
        QCOMPARE(m_dm->TablaConfGen.Cuenta(), 0);
        // With no record left, the editors and the delete button are disabled, and the weights
        // fall to zero.
        QVERIFY(!huecos->isEnabled());
        QVERIFY(!borrar->isEnabled());
        QCOMPARE(PesoHuecos, 0);
        QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        QVERIFY(Guardadas(Carpeta()).empty());
    }

    void DescripcionSeCortaAlAnchoDelCampo()
    {
        TFormConfGenAv2 dialogo(*m_dm, m_usuario);
        dialogo.show();
        auto* descripcion = Hijo<QPlainTextEdit>(dialogo, "EdDescrip");
        // 250 letters plus a second line; the saved text is LongDescripConfGen letters 'a', so the
        // cut falls among the 'a's and the "b" line is lost.
        descripcion->setPlainText(QString(250, QLatin1Char('a')) + QStringLiteral("\nb"));
        QCOMPARE(descripcion->toPlainText().size(), LongDescripConfGen);
        QTest::mouseClick(Hijo<QPushButton>(dialogo, "BOK"), Qt::LeftButton);
        QCOMPARE(Guardadas(Carpeta()),
                 (std::vector<std::string>{std::string(LongDescripConfGen, 'a') + "/50"}));
    }

    void ModificarConfiguracionesAbreYCierraLaTabla()
    {
        // Closed first, so the test can see that ModificarConfiguraciones opens the table itself
        // and closes it again.
        CerrarConfGen(*m_dm);
        bool visto = false;
        // Runs once the modal loop has started, since ModificarConfiguraciones blocks until the
        // dialog closes.
        QTimer::singleShot(0, [&] {
            QWidget* activo = QApplication::activeModalWidget();
            QVERIFY(activo);
            visto = activo->objectName() == QStringLiteral("FormConfGenAv2");
            Hijo<QSpinBox>(*activo, "EdPrefer")->setValue(12);
            QTest::mouseClick(Hijo<QPushButton>(*activo, "BOK"), Qt::LeftButton);
        });
        ModificarConfiguraciones(nullptr, *m_dm);
        QVERIFY(visto);
        // The table is closed again afterwards, and reopening it shows the 12 that was saved.
        QVERIFY(!m_dm->TablaConfGen.Abierto());
        QCOMPARE(AbrirConfGen(*m_dm, m_usuario), 1);
        QCOMPARE(m_dm->TablaConfGen.Entero("PREFER"), 12);
    }

    void IncidenciasEnOrdenDeLineaSinNASIG()
    {
        QCOMPARE(VaciarIncidencias(*m_dm, m_usuario), 1);
        QCOMPARE(AnadirIncidencia(*m_dm, 7, "siete"), 1);
        QCOMPARE(AnadirIncidencia(*m_dm, 2, "dos"), 1);
        // Stored in the ANSI code page, shown in the grid as UTF-8.
        QCOMPARE(AnadirIncidencia(*m_dm, 5, Utf8AAnsi("cinco, línea")), 1);
        TFormIncidencias dialogo(*m_dm);
        dialogo.show();
        QCOMPARE(dialogo.objectName(), QStringLiteral("FormIncidencias"));
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Incidencias en la generación"));
        auto* rejilla = Hijo<QTableView>(dialogo, "GridIncidencias");
        QAbstractItemModel* modelo = rejilla->model();
        QCOMPARE(modelo->columnCount(), 1);
        QCOMPARE(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Advertencias"));
        QCOMPARE(modelo->rowCount(), 3);
        QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("dos"));
        QCOMPARE(modelo->index(1, 0).data().toString(), QStringLiteral("cinco, línea"));
        QCOMPARE(modelo->index(2, 0).data().toString(), QStringLiteral("siete"));
        QVERIFY(rejilla->wordWrap());
        QVERIFY(rejilla->alternatingRowColors());
        QCOMPARE(rejilla->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Printing is disabled in this dialog.
        QVERIFY(!Hijo<QPushButton>(dialogo, "BImprimir")->isEnabled());
        QTest::mouseClick(Hijo<QPushButton>(dialogo, "BCerrar"), Qt::LeftButton);
        QVERIFY(!dialogo.isVisible());
    }
};

QTEST_MAIN(TFormConfGenAv2Test)
#include "TFormConfGenAv2_test.moc"
