#pragma once

// The folders the program works in. Paths are UTF-8 file system paths.

#include <filesystem>

// The program folder: $SELVARIO_HOME when set, else $XDG_DATA_HOME/selvario,
// else ~/.local/share/selvario. Never the current folder.
std::filesystem::path CarpetaProgramaElegida();

// The exchange folder of the other school programs: $SELVARIO_INTERCAMBIO
// when set, else ~/ZTEMP. Nothing here creates or changes it.
std::filesystem::path CarpetaIntercambio();

// Creates carpeta (with its parents) when missing and copies into it every
// file under recursos that it lacks, keeping the subfolders. A file already
// there is never replaced, so the user's edits of the language files stay.
// Answers 1, or 0 when the folder does not exist and cannot be created;
// a file that cannot be copied is left out quietly (the program works
// without it).
int SembrarCarpetaPrograma(const std::filesystem::path& carpeta,
                           const std::filesystem::path& recursos);
