#include "engine/ui/TFormGenerar.h"

#include "engine/ui/AnfitrionDialogo.h"
#include "engine/ui/ArbolCondiciones.h"
#include "engine/ui/TFormConfGenAv2.h"

#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"

#include "editing/TablaMemoriaAsig.h"

#include "tables/ConfGen.h"
#include "tables/DataMod.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Traduccion.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/Iconos.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/VentanaPrincipal.h"

#include "ui_TFormGenerar.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

Cronometro::Reloj& RelojPorDefecto()
{
    static Cronometro::Reloj reloj;
    return reloj;
}

Cronometro::Reloj RelojElegido(Cronometro::Reloj reloj)
{
    if (reloj)
        return reloj;
    if (RelojPorDefecto())
        return RelojPorDefecto();
    return RelojSistema();
}

// A run counts as going on while one of these lives: nested ones (the
// timer's restart inside a pumped event) restore what they found.
class MientrasGenera
{
public:
    explicit MientrasGenera(int& ejecuciones) : m_ejecuciones(ejecuciones)
    {
        m_antes = GeneracionEnCurso;
        ++m_ejecuciones;
        GeneracionEnCurso = true;
    }
    ~MientrasGenera()
    {
        --m_ejecuciones;
        GeneracionEnCurso = m_antes;
    }
    MientrasGenera(const MientrasGenera&) = delete;
    MientrasGenera& operator=(const MientrasGenera&) = delete;

private:
    int& m_ejecuciones;
    bool m_antes;
};

QString Hora(double segundos)
{
    const long s = std::lround(std::floor(std::max(segundos, 0.0)));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

constexpr int AltoArbolNormal = 177;
constexpr int AltoArbolAvanzado = 144;
constexpr int AnchoArbolMinimo = 260;

} // namespace

TFormGenerar::TFormGenerar(EstadoBusqueda& busqueda, TDataMod& dm, Interlocutor& usuario,
                           VentanaPrincipal* ventana, Cronometro::Reloj reloj, QWidget* padre)
    : QDialog(padre), m_busqueda(busqueda), m_dm(dm), m_usuario(usuario), m_ventana(ventana),
      m_cronoTotal(RelojElegido(reloj)), m_cronoSesion(RelojElegido(reloj))
{
    m_anfitrion = std::make_unique<AnfitrionDialogo>(*this, dm, usuario, ventana);
    Construir();
    FormCreate();
}

TFormGenerar::~TFormGenerar()
{
    if (!m_cerrado)
        FormClose();
}

void TFormGenerar::FijarRelojPorDefecto(Cronometro::Reloj reloj)
{
    RelojPorDefecto() = std::move(reloj);
}

void TFormGenerar::Construir()
{
    m_ui = std::make_unique<Ui::TFormGenerar>();
    m_ui->setupUi(this);
    ActivarAyudaContexto(*this, 1020);
    PonerIconosNavegador(*m_ui->wwDBNavigatorConfGen);
    const std::pair<::Rotulo, QLabel*> rotulos[] = {
        {Rotulo::Pond, m_ui->labPond},
        {Rotulo::Alter, m_ui->labAlter},
        {Rotulo::Contig, m_ui->labContig},
        {Rotulo::Prefer, m_ui->labPrefer},
        {Rotulo::Prohib, m_ui->labProhib},
        {Rotulo::Pot, m_ui->labPot},
        {Rotulo::CombEncontradas, m_ui->labCombEncontradas},
        {Rotulo::TextoGen, m_ui->labTextoGen},
        {Rotulo::MemDisp, m_ui->labMemDisp},
        {Rotulo::TotSes, m_ui->labTotSes},
        {Rotulo::ActSes, m_ui->labActSes},
        {Rotulo::SinColSes, m_ui->labSinColSes},
    };
    for (const auto& [rotulo, etiqueta] : rotulos)
        m_rotulos[static_cast<int>(rotulo)] = etiqueta;

    // The run's banner: light text on dark blue, in a fixed font. A line
    // longer than the box (the end of an exact completion, its reason) is
    // wrapped, never cut.
    QLabel* banner = m_ui->labTextoGen;
    banner->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    banner->setWordWrap(true);
    QPalette paleta = banner->palette();
    paleta.setColor(QPalette::Window, QColor(0x10, 0x30, 0x50));
    paleta.setColor(QPalette::WindowText, QColor(0xFF, 0xE0, 0x80));
    banner->setPalette(paleta);

    const QToolButton* pasos[] = {m_ui->BPrimeraConfGen, m_ui->BAnteriorConfGen,
                                  m_ui->BSiguienteConfGen, m_ui->BUltimaConfGen};
    for (int k = 0; k < 4; ++k)
        connect(pasos[k], &QToolButton::clicked, this, [this, k] { MoverConfGen(k); });

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);

    connect(m_ui->BGenerar, &QPushButton::clicked, this, &TFormGenerar::BGenerarClick);
    connect(m_ui->BParar, &QPushButton::clicked, this, &TFormGenerar::BPararClick);
    connect(m_ui->BSigSes, &QPushButton::clicked, this, &TFormGenerar::BSigSesClick);
    connect(m_ui->BSalir, &QPushButton::clicked, this, &TFormGenerar::BSalirClick);
    connect(m_timer1, &QTimer::timeout, this, &TFormGenerar::Timer1Timer);
    connect(m_ui->CBGenAvanzada, &QCheckBox::clicked, this, &TFormGenerar::CBGenAvanzadaClick);
    connect(m_ui->BConfGenAv, &QPushButton::clicked, this, &TFormGenerar::BConfGenAvClick);
    connect(m_ui->TreeCondiciones, &QTreeWidget::itemChanged, this,
            &TFormGenerar::TreeCondicionesToggleCheckbox);
    QTreeWidget* arbol = m_ui->TreeCondiciones;
    connect(arbol, &QTreeWidget::itemExpanded, this, &TFormGenerar::AlinearNiveles);
    connect(arbol, &QTreeWidget::itemCollapsed, this, &TFormGenerar::AlinearNiveles);
    connect(arbol->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TFormGenerar::AlinearNiveles);
    setFixedSize(sizeHint().expandedTo(QSize(720, 430)));
}

void TFormGenerar::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    AlinearNiveles();
}

void TFormGenerar::AlinearNiveles()
{
    // A bare column of S and N letters reads as stray marks: each level
    // stands on its group's row, and is hidden while that row is not in
    // view.
    QTreeWidget* arbol = m_ui->TreeCondiciones;
    QWidget* panel = m_ui->PanelNiveles;
    QLabel* const niveles[] = {m_ui->labPond, m_ui->labAlter, m_ui->labContig,
                               m_ui->labPrefer, m_ui->labProhib};
    for (int g = 0; g < static_cast<int>(std::size(niveles)); ++g) {
        const QTreeWidgetItem* grupo =
            GrupoCondicion(*arbol, QString::fromUtf8(GruposCondiciones[g]));
        const QRect fila = grupo ? arbol->visualItemRect(grupo) : QRect();
        const bool aLaVista = fila.isValid() && arbol->viewport()->rect().contains(fila);
        niveles[g]->setVisible(aLaVista);
        if (!aLaVista)
            continue;
        const QPoint arriba =
            panel->mapFrom(this, arbol->viewport()->mapTo(this, fila.topLeft()));
        niveles[g]->setGeometry(0, arriba.y(), panel->width(), fila.height());
    }
}

void TFormGenerar::FormCreate()
{
    for (QLabel* etiqueta : m_rotulos)
        if (etiqueta)
            etiqueta->clear();
    m_ui->TrackBarPotencia->setValue(Potencia);
    CargarArbolCondiciones();
    m_ui->EdTiempoMaxSesion->setValue(TiempoMaxSesion);
    m_ui->CBCompletarExacta->setChecked(CompletarExacta != 0);
    m_ui->EdSegundosCompletar->setValue(SegundosCompletar);
    m_ui->EdNucleos->setValue(NucleosGeneracion);
    if (m_ui->CBGenAvanzada->isChecked() != (GenAvanzada != 0)) {
        m_ui->CBGenAvanzada->setChecked(GenAvanzada != 0);
        CBGenAvanzadaClick();
    }
    MostrarBotones(false);
    m_busqueda.EstadoParada = Parada::EnMarcha;
    m_busqueda.MemoriaBusqueda = 0;
    m_busqueda.Repasando = 0;
    m_busqueda.SesionActual = m_busqueda.SesionReanudar = UltimaSesion;
    m_timer1->start();
    MostrarRotulo(Rotulo::MemDisp, std::to_string(m_busqueda.MemoriaBusqueda * 100));
    m_cronoTotal.Iniciar();
    m_cronoSesion.Iniciar();
    MostrarRelojes();
    m_confGenAbierta = AbrirConfGen(m_dm, m_usuario) != 0;
    // Every move of the configurations' current record, here or in the
    // settings dialog, reaches the weights at once.
    m_cambioConfGenAnterior = m_dm.TablaConfGen.AlCambiarDato;
    m_dm.TablaConfGen.AlCambiarDato = [this](Cursor& tabla, int campo) {
        if (m_cambioConfGenAnterior)
            m_cambioConfGenAnterior(tabla, campo);
        DataSourceConfGenDataChange();
    };
    DataSourceConfGenDataChange();
}

void TFormGenerar::FormClose()
{
    m_cerrado = true;
    LeerCondiciones();
    m_timer1->stop();
    m_cronoTotal.Parar();
    m_cronoSesion.Parar();
    // The keys of the lines are rebuilt at their next use.
    ClavesPendientes = true;
    m_dm.TablaConfGen.AlCambiarDato = std::move(m_cambioConfGenAnterior);
    CerrarConfGen(m_dm);
    m_confGenAbierta = false;
    // The current solution window's summary is recomposed here once solution
    // windows exist.
}

void TFormGenerar::done(int resultado)
{
    if (EnMarcha() && !m_cerrarPedido)
        return;
    if (!m_cerrado)
        FormClose();
    QDialog::done(resultado);
}

void TFormGenerar::CerrarDesdeGeneracion()
{
    m_cerrarPedido = true;
    done(QDialog::Rejected);
}

void TFormGenerar::LeerCondiciones()
{
    Potencia = m_busqueda.Repasando ? 1 : m_ui->TrackBarPotencia->value();
    // Collapsing the tree at every session would close a group under the
    // user's pointer in the middle of a run: it is collapsed only when no
    // run goes on.
    if (!EnMarcha())
        m_ui->TreeCondiciones->collapseAll();
    LeerArbolCondiciones(*m_ui->TreeCondiciones);
    TiempoMaxSesion = m_ui->EdTiempoMaxSesion->value();
    CompletarExacta = m_ui->CBCompletarExacta->isChecked() ? 1 : 0;
    SegundosCompletar = m_ui->EdSegundosCompletar->value();
    NucleosGeneracion = m_ui->EdNucleos->value();
    if (MostrarCambiosOpt == 1 && !m_ui->CBGenAvanzada->isChecked()) {
        m_ui->CBGenAvanzada->setChecked(true);
        m_ui->CBGenAvanzada->repaint();
        CBGenAvanzadaClick();
    }
    GenAvanzada = m_ui->CBGenAvanzada->isChecked() ? 1 : 0;
    CopiarPesosConfGen(m_dm);
}

void TFormGenerar::CargarArbolCondiciones()
{
    const bool avanzada = m_ui->CBGenAvanzada->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(m_ui->BConfGenAv), static_cast<QWidget*>(m_ui->LabCombEncontradas),
          static_cast<QWidget*>(m_rotulos[static_cast<int>(Rotulo::CombEncontradas)]),
          static_cast<QWidget*>(m_ui->wwDBEditConfGen), m_ui->wwDBNavigatorConfGen})
        control->setVisible(avanzada);
    ConstruirArbolCondiciones(*m_ui->TreeCondiciones);
    QTreeWidget* arbol = m_ui->TreeCondiciones;
    arbol->setFixedHeight(avanzada ? AltoArbolAvanzado : AltoArbolNormal);
    MostrarParametrosEnArbol(*arbol);
    // The tree is as wide as its longest caption ("Cambio de edificio solo
    // en cortes"), so that none is cut; the dialog widens with it.
    arbol->resizeColumnToContents(0);
    const int ancho = arbol->header()->sectionSize(0) + 2 * arbol->frameWidth()
                      + arbol->verticalScrollBar()->sizeHint().width();
    arbol->setFixedWidth(std::max(AnchoArbolMinimo, ancho));
    setFixedWidth(std::max(width(), sizeHint().width()));
    AlinearNiveles();
}

void TFormGenerar::BGenerarClick()
{
    if (EnMarcha())
        return;
    {
        MientrasGenera generando(m_ejecuciones);
        Generar(*m_anfitrion, m_busqueda);
    }
    VaciarMedidor();
}

void TFormGenerar::VaciarMedidor()
{
    // Whatever ended the run (its end, Parar, a session it cannot place),
    // the status line's meter does not stay where a step left it.
    if (!EnMarcha())
        m_usuario.Progreso(0, 100);
}

void TFormGenerar::BPararClick()
{
    PararGeneracion(m_busqueda);
    MostrarBotones(false);
    m_cronoSesion.Parar();
}

void TFormGenerar::BSigSesClick()
{
    MostrarBotones(false);
    SaltarSesion(m_busqueda);
}

void TFormGenerar::BSalirClick()
{
    reject();
}

void TFormGenerar::Timer1Timer()
{
    MostrarRelojes();
    // The time limit is for a session being placed: an idle dialog must not
    // turn the next "Generar" into a resume.
    const double sesion = EnMarcha() ? m_cronoSesion.Lectura() : 0;
    {
        MientrasGenera generando(m_ejecuciones);
        TemporizadorGeneracion(*m_anfitrion, m_busqueda, sesion);
    }
    VaciarMedidor();
}

void TFormGenerar::CBGenAvanzadaClick()
{
    CargarArbolCondiciones();
}

void TFormGenerar::BConfGenAvClick()
{
    // The settings edit the open configurations table.
    if (!m_confGenAbierta)
        return;
    ModificarConfiguraciones(this, m_dm, m_usuario);
    DataSourceConfGenDataChange();
}

void TFormGenerar::DataSourceConfGenDataChange()
{
    CopiarPesosConfGen(m_dm);
    Cursor& tabla = m_dm.TablaConfGen;
    const bool registro = tabla.Abierto() && tabla.NumeroRegistro() >= 0;
    const QString descripcion = registro ? TextoQt(tabla.Texto("DESCRIP")) : QString();
    if (m_ui->wwDBEditConfGen->toPlainText() != descripcion)
        m_ui->wwDBEditConfGen->setPlainText(descripcion);
}

void TFormGenerar::MoverConfGen(int paso)
{
    Cursor& tabla = m_dm.TablaConfGen;
    if (!tabla.Abierto())
        return;
    switch (paso) {
    case 0:
        tabla.Primero();
        break;
    case 1:
        tabla.Anterior();
        break;
    case 2:
        tabla.Siguiente();
        break;
    default:
        tabla.Ultimo();
        break;
    }
    DataSourceConfGenDataChange();
}

void TFormGenerar::TreeCondicionesToggleCheckbox(QTreeWidgetItem* nodo, int)
{
    QTreeWidgetItem* grupo = nodo ? nodo->parent() : nullptr;
    if (!grupo)
        return;
    const int opcion = grupo->indexOfChild(nodo);
    if (nodo->checkState(0) == Qt::Checked)
        MarcarOpcion(grupo, opcion);
    else
        ImagenDeGrupo(grupo, opcion);
}

QLabel* TFormGenerar::Etiqueta(::Rotulo rotulo) const
{
    const int k = static_cast<int>(rotulo);
    return k >= 0 && k < static_cast<int>(std::size(m_rotulos)) ? m_rotulos[k] : nullptr;
}

void TFormGenerar::MostrarRotulo(::Rotulo rotulo, std::string_view texto)
{
    QLabel* etiqueta = Etiqueta(rotulo);
    if (!etiqueta)
        return;
    const QString nuevo = TextoQt(texto);
    if (etiqueta->text() == nuevo)
        return;
    etiqueta->setText(nuevo);
    if (rotulo == Rotulo::TextoGen)
        AgrandarBanner();
    // No idle time comes during a run, but the search pumps the events at
    // most 30 ms apart, which draws what changed; drawing every display at
    // once made a run of a small school about half as fast.
    etiqueta->update();
}

void TFormGenerar::AgrandarBanner()
{
    // The dialog has a fixed size; a text the banner cannot show whole, even
    // wrapped (the end of an exact completion with its reason), makes it
    // taller, as far as the screen allows.
    QLabel* banner = m_ui->labTextoGen;
    const int falta = banner->heightForWidth(banner->width()) - banner->height();
    if (falta <= 0)
        return;
    const int alto = screen() ? screen()->availableGeometry().height() : height() + falta;
    setFixedHeight(std::min(height() + falta, std::max(alto - 40, height())));
}

void TFormGenerar::MostrarBotones(bool enMarcha)
{
    m_ui->BParar->setVisible(enMarcha);
    m_ui->BSigSes->setVisible(enMarcha);
    m_ui->BGenerar->setVisible(!enMarcha);
    m_ui->BSalir->setVisible(!enMarcha);
}

void TFormGenerar::MostrarRelojes()
{
    m_ui->OvcClockTotal->display(Hora(m_cronoTotal.Lectura()));
    m_ui->OvcClockSesion->display(Hora(m_cronoSesion.Lectura()));
}
