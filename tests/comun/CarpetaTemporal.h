/*
 * Gives each test its own empty folder under the system temporary directory, named from two random
 * draws, created on construction and removed with everything in it on destruction. Two helpers
 * read or write a file's whole bytes in binary mode, and writing truncates whatever the file held.
 */
#pragma once

// A fresh temporary folder per test, removed afterwards, and the whole bytes
// of a file in it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

class CarpetaTemporal
{
public:
    CarpetaTemporal()
    {
        std::random_device azar;
        m_ruta = std::filesystem::temp_directory_path() /
                 ("selvario_prueba_" + std::to_string(azar()) + std::to_string(azar()));
        std::filesystem::create_directories(m_ruta);
    }
    ~CarpetaTemporal()
    {
        // The error-code overload keeps the destructor from throwing; a folder that cannot be
        // removed is left behind.
        std::error_code error;
        std::filesystem::remove_all(m_ruta, error);
    }
    const std::filesystem::path& Ruta() const { return m_ruta; }

private:
    std::filesystem::path m_ruta;
};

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
