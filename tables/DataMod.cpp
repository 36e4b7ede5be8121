/*
 * Sets up the program's table cursors on two registered databases and wires the module's event
 * handlers to them. The constructor gives each cursor its table and index without opening it.
 * AnotarValores is reached through the reading services and adds missing values to a lookup table;
 * it opens the table first and closes it again when it was closed. CerrarTablas closes every
 * cursor in a fixed order before tables are created and on destruction, while changing the
 * template folder closes only the cursors on that base.
 */
#include "tables/DataMod.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"

namespace fs = std::filesystem;

std::int32_t EstructuraModificada = 0;

TDataMod::TDataMod(const fs::path& carpetaPrograma, Interlocutor& usuario)
    : m_carpeta(carpetaPrograma), m_usuario(usuario)
{
    FijarBaseDatos("Talvio", m_carpeta);
    FijarBaseDatos("TalvioPl", m_carpeta / "plantillas" / "general");
    // Each entry names a cursor, the registered base it reads, the table file and its index; an
    // empty index keeps record order. Several cursors share one file under different indexes, such
    // as prof.dbf by N and by ABREV.
    struct Vista { Cursor& tabla; const char* base; const char* archivo; const char* indice; };
    const Vista vistas[] = {
        {TablaNomAsg, "Talvio", "Nomasg.dbf", "N"},
        {TablaNomAsgList, "Talvio", "Nomasg.dbf", "N"},
        {TablaProf, "Talvio", "prof.dbf", "N"},
        {TablaProfList, "Talvio", "prof.dbf", "ABREV"},
        {TablaGrup, "Talvio", "grup.DBF", "N"},
        {TablaGrupList, "Talvio", "grup.DBF", "ABREV"},
        {TablaAula, "Talvio", "aula.DBF", "N"},
        {TablaAulaList, "Talvio", "aula.DBF", "ABREV"},
        {TablaAsig, "Talvio", "asig.dbf", "N"},
        {TablaAsigEstruct, "Talvio", "asig.DBF", "PROF"},
        {TablaAsigEditSes, "Talvio", "asig.DBF", "N"},
        {TablaAsigProf, "Talvio", "AsigProf.DBF", "N"},
        {TablaConex, "Talvio", "conex.dbf", "ABREV"},
        {TablaErrores, "Talvio", "errores.dbf", ""},
        {TablaTextosCelda, "Talvio", "textocel.dbf", "TEXTO"},
        {TablaDepart, "Talvio", "Depart.dbf", "DEP"},
        {TablaSoluc, "Talvio", "soluc.DBF", ""},
        {TablaSinColocar, "Talvio", "SinColoc.DBF", "NUM"},
        {TablaColocadas, "Talvio", "Coloc.DBF", "NUM"},
        {TablaFijas, "Talvio", "Fijas.DBF", "NUM"},
        {TablaMarcadas, "Talvio", "Marcadas.DBF", "NUM"},
        {TablaReasig, "Talvio", "Reasig.DBF", "NUM"},
        {TablaNoProhib, "Talvio", "noprohib.DBF", "NUM"},
        {TablaNoPref, "Talvio", "noprefer.DBF", "NUM"},
        {TablaNoAlter, "Talvio", "noalter.DBF", "NUM"},
        {TablaConfGen, "Talvio", "confgen.DBF", ""},
        {TablaProfTemp, "Talvio", "proftemp.dbf", "ABREV"},
        {TablaGrupTemp, "Talvio", "gruptemp.dbf", "ABREV"},
        {TablaAulaTemp, "Talvio", "aulatemp.dbf", "ABREV"},
        {TablaAsigTemp, "Talvio", "asigtemp.dbf", "N"},
        {TablaNomAsgPl, "TalvioPl", "NomAsgpl.dbf", "N"},
        {TablaNomAsgPlList, "TalvioPl", "NomAsgpl.dbf", "ABREV"},
        {TablaNivCurPl, "TalvioPl", "NivCurPl.dbf", "NIVCUR"},
        {TablaNivCurPlList, "TalvioPl", "NivCurPl.dbf", "NIVCUR"},
        {TablaAsigCurPl, "TalvioPl", "AsigCurPl.DBF", "NIVCUR"},
    };
    // Nothing is opened here: Abrir() later uses the base and file given to FijarTabla, and the
    // cursor keeps the index chosen.
    for (const Vista& vista : vistas) {
        vista.tabla.FijarTabla(vista.base, vista.archivo);
        vista.tabla.FijarIndice(vista.indice);
    }

    TablaNomAsg.AlNuevoRegistro = [this](Cursor& t) { TablaNomAsgNewRecord(t); };
    TablaProf.AlNuevoRegistro = [this](Cursor& t) { TablaProfNewRecord(t); };
    TablaGrup.AlNuevoRegistro = [this](Cursor& t) { TablaGrupNewRecord(t); };
    TablaAula.AlNuevoRegistro = [this](Cursor& t) { TablaAulaNewRecord(t); };
    TablaAsig.AlNuevoRegistro = [this](Cursor& t) { TablaAsigNewRecord(t); };
    TablaAsigEstruct.AlNuevoRegistro = [this](Cursor& t) { TablaAsigEstructNewRecord(t); };
    TablaAsigProf.AlNuevoRegistro = [this](Cursor& t) { TablaAsigProfNewRecord(t); };
    TablaNomAsgPl.AlNuevoRegistro = [this](Cursor& t) { TablaNomAsgPlNewRecord(t); };
    TablaAsigCurPl.AlNuevoRegistro = [this](Cursor& t) { TablaAsigCurPlNewRecord(t); };

    TablaNomAsg.AntesDeBorrar = [this](Cursor& t) { return TablaNomAsgBeforeDelete(t); };
    TablaProf.AntesDeBorrar = [this](Cursor& t) { return TablaProfBeforeDelete(t); };
    TablaGrup.AntesDeBorrar = [this](Cursor& t) { return TablaGrupBeforeDelete(t); };
    TablaAula.AntesDeBorrar = [this](Cursor& t) { return TablaAulaBeforeDelete(t); };
    TablaAsig.AntesDeBorrar = [this](Cursor& t) { return TablaAsigBeforeDelete(t); };
    // TablaAsigEstruct shares TablaAsig's delete check, so both views of the asig table answer a
    // deletion the same way.
    TablaAsigEstruct.AntesDeBorrar = [this](Cursor& t) { return TablaAsigBeforeDelete(t); };
    TablaAsigProf.AntesDeBorrar = [this](Cursor& t) { return TablaAsigProfBeforeDelete(t); };

    TablaNivCurPl.AntesDeGrabar = [this](Cursor& t) { return TablaNivCurPlBeforePost(t); };
    TablaNomAsgPl.AntesDeGrabar = [this](Cursor& t) { return TablaNomAsgPlBeforePost(t); };
    TablaAsigCurPl.AntesDeGrabar = [this](Cursor& t) { return TablaAsigCurPlBeforePost(t); };
    // The detail then shows only AsigCurPl records whose NIVCUR key equals the NivCurPl cursor's
    // current NIVCUR, and it follows that cursor's moves. For example, with the master on "1A"
    // only "1A" rows show.
    TablaAsigCurPl.FijarMaestro(&TablaNivCurPl, "NIVCUR");
}

TDataMod::~TDataMod()
{
    CerrarTablas();
}

ServiciosDatos TDataMod::ServiciosLectura()
{
    ServiciosDatos servicios;
    // Each service captures this, so it may be called only while the module exists.
    servicios.anotarDepartamentos = [this](const std::vector<std::string>& valores) {
        AnotarValores(TablaDepart, "DEP", valores);
    };
    servicios.anotarTextosCelda = [this](const std::vector<std::string>& valores) {
        AnotarValores(TablaTextosCelda, "TEXTO", valores);
    };
    return servicios;
}

void TDataMod::AnotarValores(Cursor& tabla, std::string_view campo,
                             const std::vector<std::string>& valores)
{
    // Remembers whether the caller had the table open, so it is closed again only when this call
    // opened it; when opening fails, the values are dropped without notice.
    const bool abierta = tabla.Abierto();
    if (!abierta && !tabla.Abrir())
        return;
    // The lookup needs the field as the active index. The caller's index name is saved and set
    // back afterwards, and an empty name brings back record order.
    const std::string indice = tabla.NombreIndice();
    tabla.FijarIndice(campo);
    // A value Buscar finds is skipped. A value it misses gets a new record holding only that
    // field, cut to the field's width and posted at once.
    for (const std::string& valor : valores)
        if (!tabla.Buscar(valor)) {
            tabla.Anadir();
            tabla.Escribir(campo, valor);
            tabla.Grabar();
        }
    tabla.FijarIndice(indice);
    if (!abierta)
        tabla.Cerrar();
}

std::vector<Cursor*> TDataMod::OrdenDeCierre()
{
    // Lists each of the 35 cursors the constructor sets up; NivCurPl comes before its detail
    // AsigCurPl.
    return {&TablaNomAsg,       &TablaProf,         &TablaGrup,        &TablaAula,
            &TablaNomAsgList,   &TablaProfList,     &TablaGrupList,    &TablaAulaList,
            &TablaAsig,         &TablaAsigProf,     &TablaAsigEstruct, &TablaErrores,
            &TablaConex,        &TablaTextosCelda,  &TablaDepart,      &TablaProfTemp,
            &TablaGrupTemp,     &TablaAulaTemp,     &TablaAsigTemp,    &TablaNomAsgPl,
            &TablaNivCurPl,     &TablaNivCurPlList, &TablaAsigCurPl,   &TablaNomAsgPlList,
            &TablaAsigEditSes,  &TablaSoluc,        &TablaSinColocar,  &TablaFijas,
            &TablaMarcadas,     &TablaReasig,       &TablaColocadas,   &TablaNoPref,
            &TablaNoProhib,     &TablaNoAlter,      &TablaConfGen};
}

void TDataMod::CerrarTablas()
{
    for (Cursor* tabla : OrdenDeCierre())
        tabla->Cerrar();
    // A new row of a closed view is nobody's any longer.
    FilasNuevas.clear();
}

int TDataMod::CrearTablas(Interlocutor& usuario)
{
    // Every cursor is closed before the tables are created in the program folder, and the answer
    // is that of the creation routine.
    CerrarTablas();
    return ::CrearTablas(m_carpeta, usuario);
}

void TDataMod::FijarCarpetaPlantillas(const fs::path& carpeta)
{
    // Only the five cursors on TalvioPl are closed. They keep their base and file names, so a
    // later Abrir() resolves TalvioPl to the new folder.
    for (Cursor* tabla : {&TablaNomAsgPl, &TablaNomAsgPlList, &TablaNivCurPl, &TablaNivCurPlList,
                          &TablaAsigCurPl})
        tabla->Cerrar();
    FijarBaseDatos("TalvioPl", carpeta);
}
