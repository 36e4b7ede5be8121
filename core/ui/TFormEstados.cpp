/*
 * Lists the saved states of the data and lets the user recover one, delete one or delete all. The
 * list is filled once from EstadosDeDatos, and each line's first two characters hold the state
 * number that the buttons read back through NumeroSeleccionado. Recovering hands the program steps
 * and both callbacks to RecuperarEstado and then closes the dialog.
 */
#include "core/ui/TFormEstados.h"

#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/AyudaContexto.h"

#include "core/Estados.h"
#include "core/Interlocutor.h"
#include "core/Programa.h"
#include "core/Traduccion.h"

#include "ui_TFormEstados.h"

TFormEstados::TFormEstados(Interlocutor& usuario, const PasosPrograma& pasos,
                           std::function<void()> antesDeLeer,
                           std::function<void()> despuesDeLeer, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormEstados>()), m_usuario(usuario),
      m_pasos(pasos), m_antesDeLeer(std::move(antesDeLeer)),
      m_despuesDeLeer(std::move(despuesDeLeer))
{
    m_ui->setupUi(this);
    connect(m_ui->BRecuperar, &QPushButton::clicked, this, &TFormEstados::BRecuperarClick);
    connect(m_ui->BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->BBorrar, &QPushButton::clicked, this, &TFormEstados::BBorrarClick);
    connect(m_ui->BBorrartodos, &QPushButton::clicked, this, &TFormEstados::BBorrartodosClick);
    TraducirFormulario(this);
    ActivarAyudaContexto(*this, 1014);
    FormCreate();
}

TFormEstados::~TFormEstados() = default;

void TFormEstados::FormCreate()
{
    m_ui->ListBoxEstados->clear();
    for (int n : EstadosDeDatos())
        m_ui->ListBoxEstados->addItem(TextoQt(LineaEstado(n)));
}

int TFormEstados::NumeroSeleccionado() const
{
    const QListWidgetItem* linea = m_ui->ListBoxEstados->currentItem();
    // With no selection, or when the first two characters are not a number, the result is 0, which
    // every button takes as nothing chosen.
    return linea ? linea->text().left(2).toInt() : 0;
}

void TFormEstados::BRecuperarClick()
{
    const int n = NumeroSeleccionado();
    if (n > 0)
        RecuperarEstado(n, m_usuario, m_pasos, m_antesDeLeer, m_despuesDeLeer);
    // The dialog is accepted even when nothing was chosen.
    accept();
}

void TFormEstados::BBorrarClick()
{
    const int n = NumeroSeleccionado();
    if (n <= 0)
        return;
    BorrarEstados(n);
    // The line goes only after BorrarEstados. takeItem hands the item back, so it is deleted here.
    delete m_ui->ListBoxEstados->takeItem(m_ui->ListBoxEstados->currentRow());
}

void TFormEstados::BBorrartodosClick()
{
    // Every state goes at once: the user says so first.
    if (m_usuario.Preguntar(Traducir("SBorrarTodosEstados",
                                     "¿Borrar todos los estados conservados?"))
        != Respuesta::Si)
        return;
    BorrarEstados(-1);
    m_ui->ListBoxEstados->clear();
}
