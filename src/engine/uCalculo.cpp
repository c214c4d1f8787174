#include "engine/uCalculo.h"

#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <exception>
#include <memory>

namespace folha {

namespace calculo {

int DataInt(TDateTime d) { return d.IsNull() ? 0 : d.YYYYMMDD(); }

} // namespace calculo

TCalculo::TCalculo(TComponent *AOwner, const std::string &prDataModule, const std::string &prDataSet,
                   const std::string &prTableNamePhysicist, TDataBaseType prDbType, TPostType prPostType)
    : TRHCOLAB_CONTR(AOwner, prDataModule, prDataSet, prTableNamePhysicist, prDbType, prPostType) {
    FOrigemCalculo = 0;
    FDadosIR_Simpl_FN = new TControlaDesSimplificadoIR(this);
    FDadosIR_Simpl_FE = new TControlaDesSimplificadoIR(this);
    FDadosIR_Simpl_13 = new TControlaDesSimplificadoIR(this);
    FLstPerAquisResc = nullptr;
    FLstPerAquisFer = nullptr;
    FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro;
    FPercAd13Sal = Currency::FromUnits(50);
    FListaDepPensao = new TListaDependentesPensao();
    FEstaCalculandoMedias = false;
}

TCalculo::~TCalculo() {
    // Components owned by this object go with it; the plain objects are freed here.
    delete FDaoDelhamentoIR;
    delete FMultiplosContratos;
    delete FDadosIR_Simpl_FN;
    delete FDadosIR_Simpl_FE;
    delete FDadosIR_Simpl_13;
    delete FDaoCCData;
    delete FDAOPBM;
    delete FDAOPBMResc;
    delete FListaDepPensao;
    delete FDAOCOLVinc;
    delete FDAOReoneracao;
    delete FControlaParcelaCT;
}

bool TCalculo::Inicializa() {
    TRHCOLAB_CONTR::Inicializa();
    if (!FDAOPBM)
        FDAOPBM = TQRH_EMP_TPBM_RECMGR::CreateMgr(this, false);
    if (!FDAOPBMResc)
        FDAOPBMResc = TQRH_EMP_TPBM_RECMGR::CreateMgr(this, false);
    if (!FDaoCCData)
        FDaoCCData = TSQLMGR::CreateMgr(this);
    FDAOAd13FichaRais = nullptr;
    FDAO13FichaRais = nullptr;
    return true;
}

void TCalculo::AfterCreate(TComponent * /*prOwner*/) {
    FMultiplosContratos = nullptr;
    FGravaCalculo = true;
    FBuscaValorFixo = true;
    FBuscaConfiguracao = true;
    FContabilizacao = Criar_Contabilizacao(200);
    // The kinds' record managers post into it; the rows stay in memory until CommitCalculo.
    FContabilizacao->FApenasClientDataSet = true;
    FDaoDelhamentoIR = nullptr;
    if (!FControlaParcelaCT)
        FControlaParcelaCT = new TListaContratoParcelaCT();
}

// --- context of the run --------------------------------------------------------------------------------

void TCalculo::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                                  int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                                  const TParCalculo &prFiltroCalc) {
    TRHCOLAB_CONTR::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    SelectContratosIntermitentes(prCodEmp, prCodCol);
    CreateDaoFactoriesAuxiliar(prOwner, prCodEmp);
    FRecalcula = prFiltroCalc.wRecalcula;

    // A HomologNet export or a mere redistribution among service takers needs no configured items.
    const bool seleciona = !FHomologaNet && !FApenasRateio;
    const int ini = calculo::DataInt(prDatIni), fim = calculo::DataInt(prDatFim);

    FDAOTVSCOL = TVerbasSimColMGR::CreateMgr(prOwner, false);
    FDAOTVSEMP = TVerbasSimEmpMGR::CreateMgr(prOwner, false);
    FDAOTVSSIND = TVerbasSimSindMGR::CreateMgr(prOwner, false);
    FDAOTVSFUC = TVerbasSimFucMGR::CreateMgr(prOwner, false);
    FDAOTVSPRES = TVerbasSimPResMGR::CreateMgr(prOwner, false);
    FDAOTVSCUSTO = TVerbasSimCustoMGR::CreateMgr(prOwner, false);
    if (seleciona) {
        FDAOTVSCOL->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVSEMP->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVSSIND->SelectCalc("", "", ini, fim);
        FDAOTVSFUC->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVSPRES->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVSCUSTO->SelectCalc(prCodEmp, prCodCol, ini, fim);
    }

    FDAOTVNCOL = TVerbasNaoColMGR::CreateMgr(prOwner, false);
    FDAOTVNEMP = TVerbasNaoEmpMGR::CreateMgr(prOwner, false);
    FDAOTVNFUC = TVerbasNaoFucMGR::CreateMgr(prOwner, false);
    FDAOTVNPRES = TVerbasNaoPResMGR::CreateMgr(prOwner, false);
    FDAOTVNSIND = TVerbasNaoSindMGR::CreateMgr(prOwner, false);
    FDAOTVNCUSTO = TVerbasNaoCustoMGR::CreateMgr(prOwner, false);
    if (seleciona) {
        FDAOTVNCOL->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVNEMP->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVNFUC->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVNPRES->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVNSIND->SelectCalc("", "", ini, fim);
        FDAOTVNCUSTO->SelectCalc(prCodEmp, prCodCol, ini, fim);
    }

    FDAODepPensao = TDepPensaoMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet) {
        // The grouped complementary payroll keeps the alimony of the month it pays in.
        const bool agrupado = Owner() && Owner()->ClassName() == "TCalculo_FolhaComplementarAgrupado";
        FDAODepPensao->Select_Calc(prCodEmp, prCodCol, GetTiposCalculos_Espelhos(),
                                   agrupado ? GetDataPagamento().Referencia() : FReferencia);
    }

    FDAOCalcVEsp = TCalcVEspMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet)
        SelectEspelhosCalculos();

    FDAOVerbaRFe = TVerbaRFEMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet)
        FDAOVerbaRFe->Select_Calc(prCodEmp, prCodCol, FReferencia);

    FDAOSalFam = TSalFamFaixasMGR::CreateMgr(prOwner, false);
    if (seleciona)
        FDAOSalFam->SelectCalc(FReferencia);

    FMedias = TMedias::Create(prOwner, this);
    {
        TDateTime fim_medias, ini_medias;
        const bool aplica = FHomologaNet || FApenasRateio ||
                            SelectPeriodoMedias(prCodEmp, prCodCol, prFiltroCalc, fim_medias, ini_medias);
        if (aplica && !FHomologaNet)
            FMedias->SelectCalcMedias(prCodEmp, prCodCol, FReferencia, fim_medias, ini_medias);
    }

    FDAOBasesIRMes = TFichaIRRFMGR::CreateMgr(prOwner, false);

    // The instalments are read in every run, the HomologNet export included.
    FDAOParc = TQRH_EMP_TPARCELAMENTOSMGR::CreateMgr(prOwner, false);
    {
        std::string sql;
        GetSelectParcelamentos(prCodEmp, prCodCol, sql, FReferencia);
        FDAOParc->CommandText(sql);
    }

    FDAOAdSalFixo = TQRHF_EMP_TADSAL_FIXOMGR::CreateMgr(prOwner, false);
    if (seleciona)
        SelectDAOAdSalFixo(prCodEmp, prCodCol, FReferencia);

    FDAOSindPerc = TQRH_BASE_TSINDTRAB_PERCMGR::CreateMgr(prOwner, false);
    if (seleciona)
        FDAOSindPerc->Select_Calculo("", FReferencia);

    FDAOApValTrans = TQRHF_EMP_TAPVALTRANSMGR::CreateMgr(prOwner, false);
    FDAOApValRef = TQRHF_EMP_TAPVALREFMGR::CreateMgr(prOwner, false);
    if (seleciona) {
        FDAOApValTrans->SelectApuracao(prCodEmp, prCodCol, FReferencia);
        FDAOApValRef->SelectApuracao(prCodEmp, prCodCol, FReferencia);
    }

    FDAOFolhaInt = TQRHF_EMP_TFOLHAINTMGR::CreateMgr(prOwner, false);

    FDAOBancoHoras = TQRHF_EMP_TLANBANCOHORASMGR::CreateMgr(prOwner, false, false);
    if (!FHomologaNet)
        FDAOBancoHoras->SelectSaldoCompetencia(prCodEmp, prCodCol, FReferencia);

    FDAOVerbasFer = TVerbaRFEMGR::CreateMgr(prOwner, false);
    FDAOVerbasAbono = TVerbaRFEMGR::CreateMgr(prOwner, false);
    FDAOVerbasFerDob = TVerbaRFEMGR::CreateMgr(prOwner, false);
    FDAOVerbasAbFerD = TVerbaRFEMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet) {
        FDAOVerbasFer->Select_VerbasFerias(prCodEmp, prCodCol);
        FDAOVerbasAbono->Select_VerbasFeriasAbono(prCodEmp, prCodCol);
        FDAOVerbasFerDob->Select_VerbasFeriasDobro(prCodEmp, prCodCol);
        FDAOVerbasAbFerD->Select_VerbasAbonoFeriasDobro(prCodEmp, prCodCol);
    }

    delete FDaoDelhamentoIR;
    FDaoDelhamentoIR = TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(this, true);

    FDAOVerbasInd = TVerbaFNMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet)
        FDAOVerbasInd->Select_VerbasIndenizacao();
}

void TCalculo::CreateDaoFactoriesAuxiliar(TComponent *prOwner, const std::string &prCodEmp) {
    FDAOSalMin = TSalMinMGR::CreateMgrFirst0(prOwner, false);
    if (!FHomologaNet && !FApenasRateio)
        FDAOSalMin->Select_Calc(FReferencia);

    FDAOInss = TInssFaixasMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet)
        FDAOInss->SelectCalcTab(FDAOEMP ? FDAOEMP->GetCodInss() : 1, FReferencia);

    // Without a table of the calculation's kind the generic one applies.
    FDAOIr = TIrFaixasMGR::CreateMgr(prOwner, false, true);
    if (!FHomologaNet)
        SelectTabelaIR(GetTipoCalcIR(), GetCodTCA(), FReferencia);

    FDAOBaixaAutomatica = TBAIXACALCAUTOMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet)
        FDAOBaixaAutomatica->Select_Calculo(prCodEmp, FReferencia);

    FDAOEmpresasSCP = TTEMPRESAS_SCPMGR::CreateMgr(prOwner, false);
    if (!FHomologaNet)
        FDAOEmpresasSCP->SelectCalc(prCodEmp, FReferencia);
}

void TCalculo::SelectContratosIntermitentes(const std::string &prCodEmp, const std::string &prCodCol) {
    delete FDAOContratoInterm;
    FDAOContratoInterm = TSQLMGR::CreateMgr(this);
    std::string where = " where BDDATAINISERVTI <= ? and (BDDATAFIMSERVTI is null or BDDATAFIMSERVTI >= ?)";
    TDAOFactory::AddCondWhere(where, UpperCase(prCodEmp));
    TDAOFactory::AddCondWhere(where, UpperCase(prCodCol));
    FDAOContratoInterm->CommandText("select BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI "
                                    "from QRH_EMP_TINTERMITENTE" +
                                        where + " order by BDCODEMP, BDCODCOL, BDCODCONTTI",
                                    {Variant(FDataFim), Variant(FDataIni)});
}

TParserFormulaRH *TCalculo::GetParser() {
    // The calculation's owner owns the interpreter; without one the calculation keeps it.
    auto *parser = new TIntCalc(Owner() ? Owner() : this);
    parser->SetTipoFolha(GetTipoCalculo());
    parser->FNaoCalculaIRMesmaCompetencia = false;
    parser->FColCon = this;
    parser->SetContrato(this);
    parser->SetReferencia(FReferencia);
    return parser;
}

TIntCalc *TCalculo::GetIntCalc() const { return dynamic_cast<TIntCalc *>(FParser); }

void TCalculo::FreeCalc() {
    TRHCOLAB_CONTR::FreeCalc();
    Libera(FDAOBaixaAutomatica);
    Libera(FDAOTVSCOL), Libera(FDAOTVSEMP), Libera(FDAOTVSSIND), Libera(FDAOTVSFUC), Libera(FDAOTVSPRES),
        Libera(FDAOTVSCUSTO);
    Libera(FDAOTVNCOL), Libera(FDAOTVNEMP), Libera(FDAOTVNFUC), Libera(FDAOTVNPRES), Libera(FDAOTVNSIND),
        Libera(FDAOTVNCUSTO);
    Libera(FDAOCalcVEsp);
    Libera(FDAOVerbaRFe);
    Libera(FDAOSalMin), Libera(FDAOInss), Libera(FDAOIr), Libera(FDAOSalFam);
    Libera(FMedias);
    Libera(FDAODepPensao);
    Libera(FDAOBasesIRMes);
    Libera(FDAOParc);
    Libera(FDAOAdSalFixo);
    Libera(FDAOSindPerc);
    Libera(FDAOApValTrans), Libera(FDAOApValRef);
    Libera(FDAOFolhaInt);
    Libera(FDAOBancoHoras);
    Libera(FDAOVerbasFer), Libera(FDAOVerbasInd), Libera(FDAOVerbasAbono), Libera(FDAOVerbasFerDob),
        Libera(FDAOVerbasAbFerD);
    Libera(FDAOEmpresasSCP);
    Libera(FDaoDelhamentoIR);
    Libera(FDAOContratoInterm);
}

TQRHF_CALC_IR_DETALHAMENTOMGR *TCalculo::GetDaoDetalhamentoIR() {
    if (!FDaoDelhamentoIR) {
        FDaoDelhamentoIR = TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(this, false);
        FDaoDelhamentoIR->PrepareGravacao();
    }
    return FDaoDelhamentoIR;
}

// --- the road -----------------------------------------------------------------------------------------------

bool TCalculo::ExisteVerbaComValor(const TVerbasCalc *prLista) {
    if (!prLista)
        return false;
    for (const auto &item : *prLista)
        if (!item->wValor.IsZero())
            return true;
    return false;
}

bool TCalculo::VerificaAdiantamentoIntermitente() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    const bool tem_convocacao = FDAOContratoInterm && !FDAOContratoInterm->Eof() &&
                                FDAOContratoInterm->FN("BDCODEMP").AsInteger() == emp &&
                                FDAOContratoInterm->FN("BDCODCOL").AsInteger() == col;
    if (!tem_convocacao) {
        const std::string texto = "Empresa: " + std::to_string(emp) + ", Colaborador: " + std::to_string(col) + " - " +
                                  GetNOMCOL() +
                                  " não possui convocação no mês para ter direito ao cálculo do adiantamento salarial!";
        if (FInconsistencias)
            FInconsistencias->Add_Atencao(texto);
        else
            DlgWarOk(texto);
        return false;
    }
    // The salary of an intermittent worker reaches the advance only through its mirror item.
    std::unique_ptr<TSQLMGR> espelho(TSQLMGR::CreateMgr(nullptr));
    espelho->CommandText("select * from QRH_BASE_TCALCVESP where BDCODCTP = 2 and BDCODVER = 120005");
    if (!espelho->IsEmpty())
        return true;
    const std::string texto = "Empresa: " + std::to_string(emp) + ". Colaborador: " + std::to_string(col) +
                              " - Cálculo não realizado. Para colaborador intermitente é necessário configurar "
                              "espelho da verba de salário para o tipo de cálculo de adiantamento.";
    if (FInconsistencias)
        FInconsistencias->Add_Erro(texto);
    else
        DlgErrOk(texto);
    return false;
}

void TCalculo::Execute() {
    FDadosIR_Simpl_FN->InicializaDados();
    FDadosIR_Simpl_FE->InicializaDados();
    FDadosIR_Simpl_13->InicializaDados();

    if (FDAOContratoInterm)
        FDAOContratoInterm->SearchNearest("BDCODEMP;BDCODCOL", {Variant(GetCODEMP()), Variant(GetCODCOL())});
    if (GetContratoIntermitente() && GetTipoCalculo() == TTipoCalculoRH::tcalcAdiantaSalario &&
        !VerificaAdiantamentoIntermitente())
        return;

    FExecutoCalculo = false;
    bool continua = true;
    pVerificaPisEmp();
    if (FControlaParcelaCT)
        FControlaParcelaCT->Clear();

    BeforeCalcula(continua);
    if (continua) {
        FExecutoCalculo = true;
        PosicionaTabelas();
        SetProporc();
        MontaVerbas();
        if (TIntCalc *interpretador = GetIntCalc())
            interpretador->Calcula();
    }
    AfterCalcula(continua);
    BeforePostCalculo(continua);
    if (continua && ExisteVerbaComValor(FVerbas))
        PostCalculo();
    AfterPostCalculo(continua);
}

void TCalculo::pVerificaPisEmp() {
    TSQLMGR::Emprestimo q;
    const std::string emp = std::to_string(GetCODEMP()), ref = std::to_string(FReferencia);
    q->CommandText("select case when exists(select 1 from TEMPRESAIMPOSTO where BDCODEMP = " + emp +
                   " and BDCODIMP = 22 and BDREFEMP <= " + ref + " and (BDREFFIMIMP >= " + ref +
                   " or BDREFFIMIMP is null)) then 'TRUE' else 'FALSE' end as BDEMPPIS from RDB$DATABASE");
    // PIS on the payroll only enters the checks from 2024 on.
    FPisEmp = tabela::TextoParaBool(q->FN("BDEMPPIS").AsString()) && FReferencia > 202400;
}

void TCalculo::BeforeCalcula(bool & /*prContinua*/) { FLOpSaude.Clear(); }

void TCalculo::AfterCalcula(bool /*prContinua*/) { pValidaDifIncidVer(FVerbas); }

void TCalculo::pValidaDifIncidVer(TVerbasCalc *prVerbas) {
    if (!FPisEmp || !prVerbas)
        return;
    for (const auto &item : *prVerbas) {
        const int classe = GetClasse();
        if (FInconsistencias && item->GetBaseGPSVer() != item->GetPISVer() && classe != 2 && classe != 3)
            FInconsistencias->Add_Atencao("A verba " + std::to_string(item->wVerba) + " - " + item->GetDescVer() +
                                          ", apresenta incidências diferentes entre o PIS e a Base GPS. Verifique o "
                                          "cadastro da verba.");
    }
}

void TCalculo::PosicionaTabelas() {
    if (FDAOEMP)
        FDAOEMP->SearchKeyRefEmp(GetCODEMP());
    if (FDAOEMPMesAnt)
        FDAOEMPMesAnt->SearchKeyRefEmp(GetCODEMP());
    AfterPosicionaTabelas();
}

void TCalculo::SetProporc() {
    const int dias = int(FDataFim.DateNumber() - FDataIni.DateNumber()) + 1;
    const int tipo = GetTipoColaborador();
    // A period as long as the reference month counts 30 days for all but hourly employees (the
    // period may start in the month before, so the month compared with is the reference's).
    FPropCalc = (dias == DaysInMonth(FReferencia / 100, FReferencia % 100) && tipo != 2 && tipo != 4) ? 30 : dias;
}

void TCalculo::MontaVerbas() {
    FVerbas->Clear();
    FVerbasNao->Clear();
    FVerbasEspeciais->Clear();
    FListaDepPensao->Clear();
}

void TCalculo::VerificaVerbasNao(TVerbasCalc *& /*prVerbas*/, bool /*prSomenteRescisao*/) {}

// --- what the kind is --------------------------------------------------------------------------------------------

uint8_t TCalculo::GetTipoCalcIR() {
    switch (GetTipoCalculo()) {
    case TTipoCalculoRH::tcalcTodos:
        return 0;
    case TTipoCalculoRH::tcalcFolhaNormal:
        return 1;
    case TTipoCalculoRH::tcalcAdiantaSalario:
        return 6;
    case TTipoCalculoRH::tcalcAdianta13:
        return 3;
    case TTipoCalculoRH::tcalc13Salario:
        return 4;
    case TTipoCalculoRH::tcalcComplemento13:
        return 5;
    case TTipoCalculoRH::tcalcFerias:
        return 2;
    case TTipoCalculoRH::tcalcPLR:
        return 8;
    case TTipoCalculoRH::tcalcFolhaComplementar:
        return 7;
    case TTipoCalculoRH::tcalcRescisao:
        return 1;
    case TTipoCalculoRH::tcalcMedias:
        return 1;
    }
    return 0;
}

bool TCalculo::VerbaEstaCongelada(int prVerba) {
    const TVerbaCalc *item = FVerbas ? FVerbas->GetVerba(prVerba) : nullptr;
    return item && (item->wIgFormRefAux || item->wIgFormRef || item->wIgFormVal);
}

void TCalculo::SelectEspelhosCalculos() {
    if (FDAOCalcVEsp)
        FDAOCalcVEsp->SelectCalc(GetTiposCalculos_Espelhos());
}

void TCalculo::SelectDAOAdSalFixo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    if (FDAOAdSalFixo)
        FDAOAdSalFixo->Select_Calculo(prCodEmp, prCodCol, prRef);
}

void TCalculo::SelectTabelaIR(uint8_t /*prTipoCalcIR*/, int /*prCodTCA*/, int /*prRef*/) {
    if (FDAOIr)
        FDAOIr->SelectCalc(GetTipoCalcIR(), GetCodTCA(), FReferencia);
}

void TCalculo::SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) {
    if (FDAOBasesIRMes)
        FDAOBasesIRMes->Select_Calculo(prCodEmp, prCodCol, GetRefIRRF(), FReferencia);
}

void TCalculo::GetSelectParcelamentos(const std::string & /*prCodEmp*/, const std::string & /*prCodCol*/,
                                      std::string &prSQL, int /*prRef*/) {
    prSQL = "select first 0 * from QRH_EMP_TPARCELAMENTOS";
}

// --- small queries -------------------------------------------------------------------------------------------------

bool TCalculo::Horista() {
    const int tipo = GetTipoColaborador();
    return tipo == 2 || tipo == 4;
}

bool TCalculo::Mensalista() {
    const int tipo = GetTipoColaborador();
    return tipo == 0 || tipo == 3;
}

bool TCalculo::EstaEmSit() {
    TIntCalc *interpretador = GetIntCalc();
    return interpretador && interpretador->DiasSitMes() > 0;
}

Currency TCalculo::GetDiasTrab() {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador)
        return Currency();
    return interpretador->DiasTrab(true, true, true, true, true, true, false) + interpretador->DiasSitMatEmp();
}

// --- the road of a run ------------------------------------------------------------------------------------------

namespace calculo {

//! Commits the script transaction when the scope ends, whatever happened inside it.
class TransacaoScript {
public:
    TransacaoScript() { TDAOFactory::ExecutaScriptTrans_StartTransaction(); }
    ~TransacaoScript() noexcept(false) {
        if (std::uncaught_exceptions() > excecoes_) {
            try {
                TDAOFactory::ExecutaScriptTrans_Commit();
            } catch (...) {
                // The exception already on its way is the one the caller must see.
            }
        } else {
            TDAOFactory::ExecutaScriptTrans_Commit();
        }
    }
    TransacaoScript(const TransacaoScript &) = delete;
    TransacaoScript &operator=(const TransacaoScript &) = delete;

private:
    int excecoes_ = std::uncaught_exceptions();
};

} // namespace calculo

void ExecutaColaboradorCalculo(TCalculo &prCalculo) {
    calculo::TransacaoScript transacao;
    prCalculo.Execute();
}

void GravaLoteCalculo(TCalculo &prCalculo) {
    {
        calculo::TransacaoScript transacao;
        prCalculo.CommitCalculo();
    }
    prCalculo.PrepareGravacao();
}

void ExecutaCalculoGeral(TCalculo &prCalculo, int prTamanhoLote) {
    IStatusProcesso &status = StatusProcesso();
    status.Inicia("Cálculo", prCalculo.RecordCount());
    int no_lote = 0, atual = 0;
    for (prCalculo.First(); !prCalculo.Eof(); prCalculo.Next()) {
        status.Avanca(++atual, "Empresa: " + std::to_string(prCalculo.GetCODEMP()) + " Colaborador: " +
                                   std::to_string(prCalculo.GetCODCOL()) + " - " + prCalculo.GetNOMCOL());
        ExecutaColaboradorCalculo(prCalculo);
        if (prTamanhoLote > 0 && ++no_lote >= prTamanhoLote) {
            GravaLoteCalculo(prCalculo);
            no_lote = 0;
        }
    }
    GravaLoteCalculo(prCalculo);
    status.Termina();
}

} // namespace folha
