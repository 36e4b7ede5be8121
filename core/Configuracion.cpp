#include "core/Configuracion.h"

ConfigCelda ConfigCeldas[NumConfigCeldas] = {};

char TxtHorario[LongPalabra] = "HORARIO";
char TxtProfesor[LongPalabra] = "PROFESOR";
char TxtGrupo[LongPalabra] = "GRUPO";
char TxtAula[LongPalabra] = "AULA";
char NombresDias[7][LongPalabra] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                    "VIERNES", "SABADO", "DOMINGO"};
FilaHoras TablaHoras[NumFilasHoras] = {};

Fuente FuentePrincipal;
std::uint8_t ReorganizarAuto = 1;
int AnchoPanelInfo = 0;
int AltoPanelSoluc = 0;
int ReservadoConfig = 0;
int DivisorPlanti1 = 450;
int DivisorPlanti2 = 540;

int PesoHuecos = 50;
int PesoProhib = 20;
int PesoPrefer = 10;
int PesoPonder = 5;
int PesoAlter = 50;
