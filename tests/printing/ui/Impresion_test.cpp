#include "printing/ui/CopiarPortapapeles.h"
#include "printing/ui/DibujoInforme.h"
#include "printing/ui/ImprimirHorario.h"
#include "printing/ui/ImprimirListas.h"
#include "printing/ui/InstalarImpresion.h"
#include "printing/ui/TFormConfImp.h"
#include "printing/ui/TFormSelecImprimir.h"
#include "printing/ui/TFormVistaPrevia.h"

#include "printing/Exportar.h"
#include "printing/ListaDatos.h"

#include "solution/ui/InstalarSoluciones.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/TFormInfoSesion.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"

#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/PaginaResPref.h"
#include "editing/ui/PaginaPGA.h"
#include "editing/ui/TMarcoDatos.h"

#include "editing/TablaPGA.h"

#include "engine/ui/TFormIncidencias.h"

#include "tables/ConfGen.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/PruebaQt.h"
#include "tests/solution/ui/VentanaSolucPrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A one-page report: a red box and a label under a page header.
Informe Pequeno()
{
    Informe informe;
    informe.titulo = "Prueba";
    informe.cabecera.alto = 24;
    Elemento numero = Etiqueta(248, 1, 100, 16, "P.: ");
    numero.tipo = TipoElemento::DatoSistema;
    informe.cabecera.elementos.push_back(numero);
    Banda banda;
    banda.alto = 200;
    banda.elementos.push_back(
        Rectangulo(10, 10, 100, 50, EstiloPluma::Solida, 0x0000FF, EstiloBrocha::Solida));
    banda.elementos.push_back(Etiqueta(10, 100, 300, 20, "Matem\xE1ticas 1A"));
    informe.detalles.push_back(banda);
    informe.detalles.push_back(banda);
    informe.detalles.back().paginaNueva = true;
    return informe;
}

QString TextoPdf(const QString& ruta, QStringList opciones = {"-layout"})
{
#ifdef SELVARIO_PDFTOTEXT
    QProcess proceso;
    proceso.start(SELVARIO_PDFTOTEXT, opciones << ruta << "-");
    proceso.waitForFinished(30000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
#else
    Q_UNUSED(ruta);
    Q_UNUSED(opciones);
    return {};
#endif
}

} // namespace

// The main window as the program builds it, on the sample school (Ventana),
// with the print command installed; the selection is m_seleccion.
class ImpresionTest : public VentanaSolucPrueba
{
    Q_OBJECT

private:
    SeleccionImpresion m_seleccion;
    bool m_dialogoSeleccion = false; // the program's selection dialog, not m_seleccion
    int m_pedidas = 0;

    void InstalarMas() override
    {
        InstalarImpresion(*m_ventana, *m_dm, m_usuario,
                          [this](SeleccionImpresion& s, int vista, QWidget* padre) {
                              ++m_pedidas;
                              if (m_dialogoSeleccion)
                                  return PedirSeleccionHorarios(*m_dm)(s, vista, padre);
                              s = m_seleccion;
                              return true;
                          });
    }

    TMarcoSoluc* Marco() { return qobject_cast<TMarcoSoluc*>(m_ventana->MarcoSoluc()); }

    // The print command as the user gives it: the "Imprimir" item of the
    // data menu, which must be enabled, as the print button.
    bool Imprimir()
    {
        auto* item = m_ventana->findChild<QAction*>("MImprimir");
        auto* boton = m_ventana->findChild<QToolButton*>("SpeedButton9");
        if (!item || !boton || !item->isEnabled() || !boton->isEnabled())
            return false;
        item->trigger();
        return true;
    }

    // The print command with its page dialog accepted and the preview's
    // pages exported to ruta. Answers whether a preview with pages showed.
    bool ImprimirEnPdf(const QString& ruta)
    {
        CuandoAparezca("FormConfImp", [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        bool visto = false;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            auto* vista = static_cast<TFormVistaPrevia*>(w);
            visto = !vista->Paginas().empty();
            vista->Exportar(ruta);
            vista->accept();
        });
        return Imprimir() && visto;
    }

    // The preview's "Exportar..." as the user gives it: in the file dialog,
    // the file type chosen, the name typed in the folder, then Guardar.
    // Answers whether the dialog came and was answered.
    static bool ExportarComo(QWidget& vista, const char* tipo, const std::filesystem::path& carpeta,
                             const char* escrito)
    {
        const auto elegido = ElegirFichero(carpeta / escrito, QString::fromUtf8(tipo));
        QTest::mouseClick(Hijo<QPushButton>(vista, "BExportar"), Qt::LeftButton);
        return *elegido;
    }

    // An exported CSV file as Python's csv module reads it: its rows, each
    // its fields; none when the file cannot be read.
    static std::vector<QStringList> LeerCsv(const std::filesystem::path& archivo)
    {
        QProcess python;
        python.start("/usr/bin/python3",
                     {SELVARIO_LEER_CSV, QString::fromStdString(archivo.string()), ",", "utf-8"});
        std::vector<QStringList> filas;
        if (!python.waitForFinished(30000) || python.exitCode() != 0)
            return filas;
        for (const QString& linea : QString::fromUtf8(python.readAllStandardOutput()).split('\n'))
            if (!linea.isEmpty())
                filas.push_back(linea.split('|').mid(1));
        return filas;
    }

private slots:
    void init()
    {
        Iniciar();
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_casa->Ruta().string()));
        m_usuario = InterlocutorGuion();
        m_seleccion = SeleccionImpresion{};
        m_dialogoSeleccion = false;
        m_pedidas = 0;
    }

    void cleanup() { Limpiar(); }

    // The renderer puts shapes and texts where the layout says, in 1/96 inch.
    void DibujaLaPagina()
    {
        const Informe informe = Pequeno();
        const auto paginas = Paginar(informe, "");
        QCOMPARE(paginas.size(), std::size_t{2});
        const QImage imagen = ImagenPagina(paginas[0], informe.fuentes, 2.0);
        QCOMPARE(imagen.width(), static_cast<int>(paginas[0].hoja.ancho * 2));
        const double m = PixelesMm(10);
        // Inside the box (band at m + 24): red; outside: white.
        QCOMPARE(imagen.pixelColor(int((m + 50) * 2), int((m + 24 + 30) * 2)), QColor(Qt::red));
        QCOMPARE(imagen.pixelColor(int((m + 150) * 2), int((m + 24 + 30) * 2)), QColor(Qt::white));
        // Some ink where the label stands.
        bool tinta = false;
        for (int x = int((m + 10) * 2); x < int((m + 100) * 2) && !tinta; ++x)
            for (int y = int((m + 124) * 2); y < int((m + 144) * 2); ++y)
                if (qGray(imagen.pixel(x, y)) < 128)
                    tinta = true;
        QVERIFY(tinta);
    }

    // A line is drawn with its pen along the top of its box (the line under
    // a list's titles), or as its brush fills the box (the cuts of a
    // timetable); a line with neither draws nothing.
    void DibujaLasLineas()
    {
        Pagina pagina;
        pagina.hoja = {200, 100};
        Elemento pluma;
        pluma.tipo = TipoElemento::Forma;
        pluma.forma = TipoForma::LineaHorizontal;
        pluma.izq = 10;
        pluma.arr = 20;
        pluma.ancho = 100;
        pluma.alto = 1;
        Elemento brocha =
            Rectangulo(10, 50, 100, 2, EstiloPluma::Ninguna, 0, EstiloBrocha::Solida);
        brocha.forma = TipoForma::LineaHorizontal;
        Elemento nada = pluma;
        nada.arr = 80;
        nada.pluma = EstiloPluma::Ninguna;
        pagina.elementos = {pluma, brocha, nada};
        const QImage imagen = ImagenPagina(pagina, {}, 2);
        const auto gris = [&](double x, double y) { return qGray(imagen.pixel(int(x * 2), int(y * 2))); };
        QVERIFY(gris(50, 20.5) < 64);
        QVERIFY(gris(50, 51) < 64);
        QCOMPARE(gris(50, 22), 255);
        QCOMPARE(gris(5, 20.5), 255);
        QCOMPARE(gris(50, 80.5), 255);
    }

    // A text wider than its label is cut at the label's edge, in any
    // alignment (left-aligned, after its last whole character); one that
    // fits is drawn whole.
    void CortaElTextoEnSuCaja()
    {
        Pagina pagina;
        pagina.hoja = {400, 200};
        for (const Alineacion alineacion :
             {Alineacion::Izquierda, Alineacion::Centro, Alineacion::Derecha}) {
            Elemento largo = Etiqueta(100, 20, 40, 20, "WWWWWWWWWWWW");
            largo.alineacion = alineacion;
            pagina.elementos = {largo, Etiqueta(100, 60, 200, 20, "WWWW")};
            const QImage imagen = ImagenPagina(pagina, {Fuente{0, "Arial", 10, false, false}}, 2);
            const auto tinta = [&](int x0, int x1, int y0, int y1) {
                for (int x = x0 * 2; x < x1 * 2; ++x)
                    for (int y = y0 * 2; y < y1 * 2; ++y)
                        if (qGray(imagen.pixel(x, y)) < 200)
                            return true;
                return false;
            };
            QVERIFY(tinta(100, 140, 20, 40));
            QVERIFY(!tinta(0, 100, 20, 40));
            QVERIFY(!tinta(140, 400, 20, 40));
            QVERIFY(tinta(100, 130, 60, 80));
        }
    }

    // A PDF holds the texts; a folder that cannot be written is reported by
    // the preview and the old file stays.
    void PdfYFalloDeEscritura()
    {
        TFormVistaPrevia vista(Pequeno(), m_usuario);
        QCOMPARE(vista.Paginas().size(), std::size_t{2});
        const QString ruta = QString::fromStdString((m_casa->Ruta() / "informe.pdf").string());
        QVERIFY(vista.Exportar(ruta));
        QVERIFY(QFile(ruta).size() > 0);
#ifdef SELVARIO_PDFTOTEXT
        const QString texto = TextoPdf(ruta);
        QVERIFY2(texto.contains("Matemáticas 1A"), qPrintable(texto));
        QVERIFY(texto.contains("P.: 2"));
#endif
        const std::filesystem::path solo = m_casa->Ruta() / "solo";
        std::filesystem::create_directory(solo);
        {
            std::ofstream(solo / "viejo.pdf") << "viejo";
        }
        std::filesystem::permissions(solo, std::filesystem::perms::owner_read
                                               | std::filesystem::perms::owner_exec);
        const bool escrito = vista.Exportar(QString::fromStdString((solo / "viejo.pdf").string()));
        std::filesystem::permissions(solo, std::filesystem::perms::owner_all);
        // A folder that is a file cannot be written by anyone, root included.
        QVERIFY(!vista.Exportar(QString::fromStdString((solo / "viejo.pdf" / "x.pdf").string())));
        QVERIFY(m_usuario.avisos.back().find("No se puede escribir el archivo") == 0);
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(!escrito);
        QCOMPARE(m_usuario.avisos.size(), std::size_t{2});
        std::ifstream viejo(solo / "viejo.pdf");
        std::string contenido;
        viejo >> contenido;
        QCOMPARE(contenido, std::string("viejo"));
    }

    // Navigation stays within the pages; the text filters write the lists.
    void NavegaYExportaTexto()
    {
        TFormVistaPrevia vista(Pequeno(), m_usuario);
        vista.IrAPagina(5);
        QCOMPARE(vista.PaginaActual(), 1);
        vista.IrAPagina(-3);
        QCOMPARE(vista.PaginaActual(), 0);
        const auto leer = [](const std::filesystem::path& ruta) {
            std::ifstream f(ruta, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        for (const char* nombre : {"a.txt", "a.csv", "a.html"}) {
            const auto ruta = m_casa->Ruta() / nombre;
            QVERIFY(vista.Exportar(QString::fromStdString(ruta.string())));
            // UTF-8 in every filter: "á" is two bytes.
            QVERIFY2(leer(ruta).find("Matem\xC3\xA1ticas 1A") != std::string::npos, nombre);
        }
        QVERIFY(leer(m_casa->Ruta() / "a.txt").find('\f') != std::string::npos);
    }

    // "Exportar...": the file type chosen in the dialog decides the format,
    // and a name typed without an extension gets the type's; a name ending
    // in the extension of another format the preview writes is written in
    // that one, and one ending in anything else in the type chosen.
    void ExportaEnElTipoElegido()
    {
        TFormVistaPrevia vista(Pequeno(), m_usuario);
        vista.show();
        const auto leer = [](const std::filesystem::path& ruta) {
            std::ifstream f(ruta, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        const std::vector<Pagina>& paginas = vista.Paginas();
        const std::string csv = ExportarCsv(paginas);
        const std::string texto = ExportarTexto(paginas);
        const std::string html = ExportarHtml(paginas, vista.InformeActual().titulo);
        struct Caso
        {
            const char* tipo;
            const char* escrito;          // typed in the name box
            const char* archivo;          // written
            const std::string* contenido; // none: a PDF
        };
        const Caso casos[] = {
            {"CSV (*.csv)", "horario", "horario.csv", &csv},
            {"PDF (*.pdf)", "horario", "horario.pdf", nullptr},
            {"Texto (*.txt)", "horario", "horario.txt", &texto},
            {"HTML (*.html *.htm)", "horario", "horario.html", &html},
            {"CSV (*.csv)", "lista.v2", "lista.v2", &csv},
            {"CSV (*.csv)", "lista.htm", "lista.htm", &html},
            {"Texto (*.txt)", "lista.PDF", "lista.PDF", nullptr},
        };
        int n = 0;
        for (const Caso& caso : casos) {
            // A folder of its own per case: nothing else is written beside it.
            const std::filesystem::path carpeta =
                m_casa->Ruta() / ("exportar" + std::to_string(++n));
            std::filesystem::create_directory(carpeta);
            QVERIFY2(ExportarComo(vista, caso.tipo, carpeta, caso.escrito), caso.escrito);
            const std::filesystem::path ruta = carpeta / caso.archivo;
            QVERIFY2(std::filesystem::exists(ruta), ruta.c_str());
            const std::string leido = leer(ruta);
            if (caso.contenido)
                QVERIFY2(leido == *caso.contenido, ruta.c_str());
            else
                QVERIFY2(leido.rfind("%PDF", 0) == 0, ruta.c_str());
            QCOMPARE(std::distance(std::filesystem::directory_iterator(carpeta),
                                   std::filesystem::directory_iterator()),
                     std::ptrdiff_t{1});
        }
        QVERIFY(m_usuario.avisos.empty());
    }

    // The page set-up lays the report out again when the report can; one
    // that cannot keeps its pages.
    void ConfiguraLaPagina()
    {
        TFormVistaPrevia fija(Pequeno(), m_usuario);
        QVERIFY(!fija.CambiarPagina(Papel::A3, Orientacion::Horizontal));
        QCOMPARE(fija.InformeActual().papel, Papel::A4);
        int veces = 0;
        TFormVistaPrevia vista(Pequeno(), m_usuario, nullptr,
                               [&veces](Papel papel, Orientacion orientacion, Informe& informe) {
                                   ++veces;
                                   informe.papel = papel;
                                   informe.orientacion = orientacion;
                                   return true;
                               });
        vista.IrAPagina(1);
        QVERIFY(vista.CambiarPagina(Papel::A3, Orientacion::Horizontal));
        QCOMPARE(veces, 1);
        QCOMPARE(vista.PaginaActual(), 0);
        QCOMPARE(vista.Paginas().size(), std::size_t{2});
        const TamanoHoja a3 = MedirHoja(Papel::A3, Orientacion::Horizontal);
        QCOMPARE(vista.Paginas()[0].hoja.ancho, a3.ancho);
        QCOMPARE(vista.Paginas()[0].hoja.alto, a3.alto);
    }

    // Without a printer the preview's "Imprimir..." opens the print dialog
    // set to a PDF file named after the report; accepted with another name,
    // the pages are printed into that file.
    void SinImpresoraImprimeEnPdf()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        TFormVistaPrevia vista(Pequeno(), m_usuario);
        const QString ruta = QString::fromStdString((m_casa->Ruta() / "impreso.pdf").string());
        QString propuesto;
        bool visto = false;
        auto* reloj = new QTimer(this);
        reloj->setInterval(5);
        connect(reloj, &QTimer::timeout, this, [&, reloj] {
            auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible())
                return;
            reloj->stop();
            visto = true;
            auto* archivo = dialogo->findChild<QLineEdit*>("filename");
            if (archivo) {
                propuesto = archivo->text();
                archivo->setText(ruta);
            }
            dialogo->accept();
        });
        reloj->start();
        QTest::mouseClick(vista.findChild<QPushButton*>("BImprimir"), Qt::LeftButton);
        reloj->stop();
        QVERIFY(visto);
        QVERIFY(m_usuario.avisos.empty());
        QVERIFY2(propuesto.endsWith("/Prueba.pdf"), qPrintable(propuesto));
        QVERIFY(QFile::exists(ruta));
#ifdef SELVARIO_PDFTOTEXT
        const QString texto = TextoPdf(ruta);
        QCOMPARE(texto.count(QString::fromUtf8("Matemáticas 1A")), 2);
#endif
    }

    // The page dialog: A4 portrait preselected; OK gives Tag 1 with the
    // choice; Cancel gives Tag 0 and still sets the page.
    void DialogoDePagina()
    {
        CuandoAparezca("FormConfImp", [](QWidget* w) {
            QVERIFY(Hijo<QRadioButton>(w, "RBA4")->isChecked());
            QVERIFY(Hijo<QRadioButton>(w, "RBVertical")->isChecked());
            Hijo<QRadioButton>(w, "RBA3")->setChecked(true);
            Hijo<QRadioButton>(w, "RBHorizontal")->setChecked(true);
            Hijo<QPushButton>(w, "BOK")->click();
        });
        Informe informe;
        QCOMPARE(PedirPaginaInforme(nullptr, informe), 1);
        QCOMPARE(informe.papel, Papel::A3);
        QCOMPARE(informe.orientacion, Orientacion::Horizontal);
        CuandoAparezca("FormConfImp", [](QWidget* w) {
            Hijo<QRadioButton>(w, "RBHorizontal")->setChecked(true);
            Hijo<QPushButton>(w, "BitBtn1")->click();
        });
        Informe otro;
        QCOMPARE(PedirPaginaInforme(nullptr, otro), 0);
        QCOMPARE(otro.orientacion, Orientacion::Horizontal);
    }

    // "Imprimir" on the teacher page previews the current teacher's
    // timetable in its cell layout; its PDF holds the subject, group and
    // room of every placed session of that timetable.
    void ImprimeElHorarioDelProfesor()
    {
        QVERIFY(Ventana());
        TMarcoSoluc* marco = Marco();
        QVERIFY(marco);
        marco->MostrarVista(VistaProf);
        QVERIFY(m_ventana->HerramientasSolucVisibles() || m_ventana->HerramientasDatosVisibles());
        // The solution side is the active one.
        m_ventana->ActivarMarcoSoluc(marco);
        QVERIFY(m_ventana->HerramientasSolucVisibles());
        ConfigCelda& config = ConfigCeldas[CeldaProfesor];
        CopiarTexto(config.Campos[3], "Au4");
        const std::int32_t pos[4] = {0, 0, 40, config.Alto};
        std::copy(pos, pos + 4, config.Posiciones[3]);
        config.Color = 1;
        m_seleccion.soloActual = true;

        const int e = marco->EntidadActual();
        std::set<std::string> esperados;
        for (int c = 0; c < MaxCeldas && VecProf[e].Celdas; ++c) {
            const int p = VecProf[e].Celdas[c];
            if (p < 0 || p > UltimaSesion)
                continue;
            const RegSesion& s = VecSesion[p];
            if (s.Posicion != c)
                continue;
            esperados.insert(std::string(TextoDe(VecNomAsg[s.NomAsg].ABREV)));
            if (GrupMostrado(s) < NumGrup)
                esperados.insert(std::string(TextoDe(VecGrup[GrupMostrado(s)].ABREV)));
            if (AulaMostrado(s) < NumAula)
                esperados.insert(std::string(TextoDe(VecAula[AulaMostrado(s)].ABREV)));
        }
        QVERIFY(!esperados.empty());

        const QString ruta = QString::fromStdString((m_casa->Ruta() / "profesor.pdf").string());
        bool visto = false;
        int paginas = -1;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            auto* vista = static_cast<TFormVistaPrevia*>(w);
            visto = true;
            paginas = static_cast<int>(vista->Paginas().size());
            vista->Exportar(ruta);
            vista->accept();
        });
        QVERIFY(Imprimir());
        QVERIFY(visto);
        QCOMPARE(m_pedidas, 1);
        QCOMPARE(paginas, 1);
        QCOMPARE(config.Color, std::uint8_t{1});
#ifdef SELVARIO_PDFTOTEXT
        const QString texto = TextoPdf(ruta);
        QVERIFY(texto.contains(TextoQt(TextoDe(VecProf[e].NOMBRE))));
        for (const std::string& t : esperados)
            QVERIFY2(texto.contains(TextoQt(t)), t.c_str());
#endif
    }

    // What the command reads of every page of both frames, and the report
    // it chooses there.
    void LeeLaPaginaDeCadaMarco()
    {
        QVERIFY(Ventana());
        m_ventana->MostrarHerramientasDatos();
        auto* paginas = m_ventana->MarcoDatos()->findChild<QTabWidget*>("PageControl");
        QVERIFY(paginas);
        const std::pair<const char*, InformeElegido> datos[] = {
            {"TabNomAsg", InformeElegido::ListaDatos},
            {"TabProfes", InformeElegido::PreguntarEstructura},
            {"TabGrupos", InformeElegido::PreguntarEstructura},
            {"TabAulas", InformeElegido::PreguntarEstructura},
            {"TabPGA", InformeElegido::ListasC},
            {"TabAsig", InformeElegido::ListaDatos},
            {"TabAsigProf", InformeElegido::ListaDatos},
            {"TabConex", InformeElegido::Conexiones},
            {"TabResPref", InformeElegido::ListasB},
            {"TabComent", InformeElegido::Nada},
        };
        for (const auto& [nombre, informe] : datos) {
            auto* pagina = paginas->findChild<QWidget*>(nombre);
            QVERIFY2(pagina, nombre);
            paginas->setCurrentWidget(pagina);
            m_ventana->MostrarHerramientasDatos();
            const EstadoImpresion estado = LeerEstadoImpresion(*m_ventana);
            QCOMPARE(estado.paginaDatos, std::string(nombre));
            QVERIFY2(ElegirInforme(estado) == informe, nombre);
        }
        auto* errores = m_ventana->MarcoDatos()->findChild<QWidget*>("gridErrores");
        QVERIFY(errores);
        errores->setEnabled(true);
        m_ventana->activateWindow();
        errores->setFocus();
        QTRY_VERIFY(errores->hasFocus());
        QVERIFY(ElegirInforme(LeerEstadoImpresion(*m_ventana)) == InformeElegido::ListaErrores);

        TMarcoSoluc* marco = Marco();
        m_ventana->ActivarMarcoSoluc(marco);
        const std::pair<int, const char*> vistas[] = {
            {VistaProf, "TabProfe"},    {VistaGrup, "TabGrupo"},    {VistaAula, "TabAula"},
            {VistaProfes, "TabProfes"}, {VistaGrupos, "TabGrupos"}, {VistaAulas, "TabAulas"},
        };
        for (const auto& [vista, nombre] : vistas) {
            marco->MostrarVista(vista);
            const EstadoImpresion estado = LeerEstadoImpresion(*m_ventana);
            QVERIFY(estado.panelSoluc && !estado.panelDatos);
            QCOMPARE(estado.paginaSoluc, std::string(nombre));
            QVERIFY2(ElegirInforme(estado)
                         == (vista <= VistaAula ? InformeElegido::HorarioIndividual
                                                : InformeElegido::Horarios),
                     nombre);
        }
    }

    // "Imprimir" on the groups page previews every group's row, the week
    // cut into column pages; its PDF names every group and every subject
    // placed in a group's timetable, as the page chosen with a click shows
    // it.
    void ImprimeTodosLosGrupos()
    {
        QVERIFY(Ventana());
        TMarcoSoluc* marco = Marco();
        QVERIFY(marco);
        QTabBar* pestanas = Hijo<QTabWidget>(marco, "PageControl")->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {},
                          pestanas->tabRect(VistaGrupos - 1).center());
        QCOMPARE(marco->Vista(), int{VistaGrupos});
        QVERIFY(marco->NumFilasVista() > 0);
        std::set<std::string> esperados;
        for (int i = 0; i < marco->NumFilasVista(); ++i) {
            const int g = marco->FilasVista()[i];
            esperados.insert(std::string(TextoDe(VecGrup[g].ABREV)));
            for (int c = 0; c < MaxCeldas && VecGrup[g].Celdas; ++c) {
                const int p = VecGrup[g].Celdas[c];
                if (p >= 0 && p <= UltimaSesion && VecSesion[p].NomAsg >= 0
                    && VecSesion[p].NomAsg < NumNomAsg && GrupMostrado(VecSesion[p]) == g)
                    esperados.insert(std::string(TextoDe(VecNomAsg[VecSesion[p].NomAsg].ABREV)));
            }
        }
        const QString ruta = QString::fromStdString((m_casa->Ruta() / "grupos.pdf").string());
        int paginas = -1;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            auto* vista = static_cast<TFormVistaPrevia*>(w);
            paginas = static_cast<int>(vista->Paginas().size());
            vista->Exportar(ruta);
            vista->accept();
        });
        QVERIFY(Imprimir());
        QCOMPARE(m_pedidas, 1);
        QVERIFY(m_usuario.avisos.empty());
        QVERIFY(paginas >= 1);
#ifdef SELVARIO_PDFTOTEXT
        const QString texto = TextoPdf(ruta);
        for (const std::string& t : esperados)
            QVERIFY2(texto.contains(TextoQt(t)), t.c_str());
        QVERIFY(texto.contains(TextoQt(TextoDe(NombresDias[0]))));
#endif
    }

    // The timetables of each page of the solution window as a user exports
    // them: a click on the page's tab, "Imprimir", OK in the selection
    // dialog, "Exportar..." in the preview, the CSV type and a name. Python's
    // csv module reads the file as one table, every row as wide, without a
    // blank row or the sheets' furniture (program, page number, report
    // title, school). A single view gives each timetable as its title row
    // (number, abbreviation), the days row and its hours; a one-row view the
    // days row, the hours row and each timetable's rows, its name first.
    void ExportaLosHorariosEnCsv_data()
    {
        QTest::addColumn<int>("vista");
        QTest::newRow("Profesor") << int{VistaProf};
        QTest::newRow("Grupo") << int{VistaGrup};
        QTest::newRow("Aula") << int{VistaAula};
        QTest::newRow("Profesores") << int{VistaProfes};
        QTest::newRow("Grupos") << int{VistaGrupos};
        QTest::newRow("Aulas") << int{VistaAulas};
    }
    void ExportaLosHorariosEnCsv()
    {
        QFETCH(int, vista);
        m_dialogoSeleccion = true;
        QVERIFY(Ventana());
        TMarcoSoluc* marco = Marco();
        QVERIFY(marco);
        QTabBar* pestanas = Hijo<QTabWidget>(marco, "PageControl")->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(vista - 1).center());
        QCOMPARE(marco->Vista(), vista);
        QVERIFY(m_ventana->HerramientasSolucVisibles());

        const std::filesystem::path carpeta = m_casa->Ruta() / "exportados";
        std::filesystem::create_directory(carpeta);
        CuandoAparezca("FormSelecImprimir",
                       [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        bool exportado = false;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            exportado = ExportarComo(*w, "CSV (*.csv)", carpeta, "horarios");
            static_cast<QDialog*>(w)->accept();
        });
        QVERIFY(Imprimir());
        QVERIFY(exportado);
        QVERIFY(m_usuario.avisos.empty());

        const std::vector<QStringList> filas = LeerCsv(carpeta / "horarios.csv");
        QVERIFY(filas.size() > 2);

        const auto texto = [](std::string_view t) { return TextoQt(t).trimmed(); };
        const QString centro = texto(NombreCentro);
        const QString horario = texto(TextoDe(TxtHorario));
        int ocupadas = 0;
        for (const QStringList& fila : filas) {
            QCOMPARE(fila.size(), filas[0].size());
            QVERIFY(std::any_of(fila.begin(), fila.end(),
                                [](const QString& campo) { return !campo.isEmpty(); }));
            for (const QString& campo : fila) {
                if (campo.isEmpty())
                    continue;
                QVERIFY2(!campo.contains("Selvario") && !campo.startsWith("P.:") && campo != centro
                             && !campo.startsWith(horario),
                         qPrintable(campo));
                ++ocupadas;
            }
        }
        const ConfigCelda& config = ConfigCeldas[ConfigDeVista(vista)];
        const int horas = std::min<int>(config.HastaHora, NumHoras) - config.DesdeHora + 1;
        QStringList dias;
        for (int d = 0; d < NumDias; ++d)
            dias << texto(TextoDe(NombresDias[d]));
        const auto llenos = [](const QStringList& fila) {
            QStringList campos = fila;
            campos.removeAll(QString());
            return campos;
        };
        RegEntidad* vector = VectorDeVista(vista);
        QStringList esperados, leidos;
        if (vista <= VistaAula) {
            QCOMPARE(filas[0].size(), 1 + NumDias);
            for (int e = 0; e < CuentaDeVector(vector); ++e)
                esperados << texto(TextoDe(vector[e].ABREV));
            // Title, days, then the hours up to the next title: every row
            // of an hour names it, a second session of a cell's (the other
            // line of a connection) too, so a spreadsheet can filter by it.
            QStringList nombresHoras;
            for (int hora = config.DesdeHora; hora < config.DesdeHora + horas; ++hora)
                nombresHoras << texto(TextoDe(TablaHoras[2 * (hora - 1)].Texto));
            std::size_t titulo = 0;
            int segundas = 0;
            for (std::size_t i = 0; i <= filas.size(); ++i) {
                if (i < filas.size() && !filas[i][0].startsWith(TextoQt("N\xBA "))) {
                    if (i > titulo + 1) {
                        QVERIFY2(nombresHoras.contains(filas[i][0]),
                                 qPrintable(filas[i].join('|')));
                        segundas += filas[i][0] == filas[i - 1][0];
                    }
                    continue;
                }
                if (i > 0)
                    QVERIFY2(i - titulo >= 2 + static_cast<std::size_t>(horas),
                             qPrintable(filas[titulo].join('|')));
                if (i == filas.size())
                    break;
                QCOMPARE(filas[i][0], TextoQt("N\xBA ") + QString::number(leidos.size() + 1));
                leidos << filas[i][1];
                QVERIFY(i + 1 < filas.size());
                QCOMPARE(filas[i + 1].mid(1), dias);
                titulo = i;
            }
            QCOMPARE(filas[0][0], TextoQt("N\xBA 1"));
            // The sample's groups have connections: some cells hold two.
            if (vista == VistaGrup)
                QVERIFY(segundas > 0);
        } else {
            QCOMPARE(filas[0].size(), 1 + NumDias * horas);
            QCOMPARE(llenos(filas[0]), dias);
            QCOMPARE(llenos(filas[1]).size(), NumDias * horas);
            for (int i = 0; i < marco->NumFilasVista(); ++i) {
                const RegEntidad& entidad = vector[marco->FilasVista()[i]];
                esperados << texto(vista == VistaProfes ? TextoDe(entidad.NOMBRE)
                                                        : TextoDe(entidad.ABREV));
            }
            // Every row names its timetable, the further rows of a
            // timetable's band (a cell of a connection's sessions, one
            // under the other) too.
            int segundas = 0;
            for (std::size_t i = 2; i < filas.size(); ++i) {
                QVERIFY2(!filas[i][0].isEmpty(), qPrintable(filas[i].join('|')));
                if (!leidos.isEmpty() && leidos.last() == filas[i][0])
                    ++segundas;
                else
                    leidos << filas[i][0];
            }
            // The sample's groups have connections: some cells hold two.
            if (vista == VistaGrupos)
                QVERIFY(segundas > 0);
        }
        QCOMPARE(leidos, esperados);
        // The sessions are there: far more cells than the headings and names.
        QVERIFY(ocupadas > 3 * static_cast<int>(filas.size()));
    }

    // Every list of every page as a user exports it: a click on the page's
    // tab (and on its report under "Otros informes"), "Imprimir", the answer
    // to the question of the teachers', groups' and rooms' pages, OK in the
    // page dialog, "Exportar..." in the preview, the CSV type and a name.
    // Python's csv module reads the file as the table alone: one row of
    // column titles, then one row per record (a grouped list: per line, its
    // teacher's or connection's fields first, and every master there), every
    // row as wide, no blank row, and none of the page's furniture (program,
    // date, page number, school, the list's title), however many pages the
    // list printed on.
    void ExportaLasListasEnCsv_data()
    {
        QTest::addColumn<bool>("soluc");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("otro");
        QTest::addColumn<int>("respuesta"); // to the question, -1 none asked
        QTest::addColumn<QString>("tabla"); // whose records the rows are, "" unchecked
        QTest::addColumn<bool>("agrupada"); // rows per line, grouped by the table's records
        const int no = int(Respuesta::No), si = int(Respuesta::Si);
        const auto fila = [](const char* nombre, bool soluc, const char* pagina, const char* otro,
                             int respuesta, const char* tabla, bool agrupada) {
            QTest::newRow(nombre) << soluc << pagina << otro << respuesta << tabla << agrupada;
        };
        fila("NomAsg", false, "TabNomAsg", "", -1, "NomAsg", false);
        fila("Profes", false, "TabProfes", "", no, "Prof", false);
        fila("ProfesConAsignaturas", false, "TabProfes", "", si, "Prof", true);
        fila("Grupos", false, "TabGrupos", "", no, "Grup", false);
        fila("GruposConAsignaturas", false, "TabGrupos", "", si, "Grup", true);
        fila("Aulas", false, "TabAulas", "", no, "Aula", false);
        fila("AulasConAsignaturas", false, "TabAulas", "", si, "Aula", true);
        fila("CuadroPGA", false, "TabPGA", "", -1, "Prof", false);
        fila("Lineas", false, "TabAsig", "", -1, "Asig", false);
        fila("AsigProf", false, "TabAsigProf", "", -1, "AsigProf", false);
        fila("Conexiones", false, "TabConex", "", -1, "Conex", true);
        fila("ResPref", false, "TabResPref", "", -1, "", false);
        fila("SinColocar", true, "TabSinColocar", "", -1, "SinColocar", false);
        fila("Colocadas", true, "TabColocadas", "", -1, "Colocadas", false);
        fila("Marcadas", true, "TabOtros", "TabMarcadas", -1, "Marcadas", false);
        fila("InfHorProf", true, "TabOtros", "TabInfHorProf", -1, "Prof", false);
        fila("ProfDisp", true, "TabOtros", "TabProfDisp", -1, "Prof", false);
    }
    void ExportaLasListasEnCsv()
    {
        QFETCH(bool, soluc);
        QFETCH(QString, pagina);
        QFETCH(QString, otro);
        QFETCH(int, respuesta);
        QFETCH(QString, tabla);
        QFETCH(bool, agrupada);
        QVERIFY(Ventana());
        const auto pulsarPestana = [](QTabWidget* pestanas, const QString& nombre) {
            QVERIFY2(pestanas, qPrintable(nombre));
            QWidget* hoja = pestanas->findChild<QWidget*>(nombre);
            QVERIFY2(hoja, qPrintable(nombre));
            // A tab the bar has scrolled out of sight is reached with the
            // arrow keys from the tab in front, as a user does.
            QTabBar* barra = pestanas->tabBar();
            const int indice = pestanas->indexOf(hoja);
            if (barra->rect().contains(barra->tabRect(indice))) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
            } else {
                barra->setFocus();
                for (int k = 0; k < barra->count() && barra->currentIndex() != indice; ++k)
                    QTest::keyClick(barra,
                                    barra->currentIndex() < indice ? Qt::Key_Right : Qt::Key_Left);
            }
            QTRY_COMPARE(pestanas->currentWidget(), hoja);
        };
        if (soluc) {
            TMarcoSoluc* marco = Marco();
            QVERIFY(marco);
            m_ventana->ActivarMarcoSoluc(marco);
            pulsarPestana(marco->findChild<QTabWidget*>("PageControl"), pagina);
            if (!otro.isEmpty())
                pulsarPestana(marco->findChild<QTabWidget*>("PageControlOtros"), otro);
            QVERIFY(m_ventana->HerramientasSolucVisibles());
        } else {
            m_ventana->MostrarHerramientasDatos();
            auto* datos = dynamic_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
            QVERIFY(datos);
            pulsarPestana(datos->findChild<QTabWidget*>("PageControl"), pagina);
            if (pagina == "TabResPref")
                QTest::mouseClick(Hijo<QRadioButton>(datos, "BPrefProf"), Qt::LeftButton);
            QVERIFY(m_ventana->HerramientasDatosVisibles());
        }

        const std::filesystem::path carpeta = m_casa->Ruta() / "exportados";
        std::filesystem::create_directory(carpeta);
        if (respuesta >= 0)
            m_usuario.respuestas = {static_cast<Respuesta>(respuesta)};
        CuandoAparezca("FormConfImp", [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        bool exportado = false;
        QString titulo;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            auto* vista = static_cast<TFormVistaPrevia*>(w);
            titulo = TextoQt(vista->InformeActual().titulo).trimmed();
            exportado = ExportarComo(*w, "CSV (*.csv)", carpeta, "lista");
            vista->accept();
        });
        QVERIFY(Imprimir());
        QVERIFY(exportado);
        QVERIFY(m_usuario.avisos.empty());
        QCOMPARE(m_usuario.preguntas.size(), std::size_t(respuesta >= 0 ? 1 : 0));
        QVERIFY(!titulo.isEmpty());

        const std::vector<QStringList> filas = LeerCsv(carpeta / "lista.csv");
        QVERIFY(!filas.empty());

        const QString centro = TextoQt(NombreCentro).trimmed();
        const QRegularExpression fecha("^\\d\\d/\\d\\d/\\d{4}");
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const QString fila = filas[i].join('|');
            QCOMPARE(filas[i].size(), filas[0].size());
            QVERIFY2(std::any_of(filas[i].begin(), filas[i].end(),
                                 [](const QString& campo) { return !campo.isEmpty(); }),
                     "a blank row");
            QVERIFY2(i == 0 || filas[i] != filas[0], "the titles again");
            for (const QString& campo : filas[i])
                QVERIFY2(!campo.contains("Selvario") && !campo.startsWith("P.:")
                             && (centro.isEmpty() || campo != centro)
                             && !fecha.match(campo).hasMatch() && !campo.contains(titulo),
                         qPrintable(fila));
        }
        // The report lists are the solution window's own tables.
        const auto informe = [this](const char* rejilla) {
            return Marco() ? &Hijo<RejillaInforme>(Marco(), rejilla)->Tabla() : nullptr;
        };
        const std::map<QString, Cursor*> tablas = {{"NomAsg", &m_dm->TablaNomAsg},
                                                   {"Prof", &m_dm->TablaProf},
                                                   {"Grup", &m_dm->TablaGrup},
                                                   {"Aula", &m_dm->TablaAula},
                                                   {"Asig", &m_dm->TablaAsig},
                                                   {"AsigProf", &m_dm->TablaAsigProf},
                                                   {"Conex", &m_dm->TablaConex},
                                                   {"SinColocar", informe("DBGridSinColocar")},
                                                   {"Colocadas", informe("DBGridColocadas")},
                                                   {"Marcadas", informe("DBGridMarcadas")}};
        if (tabla.isEmpty())
            return;
        Cursor* registros = tablas.at(tabla);
        QVERIFY(registros->Abierto());
        // The data lists (printed in portrait, the page dialog's default):
        // every column, those the sheet has no room for too, each title
        // apart from the others.
        const std::map<QString, ListaTabla> listas = {
            {"NomAsg", ListaTabla::NomAsig}, {"Prof", ListaTabla::Prof},
            {"Grup", ListaTabla::Grup},      {"Aula", ListaTabla::Aula},
            {"Asig", ListaTabla::Asig},      {"AsigProf", ListaTabla::AsigProf}};
        if (!soluc && pagina != "TabPGA") {
            QStringList titulos = filas[0];
            QCOMPARE(titulos.removeDuplicates(), 0);
            if (!agrupada && listas.count(tabla))
                QCOMPARE(static_cast<std::size_t>(filas[0].size()),
                         ColumnasListado(listas.at(tabla), registros->Tabla()->Campos()).size());
        }
        if (pagina == "TabPGA") {
            // A row per teacher, repeated for each further line of its
            // fullest cell.
            QStringList profesores;
            for (std::size_t i = 1; i < filas.size(); ++i)
                if (profesores.isEmpty() || profesores.last() != filas[i][0])
                    profesores << filas[i][0];
            QCOMPARE(static_cast<int>(profesores.size()), registros->Cuenta());
            return;
        }
        if (!agrupada) {
            QCOMPARE(static_cast<int>(filas.size()) - 1, registros->Cuenta());
            return;
        }
        // Every master record stands in the first column, even one without
        // lines; its lines follow it, one row each.
        QStringList maestros;
        for (std::size_t i = 1; i < filas.size(); ++i)
            if (maestros.isEmpty() || maestros.last() != filas[i][0])
                maestros << filas[i][0];
        QCOMPARE(maestros.size(), registros->Cuenta());
        QCOMPARE(static_cast<int>(maestros.removeDuplicates()), 0);
        QVERIFY(static_cast<qsizetype>(filas.size()) > maestros.size() + 1);
    }

    // "Asig. de prof." printed in portrait holds fewer columns than its
    // twenty teachers and groups: the text, CSV and HTML exports of the
    // same preview give them all.
    void ExportaLasColumnasQueLaHojaNoImprime()
    {
        QVERIFY(Ventana());
        m_ventana->MostrarHerramientasDatos();
        auto* datos = dynamic_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(datos);
        auto* paginas = datos->findChild<QTabWidget*>("PageControl");
        paginas->setCurrentWidget(paginas->findChild<QWidget*>("TabAsigProf"));
        const std::filesystem::path carpeta = m_casa->Ruta() / "exportados";
        std::filesystem::create_directory(carpeta);
        CuandoAparezca("FormConfImp", [](QWidget* w) {
            QVERIFY(Hijo<QRadioButton>(w, "RBVertical")->isChecked());
            Hijo<QPushButton>(w, "BOK")->click();
        });
        int exportados = 0;
        bool cortada = false;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            auto* vista = static_cast<TFormVistaPrevia*>(w);
            // The sheet prints part of the table.
            for (const Pagina& p : vista->Paginas())
                for (const Elemento& e : p.elementos)
                    cortada = cortada || (e.oculto && e.texto == "NGR10");
            exportados += ExportarComo(*w, "CSV (*.csv)", carpeta, "asigprof");
            exportados += ExportarComo(*w, "Texto (*.txt)", carpeta, "asigprof");
            exportados += ExportarComo(*w, "HTML (*.html *.htm)", carpeta, "asigprof");
            vista->accept();
        });
        QVERIFY(Imprimir());
        QCOMPARE(exportados, 3);
        QVERIFY(cortada);
        QVERIFY(m_usuario.avisos.empty());

        const std::vector<QStringList> filas = LeerCsv(carpeta / "asigprof.csv");
        QVERIFY(!filas.empty());
        QStringList esperados;
        for (int k = 1; k <= 10; ++k)
            esperados << QString("PR%1").arg(k) << QString("NGR%1").arg(k);
        QCOMPARE(filas[0].mid(filas[0].size() - 20), esperados);
        QCOMPARE(static_cast<int>(filas.size()) - 1, m_dm->TablaAsigProf.Cuenta());
        const auto leer = [](const std::filesystem::path& ruta) {
            std::ifstream f(ruta, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        for (const char* archivo : {"asigprof.txt", "asigprof.html"}) {
            const std::string texto = leer(carpeta / archivo);
            QVERIFY2(texto.find("NGR9") != std::string::npos, archivo);
            QVERIFY2(texto.find("PR10") != std::string::npos, archivo);
            QVERIFY2(texto.find("NGR10") != std::string::npos, archivo);
        }
    }

    // The cross table of teachers and groups: on screen every cell with a
    // line besides the one it shows is grey, the active one or not; printed
    // and exported, each cell gives every line it holds, whichever the
    // screen shows ("Otra Asig." pressed or not).
    void CuadroPGAConCadaLineaDeCadaCelda()
    {
        QVERIFY(Ventana());
        m_ventana->MostrarHerramientasDatos();
        auto* datos = dynamic_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(datos);
        // "Usar Vista Pr/Gr/As" on, as the general parameters leave it.
        UsarPrGrAs = 1;
        datos->TraducirMarcoDatos();
        auto* paginas = datos->findChild<QTabWidget*>("PageControl");
        QWidget* tabPGA = paginas->findChild<QWidget*>("TabPGA");
        paginas->setCurrentWidget(tabPGA);
        QTRY_COMPARE(paginas->currentWidget(), tabPGA);
        TablaPGA& tabla = datos->PGA()->Tabla();
        QCOMPARE(tabla.Filas(), 'P');
        QCOMPARE(tabla.Columnas(), 'G');
        QTableView* rejilla = datos->PGA()->Rejilla();

        // The cells of several lines; the active cell is one of one line.
        std::vector<std::pair<int, int>> varias;
        std::pair<int, int> sola{0, 0};
        for (int f = 1; f <= tabla.NumFilas(); ++f)
            for (int c = 1; c <= tabla.NumColumnas(); ++c) {
                const int n = tabla.LineasEnCelda(f, c);
                if (n >= 2)
                    varias.emplace_back(f, c);
                else if (n == 1 && sola.first == 0)
                    sola = {f, c};
            }
        QVERIFY(!varias.empty());
        QVERIFY(sola.first > 0);
        const auto pulsar = [rejilla](int f, int c) {
            const QModelIndex celda = rejilla->model()->index(f - 1, c - 1);
            rejilla->scrollTo(celda);
            QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                              rejilla->visualRect(celda).center());
        };
        pulsar(sola.first, sola.second);
        QTRY_COMPARE(tabla.FilaActiva, sola.first);
        QCOMPARE(tabla.ColumnaActiva, sola.second);
        const QColor gris(128, 128, 128);
        for (const auto& [f, c] : varias)
            QCOMPARE(rejilla->model()->index(f - 1, c - 1).data(Qt::BackgroundRole).value<QColor>(),
                     gris);
        QVERIFY(rejilla->model()
                    ->index(sola.first - 1, sola.second - 1)
                    .data(Qt::BackgroundRole)
                    .value<QColor>()
                != gris);

        // What each row's records give in each column, in order.
        const auto exportar = [&](const char* nombre) {
            const std::filesystem::path carpeta = m_casa->Ruta() / nombre;
            std::filesystem::create_directory(carpeta);
            CuandoAparezca("FormConfImp", [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
            bool exportado = false;
            CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
                exportado = ExportarComo(*w, "CSV (*.csv)", carpeta, "cuadro");
                static_cast<QDialog*>(w)->accept();
            });
            [&] { QVERIFY(Imprimir()); }();
            std::map<QString, std::vector<QStringList>> celdas;
            if (!exportado)
                return celdas;
            const std::vector<QStringList> filas = LeerCsv(carpeta / "cuadro.csv");
            for (std::size_t i = 1; i < filas.size(); ++i) {
                std::vector<QStringList>& fila = celdas[filas[i][0]];
                fila.resize(static_cast<std::size_t>(filas[0].size()));
                for (int k = 1; k < filas[i].size(); ++k)
                    if (!filas[i][k].isEmpty())
                        fila[static_cast<std::size_t>(k)] << filas[i][k];
            }
            return celdas;
        };
        const auto celdas = exportar("antes");
        QCOMPARE(static_cast<int>(celdas.size()), tabla.NumFilas());
        for (int f = 1; f <= tabla.NumFilas(); ++f)
            for (int c = 1; c <= tabla.NumColumnas(); ++c) {
                QStringList esperadas;
                for (const int linea : tabla.LineasDeCelda(f, c))
                    esperadas << TextoQt(tabla.TextoLinea(linea));
                const QString fila = TextoQt(tabla.TituloFila(f));
                QVERIFY2(celdas.count(fila), qPrintable(fila));
                QCOMPARE(celdas.at(fila)[static_cast<std::size_t>(c)], esperadas);
            }

        // "Otra Asig." on a cell of several lines: the screen shows another,
        // the export is the same.
        const auto [f, c] = varias.front();
        pulsar(f, c);
        QTRY_COMPARE(tabla.FilaActiva, f);
        const int antes = tabla.ValorCelda(f, c);
        QTest::mouseClick(Hijo<QPushButton>(datos, "BOtraAsig"), Qt::LeftButton);
        QTRY_VERIFY(tabla.ValorCelda(f, c) != antes);
        QCOMPARE(exportar("despues"), celdas);
        QVERIFY(m_usuario.avisos.empty());
    }

    // The clipboard button on the groups page copies one band of rows per
    // group: with both headings, every timetable row has the name, one cell
    // per day and hour of the view and the empty cell after its last tab.
    void CopiaLosGruposAlPortapapeles()
    {
        QVERIFY(Ventana());
        InstalarPortapapeles(*m_ventana, *m_dm);
        TMarcoSoluc* marco = Marco();
        QVERIFY(marco);
        m_ventana->ActivarMarcoSoluc(marco);
        marco->MostrarVista(VistaGrupos);
        QVERIFY(marco->EntidadActual() >= 0);
        const ConfigCelda& config = ConfigCeldas[CeldaGrupos];
        const int horas = std::min<int>(config.HastaHora, NumHoras) - config.DesdeHora + 1;
        QApplication::clipboard()->setText("anterior");
        CuandoAparezca("FormSelecClip", [](QWidget* w) {
            Hijo<QCheckBox>(w, "CBDias")->setChecked(true);
            Hijo<QCheckBox>(w, "CBHoras")->setChecked(true);
            Hijo<QPushButton>(w, "BOK")->click();
        });
        auto* boton = m_ventana->findChild<QToolButton*>("SpeedButtonCopiaClip");
        QVERIFY(boton && boton->isEnabled());
        boton->click();
        const QString texto = QApplication::clipboard()->text();
        QVERIFY(!texto.contains('\r'));
        QVERIFY(texto.endsWith('\n'));
        const QStringList lineas = texto.left(texto.size() - 1).split('\n');
        const int porGrupo = config.NumLineas;
        QCOMPARE(lineas.size(), 2 + NumGrup * porGrupo);
        QCOMPARE(lineas[1].split('\t').size(), 1 + NumDias * horas);
        for (int i = 2; i < lineas.size(); ++i)
            QCOMPARE(lineas[i].split('\t').size(), 2 + NumDias * horas);
        QCOMPARE(lineas[2].section('\t', 0, 0), TextoQt(TextoDe(VecGrup[0].ABREV)));

        // Cancel leaves the clipboard as it was.
        CuandoAparezca("FormSelecClip",
                       [](QWidget* w) { Hijo<QPushButton>(w, "BCancelar")->click(); });
        boton->click();
        QCOMPARE(QApplication::clipboard()->text(), texto);
    }

    // The clipboard dialog, opened by the button on each of the six views,
    // shows its note whole: the label is as high as its wrapped text needs.
    void NotaDelPortapapelesEntera()
    {
        QVERIFY(Ventana());
        InstalarPortapapeles(*m_ventana, *m_dm);
        TMarcoSoluc* marco = Marco();
        QVERIFY(marco);
        m_ventana->ActivarMarcoSoluc(marco);
        auto* boton = m_ventana->findChild<QToolButton*>("SpeedButtonCopiaClip");
        QVERIFY(boton);
        for (int vista = VistaProf; vista <= VistaAulas; ++vista) {
            marco->MostrarVista(vista);
            QVERIFY(boton->isEnabled());
            int alto = -1, necesario = 0;
            QString texto;
            CuandoAparezca("FormSelecClip", [&](QWidget* w) {
                auto* nota = w->findChild<QLabel*>("LTexto");
                // The dialog's layout settles in the event loop; a short note
                // stays short and fails below.
                static_cast<void>(QTest::qWaitFor([nota] {
                    return nota->contentsRect().height() >= nota->heightForWidth(nota->width());
                }));
                alto = nota->contentsRect().height();
                necesario = nota->heightForWidth(nota->width());
                texto = nota->text();
                Hijo<QPushButton>(w, "BCancelar")->click();
            });
            boton->click();
            QVERIFY2(texto.endsWith("tabuladores."), qPrintable(QString::number(vista)));
            QVERIFY2(alto >= necesario - 0,
                     qPrintable(QString("%1: %2 < %3").arg(vista).arg(alto).arg(necesario)));
        }
    }

    // The other pages route as the print command's rules say: the teachers
    // page asks its selection and previews; the data pages of teachers, groups
    // and rooms ask first; the comments page does nothing.
    void DespachaLasOtrasPaginas()
    {
        QVERIFY(Ventana());
        TMarcoSoluc* marco = Marco();
        QVERIFY(marco);
        m_ventana->ActivarMarcoSoluc(marco);
        marco->MostrarVista(VistaProfes);
        m_usuario.avisos.clear();
        CuandoAparezca("FormVistaPrevia", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        QVERIFY(Imprimir());
        QCOMPARE(m_pedidas, 1);
        QVERIFY(m_usuario.avisos.empty());

        m_ventana->MostrarHerramientasDatos();
        QVERIFY(m_ventana->HerramientasDatosVisibles());
        EstadoImpresion estado = LeerEstadoImpresion(*m_ventana);
        QCOMPARE(estado.paginaDatos, std::string("TabNomAsg"));
        QCOMPARE(ElegirInforme(estado), InformeElegido::ListaDatos);
        // No chooses the plain list, whose page dialog is cancelled here.
        m_usuario.respuestas = {Respuesta::No};
        bool pagina = false;
        CuandoAparezca("FormConfImp", [&](QWidget* w) {
            pagina = true;
            Hijo<QPushButton>(w, "BitBtn1")->click();
        });
        ImprimirInforme(InformeElegido::PreguntarEstructura, *m_ventana, *m_dm, m_usuario, {});
        QCOMPARE(m_usuario.preguntas.size(), std::size_t{1});
        QCOMPARE(m_usuario.preguntas[0], std::string("\xBFIncluir lista de asignaturas?"));
        QCOMPARE(m_usuario.siNo, 1);
        QVERIFY(pagina);
        QVERIFY(m_usuario.avisos.empty());
        ImprimirInforme(InformeElegido::Nada, *m_ventana, *m_dm, m_usuario, {});
        QVERIFY(m_usuario.avisos.empty());
    }

    // The incidents dialog's "Imprimir" runs the print command, which
    // prints the dialog's list: the incident texts only, in line order.
    void ImprimeLasIncidencias()
    {
        QVERIFY(Ventana());
        QCOMPARE(VaciarIncidencias(*m_dm, m_usuario), 1);
        QCOMPARE(AnadirIncidencia(*m_dm, 7, "La l\xEDnea siete no cabe"), 1);
        QCOMPARE(AnadirIncidencia(*m_dm, 2, "La dos tampoco"), 1);
        TFormIncidencias dialogo(*m_dm, m_ventana.get());
        dialogo.FijarImprimir([this] { m_ventana->Comandos().Ejecutar(IdComando::Imprimir); });
        dialogo.show();
        dialogo.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &dialogo);
        const QString ruta = QString::fromStdString((m_casa->Ruta() / "incid.pdf").string());
        CuandoAparezca("FormConfImp", [](QWidget* w) { Hijo<QPushButton>(w, "BOK")->click(); });
        bool visto = false;
        CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
            auto* vista = static_cast<TFormVistaPrevia*>(w);
            visto = vista->Paginas().size() == 1;
            vista->Exportar(ruta);
            vista->accept();
        });
        auto* boton = dialogo.findChild<QPushButton*>("BImprimir");
        QVERIFY(boton && boton->isEnabled());
        boton->click();
        QVERIFY(visto);
#ifdef SELVARIO_PDFTOTEXT
        const QString texto = TextoPdf(ruta);
        QVERIFY(texto.contains("Lista de incidencias"));
        QVERIFY(texto.indexOf("La dos tampoco")
                < texto.indexOf(QString::fromUtf8("La línea siete")));
        QVERIFY(texto.indexOf("La dos tampoco") >= 0);
        QVERIFY(!texto.contains("NASIG"));
#endif
    }

    // The connections page prints every connection with its lines; the
    // teachers page, the structured list accepted, every teacher with the
    // full names of the subjects of its lines.
    void ImprimeConexionesYEstructura()
    {
        QVERIFY(Ventana());
        m_ventana->MostrarHerramientasDatos();
        auto* paginas = m_ventana->MarcoDatos()->findChild<QTabWidget*>("PageControl");
        QVERIFY(paginas);
        QVERIFY(m_dm->TablaNomAsg.Abierto() && m_dm->TablaNomAsg.Cuenta() > 0);
        // The sample has no connection records: one is written to its file.
        {
            QVERIFY(m_dm->TablaConex.Tabla());
            Cursor conex;
            QVERIFY(conex.AbrirArchivo(m_dm->TablaConex.Tabla()->Archivo()));
            conex.Anadir();
            QVERIFY(conex.Escribir("ABREV", "1"));
            QVERIFY(conex.Grabar());
        }
        struct Caso
        {
            const char* pagina;
            QString esperado;
        };
        const Caso casos[] = {
            {"TabConex", QString::fromUtf8("Conexión n")},
            {"TabProfes", QStringLiteral("Lista de profesores")},
        };
        for (const Caso& caso : casos) {
            paginas->setCurrentWidget(paginas->findChild<QWidget*>(caso.pagina));
            m_ventana->MostrarHerramientasDatos();
            const QString ruta = QString::fromStdString(
                (m_casa->Ruta() / (std::string(caso.pagina) + "-e.pdf")).string());
            m_usuario.respuestas = {Respuesta::Si};
            QVERIFY2(ImprimirEnPdf(ruta), caso.pagina);
#ifdef SELVARIO_PDFTOTEXT
            const QString texto = TextoPdf(ruta);
            QVERIFY2(texto.contains(caso.esperado), caso.pagina);
            QVERIFY2(texto.contains("Sesiones"), caso.pagina);
#endif
        }
    }

    // "Imprimir" on the data pages prints their tables as lists: the
    // teachers (the structured list declined), the subject names and the
    // error list; the PDF holds the title, the column titles and the rows,
    // and the page header the date and the time of printing.
    void ImprimeLasListasDeDatos()
    {
        QVERIFY(Ventana());
        m_ventana->MostrarHerramientasDatos();
        auto* paginas = m_ventana->MarcoDatos()->findChild<QTabWidget*>("PageControl");
        QVERIFY(paginas);
        struct Caso
        {
            const char* pagina;
            Cursor* tabla;
            const char* titulo;
            const char* columna;
        };
        const Caso casos[] = {
            {"TabProfes", &m_dm->TablaProf, "Lista de profesores", "Preferencias"},
            {"TabNomAsg", &m_dm->TablaNomAsg, "Lista de nombres de asignaturas", "Abrev.larga"},
        };
        for (const Caso& caso : casos) {
            paginas->setCurrentWidget(paginas->findChild<QWidget*>(caso.pagina));
            m_ventana->MostrarHerramientasDatos();
            QVERIFY(caso.tabla->Abierto() && caso.tabla->Cuenta() > 0);
            const std::string ultimo =
                FilaTabla(*caso.tabla->Tabla(),
                          caso.tabla->RegistroDeFila(caso.tabla->Cuenta() - 1))
                    .Texto("NOMBRE");
            const QString ruta = QString::fromStdString(
                (m_casa->Ruta() / (std::string(caso.pagina) + ".pdf")).string());
            CuandoAparezca("FormConfImp", [](QWidget* w) {
                Hijo<QRadioButton>(w, "RBHorizontal")->setChecked(true);
                Hijo<QPushButton>(w, "BOK")->click();
            });
            bool visto = false;
            CuandoAparezca("FormVistaPrevia", [&](QWidget* w) {
                auto* vista = static_cast<TFormVistaPrevia*>(w);
                visto = !vista->Paginas().empty();
                QCOMPARE(vista->Paginas()[0].hoja.ancho,
                         MedirHoja(Papel::A4, Orientacion::Horizontal).ancho);
                const QRegularExpression fechaYHora("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$");
                const auto& elementos = vista->Paginas()[0].elementos;
                QVERIFY(std::any_of(elementos.begin(), elementos.end(), [&](const Elemento& e) {
                    return fechaYHora.match(QString::fromStdString(e.texto)).hasMatch();
                }));
                vista->Exportar(ruta);
                vista->accept();
            });
            m_usuario.respuestas = {Respuesta::No};
            QVERIFY2(Imprimir(), caso.pagina);
            QVERIFY2(visto, caso.pagina);
#ifdef SELVARIO_PDFTOTEXT
            const QString texto = TextoPdf(ruta);
            QVERIFY2(texto.contains(caso.titulo), caso.pagina);
            QVERIFY2(texto.contains(caso.columna), caso.pagina);
            QVERIFY2(texto.contains(TextoQt(ultimo)), ultimo.c_str());
#endif
        }
    }

    // The lines list on A4 portrait, in the program's default font: every
    // column title comes out of the PDF whole, in order ("Horas", "Conex";
    // a joined one on two lines, "Sesiones" over "Con"), each ending a few
    // pixels short of the next title of its line instead of running into it.
    void TitulosDeLaListaDeLineasEnteros()
    {
        QVERIFY(Ventana());
        struct FuenteGuardada
        {
            Fuente antes = FuentePrincipal;
            ~FuenteGuardada() { FuentePrincipal = antes; }
        } guardada;
        FuentePrincipal = Fuente{0, "Arial", 10, false, false};
        m_ventana->MostrarHerramientasDatos();
        auto* paginas = m_ventana->MarcoDatos()->findChild<QTabWidget*>("PageControl");
        QVERIFY(paginas);
        paginas->setCurrentWidget(paginas->findChild<QWidget*>("TabAsig"));
        m_ventana->MostrarHerramientasDatos();
        const QString ruta = QString::fromStdString((m_casa->Ruta() / "lineas.pdf").string());
        QVERIFY(ImprimirEnPdf(ruta));
#ifdef SELVARIO_PDFTOTEXT
        QVERIFY(m_dm->TablaAsig.Tabla());
        QStringList arriba, abajo;
        for (const ColumnaListado& c :
             ColumnasListado(ListaTabla::Asig, m_dm->TablaAsig.Tabla()->Campos())) {
            if (c.corte > 0)
                arriba << TextoQt(c.titulo.substr(0, c.corte));
            abajo << TextoQt(c.titulo.substr(c.corte));
        }
        QCOMPARE(abajo.size(), 14);
        QVERIFY(abajo.contains("Horas") && abajo.contains("Conex") && abajo.contains("ConFlex"));
        QCOMPARE(arriba, (QStringList{"Sesiones", "Conex", "Nivel"}));
        // The words of the first page with their boxes, in points.
        struct Palabra
        {
            double izq, arr, der;
            QString texto;
        };
        std::vector<Palabra> palabras;
        const QRegularExpression patron(
            R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="[-\d.]+">([^<]*)</word>)re");
        auto it = patron.globalMatch(TextoPdf(ruta, {"-bbox", "-f", "1", "-l", "1"}));
        while (it.hasNext()) {
            const auto m = it.next();
            palabras.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4)});
        }
        // A line of titles: the words beside one of its own (a smaller font
        // stands a little lower), left to right, each whole and apart.
        const auto linea = [&](const QStringList& esperadas, const QString& suya) {
            const auto primera = std::find_if(palabras.begin(), palabras.end(),
                                              [&](const Palabra& p) { return p.texto == suya; });
            QVERIFY2(primera != palabras.end(), qPrintable(suya));
            std::vector<Palabra> leidas;
            for (const Palabra& p : palabras)
                if (std::abs(p.arr - primera->arr) < 3)
                    leidas.push_back(p);
            std::sort(leidas.begin(), leidas.end(),
                      [](const Palabra& a, const Palabra& b) { return a.izq < b.izq; });
            QStringList textos;
            for (const Palabra& p : leidas)
                textos << p.texto;
            QCOMPARE(textos, esperadas);
            for (std::size_t i = 1; i < leidas.size(); ++i)
                QVERIFY2(leidas[i].izq - leidas[i - 1].der >= SeparacionColumnas * 72 / 96 - 0.01,
                         qPrintable(textos.join('|')));
        };
        linea(abajo, abajo[0]);
        linea(arriba, "Nivel");
#endif
    }

    // A grid is printed as it shows: its column header (when shown) as the
    // titles, its widths, and a hidden column as an empty one of no width.
    void LeeLosTextosDeUnaRejilla()
    {
        QTableWidget grid(2, 3);
        grid.setHorizontalHeaderLabels({"Hora", "Lunes", "Martes"});
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < 3; ++c)
                grid.setItem(f, c, new QTableWidgetItem(QString::number(10 * f + c)));
        grid.setColumnWidth(0, 40);
        grid.setColumnWidth(2, 60);
        grid.setColumnHidden(1, true);
        TextosRejilla textos = TextosDeRejilla(grid);
        const std::vector<std::vector<std::string>> conTitulos{
            {"Hora", "", "Martes"}, {"0", "", "2"}, {"10", "", "12"}};
        QVERIFY(textos.celdas == conTitulos);
        QVERIFY((textos.anchos == std::vector<int>{40, 0, 60}));
        grid.horizontalHeader()->hide();
        grid.setColumnHidden(1, false);
        textos = TextosDeRejilla(grid);
        QCOMPARE(textos.celdas.size(), std::size_t{2});
        QVERIFY((textos.celdas[0] == std::vector<std::string>{"0", "1", "2"}));
    }

    // The cross table, the preference count, the session lists and the
    // teachers' tables print from their pages: the page dialog, then a
    // preview whose PDF holds the list's title and its texts. With the
    // comments page in front, the report last chosen under "Otros informes"
    // prints.
    void ImprimeCuadrosSesionesYRejillas()
    {
        QVERIFY(Ventana());
        auto* datos = dynamic_cast<TMarcoDatos*>(m_ventana->MarcoDatos());
        QVERIFY(datos);
        auto* paginasDatos = datos->findChild<QTabWidget*>("PageControl");
        TMarcoSoluc* marco = Marco();
        QVERIFY(paginasDatos && marco);
        auto* paginasSoluc = marco->findChild<QTabWidget*>("PageControl");
        auto* otros = marco->findChild<QTabWidget*>("PageControlOtros");
        QVERIFY(paginasSoluc && otros);
        const std::string primerProf(TextoDe(VecProf[0].ABREV));
        struct Caso
        {
            bool soluc;
            const char* pagina;
            const char* otro;
            const char* titulo;
            QString texto;
        };
        const Caso casos[] = {
            {false, "TabPGA", "", "Cuadro de asignaturas por profesor y grupo",
             TextoQt(primerProf)},
            {false, "TabResPref", "", "Recuento de preferencias", QString()},
            {true, "TabSinColocar", "", "Sesiones sin colocar", QStringLiteral("Nivel")},
            {true, "TabColocadas", "", "Sesiones colocadas", QStringLiteral("Nivel")},
            {true, "TabOtros", "TabMarcadas", "Sesiones marcadas", QStringLiteral("Aula")},
            {true, "TabOtros", "TabInfHorProf", "Informe de horarios de profesores",
             TextoQt(primerProf)},
            {true, "TabOtros", "TabProfDisp", "Cuadro de profesores sin clase", QString()},
            {true, "TabOtros", "TabMarcadas", "Sesiones marcadas", QStringLiteral("Aula")},
            {true, "TabComent", "", "Sesiones marcadas", QStringLiteral("Tipo")},
        };
        for (const Caso& caso : casos) {
            if (caso.soluc) {
                m_ventana->ActivarMarcoSoluc(marco);
                if (*caso.otro)
                    otros->setCurrentWidget(otros->findChild<QWidget*>(caso.otro));
                paginasSoluc->setCurrentWidget(paginasSoluc->findChild<QWidget*>(caso.pagina));
            } else {
                paginasDatos->setCurrentWidget(paginasDatos->findChild<QWidget*>(caso.pagina));
                m_ventana->MostrarHerramientasDatos();
                if (std::string(caso.pagina) == "TabResPref")
                    datos->ResPref()->BResPrefClick(3);
            }
            const std::string nombre = std::string(caso.pagina) + caso.otro;
            const QString ruta =
                QString::fromStdString((m_casa->Ruta() / (nombre + ".pdf")).string());
            m_usuario.avisos.clear();
            QVERIFY2(ImprimirEnPdf(ruta), nombre.c_str());
            QVERIFY2(m_usuario.avisos.empty(), nombre.c_str());
#ifdef SELVARIO_PDFTOTEXT
            const QString texto = TextoPdf(ruta);
            QVERIFY2(texto.contains(QString::fromUtf8(caso.titulo)), nombre.c_str());
            QVERIFY2(texto.contains(caso.texto), nombre.c_str());
#endif
        }
    }
};

QTEST_MAIN(ImpresionTest)
#include "Impresion_test.moc"
