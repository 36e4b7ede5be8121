#include "engine/Bucles.h"

#include "engine/Anillos.h"
#include "engine/Apilar.h"
#include "engine/Avisos.h"
#include "engine/Choques.h"
#include "engine/Claves.h"
#include "engine/Colocar.h"
#include "engine/Completar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Escalera.h"
#include "engine/Generacion.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Programa.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

enum class Recorrido { Colocar, NoColocadas, Desplazadas, NoCondic, Marcadas };

bool EsMovimiento(Recorrido r)
{
    return r == Recorrido::NoCondic || r == Recorrido::Marcadas;
}

// A session is no twin of itself: "Generar" after a failure hands the same
// session over again.
bool GemelaDeFallida(const EstadoBusqueda& busqueda, int i)
{
    return busqueda.SesionPrevia >= 0 && busqueda.SesionPrevia <= UltimaSesion
           && i != busqueda.SesionPrevia && VecSesion[busqueda.SesionPrevia].Posicion == -1
           && SesionesGemelas(busqueda.SesionPrevia, i);
}

bool Desplazada(int linea)
{
    for (int k = 0; k < 200; ++k)
        if (ListaDesplazadas[k] == linea)
            return true;
    return false;
}

// Whether the loop hands part i to the placement.
bool Entregar(const EstadoBusqueda& busqueda, Recorrido r, int i)
{
    const RegSesion& s = VecSesion[i];
    const bool fija = (s.Estado & EstadoFija) != 0;
    switch (r) {
    case Recorrido::Colocar:
    case Recorrido::NoColocadas:
        return !fija && s.Posicion == -1 && !GemelaDeFallida(busqueda, i);
    case Recorrido::Desplazadas:
        return s.Posicion < 0 && Desplazada(s.Asig) && !GemelaDeFallida(busqueda, i);
    case Recorrido::NoCondic:
        return s.Posicion >= 0 && !fija && CumplePreferencias(s, s.Posicion, NivPrefer) != 2
               && IncumpleCondiciones(busqueda.Numeracion, s);
    case Recorrido::Marcadas:
        // Marking a session is the request to move it, fixed or not; a part
        // that is not placed has no position to move from.
        return (s.Estado & EstadoMarcada) && s.Posicion >= 0;
    }
    return false;
}

// The memory of the search ran out: the run stops here, says so (the search
// told the user) and is never taken for finished.
void DetenerPorMemoria(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    busqueda.EstadoParada = Parada::Parar;
    busqueda.ParadaUsuario = 1;
    busqueda.InstanteReinicio = 0;
    busqueda.SesionActual = busqueda.SesionReanudar;
    anfitrion.Mostrar(Rotulo::TextoGen, TextoMemoriaInsuficiente("EN RECURRE 2"));
    anfitrion.BotonesEnMarcha(false);
}

// One walk from SesionActual down. Answers true when the walk reached its
// end, false when a stop ended it.
bool Recorrer(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, Recorrido tipo)
{
    const bool mover = EsMovimiento(tipo);
    busqueda.ModoPoner = mover ? 0 : 1;
    busqueda.EstadoParada = Parada::EnMarcha;
    while (busqueda.SesionActual >= 0) {
        if (busqueda.SesionActual > UltimaSesion || busqueda.SesionActual >= CapSesion)
            busqueda.SesionActual = std::min(UltimaSesion, CapSesion - 1);
        if (VecSesion[busqueda.SesionActual].Asig == Ninguno) {
            --busqueda.SesionActual;
            continue;
        }
        busqueda.SesionReanudar = busqueda.SesionActual;
        if (!Entregar(busqueda, tipo, busqueda.SesionActual)) {
            busqueda.SesionActual =
                mover ? busqueda.SesionActual - 1 : SesionAnterior(busqueda.SesionActual);
            continue;
        }
        busqueda.SesionPrevia = busqueda.SesionActual;
        MostrarSesionActual(anfitrion, busqueda, busqueda.SesionActual);
        if (mover)
            MoverSesion(anfitrion, busqueda, busqueda.SesionActual);
        else
            ColocarSesion(anfitrion, busqueda, busqueda.SesionActual, -1);

        if (busqueda.MemoriaAgotada) {
            DetenerPorMemoria(anfitrion, busqueda);
            return false;
        }
        if (busqueda.Repasando) {
            if (busqueda.ParadaUsuario) {
                busqueda.ParadaUsuario = 0;
                return false;
            }
            busqueda.SesionActual = SesionAnterior(busqueda.SesionReanudar);
            busqueda.EstadoParada = Parada::EnMarcha;
            continue;
        }
        switch (busqueda.EstadoParada) {
        case Parada::Parar:
            NoPuedoColocar(anfitrion, busqueda, busqueda.SesionPrevia);
            busqueda.SesionActual = SesionAnterior(busqueda.SesionPrevia);
            // The placing modes resume with the same session (the automatic
            // restart moves on past it, ReanudarTrasFallo); the moving modes
            // with the one below.
            if (mover)
                busqueda.SesionReanudar = busqueda.SesionActual;
            return false;
        case Parada::Saltar:
            if (mover) {
                busqueda.SesionActual = busqueda.SesionReanudar =
                    SesionAnterior(busqueda.SesionActual);
                busqueda.EstadoParada = Parada::EnMarcha;
                continue;
            }
            if (busqueda.SesionActual > 0) {
                busqueda.SesionActual = SesionAnterior(busqueda.SesionActual);
                busqueda.EstadoParada = Parada::EnMarcha;
                continue;
            }
            busqueda.SesionActual = SesionAnterior(busqueda.SesionActual);
            continue;
        case Parada::TrasCambios:
            busqueda.SesionActual = SesionAnterior(busqueda.SesionPrevia);
            if (mover)
                busqueda.SesionReanudar = busqueda.SesionActual;
            return false;
        default:
            busqueda.SesionActual = SesionAnterior(busqueda.SesionActual);
        }
    }
    return true;
}

// What the run cannot start from, under the exclamation icon.
void Aviso(AnfitrionGeneracion& anfitrion, std::string_view clave, std::string_view texto)
{
    anfitrion.Usuario().AvisarExclamacion(Titulo::Atencion, Traducir(clave, texto));
}

// After a numbering that failed: when the data checks stopped it, the errors
// stand in the error list and nothing else said why nothing is generated.
void AvisarErroresEnDatos(AnfitrionGeneracion& anfitrion, const EstadoBusqueda& busqueda)
{
    if (busqueda.Numeracion.ErroresEnDatos)
        anfitrion.Usuario().Avisar(Titulo::Atencion,
                                   Traducir("SErroresEnDatos",
                                            "Hay errores en los datos: no se puede generar el "
                                            "horario. Están en la lista de errores."));
}

} // namespace

int ContarNoColocadas()
{
    int n = 0;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    for (int k = 0; k <= ultima; ++k)
        if (EsParteReal(VecSesion[k]) && VecSesion[k].Posicion == -1)
            ++n;
    return n;
}

bool IncumpleCondiciones(const TrabajoNumerar& numeracion, const RegSesion& parte)
{
    const int p = parte.Posicion;
    return !CumplePonderacion(numeracion, parte, p, NivPonder)
           || DiasSeguidos(&parte, p, NivAlterIni) < NivAlterIni
           || !CumpleContiguidad(numeracion, parte, p, 100)
           || !CumplePreferencias(parte, p, NivPrefer)
           || !CumpleMinSesionesProf(-1, &parte, p, MinSesProfOpt);
}

void MostrarSesionActual(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i)
{
    if (!anfitrion.ConPantalla())
        return;
    anfitrion.Mostrar(Rotulo::TotSes, std::to_string(UltimaSesion));
    anfitrion.Mostrar(Rotulo::ActSes, std::to_string(i == SesionAbortada ? 1 : i + 1));
    anfitrion.Mostrar(Rotulo::CombEncontradas, "0");
    int sinColocar = 0;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    if (ModoGenerar == "PonerTodas") {
        sinColocar = std::max(i, 0);
        for (int k = std::max(i + 1, 0); k <= ultima; ++k)
            if (EsParteReal(VecSesion[k]) && VecSesion[k].Posicion == -1)
                ++sinColocar;
    } else {
        sinColocar = ContarNoColocadas();
    }
    anfitrion.Mostrar(Rotulo::SinColSes, std::to_string(sinColocar));
    std::string fase;
    if (busqueda.Repasando)
        fase = Traducir("SRepasando1", "*\n * *   R E P A S A N D O   1  * *\n");
    else if (busqueda.RegenerarAntes == 0)
        fase = Traducir("Sgenerando", "*\n * *     G E N E R A N D O     * *\n");
    else
        fase = Traducir("SRegenerando", "*\n * *   R E G E N E R A N D O   * *\n");
    char descripcion[32];
    anfitrion.Mostrar(Rotulo::TextoGen, fase + "* " + TextoSesion(i, descripcion) + "  *\n*");
}

void NoPuedoColocar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i)
{
    if (i < 0 || busqueda.Repasando)
        return;
    // 0 means no restart pending: a stopwatch that reads 0 still arms it.
    busqueda.InstanteReinicio = std::max(anfitrion.TiempoTotal(), 1e-9);
    std::string texto = busqueda.ModoPoner == 0
                            ? Traducir("SNoPuedoMover", "*\n* NO PUEDO MOVER *\n* ")
                            : Traducir("SNoPuedoColoc", "*\n* NO PUEDO COLOCAR *\n* ");
    char descripcion[32];
    texto += " ";
    texto += TextoSesion(i, descripcion);
    texto += " *\n*";
    anfitrion.Mostrar(Rotulo::TextoGen, texto);
    anfitrion.BotonesEnMarcha(false);
}

void FinGeneracion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    anfitrion.Pitido();
    anfitrion.Mostrar(Rotulo::ActSes, "0");
    anfitrion.Mostrar(Rotulo::MemDisp, "1048576");
    int sinColocar = 0;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    for (int k = 0; k <= ultima; ++k) {
        RegSesion& s = VecSesion[k];
        if (!EsParteReal(s) || s.Posicion != -1)
            continue;
        if (s.Aula == Indeterminado)
            s.AulaAsignada = Ninguno;
        if (s.Prof == Indeterminado)
            s.ProfAsignado = Ninguno;
        ++sinColocar;
    }
    anfitrion.Mostrar(Rotulo::SinColSes, std::to_string(sinColocar));
    // The advanced mode weighs prohibited cells instead of refusing them,
    // and "Prohibiciones" at "No" allows them: the run says how many
    // sessions it left on one, which otherwise only a report would show.
    std::string fin = " \n* * *   F I N   * * * ";
    if (const int prohibidas = anfitrion.SesionesEnProhibidas(); prohibidas > 0)
        fin += "\n"
               + RellenarTexto(
                   TraducirFormato("SSesionesEnProhib", "Sesiones en celdas prohibidas: %s"),
                   {std::to_string(prohibidas)});
    const ResultadoCompletar& completado = busqueda.Completado;
    if (completado.hecha) {
        fin += "\n"
               + TextoFormateado("SCompletado",
                                 "Búsqueda exacta: %d sesiones colocadas, %d sesiones movidas.",
                                 completado.colocadas, completado.movidas);
        if (!completado.motivo.empty())
            fin += "\n" + completado.motivo;
    }
    anfitrion.Mostrar(Rotulo::TextoGen, fin);
    busqueda.InstanteReinicio = 0;
    HaySolucion = true;
    SolucionModificada = true;

    // The backup copy goes to the program folder, never to wherever the
    // process happens to run, and leaves the modified flags as they are: the
    // data file itself has not been saved.
    const bool datos = DatosModificados;
    const bool solucion = SolucionModificada;
    const std::string nombre = NombreRespaldo.empty() ? "RESPALDO" : NombreRespaldo;
    const std::filesystem::path ruta = std::filesystem::path(CarpetaPrograma) / (nombre + ".DAT");
    anfitrion.GuardarRespaldo(ruta.string());
    DatosModificados = datos;
    SolucionModificada = solucion;
    anfitrion.BotonesEnMarcha(false);
}

int MoverSesion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s)
{
    RegSesion* p = PtrSesion(s);
    if (!p || s < 0 || p->Posicion < 0)
        return 0;
    const int origen = p->Posicion - (p->Desplazamiento + p->NumParte) * UnidadCeldas();
    RecorrerAnillo(s, [](int, RegSesion& q) {
        if (EsParteReal(q)) {
            q.AulaAsignadaAnt = q.AulaAsignada;
            q.ProfAsignadoAnt = q.ProfAsignado;
        }
        return true;
    });
    QuitarCadena(s);
    ColocarSesion(anfitrion, busqueda, s, origen);
    if (VecSesion[s].Posicion >= 0)
        return 1;
    RecorrerAnillo(s, [](int, RegSesion& q) {
        if (EsParteReal(q)) {
            q.AulaAsignada = q.AulaAsignadaAnt;
            q.ProfAsignado = q.ProfAsignadoAnt;
        }
        return true;
    });
    PonerCadena(s, origen);
    return 0;
}

void GenerarTodas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    Interlocutor& usuario = anfitrion.Usuario();
    if (SolucionModificada) {
        const Respuesta r = usuario.Preguntar(
            Traducir("SSolucActModif", "Solución actual han sido modificada. ¿Salvar?"));
        if (r == Respuesta::Cancelar) {
            anfitrion.BotonesEnMarcha(false);
            return;
        }
        if (r == Respuesta::Si)
            anfitrion.SalvarDatos();
    }
    busqueda.RegenerarAntes = 0;
    busqueda.Repasando = 0;
    HaySolucion = true;
    anfitrion.ActualizarTitulo();
    if (UsarMediasHoras) {
        NivContig = 2;
        NivContigIni = 0;
    }
    ClavesPendientes = true;
    if (!AsignarClaves(usuario))
        return;
    ClavesPendientes = false;
    if (!Numerar(usuario, busqueda.Numeracion, anfitrion.Servicios())) {
        anfitrion.CerrarDialogo();
        anfitrion.MostrarMarcoDatos();
        AvisarErroresEnDatos(anfitrion, busqueda);
        return;
    }
    const RenumeracionPorLineas renumeracion;
    const int apiladas = Apilar(usuario, busqueda.Numeracion);
    renumeracion.Seguir(usuario);
    if (!apiladas) {
        anfitrion.CerrarDialogo();
        return;
    }
    SolucionOrganizada = true;
    InvalidarCachesBusqueda();
    busqueda.SesionActual = UltimaSesion;
    BucleColocar(anfitrion, busqueda);
    ClavesPendientes = true;
}

int PrepararColocacion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    busqueda.RegenerarAntes = 1;
    if (!HaySolucion) {
        Aviso(anfitrion, "SNoHaySoluc", "No hay solución en memoria.");
        return 0;
    }
    if (NumAsig < 1) {
        anfitrion.Usuario().Avisar(Titulo::Atencion,
                                   Traducir("SNoHayAsig", "No hay asignaturas para colocar."));
        return 0;
    }
    if (ModoGenerar == "PonerNoColocadas" || ModoGenerar == "PonerTodas") {
        bool hayTextos = false;
        for (int k = 0; k < CapTextosLibres && !hayTextos; ++k)
            hayTextos = VecTextosLibres[k].Posicion != -1;
        if (hayTextos) {
            const Respuesta r = anfitrion.Usuario().Preguntar(Traducir(
                "SHayTextosLibres", "Esta solución contiene textos libres. ¿Conservarlos?"));
            if (r == Respuesta::Cancelar)
                return 0;
            if (r == Respuesta::No)
                for (int k = 0; k < CapTextosLibres; ++k) {
                    std::memset(&VecTextosLibres[k], 0, sizeof(RegTextoLibre));
                    VecTextosLibres[k].Posicion = -1;
                }
        }
    }
    // The regeneration's warning speaks of automatic reorganisation only when
    // a solution window set it off, never before a placement.
    const std::uint8_t reorganizar = ReorganizarAuto;
    ReorganizarAuto = 0;
    busqueda.Numeracion.ErroresEnDatos = false;
    const int regenerada = anfitrion.Regenerar(busqueda.Numeracion);
    ReorganizarAuto = reorganizar;
    if (!regenerada)
        AvisarErroresEnDatos(anfitrion, busqueda);
    return regenerada ? 1 : 0;
}

namespace {

// Whether the placing loop runs as the ladder: the options as the dialog
// shows them now (a box cleared before "Generar" counts).
bool Escalonar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (busqueda.Repasando)
        return false;
    anfitrion.LeerCondiciones(busqueda);
    return CompletarExacta && MostrarCambiosOpt != 1;
}

} // namespace

bool BuscarColocando(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    const bool todas = ModoGenerar == "PonerTodas";
    const Recorrido tipo = todas ? Recorrido::Colocar : Recorrido::NoColocadas;
    // Each restart goes on below the session that failed, so the walk ends;
    // the bound only guards against a loop that would not.
    const int tope = std::max(UltimaSesion, 0) + 2;
    for (int reinicios = 0; !Recorrer(anfitrion, busqueda, tipo); ++reinicios) {
        if (busqueda.ParadaUsuario || busqueda.MemoriaAgotada || busqueda.InstanteReinicio == 0
            || reinicios >= tope)
            return false;
        // The automatic restart (ReanudarTrasFallo), at once.
        busqueda.InstanteReinicio = 0;
        if (busqueda.SesionReanudar >= 0 && busqueda.SesionReanudar <= UltimaSesion)
            busqueda.SesionReanudar = SesionAnterior(busqueda.SesionReanudar);
        InvalidarCachesColocacion();
        busqueda.SesionActual = busqueda.SesionReanudar;
        anfitrion.BotonesEnMarcha(true);
    }
    if (todas)
        RepasarNoColocadas(anfitrion, busqueda);
    return !busqueda.MemoriaAgotada;
}

void BucleColocar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    // With the completion on, the search is the first try of a ladder
    // (unless the user picks among the changes as the search goes).
    if (Escalonar(anfitrion, busqueda)) {
        ColocarEnEscalera(anfitrion, busqueda);
        return;
    }
    if (!Recorrer(anfitrion, busqueda, Recorrido::Colocar))
        return;
    RepasarNoColocadas(anfitrion, busqueda);
    if (busqueda.MemoriaAgotada)
        return;
    if (CompletarExacta)
        CompletarHorario(anfitrion, busqueda);
    FinGeneracion(anfitrion, busqueda);
}

void ColocarNoColocadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (Escalonar(anfitrion, busqueda)) {
        ColocarEnEscalera(anfitrion, busqueda);
        return;
    }
    if (!Recorrer(anfitrion, busqueda, Recorrido::NoColocadas) || busqueda.Repasando)
        return;
    if (CompletarExacta)
        CompletarHorario(anfitrion, busqueda);
    FinGeneracion(anfitrion, busqueda);
}

void ColocarDesplazadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (ListaDesplazadas[0] == -1)
        return;
    if (Recorrer(anfitrion, busqueda, Recorrido::Desplazadas))
        FinGeneracion(anfitrion, busqueda);
}

void MoverNoCondic(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (Recorrer(anfitrion, busqueda, Recorrido::NoCondic))
        FinGeneracion(anfitrion, busqueda);
}

void MoverMarcadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (Recorrer(anfitrion, busqueda, Recorrido::Marcadas))
        FinGeneracion(anfitrion, busqueda);
}

void RepasarNoColocadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (UltimaSesion / 10 < ContarNoColocadas())
        return;
    anfitrion.BotonesEnMarcha(true);
    busqueda.SesionActual = UltimaSesion;
    busqueda.Repasando = 1;
    Potencia = 1;
    ColocarNoColocadas(anfitrion, busqueda);
    busqueda.Repasando = 0;
}

void ColocarEditada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s)
{
    busqueda.ModoPoner = 1;
    if (s < 0 || s > UltimaSesion || !PtrSesion(s)) {
        Aviso(anfitrion, "SNoSesEdit", "No hay sesión editada");
        anfitrion.Parar(busqueda);
        return;
    }
    if (VecSesion[s].Posicion != -1) {
        for (int k = 0; k <= UltimaSesion; ++k)
            if (VecSesion[k].Asig == VecSesion[s].Asig && VecSesion[k].Posicion == -1) {
                s = k;
                break;
            }
    }
    if (VecSesion[s].Posicion != -1) {
        Aviso(anfitrion, "SSesEditColoc", "La sesión editada ya está colocada");
        anfitrion.Parar(busqueda);
        return;
    }
    MostrarSesionActual(anfitrion, busqueda, s);
    ColocarSesion(anfitrion, busqueda, s, -1);
    if (busqueda.EstadoParada == Parada::Parar || busqueda.MemoriaAgotada) {
        busqueda.ParadaUsuario = 1;
        NoPuedoColocar(anfitrion, busqueda, s);
    } else {
        FinGeneracion(anfitrion, busqueda);
    }
}

void MoverEditada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s)
{
    busqueda.ModoPoner = 0;
    if (s < 0 || s > UltimaSesion || !PtrSesion(s)) {
        Aviso(anfitrion, "SNoSesEdit", "No hay sesión editada");
        anfitrion.Parar(busqueda);
        return;
    }
    if (VecSesion[s].Posicion < 0) {
        Aviso(anfitrion, "SSesEditnoColoc", "La sesión editada no está colocada");
        anfitrion.Parar(busqueda);
        return;
    }
    MostrarSesionActual(anfitrion, busqueda, s);
    MoverSesion(anfitrion, busqueda, s);
    if (busqueda.EstadoParada == Parada::Parar || busqueda.MemoriaAgotada) {
        busqueda.ParadaUsuario = 1;
        NoPuedoColocar(anfitrion, busqueda, s);
    } else {
        FinGeneracion(anfitrion, busqueda);
    }
}

namespace {

// A run from the start or resumed. mismosDatos: the run resumes on its own
// data untouched (an automatic restart after a failure, with the dialog
// still open), so the strings worked out from the data stay valid.
void Arrancar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, bool mismosDatos)
{
    busqueda.InstanteReinicio = 0;
    busqueda.ParadaUsuario = 0;
    busqueda.MemoriaAgotada = 0;
    anfitrion.BotonesEnMarcha(true);
    if (mismosDatos && busqueda.EstadoParada != Parada::EnMarcha)
        InvalidarCachesColocacion();
    else
        InvalidarCachesBusqueda();
    busqueda.SesionActual = busqueda.SesionReanudar;
    if (busqueda.EstadoParada == Parada::EnMarcha)
        busqueda.SesionActual = UltimaSesion;
    if (ModoGenerar == "PonerTodas") {
        if (busqueda.EstadoParada == Parada::EnMarcha)
            GenerarTodas(anfitrion, busqueda);
        else
            BucleColocar(anfitrion, busqueda);
        return;
    }
    if (busqueda.EstadoParada == Parada::EnMarcha) {
        if (!PrepararColocacion(anfitrion, busqueda)) {
            anfitrion.CerrarDialogo();
            return;
        }
        // The regeneration rebuilt the parts from the lines, often with
        // another count: a fresh run starts from the last part there is
        // now, or the sessions of lines added since the last numbering
        // (the ones the user wants placed) would never be reached.
        busqueda.SesionActual = UltimaSesion;
        // The edited session followed the renumbering (SeguirRenumeracion).
    }
    if (ModoGenerar == "PonerNoColocadas")
        ColocarNoColocadas(anfitrion, busqueda);
    else if (ModoGenerar == "PonerEditada")
        ColocarEditada(anfitrion, busqueda, SesionEditada);
    else if (ModoGenerar == "PonerDesplazadas")
        ColocarDesplazadas(anfitrion, busqueda);
    else if (ModoGenerar == "MoverNoCondic")
        MoverNoCondic(anfitrion, busqueda);
    else if (ModoGenerar == "MoverMarcadas")
        MoverMarcadas(anfitrion, busqueda);
    else if (ModoGenerar == "MoverEditada")
        MoverEditada(anfitrion, busqueda, SesionEditada);
}

} // namespace

void Generar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    Arrancar(anfitrion, busqueda, false);
}

void TemporizadorGeneracion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                            double segundosSesion)
{
    const double espera = busqueda.ModoPoner != 0 ? 10 : 1;
    if (TiempoMaxSesion > 0 && segundosSesion > TiempoMaxSesion * 60.0) {
        anfitrion.BotonesEnMarcha(false);
        SaltarSesion(busqueda);
    }
    if (busqueda.ParadaUsuario == 0 && busqueda.InstanteReinicio != 0
        && anfitrion.TiempoTotal() - busqueda.InstanteReinicio > espera)
        ReanudarTrasFallo(anfitrion, busqueda);
}

void ReanudarTrasFallo(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    busqueda.InstanteReinicio = 0;
    busqueda.EstadoParada = Parada::Parar;
    // Trying the failed session again would fail it again, and the restart
    // would come back to it forever: the placing modes go on below it (the
    // moving modes already resume there).
    if (busqueda.ModoPoner != 0 && busqueda.SesionReanudar >= 0
        && busqueda.SesionReanudar <= UltimaSesion)
        busqueda.SesionReanudar = SesionAnterior(busqueda.SesionReanudar);
    Arrancar(anfitrion, busqueda, true);
}
