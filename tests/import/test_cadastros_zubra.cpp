// The web HR's other registrations on a real database: the export-key patterns and their look-up among
// the pending exports, the group rows per company and competence, the layouts of the record classes,
// the preliminary admission's checks of its JSON and its two code counters, and the days of an
// intermittent call-up.
#include "import/webhr/records/uClasse_Imp_AdmissaoPreliminar.h"
#include "import/webhr/records/uClasse_Imp_BancoAgencia.h"
#include "import/webhr/records/uClasse_Imp_CentroCusto.h"
#include "import/webhr/records/uClasse_Imp_ContratoIntermitente.h"
#include "import/webhr/records/uClasse_Imp_Dependente.h"
#include "import/webhr/records/uClasse_Imp_Estagio.h"
#include "import/webhr/records/uClasse_Imp_EstagioAgenteIntegracao.h"
#include "import/webhr/records/uClasse_Imp_EstagioInstituicaoEnsino.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/DinheiroJson.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>

namespace folha {
namespace {

using test::Exec;
using test::LinhasDe;
using V = std::vector<std::string>;

TEST(ChaveExportacaoZubra, TheKeyKindsAreCutIntoTheirPatterns) {
    struct Caso {
        const char *chave;
        V padroes;
    } casos[] = {
        {"COL.12.345.678", {"COL.12.345.678", "COL.12.%.678", "COL.12.345.%"}},
        {"COL.12.345.", {"COL.12.345.%"}},
        {"CONTR.3..44", {"CONTR.3.%.44"}},
        {"COL.12..", {}}, // no identifier: not looked up
        {"DEP.12.345.678.9.10",
         {"DEP.12.345.678.9.10", "DEP.12.345.678.%.10", "DEP.12.345.678.9.%", "DEP.12.%.678.9.10", "DEP.12.%.678.%.10",
          "DEP.12.%.678.9.%", "DEP.12.345.%.9.10", "DEP.12.345.%.%.10", "DEP.12.345.%.9.%"}},
        {"DEP.12.345..9.", {"DEP.12.345.%.9.%"}},
        {"EST.1..7.8.", {"EST.1.%.7.8.%"}},
        {"DEP.12.345.678..", {}},
        {"MED.77.", {"MED.77.%"}},
        {"AGINTEG..5", {"AGINTEG.%.5"}},
        {"INSTENS.4.5", {"INSTENS.4.5", "INSTENS.%.5", "INSTENS.4.%"}},
        {"ASO.1.2.3", {}},
        {"col.1.2.3", {}}, // the kinds are compared exactly
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TImportacaoZUBRAMgr::PadroesChaveArqInd(c.chave), c.padroes) << c.chave;
}

class CadastrosZubra : public test::DemoDatabaseTest {
protected:
    CadastrosZubra() : guarda(dialogos) {
        Exec("DELETE FROM QRH_ZUBRA_TREGISTRO");
        mgr.FSemBaixar = true;
    }
    void Linha(int codigo, const std::string &linha, const std::string &chave = "") {
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDCHAVEARQIND, BDLINHA) VALUES (1, 60, ?, ?, ?, ?)",
                                {Variant(++reg), Variant(codigo), Variant(chave), Variant(linha)});
    }
    void Json(int codigo, const std::string &json) {
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDJSON, BDJSONVALUE) VALUES (1, 60, ?, ?, 'TRUE', ?)",
                                {Variant(++reg), Variant(codigo), Variant(json)});
    }
    int reg = 0;
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    TImportacaoZUBRAMgr mgr;
};

TEST_F(CadastrosZubra, ARowAnswersOnlyAPendingExportOfItsRecord) {
    Exec("INSERT INTO QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDSTATUS) VALUES (31, 'COL.12.345.', 1)");
    Exec("INSERT INTO QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDSTATUS) VALUES (32, 'DEP.12.345.678.9.', "
         "null)");
    Exec("INSERT INTO QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDSTATUS) VALUES (33, 'MED.77.5', 0)");
    struct Caso {
        const char *chave;
        bool achou;
        int arquivo;
    } casos[] = {
        {"COL.12.345.678", false, 0}, // answered already (status 1)
        {"DEP.12.345.678.9.10", true, 32}, {"DEP.12.345..9.", true, 32}, {"MED.77.", true, 33}, {"MED..5", true, 33},
        {"ASO.1.2.3", false, 0},           {"COL.12..", false, 0}};
    for (const Caso &c : casos) {
        int arquivo = -1;
        EXPECT_EQ(mgr.VerificaRegistroImportacao(c.chave, arquivo), c.achou) << c.chave;
        EXPECT_EQ(arquivo, c.arquivo) << c.chave;
    }
}

TEST_F(CadastrosZubra, EntriesByCostCentreGetOneGroupRowPerCompanyAndCompetenceThatIsNotWritten) {
    Linha(109, "109;1;;1;;05/01/2024;1;1;1,00;100,00");
    Linha(109, "109;1;;2;;20/01/2024;1;1;1,00;200,00");
    Linha(109, "109;1;;1;;03/02/2024;1;1;1,00;300,00");
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.FGrupos.size(), 2u);
    EXPECT_EQ(mgr.FGrupos[0].Codigo, 109);
    EXPECT_EQ(mgr.FGrupos[0].Competencia, 202401);
    EXPECT_EQ(mgr.FGrupos[1].Competencia, 202402);
    EXPECT_EQ(mgr.FGrupos[0].Colaborador, 0);
    TDAOFactory &p = *mgr.FImpPlanilhaCC->FDaoPrincipal;
    EXPECT_EQ(p.RecordCount(), 5);
    int grupos = 0;
    for (p.First(); !p.Eof(); p.Next())
        if (p.FieldByName("BDCODARQ").IsNull()) {
            ++grupos;
            EXPECT_EQ(p.FieldByName("BDCODEMP").AsInteger(), 1);
            EXPECT_FALSE(p.FieldByName("BDNOMEMP").AsString().empty());
            EXPECT_TRUE(p.FieldByName("BDCODCOL").IsNull());
            EXPECT_TRUE(p.FieldByName("BDCODVER").IsNull());
        }
    EXPECT_EQ(grupos, 2);
    // Absent classes get no group rows.
    EXPECT_EQ(mgr.FImpPlanilha, nullptr);
    ASSERT_EQ(mgr.GravaImportacao(), "");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFERENCIA, BDVALVPFN, BDCODTIPO from QRHF_EMP_TVERBAPREPFN where "
                       "BDCODTPCC = 1 order by BDREFERENCIA, BDCODCOL"),
              (V{"1|202401|100|253", "2|202401|200|253", "1|202402|300|253"}));
}

// The review gives an entry's amounts in cents, rounded half away from zero from the value sent: 2,675 -> 2.68
// and 1,005 -> 1.01 (doubles of them, 2.67499.. and 1.00499.., round down).
TEST_F(CadastrosZubra, TheReviewGivesAnEntrysAmountsInCents) {
    Linha(109, "109;1;;1;;05/01/2024;1;1;2,675;1,005");
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    const std::string revisao = dinheiro_json::NumerosDeDinheiro(mgr.FImpPlanilhaCC->GetLinhasRevisao().dump());
    EXPECT_NE(revisao.find(R"("bdrefvpfn":2.68,"bdvalvpfn":1.01)"), std::string::npos) << revisao;
}

TEST_F(CadastrosZubra, TheLayoutsOfTheRecordClasses) {
    TInconsistencias_JOV lista;
    struct Caso {
        std::unique_ptr<TImportacaoZUBRA> classe;
        size_t posicoes;
        std::vector<std::pair<int, const char *>> campos;
    };
    std::vector<Caso> casos;
    casos.push_back(
        {std::unique_ptr<TImportacaoZUBRA>(TImportacaoZUBRA::Cria<TClasse_Imp_Dependente>(nullptr, nullptr, &lista)),
         25,
         {{3, "BDCODCOL"}, {5, "BDCODDPN"}, {22, "BDDEPIRDPN"}, {24, "BDDESCRDEPDPN"}}});
    casos.push_back(
        {std::unique_ptr<TImportacaoZUBRA>(TImportacaoZUBRA::Cria<TClasse_Imp_BancoAgencia>(nullptr, nullptr, &lista)),
         20,
         {{1, "BDCODBAN"}, {12, "BDNUMAG"}, {19, "BDEMAILAG"}}});
    casos.push_back(
        {std::unique_ptr<TImportacaoZUBRA>(TImportacaoZUBRA::Cria<TClasse_Imp_CentroCusto>(nullptr, nullptr, &lista)),
         10,
         {{4, ""}, {5, "BDREFERENCIA"}, {9, "BDVALVPFN"}}});
    casos.push_back({std::unique_ptr<TImportacaoZUBRA>(
                         TImportacaoZUBRA::Cria<TClasse_Imp_EstagioInstituicaoEnsino>(nullptr, nullptr, &lista)),
                     12,
                     {{2, "BDCODINSTEST"}, {11, "BDCODCID"}}});
    casos.push_back({std::unique_ptr<TImportacaoZUBRA>(
                         TImportacaoZUBRA::Cria<TClasse_Imp_EstagioAgenteIntegracao>(nullptr, nullptr, &lista)),
                     12,
                     {{2, "BDCODAGENTEEST"}, {7, "BDLOGRAGENTEEST"}}});
    casos.push_back(
        {std::unique_ptr<TImportacaoZUBRA>(TImportacaoZUBRA::Cria<TClasse_Imp_Estagio>(nullptr, nullptr, &lista)),
         21,
         {{3, "BDCODEST"}, {12, "BDNIVELEST"}, {20, "BDCODCOLSUP"}}});
    casos.push_back({std::unique_ptr<TImportacaoZUBRA>(
                         TImportacaoZUBRA::Cria<TClasse_Imp_AdmissaoPreliminar>(nullptr, nullptr, &lista)),
                     25,
                     {{0, "BDCODEMP"}, {6, "BDMATRICULA"}, {12, "BDCODCOL"}, {24, "BDMATRICULA"}}});
    casos.push_back({std::unique_ptr<TImportacaoZUBRA>(
                         TImportacaoZUBRA::Cria<TClasse_Imp_ContratoIntermitente>(nullptr, nullptr, &lista)),
                     28,
                     {{5, "BDCODCONTTI"}, {7, "BDHORACONVTI"}, {27, "BDCOMUNICACEITETI"}}});
    for (const Caso &c : casos) {
        const TImportacaoZUBRA &k = *c.classe;
        ASSERT_EQ(k.FArrayLayout.size(), c.posicoes) << k.ClassName();
        for (const auto &[pos, campo] : c.campos)
            EXPECT_EQ(k.FArrayLayout[static_cast<size_t>(pos)].FCampo, campo) << k.ClassName() << " " << pos;
        // The common tail (the preliminary admission has its three columns in its place), then the base's three.
        std::vector<std::string> aux;
        for (const TCampoLayoutZUBRA &a : k.FArrayCamposAux)
            aux.push_back(a.FCampo);
        const bool admissao = k.ClassName() == "TClasse_Imp_AdmissaoPreliminar";
        for (const std::string t : {"BDTIPOIMPORTACAO", "BDLINHA", "BDCODARQEXP", "BDCODARQ", "BDCODREG"})
            EXPECT_EQ(std::count(aux.begin(), aux.end(), t), admissao && (t == "BDCODARQ" || t == "BDCODREG") ? 0 : 1)
                << k.ClassName() << " " << t;
        EXPECT_EQ(std::vector<std::string>(aux.end() - 3, aux.end()), (V{"bdcodReg", "bdCODARQ", "bdZUBRAIMP"}));
    }
}

TEST_F(CadastrosZubra, APreliminaryAdmissionSentAsJSONIsCheckedBeforeItIsTaken) {
    struct Caso {
        const char *json;
        const char *mensagem; // nullptr: taken
    } casos[] = {
        {R"({"empresaId":1,"id":5,"nome":"Ana","admissaoData":"2026-02-02"})", nullptr},
        {R"({"empresaId":1,"id":5,"vId":null,"nome":"Ana"})",
         "Admissão preliminar [Empresa: 1; Id: 5; Código: 0; Nome: Ana]: A tag \"admissaoData\" é obrigatória"},
        {R"({"empresaId":1,"id":5,"nome":" ","admissaoData":"2026-02-02"})", "Nome não informado"},
        {R"({"empresaId":1,"id":5,"nome":"Ana","admissaoData":"31/02/2026"})", "Data de admissão inválida"},
        {R"({"empresaId":1,"id":5,"nome":"Ana","admissaoData":""})", "Data de admissão não pode ser vazia"},
        {R"({"empresaId":1,"id":5,"nome":"Ana","admissaoData":"2026-02-02","nascimentoData":""})",
         "Data de nascimento não pode ser vazia"},
        {R"({"empresaId":1,"id":5,"nome":"Ana","admissaoData":"2026-02-02","nascimentoData":"ontem"})",
         "Data de nascimento inválida"},
    };
    TInconsistencias_JOV lista;
    std::unique_ptr<TClasse_Imp_AdmissaoPreliminar> c(
        TImportacaoZUBRA::Cria<TClasse_Imp_AdmissaoPreliminar>(nullptr, nullptr, &lista));
    for (const Caso &k : casos) {
        const nlohmann::json j = nlohmann::json::parse(k.json);
        c->FMotivoRecusa.clear();
        EXPECT_EQ(c->ValidaRegistro(&j, ""), k.mensagem == nullptr) << k.json;
        if (k.mensagem)
            EXPECT_NE(c->FMotivoRecusa.find(k.mensagem), std::string::npos) << c->FMotivoRecusa;
    }
    EXPECT_TRUE(c->ValidaRegistro(nullptr, "1;2;3")); // a text line is never refused by the class
}

TEST_F(CadastrosZubra, NewPeopleOfPreliminaryAdmissionsTakeTheNextCodesOfTheirRanges) {
    Exec("UPDATE QRH_EMP_TCOLCON SET BDCONTRCOL = 0 WHERE BDCODEMP = 1"); // a company without contributors
    const int maior = std::stoi(
        LinhasDe("select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0")[0]);
    const auto admissao = [&](int id, const char *nome, int tipoCadastro, const char *tipo) {
        Json(30, std::string(R"({"empresaId":1,"id":)") + std::to_string(id) + R"(,"nome":")" + nome +
                     R"(","tipoCadastro":)" + std::to_string(tipoCadastro) + R"(,"tipo":)" + tipo +
                     R"(,"admissaoData":"2026-02-02","nascimentoData":"1990-05-05","categoriaESocial":)" +
                     (tipoCadastro ? "701" : "101") + R"(,"salarioBase":"1800.00"})");
    };
    admissao(601, "Primeira", 0, "1");
    admissao(602, "Segunda", 0, "1");
    admissao(603, "Autônomo Um", 1, "1");
    admissao(604, "Autônomo Dois", 1, "1");
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");
    const std::string a = std::to_string(maior + 1), b = std::to_string(maior + 2);
    // The company had no contributors: they start at 900000, one after the other.
    EXPECT_EQ(LinhasDe("select BDADMPRELIDZUBRA, BDCODCOL, BDCONTRCOL, BDTIPOCOL from QRH_EMP_TCOLCON where "
                       "BDADMPRELIDZUBRA between 601 and 604 order by 1"),
              (V{"601|" + a + "|0|2", "602|" + b + "|0|2", "603|900000|1|2", "604|900001|1|2"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDNOMCOL, BDTIPOCOL from QRH_EMP_TCOL_ADMPREL where BDCODEMP = 1 order by 1"),
              (V{a + "|Primeira|2", b + "|Segunda|2", "900000|Autônomo Um|2", "900001|Autônomo Dois|2"}));
    // The person's calculation row takes the web HR's type itself.
    EXPECT_EQ(LinhasDe("select distinct BDTIPOCOL from QRHF_EMP_TCOL_CALC where BDCODEMP = 1 and BDCODCOL in (" + a +
                       ", " + b + ")"),
              (V{"1"}));
}

TEST_F(CadastrosZubra, ACallUpsDaysComeFromItsListWithTheScheduleOfEachWeekday) {
    // Employee 25's schedule: Friday (6) shift 61, Monday (2) shift 21.
    Exec("UPDATE QRHF_BASE_TEMPVINC SET BDCODPQUA = 7 WHERE BDCODEMP = 1");
    Exec("INSERT INTO QRH_BASE_TQH_DIAS (BDCODPQUA, BDCODQH, BDDIA, BDCODQHH) VALUES (7, 3, 2, 21)");
    Exec("INSERT INTO QRH_BASE_TQH_DIAS (BDCODPQUA, BDCODQH, BDDIA, BDCODQHH) VALUES (7, 3, 6, 61)");
    Exec("UPDATE OR INSERT INTO QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODQH) VALUES (1, 25, 200001, 3) "
         "MATCHING (BDCODEMP, BDCODCOL, BDREFCOL)");
    Json(140, R"({"empresaId":1,"vFuncionarioId":25,"id":8701,"inicioServicoData":"2024-03-11",)"
              R"("datasAlternadas":["2024-03-04","2024-03-01","x"]})");
    Json(140, R"({"empresaId":1,"vFuncionarioId":25,"id":8702,"inicioServicoData":"2024-04-01"})");
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    // Nothing is written before the import is confirmed.
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TINTERM_QHDIAS_ZUBRA"), (V{"0"}));
    ASSERT_EQ(mgr.GravaImportacao(), "");
    const std::string maior = LinhasDe("select max(BDCODCONTTI) from QRH_EMP_TINTERMITENTE where BDCODCOL = 25")[0];
    EXPECT_EQ(LinhasDe("select BDIDZUBRA, BDDATAINISERVTI, BDDATAFIMSERVTI, BDCODQHH from QRH_EMP_TINTERMITENTE "
                       "where BDCODCOL = 25 order by BDIDZUBRA"),
              (V{"8701|01/03/2024|04/03/2024|", "8702|01/04/2024||21"}));
    // 01/03/2024 was a Friday, 04/03/2024 a Monday.
    EXPECT_EQ(LinhasDe("select d.BDDATADTI, d.BDCODQHH from QRH_EMP_TINTERM_QHDIAS_ZUBRA d join QRH_EMP_TINTERMITENTE "
                       "c on c.BDCODEMP = d.BDCODEMP and c.BDCODCOL = d.BDCODCOL and c.BDCODCONTTI = d.BDCODCONTTI "
                       "where c.BDIDZUBRA = 8701 order by 1"),
              (V{"01/03/2024|61", "04/03/2024|21"}));
    (void)maior;
}

TEST_F(CadastrosZubra, ADependantOfAPersonOfTheSameImportTakesItsNewCodeAndOneOfNobodyIsRefused) {
    const int maior = std::stoi(
        LinhasDe("select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0")[0]);
    std::string empregado;
    const std::map<int, std::string> v{{1, "1"},    {2, "4400"},        {3, "0"},           {4, "Nova Pessoa"},
                                       {21, "2"},   {28, "1990-01-01"}, {31, "2026-03-02"}, {37, "111.222.333-96"},
                                       {59, "0"},   {60, "2500.00"},    {61, "220"},        {62, "44"},
                                       {157, "101"}};
    for (int i = 0; i < 192; ++i)
        empregado += (i ? ";" : "") + (v.count(i) ? v.at(i) : std::string());
    Linha(3, empregado);
    Linha(5, "5;1;4400;;901;;;Davi Novo;2019-06-01;;;;2026-03-02;;;3;;0;;;1;1;1;03/2026;");
    Linha(5, "5;1;4999;;902;;;Sem Pessoa;2019-06-01;;;;2026-03-02;;;3;;0;;;1;1;1;03/2026;");
    mgr.Execute();
    ASSERT_EQ(mgr.FErros.size(), 1u);
    EXPECT_NE(mgr.FErros[0].Mensagem.find("Dependente Sem Pessoa: colaborador não encontrado (empresa 1, id 4999"),
              std::string::npos)
        << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");
    const std::string novo = std::to_string(maior + 1);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = " + novo),
              (V{novo + "|Nova Pessoa"}));
    EXPECT_EQ(LinhasDe("select d.BDCODCOL, d.BDCODDPN, d.BDNOMEDPN, r.BDREFDPN from QRH_EMP_TDEP d join "
                       "QRH_EMP_TDEP_REF r on r.BDCODEMP = d.BDCODEMP and r.BDCODCOL = d.BDCODCOL and r.BDCODDPN = "
                       "d.BDCODDPN where d.BDNOMEDPN in ('Davi Novo', 'Sem Pessoa')"),
              (V{novo + "|1|Davi Novo|202603"}));
}

} // namespace
} // namespace folha
