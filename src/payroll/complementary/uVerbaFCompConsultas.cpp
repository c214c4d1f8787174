// The queries that bring stored complementary payrolls back into the individual calculation: item by
// item with the header's bases (one month or a range grouped per item), and the totals per competence.
// The item queries read the plain and the per-taker complementary payrolls through the month's views; the
// totals per competence read both tables.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {

// Integers go straight into the query text through this; digits and a sign need no quoting. The
// payment date, which arrives as text, is bound as a parameter instead.
std::string S(int n) { return std::to_string(n); }

//! Items (X) and header bases (FOL) of the stored complementary payrolls, plain and per service taker,
//! under the names the individual calculation reads.
const char *const kOrigem =
    " from VWRH_UNION_FC_FCT_MES X, VW_QRHF_BASE_TEMPCALC EMPR, VWRH_UNION_FC_FCT_MESFN_BASES FOL left outer join "
    "QRH_EMP_TACCONV ADC on (FOL.BDCODEMP = ADC.BDCODEMP and FOL.BDCODACCONV = ADC.BDCODACCONV) where X.BDCODEMP = "
    "EMPR.BDCODEMP and X.BDCODEMP = FOL.BDCODEMP and X.BDCODCOL = FOL.BDCODCOL and X.BDREFFN = FOL.BDREFFN and "
    "X.BDREFFC = FOL.BDREFFC";

//! The conditions of the individual calculation: each only when its argument is given; a range of
//! months needs both months.
std::string Condicoes(int e, int c, int prRefFN, int prRefFNFim, int prDataFC, int prCodAcConv = 0) {
    // Each piece begins with " and ", so the result can only follow a where clause that is already
    // open, as kOrigem leaves it. With all arguments at zero the text is empty and the joins alone
    // limit the rows.
    std::string w;
    if (e != 0)
        w += " and X.BDCODEMP = " + S(e);
    if (c != 0)
        w += " and X.BDCODCOL = " + S(c);
    // Tested with > 0 where the others test != 0, so a negative code counts as not given.
    // Select_CalculoIndividual passes none and reads the payrolls whatever their BDCODACCONV.
    if (prCodAcConv > 0)
        w += " and FOL.BDCODACCONV = " + S(prCodAcConv);
    // A first month alone asks for that month; 202401 with 202403 gives BDREFFN >= 202401 and <=
    // 202403, both ends included. A last month without a first adds no month condition.
    if (prRefFN != 0 && prRefFNFim == 0)
        w += " and X.BDREFFN = " + S(prRefFN);
    else if (prRefFN != 0)
        w += " and X.BDREFFN >= " + S(prRefFN) + " and X.BDREFFN <= " + S(prRefFNFim);
    if (prDataFC != 0)
        w += " and X.BDREFFC = " + S(prDataFC);
    return w;
}

} // namespace

// The first month wins when both are given, so a range reads the registers as of its start: 202401
// to 202403 sets 202401. The selects call this before they set their query text.
void TVerbaFCompMGR::Competencia(int prRef, int prRefFim) {
    // The registers are read as in the month asked; without one, as they stand (the company's latest).
    if (prRef != 0 || prRefFim != 0)
        SetCompentencia(prRef != 0 ? prRef : prRefFim);
}

// The header's bases are repeated on each item row: a payroll with 12 items carries its BDBINSS 12
// times, so a caller adding bases must count each payroll once. EMPR and FOL are inner joins, so
// an item without its header row is left out; ADC is an outer join, so a payroll without a match
// there stays, with BDDTACCONV null.
void TVerbaFCompMGR::Select_CalculoIndividual(int e, int c, int prRefFN, int prRefFNFim, int prDataFC) {
    Competencia(prRefFN, prRefFNFim);
    CommandText(
        std::string(
            "select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDCODVER, X.BDREFVFN_MAX BDREFV_MAX, X.BDREFVFN_SUM "
            "BDREFV_SUM, X.BDREFAUXVFN_MAX BDREFAUXV_MAX, X.BDREFAUXVFN_SUM BDREFAUXV_SUM, X.BDVALVFN BDVALV, "
            "X.BDVALIFN BDVALVI, X.BDIGNREFAVFN BDIGNREFAV, X.BDIGNREFVFN BDIGNREFV, X.BDIGNVALVFN BDIGNVALV, "
            "X.BDORVERBAFC BDORVERBA, EMPR.BDREFHOREMP, FOL.BDDATABAIXA, FOL.BDBFGTS, FOL.BDFGTS, FOL.BDFGTSCS, "
            "FOL.BDBFGTS13, FOL.BDFGTS13, FOL.BDFGTS13CS, FOL.BDMAIORREM, FOL.BDBINSS, FOL.BDALIQINSS, FOL.BDINSS, "
            "FOL.BDBIRRF, FOL.BDALIQIRRF, FOL.BDIRRF, FOL.BDBINSS13, FOL.BDALIQINSS13, FOL.BDINSS13, FOL.BDBIRRF13, "
            "FOL.BDALIQIRRF13, FOL.BDIRRF13, FOL.BDBSALFAM, FOL.BDSALFAM, FOL.BDBRAIS, FOL.BDSALBASE, FOL.BDDEP, "
            "FOL.BDBINSSFEFOL, FOL.BDINSSFEFOL, FOL.BDALIQINSSFEFOL, FOL.BDCREDITO, FOL.BDDEBITO, FOL.BDBFGTSFEFOL, "
            "FOL.BDCODTIPOFC, FOL.BDFGTSFEFOL, FOL.BDBIRRFFE, FOL.BDIRRFFE, X.BDCOMPESP, X.BDFORMREFAUX, "
            "X.BDFORMREF, X.BDFORMVAL, FOL.BDDATAGRRFFC, FOL.BDCODACCONV, FOL.BDREFVINCFN, ADC.BDDTACCONV, "
            "FOL.BDVERCALCRRA, FOL.BDTIPODEDUCAOFOLHA, FOL.BDVALORDESCONTOSIMPLIFICADO, "
            "coalesce(FOL.BDBIRCOMOUTRASBASES, FOL.BDIRRF) BDBIRCOMOUTRASBASES") +
        kOrigem + Condicoes(e, c, prRefFN, prRefFNFim, prDataFC) + " order by X.BDCODCOL, X.BDREFFN, X.BDCODVER");
}

// Folds the months of the range into one row per item. Amounts are mostly summed, while rates,
// flags and formulas take the highest value: 100.00 in one month and 50.00 in the next give BDVALV
// 150.00, with BDREFFN the later month. Rows that differ in a grouped column, such as BDDATAGRRFFC
// or BDREFVINCFN, stay apart, so an item can still come back more than once.
void TVerbaFCompMGR::Select_CalculoIndividual_Agrupado(int e, int c, int prRefFN, int prRefFNFim, int prDataFC,
                                                       int prCodAcConv) {
    Competencia(prRefFN, prRefFNFim);
    // A column added here needs an aggregate or a place in the group by below. BDREFFNINI and
    // BDREFFNFIM give the first and last month found, which may be narrower than the range asked.
    CommandText(
        std::string(
            "select X.BDCODEMP, X.BDCODCOL, max(X.BDREFFN) BDREFFN, X.BDCODVER, max(X.BDREFVFN_MAX) BDREFV_MAX, "
            "sum(X.BDREFVFN_SUM) BDREFV_SUM, sum(X.BDREFAUXVFN_MAX) BDREFAUXV_MAX, sum(X.BDREFAUXVFN_SUM) "
            "BDREFAUXV_SUM, sum(X.BDVALVFN) BDVALV, sum(X.BDVALIFN) BDVALVI, max(X.BDIGNREFAVFN) BDIGNREFAV, "
            "max(X.BDIGNREFVFN) BDIGNREFV, max(X.BDIGNVALVFN) BDIGNVALV, max(X.BDORVERBAFC) BDORVERBA, "
            "max(X.BDALTINT) BDALTINT, max(EMPR.BDREFHOREMP) BDREFHOREMP, max(FOL.BDDATABAIXA) BDDATABAIXA, "
            "sum(FOL.BDBFGTS) BDBFGTS, sum(FOL.BDFGTS) BDFGTS, sum(FOL.BDFGTSCS) BDFGTSCS, sum(FOL.BDBFGTS13) "
            "BDBFGTS13, sum(FOL.BDFGTS13) BDFGTS13, sum(FOL.BDFGTS13CS) BDFGTS13CS, max(FOL.BDMAIORREM) BDMAIORREM, "
            "sum(FOL.BDBINSS) BDBINSS, max(FOL.BDALIQINSS) BDALIQINSS, sum(FOL.BDINSS) BDINSS, sum(FOL.BDBIRRF) "
            "BDBIRRF, max(FOL.BDALIQIRRF) BDALIQIRRF, sum(FOL.BDIRRF) BDIRRF, sum(FOL.BDBINSS13) BDBINSS13, "
            "max(FOL.BDALIQINSS13) BDALIQINSS13, sum(FOL.BDINSS13) BDINSS13, sum(FOL.BDBIRRF13) BDBIRRF13, "
            "max(FOL.BDALIQIRRF13) BDALIQIRRF13, sum(FOL.BDIRRF13) BDIRRF13, sum(FOL.BDBSALFAM) BDBSALFAM, "
            "sum(FOL.BDSALFAM) BDSALFAM, sum(FOL.BDBRAIS) BDBRAIS, max(FOL.BDSALBASE) BDSALBASE, max(FOL.BDDEP) "
            "BDDEP, sum(FOL.BDBINSSFEFOL) BDBINSSFEFOL, sum(FOL.BDINSSFEFOL) BDINSSFEFOL, max(FOL.BDALIQINSSFEFOL) "
            "BDALIQINSSFEFOL, sum(FOL.BDCREDITO) BDCREDITO, sum(FOL.BDDEBITO) BDDEBITO, sum(FOL.BDBFGTSFEFOL) "
            "BDBFGTSFEFOL, max(FOL.BDCODTIPOFC) BDCODTIPOFC, sum(FOL.BDFGTSFEFOL) BDFGTSFEFOL, sum(FOL.BDBIRRFFE) "
            "BDBIRRFFE, sum(FOL.BDIRRFFE) BDIRRFFE, X.BDCOMPESP, max(X.BDFORMREFAUX) BDFORMREFAUX, max(X.BDFORMREF) "
            "BDFORMREF, max(X.BDFORMVAL) BDFORMVAL, FOL.BDDATAGRRFFC, FOL.BDCODACCONV, FOL.BDREFVINCFN, "
            "max(ADC.BDDTACCONV) BDDTACCONV, max(FOL.BDTIPODEDUCAOFOLHA) BDTIPODEDUCAOFOLHA, "
            "max(FOL.BDVALORDESCONTOSIMPLIFICADO) BDVALORDESCONTOSIMPLIFICADO, coalesce(sum(FOL.BDBIRCOMOUTRASBASES), "
            "sum(FOL.BDBIRRF)) BDBIRCOMOUTRASBASES, min(FOL.BDREFFN) BDREFFNINI, max(FOL.BDREFFN) BDREFFNFIM, "
            "max(FOL.BDBASEIRBRUTARED) BDBASEIRBRUTARED, max(FOL.BDBASEIR13BRUTARED) BDBASEIR13BRUTARED, "
            "max(FOL.BDVALORIRBRUTARED) BDVALORIRBRUTARED, max(FOL.BDVALORIR13BRUTARED) BDVALORIR13BRUTARED, "
            "max(FOL.BDVALORRED) BDVALORRED, max(FOL.BDVALOR13RED) BDVALOR13RED") +
        kOrigem + Condicoes(e, c, prRefFN, prRefFNFim, prDataFC, prCodAcConv) +
        " group by X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDCOMPESP, FOL.BDDATAGRRFFC, FOL.BDCODACCONV, "
        "FOL.BDREFVINCFN order by X.BDCODCOL, X.BDCODVER");
}

void TVerbaFCompMGR::Select_CalculoIndividual_Comp(int e, int c, int prRefComp, const std::string &prDataPagto,
                                                   int prRefCalc, int prRefCalcFim, int) {
    std::vector<Variant> p;
    std::string w;
    // The first condition opens the clause with where and the later ones continue it with and, so
    // each may be absent. With none, the totals cover the whole table.
    const auto cond = [&](const std::string &t) { w += (w.empty() ? " where " : " and ") + t; };
    if (e != 0)
        cond("BDCODEMP = " + S(e));
    if (c != 0)
        cond("BDCODCOL = " + S(c));
    if (prRefCalc != 0 && prRefCalcFim == 0)
        cond("BDREFFN = " + S(prRefCalc));
    else if (prRefCalc != 0)
        cond("BDREFFN >= " + S(prRefCalc) + " and BDREFFN <= " + S(prRefCalcFim));
    // With a first month, every competence up to the one given; without, that competence only.
    if (prRefComp != 0)
        cond(std::string("BDREFCOMP ") + (prRefCalc != 0 ? "<= " : "= ") + S(prRefComp));
    // The date is checked before Competencia and CommandText run, so an invalid one throws while
    // the previous query is still in place.
    if (!prDataPagto.empty()) {
        const auto d = ParseDate(prDataPagto);
        if (!d)
            throw EDadosInvalidos("Data de pagamento inválida: \"" + prDataPagto + "\" (use AAAA-MM-DD).");
        // Strictly before: a payroll paid on the given day is left out, and so is one without a
        // payment date, since a comparison with null is not true. The marker and its value in p
        // are added together and must stay paired.
        cond("BDDATAPAGFC < ?");
        p.push_back(Variant(*d));
    }
    // The competence sets the month of the registers; the last calculation month stands in when no
    // competence is given.
    Competencia(prRefComp, prRefCalcFim);
    // BDCODCENTRO and BDCODTPCC come back as typed nulls and BDBFGTSFEFOL as a fixed zero, so the
    // columns exist for the reader without a source here. There is no order by, so the order of
    // the rows is up to the database.
    CommandText("select BDCODEMP, BDCODCOL, BDREFCOMP, max(cast(null as integer)) BDCODCENTRO, max(cast(null as "
                "integer)) BDCODTPCC, sum(BDBFGTSFC) BDBFGTS, sum(BDFGTSFC) BDFGTS, sum(BDFGTSCSFC) BDFGTSCS, "
                "sum(BDBFGTS13FC) BDBFGTS13, sum(BDFGTS13FC) BDFGTS13, sum(BDFGTS13CSFC) BDFGTS13CS, sum(BDBINSSFC) "
                "BDBINSS, sum(BDINSSFC) BDINSS, sum(BDBIRRFFC) BDBIRRF, sum(BDIRRFFC) BDIRRF, sum(BDBINSS13FC) "
                "BDBINSS13, sum(BDINSS13FC) BDINSS13, sum(BDBIRRF13FC) BDBIRRF13, sum(BDIRRF13FC) BDIRRF13, "
                "sum(BDBSALFAMFC) BDBSALFAM, sum(BDSALFAMFC) BDSALFAM, sum(BDBRAISFC) BDBRAIS, sum(BDBINSSFEFOLFC) "
                "BDBINSSFEFOL, sum(BDINSSFEFOLFC) BDINSSFEFOL, sum(BDCREDITOFC) BDCREDITO, sum(BDDEBITOFC) "
                "BDDEBITO, cast(0 as numeric(18,4)) BDBFGTSFEFOL, sum(BDFGTSFEFC) BDFGTSFEFOL, sum(BDBIRRFFEFC) "
                "BDBIRRFFE, sum(BDIRRFFEFC) BDIRRFFE from QRHF_EMP_TFOLHACOMP" +
                    w + " group by BDCODEMP, BDCODCOL, BDREFCOMP",
                p);
}

} // namespace folha
