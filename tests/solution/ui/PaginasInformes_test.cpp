/*
 * Qt Test suite that drives the solution window's report pages and the pane beside them, language
 * and font changes, the general parameters dialog and the session editor, then checks the results
 * against global data such as VecSesion, VecProf and VecTextosLibres. Each test runs between
 * Iniciar in init and Limpiar in cleanup, and reaches widgets by object name through findChild.
 * Modal dialogs are handled by a QTimer::singleShot(0) lambda queued just before the call that
 * opens them. That call blocks in the dialog's event loop, so the lambda runs inside the dialog,
 * copies what it sees into captured locals and closes it. The locals are checked only after the
 * call returns.
 */
#include "solution/ui/PaginasInformes.h"

#include "tests/comun/PruebaQt.h"
#include "tests/solution/ui/VentanaSolucPrueba.h"

#include "solution/ui/InstalarSoluciones.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/TFormEditarSesion1.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"
#include "solution/EstadoSoluc.h"
#include "solution/InfoProfes.h"
#include "solution/Informes.h"

#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/TFormPref.h"

#include "tables/DataMod.h"
#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include "core/Cadena.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/Traduccion.h"
#include "core/ui/InstalarIdiomas.h"
#include "core/ui/PanelLateral.h"
#include "core/ui/TFormAyuda.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>

class PaginasInformesTest : public VentanaSolucPrueba
{
    Q_OBJECT

private:
    // Dereferences the base class's frame pointer, so tests may call it only after Ventana() has
    // been verified.
    TMarcoSoluc& Marco() { return *VentanaSolucPrueba::Marco(); }

    // The frame's top-level tab control; the result is dereferenced without a null check.
    QTabWidget& Paginas() { return *Marco().findChild<QTabWidget*>("PageControl"); }

    // A page lives either directly in the main tabs or nested in PageControlOtros. For a nested
    // page, both the inner tab and the outer "TabOtros" page are selected so that it is really on
    // screen.
    void MostrarPagina(const char* nombre)
    {
        QWidget* pagina = Marco().findChild<QWidget*>(nombre);
        QTabWidget* otros = Marco().Informes().PageControlOtros();
        if (otros->indexOf(pagina) >= 0) {
            otros->setCurrentWidget(pagina);
            Paginas().setCurrentWidget(Marco().findChild<QWidget*>("TabOtros"));
        } else {
            Paginas().setCurrentWidget(pagina);
        }
    }

    // The part the pane lists first.
    int NomAsgDelPane() const
    {
        // Reads row 1, column 1 of the pane's table and gives -1 while no pane form exists, so
        // tests compare it against a NomAsg value.
        return m_infoSesion.Form() ? m_infoSesion.Form()->TablaInfo().Valores[1][1] : -1;
    }

private slots:
    // Every test function starts from a freshly prepared window and is torn down afterwards.
    void init() { Iniciar(); }
    void cleanup() { Limpiar(); }

    // Each report page lists what its report lists; the pane follows the
    // current row; a title click sorts and turns that title red.
    void InformesOrdenYPane()
    {
        QVERIFY(Ventana());
        // Object names of the report pages paired with the report each must show. For each pair,
        // the loop checks the frame's current report name and that the grid has one row per part
        // PartesInforme returns.
        const std::pair<const char*, Informe> paginas[] = {
            {"TabSinColocar", Informe::SinColocar}, {"TabColocadas", Informe::Colocadas},
            {"TabFijas", Informe::Fijas},           {"TabMarcadas", Informe::Marcadas},
            {"TabLibres", Informe::Libres},         {"TabNoAlter", Informe::NoAlter}};
        for (const auto& [pagina, informe] : paginas) {
            MostrarPagina(pagina);
            QCOMPARE(Marco().InformeActual(), std::string(NombreInforme(informe)));
            RejillaInforme* rejilla = Marco().Informes().Rejilla(informe);
            QVERIFY(rejilla);
            // A grid without a model counts as zero rows, so it passes only when the report lists
            // nothing.
            const int filas = rejilla->model() ? rejilla->model()->rowCount() : 0;
            QCOMPARE(filas, static_cast<int>(PartesInforme(informe, nullptr).size()));
        }

        MostrarPagina("TabColocadas");
        RejillaInforme* rejilla = Marco().Informes().Rejilla(Informe::Colocadas);
        // More than five rows guarantees that row 3, selected below, exists.
        QVERIFY(rejilla->model()->rowCount() > 5);
        QVERIFY(m_infoSesion.Form() && m_infoSesion.Form()->isVisible());
        // PosicionActual maps the current grid row to an index in VecSesion, whose NomAsg must be
        // what the pane shows.
        QCOMPARE(NomAsgDelPane(), VecSesion[rejilla->PosicionActual()].NomAsg);

        // The column is found by field name rather than position; if the name appears twice, the
        // last match wins.
        int columnaProf = -1;
        for (int c = 0; c < rejilla->model()->columnCount(); ++c)
            if (rejilla->CampoDeColumna(c) == "PROF")
                columnaProf = c;
        QVERIFY(columnaProf >= 0);
        // Emitting the header signal directly sorts like a click. The sort key becomes the table
        // name plus the field, "TablaColocadas" + "PROF".
        emit rejilla->horizontalHeader()->sectionClicked(columnaProf);
        QCOMPARE(ClaveOrden, std::string("TablaColocadasPROF"));
        QCOMPARE(rejilla->model()->headerData(columnaProf, Qt::Horizontal, Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::red));
        QCOMPARE(rejilla->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::black));
        // Rows must ascend under TextoAnsi comparison. An empty previous value skips the check,
        // which covers the first row and any row after an empty cell.
        QString anterior;
        for (int f = 0; f < rejilla->model()->rowCount(); ++f) {
            const QString prof = rejilla->model()->index(f, columnaProf).data().toString();
            QVERIFY(anterior.isEmpty() || TextoAnsi(anterior) <= TextoAnsi(prof));
            anterior = prof;
        }
        // After sorting, row 3's teacher cell must show the abbreviation of its session's Prof.
        // This proves that PosicionActual follows the sorted row and not the original one.
        rejilla->selectRow(3);
        const int parte = rejilla->PosicionActual();
        QCOMPARE(TextoQt(TextoDe(VecProf[VecSesion[parte].Prof].ABREV)),
                 rejilla->model()->index(3, columnaProf).data().toString());
        QCOMPARE(NomAsgDelPane(), VecSesion[parte].NomAsg);

        // The comments page hides the pane.
        MostrarPagina("TabComent");
        QVERIFY(!m_infoSesion.Form()->isVisible());
    }

    // A change of language translates the titles of the report in view at
    // once, and its current row stays.
    void CambioDeIdiomaTraduceLosTitulos()
    {
        QVERIFY(Ventana());
        MostrarPagina("TabColocadas");
        RejillaInforme* rejilla = Marco().Informes().Rejilla(Informe::Colocadas);
        QVERIFY(rejilla->model() && rejilla->model()->rowCount() > 3);
        int columnaProf = -1;
        for (int c = 0; c < rejilla->model()->columnCount(); ++c)
            if (rejilla->CampoDeColumna(c) == "PROF")
                columnaProf = c;
        QVERIFY(columnaProf >= 0);
        // Precondition: the title is not already "Profe", so the later comparison proves the
        // translation happened.
        QVERIFY(rejilla->model()->headerData(columnaProf, Qt::Horizontal).toString()
                != QStringLiteral("Profe"));
        rejilla->selectRow(3);
        const int parte = rejilla->PosicionActual();

        // The language is restored before the QCOMPAREs, since a failing QCOMPARE returns at once
        // and would leave the test language active for later tests.
        const std::string idioma = IdiomaActual;
        {
            // The inner block closes the stream, so the file is complete before AbrirFicheroIdioma
            // reads it. The file holds CRLF lines under section [Otros] with keys SProf and
            // SReasig.
            std::ofstream fichero(std::filesystem::path(CarpetaPrograma) / "Prueba.IDI",
                                  std::ios::binary);
            fichero << "[Otros]\r\nSProf=Profe\r\nSReasig=Cambiado\r\n";
        }
        IdiomaActual = "Prueba";
        AbrirFicheroIdioma();
        RetraducirVentanas(*m_ventana);
        // Headers and the current position are read while the test language is active, and
        // compared only after it is restored.
        const QString profe = rejilla->model()->headerData(columnaProf, Qt::Horizontal).toString();
        int columnaProfR = -1;
        for (int c = 0; c < rejilla->model()->columnCount(); ++c)
            if (rejilla->CampoDeColumna(c) == "PROFR")
                columnaProfR = c;
        const QString profeR =
            columnaProfR >= 0
                ? rejilla->model()->headerData(columnaProfR, Qt::Horizontal).toString()
                : QString();
        const int despues = rejilla->PosicionActual();
        IdiomaActual = idioma;
        AbrirFicheroIdioma();
        QCOMPARE(profe, QStringLiteral("Profe"));
        // The PROFR title joins the SProf and SReasig texts with a newline. With no PROFR column,
        // profeR stays empty and this fails.
        QCOMPARE(profeR, QStringLiteral("Profe\nCambiado"));
        QCOMPARE(despues, parte);
        // Retranslating changes only the title text; the column still maps to field PROF.
        QCOMPARE(rejilla->CampoDeColumna(columnaProf), std::string("PROF"));
    }

    // "Parámetros generales" of the main window: one hour more and the
    // conditions switched on reach the preferences editor in view at once,
    // each cell keeping its day and hour.
    void LosParametrosGeneralesLleganAlEditor()
    {
        QVERIFY(Ventana());
        QWidget* datos = m_ventana->MarcoDatos();
        QVERIFY(datos);
        // Selecting TabProfes in the data frame is what makes a TFormPref the visible form of the
        // side panel.
        auto* paginas = datos->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(datos->findChild<QWidget*>("TabProfes"));
        auto* pref = qobject_cast<TFormPref*>(m_ventana->PanelInfo()->Visible());
        QVERIFY(pref && pref->isVisible());
        const std::string nombre = pref->Editor().NombrePref;
        RegEntidad* profesor = nullptr;
        // Finds the teacher whose abbreviation is the editor's NombrePref, skipping slots whose Id
        // is Ninguno. With duplicates, the last one wins.
        for (int t = 0; t < NumProf; ++t)
            if (VecProf[t].Id != Ninguno && TextoDe(VecProf[t].ABREV) == nombre)
                profesor = &VecProf[t];
        QVERIFY(profesor);
        const int horas = NumHoras;
        // Preferences hold two characters per day-hour cell, laid out day by day in blocks of
        // 2*horas. The old block is copied before the hour count changes.
        const std::string antes(profesor->Preferencias, 2 * NumDias * horas);
        auto* rejilla = pref->findChild<QTableView*>("gridPref");
        // The row at index horas, one past the last hour, must be hidden until the hour is added.
        QVERIFY(rejilla->isRowHidden(horas));
        // Conditions start switched off, so ticking CBMacrosPref in the dialog is a real change.
        UsarMacrosPref = 0;

        // Runs once the dialog opened by trigger is up: it raises EdHoras by one, switches
        // conditions on and confirms with BOK.
        QTimer::singleShot(0, this, [] {
            QWidget* dialogo = QApplication::activeModalWidget();
            if (!dialogo)
                return;
            auto* edHoras = dialogo->findChild<QSpinBox*>("EdHoras");
            edHoras->setValue(edHoras->value() + 1);
            Hijo<QCheckBox>(dialogo, "CBMacrosPref")->setChecked(true);
            QTest::mouseClick(dialogo->findChild<QPushButton*>("BOK"), Qt::LeftButton);
        });
        // trigger returns only after the modal dialog has closed, so the checks below see its
        // effects.
        Hijo<QAction>(m_ventana, "MParametrosGenerales")->trigger();

        QCOMPARE(NumHoras, horas + 1);
        // The new hour's row appears and Draw3DMacroPref is shown because conditions are now on.
        QVERIFY(!rejilla->isRowHidden(horas));
        QVERIFY(Hijo<QWidget>(pref, "Draw3DMacroPref")->isVisible());
        // Each day's block now starts at d*2*NumHoras instead of d*2*horas. With horas 6, day 1,
        // hour 2 moves from index 1*12+4 = 16 to 1*14+4 = 18 and must keep its character.
        for (int d = 0; d < NumDias; ++d)
            for (int c = 0; c < 2 * horas; c += 2) {
                const char esperado = antes[static_cast<std::size_t>(d * 2 * horas + c)];
                QCOMPARE(pref->Editor().PrefBase[static_cast<std::size_t>(d * 2 * NumHoras + c)],
                         esperado);
            }
    }

    // The comments page prints the report last chosen under "Otros
    // informes": the print item and button stay on there as on every other
    // page, and after the window closes on its comments.
    void LosComentariosImprimenElUltimoInforme()
    {
        QVERIFY(Ventana());
        // Leaving the comments page writes them beside the data file: in the
        // test's folder, not beside the sample school.
        RutaDatos = (m_casa->Ruta() / "IES-Almendros.DAT").string();
        // Empty handlers are registered for printing and printer setup; the test reads only
        // whether the menu item and the tool button are enabled.
        m_ventana->Comandos().Registrar(IdComando::Imprimir, [] {});
        m_ventana->Comandos().Registrar(IdComando::ConfigurarImpresora, [] {});
        auto* item = m_ventana->findChild<QAction*>("MImprimir");
        auto* boton = m_ventana->findChild<QToolButton*>("SpeedButton9");
        const auto imprimir = [item, boton] { return item->isEnabled() && boton->isEnabled(); };
        // Comments alternate with other pages, so each entry into TabComent follows a different
        // page. QVERIFY2 names the page on failure.
        for (const char* pagina :
             {"TabProfe", "TabComent", "TabGrupos", "TabComent", "TabFijas", "TabComent"}) {
            MostrarPagina(pagina);
            QVERIFY2(imprimir(), pagina);
        }
        // Closing is asynchronous, so QTRY_VERIFY polls until no solution frame remains before
        // checking printing once more.
        Marco().close();
        QTRY_VERIFY(!m_ventana->MarcoSolucDe(0));
        QVERIFY(imprimir());
    }

    void PestanasDeProfesores()
    {
        QVERIFY(Ventana());
        MostrarPagina("TabInfHorProf");
        QTableWidget* info = Marco().Informes().SGInfHorProf();
        const auto tabla = TablaInfHorProf();
        // The table from TablaInfHorProf carries a title row that the grid holds in its header.
        // The grid therefore has one row fewer, and grid item (0,1) matches table entry [1][1].
        QCOMPARE(info->rowCount(), static_cast<int>(tabla.size()) - 1);
        QCOMPARE(info->columnCount(), 9);
        QCOMPARE(info->item(0, 1)->text(), TextoQt(tabla[1][1]));
        MostrarPagina("TabProfDisp");
        QTableWidget* disp = Marco().Informes().SGProfDisp();
        // Two leading columns plus one per day-hour; with 5 days of 6 hours that is 32 columns.
        QCOMPARE(disp->columnCount(), 2 + NumDias * NumHoras);
        QCOMPARE(disp->rowCount(), info->rowCount());
    }

    // The teacher page in view takes a new main font at once (chosen in the
    // main window's tool bar), and every title and text of its grid fits
    // its column, the longest teacher name too.
    void PestanasDeProfesoresConLaFuenteYEnteras_data()
    {
        // Each data row runs the test below once, on one of the two teacher pages.
        QTest::addColumn<QString>("pagina");
        QTest::newRow("Info. prof") << QStringLiteral("TabInfHorProf");
        QTest::newRow("Prof. disp") << QStringLiteral("TabProfDisp");
    }
    void PestanasDeProfesoresConLaFuenteYEnteras()
    {
        QFETCH(QString, pagina);
        QVERIFY(Ventana());
        MostrarPagina(qPrintable(pagina));
        QTableWidget* rejilla = pagina == QLatin1String("TabProfDisp")
                                    ? Marco().Informes().SGProfDisp()
                                    : Marco().Informes().SGInfHorProf();
        QVERIFY(rejilla->rowCount() > 0);
        // Five points above the grid's current size, so the change is certain to show.
        const int tamano = rejilla->font().pointSize() + 5;
        auto* combo = m_ventana->findChild<QComboBox*>("OvcComboSizeFontBox");
        QVERIFY(combo);
        // Typing a size and pressing Return in the tool bar combo must set the main window's font,
        // which the grid must then take.
        combo->setEditText(QString::number(tamano));
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(m_ventana->FuentePrincipal().pointSize(), tamano);

        QCOMPARE(rejilla->font().pointSize(), tamano);
        const QFontMetrics letra(rejilla->font());
        for (int c = 0; c < rejilla->columnCount(); ++c) {
            const QString columna = rejilla->horizontalHeaderItem(c)->text();
            // Each column must be at least as wide as its header's size hint and wider than every
            // cell's text plus 6 pixels. Empty cells are measured as empty text.
            QVERIFY2(rejilla->columnWidth(c) >= rejilla->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(columna));
            for (int r = 0; r < rejilla->rowCount(); ++r) {
                const QString texto = rejilla->item(r, c) ? rejilla->item(r, c)->text() : QString();
                QVERIFY2(rejilla->columnWidth(c) > letra.horizontalAdvance(texto) + 6,
                         qPrintable(columna + ": " + texto));
            }
        }
    }

    // Whether every shown column of rejilla is as wide as its title needs.
    static bool TitulosEnteros(const QTableView& rejilla)
    {
        // Hidden columns are skipped. A header with no columns returns false, so an empty grid
        // cannot pass.
        const QHeaderView* titulos = rejilla.horizontalHeader();
        for (int c = 0; c < titulos->count(); ++c)
            if (!titulos->isSectionHidden(c)
                && titulos->sectionSize(c) < titulos->sectionSizeHint(c))
                return false;
        return titulos->count() > 0;
    }

    // The report grid sorted by a click on "Sesiones", and the editor's
    // grid of lines ranged on a connection, keep their titles whole.
    void TitulosEnterosTrasOrdenar()
    {
        QVERIFY(Ventana());
        MostrarPagina("TabColocadas");
        RejillaInforme* rejilla = Marco().Informes().Rejilla(Informe::Colocadas);
        QVERIFY(TitulosEnteros(*rejilla));
        int columna = -1;
        for (int c = 0; c < rejilla->model()->columnCount(); ++c)
            if (rejilla->CampoDeColumna(c) == "SESION")
                columna = c;
        QVERIFY(columna >= 0);
        QHeaderView* titulos = rejilla->horizontalHeader();
        // Scrolling the column into view keeps the click point inside its section. The point is
        // the middle of the section, in the header viewport's coordinates.
        rejilla->scrollTo(rejilla->model()->index(0, columna), QAbstractItemView::EnsureVisible);
        QTest::mouseClick(
            titulos->viewport(), Qt::LeftButton, {},
            QPoint(titulos->sectionViewportPosition(columna) + titulos->sectionSize(columna) / 2,
                   titulos->height() / 2));
        // A real mouse click on the title must sort just as the emitted signal did earlier.
        QCOMPARE(ClaveOrden, std::string("TablaColocadasSESION"));
        QVERIFY(TitulosEnteros(*rejilla));

        int parte = -1;
        // Takes the first session whose Asig lies in [0, Indeterminado) and whose NCon is not
        // Ninguno. The loop stops as soon as one is found.
        for (int i = 0; i <= UltimaSesion && parte < 0; ++i)
            if (VecSesion[i].Asig >= 0 && VecSesion[i].Asig < Indeterminado
                && VecSesion[i].NCon != Ninguno)
                parte = i;
        QVERIFY(parte >= 0);
        bool enteros = false;
        // If no modal editor is found, enteros stays false and the test fails instead of hanging
        // on a wrong window.
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            enteros = TitulosEnteros(*editor->findChild<QTableView*>("DBGridAsig"));
            Hijo<QPushButton>(editor, "BCerrar")->click();
        });
        // Opens the modal editor on that session and returns only after the queued lambda has
        // closed it.
        EditarSesionFila(*m_dm, m_usuario, VecProf, 0, parte, &Marco());
        QVERIFY(enteros);
    }

    // The editor on a one-part session: its names shown, no split offered.
    void EditorDeUnaFila()
    {
        QVERIFY(Ventana());
        int parte = -1;
        // A session whose Siguiente points back to itself has no other part, so it is a one-part
        // session.
        for (int i = 0; i <= UltimaSesion && parte < 0; ++i)
            if (VecSesion[i].Asig >= 0 && VecSesion[i].Asig < Indeterminado
                && VecSesion[i].Siguiente == i)
                parte = i;
        QVERIFY(parte >= 0);
        QString asignatura;
        // Starts true so that a missed editor makes the check fail.
        bool disgregar = true;
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            asignatura = Hijo<QLabel>(editor, "labNomAsg")->text();
            disgregar = Hijo<QPushButton>(editor, "BDisgregar")->isEnabled();
            Hijo<QPushButton>(editor, "BCerrar")->click();
        });
        EditarSesionFila(*m_dm, m_usuario, VecProf, 0, parte, &Marco());
        QCOMPARE(asignatura, TextoQt(TextoDe(VecNomAsg[VecSesion[parte].NomAsg].ABREV)));
        QVERIFY(!disgregar);
        // Editing leaves the edited session selected.
        QCOMPARE(SesionSeleccionada, parte);
    }

    // "Ayuda" and F1 in the editor open its own help page, which exists.
    void AyudaDelEditor()
    {
        QVERIFY(Ventana());
        // The program folder's help is replaced by the source tree's copy; the old folder is
        // removed first because std::filesystem::copy fails on existing files with default
        // options.
        std::filesystem::remove_all(std::filesystem::path(CarpetaPrograma) / "ayuda");
        std::filesystem::copy(SELVARIO_RECURSOS_FUENTE "/ayuda",
                              std::filesystem::path(CarpetaPrograma) / "ayuda");
        QStringList paginas;
        bool activo = false;
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            // Takes the last visible help window, records its current page only when AbrirPagina
            // reports that page opens, then closes it. processEvents lets the close finish before
            // the next step.
            const auto ayuda = [&] {
                TFormAyuda* encontrada = nullptr;
                for (QWidget* ventana : QApplication::topLevelWidgets()) {
                    auto* ayuda = qobject_cast<TFormAyuda*>(ventana);
                    if (ayuda && ayuda->isVisible())
                        encontrada = ayuda;
                }
                if (encontrada && encontrada->isVisible()
                    && encontrada->AbrirPagina(encontrada->PaginaActual()))
                    paginas << encontrada->PaginaActual();
                if (encontrada)
                    encontrada->close();
                QApplication::processEvents();
            };
            Hijo<QPushButton>(editor, "BAyuda")->click();
            ayuda();
            // The help window took focus, so the editor is activated again. Whether it became
            // active is kept so that F1 is known to have reached it.
            editor->activateWindow();
            activo = QTest::qWaitForWindowActive(editor);
            QTest::keyClick(editor, Qt::Key_F1);
            ayuda();
            Hijo<QPushButton>(editor, "BCerrar")->click();
        });
        // Opens the editor on session 0.
        EditarSesionFila(*m_dm, m_usuario, VecProf, 0, 0, &Marco());
        QVERIFY(activo); // F1 reached the editor, not another window
        // The button and F1 must both lead to the same page, once each.
        QCOMPARE(paginas,
                 QStringList({QStringLiteral("editar_sesion.html"),
                              QStringLiteral("editar_sesion.html")}));
    }

    // "Editar" on a free cell with nothing copied opens the free-text tab
    // with the view's timetable as target; OK stores the text there.
    void EditorDeCeldaLibre()
    {
        QVERIFY(Ventana());
        // The first teacher's first hour on Monday, made free and without a
        // free text whatever the sample holds there.
        const int profesor = 0, celda = 0;
        // Precondition: slot 0 belongs to teacher 0, so the index and the Id agree.
        QCOMPARE(VecProf[profesor].Id, profesor);
        QVERIFY(VecProf[profesor].Celdas);
        // An occupied cell is freed by removing its chain; a negative result fails the test.
        if (const int parte = VecProf[profesor].Celdas[celda]; parte >= 0)
            QVERIFY(QuitarCadena(parte) >= 0);
        QVERIFY(VecProf[profesor].Celdas[celda] < 0);
        // Each free text found at the cell is detached by setting Posicion to -1. The search
        // repeats until none remain, since a cell may hold more than one.
        for (int k = BuscarTextoLibre(0, celda, VecProf, profesor); k >= 0;
             k = BuscarTextoLibre(0, celda, VecProf, profesor))
            VecTextosLibres[k].Posicion = -1;
        // With nothing copied, "Editar" opens the free-text tab.
        SesionCopiada = -1;
        QString destino;
        bool enTexto = false;
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            enTexto = Hijo<QTabWidget>(editor, "PageControl")->currentWidget()
                      == editor->findChild<QWidget*>("TabTextoLibre");
            destino = Hijo<QComboBox>(editor, "wwDBLookupComboDlgProfesTexto")->currentText();
            // The typed text is set, BOKTextos stores it, and reject then closes the editor
            // without further changes.
            editor->findChild<QComboBox*>("wwDBLookupComboDlgTexto1")
                ->setCurrentText(QStringLiteral("Guardia"));
            Hijo<QPushButton>(editor, "BOKTextos")->click();
            editor->reject();
        });
        EditarSesionCelda(*m_dm, m_usuario, VecProf, profesor, 0, celda, &Marco());
        QVERIFY(enTexto);
        QCOMPARE(destino, TextoQt(TextoDe(VecProf[profesor].ABREV)));
        // TextoLibreCopiado indexes the stored text; it must sit at the chosen cell and hold the
        // typed word as its first text.
        QVERIFY(TextoLibreCopiado >= 0);
        const RegTextoLibre& texto = VecTextosLibres[TextoLibreCopiado];
        QCOMPARE(static_cast<int>(texto.Posicion), celda);
        QCOMPARE(TextoQt(TextoDe(texto.Textos[0])), QStringLiteral("Guardia"));
        // The typed text became a choice of textocel.dbf.
        Cursor& textos = m_dm->TablaTextosCelda;
        QVERIFY(textos.Abierto());
        // The table is searched through its TEXTO index.
        textos.FijarIndice("TEXTO");
        QVERIFY(textos.Buscar("Guardia"));
    }
};

// Builds the test application and runs every private slot. The moc include is needed because a
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(PaginasInformesTest)
#include "PaginasInformes_test.moc"
