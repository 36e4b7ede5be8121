# Seeded generations of small schools give the same data file, byte for
# byte, and the same number of position evaluations as the recorded ones:
# a change that makes the search cheaper must not change what it finds nor
# the order in which it tries the positions.
#
# Each case: name | school (S: the tool's tier S, seed 1; M: the committed
# sample school) | options of "generate" | evaluations | SHA-256 of the file.
set(casos
    "potencia1|S|--power 1 --seed 1|2148|eea7175f446ce9a0f380659059d30fb05fd3a6e0355684705e6ce571420961af"
    "potencia2|S|--power 2 --seed 1|2772|072c437821da6c6f5165ea5acd138268b43fad9dffb6c4e56b0b8e0e7544ac82"
    "condicionesSi|S|--power 3 --seed 7 --weighting 1 --alternation 1 --contiguity 1 --preferences 1|336706|c5c5f1d61b90a23dcbe4d8b9f25fb6c2cb392eb33c3458bd2c0976564fd2b80d"
    "obligatoriasSinProhib|S|--power 3 --seed 3 --weighting 2 --preferences 2 --contiguity 2 --min-sessions 1 --prohibitions 0|378480|9d8ddb14cc847072d7f6fa9275dbbe1cce94bddaa60f9a0ab52bc2ef000802c1"
    "avanzada1|S|--power 1 --seed 1 --advanced|5675|7220c3953bb5643dea4df89eae3b042ca8267c6279aab9a6af9657b0829bad31"
    "avanzada2Minimo|S|--power 2 --seed 2 --advanced --min-sessions 1 --weighting 1|90266|f6ee0c93731315df5b858e2114e0eb097220b2ddf383ade0f04e1ab4ee55c45d"
    "avanzada3SinProhib|S|--power 3 --seed 4 --advanced --prohibitions 0|346958|3ff20160b2097b9713b48fea0a0a3ec476d05c4e02a1701c647bfacd248d1d87"
    "moverNoCondic|S|--mode MoverNoCondic --power 3 --seed 1 --alternation 2 --contiguity 2 --preferences 1|78708|c1e1ff563e7dbe7691a1cadbeb2072115d098accaa214130f93059e35edd4b5b"
    "muestraSinEdificio|M|--power 3 --seed 1 --building-cuts 0|7652|f4e2883d3af6752f57b926fec76ebc9c948bdfa1a04dd70568aa023cb4b30d1b")

include(${CMAKE_CURRENT_LIST_DIR}/EscuelaS.cmake)
set(escuela_S ${SALIDA}/S.DAT)
set(escuela_M ${EJEMPLO})

set(fallos "")
foreach(caso IN LISTS casos)
    string(REPLACE "|" ";" campos "${caso}")
    list(GET campos 0 nombre)
    list(GET campos 1 escuela)
    list(GET campos 2 opciones)
    list(GET campos 3 evaluaciones)
    list(GET campos 4 huella)
    separate_arguments(opciones)
    execute_process(COMMAND ${HERRAMIENTA} generate ${escuela_${escuela}} ${opciones}
                            --out ${SALIDA}/${nombre}.DAT
                    OUTPUT_VARIABLE salida)
    if(NOT salida MATCHES "\"evaluations\": ([0-9]+),")
        list(APPEND fallos "${nombre}: ${salida}")
        continue()
    endif()
    set(halladas ${CMAKE_MATCH_1})
    file(SHA256 ${SALIDA}/${nombre}.DAT hallada)
    if(NOT halladas STREQUAL evaluaciones)
        list(APPEND fallos "${nombre}: ${halladas} evaluations, expected ${evaluaciones}")
    endif()
    if(NOT hallada STREQUAL huella)
        list(APPEND fallos "${nombre}: the data file differs (${hallada})")
    endif()
endforeach()
if(fallos)
    string(REPLACE ";" "\n" fallos "${fallos}")
    message(FATAL_ERROR "${fallos}")
endif()
