#pragma once
// A calculation kind for the statutory computations: the employee's items come with the amounts the
// case gives (frozen) or by their own formulas, and the company's INSS and family-allowance items play
// their roles. The fixture selects it on a copy of the demo database, with a few extra pay items.
#include "engine/CalculoTeste.h"
#include "support/TestHelpers.h"

namespace folha::test {

class TCalculoImpostos : public TCalculoTeste {
public:
    explicit TCalculoImpostos(TComponent *owner) : TCalculoTeste(owner) { Interpretar = true; }
    std::string ClassName() const override { return "TCalculoImpostos"; }

    std::vector<std::pair<int, Currency>> Valores; //!< items with their amount (frozen)
    std::vector<int> Formulas;                     //!< items evaluated by their own formulas
    int VerbaInss = 17, VerbaSF = 16;

    int GetVerbaInssNormal() override { return VerbaInss; }
    int GetVerbaSalarioFamilia() override { return VerbaSF; }
    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        FVerbas->Clear();
        for (auto [codigo, valor] : Valores) {
            TVerbaCalc *v =
                FVerbas->AddVerba(codigo, Currency(), valor, Currency(), valor, Currency(), TOrVerba::tovEmp, "");
            v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = true;
        }
        for (int codigo : Formulas)
            FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "");
        if (Ajusta)
            Ajusta(*FVerbas);
    }
    std::function<void(TVerbasCalc &)> Ajusta; //!< changes the assembled items
    TIntCalc &Interpretador() { return *GetIntCalc(); }
    //! A published result of the employee just calculated.
    Currency Resultado(const std::string &nome) {
        int i = 0;
        TIntCalc &p = Interpretador();
        if (!p.FListaForm.FormulaCalculada(FReferencia, nome, i))
            return Currency::FromUnits(-999999);
        return p.FListaForm.GetFormulaCalc(i).Value().AsCurrency();
    }
    Currency ValorDaVerba(int codigo) {
        const TVerbaCalc *v = FVerbas->GetVerba(codigo);
        return v ? v->wValor : Currency::FromUnits(-999999);
    }
};

class ImpostosTest : public DemoDatabaseTest {
protected:
    ImpostosTest() {
        Exec("create table CALCULO_TESTE (BDCODEMP integer, BDCODCOL integer, BDVALOR numeric(18,4))");
        // Items of the other incidences: 13th salary, vacation, indemnified vacation and 13th, notice.
        Item(101, "13º salário", "4.001.0.0", 0, 3, 3);
        Item(102, "Férias", "3.001.0.0", 0, 2, 2);
        Item(103, "Férias indenizadas", "7.020.0.0", 0, 0, 2);
        Item(104, "13º indenizado", "7.060.0.0", 0, 0, 3);
        Item(105, "Aviso prévio indenizado", "7.001.3.0", 0, 1, 1);
    }
    ~ImpostosTest() override {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }
    void Exec(const std::string &sql) { db.Con().ExecuteImmediate(sql); }
    void Item(int codigo, const std::string &desc, const std::string &cla, int tipo, int inss, int fgts) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" +
             std::to_string(codigo) + ", '" + desc + "', '" + desc.substr(0, 10) + "', '" + cla + "', " +
             std::to_string(codigo) + ")");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             std::to_string(codigo) + ", 201901, " + std::to_string(tipo) + ", 0, " + std::to_string(inss) + ", 0, " +
             std::to_string(fgts) + ", 'FALSE', 'FALSE', 0)");
    }
    //! Calculates one employee of the demo company in the month with the given items.
    TCalculoImpostos &Calcula(int col, int ref, std::vector<std::pair<int, Currency>> valores,
                              std::vector<int> formulas = {}, std::function<void(TVerbasCalc &)> ajusta = {}) {
        if (calc)
            calc->FreeCalc();
        lista.Clear();
        calc.reset(TCalculo::Create<TCalculoImpostos>(&owner));
        calc->Valores = std::move(valores);
        calc->Formulas = std::move(formulas);
        calc->Ajusta = std::move(ajusta);
        calc->Select_Calc(&owner, ref, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(col), nullptr, TParCalculo{}, {},
                          {});
        calc->SetInconsistencia(&lista);
        calc->Execute();
        return *calc;
    }

    //! The errors the run reported.
    std::vector<std::string> Erros() const {
        std::vector<std::string> t;
        for (const auto &i : lista.Itens())
            if (i.Tipo == TTipoInconsistencia::tiErro)
                t.push_back(i.Texto);
        return t;
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculoImpostos> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

} // namespace folha::test
