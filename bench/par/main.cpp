// selvario-par: development tool. Converts a .fet file of the peer
// timetabler into this program's data file, to measure both on the same
// school (bench/par/comparar), and writes the peer's file reduced to the
// constraints that were converted.
//
//   selvario-par ENTRADA.fet SALIDA.DAT [--fet REDUCIDO.fet] [--horario ACTIVIDADES.xml]
//
// With --horario, the data file holds as its timetable the peer's answer
// (its activities file, written beside its timetables), for selvario-bench
// to check against this program's rules.
//
// Prints one JSON line: the counts of the school, the constraints converted
// and left out by kind, the activities left out by reason. A school this
// program cannot hold prints {"error": ...} and exits 1.

#include "bench/GeneracionSinVentana.h"
#include "bench/Json.h"
#include "bench/Opcion.h"

#include "tables/ConvertirFet.h"
#include "tables/HorarioFet.h"

#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

class InterlocutorPar : public Interlocutor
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

std::string Objeto(const std::map<std::string, int>& cuentas)
{
    std::string s = "{";
    for (const auto& [clave, n] : cuentas)
        s += (s.size() > 1 ? ", " : "") + Json(clave) + ": " + std::to_string(n);
    return s + "}";
}

std::map<std::string, int> PorClave(const InformeConversion& informe)
{
    std::map<std::string, int> cuentas;
    for (const auto& [tipo, n] : informe.omitidas)
        cuentas[ClaveOmitida(tipo.first, tipo.second)] += n;
    return cuentas;
}

std::map<std::string, int> ActividadesPorClave(const InformeConversion& informe)
{
    std::map<std::string, int> cuentas;
    for (const auto& [motivo, n] : informe.actividadesOmitidas)
        cuentas[ClaveActividadOmitida(motivo)] += n;
    return cuentas;
}

int Convertir(const std::vector<std::string>& args)
{
    const std::string reducido = Opcion(args, "--fet");
    NodoXml fet;
    std::string error;
    if (!LeerXml(args[0], fet, error))
        return Error(args[0] + ": " + error);
    InformeConversion informe;
    if (!ConvertirFet(fet, informe))
        return Error(args[0] + ": " + AnsiAUtf8(informe.error));
    HorarioPuesto puesto;
    const std::string horario = Opcion(args, "--horario");
    if (!horario.empty()) {
        NodoXml actividades;
        if (!LeerXml(horario, actividades, error))
            return Error(horario + ": " + error);
        std::vector<PuestoFet> puestos;
        if (!PuestosDeActividades(actividades, informe, puestos, error))
            return Error(horario + ": " + error);
        InterlocutorMudo callado(Respuesta::Si);
        if (!ApilarPartes(callado))
            return Error(horario + ": no se pudieron formar las sesiones de las líneas");
        PonerHorarioFet(puestos, informe, false, puesto);
    }
    InterlocutorPar usuario;
    RutaDatos = args[1];
    if (!GuardarDatos(usuario, args[1]))
        return Error(usuario.ultimo);
    if (!reducido.empty()) {
        std::ofstream salida(reducido, std::ios::binary | std::ios::trunc);
        salida << EscribirXml(FetReducido(fet, informe));
        salida.close();
        if (!salida)
            return Error(reducido + ": no se pudo escribir");
    }
    int omitidas = 0, convertidas = 0;
    for (const auto& [tipo, n] : informe.omitidas)
        omitidas += n;
    for (const auto& [tipo, n] : informe.convertidas)
        convertidas += n;
    std::printf("{\"days\": %d, \"hours\": %d, \"subjects\": %d, \"teachers\": %d, "
                "\"groups\": %d, \"rooms\": %d, \"activities\": %d, \"lines\": %d, "
                "\"lines_b\": %d, \"connections\": %d, \"parts\": %d, "
                "\"constraints_converted\": %d, \"constraints_left_out\": %d, "
                "\"inactive\": %d, \"converted\": %s, "
                "\"left_out\": %s, \"activities_left_out\": %s",
                informe.dias, informe.horas, informe.asignaturas, informe.profes, informe.grupos,
                informe.aulas, informe.actividades, informe.lineas, informe.lineasB,
                informe.conexiones, informe.partes, convertidas, omitidas, informe.inactivas,
                Objeto(informe.convertidas).c_str(), Objeto(PorClave(informe)).c_str(),
                Objeto(ActividadesPorClave(informe)).c_str());
    if (!horario.empty())
        std::printf(", \"peer_placed\": %d, \"peer_clashing\": %d, \"peer_missing\": %d, "
                    "\"peer_unmatched\": %d",
                    puesto.puestas, puesto.chocan, puesto.sinPuesto, puesto.sinSesion);
    std::printf("}\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool opciones = args.size() >= 2 && args.size() % 2 == 0;
    for (std::size_t k = 2; opciones && k < args.size(); k += 2)
        opciones = args[k] == "--fet" || args[k] == "--horario";
    if (!opciones) {
        std::fprintf(stderr, "uso: selvario-par ENTRADA.fet SALIDA.DAT [--fet REDUCIDO.fet] "
                             "[--horario ACTIVIDADES.xml]\n");
        return 2;
    }
    if (!ReservarMemoria())
        return Error("MEMORIA INSUFICIENTE");
    ConfiguracionPorDefecto(ConfigDatos);
    const int resultado = Convertir(args);
    LiberarMemoria();
    return resultado;
}
