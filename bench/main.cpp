// selvario-bench: development tool. Writes synthetic schools, copies data
// files through the loader and the writer, and times both.
//
//   selvario-bench school --tier S|M|L|XL --seed N --out FILE.DAT
//   selvario-bench copy IN.DAT OUT.DAT
//   selvario-bench time FILE.DAT [--runs N] [--out SCRATCH.DAT]

#include "bench/EscuelaSintetica.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Keeps the last message, to print it as the error.
class InterlocutorBanco : public Interlocutor
{
public:
    void Avisar(Titulo, std::string_view texto) override { ultimo = AnsiAUtf8(texto); }
    Respuesta Preguntar(std::string_view) override { return Respuesta::No; }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}
    std::string ultimo;
};

std::string Json(std::string_view texto)
{
    std::string s = "\"";
    for (char c : texto) {
        if (c == '"' || c == '\\')
            s += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            s += escape;
            continue;
        }
        s += c;
    }
    return s + "\"";
}

int Error(std::string_view mensaje)
{
    std::printf("{\"error\": %s}\n", Json(mensaje).c_str());
    return 1;
}

int Uso()
{
    std::fprintf(stderr, "uso: selvario-bench school --tier S|M|L|XL --seed N --out FICHERO.DAT\n"
                         "     selvario-bench copy ENTRADA.DAT SALIDA.DAT\n"
                         "     selvario-bench time FICHERO.DAT [--runs N] [--out TEMPORAL.DAT]\n");
    return 2;
}

// The value after option nombre, or empty.
std::string Opcion(const std::vector<std::string>& args, std::string_view nombre)
{
    for (std::size_t k = 0; k + 1 < args.size(); ++k)
        if (args[k] == nombre)
            return args[k + 1];
    return {};
}

void Cuentas()
{
    std::printf("{\"subjects\": %d, \"teachers\": %d, \"groups\": %d, \"rooms\": %d, "
                "\"lines\": %d, \"parts\": %d, \"free_texts\": %d}\n",
                NumNomAsg, NumProf, NumGrup, NumAula, NumAsig, UltimaSesion + 1, NumTextosLibres);
}

int Escuela(const std::vector<std::string>& args)
{
    NivelEscuela nivel;
    const std::string salida = Opcion(args, "--out");
    const std::string semillaTexto = Opcion(args, "--seed");
    std::uint32_t semilla = 0;
    const auto [fin, error] = std::from_chars(semillaTexto.data(),
                                              semillaTexto.data() + semillaTexto.size(), semilla);
    if (!NivelDeTexto(Opcion(args, "--tier"), nivel) || salida.empty() || semillaTexto.empty()
        || error != std::errc() || fin != semillaTexto.data() + semillaTexto.size())
        return Uso();
    InterlocutorBanco usuario;
    GenerarEscuela(nivel, semilla);
    if (!GuardarDatos(usuario, salida))
        return Error(usuario.ultimo);
    const ResumenEscuela r = Resumir();
    std::printf("{\"subjects\": %d, \"teachers\": %d, \"groups\": %d, \"rooms\": %d, "
                "\"lines\": %d, \"parts\": %d, \"free_texts\": %d, \"placed_pct\": %d, "
                "\"group_booked_pct\": [%d, %d], \"teacher_booked_pct\": [%d, %d]}\n",
                NumNomAsg, NumProf, NumGrup, NumAula, NumAsig, UltimaSesion + 1, NumTextosLibres,
                r.colocadas, r.grupoMin, r.grupoMax, r.profeMin, r.profeMax);
    return 0;
}

int Copiar(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return Uso();
    InterlocutorBanco usuario;
    if (!LeerDatos(usuario, args[1]))
        return Error(usuario.ultimo);
    // The copy is the data file from now on: its configuration file goes
    // beside it, not beside the input.
    RutaDatos = args[2];
    if (!GuardarDatos(usuario, args[2]))
        return Error(usuario.ultimo);
    Cuentas();
    return 0;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

int Medir(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Uso();
    const std::string veces = Opcion(args, "--runs");
    const int n = veces.empty() ? 7 : std::max(1, std::atoi(veces.c_str()));
    std::string temporal = Opcion(args, "--out");
    if (temporal.empty())
        temporal = (std::filesystem::temp_directory_path() / "selvario-bench-tiempo.DAT").string();
    InterlocutorBanco usuario;
    std::vector<double> carga, guardado;
    using Reloj = std::chrono::steady_clock;
    for (int k = 0; k < n; ++k) {
        const auto t0 = Reloj::now();
        if (!LeerDatos(usuario, args[1]))
            return Error(usuario.ultimo);
        const auto t1 = Reloj::now();
        RutaDatos = temporal;
        if (!GuardarDatos(usuario, temporal))
            return Error(usuario.ultimo);
        const auto t2 = Reloj::now();
        carga.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        guardado.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::error_code ec;
    std::filesystem::remove(temporal, ec);
    std::filesystem::path cfg = temporal;
    std::filesystem::remove(cfg.replace_extension(".CFG"), ec);
    std::printf("{\"runs\": %d, \"load_ms_median\": %.2f, \"save_ms_median\": %.2f, "
                "\"bytes\": %ju}\n",
                n, Mediana(carga), Mediana(guardado),
                static_cast<std::uintmax_t>(std::filesystem::file_size(args[1], ec)));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Uso();
    if (!ReservarMemoria())
        return Error("MEMORIA INSUFICIENTE");
    int resultado;
    if (args[0] == "school")
        resultado = Escuela(args);
    else if (args[0] == "copy")
        resultado = Copiar(args);
    else if (args[0] == "time")
        resultado = Medir(args);
    else
        resultado = Uso();
    LiberarMemoria();
    return resultado;
}
