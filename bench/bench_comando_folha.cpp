// Every payroll kind's command as a user runs them: each a child process of the built program on a database
// of N generated employees (copies of the demo contract kinds, the intermittent workers among them), month
// after month, so that the later months run over the history of the earlier ones. Each month: the batch of
// the month's vacations (`ferias` over one in twelve employees), `calcular` and `holerite --json` of the
// normal payroll, `provisao --tipo 13` and `--tipo ferias`; in January also the complementary payroll of a
// raise and the intermittent payroll of the convocations; in November the 13th salary's advance, in December
// the 13th salary and its complement. For each command: wall time, CPU (user + system, every thread) and peak
// resident memory, from wait4, and its first line of output; each month's time, so that flatness shows.
// Usage: bench_comando_folha [--folha PROGRAMA] [--meses M] [--banco ARQUIVO] [--13] [N ...]  (N = 5,000
// and 20,000, 12 months unless given; the program is the `folha` beside this one; with --banco the last
// database is kept there, to look into afterwards; with --13 the 13th salary's advance of November, the
// 13th salary and its complement of December follow fewer months, over their history);
// FOLHA_BENCH_TRABALHADORES=1 or 2 measures one of the two only; FOLHA_BENCH_EMPRESA=pior generates the
// worst-case company.
#include "ExecutaPrograma.h"
#include "GeradorColaboradores.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace folha;

namespace {

using bench::Medida;

//! The command run with its phases timed (FOLHA_TEMPOS), its errors into `erros`.
Medida Executa(const std::vector<std::string> &args, const std::string &saida, const std::string &erros = "/dev/null") {
    return bench::Executa(args, saida, erros, true);
}

std::string PrimeiraLinha(const std::string &arquivo, const std::string &comeco = "") {
    std::ifstream in(arquivo);
    std::string linha;
    while (std::getline(in, linha))
        if (linha.rfind(comeco, 0) == 0)
            return linha;
    return "";
}

//! One payroll command and its reading back, measured and printed.
bool MedeMes(const std::string &folha, const std::string &banco, const std::string &tipo, int n, int trabalhadores,
             const std::string &competencia, const std::string &saida, const std::string &erros) {
    const Medida c = Executa({folha, "calcular", "--competencia", competencia, "--folha", tipo, "--trabalhadores",
                              std::to_string(trabalhadores), "--banco", banco},
                             saida, erros);
    const std::string linha = PrimeiraLinha(saida), tempos = PrimeiraLinha(erros, "tempos:");
    const Medida h =
        Executa({folha, "holerite", "--competencia", competencia, "--folha", tipo, "--json", "--banco", banco}, saida);
    const auto bytes = std::filesystem::file_size(saida);
    std::printf("N=%6d  trabalhadores=%d  %-6s %s  calcular: %7.1f s  CPU %7.1f s  pico %5ld MB  saída %d  |  "
                "holerite --json: %6.1f s  CPU %6.1f s  pico %5ld MB  %6.1f MB  saída %d\n    %s\n    %s\n",
                n, trabalhadores, tipo.c_str(), competencia.c_str(), c.parede, c.cpu, c.pico_mb, c.saida, h.parede,
                h.cpu, h.pico_mb, bytes / 1048576.0, h.saida, linha.c_str(), tempos.c_str());
    std::fflush(stdout);
    return c.saida <= 1 && h.saida == 0;
}

//! One command of the other kinds, measured and printed with its first line of output; its time is added
//! to the month's.
bool MedeComando(const std::string &rotulo, const std::vector<std::string> &args, const std::string &saida,
                 const std::string &erros, int saidaAceita, double &mes) {
    const Medida m = Executa(args, saida, erros);
    mes += m.parede;
    std::printf("    %-22s %7.1f s  CPU %7.1f s  pico %5ld MB  saída %d  |  %s\n", rotulo.c_str(), m.parede, m.cpu,
                m.pico_mb, m.saida, PrimeiraLinha(saida).substr(0, 160).c_str());
    std::fflush(stdout);
    return m.saida >= 0 && m.saida <= saidaAceita;
}

//! The Monday of each month of 2026 on which the month's vacations start (no Sunday or holiday in the two
//! days after it).
const char *const InicioDasFerias[] = {"2026-01-12", "2026-02-09", "2026-03-09", "2026-04-13",
                                       "2026-05-11", "2026-06-08", "2026-07-13", "2026-08-10",
                                       "2026-09-14", "2026-10-05", "2026-11-09", "2026-12-07"};

int Mede(const std::string &folha, int n, int trabalhadores, int meses, bool decimo, const std::string &manter) {
    const std::string base = "/tmp/folha-bench-comando-" + std::to_string(::getpid());
    const std::string banco = manter.empty() ? base + ".fdb" : manter, saida = base + ".out", erros = base + ".err";
    std::filesystem::remove(banco);
    CriarBancoDeDados(banco, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    // The employees who take their vacations in each month: one in twelve, by the code.
    std::vector<std::string> deFerias(12);
    {
        auto con = AbrirBancoDeDados(banco);
        // The intermittent workers among them, with the demo's convocations of January.
        bench::GeraColaboradores(*con, n, 202601, true);
        for (const char *tabela : {"QRH_EMP_TINTERMITENTE", "QRH_EMP_TINTERMITENTE_ACEI", "QRH_BASE_TPLA_TCONTRATO"})
            bench::CopiaDosModelos(*con, tabela, true);
        bench::Historico(*con);
        // The demo company includes its 13th-salary items (the advance's, the 13th's) for 2025: the generated
        // year is 2026, whose 13th salary the 13th-salary provision simulates month after month.
        con->ExecuteImmediate("update QRHF_EMP_TVSEMP set BDANOFIMVSEMP = 2026 where BDCODEMP = 1 and BDCODVER in "
                              "(300, 307, 309, 310, 311, 314)");
        for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > 100000 "
                                        "and coalesce(BDINTERMITENTE, 'FALSE') <> 'TRUE' order by BDCODCOL")
                                 .rows) {
            std::string &lista = deFerias[size_t(r[0].AsInteger() % 12)];
            lista += (lista.empty() ? "" : ",") + std::to_string(r[0].AsInteger());
        }
    }
    std::printf("N=%6d  trabalhadores=%d  empresa %s\n", n, trabalhadores,
                bench::NomeDaEmpresa(bench::EmpresaPedida()));
    const std::string t = std::to_string(trabalhadores);
    const auto calcular = [&](const std::string &ref, const std::string &tipo, std::vector<std::string> mais = {}) {
        std::vector<std::string> a = {
            folha, "calcular", "--competencia", ref, "--folha", tipo, "--trabalhadores", t, "--banco", banco};
        a.insert(a.end(), mais.begin(), mais.end());
        return a;
    };
    int falhas = 0;
    std::vector<double> porMes;
    const int ultimo = decimo ? 12 : meses;
    for (int mes = 1; mes <= ultimo; ++mes) {
        const std::string ref = std::to_string(202600 + mes);
        const bool doAno = mes <= meses; // the months of the run; with --13 the 13th-salary months follow them
        double tempo = 0;
        const auto inicio = std::chrono::steady_clock::now();
        if (doAno) {
            // The month's vacations first: a vacation may not start in a month already stored.
            falhas += !MedeComando("ferias (lote)",
                                   {folha, "ferias", "--colaborador", deFerias[size_t(mes % 12)], "--inicio",
                                    InicioDasFerias[mes - 1], "--dias", "20", "--abono", "10", "--banco", banco},
                                   saida, erros, 2, tempo);
            falhas += !MedeMes(folha, banco, "normal", n, trabalhadores, ref, saida, erros);
            if (mes == 1) {
                // A raise in force from January, paid by the complementary payroll; the intermittent workers'
                // convocations of January.
                bench::Aumento(*AbrirBancoDeDados(banco), "2026-01-01");
                falhas += !MedeComando(
                    "complementar",
                    calcular(ref, "complementar", {"--pagamento", "2026-03-30", "--tipo", "0", "--adc", "1"}), saida,
                    erros, 1, tempo);
                falhas += !MedeComando("intermitente", calcular(ref, "intermitente"), saida, erros, 1, tempo);
            }
            for (const char *tipo : {"13", "ferias"})
                falhas += !MedeComando(
                    std::string("provisao --tipo ") + tipo,
                    {folha, "provisao", "--competencia", ref, "--tipo", tipo, "--trabalhadores", t, "--banco", banco},
                    saida, erros, 1, tempo);
        }
        if (mes == 11 && (doAno || decimo))
            falhas += !MedeComando("adiantamento-13", calcular(ref, "adiantamento-13"), saida, erros, 1, tempo);
        if (!doAno && mes < 11)
            continue;
        if (mes == 12 && (doAno || decimo)) {
            falhas += !MedeMes(folha, banco, "13", n, trabalhadores, "202612", saida, erros);
            // A raise in force from December after the 13th salary was paid: its complement pays the difference.
            {
                auto con = AbrirBancoDeDados(banco);
                bench::Aumento(*con, "2026-12-01");
                for (int verba : {330, 331})
                    con->Execute(
                        "update or insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, "
                        "BDMESINIVSEMP, BDDIAINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) values (1, ?, 2026, 1, 0, "
                        "2026, 12) matching (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP)",
                        {Variant(verba)});
            }
            falhas += !MedeComando("complemento-13", calcular(ref, "complemento-13"), saida, erros, 1, tempo);
        }
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        porMes.push_back(total);
        std::printf("  mês %s: %.1f s, os comandos (sem calcular e holerite do mês) %.1f s\n", ref.c_str(), total,
                    tempo);
        std::fflush(stdout);
    }
    std::printf("  tempo por mês:");
    for (size_t i = 0; i < porMes.size(); ++i)
        std::printf(" %.1f", porMes[i]);
    std::printf(" s");
    std::printf("\n");
    std::filesystem::remove(saida);
    std::filesystem::remove(erros);
    if (manter.empty())
        std::filesystem::remove(banco);
    return falhas ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    std::string folha = std::filesystem::path(argv[0]).parent_path() / "folha";
    int meses = 12;
    std::string manter;
    bool decimo = false;
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folha" && i + 1 < argc)
            folha = argv[++i];
        else if (a == "--meses" && i + 1 < argc)
            meses = std::atoi(argv[++i]);
        else if (a == "--banco" && i + 1 < argc)
            manter = argv[++i];
        else if (a == "--13")
            decimo = true;
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty())
        tamanhos = {5000, 20000};
    int falhas = 0;
    for (int n : tamanhos)
        for (int trabalhadores : bench::TrabalhadoresMedidos())
            falhas += Mede(folha, n, trabalhadores, meses, decimo, manter);
    return falhas ? 1 : 0;
}
