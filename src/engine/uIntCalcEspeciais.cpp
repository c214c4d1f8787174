// Special items: the pay items the register sets apart from the ordinary run (step 3) and evaluates
// after the taxes (step 5), above all the alimony whose amount depends on the income tax.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/StringUtils.h"

#include <memory>
#include <vector>

namespace folha {

namespace {

//! Puts an item first in the list (the list only appends).
void InsereNoTopo(TVerbasCalc &prLista, std::unique_ptr<TVerbaCalc> prItem) {
    std::vector<std::unique_ptr<TVerbaCalc>> demais;
    while (prLista.Count() > 0)
        demais.push_back(prLista.Extract(0));
    prLista.Add(prItem.release());
    for (auto &v : demais)
        prLista.Add(v.release());
}

} // namespace

void TIntCalc::SeparaVerbasEspeciais(bool prSomentePensoes) {
    if (!FVerbasCalc || !FVerbasEspeciais)
        return;
    for (int i = 0; i < FVerbasCalc->Count();) {
        TVerbaCalc *item = FVerbasCalc->GetItem(i);
        const bool especial = prSomentePensoes ? item->GetVerbaEspecialPensao() : item->GetVerbaEspecial();
        if (!especial) {
            ++i;
            continue;
        }
        const std::vector<TBeneficiarioPensao> linhas = LinhasPensao(item->wVerba);
        if (!linhas.empty()) {
            // The beneficiaries' formulas decide: only an alimony that corrects the tax rate waits for the tax.
            TVerbaCalc copia;
            copia.Assign(*item);
            for (const TBeneficiarioPensao &l : linhas) {
                if (!Trim(l.FormRefAux).empty())
                    copia.wFormRefAux = l.FormRefAux;
                if (!Trim(l.FormRef).empty())
                    copia.wFormRef = l.FormRef;
                if (!Trim(l.FormVal).empty())
                    copia.SetwFormVal(l.FormVal);
                copia.SetDedFormRefAux(l.DedRefAux ? "TRUE" : "FALSE");
                copia.SetDedFormRef(l.DedRef ? "TRUE" : "FALSE");
                copia.SetDedFormVal(l.DedVal ? "TRUE" : "FALSE");
            }
            if (!copia.GetVerbaEspecialPorFormula() || FVerbasEspeciais->GetVerba(item->wVerba)) {
                ++i;
                continue;
            }
        }
        auto movida = std::make_unique<TVerbaCalc>();
        movida->Assign(*item);
        FVerbasCalc->Delete(i);
        if (movida->GetVerbaEspecialTopo())
            InsereNoTopo(*FVerbasEspeciais, std::move(movida));
        else
            FVerbasEspeciais->Add(movida.release());
    }
}

void TIntCalc::CalculaSomenteVerbasEspeciais() {
    if (!FVerbasEspeciais)
        return;
    for (int i = 0; i < FVerbasEspeciais->Count(); ++i) {
        TVerbaCalc *item = FVerbasEspeciais->GetItem(i);
        const std::vector<TBeneficiarioPensao> linhas = LinhasPensao(item->wVerba);
        if (linhas.empty()) {
            struct Pensoes { // payroll functions count the alimony while a special item is evaluated
                bool &f;
                ~Pensoes() { f = false; }
            } pensoes{FCalculandoPensoes};
            FCalculandoPensoes = true;
            CalculaVerba(item, 0, FIntegral, false);
        } else {
            CalculaVerbaPensao(item, linhas);
        }
        if (!FVerbasCalc || !(item->wRefAuxiliarCalculada || item->wReferenciaCalculada || item->wValorCalculado))
            continue;
        if (TVerbaCalc *calculada = FVerbasCalc->GetVerba(item->wVerba))
            calculada->Assign(*item);
        else
            FVerbasCalc->AddCopyVerba(*item);
    }
    // Back among the calculated items, an item is counted there only.
    if (FVerbasCalc)
        for (int i = FVerbasEspeciais->Count() - 1; i >= 0; --i)
            if (FVerbasCalc->GetVerba(FVerbasEspeciais->GetItem(i)->wVerba))
                FVerbasEspeciais->Delete(i);
}

} // namespace folha
