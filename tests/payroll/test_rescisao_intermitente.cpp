// The termination of an intermittent contract on the demo company: the vacation and the 13th were paid
// with each convocation (CLT art. 452-A par. 6), so the month's normal payroll of the termination pays
// the notice indemnified on the average of the convocations' pay of the months paid of the last twelve
// (Portaria MTb 349/2018 art. 5; Lei 12.506/2011 days) and the FGTS fine on the convocations' deposits
// (Lei 8.036/1990 art. 18 par. 1), and a convocation of the termination's month meets it in either order.
#include "JaneiroDemoTeste.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/normal/uRegistroRescisao.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Rounding.h"
#include "platform/jovconn/uConexao.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace folha::test {
namespace {

class RescisaoIntermitenteTest : public DemoDatabaseTest {
protected:
    RescisaoIntermitenteTest() {
        IncluiImpostosNaEmpresaDemo();
        // Worker 10 (admitted on 03/12/2018, 14.98 an hour) is called a fourth time in February: 60 hours
        // from 04/02 to 18/02/2026, 15 days of service, so that the union's averages plan counts the
        // month of the termination (a month with 15 days or more).
        Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATACONVTI, BDDATAINISERVTI, "
             "BDDATAFIMSERVTI, BDDATAPAGTI) values (1, 10, 4, '2026-01-28', '2026-02-04', '2026-02-18', "
             "'2026-02-19')");
        Exec("insert into QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, "
             "BDSTATUSACEITETI, BDDATAACEITETI) values (1, 10, 4, 1010, 2, '2026-01-29')");
        Exec("insert into QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, BDREFERENCIA) values "
             "(1, 10, 4, 4, 60)");
    }

    void Convocacoes(int prCompetencia, int prConvocacao = 0) {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->FFiltroContrato = prConvocacao;
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, prCompetencia, "BDCODEMP = 1", "BDCODCOL = 10", nullptr, filtro, TDateTime(),
                       TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }

    //! Worker 10 dismissed without cause (11) or by agreement (14) on 20/02/2026, the notice indemnified,
    //! registered and calculated as `folha rescisao` does.
    TDadosRescisao Rescinde(int prMotivo) {
        TPedidoRescisao p;
        p.empresa = 1;
        p.colaborador = 10;
        p.motivo = prMotivo;
        p.data = TDateTime::EncodeDate(2026, 2, 20);
        p.aviso = TAvisoRescisao::Indenizado;
        const TMotivoRescisao m = LeMotivoRescisao(prMotivo);
        const TDadosRescisao d = PreparaRescisao(p, m, false);
        RegistraRescisao(p, m, d);
        CalculaMesDemo(owner, lista, 202602, "BDCODCOL = 10", true);
        return d;
    }

    static std::map<int, std::string> Itens() {
        std::map<int, std::string> itens;
        for (const auto &r : ConexaoAtual()
                                 ->Query("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP "
                                         "= 1 and BDCODCOL = 10 and BDREFFN = 202602 and BDVALVFN <> 0")
                                 .rows)
            itens[r.at(0).AsInteger()] = r.at(1).AsCurrency().ToString(2) + "|" + r.at(2).AsCurrency().ToString(2);
        return itens;
    }

    //! The FGTS the stored convocations deposited (the month's and the 13th's).
    static Currency Depositos() {
        return ConexaoAtual()
            ->Query("select coalesce(sum(BDFGTSFN + BDFGTS13FN), 0) from QRHF_EMP_TFOLHAINT where BDCODEMP = 1 and "
                    "BDCODCOL = 10")
            .rows.at(0)
            .at(0)
            .AsCurrency();
    }

    static Currency Multa(Currency prDepositos, const std::string &prAviso, int prPerc) {
        const Currency aviso = *Currency::Parse(prAviso.substr(prAviso.find('|') + 1));
        // The month's deposit is cut to the cent, as every payroll of the company cuts it.
        const Currency fgtsAviso = Corta(aviso * int64_t{8} / int64_t{100}, 2);
        return Arredonda((prDepositos + fgtsAviso) * int64_t{prPerc} / int64_t{100}, 2);
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

// The convocations' pay for their hours and rest (items 4 and 861; the vacation, its third and the 13th
// were paid apart): January's three, 40 + 40 + 48 hours at 14.98 = 599.20 + 599.20 + 719.04 with the rest
// of one sixth, 99.87 + 99.87 + 119.84, make 2,237.02; February's, 60 hours = 898.80 and 149.80, make
// 1,048.60. Two months paid: (2,237.02 + 1,048.60) / 2 = 1,642.81 a month. Seven full years of service
// give 30 + 7 x 3 = 51 days: 1,642.81 x 51 / 30 = 2,792.777, 2,792.78; in an agreement half,
// 1,642.81 x 51 / 60 = 1,396.39. The fine is 40 % (20 %) of the convocations' deposits and the notice's
// 8 %. No salary, 13th or vacation is paid by the termination: the convocations paid them.
TEST_F(RescisaoIntermitenteTest, TheNoticeAndTheFineAreOnTheConvocationsPaidBeforeTheTermination) {
    struct Caso {
        int motivo, perc;
        const char *aviso;
    };
    for (const Caso c : {Caso{11, 40, "51.00|2792.78"}, Caso{14, 20, "51.00|1396.39"}}) {
        SCOPED_TRACE("motivo " + std::to_string(c.motivo));
        Convocacoes(202601);
        Convocacoes(202602, 4);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        const TDadosRescisao d = Rescinde(c.motivo);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        // Every convocation's deposit is in the balance, February's too (paid on 19/02, before the end).
        EXPECT_EQ(d.saldoFGTS.ToString(2), Depositos().ToString(2));
        auto itens = Itens();
        EXPECT_EQ(itens[500], c.aviso);
        EXPECT_EQ(itens[506], std::to_string(c.perc) + ".00|" + Multa(Depositos(), c.aviso, c.perc).ToString(2));
        for (const int nada : {1, 501, 502, 503, 504, 505})
            EXPECT_EQ(itens.count(nada), 0u) << nada;
        // The termination's payroll is posted: its entries balance.
        EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 10 and BDREFFN = 202602"),
                  std::vector<std::string>{"1"});
        TipoDeFolha("normal")->Exclui(1, {10}, 202602);
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL = 10");
        Exec("delete from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 10");
    }
}

// The other order: the termination calculated before February's convocation took January's only
// (2,237.02 x 51 / 30 = 3,802.934, 3,802.93); the convocation then is refused, nothing stored, for the
// termination would leave it out (and it would pay the termination's items again). Once the termination's
// payroll is deleted, the convocation paid and the termination made again, the figures are the first
// order's.
TEST_F(RescisaoIntermitenteTest, AConvocationOfTheMonthAfterTheTerminationIsRefusedUntilTheTerminationIsRedone) {
    Convocacoes(202601);
    Rescinde(11);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_EQ(Itens()[500], "51.00|3802.93");

    Convocacoes(202602, 4);
    EXPECT_EQ(lista.CountErros(), 1) << TextosDaLista(lista);
    EXPECT_NE(TextosDaLista(lista).find("a rescisão de 20/02/2026 já está calculada"), std::string::npos)
        << TextosDaLista(lista);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDREFFN = 202602"),
              std::vector<std::string>{"0"});

    TipoDeFolha("normal")->Exclui(1, {10}, 202602);
    lista.Clear();
    Convocacoes(202602, 4);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    Rescinde(11);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    auto itens = Itens();
    EXPECT_EQ(itens[500], "51.00|2792.78");
    EXPECT_EQ(itens[506], "40.00|" + Multa(Depositos(), itens[500], 40).ToString(2));
}

} // namespace
} // namespace folha::test
