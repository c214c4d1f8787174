// Demo section: what the legal tables answer for a few amounts, through the same computations
// the payroll uses (INSS by reference month, IRRF by payment month with the 2026 reduction).
#include "Command.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"

#include <iomanip>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_tabelas {

constexpr int Competencia = 202601;

Currency Inss(TInssFaixasMGR &mgr, Currency base) {
    TParamInss p;
    p.prBase = base;
    p.prRefCalc = Competencia;
    return mgr.ValorInss(p).ValINSS;
}

void ShowTabelas() {
    std::unique_ptr<TInssFaixasMGR> inss(TInssFaixasMGR::CreateMgr(nullptr, false));
    inss->SelectCalcTab(1, Competencia);
    std::unique_ptr<TIrFaixasMGR> ir(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    ir->SelectCalc(1, 0, Competencia);
    std::unique_ptr<TSalFamFaixasMGR> salfam(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    salfam->SelectCalc(Competencia);
    // A table missing for the month would turn every figure into zero: say so instead.
    if (inss->IsEmpty() || !ir->SearchCalc(1, 1, 0, false) || salfam->IsEmpty()) {
        std::cout << "  (não há tabelas de INSS, IRRF e salário-família vigentes em " << Competencia << ")\n";
        return;
    }

    std::cout << "  Competência " << Competencia << ", sem dependentes, a melhor dedução (legal ou simplificada):\n";
    std::cout << "  " << std::setw(12) << "bruto" << std::setw(10) << "INSS" << std::setw(10) << "IRRF"
              << std::setw(12) << "redutor" << "\n";
    for (const char *texto : {"1621.00", "3500.00", "5000.00", "6000.00", "7350.00", "12000.00"}) {
        Currency bruto = *Currency::Parse(texto);
        Currency valor_inss = Inss(*inss, bruto);
        TControlaDesSimplificadoIR controle;
        controle.FParametroColaborador = true; // the better of legal deductions and the simplified discount
        controle.FValorPrevidencia = valor_inss;
        TParamIr p;
        p.prObjSimplificado = &controle;
        p.prBase = bruto - valor_inss;
        p.prBaseSemDescontos = bruto;
        TResultIr r = ir->ValorIr(p);
        std::cout << "  " << std::setw(12) << bruto.ToString(2) << std::setw(10) << valor_inss.ToString(2)
                  << std::setw(10) << r.ValIR.ToString(2) << std::setw(12) << r.DescontoRedutor.ToString(2) << "\n";
    }
    Currency base_sf = *Currency::Parse("1800.00");
    std::cout << "  Salário-família, base " << base_sf.ToString(2)
              << ", 2 dependentes: " << salfam->ValSf(base_sf, 2).ToString(2) << "\n";
}

RegisterDemoSection section{15, "INSS, IRRF e salário-família", ShowTabelas};

} // namespace demo_tabelas
} // namespace folha::app
