// The calculation grid's detail rows and rows per competence: how an item was made up, shown under it
// one view at a time and read back; the contributor test; the descriptions taken from an employee's
// own hourly rate per activity and from a loan's contract.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uSalHorEspMGR.h"
#include "support/TelaTeste.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace folha::test {
namespace {

class GradeDetalheTeste : public TTelaTeste {
protected:
    //! Detail rows of item 40 (employee 8's payroll loan, 450.00): the month's instalment at level 1 and
    //! its two parts at level 2 (300.00 + 150.00 = 450.00), out of order to be sorted by BDORDEMDETALHE.
    std::unique_ptr<TSQLMGR> Detalhe() {
        auto d = std::make_unique<TSQLMGR>(nullptr);
        auto linha = [](int ordem, int nivel, double valor, const char *texto) {
            return "select 40 BDCODVER, cast(0 as numeric(18,4)) BDREFV, cast(0 as numeric(18,4)) BDREFAUXV, cast(" +
                   std::to_string(valor) +
                   " as numeric(18,4)) BDVALV, 'FALSE' BDIGNREFAV, 'FALSE' BDIGNREFV, 'FALSE' BDIGNVALV, " +
                   std::to_string(ordem) + " BDORDEMDETALHE, " + std::to_string(nivel) + " BDNIVELDET, cast('" + texto +
                   "' as varchar(100)) BDDETALHE from RDB$DATABASE";
        };
        d->CommandText(linha(3, 2, 150, "Juros do contrato") + " union all " + linha(1, 1, 450, "Parcela 1 de 24") +
                       " union all " + linha(2, 2, 300, "Amortização"));
        return d;
    }
    //! The texts of the grid's row r, "|" between cells.
    std::string Texto(int r) const {
        std::string s;
        for (int c = 0; c < grade->ColCount(); ++c)
            s += (c ? "|" : "") + grade->Cells(c, r);
        return s;
    }
};

TEST_F(GradeDetalheTeste, DetailRowsFollowTheirItemIndentedByLevelAndAreReadBackOnlyWhileShown) {
    AbreCalculo(8);
    // Without detail rows the view does not switch.
    grade->MostraDetalhe();
    EXPECT_FALSE(grade->StatusDetalhe());

    grade->CampoDetalhe = "BDDETALHE";
    auto detalhe = Detalhe();
    grade->SetListaVerbasGridDetalhe(detalhe.get());
    grade->SetListaVerbasGridDetalhe(nullptr); // nothing happens
    const int antes = grade->RowCount();
    EXPECT_TRUE(grade->GetListaVerbasGridDetalhe().Count() == 0) << "the view is off: nothing is read back";

    grade->SetListaVerbasGridDetalhe(detalhe.get());
    const double descontos = grade->GetTotalDescontos();
    grade->MostraDetalhe();
    ASSERT_TRUE(grade->StatusDetalhe());
    EXPECT_TRUE(grade->MenuPopup().Item("pmi_Detalhe")->Checked);
    EXPECT_EQ(grade->RowCount(), antes + 3);
    const int r = Linha(40);
    ASSERT_GT(r, 0);
    // Level 1 indented by 6 blanks, level 2 by 12; the values in the deductions column; no number or code.
    EXPECT_EQ(Texto(r + 1), "||      Parcela 1 de 24||||      450,00");
    EXPECT_EQ(Texto(r + 2), "||            Amortização||||      300,00");
    EXPECT_EQ(Texto(r + 3), "||            Juros do contrato||||      150,00");
    EXPECT_TRUE(grade->fGetEhDetalhe(r + 1));
    EXPECT_FALSE(grade->fGetEhDetalhe(r));
    // The totals count the item once, not its detail rows.
    EXPECT_DOUBLE_EQ(grade->GetTotalDescontos(), descontos);
    // The page keeps each detail row apart.
    const TGradeVisao v = grade->Visao();
    EXPECT_EQ(v.linhas[size_t(r)].chave, "d40.1");
    EXPECT_EQ(v.linhas[size_t(r + 2)].chave, "d40.3");

    // The loan names its contract and the month's instalment after the register's description.
    ConexaoAtual()->Execute(
        "update QRH_EMP_TPARCELAMENTOS set BDCONTRATOPAR = '7788' where BDCODEMP = 1 and BDCODCOL = 8");
    grade->SetListaVerbasGridDetalhe(detalhe.get()); // read back from the rows: they are rebuilt first
    grade->CarregaGrid();
    TListaVerbasGrid &lidos = grade->GetListaVerbasGridDetalhe();
    ASSERT_EQ(lidos.Count(), 3);
    EXPECT_EQ(lidos.Get(0)->FDescVerba, "Crédito do trabalhador (consignado)  - Contrato Nº7788 - 1/24");
    EXPECT_EQ(lidos.Get(0)->FDetalheVerba, "Parcela 1 de 24");

    // The INSS view puts the detail view off.
    grade->MostraDetalheINSS();
    EXPECT_FALSE(grade->StatusDetalhe());
    EXPECT_FALSE(grade->MenuPopup().Item("pmi_Detalhe")->Checked);
    EXPECT_EQ(Linha(40), r);
    EXPECT_NE(grade->fGetCodVerba(r + 1), 40);
}

TEST_F(GradeDetalheTeste, RowsPerCompetenceAreHandedBackEditedOnlyWhenAskedFromTheGrid) {
    TListaVerbasGrid principal, meses;
    auto verba = [](TListaVerbasGrid &l, int ref, double valor) {
        TVerbaGrid *v = l.Add();
        v->FCodVerba = 10;
        v->FTipoCodVerba = TVerbaProvDesc::vpdProvento;
        v->FDescVerba = "Salário";
        v->FValorVerba = valor;
        v->FReferenciaCalculo = ref;
        v->FDetalheCompetencia = ref != 0;
        v->FDetalheVerba = ref ? "Competência " + std::to_string(ref % 100) + "/" + std::to_string(ref / 100) : "";
        return v;
    };
    // A complementary payroll of two months' differences: 100.00 + 50.00.
    verba(principal, 0, 150);
    verba(meses, 202512, 50);
    verba(meses, 202511, 100);
    grade->SetListaVerbasGrid(principal);
    grade->SetListaVerbasGridDetalheCompetencia(meses);
    grade->MostraDetalheCompetencia();
    ASSERT_TRUE(grade->StatusDetalheCompetencia());
    // One row per month under the item, the earlier month first.
    ASSERT_EQ(grade->RowCount(), 4);
    EXPECT_EQ(grade->Cells(2, 2), "      Competência 11/2025");
    EXPECT_TRUE(grade->fGetEhDetalheCompetencia(2));
    EXPECT_EQ(grade->Visao().linhas[2].chave, "d10.2");

    grade->SetValor(2, 120); // the clerk types 120,00 over November's 100,00
    EXPECT_EQ(grade->GetListaVerbasGridDetalheCompetencia(false).GetVerba(10)->FValorVerba, 100);
    const TListaVerbasGrid &editados = grade->GetListaVerbasGridDetalheCompetencia(true);
    ASSERT_EQ(editados.Count(), 2);
    EXPECT_EQ(editados.Get(0)->FValorVerba, 120);
    EXPECT_EQ(editados.Get(0)->FReferenciaCalculo, 202511);
    // The main item reads back alone.
    EXPECT_EQ(grade->GetListaVerbasGrid().Count(), 1);

    grade->LimpaListaVerbasGridDetalheCompetencia();
    EXPECT_EQ(grade->GetListaVerbasGridDetalheCompetencia(false).Count(), 0);
}

TEST_F(GradeDetalheTeste, TheContributorTestFollowsTheEmployeeAndTheHourlyRateIsTheEmployeesOwn) {
    // Employee 11 contributes as a director (BDCONTRCOL 1); 4 is an employee.
    const struct {
        int colaborador;
        bool contribuinte;
    } casos[] = {{11, true}, {4, false}, {11, true}};
    for (const auto &c : casos) {
        grade->Colaborador = c.colaborador;
        EXPECT_EQ(grade->IsContribuinte(), c.contribuinte) << c.colaborador;
    }
    // Item 2 (hourly wage) is paid to Igor (19) at his welding rate: his grid names it; another hourly
    // employee's item 2 keeps the register's description.
    TListaVerbasGrid lista;
    TVerbaGrid *v = lista.Add();
    v->FCodVerba = 2;
    v->FTipoCodVerba = TVerbaProvDesc::vpdProvento;
    v->FDescVerba = v->FDescReduzidaVerba = "Salário horista";
    v->FValorVerba = 10;
    for (const auto &[colaborador, descricao] :
         {std::pair{19, "Hora de solda especial"}, std::pair{3, "Salário horista"}}) {
        grade->Colaborador = colaborador;
        grade->SetListaVerbasGrid(lista);
        EXPECT_EQ(grade->Cells(2, 1), descricao) << colaborador;
    }
}

TEST_F(GradeDetalheTeste, TheHourlyRatesManagerGivesEachRatesNewestValue) {
    // Igor's welding rate: 22.00 from 01/2025, 23.50 from 01/2026; the newest is the one in force.
    for (const std::string cond : {"", "BDCODEMP = 1"}) {
        std::unique_ptr<TSalHorEspMGR> m(TSalHorEspMGR::CreateMgr(nullptr));
        m->Select_Empresas(cond);
        ASSERT_TRUE(m->SearchVerba(1, 2)) << cond;
        EXPECT_EQ(m->GetDESCSHE(), "Hora de solda especial");
        EXPECT_EQ(m->GetSALINISHE().ToString(2), "23.50");
        EXPECT_FALSE(m->SearchVerba(1, 1));
    }
    std::unique_ptr<TSalHorEspMGR> m(TSalHorEspMGR::CreateMgr(nullptr));
    m->Select_Empresas("BDCODEMP = 1", false); // a payroll kind without such items reads none
    EXPECT_FALSE(m->SearchVerba(1, 2));
    m->Select_StringGrid(1);
    EXPECT_TRUE(m->SearchVerbaColaborador(1, 19, 2));
    EXPECT_FALSE(m->SearchVerbaColaborador(1, 3, 2));
}

} // namespace
} // namespace folha::test
