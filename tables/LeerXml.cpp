#include "tables/NodoXml.h"

#include <expat.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// A .fet file nests five or six elements deep; a deeper document is no
// such file, and the tree's copies and destructors recurse once a level.
constexpr int MaxProfundidadXml = 64;

std::string_view SinBlancos(std::string_view texto)
{
    constexpr std::string_view blancos = " \t\r\n";
    const std::size_t desde = texto.find_first_not_of(blancos);
    if (desde == std::string_view::npos)
        return {};
    return texto.substr(desde, texto.find_last_not_of(blancos) - desde + 1);
}

// The tree being built: the open elements, outermost first, and why the
// reading was stopped, when it was.
struct Lectura
{
    XML_Parser lector = nullptr;
    NodoXml raiz;
    std::vector<NodoXml*> abiertos;
    std::string parada;

    void Parar(std::string motivo)
    {
        if (parada.empty())
            parada = std::move(motivo);
        XML_StopParser(lector, XML_FALSE);
    }
};

void XMLCALL Abrir(void* datos, const XML_Char* nombre, const XML_Char** atributos)
{
    auto& l = *static_cast<Lectura*>(datos);
    if (static_cast<int>(l.abiertos.size()) >= MaxProfundidadXml) {
        l.Parar("más de " + std::to_string(MaxProfundidadXml) + " elementos anidados");
        return;
    }
    NodoXml* nuevo = &l.raiz;
    if (!l.abiertos.empty()) {
        l.abiertos.back()->hijos.emplace_back();
        nuevo = &l.abiertos.back()->hijos.back();
    }
    nuevo->nombre = nombre;
    for (const XML_Char** a = atributos; a[0] && a[1]; a += 2)
        nuevo->atributos.emplace_back(a[0], a[1]);
    l.abiertos.push_back(nuevo);
}

void XMLCALL Cerrar(void* datos, const XML_Char*)
{
    auto& l = *static_cast<Lectura*>(datos);
    if (l.abiertos.empty())
        return;
    NodoXml* nodo = l.abiertos.back();
    nodo->texto = nodo->hijos.empty() ? std::string(SinBlancos(nodo->texto)) : std::string();
    l.abiertos.pop_back();
}

void XMLCALL Texto(void* datos, const XML_Char* texto, int largo)
{
    auto& l = *static_cast<Lectura*>(datos);
    // The text between the children of an element is the layout of the
    // file, which the tree drops: only a leaf's own text is kept.
    if (!l.abiertos.empty() && l.abiertos.back()->hijos.empty())
        l.abiertos.back()->texto.append(texto, static_cast<std::size_t>(largo));
}

// A .fet file declares no entities: a document that does may expand a few
// bytes into gigabytes, and is refused before any is expanded.
void XMLCALL Entidad(void* datos, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                     const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<Lectura*>(datos)->Parar("declara entidades");
}

struct LiberarLector
{
    void operator()(XML_ParserStruct* lector) const { XML_ParserFree(lector); }
};

} // namespace

bool LeerXml(const std::string& ruta, NodoXml& raiz, std::string& error)
{
    raiz = NodoXml{};
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) {
        error = "no se puede abrir";
        return false;
    }
    const std::unique_ptr<XML_ParserStruct, LiberarLector> lector(XML_ParserCreate(nullptr));
    if (!lector) {
        error = "no hay memoria para leerlo";
        return false;
    }
    Lectura lectura;
    lectura.lector = lector.get();
    XML_SetUserData(lector.get(), &lectura);
    XML_SetElementHandler(lector.get(), Abrir, Cerrar);
    XML_SetCharacterDataHandler(lector.get(), Texto);
    XML_SetEntityDeclHandler(lector.get(), Entidad);
    char bloque[1 << 16];
    bool leido = true;
    for (bool fin = false; leido && !fin;) {
        archivo.read(bloque, sizeof bloque);
        const std::streamsize n = archivo.gcount();
        fin = n < static_cast<std::streamsize>(sizeof bloque);
        if (fin && archivo.bad()) {
            error = "no se puede leer";
            return false;
        }
        leido = XML_Parse(lector.get(), bloque, static_cast<int>(n), fin) == XML_STATUS_OK;
    }
    if (!leido) {
        const std::string motivo = lectura.parada.empty()
                                       ? XML_ErrorString(XML_GetErrorCode(lector.get()))
                                       : lectura.parada;
        error = motivo + " (línea " + std::to_string(XML_GetCurrentLineNumber(lector.get())) + ")";
        return false;
    }
    if (lectura.raiz.nombre.empty()) {
        error = "no es un documento XML";
        return false;
    }
    raiz = std::move(lectura.raiz);
    return true;
}
