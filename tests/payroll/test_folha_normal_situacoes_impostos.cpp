// The INSS of a normal payroll of the demo company as the stored headers show it: a contributor's
// situation of integral INSS brings the GPS-base items into the base or leaves the month without INSS,
// and the vacation paid in the payroll keeps its own INSS figures.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class SituacoesImpostosTest : public DemoDatabaseTest {
protected:
    void Calcula() {
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 1", true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    //! An item of the launch sheet with its kind and incidences, launched for Ana Paula (1) in 01/2026.
    static void Lanca(int prCodigo, int prTipo, int prINSS, int prIR, bool prBaseGPS, const std::string &prValor) {
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDBASEGPSVER) values (" +
             c + ", 'Verba " + c + "', 'Verba', '0.060.0.0', 63, 'soplanilha(" + c + ")', '" +
             (prBaseGPS ? "TRUE" : "FALSE") + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 201901, " + std::to_string(prTipo) + ", 0, " + std::to_string(prINSS) + ", " +
             std::to_string(prIR) + ", 0, 'FALSE', 'FALSE', 0)");
        Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
             "BDREFLANC, BDVALLANC) values (1, 1, " +
             c + ", " + c + ", 202601, '2026-01-28', 0, " + prValor + ")");
    }
    //! A situation kind with its integral-INSS flag and one situation of Ana Paula (1) of that kind.
    static void Situacao(const std::string &prInssInt, const std::string &prIni, const std::string &prFim) {
        Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO, "
             "BDINSSINTSIT) values (90, 'Situação 90', 12, 'TRUE', 0, '" +
             prInssInt + "')");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 1, 90, "
             "'" +
             prIni + "', " + prFim + ")");
    }
    static std::string Cabecalho(const std::string &prColunas) {
        const auto l = LinhasDe("select " + prColunas +
                                " from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601");
        return l.empty() ? "" : l.front();
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

// Ana Paula (1) as class 2 with a bonus of 1,000.00 that has no INSS incidence but is a GPS base: a
// situation of integral INSS within the month brings it into the INSS base; one that began before the
// month and goes past it leaves the month without INSS; a situation without the flag changes nothing.
TEST_F(SituacoesImpostosTest, ASituationOfIntegralINSSTakesTheGPSBaseItems) {
    Exec("update QRH_EMP_TCOLCON set BDCLASSECOL = 2 where BDCODEMP = 1 and BDCODCOL = 1");
    Lanca(952, 0, 0, 0, true, "1000.00");
    Situacao("FALSE", "2026-01-12", "'2026-01-13'");
    Calcula();
    const std::string semSituacao = Cabecalho("BDBINSSFN");
    const std::string inssSemSituacao = Cabecalho("BDINSSFN");
    ASSERT_NE(inssSemSituacao, "0");

    Exec("update QRH_BASE_TPREPSIT set BDINSSINTSIT = 'TRUE' where BDCODSIT = 90");
    Calcula();
    EXPECT_EQ(*Currency::Parse(Cabecalho("BDBINSSFN")) - *Currency::Parse(semSituacao), Currency::FromUnits(1000));
    EXPECT_NE(Cabecalho("BDINSSFN"), "0");

    Exec("update QRH_EMP_TSITCOL set BDDATAINISIT = '2025-12-20', BDDATAFIMSIT = '2026-02-10'");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN"), "0");
}

// Ana Paula (1) is paid 1,000.00 of vacation in the payroll (class 0.100) with its INSS of 80.00
// deducted apart (class 9.010.0.2): the month's INSS base leaves the vacation out and the stored
// vacation figures are those items.
TEST_F(SituacoesImpostosTest, TheVacationPaidInThePayrollHasItsOwnINSSFigures) {
    Calcula();
    const std::string semFerias = Cabecalho("BDBINSSFN, BDBINSSFEFOLFN, BDINSSFEFOLFN");
    Lanca(953, 0, 1, 1, false, "1000.00");
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '0.100.0.0' where BDCODVER = 953");
    Lanca(954, 1, 0, 1, false, "80.00");
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '9.010.0.2' where BDCODVER = 954");
    Calcula();
    EXPECT_EQ(semFerias.substr(semFerias.find('|')), "|0|0");
    EXPECT_EQ(Cabecalho("BDBINSSFN, BDBINSSFEFOLFN, BDINSSFEFOLFN"),
              semFerias.substr(0, semFerias.find('|')) + "|1000|80");
}

} // namespace
} // namespace folha::test
