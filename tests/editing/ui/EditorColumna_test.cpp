// The data frame's cell editors, driven as a user drives them.

#include "editing/ui/EditorColumna.h"

#include "editing/ui/TMarcoDatos.h"

#include "engine/Claves.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include "tests/comun/TablasQtPrueba.h"

#include "RejillasMarco.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

class EditorColumnaTest : public TablasQtPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        m_usuario = InterlocutorGuion();
        QVERIFY(ReservarModelo());
        QVERIFY(CrearTablasPrueba());
        Escuela();
        ClavesPendientes = true;
        AsignarClaves(m_usuario);
        m_marco = std::make_unique<TMarcoDatos>(*m_dm, 0, ServiciosMarcoDatos(m_usuario));
        m_marco->resize(1000, 600);
        m_marco->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_marco.get()));
        DatosModificados = false;
    }
    void cleanup()
    {
        m_marco.reset();
        LiberarTablas();
    }

    // The frame closed while a cell is being edited: the value typed is
    // kept, as when the cell is left, and nothing moves the grid's cell
    // into the side windows already freed.
    void CerrarConUnaCeldaEnEdicion_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("Texto") << "NHORAS"
                               << "5";
        QTest::newRow("ListaDeProfesores") << "PROF"
                                           << "LUI";
    }
    void CerrarConUnaCeldaEnEdicion()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QTableView* grid = IrACelda("TabConex", "DBGridConex", campo.toLatin1());
        QVERIFY(grid);
        QVERIFY(Teclear(grid, grid->currentIndex(), valor.toLatin1()));
        QVERIFY(Editando(grid));
        m_marco.reset();
        QCOMPARE(QString::fromStdString(campo == "PROF" ? std::string(TextoDe(VecAsig[0].PROF))
                                                        : std::string(TextoDe(VecAsig[0].NHORAS))),
                 valor);
    }

private:
    // Shows pagina and puts the focus on rejilla, on row fila of the column
    // showing campo; nullptr when the page does not show.
    QTableView* IrACelda(const char* pagina, const char* rejilla, const char* campo, int fila = 0)
    {
        if (!MostrarPagina(m_marco.get(), pagina))
            return nullptr;
        QTableView* grid = RejillaDe(m_marco.get(), rejilla);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(fila, ColumnaDeRejilla(grid, campo)));
        return grid;
    }

    // Whether an editor of grid has the focus.
    static bool Editando(QTableView* grid)
    {
        QWidget* foco = QApplication::focusWidget();
        return foco && foco != grid && grid->isAncestorOf(foco);
    }

    // Opens the editor of celda and types texto over its value; the widget
    // with the focus afterwards (nullptr when no editor opened).
    static QWidget* Teclear(QTableView* grid, const QModelIndex& celda, const char* texto)
    {
        grid->edit(celda);
        QWidget* foco = QApplication::focusWidget();
        if (!foco || foco == grid)
            return nullptr;
        if (auto* linea = qobject_cast<QLineEdit*>(foco))
            linea->selectAll();
        if (auto* giro = qobject_cast<QSpinBox*>(foco))
            giro->selectAll();
        QTest::keyClicks(foco, texto);
        return foco;
    }

    // Subjects MAT and LEN, teachers ANA and LUI, group 1A, room A1; three
    // lines, the first two in connection 001; two subjects-of-teachers
    // lines, with a tenth teacher.
    void Escuela()
    {
        const char* asignaturas[] = {"MAT", "LEN"};
        const char* profes[] = {"ANA", "LUI"};
        for (int s = 0; s < 2; ++s) {
            VecNomAsg[s].Id = s;
            CopiarTexto(VecNomAsg[s].ABREV, asignaturas[s]);
            VecNomAsg[s].POND = 1;
            VecProf[s].Id = s;
            CopiarTexto(VecProf[s].ABREV, profes[s]);
            RegAsigProf& r = VecAsigProf[s];
            r.Id = s;
            r.IdxNomAsg = s;
            CopiarTexto(r.ASIG, asignaturas[s]);
            CopiarTexto(r.NIVEL, "ESO");
            CopiarTexto(r.CURSO, "1");
            CopiarTexto(r.PR[9], profes[s]);
        }
        NumNomAsg = NumProf = NumAsigProf = 2;
        VecGrup[0].Id = 0;
        CopiarTexto(VecGrup[0].ABREV, "1A");
        VecAula[0].Id = 0;
        CopiarTexto(VecAula[0].ABREV, "A1");
        NumGrup = NumAula = 1;
        for (int k = 0; k < 3; ++k) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, asignaturas[k % 2]);
            CopiarTexto(a.PROF, profes[k % 2]);
            CopiarTexto(a.GRUP, "1A");
            CopiarTexto(a.AULA, "A1");
            CopiarTexto(a.NHORAS, "2");
            a.NCON = k < 2 ? 1 : Ninguno;
            a.NCONFLEX = Ninguno;
        }
        NumAsig = 3;
    }

    std::unique_ptr<TMarcoDatos> m_marco;
};

QTEST_MAIN(EditorColumnaTest)
#include "EditorColumna_test.moc"
