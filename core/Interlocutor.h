#pragma once

// How logic asks and tells the user. The Qt layer implements it, tests script
// it, and the headless runner prints or ignores what it is told.

#include <string>
#include <string_view>

enum class Titulo { Atencion, Advertencia, Informacion };
enum class Respuesta { Si, No, Cancelar };

// Texts are Windows-1252 and already translated.
class Interlocutor
{
public:
    virtual ~Interlocutor() = default;
    virtual void Avisar(Titulo titulo, std::string_view texto) = 0;
    // A notice under the exclamation icon instead of the one of its caption
    // (a memory failure, a key that already exists). Users without icons
    // take it as Avisar.
    virtual void AvisarExclamacion(Titulo titulo, std::string_view texto) { Avisar(titulo, texto); }
    virtual Respuesta Preguntar(std::string_view texto) = 0; // Yes / No / Cancel
    // A question with the buttons Yes and No only, under the caption titulo;
    // answers Si or No. Without its own box a Cancel counts as No.
    virtual Respuesta PreguntarSiNo(Titulo titulo, std::string_view texto)
    {
        (void)titulo;
        return Preguntar(texto) == Respuesta::Si ? Respuesta::Si : Respuesta::No;
    }
    virtual void Estado(std::string_view texto) = 0;         // status line
    virtual void Ocupado(bool ocupado) = 0;                  // busy cursor
    virtual void Progreso(int hecho, int total) = 0;
    virtual void Sondear() = 0; // lets the user press Stop; the caller then reads the stop state
    // A notice the user accepts (OK) or declines (Cancel): true for OK.
    // Users without a dialogue of their own take it as a question.
    virtual bool Confirmar(std::string_view texto) { return Preguntar(texto) == Respuesta::Si; }
    // The room for a session whose room is a pattern: motivo says why one is
    // needed, lista the free rooms (or that none is free, hayAulas false);
    // aula comes with the room assigned so far and takes the name typed.
    // False when the user cancelled; users without a dialogue cancel.
    virtual bool ElegirAula(std::string_view motivo, std::string_view lista, bool hayAulas,
                            std::string& aula)
    {
        (void)motivo, (void)lista, (void)hayAulas, (void)aula;
        return false;
    }
};

// Sets the busy cursor for its lifetime, so every return path restores it.
class MientrasOcupado
{
public:
    explicit MientrasOcupado(Interlocutor& usuario) : m_usuario(usuario) { m_usuario.Ocupado(true); }
    ~MientrasOcupado() { m_usuario.Ocupado(false); }
    MientrasOcupado(const MientrasOcupado&) = delete;
    MientrasOcupado& operator=(const MientrasOcupado&) = delete;

private:
    Interlocutor& m_usuario;
};

// Tells nothing and answers every question with a fixed answer: for headless
// runs and for tests that do not look at the dialogue.
class InterlocutorMudo : public Interlocutor
{
public:
    explicit InterlocutorMudo(Respuesta respuesta = Respuesta::No) : m_respuesta(respuesta) {}
    void Avisar(Titulo, std::string_view) override {}
    Respuesta Preguntar(std::string_view) override { return m_respuesta; }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}

private:
    Respuesta m_respuesta;
};
