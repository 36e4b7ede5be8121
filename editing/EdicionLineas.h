#pragma once

// The row commands of the data frame: cut, copy, paste and delete of the
// selected rows, insert of an empty row, delete of the current row with
// later recovery, and which of them are available. Rows cut, copied or
// deleted go to the deposit, the scratch table deposito.dbf in the folder of
// the table being edited, which takes that table's structure; a paste or a
// recovery needs a deposit of the same structure.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Cursor;
class Interlocutor;
class TDataMod;
struct DefCampo;

// Which row commands are available, in the frame and in the main window.
struct MenusEdicion
{
    bool Cortar = false;
    bool Copiar = false;
    bool Pegar = false;
    bool Borrar = false;
    bool Insertar = false;
    bool SuprimirLinea = false;
    bool RecuperarLinea = false;
    bool Buscar = false;
    bool Filtro = false;

    bool operator==(const MenusEdicion&) const = default;
};

// Whether two field lists differ for the deposit: in count, or in a
// field's kind, or in the size of a text field (the size of other kinds
// does not count).
bool CamposDistintos(const std::vector<DefCampo>& a, const std::vector<DefCampo>& b);

class EdicionLineas
{
public:
    // dm and usuario (who is told of a paste or recovery that could not be
    // written) must outlive the object.
    EdicionLineas(TDataMod& dm, Interlocutor& usuario);
    ~EdicionLineas();
    EdicionLineas(const EdicionLineas&) = delete;
    EdicionLineas& operator=(const EdicionLineas&) = delete;

    // The table the commands act on (TablaActual; null on a page without
    // grid). Changing it empties the selection.
    void FijarTabla(Cursor* tabla);
    Cursor* Tabla() const { return m_tabla; }

    // The selection: record numbers of the table, in the order chosen.
    const std::vector<int>& Seleccion() const { return m_seleccion; }
    bool Seleccionado(int registro) const;
    // Ctrl+click: the record joins the selection, or leaves it.
    void AlternarSeleccion(int registro);
    // Shift+click: when the lowest selected record (in the table's order)
    // lies before registro, every record from it to registro is selected;
    // else, when the highest lies after it, every record from registro to
    // it. Nothing changes with an empty selection.
    void ExtenderSeleccion(int registro);
    void VaciarSeleccion();
    // Cut, copy and delete follow the selection (after a click or a key).
    void AjustarSeleccion();

    // The deposit: emptied, with the structure of the table; false when it
    // cannot be made (the deposit is then closed).
    bool AbrirDeposito();
    // Nonzero when the deposit (on disk) differs in structure from the
    // table, or either is missing.
    int DepositoDistinto();
    // Records now held by the deposit (0 when it cannot be read).
    int RegistrosDeposito();

    // The commands. Each leaves the table and the model as they were when a
    // write fails; a paste or recovery then tells the user once.
    void CortarSeleccion();
    void CopiarSeleccion();
    void PegarSeleccion();
    void BorrarSeleccion();
    // A new row before the current one, with its display number.
    void InsertarLinea();
    void SuprimirLinea();
    void RecuperarLinea();

    // Every row command, find and filter disabled.
    void DesactivarMenusEdicion();
    // A page with a grid is shown: delete line, insert and find available,
    // the rest disabled; filter only on the assignment lines.
    void PaginaConRejilla(bool filtro);
    const MenusEdicion& Menus() const { return m_menus; }
    // Sets which commands are available (entering and leaving the grids of
    // lines under a teacher, group, room or connection).
    void FijarMenus(const MenusEdicion& menus);

    // Told after every change of the available commands.
    std::function<void(const MenusEdicion&)> AlCambiarMenus;
    // Run after a line deletion or recovery on the connections page (keys
    // and the distribution panel).
    std::function<void()> TrasCambioConexiones;
    bool PaginaConexiones = false;
    // The lines page: a row inserted there is typed from its building
    // column (the frame moves there).
    std::function<void()> TrasInsertar;

private:
    // The tables whose rows have a slot of the model, named by their ID.
    enum class Clase { Otra, NomAsg, Asig, AsigProf, Prof, Grup, Aula };
    Clase ClaseTabla() const;
    std::vector<DefCampo> CamposTabla() const;
    // The deposit's file path; empty without a table.
    std::string RutaDeposito() const;
    bool AbrirCursorDeposito();
    // Whether there is an open table to act on.
    bool TablaAbierta() const;
    // The table's pending edit posted (a new row nothing was typed into is
    // dropped); false when the post failed, and the command that asked does
    // nothing.
    bool GrabarPendiente();
    // The deposit's rows for a paste (todas) or a recovery (the first row),
    // read from the disk again; false, with no rows, when it has none to
    // give or the table is not open with no pending edit. A deposit that is
    // missing, empty or of another structure gives none and says nothing (a
    // cut on another page leaves one). One that is not a plain file (a FIFO
    // is never opened), whose header does not hold, or, for a paste, that
    // holds more rows than the table has free slots, gives none and the user
    // is told.
    bool LeerDeposito(std::vector<std::vector<std::string>>& filas, bool todas);
    // Free slots of the table's array; -1 for a table without slots.
    int SlotsLibres() const;
    // The text of column N of the current row; empty without one.
    std::string NumeroActual() const;
    // Appends the table's current record to the deposit; false on failure.
    bool Depositar();
    // Undoes a cut or delete that failed half-way: the rows filas[0..hasta)
    // were deleted and come back; they and the row of record fallido, which
    // stayed, are read into their slots again; the data's modified flag is
    // put back to modificados, as it was before the failed operation (the
    // delete handler marks the data changed).
    void Restaurar(const std::vector<std::vector<std::string>>& filas, int hasta, int fallido,
                   bool modificados);
    // The size of the array the table's rows read into (0 for a table
    // without slots), and whether its slot s is free.
    int Capacidad() const;
    bool SlotLibre(int s) const;
    // The current row of the table read into the model slot its ID names.
    void LeerEnSlot();
    // A deleted row's slot freed, as the before-delete handlers do.
    void LiberarSlot(int slot);
    // The rows guardadas (field values) appended to the table as new rows
    // numbered n, each with a free slot as its ID (its own slot when
    // mismoSlot and free), read into the model; rows that need a switch of
    // the data set (an undetermined teacher or room, a flexible connection,
    // half hours, conditions) turn it on. All or nothing: false, with table
    // and model as they were, when the free slots do not suffice, or when a
    // row cannot be written (the user is then told: of the field and value
    // the table does not take, or of the write that failed).
    bool Insertar(const std::vector<std::vector<std::string>>& guardadas, const std::string& n,
                  bool mismoSlot);
    void Avisar();

    TDataMod& m_dm;
    Interlocutor& m_usuario;
    Cursor* m_tabla = nullptr;
    std::unique_ptr<Cursor> m_deposito;
    std::vector<int> m_seleccion;
    MenusEdicion m_menus;
};
