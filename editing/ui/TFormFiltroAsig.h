#pragma once

#include "editing/FiltroAsig.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class Interlocutor;
class TablaDatos;
namespace Ui {
class TFormFiltroAsig;
}

// The filter dialog of the assignment lines: the fields of the lines grid,
// and for the field chosen its criterion, by value or by range, with its
// kind of match and case. Accepting leaves the criteria it holds (none
// lifts the filter); a criterion with nothing to test or a range that ends
// before it starts is refused with a message and the dialog stays open.
class TFormFiltroAsig : public QDialog
{
public:
    struct Campo
    {
        std::string nombre;
        QString titulo;
    };

    // campos: the fields offered, in field order; tabla: the lines table
    // the criteria are checked against; usuario shows the refusals.
    TFormFiltroAsig(std::vector<Campo> campos, const TablaDatos& tabla,
                    std::vector<CriterioFiltro> criterios, Interlocutor& usuario,
                    QWidget* padre = nullptr);
    ~TFormFiltroAsig() override;

    // The criteria, in the fields' order.
    std::vector<CriterioFiltro> Criterios() const;
    // Chooses the field shown (for scripts and tests); false when absent.
    bool ElegirCampo(const std::string& nombre);

    void accept() override;

private:
    void Traducir();
    void LlenarCampos();
    void CampoElegido();
    // The editors into the criterion of the field shown; an empty value
    // and range drop it.
    void GuardarEditores();
    void MostrarCriterio();
    void ModoCambiado();
    void VerResumen();
    void OtraBusqueda();
    QString TituloDe(const std::string& campo) const;

    std::unique_ptr<Ui::TFormFiltroAsig> m_ui;
    std::vector<Campo> m_campos;
    const TablaDatos& m_tabla;
    std::vector<CriterioFiltro> m_criterios;
    Interlocutor& m_usuario;
    std::string m_campoActual;
    bool m_llenando = false;
};
