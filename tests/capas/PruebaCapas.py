#!/usr/bin/env python3
"""Runs scripts/capas on small temporary trees: each bad include is reported
with its file and line and fails the check; a tree that keeps to the layers
passes; a docs/desarrollo.md whose table of layers is not the script's
fails it.

Usage: PruebaCapas.py PATH_OF_CAPAS
"""
import pathlib
import subprocess
import sys
import tempfile

capas = sys.argv[1]

# Files every tree holds: includes the table allows.
BUENOS = {
    "core/Texto.h": "#include <string>\n",
    "engine/Bucles.cpp": '#include "core/Texto.h"\n#include "engine/Bucles.h"\n',
    "editing/Transferir.cpp": '#include "engine/Bucles.h"\n#include "tables/Tabla.h"\n',
    "engine/ui/Dialogo.cpp": '#include <QDialog>\n#include "editing/Transferir.h"\n'
                             '#include "tables/ui/Rejilla.h"\n',
    "tests/engine/Bucles_test.cpp": '#include "engine/ui/Dialogo.h"\n',
    "bench/micro/Micro.cpp": '#include "printing/ui/Vista.h"\n',
    "app/main.cpp": '#include "printing/ui/Vista.h"\n',
}

# One bad file added to the good tree, and what the check must print.
MALOS = [
    ("engine/Bucles.h", '#pragma once\n\n#include "engine/ui/Dialogo.h"\n',
     'engine/Bucles.h:3: "engine/ui/Dialogo.h": engine may not use engine/ui'),
    ("tables/Tabla.cpp", '#include "engine/Bucles.h"\n',
     'tables/Tabla.cpp:1: "engine/Bucles.h": tables may not use engine'),
    ("core/Modelo.cpp", '#include "core/Texto.h"\n#include "printing/Informe.h"\n',
     'core/Modelo.cpp:2: "printing/Informe.h": core may not use printing'),
    ("solution/Soluc.h", "#include <QString>\n",
     "solution/Soluc.h:1: <QString>: solution uses no Qt"),
    ("core/ui/Dialogo.cpp", '#  include "editing/ui/Marco.h"\n',
     'core/ui/Dialogo.cpp:1: "editing/ui/Marco.h": core/ui may not use editing/ui'),
    ("editing/ui/Marco.cpp", '#include "solution/ui/Celda.h"\n',
     'editing/ui/Marco.cpp:1: "solution/ui/Celda.h": editing/ui may not use solution/ui'),
    ("printing/Informe.cpp", '#include "tests/comun/CarpetaTemporal.h"\n',
     'printing/Informe.cpp:1: "tests/comun/CarpetaTemporal.h": printing may not use tests'),
    ("nueva/Cosa.cpp", "\n", "nueva/Cosa.cpp: the folder has no row in the table"),
]


def Arbol(carpeta, archivos):
    for ruta, texto in archivos.items():
        archivo = pathlib.Path(carpeta) / ruta
        archivo.parent.mkdir(parents=True, exist_ok=True)
        archivo.write_text(texto)


def Comprobar(archivos):
    with tempfile.TemporaryDirectory() as carpeta:
        Arbol(carpeta, archivos)
        hecho = subprocess.run([sys.executable, capas, carpeta],
                               capture_output=True, text=True)
        return hecho.returncode, hecho.stdout


fallos = []
codigo, salida = Comprobar(BUENOS)
if codigo != 0 or salida:
    fallos.append(f"the good tree failed ({codigo}):\n{salida}")
for ruta, texto, esperado in MALOS:
    codigo, salida = Comprobar(dict(BUENOS, **{ruta: texto}))
    if codigo == 0 or esperado not in salida or len(salida.splitlines()) != 1:
        fallos.append(f"{ruta}: expected exit 1 and '{esperado}', got {codigo}:\n{salida}")

# The developer's guide holds the table the script prints; a row changed by
# hand (or a table not brought up to date) fails the check.
tabla = subprocess.run([sys.executable, capas, "--tabla"], capture_output=True,
                       text=True).stdout.strip()
inicio = "<!-- scripts/capas --tabla: begin -->"
fin = "<!-- scripts/capas --tabla: end -->"
documentos = [
    ("al dia", f"# Guide\n\n{inicio}\n{tabla}\n{fin}\n", None),
    ("fila cambiada", f"# Guide\n\n{inicio}\n{tabla.replace('| `core` |', '| `tables` |', 1)}"
     f"\n{fin}\n", "docs/desarrollo.md:4: the table of layers is not the one"),
    ("sin tabla", "# Guide\n", "docs/desarrollo.md: no table of layers"),
]
for nombre, texto, esperado in documentos:
    codigo, salida = Comprobar(dict(BUENOS, **{"docs/desarrollo.md": texto}))
    if esperado is None and (codigo != 0 or salida):
        fallos.append(f"docs ({nombre}): expected a pass, got {codigo}:\n{salida}")
    if esperado is not None and (codigo == 0 or esperado not in salida):
        fallos.append(f"docs ({nombre}): expected exit 1 and '{esperado}', got {codigo}:\n{salida}")

for fallo in fallos:
    print(fallo)
sys.exit(1 if fallos else 0)
