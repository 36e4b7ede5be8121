#include "app/RaizComposicion.h"

#include "core/ui/TMainForm.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

#include "tests/app/InterlocutorSinCajas.h"
#include "tests/app/ProgramaPrueba.h"

#include <QAction>
#include <QTest>

#include <string_view>

namespace {

// Answers Yes to "La solución actual será eliminada. ¿Continuar?", No to
// every other question (the offer to save among them).
class UsuarioQueElimina : public InterlocutorSinCajas
{
public:
    Respuesta PreguntarSiNo(Titulo, std::string_view texto) override
    {
        preguntas.emplace_back(texto);
        return Respuesta::Si;
    }
};

} // namespace

// Generar > Nueva solución on a copy of the sample school whose line 8
// (EF1 1A AVL, two hours) was given three sessions in the lines grid: the
// data frame's checks, those of every generation, refuse the line, and no
// session is built from it.
class NuevaSolucionTest : public ProgramaPrueba<UsuarioQueElimina>
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(ArrancarConEjemplo()); }
    void cleanup() { Limpiar(); }

    void LineaConErroresNoSeApila()
    {
        const int linea = FilaDeLinea("EF1", "1A", "11");
        QVERIFY(linea >= 0);
        Escribir("SESI", "111");
        QVERIFY(Reactivar());

        Accion("MNuevaSol")->trigger();
        QVERIFY(HayErrores);
        for (int k = 0; k <= UltimaSesion; ++k)
            QVERIFY(VecSesion[k].Asig != linea);
    }
};

QTEST_MAIN(NuevaSolucionTest)
#include "NuevaSolucion_test.moc"
