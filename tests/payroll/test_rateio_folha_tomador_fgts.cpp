// The FGTS of a payroll split among takers, per tax allocation (lotação), and the fixed percentages of pay
// items per taker: on the demo's January 2026 payroll of an employee given three taker rows, and the
// spreading of a figure's cents on small fixtures.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "functions/uFGTSeSocial.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

Currency Din(const std::string &s) { return Currency::Parse(s).value(); }

class TRateioFGTSTeste : public TRateioFolhaTomador {
public:
    using TRateioFolhaTomador::FListaLotacao;
    using TRateioFolhaTomador::FParcelas;
    using TRateioFolhaTomador::FTodo;
    //! Shares with the given FGTS (value, base, net pay), all of the allocation "*".
    void Parcelas(const std::vector<std::vector<const char *>> &prFiguras) {
        FParcelas.clear();
        int ordem = 0;
        for (const auto &f : prFiguras) {
            TParcelaTomador p;
            p.Ordem = ++ordem;
            p.Verbas = std::make_unique<TVerbasCalc>(nullptr, nullptr);
            p.Resultado.ValFGTS = Din(f[0]);
            p.Resultado.BaseFGTS = Din(f[1]);
            p.Resultado.Liquido = Din(f[2]);
            FParcelas.push_back(std::move(p));
        }
        FListaLotacao.clear();
        FListaLotacao.push_back(std::make_unique<TValoresFGTSAlocacao>("*"));
    }
    std::string Valores() {
        std::string r;
        for (const TParcelaTomador &p : FParcelas)
            r += (r.empty() ? "" : " ") + p.Resultado.ValFGTS.ToString(2);
        return r;
    }
};

TEST(RateioFolhaTomadorFGTS, TheCentsOfAFigureGoToTheSharesInListOrderRoundRobin) {
    struct Caso {
        std::vector<std::vector<const char *>> parcelas; //!< value, base, net pay of each share
        const char *todo;
        bool apenasComLiquido;
        const char *esperado;
    } casos[] = {
        {{{"10.00", "125", "100"}, {"10.00", "125", "100"}, {"10.00", "125", "100"}},
         "30.02",
         false,
         "10.01 10.01 10.00"},
        {{{"10.00", "125", "100"}, {"10.00", "125", "100"}, {"10.00", "125", "100"}}, "29.96", false, "9.98 9.99 9.99"},
        // one share takes the whole difference at once
        {{{"10.00", "125", "100"}}, "13.57", false, "13.57"},
        // a share without net pay and without FGTS base takes no cent; with a base it does
        {{{"0.00", "0", "0"}, {"10.00", "125", "100"}}, "10.02", false, "0.00 10.02"},
        {{{"0.00", "5", "0"}, {"10.00", "125", "100"}}, "10.02", false, "0.01 10.01"},
        // in a complementary payroll a share without net pay takes no FGTS cent at all
        {{{"0.00", "5", "0"}, {"10.00", "125", "100"}}, "10.02", true, "0.00 10.02"},
        // no share may take it: the difference stays
        {{{"0.00", "0", "0"}, {"0.00", "0", "0"}}, "0.05", false, "0.00 0.00"},
    };
    for (const Caso &c : casos) {
        TRateioFGTSTeste r;
        r.Parcelas(c.parcelas);
        r.FTodo.ValFGTS = Din(c.todo);
        r.pVerificaDiferencaBases("valorfgts", c.apenasComLiquido, "*", true);
        EXPECT_EQ(r.Valores(), c.esperado) << c.todo;
    }
    // Within an allocation, only its shares are balanced, against the allocation's own figure.
    TRateioFGTSTeste r;
    r.Parcelas({{"10.00", "125", "100"}, {"10.00", "125", "100"}});
    r.FListaLotacao.front()->AtuValor("valorfgts", Din("12.34"));
    r.pVerificaDiferencaBases("valorfgts", false, "outra", true);
    EXPECT_EQ(r.Valores(), "10.00 10.00");
}

TEST(RateioFolhaTomadorFGTS, AnAllocationKeepsItsFiguresAsNameValueLines) {
    TValoresFGTSAlocacao a("0041");
    a.AtuValor("valorfgts", Din("246.42"));
    a.AtuValor("basefgts", Din("3080.26"));
    a.AtuValor("valorfgts", Din("246.41"));
    EXPECT_EQ(a.wListaFormulas, (std::vector<std::string>{"valorfgts=246.4100", "basefgts=3080.2600"}));
    EXPECT_EQ(a.GetValor("valorfgts"), Din("246.41"));
    EXPECT_EQ(a.GetValor("valorfgtscs"), Currency());
}

class RateioFGTSLotacaoTest : public DemoDatabaseTest {
protected:
    // Three works of a client: the first two in one tax allocation, the third in another.
    RateioFGTSLotacaoTest() {
        IncluiImpostosNaEmpresaDemo();
        for (const char *cc : {"96, '9.01', 'Obra A1'", "97, '9.02', 'Obra A2'", "98, '9.03', 'Obra B'"})
            Exec(std::string("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) values "
                             "(1, ") +
                 cc + ", 1)");
        Lotacoes({"L-A", "L-A", "L-B"});
        // Employee 2 works at the three from the 1st, the 11th and the 21st.
        const char *entradas[3] = {"2026-01-01", "2026-01-11", "2026-01-21"};
        for (int o = 1; o <= 3; ++o)
            Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, "
                 "BDCODCENTRO, BDCODTPCC) values (1, 2, 202601, " +
                 std::to_string(o) + ", '" + entradas[o - 1] + "', 1, " + std::to_string(95 + o) + ")");
    }
    ~RateioFGTSLotacaoTest() override {
        if (calculo)
            calculo->FreeCalc();
    }
    //! The allocation codes of the three works ("" none).
    void Lotacoes(const std::vector<const char *> &prCodigos) {
        Exec("delete from QRH_BASE_TCUSTOM where BDCODCENTRO = 1 and BDCODTPCC in (96, 97, 98)");
        for (size_t k = 0; k < prCodigos.size(); ++k)
            Exec("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDNOMETOM, BDCODLOTACAO) values (1, " +
                 std::to_string(96 + k) + ", 'Cliente', " +
                 (*prCodigos[k] ? "'" + std::string(prCodigos[k]) + "'" : std::string("null")) + ")");
    }
    void FGTSDigital(const char *prData) {
        Exec("delete from QRH_ESOCIAL_TFASEAMENTO where BDCODEMP = 1");
        if (prData)
            Exec(std::string("insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, '") +
                 prData + "')");
    }
    //! Employee 2's January as a whole, and its split up to the FGTS per allocation.
    void Reparte(TRateioFGTSTeste &r) {
        if (calculo)
            calculo->FreeCalc();
        calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
        TParCalculo filtro;
        calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 2", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
        calculo->First(); // on the employee, as during his calculation
        r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 2", 202601);
        r.FCalculoAgrupado = calculo;
        r.pCarregaProporc();
        r.pCalculaRateioVerbas();
        r.pCalculoFGTSTomador();
    }
    TComponent owner;
    TCalculo_FolhaNormal *calculo = nullptr;
    TInconsistencias_JOV lista;
};

TEST_F(RateioFGTSLotacaoTest, TheFGTSIsSplitByAllocationOnlyFromTheDigitalFGTSStartWithTwoAllocations) {
    struct Caso {
        const char *fgtsDigital;
        std::vector<const char *> lotacoes;
        const char *esperadas;
    } casos[] = {
        {"2024-03-01", {"L-A", "L-A", "L-B"}, "L-A L-B"},
        {"2024-03-01", {"L-A", "", "L-B"}, "L-A  L-B"}, // a taker without a code stands in the empty one
        {"2024-03-01", {"L-A", "L-A", "L-A"}, "*"},     // one allocation
        {"2026-02-01", {"L-A", "L-A", "L-B"}, "*"},     // the month is before the start
        {nullptr, {"L-A", "L-A", "L-B"}, "*"},          // the company has no start
    };
    for (const Caso &c : casos) {
        FGTSDigital(c.fgtsDigital);
        Lotacoes(c.lotacoes);
        TRateioFGTSTeste r;
        Reparte(r);
        std::string codigos;
        for (const auto &l : r.ListaLotacao())
            codigos += (codigos.empty() ? "" : " ") + l->wCodigoAlocacao;
        EXPECT_EQ(codigos, c.esperadas) << (c.fgtsDigital ? c.fgtsDigital : "-");
        if (r.ListaLotacao().size() < 2)
            continue;
        // Each allocation's FGTS is truncated on its own shares' FGTS bases; the employee's is their sum.
        Currency total;
        for (const auto &l : r.ListaLotacao()) {
            Currency base;
            for (const TParcelaTomador &p : r.FParcelas)
                if (r.GetLotacaoCalculo(p) == l->wCodigoAlocacao)
                    for (const auto &v : *p.Verbas)
                        if (v->GetFGTSVer() == 1)
                            base += v->GetSomaValor();
            EXPECT_GT(base, Currency()) << l->wCodigoAlocacao;
            EXPECT_EQ(l->GetValor("cbasefgtsmensal_esocial"), base) << l->wCodigoAlocacao;
            EXPECT_EQ(l->GetValor("cvalorfgtsmensal_esocial"), ValorDeFGTS(base, Din("8"))) << l->wCodigoAlocacao;
            EXPECT_EQ(l->GetValor("valorfgts"), l->GetValor("cvalorfgtsmensal_esocial"));
            total += l->GetValor("valorfgts");
        }
        EXPECT_EQ(calculo->GetIntCalc()->GetValFGTS(), total);
    }
}

TEST_F(RateioFGTSLotacaoTest, EachStoredShareHoldsTheFGTSOfItsOwnAllocationAndTheSharesAddUpToTheWhole) {
    FGTSDigital("2024-03-01");
    // A fixed percentage of the salary per taker: 50 % at the first, 30 % at the third; the second, without
    // a percentage, takes no salary, and the third takes what the percentages left.
    for (const char *r : {"1, 1, 2, 1, 1, 202601, 50", "2, 1, 2, 3, 1, 202601, 30"})
        Exec(std::string("insert into QRHF_EMP_TRATEIO_VERBAS (BDCODRTV, BDCODEMP, BDCODCOL, BDORDEM, BDCODVER, "
                         "BDREFRTV, BDPERCRTV) values (") +
             r + ")");
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 2", true);
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto linhas =
        LinhasDe("select F.BDORDEM, F.BDBASEFGTSMESESOCIAL, F.BDVALORFGTSMESESOCIAL, F.BDFGTSFT, "
                 "coalesce((select sum(V.BDVALVFT) from QRHF_EMP_TVERBATOMADOR V where V.BDCODEMP = F.BDCODEMP and "
                 "V.BDCODCOL = F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR and V.BDORDEM = F.BDORDEM and "
                 "V.BDCODVER = 19), 0), "
                 "coalesce((select sum(V.BDVALVFT) from QRHF_EMP_TVERBATOMADOR V where V.BDCODEMP = F.BDCODEMP and "
                 "V.BDCODCOL = F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR and V.BDORDEM = F.BDORDEM and "
                 "V.BDCODVER = 1), 0) "
                 "from QRHF_EMP_TFOLHATOMADOR F where F.BDCODEMP = 1 and F.BDCODCOL = 2 and F.BDREFTOMADOR = 202601 "
                 "order by F.BDORDEM");
    ASSERT_EQ(linhas.size(), 3u) << TextosDaLista(lista);
    struct Parte {
        Currency base, fgtsESocial, fgts, verbaFGTS, salario;
    };
    std::vector<Parte> p;
    for (const std::string &l : linhas) {
        std::vector<Currency> v;
        for (size_t i = l.find('|'); i != std::string::npos;) {
            const size_t j = l.find('|', i + 1);
            v.push_back(Din(l.substr(i + 1, j == std::string::npos ? std::string::npos : j - i - 1)));
            i = j;
        }
        p.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    // The allocation of the first two works: their FGTS is the allocation's, truncated on their summed
    // base; the third work's, its own base's.
    EXPECT_EQ(p[0].fgtsESocial + p[1].fgtsESocial, ValorDeFGTS(p[0].base + p[1].base, Din("8")));
    EXPECT_EQ(p[0].fgts + p[1].fgts, ValorDeFGTS(p[0].base + p[1].base, Din("8")));
    EXPECT_EQ(p[2].fgtsESocial, ValorDeFGTS(p[2].base, Din("8")));
    EXPECT_EQ(p[2].fgts, ValorDeFGTS(p[2].base, Din("8")));
    // Each share's FGTS item is its header's FGTS.
    for (const Parte &x : p)
        EXPECT_EQ(x.verbaFGTS, x.fgts);
    // The salary by the fixed percentages.
    const Currency salario = p[0].salario + p[1].salario + p[2].salario;
    ASSERT_GT(salario, Currency());
    EXPECT_EQ(p[0].salario, Arredonda(salario * 50 / 100, 2));
    EXPECT_EQ(p[1].salario, Currency());
    EXPECT_EQ(p[2].salario, salario - p[0].salario);
}

} // namespace
} // namespace folha::test
