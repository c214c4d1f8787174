// Worker credit (payroll loans): the 35 % margin of the month and of the salary advance that a loan
// instalment may take, with the lines that explain how it was reached, and whether the employee has a
// worker-credit instalment in the month.
#include "engine/uCalculo.h"
#include "engine/uCalculoContextoDB.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "foundation/uString_JOV.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

namespace {

//! An amount as the explanation shows it: the Brazilian mask of 15 digits and 2 decimals, without the
//! padding that right-aligns it (the amounts stand inside a sentence).
std::string Valor(Currency prValor) { return Trim(TString_JOV::GetMascara(prValor, 15, 2)); }

//! The last line of an explanation: the margin of a positive remainder, or the zero line.
Currency FechaMargem(Currency prValor, std::string &prTexto) {
    if (prValor > Currency()) {
        const Currency margem = ArredondaJOV(prValor * int64_t{35} / int64_t{100}, 2);
        prTexto += "[" + Valor(prValor) + " * 35% = " + Valor(margem) + "]";
        return margem;
    }
    prTexto += "[Resultado alterado para 0 (zero)]";
    return Currency();
}

} // namespace

Currency TIntCalc::MargemCreditoTrabalhador(const TBaseCreditoTrabalhador &prBase, std::string &prDescricaoCalculo) {
    const bool somaCompulsorio = prBase.Compulsorio > Currency();
    prDescricaoCalculo = std::string("[Base INSS - Valor INSS - Valor IR - Valor Pensões ") +
                         (somaCompulsorio ? "+ Desconto Compulsório" : "- Desconto Compulsório") +
                         " = Base de Cálculo * 35%]\r";
    const Currency valor = prBase.Base - prBase.INSS - prBase.IR - prBase.Pensao + prBase.Compulsorio;
    prDescricaoCalculo += "[" + Valor(prBase.Base) + " - " + Valor(prBase.INSS) + " - " + Valor(prBase.IR) + " - " +
                          Valor(prBase.Pensao) +
                          (somaCompulsorio ? " + " + Valor(prBase.Compulsorio) : " - " + Valor(-prBase.Compulsorio)) +
                          " = " + Valor(valor) + "]\r";
    return FechaMargem(valor, prDescricaoCalculo);
}

Currency TIntCalc::MargemCreditoTrabalhadorAdSal(const TBaseCreditoTrabalhador &prBase,
                                                 std::string &prDescricaoCalculo) {
    const Currency valor = prBase.Base - prBase.IR - prBase.Pensao;
    prDescricaoCalculo = "[Valor do Adiantamento - Valor IR - Valor Pensões = Base de Cálculo * 35%]\r";
    prDescricaoCalculo += "[" + Valor(prBase.Base) + " - " + Valor(prBase.IR) + " - " + Valor(prBase.Pensao) + " = " +
                          Valor(valor) + "]\r";
    return FechaMargem(valor, prDescricaoCalculo);
}

void TIntCalc::ParaCadaVerbaDoCredito(const std::function<void(const TVerbaCalc &)> &prFaz) {
    // System items (class 9: taxes, rounding) never enter the base; the others are evaluated when a
    // formula has not reached them yet.
    if (FVerbasCalc)
        for (int i = 0; i < FVerbasCalc->Count(); ++i) {
            TVerbaCalc *v = FVerbasCalc->GetItem(i);
            if (v->ClaVer("9"))
                continue;
            if (!v->wValorCalculado && v != FVerbaAtu && !VerbaEstaSendoCalculada(v))
                CalculaSobDemanda(v, 0);
            prFaz(*v);
        }
    if (FVerbasEspeciais)
        for (int i = 0; i < FVerbasEspeciais->Count(); ++i) {
            const TVerbaCalc *v = FVerbasEspeciais->GetItem(i);
            if (!v->ClaVer("9"))
                prFaz(*v);
        }
}

Currency TIntCalc::GetValorPossivelCreditoTrabalhador(std::string &prDescricaoCalculo) {
    TBaseCreditoTrabalhador b;
    ParaCadaVerbaDoCredito([&](const TVerbaCalc &v) {
        if (v.GetINSSVer() != 0)
            b.Base += v.GetSomaValor();
        // An alimony item is deducted once, as alimony, even when flagged as a compulsory discount.
        if (v.IsVerbaPensao())
            b.Pensao += v.wValor;
        else if (v.GetINSSVer() == 0 && v.GetDescontoCompulsorio())
            b.Compulsorio += v.GetSomaValor();
    });
    b.INSS = GetValINSS() + GetValINSS13() + GetValINSSFe() + GetValINSSFeFol();
    b.IR = GetValIR() + GetValIR13() + GetValIRFe() + GetValorIrAdiantamentoFolha();
    if (FTipoFolha != TTipoCalculoRH::tcalcFerias)
        b.IR += GetValIRFeFol();
    return MargemCreditoTrabalhador(b, prDescricaoCalculo);
}

Currency TIntCalc::GetValorPossivelCreditoTrabalhadorAdSal(std::string &prDescricaoCalculo) {
    TBaseCreditoTrabalhador b;
    ParaCadaVerbaDoCredito([&](const TVerbaCalc &v) {
        if (v.ClaVer("2") && !v.ClaVer("2.002.2.1"))
            b.Base += v.GetSomaValor();
        if (v.IsVerbaPensao())
            b.Pensao += v.wValor;
    });
    b.IR = GetValIR();
    return MargemCreditoTrabalhadorAdSal(b, prDescricaoCalculo);
}

bool TIntCalc::GetCreditoTrabalhadorMes() {
    TDAOFactory *parc = FColCon ? FColCon->FDAOParc.get() : nullptr;
    if (!parc || parc->IsEmpty())
        return false;
    const int emp = GetCODEMP(), col = GetCODCOL();
    for (parc->First(); !parc->Eof(); parc->Next()) {
        if (parc->FN("BDCODEMP").AsInteger() != emp || parc->FN("BDCODCOL").AsInteger() != col)
            continue;
        if (parc->FindField("BDECONSIGNADO") < 0 || parc->FindField("BDREFPI") < 0)
            return false;
        if (tabela::TextoParaBool(parc->FN("BDECONSIGNADO").AsString()) &&
            parc->FN("BDREFPI").AsInteger() == FReferencia)
            return true;
    }
    return false;
}

namespace {

using enum TCacheNome;

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvAdiantamentos, "crédito do trabalhador",
    {
        {"valorestimadoeconsignado",
         [](TIntCalc &p, TArgs &) {
             std::string texto;
             return Variant(p.GetValorPossivelCreditoTrabalhador(texto));
         },
         cnCalculado, VarType::Money},
        {"creditotrabalhadormes", [](TIntCalc &p, TArgs &) { return Variant(p.GetCreditoTrabalhadorMes()); },
         cnCalculado, VarType::Boolean},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"valorestimadoeconsignado", tnMoeda, 0, 0, "",
     "margem do crédito do trabalhador no mês: 35 % da base do INSS menos INSS, IR, pensões e descontos "
     "compulsórios"},
    {"creditotrabalhadormes", tnLogico, 0, 0, "", "o colaborador tem parcela de crédito do trabalhador no mês"},
});

} // namespace

} // namespace folha
