// The web-HR import of employee records on the demo database: N new employees of company 1 walked, each
// line mapped onto the contract and its rows of the employee tables (every field formula evaluated), and
// the review written with the new codes taken in its transaction, 1 thread. Counter: records mapped and
// written per second, which should stay the same per record at 1 000 and 10 000.
#include "BancoDemo.h"
#include "ImportacaoRhWeb.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

std::string Linha(int r) {
    std::string s;
    const std::string nome = "Bench " + std::to_string(r), cpf = std::to_string(10000000000LL + r);
    for (int i = 0; i < 192; ++i) {
        if (i)
            s += ";";
        switch (i) {
        case 1:
            s += "1";
            break;
        case 3:
            s += "0";
            break;
        case 4:
            s += nome;
            break;
        case 21:
            s += r % 2 ? "1" : "2";
            break;
        case 28:
            s += "1990-01-15";
            break;
        case 31:
            s += "2026-03-02";
            break;
        case 37:
            s += cpf;
            break;
        case 59:
            s += "0";
            break;
        case 60:
            s += "2000.00";
            break;
        case 61:
            s += "220";
            break;
        case 62:
            s += "44";
            break;
        case 87:
            s += "1";
            break;
        case 157:
            s += r % 10 ? "101" : "103";
            break;
        default:
            break;
        }
    }
    return s;
}

void Prepara(TConexao &con, int n) {
    con.StartTransaction();
    for (const char *t :
         {"QRH_EMP_TCOL_HIST",        "QRH_EMP_TCOL_FIS",     "QRH_EMP_TCOLCON_DOC",   "QRH_EMP_TCOL_DOC",
          "QRH_EMP_TCOL_PARENT",      "QRH_EMP_TCOLCON_VINC", "QRH_EMP_TCOL_VINC",     "QRHF_EMP_TCOL_CALC",
          "QRH_EMP_TCOL_ADM",         "QRHF_EMP_TCOL_HIST",   "QRH_EMP_TCOLCON_BANCO", "QRH_EMP_TCOLCON_IMG",
          "QRHF_EMP_TCOLCON_FGTSGPS", "QRH_EMP_TCOLCON_REF",  "QRH_EMP_TCOLCON_FIS",   "QRH_EMP_TCOLCON_CAD",
          "QRH_EMP_TCOLCON_DOCREF",   "QRH_EMP_TCOL_ADMREF",  "QRH_EMP_TCOLCON_DIA",   "QRH_EMP_TCOLCON_CALCDIA",
          "QRH_EMP_TCOL_VINCDIA"})
        con.Execute(std::string("delete from ") + t +
                    " t where exists (select 1 from QRH_EMP_TCOLCON c where c.BDCODEMP = t.BDCODEMP and c.BDCODCOL "
                    "= t.BDCODCOL and c.BDNOMCOL starting with 'Bench ')");
    con.Execute("delete from QRH_EMP_TCOLCON where BDNOMCOL starting with 'Bench '");
    con.Execute("delete from QRH_ZUBRA_TREGISTRO");
    for (int r = 1; r <= n; ++r)
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                    "BDLINHA) values (1, 9300, ?, 3, ?, ?)",
                    {Variant(r), Variant("C-" + std::to_string(r)), Variant(Linha(r))});
    con.Commit();
}

void BM_ImportacaoColaboradores(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-colaboradores");
    bench::MedeImportacaoRhWeb(state, n, [&] { Prepara(*banco.con, n); });
}
BENCHMARK(BM_ImportacaoColaboradores)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
