#pragma once

// A scripted user: records what it is told and answers from a list.

#include "core/Interlocutor.h"

#include <deque>
#include <string>
#include <vector>

class InterlocutorPrueba : public Interlocutor
{
public:
    void Avisar(Titulo, std::string_view texto) override { avisos.emplace_back(texto); }
    Respuesta Preguntar(std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        if (respuestas.empty())
            return Respuesta::No;
        const Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    // Answers from the same list; records the question and that it offered
    // Yes and No only.
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override
    {
        ++siNo;
        const Respuesta r = Preguntar(texto);
        return r == Respuesta::Si ? Respuesta::Si : Respuesta::No;
    }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}

    std::vector<std::string> avisos;
    std::vector<std::string> preguntas;
    std::deque<Respuesta> respuestas;
    int siNo = 0;
};
