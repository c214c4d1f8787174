// Averages of one employee over 12 months, with the plan and the months already loaded: the periods
// are built, filled with the month's pay items, chosen, corrected, summed and divided, as every
// vacation, 13th-salary and termination calculation does for each employee.
#include "engine/uCalculo.h"
#include "engine/uMedias.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/Referencia.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include "BancoDemo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

// Two benchmarks time the averages at different depths. The first drives TCalcPeriodos directly
// over the small plan that Banco writes into a demo database: each pass makes the periods, puts
// twelve months of pay items in them, computes and clears. The second creates a database of its
// own and has TCalculoBench, whose saving hooks are empty, load one employee; its loop then times
// just the work of TMedias. Both depend on the current connection, so the second puts back the one
// it found before deleting its file.
struct Banco : bench::BancoDemo {
    Banco() : BancoDemo("medias") {
        // Deletes go from the items up to the plan and inserts from the plan down to the items, so
        // a row never refers to a plan or type that is not there. Item 2 leaves out the two range
        // columns, while items 1 and 3 fill them with different values, so the items do not all
        // have the same range settings.
        for (const char *sql : {
                 // The demo's own plan makes way for the benchmark's.
                 "delete from QRH_BASE_ITEMS_MEDIASSIND",
                 "delete from QRH_BASE_TMS_CLASS",
                 "delete from QRH_BASE_TTIPOMEDIASIND",
                 "delete from QRH_BASE_TPLANOMEDIASSIND",
                 "insert into QRH_BASE_TPLANOMEDIASSIND values (1, 'Plano')",
                 "insert into QRH_BASE_TTIPOMEDIASIND values (1, 'Horas extras', 2, 2)",
                 "insert into QRH_BASE_TTIPOMEDIASIND values (2, 'DSR', 2, 0)",
                 "insert into QRH_BASE_TTIPOMEDIASIND values (3, 'Comissões', 2, 0)",
                 "insert into QRH_BASE_TMS_CLASS values (1, '0.006')",
                 "insert into QRH_BASE_TMS_CLASS values (2, '0.005')",
                 "insert into QRH_BASE_TMS_CLASS values (3, '0.001.3')",
                 "insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS, "
                 "BDRANGEIMS, BDTIPORANGEIMS) values (1, 1, 1, 1, 12, 12, 1)",
                 "insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS) "
                 "values (1, 2, 1, 2, 12)",
                 "insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS, "
                 "BDRANGEIMS, BDTIPORANGEIMS) values (1, 3, 1, 3, 12, 6, 2)",
             })
            con->Execute(sql);
    }
};

void BM_MediasDoColaborador12Meses(benchmark::State &state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the database is then built just once. It has to precede the two selects,
    // which read its rows.
    static Banco banco;
    std::unique_ptr<TVerbasEmpresaMGR> verbas(TVerbasEmpresaMGR::CreateMgr(nullptr));
    verbas->SelectCalc("BDCODEMP = 1");
    std::unique_ptr<TQRH_BASE_TMS_CLASSMGR> classes(TQRH_BASE_TMS_CLASSMGR::CreateMgr(nullptr));
    classes->Select_Medias();
    TContratoMedias contrato;
    contrato.CodEmp = contrato.CodCol = contrato.CodSindicato = contrato.PlanoMedSind = 1;
    contrato.DataAdmissao = TDateTime::EncodeDate(2015, 1, 1);
    contrato.Referencia = 202601;
    // The calculator gets plain pointers while the unique_ptrs keep ownership. Being declared
    // last, it is destroyed before the contract and the two managers.
    TCalcPeriodos periodos(&contrato, verbas.get(), classes.get());
    const auto &unicas = periodos.GetVerbasUnicas();
    for (auto _ : state) {
        periodos.Execute({TTipoCalculoPeriodo::tcpDecimoTerc});
        for (int i = 0; i < periodos.Count(); ++i) {
            TPeriodo &p = *periodos.GetItem(i);
            for (int mes = 1; mes <= 12; ++mes) {
                // 202500 + mes runs from 202501 to 202512, the twelve months just before the
                // contract's reference of 202601.
                TVerbasPeriodo *m = p.AddAnoMes(202500 + mes);
                // Just the first element spells out std::pair; the others take their type from it.
                // The amount varies with the month, from 101 in January to 112 in December, and an
                // item enters the month only if its class belongs to this period.
                for (auto [verba, cla] :
                     {std::pair{7, "0.006.0.0"}, {8, "0.006.0.1"}, {9, "0.005.0.2"}, {6, "0.001.3.0"}})
                    if (p.PertenceAClassificacao(unicas, cla))
                        m->VerbasPer()->AddVerba(verba, 2.5_brl, Currency::FromUnits(100 + mes), {}, {}, {},
                                                 TOrVerba::tovNenhum, "");
                // The benchmark sets both flags itself, as no step of this loop derives them from
                // stored payrolls.
                m->FInclMes = m->FInclMesSoma = true;
            }
        }
        // Has to follow the filling of the months, whose items it works on. The read of item 0
        // after it presumes that Execute made at least one period.
        periodos.CalculaMedias();
        benchmark::DoNotOptimize(periodos.GetItem(0)->GetSomaVerbas());
        // Leaves no periods for the next pass to start from; the cost of clearing is part of the
        // measured time.
        periodos.Clear();
    }
}
BENCHMARK(BM_MediasDoColaborador12Meses);

// The whole computation of one demo employee's averages (Carlos: overtime, its paid rest and night
// additional in 2025) for the 13th salary and the vacation of December 2025, with the run's window of
// stored pay items, situations and salaries loaded once: periods, months, months that count, range,
// correction, DSR update, sums, divisors and the highest period of each group.
class TCalculoBench final : public TCalculo {
public:
    explicit TCalculoBench(TComponent *owner) : TCalculo(owner) {}
    std::string ClassName() const override { return "TCalculoBench"; }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia); }
    // Gives the twelve months before the reference, without the reference month itself: for 202512
    // that is 1 December 2024 to 30 November 2025. The end date comes before the start date in the
    // parameter list, so the two are easy to swap.
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &prFim,
                             TDateTime &prIni) override {
        prIni = PrimeiroDiaMes(IncReferencia(FReferencia, -12));
        prFim = UltimoDiaMes(IncReferencia(FReferencia, -1));
        return true;
    }
    bool TemVerbasCongeladas() override { return false; }
};

void BM_MediasCalculaDoColaborador(benchmark::State &state) {
    std::string path = "/tmp/folha-bench-medias-demo-" + std::to_string(::getpid()) + ".fdb";
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    TConexao *antes = ConexaoAtual();
    {
        // The connection lives in this inner block so that it is closed before the database file
        // is removed.
        auto con = TConexao::Abrir(path);
        SetConexaoAtual(con.get());
        TComponent owner;
        std::unique_ptr<TCalculoBench> calculo(TCalculo::Create<TCalculoBench>(&owner));
        calculo->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL = 2", nullptr, TParCalculo{}, TDateTime(),
                             TDateTime());
        calculo->First();
        TListPerAqui aquisicoes;
        TPerAqui periodo;
        // This acquisition period is still open in December 2025, which fits the proportional
        // vacation type set below.
        periodo.FPerAquiIni = TDateTime::EncodeDate(2025, 8, 17),
        periodo.FPerAquiFim = TDateTime::EncodeDate(2026, 8, 16);
        periodo.FCodFerias = 1, periodo.FTipoFerias = TTipoFerias::tfProporcionais;
        aquisicoes.Add(periodo);
        TMedias &medias = *calculo->FMedias;
        for (auto _ : state) {
            // The list is handed over on each pass, so the result does not depend on what Clear
            // keeps. Only its address is passed, so aquisicoes must outlive the loop.
            medias.SetListaPeriodosAquisitivos(&aquisicoes);
            medias.Calcula({TTipoCalculoPeriodo::tcpDecimoTerc, TTipoCalculoPeriodo::tcpFeriasProp});
            benchmark::DoNotOptimize(medias.GetMedia13Salario(1));
            medias.Clear();
        }
        // The calculation is freed while its own connection is still the current one; the earlier
        // connection comes back only afterwards.
        calculo->FreeCalc();
        calculo.reset();
        SetConexaoAtual(antes);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_MediasCalculaDoColaborador)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
