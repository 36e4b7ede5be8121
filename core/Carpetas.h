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
// file under recursos that it lacks, keeping the subfolders. Of the files
// already there, the help pages (folder "ayuda") are replaced by the
// installed ones when they differ, so an upgrade brings its help; the
// language files (.IDI and .INI beside the resources' root) gain the
// entries they lack (CompletarIdioma), keeping the user's own texts; every
// other file is left as it is. Answers 1, or 0 when the folder does not
// exist and cannot be created; a file that cannot be copied or completed
// is left as it was, quietly (the program works without it).
int SembrarCarpetaPrograma(const std::filesystem::path& carpeta,
                           const std::filesystem::path& recursos);

// Adds to the language file destino every entry of the language file origen
// that destino lacks (section and key matched without regard to case), one
// write a section, after the section's last entry or as a new section at the
// end; what destino holds is kept byte for byte. Answers the entries added,
// 0 when either file cannot be read, -1 when a write failed (the sections
// written before it stay).
int CompletarIdioma(const std::filesystem::path& destino, const std::filesystem::path& origen);
