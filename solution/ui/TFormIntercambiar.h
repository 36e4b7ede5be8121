#pragma once

#include <QDialog>

#include <memory>

struct RegEntidad;
struct RegPeticionIntercambio;
class QComboBox;
class TDataMod;
namespace Ui { class TFormIntercambiar; }

// What to exchange: two day/hour bands for the sessions whose teacher, group
// and room match the patterns (result 1), or the teachers of two subjects of
// groups (result 6); 2 cancels. A 0 day or hour stands for the whole band.
class TFormIntercambiar : public QDialog
{
public:
    static constexpr int ResultadoDiasHoras = 1;
    static constexpr int ResultadoCancelar = 2;
    static constexpr int ResultadoProfesores = 6;

    // vector and entidad: the timetable the command was given from; its
    // abbreviation becomes the pattern of its kind.
    TFormIntercambiar(const RegEntidad* vector, int entidad, QWidget* padre = nullptr);
    ~TFormIntercambiar() override;

    void reject() override { done(ResultadoCancelar); }

    // The look-up dialogs of the boxes over the data module's lists.
    void FijarListas(const TDataMod& dm);

    // The request as the controls hold it (days and hours 0-based, -1 for 0).
    void LeerPeticion(RegPeticionIntercambio& peticion) const;

private:
    void TraducirListasIntercambiar();

    std::unique_ptr<Ui::TFormIntercambiar> m_ui;
};
