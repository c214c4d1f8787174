// The net-pay and contribution-salaries reports of the stored payrolls. The host's condition texts go
// through CondicaoCodigos before they reach a statement or a procedure that runs them as SQL, and the
// texts themselves travel as bound parameters.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uVencimentoImp.h"

#include <string>
#include <vector>

namespace folha {

namespace {

// Turns an empty condition into a null parameter, so the procedure receives null and not an empty
// text where no selection was made.
Variant TextoOuNuloLiq(const std::string &s) { return s.empty() ? Variant() : Variant(s); }

//! The source of the net-pay rows of a payroll kind ("" for a kind without one): the procedure and
//! whether its conditions name the alias GRUPOVERBAS.
struct TOrigemLiquido {
    // The beginning of a call, left open after the second parameter: the caller adds the month and
    // the closing parenthesis. It is "" and not a null pointer for a kind without a source, so its
    // first character can be tested.
    const char *procedimento;
    bool grupoVerbas;
};

// This numbering is not the BDTIPOFN of the export: the complementary payroll is 7 here and 1
// there, the salary advance 1 here and 3 there. Codes must not be passed from one to the other.
TOrigemLiquido OrigemLiquido(int prTipoFolha) {
    switch (prTipoFolha) {
    case 0:
        return {"QRHF_SP_CONS_CALC_FOLHANORMAL(?, ?, ", false};
    case 1:
        return {"QRHF_SP_CONS_CALC_ADSALARIO(?, ?, ", true};
    case 2:
        return {"QRHF_SP_CONS_AD13SALARIO(?, ?, ", false};
    case 3:
        return {"QRHF_SP_CONS_CALC_13SALARIO(?, ?, ", true};
    case 4:
        return {"QRHF_SP_CONS_CALC_COMP13SALARIO(?, ?, ", true};
    case 7:
        return {"QRHF_SP_CONS_CALC_FOLHACOMP(?, ?, ", false};
    default:
        return {"", false};
    }
}

//! The employee consultation with the groups of columns the net-pay report reads.
const char *const kFlagsColaborador = " , 1,1,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,1,0,0,0,0,0,0,1";

} // namespace

// Puts together the procedure of the kind, the employee consultation and the bank tables, runs the
// result and returns whether it has rows. The codes go to the procedure as bound condition texts,
// while the bank condition is written into the where clause.
bool TFolhaNormalMGR::GetSQlLiquidoFolha(TComponent * /*prOwner*/, int prOrdemImpressao, const std::string &prEmpresas,
                                         const std::string &prColaboradores, int prTipoFolha, int prRef,
                                         const std::string &prDataFinal, const std::string &prBanco, bool prQuebraBanco,
                                         bool prCCBranco) {
    std::string ordem = prOrdemImpressao > 0 ? " T.BDCODEMP, col.bdnomcol " : " T.BDCODEMP, T.BDCODCOL ";
    // Breaking by bank replaces the chosen order, because the rows of one bank must follow each
    // other for the break to work.
    if (prQuebraBanco)
        ordem = " T.BDCODEMP, col.bdcodban, col.bdcodcol ";

    std::string where;
    if (!prCCBranco)
        where = " where (col.bdcodban is not null) ";
    const std::string banco = CondicaoCodigos(prBanco, "BDCODBAN", "col");
    // The bank condition opens the where clause when employees without a bank are allowed, and
    // otherwise continues it.
    if (!banco.empty())
        where += (where.empty() ? " where " : " and  ") + banco;

    const TOrigemLiquido origem = OrigemLiquido(prTipoFolha);
    std::string sql;
    std::vector<Variant> params;
    if (*origem.procedimento) {
        const std::string alias = origem.grupoVerbas ? "GRUPOVERBAS" : "";
        // Parameters are bound by position, so this order must follow the question marks in the
        // text: companies, employees, then the final date used by the join further on.
        params = {TextoOuNuloLiq(CondicaoCodigos(prEmpresas, "BDCODEMP", alias)),
                  TextoOuNuloLiq(CondicaoCodigos(prColaboradores, "BDCODCOL", alias))};
        // For month 202405, kind 0 gives QRHF_SP_CONS_CALC_FOLHANORMAL(?, ?, 202405), and kind 1
        // ends in "202405, null)" because its procedure takes one argument more.
        std::string fonte = origem.procedimento + std::to_string(prRef) + (prTipoFolha == 1 ? ", null)" : ")");
        params.push_back(TextoOuNuloLiq(Trim(prDataFinal)));
        // An inner join, so a payroll row whose employee the consultation does not return is left
        // out of the report. The banks, company and job are left joins and cannot remove a row.
        const std::string juncoes =
            " join QRH_SP_COLCON(null, null, null, null, " + std::to_string(prRef) + ", ?" + kFlagsColaborador +
            ") col on col.bdcodemp = T.bdcodemp and col.bdcodcol = T.bdcodcol "
            "left join TBANCOS_AG ag on ag.bdcodban = col.bdcodban and ag.bdcodag = col.bdcodag "
            "left join TBANCOS ban on ban.bdcodban = col.bdcodban "
            "left join SP_CONSULTAEMPRESAS(null, null, null) emp on emp.bdcodemp = T.bdcodemp "
            "left join QRH_FUNCOES_TFUC fuc on fuc.bdcodplafuc = col.bdcodplafuc and fuc.bdcodtfuc = col.bdcodtfuc";
        const std::string colunas =
            "select T.bdcodemp, emp.bdnomemp, T.BDCODCOL, col.bdnomcol, col.bdcpfcol, col.bdcodban, ban.bdnomban, "
            "col.bdcodag, ag.bdcodagban, ag.bdcodagbandv, col.BDCTADEPCOL, col.BDDIGCTADEPCOL, col.BDTIPOCTACOL, "
            "col.bddataadmcol, fuc.BDDESCTFUC, ";
        // The advance of the 13th salary already has its value in one column and is listed as it
        // stands. The other kinds are summed per employee, with LIQ as earnings less deductions:
        // 3000 and 450 give 2550.
        if (prTipoFolha == 2) {
            sql = colunas + "T.bdrefa13, T.bdvala13 LIQ from " + fonte + " T" + juncoes + where + " order by " + ordem;
        } else {
            // col.bdcodcol (the same as T.BDCODCOL) joins the grouping for the order by bank.
            sql = colunas +
                  "T.BDREF, T.BDSALBASE SALBASE, sum(T.BDPROVENTO) PROVE, sum(T.BDDESCONTO) DESCO, "
                  "sum(T.BDPROVENTO) - sum(T.BDDESCONTO) LIQ from " +
                  fonte + " T" + juncoes + where +
                  " group by T.bdcodemp, emp.bdnomemp, T.BDCODCOL, col.bdnomcol, col.bdcpfcol, col.bdcodban, "
                  "ban.bdnomban, col.bdcodag, ag.bdcodagban, ag.bdcodagbandv, col.BDCTADEPCOL, col.BDDIGCTADEPCOL, "
                  "col.BDTIPOCTACOL, col.bddataadmcol, fuc.BDDESCTFUC, T.BDREF, T.BDSALBASE, col.bdcodcol order by " +
                  ordem;
        }
    }
    // A kind without a source runs the empty statement, which the data set refuses.
    CommandText(sql, params);
    FLinhasCarregadas = false;
    return !IsEmpty();
}

// Runs one statement with the stored salaries and the record cards, copies the rows to
// FClientDataset and fills the due dates there. A report that needs the dates must read
// FClientDataset, not this object. Returns whether there are rows.
bool TFolhaNormalMGR::GetImpressaoSalariosContribuicao(const std::string &prEmpresas,
                                                       const std::string &prColaboradores, int prOrdemImpressao,
                                                       int prClasse, int prFuncao, int prCentroCusto, int prSindicato,
                                                       int prBanco, int prAgencia, int prReferencia) {
    const auto S = [](int n) { return std::to_string(n); };
    // The month is year * 100 + month: 202405 gives 2024 and 5. A value such as 202413 is refused
    // here, although the lines returned may themselves carry month 13.
    const int ano = prReferencia / 100, mes = prReferencia % 100;
    if (ano < 1 || mes < 1 || mes > 12)
        throw EDadosInvalidos("Referência inválida para os salários de contribuição: " + S(prReferencia));
    const TDateTime ultimoDia = TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes));

    // The record cards of other employments: the same conditions on the alias FI. Without any condition
    // the reference alone opens the where clause.
    std::string whereFicha;
    AddCondWhere(whereFicha, CondicaoCodigos(prEmpresas, "BDCODEMP", "FI"));
    AddCondWhere(whereFicha, CondicaoCodigos(prColaboradores, "BDCODCOL", "FI"));
    // This condition is always added, so the where clause is never empty and the cards run up to
    // the month asked for, that month included.
    AddCondWhere(whereFicha, "FI.BDREF_FINSS <= " + S(prReferencia));

    // The second select must give its columns in the number and order of the procedure's output,
    // since a union pairs them by position. The casts give a type to the columns the cards do not
    // have.
    const std::string sql =
        "select * from QRHF_SP_SALARIOS_CONTRIB(?, ?, " + S(prOrdemImpressao) + ", " + S(prClasse) + ", " +
        S(prFuncao) + ", " + S(prCentroCusto) + ", " + S(prSindicato) + ", " + S(prBanco) + ", " + S(prAgencia) + ", " +
        S(prReferencia) + ", " + SqlLiteral(Variant(ultimoDia)) +
        ") union all select FI.BDCODEMP, E.BDNOMEMP, E.BDLOGREMP, E.BDENDEMP, E.BDNUMEMP, E.BDCOMPLEMP, "
        "E.BDBAIEMP, E.BDNOMCIDEMP, E.BDSIGLAUFEMP, E.BDCNPJEMP, FI.BDCODCOL, C.BDNOMCOL, C.BDDATAADMCOL, "
        "C.BDCPFCOL, C.BDPISCOL, C.BDCTPSCOL, C.BDSERIECTPSCOL, C.BDDSERIECTPSCOL, C.BDSIGLAUFCTPS, "
        "(select max(R.BDDATARESCISAO) from QRH_EMP_TRESCISAO R where R.BDCODEMP = FI.BDCODEMP and "
        "R.BDCODCOL = FI.BDCODCOL) BDDATARESCISAO, cast(null as date) BDDATAINSS, FI.BDREF_FINSS BDREFINSS, "
        "coalesce(FI.BDBINSSN_FINSS, 0) + coalesce(FI.BDBINSSFER_FINSS, 0) + coalesce(FI.BDBINSS13_FINSS, 0) + "
        "coalesce(FI.BDBINSSC13_FINSS, 0) BDBASEINSS, coalesce(FI.BDINSSN_FINSS, 0) + "
        "coalesce(FI.BDINSSFER_FINSS, 0) + coalesce(FI.BDINSS13_FINSS, 0) + coalesce(FI.BDINSSC13_FINSS, 0) "
        "BDVALORINSS, cast(null as integer) BDCODEMPAUX, cast(null as integer) BDCODCOLAUX, "
        "cast(null as date) BDDATAINSSAUX, cast(null as numeric(18,4)) BDVALORINSSAUX, "
        "cast(null as numeric(18,6)) BDBASEINSSAUX, cast(null as varchar(7)) BDREFINSSAUX "
        "from QRHF_EMP_TFICHAINSS FI join TEMPRESAS E on E.BDCODEMP = FI.BDCODEMP "
        "join QRH_EMP_TCOLCON C on C.BDCODEMP = FI.BDCODEMP and C.BDCODCOL = FI.BDCODCOL" +
        whereFicha;
    // The two parameters belong to the procedure, whose conditions use the alias FOL. The cards'
    // conditions are already in the text under FI, so the same codes are prepared twice.
    CommandText(sql, {TextoOuNuloLiq(CondicaoCodigos(prEmpresas, "BDCODEMP", "FOL")),
                      TextoOuNuloLiq(CondicaoCodigos(prColaboradores, "BDCODCOL", "FOL"))});
    FLinhasCarregadas = false;

    // Created on the first call and kept for later ones; LimpaClientDataSet removes it, and the
    // next call creates it again.
    if (!FClientDataset)
        FClientDataset = new TDAOFactory(nullptr, DataModule(), "cdsSalariosContribuicao", "",
                                         TDataBaseType::dtFireBird, TPostType::tpMemory);
    // Must follow CommandText, because it takes over the rows of the statement just run.
    FClientDataset->CloneCursor(*this);

    // The due date of each line: the competence's GPS under the company's main GPS code.
    TSQLMGR::Emprestimo consulta;
    for (FClientDataset->First(); !FClientDataset->Eof(); FClientDataset->Next()) {
        const int empresa = FClientDataset->FN("BDCODEMP").AsInteger();
        consulta->CommandText("select imp.bdcodemp, imp.bdcodimp from vw_tempresaimpostoref imp "
                              "where imp.bdgpsprincipal = 'TRUE' AND IMP.bdcodemp = " +
                              S(empresa));
        // Zero marks a company without a main GPS code; its lines keep the BDDATAINSS the
        // statement gave them.
        const int codImp = consulta->IsEmpty() ? 0 : consulta->FN("bdcodimp").AsInteger();
        const std::string refInss = FClientDataset->FN("BDREFINSS").AsString();
        // The text must hold four digits of year and then two of month without a separator:
        // "202405" gives 2024 and "05". For "202413" the month is "13", which is no calendar month
        // and cannot go to EncodeDate as it is.
        const int anoComp = std::stoi(refInss.substr(0, 4));
        const std::string mesComp = refInss.substr(4, 2);
        // A 13th-salary competence (month "13") is due as the November one, in December.
        const TDateTime competencia = mesComp == "13" ? TDateTime::EncodeDate(anoComp, 11, 1)
                                                      : TDateTime::EncodeDate(anoComp, std::stoi(mesComp), 1);
        if (codImp > 0) {
            FClientDataset->Edit();
            // The same borrowed query is passed on for the calculation. That is possible because
            // codImp has already been read from it, and the next turn of the loop runs its own
            // statement again.
            FClientDataset->FN("BDDATAINSS") =
                Variant(TVencimentoImp::GetVencimento(this, competencia, 6, codImp, &*consulta, empresa, true, ""));
            FClientDataset->Post();
        }
    }
    // The loop ends past the last line, so the cursor goes back for the reader to start at the
    // first.
    FClientDataset->First();
    return !IsEmpty();
}

// Takes ownership of Value and deletes the set held before. Giving the same pointer again deletes
// nothing, so the set stays valid; the caller must not delete it afterwards.
void TFolhaNormalMGR::SetClientDataSet(TDAOFactory *Value) {
    if (Value != FClientDataset)
        delete FClientDataset;
    FClientDataset = Value;
}

void TFolhaNormalMGR::LimpaClientDataSet() {
    delete FClientDataset;
    // Cleared so that the next report sees there is no set and creates one, and so that a second
    // call here deletes nothing.
    FClientDataset = nullptr;
}

} // namespace folha
