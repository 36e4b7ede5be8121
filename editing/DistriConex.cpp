/*
 * Supports the drawing and editing of a connection's distribution grid, where valid connection
 * numbers run from 1 to NumConexiones - 1. CeldaDistriConex describes one displayed cell. Display
 * row 0 shows marks from the stored row NumFilas, and each later display row shows the stored row
 * one above it, coloured by its subject's background colour. The other functions read a connection
 * number from a record's ABREV, copy a record's colours into a connection, and redo compaction,
 * keys and distribution.
 */
#include "editing/DistriConex.h"

#include "editing/ColoresDatos.h"
#include "editing/PaginasDatos.h"
#include "editing/ServiciosMarcoDatos.h"

#include "engine/Claves.h"
#include "engine/Compactar.h"
#include "engine/Conexiones.h"

#include "tables/Cursor.h"

#include "core/Modelo.h"

#include <charconv>
#include <string>

namespace {

constexpr std::int32_t Blanco = 0xFFFFFF;
constexpr std::int32_t Negro = 0x000000;
constexpr std::int32_t Gris = 0x808080;

const RegConex* Conexion(int n)
{
    // Connection 0 and numbers past the last are never returned.
    return VecConex && n >= 1 && n < NumConexiones ? &VecConex[n] : nullptr;
}

} // namespace

// Returns 0 for a closed cursor or a blank text, and -1 for anything that is not a whole number in
// range. " 3" gives 3, while "3 ", "3a" and "0" give -1.
int NumeroConexRegistro(const Cursor& conex)
{
    if (!conex.Abierto())
        return 0;
    const std::string texto = conex.Texto("ABREV");
    std::size_t inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos)
        return 0;
    int n = 0;
    const char* fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data() + inicio, fin, n);
    if (error != std::errc() || resto != fin || n < 1 || n >= NumConexiones)
        return -1;
    return n;
}

int UltimaColumnaConex(int n)
{
    const RegConex* c = Conexion(n);
    if (!c)
        return 0;
    // Starts at 0, so a connection with no subject cells reads the same as one whose last subject
    // cell is in column 0.
    int ultima = 0;
    for (int f = 0; f < c->NumFilas; ++f)
        for (int k = 0; k < c->NumColumnas; ++k) {
            const RegCeldaConex* celda = PtrCeldaConex(n, f, k);
            if (celda && celda->Asig >= 0 && celda->Asig < CapAsig && k > ultima)
                ultima = k;
        }
    return ultima;
}

CeldaDistri CeldaDistriConex(int n, int fila, int columna)
{
    CeldaDistri d;
    const RegConex* c = Conexion(n);
    if (!c || fila < 0 || columna < 0)
        return d;
    if (fila == 0) {
        const RegCeldaConex* marca = PtrCeldaConex(n, c->NumFilas, columna);
        d.dibujar = true;
        d.color = Gris;
        // Duracion 255 leaves the mark grey; otherwise an odd value is white and an even one
        // black. Mark values 3, 3, 4 give white, joined to the next cell, then white, then black.
        if (!marca || marca->Duracion == 255)
            return d;
        d.color = marca->Duracion % 2 != 0 ? Blanco : Negro;
        const RegCeldaConex* siguiente = columna < c->NumColumnas - 1
                                             ? PtrCeldaConex(n, c->NumFilas, columna + 1)
                                             : nullptr;
        d.unir = siguiente && siguiente->Duracion == marca->Duracion;
        return d;
    }
    const RegCeldaConex* celda = PtrCeldaConex(n, fila - 1, columna);
    if (!celda)
        return d;
    d.dibujar = true;
    // Only cells inside the grid that hold a subject get its colour; the rest keep the default.
    if (fila <= c->NumFilas && columna < c->NumColumnas && celda->Asig >= 0
        && celda->Asig < CapAsig) {
        const RegAsig* a = PtrAsig(celda->Asig);
        if (a && a->IdxNomAsg >= 0 && a->IdxNomAsg < CapNomAsg && VecNomAsg)
            d.color = VecNomAsg[a->IdxNomAsg].COLORFONDO;
    }
    // 65535 means unset. Part 0 of 2 joins the next cell; part 1 of 2 does not.
    d.unir = celda->NumParte != 65535 && celda->NumPartes != 65535
             && celda->NumParte + 1 < celda->NumPartes;
    return d;
}

void ColoresAConex(const Cursor& conex, int n)
{
    if (!VecConex || n < 1 || n >= NumConexiones || !conex.Abierto())
        return;
    RegConex& c = VecConex[n];
    const ColoresRegistro colores = LeerColoresRegistro(conex);
    if (colores.hayFondo)
        c.COLORFONDO = colores.fondo;
    if (colores.hayFuente)
        c.COLORFUENT = colores.fuente;
    // The style is always copied, but each colour only when the record has one.
    c.ESTILOFOND = colores.estilo;
}

int OtraCombinacionConex(int n, Interlocutor& usuario)
{
    // When CompactarConex succeeds, the function returns 1 with no redistribution; otherwise it
    // resets compaction, reassigns keys and redistributes.
    if (CompactarConex(n))
        return 1;
    ReiniciarCompactar();
    AsignarClaves(usuario);
    if (n >= 1 && n < NumConexiones)
        DistribuirConexion(n, usuario);
    return 0;
}

void ActualizarDistribucion(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    ReiniciarCompactar();
    VaciarErrores(dm, servicios);
    LlamarAjustarPanelSoluc(servicios);
    LlamarAsignarClaves(servicios);
}
