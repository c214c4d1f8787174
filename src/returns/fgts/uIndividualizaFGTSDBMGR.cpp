// The selection of the FGTS individualisation and its auxiliary data sets.
#include "returns/fgts/uIndividualizaFGTSDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>

namespace folha {

namespace {

// Builds and runs the statements that feed the individualisation. The manager itself is the data
// set of the main rows, while three child managers hold the accounting links of the two payrolls
// and the collection codes. CreateMgr must build it, because both selections use the children
// without testing them. After a selection the caller walks the rows, and GetCODREC answers for the
// row the cursor is on.
constexpr const char *kVisao = "VW_QRHF_FGTS_INDIVIDUALIZACAO";

//! The ten sums of the bases and values, as the two selections list them.
const char *const kSomas = "SUM(FN.BDBFGTSFN) BDBFGTSFN, SUM(FN.BDFGTSFN) BDFGTSFN, SUM(FN.BDBFGTS13FN) BDBFGTS13FN, "
                           "SUM(FN.BDFGTS13FN) BDFGTS13FN, SUM(FN.BDBFGTSA13) BDBFGTSA13, SUM(FN.BDFGTSA13) BDFGTSA13, "
                           "SUM(FN.BDBFGTSS13) BDBFGTSS13, SUM(FN.BDFGTSS13) BDFGTSS13, SUM(FN.BDBFGTSFE) BDBFGTSFE, "
                           "SUM(FN.BDVFGTSFE) BDVFGTSFE, ";

//! The host's company condition checked to name only BDCODEMP and codes, then given the alias.
std::string CondicaoEmpresa(const std::string &prEmp, const std::string &prAlias) {
    // The alias is needed where several joined tables have a BDCODEMP, which would otherwise be
    // ambiguous. An empty result means no company condition, and callers must test for it before
    // adding " and ".
    const std::string cond = CondicaoCodigos(prEmp, "BDCODEMP");
    return prAlias.empty() ? cond : StringReplace(cond, "BDCODEMP", prAlias + ".BDCODEMP");
}

} // namespace

TIndividualizaFGTSMGR *TIndividualizaFGTSMGR::CreateMgr(TComponent *prOwner) {
    auto *m = new TIndividualizaFGTSMGR(prOwner, consts::dmFolhaEmpresaConsulta, "tbIndividualizaFGTS", kVisao);
    // Must come before the collection codes' manager is created, as Inicializa sets that pointer
    // to null.
    m->Inicializa();
    m->FCount = 0;
    m->FDAOEmpresaImposto = TSQLMGR::CreateMgr(m);
    return m;
}

bool TIndividualizaFGTSMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FCount = 0;
    FDAOEmpresaImposto = nullptr;
    // The link managers get this object as their owner, so they are not deleted by hand.
    FDaoIntermediarioFN = TSQLMGR::CreateMgr(this);
    FDaoIntermediarioFT = TSQLMGR::CreateMgr(this);
    return true;
}

// The text relies on the aliases FN and COLREF of both selections. Since it demands a rate above
// zero, the left join to COLREF behaves as an inner one: an employee without a rate row drops out,
// and the COALESCE of the rate never has to supply its 0.0.
std::string TIndividualizaFGTSMGR::GetWhere(const std::string &prEmp, int prRef) {
    // Only employees with an FGTS rate above zero.
    std::string where = " where COLREF.BDPERCFGTSCOL is not null and COLREF.BDPERCFGTSCOL > 0.0 ";
    const std::string emp = CondicaoEmpresa(prEmp, "FN");
    if (!emp.empty())
        where += " and " + emp;
    // With 202403 this adds " and FN.BDREF = 202403"; zero leaves every month in, and the grouping
    // by BDREF keeps them on separate rows.
    if (prRef != 0)
        where += " and FN.BDREF = " + std::to_string(prRef);
    return where;
}

// Cost centres are not in the grouping, so an employee's amounts in two centres under one taker
// come as one summed row.
std::string TIndividualizaFGTSMGR::GetSQLProcesso(const std::string &prEmp, int prRef) {
    return std::string("select FN.BDCODEMP, FN.BDCODCOL, FN.BDREF, FN.BDCODTPCC, ") + kSomas +
           "COALESCE(COLREF.BDPERCFGTSCOL, 0.0) BDPERCFGTSCOL, COLDOC.BDPISCOL from VW_QRHF_FGTS_INDIVIDUALIZACAO FN "
           "left outer join VW_QRHF_EMP_TCOLCON_FGTSGPS COLREF on(COLREF.BDCODEMP = FN.BDCODEMP and COLREF.BDCODCOL = "
           "FN.BDCODCOL) left outer join VW_QRH_EMP_TCOLCON_DOCREF COLDOC on(COLDOC.BDCODEMP = FN.BDCODEMP and "
           "COLDOC.BDCODCOL = FN.BDCODCOL) " +
           GetWhere(prEmp, prRef) +
           " group by FN.BDCODEMP, FN.BDCODCOL, FN.BDREF, FN.BDCODTPCC, BDPERCFGTSCOL, COLDOC.BDPISCOL "
           "order by FN.BDCODEMP, FN.BDCODTPCC, COLDOC.BDPISCOL, FN.BDCODCOL ";
}

// Groups by cost centre too, so one employee may give several rows for the same taker. BDCNPJ is
// the taker's when its cost centre record has one, else the company's. The left joins keep
// employees without a termination, whose RESC columns come null. A join that matched an employee
// more than once would repeat his amounts, so any table added here needs a key that yields one
// row.
std::string TIndividualizaFGTSMGR::GetSQLProcessoWithCount(const std::string &prEmp, int prRef) {
    // The employee's code orders those without PIS, so that a run again walks them as the first did. The
    // GRRF mode of a termination is the one its preparation records for the employee.
    return std::string("select FN.BDCODEMP, FN.BDCODCOL, FN.BDREF, FN.BDCODCENTRO, FN.BDCODTPCC, COLDOC.BDPISCOL, "
                       "case when CUSTOM.BDCNPJTOM is null then EMP.BDCNPJEMP else CUSTOM.BDCNPJTOM end BDCNPJ, "
                       "RESC.BDREFRESCISAO, RESC.BDCALCFGTSMESANT, coalesce(PRESC.BDGRRF, 0) BDGRRFPRES, ") +
           kSomas +
           "COALESCE(COLREF.BDPERCFGTSCOL, 0.0) BDPERCFGTSCOL from VW_QRHF_FGTS_INDIVIDUALIZACAO FN "
           "join TEMPRESAS EMP on (EMP.BDCODEMP = FN.BDCODEMP) "
           "left outer join VW_QRHF_EMP_TCOLCON_FGTSGPS COLREF on(COLREF.BDCODEMP = FN.BDCODEMP and COLREF.BDCODCOL = "
           "FN.BDCODCOL) left outer join VW_QRH_EMP_TCOLCON_DOCREF COLDOC on(COLDOC.BDCODEMP = FN.BDCODEMP and "
           "COLDOC.BDCODCOL = FN.BDCODCOL) left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FN.BDCODEMP and "
           "RESC.BDCODCOL = FN.BDCODCOL) left outer join QRH_EMP_TRESCISAO_PREP PRESC on (PRESC.BDCODEMP = "
           "RESC.BDCODEMP and PRESC.BDCODCOL = RESC.BDCODCOL) left outer join QRH_BASE_TCUSTOM CUSTOM on "
           "(CUSTOM.BDCODCENTRO = FN.BDCODCENTRO and CUSTOM.BDCODTPCC = FN.BDCODTPCC) " +
           GetWhere(prEmp, prRef) +
           " group by FN.BDCODEMP, FN.BDCODCOL, FN.BDREF, FN.BDCODCENTRO, FN.BDCODTPCC, BDPERCFGTSCOL, "
           "COLDOC.BDPISCOL, BDCNPJ, RESC.BDREFRESCISAO, RESC.BDCALCFGTSMESANT, BDGRRFPRES "
           "order by FN.BDCODEMP, BDCNPJ, FN.BDCODCENTRO, FN.BDCODTPCC, COLDOC.BDPISCOL, FN.BDCODCOL ";
}

// Leaves FCount as it was; only the full selection counts its rows.
void TIndividualizaFGTSMGR::SelectProcesso(const std::string &prEmp, int prRef) {
    SetCompentencia(prRef);
    CommandText(GetSQLProcesso(prEmp, prRef));
    CarregaIntermediarios(prEmp, prRef);
    // The short selection loads no collection codes: every company answers the default.
    FDAOEmpresaImposto->EsvaziaLinhas();
}

void TIndividualizaFGTSMGR::SelectProcessoWithCount(const std::string &prEmp, int prRef) {
    const std::string sql = GetSQLProcessoWithCount(prEmp, prRef);
    {
        // The count runs on a data set of its own, so it does not take the place of this manager's
        // statement. It wraps the same text that is opened below, so that both use the same
        // conditions and grouping.
        std::unique_ptr<TDAOFactory> contagem(new TDAOFactory(nullptr, consts::dmJOVConsulta, "tbPais", "TPAIS"));
        contagem->SetCompentencia(prRef);
        contagem->CommandText("select Count(*) BDTOT from (" + sql + ")");
        FCount = contagem->FN("BDTOT").AsInteger();
    }
    SetCompentencia(prRef);
    CommandText(sql);
    CarregaIntermediarios(prEmp, prRef);
    FDAOEmpresaImposto->SetCompentencia(prRef);
    // Loads the codes of all the chosen companies at once, so that GetCODREC searches these rows
    // instead of running a query per company. The view stands alone here, hence the condition
    // without an alias.
    std::string imp = "select BDCODEMP, BDCODREC from VW_TEMPRESAIMPOSTOREF where BDDOCARRECADACAO = 19";
    const std::string emp = CondicaoEmpresa(prEmp, "");
    if (!emp.empty())
        imp += " and " + emp;
    FDAOEmpresaImposto->CommandText(imp);
    // The key GetCODREC searches by.
    FDAOEmpresaImposto->SetIndexFieldNames("BDCODEMP");
}

// Loads the link rows with the same companies and month as the main selection. Both tables take
// the alias FN because the company condition is written for it; only the month column differs
// between them.
void TIndividualizaFGTSMGR::CarregaIntermediarios(const std::string &prEmp, int prRef) {
    const auto where = [&](const char *prColuna) {
        std::string w;
        AddCondWhere(w, CondicaoEmpresa(prEmp, "FN"));
        if (prRef != 0)
            AddCondWhere(w, std::string("FN.") + prColuna + " = " + std::to_string(prRef));
        return w;
    };
    // Kept in the order of the searches of the write-back, which then find a posting by halving.
    FDaoIntermediarioFN->CommandText("select * from TOL_QRHF_EMP_TFGTS_FN FN " + where("BDREFFN"));
    FDaoIntermediarioFN->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFN");
    FDaoIntermediarioFT->CommandText("select * from TOL_QRHF_EMP_TFGTS_FT FN " + where("BDREFTOMADOR"));
    // BDORDEM comes last, so the postings of one employee and month lie together in their order.
    FDaoIntermediarioFT->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDORDEM");
}

// Needs the cursor on a row, whose company it looks up. The default of 115 covers three cases: no
// rows loaded, as after the short selection, a company without a row, and a row whose code is
// null.
int TIndividualizaFGTSMGR::GetCODREC() {
    if (FDAOEmpresaImposto && !FDAOEmpresaImposto->IsEmpty() &&
        FDAOEmpresaImposto->SearchKey("BDCODEMP", {Variant(FN("BDCODEMP").AsInteger())})) {
        const TField rec = FDAOEmpresaImposto->FN("BDCODREC");
        if (!rec.IsNull())
            return rec.AsInteger();
    }
    return 115;
}

} // namespace folha
