#include "core/Modelo.h"

#include "core/Cadena.h"
#include "core/SesionesRetenidas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define SELVARIO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SELVARIO_ASAN 1
#endif
#endif
#ifdef SELVARIO_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

int CapAsig = 6000;
int CapSesion = 12000;
int CapNomAsg = 1200;
int CapProf = 400;
int CapGrup = 400;
int CapAula = 400;
int CapAsigProf = 500;
int CapTextosLibres = 3000;

RegAsig* VecAsig = nullptr;
RegSesion* VecSesion = nullptr;
RegNomAsg* VecNomAsg = nullptr;
RegEntidad* VecProf = nullptr;
RegEntidad* VecGrup = nullptr;
RegEntidad* VecAula = nullptr;
RegAsigProf* VecAsigProf = nullptr;
RegTextoLibre* VecTextosLibres = nullptr;
RegConex* VecConex = nullptr;
RegDatosAsig* VecDatosAsig = nullptr;
RegCombinacion TablaCombinaciones[CapCombinaciones];

int NumAsig = 0;
int UltimaSesion = 0;
int NumNomAsg = 0;
int NumProf = 0;
int NumGrup = 0;
int NumAula = 0;
int NumAsigProf = 0;
int NumTextosLibres = 0;
int NumCombinaciones = 0;

char* ComentariosDatos = nullptr;
char* ComentariosSoluc = nullptr;
char* ComentarioEntidad = nullptr;

int NumDias = 5;
int NumHoras = 6;
int Cortes[NumCortes] = {};
int MaxHorasProf = 5;
int MinHorasProf = 2;
int UsarMediasHoras = 0;

bool HayDatos = false;
bool HaySolucion = false;
bool DatosModificados = false;
bool SolucionModificada = false;
int HayErrores = 0;
bool ClavesPendientes = false;

std::int32_t ColoresConex[NumColoresConex] = {};

// Records reserved beyond each capacity, never handed out by the accessors.
static constexpr int Holgura = 5;
static constexpr int RegistrosConex = NumConexiones + 2;

namespace {

// The index is cast to unsigned so that one comparison also refuses a
// negative index.
bool Dentro(int i, int capacidad)
{
    return static_cast<unsigned>(i) < static_cast<unsigned>(capacidad);
}

template <typename T>
T* Reservar(int n)
{
    return new (std::nothrow) T[n]();
}

// Every array ReservarMemoria reserves, the cells of every entity slot
// included, lives in one anonymous mapping: it comes from the system
// zeroed, which for these plain records is what value-initialising them
// wrote, and it is asked for in huge pages. Reserving the model used to
// fault in some 1 150 small pages one by one (30-40 ms, half of a
// generation worker's start on a small school); the mapping takes a few
// faults where the system has huge pages, and one call frees it.
struct BloqueModelo
{
    char* base = nullptr;
    std::size_t bytes = 0;
};
BloqueModelo Bloque;

inline constexpr std::size_t AlineacionBloque = 64;
// Bytes left between two arrays of the block (and after each entity's
// cells): AddressSanitizer is told that they are never read nor written,
// as it knew the bounds of each array when each was reserved on its own.
inline constexpr std::size_t SeparacionBloque = 64;
inline constexpr std::size_t PaginaGrande = std::size_t{2} << 20;

constexpr std::size_t RedondearA(std::size_t n, std::size_t paso)
{
    return (n + paso - 1) / paso * paso;
}

// Lays the arrays out in the block: a first pass without a base measures
// it, the second hands out the places.
class Reparto
{
public:
    explicit Reparto(char* base) : m_base(base) {}
    // Places n records of T: p points at them once there is a base.
    template <typename T>
    void Tomar(T*& p, std::size_t n)
    {
        // The block's zero bytes must be the value-initialised records:
        // true of plain records of integers, characters, floats and
        // pointers on the platforms the program is built for.
        static_assert(std::is_trivially_default_constructible_v<T>);
        static_assert(std::is_trivially_destructible_v<T> && std::is_standard_layout_v<T>);
        static_assert(alignof(T) <= AlineacionBloque);
        const std::size_t bytes = n * sizeof(T);
        const std::size_t ocupa = RedondearA(bytes, AlineacionBloque) + SeparacionBloque;
        if (m_base) {
            p = reinterpret_cast<T*>(m_base + m_usados);
            Vedar(m_base + m_usados + bytes, ocupa - bytes);
        }
        m_usados += ocupa;
    }
    std::size_t Usados() const { return m_usados; }
    // What AddressSanitizer is told no array reaches.
    static void Vedar([[maybe_unused]] char* p, [[maybe_unused]] std::size_t n)
    {
#ifdef SELVARIO_ASAN
        ASAN_POISON_MEMORY_REGION(p, n);
#endif
    }

private:
    char* m_base;
    std::size_t m_usados = 0;
};

// The arrays of ReservarMemoria, in the block's order.
void Repartir(Reparto& r)
{
    r.Tomar(VecAsig, static_cast<std::size_t>(CapAsig + Holgura));
    r.Tomar(VecSesion, static_cast<std::size_t>(CapSesion + Holgura));
    r.Tomar(VecAsigProf, static_cast<std::size_t>(CapAsigProf + Holgura));
    r.Tomar(VecNomAsg, static_cast<std::size_t>(CapNomAsg + Holgura));
    const std::pair<RegEntidad**, int> entidades[] = {
        {&VecGrup, CapGrup}, {&VecProf, CapProf}, {&VecAula, CapAula}};
    for (const auto& [vec, capacidad] : entidades) {
        r.Tomar(*vec, static_cast<std::size_t>(capacidad));
        for (int k = 0; k < capacidad; ++k) {
            std::int32_t* celdas = nullptr;
            r.Tomar(celdas, MaxCeldas);
            if (celdas)
                (*vec)[k].Celdas = celdas;
        }
    }
    r.Tomar(VecTextosLibres, static_cast<std::size_t>(CapTextosLibres));
    r.Tomar(ComentariosSoluc, LongComentarios);
    r.Tomar(ComentariosDatos, LongComentarios);
    r.Tomar(ComentarioEntidad, LongComentarioEntidad);
    r.Tomar(VecConex, RegistrosConex);
}

bool ReservarBloque()
{
    Reparto medida(nullptr);
    Repartir(medida);
    const std::size_t bytes = RedondearA(medida.Usados(), PaginaGrande);
    // One huge page more, to start the block at a huge page's boundary; the
    // ends left over go back at once.
    void* mapa = ::mmap(nullptr, bytes + PaginaGrande, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED)
        return false;
    char* inicio = static_cast<char*>(mapa);
    const std::uintptr_t direccion = reinterpret_cast<std::uintptr_t>(inicio);
    char* base = inicio + (RedondearA(direccion, PaginaGrande) - direccion);
    if (base > inicio)
        ::munmap(inicio, static_cast<std::size_t>(base - inicio));
    if (char* fin = inicio + bytes + PaginaGrande; base + bytes < fin)
        ::munmap(base + bytes, static_cast<std::size_t>(fin - (base + bytes)));
    // Without huge pages (the system's choice) the block still works, page
    // by page.
    ::madvise(base, bytes, MADV_HUGEPAGE);
    Bloque = {base, bytes};
#ifdef SELVARIO_ASAN
    // The block holds pointers to the heap (the connections' lists): the
    // leak checker reads it as it reads the globals.
    __lsan_register_root_region(base, bytes);
#endif
    Reparto reparto(base);
    Repartir(reparto);
    Reparto::Vedar(base + reparto.Usados(), bytes - reparto.Usados());
    return true;
}

bool EnBloque(const void* p)
{
    const char* c = static_cast<const char*>(p);
    return Bloque.base && c >= Bloque.base && c < Bloque.base + Bloque.bytes;
}

void LiberarEntidades(RegEntidad*& vec, int capacidad)
{
    if (!vec)
        return;
    // A cell array the editing gave a slot itself is the slot's own.
    for (int k = 0; k < capacidad; ++k)
        if (!EnBloque(vec[k].Celdas))
            delete[] vec[k].Celdas;
    vec = nullptr;
}

template <typename T>
void Liberar(T*& p)
{
    delete[] p;
    p = nullptr;
}

void CeldasLibres(RegEntidad* vec, int capacidad)
{
    if (!vec)
        return;
    for (int k = 0; k < capacidad; ++k)
        if (vec[k].Celdas)
            for (int c = 0; c < MaxCeldas; ++c)
                vec[k].Celdas[c] = -1;
}

} // namespace

std::array<VectorEntidades, 3> VectoresEntidades()
{
    return {
        {{VecGrup, NumGrup, CapGrup}, {VecProf, NumProf, CapProf}, {VecAula, NumAula, CapAula}}};
}

RegAsig* PtrAsig(int i)
{
    return VecAsig && Dentro(i, CapAsig) ? &VecAsig[i] : nullptr;
}

RegDatosAsig* PtrDatosAsig(int i)
{
    return VecDatosAsig && Dentro(i, CapAsig) ? &VecDatosAsig[i] : nullptr;
}

RegTextoLibre* PtrTextoLibre(int i)
{
    return VecTextosLibres && Dentro(i, CapTextosLibres) ? &VecTextosLibres[i] : nullptr;
}

RegCeldaConex* PtrCeldaConex(int conexion, int fila, int columna)
{
    if (!VecConex || !Dentro(conexion, NumConexiones))
        return nullptr;
    const RegConex& conex = VecConex[conexion];
    if (!conex.Rejilla || !Dentro(fila, conex.NumFilas + 1) || !Dentro(columna, conex.NumColumnas))
        return nullptr;
    return &conex.Rejilla[fila * conex.NumColumnas + columna];
}

int CabezaCadena(int i)
{
    const RegSesion* inicio = PtrSesion(i);
    if (!inicio)
        return i;
    int mejorValor = 1000;
    int mejor = i;
    int j = i;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        const RegSesion* s = PtrSesion(j);
        if (!s)
            break;
        if (EsParteReal(*s) && s->Desplazamiento + s->NumParte < mejorValor) {
            mejorValor = s->Desplazamiento + s->NumParte;
            mejor = j;
        }
        j = s->Siguiente;
        if (j == i)
            break;
    }
    return mejor;
}

void VaciarConex(RegConex& conex)
{
    Liberar(conex.Lineas);
    Liberar(conex.Rejilla);
    conex = RegConex{};
}

int ReservarMemoria()
{
    CapNomAsg = 1200;
    CapGrup = CapProf = CapAula = 400;
    CapAsig = 6000;
    CapSesion = 12000;
    CapTextosLibres = 3000;

    if (!ReservarBloque()) {
        LiberarMemoria();
        return 0;
    }

    SemanaPorDefecto();

    InicializarDatos();
    return 1;
}

void SemanaPorDefecto()
{
    NumDias = 5;
    NumHoras = 6;
    for (int& corte : Cortes)
        corte = 0;
    MaxHorasProf = 5;
    MinHorasProf = 2;
}

int ReservarDatosAsig()
{
    if (!VecDatosAsig)
        VecDatosAsig = Reservar<RegDatosAsig>(CapAsig + Holgura);
    return VecDatosAsig ? 1 : 0;
}

void LiberarMemoria()
{
    OlvidarAulasOcupadas();
    LiberarEntidades(VecProf, CapProf);
    LiberarEntidades(VecGrup, CapGrup);
    LiberarEntidades(VecAula, CapAula);
    if (VecConex)
        for (int n = 0; n < NumConexiones; ++n)
            VaciarConex(VecConex[n]);
    VecAsig = nullptr;
    VecSesion = nullptr;
    VecAsigProf = nullptr;
    VecNomAsg = nullptr;
    VecTextosLibres = nullptr;
    ComentariosSoluc = ComentariosDatos = ComentarioEntidad = nullptr;
    VecConex = nullptr;
    if (Bloque.base) {
#ifdef SELVARIO_ASAN
        __lsan_unregister_root_region(Bloque.base, Bloque.bytes);
        ASAN_UNPOISON_MEMORY_REGION(Bloque.base, Bloque.bytes);
#endif
        ::munmap(Bloque.base, Bloque.bytes);
        Bloque = {};
    }
    Liberar(VecDatosAsig);
}

void InicializarDatos()
{
    if (VecNomAsg)
        for (int k = 0; k < CapNomAsg; ++k)
            VaciarNomAsg(VecNomAsg[k]);

    for (const auto& [vec, cuenta, capacidad] : VectoresEntidades())
        if (vec)
            for (int k = 0; k < capacidad; ++k)
                VaciarEntidad(vec[k]);

    if (VecAsigProf)
        for (int k = 0; k < CapAsigProf; ++k)
            VaciarAsigProf(VecAsigProf[k]);

    if (VecAsig)
        for (int k = 0; k < CapAsig; ++k)
            VaciarAsig(VecAsig[k]);

    if (ComentariosDatos)
        std::memset(ComentariosDatos, 0, LongComentarios);
    if (ComentariosSoluc)
        std::memset(ComentariosSoluc, 0, LongComentarios);
    if (ComentarioEntidad)
        std::memset(ComentarioEntidad, 0, 300);

    const std::int32_t colores[NumColoresConex] = {
        0xFFFFFF, 0x000000,
        0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080,
        0x00FF00, 0x00DF00, 0x00BF00, 0x009F00,
        0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF,
        0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0,
        0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF,
        0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF,
    };
    std::memcpy(ColoresConex, colores, sizeof colores);

    if (VecConex)
        for (int n = 0; n < NumConexiones; ++n) {
            RegConex& c = VecConex[n];
            VaciarConex(c);
            c.COLORFONDO = ColorConex(n);
            c.ESTILOFOND = 5;
            c.COLORFUENT = 0;
        }

    NumTextosLibres = NumAula = NumProf = NumGrup = NumAsigProf = NumAsig = NumNomAsg = 0;
}

void InicializarSolucion(int borrarTextos)
{
    CeldasLibres(VecProf, CapProf);
    CeldasLibres(VecGrup, CapGrup);
    CeldasLibres(VecAula, CapAula);
    OlvidarAulasOcupadas();

    if (VecSesion)
        for (int k = 0; k < CapSesion; ++k)
            VaciarParte(k);
    UltimaSesion = 0;
    NumerarPartesDeNuevo();

    if (VecAsigProf)
        for (int k = 0; k < CapAsigProf; ++k)
            for (std::uint8_t& u : VecAsigProf[k].Usos)
                u = 0;

    if (borrarTextos && VecTextosLibres)
        for (int k = 0; k < CapTextosLibres; ++k) {
            VecTextosLibres[k] = RegTextoLibre{};
            VecTextosLibres[k].Posicion = -1;
        }

    LimpiarDatosAsig();
}

void VaciarNomAsg(RegNomAsg& n)
{
    n = RegNomAsg{};
    n.Id = Ninguno;
}

void VaciarEntidad(RegEntidad& e)
{
    std::int32_t* celdas = e.Celdas;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.Celdas = celdas;
    e.Id = Ninguno;
    std::memset(e.Preferencias, '.', MaxCeldas);
    if (celdas)
        for (int c = 0; c < MaxCeldas; ++c)
            celdas[c] = -1;
}

void VaciarAsig(RegAsig& a)
{
    a = RegAsig{};
    a.Id = a.IdxNomAsg = a.IdxGrup = a.IdxProf = a.IdxAula = Ninguno;
    a.NCON = a.NCONFLEX = a.NIVELCON = Ninguno;
}

void VaciarAsigProf(RegAsigProf& a)
{
    a = RegAsigProf{};
    a.Id = a.IdxNomAsg = Ninguno;
    for (std::int32_t& p : a.Prof)
        p = Ninguno;
}

RegSesion ParteVacia(int k)
{
    RegSesion s{};
    s.Asig = s.NomAsg = s.Grup = s.Prof = Ninguno;
    s.ProfAsignado = s.ProfAsignadoAnt = s.Aula = s.AulaAsignada = Ninguno;
    s.AulaAsignadaAnt = s.GrupReasig = s.ProfReasig = s.AulaReasig = Ninguno;
    s.NCon = s.NConFlex = s.NivelCon = Ninguno;
    s.NumParte = 0;
    s.NumPartes = 1;
    s.NumCadena = Ninguno;
    // An emptied part is unplaced and a ring of its own: a position of 0
    // would read as placed at the first cell, and a link to part 0 would join
    // every emptied part into one walk.
    s.Posicion = -1;
    s.Siguiente = k;
    return s;
}

void VaciarParte(int k)
{
    if (RegSesion* s = PtrSesion(k))
        *s = ParteVacia(k);
}

void SoltarNomAsgDePartes(int s)
{
    for (int k = 0; VecSesion && k <= std::min(UltimaSesion, CapSesion - 1); ++k)
        if (VecSesion[k].NomAsg == s)
            VecSesion[k].NomAsg = Ninguno;
}

void LimpiarDatosAsig()
{
    if (VecDatosAsig)
        for (int k = 0; k < CapAsig; ++k)
            VecDatosAsig[k] = RegDatosAsig{};
}

int LineaConMediasHoras()
{
    auto tieneMedia = [](const char* s, std::size_t n) {
        return std::memchr(s, CaracterMedia, strnlen(s, n)) != nullptr;
    };
    if (VecAsig)
        for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
            const RegAsig& a = VecAsig[k];
            if (tieneMedia(a.NHORAS, sizeof a.NHORAS) || tieneMedia(a.SESI, sizeof a.SESI)
                || tieneMedia(a.SESICON, sizeof a.SESICON))
                return k;
        }
    return -1;
}

int HayMediasHoras()
{
    if (LineaConMediasHoras() >= 0)
        return 1;
    if (!HaySolucion)
        return 0;
    if (VecSesion)
        for (int k = 0; k <= UltimaSesion && k < CapSesion; ++k) {
            const RegSesion& s = VecSesion[k];
            if (s.Posicion != -1 && s.Posicion % 2 != 0)
                return 2;
        }
    if (VecTextosLibres)
        for (int k = 0; k < CapTextosLibres; ++k) {
            const RegTextoLibre& t = VecTextosLibres[k];
            if (t.Posicion != -1 && t.Posicion % 2 != 0)
                return 3;
        }
    return 0;
}

std::int32_t ColorConex(int n)
{
    if (n < 0)
        n = 0;
    return ColoresConex[2 + n % 23];
}
