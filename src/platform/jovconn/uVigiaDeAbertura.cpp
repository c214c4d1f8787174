#include "platform/jovconn/uVigiaDeAbertura.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/FalhaDoBanco.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace folha {

TVigiaDeAbertura::TVigiaDeAbertura(std::chrono::milliseconds prEspera, std::function<void()> prAoEsgotar) {
    vigia_ = std::thread([this, prEspera, aoEsgotar = std::move(prAoEsgotar)] {
        std::unique_lock<std::mutex> trava(mutex_);
        if (!fim_.wait_for(trava, prEspera, [this] { return aberto_; }))
            aoEsgotar();
    });
}

TVigiaDeAbertura::~TVigiaDeAbertura() {
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        aberto_ = true;
    }
    fim_.notify_one();
    vigia_.join();
}

std::chrono::milliseconds EsperaPorAbertura() {
    const char *valor = std::getenv("FOLHA_ESPERA_ABERTURA");
    if (!valor || !*valor)
        return std::chrono::seconds(120 + EsperaPorBloqueio());
    char *fim = nullptr;
    errno = 0;
    const long segundos = std::strtol(valor, &fim, 10);
    if (errno || *fim || !std::isdigit((unsigned char)*valor) || segundos < 1 || segundos > 86400)
        throw EDadosInvalidos("FOLHA_ESPERA_ABERTURA deve ser um número de segundos de 1 a 86400, não \"" +
                              std::string(valor) + "\".");
    return std::chrono::seconds(segundos);
}

std::string MensagemAberturaPresa(const std::string &prBanco, std::chrono::milliseconds prEspera) {
    const char *lock = std::getenv("FIREBIRD_LOCK");
    const std::string pasta = lock && *lock ? lock : "/tmp/firebird";
    return "O Firebird não abriu o banco de dados " + prBanco + " em " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(prEspera).count()) +
           " s. Um programa do Firebird encerrado à força (kill -9) pode ter deixado preso o travamento da pasta " +
           pasta + " (fb_user_mapping): feche os programas que usam o Firebird nesta máquina, apague os arquivos " +
           "dessa pasta e rode de novo. Nada foi feito.";
}

TVigiaDeAbertura VigiaAbertura(const std::string &prBanco) {
    const std::chrono::milliseconds espera = EsperaPorAbertura();
    return TVigiaDeAbertura(espera, [prBanco, espera] {
        // The engine's thread holds no lock of ours and cannot be freed: the program ends here, at once.
        const std::string texto = "folha: " + MensagemAberturaPresa(prBanco, espera) + "\n";
        if (write(STDERR_FILENO, texto.data(), texto.size()) < 0) {
        }
        _exit(1);
    });
}

} // namespace folha
