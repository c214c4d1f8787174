// The forecast of the 13th salary and its advance on the demo company: the integral and proportional
// rows, the leaves of the year, and nothing stored.
#include "engine/uCalculo.h"
#include "payroll/thirteenth/uPrevisao_Ad13Salario.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class PrevisaoAdiantamento13Test : public DemoDatabaseTest {
protected:
    ~PrevisaoAdiantamento13Test() override {
        if (previsao)
            previsao->FreeCalc();
    }
    void Preve(const std::string &prCol, int prRef = 202511, TfrStatusProcesso *prStatus = nullptr) {
        previsao.reset(TCalculo::Create<TPrevisao_Ad13Salario>(&owner));
        EXPECT_EQ(previsao->StatusProcesso(), nullptr) << "no status frame unless the host sets one";
        previsao->SetStatusProcesso(prStatus);
        previsao->SetInconsistencia(&lista);
        // What the host sets is overridden by the forecast: 50 % up to December.
        previsao->FPercAd13Sal = Currency::FromUnits(30);
        previsao->SetTipoProporcionalidadeAd13(TProporcAd13::pa13_AteMesAtual);
        TParCalculo filtro;
        previsao->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, {}, {});
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TPrevisao_Ad13Salario> previsao;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(PrevisaoAdiantamento13Test, IntegralAndProportionalRowsWithTheLeavesOfTheYearAndNothingStored) {
    // Employee 29, admitted on 10/03/2025 at 3,000.00, on sick leave in April and from 10 November on.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 29, 2, "
         "'2025-04-01', '2025-04-15')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 29, 1, '2025-11-10')");
    // Employee 1, away on a work accident (situation 3) in June and July, is paid those months by an item of its own.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 1, 3, "
         "'2025-06-01', '2025-07-31')");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
         "BDFORMINTVER, BDPROPVER) values (304, 'Adiantamento de 13º - acidente de trabalho', 'Ad. 13º acid.', "
         "'4.012.0.0', 304, 'salmes', 'salmes', 'TRUE')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDFGTSVER) values (304, "
         "202501, 0, 0, 3)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 1, 304, "
         "2025, 1)");
    Preve("BDCODCOL in (1, 29)");
    ASSERT_TRUE(previsao->TemDados());
    const std::vector<std::string> colunas{"BDCODCOL",  "BDTIPOPREVISAO", "BDNOMCOL", "BDMESES13",
                                           "BDSALARIO", "BDADICINS",      "BDHE",     "BDDESCOUTROS",
                                           "BDINSS",    "BDIR",           "BDFGTS",   "BDLIQUIDO"};
    EXPECT_EQ(LinhasDe(*previsao->DataSet(), colunas),
              (std::vector<std::string>{
                  // 1: the integral 13th salary, its FGTS on both items' integral values (7,700.00 x 8 %;
                  // the demo's item of the maternity months, worth nothing for her, adds nothing);
                  "1|0|Ana Paula Ferreira|12|3850|0|0|0|0|0|616|3850",
                  // the two months of the work accident, by their own item: 3,850.00 / 12 x 2 x 50 %;
                  "1|3|Ana Paula Ferreira|2|320.83|0|0|0||||",
                  // the ten months earned, with the interpreter's FGTS of the advance (1,925.00 x 8 %).
                  "1|11|Ana Paula Ferreira|10|1604.17|0|0|0|0|0|154|1604.17",
                  // 29: the integral 13th salary, its FGTS computed apart; the ten months since March.
                  "29|0|Vítor Hugo Cardoso|12|3000|0|0|0|0|0|240|3000",
                  "29|11|Vítor Hugo Cardoso|10|1250|0|0|0|0|0|100|1250"}));
    EXPECT_EQ(
        LinhasDe(*previsao->DataSetSit(), {"BDCODCOL", "BDTIPOPREVISAO", "BDDATAINISIT", "BDCODSIT", "BDDESCSIT"}),
        (std::vector<std::string>{
            "1|11|01/06/2025|3|3-Auxílio-doença por acidente do trabalho. Desde 01/06/2025 até 31/07/2025. "
            "61 dia(s)",
            "29|11|30/12/1899|0|Colaborador admitido no ano",
            "29|11|01/04/2025|2|2-Auxílio-doença. Desde 01/04/2025 até 15/04/2025. 15 dia(s)",
            "29|11|10/11/2025|1|1-Auxílio-doença (primeiros 15 dias). Desde 10/11/2025, sem data de retorno. "
            "21 dia(s)"}));
    // Positioned on an employee's forecast row, the situations start at that employee's first one.
    ASSERT_TRUE(
        previsao->DataSet()->SearchKey("BDCODEMP;BDCODCOL;BDTIPOPREVISAO", {Variant(1), Variant(29), Variant(0)}));
    EXPECT_EQ(previsao->DataSetSit()->FN("BDCODCOL").AsInteger(), 29);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TA13SAL"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_A13"), std::vector<std::string>{"0"});
}

TEST_F(PrevisaoAdiantamento13Test, TheHostsStatusFrameShowsOneStepPerEmployee) {
    TfrStatusProcesso status;
    std::vector<std::string> passos; // the position when the run names the employee it works on
    status.AoAlterar = [&](const TfrStatusProcesso &s) {
        if (passos.empty() || passos.back().find(s.LabelSecundario()) == std::string::npos)
            passos.push_back(std::to_string(s.PosicaoPrincipal()) + "/" + std::to_string(s.MaximoPrincipal()) + " " +
                             s.LabelSecundario());
    };
    Preve("BDCODCOL in (1, 29)", 202511, &status);
    EXPECT_EQ(status.LabelPrincipal(), "Calculando adiantamento de 13º salário...");
    EXPECT_EQ(passos, (std::vector<std::string>{"0/0 ", "1/2 Empresa: 1 Colaborador: 1 - Ana Paula Ferreira",
                                                "2/2 Empresa: 1 Colaborador: 29 - Vítor Hugo Cardoso"}));
    EXPECT_EQ(status.PosicaoPrincipal(), 3) << "from 1, one step after each employee";
    EXPECT_EQ(LinhasDe(*previsao->DataSet(), {"BDCODCOL", "BDTIPOPREVISAO"}),
              (std::vector<std::string>{"1|0", "1|11", "29|0", "29|11"}));
}

TEST_F(PrevisaoAdiantamento13Test, TheIntegralTaxesOfAnEmployeeWithFewerThanTwelveMonthsAreComputedApart) {
    // Employee 29 (10 months) with a second 13th-salary item that bears INSS, income tax and FGTS.
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
         "BDFORMINTVER, BDPROPVER) values (306, 'Gratificação de 13º', 'Grat. 13º', '4.001.0.1', 306, 'salmes', "
         "'salmes', 'TRUE')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER) values (306, 202501, 0, 0, 3, 3, 3)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 29, 306, "
         "2025, 1)");
    Preve("BDCODCOL = 29");
    // Integral: 6,000.00 of 13th salary; INSS of the 2025 brackets on the 3,000.00 that bear it (113.85 +
    // 114.83 + 24.73, cut to the cent); income tax on 3,000.00 less that INSS (7.5 % of 2,746.59 less
    // 182.16); FGTS 8 % of 6,000.00. Proportional: the two items of 1,250.00, with the interpreter's
    // 13th-salary INSS on the 1,250.00 that bear it (7.5 %).
    EXPECT_EQ(LinhasDe(*previsao->DataSet(),
                       {"BDTIPOPREVISAO", "BDMESES13", "BDSALARIO", "BDINSS", "BDIR", "BDFGTS", "BDLIQUIDO"}),
              (std::vector<std::string>{"0|12|6000|253.41|23.83|480|5722.76", "11|10|2500|93.75|0|200|2406.25"}));
}

TEST_F(PrevisaoAdiantamento13Test, TheBreakdownOfAnItemByItsClassification) {
    struct Caso {
        const char *classe;
        int tipoCodVer;
        TTipoPrevisao13 tipo;
        int coluna;
    };
    using P = TPrevisao_Ad13Salario;
    using T = TTipoPrevisao13;
    const Caso casos[] = {
        {"4.001.0.0", 0, T::tpr13Integral, P::c_COL_SALARIO},
        {"4.001.1.0", 0, T::tpr13Integral, P::c_COL_ADICINS},
        {"4.001.1.1", 0, T::tpr13Integral, P::c_COL_ADICPER},
        {"4.010.1.2", 0, T::tpr13MaternidadeEmp, P::c_COL_ADICNOT},
        {"4.012.1.9", 0, T::tpr13AciTrab, P::c_COL_ADICOUT},
        {"4.016.2.0", 0, T::tpr13DoencaTrab, P::c_COL_HE},
        {"4.018.2.3", 0, T::tpr13Militar, P::c_COL_DSRRV},
        {"4.001.2.5", 0, T::tpr13Integral, -1},
        {"4.012.0.0", 0, T::tpr13AciTrab, P::c_COL_SALARIO},
        {"4.001.9.1", 0, T::tpr13Integral, P::c_COL_SALARIO},
        {"4.001.8.0", 0, T::tpr13Integral, P::c_COL_DESCOUTROS},
        {"4.047.0.1", 1, T::tpr13Integral, P::c_COL_DESCOUTROS},
        {"4.001.5.0", 0, T::tpr13Integral, P::c_COL_PROVOUTROS},
        {"4.001.5.0", 1, T::tpr13Integral, P::c_COL_DESCOUTROS},
        {"4.001.5.0", 2, T::tpr13Integral, -1},
        {"4.014.1.0", 0, T::tpr13Doenca, -1},
        {"4.020.0.0", 0, T::tpr13Outras, -1},
        {"9.010.0.0", 1, T::tpr13Integral, -1},
    };
    for (const Caso &c : casos) {
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        dados->TipoCodVer = c.tipoCodVer;
        const TVerbaCalc v(900, dados);
        bool somas = false;
        EXPECT_EQ(P::TipoDaVerba(v), c.tipo) << c.classe;
        EXPECT_EQ(P::ColunaDaVerba(v, somas), c.coluna) << c.classe << " " << c.tipoCodVer;
    }
}

TEST_F(PrevisaoAdiantamento13Test, TheIntegralValueOfAnItemWithoutOneIsItsValueInTwelfths) {
    const Currency seis = Currency::FromUnits(6);
    EXPECT_EQ(TPrevisao_Ad13Salario::ValorIntegral(Currency::FromUnits(600), {}, seis), Currency::FromUnits(1200));
    EXPECT_EQ(TPrevisao_Ad13Salario::ValorIntegral(Currency::FromUnits(600), {}, {}), Currency());
    EXPECT_EQ(TPrevisao_Ad13Salario::ValorIntegral(Currency::FromUnits(600), {}, Currency::FromUnits(12)),
              Currency::FromUnits(600));
    EXPECT_EQ(TPrevisao_Ad13Salario::ValorIntegral(Currency::FromUnits(600), Currency::FromUnits(900), seis),
              Currency::FromUnits(900));
    EXPECT_EQ(TPrevisao_Ad13Salario::ValorIntegral(Currency::FromDouble(100.01), {}, Currency::FromUnits(7)),
              Currency::FromDouble(171.45));
}

} // namespace
} // namespace folha::test
