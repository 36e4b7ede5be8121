# cmake --install puts the example school among the installed resources,
# where the program looks for it (share/selvario/ejemplos).
file(REMOVE_RECURSE ${DESTINO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${CONSTRUCCION} --prefix ${DESTINO}
                RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install falló: ${resultado}")
endif()
foreach(fichero bin/selvario share/selvario/Castellano.IDI share/selvario/ejemplos/IES-Almendros.DAT)
    if(NOT EXISTS ${DESTINO}/${fichero})
        message(FATAL_ERROR "cmake --install no ha puesto ${fichero}")
    endif()
endforeach()
file(REMOVE_RECURSE ${DESTINO})
