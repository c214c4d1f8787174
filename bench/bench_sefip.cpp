// The SEFIP conference on the payroll benchmarks' companies of N generated employees (5,000 and 20,000 unless
// given; the copies of the demo contracts of bench_comando_folha's generator), each with a stored normal
// payroll of 12/2025 written in (the salary as its FGTS and INSS base): `folha sefip --competencia 202512
// --conferencia --json` run as a child process of the built program on one thread, measured for wall time,
// worker rows totalled and loaded per second and peak resident memory (wait4), so that memory shows whether
// it grows with the rows or with a query per row; then the whole export (`--saida`), its SEFIP lines written,
// stored and written out per second, with an address for every worker (one in ten admitted in the month and
// one in ten moved since the previous export: the address records), a compensation entry (the company
// complement) and the report tables and FGTS guide written with the files.
// Usage: bench_sefip [--folha PROGRAMA] [N ...]
#include "BancoDemo.h"
#include "ExecutaPrograma.h"
#include "GeradorColaboradores.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace folha;

namespace {

using bench::Executa;
using bench::Medida;

//! Worker rows of the conference's JSON (occurrences of "codcol").
int Trabalhadores(const std::string &arquivo) {
    std::ifstream in(arquivo);
    std::stringstream s;
    s << in.rdbuf();
    const std::string t = s.str();
    int n = 0;
    for (size_t p = t.find("\"codcol\""); p != std::string::npos; p = t.find("\"codcol\"", p + 1))
        ++n;
    return n;
}

//! SEFIP lines of the export's JSON (the sum of its files' "linhas").
int LinhasDosArquivos(const std::string &arquivo) {
    std::ifstream in(arquivo);
    std::stringstream s;
    s << in.rdbuf();
    const std::string t = s.str();
    int n = 0;
    for (size_t p = t.find("\"linhas\":"); p != std::string::npos; p = t.find("\"linhas\":", p + 1))
        n += std::atoi(t.c_str() + p + 9);
    return n;
}

int Mede(const std::string &folha, int n) {
    std::string banco;
    {
        bench::BancoDemo demo("sefip-" + std::to_string(n));
        TConexao &con = *demo.con;
        bench::GeraColaboradores(con, n, 202512);
        con.StartTransaction();
        // Each copy is a person of its own: a PIS of its own (the copies would be bonds of their model's).
        con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDPISCOL = '9' || lpad(BDCODCOL, 10, '0') where BDCODEMP = 1 "
                             "and BDCODCOL > 100000");
        con.ExecuteImmediate("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN, "
                             "BDBINSSFN, BDINSSFN) select C.BDCODEMP, C.BDCODCOL, 202512, C.BDSALCOL, "
                             "round(C.BDSALCOL * C.BDPERCFGTSCOL / 100, 2), C.BDSALCOL, round(C.BDSALCOL * 0.09, 2) "
                             "from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and C.BDCODCOL > 100000");
        // Every copy with an address; the previous month's export declared it for all, one in ten with
        // another postcode, and one in ten admitted in the month: the address records (14) and their
        // comparison run for every worker. A compensation entry of the month adds the company complement.
        con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDLOGRCOL = 'Rua', BDENDCOL = 'das Palmeiras', BDNUMCOL = "
                             "BDCODCOL, BDBAICOL = 'Centro', BDCEPCOL = '13015-002', BDCODCID = 3509502 where BDCODEMP "
                             "= 1 and BDCODCOL > 100000");
        con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-12-01' where BDCODEMP = 1 and BDCODCOL > "
                             "100000 and mod(BDCODCOL, 10) = 3");
        con.ExecuteImmediate("insert into QRHF_BASE_TCOLCON_EXPSEFIP (BDCODEMP, BDCODCOL, BDCOMPECOL, BDORDEMECOL, "
                             "BDLOGRCOL, BDENDCOL, BDNUMCOL, BDBAICOL, BDCEPCOL, BDCODCID) select BDCODEMP, BDCODCOL, "
                             "202511, 1, BDLOGRCOL, BDENDCOL, BDNUMCOL, BDBAICOL, iif(mod(BDCODCOL, 10) = 7, "
                             "'13015-100', BDCEPCOL), BDCODCID from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > "
                             "100000");
        con.ExecuteImmediate("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDREFCGPS, "
                             "BDREFINICGPS, BDREFFIMCGPS, BDVALDESCCGPS) values (1, 1, 0, 0, 202512, 202510, 202511, "
                             "150.00)");
        con.Commit();
        banco = demo.path + ".sefip";
        demo.con.reset();
        SetConexaoAtual(nullptr);
        std::filesystem::copy_file(demo.path, banco, std::filesystem::copy_options::overwrite_existing);
    }
    const std::string saida = banco + ".json";
    // The first run warms the file's pages; the second is measured.
    Executa({folha, "sefip", "--competencia", "202512", "--conferencia", "--json", "--banco", banco}, saida);
    const Medida m =
        Executa({folha, "sefip", "--competencia", "202512", "--conferencia", "--json", "--banco", banco}, saida);
    const int linhas = Trabalhadores(saida);
    std::printf("sefip --conferencia  %6d colaboradores: %6d linhas em %6.2f s, %8.0f linhas/s, pico %5ld MB%s\n", n,
                linhas, m.parede, linhas / std::max(m.parede, 1e-9), m.pico_mb, m.saida == 0 ? "" : "  (FALHOU)");
    std::fflush(stdout);
    // The whole export: the records written, each file stored with its lines and written as SEFIP.RE.
    const std::string pasta = banco + ".arquivos";
    const Medida e =
        Executa({folha, "sefip", "--competencia", "202512", "--json", "--saida", pasta, "--banco", banco}, saida);
    const int registros = LinhasDosArquivos(saida);
    std::printf("sefip --saida        %6d colaboradores: %6d linhas em %6.2f s, %8.0f linhas/s, pico %5ld MB%s\n", n,
                registros, e.parede, registros / std::max(e.parede, 1e-9), e.pico_mb, e.saida == 0 ? "" : "  (FALHOU)");
    std::fflush(stdout);
    std::filesystem::remove_all(pasta);
    std::remove(saida.c_str());
    std::remove(banco.c_str());
    return m.saida == 0 && linhas >= n && e.saida == 0 && registros > n ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    std::string folha = std::filesystem::path(argv[0]).parent_path() / "folha";
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folha" && i + 1 < argc)
            folha = argv[++i];
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty())
        tamanhos = {5000, 20000};
    int falhas = 0;
    for (int n : tamanhos)
        falhas += Mede(folha, n);
    return falhas ? 1 : 0;
}
