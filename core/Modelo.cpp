#include "core/Modelo.h"

#include "core/Cadena.h"
#include "core/SesionesRetenidas.h"

#include <algorithm>
#include <cstring>
#include <new>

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

bool ReservarEntidades(RegEntidad*& vec, int capacidad)
{
    vec = Reservar<RegEntidad>(capacidad);
    if (!vec)
        return false;
    for (int k = 0; k < capacidad; ++k) {
        vec[k].Celdas = Reservar<std::int32_t>(MaxCeldas);
        if (!vec[k].Celdas)
            return false;
    }
    return true;
}

void LiberarEntidades(RegEntidad*& vec, int capacidad)
{
    if (!vec)
        return;
    for (int k = 0; k < capacidad; ++k)
        delete[] vec[k].Celdas;
    delete[] vec;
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

    bool bien = (VecAsig = Reservar<RegAsig>(CapAsig + Holgura))
                && (VecSesion = Reservar<RegSesion>(CapSesion + Holgura))
                && (VecAsigProf = Reservar<RegAsigProf>(CapAsigProf + Holgura))
                && (VecNomAsg = Reservar<RegNomAsg>(CapNomAsg + Holgura))
                && ReservarEntidades(VecProf, CapProf)
                && ReservarEntidades(VecGrup, CapGrup)
                && ReservarEntidades(VecAula, CapAula)
                && (VecTextosLibres = Reservar<RegTextoLibre>(CapTextosLibres))
                && (ComentariosSoluc = Reservar<char>(LongComentarios))
                && (ComentariosDatos = Reservar<char>(LongComentarios))
                && (ComentarioEntidad = Reservar<char>(LongComentarioEntidad))
                && (VecConex = Reservar<RegConex>(RegistrosConex));
    if (!bien) {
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
    Liberar(VecAsig);
    Liberar(VecSesion);
    Liberar(VecAsigProf);
    Liberar(VecNomAsg);
    LiberarEntidades(VecProf, CapProf);
    LiberarEntidades(VecGrup, CapGrup);
    LiberarEntidades(VecAula, CapAula);
    Liberar(VecTextosLibres);
    Liberar(ComentariosSoluc);
    Liberar(ComentariosDatos);
    Liberar(ComentarioEntidad);
    if (VecConex)
        for (int n = 0; n < NumConexiones; ++n)
            VaciarConex(VecConex[n]);
    Liberar(VecConex);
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
