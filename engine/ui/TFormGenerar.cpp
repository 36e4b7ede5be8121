#include "engine/ui/TFormGenerar.h"

#include "engine/ui/AnfitrionDialogo.h"
#include "engine/ui/ArbolCondiciones.h"
#include "engine/ui/TFormConfGenAv2.h"

#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"

#include "editing/TablaMemoriaAsig.h"
#include "editing/ui/TMarcoDatos.h"

#include "tables/ConfGen.h"
#include "tables/DataMod.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Traduccion.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

TFormGenerar* FormGenerar = nullptr;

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

QLabel* Texto(const char* nombre, const char* texto, QWidget* padre)
{
    auto* etiqueta = new QLabel(QString::fromUtf8(texto), padre);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    return etiqueta;
}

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

} // namespace

TFormGenerar::TFormGenerar(TDataMod& dm, Interlocutor& usuario, TMainForm* ventana,
                           Cronometro::Reloj reloj, QWidget* padre)
    : QDialog(padre), m_dm(dm), m_usuario(usuario), m_ventana(ventana),
      m_cronoTotal(RelojElegido(reloj)), m_cronoSesion(RelojElegido(reloj))
{
    FormGenerar = this;
    m_anfitrion = std::make_unique<AnfitrionDialogo>(*this, dm, usuario, ventana);
    Construir();
    FormCreate();
}

TFormGenerar::~TFormGenerar()
{
    if (!m_cerrado)
        FormClose();
    if (FormGenerar == this)
        FormGenerar = nullptr;
}

void TFormGenerar::FijarRelojPorDefecto(Cronometro::Reloj reloj)
{
    RelojPorDefecto() = std::move(reloj);
}

void TFormGenerar::Construir()
{
    setObjectName(QStringLiteral("TFormGenerar"));
    setWindowTitle(QStringLiteral("Generar horario"));
    setModal(true);

    auto* principal = new QHBoxLayout(this);

    // Left: the options.
    auto* izquierda = new QVBoxLayout;
    auto* filaArbol = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeCondiciones"));
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(260);
    filaArbol->addWidget(m_tree);
    // The levels in use, beside the tree, in the order of the groups.
    auto* niveles = new QVBoxLayout;
    const std::pair<::Rotulo, const char*> nombresNiveles[] = {
        {Rotulo::Pond, "labPond"},     {Rotulo::Alter, "labAlter"},   {Rotulo::Contig, "labContig"},
        {Rotulo::Prefer, "labPrefer"}, {Rotulo::Prohib, "labProhib"},
    };
    for (const auto& [rotulo, nombre] : nombresNiveles) {
        QLabel* etiqueta = Texto(nombre, "", this);
        etiqueta->setFixedWidth(24);
        etiqueta->setAlignment(Qt::AlignCenter);
        m_rotulos[static_cast<int>(rotulo)] = etiqueta;
        niveles->addWidget(etiqueta);
    }
    niveles->addStretch();
    filaArbol->addLayout(niveles);
    izquierda->addLayout(filaArbol);

    auto* filaPotencia = new QHBoxLayout;
    filaPotencia->addWidget(Texto("LabPotencia", "Potencia:", this));
    m_potencia = new QSlider(Qt::Horizontal, this);
    m_potencia->setObjectName(QStringLiteral("TrackBarPotencia"));
    m_potencia->setRange(1, 6);
    m_potencia->setSingleStep(1);
    m_potencia->setPageStep(1);
    m_potencia->setTickPosition(QSlider::TicksBelow);
    m_potencia->setTickInterval(1);
    filaPotencia->addWidget(m_potencia, 1);
    QLabel* pot = Texto("labPot", "", this);
    pot->setFixedWidth(24);
    m_rotulos[static_cast<int>(Rotulo::Pot)] = pot;
    filaPotencia->addWidget(pot);
    izquierda->addLayout(filaPotencia);

    izquierda->addWidget(
        Texto("LabTiempoMaxSesion", "Tiempo máximo por sesión (en minutos):", this));
    auto* filaTiempo = new QHBoxLayout;
    m_tiempoMax = new QSpinBox(this);
    m_tiempoMax->setObjectName(QStringLiteral("EdTiempoMaxSesion"));
    m_tiempoMax->setRange(0, 1000);
    filaTiempo->addWidget(m_tiempoMax);
    filaTiempo->addWidget(Texto("LabSinLimite", "( 0 - Sin límite de tiempo)", this), 1);
    izquierda->addLayout(filaTiempo);

    m_genAvanzada = new QCheckBox(QStringLiteral("Generación avanzada"), this);
    m_genAvanzada->setObjectName(QStringLiteral("CBGenAvanzada"));
    izquierda->addWidget(m_genAvanzada);
    m_confGenAv = new QPushButton(QStringLiteral("Modificar &configuraciones"), this);
    m_confGenAv->setObjectName(QStringLiteral("BConfGenAv"));
    m_confGenAv->setAutoDefault(false);
    izquierda->addWidget(m_confGenAv);
    m_descripcion = new QPlainTextEdit(this);
    m_descripcion->setObjectName(QStringLiteral("wwDBEditConfGen"));
    m_descripcion->setReadOnly(true);
    m_descripcion->setFixedHeight(48);
    izquierda->addWidget(m_descripcion);
    m_navegador = new QWidget(this);
    m_navegador->setObjectName(QStringLiteral("wwDBNavigatorConfGen"));
    auto* botonesNavegador = new QHBoxLayout(m_navegador);
    botonesNavegador->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> pasos[] = {{"BPrimeraConfGen", "|<"},
                                                         {"BAnteriorConfGen", "<"},
                                                         {"BSiguienteConfGen", ">"},
                                                         {"BUltimaConfGen", ">|"}};
    for (int k = 0; k < 4; ++k) {
        auto* boton = new QToolButton(m_navegador);
        boton->setObjectName(QString::fromLatin1(pasos[k].first));
        boton->setText(QString::fromLatin1(pasos[k].second));
        connect(boton, &QToolButton::clicked, this, [this, k] { MoverConfGen(k); });
        botonesNavegador->addWidget(boton);
    }
    botonesNavegador->addStretch();
    izquierda->addWidget(m_navegador);
    auto* filaComb = new QHBoxLayout;
    m_combTitulo = Texto("LabCombEncontradas", "Combinaciones encontradas:", this);
    filaComb->addWidget(m_combTitulo);
    QLabel* comb = Texto("labCombEncontradas", "", this);
    m_rotulos[static_cast<int>(Rotulo::CombEncontradas)] = comb;
    filaComb->addWidget(comb, 1);
    izquierda->addLayout(filaComb);
    izquierda->addStretch();
    principal->addLayout(izquierda);

    // Right: what the run shows, and the buttons.
    auto* derecha = new QVBoxLayout;
    QLabel* banner = Texto("labTextoGen", "", this);
    banner->setAlignment(Qt::AlignCenter);
    banner->setFrameShape(QFrame::Panel);
    banner->setFrameShadow(QFrame::Sunken);
    banner->setMinimumSize(330, 110);
    banner->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    banner->setAutoFillBackground(true);
    QPalette paleta = banner->palette();
    paleta.setColor(QPalette::Window, QColor(0x10, 0x30, 0x50));
    paleta.setColor(QPalette::WindowText, QColor(0xFF, 0xE0, 0x80));
    banner->setPalette(paleta);
    m_rotulos[static_cast<int>(Rotulo::TextoGen)] = banner;
    derecha->addWidget(banner);

    auto* cuentas = new QGridLayout;
    const std::tuple<::Rotulo, const char*, const char*, const char*> filas[] = {
        {Rotulo::MemDisp, "LabMemDisp", "Memoria ocupada:", "labMemDisp"},
        {Rotulo::TotSes, "LabTotSes", "Total:", "labTotSes"},
        {Rotulo::ActSes, "LabActSes", "Actual:", "labActSes"},
        {Rotulo::SinColSes, "LabSinColSes", "Sin colocar:", "labSinColSes"},
    };
    int fila = 0;
    for (const auto& [rotulo, nombreTitulo, titulo, nombre] : filas) {
        cuentas->addWidget(Texto(nombreTitulo, titulo, this), fila, 0);
        QLabel* valor = Texto(nombre, "", this);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(90);
        m_rotulos[static_cast<int>(rotulo)] = valor;
        cuentas->addWidget(valor, fila++, 1);
    }
    m_relojTotal = new QLCDNumber(8, this);
    m_relojTotal->setObjectName(QStringLiteral("OvcClockTotal"));
    m_relojSesion = new QLCDNumber(8, this);
    m_relojSesion->setObjectName(QStringLiteral("OvcClockSesion"));
    for (QLCDNumber* reloj : {m_relojTotal, m_relojSesion}) {
        reloj->setSegmentStyle(QLCDNumber::Flat);
        reloj->setMinimumHeight(28);
    }
    cuentas->addWidget(Texto("LabTiempoTotal", "Tiempo total", this), fila, 0);
    cuentas->addWidget(m_relojTotal, fila++, 1);
    cuentas->addWidget(Texto("LabTiempoSesion", "Tiempo sesión actual", this), fila, 0);
    cuentas->addWidget(m_relojSesion, fila++, 1);
    derecha->addLayout(cuentas);
    derecha->addStretch();

    auto* botones = new QHBoxLayout;
    m_generar = new QPushButton(QStringLiteral("&Generar"), this);
    m_generar->setObjectName(QStringLiteral("BGenerar"));
    m_parar = new QPushButton(QStringLiteral("&Parar"), this);
    m_parar->setObjectName(QStringLiteral("BParar"));
    m_sigSes = new QPushButton(QStringLiteral("S&altar Sesión"), this);
    m_sigSes->setObjectName(QStringLiteral("BSigSes"));
    m_salir = new QPushButton(QStringLiteral("&Salir"), this);
    m_salir->setObjectName(QStringLiteral("BSalir"));
    for (QPushButton* boton : {m_generar, m_parar, m_sigSes, m_salir}) {
        boton->setAutoDefault(false);
        botones->addWidget(boton);
    }
    derecha->addLayout(botones);
    principal->addLayout(derecha, 1);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);

    connect(m_generar, &QPushButton::clicked, this, &TFormGenerar::BGenerarClick);
    connect(m_parar, &QPushButton::clicked, this, &TFormGenerar::BPararClick);
    connect(m_sigSes, &QPushButton::clicked, this, &TFormGenerar::BSigSesClick);
    connect(m_salir, &QPushButton::clicked, this, &TFormGenerar::BSalirClick);
    connect(m_timer1, &QTimer::timeout, this, &TFormGenerar::Timer1Timer);
    connect(m_genAvanzada, &QCheckBox::clicked, this, &TFormGenerar::CBGenAvanzadaClick);
    connect(m_confGenAv, &QPushButton::clicked, this, &TFormGenerar::BConfGenAvClick);
    connect(m_tree, &QTreeWidget::itemChanged, this, &TFormGenerar::TreeCondicionesToggleCheckbox);
    setFixedSize(sizeHint().expandedTo(QSize(720, 430)));
}

void TFormGenerar::FormCreate()
{
    for (QLabel* etiqueta : m_rotulos)
        if (etiqueta)
            etiqueta->clear();
    m_potencia->setValue(Potencia);
    CargarArbolCondiciones();
    m_tiempoMax->setValue(TiempoMaxSesion);
    if (m_genAvanzada->isChecked() != (GenAvanzada != 0)) {
        m_genAvanzada->setChecked(GenAvanzada != 0);
        CBGenAvanzadaClick();
    }
    MostrarBotones(false);
    EstadoParada = 0;
    MemoriaBusqueda = 0;
    Repasando = 0;
    SesionActual = SesionReanudar = UltimaSesion;
    m_timer1->start();
    MostrarRotulo(Rotulo::MemDisp, std::to_string(MemoriaBusqueda * 100));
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
    Potencia = Repasando ? 1 : m_potencia->value();
    // Collapsing the tree at every session would close a group under the
    // user's pointer in the middle of a run: it is collapsed only when no
    // run goes on.
    if (!EnMarcha())
        m_tree->collapseAll();
    LeerArbolCondiciones(*m_tree);
    TiempoMaxSesion = m_tiempoMax->value();
    if (MostrarCambiosOpt == 1 && !m_genAvanzada->isChecked()) {
        m_genAvanzada->setChecked(true);
        m_genAvanzada->repaint();
        CBGenAvanzadaClick();
    }
    GenAvanzada = m_genAvanzada->isChecked() ? 1 : 0;
    CopiarPesosConfGen(m_dm);
}

void TFormGenerar::CargarArbolCondiciones()
{
    const bool avanzada = m_genAvanzada->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(m_confGenAv), static_cast<QWidget*>(m_combTitulo),
          static_cast<QWidget*>(m_rotulos[static_cast<int>(Rotulo::CombEncontradas)]),
          static_cast<QWidget*>(m_descripcion), m_navegador})
        control->setVisible(avanzada);
    ConstruirArbolCondiciones(*m_tree);
    m_tree->setFixedHeight(avanzada ? AltoArbolAvanzado : AltoArbolNormal);
    MostrarParametrosEnArbol(*m_tree);
}

void TFormGenerar::BGenerarClick()
{
    if (EnMarcha())
        return;
    MientrasGenera generando(m_ejecuciones);
    Generar(*m_anfitrion);
}

void TFormGenerar::BPararClick()
{
    PararGeneracion();
    MostrarBotones(false);
    m_cronoSesion.Parar();
}

void TFormGenerar::BSigSesClick()
{
    MostrarBotones(false);
    SaltarSesion();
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
    MientrasGenera generando(m_ejecuciones);
    TemporizadorGeneracion(*m_anfitrion, sesion);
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
    if (m_descripcion->toPlainText() != descripcion)
        m_descripcion->setPlainText(descripcion);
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
    // No idle time comes during a run, but the search pumps the events at
    // most 30 ms apart, which draws what changed; drawing every display at
    // once made a run of a small school about half as fast.
    etiqueta->update();
}

void TFormGenerar::MostrarBotones(bool enMarcha)
{
    m_parar->setVisible(enMarcha);
    m_sigSes->setVisible(enMarcha);
    m_generar->setVisible(!enMarcha);
    m_salir->setVisible(!enMarcha);
}

void TFormGenerar::MostrarRelojes()
{
    m_relojTotal->display(Hora(m_cronoTotal.Lectura()));
    m_relojSesion->display(Hora(m_cronoSesion.Lectura()));
}

void EjecutarGenerar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& modo)
{
    if (GeneracionEnCurso) {
        usuario.Avisar(
            Titulo::Atencion,
            Traducir("SGenerandoAhora", "No se puede hacer mientras se genera el horario."));
        return;
    }
    if (MarcoDatos)
        MarcoDatos->LeerTablasAMemoria();
    GrabarAsigEnTabla(dm);
    const auto semilla =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    IniciarGeneracion(modo, semilla);
    PreguntarComprobaciones = modo == "PonerTodas";
    VaciarIncidencias(dm, usuario);
    {
        TFormGenerar dialogo(dm, usuario, &ventana, {}, &ventana);
        TraducirFormulario(&dialogo);
        dialogo.exec();
    }
    if (!HayErrores && ventana.NumMarcosSoluc() == 0)
        ventana.AbrirMarcoSoluc();
    if (ContarIncidencias(dm) > 0)
        MostrarIncidencias(ventana, dm);
}
