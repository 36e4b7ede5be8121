#include "tables/TablaDatos.h"

#include "tables/Archivos.h"

#include "core/Rutas.h"

#include <shapefil.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// shapelib opens "name.dbf" and then "name.DBF"; the file may be spelled in
// any case, so every open looks the real name up first.
SAFile AbrirSinMayusculas(const char* ruta, const char* modo)
{
    const fs::path pedido(ruta);
    const fs::path real = ResolverArchivo(pedido.parent_path(), pedido.filename().string());
    return reinterpret_cast<SAFile>(std::fopen(real.empty() ? ruta : real.c_str(), modo));
}

void SinMensajes(const char*) {}

DBFHandle Dbf(void* manejador)
{
    return static_cast<DBFHandle>(manejador);
}

SAHooks Ganchos()
{
    SAHooks ganchos;
    SASetupDefaultHooks(&ganchos);
    ganchos.FOpen = AbrirSinMayusculas;
    ganchos.Error = SinMensajes;
    return ganchos;
}

void FijarFechaDeHoy(DBFHandle dbf)
{
    const auto hoy = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    DBFSetLastModifiedDate(dbf, static_cast<int>(hoy.year()) - 1900,
                           static_cast<int>(static_cast<unsigned>(hoy.month())),
                           static_cast<int>(static_cast<unsigned>(hoy.day())));
}

void* AbrirDbf(const char* ruta, const char* modo, SAHooks* ganchos)
{
    return DBFOpenLL(ruta, modo, ganchos);
}

std::map<std::string, std::weak_ptr<TablaDatos>>& TablasAbiertas()
{
    static std::map<std::string, std::weak_ptr<TablaDatos>> registro;
    return registro;
}

std::string ClaveRegistro(const fs::path& archivo)
{
    std::error_code error;
    fs::path absoluta = fs::weakly_canonical(archivo, error);
    if (error)
        absoluta = fs::absolute(archivo, error);
    // Callers pass the file's real name (resolved without regard to case),
    // so one file always gives one key.
    return absoluta.string();
}

} // namespace

const std::vector<DefIndice>& IndicesCompuestos()
{
    static const std::vector<DefIndice> compuestos = {
        {"TNCG", {"TURNO", "NIVEL", "CURSO", "GRUPO"}}};
    return compuestos;
}

std::string FormatearNumero(double valor, int longitud, int decimales)
{
    char texto[64];
    const auto [fin, error] =
        std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, decimales);
    if (error != std::errc())
        return {};
    std::string numero(texto, fin);
    if (numero.size() > 1 && numero[0] == '-' && numero.find_first_not_of("-0.") == std::string::npos)
        numero.erase(0, 1); // no "-0"
    if (static_cast<int>(numero.size()) > longitud)
        return {};
    return std::string(longitud - numero.size(), ' ') + numero;
}

bool LeerNumero(std::string_view texto, double& valor)
{
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) {
        valor = 0;
        return true;
    }
    texto.remove_prefix(inicio);
    texto = texto.substr(0, texto.find_last_not_of(' ') + 1);
    if (!texto.empty() && texto[0] == '+')
        texto.remove_prefix(1);
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return error == std::errc() && fin == texto.data() + texto.size();
}

std::shared_ptr<TablaDatos> TablaDatos::Abrir(const fs::path& archivo)
{
    const std::string clave = ClaveRegistro(archivo);
    auto& registro = TablasAbiertas();
    if (auto it = registro.find(clave); it != registro.end())
        if (auto tabla = it->second.lock())
            return tabla;
    std::shared_ptr<TablaDatos> tabla(new TablaDatos());
    tabla->m_archivo = archivo;
    if (!tabla->Cargar())
        return nullptr;
    registro[clave] = tabla;
    return tabla;
}

void TablaDatos::Olvidar(const fs::path& archivo)
{
    auto& registro = TablasAbiertas();
    auto it = registro.find(ClaveRegistro(archivo));
    if (it == registro.end())
        return;
    if (auto tabla = it->second.lock()) {
        // Cursors still holding it read the records they had; the file is
        // no longer theirs.
        if (Dbf(tabla->m_dbf)) {
            DBFClose(Dbf(tabla->m_dbf));
            tabla->m_dbf = nullptr;
        }
    }
    registro.erase(it);
}

void TablaDatos::VolcarTodas()
{
    for (auto& [clave, debil] : TablasAbiertas())
        if (auto tabla = debil.lock())
            tabla->Volcar();
}

TablaDatos::~TablaDatos()
{
    if (Dbf(m_dbf))
        DBFClose(Dbf(m_dbf));
    auto& registro = TablasAbiertas();
    auto it = registro.find(ClaveRegistro(m_archivo));
    if (it != registro.end() && it->second.expired())
        registro.erase(it);
}

bool TablaDatos::Cargar()
{
    SAHooks ganchos = Ganchos();
    // A file the user may not write is read only here too, even where the
    // process could open it for writing (the super-user): its batch writes
    // and emptying would be refused anyway.
    if (PuedeEscribirse(m_archivo))
        m_dbf = AbrirDbf(m_archivo.c_str(), "rb+", &ganchos);
    if (!m_dbf) {
        m_dbf = AbrirDbf(m_archivo.c_str(), "rb", &ganchos);
        m_soloLectura = true;
    }
    if (!m_dbf)
        return false;
    FijarFechaDeHoy(Dbf(m_dbf));
    m_longitudRegistro = Dbf(m_dbf)->nRecordLength;
    const int numCampos = DBFGetFieldCount(Dbf(m_dbf));
    if (numCampos <= 0 || m_longitudRegistro <= 1)
        return false;
    for (int k = 0; k < numCampos; ++k) {
        DefCampo campo;
        char nombre[XBASE_FLDNAME_LEN_READ + 1] = {};
        int longitud = 0;
        int decimales = 0;
        DBFGetFieldInfo(Dbf(m_dbf), k, nombre, &longitud, &decimales);
        campo.nombre = nombre;
        campo.tipo = DBFGetNativeFieldType(Dbf(m_dbf), k);
        campo.longitud = longitud;
        campo.decimales = decimales;
        const int desplazamiento = Dbf(m_dbf)->panFieldOffset[k];
        if (longitud <= 0 || desplazamiento < 1 || desplazamiento + longitud > m_longitudRegistro)
            return false;
        m_campos.push_back(campo);
        m_desplazamientos.push_back(desplazamiento);
    }
    // A damaged header may claim more records than the file holds: refuse
    // it before reserving room for them.
    const int numRegistros = DBFGetRecordCount(Dbf(m_dbf));
    std::error_code error;
    const auto tamano = std::filesystem::file_size(m_archivo, error);
    const auto cabecera = static_cast<std::uintmax_t>(Dbf(m_dbf)->nHeaderLength);
    if (error || numRegistros < 0 || tamano < cabecera ||
        static_cast<std::uintmax_t>(numRegistros) > (tamano - cabecera) / m_longitudRegistro)
        return false;
    m_registros.reserve(numRegistros);
    for (int r = 0; r < numRegistros; ++r) {
        const char* bytes = DBFReadTuple(Dbf(m_dbf), r);
        if (!bytes)
            return false;
        m_registros.emplace_back(bytes, m_longitudRegistro);
        if (m_registros.back()[0] != '*')
            ++m_activos;
    }
    return true;
}

int TablaDatos::Campo(std::string_view nombre) const
{
    for (int k = 0; k < static_cast<int>(m_campos.size()); ++k)
        if (IgualSinMayusculas(m_campos[k].nombre, nombre))
            return k;
    return -1;
}

std::string_view TablaDatos::Valor(int r, int campo) const
{
    return std::string_view(m_registros[r]).substr(m_desplazamientos[campo],
                                                  m_campos[campo].longitud);
}

bool TablaDatos::PonerValor(std::string& registro, int campo, std::string_view texto) const
{
    if (campo < 0 || campo >= static_cast<int>(m_campos.size()) ||
        static_cast<int>(registro.size()) != m_longitudRegistro)
        return false;
    const DefCampo& def = m_campos[campo];
    std::string valor;
    if (def.tipo == 'N' || def.tipo == 'F') {
        std::string numero(texto);
        std::replace(numero.begin(), numero.end(), ',', '.');
        double d = 0;
        if (!LeerNumero(numero, d))
            return false;
        if (numero.find_first_not_of(' ') == std::string::npos)
            valor.assign(def.longitud, ' ');
        else if ((valor = FormatearNumero(d, def.longitud, def.decimales)).empty())
            return false;
    } else {
        valor = std::string(texto.substr(0, def.longitud));
        valor.resize(def.longitud, ' ');
    }
    registro.replace(m_desplazamientos[campo], def.longitud, valor);
    return true;
}

bool TablaDatos::Escribir(int r, const std::string& registro)
{
    if (!m_dbf || m_soloLectura || static_cast<int>(registro.size()) != m_longitudRegistro)
        return false;
    std::string copia = registro;
    if (!DBFWriteTuple(Dbf(m_dbf), r, copia.data()))
        return false;
    return Asentar();
}

bool TablaDatos::Asentar()
{
    // Writes the record just put and the header's count and date; the
    // rest of the header, a foreign table's bytes included, stays.
    // shapelib reports no write error, so the stream is asked.
    DBFUpdateHeader(Dbf(m_dbf));
    FILE* archivo = reinterpret_cast<FILE*>(Dbf(m_dbf)->fp);
    if (std::ferror(archivo)) {
        std::clearerr(archivo);
        return false;
    }
    return true;
}

int TablaDatos::Anadir(const std::string& registro)
{
    // The record is written as it is kept: not deleted, whatever its
    // first byte said.
    std::string nuevo = registro;
    if (!nuevo.empty())
        nuevo[0] = ' ';
    const int r = NumFisicos();
    if (!Escribir(r, nuevo))
        return -1;
    m_registros.push_back(std::move(nuevo));
    ++m_activos;
    PonerEnIndices(r);
    ++m_version;
    Avisar(r);
    return r;
}

bool TablaDatos::Reemplazar(int r, const std::string& registro)
{
    if (r < 0 || r >= NumFisicos() || Borrado(r))
        return false;
    std::string nuevo = registro;
    nuevo[0] = ' ';
    if (!Escribir(r, nuevo))
        return false;
    QuitarDeIndices(r);
    m_registros[r] = nuevo;
    PonerEnIndices(r);
    ++m_version;
    Avisar(r);
    return true;
}

bool TablaDatos::ReemplazarVarios(const std::vector<std::pair<int, std::string>>& cambios)
{
    return EscribirLote(cambios, {});
}

int TablaDatos::AnadirVarios(const std::vector<std::string>& registros)
{
    const int primero = NumFisicos();
    return EscribirLote({}, registros) ? primero : -1;
}

bool TablaDatos::EscribirLote(const std::vector<std::pair<int, std::string>>& cambios,
                              const std::vector<std::string>& nuevos)
{
    if (!m_dbf || m_soloLectura)
        return false;
    const auto longitud = static_cast<std::size_t>(m_longitudRegistro);
    for (const auto& [r, registro] : cambios)
        if (r < 0 || r >= NumFisicos() || Borrado(r) || registro.size() != longitud)
            return false;
    for (const std::string& registro : nuevos)
        if (registro.size() != longitud)
            return false;
    if (cambios.empty() && nuevos.empty())
        return true;
    // The file must say everything before it is read: a record shapelib
    // still holds goes first, as the next record write would send it.
    DBFHandle dbf = Dbf(m_dbf);
    if (dbf->bCurrentRecordModified && !Asentar())
        return false;
    if (std::fflush(reinterpret_cast<FILE*>(dbf->fp)) != 0)
        return false;
    std::string bytes;
    {
        std::ifstream entrada(m_archivo, std::ios::binary | std::ios::ate);
        const std::streamoff tamano = entrada ? static_cast<std::streamoff>(entrada.tellg()) : -1;
        if (tamano < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(tamano));
        entrada.seekg(0);
        if (!entrada.read(bytes.data(), tamano))
            return false;
    }
    const auto cabecera = static_cast<std::size_t>(dbf->nHeaderLength);
    if (bytes.size() < cabecera || cabecera < 8)
        return false;

    // The records in the order the one-by-one writes would put them. Each
    // write of the record that is then the last is followed by the
    // end-of-file mark, as shapelib writes it.
    int total = NumFisicos();
    const auto poner = [&](int r, const std::string& registro) {
        const std::size_t posicion = cabecera + static_cast<std::size_t>(r) * longitud;
        if (bytes.size() < posicion + longitud)
            bytes.resize(posicion + longitud, '\0');
        bytes.replace(posicion, longitud, registro);
        bytes[posicion] = ' ';
        if (r == total - 1 && dbf->bWriteEndOfFileChar) {
            if (bytes.size() < posicion + longitud + 1)
                bytes.resize(posicion + longitud + 1, '\0');
            bytes[posicion + longitud] = '\x1A';
        }
    };
    for (const auto& [r, registro] : cambios)
        poner(r, registro);
    for (const std::string& registro : nuevos) {
        ++total;
        poner(total - 1, registro);
    }
    // The header's date and count, as shapelib's header update writes them.
    bytes[1] = static_cast<char>(dbf->nUpdateYearSince1900);
    bytes[2] = static_cast<char>(dbf->nUpdateMonth);
    bytes[3] = static_cast<char>(dbf->nUpdateDay);
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = static_cast<char>((static_cast<unsigned>(total) >> (8 * k)) & 0xFF);

    // The new file is opened before it takes the table's name, so that a
    // failure at any step leaves the old file and its handle as they were.
    // Only a file this write made is removed: a name taken by something
    // else (that cannot be written) stays as it is.
    fs::path temporal = m_archivo;
    temporal.replace_filename(m_archivo.stem().string() + "~lote.dbf");
    if (EscribirTemporal(temporal, bytes.data(), bytes.size()) != 1)
        return false;
    std::error_code error;
    SAHooks ganchos = Ganchos();
    void* nuevo = AbrirDbf(temporal.c_str(), "rb+", &ganchos);
    if (!nuevo) {
        fs::remove(temporal, error);
        return false;
    }
    // The handle on the new file follows it through the rename; a rename
    // refused leaves the old file and its handle in use.
    if (!ReemplazarArchivo(temporal, m_archivo)) {
        DBFClose(Dbf(nuevo));
        return false;
    }
    Dbf(nuevo)->nUpdateYearSince1900 = dbf->nUpdateYearSince1900;
    Dbf(nuevo)->nUpdateMonth = dbf->nUpdateMonth;
    Dbf(nuevo)->nUpdateDay = dbf->nUpdateDay;
    DBFClose(dbf);
    m_dbf = nuevo;

    // Memory follows. A few records move in the indexes one by one; many
    // make each index sort again, which costs less than as many moves.
    const bool pocos = cambios.size() + nuevos.size() <= 8;
    for (const auto& [r, registro] : cambios) {
        if (pocos)
            QuitarDeIndices(r);
        m_registros[r] = registro;
        m_registros[r][0] = ' ';
        if (pocos)
            PonerEnIndices(r);
    }
    for (const std::string& registro : nuevos) {
        m_registros.push_back(registro);
        m_registros.back()[0] = ' ';
        ++m_activos;
        if (pocos)
            PonerEnIndices(NumFisicos() - 1);
    }
    if (!pocos)
        for (auto& indice : m_indices)
            OrdenarIndice(*indice);
    ++m_version;
    Avisar(-1);
    return true;
}

bool TablaDatos::Borrar(int r)
{
    if (r < 0 || r >= NumFisicos() || Borrado(r) || !m_dbf || m_soloLectura)
        return false;
    if (!DBFMarkRecordDeleted(Dbf(m_dbf), r, 1) || !Asentar())
        return false;
    QuitarDeIndices(r);
    m_registros[r][0] = '*';
    --m_activos;
    ++m_version;
    Avisar(r);
    return true;
}

bool TablaDatos::Vaciar()
{
    if (!m_dbf || m_soloLectura)
        return false;
    const int cabecera = Dbf(m_dbf)->nHeaderLength;
    DBFClose(Dbf(m_dbf));
    m_dbf = nullptr;
    // The header is copied as it stands (a foreign table keeps its bytes)
    // with a record count of zero, then the end-of-file mark.
    std::string bytes(cabecera, '\0');
    {
        std::ifstream entrada(m_archivo, std::ios::binary);
        entrada.read(bytes.data(), cabecera);
        if (!entrada)
            return false;
    }
    std::memset(bytes.data() + 4, 0, 4);
    bytes.push_back('\x1A');
    if (EscribirArchivo(m_archivo, bytes.data(), bytes.size()) != 1)
        return false;
    SAHooks ganchos = Ganchos();
    m_dbf = AbrirDbf(m_archivo.c_str(), "rb+", &ganchos);
    if (Dbf(m_dbf))
        FijarFechaDeHoy(Dbf(m_dbf));
    m_registros.clear();
    m_activos = 0;
    for (auto& indice : m_indices)
        indice->orden.clear();
    ++m_version;
    Avisar(-1);
    return m_dbf != nullptr;
}

bool TablaDatos::Volcar()
{
    if (!m_dbf)
        return false;
    return m_soloLectura || Asentar();
}

int TablaDatos::LongitudClave(const Indice& indice) const
{
    int longitud = 0;
    for (int campo : indice.campos)
        longitud += m_campos[campo].longitud;
    return longitud;
}

int TablaDatos::CompararClave(const Indice& indice, int r, std::string_view texto,
                              double numero) const
{
    if (indice.numerico) {
        double valor = 0;
        LeerNumero(Valor(r, indice.campos[0]), valor);
        return valor < numero ? -1 : (valor > numero ? 1 : 0);
    }
    // Text keys compare as the fields joined, byte by byte (unsigned).
    for (int campo : indice.campos) {
        const std::string_view valor = Valor(r, campo);
        const std::string_view parte = texto.substr(0, std::min(texto.size(), valor.size()));
        if (const int c = valor.substr(0, parte.size()).compare(parte); c != 0)
            return c;
        if (parte.size() < valor.size())
            return 1; // the probe ended inside this field: the record is longer
        texto.remove_prefix(parte.size());
    }
    return texto.empty() ? 0 : -1;
}

bool TablaDatos::Menor(const Indice& indice, int a, int b) const
{
    int c = 0;
    if (indice.numerico) {
        double va = 0;
        double vb = 0;
        LeerNumero(Valor(a, indice.campos[0]), va);
        LeerNumero(Valor(b, indice.campos[0]), vb);
        c = va < vb ? -1 : (va > vb ? 1 : 0);
    } else {
        for (int campo : indice.campos)
            if ((c = Valor(a, campo).compare(Valor(b, campo))) != 0)
                break;
    }
    return c != 0 ? c < 0 : a < b;
}

const Indice* TablaDatos::BuscarIndice(std::string_view nombre)
{
    for (const auto& indice : m_indices)
        if (IgualSinMayusculas(indice->nombre, nombre))
            return indice.get();
    auto indice = std::make_unique<Indice>();
    indice->nombre = std::string(nombre);
    for (const DefIndice& compuesto : IndicesCompuestos())
        if (IgualSinMayusculas(compuesto.nombre, nombre))
            for (const std::string& campo : compuesto.campos) {
                const int k = Campo(campo);
                if (k < 0)
                    return nullptr;
                indice->campos.push_back(k);
            }
    if (indice->campos.empty()) {
        const int k = Campo(nombre);
        if (k < 0)
            return nullptr;
        indice->campos.push_back(k);
        indice->numerico = m_campos[k].tipo == 'N' || m_campos[k].tipo == 'F';
    }
    OrdenarIndice(*indice);
    m_indices.push_back(std::move(indice));
    return m_indices.back().get();
}

void TablaDatos::OrdenarIndice(Indice& indice) const
{
    indice.orden.clear();
    for (int r = 0; r < NumFisicos(); ++r)
        if (!Borrado(r))
            indice.orden.push_back(r);
    if (!indice.numerico) {
        std::sort(indice.orden.begin(), indice.orden.end(),
                  [&](int a, int b) { return Menor(indice, a, b); });
        return;
    }
    // Each number is read once, not at every comparison; the order is
    // Menor's: by value, equal values in record order.
    std::vector<double> valores(m_registros.size(), 0.0);
    for (int r : indice.orden)
        LeerNumero(Valor(r, indice.campos[0]), valores[r]);
    std::sort(indice.orden.begin(), indice.orden.end(), [&](int a, int b) {
        if (valores[a] < valores[b])
            return true;
        if (valores[a] > valores[b])
            return false;
        return a < b;
    });
}

void TablaDatos::QuitarDeIndices(int r)
{
    for (auto& indice : m_indices) {
        auto it = std::lower_bound(indice->orden.begin(), indice->orden.end(), r,
                                   [&](int a, int b) { return Menor(*indice, a, b); });
        if (it != indice->orden.end() && *it == r)
            indice->orden.erase(it);
        else
            indice->orden.erase(std::remove(indice->orden.begin(), indice->orden.end(), r),
                                indice->orden.end());
    }
}

void TablaDatos::PonerEnIndices(int r)
{
    for (auto& indice : m_indices) {
        auto it = std::upper_bound(indice->orden.begin(), indice->orden.end(), r,
                                   [&](int a, int b) { return Menor(*indice, a, b); });
        indice->orden.insert(it, r);
    }
}

int TablaDatos::Suscribir(std::function<void(int)> aviso)
{
    m_avisos.emplace_back(m_siguienteAviso, std::move(aviso));
    return m_siguienteAviso++;
}

void TablaDatos::Desuscribir(int id)
{
    std::erase_if(m_avisos, [id](const auto& par) { return par.first == id; });
}

void TablaDatos::Avisar(int r)
{
    // A listener may subscribe or leave while being told: walk a copy.
    const auto avisos = m_avisos;
    for (const auto& [id, aviso] : avisos)
        aviso(r);
}
