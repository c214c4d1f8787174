// The bases consultation model and the termination FGTS figures.
#include "foundation/uUtil_Folha_Bases.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folha;
using folha::test::Brl;

namespace {

TEST(BasesConsulta, APayItemAddedTwiceIsOneEntryWithTheKindOfTheFirst) {
    TListVerbasBase lista;
    lista.pAdd(10, "Salário", TVerbaProvDesc::vpdProvento, Brl("100.00"));
    lista.pAdd(11, "Horas extras", TVerbaProvDesc::vpdProvento, Brl("20.00"));
    lista.pAdd(10, "Salário", TVerbaProvDesc::vpdDesconto, Brl("50.00"));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.fGet(0)->Valor, Brl("150.00"));
    EXPECT_EQ(lista.fGet(0)->Provento, TVerbaProvDesc::vpdProvento);
}

TEST(BasesConsulta, SumsOfABaseByIncidenceAndOverAll) {
    TListBases bases;
    const auto mes = TVerbaIncidencia::viFolha_Normal, d13 = TVerbaIncidencia::vi13_Salario;
    bases.pAdd(TTipoBase::baseINSS, mes, 1, "Salário", TVerbaProvDesc::vpdProvento, Brl("1000.00"), "INSS");
    bases.pAdd(TTipoBase::baseINSS, mes, 2, "Faltas", TVerbaProvDesc::vpdDesconto, Brl("200.00"), "INSS");
    bases.pAdd(TTipoBase::baseINSS, mes, 3, "Outros", TVerbaProvDesc::vpdOutrosProventos, Brl("999.00"), "INSS");
    bases.pAdd(TTipoBase::baseINSS, d13, 4, "13º", TVerbaProvDesc::vpdProvento, Brl("500.00"), "INSS 13");
    bases.pAdd(TTipoBase::baseFGTS, mes, 1, "Salário", TVerbaProvDesc::vpdProvento, Brl("1000.00"), "FGTS");
    EXPECT_EQ(bases.Count(), 2);
    TBase *inss = bases.fGetBase(TTipoBase::baseINSS);
    ASSERT_NE(inss, nullptr);
    EXPECT_EQ(inss->Caption, "INSS 13");
    EXPECT_EQ(inss->fValorBase(mes), Brl("800.00"));
    EXPECT_EQ(inss->fProventosBase(mes), Brl("1000.00"));
    EXPECT_EQ(inss->fDescontosBase(mes), Brl("-200.00"));
    EXPECT_EQ(inss->fValorBase(), Brl("1300.00"));
    EXPECT_EQ(inss->fValorBase(TVerbaIncidencia::viFerias), Currency());
    EXPECT_EQ(inss->fGetVerbas(TVerbaIncidencia::viFerias), nullptr);
    EXPECT_EQ(bases.fValorBase(TTipoBase::baseIRRF), Currency());
    EXPECT_EQ(bases.fGetBase(TTipoBase::baseIRRF), nullptr);
    bases.Clear();
    EXPECT_EQ(bases.Count(), 0);
}

TEST(BasesConsulta, OtherIncomeTaxBasesByIncidence) {
    TBaseIROutros outros;
    outros.Add(TVerbaIncidencia::viFerias, Brl("3000"), Brl("120.50"), "Férias pagas no mês", 1);
    outros.Add(TVerbaIncidencia::viFolha_Normal, Brl("5400"), Brl("279.58"), "Folha normal", 2);
    outros.Add(TVerbaIncidencia::viFolha_Normal, Brl("100"), Brl("0"), "Outra fonte", 3);
    EXPECT_EQ(outros.Count(), 3);
    ASSERT_NE(outros.GetBase(TVerbaIncidencia::viFolha_Normal), nullptr);
    EXPECT_EQ(outros.GetBase(TVerbaIncidencia::viFolha_Normal)->FDescricao, "Folha normal"); // the first one
    EXPECT_EQ(outros.GetBase(TVerbaIncidencia::vi13_Salario), nullptr);
    EXPECT_EQ(outros.Get(3), nullptr);
    EXPECT_EQ(outros.Get(-1), nullptr);
    outros.Clear();
    EXPECT_EQ(outros.Count(), 0);
}

TEST(FGTSRescisao, FineAndSocialContributionByPeriod) {
    struct Caso {
        const char *nome;
        bool digital;
        const char *mes, *ad13, *mesAnt, *ad13Ant, *saldo, *dec, *p40, *p10;
        const char *mes40, *mes10, *ant40, *saldo40, *total40, *total10;
    };
    const Caso casos[] = {
        {"month only", false, "800", "0", "0", "0", "0", "0", "40", "10", "320.00", "80.00", "0", "0", "320.00",
         "80.00"},
        {"no social contribution", false, "800", "0", "0", "0", "1000", "0", "40", "0", "320.00", "0", "0", "400.00",
         "720.00", "0"},
        // Each part is cut on its own, the total once on the summed balances.
        {"parts cut one by one", false, "1.02", "0", "0", "0", "1.02", "0", "40", "10", "0.40", "0.11", "0", "0.40",
         "0.81", "0.22"},
        {"previous month with 13th advance", false, "0", "0", "100", "50", "0", "0", "40", "0", "0", "0", "60.00", "0",
         "60.00", "0"},
        // Within FGTS Digital the previous month's 13th advance is not in the fine, and the total is its parts.
        {"FGTS Digital", true, "1.02", "0", "100", "50", "0", "10", "40", "0", "0.408", "0", "40.00", "0", "44.40",
         "0"},
    };
    for (const auto &c : casos) {
        TBasesResc b;
        b.DataFGTSDigital = c.digital;
        b.FGTSMesRescisao = Brl(c.mes);
        b.FGTSAd13Mes = Brl(c.ad13);
        b.FGTSMesAnterior = Brl(c.mesAnt);
        b.FGTSAd13MesAnt = Brl(c.ad13Ant);
        b.SaldoRescisorio = Brl(c.saldo);
        b.FGTS13Integral = Brl(c.dec);
        b.PercentualMulta40 = Brl(c.p40);
        b.PercentualMulta10 = Brl(c.p10);
        EXPECT_EQ(b.GetFGTSMes40(), Brl(c.mes40)) << c.nome;
        EXPECT_EQ(b.GetFGTSMes10(), Brl(c.mes10)) << c.nome;
        EXPECT_EQ(b.GetFGTSMesAnt40(), Brl(c.ant40)) << c.nome;
        EXPECT_EQ(b.GetFGTSSaldo40(), Brl(c.saldo40)) << c.nome;
        EXPECT_EQ(b.GetTotalFGTS40(), Brl(c.total40)) << c.nome;
        EXPECT_EQ(b.GetTotalFGTS10(), Brl(c.total10)) << c.nome;
    }
}

TEST(FGTSRescisao, ClearingKeepsTheBaseAndThePostingFound) {
    TBasesResc b;
    b.TemMulta = true;
    b.FGTSMesRescisao = Brl("10");
    b.BaseRescisao = Brl("5");
    b.FChaveLancamento = 7;
    b.pZeraValores();
    EXPECT_FALSE(b.TemMulta);
    EXPECT_EQ(b.FGTSMesRescisao, Currency());
    EXPECT_EQ(b.BaseRescisao, Brl("5"));
    EXPECT_EQ(b.FChaveLancamento, 7);
}

// The fine posted for employee 5 of company 1 in 01/2026 is found among the intermittent links (the
// normal payroll's hold another formula), and its entry and cost-centre split receive the new total:
// (800.00 + 200.00) x 40 % = 400.00.
class FGTSContabilizado : public folha::test::DatabaseTest {};

TEST_F(FGTSContabilizado, TheFinePostedIsFoundAndItsEntryTakesTheNewTotal) {
    using folha::test::Exec;
    Exec("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDVALOR) values (71, 9, 350)");
    Exec("insert into QSUC_EMPRESAS_TLCC (BDCHAVE, BDCODEMP, BDCODCC, BDREFERENCIA, BDVALOR) "
         "values (71, 9, 3, 202601, 350)");
    Exec("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDVALOR) values (72, 9, 80)");
    Exec("insert into TOL_QRHF_EMP_TFGTS_FN (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN, BDFORMULA) "
         "values (72, 1, 5, 202601, 'FGTS')");
    Exec("insert into TOL_QRHF_EMP_TFGTS_INT (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN, BDCODEMPSUC, BDFORMULA) "
         "values (71, 1, 5, 202601, 9, 'MULTA40')");
    TBasesResc b;
    EXPECT_FALSE(b.VerificaSeJaHouveContabilizacao("1", "202512", "5"));
    EXPECT_FALSE(b.VerificaSeJaHouveContabilizacao("1", "202601", "5 or 1=1"));
    EXPECT_EQ(b.FChaveLancamento, 0); // nothing found: the posting kept stays
    ASSERT_TRUE(b.VerificaSeJaHouveContabilizacao("1", "202601", "5"));
    EXPECT_EQ(b.FCodigoEmpQSUC, 9);
    EXPECT_EQ(b.FChaveLancamento, 71);
    EXPECT_EQ(b.FRefQSUC, 202601);
    b.FGTSMesRescisao = Brl("800");
    b.SaldoRescisorio = Brl("200");
    b.PercentualMulta40 = Brl("40");
    b.AtualizaTabelaQSUC();
    auto valor = [&](const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsCurrency(); };
    EXPECT_EQ(valor("select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVE = 71"), Brl("400"));
    EXPECT_EQ(valor("select BDVALOR from QSUC_EMPRESAS_TLCC where BDCHAVE = 71"), Brl("400"));
    EXPECT_EQ(valor("select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVE = 72"), Brl("80")); // another posting
}

} // namespace
