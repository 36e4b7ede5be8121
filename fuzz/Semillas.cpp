// fuzz-semillas CARPETA: writes the seed corpus of every harness into
// CARPETA/<harness>, made with the program's own writers: synthetic schools
// and the older-version fixtures of the tests as data files, the old
// solution fixtures, configuration and comments files, language-file
// entries, the working tables, the texts and notations of a school, and the
// .fet school of the converter's tests, with and without a timetable.

#include "fuzz/Comun.h"
#include "fuzz/DatosEdicion.h"
#include "fuzz/OrdenesEdicion.h"

#include "bench/EscuelaSintetica.h"
#include "tests/core/ConstructorAntiguo.h"
#include "tests/core/ConstructorSolucion.h"

#include "editing/EdicionLineas.h"
#include "editing/Plantillas.h"
#include "editing/ServiciosEdicion.h"

#include "tables/ConvertirFet.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"
#include "tables/BaseDatos.h"
#include "tables/TablaDatos.h"

#include "core/CodigoPagina.h"
#include "core/Condiciones.h"
#include "core/FicheroAntiguo.h"
#include "core/FicheroComentarios.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/FicheroIni.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Destino;

void Semilla(const char* arnes, const std::string& nombre, const fuzz::Bytes& bytes)
{
    const fs::path carpeta = Destino / arnes;
    fs::create_directories(carpeta);
    fuzz::Escribir(carpeta / nombre, bytes);
}

void Semilla(const char* arnes, const std::string& nombre, const std::string& texto)
{
    Semilla(arnes, nombre, fuzz::Bytes(texto.begin(), texto.end()));
}

fuzz::Bytes Modelo()
{
    fuzz::Bytes b;
    fuzz::Exigir(CodificarDatos(b) == 1, "the model can be saved");
    return b;
}

void Datos()
{
    for (std::uint32_t semilla : {1u, 2u}) {
        fuzz::Exigir(GenerarEscuela(NivelEscuela::S, semilla) == 1, "a school is made");
        Semilla("datos", "escuela-S-" + std::to_string(semilla), Modelo());
    }
    for (const char* v : {"20", "30", "40", "50", "51", "60", "70", "80", "90", "A0", "A1", "B0",
                          "B1", "C0", "D0", "E0", "F0", "G0"})
        Semilla("datos", std::string("antigua-") + v, prueba::Escuela(v[0], v[1]).b);
    // The older school as the program saves it: the model the solution
    // harness reads over.
    InterlocutorMudo usuario;
    fuzz::Exigir(LeerFormatoAntiguo(prueba::Escuela('G').b, "/antigua.DAT", usuario) == 1,
                 "the older fixture loads");
    Semilla("datos", "antigua-G-guardada", Modelo());
}

void Solucion()
{
    for (char v : {'4', '6', '9', 'A', 'B', 'C', 'D', 'E', 'G', 'H'}) {
        const fuzz::Bytes solucion = prueba::DosPartes(v).b;
        fuzz::Bytes semilla(4);
        for (int k = 0; k < 4; ++k)
            semilla[k] = static_cast<std::uint8_t>(solucion.size() >> (8 * k));
        semilla.insert(semilla.end(), solucion.begin(), solucion.end());
        Semilla("solucion", std::string("solucion-") + v, semilla);
        // With a companion of two free texts in the layout of the version.
        const prueba::Bytes t = prueba::DosTextos(v);
        semilla.insert(semilla.end(), t.b.begin(), t.b.end());
        Semilla("solucion", std::string("solucion-con-textos-") + v, semilla);
    }
}

void Config()
{
    fuzz::Bytes imagen(TamFicheroConfig);
    for (int modo : {0, 1}) {
        ConfiguracionPorDefecto(ConfigPrograma);
        if (modo == 1) {
            NumDias = 6;
            NumHoras = 9;
            Cortes[0] = 4;
            ConfigCeldas[CeldaGrupo].DesdeHora = 2;
            ConfigCeldas[CeldaGrupo].HastaHora = 8;
        }
        imagen.assign(1, static_cast<std::uint8_t>(modo));
        imagen.resize(1 + TamFicheroConfig);
        CodificarConfiguracion(imagen.data() + 1);
        Semilla("config", "configuracion-" + std::to_string(modo), imagen);
    }
    ConfiguracionPorDefecto(ConfigPrograma);
}

void Comentarios()
{
    RutaDatos = (fuzz::Carpeta() / "escuela.DAT").string();
    CopiarTexto(VecProf[0].ABREV, "GAR");
    CopiarTexto(VecGrup[1].ABREV, "2BCD");
    CopiarTexto(VecAula[2].ABREV, "GIM");
    InterlocutorMudo usuario;
    const std::pair<const RegEntidad*, int> entidades[] = {{VecProf, 0}, {VecGrup, 1},
                                                           {VecAula, 2}};
    for (const auto& [vec, slot] : entidades) {
        std::strcpy(ComentarioEntidad, "Tutor\xED" "a los martes; no viene en junio.");
        fuzz::Exigir(GuardarComentario(usuario, vec, slot) == 1, "a comment is stored");
    }
    Semilla("comentarios", "comentarios", fuzz::Leer(RutaComentarios()));
}

void Ini(const fs::path& recursos)
{
    // Entries written by the engine itself into a copy of the Spanish file's
    // first lines, then the write each seed asks for: "Otros", "SNueva", "x".
    std::string castellano;
    {
        const fuzz::Bytes b = fuzz::Leer(recursos / "Castellano.IDI");
        castellano.assign(b.begin(), b.begin() + std::min<std::size_t>(b.size(), 600));
    }
    const fs::path ruta = fuzz::Carpeta() / "Semilla.IDI";
    for (const char* fin : {"\r\n", "\n", "\r"}) {
        fuzz::Escribir(ruta, fuzz::Bytes(castellano.begin(), castellano.end()));
        FicheroIni ini(ruta);
        ini.Escribir("Otros", "SAtencion", " Atenci\xF3n ");
        ini.Escribir("Menu", "MAbrir", "&Abrir");
        fuzz::Bytes fichero = fuzz::Leer(ruta);
        fichero.insert(fichero.end(), fin, fin + std::strlen(fin));
        fuzz::Bytes semilla = {5, 6, 1};
        for (const char* t : {"Otros", "SNueva", "x"})
            semilla.insert(semilla.end(), t, t + std::strlen(t));
        semilla.insert(semilla.end(), fichero.begin(), fichero.end());
        Semilla("ini", std::string("ini-") + std::to_string(std::strlen(fin)) + fin[0], semilla);
    }
}

void Formatos()
{
    const char* traducciones[] = {"The file %s exists. Replace it?",
                                  "Too many connected subjects (over 100) in connection %d",
                                  "Cannot create table %s in %s."};
    for (int k = 0; k < 3; ++k) {
        std::string s(1, static_cast<char>(k));
        Semilla("formatos", "formato-" + std::to_string(k), s + traducciones[k]);
    }
}

void Tablas()
{
    const fs::path carpeta = fuzz::Carpeta() / "tablas";
    fs::create_directories(carpeta);
    InterlocutorMudo usuario;
    fuzz::Exigir(CrearTablas(carpeta, usuario) == 1, "the working tables are made");
    // The subject names of a school, so some seeds hold records.
    fuzz::Exigir(GenerarEscuela(NivelEscuela::S, 1) == 1, "a school is made");
    Cursor cursor;
    fuzz::Exigir(cursor.Abrir(carpeta.string(), "nomasg"), "the subject table opens");
    for (int i = 0; i < NumNomAsg && i < 5; ++i) {
        cursor.Anadir();
        cursor.Escribir("ABREV", TextoDe(VecNomAsg[i].ABREV));
        cursor.Escribir("NOMBRE", TextoDe(VecNomAsg[i].NOMBRE));
        cursor.Grabar();
    }
    cursor.Cerrar();
    TablaDatos::VolcarTodas();
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.path().extension() == ".dbf" || entrada.path().extension() == ".DBF")
            Semilla("tablas", entrada.path().filename().string(), fuzz::Leer(entrada.path()));
}

// A dBase table made by the table layer, as its file's bytes.
fuzz::Bytes TablaDbf(const char* nombre, const std::vector<DefCampo>& campos,
                     const std::vector<std::vector<std::string>>& filas)
{
    const fs::path carpeta = fuzz::Carpeta() / "intercambio";
    fs::create_directories(carpeta);
    BorrarTabla(carpeta, nombre);
    fuzz::Exigir(CrearTabla(carpeta, nombre, campos, {}), "an exchange table is made");
    {
        Cursor cursor;
        fuzz::Exigir(cursor.Abrir(carpeta.string(), nombre), "an exchange table opens");
        for (const auto& fila : filas) {
            cursor.Anadir();
            for (std::size_t k = 0; k < fila.size(); ++k)
                cursor.Escribir(campos[k].nombre, fila[k]);
            cursor.Grabar();
        }
        cursor.Volcar();
    }
    const fs::path archivo = ArchivoTabla(carpeta, nombre);
    TablaDatos::Olvidar(archivo);
    return fuzz::Leer(archivo);
}

void Importacion()
{
    const auto C = [](const char* nombre, int longitud) { return DefCampo{nombre, 'C', longitud}; };
    const DefCampo horas{"HORAS", 'N', 4, 1};
    const auto poner = [](fuzz::Bytes& semilla, std::uint8_t tabla, const fuzz::Bytes& bytes) {
        semilla.push_back(tabla);
        semilla.push_back(static_cast<std::uint8_t>(bytes.size() & 0xFF));
        semilla.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
        semilla.insert(semilla.end(), bytes.begin(), bytes.end());
    };
    const fuzz::Bytes nomasg =
        TablaDbf("AsigNomt", {C("NOMBRE", 40), C("COD", 4), C("CODLARGO", 8)},
                 {{"Matem\341ticas", "MAT", "MATEMAT"}, {"Lengua", "LEN", ""}});
    const fuzz::Bytes grupos = TablaDbf(
        "GRUPOST", {C("ABREV", 4), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 1)},
        {{"1A", "M", "ESO", "1", "A"}, {"1B", "M", "ESO", "1", "B"}, {"2A", "T", "BAC", "2", "A"}});
    const fuzz::Bytes profes = TablaDbf("proft", {C("ABREV", 4), C("NOMBRE", 40), C("DEPART", 40)},
                                        {{"PE\321A", "Pe\361a L\363pez", "Lengua"}});
    const fuzz::Bytes aulas = TablaDbf("aulat", {C("ABREV", 4), C("NOMBRE", 40), C("EDIFICIO", 1)},
                                       {{"LAB", "Laboratorio", "B"}});
    const fuzz::Bytes lineas = TablaDbf(
        "ASIGT",
        {C("CASIG", 4), C("CPROF", 4), C("CGRUP", 4), C("CAULA", 4), horas, C("SESIONES", 20)},
        {{"MAT", "PE\321A", "1A", "LAB", "4.5", "2\2752"}, {"LEN", "", "1B", "", "3", "111"}});
    std::vector<DefCampo> camposTipos = {C("TNCG", 10), C("TNC", 6)};
    for (int d = 1; d <= 20; ++d)
        for (const char* campo : {"ASIG", "CON", "DIV"})
            camposTipos.push_back(C((campo + std::to_string(d)).c_str(), 4));
    std::vector<std::string> tipo1(camposTipos.size()), tipo2(camposTipos.size());
    tipo1[0] = "MESO1A";
    tipo1[1] = "T1";
    tipo1[2] = "MAT";
    tipo1[3] = "1";
    tipo1[5] = "LEN";
    tipo1[8] = "MAT";
    tipo1[10] = "2";
    tipo2[0] = "TBAC2A";
    tipo2[1] = "T2";
    tipo2[2] = "LEN";
    tipo2[3] = "1";
    const fuzz::Bytes tipos = TablaDbf("TIPGRUP", camposTipos, {tipo1, tipo2});
    const fuzz::Bytes conex = TablaDbf("CONEX", {C("TNCCON", 8), {"NCON", 'N', 4, 0}},
                                       {{"T11", "0"}, {"@", "0"}, {"T21", "7"}});
    const fuzz::Bytes cursos =
        TablaDbf("ASIGCURT", {C("NIVEL", 5), C("CURSO", 3), C("ASIG", 4), horas},
                 {{"ESO", "1", "MAT", "4"}, {"ESO", "1", "LEN", "6.5"}, {"BAC", "2", "LEN", "3"}});

    fuzz::Bytes gestion = {1};
    for (const auto& [k, bytes] : std::vector<std::pair<int, fuzz::Bytes>>{
             {0, nomasg}, {1, grupos}, {2, profes}, {3, aulas}, {4, lineas}})
        poner(gestion, static_cast<std::uint8_t>(k), bytes);
    Semilla("importacion", "gestion-2002", gestion);
    // One teacher more than the model holds, one of them deleted.
    std::vector<std::vector<std::string>> muchos;
    for (int k = 0; k <= CapProf; ++k)
        muchos.push_back({"P" + std::to_string(k), "", ""});
    fuzz::Bytes sinCabida = {1};
    fuzz::Bytes profesores =
        TablaDbf("proft", {C("ABREV", 4), C("NOMBRE", 10), C("DEPART", 4)}, muchos);
    poner(sinCabida, 2, profesores);
    Semilla("importacion", "gestion-2002-sin-cabida", sinCabida);
    const auto cabecera = static_cast<std::size_t>(profesores[8] | profesores[9] << 8);
    profesores[cabecera] = '*';
    fuzz::Bytes conBorrado = {1};
    poner(conBorrado, 2, profesores);
    Semilla("importacion", "gestion-2002-con-borrado", conBorrado);
    fuzz::Bytes organizador = {2};
    for (const auto& [k, bytes] : std::vector<std::pair<int, fuzz::Bytes>>{
             {0, nomasg}, {1, grupos}, {2, profes}, {5, tipos}, {6, conex}, {7, cursos}})
        poner(organizador, static_cast<std::uint8_t>(k), bytes);
    Semilla("importacion", "organizador", organizador);

    // The editions up to 2001 read tables in the working tables' layout.
    const fs::path carpeta = fuzz::Carpeta() / "antiguas";
    fs::create_directories(carpeta);
    InterlocutorMudo usuario;
    fuzz::Exigir(CrearTablas(carpeta, usuario) == 1, "the working tables are made");
    fuzz::Bytes antigua = {0};
    const char* antiguas[] = {"asig", "nomasg", "grup", "prof", "aula"};
    for (int k = 0; k < 5; ++k) {
        const fs::path archivo = ArchivoTabla(carpeta, antiguas[k]);
        fuzz::Bytes bytes = fuzz::Leer(archivo);
        if (k == 1) {
            Cursor cursor;
            fuzz::Exigir(cursor.Abrir(carpeta.string(), "nomasg"), "the subject table opens");
            cursor.Anadir();
            cursor.Escribir("ABREV", "MAT");
            cursor.Escribir("NOMBRE", "Matem\341ticas");
            cursor.Grabar();
            cursor.Volcar();
            cursor.Cerrar();
            TablaDatos::Olvidar(archivo);
            bytes = fuzz::Leer(archivo);
        }
        poner(antigua, static_cast<std::uint8_t>(k), bytes);
    }
    Semilla("importacion", "gestion-2001", antigua);
}

void Idioma(const fs::path& recursos)
{
    // The supplied Spanish file, its first lines, and files of each line
    // ending with what the editors meet: comments, quotes, a backslash-n.
    const fuzz::Bytes castellano = fuzz::Leer(recursos / "Castellano.IDI");
    fuzz::Bytes entera = {3, 4, 'H', 'o', 'l', 'a'};
    entera.insert(entera.end(), castellano.begin(), castellano.end());
    Semilla("idioma", "castellano", entera);
    std::string inicio(castellano.begin(),
                       castellano.begin() + std::min<std::size_t>(castellano.size(), 1500));
    inicio.erase(inicio.rfind('\n') + 1);
    Semilla("idioma", "castellano-inicio", std::string("\1\5Texto") + inicio);
    for (const char* fin : {"\r\n", "\n"}) {
        std::string f = "; idioma de prueba" + std::string(fin) + "[Menu]" + fin
                        + "MArchivos = &Files" + fin + "MSalir=\"E&xit \"" + fin + "=sin clave"
                        + fin + "[Otros]" + fin + "SCuenta=%d sessions in %s" + fin
                        + "SLunes=Lu\\nnes" + fin + "SHorario=Timetable" + fin;
        Semilla("idioma", "prueba-" + std::to_string(std::strlen(fin)), std::string("\7\3%d ") + f);
    }
}

void Textos()
{
    // The conditions and notations a school holds, written back as text.
    fuzz::Exigir(GenerarEscuela(NivelEscuela::M, 3) == 1, "a school is made");
    std::set<std::string> condiciones, notaciones;
    for (int i = 0; i < NumAsig; ++i) {
        notaciones.insert(std::string(TextoDe(VecAsig[i].SESI)));
        notaciones.insert(std::string(TextoDe(VecAsig[i].SESICON)));
        condiciones.insert(CondicionesATexto(VecAsig[i].Condiciones));
    }
    for (RegEntidad* vec : {VecProf, VecGrup, VecAula})
        for (int i = 0; i < CapProf; ++i)
            if (vec[i].Condiciones[0])
                condiciones.insert(CondicionesATexto(vec[i].Condiciones));
    for (const char* t :
         {"LI(1,2)M(3,4)", "I(\xBD,1\xBD)(2,3)\r\nB(2)\r\n3z(0,6)", "Lp(1,2)x(5,6)"})
        condiciones.insert(t);
    int k = 0;
    for (const std::string& t : condiciones)
        if (!t.empty() && k < 40)
            Semilla("condiciones", "condicion-" + std::to_string(k++), std::string("\4\5") + t);
    k = 0;
    notaciones.insert("2(11).2");
    notaciones.insert("1\xBD" "3");
    for (const std::string& t : notaciones)
        if (!t.empty() && k < 40)
            Semilla("notacion", "notacion-" + std::to_string(k++), t);
}

void Deposito()
{
    // Two rows of every table of the data frame copied into the deposit,
    // pasted on the first row, then recovered on the second.
    TDataMod& dm = fuzz::Dm();
    InterlocutorMudo usuario;
    const ServiciosMarcoDatos servicios = ServiciosMarcoConComprobaciones(dm, usuario);
    Cursor* tablas[] = {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup,    &dm.TablaAula,
                        &dm.TablaAsig,   &dm.TablaAsigProf, &dm.TablaConex};
    for (int k = 0; k < static_cast<int>(std::size(tablas)); ++k) {
        fuzz::CargarEscuela(servicios);
        EdicionLineas edicion(dm, usuario);
        edicion.FijarTabla(tablas[k]);
        for (tablas[k]->Primero(); !tablas[k]->Eof() && edicion.Seleccion().size() < 2;
             tablas[k]->Siguiente())
            edicion.AlternarSeleccion(tablas[k]->Marca());
        edicion.CopiarSeleccion();
        TablaDatos::VolcarTodas();
        const fuzz::Bytes deposito = fuzz::Leer(fuzz::Carpeta() / "Deposito.dbf");
        for (std::uint8_t orden : {0, 3}) {
            fuzz::Bytes semilla = {static_cast<std::uint8_t>(k), orden};
            semilla.insert(semilla.end(), deposito.begin(), deposito.end());
            Semilla("deposito", "deposito-" + std::to_string(k) + "-" + std::to_string(orden),
                    semilla);
        }
    }
}

// A sequence of the edit-sequence harness, written operation by operation
// (OrdenesEdicion.h). The helpers give each operation the bytes it reads.
class SecuenciaEdicion
{
public:
    fuzz::Bytes bytes;
    int operaciones = 0;

    SecuenciaEdicion& Op(std::uint8_t op, std::initializer_list<std::uint8_t> args = {})
    {
        bytes.push_back(op);
        bytes.insert(bytes.end(), args);
        ++operaciones;
        return *this;
    }
    SecuenciaEdicion& Otra(std::uint8_t otra, std::initializer_list<std::uint8_t> args = {})
    {
        bytes.push_back(orden::Otra);
        bytes.push_back(orden::ByteOtra(otra));
        bytes.insert(bytes.end(), args);
        ++operaciones;
        return *this;
    }

    // Row commands on the lines: the row, then what they read.
    SecuenciaEdicion& Suprimir(std::uint8_t fila) { return Op(orden::SuprimirLinea, {fila}); }
    SecuenciaEdicion& Recuperar() { return Op(orden::RecuperarLinea); }
    SecuenciaEdicion& CortarFila(std::uint8_t fila) { return Op(orden::CortarFila, {fila}); }
    SecuenciaEdicion& PegarFila(std::uint8_t fila) { return Op(orden::PegarFila, {fila}); }
    // A new line: its subject, group and teacher the record of their table
    // the byte names (even) or a new text (odd), then its notation.
    SecuenciaEdicion& Insertar(std::uint8_t fila, std::uint8_t asig, std::uint8_t grup,
                               std::uint8_t prof, std::uint8_t sesiones)
    {
        return Op(orden::InsertarLinea, {fila, asig, grup, prof, sesiones});
    }
    // A line's notation (one of the harness's list) or hours.
    SecuenciaEdicion& Notacion(std::uint8_t fila, std::uint8_t k)
    {
        return Op(orden::CambiarLinea, {fila, 0, k});
    }
    SecuenciaEdicion& Horas(std::uint8_t fila, std::uint8_t k)
    {
        return Op(orden::CambiarLinea, {fila, 1, k});
    }
    SecuenciaEdicion& Pagina(std::uint8_t k) { return Op(orden::CambiarPagina, {k}); }
    // Conditions typed into the side box of row fila of page k (1 teachers,
    // 2 groups, 3 rooms, 4 lines), the text the k-th of the harness's, and
    // left there.
    SecuenciaEdicion& Condiciones(std::uint8_t k, std::uint8_t fila, std::uint8_t texto)
    {
        return Op(orden::CambiarPagina, {static_cast<std::uint8_t>(132 + k), fila, texto});
    }
    SecuenciaEdicion& Generar(std::uint8_t semilla) { return Op(orden::GenerarPoco, {1, semilla}); }
    // The solution window on the k-th taken cell.
    SecuenciaEdicion& Cortar(std::uint8_t k)
    {
        return Otra(orden::CortarSesion, {Ocupada(k), 0, 0});
    }
    SecuenciaEdicion& Copiar(std::uint8_t k)
    {
        return Otra(orden::CopiarSesion, {Ocupada(k), 0, 0});
    }
    SecuenciaEdicion& Marcar(std::uint8_t k)
    {
        return Otra(orden::MarcarCelda, {Ocupada(k), 0, 0, 1});
    }
    // Ctrl+V on a cell of the first group's timetable; aula and informe
    // answer the room question and the report (Respuestas in Edicion.cpp).
    SecuenciaEdicion& Pegar(std::uint8_t dia, std::uint8_t media, std::uint8_t aula,
                            std::uint8_t informe)
    {
        return Otra(orden::PegarSesion, {0, dia, media, aula, informe});
    }
    SecuenciaEdicion& Permutar(std::uint8_t aula, std::uint8_t informe)
    {
        return Otra(orden::Permutar, {aula, informe});
    }
    SecuenciaEdicion& Salvar() { return Otra(orden::Salvar); }
    SecuenciaEdicion& Respaldo() { return Otra(orden::Respaldo); }
    SecuenciaEdicion& Estado() { return Otra(orden::SalvarEstado); }
    SecuenciaEdicion& Reorganizar() { return Otra(orden::Reorganizar); }
    SecuenciaEdicion& AbrirConErrores() { return Otra(orden::AbrirEscuela, {1}); }
    // Parámetros generales: half hours switched (bit 0), the day an hour
    // longer or shorter (bit 1; bit 2 longer).
    SecuenciaEdicion& Parametros(std::uint8_t b) { return Otra(orden::ParametrosGenerales, {b}); }
    SecuenciaEdicion& NuevaSolucion() { return Otra(orden::NuevaSolucion); }
    SecuenciaEdicion& GuardarEstado() { return Otra(orden::GuardarEstado); }
    SecuenciaEdicion& RecuperarEstado() { return Otra(orden::RecuperarEstado); }
    // A run with the exact completion: modo 0 every session, 1 the unplaced
    // ones; topes the polls of the run (low four bits) and the completion.
    SecuenciaEdicion& Completar(std::uint8_t modo, std::uint8_t semilla, std::uint8_t topes)
    {
        return Otra(orden::GenerarYCompletar, {modo, semilla, topes});
    }

private:
    static std::uint8_t Ocupada(std::uint8_t k)
    {
        return static_cast<std::uint8_t>(2 * k + orden::CeldaOcupada);
    }
};

// The answers of the report: Poner, No poner; with the backup coming due
// and Salvar estado pressed while it is open. Of the room question: the
// room it offers, with the backup coming due.
inline constexpr std::uint8_t Poner = 0, NoPoner = 1 << 2, ConRespaldo = 1, ConEstado = 2;
inline constexpr std::uint8_t AulaOfrecida = 1 << 1;

void Edicion()
{
    // The sequences that failed in the harness's first runs, on the school
    // with data errors they were found on: the last line and the first
    // deleted, deleted and recovered, deleted with Delete; a notation
    // shortened; a teacher deleted; a paste; a page change; a short
    // generation; a fix and an exchange of teachers. The last seven: a
    // line's teacher made "*" was saved with the undetermined-teacher
    // switch off, which the reader turns on; after a short generation a
    // part of an undetermined-teacher line was saved without its
    // subjects-of-teachers row, which the reader gives it. In the last, a
    // subject name's abbreviation emptied after a generation left its
    // placed parts naming the freed slot.
    const std::vector<fuzz::Bytes> antiguas = {
        {1, 255},
        {1, 0},
        {1, 255, 3},
        {2, 255},
        {8, 1, 0, 0},
        {8, 0, 0, 6, 13, 4},
        {12, 0, 0, 13, 1},
        {5, 0, 6, 1, 1, 0},
        {0, 1, 0, 0, 0, 3, 13, 4},
        {15, 0, 3, 1, 255},
        {16, 0, 0, 0, 0, 0, 18, 0, 1},
        {7, 1, 0, 2, 9, 0, 11, 0},
        {8, 14, 243, 243, 243, 243, 243, 243, 243},
        {8, 7, 3, 0, 3, 4},
        {247, 255, 1},
        {9, 10, 235, 94, 255, 6, 255, 255},
        {103, 255, 255, 255, 33, 255, 29, 70, 97},
        {183, 255, 235, 3, 39, 7, 0, 14, 58},
    };
    int k = 0;
    for (const fuzz::Bytes& antigua : antiguas) {
        SecuenciaEdicion s;
        s.AbrirConErrores().bytes.insert(s.bytes.end(), antigua.begin(), antigua.end());
        Semilla("edicion", "edicion-" + std::to_string(k++), s.bytes);
    }

    std::vector<SecuenciaEdicion> secuencias(7);
    // A session cut, the data saved and the session pasted, the automatic
    // reorganisation off, then on; copies, backups and a state between.
    secuencias[0].Reorganizar().Cortar(0).Salvar().Pegar(1, 2, AulaOfrecida, Poner);
    secuencias[0].Copiar(1).Respaldo().Salvar().Pegar(2, 0, AulaOfrecida, Poner).Estado();
    secuencias[0].Cortar(2).Respaldo().Estado().Pegar(3, 4, 0, NoPoner).Salvar();
    secuencias[0].Reorganizar().Notacion(0, 1).Pagina(4).Cortar(0).Salvar();
    secuencias[0].Pegar(4, 6, AulaOfrecida, Poner).Salvar().Copiar(0).Pegar(0, 8, 0, Poner);
    // Three cells marked and permuted, the backup coming due under the room
    // question and the report, answered No poner, then Poner; marks and a
    // saved state across a save.
    secuencias[1].Reorganizar().Marcar(0).Marcar(1).Marcar(2);
    secuencias[1].Permutar(AulaOfrecida | ConRespaldo, NoPoner | ConRespaldo).Salvar();
    secuencias[1].Marcar(0).Salvar().Marcar(3).Respaldo().Marcar(4);
    secuencias[1].Permutar(AulaOfrecida, NoPoner | ConEstado | ConRespaldo).Salvar();
    secuencias[1].Permutar(ConRespaldo, Poner | ConEstado).Estado().Salvar();
    secuencias[1].Marcar(1).Marcar(2).Estado().Permutar(AulaOfrecida, Poner).Salvar();
    secuencias[1].Reorganizar().Pagina(4).Salvar();
    // Lines deleted and new lines taking their slots, with saves, backups,
    // a recovery and a regeneration between.
    secuencias[2].Suprimir(0).Salvar().Insertar(0, 0, 0, 2, 1).Salvar().Respaldo();
    secuencias[2].Suprimir(1).Recuperar().Salvar().Pagina(4).Salvar();
    secuencias[2].CortarFila(0).Salvar().PegarFila(0).Respaldo().Estado().Salvar();
    secuencias[2].Suprimir(0).Suprimir(0).Insertar(0, 0, 0, 0, 3).Insertar(0, 2, 0, 1, 0);
    secuencias[2].Salvar().Pagina(4).Cortar(0).Salvar().Pegar(1, 0, AulaOfrecida, Poner);
    // Notations and hours changed and the sessions numbered again on
    // entering the solution window: the ordinary save after it.
    secuencias[3].Notacion(0, 3).Pagina(4).Salvar().Horas(1, 2).Notacion(1, 1).Pagina(4);
    secuencias[3].Salvar().Notacion(0, 6).Notacion(1, 7).Pagina(4).Respaldo().Salvar();
    secuencias[3].Generar(3).Salvar().Cortar(0).Salvar().Pegar(2, 2, AulaOfrecida, Poner);
    secuencias[3].Notacion(0, 2).Pagina(5).Salvar().Estado().Respaldo().Salvar();
    // The school with data errors: saves, backups and states without a
    // numbering, a session cut and pasted across them.
    secuencias[4].AbrirConErrores().Cortar(0).Salvar().Respaldo().Pegar(1, 1, 0, Poner);
    secuencias[4].Suprimir(0).Salvar().Insertar(0, 0, 0, 2, 1).Estado().Salvar();
    secuencias[4].Pagina(4).Marcar(0).Marcar(1).Salvar().Permutar(0, NoPoner | ConEstado);
    secuencias[4].Notacion(0, 1).Salvar().Respaldo().Recuperar().Salvar().Pegar(0, 0, 0, 0);
    // A session cut and cells marked, held across the regeneration, half
    // hours switched on and off, the day an hour shorter and longer, and
    // pasted or permuted after each.
    constexpr std::uint8_t MediasHoras = 1, HoraMenos = 2, HoraMas = 6;
    // Line 1 taking two sessions numbers the cut and marked parts anew.
    secuencias[5].Cortar(0).Marcar(3).Marcar(4).Notacion(1, 2).Pagina(4);
    secuencias[5].Pegar(0, 0, AulaOfrecida, Poner).Cortar(1).Marcar(3).Parametros(MediasHoras);
    secuencias[5].Pegar(1, 2, AulaOfrecida, Poner).Permutar(AulaOfrecida, Poner).Marcar(0);
    secuencias[5].Marcar(4).Cortar(2).Parametros(MediasHoras).Pegar(2, 4, AulaOfrecida, Poner);
    secuencias[5].Marcar(1).Cortar(3).Parametros(HoraMenos).Permutar(AulaOfrecida, Poner);
    secuencias[5].Pegar(0, 2, AulaOfrecida, Poner).Cortar(0).Parametros(HoraMas).Salvar();
    // The same across a state saved and recovered, Nueva solución, a short
    // generation and a line deleted whose slot a new line takes.
    secuencias[6].Cortar(0).Marcar(3).Marcar(4).GuardarEstado().Notacion(1, 2).Pagina(4);
    secuencias[6].Cortar(1).RecuperarEstado().Pegar(1, 0, AulaOfrecida, Poner).Marcar(0);
    secuencias[6].Cortar(2).Generar(5).Pegar(2, 2, AulaOfrecida, Poner).Marcar(3).Cortar(0);
    secuencias[6].Suprimir(0).Insertar(0, 0, 0, 2, 1).Pagina(4).Pegar(3, 0, AulaOfrecida, Poner);
    secuencias[6].Cortar(1).Marcar(1).NuevaSolucion().Pegar(0, 4, AulaOfrecida, Poner);
    secuencias[6].Generar(2).Cortar(0).Marcar(2).Marcar(3).Permutar(AulaOfrecida, Poner);
    // Runs with the exact completion among cuts, marks, pastes, fixed
    // sessions and lines changed, a state saved and recovered between.
    SecuenciaEdicion completar;
    completar.Cortar(0).Marcar(3).Completar(0, 1, 0x12).Pegar(1, 0, AulaOfrecida, Poner);
    completar.Op(orden::FijarOQuitar, {1, 0, 0, 0, 0}).Completar(1, 2, 0x35).Marcar(1);
    completar.GuardarEstado().Notacion(1, 2).Pagina(4).Completar(0, 3, 0x07).Cortar(1);
    completar.RecuperarEstado().Completar(1, 4, 0xF0).Pegar(2, 2, AulaOfrecida, Poner);
    completar.Suprimir(0).Insertar(0, 0, 0, 2, 1).Pagina(4).Completar(0, 5, 0x21).Salvar();
    completar.Copiar(0).Completar(1, 6, 0x44);
    secuencias.push_back(completar);
    // Conditions typed into the side box of teachers, groups, rooms and
    // lines and left there, then a save, a backup, a state: each write
    // takes them, a backup leaves a text the parse refuses (7, 8) where it
    // is; between them a cut, a paste, a line deleted and a generation.
    SecuenciaEdicion caja;
    caja.Condiciones(1, 0, 0).Salvar().Condiciones(2, 1, 1).Respaldo().Condiciones(3, 0, 7);
    caja.Respaldo().Salvar().Condiciones(4, 0, 2).Estado().Condiciones(1, 1, 8).Salvar();
    caja.Condiciones(4, 2, 0).GuardarEstado().Cortar(0).Condiciones(2, 0, 4);
    caja.Pegar(1, 0, AulaOfrecida, Poner).Condiciones(1, 2, 5).Respaldo().Suprimir(0);
    caja.Condiciones(3, 1, 6).Salvar().Generar(3).Condiciones(4, 1, 3).Respaldo();
    caja.Condiciones(1, 3, 1);
    secuencias.push_back(caja);
    for (const SecuenciaEdicion& s : secuencias) {
        fuzz::Exigir(s.operaciones >= 20 && s.operaciones <= 40, "a seed of 20 to 40 operations");
        Semilla("edicion", "edicion-" + std::to_string(k++), s.bytes);
    }

    // Sequences drawn at random from every operation, 20 to 40 long.
    std::mt19937 azar(56);
    const auto byte = [&azar] { return static_cast<std::uint8_t>(azar() & 0xFF); };
    for (int n = 0; n < 8; ++n) {
        SecuenciaEdicion s;
        const int largo = 20 + static_cast<int>(azar() % 21);
        while (s.operaciones < largo) {
            switch (azar() % 16) {
            case 0:
                s.Suprimir(byte());
                break;
            case 1:
                s.Insertar(byte(), byte(), byte(), byte(), byte());
                break;
            case 2:
                s.Notacion(byte(), byte());
                break;
            case 3:
                s.Pagina(4);
                break;
            case 4:
                s.Cortar(byte());
                break;
            case 5:
                s.Copiar(byte());
                break;
            case 6:
                s.Pegar(byte(), byte(), byte(), byte());
                break;
            case 7:
                s.Marcar(byte());
                break;
            case 8:
                s.Permutar(byte(), byte());
                break;
            case 9:
            case 10:
                s.Salvar();
                break;
            case 11:
                s.Respaldo();
                break;
            case 12:
                s.Estado();
                break;
            case 13:
                s.Recuperar();
                break;
            case 14:
                switch (azar() % 6) {
                case 0:
                    s.Op(orden::Renombrar, {byte(), byte(), byte()});
                    break;
                case 1:
                    s.Op(orden::AnadirEntidad, {byte()});
                    break;
                case 2:
                    s.Op(orden::BorrarEntidad, {byte(), byte()});
                    break;
                case 3:
                    s.Op(orden::FijarOQuitar, {byte(), byte(), byte(), byte(), byte()});
                    break;
                case 4:
                    s.Op(orden::IntercambiarProfes, {byte(), byte()});
                    break;
                default:
                    s.Generar(byte());
                    break;
                }
                break;
            default:
                s.Reorganizar();
                break;
            }
        }
        Semilla("edicion", "edicion-" + std::to_string(k++), s.bytes);
    }

    // Sequences drawn at random among cuts, marks, pastes, permutations and
    // every operation that numbers the parts anew.
    std::mt19937 otroAzar(60);
    const auto otroByte = [&otroAzar] { return static_cast<std::uint8_t>(otroAzar() & 0xFF); };
    for (int n = 0; n < 4; ++n) {
        SecuenciaEdicion s;
        const int largo = 20 + static_cast<int>(otroAzar() % 21);
        while (s.operaciones < largo) {
            switch (otroAzar() % 12) {
            case 0:
            case 1:
                s.Cortar(otroByte());
                break;
            case 2:
            case 3:
                s.Marcar(otroByte());
                break;
            case 4:
                s.Pegar(otroByte(), otroByte(), otroByte(), otroByte());
                break;
            case 5:
                s.Permutar(otroByte(), otroByte());
                break;
            case 6:
                s.Notacion(otroByte(), otroByte()).Pagina(4);
                break;
            case 7:
                s.Parametros(otroByte());
                break;
            case 8:
                s.Suprimir(otroByte())
                    .Insertar(otroByte(), otroByte(), otroByte(), otroByte(), otroByte());
                break;
            case 9:
                s.Generar(otroByte());
                break;
            case 10:
                s.GuardarEstado().Notacion(otroByte(), otroByte()).Pagina(4).RecuperarEstado();
                break;
            default:
                s.NuevaSolucion();
                break;
            }
        }
        Semilla("edicion", "edicion-" + std::to_string(k++), s.bytes);
    }

    // What the harness found in its longer runs: a cut session of an
    // undetermined teacher selected (a copy from nowhere); a room's
    // abbreviation emptied, then a generation (the room fell out of the
    // count); a line with "*X" recovered and saved (its indexes written as
    // they stood); a permutation refused after a generation (the blocked
    // marks); a generation over data the dialog's checks refuse; a line
    // recovered, in an older state, into its own slot; Nueva solución over
    // data that only the data frame's checks refuse (it stacked parts the
    // lines do not ask for); the school with data errors saved after a
    // teacher deleted and a page left (written as it stood, then rebuilt
    // once opened again); the second half of an hour cut, then half hours
    // switched off (the cut session held by the hour its halves became).
    const std::vector<fuzz::Bytes> hallazgos = {
        {19, 10, 1, 12, 0, 0, 13, 1},
        {19, 6,  16, 59, 54,  168, 146, 0,  19, 5,  222, 99,  0,   9,   53,  223, 128, 148,
         19, 6,  19, 4,  97,  0,   0,   1,  3,  19, 0,   252, 107, 225, 247, 19,  1,   61,
         0,  0,  19, 2,  173, 0,   0,   19, 4,  31, 0,   0,   1,   19,  5,   148, 31,  19,
         1,  7,  0,  0,  19,  1,   57,  0,  0,  19, 3,   2,   29,  127, 208, 175, 3,   19,
         2,  31, 0,  0,  19,  2,   205, 0,  0,  19, 0,   0,   19,  5,   85,  90,  3},
        {8,  0, 0,   3,   13, 4,  19, 6,  8,  1, 1,  2, 8,  1,  0,   1,   13,  4,   19,
         6,  7, 255, 253, 6,  8,  1,  0,  13, 7, 19, 8, 4,  14, 243, 243, 243, 243, 7,
         19, 6, 15,  1,   3,  19, 6,  19, 1,  1, 0,  0, 19, 6,  19,  3,   0,   2,   2,
         2,  0, 8,   0,   0,  2,  13, 5,  19, 6, 19, 8, 19, 7,  19,  6},
        {19, 19, 10, 1,   10,  1,   103, 255, 255, 255, 33, 255,
         29, 70, 97, 183, 255, 235, 3,   39,  7,   0,   14, 58},
        {19,  9,   19,  4,   1,   0,  0,   1,   19,  4,   3,   0,   0,   1,   19,  4,   5,   0,
         0,   1,   19,  5,   3,   5,  19,  6,   19,  4,   1,   245, 10,  1,   183, 255, 235, 3,
         249, 255, 254, 236, 6,   19, 4,   7,   19,  10,  1,   103, 255, 116, 116, 116, 116, 116,
         116, 116, 0,   0,   1,   19, 7,   19,  4,   9,   0,   0,   1,   19,  19,  4,   116, 116,
         243, 146, 0,   0,   3,   0,  0,   1,   19,  4,   5,   0,   0,   1,   19,  5,   3,   5,
         19,  6,   19,  0,   0,   0,  0,   116, 116, 116, 116, 116, 116, 255, 48,  50,  52,  48,
         32,  0,   0,   0,   255, 33, 255, 29,  4,   1,   249, 255, 254, 236, 6,   19,  4,   7,
         0,   0,   1,   19,  7,   19, 4,   9,   0,   0,   1,   19,  5,   2,   7,   19,  6,   19,
         5,   1,   2,   19,  8,   19, 6,   19,  4,   3,   0,   0,   1,   19,  4,   5,   0,   70,
         97,  0,   1,   19,  8,   19, 5,   2,   0,   19,  6,   19,  5,   2,   7,   19,  6,   19,
         42,  32,  32,  32,  5,   1,  2,   19,  8,   19,  6,   19,  4,   3,   0,   0,   1,   19,
         4,   5,   0,   0,   1,   19, 8,   19,  5,   2,   0,   19,  6,   39,  0,   0,   0,   0,
         0,   0,   0,   0,   7,   19, 9,   13,  4,   19,  6,   0,   14,  58},
        {8, 0, 0, 3, 13, 4, 19, 6, 8,  1,   1,  2, 8, 1,  0, 1,  13, 4,  19, 6,  8,  0,  0,  71,
         8, 1, 0, 7, 13, 4, 19, 7, 19, 6,   15, 1, 3, 19, 6, 19, 1,  1,  0,  0,  19, 6,  19, 3,
         0, 2, 2, 2, 0,  8, 10, 1, 2,  255, 0,  0, 2, 13, 5, 19, 6,  19, 8,  19, 7,  19, 6},
        {19,  2,   65,  0,   0,  1,   41,  19,  7,   1,   248, 15,  1,   9,   19, 2,   65,
         0,   0,   19,  9,   3,  19,  2,   135, 0,   0,   19,  2,   121, 0,   0,  19,  3,
         0,   142, 194, 36,  96, 19,  5,   232, 198, 19,  4,   189, 0,   0,   1,  1,   255,
         0,   177, 189, 149, 38, 116, 3,   18,  228, 25,  7,   149, 156, 236, 0,  161, 153,
         2,   2,   2,   2,   2,  2,   2,   2,   2,   2,   2,   2,   2,   2,   2,  2,   2,
         2,   2,   2,   2,   2,  2,   2,   2,   2,   2,   2,   2,   2,   2,   2,  202, 118,
         153, 1,   143, 19,  3,  0,   179, 43,  123, 171, 19,  6,   19,  6},
        {19,  146, 82, 19,  72, 0,   0,   0,   4,  121, 0,   0,   1,   19,  147, 19,  148, 8,
         224, 0,   88, 13,  4,  19,  149, 15,  1,  86,  1,   50,  0,   41,  139, 154, 210, 7,
         8,   146, 0,  251, 13, 4,   19,  4,   11, 0,   0,   1,   19,  4,   131, 0,   0,   1,
         19,  147, 19, 4,   55, 0,   0,   1,   19, 148, 8,   6,   0,   212, 13,  4,   19,  149,
         241, 107, 8,  159, 0,  24,  13,  4,   19, 149, 19,  148, 8,   64,  0,   75,  13,  4,
         19,  149, 19, 5,   7,  103, 1,   230, 0,  91,  151, 91,  130, 113, 19,  148, 8,   152,
         36,  0,   10, 13,  4,  19,  148, 1,   50, 0,   0,   0},
        {19, 1, 1, 0, 0, 19, 146, 1, 13, 4, 19, 0, 2, 0, 19, 1, 3, 0, 0, 19, 146, 1, 0, 6},
    };
    for (const fuzz::Bytes& hallazgo : hallazgos)
        Semilla("edicion", "edicion-" + std::to_string(k++), hallazgo);
}

void Plantillas()
{
    // A template made by the program, filled through the data module as the
    // templates window fills it: subjects with colours, two levels/courses,
    // common and optional subjects with half hours.
    TDataMod& dm = fuzz::Dm();
    InterlocutorMudo usuario;
    fuzz::Exigir(CrearPlantilla(fuzz::Carpeta(), "semilla", usuario) == 1
                     && AbrirPlantilla(dm, "semilla", usuario) == 1,
                 "a template is made");
    int n = 1;
    for (const char* abrev : {"MAT", "LCL", "ING", "FRA", "MUS"}) {
        dm.NNuevo = n++;
        dm.TablaNomAsgPl.Anadir();
        dm.TablaNomAsgPl.Escribir("ABREV", abrev);
        dm.TablaNomAsgPl.Escribir("ABREV8", std::string(abrev) + "ES");
        dm.TablaNomAsgPl.Escribir("NOMBRE", std::string("Asignatura ") + abrev);
        fuzz::Exigir(dm.TablaNomAsgPl.Grabar(), "a subject name is added");
    }
    const struct { const char* nivel; const char* curso; } cursos[] = {{"ESO", "1"}, {"BACH", "2"}};
    for (const auto& curso : cursos) {
        dm.TablaNivCurPl.Anadir();
        dm.TablaNivCurPl.Escribir("NIVEL", curso.nivel);
        dm.TablaNivCurPl.Escribir("CURSO", curso.curso);
        fuzz::Exigir(dm.TablaNivCurPl.Grabar(), "a level/course is added");
        FiltrarAsigCurso(dm.TablaAsigCurPl, std::string(curso.nivel) + curso.curso);
        const struct { const char* abrev; const char* bloque; const char* horas; const char* ses; }
        filas[] = {{"MAT", "C", "4", "22"}, {"LCL", "C", "3\xBD", "2\xBD"},
                   {"FRA", "O", "2", "11"}, {"MUS", "O", "2", "2"}};
        n = 1;
        for (const auto& fila : filas) {
            dm.NNuevo = n++;
            dm.TablaAsigCurPl.Anadir();
            dm.TablaAsigCurPl.Escribir("ABREV", fila.abrev);
            dm.TablaAsigCurPl.Escribir("BLOQUE", fila.bloque);
            dm.TablaAsigCurPl.Escribir("NHORAS", fila.horas);
            dm.TablaAsigCurPl.Escribir("SESIONES", fila.ses);
            fuzz::Exigir(dm.TablaAsigCurPl.Grabar(), "a subject of a level/course is added");
        }
    }
    TablaDatos::VolcarTodas();
    std::vector<fuzz::Bytes> tablas;
    for (Cursor* vista : {&dm.TablaNomAsgPl, &dm.TablaNivCurPl, &dm.TablaAsigCurPl}) {
        tablas.push_back(fuzz::Leer(vista->Tabla()->Archivo()));
        fuzz::Exigir(tablas.back().size() < 65536, "a seed table fits its length");
    }
    for (std::uint8_t eleccion : {0, 1, 2}) {
        fuzz::Bytes semilla = {eleccion};
        for (int k = 0; k < 3; ++k) {
            if (k < 2) {
                semilla.push_back(static_cast<std::uint8_t>(tablas[k].size() & 0xFF));
                semilla.push_back(static_cast<std::uint8_t>(tablas[k].size() >> 8));
            }
            semilla.insert(semilla.end(), tablas[k].begin(), tablas[k].end());
        }
        Semilla("plantillas", "plantilla-" + std::to_string(eleccion), semilla);
    }
    for (Cursor* vista : {&dm.TablaNomAsgPl, &dm.TablaNomAsgPlList, &dm.TablaNivCurPl,
                          &dm.TablaNivCurPlList, &dm.TablaAsigCurPl})
        vista->Cerrar();
}

void Fet()
{
    const fuzz::Bytes escuela = fuzz::Leer(SELVARIO_FET_PRUEBA);
    fuzz::Exigir(!escuela.empty(), "the .fet school of the tests is there");
    Semilla("fet", "escuela", escuela);
    NodoXml fet;
    std::string error;
    fuzz::Exigir(LeerFet(SELVARIO_FET_PRUEBA, fet, error) == 1, "the .fet school reads");
    // With its timetable: a starting time of each activity.
    NodoXml* tiempo = nullptr;
    for (NodoXml& lista : fet.hijos)
        if (lista.nombre == "Time_Constraints_List")
            tiempo = &lista;
    fuzz::Exigir(tiempo != nullptr, "the .fet school has time constraints");
    const char* const comienzos[][3] = {{"1", "Lunes", "3"},  {"2", "Miércoles", "1"},
                                        {"3", "Jueves", "1"}, {"4", "Lunes", "1"},
                                        {"5", "Martes", "2"}, {"6", "Martes", "3"}};
    for (const auto& [id, dia, hora] : comienzos)
        tiempo->hijos.push_back({"ConstraintActivityPreferredStartingTime",
                                 {},
                                 {},
                                 {{"Weight_Percentage", "100", {}, {}},
                                  {"Activity_Id", id, {}, {}},
                                  {"Preferred_Day", dia, {}, {}},
                                  {"Preferred_Hour", hora, {}, {}},
                                  {"Permanently_Locked", "true", {}, {}},
                                  {"Active", "true", {}, {}}}});
    Semilla("fet", "escuela-con-horario", EscribirXml(fet));
}

// The random schools of fuzz-completar: the input seeds the school, so a
// few seeds of their own.
void Completar()
{
    for (std::uint8_t k = 0; k < 8; ++k)
        Semilla("completar", "semilla" + std::to_string(k), fuzz::Bytes{k, 7, k, 3});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: fuzz-semillas CARPETA RECURSOS\n");
        return 2;
    }
    Destino = argv[1];
    fuzz::Carpeta();
    fuzz::Exigir(ReservarMemoria() == 1, "the model is reserved");
    Datos();
    Solucion();
    Config();
    Comentarios();
    Ini(argv[2]);
    Formatos();
    Tablas();
    Textos();
    Importacion();
    Idioma(argv[2]);
    Deposito();
    Plantillas();
    Edicion();
    Fet();
    Completar();
    return 0;
}
