# Empties folder SALIDA, points the program's home there and writes the
# tool's tier S school of seed 1 as SALIDA/S.DAT.
file(REMOVE_RECURSE ${SALIDA})
file(MAKE_DIRECTORY ${SALIDA}/casa)
set(ENV{SELVARIO_HOME} ${SALIDA}/casa)
execute_process(COMMAND ${HERRAMIENTA} school --tier S --seed 1 --out ${SALIDA}/S.DAT
                RESULT_VARIABLE r OUTPUT_QUIET)
if(r)
    message(FATAL_ERROR "school: ${r}")
endif()
