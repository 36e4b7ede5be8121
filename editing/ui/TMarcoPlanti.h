#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Cursor;
class Interlocutor;
class QTableView;
class TDataMod;
namespace Ui {
class TMarcoPlanti;
}

// "Configuración de plantillas": chooses, creates and edits the curriculum
// templates: the subject names with their colours, the levels/courses and
// the subjects of each level/course. Every edit is written to the
// template's tables at once.
class TMarcoPlanti : public QDialog
{
public:
    TMarcoPlanti(TDataMod& dm, Interlocutor& usuario, QWidget* padre = nullptr);
    ~TMarcoPlanti() override;

    // Opens the template nombre when it is listed; false otherwise.
    bool ElegirPlantilla(const QString& nombre);
    // "Crear Plantilla" with the name already asked.
    bool CrearPlantillaNombrada(const QString& nombre);
    void InsertarLinea();
    void SuprimirLinea();
    // The boxes "Nivel:" and "Curso:" into the navigator's current
    // level/course (a new one when the list is empty or one is being
    // inserted); a new one is stored once both are filled.
    void EscribirCurso();

private:
    void Rejillas();
    void ComboPlantillaChange(const QString& texto);
    void BCrearPlantillaClick();
    void PageControlChange(int indice);
    void CursoCambiado();
    // The boxes show the current level/course.
    void MostrarCurso();
    void TituloClick(QTableView* grid, Cursor& tabla, int seccion);
    void MostrarMuestra();
    void BColorClick();
    // The versions of the template's tables as opened: the tables the user
    // changes here are those whose version moved.
    void AnotarVersiones();
    bool Cambiada(const Cursor& tabla) const;
    // The rows in view of tabla numbered 1..n again, when the user changed
    // the table here: a window only looked at writes no file.
    void Renumerar(Cursor& tabla);

    std::unique_ptr<Ui::TMarcoPlanti> m_ui;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    Cursor* m_tablaPlantilla = nullptr;
    QString m_abierta; // the template the grids show
    std::vector<std::pair<const Cursor*, std::uint64_t>> m_versiones;
};

// The "Configurar plantillas" command: runs the window modally.
void ConfigurarPlantillas(TDataMod& dm, Interlocutor& usuario, QWidget* padre);
