// The 13th-salary complement: loading of the run, the whole-year assembly of its items, the filter of its
// mirror items and the subtraction of what the stored 13th salary of the year already paid.
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"

#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFichaIRRFFolhasDoMes.h"
#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uFichaRaisMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/uDetalhePensoes.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uHistAumentoMGR.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <cctype>

namespace folha {

namespace {

//! A condition code ("1") as a number; -1 for anything else.
int Codigo(const std::string &prTexto) {
    // Nine digits at most keep std::stoi within an int, and a sign, a space or a list such as
    // "12,15" gives -1. SelectDaoBasesIrMes reads that -1 as "not a single employee".
    if (prTexto.empty() || prTexto.size() > 9 ||
        !std::all_of(prTexto.begin(), prTexto.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoi(prTexto);
}

//! A company parameter of QRHF_BASE_TEMPPAR in force at the reference.
bool ParametroEmpresa(const char *prColuna, int prCodEmp, int prRef) {
    // The column name is joined into the SQL text, so it has to be a literal of the code; the
    // company and the reference are bound. The newest row not later than the reference wins: with
    // rows of 202301 and 202406, a run of 202405 reads the one of 202301. No row counts as false.
    const auto r = ConexaoAtual()->Query(std::string("select first 1 ") + prColuna +
                                             " from QRHF_BASE_TEMPPAR where BDCODEMP = ? and BDREFEMP <= ? "
                                             "order by BDREFEMP desc",
                                         {Variant(prCodEmp), Variant(prRef)});
    return !r.rows.empty() && tabela::TextoParaBool(r.rows[0][0].AsString());
}

// A column the set does not carry counts as zero, so the sums and subtractions below need no test
// of their own.
Currency Coluna(TDAOFactory &prDao, const char *prColuna) {
    return prDao.FindField(prColuna) >= 0 ? prDao.FN(prColuna).AsCurrency() : Currency();
}

} // namespace

TCalculo_Complemento13Salario::TCalculo_Complemento13Salario(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_Complemento13Salario::~TCalculo_Complemento13Salario() {
    // The base's references point into the managers this object owns.
    FDAO13Salario = FDAOVerbas13Sal = FDAO13FichaRais = nullptr;
}

bool TCalculo_Complemento13Salario::Inicializa() {
    TCalculo::Inicializa();
    // While this flag is off, BeforePostCalculo does not ask for an item with a value before
    // storing.
    FCalcFolhaNormal = false;
    FContabilizacaoPelaFN = nullptr;
    FListaProcessoConciliado.reset();
    return true;
}

void TCalculo_Complemento13Salario::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    // The managers created here stay for the life of the object: FreeCalc leaves them alone, while
    // the sets built in CreateDaoFactories are dropped there and rebuilt with the next selection.
    FDAOComp13SalGravacao.reset(TComp13SalMGR::CreateMgrGravacao(nullptr));
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
    FDAOVerbasC13.reset(TVerbaC13SalMGR::CreateMgr(nullptr, false));
    FDAOHistAum.reset(THistAumentoMGR::CreateMgr(nullptr));
    // With this flag off, AfterCalculaEstouro subtracts nothing; it has to be turned on after the
    // creation for a complementary payroll to pay the difference.
    FDiferencaFC = false;
    FNaoTemCalcC13Anterior = false;
}

void TCalculo_Complemento13Salario::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                                const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                                const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    // The arguments are kept before the base selects, so whatever the base calls back during its
    // selection already finds those of this run.
    FSelecionado = true;
    FRefSelecao = prRef;
    FFiltroSelecao = prFiltro;
    FDataIniSelecao = prDataIni;
    FDataFimSelecao = prDataFim;
    TCalculo::Select_Calc(prOwner, prRef, prCondEmpresa, prCondColaborador, prTabelas, prFiltro, prDataIni, prDataFim);
}

void TCalculo_Complemento13Salario::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                                       const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                                       TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    // The employees with 13th-salary IR rows belong to the previous selection; dropping the set
    // makes SelectDaoBasesIrMes read it again for the new one.
    FCom13IRNaSelecao.reset();
    // The reference is year and month in one number: 202411 / 100 gives 2024.
    const int ano = FReferencia / 100;
    FDAOComp13Sal.reset(TComp13SalMGR::CreateMgr(nullptr, false));
    FDAOComp13Sal->Select_Calc(prCodEmp, prCodCol, FReferencia);
    FDAOComp13Sal->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFC13");
    PrepareGravacao();

    FDAO13SalarioAno.reset(T13SalarioMGR::CreateMgr(nullptr, false));
    FDAO13SalarioAno->SelectCalculo_Ano(prCodEmp, prCodCol, ano);
    // The order matters: Linhas13DoColaborador walks on from the employee's first row and stops at
    // the first row of another employee, so the rows of one employee must lie together.
    FDAO13SalarioAno->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREF13");
    FDAO13FichaRaisAno.reset(TFichaRaisMGR::CreateMgr(nullptr, false));
    FDAO13FichaRaisAno->Select_Calculo13AnoFicha(prCodEmp, prCodCol, ano, 0);
    FDAOVerbas13SalAno.reset(TVerba13SalMGR::CreateMgr(nullptr, false));
    FDAOVerbas13SalAno->Select_Complemento13(prCodEmp, prCodCol, ano);
    // The base gets plain pointers to sets that this object owns. They have to be set again
    // whenever the sets are rebuilt, and cleared before the sets go, as FreeCalc and the
    // destructor do.
    FDAO13Salario = FDAO13SalarioAno.get();
    FDAOVerbas13Sal = FDAOVerbas13SalAno.get();
    FDAO13FichaRais = FDAO13FichaRaisAno.get();

    MontaStruDetalhe();
    // Without the outer payroll's items and mirrors, AfterAddVerbasEspelho stops after its filter.
    // A nested run has to set both pointers after this point, since each new selection clears
    // them.
    FVNFolhaNormal = nullptr;
    FVEFolhaNormal = nullptr;
    if (FDAOBaixaAux)
        FDAOBaixaAux->PrepareCalculo();
    // SalMes_Calc looks for the raise among these rows.
    if (FDAOHistAum)
        FDAOHistAum->Select_Calc(prCodEmp, prCodCol, FReferencia);
    CarregaCCData(prCodEmp, prCodCol, FDataFim);
    // The year's layers are read here for the whole selection; MontaVerbas adds them employee by
    // employee.
    FCamadas.Seleciona(prCodEmp, prCodCol, ano);
}

void TCalculo_Complemento13Salario::FreeCalc() {
    // The base's pointers go first: the base's own FreeCalc then finds null instead of sets about
    // to be destroyed below.
    FDAO13Salario = FDAOVerbas13Sal = FDAO13FichaRais = nullptr;
    TCalculo::FreeCalc();
    FCom13IRNaSelecao.reset();
    FDAOComp13Sal.reset();
    FDAO13SalarioAno.reset();
    FDAOVerbas13SalAno.reset();
    FDAO13FichaRaisAno.reset();
    FDAODetalhe.reset();
    FCamadas.Libera();
    FVNFolhaNormal = nullptr;
    FVEFolhaNormal = nullptr;
}

bool TCalculo_Complemento13Salario::TemColaborador(int prCodEmp, int prCodCol) {
    // The tests run from left to right, so the key is searched only in a set that has columns and
    // rows.
    return FieldCount() > 0 && !IsEmpty() && SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

Currency TCalculo_Complemento13Salario::GetLiquido() const {
    TIntCalc *interpretador = GetIntCalc();
    // Zero until the calculation has been executed, so a net pay left in the interpreter is not
    // taken for this run's.
    return interpretador && FExecutoCalculo ? interpretador->GetLiquido() : Currency();
}

// --- what the kind is --------------------------------------------------------------------------------------

int TCalculo_Complemento13Salario::VerbaDaClassificacao(const std::string &prClassificacao) {
    // Code 0 stands for "no item", also when there is no current employee; SomaVerbaEmpresa leaves
    // on it.
    return Eof() ? 0 : GetVerbaPorClassificacao(prClassificacao);
}

bool TCalculo_Complemento13Salario::GetArredondaC13() {
    // The complement is rounded when the company sets either of its rounding items.
    TEmpCalc *emp = FDAOEMP;
    if (!emp || Eof() || !emp->SearchKeyRefEmp(GetCODEMP()))
        return false;
    return emp->GetARREPROVC13() || emp->GetARREDESCC13();
}

int TCalculo_Complemento13Salario::GetVerbaEstouroProvento() {
    // A company with this parameter on gets no overflow earning in the complement: code 0 is
    // returned before the classification is looked up.
    if (Eof() || ParametroEmpresa("BDCALCC13FNNEGEMP", GetCODEMP(), FReferencia))
        return 0;
    return VerbaDaClassificacao("9.002.0.4");
}

bool TCalculo_Complemento13Salario::SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &,
                                                        TDateTime &prDataFim, TDateTime &prDataIni) {
    // Subtracting 200 from the reference goes back two years in the same month, and the end is
    // December of the run's year. A run of 202411 averages from 1 November 2022 (202211) to 31
    // December 2024 (202412).
    prDataIni = PrimeiroDiaMes(FReferencia - 200);
    prDataFim = UltimoDiaMes(FReferencia / 100 * 100 + 12);
    // The averages need the year by itself, here 2024 for 202411, before BeforeCalcula asks them
    // for the complement's period.
    if (FMedias)
        FMedias->FAnoComp13 = FReferencia / 100;
    return true;
}

void TCalculo_Complemento13Salario::SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) {
    TCalculo::SelectDaoBasesIrMes(prCodEmp, prCodCol);
    // The conditions arrive as text. Unless both are plain codes, the base's selection made above
    // stays as it is.
    const int emp = Codigo(prCodEmp), col = Codigo(prCodCol);
    if (!FDAOBasesIRMes || emp < 0 || col < 0)
        return;
    // Most employees have no 13th-salary record of the year: which of the page's have is read once (the
    // complement writes no such record), and the others keep an empty set instead of a statement each.
    if (LeuSelecao() && FDAOBasesIRMes->FieldCount() > 0) {
        // Read on the first employee of the selection and kept for the others; CreateDaoFactories
        // and FreeCalc drop it.
        if (!FCom13IRNaSelecao)
            FCom13IRNaSelecao = ColaboradoresComLinhasIR13DoAno(CondicaoDaSelecao(), FReferencia / 100);
        if (!FCom13IRNaSelecao->count({emp, col})) {
            FDAOBasesIRMes->EsvaziaLinhas();
            return;
        }
    }
    // Reached for an employee known to have rows of the year, or when no selection was read that
    // could tell. The whole year is taken, not the run's month.
    FDAOBasesIRMes->Select_Calculo_Comp13(emp, col, FReferencia / 100);
}

bool TCalculo_Complemento13Salario::TemVerbasCongeladas() {
    return FDAOComp13Sal && FDAOComp13Sal->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), FReferencia);
}

// The salary comes from the first source that answers: a raise in the history, then the current
// daily contract record, or, when FNaoTemCalcC13Anterior is set, the daily record before it.
Currency TCalculo_Complemento13Salario::SalMes_Calc() {
    // A raise in force at the end of the run's month gives the salary.
    if (FDAOHistAum && !Eof() && FDAOHistAum->Search_AumentoSalarial(GetCODEMP(), GetCODCOL(), FReferencia, TDateTime()))
        return FDAOHistAum->GetSALBASEHAUM();
    // BeforeCalcula and AfterCalculaEstouro both clear this flag, so the queries below run only if
    // it is set between those steps.
    if (!FNaoTemCalcC13Anterior)
        return GetSalBaseDia();
    // The base salary of the daily contract record before the current one (the earliest when there is
    // only one).
    const std::vector<Variant> chave{Variant(GetCODEMP()), Variant(GetCODCOL())};
    // Newest first with one row skipped gives the second newest record. With records of 1 March, 1
    // June and 1 September, the salary of 1 June is read.
    auto r = ConexaoAtual()->Query("select first 1 skip 1 BDSALBASECOL from QRH_EMP_TCOLCON_CALCDIA where BDCODEMP = ? "
                                   "and BDCODCOL = ? order by BDDATACOL desc",
                                   chave);
    if (r.rows.empty())
        r = ConexaoAtual()->Query("select first 1 BDSALBASECOL from QRH_EMP_TCOLCON_CALCDIA where BDCODEMP = ? and "
                                  "BDCODCOL = ? order by BDDATACOL",
                                  chave);
    // An employee without a daily record falls back to the current base salary.
    return r.rows.empty() ? GetSalBaseDia() : r.rows[0][0].AsCurrency();
}

// --- stored 13th salary ---------------------------------------------------------------------------------------

template <class F> void TCalculo_Complemento13Salario::Linhas13DoColaborador(F prFaz) {
    // Calls prFaz with the set placed on each of the employee's 13th-salary rows of the year up to
    // the reference. A run of 202411 passes over a row of 202412. The callback must not move this
    // set's cursor, because the loop goes on from it.
    T13SalarioMGR *d = FDAO13SalarioAno.get();
    if (!d || d->IsEmpty() || Eof())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (!d->SearchNearest("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        return;
    // The nearest search may stop on another employee when this one has no row; testing both codes
    // before the first call keeps that row out.
    for (; !d->Eof() && d->FN("BDCODEMP").AsInteger() == emp && d->FN("BDCODCOL").AsInteger() == col; d->Next())
        if (d->FN("BDREF13").AsInteger() <= FReferencia)
            prFaz(*d);
}

int TCalculo_Complemento13Salario::Ref13Salario() {
    // An employee without a stored 13th salary of the year has no reference to complement.
    T13SalarioMGR *d = FDAO13SalarioAno.get();
    if (!d || d->IsEmpty() || Eof())
        return 0;
    // Searched by company and employee alone, so the reference found is not compared with the
    // run's, unlike in Linhas13DoColaborador. 0 tells the caller that nothing is stored.
    if (!d->SearchKey("BDCODEMP;BDCODCOL", {Variant(GetCODEMP()), Variant(GetCODCOL())}))
        return 0;
    return d->FN("BDREF13").AsInteger();
}

// --- the road -----------------------------------------------------------------------------------------------

void TCalculo_Complemento13Salario::BeforeCalcula(bool &prContinua) {
    TCalculo::BeforeCalcula(prContinua);
    FNaoTemCalcC13Anterior = false;
    // BeforeCalculaArredondamento adds to these totals, so they restart with each employee;
    // otherwise the bases and taxes of the previous one would be carried into the next.
    FBaseFGTS13 = FValorFGTS13 = FBaseINSS13 = FValINSS13 = FBaseIRRF13 = FValIR13 = FBaseSalFam13 = FBaseRais13 =
        Currency();
    // A complement already stored is calculated again only when the run recalculates. The complements of
    // the selection were read with it: an employee is looked up there, not one at a time.
    const bool gravado =
        FDAOComp13Sal && GravadoNaPagina(*FDAOComp13Sal, GetCODEMP(), GetCODCOL(), FReferencia, "BDREFC13");
    // This replaces whatever the base left in prContinua: a stored complement stops the employee
    // unless the run recalculates.
    prContinua = !gravado || FRecalcula;
    // Averages are computed just for an employee who goes on, and AfterCalcula clears them at the
    // end.
    if (prContinua && FMedias)
        FMedias->Calcula(TTiposCalculoPeriodo{TTipoCalculoPeriodo::tcpCompDecimoTerc});
}

void TCalculo_Complemento13Salario::AfterIniciaVariaveis() {
    TCalculo::AfterIniciaVariaveis();
    // Set after the base has initialised its variables, so that this choice stands: the months
    // count up to December, the same end that MontaVerbas gives the layers.
    FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro;
}

void TCalculo_Complemento13Salario::BeforePostCalculo(bool &prContinua) {
    TCalculo::BeforePostCalculo(prContinua);
    // A nested calculation with no valued item is not stored. The test can turn the storing off
    // but does not turn it back on when the base has refused it.
    if (FCalcFolhaNormal && prContinua && !ExisteVerbaComValor(FVerbas))
        prContinua = false;
}

void TCalculo_Complemento13Salario::MontaVerbas() {
    TCalculo::MontaVerbas();
    // The layers join the list after the base's own assembly, and the filter runs last because it
    // has to see the items of both.
    FCamadas.Adiciona(*this, TFimDoAno13::Dezembro);
    RetiraEncerradasNasMedias(FVerbas);
}

void TCalculo_Complemento13Salario::AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields,
                                                   const std::vector<Variant> &prChave, TDAOFactory *prDAO,
                                                   TVerbasCalc *&prVerbas, bool prVerbasSim) {
    AdicionaVerbasDoAno13(*this, prOrVerba, prIndexFields, prChave, prDAO, prVerbas, prVerbasSim,
                          TFimDoAno13::Dezembro);
    // The filter is limited to calls with prVerbasSim on; otherwise the list is left as the
    // assembly built it.
    if (prVerbasSim)
        RetiraEncerradasNasMedias(prVerbas);
}

void TCalculo_Complemento13Salario::RetiraEncerradasNasMedias(TVerbasCalc *prVerbas) {
    // While the averages learn the configured items, an item that ended before the run's month is no
    // item of the complement.
    if (!FEstaCalculandoMedias || !prVerbas)
        return;
    // Walked from the end, because a deletion shifts the items after it and a forward loop would
    // skip one.
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        // The end date is a number of year, month and day; dividing by 100 leaves the month. For a
        // run of 202411, an end of 20241015 gives 202410 and the item goes, while 20241105 gives
        // 202411 and it stays. An end of 0 means no end date, so the item is kept.
        if (v.wDataFimInt > 0 && v.wDataFimInt / 100 < FReferencia)
            prVerbas->Delete(i);
    }
}

void TCalculo_Complemento13Salario::BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::BeforeAddVerbasEspelho(prVerbas);
    VerificaVerbasNao(prVerbas, false);
}

void TCalculo_Complemento13Salario::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    if (!prVerbas)
        return;
    // Only the complement's own items stay: its earnings and deductions, its rounding and its taxes, and
    // what the clerk froze by hand.
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        // One of three conditions is enough to stay: first level 6, one of the four listed company
        // classes, or a change by hand. The hand-made change is what lets an item of a foreign
        // class through.
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        const bool propria = v.ClaVerNivel(1) == "6" ||
                             v.ClaVerNivelEm(4, {"9.001.0.5", "9.001.1.5", "9.010.0.4", "9.010.1.4"}) ||
                             v.GetAlteradaManualmente();
        if (!propria)
            prVerbas->Delete(i);
    }
    // A run outside a payroll ends here; what follows needs the outer payroll's items and its
    // mirror rows.
    if (!FVNFolhaNormal || !FVEFolhaNormal || FVEFolhaNormal->FieldCount() == 0)
        return;
    // Nested: an item whose mirror the outer payroll excludes pays what the stored 13th salary paid of the
    // items that mirror into it, not its own formula.
    const int emp = GetCODEMP(), col = GetCODCOL();
    TDAOFactory &externo = *FVEFolhaNormal;
    for (const auto &item : *prVerbas) {
        TVerbaCalc &v = *item;
        if (!v.ClaVer("6"))
            continue;
        bool excluida = false;
        // Three things must hold in the same row: it names this item, its class begins with
        // "0.601" (rfind from position 0 is a prefix test), and the item it is keyed to is in the
        // outer payroll's list.
        for (externo.First(); !externo.Eof() && !excluida; externo.Next())
            excluida = externo.FN("BDCODVER").AsInteger() == v.wVerba && externo.FindField("BDCLASSCIT") >= 0 &&
                       externo.FN("BDCLASSCIT").AsString().rfind("0.601", 0) == 0 &&
                       FVNFolhaNormal->GetVerba(externo.FN("BDCODVERCVE").AsInteger()) != nullptr;
        if (!excluida)
            continue;
        // The flag keeps the item out of the later adjustments too: Abate, SomaVerbaEmpresa and
        // the pension total skip an item that has it.
        v.wIgFormVal = true;
        // Zeroed before the sum, so the formula's value does not mix with the stored amounts. If
        // nothing was stored, or no mirror leads to the item, zero is what remains.
        v.wValor = v.wValorInt = Currency();
        TDAOFactory *especiais = FDAOCalcVEsp.get();
        TDAOFactory *verbas13 = FDAOVerbas13SalAno.get();
        if (!especiais || especiais->FieldCount() == 0 || !verbas13 || verbas13->IsEmpty())
            continue;
        // In these rows BDCODVERCVE is the item that receives and BDCODVER the one it comes from.
        // If two source items were stored with 300.00 and 200.00, the receiving item ends with
        // 500.00.
        for (especiais->First(); !especiais->Eof(); especiais->Next()) {
            if (especiais->FN("BDCODVERCVE").AsInteger() != v.wVerba)
                continue;
            const int origem = especiais->FN("BDCODVER").AsInteger();
            // The set holds the whole selection, hence the test of company and employee on each
            // row. There is no early exit, because the item may have been paid in more than one
            // 13th salary of the year.
            for (verbas13->First(); !verbas13->Eof(); verbas13->Next())
                if (verbas13->FN("BDCODEMP").AsInteger() == emp && verbas13->FN("BDCODCOL").AsInteger() == col &&
                    verbas13->FN("BDCODVER").AsInteger() == origem) {
                    const Currency valor = Coluna(*verbas13, "BDVALV13");
                    v.wValor += valor;
                    v.wValorInt += valor;
                }
        }
    }
}

// Takes an amount already paid from an item and stops at zero: 500.00 less 620.00 leaves 0, not a
// negative tax. A missing item or one with a fixed value is left alone, so callers may pass the
// result of GetVerba untested.
void TCalculo_Complemento13Salario::Abate(TVerbaCalc *prVerba, Currency prValor) {
    if (!prVerba || prVerba->wIgFormVal)
        return;
    prVerba->wValor -= prValor;
    if (prVerba->wValor < Currency())
        prVerba->wValor = Currency();
}

void TCalculo_Complemento13Salario::SomaVerbaEmpresa(const std::string &prClassificacao, Currency prValor) {
    const int codigo = VerbaDaClassificacao(prClassificacao);
    // A zero amount leaves before the lookup in the list, so no empty item is added for it.
    if (codigo == 0 || prValor.IsZero())
        return;
    // Amounts add up on one item: with two stored 13th salaries the second call finds the item
    // that the first created. An item with a fixed value keeps it.
    TVerbaCalc *v = FVerbas->GetVerba(codigo);
    if (!v)
        v = FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovVerbEmp,
                              "");
    if (!v->wIgFormVal)
        v->wValor += prValor;
}

void TCalculo_Complemento13Salario::BeforeCalculaArredondamento() {
    TCalculo::BeforeCalculaArredondamento();
    if (!FDAO13SalarioAno || !FVerbas)
        return;
    // The pointer stays null when the company's parameters are not found. The stored rounding is
    // then not brought back, while the overflow, the bases and the taxes still are.
    TEmpCalc *emp = FDAOEMP && FDAOEMP->SearchKeyRefEmp(GetCODEMP()) ? FDAOEMP : nullptr;
    // What the stored 13th salary rounded and carried over comes back, and its bases and taxes are summed.
    Linhas13DoColaborador([&](TDAOFactory &d) {
        if (emp && emp->GetArrEmp() != 0) {
            if (emp->GetTipoArrEmp() == 0)
                SomaVerbaEmpresa("9.001.1.8", Coluna(d, "BDARREPROV13"));
            else if (emp->GetTipoArrEmp() == 2)
                SomaVerbaEmpresa("9.001.0.8", Coluna(d, "BDARREDESC13"));
        }
        // The overflow earning advanced money to the employee, so it returns as a deduction,
        // whatever the company's rounding parameters say.
        SomaVerbaEmpresa("9.002.1.4", Coluna(d, "BDESTPROV13"));
        // Added, not assigned, since the employee may have more than one stored 13th salary up to
        // the reference.
        FBaseINSS13 += Coluna(d, "BDBASEINSS13");
        FValINSS13 += Coluna(d, "BDVALORINSS13");
        FBaseIRRF13 += Coluna(d, "BDBASEIR13");
        FValIR13 += Coluna(d, "BDVALORIR13");
        FBaseFGTS13 += Coluna(d, "BDBASEFGTS13");
        FValorFGTS13 += Coluna(d, "BDFGTS13");
        FBaseSalFam13 += Coluna(d, "BDBSALFAM13");
        FBaseRais13 += Coluna(d, "BDBRAIS13");
    });
    // The interpreter taxed the whole recalculated 13th salary: the tax items keep the difference only.
    if (!FBaseINSS13.IsZero() || !FValINSS13.IsZero())
        Abate(FVerbas->GetVerba(GetVerbaInss13()), FValINSS13);
    // With 480.00 calculated on the whole 13th salary and 400.00 already withheld, the item keeps
    // 80.00.
    if (!FValIR13.IsZero())
        Abate(FVerbas->GetVerba(GetVerbaIr13()), FValIR13);
    SubtraiPensoesPagas();
}

void TCalculo_Complemento13Salario::SubtraiPensoesPagas() {
    if (!FListaDepPensao || FListaDepPensao->Count() == 0)
        return;
    // The year bounds the search below: for 202411 the references run from 202401 to 202412.
    const int emp = GetCODEMP(), col = GetCODCOL(), ano = FReferencia / 100;
    const auto pago = [&](const char *prTabela, const char *prColunaRef, int prDpn) {
        // Table and column names come from the two literal pairs in the loop below; the codes and
        // the range are bound. A beneficiary without a row counts as paid zero.
        const auto r = ConexaoAtual()->Query(
            std::string("select first 1 BDVALPEND from ") + prTabela +
                " where BDCODEMP = ? and BDCODCOL = ? and BDCODDPN = ? and " + prColunaRef + " >= ? and " +
                prColunaRef + " <= ?",
            {Variant(emp), Variant(col), Variant(prDpn), Variant(ano * 100 + 1), Variant(ano * 100 + 12)});
        return r.rows.empty() ? Currency() : r.rows[0][0].AsCurrency();
    };
    // What the 13th salary and its advance already paid each beneficiary is not paid again.
    Currency restante;
    for (int i = 0; i < FListaDepPensao->Count(); ++i) {
        TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(i);
        for (int j = 0; j < lista.Count(); ++j) {
            TDependentesPensao &dep = *lista.Items(j);
            for (auto [tabela, coluna] :
                 {std::pair{"QRHF_EMP_T13PENSAO_DEP", "BDREF13"}, std::pair{"QRHF_EMP_TA13PENSAO_DEP", "BDREFA13"}}) {
                // The 13th salary is taken off first, then the advance, with a stop at zero after
                // each. A pension of 900.00 with 500.00 and 300.00 paid leaves 100.00. The list
                // itself is changed, so DetalhaPensoes later works on the reduced amounts.
                dep.FValor -= pago(tabela, coluna, dep.FCodDpn);
                if (dep.FValor <= Currency())
                    dep.FValor = Currency();
            }
            if (dep.FValor > Currency())
                restante += dep.FValor;
        }
    }
    for (const auto &v : *FVerbas)
        if (v->ClaVer("6.001.8.1") && !v->wIgFormVal) {
            // The total replaces the formula's value, even when it is zero, and goes to the first
            // item of the class that has no fixed value; stopping there keeps it from being paid
            // twice.
            v->wValor = restante;
            break;
        }
}

void TCalculo_Complemento13Salario::SubtraiComplementoGravado(TVerbaCalc &v, Currency prRefAux, Currency prRef,
                                                              Currency prValor) {
    // The item's own three settings decide separately whether the auxiliary reference, the
    // reference and the value are reduced; an item with none of them on stays whole.
    const auto ligado = [](const std::string &t) { return tabela::TextoParaBool(t); };
    if (ligado(v.GetDedFormRefAux())) {
        v.wRefAux -= prRefAux;
        if (v.wRefAux < Currency())
            v.wRefAux = Currency();
    }
    if (ligado(v.GetDedFormRef())) {
        v.wRef -= prRef;
        if (v.wRef < Currency())
            v.wRef = Currency();
    }
    // The value has no stop at zero, unlike the two references: 100.00 less 130.00 gives -30.00.
    if (ligado(v.GetDedFormVal()))
        v.wValor -= prValor;
}

void TCalculo_Complemento13Salario::AfterCalculaEstouro() {
    TCalculo::AfterCalculaEstouro();
    FNaoTemCalcC13Anterior = false;
    if (!FDiferencaFC || !FVerbas || !FDAOVerbasC13)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // A complementary payroll pays only what the stored complement did not.
    TVerbaC13SalMGR &c13 = *FDAOVerbasC13;
    // Read per employee, so the set holds just this employee's stored items in the loop below.
    c13.Select_FolhaComplementar(emp, col, FReferencia);
    if (!c13.IsEmpty()) {
        for (c13.First(); !c13.Eof(); c13.Next())
            if (TVerbaCalc *v = FVerbas->GetVerba(c13.FN("BDCODVER").AsInteger()))
                SubtraiComplementoGravado(*v, Coluna(c13, "BDREFAUXVC13"), Coluna(c13, "BDREFVC13"),
                                          Coluna(c13, "BDVALVC13"));
        // A stored complement settles the matter: leaving here keeps the stored 13th salary from
        // being subtracted as well.
        return;
    }
    // Without a stored complement, what the stored 13th salary paid of each mirrored item.
    for (int i = FVerbas->Count() - 1; i >= 0; --i)
        if (FVerbas->GetItem(i)->ClaVer("6.080"))
            FVerbas->Delete(i);
    // A set of its own, so the selection's shared rows in FDAOVerbas13SalAno and their cursor are
    // not disturbed.
    std::unique_ptr<TVerba13SalMGR> v13(TVerba13SalMGR::CreateMgr(nullptr, false));
    v13->Select_CalculoIndividual_Ano(emp, col, FReferencia / 100);
    TDAOFactory *especiais = FDAOCalcVEsp.get();
    if (!especiais || especiais->FieldCount() == 0)
        return;
    for (v13->First(); !v13->Eof(); v13->Next()) {
        const int codigo = v13->FN("BDCODVER").AsInteger();
        // Leads from the stored item to the complement's item that mirrors it. A mirror whose item
        // is not in the list is passed over and the search goes on.
        for (especiais->First(); !especiais->Eof(); especiais->Next()) {
            if (especiais->FN("BDCODVER").AsInteger() != codigo)
                continue;
            if (TVerbaCalc *v = FVerbas->GetVerba(especiais->FN("BDCODVERCVE").AsInteger())) {
                SubtraiComplementoGravado(*v, Coluna(*v13, "BDREFAUXV13"), Coluna(*v13, "BDREFV13"),
                                          Coluna(*v13, "BDVALV13"));
                // The first item found takes the subtraction and the search stops; otherwise one
                // stored amount would be taken off several items that share the same source.
                break;
            }
        }
    }
}

void TCalculo_Complemento13Salario::AfterCalcula(bool prContinua) {
    TCalculo::AfterCalcula(prContinua);
    // Done before the test of prContinua, so the averages of an employee who was passed over do
    // not reach the next one either.
    if (FMedias)
        FMedias->Clear();
    // FreeCalc drops this structure, and DetalhaPensoes does nothing without it.
    if (!FDAODetalhe)
        MontaStruDetalhe();
    if (!prContinua || !FVerbas)
        return;
    // A zero item of the complement's earning classes says nothing; the other classes stay.
    for (int i = FVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc &v = *FVerbas->GetItem(i);
        // Both conditions are needed: a zero item outside these classes stays in the list.
        if (v.wValor.IsZero() && v.ClaVerNivelEm(3, {"6.001.2", "6.010.2", "6.610.2", "6.012.2", "6.016.2"}))
            FVerbas->Delete(i);
    }
    // Runs on the list already rid of its zero items, and before the pension detail, which reads
    // the list as it is finally left.
    pVerificaConfVerEspelho(Owner(), FVerbas, TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaComplementar});
    DetalhaPensoes();
}

void TCalculo_Complemento13Salario::MontaStruDetalhe() { FDAODetalhe = detalhe_pensoes::CriaEstrutura(); }

void TCalculo_Complemento13Salario::DetalhaPensoes() {
    if (!FListaDepPensao || !FDAODetalhe || !FVerbas)
        return;
    // False as well when the company's parameters are not found.
    const bool refHoras = FDAOEMP && FDAOEMP->SearchKeyRefEmp(GetCODEMP()) && FDAOEMP->GetRefHorEmp();
    detalhe_pensoes::Detalha(*FDAODetalhe, *FListaDepPensao, *FVerbas,
                             {GetCODEMP(), GetCODCOL(), FReferencia, refHoras});
}

// --- payment date ---------------------------------------------------------------------------------------------

TDateTime TCalculo_Complemento13Salario::DataPelaRegra() {
    // The holidays are read on first use and serve all later employees; FreeCalc does not drop
    // them.
    if (!FDAOFeriados) {
        FDAOFeriados.reset(TFeriadosMGR::CreateMgr(nullptr));
        FDAOFeriados->SelectFer();
    }
    TFeriadosMGR &fer = *FDAOFeriados;
    const int sindicato = GetCodSindicato(), emp = GetCODEMP();
    const std::string uf = fer.GetUFEmpresa(emp);
    const int municipio = fer.GetCodMunEmpresa(emp);
    TEmpCalc *par = FDAOEMP && FDAOEMP->SearchKeyRefEmp(emp) ? FDAOEMP : nullptr;
    // Contributors follow the company's rule of their own. Rule 1 pays on the last working day of
    // the month; any other value, and the 2 assumed without company parameters, goes on to the
    // fifth working day.
    const int regra = !par ? 2 : GetContribuinte() ? par->GetPagEmpContr() : par->GetPagEmp();
    if (regra == 1)
        return fer.GetUltimoDiaUtil(UltimoDiaMes(FReferencia), sindicato, uf, municipio);
    // The fifth working day of the next month, Saturdays counted; paid on the Friday before a Saturday.
    TDateTime d = UltimoDiaMes(FReferencia) + 1;
    // Day 1 of the week is Sunday, and the loop stops on the fifth counted day without moving past
    // it. Holidays aside, for 202409 the count starts on Tuesday 1 October 2024 and reaches five
    // on Saturday the 5th, so payment falls on Friday the 4th.
    for (int uteis = 0;; d = d + 1) {
        if (GetDiaDaSemana(d) != 1 && !fer.GetFeriado(d, sindicato, uf, municipio))
            ++uteis;
        if (uteis == 5)
            break;
    }
    if (GetDiaDaSemana(d) == 7) {
        d = d - 1;
        // A holiday on that Friday moves the payment back one more day, to Thursday, which is not
        // tested in turn.
        if (fer.GetFeriado(d, sindicato, uf, municipio))
            d = d - 1;
    }
    return d;
}

TDateTime TCalculo_Complemento13Salario::GetDataPagamento() {
    if (Eof())
        return UltimoDiaMes(FReferencia);
    // A dismissal in the month comes before the company's rule: the complement is paid with the
    // severance.
    if (GetDemitidoNoMes()) {
        const TDateTime pagamento = GetDataPagRescisao();
        // A missing severance payment date, or one before the first day of the reference month,
        // gives way to the dismissal date.
        if (pagamento.IsNull() || PrimeiroDiaMes(FReferencia) > pagamento)
            return GetDataRescisao();
        return pagamento;
    }
    return DataPelaRegra();
}

TDateTime TCalculo_Complemento13Salario::GetDataPrevisaoCalculo() {
    // Unlike GetDataPagamento, the forecast does not look at a dismissal and follows the company's
    // rule.
    return Eof() ? UltimoDiaMes(FReferencia) : DataPelaRegra();
}

std::string TCalculo_Complemento13Salario::GetUpdateProporcPBM() {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador || Eof())
        return "";
    // The interpreter's variables are started for the current employee before it is asked about
    // the right to each of the twelve months.
    interpretador->IniciaVariaveis();
    static const char *const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    // Just the statement's text is built; running it is up to the caller, who gets an empty text
    // when there is no interpreter or no current employee. The months come out as BDJAN =
    // 'TRUE',BDFEV = 'FALSE' and so on.
    std::string sql = "update QRHF_EMP_TC13SAL set ";
    for (int m = 1; m <= 12; ++m)
        sql += std::string(m > 1 ? "," : "") + "BD" + meses[m - 1] + " = " +
               (interpretador->GetDireito13PBM(m) ? "'TRUE'" : "'FALSE'");
    // The first four characters of the reference are compared, so for 202411 each complement the
    // employee has stored in 2024 is updated, not just the one of November.
    return sql + " where BDCODEMP = " + std::to_string(GetCODEMP()) + " AND BDCODCOL = " + std::to_string(GetCODCOL()) +
           " and substring(cast(BDREFC13 as varchar(6)) from 1 for 4 ) = '" + std::to_string(FReferencia / 100) + "'";
}

} // namespace folha
