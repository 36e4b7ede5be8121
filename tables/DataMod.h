#pragma once

// The data module: the two databases, every table view of the data set and
// of the curriculum templates, and the handlers that keep the model's slots
// in step with the rows the grids add and delete. It shows nothing: the
// questions and messages of its handlers go through the Interlocutor the
// program gives it.

#include "tables/ColumnasCampos.h"
#include "tables/Cursor.h"
#include "tables/ObservadoresDataMod.h"
#include "tables/ValoresColumna.h"

#include "core/FicheroDatos.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Interlocutor;

// Set by every new-record and delete handler that changes the model; the
// data frame turns it into unorganised sessions when a page is left.
extern std::int32_t EstructuraModificada;

// The page of the data frame whose current row a new line takes its key
// from.
enum class PaginaDatos { Ninguna, Profesores, Grupos, Aulas, Conexiones };

class TDataMod
{
public:
    // DataModCreate: the database Talvio on carpetaPrograma, TalvioPl on
    // its plantillas/general folder; every view named, indexed and closed.
    // usuario answers the delete questions and reads the handlers' messages;
    // it must outlive the module.
    TDataMod(const std::filesystem::path& carpetaPrograma, Interlocutor& usuario);
    ~TDataMod();
    TDataMod(const TDataMod&) = delete;
    TDataMod& operator=(const TDataMod&) = delete;

    // Closes every view, in the module's closing order.
    void CerrarTablas();
    // Closes every view and re-creates the working tables (CrearTablas).
    int CrearTablas(Interlocutor& usuario);
    // What a data file that is read offers the module: its departments and
    // cell texts go to their look-up tables. The services hold the module.
    ServiciosDatos ServiciosLectura();
    // Adds to tabla, a look-up table indexed by campo, every value it lacks.
    void AnotarValores(Cursor& tabla, std::string_view campo,
                       const std::vector<std::string>& valores);
    // Points TalvioPl at another template folder.
    void FijarCarpetaPlantillas(const std::filesystem::path& carpeta);
    const std::filesystem::path& CarpetaPrograma() const { return m_carpeta; }
    // Who answers the handlers' questions and reads their messages.
    Interlocutor& Usuario() const { return m_usuario; }

    // Flags that other parts set and read.
    std::int32_t GrabandoTablas = 0; // rewriting whole tables: handlers do nothing
    std::int32_t IdNuevo = -1;       // slot being given by a new-record handler
    std::int32_t NNuevo = 0;         // N of the next template row
    PaginaDatos Pagina = PaginaDatos::Ninguna;

    // A row a grid opened, as its new-record handler left it: the view, the
    // record once stored (teachers, groups and rooms are stored at once; -1
    // while being inserted) and its bytes. A row that still holds just
    // these is nobody's input (the data frame drops it): every stored one,
    // and the one each view is inserting; cleared by whoever drops them.
    struct FilaNueva
    {
        Cursor* tabla = nullptr;
        int registro = -1;
        std::string defectos;
    };
    std::vector<FilaNueva> FilasNuevas;

    // The handlers tell observador what they did while the subscription
    // lives (the data frame's side windows and table writers).
    [[nodiscard]] ObservadoresDataMod::Suscripcion Suscribir(ObservadorDataMod& observador)
    {
        return m_observadores.Suscribir(observador);
    }

    Cursor TablaNomAsg, TablaNomAsgList, TablaProf, TablaProfList, TablaGrup, TablaGrupList,
        TablaAula, TablaAulaList, TablaAsig, TablaAsigEstruct, TablaAsigEditSes, TablaAsigProf,
        TablaConex, TablaErrores, TablaTextosCelda, TablaDepart, TablaSoluc, TablaSinColocar,
        TablaColocadas, TablaFijas, TablaMarcadas, TablaReasig, TablaNoProhib, TablaNoPref,
        TablaNoAlter, TablaConfGen, TablaProfTemp, TablaGrupTemp, TablaAulaTemp, TablaAsigTemp,
        TablaNomAsgPl, TablaNomAsgPlList, TablaNivCurPl, TablaNivCurPlList, TablaAsigCurPl;

    // The handlers, public so that tests and the data frame can name them;
    // they are connected to their views at construction.
    void TablaNomAsgNewRecord(Cursor& tabla);
    void TablaProfNewRecord(Cursor& tabla);
    void TablaGrupNewRecord(Cursor& tabla);
    void TablaAulaNewRecord(Cursor& tabla);
    void TablaAsigNewRecord(Cursor& tabla);
    void TablaAsigEstructNewRecord(Cursor& tabla);
    void TablaAsigProfNewRecord(Cursor& tabla);
    void TablaNomAsgPlNewRecord(Cursor& tabla);
    void TablaAsigCurPlNewRecord(Cursor& tabla);
    bool TablaNomAsgBeforeDelete(Cursor& tabla);
    bool TablaProfBeforeDelete(Cursor& tabla);
    bool TablaGrupBeforeDelete(Cursor& tabla);
    bool TablaAulaBeforeDelete(Cursor& tabla);
    bool TablaAsigBeforeDelete(Cursor& tabla);
    bool TablaAsigProfBeforeDelete(Cursor& tabla);
    bool TablaNivCurPlBeforePost(Cursor& tabla);
    bool TablaNomAsgPlBeforePost(Cursor& tabla);
    bool TablaAsigCurPlBeforePost(Cursor& tabla);

private:
    enum class Clase { Prof, Grup, Aula };
    void NuevaEntidad(Cursor& tabla, Clase clase);
    void AnotarFilaNueva(Cursor& tabla);
    bool BorrarEntidad(Cursor& tabla, Clase clase);
    bool ClaveRepetida(const Cursor& tabla, std::string_view indice, std::string_view clave,
                       std::function<bool(const FilaTabla&)> filtro);
    void AvisarRepetida(std::string_view clave, std::string_view porDefecto);
    std::vector<Cursor*> OrdenDeCierre();

    std::filesystem::path m_carpeta;
    Interlocutor& m_usuario;
    ObservadoresDataMod m_observadores;
};
