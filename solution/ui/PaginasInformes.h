#pragma once

// The report, teacher and comments pages of a solution window: "Sin
// colocar", "Colocadas", "Otros informes" (fixed, marked, reassigned, the
// three kinds of broken conditions, and the two teacher tabs) and
// "Comentarios". Each report page refills its table from the solution
// each time it is shown.

#include "solution/Informes.h"

#include <QObject>

#include <array>
#include <functional>
#include <string>

class Interlocutor;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QWidget;
class RejillaInforme;
class TDataMod;
class TMarcoSoluc;
class VentanaPrincipal;

class PaginasInformes : public QObject
{
    Q_OBJECT

public:
    // Adds the pages to paginas (after the six timetable pages). Every
    // argument must outlive this object.
    PaginasInformes(TMarcoSoluc& marco, QTabWidget& paginas, VentanaPrincipal& ventana,
                    TDataMod& dm, Interlocutor& usuario);
    ~PaginasInformes() override;

    // The report shown last ("" none), read by the grids and the printing.
    const std::string& InformeActual() const { return m_informeActual; }
    // The check of conditions the two condition reports use.
    void FijarComprobador(ComprobadorCondiciones comprobar) { m_comprobar = std::move(comprobar); }
    // The Edit row command, with the session part of the row.
    std::function<void(int parte)> AlEditarFila;

    RejillaInforme* Rejilla(Informe informe) const;
    // The grid of the report shown, null on other pages.
    RejillaInforme* RejillaActual() const;
    // The comments page, which shows no session.
    QWidget* PaginaComentarios() const { return m_tabComent; }
    QTabWidget* PageControlOtros() const { return m_otros; }
    QTableWidget* SGProfDisp() const { return m_profDisp; }
    QTableWidget* SGInfHorProf() const { return m_infHorProf; }
    QPlainTextEdit* MemoComent() const { return m_memoComent; }
    QPlainTextEdit* MemoComentIndiv() const { return m_memoComentIndiv; }
    QLineEdit* EdAplicar() const { return m_edAplicar; }

    // The show handlers.
    void MostrarInforme(Informe informe);
    void TabProfDispShow();
    void TabInfHorProfShow();
    void TabComentShow();
    void TabComentExit();
    // On the comments page, what was typed there written as leaving the
    // page writes it (before a command reads the data).
    void GrabarComentarios();
    // The session of the current row of the shown report into the pane.
    void ActualizarInfoInforme();
    // The page shown changed (either page control).
    void PaginaCambiada();
    // After the main font changed: the report or teacher page in view is
    // filled again through its show handler, in the new font. The comments
    // page is left alone: refilling it would drop what the user typed.
    void AplicarFuente();
    // The titles of the eight report grids translated again.
    void TraducirInformesSoluc();

private:
    QWidget* PaginaInforme(QTabWidget& paginas, Informe informe, const char* nombre,
                           const char* titulo);
    void LlenarRejillaTextos(QTableWidget& rejilla, const std::vector<std::vector<std::string>>& t,
                             const std::vector<int>& anchos);

    TMarcoSoluc& m_marco;
    QTabWidget& m_paginas;
    VentanaPrincipal& m_ventana;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    ComprobadorCondiciones m_comprobar;
    std::string m_informeActual;
    std::array<RejillaInforme*, 9> m_rejillas{};
    QTabWidget* m_otros = nullptr;
    QWidget* m_tabSinColocar = nullptr;
    QWidget* m_tabColocadas = nullptr;
    QWidget* m_tabOtros = nullptr;
    QWidget* m_tabComent = nullptr;
    QWidget* m_tabProfDisp = nullptr;
    QWidget* m_tabInfHorProf = nullptr;
    QTableWidget* m_profDisp = nullptr;
    QTableWidget* m_infHorProf = nullptr;
    QPlainTextEdit* m_memoComent = nullptr;
    QPlainTextEdit* m_memoComentIndiv = nullptr;
    QLineEdit* m_edAplicar = nullptr;
    bool m_enComentarios = false;
};
