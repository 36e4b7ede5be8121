/*
 * Shows, one at a time, the combinations of moves found for the session being placed, and lets the
 * user pick one. MostrarCambios runs the dialog modally and turns its result into the value the
 * caller receives. The navigation buttons change the global CombinacionActual, and each change
 * refills the grid and the valuation labels through ValorarCombinacion. "&Poner", "&No Poner" and
 * "&Parar" close the dialog, either directly or through the changes viewer, and their result
 * decides whether CombinacionActual is handed back.
 */
#include "engine/ui/TFormCambios.h"

#include "engine/ui/TFormVerCambios.h"

#include "engine/Combinaciones.h"
#include "engine/Valoracion.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/VentanaPrincipal.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Traduccion.h"

#include "ui_TFormCambios.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// Pixel widths, one per grid column; the array size ties the count to ColumnasCambios.
constexpr int AnchosColumnas[ColumnasCambios] = {30, 38, 39, 40, 39, 29, 26, 31, 92, 87};
constexpr int AltoFila = 18;
// Rows shown even when a combination moves fewer sessions.
constexpr int FilasVisibles = 19;

// The last combination the user can reach: never the scratch slot, even
// when the count is damaged.
int UltimaCombinacion()
{
    // Worked numbers: a count of 0 gives index 0, and a count of 5 gives index 4.
    return std::clamp(NumCombinaciones, 1, MaxCombinaciones) - 1;
}

} // namespace

int MostrarCambios(VentanaPrincipal& ventana)
{
    // Reset before the dialog is built, because its constructor already shows combination
    // CombinacionActual.
    CombinacionActual = 0;
    Interlocutor& usuario = ventana.Usuario();
    usuario.Estado(Traducir("STrabajando", " - Trabajando . . ."));
    int resultado = QDialog::Rejected;
    {
        // The inner scope destroys the busy guard and the dialog before the status line is
        // cleared.
        MientrasOcupado ocupado(usuario);
        TFormCambios dialogo(ventana);
        resultado = dialogo.exec();
    }
    usuario.Estado("");
    if (resultado == QDialog::Accepted)
        return CombinacionActual;
    // Accepted returns the index shown last; ResultadoParar (3) gives -2; Rejected, the close box
    // or any other code gives -1.
    return resultado == TFormCambios::ResultadoParar ? -2 : -1;
}

TFormCambios::TFormCambios(VentanaPrincipal& ventana)
    : QDialog(ventana.ComoPadre()), m_ui(std::make_unique<Ui::TFormCambios>()), m_ventana(ventana)
{
    m_ui->setupUi(this);
    connect(m_ui->BPrimera, &QPushButton::clicked, this, &TFormCambios::BPrimeraClick);
    connect(m_ui->BAnterior, &QPushButton::clicked, this, &TFormCambios::BAnteriorClick);
    connect(m_ui->BSiguiente, &QPushButton::clicked, this, &TFormCambios::BSiguienteClick);
    connect(m_ui->BUltima, &QPushButton::clicked, this, &TFormCambios::BUltimaClick);
    connect(m_ui->BVerCambios, &QPushButton::clicked, this, &TFormCambios::BVerCambiosClick);
    connect(m_ui->BSalvarEstado, &QPushButton::clicked, this, &TFormCambios::BSalvarEstadoClick);
    connect(m_ui->BPoner, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BNoPoner, &QPushButton::clicked, this, &QDialog::reject);
    // "&Parar" closes with the dialog's own code, which MostrarCambios maps to a stop of the run.
    connect(m_ui->BAlto, &QPushButton::clicked, this, [this] { done(ResultadoParar); });
    TraducirFormulario(this);

    // The translated captions are kept as prefixes, and numbers are appended to them later, so
    // this must follow TraducirFormulario.
    m_textoCombinaciones = m_ui->LCombinaciones->text();
    m_textoActual = m_ui->LActual->text();
    m_ui->LCombinaciones->setText(m_textoCombinaciones + QString::number(NumCombinaciones));

    QTableWidget* rejilla = m_ui->StringGridCambios;
    rejilla->setColumnCount(ColumnasCambios);
    QStringList titulos;
    for (const TituloColumna& t : TitulosCambios)
        titulos << TextoQt(Traducir(t.clave, t.porDefecto));
    rejilla->setHorizontalHeaderLabels(titulos);
    rejilla->verticalHeader()->hide();
    rejilla->verticalHeader()->setDefaultSectionSize(AltoFila);
    rejilla->horizontalHeader()->setMinimumSectionSize(10);
    for (int c = 0; c < ColumnasCambios; ++c)
        rejilla->setColumnWidth(c, AnchosColumnas[c]);
    ValorarCombinacion();
}

TFormCambios::~TFormCambios() = default;

void TFormCambios::ValorarCombinacion()
{
    const int k = CombinacionActual;
    QTableWidget* rejilla = m_ui->StringGridCambios;
    rejilla->clearContents();
    // Shown one-based: index 0 appears as 1.
    m_ui->LActual->setText(m_textoActual + QString::number(k + 1));

    const TextosValoracion t = ValoracionCombinacion(k);
    m_ui->labValor->setText(TextoQt(t.valor));
    m_ui->labHuecosp->setText(TextoQt(t.huecos));
    m_ui->labHuecospm->setText(TextoQt(t.huecosMedia));
    m_ui->labxp->setText(TextoQt(t.prohibidas));
    m_ui->labpp->setText(TextoQt(t.preferidas));
    m_ui->labAlter->setText(TextoQt(t.alternas));
    m_ui->labPonder->setText(TextoQt(t.ponderacion));

    // The grid grows with the combination so that every moved session is
    // listed, however many there are.
    const std::vector<FilaCambio> filas = FilasCombinacion(k);
    // Worked numbers: 4 moved sessions give 19 rows, 15 of them empty; 25 give 25 rows.
    // clearContents keeps the old row count, so the count is set each time.
    rejilla->setRowCount(std::max<int>(FilasVisibles, static_cast<int>(filas.size())));
    for (int f = 0; f < static_cast<int>(filas.size()); ++f)
        for (int c = 0; c < ColumnasCambios; ++c)
            rejilla->setItem(f, c, new QTableWidgetItem(TextoQt(filas[f][c])));
}

void TFormCambios::BPrimeraClick()
{
    CombinacionActual = 0;
    ValorarCombinacion();
}

void TFormCambios::BAnteriorClick()
{
    // Stops at the first combination; clicking there does nothing and causes no refill.
    if (CombinacionActual > 0) {
        --CombinacionActual;
        ValorarCombinacion();
    }
}

void TFormCambios::BSiguienteClick()
{
    // Stops at the last reachable combination, so the index never reaches the scratch slot.
    if (CombinacionActual < UltimaCombinacion()) {
        ++CombinacionActual;
        ValorarCombinacion();
    }
}

void TFormCambios::BUltimaClick()
{
    CombinacionActual = UltimaCombinacion();
    ValorarCombinacion();
}

void TFormCambios::BVerCambiosClick()
{
    // An acceptance in the viewer accepts the combination shown here, and its stop code stops the
    // run; any other result leaves this dialog open.
    const int resultado = VerCambios(this, TFormVerCambios::ModoCambios);
    if (resultado == QDialog::Accepted)
        accept();
    else if (resultado == TFormVerCambios::ResultadoAlto)
        done(ResultadoParar);
}

void TFormCambios::BSalvarEstadoClick()
{
    // The main window saves the state; this dialog stays open on the same combination.
    m_ventana.MSalvarestadoactualClick();
}
