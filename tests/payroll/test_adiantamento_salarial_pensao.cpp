// The alimony of a salary advance, per beneficiary: the calculation's detail lines (one per dependant of
// each alimony item, "Dependente: " and the name) and the stored rows of each beneficiary. Calculated on
// the demo company for Ricardo (30), whose children receive 20 % and 10 % of the advance.
#include "payroll/other/advance/uAdSalarioDBMGR.h"
#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class AdiantamentoPensaoTest : public DemoDatabaseTest {
protected:
    AdiantamentoPensaoTest() {
        // The advance's alimony item and the two beneficiaries' shares of the advance (type 2).
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (126, "
             "'Pensão alimentícia no adiantamento', 'Pensão adiant.', '2.001.1.0', 126)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (126, 202601, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
        for (const char *dep : {"1, 126, 2, 20", "2, 126, 2, 10"})
            Exec(std::string("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, "
                             "BDPERCDEPP, BDFORMVALDEPP, BDREFINIDEPP) values (1, 30, ") +
                 dep + ", '(totpro - totdes) * rf(126) / 100', 202601)");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

// Ricardo's salary of 01/2026, 6,000.00 + 5.5 % = 6,330.00; 40 % = 2,532.00; Helena 20 % of it = 506.40,
// Otávio 10 % = 253.20; net 2,532.00 - 759.60 = 1,772.40.
TEST_F(AdiantamentoPensaoTest, EachBeneficiaryHasADetailLineAndAStoredRow) {
    std::unique_ptr<TCalculo_AdiantamentoSalario> c(TCalculo::Create<TCalculo_AdiantamentoSalario>(&owner));
    const TDateTime data = TDateTime::EncodeDate(2026, 1, 15);
    c->SetDataAd(data);
    c->SetDataAdAmericano(DataAmericana(data));
    c->SetFormaAd(TTipoAdSal::tas_Percentual);
    c->SetValorAd(Currency::FromUnits(40));
    c->SetInconsistencia(&lista);
    c->pGravaCalculo(true);
    TParCalculo filtro;
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 30", nullptr, filtro, TDateTime::EncodeDate(2026, 1, 1),
                  TDateTime::EncodeDate(2026, 1, 31));
    ExecutaCalculoGeral(*c, 50);
    ASSERT_TRUE(c->FDAODetalhe);
    const std::vector<std::string> detalhe =
        LinhasDe(*c->FDAODetalhe, {"BDITEM", "BDORDEM", "BDCODCOL", "BDREFFN", "BDCODVER", "BDCLAVER", "BDTIPOCODVER",
                                   "BDVALV", "BDDETALHE", "BDTIPODET"});
    c->FreeCalc();
    const std::vector<std::string> esperado = {
        "1|1|30|202601|126|2.001.1.0|1|506.4|Dependente: Helena Pinto|6",
        "2|2|30|202601|126|2.001.1.0|1|253.2|Dependente: Otávio Pinto|6",
    };
    EXPECT_EQ(detalhe, esperado);
    EXPECT_EQ(LinhasDe("select BDCODDPN || ' ' || BDVALPEND from QRHF_EMP_TADSALPENSAO_DEP where BDCODCOL = 30 "
                       "and BDDATAAD = '2026-01-15' order by BDCODDPN"),
              (std::vector<std::string>{"1 506.4000", "2 253.2000"}));
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_TADSAL where BDCODCOL = 30 and BDDATAAD = '2026-01-15'"),
              (std::vector<std::string>{"1772.4"}));
}

} // namespace
} // namespace folha::test
