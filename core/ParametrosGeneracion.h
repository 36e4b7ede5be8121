#pragma once

// The generation parameters that the generation dialog writes and the search
// reads (one thread; they live for the program's whole life). They are
// core's so that the placement primitives can read the advanced generation
// switch; the run state lives with the engine.

#include <string>

extern std::string ModoGenerar;     // "PonerTodas", "PonerNoColocadas", ... ("" none)
extern int Potencia;                // 1..6, depth of the search plus one
extern int NivPonder, NivPonderIni; // weighting: start and lowest level, 0 or 1
extern int NivAlter, NivAlterIni;   // alternation: 0 or 2
extern int NivContig, NivContigIni; // contiguity: start 0 or 2, lowest 0, 1 or 2
extern int NivPrefer, NivPreferIni; // preferences: 0 or 1
extern int NivProhib;               // 1: prohibitions ("x") are respected
extern int MostrarCambiosOpt;       // 1: the user picks among the combinations
extern char PondAlta;               // '?', 'P', 'F', 'A': where heavy subjects go
extern int EdificioCortes;          // 1: a teacher changes building only at the cuts
extern int MinSesProfOpt;           // 1: minimum of sessions per teacher and day
extern int TiempoMaxSesion;         // minutes per session, 0 no limit
extern int GenAvanzada;             // the "Generación avanzada" option; 0 clear
// The exact completion after the search of "Todas las sesiones" and
// "Sesiones no colocadas": 1 on (the generation dialog's box, on at program
// start); the run's time limit past the preparation in seconds (0 no
// limit). The headless host sets both from its own options, off unless
// asked.
extern int CompletarExacta;
extern int SegundosCompletar;
// The worker processes of a run with the completion on ("Núcleos"): 0 one
// per core, as the free memory allows; 1 the run in the program's own
// process.
extern int NucleosGeneracion;

// The weights of the advanced generation (PesoHuecos, PesoProhib,
// PesoPrefer, PesoPonder, PesoAlter) live in core/Configuracion.h, and
// SesionesMitadHora in core/Parametros.h.

// Every parameter above at its value at program start (ModoGenerar is left
// as it is). Changes nothing else.
void ParametrosGeneracionIniciales();
