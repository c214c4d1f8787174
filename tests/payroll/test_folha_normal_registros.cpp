// What a stored normal payroll writes besides its own rows, on the demo company's January 2026: the
// record lines of the contracts an employee was transferred to after the month, and the averages-plan
// items paid at a termination.
#include "JaneiroDemoTeste.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class FolhaNormalRegistrosTest : public DemoDatabaseTest {
protected:
    void Calcula(const std::string &prCondColaborador) {
        CalculaMesDemo(owner, lista, 202601, prCondColaborador);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    static void Transfere(int prCodigo, int prColOrig, int prColDest, const char *prData) {
        Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
             "BDDATATRF) values (" +
             std::to_string(prCodigo) + ", 1, " + std::to_string(prColOrig) + ", 1, " + std::to_string(prColDest) +
             ", '" + prData + "')");
    }
    TComponent owner;
    TInconsistencias_JOV lista;
};

TEST_F(FolhaNormalRegistrosTest, ATransferChainAfterTheMonthRewritesTheRecordLinesOfEachDestination) {
    // The salary goes to the variable-pay record; nothing goes to the other three.
    Exec("insert into QRH_BASE_TCONF_FICHA_RV (BDCODVER, BDCLAVER) values (1, '0.001')");
    // Employee 1 moves to contract 901 in February and from there to 902 in March, and 902 comes back
    // to 1 in April: the chain ends at a contract already visited. A transfer within January is not
    // after the month.
    Transfere(1, 1, 901, "2026-02-10");
    Transfere(2, 901, 902, "2026-03-05");
    Transfere(3, 902, 1, "2026-04-01");
    Transfere(4, 3, 903, "2026-01-31");
    // An earlier copy of another item is replaced; the destination's own lines stay.
    Exec("insert into QRHF_EMP_TFICHARV (BDCODEMP, BDCODCOL, BDREFFRV, BDCODVER, BDTIPOFRV, BDCCFRV, BDVVALFRV) "
         "values (1, 901, 202601, 7, 9999, 0, 50)");
    Exec("insert into QRHF_EMP_TFICHARV (BDCODEMP, BDCODCOL, BDREFFRV, BDCODVER, BDTIPOFRV, BDCCFRV, BDVVALFRV) "
         "values (1, 901, 202601, 7, 0, 0, 60)");
    Calcula("BDCODCOL in (1, 3)");
    const std::string salario = LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 "
                                         "and BDREFFN = 202601 and BDCODVER = 1")
                                    .at(0);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODVER, BDTIPOFRV, BDCCFRV, BDVVALFRV from QRHF_EMP_TFICHARV where "
                       "BDCODEMP = 1 and BDREFFRV = 202601 order by BDCODCOL, BDCODVER, BDTIPOFRV"),
              (std::vector<std::string>{"901|1|9999|0|" + salario, "901|7|0|0|60", "902|1|9999|0|" + salario}));
    for (const char *t : {"QRHF_EMP_TFICHAHE", "QRHF_EMP_TFICHAHN", "QRHF_EMP_TFICHAOUTRAS"})
        EXPECT_TRUE(LinhasDe(std::string("select BDCODCOL from ") + t).empty()) << t;
}

TEST_F(FolhaNormalRegistrosTest, ATerminationRecordsTheAveragesPlanItemsPaidOnItsLargestPeriods) {
    // Employee 28 leaves on 20/01/2026 with 10 overtime hours in January; her notice pays the overtime
    // average of plan 1's item 11. A row of an earlier termination calculation is replaced by this one's.
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 28, 101, 7, 202601, '2026-01-20', 10, 0)");
    Exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDTIPOCOLIMS, BDCODSIT, BDCODTMS, "
         "BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS, BDMEDFERIMS) values (1, 11, 3, -1, 0, 1, 12, 0, 0, 0)");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "values (93, 'Média do aviso', 'Média', '0.014.0.0', 45, 'mediaavisoprevio(1)')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (93, 202601, 0, 0)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 28, 93)");
    Exec("insert into QRHF_EMP_TMEDIASPAGAS (BDCODEMP, BDCODCOL, BDCODPMS, BDCODIMS) values (1, 28, 9, 9)");
    Calcula("BDCODCOL = 28");
    const auto pagas = LinhasDe("select BDCODPMS, BDCODIMS from QRHF_EMP_TMEDIASPAGAS where BDCODEMP = 1 and "
                                "BDCODCOL = 28 order by BDCODPMS, BDCODIMS");
    EXPECT_NE(std::find(pagas.begin(), pagas.end(), "1|11"), pagas.end()) << pagas.size();
    EXPECT_EQ(std::find(pagas.begin(), pagas.end(), "9|9"), pagas.end());
    // An employee who stays keeps none.
    Exec("insert into QRHF_EMP_TMEDIASPAGAS (BDCODEMP, BDCODCOL, BDCODPMS, BDCODIMS) values (1, 1, 9, 9)");
    Calcula("BDCODCOL = 1");
    EXPECT_TRUE(LinhasDe("select BDCODIMS from QRHF_EMP_TMEDIASPAGAS where BDCODCOL = 1").empty());
}

} // namespace
} // namespace folha::test
