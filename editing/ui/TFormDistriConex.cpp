/*
 * Draws the session grid of the connection under the connections table's cursor and runs the
 * panel's three buttons. Mostrar reads the connection number from the current record, looks it up
 * in VecConex and hands the number, row count and column count to RejillaConex::Fijar. Fijar
 * resizes the widget and asks for a repaint, and paintEvent asks CeldaDistriConex about each cell.
 * Each button handler that acts ends by calling Mostrar, so the grid, samples and flexible label
 * follow the record.
 */
#include "editing/ui/TFormDistriConex.h"

#include "ui_TFormDistriConex.h"

#include "editing/ColoresDatos.h"
#include "editing/DistriConex.h"
#include "editing/ui/TFormColor.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QPainter>

namespace {

// Side of one cell, in pixels.
constexpr int LadoCelda = 9;
// Width of the grid lines between and around cells, in pixels.
constexpr int Linea = 2;

} // namespace

RejillaConex::RejillaConex(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("DGConex"));
}

void RejillaConex::Fijar(int n, int filas, int columnas)
{
    m_conexion = n;
    m_filas = filas;
    m_columnas = columnas;
    // The widget's size follows the counts, so a new connection grows or shrinks the grid at once.
    resize(sizeHint());
    update();
}

QSize RejillaConex::sizeHint() const
{
    // Each cell takes its side plus one line, with a closing line at the end; 3 columns and 2 rows
    // give 3*11+2 = 35 by 2*11+2 = 24.
    return {m_columnas * (LadoCelda + Linea) + Linea, m_filas * (LadoCelda + Linea) + Linea};
}

void RejillaConex::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The background is filled darker first, so the gaps left between cells show as grid lines.
    pintor.fillRect(rect(), palette().color(QPalette::Window).darker(115));
    // No connection: only the background is drawn.
    if (m_conexion <= 0)
        return;
    for (int fila = 0; fila < m_filas; ++fila)
        for (int columna = 0; columna < m_columnas; ++columna) {
            const CeldaDistri celda = CeldaDistriConex(m_conexion, fila, columna);
            if (!celda.dibujar)
                continue;
            // Column c starts at 2 + c*11 and row f at 2 + f*11; column 1, row 0 gives a 9 by 9
            // square at (13, 2).
            QRect cuadro(Linea + columna * (LadoCelda + Linea), Linea + fila * (LadoCelda + Linea),
                         LadoCelda, LadoCelda);
            if (celda.unir)
                cuadro.setWidth(LadoCelda + Linea);
            pintor.fillRect(cuadro, ColorQt(celda.color));
        }
}

TFormDistriConex::TFormDistriConex(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                                   Interlocutor& usuario, QWidget* padre)
    : QWidget(padre), m_ui(std::make_unique<Ui::TFormDistriConex>()), m_dm(dm),
      m_servicios(servicios), m_usuario(usuario)
{
    m_ui->setupUi(this);
    TraducirFormulario(this);
    connect(m_ui->BActDistribSes, &QPushButton::clicked, this,
            &TFormDistriConex::BActDistribSesClick);
    connect(m_ui->BOtra, &QPushButton::clicked, this, &TFormDistriConex::BOtraClick);
    connect(m_ui->BColorConex, &QPushButton::clicked, this, &TFormDistriConex::BColorConexClick);
}

TFormDistriConex::~TFormDistriConex() = default;

RejillaConex* TFormDistriConex::Rejilla() const
{
    return m_ui->DGConex;
}

void TFormDistriConex::Mostrar()
{
    Cursor& conex = m_dm.TablaConex;
    m_ui->LFlexConex->clear();
    // n is 0 when the table is closed or has no current record.
    const int n = conex.Abierto() && conex.Fila() >= 0 ? NumeroConexRegistro(conex) : 0;
    if (n <= 0) {
        // Fijar(0, 0, 0) leaves a 2 by 2 background, and the listener is told -1 for "none shown".
        m_ui->DGConex->Fijar(0, 0, 0);
        if (AlMostrarConexion)
            AlMostrarConexion(-1);
        return;
    }
    m_ui->Draw3D8->show();
    // VecConex is indexed directly by the connection number.
    const RegConex& c = VecConex[n];
    const bool flexible = c.Flexible != 0;
    m_ui->BOtra->setVisible(flexible);
    if (flexible)
        m_ui->LFlexConex->setText(TextoQt(Traducir("SFlexible", "Flexible")));
    if (AlMostrarConexion)
        AlMostrarConexion(flexible ? 1 : 0);
    MostrarColores(LeerColoresRegistro(conex), m_ui->ShapeMuestraConex,
                   m_ui->ShapeMuestraSolidoConex);
    const int filas = c.Rejilla ? c.NumFilas : 0;
    // The columns run up to the last one used, not to NumColumnas; with no grid both counts are 0.
    const int columnas = c.Rejilla && c.NumColumnas > 0 ? UltimaColumnaConex(n) + 1 : 0;
    // One row more for the heading row; NumFilas 3 and a last used column of 5 give Fijar(n, 4,
    // 6), a 68 by 46 widget.
    m_ui->DGConex->Fijar(n, filas + 1, columnas);
    // Hidden when there is nothing to show, even though Fijar was given the heading row.
    m_ui->DGConex->setVisible(filas > 0 || columnas > 0);
}

void TFormDistriConex::BActDistribSesClick()
{
    ActualizarDistribucion(m_dm, m_servicios);
    Mostrar();
}

void TFormDistriConex::BOtraClick()
{
    Cursor& conex = m_dm.TablaConex;
    // Same guard as Mostrar: nothing to change without a connection.
    const int n = conex.Abierto() && conex.Fila() >= 0 ? NumeroConexRegistro(conex) : 0;
    if (n <= 0)
        return;
    OtraCombinacionConex(n, m_usuario);
    Mostrar();
}

void TFormDistriConex::BColorConexClick()
{
    Cursor& conex = m_dm.TablaConex;
    if (!conex.Abierto() || conex.Cuenta() == 0 || conex.Fila() < 0)
        return;
    // The colours before the dialog are kept, so that only a real change marks the data as
    // modified.
    const ColoresRegistro antes = LeerColoresRegistro(conex);
    ColoresRegistro colores = antes;
    const bool elegidos = ElegirColores(
        this, TextoQt(Traducir("SColorConexHor", "Color de la conexión en el horario")), colores);
    // The connections' colours are kept in the data file: other colours are
    // a change to save.
    if (elegidos && GrabarColoresRegistro(conex, colores.fondo, colores.estilo, colores.fuente)
        && (colores.fondo != antes.fondo || colores.estilo != antes.estilo
            || colores.fuente != antes.fuente))
        DatosModificados = true;
    // OK or not, the model's connection takes the record's colours.
    ColoresAConex(conex, NumeroConexRegistro(conex));
    Mostrar();
}
