// The demo company against the legal tables: its contracts pay at least the minimum wage of the month.
#include "foundation/uSalMinDBMGR.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha {
namespace {

using namespace currency_literals;

class DemoContractsTest : public test::DemoDatabaseTest {
protected:
    std::unique_ptr<TRHCOLAB_CONTR> Seleciona(int ref) {
        auto c = std::make_unique<TRHCOLAB_CONTR>(nullptr);
        c->Select_Calc(nullptr, ref, "BDCODEMP = 1", "", nullptr, TParCalculo{}, TDateTime(), TDateTime());
        return c;
    }
};

TEST_F(DemoContractsTest, PayAtLeastTheMinimumWageOfTheirMonth) {
    // The demo calculates 01/2025: every contract active then pays at least the minimum wage of the
    // month, by the hour for hourly, intermittent and part-time contracts.
    const int ref = 202501;
    std::unique_ptr<TSalMinMGR> salmin(TSalMinMGR::CreateMgr(nullptr, false));
    salmin->Select_Calc(ref);
    const Currency minimo = salmin->GetSalarioMinimo(ref);
    ASSERT_EQ(minimo, 1518.00_brl);
    const Currency minimo_hora = minimo / int64_t(220);
    auto c = Seleciona(ref);
    ASSERT_GT(c->RecordCount(), 20);
    for (c->First(); !c->Eof(); c->Next()) {
        const Currency sal = c->GetSalario();
        const Currency horas = c->GetHorasMensais();
        switch (c->GetTipoColaborador()) {
        case 2:
        case 4:
            EXPECT_GE(sal, minimo_hora) << c->GetCODCOL();
            break;
        default: {
            const Currency mensal = c->GetSalarioMensal();
            // A part-time contract is owed the minimum wage for its hours.
            const Currency devido = horas > Currency() && horas < 220.00_brl ? minimo * horas / 220.00_brl : minimo;
            EXPECT_GE(mensal, devido) << c->GetCODCOL();
        }
        }
    }
}

} // namespace
} // namespace folha
