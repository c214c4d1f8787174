// The import of self-employed workers' services (RPA) on the benchmark company, through the class of its
// command (`folha autonomo --importar --arquivo FILE`): N generated workers, copies of the demo's three
// (Marcos, a consultant with an employment link elsewhere declaring an INSS base for the month; José, a road
// carrier with INSS, SEST and SENAT on 20 % of the freight; John, a non-resident foreigner with IR at his own
// rate), each registered with his CPF, and a file of February 2026 with k services of each (N × k lines),
// enough in the month for the INSS ceiling to stop the contribution and the IRRF to tax the month's sum.
// Each run starts on a fresh database; its time is the import's own (the generation, the file and the plain
// writer are not timed). Counters: the file's lines imported and the services calculated per second, the rate
// of the plain writer of the same rows (bench/EscritorSimples.h: the rows the import stored, in every table,
// written again by a prepared insert loop in one transaction into a copy of the database taken before it) in
// lines of the file per second, and the ratio of the two, the rows per line; on the error output, the first
// entries of the import's list (a clean file has none).
#include "BancoDemo.h"
#include "EscritorSimples.h"
#include "GeradorColaboradores.h"

#include "payroll/other/selfemployed/uImportacaoLanServTercCSVDBMgr.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace folha;

namespace {

//! The demo's self-employed workers the generator copies, in its order: copy c of model i gets the code
//! 200001 + c * 3 + i.
constexpr int kModelos[] = {1180, 1181, 1182};
constexpr int kPrimeiro = 200001;

//! Writes `n` workers copied from the demo's three (register, HR complement with the class, the RPA data), each
//! with a CPF of his own; the consultant's copies declare the demo's link elsewhere for 02/2026 (INSS base
//! 6,000.00, so that the ceiling of 8,475.55 leaves 2,475.55 to the month's services).
void GeraAutonomos(TConexao &con, int n) {
    const int m = static_cast<int>(std::size(kModelos));
    con.StartTransaction();
    for (int i = 0; i < m; ++i) {
        const std::string modelo = std::to_string(kModelos[i]);
        // The copies of model i: codes kPrimeiro + i, + m, + 2m... below kPrimeiro + n.
        for (int codigo = kPrimeiro + i; codigo < kPrimeiro + n; codigo += m) {
            const std::string c = std::to_string(codigo);
            // A CPF of the copy's own made of its code, 000.200.001-.. (the import checks only that there is one).
            char cpf[20];
            std::snprintf(cpf, sizeof cpf, "%03d.%03d.%03d-%02d", codigo / 1000000, codigo / 1000 % 1000, codigo % 1000,
                          codigo % 97);
            con.Execute("insert into TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) select ?, BDNOMTER || ' ' || ?, ? "
                        "from TTERCEIRO where BDCODTER = " +
                            modelo,
                        {Variant(codigo), Variant(c), Variant(std::string(cpf))});
            con.Execute("insert into TTERCEIRO_RH (BDCODTER, BDCODCLA) select ?, BDCODCLA from TTERCEIRO_RH where "
                        "BDCODTER = " +
                            modelo,
                        {Variant(codigo)});
            con.Execute("insert into QRH_BASE_TTERC_RPA (BDCODTER, BDCATEGORIACOL, BDPERTRANSPINSSTER, "
                        "BDPERTRANSPIRTER, BDACORDOINSSTERC, BDPIRTERC, BDPERCIRTERC) select ?, BDCATEGORIACOL, "
                        "BDPERTRANSPINSSTER, BDPERTRANSPIRTER, BDACORDOINSSTERC, BDPIRTERC, BDPERCIRTERC from "
                        "QRH_BASE_TTERC_RPA where BDCODTER = " +
                            modelo,
                        {Variant(codigo)});
            if (kModelos[i] == 1180)
                con.Execute("insert into QRHF_BASE_TTERC_MVINC (BDCHAVE, BDCODEMP, BDCODCOL, BDTIPOCALC, "
                            "BDREFERENCIA, BDCNPJVINC, BDBASEINSS, BDVALORINSS) values (?, NULL, ?, 0, 202602, "
                            "'12.345.678/0001-90', 6000.00, 641.51)",
                            {Variant(codigo), Variant(codigo)});
        }
    }
    con.Commit();
}

//! The file of February 2026: `k` services of each of the `n` workers, the workers in turn (line j of every
//! worker before line j + 1 of any), each service on day 2 + 5j paid two days later, 1,500.00 to 3,479.99
//! varied by the worker and the service, ISS 2 % on every third: the consultant's copies, with 6,000.00 declared
//! elsewhere, reach the INSS ceiling of 8,475.55 within their first two services, and the IRRF of each service
//! is on the month's sum so far. Returns the lines written.
int EscreveArquivo(const std::string &arquivo, int n, int k) {
    std::ofstream f(arquivo, std::ios::binary);
    int linhas = 0;
    for (int j = 0; j < k; ++j)
        for (int codigo = kPrimeiro; codigo < kPrimeiro + n; ++codigo) {
            const int dia = 2 + (5 * j) % 24;
            const int centavos = 150000 + 100 * ((37 * codigo + 211 * j) % 199) + (codigo + j) % 100;
            char linha[160];
            std::snprintf(linha, sizeof linha, "1;%d;%d%02d;%02d022026;%02d022026;%s;%d,%02d;\n", codigo, codigo, j,
                          dia, dia + 2, (codigo + j) % 3 == 0 ? "2,0000" : "", centavos / 100, centavos % 100);
            f << linha;
            ++linhas;
        }
    return linhas;
}

void BM_ImportacaoAutonomos(benchmark::State &state) {
    const int n = int(state.range(0)), k = int(state.range(1));
    for (auto _ : state) {
        bench::BancoDemo banco("importacao-autonomos");
        GeraAutonomos(*banco.con, n);
        const std::string arquivo = banco.path + ".csv";
        const int linhas = EscreveArquivo(arquivo, n, k);
        const bench::AntesDoCalculo antes(banco.con, banco.path);

        TRecordingDialogs dialogos;
        const DialogsGuard guarda(dialogos);
        TfrStatusProcesso status;
        TImportacaoLanServTercCSVMgr mgr;
        mgr.FArquivo = arquivo;
        mgr.FStatusProcesso = &status;
        const double t0 = bench::Agora();
        mgr.Execute();
        const double segundos = bench::Agora() - t0;
        state.SetIterationTime(segundos);

        const bench::Simples simples = bench::InsercaoSimples(*banco.con, antes, 1, 0, size_t(linhas));
        const double taxa = segundos > 0 ? linhas / segundos : 0.0;
        const double simplesPorSegundo = simples.segundos > 0 ? linhas / simples.segundos : 0.0;
        state.counters["linhas"] = mgr.FLinhas;
        state.counters["gravados"] = mgr.FServicosGravados;
        state.counters["calculados"] = mgr.FServicosCalculados;
        state.counters["entradas"] = mgr.FInconsistencias_JOV.Count();
        state.counters["linhas_por_segundo"] = taxa;
        state.counters["calculados_por_segundo"] = segundos > 0 ? mgr.FServicosCalculados / segundos : 0.0;
        state.counters["insercao_simples_por_segundo"] = simplesPorSegundo;
        state.counters["razao"] = simplesPorSegundo > 0 ? taxa / simplesPorSegundo : 0.0;
        state.counters["linhas_gravadas_por_linha"] = simples.linhasPorGravado;
        state.SetLabel("N=" + std::to_string(n) + " k=" + std::to_string(k));
        int mostradas = 0;
        for (const TInconsistencia &i : mgr.FInconsistencias_JOV.Itens())
            if (mostradas++ < 5)
                std::fprintf(stderr, "  %s\n", i.Texto.c_str());
        std::filesystem::remove(arquivo);
        if (mgr.FServicosCalculados == 0)
            state.SkipWithError("nenhum serviço calculado");
    }
}

BENCHMARK(BM_ImportacaoAutonomos)
    ->ArgNames({"autonomos", "servicos_cada"})
    ->Args({100, 5})
    ->Args({500, 5})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
