// Report selections of the stored payrolls over rows of a real database.
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! The rows of a data set as "a|b|..." of the given columns.
std::vector<std::string> LinhasSelecao(TDAOFactory &m, const std::vector<std::string> &colunas) {
    std::vector<std::string> r;
    for (m.First(); !m.Eof(); m.Next()) {
        std::string l;
        for (const auto &c : colunas)
            l += (l.empty() ? "" : "|") + m.FN(c).AsString();
        r.push_back(l);
    }
    return r;
}

//! Demo items 1 salary, 5 pro-labore (no FGTS), 6 commissions, 7 overtime; 91 health plan
//! (0.030.1.0) and 93 co-payment (0.420.0.2) added here. Company 1 in January and February 2025:
//! normal, per-taker, intermittent and complementary payrolls of employees 1 to 4.
class SelecoesTest : public DemoDatabaseTest {
protected:
    SelecoesTest() {
        for (const char *t : {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN"})
            Exec(std::string("delete from ") + t);
        for (const char *sql : {
                 "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
                 "(91, 'Plano de saúde', 'Plano saúde', '0.030.1.0', 910)",
                 "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
                 "(93, 'Coparticipação', 'Copart.', '0.420.0.2', 930)",
                 // Normal payrolls with their payment dates.
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
                 "(1, 1, 202501, '2025-02-05')",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
                 "(1, 1, 202502, '2025-03-05')",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
                 "(1, 2, 202501, '2025-02-05')",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) values "
                 "(1, 1, 202501, 1, 30, 3850)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202501, 5, 1000)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202501, 7, 200)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202501, 91, -120)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202502, 1, 3850)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202502, 93, -35)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 2, 202501, 1, 4620)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 2, 202412, 91, -99)",
                 // Per-taker payroll of employee 4 in two shares.
                 "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDDATAPGTOFT) "
                 "values (1, 1, 202502, 1, '2025-03-06')",
                 "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDVALVFT) "
                 "values (1, 1, 202502, 1, 7, 80)",
                 "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDVALVFT) "
                 "values (1, 4, 202501, 2, 91, -60)",
                 // Intermittent convocation 5 of employee 3, and its split among takers.
                 "insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) "
                 "values (1, 3, 202501, 5, 4, 640)",
                 "insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) "
                 "values (1, 3, 202501, 5, 91, -40)",
                 "insert into QRHF_EMP_TVERBATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
                 "BDCODVER, BDVALVFT) values (1, 3, 202502, 5, 1, 93, -15)",
                 // Complementary payrolls of December paid on 10 February (its guide date 12 February), and a
                 // per-taker one of January paid on 20 February in two shares.
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDDATAGRRFFC, "
                 "BDREFVINCFN) values (1, 1, 202412, 20250210, '2025-02-10', '2025-02-12', 202502)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, BDVALVFC) "
                 "values (1, 1, 202412, 20250210, 1, 30, 115.5)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 1, 202412, 20250210, 7, 12)",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDDATAPAGFC, "
                 "BDDATAGRRFFC) values (1, 1, 202501, 20250220, 1, '2025-02-20', '2025-02-21')",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDDATAPAGFC, "
                 "BDDATAGRRFFC) values (1, 1, 202501, 20250220, 2, '2025-02-20', '2025-02-21')",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 1, 202501, 20250220, 1, 1, 10, 40)",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 1, 202501, 20250220, 2, 1, 20, 60)",
                 // The one-third-of-vacation report counts items 1 (kind 0) and 7 (kind 1); item 5 is another
                 // report's.
                 "insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) "
                 "values (17, 0, 1, 0)",
                 "insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) "
                 "values (17, 0, 7, 1)",
                 "insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) "
                 "values (18, 0, 5, 0)",
             })
            Exec(sql);
    }
    std::unique_ptr<TFolhaNormalMGR> mgr{TFolhaNormalMGR::CreateMgr(nullptr)};
};

TEST_F(SelecoesTest, HealthPlanItemsFromTheMonthOn) {
    const struct {
        const char *emp;
        int ref;
        std::vector<std::string> linhas;
    } casos[] = {
        {"BDCODEMP = 1",
         202501,
         {"0|1|202501|||91|-120", "0|1|202502|||93|-35", "1|4|202501|2||91|-60", "2|3|202501||5|91|-40",
          "3|3|202502|1|5|93|-15"}},
        {"",
         202412,
         {"0|1|202501|||91|-120", "0|1|202502|||93|-35", "0|2|202412|||91|-99", "1|4|202501|2||91|-60",
          "2|3|202501||5|91|-40", "3|3|202502|1|5|93|-15"}},
        {"BDCODEMP = 1", 202502, {"0|1|202502|||93|-35", "3|3|202502|1|5|93|-15"}},
        {"BDCODEMP in (2, 3)", 202501, {}},
    };
    for (const auto &c : casos) {
        mgr->Select_ProcessoPlanoSaude(c.emp, c.ref);
        EXPECT_EQ(
            LinhasSelecao(*mgr, {"BDTIPO", "BDCODCOL", "BDREFFN", "BDORDEM", "BDCODCONTTI", "BDCODVER", "BDVALVFN"}),
            c.linhas)
            << c.emp << " " << c.ref;
    }
}

TEST_F(SelecoesTest, HealthPlanStatementIsSavedUnderItsName) {
    const std::string pasta = TestDatabase::ScratchPath("salva_plano");
    std::filesystem::create_directories(pasta);
    PastaSalvaTextoGuard guarda(pasta);
    mgr->Select_ProcessoPlanoSaude("BDCODEMP = 1", 202501);
    std::ifstream f(std::filesystem::path(pasta) / "ProcessoPlanoSaude.sql");
    ASSERT_TRUE(f.good());
    std::stringstream texto;
    texto << f.rdbuf();
    EXPECT_NE(texto.str().find("F.BDCODEMP = 1"), std::string::npos);
}

TEST_F(SelecoesTest, OneThirdOfVacationItemsOfTheRange) {
    const struct {
        int col, de, ate;
        std::vector<std::string> linhas;
    } casos[] = {
        // January: the normal payroll's items 1 and 7, the taker complementary shares of item 1 summed.
        {1, 202501, 202501, {"1|1|0|202501|05/02/2025|3850", "1|7|1|202501|05/02/2025|200"}},
        {1,
         202501,
         202502,
         {"1|1|0|202501|05/02/2025|3850", "1|1|0|202502|05/03/2025|3850", "1|7|1|202501|05/02/2025|200",
          "1|7|1|202502|06/03/2025|80", "2|1|0|20250210|10/02/2025|115.5", "2|1|0|20250220|20/02/2025|100",
          "2|7|1|20250210|10/02/2025|12"}},
        {2, 202501, 202502, {"1|1|0|202501|05/02/2025|4620"}},
        {4, 202501, 202502, {}},
    };
    for (const auto &c : casos) {
        mgr->Select_Rel_1_3_Ferias(1, c.col, c.de, c.ate);
        mgr->SetIndexFieldNames("BDTIPOFOLHA;BDCODVER;BDREFFN");
        EXPECT_EQ(
            LinhasSelecao(*mgr, {"BDTIPOFOLHA", "BDCODVER", "BDTIPOCODVERREL", "BDREFFN", "BDDATAPGTOFN", "BDVALVFN"}),
            c.linhas)
            << c.col << " " << c.de << "-" << c.ate;
    }
}

TEST_F(SelecoesTest, GRRFItemsWithFGTSIncidence) {
    const struct {
        const char *emp, *col;
        int tipo, ref;
        TDateTime data;
        std::vector<std::string> linhas;
    } casos[] = {
        // Normal and intermittent items of January; the pro-labore (no FGTS) and the health plan stay out.
        {"BDCODEMP = 1",
         "",
         0,
         202501,
         {},
         {"1|1|3850|0.001.0.0|8", "1|7|200|0.006.0.0|8", "2|1|4620|0.001.0.0|8", "3|4|640|0.001.0.0|8"}},
        {"BDCODEMP = 1", "BDCODCOL = 2", 0, 202501, {}, {"2|1|4620|0.001.0.0|8"}},
        // Complementary payrolls of the month, of any guide date or of one.
        {"BDCODEMP = 1", "BDCODCOL = 1", 1, 202501, {}, {"1|1|100|0.001.0.0|8"}},
        {"", "", 1, 202412, TDateTime::EncodeDate(2025, 2, 12), {"1|1|115.5|0.001.0.0|8", "1|7|12|0.006.0.0|8"}},
        {"", "", 1, 202412, TDateTime::EncodeDate(2025, 2, 13), {}},
    };
    for (const auto &c : casos) {
        mgr->Select_RelatorioGRRF(c.emp, c.col, c.tipo, c.ref, c.data);
        mgr->SetIndexFieldNames("BDCODCOL;BDCODVER");
        EXPECT_EQ(LinhasSelecao(*mgr, {"BDCODCOL", "BDCODVER", "BDVALVFN", "BDCLAVER", "BDPERCFGTSCOL"}), c.linhas)
            << c.tipo << " " << c.ref << " " << c.col;
    }
    EXPECT_THROW(mgr->Select_RelatorioGRRF("BDCODEMP = 1) or (1 = 1", "", 0, 202501, {}), EDadosInvalidos);
}

//! Complementary payrolls linked to February 2025: employee 3 (Marcos) paid on 10 and 25 February, employee
//! 4 (Juliana) a per-taker one in two shares; one of employee 3 linked to January. Items 94 to 96 are a
//! deduction, an informative earning and an informative deduction.
class DetalhadaTest : public DemoDatabaseTest {
protected:
    DetalhadaTest() {
        const struct { int codigo, tipo; } verbas[] = {{94, 1}, {95, 2}, {96, 3}};
        for (const auto &v : verbas) {
            const std::string c = std::to_string(v.codigo);
            Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" + c +
                 ", 'Verba " + c + "', 'V" + c + "', '0.900." + c + "', " + c + ")");
            Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (" + c + ", 201901, " +
                 std::to_string(v.tipo) + ")");
        }
        for (const char *sql : {
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN) "
                 "values (1, 3, 202412, 20250210, 202502)",
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN) "
                 "values (1, 3, 202501, 20250225, 202502)",
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN) "
                 "values (1, 3, 202411, 20250115, 202501)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, BDVALVFC) "
                 "values (1, 3, 202412, 20250210, 1, 30, 100)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202412, 20250210, 94, 8)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202501, 20250225, 1, 50)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202501, 20250225, 95, 3)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202501, 20250225, 96, 2)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202411, 20250115, 1, 999)",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFVINCFN) "
                 "values (1, 4, 202501, 20250220, 1, 202502)",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFVINCFN) "
                 "values (1, 4, 202501, 20250220, 2, 202502)",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 4, 202501, 20250220, 1, 1, 10, 40)",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 4, 202501, 20250220, 2, 1, 20, 60)",
             })
            Exec(sql);
    }
    std::unique_ptr<TFolhaNormalDetalhadaMGR> mgr{TFolhaNormalDetalhadaMGR::CreateMgr(nullptr)};
};

TEST_F(DetalhadaTest, EmployeesPayrollsAndItemsOfTheLinkedMonth) {
    ASSERT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                    TSituacaoFuncionario::sfTodos, "", "", "", ""));
    EXPECT_EQ(LinhasSelecao(*mgr->DataSetDetalhado(), {"BDCODCOL", "BDNOMCOL", "BDNOMCOLUPPER", "BDCPFCOL"}),
              (std::vector<std::string>{"3|Marcos Vinícius Lima|MARCOS VINíCIUS LIMA|100.023.757-53",
                                        "4|Juliana Costa Almeida|JULIANA COSTA ALMEIDA|100.031.676-90"}));
    // Two payment dates give two payrolls; the taker shares one.
    EXPECT_EQ(LinhasSelecao(*mgr->DataSetPagamentos(), {"BDCODCOL", "BDTIPOFOL", "BDORDEM", "BDREFFN", "BDREFFC"}),
              (std::vector<std::string>{"3|1|0|202412|20250210", "3|1|0|202501|20250225", "4|1|2|202501|20250220"}));
    EXPECT_EQ(
        LinhasSelecao(*mgr->DataSetProventos(), {"BDCODCOL", "BDREFFC", "BDCODVER", "BDREFV", "BDVALV", "BDINFORM"}),
        (std::vector<std::string>{"3|20250210|1|30|100|False", "3|20250225|1|0|50|False", "3|20250225|95|0|3|True",
                                  "4|20250220|1|20|100|False"}));
    EXPECT_EQ(
        LinhasSelecao(*mgr->DataSetDescontos(), {"BDCODCOL", "BDREFFC", "BDCODVER", "BDDESCVER", "BDVALV", "BDINFORM"}),
        (std::vector<std::string>{"3|20250210|94|Verba 94|8|False", "3|20250225|96|Verba 96|2|True"}));
}

TEST_F(DetalhadaTest, OrderFiltersAndAnEmptyMonth) {
    const struct {
        const char *col;
        TTipoComboOrdenacao ordem;
        TSituacaoFuncionario situacao;
        std::vector<std::string> colaboradores;
    } casos[] = {
        {"", TTipoComboOrdenacao::coAlfabetica, TSituacaoFuncionario::sfTodos, {"4", "3"}},
        {"", TTipoComboOrdenacao::coCPF, TSituacaoFuncionario::sfTodos, {"3", "4"}},
        {"BDCODCOL = 4", TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::sfTodos, {"4"}},
        {"", TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::sfDemitidos, {}},
        {"", TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::sfAtivos, {"3", "4"}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(
            mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", c.col, 202502, c.ordem, c.situacao, "", "", "", ""),
            !c.colaboradores.empty());
        EXPECT_EQ(LinhasSelecao(*mgr->DataSetDetalhado(), {"BDCODCOL"}), c.colaboradores) << c.col;
    }
    EXPECT_FALSE(mgr->GetRelatorioDetalhadoFolhaComp("", "", 202503, TTipoComboOrdenacao::coCodigo,
                                                     TSituacaoFuncionario::sfTodos, "", "", "", ""));
    for (TDAOFactory *d :
         {mgr->DataSetDetalhado(), mgr->DataSetPagamentos(), mgr->DataSetProventos(), mgr->DataSetDescontos()})
        EXPECT_TRUE(d->IsEmpty());
    EXPECT_THROW(mgr->GetRelatorioDetalhadoFolhaComp("", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                     TSituacaoFuncionario::sfTodos, "", "BDCODSINTRAB = x", "", ""),
                 EDadosInvalidos);
    // Union 1 takes employee 4 only.
    EXPECT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                    TSituacaoFuncionario::sfTodos, "", "BDCODSINTRAB = 2", "", ""));
    EXPECT_EQ(LinhasSelecao(*mgr->DataSetDetalhado(), {"BDCODCOL"}), (std::vector<std::string>{"4"}));
}

} // namespace
} // namespace folha::test
