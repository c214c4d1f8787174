#include "payroll/vacation/uEncargosProvisaoFerias.h"

#include "engine/uCalculo.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uUtilPBM.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"

#include <memory>

namespace folha {

namespace {

const Currency Cem = Currency::FromUnits(100);

} // namespace

bool TEncargosProvisaoFerias::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    return TEncargosProvisao13::GetIsIsentoFap(prCodEmp, prCodGPSSimples);
}

void TEncargosProvisaoFerias::CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE,
                                                      Currency &prPercTerc, Currency &prPercINSSSemDesoneracao,
                                                      Currency &prPBM, Currency &prReoneracao) {
    prPercINSS = prPercCNAE = prPercTerc = prPercINSSSemDesoneracao = prPBM = prReoneracao = Currency();
    if (!FCalculo || FCalculo->Eof())
        return;
    const int empresa = FCalculo->GetCODEMP();
    // The employer rate depends on the contract's contribution kind: a self-employed contract asked first
    // must not give its rate to the company's employees.
    const bool autonomo = FCalculo->GetContrCol() == 1;
    const std::string chave = std::to_string(empresa) + "." + std::to_string(prRef) + (autonomo ? ".1" : ".0");
    if (auto it = FListaPercentuais.find(chave); it != FListaPercentuais.end()) {
        const TObjPercProv &o = it->second;
        prPercINSS = o.wInss;
        prPercCNAE = o.wRAT;
        prPercTerc = o.wTerc;
        prPercINSSSemDesoneracao = o.wInssSemDesoneracao;
        prPBM = o.wPBM;
        prReoneracao = o.wReoneracao;
        return;
    }

    std::unique_ptr<TEmpCalc> emp(TEmpCalc::CreateMgr(nullptr, false));
    emp->SelectProvisoes("BDCODEMP = " + std::to_string(empresa), prRef);
    if (!emp->IsEmpty()) {
        prPercINSS = autonomo ? emp->GetAutEmp() : emp->GetFunEmp();
        prPercINSSSemDesoneracao = prPercINSS;
        prPercCNAE = emp->GetPercCNAE_FAP();
        prPercTerc = emp->GetPercTerceiros();
        const int simples = emp->GetSimplesGPS();
        const TEmpCalc *propria = FCalculo->GetDAOEmp();
        const int simplesProprio = propria ? const_cast<TEmpCalc *>(propria)->GetSimplesGPS() : simples;
        if (simples == 1 || simples == 2 || simples == 5 || GetIsIsentoFap(empresa, simplesProprio))
            prPercCNAE = prPercTerc = Currency();
        if (prPercINSS > Currency() && emp->GetCodConfBlocoP() != 0) {
            const Currency taxa = prPercINSS;
            Currency reoneracao = FCalculo->GetPercentualReoneracao(prRef);
            if (reoneracao < Currency())
                reoneracao = Currency();
            // The relieved revenue is the head office's: a branch records none of its own, and searching
            // under its code would count its whole payroll as relieved.
            const int matriz = emp->GetCodMatriz();
            std::unique_ptr<TQRH_EMP_TPBM_RECMGR> bases(TQRH_EMP_TPBM_RECMGR::CreateMgr(nullptr, true));
            bases->SelectBasesPBM("BDCODEMP = " + std::to_string(matriz), prRef);
            if (!bases->IsEmpty() && bases->SearchKey("BDCODEMP", {Variant(matriz)})) {
                const TParcelaPBM w =
                    GetPercentualPBMAjustado({bases->FN("bdbase").AsCurrency(), bases->FN("bdbasefat").AsCurrency()});
                // The share kept as the fraction parte / total (0 without revenue), rounded once.
                const Currency parte = w.total.IsZero() ? Currency() : w.parte,
                               total = w.total.IsZero() ? Cem : w.total;
                prPBM = MulDiv(Cem, parte, total, 4);
                prReoneracao = reoneracao;
                // R × (1 − P) + P × L
                prPercINSS = MulDiv(taxa, total - parte, total, 4) + MulDiv(reoneracao, parte, total, 4);
            } else {
                // No revenue recorded for the month: the whole payroll is relieved.
                prPBM = Cem;
                prReoneracao = reoneracao;
                prPercINSS = reoneracao;
            }
        }
    }
    FListaPercentuais[chave] = {empresa, prRef,       prPercINSS, prPercCNAE, prPercTerc, prPercINSSSemDesoneracao,
                                prPBM,   prReoneracao};
}

std::string TEncargosProvisaoFerias::getSQLGPSIND(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    const auto cond = [](const std::string &c, const char *coluna) {
        if (c.empty())
            return std::string("null");
        return QuotedStr(StringReplace(UpperCase(c), coluna, std::string("x.") + coluna));
    };
    return "select * from SP_VAL_GPS_PROV_FER(" + std::to_string(prRef) + "," + cond(prCodEmp, "BDCODEMP") + "," +
           cond(prCodCol, "BDCODCOL") + ")";
}

std::string TEncargosProvisaoFerias::getSQLPISIND(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    TEncargosProvisao13 e(prRef);
    return e.getSQLPISIND(prCodEmp, prCodCol);
}

} // namespace folha
