// The unemployment-insurance data stored with the normal payroll of the termination month. Employee 28
// of the demo (admitted 02/06/2025) is dismissed on 20/01/2026; her highest remunerations of October
// to December 2025 are stored here.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// Checks that a normal payroll run for January 2026 also leaves the unemployment-insurance row of
// an employee dismissed in that month. The fixture stores payroll headers for the three months
// before, a test then runs the calculation over chosen employees, and the results are read back
// from the tables with SQL. One calculation object is alive at a time, replaced by each run, while
// the error list is shared by all runs of a test. SalarioSD unwraps its parse result directly, so
// its texts must be valid amounts.
Currency SalarioSD(const char *prTexto) { return Currency::Parse(prTexto).value(); }

// Members are destroyed in reverse order, so the calculation goes before the list and the owner
// whose addresses it was given.
class FolhaNormalSeguroDesempregoTest : public DemoDatabaseTest {
protected:
    // Each month gets a different amount, so a column filled from the wrong month shows up in the
    // comparison.
    FolhaNormalSeguroDesempregoTest() {
        IncluiImpostosNaEmpresaDemo();
        for (const char *linha : {"202510, 2900", "202511, 3000", "202512, 3100"})
            Exec(std::string("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDMAIORREMFN) "
                             "values (1, 28, ") +
                 linha + ")");
    }
    ~FolhaNormalSeguroDesempregoTest() override {
        if (calculo)
            calculo->FreeCalc();
    }
    void Calcula(const std::string &prCondColaborador, bool prRecalcula = false) {
        // The previous calculation is released with FreeCalc before reset deletes it; on the first
        // run the pointer is still null.
        if (calculo)
            calculo->FreeCalc();
        calculo.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        calculo->SetInconsistencia(&lista);
        calculo->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = prRecalcula;
        calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", prCondColaborador, nullptr, filtro, TDateTime(),
                             TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
    }
    // The values come in the order of the select, which the tests index by position. Without a row
    // the vector is empty, so check its size before using [].
    std::vector<Variant> Linha(int prCol) {
        const auto r =
            db.Con().Query("select BDMESULT, BDSALULT, BDMESPENUL, BDSALPENUL, BDMESANTPENUL, BDSALANTPENUL, "
                           "BDSOMA3ULT, BDQTDMESESTRAB from QRHF_EMP_TSEGURODESEMPREGO where BDCODEMP = 1 "
                           "and BDCODCOL = " +
                           std::to_string(prCol) + " and BDREFFN = 202601");
        return r.rows.empty() ? std::vector<Variant>{} : r.rows.at(0);
    }
    // Counts the whole table, with no employee or month condition, so a row written for anybody
    // else is noticed too.
    int Linhas() {
        return db.Con().Query("select count(*) from QRHF_EMP_TSEGURODESEMPREGO").rows.at(0).at(0).AsInteger();
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal> calculo;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaNormalSeguroDesempregoTest, TheDismissedEmployeeLeavesHerRowWithThePayroll) {
    Calcula("BDCODCOL in (1, 28)");
    const std::vector<Variant> l = Linha(28);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].AsInteger(), 12);
    EXPECT_EQ(l[1].AsCurrency(), SalarioSD("3100"));
    EXPECT_EQ(l[2].AsInteger(), 11);
    EXPECT_EQ(l[3].AsCurrency(), SalarioSD("3000"));
    EXPECT_EQ(l[4].AsInteger(), 10);
    EXPECT_EQ(l[5].AsCurrency(), SalarioSD("2900"));
    // 2,900 + 3,000 + 3,100 = 9,000.
    EXPECT_EQ(l[6].AsCurrency(), SalarioSD("9000"));
    EXPECT_EQ(l[7].AsInteger(), 8); // June 2025 (29 days) to January 2026 (20 days)
    EXPECT_EQ(Linhas(), 1);         // employee 1 is not dismissed
    // A recalculation of the month rewrites the row instead of adding one.
    Exec("update QRHF_EMP_TFOLHANORMAL set BDMAIORREMFN = 3300 where BDCODCOL = 28 and BDREFFN = 202512");
    // January is already stored by the first run, hence the recalculation flag. December now
    // counts 3,300 instead of 3,100.
    Calcula("BDCODCOL = 28", true);
    EXPECT_EQ(Linha(28).at(1).AsCurrency(), SalarioSD("3300"));
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(FolhaNormalSeguroDesempregoTest, AnEmployeeRefusedAtStorageLeavesNoRow) {
    // An item of hers posted to a debit account only: her postings do not balance and she is not stored.
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "values (92, 'Verba de teste', 'Teste', '9.050.3.0', 85, '100')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (92, 201901, 2)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values "
         "(1, 28, 92, 2026, 1)");
    Exec("insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
         "BDCONTADEBITO, BDCONTACREDITO, BDCOMPHIST) values (1, 902, 2, '02.004.000000001.9.050.3.0', 31101, 0, "
         "'*DESCVERBA *REF')");
    Calcula("BDCODCOL in (1, 28)");
    EXPECT_EQ(db.Con()
                  .Query("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 28 and BDREFFN = 202601")
                  .rows.at(0)
                  .at(0)
                  .AsInteger(),
              0);
    EXPECT_GT(lista.CountErros(), 0);
    // Zero covers both employees of the run: 1 is not dismissed and 28 was refused.
    EXPECT_EQ(Linhas(), 0);
}

} // namespace
} // namespace folha::test
