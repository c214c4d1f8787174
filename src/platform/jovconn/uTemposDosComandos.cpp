#include "platform/jovconn/uTemposDosComandos.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace folha {

namespace tempos_comandos {

namespace {

struct TSoma {
    long long vezes = 0;
    long long nanos = 0;
    long long linhas = 0;
};

const char *Arquivo() {
    static const char *const arquivo = [] {
        const char *a = std::getenv("FOLHA_SQL_TEMPOS");
        return a && *a ? a : nullptr;
    }();
    return arquivo;
}

long long Agora() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

//! The statement's first word in lower case: what kind of work it is.
std::string Tipo(const std::string &sql) {
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    std::string tipo;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
        tipo += char(std::tolower(static_cast<unsigned char>(sql[i++])));
    return tipo.empty() ? "?" : tipo;
}

std::string NumaLinha(std::string sql) {
    std::replace(sql.begin(), sql.end(), '\n', ' ');
    std::replace(sql.begin(), sql.end(), '\r', ' ');
    return sql;
}

void Escreve(std::FILE *f, const TSoma &s, const std::string &nome) {
    std::fprintf(f, "%10.3f s %10lld vezes %11lld linhas  %s\n", s.nanos / 1e9, s.vezes, s.linhas, nome.c_str());
}

class TRegistro {
public:
    ~TRegistro() { Grava(); }

    void Soma(const std::string &sql, long long nanos, size_t linhas) {
        const std::lock_guard<std::mutex> guarda(trava_);
        TSoma &s = somas_[sql];
        ++s.vezes;
        s.nanos += nanos;
        s.linhas += static_cast<long long>(linhas);
    }

    void Zera() {
        const std::lock_guard<std::mutex> guarda(trava_);
        somas_.clear();
    }

    std::map<std::string, double> SegundosPorTipo() {
        const std::lock_guard<std::mutex> guarda(trava_);
        std::map<std::string, double> r;
        for (const auto &[tipo, s] : PorTipo())
            r[tipo] = s.nanos / 1e9;
        return r;
    }

    void Grava() {
        const std::lock_guard<std::mutex> guarda(trava_);
        std::FILE *f = std::fopen(Arquivo(), "w");
        if (!f)
            return;
        const std::map<std::string, TSoma> porTipo = PorTipo();
        TSoma total;
        for (const auto &[tipo, s] : porTipo)
            Acumula(total, s);
        std::vector<std::pair<const std::string *, const TSoma *>> lista;
        for (const auto &[sql, s] : somas_)
            lista.emplace_back(&sql, &s);
        std::sort(lista.begin(), lista.end(),
                  [](const auto &a, const auto &b) { return a.second->nanos > b.second->nanos; });
        Escreve(f, total, "(todos)");
        for (const auto &[tipo, s] : porTipo)
            Escreve(f, s, "(" + tipo + ")");
        std::fputc('\n', f);
        for (const auto &[sql, s] : lista)
            Escreve(f, *s, NumaLinha(*sql));
        std::fclose(f);
    }

private:
    static void Acumula(TSoma &prSoma, const TSoma &prMais) {
        prSoma.vezes += prMais.vezes;
        prSoma.nanos += prMais.nanos;
        prSoma.linhas += prMais.linhas;
    }
    //! The statements' sums by kind (with the lock held).
    std::map<std::string, TSoma> PorTipo() const {
        std::map<std::string, TSoma> porTipo;
        for (const auto &[sql, s] : somas_)
            Acumula(porTipo[Tipo(sql)], s);
        return porTipo;
    }

    std::mutex trava_;
    std::map<std::string, TSoma> somas_;
};

TRegistro &Registro() {
    static TRegistro registro;
    return registro;
}

} // namespace

bool Ligado() { return Arquivo() != nullptr; }

TMedida::TMedida(const std::string &sql) {
    if (!Ligado())
        return;
    Registro(); // built before the first measure ends, so that it is written after it at exit
    sql_ = &sql;
    inicio_ = Agora();
}

TMedida::~TMedida() {
    if (sql_)
        Registro().Soma(*sql_, Agora() - inicio_, linhas_);
}

void Zera() {
    if (Ligado())
        Registro().Zera();
}

void Grava() {
    if (Ligado())
        Registro().Grava();
}

std::map<std::string, double> SegundosPorTipo() {
    return Ligado() ? Registro().SegundosPorTipo() : std::map<std::string, double>{};
}

} // namespace tempos_comandos

} // namespace folha
