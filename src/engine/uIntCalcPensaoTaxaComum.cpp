// Alimony by the common-rate method: every beneficiary of every alimony item is evaluated under one set
// of assumed income-tax rates (month, 13th salary, vacation); the tax is then computed again with all
// the alimony deducted, and the whole set evaluated again under the rates found, until they settle
// (at most 21 further passes). The shares end in the calculation's alimony list and are summed into
// the items under calculation.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uPensaoFormulas.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/StringUtils.h"

#include <array>

namespace folha {

using pensao::AplicaFormulasDaLinha;
using pensao::MarcaCalculada;
using pensao::PercentualComoFormula;
using pensao::ZeraNaoCongeladas;

namespace {

using TAliquotasIR = std::array<Currency, 3>; // month, 13th salary, vacation

const TAliquotasIR Nenhuma{Currency::FromUnits(-1), Currency::FromUnits(-1), Currency::FromUnits(-1)};

//! Appends a line to a text, after a carriage return when the text was not empty.
void AcrescentaLinha(std::string &prTexto, const std::string &prLinha) {
    if (!prTexto.empty())
        prTexto += "\r";
    prTexto += prLinha;
}

} // namespace

void TIntCalc::PassagemTaxaComum(TVerbasCalc &prPensoes, TPassagemPensao prPassagem) {
    const bool inicial = prPassagem == TPassagemPensao::ppInicial, final = prPassagem == TPassagemPensao::ppFinal;
    auto semAliquotas = [&] { FAliqIRN = FAliqIR13 = FAliqIRFe = Currency::FromUnits(-1); };
    // The alimony of the pass is deducted from the tax of its incidence at the end of the pass.
    auto deduz = [&](const TVerbaCalc &v) {
        switch (v.GetIRVer()) {
        case TVerbaIncidencia::viFolha_Normal:
            ValorDedPensaoFN += v.wValor;
            break;
        case TVerbaIncidencia::viFerias:
            ValorDedPensaoFe += v.wValor;
            break;
        case TVerbaIncidencia::vi13_Salario:
            ValorDedPensao13 += v.wValor;
            break;
        case TVerbaIncidencia::viNao_Incide:
            break;
        }
    };
    for (int i = 0; i < prPensoes.Count(); ++i) {
        TVerbaCalc *item = prPensoes.GetItem(i);
        const bool porDependente = !LinhasPensao(item->wVerba).empty() && !(inicial && item->wIgFormVal);
        if (!porDependente) {
            // No beneficiary (or a typed value at first): the item as it is.
            LimpaFormulasImpostos();
            if (inicial)
                semAliquotas();
            CalculaVerba(item, 0, FIntegral, false);
            deduz(*item);
            continue;
        }
        for (const TBeneficiarioPensao &l : LinhasPensaoAplicaveis(item->wVerba)) {
            MarcaClassePensao(item);
            ZeraNaoCongeladas(*item);
            if (!final)
                MarcaCalculada(*item, false);
            AplicaFormulasDaLinha(*item, l);
            if (Trim(l.FormRef).empty()) {
                item->wFormRef = PercentualComoFormula(l.Percentual);
                if (!l.Percentual.IsZero()) {
                    item->wRef = item->wRefInt = l.Percentual;
                    item->wReferenciaCalculada = true;
                }
            } else {
                item->wFormRef = l.FormRef;
            }
            if (!Trim(l.FormVal).empty())
                item->wFormInt = l.FormVal;
            // Evaluated as a special item, where the formulas that name the item find it.
            TVerbaCalc *copia = FVerbasEspeciais->AddCopyVerba(*item);
            LimpaFormulasImpostos();
            if (inicial)
                semAliquotas();
            CalculaVerba(copia, 0, FIntegral, false);
            item->Assign(*copia);
            for (int k = FVerbasEspeciais->Count() - 1; k >= 0; --k)
                if (FVerbasEspeciais->GetItem(k) == copia) {
                    FVerbasEspeciais->Delete(k);
                    break;
                }
            MarcaClassePensao(nullptr);
            deduz(*item);
            if (Trim(item->GetFormRefVer()).empty())
                item->wRef = l.Percentual;
            RegistraDependentePensao(*item, l, final ? l.Percentual : item->wRef, item->wValor, item);
        }
    }
    // The tax with all the alimony of the pass deducted.
    LimpaFormulasImpostos();
    semAliquotas();
    FCalcPensoesNovo = true;
    if (!final)
        FUsaDescSimpl = true;
    pCalcIR();
    FCalcPensoesNovo = false;
    if (!final)
        FUsaDescSimpl = false;
}

void TIntCalc::CalculaSomenteVerbasEspeciais2() {
    ValorDedPensaoFN = ValorDedPensao13 = ValorDedPensaoFe = Currency();
    if (!FVerbasEspeciais || !FVerbasCalc)
        return;
    pensao::OrdenaPorCodigo(*FVerbasEspeciais);
    FValPensaoSemCorrecaoN = FValPensaoSemCorrecao13 = FValPensaoSemCorrecaoFe = Currency();

    // The alimony items leave the special list for the passes.
    TVerbasCalc pensoes(nullptr, FVerbasEspeciais->GetMgr());
    for (int i = 0; i < FVerbasEspeciais->Count();) {
        if (FVerbasEspeciais->GetItem(i)->IsVerbaPensao()) {
            pensoes.AddCopyVerba(*FVerbasEspeciais->GetItem(i));
            FVerbasEspeciais->Delete(i);
        } else {
            ++i;
        }
    }
    RetiraEspeciaisCalculadas();

    TListaDependentesPensao *lista = FColCon ? FColCon->FListaDepPensao.get() : nullptr;
    // Only the shares of these items start again: those of items evaluated before stay.
    auto esvaziaDependentes = [&] {
        int pos = -1;
        for (const auto &v : pensoes)
            if (TListaVerbasDependentesPensao *g = lista ? lista->GetItemPeloCodigo(v->wVerba, pos) : nullptr)
                g->Clear();
    };
    auto aliquotas = [&] {
        return TAliquotasIR{fValorIRFormula("aliqirn"), fValorIRFormula("aliqir13"), fValorIRFormula("aliqirfe")};
    };
    auto assume = [&](const TAliquotasIR &a) {
        FAliqIRN = a[0];
        FAliqIR13 = a[1];
        FAliqIRFe = a[2];
    };
    auto novaPassagem = [&](TPassagemPensao prPassagem) {
        ValorDedPensaoFN = ValorDedPensao13 = ValorDedPensaoFe = Currency();
        esvaziaDependentes();
        PassagemTaxaComum(pensoes, prPassagem);
    };

    if (pensoes.Count() > 0) {
        // The rates before any alimony, then the first pass with none assumed.
        assume(Nenhuma);
        LimpaFormulasImpostos();
        pCalcIR();
        FUsaDescSimpl = false;
        TAliquotasIR atual = aliquotas();
        esvaziaDependentes();
        PassagemTaxaComum(pensoes, TPassagemPensao::ppInicial);
        TAliquotasIR achadas = aliquotas();
        for (size_t k = 0; k < atual.size(); ++k)
            if (achadas[k].IsZero())
                atual[k] = Nenhuma[k];
        // Each further pass assumes the rates the last one found, until they stay.
        for (int conta = 0; achadas != atual && conta <= 20; ++conta) {
            FUsaDescSimpl = true;
            atual = aliquotas();
            assume(atual);
            FUsaDescSimpl = false;
            novaPassagem(TPassagemPensao::ppSeguinte);
            achadas = aliquotas();
        }

        // With the simplified deduction used, a closing pass under the rates it gives.
        FUsaDescSimpl = true;
        const std::array<TControlaDesSimplificadoIR *, 3> controles{
            FColCon ? FColCon->FDadosIR_Simpl_FN.get() : nullptr, FColCon ? FColCon->FDadosIR_Simpl_13.get() : nullptr,
            FColCon ? FColCon->FDadosIR_Simpl_FE.get() : nullptr};
        const TAliquotasIR finais = aliquotas();
        bool simplificado = false;
        for (size_t k = 0; k < finais.size(); ++k)
            simplificado =
                simplificado || (finais[k] > Currency() && controles[k] && controles[k]->FUTILIZOUSIMPLIFICADO);
        if (simplificado) {
            pCalcIR();
            assume(aliquotas());
            novaPassagem(TPassagemPensao::ppFinal);
        }
    }

    // The shares summed into the items under calculation.
    for (const auto &pensao : pensoes) {
        int pos = -1;
        const TListaVerbasDependentesPensao *grupo = lista ? lista->GetItemPeloCodigo(pensao->wVerba, pos) : nullptr;
        for (int i = 0; grupo && i < grupo->Count(); ++i) {
            const TDependentesPensao &e = *grupo->GetItem(i);
            TVerbaCalc *v = FVerbasCalc->GetVerba(pensao->wVerba);
            if (!v) {
                v = FVerbasCalc->AddVerba(pensao->wVerba, Currency(), Currency(), Currency(), Currency(), Currency(),
                                          TOrVerba::tovDepPensao, pensao->wDescCompOrigemVerba);
                MarcaCalculada(*v, true);
                v->wIgFormRefAux = pensao->wIgFormRefAux;
                v->wIgFormRef = pensao->wIgFormRef;
                v->wIgFormVal = pensao->wIgFormVal;
                v->ZeraValores();
                if (v->wIgFormVal)
                    v->wValor = v->wValorInt = pensao->wValor;
                if (v->wIgFormRef)
                    v->wRef = v->wRefInt = pensao->wRef;
                if (v->wIgFormRefAux)
                    v->wRefAux = v->wRefAuxInt = pensao->wRefAux;
            }
            if (!v->wIgFormRefAux)
                v->wRefAux += e.FRefAux, v->wRefAuxInt += e.FRefAux;
            if (!v->wIgFormRef)
                v->wRef += e.FRefer, v->wRefInt += e.FRefer;
            if (!v->wIgFormVal)
                v->wValor += e.FValor, v->wValorInt += e.FValor;
            if (!e.FFormRefA.empty()) {
                AcrescentaLinha(v->wFormRefAux, e.FFormRefA);
                AcrescentaLinha(v->wDescFormRefAux, e.FDescFormRefA);
            }
            if (!e.FFormRef.empty()) {
                AcrescentaLinha(v->wFormRef, e.FFormRef);
                AcrescentaLinha(v->wDescFormRef, e.FDescFormRef);
            }
            if (!e.FFormVal.empty()) {
                std::string formula = v->wFormVal();
                AcrescentaLinha(formula, e.FFormVal);
                v->SetwFormVal(formula);
                AcrescentaLinha(v->wDescFormVal, e.FDescFormVal);
            }
        }
    }
    FVerbasEspeciais->Clear();
}

} // namespace folha
