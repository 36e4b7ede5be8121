/*
 * Edits one cell layout record through a sample band in which each slot owns a label whose
 * caption, geometry and font mirror one stored field. ConstruirCeldaMuestra fills the labels from
 * the record. A field button arms a pending slot, and the next press on the band places it through
 * the event filter. The sizer's current target decides which slot the font controls act on, and
 * SlotElegido gates every font edit. BBorrarClick and BDefectoClick write to the record at once,
 * while BOKClick packs the visible slots back into it and accepts.
 */
#include "core/ui/TFormConfCelda.h"

#include "core/ui/AyudaContexto.h"
#include "core/ui/TSizeControl.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include "core/ConfigCeldaCampos.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "ui_TFormConfCelda.h"

#include <QButtonGroup>
#include <QFontDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The sizes the configuration reader accepts.
constexpr int TamanoMinimo = 1;
constexpr int TamanoMaximo = 200;

// A sample label: its caption is drawn whole, squeezed across when the
// element is narrower than the caption in its font (the default elements
// were sized for the fonts of another system), rather than cut at the
// element's edge.
class EtiquetaMuestra : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Paints the frame and caption itself instead of using QLabel's painting. When the caption is
    // wider than the box, the painter is scaled horizontally by box width over text width: a
    // 40-pixel box and an 80-pixel caption give an x-scale of 0.5, so the whole caption fits.
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        drawFrame(&pintor);
        pintor.setFont(font());
        pintor.setPen(palette().color(QPalette::WindowText));
        // One pixel kept free before the frame, so the caption's last letter
        // never touches it.
        const QRect caja = contentsRect().adjusted(0, 0, -1, 0);
        const int ancho = fontMetrics().horizontalAdvance(text());
        // A box of zero or negative width draws unscaled, which avoids a zero or negative scale
        // factor.
        if (ancho <= caja.width() || caja.width() <= 0) {
            pintor.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, text());
            return;
        }
        // The translation comes before the scale, so the squeezed text starts at the box's left
        // edge and not at a scaled copy of that offset.
        pintor.translate(caja.left(), 0);
        pintor.scale(static_cast<double>(caja.width()) / ancho, 1.0);
        // This rectangle is in unscaled units, ancho wide, so after the scale it spans exactly the
        // box's width.
        pintor.drawText(QRect(0, caja.top(), ancho, caja.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

// Only a reference to the record is kept, so every edit reads and writes the caller's ConfigCelda
// directly.
TFormConfCelda::TFormConfCelda(ConfigCelda& celda, int vista, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormConfCelda>()), m_celda(celda), m_vista(vista)
{
    m_ui->setupUi(this);
    // The size is fixed: the layout's hint, widened to at least 760 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(760, 0)));
    ActivarAyudaContexto(*this, 1074);

    QWidget* banda = m_ui->PanelCelda;
    QPalette azul = banda->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 255));
    banda->setPalette(azul);

    m_campos = new QButtonGroup(this);
    // Button ids are field numbers. BCampoNinguno is 0, and every other button's number is the
    // digits after the BCampo prefix; a suffix that is not a number also yields 0 from toInt.
    for (QAbstractButton* boton : m_ui->GrupoCampos->findChildren<QAbstractButton*>()) {
        const QString nombre = boton->objectName();
        const int numero = nombre == QLatin1String("BCampoNinguno")
            ? 0
            : nombre.mid(QStringLiteral("BCampo").size()).toInt();
        m_campos->addButton(boton, numero);
    }
    // idClicked passes that id to ElegirCampo, so the "none" button (id 0) ends any pending
    // placement.
    connect(m_campos, &QButtonGroup::idClicked, this, &TFormConfCelda::ElegirCampo);

    m_sizer = new TSizeControl(*this);
    m_sizer->SetControlActions(TControlActions::caSizeMove);
    m_sizer->SetAllowTab(true);
    m_sizer->SetMinWidth(MinElementoCelda);
    m_sizer->SetMinHeight(MinElementoCelda);
    m_sizer->SetMouseButtons(Qt::LeftButton | Qt::RightButton);
    // Moves and resizes snap to a 2-pixel grid, and an element never gets smaller than
    // MinElementoCelda in either direction.
    m_sizer->SetGridSize(2);
    m_sizer->SetSnapToGrid(true);
    m_sizer->SetColor(QColor(0, 128, 128));
    // The sizer asks before switching target, and SizerTargetChanging can refuse the switch
    // through valido.
    m_sizer->OnTargetChanging = [this](QWidget* nuevo, bool& valido) {
        SizerTargetChanging(nuevo, valido);
    };
    m_sizer->OnTargetChanged = [this](QWidget* nuevo) { SizerTargetChanged(nuevo); };
    // Installed after the sizer's, so a placement sees the press first.
    banda->installEventFilter(this);

    Ui::TFormConfCelda& ui = *m_ui;
    connect(ui.BFuente, &QPushButton::clicked, this, &TFormConfCelda::BFuenteClick);
    connect(ui.ComboFuente, &QFontComboBox::currentFontChanged, this,
            &TFormConfCelda::ComboFuenteChange);
    connect(ui.ComboTamano, &QComboBox::currentTextChanged, this,
            &TFormConfCelda::ComboTamanoChange);
    connect(ui.BFuenteTextos, &QPushButton::clicked, this, &TFormConfCelda::BFuenteTextosClick);
    connect(ui.BBorrar, &QPushButton::clicked, this, &TFormConfCelda::BBorrarClick);
    connect(ui.BDefecto, &QPushButton::clicked, this, &TFormConfCelda::BDefectoClick);
    connect(ui.BOK, &QPushButton::clicked, this, &TFormConfCelda::BOKClick);
    connect(ui.BCancelar, &QPushButton::clicked, this, &QDialog::reject);

    TraducirFormulario(this);
    // The title is captured after translation, so showEvent can append the view's name on every
    // showing without stacking suffixes.
    m_tituloBase = windowTitle();

    // No placement is pending yet. ConstruirCeldaMuestra(true) creates the labels, and it must run
    // before anything reads m_etiquetas.
    m_pendiente = -1;
    ConstruirCeldaMuestra(true);
    // Hidden here; showEvent shows the box only for the teacher views.
    ui.CBAcumularGrupos->hide();
    ui.SpinLineas->setRange(1, MaxLineasCelda);
    // std::max keeps a valid 1..1 range when NumHoras is 0.
    ui.SpinDesde->setRange(1, std::max(NumHoras, 1));
    ui.SpinHasta->setRange(1, std::max(NumHoras, 1));
    // The spin boxes clamp any stored value outside their range, so OK writes back the clamped
    // number.
    ui.SpinLineas->setValue(m_celda.NumLineas);
    ui.SpinDesde->setValue(m_celda.DesdeHora);
    ui.SpinHasta->setValue(m_celda.HastaHora);
    ui.CBLineas->setChecked(m_celda.Lineas != 0);
    ui.CBBorrador->setChecked(m_celda.Borrador != 0);
    ui.CBColor->setChecked(m_celda.Color != 0);
    ui.CBListaProf->setChecked(m_celda.ListaProf != 0);
    ui.CBComentarios->setChecked(m_celda.Comentarios != 0);
    ui.CBUnoSolo->setChecked(m_celda.UnoSolo != 0);
    ui.CBAcumularGrupos->setChecked(m_celda.AcumularGrupos != 0);
    ui.CBRepEnCadaCelda->setChecked(m_celda.RepEnCadaCelda != 0);
    // No element is chosen yet, so the combos start on the font button's own font.
    MostrarFuenteEnCombos(ui.BFuente->font());
}

TFormConfCelda::~TFormConfCelda() = default;

QWidget* TFormConfCelda::Banda() const
{
    return m_ui->PanelCelda;
}

void TFormConfCelda::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    std::string vista;
    switch (m_vista) {
    case CeldaProfesor: vista = Traducir("SProfe", "Profesor"); break;
    case CeldaGrupo: vista = Traducir("SGrupo", "Grupo"); break;
    case CeldaAula: vista = Traducir("SAula", "Aula"); break;
    case CeldaProfesores: vista = Traducir("SProfes", "Profesores"); break;
    case CeldaGrupos: vista = Traducir("SGrupos", "Grupos"); break;
    // Any vista other than the five named ones is titled as Aulas.
    default: vista = Traducir("SAulas", "Aulas"); break;
    }
    setWindowTitle(m_tituloBase + QLatin1Char(' ') + TextoQt(vista));
    m_ui->CBAcumularGrupos->setVisible(m_vista == CeldaProfesor || m_vista == CeldaProfesores);
}

void TFormConfCelda::ConstruirCeldaMuestra(bool crear)
{
    QWidget* banda = m_ui->PanelCelda;
    // The band sits at (2,2) with its size taken from the record through AnchoBanda/AltoBanda.
    // Making it the sizer's target leaves the band, not an element, selected after every rebuild.
    banda->setGeometry(2, 2, AnchoBanda(m_celda.Ancho), AltoBanda(m_celda.Alto));
    m_sizer->SetTarget(banda);

    m_fuenteTextos = m_celda.FuenteTextos;
    m_ui->BFuenteTextos->setFont(FuenteQt(m_fuenteTextos));
    for (int i = 0; i < SlotsCelda; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Labels are created on the first call only. A rebuild after the defaults button reuses
        // them and only refreshes tags, fonts, captions and geometry.
        if (crear) {
            auto* etiqueta = new EtiquetaMuestra(banda);
            etiqueta->hide();
            etiqueta->setFrameShape(QFrame::Box);
            // The caption starts just inside the frame, as a cell draws it.
            etiqueta->setIndent(0);
            etiqueta->setAutoFillBackground(true);
            etiqueta->setFont(FuenteQt(m_fuenteTextos));
            QPalette blanco = etiqueta->palette();
            blanco.setColor(QPalette::Window, Qt::white);
            etiqueta->setPalette(blanco);
            m_etiquetas[k] = etiqueta;
            m_tags[k] = 0;
        }
        QLabel* etiqueta = m_etiquetas[k];
        // The codes are compared as stored: one the dialog does not know
        // leaves its slot empty, and "OK" will not write it back.
        m_tags[k] = NumeroCampo(TextoDe(m_celda.Campos[i]));
        // A field number DatosCampo does not know leaves the caption as it was, but the label is
        // hidden below anyway.
        if (const CampoCelda* campo = DatosCampo(m_tags[k]))
            etiqueta->setText(QString::fromLatin1(campo->muestra));
        AplicarFuente(i, m_celda.FuentesLineas[i]);
        // Stored positions are fitted into the band's current size by ElementoEnBanda.
        const RectElemento r = ElementoEnBanda(m_celda.Posiciones[i], banda->width(),
                                               banda->height());
        etiqueta->setGeometry(r.x, r.y, r.ancho, r.alto);
        // Visibility is the slot-in-use flag: ElegirCampo takes a hidden label as free, and
        // BOKClick skips hidden ones.
        etiqueta->setVisible(m_tags[k] != 0);
    }
    banda->update();
}

void TFormConfCelda::AplicarFuente(int slot, const Fuente& fuente)
{
    const auto k = static_cast<std::size_t>(slot);
    // m_fuentes holds the slot's Fuente, which BOKClick writes back. The label mirrors it as its
    // font and as the WindowText colour that paintEvent uses as the pen.
    m_fuentes[k] = fuente;
    QLabel* etiqueta = m_etiquetas[k];
    etiqueta->setFont(FuenteQt(fuente));
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, ColorQt(fuente.Color));
    etiqueta->setPalette(paleta);
    etiqueta->update();
}

void TFormConfCelda::ElegirCampo(int numero)
{
    const CampoCelda* campo = DatosCampo(numero);
    // A number DatosCampo does not know cancels any pending placement through Reiniciar.
    if (!campo) {
        Reiniciar();
        return;
    }
    int slot = -1;
    // The first hidden label is the free slot; the loop stops once one is found.
    for (int i = 0; i < SlotsCelda && slot < 0; ++i)
        if (!m_etiquetas[static_cast<std::size_t>(i)]->isVisible())
            slot = i;
    // "Se pueden usar un máximo de 10."
    if (slot < 0) {
        Reiniciar();
        return;
    }
    // The tag is set now, but the label stays hidden until a press places it.
    m_tags[static_cast<std::size_t>(slot)] = numero;
    m_etiquetas[static_cast<std::size_t>(slot)]->setText(QString::fromLatin1(campo->muestra));
    m_pendiente = slot;
    // The band cannot be selected until the element is placed.
    m_bandaSeleccionable = false;
    // With the sizer's target cleared, neither an element nor the band is selected while the
    // placement waits.
    m_sizer->SetTarget(nullptr);
    m_ui->PanelCelda->setCursor(Qt::DragCopyCursor);
}

void TFormConfCelda::ColocarPendiente(QPoint punto)
{
    // Requires m_pendiente >= 0, which the event filter checks before calling.
    QLabel* etiqueta = m_etiquetas[static_cast<std::size_t>(m_pendiente)];
    // An element deleted in this dialog keeps its size for the next one.
    if (!m_borrado[static_cast<std::size_t>(m_pendiente)])
        etiqueta->adjustSize();
    // The press point, in band coordinates, becomes the label's top-left corner.
    etiqueta->move(punto);
    etiqueta->show();
    Reiniciar();
}

void TFormConfCelda::Reiniciar()
{
    m_pendiente = -1;
    m_bandaSeleccionable = true;
    m_ui->PanelCelda->unsetCursor();
    // An exclusive group will not uncheck its checked button, so exclusivity is dropped around the
    // loop and then restored.
    m_campos->setExclusive(false);
    for (QAbstractButton* boton : m_campos->buttons())
        boton->setChecked(false);
    m_campos->setExclusive(true);
}

bool TFormConfCelda::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only a press on the band while a slot is pending is consumed; returning true keeps it from
    // the sizer. Every other event passes on.
    if (objeto == m_ui->PanelCelda && evento->type() == QEvent::MouseButtonPress
        && m_pendiente >= 0) {
        ColocarPendiente(static_cast<QMouseEvent*>(evento)->position().toPoint());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormConfCelda::mousePressEvent(QMouseEvent* evento)
{
    // A press on the dialog's background or its options panel.
    Reiniciar();
    QDialog::mousePressEvent(evento);
}

int TFormConfCelda::SlotDe(const QWidget* control) const
{
    // Gives -1 for null and for any widget that is not one of the slot labels, including the band.
    for (int i = 0; i < SlotsCelda; ++i)
        if (control != nullptr && m_etiquetas[static_cast<std::size_t>(i)] == control)
            return i;
    return -1;
}

int TFormConfCelda::SlotElegido() const
{
    const int slot = SlotDe(m_sizer->Target());
    // The sizer's target counts only when it is a slot label whose tag DatosCampo knows; otherwise
    // the font controls act on nothing.
    return slot >= 0 && DatosCampo(m_tags[static_cast<std::size_t>(slot)]) ? slot : -1;
}

void TFormConfCelda::SizerTargetChanging(QWidget* nuevo, bool& valido)
{
    // A null target is let through with valido left as the sizer passed it.
    if (nuevo == nullptr)
        return;
    if (nuevo == m_ui->PanelCelda) {
        // The band is refused while a placement is pending. The font controls are disabled whether
        // or not it is accepted.
        valido = m_bandaSeleccionable;
        for (QWidget* control : {static_cast<QWidget*>(m_ui->BFuente),
                                 static_cast<QWidget*>(m_ui->ComboFuente),
                                 static_cast<QWidget*>(m_ui->ComboTamano),
                                 static_cast<QWidget*>(m_ui->BBorrar)})
            control->setEnabled(false);
        return;
    }
    const int slot = SlotDe(nuevo);
    // A label is accepted only when its slot holds a nonzero field number.
    valido = slot >= 0 && m_tags[static_cast<std::size_t>(slot)] != 0;
}

void TFormConfCelda::SizerTargetChanged(QWidget* nuevo)
{
    const int slot = SlotElegido();
    const bool elemento = slot >= 0;
    // For a known element the font controls are enabled and show its font; for the band they are
    // disabled; any other target leaves them as they were.
    if (!elemento && nuevo != m_ui->PanelCelda)
        return;
    for (QWidget* control : {static_cast<QWidget*>(m_ui->BFuente),
                             static_cast<QWidget*>(m_ui->ComboFuente),
                             static_cast<QWidget*>(m_ui->ComboTamano),
                             static_cast<QWidget*>(m_ui->BBorrar)})
        control->setEnabled(elemento);
    if (elemento)
        MostrarFuenteEnCombos(FuenteQt(m_fuentes[static_cast<std::size_t>(slot)]));
}

void TFormConfCelda::MostrarFuenteEnCombos(const QFont& fuente)
{
    // Signals are blocked, so showing a font does not fire ComboFuenteChange or ComboTamanoChange
    // and rewrite the slot's font.
    const QSignalBlocker bloqueoNombre(m_ui->ComboFuente);
    const QSignalBlocker bloqueoTamano(m_ui->ComboTamano);
    m_ui->ComboFuente->setCurrentFont(fuente);
    m_ui->ComboTamano->setCurrentText(QString::number(fuente.pointSize()));
}

void TFormConfCelda::BFuenteClick()
{
    const int slot = SlotElegido();
    if (slot < 0)
        return;
    // This is a copy: FijarFuente fills it from the chosen font and AplicarFuente stores it, so a
    // cancelled dialog leaves the slot untouched.
    Fuente fuente = m_fuentes[static_cast<std::size_t>(slot)];
    bool aceptado = false;
    const QFont elegida = QFontDialog::getFont(&aceptado, FuenteQt(fuente), this);
    if (!aceptado)
        return;
    FijarFuente(fuente, elegida);
    AplicarFuente(slot, fuente);
    MostrarFuenteEnCombos(FuenteQt(fuente));
}

void TFormConfCelda::ComboFuenteChange()
{
    const int slot = SlotElegido();
    if (slot < 0)
        return;
    Fuente fuente = m_fuentes[static_cast<std::size_t>(slot)];
    // Only the family name changes; the size and colour stay as they were.
    CopiarTexto(fuente.Nombre, TextoAnsi(m_ui->ComboFuente->currentFont().family()));
    AplicarFuente(slot, fuente);
}

void TFormConfCelda::ComboTamanoChange()
{
    const int slot = SlotElegido();
    if (slot < 0)
        return;
    // A size being typed, or not a number, leaves the font as it is: a font
    // of size 0 could not be drawn nor read back from the file.
    bool numero = false;
    const int tamano = m_ui->ComboTamano->currentText().trimmed().toInt(&numero);
    // For example, "12" is applied, while "0", "250" and "1a" are ignored.
    if (!numero || tamano < TamanoMinimo || tamano > TamanoMaximo)
        return;
    Fuente fuente = m_fuentes[static_cast<std::size_t>(slot)];
    fuente.Tamano = tamano;
    AplicarFuente(slot, fuente);
}

void TFormConfCelda::BFuenteTextosClick()
{
    bool aceptado = false;
    const QFont elegida = QFontDialog::getFont(&aceptado, FuenteQt(m_fuenteTextos), this);
    if (!aceptado)
        return;
    // Only the dialog's copy changes here; the record receives it at OK.
    FijarFuente(m_fuenteTextos, elegida);
    m_ui->BFuenteTextos->setFont(FuenteQt(m_fuenteTextos));
}

void TFormConfCelda::BBorrarClick()
{
    const int slot = SlotDe(m_sizer->Target());
    if (slot < 0)
        return;
    m_etiquetas[static_cast<std::size_t>(slot)]->hide();
    // m_borrado makes the next placement in this slot keep the deleted label's size instead of
    // taking the caption's.
    m_borrado[static_cast<std::size_t>(slot)] = true;
    // The record loses the element at once, even if the dialog is then
    // cancelled.
    CopiarTexto(m_celda.Campos[slot], ".");
    // The band becomes the selection, which disables the font controls.
    m_sizer->SetTarget(m_ui->PanelCelda);
}

void TFormConfCelda::BDefectoClick()
{
    // Overwrites the record with the view's defaults at once, then rebuilds the sample from it
    // without creating new labels.
    ConfigCeldaDeVista(m_vista, m_celda);
    ConstruirCeldaMuestra(false);
}

void TFormConfCelda::BOKClick()
{
    Ui::TFormConfCelda& ui = *m_ui;
    ConfigCelda& c = m_celda;
    c.NumLineas = ui.SpinLineas->value();
    c.DesdeHora = ui.SpinDesde->value();
    c.HastaHora = ui.SpinHasta->value();
    const QWidget* banda = ui.PanelCelda;
    c.Alto = banda->height();
    // The band's current pixel size becomes the record's size, and the element rectangles below
    // are fitted into it.
    c.Ancho = banda->width();
    c.Lineas = ui.CBLineas->isChecked() ? 1 : 0;
    c.Borrador = ui.CBBorrador->isChecked() ? 1 : 0;
    c.Color = ui.CBColor->isChecked() ? 1 : 0;
    c.ListaProf = ui.CBListaProf->isChecked() ? 1 : 0;
    c.Comentarios = ui.CBComentarios->isChecked() ? 1 : 0;
    c.UnoSolo = ui.CBUnoSolo->isChecked() ? 1 : 0;
    c.AcumularGrupos = ui.CBAcumularGrupos->isChecked() ? 1 : 0;
    c.RepEnCadaCelda = ui.CBRepEnCadaCelda->isChecked() ? 1 : 0;
    c.FuenteTextos = m_fuenteTextos;

    // The shown elements, in slot order, fill the entries from the first.
    int k = 0;
    for (int i = 0; i < SlotsCelda; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const CampoCelda* campo = DatosCampo(m_tags[s]);
        // Hidden labels and unknown fields are skipped, so a deleted or never-placed slot leaves
        // no gap in the entries.
        if (!m_etiquetas[s]->isVisible() || !campo)
            continue;
        const QRect g = m_etiquetas[s]->geometry();
        // Right and bottom are left plus width and top plus height: a label at x=10 that is 30
        // wide is stored as 10..40.
        const std::int32_t rect[4] = {g.left(), g.top(), g.left() + g.width(),
                                      g.top() + g.height()};
        // An element the band was narrowed past is brought back inside it.
        const RectElemento r = ElementoEnBanda(rect, c.Ancho, c.Alto);
        CopiarTexto(c.Campos[k], campo->codigo);
        c.Posiciones[k][0] = r.x;
        c.Posiciones[k][1] = r.y;
        c.Posiciones[k][2] = r.x + r.ancho;
        c.Posiciones[k][3] = r.y + r.alto;
        c.FuentesLineas[k] = m_fuentes[s];
        ++k;
    }
    // The remaining entries get an empty code and the texts' font.
    for (; k < SlotsCelda; ++k) {
        CopiarTexto(c.Campos[k], "");
        c.FuentesLineas[k] = m_fuenteTextos;
    }
    // LimitarConfigCelda adjusts the record against NumHoras before the dialog is accepted.
    LimitarConfigCelda(c, NumHoras);
    accept();
}

bool EjecutarConfCelda(int vista, QWidget* padre)
{
    // An out-of-range vista opens nothing and returns false. Otherwise the dialog edits
    // ConfigCeldas[vista] in place.
    if (vista < 0 || vista >= NumConfigCeldas)
        return false;
    TFormConfCelda dialogo(ConfigCeldas[vista], vista, padre);
    return dialogo.exec() == QDialog::Accepted;
}
