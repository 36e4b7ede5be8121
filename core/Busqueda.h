#pragma once

// Look-ups of teachers, groups, rooms, subject names and assignment lines by
// their abbreviations. Each answers an index, or 29999 (Ninguno) when nothing
// is found. They read the model only.

#include "core/Modelo.h"

#include <string_view>
#include <unordered_map>

// Looks an entity up in vec (VecProf, VecGrup or VecAula) over its slots 0 to
// cuenta - 1 (NumProf, NumGrup or NumAula): the Id of the first slot other
// than saltar whose ABREV equals nombre; else 29998 (Indeterminado) when
// nombre, taken as a wildcard pattern, matches some ABREV (saltar included);
// else 29999. An empty nombre answers 29999.
int BuscarEntidad(const RegEntidad* vec, std::string_view nombre, int saltar, int cuenta);

// BuscarEntidad(vec, nombre, -1, cuenta) for a caller that looks up many
// names while vec does not change: the slots are listed by ABREV once.
class IndiceEntidades
{
public:
    IndiceEntidades(const RegEntidad* vec, int cuenta);
    int Buscar(std::string_view nombre) const;

private:
    const RegEntidad* m_vec;
    int m_cuenta;
    std::unordered_map<std::string_view, int> m_primera; // first slot of each ABREV
};

// The Id of the first subject name other than saltar whose ABREV equals
// nombre, or 29999. No wildcards.
int BuscarNomAsg(std::string_view nombre, int saltar);

// The groups, teachers and rooms in use, by abbreviation, while the lines'
// indexes are resolved and none of the three arrays changes.
struct IndicesLineas
{
    IndiceEntidades grupos{VecGrup, NumGrup};
    IndiceEntidades profes{VecProf, NumProf};
    IndiceEntidades aulas{VecAula, NumAula};
};

// Sets line a's IdxNomAsg, IdxGrup, IdxProf and IdxAula from its ASIG, GRUP,
// PROF and AULA as the keys give them (BuscarNomAsg, IndiceEntidades::Buscar;
// 29999 for an empty text), whatever they held.
void ResolverIndicesLinea(RegAsig& a, const IndicesLineas& indices);

// The Id of the first line whose subject, group and teacher match the names
// and whose NCON is conexion; failing that, of the first line that matches;
// else 29999. An index of 29999 matches only an empty name, 29998 any name, a
// real index the ABREV of its record.
int BuscarAsigConex(std::string_view asignatura, std::string_view grupo,
                    std::string_view profesor, int conexion);
// The second pass of BuscarAsigConex alone.
int BuscarAsig(std::string_view asignatura, std::string_view grupo, std::string_view profesor);
