#pragma once

// Whether the model in memory is what the data file holds, for the steps
// that rebuild the model from what it already holds.

// True when the model, written now, would give exactly the bytes of the data
// file RutaDatos; false when there is no such file, it cannot be read or it
// differs. Reads the file only; changes nothing.
bool ModeloIgualAlArchivo();

// Held across a step that rebuilds the model from itself (the gate's
// regeneration of the sessions from the lines). When the data were saved
// before the step (DatosModificados and SolucionModificada clear) and after
// it the model writes exactly the bytes of the data file, the flags it set
// are cleared again: the step reproduced what the last save wrote, and there
// is nothing to save. Otherwise the flags stay as the step left them.
class ConservarGuardado
{
public:
    ConservarGuardado();
    ~ConservarGuardado();
    ConservarGuardado(const ConservarGuardado&) = delete;
    ConservarGuardado& operator=(const ConservarGuardado&) = delete;

private:
    bool m_guardado;
};
