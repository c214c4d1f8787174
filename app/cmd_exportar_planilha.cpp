// `folha exportar planilha`: the launch spreadsheet of a company and month, laid out for typing and for
// `folha importar planilha`: the company and month in the first two lines (with the layout code of the
// export, registered so that the import finds it), a title line with the pay items of the plan as
// columns, one line per employee active in the month, and the total line.
//   --tipo lancamentos|plano-saude --competencia AAAAMM --empresa N [--plano N] --saida ARQUIVO.csv [--json]
// Exit codes: 0 written, 2 bad input (an unknown company or plan, a competence not AAAAMM, no --saida).
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace folha::app {
namespace cmd_exportar_planilha {

// Values as typed, checked in Run. A plano of 0 means none was given, and tipo has no default, so
// leaving it out is an error.
struct Args {
    std::string tipo, competencia, saida;
    int empresa = 0, plano = 0;
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Tells whether the launch sheet needs the extra date column: one item whose BDCLAVER begins with
// any of three prefixes is enough. It runs a query per item and reads the first row unchecked,
// which holds because Run takes the codes from a join with the same table. An empty list gives
// false.
bool TemAvulsa(const std::vector<std::pair<int, std::string>> &prItens, TConexao &con) {
    for (const auto &[codigo, _] : prItens) {
        const std::string c = con.Query("select BDCLAVER from QRH_BASE_TVERBAS where BDCODVER = ?", {Variant(codigo)})
                                  .rows[0][0]
                                  .AsString();
        // rfind with position 0 looks only at the start: "1.001.02" matches, "11.001" does not.
        if (c.rfind("1.001", 0) == 0 || c.rfind("1.040", 0) == 0 || c.rfind("1.050", 0) == 0)
            return true;
    }
    return false;
}

//! The health-plan spreadsheet: the operators and the agreements the company's holders and dependants are
//! in during the month (two columns each, the monthly fee and the co-participation), a line per holder (code
//! of six digits) followed by his dependants (two digits).
void PlanilhaPlanoSaude(const Args &a, int ref, const std::string &nome, std::ofstream &f, int &linhas) {
    // Uses the connection Run has already opened, and writes to a stream that Run owns and checks
    // afterwards.
    TConexao &con = *ConexaoAtual();
    const std::string mes = std::to_string(ref);
    // Condition shared by the three queries below, each of which must call its link table V. For
    // 202403 a link from 202401 to 202406 counts, and so does one from 202401 whose end is null or
    // 0; one starting in 202404 does not. The month is a validated number, so it is joined to the
    // text directly.
    const std::string vigente = "((" + mes + " between V.BDREFINI and V.BDREFFIM) or (" + mes +
                                " >= V.BDREFINI and (V.BDREFFIM is null or V.BDREFFIM = 0)))";
    // With exists, an agreement shared by many holders still comes out once. The number of these
    // rows fixes the columns of the sheet, and their order that of the plan names.
    const TQueryResult conv = con.Query(
        "select distinct O.BDCODPLACONVSAU, O.BDCODOPERADORA, O.BDCODCONVENIO, O.BDDESCRICAO from "
        "QRH_BASE_CONVENIO_OPERADORAS O where exists (select 1 from QRH_EMP_VINC_COL_CONV V where V.BDCODEMP = ? and "
        "V.BDCODPLACONVSAU = O.BDCODPLACONVSAU and V.BDCODOPERADORA = O.BDCODOPERADORA and V.BDCODCONVENIO = "
        "O.BDCODCONVENIO and " +
            vigente + ") order by 1, 2, 3, 4",
        {Variant(a.empresa)});
    if (conv.rows.empty())
        throw EDadosInvalidos("A empresa " + std::to_string(a.empresa) + " não tem convênios de plano de saúde em " +
                              StrZero(ref % 100, 2) + "/" + std::to_string(ref / 100) + ".");
    f << a.empresa << " - " << nome << ";\nCompetência: " << StrZero(ref % 100, 2) << "/" << ref / 100 << ";;\n";
    f << "Operadora de saúde;";
    std::vector<int> operadoras;
    for (const auto &r : conv.rows)
        if (std::find(operadoras.begin(), operadoras.end(), r[1].AsInteger()) == operadoras.end()) {
            // Each operator is written once, at its first appearance, however many agreements it
            // has.
            operadoras.push_back(r[1].AsInteger());
            f << r[1].AsInteger() << " - Operadora " << r[1].AsInteger() << ";";
        }
    f << "\nPlanos de saúde;";
    // The name fills one cell and the second separator leaves another empty, because each
    // agreement takes the two columns titled below.
    for (const auto &r : conv.rows)
        f << r[3].AsString() << " Titular e Dependente;;";
    f << "\nCódigo;Nome;";
    for (size_t i = 0; i < conv.rows.size(); ++i)
        f << "Mensalidade;Coparticipação;";
    f << "\n";
    // Empty cells closing every person's line, two per agreement: three agreements give six
    // separators. It must change together with the column titles above.
    const std::string vazias(conv.rows.size() * 2, ';');
    // A holder with several agreements in effect would come once per link; distinct reduces him to
    // a single line.
    const TQueryResult titulares =
        con.Query("select distinct C.BDCODCOL, C.BDNOMCOL from QRH_EMP_TCOLCON C join QRH_EMP_VINC_COL_CONV V on "
                  "V.BDCODEMP = C.BDCODEMP and V.BDCODCOL = C.BDCODCOL where C.BDCODEMP = ? and " +
                      vigente + " order by 1",
                  {Variant(a.empresa)});
    for (const auto &t : titulares.rows) {
        // The width of the code tells the kind of line: holder 42 is written 000042, dependant 3
        // is written 03. A semicolon in a name would open an extra cell, hence the replacement.
        f << StrZero(t[0].AsInteger(), 6) << ";" << StringReplace(t[1].AsString(), ";", ",") << ";" << vazias << "\n";
        // The loop reads rows, a data member of the temporary result, so the whole result lives
        // until the loop ends. Dependants are filtered by their own links, not by the holder's.
        for (const auto &d : con.Query("select distinct D.BDCODDPN, D.BDNOMEDPN from QRH_EMP_TDEP D join "
                                       "QRH_EMP_VINC_DEP_CONV V on V.BDCODEMP = D.BDCODEMP and V.BDCODCOL = D.BDCODCOL "
                                       "and V.BDCODDPN = D.BDCODDPN where D.BDCODEMP = ? and D.BDCODCOL = ? and " +
                                           vigente + " order by 1",
                                       {Variant(a.empresa), Variant(t[0].AsInteger())})
                                 .rows)
            f << StrZero(d[0].AsInteger(), 2) << ";" << StringReplace(d[1].AsString(), ";", ",") << ";" << vazias
              << "\n";
    }
    // Counts holders only; the dependants' lines are not in the total.
    f << "Total de colaboradores: " << titulares.rows.size() << ";\nFim;\n";
    linhas = int(titulares.rows.size());
}

// Both kinds check their input before opening the database, write to a temporary file and rename
// it only after the registration is committed. They differ in order: the launch sheet registers
// first, because its first line prints the layout code, while the health-plan sheet is written
// first and only reports the code in the JSON answer.
int Run(const Args &a) {
    if (a.tipo != "lancamentos" && a.tipo != "plano-saude")
        throw EDadosInvalidos(a.tipo.empty() ? "Informe o tipo: --tipo lancamentos|plano-saude"
                                             : "Tipo desconhecido: " + a.tipo + " (use lancamentos ou plano-saude)");
    const int ref = CompetenciaDoTexto(a.competencia);
    if (a.saida.empty())
        throw EDadosInvalidos("Informe o arquivo: --saida ARQUIVO.csv");
    // Made absolute first because a bare "x.csv" has an empty parent path; this way it yields the
    // current folder.
    const std::filesystem::path pasta = std::filesystem::absolute(a.saida).parent_path();
    if (!std::filesystem::is_directory(pasta))
        throw EDadosInvalidos("A pasta " + pasta.string() + " não existe.");
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    // An export also writes to the database, to register itself, so a read-only one is refused
    // before any work.
    RecusaBancoSomenteLeitura(ConexaoAtual()->Database(), "nada foi exportado");
    TConexao &con = *ConexaoAtual();
    // Proves that the company exists and brings the name for the sheet's heading.
    const TQueryResult emp = con.Query("select BDNOMEMP from TEMPRESAS where BDCODEMP = ?", {Variant(a.empresa)});
    if (emp.rows.empty())
        throw EDadosInvalidos("Empresa " + std::to_string(a.empresa) + " não cadastrada.");
    if (a.tipo == "plano-saude") {
        // Kept beside the target, so that the rename stays in the same folder and never exposes a
        // half-written sheet under the final name.
        const std::string temp = a.saida + ".tmp";
        int titulares = 0;
        {
            // The surrounding block closes the stream before the rename further down.
            std::ofstream f(temp, std::ios::binary | std::ios::trunc);
            PlanilhaPlanoSaude(a, ref, StringReplace(emp.rows[0][0].AsString(), ";", ","), f, titulares);
            if (!f)
                throw EDatabaseError("Não foi possível gravar " + a.saida);
        }
        con.StartTransaction();
        int layout = 0;
        try {
            // The first argument is 2 for this sheet and 1 for the launch sheet; the plan goes as
            // 0 because this kind has none. The path is registered in absolute form, independent
            // of the current folder.
            layout = TExpPlanLancamentoMGR::RegistraExportacao(2, a.empresa, ref, 0, 0,
                                                               std::filesystem::absolute(a.saida).string());
            con.Commit();
        } catch (...) {
            // Undoes the registration and lets the error go on; the rename is not reached, so a
            // sheet already stored under the final name stays as it was.
            con.Rollback();
            throw;
        }
        std::filesystem::rename(temp, a.saida);
        if (a.json)
            std::cout << nlohmann::ordered_json{{"arquivo", a.saida},
                                                {"empresa", a.empresa},
                                                {"competencia", ref},
                                                {"leiaute", layout},
                                                {"colaboradores", titulares}}
                             .dump()
                      << std::endl;
        else
            std::cout << a.saida << ": " << titulares << " titular(es)\n";
        return 0;
    }
    int plano = a.plano;
    // Without --plano the plan is assumed only when the database has exactly one; with none or
    // several the user has to name it.
    if (plano == 0) {
        const TQueryResult p = con.Query("select BDCODPLPL from QRH_BASE_TPLANOLPLALANC order by BDCODPLPL");
        if (p.rows.size() != 1)
            throw EDadosInvalidos("Informe o plano de verbas da planilha: --plano N");
        plano = p.rows[0][0].AsInteger();
    }
    std::vector<std::pair<int, std::string>> itens;
    // BDORDEM sets the order of the columns. The join leaves out plan items with no pay item
    // behind them, which TemAvulsa relies on.
    for (const auto &r : con.Query("select I.BDCODVER, V.BDDESCVER from QRH_BASE_TPLANOLPLALANC_ITEM I join "
                                   "QRH_BASE_TVERBAS V on V.BDCODVER = I.BDCODVER where I.BDCODPLPL = ? order by "
                                   "I.BDORDEM",
                                   {Variant(plano)})
                             .rows)
        itens.emplace_back(r[0].AsInteger(), r[1].AsString());
    // An unknown plan and a plan without items look the same here, so one message covers both.
    if (itens.empty())
        throw EDadosInvalidos("Plano de verbas " + std::to_string(plano) + " não cadastrado ou sem verbas.");
    const bool avulsa = TemAvulsa(itens, con);
    // The month is split by division: 202402 gives year 2024 and month 2, hence 01/02/2024 and,
    // below, 29/02/2024.
    const TDateTime inicio = TDateTime::EncodeDate(ref / 100, ref % 100, 1);
    const TDateTime fim = TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100));
    // Active means admitted by the last day and not terminated before the first. For March 2024,
    // someone admitted on 31/03 or terminated on 01/03 is listed; someone terminated on 29/02 is
    // not. No employees is no error: the sheet then has only its headings and a total of 0.
    const TQueryResult cols = con.Query(
        "select C.BDCODCOL, C.BDNOMCOL from QRH_EMP_TCOLCON C where C.BDCODEMP = ? and C.BDDATAADMCOL <= ? and not "
        "exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL and "
        "R.BDDATARESCISAO < ?) order by C.BDCODCOL",
        {Variant(a.empresa), Variant(fim), Variant(inicio)});

    con.StartTransaction();
    int layout = 0;
    try {
        // Has to run before the file is written, since the code it returns goes into the first
        // line.
        layout = TExpPlanLancamentoMGR::RegistraExportacao(1, a.empresa, ref, plano, 0,
                                                           std::filesystem::absolute(a.saida).string());
        con.Commit();
    } catch (...) {
        con.Rollback();
        throw;
    }
    // A cell never carries ";": a name with one keeps a ",".
    const auto limpa = [](std::string s) { return StringReplace(s, ";", ","); };
    const std::string temp = a.saida + ".tmp";
    {
        // Truncating discards whatever an interrupted run may have left under the same temporary
        // name.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << a.empresa << " - " << limpa(emp.rows[0][0].AsString()) << ";Leiaute nº: " << layout
          << ";Colunas adicionais: 0;\n";
        f << "Competência: " << StrZero(ref % 100, 2) << "/" << ref / 100 << ";\n";
        // The date column appears here and in each employee's line under the same flag; changing
        // one alone would shift the pay items against their titles.
        f << "Código;Nome;" << (avulsa ? "Data folha avulsa;" : "");
        for (const auto &[codigo, descricao] : itens)
            f << codigo << " - " << limpa(descricao) << ";";
        f << "\n";
        for (const auto &r : cols.rows) {
            // Code and name, then only empty cells: with the date column and two pay items,
            // employee 15 gives "15;NAME;;;;", five cells as in the title line.
            f << r[0].AsInteger() << ";" << limpa(r[1].AsString()) << ";" << (avulsa ? ";" : "");
            for (size_t i = 0; i < itens.size(); ++i)
                f << ";";
            f << "\n";
        }
        f << "Total de colaboradores: " << cols.rows.size() << ";\n";
        if (!f)
            throw EDatabaseError("Não foi possível gravar " + a.saida);
    }
    // Replaces an earlier file of that name in one step, now that the registration is committed
    // and the stream closed.
    std::filesystem::rename(temp, a.saida);
    if (a.json) {
        const nlohmann::ordered_json j{{"arquivo", a.saida},    {"empresa", a.empresa},
                                       {"competencia", ref},    {"leiaute", layout},
                                       {"plano", plano},        {"colaboradores", cols.rows.size()},
                                       {"verbas", itens.size()}};
        std::cout << j.dump() << std::endl;
    } else
        std::cout << a.saida << ": leiaute " << layout << ", " << cols.rows.size() << " colaborador(es), "
                  << itens.size() << " verba(s)\n";
    return 0;
}

CommandRun Define(CLI::App &command) {
    // Shared with the returned function, because the options are bound to these fields and are
    // filled only after Define returns.
    auto a = std::make_shared<Args>();
    command.add_option("--tipo", a->tipo, "lancamentos ou plano-saude")->type_name("TIPO");
    command.add_option("--competencia", a->competencia, "a competência")->type_name("AAAAMM");
    // The only option the parser itself demands; a missing type, month or output file is reported
    // by Run in its own words.
    command.add_option("--empresa", a->empresa, "a empresa")->type_name("N")->required();
    command.add_option("--plano", a->plano, "o plano de verbas das colunas")->type_name("N");
    command.add_option("--saida", a->saida, "o arquivo a gravar")->type_name("ARQUIVO.csv");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

} // namespace cmd_exportar_planilha

// Defined outside the command's own namespace, so it carries a longer name and static to keep it
// apart from the registrations of other commands.
static RegisterSubcommand reg_exportar_planilha{
    "exportar", "planilha",
    "--tipo lancamentos|plano-saude --competencia AAAAMM --empresa N [--plano N] --saida ARQUIVO.csv [--json]   "
    "exporta a planilha de lançamentos (ou de planos de saúde) do mês para digitação e importação",
    cmd_exportar_planilha::Define};

} // namespace folha::app
