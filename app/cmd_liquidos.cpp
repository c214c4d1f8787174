// `folha liquidos`: the net-pay listing of a stored payroll for the bank: one line per worker with the
// net amount and the bank, agency and account it is paid into, a total per break (bank, taker or cost
// centre) and the general total. It only reads the database.
#include "Command.h"
#include "FolhaGravada.h"
#include "OpcoesRelatorioColaborador.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"
#include "reports/uRelLiqFolDBMGR.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_liquidos {

using T = TTipoComboCalc;

// The options as typed, before any check. CLI11 writes straight into these fields, so the object
// has to stay at one address from DefineLiquidos until the command runs. The initial values of
// folha and ordem are the defaults when the option is left out.
struct Args {
    std::string competencia, folha = "normal", pagamento, banco_pagamento, quebra, ordem = "codigo";
    bool sem_banco = false;
    std::unique_ptr<OpcoesRelatorioColaborador> comuns;
};

// The checked form of Args, built only by Valida. A banco of 0 means no bank filter, and
// competencia is an AAAAMM number such as 202402.
struct Pedido {
    int competencia = 0, banco = 0;
    T tipo = T::ccFolhaNormal;
    std::string folha, pagamento; //!< pagamento: YYYY-MM-DD or empty
    std::string quebra;           //!< "", "banco", "tomador", "centro-custo"
    bool semBanco = false, alfabetica = false;
    FiltroColaborador filtro;
};

//! The payroll kinds the listing has, by their command-line names.
T TipoDoTexto(const std::string &nome) {
    // The match is exact and case-sensitive. A kind added here must also go into the error text
    // below, into the type_name of --folha and into the usage line of reg, which repeat the names
    // by hand.
    static const std::pair<const char *, T> tipos[] = {
        {"normal", T::ccFolhaNormal},
        {"ferias", T::ccFerias},
        {"adiantamento-13", T::ccAd13Salario},
        {"13", T::cc13Salario},
        {"complemento-13", T::ccComp13Salario},
        {"adiantamento", T::ccAdSalario},
        {"complementar", T::ccFolhaComplementar},
        {"avulsa", T::ccPLR},
        {"intermitente", T::ccFolhaIntermitente},
    };
    for (const auto &[n, t] : tipos)
        if (nome == n)
            return t;
    throw EDadosInvalidos("folha " + nome +
                          " não tem listagem de líquidos: use normal, ferias, adiantamento-13, 13, complemento-13, "
                          "adiantamento, complementar, avulsa ou intermitente");
}

// Turns the typed text into a Pedido and throws EDadosInvalidos for an unknown kind, break or
// order. It runs before the database is opened, so a mistyped option costs no connection.
Pedido Valida(const Args &a) {
    Pedido p;
    p.competencia = CompetenciaDoTexto(a.competencia);
    p.folha = a.folha;
    p.tipo = TipoDoTexto(a.folha);
    if (!a.pagamento.empty()) {
        // Called only as a check: the parsed date is dropped, because the queries take the day as
        // the same YYYY-MM-DD text.
        DataDoTexto(a.pagamento, "--pagamento");
        p.pagamento = a.pagamento;
    }
    // The lower limit of 1 keeps 0 free to mean that no bank was asked for.
    if (!a.banco_pagamento.empty())
        p.banco = NumeroDoTexto(a.banco_pagamento, "--banco-pagamento", 1, 999999999);
    if (a.quebra != "" && a.quebra != "banco" && a.quebra != "tomador" && a.quebra != "centro-custo")
        throw EDadosInvalidos("--quebra " + a.quebra + " não existe: use banco, tomador ou centro-custo");
    p.quebra = a.quebra;
    if (a.ordem != "nome" && a.ordem != "codigo")
        throw EDadosInvalidos("--ordem " + a.ordem + " não existe: use nome ou codigo");
    p.alfabetica = a.ordem == "nome";
    p.semBanco = a.sem_banco;
    p.filtro = a.comuns->Valida();
    return p;
}

// A column that the current query does not bring and a column that is null both give an empty
// string, so one reader serves both the vacation and the payroll query.
std::string Texto(TDAOFactory &d, const char *coluna) {
    const int i = d.FindField(coluna);
    return i < 0 || d.Fields(i).IsNull() ? "" : Trim(d.Fields(i).AsString());
}

// A missing column, a null and a stored 0 all come back as 0. Callers read 0 as "none", as with
// the bank code.
int Inteiro(TDAOFactory &d, const char *coluna) {
    const int i = d.FindField(coluna);
    return i < 0 || d.Fields(i).IsNull() ? 0 : d.Fields(i).AsInteger();
}

//! "1234-5": a number and its check digit, when there is one.
std::string ComDigito(const std::string &numero, const std::string &digito) {
    // A digit without a number is dropped: "" with "5" gives "", which the text listing then shows
    // as "-".
    return numero.empty() || digito.empty() ? numero : numero + "-" + digito;
}

//! The break a row belongs to, as the listing names it.
std::string Quebra(TDAOFactory &d, const std::string &quebra) {
    if (quebra == "banco") {
        // A null bank code arrives as 0, so workers without a bank share a single break of their
        // own.
        const int banco = Inteiro(d, "BDCODBAN");
        return banco == 0 ? "Sem banco" : "Banco " + std::to_string(banco) + " - " + Texto(d, "BDNOMBAN");
    }
    // Both breaks use the same columns and the same label: centre 12 of type 3 reads "12.3 - " and
    // the name. The two codes are part of the label, so centres with equal names stay apart.
    if (quebra == "tomador" || quebra == "centro-custo")
        return std::to_string(Inteiro(d, "BDCODCENTRO")) + "." + std::to_string(Inteiro(d, "BDCODTPCC")) + " - " +
               Texto(d, "BDNOMETOM");
    // Without a break the loop in RunLiquidos tests p.quebra first, so this name is neither
    // compared nor printed.
    return "geral";
}

// A running sum, used for the current break and for the whole listing. colaboradores counts rows
// read, so a worker who comes in two rows counts twice.
struct Total {
    std::string quebra;
    Currency valor;
    int colaboradores = 0;
};

// In JSON a total is a line of its own under the key "total", which is how a reader tells it from
// the worker lines. The dumped text passes through NumerosDeDinheiro because it carries a value
// made by Dinheiro.
void ImprimeTotal(const Total &t, bool json) {
    if (json) {
        nlohmann::ordered_json j{
            {"total",
             {{"quebra", t.quebra}, {"valor", folha_gravada::Dinheiro(t.valor)}, {"colaboradores", t.colaboradores}}}};
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
    } else
        std::cout << "Total " << t.quebra << ": " << t.colaboradores << " colaborador(es)  " << t.valor.ToString(2)
                  << "\n";
}

int RunLiquidos(const Args &a) {
    Pedido p = Valida(a);
    const BancoAberto aberto(a.comuns->Caminho());
    // Needs the open database, so it comes after aberto, and it runs before the filter's
    // conditions go into a query.
    p.filtro.ConfereNoBanco();
    // Declared after aberto, so it is destroyed first and the manager is gone before aberto ends.
    std::unique_ptr<TRelLiqFolMgr> mgr(TRelLiqFolMgr::CreateMgr(nullptr));
    const TTipoComboOrdenacao ordem = p.alfabetica ? TTipoComboOrdenacao::coAlfabetica : TTipoComboOrdenacao::coCodigo;
    // A condition built from the number, for instance "BDCODBAN = 5", or an empty string when
    // every bank is wanted.
    const std::string banco = p.banco > 0 ? "BDCODBAN = " + std::to_string(p.banco) : "";
    const bool porTomador = p.quebra == "tomador" || p.quebra == "centro-custo";
    // For 202402 this gives year 2024 and month 2, hence "2024-02-01" for the first day and
    // "2024-02-29" for the last.
    const int ano = p.competencia / 100, mes = p.competencia % 100;
    const std::string inicioMes = std::to_string(ano) + "-" + StrZero(mes, 2) + "-01";
    const std::string fimMes = std::to_string(ano) + "-" + StrZero(mes, 2) + "-" + StrZero(DaysInMonth(ano, mes), 2);
    bool achou;
    // Vacations are selected by an interval of dates. A given payment day becomes both ends of it,
    // and without one the interval is the whole month.
    if (p.tipo == T::ccFerias) {
        const std::string de = p.pagamento.empty() ? inicioMes : p.pagamento;
        const std::string ate = p.pagamento.empty() ? fimMes : p.pagamento;
        achou =
            mgr->GetSqlLiquidoFerias(nullptr, ordem, p.filtro.CondEmpresa(), p.filtro.CondColaboradores(), p.tipo, de,
                                     ate, banco, p.quebra == "banco", p.semBanco, false, porTomador, "", false, false);
    } else {
        // Here an empty text, meaning no payment day, goes to the query as it is. The month is
        // chosen by competencia and fimMes.
        const std::string dataPgto = p.pagamento;
        achou = mgr->GetSQlLiquidoFolha(nullptr, ordem, p.filtro.CondEmpresa(), p.filtro.CondColaboradores(), "",
                                        p.tipo, p.competencia, fimMes, banco, p.quebra == "banco", p.semBanco,
                                        porTomador, TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", dataPgto, "",
                                        "", true, p.tipo == T::ccFolhaNormal, "0", dataPgto, dataPgto, false, false);
    }
    // An empty result is an error, not an empty listing. The message repeats the filters in use,
    // and when --sem-banco was not given it reminds the user that workers without a bank are left
    // out.
    if (!achou)
        throw EDadosInvalidos("Não há folha " + p.folha + " gravada com líquido a pagar em " +
                              MesAnoTexto(p.competencia) + " na empresa " + std::to_string(p.filtro.empresa) +
                              (p.banco > 0 ? " no banco " + std::to_string(p.banco) : "") +
                              (p.filtro.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              (p.semBanco ? "" : " (sem --sem-banco, quem não tem banco fica de fora)"));
    Total geral{"geral", Currency(), 0}, atual{"", Currency(), 0};
    bool primeiro = true;
    for (mgr->First(); !mgr->Eof(); mgr->Next()) {
        TDAOFactory &d = *mgr;
        const std::string quebra = Quebra(d, p.quebra);
        // A control break: a total is closed when the name changes, so the rows must come grouped
        // by break. With rows of banks 1, 1 and 2, the first opens bank 1 and the third prints its
        // total for two workers and opens bank 2. The flag primeiro stops a nameless total from
        // being printed before the first row.
        if (!p.quebra.empty() && (primeiro || quebra != atual.quebra)) {
            if (!primeiro)
                ImprimeTotal(atual, p.filtro.json);
            atual = {quebra, Currency(), 0};
        }
        primeiro = false;
        // A null net amount counts as zero, and the row still adds one to the counts.
        const Currency liquido = d.FieldByName("LIQ").IsNull() ? Currency() : d.FieldByName("LIQ").AsCurrency();
        const std::string agencia = ComDigito(Texto(d, "BDCODAGBAN"), Texto(d, "BDCODAGBANDV"));
        const std::string conta = ComDigito(Texto(d, "BDCTADEPCOL"), Texto(d, "BDDIGCTADEPCOL"));
        const int codBanco = Inteiro(d, "BDCODBAN");
        if (p.filtro.json) {
            // A missing bank is null in JSON, while a missing branch or account stays an empty
            // string.
            nlohmann::ordered_json j{
                {"empresa", Inteiro(d, "BDCODEMP")},
                {"codcol", Inteiro(d, "BDCODCOL")},
                {"nome", Texto(d, "BDNOMCOL")},
                {"cpf", Texto(d, "BDCPFCOL")},
                {"banco", codBanco == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(codBanco)},
                {"agencia", agencia},
                {"conta", conta},
                {"liquido", folha_gravada::Dinheiro(liquido)}};
            std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
        } else {
            std::cout << StrZero(Inteiro(d, "BDCODCOL"), 6) << "  " << Texto(d, "BDNOMCOL") << "  CPF "
                      << Texto(d, "BDCPFCOL") << "  banco " << (codBanco == 0 ? "-" : std::to_string(codBanco))
                      << " ag " << (agencia.empty() ? "-" : agencia) << " conta " << (conta.empty() ? "-" : conta)
                      << "  " << liquido.ToString(2) << "\n";
        }
        // With no break asked for, atual still adds up but is not printed.
        atual.valor += liquido;
        ++atual.colaboradores;
        geral.valor += liquido;
        ++geral.colaboradores;
    }
    // The loop prints a break only when the next one begins, so the last is still pending here.
    if (!p.quebra.empty())
        ImprimeTotal(atual, p.filtro.json);
    ImprimeTotal(geral, p.filtro.json);
    return 0;
}

CommandRun DefineLiquidos(CLI::App &command) {
    // The options keep references to the fields of this object. The returned lambda holds the
    // shared pointer, so the fields outlive this function and are filled in by the time
    // RunLiquidos reads them.
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command.add_option("--folha", a->folha, "a folha (sem ela, normal)")
        ->type_name("normal|ferias|adiantamento-13|13|complemento-13|adiantamento|complementar|avulsa|intermitente");
    command.add_option("--pagamento", a->pagamento, "só o que foi pago neste dia")->type_name("AAAA-MM-DD");
    command.add_option("--banco-pagamento", a->banco_pagamento, "só quem recebe neste banco")->type_name("N");
    command.add_option("--quebra", a->quebra, "um total por banco, por tomador ou por centro de custo")
        ->type_name("banco|tomador|centro-custo");
    command.add_flag("--sem-banco", a->sem_banco, "lista também quem não tem banco");
    command.add_option("--ordem", a->ordem, "a ordem dos colaboradores (sem ela, código)")->type_name("nome|codigo");
    a->comuns = std::make_unique<OpcoesRelatorioColaborador>(command);
    return [a] { return RunLiquidos(*a); };
}

// Building this object at program start is what registers the command, with its usage line and the
// function that defines its options.
RegisterCommand reg{"liquidos",
                    "--competencia AAAAMM [--folha KIND] [--pagamento AAAA-MM-DD] [--empresa N] [--colaborador N[,M]] "
                    "[--banco-pagamento N] [--quebra banco|tomador|centro-custo] [--sem-banco] [--ordem nome|codigo] "
                    "[--json]   a listagem de líquidos da folha para o banco",
                    DefineLiquidos};

} // namespace cmd_liquidos
} // namespace folha::app
