// What a stored normal payroll writes besides its own rows, on the demo company's January 2026: the
// record lines of the contracts an employee was transferred to after the month, and the averages-plan
// items paid at a termination.
#include "JaneiroDemoTeste.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uProcessoConciliado.h"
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
    //! Employee 28's termination moved to 10/02/2026: January is a month before it.
    static void DemissaoEmFevereiro() {
        Exec("update QRH_EMP_TRESCISAO set BDDATARESCISAO = '2026-02-10', BDREFRESCISAO = 202602, "
             "BDDATAPAGRESCISAO = '2026-02-20' where BDCODEMP = 1 and BDCODCOL = 28");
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
    // average of plan 1's notice items, whose largest period is item 25's, the 6 highest months: the plain
    // average of 12 months (the demo's item 21, and item 11 added here) is not recorded. A row of an earlier
    // termination calculation is replaced by this one's.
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
    EXPECT_NE(std::find(pagas.begin(), pagas.end(), "1|25"), pagas.end()) << pagas.size();
    EXPECT_EQ(std::find(pagas.begin(), pagas.end(), "1|11"), pagas.end());
    EXPECT_EQ(std::find(pagas.begin(), pagas.end(), "1|21"), pagas.end());
    EXPECT_EQ(std::find(pagas.begin(), pagas.end(), "9|9"), pagas.end());
    // An employee who stays keeps none.
    Exec("insert into QRHF_EMP_TMEDIASPAGAS (BDCODEMP, BDCODCOL, BDCODPMS, BDCODIMS) values (1, 1, 9, 9)");
    Calcula("BDCODCOL = 1");
    EXPECT_TRUE(LinhasDe("select BDCODIMS from QRHF_EMP_TMEDIASPAGAS where BDCODCOL = 1").empty());
}

TEST_F(FolhaNormalRegistrosTest, AMonthBeforeTheTerminationCalculatedAgainKeepsTheAveragesPaidAtTheTermination) {
    // The rows have no month: they are those of employee 28's termination in February, which January,
    // calculated after it was registered, neither deletes nor adds to.
    DemissaoEmFevereiro();
    Exec("insert into QRHF_EMP_TMEDIASPAGAS (BDCODEMP, BDCODCOL, BDCODPMS, BDCODIMS) values (1, 28, 9, 9)");
    Calcula("BDCODCOL = 28");
    EXPECT_EQ(LinhasDe("select BDCODPMS, BDCODIMS from QRHF_EMP_TMEDIASPAGAS where BDCODEMP = 1 and BDCODCOL = 28"),
              std::vector<std::string>{"9|9"});
}

TEST_F(FolhaNormalRegistrosTest, ARaiseInAMonthBeforeTheTerminationRevisesItsUnemploymentInsuranceSalaries) {
    DemissaoEmFevereiro();
    // The salary and the overtime make the highest remuneration of a month.
    Exec("update QRH_BASE_TVERBAS set BDBASEMAIORVER = 'TRUE' where BDCODVER in (1, 7)");
    Calcula("BDCODCOL = 28");
    const auto maior = [] {
        return LinhasDe("select BDMAIORREMFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 28 and "
                        "BDREFFN = 202601")
            .at(0);
    };
    const std::string antes = maior();
    // February's termination stored its data with January's highest remuneration as the last salary.
    Exec("insert into QRHF_EMP_TSEGURODESEMPREGO (BDCODEMP, BDCODCOL, BDREFFN, BDMESULT, BDSALULT, BDMESPENUL, "
         "BDSALPENUL, BDMESANTPENUL, BDSALANTPENUL, BDSOMA3ULT, BDQTDMESESTRAB) values (1, 28, 202602, 1, " +
         antes + ", 12, 100, 11, 100, " + antes + " + 200, 7)");
    // January calculated again with 10 overtime hours.
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 28, 101, 7, 202601, '2026-01-20', 10, 0)");
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 28", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::string depois = maior();
    ASSERT_NE(depois, antes);
    const auto linha = LinhasDe("select BDMESULT, BDSALULT, BDSOMA3ULT - BDSALULT - BDSALPENUL - BDSALANTPENUL from "
                                "QRHF_EMP_TSEGURODESEMPREGO where BDCODEMP = 1 and BDCODCOL = 28 and BDREFFN = 202602");
    EXPECT_EQ(linha, std::vector<std::string>{"1|" + depois + "|0"});
    EXPECT_NE(TextosDaLista(lista).find("Os valores de maior remuneração do seguro desemprego foram modificados pelo "
                                        "cálculo da folha normal. Empresa: 1. Colaborador: 28 - "),
              std::string::npos)
        << TextosDaLista(lista);
    // A month the termination is more than three months after (by the number YYYYMM plus 3) is not revised.
    Exec("update QRH_EMP_TRESCISAO set BDDATARESCISAO = '2026-05-10', BDREFRESCISAO = 202605 where BDCODEMP = 1 "
         "and BDCODCOL = 28");
    Exec("update QRHF_EMP_TPLANLANC set BDREFLANC = 20 where BDCODCOL = 28 and BDSEQLANC = 101");
    lista.Clear();
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 28", true);
    EXPECT_TRUE(LinhasDe("select BDREFFN from QRHF_EMP_TSEGURODESEMPREGO where BDCODCOL = 28 and BDREFFN = 202605")
                    .empty());
}

TEST_F(FolhaNormalRegistrosTest, EachStoredPayrollLeavesItsWriteOffRowAndItsExpense) {
    TListaProcessoConciliado despesas;
    ReceptorDespesasGuard receptor([&](TComponent *, const TListaProcessoConciliado &prLista) {
        despesas.insert(despesas.end(), prLista.begin(), prLista.end());
    });
    const TDateTime anterior = SetWP_DATA_ATUAL(TDateTime::EncodeDate(2026, 2, 3));
    Calcula("BDCODCOL in (1, 28)");
    SetWP_DATA_ATUAL(anterior);
    const auto folhas = LinhasDe("select BDCODCOL, BDREFFN, BDLIQUIDO, extract(year from BDDATAPGTOFN) * 10000 + "
                                 "extract(month from BDDATAPGTOFN) * 100 + extract(day from BDDATAPGTOFN) from "
                                 "QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL in (1, 28) and BDREFFN = "
                                 "202601 order by BDCODCOL");
    ASSERT_EQ(folhas.size(), 2u);
    // The write-off row: key 0, the month, kind 6 and the net pay stored.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFERENCIA, BDLIQUIDO, BDCHAVE, BDTIPOCALC from QRHF_EMP_TDADOSCALC_BAIXA "
                       "where BDCODEMP = 1 order by BDCODCOL"),
              (std::vector<std::string>{folhas[0].substr(0, folhas[0].rfind('|')) + "|0|6",
                                        folhas[1].substr(0, folhas[1].rfind('|')) + "|0|6"}));
    // One expense each, of the net pay stored and due on the payment date stored: employee 28 leaves in
    // the month (process 4).
    ASSERT_EQ(despesas.size(), 2u);
    std::vector<std::string> vistas;
    for (const TDadosProcessoConciliado &d : despesas) {
        const std::string c = std::to_string(d.CodCol);
        EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = " + c +
                           " and BDREFFN = 202601 and BDLIQUIDO = " + d.Valor.ToString(2) + " and BDDATAPGTOFN = '" +
                           FormatDateTime("yyyy-mm-dd", d.DataVencimento) + "'"),
                  std::vector<std::string>{"1"})
            << c;
        vistas.push_back(c + "|" + std::to_string(d.CodEmp) + "|" + std::to_string(d.GetRefFN()) + "|" +
                         std::to_string(d.TipoProcesso) + "|" + std::to_string(d.DataEmissao.YYYYMMDD()) + "|" +
                         std::to_string(d.RefInicial) + "|" + std::to_string(d.RefFinal) + "|" +
                         (d.GeraDespesa ? "1" : "0"));
    }
    std::sort(vistas.begin(), vistas.end());
    EXPECT_EQ(vistas, (std::vector<std::string>{"1|1|202601|0|20260203|202601|202601|1",
                                                "28|1|202601|4|20260203|202601|202601|1"}));
    // Calculated again, the month keeps one write-off row per employee and hands its expenses once more.
    despesas.clear();
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 1", true);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDCODEMP = 1 and BDCODCOL = 1"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(despesas.size(), 1u);
}

} // namespace
} // namespace folha::test
