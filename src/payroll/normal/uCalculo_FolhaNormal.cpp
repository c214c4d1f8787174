#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "engine/uPeriodoAquisitivo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uFichaRaisMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uHistFNDBMGR.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "payroll/normal/uVerbaAdSalarioDBMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uListaFormulaCalc.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"

namespace folha {

namespace {

//! A condition of the selection ("BDCODEMP = 1") with its column qualified by the alias.
std::string QualificaCondicao(const std::string &prCond, const char *prColuna, const std::string &prAlias) {
    const std::string c = UpperCase(Trim(prCond));
    return c.empty() ? "" : " and " + StringReplace(c, prColuna, prAlias + "." + prColuna);
}

std::string DataSqlFN(TDateTime d) { return "'" + FormatDateTime("mm/dd/yyyy", d) + "'"; }

//! The database has the view (or table) of that name.
bool ExisteRelacao(const std::string &prNome) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = '" + prNome + "'");
    return !q->IsEmpty();
}

} // namespace

TCalculo_FolhaNormal::TCalculo_FolhaNormal(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_FolhaNormal::~TCalculo_FolhaNormal() = default;

bool TCalculo_FolhaNormal::Inicializa() {
    TCalculo::Inicializa();
    FCodPlanoCCOnline = 0;
    FClassificacaoCC.clear();
    FDataPgto = FDataPrevCalculo = TDateTime();
    FValorParcelaMaximo = FValorParcela = Currency();
    FDescCalculoParc.clear();
    return true;
}

void TCalculo_FolhaNormal::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FDataAux_ = TDateTime();
    FPerAquisitivoResc = std::make_unique<TPeriodoAquisitivo>();
    FPerAquisitivoFer = std::make_unique<TPeriodoAquisitivo>();
    FDAOHistFN.reset(THistFNMGR::CreateMgr_Gravacao(nullptr));
    FDAOHistFT.reset(THistFTMGR::CreateMgr_Gravacao(nullptr));
    FDAOFolhaNormal.reset(TFolhaNormalMGR::CreateMgr(nullptr, false));
    FDAOFolhaNormalGravacao.reset(TFolhaNormalMGR::CreateMgrGravacao(nullptr));
    FDaoMediasPagas.reset(TQRHF_EMP_TMEDIASPAGASMGR::CreateMgr(nullptr, true));
    FDAoValoresSegDesemprego.reset(TQRHF_EMP_TSEGURODESEMPREGOMGR::CreateMgr(nullptr, true));
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
    FDAOVerificaFal.reset(TSQLMGR::CreateMgr(nullptr));
    // The complementary intermittent payroll has no 13th-salary complement of its own.
    if (ClassName() != "TCalculo_FolhaComplementarIntermitente") {
        FCalculoComp13.reset(TCalculo::Create<TCalculo_Complemento13Salario>(nullptr));
        FCalculoComp13->FCalcFolhaNormal = true;
    }
}

void TCalculo_FolhaNormal::SetDAOVerbasParaRateio(TVerbasEmpresaMGR *prDAOVerbas) {
    for (TVerbasCalc *lista : {FVerbas, FVerbasNao, FVerbasNaoCons, FVerbasEspeciais})
        if (lista)
            lista->SetMgr(prDAOVerbas);
}

bool TCalculo_FolhaNormal::SemRescisaoNoMes() {
    // The termination of a transfer carries the contract on; no transfer is told apart yet.
    return !IsEmpty() && !DemitidoNoMes() && !ProjecaoAvisoNoMes();
}

bool TCalculo_FolhaNormal::AlguemSemRescisaoNoMes() {
    for (First(); !Eof(); Next())
        if (SemRescisaoNoMes()) {
            First();
            return true;
        }
    First();
    return false;
}

void TCalculo_FolhaNormal::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                       const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                       const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    TCalculo::Select_Calc(prOwner, prRef, prCondEmpresa, prCondColaborador, prTabelas, prFiltro, prDataIni, prDataFim);
    // The complement selects the year's 13th salaries, not the normal payrolls.
    TParCalculo filtro = prFiltro;
    filtro.wFiltra13Salario = true;
    filtro.wFiltraFolhaNormal = false;
    filtro.wFiltraEmpComp1312 = prFiltro.wFiltraEmpComp1312;
    if (!FCalculoComp13)
        return;
    // Each employee leaving in the month is passed over when calculated; the complement is selected
    // when the selection holds anyone who stays (a run's page, or the one employee of a screen).
    if (GetIsFolhaComplementar()) {
        const int refFN = GetRefFolhaNormal();
        if (refFN % 100 == 12 && AlguemSemRescisaoNoMes()) {
            FCalculoComp13->FBuscaConfiguracao = false;
            FCalculoComp13->Select_Calc(prOwner, refFN, prCondEmpresa, prCondColaborador, prTabelas, filtro,
                                        PrimeiroDiaMes(refFN), UltimoDiaMes(refFN));
        }
        return;
    }
    if (FReferencia % 100 != 12 || !AlguemSemRescisaoNoMes())
        return;
    PosicionaTabelas();
    if (FDAOEMP && FDAOEMP->GetCalculaComp13()) {
        FCalculoComp13->FBuscaConfiguracao = true;
        FCalculoComp13->Select_Calc(prOwner, FReferencia, prCondEmpresa, prCondColaborador, prTabelas, filtro, FDataIni,
                                    FDataFim);
    }
}

void TCalculo_FolhaNormal::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                              const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                              TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    FTemTomadores = FTemColaboradores = false;
    // The auxiliary list is there before the interpreter is made.
    FVerbasAux.reset(TVerbasCalc::Create(nullptr, FDAOVerbaEmp));
    FVerbasPropResc.reset(TVerbasCalc::Create(nullptr, FDAOVerbaEmp));

    FDAOVerbasPrep.reset(TVerbasPrepFNMGR::CreateMgr(nullptr));
    FDAOPlanLanc.reset(TPlanLancMGR::CreateMgr(nullptr));
    SelectPlanilhas(prCodEmp, prCodCol);

    // A mere re-run of the cost sharing leaves the previous month's readers empty.
    const int refAnterior = IncReferencia(FReferencia, -1);
    FDAOBasesFNFC_MesAnt.reset(TVerbaFNMGR::CreateMgr(nullptr));
    // A database without the view of every payroll kind's monthly bases has no earlier bases to read.
    if (!FApenasRateio && ExisteRelacao("VWRH_UNION_MES_BASES"))
        FDAOBasesFNFC_MesAnt->Select_Bases_Mes_Anterior(prCodEmp, prCodCol, refAnterior);
    FDAOVerbasFNFC_MesAnt.reset(TVerbaFNMGR::CreateMgr2(nullptr));
    if (!FApenasRateio)
        Select_Verbas_Mes_Anterior(prCodEmp, prCodCol, refAnterior);

    // The salary advances of the month: their items are mirrored into the payroll, and the interpreter
    // reads the IR they withheld.
    FDAOVerbaAdSal.reset(TVerbaAdSalarioMGR::CreateMgr(nullptr));
    FDAOVerbaAdSal->Select_Calculo(prCodEmp, prCodCol, FReferencia);
    // In employee order (the select's): the IR of the month reaches an employee's advances by a binary search.
    FDAOVerbaAdSal->SetIndexFieldNames("BDCODEMP;BDCODCOL");

    // What the year already paid of the 13th salary, as the formula functions and the taxes of a
    // termination read it (a mere re-run of the cost sharing leaves the readers empty).
    const int ano = FReferencia / 100;
    auto *decimo = T13SalarioMGR::CreateMgr(nullptr);
    auto *adiantamento = TAd13SalarioMGR::CreateMgr(nullptr);
    auto *raisAd13 = TFichaRaisMGR::CreateMgr(nullptr, false);
    auto *rais13 = TFichaRaisMGR::CreateMgr(nullptr, false);
    F13SalarioAno.reset(decimo);
    FAd13SalarioAno.reset(adiantamento);
    FAd13FichaRaisAno.reset(raisAd13);
    F13FichaRaisAno.reset(rais13);
    if (!FApenasRateio) {
        decimo->SelectCalculo_Ano_Resc(prCodEmp, prCodCol, FReferencia % 100, ano,
                                       GetTipoRescisao() == 1 ? TTipoRescisaoCalculo::trcPrevia
                                                              : TTipoRescisaoCalculo::trcNormal);
        adiantamento->SelectCalculo_Ano_Resc(prCodEmp, prCodCol, 0, ano);
        raisAd13->Select_CalculoAdiantamento13AnoFicha(prCodEmp, prCodCol, ano, FReferencia);
        rais13->Select_Calculo13AnoFicha(prCodEmp, prCodCol, ano, FReferencia);
    }
    FDAO13Salario = decimo;
    FDAOAd13Salario = adiantamento;
    FDAOAd13FichaRais = raisAd13;
    FDAO13FichaRais = rais13;

    SelectSituacoesFaltas(prCodEmp, prCodCol);
    SelecionaGravados(prCodEmp, prCodCol);
    PrepareGravacao();
    // The taker time rows of the month: an employee with any of them is stored per taker.
    if (FRateio)
        FRateio->Select_Calculo(prCodEmp, prCodCol, FReferencia);
}

void TCalculo_FolhaNormal::SelecionaGravados(const std::string &prCodEmp, const std::string &prCodCol) {
    FGravadosSelecao.emplace();
    FCalculadosSelecao.clear();
    for (const auto &r :
         ConexaoAtual()
             ->Query("select F.BDCODEMP, F.BDCODCOL from QRHF_EMP_TFOLHANORMAL F where F.BDREFFN = ? and F.BDTAGFN is "
                     "null" +
                         QualificaCondicao(prCodEmp, "BDCODEMP", "F") + QualificaCondicao(prCodCol, "BDCODCOL", "F"),
                     {Variant(FReferencia)})
             .rows)
        FGravadosSelecao->insert({r[0].AsInteger(), r[1].AsInteger()});
}

void TCalculo_FolhaNormal::SelectSituacoesFaltas(const std::string &prCodEmp, const std::string &prCodCol) {
    const std::string ini = DataSqlFN(FDataIni), fim = DataSqlFN(FDataFim);
    FDAOSitMes.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOSitMes->CommandText(
        "select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, P.BDVERBADESCONTO, P.BDVERBACARENCIA "
        "from QRH_EMP_TSITCOL S join QRH_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT "
        "where S.BDDATAINISIT <= " +
        fim + " and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= " + ini + ")" +
        QualificaCondicao(prCodEmp, "BDCODEMP", "S") + QualificaCondicao(prCodCol, "BDCODCOL", "S") +
        " order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT");
    FDAOFaltasMes.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOFaltasMes->CommandText("select F.* from QRH_EMP_TFALTAS_ITENS F where F.BDDATAFAL between " + ini + " and " +
                               fim + QualificaCondicao(prCodEmp, "BDCODEMP", "F") +
                               QualificaCondicao(prCodCol, "BDCODCOL", "F") +
                               " order by F.BDCODEMP, F.BDCODCOL, F.BDDATAFAL, F.BDTIPOFAL");
}

void TCalculo_FolhaNormal::FreeCalc() {
    if (TIntCalc *interpretador = GetIntCalc(); interpretador && interpretador->FDAOVerbaAdSal == FDAOVerbaAdSal.get())
        interpretador->FDAOVerbaAdSal = nullptr;
    TCalculo::FreeCalc();
    FDAO13Salario = FDAOAd13Salario = FDAOAd13FichaRais = FDAO13FichaRais = nullptr;
    F13SalarioAno.reset();
    FAd13SalarioAno.reset();
    FAd13FichaRaisAno.reset();
    F13FichaRaisAno.reset();
    FDAOVerbaAdSal.reset();
    FVerbasAux.reset();
    FDAOVerbasPrep.reset();
    FDAOPlanLanc.reset();
    FDAOBasesFNFC_MesAnt.reset();
    FDAOVerbasFNFC_MesAnt.reset();
    FDAOSitMes.reset();
    FDAOFaltasMes.reset();
    FGravadosSelecao.reset();
    FCalculadosSelecao.clear();
    FVerbasPropResc.reset();
    FTransferidosDepois.reset();
}

void TCalculo_FolhaNormal::SetInconsistencia(TInconsistencias_JOV *Value) {
    TCalculo::SetInconsistencia(Value);
    if (FCalculoComp13 && ClassName() != "TCalculo_FolhaComplementarAgrupado")
        FCalculoComp13->SetInconsistencia(Value);
}

void TCalculo_FolhaNormal::pGravaCalculo(bool prValue) {
    TCalculo::pGravaCalculo(prValue);
    // A complementary payroll only shows the complement's difference; it never stores it.
    if (FCalculoComp13)
        FCalculoComp13->pGravaCalculo(GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaComplementar ? false : prValue);
}

TTiposCalculoRH TCalculo_FolhaNormal::GetTiposCalculos_Espelhos() {
    return TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaNormal, TTipoCalculoRH::tcalcRescisao};
}

void TCalculo_FolhaNormal::BeforeCalcula(bool &prContinuaCalculo) {
    TCalculo::BeforeCalcula(prContinuaCalculo);
    // A stored payroll is calculated again only when the run was asked to recalculate; otherwise the
    // employee is passed over without a word.
    const std::pair<int, int> chave{GetCODEMP(), GetCODCOL()};
    const bool primeiraVez = FCalculadosSelecao.insert(chave).second;
    const bool gravado = FGravadosSelecao && primeiraVez
                             ? FGravadosSelecao->count(chave) > 0
                             : FDAOFolhaNormal->SearchCalculo(GetCODEMP(), GetCODCOL(), FReferencia);
    prContinuaCalculo = FRecalcula || !gravado;
    if (FVerbasPropResc)
        FVerbasPropResc->Clear();
    if (!prContinuaCalculo)
        return;
    if (TIntCalc *interpretador = GetIntCalc()) {
        interpretador->DevolveListaFormulas(TListaFormulaCalc());
        interpretador->FDAOVerbaAdSal = FDAOVerbaAdSal.get();
    }
    if (FMedias) {
        FMedias->SetListaPeriodosAquisitivos(nullptr);
        FMedias->SetListaPeriodosAquisitivosResc(nullptr);
    }
    if (!GetContratoIntermitente() && (DemitidoNoMes() || ProjecaoAvisoNoMes()))
        CarregaPeriodosRescisao();
}

void TCalculo_FolhaNormal::CarregaPeriodosRescisao() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    FDataAux_ = GetDataRescisao();
    if (!FPerAquisitivoResc)
        FPerAquisitivoResc = std::make_unique<TPeriodoAquisitivo>();
    FPerAquisitivoResc->Select_Colaboradores_Com_Rescisao(
        "BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col), RetornaReferencia(FReferencia), this,
        GetTipoRescisao());
    FLstPerAquisResc = FPerAquisitivoResc->GetListaPerAquisRescisao(emp, col, 0, FDataAux_);
    if (FMedias)
        FMedias->SetListaPeriodosAquisitivosResc(FLstPerAquisResc);
    AdicionaVerbasPropRescisao(FLstPerAquisResc);
}

void TCalculo_FolhaNormal::CarregaPeriodosFerias() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    FLstPerAquisFer = nullptr;
    if (!FDAOFeriasRef || !FDAOFerias || FDAOFeriasRef->FieldCount() == 0 || FDAOFerias->FieldCount() == 0)
        return;
    if (!FPerAquisitivoFer)
        FPerAquisitivoFer = std::make_unique<TPeriodoAquisitivo>();
    FPerAquisitivoFer->Select_Colaboradores("BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col),
                                            FReferencia, this);
    // The periods of the vacations of the month, each as of its own first day enjoyed: keyed by the
    // period's start and the vacation's code. The interpreter reads both data sets where they stand.
    const int linhaRef = FDAOFeriasRef->GetRecNo(), linhaFerias = FDAOFerias->GetRecNo();
    std::set<std::string> chaves;
    for (FDAOFeriasRef->First(); !FDAOFeriasRef->Eof(); FDAOFeriasRef->Next()) {
        if (FDAOFeriasRef->FN("BDCODEMP").AsInteger() != emp || FDAOFeriasRef->FN("BDCODCOL").AsInteger() != col ||
            FDAOFeriasRef->FN("BDREFFE").AsInteger() != FReferencia)
            continue;
        const int codigo = FDAOFeriasRef->FN("BDCODFE").AsInteger();
        const TDateTime inicio = FDAOFeriasRef->FN("BDINIPERAQUISFE").AsDateTime();
        if (!FDAOFerias->SearchKey("BDCODEMP;BDCODCOL;BDCODFE;BDINIPERAQUISFE",
                                   {Variant(emp), Variant(col), Variant(codigo), Variant(inicio)}))
            continue;
        FDataAux_ = FDAOFerias->FN("BDINIPERGOZOFE").AsDateTime();
        FLstPerAquisFer = FPerAquisitivoFer->GetListaPerAquis(emp, col, 0, 0, 0, FDataAux_);
        for (int i = 0; i < FLstPerAquisFer->Count(); ++i) {
            const TPerAqui &p = FLstPerAquisFer->GetPerAquis(i);
            if (p.FPerAquiIni == inicio && p.FCodFerias == codigo)
                chaves.insert(FormatDateTime("yyyy-mm-dd", p.FPerAquiIni) + "." + std::to_string(p.FCodFerias));
        }
    }
    FDAOFeriasRef->SetRecNo(linhaRef);
    FDAOFerias->SetRecNo(linhaFerias);
    if (!FLstPerAquisFer)
        return;
    FLstPerAquisFer->Filtra([&](const TPerAqui &p) {
        return chaves.count(FormatDateTime("yyyy-mm-dd", p.FPerAquiIni) + "." + std::to_string(p.FCodFerias)) > 0;
    });
    if (FMedias)
        FMedias->SetListaPeriodosAquisitivos(FLstPerAquisFer);
}

void TCalculo_FolhaNormal::AfterPostCalculo(bool prContinuaCalculo) {
    TCalculo::AfterPostCalculo(prContinuaCalculo);
    if (FMedias) {
        FMedias->Clear();
        FMedias->FRefRescisao = 0;
    }
    for (TPeriodoAquisitivo *periodos : {FPerAquisitivoResc.get(), FPerAquisitivoFer.get()})
        if (periodos)
            periodos->Clear();
    FLstPerAquisResc = nullptr;
    FLstPerAquisFer = nullptr;
}

bool TCalculo_FolhaNormal::TemVerbasCongeladas() {
    return FDAOFolhaNormal->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), FReferencia);
}

void TCalculo_FolhaNormal::SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value) {
    FListaProcessoConciliado = std::move(Value);
}

void TCalculo_FolhaNormal::InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }

bool TCalculo_FolhaNormal::SubstituiMediasPagas() {
    // The averages-paid rows have no month: they are those of the employee's termination. A month
    // before it, calculated again, leaves them as the termination's payroll recorded them.
    const TDateTime rescisao = GetDataRescisao();
    return rescisao.IsNull() || rescisao.Year() * 100 + rescisao.Month() <= FReferencia;
}

bool TCalculo_FolhaNormal::DemitidoNoMes() {
    FDataAux_ = GetDataRescisao();
    if (FDataAux_.IsNull())
        return false;
    return FDataAux_.Year() * 100 + FDataAux_.Month() == FReferencia;
}

bool TCalculo_FolhaNormal::EhCalculoPorTomador(int prCodEmp, int prCodCol, int prRef, bool prQualquerTomador) {
    // Without a cost sharing among service takers in the run no payroll is split. Any taker row, or at
    // least two.
    return FRateio && FRateio->EhFolhaPorTomador(prCodEmp, prCodCol, prRef, prQualquerTomador ? 0 : 1);
}

} // namespace folha
