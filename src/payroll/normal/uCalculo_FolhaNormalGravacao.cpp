// The end of an employee's normal payroll and its storage: the item detail rows, the decision on the
// split among service takers, the hand-over of the results to the record manager, and the batch
// commit, which writes the batch's rows and accounting entries in one transaction only when the
// accounting balances.
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uHistFNDBMGR.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {

//! The flags of a line travel as the stored texts "TRUE"/"FALSE".
std::string Texto(bool prFlag) { return prFlag ? "TRUE" : "FALSE"; }

//! Appends to the detail data set a line for a pay item, with the item's register columns.
class TLinhaDetalhe {
public:
    TLinhaDetalhe(TDAOFactory &prDetalhe, const TVerbaCalc &prVerba, int prEmp, int prCol, int prRef,
                  bool prRefHorasEmp)
        : d_(prDetalhe) {
        d_.Append();
        d_.FN("BDCODEMP") = Variant(prEmp);
        d_.FN("BDCODCOL") = Variant(prCol);
        d_.FN("BDREFFN") = Variant(prRef);
        d_.FN("BDCODVER") = Variant(prVerba.wVerba);
        d_.FN("BDDESCVER") = Variant(prVerba.GetDescVer());
        d_.FN("BDDESCREDVER") = Variant(prVerba.GetDescRedVer());
        d_.FN("BDTIPOCODVER") = Variant(prVerba.GetTipoCodVer());
        d_.FN("BDTIPOREFVER") = Variant(int(prVerba.GetTipoRefVer()));
        d_.FN("BDCLAVER") = Variant(prVerba.Dados().ClaVer);
        d_.FN("BDREFHOREMP") = Variant(prRefHorasEmp);
        d_.FN("BDIGNREFAV") = Variant(Texto(prVerba.wIgFormRefAux));
        d_.FN("BDIGNREFV") = Variant(Texto(prVerba.wIgFormRef));
        d_.FN("BDIGNVALV") = Variant(Texto(prVerba.wIgFormVal));
        d_.FN("BDINSSVER") = Variant(prVerba.GetINSSVer());
        d_.FN("BDFGTSVER") = Variant(prVerba.GetFGTSVer());
        d_.FN("BDIRVER") = Variant(int(prVerba.GetIRVer()));
        d_.FN("BDRAISVER") = Variant(prVerba.GetRAISVer());
        d_.FN("BDBASESFVER") = Variant(prVerba.GetBaseSFVer());
        d_.FN("BDPISVER") = Variant(prVerba.GetPISVer());
        d_.FN("BDFORMREFAUXVER") = Variant(prVerba.GetFormRefAuxVer());
        d_.FN("BDFORMREFVER") = Variant(prVerba.GetFormRefVer());
        d_.FN("BDFORMVALVER") = Variant(prVerba.GetFormValVer());
        d_.FN("BDORDEMVER") = Variant(prVerba.GetOrdemVerba());
        d_.FN("BDORDEM") = Variant(0);
    }
    TLinhaDetalhe &Set(const char *prCampo, const Variant &prValor) {
        d_.FN(prCampo) = prValor;
        return *this;
    }
    void Post() { d_.Post(); }

private:
    TDAOFactory &d_;
};

//! Frees a list of statements and copies its lines into another.
void Junta(TListaScript &prDestino, std::unique_ptr<TListaScript> prOrigem) {
    if (prOrigem)
        prDestino.AddAll(*prOrigem);
}

} // namespace

// --- detail rows ------------------------------------------------------------------------------------

void TCalculo_FolhaNormal::MontaStruDetalhe() {
    FDAODetalhe = std::make_unique<TDAOFactory>(nullptr, "", "FDAODetalhe", "");
    TDAOFactory &d = *FDAODetalhe;
    const struct {
        const char *nome;
        VarType tipo;
        int tamanho;
    } campos[] = {{"BDITEM", VarType::Integer, 0},       {"BDCODCONTTI", VarType::Integer, 0},
                  {"BDORDEM", VarType::Integer, 0},      {"BDCODEMP", VarType::Integer, 0},
                  {"BDCODCOL", VarType::Integer, 0},     {"BDREFFN", VarType::Integer, 0},
                  {"BDCODVER", VarType::Integer, 0},     {"BDDESCVER", VarType::Text, 70},
                  {"BDDESCREDVER", VarType::Text, 40},   {"BDTIPOCODVER", VarType::Integer, 0},
                  {"BDTIPOREFVER", VarType::Integer, 0}, {"BDCLAVER", VarType::Text, 20},
                  {"BDREFHOREMP", VarType::Boolean, 0},  {"BDREFV", VarType::Real, 0},
                  {"BDREFAUXV", VarType::Real, 0},       {"BDVALV", VarType::Real, 0},
                  {"BDIGNREFAV", VarType::Text, 5},      {"BDIGNREFV", VarType::Text, 5},
                  {"BDIGNVALV", VarType::Text, 5},       {"BDINSSVER", VarType::Integer, 0},
                  {"BDFGTSVER", VarType::Integer, 0},    {"BDIRVER", VarType::Integer, 0},
                  {"BDRAISVER", VarType::Boolean, 0},    {"BDBASESFVER", VarType::Integer, 0},
                  {"BDPISVER", VarType::Boolean, 0},     {"BDFORMREFAUXVER", VarType::Text, 1000},
                  {"BDFORMREFVER", VarType::Text, 1000}, {"BDFORMVALVER", VarType::Text, 1000},
                  {"BDORDEMVER", VarType::Integer, 0},   {"BDDETALHE", VarType::Text, 255},
                  {"BDTIPODET", VarType::Integer, 0},    {"BDORDEMDETALHE", VarType::Integer, 0},
                  {"BDINFAUX", VarType::Text, 200},      {"BDNIVELDET", VarType::Integer, 0}};
    for (const auto &c : campos)
        d.AddFieldDef(c.nome, c.tipo, c.tamanho);
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TCalculo_FolhaNormal::AfterCalcula(bool prContinuaCalculo) {
    if (!FDAODetalhe)
        MontaStruDetalhe();
    if (!FVerbasAux)
        FVerbasAux = std::make_unique<TVerbasCalc>(nullptr, FDAOVerbaEmp);
    FVerbasAux->Clear();
    const int emp = GetCODEMP(), col = GetCODCOL();
    const bool refHorasEmp = false;
    int linha = 0;
    if (prContinuaCalculo)
        LimpaVerbasZeradas();

    // The employee paid per service taker is stored by the split, with its own detail rows.
    if (FRateio && FRateio->ExisteRateiro(emp, col, FReferencia)) {
        SetRateioFolhaTomador(this);
        TCalculo::AfterCalcula(prContinuaCalculo);
        return;
    }
    SetRateioFolhaTomador(nullptr);

    // Alimony per dependant: one line per beneficiary of each alimony item the payroll pays.
    ++linha;
    if (FListaDepPensao) {
        for (int i = 0; i < FListaDepPensao->Count(); ++i) {
            const TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(i);
            const TVerbaCalc *verba = FVerbas->GetVerba(lista.CodVer());
            if (!verba)
                continue;
            for (int j = 0; j < lista.Count(); ++j) {
                const TDependentesPensao &dep = *lista.Items(j);
                TLinhaDetalhe(*FDAODetalhe, *verba, emp, col, FReferencia, refHorasEmp)
                    .Set("BDITEM", Variant(linha))
                    .Set("BDORDEM", Variant(dep.FCodDpn))
                    .Set("BDREFV", Variant(dep.FRefer.ToDouble()))
                    .Set("BDREFAUXV", Variant(dep.FRefAux.ToDouble()))
                    .Set("BDVALV", Variant(dep.FValor.ToDouble()))
                    .Set("BDDETALHE", Variant("Dependente: " + dep.FNomeDep))
                    .Set("BDTIPODET", Variant(6))
                    .Set("BDORDEMDETALHE", Variant(dep.FCodDpn))
                    .Set("BDNIVELDET", Variant(1))
                    .Post();
                ++linha;
            }
        }
    }
    TCalculo::AfterCalcula(prContinuaCalculo);
}

// --- cost sharing -----------------------------------------------------------------------------------

void TCalculo_FolhaNormal::SetRateioFolhaTomador(TCalculo *prCalculo) {
    if (!FVerificouPerAquisResc) {
        // A termination in the month hands its acquisition periods, interpreter and auxiliary items to
        // the per-taker calculations.
        if (FRateio && !GetContratoIntermitente() && (DemitidoNoMes() || ProjecaoAvisoNoMes()) && FLstPerAquisResc) {
            FRateio->FListPerAquisResc = FLstPerAquisResc;
            FRateio->FParserResc = GetIntCalc();
            FRateio->FReferenciaResc = FReferencia;
            FRateio->FVerbasAuxResc = FVerbasAux.get();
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
        TSQLMGR::Emprestimo q;
        q->CommandText("select H.BDSALBASEFN, V.BDCODVER, V.BDREFVFN, V.BDREFAUXVFN, V.BDVALVFN, V.BDORVERBAFN "
                       "from QRHF_EMP_TFOLHANORMAL H join QRHF_EMP_TVERBAFN V on (V.BDCODEMP = H.BDCODEMP and "
                       "V.BDCODCOL = H.BDCODCOL and V.BDREFFN = H.BDREFFN) "
                       "where H.BDCODEMP = ? and H.BDCODCOL = ? and H.BDREFFN = ?",
                       {Variant(prEmp), Variant(prCol), Variant(prRef)});
        if (!q->IsEmpty()) {
            Select_Calc(prOwner, prRef, "BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prCol),
                        nullptr, TParCalculo{}, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
            for (q->First(); !q->Eof(); q->Next()) {
                FSalApenasRateio = q->FN("BDSALBASEFN").AsCurrency();
                const Currency ref = q->FN("BDREFVFN").AsCurrency(), refAux = q->FN("BDREFAUXVFN").AsCurrency(),
                               valor = q->FN("BDVALVFN").AsCurrency();
                TVerbaCalc *v = FVerbas->AddVerba(q->FN("BDCODVER").AsInteger(), ref, valor, ref, valor, refAux,
                                                  TOrVerba(q->FN("BDORVERBAFN").AsInteger()), "");
                v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
            }
            SetRateioFolhaTomador(this);
            PostCalculo();
            CommitCalculo();
        }
    } catch (const std::exception &) {
        resultado = false;
    }
    FApenasRateio = false;
    FreeCalc();
    return resultado;
}

// --- storage ------------------------------------------------------------------------------------------

TResultadoFolhaNormal TCalculo_FolhaNormal::MontaResultado() {
    TResultadoFolhaNormal r;
    r.DataPrevisaoCalculo = GetDataPrevisaoCalculo();
    r.DemitidoNoMes = DemitidoNoMes();
    r.SalBaseDiaFolha = GetSalBaseDiaFolha_HoristaEsp(true);
    r.Detalhe = FDAODetalhe.get();
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return r;
    // INSS
    r.BaseINSS = ic->GetBaseINSS();
    r.AliqINSS = ic->GetAliqINSS();
    r.ValINSS = ic->GetValINSS();
    r.BaseINSSAP = ic->GetBaseINSSAP();
    r.ValorINSSAP = ic->GetValorINSSAP();
    r.BaseINSS13AP = ic->GetBaseINSS13AP();
    r.ValorINSS13AP = ic->GetValorINSS13AP();
    r.BaseINSS13 = ic->GetBaseINSS13();
    r.BINSS13Pago = ic->FBINSS13Pago;
    r.AliqINSS13 = ic->GetAliqINSS13();
    r.ValINSS13 = ic->GetValINSS13();
    r.BaseINSSFeFol = ic->GetBaseINSSFeFol();
    r.ValINSSFeFol = ic->GetValINSSFeFol();
    r.AliqINSSFeFol = ic->GetAliqINSSFeFol();
    r.BaseINSSCalcMV = ic->GetBaseMV();
    r.BaseINSSCalcMV13 = ic->GetbaseMV13();
    r.BINSSNMVNovo = ic->FBINSSNMVNovo;
    r.BINSS13MVNovo = ic->FBINSS13MVNovo;
    r.BaseMV = ic->GetBaseInssNMultVinc();
    r.ValMaiorRem = ic->GetValMaiorRem();
    // IRRF
    r.BaseIR = ic->GetBaseIR();
    r.AliqIR = ic->GetAliqIR();
    r.ValIR = ic->GetValIR();
    r.BaseIRFe = ic->GetBaseIRFeFol();
    r.ValIRFe = ic->GetValIRFeFol();
    r.BaseIR13 = ic->GetBaseIR13();
    r.BIR13Pago = ic->FBIR13Pago;
    r.AliqIR13 = ic->GetAliqIR13();
    r.ValIR13 = ic->GetValIR13();
    r.DepIrCalc = ic->GetDepIrCalc();
    r.ValorDescontoSimplificado = ic->FValorDescontoSimplificado;
    r.DiferencaDeducoes = ic->FDiferencaDeducoes;
    r.DiferencaDeducoesDecimo = ic->FDiferencaDeducoesDecimo;
    r.TipoDeducaoUtilizada = ic->FTipoDeducaoUtilizada;
    r.TipoDeducaoUtilizadaDecimo = ic->FTipoDeducaoUtilizadaDecimo;
    r.BaseIRBruta = ic->FRDadosIRDetalhado.BaseIRBruta;
    r.BaseIR13Bruta = ic->FRDadosIRDetalhado.BaseIR13Bruta;
    r.ValorIRBruto = ic->FRDadosIRDetalhado.ValorIRBruto;
    r.ValorIR13Bruto = ic->FRDadosIRDetalhado.ValorIR13Bruto;
    r.ValorRedutor = ic->FRDadosIRDetalhado.ValorRedutor;
    r.Valor13Redutor = ic->FRDadosIRDetalhado.Valor13Redutor;
    // FGTS
    r.BaseFGTS = ic->GetBaseFGTS();
    r.ValFGTS = ic->GetValFGTS();
    r.ValFGTSCS = ic->GetValFGTSCS();
    r.BaseFGTSFeFol = ic->GetBaseFGTSFeFol();
    r.ValFGTSFeFol = ic->GetValFGTSFeFol();
    r.ValFGTSFeInd = ic->GetValFGTSFeInd();
    r.BaseFGTS13 = ic->GetBaseFGTS13();
    r.ValFGTS13 = ic->GetValFGTS13();
    r.ValFGTSCS13 = ic->GetValFGTSCS13();
    r.ValFGTS13Ind = ic->GetValFGTS13Ind();
    r.BaseFGTSMensal_eSocial = ic->GetBaseFGTSMensal_eSocial();
    r.ValorFGTSMensal_eSocial = ic->GetValorFGTSMensal_eSocial();
    r.BASEFGTS13_eSocial = ic->GetBASEFGTS13_eSocial();
    r.ValorFGTS13_eSocial = ic->GetValorFGTS13_eSocial();
    r.BaseFGTSIndenizado_eSocial = ic->GetBaseFGTSIndenizado_eSocial();
    r.ValorFGTSIndenizado_eSocial = ic->GetValorFGTSIndenizado_eSocial();
    // PIS, family allowance, maternity, other bases
    r.BaseFNPIS = ic->GetBaseFNPIS();
    r.BaseFEPIS = ic->GetBaseFEPIS();
    r.Base13PIS = ic->GetBase13PIS();
    r.BaseSF = ic->GetBaseSF();
    r.ValorSFVerba = ic->GetValorSFVerba();
    r.BaseMaternidade = ic->BaseMaternidade();
    r.BaseMaternidadeFN = ic->BaseMaternidadeFN();
    r.BaseMaternidade13FN = ic->BaseMaternidade13FN();
    r.BaseHE = ic->GetBaseHE();
    r.Liquido = ic->GetLiquido();
    for (int m = 0; m < 12; ++m)
        r.Direito13PBM[size_t(m)] = ic->GetDireito13PBM(m + 1);
    return r;
}

void TCalculo_FolhaNormal::PrepareGravacao() {
    // The normal payroll writes its accounting entries with the batch's rows.
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (!FDAODetalhe)
        MontaStruDetalhe();
    if (!FRateio)
        FRateio = std::make_unique<TRateioFolhaTomador>();
    if (FDAOFolhaNormalGravacao)
        FDAOFolhaNormalGravacao->PrepareGravacao();
    if (FDAOHistFN)
        FDAOHistFN->PrepareGravacao();
    if (FDAOHistFT)
        FDAOHistFT->PrepareGravacao();
    if (FDAoValoresSegDesemprego)
        FDAoValoresSegDesemprego->PrepareGravacao();
    FRateio->PrepareGravacao();
    PrepareGravacaoComp13();
}

void TCalculo_FolhaNormal::PostCalculo() {
    if (FRateio && FRateio->TemRateio()) {
        // Paid per service taker: the split stores one taker payroll per taker.
        FTemTomadores = true;
        FRateio->FInconsistencias = FInconsistencias;
        FRateio->SetContabilizacao(FContabilizacao.get());
        FRateio->PostCalculo();
    } else {
        FTemColaboradores = true;
        FDAOFolhaNormalGravacao->SetContabiliza(FContabilizacao.get());
        if (FRateio)
            FRateio->SetContabilizacao(FContabilizacao.get());
        FDAOFolhaNormalGravacao->FInconsistencias = FInconsistencias;
        FDAOFolhaNormalGravacao->PostFolhaNormal(this, MontaResultado());
    }
    GravaSeguroDesemprego();
}

void TCalculo_FolhaNormal::CommitCalculo() {
    if (!FDAOFolhaNormalGravacao)
        return;
    const bool ok13 = ContabilizacaoComp13OK();
    if (FContabilizacao->Debito_Credito_OK(false) && ok13) {
        TListaScript lista;
        if (FTemColaboradores) {
            Junta(lista, FDAOFolhaNormalGravacao->CommitFolhaNormalScript());
            if (FDAOHistFN)
                Junta(lista, FDAOHistFN->GetInsertListaScript({}));
        }
        if (FTemTomadores) {
            if (FRateio)
                Junta(lista, FRateio->CommitCalculoScript());
            if (FDAOHistFT)
                Junta(lista, FDAOHistFT->GetInsertListaScript({}));
        }
        if (FDAoValoresSegDesemprego)
            Junta(lista, FDAoValoresSegDesemprego->GetInsertListaScript({"BDCODEMP", "BDCODCOL", "BDREFFN"}));
        if (FDaoMediasPagas)
            Junta(lista, FDaoMediasPagas->GetInsertListaScript({}));
        Junta(lista, ScriptGravaComp13());
        // The text of a large batch is built only when the diagnostic saver keeps it.
        if (GetPastaSalvaTexto())
            SalvaTextoArquivoProjeto("ContabGeralFolha.sql", lista.Text());
        try {
            FContabilizacao->Contabilizar(lista);
        } catch (...) {
            // Nothing of the batch was written: its rows and postings are dropped with it.
            RollbackCalculo();
            throw;
        }
        RollbackCalculo();
    } else {
        DlgWarOk("O valor para contabilização não confere.\rDébito: " + FContabilizacao->FValor_Debito.ToString(2) +
                     "\rCrédito: " + FContabilizacao->FValor_Credito.ToString(2),
                 0);
        RollbackCalculo();
    }
}

void TCalculo_FolhaNormal::RollbackCalculo() {
    if (FTemColaboradores && FDAOFolhaNormalGravacao)
        FDAOFolhaNormalGravacao->RollbackFolhaNormal();
    if (FTemColaboradores && FDAOHistFN)
        tabela::Rollback(*FDAOHistFN);
    if (FTemTomadores && FRateio)
        FRateio->RollbackCalculo();
    if (FTemTomadores && FDAOHistFT)
        tabela::Rollback(*FDAOHistFT);
    if (FDAoValoresSegDesemprego) {
        tabela::Rollback(*FDAoValoresSegDesemprego);
        FDAoValoresSegDesemprego->PrepareGravacao();
    }
    if (FDaoMediasPagas) {
        tabela::Rollback(*FDaoMediasPagas);
        FDaoMediasPagas->CarregaEstruturaTabela("");
    }
    if (FDAODetalhe)
        MontaStruDetalhe();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
    FTemColaboradores = FTemTomadores = false;
    RollbackCalculoComp13();
}

// --- the nested 13th-salary complement (not nested in this kind yet) -----------------------------------

bool TCalculo_FolhaNormal::ContabilizacaoComp13OK() { return true; }

void TCalculo_FolhaNormal::PrepareGravacaoComp13() {}

void TCalculo_FolhaNormal::RollbackCalculoComp13() {}

std::unique_ptr<TListaScript> TCalculo_FolhaNormal::ScriptGravaComp13() { return std::make_unique<TListaScript>(); }

} // namespace folha
