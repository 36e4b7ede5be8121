#pragma once

// What every harness shares: a scratch folder of its own, the files it
// reads and writes there, and the check that stops the run when a reader
// breaks one of its promises.

#include "core/Globales.h"
#include "core/Interlocutor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// Stops the run with the promise that failed: libFuzzer keeps the input
// that broke it.
inline void Exigir(bool cumplida, const char* promesa)
{
    if (cumplida)
        return;
    std::fprintf(stderr, "Promesa incumplida: %s\n", promesa);
    std::abort();
}

// A folder of this process, removed when it ends; it is the program folder
// too, so nothing the readers write can reach the user's files.
inline const std::filesystem::path& Carpeta()
{
    // Never destroyed: the exit handler below is registered while the
    // folder is being made, so it runs after the folder's destructor would
    // have run.
    static const std::filesystem::path* const carpeta = [] {
        const char* base = std::getenv("TMPDIR");
        auto* p = new std::filesystem::path(std::filesystem::path(base && *base ? base : "/tmp")
                                            / ("selvario-fuzz-" + std::to_string(getpid())));
        std::filesystem::remove_all(*p);
        std::filesystem::create_directories(*p);
        CarpetaPrograma = p->string();
        std::atexit([] {
            std::error_code ignorado;
            std::filesystem::remove_all(Carpeta(), ignorado);
        });
        return p;
    }();
    return *carpeta;
}

inline void Escribir(const std::filesystem::path& ruta, const std::uint8_t* datos, std::size_t n)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(n));
    Exigir(static_cast<bool>(f), "the scratch folder takes the input");
}

inline void Escribir(const std::filesystem::path& ruta, const Bytes& bytes)
{
    Escribir(ruta, bytes.data(), bytes.size());
}

inline Bytes Leer(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

} // namespace fuzz
