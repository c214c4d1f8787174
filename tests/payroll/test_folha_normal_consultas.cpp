// What the screens, reports and the complementary payroll read of a stored normal payroll: the demo
// company's 01/2026 calculated and stored by the normal payroll itself (employees 1 and 30; 30 pays
// alimony to two beneficiaries), with rows of other payroll kinds added where a case needs them.
#include "JaneiroDemoTeste.h"
#include "engine/uMedias.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uDepPensaoFNDBMGR.h"
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace consultas_folha_normal {

class ConsultasFolhaNormalTest : public DemoDatabaseTest {
protected:
    ConsultasFolhaNormalTest() {
        IncluiImpostosNaEmpresaDemo();
        CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 30)");
    }
    TComponent owner;
    TInconsistencias_JOV lista;
};

TEST_F(ConsultasFolhaNormalTest, AConsultaIndividualTrazOsItensComOsTotaisDaFolhaGravada) {
    std::unique_ptr<TVerbaFNMGR> m(TVerbaFNMGR::CreateMgr(&owner));
    m->Select_Verbas_CalcInd(1, 1, 202601);
    // Every stored item of the month, once, with its payroll's totals; the RAIS base is the salary (the
    // only item the register flags for RAIS).
    EXPECT_EQ(LinhasDe(*m, {"BDCODVER", "BDVALV", "BDREFV_MAX", "BDORVERBA"}),
              LinhasDe("select BDCODVER, BDVALVFN, BDREFVFN, BDORVERBAFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 "
                       "and BDREFFN = 202601 order by BDCODVER"));
    m->First();
    EXPECT_EQ(LinhaDe(*m, {"BDBINSS", "BDINSS", "BDBFGTS", "BDFGTS", "BDBIRRF", "BDBRAIS", "BDCODCENTRO"}),
              "4137.67|385.12|4137.67|331.01|3530.47|4061.75|");

    // A payroll split among service takers: its shares summed, the cost centre of the allocation.
    Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDBINSSFT, BDINSSFT, "
         "BDBASEINSSNMVNOVO) values (1, 2, 202601, 1, 1000, 75, 0)");
    Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDBINSSFT, BDINSSFT, "
         "BDBASEINSSNMVNOVO) values (1, 2, 202601, 2, 500, 37.5, 900)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO) values "
         "(1, 2, 202601, 1, 3, 44)");
    for (const char *linha : {"1, 1, 1000", "2, 1, 500"})
        Exec(std::string("insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, "
                         "BDVALVFT, BDREFVFT) values (1, 2, 202601, ") +
             linha + ", 30)");
    m->Select_Verbas_CalcInd(1, 2, 202601);
    // One share keeps no INSS base with other employments: the base is the sum of the shares' own.
    EXPECT_EQ(
        LinhasDe(*m, {"BDCODVER", "BDVALV", "BDREFV_SUM", "BDREFV_MAX", "BDBINSS", "BDINSS", "BDCODCENTRO", "BDBRAIS"}),
        std::vector<std::string>{"1|1500|60|30|1500|112.5|44|1500"});
    Exec("update QRHF_EMP_TFOLHATOMADOR set BDBASEINSSNMVNOVO = 1200 where BDORDEM = 1");
    m->Select_Verbas_CalcInd(1, 2, 202601);
    EXPECT_EQ(LinhasDe(*m, {"BDBINSS"}), std::vector<std::string>{"2100"});
}

//! The complementary payrolls of 01/2026 of employee 1 paid on the dates given (YYYYMMDD), each with item 7 of
//! value 10, INSS base 100 and the agreement given.
void ComplementaresDeJaneiro(const std::vector<std::pair<int, int>> &prPagamentos) {
    for (const auto &[data, acordo] : prPagamentos) {
        const std::string d = std::to_string(data);
        Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDBINSSFC, BDCODACCONV) values "
             "(1, 1, 202601, " +
             d + ", 100, " + std::to_string(acordo) + ")");
        Exec("insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC, BDVALIFC) "
             "values (1, 1, 202601, " +
             d + ", 7, 10, 12)");
    }
}

TEST_F(ConsultasFolhaNormalTest, AsFolhasDoMesParaAComplementarAgrupada) {
    ComplementaresDeJaneiro({{20260210, 0}, {20260220, 3}});
    Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBASEINSS13, BDVALORINSS13) values "
         "(1, 1, 202601, 1000, 80)");
    const int itensNormal =
        int(LinhasDe("select 1 from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601").size());
    std::unique_ptr<TVerbaFNMGR> m(TVerbaFNMGR::CreateMgr(&owner));
    const struct {
        int dataPag, refFim, refVincFN, dataPagIni, acordo;
        std::vector<std::string> complementares; //!< BDREFFC of the complementary rows
    } casos[] = {
        {20260215, 0, 0, 0, 0, {"20260210"}},
        {20260225, 0, 0, 0, 0, {"20260210", "20260220"}},
        {20260225, 0, 0, 20260210, 0, {"20260220"}},
        {20260225, 0, 0, 0, 3, {"20260220"}},
        // Before the payment of the normal payroll of 01/2026 (06/02/2026), whatever the date limit.
        {20260225, 0, 202601, 0, 0, {}},
    };
    for (const auto &c : casos) {
        m->Select_Calc_Folha_Norma_Comp("BDCODEMP = 1", "BDCODCOL = 1", 202601, c.dataPag, c.refFim, c.refVincFN,
                                        c.dataPagIni, c.acordo);
        std::vector<std::string> complementares;
        int normais = 0;
        for (m->First(); !m->Eof(); m->Next()) {
            if (m->FieldByName("BDREFFC").IsNull()) {
                ++normais;
                continue;
            }
            complementares.push_back(m->FieldByName("BDREFFC").AsString());
            EXPECT_EQ(LinhaDe(*m, {"BDCODVER", "BDVALV", "BDVALVINT", "BDBINSS", "BDBFGTS", "BDTIPOCODVER"}),
                      "7|10|12|100|0|0");
        }
        EXPECT_EQ(complementares, c.complementares) << c.dataPag << "/" << c.dataPagIni << "/" << c.acordo;
        EXPECT_EQ(normais, itensNormal) << "the stored items of the normal payroll";
    }
    // The normal payroll's rows carry its header's totals; no 13th salary outside December.
    m->Select_Calc_Folha_Norma_Comp("BDCODEMP = 1", "BDCODCOL = 1", 202601, 20260101, 0, 0, 0, 0);
    m->First();
    EXPECT_EQ(LinhaDe(*m, {"BDREFFN", "BDORDEM", "BDBINSS", "BDINSS", "BDBRAIS"}), "202601||4137.67|385.12|4061.75");
    EXPECT_EQ(m->RecordCount(), itensNormal);
    // A range that ends in December brings the 13th salaries of the range, without an item.
    m->Select_Calc_Folha_Norma_Comp("BDCODEMP = 1", "", 202601, 20260101, 202612, 0, 0, 0);
    ASSERT_TRUE(m->SearchKey("BDORDEM", {Variant(-1)}));
    EXPECT_EQ(LinhaDe(*m, {"BDCODVER", "BDREFFN", "BDBINSS13", "BDINSS13", "BDVALV"}), "0|202601|1000|80|0");
}

TEST_F(ConsultasFolhaNormalTest, OsItensDaNormalEDasComplementaresDoMes) {
    ComplementaresDeJaneiro({{20260210, 0}});
    std::unique_ptr<TVerbaFNMGR> m(TVerbaFNMGR::CreateMgr(&owner));
    EXPECT_TRUE(m->SearchCalculoFN_FC(1, 1, 202601));
    EXPECT_EQ(m->RecordCount(),
              int(LinhasDe("select 1 from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601").size()) + 1);
    m->Select_Calculo_FolhaNormal("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    ASSERT_TRUE(m->SearchKey("BDREFFC", {Variant(20260210)}));
    EXPECT_EQ(LinhaDe(*m, {"BDCODVER", "BDVALVFN", "BDVALVIFN"}), "7|10|12");
    // The normal payroll of 02/2026 pays what the complementary launches of HR point to in January.
    Exec("insert into QRH_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC) values (1, 30, 202601, 202602)");
    m->Select_Calc_Periodo("BDCODEMP = 1", "", 202602);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDCODVER"}),
              LinhasDe("select BDCODCOL, BDCODVER from QRHF_EMP_TVERBAFN where BDCODCOL = 30 and BDREFFN = 202601"));
}

TEST_F(ConsultasFolhaNormalTest, ORelatorioDePensoesPagasPorBeneficiario) {
    std::unique_ptr<TDepPensaoFNMGR> m(TDepPensaoFNMGR::CreateMgr(&owner));
    std::array<bool, 9> tipos{};
    tipos[0] = true;
    m->Select_RelatorioPagPensoes(202602, 202602, tipos, 1);
    EXPECT_EQ(
        LinhasDe(*m, {"BDREF", "BDCODCOL", "BDNOMCOLUPPER", "BDCODDPN", "BDNOMBENEFUPPER", "BDTIPO", "BDVALPEND"}),
        (std::vector<std::string>{"202602|30|RICARDO ALVES PINTO|1|HELENA PINTO|0|1455.9",
                                  "202602|30|RICARDO ALVES PINTO|2|OTÁVIO PINTO|0|727.95"}));
    // Paid in February (the payroll's payment date), not in January; the normal payroll's flag off, nothing.
    m->Select_RelatorioPagPensoes(202601, 202601, tipos, 1);
    EXPECT_TRUE(m->IsEmpty());
    tipos[0] = false;
    m->Select_RelatorioPagPensoes(202602, 202602, tipos, 0);
    EXPECT_TRUE(m->IsEmpty());
}

TEST_F(ConsultasFolhaNormalTest, ODetalheDoCalculoDaFolhaNormal) {
    Exec("insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC, BDVALVHFC, "
         "BDDETALHEHFC) values (1, 30, 7, 202601, 202602, 25, 'Complemento de dezembro')");
    std::unique_ptr<THist_FolhaDetalheMGR> m(THist_FolhaDetalheMGR::CreateMgr(&owner));
    m->Select_ProcessoCalculo(1, 30, 202601);
    // The alimony item's lines per beneficiary (normal item details, kind 4) and the complementary history (0).
    std::vector<std::string> linhas = LinhasDe(*m, {"BDCODVER", "BDTIPODET", "BDVALV", "BDDETALHE"});
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas,
              (std::vector<std::string>{"26|4|1455.9|Dependente: Helena Pinto", "26|4|727.95|Dependente: Otávio Pinto",
                                        "7|0|25|Complemento de dezembro"}));
    m->SearchKey("BDTIPODET", {Variant(4)});
    EXPECT_FALSE(m->FieldByName("BDFORMVAL").AsString().empty()) << "the stored item's formula";
    // Company and employee 0: every employee of the month (here only 30 has details).
    m->Select_ProcessoCalculo(0, 0, 202601);
    EXPECT_EQ(m->RecordCount(), 3);
    m->Select_RegistroAuxiliar("BDCODEMP = 1", "BDCODCOL = 30", TDateTime());
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDNOMCOL"}), std::vector<std::string>{"30|Ricardo Alves Pinto"});
}

TEST(VerbasPreparadasImportacao, CadaLinhaImportadaComEmpresaEColaboradorExistentes) {
    TestDatabase db(Conteudo::Demo);
    const struct {
        int emp, col;
        std::vector<std::string> erros;
    } casos[] = {
        {1, 1, {}},
        {0, 0, {"Código da empresa não informado!", "Código do colaborador não informado!"}},
        {99,
         1,
         {"Empresa informada não existe na base de dados!", "Colaborador informado não existe na base de dados!"}},
        {1, 999, {"Colaborador informado não existe na base de dados!"}},
        {1, -1, {}},
    };
    for (const auto &c : casos) {
        std::unique_ptr<TVerbasPrepFNMGR> m(TVerbasPrepFNMGR::CreateMgr(nullptr, true, true));
        m->CarregaEstruturaTabela();
        m->Append();
        m->SetCODEMP(c.emp);
        m->SetCODCOL(c.col);
        m->SetREFERENCIA(202601);
        TInconsistencias_JOV lista;
        m->GetInconsistenciaRegistroDAO(lista);
        std::vector<std::string> erros;
        for (const TInconsistencia &i : lista.Itens()) {
            erros.push_back(i.Texto);
            EXPECT_EQ(i.Categoria, (TCategoriaInconsistencia{"Empresa: " + std::to_string(c.emp),
                                                             "Colaborador: " + std::to_string(c.col),
                                                             "Competência: 01/2026", "Centro de Custo: "}));
        }
        EXPECT_EQ(erros, c.erros) << c.emp << "/" << c.col;
    }
    // A manager not made for an import checks nothing.
    std::unique_ptr<TVerbasPrepFNMGR> m(TVerbasPrepFNMGR::CreateMgr(nullptr, true, false));
    m->CarregaEstruturaTabela();
    m->Append();
    TInconsistencias_JOV lista;
    m->GetInconsistenciaRegistroDAO(lista);
    EXPECT_TRUE(lista.Itens().empty());
}

} // namespace consultas_folha_normal
} // namespace folha::test
