#pragma once

// Export of the data and the timetable for the school-management program:
// for its editions up to 2001, copies of the working tables and a solution
// table in the program folder's Export subfolder; for its 2002 editions, the
// missing subject names, groups, teachers and rooms added to its own tables
// in the exchange folder, the solution table replaced there and its days
// and hours brought up to date. Neither changes the model or a flag.

#include <filesystem>
#include <string>

class Interlocutor;

// Fills the table Soluc.dbf of carpeta (created with the working layout
// when missing) with one record per session part of the model, placeholder
// parts left out. Answers 1, or 0 when the table cannot be written (nothing
// told).
int LlenarTablaSoluc(const std::filesystem::path& carpeta);

// The end time of a row of the hour table: the start time "h:mm" plus
// minutos, as "hh:mm"; empty when the start does not read as a time or is
// midnight.
std::string HoraHasta(const std::string& inicio, const std::string& minutos);

// Export for the editions up to 2001, after its notice (OK / Cancel).
// Answers 1 when done (and said so), 0 when cancelled (nothing said) or
// failed (the user told what could not be written).
int ExportarGestion2001(const std::filesystem::path& carpetaPrograma, Interlocutor& usuario);

// Export for the 2002 editions into carpetaIntercambio, which must exist.
// Every exchange table is checked before any is written; one that would be
// written while its header says it has a production index (which this
// export cannot bring up to date) stops the export, the user told which.
// Answers as ExportarGestion2001.
int ExportarGestion2002(const std::filesystem::path& carpetaPrograma,
                        const std::filesystem::path& carpetaIntercambio, Interlocutor& usuario);
