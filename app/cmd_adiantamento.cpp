// `folha lancamento --folha adiantamento-salarial`: writes, lists or deletes a launch of the salary
// advance's plan (a pay item for an employee on a date, with a reference and/or a value) after its checks;
// `folha adiantamento-fixo`: writes or lists an employee's fixed advance from a month on.
// Exit codes: 0 done, 2 bad usage or a launch refused by its checks (nothing written).
#include "FalhaDoLote.h"
#include "FolhaGravada.h"
#include "Lancamento.h"
#include "ValidaFolha.h"

#include "foundation/uQRHF_EMP_TADSAL_FIXODBMGR.h"
#include "payroll/other/advance/uQRHF_EMP_TPLANLANC_ADSALDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_adiantamento {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;

// Refuses unreadable text and negative amounts; zero passes when prZeroPode is set. The callers
// here set it because zero has a meaning for them: a part of the launch left at zero, or the end
// of the fixed advance.
Currency ValorDoTexto(const std::string &prTexto, const std::string &prNome, bool prZeroPode) {
    const auto v = Currency::Parse(prTexto);
    if (!v || *v < Currency() || (!prZeroPode && v->IsZero()))
        throw EDadosInvalidos(prNome + ": \"" + prTexto + "\" não é um valor válido (use ponto decimal: 1200.50)");
    return *v;
}

std::string DataIso(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

// Amounts go in through Dinheiro, so the dumped text has to pass through NumerosDeDinheiro before
// it is printed, as the callers do.
Json JsonDoLancamento(const TLancamentoAdSal &l) {
    return Json{{"colaborador", l.colaborador},    {"verba", l.verba},
                {"data", DataIso(l.data)},         {"referencia", Dinheiro(l.referencia)},
                {"valor", Dinheiro(l.valor)},      {"congela_referencia", l.congelaReferencia},
                {"congela_valor", l.congelaValor}, {"zerar", l.zerar}};
}

// --- lancamento ---------------------------------------------------------------------------------------

} // namespace cmd_adiantamento

// One routine serves the three uses, chosen by --consulta, --excluir or neither. All arguments are
// checked before the database is opened; then company and employee are settled, the launch is
// listed, deleted or written, and the answer goes out as JSON or text. Bad input leaves by
// exception, while a launch refused by its rules returns 2 with the reasons printed.
int LancamentoAdiantamento(const ArgsLancamento &a) {
    using namespace cmd_adiantamento;
    if (a.folha != "adiantamento-salarial")
        throw EDadosInvalidos("O lançamento em planilha daqui é o do adiantamento salarial: use --folha "
                              "adiantamento-salarial");
    TLancamentoAdSal l;
    l.colaborador = NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999);
    if (a.consulta && a.excluir)
        throw EDadosInvalidos("--consulta e --excluir não se usam juntos");
    // Item and date are part of what identifies a launch, so writing and deleting require both.
    // For a listing they are optional filters, read just when given.
    if (!a.consulta) {
        l.verba = NumeroDoTexto(a.verba, "--verba", 1, 999999999);
        l.data = DataDoTexto(a.data, "--data");
    } else {
        if (!a.verba.empty())
            l.verba = NumeroDoTexto(a.verba, "--verba", 1, 999999999);
        if (!a.data.empty())
            l.data = DataDoTexto(a.data, "--data");
    }
    const bool escreve = !a.consulta && !a.excluir;
    if (escreve) {
        if (!a.referencia.empty())
            l.referencia = ValorDoTexto(a.referencia, "--referencia", true);
        if (!a.valor.empty())
            l.valor = ValorDoTexto(a.valor, "--valor", true);
        // The test is on the amounts and not on the options' presence: "--valor 0" alone is
        // refused like no value at all, unless --zerar says that zeroing is intended.
        if (l.referencia.IsZero() && l.valor.IsZero() && !a.zerar)
            throw EDadosInvalidos("Informe a referência ou o valor do lançamento (--referencia R, --valor X) ou "
                                  "--zerar");
    }
    l.congelaReferencia = a.congelaReferencia;
    l.congelaValor = a.congelaValor;
    l.zerar = a.zerar;
    // Deletion has to be confirmed on the command line, and the refusal comes before the database
    // is opened.
    if (a.excluir && !a.sim)
        throw EDadosInvalidos("A exclusão do lançamento pede --sim");
    a.banco->Valida();
    const std::string banco = a.banco->Caminho();
    // The object needs a name so that it lives to the end of the function; the queries below run
    // while it does.
    const BancoAberto aberto(banco);
    // Writing and deleting are refused on a read-only database before the company is looked up; a
    // listing goes on.
    if (!a.consulta)
        RecusaBancoSomenteLeitura(banco, "nada foi gravado");
    // An omitted company becomes 0, which asks EmpresaDoPedido to find it. It has to be settled
    // before the next check, which looks for the employee within that company.
    l.empresa = EmpresaDoPedido(a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999));
    ConfereEmpresaEColaborador(l.empresa, l.colaborador);

    Json j;
    TInconsistencias_JOV lista;
    int codigo = 0;
    if (a.consulta) {
        Json itens = Json::array();
        // A listing filters by month and not by day: --data 2026-01-15 becomes 202601, so launches
        // on other days of January are listed too. Without a date the month is passed as 0.
        const int ref = l.data.IsNull() ? 0 : l.data.Referencia();
        for (const TLancamentoAdSal &x :
             TQRHF_EMP_TPLANLANC_ADSALMGR::SelectConsultaPlanLanc(l.empresa, l.colaborador, ref, l.verba))
            itens.push_back(JsonDoLancamento(x));
        j["lancamentos"] = itens;
    } else if (a.excluir) {
        // The deletion is preceded by a search, so that asking for a launch that is not there is
        // an error and not a silent success. The query takes a month and no day, hence the
        // comparison with the exact date in the loop.
        const auto antes = TQRHF_EMP_TPLANLANC_ADSALMGR::SelectConsultaPlanLanc(l.empresa, l.colaborador, 0, l.verba);
        bool achou = false;
        for (const TLancamentoAdSal &x : antes)
            achou = achou || x.data == l.data;
        if (!achou)
            throw EDadosInvalidos("Não há lançamento da verba " + std::to_string(l.verba) + " do colaborador " +
                                  std::to_string(l.colaborador) + " em " + FormatDateTime("dd/mm/yyyy", l.data) +
                                  " para excluir.");
        TQRHF_EMP_TPLANLANC_ADSALMGR::DeleteLanc(l.empresa, l.colaborador, l.verba, l.data);
        j["lancamento"] = JsonDoLancamento(l);
        j["excluido"] = true;
    } else {
        // Checked first: a launch refused by a rule writes nothing.
        if (TQRHF_EMP_TPLANLANC_ADSALMGR::Valida(l, lista))
            TQRHF_EMP_TPLANLANC_ADSALMGR::InsertProcessoPla(l);
        else
            codigo = 2;
        j["lancamento"] = JsonDoLancamento(l);
        // False goes together with exit code 2, so a reader of the JSON can tell a refusal without
        // the exit code.
        j["gravado"] = codigo == 0;
    }
    // Valida alone receives this list, so it stays empty for a listing or deletion. It is printed
    // after a successful write as well, should Valida accept the launch and still leave entries in
    // it.
    Json inc = Json::array();
    for (const TInconsistencia &i : lista.Itens())
        inc.push_back(i.Texto);
    j["inconsistencias"] = inc;
    if (a.json)
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
    else {
        // The text form runs the same query again with the same filters, since the first pass kept
        // its rows as JSON only.
        if (a.consulta) {
            for (const TLancamentoAdSal &x : TQRHF_EMP_TPLANLANC_ADSALMGR::SelectConsultaPlanLanc(
                     l.empresa, l.colaborador, l.data.IsNull() ? 0 : l.data.Referencia(), l.verba))
                std::cout << FormatDateTime("dd/mm/yyyy", x.data) << "  verba " << x.verba << "  referência "
                          << x.referencia.ToString(2) << "  valor " << x.valor.ToString(2) << (x.zerar ? "  zera" : "")
                          << "\n";
        } else if (a.excluir)
            std::cout << "Lançamento excluído.\n";
        else
            std::cout << (codigo == 0 ? "Lançamento gravado.\n" : "Lançamento recusado, nada foi gravado:\n");
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << i.Texto << "\n";
    }
    return codigo;
}

namespace cmd_adiantamento {

// --- adiantamento-fixo ------------------------------------------------------------------------------------

struct ArgsFixo {
    // Numbers are held as text so that an empty string means "not given" and the checks can quote
    // what was typed.
    std::string empresa, colaborador, desde, valor;
    bool consulta = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Writes the fixed advance, unless --consulta is given, and in both cases lists what is stored for
// the employee. Month and value are checked before the database is opened; with --consulta they
// are not read.
int RunFixo(const ArgsFixo &a) {
    const int col = NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999);
    int desde = 0;
    Currency valor;
    if (!a.consulta) {
        desde = CompetenciaDoTexto(a.desde);
        // A missing value gets its own refusal because it must not pass for 0, which ends the
        // fixed advance.
        if (a.valor.empty())
            throw EDadosInvalidos("Informe o valor do adiantamento fixo: --valor X (0 encerra o adiantamento fixo)");
        valor = ValorDoTexto(a.valor, "--valor", true);
    }
    a.banco->Valida();
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    if (!a.consulta)
        RecusaBancoSomenteLeitura(banco, "nada foi gravado");
    const int emp = EmpresaDoPedido(a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999));
    ConfereEmpresaEColaborador(emp, col);
    // The write comes before the query below, so the answer shows the stored rows with the change
    // in them.
    if (!a.consulta)
        TQRHF_EMP_TADSAL_FIXOMGR::Grava(emp, col, desde, valor);
    Json linhas = Json::array();
    for (const TAdiantamentoFixo &f : TQRHF_EMP_TADSAL_FIXOMGR::Consulta(emp, col))
        linhas.push_back(Json{{"desde", f.referencia}, {"valor", Dinheiro(f.valor)}});
    // JSON gives the month as stored, 202603, while the text splits it: 202603 % 100 is 3 and
    // 202603 / 100 is 2026, printed as "3/2026". A value of zero is shown in words, as the month
    // from which there is no advance.
    if (a.json) {
        Json j{{"empresa", emp}, {"colaborador", col}, {"adiantamento_fixo", linhas}};
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
    } else
        for (const TAdiantamentoFixo &f : TQRHF_EMP_TADSAL_FIXOMGR::Consulta(emp, col))
            std::cout << "desde " << f.referencia % 100 << "/" << f.referencia / 100 << ": "
                      << (f.valor.IsZero() ? std::string("sem adiantamento fixo") : f.valor.ToString(2)) << "\n";
    return 0;
}

// The options are bound to the fields of *a, which are filled when the command line is parsed,
// after this function has returned. The shared pointer captured by the returned function keeps
// them alive until then. No option is marked as required: RunFixo decides, since the need depends
// on --consulta.
CommandRun DefineFixo(CLI::App &command) {
    auto a = std::make_shared<ArgsFixo>();
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "o colaborador")->type_name("N");
    command.add_option("--desde", a->desde, "o mês a partir do qual vale")->type_name("AAAAMM");
    command.add_option("--valor", a->valor, "o valor do adiantamento fixo (0 o encerra)")->type_name("X");
    command.add_flag("--consulta", a->consulta, "lista o adiantamento fixo do colaborador");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunFixo(*a); };
}

// A namespace-scope object, so its constructor runs at program start and hands over name, help
// text and DefineFixo without a call from elsewhere in this code.
RegisterCommand regFixo{"adiantamento-fixo",
                        "--colaborador N --desde AAAAMM --valor X | --colaborador N --consulta [--json]   grava ou "
                        "lista o adiantamento salarial fixo do colaborador",
                        DefineFixo};

} // namespace cmd_adiantamento
} // namespace folha::app
