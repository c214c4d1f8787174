// Demo section: the income tax withheld at source of the same competence. A demo employee's normal
// payroll of 01/2026 (salary of the contract, INSS of the 2026 table) is taxed alone, and again after a
// salary advance of the same month that the IRRF record already holds (a row kept in memory only):
// the second payment is taxed on the whole month and deducts what the first withheld.
#include "Command.h"
#include "DemoCalculo.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_irrf {

//! The employee's salary and INSS typed in, the company's IR item (18) calculated by its formulas.
class TCalculoIRDemo final : public TCalculoDemoBase {
public:
    explicit TCalculoIRDemo(TComponent *owner) : TCalculoDemoBase(owner) {}
    std::string ClassName() const override { return "TCalculoIRDemo"; }
    int GetVerbaIrNormal() override { return 18; }
    Currency BaseAdiantamento, IRAdiantamento; //!< the advance of the month (none when the base is 0)

    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        const Currency salario = GetSalario();
        FDAOInss->SelectCalcTab(1, FReferencia);
        const Currency inss = FDAOInss->ValorINSSPropFer(1, salario);
        // The typed salary takes the place of the company's salary item.
        for (auto [codigo, valor] : {std::pair{1, salario}, std::pair{17, inss}}) {
            FVerbas->DeleteVerba(codigo);
            TVerbaCalc *v =
                FVerbas->AddVerba(codigo, Currency(), valor, Currency(), valor, Currency(), TOrVerba::tovVerbEmp, "");
            v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = true;
        }
    }
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override {
        TCalculo::SelectDaoBasesIrMes(prCodEmp, prCodCol);
        if (BaseAdiantamento.IsZero())
            return;
        TFichaIRRFMGR &f = *FDAOBasesIRMes;
        f.Append();
        f.FieldByName("BDCODEMP").SetValue(Variant(GetCODEMP()));
        f.FieldByName("BDCODCOL").SetValue(Variant(GetCODCOL()));
        f.FieldByName("BDREFFIR").SetValue(Variant(FReferencia));
        f.FieldByName("BDREFIRFIR").SetValue(Variant(FReferencia));
        f.FieldByName("BDTIPOCALCFIR").SetValue(Variant(2));
        f.FieldByName("BDDATAFIR").SetValue(Variant(TDateTime::EncodeDate(FReferencia / 100, FReferencia % 100, 20)));
        f.FieldByName("BDBASEIRFIR").SetValue(Variant(BaseAdiantamento));
        f.FieldByName("BDVALIRFIR").SetValue(Variant(IRAdiantamento));
        f.Post();
    }
};

void ShowIRRF() {
    if (!ConexaoAtual())
        return;
    TComponent owner;
    std::unique_ptr<TCalculoIRDemo> calculo(TCalculo::Create<TCalculoIRDemo>(&owner));
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 2", nullptr, TParCalculo{}, TDateTime(),
                         TDateTime());
    calculo->First();
    if (calculo->Eof()) {
        calculo->FreeCalc();
        return;
    }
    std::cout << "  Colaborador " << calculo->GetCODCOL() << " - " << calculo->GetNOMCOL() << ", folha normal de "
              << calculo->GetReferenciaStr() << ", salário " << calculo->GetSalario().ToString(2) << "\n";
    const auto mostra = [&](const char *titulo) {
        TInconsistencias_JOV lista;
        calculo->SetInconsistencia(&lista);
        calculo->Execute();
        TIntCalc &p = *calculo->GetIntCalc();
        const TVerbaCalc *ir = calculo->FVerbas->GetVerba(18);
        std::cout << "  " << titulo << ": INSS " << calculo->FVerbas->GetVerba(17)->wValor.ToString(2) << ", baseir "
                  << p.fValorIRFormula("baseir").ToString(2) << ", aliqirn " << p.fValorIRFormula("aliqirn").ToString(2)
                  << ", IR antes da redução " << p.FRDadosIRDetalhado.ValorIRBruto.ToString(2) << ", redução "
                  << p.FRDadosIRDetalhado.ValorRedutor.ToString(2) << ", valorirn "
                  << p.fValorIRFormula("valorirn").ToString(2) << " (verba 18: " << (ir ? ir->wValor.ToString(2) : "-")
                  << ")\n";
    };
    mostra("Sozinha");
    calculo->BaseAdiantamento = Currency::FromUnits(1848);
    calculo->IRAdiantamento = Currency::FromUnits(0);
    std::cout << "  Adiantamento pago em 20/01/2026 na mesma competência: base 1848.00, IRRF 0.00\n";
    mostra("Depois do adiantamento");
    calculo->FreeCalc();
}

RegisterDemoSection section{45, "IRRF da mesma competência", ShowIRRF};

} // namespace demo_irrf
} // namespace folha::app
