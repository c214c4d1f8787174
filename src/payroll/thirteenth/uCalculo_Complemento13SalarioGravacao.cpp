// The 13th-salary complement's storage: the employee's result handed to its record manager, the
// write-off and the financial expense of a complement paid on its own, and the batch written alone or
// handed to the December normal payroll that nests it.
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

namespace folha {

TContabilizacaoMGR *TCalculo_Complemento13Salario::Contabilizacao() const {
    return FContabilizacaoPelaFN ? FContabilizacaoPelaFN : FContabilizacao.get();
}

TResultado13Salario TCalculo_Complemento13Salario::MontaResultado() {
    TResultado13Salario r;
    TIntCalc *i = GetIntCalc();
    if (!i)
        return r;
    r.Liquido = i->GetLiquido();
    r.LiquidoAd13 = i->GetLiquidoAd13Salario();
    r.BaseIR13 = i->GetBaseIR13();
    r.ValIR13 = i->GetValIR13();
    r.AliqIR = i->GetAliqIR();
    r.BaseINSS13 = i->GetBaseINSS13();
    r.ValINSS13 = i->GetValINSS13();
    r.AliqINSS = i->GetAliqINSS();
    r.BaseFGTS13 = i->GetBaseFGTS13();
    r.ValFGTS13 = i->GetValFGTS13();
    r.ValFGTSCS13 = i->GetValFGTSCS13();
    r.ValRais = i->GetValRais();
    r.BasePIS = i->GetBasePIS();
    r.EstouroProvento = i->GetEstouroProvento();
    r.BaseMaternidade = i->BaseMaternidade();
    r.BaseSF = i->GetBaseSF();
    r.ValSF = i->GetValSF();
    r.Proventos = i->GetProventos();
    r.Descontos = i->GetDescontos();
    r.BaseMV13 = i->GetbaseMV13();
    r.ValorMV13 = i->GetValorMV13();
    r.BaseIR13Bruta = i->FRDadosIRDetalhado.BaseIR13Bruta;
    r.ValorIR13Bruto = i->FRDadosIRDetalhado.ValorIR13Bruto;
    r.Valor13Redutor = i->FRDadosIRDetalhado.Valor13Redutor;
    r.SalBase = GetSalBaseDiaFolha_HoristaEsp(true);
    for (int m = 1; m <= 12; ++m)
        r.Direito13PBM[size_t(m - 1)] = i->GetDireito13PBM(m);
    r.DataPrevisaoCalculo = GetDataPrevisaoCalculo();
    r.Ref13Salario = Ref13Salario();
    r.BINSS13Pago = FBaseINSS13;
    r.INSS13Pago = FValINSS13;
    r.PagoFN = FCalcFolhaNormal;
    return r;
}

void TCalculo_Complemento13Salario::PrepareGravacao() {
    // Alone, the complement writes its accounting entries with the batch's rows.
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (FDAOComp13SalGravacao)
        FDAOComp13SalGravacao->PrepareGravacao();
}

void TCalculo_Complemento13Salario::PostCalculo() {
    // The difference a complementary payroll pays is that payroll's; the complement keeps nothing of it.
    if (FDiferencaFC || !FDAOComp13SalGravacao)
        return;
    TContabilizacaoMGR *contabilizacao = Contabilizacao();
    TComp13SalMGR &g = *FDAOComp13SalGravacao;
    g.FInconsistencias = FInconsistencias;
    g.SetContabiliza(contabilizacao);
    const TResultado13Salario r = MontaResultado();
    // The record manager hooks its question into the manager it posts into: the outer payroll's is lent.
    std::function<bool()> deveExistir = contabilizacao->FDeveExistirContabilizacaoLote;
    const bool gravou = g.PostComp13Salario(this, r);
    if (FContabilizacaoPelaFN)
        FContabilizacaoPelaFN->FDeveExistirContabilizacaoLote = std::move(deveExistir);
    if (gravou) {
        if (!FContabilizacaoPelaFN)
            RegistraBaixaEDespesa();
        return;
    }
    if (FContabilizacaoPelaFN && r.Liquido > Currency() && FInconsistencias)
        FInconsistencias->Add_Erro("O valor para contabilização do complemento de 13º salário não confere. Débito: " +
                                   FContabilizacaoPelaFN->FValor_Debito_Lote.ToString(2) +
                                   ". Crédito: " + FContabilizacaoPelaFN->FValor_Credito_Lote.ToString(2));
}

void TCalculo_Complemento13Salario::RegistraBaixaEDespesa() {
    const Currency liquido = GetLiquido();
    if (FDAOBaixaAux) {
        FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), Ref13Salario(), 5, liquido);
        FDAOBaixaAux->Edit();
        FDAOBaixaAux->FN("BDREFCOMP").SetValue(Variant(FReferencia));
        FDAOBaixaAux->Post();
        RegistraBaixaAutomatica(*this, *FDAOBaixaAux, FDAOComp13SalGravacao->GetCodPlanoOnline(*this),
                                "bdcredcomp13");
    }
    // A complement not paid with the December payroll is an expense of its own for the financial module.
    if (liquido <= Currency())
        return;
    // The company's settings of the run, already loaded: no query per employee.
    TEmpCalc *emp = GetDAOEmp();
    if (emp && emp->SearchKeyRefEmp(GetCODEMP()) && emp->GetCalculaComp13())
        return;
    TDadosProcessoConciliado d;
    d.TipoProcesso = 13;
    d.CodEmp = GetCODEMP();
    d.DataEmissao = WP_DATA_ATUAL();
    d.DataVencimento = GetDataPagamento();
    d.RefInicial = d.RefFinal = FReferencia;
    d.Valor = liquido;
    d.CodCol = GetCODCOL();
    d.SetRefFN(FReferencia);
    d.GeraDespesa = true;
    if (!FListaProcessoConciliado)
        FListaProcessoConciliado = std::make_unique<TListaProcessoConciliado>();
    FListaProcessoConciliado->push_back(d);
}

std::unique_ptr<TListaScript> TCalculo_Complemento13Salario::ScriptDoLote() {
    std::unique_ptr<TListaScript> lista = FDAOComp13SalGravacao->CommitComp13SalarioScript();
    // A batch that holds only the deletion of an earlier complement is left as it is.
    if (lista->Count() <= 1)
        return std::make_unique<TListaScript>();
    if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
        lista->AddAll(*FDAOBaixaAux->GetInsertListaScript({}));
    return lista;
}

void TCalculo_Complemento13Salario::AvisaDesequilibrio(TContabilizacaoMGR &c) {
    DlgWarOk("O valor para contabilização não confere.\rDébito: " + c.FValor_Debito.ToString(2) +
                 "\rCrédito: " + c.FValor_Credito.ToString(2),
             0);
}

void TCalculo_Complemento13Salario::CommitCalculo() {
    if (!FDAOComp13SalGravacao)
        return;
    TContabilizacaoMGR &c = *Contabilizacao();
    if (!c.Debito_Credito_OK(false)) {
        AvisaDesequilibrio(c);
        RollbackCalculo();
        return;
    }
    const std::unique_ptr<TListaScript> lista = ScriptDoLote();
    if (lista->Count() == 0) {
        RollbackCalculo();
        return;
    }
    try {
        c.Contabilizar(*lista);
    } catch (...) {
        // Nothing of the batch was written: its rows, postings, expenses and write-offs go with it.
        RollbackCalculo();
        throw;
    }
    std::vector<TDadosProcessoConciliado> despesasDoLote; // the complement gathers its expenses in the list
    EntregaLoteAoFinanceiro(this, despesasDoLote, FListaProcessoConciliado, FDAOBaixaAux.get(),
                            [this] { RollbackCalculo(); });
}

std::unique_ptr<TListaScript> TCalculo_Complemento13Salario::CommitCalculoScript() {
    auto vazia = std::make_unique<TListaScript>();
    if (FDiferencaFC || !FDAOComp13SalGravacao) {
        RollbackCalculo();
        return vazia;
    }
    TContabilizacaoMGR &c = *Contabilizacao();
    if (!c.Debito_Credito_OK(false)) {
        AvisaDesequilibrio(c);
        RollbackCalculo();
        return vazia;
    }
    // Postings made into the outer payroll's manager are written by the outer payroll with its own
    // script: adding them here would post them twice. Only the postings of this calculation's own
    // manager (none when it posts through the payroll) go with its statements.
    std::unique_ptr<TListaScript> lista = ScriptDoLote();
    if (lista->Count() > 0 && FContabilizacao)
        lista = FContabilizacao->GetListaInsertContabilizacao(*lista);
    RollbackCalculo();
    return lista;
}

TTotaisLote TCalculo_Complemento13Salario::TotaisDoLote() const {
    return FDAOComp13SalGravacao ? FDAOComp13SalGravacao->TotaisDoLote() : TTotaisLote{};
}

void TCalculo_Complemento13Salario::RollbackCalculo() {
    if (FDAOComp13SalGravacao)
        FDAOComp13SalGravacao->RollbackComp13Salario();
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    // An expense goes to the financial module only with the complement it pays.
    FListaProcessoConciliado.reset();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
}

} // namespace folha
