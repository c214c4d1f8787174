/*
 * Splits an employee's calculated payroll among service takers and stores the shares.
 * Select_Calculo_PrepFN must run first, since ExisteRateiro answers from the keys it gathers.
 * RateioFolhaTomador then keeps the calculation and has pRateio fill FParcelas, ending with a
 * check that the pieces add up to the whole. PostCalculo refuses shares that failed that check;
 * otherwise it lends each share's lists to the employee's calculation while the share is posted.
 * The statements gathered leave through CommitCalculoScript or are dropped by RollbackCalculo.
 */
#include "payroll/normal/uRateioFolhaTomador.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <utility>

namespace folha {

TListCalculos::TListCalculos() = default;
TListCalculos::~TListCalculos() = default;

// The list takes ownership, so the caller must not delete the calculation. The first one added
// gets index 0.
int TListCalculos::Add(TCalculo *prCalculo) {
    FItens.emplace_back(prCalculo);
    return int(FItens.size()) - 1;
}

// An index out of range gives null instead of an exception; the pointer returned still belongs to
// the list.
TCalculo *TListCalculos::GetItem(int prIndex) const {
    return prIndex < 0 || prIndex >= Count() ? nullptr : FItens[size_t(prIndex)].get();
}

// Destroys the calculation that held the position. With an index out of range nothing is taken
// over and prCalculo stays the caller's.
void TListCalculos::SetItem(int prIndex, TCalculo *prCalculo) {
    if (prIndex >= 0 && prIndex < Count())
        FItens[size_t(prIndex)].reset(prCalculo);
}

void TListCalculos::Clear() { FItens.clear(); }

TRateioFolhaTomador::TRateioFolhaTomador() = default;

TRateioFolhaTomador::~TRateioFolhaTomador() {
    // The callback set in PostCalculo captures this object, so it must be removed before the
    // object goes, or the accounting manager would call into freed memory.
    if (FContabilizacao)
        FContabilizacao->FDeveExistirContabilizacaoLote = nullptr;
    // The shares' item lists are the rows' own: the shares go first.
    FListaCalc.Clear();
}

void TRateioFolhaTomador::CreateTabelas() {
    FFolhaTomadorGrava.reset(TFolhaTomadorMGR::CreateMgrGravacao(nullptr));
    FListaExclusao.clear();
    FListaFN.clear();
    FDAOPrepRef.reset(TPrepFNMGR::CreateMgr(nullptr));
    FDAOProp.reset(TPrepFNMGR::CreateMgr(nullptr));
    FProporcFerias.reset(TPrepFNMGR::CreateMgr(nullptr));
    FProporcSituacao.reset(TPrepFNMGR::CreateMgr(nullptr));
    CriaTabelasAux();
}

void TRateioFolhaTomador::CriaTabelasAux() { FDAORatVerbas.reset(TRateioVerbasTomMGR::CreateMgr(nullptr)); }

// Each selection replaces the previous one: employees known only from an earlier call no longer
// count as split.
void TRateioFolhaTomador::Select_Calculo_PrepFN(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
    FDAOPrepRef->Select_Calculo(prCondEmp, prCondCol, prRef);
    // Who is split is asked once per employee: the answer is kept by key rather than searched for.
    FComTomador.clear();
    for (FDAOPrepRef->First(); !FDAOPrepRef->Eof(); FDAOPrepRef->Next())
        FComTomador.insert({FDAOPrepRef->GetCODEMP(), FDAOPrepRef->GetCODCOL()});
}

// Created without an owner component, so its lifetime is up to the caller. The item data set is
// taken from the employee's calculation when there is one.
TCalculo *TRateioFolhaTomador::fCalculoAtu() {
    auto *calculo = TCalculo::Create<TCalculo_FolhaNormal>(nullptr);
    if (FCalculoAgrupado)
        calculo->SetDAOVerbasParaRateio(FCalculoAgrupado->GetDAOVerbaEmp());
    return calculo;
}

// Answers for FCalcAtuGrava, which PostCalculo moves from share to share; a calculation without an
// item list needs no postings.
bool TRateioFolhaTomador::DeveExistirContabilizacao() {
    return FCalcAtuGrava && FCalcAtuGrava->FVerbas && FCalcAtuGrava->PrecisaContabilizar();
}

// The month is ignored: the answer holds for the reference last given to Select_Calculo_PrepFN.
bool TRateioFolhaTomador::ExisteRateiro(int prCodEmp, int prCodCol, int) {
    return FComTomador.count({prCodEmp, prCodCol}) > 0;
}

// The lookup in memory comes first and spares the query for employees who are not split.
bool TRateioFolhaTomador::EhFolhaPorTomador(int prCodEmp, int prCodCol, int prRef, int prMinimo) {
    if (!ExisteRateiro(prCodEmp, prCodCol, prRef))
        return false;
    std::unique_ptr<TPrepFNMGR> p(TPrepFNMGR::CreateMgr(nullptr));
    p->CommandText("select y.bdcodemp, y.bdcodcol, COUNT(*) BDTOT from QRHF_SP_TPREPFN_REF(" + std::to_string(prRef) +
                   "," + QuotedStr("colcon.bdcodemp = " + std::to_string(prCodEmp)) + ", " +
                   QuotedStr("colcon.bdcodcol = " + std::to_string(prCodCol)) + ", null, null) y " +
                   " left outer join QRHF_SP_TOMADOR(y.bdcodtpcc,y.bdcodcentro) tom on (tom.bdcodcentro = "
                   "y.bdcodcentro and tom.bdcodtpcc = y.bdcodtpcc) " +
                   "group by y.bdcodemp, y.bdcodcol ");
    // prMinimo itself is not enough: with 1, the employee needs at least two rows.
    return !p->IsEmpty() && p->FN("bdtot").AsInteger() > prMinimo;
}

// Besides the answer it leaves the summed time in FTempoTotal: rows of 120 and 100 leave 220, and
// no rows leave 0. One row is enough for true, even if its time is 0.
bool TRateioFolhaTomador::fExisteRateioMes(int prCodEmp, int prCodCol, int prRef) {
    FTempoTotal = Currency();
    if (!ExisteRateiro(prCodEmp, prCodCol, prRef) || !FDAOProp)
        return false;
    TPrepFNMGR &p = *FDAOProp;
    // FDAOProp is a member that other methods may be reading, so its position is kept here and put
    // back after the walk. The walk stops at the first row of another key and so counts on an
    // employee's rows being together.
    const int recno = p.GetRecNo();
    int linhas = 0;
    // The month's rows (a convocation's own rows are of its service, not of the month).
    if (p.SearchKey("BDCODEMP;BDCODCOL;BDCODCONTTI", {Variant(prCodEmp), Variant(prCodCol), Variant(0)}))
        for (; !p.Eof() && p.GetCODEMP() == prCodEmp && p.GetCODCOL() == prCodCol && p.GetCODCONTTI() == 0;
             p.Next(), ++linhas)
            FTempoTotal += Currency::FromUnits(p.GetTEMPO());
    p.SetRecNo(recno);
    return linhas > 0;
}

void TRateioFolhaTomador::RateioFolhaTomador(TCalculo *prCalculo) {
    FCalculoAgrupado = prCalculo;
    FCalcAtuGrava = prCalculo;
    // A null calculation is the way to forget the last split. The shares' calculations go before
    // the rows, because their item lists belong to the rows.
    if (!prCalculo) {
        FListaCalc.Clear();
        FParcelas.clear();
        return;
    }
    pRateio();
}

// The steps work on the same FParcelas, so their order matters: the proportions are loaded before
// anything is split, the rates are corrected on pieces that already exist, and the check comes
// last. A calculation without an item list has nothing to compare and may be stored.
void TRateioFolhaTomador::pRateio() {
    TCalculo *calculo = FCalculoAgrupado;
    FPodeGravarCalculo = true;
    pCarregaProporc();
    pCalculaRateioVerbas();
    pCalculoFGTSTomador();
    pCalculaRateioBases();
    pCalculaRateioPensoes();
    pCalculaRateioDeducaoIRDependente();
    pAliquotasDoColaborador();
    pGravaDetalhesAlocacao();
    FPodeGravarCalculo = !calculo->FVerbas || DiferencaDasParcelas(*calculo->FVerbas, FParcelas).empty();
}

void TRateioFolhaTomador::pAliquotasDoColaborador() {
    if (!FCalculoAgrupado || !FCalculoAgrupado->FVerbas)
        return;
    // INSS and IR are progressive on the employee's whole base: a share carries a part of the tax, at the
    // employee's rate, not the rate its own part of the base (or its part of the rate) would give.
    for (const auto &v : *FCalculoAgrupado->FVerbas) {
        // Only percentage items of classification 9.010 are touched; other items keep the
        // reference the split gave them.
        if (!v->ClaVer("9.010") || v->GetTipoRefVer() != TVerbaTipoRef::vtfPercentual)
            continue;
        // Only the reference is copied, never the value: an 11 % item split into 60.00 and 40.00
        // shows 11 on both pieces, and the sum of the values does not change.
        for (TParcelaTomador &p : FParcelas)
            if (TVerbaCalc *pedaco = p.Verbas->GetVerba(v->wVerba))
                pedaco->wRef = v->wRef;
    }
}

// An empty text means that the shares close with the payroll; otherwise it describes the first
// item that does not.
std::string TRateioFolhaTomador::DiferencaDasParcelas(const TVerbasCalc &prTodo,
                                                      const std::vector<TParcelaTomador> &prParcelas) {
    for (const auto &v : prTodo) {
        // A share without the item adds nothing. For an item of 100.00, pieces of 33.33, 33.33 and
        // 33.34 pass, while three of 33.33 give 99.99 and are reported.
        Currency soma;
        for (const TParcelaTomador &p : prParcelas)
            if (const TVerbaCalc *pedaco = p.Verbas->GetVerba(v->wVerba))
                soma += pedaco->wValor;
        // A whole item is stored in cents, as are its pieces.
        if (Arredonda(soma, 2) != Arredonda(v->wValor, 2))
            return "verba " + std::to_string(v->wVerba) + ": as partes somam " + soma.ToString(2) + ", a folha " +
                   v->wValor.ToString(2);
    }
    return "";
}

// Without a calculation, or with one of another kind, the cast gives null and the result is a
// default one.
TResultadoFolhaNormal TRateioFolhaTomador::ResultadoAgrupado() {
    auto *calculo = dynamic_cast<TCalculo_FolhaNormal *>(FCalculoAgrupado);
    return calculo ? calculo->MontaResultado() : TResultadoFolhaNormal();
}

void TRateioFolhaTomador::ComAParcela(TParcelaTomador &prParcela, const std::function<void()> &prFaz) {
    TCalculo &calc = *FCalculoAgrupado;
    // The share's lists stand in for the employee's while the share is posted; they go back whatever happens.
    TVerbasCalc *verbas = prParcela.Verbas.get();
    // After the swap the local pointer holds the employee's list, and so the same swap later puts
    // it back.
    std::swap(calc.FVerbas, verbas);
    std::swap(calc.FListaDepPensao, prParcela.Pensoes);
    try {
        prFaz();
    } catch (...) {
        // Without this the employee's calculation would keep pointing at a list that the share
        // owns and later frees.
        std::swap(calc.FVerbas, verbas);
        std::swap(calc.FListaDepPensao, prParcela.Pensoes);
        throw;
    }
    std::swap(calc.FVerbas, verbas);
    std::swap(calc.FListaDepPensao, prParcela.Pensoes);
}

// Returns false when there is no split or the shares do not close; otherwise the answer is that of
// ConcluiColaborador.
bool TRateioFolhaTomador::PostCalculo() {
    if (!TemRateio())
        return false;
    if (!FFolhaTomadorGrava)
        PrepareGravacao();
    TCalculo &calc = *FCalculoAgrupado;
    // Shares that do not add up to the payroll would lose or invent money: the employee is not stored.
    if (!FPodeGravarCalculo) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro("Empresa: " + std::to_string(calc.GetCODEMP()) +
                                           ", Colaborador: " + std::to_string(calc.GetCODCOL()) + " - " +
                                           calc.GetNOMCOL() + ": o rateio entre tomadores não fecha com a folha (" +
                                           DiferencaDasParcelas(*calc.FVerbas, FParcelas) + "); nada foi gravado.",
                                       TCategoriaInconsistencia{"Empresa: " + std::to_string(calc.GetCODEMP()),
                                                                "Colaborador: " + std::to_string(calc.GetCODCOL())});
        return false;
    }
    TFolhaTomadorMGR &t = *FFolhaTomadorGrava;
    t.SetContabiliza(FContabilizacao);
    // The accounting manager asks, batch by batch, whether the share being posted must have postings.
    if (FContabilizacao)
        FContabilizacao->FDeveExistirContabilizacaoLote = [this] { return DeveExistirContabilizacao(); };
    t.FInconsistencias = FInconsistencias;
    t.IniciaColaborador();
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia;
    // The month stored before, per employee or per taker, with its postings, is replaced by the shares.
    const bool medias = FParcelas.front().Resultado.SubstituiMediasPagas;
    t.FListaExclusao.AddAll(TFolhaNormalMGR::ExclusaoCalculo(e, c, ref, true, medias));
    bool primeiro = true;
    // A termination's fines are due on what all the shares deposit.
    Currency fgtsMulta;
    // Summed before the loop because the first share already needs the total: with deposits of 80,
    // 50 and 30 its fines are taken on 160, not on 80.
    for (const TParcelaTomador &p : FParcelas)
        fgtsMulta += TFolhaTomadorMGR::DepositosFGTSRescisao(p.Resultado);
    // Adds the closed total and the open batch, so an amount counts whichever of the two holds it.
    // Without an accounting manager it gives 0.
    const auto lancado = [this](Currency TContabilizacaoMGR::*prTotal, Currency TContabilizacaoMGR::*prLote) {
        return FContabilizacao ? FContabilizacao->*prTotal + FContabilizacao->*prLote : Currency();
    };
    for (TParcelaTomador &p : FParcelas) {
        // Must be set before the share is posted, since the callback given to the accounting
        // manager answers for this calculation.
        FCalcAtuGrava = p.Calculo;
        const Currency debito = lancado(&TContabilizacaoMGR::FValor_Debito, &TContabilizacaoMGR::FValor_Debito_Lote),
                       credito = lancado(&TContabilizacaoMGR::FValor_Credito, &TContabilizacaoMGR::FValor_Credito_Lote);
        TTomadorDaParcela tomador;
        tomador.Ordem = p.Ordem;
        tomador.DataEntrada = p.DataEntrada;
        tomador.CodCC = p.CodTPCC;
        tomador.PlanoCC = p.CodPlanoCCOnline;
        tomador.ClassificacaoCC = p.ClassificacaoCC;
        tomador.Primeiro = primeiro;
        tomador.FGTSMulta = fgtsMulta;
        bool postada = false;
        // The calculation passed is the employee's own; what makes it the share's are the lists
        // lent for the call, the share's result and the taker data.
        ComAParcela(p, [&] { postada = t.PostCalculo(&calc, p.Resultado, tomador); });
        // The role of first share passes on until one is really posted: if share 1 returns false
        // and share 2 true, share 2 still goes as the first and share 3 does not.
        primeiro = primeiro && !postada;
        // Each share keeps its own part of what the employee's shares posted.
        if (auto *parcela = dynamic_cast<TCalculo_FolhaNormal *>(p.Calculo)) {
            // The totals run on across shares, so the share's part is the difference: 500 before
            // and 620 after give 120.
            parcela->FDebito =
                lancado(&TContabilizacaoMGR::FValor_Debito, &TContabilizacaoMGR::FValor_Debito_Lote) - debito;
            parcela->FCredito =
                lancado(&TContabilizacaoMGR::FValor_Credito, &TContabilizacaoMGR::FValor_Credito_Lote) - credito;
        }
    }
    // Back to the whole calculation, so that what asks after the loop is not answered for the last
    // share.
    FCalcAtuGrava = FCalculoAgrupado;
    return t.ConcluiColaborador();
}

// Creates the tables on first use only; statements still pending from an earlier batch are
// discarded.
void TRateioFolhaTomador::PrepareGravacao() {
    if (!FFolhaTomadorGrava)
        CreateTabelas();
    FFolhaTomadorGrava->PrepareGravacao();
    FListaExclusao.clear();
    FListaFN.clear();
}

void TRateioFolhaTomador::RollbackCalculo() {
    if (FFolhaTomadorGrava)
        FFolhaTomadorGrava->RollbackCalculo();
}

std::unique_ptr<TListaScript> TRateioFolhaTomador::CommitCalculoScript() {
    auto script = std::make_unique<TListaScript>();
    // Taking each list with exchange leaves it empty, so a second call does not repeat its
    // statements. The deletions go in first, ahead of the statements that write the shares.
    for (const std::string &s : std::exchange(FListaExclusao, {}))
        script->Add(s);
    for (const std::string &s : std::exchange(FListaFN, {}))
        script->Add(s);
    if (FFolhaTomadorGrava)
        script->AddAll(*FFolhaTomadorGrava->CommitCalculoScript());
    return script;
}

} // namespace folha
