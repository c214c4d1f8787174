#include "payroll/thirteenth/uCalculo_Ad13Salario.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>
#include <map>

namespace folha {

namespace ad13 {

//! How a configured row without an end month ends, by the run's proportion kind.
TFimDoAno13 FimDoAno13(TProporcAd13 prTipo) {
    switch (prTipo) {
    case TProporcAd13::pa13_AteMesAtual:
        return TFimDoAno13::MesDaReferencia;
    case TProporcAd13::pa13_Apos1701:
        return TFimDoAno13::MesDaReferenciaApos1701;
    default:
        return TFimDoAno13::Dezembro;
    }
}

//! The averages items of the 13th salary that leave the list when they come to 0.
bool MediaZerada(const TVerbaCalc &v) {
    return v.wValor.IsZero() && v.ClaVerNivelEm(3, {"4.001.2", "4.010.2", "4.410.2", "4.012.2", "4.016.2"});
}

} // namespace ad13

TCalculo_Ad13Salario::TCalculo_Ad13Salario(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_Ad13Salario::~TCalculo_Ad13Salario() = default;

// --- creation and context of a run ------------------------------------------------------------------

bool TCalculo_Ad13Salario::Inicializa() {
    TCalculo::Inicializa();
    FListaProcessoConciliado.reset();
    FDespesasLote.clear();
    return true;
}

void TCalculo_Ad13Salario::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FDAOAd13SalGravacao.reset(TAd13SalarioMGR::CreateMgrGravacao(nullptr));
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
    FCompetenciaAnterior = 0;
}

void TCalculo_Ad13Salario::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                              const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                              TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    FDAOAd13Sal.reset(TAd13SalarioMGR::CreateMgr(nullptr, false));
    FDAOAd13Sal->Select_Calc(prCodEmp, prCodCol, FReferencia);
    // The selection's advances of the year paid with a vacation, each employee's first.
    FPagosComFerias.clear();
    std::string onde;
    for (const std::string &condicao : {TFolhaNormalMGR::CondicaoCodigos(prCodEmp, "BDCODEMP"),
                                        TFolhaNormalMGR::CondicaoCodigos(prCodCol, "BDCODCOL")})
        if (!condicao.empty())
            onde += " and " + condicao;
    for (const auto &linha :
         ConexaoAtual()
             ->Query("select BDCODEMP, BDCODCOL, BDDATAPGTOA13 from QRHF_EMP_TA13SAL where BDANOA13 "
                     "= ? and BDCALCFERA13 = 'TRUE'" +
                         onde + " order by BDCODEMP, BDCODCOL, BDREFA13",
                     {Variant(FReferencia / 100)})
             .rows)
        FPagosComFerias.emplace(std::pair{linha[0].AsInteger(), linha[1].AsInteger()}, linha[2]);
    PrepareGravacao();
    FRecalcula = prFiltroCalc.wRecalcula;
    CarregaCCData(prCodEmp, prCodCol, prDatFim.IsNull() ? UltimoDiaMes(FReferencia) : prDatFim);
    FCamadas.Seleciona(prCodEmp, prCodCol, FReferencia / 100);
}

void TCalculo_Ad13Salario::FreeCalc() {
    TCalculo::FreeCalc();
    FDAOAd13Sal.reset();
    FPagosComFerias.clear();
    FCamadas.Libera();
}

// --- what the kind is --------------------------------------------------------------------------------

bool TCalculo_Ad13Salario::SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &,
                                               TDateTime &prDataFim, TDateTime &prDataIni) {
    prDataIni = PrimeiroDiaMes(IncReferencia(FReferencia, -24));
    prDataFim = TDateTime::EncodeDate(FReferencia / 100, 12, 31);
    return true;
}

TDateTime TCalculo_Ad13Salario::GetDataPagamento() {
    return DiaUtilAte13(*this, UltimoDiaMes(FReferencia), FDAOFeriados);
}

bool TCalculo_Ad13Salario::TemVerbasCongeladas() {
    return FDAOAd13Sal && FDAOAd13Sal->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), FReferencia);
}

// --- the advance's own items of the statutory roles ---------------------------------------------------

namespace ad13 {

//! The company's item of a classification for the current employee (0 when none).
int VerbaDaEmpresa(TCalculo &prCalc, const std::string &prClassificacao) {
    if (!prCalc.FDAOVerbaEmp || prCalc.Eof())
        return 0;
    return prCalc.FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(
        prCalc.GetCODEMP(), prCalc.GetTipoColaborador(), prCalc.GetClasse(), false, prClassificacao, 0,
        prCalc.GetContratoIntermitente(), prCalc.GetIsAulista());
}

//! The company rounds the advance of the 13th salary (its parameters of the reference).
bool ArredondaAd13(TCalculo &prCalc) {
    TEmpCalc *emp = prCalc.FDAOEMP;
    return emp && !prCalc.Eof() && emp->SearchKeyRefEmp(prCalc.GetCODEMP()) && emp->GetArredondaA13();
}

//! The advance of the year was paid with a vacation, at the employee's request (Lei 4.749/65 art. 2
//! §2): the year's advance is paid once, so the advance run leaves him out, saying why. prPagos holds
//! the selection's advances paid with a vacation, read with the selection.
bool PagoComFerias(TCalculo &prCalc, const std::map<std::pair<int, int>, Variant> &prPagos) {
    const int emp = prCalc.GetCODEMP(), col = prCalc.GetCODCOL();
    const auto pago = prPagos.find({emp, col});
    if (pago == prPagos.end())
        return false;
    if (prCalc.FInconsistencias) {
        const Variant &data = pago->second;
        const std::string e = std::to_string(emp), c = std::to_string(col);
        prCalc.FInconsistencias->Add_Informativo(
            "Empresa: " + e + ", Colaborador: " + c + " - " + prCalc.GetNOMCOL() +
                ": o adiantamento do 13º salário do ano foi pago com as férias" +
                (data.IsNull() ? std::string() : " em " + FormatDateTime("dd/mm/yyyy", data.AsDateTime())) +
                "; não entra no adiantamento do 13º salário.",
            TCategoriaInconsistencia{"Empresa: " + e, "Colaborador: " + c});
    }
    return true;
}

} // namespace ad13

int TCalculo_Ad13Salario::GetVerbaArredProv() {
    return ad13::ArredondaAd13(*this) ? ad13::VerbaDaEmpresa(*this, "9.001.0.3") : 0;
}

int TCalculo_Ad13Salario::GetVerbaArredDesc() {
    return ad13::ArredondaAd13(*this) ? ad13::VerbaDaEmpresa(*this, "9.001.1.3") : 0;
}

int TCalculo_Ad13Salario::GetVerbaEstouroProvento() { return ad13::VerbaDaEmpresa(*this, "9.002.0.2"); }

// --- pay-item assembly --------------------------------------------------------------------------------

void TCalculo_Ad13Salario::AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields,
                                          const std::vector<Variant> &prChave, TDAOFactory *prDAO,
                                          TVerbasCalc *&prVerbas, bool merge) {
    const TJanelaAno13 janela = TCamadasDoAno13::Janela(*this);
    AdicionaVerbasDoAno13(*this, prOrVerba, prIndexFields, prChave, prDAO, prVerbas, merge,
                          ad13::FimDoAno13(FTipoProporcAd13), &janela);
}

void TCalculo_Ad13Salario::MontaVerbas() {
    TCalculo::MontaVerbas();
    FCamadas.Adiciona(*this, ad13::FimDoAno13(FTipoProporcAd13));
}

// --- hooks ---------------------------------------------------------------------------------------------

void TCalculo_Ad13Salario::BeforeCalcula(bool &prContinua) {
    TCalculo::BeforeCalcula(prContinua);
    // Either kind of stored advance (regular or paid with a vacation) stops the employee, unless the run
    // was asked to calculate again; a new regular advance never replaces one paid with a vacation.
    // The advances of the selection were read with it: an employee is looked up there, not one at a time.
    const bool gravado =
        FDAOAd13Sal && GravadoNaPagina(*FDAOAd13Sal, GetCODEMP(), GetCODCOL(), FReferencia, "BDREFA13");
    prContinua = FRecalcula || !gravado;
    // An advance is paid on a 13th salary still due, which a termination already paid is not.
    if (prContinua && !gravado && RescisaoQuitou13(*this, "no adiantamento do 13º salário"))
        prContinua = false;
    // Nor is it paid again to one who took the year's advance with a vacation, in any month of the year,
    // not even when the run calculates again.
    if (prContinua && ad13::PagoComFerias(*this, FPagosComFerias))
        prContinua = false;
    if (prContinua && FMedias)
        FMedias->Calcula(TTiposCalculoPeriodo{TTipoCalculoPeriodo::tcpDecimoTerc});
}

void TCalculo_Ad13Salario::AfterCalcula(bool prContinua) {
    TCalculo::AfterCalcula(prContinua);
    if (FMedias)
        FMedias->Clear();
    if (!FVerbas)
        return;
    for (int i = FVerbas->Count() - 1; i >= 0; --i)
        if (ad13::MediaZerada(*FVerbas->GetItem(i)))
            FVerbas->Delete(i);
}

void TCalculo_Ad13Salario::BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::BeforeAddVerbasEspelho(prVerbas);
    VerificaVerbasNao(prVerbas, false);
}

void TCalculo_Ad13Salario::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    if (!prVerbas)
        return;
    // The advance pays only items of the 13th salary (first level 4): the month's items that the
    // layers and their mirrors bring leave the list, unless typed by hand. The role items (taxes,
    // rounding, overflow) come after this step.
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        if (v.ClaVerNivel(1) != "4" && !v.GetAlteradaManualmente())
            prVerbas->Delete(i);
    }
}

// --- storage -------------------------------------------------------------------------------------------

TResultado13Salario TCalculo_Ad13Salario::MontaResultado() {
    TResultado13Salario r;
    r.SalBase = GetSalBaseDiaFolha_HoristaEsp(true);
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return r;
    r.Liquido = ic->GetLiquido();
    r.LiquidoAd13 = ic->GetLiquidoAd13Salario();
    r.MesesTrab = int(ic->GetMeses13().Raw() / 10000);
    r.BaseIR13 = ic->GetBaseIR13();
    r.AliqIR13 = ic->GetAliqIR13();
    r.ValIR13 = ic->GetValIR13();
    r.DepIrCalc = ic->GetDepIrCalc();
    r.BaseFGTS13 = ic->GetBaseFGTS13();
    r.ValFGTS13 = ic->GetValFGTS13();
    r.ValFGTSCS13 = ic->GetValFGTSCS13();
    r.ValRais = ic->GetValRais();
    r.BasePIS = ic->GetBase13PIS();
    r.EstouroProvento = ic->GetEstouroProvento();
    r.BaseSF = ic->GetBaseSF();
    r.ValSF = ic->GetValSF();
    r.TipoDeducaoUtilizada = ic->FTipoDeducaoUtilizada;
    r.TipoDeducaoUtilizadaDecimo = ic->FTipoDeducaoUtilizadaDecimo;
    r.ValorDescontoSimplificado = ic->FValorDescontoSimplificado;
    r.DiferencaDeducoes = ic->FDiferencaDeducoes;
    r.BaseIR13Bruta = ic->FRDadosIRDetalhado.BaseIR13Bruta;
    r.ValorIR13Bruto = ic->FRDadosIRDetalhado.ValorIR13Bruto;
    r.Valor13Redutor = ic->FRDadosIRDetalhado.Valor13Redutor;
    return r;
}

void TCalculo_Ad13Salario::PrepareGravacao() {
    FCompetenciaAnterior = 0;
    // The advance writes its accounting entries with the batch's rows.
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (FDAOAd13SalGravacao)
        FDAOAd13SalGravacao->PrepareGravacao();
}

void TCalculo_Ad13Salario::PostCalculo() {
    if (!FDAOAd13SalGravacao)
        return;
    FDAOAd13SalGravacao->FInconsistencias = FInconsistencias;
    FDAOAd13SalGravacao->SetContabiliza(FContabilizacao.get());
    if (FDAOAd13SalGravacao->PostAd13Salario(this, MontaResultado(), false, FCompetenciaAnterior))
        GravaBaixaEDespesa();
}

void TCalculo_Ad13Salario::GravaBaixaEDespesa() {
    TIntCalc *ic = GetIntCalc();
    const Currency liquido = ic ? ic->GetLiquido() : Currency();
    if (FDAOBaixaAux) {
        FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), FReferencia, 3, liquido);
        RegistraBaixaAutomatica(*this, *FDAOBaixaAux, FDAOAd13SalGravacao->GetCodPlanoOnline(*this), "bdCREDad13");
    }
    if (liquido <= Currency())
        return;
    TDadosProcessoConciliado d;
    d.TipoProcesso = 12;
    d.CodEmp = GetCODEMP();
    d.DataEmissao = WP_DATA_ATUAL();
    d.DataVencimento = GetDataPagamento();
    d.RefInicial = d.RefFinal = FReferencia;
    d.Valor = liquido;
    d.CodCol = GetCODCOL();
    d.SetRefAd13(FReferencia);
    d.GeraDespesa = true;
    FDespesasLote.push_back(d);
}

void TCalculo_Ad13Salario::CommitCalculo() {
    if (!FDAOAd13SalGravacao)
        return;
    GravaLoteContabilizado(
        this, *FContabilizacao,
        [this](TListaScript &prLista) { prLista.AddAll(*FDAOAd13SalGravacao->CommitAd13SalarioScript()); },
        FDAOBaixaAux.get(), FDespesasLote, FListaProcessoConciliado, [this] { RollbackCalculo(); });
}

TTotaisLote TCalculo_Ad13Salario::TotaisDoLote() const {
    return FDAOAd13SalGravacao ? FDAOAd13SalGravacao->TotaisDoLote() : TTotaisLote{};
}

void TCalculo_Ad13Salario::RollbackCalculo() {
    if (FDAOAd13SalGravacao)
        FDAOAd13SalGravacao->RollbackAd13Salario();
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
    // An expense goes to the financial module only with the advance it pays.
    FDespesasLote.clear();
}

void TCalculo_Ad13Salario::SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value) {
    FListaProcessoConciliado = std::move(Value);
}

void TCalculo_Ad13Salario::InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }

} // namespace folha
