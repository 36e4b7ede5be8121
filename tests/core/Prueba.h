#pragma once

// Helpers shared by the file tests: a scripted Interlocutor that keeps what
// it was told, and a temporary folder per test.

#include "core/Interlocutor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace prueba {

class InterlocutorPrueba : public Interlocutor
{
public:
    void Avisar(Titulo, std::string_view texto) override { avisos.emplace_back(texto); }
    Respuesta Preguntar(std::string_view) override { return Respuesta::No; }
    void Estado(std::string_view) override {}
    void Ocupado(bool ocupado) override { ocupadoAhora = ocupado; }
    void Progreso(int, int) override {}
    void Sondear() override {}
    std::vector<std::string> avisos;
    bool ocupadoAhora = false;
};

// A fresh folder named after the running test.
inline std::filesystem::path CarpetaTemporal()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : nombre)
        if (c == '/')
            c = '_';
    const auto carpeta = std::filesystem::temp_directory_path()
        / ("selvario-" + std::to_string(getpid()) + "-" + nombre);
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    return carpeta;
}

} // namespace prueba
