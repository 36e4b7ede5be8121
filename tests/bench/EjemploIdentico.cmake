# The committed sample school is what the generator writes today, and a
# load-and-save copy of it is the same bytes.
execute_process(COMMAND ${HERRAMIENTA} school --tier M --seed 1 --out ${SALIDA}/nuevo.DAT
                RESULT_VARIABLE r OUTPUT_QUIET)
if(r)
    message(FATAL_ERROR "school: ${r}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EJEMPLO} ${SALIDA}/nuevo.DAT
                RESULT_VARIABLE r)
if(r)
    message(FATAL_ERROR "examples/IES-Almendros.DAT is stale: run examples/regenerar")
endif()
execute_process(COMMAND ${HERRAMIENTA} copy ${EJEMPLO} ${SALIDA}/copia.DAT
                RESULT_VARIABLE r OUTPUT_QUIET)
if(r)
    message(FATAL_ERROR "copy: ${r}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EJEMPLO} ${SALIDA}/copia.DAT
                RESULT_VARIABLE r)
if(r)
    message(FATAL_ERROR "the copy differs from the sample school")
endif()
