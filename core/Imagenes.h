#pragma once

// The byte images of the stored records, as the data file holds them:
// little-endian 16- and 32-bit integers at fixed offsets, texts as their raw
// fixed-width bytes. Memory-only references are written as 0, and so is
// padding. Decoding never touches a memory-only reference of the record and
// terminates every text that the image left unterminated.

#include "core/Modelo.h"

#include <cstdint>

inline constexpr int TamImagenNomAsg = 72;
inline constexpr int TamImagenEntidad = 432;
inline constexpr int TamImagenAsig = 156;
inline constexpr int TamImagenAsigProf = 136;
inline constexpr int TamImagenSesion = 100;
inline constexpr int TamImagenTextoLibre = 148;
inline constexpr int TamImagenConex = 32;

// The kind of entity tells how the bytes after N and after MINHDIA are laid
// out, and so which texts a decoded image must terminate.
enum class ClaseEntidad { Profesor, Grupo, Aula };

void CodificarAsig(const RegAsig& reg, std::uint8_t* imagen);
void DecodificarAsig(const std::uint8_t* imagen, RegAsig& reg);

void CodificarSesion(const RegSesion& reg, std::uint8_t* imagen);
void DecodificarSesion(const std::uint8_t* imagen, RegSesion& reg);

void CodificarEntidad(const RegEntidad& reg, std::uint8_t* imagen);
// Keeps reg.Celdas.
void DecodificarEntidad(const std::uint8_t* imagen, ClaseEntidad clase, RegEntidad& reg);

void CodificarNomAsg(const RegNomAsg& reg, std::uint8_t* imagen);
void DecodificarNomAsg(const std::uint8_t* imagen, RegNomAsg& reg);

void CodificarAsigProf(const RegAsigProf& reg, std::uint8_t* imagen);
void DecodificarAsigProf(const std::uint8_t* imagen, RegAsigProf& reg);

void CodificarTextoLibre(const RegTextoLibre& reg, std::uint8_t* imagen);
void DecodificarTextoLibre(const std::uint8_t* imagen, RegTextoLibre& reg);

// Lineas, Flexible and Rejilla are written as 0.
void CodificarConex(const RegConex& reg, std::uint8_t* imagen);
// Only the three colours survive a save and load: the rest of reg, the member
// list and the grid included, is left as it was.
void DecodificarConex(const std::uint8_t* imagen, RegConex& reg);

// Little-endian integers in a byte image.
void PonerI32(std::uint8_t* imagen, int desplazamiento, std::int32_t valor);
void PonerI16(std::uint8_t* imagen, int desplazamiento, std::int16_t valor);
std::int32_t LeerI32(const std::uint8_t* imagen, int desplazamiento);
std::int16_t LeerI16(const std::uint8_t* imagen, int desplazamiento);
