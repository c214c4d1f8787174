// The interpreter's road on the demo payroll: the result summary each employee's calculation leaves,
// and the health-plan items the calculation adds before the mirror items.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class InterpretadorFolhaNormalTest : public DemoDatabaseTest {
protected:
    //! The normal payroll of 01/2026 selected for the employees of the condition, storing its results.
    void Seleciona(const std::string &prCondColaborador) {
        calc.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        calc->Select_Calc(&owner, 202601, "BDCODEMP = 1", prCondColaborador, nullptr, TParCalculo(), TDateTime(),
                          TDateTime());
    }
    //! A pay item of the register with a value formula, from 01/2019 on, not proportional.
    static void Verba(int prCodigo, const std::string &prClasse, const std::string &prFormula) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDFORMINTVER, BDPROPVER) values (" +
             std::to_string(prCodigo) + ", 'Verba " + std::to_string(prCodigo) + "', 'Verba', '" + prClasse +
             "', 200, '" + prFormula + "', '" + prFormula + "', 'FALSE')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(prCodigo) + ", 201901, 1, 0)");
    }
    //! "code|value|origin" of the stored items of the employee in 01/2026 among the codes given.
    static std::vector<std::string> Armazenados(int prColaborador, const std::string &prVerbas) {
        return LinhasDe("select BDCODVER, BDVALVFN, BDORVERBAFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                        "BDCODCOL = " +
                        std::to_string(prColaborador) + " and BDREFFN = 202601 and BDCODVER in (" + prVerbas +
                        ") order by BDCODVER");
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal> calc;
};

TEST_F(InterpretadorFolhaNormalTest, TheResultSummaryKeepsTheItemCountAndTheStoredNetPay) {
    Seleciona("BDCODCOL = 1");
    ExecutaCalculoGeral(*calc, 50);
    const TRHCOLAB_CONTR::TInconsistenciasCalc &resumo = calc->FInconsistenciasCalc;
    EXPECT_TRUE(resumo.FCalculou);
    const auto liquido = ConexaoAtual()->Query(
        "select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601");
    ASSERT_EQ(liquido.rows.size(), 1u);
    EXPECT_EQ(resumo.FLiquidoFolha, liquido.rows[0][0].AsCurrency());
    EXPECT_GT(resumo.FLiquidoFolha, Currency());
    // Every item stored is counted; items worth 0 are counted too, not stored.
    const int gravadas =
        ConexaoAtual()
            ->Query("select count(*) from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601")
            .rows[0][0]
            .AsInteger();
    EXPECT_GE(resumo.FQtdeVerbas, gravadas);
    EXPECT_GT(gravadas, 0);
}

TEST_F(InterpretadorFolhaNormalTest, WhileAnotherVendorsDataIsImportedOnlyTheSummaryIsKept) {
    struct Importando { // the host's switch, given back whatever happens
        Importando() { FEstaImportandoConcorrentes = true; }
        ~Importando() { FEstaImportandoConcorrentes = false; }
    } importando;
    Seleciona("BDCODCOL = 1");
    calc->pGravaCalculo(false);
    ExecutaCalculoGeral(*calc, 50);
    // No formula ran (nor was the configuration gathered): the summary says so all the same.
    EXPECT_TRUE(calc->FInconsistenciasCalc.FCalculou);
    EXPECT_EQ(calc->FInconsistenciasCalc.FQtdeVerbas, calc->FVerbas->Count());
    EXPECT_EQ(calc->FInconsistenciasCalc.FLiquidoFolha, Currency());
}

// "hd2" turns hh.mm into decimal hours only for a company that keeps its references in hours.
TEST_F(InterpretadorFolhaNormalTest, Hd2ConvertsHoursOnlyWhereTheCompanyKeepsThemInHours) {
    Verba(705, "0.011.0.0", "hd2(1.30) * 100");
    struct Caso {
        int colaborador;
        const char *emHoras, *valor;
    };
    for (const Caso &c : {Caso{1, "TRUE", "150"}, Caso{2, "FALSE", "130"}}) {
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDREFHOREMP = '") + c.emHoras + "' where BDCODEMP = 1");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, " +
             std::to_string(c.colaborador) + ", 705, 2026, 1)");
        Seleciona("BDCODCOL = " + std::to_string(c.colaborador));
        ExecutaCalculoGeral(*calc, 50);
        EXPECT_EQ(Armazenados(c.colaborador, "705"), std::vector<std::string>{std::string("705|") + c.valor + "|5"})
            << c.emHoras;
    }
}

TEST_F(InterpretadorFolhaNormalTest, HealthPlanFeesByFormulaArePaidItems) {
    Exec("update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 7 where BDCODEMP = 1");
    Verba(701, "0.030.1.0", "85.5"); // the holder's monthly fee
    Verba(702, "0.030.1.0", "40");   // a dependant's co-participation
    Verba(703, "0.030.1.0", "12");   // a dependant's fee typed, not by formula
    Verba(704, "0.030.1.0", "33");   // the holder's fee of another plan
    Seleciona("BDCODCOL in (1, 2)");
    calc->FDAOConvSaude = std::make_unique<TDAOFactory>(nullptr, "", "tbConvSaude", "");
    TDAOFactory &conv = *calc->FDAOConvSaude;
    for (const char *c : {"BDCODEMP", "BDCODCOL", "BDCODPLACONVSAU", "BDCODDPN", "BDCODOPERADORA", "BDCODCONVENIO",
                          "BDCODVERTITMENS", "BDCODVERTITCOP", "BDCODVERDEPMENS", "BDCODVERDEPCOP"})
        conv.AddFieldDef(c, VarType::Integer);
    for (const char *c : {"BDMENSFORMULA", "BDRAZAOSOCIAL"})
        conv.AddFieldDef(c, VarType::Text);
    struct Linha {
        int col, plano, dependente, titMens, depMens, depCop;
        const char *formula;
    };
    for (const Linha &l : {Linha{1, 7, 0, 701, 0, 0, "TRUE"}, Linha{1, 7, 2, 0, 0, 702, "TRUE"},
                           Linha{1, 7, 3, 0, 703, 0, "FALSE"}, Linha{1, 8, 0, 704, 0, 0, "TRUE"}}) {
        conv.Append();
        conv.FN("BDCODEMP") = Variant(1);
        conv.FN("BDCODCOL") = Variant(l.col);
        conv.FN("BDCODPLACONVSAU") = Variant(l.plano);
        conv.FN("BDCODDPN") = Variant(l.dependente);
        conv.FN("BDCODOPERADORA") = Variant(11);
        conv.FN("BDCODCONVENIO") = Variant(5);
        conv.FN("BDRAZAOSOCIAL") = Variant(std::string("Saúde Vida S.A."));
        conv.FN("BDCODVERTITMENS") = Variant(l.titMens);
        conv.FN("BDCODVERTITCOP") = Variant(0);
        conv.FN("BDCODVERDEPMENS") = Variant(l.depMens);
        conv.FN("BDCODVERDEPCOP") = Variant(l.depCop);
        conv.FN("BDMENSFORMULA") = Variant(std::string(l.formula));
        conv.Post();
    }
    ExecutaCalculoGeral(*calc, 50);
    // Origin 30: the health plan. Employee 2 has no agreement: none of these items.
    EXPECT_EQ(Armazenados(1, "701, 702, 703, 704"), (std::vector<std::string>{"701|85.5|30", "702|40|30"}));
    EXPECT_TRUE(Armazenados(2, "701, 702, 703, 704").empty());
}

} // namespace
} // namespace folha::test
