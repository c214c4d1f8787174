// The stored 13th-salary provision of a month read back as `folha provisao --consulta` shows it, over
// months stored by the provision's manager on the demo company: the lines by kind, the month's
// movement of each amount (the balance it starts from, the twelfth, paid, adjustments, balance), the
// postings of each employee and the company's totals.
#include "payroll/vacation/uProvisao13Consulta.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace provisao13_consulta {

using T = TTipoProvisao13;

Currency C(const char *v) { return *Currency::Parse(v); }

ValoresProvisao13 V(const char *valor, const char *fgts = "0", const char *inss = "0", const char *terc = "0",
                    const char *rat = "0", const char *ratapo = "0", const char *pis = "0") {
    return {C(valor), C(fgts), C(inss), C(terc), C(rat), C(ratapo), C(pis)};
}

std::string Texto(const ValoresProvisao13 &v) {
    return v.valor.ToString(2) + "|" + v.fgts.ToString(2) + "|" + v.inss.ToString(2) + "|" + v.terc_fpas.ToString(2) +
           "|" + v.cnae_rat.ToString(2) + "|" + v.ratapo.ToString(2) + "|" + v.pis.ToString(2);
}

class Provisao13ConsultaTest : public DemoDatabaseTest {
protected:
    //! Stores one employee's month of the lines given (each also as its one split line).
    void Grava(int prCol, int prRef, int prAvos, const std::vector<std::pair<T, ValoresProvisao13>> &prLinhas) {
        std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner, true));
        m->FInconsistencias = &lista;
        m->PrepareGravacao();
        TDadosProvisao13 d;
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        d.FReferencia = prRef;
        d.FProporc = prAvos;
        for (const auto &[tipo, v] : prLinhas)
            for (TLinhaProvisao13 *l : {d.Add(tipo), d.AddRateio(tipo)}) {
                l->FDTSalario = v.valor;
                l->FFGTS = v.fgts;
                l->FINSS = v.inss;
                l->FTERC_FPAS = v.terc_fpas;
                l->FCNAE_RAT = v.cnae_rat;
                l->FRATAPO = v.ratapo;
                l->FPIS = v.pis;
            }
        m->DeleteProvisao(1, prCol, prRef);
        m->PostProvisao(d);
        m->CommitProvisao();
        ASSERT_EQ(0, lista.Count()) << lista.Itens().front().Texto;
    }

    void SetUp() override {
        DemoDatabaseTest::SetUp();
        // Employee 1 starts in February from an initial balance; March starts from February's balance.
        Grava(1, 202602, 2,
              {{T::tp13Principal, V("200.00", "16.00")},
               {T::tp13Saldo, V("200.00", "16.00")},
               {T::tp13_1_12Avos, V("100.00", "8.00")},
               {T::tp13SaldoInicial, V("100.00", "8.00")}});
        Grava(1, 202603, 3,
              {{T::tp13Principal, V("300.00", "24.00", "21.00")},
               {T::tp13Pago, V("50.00")},
               {T::tp13Saldo, V("256.00", "24.80", "21.00", "5.00", "2.00", "0", "1.00")},
               {T::tp13_1_12Avos, V("100.00", "8.00", "20.00", "5.00", "2.00", "0", "1.00")},
               {T::tp13Acerto, V("10.00", "0.80")},
               {T::tp13AcertoPagto, V("4.00")},
               {T::tp13PagoMes, V("50.00")},
               {T::tp13PagoMes13Sal, V("50.00")},
               {T::tp13AcertoTributacao, V("0", "0", "1.00")}});
        // Employee 2 has no earlier month: its balance starts from nothing.
        Grava(2, 202603, 1,
              {{T::tp13Principal, V("100.00", "8.00")},
               {T::tp13Saldo, V("100.00", "8.00")},
               {T::tp13_1_12Avos, V("100.00", "8.00")}});
    }

    //! The employee's postings of the month: debit and credit.
    static std::string Lancamentos(int prCol, int prRef) {
        return LinhasDe("select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN L "
                        "join TOL_QRHF_EMP_TPROV13_DET K on (K.BDCHAVE = L.BDCHAVE) where K.BDCODCOL = " +
                        std::to_string(prCol) + " and K.BDREFP13 = " + std::to_string(prRef))
            .at(0);
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

TEST_F(Provisao13ConsultaTest, TheMonthsMovementOfEachAmountAddsUpToItsBalance) {
    const ConsultaProvisao13 c = LeProvisao13(1, 202603, {});
    ASSERT_EQ(2u, c.colaboradores.size());
    const ColaboradorProvisao13 &um = c.colaboradores[0];
    EXPECT_EQ(1, um.codcol);
    EXPECT_EQ(LinhasDe("select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1").at(0), um.nome);
    EXPECT_EQ(3, um.avos);
    // The lines in the order of their kinds.
    std::vector<std::string> tipos;
    for (const LinhaConsultaProvisao13 &l : um.linhas)
        tipos.push_back(NomeTipoProvisao13(l.tipo));
    EXPECT_EQ((std::vector<std::string>{"tp13Principal", "tp13Pago", "tp13Saldo", "tp13_1_12Avos", "tp13Acerto",
                                        "tp13AcertoPagto", "tp13PagoMes", "tp13PagoMes13Sal", "tp13AcertoTributacao"}),
              tipos);
    // March starts from February's balance (no initial-balance line of its own).
    EXPECT_EQ("200.00|16.00|0.00|0.00|0.00|0.00|0.00", Texto(um.saldo_anterior));
    EXPECT_EQ("100.00|8.00|20.00|5.00|2.00|0.00|1.00", Texto(um.provisao));
    // Paid in the month: the month's payment line, not its detail (13th salary paid) nor the year's.
    EXPECT_EQ("50.00|0.00|0.00|0.00|0.00|0.00|0.00", Texto(um.pago));
    // The accrual and rate adjustments less the payment adjustment.
    EXPECT_EQ("6.00|0.80|1.00|0.00|0.00|0.00|0.00", Texto(um.ajuste));
    EXPECT_EQ("256.00|24.80|21.00|5.00|2.00|0.00|1.00", Texto(um.saldo));
    ValoresProvisao13 soma = um.saldo_anterior;
    soma += um.provisao;
    soma -= um.pago;
    soma += um.ajuste;
    EXPECT_EQ(Texto(um.saldo), Texto(soma));
    EXPECT_EQ(C("8.00"), um.provisao.OutrosEncargos());

    const ColaboradorProvisao13 &dois = c.colaboradores[1];
    EXPECT_EQ(2, dois.codcol);
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Texto(dois.saldo_anterior));
    EXPECT_EQ("100.00|8.00|0.00|0.00|0.00|0.00|0.00", Texto(dois.saldo));

    // The company's movement is the sum of its employees'.
    EXPECT_EQ("200.00|16.00|0.00|0.00|0.00|0.00|0.00", Texto(c.saldo_anterior));
    EXPECT_EQ("200.00|16.00|20.00|5.00|2.00|0.00|1.00", Texto(c.provisao));
    EXPECT_EQ("356.00|32.80|21.00|5.00|2.00|0.00|1.00", Texto(c.saldo));
}

TEST_F(Provisao13ConsultaTest, AMonthWithItsInitialBalanceStartsFromIt) {
    const ConsultaProvisao13 c = LeProvisao13(1, 202602, {});
    ASSERT_EQ(1u, c.colaboradores.size());
    EXPECT_EQ("100.00|8.00|0.00|0.00|0.00|0.00|0.00", Texto(c.colaboradores[0].saldo_anterior));
    EXPECT_EQ("200.00|16.00|0.00|0.00|0.00|0.00|0.00", Texto(c.colaboradores[0].saldo));
    EXPECT_EQ(2, c.colaboradores[0].avos);
}

TEST_F(Provisao13ConsultaTest, ThePostingsAreEachEmployeesOwn) {
    const ConsultaProvisao13 c = LeProvisao13(1, 202603, {});
    ASSERT_EQ(2u, c.colaboradores.size());
    for (const ColaboradorProvisao13 &col : c.colaboradores) {
        const std::string lan = Lancamentos(col.codcol, 202603);
        EXPECT_EQ(C(lan.substr(0, lan.find('|')).c_str()), col.debito) << lan;
        EXPECT_EQ(C(lan.substr(lan.find('|') + 1).c_str()), col.credito) << lan;
        EXPECT_EQ(col.debito, col.credito);
    }
    // Employee 2 posts its twelfth: 100.00 + 8.00; employee 1 its twelfth, the adjustments and, with the
    // opposite sign, the payment adjustment.
    EXPECT_EQ(C("108.00"), c.colaboradores[1].debito);
    EXPECT_EQ(C("136.00") + C("10.80") - C("4.00") + C("1.00"), c.colaboradores[0].debito);
    EXPECT_EQ(c.colaboradores[0].debito + c.colaboradores[1].debito, c.debito);
    EXPECT_EQ(c.debito, c.credito);
}

TEST_F(Provisao13ConsultaTest, OnlyTheEmployeesAskedAndOnlyTheCompanysMonth) {
    const ConsultaProvisao13 c = LeProvisao13(1, 202603, {2, 7});
    ASSERT_EQ(1u, c.colaboradores.size());
    EXPECT_EQ(2, c.colaboradores[0].codcol);
    EXPECT_EQ(Texto(c.colaboradores[0].saldo), Texto(c.saldo));
    EXPECT_EQ(C("108.00"), c.debito);
    EXPECT_TRUE(LeProvisao13(1, 202604, {}).colaboradores.empty());
    EXPECT_TRUE(LeProvisao13(2, 202603, {}).colaboradores.empty());
}

TEST_F(Provisao13ConsultaTest, ReadAPageAtATimeTheMonthIsTheSameAsReadWhole) {
    // Pages of one employee: employee 1 and employee 2 each read apart, the previous month's balance and
    // the postings with them, in code order; the totals add up over the pages.
    for (const std::vector<int> &pedidos : {std::vector<int>{}, std::vector<int>{2, 7}}) {
        const ConsultaProvisao13 inteira = LeProvisao13(1, 202603, pedidos);
        ConsultaProvisao13 totais;
        std::vector<ColaboradorProvisao13> lidos;
        const size_t n = LeProvisao13PorPaginas(
            1, 202603, pedidos, [&](const ColaboradorProvisao13 &c) { lidos.push_back(c); }, totais, 1);
        ASSERT_EQ(inteira.colaboradores.size(), n);
        ASSERT_EQ(n, lidos.size());
        EXPECT_TRUE(totais.colaboradores.empty());
        for (size_t i = 0; i < n; ++i) {
            const ColaboradorProvisao13 &a = inteira.colaboradores[i], &b = lidos[i];
            EXPECT_EQ(a.codcol, b.codcol);
            EXPECT_EQ(a.linhas.size(), b.linhas.size());
            for (const auto &[x, y] :
                 {std::pair{a.saldo_anterior, b.saldo_anterior}, std::pair{a.provisao, b.provisao},
                  std::pair{a.pago, b.pago}, std::pair{a.ajuste, b.ajuste}, std::pair{a.saldo, b.saldo}})
                EXPECT_EQ(Texto(x), Texto(y)) << a.codcol;
            EXPECT_EQ(a.debito, b.debito);
        }
        EXPECT_EQ(Texto(inteira.saldo_anterior), Texto(totais.saldo_anterior));
        EXPECT_EQ(Texto(inteira.saldo), Texto(totais.saldo));
        EXPECT_EQ(inteira.debito, totais.debito);
        EXPECT_EQ(inteira.credito, totais.credito);
    }
    // Employee 1's March, read alone, starts from February's balance of 200.00 + FGTS 16.00.
    ConsultaProvisao13 totais;
    LeProvisao13PorPaginas(
        1, 202603, {1}, [](const ColaboradorProvisao13 &) {}, totais, 1);
    EXPECT_EQ("200.00|16.00|0.00|0.00|0.00|0.00|0.00", Texto(totais.saldo_anterior));
}

TEST(Provisao13Nomes, TheKindsAreNamedAsTheCalculationNamesThem) {
    EXPECT_EQ("tp13Principal", NomeTipoProvisao13(T::tp13Principal));
    EXPECT_EQ("tp13_1_12Avos", NomeTipoProvisao13(T::tp13_1_12Avos));
    EXPECT_EQ("tp13PagoMesesAnteriores", NomeTipoProvisao13(T::tp13PagoMesesAnteriores));
    EXPECT_EQ("tp13AcertoTributacao", NomeTipoProvisao13(T::tp13AcertoTributacao));
    EXPECT_EQ("tp13Zerado", NomeTipoProvisao13(T::tp13Zerado));
}

} // namespace provisao13_consulta
} // namespace folha::test
