/*
 * Picks background colour, font colour and brush style for a record. Both swatch lists are filled
 * from ColoresConex, each item holding its stored colour under Qt::UserRole. On each showing,
 * FormActivate selects the swatches matching the public fields and rebuilds the style combo;
 * double clicks, style changes and "Otros Colores" then write those fields and redraw both
 * previews through Muestras. ElegirColores runs the dialog modally and copies the fields back only
 * after OK.
 */
#include "editing/ui/TFormColor.h"

#include "ui_TFormColor.h"

#include "core/Modelo.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QColorDialog>
#include <QPixmap>

namespace {

// The styles' names in the order of their numbers.
constexpr std::pair<const char*, const char*> NombresEstilos[NumEstilosFondo] = {
    {"SSolido", "Sólido"},           {"SLimpio", "Limpio"},
    {"SHorizontal", "Horizontal"},   {"SVertical", "Vertical"},
    {"SDiagonal", "Diagonal"},       {"SDiagonalInv", "Diagonal inversa"},
    {"SCruz", "Cruz"},               {"SCruzDiagonal", "Cruz diagonal"}};

void LlenarLista(QListWidget* lista)
{
    lista->clear();
    lista->setIconSize(QSize(28, 14));
    for (int k = 0; k < NumColoresConex; ++k) {
        // Each swatch is a 28×14 picture filled with the colour, with the colour's name as its
        // tooltip.
        QPixmap muestra(28, 14);
        muestra.fill(ColorQt(ColoresConex[k]));
        auto* elemento = new QListWidgetItem(QIcon(muestra), QString(), lista);
        elemento->setData(Qt::UserRole, static_cast<qint64>(ColoresConex[k]));
        elemento->setToolTip(ColorQt(ColoresConex[k]).name());
    }
}

void Seleccionar(QListWidget* lista, std::int32_t color)
{
    // Selection is cleared first, so a colour not among the swatches leaves nothing selected; the
    // first matching swatch wins.
    lista->setCurrentRow(-1);
    lista->clearSelection();
    for (int k = 0; k < lista->count(); ++k)
        if (lista->item(k)->data(Qt::UserRole).toLongLong() == color) {
            lista->setCurrentRow(k);
            return;
        }
}

} // namespace

TFormColor::TFormColor(QWidget* padre) : QDialog(padre), m_ui(std::make_unique<Ui::TFormColor>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    LlenarLista(m_ui->fcColorListFondo);
    LlenarLista(m_ui->fcColorListLetra);
    connect(m_ui->fcColorListFondo, &QListWidget::itemDoubleClicked, this,
            &TFormColor::fcColorListFondoDblClick);
    connect(m_ui->fcColorListLetra, &QListWidget::itemDoubleClicked, this,
            &TFormColor::fcColorListLetraDblClick);
    connect(m_ui->ComboBoxEstilo, &QComboBox::currentIndexChanged, this,
            &TFormColor::ComboBoxEstiloChange);
    connect(m_ui->BOtrosColores, &QPushButton::clicked, this, &TFormColor::BOtrosColoresClick);
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Cancelling the system dialog gives an invalid colour, which answers false and leaves color
    // as it was.
    ElegirOtroColor = [this](std::int32_t& color) {
        const QColor elegido = QColorDialog::getColor(ColorQt(color), this);
        if (!elegido.isValid())
            return false;
        color = static_cast<std::int32_t>(ValorColor(elegido));
        return true;
    };
}

TFormColor::~TFormColor() = default;

void TFormColor::showEvent(QShowEvent* evento)
{
    // The values are read at each showing, so those set after construction, as ElegirColores does,
    // are the ones shown.
    FormActivate();
    QDialog::showEvent(evento);
}

void TFormColor::FormActivate()
{
    Seleccionar(m_ui->fcColorListFondo, ColorFondo);
    Seleccionar(m_ui->fcColorListLetra, ColorFuente);
    const int estilo = EstiloFondo;
    // While blocked, clearing and refilling the combo does not overwrite EstiloFondo through
    // ComboBoxEstiloChange.
    const QSignalBlocker bloqueo(m_ui->ComboBoxEstilo);
    m_ui->ComboBoxEstilo->clear();
    for (const auto& [clave, nombre] : NombresEstilos)
        m_ui->ComboBoxEstilo->addItem(TextoQt(Traducir(clave, nombre)));
    // A style out of range shows the first entry, but EstiloFondo keeps its value until the user
    // picks a style.
    m_ui->ComboBoxEstilo->setCurrentIndex(estilo >= 0 && estilo < NumEstilosFondo ? estilo : 0);
    Muestras();
}

void TFormColor::Muestras()
{
    for (MuestraColor* muestra : {m_ui->ShapeMuestra, m_ui->ShapeMuestraSolido}) {
        muestra->FijarFondo(ColorFondo);
        muestra->FijarLetra(ColorFuente);
    }
    // Only the low byte of the style goes to the patterned preview; the other preview is always
    // drawn solid.
    m_ui->ShapeMuestra->FijarEstilo(EstiloFondo & 0xFF);
    m_ui->ShapeMuestraSolido->FijarEstilo(0);
}

void TFormColor::fcColorListFondoDblClick(QListWidgetItem* elemento)
{
    // Only a double click changes the colour; a single click just selects the swatch.
    ColorFondo = static_cast<std::int32_t>(elemento->data(Qt::UserRole).toLongLong());
    Muestras();
}

void TFormColor::fcColorListLetraDblClick(QListWidgetItem* elemento)
{
    ColorFuente = static_cast<std::int32_t>(elemento->data(Qt::UserRole).toLongLong());
    Muestras();
}

void TFormColor::ComboBoxEstiloChange(int indice)
{
    // Index -1 (an emptied combo) leaves the style as it is.
    if (indice < 0)
        return;
    EstiloFondo = indice;
    Muestras();
}

void TFormColor::BOtrosColoresClick()
{
    // The chooser starts from the background colour and can only change the background.
    std::int32_t color = ColorFondo;
    if (!ElegirOtroColor || !ElegirOtroColor(color))
        return;
    ColorFondo = color;
    Muestras();
}

bool ElegirColores(QWidget* padre, const QString& titulo, ColoresRegistro& colores)
{
    TFormColor dialogo(padre);
    // Translation runs before the title is set, so the given title is the one shown.
    TraducirFormulario(&dialogo);
    dialogo.setWindowTitle(titulo);
    if (colores.hayFondo)
        dialogo.ColorFondo = colores.fondo;
    if (colores.hayFuente)
        dialogo.ColorFuente = colores.fuente;
    dialogo.EstiloFondo = colores.estilo;
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // After OK, both colours are marked as set even if the caller had left one unset.
    colores = {true, dialogo.ColorFondo, dialogo.EstiloFondo, true, dialogo.ColorFuente};
    return true;
}
