// The web HR's other registrations on the demo database, 1 thread. BM_ImportacaoCadastros: N records of
// dependants, banks, institutions, agents, internships, cost-centre entries and preliminary admissions
// walked, mapped (every field formula evaluated) and written with their codes taken in the writing
// transaction; counter records/s, which should stay the same per record at 700 and 3 500.
// BM_GruposPorCompetencia: the pass that adds the review's group rows per company and competence over N
// cost-centre entries in memory (3 companies, 12 months); counter rows/s, flat per row from 2 000 to
// 20 000 for the walk itself (the ordering the pass sets on the set is measured apart, BM_Ordena).
#include "BancoDemo.h"
#include "ImportacaoRhWeb.h"

#include "import/webhr/records/uClasse_Imp_CentroCusto.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

void Prepara(TConexao &con, int n) {
    con.StartTransaction();
    con.Execute("delete from QRH_EMP_TDEP_REF where BDCODDPN > 2");
    con.Execute("delete from QRH_EMP_TDEP where BDNOMEDPN starting with 'Bench '");
    con.Execute("delete from QRH_EMP_TCOLCON_ESTAGIO");
    con.Execute("delete from QRH_BASE_TINST_ESTAGIO");
    con.Execute("delete from QRH_BASE_TAGENTE_ESTAGIO");
    con.Execute("delete from QRHF_EMP_TVERBAPREPFN where BDCODTIPO = 253");
    con.Execute("delete from TBANCOS_AG where BDCODBAN >= 1000");
    con.Execute("delete from TBANCOS where BDCODBAN >= 1000");
    for (const char *t : {"QRH_EMP_TCOLCON_DOC", "QRH_EMP_TCOLCON_REF", "QRH_EMP_TCOLCON_CAD", "QRH_EMP_TCOLCON_VINC",
                          "QRH_EMP_TCOLCON_DOCREF", "QRHF_EMP_TCOLCON_FGTSGPS", "QRH_EMP_TCOL_ADM",
                          "QRH_EMP_TCOLCON_PARTIDA", "QRHF_EMP_TCOL_CALC", "QRH_EMP_TCOLCON_DIA",
                          "QRH_EMP_TCOLCON_CALCDIA", "QRH_EMP_TCOL_VINCDIA", "QRH_EMP_TCOL_ADMPREL"})
        con.Execute(std::string("delete from ") + t +
                    " t where exists (select 1 from QRH_EMP_TCOLCON c where c.BDCODEMP = t.BDCODEMP and c.BDCODCOL "
                    "= t.BDCODCOL and c.BDADMPRELIDZUBRA is not null)");
    con.Execute("delete from QRH_EMP_TCOLCON where BDADMPRELIDZUBRA is not null");
    con.Execute("delete from QRH_ZUBRA_TREGISTRO");
    const std::string sql = "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                            "BDJSON, BDJSONVALUE, BDLINHA) values (1, 9400, ?, ?, ?, ?, ?, ?)";
    for (int r = 1; r <= n; ++r) {
        const std::string s = std::to_string(r);
        int tipo = 0;
        std::string linha, json;
        switch (r % 7) {
        case 0:
            tipo = 5;
            linha = "5;1;;" + std::to_string(1 + r % 29) + ";" + std::to_string(50000 + r) + ";;;Bench " + s +
                    ";2015-01-01;;;;2026-01-01;;;3;;0;;;1;1;1;01/2026;";
            break;
        case 1:
            tipo = 2;
            linha = std::to_string(2) + ";" + std::to_string(1000 + r) + ";Banco " + s + ";;1;Agência;0001;1;;;1;Rua;" +
                    s + ";;Centro;;;;;";
            break;
        case 2:
            tipo = 7;
            linha = "7;" + std::to_string(60000 + r) + ";;" + std::to_string(10000000000000LL + r) + ";Escola " + s +
                    ";Rua;;1;1;;Centro;";
            break;
        case 3:
            tipo = 8;
            linha = "8;" + std::to_string(61000 + r) + ";;" + std::to_string(20000000000000LL + r) + ";Agente " + s +
                    ";Rua;;1;1;;Centro;";
            break;
        case 4:
            tipo = 9;
            linha = "9;1;" + std::to_string(62000 + r) + ";;;;;;;" + std::to_string(1 + r % 29) +
                    ";2026-01-05;1;3;Área;AP;900,00;180;2026-06-30;;;";
            break;
        case 5:
            tipo = 109;
            linha = "109;1;;" + std::to_string(1 + r % 29) + ";;01/" + (r % 2 ? "01" : "02") + "/2026;1;" +
                    std::to_string(1 + r % 3) + ";1,00;10,00";
            break;
        default:
            tipo = 30;
            json = R"({"empresaId":1,"id":)" + std::to_string(70000 + r) + R"(,"nome":"Bench )" + s +
                   R"(","nascimentoData":"1990-01-15","admissaoData":"2026-01-05","cpf":")" +
                   std::to_string(30000000000LL + r) + R"(","categoriaESocial":101,"salarioBase":"1900.00"})";
            break;
        }
        con.Execute(sql,
                    {Variant(r), Variant(tipo), Variant(tipo == 30 ? "COL.1." + std::to_string(70000 + r) + "." : ""),
                     Variant(json.empty() ? "FALSE" : "TRUE"), json.empty() ? Variant() : Variant(json),
                     json.empty() ? Variant(linha) : Variant()});
    }
    con.Commit();
}

void BM_ImportacaoCadastros(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-cadastros");
    bench::MedeImportacaoRhWeb(state, n, [&] { Prepara(*banco.con, n); });
}
BENCHMARK(BM_ImportacaoCadastros)->Arg(700)->Arg(3500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GruposPorCompetencia(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-grupos");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    for (auto _ : state) {
        state.PauseTiming();
        TImportacaoZUBRAMgr mgr;
        TInconsistencias_JOV lista;
        auto *classe = TImportacaoZUBRA::Cria<TClasse_Imp_CentroCusto>(nullptr, nullptr, &lista);
        mgr.FImpPlanilhaCC = classe; // the manager frees it
        TDAOFactory &d = *classe->FDaoPrincipal;
        for (int r = 0; r < n; ++r) {
            d.Append();
            d.FieldByName("BDCODEMP") = Variant(1 + r % 3);
            d.FieldByName("BDNOMEMP") = Variant("Empresa " + std::to_string(1 + r % 3));
            d.FieldByName("BDREFERENCIA") = Variant(202601 + (r / 7) % 12);
            d.FieldByName("BDCODCOL") = Variant(1 + r % 500);
            d.FieldByName("BDCODTPCC") = Variant(1 + r % 4);
            d.FieldByName("BDCODVER") = Variant(1 + r % 9);
            d.FieldByName("BDCODARQ") = Variant(1);
            d.Post();
        }
        state.ResumeTiming();
        mgr.VerificaDadosImportacaoPorCompetencia();
        if (mgr.FGrupos.size() != 36)
            state.SkipWithError(("grupos: " + std::to_string(mgr.FGrupos.size())).c_str());
    }
    state.counters["linhas/s"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GruposPorCompetencia)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {
// The ordering by the block's index alone (the data set's sort, which the pass sets and leaves set): the
// part of the pass that grows faster than the rows.
void BM_Ordena(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-ordena");
    for (auto _ : state) {
        state.PauseTiming();
        TInconsistencias_JOV lista;
        std::unique_ptr<TClasse_Imp_CentroCusto> classe(
            TImportacaoZUBRA::Cria<TClasse_Imp_CentroCusto>(nullptr, nullptr, &lista));
        TDAOFactory &d = *classe->FDaoPrincipal;
        for (int r = 0; r < n; ++r) {
            d.Append();
            d.FieldByName("BDCODEMP") = Variant(1 + r % 3);
            d.FieldByName("BDREFERENCIA") = Variant(202601 + (r / 7) % 12);
            d.FieldByName("BDCODCOL") = Variant(1 + r % 500);
            d.Post();
        }
        state.ResumeTiming();
        d.SetIndexFieldNames("BDCODEMP;BDREFERENCIA;BDCODCOL;BDCODTPCC;BDCODVER");
        state.PauseTiming();
        for (d.First(); !d.Eof(); d.Next())
            benchmark::DoNotOptimize(d.Fields(0).AsString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ordena)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
BENCHMARK_MAIN();
