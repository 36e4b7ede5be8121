#pragma once

// A cursor over a shared table: the program's view of one table component.
// It walks the records in the order of its active index (record order when
// none), limited by a range on that index, by a master cursor's current value
// (master-detail) and by a filter predicate; it edits one record at a time
// in a buffer and posts it in place. Its events are those of a data-aware
// table: new record, before post, before delete, data change at every field
// write and after scroll.

#include "tables/TablaDatos.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class EstadoCursor { Cerrado, Navegando, Editando, Insertando };

// Read access to one record, as a filter sees it.
class FilaTabla
{
public:
    FilaTabla(const TablaDatos& tabla, int registro) : m_tabla(tabla), m_registro(registro) {}
    // The field's text up to its first zero byte, without trailing blanks;
    // empty for an unknown field.
    std::string Texto(std::string_view campo) const;
    double Numero(std::string_view campo) const;

private:
    const TablaDatos& m_tabla;
    int m_registro;
};

class Cursor
{
public:
    // How a view (a grid) is told of a change: the row of a record, or -1
    // when it must read everything again.
    using AvisoVista = std::function<void(int fila)>;

    Cursor() = default;
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Opens the table nombre of the database (a registered name or a folder);
    // false when the file is missing or unreadable. Keeps the index chosen.
    bool Abrir(std::string_view baseDatos, std::string_view nombre);
    bool AbrirArchivo(const std::filesystem::path& archivo);
    void Cerrar();
    bool Abierto() const { return m_tabla != nullptr; }
    EstadoCursor Estado() const { return m_estado; }
    TablaDatos* Tabla() const { return m_tabla.get(); }
    // Base data and table name given at opening (kept after closing).
    const std::string& BaseDatos() const { return m_baseDatos; }
    const std::string& NombreTabla() const { return m_nombre; }
    void FijarTabla(std::string_view baseDatos, std::string_view nombre);
    bool Abrir() { return Abrir(m_baseDatos, m_nombre); }

    // Active index by name ("" for record order); false when the table has
    // no such field or compound index (the order then stays).
    bool FijarIndice(std::string_view nombre);
    const std::string& NombreIndice() const { return m_nombreIndice; }

    // Navigation. Each fires after-scroll and data change.
    void Primero();
    void Ultimo();
    void Siguiente();
    void Anterior();
    int Mover(int n); // answers how many rows it moved
    bool IrAFila(int fila);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int Cuenta();       // rows of the view (range, master and filter applied)
    int Fila();         // row of the current record, -1 when none
    int NumeroRegistro() const { return m_registro; } // physical, -1 none
    int Marca() const { return m_registro; }
    bool IrAMarca(int marca);
    // The record number at a row of the view, -1 outside.
    int RegistroDeFila(int fila);

    // Buscar finds a record whose key on the active index equals clave (a
    // text key padded with blanks to the key's width); false, leaving the
    // position as it was, when there is none. BuscarCercano goes to the
    // first record whose key is not below clave (the last when none).
    bool Buscar(std::string_view clave);
    bool Buscar(double clave);
    void BuscarCercano(std::string_view clave);
    // Range of keys on the active index, both ends included.
    void FijarRango(std::string_view desde, std::string_view hasta);
    void QuitarRango();
    // Shows only the records whose key on the active index equals the
    // master's current value of campoMaestro; follows the master's moves.
    void FijarMaestro(Cursor* maestro, std::string_view campoMaestro);
    void QuitarMaestro();
    void FijarFiltro(std::function<bool(const FilaTabla&)> filtro);
    void QuitarFiltro();

    // Editing.
    void Anadir();           // starts a new record; fires new record
    void Insertar() { Anadir(); }
    // Starts a new record as Anadir does, but the views show it before the
    // current record (at the end when there is none).
    void InsertarAntes();
    void Abandonar();        // from the new-record event: drop the new record
    // The row of the view where the record being inserted shows; -1 when
    // none is.
    int FilaNueva();
    // What the new-record event wrote is the new record's start, not the
    // user's input: Modificado() is false until a field is written after
    // it. TomarDefectos makes the values written so far count the same.
    void TomarDefectos() { m_modificado = false; }
    // Leaves editing before a move: a record edited, or a new one written
    // into, is posted; a new record holding only its start is dropped.
    // false when the post failed (the cursor then stays where it is).
    bool TerminarEdicion();
    bool Editar();
    bool Grabar();           // fires before post; false when cancelled or failed
    void CancelarEdicion();
    bool Borrar();           // fires before delete; false when refused or failed
    void Refrescar();
    bool Volcar();
    bool Vaciar();           // removes every record, firing no event
    // Writes texto into field campo of each of registros as Escribir and
    // Grabar would, one record after another (before post asked of each),
    // but with one write of the table: every record changes or none. Then
    // each record in turn is made current, without a scroll event, and its
    // data-change event fired for campo, as at a field write, so that the
    // handlers keep what depends on the field in step; a value a handler
    // writes back is posted. The views are told once, and the cursor ends
    // on the last record written. Answers the records written; -1, changing
    // nothing, when a record or the value is refused or the write fails.
    int EscribirVarios(const std::vector<int>& registros, int campo, std::string_view texto);
    bool Modificado() const { return m_modificado; }
    // The bytes of the current record as the table stores them (the buffer
    // while editing or inserting); empty when nothing is current.
    std::string RegistroActual() const;

    // Fields of the current record (or of the buffer while editing). Texto
    // is a field's text up to its first zero byte, without trailing blanks
    // (and, for a number, without leading ones); Crudo its bytes as stored.
    int Campo(std::string_view nombre) const;
    std::string Texto(std::string_view campo) const;
    std::string Texto(int campo) const;
    std::string_view Crudo(int campo) const;
    double Numero(std::string_view campo) const;
    int Entero(std::string_view campo) const;
    bool Vacio(std::string_view campo) const;
    // Writes a field (starting an edit when browsing); fires data change.
    // A text longer than the field is cut; a number field takes a number
    // written with '.' or ',' or a blank text. false when the field is
    // unknown, the value is not a number or has no room, or nothing is current.
    bool Escribir(std::string_view campo, std::string_view texto);
    bool Escribir(int campo, std::string_view texto);
    bool EscribirNumero(std::string_view campo, double valor);

    // Views' suspension: while suspended the data-change event, the views
    // and the details are not told; resuming tells them once.
    void Suspender();
    void Reanudar();
    bool Suspendido() const { return m_suspendido > 0; }

    int AnadirVista(AvisoVista aviso);
    void QuitarVista(int id);

    std::function<void(Cursor&)> AlNuevoRegistro;
    std::function<bool(Cursor&)> AntesDeGrabar;
    std::function<bool(Cursor&)> AntesDeBorrar;
    std::function<void(Cursor&, int campo)> AlCambiarDato; // campo -1: scroll or post
    std::function<void(Cursor&)> DespuesDeDesplazar;

private:
    void Nuevo(bool antes);
    void Reconstruir(bool forzar = false);
    void Recolocar();
    bool TomarAnadido(int registro);
    void Situar(int fila);
    void Desplazado();
    void CambioDeTabla(int registro);
    void AvisarVistas(int fila);
    void AvisarDato(int campo);
    void MaestroMovido();
    bool Limites(std::string& desde, std::string& hasta, double& d, double& h) const;

    std::string m_baseDatos;
    std::string m_nombre;
    std::shared_ptr<TablaDatos> m_tabla;
    int m_suscripcion = 0;
    EstadoCursor m_estado = EstadoCursor::Cerrado;
    std::string m_nombreIndice;
    const Indice* m_indice = nullptr;

    std::vector<int> m_filas; // record numbers of the view, in order
    std::uint64_t m_versionFilas = 0; // the table's version and record count
    int m_fisicosFilas = 0;           // that m_filas stands for
    bool m_vistaSucia = true;
    int m_registro = -1;
    int m_fila = -1;
    bool m_eof = true;
    bool m_bof = true;

    bool m_hayRango = false;
    std::string m_desde;
    std::string m_hasta;
    Cursor* m_maestro = nullptr;
    std::string m_campoMaestro;
    std::string m_claveMaestro; // the master's value the view was built for
    std::vector<Cursor*> m_detalles;
    std::function<bool(const FilaTabla&)> m_filtro;

    std::string m_buffer;
    bool m_modificado = false;
    bool m_abandonar = false;
    bool m_antes = false; // the new record shows before the current one
    int m_suspendido = 0;
    int m_siguienteVista = 1;
    std::vector<std::pair<int, AvisoVista>> m_vistas;
};
