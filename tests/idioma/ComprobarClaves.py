#!/usr/bin/env python3
"""Checks that every message key the program translates is in the supplied
Spanish language file with the same default text, that every window section
of the file is the section a window of the program reads and every key there
names that window or one of its components, that no key is repeated in a
section, and that the clean .INI copy matches the .IDI file byte for byte.

Usage: ComprobarClaves.py REPOSITORY
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

raiz = pathlib.Path(sys.argv[1])
idi = raiz / "resources" / "Castellano.IDI"
ini = raiz / "resources" / "Castellano.INI"

errores = []
if idi.read_bytes() != ini.read_bytes():
    errores.append("Castellano.INI differs from Castellano.IDI")

# The [Otros] section, keys without regard to case. The program reads the
# first of a repeated key and ignores the others, so a key repeated in a
# section is an error wherever it is.
otros = {}
vistas = set()
seccion = None
for linea in idi.read_bytes().decode("cp1252").splitlines():
    t = linea.strip()
    if t.startswith("[") and t.endswith("]"):
        seccion = t[1:-1].strip().lower()
        continue
    if "=" in t and not t.startswith(";"):
        clave = t.split("=", 1)[0].strip().lower()
        if (seccion, clave) in vistas:
            errores.append(f"[{seccion}] {t.split('=', 1)[0].strip()} is repeated")
        vistas.add((seccion, clave))
    if seccion == "otros" and "=" in t and not t.startswith(";"):
        clave, valor = t.split("=", 1)
        valor = valor.strip()
        # One pair of quotes keeps the blanks at the ends of a value.
        if len(valor) >= 2 and valor[0] == valor[-1] and valor[0] in "\"'":
            valor = valor[1:-1]
        otros.setdefault(clave.strip().lower(), valor)

literal = r'"(?:[^"\\]|\\.)*"'
# A message key followed by its default, whatever function carries them
# (Traducir, TraducirFormato, or a helper that passes both on).
llamada = re.compile(r'"(S[A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*)"\s*,\s*((?:' + literal + r'\s*)+)[,)}]')



def Literal(texto):
    """The text of a C++ string literal written in UTF-8."""
    crudo = texto[1:-1].encode("utf-8").decode("unicode_escape")
    return crudo.encode("latin-1").decode("utf-8")


usadas = {}
for carpeta in ("core", "engine", "tables", "editing", "solution", "printing"):
    for fuente in sorted((raiz / carpeta).rglob("*.cpp")):
        texto = fuente.read_text(encoding="utf-8")
        for m in llamada.finditer(texto):
            clave = m.group(1)
            partes = re.findall(literal, m.group(2))
            defecto = "".join(Literal(p) for p in partes)
            if re.fullmatch(r"S[A-Z]\w*", defecto):
                continue  # a list of keys, not a key and its default
            usadas.setdefault(clave, (defecto, fuente.relative_to(raiz)))

for clave, (defecto, fuente) in sorted(usadas.items()):
    valor = otros.get(clave.lower())
    if valor is None:
        errores.append(f"{clave} ({fuente}) is missing from [Otros]")
    elif valor != defecto.replace("\n", "\\n"):
        errores.append(f"{clave} ({fuente}): file says {valor!r}, the program {defecto!r}")



def SeccionFormulario(nombre):
    """The section a window reads, from its object name, as the program
    derives it (SeccionFormulario)."""
    if nombre == "MainForm":
        return "Menu"
    nombre = nombre.split("_", 1)[0]
    for prefijo in ("Form", "Marco"):
        if nombre.startswith(prefijo):
            nombre = nombre[len(prefijo):][:20]
            break
    return "Soluciones" if nombre == "Soluc" else nombre


# Each window: its object names (the class's name without its "T", or those
# its constructor sets) give its sections; its components are those of its
# form and those its folder's code names.
fuentes = {}
for carpeta in ("core", "engine", "tables", "editing", "solution", "printing"):
    for fuente in (raiz / carpeta).rglob("*.cpp"):
        fuentes.setdefault(fuente.stem, []).append(fuente)
esVentana = re.compile(r"^(Form\w+|Marco\w+|MainForm)$")
ventanas = {}
for ui in sorted((raiz / "forms").glob("*.ui")):
    arbol = ET.parse(ui).getroot()
    superior = arbol.find("widget").get("name")
    nombres = {e.get("name") for e in arbol.iter() if e.tag in ("widget", "action")}
    propios = {superior[1:] if re.match(r"T(Form|Marco)", superior) else superior}
    for fuente in fuentes.get(ui.stem, []):
        for linea in fuente.read_text(encoding="utf-8").splitlines():
            if "setObjectName" in linea:
                propios |= {n for n in re.findall(r'"(\w+)"', linea) if esVentana.match(n)}
        for otra in fuente.parent.glob("*.cpp"):
            nombres |= set(re.findall(r'"([A-Z][A-Za-z0-9]*)"', otra.read_text(encoding="utf-8")))
    for nombre in propios:
        ventanas.setdefault(SeccionFormulario(nombre).lower(), set()).update(
            n.lower() for n in nombres | propios if n)

seccion = None
for linea in idi.read_bytes().decode("cp1252").splitlines():
    t = linea.strip()
    if t.startswith("[") and t.endswith("]"):
        seccion = t[1:-1].strip()
        if seccion.lower() != "otros" and seccion.lower() not in ventanas:
            errores.append(f"[{seccion}] is the section of no window")
        continue
    componentes = ventanas.get((seccion or "").lower())
    if componentes and "=" in t and not t.startswith(";"):
        clave = t.split("=", 1)[0].strip()
        if clave.lower() not in componentes:
            errores.append(f"[{seccion}] {clave} names nothing of its window")

for e in errores:
    print(e)
print(f"{len(usadas)} keys checked, {len(errores)} problems")
sys.exit(1 if errores else 0)
