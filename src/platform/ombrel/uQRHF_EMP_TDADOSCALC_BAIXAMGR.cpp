/*
 * Builds the write-off rows of a batch and, beside them, an in-memory list of automatic
 * write-offs. NovaObjDadosAuto copies company, employee, reference, kind and net pay from the row
 * the set stands on, so it has to run before the set moves off the row it belongs to. After the
 * batch is written, EntregaObjDadosAuto passes the list to the receiver; DescartaLote drops rows
 * and list instead. The receiver is one per process, shared by all managers behind a mutex.
 */
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

#include "platform/jovcomp/uInconsistencias.h"

#include <mutex>
#include <utility>

namespace folha {

namespace {
std::mutex mutex_;
TReceptorBaixas receptor_;
} // namespace

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::NovaLinha(int prCodEmp, int prCodCol, int prRef, int prTipoCalc,
                                               Currency prLiquido) {
    if (FieldCount() == 0) // the write set is opened by its first row
        CarregaEstruturaTabela("");
    Append();
    SetCHAVE(0);
    SetCODEMP(prCodEmp);
    SetCODCOL(prCodCol);
    SetREFERENCIA(prRef);
    SetTIPOCALC(prTipoCalc);
    SetLIQUIDO(prLiquido);
    Post();
}

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::NovaLinhaFerias(int prCodEmp, int prCodCol, int prRef, Currency prLiquido,
                                                     TDateTime prIniPerAqui, int prCodFer, int prRefAbono,
                                                     TDateTime prIniGozo) {
    if (FieldCount() == 0)
        CarregaEstruturaTabela("");
    Append();
    SetCHAVE(0);
    SetCODEMP(prCodEmp);
    SetCODCOL(prCodCol);
    SetREFERENCIA(prRef);
    // The kind is not a parameter here: rows written by this method carry kind 10.
    SetTIPOCALC(10);
    SetLIQUIDO(prLiquido);
    SetINIPERAQUI(prIniPerAqui);
    SetCODFER(prCodFer);
    SetREFABONO(prRefAbono);
    // Without an enjoyment start the column is not assigned at all.
    if (!prIniGozo.IsNull())
        SetINIGOZO(prIniGozo);
    Post();
}

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::NovaLinhaAd13Ferias(int prCodEmp, int prCodCol, int prRef, Currency prLiquido,
                                                        TDateTime prIniPerAqui, int prCodFer) {
    // NovaLinha has already posted the row, so it is reopened to add the two vacation fields. This
    // relies on the set still standing on the row just posted.
    NovaLinha(prCodEmp, prCodCol, prRef, 3, prLiquido);
    Edit();
    SetINIPERAQUI(prIniPerAqui);
    SetCODFER(prCodFer);
    Post();
}

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::NovaObjDadosAuto(TInconsistencias_JOV *prInconsistencias, int prCodPlanoOnline,
                                                      int prChave, int prContaCredito, TDateTime prDataPagamento,
                                                      int prReferencia, TDateTime prDataRescisao, int prClasse,
                                                      const std::string &prNomCol,
                                                      const std::vector<TDadosBaixaCC> &prBaixas, int prCodigoTipo,
                                                      int prCodigoAux, int prReferenciaFim, int prCodAcConv,
                                                      int prPagamentoADC, bool prTransferido) {
    TDadosBaixaAutomatica d;
    // With no open set or no row, the identifying fields keep their zero defaults, both in the
    // record and in the warning below.
    if (FieldCount() > 0 && !IsEmpty()) {
        d.CodEmp = GetCODEMP();
        d.CodCol = GetCODCOL();
        d.RefCalculo = GetREFERENCIA();
        d.TipoCalc = GetTIPOCALC();
        d.Liquido = GetLIQUIDO();
    }
    // Without the account that pays it the financial module cannot settle the net pay: the clerk
    // writes it off by hand.
    if (prContaCredito <= 0) {
        // The list is optional; without one the write-off is skipped with no message.
        if (prInconsistencias)
            prInconsistencias->Add_Atencao("Baixa automática do líquido não gerada: a configuração da baixa "
                                           "automática não tem conta de crédito. Empresa: " +
                                           std::to_string(d.CodEmp) + ". Colaborador: " + std::to_string(d.CodCol) +
                                           " - " + prNomCol + ".");
        return;
    }
    d.CodPlanoOnline = prCodPlanoOnline;
    d.Chave = prChave;
    d.ContaCredito = prContaCredito;
    d.DataPagamento = prDataPagamento;
    d.Referencia = prReferencia;
    d.DataRescisao = prDataRescisao;
    d.Classe = prClasse;
    d.NomCol = prNomCol;
    d.Baixas = prBaixas;
    d.CodigoTipo = prCodigoTipo;
    d.CodigoAux = prCodigoAux;
    d.ReferenciaFim = prReferenciaFim;
    d.CodAcConv = prCodAcConv;
    d.PagamentoADC = prPagamentoADC;
    d.Transferido = prTransferido;
    FObjDadosAuto.push_back(std::move(d));
}

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::EntregaObjDadosAuto(TComponent *prOwner) {
    // The list is emptied before the receiver runs, so an exception thrown by it cannot make the
    // next call hand over the same write-offs again.
    const TListaDadosBaixaAutomatica baixas = std::exchange(FObjDadosAuto, {});
    TReceptorBaixas receptor;
    {
        // Only the copy is made under the lock. A receiver that called SetReceptorBaixas or
        // TemReceptorBaixas while it was held would try to lock a non-recursive mutex twice.
        std::lock_guard<std::mutex> lock(mutex_);
        receptor = receptor_;
    }
    if (receptor && !baixas.empty())
        receptor(prOwner, baixas);
}

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::DescartaLote() {
    // A set without fields was never opened and has no rows to roll back.
    if (FieldCount() > 0)
        tabela::Rollback(*this);
    FObjDadosAuto.clear();
}

TReceptorBaixas TQRHF_EMP_TDADOSCALC_BAIXAMGR::SetReceptorBaixas(TReceptorBaixas prReceptor) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(receptor_, std::move(prReceptor));
}

bool TQRHF_EMP_TDADOSCALC_BAIXAMGR::TemReceptorBaixas() {
    // The answer holds only for this moment: EntregaObjDadosAuto reads the receiver again when it
    // hands over.
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(receptor_);
}

} // namespace folha
