// The complementary payroll's storage: its write sets, the result it stores beside the month's normal
// payroll, the commit and rollback, and the split among service takers.
#include "payroll/complementary/uCalculo_FolhaComplementar.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uRHF_COLCON_CALCMGR.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <set>

namespace folha {

TFolhaComplementarMGR &TCalculo_FolhaComplementar::DAOFolhaCompGravacao() {
    if (!FDAOFolhaComplementarGravacao) {
        FDAOFolhaComplementarGravacao.reset(TFolhaComplementarMGR::CreateMgrGravacao(nullptr));
        FDAOFolhaComplementarGravacao->PrepareGravacao();
    }
    return *FDAOFolhaComplementarGravacao;
}

void TCalculo_FolhaComplementar::PrepareGravacao() {
    if (!FExecutaPrepareGravacao)
        return;
    TCalculo_FolhaNormal::PrepareGravacao();
    if (FDAOFolhaComplementarGravacao)
        FDAOFolhaComplementarGravacao->PrepareGravacao();
}

TResultadoFolhaComplementar TCalculo_FolhaComplementar::MontaResultadoComplementar() {
    TResultadoFolhaComplementar r;
    r.Calculo = MontaResultado();
    // The vacation IR of the record is the one this payroll itself withholds (its vacation IR role item),
    // not the tax of a vacation paid in the month, which the vacation's own receipt withheld and the
    // month's payrolls already report.
    if (TIntCalc *ic = GetIntCalc()) {
        r.Calculo.BaseIRFe = ic->GetBaseIRFe();
        r.Calculo.ValIRFe = ic->GetValIRFe();
    }
    r.RefFolhaNormal = GetRefFolhaNormal();
    r.DataPagFolhaComp = FDataPagFolhaComp;
    r.DataPagFolhaCompIni = FDataPagFolhaCompIni;
    r.TipoFolhaComp = FTipoFolhaComp;
    r.CodigoAcConv = FCodigoAcConv;
    r.RefVincFN = FRefVincFN;
    r.DataGRRFFC = FDataGRRFFC;
    r.TipoProcesso = FTipoProcesso;
    r.NumeroProcesso = FNumeroProcesso;
    r.DescricaoRRA = FDescricaoRRA;
    r.TotalDespJud = FTotalDespJud;
    r.BaseIRN = FBaseIRN;
    r.BaseIR13 = FBaseIR13;
    r.BaseSF = FBaseSF;
    r.ValorSF = FValorSF;
    r.ProjecaoAvisoNoMes = ProjecaoAvisoNoMes();
    // The bases of the difference: the items (each already its difference) with the incidence.
    for (const auto &v : *FVerbas) {
        if (v->ClaVer("9.010"))
            continue;
        const Currency valor = v->GetSomaValor();
        if (v->GetINSSVer() == 1)
            r.SomaVerbasINSSN += valor;
        else if (v->GetINSSVer() == 3)
            r.SomaVerbasINSS13 += valor;
    }
    for (Currency *c : {&r.SomaVerbasINSSN, &r.SomaVerbasINSS13})
        if (*c < Currency())
            *c = Currency();
    r.SomaVerbasIRN = SomaVerbasIRN(r.Calculo.TipoDeducaoUtilizada == 1);
    r.SomaVerbasIR13 = SomaVerbasIR13();
    // The posting of a termination in the month.
    r.DataRescisao = GetDataRescisao();
    r.Classe = GetClasse();
    r.PlanoCC = GetPlanoCentrosDeCustos();
    r.Transferido = r.Calculo.DemitidoNoMes && GetTransferencia() != 0;
    return r;
}

void TCalculo_FolhaComplementar::CommitCalculo() {
    if (!LoteConfere()) {
        DlgWarOk("O valor para contabilização não confere.\rFuncionário : " + std::to_string(GetCODCOL()) + " - " +
                     GetNOMCOL() + ".\rDébito: " + FContabilizacao->FValor_Debito.ToString(2) +
                     ".\rCrédito: " + FContabilizacao->FValor_Credito.ToString(2) + ".\rA folha não será gravada.",
                 0);
        RollbackCalculo();
        return;
    }
    TListaScript lista;
    if (FTemColaboradores && FDAOFolhaComplementarGravacao)
        lista.AddAll(*FDAOFolhaComplementarGravacao->CommitFolhaComplementarScript());
    if (FTemTomadores && FRateio)
        lista.AddAll(*FRateio->CommitCalculoScript());
    // The write-off rows after the payrolls: replacing a payroll deletes the row it had.
    if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
        lista.AddAll(*FDAOBaixaAux->GetInsertListaScript({}));
    // The IR detail of a grouped payment: a payment calculated again replaces its rows.
    if (FDaoDelhamentoIR && FDaoDelhamentoIR->FindField("BDCODEMP") >= 0)
        lista.AddAll(*FDaoDelhamentoIR->GetInsertListaScript({TQRHF_CALC_IR_DETALHAMENTOMGR::Chave}));
    if (GetPastaSalvaTexto())
        SalvaTextoArquivoProjeto("ContabGeralFolhaComplementar.sql", lista.Text());
    try {
        FContabilizacao->Contabilizar(lista);
    } catch (...) {
        // Nothing of the batch was written: its rows and postings are dropped with it.
        RollbackCalculo();
        throw;
    }
    // Written: the automatic write-offs go to the financial module, then the write sets and the postings
    // start empty for the next batch.
    if (FDaoDelhamentoIR && FDaoDelhamentoIR->FindField("BDCODEMP") >= 0)
        FDaoDelhamentoIR->EsvaziaLinhas();
    std::vector<TDadosProcessoConciliado> semDespesas;
    EntregaLoteAoFinanceiro(this, semDespesas, FListaProcessoConciliado, FDAOBaixaAux.get(),
                            [this] { RollbackCalculo(); });
}

void TCalculo_FolhaComplementar::pCriaObjRateio() { FRateio = TRateioFolhaTomadorComplementar::CreateMgr(nullptr); }

bool TCalculo_FolhaComplementar::ExecuteApenasRateio(TComponent *prOwner, TDAOFactory &prLinhas) {
    bool resultado = true;
    FApenasRateio = true;
    int emp = 0, col = 0, ref = 0, chave = -1;
    const auto inteiro = [&](const char *coluna) {
        return prLinhas.FindField(coluna) >= 0 ? prLinhas.FN(coluna).AsInteger() : 0;
    };
    // The payroll gathered so far is split and stored again: its rows stored plainly or per taker under the
    // same month and payment date give way to the new shares, with their postings.
    const auto termina = [&] {
        try {
            First();
            if (Eof())
                throw EDadosInvalidos("o contrato não está na seleção do mês");
            PosicionaTabelas();
            if (TIntCalc *interpretador = GetIntCalc())
                interpretador->Instruction_01_InicializaVariaveis();
            DAOFolhaCompGravacao().ExcluiFolhaComp(this, MontaResultadoComplementar());
            FTemColaboradores = true;
            SetRateioFolhaTomador(this);
            PostCalculo();
            const bool gravou = FColaboradorGravado && LoteConfere();
            if (gravou)
                CommitCalculo();
            else
                RollbackCalculo();
            resultado = resultado && gravou;
        } catch (const std::exception &e) {
            resultado = false;
            RollbackCalculo();
            if (FInconsistencias)
                FInconsistencias->Add_Erro(
                    "Rateio da folha complementar de " + std::to_string(ref) + " paga em " + std::to_string(chave) +
                        " não refeito: " + e.what(),
                    TCategoriaInconsistencia{"Empresa: " + std::to_string(emp), "Colaborador: " + std::to_string(col)});
        }
        FreeCalc();
    };
    for (prLinhas.First(); !prLinhas.Eof(); prLinhas.Next()) {
        const int e = inteiro("BDCODEMP"), c = inteiro("BDCODCOL"), r = inteiro("BDREFTOMADOR"),
                  fc = inteiro("BDREFFC");
        if (fc != chave || e != emp || c != col || r != ref) {
            if (chave != -1)
                termina();
            emp = e, col = c, ref = r, chave = fc;
            FSalApenasRateio = prLinhas.FN("BDSALBASEFC").AsCurrency();
            FRefFolhaNormal = ref;
            FTipoFolhaComp = inteiro("BDCODTIPOFC");
            FDataGRRFFC =
                prLinhas.FindField("BDDATAGRRFFC") >= 0 ? prLinhas.FN("BDDATAGRRFFC").AsDateTime() : TDateTime();
            FCodigoAcConv = inteiro("BDCODACCONV");
            FRefVincFN = inteiro("BDREFVINCFN");
            FRefFolhaComp = chave;
            FDataPagFolhaComp = TDateTime::EncodeDate(chave / 10000, chave / 100 % 100, chave % 100);
            FSemDiferenca = FAdicVerbasFN = false;
            FReferencia = ref;
            Select_Calc(prOwner, ref, "BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col), nullptr,
                        TParCalculo{}, PrimeiroDiaMes(ref), UltimoDiaMes(ref));
        }
        if (!FVerbas)
            continue;
        // The stored item as it stands: nothing is calculated again.
        const Currency refV = prLinhas.FN("BDREFVFC").AsCurrency(), refAux = prLinhas.FN("BDREFAUXVFC").AsCurrency(),
                       valor = prLinhas.FN("BDVALVFC").AsCurrency();
        TVerbaCalc *v =
            FVerbas->AddVerba(prLinhas.FN("BDCODVER").AsInteger(), refV, valor, refV, valor, refAux, TOrVerba(), "");
        if (v)
            v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
    }
    if (chave != -1)
        termina();
    FApenasRateio = false;
    return resultado;
}

void TCalculo_FolhaComplementar::RollbackCalculo() {
    if (FDAOFolhaComplementarGravacao)
        FDAOFolhaComplementarGravacao->RollbackFolhaComplementar();
    if (FDaoDelhamentoIR && FDaoDelhamentoIR->FindField("BDCODEMP") >= 0)
        FDaoDelhamentoIR->EsvaziaLinhas();
    TCalculo_FolhaNormal::RollbackCalculo();
}

void TCalculo_FolhaComplementar::ClearVerbasAntes() {
    FListaVerbasFora.clear();
    FValorIRListaFora = FValorIRListaFora13 = Currency();
}

} // namespace folha
