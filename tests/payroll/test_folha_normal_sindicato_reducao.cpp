// The union's values by reference, the working-hours reduction agreements, the guarantee they leave at a
// dismissal, the health-plan dependants and the hour conversion, each read by a pay-item formula of the
// demo company's normal payroll and checked in the stored payslip.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class SindicatoReducaoTest : public DemoDatabaseTest {
protected:
    //! Calculates and stores 01/2026 for the employee, replacing what is stored.
    void Calcula(int prColaborador) {
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = " + std::to_string(prColaborador), true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    //! A pay item whose value is the formula, included for the employee from 01/2026.
    static void Verba(int prCodigo, int prColaborador, const std::string &prFormula) {
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             c + ", 'Verba " + c + "', 'Verba', '0.012.0.0', 45, '" + prFormula + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 202601, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, " + std::to_string(prColaborador) +
             ", " + c + ")");
    }
    //! The stored values of the employee's items of 01/2026, "code|value" in code order.
    static std::vector<std::string> Valores(int prColaborador, const std::string &prVerbas) {
        return LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDREFFN = 202601 "
                        "and BDCODCOL = " +
                        std::to_string(prColaborador) + " and BDCODVER in (" + prVerbas + ") order by BDCODVER");
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

// Ana Paula (1) belongs to union 2, whose register keeps a floor of 1,800.00. Its values by reference
// apply from their month on: before the first one the union states none.
TEST_F(SindicatoReducaoTest, UnionValuesApplyFromTheirReferenceOn) {
    Verba(901, 1, "pisosalsind");
    Verba(902, 1, "salmingarsind");
    Verba(903, 1, "baseadicst");
    Verba(904, 1, "peradicnotsind * 1000");
    struct Caso {
        std::vector<const char *> linhas; //!< union 2's rows: reference, floor, minimum, base, night
        std::vector<std::string> esperado;
    } casos[] = {
        // no values by reference: the registered floor only
        {{}, {"901|1800"}},
        // the row of 12/2025 is in force in January, the one of 02/2026 not yet
        {{"202512, 2100, 1900, 2500, 20", "202602, 2300, 2000, 2700, 25"},
         {"901|2100", "902|1900", "903|2500", "904|200"}},
        // a row without a floor keeps the registered one
        {{"202601, null, 1950, 0, 0"}, {"901|1800", "902|1950"}},
        // values from 02/2026 only: nothing in January
        {{"202602, 2300, 2000, 2700, 25"}, {}},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_BASE_TSINDTREF");
        for (const char *linha : c.linhas)
            Exec(std::string("insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDPISOSALST, BDSALMINGARST, "
                             "BDBASEADICST, BDPERADICNOTST) values (2, ") +
                 linha + ")");
        Calcula(1);
        EXPECT_EQ(Valores(1, "901, 902, 903, 904"), c.esperado) << c.linhas.size();
    }
}

// The union base is an incidence of its own for the insalubrity additional (code 4 on the contract).
TEST_F(SindicatoReducaoTest, TheUnionBaseIsTheBaseOfAnAdditionalOfThatIncidence) {
    Exec("insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDBASEADICST) values (2, 202512, 2500)");
    Exec("update QRH_EMP_TCOLCON set BDINCIDINSALUB = '4' where BDCODEMP = 1 and BDCODCOL = 1");
    Verba(905, 1, "baseadicins");
    Calcula(1);
    EXPECT_EQ(Valores(1, "905"), (std::vector<std::string>{"905|2500"}));
}

// Ana Paula earns 4,061.75 in January 2026. A 25 % reduction over the whole month pays its reduced salary
// of 2,887.50 with its reduced hours; one from 16/01 on counts the month by the calendar and weighs the
// 16 days under it against the 15 before it: (4,061.75 x 15 + 2,887.50 x 16) / 31 = 3,455.69.
TEST_F(SindicatoReducaoTest, AReductionAgreementProportionsTheSalaryAndTheHoursOfTheMonth) {
    Verba(911, 1, "salmes");
    Verba(912, 1, "percreducao");
    Verba(913, 1, "hormesreducao");
    Verba(914, 1, "salreducao");
    Verba(915, 1, "hordiareducao + horsemreducao");
    struct Caso {
        const char *inicio, *fim;
        std::vector<std::string> esperado;
    } casos[] = {
        {"2026-01-01", "2026-01-31", {"911|2887.5", "912|25", "913|165", "914|2887.5", "915|38.5"}},
        {"2026-01-16", "2026-02-28", {"911|3455.69", "912|25", "913|165", "914|2887.5", "915|38.5"}},
        // an agreement that ended in December leaves January whole
        {"2025-11-01", "2025-12-31", {"911|4061.75"}},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TREDUCAOCOL");
        Exec(std::string("insert into QRH_EMP_TREDUCAOCOL (BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, "
                         "BDPERCREDSAL, BDDIAREDSAL, BDMESREDSAL, BDSEMREDSAL, BDSALBASEREDUZIDO) values (1, 1, '") +
             c.inicio + "', '" + c.fim + "', 25, 5.5, 165, 33, 2887.50)");
        Calcula(1);
        EXPECT_EQ(Valores(1, "911, 912, 913, 914, 915"), c.esperado) << c.inicio;
    }
}

// Employee 20 is dismissed by the company, notified on 15/01/2026. A 60 % reduction of 60 days ended on
// 30/12/2025: 60 days of guarantee at the rate of 75, of which the 16 days to the notification are used
// up: 44. A 30 % reduction gives the rate of 50, a suspension its own days; a dismissal asked by the
// employee or for just cause gives none.
TEST_F(SindicatoReducaoTest, TheGuaranteeOfAReductionAgreementIsCountedAtTheDismissal) {
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATANOTIF) "
         "values (1, 20, '2026-01-15', 202601, '2026-01-15')");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDINICIATIVA) values (1, 20, 1)");
    Verba(921, 20, "diasestabilidadeRedSusp(50)");
    Verba(922, 20, "diasestabilidadeRedSusp(75)");
    Verba(923, 20, "diasestabilidadeRedSusp(100)");
    Verba(924, 20, "diasestabilidadeRedSusp(100, true)");
    struct Caso {
        const char *acordo, *preparacao;
        std::vector<std::string> esperado;
    } casos[] = {
        {"'2025-11-01', '2025-12-30', 60, 'FALSE', 60, 60", "BDINICIATIVA = 1, BDJUSTACAUSA = 'FALSE'", {"922|44"}},
        {"'2025-11-01', '2025-12-30', 30, 'FALSE', 60, 60", "BDINICIATIVA = 2, BDJUSTACAUSA = 'FALSE'", {"921|44"}},
        {"'2025-11-01', '2025-12-30', 0, 'TRUE', 60, 60", "BDINICIATIVA = 1, BDJUSTACAUSA = 'FALSE'", {"924|44"}},
        {"'2025-11-01', '2025-12-30', 60, 'FALSE', 60, 60", "BDINICIATIVA = 0, BDJUSTACAUSA = 'FALSE'", {}},
        {"'2025-11-01', '2025-12-30', 60, 'FALSE', 60, 60", "BDINICIATIVA = 1, BDJUSTACAUSA = 'TRUE'", {}},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TREDUCAOCOL");
        Exec(std::string("insert into QRH_EMP_TREDUCAOCOL (BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, "
                         "BDPERCREDSAL, BDSUSPENSAO, BDDIASREDSUSP, BDDIASACORDOINI) values (1, 20, ") +
             c.acordo + ")");
        Exec(std::string("update QRH_EMP_TRESCISAO_PREP set ") + c.preparacao +
             " where BDCODEMP = 1 and BDCODCOL = 20");
        Calcula(20);
        EXPECT_EQ(Valores(20, "921, 922, 923, 924"), c.esperado) << c.acordo << " " << c.preparacao;
    }
}

// Two of Ana Paula's three dependants are on her health plan, one of them from February only.
TEST_F(SindicatoReducaoTest, HealthPlanDependantsCountFromTheirMonth) {
    Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDREFDPN, BDPLANOSAUDEDPN) values "
         "(1, 1, 71, 'Dependente A', 202501, 'TRUE')");
    Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDREFDPN, BDPLANOSAUDEDPN) values "
         "(1, 1, 72, 'Dependente B', 202602, 'TRUE')");
    Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDREFDPN, BDPLANOSAUDEDPN) values "
         "(1, 1, 73, 'Dependente C', 202501, 'FALSE')");
    Verba(931, 1, "depsaude * 100");
    Calcula(1);
    EXPECT_EQ(Valores(1, "931"), (std::vector<std::string>{"931|100"}));
}

// hd2 turns hh.mm into decimal hours only where the company keeps references in hours.
TEST_F(SindicatoReducaoTest, HourConversionFollowsTheCompanysReferences) {
    Verba(941, 1, "hd2(7.30) * 100");
    for (const auto &[emHoras, esperado] :
         std::vector<std::pair<const char *, const char *>>{{"TRUE", "941|750"}, {"FALSE", "941|730"}}) {
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDREFHOREMP = '") + emHoras + "' where BDCODEMP = 1");
        Calcula(1);
        EXPECT_EQ(Valores(1, "941"), (std::vector<std::string>{esperado})) << emHoras;
    }
}

} // namespace
} // namespace folha::test
