#pragma once

// The operations of the edit-sequence harness (Edicion.cpp) as its input
// names them, shared with the writer of its seeds. An operation is a byte
// and the bytes its arguments take; the operation is the byte modulo
// NumOrdenes, and a byte of 224 or more (its top three bits set) makes a
// row command act on the table the next byte chooses instead of the lines.
// Otra is followed by a byte that chooses one of the later operations
// (EleccionOtra): the older seeds keep their meaning.

#include <cstdint>

namespace orden {

inline constexpr std::uint8_t InsertarLinea = 0;
inline constexpr std::uint8_t SuprimirLinea = 1;
inline constexpr std::uint8_t BorrarFila = 2;
inline constexpr std::uint8_t RecuperarLinea = 3;
inline constexpr std::uint8_t CortarFila = 4;
inline constexpr std::uint8_t CopiarFila = 5;
inline constexpr std::uint8_t PegarFila = 6;
inline constexpr std::uint8_t Renombrar = 7;
inline constexpr std::uint8_t CambiarLinea = 8; // and 9, 10
inline constexpr std::uint8_t AnadirEntidad = 11;
inline constexpr std::uint8_t BorrarEntidad = 12;
inline constexpr std::uint8_t CambiarPagina = 13; // and 14
inline constexpr std::uint8_t GenerarPoco = 15;
inline constexpr std::uint8_t FijarOQuitar = 16; // and 17
inline constexpr std::uint8_t IntercambiarProfes = 18;
inline constexpr std::uint8_t Otra = 19;
inline constexpr int NumOrdenes = 20;

// After Otra.
inline constexpr std::uint8_t VaciarSeleccion = 0;
inline constexpr std::uint8_t CortarSesion = 1; // the solution window's Ctrl+X
inline constexpr std::uint8_t CopiarSesion = 2; // Ctrl+C
inline constexpr std::uint8_t PegarSesion = 3;  // Ctrl+V
inline constexpr std::uint8_t MarcarCelda = 4;  // Permutar's Marcar (or Limpiar)
inline constexpr std::uint8_t Permutar = 5;
inline constexpr std::uint8_t Salvar = 6;        // Archivos > Salvar datos
inline constexpr std::uint8_t Respaldo = 7;      // the backup coming due
inline constexpr std::uint8_t SalvarEstado = 8;  // Salvar estado actual
inline constexpr std::uint8_t Reorganizar = 9;   // Reorganizar automáticamente on or off
inline constexpr std::uint8_t AbrirEscuela = 10; // the school with or without data errors
inline constexpr std::uint8_t ParametrosGenerales = 11; // half hours, an hour more or less
inline constexpr std::uint8_t NuevaSolucion = 12;       // Generar > Nueva solución
inline constexpr std::uint8_t GuardarEstado = 13;       // Salvar estado actual, kept
inline constexpr std::uint8_t RecuperarEstado = 14;     // Recuperar estados, the state kept
inline constexpr std::uint8_t GenerarYCompletar = 15;   // a run with the exact completion
inline constexpr int NumOtras = 16;

// The operations after Otra that the first seeds could choose: a byte
// below 128 chooses among them, modulo their number, as it always did; a
// byte from 128 to 239 among the first NumOtrasSegundas, modulo their
// number, as it did before the later ones came; a byte from 240 on is
// 240 plus the operation, which for all but 255 is what byte modulo
// NumOtrasSegundas chose before.
inline constexpr int NumOtrasPrimeras = 11;
inline constexpr int NumOtrasSegundas = 15;
inline constexpr int EleccionOtra(int byte)
{
    if (byte < 128)
        return byte % NumOtrasPrimeras;
    if (byte < 240)
        return byte % NumOtrasSegundas;
    return (byte - 240) % NumOtras;
}
// The byte that chooses operation otra.
inline constexpr std::uint8_t ByteOtra(std::uint8_t otra)
{
    if (otra < NumOtrasPrimeras)
        return otra;
    return static_cast<std::uint8_t>(otra < NumOtrasSegundas ? 135 + otra : 240 + otra);
}
static_assert(EleccionOtra(ByteOtra(RecuperarEstado)) == RecuperarEstado);
static_assert(EleccionOtra(ByteOtra(ParametrosGenerales)) == ParametrosGenerales);
static_assert(EleccionOtra(ByteOtra(GenerarYCompletar)) == GenerarYCompletar);
static_assert(NumOtras <= 16, "the bytes from 240 on choose at most 16 operations");
static_assert(EleccionOtra(254) == 254 % NumOtrasSegundas);

// Cell choices of the solution window's commands: an odd byte picks a
// taken cell of a timetable (the byte's upper bits choose which).
inline constexpr std::uint8_t CeldaOcupada = 1;

} // namespace orden
