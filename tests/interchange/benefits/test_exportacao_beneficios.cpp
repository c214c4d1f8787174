// The benefit export on a copy of the demo database: the card-provider selection's five kinds, the
// meal-voucher selection, the check of the employees without a benefit, the minimum wages by salary
// kind, a provider of the tests' own naming and saving its file, and the complementary parameters.
#include "interchange/benefits/uExportacaoPadraoBeneficios.h"
#include "interchange/benefits/uRH_COLCONBENEFICIOSDBMgr.h"
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uEditColCon.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace folha::test {
namespace beneficios_teste {

// The month's benefit data of four demo employees: the agreement of the meal voucher costs 35.00 from
// 2025 and 37.50 from 01/2026 (its latest value); employees 1 and 2 have the meal-voucher flag of their
// calculation data, employee 4 has it off, employee 5 has no data; employee 1 takes 44 bus trips on card
// VT-9001; the card launches of the three kinds cover different months.
void CarregaBeneficios() {
    Exec("insert into QRHF_BASE_TCONVREFEICAO_REF (BDCODCONVREF, BDREF, BDVALUNI, BDPERCDESCCOL) values (1, 202601, "
         "37.5000, 20)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL, BDCALCVALREFCOL, "
         "BDCALCVALTRANSCOL) values (1, 1, 202601, 0, 220, 'TRUE', 'TRUE')");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL, BDCALCVALREFCOL, "
         "BDCALCVALTRANSCOL) values (1, 2, 202601, 0, 220, 'TRUE', 'FALSE')");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL, BDCALCVALREFCOL, "
         "BDCALCVALTRANSCOL) values (1, 4, 202601, 0, 220, 'FALSE', 'FALSE')");
    for (const auto &[col, qtd] : {std::pair{1, 22}, {2, 20}, {4, 21}})
        Exec(
            "insert into QRHF_EMP_TAPVALREF (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODCONVREF, BDPERIODO, BDQUANTIDADE, "
            "BDTPAPURACAO, BDINICIOAPURACAO, BDFINALAPURACAO) values (1, " +
            std::to_string(col) + ", 202601, 1, '', " + std::to_string(qtd) + ", 0, '2026-01-01', '2026-01-31')");
    // December's record of employee 1: its counting period does not overlap January.
    Exec("insert into QRHF_EMP_TAPVALREF (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODCONVREF, BDPERIODO, BDQUANTIDADE, "
         "BDTPAPURACAO, BDINICIOAPURACAO, BDFINALAPURACAO) values (1, 1, 202512, 1, '', 19, 0, '2025-12-01', "
         "'2025-12-31')");
    Exec("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE) values (1, 1, "
         "202601, 1, 44)");
    Exec("insert into QRHF_EMP_TITICOL (BDCODEMP, BDCODCOL, BDCODITI, BDREFITF, BDQTDDIA, BDCARTAOVT) values (1, 1, 1, "
         "202601, 2, 'VT-9001')");
    Exec("insert into QRHF_EMP_TLANC_SODEXO values (1, 1, 0, 202401, 0, 300.0000)");
    Exec("insert into QRHF_EMP_TLANC_SODEXO values (1, 2, 0, 202401, 202403, 250.0000)");
    Exec("insert into QRHF_EMP_TLANC_SODEXO values (1, 2, 1, 202601, 0, 120.0000)");
    Exec("insert into QRHF_EMP_TLANC_SODEXO values (1, 4, 2, 202512, 202602, 80.0000)");
}

std::string Le(const std::string &prArquivo) {
    std::ifstream f(prArquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

//! The rows of a selection as "employee|value in cents|quantity|card|operator|line".
std::vector<std::string> Linhas(TDAOFactory &prDados) {
    std::vector<std::string> r;
    for (prDados.First(); !prDados.Eof(); prDados.Next())
        r.push_back(prDados.FN("BDCODCOL").AsString() + "|" +
                    std::to_string(prDados.FN("BDVALOR").AsCurrency().Raw() / 100) + "|" +
                    prDados.FN("BDQTD").AsString() + "|" + prDados.FN("BDNUMEROCARTAO").AsString() + "|" +
                    prDados.FN("BDCODOPER").AsString() + "|" + prDados.FN("BDCODLINHA").AsString());
    return r;
}

class Beneficios : public DemoDatabaseTest {
protected:
    void SetUp() override { CarregaBeneficios(); }
    TComponent dono;
};

TEST_F(Beneficios, SelecaoDoCartaoPorTipo) {
    struct Caso {
        int tipo, ref;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        // Meal voucher: the month's quantity × 37.50, the agreement's latest unit value; employee 4 has the
        // flag off and is left out.
        {1, 202601, {"1|" + std::to_string(22 * 3750) + "|0|||", "2|" + std::to_string(20 * 3750) + "|0|||"}},
        // Transport: the month's 44 trips with the card of the month and the route's operator and line.
        {2, 202601, {"1|0|44|VT-9001|SPTRANS|875A-10"}},
        // Card kind 0: the open-ended launch from 01/2024 on; employee 2's ended in 03/2024.
        {3, 202403, {"1|30000|0|||", "2|25000|0|||"}},
        {3, 202404, {"1|30000|0|||"}},
        {3, 203012, {"1|30000|0|||"}},
        {4, 202601, {"2|12000|0|||"}},
        {4, 202512, {}},
        {5, 202602, {"4|8000|0|||"}},
        {5, 202603, {}},
    };
    auto *dados = TRH_COLCONBENEFICIOSMGR::CreateMgr(&dono, false, false);
    for (const Caso &c : casos) {
        dados->SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcTodosFuncionarios, c.ref, c.tipo);
        EXPECT_EQ(Linhas(*dados), c.linhas) << "tipo " << c.tipo << " em " << c.ref;
    }
}

TEST_F(Beneficios, SelecaoDoCartaoFiltrosEReferenciaZero) {
    auto *dados = TRH_COLCONBENEFICIOSMGR::CreateMgr(&dono, false, false);
    // The employee condition counts only beside a company condition.
    dados->SelectExportacaoSODEXO("", "c.BDCODCOL = 1", TSituacaoFuncionario::tcTodosFuncionarios, 202601, 1);
    EXPECT_EQ(dados->RecordCount(), 2);
    dados->SelectExportacaoSODEXO("c.BDCODEMP = 1", "c.BDCODCOL = 2", TSituacaoFuncionario::tcTodosFuncionarios, 202601,
                                  1);
    ASSERT_EQ(Linhas(*dados), std::vector<std::string>{"2|" + std::to_string(20 * 3750) + "|0|||"});
    // The register's columns come along: the CPF and the company's CNPJ without punctuation, the sex.
    EXPECT_EQ(dados->FN("BDNOMCOL").AsString(), "Carlos Eduardo Souza");
    EXPECT_EQ(dados->FN("BDNOMEMP").AsString(), "Metalúrgica Boa Vista Ltda");
    // Reference 0 leaves the set as it was; the active employees of the month are the same two.
    dados->SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcTodosFuncionarios, 0, 1);
    EXPECT_EQ(dados->RecordCount(), 1);
    dados->SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcSomenteAtivos, 202601, 1);
    EXPECT_EQ(dados->RecordCount(), 2);
    // A kind outside 1 to 5 has no statement and leaves the set as it was too.
    EXPECT_EQ(TRH_COLCONBENEFICIOSMGR::SqlExportacaoSODEXO("c.BDCODEMP = 1", "",
                                                           TSituacaoFuncionario::tcTodosFuncionarios, 202601, 6),
              "");
    dados->SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcTodosFuncionarios, 202601, 6);
    EXPECT_EQ(dados->RecordCount(), 2);
    // The statement run goes to the text saver under its name, for diagnosis.
    const std::string pasta = TestDatabase::ScratchPath("sql-beneficios");
    std::filesystem::create_directories(pasta);
    {
        const PastaSalvaTextoGuard guarda(pasta);
        dados->SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcTodosFuncionarios, 202601, 3);
    }
    EXPECT_EQ(Le(pasta + "/SelectExp_Sodexo.sql"),
              TRH_COLCONBENEFICIOSMGR::SqlExportacaoSODEXO("c.BDCODEMP = 1", "",
                                                           TSituacaoFuncionario::tcTodosFuncionarios, 202601, 3));
    ASSERT_EQ(dados->RecordCount(), 1);
    // The transport selection of the generic exports changes nothing.
    TParametrosSelectBeneficios p;
    dados->SelectExportacaoValeTransporte(p);
    EXPECT_EQ(dados->RecordCount(), 1);
}

//! The screen's controls of a selection: company 1, the employees given, January 2026, every situation.
struct Tela {
    TComponent dono;
    TEdit_Codigo_Search_JOV *empresa = new TEdit_Codigo_Search_JOV(&dono);
    TEdit_ColCon *colaboradores = new TEdit_ColCon(&dono);
    TEdit_Date_Padrao_JOV *inicio = new TEdit_Date_Padrao_JOV(&dono), *fim = new TEdit_Date_Padrao_JOV(&dono),
                          *credito = new TEdit_Date_Padrao_JOV(&dono);
    TComboBox_Padrao_JOV *situacao = new TComboBox_Padrao_JOV(&dono);
    TParametrosSelectBeneficios p;
    explicit Tela(const std::vector<int> &prColaboradores, int prSituacao = 1) {
        empresa->SetSelecao({1});
        colaboradores->SetSelecao(prColaboradores);
        inicio->SetData("01/01/2026");
        fim->SetData("31/01/2026");
        credito->SetData("05/02/2026");
        situacao->Items = {"Ativos", "Todos"};
        situacao->ItemIndex = prSituacao;
        p = {empresa, colaboradores, inicio, fim, credito, situacao};
    }
};

TEST_F(Beneficios, SelecaoDoValeRefeicaoPeloPeriodo) {
    auto *dados = TRH_COLCONBENEFICIOSMGR::CreateMgr(&dono, false, false);
    Tela tela({});
    EXPECT_EQ(tela.fim->GetData_Americano(), "01/31/2026");
    for (const auto &[empresa, centro] : {std::pair{false, false}, {true, true}}) {
        dados->SelectExportacaoValeRefeicao(tela.p, empresa, centro);
        // January's records only (December's period ends before), valued at 37.50 each.
        std::vector<std::string> linhas;
        for (dados->First(); !dados->Eof(); dados->Next())
            linhas.push_back(dados->FN("BDCODCOL").AsString() + "|" + dados->FN("BDQUANTIDADE").AsString() + "|" +
                             std::to_string(dados->FN("BDVALAPURACAO").AsCurrency().Raw() / 100));
        std::sort(linhas.begin(), linhas.end());
        EXPECT_EQ(linhas,
                  (std::vector<std::string>{"1|22|" + std::to_string(22 * 3750), "2|20|" + std::to_string(20 * 3750),
                                            "4|21|" + std::to_string(21 * 3750)}));
        EXPECT_EQ(dados->FindField("BDCEPEMP") >= 0, empresa);
        EXPECT_EQ(dados->FindField("BDCODTPCC") >= 0, centro);
    }
    tela.colaboradores->SetSelecao({2});
    dados->SelectExportacaoValeRefeicao(tela.p, false, true);
    EXPECT_EQ(dados->RecordCount(), 1);
    // Without a company the employee selection is not used.
    tela.empresa->SetSelecao({});
    dados->SelectExportacaoValeRefeicao(tela.p, false, false);
    EXPECT_EQ(dados->RecordCount(), 3);
}

//! A provider export of the tests' own: its own file name, one line per employee of the meal voucher.
class TExportacaoBeneficiosTeste : public TExportacaoPadraoBeneficios {
public:
    using TExportacaoPadraoBeneficios::TExportacaoPadraoBeneficios;
    std::string ClassName() const override { return "TExportacaoBeneficiosTeste"; }
    std::string GetIDGravacaoTabela() override { return "TESTE"; }
    void CriaClientDataSet() override {}
    std::string GetNomeModelo() override { return "Modelo de teste"; }
    std::string GeraNomeArquivo() override {
        return NomeProprio ? "Teste.TXT" : TExportacaoPadraoBeneficios::GeraNomeArquivo();
    }
    std::string GetTelaDadosComplementares() override { return "TfrParametrosTeste"; }
    bool NomeProprio = true;
    void GravaArquivo() override {
        TRH_COLCONBENEFICIOSMGR &d = *DadosBeneficios();
        d.SelectExportacaoValeRefeicao(Params(), false, false);
        for (d.First(); !d.Eof(); d.Next())
            Arquivo().push_back(GetCNPJEmp() + ";" + GetCPF() + ";" + GetSexoCol() + ";" +
                                std::to_string(d.FN("BDVALAPURACAO").AsCurrency().Raw() / 100));
        SalvaArquivo();
    }
};

//! The one provider that skips the check.
class TExportacaoBeneficiosSodexo : public TExportacaoBeneficiosTeste {
public:
    using TExportacaoBeneficiosTeste::TExportacaoBeneficiosTeste;
    std::string ClassName() const override { return "TExportacaoBeneficiosSodexo"; }
};

const bool registrada =
    RegisterClassExportacaoBeneficios("TExportacaoBeneficiosTeste", [](TComponent *o) -> TExportacaoPadraoBeneficios * {
        return new TExportacaoBeneficiosTeste(o);
    });

TEST_F(Beneficios, ProvedorPeloNomeGravaSeuArquivo) {
    ASSERT_TRUE(registrada);
    EXPECT_EQ(CriaExportacaoBeneficiosPorNome("TExportacaoBeneficiosNenhum", &dono), nullptr);
    auto *exp = dynamic_cast<TExportacaoBeneficiosTeste *>(
        CriaExportacaoBeneficiosPorNome("TExportacaoBeneficiosTeste", &dono));
    ASSERT_NE(exp, nullptr);
    const std::string pasta = TestDatabase::ScratchPath("beneficios");
    std::filesystem::create_directories(pasta);
    exp->SetNomeCaminho_Arquivo(pasta);
    Tela tela({1, 2});
    exp->SelectProcesso(tela.p);
    exp->GravaArquivo();
    EXPECT_EQ(exp->NomeCaminho_Arquivo(), pasta + "/");
    EXPECT_TRUE(exp->Arquivo().empty());
    // CNPJ 12.345.678/0001-95 and the CPFs of the register without punctuation; 22 × 37.50 and 20 × 37.50.
    EXPECT_EQ(Le(pasta + "/Teste.TXT"), "12345678000195;10000791989;F;" + std::to_string(22 * 3750) +
                                            "\r\n12345678000195;10001583816;M;" + std::to_string(20 * 3750) + "\r\n");
    // The base name, and a folder that ends in a backslash still gets its "/".
    exp->NomeProprio = false;
    EXPECT_EQ(exp->GetNomeArquivo(), "ExpBeneficio.TXT");
    const std::string barra = pasta + "/sub\\";
    std::filesystem::create_directories(barra);
    exp->SetNomeCaminho_Arquivo(barra);
    exp->Arquivo() = {"linha"};
    exp->SalvaArquivo();
    EXPECT_EQ(Le(barra + "/ExpBeneficio.TXT"), "linha\r\n");
    EXPECT_FALSE(std::filesystem::exists(barra + "/ExpBeneficio.TXT.tmp"));
}

TEST_F(Beneficios, ColaboradorSemBeneficioNaVerificacao) {
    struct Caso {
        std::vector<int> colaboradores;
        int situacao;
        std::vector<int> sem;
    };
    // Employees 1 and 2 have their meal voucher of the month and the flag; 4 has the flag off, 5 no record.
    const Caso casos[] = {{{1, 2, 5}, 1, {5}}, {{1, 2, 5}, 0, {5}}, {{1, 2}, 1, {}}, {{1, 2, 4, 5}, 1, {4, 5}}};
    for (const Caso &c : casos) {
        Tela tela(c.colaboradores, c.situacao);
        TInconsistencias_JOV lista;
        TExportacaoBeneficiosTeste exp(&dono);
        exp.SelectProcesso(tela.p);
        EXPECT_EQ(exp.Execute(nullptr, &lista), "Não foi exportada nenhuma informação");
        std::vector<int> sem;
        for (const TInconsistencia &i : lista.Itens()) {
            EXPECT_EQ(i.Tipo, TTipoInconsistencia::tiInformativo);
            EXPECT_EQ(i.Texto, "Não possui benefício para ser exportado.");
            sem.push_back(std::any_cast<int>(i.Objeto));
        }
        EXPECT_EQ(sem, c.sem);
        EXPECT_EQ(exp.VerificaAntesExportar(), c.sem.empty());
        if (c.sem == std::vector<int>{5})
            EXPECT_EQ(lista.Itens()[0].Categoria, (TCategoriaInconsistencia{"Empresa: 1 - Metalúrgica Boa Vista Ltda",
                                                                            "Colaborador: 5 - Roberto Carlos Nunes"}));
    }
    // The Sodexo provider skips the check.
    Tela tela({1, 2, 4, 5});
    TInconsistencias_JOV lista;
    TExportacaoBeneficiosSodexo sodexo(&dono);
    sodexo.SelectProcesso(tela.p);
    sodexo.Execute(nullptr, &lista);
    EXPECT_TRUE(lista.Itens().empty());
}

TEST_F(Beneficios, ParametrosComplementaresDoProvedor) {
    for (const auto &[campo, valor] : std::vector<std::pair<std::string, std::string>>{
             {"CKENVIAEMAIL", "True"}, {" ckSomenteAtivos ", "0"}, {"CKCENTRO", "2"}, {"EDOBS", "talvez"}})
        Exec("insert into QRH_BASE_TEXPBENEFICIO_PAR (ITEMCHAVE, CAMPOTELA, VALUECAMPO) values ('TESTE', '" + campo +
             "', '" + valor + "')");
    Exec("insert into QRH_BASE_TEXPBENEFICIO_PAR (ITEMCHAVE, CAMPOTELA, VALUECAMPO) values ('OUTRO', 'CKOUTRO', "
         "'TRUE')");
    Tela tela({1});
    TInconsistencias_JOV lista;
    TExportacaoBeneficiosTeste exp(&dono);
    exp.SelectProcesso(tela.p);
    exp.Execute(nullptr, &lista);
    const std::pair<const char *, bool> casos[] = {{"ckEnviaEmail", true}, {"CKSOMENTEATIVOS", false},
                                                   {"ckCentro", true},     {"edObs", false},
                                                   {"ckOutro", false},     {"ckAusente", false}};
    for (const auto &[campo, marcado] : casos)
        EXPECT_EQ(exp.EstaMarcado(campo), marcado) << campo;
    EXPECT_TRUE(exp.GetCampoTela_Complementares("  edobs"));
    EXPECT_FALSE(exp.GetCampoTela_Complementares("ckOutro"));
}

TEST_F(Beneficios, SalariosMinimosPorTipoDeSalario) {
    // Employees of their own (900s): calculation data, the daily salary register, launches of the
    // commission item 6 (class 0.001.3.0), hourly rates of items of their own.
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL) values (1, 901, "
         "202101, 1, 220)");
    Exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 901, "
         "'2021-01-01', 2000)");
    Exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 901, "
         "'2026-01-01', 3242)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL) values (1, 902, "
         "202101, 2, 220)");
    Exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 902, "
         "'2021-01-01', 10)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL) values (1, 903, "
         "202501, 3, 220)");
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC, "
         "BDVALLANC) values (1, 903, 1, 6, 202601, '2026-01-31', 0, 4052.50)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL) values (1, 904, "
         "202501, 4, 180)");
    // Item 1 at 11.00 and item 2 at 2.50 in January; item 1's raise to 30.00 comes in February.
    for (const char *valores : {"1, '2025-12-01', '2025-12-01', 11.00", "2, '2025-12-01', '2025-12-01', 2.50",
                                "1, '2026-02-01', '2026-02-01', 30.00"})
        Exec(std::string("insert into QRH_EMP_TCOL_SHE (BDCODEMP, BDCODCOL, BDCODSHE, BDDATAEFEITOHE, BDDATASHE, "
                         "BDSALSHE) values (1, 904, ") +
             valores + ")");
    Exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 905, "
         "'2025-06-01', 5000)");
    struct Caso {
        int colaborador, competencia, esperado;
        const char *porque;
    };
    const Caso casos[] = {
        {901, 202601, 2, "mensalista: 3.242,00 / 1.621,00 = 2"},
        {901, 202106, 2, "mensalista em 2021: 2.000,00 / 1.100,00 = 1,82 -> 2"},
        {902, 202106, 2, "horista: 10,00 x 220 h = 2.200,00 / 1.100,00 = 2"},
        {902, 202601, 1, "horista: 10,00 x 220 h = 2.200,00 / 1.621,00 = 1,36 -> 1"},
        {903, 202601, 3, "comissionado: 4.052,50 lançados / 1.621,00 = 2,5 -> 3"},
        {903, 202602, 0, "comissionado sem lançamentos no mês"},
        {904, 202601, 1,
         "hora especial, a última de cada item: (11,00 + 2,50) x 180 h = 2.430,00 / 1.621,00 = 1,499 -> 1"},
        {905, 202601, 3, "sem dados de cálculo nem contrato: o salário diário 5.000,00 / 1.621,00 = 3,08 -> 3"},
        {905, 201812, 0, "mês sem salário mínimo"},
        // Demo contracts without calculation data: the contract's kind and hours, the raise history's salary.
        {11, 202512, 12, "mensalista de 2025: 18.000,00 / 1.518,00 = 11,86 -> 12"},
        {3, 202601, 3, "horista com o reajuste de 5,5 %: 19,41 x 220 h = 4.270,20 / 1.621,00 = 2,63 -> 3"},
        {3, 202512, 3, "horista de 2025: 18,40 x 220 h = 4.048,00 / 1.518,00 = 2,67 -> 3"},
        {9, 202601, 1, "mensalista com o reajuste: 1.601,49 / 1.621,00 = 0,99 -> 1"},
    };
    TExportacaoBeneficiosTeste exp(&dono);
    for (const Caso &c : casos)
        EXPECT_EQ(exp.SalariosMinimos(1, c.colaborador, c.competencia), c.esperado) << c.porque;
}

} // namespace beneficios_teste
} // namespace folha::test
