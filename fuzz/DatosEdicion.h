#pragma once

// What the harnesses of the data frame's commands share: the small school
// of the older-version fixtures loaded as the data set, its working tables
// written from it as the data frame writes them, and the checks that the
// model's values stay in range and that the data set saves, loads and
// saves again to the same bytes.

#include "fuzz/Comun.h"

#include "tests/core/ConstructorAntiguo.h"

#include "editing/PaginaConex.h"
#include "editing/PaginasDatos.h"
#include "editing/ServiciosMarcoDatos.h"

#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "core/FicheroAntiguo.h"
#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"

#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

// The data module over working tables of the scratch folder, made once
// (the model must be reserved).
inline TDataMod& Dm()
{
    static InterlocutorMudo usuario;
    // Never destroyed: at exit the table registry may already be gone.
    static TDataMod* const dm = new TDataMod(Carpeta(), usuario);
    static const bool creadas = dm->CrearTablas(usuario) == 1 && AbrirTablasMarcoDatos(*dm);
    Exigir(creadas, "the working tables are made");
    return *dm;
}

// The harness's start: the scratch folder, the model reserved, the data
// module and its tables.
inline void Preparar()
{
    Carpeta();
    Exigir(ReservarMemoria() == 1, "the model is reserved");
    Dm();
}

// The model as the data file would hold it.
inline Bytes ModeloGuardado()
{
    Bytes bytes;
    Exigir(CodificarDatos(bytes) == 1, "the model can be saved");
    return bytes;
}

// The records of a table, deleted ones left out.
inline std::vector<std::string> Registros(const TablaDatos* tabla)
{
    std::vector<std::string> registros;
    for (int r = 0; tabla && r < tabla->NumFisicos(); ++r)
        if (!tabla->Borrado(r))
            registros.push_back(tabla->Registro(r));
    return registros;
}

// The fixtures' school of version 'G' (subject names, groups, teachers, a
// room, lines with a connection, an undetermined teacher and room, a row of
// subjects of teachers) as the data set, and every working table the data
// frame edits written from it.
inline void CargarEscuela(const ServiciosMarcoDatos& servicios)
{
    static const prueba::Archivo escuela = prueba::Escuela('G');
    InterlocutorMudo usuario;
    Exigir(LeerFormatoAntiguo(escuela.b, (Carpeta() / "escuela.DAT").string(), usuario) == 1,
           "the school loads");
    TDataMod& dm = Dm();
    Exigir(CopiaInicialMarcoDatos(dm, 0, servicios) == 1, "the working tables are written");
    // The connections page lists the connections the keys found in use.
    LlamarAsignarClaves(servicios);
    Exigir(GrabarConexEnTabla(dm) >= 0, "the connections table is written");
}

// Counts within their arrays, every used slot naming itself, the switches
// 0 or 1, and every index of a line a record in use or a sentinel.
inline void ExigirModeloEnRango()
{
    Exigir(NumNomAsg >= 0 && NumNomAsg <= CapNomAsg && NumProf >= 0 && NumProf <= CapProf
               && NumGrup >= 0 && NumGrup <= CapGrup && NumAula >= 0 && NumAula <= CapAula
               && NumAsig >= 0 && NumAsig <= CapAsig && NumAsigProf >= 0
               && NumAsigProf <= CapAsigProf,
           "every count lies within its array");
    for (int s = 0; s < CapNomAsg; ++s)
        Exigir(VecNomAsg[s].Id == Ninguno || (VecNomAsg[s].Id == s && s < NumNomAsg),
               "a subject name in use names its own slot");
    for (const RegEntidad* vec : {VecProf, VecGrup, VecAula})
        for (int s = 0; s < CapProf; ++s)
            Exigir(vec[s].Id == Ninguno || vec[s].Id == s,
                   "a teacher, group or room in use names its own slot");
    for (int s = 0; s < CapAsigProf; ++s)
        Exigir(VecAsigProf[s].Id == Ninguno || (VecAsigProf[s].Id == s && s < NumAsigProf),
               "a row of subjects of teachers in use names its own slot");
    const auto indice = [](int i, int cuenta) {
        return i == Ninguno || i == Indeterminado || (i >= 0 && i < cuenta);
    };
    for (int s = 0; s < CapAsig; ++s) {
        const RegAsig& a = VecAsig[s];
        if (a.Id == Ninguno)
            continue;
        Exigir(a.Id == s && s < NumAsig, "a line in use names its own slot");
        Exigir(indice(a.IdxNomAsg, NumNomAsg) && indice(a.IdxProf, NumProf)
                   && indice(a.IdxGrup, NumGrup) && indice(a.IdxAula, NumAula),
               "a line's indexes name records in use or nothing");
        Exigir((a.NCON >= 1 && a.NCON < NumConexiones) || a.NCON == Ninguno,
               "a line's connection is a connection or none");
        Exigir((a.NCONFLEX >= 1 && a.NCONFLEX < NumConexiones) || a.NCONFLEX == Ninguno,
               "a line's flexible connection is a connection or none");
    }
    for (int opcion :
         {UsarMediasHoras, UsarPrGrAs, UsarProfIndet, UsarAulaIndet, UsarConexFlex, UsarMacrosPref})
        Exigir(opcion == 0 || opcion == 1, "every switch is 0 or 1");
}

// The save of the main window (the tables read into the model, which
// assigns the keys, and the data file written), the data set opened again
// (loaded and its tables written from it, as the data frame shows it) and
// saved the same way: the reader accepts the file, and both saves are the
// same bytes.
inline void ExigirGuardarCargarGuardar(const ServiciosMarcoDatos& servicios)
{
    const auto guardar = [&servicios] {
        LeerTablasAMemoria(
            Dm(), servicios,
            std::string(ComentariosDatos, strnlen(ComentariosDatos, LongComentarios)));
        ExigirModeloEnRango();
        Bytes bytes;
        Exigir(CodificarDatos(bytes) == 1, "the data set can be saved");
        return bytes;
    };
    const Bytes primera = guardar();
    const auto ida = Carpeta() / "ida.DAT";
    Escribir(ida, primera);
    Exigir(DatosLegibles(ida.string()) == 1, "the current reader accepts what was saved");
    InterlocutorMudo usuario;
    Exigir(LeerDatos(usuario, ida.string()) == 1, "the saved file loads");
    ExigirModeloEnRango();
    Exigir(CopiaInicialMarcoDatos(Dm(), 0, servicios) == 1, "the loaded data set is shown");
    const Bytes segunda = guardar();
    if (segunda != primera) {
        std::size_t k = 0;
        while (k < primera.size() && k < segunda.size() && primera[k] == segunda[k])
            ++k;
        std::fprintf(stderr, "The second save differs at byte %zu of %zu.\n", k, primera.size());
    }
    Exigir(segunda == primera, "save, open and save again give the same bytes");
}

} // namespace fuzz
