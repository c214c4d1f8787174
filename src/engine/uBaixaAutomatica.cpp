/*
 * Links an employee's calculated net pay to its automatic write-off, then takes a finished batch
 * through accounting to the financial module. RegistraBaixaAutomatica adds one employee's
 * write-off to the set; GravaLoteContabilizado later checks the balance, gathers the batch's
 * lines, posts them and passes on to EntregaLoteAoFinanceiro. A refused balance, a failed posting
 * and a delivery each end in the caller's discard callback, so the next batch starts from empty
 * sets.
 */
#include "engine/uBaixaAutomatica.h"

#include "engine/uCalculo.h"
#include "engine/uCalculoContextoDB.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

#include <vector>

namespace folha {

bool RegistraBaixaAutomatica(TCalculo &calc, TQRHF_EMP_TDADOSCALC_BAIXAMGR &baixa, int prCodPlanoOnline,
                             const std::string &prColunaCredito, bool prTransferido, int prCodigoAux) {
    // BaixaAutomatica leaves the configuration on the company's row of the plan.
    const int chave = calc.BaixaAutomatica(prCodPlanoOnline);
    // The return comes before baixa is touched, so a kind without a setting leaves the write-off
    // set as it was.
    if (chave == 0)
        return false;
    TBAIXACALCAUTOMGR &conf = *calc.FDAOBaixaAutomatica;
    // A configuration without this column gives account 0 instead of a read of a missing field.
    const int contaCredito = conf.FindField(prColunaCredito) < 0 ? 0 : conf.FN(prColunaCredito).AsInteger();
    std::vector<TDadosBaixaCC> baixas;
    for (const TBaixaCC &b : calc.GetArrayListaBaixa())
        baixas.push_back(TDadosBaixaCC{b.Classificacao, b.CodPlanoOnline, b.Valor});
    baixa.SetContabilizacaoAux(calc.FContabilizacao.get());
    baixa.NovaObjDadosAuto(calc.FInconsistencias, prCodPlanoOnline, chave, contaCredito, calc.GetDataPagamento(),
                           calc.FReferencia, calc.GetDataRescisao(), calc.GetClasse(), calc.GetNOMCOL(), baixas, 0,
                           prCodigoAux, 0, 0, 0, prTransferido);
    return true;
}

void EntregaLoteAoFinanceiro(TComponent *prOwner, std::vector<TDadosProcessoConciliado> &prLote,
                             std::unique_ptr<TListaProcessoConciliado> &prLista, TQRHF_EMP_TDADOSCALC_BAIXAMGR *prBaixa,
                             const std::function<void()> &prEsvazia) {
    try {
        TProcessoConciliado::EntregaDespesasDoLote(prOwner, prLote, prLista);
        if (prBaixa)
            prBaixa->EntregaObjDadosAuto(prOwner);
    } catch (...) {
        prEsvazia();
        throw;
    }
    prEsvazia();
}

void GravaLoteContabilizado(TComponent *prOwner, TContabilizacaoMGR &prContabilizacao,
                            const std::function<void(TListaScript &)> &prLinhas, TQRHF_EMP_TDADOSCALC_BAIXAMGR *prBaixa,
                            std::vector<TDadosProcessoConciliado> &prLote,
                            std::unique_ptr<TListaProcessoConciliado> &prLista,
                            const std::function<void()> &prDescarta) {
    if (!prContabilizacao.Debito_Credito_OK(false)) {
        DlgWarOk("O valor para contabilização não confere.\rDébito: " +
                     ArredondaJOV(prContabilizacao.FValor_Debito, 2).ToString(2) +
                     "\rCrédito: " + ArredondaJOV(prContabilizacao.FValor_Credito, 2).ToString(2),
                 0);
        prDescarta();
        return;
    }
    TListaScript lista;
    prLinhas(lista);
    // A set with no columns was never prepared and has no inserts to give; otherwise its lines
    // join the same list and are written together with the batch.
    if (prBaixa && prBaixa->FieldCount() > 0)
        lista.AddAll(*prBaixa->GetInsertListaScript({}));
    try {
        prContabilizacao.Contabilizar(lista);
    } catch (...) {
        // Nothing of the batch was written: its rows, postings and expenses are dropped with it.
        prDescarta();
        throw;
    }
    // Reached after the posting succeeded; the discard callback now clears rows that are already
    // written.
    EntregaLoteAoFinanceiro(prOwner, prLote, prLista, prBaixa, prDescarta);
}

} // namespace folha
