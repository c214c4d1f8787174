/*
 * Builds the SQL that reads terminations for the payroll calculations and leaves the loaded rows
 * in the manager for the caller to walk or search. The calculation reads share one column list and
 * one join, so their rows look alike, and they differ in the limits they append. Caller conditions
 * go into the text, while codes and dates are bound in the order of their question marks. The
 * reads that take caller conditions sort by company and employee and index that pair, which is the
 * key SearchCol looks up; the two Search_Calc methods load one employee and report whether a row
 * was found.
 */
#include "platform/ombrel/uRescisaoMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

#include <vector>

namespace folha {

namespace {

//! The caller's condition on BDCODEMP / BDCODCOL, read on the termination rows (alias R). A report's
//! employee filter ("BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)") takes the alias in front.
std::string CondicaoRescisaoMGR(const std::string &prCond) {
    // The condition has to start with the column name, since only the front gets the alias. The
    // column inside the subselect must stay as it is: with R. in front it would read the outer
    // termination row instead of the temporary table.
    if (prCond.find("TEMP_FILTRO_COLCON_REL") != std::string::npos)
        return "R." + Trim(prCond);
    // Uppercase lets the replacements find the columns however they were typed: "bdcodcol in (2,
    // 3)" becomes "R.BDCODCOL in (2, 3)". The names have to arrive without an alias, since
    // "R.BDCODCOL" would become "R.R.BDCODCOL".
    std::string c = UpperCase(Trim(prCond));
    c = StringReplace(c, "BDCODEMP", "R.BDCODEMP");
    return StringReplace(c, "BDCODCOL", "R.BDCODCOL");
}

// The result starts with " and ", so it can only follow a where clause that already has a
// condition; the shared select ends in "where 1 = 1" for this reason. Two blank conditions give an
// empty text, which selects every contract.
std::string CondicoesRescisaoMGR(const std::string &prEmp, const std::string &prCol) {
    std::string w;
    for (const std::string *c : {&prEmp, &prCol})
        if (!Trim(*c).empty())
            w += " and (" + CondicaoRescisaoMGR(*c) + ")";
    return w;
}

//! The termination month: the contract's own, or the month of the termination day when it has none.
const char *const kRefRescisaoMGR = "coalesce(R.BDREFRESCISAO, extract(year from R.BDDATARESCISAO) * 100 + "
                                 "extract(month from R.BDDATARESCISAO))";

//! The rows every termination read of a calculation gives, without its conditions.
const char *const kSelectRescisaoCalculoMGR =
    " BDREFRESCISAO, R.BDCODPRES, R.BDDATANOTIF, R.BDDATAAVPREVIO, R.BDDATAPAGRESCISAO, "
    "R.BDREFPAGRESCISAO, R.BDPROJECAOAVISO, R.BDREFPROJECAOAVISO, R.BDDIASINDENIZADOS, "
    "R.BDSALDOFGTS, R.BDPERFGTSRESC, R.BDCALCFGTSMESANT, P.BDDESCPRES, coalesce(P.BDTIPOMOV, 0) "
    "BDTIPOMOV from QRH_EMP_TRESCISAO R left join QRH_BASE_TPREPRESC P on (P.BDCODPRES = "
    "R.BDCODPRES) where 1 = 1";

} // namespace

void TRescisaoMGR::Select_CalculoComProjecao(const std::string &prEmpresa, const std::string &prColaborador,
                                             int prReferencia, bool prAteReferencia) {
    std::string sql = std::string("select R.BDCODEMP, R.BDCODCOL, R.BDDATARESCISAO, ") + kRefRescisaoMGR +
                      kSelectRescisaoCalculoMGR + CondicoesRescisaoMGR(prEmpresa, prColaborador);
    std::vector<Variant> params;
    if (prAteReferencia) {
        // Keeps the terminations whose span from termination day to projected notice end touches
        // the month. For 202405, a termination on 20 April projected to 10 May passes both limits;
        // without a projection the termination day stands in for it, and 20 April is dropped for
        // lying before 1 May.
        sql += " and R.BDDATARESCISAO <= ? and coalesce(R.BDPROJECAOAVISO, R.BDDATARESCISAO) >= ?";
        params.emplace_back(UltimoDiaMes(prReferencia));
        params.emplace_back(PrimeiroDiaMes(prReferencia));
    }
    CommandText(sql + " order by R.BDCODEMP, R.BDCODCOL", params);
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

bool TRescisaoMGR::Search_Calc_ProjecaoAviso(int prCodEmp, int prCodCol, int prReferencia, bool prComCalculo) {
    // Dismissed before the month, the notice projected into it.
    std::string sql = std::string("select R.BDCODEMP, R.BDCODCOL, R.BDDATARESCISAO, ") + kRefRescisaoMGR +
                      kSelectRescisaoCalculoMGR +
                      " and R.BDCODEMP = ? and R.BDCODCOL = ? and R.BDDATARESCISAO < ? and R.BDPROJECAOAVISO between "
                      "? and ?";
    // The payroll is matched on the month of the termination day itself, so a filled BDREFRESCISAO
    // plays no part here. The test binds nothing, and the parameter list below serves both forms.
    if (prComCalculo)
        sql += " and exists (select 1 from QRHF_EMP_TFOLHANORMAL FN where FN.BDCODEMP = R.BDCODEMP and FN.BDCODCOL "
               "= R.BDCODCOL and FN.BDREFFN = extract(year from R.BDDATARESCISAO) * 100 + extract(month from "
               "R.BDDATARESCISAO))";
    // The first day of the month is bound twice: as the exclusive limit of the termination day and
    // as the start of the projection range. The projection must end inside the month, so one
    // running to 2 June is not found for May, though Select_CalculoComProjecao keeps it. A null
    // projection fails the between test.
    CommandText(sql, {Variant(prCodEmp), Variant(prCodCol), Variant(PrimeiroDiaMes(prReferencia)),
                      Variant(PrimeiroDiaMes(prReferencia)), Variant(UltimoDiaMes(prReferencia))});
    First();
    return !Eof();
}

bool TRescisaoMGR::Search_Calc_Ind2(int prCodEmp, int prCodCol, int prReferencia) {
    // The raise date is a subselect in the column list, so it never removes a termination:
    // comparing with a null projection matches nothing, and max over no rows is null.
    std::string sql = std::string("select R.BDCODEMP, R.BDCODCOL, R.BDDATARESCISAO, (select max(H.BDDATAEFEITOHAUM) "
                                  "from QRH_EMP_THIST_AUM H where H.BDCODEMP = R.BDCODEMP and H.BDCODCOL = "
                                  "R.BDCODCOL and H.BDDATAEFEITOHAUM <= R.BDPROJECAOAVISO) BDDATAEFEITOHAUM, ") +
                      kRefRescisaoMGR + kSelectRescisaoCalculoMGR + " and R.BDCODEMP = ? and R.BDCODCOL = ?";
    std::vector<Variant> params{Variant(prCodEmp), Variant(prCodCol)};
    if (prReferencia > 0) {
        sql += " and R.BDDATARESCISAO <= ?";
        params.emplace_back(UltimoDiaMes(prReferencia));
    }
    // Newest first, so the set stands on the latest termination should more than one qualify.
    CommandText(sql + " order by R.BDDATARESCISAO desc", params);
    First();
    return !Eof();
}

void TRescisaoMGR::Select_Calculo(const std::string &prEmpresa, const std::string &prColaborador, int prReferencia,
                                  bool prAteReferencia) {
    std::string sql = std::string("select R.BDCODEMP, R.BDCODCOL, R.BDDATARESCISAO, ") + kRefRescisaoMGR +
                      kSelectRescisaoCalculoMGR + CondicoesRescisaoMGR(prEmpresa, prColaborador);
    std::vector<Variant> params;
    if (prAteReferencia) {
        // There is no lower limit, unlike in Select_CalculoComProjecao: for 202405 a termination
        // of January 2020 still comes.
        sql += " and R.BDDATARESCISAO <= ?";
        params.emplace_back(UltimoDiaMes(prReferencia));
    }
    CommandText(sql + " order by R.BDCODEMP, R.BDCODCOL", params);
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TRescisaoMGR::Select_Provisao(const std::string &prCodEmp, const std::string &prCodCol, int /*prRefCalc*/,
                                   int prAnoMes, bool prApenasAno, bool prComDetalhe) {
    const std::string ref = kRefRescisaoMGR;
    // The inner joins drop a termination that has no normal payroll in its month or no items in
    // it. The classification is the newest one whose BDREFVER is not after the payroll month.
    // BDREFPGTO falls back from the payment date to BDREFPAGRESCISAO and then to the payroll
    // month; a payment on 5 June 2024 gives 2024 * 100 + 6 = 202406. Details come by a left join,
    // so an item without them keeps one row with its own value.
    std::string sql =
        "select R.BDCODEMP, R.BDCODCOL, coalesce(P.BDTIPOMOV, 0) BDTIPOMOV, V.BDCLAVER, VR.BDTIPOCODVER, F.BDREFFN, "
        "cast(coalesce(extract(year from FN.BDDATAPGTOFN) * 100 + extract(month from FN.BDDATAPGTOFN), "
        "R.BDREFPAGRESCISAO, F.BDREFFN) as integer) BDREFPGTO, F.BDCODVER, " +
        std::string(prComDetalhe ? "coalesce(D.BDVALVFND, F.BDVALVFN)" : "F.BDVALVFN") +
        " BDVALVFN, VR.BDINSSVER, VR.BDPISVER, VR.BDFGTSVER, " + ref +
        " BDREFRESCISAO, coalesce(RP.BDGRRF, 0) BDGRRFPRES, R.BDDATARESCISAO" +
        (prComDetalhe ? ", coalesce(D.BDORDEMDETALHE, 0) BDORDEMDETALHE" : "") +
        " from QRH_EMP_TRESCISAO R "
        "left join QRH_BASE_TPREPRESC P on (P.BDCODPRES = R.BDCODPRES) "
        "left join QRH_EMP_TRESCISAO_PREP RP on (RP.BDCODEMP = R.BDCODEMP and RP.BDCODCOL = R.BDCODCOL) "
        "join QRHF_EMP_TFOLHANORMAL FN on (FN.BDCODEMP = R.BDCODEMP and FN.BDCODCOL = R.BDCODCOL and FN.BDREFFN = " +
        ref +
        ") join QRHF_EMP_TVERBAFN F on (F.BDCODEMP = FN.BDCODEMP and F.BDCODCOL = FN.BDCODCOL and F.BDREFFN = "
        "FN.BDREFFN) "
        "join QRH_BASE_TVERBAS V on (V.BDCODVER = F.BDCODVER) "
        "join QRH_BASE_TVERBAS_REF VR on (VR.BDCODVER = F.BDCODVER and VR.BDREFVER = (select max(Q.BDREFVER) from "
        "QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = F.BDCODVER and Q.BDREFVER <= F.BDREFFN)) " +
        (prComDetalhe ? "left join QRHF_EMP_TVERBAFN_DET D on (D.BDCODEMP = F.BDCODEMP and D.BDCODCOL = F.BDCODCOL "
                        "and D.BDREFFN = F.BDREFFN and D.BDCODVER = F.BDCODVER) "
                      : "") +
        "where " + ref + " <= ?";
    std::vector<Variant> params{Variant(prAnoMes)};
    if (prApenasAno) {
        sql += " and " + ref + " >= ?";
        // Integer division drops the month: 202405 / 100 * 100 + 1 = 202401.
        params.emplace_back(prAnoMes / 100 * 100 + 1);
    }
    sql += CondicoesRescisaoMGR(prCodEmp, prCodCol) + " order by R.BDCODEMP, R.BDCODCOL, F.BDREFFN, F.BDCODVER";
    // The alias D exists only when the detail join was added, so this sort key hangs on the same
    // flag.
    if (prComDetalhe)
        sql += ", D.BDITEMFND";
    CommandText(sql, params);
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TRescisaoMGR::Select_ProvisaoSemCalculo(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                             bool prAteMes) {
    const std::string ref = kRefRescisaoMGR;
    // A payroll row with BDTAGFN filled does not count as stored, so a termination having only
    // such rows is still returned. The month column is named REFRESCISAO here, without the BD
    // prefix of the other reads.
    CommandText("select R.BDCODEMP, R.BDCODCOL, " + ref +
                    " REFRESCISAO, R.BDDATARESCISAO from QRH_EMP_TRESCISAO R "
                    "where " +
                    ref + (prAteMes ? " <= ?" : " = ?") +
                    " and not exists (select 1 from QRHF_EMP_TFOLHANORMAL FN where "
                    "FN.BDCODEMP = R.BDCODEMP and FN.BDCODCOL = R.BDCODCOL and FN.BDTAGFN is null and FN.BDREFFN = " +
                    ref + ")" + CondicoesRescisaoMGR(prCodEmp, prCodCol) + " order by R.BDCODEMP, R.BDCODCOL",
                {Variant(prRefCalc)});
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

bool TRescisaoMGR::SearchCol(int prCodEmp, int prCodCol) {
    return SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

} // namespace folha
