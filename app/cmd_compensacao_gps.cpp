// `folha compensacao-gps`: the GPS compensation entries of a company. --incluir records an entry (the
// INSS the company may offset in the guide of a month, over the competences it compensates) and posts it
// to accounting in one transaction; --consulta lists the entries with the amount still available;
// --historico N the use of one per month; --excluir N --sim deletes one with its postings. Exit codes: 0
// done, 2 bad usage or refused (a month that already has an entry, missing accounts: nothing changed).
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "returns/uLancamentoCompensacaoGPS.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_compensacao_gps {

// Turns the command line into one of four actions on compensation entries and prints the result as
// text or JSON. Define binds each option to a shared Args that keeps values as raw text, so an
// empty string means not given. Run then demands exactly one action, converts and checks the
// arguments, and only afterwards opens the database, so a bad argument is refused before any data
// is touched. The branches share the company number, where 0 stands for none given, and Json and
// Texto print an entry the same way for recording and listing.
struct Args {
    bool incluir = false, consulta = false, sim = false, json = false;
    std::string empresa, competencia, de, ate, valor, tomador, obs, historico, excluir;
    std::unique_ptr<OpcaoBanco> banco;
};

//! YYYYMM, or YYYY13 for the 13th salary.
int Competencia(const std::string &texto, const std::string &nome) {
    if (texto.empty())
        throw EDadosInvalidos("Informe " + nome + " AAAAMM");
    // The range bounds only the whole number, so the month part needs its own test below: 202514
    // lies inside the range but leaves 14 after % 100 and is refused, while 202513 leaves 13 and
    // passes.
    const int r = NumeroDoTexto(texto, nome, 199001, 210013);
    if (r % 100 < 1 || r % 100 > 13)
        throw EDadosInvalidos(nome + " " + texto + " não é uma competência AAAAMM");
    return r;
}

nlohmann::ordered_json Json(const TCompensacaoGPS &c) {
    return {{"empresa", c.empresa},
            {"chave", c.chave},
            {"competencia", c.competencia},
            {"de", c.de},
            {"ate", c.ate},
            {"valor", c.valor.ToDouble()},
            {"disponivel", c.disponivel.ToDouble()},
            {"tomador", c.tomador}};
}

void Texto(const TCompensacaoGPS &c) {
    std::cout << "Empresa " << c.empresa << ", lançamento " << c.chave << ": competência " << c.competencia
              << ", compensa " << c.de << " a " << c.ate << ", valor " << c.valor.ToString(2) << ", disponível "
              << c.disponivel.ToString(2);
    // A tomador of 0 means the entry has none, matching what Run stores when --tomador is omitted.
    // The name is added only when it is filled, so no dangling dash appears.
    if (c.tomador)
        std::cout << ", tomador " << c.tomador << (c.nome_tomador.empty() ? "" : " - " + c.nome_tomador);
    std::cout << "\n";
}

int Run(const Args &a) {
    // Each action contributes 0 or 1, so only a sum of 1 is accepted: --incluir with --consulta
    // gives 2, no action gives 0, and both are refused. The branches below rely on this and need
    // no further check for combinations.
    const int acoes = int(a.incluir) + int(a.consulta) + int(!a.historico.empty()) + int(!a.excluir.empty());
    if (acoes != 1)
        throw EDadosInvalidos("Escolha uma ação: --incluir, --consulta, --historico N ou --excluir N");
    // The accepted range starts at 1, which keeps 0 free to mean that no company was given.
    int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    TNovaCompensacaoGPS nova;
    // Only --incluir needs these fields, so they are demanded here and not by the option
    // definitions, which would force them on the other actions as well.
    if (a.incluir) {
        if (!empresa)
            throw EDadosInvalidos("Informe --empresa N");
        nova.empresa = empresa;
        nova.competencia = Competencia(a.competencia, "--competencia");
        nova.de = Competencia(a.de, "--de");
        nova.ate = Competencia(a.ate, "--ate");
        if (a.valor.empty())
            throw EDadosInvalidos("Informe --valor X");
        nova.valor = ValorOpcao(a.valor, "--valor");
        nova.tomador = a.tomador.empty() ? 0 : NumeroDoTexto(a.tomador, "--tomador", 1, 999999999);
        nova.obs = a.obs;
    }
    // Checked before the database is opened, so a deletion without the confirmation goes no
    // further than this message.
    if (!a.excluir.empty() && !a.sim)
        throw EDadosInvalidos("--excluir apaga o lançamento e sua contabilização: confirme com --sim");
    a.banco->Valida();
    // The calls below receive no database argument, so this object has to be created before them
    // and stay in scope until Run returns.
    const BancoAberto aberto(a.banco->Caminho());
    if (a.incluir) {
        // Comes before the insertion so that a read-only database is refused with nothing half
        // done. The two reading actions skip this check and can therefore still be used on such a
        // database.
        RecusaBancoSomenteLeitura(a.banco->Caminho(), "nada foi gravado");
        // The result carries the recorded entry together with the debit and credit posted for it.
        // In JSON the single entry is wrapped in an array, so a reader finds the same compensacoes
        // and contabilizacao keys as in the --consulta answer.
        const TResultadoCompensacaoGPS r = IncluiCompensacaoGPS(nova);
        if (a.json)
            std::cout << nlohmann::ordered_json{{"compensacoes", nlohmann::ordered_json::array({Json(r.entrada)})},
                                                {"contabilizacao",
                                                 {{"debito", r.debito.ToDouble()}, {"credito", r.credito.ToDouble()}}}}
                             .dump()
                      << "\n";
        else {
            Texto(r.entrada);
            std::cout << "Contabilizado: débito " << r.debito.ToString(2) << ", crédito " << r.credito.ToString(2)
                      << "\n";
        }
        return 0;
    }
    if (a.consulta) {
        const std::vector<TCompensacaoGPS> lista = ConsultaCompensacoesGPS(empresa);
        // Key 0 asks for the company's postings as a whole instead of those of one entry. Without
        // a company the pair stays empty, and the text output below leaves its line out.
        const auto [debito, credito] =
            empresa ? ContabilizacaoCompensacaoGPS(empresa, 0) : std::pair<Currency, Currency>{};
        if (a.json) {
            // Created explicitly as an array so that an empty list is written as [] and not as
            // null.
            nlohmann::ordered_json l = nlohmann::ordered_json::array();
            Currency deb, cre;
            for (const TCompensacaoGPS &c : lista) {
                l.push_back(Json(c));
                // The JSON totals are summed entry by entry over the list, so they also work when
                // no company was given. Two entries with debits of 100 and 50 give a debito of
                // 150.
                const auto [d, cr] = ContabilizacaoCompensacaoGPS(c.empresa, c.chave);
                deb += d;
                cre += cr;
            }
            std::cout << nlohmann::ordered_json{{"compensacoes", l},
                                                {"contabilizacao",
                                                 {{"debito", deb.ToDouble()}, {"credito", cre.ToDouble()}}}}
                             .dump()
                      << "\n";
        } else {
            if (lista.empty())
                std::cout << "Nenhum lançamento de compensação\n";
            for (const TCompensacaoGPS &c : lista)
                Texto(c);
            if (empresa)
                std::cout << "Contabilizado: débito " << debito.ToString(2) << ", crédito " << credito.ToString(2)
                          << "\n";
        }
        return 0;
    }
    if (!a.historico.empty()) {
        const int chave = NumeroDoTexto(a.historico, "--historico", 1, 999999999);
        // The entry number is enough on its own: its company is looked up when --empresa is
        // absent, and a company that was given is used as it stands.
        empresa = empresa ? empresa : EmpresaDaCompensacaoGPS(chave);
        const std::vector<TUsoCompensacaoGPS> uso = HistoricoCompensacaoGPS(empresa, chave);
        if (a.json) {
            nlohmann::ordered_json l = nlohmann::ordered_json::array();
            for (const TUsoCompensacaoGPS &u : uso)
                l.push_back({{"competencia", u.referencia},
                             {"compensado", u.compensado.ToDouble()},
                             {"reembolso", u.reembolso.ToDouble()},
                             {"total", u.total.ToDouble()}});
            std::cout << nlohmann::ordered_json{{"empresa", empresa}, {"chave", chave}, {"historico", l}}.dump()
                      << "\n";
        } else {
            std::cout << "Lançamento " << chave << " da empresa " << empresa << ": "
                      << (uso.empty() ? "ainda não usado" : std::to_string(uso.size()) + " mês(es)") << "\n";
            for (const TUsoCompensacaoGPS &u : uso)
                std::cout << "  " << u.referencia << ": compensado " << u.compensado.ToString(2) << ", reembolso "
                          << u.reembolso.ToString(2) << ", total " << u.total.ToString(2) << "\n";
        }
        return 0;
    }
    // Only --excluir can reach this point, since exactly one action was given and the other three
    // have returned. The confirmation was already required above.
    const int chave = NumeroDoTexto(a.excluir, "--excluir", 1, 999999999);
    // The lookup must precede the deletion, because it finds the company through the entry that is
    // about to disappear.
    empresa = empresa ? empresa : EmpresaDaCompensacaoGPS(chave);
    RecusaBancoSomenteLeitura(a.banco->Caminho(), "nada foi apagado");
    ExcluiCompensacaoGPS(empresa, chave);
    if (a.json)
        std::cout << nlohmann::ordered_json{{"excluido", {{"empresa", empresa}, {"chave", chave}}}}.dump() << "\n";
    else
        std::cout << "Lançamento de compensação " << chave << " da empresa " << empresa
                  << " excluído com sua contabilização\n";
    // Success is the only value Run returns; refusals leave it as exceptions.
    return 0;
}

// CLI11 keeps references to the bound fields and fills them during parsing, after this function
// has returned. The shared pointer captured by the returned lambda keeps Args alive until then and
// through Run.
CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_flag("--incluir", a->incluir, "grava e contabiliza um lançamento");
    command.add_flag("--consulta", a->consulta, "lista os lançamentos com o valor disponível");
    command.add_option("--historico", a->historico, "o uso de um lançamento por mês")->type_name("N");
    command.add_option("--excluir", a->excluir, "apaga um lançamento com sua contabilização (com --sim)")
        ->type_name("N");
    command.add_option("--empresa", a->empresa, "a empresa")->type_name("N");
    command.add_option("--competencia", a->competencia, "o mês da guia em que compensa (AAAA13: 13º salário)")
        ->type_name("AAAAMM");
    command.add_option("--de", a->de, "a primeira competência compensada")->type_name("AAAAMM");
    command.add_option("--ate", a->ate, "a última competência compensada")->type_name("AAAAMM");
    command.add_option("--valor", a->valor, "o valor a compensar")->type_name("X");
    command.add_option("--tomador", a->tomador, "o tomador (centro de custo) do lançamento")->type_name("N");
    command.add_option("--obs", a->obs, "observação")->type_name("TEXTO");
    command.add_flag("--sim", a->sim, "confirma a exclusão");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

// A namespace-level object whose construction at program start registers the command, so Define is
// handed over here and not called directly.
RegisterCommand reg{"compensacao-gps",
                    "--incluir --empresa N --competencia AAAAMM --de AAAAMM --ate AAAAMM --valor X [--tomador N] "
                    "[--obs \"...\"] | --consulta [--empresa N] | --historico N | --excluir N --sim  [--json]   os "
                    "lançamentos de compensação da GPS",
                    Define};

} // namespace cmd_compensacao_gps
} // namespace folha::app
