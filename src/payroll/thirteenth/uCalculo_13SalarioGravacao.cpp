// Storage of the 13th salary: the employee's result through its record manager, with the write-off
// row, the financial expense, the item details and the cost sharing; the batch written when its
// postings balance.
#include "payroll/thirteenth/uCalculo_13Salario.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

namespace folha {

// Collects the figures of the current employee for storage. Without a calculation engine it
// returns the default result, with no field filled in.
TResultado13Salario TCalculo_13Salario::MontaResultado() {
    TResultado13Salario r;
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return r;
    r.Liquido = ic->GetLiquido();
    r.LiquidoAd13 = ic->GetLiquidoAd13Salario();
    // The division by 10000 and the cast keep only whole months: a raw value of 75000 gives 7.
    r.MesesTrab = int(ic->GetMeses13().Raw() / 10000);
    r.BaseIR13 = ic->GetBaseIR13();
    r.AliqIR13 = ic->GetAliqIR13();
    r.ValIR13 = ic->GetValIR13();
    r.DepIrCalc = ic->GetDepIrCalc13();
    r.BaseINSS13 = ic->GetBaseINSS13();
    r.AliqINSS13 = ic->GetAliqINSS13();
    r.ValINSS13 = ic->GetValINSS13();
    r.BaseFGTS13 = ic->GetBaseFGTS13();
    r.ValFGTS13 = ic->GetValFGTS13();
    r.ValFGTSCS13 = ic->GetValFGTSCS13();
    r.ValRais = ic->GetValRais();
    r.BasePIS = ic->GetBase13PIS();
    r.EstouroProvento = ic->GetEstouroProvento();
    r.BaseMaternidade = ic->BaseMaternidade();
    r.Proventos = ic->GetProventos();
    r.Descontos = ic->GetDescontos();
    r.TipoDeducaoUtilizada = ic->FTipoDeducaoUtilizada;
    // A negative value, which the engine can hold here, is stored as 0.
    r.TipoDeducaoUtilizadaDecimo = ic->FTipoDeducaoUtilizadaDecimo < 0 ? 0 : ic->FTipoDeducaoUtilizadaDecimo;
    r.ValorDescontoSimplificado = ic->FValorDescontoSimplificado;
    r.DiferencaDeducoes = ic->FDiferencaDeducoesDecimo;
    r.BaseIR13Bruta = ic->FRDadosIRDetalhado.BaseIR13Bruta;
    r.ValorIR13Bruto = ic->FRDadosIRDetalhado.ValorIR13Bruto;
    r.Valor13Redutor = ic->FRDadosIRDetalhado.Valor13Redutor;
    r.SalBase = GetSalBaseDiaFolha_HoristaEsp(true);
    // Months run from 1 to 12 and the array from 0 to 11, so January goes to position 0.
    for (int mes = 1; mes <= 12; ++mes)
        r.Direito13PBM[size_t(mes - 1)] = ic->GetDireito13PBM(mes);
    r.FolhaAutomatica = FOrigemCalculo != 0 && FOrigemCalculo != 201;
    return r;
}

void TCalculo_13Salario::PrepareGravacao() {
    // The 13th salary writes its accounting entries with the batch's rows.
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (FDAO13SalGravacao)
        FDAO13SalGravacao->PrepareGravacao();
}

// Adds the current employee to the batch; nothing is final until CommitCalculo. FDAO13SalGravacao
// must exist, as it is used without a test. The inconsistency list and the accounting object are
// handed over first because the post that follows works with them.
void TCalculo_13Salario::PostCalculo() {
    T13SalarioMGR &g = *FDAO13SalGravacao;
    g.FInconsistencias = FInconsistencias;
    g.SetContabiliza(FContabilizacao.get());
    // An employee refused at storage leaves no write-off, expense or detail either.
    if (!g.Post13Salario(this, MontaResultado()) || !FDAOBaixaAux)
        return;
    TIntCalc *ic = GetIntCalc();
    const Currency liquido = ic ? ic->GetLiquido() : Currency();
    // The write-off row is added even for a net of 0, while the expense below needs a positive
    // one. The 2 marks the 13th salary here; the advance passes 3.
    FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), FReferencia, 2, liquido);
    RegistraBaixaAutomatica(*this, *FDAOBaixaAux, g.GetCodPlanoOnline(*this), "bdCRED13");
    if (liquido > Currency()) {
        TDadosProcessoConciliado d;
        d.TipoProcesso = 11;
        d.CodEmp = GetCODEMP();
        d.DataEmissao = WP_DATA_ATUAL();
        d.DataVencimento = GetDataPagamento();
        d.RefInicial = d.RefFinal = FReferencia;
        d.Valor = liquido;
        d.CodCol = GetCODCOL();
        d.GeraDespesa = true;
        // The expense waits in FDespesasLote, so a rollback can still drop it before it reaches
        // the financial module.
        FDespesasLote.push_back(d);
    }
    // Rebuilds FDAODetalhe for this employee, so it has to come before GravaRegistrosDet, which
    // sends those lines to the batch.
    CalcularRateio();
    // Every employee of the batch keeps his own detail lines.
    GravaRegistrosDet(false);
}

// Closes the batch: checks the postings, gathers all statements in one list, runs it through the
// accounting object and then delivers the expenses. FContabilizacao must exist whenever the
// storage manager does.
void TCalculo_13Salario::CommitCalculo() {
    if (!FDAO13SalGravacao)
        return;
    // If debits and credits differ, the user sees both totals, the whole batch is dropped and
    // nothing is written.
    if (!FContabilizacao->Debito_Credito_OK(false)) {
        DlgWarOk("O valor para contabilização não confere.\rDébito: " + FContabilizacao->FValor_Debito.ToString(2) +
                     "\rCrédito: " + FContabilizacao->FValor_Credito.ToString(2),
                 0);
        RollbackCalculo();
        return;
    }
    std::unique_ptr<TListaScript> lista = FDAO13SalGravacao->Commit13SalarioScript();
    // The cost sharing of every employee the batch stores.
    if (FRateio)
        FRateio->CalculaRateio("", "", 0, FReferencia, *lista);
    // The cost-sharing statements were added above and count here too. The write-off rows join
    // only a list that already has something to write, so they never go out alone.
    if (lista->Count() > 0) {
        if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
            lista->AddAll(*FDAOBaixaAux->GetInsertListaScript({}));
        FContabilizacao->FTipoFol = "QRHF_EMP_T13SAL";
        try {
            FContabilizacao->Contabilizar(*lista);
        } catch (...) {
            // Nothing of the batch was written: its rows, postings and expenses are dropped with it.
            RollbackCalculo();
            // Passed on so that the caller learns of the failure; the expenses below are then not
            // delivered.
            throw;
        }
    }
    EntregaLoteAoFinanceiro(this, FDespesasLote, FListaProcessoConciliado, FDAOBaixaAux.get(),
                            [this] { RollbackCalculo(); });
}

TTotaisLote TCalculo_13Salario::TotaisDoLote() const {
    return FDAO13SalGravacao ? FDAO13SalGravacao->TotaisDoLote() : TTotaisLote{};
}

// Empties everything the batch has gathered, together. Anything left behind, such as an expense,
// would go out with the next batch. The checks for null allow a call at any stage of the run.
void TCalculo_13Salario::RollbackCalculo() {
    if (FDAO13SalGravacao)
        FDAO13SalGravacao->Rollback13Salario();
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    if (FRateio)
        FRateio->Limpa();
    FDespesasLote.clear();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
}

void TCalculo_13Salario::InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }

// Takes ownership of the list; one set earlier is destroyed.
void TCalculo_13Salario::SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> prLista) {
    FListaProcessoConciliado = std::move(prLista);
}

// Only builds the statement and leaves running it to the caller. The engine's variables are
// initialised before the monthly rights are read; without an engine all twelve months become
// 'FALSE'.
std::string TCalculo_13Salario::GetUpdateProporcPBM() {
    TIntCalc *ic = GetIntCalc();
    if (ic)
        ic->IniciaVariaveis();
    // The names complete the columns BDJAN to BDDEZ and must stay in calendar order, since the
    // month number picks them.
    static const char *const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    std::string sql = "update QRHF_EMP_T13SAL set ";
    for (int mes = 1; mes <= 12; ++mes)
        sql += std::string(mes > 1 ? "," : "") + "BD" + meses[mes - 1] + " = " +
               (ic && ic->GetDireito13PBM(mes) ? "'TRUE'" : "'FALSE'");
    // The reference is year and month, so 202412 / 100 gives 2024: the update reaches the
    // employee's rows of the whole year.
    return sql + " where BDCODEMP = " + std::to_string(GetCODEMP()) + " AND BDCODCOL = " + std::to_string(GetCODCOL()) +
           " and bdano13 = " + std::to_string(FReferencia / 100);
}

} // namespace folha
