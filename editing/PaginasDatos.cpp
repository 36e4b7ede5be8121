#include "editing/PaginasDatos.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"

#include <algorithm>
#include <cstring>

bool AbrirTablasMarcoDatos(TDataMod& dm)
{
    bool bien = true;
    for (Cursor* tabla :
         {&dm.TablaNomAsg, &dm.TablaNomAsgList, &dm.TablaProf, &dm.TablaProfList, &dm.TablaGrup,
          &dm.TablaGrupList, &dm.TablaAula, &dm.TablaAulaList, &dm.TablaAsig, &dm.TablaAsigEstruct,
          &dm.TablaAsigProf, &dm.TablaConex, &dm.TablaDepart, &dm.TablaErrores})
        if (!tabla->Abierto() && !tabla->Abrir())
            bien = false;
    return bien;
}

int CopiaInicialMarcoDatos(TDataMod& dm, int direccion, const ServiciosMarcoDatos& servicios)
{
    int bien = AbrirTablasMarcoDatos(dm) ? 1 : 0;
    EstructuraModificada = 1;
    if (direccion == 0) {
        bien &= GrabarNomAsgEnTabla(dm);
        bien &= GrabarProfEnTabla(dm);
        bien &= GrabarGrupEnTabla(dm);
        bien &= GrabarAulaEnTabla(dm);
        bien &= GrabarAsigEnTabla(dm);
        bien &= GrabarAsigProfEnTabla(dm);
    } else {
        // The imported tables are read as they are: their checks would only
        // report what the second reading of the lines puts right.
        ComprobacionesActivas = false;
        bien &= LeerNomAsgDeTabla(dm, servicios);
        bien &= LeerProfDeTabla(dm, servicios);
        bien &= LeerGrupDeTabla(dm, servicios);
        bien &= LeerAulaDeTabla(dm, servicios);
        bien &= LeerAsigDeTabla(dm, servicios);
        ClavesPendientes = true;
        LlamarAsignarClaves(servicios);
        bien &= LeerNomAsgDeTabla(dm, servicios);
        bien &= LeerAsigDeTabla(dm, servicios);
    }
    VaciarErrores(dm, servicios);
    LlamarAjustarPanelSoluc(servicios);
    ComprobacionesActivas = true;
    return bien;
}

void GuardarComentariosDatos(std::string_view texto)
{
    if (!ComentariosDatos)
        return;
    std::memset(ComentariosDatos, 0, LongComentarios);
    const std::size_t n = std::min<std::size_t>(texto.size(), LongComentarioMemo);
    std::memcpy(ComentariosDatos, texto.data(), n);
}

int ValidarPagina(TDataMod& dm, PaginaMarco pagina, const ServiciosMarcoDatos& servicios,
                  std::string_view comentario)
{
    const int antes = HayErrores;
    auto lineas = [&] {
        LlamarAsignarClaves(servicios);
        CrearAsigProfIndet();
        LlamarComprobarAsig(servicios);
    };
    switch (pagina) {
    case PaginaMarco::NomAsg:
        LlamarComprobarNomAsg(servicios);
        break;
    case PaginaMarco::Profes:
    case PaginaMarco::Grupos:
    case PaginaMarco::Aulas:
        LlamarComprobarEntidades(servicios, pagina == PaginaMarco::Profes   ? "Prof"
                                            : pagina == PaginaMarco::Grupos ? "Grup"
                                                                            : "Aula");
        LlamarComprobarAsig(servicios);
        break;
    case PaginaMarco::PGA:
        GrabarAsigEnTabla(dm);
        lineas();
        break;
    case PaginaMarco::Asig:
    case PaginaMarco::Conex:
        lineas();
        break;
    case PaginaMarco::AsigProf:
        LlamarComprobarAsigProf(servicios);
        break;
    case PaginaMarco::Coment:
        GuardarComentariosDatos(comentario);
        break;
    case PaginaMarco::ResPref:
        break;
    }
    // Leaving a page is no edit: DatosModificados is left to the edits.
    if (EstructuraModificada)
        SolucionOrganizada = false;
    EstructuraModificada = 0;
    if (HayErrores != antes)
        LlamarAjustarPanelSoluc(servicios);
    return HayErrores;
}

int SalirDePagina(TDataMod& dm, PaginaMarco pagina, const ServiciosMarcoDatos& servicios,
                  std::string_view comentario)
{
    for (Cursor* tabla : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula,
                          &dm.TablaAsig, &dm.TablaAsigEstruct, &dm.TablaAsigProf}) {
        if (!tabla->Abierto() || tabla->Estado() == EstadoCursor::Navegando)
            continue;
        // A new row left without an abbreviation (the one an empty list
        // opens on) is dropped, not stored as a nameless record.
        const bool vacia = tabla->Estado() == EstadoCursor::Insertando && tabla->Campo("ABREV") >= 0
                           && tabla->Vacio("ABREV");
        if (vacia || !tabla->Grabar())
            tabla->CancelarEdicion();
    }
    VaciarErrores(dm, servicios);
    ValidarPagina(dm, pagina, servicios, comentario);
    LlamarAjustarPanelSoluc(servicios);
    return HayErrores;
}

int ComprobarTodo(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    VaciarErrores(dm, servicios);
    int suma = 0;
    LlamarComprobarNomAsg(servicios);
    suma += HayErrores;
    for (const char* tipo : {"Prof", "Grup", "Aula"}) {
        LlamarComprobarEntidades(servicios, tipo);
        suma += HayErrores;
    }
    LlamarComprobarAsig(servicios);
    suma += HayErrores;
    LlamarAsignarClaves(servicios);
    CrearAsigProfIndet();
    LlamarComprobarAsigProf(servicios);
    suma += HayErrores;
    if (suma) {
        HayErrores = 1;
        LlamarAjustarPanelSoluc(servicios);
    }
    return HayErrores;
}

void LeerTablasAMemoria(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                        std::string_view comentario)
{
    LeerNomAsgDeTabla(dm, servicios);
    LeerProfDeTabla(dm, servicios);
    LeerGrupDeTabla(dm, servicios);
    LeerAulaDeTabla(dm, servicios);
    LeerAsigDeTabla(dm, servicios);
    LeerAsigProfDeTabla(dm, servicios);
    GuardarComentariosDatos(comentario);
}

void VaciarErrores(TDataMod& dm, const ServiciosMarcoDatos& servicios)
{
    if (servicios.VaciarTablaErrores) {
        servicios.VaciarTablaErrores();
        return;
    }
    Cursor& tabla = dm.TablaErrores;
    if (tabla.Abierto() || tabla.Abrir())
        tabla.Vaciar();
    HayErrores = 0;
}

bool HayErroresEnTabla(TDataMod& dm)
{
    const TablaDatos* tabla = dm.TablaErrores.Tabla();
    const int campo = tabla ? tabla->Campo("LINEA") : -1;
    if (campo < 0)
        return false;
    for (int r = 0; r < tabla->NumFisicos(); ++r) {
        double linea = -1;
        if (!tabla->Borrado(r) && LeerNumero(tabla->Valor(r, campo), linea) && linea >= 0
            && tabla->Valor(r, campo).find_first_not_of(' ') != std::string_view::npos)
            return true;
    }
    return false;
}
