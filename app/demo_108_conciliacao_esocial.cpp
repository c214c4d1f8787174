// Demo section: the reconciliation of January 2026 with the eSocial returns. The sample events in
// db/demo/esocial were written by the project's own generator (tests/esocial) from the demo payroll, with
// one deliberate difference in the head office (eSocial assessed 10.00 less RAT) and one CPF (a withholding
// 25.00 above the payroll's, on employee 1's vacation): they are imported, the consultation tree printed and
// the CSV written beside the demo database.
#include "Command.h"
#include "ConciliacaoESocial.h"

#include "esocial/uArquivoESocial.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

namespace folha::app {
namespace demo_conciliacao_esocial {

void ShowConciliacao() {
    const std::string origem = PastaDoProjeto("db/demo/esocial");
    std::vector<std::string> arquivos;
    for (const auto &f : std::filesystem::directory_iterator(origem))
        if (f.path().extension() == ".xml")
            arquivos.push_back(f.path().string());
    std::sort(arquivos.begin(), arquivos.end());
    // The demo's events of the month replace those of an earlier run of the section.
    ConexaoAtual()->Execute("delete from QRH_ESOCIAL_TARQUIVO where BDCODEMP = 1 and BDREFARQ = 202601");
    std::map<std::string, int> porEvento;
    for (const TArquivoImportado &i : ImportaEventos(arquivos, 1))
        ++porEvento[i.FEvento.FEvento];
    for (const auto &[evento, n] : porEvento)
        std::cout << "  " << evento << ": " << n << (n == 1 ? " arquivo importado" : " arquivos importados") << "\n";
    PedidoConciliacao p;
    p.empresa = 1;
    p.referencia = 202601;
    p.consulta = true;
    ExecutaConciliacao(p, std::cout);
    p.consulta = false;
    p.saida = (std::filesystem::path(ConexaoAtual()->Database()).parent_path() / "conciliacao-esocial").string();
    std::ostringstream silencio;
    std::cout << "  CSV dos totalizadores: " << ExecutaConciliacao(p, silencio) << "\n"
              << "  (folha conciliacao-esocial --competencia 202601 --saida PASTA | --consulta | --json)\n";
}

RegisterDemoSection section{108, "Conciliação com o eSocial: S-5011, S-5002 e S-5012 de 01/2026", ShowConciliacao};

} // namespace demo_conciliacao_esocial
} // namespace folha::app
