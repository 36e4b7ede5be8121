#pragma once

// The automatic backup: while a data set is loaded, the whole data set is
// written every MinutosRespaldo minutes to NombreRespaldo.DAT in the program
// folder.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

class Interlocutor;
struct ServiciosEscritura;

// Decides when to write the backup. Time comes from a monotonic clock, so a
// change of the system's date can neither hold the backup back nor bring a
// burst of them; tests give their own clock.
class RelojRespaldo
{
public:
    using Reloj = std::function<std::chrono::steady_clock::time_point()>;

    explicit RelojRespaldo(Reloj reloj = std::chrono::steady_clock::now);

    // Called whenever the program is idle and nothing is in hand (the
    // caller waits while a dialog or a menu is open; a cell being typed
    // into holds nothing back, its text is not in the model yet).
    // At most one check a second; with a data set loaded and more than
    // MinutosRespaldo minutes since the last backup (or since the clock was
    // made), writes the backup: the data set as GuardarDatos writes it with
    // escritura, changing nothing in the model. Answers 1 when it wrote it,
    // 0 otherwise. Leaves the modified flags as they were. Nobody asked for
    // it, so it opens no window: a failure is told in usuario's status line.
    int ComprobarRespaldo(Interlocutor& usuario, const ServiciosEscritura& escritura);

private:
    Reloj m_reloj;
    std::chrono::steady_clock::time_point m_ultimaComprobacion;
    std::chrono::steady_clock::time_point m_ultimoRespaldo;
};

// The backup file: NombreRespaldo and ".DAT" in the program folder.
std::filesystem::path RutaRespaldo();

// Takes the backup dialog's values: the interval kept within 1 to 100
// minutes, the name cut to 255 characters. Answers 0 and changes nothing when
// the name is not a plain file name (empty, "." or "..", or holding a folder
// separator), so the backup can never be written outside the program folder.
int FijarRespaldo(int minutos, std::string_view nombre);
