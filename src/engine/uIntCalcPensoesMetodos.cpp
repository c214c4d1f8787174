// The alimony items set apart for the end of the calculation, whose formulas gross the alimony up for
// the income tax that the alimony itself reduces. Method A evaluates an item once on the beneficiaries'
// total percentage and shares the value; method B evaluates each beneficiary apart. Each evaluation
// settles the income-tax rate it assumes: the item is evaluated again with the rate found with its
// alimony deducted until that rate no longer moves (at most 11 evaluations).
#include "engine/uCalculo.h"
#include "engine/uConsisteVerbas.h"
#include "engine/uIntCalc.h"
#include "engine/uPensaoFormulas.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>

namespace folha {

using pensao::AplicaFormulasDaLinha;
using pensao::Calculada;
using pensao::MarcaCalculada;
using pensao::PercentualComoFormula;
using pensao::SomaParte;
using pensao::ZeraNaoCongeladas;

namespace {

//! The alimony a dependant already received with the advances of the 13th salary of the year (regular
//! or paid with a vacation): a 13th salary pays each beneficiary only the rest of the share.
Currency PensaoAdiantamento13(const TIntCalc &prIntCalc, int prDependente) {
    if (prIntCalc.FTipoFolha != TTipoCalculoRH::tcalc13Salario || !prIntCalc.FColCon)
        return Currency();
    const int ano = prIntCalc.FColCon->FReferencia / 100;
    const auto r = ConexaoAtual()->Query(
        "select coalesce(sum(BDVALPEND), 0) from QRHF_EMP_TA13PENSAO_DEP where BDCODEMP = ? and BDCODCOL = ? and "
        "BDCODDPN = ? and BDREFA13 between ? and ?",
        {Variant(prIntCalc.GetCODEMP()), Variant(prIntCalc.GetCODCOL()), Variant(prDependente), Variant(ano * 100 + 1),
         Variant(ano * 100 + 12)});
    return r.rows.at(0).at(0).AsCurrency();
}

//! The income tax an alimony item is grossed up for, by the calculation type: vacation (types 0 and
//! 6), 13th salary (3, 4, 5) or the month (every other type).
struct TIRDaPensao {
    enum { irMes, ir13, irFerias } Tipo;
    Currency &Aliquota;  //!< the rate assumed (-1: none)
    Currency &AliquotaP; //!< the second rate field, read by the tax for the alimony classes
    Currency &SemCorrecao;
    TControlaDesSimplificadoIR *Controle;
    const char *NomeAliquota, *NomeValor;
};

TIRDaPensao IRDaPensao(TIntCalc &p) {
    TCalculo *c = p.FColCon;
    const int tipo = c ? static_cast<int>(c->GetTipoCalculo()) : static_cast<int>(p.FTipoFolha);
    if (tipo == 0 || tipo == 6)
        return {TIRDaPensao::irFerias,
                p.FAliqIRFe,
                p.FAliqIRPFe,
                p.FValPensaoSemCorrecaoFe,
                c ? c->FDadosIR_Simpl_FE.get() : nullptr,
                "aliqirfe",
                "valorirfe"};
    if (tipo >= 3 && tipo <= 5)
        return {TIRDaPensao::ir13,
                p.FAliqIR13,
                p.FAliqIRP13,
                p.FValPensaoSemCorrecao13,
                c ? c->FDadosIR_Simpl_13.get() : nullptr,
                "aliqir13",
                "valorir13"};
    return {
        TIRDaPensao::irMes, p.FAliqIRN, p.FAliqIRPN, p.FValPensaoSemCorrecaoN, c ? c->FDadosIR_Simpl_FN.get() : nullptr,
        "aliqirn",          "valorirn"};
}

//! Sets a flag for a scope.
struct TLigado {
    bool &f;
    explicit TLigado(bool &prFlag) : f(prFlag) { f = true; }
    ~TLigado() { f = false; }
};

} // namespace

void TIntCalc::MarcaClassePensao(const TVerbaCalc *prVerba) {
    const std::string n4 = prVerba ? prVerba->ClaVerNivel(4) : std::string();
    FCalcPensaoJudicial = n4 == "0.030.0.0" || n4 == "3.001.8.0" || n4 == "5.001.8.0";
    FCalcPensaoAlimenticia = n4 == "0.030.0.1" || n4 == "3.001.8.1" || n4 == "5.001.8.1";
    FCalculoValorIRPensao13 = n4 == "5.001.8.0" || n4 == "5.001.8.1";
}

void TIntCalc::DevolveVerbaCalculada(const TVerbaCalc &prVerba) {
    if (!FVerbasCalc || !Calculada(prVerba))
        return;
    if (TVerbaCalc *calculada = FVerbasCalc->GetVerba(prVerba.wVerba))
        calculada->Assign(prVerba);
    else
        FVerbasCalc->AddCopyVerba(prVerba);
}

void TIntCalc::RetiraEspeciaisCalculadas() {
    if (!FVerbasEspeciais || !FVerbasCalc)
        return;
    for (int i = FVerbasEspeciais->Count() - 1; i >= 0; --i)
        if (FVerbasCalc->GetVerba(FVerbasEspeciais->GetItem(i)->wVerba))
            FVerbasEspeciais->Delete(i);
}

Currency TIntCalc::LimitaParcelaPensao(const TVerbaCalc &prVerba, int prDependente, Currency prValor) {
    // A share is paid out of the employee's earnings: above them it cannot be paid whole.
    Currency proventos;
    if (FVerbasCalc)
        for (const auto &v : *FVerbasCalc)
            if (v->GetTipoCodVer() == 0 && v->wVerba != prVerba.wVerba)
                proventos += v->wValor;
    if (prValor <= proventos)
        return prValor;
    return consistencia::LimitaParcela(
        prValor, proventos, prVerba.wVerba, prDependente,
        PrimeiroAvisoPensao(prVerba.wVerba, prDependente, 2) ? Inconsistencias() : nullptr, GetCODEMP(), GetCODCOL());
}

void TIntCalc::RegistraDependentePensao(const TVerbaCalc &prVerba, const TBeneficiarioPensao &prLinha, Currency prRef,
                                        Currency prValor, const TVerbaCalc *prExplicacao) {
    TListaDependentesPensao *lista = FColCon ? FColCon->FListaDepPensao.get() : nullptr;
    if (!lista)
        return;
    prValor = LimitaParcelaPensao(prVerba, prLinha.CodDpn, prValor);
    const TTipoCalculoRH tipo = prLinha.TipoCalculo >= 0 && prLinha.TipoCalculo < EnumCount<TTipoCalculoRH>()
                                    ? static_cast<TTipoCalculoRH>(prLinha.TipoCalculo)
                                    : FTipoFolha;
    lista->GetItem(lista->Add(prVerba.wVerba))
        ->Add(GetCODEMP(), GetCODCOL(), prLinha.CodDpn, prVerba.wVerba, prVerba.wRefAux, prRef, prValor, prLinha.Nome,
              tipo, prVerba.wFormRefAux, prVerba.wFormRef, prVerba.wFormVal(), true, true, prVerba.GetPropVer(),
              prExplicacao);
}

void TIntCalc::FixaAliquotaPensao(TVerbaCalc *&prVerba, TVariantePensao prVariante) {
    TIRDaPensao ir = IRDaPensao(*this);
    const bool mes = ir.Tipo == TIRDaPensao::irMes;
    const Currency nenhuma = Currency::FromUnits(-1);
    ir.Aliquota = nenhuma;
    if (prVariante == TVariantePensao::vpTotal)
        ir.AliquotaP = Currency();
    else if (prVariante == TVariantePensao::vpDependente &&
             !(mes && FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar))
        ir.AliquotaP = nenhuma;
    // A month alimony of its own class that does not correct the rate has nothing to settle: it is
    // evaluated every time with the rate found without it.
    const bool testa =
        !(prVariante == TVariantePensao::vpDependente && mes && (FCalcPensaoJudicial || FCalcPensaoAlimenticia) &&
          UpperCase(prVerba->wFormVal()).find("CORRECAOALIQPENSAON") == std::string::npos);
    auto calcula = [&] {
        if (mes)
            MarcaCalculada(*prVerba, false);
        CalculaVerba(prVerba, 0, FIntegral, false);
    };
    bool passou = false;
    for (int conta = 0; !passou && conta <= 10; ++conta) {
        calcula();
        const Currency aliqIr = fValorIRFormula(ir.NomeAliquota);
        Currency aliqAut, valorAut;
        if (testa) {
            LimpaFormulasImpostos();
            {
                TLigado pensoes(FCalculandoPensoes);
                aliqAut = fValorIRFormula(ir.NomeAliquota);
                valorAut = fValorIRFormula(ir.NomeValor);
                if (prVariante == TVariantePensao::vpTotal && !(ir.Controle && ir.Controle->FUTILIZOUSIMPLIFICADO)) {
                    // Without the simplified deduction, as the rate was found; the option comes back after.
                    const bool usaSimplificado = FUsaDescSimpl;
                    FUsaDescSimpl = false;
                    LimpaFormulasImpostos();
                    aliqAut = fValorIRFormula(ir.NomeAliquota);
                    valorAut = fValorIRFormula(ir.NomeValor);
                    FUsaDescSimpl = usaSimplificado;
                }
                LimpaFormulasImpostos();
            }
            passou = aliqAut == aliqIr || (ir.Tipo == TIRDaPensao::ir13 && aliqAut.IsZero());
            if (passou) {
                ir.Aliquota = valorAut.IsZero() ? Currency() : aliqAut;
                calcula();
            }
        }
        ir.Aliquota = prVariante == TVariantePensao::vpDependente && mes ? aliqIr : aliqAut;
        if (prVariante != TVariantePensao::vpDependenteCorrecao)
            ir.AliquotaP = Currency();
    }
    if (prVariante == TVariantePensao::vpDependente) {
        // The alimony that did not correct the rate lowers the base of the next beneficiaries' tax.
        const std::string formulas = UpperCase(prVerba->wFormRefAux + prVerba->wFormRef + prVerba->wFormVal());
        if (!mes || formulas.find("VALORIRN") == std::string::npos)
            ir.SemCorrecao += prVerba->wValor;
    }
}

namespace {

//! The item becomes the sum of its beneficiaries' amounts (frozen parts kept); with prExplica its value
//! explanation becomes theirs, one after the other.
void SomaDependentes(TVerbaCalc &v, const TListaVerbasDependentesPensao *prGrupo, bool prExplica) {
    ZeraNaoCongeladas(v);
    MarcaCalculada(v, true);
    if (prExplica)
        v.wDescFormVal.clear();
    for (int i = 0; prGrupo && i < prGrupo->Count(); ++i) {
        const TDependentesPensao &e = *prGrupo->GetItem(i);
        SomaParte(v, e);
        if (prExplica)
            v.wDescFormVal += "\r" + e.FDescFormVal;
    }
}

TListaVerbasDependentesPensao *GrupoDaVerba(TCalculo *prCalculo, int prVerba) {
    TListaDependentesPensao *lista = prCalculo ? prCalculo->FListaDepPensao.get() : nullptr;
    int pos = -1;
    return lista ? lista->GetItemPeloCodigo(prVerba, pos) : nullptr;
}

} // namespace

void TIntCalc::CalculaPensoesPeloTotal(const std::vector<TBeneficiarioPensao> &prLinhas) {
    if (FNaoCalculaIRPensao)
        return;
    FAliqIRPN = FAliqIRP13 = FAliqIRPFe = Currency();
    TVerbasCalc prontas(nullptr, FVerbasCalc->GetMgr());
    std::vector<int> feitas;
    for (const TBeneficiarioPensao &linha : prLinhas) {
        TVerbaCalc *item = FVerbasEspeciais->GetVerba(linha.CodVer);
        if (!item)
            item = FVerbasEspeciais->AddVerba(linha.CodVer, linha.PercentualTotal, Currency(), linha.PercentualTotal,
                                              Currency(), Currency(), TOrVerba::tovDepPensao, "");
        FVerbaAtualPensao = linha.CodVer;
        if (std::find(feitas.begin(), feitas.end(), linha.CodVer) != feitas.end())
            continue;
        feitas.push_back(linha.CodVer);

        // Once on the total percentage.
        MarcaClassePensao(item);
        ZeraNaoCongeladas(*item);
        AplicaFormulasDaLinha(*item, linha);
        item->wFormRef = PercentualComoFormula(linha.PercentualTotal);
        FAliqIRN = FAliqIR13 = FAliqIRFe = Currency::FromUnits(-1);
        LimpaFormulasImpostos();
        pCalcIR();
        CalculaVerba(item, 0, FIntegral, false);
        FixaAliquotaPensao(item, TVariantePensao::vpTotal);

        // Shared by each beneficiary's percentage over the total, each share rounded to the cent.
        for (const TBeneficiarioPensao &l : prLinhas) {
            if (l.CodVer != linha.CodVer)
                continue;
            if (Trim(item->GetFormRefVer()).empty())
                item->wRef = l.Percentual;
            const Currency parte =
                MulDiv(item->wValor, l.Percentual, l.PercentualTotal, 2) - PensaoAdiantamento13(*this, l.CodDpn);
            RegistraDependentePensao(*item, l, l.Percentual, parte, nullptr);
        }
        SomaDependentes(*item, GrupoDaVerba(FColCon, item->wVerba), false);
        if (FVerbasEspeciais->Count() > 0)
            LimpaFormulasImpostos();
        if (TVerbaCalc *pronta = prontas.GetVerba(item->wVerba))
            pronta->Assign(*item);
        else
            prontas.AddCopyVerba(*item);
    }
    RetiraEspeciaisCalculadas();
    MarcaClassePensao(nullptr);
    for (const auto &v : prontas)
        DevolveVerbaCalculada(*v);
}

void TIntCalc::CalculaPensoesPorDependente(bool prTemINSS, bool prTemFGTS) {
    // The items evaluated before may have changed the INSS and FGTS bases: computed again.
    if (prTemINSS) {
        for (const char *nome :
             {"baseinss",          "valorinssn",     "aliqinssn",      "baseinss13",       "valorinss13",
              "aliqinss13",        "baseinssfe",     "valorinssfe",    "aliqinssfe",       "baseinssferfol",
              "valinssferfol",     "aliqinssferfol", "baseinsscalcMV", "baseinsscalcMV13", "valorinsscalcMV",
              "valorinsscalcMV13", "baseinssap",     "valorinssap",    "baseinss13ap",     "valorinss13ap"})
            FListaForm.DeleteFormula(FReferencia, nome);
        pCalcINSS();
    }
    if (prTemFGTS) {
        for (const char *nome : {"basefgts",
                                 "valorfgts",
                                 "valorfgtscs",
                                 "basefgts13",
                                 "valorfgts13",
                                 "basefgts13Ind",
                                 "valorfgts13Ind",
                                 "basefgtsFeInd",
                                 "valorfgtsFeInd",
                                 "valorfgtscs13",
                                 "basefgtsFe",
                                 "valorfgtsFe",
                                 "valorfgtscsFe",
                                 "basefgtsfefol",
                                 "valorfgtsfefol",
                                 "valorfgtsCSfefol",
                                 "cvalorfgtsind_esocial",
                                 "cbasefgtsmensal_esocial",
                                 "cvalorfgtsmensal_esocial",
                                 "cbasefgts13_esocial",
                                 "cvalorfgts13_esocial"})
            FListaForm.DeleteFormula(FReferencia, nome);
        CalcFGTS("");
    }
    const bool ferias = IRDaPensao(*this).Tipo == TIRDaPensao::irFerias;
    for (int i = 0; i < FVerbasEspeciais->Count(); ++i) {
        TVerbaCalc *item = FVerbasEspeciais->GetItem(i);
        MarcaClassePensao(item);
        if (LinhasPensao(item->wVerba).empty()) {
            CalculaVerba(item, 0, FIntegral, false);
            DevolveVerbaCalculada(*item);
            continue;
        }
        FVerbaAtualPensao = item->wVerba;
        ZeraNaoCongeladas(*item);
        const std::vector<TBeneficiarioPensao> linhas = LinhasPensaoAplicaveis(item->wVerba);
        // First the beneficiaries whose formulas do not correct the rate: their alimony lowers the base of
        // the others' tax.
        for (const bool corrige : {false, true})
            for (const TBeneficiarioPensao &l : linhas) {
                if (pensao::CorrigeAliquota(l.FormVal) != corrige)
                    continue;
                ZeraNaoCongeladas(*item);
                AplicaFormulasDaLinha(*item, l);
                item->wFormRef = !Trim(l.FormRef).empty() ? l.FormRef : PercentualComoFormula(l.Percentual);
                LimpaFormulasImpostos();
                FixaAliquotaPensao(item,
                                   corrige ? TVariantePensao::vpDependenteCorrecao : TVariantePensao::vpDependente);
                FCalculandoPensoes = false;
                // The share of a rate-correcting beneficiary leaves out what the 13th's advance paid.
                RegistraDependentePensao(*item, l, item->wRef,
                                         corrige ? item->wValor - PensaoAdiantamento13(*this, l.CodDpn) : item->wValor,
                                         item);
            }
        FValPensaoSemCorrecaoN = FValPensaoSemCorrecao13 = FValPensaoSemCorrecaoFe = Currency();
        SomaDependentes(*item, GrupoDaVerba(FColCon, item->wVerba), true);
        if (ferias && FColCon && FColCon->FListaDepPensao && FColCon->FListaDepPensao->Count() > 1) {
            LimpaFormulasImpostos();
            TLigado pensoes(FCalculandoPensoes);
            FAliqIRFe = fValorIRFormula("aliqirfe");
        }
        DevolveVerbaCalculada(*item);
    }
    MarcaClassePensao(nullptr);
}

} // namespace folha
