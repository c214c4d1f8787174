/*
 * Splits the FGTS of an intermittent payslip into its deposit fields and builds the SQL conditions
 * that select stored intermittent payrolls. The SQL functions run nothing: they return text whose
 * pieces start with " and ", so the caller's query must already have a where clause. The group and
 * filter conditions also need that query to name its payroll table FOL, while the employee
 * condition takes its alias as a parameter. Nothing is kept between calls.
 */
#include "payroll/intermittent/uIntermitenteComum.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

namespace folha {

// Fills the three FGTS fields of rc, overwriting what they held; rc.DemitidoNoMes must be set
// before the call. With 80, 30, 20, 5 and 10 in parameter order, a dismissed employee gets 80 + 5
// + 10 + 15 = 110 in FGTSMes and 20 in FGTSFerias.
void DepositosFGTSIntermitente(TLinhaCalculoOnline &rc, Currency prFGTS, Currency prFGTSFerias, Currency prFGTS13,
                               Currency prFGTS13Ind, Currency prFGTSFeriasInd) {
    rc.FGTSMes = prFGTS;
    rc.FGTSFerias = prFGTSFerias;
    if (rc.DemitidoNoMes) {
        rc.FGTSMes += prFGTS13Ind + prFGTSFeriasInd;
        rc.FGTSFerias = prFGTSFerias - prFGTSFeriasInd;
        // When prFGTSFeriasInd exceeds prFGTSFerias the field stops at zero, though FGTSMes has
        // already received the whole prFGTSFeriasInd.
        if (rc.FGTSFerias < Currency())
            rc.FGTSFerias = Currency();
    }
    // Applies with or without a dismissal; a negative difference is ignored, so it never lowers
    // FGTSMes.
    if (prFGTS13 - prFGTS13Ind > Currency())
        rc.FGTSMes += prFGTS13 - prFGTS13Ind;
    // The 13th salary's share is already inside FGTSMes, and a value here would count it twice in
    // the total.
    rc.FGTS13 = Currency();
}

// Goes through the same split on a temporary line, so the total cannot drift from the fields
// stored by DepositosFGTSIntermitente.
Currency TotalDepositosFGTSIntermitente(bool prDemitidoNoMes, Currency prFGTS, Currency prFGTSFerias, Currency prFGTS13,
                                        Currency prFGTS13Ind, Currency prFGTSFeriasInd) {
    TLinhaCalculoOnline rc;
    rc.DemitidoNoMes = prDemitidoNoMes;
    DepositosFGTSIntermitente(rc, prFGTS, prFGTSFerias, prFGTS13, prFGTS13Ind, prFGTSFeriasInd);
    return rc.FGTSMes + rc.FGTSFerias + rc.FGTS13;
}

// Each element is a complete condition for one group of employees. The first is always present and
// the others depend on the flags. Groups can overlap: a leave from the 10th past the month's end
// fits both the first group and the leave group.
std::vector<std::string> GruposExclusaoIntermitente(int prRef, const TParCalculo &f) {
    const std::string ref = std::to_string(prRef), d1 = SqlDate(PrimeiroDiaMes(prRef)),
                      d2 = SqlDate(UltimoDiaMes(prRef));
    std::vector<std::string> grupos;
    // Still in service: no termination in the month (or one before it), no leave over the month, no vacation.
    grupos.push_back(
        " and (not exists (select RESC1.BDCODEMP from QRH_EMP_TRESCISAO RESC1 where RESC1.BDCODEMP = FOL.BDCODEMP and "
        "RESC1.BDCODCOL = FOL.BDCODCOL and RESC1.BDREFRESCISAO = " +
        ref +
        ") or exists (select RESC2.BDCODEMP from QRH_EMP_TRESCISAO RESC2 where RESC2.BDCODEMP = FOL.BDCODEMP and "
        "RESC2.BDCODCOL = FOL.BDCODCOL and RESC2.BDDATARESCISAO < " +
        d1 +
        ")) and not exists (select W.BDCODEMP from QRH_EMP_TSITCOL W where W.BDCODEMP = FOL.BDCODEMP and "
        "W.BDCODCOL = FOL.BDCODCOL and W.BDDATAINISIT <= " +
        d1 + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + d2 +
        "))) and not exists (select F.BDCODEMP from QRH_EMP_TFERIASREF F where F.BDCODEMP = FOL.BDCODEMP and "
        "F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = " +
        ref + ")");
    // The exists is left open on purpose: each use below must add its own closing parenthesis.
    const std::string rescisao = " and exists (select RESC.BDCODEMP from QRH_EMP_TRESCISAO RESC left outer join "
                                 "QRH_BASE_TPREPRESC TPREP on RESC.BDCODPRES = TPREP.BDCODPRES where "
                                 "RESC.BDCODEMP = FOL.BDCODEMP and RESC.BDCODCOL = FOL.BDCODCOL and "
                                 "RESC.BDDATARESCISAO <= " +
                                 d2;
    // A value of 2 with wFiltraTransferencias off gives one group without a type test, which
    // through the outer join also keeps terminations lacking a TPREP row. Otherwise at most one
    // typed group is added, and none when the value is not 2 and wFiltraTransferencias is on.
    if (f.wFiltraRescisoes != 2 || f.wFiltraTransferencias) {
        if (f.wFiltraRescisoes == 2)
            grupos.push_back(rescisao + " and TPREP.BDTIPOMOV = 0)");
        if (!f.wFiltraTransferencias)
            grupos.push_back(rescisao + " and TPREP.BDTIPOMOV = 1)");
    } else
        grupos.push_back(rescisao + ")");
    if (!f.wFiltraSituacoes)
        grupos.push_back(" and exists (select W.BDCODEMP from QRH_EMP_TSITCOL W where W.BDCODEMP = FOL.BDCODEMP and "
                         "W.BDCODCOL = FOL.BDCODCOL and W.BDDATAINISIT <= " +
                         d2 + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + d2 + ")))");
    // Employees whose termination has this reference are kept out of the vacation group, even with
    // vacation in the month.
    if (!f.wFiltraFerias)
        grupos.push_back(" and exists (select F.BDCODEMP from QRH_EMP_TFERIASREF F where F.BDCODEMP = FOL.BDCODEMP and "
                         "F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = " +
                         ref +
                         ") and not exists (select RESC.BDCODEMP from QRH_EMP_TRESCISAO RESC where RESC.BDCODEMP = "
                         "FOL.BDCODEMP and RESC.BDCODCOL = FOL.BDCODCOL and RESC.BDREFRESCISAO = " +
                         ref + ")");
    return grupos;
}

// Filters add up, each narrowing the selection; blank ones add nothing, so with no filter the
// result is empty.
std::string CondicoesFiltroExclusaoIntermitente(int prRef, const TParCalculo &f, bool prTomador) {
    const auto doCabecalho = [](const std::string &a) {
        return a + ".BDCODEMP = FOL.BDCODEMP and " + a + ".BDCODCOL = FOL.BDCODCOL";
    };
    std::string r;
    if (!Trim(f.wCentrodeCusto).empty())
        r += " and exists (select 1 from QRHF_EMP_TPREPFN PREP where " + doCabecalho("PREP") +
             (prTomador ? " and PREP.BDORDEM = FOL.BDORDEM" : "") + " and (" +
             CondicaoCodigos(f.wCentrodeCusto, "BDCODTPCC", "PREP") + "))";
    // The latest link up to the limit (the reference, or the month's first day for the job function).
    const auto vinculo = [&](const char *prTabela, const std::string &prAlias, const std::string &prCond,
                             const char *prColunaCond, const char *prColuna, const std::string &prLimite) {
        // The maximum is taken over all the employee's links, not just those with the wanted code.
        // Someone who left union 3 for union 5 in an earlier month is therefore not found under 3.
        return " and exists (select 1 from " + std::string(prTabela) + " " + prAlias + " where " +
               doCabecalho(prAlias) + " and (" + CondicaoCodigos(prCond, prColunaCond, prAlias) + ") and " + prAlias +
               "." + prColuna + " = (select max(ULT." + prColuna + ") from " + prTabela +
               " ULT where ULT.BDCODEMP = FOL.BDCODEMP and ULT.BDCODCOL = FOL.BDCODCOL and ULT." + prColuna +
               " <= " + prLimite + "))";
    };
    const std::string ref = std::to_string(prRef);
    if (!Trim(f.wSindicato).empty())
        r += vinculo("QRH_EMP_TCOL_VINC", "VINC", f.wSindicato, "BDCODSINTRAB", "BDREFCOL", ref);
    if (!Trim(f.wClasse).empty())
        r += vinculo("QRH_EMP_TCOLCON_VINC", "CLA", f.wClasse, "BDCODCLA", "BDREFCOL", ref);
    // This table is keyed by date, so a job function that starts on the 10th is not seen and the
    // one held on the 1st decides.
    if (!Trim(f.wFuncao).empty())
        r += vinculo("QRH_EMP_TCOL_VINCDIA", "FUNC", f.wFuncao, "BDCODTFUC", "BDDATACOL",
                     SqlDate(PrimeiroDiaMes(prRef)));
    return r;
}

// An empty condition is skipped to avoid a dangling "and"; if both are empty, the result restricts
// nothing.
std::string CondicoesColaborador(const std::string &prEmp, const std::string &prCol, const std::string &prAlias) {
    std::string s;
    for (const std::string &cond : {TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", prAlias),
                                    TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", prAlias)})
        if (!cond.empty())
            s += " and " + cond;
    return s;
}

} // namespace folha
