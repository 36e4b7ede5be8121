#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class Interlocutor;
class TDataMod;
struct ServiciosMarcoDatos;
namespace Ui {
class TFormDistriConex;
}

// The grid of one connection's sessions: one row of 9 by 9 pixel cells per
// member line under a heading row of blocks, 2-pixel grid lines; the parts
// of one session joined over the lines.
class RejillaConex : public QWidget
{
public:
    explicit RejillaConex(QWidget* padre = nullptr);
    // Shows connection n (0 none) over filas rows and columnas columns.
    void Fijar(int n, int filas, int columnas);
    int Conexion() const { return m_conexion; }
    int Filas() const { return m_filas; }
    int Columnas() const { return m_columnas; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int m_conexion = 0;
    int m_filas = 0;
    int m_columnas = 0;
};

// The connection distribution panel, docked beside the data frame on the
// connections page: the grid of the connection under the connections
// grid's cursor, its rebuild ("Actualizar/Primera"), the next arrangement
// of a flexible connection ("Otra combinación") and its colours ("Color").
class TFormDistriConex : public QWidget
{
public:
    // dm, servicios and usuario must outlive the panel.
    TFormDistriConex(TDataMod& dm, const ServiciosMarcoDatos& servicios, Interlocutor& usuario,
                     QWidget* padre = nullptr);
    ~TFormDistriConex() override;

    // Shows the connection of the connections table's current record:
    // "Otra combinación" only for a flexible one, its colours in the
    // samples, its grid sized to its rows and used columns.
    void Mostrar();
    // Told whether the connection shown is flexible (-1: none shown), for
    // the data frame's label over the connection's lines.
    std::function<void(int flexible)> AlMostrarConexion;

    void BActDistribSesClick();
    void BOtraClick();
    void BColorConexClick();
    RejillaConex* Rejilla() const;

private:
    std::unique_ptr<Ui::TFormDistriConex> m_ui;
    TDataMod& m_dm;
    const ServiciosMarcoDatos& m_servicios;
    Interlocutor& m_usuario;
};
