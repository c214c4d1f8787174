// `folha lancamento --folha avulsa --tipo N --colaborador N --verba V --data AAAA-MM-DD [--referencia R]
// [--valor X] | --consulta | --excluir --sim`: the one-off payroll's launch plan, what a one-off payroll
// of the type pays on its payment date. A launch is validated before it is written (the date, a payable
// pay item, the employee, the type, a termination before the date for any type but profit sharing, an
// admission after it) and replaces a stored launch of the same key; a refused launch changes nothing
// (code 2, the reasons). --consulta lists the launches; --excluir deletes one.
#include "Lancamento.h"
#include "ValidaFolha.h"

#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"
#include "payroll/other/oneoff/uQRHF_EMP_TPLANLANC_FADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_lancamento_avulsa {

using Json = nlohmann::ordered_json;

// Reads an amount typed with a decimal comma or point: "1500,00" is parsed as "1500.00". Text that
// cannot be parsed and negative amounts are refused, and the message quotes what was typed. Zero
// passes here; the caller decides whether it is enough.
Currency ValorDoTexto(const std::string &texto, const std::string &nome) {
    const std::optional<Currency> v = Currency::Parse(StringReplace(Trim(texto), ",", "."));
    if (!v || *v < Currency())
        throw EDadosInvalidos(nome + ": \"" + texto + "\" não é um valor (use 1500.00)");
    return *v;
}

// Goes through the text with two decimals, so that the number in the JSON is the one that the text
// listing shows.
double Numero(Currency c) { return std::stod(c.ToString(2)); }

// The same object serves the list and the answer after a store. The date is written year first
// here, while the text output uses day/month/year.
Json LancamentoJson(const TLinhaPlanoAvulsa &l) {
    return Json{{"colaborador", l.CodCol},
                {"nome", l.NomeCol},
                {"tipo", l.CodTCA},
                {"descricao_tipo", l.DescTCA},
                {"verba", l.CodVer},
                {"descricao", l.DescVer},
                {"data", FormatDateTime("yyyy-mm-dd", l.Data)},
                {"referencia", Numero(l.Referencia)},
                {"valor", Numero(l.Valor)}};
}

} // namespace cmd_lancamento_avulsa

// Lists, deletes or writes, depending on the flags; with neither flag it writes. Arguments are
// checked before the database is opened. Bad arguments and a missing launch are thrown, while a
// launch refused by its validation returns 2 after its reasons are printed.
int LancamentoAvulsa(const ArgsLancamento &a) {
    using namespace cmd_lancamento_avulsa;
    // Tested again although the command has already chosen by this name, since the function is
    // visible to other callers.
    if (a.folha != "avulsa")
        throw EDadosInvalidos("--folha: o lançamento em planilha aqui é o da folha avulsa: use --folha avulsa");
    // Zero stands for "not given" in the type, employee, pay item and company, which works because
    // the accepted ranges start at 1. An empty date does the same through a null TDateTime.
    const int tipo = a.tipo.empty() ? 0 : NumeroDoTexto(a.tipo, "--tipo", 1, 999999);
    const int col = a.colaborador.empty() ? 0 : NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999);
    const int verba = a.verba.empty() ? 0 : NumeroDoTexto(a.verba, "--verba", 1, 999999999);
    const TDateTime data = a.data.empty() ? TDateTime() : DataDoTexto(a.data, "--data");
    int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    // Refused together because the listing branch comes first and would return without deleting.
    if (a.consulta && a.excluir)
        throw EDadosInvalidos("--consulta e --excluir não vão juntos");
    Currency ref, valor;
    // A write needs the whole key: type, employee, pay item and date. The amounts are parsed only
    // here, so they play no part in a listing or a deletion.
    if (!a.consulta && !a.excluir) {
        if (tipo == 0 || col == 0 || verba == 0 || data.IsNull())
            throw EDadosInvalidos("Informe o lançamento: --tipo N --colaborador N --verba V --data AAAA-MM-DD "
                                  "[--referencia R] [--valor X]");
        if (!a.referencia.empty())
            ref = ValorDoTexto(a.referencia, "--referencia");
        if (!a.valor.empty())
            valor = ValorDoTexto(a.valor, "--valor");
        // Either one is enough. An amount typed as 0 counts as none, so "--valor 0" without a
        // reference is refused.
        if (ref.IsZero() && valor.IsZero())
            throw EDadosInvalidos("O lançamento precisa de uma referência ou de um valor: --referencia R ou --valor X");
    }
    // A deletion needs the full key too, so that it aims at one launch and not at everything of a
    // type or an employee.
    if (a.excluir && (tipo == 0 || col == 0 || verba == 0 || data.IsNull()))
        throw EDadosInvalidos("--excluir: informe o lançamento com --tipo N --colaborador N --verba V --data "
                              "AAAA-MM-DD");
    if (a.excluir && !a.sim && !isatty(STDIN_FILENO))
        throw EDadosInvalidos("Sem terminal para confirmar a exclusão: use --sim");
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    // Replaces the zero of a company not given with the one to use, so it must come before the
    // calls below that take the company.
    empresa = EmpresaDoPedido(empresa);
    // The employee can be missing only in a listing; a write and a deletion have already required
    // one.
    if (col)
        ConfereColaboradores(empresa, {col});

    if (a.consulta) {
        const std::vector<TLinhaPlanoAvulsa> linhas =
            TQRHF_EMP_TPLANLANC_FAMGR::SelectProcessoPla(empresa, col, data, 0, tipo);
        if (a.json) {
            Json j;
            // The key is set to an array at once, so that an empty plan gives an empty list
            // instead of null.
            auto &l = j["lancamentos"] = Json::array();
            for (const TLinhaPlanoAvulsa &x : linhas)
                l.push_back(LancamentoJson(x));
            // Bytes that are not valid UTF-8, in a name or a description, are replaced; the
            // default handler would throw.
            std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
        } else {
            std::cout << "Lançamentos da folha avulsa (" << linhas.size() << "):\n";
            for (const TLinhaPlanoAvulsa &x : linhas)
                std::cout << "  " << FormatDateTime("dd/mm/yyyy", x.Data) << "  tipo " << x.CodTCA << "  colaborador "
                          << Coluna(std::to_string(x.CodCol), 6) << "verba " << Coluna(std::to_string(x.CodVer), 6)
                          << Coluna(x.DescVer, 40) << "ref. " << x.Referencia.ToString(2) << "  valor "
                          << x.Valor.ToString(2) << "\n";
        }
        return 0;
    }
    if (a.excluir) {
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        // Declared outside the try because the result is judged after the transaction has ended.
        bool havia = false;
        try {
            havia = ExcluiLancamentoAvulsa(empresa, col, tipo, verba, data);
            TDAOFactory::ExecutaScriptTrans_Commit();
        } catch (...) {
            // Undoes the deletion and passes the error on, so that the caller sees the first
            // failure and no transaction is left open.
            TDAOFactory::ExecutaScriptTrans_Rollback();
            throw;
        }
        // Thrown after the commit and outside the try, so it does not run the rollback on a
        // transaction that has already ended.
        if (!havia)
            throw EDadosInvalidos("Não há lançamento da folha avulsa do tipo " + std::to_string(tipo) +
                                  " do colaborador " + std::to_string(col) + ", verba " + std::to_string(verba) +
                                  " em " + FormatDateTime("dd/mm/yyyy", data) + ": nada foi excluído.");
        if (a.json)
            std::cout << Json{{"excluidos", 1}}.dump() << "\n";
        else
            std::cout << "Lançamento excluído.\n";
        return 0;
    }
    // The validation's refusal leaves the plan as it was: the launch and what it replaced go together.
    TInconsistencias_JOV lista;
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    bool gravado = false;
    // There are three ways out: stored and committed, refused and rolled back, or failed, rolled
    // back and thrown again. A refusal is a normal return with false, so it needs its own
    // rollback; the catch would not see it.
    try {
        gravado = GravaLancamentoAvulsa(empresa, col, tipo, verba, data, ref, valor, lista);
        if (gravado)
            TDAOFactory::ExecutaScriptTrans_Commit();
        else
            TDAOFactory::ExecutaScriptTrans_Rollback();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    // Filled before the result is looked at, because the list goes into the JSON both for a
    // refused launch and for a stored one, which may carry messages as well.
    Json inc = Json::array();
    for (const TInconsistencia &i : lista.Itens())
        inc.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}});
    // The reasons go to the error stream, one per line, in both modes. With --json standard output
    // also gets a document whose launch is null, so a program can read the refusal there.
    if (!gravado) {
        std::string motivos;
        for (const TInconsistencia &i : lista.Itens())
            motivos += (motivos.empty() ? "" : "\n") + i.Texto;
        if (a.json)
            std::cout << Json{{"lancamento", nullptr}, {"inconsistencias", inc}}.dump(-1, ' ', false,
                                                                                      Json::error_handler_t::replace)
                      << "\n";
        std::cerr << "folha lancamento: lançamento recusado, nada foi gravado:\n" << motivos << "\n";
        return 2;
    }
    // Reads the launch back by its full key, which brings the names and descriptions that the
    // command line does not have.
    const std::vector<TLinhaPlanoAvulsa> linhas =
        TQRHF_EMP_TPLANLANC_FAMGR::SelectProcessoPla(empresa, col, data, verba, tipo);
    // Stays null if no row comes back; if there were several, the last would be the one shown.
    Json lanc;
    for (const TLinhaPlanoAvulsa &x : linhas)
        lanc = LancamentoJson(x);
    // The JSON shows the row as read from the plan, while the text line repeats the values of the
    // request.
    if (a.json)
        std::cout << Json{{"lancamento", lanc}, {"inconsistencias", inc}}.dump(-1, ' ', false,
                                                                               Json::error_handler_t::replace)
                  << "\n";
    else
        std::cout << "Lançamento gravado: folha avulsa " << tipo << ", colaborador " << col << ", verba " << verba
                  << ", " << FormatDateTime("dd/mm/yyyy", data) << ", referência " << ref.ToString(2) << ", valor "
                  << valor.ToString(2) << "\n";
    return 0;
}

} // namespace folha::app
