#pragma once
// The payroll functions on the demo database: a test calculation selects one employee in a month, the
// interpreter starts the employee (step 1) and formulas are evaluated by name as a pay item would.
#include "engine/CalculoTeste.h"
#include "platform/Rounding.h"
#include "support/TestHelpers.h"

#include <string>

namespace folha::test {

class FuncoesTest : public CalculoTest {
protected:
    //! The interpreter started for the employee of the condition in the month.
    TIntCalc &Prepara(const std::string &prCondCol, int prRef,
                      TTipoCalculoRH prTipo = TTipoCalculoRH::tcalcFolhaNormal) {
        configura = [prTipo](TCalculoTeste &c) { c.Tipo = prTipo; };
        auto &c = Seleciona(prCondCol, prRef);
        p = c.GetIntCalc();
        p->SetTipoFolha(prTipo);
        p->Instruction_01_InicializaVariaveis();
        return *p;
    }
    //! A formula evaluated for the employee (outside any pay item unless one is being calculated).
    Currency Avalia(const std::string &prFormula) {
        p->Run(p->FVerbaAtu, prFormula);
        return p->FVResult.AsCurrency();
    }
    //! Adds an item of the register to the employee's list with a typed reference.
    TVerbaCalc *Item(int prCodigo, const char *prRef = "0") {
        return p->FVerbasCalc->AddVerba(prCodigo, Brl(prRef), Currency(), Brl(prRef), Currency(), Currency(),
                                        TOrVerba::tovEmp, "");
    }
    //! Evaluates one item of the list (all parts) and answers its value.
    Currency Calcula(int prCodigo) {
        TVerbaCalc *v = p->FVerbasCalc->GetVerba(prCodigo);
        p->CalculaVerba(v, 0, false, false);
        return v->wValor;
    }
    static void AjustaEmpresa(const std::string &prColuna, int prValor) {
        Exec("update QRHF_BASE_TEMPCALC set " + prColuna + " = " + std::to_string(prValor) + " where BDCODEMP = 1");
    }

    TIntCalc *p = nullptr;
};

} // namespace folha::test
