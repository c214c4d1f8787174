// Alimony and IR: alimony is deducted from the IR base, and an alimony that is a share of the net pay
// depends on the IR in turn. The alimony amount is grossed up by the IR rate known at the time
// (amount / (1 - share x rate)), so that after the IR the beneficiary receives the share of the net pay.
#include "functions/uFuncoesIRContexto.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <cstdio>

namespace folha {

namespace {

const char *const ClassesPensao[] = {"2.001.1.0", "2.001.1.1", "2.002.1.0", "2.002.1.1", "1.040.0.0", "1.040.0.1",
                                     "0.030.0.0", "0.030.0.1", "0.601.8.0", "0.601.8.1", "3.001.8.0", "3.001.8.1",
                                     "4.001.8.0", "4.001.8.1", "5.001.8.0", "5.001.8.1", "6.001.8.0", "6.001.8.1"};

bool ClassePensao(const std::string &prNivel4) {
    for (const char *c : ClassesPensao)
        if (prNivel4 == c)
            return true;
    return false;
}

std::string Numero(Currency v, int prDecimais) { return Trim(v.ToString(prDecimais)); }

//! A real with a fixed number of decimals.
std::string Fixo(double v, int prDecimais) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", prDecimais, v);
    return buf;
}

} // namespace

namespace {

//! The gross-up shared by the three passes; prArredondaQ rounds the factor share x rate (month, vacation).
Currency CorrecaoAliquota(TIntCalc &p, TControlaDesSimplificadoIR *prControle, Currency prTaxaEncontrada,
                          Currency &prTaxaMantida, Currency prValorPensao, Currency prPercentual, bool prArredondaQ) {
    std::string texto;
    Currency resultado = prValorPensao;
    if (prPercentual.IsZero()) {
        if (p.FCalcPensaoJudicial || p.FCalcPensaoAlimenticia)
            prTaxaMantida = Currency::FromUnits(-1);
    } else {
        const Currency pct = prPercentual >= Currency::FromUnits(1) ? prPercentual / int64_t(100) : prPercentual;
        const bool continuaSimplificado =
            !p.FPensaoNova && prControle && prControle->FUTILIZOUSIMPLIFICADO &&
            prControle->FValorSimplificado >= prControle->FDeducoesUtilizadasNaComparacao + prValorPensao;
        if (!continuaSimplificado) {
            // The explanation shows the rate and the factor with five decimals.
            const double taxa = prTaxaEncontrada < Currency() ? 0.0 : prTaxaEncontrada.ToDouble() / 100.0;
            const double taxa5 = Arredonda(taxa, 5);
            double q = pct.ToDouble() * taxa;
            if (prArredondaQ)
                q = Arredonda(q, 5);
            const double d = 1.0 - q;
            texto = "Valor pensão: " + Numero(prValorPensao, 2) + "\r" + "Percentual X Alíquota IR: " + Numero(pct, 4) +
                    " * " + Fixo(taxa5, 5) + " = " + Fixo(q, 5) + "\r 1 - " + Fixo(q, 5) + " = " + Fixo(d, 5) + "\r";
            // The amount itself is worked exactly: share x rate in units of 10^-10 (both have four decimals,
            // the rate is a percentage), or rounded half up to the 5th decimal, and the division rounded once.
            const int64_t taxaRaw = prTaxaEncontrada < Currency() ? 0 : prTaxaEncontrada.Raw();
            int64_t escala = 10000000000, qUnidades = pct.Raw() * taxaRaw;
            if (prArredondaQ) {
                escala = 100000;
                qUnidades = (qUnidades + 50000) / 100000;
            }
            resultado = qUnidades == escala ? Currency()
                                            : MulDiv(prValorPensao, Currency::FromUnits(escala),
                                                     Currency::FromUnits(escala - qUnidades), 2);
            texto += "Valor pensão ajustado: " + Numero(prValorPensao, 4) + " / " + Fixo(d, 4) + " = " +
                     Numero(resultado, 2);
            if (resultado <= Currency()) {
                resultado = prValorPensao;
                texto.clear();
            }
        }
    }
    if (!texto.empty() && p.FVerbaAtu)
        p.FVerbaAtu->wDescFormVal += "\r" + texto;
    return resultado;
}

} // namespace

Currency TIntCalc::CorrecaoAliquotaPensaoFN(Currency prValorPensao, Currency prPercentual) {
    GaranteVariaveisIR();
    return CorrecaoAliquota(*this, FColCon ? FColCon->FDadosIR_Simpl_FN.get() : nullptr, FAliqIRN, FAliqIRPN,
                            prValorPensao, prPercentual, true);
}

Currency TIntCalc::CorrecaoAliquotaPensao13(Currency prValorPensao, Currency prPercentual) {
    GaranteVariaveisIR();
    return CorrecaoAliquota(*this, FColCon ? FColCon->FDadosIR_Simpl_13.get() : nullptr, FAliqIR13, FAliqIRP13,
                            prValorPensao, prPercentual, false);
}

Currency TIntCalc::CorrecaoAliquotaPensaoFE(Currency prValorPensao, Currency prPercentual) {
    GaranteVariaveisIR();
    return CorrecaoAliquota(*this, FColCon ? FColCon->FDadosIR_Simpl_FE.get() : nullptr, FAliqIRFe, FAliqIRPFe,
                            prValorPensao, prPercentual, true);
}

Currency TIntCalc::GetValPensoes(TVerbaIncidencia prIncidencia) {
    Currency soma;
    for (TVerbasCalc *lista : {FVerbasCalc, FVerbasEspeciais})
        if (lista)
            for (const auto &v : *lista)
                if (v->GetIRVer() == prIncidencia && ClassePensao(v->ClaVerNivel(4)))
                    soma += v->wValor;
    return soma;
}

Currency TIntCalc::GetValorPensaoAdSalFolha(const std::string &prFormula) {
    Currency judicial, alimenticia;
    TDAOFactory *ad = Raiz()->FDAOVerbaAdSal;
    const bool folha = FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal || FTipoFolha == TTipoCalculoRH::tcalcRescisao ||
                       FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar;
    if (folha && ad && FColCon) {
        TVerbasEmpresaMGR *registro = FColCon->GetDAOVerbaEmp();
        ir::LinhasDoColaborador(ad, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
            // The item's class by the register: judicial and maintenance alimony of the advance.
            TVerbaCalc item(d.FN("BDCODVER").AsInteger(),
                            registro ? registro->GetDadosVerba(d.FN("BDCODVER").AsInteger()) : nullptr);
            const std::string n4 = item.ClaVerNivel(4);
            const Currency valor = d.FN("BDVALVAD").AsCurrency();
            if (n4 == "2.001.1.0" || n4 == "2.002.1.0")
                judicial += valor;
            else if (n4 == "2.001.1.1" || n4 == "2.002.1.1")
                alimenticia += valor;
        });
    }
    FListaForm.DeleteFormula(FReferencia, "pensaojudadsalariofol");
    FListaForm.DeleteFormula(FReferencia, "pensaoalimadsalariofol");
    FListaForm.Add(FReferencia, "pensaojudadsalariofol", Variant(judicial));
    FListaForm.Add(FReferencia, "pensaoalimadsalariofol", Variant(alimenticia));
    return LowerCase(prFormula) == "pensaojudadsalariofol" ? judicial : alimenticia;
}

} // namespace folha
