// The evaluation of an alimony item: once per beneficiary row of the alimony configuration, or once
// with the total percentage when every beneficiary's formula is the same rate correction, the value
// then shared among them. Each beneficiary's share goes to the calculation's alimony list.
#include "engine/uCalculo.h"
#include "engine/uConsisteVerbas.h"
#include "engine/uIntCalc.h"
#include "engine/uPensaoDependentes.h"
#include "engine/uPensaoFormulas.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uDepPensaoMGR.h"

#include <algorithm>

namespace folha {

namespace {

using pensao::AplicaFormulasDaLinha;
using pensao::PercentualComoFormula;
using pensao::SomaParte;
using pensao::ZeraNaoCongeladas;

//! Puts a beneficiary row's formulas and deduction flags on the item; the reference formula is the
//! row's own, else the percentage given.
void AplicaLinha(TVerbaCalc &v, const TBeneficiarioPensao &prLinha, Currency prPercentual) {
    v.wFormRef = !Trim(prLinha.FormRef).empty() ? prLinha.FormRef : PercentualComoFormula(prPercentual);
    AplicaFormulasDaLinha(v, prLinha);
}

//! Every beneficiary's value formula is the rate correction alone (no condition): one evaluation serves all.
bool Uniformes(const std::vector<TBeneficiarioPensao> &prLinhas) {
    for (const TBeneficiarioPensao &l : prLinhas) {
        const std::string f = UpperCase(l.FormVal);
        if (f.find("CORRECAOALIQ") == std::string::npos || f.find("IIF") != std::string::npos)
            return false;
    }
    return true;
}

//! Puts the alimony configuration on the beneficiary's row of the employee's item.
void PosicionaBeneficiario(TDepPensaoMGR *prConfig, int prEmp, int prCol, int prVerba, int prCodDpn) {
    if (!prConfig || prConfig->IsEmpty() ||
        !prConfig->SearchNearest("BDCODEMP;BDCODCOL;BDCODVER", {Variant(prEmp), Variant(prCol), Variant(prVerba)}))
        return;
    while (!prConfig->Eof() && prConfig->GetCODEMP() == prEmp && prConfig->GetCODCOL() == prCol &&
           prConfig->GetCODVER() == prVerba && prConfig->GetCODDPN() != prCodDpn)
        prConfig->Next();
}

} // namespace

std::vector<TBeneficiarioPensao> TIntCalc::LinhasPensao(int prVerba) {
    std::vector<TBeneficiarioPensao> linhas;
    TDepPensaoMGR *d = FColCon ? FColCon->FDAODepPensao.get() : nullptr;
    if (!d || d->IsEmpty())
        return linhas;
    // The rows come ordered by company, employee and item: the item's rows follow one another.
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (!d->SearchNearest("BDCODEMP;BDCODCOL;BDCODVER", {Variant(emp), Variant(col), Variant(prVerba)}))
        return linhas;
    std::vector<std::pair<int, Currency>> deixadas; // rows left out: kind and percentage
    for (; !d->Eof(); d->Next()) {
        if (d->GetCODEMP() != emp || d->GetCODCOL() != col || d->GetCODVER() != prVerba)
            break;
        TBeneficiarioPensao l;
        l.CodVer = prVerba;
        l.CodDpn = d->GetCODDPN();
        l.TipoCalculo = d->GetCODCTP();
        l.Percentual = d->GetPERCDEPP();
        l.PercentualTotal = d->FindField("BDPERCDEPPTOT") >= 0 ? d->GetPERCDEPPTOT() : Currency();
        l.Nome = d->FindField("BDNOMBENEF") >= 0 ? d->GetNOMBENEF() : std::string();
        l.FormRefAux = d->GetFORMREFAUXDEPP();
        l.FormRef = d->GetFORMREFDEPP();
        l.FormVal = d->GetFORMVALDEPP();
        l.DedRefAux = d->GetDEDREFAUXDEPP_Bool();
        l.DedRef = d->GetDEDREFDEPP_Bool();
        l.DedVal = d->GetDEDVALDEPP_Bool();
        // A percentage outside 0-100 cannot be paid: the row is left out, reported once, and the total
        // of its kind is the others' total.
        if (!consistencia::PercentualValido(l.Percentual)) {
            pensao::TLinhaPensao errada;
            errada.CodDep = l.CodDpn, errada.Perc = l.Percentual;
            if (PrimeiroAvisoPensao(prVerba, l.CodDpn, 1))
                consistencia::LinhasPensaoValidas({errada}, prVerba, Inconsistencias(), emp, col);
            deixadas.emplace_back(l.TipoCalculo, l.Percentual);
            continue;
        }
        linhas.push_back(std::move(l));
    }
    for (const auto &[tipo, percentual] : deixadas)
        for (TBeneficiarioPensao &l : linhas)
            if (l.TipoCalculo == tipo)
                l.PercentualTotal -= percentual;
    return linhas;
}

bool TIntCalc::PrimeiroAvisoPensao(int prVerba, int prDependente, int prFalha) {
    const std::array<int, 5> chave{GetCODEMP(), GetCODCOL(), prVerba, prDependente, prFalha};
    if (std::find(FAvisosPensao.begin(), FAvisosPensao.end(), chave) != FAvisosPensao.end())
        return false;
    FAvisosPensao.push_back(chave);
    return true;
}

bool TIntCalc::LinhaPensaoSeAplica(const TBeneficiarioPensao &prLinha) {
    pensao::TSituacaoCalculo sit;
    sit.TipoFolha = static_cast<int>(FTipoFolha);
    sit.TipoCalculo = FColCon ? static_cast<int>(FColCon->GetTipoCalculo()) : sit.TipoFolha;
    sit.Transferido = FColCon && FColCon->GetTransferencia() != 0;
    sit.RescisaoNoMes = ResMes() || (FColCon && FColCon->GetProjecaoAvisoNoMes());
    return pensao::LinhaAplicavel(prLinha.TipoCalculo, sit);
}

std::vector<TBeneficiarioPensao> TIntCalc::LinhasPensaoAplicaveis(int prVerba) {
    std::vector<TBeneficiarioPensao> r;
    for (TBeneficiarioPensao &l : LinhasPensao(prVerba))
        if (LinhaPensaoSeAplica(l))
            r.push_back(std::move(l));
    return r;
}

void TIntCalc::CalculaVerbaPensao(TVerbaCalc *&prVerba, const std::vector<TBeneficiarioPensao> &prLinhas,
                                  bool prOutras) {
    TVerbaCalc &v = *prVerba;
    std::vector<TBeneficiarioPensao> aplicaveis;
    for (const TBeneficiarioPensao &l : prLinhas)
        if (LinhaPensaoSeAplica(l))
            aplicaveis.push_back(l);
    TListaDependentesPensao *lista = FColCon ? FColCon->FListaDepPensao.get() : nullptr;
    TListaVerbasDependentesPensao *grupo = lista ? lista->GetItem(lista->Add(v.wVerba)) : nullptr;
    const bool integral = !prOutras && FTipoFolha == TTipoCalculoRH::tcalcFerias ? true : FIntegral;
    const std::string formRefPropria = v.wFormRef;
    auto avalia = [&] {
        struct Pensoes { // set only around the beneficiary's formulas
            bool &f;
            ~Pensoes() { f = false; }
        } pensoes{FCalculandoPensoes};
        FCalculandoPensoes = true;
        CalculaVerba(prVerba, 0, integral, false);
    };
    auto registra = [&](const TBeneficiarioPensao &l, Currency prRef, Currency prValor) {
        if (grupo)
            grupo->Add(GetCODEMP(), GetCODCOL(), l.CodDpn, v.wVerba, v.wRefAux, prRef, prValor, l.Nome, FTipoFolha,
                       v.wFormRefAux, v.wFormRef, v.wFormVal(), false, false, false, &v);
    };

    if (prOutras || aplicaveis.empty() || aplicaveis.back().PercentualTotal <= Currency() || !Uniformes(aplicaveis)) {
        // One evaluation per beneficiary; the item is the sum of their shares. The configuration stands on
        // the beneficiary's row meanwhile, so that a kind that pays differences knows whose share it is.
        ZeraNaoCongeladas(v);
        TDepPensaoMGR *config = FColCon ? FColCon->FDAODepPensao.get() : nullptr;
        struct Afasta { // off every row afterwards: no later evaluation is taken for a beneficiary's
            TDepPensaoMGR *d;
            ~Afasta() {
                if (d && !d->IsEmpty()) {
                    d->Last();
                    d->Next();
                }
            }
        } afasta{config};
        for (const TBeneficiarioPensao &l : aplicaveis) {
            ZeraNaoCongeladas(v);
            AplicaLinha(v, l, l.Percentual);
            PosicionaBeneficiario(config, GetCODEMP(), GetCODCOL(), v.wVerba, l.CodDpn);
            // Each share is an evaluation of its own: a kind that skips items already calculated (the
            // complementary payroll) would otherwise pay the first beneficiary alone.
            v.wRefAuxiliarCalculada = v.wReferenciaCalculada = v.wValorCalculado = false;
            avalia();
            registra(l, v.wRef, v.wValor);
        }
        if (!prOutras && grupo && v.wIgFormVal && grupo->Count() > 0) {
            // A typed value is shared: equal parts, the last one takes what the rounding left.
            const int n = grupo->Count();
            Currency restante = v.wValor;
            for (int i = 0; i < n; ++i) {
                const Currency parte = i + 1 < n ? Arredonda(v.wValor / n, 2) : restante;
                grupo->GetItem(i)->FValor = parte;
                restante -= parte;
            }
        }
        ZeraNaoCongeladas(v);
        v.wRefAuxiliarCalculada = v.wReferenciaCalculada = v.wValorCalculado = true;
        for (int i = 0; grupo && i < grupo->Count(); ++i) {
            const TDependentesPensao &e = *grupo->GetItem(i);
            SomaParte(v, e);
            v.SetwFormVal(v.wFormVal() + "\r" + e.FFormVal);
        }
    } else {
        // One evaluation with the total percentage, shared in proportion to each beneficiary's.
        ZeraNaoCongeladas(v);
        AplicaLinha(v, aplicaveis.front(), aplicaveis.front().PercentualTotal);
        avalia();
        const Currency total = v.wValor;
        Currency restante = total;
        for (size_t i = 0; i < aplicaveis.size(); ++i) {
            const TBeneficiarioPensao &l = aplicaveis[i];
            if (Trim(formRefPropria).empty())
                v.wRef = l.Percentual;
            const Currency parte =
                i + 1 < aplicaveis.size() ? Arredonda(total * l.Percentual / l.PercentualTotal, 2) : restante;
            restante -= parte;
            registra(l, l.Percentual, parte);
        }
    }
    if (!prOutras)
        v.SetRecalcularRateio(true);
}

void TIntCalc::CalculaSomenteVerbasMedias(bool prComBaseHE, bool prCalculaSalarioHoraHE) {
    if (!FVerbasCalc)
        return;
    TListaDependentesPensao *lista = FColCon ? FColCon->FListaDepPensao.get() : nullptr;
    const int total = FVerbasCalc->Count();
    for (int i = 0; i < total && i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *item = FVerbasCalc->GetItem(i);
        if (item->GetBaseHEVer() != prComBaseHE || item->ClaVerNivel(1) == "9")
            continue;
        const std::vector<TBeneficiarioPensao> linhas = LinhasPensao(item->wVerba);
        if (linhas.empty()) {
            CalculaVerba(item, 0, true, prCalculaSalarioHoraHE);
            continue;
        }
        // Every beneficiary row (all kinds) on a copy; the item sums what the copies give.
        TListaVerbasDependentesPensao *grupo = lista ? lista->GetItem(lista->Add(item->wVerba)) : nullptr;
        item->wValor = item->wValorInt = Currency();
        for (const TBeneficiarioPensao &l : linhas) {
            TVerbaCalc copia = *item;
            TVerbaCalc *c = &copia;
            copia.ZeraValores();
            if (!Trim(l.FormRef).empty())
                copia.wFormRef = l.FormRef;
            AplicaFormulasDaLinha(copia, l);
            {
                struct Pensoes {
                    bool &f;
                    ~Pensoes() { f = false; }
                } pensoes{FCalculandoPensoes};
                FCalculandoPensoes = true;
                CalculaVerba(c, 0, true, false);
            }
            if (!copia.wRefAux.IsZero())
                item->wRefAux = copia.wRefAux, item->wRefAuxInt = copia.wRefAuxInt;
            if (!copia.wRef.IsZero())
                item->wRef = copia.wRef, item->wRefInt = copia.wRefInt;
            item->wRefAuxiliarCalculada = copia.wRefAuxiliarCalculada;
            item->wReferenciaCalculada = copia.wReferenciaCalculada;
            item->wValor += copia.wValor;
            item->wValorInt += copia.wValorInt;
            item->wValorCalculado = item->wValorCalculado || copia.wValorCalculado;
            if (grupo)
                grupo->Add(GetCODEMP(), GetCODCOL(), l.CodDpn, item->wVerba, copia.wRefAux, copia.wRef, copia.wValor,
                           l.Nome, FTipoFolha, copia.wFormRefAux, copia.wFormRef, copia.wFormVal(), false, false, false,
                           &copia);
        }
    }
}

void TIntCalc::CalculaVerbasOutras() {
    CalculaSomenteVerbasEspeciais();
    if (!FVerbasOutras)
        return;
    for (int i = 0; i < FVerbasOutras->Count(); ++i) {
        TVerbaCalc *item = FVerbasOutras->GetItem(i);
        item->wRefAuxiliarCalculada = item->wReferenciaCalculada = item->wValorCalculado = false;
        const std::vector<TBeneficiarioPensao> linhas = LinhasPensao(item->wVerba);
        if (linhas.empty())
            CalculaVerba(item, 0, false, false);
        else
            CalculaVerbaPensao(item, linhas, true);
    }
}

} // namespace folha
