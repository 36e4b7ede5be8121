/*
 * Runs the checks, the numbering and the stacking over randomly built school data, once per seed
 * from 1 to 60. Azar seeds a Mersenne Twister from the test parameter, so each seed always replays
 * the same data. Its helpers draw integers, characters, texts, connection numbers, condition codes
 * and preferences, and Escuela fills the base school from EscuelaPrueba with them. The test
 * numbers and stacks with the checks asked and answered yes. It then runs the subject-name, line,
 * teacher-line and entity checks again on their own.
 */
#include "editing/ComprobarAsig.h"
#include "editing/ComprobarAsigProf.h"
#include "editing/ComprobarDatos.h"
#include "editing/ServiciosEdicion.h"

#include "engine/Apilar.h"
#include "engine/Comprobaciones.h"

#include "EscuelaPrueba.h"

#include "core/Condiciones.h"

#include <random>
#include <string>

namespace {

// Random notations, connection numbers, levels, conditions and preferences,
// from fixed seeds, through the checks, the numbering and the stacking. The
// test asserts nothing about the results: under the sanitizer build any read
// or write out of bounds fails it.
class Azar : public EscuelaPrueba, public ::testing::WithParamInterface<unsigned>
{
protected:
    // Uniform over the closed range, so both ends can come out: Entero(0, 5) == 0 has one chance
    // in six.
    int Entero(int desde, int hasta)
    {
        return std::uniform_int_distribution<int>(desde, hasta)(m_azar);
    }
    char Caracter(std::string_view alfabeto)
    {
        // Draws an index from 0 to size-1, so the alphabet must not be empty, or the range would
        // be [0, -1].
        return alfabeto[Entero(0, static_cast<int>(alfabeto.size()) - 1)];
    }
    // A text of the alphabet filling up to the whole array, at times with no
    // terminator at all.
    template <std::size_t N> void Texto(char (&destino)[N], std::string_view alfabeto, int largo)
    {
        // The length is clipped to the array. With N = 4 and largo 32, a draw of 10 gives n = 4:
        // all four chars are filled and no terminator is written.
        const int n = std::min(Entero(0, largo), static_cast<int>(N));
        for (int k = 0; k < n; ++k)
            destino[k] = Caracter(alfabeto);
        if (n < static_cast<int>(N))
            destino[n] = 0;
    }
    std::int16_t Conexion()
    {
        // Ninguno is listed three times so it comes out more often than any other entry; the int16
        // limits and the values around 999/1000 sit at the edges of the ranges.
        static const int valores[] = {Ninguno, Ninguno, Ninguno, Indeterminado, -1,     0,    1,
                                      2,       3,       999,     1000,          -32768, 32767};
        // One draw in six is any 16-bit value; the other five pick from the table, where Ninguno
        // is three of the thirteen entries.
        if (Entero(0, 5) == 0)
            return static_cast<std::int16_t>(Entero(-32768, 32767));
        return static_cast<std::int16_t>(valores[Entero(0, std::size(valores) - 1)]);
    }
    void Condiciones(char* codigo)
    {
        // One time in four, all LongCondiciones bytes get raw values from 0 to 255 without going
        // through TextoACondiciones, so the checks also meet codes the parser did not build.
        if (Entero(0, 3) == 0) {
            for (int k = 0; k < LongCondiciones; ++k)
                codigo[k] = static_cast<char>(Entero(0, 255));
            return;
        }
        // Otherwise up to 80 characters from a condition-like alphabet are turned into the code by
        // TextoACondiciones.
        std::string texto;
        const int n = Entero(0, 80);
        for (int k = 0; k < n; ++k)
            texto += Caracter("LMXJVSDlmx0123456789\xBD(),-*@ABCGpxzoad.");
        TextoACondiciones(codigo, texto);
    }
    void Preferencias(RegEntidad& e)
    {
        // Each cell has one chance in ten of a character from the set, which holds '?' and byte
        // 0xFF beside the letters; the rest stay '.'.
        for (int c = 0; c < MaxCeldas; ++c)
            e.Preferencias[c] = Entero(0, 9) == 0 ? Caracter("pxzoad?\xFF") : '.';
    }

    void Escuela()
    {
        EscuelaPrueba::Escuela();
        // The base school comes first; its day and hour counts and the half-hour flag are then
        // overwritten with random values.
        NumDias = Entero(1, 7);
        NumHoras = Entero(1, 20);
        UsarMediasHoras = Entero(0, 1);
        // Only the first four entries of each entity array are touched.
        for (RegEntidad* vec : {VecProf, VecGrup, VecAula})
            for (int k = 0; k < 4; ++k) {
                Preferencias(vec[k]);
                Condiciones(vec[k].Condiciones);
            }
        // One time in four, the first teacher's abbreviation becomes 'P*'.
        if (Entero(0, 3) == 0)
            CopiarTexto(VecProf[0].ABREV, "P*");
        // ZZ draws from -2 to 2, so a negative group count can reach the checks.
        AsigProf("MAT", "ESO", "1", {{"P1", Entero(0, 3)}, {"ZZ", Entero(-2, 2)}});
        AsigProf("LEN", "ESO", "2", {{"", Entero(0, 1)}});
        const int lineas = Entero(1, 40);
        const std::string_view notacion = "0123456789\xBD\xBD.()* x\xFF";
        for (int i = 0; i < lineas; ++i) {
            // Linea returns the slot of the new line, which the following assignments then fill
            // with random fields.
            const int k = Linea(DatosLinea{.asig = Entero(0, 1) ? "MAT" : "LEN",
                                           .grup = Caracter("0123") == '0' ? "1*" : "1A",
                                           .prof = Entero(0, 2) == 0 ? "*" : "P2",
                                           .aula = Entero(0, 2) == 0 ? "A*" : ""});
            RegAsig& a = VecAsig[k];
            // SESI and SESICON take up to 32 characters, so they can fill their whole arrays with
            // no terminator.
            Texto(a.SESI, notacion, 32);
            Texto(a.SESICON, notacion, 32);
            Texto(a.NHORAS, "0123456789\xBD ", 4);
            a.NCON = Conexion();
            a.NCONFLEX = Conexion();
            a.NIVELCON = Conexion();
            // The view is built with length 5, so the NUL byte is one of the five possible types.
            a.TIPO = Caracter(std::string_view(" GBX\0", 5));
            Condiciones(a.Condiciones);
        }
    }

    // Seeded from the test parameter, so a failing seed reruns exactly the same data.
    std::mt19937 m_azar{GetParam()};
};

TEST_P(Azar, NadaSeSaleDeSusLimites)
{
    Escuela();
    // The checks are asked for and the answer is yes, so the run goes past that question.
    PreguntarComprobaciones = true;
    usuario.respuesta = Respuesta::Si;
    {
        TrabajoNumerar trabajo;
        // Apilar runs only when Numerar succeeds; the block limits trabajo's lifetime to this
        // step.
        if (Numerar(usuario, trabajo, ServiciosNumerarConComprobaciones(*m_dm)))
            Apilar(usuario, trabajo);
    }
    // Turned off again before the checks run on their own.
    PreguntarComprobaciones = false;

    // The checks again, alone, over what the preparation left.
    ComprobarNomAsg(*m_dm);
    ComprobarAsig(*m_dm);
    ComprobarAsigProf(*m_dm);
    for (const char* clase : {"Grup", "Prof", "Aula"})
        ComprobarEntidades(*m_dm, clase, -1);
    SUCCEED();
}

// Seeds 1 to 60, since Range leaves out its upper end.
INSTANTIATE_TEST_SUITE_P(Semillas, Azar, ::testing::Range(1u, 61u));

} // namespace
