/*
 * A dialog that edits the session at a timetable cell, or the free text stored there. It works
 * through globals it shares with the rest of the solution code: SesionCopiada, TextoLibreCopiado,
 * CamposSesion and ConexionEditada. The entry points EditarSesionCelda, EditarSesionFila and
 * EditarSesionMarco set SesionCopiada and TextoLibreCopiado before building the dialog. On first
 * show, PrepararEdicionSesion picks the tab, filters the lines table down to the session's
 * connection and selects the matching grid row. Most buttons first call ReasignarSesion and then
 * search, disaggregate or save, and refresh the labels through MostrarSesionEdicion.
 */
#include "solution/ui/TFormEditarSesion1.h"

#include "solution/ui/RejillaInforme.h"

#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TFormBuscarSesion.h"
#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"
#include "solution/EditarSesion.h"
#include "solution/EstadoSoluc.h"
#include "solution/Informes.h"
#include "solution/Primitivas.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Parametros.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"
#include "core/Traduccion.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "engine/CeldaConexion.h"
#include "engine/Colocar.h"
#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"
#include "tables/ui/ModeloTabla.h"

#include "ui_TFormEditarSesion1.h"

#include <QHeaderView>
#include <QLineEdit>

#include <array>
#include <cstring>

namespace {

// Trims, keeps four characters and trims again, so a space left at the cut is dropped: "abc def"
// gives "abc".
std::string Corto(const QString& texto)
{
    return TextoAnsi(texto.trimmed().left(4).trimmed());
}

// An index equal to Indeterminado, a negative one such as Ninguno, or one past the vector's count
// all give an empty text instead of reading the vector.
std::string AbrevReal(const RegEntidad* vec, int i)
{
    return i >= 0 && i < Indeterminado && i < CuentaDeVector(vec) ? std::string(TextoDe(vec[i].ABREV))
                                                                 : std::string();
}

// The box is cleared first, so a second call does not duplicate items. The blank first item lets
// the box be left empty, and entries with Id Ninguno are skipped.
void Abreviaturas(QComboBox& caja, const RegEntidad* vec)
{
    caja.clear();
    caja.addItem(QString());
    for (int e = 0; e < CuentaDeVector(vec); ++e)
        if (vec[e].Id != Ninguno)
            caja.addItem(TextoQt(TextoDe(vec[e].ABREV)));
}

// The reference-to-array parameter only accepts char[10] fields, which is the size of the
// CamposSesion fields passed to it.
void Poner(char (&campo)[10], const std::string& texto)
{
    CopiarTexto(campo, texto);
}

// The columns for the lines grid, in display order. Column N is always hidden, and the two
// flexible-connection columns are visible only when UsarConexFlex is nonzero.
std::vector<ColumnaDatos> ColumnasLineas()
{
    const auto col = [](const char* campo, const std::string& titulo, int ancho,
                        bool visible = true) {
        ColumnaDatos c;
        c.campo = campo;
        // The title is converted through QString, so it is stored in the std::string as UTF-8.
        c.titulo = TextoQt(titulo).toStdString();
        c.ancho = ancho;
        c.visible = visible;
        return c;
    };
    const bool flexible = UsarConexFlex != 0;
    return {col("N", Traducir("SNum", "Nº"), 4, false),
            col("ASIG", Traducir("SAsig", "Asig."), 5),
            col("GRUP", Traducir("SGrupo", "Grupo"), 5),
            col("PROF", Traducir("SProf", "Prof."), 5),
            col("AULA", Traducir("SAula", "Aula"), 5),
            col("NALUM", Traducir("SNalum", "Nº~Alum"), 4),
            col("NHORAS", Traducir("SNHor", "Nº~Hor"), 4),
            col("SESI", Traducir("SSesiones", "Sesiones"), 8),
            col("TIPO", Traducir("STipo", "Tipo"), 4),
            col("NCON", Traducir("SConex", "Conex"), 4),
            col("SESICON", Traducir("SSesiones", "Sesiones") + "~"
                               + Traducir("SConexion", "Conexión"), 8),
            col("NCONFLEX", Traducir("SConex", "Conex") + "~" + Traducir("SFlex", "Flex"), 4,
                flexible),
            col("NIVELCON", Traducir("SNivel", "Nivel") + "~" + Traducir("SCon", "Con")
                                + Traducir("SFlex", "Flex"), 4, flexible),
            col("EDIFICIO", Traducir("SEdif", "Edif"), 3)};
}

// The connection whose lines the grid of lines shows, Ninguno none.
int ConexionEditada = Ninguno;

} // namespace

TFormEditarSesion1::TFormEditarSesion1(TDataMod& dm, Interlocutor& usuario, const RegEntidad* vec,
                                       int entidad, int dia, int media, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormEditarSesion1>()), m_dm(dm),
      m_usuario(usuario), m_vec(vec), m_entidad(entidad), m_dia(dia), m_media(media)
{
    m_ui->setupUi(this);
    TraducirFormulario(this);
    Abreviaturas(*m_ui->wwDBLookupComboDlgProfesLib, VecProf);
    Abreviaturas(*m_ui->wwDBLookupComboDlgGruposLib, VecGrup);
    Abreviaturas(*m_ui->wwDBLookupComboDlgAulasLib, VecAula);
    Abreviaturas(*m_ui->wwDBLookupComboDlgProfesTexto, VecProf);
    Abreviaturas(*m_ui->wwDBLookupComboDlgGruposTexto, VecGrup);
    Abreviaturas(*m_ui->wwDBLookupComboDlgAulasTexto, VecAula);
    // Each box gets the data module's list for its type letter. The Lib boxes reassign a free
    // session; the Texto boxes belong to the free-text tab.
    for (const auto& [caja, tipo] : {std::pair{m_ui->wwDBLookupComboDlgProfesLib, 'P'},
                                     {m_ui->wwDBLookupComboDlgGruposLib, 'G'},
                                     {m_ui->wwDBLookupComboDlgAulasLib, 'U'},
                                     {m_ui->wwDBLookupComboDlgProfesTexto, 'P'},
                                     {m_ui->wwDBLookupComboDlgGruposTexto, 'G'},
                                     {m_ui->wwDBLookupComboDlgAulasTexto, 'U'}})
        FijarListaDatos(*caja, m_dm, tipo);
    // The five free-text lines all look up the same TablaTextosCelda list, on its TEXTO field.
    CajaBusqueda* textos[] = {m_ui->wwDBLookupComboDlgTexto1, m_ui->wwDBLookupComboDlgTexto2,
                              m_ui->wwDBLookupComboDlgTexto3, m_ui->wwDBLookupComboDlgTexto4,
                              m_ui->wwDBLookupComboDlgTexto5};
    for (CajaBusqueda* caja : textos)
        caja->FijarLista(m_dm.TablaTextosCelda,
                         {{"TEXTO", TextoQt(Traducir("STexto", "Texto")), 25, true}}, "TEXTO");
    Cursor& celdas = m_dm.TablaTextosCelda;
    // The table is opened only if it is not open yet. If it cannot be opened, the boxes keep only
    // their look-up list and get no drop-down values.
    if (celdas.Abierto() || celdas.Abrir()) {
        celdas.FijarIndice("TEXTO");
        // The values are collected once, in TEXTO index order, with a blank first entry, and the
        // same list is added to all five boxes.
        QStringList valores{QString()};
        for (celdas.Primero(); !celdas.Eof(); celdas.Siguiente())
            valores << TextoQt(celdas.Texto("TEXTO"));
        for (CajaBusqueda* caja : textos)
            caja->addItems(valores);
    }
    for (QComboBox* caja : textos) {
        // The limit of 25 matches the 25 characters that AnotarTexto and BOKTextosClick keep. When
        // editing finishes, the typed text is recorded in the table and the titles are reapplied.
        caja->lineEdit()->setMaxLength(25);
        connect(caja->lineEdit(), &QLineEdit::editingFinished, this, [this, caja] {
            AnotarTexto(*caja);
            TraducirEditarSesion();
        });
    }
    // The lines grid is read-only, and one whole row is selected at a time. A row change is what
    // loads a line into CamposSesion.
    m_ui->DBGridAsig->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->DBGridAsig->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->DBGridAsig->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->DBGridAsig->verticalHeader()->hide();
    m_ui->DGConex->horizontalHeader()->hide();
    m_ui->DGConex->verticalHeader()->hide();
    m_ui->DGConex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->DGConex->setMaximumHeight(90);

    connect(m_ui->BOtraSesion, &QPushButton::clicked, this, &TFormEditarSesion1::BOtraSesionClick);
    connect(m_ui->BLimpiar, &QPushButton::clicked, this, &TFormEditarSesion1::BLimpiarClick);
    connect(m_ui->BBuscaSesion, &QPushButton::clicked, this, &TFormEditarSesion1::BOtraAsigClick);
    connect(m_ui->BCerrar, &QPushButton::clicked, this, &TFormEditarSesion1::BCerrarClick);
    connect(m_ui->BDisgregar, &QPushButton::clicked, this, &TFormEditarSesion1::BDisgregarClick);
    connect(m_ui->BOKTextos, &QPushButton::clicked, this, &TFormEditarSesion1::BOKTextosClick);
    // Cancelling on the free-text tab closes the whole dialog as rejected.
    connect(m_ui->BCancelarTextos, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->BAyuda, &QPushButton::clicked, this, &TFormEditarSesion1::BAyudaClick);
    ActivarAyudaContexto(*this, 1115);
    // Switching to the free-text tab reapplies the look-up titles.
    connect(m_ui->PageControl, &QTabWidget::currentChanged, this, [this] {
        if (m_ui->PageControl->currentWidget() == m_ui->TabTextoLibre)
            TraducirEditarSesion();
    });
}

TFormEditarSesion1::~TFormEditarSesion1()
{
    // The grid is detached before the model is destroyed, so the view never holds a freed model.
    // The filter is removed because TablaAsigEditSes belongs to the shared data module.
    m_ui->DBGridAsig->setModel(nullptr);
    m_modelo.reset();
    Cursor& lineas = m_dm.TablaAsigEditSes;
    lineas.QuitarFiltro();
}

void TFormEditarSesion1::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Preparation runs only on the first show, after the widgets are laid out. The titles are
    // reapplied on every show.
    if (!m_preparado) {
        m_preparado = true;
        PrepararEdicionSesion();
    }
    TraducirEditarSesion();
}

void TFormEditarSesion1::TraducirEditarSesion()
{
    // The titles come from Traducir each time, so they follow the current language whenever this
    // is called.
    const QString prof = TextoQt(Traducir("SListaProf", "Lista de profesores"));
    const QString grup = TextoQt(Traducir("SListaGrup", "Lista de grupos"));
    const QString aula = TextoQt(Traducir("SListaAulas", "Lista de aulas"));
    m_ui->wwDBLookupComboDlgProfesLib->FijarTitulo(prof);
    m_ui->wwDBLookupComboDlgProfesTexto->FijarTitulo(prof);
    m_ui->wwDBLookupComboDlgGruposLib->FijarTitulo(grup);
    m_ui->wwDBLookupComboDlgGruposTexto->FijarTitulo(grup);
    m_ui->wwDBLookupComboDlgAulasLib->FijarTitulo(aula);
    m_ui->wwDBLookupComboDlgAulasTexto->FijarTitulo(aula);
    const QString texto = TextoQt(Traducir("STexto", "Texto"));
    for (CajaBusqueda* caja : {m_ui->wwDBLookupComboDlgTexto1, m_ui->wwDBLookupComboDlgTexto2,
                               m_ui->wwDBLookupComboDlgTexto3, m_ui->wwDBLookupComboDlgTexto4,
                               m_ui->wwDBLookupComboDlgTexto5})
        caja->FijarTitulo(texto);
}

void TFormEditarSesion1::PrepararEdicionSesion()
{
    Cursor& lineas = m_dm.TablaAsigEditSes;
    if (!lineas.Abierto())
        lineas.Abrir();
    // While m_preparando is set, the currentRowChanged handler returns at once. This keeps the row
    // selected below from overwriting CamposSesion.
    m_preparando = true;
    lineas.FijarIndice("N");
    // The model and its connections are created only on the first call; later calls, such as from
    // BOtraAsigClick, reuse them and only change the filter.
    if (!m_modelo) {
        m_modelo = std::make_unique<ModeloTabla>(lineas, ColumnasLineas());
        m_ui->DBGridAsig->setModel(m_modelo.get());
        // The default column width is six widths of the letter 'O', and the row height is the font
        // height plus 4.
        const int letra = m_ui->DBGridAsig->fontMetrics().horizontalAdvance(QLatin1Char('O'));
        m_ui->DBGridAsig->horizontalHeader()->setDefaultSectionSize(letra * 6);
        m_ui->DBGridAsig->verticalHeader()->setDefaultSectionSize(
            m_ui->DBGridAsig->fontMetrics().height() + 4);
        // Every new range of lines gives the columns their default width
        // again: the titles are kept whole each time.
        TitulosEnteros(*m_ui->DBGridAsig);
        connect(m_modelo.get(), &QAbstractItemModel::modelReset, this,
                [this] { TitulosEnteros(*m_ui->DBGridAsig); });
        connect(m_ui->DBGridAsig->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& actual) {
                    // Only rows picked by the user load a line: the cursor moves to the grid row,
                    // and DataSourceAsigEditSesDataChange copies its fields.
                    if (m_preparando || !actual.isValid())
                        return;
                    m_dm.TablaAsigEditSes.IrAFila(actual.row());
                    DataSourceAsigEditSesDataChange();
                });
    }
    m_sesion = SesionCopiada;
    // A copied free text opens the text tab. Otherwise the session tab opens, and when no session
    // is copied, CamposSesion is reset to its defaults.
    if (TextoLibreCopiado >= 0) {
        m_ui->PageControl->setCurrentWidget(m_ui->TabTextoLibre);
        MostrarTextosLibres();
    } else {
        m_ui->PageControl->setCurrentWidget(m_ui->TabSesion);
        if (m_sesion < 0)
            CamposSesion = RegCamposSesion{};
        MostrarSesionEdicion();
    }
    const RegSesion* s = m_sesion >= 0 && m_sesion <= UltimaSesion ? PtrSesion(m_sesion) : nullptr;
    const RegAsig* linea = s && s->Asig >= 0 && s->Asig < Indeterminado ? PtrAsig(s->Asig) : nullptr;
    // With no valid session or no valid line, every row is filtered out, and the dialog falls back
    // to the free-text tab with focus on the first line.
    if (!s || !linea) {
        lineas.FijarFiltro([](const FilaTabla&) { return false; });
        m_ui->PageControl->setCurrentWidget(m_ui->TabTextoLibre);
        MostrarTextosLibres();
        m_ui->wwDBLookupComboDlgTexto1->setFocus();
        m_preparando = false;
        return;
    }
    ActualizarCeldasConex(s->NConFlex, ParteSinCelda::Saltar);
    const int id = linea->Id;
    ConexionEditada = Ninguno;
    // A flexible connection takes precedence over a plain one, and without either only rows with
    // the line's own ID stay. For example, NCONFLEX Ninguno and NCON 3 keep the rows whose NCON is
    // 3, and ConexionEditada becomes 3 for DibujarConex.
    if (linea->NCONFLEX != Ninguno) {
        const int n = linea->NCONFLEX;
        ConexionEditada = n;
        lineas.FijarFiltro([n](const FilaTabla& f) { return f.Numero("NCONFLEX") == n; });
    } else if (linea->NCON != Ninguno) {
        const int n = linea->NCON;
        ConexionEditada = n;
        lineas.FijarFiltro([n](const FilaTabla& f) { return f.Numero("NCON") == n; });
    } else {
        lineas.FijarFiltro([id](const FilaTabla& f) { return f.Numero("ID") == id; });
    }
    m_ui->DBGridAsig->show();
    m_ui->DGConex->show();
    DibujarConex();
    // The row of the session shown: same subject and group, and teacher and
    // room equal or patterns.
    const auto igual = [](const std::string& campo, const char* valor) {
        return campo.find('*') != std::string::npos || campo == valor;
    };
    // fila counts the rows as the cursor walks the filtered table, and that count is used as the
    // grid row to select. The first match wins.
    int fila = 0;
    for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente(), ++fila)
        if (lineas.Texto("ASIG") == CamposSesion.Asig && lineas.Texto("GRUP") == CamposSesion.Grup
            && igual(lineas.Texto("PROF"), CamposSesion.Prof)
            && igual(lineas.Texto("AULA"), CamposSesion.Aula)) {
            m_ui->DBGridAsig->selectRow(fila);
            break;
        }
    m_preparando = false;
}

void TFormEditarSesion1::MostrarSesionEdicion()
{
    // The status shown by m_usuario reflects the copied session if there is one, else the copied
    // free text.
    if (SesionCopiada >= 0)
        m_usuario.Estado(SeleccionarSesion(SesionCopiada));
    else if (TextoLibreCopiado >= 0)
        m_usuario.Estado(SeleccionarTextoLibre(TextoLibreCopiado));
    m_ui->labNomAsg->setText(TextoQt(TextoDe(CamposSesion.Asig)));
    m_ui->labProf->setText(TextoQt(TextoDe(CamposSesion.Prof)));
    m_ui->labGrup->setText(TextoQt(TextoDe(CamposSesion.Grup)));
    m_ui->labAula->setText(TextoQt(TextoDe(CamposSesion.Aula)));
    m_ui->labSesion->setText(TextoQt(TextoDe(CamposSesion.Sesion)));
    m_ui->labTipo->setText(TextoQt(TextoDe(CamposSesion.Tipo)));
    m_ui->labProfVar->setText(TextoQt(TextoDe(CamposSesion.ProfIndet)));
    m_ui->labAulaVar->setText(TextoQt(TextoDe(CamposSesion.AulaPatron)));
    const RegSesion* s = m_sesion >= 0 && m_sesion <= UltimaSesion ? PtrSesion(m_sesion) : nullptr;
    // The position text is shown only when m_sesion names a valid session.
    m_ui->labdh->setText(s ? TextoQt(TextoDe(CamposSesion.TextoPosicion)) : QString());
    // The reassignment boxes are enabled only for a session with a negative Posicion. These are
    // the same sessions that ReasignarSesion acts on.
    const bool libre = s && s->Posicion < 0;
    m_ui->wwDBLookupComboDlgProfesLib->setCurrentText(
        s ? TextoQt(AbrevReal(VecProf, s->ProfReasig)) : QString());
    m_ui->wwDBLookupComboDlgGruposLib->setCurrentText(
        s ? TextoQt(AbrevReal(VecGrup, s->GrupReasig)) : QString());
    m_ui->wwDBLookupComboDlgAulasLib->setCurrentText(
        s ? TextoQt(AbrevReal(VecAula, s->AulaReasig)) : QString());
    for (QComboBox* caja : {m_ui->wwDBLookupComboDlgProfesLib, m_ui->wwDBLookupComboDlgGruposLib,
                            m_ui->wwDBLookupComboDlgAulasLib})
        caja->setEnabled(libre);
    if (s) {
        // The title marks a disaggregated session when MarcaRegen is set, and is followed by the
        // sesion text of part 0 from FilaDeParte.
        const std::string titulo = s->MarcaRegen
                                       ? Traducir("SSesActDisg",
                                                  "Sesión actual disgregada - Duración :")
                                       : Traducir("SSesAct", "Sesión actual - Duración :");
        m_ui->labses->setText(TextoQt(titulo + " " + FilaDeParte(m_sesion, 0).sesion));
    } else {
        m_ui->labses->clear();
    }
    m_ui->BDisgregar->setEnabled(s && PuedeDisgregarse(m_sesion));
}

void TFormEditarSesion1::MostrarTextosLibres()
{
    // Only -1 asks for a new slot. Any negative value left after that, including a failed request,
    // warns about the limit and resets the value to -1.
    if (TextoLibreCopiado == -1)
        TextoLibreCopiado = NuevoTextoLibre();
    if (TextoLibreCopiado < 0) {
        AvisarLimiteTextosLibres(m_usuario);
        TextoLibreCopiado = -1;
        return;
    }
    m_usuario.Estado(SeleccionarTextoLibre(TextoLibreCopiado));
    const RegTextoLibre* texto = PtrTextoLibre(TextoLibreCopiado);
    if (!texto)
        return;
    QComboBox* textos[] = {m_ui->wwDBLookupComboDlgTexto1, m_ui->wwDBLookupComboDlgTexto2,
                           m_ui->wwDBLookupComboDlgTexto3, m_ui->wwDBLookupComboDlgTexto4,
                           m_ui->wwDBLookupComboDlgTexto5};
    // Only the first LineasTextoLibre boxes are filled from the record's Textos.
    for (int k = 0; k < LineasTextoLibre; ++k)
        textos[k]->setCurrentText(TextoQt(TextoDe(texto->Textos[k])));
    m_ui->wwDBLookupComboDlgProfesTexto->setCurrentText(TextoQt(TextoDe(texto->Prof)));
    m_ui->wwDBLookupComboDlgGruposTexto->setCurrentText(TextoQt(TextoDe(texto->Grup)));
    m_ui->wwDBLookupComboDlgAulasTexto->setCurrentText(TextoQt(TextoDe(texto->Aula)));
    // When the dialog was opened from a teacher, group or room timetable, that entity's box is set
    // to its own abbreviation, over the value stored in the text record.
    QComboBox* propia = m_vec == VecProf   ? m_ui->wwDBLookupComboDlgProfesTexto
                        : m_vec == VecGrup ? m_ui->wwDBLookupComboDlgGruposTexto
                        : m_vec == VecAula ? m_ui->wwDBLookupComboDlgAulasTexto
                                           : nullptr;
    if (propia && m_entidad >= 0 && m_entidad < CuentaDeVector(m_vec))
        propia->setCurrentText(TextoQt(TextoDe(m_vec[m_entidad].ABREV)));
}

bool TFormEditarSesion1::ReasignarSesion()
{
    int resultado = 0;
    const RegSesion* s = m_sesion >= 0 && m_sesion <= UltimaSesion ? PtrSesion(m_sesion) : nullptr;
    // Only a free session (negative Posicion) is reassigned from the Lib boxes. Otherwise
    // resultado stays 0, and the call counts as a success.
    if (s && s->Posicion < 0)
        resultado = ::ReasignarSesion(m_sesion,
                                      Corto(m_ui->wwDBLookupComboDlgProfesLib->currentText()),
                                      Corto(m_ui->wwDBLookupComboDlgGruposLib->currentText()),
                                      Corto(m_ui->wwDBLookupComboDlgAulasLib->currentText()),
                                      m_usuario);
    // A leading '.' in the session field is turned into an empty field.
    if (CamposSesion.Sesion[0] == '.')
        CamposSesion.Sesion[0] = 0;
    // Tipo is read back from its label: the first four characters, trimmed.
    Poner(CamposSesion.Tipo, TextoAnsi(m_ui->labTipo->text().left(4).trimmed()));
    return resultado >= 0;
}

void TFormEditarSesion1::BCerrarClick()
{
    ReasignarSesion();
    // The reassignment result is ignored here. When a subject is set, the session is searched
    // again from CamposSesion, and m_sesion changes only on a hit.
    if (m_sesion >= 0 && CamposSesion.Asig[0]) {
        const int hallada = BuscarSesion(m_sesion, m_usuario);
        if (hallada >= 0)
            m_sesion = hallada;
    }
    if (const RegSesion* s = m_sesion >= 0 ? PtrSesion(m_sesion) : nullptr) {
        bool indeterminado = false;
        int q = m_sesion;
        // Walks the session's ring of parts through Siguiente. It stops on a null part, when it
        // gets back to m_sesion, or after CapSesion steps.
        for (int n = 0; n < CapSesion; ++n) {
            RegSesion* p = PtrSesion(q);
            if (!p)
                break;
            // A part with a real line whose Prof is Indeterminado and which has no real assigned
            // teacher flags the session. AsignarProfIndet then runs once, for the whole session.
            if (p->Asig >= 0 && p->Asig < Indeterminado) {
                if (p->ProfAsignado < 0)
                    p->ProfAsignado = Ninguno;
                if (p->Prof == Indeterminado
                    && !(p->ProfAsignado >= 0 && p->ProfAsignado < Indeterminado))
                    indeterminado = true;
            }
            q = p->Siguiente;
            if (q == m_sesion)
                break;
        }
        if (indeterminado)
            AsignarProfIndet(m_sesion, 0);
        (void)s;
    }
    // Result code 2 is distinct from QDialog's Accepted (1) and Rejected (0).
    done(2);
}

void TFormEditarSesion1::BOtraSesionClick()
{
    if (!ReasignarSesion())
        return;
    // There is nothing to search for when the subject, teacher, group and room fields are all
    // empty.
    if (!CamposSesion.Asig[0] && !CamposSesion.Prof[0] && !CamposSesion.Grup[0]
        && !CamposSesion.Aula[0])
        return;
    // The search starts at m_sesion, or at 0 when it is negative. On a miss, a session equal to
    // m_sesion is tried. On a hit, a session equal to the one found is preferred over it.
    int resultado = BuscarSesion(std::max(m_sesion, 0), m_usuario);
    if (resultado < 0) {
        resultado = BuscarSesionIgual(m_sesion);
    } else {
        m_sesion = resultado;
        if (const int igual = BuscarSesionIgual(resultado); igual >= 0)
            resultado = igual;
    }
    if (resultado >= 0)
        m_sesion = resultado;
    SesionCopiada = m_sesion;
    MostrarSesionEdicion();
}

void TFormEditarSesion1::BOtraAsigClick()
{
    if (!ReasignarSesion())
        return;
    TFormBuscarSesion buscar(this);
    buscar.FijarListas(m_dm);
    if (buscar.exec() != QDialog::Accepted)
        return;
    // CamposSesion is overwritten before the empty check, so on an empty search it keeps the empty
    // values.
    Poner(CamposSesion.Asig, buscar.Asig());
    Poner(CamposSesion.Prof, buscar.Prof());
    Poner(CamposSesion.Grup, buscar.Grup());
    Poner(CamposSesion.Aula, buscar.Aula());
    Poner(CamposSesion.Sesion, buscar.Sesion());
    if (!CamposSesion.Asig[0] && !CamposSesion.Prof[0] && !CamposSesion.Grup[0]
        && !CamposSesion.Aula[0])
        return;
    // If the search misses, the current session is used. Either way, editing moves on to the next
    // part in its ring through Siguiente.
    const int hallada = BuscarSesion(std::max(m_sesion, 0), m_usuario);
    const int sesion = hallada >= 0 ? hallada : m_sesion;
    if (sesion >= 0 && sesion <= UltimaSesion)
        m_sesion = PtrSesion(sesion)->Siguiente;
    SesionCopiada = m_sesion;
    // Clearing TextoLibreCopiado makes PrepararEdicionSesion open the session tab for the part
    // just found.
    TextoLibreCopiado = -1;
    PrepararEdicionSesion();
}

void TFormEditarSesion1::BLimpiarClick()
{
    ReasignarSesion();
    // The three session globals are reset together. The key fields are emptied, but Sesion and
    // Tipo are kept.
    SesionSeleccionada = m_sesion = SesionCopiada = -1;
    for (char* campo : {CamposSesion.Asig, CamposSesion.Prof, CamposSesion.Grup, CamposSesion.Aula,
                        CamposSesion.ProfIndet, CamposSesion.AulaPatron})
        campo[0] = 0;
    MostrarSesionEdicion();
    m_ui->DBGridAsig->hide();
    m_ui->DGConex->hide();
}

void TFormEditarSesion1::BDisgregarClick()
{
    if (!ReasignarSesion())
        return;
    // The connection grid is redrawn before the labels, because disaggregation changes the parts.
    DisgregarSesion(m_sesion);
    DibujarConex();
    MostrarSesionEdicion();
}

void TFormEditarSesion1::BAyudaClick()
{
    MostrarAyudaContexto(this, ContextoAyuda(this));
}

void TFormEditarSesion1::BOKTextosClick()
{
    QComboBox* cajas[] = {m_ui->wwDBLookupComboDlgTexto1, m_ui->wwDBLookupComboDlgTexto2,
                          m_ui->wwDBLookupComboDlgTexto3, m_ui->wwDBLookupComboDlgTexto4,
                          m_ui->wwDBLookupComboDlgTexto5};
    std::array<std::string, LineasTextoLibre> textos;
    for (int k = 0; k < LineasTextoLibre; ++k) {
        // Each line is recorded in the cell-text list before it is saved, and is cut to 25
        // characters.
        AnotarTexto(*cajas[k]);
        textos[static_cast<std::size_t>(k)] = TextoAnsi(cajas[k]->currentText().left(25));
    }
    // The cell index is the half-hour slot of the week. For example, dia 2, NumHoras 6 and media 5
    // give 2*12+5 = 29.
    const int celda = m_dia * 2 * NumHoras + m_media;
    const int slot = GuardarTextoLibre(TextoLibreCopiado, celda, textos,
                                       Corto(m_ui->wwDBLookupComboDlgProfesTexto->currentText()),
                                       Corto(m_ui->wwDBLookupComboDlgGruposTexto->currentText()),
                                       Corto(m_ui->wwDBLookupComboDlgAulasTexto->currentText()),
                                       m_usuario);
    // On a negative slot the dialog stays as it is. Otherwise the returned slot becomes the copied
    // text, and it is shown again.
    if (slot < 0)
        return;
    TextoLibreCopiado = slot;
    MostrarTextosLibres();
}

void TFormEditarSesion1::AnotarTexto(QComboBox& caja)
{
    const std::string texto = TextoAnsi(caja.currentText().left(25).trimmed());
    // Empty or all-space texts are not added to the list.
    if (texto.empty())
        return;
    m_dm.AnotarValores(m_dm.TablaTextosCelda, "TEXTO", {texto});
}

void TFormEditarSesion1::DataSourceAsigEditSesDataChange()
{
    Cursor& lineas = m_dm.TablaAsigEditSes;
    Poner(CamposSesion.Asig, lineas.Texto("ASIG"));
    Poner(CamposSesion.Prof, lineas.Texto("PROF"));
    Poner(CamposSesion.Grup, lineas.Texto("GRUP"));
    Poner(CamposSesion.Aula, lineas.Texto("AULA"));
    // Only the first character of SESI is kept as the session. The search then runs from session 0
    // with the row's fields, and its result, even a negative one, becomes the copied session.
    Poner(CamposSesion.Sesion, lineas.Texto("SESI").substr(0, 1));
    Poner(CamposSesion.Tipo, lineas.Texto("TIPO"));
    m_sesion = BuscarSesion(0, m_usuario);
    SesionCopiada = m_sesion;
    MostrarSesionEdicion();
}

void TFormEditarSesion1::DibujarConex()
{
    QTableWidget& rejilla = *m_ui->DGConex;
    rejilla.clear();
    const RegSesion* s = m_sesion >= 0 && m_sesion <= UltimaSesion ? PtrSesion(m_sesion) : nullptr;
    if (!s) {
        rejilla.setRowCount(0);
        rejilla.setColumnCount(0);
        return;
    }
    const auto pintar = [&](int fila, int columna, const QColor& color) {
        auto* celda = new QTableWidgetItem;
        celda->setBackground(color);
        rejilla.setItem(fila, columna, celda);
    };
    const QColor blanco(Qt::white);
    // Without a connection, the grid has one row and one 18-pixel column for each session with the
    // same line, in index order. Each column is coloured by its subject name, or white when NomAsg
    // is out of range.
    if (ConexionEditada == Ninguno || ConexionEditada < 1) {
        // One column per part of the line, in index order.
        std::vector<int> partes;
        for (int i = 0; i <= UltimaSesion; ++i)
            if (VecSesion[i].Asig == s->Asig)
                partes.push_back(i);
        rejilla.setRowCount(1);
        rejilla.setColumnCount(static_cast<int>(partes.size()));
        for (std::size_t k = 0; k < partes.size(); ++k) {
            const RegSesion& p = VecSesion[partes[k]];
            const bool real = p.NomAsg >= 0 && p.NomAsg < NumNomAsg;
            pintar(0, static_cast<int>(k), real ? ColorQt(VecNomAsg[p.NomAsg].COLORFONDO) : blanco);
            rejilla.setColumnWidth(static_cast<int>(k), 18);
        }
        return;
    }
    // A connection is drawn only when VecConex exists, the index is below 1000 and the connection
    // has a Rejilla.
    const RegConex* conex = VecConex && ConexionEditada < 1000 ? &VecConex[ConexionEditada] : nullptr;
    if (!conex || !conex->Rejilla) {
        rejilla.setRowCount(0);
        return;
    }
    // Columns run up to the last one holding a real line, plus one. For example, real lines in
    // columns 0 and 2 give columnas 3, and the grid gets 4 columns.
    int columnas = 0;
    for (int f = 0; f < conex->NumFilas; ++f)
        for (int c = 0; c < conex->NumColumnas; ++c)
            if (const RegCeldaConex* celda = PtrCeldaConex(ConexionEditada, f, c);
                celda && celda->Asig >= 0 && celda->Asig < Indeterminado)
                columnas = std::max(columnas, c + 1);
    rejilla.setRowCount(conex->NumFilas + 1);
    rejilla.setColumnCount(columnas + 1);
    for (int c = 0; c <= columnas; ++c) {
        rejilla.setColumnWidth(c, 12);
        // Row 0 of the grid reads the marker row at index NumFilas. It is gray when that cell is
        // missing or its Duracion is 255, white for an odd Duracion and black for an even one. For
        // example, 3 gives white and 2 gives black.
        const RegCeldaConex* marca = PtrCeldaConex(ConexionEditada, conex->NumFilas, c);
        const bool vacia = !marca || marca->Duracion == 255;
        pintar(0, c, vacia ? QColor(Qt::gray) : (marca->Duracion % 2 ? blanco : QColor(Qt::black)));
        for (int f = 0; f < conex->NumFilas; ++f) {
            const RegCeldaConex* celda = PtrCeldaConex(ConexionEditada, f, c);
            const RegAsig* linea = celda && celda->Asig >= 0 && celda->Asig < Indeterminado
                                       ? PtrAsig(celda->Asig)
                                       : nullptr;
            const int nomAsg = linea ? linea->IdxNomAsg : -1;
            // The connection rows are shifted down by one under the marker row. Each one is
            // coloured by the subject name of its line, or white.
            pintar(f + 1, c,
                   nomAsg >= 0 && nomAsg < NumNomAsg ? ColorQt(VecNomAsg[nomAsg].COLORFONDO)
                                                     : blanco);
        }
    }
}

void EditarSesionCelda(TDataMod& dm, Interlocutor& usuario, const RegEntidad* vec, int entidad,
                       int dia, int media, QWidget* padre)
{
    // The entity, the day and the half-hour must fall inside the week's cells; otherwise nothing
    // opens.
    if (!vec || entidad < 0 || entidad >= CuentaDeVector(vec) || dia < 0 || media < 0
        || dia * CeldasDia() + media >= CeldasSemana())
        return;
    const int c = dia * CeldasDia() + media;
    // The part is read from the entity's Celdas for that cell. A missing array or an out-of-range
    // value counts as an empty cell.
    int parte = vec[entidad].Celdas ? vec[entidad].Celdas[c] : -1;
    if (parte < 0 || parte > UltimaSesion)
        parte = -1;
    // On an empty cell, a copied session that has no position (negative Posicion) is kept for
    // editing instead.
    if (parte == -1 && SesionCopiada >= 0 && SesionCopiada <= UltimaSesion
        && PtrSesion(SesionCopiada)->Posicion < 0)
        parte = SesionCopiada;
    SesionCopiada = parte;
    // The free text for the same cell and entity is looked up, so the dialog can open on either
    // tab.
    TextoLibreCopiado = BuscarTextoLibre(dia, media, vec, entidad);
    TFormEditarSesion1 editor(dm, usuario, vec, entidad, dia, media, padre);
    editor.exec();
}

void EditarSesionFila(TDataMod& dm, Interlocutor& usuario, const RegEntidad* vec, int entidad,
                      int parte, QWidget* padre)
{
    if (parte < 0 || parte > UltimaSesion)
        return;
    SesionCopiada = parte;
    TextoLibreCopiado = -1;
    // Day and half-hour are 0 here, because the dialog is opened for a row rather than a cell.
    TFormEditarSesion1 editor(dm, usuario, vec, entidad, 0, 0, padre);
    editor.exec();
    // Then the row is copied, as the Copy row command does.
    SesionCopiada = parte;
    TextoLibreCopiado = -1;
    SeleccionarSesion(parte);
}

void EditarSesionMarco(TMarcoSoluc& marco, TDataMod& dm, Interlocutor& usuario, int dia, int celda,
                       int entidad)
{
    if (!marco.EsPaginaHorario())
        return;
    RejillaSoluc* rejilla = marco.RejillaActual();
    // The current grid is disabled while the modal editor is open, and the timetable summary is
    // refreshed after it closes.
    if (rejilla)
        rejilla->setEnabled(false);
    EditarSesionCelda(dm, usuario, marco.VectorActual(), entidad, dia, celda, &marco);
    if (rejilla)
        rejilla->setEnabled(true);
    MostrarResumenHorario(marco.Ventana(), marco.InfoSesion());
}
