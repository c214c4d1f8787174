// `folha guia grcs --pagamento AAAA-MM-DD --competencia AAAAMM [--empresa N] [--imposto N] [--json]`: the
// payment date of the union-dues guide (GRCS) after the guide screen's check: a Saturday, Sunday or
// holiday of the company's calendar moves to the business day before (a tax that pays in advance) or
// after, with the screen's message; a business day gives the company's employer union-dues guide of the
// competence (capital x the bracket's rate + its fixed part). Exit codes: 0 answered, 2 bad usage.
#include "Command.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/jovcomp/uDialogs.h"
#include "screens/guias/uProcessoGuiasFolha.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_guia {

struct Args {
    std::string guia, pagamento, competencia, empresa, imposto;
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

std::string Iso(TDateTime d) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
    return b;
}

int Run(const Args &a) {
    if (a.guia != "grcs")
        throw EDadosInvalidos("Guia desconhecida: " + a.guia + " (use grcs)");
    if (a.pagamento.empty())
        throw EDadosInvalidos("Informe --pagamento AAAA-MM-DD");
    if (a.competencia.empty())
        throw EDadosInvalidos("Informe --competencia AAAAMM");
    const TDateTime pagamento = DataDoTexto(a.pagamento, "--pagamento");
    const int competencia = CompetenciaDoTexto(a.competencia);
    const int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    const int imposto = a.imposto.empty() ? 0 : NumeroDoTexto(a.imposto, "--imposto", 1, 999999999);
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    // The screen's information dialog is the answer's message here.
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    const TPagamentoGRCS r = ConfereDataPagamentoGRCS(pagamento, competencia, empresa, imposto);
    if (a.json) {
        nlohmann::ordered_json guias = nlohmann::ordered_json::array();
        for (const TGuiaGRCSApurada &g : r.guias)
            guias.push_back(
                {{"empresa", g.empresa}, {"imposto", g.imposto}, {"valor", folha_gravada::Dinheiro(g.valor)}});
        std::cout << folha_gravada::NumerosDeDinheiro(nlohmann::ordered_json{
                         {"guia", "grcs"},
                         {"competencia", competencia},
                         {"pagamento_informado", Iso(pagamento)},
                         {"pagamento", Iso(r.pagamento)},
                         {"alterada", r.alterada},
                         {"mensagem", r.mensagem},
                         {"guias", guias},
                         {"total", folha_gravada::Dinheiro(
                                       r.total)}}.dump())
                  << "\n";
    } else {
        if (r.alterada)
            std::cout << r.mensagem << "\n";
        std::cout << "Pagamento da GRCS de " << competencia % 100 << "/" << competencia / 100 << ": " << Iso(r.pagamento)
                  << "\n";
        for (const TGuiaGRCSApurada &g : r.guias)
            std::cout << "  empresa " << g.empresa << ", imposto " << g.imposto << ": " << g.valor.ToString(2) << "\n";
        if (!r.alterada && empresa && r.guias.empty())
            std::cout << "  (a empresa não tem contribuição sindical patronal a recolher na competência)\n";
    }
    return 0;
}

CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("guia", a->guia, "a guia: grcs")->required();
    command.add_option("--pagamento", a->pagamento, "a data de pagamento")->type_name("AAAA-MM-DD");
    command.add_option("--competencia", a->competencia, "a competência da guia")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresa, "a empresa (o calendário de feriados da sua cidade)")->type_name("N");
    command.add_option("--imposto", a->imposto, "o imposto (antecipa o pagamento quando o cadastro manda)")
        ->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

RegisterCommand reg{"guia",
                    "grcs --pagamento AAAA-MM-DD --competencia AAAAMM [--empresa N] [--imposto N] [--json]   a data "
                    "de pagamento da GRCS conferida com o calendário",
                    Define};

} // namespace cmd_guia
} // namespace folha::app
