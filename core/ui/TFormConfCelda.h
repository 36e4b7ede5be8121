#pragma once

#include "core/Configuracion.h"

#include <QDialog>

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class TSizeControl;
namespace Ui { class TFormConfCelda; }

// The cell layout dialog of one timetable view: the sample band with up to
// ten elements placed, moved and sized with the control sizer, their fonts,
// the lines per cell, the range of hours shown and the drawing options.
// It edits the record it is given: "OK" writes the whole dialog into it,
// "Borrar elemento" and the defaults button change it at once.
class TFormConfCelda : public QDialog
{
public:
    // vista: the record's view (VistaCelda). celda must outlive the dialog.
    TFormConfCelda(ConfigCelda& celda, int vista, QWidget* padre = nullptr);
    ~TFormConfCelda() override;

    // Lays the sample band out from the record; crear makes the ten labels
    // (once, when the dialog is created).
    void ConstruirCeldaMuestra(bool crear);
    // Places field numero (1 to 19) at the next press on the band; 0 ends a
    // pending placement.
    void ElegirCampo(int numero);
    // The slot being placed, -1 none.
    int SlotPendiente() const { return m_pendiente; }

    TSizeControl& Sizer() { return *m_sizer; }
    QWidget* Banda() const;
    QLabel* Etiqueta(int slot) const { return m_etiquetas[static_cast<std::size_t>(slot)]; }
    // The field number a slot's label shows, 0 none.
    int Tag(int slot) const { return m_tags[static_cast<std::size_t>(slot)]; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void Reiniciar();
    void ColocarPendiente(QPoint punto);
    void SizerTargetChanging(QWidget* nuevo, bool& valido);
    void SizerTargetChanged(QWidget* nuevo);
    void MostrarFuenteEnCombos(const QFont& fuente);
    int SlotDe(const QWidget* control) const;
    int SlotElegido() const;
    void AplicarFuente(int slot, const Fuente& fuente);
    void BFuenteClick();
    void ComboFuenteChange();
    void ComboTamanoChange();
    void BFuenteTextosClick();
    void BBorrarClick();
    void BDefectoClick();
    void BOKClick();

    std::unique_ptr<Ui::TFormConfCelda> m_ui;
    ConfigCelda& m_celda;
    int m_vista;
    TSizeControl* m_sizer = nullptr;
    QButtonGroup* m_campos = nullptr;
    std::array<QLabel*, SlotsCelda> m_etiquetas{};
    std::array<int, SlotsCelda> m_tags{};
    std::array<Fuente, SlotsCelda> m_fuentes{};
    std::array<bool, SlotsCelda> m_borrado{};
    Fuente m_fuenteTextos;
    int m_pendiente = -1;
    bool m_bandaSeleccionable = true;
    QString m_tituloBase;
};

// Runs the cell layout dialog over ConfigCeldas[vista] (VistaCelda): created,
// translated, shown modally and freed. Answers whether "OK" closed it; the
// record may have changed either way.
bool EjecutarConfCelda(int vista, QWidget* padre);
