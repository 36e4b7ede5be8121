#include "engine/Avisos.h"

#include "core/Traduccion.h"

#include <string>

void MemoriaInsuficiente(Interlocutor& usuario, std::string_view lugar)
{
    std::string texto = Traducir("SMemoriaInsuf", "MEMORIA INSUFICIENTE ");
    texto += lugar;
    usuario.AvisarExclamacion(Titulo::Atencion, texto);
}
