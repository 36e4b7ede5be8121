#pragma once

// selvario-bench import-fet: the program's import of a .fet file, headless.

#include <string>
#include <vector>

// args: "import-fet", the .fet file, the data file to write and, with
// "--timetable", the file's own timetable brought (the parts stacked by the
// bench's stand-in checks). Prints one JSON line and answers the exit code:
// 0, 1 for a refused file or a failed write ({"error": ...}), 2 for a
// wrong command line.
int ImportarFetBanco(const std::vector<std::string>& args);
