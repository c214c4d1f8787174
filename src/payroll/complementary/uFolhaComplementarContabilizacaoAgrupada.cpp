// The accounting posting of a month of a grouped complementary payment, from the month's cached
// calculation: the same lines as a single complementary payroll's, with the amounts the payment's
// apportioned tax left.
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "platform/jovcomp/uConfContasOnline.h"

namespace folha {

void TFolhaComplementarMGR::AddOnLineAgrupado(TCacheInfoCalculo *prCacheInfoCalc) {
    if (!prCacheInfoCalc)
        return;
    const TCacheInfoCalculo &e = *prCacheInfoCalc;
    TLinhaCalculoOnline rc;
    rc.CodEmp = e.FCodEmp;
    rc.CodCol = e.FCodCol;
    rc.NomeCol = e.FNomeCol;
    rc.Referencia = e.FRefFN;
    rc.Classe = e.FClasse;
    rc.PlanoCC = e.FPlanoCentrosDeCustos;
    rc.Liquido = e.FIntCalc_Liquido;
    rc.DataRescisao = e.FDataRescisao;
    rc.DemitidoNoMes = e.FDemitidoNoMes;
    rc.TipoGRRF = e.FTipoGRRFPrepResc;
    rc.PercMulta40 = e.FPercentualMulta40;
    rc.PercMulta10 = e.FPercentualMulta10;
    rc.FGTSMes = e.FIntCalc_ValFGTS + e.FIntCalc_ValFGTS13Ind;
    rc.FGTSFerias = Currency();
    rc.FGTS13 = e.FIntCalc_ValFGTS13 - e.FIntCalc_ValFGTS13Ind;
    if (rc.FGTS13 < Currency())
        rc.FGTS13 = Currency();
    FLinhaCalculo = rc;
    FDataPagamentoOnline = e.FDataPagFolhaComp;

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, true, 1, rc.PlanoCC, true);

    FLinhasVerbas.clear();
    if (e.FListaCacheInfoVerba)
        for (int i = 0; i < e.FListaCacheInfoVerba->Count(); ++i) {
            const TCacheInfoVerba &v = *e.FListaCacheInfoVerba->GetPorIndex(i);
            if (!v.FValor.IsZero())
                FLinhasVerbas.push_back({v.FVerba, v.FTipoCodVer, v.FDescVer, v.FClaVer, v.FValor});
        }
    ContabilizaClient();
}

} // namespace folha
