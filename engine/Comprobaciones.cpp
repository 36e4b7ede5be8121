#include "engine/Comprobaciones.h"

#include "engine/Avisos.h"
#include "engine/Claves.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Disponibilidad.h"
#include "core/Interlocutor.h"
#include "core/Medidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

bool PreguntarComprobaciones = false;

namespace {

// The error list of one run, as the services write it.
class Lista
{
public:
    explicit Lista(const ServiciosComprobaciones& servicios) : m_servicios(servicios) {}

    void Anadir(std::string_view texto, std::string_view tabla, int linea)
    {
        if (m_servicios.AnadirError)
            m_servicios.AnadirError(texto, tabla, linea, -1);
        else if (linea > -1)
            HayErrores = 1;
    }

private:
    const ServiciosComprobaciones& m_servicios;
};

void Llamar(const std::function<void()>& f)
{
    if (f)
        f();
}

// Line i's combined availability over the cells of the week, the rest of
// the string "." too.
void Disponibilidad(int i, char* a, const IndiceConexiones* indice = nullptr)
{
    std::memset(a, '.', MaxCeldas);
    a[MaxCeldas] = 0;
    DisponibilidadAsig(i, a, 0, indice);
}

std::string Abrev(const RegEntidad& e)
{
    return std::string(TextoDe(e.ABREV));
}

// W1 to W3: an entity whose permitted cells cannot hold its class load.
void AvisosHuecos(Lista& lista, const RegEntidad* vec, int cuenta, const std::int32_t* horas,
                  float* ocupacion, const char* clave, const char* porDefecto, const char* tabla)
{
    cuenta = std::clamp(cuenta, 0, CapProf);
    for (int k = 0; k < cuenta; ++k) {
        const RegEntidad& e = vec[k];
        if (e.Id == Ninguno)
            continue;
        const int libres = ContarHorasPermitidas(e.Preferencias, e.Condiciones);
        const int h = horas[k];
        if (libres > 0)
            ocupacion[k] = static_cast<float>(h) / static_cast<float>(libres);
        if (libres <= 0 || h > libres)
            lista.Anadir(Traducir(clave, porDefecto) + " " + Abrev(e), tabla, k);
    }
}

// The availability of every line, worked out once for the checks that
// read it; none when there was no memory for it. Only the cells of the
// week are kept, which is all the checks read (the rest of a line's
// string is "." and unread): the memory first touched, which costs more
// than the work, follows the week rather than the largest week.
class Disponibilidades
{
public:
    // Room for `lineas` lines; answers false when there is no memory.
    bool Reservar(int lineas)
    {
        m_paso = std::max(CeldasSemana(), 1);
        m_celdas.reset(new (std::nothrow) char[static_cast<std::size_t>(lineas) * m_paso]);
        m_lineas = m_celdas ? lineas : 0;
        return m_celdas != nullptr;
    }
    int Lineas() const
    {
        return m_lineas;
    }
    // The cells of the week of line i (i < Lineas()).
    char* De(int i)
    {
        return m_celdas.get() + static_cast<std::size_t>(i) * m_paso;
    }
    const char* De(int i) const
    {
        return m_celdas.get() + static_cast<std::size_t>(i) * m_paso;
    }
    int Paso() const
    {
        return m_paso;
    }

private:
    std::unique_ptr<char[]> m_celdas;
    int m_paso = 0;
    int m_lineas = 0;
};

// W4 to W6: lines whose availability cannot hold their sessions.
void AvisosLineas(Lista& lista, const TrabajoNumerar& t, const Disponibilidades& disponibles)
{
    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int celdasDia = CeldasDia();
    char propia[MaxCeldas + 1];
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& linea = VecAsig[i];
        const char* a = propia;
        if (i < disponibles.Lineas())
            a = disponibles.De(i);
        else
            Disponibilidad(i, propia);
        const int h = LeerMedias(TextoDe(linea.NHORAS));
        const int p = t.OrdenAsig[static_cast<std::size_t>(i)].HorasPermitidas;
        const std::string numero = std::to_string(i + 1);
        if (p <= 0 || p < h)
            lista.Anadir(Traducir("SNumHueInsuf", "Nº de huecos insuficiente para asig. nº ") + " "
                             + numero,
                         "ASIG", i);

        const RegDatosAsig* d = PtrDatosAsig(i);
        if (!d)
            continue;
        if (linea.TIPO != 'B' && linea.TIPO != 'G') {
            int libres = 0;
            for (int dia = 0; dia < dias; ++dia)
                for (int c = 0; c < celdasDia; ++c)
                    if (CeldaLibre(a[dia * celdasDia + c])) {
                        ++libres;
                        break;
                    }
            int elementos = 0;
            while (elementos < MaxElementosSesion && d->Sesi[elementos])
                ++elementos;
            if (elementos > libres)
                lista.Anadir(Traducir("SNumDiasInsuf",
                                      "Nº de dias libres insuf. para las sesiones de asig nº ")
                                 + " " + numero,
                             "ASIG", i);
        }

        // Only session lengths count: a stray "(" or "." decoded into the
        // sessions is not a session of forty cells.
        int mayor = 1;
        for (int e = 0; e < std::min(dias, MaxElementosSesion); ++e)
            if (d->Sesi[e] < ElemAbre)
                mayor = std::max<int>(mayor, d->Sesi[e]);
        if (mayor <= 1)
            continue;
        bool cabe = false;
        for (int dia = 0; dia < dias && !cabe; ++dia) {
            int seguidas = 0;
            for (int c = 0; c < celdasDia && !cabe; ++c) {
                seguidas = CeldaLibre(a[dia * celdasDia + c]) ? seguidas + 1 : 0;
                cabe = seguidas >= mayor;
            }
        }
        if (!cabe) {
            char duracion[16];
            std::snprintf(duracion, sizeof duracion, "%1.1f", mayor * 0.5);
            lista.Anadir(TextoFormateado("SNoCabeSes",
                                         "No cabe la sesión de %s horas de la asig. nº %d",
                                         duracion, i + 1),
                         "ASIG", i);
        }
    }
}

struct Resumenes
{
    std::vector<int> grupos, profes, aulas;
    // What the summaries of one entity after another share; none when
    // there was no memory for it (each summary then works alone).
    std::optional<PreviasResumen> previas;
};

// The summary of the lines of the entity whose abbreviation is given as the
// group (tipo 1), teacher (2) or room (3) pattern.
void ResumirEntidad(Resumenes& r, int tipo, std::string_view abrev, std::vector<int>& s,
                    Interlocutor& usuario)
{
    const std::string_view grupo = tipo == 1 ? abrev : "*";
    const std::string_view profesor = tipo == 2 ? abrev : "*";
    const std::string_view aula = tipo == 3 ? abrev : "*";
    if (r.previas)
        ResumenPreferencias("*", grupo, profesor, aula, 0, s.data(), usuario, *r.previas);
    else
        ResumenPreferencias("*", grupo, profesor, aula, 0, s.data(), usuario);
}

bool ReservarResumenes(Resumenes& r, Interlocutor& usuario)
{
    std::vector<int>* tablas[] = {&r.grupos, &r.profes, &r.aulas};
    const char* lugares[] = {"EN PRUEBAS 1", "EN PRUEBAS 2", "EN PRUEBAS 3"};
    for (int k = 0; k < 3; ++k) {
        try {
            tablas[k]->assign(LongResumenPreferencias, 0);
        } catch (const std::bad_alloc&) {
            r = Resumenes{};
            MemoriaInsuficiente(usuario, lugares[k]);
            return false;
        }
    }
    try {
        r.previas.emplace();
    } catch (const std::bad_alloc&) {
        r.previas.reset();
    }
    return true;
}

// W7 and W8: per group, the hours its lines allow against its own
// preferences and its class load.
void AvisosResumenGrupos(Lista& lista, const TrabajoNumerar& t, Resumenes& r, Interlocutor& usuario)
{
    std::vector<int>& s = r.grupos;
    const int grupos = std::clamp(NumGrup, 0, CapGrup);
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int horas = std::clamp(NumHoras, 0, MaxHoras);
    const int celdasDia = CeldasDia();
    for (int g = 0; g < grupos; ++g) {
        const RegEntidad& e = VecGrup[g];
        if (e.Id == Ninguno)
            continue;
        ResumirEntidad(r, 1, TextoDe(e.ABREV), s, usuario);
        int permitidas = 0;
        for (int d = 0; d < dias; ++d)
            for (int h = 0; h < horas; ++h) {
                const int* cuenta = &s[4 * (d * horas + h)];
                const int a = cuenta[0];
                const int p = cuenta[1];
                if (a > 0)
                    permitidas += 2;
                const int c = 2 * h;
                if (CeldaLibre(e.Preferencias[d * celdasDia + c]) && a < 3 && p > 0)
                    lista.Anadir(TextoFormateado("SNAsigPermit",
                                                 "Nº de asig. permitidas ['.' o 'p'] en grupo "
                                                 "%s, dia %s a hora: %2.1f es %d",
                                                 Abrev(e).c_str(), NombresDias[d], c * 0.5 + 1, a),
                                 "GRUPOS", g);
            }
        if (t.HorasClaseGrupos[static_cast<std::size_t>(g)] > permitidas)
            lista.Anadir(Traducir("SNHorClaMayorGrup",
                                  "Nº de h. de clase mayor que nº de h. permit. en grupo ")
                             + " " + Abrev(e),
                         "GRUPOS", g);
    }
}

// W9 and W10: per teacher or room, the hours its lines allow against its
// class load. Teachers without lines are passed over.
void AvisosResumenEntidad(Lista& lista, Resumenes& r, std::vector<int>& s, Interlocutor& usuario,
                          const RegEntidad* vec, int cuenta, const std::int32_t* horasClase,
                          bool esProf, const char* clave, const char* porDefecto, const char* tabla)
{
    cuenta = std::clamp(cuenta, 0, CapProf);
    const int celdas = 4 * std::clamp(NumDias, 0, MaxDias) * std::clamp(NumHoras, 0, MaxHoras);
    for (int k = 0; k < cuenta; ++k) {
        const RegEntidad& e = vec[k];
        if (e.Id == Ninguno)
            continue;
        ResumirEntidad(r, esProf ? 2 : 3, TextoDe(e.ABREV), s, usuario);
        if (esProf && std::all_of(s.begin(), s.begin() + celdas, [](int v) { return v == 0; }))
            continue;
        int permitidas = 0;
        for (int c = 0; c < celdas; c += 4)
            if (s[c] + s[c + 1] > 0)
                permitidas += 2;
        if (horasClase[k] > permitidas)
            lista.Anadir(Traducir(clave, porDefecto) + " " + Abrev(e), tabla, k);
    }
}

void Advertencias(Lista& lista, Interlocutor& usuario, TrabajoNumerar& t,
                  const Disponibilidades& disponibles, bool& fallo)
{
    AvisosHuecos(lista, VecGrup, NumGrup, t.HorasClaseGrupos.data(), t.OcupacionGrupos.data(),
                 "SHueHorGrup", "Nº de huecos menor que nº de horas de clase en grupo: ", "GRUPOS");
    AvisosHuecos(lista, VecProf, NumProf, t.HorasClaseProfes.data(), t.OcupacionProfes.data(),
                 "SHueHorProf", "Nº de huecos menor que nº de horas de clase en prof: ", "PROFES");
    AvisosHuecos(lista, VecAula, NumAula, t.HorasClaseAulas.data(), t.OcupacionAulas.data(),
                 "SHueHorAula", "Nº de huecos menor que nº de horas de clase en aula: ", "AULAS");
    AvisosLineas(lista, t, disponibles);

    Resumenes resumenes;
    if (!ReservarResumenes(resumenes, usuario)) {
        fallo = true;
        return;
    }
    AvisosResumenGrupos(lista, t, resumenes, usuario);
    AvisosResumenEntidad(lista, resumenes, resumenes.profes, usuario, VecProf, NumProf,
                         t.HorasClaseProfes.data(), true, "SNHorClaMayorProf",
                         "Nº de h. de clase mayor que nº de h. permit. en prof. ", "PROFES");
    AvisosResumenEntidad(lista, resumenes, resumenes.aulas, usuario, VecAula, NumAula,
                         t.HorasClaseAulas.data(), false, "SNHorClaMayorAula",
                         "Nº de h. de clase mayor que nº de h. permit. en aula ", "AULAS");
}

void HorasClase(int tipo, const RegEntidad* vec, int cuenta, std::int32_t* horas)
{
    cuenta = std::clamp(cuenta, 0, CapProf);
    const std::vector<int> todas = HorasClaseEntidades(tipo, cuenta);
    for (int k = 0; k < cuenta; ++k)
        if (vec[k].Id != Ninguno)
            horas[k] = todas[static_cast<std::size_t>(k)];
}

} // namespace

int Comprobaciones(Interlocutor& usuario, TrabajoNumerar& trabajo,
                   const ServiciosComprobaciones& servicios)
{
    if (servicios.VaciarTablaErrores)
        servicios.VaciarTablaErrores();
    else
        HayErrores = 0;
    Llamar(servicios.AjustarPanelSoluc);

    if (NumNomAsg < 1) {
        HayErrores = 0;
        return 0;
    }
    Lista lista(servicios);
    lista.Anadir(Traducir("SErrores", "ERRORES:"), "", -1);

    if (NumAsig < 1) {
        lista.Anadir(Traducir("SNoHayAsig", "No hay asignaturas para colocar."), "", -1);
        HayErrores = 1;
        trabajo.ErroresEnDatos = true;
        return 0;
    }

    // Each check adds to HayErrores and none clears it, so the flag after
    // the last one says whether any of them found an error.
    HayErrores = 0;
    Llamar(servicios.ComprobarNomAsg);
    Llamar(servicios.ComprobarAsig);
    Llamar(servicios.CrearAsigProfIndet);
    Llamar(servicios.ComprobarAsigProf);
    if (servicios.ComprobarEntidades)
        for (const char* clase : {"Grup", "Prof", "Aula"})
            servicios.ComprobarEntidades(clase, -1);
    const bool errores = HayErrores != 0;

    // The measures go into the arrays Numerar reserved; without them there
    // is nothing to fill.
    const TrabajoNumerar& t = trabajo;
    if (t.OrdenAsig.empty() || t.TamanoConex.empty() || t.HorasClaseGrupos.empty()
        || t.HorasClaseProfes.empty() || t.HorasClaseAulas.empty() || t.OcupacionGrupos.empty()
        || t.OcupacionProfes.empty() || t.OcupacionAulas.empty()) {
        HayErrores = 1;
        return 0;
    }

    ClavesPendientes = true;
    if (!AsignarClaves(usuario)) {
        HayErrores = 1;
        return 0;
    }

    // The class loads are measured over keys that are current.
    ClavesPendientes = false;
    HorasClase(TipoGrupo, VecGrup, NumGrup, trabajo.HorasClaseGrupos.data());
    HorasClase(TipoProf, VecProf, NumProf, trabajo.HorasClaseProfes.data());
    HorasClase(TipoAula, VecAula, NumAula, trabajo.HorasClaseAulas.data());
    ClavesPendientes = true;

    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    Disponibilidades disponibles;
    disponibles.Reservar(lineas); // without memory the warnings work each line out again
    char propia[MaxCeldas + 1];
    const IndiceConexiones conexiones;
    for (int i = 0; i < lineas; ++i) {
        Disponibilidad(i, propia, &conexiones);
        RegOrdenAsig& orden = trabajo.OrdenAsig[static_cast<std::size_t>(i)];
        orden.Asig = i;
        orden.HorasPermitidas = ContarHorasPermitidas(propia, nullptr);
        if (i < disponibles.Lineas())
            std::memcpy(disponibles.De(i), propia, static_cast<std::size_t>(disponibles.Paso()));
    }
    for (int n = 1; n < NumConexiones; ++n)
        trabajo.TamanoConex[static_cast<std::size_t>(n)] = ContarLineasConex(n);

    bool fallo = false;
    if (PreguntarComprobaciones
        && usuario.PreguntarSiNo(Titulo::Atencion,
                                 Traducir("SHacerComprob", " ¿ HACER COMPROBACIONES ? "))
               == Respuesta::Si) {
        usuario.Estado(Traducir("STrabajando", " - Trabajando . . ."));
        MientrasOcupado ocupado(usuario);
        lista.Anadir(Traducir("SADVERTENCIAS", "ADVERTENCIAS"), "", -1);
        Advertencias(lista, usuario, trabajo, disponibles, fallo);
        // The warnings stay in the list, but they are no errors: they stop
        // neither the run nor the use of the timetable after it.
        HayErrores = 0;
    }

    if (errores) {
        HayErrores = 1;
        trabajo.ErroresEnDatos = true;
        return 0;
    }
    return fallo ? 0 : 1;
}
