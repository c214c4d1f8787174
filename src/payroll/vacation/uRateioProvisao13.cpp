/*
 * Splits a 13th-salary provision among cost centres and rebuilds a stored one in memory. The split
 * hands over to the template shared with the vacation provision, which adds the shares to the
 * object it receives. The rebuild fills the same kind of object from the table, so its result can
 * go through the split too.
 */
#include "payroll/vacation/uRateioProvisao13.h"

#include "foundation/uFolhaRecords.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <vector>

namespace folha {

void TRateioProvisao13::CalulaRateioProvisao(TDAOFactory *prPrepFN, int prEmp, int prCol, TDadosProvisao13 &d) {
    RateiaLinhasProvisao(prPrepFN, prEmp, prCol, d);
}

bool TRateioProvisao13::CarregaProvisaoGravada(TComponent *prOwner, int prEmp, int prCol, int prRef,
                                               TDadosProvisao13 &d) {
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(prOwner));
    m->CommandText("select * from QRHF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ?",
                   {Variant(prEmp), Variant(prCol), Variant(prRef)});
    // Returns before d is touched, so the caller's object keeps its previous content when the
    // month has no rows.
    if (m->IsEmpty())
        return false;
    d.FEmpresa = prEmp;
    d.FColaborador = prCol;
    d.FReferencia = prRef;
    m->First();
    // The query sets no order, so these header values must be the same on each row of the month.
    d.FPlanoCC = m->GetPLANOCC();
    d.FCodTPCC = m->GetORDEMCCP13();
    d.FSalBase = Currency::FromDouble(m->GetSALBASEP13());
    d.FAdicionaisInt = Currency::FromDouble(m->GetADICIONAISP13());
    d.FMedias = Currency::FromDouble(m->GetMEDIASP13());
    d.FOutrasBases = Currency::FromDouble(m->GetOUTRASBASESP13());
    d.FBaseFGTS = Currency::FromDouble(m->GetBASEFGTSP13());
    d.FBaseINSS = Currency::FromDouble(m->GetBASEINSSP13());
    d.FBasePIS = Currency::FromDouble(m->GetBASEPISP13());
    d.FProporc = m->GetPROPP13();
    d.FObservacao = m->FN("BDOBSERVACAO").AsString();
    d.FDemitido = m->GetRESCISAOP13_Bool();
    d.FPorTomador = m->GetPORTOMADORP13_Bool();
    // The cursor is still on the first row, which therefore gives both the header and a line.
    for (; !m->Eof(); m->Next()) {
        // The stored number is cast straight to the enum, so renumbering TTipoProvisao13 would
        // misread rows already saved.
        TLinhaProvisao13 &l = *d.Add(static_cast<TTipoProvisao13>(m->GetLINHAP13()));
        l.FDTSalario = Currency::FromDouble(m->GetVLR13SALP13());
        l.FFGTS = Currency::FromDouble(m->GetFGTSP13());
        l.FINSS = Currency::FromDouble(m->GetINSSP13());
        l.FTERC_FPAS = Currency::FromDouble(m->GetTERCFPASP13());
        l.FCNAE_RAT = Currency::FromDouble(m->GetCNAERATP13());
        l.FRATAPO = Currency::FromDouble(m->GetRATAPOP13());
        l.FPIS = Currency::FromDouble(m->GetPISP13());
    }
    return true;
}

} // namespace folha
