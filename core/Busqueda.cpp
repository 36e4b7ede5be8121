/*
 * Resolves abbreviations to record Ids by linear scans over the model's entity, subject-name and
 * line arrays, testing the first character before comparing the whole text. IndiceEntidades pays
 * for one map build so that many names can be resolved against arrays that do not change.
 * ResolverIndicesLinea stores each line's resolved indexes, and the line matchers later compare
 * those indexes back against names. An exact match answers an Id; a '*' pattern that matches
 * answers Indeterminado, meaning "some record" and never a particular one.
 */
#include "core/Busqueda.h"

#include "core/Texto.h"

#include <algorithm>

int BuscarEntidad(const RegEntidad* vec, std::string_view nombre, int saltar, int cuenta)
{
    if (nombre.empty() || !vec)
        return Ninguno;
    // The three entity arrays have one capacity.
    cuenta = std::clamp(cuenta, 0, CapProf);
    // The keys and the checks look names up for every line: a record whose
    // first character differs is passed without measuring its text.
    for (int k = 0; k < cuenta; ++k)
        if (k != saltar && vec[k].ABREV[0] == nombre[0] && TextoDe(vec[k].ABREV) == nombre)
            return vec[k].Id;
    // A name without '*' matches only itself, which only the skipped record
    // may still be.
    if (nombre.find('*') == std::string_view::npos)
        return saltar >= 0 && saltar < cuenta && TextoDe(vec[saltar].ABREV) == nombre
                   ? Indeterminado
                   : Ninguno;
    // Wildcard pass, the skipped record included: for "MAT*" with no record named exactly "MAT*"
    // but one named "MAT1", the answer is Indeterminado.
    for (int k = 0; k < cuenta; ++k)
        if (CoincideComodin(nombre, TextoDe(vec[k].ABREV), false))
            return Indeterminado;
    return Ninguno;
}

IndiceEntidades::IndiceEntidades(const RegEntidad* vec, int cuenta)
    : m_vec(vec), m_cuenta(std::clamp(cuenta, 0, CapProf))
{
    // try_emplace keeps the first slot of a repeated ABREV, as BuscarEntidad's first-match scan
    // with saltar -1 does. The keys are string_views of the records' text, so the index holds only
    // while vec stays unchanged.
    for (int k = 0; m_vec && k < m_cuenta; ++k)
        m_primera.try_emplace(TextoDe(m_vec[k].ABREV), k);
}

int IndiceEntidades::Buscar(std::string_view nombre) const
{
    if (nombre.empty() || !m_vec)
        return Ninguno;
    if (const auto k = m_primera.find(nombre); k != m_primera.end())
        return m_vec[k->second].Id;
    // There is no skipped slot here, so a name without '*' that missed the map has no match at
    // all.
    if (nombre.find('*') == std::string_view::npos)
        return Ninguno;
    for (int k = 0; k < m_cuenta; ++k)
        if (CoincideComodin(nombre, TextoDe(m_vec[k].ABREV), false))
            return Indeterminado;
    return Ninguno;
}

int BuscarNomAsg(std::string_view nombre, int saltar)
{
    if (nombre.empty() || !VecNomAsg)
        return Ninguno;
    // The clamp keeps a bad NumNomAsg from reading past CapNomAsg.
    const int cuenta = std::clamp(NumNomAsg, 0, CapNomAsg);
    // The first-character test is the same as in BuscarEntidad. There is no wildcard pass, so
    // Indeterminado never comes from here.
    for (int k = 0; k < cuenta; ++k)
        if (k != saltar && VecNomAsg[k].ABREV[0] == nombre[0]
            && TextoDe(VecNomAsg[k].ABREV) == nombre)
            return VecNomAsg[k].Id;
    return Ninguno;
}

void ResolverIndicesLinea(RegAsig& a, const IndicesLineas& indices)
{
    // All four indexes are reset first, so a field whose text was emptied does not keep an index
    // from before.
    a.IdxNomAsg = a.IdxGrup = a.IdxProf = a.IdxAula = Ninguno;
    // Subject names have no map and are scanned each time with no slot skipped.
    if (a.ASIG[0])
        a.IdxNomAsg = BuscarNomAsg(TextoDe(a.ASIG), -1);
    if (a.GRUP[0])
        a.IdxGrup = indices.grupos.Buscar(TextoDe(a.GRUP));
    if (a.PROF[0])
        a.IdxProf = indices.profes.Buscar(TextoDe(a.PROF));
    if (a.AULA[0])
        a.IdxAula = indices.aulas.Buscar(TextoDe(a.AULA));
}

namespace {

// Compares a stored index back to a name: Ninguno matches only an empty name, Indeterminado
// matches any name, and a real index matches the ABREV of that slot.
bool Coincide(int indice, std::string_view nombre, const RegEntidad* vec, int capacidad)
{
    if (indice == Ninguno)
        return nombre.empty();
    if (indice == Indeterminado)
        return true;
    // A null array or an index outside 0..capacidad-1 never matches.
    if (!vec || indice < 0 || indice >= capacidad)
        return false;
    return TextoDe(vec[indice].ABREV) == nombre;
}

bool CoincideLinea(const RegAsig& a, std::string_view asignatura, std::string_view grupo,
                   std::string_view profesor)
{
    // The same three rules as Coincide, checked against VecNomAsg and CapNomAsg.
    bool asignaturaBien;
    if (a.IdxNomAsg == Ninguno)
        asignaturaBien = asignatura.empty();
    else if (a.IdxNomAsg == Indeterminado)
        asignaturaBien = true;
    else
        asignaturaBien = VecNomAsg && a.IdxNomAsg >= 0 && a.IdxNomAsg < CapNomAsg
                         && TextoDe(VecNomAsg[a.IdxNomAsg].ABREV) == asignatura;
    // The room is not compared, so lines that differ only by room match the same names.
    return asignaturaBien
           && Coincide(a.IdxGrup, grupo, VecGrup, CapGrup)
           && Coincide(a.IdxProf, profesor, VecProf, CapProf);
}

} // namespace

int BuscarAsigConex(std::string_view asignatura, std::string_view grupo,
                    std::string_view profesor, int conexion)
{
    if (!VecAsig)
        return Ninguno;
    const int cuenta = std::clamp(NumAsig, 0, CapAsig);
    for (int k = 0; k < cuenta; ++k)
        if (VecAsig[k].NCON == conexion && CoincideLinea(VecAsig[k], asignatura, grupo, profesor))
            return VecAsig[k].Id;
    // The fallback rescans every line, those of other connections included.
    return BuscarAsig(asignatura, grupo, profesor);
}

int BuscarAsig(std::string_view asignatura, std::string_view grupo, std::string_view profesor)
{
    if (!VecAsig)
        return Ninguno;
    const int cuenta = std::clamp(NumAsig, 0, CapAsig);
    for (int k = 0; k < cuenta; ++k)
        if (CoincideLinea(VecAsig[k], asignatura, grupo, profesor))
            return VecAsig[k].Id;
    return Ninguno;
}
