/*
 * Sets up, drives and closes a run that works out each employee's monthly 13th-salary provision on
 * top of the inherited 13th-salary calculation. CreateDaoFactories fixes the working month and
 * loads the selection's data into managers and lookup maps, which the per-employee hooks then read
 * until FreeCalc releases the managers. AfterCalcula works out one provision and queues the
 * employee for a balance check. That queue follows the transaction: CommitCalculo moves it to a
 * second list, the next PrepareGravacao checks that list, and RollbackCalculo empties both. The
 * rate methods mostly forward to FEncargos, so they need a prepared run.
 */
#include "payroll/vacation/uCalculo_Provisao13.h"

#include "engine/uIntCalc.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "payroll/vacation/uVerificaProvisao13.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uHistAumentoMGR.h"
#include "platform/ombrel/uPrepFNMGR.h"

#include <map>

namespace folha {

TCalculo_Provisao13::TCalculo_Provisao13(TComponent *AOwner) : TCalculo_13Salario(AOwner) {}

TCalculo_Provisao13::~TCalculo_Provisao13() = default;

// --- creation and context of a run ---------------------------------------------------------------------

bool TCalculo_Provisao13::Inicializa() {
    TCalculo_13Salario::Inicializa();
    // Without the helper, the next CreateDaoFactories builds a new one instead of calling
    // Reinicia, so no rate cached earlier survives an initialisation.
    FEncargos.reset();
    return true;
}

void TCalculo_Provisao13::AfterCreate(TComponent *prOwner) {
    TCalculo_13Salario::AfterCreate(prOwner);
    FRecalcula = true;
    FDAOGravacao = TProvisao13MGR::CreateMgr(this, true);
    // The flag may have been set before the write manager existed, so it is copied here; later
    // changes reach the manager through SetRecarregaContabilizacao.
    FDAOGravacao->FRecarregaContabilizacao = FRecarregaContabilizacao;
    // Zero makes AnoMesDeTrabalho fall back to the reference. A host that wants another month sets
    // it after creation and before CreateDaoFactories, which reads it for most of its selections.
    FAnoMesAtual = 0;
    FDAOHistAum.reset(THistAumentoMGR::CreateMgr(nullptr));
}

// Runs once per selection. Everything loaded here is bound to the given conditions and to the
// working month, so a change of either needs a new call.
void TCalculo_Provisao13::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                             const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                             TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo_13Salario::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    // A provision is always worked out again: a month stored before is replaced.
    FRecalcula = true;
    // Kept because the simulation of the month before is selected later, at the first employee
    // that needs it, when these parameters are gone.
    FCondEmp = prCodEmp;
    FCondCol = prCodCol;
    // The simulation of the month before follows the employees of this selection.
    LiberaSimulacao();
    // With FReferencia 202405 and FAnoMesAtual 0 this gives 202405; with FAnoMesAtual 202407 it
    // gives 202407. Some selections below take this month, others the reference prRefCalc, and
    // SelectTotalPago takes both, so the two must not be interchanged.
    const int mes = AnoMesDeTrabalho();
    // The company-level answers of the run; the rates are kept from one run to the next (ZeraDados).
    if (FEncargos)
        FEncargos->Reinicia(mes);
    else
        FEncargos = std::make_unique<TEncargosProvisao13>(mes, this);
    // These maps are keyed without a month, so an answer left from a run of another month would be
    // taken as valid; they have to be emptied here.
    FCategorias.clear();
    FMatrizes.clear();
    FPrimeirasProvisoes.clear();
    FDCTF.clear();

    FDAOPrepFN.reset(TPrepFNMGR::CreateMgr(nullptr));
    FDAOPrepFN->Select_CalcProvisao(prCodEmp, prCodCol, prRefCalc);
    FDAOGravacao->PrepareGravacao();
    FDadosProvisao13 = std::make_unique<TDadosProvisao13>();
    // For a working month such as 202401, 202401 % 100 is 1 and the query below returns no rows
    // but still has the table's columns, so readers of this manager find an empty result rather
    // than an unopened one.
    FDAO13Soma.reset(TProvisao13MGR::CreateMgrSoma(nullptr));
    FDAO13Pago.reset(TProvisao13MGR::CreateMgr(nullptr, false));
    FDAO13Pago->SelectTotalPago(prCodEmp, prCodCol, prRefCalc, mes, true);
    // In January nothing of the year was provisioned before.
    if (mes % 100 == 1)
        FDAO13Soma->CommandText("select first 0 * from QRHF_EMP_TPROVISAO13");
    else
        FDAO13Soma->Select_SomaProvisoes(prCodEmp, prCodCol, mes);
    CriaDadosRescisaoTransferencia(prCodEmp, prCodCol, prRefCalc, mes);
    // Owned by this component, yet deleted explicitly in FreeCalc, because each run creates new
    // ones.
    FDAOGPSIND = TSQLMGR::CreateMgr(this);
    FDAOGPSIND->CommandText(FEncargos->getSQLGPSIND(prCodEmp, prCodCol));
    FDAOPISIND = TSQLMGR::CreateMgr(this);
    FDAOPISIND->CommandText(FEncargos->getSQLPISIND(prCodEmp, prCodCol));
    FDAOAd13SalarioSit.reset(TAd13SalarioMGR::CreateMgr(nullptr));
    // Dividing the reference by 100 leaves the year: 202405 / 100 is 2024. The year comes from the
    // reference, not from the working month.
    FDAOAd13SalarioSit->SelectCalculo_Ano_Sit_Prov(prCodEmp, prCodCol, prRefCalc / 100);
    FDAO13SalarioSit.reset(T13SalarioMGR::CreateMgr(nullptr));
    FDAO13SalarioSit->SelectCalculo_Ano_Sit_Prov(prCodEmp, prCodCol, prRefCalc / 100);
    // SalMes_Calc searches the raises under the same condition, so the two tests must stay alike
    // or it would search a manager with nothing selected.
    if (FAnoMesAtual > 0)
        FDAOHistAum->Select_Calc(prCodEmp, prCodCol, prRefCalc);

    // The eSocial category of every employee of the run in the working month, read once.
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    // Built once and used by both queries below, so each has to expose columns named BDCODEMP and
    // BDCODCOL.
    std::string where;
    AddCondWhere(where, UpperCase(prCodEmp));
    AddCondWhere(where, UpperCase(prCodCol));
    // Takes each employee's latest row not after the working month: with rows of 202401 and 202406
    // and a working month of 202405, the row of 202401 counts. If that row has a null category the
    // employee is left out of the map, and CategoriaESocial answers 0.
    q->CommandText("select G.BDCODEMP, G.BDCODCOL, G.BDCATEGORIAESOCIAL from (select * from QRHF_EMP_TCOLCON_FGTSGPS" +
                       where +
                       ") G where G.BDREFCOL = (select max(H.BDREFCOL) from QRHF_EMP_TCOLCON_FGTSGPS H where "
                       "H.BDCODEMP = G.BDCODEMP and H.BDCODCOL = G.BDCODCOL and H.BDREFCOL <= ?)",
                   {Variant(mes)});
    for (q->First(); !q->Eof(); q->Next())
        if (!q->FN("BDCATEGORIAESOCIAL").IsNull())
            FCategorias[{q->FN("BDCODEMP").AsInteger(), q->FN("BDCODCOL").AsInteger()}] =
                q->FN("BDCATEGORIAESOCIAL").AsInteger();

    // What each employee's road asks of earlier months, complementary payrolls and transfers, read once
    // for the selection: none of it is written by the run.
    FProvisoesAnteriores = TProvisao13MGR::LeProvisoesAnteriores13(prCodEmp, prCodCol, mes);
    FTransferidos.clear();
    // The inner select renames the destination columns so that the same condition text applies. A
    // transfer counts whatever its date, provided the date is filled in.
    q->CommandText("select BDCODEMP, BDCODCOL from (select BDCODEMPDEST as BDCODEMP, BDCODCOLDEST as BDCODCOL from "
                   "QRH_EMP_TTRANSCOL where BDDATATRF is not null) T" +
                   where);
    // The column positions are looked up once, before the loop, rather than by name for each row.
    const int e = q->FindField("BDCODEMP"), c = q->FindField("BDCODCOL");
    for (q->First(); !q->Eof(); q->Next())
        FTransferidos.insert({q->Fields(e).AsInteger(), q->Fields(c).AsInteger()});
}

std::string TCalculo_Provisao13::GetDeveGerarFuncionariosDemitidosProvisao(const std::string &, const std::string &,
                                                                           int prRef) {
    // The text starts with " or" because it is appended to an existing condition. For prRef 202405
    // it looks for a balance in 202404.
    return " or exists(select 1 from VW_QRHF_PROV13_COMSALDO S where S.EMPRESA = C.BDCODEMP and S.COLABORADOR = "
           "C.BDCODCOL and S.REFERENCIA = " +
           std::to_string(IncReferencia(prRef, -1)) + ")";
}

void TCalculo_Provisao13::Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                           const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    // When all contracts are loaded or a termination filter is set, the inherited selection is
    // used as it is, without the addition for open balances.
    if (FCarregaTodos || prFiltro.wFiltraRescisoes != 0) {
        TCalculo_13Salario::Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, prDataIni, prDataFim);
        return;
    }
    // The callback runs the inherited selection with the conditions handed to it, which need not
    // be the ones received here. The balance clause is built from the working month, so it looks
    // at the month before the one being stored.
    SelecionaContratosComSaldo(
        FCarregaTodos, prCondEmpresa, prCondColaborador, prDataIni,
        GetDeveGerarFuncionariosDemitidosProvisao(prCondEmpresa, prCondColaborador, AnoMesDeTrabalho()),
        [&](const std::string &prEmp, const std::string &prCol) {
            TCalculo_13Salario::Select_Sp_ColCon(prEmp, prCol, prFiltro, prDataIni, prDataFim);
        });
}

// Releases what CreateDaoFactories made for the selection, but keeps FEncargos with its rates and
// the write manager, both of which serve the next run.
void TCalculo_Provisao13::FreeCalc() {
    LiberaSimulacao();
    FDAOPrepFN.reset();
    FDAO13Pago.reset();
    FDAO13Soma.reset();
    FDadosProvisao13.reset();
    LiberaDadosRescisaoTransferencia();
    delete FDAOGPSIND;
    delete FDAOPISIND;
    // The pointers are cleared so that a second FreeCalc deletes null, which does nothing, instead
    // of freeing the same objects twice.
    FDAOGPSIND = FDAOPISIND = nullptr;
    FDAOAd13SalarioSit.reset();
    FDAO13SalarioSit.reset();
    // The next run reads the posting configuration afresh.
    if (FDAOGravacao) {
        // The replacement is created at once, so the write manager, which outlives the run, is not
        // left pointing to a deleted object.
        delete FDAOGravacao->FContabilizacao;
        FDAOGravacao->FContabilizacao = FDAOGravacao->Criar_Contabilizacao(200);
    }
    TCalculo_13Salario::FreeCalc();
}

TTiposCalculoPeriodo TCalculo_Provisao13::GetTiposCalculoPeriodo_Medias() {
    return TTiposCalculoPeriodo{TTipoCalculoPeriodo::tcpProvisao13};
}

Currency TCalculo_Provisao13::SalMes_Calc() {
    // When no raise is found for the employee, control falls through to the two cases below, as in
    // an ordinary run.
    if (FAnoMesAtual > 0 && FDAOHistAum &&
        FDAOHistAum->Search_AumentoSalarial(GetCODEMP(), GetCODCOL(), FReferencia, TDateTime()))
        return FDAOHistAum->GetSALBASEHAUM();
    if (GetIsAulista())
        return GetSalBaseDiaFolha_HoristaEsp(true);
    return TCalculo_13Salario::SalMes_Calc();
}

// --- hooks of the road -----------------------------------------------------------------------------------

void TCalculo_Provisao13::AfterIniciaVariaveis() {
    // The 13th salary is simulated as its own calculation would pay it in December: each item brought to
    // the months of right of the whole year (wM13), which the principal then divides by those months. The
    // interpreter's integral values would leave the items at a whole year's worth whatever the months, and
    // an employee admitted during the year would be provisioned above what his 13th salary pays.
    TCalculo_13Salario::AfterIniciaVariaveis();
}

void TCalculo_Provisao13::SetInconsistencia(TInconsistencias_JOV *Value) {
    TCalculo_13Salario::SetInconsistencia(Value);
    // The write manager reports into the same message list, so both pointers have to change
    // together.
    if (FDAOGravacao)
        FDAOGravacao->FInconsistencias = Value;
}

void TCalculo_Provisao13::AfterCalcula(bool prContinuaCalculo) {
    // Hands the current list to the write manager again before anything is calculated, which
    // covers a list that was set while the manager did not exist yet.
    SetInconsistencia(FInconsistencias);
    TCalculo_13Salario::AfterCalcula(prContinuaCalculo);
    // Runs after the inherited step because it reads the simulated items. prContinuaCalculo is
    // only passed on to the base and does not decide whether the provision is calculated.
    pCalculaProvisao13();
    // Checked after the batch is committed: until then the stored month is the one being replaced.
    FVerificarNoLote.push_back({GetCODEMP(), GetCODCOL(), AnoMesDeTrabalho()});
}

// --- storage -----------------------------------------------------------------------------------------------

void TCalculo_Provisao13::PrepareGravacao() {
    TCalculo_13Salario::PrepareGravacao();
    if (FDAOGravacao)
        FDAOGravacao->PrepareGravacao();
    // The batch before is in the database now (PrepareGravacao follows its commit).
    std::vector<std::array<int, 3>> gravados;
    // Swapping empties the member before the checks begin, so a batch is checked once. It also
    // happens before the test for a message list, so without one the entries are dropped instead
    // of piling up.
    gravados.swap(FVerificarGravados);
    if (!FInconsistencias)
        return;
    // Checked together by company and month, in the batch's order.
    std::map<std::pair<int, int>, std::vector<int>> porMes;
    // Entries {1, 10, 202405}, {2, 7, 202405} and {1, 11, 202405} become two calls: company 1 with
    // employees 10 and 11, then company 2 with employee 7.
    for (const auto &[emp, col, ref] : gravados)
        porMes[{emp, ref}].push_back(col);
    TVerificaProvisao13 v(Owner(), FInconsistencias);
    for (const auto &[chave, cols] : porMes)
        v.VerificaColaboradores(chave.first, cols, chave.second);
}

void TCalculo_Provisao13::CommitCalculo() {
    if (FDAOGravacao)
        FDAOGravacao->CommitProvisao();
    // Appended rather than assigned, so entries of an earlier commit that no PrepareGravacao has
    // picked up yet are kept. The last batch is checked only if PrepareGravacao is called once
    // more after its commit.
    FVerificarGravados.insert(FVerificarGravados.end(), FVerificarNoLote.begin(), FVerificarNoLote.end());
    FVerificarNoLote.clear();
}

void TCalculo_Provisao13::RollbackCalculo() {
    if (FDAOGravacao)
        FDAOGravacao->RollbackProvisao();
    // Both lists are emptied, so the next PrepareGravacao checks nothing queued before the
    // rollback.
    FVerificarNoLote.clear();
    FVerificarGravados.clear();
}

void TCalculo_Provisao13::DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef) {
    // Needs the write manager made by AfterCreate; the pointer is not tested here.
    FDAOGravacao->DeleteProvisao(prEmp, prCol, prRef);
}

void TCalculo_Provisao13::SetRecarregaContabilizacao(bool prRecarrega) {
    FRecarregaContabilizacao = prRecarrega;
    if (FDAOGravacao)
        FDAOGravacao->FRecarregaContabilizacao = prRecarrega;
}

// Replaces the nine totals instead of adding to them: a caller that accumulates reads them with
// GetDadosBases, adds its part and passes all nine back. They share one type, so the compiler does
// not notice swapped arguments; the order is base then value, except for INSS, which has two bases
// before its value.
void TCalculo_Provisao13::SetDadosBases(Currency prBaseINSSN, Currency prBaseINSSPBM, Currency prValINSS,
                                        Currency prBaseTerc, Currency prValTerc, Currency prBaseRAT, Currency prValRAT,
                                        Currency prBaseRATAPO, Currency prValRATAPO) {
    FBaseINSSN = prBaseINSSN;
    FBaseINSSPBM = prBaseINSSPBM;
    FValINSS = prValINSS;
    FBaseTerc = prBaseTerc;
    FValTerc = prValTerc;
    FBaseRAT = prBaseRAT;
    FValRAT = prValRAT;
    FBaseRATAPO = prBaseRATAPO;
    FValRATAPO = prValRATAPO;
}

void TCalculo_Provisao13::GetDadosBases(Currency &prBaseINSSN, Currency &prBaseINSSPBM, Currency &prValINSS,
                                        Currency &prBaseTerc, Currency &prValTerc, Currency &prBaseRAT,
                                        Currency &prValRAT, Currency &prBaseRATAPO, Currency &prValRATAPO) const {
    prBaseINSSN = FBaseINSSN;
    prBaseINSSPBM = FBaseINSSPBM;
    prValINSS = FValINSS;
    prBaseTerc = FBaseTerc;
    prValTerc = FValTerc;
    prBaseRAT = FBaseRAT;
    prValRAT = FValRAT;
    prBaseRATAPO = FBaseRATAPO;
    prValRATAPO = FValRATAPO;
}

Currency TCalculo_Provisao13::SomaVerbasSalarioIntegral(TIntCalc *prParser) {
    // Tested before the kind of employee, so the result is 0 without an interpreter even for one
    // paid per class, whose sum does not use it.
    if (!prParser)
        return Currency();
    if (!GetIsAulista())
        return prParser->SalMensal();
    Currency soma;
    for (int i = 0; i < FVerbas->Count(); ++i) {
        const TVerbaCalc *v = FVerbas->GetItem(i);
        // Adds the integral value, not the amount paid. Two items of this class with 1,200.00 and
        // 300.00 give 1,500.00, and items of other classes add nothing.
        if (v->ClaVerNivel(4) == "5.001.0.0")
            soma += v->wValorInt;
    }
    return soma;
}

// --- balance checks ------------------------------------------------------------------------------------------

void TCalculo_Provisao13::VerificaDiferencas(int prRef, const std::string &prEmpresa,
                                             const std::string &prColaborador) {
    TVerificaProvisao13 v(Owner(), FInconsistencias);
    v.VerificaDiferencas(prRef, prEmpresa, prColaborador);
}

void TCalculo_Provisao13::VerificaDiferencas2(int prEmp, int prCol, int prRef) {
    // The check exists to report differences, so without a message list it is not run.
    if (!FInconsistencias)
        return;
    TVerificaProvisao13 v(Owner(), FInconsistencias);
    v.VerificaDiferencas2(prEmp, prCol, prRef);
}

// --- charge rates and relief months ----------------------------------------------------------------------------

void TCalculo_Provisao13::ZeraDados() {
    // The only rate method here that tests the helper, so it can be called before the first run,
    // when there is nothing to empty.
    if (FEncargos)
        FEncargos->ZeraDados();
}

void TCalculo_Provisao13::CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE,
                                                  Currency &prPercTerc, Currency &prPercINSSSemDesoneracao,
                                                  Currency &prPBM) {
    // FEncargos exists from CreateDaoFactories onwards and Inicializa drops it, so this method and
    // the forwards below may be called only in between.
    FEncargos->CarregaPercentualImpRef(prRef, prPercINSS, prPercCNAE, prPercTerc, prPercINSSSemDesoneracao, prPBM);
}

void TCalculo_Provisao13::CarregaMesesPBM13() { FEncargos->CarregaMesesPBM13(); }

bool TCalculo_Provisao13::ParticipaPBM(int prEmpresa, int prReferencia) {
    return FEncargos->ParticipaPBM(prEmpresa, prReferencia);
}

bool TCalculo_Provisao13::ParticipaSimples(int prEmpresa, int prReferencia) {
    return FEncargos->ParticipaSimples(prEmpresa, prReferencia);
}

int TCalculo_Provisao13::GetQtdMesesPBM(int prEmpresa) { return FEncargos->GetQtdMesesPBM(prEmpresa); }

int TCalculo_Provisao13::GetQtdMesesSimples(int prEmpresa) { return FEncargos->GetQtdMesesSimples(prEmpresa); }

TPropMesesPBMCol TCalculo_Provisao13::GetQtdMesesPBMColaborador(int prEmp, int prCol) {
    return FEncargos->GetQtdMesesPBMColaborador(prEmp, prCol);
}

bool TCalculo_Provisao13::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    return TEncargosProvisao13::GetIsIsentoFap(prCodEmp, prCodGPSSimples);
}

bool TCalculo_Provisao13::EhDCTF(int prEmpresa) {
    auto it = FDCTF.find(prEmpresa);
    // A negative answer is stored as well, so the helper is asked once per company in a run. The
    // key has no month, because the answer holds for the working month only.
    if (it == FDCTF.end())
        it = FDCTF.emplace(prEmpresa, FEncargos->EhDCTF(prEmpresa)).first;
    return it->second;
}

int TCalculo_Provisao13::CodMatriz(int prEmpresa) {
    if (auto it = FMatrizes.find(prEmpresa); it != FMatrizes.end())
        return it->second;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODMATRIZ from TEMPRESAS where BDCODEMP = ?", {Variant(prEmpresa)});
    // No row, a null head office and a head office of 0 all mean that the company is its own head
    // office, so callers get a usable code: company 5 with a stored 0 answers 5.
    const int matriz = q->IsEmpty() || q->FN("BDCODMATRIZ").IsNull() || q->FN("BDCODMATRIZ").AsInteger() == 0
                           ? prEmpresa
                           : q->FN("BDCODMATRIZ").AsInteger();
    FMatrizes[prEmpresa] = matriz;
    return matriz;
}

int TCalculo_Provisao13::PrimeiraProvisao(int prEmpresa) {
    if (auto it = FPrimeirasProvisoes.find(prEmpresa); it != FPrimeirasProvisoes.end())
        return it->second;
    TSQLMGR::Emprestimo q;
    q->CommandText("select min(BDREFP13) as BDREF from QRHF_EMP_TPROVISAO13 where BDCODEMP = ?",
                   {Variant(prEmpresa)});
    // A min over no rows still returns one row holding null, so the null test is what detects a
    // company without provisions. The resulting 0 is cached like any other answer and stays until
    // the next CreateDaoFactories.
    const int ref = q->IsEmpty() || q->FN("BDREF").IsNull() ? 0 : q->FN("BDREF").AsInteger();
    FPrimeirasProvisoes[prEmpresa] = ref;
    return ref;
}

// The month parameter has no name because it is not used: the map holds only the categories of the
// working month, whatever month is asked for.
int TCalculo_Provisao13::CategoriaESocial(int prEmp, int prCol, int) {
    const auto it = FCategorias.find({prEmp, prCol});
    return it == FCategorias.end() ? 0 : it->second;
}

TTaxasProvisao13 TCalculo_Provisao13::CarregaTaxas(int prEmpresa, int prRef) {
    // In the call below the rate after the relief comes first and the rate before it comes fourth.
    // FPINSSEmp and FPINSSE are easily swapped, and the compiler would accept it. Only this call
    // uses prRef.
    TTaxasProvisao13 t;
    // Employer INSS by the employee's class before and after the 13th salary's relief, CNAE/RAT with FAP
    // and third parties (nothing for an exempt company), read once per company, month and class.
    FEncargos->CarregaPercentualImpRef(prRef, t.FPINSSEmp, t.FPCNAEEmp, t.FPTercEmp, t.FPINSSE, t.FPercPBM);
    if (TEmpCalc *emp = GetDAOEmp(); emp && emp->SearchKeyRefEmp(prEmpresa))
        t.FPPIS = emp->GetPercPIS();
    // This rate belongs to the contract in progress, so the result is valid for the current
    // employee and must not be reused for another one of the same company.
    t.FPRATApo = GetPercRAT();
    t.FDCTFWEB = EhDCTF(prEmpresa);
    return t;
}

bool TCalculo_Provisao13::ChegouPorTransferencia(int prEmp, int prCol) {
    // Answers from the set loaded by CreateDaoFactories, without a query per employee, so it knows
    // only the employees of the run's conditions.
    return FTransferidos.count({prEmp, prCol}) > 0;
}

} // namespace folha
