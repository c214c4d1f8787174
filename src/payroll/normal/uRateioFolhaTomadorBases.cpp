// The figures of an employee's month that are not pay items, shared among the takers: each base, tax,
// FGTS amount and the net pay is cut by time like the items (the last share with time takes what the
// others left, so the shares add up to the employee's figure exactly). Where the figure is also a pay
// item (the month's INSS and income tax, the FGTS, the net pay of the items) the share takes what its
// items hold, so that a taker's payslip and header agree; the alimony goes to each share per beneficiary.
#include "engine/uCalculo.h"
#include "payroll/normal/uBaseDoImposto.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Rounding.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace folha {

namespace {

using R = TResultadoFolhaNormal;
using Campo = Currency R::*;

//! The figures that add up over the shares (rates, dates and flags are the same on every share).
const Campo kSomados[] = {&R::BaseINSS,
                          &R::ValINSS,
                          &R::BaseINSSAP,
                          &R::ValorINSSAP,
                          &R::BaseINSS13AP,
                          &R::ValorINSS13AP,
                          &R::BaseINSS13,
                          &R::BINSS13Pago,
                          &R::ValINSS13,
                          &R::BaseINSSFeFol,
                          &R::ValINSSFeFol,
                          &R::BaseINSSCalcMV,
                          &R::BaseINSSCalcMV13,
                          &R::BINSSNMVNovo,
                          &R::BINSS13MVNovo,
                          &R::BaseMV,
                          &R::ValMaiorRem,
                          &R::BaseIR,
                          &R::ValIR,
                          &R::BaseIRFe,
                          &R::ValIRFe,
                          &R::BaseIR13,
                          &R::BIR13Pago,
                          &R::ValIR13,
                          &R::DepIrCalc,
                          &R::ValorDescontoSimplificado,
                          &R::DiferencaDeducoes,
                          &R::DiferencaDeducoesDecimo,
                          &R::BaseIRBruta,
                          &R::BaseIR13Bruta,
                          &R::ValorIRBruto,
                          &R::ValorIR13Bruto,
                          &R::ValorRedutor,
                          &R::Valor13Redutor,
                          &R::BaseFGTS,
                          &R::ValFGTS,
                          &R::ValFGTSCS,
                          &R::BaseFGTSFeFol,
                          &R::ValFGTSFeFol,
                          &R::ValFGTSFeInd,
                          &R::BaseFGTS13,
                          &R::ValFGTS13,
                          &R::ValFGTSCS13,
                          &R::ValFGTS13Ind,
                          &R::BaseFGTSMensal_eSocial,
                          &R::ValorFGTSMensal_eSocial,
                          &R::BASEFGTS13_eSocial,
                          &R::ValorFGTS13_eSocial,
                          &R::BaseFGTSIndenizado_eSocial,
                          &R::ValorFGTSIndenizado_eSocial,
                          &R::BaseFNPIS,
                          &R::BaseFEPIS,
                          &R::Base13PIS,
                          &R::BaseSF,
                          &R::ValorSFVerba,
                          &R::BaseMaternidade,
                          &R::BaseMaternidadeFN,
                          &R::BaseMaternidade13FN,
                          &R::ValRais,
                          &R::BaseHE,
                          &R::Liquido,
                          &R::ValorCovid19Verba};

//! A figure that is also a system pay item: its value (or its auxiliary reference, the base) in a list.
struct FiguraDeVerba {
    Campo campo;
    const char *classe;
    bool base; //!< the item's auxiliary reference rather than its value
};
const FiguraDeVerba kFigurasDeVerba[] = {
    {&R::ValINSS, "9.010.0.0", false},   {&R::ValINSSFeFol, "9.010.0.2", false}, {&R::BaseIR, "9.010.1.0", true},
    {&R::ValIR, "9.010.1.0", false},     {&R::BaseIRFe, "9.010.1.2", true},      {&R::ValIRFe, "9.010.1.2", false},
    {&R::BaseFGTS, "9.020.0.0", true},   {&R::ValFGTS, "9.020.0.0", false},      {&R::BaseFGTS13, "9.020.0.3", true},
    {&R::ValFGTS13, "9.020.0.3", false},
};

Currency SomaDaClasse(const TVerbasCalc &prVerbas, const FiguraDeVerba &prFigura) {
    Currency soma;
    for (const auto &v : prVerbas)
        if (v->ClaVerNivel(4) == prFigura.classe)
            soma += prFigura.base ? v->wRefAux : v->wValor;
    return soma;
}

//! The net of a list: earnings less discounts.
Currency LiquidoDasVerbas(const TVerbasCalc &prVerbas) {
    Currency liquido;
    for (const auto &v : prVerbas) {
        if (v->GetTipoCodVer() == 0)
            liquido += v->wValor;
        else if (v->GetTipoCodVer() == 1)
            liquido -= v->wValor;
    }
    return liquido;
}

//! The month's bases of a share's header follow its own base items, as its taxes do.
struct BaseDeImposto {
    Campo campo;
    TImpostoDaBase imposto;
};
const BaseDeImposto kBasesDeImposto[] = {
    {&R::BaseINSS, TImpostoDaBase::INSS},
    {&R::BaseIR, TImpostoDaBase::IR},
    {&R::BaseIRBruta, TImpostoDaBase::IR},
    {&R::BaseFGTS, TImpostoDaBase::FGTS},
    {&R::BaseFGTSMensal_eSocial, TImpostoDaBase::FGTS},
    {&R::ValorFGTSMensal_eSocial, TImpostoDaBase::FGTS},
};

//! A figure cut by weights, to the cent; the last share with weight takes what the others left (the last
//! share when none has weight).
std::vector<Currency> Reparte(Currency prTodo, const std::vector<Currency> &prPesos) {
    Currency total;
    size_t ultima = prPesos.size() - 1;
    for (size_t k = 0; k < prPesos.size(); ++k)
        total += prPesos[k];
    while (total > Currency() && ultima > 0 && prPesos[ultima] <= Currency())
        --ultima;
    std::vector<Currency> partes(prPesos.size());
    Currency resto = prTodo;
    for (size_t k = 0; k < prPesos.size(); ++k) {
        if (k == ultima)
            partes[k] = resto;
        else if (total > Currency() && prPesos[k] > Currency())
            partes[k] = MulDiv(prTodo, prPesos[k], total, 2);
        resto -= partes[k];
    }
    return partes;
}

//! The figures of the vacation paid in the month (its taxes withheld by the vacation's own receipt): they
//! go to the shares that took the vacation's days, as its pay items and the tax items do.
const Campo kDaFerias[] = {&R::BaseIRFe, &R::ValIRFe, &R::BaseINSSFeFol, &R::ValINSSFeFol};

} // namespace

void TRateioFolhaTomador::pCalculaRateioBases() {
    if (FParcelas.empty())
        return;
    const TResultadoFolhaNormal todo = ResultadoAgrupado();
    FTodo = todo;
    // Each figure by the days worked of each share (a month without days worked: the last share takes it);
    // the month's bases by each share's own base items when the shares have any.
    std::vector<Currency> dias;
    for (const TParcelaTomador &p : FParcelas)
        dias.push_back(FTempoTotalFN > Currency() ? TempoTrabalhado(p) : Currency());
    // The vacation's figures by each share's vacation pay, shown in the month (kind 2) or paid in it (none:
    // by the days, as before).
    std::vector<Currency> ferias;
    Currency somaFerias;
    for (const TParcelaTomador &p : FParcelas) {
        Currency pago;
        for (const auto &v : *p.Verbas)
            if (v->GetTipoCodVer() != 1 && fVerbaFeriasNivel2(v->ClaVerNivel(2)))
                pago += v->wValor;
        ferias.push_back(std::max(Currency(), pago));
        somaFerias += ferias.back();
    }
    for (TParcelaTomador &p : FParcelas) {
        p.Resultado = todo;
        // Every share's footer shows the employee's whole taxes: the rate and bracket are the whole's.
        p.Resultado.BaseINSSRodape = todo.BaseINSS;
        p.Resultado.ValINSSRodape = todo.ValINSS;
        p.Resultado.BaseIRRodape = todo.BaseIR;
        p.Resultado.ValIRRodape = todo.ValIR;
    }
    for (Campo campo : kSomados) {
        std::vector<Currency> pesos = dias;
        if (somaFerias > Currency() &&
            std::find(std::begin(kDaFerias), std::end(kDaFerias), campo) != std::end(kDaFerias))
            pesos = ferias;
        for (const BaseDeImposto &b : kBasesDeImposto) {
            if (b.campo != campo)
                continue;
            std::vector<Currency> bases;
            Currency soma;
            for (const TParcelaTomador &p : FParcelas) {
                bases.push_back(std::max(Currency(), BaseDoImposto(*p.Verbas, b.imposto, 1)));
                soma += bases.back();
            }
            if (soma > Currency())
                pesos = bases;
        }
        const std::vector<Currency> partes = Reparte(todo.*campo, pesos);
        for (size_t k = 0; k < FParcelas.size(); ++k)
            FParcelas[k].Resultado.*campo = partes[k];
    }
    // The figures the items carry: each share's own, when its items add up to the employee's figure.
    const auto ajusta = [&](Campo campo, const std::function<Currency(const TVerbasCalc &)> &daLista) {
        Currency soma;
        for (const TParcelaTomador &p : FParcelas)
            soma += daLista(*p.Verbas);
        if (soma != todo.*campo)
            return;
        for (TParcelaTomador &p : FParcelas)
            p.Resultado.*campo = daLista(*p.Verbas);
    };
    for (const FiguraDeVerba &f : kFigurasDeVerba)
        ajusta(f.campo, [&f](const TVerbasCalc &l) { return SomaDaClasse(l, f); });
    ajusta(&R::Liquido, LiquidoDasVerbas);
    // The family allowance of the shares that took a piece of it: the base and value evaluated then, and
    // the whole's cents spread over the shares.
    bool salarioFamilia = false;
    for (TParcelaTomador &p : FParcelas) {
        if (const auto b = p.ListaForm.find("basesf"); b != p.ListaForm.end()) {
            p.Resultado.BaseSF = b->second;
            salarioFamilia = true;
        }
        if (const auto v = p.ListaForm.find("valorsf"); v != p.ListaForm.end())
            p.Resultado.ValorSFVerba = v->second;
    }
    if (salarioFamilia) {
        std::vector<std::string> nomes;
        const auto AddForm = [&nomes](const char *prNome) { nomes.emplace_back(prNome); };
        AddForm("basesf");
        AddForm("valorsf");
        for (const std::string &nome : nomes)
            pVerificaDiferencaBases(nome, false, "*", false);
        // A share's value is its family-allowance items' when they add up to the whole, as the items stored are.
        ajusta(&R::ValorSFVerba, [](const TVerbasCalc &l) {
            Currency soma;
            for (const auto &v : l)
                if (v->ClaVerNivel(3) == "9.050.0")
                    soma += v->wValor;
            return soma;
        });
    }
    pCalculaRateioFGTSLotacoes(todo);
}

void TRateioFolhaTomador::pCalculaRateioPensoes() {
    for (TParcelaTomador &p : FParcelas)
        p.Pensoes = std::make_unique<TListaDependentesPensao>();
    if (!FCalculoAgrupado || !FCalculoAgrupado->FListaDepPensao)
        return;
    const TListaDependentesPensao &listas = *FCalculoAgrupado->FListaDepPensao;
    // Each beneficiary but the last is given the share's days over the month's days.
    Currency tempoTotal;
    for (const TParcelaTomador &p : FParcelas)
        tempoTotal += p.Tempo;
    for (TParcelaTomador &p : FParcelas) {
        for (int i = 0; i < listas.Count(); ++i) {
            const TListaVerbasDependentesPensao &lista = *listas.Items(i);
            const TVerbaCalc *item = p.Verbas->GetVerba(lista.CodVer());
            TListaVerbasDependentesPensao &destino = *p.Pensoes->Items(p.Pensoes->Add(lista.CodVer()));
            Currency somaRefAux, somaRef, somaValor;
            for (int j = 0; j < lista.Count(); ++j) {
                const TDependentesPensao &d = *lista.Items(j);
                Currency refAux, ref, valor;
                if (j + 1 == lista.Count()) {
                    // The item's last beneficiary takes what the others left of the share's item.
                    if (!item)
                        continue;
                    refAux = item->wRefAux - somaRefAux;
                    ref = item->wRef - somaRef;
                    valor = item->wValor - somaValor;
                } else {
                    const auto parte = [&](Currency c) {
                        return tempoTotal.IsZero() ? Currency() : MulDiv(c, p.Tempo, tempoTotal, 2);
                    };
                    refAux = parte(d.FRefAux);
                    ref = parte(d.FRefer);
                    valor = parte(d.FValor);
                    somaRefAux += refAux;
                    somaRef += ref;
                    somaValor += valor;
                }
                destino.Add(d.FCodEmp, d.FCodCol, d.FCodDpn, d.FCodVer, refAux, ref, valor, d.FNomeDep, d.FTipoCalc,
                            d.FFormRefA, d.FFormRef, d.FFormVal, false, d.FDefiniuPropVer, d.FPropVer, nullptr);
            }
        }
    }
}

void TRateioFolhaTomador::pCalculaRateioDeducaoIRDependente() {
    if (FParcelas.empty())
        return;
    const Currency d = FTodo.DepIrCalc;
    Currency soma;
    for (const TParcelaTomador &p : FParcelas)
        soma += p.Resultado.DepIrCalc;
    // A month without deduction leaves the shares' as they are.
    if (d.IsZero() || soma == d)
        return;
    FParcelas.back().Resultado.DepIrCalc += d - soma;
}

} // namespace folha
