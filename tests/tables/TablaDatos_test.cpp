#include "tables/TablaDatos.h"

#include "tables/Cursor.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How the file ends after its records.
enum class Final { Marca, SinMarca, MarcaYRelleno };

// A dBase III table of fields N (N 4) and NOMBRE (C 6) with records
// numbered 1..registros in reverse (so that the N index is not record
// order), written byte by byte.
std::string TablaDeBytes(int registros, Final final)
{
    std::string h(32, '\0');
    h[0] = 0x03;
    h[1] = 101, h[2] = 2, h[3] = 3;
    h[4] = static_cast<char>(registros);
    const int cabecera = 32 + 32 * 2 + 1;
    h[8] = static_cast<char>(cabecera), h[9] = 0;
    h[10] = 1 + 4 + 6;
    h[29] = 0x57;
    const std::pair<const char*, char> campos[] = {{"N", 'N'}, {"NOMBRE", 'C'}};
    for (const auto& [nombre, tipo] : campos) {
        std::string d(32, '\0');
        d.replace(0, std::char_traits<char>::length(nombre), nombre);
        d[11] = tipo;
        d[16] = tipo == 'N' ? 4 : 6;
        h += d;
    }
    h += '\x0D';
    for (int r = 0; r < registros; ++r) {
        std::string n = std::to_string(registros - r);
        h += ' ' + std::string(4 - n.size(), ' ') + n + "R" + std::to_string(r) +
             std::string(5 - std::to_string(r).size(), ' ');
    }
    if (final != Final::SinMarca)
        h += '\x1A';
    if (final == Final::MarcaYRelleno)
        h += std::string(3, '\0');
    return h;
}

// Record r of tabla with N and NOMBRE replaced.
std::string ConValores(const TablaDatos& tabla, int r, int n, const std::string& nombre)
{
    std::string registro = r < tabla.NumFisicos() ? tabla.Registro(r) : tabla.RegistroVacio();
    EXPECT_TRUE(tabla.PonerValor(registro, tabla.Campo("N"), std::to_string(n)));
    EXPECT_TRUE(tabla.PonerValor(registro, tabla.Campo("NOMBRE"), nombre));
    return registro;
}

std::vector<int> Orden(TablaDatos& tabla, const char* indice)
{
    return tabla.BuscarIndice(indice)->orden;
}

struct CasoLote
{
    const char* nombre;
    Final final;
    int registros;
    std::vector<int> reemplazados; // each gets N 50 - k and NOMBRE "Zk"
    int anadidos;                  // appended after them, N 100 + k
};

class LoteTest : public ::testing::TestWithParam<CasoLote>
{
protected:
    CarpetaTemporal m_carpeta;
};

// The same changes written record by record into one copy of a table and
// as a batch into another give the same file, byte for byte, and the same
// records and index orders in memory.
TEST_P(LoteTest, MismosBytesQueRegistroARegistro)
{
    const CasoLote& caso = GetParam();
    const std::string original = TablaDeBytes(caso.registros, caso.final);
    EscribirBytes(m_carpeta.Ruta() / "uno.dbf", original);
    EscribirBytes(m_carpeta.Ruta() / "lote.dbf", original);
    auto uno = TablaDatos::Abrir(m_carpeta.Ruta() / "uno.dbf");
    auto lote = TablaDatos::Abrir(m_carpeta.Ruta() / "lote.dbf");
    ASSERT_TRUE(uno && lote);
    // The indexes exist before the writes, so the writes must keep them.
    Orden(*uno, "N"), Orden(*uno, "NOMBRE"), Orden(*lote, "N"), Orden(*lote, "NOMBRE");
    int avisos = 0;
    lote->Suscribir([&avisos](int r) { avisos += r == -1 ? 1 : 100; });

    std::vector<std::pair<int, std::string>> cambios;
    std::vector<std::string> nuevos;
    for (std::size_t k = 0; k < caso.reemplazados.size(); ++k) {
        const int r = caso.reemplazados[k];
        std::string nombre = "Z";
        nombre += std::to_string(k);
        ASSERT_TRUE(uno->Reemplazar(r, ConValores(*uno, r, 50 - static_cast<int>(k), nombre)));
        cambios.emplace_back(r, ConValores(*lote, r, 50 - static_cast<int>(k), nombre));
    }
    for (int k = 0; k < caso.anadidos; ++k) {
        ASSERT_GE(uno->Anadir(ConValores(*uno, uno->NumFisicos(), 100 + k, "A")), 0);
        nuevos.push_back(ConValores(*lote, lote->NumFisicos(), 100 + k, "A"));
    }
    if (!cambios.empty()) {
        ASSERT_TRUE(lote->ReemplazarVarios(cambios));
    }
    if (!nuevos.empty()) {
        ASSERT_EQ(lote->AnadirVarios(nuevos), caso.registros);
    }
    EXPECT_EQ(avisos, static_cast<int>(!cambios.empty()) + static_cast<int>(!nuevos.empty()));

    EXPECT_EQ(LeerBytes(m_carpeta.Ruta() / "lote.dbf"), LeerBytes(m_carpeta.Ruta() / "uno.dbf"));
    ASSERT_EQ(lote->NumFisicos(), uno->NumFisicos());
    EXPECT_EQ(lote->NumActivos(), uno->NumActivos());
    for (int r = 0; r < uno->NumFisicos(); ++r)
        EXPECT_EQ(lote->Registro(r), uno->Registro(r)) << r;
    EXPECT_EQ(Orden(*lote, "N"), Orden(*uno, "N"));
    EXPECT_EQ(Orden(*lote, "NOMBRE"), Orden(*uno, "NOMBRE"));
    // The handle taken over from the new file keeps writing in place.
    ASSERT_TRUE(uno->Reemplazar(0, ConValores(*uno, 0, 7, "X")));
    ASSERT_TRUE(lote->Reemplazar(0, ConValores(*lote, 0, 7, "X")));
    EXPECT_EQ(LeerBytes(m_carpeta.Ruta() / "lote.dbf"), LeerBytes(m_carpeta.Ruta() / "uno.dbf"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LoteTest,
    ::testing::Values(
        // Two records move in the indexes one by one; twelve sort them again.
        CasoLote{"DosEnMedio", Final::Marca, 12, {3, 7}, 0},
        CasoLote{"TodosDesordenados", Final::Marca, 12, {11, 0, 5, 1, 2, 3, 4, 6, 7, 8, 9, 10}, 0},
        // Writing the last record puts the end-of-file mark after it.
        CasoLote{"ElUltimoSinMarca", Final::SinMarca, 3, {2}, 0},
        CasoLote{"ElUltimoConRelleno", Final::MarcaYRelleno, 3, {2}, 0},
        CasoLote{"AnadirSinMarca", Final::SinMarca, 3, {}, 2},
        CasoLote{"AnadirMuchosConRelleno", Final::MarcaYRelleno, 2, {}, 11},
        CasoLote{"AnadirAUnaVacia", Final::Marca, 0, {}, 3},
        CasoLote{"ReemplazarYAnadir", Final::SinMarca, 4, {3, 0}, 9}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A batch that cannot be written (here its temporary file cannot be made)
// leaves the file, the records, the indexes and the views as they were,
// and the table can still be written.
TEST(LoteFalloTest, NadaCambiaYLaTablaSigueUtil)
{
    CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.Ruta() / "tabla.dbf";
    EscribirBytes(archivo, TablaDeBytes(10, Final::Marca));
    const std::string antes = LeerBytes(archivo);
    auto tabla = TablaDatos::Abrir(archivo);
    ASSERT_TRUE(tabla);
    const std::vector<int> ordenAntes = Orden(*tabla, "N");
    std::vector<std::string> registrosAntes;
    for (int r = 0; r < tabla->NumFisicos(); ++r)
        registrosAntes.push_back(tabla->Registro(r));
    const std::uint64_t version = tabla->Version();
    int avisos = 0;
    tabla->Suscribir([&avisos](int) { ++avisos; });
    Cursor vista;
    ASSERT_TRUE(vista.AbrirArchivo(archivo));
    vista.FijarIndice("N");
    vista.Primero();

    std::vector<std::pair<int, std::string>> cambios;
    std::vector<std::string> nuevos;
    for (int r = 0; r < 10; ++r) {
        cambios.emplace_back(r, ConValores(*tabla, r, 90 - r, "Z"));
        nuevos.push_back(ConValores(*tabla, 10, 200 + r, "N"));
    }
    const fs::path obstaculo = carpeta.Ruta() / "tabla~lote.dbf";
    fs::create_directory(obstaculo);
    EXPECT_FALSE(tabla->ReemplazarVarios(cambios));
    EXPECT_EQ(tabla->AnadirVarios(nuevos), -1);
    EXPECT_EQ(LeerBytes(archivo), antes);
    ASSERT_EQ(tabla->NumFisicos(), 10);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(tabla->Registro(r), registrosAntes[r]);
    EXPECT_EQ(Orden(*tabla, "N"), ordenAntes);
    EXPECT_EQ(tabla->Version(), version);
    EXPECT_EQ(avisos, 0);
    EXPECT_EQ(vista.Texto("N"), "1");
    // A wrong record refuses the whole batch before anything is written.
    fs::remove(obstaculo);
    EXPECT_FALSE(tabla->ReemplazarVarios({cambios[0], {10, cambios[1].second}}));
    EXPECT_EQ(LeerBytes(archivo), antes);

    ASSERT_TRUE(tabla->ReemplazarVarios(cambios));
    EXPECT_EQ(tabla->AnadirVarios(nuevos), 10);
    EXPECT_EQ(avisos, 2);
    vista.Primero();
    EXPECT_EQ(vista.Texto("N"), "81");
    TablaDatos::Olvidar(archivo);
    auto leida = TablaDatos::Abrir(archivo);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->NumFisicos(), 20);
    EXPECT_EQ(std::string(leida->Valor(19, leida->Campo("N"))), " 209");
}

} // namespace
