#!/usr/bin/env python3
"""Checks that every message key the program translates is in the supplied
Spanish language file with the same default text, and that the clean .INI copy
matches the .IDI file byte for byte.

Usage: ComprobarClaves.py REPOSITORY
"""
import pathlib
import re
import sys

raiz = pathlib.Path(sys.argv[1])
idi = raiz / "resources" / "Castellano.IDI"
ini = raiz / "resources" / "Castellano.INI"

errores = []
if idi.read_bytes() != ini.read_bytes():
    errores.append("Castellano.INI differs from Castellano.IDI")

# The [Otros] section, first duplicate wins, keys without regard to case.
otros = {}
seccion = None
for linea in idi.read_bytes().decode("cp1252").splitlines():
    t = linea.strip()
    if t.startswith("[") and t.endswith("]"):
        seccion = t[1:-1].strip().lower()
        continue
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

for e in errores:
    print(e)
print(f"{len(usadas)} keys checked, {len(errores)} problems")
sys.exit(1 if errores else 0)
