# Writes the S school with selvario-bench, checks that its preparation finds
# no error and that a generation of it ends with a valid timetable; the
# figures of the run are not checked, only their form.
include(${CMAKE_CURRENT_LIST_DIR}/EscuelaS.cmake)
execute_process(COMMAND ${HERRAMIENTA} prepare ${SALIDA}/S.DAT
                RESULT_VARIABLE r OUTPUT_VARIABLE salida)
if(r OR NOT salida MATCHES "\"errors\": 0, \"warnings\": 0,")
    message(FATAL_ERROR "prepare: ${r} ${salida}")
endif()
execute_process(COMMAND ${HERRAMIENTA} generate ${SALIDA}/S.DAT --power 2 --seed 1
                        --out ${SALIDA}/S-generado.DAT
                RESULT_VARIABLE r OUTPUT_VARIABLE salida)
if(NOT salida MATCHES "\"unplaced\": [0-9]+," OR NOT salida MATCHES "\"valid\": true}")
    message(FATAL_ERROR "generate: ${r} ${salida}")
endif()
if(r)
    message(FATAL_ERROR "generate: ${r} ${salida}")
endif()
# The configuration file written beside the output holds the program's
# default cell layouts, whose first field is the subject.
file(STRINGS ${SALIDA}/S-generado.CFG campos REGEX "^As4$")
if(NOT campos)
    message(FATAL_ERROR "S-generado.CFG has no cell layouts")
endif()
