#pragma once

// The changes viewer: a small week grid for every teacher, group and room
// that combination CombinacionActual touches, drawn as the timetable will be
// after it, with the cells its moved sessions leave (lime), reach (aqua) or
// both (yellow).

#include "engine/VerCambios.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QWidget;
namespace Ui { class TFormVerCambios; }

class TFormVerCambios : public QDialog
{
public:
    // Who opened it: the report of a manual change (no "&Alto") or the
    // changes dialog (no "Poner desplazadas (&Generar)").
    static constexpr int ModoCambioManual = 1;
    static constexpr int ModoCambios = 2;
    // Results beyond Accepted ("&Poner") and Rejected ("&No poner", the
    // close box).
    static constexpr int ResultadoAlto = 3;
    static constexpr int ResultadoGenerar = 6;

    explicit TFormVerCambios(int modo, QWidget* padre = nullptr);
    ~TFormVerCambios() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Pagina
    {
        QScrollArea* caja = nullptr;
        std::vector<QWidget*> rejillas;
        std::vector<QLabel*> rotulos;
    };

    void FormCreate();
    void FormActivate();
    void FormResize();
    // Opens large enough to show the weeks whole: all of them when the
    // screen holds them, one at least.
    void TamanoInicial();
    void BPonerDesplazadasClick();

    std::unique_ptr<Ui::TFormVerCambios> m_ui;
    int m_modo;
    GeometriaVerCambios m_geometria;
    std::array<Pagina, 3> m_paginas;
};

// Opens the viewer owned by padre, translated, maximised and modal, on
// combination CombinacionActual (the caller of a manual change sets it to
// 200 first). Answers its result: Accepted, Rejected,
// TFormVerCambios::ResultadoAlto or TFormVerCambios::ResultadoGenerar.
int VerCambios(QWidget* padre, int modo);
