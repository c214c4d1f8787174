#pragma once
// The plain writer every payroll benchmark measures its run against: the rows the run stored (in every
// table it wrote into: headers, items with their formula texts, details, bases, ledger entries and their
// links...), read back from the database and written again by a plain prepared insert loop with the same
// statement shapes, in the run's batches and transactions and with its number of threads, each with its own
// attachment and its contiguous share of the employees, into a copy of the database taken just before the
// run, so that the writer finds the tables as the run found them.
//
//   bench::AntesDoCalculo antes(con, path);   // before the timed run (closes and reopens `con`)
//   ... the run ...
//   const bench::Simples s = bench::InsercaoSimples(con, antes, trabalhadores, lote, gravados);
//
// The run's rows are the rows whose database keys were not in their tables before it (a run that only
// updates rows, such as a recalculation, stores nothing new here).
#include "GeradorColaboradores.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace folha::bench {

inline double Agora() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

//! CPU seconds of the process so far (all threads: workers and the database engine's own).
inline double TempoCPU() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

//! The user tables of the database (not views).
inline std::vector<std::string> TabelasDoBanco(TConexao &con) {
    std::vector<std::string> tabelas;
    for (const auto &r : con.Query("select trim(rdb$relation_name) from rdb$relations where "
                                   "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null order by 1")
                             .rows)
        tabelas.push_back(r[0].AsString());
    return tabelas;
}

//! A row's database key as a number, from its eight bytes (the connection reads fixed text trimmed).
inline std::string ChaveDaLinha() {
    std::string k[2];
    for (int metade = 0; metade < 2; ++metade)
        for (int b = 0; b < 4; ++b)
            k[metade] += std::string(b ? " + " : "") + "cast(ascii_val(substring(rdb$db_key from " +
                         std::to_string(1 + 4 * metade + b) + " for 1)) as bigint) * " + std::to_string(1LL << (8 * b));
    return k[0] + ", " + k[1];
}

inline uint64_t Chave(const std::vector<Variant> &r) {
    return (uint64_t(r[0].AsInt64()) << 32) | uint64_t(r[1].AsInt64());
}

//! What the database held before the run: the keys of every table's rows, and a copy of the database file.
struct AntesDoCalculo {
    std::string copia;                                   //!< the database as the run found it
    std::map<std::string, std::vector<uint64_t>> chaves; //!< sorted, by table

    //! Takes the keys through `con`, then closes it, copies the file and opens it again (the current
    //! connection, when it was).
    AntesDoCalculo(std::unique_ptr<TConexao> &con, const std::string &banco) : copia(banco + ".simples.fdb") {
        for (const std::string &t : TabelasDoBanco(*con)) {
            std::vector<uint64_t> &k = chaves[t];
            for (const auto &r : con->Query("select " + ChaveDaLinha() + " from " + t).rows)
                k.push_back(Chave(r));
            std::sort(k.begin(), k.end());
        }
        const bool atual = ConexaoAtual() == con.get();
        if (atual)
            SetConexaoAtual(nullptr);
        con.reset();
        std::filesystem::copy_file(banco, copia, std::filesystem::copy_options::overwrite_existing);
        con = AbrirBancoDeDados(banco);
        if (atual)
            SetConexaoAtual(con.get());
    }
    ~AntesDoCalculo() { std::filesystem::remove(copia); }
    AntesDoCalculo(const AntesDoCalculo &) = delete;
    AntesDoCalculo &operator=(const AntesDoCalculo &) = delete;
};

//! The rows one table received from the run, each under the employee it belongs to (-1: none).
struct TabelaGravada {
    std::string nome;
    std::string insercao, insercaoBlob; //!< the run's shapes: a blob's text cast from a parameter, or a blob
    std::vector<size_t> blobs;          //!< columns that are blobs
    std::map<int, std::vector<std::vector<Variant>>> porColaborador;
    size_t linhas = 0;
    int nivel = 0; //!< after the tables its foreign keys name
};

//! The order the payroll writes its tables in within a batch, where no foreign key decides: the header
//! and its companions first, the ledger entries before their links; any other table after them, by name.
inline int OrdemDaTabela(const std::string &t) {
    static const char *const ordem[] = {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN",      "QRHF_EMP_THIST_FOLHACOMP",
                                        "QRHF_EMP_TVERBAFN_DET", "QRHF_EMP_TFNPENSAO_DEP", "QSUC_EMPRESAS_TLAN",
                                        "QSUC_EMPRESAS_TLCC"};
    for (size_t i = 0; i < std::size(ordem); ++i)
        if (t == ordem[i])
            return static_cast<int>(i);
    return static_cast<int>(std::size(ordem)) + (t.rfind("TOL_", 0) == 0 ? 0 : 1);
}

//! What the plain writer measured.
struct Simples {
    double porSegundo = 0; //!< stored employees a second
    double cpu = 0;        //!< CPU seconds it took
    double segundos = 0;   //!< seconds it took
    size_t linhas = 0;     //!< rows it wrote
    double linhasPorGravado = 0;
    std::string porTabela; //!< rows per stored employee of each table
};

//! The columns of a table whose domain meets `prCondicao` (on rdb$fields D).
inline std::set<std::string> ColunasDaTabela(TConexao &con, const std::string &prTabela,
                                             const std::string &prCondicao) {
    std::set<std::string> colunas;
    for (const auto &c : con.Query("select trim(F.rdb$field_name) from rdb$relation_fields F join rdb$fields D on "
                                   "D.rdb$field_name = F.rdb$field_source where F.rdb$relation_name = ? and " +
                                       prCondicao,
                                   {Variant(prTabela)})
                             .rows)
        colunas.insert(c[0].AsString());
    return colunas;
}

//! For each table the run wrote into, its new rows and a digest of their values, the writing timestamps left
//! out (rows sorted, so the order of writing does not count): the same digests before and after a change of
//! the engine show the same rows stored. On one worker the keys handed out are the same from run to run.
inline void ImprimeDigestos(TConexao &con, const AntesDoCalculo &antes) {
    for (const std::string &t : TabelasDoBanco(con)) {
        const std::set<std::string> horas = ColunasDaTabela(con, t, "D.rdb$field_type = 35");
        const auto q = con.Query("select " + ChaveDaLinha() + ", " + t + ".* from " + t);
        const auto it = antes.chaves.find(t);
        std::vector<std::string> linhas;
        for (const auto &r : q.rows) {
            if (it != antes.chaves.end() && std::binary_search(it->second.begin(), it->second.end(), Chave(r)))
                continue;
            std::string l;
            for (size_t c = 2; c < r.size(); ++c)
                if (!horas.count(q.columns[c].name))
                    l += (r[c].IsNull() ? std::string("<null>") : r[c].AsString()) + '|';
            linhas.push_back(std::move(l));
        }
        if (linhas.empty())
            continue;
        std::sort(linhas.begin(), linhas.end());
        uint64_t h = 1469598103934665603ull;
        for (const std::string &l : linhas)
            for (unsigned char c : l + '\n')
                h = (h ^ c) * 1099511628211ull;
        std::printf("  %-34s %8zu linhas  %016llx\n", t.c_str(), linhas.size(), static_cast<unsigned long long>(h));
    }
}

//! The run's rows read from `con` (the database after the run) and written by the plain insert loop into the
//! copy taken before it, `lote` employees per transaction (every row of one when `lote` is 0) on
//! `trabalhadores` attachments; `gravados` (the employees the run stored) divides the rows. Prints the
//! rows per stored employee, by table.
inline Simples InsercaoSimples(TConexao &con, const AntesDoCalculo &antes, int trabalhadores, int lote,
                               size_t gravados) {
    // Foreign keys: a table comes after those it names.
    std::map<std::string, std::set<std::string>> pais;
    for (const auto &r :
         con.Query("select trim(F.rdb$relation_name), trim(P.rdb$relation_name) from rdb$relation_constraints F join "
                   "rdb$ref_constraints R on R.rdb$constraint_name = F.rdb$constraint_name join "
                   "rdb$relation_constraints P on P.rdb$constraint_name = R.rdb$const_name_uq where "
                   "F.rdb$constraint_type = 'FOREIGN KEY'")
             .rows)
        if (r[0].AsString() != r[1].AsString())
            pais[r[0].AsString()].insert(r[1].AsString());
    std::vector<TabelaGravada> tabelas;
    std::vector<std::vector<std::vector<Variant>>> novas;
    std::vector<std::vector<TColumnInfo>> colunasDe;
    for (const std::string &t : TabelasDoBanco(con)) {
        auto q = con.Query("select " + ChaveDaLinha() + ", " + t + ".* from " + t);
        const auto it = antes.chaves.find(t);
        std::vector<std::vector<Variant>> linhas;
        for (auto &r : q.rows)
            if (it == antes.chaves.end() || !std::binary_search(it->second.begin(), it->second.end(), Chave(r))) {
                r.erase(r.begin(), r.begin() + 2);
                linhas.push_back(std::move(r));
            }
        if (linhas.empty())
            continue;
        q.columns.erase(q.columns.begin(), q.columns.begin() + 2);
        // A computed column (a link table's month) is the database's to give: it is not written.
        const std::set<std::string> calculadas = ColunasDaTabela(con, t, "D.rdb$computed_blr is not null");
        for (size_t c = q.columns.size(); c-- > 0;)
            if (calculadas.count(q.columns[c].name)) {
                q.columns.erase(q.columns.begin() + long(c));
                for (auto &r : linhas)
                    r.erase(r.begin() + long(c));
            }
        TabelaGravada g;
        g.nome = t;
        tabelas.push_back(std::move(g));
        novas.push_back(std::move(linhas));
        colunasDe.push_back(std::move(q.columns));
    }
    // Levels: a table one past the deepest of the tables it names among these.
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (TabelaGravada &t : tabelas)
            for (const TabelaGravada &p : tabelas)
                if (pais[t.nome].count(p.nome) && t.nivel <= p.nivel && t.nivel < int(tabelas.size())) {
                    t.nivel = p.nivel + 1;
                    mudou = true;
                }
    }
    // Rows without an employee of their own (ledger entries) belong to the employee a new link row names
    // beside their key.
    std::map<int64_t, int> colaboradorDaChave;
    const auto posicao = [](const std::vector<TColumnInfo> &colunas, const char *nome) {
        for (size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i].name == nome)
                return static_cast<int>(i);
        return -1;
    };
    for (size_t i = 0; i < tabelas.size(); ++i) {
        const int col = posicao(colunasDe[i], "BDCODCOL"), chave = posicao(colunasDe[i], "BDCHAVE");
        if (col >= 0 && chave >= 0)
            for (const auto &r : novas[i])
                if (!r[size_t(chave)].IsNull())
                    colaboradorDaChave.emplace(r[size_t(chave)].AsInt64(), r[size_t(col)].AsInteger());
    }
    std::set<int> colaboradores;
    size_t linhas = 0, semColaborador = 0;
    for (size_t i = 0; i < tabelas.size(); ++i) {
        TabelaGravada &t = tabelas[i];
        const int col = posicao(colunasDe[i], "BDCODCOL"), chave = posicao(colunasDe[i], "BDCHAVE");
        std::string colunas, marcas, marcasBlob;
        for (size_t c = 0; c < colunasDe[i].size(); ++c) {
            const TColumnInfo &info = colunasDe[i][c];
            if (info.blob)
                t.blobs.push_back(c);
            colunas += (c ? ", " : "") + info.name;
            marcas += std::string(c ? ", " : "") + (info.blob ? "cast(? as varchar(8191))" : "?");
            marcasBlob += c ? ", ?" : "?";
        }
        t.insercao = "insert into " + t.nome + " (" + colunas + ") values (" + marcas + ")";
        t.insercaoBlob = "insert into " + t.nome + " (" + colunas + ") values (" + marcasBlob + ")";
        t.linhas = novas[i].size();
        for (auto &r : novas[i]) {
            int dono = -1;
            if (col >= 0)
                dono = r[size_t(col)].AsInteger();
            else if (chave >= 0 && !r[size_t(chave)].IsNull()) {
                const auto d = colaboradorDaChave.find(r[size_t(chave)].AsInt64());
                dono = d == colaboradorDaChave.end() ? -1 : d->second;
            }
            semColaborador += dono < 0;
            if (dono >= 0)
                colaboradores.insert(dono);
            t.porColaborador[dono].push_back(std::move(r));
        }
        linhas += t.linhas;
    }
    novas.clear();
    std::sort(tabelas.begin(), tabelas.end(), [](const TabelaGravada &a, const TabelaGravada &b) {
        return std::make_tuple(a.nivel, OrdemDaTabela(a.nome), a.nome) <
               std::make_tuple(b.nivel, OrdemDaTabela(b.nome), b.nome);
    });
    Simples s;
    s.linhas = linhas;
    s.linhasPorGravado = gravados ? double(linhas) / double(gravados) : 0;
    for (const TabelaGravada &t : tabelas) {
        char texto[160];
        std::snprintf(texto, sizeof texto, " %s %.2f", t.nome.c_str(),
                      gravados ? double(t.linhas) / double(gravados) : 0.0);
        s.porTabela += texto;
    }
    if (!s.porTabela.empty())
        s.porTabela.erase(0, 1);
    std::printf("  linhas por colaborador gravado: %.2f (%s%s)\n", s.linhasPorGravado, s.porTabela.c_str(),
                semColaborador ? ", algumas sem colaborador" : "");

    const std::vector<int> codigos(colaboradores.begin(), colaboradores.end());
    const int n = std::max(1, std::min<int>(trabalhadores, static_cast<int>(codigos.size())));
    const size_t passo = lote > 0 ? size_t(lote) : std::max<size_t>(1, codigos.size());
    // The attachments open before the clock starts, as the run's find their database open (by the benchmark).
    std::vector<std::unique_ptr<TConexao>> conexoes;
    for (int t = 0; t < n; ++t)
        conexoes.push_back(AbrirBancoDeDados(antes.copia));
    const auto escreve = [&](size_t de, size_t ate, bool primeira, TConexao *conexao) {
        for (size_t ini = de; ini < ate || (primeira && ini == de); ini += passo) {
            const size_t fim = std::min(ate, ini + passo);
            conexao->StartTransaction();
            for (const TabelaGravada &t : tabelas) {
                auto grava = [&](int dono) {
                    auto it = t.porColaborador.find(dono);
                    if (it == t.porColaborador.end())
                        return;
                    for (const auto &r : it->second) {
                        const bool cabe = std::all_of(t.blobs.begin(), t.blobs.end(), [&](size_t i) {
                            return r[i].Type() != VarType::Text || r[i].Get<std::string>()->size() <= 8191;
                        });
                        conexao->Execute(cabe ? t.insercao : t.insercaoBlob, r);
                    }
                };
                if (primeira && ini == de)
                    grava(-1);
                for (size_t i = ini; i < fim; ++i)
                    grava(codigos[i]);
            }
            conexao->Commit();
        }
    };
    const double t0 = Agora(), cpu0 = TempoCPU();
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> falhas(static_cast<size_t>(n), nullptr);
    for (int t = 0; t < n; ++t)
        threads.emplace_back([&, t] {
            try {
                escreve(codigos.size() * size_t(t) / size_t(n), codigos.size() * size_t(t + 1) / size_t(n), t == 0,
                        conexoes[size_t(t)].get());
            } catch (...) {
                falhas[size_t(t)] = std::current_exception();
            }
        });
    for (auto &th : threads)
        th.join();
    for (const auto &f : falhas)
        if (f)
            std::rethrow_exception(f);
    s.cpu = TempoCPU() - cpu0;
    s.segundos = Agora() - t0;
    s.porSegundo = double(codigos.size()) / s.segundos;
    return s;
}

} // namespace folha::bench
