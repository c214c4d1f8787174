#pragma once
// The demo database in a file of the benchmark's own (/tmp, named after the benchmark and the process),
// the process's connection while it lives, removed at the end (kept with FOLHA_BENCH_MANTEM_BANCO, to
// compare what runs stored).
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace folha::bench {

struct BancoDemo {
    std::string path;
    std::unique_ptr<TConexao> con;
    explicit BancoDemo(const std::string &nome)
        : path("/tmp/folha-bench-" + nome + "-" + std::to_string(::getpid()) + ".fdb") {
        CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
        con = TConexao::Abrir(path);
        SetConexaoAtual(con.get());
    }
    ~BancoDemo() {
        SetConexaoAtual(nullptr);
        con.reset();
        if (!std::getenv("FOLHA_BENCH_MANTEM_BANCO"))
            std::remove(path.c_str());
        else
            std::printf("banco mantido: %s\n", path.c_str());
        std::fflush(stdout); // a measuring child ends with _exit
    }
    BancoDemo(const BancoDemo &) = delete;
    BancoDemo &operator=(const BancoDemo &) = delete;
};

} // namespace folha::bench
