/*
 * Tests moving a session or a free text by dragging it in a group timetable. ArmarArrastre picks
 * up the cell pressed, and SoltarArrastre drops it, taking the scripted user and a report whose
 * dialog answer is fixed for each call. The tests check the result against the answer given, where
 * the sessions end up, and how often the report was shown. For drags that are refused or change
 * nothing, they also check that the encoded data stays the same byte for byte.
 */
#include "solution/Arrastre.h"

#include "tests/solution/CambioManualPrueba.h"

#include "core/FicheroDatos.h"
#include "core/TextosLibres.h"

#include <cstdint>
#include <vector>

namespace {

class ArrastreTest : public CambioManualPrueba
{
protected:
    // Cells run two per hour here, so En(3, 4) is Celda(3, 8).
    static int En(int dia, int hora) { return Celda(dia, 2 * hora); }

    // The report: answers respuesta when it must be shown.
    InformeColocacion Informe(int respuesta)
    {
        // Counts each showing in m_mostrado and answers respuesta.
        return InformeConDialogo(m_usuario, [this, respuesta](const InformeCambio&) {
            ++m_mostrado;
            return respuesta;
        });
    }

    // Press on (dia, hora) of group g's timetable, release on (dia2, hora2).
    int Arrastrar(int g, int dia, int hora, int dia2, int hora2, int respuesta)
    {
        ArmarArrastre(VecGrup, g, dia, 2 * hora);
        return SoltarArrastre(VecGrup, dia2, 2 * hora2, m_usuario, Informe(respuesta));
    }

    static std::vector<std::uint8_t> Datos()
    {
        std::vector<std::uint8_t> datos;
        // CodificarDatos returns 1 on success; the bytes are compared to check whole states before
        // and after.
        EXPECT_EQ(CodificarDatos(datos), 1);
        return datos;
    }

    int m_mostrado = 0;
};

TEST_F(ArrastreTest, LaSesionSeMueveDesdeSuPrimeraCelda)
{
    const int larga = Sesion(0, 0, 0, 0, 2, En(0, 1));
    // The two-hour session starts at hour 1 and is grabbed at hour 2, yet it lands starting at
    // hour 4, with its second part at 5. No report is shown, and the result is 1 despite the
    // answer 2.
    EXPECT_EQ(Arrastrar(0, 0, 2, 3, 4, 2), 1); // picked by its second hour
    EXPECT_EQ(VecSesion[larga].Posicion, En(3, 4));
    EXPECT_EQ(VecSesion[larga + 1].Posicion, En(3, 5));
    EXPECT_EQ(SesionCopiada, larga);
    EXPECT_EQ(m_mostrado, 0);
    EXPECT_TRUE(HorarioValido());
}

TEST_F(ArrastreTest, SinCambioNoHaceNada)
{
    Sesion(0, 0, 0, 0, 1, En(0, 1));
    const auto antes = Datos();
    EXPECT_EQ(Arrastrar(0, 0, 1, 0, 1, 1), 0); // onto the same cell
    EXPECT_EQ(Arrastrar(0, 2, 2, 0, 1, 1), 0); // from an empty cell
    ArmarArrastre(VecGrup, 0, 0, 2);           // same day and hour, other entity
    EXPECT_EQ(SoltarArrastre(VecGrup, 0, 2, m_usuario, Informe(1)), 0);
    EXPECT_EQ(Datos(), antes);
}

TEST_F(ArrastreTest, RechazadoOImposibleDejaTodoComoEstaba)
{
    const int movida = Sesion(0, 0, 0, 0, 1, En(0, 1));
    VecSesion[movida].Estado = EstadoMarcada;
    const int otra = Sesion(1, 0, 1, 1, 1, En(1, 1));
    const int fija = Sesion(2, 0, 1, 1, 1, En(2, 1));
    VecSesion[fija].Estado = EstadoFija;
    SolucionModificada = false;
    const auto antes = Datos();
    EXPECT_EQ(Arrastrar(0, 0, 1, 1, 1, 2), 2); // the report refused
    // The fixed session gives 2 although the answer is 1; both drops show the report, hence the
    // count of 2.
    EXPECT_EQ(Arrastrar(0, 0, 1, 2, 1, 1), 2); // a fixed session in the way
    EXPECT_EQ(m_mostrado, 2);
    EXPECT_EQ(Datos(), antes);
    EXPECT_EQ(VecSesion[movida].Estado, EstadoMarcada);
    EXPECT_EQ(VecSesion[otra].Posicion, En(1, 1));
    EXPECT_FALSE(SolucionModificada);
    EXPECT_EQ(SesionCopiada, -1);
}

TEST_F(ArrastreTest, AceptadoDesplazaLaOtraSesion)
{
    const int movida = Sesion(0, 0, 0, 0, 1, En(0, 1));
    const int otra = Sesion(1, 0, 1, 1, 1, En(1, 1));
    // The answer 6 comes back as the result, and the displaced session is left unplaced (-1).
    EXPECT_EQ(Arrastrar(0, 0, 1, 1, 1, 6), 6);
    EXPECT_EQ(VecSesion[movida].Posicion, En(1, 1));
    EXPECT_EQ(VecSesion[otra].Posicion, -1);
    EXPECT_TRUE(HorarioValido());
}

TEST_F(ArrastreTest, TextoLibreRechazadoQuedaEnSuCelda)
{
    const int t = NuevoTextoLibre();
    RegTextoLibre& texto = *PtrTextoLibre(t);
    texto.Posicion = static_cast<std::int16_t>(En(0, 0));
    CopiarTexto(texto.Grup, "1A");
    CopiarTexto(texto.Textos[0], "Tutoria");
    const int viejo = NuevoTextoLibre();
    PtrTextoLibre(viejo)->Posicion = static_cast<std::int16_t>(En(3, 3));
    CopiarTexto(PtrTextoLibre(viejo)->Grup, "1A");
    const auto antes = Datos();
    EXPECT_EQ(Arrastrar(0, 0, 0, 3, 3, 2), 2); // would delete the other text
    EXPECT_EQ(m_mostrado, 1);
    EXPECT_EQ(Datos(), antes);
    EXPECT_EQ(BuscarTextoLibre(0, 0, VecGrup, 0), t);

    // Onto an empty cell the text does move: its old cell is left empty, and the new one keeps its
    // first line.
    EXPECT_EQ(Arrastrar(0, 0, 0, 4, 0, 1), 1);
    EXPECT_EQ(BuscarTextoLibre(0, 0, VecGrup, 0), -1);
    const int nuevo = BuscarTextoLibre(4, 0, VecGrup, 0);
    ASSERT_GE(nuevo, 0);
    EXPECT_EQ(TextoDe(PtrTextoLibre(nuevo)->Textos[0]), "Tutoria");
}

} // namespace
