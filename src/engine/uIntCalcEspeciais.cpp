// Special items: the pay items the register sets apart from the ordinary run (step 3) and evaluates
// after the taxes (step 5), above all the alimony whose amount depends on the income tax. The methods
// that evaluate the alimony are in uIntCalcPensoesMetodos.cpp and uIntCalcPensaoTaxaComum.cpp.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uPensaoDependentes.h"
#include "engine/uPensaoFormulas.h"
#include "platform/StringUtils.h"

#include <algorithm>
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
    if (!FVerbasEspeciais || !FVerbasCalc) {
        FPensaoNova = false;
        FVerbaAtualPensao = 0;
        return;
    }
    // Also when a method ends early: the tax computed afterwards counts every alimony item again.
    struct Fim {
        TIntCalc &p;
        ~Fim() {
            p.FCalculandoEspeciais = false;
            p.FVerbaAtualPensao = 0;
        }
    } fim{*this};
    FCalculandoEspeciais = true;
    FPensaoNova = false;
    pensao::OrdenaPorCodigo(*FVerbasEspeciais);
    FValPensaoSemCorrecaoN = FValPensaoSemCorrecao13 = FValPensaoSemCorrecaoFe = Currency();

    // The items without beneficiaries first, as ordinary items; the beneficiaries' rows of the others
    // are gathered for the method that follows.
    std::vector<TBeneficiarioPensao> linhas;
    std::vector<std::string> formulas; // distinct value formulas, apart from the item's code and blanks
    bool uniformes = true, temINSS = false, temFGTS = false;
    for (int i = 0; i < FVerbasEspeciais->Count(); ++i) {
        TVerbaCalc *item = FVerbasEspeciais->GetItem(i);
        if (!LinhasPensao(item->wVerba).empty()) {
            for (TBeneficiarioPensao &l : LinhasPensaoAplicaveis(item->wVerba)) {
                const std::string f = pensao::FormulaNormalizada(l.FormVal, item->wVerba);
                if (std::find(formulas.begin(), formulas.end(), f) == formulas.end())
                    formulas.push_back(f);
                uniformes = uniformes && pensao::FormulaUniforme(l.FormVal);
                linhas.push_back(std::move(l));
            }
            continue;
        }
        temINSS = temINSS || item->GetINSSVer() != 0;
        temFGTS = temFGTS || item->GetFGTSVer() != 0;
        {
            struct Pensoes { // payroll functions count the alimony while a special item is evaluated
                bool &f;
                ~Pensoes() { f = false; }
            } pensoes{FCalculandoPensoes};
            FCalculandoPensoes = true;
            CalculaVerba(item, 0, FIntegral, false);
        }
        DevolveVerbaCalculada(*item);
    }

    // The contract's alimony kind and the beneficiaries' formulas choose the method.
    using pensao::TTipoCalcPensaoCol;
    const TTipoCalcPensaoCol tipo = FColCon && !FColCon->Eof() && FColCon->FindField("BDPENSAONOVA") >= 0
                                        ? static_cast<TTipoCalcPensaoCol>(FColCon->GetPensaoNova())
                                        : TTipoCalcPensaoCol::tcpenNormal;
    if (tipo == TTipoCalcPensaoCol::tcpenRFB || (tipo == TTipoCalcPensaoCol::tcpenNormal && formulas.size() > 1)) {
        FPensaoNova = true;
        CalculaSomenteVerbasEspeciais2();
        return;
    }
    RetiraEspeciaisCalculadas();
    if (!linhas.empty() && linhas.back().PercentualTotal > Currency() && uniformes)
        CalculaPensoesPeloTotal(linhas);
    else
        CalculaPensoesPorDependente(temINSS, temFGTS);
    if (FVerbasEspeciais->Count() > 0)
        LimpaFormulasImpostos();
    RetiraEspeciaisCalculadas();
}

} // namespace folha
