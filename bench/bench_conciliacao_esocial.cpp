// `folha conciliacao-esocial` of the benchmark company's month: the demo's January 2026 calculated and
// stored, its employees copied N times over, an S-5002 for every employee with the taxpayer's S-5011 and
// S-5012, and the whole reconciliation (payroll side from the summary's GPS, the S-5011, the load of every
// S-5002 into the work tables and the per-CPF comparison, then the consultation) in employees per second,
// one thread.
#include "../tests/esocial/GeradorEventos.h"
#include "JaneiroGravado.h"

#include "esocial/uArquivoESocial.h"
#include "esocial/uRelatorioTotalizador.h"
#include "platform/jovcomp/uCheckTreeView.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uClientDataSet.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

using namespace folha;

namespace {

//! Stores the month's events once per size: one S-5002 per employee (base 3,000.00, IRRF 100.00).
int GravaEventos(const std::string &prPasta) {
    std::filesystem::create_directories(prPasta);
    std::vector<std::string> arquivos;
    test::EventoS5011 e;
    e.nrInscEmpregador = "12345678";
    test::EstabS5011 s;
    s.nrInsc = "12345678000195";
    s.bases.push_back({});
    s.bases.back().vrBcCp00 = *Currency::Parse("100000.00");
    s.infoCREstab = {{113801, *Currency::Parse("20000.00")}};
    e.estabs = {s};
    auto grava = [&](const std::string &nome, const std::string &xml) {
        arquivos.push_back(prPasta + "/" + nome);
        std::ofstream(arquivos.back(), std::ios::binary) << xml;
    };
    grava("s5011.xml", test::XmlS5011(e));
    int n = 0;
    for (const auto &l : ConexaoAtual()->Query("select BDCPFCOL from QRH_EMP_TCOLCON where BDCODEMP = 1").rows) {
        std::string cpf;
        for (char c : l[0].AsString())
            if (c >= '0' && c <= '9')
                cpf += c;
        if (cpf.size() != 11)
            continue;
        test::EventoS5002 b;
        b.nrInscEmpregador = "12345678";
        b.cpfBenef = cpf;
        test::DmDev d;
        d.infoIR = {{11, *Currency::Parse("3000.00")}, {31, *Currency::Parse("100.00")}};
        b.dmDev = {d};
        grava("s5002_" + std::to_string(++n) + ".xml", test::XmlS5002(b));
    }
    test::EventoS5012 t;
    t.nrInscEmpregador = "12345678";
    t.infoCRMen = {{"056107", *Currency::Parse("100.00") * n}};
    grava("s5012.xml", test::XmlS5012(t));
    ImportaEventos(arquivos, 1);
    return n;
}

void BM_ConciliacaoDoMes(benchmark::State &state) {
    const bench::JaneiroGravado &mes = bench::JaneiroGravado::De("conciliacao-esocial", int(state.range(0)));
    static std::map<int, int> eventos;
    if (!eventos.count(int(state.range(0))))
        eventos[int(state.range(0))] = GravaEventos(std::filesystem::temp_directory_path().string() +
                                                    "/folha-bench-esocial-" + std::to_string(state.range(0)));
    size_t cpfs = 0;
    for (auto _ : state) {
        // Each run loads the S-5002 of every employee again.
        ConexaoAtual()->Execute("update or insert into QRH_ESOCIAL_INFOIRRF_CHECK (BDCODEMP, BDREF) values (1, 202601) "
                                "matching (BDCODEMP, BDREF)");
        TComponent dono(nullptr);
        TInconsistencias_JOV lista;
        TRelatorio r(&dono, 1, 202601, &lista, true);
        r.CarregaConsulta();
        checktree::TCheckTreeView arvore;
        TClientDataSet *d = TRelatorio::CriaConjuntoConsulta(&dono);
        r.MostraConsulta(arvore, *d);
        cpfs = r.CPFs().size();
        benchmark::DoNotOptimize(d->RecordCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * mes.colaboradores);
    state.counters["colaboradores"] = mes.colaboradores;
    state.counters["eventos_S5002"] = eventos[int(state.range(0))];
    state.counters["cpfs"] = double(cpfs);
}

} // namespace

BENCHMARK(BM_ConciliacaoDoMes)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
