/*
 * Shows the memory-shortage warning naming lugar under the exclamation icon.
 */
#include "engine/Avisos.h"

#include "core/Traduccion.h"

#include <string>

void MemoriaInsuficiente(Interlocutor& usuario, std::string_view lugar)
{
    usuario.AvisarExclamacion(Titulo::Atencion, TextoMemoriaInsuficiente(std::string(lugar)));
}
