// The FGTS individualisation of one company of 20,000 employees over 20 service takers, one thread: the
// selection, the correction and distribution of the cents, and the write-back of every changed share with
// its FGTS posting. Each employee's January is one stored share at a taker's work with its FGTS rounded
// to the cent (8 %, 2 % for one employee in fifty, an apprentice), as a payroll stores it; about half of
// them round up and come down to their cut. Reports the rows of the selection per second.
#include "platform/Rounding.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "returns/fgts/uIndividualizacaoFGTS.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

using namespace folha;

namespace {

constexpr int kColaboradores = 20000;
constexpr int kTomadores = 20;
constexpr int kRef = 202601;

struct BancoFGTS {
    std::string path = "/tmp/folha-bench-fgts-" + std::to_string(::getpid()) + ".fdb";
    std::unique_ptr<TConexao> con;

    BancoFGTS() {
        CriarBancoDeDados(path, {PastaDoProjeto("db/schema")});
        con = TConexao::Abrir(path);
        SetConexaoAtual(con.get());
        con->StartTransaction();
        con->Execute("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (1, 'Prestadora', "
                     "'11.111.111/0001-11')");
        for (int t = 1; t <= kTomadores; ++t)
            con->Execute("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM) values (1, ?, ?)",
                         {Variant(100 + t), Variant("22.222.222/00" + std::to_string(10 + t) + "-00")});
        for (int c = 1; c <= kColaboradores; ++c) {
            const int perc = c % 50 == 0 ? 2 : 8;
            // Bases of whole cents between 1,518.00 and 11,517.99.
            const Currency base = Currency::FromRaw((151800 + int64_t(c) * 7919 % 1000000) * 100);
            const Currency fgts = MulDiv(base, Currency::FromUnits(perc), Currency::FromUnits(100), 2);
            const Variant e(1), col(c), ref(kRef), v(fgts);
            con->Execute("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDPERCFGTSCOL, "
                         "BDPISCOL) values (1, ?, 'Colaborador', '2020-01-01', ?, ?)",
                         {col, Variant(perc), Variant(std::to_string(10000000 + c))});
            con->Execute("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODCENTRO, "
                         "BDCODTPCC, BDDATAENTRADA) values (1, ?, ?, 1, 1, ?, '2026-01-01')",
                         {col, ref, Variant(100 + 1 + c % kTomadores)});
            con->Execute("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDBFGTSFT, "
                         "BDFGTSFT) values (1, ?, ?, 1, ?, ?)",
                         {col, ref, Variant(base), v});
            con->Execute("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDCONTADEBITO, BDCONTACREDITO, BDDEBITO, "
                         "BDCREDITO, BDVALOR) values (?, 1, '3.1.2.01', '2.1.3.01', ?, ?, ?)",
                         {col, v, v, v});
            con->Execute("insert into TOL_QRHF_EMP_TFGTS_FT (BDCHAVE, BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, "
                         "BDCODEMPSUC, BDFORMULA) values (?, 1, ?, ?, 1, 1, 'FGTSFNSEFIP')",
                         {col, col, ref});
        }
        con->Commit();
    }
    ~BancoFGTS() {
        SetConexaoAtual(nullptr);
        con.reset();
        std::remove(path.c_str());
    }
};

void BM_FGTSIndividualizar(benchmark::State &state) {
    BancoFGTS banco;
    int linhas = 0, alterados = 0;
    for (auto _ : state) {
        const TResultadoIndividualizacaoFGTS r = TIndividualizacaoFGTS::Executa(kRef, {1});
        linhas = r.Linhas;
        alterados = int(r.Empresas.at(0).Colaboradores.size());
    }
    state.counters["linhas"] = linhas;
    state.counters["alterados"] = alterados;
    state.counters["linhas_por_segundo"] = benchmark::Counter(linhas, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FGTSIndividualizar)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
