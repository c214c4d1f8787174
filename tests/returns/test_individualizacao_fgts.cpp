// The FGTS individualisation on stored payrolls. The FGTS of a month is 8 % of the remuneration
// (Lei 8.036/1990, art. 15), 2 % for an apprentice (art. 15, § 7); the guide takes the sum of the bases at
// each rate cut to two decimals, while each payroll rounded its employee's FGTS. Each test stores payrolls
// with their FGTS postings, runs the individualisation and reads the stored rows and entries back.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "returns/fgts/uIndSefip.h"
#include "returns/fgts/uIndividualizaFGTSDBMGR.h"
#include "returns/fgts/uIndividualizacaoFGTS.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

using namespace currency_literals;

constexpr int kRef = 202601;

std::string S(int n) { return std::to_string(n); }
std::string M(Currency v) { return v.ToString(4); }

//! The law's FGTS of a base: the rate of the base in cents, the fraction of a cent cut off.
Currency FGTSDaLei(Currency prBase, int prPercentual) {
    const int64_t centavos = prBase.Raw() / 100; // the bases are whole cents
    return Currency::FromRaw(centavos * prPercentual / 100 * 100);
}

Currency Valor(const std::string &sql) {
    const auto r = ConexaoAtual()->Query(sql).rows;
    return r.empty() || r[0][0].IsNull() ? Currency() : r[0][0].AsCurrency();
}

int Conta(const std::string &sql) { return ConexaoAtual()->Query(sql).rows.at(0).at(0).AsInteger(); }

class IndividualizacaoFGTSTest : public DatabaseTest {
protected:
    void Empresa(int e, const std::string &cnpj = "11.111.111/0001-11") {
        Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (" + S(e) + ", 'Empresa " + S(e) + "', '" +
             cnpj + "')");
    }
    //! An employee at the rate, with a PIS that orders him in the selection by his code.
    void Colaborador(int e, int c, const std::string &perc = "8") {
        Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDPERCFGTSCOL, BDPISCOL) "
             "values (" +
             S(e) + ", " + S(c) + ", 'Colaborador " + S(c) + "', '2020-01-01', " + perc + ", '" + S(10000 + c) + "')");
    }
    //! The FGTS entry of a posting: debit the FGTS expense, credit the FGTS payable, both the value.
    int Lancamento(int e, Currency v) {
        const int chave = ++chave_;
        Exec("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDCONTADEBITO, BDCONTACREDITO, BDDEBITO, BDCREDITO, "
             "BDVALOR) values (" +
             S(chave) + ", " + S(e) + ", '3.1.2.01', '2.1.3.01', " + M(v) + ", " + M(v) + ", " + M(v) + ")");
        return chave;
    }
    //! The employee's normal payroll of the month with its FGTS posting.
    void FolhaNormal(int e, int c, Currency bFN, Currency vFN, Currency b13 = {}, Currency v13 = {}, Currency bFE = {},
                     Currency vFE = {}) {
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN, BDBFGTS13FN, "
             "BDFGTS13FN, BDBFGTSFEFN, BDFGTSFEFN) values (" +
             S(e) + ", " + S(c) + ", " + S(kRef) + ", " + M(bFN) + ", " + M(vFN) + ", " + M(b13) + ", " + M(v13) +
             ", " + M(bFE) + ", " + M(vFE) + ")");
        if (!vFN.IsZero())
            Exec("insert into TOL_QRHF_EMP_TFGTS_FN (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN, BDFORMULA) "
                 "values (" +
                 S(Lancamento(e, vFN)) + ", " + S(e) + ", " + S(c) + ", " + S(kRef) + ", 'FGTSFNSEFIP')");
    }
    //! A share of the employee's payroll at a taker's work (cost centre 1), with its FGTS posting.
    void Parcela(int e, int c, int ordem, int tomador, Currency b, Currency v) {
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODCENTRO, BDCODTPCC, "
             "BDDATAENTRADA) values (" +
             S(e) + ", " + S(c) + ", " + S(kRef) + ", " + S(ordem) + ", 1, " + S(tomador) + ", '2026-01-01')");
        Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDBFGTSFT, BDFGTSFT) "
             "values (" +
             S(e) + ", " + S(c) + ", " + S(kRef) + ", " + S(ordem) + ", " + M(b) + ", " + M(v) + ")");
        Exec("insert into TOL_QRHF_EMP_TFGTS_FT (BDCHAVE, BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODEMPSUC, "
             "BDFORMULA) values (" +
             S(Lancamento(e, v)) + ", " + S(e) + ", " + S(c) + ", " + S(kRef) + ", " + S(ordem) + ", " + S(e) +
             ", 'FGTSFNSEFIP')");
    }
    void Tomador(int tomador, const std::string &cnpj) {
        Exec("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM) values (1, " + S(tomador) + ", '" +
             cnpj + "')");
    }
    void Adiantamento13(int e, int c, Currency b, Currency v) {
        Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDBASEFGTSA13, BDFGTSA13) values (" + S(e) +
             ", " + S(c) + ", " + S(kRef) + ", " + M(b) + ", " + M(v) + ")");
    }
    void Decimo13(int e, int c, Currency b, Currency v) {
        Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBASEFGTS13, BDFGTS13) values (" + S(e) +
             ", " + S(c) + ", " + S(kRef) + ", " + M(b) + ", " + M(v) + ")");
    }
    void Rescisao(int e, int c, int ref, int grrf, bool fgtsMesAnterior) {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCALCFGTSMESANT) "
             "values (" +
             S(e) + ", " + S(c) + ", '" + S(ref / 100) + "-" + S(ref % 100) + "-10', " + S(ref) + ", '" +
             (fgtsMesAnterior ? "TRUE" : "FALSE") + "')");
        Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDGRRF) values (" + S(e) + ", " + S(c) + ", " +
             S(grrf) + ")");
    }

    TResultadoIndividualizacaoFGTS Individualiza(std::vector<int> empresas = {1}) {
        return TIndividualizacaoFGTS::Executa(kRef, empresas);
    }

    Currency FN(int c, int e = 1) {
        return Valor("select BDFGTSFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) +
                     " and BDREFFN = " + S(kRef));
    }
    Currency FT(int c, int ordem) {
        return Valor("select BDFGTSFT from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = " + S(c) +
                     " and BDORDEM = " + S(ordem));
    }
    //! Every FGTS entry balances and carries what its payroll or share now stores.
    void ConfereLancamentos() {
        EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDDEBITO <> BDCREDITO"), 0);
        EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FN L join QSUC_EMPRESAS_TLAN T on (T.BDCHAVE = "
                        "L.BDCHAVE) join QRHF_EMP_TFOLHANORMAL F on (F.BDCODEMP = L.BDCODEMP and F.BDCODCOL = "
                        "L.BDCODCOL and F.BDREFFN = L.BDREFFN) where T.BDVALOR <> F.BDFGTSFN"),
                  0);
        EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FT L join QSUC_EMPRESAS_TLAN T on (T.BDCHAVE = "
                        "L.BDCHAVE) join QRHF_EMP_TFOLHATOMADOR F on (F.BDCODEMP = L.BDCODEMP and F.BDCODCOL = "
                        "L.BDCODCOL and F.BDREFTOMADOR = L.BDREFTOMADOR and F.BDORDEM = L.BDORDEM) where T.BDVALOR "
                        "<> F.BDFGTSFT"),
                  0);
    }

    int chave_ = 0;
};

TEST_F(IndividualizacaoFGTSTest, EachRatesStoredFGTSAddsUpToTheCutOfItsBases) {
    // 8 %: 1,234.56 gives 98.7648 (stored 98.76), 1,000.07 gives 80.0056 (stored rounded 80.01), 2,000.09
    // gives 160.0072 (stored 160.01): 338.78 stored. The guide: 4,234.72 x 8 % = 338.7776, cut 338.77.
    // 2 % (apprentices): 1,518.37 gives 30.3674 (stored 30.37), 1,000.25 gives 20.005 (stored 20.01): 50.38
    // stored; the guide: 2,518.62 x 2 % = 50.3724, cut 50.37.
    Empresa(1);
    const std::map<int, Currency> base8{{1, 1234.56_brl}, {2, 1000.07_brl}, {3, 2000.09_brl}};
    const std::map<int, Currency> base2{{4, 1518.37_brl}, {5, 1000.25_brl}};
    FolhaNormal(1, 1, 1234.56_brl, 98.76_brl);
    FolhaNormal(1, 2, 1000.07_brl, 80.01_brl);
    FolhaNormal(1, 3, 2000.09_brl, 160.01_brl);
    FolhaNormal(1, 4, 1518.37_brl, 30.37_brl);
    FolhaNormal(1, 5, 1000.25_brl, 20.01_brl);
    for (int c : {1, 2, 3})
        Colaborador(1, c);
    for (int c : {4, 5})
        Colaborador(1, c, "2");
    const TResultadoIndividualizacaoFGTS r = Individualiza();

    for (const auto &[rate, bases] : {std::pair{8, base8}, std::pair{2, base2}}) {
        Currency total, stored;
        for (const auto &[c, b] : bases) {
            total += b;
            stored += FN(c);
            // Each employee ends at his own cut or one cent above it.
            EXPECT_GE(FN(c), FGTSDaLei(b, rate)) << c;
            EXPECT_LE(FN(c), FGTSDaLei(b, rate) + 0.01_brl) << c;
        }
        EXPECT_EQ(stored, FGTSDaLei(total, rate)) << rate << " %";
    }
    EXPECT_EQ(FGTSDaLei(4234.72_brl, 8), 338.77_brl);
    EXPECT_EQ(FGTSDaLei(2518.62_brl, 2), 50.37_brl);
    // The rounded-up values come down to the cut, and the cent the guide still lacks goes to the first
    // employee of each rate: 98.76 + 0.01, 80.00, 160.00; 30.36 + 0.01, 20.00.
    EXPECT_EQ(FN(1), 98.77_brl);
    EXPECT_EQ(FN(2), 80.00_brl);
    EXPECT_EQ(FN(3), 160.00_brl);
    EXPECT_EQ(FN(4), 30.37_brl);
    EXPECT_EQ(FN(5), 20.00_brl);
    ConfereLancamentos();

    ASSERT_EQ(r.Empresas.size(), 1u);
    const TEmpresaIndividualizada &e = r.Empresas[0];
    EXPECT_EQ(e.CodigoRecolhimento, 115);
    ASSERT_EQ(e.Percentuais.size(), 2u);
    for (const TTotalPercentualFGTS &t : e.Percentuais) {
        EXPECT_EQ(t.FGTSDepois, t.FGTSCalculado);
        EXPECT_EQ(t.FGTSAntes, t.Percentual == 8.0_brl ? 338.78_brl : 50.38_brl);
    }
    // Employee 4 keeps his 30.37 (taken to 30.36 and given the cent back): 2, 3 (corrected), 1 (given the
    // cent) and 5 changed, in the order their records were made.
    std::vector<int> alterados;
    for (const TFGTSColaborador &c : e.Colaboradores)
        alterados.push_back(c.CodCol);
    EXPECT_EQ(alterados, (std::vector<int>{2, 3, 1, 5}));

    // Run again, a corrected company has nothing left to change.
    const TResultadoIndividualizacaoFGTS outra = Individualiza();
    EXPECT_TRUE(outra.Empresas.at(0).Colaboradores.empty());
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 1);
}

TEST_F(IndividualizacaoFGTSTest, NothingIsWrittenWhenThePayrollsAlreadyAddUp) {
    // 1,000.00 x 8 % = 80.00 and 2,500.00 x 8 % = 200.00: no cent to move.
    Empresa(1);
    Colaborador(1, 1);
    Colaborador(1, 2);
    FolhaNormal(1, 1, 1000.00_brl, 80.00_brl);
    FolhaNormal(1, 2, 2500.00_brl, 200.00_brl);
    const TResultadoIndividualizacaoFGTS r = Individualiza();
    EXPECT_TRUE(r.Empresas.at(0).Colaboradores.empty());
    EXPECT_EQ(FN(1), 80.00_brl);
    EXPECT_EQ(FN(2), 200.00_brl);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

// One employee's kinds against their own cuts, each case a company of its own.
TEST_F(IndividualizacaoFGTSTest, EachKindAgainstItsOwnCut) {
    struct Caso {
        const char *nome;
        Currency bFN, vFN, b13, v13, bFE, vFE, bA13, vA13, bS13, vS13;
        Currency eFN, e13, eFE, eA13, eS13; //!< what the payrolls store after
    };
    const Caso casos[] = {
        // FN 1,000.07 x 8 % = 80.0056 stored 80.01, 13th 100.09 x 8 % = 8.0072 stored 8.01. The whole
        // 1,100.16 x 8 % = 88.0128, cut 88.01: the 13th takes its cut 8.00, the payroll keeps 80.01 above.
        {"payroll above its cut kept, 13th to its cut",
         1000.07_brl,
         80.01_brl,
         {},
         {},
         {},
         {},
         {},
         {},
         100.09_brl,
         8.01_brl,
         80.01_brl,
         {},
         {},
         {},
         8.00_brl},
        // The termination's 13th 1,000.07 stored 80.01 above its cut 80.00 is kept; the advance 100.09
        // stored 7.99 is raised to its cut 8.00: 88.01, the cut of 1,100.16 x 8 %.
        {"termination 13th above its cut kept, advance raised to its cut",
         {},
         {},
         1000.07_brl,
         80.01_brl,
         {},
         {},
         100.09_brl,
         7.99_brl,
         {},
         {},
         {},
         80.01_brl,
         {},
         8.00_brl,
         {}},
        // Payroll 1,000.07 (80.0056, stored 80.01) and vacation 500.07 (40.0056, stored 40.01): the vacation
        // takes its cut 40.00, and 80.01 + 40.00 = 120.01 is the cut of 1,500.14 x 8 % = 120.0112.
        {"vacation to its cut",
         1000.07_brl,
         80.01_brl,
         {},
         {},
         500.07_brl,
         40.01_brl,
         {},
         {},
         {},
         {},
         80.01_brl,
         {},
         40.00_brl,
         {},
         {}},
        // Payroll alone 1,000.07 stored 80.01: one cent over its cut 80.00 comes off.
        {"a payroll rounded up comes down to its cut",
         1000.07_brl,
         80.01_brl,
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         80.00_brl,
         {},
         {},
         {},
         {}},
        // Payroll 1,000.07 (80.0056) and termination 13th 500.07 (40.0056) both stored rounded up: 120.02
        // against the cut of 1,500.14 x 8 % = 120.01; the 13th gives the cent before the payroll.
        {"the termination 13th gives the cent before the payroll",
         1000.07_brl,
         80.01_brl,
         500.07_brl,
         40.01_brl,
         {},
         {},
         {},
         {},
         {},
         {},
         80.01_brl,
         40.00_brl,
         {},
         {},
         {}},
    };
    int e = 0;
    for (const Caso &k : casos) {
        ++e;
        Empresa(e);
        Colaborador(e, 1);
        if (!k.vFN.IsZero() || !k.v13.IsZero() || !k.vFE.IsZero())
            FolhaNormal(e, 1, k.bFN, k.vFN, k.b13, k.v13, k.bFE, k.vFE);
        if (!k.vA13.IsZero())
            Adiantamento13(e, 1, k.bA13, k.vA13);
        if (!k.vS13.IsZero())
            Decimo13(e, 1, k.bS13, k.vS13);
        Individualiza({e});
        const std::string chave = " where BDCODEMP = " + S(e) + " and BDCODCOL = 1";
        EXPECT_EQ(FN(1, e), k.eFN) << k.nome;
        EXPECT_EQ(Valor("select BDFGTS13FN from QRHF_EMP_TFOLHANORMAL" + chave), k.e13) << k.nome;
        EXPECT_EQ(Valor("select BDFGTSFEFN from QRHF_EMP_TFOLHANORMAL" + chave), k.eFE) << k.nome;
        EXPECT_EQ(Valor("select BDFGTSA13 from QRHF_EMP_TA13SAL" + chave), k.eA13) << k.nome;
        EXPECT_EQ(Valor("select BDFGTS13 from QRHF_EMP_T13SAL" + chave), k.eS13) << k.nome;
        // The whole stays at the cut of the employee's bases.
        const Currency bases = k.bFN + k.b13 + k.bFE + k.bA13 + k.bS13;
        EXPECT_EQ(k.eFN + k.e13 + k.eFE + k.eA13 + k.eS13, FGTSDaLei(bases, 8)) << k.nome;
    }
    ConfereLancamentos();
}

// Four employees at 8 % at the works of two takers: 1,000.03, 1,000.03 at taker 41 (2,000.06 x 8 % =
// 160.0048, which rounds to 160.00: nothing due there) and 1,000.03, 1,000.04 at taker 42 (2,000.07 x 8 %
// = 160.0056, rounding to 160.01). Each stored 80.00 (80.0024, 80.0032). The guide: 4,000.13 x 8 % =
// 320.0104, cut 320.01: one cent due.
TEST_F(IndividualizacaoFGTSTest, WithTwoTakersTheCentGoesToTheTakerWhoseRoundingDueIt) {
    struct Caso {
        int tomadorDos2Primeiros;
        int recebe; //!< the employee given the cent
    };
    // With one taker for all, the first employee gets it; with two, the first of taker 42.
    for (const Caso k : {Caso{42, 1}, Caso{41, 3}}) {
        SCOPED_TRACE(k.tomadorDos2Primeiros);
        Exec("delete from TOL_QRHF_EMP_TFGTS_FT");
        Exec("delete from QSUC_EMPRESAS_TLAN");
        Exec("delete from QRHF_EMP_TFOLHATOMADOR");
        Exec("delete from QRHF_EMP_TPREPFN");
        Exec("delete from QRH_EMP_TCOLCON");
        Exec("delete from QRH_BASE_TCUSTOM");
        Exec("delete from TEMPRESAS");
        Empresa(1);
        Tomador(41, "22.222.222/0001-22");
        Tomador(42, "22.222.222/0001-22");
        const Currency bases[] = {1000.03_brl, 1000.03_brl, 1000.03_brl, 1000.04_brl};
        for (int c = 1; c <= 4; ++c) {
            Colaborador(1, c);
            Parcela(1, c, 1, c <= 2 ? k.tomadorDos2Primeiros : 42, bases[c - 1], 80.00_brl);
        }
        Individualiza();
        Currency total;
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(FT(c, 1), c == k.recebe ? 80.01_brl : 80.00_brl) << c;
            total += FT(c, 1);
        }
        EXPECT_EQ(total, FGTSDaLei(4000.13_brl, 8));
        ConfereLancamentos();
    }
}

// An employee whose termination's FGTS goes through the GRRF is neither corrected nor given cents: his
// 1,000.07 stored 80.01 (80.0056 rounded) stays, beside an employee at 1,000.00 x 8 % = 80.00. Otherwise
// his 80.01 comes down to the cut of 2,000.07 x 8 % = 160.0056, 160.00 for both.
TEST_F(IndividualizacaoFGTSTest, TerminationsThatGoThroughTheGRRFAreLeftAlone) {
    struct Caso {
        const char *nome;
        int ref, grrf;
        bool mesAnterior;
        Currency fica;
    };
    const Caso casos[] = {
        {"in the month, GRRF issued", kRef, 1, false, 80.01_brl},
        {"in the month, SEFIP export issued in GRRF", kRef, 2, false, 80.01_brl},
        {"next month, with the month before's FGTS", 202602, 1, true, 80.01_brl},
        {"next month, without the month before's FGTS", 202602, 2, false, 80.00_brl},
        {"in the month, by SEFIP", kRef, 0, false, 80.00_brl},
    };
    int e = 0;
    for (const Caso &k : casos) {
        ++e;
        Empresa(e);
        Colaborador(e, 1);
        Colaborador(e, 2);
        FolhaNormal(e, 1, 1000.07_brl, 80.01_brl);
        FolhaNormal(e, 2, 1000.00_brl, 80.00_brl);
        Rescisao(e, 1, k.ref, k.grrf, k.mesAnterior);
        Individualiza({e});
        EXPECT_EQ(FN(1, e), k.fica) << k.nome;
        EXPECT_EQ(FN(2, e), 80.00_brl) << k.nome;
    }
    ConfereLancamentos();
}

// Three employees with only a 13th salary of 100.09 (8.0072, each stored at its cut 8.00) and, last in the
// selection, one with a payroll of 1,000.00 (80.00): 1,300.27 x 8 % = 104.0216, cut 104.02, two cents
// due. Only the payroll employee can take cents, one in the walk: the other goes to him as the rest, unless
// the last employee of the selection is a termination that goes through the GRRF.
TEST_F(IndividualizacaoFGTSTest, TheRestGoesToTheLastPayrollOfTheRate) {
    for (const bool ultimaGRRF : {false, true}) {
        SCOPED_TRACE(ultimaGRRF);
        const int e = ultimaGRRF ? 2 : 1;
        Empresa(e);
        for (int c = 1; c <= 3; ++c) {
            Colaborador(e, c);
            Decimo13(e, c, 100.09_brl, 8.00_brl);
        }
        Colaborador(e, 4);
        FolhaNormal(e, 4, 1000.00_brl, 80.00_brl);
        if (ultimaGRRF) {
            Colaborador(e, 5);
            FolhaNormal(e, 5, 1000.07_brl, 80.01_brl);
            Rescisao(e, 5, kRef, 1, false);
        }
        Individualiza({e});
        EXPECT_EQ(FGTSDaLei(1300.27_brl, 8), 104.02_brl);
        // 3 x 8.00 + 80.02 = 104.02; with the rest unplaced 80.01, a cent short.
        EXPECT_EQ(FN(4, e), ultimaGRRF ? 80.01_brl : 80.02_brl);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(
                Valor("select BDFGTS13 from QRHF_EMP_T13SAL where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c)),
                8.00_brl);
        if (ultimaGRRF) {
            EXPECT_EQ(FN(5, e), 80.01_brl);
        }
    }
}

TEST_F(IndividualizacaoFGTSTest, TheAuditEntryListsTheEmployeesWithTheirWrittenValues) {
    // 1,000.07 and 2,000.09 stored rounded up (80.01, 160.01) come down to their cuts 80.00 and 160.00;
    // the guide's 4,000.16 x 8 % = 320.0128 is 320.01, so the first of the walk, at 1,000.00 (80.00), gets
    // the cent. The entry lists the employees as their records were made: the corrections, then the cent.
    Empresa(1);
    for (int c = 1; c <= 3; ++c)
        Colaborador(1, c);
    FolhaNormal(1, 1, 1000.00_brl, 80.00_brl);
    FolhaNormal(1, 2, 1000.07_brl, 80.01_brl);
    FolhaNormal(1, 3, 2000.09_brl, 160.01_brl);
    Individualiza();
    EXPECT_EQ(FGTSDaLei(4000.16_brl, 8), 320.01_brl);
    EXPECT_EQ(FN(1) + FN(2) + FN(3), 320.01_brl);
    EXPECT_EQ(LinhasDe("select BDTABELA, BDTIPOACAO, BDCAMPO, BDVALOR, BDACAO from TLOG_EVENTOS"),
              (std::vector<std::string>{"QRHF_EMP_TFOLHANORMAL|4|BDCODEMP|1|Colaborador(es): 2 [FGTS = 80,00], 3 "
                                        "[FGTS = 160,00], 1 [FGTS = 80,01]\nCompetência: 01/2026"}));
    ConfereLancamentos();
}

TEST_F(IndividualizacaoFGTSTest, ACompanyIsWrittenWholeOrNotAtAll) {
    // Company 2's payroll refuses the update: company 1 is corrected, company 2 keeps every value and
    // writes no audit entry, and the failure reaches the caller.
    for (int e : {1, 2}) {
        Empresa(e);
        Colaborador(e, 1);
        Colaborador(e, 2);
        FolhaNormal(e, 1, 1000.07_brl, 80.01_brl);
        FolhaNormal(e, 2, 2000.09_brl, 160.01_brl);
    }
    Exec("create exception E_TESTE_FGTS 'folha bloqueada'");
    Exec("create trigger T_TESTE_FGTS for QRHF_EMP_TFOLHANORMAL before update as begin if (new.BDCODEMP = 2 and "
         "new.BDCODCOL = 2) then exception E_TESTE_FGTS; end");
    EXPECT_THROW(Individualiza({1, 2}), EDatabaseError);
    // 3,000.16 x 8 % = 240.0128, cut 240.01: 80.01 + 160.00 in company 1.
    EXPECT_EQ(FN(1, 1) + FN(2, 1), FGTSDaLei(3000.16_brl, 8));
    EXPECT_EQ(FN(1, 2), 80.01_brl);
    EXPECT_EQ(FN(2, 2), 160.01_brl);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDVALOR = '2'"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDVALOR = '1'"), 1);
    ConfereLancamentos();
}

TEST_F(IndividualizacaoFGTSTest, TheEngineTakesOneCompanyAtATimeAndShowsItsProgress) {
    // Two companies of two employees each: 1,000.07 stored 80.01 comes down to 80.00, 1,000.00 stays 80.00
    // (2,000.07 x 8 % = 160.0056, cut 160.00).
    for (int e : {1, 2}) {
        Empresa(e);
        Colaborador(e, 1);
        Colaborador(e, 2);
        FolhaNormal(e, 1, 1000.07_brl, 80.01_brl);
        FolhaNormal(e, 2, 1000.00_brl, 80.00_brl);
    }
    std::unique_ptr<TIndividualizaFGTSMGR> m(TIndividualizaFGTSMGR::CreateMgr(nullptr));
    m->SelectProcessoWithCount("", kRef);
    ASSERT_EQ(m->Count(), 4);
    TIndSefip engine(nullptr, m.get(), kRef);
    TfrStatusProcesso status;
    std::vector<std::string> rotulos;
    status.AoAlterar = [&](const TfrStatusProcesso &s) {
        if (rotulos.empty() || rotulos.back() != s.LabelPrincipal())
            rotulos.push_back(s.LabelPrincipal());
    };
    TfrStatusProcesso *frame = &status;
    m->First();
    engine.Individualiza(frame, 0);
    // Company 1 done, company 2 untouched yet, the cursor on its first row.
    EXPECT_EQ(FN(1, 1), 80.00_brl);
    EXPECT_EQ(FN(1, 2), 80.01_brl);
    EXPECT_EQ(m->FN("BDCODEMP").AsInteger(), 2);
    EXPECT_EQ(status.MaximoPrincipal(), 8); // twice the rows of the selection
    EXPECT_EQ(rotulos, (std::vector<std::string>{"Correção de bases...", "Gravando dados..."}));
    engine.Individualiza();
    EXPECT_TRUE(m->Eof());
    EXPECT_EQ(FN(1, 2), 80.00_brl);
    ConfereLancamentos();
}

// --- the selection ---------------------------------------------------------------------------------

TEST_F(IndividualizacaoFGTSTest, TheSelectionKeepsEmployeesWithARateAndKnowsTheCollectionCode) {
    Empresa(1);
    Empresa(2);
    Colaborador(1, 1);
    Colaborador(1, 2, "0");
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDPERCFGTSCOL) values (1, 3, 'Sem', "
         "'2020-01-01', null)");
    Colaborador(2, 1);
    for (int c = 1; c <= 3; ++c)
        FolhaNormal(1, c, 1000.00_brl, 80.00_brl);
    FolhaNormal(2, 1, 1000.00_brl, 80.00_brl);
    // Company 2 deposits its FGTS with code 150 (a taker's labour); company 1 has no FGTS tax.
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDCODREC) values (7, 'FGTS', 19, 150)");
    Exec("insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP) values (2, 7, 202001)");
    std::unique_ptr<TIndividualizaFGTSMGR> m(TIndividualizaFGTSMGR::CreateMgr(nullptr));
    m->SelectProcessoWithCount("", kRef);
    EXPECT_EQ(m->Count(), 2);
    EXPECT_EQ(LinhasDe(*m, {"BDCODEMP", "BDCODCOL", "BDCODTPCC", "BDPISCOL", "BDCNPJ"}),
              (std::vector<std::string>{"1|1|-1|10001|11.111.111/0001-11", "2|1|-1|10001|11.111.111/0001-11"}));
    m->First();
    EXPECT_EQ(m->GetCODREC(), 115);
    m->Next();
    EXPECT_EQ(m->GetCODREC(), 150);
    EXPECT_EQ(m->DaoIntermediarioFN()->RecordCount(), 4);
    // One company; the short selection loads no collection code.
    m->SelectProcessoWithCount("BDCODEMP = 2", kRef);
    EXPECT_EQ(m->Count(), 1);
    EXPECT_EQ(m->DaoIntermediarioFN()->RecordCount(), 1);
    m->SelectProcesso("BDCODEMP = 2", kRef);
    m->First();
    EXPECT_EQ(m->GetCODREC(), 115);
    // No month: every month of the payrolls, the links too.
    m->SelectProcesso("", 0);
    EXPECT_EQ(m->RecordCount(), 2);
    EXPECT_EQ(m->DaoIntermediarioFN()->RecordCount(), 4);
    // A condition that is not one of company codes reaches no statement.
    EXPECT_THROW(m->SelectProcesso("BDCODEMP = 1 or 1 = 1", kRef), EDadosInvalidos);
}

TEST(ListasIndividualizacaoFGTS, AnIndexOutsideAListIsRefusedWithItsMessage) {
    TListaValFGTSSefip valores;
    valores.Add(1, 1);
    EXPECT_NE(valores.GetItem(0), nullptr);
    try {
        valores.GetItem(1);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "List index is out of bound. (TListaValFGTSSefip.GetItem)");
    }
    TTomadorSefip tomador(41);
    try {
        tomador.GetItem(0);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "List index is out of bound (TTomadorSefip.GetItem)");
    }
    TListaTomadoresSefip tomadores;
    try {
        tomadores.SetItem(0, nullptr);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "List index is out of bound. (TListaTomadoresSefip.SetItem)");
    }
}

} // namespace
} // namespace folha::test
