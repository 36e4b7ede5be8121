"""Reads a clipboard copy as a spreadsheet reads pasted text (tab separator,
double quotes as quote character) and prints each row as its number of
cells followed by the cells, all separated by "|"."""
import csv
import sys

with open(sys.argv[1], encoding="cp1252", newline="") as archivo:
    for fila in csv.reader(archivo, delimiter="\t", quotechar='"'):
        print("|".join([str(len(fila))] + fila))
