# Seeded generations of small schools give the same data file, byte for
# byte, and the same number of position evaluations as the recorded ones:
# a change that makes the search cheaper must not change what it finds nor
# the order in which it tries the positions.
#
# Each case: name | school (S: the tool's tier S, seed 1; M: the committed
# sample school) | options of "generate" | evaluations | SHA-256 of the file.
set(casos
    "potencia1|S|--power 1 --seed 1|2148|c3dcc6b01b1e16b5252300054fbea1e19bc0a9ff76b1b93ae8cf0d92b642bafb"
    "potencia2|S|--power 2 --seed 1|2772|dee31b9c686c28c383364a99aa3f8d491be7984a2da5fae4257d59bb51d275c1"
    "condicionesSi|S|--power 3 --seed 7 --weighting 1 --alternation 1 --contiguity 1 --preferences 1|336706|bddd3d8db8bbd08dec2fb30c3f9859fd2551feb14d2ab0584f45ba5fa3c4d6dd"
    "obligatoriasSinProhib|S|--power 3 --seed 3 --weighting 2 --preferences 2 --contiguity 2 --min-sessions 1 --prohibitions 0|378480|3380043621d93009be65c325cc579bd3b48bb2d0c638ac09dde81d4429e5180b"
    "avanzada1|S|--power 1 --seed 1 --advanced|5675|891f23b86676743ddcbf86f685074e0b2a3923bbc3648b6c6757665754176de4"
    "avanzada2Minimo|S|--power 2 --seed 2 --advanced --min-sessions 1 --weighting 1|90266|b8a271930227570dcdc7f5ef018e2f1320a173d76f2c0d95fb277f7b4916eab6"
    "avanzada3SinProhib|S|--power 3 --seed 4 --advanced --prohibitions 0|346958|1b730674dcb39320d4e3862d26afcffadd82e81ffbccf9d6b62ce8ce20cce6dd"
    "moverNoCondic|S|--mode MoverNoCondic --power 3 --seed 1 --alternation 2 --contiguity 2 --preferences 1|232886|d450f81c75d1d8b9bf134b361195d7b87f64842474f37d117d8c007b648e1fbd"
    "muestraSinEdificio|M|--power 3 --seed 1 --building-cuts 0|7652|c9c4324dfeb27b0400f9e471f617cf09413af3162ec9ff48c907eef7a79ffab3")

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
