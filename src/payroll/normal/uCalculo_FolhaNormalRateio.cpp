// The split of an employee's normal payroll among the service takers he worked for in the month: whether
// it is split and by which shares, the split alone of a stored month (re-split), and the alimony data the
// shares carry.
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "foundation/uCalcPeriodos.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uHistFNDBMGR.h"
#include "payroll/normal/uLinhaDetalhe.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uListaFormulaCalc.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <vector>

namespace folha {

void TCalculo_FolhaNormal::SetRateioFolhaTomador(TCalculo *prCalculo) {
    if (!FVerificouPerAquisResc) {
        // The acquisition periods were not taken by the detail of this employee (a re-run of the
        // split from a stored payroll): read them again, with an empty cache so that no answer of
        // another employee is reused, and give the employee's own answers back afterwards.
        TIntCalc *interpretador = GetIntCalc();
        if (FMedias) {
            FMedias->SetListaPeriodosAquisitivos(nullptr);
            FMedias->SetListaPeriodosAquisitivosResc(nullptr);
        }
        const bool intermitente = GetContratoIntermitente();
        const bool rescisao = !intermitente && (DemitidoNoMes() || ProjecaoAvisoNoMes());
        const bool complemento = !intermitente && interpretador && interpretador->GetTemComplementoFerias();
        if (rescisao || complemento) {
            TListaFormulaCalc calculadas;
            if (interpretador) {
                interpretador->CopiaListaFormulas(calculadas);
                interpretador->DevolveListaFormulas(TListaFormulaCalc());
            }
            if (rescisao)
                CarregaPeriodosRescisao();
            if (complemento)
                CarregaPeriodosFerias();
            if (interpretador)
                interpretador->DevolveListaFormulas(calculadas);
        }
        // A termination in the month hands its acquisition periods, interpreter and auxiliary items to
        // the per-taker calculations.
        if (FRateio && !GetContratoIntermitente() && (DemitidoNoMes() || ProjecaoAvisoNoMes()) && FLstPerAquisResc) {
            FRateio->SetListPerAquisResc(FLstPerAquisResc);
            FRateio->SetParserResc(GetIntCalc());
            FRateio->SetReferenciaResc(FReferencia);
            FRateio->SetVerbasAuxResc(FVerbasAux.get());
        }
    }
    FVerificouPerAquisResc = false;
    if (FRateio)
        FRateio->RateioFolhaTomador(prCalculo);
}

bool TCalculo_FolhaNormal::ExecuteApenasRateio(TComponent *prOwner, int prEmp, int prRef, int prCol) {
    bool resultado = true;
    FApenasRateio = true;
    try {
        // The stored items of the payroll, summed over the taker shares of a payroll stored per taker.
        std::unique_ptr<TFolhaNormalMGR> armazenada(TFolhaNormalMGR::CreateMgr(nullptr, true));
        armazenada->Select_CalcSomenteRateio(prEmp, prCol, prRef);
        if (!armazenada->IsEmpty()) {
            Select_Calc(prOwner, prRef, "BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prCol),
                        nullptr, TParCalculo{}, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
            const auto congelada = [](const std::string &flag) { return UpperCase(Trim(flag)) == "TRUE"; };
            for (armazenada->First(); !armazenada->Eof(); armazenada->Next()) {
                FSalApenasRateio = armazenada->FN("BDSALBASEFT").AsCurrency();
                const Currency ref = armazenada->FN("BDREFVFT").AsCurrency(),
                               refAux = armazenada->FN("BDREFAUXVFT").AsCurrency(),
                               valor = armazenada->FN("BDVALVFT").AsCurrency();
                TVerbaCalc *v = FVerbas->AddVerba(armazenada->FN("BDCODVER").AsInteger(), ref, valor, ref, valor,
                                                  refAux, TOrVerba(armazenada->FN("BDORIGEMVERBA").AsInteger()), "");
                // A reference that is not frozen is the greatest of the shares, not their sum.
                if (!congelada(v->GetDedFormRefAux()))
                    v->wRefAux = v->wRefAuxInt = armazenada->FN("BDREFAUXVFTMAX").AsCurrency();
                if (!congelada(v->GetDedFormRef()))
                    v->wRef = v->wRefInt = armazenada->FN("BDREFVFTMAX").AsCurrency();
                v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
            }
            AdicionaDadosPensao(prEmp, prCol, prRef);
            // The interpreter answers for the stored items as they stand (nothing is calculated again):
            // the bases, taxes, net pay and FGTS stored again, and their postings, are the payroll's own.
            PosicionaTabelas();
            if (TIntCalc *interpretador = GetIntCalc())
                interpretador->Instruction_01_InicializaVariaveis();
            SetRateioFolhaTomador(this);
            PostCalculo();
            // A payroll refused at storage, or whose postings do not balance, stays as it was stored.
            resultado = FColaboradorGravado && LoteConfere();
            if (FColaboradorGravado)
                CommitCalculo();
            else
                RollbackCalculo();
        }
    } catch (const std::exception &e) {
        resultado = false;
        if (FInconsistencias)
            FInconsistencias->Add_Erro(
                "Rateio da folha de " + std::to_string(prRef) + " não refeito: " + e.what(),
                TCategoriaInconsistencia{"Empresa: " + std::to_string(prEmp), "Colaborador: " + std::to_string(prCol)});
    }
    FApenasRateio = false;
    FreeCalc();
    return resultado;
}

void TCalculo_FolhaNormal::AdicionaDadosPensao(int prEmp, int prCol, int prRef) {
    // The beneficiary's calculation type comes from its alimony configuration; one value per
    // beneficiary, so that a configuration per calculation type does not repeat (and sum twice) the
    // stored amounts. A stored row keeps its beneficiary even when the configuration is gone.
    const char *const tipoCalculo = "(select min(Z.BDCODCTP) from QRH_EMP_TDEP_PENSAO Z where Z.BDCODEMP = "
                                    "Y.BDCODEMP and Z.BDCODCOL = Y.BDCODCOL and Z.BDCODDPN = Y.BDCODBENEF) BDCODCTP";
    const std::string sql =
        std::string("select DADOS.BDCODDPN, DADOS.BDCODEMP, DADOS.BDCODCOL, DADOS.BDREFERENCIA, DADOS.BDREFPEND, "
                    "DADOS.BDREFAUXPEND, DADOS.BDVALPEND, DADOS.BDREFPAGPEND, DADOS.BDCODVER, DADOS.BDNOMBENEF, "
                    "DADOS.BDCODCTP from (select X.BDCODDPN, X.BDCODEMP, X.BDCODCOL, X.BDREFFN as BDREFERENCIA, "
                    "X.BDREFPEND, X.BDREFAUXPEND, X.BDVALPEND, X.BDREFPAGPEND, X.BDCODVER, Y.BDNOMBENEF, ") +
        tipoCalculo +
        " from QRHF_EMP_TFNPENSAO_DEP X join QRH_EMP_TCOLCON_BENEF Y on (Y.BDCODEMP = X.BDCODEMP) and "
        "(Y.BDCODCOL = X.BDCODCOL) and (Y.BDCODBENEF = X.BDCODDPN) union all select A.BDCODDPN, A.BDCODEMP, "
        "A.BDCODCOL, A.BDREFTOMADOR as BDREFERENCIA, A.BDREFPEND, A.BDREFAUXPEND, A.BDVALPEND, A.BDREFPAGPEND, "
        "A.BDCODVER, Y.BDNOMBENEF, " +
        tipoCalculo +
        " from QRHF_EMP_TFTPENSAO_DEP A join QRH_EMP_TCOLCON_BENEF Y on (Y.BDCODEMP = A.BDCODEMP) and "
        "(Y.BDCODCOL = A.BDCODCOL) and (Y.BDCODBENEF = A.BDCODDPN)) DADOS where DADOS.BDCODEMP = ? and "
        "DADOS.BDCODCOL = ? and DADOS.BDREFERENCIA = ? order by DADOS.BDCODVER, DADOS.BDCODDPN";
    TSQLMGR::Emprestimo q;
    q->CommandText(sql, {Variant(prEmp), Variant(prCol), Variant(prRef)});
    for (q->First(); !q->Eof(); q->Next()) {
        const int codVer = q->FN("BDCODVER").AsInteger();
        TListaVerbasDependentesPensao *lista = FListaDepPensao->Items(FListaDepPensao->Add(codVer));
        const int tipo = q->FN("BDCODCTP").IsNull() ? 0 : q->FN("BDCODCTP").AsInteger();
        const TTipoCalculoRH tipoCalc = tipo >= 0 && tipo <= int(TTipoCalculoRH::tcalcMedias)
                                            ? static_cast<TTipoCalculoRH>(tipo)
                                            : TTipoCalculoRH::tcalcTodos;
        lista->Add(q->FN("BDCODEMP").AsInteger(), q->FN("BDCODCOL").AsInteger(), q->FN("BDCODDPN").AsInteger(), codVer,
                   q->FN("BDREFAUXPEND").AsCurrency(), q->FN("BDREFPEND").AsCurrency(), q->FN("BDVALPEND").AsCurrency(),
                   q->FN("BDNOMBENEF").AsString(), tipoCalc, "", "", "", true, true, true, nullptr);
    }
}

} // namespace folha
