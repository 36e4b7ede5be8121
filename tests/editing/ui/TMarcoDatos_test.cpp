#include "editing/ui/TMarcoDatos.h"

#include "editing/Errores.h"
#include "editing/TablaMemoria.h"
#include "editing/ui/EditorColumna.h"
#include "editing/ui/InstalarMarcoDatos.h"

#include "tables/ui/CajaBusqueda.h"
#include "tables/ui/DialogoBuscarTabla.h"
#include "tables/ui/ModeloTabla.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/ui/PanelLateral.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/Ejemplo.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"

#include "RejillasMarco.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

// Drives the data frame as a user does: a cell is edited in its grid, the
// page is left, and the model and the error list under the tabs are read.
class TMarcoDatosTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ReservarMemoria() == 1);
        InicializarSolucion(1);
        m_usuario = InterlocutorModal();
        m_carpeta = std::make_unique<CarpetaTemporal>();
        m_dm = std::make_unique<TDataMod>(m_carpeta->Ruta(), m_usuario);
        QCOMPARE(m_dm->CrearTablas(m_usuario), 1);
        DatosModificados = false;
        HayErrores = 0;
    }
    void cleanup()
    {
        m_marco.reset();
        m_dm.reset();
        m_carpeta.reset();
        LiberarMemoria();
    }

    void EditarNombreDeProfesorYSalirListaLosErrores()
    {
        Escuela();
        Abrir(0);
        IrAPagina("TabProfes");
        QTableView* grid = Grid("DBGridProf");
        QCOMPARE(grid->model()->rowCount(), 2);
        EditarCelda(grid, 0, "NOMBRE", "Ana Ruiz");
        QTRY_COMPARE(std::string(TextoDe(VecProf[2].NOMBRE)), std::string("Ana Ruiz"));
        QVERIFY(DatosModificados);

        // The page check finds LUI without a name.
        IrAPagina("TabGrupos");
        QTableView* errores = Grid("gridErrores");
        QCOMPARE(errores->model()->rowCount(), 2);
        QCOMPARE(errores->model()->index(1, 0).data().toString(),
                 QString::fromUtf8("Profesor sin nombre: LUI"));
        QVERIFY(errores->isEnabled());
        QCOMPARE(HayErrores, 1);
    }

    // Browsing the pages changes no data, whatever their checks find: only
    // an edit leaves something to save.
    void SalirDeUnaPaginaSinEditarNoMarcaLosDatos()
    {
        Escuela();
        Abrir(0);
        DatosModificados = false;
        IrAPagina("TabProfes");
        QVERIFY(!DatosModificados);
        IrAPagina("TabGrupos"); // the teachers' check lists LUI without a name
        QCOMPARE(HayErrores, 1);
        QVERIFY(!DatosModificados);
    }

    void CerrarDejaLaPaginaYVaciaLosErrores()
    {
        Escuela();
        Abrir(0);
        IrAPagina("TabProfes");
        IrAPagina("TabGrupos"); // the teachers' check lists LUI without a name
        QVERIFY(HayErroresEnTabla(*m_dm));
        IrAPagina("TabComent");
        Hijo<QPlainTextEdit>(m_marco, "MemoComent")->setPlainText("Revisar el lunes");
        m_marco->close();
        QCOMPARE(std::string(ComentariosDatos), std::string("Revisar el lunes"));
        QVERIFY(!HayErroresEnTabla(*m_dm)); // the comments page has no check
    }

    void EditarHorasDeUnaLineaYAbreviaturaDeUnGrupo()
    {
        Escuela();
        Abrir(0);
        IrAPagina("TabAsig");
        EditarCelda(Grid("DBGridAsig"), 0, "NHORAS", "4");
        QTRY_COMPARE(std::string(TextoDe(VecAsig[5].NHORAS)), std::string("4"));

        IrAPagina("TabGrupos");
        EditarCelda(Grid("DBGridGrup"), 0, "ABREV", "1AB");
        QTRY_COMPARE(std::string(TextoDe(VecGrup[1].ABREV)), std::string("1AB"));
        QCOMPARE(std::string(TextoDe(VecAsig[5].GRUP)), std::string("1AB"));
        // The lines under the group show the new abbreviation too.
        QTRY_COMPARE(Grid("DBGridAsigGrup")->model()->rowCount(), 1);

        IrAPagina("TabNomAsg");
        QVERIFY(!SolucionOrganizada);
        // No page check found an error: the list is not in use.
        QVERIFY(!Grid("gridErrores")->isEnabled());
    }

    void LasColumnasDeBusquedaOfrecenSusListas()
    {
        Escuela();
        CopiarTexto(VecProf[2].DEPART, "CIENCIAS");
        CopiarTexto(VecProf[3].DEPART, "ARTE");
        Abrir(0);
        auto* lineas = dynamic_cast<EditorColumna*>(Grid("DBGridAsig")->itemDelegate());
        QVERIFY(lineas);
        QCOMPARE(lineas->Opciones("ASIG"), QStringList{"MAT"});
        QCOMPARE(lineas->Opciones("PROF"), (QStringList{"ANA", "LUI"}));
        QCOMPARE(lineas->Opciones("GRUP"), QStringList{"1A"});
        QCOMPARE(lineas->Opciones("TIPO"), (QStringList{"", "G", "B"}));
        QCOMPARE(lineas->Opciones("NHORAS"), QStringList{});
        auto* profes = dynamic_cast<EditorColumna*>(Grid("DBGridProf")->itemDelegate());
        QCOMPARE(profes->Opciones("DEPART"), (QStringList{"", "ARTE", "CIENCIAS"}));

        // Choosing from the list writes the line.
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        int columna = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (lineas->Campo(grid->model()->index(0, c)) == "PROF")
                columna = c;
        QVERIFY(columna >= 0);
        const QModelIndex indice = grid->model()->index(0, columna);
        grid->setCurrentIndex(indice);
        grid->edit(indice);
        auto* combo = grid->findChild<QComboBox*>("EditorPROF");
        QVERIFY(combo);
        combo->setCurrentText("LUI");
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(VecAsig[5].IdxProf, 3);
    }

    // The look-up dialog of a line column: its list's caption and columns;
    // the row chosen is written to the line at once.
    void ElDialogoDeBusquedaDeUnaLineaEscribeLaFilaElegida()
    {
        Escuela();
        Abrir(0);
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        struct Caso
        {
            const char* campo;
            QString titulo;
            QStringList columnas;
        };
        for (const Caso& caso :
             {Caso{"GRUP", "Lista de grupos", {"Abrev", "Turno", "Nivel", "Curso", "Grupo"}},
              Caso{"PROF", "Lista de profesores", {"Abrev", "Nombre"}}}) {
            const QModelIndex indice = grid->model()->index(0, Columna(grid, caso.campo));
            grid->setCurrentIndex(indice);
            grid->edit(indice);
            auto* caja = grid->findChild<CajaBusqueda*>(QStringLiteral("Editor") + caso.campo);
            QVERIFY(caja);
            QCOMPARE(caja->Titulo(), caso.titulo);
            QStringList columnas;
            QTimer::singleShot(0, [&] {
                auto* dialogo =
                    qobject_cast<DialogoBuscarTabla*>(QApplication::activeModalWidget());
                if (!dialogo)
                    return;
                auto* filas = dialogo->findChild<QTableWidget*>("RejillaBuscar");
                for (int c = 0; c < filas->columnCount(); ++c)
                    columnas << filas->horizontalHeaderItem(c)->text();
                if (std::string(caso.campo) == "PROF")
                    Hijo<QLineEdit>(dialogo, "EdBuscar")->setText("lu");
                dialogo->accept();
            });
            caja->showPopup();
            QCOMPARE(columnas, caso.columnas);
            if (std::string(caso.campo) == "PROF")
                QTRY_COMPARE(VecAsig[5].IdxProf, 3); // before the editor is left
            QTest::keyClick(caja, Qt::Key_Return);
        }
        QCOMPARE(TextoDe(VecAsig[5].GRUP), std::string("1A"));
    }

    // The subject names show their five columns; the slot number of a
    // record (ID) is not shown, so it cannot be typed over.
    void LosNombresDeAsignaturaMuestranCincoColumnas()
    {
        Escuela();
        Abrir(0);
        QTableView* grid = Grid("DBGridNomAsg");
        auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        QVERIFY(editor && grid->model()->rowCount() > 0);
        QStringList campos;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            campos << editor->Campo(grid->model()->index(0, c));
        QCOMPARE(campos, (QStringList{"N", "ABREV", "ABREV8", "NOMBRE", "POND"}));
        // N is the fixed column, shown as the rows' titles.
        QVERIFY(grid->isColumnHidden(0));
        for (int c = 1; c < grid->model()->columnCount(); ++c)
            QVERIFY(!grid->isColumnHidden(c));
        QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(),
                 grid->model()->index(0, 0).data().toString());
    }

    // Each grid over a table is set up once: one table model and one
    // selection model of its own.
    void CadaRejillaTieneUnSoloModelo()
    {
        Escuela();
        Abrir(0);
        int rejillas = 0;
        for (QTableView* grid : m_marco->findChildren<QTableView*>()) {
            if (!qobject_cast<ModeloTabla*>(grid->model()))
                continue;
            ++rejillas;
            QCOMPARE(grid->findChildren<ModeloTabla*>(Qt::FindDirectChildrenOnly).size(), 1);
            QCOMPARE(grid->findChildren<QItemSelectionModel*>(Qt::FindDirectChildrenOnly).size(),
                     1);
        }
        QVERIFY(rejillas >= 11);
    }

    // Each grid is built on the columns of its set, and each column is as
    // wide as its characters of the grid's font when it was built (or its
    // title, when that is wider).
    void CadaRejillaTomaLosAnchosDeSuConjunto()
    {
        Escuela();
        Abrir(0);
        const std::pair<const char*, ConjuntoColumnas> rejillas[] = {
            {"DBGridNomAsg", ConjuntoColumnas::NomAsg},
            {"DBGridProf", ConjuntoColumnas::Prof},
            {"DBGridGrup", ConjuntoColumnas::Grup},
            {"DBGridAula", ConjuntoColumnas::Aula},
            {"DBGridAsig", ConjuntoColumnas::Asig},
            {"DBGridAsigProf", ConjuntoColumnas::AsigEstruct},
            {"DBGridAsigGrup", ConjuntoColumnas::AsigEstruct},
            {"DBGridAsigAula", ConjuntoColumnas::AsigEstruct},
            {"DBGridConex", ConjuntoColumnas::AsigEstruct},
            {"DBGridAsigDeProf", ConjuntoColumnas::AsigProf},
            {"gridErrores", ConjuntoColumnas::Errores},
        };
        // The main font replaces the grids' after they are built: the
        // character's width then is the widest subject name column's.
        QTableView* nombres = Grid("DBGridNomAsg");
        QVERIFY(nombres);
        const int letra = (nombres->columnWidth(3) - 12) / 39;
        QVERIFY(letra > 0);
        for (const auto& [nombre, conjunto] : rejillas) {
            QTableView* grid = Grid(nombre);
            QVERIFY2(grid, nombre);
            auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
            QVERIFY2(modelo, nombre);
            const std::vector<ColumnaDatos>& definidas = modelo->ColumnasDefinidas();
            const std::vector<ColumnaDatos>& conjuntas = ColumnasDe(conjunto);
            QCOMPARE(definidas.size(), conjuntas.size());
            int c = 0;
            for (std::size_t k = 0; k < definidas.size(); ++k) {
                QCOMPARE(definidas[k].campo, conjuntas[k].campo);
                QCOMPARE(definidas[k].ancho, conjuntas[k].ancho);
                if (!definidas[k].visible)
                    continue;
                const int ancho = definidas[k].ancho * letra + 12;
                const QString donde = QString("%1 %2: %3, no %4")
                                          .arg(nombre, QString::fromStdString(definidas[k].campo))
                                          .arg(grid->columnWidth(c))
                                          .arg(ancho);
                // A fixed column (N) is the rows' titles, as wide as it.
                if (grid->isColumnHidden(c)) {
                    QCOMPARE(modelo->CampoFila(), modelo->CampoDeColumna(c));
                    QVERIFY2(grid->verticalHeader()->minimumWidth() >= ancho, qPrintable(donde));
                } else if (definidas[k].ancho >= 16 && conjunto != ConjuntoColumnas::Errores)
                    QVERIFY2(grid->columnWidth(c) == ancho, qPrintable(donde));
                else // the error list's one column fills the grid
                    QVERIFY2(grid->columnWidth(c) >= std::min(ancho, 60 * letra + 12),
                             qPrintable(donde));
                ++c;
            }
            QCOMPARE(modelo->columnCount(), c);
        }
    }

    void SinNombresNiProfesoresNoSeEntraEnAsigDeProf()
    {
        Abrir(0);
        // The empty list of subject names opens on a new row.
        QCOMPARE(Grid("DBGridNomAsg")->model()->rowCount(), 1);
        auto* paginas = m_marco->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(m_marco->findChild<QWidget*>("TabAsigProf"));
        QCOMPARE(paginas->currentWidget()->objectName(), QString("TabNomAsg"));
        QCOMPARE(m_marco->PaginaActual(), PaginaMarco::NomAsg);
        // The new row left untouched is no subject name.
        QCOMPARE(NumNomAsg, 0);
        QCOMPARE(m_dm->TablaNomAsg.Tabla()->NumActivos(), 0);
    }

    void ConNombresPeroSinProfesoresSeVaAProfes()
    {
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        NumNomAsg = 1;
        Abrir(0);
        IrAPagina("TabAsig");
        auto* paginas = m_marco->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(m_marco->findChild<QWidget*>("TabAsigProf"));
        QCOMPARE(paginas->currentWidget()->objectName(), QString("TabProfes"));
        QCOMPARE(m_marco->PaginaActual(), PaginaMarco::Profes);
    }

    void DesdeTablasLeeElModelo()
    {
        Escuela();
        QVERIFY(GrabarNomAsgEnTabla(*m_dm) && GrabarProfEnTabla(*m_dm) && GrabarGrupEnTabla(*m_dm)
                && GrabarAulaEnTabla(*m_dm) && GrabarAsigEnTabla(*m_dm));
        InicializarDatos();
        Abrir(1);
        QCOMPARE(NumProf, 4);
        QCOMPARE(VecAsig[5].IdxGrup, 1);
        QCOMPARE(Grid("DBGridAsig")->model()->rowCount(), 1);
    }

    void NuevosDatosDesdeElMenuDeInicio()
    {
        // The main window reserves the model itself.
        LiberarMemoria();
        FijarCasa(m_carpeta->Ruta());
        TMainForm ventana(PasosPorDefecto(), m_usuario);
        QVERIFY(ventana.ModeloReservado());
        InstalarMarcoDatos(ventana, *m_dm, m_usuario);
        VecProf[0].Id = 0; // left from a data set before
        NumProf = 1;
        auto* nuevo = ventana.findChild<QAction*>("MNuevosdatos0");
        QVERIFY(nuevo && nuevo->isEnabled());
        // The general parameters dialog of a new data set is answered as it
        // stands.
        QTimer::singleShot(0, [] {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                qobject_cast<QDialog*>(dialogo)->accept();
        });
        nuevo->trigger();
        auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos());
        QVERIFY(marco);
        QCOMPARE(NumProf, 0);
        QCOMPARE(m_dm->TablaProf.Cuenta(), 0);
        QCOMPARE(Hijo<QTableView>(marco, "DBGridNomAsg")->model()->rowCount(), 1);
    }

    // Each row of the error list is titled with the page of the record it
    // is about, as the page's tab reads: the message's line number is a row
    // of that page, and the same number is found on several pages.
    void CadaErrorNombraSuPagina_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor"); // typed over the first row's cell
        // The row's name is the page's tab.
        QTest::newRow("Asig. de prof.") << "TabAsigProf"
                                        << "DBGridAsigDeProf"
                                        << "NGR1"
                                        << "0";
        QTest::newRow("Asignaturas") << "TabAsig"
                                     << "DBGridAsig"
                                     << "NHORAS"
                                     << "9";
        // A group's level checks its lines too: rows of two pages.
        QTest::newRow("Grupos") << "TabGrupos"
                                << "DBGridGrup"
                                << "NIVEL"
                                << "";
    }
    void CadaErrorNombraSuPagina()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, rejilla);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        const QString titulo = QString::fromUtf8(QTest::currentDataTag());
        auto ventana = AbrirVentanaConDatos(m_carpeta->Ruta(), *m_dm, m_usuario,
                                            CopiaDelEjemplo(m_carpeta->Ruta()));
        QVERIFY(ventana);
        QWidget* marco = ventana->MarcoDatos();
        QVERIFY(MostrarPagina(marco, pagina.toLatin1().constData()));
        QTableView* grid = RejillaDe(marco, rejilla.toLatin1().constData());
        const int columna = ColumnaDeRejilla(grid, campo.toLatin1().constData());
        QVERIFY(columna >= 0);
        const QModelIndex celda = grid->model()->index(0, columna);
        grid->setFocus();
        grid->setCurrentIndex(celda);
        grid->edit(celda);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, valor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(celda.data().toString(), valor);

        // Leaving the page checks it.
        QVERIFY(MostrarPagina(marco, "TabComent"));
        QTableView* errores = RejillaDe(marco, "gridErrores");
        QTRY_VERIFY(HayErrores && errores->model()->rowCount() >= 2);
        // The tabs of the lists an error may be about; a run-wide record
        // is about none.
        const std::map<std::string, QString> paginas = {{"NOMASG", "Nombres de asig"},
                                                        {"PROFES", "Profes."},
                                                        {"GRUPOS", "Grupos"},
                                                        {"AULAS", "Aulas"},
                                                        {"ASIG", "Asignaturas"},
                                                        {"ASIGPROF", "Asig. de prof."},
                                                        {"", ""}};
        const std::vector<RegError> registros = LeerTablaErrores(*m_dm);
        QCOMPARE(errores->model()->rowCount(), static_cast<int>(registros.size()));
        int enLaPagina = 0;
        for (int f = 0; f < errores->model()->rowCount(); ++f) {
            const QString fila = errores->model()->headerData(f, Qt::Vertical).toString();
            QVERIFY2(paginas.count(registros[f].tabla), registros[f].tabla.c_str());
            QVERIFY2(fila == paginas.at(registros[f].tabla),
                     qPrintable(fila + ": " + errores->model()->index(f, 0).data().toString()));
            if (fila == titulo && registros[f].linea >= 0)
                ++enLaPagina;
        }
        QVERIFY(enLaPagina > 0);
        QHeaderView* titulos = errores->verticalHeader();
        QTRY_VERIFY(titulos->isVisible()
                    && titulos->width() > titulos->fontMetrics().horizontalAdvance(titulo));
    }

    void AbrirLaEscuelaDeEjemploLlenaCadaPagina()
    {
        LiberarMemoria();
        FijarCasa(m_carpeta->Ruta());
        TMainForm ventana(PasosPorDefecto(), m_usuario);
        QVERIFY(ventana.ModeloReservado());
        InstalarMarcoDatos(ventana, *m_dm, m_usuario);
        QVERIFY(Hijo<QAction>(ventana, "MAbrirDatos0")->isEnabled());
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, m_usuario, CopiaDelEjemplo(m_carpeta->Ruta())),
                 1);
        auto* marco = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos());
        QVERIFY(marco);
        QCOMPARE(NumProf, 60);
        // The main window shows the tools of the data side.
        QVERIFY(!Hijo<QWidget>(ventana, "PanelSBDatos")->isHidden());
        QVERIFY(Hijo<QWidget>(ventana, "PanelSBSoluc")->isHidden());
        QCOMPARE(Hijo<QAction>(ventana, "MPonerActual")->isEnabled(), HaySolucion);
        struct
        {
            const char* grid;
            int filas;
        } rejillas[] = {{"DBGridNomAsg", m_dm->TablaNomAsg.Cuenta()},
                        {"DBGridProf", 60},
                        {"DBGridGrup", 24},
                        {"DBGridAula", 54},
                        {"DBGridAsig", m_dm->TablaAsig.Cuenta()}};
        for (const auto& [nombre, filas] : rejillas) {
            QVERIFY2(filas > 0, nombre);
            QCOMPARE(marco->findChild<QTableView*>(nombre)->model()->rowCount(), filas);
        }
        QVERIFY(m_dm->TablaAsig.Cuenta() > 500);
        // A file that is no data file changes nothing.
        const std::string malo = (m_carpeta->Ruta() / "malo.DAT").string();
        FILE* f = std::fopen(malo.c_str(), "wb");
        std::fputs("nada", f);
        std::fclose(f);
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, m_usuario, malo), 0);
        QCOMPARE(NumProf, 60);
        // The data set stays, shown again in a data frame.
        auto* otra = qobject_cast<TMarcoDatos*>(ventana.MarcoDatos());
        QVERIFY(otra);
        QCOMPARE(Hijo<QTableView>(otra, "DBGridProf")->model()->rowCount(), 60);
        // A name without the ".DAT" extension is refused before anything closes.
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, m_usuario, "/tmp/escuela.txt"), 0);
        QCOMPARE(ventana.MarcoDatos(), static_cast<QWidget*>(otra));
    }

    // On a 1280 x 800 screen the data frame's pages leave the side panel
    // room for the whole preferences editor, and the window fits the screen.
    void EnPantallaDe1280ElPanelLateralSeVeEntero()
    {
        LiberarMemoria();
        FijarCasa(m_carpeta->Ruta());
        TMainForm ventana(PasosPorDefecto(), m_usuario);
        InstalarMarcoDatos(ventana, *m_dm, m_usuario);
        ventana.resize(1280, 800);
        ventana.show();
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, m_usuario, CopiaDelEjemplo(m_carpeta->Ruta())),
                 1);
        auto* paginas = ventana.MarcoDatos()->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(paginas->findChild<QWidget*>("TabProfes"));
        // The layouts settle in posted events, each asking for the next.
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        QWidget* editor = ventana.PanelInfo()->Visible();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QStringLiteral("FormPref"));
        QVERIFY2(ventana.width() <= 1280, qPrintable(QString::number(ventana.width())));
        QVERIFY2(ventana.PanelInfo()->width() >= editor->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(ventana.PanelInfo()->width())
                                .arg(editor->minimumSizeHint().width())));
        QVERIFY(ventana.PanelInfo()->geometry().right()
                <= ventana.PanelInfo()->parentWidget()->width());
    }

    // The data comments have nothing to print: on their page the print item
    // and button go off and the font boxes hide; any other page brings them
    // back.
    void LosComentariosDeDatosNoSeImprimen()
    {
        LiberarMemoria();
        FijarCasa(m_carpeta->Ruta());
        TMainForm ventana(PasosPorDefecto(), m_usuario);
        InstalarMarcoDatos(ventana, *m_dm, m_usuario);
        ventana.Comandos().Registrar(IdComando::Imprimir, [] {});
        ventana.Comandos().Registrar(IdComando::ConfigurarImpresora, [] {});
        ventana.show();
        QCOMPARE(AbrirDatosEnMarco(ventana, *m_dm, m_usuario, CopiaDelEjemplo(m_carpeta->Ruta())),
                 1);
        auto* item = ventana.findChild<QAction*>("MImprimir");
        auto* boton = ventana.findChild<QToolButton*>("SpeedButton9");
        auto* fuente = ventana.findChild<QWidget*>("OvcFontComboBox");
        auto* tamano = ventana.findChild<QWidget*>("OvcComboSizeFontBox");
        auto* paginas = ventana.MarcoDatos()->findChild<QTabWidget*>("PageControl");
        const std::pair<const char*, bool> casos[] = {
            {"TabComent", false}, {"TabProfes", true}, {"TabComent", false}, {"TabAsig", true}};
        for (const auto& [pagina, activas] : casos) {
            paginas->setCurrentWidget(paginas->findChild<QWidget*>(pagina));
            QVERIFY2(item->isEnabled() == activas && boton->isEnabled() == activas, pagina);
            QVERIFY2(fuente->isHidden() == !activas && tamano->isHidden() == !activas, pagina);
        }
    }

    void LaBusquedaSeSustituyeConLoTecleado()
    {
        Escuela();
        Abrir(0);
        IrAPagina("TabAsig");
        QTableView* grid = Grid("DBGridAsig");
        const int columna = Columna(grid, "PROF");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, columna));
        QTest::keyClicks(grid, "L");
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, "UI");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(std::string(TextoDe(VecAsig[5].PROF)), std::string("LUI"));
        QCOMPARE(VecAsig[5].IdxProf, 3);
    }

    // The teachers navigator's search moves to the teacher chosen and puts
    // the focus on its abbreviation; the groups and rooms navigators have none.
    void ElNavegadorDeProfesoresBusca()
    {
        Escuela();
        QVERIFY(GrabarProfEnTabla(*m_dm));
        Abrir(0);
        IrAPagina("TabProfes");
        m_dm->TablaProf.Primero();
        auto* navegador = m_marco->findChild<QWidget*>("wwDBNavigator1");
        auto* buscar = navegador->findChild<QToolButton*>("BNavBuscar");
        QVERIFY(buscar && buscar->isVisibleTo(navegador) && buscar->isEnabled());
        QCOMPARE(buscar->toolTip(), QStringLiteral("Buscar profesor"));
        for (const char* otro : {"wwDBNavigator2", "wwDBNavigator3"})
            QVERIFY(!m_marco->findChild<QWidget*>(otro)
                         ->findChild<QToolButton*>("BNavBuscar")
                         ->isVisibleTo(m_marco.get()));
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<DialogoBuscarTabla*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            titulo = dialogo->windowTitle();
            Hijo<QLineEdit>(dialogo, "EdBuscar")->setText("lu");
            dialogo->accept();
        });
        buscar->click();
        QCOMPARE(titulo, QStringLiteral("Lista de profesores"));
        QCOMPARE(m_dm->TablaProf.Texto("ABREV"), std::string("LUI"));
        QTableView* grid = Grid("DBGridProf");
        QCOMPARE(grid->currentIndex().row(), m_dm->TablaProf.Fila());
        QCOMPARE(grid->currentIndex().column(), Columna(grid, "ABREV"));
        QCOMPARE(m_marco->focusWidget(), static_cast<QWidget*>(grid));
    }

    // The main window's title follows the frame: once it is built and once
    // per page change.
    void ElTituloSeActualizaAlCrearYAlCambiarDePagina()
    {
        Escuela();
        Abrir(0);
        QVERIFY(m_titulos >= 1);
        for (const char* pagina : {"TabProfes", "TabGrupos", "TabAulas", "TabAsig"}) {
            const int antes = m_titulos;
            IrAPagina(pagina);
            QCOMPARE(m_titulos, antes + 1);
        }
    }

    // While the frame copies the model into the tables the status line says
    // it is working; once built, the line is empty again.
    void MientrasSeConstruyeDiceTrabajando()
    {
        Escuela();
        std::vector<std::string> alEscribir;
        const int vista = m_dm->TablaProf.AnadirVista(
            [this, &alEscribir](int) { alEscribir.push_back(m_usuario.estado); });
        Abrir(0, &m_usuario);
        m_dm->TablaProf.QuitarVista(vista);
        QVERIFY(!alEscribir.empty());
        QCOMPARE(alEscribir.front(), std::string(" - Trabajando . . ."));
        QCOMPARE(m_usuario.estado, std::string());
    }

    void LaPonderacionSeEligeDeUnoACinco()
    {
        Escuela();
        Abrir(0);
        QTableView* grid = Grid("DBGridNomAsg");
        const QModelIndex indice = grid->model()->index(0, Columna(grid, "POND"));
        grid->setFocus();
        grid->setCurrentIndex(indice);
        grid->edit(indice);
        auto* giro = grid->findChild<QSpinBox*>("wwDBSpinEditPond");
        QVERIFY(giro);
        QCOMPARE(giro->minimum(), 1);
        QCOMPARE(giro->maximum(), 5);
        QTest::keyClicks(giro, "9"); // beyond the range: not taken
        QTest::keyClick(giro, Qt::Key_Up);
        QTest::keyClick(giro, Qt::Key_Return);
        QTRY_COMPARE(int(VecNomAsg[0].POND), 2);
    }

    // The view must never be left with an editor it no longer knows: a
    // model reset inside a commit, or a second commit while a message box
    // of the first has the focus, did that.
    void EditarYSalirNoDejaEditoresSueltos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pinchar"); // leave by a click on another cell
        QTest::addColumn<QString>("abrev");  // ANA's abbreviation afterwards
        QTest::addColumn<int>("avisos");
        QTest::newRow("NumeroQueMueveLaFila") << "N" << "50" << true << "ANA" << 0;
        QTest::newRow("NumeroYEnter") << "N" << "60" << false << "ANA" << 0;
        QTest::newRow("AbrevRepetidaYEnter") << "ABREV" << "LUI" << false << "ANA" << 1;
        QTest::newRow("AbrevRepetidaYClic") << "ABREV" << "LUI" << true << "ANA" << 1;
        QTest::newRow("AbrevLibreYClic") << "ABREV" << "EVA" << true << "EVA" << 0;
    }
    void EditarYSalirNoDejaEditoresSueltos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, pinchar);
        QFETCH(QString, abrev);
        QFETCH(int, avisos);
        QTest::failOnWarning(QRegularExpression("does not belong to this view"));
        Escuela();
        m_usuario.modal = true;
        Abrir(0, &m_usuario);
        IrAPagina("TabProfes");
        QTableView* grid = Grid("DBGridProf");
        const QModelIndex indice = grid->model()->index(0, Columna(grid, campo.toLatin1()));
        grid->setFocus();
        grid->setCurrentIndex(indice);
        QTest::keyClicks(grid, texto.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, texto.mid(1));
        if (pinchar) {
            const QModelIndex otra = grid->model()->index(1, Columna(grid, "NOMBRE"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(otra).center());
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTRY_COMPARE(static_cast<int>(m_usuario.avisos.size()), avisos);
        QTRY_COMPARE(std::string(TextoDe(VecProf[2].ABREV)), abrev.toStdString());
        QCOMPARE(std::string(TextoDe(VecAsig[5].PROF)), abrev.toStdString());
        QCOMPARE(std::string(TextoDe(VecProf[3].ABREV)), std::string("LUI"));
        QVERIFY(CorrerLoEncolado()); // the queued work of the commit
    }

private:
    static int Columna(QTableView* grid, const char* campo)
    {
        return ColumnaDeRejilla(grid, campo);
    }

    // Subject MAT (0), teachers ANA (2) and LUI (3), group 1A (1), line 5.
    void Escuela()
    {
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        CopiarTexto(VecNomAsg[0].NOMBRE, "Matemáticas");
        NumNomAsg = 1;
        for (int s : {2, 3}) {
            VecProf[s].Id = s;
            VecProf[s].N = 10 * s;
            CopiarTexto(VecProf[s].ABREV, s == 2 ? "ANA" : "LUI");
        }
        NumProf = 4;
        VecGrup[1].Id = 1;
        CopiarTexto(VecGrup[1].ABREV, "1A");
        NumGrup = 2;
        RegAsig& a = VecAsig[5];
        a.Id = 5;
        CopiarTexto(a.ASIG, "MAT");
        CopiarTexto(a.GRUP, "1A");
        CopiarTexto(a.PROF, "ANA");
        CopiarTexto(a.NHORAS, "3");
        a.IdxNomAsg = 0, a.IdxGrup = 1, a.IdxProf = 2;
        NumAsig = 6;
    }

    // The frame with a teacher check that lists every teacher without name.
    void Abrir(int direccion, Interlocutor* usuario = nullptr)
    {
        ServiciosMarcoDatos servicios(usuario ? *usuario : m_mudo);
        m_titulos = 0;
        servicios.ActualizarTitulo = [this] { ++m_titulos; };
        TDataMod* dm = m_dm.get();
        servicios.ComprobarEntidades = [dm](std::string_view tipo, int) {
            if (tipo != "Prof")
                return 0;
            Error(*dm, "EN PROFESORES:", -1);
            for (int s = 0; s < NumProf; ++s)
                if (VecProf[s].Id == s && VecProf[s].NOMBRE[0] == 0) {
                    Error(*dm, "Profesor sin nombre: " + std::string(TextoDe(VecProf[s].ABREV)), s);
                    HayErrores = 1;
                }
            return 0;
        };
        m_marco = AbrirMarco(*m_dm, direccion, servicios);
        QVERIFY(m_marco);
    }

    static void Error(TDataMod& dm, const std::string& texto, int linea)
    {
        Cursor& tabla = dm.TablaErrores;
        tabla.Anadir();
        tabla.Escribir("TEXTO", texto);
        tabla.EscribirNumero("LINEA", linea);
        tabla.Grabar();
    }

    QTableView* Grid(const char* nombre) { return RejillaDe(m_marco.get(), nombre); }

    void IrAPagina(const char* nombre) { QVERIFY(MostrarPagina(m_marco.get(), nombre)); }

    // Types texto into the cell of the column showing campo, as a user
    // does: start editing, type, press Enter.
    void EditarCelda(QTableView* grid, int fila, const char* campo, const char* texto)
    {
        int columna = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == Titulo(grid, campo))
                columna = c;
        QVERIFY2(columna >= 0, campo);
        const QModelIndex indice = grid->model()->index(fila, columna);
        grid->setFocus();
        grid->setCurrentIndex(indice);
        grid->edit(indice);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    static QString Titulo(QTableView* grid, const char* campo)
    {
        const std::string nombre = grid->objectName().toStdString();
        const std::string c = campo;
        if (c == "NOMBRE")
            return "Nombre";
        if (c == "NHORAS")
            return QString::fromUtf8("Nº\nHor");
        if (c == "ABREV")
            return "Abrev";
        return QString::fromStdString(c);
    }

    // Shows a modal box for each message, as the program does, so the
    // editor loses the focus while its commit runs.
    class InterlocutorModal : public InterlocutorGuion
    {
    public:
        void Avisar(::Titulo titulo, std::string_view texto) override
        {
            InterlocutorGuion::Avisar(titulo, texto);
            if (!modal)
                return;
            QDialog caja(QApplication::activeWindow());
            QTimer::singleShot(10, &caja, &QDialog::accept);
            caja.exec();
        }
        bool modal = false;
    };

    InterlocutorModal m_usuario;
    InterlocutorMudo m_mudo;
    int m_titulos = 0;
    std::unique_ptr<CarpetaTemporal> m_carpeta;
    std::unique_ptr<TDataMod> m_dm;
    std::unique_ptr<TMarcoDatos> m_marco;
};

QTEST_MAIN(TMarcoDatosTest)
#include "TMarcoDatos_test.moc"
