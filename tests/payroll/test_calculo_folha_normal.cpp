// The normal monthly payroll run over the demo company: every selected employee is calculated and
// stored.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class CalculoFolhaNormalTest : public DemoDatabaseTest {
protected:
    //! Calculates and stores the month for the demo employees of the condition.
    void CalculaMes(int prReferencia, const std::string &prCondColaborador) {
        CalculaMesDemo(owner, inconsistencias, prReferencia, prCondColaborador);
    }
    //! A pay item of the register with a value formula, from 01/2019 on.
    static void Verba(int prCodigo, const std::string &prClasse, const std::string &prFormula, bool prProporcional) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDFORMINTVER, BDPROPVER) values (" +
             std::to_string(prCodigo) + ", 'Verba " + prClasse + "', 'Verba', '" + prClasse + "', 200, '" + prFormula +
             "', '" + prFormula + "', '" + (prProporcional ? "TRUE" : "FALSE") + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(prCodigo) + ", 201901, 0, 0)");
    }
    //! The item included for the employee from the month on.
    static void VerbaDoColaborador(int prColaborador, int prCodigo, int prReferencia) {
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, " +
             std::to_string(prColaborador) + ", " + std::to_string(prCodigo) + ", " +
             std::to_string(prReferencia / 100) + ", " + std::to_string(prReferencia % 100) + ")");
    }
    //! The stored value of each item of the employee's payroll of the month, "code=value".
    static std::vector<std::string> ValoresArmazenados(int prColaborador, int prReferencia,
                                                       const std::string &prVerbas) {
        std::vector<std::string> r;
        for (const std::string &l :
             LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = " +
                      std::to_string(prColaborador) + " and BDREFFN = " + std::to_string(prReferencia) +
                      " and BDCODVER in (" + prVerbas + ") order by BDCODVER"))
            r.push_back(l);
        return r;
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV inconsistencias;
};

TEST_F(CalculoFolhaNormalTest, StoresOneHeaderPerCalculatedEmployee) {
    CalculaJaneiroDemo(owner, inconsistencias, "BDCODCOL in (1, 2)");
    const auto r = ConexaoAtual()->Query("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601");
    EXPECT_EQ(2, r.rows.at(0).at(0).AsInteger());
}

TEST_F(CalculoFolhaNormalTest, TerminationItemsArePaidByTheMonthsAndDaysOfTheTermination) {
    // Employee 24 leaves on 15/03/2019 with 39 days of indemnified notice: 3 months of 13th salary,
    // 12.5 days of proportional vacation. Each item is worth 1,200.00 for a whole month.
    Verba(601, "7.050.1.0", "1200", true);  // 13th salary of the termination: 1200 / 12 x 3
    Verba(602, "7.010.1.0", "1200", true);  // proportional vacation: 1200 / 30 x 12.5
    Verba(603, "7.001.3.0", "1200", true);  // indemnified notice: 1200 / 30 x 39
    Verba(604, "7.010.1.0", "1200", false); // not proportional: the whole month
    for (int verba : {601, 602, 603, 604})
        VerbaDoColaborador(24, verba, 201903);
    CalculaMes(201903, "BDCODCOL = 24");
    EXPECT_EQ(ValoresArmazenados(24, 201903, "601, 602, 603, 604"),
              (std::vector<std::string>{"601|300", "602|500", "603|1560", "604|1200"}));
}

TEST_F(CalculoFolhaNormalTest, AContributorsPayrollHasNoTerminationItems) {
    // The same termination for a contributor (a director): his other items are stored, not these.
    Exec("update QRH_EMP_TCOLCON set BDCONTRCOL = 1 where BDCODEMP = 1 and BDCODCOL = 24");
    Verba(601, "7.050.1.0", "1200", true);
    Verba(603, "7.001.3.0", "1200", true);
    Verba(605, "0.011.0.0", "150", false);
    for (int verba : {601, 603, 605})
        VerbaDoColaborador(24, verba, 201903);
    CalculaMes(201903, "BDCODCOL = 24");
    EXPECT_EQ(ValoresArmazenados(24, 201903, "601, 603, 605"), std::vector<std::string>{"605|150"});
}

TEST_F(CalculoFolhaNormalTest, AnEmployeeWithNothingToStoreIsNamedInTheList) {
    // Employee 98: employee 1's contract with no salary, so that no item of hers has a value.
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL, "
         "BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL, "
         "BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, "
         "BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP) select BDCODEMP, 98, 'Sem Verbas', "
         "BDCPFCOL, '000098', BDSEXOCOL, BDDATANASCCOL, BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, "
         "BDCONTRCOL, BDCATEGORIACOL, 0, BDHORASMESCOL, BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, "
         "BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, 'FALSE' from "
         "QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1");
    CalculaJaneiroDemo(owner, inconsistencias, "BDCODCOL in (1, 98)");
    const auto r = ConexaoAtual()->Query("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows.at(0).at(0).AsInteger(), 1);
    std::vector<std::string> informados;
    for (const auto &i : inconsistencias.Itens())
        if (i.Tipo == TTipoInconsistencia::tiInformativo && i.Texto.find("nada foi gravado") != std::string::npos)
            informados.push_back(i.Texto);
    ASSERT_EQ(informados.size(), 1u);
    EXPECT_EQ(informados[0], "Empresa: 1, Colaborador: 98 - Sem Verbas: nenhuma verba com valor no cálculo; nada foi "
                             "gravado.");
    EXPECT_EQ(inconsistencias.CountErros(), 0);
}

} // namespace
} // namespace folha::test
