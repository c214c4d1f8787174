// `folha recontabilizar`: posts again the stored normal payrolls of a company between two months
// with the accounting configuration in force now: the old entries and their links are deleted and
// the new ones written in one transaction, only when every employee's postings balance. Exit codes:
// 0 posted, 1 refused, not confirmed or failed (nothing changed), 2 bad usage. With --folha it posts
// again the stored advances of the 13th salary, 13th salaries, complements, vacations, complementary
// payrolls, intermittent convocations or their complementary payrolls (vacations and complementary
// payrolls: those paid in the months) instead; a payroll stored per service taker is posted share by share.
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"
#include "returns/uLancamentoCompensacaoGPS.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_recontabilizar {

// The options as typed. folha starts as "normal", so leaving --folha out asks for the normal
// payrolls, and its text also chooses the path: "compensacao-gps" goes to
// RecontabilizaCompensacoes, and the rest go through Valida to Recontabiliza.
struct Args {
    std::string de, ate, empresa, folha = "normal", tipo, pagamento;
    bool sim = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// The period is inclusive, in AAAAMM numbers. empresa 0 means not given, until EmpresaDoPedido
// resolves it. tipo is not owned; Valida sets it on both of its paths, and Recontabiliza relies on
// that without testing it.
struct Pedido {
    int de = 0, ate = 0, empresa = 0;
    const TTipoDeFolha *tipo = nullptr;
};

// Accepts two forms: a period of months, or, for --folha avulsa, one type and payment date. It
// runs before the database is opened.
Pedido Valida(const Args &a) {
    Pedido p;
    // Either of the two options is enough to enter, so a lone --tipo or --pagamento is handed to
    // TipoAvulsaDoPedido instead of being read as a period.
    if (a.folha == "avulsa" && (!a.tipo.empty() || !a.pagamento.empty())) {
        // One type and payment date: its month is the period.
        if (!a.de.empty() || !a.ate.empty())
            throw EDadosInvalidos("--de e --ate não se usam com --tipo e --pagamento: a folha avulsa é a da data");
        // p.de is filled by this call, so the copy to p.ate has to come after it. --pagamento
        // 2024-05-10 gives 202405 for both.
        p.tipo = TipoAvulsaDoPedido(a.tipo, a.pagamento, p.de);
        p.ate = p.de;
    } else {
        // An avulsa that gets here has both options empty and goes on as a period; the refusal is
        // for the other payrolls.
        if (!a.tipo.empty() || !a.pagamento.empty())
            throw EDadosInvalidos("--tipo e --pagamento só se usam com --folha avulsa");
        if (a.de.empty() || a.ate.empty())
            throw EDadosInvalidos("Informe o período: --de AAAAMM --ate AAAAMM");
        p.de = CompetenciaDoTexto(a.de);
        p.ate = CompetenciaDoTexto(a.ate);
        // Equal months are accepted and mean that single month. As AAAAMM numbers, 202312 is below
        // 202401, so the test also holds across years.
        if (p.ate < p.de)
            throw EDadosInvalidos("--ate deve ser igual ou posterior a --de");
        p.tipo = TipoDeFolhaDoTexto(a.folha, "que se recontabilize aqui");
    }
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    a.banco->Valida();
    // With input from a pipe or a scheduler nobody could answer the question, so the command is
    // refused up front unless --sim has answered it already.
    if (!a.sim && !isatty(STDIN_FILENO))
        throw EDadosInvalidos("Sem terminal para confirmar a recontabilização: use --sim para recontabilizar sem "
                              "pergunta");
    return p;
}

std::string Dinheiro(Currency valor) { return valor.ToString(2); }

// Resolves the company, counts, asks, posts again and then reports what the ledger holds. An empty
// period, a refusal at the question and a failed posting all return 1.
int Recontabiliza(Pedido p, const std::string &banco, bool sim, bool json) {
    const BancoAberto aberto(banco);
    // Comes before the question, so nobody is asked to confirm something that could not be
    // written.
    RecusaBancoSomenteLeitura(banco, "nada foi alterado");
    p.empresa = EmpresaDoPedido(p.empresa);
    const TTipoDeFolha &tipo = *p.tipo;
    const std::string descricao = tipo.Descricao();
    // Counted before asking so that the question can say how many calculations are at stake, and
    // so that an empty period ends without a question.
    const int folhas = tipo.ContaPeriodo(p.empresa, p.de, p.ate);
    // The article doubles as the ending of "gravad": a feminine plural description gives "as" and
    // "gravadas", a masculine singular one "o" and "gravado".
    const std::string s = tipo.Plural() ? "s" : "";
    const std::string artigo = (tipo.Feminino() ? "a" : "o") + s;
    if (folhas == 0)
        return Recusa("recontabilizar",
                      "Não há " + descricao + " gravad" + artigo + " de " + MesAnoTexto(p.de) + " a " +
                          MesAnoTexto(p.ate) + " na empresa " + std::to_string(p.empresa) + ".",
                      1);
    // With --sim the first test settles it and the question is not put. A declined question
    // returns 1, so a script can tell it from a posting that was done.
    if (!sim && !RespostaSim("Recontabilizar " + artigo + " " + descricao + " de " + MesAnoTexto(p.de) + " a " +
                             MesAnoTexto(p.ate) + " da empresa " + std::to_string(p.empresa) + " (" +
                             std::to_string(folhas) + " cálculo(s))?")) {
        std::cout << "Recontabilização cancelada: nada foi alterado.\n";
        return 1;
    }

    TInconsistencias_JOV lista;
    // A negative result means the posting was refused, with the reasons in lista; otherwise it is
    // the number of calculations posted again. The totals are read after this call because they
    // must show the ledger as it was left.
    const int postados = tipo.Recontabiliza(p.empresa, p.de, p.ate, lista);
    // The entries of the period now in the ledger, through their links.
    const TLancamentosGravados lancados = tipo.Lancamentos(p.empresa, p.de, p.ate);
    // After a refusal these are the totals of the old entries, which were kept. The text report
    // leaves them out in that case, while the JSON still gives them.
    const Currency debito = lancados.debito, credito = lancados.credito;
    const int lancamentos = lancados.lancamentos;
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = tipo.Nome();
        j["de"] = p.de;
        j["ate"] = p.ate;
        j["empresa"] = p.empresa;
        // The negative mark of a refusal is not shown to the reader of the JSON: the count becomes
        // 0, and the failure is told by the inconsistencies and the exit code.
        j["recontabilizados"] = postados < 0 ? 0 : postados;
        j["lancamentos"] = lancamentos;
        j["debito"] = debito.ToDouble();
        j["credito"] = credito.ToDouble();
        // A reference into j, filled in place. Add no key to j while it is in use: ordered_json
        // keeps its members in a vector, and growing it can move the array away from the
        // reference.
        auto &inc = j["inconsistencias"] = nlohmann::ordered_json::array();
        for (const TInconsistencia &i : lista.Itens())
            inc.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}});
        std::cout << j.dump() << "\n";
    } else {
        std::string titulo = descricao;
        // The cast matters because toupper is undefined for a negative char, which a byte of an
        // accented letter can be. One byte is changed, so this capitalises a plain letter.
        titulo[0] = char(std::toupper(static_cast<unsigned char>(titulo[0])));
        if (postados >= 0)
            std::cout << titulo << " de " << MesAnoTexto(p.de) << " a " << MesAnoTexto(p.ate) << " da empresa "
                      << p.empresa << ": " << postados << " cálculo(s) recontabilizado(s), " << lancamentos
                      << " lançamento(s), débito " << Dinheiro(debito) << ", crédito " << Dinheiro(credito) << "\n";
        // Printed after a success as well, since a posting that went through can still carry
        // entries in the list.
        if (lista.Count() > 0) {
            std::cout << "Inconsistências (" << lista.Count() << "):\n";
            for (const TInconsistencia &i : lista.Itens())
                std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
        }
    }
    // Left until after the listing, so that the reasons are read before the refusal.
    if (postados < 0)
        return Recusa("recontabilizar", "a contabilização não foi refeita; os lançamentos anteriores foram mantidos.",
                      1);
    return 0;
}

//! The GPS compensation entries of a company from --de on (their own re-posting, not a payroll's).
int RecontabilizaCompensacoes(const Args &a) {
    // This path does not pass through Valida, so the checks of the month, company, database and
    // terminal are made here. A change to those rules has to be made in both places.
    if (a.de.empty())
        throw EDadosInvalidos("Informe o primeiro mês: --de AAAAMM");
    const int de = CompetenciaDoTexto(a.de);
    // 0 stands for not given; the company in fact used is settled after the database is open.
    const int empresaPedida = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    a.banco->Valida();
    if (!a.sim && !isatty(STDIN_FILENO))
        throw EDadosInvalidos("Sem terminal para confirmar a recontabilização: use --sim para recontabilizar sem "
                              "pergunta");
    const BancoAberto aberto(a.banco->Caminho());
    RecusaBancoSomenteLeitura(a.banco->Caminho(), "nada foi alterado");
    const int empresa = EmpresaDoPedido(empresaPedida);
    if (!a.sim && !RespostaSim("Recontabilizar os lançamentos de compensação da GPS da empresa " +
                               std::to_string(empresa) + " desde " + MesAnoTexto(de) + "?")) {
        std::cout << "Recontabilização cancelada: nada foi alterado.\n";
        return 1;
    }
    TInconsistencias_JOV lista;
    // There is no count beforehand, unlike in Recontabiliza, so a result of 0 is reported as zero
    // entries posted again and ends with exit 0. Only a negative one is a failure.
    const int postados = RecontabilizaCompensacoesGPS(empresa, de, lista);
    // Read after the posting, so that the totals include the entries just written.
    const auto [debito, credito] = ContabilizacaoCompensacaoGPS(empresa, 0);
    if (a.json) {
        // Each element is a pair that starts with a text, which is how the library knows to build
        // an object here and not an array.
        nlohmann::ordered_json j{{"folha", "compensacao-gps"},  {"de", de},
                                 {"empresa", empresa},          {"recontabilizados", postados < 0 ? 0 : postados},
                                 {"debito", debito.ToDouble()}, {"credito", credito.ToDouble()}};
        auto &inc = j["inconsistencias"] = nlohmann::ordered_json::array();
        for (const TInconsistencia &i : lista.Itens())
            inc.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}});
        std::cout << j.dump() << "\n";
    } else {
        if (postados >= 0)
            std::cout << "Lançamentos de compensação da GPS da empresa " << empresa << " desde " << MesAnoTexto(de)
                      << ": " << postados << " recontabilizado(s), débito " << Dinheiro(debito) << ", crédito "
                      << Dinheiro(credito) << "\n";
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
    }
    if (postados < 0)
        return Recusa("recontabilizar", "a contabilização não foi refeita; os lançamentos anteriores foram mantidos.",
                      1);
    return 0;
}

// As the lambda returned below holds the shared_ptr, the fields bound here are still alive when
// the parser fills them and when the command runs.
CommandRun DefineRecontabilizar(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--de", a->de, "o primeiro mês")->type_name("AAAAMM");
    command.add_option("--ate", a->ate, "o último mês")->type_name("AAAAMM");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command
        .add_option("--folha", a->folha,
                    "a folha: normal (sem ela), adiantamento-13, 13, complemento-13, ferias (as pagas nos "
                    "meses), provisao-13, provisao-ferias, complementar (as pagas nos meses), intermitente, "
                    "complementar-intermitente (as pagas nos meses), compensacao-gps (os lançamentos de compensação da "
                    "GPS desde --de), avulsa (as pagas nos meses, ou com --tipo e "
                    "--pagamento as "
                    "de um tipo e data)")
        ->type_name("NOME");
    command.add_option("--tipo", a->tipo, "com --folha avulsa: o tipo da folha avulsa")->type_name("N");
    command.add_option("--pagamento", a->pagamento, "com --folha avulsa e --tipo: a data de pagamento")
        ->type_name("AAAA-MM-DD");
    command.add_flag("--sim", a->sim, "recontabiliza sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        // Decided before Valida, which would refuse this one for want of --ate: the compensations
        // take a first month and no last one.
        if (a->folha == "compensacao-gps")
            return RecontabilizaCompensacoes(*a);
        const Pedido p = Valida(*a);
        return Recontabiliza(p, a->banco->Caminho(), a->sim, a->json);
    };
}

// Both commands define Args, Pedido, Valida and reg with external linkage; the namespace of each
// command is what keeps them from clashing when linked together.
RegisterCommand reg{"recontabilizar",
                    "--de AAAAMM --ate AAAAMM [--folha normal|adiantamento-13|13|complemento-13|ferias|provisao-13|"
                    "provisao-ferias|complementar|intermitente|complementar-intermitente] "
                    "[--empresa N] "
                    "[--sim] [--json]   refaz a contabilização da folha gravada com a configuração contábil atual",
                    DefineRecontabilizar};

} // namespace cmd_recontabilizar
} // namespace folha::app
