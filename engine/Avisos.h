#pragma once

// Messages the preparation of a run shows on its own, and the one way its
// translated formats are filled.

#include "core/Interlocutor.h"
#include "core/Traduccion.h"

#include <cstdio>
#include <string>
#include <string_view>

// Tells the user that a work array could not be reserved, naming the place
// (such as "EN NUMERAR 3") so a report can say where it happened.
void MemoriaInsuficiente(Interlocutor& usuario, std::string_view lugar);

// The translated format of clave filled with the arguments. TraducirFormato
// answers the Spanish default whenever the language file's text takes other
// arguments, so the arguments always match the conversions of porDefecto,
// for which the caller passes exactly what it asks. The result is cut at
// MaxTraduccion characters.
template <typename... Argumentos>
std::string TextoFormateado(std::string_view clave, std::string_view porDefecto,
                            Argumentos... argumentos)
{
    const std::string formato = TraducirFormato(clave, porDefecto);
    char texto[MaxTraduccion + 1];
    const int n = std::snprintf(texto, sizeof texto, formato.c_str(), argumentos...);
    return n < 0 ? std::string() : std::string(texto);
}
