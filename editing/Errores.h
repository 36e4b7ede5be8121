#pragma once

// The error table (errores.dbf, the data module's TablaErrores): the list of
// headings, errors and warnings of the last run of checks. AnadirError is
// its one writer.

#include <string>
#include <string_view>
#include <vector>

class TDataMod;

// Appends one record (TEXTO cut at 100 characters, TABLA, LINEA, ITEM) to
// the error table and posts it; then sets HayErrores when linea is 0 or
// more. When the table cannot be opened, nothing is written but HayErrores
// is still set. Never empties the table.
void AnadirError(TDataMod& dm, std::string_view texto, std::string_view tabla, int linea, int item);

// Empties the error table (opening it when closed) and clears HayErrores.
void VaciarTablaErrores(TDataMod& dm);

// One record of the error table, as read back.
struct RegError
{
    std::string texto; // Windows-1252, trailing blanks cut
    std::string tabla;
    int linea = -1;
    int item = -1;
};

// Every record of the error table in the order written; empty without a
// readable table.
std::vector<RegError> LeerTablaErrores(TDataMod& dm);

// Suspends the error table's views from a check's heading to its end, so
// the grid under the data frame is redrawn once per check.
class MientrasSeComprueba
{
public:
    explicit MientrasSeComprueba(TDataMod& dm);
    ~MientrasSeComprueba();
    MientrasSeComprueba(const MientrasSeComprueba&) = delete;
    MientrasSeComprueba& operator=(const MientrasSeComprueba&) = delete;

private:
    TDataMod& m_dm;
    bool m_suspendido = false;
};
