// The averages report: the kind it reports, its payment date and window, the salary of the raise history
// for the kinds that take it, and the 13th-salary averages of the demo's December 2025 against the
// averages item the 13th salary stored.
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "platform/Referencia.h"
#include "reports/uCalcRelMedias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace {

class MediasRelatorioTest : public DemoDatabaseTest {
protected:
    TComponent owner;
    std::unique_ptr<TCalcRelMedias> c{TCalculo::Create<TCalcRelMedias>(&owner)};
};

TEST_F(MediasRelatorioTest, KindPaymentDateAndWindow) {
    EXPECT_EQ(c->GetTipoCalculo(), TTipoCalculoRH::tcalcMedias);
    c->FReferencia = 202403;
    EXPECT_EQ(c->GetDataPagamento(), TDateTime::EncodeDate(2024, 3, 1));
    TDateTime fim, ini;
    EXPECT_TRUE(c->SelectPeriodoMedias("BDCODEMP = 1", "BDCODCOL = 1", TParCalculo{}, fim, ini));
    EXPECT_EQ(fim, TDateTime::EncodeDate(2024, 12, 31));
    EXPECT_EQ(ini, ConexaoAtual()
                       ->Query("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and "
                               "BDCODCOL = 1")
                       .rows.at(0)
                       .at(0)
                       .AsDateTime());
}

TEST_F(MediasRelatorioTest, AReadmittedEmployeeCountsFromHisFirstAdmissionInTheCompany) {
    // Employee 1 readmitted as 901 (same CPF) on 01/02/2025: the window of 901 starts on 1's admission. The
    // contract of another person (902, another CPF, admitted 1990) starts its own window and moves no other.
    const TDateTime primeira =
        ConexaoAtual()
            ->Query("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1")
            .rows.at(0)
            .at(0)
            .AsDateTime();
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDDATAADMCOL) select BDCODEMP, 901, "
         "BDNOMCOL, BDCPFCOL, '2025-02-01' from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1");
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDDATAADMCOL) values (1, 902, 'Outra', "
         "'000.000.001-91', '1990-01-02')");
    c->FReferencia = 202512;
    TDateTime fim, ini;
    EXPECT_TRUE(c->SelectPeriodoMedias("BDCODEMP = 1", "BDCODCOL = 901", TParCalculo{}, fim, ini));
    EXPECT_EQ(ini, primeira);
    EXPECT_TRUE(c->SelectPeriodoMedias("BDCODEMP = 1", "BDCODCOL = 902", TParCalculo{}, fim, ini));
    EXPECT_EQ(ini, TDateTime::EncodeDate(1990, 1, 2));
}

TEST_F(MediasRelatorioTest, TheRaiseHistorysSalaryForTheKindsThatTakeIt) {
    // Employee 1's register says 3,850.00; the collective raise of 5.5% paid from January 2026 makes it
    // 3,850.00 x 1.055 = 4,061.75 in the history.
    struct Caso {
        TTipoCalculoRH tipo;
        const char *salario;
    } casos[] = {{TTipoCalculoRH::tcalc13Salario, "3850.00"},
                 {TTipoCalculoRH::tcalcFerias, "4061.75"},
                 {TTipoCalculoRH::tcalcRescisao, "4061.75"},
                 {TTipoCalculoRH::tcalcMedias, "4061.75"}};
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    ASSERT_FALSE(c->Eof());
    for (const Caso &k : casos) {
        c->SetTipoMediaAtual(k.tipo);
        EXPECT_EQ(c->SalMes_Calc().ToString(2), k.salario) << int(k.tipo);
    }
    // A run that keeps the contracts' salary reads no raise.
    c->FNaoMudarSalario = true;
    c->SetTipoMediaAtual(TTipoCalculoRH::tcalcFerias);
    EXPECT_EQ(c->SalMes_Calc().ToString(2), "3850.00");
    c->FreeCalc();
}

TEST_F(MediasRelatorioTest, The13thSalaryAveragesAreThoseThe13thSalaryStored) {
    TInconsistencias_JOV lista;
    {
        std::unique_ptr<TCalculo_13Salario> d(TCalculo::Create<TCalculo_13Salario>(&owner));
        d->SetInconsistencia(&lista);
        d->pGravaCalculo(true);
        d->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", nullptr, TParCalculo(), TDateTime(),
                       TDateTime());
        ExecutaCalculoGeral(*d, 50);
        d->FreeCalc();
    }
    const auto relatorio = c->Relatorio(202512, "13", "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)");
    ASSERT_EQ(relatorio.size(), 3u);
    for (const TMediasColaborador &m : relatorio) {
        Currency soma;
        for (const TMediaVerba &v : m.medias)
            soma += v.valor;
        // Item 311 ("Médias do 13º salário") holds the averages the 13th salary paid.
        const auto pago = ConexaoAtual()->Query("select BDVALV13 from QRHF_EMP_TVERBA13 where BDCODEMP = 1 and "
                                                "BDCODCOL = " +
                                                std::to_string(m.codcol) + " and BDREF13 = 202512 and BDCODVER = 311");
        ASSERT_EQ(pago.rows.size(), 1u) << m.codcol;
        EXPECT_EQ(soma.ToString(2), pago.rows[0][0].AsCurrency().ToString(2)) << m.codcol;
        EXPECT_EQ(m.inicio, 202501);
        EXPECT_EQ(m.fim, 202511);
    }
}

} // namespace
} // namespace folha::test
