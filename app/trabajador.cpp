#include "engine/Trabajadores.h"

#include <string>
#include <vector>

// The generation's worker process: the engine alone, headless, without the
// window libraries the program loads (starting the program itself as a
// worker spent more processor time loading them than reading the data).
// The program starts it beside itself as ProgramaTrabajador().
int main(int argc, char* argv[])
{
    if (argc < 2 || std::string(argv[1]) != ArgumentoTrabajador)
        return 2;
    return EjecutarTrabajador(std::vector<std::string>(argv + 2, argv + argc));
}
