#pragma once

// The whole bytes of a file, read or written as they are.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string LeerBytes(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void EscribirBytes(const std::filesystem::path& ruta, const std::string& bytes)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
