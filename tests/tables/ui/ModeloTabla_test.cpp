/*
 * Checks ModeloTabla, the Qt item model over a Cursor: its rows follow the cursor's index, its
 * columns the table's fields or a given column set, setData writes through to the file, and a
 * write by another Cursor on the same table resets the model. init creates an "asig" table with
 * fields N, ASIG and NALUM, indexed on N, and adds N 20 before N 10, so record order and index
 * order differ. Every test wraps the model in QAbstractItemModelTester, which turns any broken
 * model contract into a test failure.
 */
#include "tables/ui/ModeloTabla.h"

#include "tables/BaseDatos.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "tests/comun/CarpetaTemporal.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class ModeloTablaTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_carpeta = std::make_unique<CarpetaTemporal>();
        QVERIFY(CrearTabla(m_carpeta->Ruta(), "asig",
                           {{"N", 'N', 6, 0}, {"ASIG", 'C', 4, 0}, {"NALUM", 'C', 4, 0}},
                           {{"N", {}}}));
        m_cursor = std::make_unique<Cursor>();
        QVERIFY(m_cursor->Abrir(m_carpeta->Ruta().string(), "asig"));
        QVERIFY(m_cursor->FijarIndice("N"));
        // N 20 goes in first, so row 0 of the model must come from the second record.
        for (int n : {20, 10}) {
            m_cursor->Anadir();
            m_cursor->EscribirNumero("N", n);
            m_cursor->Escribir("ASIG", n == 10 ? "MAT" : "ESPA");
            QVERIFY(m_cursor->Grabar());
        }
    }
    void cleanup()
    {
        m_cursor.reset();
        m_carpeta.reset();
    }

    void MuestraLasFilasEnElOrdenDelIndice()
    {
        // An empty column set gives one column per field, three here.
        ModeloTabla modelo(*m_cursor, {});
        QAbstractItemModelTester probador(&modelo,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(modelo.rowCount(), 2);
        QCOMPARE(modelo.columnCount(), 3);
        QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), QString("10"));
        QCOMPARE(modelo.data(modelo.index(0, 1)).toString(), QString("MAT"));
        // An index past the last row answers an invalid QVariant.
        QCOMPARE(modelo.data(modelo.index(5, 1)), QVariant());
    }

    void EscribeEnLaTablaYConvierteElTexto()
    {
        ModeloTabla modelo(*m_cursor, {});
        QAbstractItemModelTester probador(&modelo,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy cambios(&modelo, &QAbstractItemModel::dataChanged);
        // Row 1 is N 20; the text is not ASCII, so it must be converted on its way to the file.
        QVERIFY(modelo.setData(modelo.index(1, 1), QString::fromUtf8("Ñá½")));
        QCOMPARE(cambios.count(), 1);
        Cursor otro;
        // The table is opened by a different case of its name, and that must succeed.
        QVERIFY(otro.Abrir(m_carpeta->Ruta().string(), "ASIG"));
        QVERIFY(otro.FijarIndice("N"));
        // The last row in N order is N 20, the record just written.
        otro.Ultimo();
        // The file holds converted bytes, not the UTF-8 the model was given, while the model
        // answers the original text again.
        QCOMPARE(QByteArray::fromStdString(otro.Texto("ASIG")), QByteArray("\xD1\xE1\xBD"));
        QCOMPARE(modelo.data(modelo.index(1, 1)).toString(), QString::fromUtf8("Ñá½"));
    }

    void RespetaLasReglasYLosTitulos()
    {
        // With a column set, titles and input rules come from it; the NALUM column is found by its
        // title because its position depends on the set.
        ModeloTabla modelo(*m_cursor, ColumnasDe(ConjuntoColumnas::Asig));
        QAbstractItemModelTester probador(&modelo,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        int columnaAlum = -1;
        for (int c = 0; c < modelo.columnCount(); ++c)
            if (modelo.headerData(c, Qt::Horizontal).toString() == QString::fromUtf8("Nº\nAlum"))
                columnaAlum = c;
        QVERIFY(columnaAlum >= 0);
        // "12a" breaks the column's rule and is refused; "25" fits it and is written.
        QVERIFY(!modelo.setData(modelo.index(0, columnaAlum), QString("12a")));
        QVERIFY(modelo.setData(modelo.index(0, columnaAlum), QString("25")));
        QCOMPARE(modelo.data(modelo.index(0, columnaAlum)).toString(), QString("25"));
    }

    void SeRehaceCuandoOtroCursorCambiaLaTabla()
    {
        ModeloTabla modelo(*m_cursor, {});
        QAbstractItemModelTester probador(&modelo,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reinicios(&modelo, &QAbstractItemModel::modelReset);
        Cursor otro;
        QVERIFY(otro.Abrir(m_carpeta->Ruta().string(), "asig"));
        // The other cursor has no index set, yet the model puts N 5 on row 0 because it follows
        // its own cursor's N index.
        otro.Anadir();
        otro.EscribirNumero("N", 5);
        QVERIFY(otro.Grabar());
        QVERIFY(reinicios.count() > 0);
        QCOMPARE(modelo.rowCount(), 3);
        QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), QString("5"));
        // Vaciar empties the table, and the model follows with no rows.
        QVERIFY(otro.Vaciar());
        QCOMPARE(modelo.rowCount(), 0);
    }

private:
    std::unique_ptr<CarpetaTemporal> m_carpeta;
    // Declared after the folder, so it is destroyed before the files it reads.
    std::unique_ptr<Cursor> m_cursor;
};

QTEST_MAIN(ModeloTablaTest)
#include "ModeloTabla_test.moc"
