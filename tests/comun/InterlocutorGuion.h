#pragma once

// The tests' scripted user: answers each question from a script (the default
// answer once the script is used up) and keeps what it is told, so a test
// can check the messages, questions, status texts, busy cursor and meter.

#include "core/Interlocutor.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class InterlocutorGuion : public Interlocutor
{
public:
    explicit InterlocutorGuion(Respuesta porDefecto = Respuesta::No) : respuesta(porDefecto) {}

    void Avisar(Titulo, std::string_view texto) override { avisos.emplace_back(texto); }
    // Counted apart, and kept with the other notices.
    void AvisarExclamacion(Titulo titulo, std::string_view texto) override
    {
        ++exclamaciones;
        Avisar(titulo, texto);
    }
    Respuesta Preguntar(std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        if (respuestas.empty())
            return respuesta;
        const Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    // Answers from the same script; counts that only Yes and No were offered.
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override
    {
        ++siNo;
        return Preguntar(texto) == Respuesta::Si ? Respuesta::Si : Respuesta::No;
    }
    void Estado(std::string_view texto) override
    {
        estado = std::string(texto);
        estados.push_back(estado);
    }
    void Ocupado(bool o) override
    {
        ocupado += o ? 1 : -1;
        ocupadoAhora = o;
    }
    void Progreso(int hecho, int total) override { pasos.emplace_back(hecho, total); }
    void Sondear() override {}

    Respuesta respuesta;              // the answer once respuestas is used up
    std::deque<Respuesta> respuestas; // the script, first answer first
    std::vector<std::string> avisos;
    std::vector<std::string> preguntas;
    int siNo = 0;       // questions offered with Yes and No only
    int exclamaciones = 0; // notices under the exclamation icon
    std::string estado; // the status line's last text
    std::vector<std::string> estados;
    int ocupado = 0; // busy-cursor calls, on minus off
    bool ocupadoAhora = false;
    std::vector<std::pair<int, int>> pasos; // every step of the meter
};
