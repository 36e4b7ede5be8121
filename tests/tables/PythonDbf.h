#pragma once

// Builds and reads dBase tables with Debian's python3-dbf, which knows
// nothing of our table layer: the tables of the other school programs are
// made as those programs would leave them, and what we write is read back
// by an independent reader.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Runs a python script (UTF-8) with /usr/bin/python3 in carpeta; answers its
// standard output, or "ERROR" followed by the output when it failed.
inline std::string EjecutarPython(const std::filesystem::path& carpeta, const std::string& guion)
{
    const std::filesystem::path archivo = carpeta / "guion.py";
    {
        std::ofstream f(archivo, std::ios::binary);
        f << "import dbf, sys, os\nos.chdir(sys.argv[1])\n" << guion;
    }
    const std::string orden =
        "/usr/bin/python3 '" + archivo.string() + "' '" + carpeta.string() + "' 2>&1";
    std::string salida;
    FILE* tubo = popen(orden.c_str(), "r");
    if (!tubo)
        return "ERROR";
    char trozo[4096];
    for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, tubo)) > 0;)
        salida.append(trozo, n);
    const int estado = pclose(tubo);
    std::filesystem::remove(archivo);
    return estado == 0 ? salida : "ERROR " + salida;
}

// The fields campos (comma-separated) of every live record of a table, one
// line per record, values joined by "|", texts in UTF-8 without trailing
// blanks; numbers as python prints them.
inline std::string LeerTablaPython(const std::filesystem::path& archivo, const std::string& campos)
{
    return EjecutarPython(archivo.parent_path(),
                          "t = dbf.Table('" + archivo.filename().string() + "')\n"
                          "t.open(dbf.READ_ONLY)\n"
                          "out = ''\n"
                          "for r in t:\n"
                          "    if dbf.is_deleted(r): continue\n"
                          "    v = [r[c.lower()] for c in '" + campos + "'.split(',')]\n"
                          "    out += '|'.join(str(x).rstrip() if x is not None else '' "
                          "for x in v) + '\\n'\n"
                          "t.close()\n"
                          "sys.stdout.buffer.write(out.encode('utf-8'))\n");
}
