/*
 * Holds the display-number arrays, each sized by its constant. NumerosDeTabla builds such an
 * array: rows are numbered by their ID slot in view order, then in-use slots no row named are
 * numbered after them.
 */
#include "editing/Orden.h"

#include "tables/Cursor.h"

#include "core/Modelo.h"

#include <algorithm>
#include <cmath>

std::vector<std::int32_t> OrdenNomAsg(LongOrdenNomAsg);
std::vector<std::int32_t> OrdenProf(LongOrdenEntidad);
std::vector<std::int32_t> OrdenGrup(LongOrdenEntidad);
std::vector<std::int32_t> OrdenAula(LongOrdenEntidad);
std::vector<std::int32_t> OrdenAsigProf(LongOrdenAsigProf);

std::vector<std::int32_t> NumerosDeTabla(Cursor* tabla, int capacidad,
                                         const std::function<bool(int)>& enUso)
{
    // A negative capacity gives an empty result.
    capacidad = std::max(capacidad, 0);
    std::vector<std::int32_t> numeros(capacidad, 0);
    std::int32_t n = 0;
    if (tabla && tabla->Abierto() && tabla->Tabla()) {
        const TablaDatos& datos = *tabla->Tabla();
        const int filas = tabla->Cuenta();
        for (int fila = 0; fila < filas; ++fila) {
            const int registro = tabla->RegistroDeFila(fila);
            if (registro < 0 || registro >= datos.NumFisicos())
                continue;
            const double id = FilaTabla(datos, registro).Numero("ID");
            // Non-finite, negative or out-of-range IDs are skipped; a fractional ID is truncated
            // by the cast, so 3.7 fills slot 3.
            if (!std::isfinite(id) || id < 0 || id >= capacidad)
                continue;
            // When two rows carry the same ID, the later one overwrites the slot, and n still
            // advances.
            numeros[static_cast<int>(id)] = ++n;
        }
    }
    if (enUso)
        for (int k = 0; k < capacidad; ++k)
            if (numeros[k] == 0 && enUso(k))
                numeros[k] = ++n;
    return numeros;
}

int NumeroLinea(int i)
{
    const RegDatosAsig* d = PtrDatosAsig(i);
    if (d && i >= 0 && d->N > 0)
        return d->N;
    return i + 1;
}
