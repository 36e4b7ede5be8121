#include "core/ParametrosGenerales.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Medidas.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/UnidadPartes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where cell celda of a week of horasAntes hours a day falls in a week of
// dias days of horas hours, or -1 when that week has no such day and time.
int Reubicar(int celda, int horasAntes, int dias, int horas)
{
    if (celda < 0 || horasAntes < 1)
        return -1;
    const int d = celda / (2 * horasAntes);
    const int c = celda % (2 * horasAntes);
    if (d >= dias || c >= 2 * horas)
        return -1;
    return d * 2 * horas + c;
}

// True when every cell of a part placed at posicion for duracion cells keeps
// its day and time in the new week.
bool CabeEntera(int posicion, int duracion, int horasAntes, int dias, int horas)
{
    const int primera = Reubicar(posicion, horasAntes, dias, horas);
    const int ultima = Reubicar(posicion + std::max(duracion, 1) - 1, horasAntes, dias, horas);
    return primera >= 0 && ultima >= 0 && ultima - primera == std::max(duracion, 1) - 1;
}

// The parts held by number keep their numbers; a marked cell moves with its
// day and time, and is let go when the new week has none.
void SeguirSemana(const Retenidas& antes, int ultima, int horasAntes, int dias, int horas)
{
    Renumeracion renumeracion = RenumeracionIdentica(ultima);
    renumeracion.celdas.resize(MaxCeldas);
    for (int c = 0; c < MaxCeldas; ++c)
        renumeracion.celdas[static_cast<std::size_t>(c)] = Reubicar(c, horasAntes, dias, horas);
    SeguirRenumeracion(antes, renumeracion);
}

void ReubicarEntidad(RegEntidad& e, int diasAntes, int horasAntes, int dias, int horas)
{
    const std::vector<char> preferencias(e.Preferencias, e.Preferencias + MaxCeldas);
    const std::vector<std::int32_t> celdas =
        e.Celdas ? std::vector<std::int32_t>(e.Celdas, e.Celdas + MaxCeldas)
                 : std::vector<std::int32_t>();
    for (int d = 0; d < dias; ++d)
        for (int c = 0; c < 2 * horas; ++c) {
            const bool habia = d < diasAntes && c < 2 * horasAntes;
            const int antes = d * 2 * horasAntes + c;
            e.Preferencias[d * 2 * horas + c] = habia ? preferencias[antes] : '.';
        }
    if (!e.Celdas)
        return;
    std::fill(e.Celdas, e.Celdas + MaxCeldas, -1);
    for (int d = 0; d < std::min(dias, diasAntes); ++d)
        for (int c = 0; c < 2 * std::min(horas, horasAntes); ++c)
            e.Celdas[d * 2 * horas + c] = celdas[d * 2 * horasAntes + c];
}

bool TextoEnMediaHora()
{
    for (int k = 0; HaySolucion && VecTextosLibres && k < CapTextosLibres; ++k)
        if (VecTextosLibres[k].Posicion != -1 && VecTextosLibres[k].Posicion % 2 != 0)
            return true;
    return false;
}

// Turns the half-hour switch as asked, unless the data use half hours, and
// cuts the parts for the new unit, so that every placed session keeps its
// cells (the stacking makes one part per unit).
void AplicarMediasHoras(bool pedidas, Interlocutor& usuario)
{
    // The unit the parts were stacked in: a line may have switched half
    // hours on since.
    const int unidadPartes = HaySolucion ? UnidadDePartes(VecSesion, UltimaSesion) : 0;
    UsarMediasHoras = pedidas ? 1 : 0;
    PartesEnUnidad corte;
    if (unidadPartes != 0 && unidadPartes != UnidadCeldas())
        corte = CortarPartes(VecSesion, UltimaSesion, unidadPartes, UnidadCeldas());
    if (!UsarMediasHoras) {
        int motivo = HayMediasHoras();
        // Half-hour parts stand on odd cells however whole their hours are:
        // a session stands at a half hour when its parts cannot be joined
        // into whole hours.
        if (unidadPartes == 1 && motivo >= 2)
            motivo = corte.sinCortar > 0 ? 2 : (TextoEnMediaHora() ? 3 : 0);
        else if (motivo == 0 && corte.sinCortar > 0)
            motivo = 2;
        switch (motivo) {
        case 1:
            AvisarAsigMediasHoras(usuario);
            break;
        case 2:
            usuario.Avisar(Titulo::Atencion,
                           Traducir("SSesEnMedio",
                                    "Se han encontrado sesiones puestas en medias horas.\\n No "
                                    "se puede cambiar esta opción."));
            break;
        case 3:
            usuario.Avisar(Titulo::Atencion,
                           Traducir("STextEnMedio",
                                    "Se ha encontrado textos libres puestos en medias horas.\\n "
                                    "No se puede cambiar esta opción."));
            break;
        default:
            break;
        }
        if (motivo != 0) {
            UsarMediasHoras = 1;
            return;
        }
    }
    if (corte.piezas.empty())
        return;
    if (!PonerPartesEnUnidad(corte)) {
        // The limit is the capacity of the parts, which the data file shares:
        // more memory would not help, fewer sessions would.
        usuario.AvisarExclamacion(Titulo::Atencion,
                                  TextoMemoriaInsuficiente("EN MEDIAS HORAS") + "\n"
                                      + TextoLimitePartes(static_cast<int>(corte.partes.size())));
        UsarMediasHoras = unidadPartes == 1 ? 1 : 0;
        return;
    }
    // The parts are cut, not stacked from the lines: the next regeneration
    // brings them in step and keeps every session that kept its cells.
    SolucionOrganizada = false;
}

// By part: whether its session (sesion, as SesionDeCadaParte gives it) has
// a placed part that a week of dias days of horas hours cannot hold whole.
// A session is the unit that is placed and taken out: keeping the parts
// that still fit would leave it half placed, which the program treats as a
// broken timetable.
std::vector<char> SesionesQueNoCaben(const std::vector<int>& sesion, int horasAntes, int dias,
                                     int horas)
{
    const int ultima = static_cast<int>(sesion.size()) - 1;
    std::vector<char> fuera(sesion.size(), 0);
    for (int i = 0; i <= ultima; ++i) {
        const RegSesion& s = VecSesion[i];
        if (s.Posicion >= 0 && !CabeEntera(s.Posicion, s.Duracion, horasAntes, dias, horas))
            fuera[static_cast<std::size_t>(sesion[static_cast<std::size_t>(i)])] = 1;
    }
    for (int i = 0; i <= ultima; ++i)
        fuera[static_cast<std::size_t>(i)] =
            fuera[static_cast<std::size_t>(sesion[static_cast<std::size_t>(i)])];
    return fuera;
}

int UltimaParte()
{
    return VecSesion ? std::min(UltimaSesion, CapSesion - 1) : -1;
}

std::string ListaCortes(const std::vector<int>& cortes)
{
    std::string lista;
    for (int corte : cortes)
        lista += (lista.empty() ? "" : ", ") + std::to_string(corte);
    return lista;
}

// The question before a change that removes something: one line for each
// kind of thing it removes, with how many or which.
std::string PreguntaQuitar(int sesiones, int textos, const std::vector<int>& cortes)
{
    std::string pregunta =
        Traducir("SQuitarFueraSemana", "Se quitará lo que queda fuera de la nueva semana:");
    if (sesiones > 0)
        pregunta += "\n"
                    + RellenarTexto(TraducirFormato("SQuitarSesiones", "Sesiones colocadas: %s"),
                                    {std::to_string(sesiones)});
    if (textos > 0)
        pregunta += "\n"
                    + RellenarTexto(TraducirFormato("SQuitarTextos", "Textos libres: %s"),
                                    {std::to_string(textos)});
    if (!cortes.empty())
        pregunta += "\n"
                    + RellenarTexto(
                        TraducirFormato("SQuitarCortes", "Cortes que pasan del final del día: %s"),
                        {ListaCortes(cortes)});
    return pregunta + "\n" + Traducir("SContinuar", "¿Continuar?");
}

} // namespace

std::string TextoLimitePartes(int partes)
{
    // The limit is the capacity of the parts, which the data file shares:
    // more memory would not help, fewer sessions would.
    return RellenarTexto(
        TraducirFormato("SLimitePartes",
                        "Con medias horas las sesiones ocuparían %s partes, y un archivo "
                        "de datos admite como máximo %s. Se sigue trabajando en horas "
                        "enteras; para usar medias horas hay que quitar sesiones."),
        {std::to_string(partes), std::to_string(CapSesion)});
}

ParametrosGenerales ParametrosActuales()
{
    ParametrosGenerales p;
    p.Dias = NumDias;
    p.Horas = NumHoras;
    std::copy(std::begin(Cortes), std::end(Cortes), p.Cortes);
    p.MaxHoras = MaxHorasProf;
    p.MinHoras = MinHorasProf;
    p.MediasHoras = UsarMediasHoras != 0;
    p.PrGrAs = UsarPrGrAs != 0;
    p.ProfIndet = UsarProfIndet != 0;
    p.AulaIndet = UsarAulaIndet != 0;
    p.ConexFlex = UsarConexFlex != 0;
    p.MacrosPref = UsarMacrosPref != 0;
    return p;
}

bool CortesAcumulados(const int (&cortes)[6])
{
    for (int k = 0; k < 5; ++k)
        if (cortes[k] == 0 && std::any_of(cortes + k + 1, cortes + 6, [](int c) { return c > 0; }))
            return false;
    return true;
}

std::vector<int> QuitarCortesFueraDelDia(int (&cortes)[6], int horas)
{
    std::vector<int> quitados;
    int quedan = 0;
    for (int corte : cortes) {
        if (corte > horas)
            quitados.push_back(corte);
        else
            cortes[quedan++] = corte;
    }
    std::fill(cortes + quedan, cortes + 6, 0);
    return quitados;
}

void AvisarCortesQuitados(Interlocutor& usuario, const std::vector<int>& quitados, int horas)
{
    // It tells what was done, the file having been read: information.
    usuario.Avisar(Titulo::Informacion,
                   RellenarTexto(TraducirFormato("SCortesFueraDia",
                                                 "Cortes quitados por pasar del final del día "
                                                 "(%s horas): %s."),
                                 {std::to_string(horas), ListaCortes(quitados)}));
}

int SesionesFueraDeSemana(int dias, int horas)
{
    const int ultima = UltimaParte();
    const std::vector<int> sesion = SesionDeCadaParte(VecSesion, ultima);
    const std::vector<char> fuera =
        SesionesQueNoCaben(sesion, std::clamp(NumHoras, 1, MaxHoras), dias, horas);
    int cuenta = 0;
    for (int i = 0; i <= ultima; ++i)
        if (fuera[static_cast<std::size_t>(i)] && sesion[static_cast<std::size_t>(i)] == i)
            ++cuenta;
    return cuenta;
}

int TextosFueraDeSemana(int dias, int horas)
{
    const int horasAntes = std::clamp(NumHoras, 1, MaxHoras);
    int cuenta = 0;
    for (int i = 0; VecTextosLibres && i < CapTextosLibres; ++i) {
        const int posicion = VecTextosLibres[i].Posicion;
        if (posicion >= 0 && Reubicar(posicion, horasAntes, dias, horas) < 0)
            ++cuenta;
    }
    return cuenta;
}

void AvisarAsigMediasHoras(Interlocutor& usuario, int numero, std::string_view asig,
                           std::string_view grup, std::string_view prof)
{
    std::string texto =
        Traducir("SAsigMediasHoras", "Se ha encontrado alguna asignatura que utiliza medias "
                                     "horas.\\n No se puede cambiar esta opción.");
    if (numero > 0)
        texto += "\n"
                 + RellenarTexto(TraducirFormato("SLineaMediasHoras", "Línea nº %s: %s %s %s."),
                                 {std::to_string(numero), asig, grup, prof});
    usuario.Avisar(Titulo::Atencion, texto);
}

void AvisarAsigMediasHoras(Interlocutor& usuario)
{
    const int k = LineaConMediasHoras();
    const RegAsig* a = PtrAsig(k);
    if (!a) {
        AvisarAsigMediasHoras(usuario, 0, {}, {}, {});
        return;
    }
    // The number the data checks name the line by: the grid's, once the
    // keys were assigned.
    const RegDatosAsig* datos = PtrDatosAsig(k);
    AvisarAsigMediasHoras(usuario, datos && datos->N > 0 ? datos->N : k + 1, TextoDe(a->ASIG),
                          TextoDe(a->GRUP), TextoDe(a->PROF));
}

ResultadoParametros AplicarParametrosGenerales(const ParametrosGenerales& p,
                                               Interlocutor& usuario)
{
    const int dias = std::clamp(p.Dias, 1, MaxDias);
    const int horas = std::clamp(p.Horas, 1, MaxHoras);
    int cortes[6];
    for (int k = 0; k < 6; ++k)
        cortes[k] = std::clamp(p.Cortes[k], 0, MaxCorte);
    const std::vector<int> cortesQuitados = QuitarCortesFueraDelDia(cortes, horas);
    if (!CortesAcumulados(cortes)) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SCortesAcumulados",
                                "Los cortes deben estar acumulados a la izquierda"));
        return ResultadoParametros::MostrarOtraVez;
    }

    // Everything the change removes is counted before anything is applied,
    // so that a No leaves the data as they were.
    const bool semanaNueva = dias != NumDias || horas != NumHoras;
    const int sesiones = semanaNueva ? SesionesFueraDeSemana(dias, horas) : 0;
    const int textos = semanaNueva ? TextosFueraDeSemana(dias, horas) : 0;
    if ((sesiones > 0 || textos > 0 || !cortesQuitados.empty())
        && usuario.PreguntarSiNo(Titulo::Atencion, PreguntaQuitar(sesiones, textos, cortesQuitados))
               != Respuesta::Si)
        return ResultadoParametros::Cancelado;

    std::copy(std::begin(cortes), std::end(cortes), Cortes);
    MaxHorasProf = std::clamp(p.MaxHoras, 0, MaxHorasLimite);
    MinHorasProf = std::clamp(p.MinHoras, 0, MaxHorasLimite);
    UsarPrGrAs = p.PrGrAs ? 1 : 0;
    UsarProfIndet = p.ProfIndet ? 1 : 0;
    UsarAulaIndet = p.AulaIndet ? 1 : 0;
    UsarConexFlex = p.ConexFlex ? 1 : 0;
    UsarMacrosPref = p.MacrosPref ? 1 : 0;

    AplicarMediasHoras(p.MediasHoras, usuario);

    if (semanaNueva) {
        Redimensiona(dias, horas);
        AjustarHorasVistas(false);
        DatosModificados = true;
    }
    // The bands follow the hours the day really has.
    CalcularBloques();
    AvisarSoltadas(usuario);
    return ResultadoParametros::Aceptado;
}

void Redimensiona(int dias, int horas)
{
    if (dias < 1 || dias > MaxDias || horas < 1 || horas > MaxHoras)
        return;
    const int diasAntes = std::clamp(NumDias, 1, MaxDias);
    const int horasAntes = std::clamp(NumHoras, 1, MaxHoras);
    const Retenidas antes = TomarRetenidas();

    const std::array<VectorEntidades, 3> entidades = VectoresEntidades();
    for (const auto& [vec, cuenta, capacidad] : entidades)
        if (vec)
            for (int k = 0; k < std::min(cuenta, capacidad); ++k)
                ReubicarEntidad(vec[k], diasAntes, horasAntes, dias, horas);

    // A session that no longer fits whole is unplaced whole, every part of
    // it, and the cells its parts kept are freed, so no cell names a part
    // that does not cover it.
    const int ultima = UltimaParte();
    const std::vector<char> fuera =
        SesionesQueNoCaben(SesionDeCadaParte(VecSesion, ultima), horasAntes, dias, horas);
    for (int i = 0; i <= ultima; ++i) {
        RegSesion& s = VecSesion[i];
        if (s.Posicion < 0)
            continue;
        if (fuera[static_cast<std::size_t>(i)]) {
            s.Posicion = -1;
            SolucionModificada = true;
        } else {
            s.Posicion = Reubicar(s.Posicion, horasAntes, dias, horas);
        }
    }
    if (std::find(fuera.begin(), fuera.end(), 1) != fuera.end())
        for (const auto& [vec, cuenta, capacidad] : entidades)
            for (int k = 0; vec && k < std::min(cuenta, capacidad); ++k)
                if (vec[k].Celdas)
                    for (int c = 0; c < MaxCeldas; ++c) {
                        std::int32_t& celda = vec[k].Celdas[c];
                        if (celda >= 0 && celda <= ultima && fuera[static_cast<std::size_t>(celda)])
                            celda = -1;
                    }

    for (int i = 0; VecTextosLibres && i < CapTextosLibres; ++i) {
        RegTextoLibre& t = VecTextosLibres[i];
        if (t.Posicion >= 0)
            t.Posicion = static_cast<std::int16_t>(Reubicar(t.Posicion, horasAntes, dias, horas));
    }

    NumDias = dias;
    NumHoras = horas;
    // The cuts and the bands follow the day: a cut past its end would come
    // back from the data file as one dropped on reading.
    QuitarCortesFueraDelDia(Cortes, horas);
    CalcularBloques();
    SeguirSemana(antes, ultima, horasAntes, dias, horas);
    // The cells moved under the rooms' occupation bits without a count of
    // the writes: they are worked out again when next asked.
    OlvidarAulasOcupadas();
}
