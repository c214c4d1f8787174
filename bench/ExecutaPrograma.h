#pragma once
// The built program run as a user runs it, in a child process, measured from wait4: wall time, CPU of every
// thread and peak resident memory.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace folha::bench {

struct Medida {
    double parede = 0, cpu = 0;
    long pico_mb = 0;
    int saida = -1; //!< exit code, or 128 + the signal that ended it
};

//! Runs the program with `args`, its standard output into `saida` (its errors into `erros`); with
//! `tempos` the commands that time their phases print them (FOLHA_TEMPOS).
inline Medida Executa(const std::vector<std::string> &args, const std::string &saida,
                      const std::string &erros = "/dev/null", bool tempos = false) {
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t filho = fork();
    if (filho == 0) {
        const int out = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (tempos)
            setenv("FOLHA_TEMPOS", "1", 1);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int estado = 0;
    rusage uso{};
    wait4(filho, &estado, 0, &uso);
    Medida m;
    m.parede = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.cpu = uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    m.pico_mb = uso.ru_maxrss / 1024;
    m.saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return m;
}

} // namespace folha::bench
