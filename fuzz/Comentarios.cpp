// The comments file of a data file, over three teachers, groups and rooms.
// Every entity's comment reads as stored; storing one entity's comment
// leaves every other entity's comment as it read, and storing it again
// writes the same bytes.

#include "fuzz/Comun.h"

#include "core/FicheroComentarios.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

// An entity given as its array plus its slot in that array, from 0 to 2.
struct Entidad
{
    const RegEntidad* vec;
    int slot;
};

constexpr int NumEntidades = 9;

// k runs from 0 to 8: 0 to 2 are teachers, 3 to 5 groups and 6 to 8 rooms. For example, k = 4
// gives VecGrup slot 1.
Entidad Una(int k)
{
    const RegEntidad* vecs[3] = {VecProf, VecGrup, VecAula};
    return {vecs[k / 3], k % 3};
}

// Reads entity k's comment into the shared ComentarioEntidad buffer, returns a copy of it, and
// passes the read's code out through registro.
std::string Comentario(int k, int& registro)
{
    InterlocutorMudo usuario;
    const Entidad e = Una(k);
    registro = LeerComentario(usuario, e.vec, e.slot);
    fuzz::Exigir(registro >= 0 || registro == SinComentario || registro == SinFicheroComentarios,
                 "a readable comments file reads");
    fuzz::Exigir(strnlen(ComentarioEntidad, LongComentarioEntidad) <= LongComentario,
                 "a comment read is at most 300 characters");
    return ComentarioEntidad;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    fuzz::Exigir(ReservarMemoria() == 1, "the model is reserved");
    // The comments file that each input is written to, escuela.ZOM, sits in the same folder as
    // this data path.
    RutaDatos = (fuzz::Carpeta() / "escuela.DAT").string();
    const std::pair<RegEntidad*, const char*> abrevs[] = {
        {&VecProf[0], "GAR"}, {&VecProf[1], "LOP"},  {&VecProf[2], "ANA"},
        {&VecGrup[0], "1A"},  {&VecGrup[1], "2BCD"}, {&VecGrup[2], "3C"},
        {&VecAula[0], "LAB1"}, {&VecAula[1], "AUL2"}, {&VecAula[2], "GIM"}};
    for (const auto& [e, abrev] : abrevs)
        CopiarTexto(e->ABREV, abrev);
    // Three of each type, matching the nine entities named above.
    NumProf = NumGrup = NumAula = 3;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    const auto ruta = fuzz::Carpeta() / "escuela.ZOM";
    fuzz::Escribir(ruta, datos, n);
    std::string antes[NumEntidades];
    int registro = 0;
    for (int k = 0; k < NumEntidades; ++k)
        antes[k] = Comentario(k, registro);

    // The input's first byte picks the entity to change; an empty input picks entity 0.
    const int elegida = n > 0 ? datos[0] % NumEntidades : 0;
    const std::string nuevo = "Comentario nuevo de " + std::to_string(elegida);
    // The buffer is zeroed first, so the new text is terminated and no bytes from the last read
    // trail it.
    std::memset(ComentarioEntidad, 0, LongComentarioEntidad);
    std::memcpy(ComentarioEntidad, nuevo.data(), nuevo.size());
    InterlocutorMudo usuario;
    const Entidad e = Una(elegida);
    fuzz::Exigir(GuardarComentario(usuario, e.vec, e.slot) == 1, "a comment is stored");
    for (int k = 0; k < NumEntidades; ++k)
        fuzz::Exigir(Comentario(k, registro) == (k == elegida ? nuevo : antes[k]),
                     "storing one comment keeps every other one");

    const fuzz::Bytes primera = fuzz::Leer(ruta);
    // This time only the text and its terminator are copied over what the last read left behind;
    // the file must still come out byte for byte the same.
    std::memcpy(ComentarioEntidad, nuevo.data(), nuevo.size() + 1);
    fuzz::Exigir(GuardarComentario(usuario, e.vec, e.slot) == 1, "a comment is stored again");
    fuzz::Exigir(fuzz::Leer(ruta) == primera,
                 "storing the same comment again writes the same bytes");
    return 0;
}
