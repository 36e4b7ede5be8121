/*
 * Reads an XML file with QXmlStreamReader into a NodoXml tree of names, attributes, text and
 * children. The root is built in a local node and moved into raiz only when the whole file was
 * read without error; raiz is cleared first, so a failure leaves it empty and error says why.
 */
#include "tables/NodoXml.h"

#include <QFile>
#include <QXmlStreamReader>

bool LeerXml(const std::string& ruta, NodoXml& raiz, std::string& error)
{
    raiz = NodoXml{};
    QFile archivo(QString::fromStdString(ruta));
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = ruta + ": " + archivo.errorString().toStdString();
        return false;
    }
    QXmlStreamReader lector(&archivo);
    // The open elements, outermost first; the root is filled in place.
    std::vector<NodoXml*> abiertos;
    NodoXml leida;
    while (!lector.atEnd()) {
        lector.readNext();
        if (lector.isStartElement()) {
            // The first element becomes the root; each later one is added as a child of the
            // innermost open element. The pointer into the parent's child list stays valid because
            // the parent gets no further child until this one closes.
            NodoXml* nuevo = &leida;
            if (!abiertos.empty()) {
                abiertos.back()->hijos.emplace_back();
                nuevo = &abiertos.back()->hijos.back();
            }
            nuevo->nombre = lector.name().toString().toStdString();
            for (const QXmlStreamAttribute& a : lector.attributes())
                nuevo->atributos.emplace_back(a.name().toString().toStdString(),
                                              a.value().toString().toStdString());
            abiertos.push_back(nuevo);
        } else if (lector.isCharacters() && !abiertos.empty()) {
            // Text is appended, since one element's text can arrive in several pieces.
            abiertos.back()->texto += lector.text().toString().toStdString();
        } else if (lector.isEndElement() && !abiertos.empty()) {
            NodoXml* nodo = abiertos.back();
            const QString t = QString::fromStdString(nodo->texto).trimmed();
            // Only an element without children keeps its trimmed text; text around child elements
            // is dropped.
            nodo->texto = nodo->hijos.empty() ? t.toStdString() : std::string();
            abiertos.pop_back();
        }
    }
    if (lector.hasError()) {
        error = ruta + ": " + lector.errorString().toStdString() + " (línea "
                + std::to_string(lector.lineNumber()) + ")";
        return false;
    }
    // A file with no element at all leaves the root unnamed, and that is reported as not being
    // XML.
    if (leida.nombre.empty()) {
        error = ruta + ": no es un documento XML";
        return false;
    }
    raiz = std::move(leida);
    return true;
}
