/*
 * Builds the texts the changes dialog shows for one combination of TablaCombinaciones.
 * ValoracionCombinacion turns the combination's score array into label texts, and FilasCombinacion
 * walks each change entry's session ring, with Fila filling the columns of each row. Decimal
 * figures go through Decimal, so the point does not follow the user's locale. Only the global
 * model is read.
 */
#include "engine/Valoracion.h"

#include "engine/Anillos.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

int CombinacionActual = 0;

const TituloColumna TitulosCambios[ColumnasCambios] = {
    {"SNum", "Nº"},        {"SAsig", "Asig"},       {"SGrup", "Grup"}, {"SProf", "Prof"},
    {"SAula", "Aula"},     {"SSes", "Ses"},         {"STip", "Tip"},   {"SConex", "Conex"},
    {"SOrigen", "Origen"}, {"SDestino", "Destino"},
};

namespace {

constexpr int SesionSeparador = 20000;

// "%.Nf" without the user's locale: the decimal point is always '.'.
std::string Decimal(double valor, int decimales)
{
    char texto[64];
    const auto [fin, error] =
        std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, decimales);
    // to_chars fails only when the digits do not fit the 64-char buffer, as with a huge value in
    // fixed notation; "?" is shown then instead of a cut number.
    if (error != std::errc())
        return "?";
    return std::string(texto, fin);
}

template <std::size_t N> std::string Abrev(const char (&abrev)[N])
{
    return std::string(TextoDe(abrev));
}

std::string AbrevEntidad(const RegEntidad* vec, int capacidad, int indice)
{
    if (!vec || indice < 0 || indice >= capacidad || !EsIndiceReal(indice))
        return {};
    return Abrev(vec[indice].ABREV);
}

FilaCambio Fila(int numero, const RegSesion& p, const Cambio& cambio)
{
    FilaCambio fila;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%3d", numero);
    fila[0] = texto;
    if (p.NomAsg >= 0 && p.NomAsg < CapNomAsg && EsIndiceReal(p.NomAsg))
        fila[1] = Abrev(VecNomAsg[p.NomAsg].ABREV);
    fila[2] = AbrevEntidad(VecGrup, CapGrup, PrimeraReal(p.GrupReasig, p.Grup));
    fila[3] = AbrevEntidad(VecProf, CapProf, PrimeraReal(p.ProfReasig, p.Prof, p.ProfAsignado));
    fila[4] = AbrevEntidad(VecAula, CapAula, PrimeraReal(p.AulaReasig, p.Aula, p.AulaAsignada));
    const int unidad = UnidadCeldas();
    // Length in cells: Duration when longer than one unit, else the parts still to come times the
    // unit; with unit 2, NumPartes 3 and NumParte 1 that is 4 cells, shown as "2.0" after halving.
    const int longitud =
        p.Duracion > unidad ? p.Duracion : std::max(0, p.NumPartes - p.NumParte) * unidad;
    if (longitud != 0)
        fila[5] = Decimal(longitud / 2.0, 1);
    if (p.Tipo != 0)
        fila[6] = std::string(1, static_cast<char>(p.Tipo));
    const int ncon = VecAsig[p.Asig].NCON;
    if (ncon != Ninguno)
        fila[7] = std::to_string(ncon);
    if (cambio.Origen >= 0)
        fila[8] = TextoHoraCambio(cambio.Origen);
    if (cambio.Destino >= 0)
        fila[9] = TextoHoraCambio(cambio.Destino);
    return fila;
}

} // namespace

std::string TextoHoraCambio(int c)
{
    const int celdasDia = CeldasDia();
    if (c < 0 || celdasDia <= 0)
        return {};
    const int dia = c / celdasDia;
    std::string texto = dia < 7 ? Abrev(NombresDias[dia]) : std::string();
    texto += '(';
    // The cell within the day counts from 0; adding 2 and halving numbers hours from 1, so cell 0
    // gives "1.0", cell 1 gives "1.5" and cell 4 gives "3.0".
    texto += Decimal((c % celdasDia + 2) / 2.0, 1);
    texto += ')';
    return texto;
}

TextosValoracion ValoracionCombinacion(int k)
{
    static const float ceros[9] = {};
    // A k outside the table reads the zero array, so every score text comes out "0.0".
    const float* v = k >= 0 && k < CapCombinaciones ? TablaCombinaciones[k].Valoracion : ceros;
    TextosValoracion t;
    t.valor = Decimal(v[7], 1);
    t.huecos = Decimal(v[0], 1);
    // Without teachers the mean has nothing to divide by.
    t.huecosMedia = Decimal(NumProf > 0 ? v[0] / NumProf : 0.0, 2);
    t.prohibidas = Decimal(v[2], 1);
    t.preferidas = Decimal(v[1], 1);
    t.alternas = Decimal(v[6], 1);
    t.ponderacion = Decimal(v[5], 1);
    return t;
}

std::vector<FilaCambio> FilasCombinacion(int k)
{
    std::vector<FilaCambio> filas;
    if (k < 0 || k >= CapCombinaciones)
        return filas;
    const RegCombinacion& combinacion = TablaCombinaciones[k];
    // Clamping keeps a negative or oversized NumCambios from reading past Cambios.
    const int cambios = std::clamp(combinacion.NumCambios, 0, MaxCambios);
    for (int j = 0; j < cambios; ++j) {
        const Cambio& cambio = combinacion.Cambios[j];
        const int s = cambio.Sesion;
        if (s < 0 || s == SesionSeparador || s > UltimaSesion || !PtrSesion(s))
            continue;
        RecorrerAnillo(s, [&](int, const RegSesion& p) {
            // Only the first part of each real line makes a row, so a session split into parts is
            // listed once; the row number is the count of rows so far plus one.
            if (EsParteReal(p) && p.NumParte < 1)
                filas.push_back(Fila(static_cast<int>(filas.size()) + 1, p, cambio));
            return true;
        });
    }
    return filas;
}
