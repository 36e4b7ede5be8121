#pragma once

// The texts of the data frame that its form translation does not reach: the
// column titles of its grids (which are also the display labels of the
// lines tables' fields), the captions of its look-up and search lists, and
// the texts of the grids' own dialogs. Each comes from section "Otros" of
// the current language file, with its Spanish default.

#include "tables/DataMod.h"

#include <string>
#include <vector>

// One translated title (UTF-8; "~" splits two title lines).
struct TituloCampo
{
    std::string campo;
    std::string titulo;
};

// The subject-names grid: N, ABREV, ABREV8, NOMBRE, POND.
std::vector<TituloCampo> TitulosNomAsg();
// Every grid of lines and both lines tables: N, ASIG, GRUP, PROF, AULA,
// NALUM, NHORAS, SESI, TIPO, NCON, SESICON, NCONFLEX, NIVELCON, EDIFICIO.
std::vector<TituloCampo> TitulosLineas();
// The subjects-of-teachers grid: N, ASIG, NIVEL, CURSO.
std::vector<TituloCampo> TitulosAsigDeProf();
// The look-up lists: ABREV and NOMBRE.
std::vector<TituloCampo> TitulosListas();

// columnas with the titles of titulos for the fields they name; NCONFLEX
// and NIVELCON shown only when conexFlex (when columnas has them). The
// other columns stay as they were, so applying it twice gives the same.
void AplicarTitulos(std::vector<ColumnaDatos>& columnas, const std::vector<TituloCampo>& titulos,
                    bool conexFlex);

// The caption of the list of a kind: 'A' subject names, 'G' groups,
// 'P' teachers, 'U' rooms, 'C' connections (UTF-8).
std::string TituloLista(char tipo);

// A text of the grids' own search, filter and navigator dialogs.
struct TextoRejilla
{
    const char* clave;
    const char* defecto; // UTF-8
};
const std::vector<TextoRejilla>& TextosRejilla();
// The translation of one of them (UTF-8); the default for an unknown key.
std::string TextoDialogoRejilla(std::string_view clave);
