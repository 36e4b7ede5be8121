#pragma once

// A fresh temporary folder per test, removed afterwards.

#include <filesystem>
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
        std::error_code error;
        std::filesystem::remove_all(m_ruta, error);
    }
    const std::filesystem::path& Ruta() const { return m_ruta; }

private:
    std::filesystem::path m_ruta;
};
