// The payslip export: every stored pay item of the payroll kinds the user ticked, one statement over
// the item and header tables of each kind and the self-employed services, with the employee's or the
// worker's register, bank, cost-centre and item columns. Condition texts go through CondicaoCodigos,
// so that only codes reach the statement.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uUtil_RH.h"

#include <array>
#include <string>
#include <vector>

namespace folha {

namespace {

// Codes and months are written straight into the statement through this, not bound. An int gives
// only digits and perhaps a sign, so no quoting is needed.
std::string S(int n) { return std::to_string(n); }

//! Amounts of every kind leave as NUMERIC(18,4): some kinds keep theirs as doubles, and one union
//! column takes one type.
std::string M(const std::string &prExpressao) { return "cast(" + prExpressao + " as numeric(18,4))"; }

// A bare null has no type of its own. The cast gives the column an integer type in each part that
// lacks it, so it can stand in a union with the parts that do fill it.
const char *const kNulo = "cast(null as integer)";

//! The header columns each part lists, under the names of the normal payroll.
const std::array<const char *, 12> kBases = {"BDSALBASEFN", "BDBINSSFN",   "BDBINSS13FN",  "BDBINSSFEFOLFN",
                                             "BDBIRRFFN",   "BDBIRRF13FN", "BDALIQIRRFFN", "BDALIQIRRF13FN",
                                             "BDBFGTSFN",   "BDBFGTS13FN", "BDFGTSFN",     "BDFGTS13FN"};

//! One item table of a payroll kind with its header (aliases FN and FOL).
struct TParteExportacao {
    // Matched against the user's ticks. Several parts may carry the same value, and then they come
    // and go together.
    TTipoCheckListBoxCalc Tipo = TTipoCheckListBoxCalc::clbFolhaNormal;
    // TipoFN leaves as BDTIPOFN and sorts the rows within a company. TipoDePara leaves as
    // BDTIPODEPARA and is the key that finds the kind's code in the destination system. The two
    // numberings differ: vacations are 2 in the first and 6 in the second.
    int TipoFN = 0, TipoDePara = 0;
    std::string Itens, Folha;
    std::string Juncao;       //!< the header's key besides company and employee
    std::string Mes, MesPgto; //!< BDREFFN and BDREFPGTO
    std::string Condicao;     //!< the month (and payment month) selected
    std::string Sufixo;       //!< of the item's auxiliary reference, reference and value
    // Parallel to kBases: entry i leaves under the name kBases[i], so a column put in the wrong
    // position is exported under another column's name without any error.
    std::array<std::string, 12> Bases;
    // These stay typed nulls in a part that has no such key. A part that has one overwrites the
    // default with its own column.
    std::string Ordem = kNulo, Convocacao = kNulo, TipoFA = kNulo;
    // DataPgto has no default, so each part must set it: an empty text would leave the bare name
    // BDDATAPGTO in the select list. DataFol may stay a null date, and only the PLR part fills it.
    std::string DataPgto, DataFol = "cast(null as date)";
};

// Fills only the kind, its two numbers and the two tables. The caller must still set Juncao, Mes,
// MesPgto, Condicao, Sufixo, Bases and DataPgto before the part is used, since they start empty
// and are pasted into the statement as they are.
TParteExportacao Parte(TTipoCheckListBoxCalc prTipo, int prTipoFN, int prTipoDePara, const char *prItens,
                       const char *prFolha) {
    TParteExportacao p;
    p.Tipo = prTipo;
    p.TipoFN = prTipoFN;
    p.TipoDePara = prTipoDePara;
    p.Itens = prItens;
    p.Folha = prFolha;
    return p;
}

//! The twelve header columns of a kind that keeps them all, named with its suffix.
std::array<std::string, 12> BasesDoSufixo(const std::string &prSufixo) {
    std::array<std::string, 12> r;
    for (size_t i = 0; i < kBases.size(); ++i) {
        const std::string nome = kBases[i];
        // The last two letters of the normal payroll's name, its "FN", give way to the suffix:
        // with "FC", "BDSALBASEFN" becomes "FOL.BDSALBASEFC". Each name in kBases must therefore
        // end in a two-letter suffix.
        r[i] = "FOL." + nome.substr(0, nome.size() - 2) + prSufixo;
    }
    return r;
}

//! The header columns of a kind that keeps only some: "0" where it keeps none.
std::array<std::string, 12> Bases(std::array<std::string, 12> prColunas) {
    // The array came by value, so it is changed in place and returned. "0" stays without the alias
    // because it is a number in the statement, not a column of the header.
    for (auto &c : prColunas)
        if (c != "0")
            c = "FOL." + c;
    return prColunas;
}

// Builds all fourteen parts whatever the user ticked; the caller drops those not wanted. prRefPag
// narrows only the complementary payrolls and prCodTCA only the PLR, while prRef selects in every
// part. A new kind is added here as one more part with all its fields set.
std::vector<TParteExportacao> PartesFolha(int prRef, int prRefPag, int prCodTCA) {
    using T = TTipoCheckListBoxCalc;
    const std::string ref = S(prRef), refPag = S(prRefPag);
    std::vector<TParteExportacao> p;
    // Normal payroll: the employee's own, per convocation, per service taker, per taker and convocation.
    auto normal = [&](const char *itens, const char *folha, bool tomador, bool intermitente) {
        TParteExportacao t = Parte(T::clbFolhaNormal, 0, 1, itens, folha);
        // The tables per service taker name their month BDREFTOMADOR and end their own columns in
        // FT; the others use BDREFFN and FN. Both names feed the join, the condition and the
        // column lists below.
        const std::string mes = tomador ? "BDREFTOMADOR" : "BDREFFN", s = tomador ? "FT" : "FN";
        t.Juncao = "FOL." + mes + " = FN." + mes;
        // The comma makes both assignments one statement, so both depend on the if. The order is a
        // key of these tables: without it in the join, an item would meet the headers of the
        // employee's other orders in the same month and be repeated.
        if (tomador)
            t.Juncao += " and FOL.BDORDEM = FN.BDORDEM", t.Ordem = "FN.BDORDEM";
        if (intermitente)
            t.Juncao += " and FOL.BDCODCONTTI = FN.BDCODCONTTI", t.Convocacao = "FN.BDCODCONTTI";
        // The normal payroll exports one month as both reference and payment month, which is why
        // prRefPag plays no part in it.
        t.Mes = t.MesPgto = "FN." + mes;
        t.Condicao = "FN." + mes + " = " + ref;
        t.Sufixo = s;
        t.Bases = BasesDoSufixo(s);
        t.DataPgto = "FOL.BDDATAPGTO" + s;
        p.push_back(t);
    };
    // The two flags must agree with the tables named: they decide which key columns the join and
    // the select list ask for.
    normal("QRHF_EMP_TVERBAFN", "QRHF_EMP_TFOLHANORMAL", false, false);
    normal("QRHF_EMP_TVERBAINT", "QRHF_EMP_TFOLHAINT", false, true);
    normal("QRHF_EMP_TVERBATOMADOR", "QRHF_EMP_TFOLHATOMADOR", true, false);
    normal("QRHF_EMP_TVERBATOMINT", "QRHF_EMP_TFOLHATOMINT", true, true);
    // Complementary payrolls of the month paid in the payment month, in the same four forms.
    auto complementar = [&](const char *itens, const char *folha, bool tomador, bool intermitente) {
        TParteExportacao t = Parte(T::clbFolhaComplementar, 1, 9, itens, folha);
        const std::string mes = tomador ? "BDREFTOMADOR" : "BDREFFN";
        // One month may hold several complementary payrolls, so BDREFFC belongs to the key besides
        // the month. BDREFCOMP, the payment month, exists on the header and is read from FOL
        // below.
        t.Juncao = "FOL." + mes + " = FN." + mes + " and FOL.BDREFFC = FN.BDREFFC";
        if (tomador)
            t.Juncao += " and FOL.BDORDEM = FN.BDORDEM", t.Ordem = "FN.BDORDEM";
        if (intermitente)
            t.Juncao += " and FOL.BDCODCONTTI = FN.BDCODCONTTI", t.Convocacao = "FN.BDCODCONTTI";
        t.Mes = "FN." + mes;
        t.MesPgto = "FOL.BDREFCOMP";
        t.Condicao = "FN." + mes + " = " + ref + " and FOL.BDREFCOMP = " + refPag;
        // Unlike the normal payroll, the suffix is FC in all four forms, per taker or not; only
        // the month column changes its name.
        t.Sufixo = "FC";
        t.Bases = BasesDoSufixo("FC");
        t.DataPgto = "FOL.BDDATAPAGFC";
        p.push_back(t);
    };
    complementar("QRHF_EMP_TVERBAFC", "QRHF_EMP_TFOLHACOMP", false, false);
    complementar("QRHF_EMP_TVERBAFCINT", "QRHF_EMP_TFOLHACOMPINT", false, true);
    complementar("QRHF_EMP_TVERBAFCTOMADOR", "QRHF_EMP_TFOLTOMCOMP", true, false);
    complementar("QRHF_EMP_TVERBAFCTOMINT", "QRHF_EMP_TFOLTOMCOMPINT", true, true);

    TParteExportacao fe = Parte(T::clbFerias, 2, 6, "QRHF_EMP_TVERBAFE", "QRH_EMP_TFERIAS");
    fe.Juncao = "FOL.BDINIPERAQUISFE = FN.BDINIPERAQUISFE and FOL.BDCODFE = FN.BDCODFE";
    fe.Mes = "FOL.BDREFINIFE";
    // The header keeps a payment date and not a month, so the month is worked out as year * 100 +
    // month: a payment on 5 March 2024 gives 202403, the same form as prRef.
    fe.MesPgto = "cast(extract(year from FOL.BDDATAPAGFE) * 100 + extract(month from FOL.BDDATAPAGFE) as integer)";
    // Vacations are chosen by the month they start in. The payment month is only exported, so
    // vacations paid in another month still appear under prRef.
    fe.Condicao = "FOL.BDREFINIFE = " + ref;
    fe.Sufixo = "FE";
    // Twelve entries in the order of kBases. Vacations fill the monthly columns (positions 0, 1,
    // 4, 6, 8 and 10) and leave "0" in the 13th-salary ones, so that these amounts are not read as
    // 13th salary.
    fe.Bases = Bases({"BDSALBASEFE", "BDBASEINSSFE", "0", "0", "BDBASEIRFE", "0", "BDALIQIRFE", "0", "BDBASEFGTSFE",
                      "0", "BDVALORFGTSFE", "0"});
    fe.Ordem = "FOL.BDORDEM";
    fe.DataPgto = "FOL.BDDATAPAGFE";
    p.push_back(fe);

    TParteExportacao ad = Parte(T::clbAdSalario, 3, 2, "QRHF_EMP_TVERBAAD", "QRHF_EMP_TADSAL");
    ad.Juncao = "FOL.BDDATAAD = FN.BDDATAAD";
    ad.Mes = ad.MesPgto = "FOL.BDREFAD";
    ad.Condicao = "FOL.BDREFAD = " + ref;
    ad.Sufixo = "AD";
    // Only the salary base, the income-tax base and its rate are kept for an advance; the other
    // nine columns leave as zero.
    ad.Bases = Bases({"BDSALBASEAD", "0", "0", "0", "BDBASEIRAD", "0", "BDPERCIRAD", "0", "0", "0", "0", "0"});
    ad.Ordem = "FOL.BDORDEM";
    ad.DataPgto = "FOL.BDDATAAD";
    p.push_back(ad);

    TParteExportacao a13 = Parte(T::clbAd13Salario, 4, 3, "QRHF_EMP_TVERBAA13", "QRHF_EMP_TA13SAL");
    a13.Juncao = "FOL.BDREFA13 = FN.BDREFA13";
    a13.Mes = a13.MesPgto = "FOL.BDREFA13";
    a13.Condicao = "FOL.BDREFA13 = " + ref;
    a13.Sufixo = "A13";
    // Here the income-tax and FGTS figures go to the 13th-salary positions 5, 7, 9 and 11, and the
    // monthly ones get "0". The 13th salary and its complement below do the same and also fill
    // position 2, the INSS base.
    a13.Bases = Bases({"BDSALBASEA13", "0", "0", "0", "0", "BDBASEIRA13", "0", "BDPERCIRA13", "0", "BDBASEFGTSA13", "0",
                       "BDFGTSA13"});
    a13.Ordem = "FOL.BDORDEM";
    a13.DataPgto = "FOL.BDDATAPGTOA13";
    p.push_back(a13);

    TParteExportacao d13 = Parte(T::clb13Salario, 5, 4, "QRHF_EMP_TVERBA13", "QRHF_EMP_T13SAL");
    d13.Juncao = "FOL.BDREF13 = FN.BDREF13";
    d13.Mes = d13.MesPgto = "FOL.BDREF13";
    d13.Condicao = "FOL.BDREF13 = " + ref;
    d13.Sufixo = "13";
    d13.Bases = Bases({"BDSALBASE13", "0", "BDBASEINSS13", "0", "0", "BDBASEIR13", "0", "BDPERCIR13", "0",
                       "BDBASEFGTS13", "0", "BDFGTS13"});
    d13.Ordem = "FOL.BDORDEM";
    d13.DataPgto = "FOL.BDDATAPGTO13";
    p.push_back(d13);

    TParteExportacao c13 = Parte(T::clbComp13Salario, 6, 5, "QRHF_EMP_TVERBAC13", "QRHF_EMP_TC13SAL");
    c13.Juncao = "FOL.BDREFC13 = FN.BDREFC13";
    // The complement has two months: the 13th salary it completes is exported as BDREFFN, and its
    // own month as BDREFPGTO. The selection below goes by its own month.
    c13.Mes = "FOL.BDREF13";
    c13.MesPgto = "FOL.BDREFC13";
    c13.Condicao = "FOL.BDREFC13 = " + ref;
    c13.Sufixo = "C13";
    c13.Bases = Bases({"BDSALBASEC13", "0", "BDBASEINSSC13", "0", "0", "BDBASEIRC13", "0", "BDPERCIRC13", "0",
                       "BDBASEFGTSC13", "0", "BDFGTSC13"});
    c13.Ordem = "FOL.BDORDEM";
    c13.DataPgto = "FOL.BDDATAPGTOC13";
    p.push_back(c13);

    TParteExportacao fa = Parte(T::clbPLR, 7, 7, "QRHF_EMP_TVERBAFA", "QRHF_EMP_TFOLHAAVULSA");
    fa.Juncao = "FOL.BDCODTCA = FN.BDCODTCA and FOL.BDDATAFA = FN.BDDATAFA";
    fa.Mes = fa.MesPgto = "FOL.BDREF";
    // A code above zero keeps only that type of separate payroll; with zero or less, every type of
    // the month is exported. The value itself also leaves in BDCODTCA through TipoFA.
    fa.Condicao = "FOL.BDREF = " + ref + (prCodTCA > 0 ? " and FN.BDCODTCA = " + S(prCodTCA) : "");
    fa.Sufixo = "FA";
    fa.Bases = BasesDoSufixo("FA");
    fa.Ordem = "FOL.BDORDEM";
    fa.TipoFA = "FN.BDCODTCA";
    fa.DataPgto = fa.DataFol = "FOL.BDDATAFA";
    p.push_back(fa);
    return p;
}

//! The columns every part selects, in order, from BDTIPOFN to BDTIPODEPARA.
std::string ColunasParte(const std::string &prTipoFN, const std::string &prColaborador, const std::string &prTerceiro,
                         const std::string &prMes, const std::string &prMesPgto,
                         const std::array<std::string, 3> &prItem, const std::array<std::string, 12> &prBases,
                         const std::string &prOrdem, const std::string &prConvocacao, const std::string &prServico,
                         const std::string &prTipoFA, const std::string &prDataPgto, const std::string &prDataFol,
                         int prTipoDePara, bool prListarDataPgto) {
    // One select list serves every part, so the union always has the same columns in the same
    // order. Callers pass expressions over FN (items) and FOL (header), and the aliases given here
    // are the names the outer statement reads. A column added here needs an expression from both
    // callers.
    std::string r = "select " + prTipoFN + " BDTIPOFN, FN.BDCODEMP, " + prColaborador + " BDCODCOL, " + prTerceiro +
                    " BDCODTER, " + prMes + " BDREFFN, " + prMesPgto + " BDREFPGTO, FN.BDCODVER, " + M(prItem[0]) +
                    " BDREFAUXVFN, " + M(prItem[1]) + " BDREFVFN, " + M(prItem[2]) + " BDVALVFN";
    for (size_t i = 0; i < kBases.size(); ++i)
        r += ", " + M(prBases[i]) + " " + kBases[i];
    r += ", " + prOrdem + " BDORDEM, " + prConvocacao + " BDCODCONTTI, " + prServico + " BDCODSERV, " + prTipoFA +
         " BDCODTCA, ";
    // This changes the number of columns, so the flag must be the same for all parts of one
    // statement; a union of lists of different lengths is refused.
    if (prListarDataPgto)
        r += prDataPgto + " BDDATAPGTO, ";
    return r + prDataFol + " BDDATAFOL, " + S(prTipoDePara) + " BDTIPODEPARA";
}

//! " and " + the condition, or nothing.
std::string E(const std::string &prCondicao) { return prCondicao.empty() ? "" : " and " + prCondicao; }

//! The outer statement's columns: the convocation, the item's register, the employee's or the worker's
//! name, admission, cost centre, bank, account, job, payment form and documents, and the company.
const char *const kColunasExternas =
    "TI.BDDESCCONTRATOTI, TI.BDDATAINISERVTI, TI.BDDATAFIMSERVTI, "
    "VER.BDCLAVER, VER.BDDESCVER, VER.BDTIPOCODVER, VER.BDTIPOREFVER, "
    "case when FN.BDCODTER > 0 then TER.BDNOMETER else COLCAD.BDNOMCOL end BDNOMCOL, "
    "case when FN.BDCODTER > 0 then TER.BDDATACADTER else COL.BDDATAADMCOL end BDDATAADMCAD, "
    "case when coalesce(trim(TOM.BDNOMETOM), '') <> '' then TOM.BDNOMETOM else CC.BDNOMCTA end BDNOMETOM, "
    "case when coalesce(trim(TOM.BDNOMETOM), '') <> '' then TOM.BDCODTPCC else CC.BDCODTPCC end BDCODTPCC, "
    "BAN.BDCODFEBRABAN, BAN.BDNOMBAN, AG.BDCODAGBAN, AG.BDCODAGBANDV, "
    "case when FN.BDCODTER > 0 then TERBAN.BDCTADEPCOL else COLBAN.BDCTADEPCOL end BDCTADEPCOL, "
    "case when FN.BDCODTER > 0 then TERBAN.BDDIGCTADEPCOL else COLBAN.BDDIGCTADEPCOL end BDDIGCTADEPCOL, "
    "case when FN.BDCODTER > 0 then (case when VINCTER.BDCODCBOTSIN > 0 then CBOSIN.BDDESCCBOTSIN "
    "else CBO.BDDESCCBO end) else FUC.BDDESCTFUC end BDDESCTFUC, "
    "case when FN.BDCODTER > 0 then '0' else COLCALC.BDFORMAPAGTOCOL end BDFORMAPAGTOCOL, "
    "case when FN.BDCODTER > 0 then FN.BDCODTER else FN.BDCODCOL end BDCOLATUAL, "
    "VER.BDDESCVER, FN.BDCODVER BDCODIGOBS, COLCAD.BDCPFCOL, TER.BDCGCTER, COLHORAS.BDHORASMENSAISCOL, "
    "EMP.BDCNPJEMP, EMPREF.bdnomemp";

//! The joins of the outer statement's columns (the banks, accounts and register of a worker when the row
//! has one, else the employee's). prRef: the month whose prepared cost centre is taken.
std::string JuncoesExternas(int prRef) {
    // The month limits the prepared cost centre to the latest entry not after it: with entries for
    // 202401 and 202403 and prRef 202402, the one of 202401 is taken. A row without BDORDEM then
    // uses the lowest order of that entry, so it meets one allocation instead of all of them.
    const std::string ref = S(prRef);
    // The left joins keep an item even when its bank, job or cost centre is not found; only the
    // two company joins at the end can drop a row. Order matters: TOM and CC read PREP, BAN reads
    // TERBAN and COLBAN, AG reads BAN, and FUC reads COL and VINCDIA, so each must come after the
    // joins it reads.
    return " left join QRH_EMP_TINTERMITENTE TI on TI.BDCODEMP = FN.BDCODEMP and TI.BDCODCOL = FN.BDCODCOL and "
           "TI.BDCODCONTTI = FN.BDCODCONTTI"
           " left join VW_TVERBAS_REF VER on VER.BDCODVER = FN.BDCODVER"
           " left join VW_TTERCEIRO TER on TER.BDCODTER = FN.BDCODTER"
           " left join VW_QRH_EMP_TCOLCON_CAD COLCAD on COLCAD.BDCODEMP = FN.BDCODEMP and COLCAD.BDCODCOL = FN.BDCODCOL"
           " left join QRH_EMP_TCOLCON COL on COL.BDCODEMP = FN.BDCODEMP and COL.BDCODCOL = FN.BDCODCOL"
           // The cost centre prepared for the month: the row's own allocation order, else the first one.
           " left join QRHF_EMP_TPREPFN PREP on PREP.BDCODEMP = FN.BDCODEMP and PREP.BDCODCOL = FN.BDCODCOL and "
           "PREP.BDREFENTRADA = (select max(P.BDREFENTRADA) from QRHF_EMP_TPREPFN P where P.BDCODEMP = FN.BDCODEMP "
           "and P.BDCODCOL = FN.BDCODCOL and P.BDREFENTRADA <= " +
           ref +
           ") and PREP.BDORDEM = coalesce(FN.BDORDEM, (select min(P.BDORDEM) from QRHF_EMP_TPREPFN P where "
           "P.BDCODEMP = PREP.BDCODEMP and P.BDCODCOL = PREP.BDCODCOL and P.BDREFENTRADA = PREP.BDREFENTRADA))"
           " left join QRH_BASE_TCUSTOM TOM on TOM.BDCODCENTRO = PREP.BDCODCENTRO and TOM.BDCODTPCC = PREP.BDCODTPCC"
           " left join CENTROS_TPCC CC on CC.BDCODCENTRO = PREP.BDCODCENTRO and CC.BDCODTPCC = PREP.BDCODTPCC"
           " left join VW_QRHF_BASE_TTERC_BANCO TERBAN on TERBAN.BDCODCOL = FN.BDCODTER"
           " left join VW_QRHF_EMP_TCOLCON_BANCO COLBAN on COLBAN.BDCODEMP = FN.BDCODEMP and "
           "COLBAN.BDCODCOL = FN.BDCODCOL"
           " left join TBANCOS BAN on BAN.BDCODBAN = case when FN.BDCODTER > 0 then TERBAN.BDCODBAN else "
           "COLBAN.BDCODBAN end"
           " left join TBANCOS_AG AG on AG.BDCODBAN = BAN.BDCODBAN and AG.BDCODAG = case when FN.BDCODTER > 0 then "
           "TERBAN.BDCODAG else COLBAN.BDCODAG end"
           " left join VW_QRH_BASE_TTERC_VINC VINCTER on VINCTER.BDCODCOL = FN.BDCODTER"
           " left join QRH_BASE_CBO_TSIN CBOSIN on CBOSIN.BDCODCBO = VINCTER.BDCODCBO and "
           "CBOSIN.BDCODCBOTSIN = VINCTER.BDCODCBOTSIN"
           " left join QRH_BASE_TCBO CBO on CBO.BDCODCBO = VINCTER.BDCODCBO"
           " left join VW_QRH_EMP_TCOL_VINCDIA VINCDIA on VINCDIA.BDCODEMP = FN.BDCODEMP and "
           "VINCDIA.BDCODCOL = FN.BDCODCOL"
           " left join QRH_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = COL.BDCODPLAFUC and FUC.BDCODTFUC = VINCDIA.BDCODTFUC"
           " left join VW_QRHF_EMP_TCOLCON_CALC COLCALC on COLCALC.BDCODEMP = FN.BDCODEMP and "
           "COLCALC.BDCODCOL = FN.BDCODCOL"
           " left join VW_QRHF_EMP_TCOL_CALC COLHORAS on COLHORAS.BDCODEMP = FN.BDCODEMP and "
           "COLHORAS.BDCODCOL = FN.BDCODCOL"
           " join TEMPRESAS EMP on EMP.BDCODEMP = FN.BDCODEMP"
           " join VW_TEMPRESAS_REF_ATUAL EMPREF on EMPREF.BDCODEMP = FN.BDCODEMP";
}

} // namespace

// Builds the statement from the inside out: the ticked employee parts joined by union all, the
// filter on the employees' situation around them, the services added after it, and finally the
// outer columns, joins and order. It leaves the data set running that statement. prRef and
// prRefPag are months written as year * 100 + month.
void TFolhaNormalMGR::Select_ExportacaoHolerite(const std::string &prEmp, const std::string &prCol,
                                                const std::string &prAut, bool prNCol, bool prNAut, int prRef,
                                                int prRefPag, TTiposCheckListBoxCalc prFiltroCalc, int prCodTCA,
                                                bool /*prVerbasInf*/, TSituacaoFuncionario prSitCol, int /*prCodCC*/,
                                                int /*prCodSind*/, int /*prCodCla*/, int prCodFuc,
                                                bool prConfigVerbasFinan, bool prCarregarDeParaColTer, int prTipoExpSis,
                                                bool prListarDataPgto) {
    // Every text is checked, even one a rule below leaves out.
    const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP", "FN");
    const std::string col = CondicaoCodigos(prCol, "BDCODCOL", "FN");
    // BDCODTER exists only in the services part, so this condition is used there and never in the
    // employee parts.
    const std::string aut = CondicaoCodigos(prAut, "BDCODTER", "FN");
    // The employee condition goes with a company condition only, and the worker's likewise.
    const std::string empCol = E(emp) + (emp.empty() ? "" : E(col));

    std::string uniao;
    if (prNCol)
        for (const TParteExportacao &p : PartesFolha(prRef, prRefPag, prCodTCA)) {
            // One tick can stand for several parts: clbFolhaNormal and clbFolhaComplementar each
            // bring in four.
            if (!prFiltroCalc.Contains(p.Tipo))
                continue;
            if (!uniao.empty())
                uniao += " union all ";
            const std::string s = p.Sufixo;
            // The item columns are made from the suffix: "FT" gives FN.BDREFAUXVFT, FN.BDREFVFT
            // and FN.BDVALVFT. BDCODTER is a typed null here, and that null is how the outer
            // statement knows the row belongs to an employee.
            uniao +=
                ColunasParte(S(p.TipoFN), "FN.BDCODCOL", kNulo, p.Mes, p.MesPgto,
                             {"FN.BDREFAUXV" + s, "FN.BDREFV" + s, "FN.BDVALV" + s}, p.Bases, p.Ordem, p.Convocacao,
                             kNulo, p.TipoFA, p.DataPgto, p.DataFol, p.TipoDePara, prListarDataPgto) +
                " from " + p.Itens + " FN join " + p.Folha +
                " FOL on FOL.BDCODEMP = FN.BDCODEMP and FOL.BDCODCOL = FN.BDCODCOL and " + p.Juncao + " where " +
                p.Condicao + empCol;
        }
    std::string interna;
    if (!uniao.empty())
        interna = "select FN.* from (" + uniao + ") FN" +
                  GetJoinFiltroMesColaboradores(prSitCol, prRef, "sitcolf", "FN") + " ";

    // The services come in only when workers are wanted, their kind is ticked and no job is
    // chosen: a prCodFuc of 1 or more leaves them out. They are added after the situation filter,
    // which joins on employees and has none to find in these rows.
    if (prNAut && prFiltroCalc.Contains(TTipoCheckListBoxCalc::clbServicos) && prCodFuc < 1) {
        if (!interna.empty())
            interna += " union all ";
        std::array<std::string, 12> bases;
        bases.fill("0");
        // Only these three positions of kBases have a counterpart in the service header; the rest
        // stay zero.
        bases[1] = "FOL.BDBASEINSS";
        bases[4] = "FOL.BDBASEIR";
        bases[6] = "FOL.BDFAIXAIR";
        // The mirror of the employee parts: BDCODCOL is null and BDCODTER is filled. Kind 99 sorts
        // the services after kinds 0 to 7 of the same company. Both months must match,
        // BDREFINSSSERV with prRef and BDREFIRSERV with prRefPag, so a service that meets only one
        // of them is not listed.
        interna += ColunasParte("99", kNulo, "FN.BDCODTER", "FOL.BDREFINSSSERV", "FOL.BDREFIRSERV",
                                {"FN.BDREFAUXILIAR", "FN.BDREFERENCIA", "FN.BDVALOR"}, bases, kNulo, kNulo,
                                "FN.BDCODSERV", kNulo, "FOL.BDDATAPAGSERV", "FOL.BDDATASERV", 8, prListarDataPgto) +
                   " from QRHF_BASE_ITEMS_CALCTERC FN join QRHF_BASE_CALC_TERC FOL on FOL.BDCODEMP = FN.BDCODEMP and "
                   "FOL.BDCODTER = FN.BDCODTER and FOL.BDCODSERV = FN.BDCODSERV where FOL.BDREFINSSSERV = " +
                   S(prRef) + " and FOL.BDREFIRSERV = " + S(prRefPag) + E(emp) + (emp.empty() ? "" : E(aut));
    }
    // Nothing selected: no rows, in the shape the outer statement reads (its order and kind mapping read
    // BDTIPOFN and BDTIPODEPARA, which the contract table has not).
    if (interna.empty())
        interna = "select first 0 C.*, cast(null as integer) BDORDEM, cast(null as integer) BDCODCONTTI, "
                  "cast(null as integer) BDCODVER, cast(null as integer) BDCODTER, cast(null as integer) BDCODSERV, "
                  "cast(null as integer) BDTIPOFN, cast(null as integer) BDTIPODEPARA from QRH_EMP_TCOLCON C ";

    std::string colunas = kColunasExternas, juncoes = JuncoesExternas(prRef);
    if (prConfigVerbasFinan) {
        // The left join keeps items that have no mapping; their BDCODVER_DEPARA is null.
        colunas += ", VCON.BDCODSER BDCODVER_DEPARA";
        juncoes += " left join QRH_EMP_CONF_VCON_VERBAS VCON on VCON.BDCODEMP = FN.BDCODEMP and "
                   "VCON.BDCODVER = FN.BDCODVER";
    }
    if (prCarregarDeParaColTer) {
        // All four mapping tables are limited to the same destination system. Without that
        // condition, an item mapped for two systems would come out twice. What has no mapping
        // stays in the result with null destination codes.
        const std::string sistema = S(prTipoExpSis);
        colunas += ", COLSIS.BDCOLABORADORDEST, TERSIS.BDTERCEIRODEST, TERSIS.BDNOMETER, COLSIS.BDNOMCOL, "
                   "VERSIS.BDCODVERDEST, TIPOSIS.BDCODTIPOFOLDEST";
        juncoes += " left join QSUC_PREPARACAO_TCOLSIS COLSIS on COLSIS.BDCODEMP = FN.BDCODEMP and "
                   "COLSIS.BDCODCOL = FN.BDCODCOL and COLSIS.BDCODSISEXP = " +
                   sistema +
                   " left join QSUC_PREPARACAO_TTERSIS TERSIS on TERSIS.BDCODTER = FN.BDCODTER and "
                   "TERSIS.BDCODSISEXP = " +
                   sistema +
                   " left join QSUC_PREPARACAO_TVERBA VERSIS on VERSIS.BDCODVER = FN.BDCODVER and "
                   "VERSIS.BDCODSISEXP = " +
                   sistema +
                   " left join QSUC_PREPARACAO_TTIPOFOL TIPOSIS on TIPOSIS.BDTIPODEPARA = FN.BDTIPODEPARA and "
                   "TIPOSIS.BDCODSISEXP = " +
                   sistema;
    }
    // The sort keeps the items of one payslip together: company, kind, person, then order,
    // convocation or service, and the item code last. A reader that breaks on these columns
    // depends on it. Every name must exist in the inner select, including the empty one built
    // above.
    const std::string sql = "select FN.*, " + colunas + " from (" + interna + ") FN " + juncoes +
                            " order by FN.BDCODEMP, FN.BDTIPOFN, FN.BDCODCOL, FN.BDCODTER, FN.BDORDEM, "
                            "FN.BDCODCONTTI, FN.BDCODSERV, FN.BDCODVER";
    // The text is handed over for saving before it runs, so this step does not depend on the
    // statement succeeding.
    SalvaTextoArquivoProjeto("ExportacaoHolerite.sql", sql);
    SetCompentencia(prRef);
    CommandText(sql);
    // Reached only when CommandText returns; if it throws, the flag keeps its earlier value.
    FLinhasCarregadas = false;
}

} // namespace folha
