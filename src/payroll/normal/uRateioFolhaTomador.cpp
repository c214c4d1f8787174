#include "payroll/normal/uRateioFolhaTomador.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <utility>

namespace folha {

bool TRateioFolhaTomador::ExisteRateiro(int prCodEmp, int prCodCol, int) {
    return FComTomador.count({prCodEmp, prCodCol}) > 0;
}

bool TRateioFolhaTomador::EhFolhaPorTomador(int prCodEmp, int prCodCol, int prRef, int prMinimo) {
    if (!ExisteRateiro(prCodEmp, prCodCol, prRef) || !FDAOProp)
        return false;
    TPrepFNMGR &p = *FDAOProp;
    const int recno = p.GetRecNo();
    int linhas = 0;
    if (p.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        for (; !p.Eof() && p.GetCODEMP() == prCodEmp && p.GetCODCOL() == prCodCol; p.Next())
            ++linhas;
    p.SetRecNo(recno);
    return linhas > prMinimo;
}

bool TRateioFolhaTomador::fExisteRateioMes(int prCodEmp, int prCodCol, int prRef) {
    FTempoTotal = Currency();
    if (!ExisteRateiro(prCodEmp, prCodCol, prRef) || !FDAOProp)
        return false;
    TPrepFNMGR &p = *FDAOProp;
    const int recno = p.GetRecNo();
    int linhas = 0;
    if (p.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        for (; !p.Eof() && p.GetCODEMP() == prCodEmp && p.GetCODCOL() == prCodCol; p.Next(), ++linhas)
            FTempoTotal += Currency::FromUnits(p.GetTEMPO());
    p.SetRecNo(recno);
    return linhas > 0;
}

void TRateioFolhaTomador::RateioFolhaTomador(TCalculo *prCalculo) {
    FCalculoAgrupado = prCalculo;
    FParcelas.clear();
    if (!prCalculo)
        return;
    pCarregaProporc();
    pCalculaRateioVerbas();
    pCalculoFGTSTomador();
    pCalculaRateioBases();
    pCalculaRateioPensoes();
    pCalculaRateioDeducaoIRDependente();
    pGravaDetalhesAlocacao();
    FPodeGravarCalculo = !prCalculo->FVerbas || DiferencaDasParcelas(*prCalculo->FVerbas, FParcelas).empty();
}

std::string TRateioFolhaTomador::DiferencaDasParcelas(const TVerbasCalc &prTodo,
                                                      const std::vector<TParcelaTomador> &prParcelas) {
    for (const auto &v : prTodo) {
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

TResultadoFolhaNormal TRateioFolhaTomador::ResultadoAgrupado() {
    auto *calculo = dynamic_cast<TCalculo_FolhaNormal *>(FCalculoAgrupado);
    return calculo ? calculo->MontaResultado() : TResultadoFolhaNormal();
}

void TRateioFolhaTomador::ComAParcela(TParcelaTomador &prParcela, const std::function<void()> &prFaz) {
    TCalculo &calc = *FCalculoAgrupado;
    // The share's lists stand in for the employee's while the share is posted; they go back whatever happens.
    TVerbasCalc *verbas = prParcela.Verbas.get();
    std::swap(calc.FVerbas, verbas);
    std::swap(calc.FListaDepPensao, prParcela.Pensoes);
    try {
        prFaz();
    } catch (...) {
        std::swap(calc.FVerbas, verbas);
        std::swap(calc.FListaDepPensao, prParcela.Pensoes);
        throw;
    }
    std::swap(calc.FVerbas, verbas);
    std::swap(calc.FListaDepPensao, prParcela.Pensoes);
}

bool TRateioFolhaTomador::PostCalculo() {
    if (!TemRateio())
        return false;
    if (!FDAOFolhaTomador)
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
    TFolhaTomadorMGR &t = *FDAOFolhaTomador;
    t.SetContabiliza(FContabilizacao);
    t.FInconsistencias = FInconsistencias;
    t.IniciaColaborador();
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia;
    // The month stored before, per employee or per taker, with its postings, is replaced by the shares.
    const bool medias = FParcelas.front().Resultado.SubstituiMediasPagas;
    t.FListaExclusao.AddAll(TFolhaNormalMGR::ExclusaoCalculo(e, c, ref, true, medias));
    bool primeiro = true;
    for (TParcelaTomador &p : FParcelas) {
        TTomadorDaParcela tomador;
        tomador.Ordem = p.Ordem;
        tomador.DataEntrada = p.DataEntrada;
        tomador.CodCC = p.CodTPCC;
        tomador.PlanoCC = p.CodPlanoCCOnline;
        tomador.ClassificacaoCC = p.ClassificacaoCC;
        tomador.Primeiro = primeiro;
        bool postada = false;
        ComAParcela(p, [&] { postada = t.PostCalculo(&calc, p.Resultado, tomador); });
        primeiro = primeiro && !postada;
    }
    return t.ConcluiColaborador();
}

void TRateioFolhaTomador::PrepareGravacao() {
    if (!FDAOFolhaTomador)
        FDAOFolhaTomador.reset(TFolhaTomadorMGR::CreateMgrGravacao(nullptr));
    FDAOFolhaTomador->PrepareGravacao();
}

void TRateioFolhaTomador::RollbackCalculo() {
    if (FDAOFolhaTomador)
        FDAOFolhaTomador->RollbackCalculo();
}

std::unique_ptr<TListaScript> TRateioFolhaTomador::CommitCalculoScript() {
    if (!FDAOFolhaTomador)
        return std::make_unique<TListaScript>();
    return FDAOFolhaTomador->CommitCalculoScript();
}

} // namespace folha
