#include "engine/uCalculo.h"

#include "engine/uConsisteVerbas.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbasNao.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <exception>
#include <memory>
#include <utility>

namespace folha {

namespace calculo {

int DataInt(TDateTime d) { return d.IsNull() ? 0 : d.YYYYMMDD(); }

} // namespace calculo

TCalculo::TCalculo(TComponent *AOwner, const std::string &prDataModule, const std::string &prDataSet,
                   const std::string &prTableNamePhysicist, TDataBaseType prDbType, TPostType prPostType)
    : TRHCOLAB_CONTR(AOwner, prDataModule, prDataSet, prTableNamePhysicist, prDbType, prPostType) {
    FOrigemCalculo = 0;
    FDadosIR_Simpl_FN = std::make_unique<TControlaDesSimplificadoIR>();
    FDadosIR_Simpl_FE = std::make_unique<TControlaDesSimplificadoIR>();
    FDadosIR_Simpl_13 = std::make_unique<TControlaDesSimplificadoIR>();
    FLstPerAquisResc = nullptr;
    FLstPerAquisFer = nullptr;
    FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro;
    FPercAd13Sal = Currency::FromUnits(50);
    FListaDepPensao = std::make_unique<TListaDependentesPensao>();
    FEstaCalculandoMedias = false;
}

// The owned objects go with their unique_ptr members: the run's context (when FreeCalc was not
// called), then the rest. Interpreters that outlive the calculation (owned by its owner) lose their link.
TCalculo::~TCalculo() {
    for (TIntCalc *p : std::exchange(FIntCalcsVinculados, {}))
        p->DesvinculaCalculo();
}

void TCalculo::VinculaIntCalc(TIntCalc *prIntCalc) {
    if (!prIntCalc || (prIntCalc->FVinculado && prIntCalc->FColCon == this))
        return;
    if (prIntCalc->FVinculado && prIntCalc->FColCon) // linked to another calculation before
        prIntCalc->FColCon->DesvinculaIntCalc(prIntCalc);
    prIntCalc->FColCon = this;
    prIntCalc->FVinculado = true;
    FIntCalcsVinculados.push_back(prIntCalc);
}

void TCalculo::DesvinculaIntCalc(TIntCalc *prIntCalc) {
    std::erase(FIntCalcsVinculados, prIntCalc);
    if (FParser == prIntCalc)
        FParser = nullptr;
}

bool TCalculo::Inicializa() {
    TRHCOLAB_CONTR::Inicializa();
    if (!FDAOPBM)
        FDAOPBM.reset(TQRH_EMP_TPBM_RECMGR::CreateMgr(nullptr, false));
    if (!FDAOPBMResc)
        FDAOPBMResc.reset(TQRH_EMP_TPBM_RECMGR::CreateMgr(nullptr, false));
    if (!FDaoCCData)
        FDaoCCData.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOAd13FichaRais = nullptr;
    FDAO13FichaRais = nullptr;
    return true;
}

void TCalculo::AfterCreate(TComponent * /*prOwner*/) {
    FMultiplosContratos.reset();
    FGravaCalculo = true;
    FBuscaValorFixo = true;
    FBuscaConfiguracao = true;
    FContabilizacao = std::make_unique<TContabilizacaoMGR>(nullptr, 200);
    // The kinds' record managers post into it; the rows stay in memory until CommitCalculo.
    FContabilizacao->FApenasClientDataSet = true;
    FDaoDelhamentoIR.reset();
    if (!FControlaParcelaCT)
        FControlaParcelaCT = std::make_unique<TListaContratoParcelaCT>();
}

// --- context of the run --------------------------------------------------------------------------------

void TCalculo::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                                  int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                                  const TParCalculo &prFiltroCalc) {
    // The managers of the run belong to the calculation: each is made without an owner component and
    // freed by FreeCalc (or by the destructor when FreeCalc is not called); prOwner passes on to the
    // kinds' overrides.
    TRHCOLAB_CONTR::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    SelectContratosIntermitentes(prCodEmp, prCodCol);
    SelectSituacoes(prCodEmp, prCodCol);
    FVerbasFerPorDescricaoLidas = false;
    FExigeNaturezaESocial.clear();
    FInconformidadesGravadas.clear();
    FDAOConfReembolso.reset();
    // Reimbursements of the month: the holder's rows (dependant 0) and the dependants' apart.
    for (const bool dependentes : {false, true}) {
        std::unique_ptr<TSQLMGR> &dao = dependentes ? FDAOReembolsoDep : FDAOReembolso;
        dao.reset(TSQLMGR::CreateMgr(nullptr));
        std::string where = dependentes ? " where BDREF = ? and BDCODDEP <> 0" : " where BDREF = ? and BDCODDEP = 0";
        TDAOFactory::AddCondWhere(where, UpperCase(prCodEmp));
        TDAOFactory::AddCondWhere(where, UpperCase(prCodCol));
        dao->CommandText("select BDCODEMP, BDCODCOL, BDCODDEP, BDREEMBOLSO, BDREEMBOLSORRA "
                         "from QRHF_EMP_TREEMBOLSO_SAUDE" +
                             where + " order by BDCODEMP, BDCODCOL, BDCODDEP",
                         {Variant(FReferencia)});
    }
    CreateDaoFactoriesAuxiliar(prOwner, prCodEmp);
    FRecalcula = prFiltroCalc.wRecalcula;

    // A HomologNet export or a mere redistribution among service takers needs no configured items.
    const bool seleciona = !FHomologaNet && !FApenasRateio;
    const int ini = calculo::DataInt(prDatIni), fim = calculo::DataInt(prDatFim);

    FDAOTVSCOL.reset(TVerbasSimColMGR::CreateMgr(nullptr, false));
    FDAOTVSEMP.reset(TVerbasSimEmpMGR::CreateMgr(nullptr, false));
    FDAOTVSSIND.reset(TVerbasSimSindMGR::CreateMgr(nullptr, false));
    FDAOTVSFUC.reset(TVerbasSimFucMGR::CreateMgr(nullptr, false));
    FDAOTVSPRES.reset(TVerbasSimPResMGR::CreateMgr(nullptr, false));
    FDAOTVSCUSTO.reset(TVerbasSimCustoMGR::CreateMgr(nullptr, false));
    if (seleciona) {
        FDAOTVSCOL->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVSEMP->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVSSIND->SelectCalc("", "", ini, fim);
        FDAOTVSFUC->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVSPRES->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVSCUSTO->SelectCalc(prCodEmp, prCodCol, ini, fim);
    }

    FDAOTVNCOL.reset(TVerbasNaoColMGR::CreateMgr(nullptr, false));
    FDAOTVNEMP.reset(TVerbasNaoEmpMGR::CreateMgr(nullptr, false));
    FDAOTVNFUC.reset(TVerbasNaoFucMGR::CreateMgr(nullptr, false));
    FDAOTVNPRES.reset(TVerbasNaoPResMGR::CreateMgr(nullptr, false));
    FDAOTVNSIND.reset(TVerbasNaoSindMGR::CreateMgr(nullptr, false));
    FDAOTVNCUSTO.reset(TVerbasNaoCustoMGR::CreateMgr(nullptr, false));
    if (seleciona) {
        FDAOTVNCOL->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVNEMP->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVNFUC->SelectCalc(prCodEmp, "", ini, fim);
        FDAOTVNPRES->SelectCalc(prCodEmp, prCodCol, ini, fim);
        FDAOTVNSIND->SelectCalc("", "", ini, fim);
        FDAOTVNCUSTO->SelectCalc(prCodEmp, prCodCol, ini, fim);
    }

    FDAODepPensao.reset(TDepPensaoMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet) {
        // The grouped complementary payroll keeps the alimony of the month it pays in.
        const bool agrupado = Owner() && Owner()->ClassName() == "TCalculo_FolhaComplementarAgrupado";
        FDAODepPensao->Select_Calc(prCodEmp, prCodCol, GetTiposCalculos_Espelhos(),
                                   agrupado ? GetDataPagamento().Referencia() : FReferencia);
    }

    FDAOCalcVEsp.reset(TCalcVEspMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        SelectEspelhosCalculos();

    FDAOVerbaRFe.reset(TVerbaRFEMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOVerbaRFe->Select_Calc(prCodEmp, prCodCol, FReferencia);
    SoltaFerias();
    FDAOFerias.reset(TFeriasMGR::CreateMgr(nullptr, false));
    FDAOFeriasRef.reset(TFeriasRefMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet) {
        FDAOFerias->Select_Calc(prCodEmp, prCodCol);
        FDAOFeriasRef->Select_Calc(prCodEmp, prCodCol);
    }

    FDAOSalFam.reset(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    if (seleciona)
        FDAOSalFam->SelectCalc(FReferencia);

    FMedias.reset(TMedias::Create(nullptr, this));
    {
        TDateTime fim_medias, ini_medias;
        const bool aplica = FHomologaNet || FApenasRateio ||
                            SelectPeriodoMedias(prCodEmp, prCodCol, prFiltroCalc, fim_medias, ini_medias);
        if (aplica && !FHomologaNet)
            FMedias->SelectCalcMedias(prCodEmp, prCodCol, FReferencia, fim_medias, ini_medias);
    }

    FDAOBasesIRMes.reset(TFichaIRRFMGR::CreateMgr(nullptr, false));
    SelecionaDependentes(prCodEmp, prCodCol);
    FCondEmpSelecao = prCodEmp;
    FCondColSelecao = prCodCol;
    FAuxSelecao.reset();
    FSalariosSelecao.reset();
    FLeiturasSelecao.clear();

    // The instalments are read in every run, the HomologNet export included.
    FDAOParc.reset(TQRH_EMP_TPARCELAMENTOSMGR::CreateMgr(nullptr, false));
    {
        std::string sql;
        GetSelectParcelamentos(prCodEmp, prCodCol, sql, FReferencia);
        FDAOParc->CommandText(sql);
    }

    FDAOAdSalFixo.reset(TQRHF_EMP_TADSAL_FIXOMGR::CreateMgr(nullptr, false));
    if (seleciona)
        SelectDAOAdSalFixo(prCodEmp, prCodCol, FReferencia);

    FDAOSindPerc.reset(TQRH_BASE_TSINDTRAB_PERCMGR::CreateMgr(nullptr, false));
    if (seleciona)
        FDAOSindPerc->Select_Calculo("", FReferencia);

    FDAOApValTrans.reset(TQRHF_EMP_TAPVALTRANSMGR::CreateMgr(nullptr, false));
    FDAOApValRef.reset(TQRHF_EMP_TAPVALREFMGR::CreateMgr(nullptr, false));
    if (seleciona) {
        FDAOApValTrans->SelectApuracao(prCodEmp, prCodCol, FReferencia);
        FDAOApValRef->SelectApuracao(prCodEmp, prCodCol, FReferencia);
    }

    FDAOFolhaInt.reset(TQRHF_EMP_TFOLHAINTMGR::CreateMgr(nullptr, false));

    FDAOBancoHoras.reset(TQRHF_EMP_TLANBANCOHORASMGR::CreateMgr(nullptr, false, false));
    if (!FHomologaNet)
        FDAOBancoHoras->SelectSaldoCompetencia(prCodEmp, prCodCol, FReferencia);

    FDAOVerbasFer.reset(TVerbaRFEMGR::CreateMgr(nullptr, false));
    FDAOVerbasAbono.reset(TVerbaRFEMGR::CreateMgr(nullptr, false));
    FDAOVerbasFerDob.reset(TVerbaRFEMGR::CreateMgr(nullptr, false));
    FDAOVerbasAbFerD.reset(TVerbaRFEMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet) {
        FDAOVerbasFer->Select_VerbasFerias(prCodEmp, prCodCol);
        FDAOVerbasAbono->Select_VerbasFeriasAbono(prCodEmp, prCodCol);
        FDAOVerbasFerDob->Select_VerbasFeriasDobro(prCodEmp, prCodCol);
        FDAOVerbasAbFerD->Select_VerbasAbonoFeriasDobro(prCodEmp, prCodCol);
    }

    FDaoDelhamentoIR.reset(TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(nullptr, true));

    FDAOVerbasInd.reset(TVerbaFNMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOVerbasInd->Select_VerbasIndenizacao();
}

void TCalculo::CreateDaoFactoriesAuxiliar(TComponent * /*prOwner*/, const std::string &prCodEmp) {
    FDAOSalMin.reset(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    if (!FHomologaNet && !FApenasRateio)
        FDAOSalMin->Select_Calc(FReferencia);

    FDAOInss.reset(TInssFaixasMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOInss->SelectCalcTab(FDAOEMP ? FDAOEMP->GetCodInss() : 1, FReferencia);

    // Without a table of the calculation's kind the generic one applies.
    FDAOIr.reset(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    if (!FHomologaNet)
        SelectTabelaIR(GetTipoCalcIR(), GetCodTCA(), FReferencia);

    FDAOBaixaAutomatica.reset(TBAIXACALCAUTOMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOBaixaAutomatica->Select_Calculo(prCodEmp, FReferencia);

    FDAOEmpresasSCP.reset(TTEMPRESAS_SCPMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOEmpresasSCP->SelectCalc(prCodEmp, FReferencia);
}

void TCalculo::SelectContratosIntermitentes(const std::string &prCodEmp, const std::string &prCodCol) {
    FDAOContratoInterm.reset(TSQLMGR::CreateMgr(nullptr));
    std::string where = " where BDDATAINISERVTI <= ? and (BDDATAFIMSERVTI is null or BDDATAFIMSERVTI >= ?)";
    TDAOFactory::AddCondWhere(where, UpperCase(prCodEmp));
    TDAOFactory::AddCondWhere(where, UpperCase(prCodCol));
    FDAOContratoInterm->CommandText("select BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI "
                                    "from QRH_EMP_TINTERMITENTE" +
                                        where + " order by BDCODEMP, BDCODCOL, BDCODCONTTI",
                                    {Variant(FDataFim), Variant(FDataIni)});
}

void TCalculo::SoltaSituacoes() {
    // The interpreters that were lent the run's situations give them back before they go.
    for (TIntCalc *p : FIntCalcsVinculados)
        if (p->FDAOSit && p->FDAOSit == FDAOSitCol.get())
            p->FDAOSit = nullptr;
    FDAOSitCol.reset();
}

void TCalculo::SoltaFerias() {
    // As the situations: the interpreters give back the vacation records they were lent.
    for (TIntCalc *p : FIntCalcsVinculados) {
        if (p->FDAOFer && p->FDAOFer == FDAOFerias.get())
            p->SetDaoFer(nullptr);
        if (p->FDAOFerRef && p->FDAOFerRef == FDAOFeriasRef.get())
            p->FDAOFerRef = nullptr;
    }
    FDAOFerias.reset();
    FDAOFeriasRef.reset();
}

void TCalculo::SelectSituacoes(const std::string &prCodEmp, const std::string &prCodCol) {
    SoltaSituacoes();
    FDAOSitCol.reset(TSQLMGR::CreateMgr(nullptr));
    std::string where = " where S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?)";
    // The restrictions name the situation's own columns (the kind of situation has no company or employee).
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCodEmp), "BDCODEMP", "S.BDCODEMP"));
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCodCol), "BDCODCOL", "S.BDCODCOL"));
    FDAOSitCol->CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, "
                            "coalesce(P.BDGRUPOSIT, 11) BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO "
                            "from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT P on (P.BDCODSIT = S.BDCODSIT)" +
                                where + " order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT",
                            {Variant(FDataFim), Variant(FDataIni)});
    // Kept in key order, each employee's situations are found by a binary search.
    FDAOSitCol->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINISIT");
}

TParserFormulaRH *TCalculo::GetParser() {
    // The calculation's owner owns the interpreter; without one the calculation keeps it.
    auto *parser = new TIntCalc(Owner() ? Owner() : this);
    parser->SetTipoFolha(GetTipoCalculo());
    parser->FNaoCalculaIRMesmaCompetencia = false;
    VinculaIntCalc(parser);
    parser->SetContrato(this);
    parser->SetReferencia(FReferencia);
    return parser;
}

TIntCalc *TCalculo::GetIntCalc() const { return dynamic_cast<TIntCalc *>(FParser); }

void TCalculo::FreeCalc() {
    TRHCOLAB_CONTR::FreeCalc();
    // The context of the run, as CreateDaoFactories and CreateDaoFactoriesAuxiliar made it.
    FDAOBaixaAutomatica.reset();
    FDAOTVSCOL.reset(), FDAOTVSEMP.reset(), FDAOTVSSIND.reset(), FDAOTVSFUC.reset(), FDAOTVSPRES.reset();
    FDAOTVSCUSTO.reset();
    FDAOTVNCOL.reset(), FDAOTVNEMP.reset(), FDAOTVNFUC.reset(), FDAOTVNPRES.reset(), FDAOTVNSIND.reset();
    FDAOTVNCUSTO.reset();
    FDAOCalcVEsp.reset();
    FDAOVerbaRFe.reset();
    SoltaFerias();
    FDAOSalMin.reset(), FDAOInss.reset(), FDAOIr.reset(), FDAOSalFam.reset();
    FMedias.reset();
    FDAODepPensao.reset();
    FDAOBasesIRMes.reset();
    FDependentesSelecao.reset();
    FAuxSelecao.reset();
    FSalariosSelecao.reset();
    FLeiturasSelecao.clear();
    FDAOParc.reset();
    FDAOAdSalFixo.reset();
    FDAOSindPerc.reset();
    FDAOApValTrans.reset(), FDAOApValRef.reset();
    FDAOFolhaInt.reset();
    FDAOBancoHoras.reset();
    FDAOVerbasFer.reset(), FDAOVerbasInd.reset(), FDAOVerbasAbono.reset(), FDAOVerbasFerDob.reset();
    FDAOVerbasAbFerD.reset();
    FDAOEmpresasSCP.reset();
    FDaoDelhamentoIR.reset();
    FDAOContratoInterm.reset();
    SoltaSituacoes();
    FDAOReembolso.reset(), FDAOReembolsoDep.reset(), FDAOConfReembolso.reset();
}

TQRHF_CALC_IR_DETALHAMENTOMGR *TCalculo::GetDaoDetalhamentoIR() {
    if (!FDaoDelhamentoIR) {
        FDaoDelhamentoIR.reset(TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(nullptr, false));
        FDaoDelhamentoIR->PrepareGravacao();
    }
    return FDaoDelhamentoIR.get();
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
    PostaCalculo(continua);
    AfterPostCalculo(continua);
}

void TCalculo::PostaCalculo(bool prContinua) {
    if (!prContinua)
        return;
    if (ExisteVerbaComValor(FVerbas)) {
        PostCalculo();
        return;
    }
    // Nothing to store: the run still names the employee, so that nobody goes missing unnoticed.
    if (FInconsistencias) {
        const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
        FInconsistencias->Add_Informativo("Empresa: " + emp + ", Colaborador: " + col + " - " + GetNOMCOL() +
                                              ": nenhuma verba com valor no cálculo; nada foi gravado.",
                                          TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
    }
}

bool TCalculo::ColunaLigada(const char *prColuna) {
    const int i = FindField(prColuna);
    if (i < 0 || Eof())
        return false;
    const Variant &v = Fields(i).Value();
    if (v.IsNull())
        return false;
    return v.Type() == VarType::Text ? tabela::TextoParaBool(v.AsString()) : v.AsInteger() != 0;
}

void TCalculo::pVerificaPisEmp() {
    // Asked once per company and month: every employee of the selection shares the answer.
    const int emp = GetCODEMP();
    if (emp == FPisEmpEmpresa && FReferencia == FPisEmpReferencia)
        return;
    TSQLMGR::Emprestimo q;
    q->CommandText("select case when exists(select 1 from TEMPRESAIMPOSTO where BDCODEMP = ? and BDCODIMP = 22 and "
                   "BDREFEMP <= ? and (BDREFFIMIMP >= ? or BDREFFIMIMP is null)) then 'TRUE' else 'FALSE' end "
                   "as BDEMPPIS from RDB$DATABASE",
                   {Variant(emp), Variant(FReferencia), Variant(FReferencia)});
    // PIS on the payroll only enters the checks from 2024 on.
    FPisEmp = tabela::TextoParaBool(q->FN("BDEMPPIS").AsString()) && FReferencia > 202400;
    FPisEmpEmpresa = emp;
    FPisEmpReferencia = FReferencia;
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
    BuscaVerbasFer(GetCODEMP(), GetCODCOL());
    const Variant emp(GetCODEMP()), col(GetCODCOL());
    // The termination-preparation layers apply when the employee leaves (or has the notice projected)
    // in the month, unless the termination is a transfer: the contract goes on elsewhere.
    const bool rescisao = FReferencia > 0 && (GetDataRescisao_AAAAMM() == FReferencia || GetProjecaoAvisoNoMes()) &&
                          GetTransferencia() == 0;
    // Included layers, from the broadest to the employee's own: a later layer overrides an earlier one.
    if (rescisao)
        AdicionaVerbas(TOrVerba::tovPRes, "bdCODPRES", {Variant(GetCodPRes())}, FDAOTVSPRES.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI", {Variant(GetCodSindicato())}, FDAOTVSSIND.get(),
                   FVerbas, true);
    AdicionaVerbas(TOrVerba::tovEmp, "BDCODEMP;BDDATAINI", {emp}, FDAOTVSEMP.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovCC, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCUSTO.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovFuc, "BDCODPLAFUC;BDCODTFUC;BDDATAINI",
                   {Variant(GetCodPlanoFuncao()), Variant(GetCodFuncao())}, FDAOTVSFUC.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovCol, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCOL.get(), FVerbas, true);
    if (rescisao)
        AdicionaVerbas(TOrVerba::tovPRes, "bdCODPRES;BDDATAINI", {Variant(GetCodPRes())}, FDAOTVNPRES.get(), FVerbasNao,
                       false);
    // The items the base adds by classification or description.
    const bool demitidoNoMes = FReferencia > 0 && GetDataRescisao_AAAAMM() == FReferencia;
    if (demitidoNoMes && GetClasse() != 5)
        AdicionaVerbaRescFer(GetCODEMP(), GetCODCOL(), FVerbas);
    if (DiasSitCovid19() > 0)
        AdcionaVerbaCovid19(GetCODEMP(), GetCODCOL(), FVerbas);
    if (demitidoNoMes)
        AdicionaVerbaEstabMP936(GetCODEMP(), GetCODCOL(), FVerbas);
    // Excluded layers: rules applied by VerificaVerbasNao.
    AdicionaVerbas(TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI", {Variant(GetCodSindicato())}, FDAOTVNSIND.get(),
                   FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovEmp, "bdCODEMP;BDDATAINI", {emp}, FDAOTVNEMP.get(), FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovCC, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVNCUSTO.get(), FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovFuc, "BDCODPLAFUC;BDCODTFUC;BDDATAINI",
                   {Variant(GetCodPlanoFuncao()), Variant(GetCodFuncao())}, FDAOTVNFUC.get(), FVerbasNao, false);
    AdicionaVerbas(TOrVerba::tovCol, "bdCODEMP;bdCODCOL;BDDATAINI", {emp, col}, FDAOTVNCOL.get(), FVerbasNao, false);
    AdicionaVerbasPensao(rescisao);
    AdicionaVerbasParcelamento();
    const int tipo = int(GetTipoCalculo());
    if (tipo == 1 || tipo == 8)
        AdicionaVerbasReembolso();
    // A level row naming an item the register does not hold is reported for the employee and left out.
    consistencia::RetiraVerbasSemCadastro(*FVerbas, FInconsistencias, GetCODEMP(), GetCODCOL());
}

void TCalculo::AdicionaVerbasPensao(bool prRescisao) {
    const int tipo = static_cast<int>(GetTipoCalculo());
    const bool tipoMensal = tipo == 0 || tipo == 1 || tipo == 8 || tipo == 9;
    ParaCadaLinhaDoColaborador(FDAODepPensao.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
        const int codigo = d.FN("BDCODVER").AsInteger(), tipoLinha = d.FN("BDCODCTP").AsInteger();
        if (FVerbas->GetVerba(codigo))
            return;
        bool adiciona;
        if (!tipoMensal)
            adiciona = tipoLinha == tipo;
        else if (tipoLinha == 9) // the termination's own share
            adiciona = prRescisao;
        else // outside a complementary payroll, a leaving employee is paid by the termination
            adiciona = !(tipo != 8 && prRescisao) && (tipoLinha == 0 || tipoLinha == 1 || tipoLinha == 8);
        if (adiciona)
            FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                              TOrVerba::tovDepPensao, "");
    });
}

void TCalculo::AdicionaVerbasParcelamento() {
    ParaCadaLinhaDoColaborador(FDAOParc.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
        const int codigo = d.FN("BDCODVER").AsInteger();
        if (codigo <= 0 || FVerbas->GetVerba(codigo))
            return;
        const bool consignado =
            d.FindField("BDECONSIGNADO") >= 0 && tabela::TextoParaBool(d.FN("BDECONSIGNADO").AsString());
        FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                          consignado ? TOrVerba::tovCreditoTrabalhador : TOrVerba::tovParcelamento, "");
    });
}

TVerbaCalc *TCalculo::AdicionaVerbaEmpresa(TVerbasCalc *prVerbas, int prCodigo) {
    TVerbaCalc *v = prVerbas->AddVerba(prCodigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                                       TOrVerba::tovVerbEmp, "");
    v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
    v->wProp = FPropCalc;
    return v;
}

namespace {

//! Upper case of a text in UTF-8, the accented letters of Portuguese included ("redução" -> "REDUÇÃO").
std::string MaiusculasAcentos(const std::string &prTexto) {
    std::string r = UpperCase(prTexto);
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        const auto c = static_cast<unsigned char>(r[i]), d = static_cast<unsigned char>(r[i + 1]);
        if (c == 0xC3 && d >= 0xA0 && d <= 0xBE && d != 0xB7) // Latin-1 small letters: à .. þ
            r[i + 1] = static_cast<char>(d - 0x20);
    }
    return r;
}

} // namespace

void TCalculo::BuscaVerbasFer(int /*prEmp*/, int /*prCol*/) {
    FVerbaFE = GetVerbaPorClassificacao("0.180.1.0", 0);
    if (FVerbasFerPorDescricaoLidas)
        return; // the items found by description are the register's: the same for every employee
    FVerbasFerPorDescricaoLidas = true;
    FVerbaABP = FVerbaFD = FVerbaABPFD = FVerbaIRFE = 0;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODVER, BDDESCVER from QRH_BASE_TVERBAS where BDCLAVER starting with '0.180.1.0' "
                   "or BDCLAVER starting with '9.010.1.0' order by BDCODVER");
    for (; !q->Eof(); q->Next()) {
        const int codigo = q->FN("BDCODVER").AsInteger();
        const std::string descricao = q->FN("BDDESCVER").AsString();
        if (descricao == "1/3 Abono pecuniário BEm")
            FVerbaABP = codigo;
        else if (descricao == "1/3 Férias dobro BEm")
            FVerbaFD = codigo;
        else if (descricao == "1/3 Abono pecuniário em dobro BEm")
            FVerbaABPFD = codigo;
        else if (descricao == "IR Férias (COVID-19)")
            FVerbaIRFE = codigo;
    }
}

void TCalculo::AdicionaVerbaRescFer(int /*prEmp*/, int /*prCol*/, TVerbasCalc *prVerbas) {
    const std::pair<int, TDAOFactory *> pares[] = {{FVerbaFE, FDAOVerbasFer.get()},
                                                   {FVerbaABP, FDAOVerbasAbono.get()},
                                                   {FVerbaFD, FDAOVerbasFerDob.get()},
                                                   {FVerbaABPFD, FDAOVerbasAbFerD.get()}};
    for (const auto &[codigo, linhas] : pares)
        if (codigo > 0 && linhas && !linhas->IsEmpty() && !prVerbas->GetVerba(codigo))
            AdicionaVerbaEmpresa(prVerbas, codigo);
}

void TCalculo::AdcionaVerbaCovid19(int /*prEmp*/, int /*prCol*/, TVerbasCalc *prVerbas) {
    const int codigo = GetVerbaPorClassificacao("9.050.1.0", 0);
    if (codigo > 0 && !prVerbas->GetVerba(codigo))
        AdicionaVerbaEmpresa(prVerbas, codigo);
}

int TCalculo::DiasEstabRedSusp(int prPercentual, bool prSuspensao) {
    TIntCalc *p = GetIntCalc();
    return p ? p->GetDiasEstabRedSusp(prPercentual, prSuspensao) : 0;
}

void TCalculo::AdicionaVerbaEstabMP936(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    struct Tipo {
        const char *descricao;
        int percentual;
        bool suspensao;
        const char *primeiro, *seguinte; // the kind's words in the attention, first or after another
        int codigo;
    } tipos[] = {{"50% - BEM REDUÇÃO", 50, false, "Redução 50%", "Redução 50%", 0},
                 {"75% - BEM REDUÇÃO", 75, false, "Redução 75%", ", 75%", 0},
                 {"100% - BEM REDUÇÃO", 100, false, "Redução 100%", ", 100%", 0},
                 {"100% - BEM SUSPENSÃO", 100, true, "Suspensão 100%", " ou Suspensão 100%", 0}};
    if (FDAOVerbasInd)
        for (FDAOVerbasInd->First(); !FDAOVerbasInd->Eof(); FDAOVerbasInd->Next()) {
            const std::string descricao = MaiusculasAcentos(FDAOVerbasInd->FN("BDDESCVER").AsString());
            for (Tipo &t : tipos)
                if (descricao.find(t.descricao) != std::string::npos)
                    t.codigo = FDAOVerbasInd->FN("BDCODVER").AsInteger();
        }
    std::string faltam;
    for (const Tipo &t : tipos) {
        const int dias = DiasEstabRedSusp(t.percentual, t.suspensao);
        if (dias <= 0)
            continue;
        if (t.codigo > 0) {
            if (!prVerbas->GetVerba(t.codigo))
                AdicionaVerbaEmpresa(prVerbas, t.codigo);
        } else {
            faltam += faltam.empty() ? t.primeiro : t.seguinte;
        }
    }
    if (!faltam.empty() && FInconsistencias)
        FInconsistencias->Add_Atencao("Empresa: " + std::to_string(prEmp) + ", Colaborador: " + std::to_string(prCol) +
                                      " - " + GetNOMCOL() + " Colaborador possui estabilidade de " + faltam +
                                      " devido ao acordo da MP 936/2020 mas não existe nenhuma verba configurada na "
                                      "classificação 7.001.1.4  e contendo na descrição da verba '" +
                                      faltam + "'.");
}

void TCalculo::AdicionaVerbaIRFer(TVerbasCalc *prVerbas) {
    if ((prVerbas->GetVerba(FVerbaFE) || prVerbas->GetVerba(FVerbaFD)) && FVerbaIRFE > 0)
        prVerbas->AddVerba(FVerbaIRFE, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp,
                           "");
}

void TCalculo::AdicionaVerbasReembolso() {
    bool reembolsado = false;
    for (TDAOFactory *dao : {GetDAOReembolso(), getDaoReembolsoDep()})
        if (dao && !dao->IsEmpty())
            ParaCadaLinhaDoColaborador(dao, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
                reembolsado = reembolsado || d.FN("BDREEMBOLSO").AsCurrency() > Currency() ||
                              d.FN("BDREEMBOLSORRA").AsCurrency() > Currency();
            });
    if (!reembolsado)
        return;
    if (!FDAOConfReembolso) {
        FDAOConfReembolso.reset(TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR::CreateMgr(nullptr, false));
        FDAOConfReembolso->SelectConsulta();
    }
    for (int codigo : FDAOConfReembolso->VerbasDaEmpresa(GetCODEMP()))
        if (!FVerbas->GetVerba(codigo))
            FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                              TOrVerba::tovReembolsoPlanoSaude, "");
}

bool TCalculo::ExigeNaturezaESocial(int prEmp) {
    if (const auto i = FExigeNaturezaESocial.find(prEmp); i != FExigeNaturezaESocial.end())
        return i->second;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDDATAINIESOCIAL, BDCODFPAS from TEMPRESAS where BDCODEMP = ?", {Variant(prEmp)});
    const bool exige = !q->Eof() && !q->FN("BDDATAINIESOCIAL").IsNull() && q->FN("BDCODFPAS").AsInteger() != 868;
    FExigeNaturezaESocial[prEmp] = exige;
    return exige;
}

void TCalculo::GravaInconformidadeRubrica(int prEmp, int prVerba, const std::string &prTexto) {
    if (!FInconformidadesGravadas.insert({prEmp, prVerba}).second)
        return;
    TSQLMGR::Emprestimo q;
    q->CommandText("update or insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, "
                   "BDCODEMP, BDCADASTRO, BDTIPOTITULO, BDTIPO, BDINICIAL, BDDESCRICAO, BDINCONFORMIDADE, "
                   "BDCODINCONF, BDTITULO, BDCAMPO, BDDATAHORA) "
                   "values ('taesS1010TabRubrica', 'S-1010', ?, 0, ?, 1011, 2, 1, 'TRUE', ?, "
                   "'Verba sem configuração da rubrica do eSocial', 1, 'Cadastro incompleto', 'edCODRES', "
                   "current_timestamp) matching (BDEVENTO, BDCHAVE, BDCODEMP, BDCODCOL, BDCODINCONF)",
                   {Variant(std::to_string(prEmp) + "." + std::to_string(prVerba)), Variant(prEmp), Variant(prTexto)},
                   TExecuteAs::eaExecute);
}

void TCalculo::VerificaVerbasNao(TVerbasCalc *&prVerbas, bool prSomenteRescisao) {
    if (!prVerbas || !FVerbasNao)
        return;
    verbasnao::TCondicao condicao;
    if (auto *interpretador = dynamic_cast<TIntCalc *>(FParser))
        condicao = [interpretador](TVerbaCalc &prRegra, TVerbaCalc &) {
            const std::string fonte = interpretador->Source;
            interpretador->Run(&prRegra, prRegra.wFormRef);
            interpretador->Source = fonte;
            return interpretador->FVResult.AsBoolean();
        };
    const std::string erro = verbasnao::AplicaVerbasNao(*prVerbas, *FVerbasNao, FVerbasNaoCons, int(GetTipoCalculo()),
                                                        FReferencia, prSomenteRescisao, condicao);
    if (!erro.empty())
        Dialogs().ShowError(erro);
}

namespace {

//! A configuration column that holds a value other than 0 (an unset year, month or day).
int ColunaInt(TDAOFactory &prDAO, const char *prColuna) {
    const int i = prDAO.FindField(prColuna);
    return i < 0 ? 0 : prDAO.FN(prColuna).AsInteger();
}

std::string ColunaTexto(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) < 0 ? std::string() : prDAO.FN(prColuna).AsString();
}

//! Whether a layer row's validity (years and months) covers the reference month.
bool LinhaValeNaReferencia(int prAnoIni, int prMesIni, int prAnoFim, int prMesFim, int prReferencia) {
    const int ano = prReferencia / 100, mes = prReferencia % 100;
    if (prAnoIni != 0 && ano < prAnoIni)
        return false;
    if (prAnoFim != 0 && ano > prAnoFim)
        return false;
    if (prMesIni != 0) {
        if (prAnoIni != 0 ? prReferencia < prAnoIni * 100 + prMesIni
                          : (prMesIni == prMesFim ? mes != prMesIni : mes < prMesIni))
            return false;
    }
    if (prMesFim != 0) {
        if (prAnoFim != 0 ? prAnoFim * 100 + prMesFim < prReferencia
                          : (prMesFim == prMesIni ? mes != prMesFim : mes > prMesFim))
            return false;
    }
    return true;
}

} // namespace

void TCalculo::AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                              TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool prVerbasSim) {
    if (!prDAO || !prVerbas || prDAO->IsEmpty() || FReferencia <= 0)
        return;
    // The search runs on the key columns; BDDATAINI only orders the rows of one key.
    std::vector<std::string> colunas;
    for (const std::string &c : SplitString(prIndexFields, ';'))
        if (!SameText(c, "BDDATAINI"))
            colunas.push_back(c);
    std::string chave;
    for (const std::string &c : colunas)
        chave += (chave.empty() ? "" : ";") + c;
    if (colunas.size() != prChave.size() || !prDAO->SearchNearest(chave, prChave))
        return;
    const int ano = FReferencia / 100, mes = FReferencia % 100;
    const int primeiro = FReferencia * 100 + 1, ultimo = FReferencia * 100 + DaysInMonth(ano, mes);
    for (; !prDAO->Eof(); prDAO->Next()) {
        bool mesmaChave = true;
        for (size_t i = 0; i < colunas.size() && mesmaChave; ++i)
            mesmaChave = prDAO->FN(colunas[i]).AsInteger() == prChave[i].AsInteger();
        if (!mesmaChave)
            break;
        const int anoIni = ColunaInt(*prDAO, "BDANOINI"), mesIni = ColunaInt(*prDAO, "BDMESINI");
        const int anoFim = ColunaInt(*prDAO, "BDANOFIM"), mesFim = ColunaInt(*prDAO, "BDMESFIM");
        if (!LinhaValeNaReferencia(anoIni, mesIni, anoFim, mesFim, FReferencia))
            continue;
        const int codigo = prDAO->FN("BDCODVER").AsInteger();
        TVerbaCalc *v = prVerbasSim ? prVerbas->GetVerba(codigo) : nullptr;
        if (!v)
            v = prVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrVerba, "");
        // The configured days count only when their month and year are the reference's.
        const int diaIni = ColunaInt(*prDAO, "BDDIAINI"), diaFim = ColunaInt(*prDAO, "BDDIAFIM");
        v->wDataIniInt = diaIni != 0 && anoIni * 100 + mesIni == FReferencia ? FReferencia * 100 + diaIni : primeiro;
        v->wDataFimInt = diaFim != 0 && anoFim * 100 + mesFim == FReferencia ? FReferencia * 100 + diaFim : ultimo;
        v->wOrVerba = prOrVerba;
        if (prVerbasSim) {
            const std::string refAux = ColunaTexto(*prDAO, "BDFORMULAREFAUX"),
                              ref = ColunaTexto(*prDAO, "BDFORMULAREF"), val = ColunaTexto(*prDAO, "BDFORMULAVAL");
            if (!Trim(refAux).empty())
                v->wFormRefAux = refAux;
            if (!Trim(ref).empty())
                v->wFormRef = ref;
            if (!Trim(val).empty()) {
                v->SetwFormVal(val);
                v->wFormInt = val;
            }
            v->wFeriasVNao = v->w13VNao = false;
        } else {
            // The exclusion's condition: the layer's reference formula, or its condition column.
            v->wFormRef = prDAO->FindField("BDFORMULAREF") >= 0 ? ColunaTexto(*prDAO, "BDFORMULAREF")
                                                                : ColunaTexto(*prDAO, "BDDESCCOND");
            v->SetwFormVal(ColunaTexto(*prDAO, "BDFORMULAVAL"));
            v->wFeriasVNao = tabela::TextoParaBool(ColunaTexto(*prDAO, "BDFERIASVN"));
            v->w13VNao = tabela::TextoParaBool(ColunaTexto(*prDAO, "BD13VN"));
        }
        v->wProp = v->wDataIniInt == primeiro && v->wDataFimInt == ultimo
                       ? FPropCalc
                       : int(v->GetDataFim().DateNumber() - v->GetDataIni().DateNumber()) + 1;
    }
}

bool TCalculo::InicioExecuteCalc(bool &prContinua) {
    FDadosIR_Simpl_FN->InicializaDados();
    FDadosIR_Simpl_FE->InicializaDados();
    FDadosIR_Simpl_13->InicializaDados();
    if (FDAOContratoInterm)
        FDAOContratoInterm->SearchNearest("BDCODEMP;BDCODCOL", {Variant(GetCODEMP()), Variant(GetCODCOL())});
    if (GetContratoIntermitente() && !(FDAOContratoInterm && !FDAOContratoInterm->Eof() &&
                                       FDAOContratoInterm->FN("BDCODEMP").AsInteger() == GetCODEMP() &&
                                       FDAOContratoInterm->FN("BDCODCOL").AsInteger() == GetCODCOL()))
        return false;
    FExecutoCalculo = false;
    prContinua = true;
    if (FControlaParcelaCT)
        FControlaParcelaCT->Clear();
    if (!EstaImportandoConcorrentes())
        BeforeCalcula(prContinua);
    if (prContinua) {
        FExecutoCalculo = true;
        PosicionaTabelas();
        SetProporc();
        if (!EstaImportandoConcorrentes())
            MontaVerbas();
    }
    return true;
}

void TCalculo::FimExecuteCalc(bool prContinua) {
    AfterCalcula(prContinua);
    BeforePostCalculo(prContinua);
    PostaCalculo(prContinua);
    AfterPostCalculo(prContinua);
}

void TCalculo::ExecuteCalc(TListaVerbasGrid *prListaVerbasGrid) {
    bool continua = true;
    if (!InicioExecuteCalc(continua))
        return;
    if (continua && prListaVerbasGrid) {
        // The grid decides which items stay: its frozen parts, order and origin win.
        for (int i = 0; i < FVerbas->Count();) {
            TVerbaCalc *v = FVerbas->GetItem(i);
            const TVerbaGrid *g = prListaVerbasGrid->GetVerba(v->wVerba);
            if (!g) {
                FVerbas->Delete(i);
                continue;
            }
            if (g->IgnReferenciaVerba())
                v->wRef = v->wRefInt = Currency::FromDouble(g->ReferenciaVerba());
            if (g->IgnRefAuxiliarVerba())
                v->wRefAux = v->wRefAuxInt = Currency::FromDouble(g->ReferenciaAuxVerba());
            if (g->IgnValorVerba())
                v->wValor = v->wValorInt = Currency::FromDouble(g->ValorVerba());
            v->wIgFormRefAux = g->IgnRefAuxiliarVerba();
            v->wIgFormRef = g->IgnReferenciaVerba();
            v->wIgFormVal = g->IgnValorVerba();
            v->wOrVerba = g->OrigemVerba();
            ++i;
        }
        for (const auto &g : *prListaVerbasGrid) {
            if (FVerbas->GetVerba(g->CodVerba()))
                continue;
            const Currency ref = Currency::FromDouble(g->ReferenciaVerba()),
                           refAux = Currency::FromDouble(g->ReferenciaAuxVerba()),
                           valor = Currency::FromDouble(g->ValorVerba());
            TVerbaCalc *v = FVerbas->AddVerba(g->CodVerba(), ref, valor, ref, valor, refAux, g->OrigemVerba(), "");
            v->wRefAuxInt = refAux;
            v->wIgFormRefAux = g->IgnRefAuxiliarVerba();
            v->wIgFormRef = g->IgnReferenciaVerba();
            v->wIgFormVal = g->IgnValorVerba();
            v->wFormRef = g->FormReferencia();
            v->wFormRefAux = g->FormRefAuxiliar();
            v->SetwFormVal(g->FormValor());
            for (const std::string &base : g->ListaVerbasBase())
                v->AddVerbaBase(std::atoi(base.c_str()));
        }
    }
    if (continua)
        if (TIntCalc *interpretador = GetIntCalc())
            interpretador->Calcula();
    FimExecuteCalc(continua);
}

void TCalculo::ExecuteCalcGeral(TDAOFactory *prListaVerbas) {
    const Variant emp(GetCODEMP()), col(GetCODCOL());
    const auto linhaDoColaborador = [&] {
        return !prListaVerbas->Eof() && prListaVerbas->FN("BDCODEMP").AsInteger() == emp.AsInteger() &&
               prListaVerbas->FN("BDCODCOL").AsInteger() == col.AsInteger();
    };
    if (!prListaVerbas || !prListaVerbas->SearchNearest("BDCODEMP;BDCODCOL;BDCODVER", {emp, col, Variant(0)}) ||
        !linhaDoColaborador()) {
        Execute();
        return;
    }
    bool continua = true;
    if (!InicioExecuteCalc(continua))
        return;
    if (continua) {
        const auto copiaCongelados = [&](TVerbaCalc &v) {
            v.wIgFormRef = tabela::TextoParaBool(prListaVerbas->FN("BDIGNREFVFN").AsString());
            v.wIgFormRefAux = tabela::TextoParaBool(prListaVerbas->FN("BDIGNREFAVFN").AsString());
            v.wIgFormVal = tabela::TextoParaBool(prListaVerbas->FN("BDIGNVALVFN").AsString());
            if (v.wIgFormRef)
                v.wRef = v.wRefInt = prListaVerbas->FN("BDREFVFN").AsCurrency();
            if (v.wIgFormRefAux)
                v.wRefAux = v.wRefAuxInt = prListaVerbas->FN("BDREFAUXVFN").AsCurrency();
            if (v.wIgFormVal)
                v.wValor = v.wValorInt = prListaVerbas->FN("BDVALVFN").AsCurrency();
            v.wOrVerba = TOrVerba(prListaVerbas->FN("BDORVERBAFN").AsInteger());
        };
        for (int i = 0; i < FVerbas->Count();) {
            TVerbaCalc *v = FVerbas->GetItem(i);
            if (!prListaVerbas->SearchKey("BDCODEMP;BDCODCOL;BDCODVER", {emp, col, Variant(v->wVerba)})) {
                FVerbas->Delete(i);
                continue;
            }
            copiaCongelados(*v);
            ++i;
        }
        prListaVerbas->SearchNearest("BDCODEMP;BDCODCOL;BDCODVER", {emp, col, Variant(0)});
        for (; linhaDoColaborador(); prListaVerbas->Next()) {
            const int codigo = prListaVerbas->FN("BDCODVER").AsInteger();
            if (FVerbas->GetVerba(codigo))
                continue;
            const Currency ref = prListaVerbas->FN("BDREFVFN").AsCurrency(),
                           refAux = prListaVerbas->FN("BDREFAUXVFN").AsCurrency(),
                           valor = prListaVerbas->FN("BDVALVFN").AsCurrency();
            TVerbaCalc *v = FVerbas->AddVerba(codigo, ref, valor, ref, valor, refAux,
                                              TOrVerba(prListaVerbas->FN("BDORVERBAFN").AsInteger()), "");
            v->wRefAuxInt = refAux;
            copiaCongelados(*v);
            v->wRef = v->wRefInt = ref, v->wRefAux = v->wRefAuxInt = refAux, v->wValor = v->wValorInt = valor;
        }
    }
    if (continua)
        if (TIntCalc *interpretador = GetIntCalc())
            interpretador->Calcula();
    FimExecuteCalc(continua);
}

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

void TCalculo::SelecionaDependentes(const std::string &prCodEmp, const std::string &prCodCol) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCodEmp));
    TDAOFactory::AddCondWhere(where, UpperCase(prCodCol));
    FDependentesSelecao.emplace();
    for (const auto &r :
         ConexaoAtual()
             ->Query(
                 "select BDCODEMP, BDCODCOL, BDDEPIRDPN, coalesce(BDREFIRDPN, BDREFDPN, 0), "
                 "BDSALFAMDPN, coalesce(BDREFDPN, 0), BDINVALIDODPN, BDDATANASCDPN, BDPLANOSAUDEDPN from QRH_EMP_TDEP" +
                 where)
             .rows)
        (*FDependentesSelecao)[{r[0].AsInteger(), r[1].AsInteger()}].push_back(
            {Trim(r[2].AsString()) == "TRUE", Trim(r[4].AsString()) == "TRUE", r[3].AsInteger(), r[5].AsInteger(),
             tabela::TextoParaBool(r[6].AsString()), r[7].AsDateTime(), tabela::TextoParaBool(r[8].AsString())});
}

std::string TCalculo::CondicaoDaSelecao() const {
    // The conditions name the key's columns unqualified: they go on a derived table over one table.
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(FCondEmpSelecao));
    TDAOFactory::AddCondWhere(where, UpperCase(FCondColSelecao));
    return where;
}

const TQueryResult &TCalculo::LeituraDaSelecao(const std::string &prTabela, const std::string &prColunas,
                                               const std::string &prFiltro, const std::vector<Variant> &prParams,
                                               const std::string &prOrdem) {
    const std::string sql = "select " + prColunas + " from (select * from " + prTabela + CondicaoDaSelecao() +
                            ") X where " + prFiltro + " order by BDCODEMP, BDCODCOL" +
                            (prOrdem.empty() ? "" : ", " + prOrdem);
    std::string chave = sql;
    for (const Variant &v : prParams)
        chave += "\n" + v.AsString();
    auto it = FLeiturasSelecao.find(chave);
    if (it == FLeiturasSelecao.end())
        it = FLeiturasSelecao.emplace(chave, ConexaoAtual()->Query(sql, prParams)).first;
    return it->second;
}

std::vector<std::vector<Variant>> TCalculo::LinhasDoColaborador(const TQueryResult &prTodas, int prEmp, int prCol) {
    const auto antes = [](const std::vector<Variant> &l, std::pair<int, int> k) {
        return std::make_pair(int(l[0].AsInteger()), int(l[1].AsInteger())) < k;
    };
    auto it = std::lower_bound(prTodas.rows.begin(), prTodas.rows.end(), std::make_pair(prEmp, prCol), antes);
    std::vector<std::vector<Variant>> linhas;
    for (; it != prTodas.rows.end() && (*it)[0].AsInteger() == prEmp && (*it)[1].AsInteger() == prCol; ++it)
        linhas.push_back(*it);
    return linhas;
}

const TCalculo::TAuxiliaresSelecao &TCalculo::AuxiliaresDaSelecao(int prIni, int prFim) {
    if (FAuxSelecao && FAuxSelecao->Ini <= prIni && FAuxSelecao->Fim >= prFim)
        return *FAuxSelecao;
    if (FAuxSelecao) { // a wider window keeps what the earlier walk read
        prIni = std::min(prIni, FAuxSelecao->Ini);
        prFim = std::max(prFim, FAuxSelecao->Fim);
    }
    const std::string where = CondicaoDaSelecao();
    const Variant ini(TDateTime::FromYYYYMMDD(prIni)), fim(TDateTime::FromYYYYMMDD(prFim));
    TConexao &con = *ConexaoAtual();
    TAuxiliaresSelecao aux;
    aux.Ini = prIni;
    aux.Fim = prFim;
    // Situations touching the window, with their kind's group (a kind not registered is "others") and
    // whether the kind is the extension of a maternity leave.
    aux.Situacoes = con.Query("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, "
                              "coalesce(P.BDGRUPOSIT, 11) BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO, "
                              "coalesce(P.BDPRORROGMATSIT, 'FALSE') BDPRORROGMATSIT "
                              "from (select * from QRH_EMP_TSITCOL" +
                                  where +
                                  ") S left join QRH_BASE_TPREPSIT P on (P.BDCODSIT = S.BDCODSIT) "
                                  "where S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?) "
                                  "order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT, S.BDCODSIT",
                              {fim, ini});
    // Whole-day absences of the window (late arrivals and early leaves are hours, not days).
    aux.Faltas = con.Query("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL from (select * from "
                           "QRH_EMP_TFALTAS_ITENS" +
                               where +
                               ") F where BDDATAFAL between ? and ? and BDTIPOFAL in (1, 2) "
                               "order by BDCODEMP, BDCODCOL, BDDATAFAL",
                           {ini, fim});
    FAuxSelecao = std::move(aux);
    return *FAuxSelecao;
}

std::optional<Currency> TCalculo::SalarioVigenteNaSelecao(int prEmp, int prCol) {
    if (!FSalariosSelecao) {
        const std::string where = CondicaoDaSelecao();
        FSalariosSelecao.emplace();
        // Each employee's first row is the raise in effect (the latest effect, the latest of one day).
        for (const auto &r : ConexaoAtual()
                                 ->Query("select H.BDCODEMP, H.BDCODCOL, H.BDSALBASEHAUM from (select * from "
                                         "QRH_EMP_THIST_AUM" +
                                             where +
                                             ") H where H.BDDATAEFEITOHAUM <= ? order by H.BDCODEMP, H.BDCODCOL, "
                                             "H.BDDATAEFEITOHAUM desc, H.BDDATAHAUM desc",
                                         {Variant(UltimoDiaMes(FReferencia))})
                                 .rows)
            FSalariosSelecao->emplace(std::make_pair(int(r[0].AsInteger()), int(r[1].AsInteger())), r[2].AsCurrency());
    }
    const auto it = FSalariosSelecao->find({prEmp, prCol});
    return it == FSalariosSelecao->end() ? std::nullopt : std::optional<Currency>(it->second);
}

void TCalculo::SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) {
    if (!FDAOBasesIRMes)
        return;
    const int refIR = GetRefIRRF();
    // Most employees have no IRRF record in the months read: one look at the records' key says so
    // (the union of the kinds' procedures costs far more), and the set keeps its columns with no rows.
    // The look is made each time: the run itself writes records (an advance calculated before).
    const auto codigo = [](const std::string &t) {
        return !t.empty() && t.size() <= 9 &&
                       std::all_of(t.begin(), t.end(), [](unsigned char ch) { return std::isdigit(ch); })
                   ? std::stoi(t)
                   : -1;
    };
    const int emp = codigo(prCodEmp), col = codigo(prCodCol);
    if (emp >= 0 && col >= 0 && FDAOBasesIRMes->FieldCount() > 0 &&
        ConexaoAtual()
            ->Query("select first 1 1 from QRHF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = ? and "
                    "BDREFIRFIR in (?, ?)",
                    {Variant(emp), Variant(col), Variant(refIR), Variant(FReferencia)})
            .rows.empty()) {
        FDAOBasesIRMes->EsvaziaLinhas();
        return;
    }
    FDAOBasesIRMes->Select_Calculo(prCodEmp, prCodCol, refIR, FReferencia);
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
