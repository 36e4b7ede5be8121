#pragma once

// The tables the synthetic schools are made from: the subjects with their
// departments and special rooms, the curriculum of each level, and the names
// the teachers are given.

#include <string_view>
#include <vector>

namespace TablasEscuela {

struct Materia
{
    const char* abrev;
    const char* nombre;
    const char* depart;
    const char* aula; // kind of special room, or nullptr for the group's own room
};

inline const Materia Materias[] = {
    {"LCL", "Lengua Castellana y Literatura", "LENGUA", nullptr},
    {"MAT", "Matemáticas", "MATEMÁTICAS", nullptr},
    {"ING", "Inglés", "INGLÉS", nullptr},
    {"GH", "Geografía e Historia", "GEOGRAFÍA E HISTORIA", nullptr},
    {"BG", "Biología y Geología", "BIOLOGÍA Y GEOLOGÍA", "LA"},
    {"FQ", "Física y Química", "FÍSICA Y QUÍMICA", "LA"},
    {"EF", "Educación Física", "EDUCACIÓN FÍSICA", "GI"},
    {"MUS", "Música", "MÚSICA", "MU"},
    {"EPV", "Educación Plástica y Visual", "DIBUJO", "PL"},
    {"TEC", "Tecnología", "TECNOLOGÍA", "TE"},
    {"REL", "Religión", "RELIGIÓN", nullptr},
    {"VE", "Valores Éticos", "FILOSOFÍA", nullptr},
    {"FR", "Francés", "FRANCÉS", nullptr},
    {"LAT", "Latín", "LATÍN", nullptr},
    {"FIL", "Filosofía", "FILOSOFÍA", nullptr},
    {"ECO", "Economía", "ECONOMÍA", nullptr},
    {"TUT", "Tutoría", "ORIENTACIÓN", nullptr},
    {"INF", "Informática", "TECNOLOGÍA", "IN"},
    {"GRI", "Griego", "LATÍN", nullptr},
    {"HE", "Historia de España", "GEOGRAFÍA E HISTORIA", nullptr},
    {"DT", "Dibujo Técnico", "DIBUJO", "PL"},
};
inline constexpr int NumMaterias = sizeof Materias / sizeof Materias[0];

inline int MateriaDe(std::string_view abrev)
{
    for (int k = 0; k < NumMaterias; ++k)
        if (abrev == Materias[k].abrev)
            return k;
    return 0;
}

// One entry of a level's curriculum: subjects taught at once (one subject,
// or the options of a block) and their weekly hours.
struct Entrada
{
    std::vector<const char*> materias;
    int horas;
};

inline const char* const NombresNivel[6] = {"1ESO", "2ESO", "3ESO", "4ESO", "1BAC", "2BAC"};

inline std::vector<Entrada> Curriculo(int nivel)
{
    switch (nivel) {
    case 0:
        return {{{"LCL"}, 4}, {{"MAT"}, 4}, {{"ING"}, 4}, {{"GH"}, 3}, {{"BG"}, 3},
                {{"EF"}, 2}, {{"MUS"}, 2}, {{"EPV"}, 2}, {{"TUT"}, 1}, {{"REL", "VE"}, 1},
                {{"FR", "TEC"}, 2}};
    case 1:
        return {{{"LCL"}, 4}, {{"MAT"}, 4}, {{"ING"}, 4}, {{"GH"}, 3}, {{"FQ"}, 3},
                {{"EF"}, 2}, {{"MUS"}, 2}, {{"TEC"}, 3}, {{"TUT"}, 1}, {{"REL", "VE"}, 1},
                {{"FR", "EPV"}, 2}};
    case 2:
        return {{{"LCL"}, 4}, {{"MAT"}, 4}, {{"ING"}, 4}, {{"GH"}, 3}, {{"BG"}, 2},
                {{"FQ"}, 2}, {{"EF"}, 2}, {{"TEC"}, 2}, {{"MUS"}, 2}, {{"TUT"}, 1},
                {{"REL", "VE"}, 1}, {{"FR", "INF", "EPV"}, 2}};
    case 3:
        return {{{"LCL"}, 4}, {{"MAT"}, 4}, {{"ING"}, 4}, {{"GH"}, 3}, {{"EF"}, 2},
                {{"TUT"}, 1}, {{"REL", "VE"}, 1}, {{"BG", "ECO", "LAT"}, 3},
                {{"FQ", "TEC", "FR"}, 3}, {{"INF", "MUS", "EPV"}, 2}};
    case 4:
        return {{{"LCL"}, 4}, {{"ING"}, 3}, {{"FIL"}, 3}, {{"EF"}, 2}, {{"MAT", "LAT"}, 4},
                {{"FQ", "ECO", "GRI"}, 4}, {{"BG", "DT", "FR"}, 4}, {{"REL", "INF"}, 2}};
    default:
        return {{{"LCL"}, 4}, {{"ING"}, 3}, {{"HE"}, 3}, {{"FIL"}, 2}, {{"MAT", "LAT"}, 4},
                {{"FQ", "ECO", "GRI"}, 4}, {{"BG", "DT", "FR"}, 4}, {{"REL", "INF"}, 2}};
    }
}

inline const char* const NombresPila[] = {
    "María", "José", "Carmen", "Antonio", "Ana", "Manuel", "Isabel", "Francisco", "Laura",
    "Javier", "Pilar", "David", "Lucía", "Juan", "Elena", "Miguel", "Marta", "Pedro", "Rosa",
    "Alberto", "Cristina", "Luis", "Teresa", "Ángel", "Beatriz", "Jorge", "Raquel", "Sergio",
    "Nuria", "Pablo", "Silvia", "Fernando", "Inmaculada", "Ramón", "Sonia", "Andrés", "Mercedes",
    "Óscar", "Eva", "Rafael"};
inline const char* const Apellidos[] = {
    "García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez", "Pérez",
    "Gómez", "Martín", "Jiménez", "Ruiz", "Hernández", "Díaz", "Moreno", "Muñoz", "Álvarez",
    "Romero", "Alonso", "Gutiérrez", "Navarro", "Torres", "Domínguez", "Vázquez", "Ramos", "Gil",
    "Ramírez", "Serrano", "Blanco", "Molina", "Morales", "Suárez", "Ortega", "Delgado", "Castro",
    "Ortiz", "Rubio", "Marín", "Sanz", "Núñez", "Iglesias", "Medina", "Garrido", "Cortés",
    "Castillo", "Santos", "Lozano", "Guerrero", "Cano", "Prieto", "Méndez", "Cruz", "Calvo",
    "Gallego", "Vidal", "León", "Márquez", "Herrera", "Peña", "Flores"};

} // namespace TablasEscuela
