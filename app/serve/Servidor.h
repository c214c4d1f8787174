#pragma once
// The local web host of the screens: serves the pages and a JSON API over the registered screens, a
// screen session per open screen (the model, its own database attachment, its executions), to the
// browser of the machine it runs on. Every API request needs the token it prints at start.
#include <chrono>
#include <memory>
#include <string>

namespace folha::serve {

struct OpcoesServidor {
    std::string banco;                            //!< the database each session attaches to
    std::string endereco = "127.0.0.1";           //!< where it listens (also ::1 when this is the loopback)
    int porta = 0;                                //!< 0: any free port
    std::string pastaWeb;                         //!< the pages (app/web)
    std::string token;                            //!< empty: a new random one
    std::chrono::seconds ociosidade{15 * 60};     //!< a session idle this long is closed, nothing stored
    std::chrono::milliseconds esperaComando{300}; //!< how long a command's answer waits for it to stop
    int maxSessoes = 64;
    bool registraAcessos = false; //!< one line per request on stderr (method, path, status; never the query)
};

class Servidor {
public:
    explicit Servidor(OpcoesServidor prOpcoes);
    ~Servidor();
    Servidor(const Servidor &) = delete;
    Servidor &operator=(const Servidor &) = delete;

    //! Binds the port and starts serving on threads of its own; EDadosInvalidos when the port is taken
    //! or the address is not this machine's.
    void Inicia();
    //! Stops listening, cancels the executions (each question answered "cancel") and closes every
    //! session without storing; returns when all is closed. Called again, does nothing.
    void Para();
    int Porta() const;
    const std::string &Token() const;
    //! "http://127.0.0.1:PORT".
    std::string Origem() const;
    //! Open screen sessions.
    int Sessoes() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

//! 32 random bytes from the system's generator, as 64 hexadecimal digits.
std::string NovoToken();

//! Whether two texts are equal, in a time that does not depend on where they differ.
bool IguaisTempoConstante(const std::string &a, const std::string &b);

} // namespace folha::serve
