#include "engine/ClausulasCadical.h"

#include <cadical.hpp>

#include <algorithm>
#include <limits>

namespace detalle_completar {

namespace {

// Counts the clauses the solver learns, one at each conflict: its work,
// which does not depend on the machine.
class Aprendidas : public CaDiCaL::Learner
{
public:
    bool learning(int) override
    {
        ++cuenta;
        return false;
    }
    void learn(int) override {}
    long long cuenta = 0;
};

// The solver asks it whether to stop while it works.
class Freno : public CaDiCaL::Terminator
{
public:
    bool terminate() override { return parar && parar(); }
    std::function<bool()> parar;
};

class ClausulasCadical final : public Clausulas
{
public:
    ClausulasCadical()
    {
        m_sat.set("quiet", 1);
        // The variables in the order they were made: the positions first.
        // By default the solver decides the last made first, the auxiliary
        // variables of the counters, and either value of one forbids some of
        // the positions it counts: sessions were pushed from where they
        // stood before their own phase was tried (on XL three times the
        // moves, and most of the neighbourhood's time).
        m_sat.set("reverse", 1);
        // A variable without a phase of its own (a room, a counter's) is
        // tried false first: nothing taken that the positions do not ask
        // for.
        m_sat.set("phase", 0);
        m_sat.connect_learner(&m_aprendidas);
        m_sat.connect_terminator(&m_freno);
    }
    ~ClausulasCadical() override
    {
        m_sat.disconnect_terminator();
        m_sat.disconnect_learner();
    }

    int Nueva() override { return ++m_variables; }
    int Variables() const override { return m_variables; }
    void AnadirClausula(const int* desde, const int* hasta) override
    {
        for (const int* l = desde; l != hasta; ++l) {
            m_variables = std::max(m_variables, std::abs(*l));
            m_sat.add(*l);
        }
        m_sat.add(0);
    }
    void Fase(int literal) override { m_sat.phase(literal); }
    void Asumir(int literal) override { m_sat.assume(literal); }
    Solucion Resolver(long long conflictos, const std::function<bool()>& parar) override
    {
        m_freno.parar = parar;
        const long long tope =
            std::clamp<long long>(conflictos, 0, std::numeric_limits<int>::max());
        m_sat.limit("conflicts", static_cast<int>(tope));
        const int r = m_sat.solve();
        m_freno.parar = nullptr;
        return r == 10 ? Solucion::Hallada : r == 20 ? Solucion::Ninguna : Solucion::SinRespuesta;
    }
    bool Valor(int variable) const override
    {
        return const_cast<CaDiCaL::Solver&>(m_sat).val(variable) > 0;
    }
    bool Fallida(int literal) const override
    {
        return const_cast<CaDiCaL::Solver&>(m_sat).failed(literal);
    }
    long long Conflictos() const override { return m_aprendidas.cuenta; }
    bool Escribir(const std::string& ruta) override
    {
        return m_sat.write_dimacs(ruta.c_str()) == nullptr;
    }

private:
    CaDiCaL::Solver m_sat;
    Aprendidas m_aprendidas;
    Freno m_freno;
    int m_variables = 0;
};

} // namespace

std::unique_ptr<Clausulas> NuevasClausulas()
{
    return std::make_unique<ClausulasCadical>();
}

} // namespace detalle_completar
