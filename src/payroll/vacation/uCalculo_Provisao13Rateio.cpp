// The sharing of a provision among the cost centres of the employee's month, and the sharing rebuilt for
// a provision already stored (after its allocations changed).
#include "payroll/vacation/uCalculo_Provisao13.h"

#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uRateioProvisao13.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/ombrel/uPrepFNMGR.h"

namespace folha {

void TCalculo_Provisao13::CalulaRateioProvisao() {
    TRateioProvisao13::CalulaRateioProvisao(FDAOPrepFN.get(), GetCODEMP(), GetCODCOL(), *FDadosProvisao13);
}

bool TCalculo_Provisao13::GravaProvisao(TDadosProvisao13 &d) {
    TProvisao13MGR &g = *FDAOGravacao;
    g.FInconsistencias = FInconsistencias;
    g.FPodeGravar = true;
    g.AddOnline(d);
    const bool grava = g.FPodeGravar && g.FContabilizacao && g.FContabilizacao->Debito_Credito_Lote_OK(false);
    // The month stored before goes only when the new one replaces it: a provision refused keeps the old.
    if (grava)
        g.DeleteProvisao(d.FEmpresa, d.FColaborador, d.FReferencia);
    g.GravaProvisaoContabilizada(d);
    return grava;
}

bool TCalculo_Provisao13::CalculaApenasRateio(TComponent *prOwner, int prEmp, int prCol, int prRef) {
    TDadosProvisao13 gravada;
    if (!TRateioProvisao13::CarregaProvisaoGravada(prOwner, prEmp, prCol, prRef, gravada))
        return false;
    // The employee of the month, whatever his termination, with the allocations in force in it.
    TParCalculo filtro;
    filtro.wFiltraTransferencias = true;
    filtro.wFiltraSituacoes = true;
    filtro.wRecalcula = true;
    const bool todos = FCarregaTodos;
    FCarregaTodos = true;
    try {
        Select_Calc(prOwner, prRef, "BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prCol),
                    nullptr, filtro, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
    } catch (...) {
        FCarregaTodos = todos;
        throw;
    }
    FCarregaTodos = todos;
    SetRecarregaContabilizacao(FRecarregaContabilizacao);
    ZeraDados();
    if (IsEmpty())
        return false;
    First();
    TDadosProvisao13 &d = *FDadosProvisao13;
    d.Clear();
    d.FEmpresa = prEmp;
    d.FColaborador = prCol;
    d.FReferencia = prRef;
    d.FNomeCol = GetNOMCOL();
    d.FSalBase = gravada.FSalBase;
    d.FAdicionaisInt = gravada.FAdicionaisInt;
    d.FMedias = gravada.FMedias;
    d.FOutrasBases = gravada.FOutrasBases;
    d.FBaseFGTS = gravada.FBaseFGTS;
    d.FBaseINSS = gravada.FBaseINSS;
    d.FBasePIS = gravada.FBasePIS;
    d.FProporc = gravada.FProporc;
    d.FObservacao = gravada.FObservacao;
    d.FDemitido = gravada.FDemitido;
    d.FPorTomador = gravada.FPorTomador;
    d.FPlanoCC = gravada.FPlanoCC;
    d.FCodTPCC = gravada.FCodTPCC;
    for (int i = 0; i < gravada.Count(); ++i)
        gravada.Items(i)->Assign(*d.Add(gravada.Items(i)->TipoProvisao13()));
    CalulaRateioProvisao();
    PostCalculo();
    const bool grava = GravaProvisao(d);
    CommitCalculo();
    return grava;
}

} // namespace folha
