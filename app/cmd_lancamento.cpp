// `folha lancamento --folha avulsa|adiantamento-salarial ...`: writes, lists or deletes a launch of the
// one-off payroll's or the salary advance's plan. Exit codes: 0 done, 2 bad usage or a launch refused by
// its checks (nothing written).
#include "Lancamento.h"

#include "platform/Exceptions.h"

#include <CLI/CLI.hpp>

namespace folha::app {
namespace {

// Picks the function for the plan named in --folha. An option that belongs to the other plan is
// refused and not ignored, so nobody believes that a flag took effect when it did not. These
// checks run before either function is called, so a refusal here never touches the database.
int Run(const ArgsLancamento &a) {
    // The name must match exactly; "Avulsa" with a capital falls through to the error at the end.
    if (a.folha == "avulsa") {
        if (a.congelaReferencia || a.congelaValor || a.zerar)
            throw EDadosInvalidos("--congela-referencia, --congela-valor e --zerar são do lançamento do "
                                  "adiantamento salarial, não da folha avulsa");
        return LancamentoAvulsa(a);
    }
    if (a.folha == "adiantamento-salarial") {
        // The type counts as given as soon as its text is not empty, whatever it holds; its number
        // is checked only on the one-off side.
        if (!a.tipo.empty())
            throw EDadosInvalidos("--tipo é do lançamento da folha avulsa, não do adiantamento salarial");
        return LancamentoAdiantamento(a);
    }
    // Also reached when --folha is left out, since its text is then empty; no plan is assumed.
    throw EDadosInvalidos("--folha: a planilha de lançamentos é a da folha avulsa ou a do adiantamento salarial: "
                          "use --folha avulsa ou --folha adiantamento-salarial");
}

// Both plans share one set of options, so each value is taken as text and left for the chosen
// function to check and convert. An empty text means "not given". The returned function holds the
// shared arguments that the parser fills after this one has ended.
CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<ArgsLancamento>();
    command.add_option("--folha", a->folha, "a planilha do lançamento: avulsa ou adiantamento-salarial")
        ->type_name("NOME");
    command.add_option("--tipo", a->tipo, "com --folha avulsa: o tipo da folha avulsa")->type_name("N");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "o colaborador")->type_name("N");
    command.add_option("--verba", a->verba, "a verba lançada")->type_name("V");
    command.add_option("--data", a->data, "a data do lançamento (na folha avulsa, a de pagamento)")
        ->type_name("AAAA-MM-DD");
    command.add_option("--referencia", a->referencia, "a referência lançada")->type_name("R");
    command.add_option("--valor", a->valor, "o valor lançado")->type_name("X");
    command.add_flag("--congela-referencia", a->congelaReferencia,
                     "com --folha adiantamento-salarial: a referência não é recalculada");
    command.add_flag("--congela-valor", a->congelaValor, "com --folha adiantamento-salarial: o valor não é recalculado");
    command.add_flag("--zerar", a->zerar,
                     "com --folha adiantamento-salarial: zera o que a verba já tinha antes deste lançamento");
    command.add_flag("--consulta", a->consulta, "lista os lançamentos");
    command.add_flag("--excluir", a->excluir, "exclui o lançamento da verba e da data");
    command.add_flag("--sim", a->sim, "com --excluir: exclui sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

// Registers the command at program start; a new option needs its mention in this usage text too.
RegisterCommand reg{"lancamento",
                    "--folha avulsa --tipo N | --folha adiantamento-salarial [--congela-referencia] "
                    "[--congela-valor] [--zerar], --colaborador N --verba V --data AAAA-MM-DD [--referencia R] "
                    "[--valor X] | --consulta | --excluir --sim [--json]   a planilha de lançamentos da folha "
                    "avulsa ou do adiantamento salarial",
                    Define};

} // namespace
} // namespace folha::app
