#pragma once

#include "core/ui/InterlocutorQt.h"

#include <string>
#include <string_view>
#include <vector>

// The program's own dialogue, with its message boxes scripted: what it tells
// and asks is recorded and every question is answered No; status line,
// meter and busy cursor stay the real ones.
class InterlocutorSinCajas : public InterlocutorQt
{
public:
    void Avisar(Titulo, std::string_view texto) override { avisos.emplace_back(texto); }
    void AvisarExclamacion(Titulo titulo, std::string_view texto) override
    {
        Avisar(titulo, texto);
    }
    Respuesta Preguntar(std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return Respuesta::No;
    }
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override { return Preguntar(texto); }
    bool Confirmar(std::string_view texto) override { return Preguntar(texto) == Respuesta::Si; }

    std::vector<std::string> avisos;
    std::vector<std::string> preguntas;
};
