"""Reads a text as a spreadsheet reads it (double quotes as quote character;
the separator is the tab of a clipboard copy unless a second argument gives
another; Windows-1252 unless a third names another encoding) and prints each
row as its number of cells followed by the cells, all separated by "|"."""
import csv
import sys

separador = sys.argv[2] if len(sys.argv) > 2 else "\t"
codificacion = sys.argv[3] if len(sys.argv) > 3 else "cp1252"
with open(sys.argv[1], encoding=codificacion, newline="") as archivo:
    for fila in csv.reader(archivo, delimiter=separador, quotechar='"'):
        print("|".join([str(len(fila))] + fila))
