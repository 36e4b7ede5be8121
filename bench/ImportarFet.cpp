#include "bench/ImportarFet.h"

#include "bench/GeneracionSinVentana.h"
#include "bench/Json.h"

#include "tables/ConvertirFet.h"
#include "tables/HorarioFet.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

class InterlocutorImportacion : public Interlocutor
{
public:
    void Avisar(Titulo, std::string_view texto) override { ultimo = AnsiAUtf8(texto); }
    Respuesta Preguntar(std::string_view) override { return Respuesta::Si; }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}
    std::string ultimo;
};

// The children of the file's list named lista that are named elemento (any
// when empty): what the reader read, whatever the conversion made of it.
int Contar(const NodoXml& fet, std::string_view lista, std::string_view elemento = {})
{
    const NodoXml* l = fet.Hijo(lista);
    int n = 0;
    if (l)
        for (const NodoXml& h : l->hijos)
            n += elemento.empty() || h.nombre == elemento;
    return n;
}

std::string Objeto(const std::map<std::string, int>& cuentas)
{
    std::string s = "{";
    for (const auto& [clave, n] : cuentas)
        s += (s.size() > 1 ? ", " : "") + Json(clave) + ": " + std::to_string(n);
    return s + "}";
}

} // namespace

int ImportarFetBanco(const std::vector<std::string>& args)
{
    const bool conHorario = args.size() == 4 && args[3] == "--timetable";
    if (args.size() != 3 && !conHorario) {
        std::fprintf(stderr, "uso: selvario-bench import-fet ENTRADA.fet SALIDA.DAT "
                             "[--timetable]\n");
        return 2;
    }
    const auto inicio = std::chrono::steady_clock::now();
    NodoXml fet;
    std::string error;
    if (!LeerFet(args[1], fet, error))
        return Error(AnsiAUtf8(error));
    EscuelaFet escuela;
    InformeConversion informe;
    if (!AnalizarFet(fet, escuela, informe))
        return Error(args[1] + ": " + AnsiAUtf8(informe.error));
    PonerEscuelaFet(escuela);
    // The parts as a write of the program would hold them: the sessions of
    // the lines, placed only where the file's timetable puts them.
    InterlocutorImportacion usuario;
    if (!ApilarPartes(usuario))
        return Error(args[1] + ": no se pudieron formar las sesiones de las líneas");
    HorarioPuesto puesto;
    if (conHorario) {
        PonerHorarioFet(informe.horario, informe, true, puesto);
        HorarioTraido(informe);
    }
    HaySolucion = true;
    RutaDatos = args[2];
    if (!GuardarDatos(usuario, args[2]))
        return Error(usuario.ultimo);
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

    std::map<std::string, int> omitidas, actividades;
    int convertidas = 0;
    for (const auto& [tipo, n] : informe.omitidas)
        omitidas[ClaveOmitida(tipo.first, tipo.second)] += n;
    for (const auto& [motivo, n] : informe.actividadesOmitidas)
        actividades[ClaveActividadOmitida(motivo)] += n;
    for (const auto& [tipo, n] : informe.convertidas)
        convertidas += n;
    std::printf("{\"teachers\": %d, \"groups\": %d, \"rooms\": %d, \"subjects\": %d, "
                "\"lines\": %d, \"sessions\": %d, \"placed_sessions\": %d, "
                "\"timetable_times\": %d, \"clashing_sessions\": %d, \"left_out\": %s, "
                "\"activities_left_out\": %s, \"activities_read\": %d, "
                "\"constraints_read\": %d, \"constraints_converted\": %d, \"inactive\": %d, "
                "\"seconds\": %.3f}\n",
                NumProf, NumGrup, NumAula, NumNomAsg, NumAsig,
                static_cast<int>(AnillosDePartes().size()), puesto.puestas,
                static_cast<int>(informe.horario.size()), puesto.chocan, Objeto(omitidas).c_str(),
                Objeto(actividades).c_str(), Contar(fet, "Activities_List", "Activity"),
                Contar(fet, "Time_Constraints_List") + Contar(fet, "Space_Constraints_List"),
                convertidas, informe.inactivas, segundos);
    return 0;
}
