/*
 * Carries a payroll calculation from loading its context to storing each employee's result.
 * CreateDaoFactories reads the tables for the whole selection; Execute then works on the contract
 * row where the calculation stands, and PostaCalculo decides whether the result is kept. The free
 * functions at the end wrap calculation and batch writing in script transactions and walk the
 * contracts. Interpreters hold borrowed pointers to the calculation and to some of its records, so
 * those records must be taken back from the linked interpreters before they are freed.
 */
#include "engine/uCalculo.h"
#include "engine/uTipoCalculoIR.h"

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
#include "platform/ombrel/uVerificaEspelhosVerba.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <exception>
#include <memory>
#include <utility>

namespace folha {

namespace calculo {

// A null date becomes 0; otherwise the date becomes one number, 5 March 2024 giving 20240305.
int DataInt(TDateTime d) { return d.IsNull() ? 0 : d.YYYYMMDD(); }

} // namespace calculo

TCalculo::TCalculo(TComponent *AOwner, const std::string &prDataModule, const std::string &prDataSet,
                   const std::string &prTableNamePhysicist, TDataBaseType prDbType, TPostType prPostType)
    : TRHCOLAB_CONTR(AOwner, prDataModule, prDataSet, prTableNamePhysicist, prDbType, prPostType) {
    FOrigemCalculo = 0;
    // Made once and kept for the life of the calculation; Execute resets their data at the start
    // of each employee.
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
    // The exchange empties the member list before the walk, so an interpreter that calls
    // DesvinculaIntCalc in answer finds nothing to erase and cannot invalidate the loop.
    for (TIntCalc *p : std::exchange(FIntCalcsVinculados, {}))
        p->DesvinculaCalculo();
}

void TCalculo::VinculaIntCalc(TIntCalc *prIntCalc) {
    // A null pointer or a second link to the same calculation changes nothing; without this test
    // the list would hold the interpreter twice.
    if (!prIntCalc || (prIntCalc->FVinculado && prIntCalc->FColCon == this))
        return;
    if (prIntCalc->FVinculado && prIntCalc->FColCon) // linked to another calculation before
        prIntCalc->FColCon->DesvinculaIntCalc(prIntCalc);
    prIntCalc->FColCon = this;
    prIntCalc->FVinculado = true;
    prIntCalc->FTipoCalcIR = GetTipoCalcIR();
    FIntCalcsVinculados.push_back(prIntCalc);
}

void TCalculo::DesvinculaIntCalc(TIntCalc *prIntCalc) {
    std::erase(FIntCalcsVinculados, prIntCalc);
    // FParser may point to the same interpreter; left set, GetIntCalc would later cast a pointer
    // whose object may be gone.
    if (FParser == prIntCalc)
        FParser = nullptr;
}

// Each manager is made only when it is missing, so a second call keeps the ones already in use.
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
    // Made anew at each call, so postings still held by a former manager go with it; the
    // instalment control below is kept when it exists.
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
    // Both selections take the period from FDataIni and FDataFim, not from prDatIni and prDatFim,
    // so those members must be set by the time they run.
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
        // Both texts have the month as their one parameter, so the same value list serves the two
        // queries whatever company and employee conditions are added.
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
    // The managers above exist even when nothing is selected, so a reader meets a manager without
    // a selection and not a null pointer. Company and function items take no employee condition,
    // and union items take neither condition, as a union is not tied to one company of the
    // selection.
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
        // With reference 202403 and payment on 5 April 2024, the grouped payroll selects the
        // alimony of 202404 and the other kinds that of 202403. The kind is told by the class of
        // the owner, not by the calculation itself.
        FDAODepPensao->Select_Calc(prCodEmp, prCodCol, GetTiposCalculos_Espelhos(),
                                   agrupado ? GetDataPagamento().Referencia() : FReferencia);
    }

    FDAOCalcVEsp.reset(TCalcVEspMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        SelectEspelhosCalculos();

    FDAOVerbaRFe.reset(TVerbaRFEMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOVerbaRFe->Select_Calc(prCodEmp, prCodCol, FReferencia);
    // The page's vacation items and months are read in employee order: indexed by employee (the order
    // stays the select's), the functions reach an employee's rows by a binary search, not the page's walk.
    FDAOVerbaRFe->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    // Linked interpreters may still hold the former vacation records, so these are withdrawn
    // before being replaced; a plain reset would leave them pointing at freed memory. The records
    // by month are freed here too, and CarregaDadosFeriasRef makes them again below. The new
    // records are not lent to the interpreters at this point.
    SoltaFerias();
    FDAOFerias.reset(TFeriasMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOFerias->Select_Calc(prCodEmp, prCodCol);
    CarregaDadosFeriasRef(prCodEmp, prCodCol, FReferencia);

    FDAOSalFam.reset(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    if (seleciona)
        FDAOSalFam->SelectCalc(FReferencia);

    FMedias.reset(TMedias::Create(nullptr, this));
    {
        TDateTime fim_medias, ini_medias;
        // The "or" stops before SelectPeriodoMedias in an export or a redistribution, so both
        // dates stay as constructed there. A redistribution still selects the averages with them,
        // while an export selects nothing.
        const bool aplica = FHomologaNet || FApenasRateio ||
                            SelectPeriodoMedias(prCodEmp, prCodCol, prFiltroCalc, fim_medias, ini_medias);
        if (aplica && !FHomologaNet)
            FMedias->SelectCalcMedias(prCodEmp, prCodCol, FReferencia, fim_medias, ini_medias);
    }

    FDAOBasesIRMes.reset(TFichaIRRFMGR::CreateMgr(nullptr, false));
    SelecionaDependentes(prCodEmp, prCodCol);
    // The conditions of this selection are remembered, and what was gathered for the former one is
    // dropped, so that rows of other employees or another month cannot answer for this run.
    FCondEmpSelecao = prCodEmp;
    FCondColSelecao = prCodCol;
    FAuxSelecao.reset();
    FSalariosSelecao.reset();
    FLinhasIRSelecao.clear();
    FLeiturasSelecao.clear();
    FEmpresasSucessoras.clear();
    FChaveConCon_MVinc.clear();

    // The instalments are read in every run, the HomologNet export included.
    FDAOParc.reset(TQRH_EMP_TPARCELAMENTOSMGR::CreateMgr(nullptr, false));
    {
        // The kind supplies the whole statement through GetSelectParcelamentos; the text given by
        // this class brings no rows.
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
    // The contribution table is the one named by the company parameters, or the table of code 1
    // when there are none loaded.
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
    // Overlap test: the service starts by the end of the period and ends on or after its start, or
    // has no end. For 1 to 31 March 2024, a service from 20 February to 5 March enters and one
    // ended on 28 February does not. The end of the period is therefore the first parameter and
    // its start the second.
    std::string where = " where BDDATAINISERVTI <= ? and (BDDATAFIMSERVTI is null or BDDATAFIMSERVTI >= ?)";
    TDAOFactory::AddCondWhere(where, UpperCase(prCodEmp));
    TDAOFactory::AddCondWhere(where, UpperCase(prCodCol));
    // The order by company and employee is what Execute's nearest search on these two columns
    // relies on.
    FDAOContratoInterm->CommandText("select BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI "
                                    "from QRH_EMP_TINTERMITENTE" +
                                        where + " order by BDCODEMP, BDCODCOL, BDCODCONTTI",
                                    {Variant(FDataFim), Variant(FDataIni)});
}

// Only pointers equal to the run's own records are cleared; an interpreter that was given other
// situations keeps them. The comparison needs the address, so the records are freed after the
// walk.
void TCalculo::SoltaSituacoes() {
    // The interpreters that were lent the run's situations give them back before they go.
    for (TIntCalc *p : FIntCalcsVinculados)
        if (p->FDAOSit && p->FDAOSit == FDAOSitCol.get())
            p->FDAOSit = nullptr;
    FDAOSitCol.reset();
}

void TCalculo::CarregaDadosFeriasRef(const std::string &prCodEmp, const std::string &prCodCol, int prReferencia) {
    (void)prReferencia;
    // Reread in place: the interpreters lent the records keep them.
    if (!FDAOFeriasRef)
        FDAOFeriasRef.reset(TFeriasRefMGR::CreateMgr(nullptr, false));
    if (!FHomologaNet)
        FDAOFeriasRef->Select_Calc(prCodEmp, prCodCol);
    FDAOFeriasRef->SetIndexFieldNames("BDCODEMP;BDCODCOL"); // as the vacation items above
}

void TCalculo::SoltaFerias() {
    // As the situations: the interpreters give back the vacation records they were lent.
    for (TIntCalc *p : FIntCalcsVinculados) {
        // The two kinds of vacation records are tested apart, because an interpreter may hold this
        // calculation's records of one kind and not of the other.
        if (p->FDAOFer && p->FDAOFer == FDAOFerias.get())
            p->SetDaoFer(nullptr);
        if (p->FDAOFerRef && p->FDAOFerRef == FDAOFeriasRef.get())
            p->FDAOFerRef = nullptr;
    }
    FDAOFerias.reset();
    FDAOFeriasRef.reset();
}

void TCalculo::SelectSituacoes(const std::string &prCodEmp, const std::string &prCodCol) {
    // Interpreters still linked lose the former situations here and are not lent the new ones by
    // this method.
    SoltaSituacoes();
    FDAOSitCol.reset(TSQLMGR::CreateMgr(nullptr));
    std::string where = " where S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?)";
    // The restrictions name the situation's own columns (the kind of situation has no company or employee).
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCodEmp), "BDCODEMP", "S.BDCODEMP"));
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCodCol), "BDCODCOL", "S.BDCODCOL"));
    // The left join keeps a situation whose code has no row in the table of kinds, and the
    // coalesce then gives it group 11, as it does for a kind with an empty group. The period test
    // is the same overlap as for the intermittent contracts, parameters in the same order.
    FDAOSitCol->CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, "
                            "coalesce(P.BDGRUPOSIT, 11) BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO "
                            "from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT P on (P.BDCODSIT = S.BDCODSIT)" +
                                where + " order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT",
                            {Variant(FDataFim), Variant(FDataIni)});
    // Kept in key order, each employee's situations are found by a binary search.
    FDAOSitCol->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINISIT");
}

// Builds an interpreter already linked to this calculation, with its kind, contract and reference
// set. The method itself does not store it in FParser, so GetIntCalc does not find it until that
// is done.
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

// Answers null when there is no interpreter or when FParser is of another class, so callers have
// to test the result.
TIntCalc *TCalculo::GetIntCalc() const { return dynamic_cast<TIntCalc *>(FParser); }

// A reset of an empty pointer does nothing, so parts of the context that were never made do no
// harm here. Vacations and situations go through SoltaFerias and SoltaSituacoes, because linked
// interpreters may outlive the run's context. The accounting manager and the instalment control,
// made by AfterCreate, are not released here.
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
    FLinhasIRSelecao.clear();
    FLeiturasSelecao.clear();
    FEmpresasSucessoras.clear();
    FChaveConCon_MVinc.clear();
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

// Can be called with or without a run's context, since the manager is made on demand. The test on
// the field count prepares the set only the first time, so rows appended by earlier calls are not
// lost.
TQRHF_CALC_IR_DETALHAMENTOMGR *TCalculo::GetDaoDetalhamentoIR() {
    if (!FDaoDelhamentoIR)
        FDaoDelhamentoIR.reset(TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(nullptr, false));
    // The context's manager is created without columns: the rows are appended to an empty write set.
    if (FDaoDelhamentoIR->FieldCount() == 0)
        FDaoDelhamentoIR->PrepareGravacao();
    return FDaoDelhamentoIR.get();
}

// --- the road -----------------------------------------------------------------------------------------------

bool TCalculo::ExisteVerbaComValor(const TVerbasCalc *prLista) {
    if (!prLista)
        return false;
    // The test is for zero and not for sign, so a single negative item is enough; a missing or
    // empty list has no value.
    for (const auto &item : *prLista)
        if (!item->wValor.IsZero())
            return true;
    return false;
}

bool TCalculo::VerificaAdiantamentoIntermitente() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    // Relies on the nearest search made by Execute. When the employee has no convocation, that
    // search may stop on another employee's row or at the end, so both codes are compared before
    // the row is taken as his.
    const bool tem_convocacao = FDAOContratoInterm && !FDAOContratoInterm->Eof() &&
                                FDAOContratoInterm->FN("BDCODEMP").AsInteger() == emp &&
                                FDAOContratoInterm->FN("BDCODCOL").AsInteger() == col;
    if (!tem_convocacao) {
        const std::string texto = "Empresa: " + std::to_string(emp) + ", Colaborador: " + std::to_string(col) + " - " +
                                  GetNOMCOL() +
                                  " não possui convocação no mês para ter direito ao cálculo do adiantamento salarial!";
        // With an inconsistency list the notice is collected and the run can go on to the next
        // employee; without one it is shown in a dialog. The refusal below follows the same
        // choice, as an error instead of a warning.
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

// Runs the whole road of one employee, the one on whom the contracts stand. BeforeCalcula receives
// the flag by reference and can refuse the employee: the calculation is then skipped, but the
// later hooks are still called with the flag, so they have to look at it themselves.
void TCalculo::Execute() {
    FDadosIR_Simpl_FN->InicializaDados();
    FDadosIR_Simpl_FE->InicializaDados();
    FDadosIR_Simpl_13->InicializaDados();

    // Done before the check of the advance, which reads the row where this search stops instead of
    // searching again.
    if (FDAOContratoInterm)
        FDAOContratoInterm->SearchNearest("BDCODEMP;BDCODCOL", {Variant(GetCODEMP()), Variant(GetCODCOL())});
    if (GetContratoIntermitente() && GetTipoCalculo() == TTipoCalculoRH::tcalcAdiantaSalario &&
        !VerificaAdiantamentoIntermitente())
        return;

    FExecutoCalculo = false;
    bool continua = true;
    // Must come before AfterCalcula, whose comparison of incidences reads the answer left in
    // FPisEmp.
    pVerificaPisEmp();
    if (FControlaParcelaCT)
        FControlaParcelaCT->Clear();

    BeforeCalcula(continua);
    if (continua) {
        FExecutoCalculo = true;
        // The order counts: the company rows are found first, then the days of the period are set,
        // then the items are assembled, and the interpreter calculates last over what these steps
        // left. Without an interpreter the items stay as assembled.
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

// Ends in one of three ways: the result is stored, nothing is said, or a notice names the
// employee. Execute calls AfterPostCalculo after each of them, so that call is no proof that
// something was written.
void TCalculo::PostaCalculo(bool prContinua) {
    if (!prContinua)
        return;
    // Without the income-tax table of the payment (already told) the payslip would carry a tax the law's
    // table did not give: nothing of the employee is stored, and what was stored before stays.
    if (TIntCalc *interpretador = GetIntCalc(); interpretador && interpretador->FTabelaIRAusente)
        return;
    // A provision stores its own lines (a zeroed month too) while it calculates: its simulated items
    // having no value is no reason to say that nothing was stored.
    if (ExisteVerbaComValor(FVerbas) || IsProvisao()) {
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
    // A column absent from the select, a position past the last row and a null value all count as
    // off, so the caller needs no test of its own.
    const int i = FindField(prColuna);
    if (i < 0 || Eof())
        return false;
    const Variant &v = Fields(i).Value();
    if (v.IsNull())
        return false;
    // Text goes through the same conversion as the 'TRUE' and 'FALSE' of the queries; a number is
    // on for any value other than 0.
    return v.Type() == VarType::Text ? tabela::TextoParaBool(v.AsString()) : v.AsInteger() != 0;
}

void TCalculo::pVerificaPisEmp() {
    // Asked once per company and month: every employee of the selection shares the answer.
    const int emp = GetCODEMP();
    if (emp == FPisEmpEmpresa && FReferencia == FPisEmpReferencia)
        return;
    // RDB$DATABASE has a single row, so the exists test comes back as exactly one row and needs no
    // check for an empty result. The tax must have begun by the reference month and end in or
    // after it, or have no end. As references are year and month in one number, 202312 fails the
    // limit below and 202401 passes it.
    TSQLMGR::Emprestimo q;
    q->CommandText("select case when exists(select 1 from TEMPRESAIMPOSTO where BDCODEMP = ? and BDCODIMP = 22 and "
                   "BDREFEMP <= ? and (BDREFFIMIMP >= ? or BDREFFIMIMP is null)) then 'TRUE' else 'FALSE' end "
                   "as BDEMPPIS from RDB$DATABASE",
                   {Variant(emp), Variant(FReferencia), Variant(FReferencia)});
    // PIS on the payroll only enters the checks from 2024 on.
    FPisEmp = tabela::TextoParaBool(q->FN("BDEMPPIS").AsString()) && FReferencia > 202400;
    // The key is stored after the query has answered, so a query that fails is not remembered and
    // is asked again for the next employee.
    FPisEmpEmpresa = emp;
    FPisEmpReferencia = FReferencia;
}

void TCalculo::BeforeCalcula(bool & /*prContinua*/) { FLOpSaude.Clear(); }

void TCalculo::AfterCalcula(bool /*prContinua*/) { pValidaDifIncidVer(FVerbas); }

void TCalculo::pValidaDifIncidVer(TVerbasCalc *prVerbas) {
    // Without the company's PIS on payroll there is nothing to compare. The loop only warns, once
    // per differing item, and leaves items and values unchanged; employees of classes 2 and 3 get
    // no warning.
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
    // Called last, so that what it does finds the company rows of this month and of the previous
    // one already searched.
    AfterPosicionaTabelas();
}

void TCalculo::SetProporc() {
    // Both ends count, hence the 1 added. With reference 202402, the period from 1 to 29 February
    // 2024 has 29 days, the length of the month, and becomes 30; from 10 to 29 February it has 20
    // and stays 20. For collaborator types 2 and 4 the full month stays at 29.
    const int dias = int(FDataFim.DateNumber() - FDataIni.DateNumber()) + 1;
    const int tipo = GetTipoColaborador();
    // A period as long as the reference month counts 30 days for all but hourly employees (the
    // period may start in the month before, so the month compared with is the reference's).
    FPropCalc = (dias == DaysInMonth(FReferencia / 100, FReferencia % 100) && tipo != 2 && tipo != 4) ? 30 : dias;
}

// --- what the kind is --------------------------------------------------------------------------------------------

uint8_t TCalculo::GetTipoCalcIR() { return TipoCalculoIR(GetTipoCalculo()); }

// An item that is not in the list, or a list not yet assembled, counts as not frozen.
bool TCalculo::VerbaEstaCongelada(int prVerba) {
    const TVerbaCalc *item = FVerbas ? FVerbas->GetVerba(prVerba) : nullptr;
    return item && item->GetAlteradaManualmente();
}

void TCalculo::pVerificaConfVerEspelho(TComponent *prComponente, TVerbasCalc *prVerbas, TTiposCalculoRH prTipoCalc) {
    // The check belongs to the 13th salary's screens; any other owner stands for the object that made it.
    static const std::set<std::string> telas{"TfrCalculoIndividual13Salario", "TfrCalculoGeral13Salario",
                                             "TfrCalculoGeralComp13Salario", "TfrCalculoIndividualComp13Salario",
                                             "TfrProcessoProvisao13Salario"};
    TComponent *componente = prComponente;
    // Goes up one level only: the direct owner is taken even when it is not one of the screens
    // above either, and it may be null.
    if (componente && !telas.count(componente->ClassName()))
        componente = componente->Owner();
    // The checker is made once and keeps the component of the first call; later calls change only
    // its company, items, kind of calculation and inconsistency list.
    if (!FVerEspVer)
        FVerEspVer = std::make_unique<TVerificaEspelhosVerba>(componente);
    // Past the last contract there is no company to read, so 0 is given in its place.
    FVerEspVer->SetEmpresa(Eof() ? 0 : GetCODEMP());
    FVerEspVer->SetVerbas(prVerbas);
    FVerEspVer->SetTipoCalculo(prTipoCalc);
    FVerEspVer->SetInconsistencias(FInconsistencias);
    FVerEspVer->Execute();
}

void TCalculo::SelectEspelhosCalculos() {
    if (FDAOCalcVEsp)
        FDAOCalcVEsp->SelectCalc(GetTiposCalculos_Espelhos());
}

void TCalculo::SelectDAOAdSalFixo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    if (FDAOAdSalFixo)
        FDAOAdSalFixo->Select_Calculo(prCodEmp, prCodCol, prRef);
}

// The arguments are ignored: kind, table code and month are read from the calculation itself, so
// passing another month here does not change the table selected.
void TCalculo::SelectTabelaIR(uint8_t /*prTipoCalcIR*/, int /*prCodTCA*/, int /*prRef*/) {
    if (FDAOIr)
        FDAOIr->SelectCalc(GetTipoCalcIR(), GetCodTCA(), FReferencia);
}

void TCalculo::GetSelectParcelamentos(const std::string & /*prCodEmp*/, const std::string & /*prCodCol*/,
                                      std::string &prSQL, int /*prRef*/) {
    // "first 0" gives the columns of the table without any row, so a kind with no instalments of
    // its own still has a readable, empty set.
    prSQL = "select first 0 * from QRH_EMP_TPARCELAMENTOS";
}

// --- small queries -------------------------------------------------------------------------------------------------

bool TCalculo::Horista() {
    const int tipo = GetTipoColaborador();
    return tipo == 2 || tipo == 4;
}

// Not the opposite of Horista: a collaborator type other than 0, 2, 3 and 4 answers false to both,
// so neither can be deduced from the other.
bool TCalculo::Mensalista() {
    const int tipo = GetTipoColaborador();
    return tipo == 0 || tipo == 3;
}

// Without an interpreter the answer is false, which then means that the days could not be counted,
// not that there are none.
bool TCalculo::EstaEmSit() {
    TIntCalc *interpretador = GetIntCalc();
    return interpretador && interpretador->DiasSitMes() > 0;
}

Currency TCalculo::GetDiasTrab() {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador)
        return Currency();
    // The days of DiasSitMatEmp are added because the count of worked days is taken apart from
    // them; without an interpreter the result is zero.
    return interpretador->DiasTrab(true, true, true, true, true, true, false) + interpretador->DiasSitMatEmp();
}

// --- the road of a run ------------------------------------------------------------------------------------------

namespace calculo {

//! Commits the script transaction when the scope ends, whatever happened inside it.
class TransacaoScript {
public:
    TransacaoScript() { TDAOFactory::ExecutaScriptTrans_StartTransaction(); }
    // Destructors do not let exceptions out by default, and a failed commit would then end the
    // program; noexcept(false) lets the caller receive it.
    ~TransacaoScript() noexcept(false) {
        // The count is compared with the one at construction, not with 0. An object made while
        // another exception is being handled by unwinding may start at 1: leaving normally it
        // still sees 1 and lets a commit failure out, while leaving by a new exception it sees 2
        // and holds it back.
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
    // A copy would commit the same transaction a second time.
    TransacaoScript(const TransacaoScript &) = delete;
    TransacaoScript &operator=(const TransacaoScript &) = delete;

private:
    // Initialised before the constructor's body runs, so the count is taken before the transaction
    // is started.
    int excecoes_ = std::uncaught_exceptions();
};

} // namespace calculo

// Each employee has his own script transaction, and it is committed even when Execute throws,
// before the exception reaches the caller.
void ExecutaColaboradorCalculo(TCalculo &prCalculo) {
    calculo::TransacaoScript transacao;
    prCalculo.Execute();
}

void ExecutaColaboradorCalculoGeral(TCalculo &prCalculo, TDAOFactory *prListaVerbas) {
    calculo::TransacaoScript transacao;
    prCalculo.ExecuteCalcGeral(prListaVerbas);
}

void GravaLoteCalculo(TCalculo &prCalculo) {
    {
        // The inner block ends the transaction before PrepareGravacao prepares the write sets for
        // the next batch. If writing or committing fails, the exception leaves before that step
        // and the sets are not prepared again.
        calculo::TransacaoScript transacao;
        prCalculo.CommitCalculo();
    }
    prCalculo.PrepareGravacao();
}

// Walks the contracts from the first one, calculating each and writing in batches. With 250
// contracts and a batch of 100, it writes after the 100th and the 200th, and the last 50 after the
// loop.
void ExecutaCalculoGeral(TCalculo &prCalculo, int prTamanhoLote) {
    IStatusProcesso &status = StatusProcesso();
    status.Inicia("Cálculo", prCalculo.RecordCount());
    int no_lote = 0, atual = 0;
    for (prCalculo.First(); !prCalculo.Eof(); prCalculo.Next()) {
        status.Avanca(++atual, "Empresa: " + std::to_string(prCalculo.GetCODEMP()) + " Colaborador: " +
                                   std::to_string(prCalculo.GetCODCOL()) + " - " + prCalculo.GetNOMCOL());
        ExecutaColaboradorCalculo(prCalculo);
        // Every employee calculated counts towards the batch, also one with nothing to store. A
        // size of 0 or less turns the batches off, and everything is written once at the end.
        if (prTamanhoLote > 0 && ++no_lote >= prTamanhoLote) {
            GravaLoteCalculo(prCalculo);
            no_lote = 0;
        }
    }
    // Runs whatever the loop left, so the rows of an incomplete batch are not lost; it is also
    // called when the last batch has just been written or when there were no contracts.
    GravaLoteCalculo(prCalculo);
    status.Termina();
}

} // namespace folha
