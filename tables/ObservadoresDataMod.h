#pragma once

// What the data module's handlers tell the parts of the program that follow
// them, and the subscriptions that connect those parts while they live. The
// module knows its observers only through this interface: the data frame
// connects its side windows and table writers when it opens, and its
// subscriptions end them when it closes.

#include <cstddef>
#include <vector>

class ObservadorDataMod
{
public:
    virtual ~ObservadorDataMod() = default;

    // A new teacher, group or room was given its slot and its default
    // values, before its row is posted.
    virtual void EntidadNueva() {}
    // A delete took a record's name out of lines of VecAsig: the lines'
    // tables no longer show the model.
    virtual void AsigCambiadas() {}
    // The same for the subjects-of-teachers rows of VecAsigProf.
    virtual void AsigProfCambiadas() {}
};

// The observers of one data module, told in the order they subscribed.
class ObservadoresDataMod
{
public:
    // While it lives its observer is told; destroyed, reset or assigned
    // over, it ends. It must not outlive the list it came from.
    class Suscripcion
    {
    public:
        Suscripcion() = default;
        ~Suscripcion() { Terminar(); }
        Suscripcion(Suscripcion&& otra) noexcept;
        Suscripcion& operator=(Suscripcion&& otra) noexcept;
        Suscripcion(const Suscripcion&) = delete;
        Suscripcion& operator=(const Suscripcion&) = delete;

        void Terminar();

    private:
        friend class ObservadoresDataMod;
        Suscripcion(ObservadoresDataMod* lista, std::size_t lugar) : m_lista(lista), m_lugar(lugar)
        {
        }
        ObservadoresDataMod* m_lista = nullptr;
        std::size_t m_lugar = 0;
    };

    ObservadoresDataMod() = default;
    ObservadoresDataMod(const ObservadoresDataMod&) = delete;
    ObservadoresDataMod& operator=(const ObservadoresDataMod&) = delete;

    // observador must outlive the subscription.
    [[nodiscard]] Suscripcion Suscribir(ObservadorDataMod& observador);

    // Calls aviso on every observer subscribed. One that ends its
    // subscription meanwhile is not called after that.
    void Avisar(void (ObservadorDataMod::*aviso)());

private:
    // Places of ended subscriptions hold null until the places after them
    // are free too, so a live subscription's place never moves.
    std::vector<ObservadorDataMod*> m_observadores;
};
