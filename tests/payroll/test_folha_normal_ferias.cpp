// The normal payroll of a month in which the employee enjoys a vacation calculated and stored before:
// the salary for the days worked, the vacation items of the month with their counterparts, the INSS of
// the month on the month's whole base and the vacation's IRRF kept apart.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class FolhaNormalFeriasTest : public DemoDatabaseTest {
protected:
    void SetUp() override { VerbasDeFerias(); }

    static void Verba(int prCodigo, const std::string &prDescricao, const std::string &prClasse, int prTipo,
                      const std::string &prFormula, int prInss, int prIr) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             std::to_string(prCodigo) + ", '" + prDescricao + "', '" + prDescricao.substr(0, 15) + "', '" + prClasse +
             "', 300, " + (prFormula.empty() ? "null" : "'" + prFormula + "'") + ")");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER) "
             "values (" +
             std::to_string(prCodigo) + ", 201901, " + std::to_string(prTipo) + ", 0, " + std::to_string(prInss) +
             ", " + std::to_string(prIr) + ")");
    }
    static void DaEmpresa(int prCodigo, const std::string &prClasse) {
        Exec("delete from QRHF_BASE_TVERBASEMP where BDCODEMP = 1 and BDCLASSIFVEREMP = '" + prClasse + "'");
        Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '" +
             prClasse + "', " + std::to_string(prCodigo) + ", -1)");
    }

    //! The vacation's own items (calculation of type 6) and the normal payroll's items that show them.
    static void VerbasDeFerias() {
        Verba(7501, "Férias", "3.001.0.0", 0, "", 2, 2);
        Verba(7502, "1/3 de férias", "3.002.0.0", 0, "", 2, 2);
        Verba(7503, "INSS de férias", "9.010.0.1", 1, "", 0, 0);
        Verba(7504, "IRRF de férias", "9.010.1.1", 1, "", 0, 0);
        Verba(7511, "Férias no mês", "0.100.0.0", 0, "valferiasfolha(7501)", 1, 0);
        Verba(7512, "1/3 de férias no mês", "0.110.0.0", 0, "valferiasfolha(7502)", 1, 0);
        Verba(7513, "INSS sobre férias", "9.010.0.2", 1, "valinssferfol", 0, 0);
        Verba(7514, "IRRF sobre férias", "9.010.1.2", 1, "valirferfol", 0, 0);
        Verba(7515, "Líquido de férias pago", "0.190.0.0", 1,
              "valferiasfolha(7501, 7502) - valinssferfol - valirferfol", 0, 0);
        DaEmpresa(7513, "9.010.0.2");
        DaEmpresa(7514, "9.010.1.2");
        DaEmpresa(7515, "0.190.0.0");
        Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 7501, 7511)");
        Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 7502, 7512)");
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

//! The items of the employee's stored payroll of the month, "code|reference|value", by code.
std::vector<std::string> Itens(int prCol, int prRef) {
    return LinhasDe("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = " +
                    std::to_string(prCol) + " and BDREFFN = " + std::to_string(prRef) + " order by BDCODVER");
}

//! Columns of the employee's stored payroll header of the month, "a|b|c".
std::string Cabecalho(int prCol, int prRef, const std::string &prColunas) {
    const auto l = LinhasDe("select " + prColunas + " from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = " +
                            std::to_string(prCol) + " and BDREFFN = " + std::to_string(prRef));
    return l.empty() ? "" : l.front();
}

//! Luciana's vacation (acquisition period 01/10/2024 - 30/09/2025) as its recording stores it: the record,
//! each payroll month with its days, INSS and IRRF, and each month's items with their counterparts.
struct TMesFerias {
    int Ref, Dias;
    const char *Ferias, *Terco, *BaseInss, *Inss, *BaseIr, *Ir;
};
void FeriasDaLuciana(const char *prInicio, const char *prFim, const char *prPagamento,
                     const std::vector<TMesFerias> &prMeses) {
    Exec(std::string("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
                     "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE) values (1, 8, '2024-10-01', 1, "
                     "'2025-09-30', '") +
         prInicio + "', '" + prFim + "', 20, '" + prPagamento + "')");
    const std::string chave = "1, 8, '2024-10-01', 1, ";
    for (const TMesFerias &m : prMeses) {
        const std::string ref = std::to_string(m.Ref);
        Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE, "
             "BDBASEINSSRFE, BDVALORINSSRFE, BDBASEIRRFE, BDVALORIRRFE) values (" +
             chave + ref + ", " + std::to_string(m.Dias) + ", " + m.BaseInss + ", " + m.Inss + ", " + m.BaseIr + ", " +
             m.Ir + ")");
        const std::pair<int, const char *> itens[] = {{7501, m.Ferias}, {7502, m.Terco}, {7503, m.Inss}, {7504, m.Ir}};
        for (const auto &[verba, valor] : itens)
            if (std::string(valor) != "0")
                Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, "
                     "BDVALVRFE, BDCODVERFN) values (" +
                     chave + ref + ", " + std::to_string(verba) + ", " + valor + ", " + std::to_string(verba + 10) +
                     ")");
    }
}

TEST_F(FolhaNormalFeriasTest, AMonthWithVacationPaysTheDaysWorkedAndTakesTheVacationsInssIntoTheMonths) {
    // Luciana (5,697.00 from January) enjoys 20 days from 12/01/2026, paid on 09/01: 3,798.00 and its
    // third of 1,266.00; INSS on 5,064.00 of 510.47 (121.575 + 115.3656 + 174.1716 + 709.73 x 14 %);
    // IRRF on 5,064.00 less the simplified 607.20, 327.29, less the reduction of 2026 of
    // 978.62 - 0.133145 x 5,064.00 = 304.37: 22.92.
    FeriasDaLuciana("2026-01-12", "2026-01-31", "2026-01-09",
                    {{202601, 20, "3798", "1266", "5064", "510.47", "4456.80", "22.92"}});
    // The items that show the vacation in the payroll carry the month's INSS incidence or none: the
    // vacation's recorded share joins the month's INSS base once either way.
    for (int incidencia : {1, 0}) {
        Exec("update QRH_BASE_TVERBAS_REF set BDINSSVER = " + std::to_string(incidencia) +
             " where BDCODVER in (7511, 7512)");
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 8", true);
        // Salary for the commercial month of 30 days less the 20 of vacation (CLT art. 64; Lei 605/1949
        // art. 7º §2º): 5,697.00 / 30 x 10 = 1,899.00, with the vacation's 3,798.00 the month's 5,697.00;
        // the vacation items of the month with their counterparts; the INSS of the month on 1,899.00 +
        // 5,064.00 = 6,963.00 is 776.33 by the table (121.575 + 115.3656 + 174.1716 + 2,608.73 x 14 % =
        // 776.3344), less the vacation's 510.47 already withheld: 265.86; FGTS 8 % of 1,899.00 = 151.92;
        // the vacation's IRRF of 22.92 shown apart, and the net vacation paid on 09/01 discounted; the net
        // 1,899.00 - 265.86 - 450.00 = 1,183.14 rounded up to 1,184 by 0.86.
        EXPECT_EQ(Itens(8, 202601), (std::vector<std::string>{"1|10|1899", "17|14|265.86", "19|1899|151.92",
                                                              "20|0|0.86", "40|0|450", "7511|0|3798", "7512|0|1266",
                                                              "7513|0|510.47", "7514|0|22.92", "7515|0|4530.61"}))
            << incidencia;
        // The month's INSS base is the days worked; the vacation's base and INSS stand beside it; the
        // month's IRRF base leaves the vacation out (1,899.00 less the simplified 607.20), and the
        // vacation's IRRF is its own.
        EXPECT_EQ(Cabecalho(8, 202601,
                            "BDBINSSFN, BDINSSFN, BDBINSSFEFOLFN, BDINSSFEFOLFN, BDBIRRFFN, BDIRRFFEFN, BDLIQUIDO"),
                  "1899|265.86|5064|510.47|1291.8|22.92|1184")
            << incidencia;
    }
    EXPECT_EQ(0, lista.CountErros()) << TextosDaLista(lista);
}

TEST_F(FolhaNormalFeriasTest, AVacationOverTwoMonthsIsCombinedWithEachMonthsPayroll) {
    // 20 days from 22/12/2025 to 10/01/2026, paid on 19/12/2025 at December's salary of 5,400.00: 10 days
    // in each month, 1,800.00 and a third of 600.00 each. The INSS of the whole vacation on 4,800.00 by the
    // table of 2025 (113.85 + 114.8292 + 167.634 + 609.17 x 14 % = 481.597), 481.60, is split by the months'
    // bases: 240.80 each; its IRRF (4,800.00 less the simplified 607.20 = 4,192.80; x 22.5 % - 675.49 =
    // 267.89) is withheld in December, the month of payment.
    FeriasDaLuciana("2025-12-22", "2026-01-10", "2025-12-19",
                    {{202512, 10, "1800", "600", "2400", "240.80", "4192.80", "267.89"},
                     {202601, 10, "1800", "600", "2400", "240.80", "0", "0"}});
    // December's salary is Luciana's own item that month (the company's comes with 2026).
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDANOFIMVSCOL, "
         "BDMESFIMVSCOL) values (1, 8, 1, 2025, 12, 2025, 12)");
    CalculaMesDemo(owner, lista, 202512, "BDCODCOL = 8", true);
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 8");
    struct Caso {
        int ref;
        std::vector<std::string> itens;
        std::string cabecalho;
    };
    const Caso casos[] = {
        // December: the commercial month of 30 days less the 10 of vacation (CLT art. 64), 5,400.00 / 30 x
        // 20 = 3,600.00; INSS on 3,600.00 + 2,400.00 = 6,000.00 by the table of 2025 (113.85 + 114.8292 +
        // 167.634 + 1,809.17 x 14 % = 649.597), 649.60, less 240.80: 408.80; the vacation's IRRF of 267.89
        // shown; the month's IRRF on 3,600.00 less the simplified 607.20 = 2,992.80: x 15 % - 394.16 = 54.76.
        {202512,
         {"1|20|3600", "17|14|408.8", "7511|0|1800", "7512|0|600", "7513|0|240.8", "7514|0|267.89", "7515|0|1891.31"},
         "3600|408.8|2400|240.8|2992.8|267.89"},
        // January: 30 less the 10 days of vacation, 5,697.00 / 30 x 20 = 3,798.00; INSS on 3,798.00 +
        // 2,400.00 = 6,198.00 by the table of 2026 (121.575 + 115.3656 + 174.1716 + 1,843.73 x 14 % =
        // 669.2344), 669.23, less 240.80: 428.43; no IRRF of the vacation this month.
        {202601,
         {"1|20|3798", "17|14|428.43", "7511|0|1800", "7512|0|600", "7513|0|240.8", "7515|0|2159.2"},
         "3798|428.43|2400|240.8|3190.8|0"},
    };
    for (const Caso &c : casos) {
        std::vector<std::string> itens;
        for (const std::string &l : Itens(8, c.ref)) {
            const std::string codigo = l.substr(0, l.find('|'));
            if (codigo == "1" || codigo == "17" || codigo.starts_with("75"))
                itens.push_back(l);
        }
        EXPECT_EQ(c.itens, itens) << c.ref;
        EXPECT_EQ(c.cabecalho, Cabecalho(8, c.ref,
                                         "BDBINSSFN, BDINSSFN, BDBINSSFEFOLFN, BDINSSFEFOLFN, BDBIRRFFN, "
                                         "BDIRRFFEFN"))
            << c.ref;
    }
    EXPECT_EQ(0, lista.CountErros()) << TextosDaLista(lista);
}

} // namespace
} // namespace folha::test
