/*
 * Opens the rows the payroll reads for averages and for income tax. Calculated items come from a
 * stored procedure that receives the conditions, the month range and a classification filter as
 * parameters; SearchCalculo then finds an employee among them, so SelectCalcMedias has to run
 * first. The income-tax selections instead put checked conditions into the statement text and bind
 * only the month and date, and they share one column list.
 */
#include "payroll/normal/uVerbasFNFCSelecoes.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"

namespace folha {

namespace {
//! A company or employee condition of the host, checked to name only codes and qualified by the alias;
//! a bound null when empty.
Variant Condicao(const std::string &prCondicao, const char *prColuna, const char *prAlias) {
    const std::string c = CondicaoCodigos(prCondicao, prColuna, prAlias);
    return c.empty() ? Variant() : Variant(c);
}

//! The company and employee conditions on the income-tax rows (alias FFIR), each after " and ".
std::string CondicoesFicha(const std::string &prEmp, const std::string &prCol) {
    std::string r;
    for (const auto &[texto, coluna] : {std::pair{prEmp, "BDCODEMP"}, std::pair{prCol, "BDCODCOL"}}) {
        const std::string c = CondicaoCodigos(texto, coluna, "FFIR");
        // The parentheses keep an "or" inside a condition from escaping the surrounding "and"
        // chain.
        if (!c.empty())
            r += " and (" + c + ")";
    }
    return r;
}

// Holds the from clause too and ends in a space, so each caller puts "select " before it and
// "where" straight after it.
const char *const kColunasFicha = "FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREFFIR, FFIR.BDREFIRFIR, FFIR.BDTIPOCALCFIR, "
                                  "FFIR.BDBASEIRFIR, FFIR.BDVALINSSFIR, FFIR.BDVALIRFIR, FFIR.BDDESCBASEIRFIR, "
                                  "FFIR.BDDATAFIR from QRHF_EMP_TFICHAIRRF FFIR ";
} // namespace

TSPVerbas_FN_FCMGR *TSPVerbas_FN_FCMGR::CreateMgr(TComponent *prOwner) {
    auto *m = new TSPVerbas_FN_FCMGR(prOwner, consts::dmFolhaEmpresaConsulta, "tbSPVerbas_FN_FC",
                                     "QRHF_SP_VERBAS_FN_FC", TDataBaseType::dtFireBird, TPostType::tpTable, "");
    m->Inicializa();
    return m;
}

std::string TSPVerbas_FN_FCMGR::FiltroClassificacoes(const std::vector<std::string> &prClassificacaoVerbas) {
    std::string f;
    for (const auto &c : prClassificacaoVerbas) {
        if (!f.empty())
            f += " or ";
        // "1.01" and "2" give (Y.BDCLAVER like '1.01%') or (Y.BDCLAVER like '2%'); an empty list
        // gives an empty text. The alias Y has to match the one used inside the procedure.
        f += "(Y.BDCLAVER like " + QuotedStr(Trim(c) + "%") + ")";
    }
    return f;
}

void TSPVerbas_FN_FCMGR::SelectCalcMedias(const std::string &prEmp, const std::string &prCol, int prCompetenciaInicial,
                                          int prCompetenciaFinal,
                                          const std::vector<std::string> &prClassificacaoVerbas) {
    const auto competencia = [](int c) { return c == 0 ? Variant() : Variant(c); };
    CommandText("select * from QRHF_SP_VERBAS_FN_FC(?, ?, ?, ?, ?) order by BDCODEMP, BDCODCOL, BDREF, BDCODVER",
                {Condicao(prEmp, "BDCODEMP", "X"), Condicao(prCol, "BDCODCOL", "X"), competencia(prCompetenciaInicial),
                 competencia(prCompetenciaFinal), Variant(FiltroClassificacoes(prClassificacaoVerbas))});
    // Set only once the command has returned, so an exception on the first opening leaves
    // SearchCalculo answering false.
    FAberto = true;
}

bool TSPVerbas_FN_FCMGR::SearchCalculo(int prEmp, int prCol) {
    if (!FAberto)
        return false;
    // The selection is ordered by company and employee, so the employee's other rows follow the
    // one found.
    return SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmp), Variant(prCol)});
}

TFichaIRRFFichaMGR *TFichaIRRFFichaMGR::CreateFichaMgr(TComponent *prOwner, bool prCad) {
    auto *m =
        new TFichaIRRFFichaMGR(prOwner, prCad ? consts::dmFolhaEmpresaCadastro : consts::dmFolhaEmpresaConsulta,
                               "tbFichaIRRF", "QRHF_EMP_TFICHAIRRF", TDataBaseType::dtFireBird, TPostType::tpTable, "");
    m->Inicializa();
    return m;
}

void TFichaIRRFFichaMGR::Select_CalculoFF(const std::string &prEmp, const std::string &prCol, int prRefCalc) {
    CommandText(std::string("select ") + kColunasFicha + "where FFIR.BDREFIRFIR = ? and FFIR.BDTIPOCALCFIR >= 9997" +
                    CondicoesFicha(prEmp, prCol),
                {Variant(prRefCalc)});
}

void TFichaIRRFFichaMGR::Select_CalculoFF(const std::string &prEmp, const std::string &prCol, int prRefCalc,
                                          TDateTime prDataPgto, TDateTime) {
    // The comparison is strict: a row dated on the payment date itself is left out, and so is one
    // without a date. The parameters are bound by position, month first and date second.
    CommandText(std::string("select ") + kColunasFicha + "where FFIR.BDREFIRFIR = ? and FFIR.BDDATAFIR < ?" +
                    CondicoesFicha(prEmp, prCol) + " and FFIR.BDTIPOCALCFIR >= 9997",
                {Variant(prRefCalc), Variant(prDataPgto)});
}

void TFichaIRRFFichaMGR::Select_Calculo_ComplementarFF(const std::string &prEmp, const std::string &prCol,
                                                       int prRefCalc, TDateTime prDataPgto, bool prRRA) {
    // In Firebird "first 0" yields an empty result that still has its columns, so the caller can
    // open and walk it as usual. Both parameters stay in the text, so the same bound values serve
    // either case.
    CommandText(std::string(prRRA ? "select first 0 " : "select ") + kColunasFicha +
                    "where ((FFIR.BDREFIRFIR = ? and FFIR.BDTIPOCALCFIR >= 9997 and FFIR.BDDATAFIR < ?))" +
                    CondicoesFicha(prEmp, prCol),
                {Variant(prRefCalc), Variant(prDataPgto)});
}

} // namespace folha
