#pragma once
// A watch over the opening of a database. The embedded engine can hang for good at an attach when a
// process killed at the wrong moment left a mutex of its lock directory held (`fb_user_mapping`): no
// error comes, and the program would wait without a word. Past its wait, the watch acts instead.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace folha {

class TVigiaDeAbertura {
public:
    //! Watches until destroyed; runs `prAoEsgotar` if that takes longer than `prEspera`.
    TVigiaDeAbertura(std::chrono::milliseconds prEspera, std::function<void()> prAoEsgotar);
    ~TVigiaDeAbertura();
    TVigiaDeAbertura(const TVigiaDeAbertura &) = delete;
    TVigiaDeAbertura &operator=(const TVigiaDeAbertura &) = delete;

private:
    std::mutex mutex_;
    std::condition_variable fim_;
    bool aberto_ = false;
    std::thread vigia_;
};

//! The wait for an attach: FOLHA_ESPERA_ABERTURA seconds (1 to 86400), else two minutes more than the
//! lock wait. A bad value is refused (EDadosInvalidos).
std::chrono::milliseconds EsperaPorAbertura();

//! What the user reads when the engine did not open the database in time, naming the lock directory.
std::string MensagemAberturaPresa(const std::string &prBanco, std::chrono::milliseconds prEspera);

//! The watch the connections use: past the wait it tells the user on stderr and ends the program
//! (exit code 1), since the engine's thread cannot be freed.
TVigiaDeAbertura VigiaAbertura(const std::string &prBanco);

} // namespace folha
