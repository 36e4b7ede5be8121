# Seeded generations of small schools give the same data file, byte for
# byte, and the same number of position evaluations as the recorded ones:
# a change that makes the search cheaper must not change what it finds nor
# the order in which it tries the positions.
#
# Each case: name | school (S: the tool's tier S, seed 1; M: the committed
# sample school) | options of "generate" | evaluations | SHA-256 of the file.
set(casos
    "potencia1|S|--power 1 --seed 1|2148|c1e03e20459390995314956257dc82fc2776bcb868fc2ccc81048c6e5622113f"
    "potencia2|S|--power 2 --seed 1|2772|1a1f6a765e160bf1078e5b24f3b1fab8e73b725b6842a0a4749052d34b796455"
    "condicionesSi|S|--power 3 --seed 7 --weighting 1 --alternation 1 --contiguity 1 --preferences 1|336706|cb7679b29703451fbaf1cbde824ce725bf97e9365f57115c6d31420fac373bec"
    "obligatoriasSinProhib|S|--power 3 --seed 3 --weighting 2 --preferences 2 --contiguity 2 --min-sessions 1 --prohibitions 0|378480|0f7d0b0478ef5086845fc811bd6cbe0825333150c9022bcfe0a04358fb40379f"
    "avanzada1|S|--power 1 --seed 1 --advanced|5675|027c6ffe97bea6d94bf70383e63236f02d10a6a7a1ae57db530b648880c980e0"
    "avanzada2Minimo|S|--power 2 --seed 2 --advanced --min-sessions 1 --weighting 1|90266|f88698fc510067d8ea3692b27b48c4920d8b7c7958c489f4fe78453f20271fc3"
    "avanzada3SinProhib|S|--power 3 --seed 4 --advanced --prohibitions 0|346958|737fea9c62016bb17a0f86a741204864def5e6f42ca3bca38e19c1a77307c6a6"
    "moverNoCondic|S|--mode MoverNoCondic --power 3 --seed 1 --alternation 2 --contiguity 2 --preferences 1|232886|2e4f6a5a8811d1fb1ec67600dfea98e54d03618d4a95501b5e572a7395c217f8"
    "muestraSinEdificio|M|--power 3 --seed 1 --building-cuts 0|7652|0e09b63e2ce738da37b76906108fea7bd99fdde46ccb0a9ec9fddcc83446ba30")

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
