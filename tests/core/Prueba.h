#pragma once

// A temporary folder named after the running test, for the file tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace prueba {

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
