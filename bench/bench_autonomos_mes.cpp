// A month run of self-employed services (`folha autonomo --competencia 202602`) on the benchmark company: N
// workers copied from the demo's three (Marcos, a consultant with an employment link elsewhere declaring an
// INSS base of 6,000.00 for the month; José, a road carrier; John, a non-resident foreigner), each with k
// services in February 2026, enough for the INSS ceiling to stop the contribution and the IRRF to tax the
// month's sum. Each run starts on a fresh database and times the run alone. Counters: the services stored per
// second in the run's batches of kServicosPorTransacao, the same month stored one service per transaction
// (each service asked whether it was stored and committed alone, as the run did before it stored in
// batches), the ratio of the two, and whether the two stored the same rows in every table (keys aside).
#include "BancoDemo.h"
#include "EscritorSimples.h"

#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

using namespace folha;

namespace {

constexpr int kModelos[] = {1180, 1181, 1182};
constexpr int kPrimeiro = 200001;

//! `n` workers copied from the demo's three, each with a CPF of his own and `k` services of February 2026
//! (service j on day 2 + 5j, paid two days later, 1,500.00 to 3,479.99, ISS 2 % on every third).
void GeraMes(TConexao &con, int n, int k) {
    const int m = static_cast<int>(std::size(kModelos));
    con.StartTransaction();
    for (int codigo = kPrimeiro; codigo < kPrimeiro + n; ++codigo) {
        const int modelo = kModelos[(codigo - kPrimeiro) % m];
        const std::string md = std::to_string(modelo);
        char cpf[20];
        std::snprintf(cpf, sizeof cpf, "%03d.%03d.%03d-%02d", codigo / 1000000, codigo / 1000 % 1000, codigo % 1000,
                      codigo % 97);
        con.Execute("insert into TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) select ?, BDNOMTER || ' ' || ?, ? from "
                    "TTERCEIRO where BDCODTER = " +
                        md,
                    {Variant(codigo), Variant(std::to_string(codigo)), Variant(std::string(cpf))});
        con.Execute("insert into TTERCEIRO_RH (BDCODTER, BDCODCLA) select ?, BDCODCLA from TTERCEIRO_RH where "
                    "BDCODTER = " +
                        md,
                    {Variant(codigo)});
        con.Execute("insert into QRH_BASE_TTERC_RPA (BDCODTER, BDCATEGORIACOL, BDPERTRANSPINSSTER, BDPERTRANSPIRTER, "
                    "BDACORDOINSSTERC, BDPIRTERC, BDPERCIRTERC) select ?, BDCATEGORIACOL, BDPERTRANSPINSSTER, "
                    "BDPERTRANSPIRTER, BDACORDOINSSTERC, BDPIRTERC, BDPERCIRTERC from QRH_BASE_TTERC_RPA where "
                    "BDCODTER = " +
                        md,
                    {Variant(codigo)});
        if (modelo == 1180)
            con.Execute("insert into QRHF_BASE_TTERC_MVINC (BDCHAVE, BDCODEMP, BDCODCOL, BDTIPOCALC, BDREFERENCIA, "
                        "BDCNPJVINC, BDBASEINSS, BDVALORINSS) values (?, NULL, ?, 0, 202602, '12.345.678/0001-90', "
                        "6000.00, 641.51)",
                        {Variant(codigo), Variant(codigo)});
        for (int j = 0; j < k; ++j) {
            const int dia = 2 + (5 * j) % 24;
            const int centavos = 150000 + 100 * ((37 * codigo + 211 * j) % 199) + (codigo + j) % 100;
            con.Execute("insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDREFSERV, BDDATASERV, "
                        "BDDATAPAGSERV, BDVALORSERV, BDPERCISS, BDNRDOC, BDCODCID) values (1, ?, ?, 202602, ?, ?, ?, "
                        "?, ?, 3550308)",
                        {Variant(codigo), Variant(j + 1), Variant(TDateTime::EncodeDate(2026, 2, dia)),
                         Variant(TDateTime::EncodeDate(2026, 2, dia + 2)), Variant(Currency::FromRaw(centavos * 100LL)),
                         Variant(Currency::FromUnits((codigo + j) % 3 == 0 ? 2 : 0)),
                         Variant(std::to_string(codigo * 100 + j))});
        }
    }
    con.Commit();
}

//! What the run stored, every table, each row as text without the generators' keys and the status hour,
//! sorted: the two ways of storing the month must give the same rows.
std::vector<std::string> LinhasGravadas(TConexao &con) {
    std::vector<std::string> todas;
    for (const char *tabela :
         {"QRHF_BASE_CALC_TERC", "QRHF_BASE_ITEMS_CALCTERC", "QRHF_EMP_MV_AUT_CALC", "QRHF_EMP_TDADOSCALC_BAIXA",
          "QSUC_EMPRESAS_TLAN", "TOL_QRHF_EMP_TCALC_AUT", "TOL_QRHF_EMP_TVERBA_AUT", "QEF_EMP_TMOVSER",
          "QEF_EMP_TMOVSERSTATUS", "QEF_EMP_TMOVSERITENS", "QEF_EMP_TMOVSERRET", "TOL_QEF_EMP_TSERAUTOFOLHA"}) {
        std::string colunas;
        for (const auto &c : con.Query("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                                       "RDB$RELATION_NAME = ? order by RDB$FIELD_POSITION",
                                       {Variant(std::string(tabela))})
                                 .rows) {
            const std::string nome = c[0].AsString();
            if (nome != "BDCHAVE" && nome != "BDCHAVEEF" && nome != "BDHORA")
                colunas +=
                    (colunas.empty() ? "" : " || '|' || ") + ("coalesce(cast(" + nome + " as varchar(500)), '~')");
        }
        for (const auto &l : con.Query("select '" + std::string(tabela) + "|' || " + colunas + " from " + tabela).rows)
            todas.push_back(l[0].AsString());
    }
    std::sort(todas.begin(), todas.end());
    return todas;
}

//! Services stored per second by a month run on a fresh database: in the run's batches (prEmLotes), or as the
//! run stored them before, each service calculated and committed in a transaction of its own after a
//! question whether it was stored.
double Taxa(int n, int k, bool prEmLotes, int &prGravados, int &prFalhas, std::vector<std::string> &prLinhas) {
    bench::BancoDemo banco(std::string("autonomos-mes-") + (prEmLotes ? "lotes" : "um"));
    GeraMes(*banco.con, n, k);
    const double t0 = bench::Agora();
    std::vector<TFalhaServico> falhas;
    if (prEmLotes) {
        const TRunAutonomos run = CalculaServicosDoMes(1, 202602, {}, false);
        prGravados = static_cast<int>(run.Calculados.size());
        falhas = run.Falhas;
    } else {
        prGravados = 0;
        TCalculoServicoAutonomo calc;
        for (const TChaveServico &s : ServicosDoMes(1, 202602, {})) {
            if (TCalculoServicoAutonomo::Gravado(s.CodEmp, s.CodTer, s.CodServ))
                continue;
            try {
                calc.CalculaEGrava(s.CodEmp, s.CodTer, s.CodServ);
                ++prGravados;
            } catch (const Exception &e) {
                falhas.push_back({s, e.what()});
            }
        }
    }
    const double segundos = bench::Agora() - t0;
    prFalhas = static_cast<int>(falhas.size());
    for (size_t i = 0; i < falhas.size() && i < 5; ++i)
        std::fprintf(stderr, "  serviço %d de %d: %s\n", falhas[i].Chave.CodServ, falhas[i].Chave.CodTer,
                     falhas[i].Motivo.c_str());
    prLinhas = LinhasGravadas(*banco.con);
    return segundos > 0 ? prGravados / segundos : 0.0;
}

void BM_MesAutonomos(benchmark::State &state) {
    const int n = int(state.range(0)), k = int(state.range(1));
    for (auto _ : state) {
        int gravados = 0, falhas = 0, gravadosUm = 0, falhasUm = 0;
        std::vector<std::string> linhas, linhasUm;
        const double taxa = Taxa(n, k, true, gravados, falhas, linhas);
        state.SetIterationTime(taxa > 0 ? gravados / taxa : 0.0); // the run's own time
        const double taxaUm = Taxa(n, k, false, gravadosUm, falhasUm, linhasUm);
        state.counters["servicos"] = n * k;
        state.counters["gravados"] = gravados;
        state.counters["falhas"] = falhas;
        state.counters["servicos_por_segundo"] = taxa;
        state.counters["um_por_transacao_por_segundo"] = taxaUm;
        state.counters["razao"] = taxaUm > 0 ? taxa / taxaUm : 0.0;
        state.counters["linhas_gravadas"] = static_cast<double>(linhas.size());
        state.counters["linhas_iguais"] = linhas == linhasUm ? 1 : 0;
        state.SetLabel("N=" + std::to_string(n) + " k=" + std::to_string(k));
        if (gravados == 0 || gravados != gravadosUm || linhas != linhasUm)
            state.SkipWithError("as duas maneiras de gravar o mês não gravaram as mesmas linhas");
    }
}

BENCHMARK(BM_MesAutonomos)
    ->ArgNames({"autonomos", "servicos_cada"})
    ->Args({100, 5})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
