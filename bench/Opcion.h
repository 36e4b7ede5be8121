#pragma once

// The options of the command line of the tools of bench/.

#include <string>
#include <string_view>
#include <vector>

// The value after option nombre, or empty.
inline std::string Opcion(const std::vector<std::string>& args, std::string_view nombre)
{
    for (std::size_t k = 0; k + 1 < args.size(); ++k)
        if (args[k] == nombre)
            return args[k + 1];
    return {};
}
