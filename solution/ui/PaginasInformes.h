#pragma once

// The report, teacher and comments pages of a solution window: "Sin
// colocar", "Colocadas", "Otros informes" (fixed, marked, reassigned, the
// three kinds of broken conditions, and the two teacher tabs) and
// "Comentarios". Each report page refills its table from the solution
// each time it is shown.
//
// Each window has its own report tables (solution/FilasInformes), so a
// window's rows stay as it filled them whatever another window shows.
//
// A report row names its session by a part number, which the gate's
// regeneration and every other renumbering give to other sessions: a page
// read after the parts were numbered anew is filled again first, and the
// row the user picked is followed to the same session of its line or let
// go with a message (solution/FilasInformes).

#include "solution/Informes.h"

#include "tables/Cursor.h"

#include <QObject>

#include <array>
#include <functional>
#include <string>
#include <vector>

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

    // The report or teacher page in view filled again when the parts were
    // numbered anew since it was filled, a report's current row staying on
    // its session (row 0 when the session is gone). Answers whether it was
    // filled again.
    bool PonerAlDia();
    // The session part of the current row of the report in view, the page
    // first brought up to date: -1 on a page that shows no report, on an
    // empty report, or when the row's session is gone or no longer listed,
    // which the status line then says.
    int ParteDeFilaActual();
    // Before a printout: the report of nombre ("colocadas", ...), or the
    // teacher page of profDisp, filled again from the solution as it is now.
    void RellenarInforme(const std::string& nombre);
    void RellenarProfes(bool profDisp);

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
    // After the main font changed or a generation: the report or teacher
    // page in view is filled again, in the new font, a report's current row
    // staying on its session. The comments page is left alone: refilling it
    // would drop what the user typed.
    void AplicarFuente();
    // The titles of the eight report grids translated again.
    void TraducirInformesSoluc();

private:
    // The report of a grid, Ninguno for none.
    Informe InformeDe(const RejillaInforme* rejilla) const;
    // Whether the rows of informe were filled under another numbering of the
    // parts than the model's.
    bool Desfasado(Informe informe) const;
    // The window's own table of informe, made ready the first time.
    Cursor& Tabla(Informe informe);
    // Fills the table of informe again, the current row on the row of the
    // session part viejo named before (row 0 when no row lists it, or viejo
    // is none); answers whether a row lists it.
    bool Rellenar(Informe informe, int viejo);
    // Fills the report again with its current row followed to its session;
    // false when the row named a session that is gone or that the report no
    // longer lists (the current row is then row 0).
    bool Refrescar(Informe informe);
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
    // The window's report tables, by report, and the slot they were made
    // ready for (-2 not yet).
    std::array<Cursor, 9> m_tablas{};
    int m_slotTablas = -2;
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
    // The numbering of the parts the two teacher pages were filled under.
    unsigned long long m_numeracionProfDisp = 0;
    unsigned long long m_numeracionInfHorProf = 0;
};
