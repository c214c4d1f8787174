// Due dates of the GPS: the 20th of the month after the competence, brought forward to the working day
// before it when the 20th is a Saturday, a Sunday or a holiday of the company's state or city.
#include "platform/jovcomp/uVencimentoImp.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace folha::test {
namespace {

// Company 1 in São Paulo (city 3550308), company 2 in Rio de Janeiro. Holidays: 20/04/2026 national
// (Tiradentes falls on the 21st; here the 20th is made one to move April's due date), 20/07/2026 of
// the state of São Paulo, 19/10/2026 and 20/10/2026 of the city of São Paulo.
class VencimentoImpTest : public DatabaseTest {
protected:
    VencimentoImpTest() {
        for (const char *sql : {
                 "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDUFEMP, BDCODMUNEMP) values (1, 'SP', 'SP', 3550308)",
                 "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDUFEMP, BDCODMUNEMP) values (2, 'RJ', 'RJ', 3304557)",
                 "insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER) values (1, '2026-04-20', 'Nacional')",
                 "insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF) values "
                 "(2, '2026-07-20', 'Estadual', 'SP')",
                 "insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF, BDCODMUN) values "
                 "(3, '2026-10-19', 'Municipal', 'SP', 3550308)",
                 "insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF, BDCODMUN) values "
                 "(4, '2026-10-20', 'Municipal', 'SP', 3550308)",
             })
            Exec(sql);
    }
};

TEST_F(VencimentoImpTest, TwentiethOfTheNextMonthOnAWorkingDay) {
    const struct {
        int empresa;
        TDateTime competencia;
        int vencimento; //!< YYYYMMDD
        const char *porque;
    } casos[] = {
        {1, TDateTime::EncodeDate(2026, 1, 1), 20260220, "a Friday"},
        {1, TDateTime::EncodeDate(2026, 1, 31), 20260220, "any day of the competence"},
        {1, TDateTime::EncodeDate(2026, 5, 1), 20260619, "Saturday 20/06: the Friday"},
        {1, TDateTime::EncodeDate(2026, 8, 1), 20260918, "Sunday 20/09: the Friday"},
        {1, TDateTime::EncodeDate(2026, 12, 1), 20270120, "December: January of the next year"},
        {1, TDateTime::EncodeDate(2026, 11, 1), 20261218, "13th salary as November: Sunday 20/12"},
        {1, TDateTime::EncodeDate(2026, 3, 1), 20260417, "national holiday on Monday 20/04: the Friday"},
        {2, TDateTime::EncodeDate(2026, 3, 1), 20260417, "a national holiday for every company"},
        {1, TDateTime::EncodeDate(2026, 6, 1), 20260717, "state holiday on Monday 20/07"},
        {2, TDateTime::EncodeDate(2026, 6, 1), 20260720, "another state's holiday does not count"},
        {1, TDateTime::EncodeDate(2026, 9, 1), 20261016, "city holidays on 19 and 20/10"},
        {2, TDateTime::EncodeDate(2026, 9, 1), 20261020, "another city's"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            TVencimentoImp::GetVencimento(nullptr, c.competencia, 6, 2100, nullptr, c.empresa, true, "").YYYYMMDD(),
            c.vencimento)
            << c.porque;
}

TEST_F(VencimentoImpTest, PostponedWhenNotBroughtForwardAndStateGiven) {
    // Saturday 20/06/2026 postponed to Monday 22/06; the state of São Paulo given for company 2.
    EXPECT_EQ(TVencimentoImp::GetVencimento(nullptr, TDateTime::EncodeDate(2026, 5, 1), 6, 2100, nullptr, 1, false, "")
                  .YYYYMMDD(),
              20260622);
    EXPECT_EQ(TVencimentoImp::GetVencimento(nullptr, TDateTime::EncodeDate(2026, 6, 1), 6, 2100, nullptr, 2, true, "SP")
                  .YYYYMMDD(),
              20260717);
}

} // namespace
} // namespace folha::test
