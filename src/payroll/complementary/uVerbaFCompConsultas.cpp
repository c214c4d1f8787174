// The queries that bring stored complementary payrolls back into the individual calculation: item by
// item with the header's bases (one month or a range grouped per item), and the totals per competence.
// The payrolls per service taker keep their own tables (see the per-taker complementary payroll); these
// queries read the plain ones.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! Items (X) and header bases (FOL) of the stored complementary payrolls, under the names the
//! individual calculation reads.
const char *const kOrigem =
    " from QRHF_EMP_TVERBAFC X join QRHF_EMP_TFOLHACOMP FOL on (X.BDCODEMP = FOL.BDCODEMP and X.BDCODCOL = "
    "FOL.BDCODCOL and X.BDREFFN = FOL.BDREFFN and X.BDREFFC = FOL.BDREFFC) join VW_QRHF_BASE_TEMPCALC EMPR on "
    "(EMPR.BDCODEMP = X.BDCODEMP) left outer join QRH_EMP_TACCONV ADC on (FOL.BDCODEMP = ADC.BDCODEMP and "
    "FOL.BDCODACCONV = ADC.BDCODACCONV) where 1 = 1";

//! The conditions of the individual calculation: each only when its argument is given; a range of
//! months needs both months.
std::string Condicoes(int e, int c, int prRefFN, int prRefFNFim, int prDataFC, int prCodAcConv = 0) {
    std::string w;
    if (e != 0)
        w += " and X.BDCODEMP = " + S(e);
    if (c != 0)
        w += " and X.BDCODCOL = " + S(c);
    if (prCodAcConv > 0)
        w += " and FOL.BDCODACCONV = " + S(prCodAcConv);
    if (prRefFN != 0 && prRefFNFim == 0)
        w += " and X.BDREFFN = " + S(prRefFN);
    else if (prRefFN != 0)
        w += " and X.BDREFFN >= " + S(prRefFN) + " and X.BDREFFN <= " + S(prRefFNFim);
    if (prDataFC != 0)
        w += " and X.BDREFFC = " + S(prDataFC);
    return w;
}

} // namespace

void TVerbaFCompMGR::Competencia(int prRef, int prRefFim) {
    // The registers are read as in the month asked; without one, as they stand (the company's latest).
    if (prRef != 0 || prRefFim != 0)
        SetCompentencia(prRef != 0 ? prRef : prRefFim);
}

void TVerbaFCompMGR::Select_CalculoIndividual(int e, int c, int prRefFN, int prRefFNFim, int prDataFC) {
    Competencia(prRefFN, prRefFNFim);
    CommandText(
        std::string("select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDCODVER, X.BDREFVFC BDREFV_MAX, X.BDREFVFC "
                    "BDREFV_SUM, X.BDREFAUXVFC BDREFAUXV_MAX, X.BDREFAUXVFC BDREFAUXV_SUM, X.BDVALVFC BDVALV, "
                    "X.BDVALIFC BDVALVI, X.BDIGNREFAVFC BDIGNREFAV, X.BDIGNREFVFC BDIGNREFV, X.BDIGNVALVFC BDIGNVALV, "
                    "X.BDORVERBAFC BDORVERBA, EMPR.BDREFHOREMP, FOL.BDDATABAIXAFC BDDATABAIXA, FOL.BDBFGTSFC BDBFGTS, "
                    "FOL.BDFGTSFC BDFGTS, FOL.BDFGTSCSFC BDFGTSCS, FOL.BDBFGTS13FC BDBFGTS13, FOL.BDFGTS13FC "
                    "BDFGTS13, FOL.BDFGTS13CSFC BDFGTS13CS, FOL.BDMAIORREMFC BDMAIORREM, FOL.BDBINSSFC BDBINSS, "
                    "FOL.BDALIQINSSFC BDALIQINSS, FOL.BDINSSFC BDINSS, FOL.BDBIRRFFC BDBIRRF, FOL.BDALIQIRRFFC "
                    "BDALIQIRRF, FOL.BDIRRFFC BDIRRF, FOL.BDBINSS13FC BDBINSS13, FOL.BDALIQINSS13FC BDALIQINSS13, "
                    "FOL.BDINSS13FC BDINSS13, FOL.BDBIRRF13FC BDBIRRF13, FOL.BDALIQIRRF13FC BDALIQIRRF13, "
                    "FOL.BDIRRF13FC BDIRRF13, FOL.BDBSALFAMFC BDBSALFAM, FOL.BDSALFAMFC BDSALFAM, FOL.BDBRAISFC "
                    "BDBRAIS, FOL.BDSALBASEFC BDSALBASE, FOL.BDDEPFC BDDEP, FOL.BDBINSSFEFOLFC BDBINSSFEFOL, "
                    "FOL.BDINSSFEFOLFC BDINSSFEFOL, FOL.BDALIQINSSFEFOLFC BDALIQINSSFEFOL, FOL.BDCREDITOFC "
                    "BDCREDITO, FOL.BDDEBITOFC BDDEBITO, cast(0 as numeric(18,4)) BDBFGTSFEFOL, FOL.BDCODTIPOFC, "
                    "FOL.BDFGTSFEFC BDFGTSFEFOL, FOL.BDBIRRFFEFC BDBIRRFFE, FOL.BDIRRFFEFC BDIRRFFE, X.BDCOMPESP, "
                    "X.BDFORMREFAUX, X.BDFORMREF, X.BDFORMVAL, FOL.BDDATAGRRFFC, FOL.BDCODACCONV, FOL.BDREFVINCFN, "
                    "ADC.BDDTACCONV, FOL.BDVERCALCRRA, FOL.BDTIPODEDUCAOFOLHA, FOL.BDVALORDESCONTOSIMPLIFICADO, "
                    "coalesce(FOL.BDBIRCOMOUTRASBASES, FOL.BDIRRFFC) BDBIRCOMOUTRASBASES") +
        kOrigem + Condicoes(e, c, prRefFN, prRefFNFim, prDataFC) + " order by X.BDCODCOL, X.BDREFFN, X.BDCODVER");
}

void TVerbaFCompMGR::Select_CalculoIndividual_Agrupado(int e, int c, int prRefFN, int prRefFNFim, int prDataFC,
                                                       int prCodAcConv) {
    Competencia(prRefFN, prRefFNFim);
    CommandText(
        std::string(
            "select X.BDCODEMP, X.BDCODCOL, max(X.BDREFFN) BDREFFN, X.BDCODVER, max(X.BDREFVFC) BDREFV_MAX, "
            "sum(X.BDREFVFC) BDREFV_SUM, sum(X.BDREFAUXVFC) BDREFAUXV_MAX, sum(X.BDREFAUXVFC) BDREFAUXV_SUM, "
            "sum(X.BDVALVFC) BDVALV, sum(X.BDVALIFC) BDVALVI, max(X.BDIGNREFAVFC) BDIGNREFAV, max(X.BDIGNREFVFC) "
            "BDIGNREFV, max(X.BDIGNVALVFC) BDIGNVALV, max(X.BDORVERBAFC) BDORVERBA, max(X.BDALTINT) BDALTINT, "
            "max(EMPR.BDREFHOREMP) BDREFHOREMP, max(FOL.BDDATABAIXAFC) BDDATABAIXA, sum(FOL.BDBFGTSFC) BDBFGTS, "
            "sum(FOL.BDFGTSFC) BDFGTS, sum(FOL.BDFGTSCSFC) BDFGTSCS, sum(FOL.BDBFGTS13FC) BDBFGTS13, "
            "sum(FOL.BDFGTS13FC) BDFGTS13, sum(FOL.BDFGTS13CSFC) BDFGTS13CS, max(FOL.BDMAIORREMFC) BDMAIORREM, "
            "sum(FOL.BDBINSSFC) BDBINSS, max(FOL.BDALIQINSSFC) BDALIQINSS, sum(FOL.BDINSSFC) BDINSS, "
            "sum(FOL.BDBIRRFFC) BDBIRRF, max(FOL.BDALIQIRRFFC) BDALIQIRRF, sum(FOL.BDIRRFFC) BDIRRF, "
            "sum(FOL.BDBINSS13FC) BDBINSS13, max(FOL.BDALIQINSS13FC) BDALIQINSS13, sum(FOL.BDINSS13FC) BDINSS13, "
            "sum(FOL.BDBIRRF13FC) BDBIRRF13, max(FOL.BDALIQIRRF13FC) BDALIQIRRF13, sum(FOL.BDIRRF13FC) BDIRRF13, "
            "sum(FOL.BDBSALFAMFC) BDBSALFAM, sum(FOL.BDSALFAMFC) BDSALFAM, sum(FOL.BDBRAISFC) BDBRAIS, "
            "max(FOL.BDSALBASEFC) BDSALBASE, max(FOL.BDDEPFC) BDDEP, sum(FOL.BDBINSSFEFOLFC) BDBINSSFEFOL, "
            "sum(FOL.BDINSSFEFOLFC) BDINSSFEFOL, max(FOL.BDALIQINSSFEFOLFC) BDALIQINSSFEFOL, sum(FOL.BDCREDITOFC) "
            "BDCREDITO, sum(FOL.BDDEBITOFC) BDDEBITO, cast(0 as numeric(18,4)) BDBFGTSFEFOL, max(FOL.BDCODTIPOFC) "
            "BDCODTIPOFC, sum(FOL.BDFGTSFEFC) BDFGTSFEFOL, sum(FOL.BDBIRRFFEFC) BDBIRRFFE, sum(FOL.BDIRRFFEFC) "
            "BDIRRFFE, X.BDCOMPESP, max(X.BDFORMREFAUX) BDFORMREFAUX, max(X.BDFORMREF) BDFORMREF, max(X.BDFORMVAL) "
            "BDFORMVAL, FOL.BDDATAGRRFFC, FOL.BDCODACCONV, FOL.BDREFVINCFN, max(ADC.BDDTACCONV) BDDTACCONV, "
            "max(FOL.BDTIPODEDUCAOFOLHA) BDTIPODEDUCAOFOLHA, max(FOL.BDVALORDESCONTOSIMPLIFICADO) "
            "BDVALORDESCONTOSIMPLIFICADO, coalesce(sum(FOL.BDBIRCOMOUTRASBASES), sum(FOL.BDBIRRFFC)) "
            "BDBIRCOMOUTRASBASES, min(FOL.BDREFFN) BDREFFNINI, max(FOL.BDREFFN) BDREFFNFIM, "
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
    if (!prDataPagto.empty()) {
        const auto d = ParseDate(prDataPagto);
        if (!d)
            throw EDadosInvalidos("Data de pagamento inválida: \"" + prDataPagto + "\" (use AAAA-MM-DD).");
        cond("BDDATAPAGFC < ?");
        p.push_back(Variant(*d));
    }
    Competencia(prRefComp, prRefCalcFim);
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
