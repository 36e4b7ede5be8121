#include "core/ui/TFormCambioIdioma.h"

#include "core/ui/EntradaAnsi.h"
#include "core/ui/TextoQt.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/PalabrasImpresion.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include "ui_TFormCambioIdioma.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

TFormCambioIdioma::TFormCambioIdioma(Interlocutor& usuario, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormCambioIdioma>()), m_usuario(usuario)
{
    m_ui->setupUi(this);
    // F1: the help of the program's languages and texts.
    ActivarAyudaContexto(*this, ContextoAyudaIdiomas);
    TraducirFormulario(this);

    TraducirTitulosYDias();
    // The file is judged once, here: a file whose words could not be saved
    // is told about before anything is typed.
    JuzgarFicheroPalabras(m_juicio, m_usuario);
    // The boxes show the words in use: the configuration file's, which need
    // not be the language file's, so that an OK with nothing typed leaves
    // the printed words as they were.
    m_palabras = PalabrasEnUso();
    m_dias = DiasEnUso();
    m_ui->EdHorario->setText(TextoQt(m_palabras[0]));
    m_ui->EdProf->setText(TextoQt(m_palabras[1]));
    m_ui->EdGrup->setText(TextoQt(m_palabras[2]));
    m_ui->EdAula->setText(TextoQt(m_palabras[3]));

    // What is typed is kept as Windows-1252 text, each cell and box no
    // longer than the word it holds.
    const AvisoEntrada avisar = [this](const std::string& mensaje) {
        m_usuario.Avisar(Titulo::Atencion, mensaje);
    };
    m_ui->OvcTableDias->setItemDelegate(new DelegadoAnsi(
        [](int) { return static_cast<int>(MaxPalabraImpresion); }, avisar, m_ui->OvcTableDias));
    m_ui->OvcTableHoras->setItemDelegate(
        new DelegadoAnsi([](int columna) { return static_cast<int>(MaxCeldaHoras(columna)); },
                         avisar, m_ui->OvcTableHoras));
    for (auto [etiqueta, caja] :
         {std::pair{m_ui->LabelHorario, m_ui->EdHorario}, std::pair{m_ui->LabelProf, m_ui->EdProf},
          std::pair{m_ui->LabelGrup, m_ui->EdGrup}, std::pair{m_ui->LabelAula, m_ui->EdAula}})
        ProtegerLinea(*caja, TextoAnsi(etiqueta->text().remove(QLatin1Char(':'))), avisar);
    // Return in the tables goes on to the next cell, never to OK.
    IntroComoTabEnRejilla(*m_ui->OvcTableDias);
    IntroComoTabEnRejilla(*m_ui->OvcTableHoras);
    MostrarTablas();

    connect(m_ui->OvcTableDias, &QTableWidget::itemChanged, this,
            &TFormCambioIdioma::OvcTableDiasChange);
    connect(m_ui->OvcTableHoras, &QTableWidget::itemChanged, this,
            &TFormCambioIdioma::OvcTableHorasChange);
    connect(m_ui->BOK, &QPushButton::clicked, this, &TFormCambioIdioma::BOKClick);
}

TFormCambioIdioma::~TFormCambioIdioma() = default;

void TFormCambioIdioma::MostrarTablas()
{
    QTableWidget* dias = m_ui->OvcTableDias;
    const QSignalBlocker bloqueoDias(dias);
    dias->setRowCount(7);
    for (int d = 0; d < 7; ++d)
        dias->setItem(d, 0, new QTableWidgetItem(TextoQt(TextoDe(NombresDias[d]))));

    QTableWidget* horas = m_ui->OvcTableHoras;
    const QSignalBlocker bloqueoHoras(horas);
    horas->setRowCount(NumFilasHoras);
    for (int fila = 0; fila < NumFilasHoras; ++fila) {
        for (int columna = 0; columna < 4; ++columna)
            horas->setItem(fila, columna, new QTableWidgetItem(TextoQt(CeldaHoras(fila, columna))));
        // Without half hours the second half of every hour is not shown.
        horas->setRowHidden(fila, fila % 2 == 1 && !UsarMediasHoras);
    }
    horas->setColumnWidth(0, 50);
    horas->setColumnWidth(1, 150);
    horas->setColumnWidth(2, 110);
}

void TFormCambioIdioma::OvcTableDiasChange(QTableWidgetItem* celda)
{
    const int d = celda->row();
    if (d < 0 || d >= 7)
        return;
    std::string texto = TextoAnsi(celda->text());
    texto.resize(std::min(texto.size(), MaxPalabraImpresion));
    CopiarTexto(NombresDias[d], texto);
    const QSignalBlocker bloqueo(m_ui->OvcTableDias);
    celda->setText(TextoQt(TextoDe(NombresDias[d])));
}

void TFormCambioIdioma::OvcTableHorasChange(QTableWidgetItem* celda)
{
    if (!FijarCeldaHoras(celda->row(), celda->column(), TextoAnsi(celda->text())))
        return;
    const QSignalBlocker bloqueo(m_ui->OvcTableHoras);
    celda->setText(TextoQt(CeldaHoras(celda->row(), celda->column())));
}

void TFormCambioIdioma::BOKClick()
{
    const std::array<std::string, NumPalabrasImpresion> palabras = {
        TextoAnsi(m_ui->EdHorario->text()), TextoAnsi(m_ui->EdProf->text()),
        TextoAnsi(m_ui->EdGrup->text()), TextoAnsi(m_ui->EdAula->text())};
    // Nothing changed: nothing is written, and no word is put in another's
    // place (the language file's "Horario" over the printed "HORARIO").
    if (palabras == m_palabras && DiasEnUso() == m_dias) {
        accept();
        return;
    }
    // A file that cannot be written is told about; the words stay in memory
    // and reach the configuration file all the same.
    GuardarPalabrasImpresion(palabras, m_juicio, m_usuario);
    accept();
}
