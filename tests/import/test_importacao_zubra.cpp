// The web-HR import manager on a real database: the download from a local server into the
// registration table, the walk over the pending rows with the permission of each record code, the
// failed rows and their status, and the review written whole or not at all.
#include "ServidorRHWeb.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>

namespace folha {
namespace {

using test::Exec;
using test::LinhasDe;
using test::ServidorRHWeb;

//! A record class for the tests, standing in for the PPP's (code 124, always allowed) while a test runs:
//! each line "code;name" becomes a physician row, so that the review writes something real.
class TClasseTeste : public TImportacaoZUBRA {
public:
    TClasseTeste(TComponent *o, TListaClassesZubra &l, TInconsistencias_JOV &i)
        : TImportacaoZUBRA(o, &l, &i, false, false, "TClasse_Imp_PPP") {
        FDaoPrincipal = new TDAOFactory(this, "", "tbTeste", "QRH_BASE_TMEDICOS");
        FDaoPrincipal->CarregaEstruturaTabela();
    }
    void InicializaImportacao() override { ++Inicializacoes; }
    void AddLinha(const std::string &prLinha, const std::string &, int prCodArq, int, int prTipo,
                  int prArqExp) override {
        const std::vector<std::string> p = SplitString(prLinha, ';');
        if (p.size() < 2)
            throw EDadosInvalidos("Linha sem o nome do médico");
        FDaoPrincipal->Append();
        FDaoPrincipal->FieldByName("BDCODMED") = Variant(std::stoi(p[0]));
        FDaoPrincipal->FieldByName("BDNOMMED") = Variant(p[1]);
        FDaoPrincipal->Post();
        Recebidas.push_back({prCodArq, prTipo, prArqExp});
    }
    static inline int Inicializacoes = 0;
    static inline std::vector<std::array<int, 3>> Recebidas;
};

void Registro(int arq, int reg, int tipo, const std::string &linha, int tipoImportacao = 0,
              const std::string &chave = "") {
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, "
                            "BDCODTIPO, BDCHAVEARQIND, BDLINHA) VALUES (1, ?, ?, ?, ?, ?, ?)",
                            {Variant(arq), Variant(reg), Variant(tipoImportacao), Variant(tipo),
                             Variant(chave.empty() ? "K" + std::to_string(arq) + "-" + std::to_string(reg) : chave),
                             Variant(linha)});
}

void RegistroJSON(int arq, int reg, const std::string &json) {
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, "
                            "BDCODTIPO, BDCHAVEARQIND, BDJSON, BDJSONVALUE) VALUES (1, ?, ?, 257, 3, ?, 'TRUE', ?)",
                            {Variant(arq), Variant(reg), Variant("J" + std::to_string(reg)), Variant(json)});
}

class ImportacaoZubra : public test::DemoDatabaseTest {
protected:
    ImportacaoZubra() : guarda(dialogos) {
        if (const TFabricaClasseZubra *f = FabricaClasseZubra(124))
            ppp = *f;
        RegistraClasseZubra(124,
                            [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool,
                               bool) -> TImportacaoZUBRA * { return new TClasseTeste(&m, l, i); });
        Exec("DELETE FROM QRH_ZUBRA_TREGISTRO"); // the demo's own rows
        TClasseTeste::Inicializacoes = 0;
        TClasseTeste::Recebidas.clear();
        mgr.FSemBaixar = true;
    }
    ~ImportacaoZubra() override { RegistraClasseZubra(124, ppp); }
    TFabricaClasseZubra ppp; // the PPP's own class, given back after the test
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    TImportacaoZUBRAMgr mgr;
};

TEST_F(ImportacaoZubra, WithNoPendingRowsThereIsNothingToImport) {
    mgr.Execute();
    EXPECT_EQ(mgr.FRegistros, 0);
    EXPECT_TRUE(mgr.FListaClasses.empty());
    EXPECT_TRUE(mgr.FErros.empty());
    EXPECT_EQ(mgr.FMensagem, "Não há dados a serem importados!");
    EXPECT_TRUE(mgr.FListaDAO.empty());
}

TEST_F(ImportacaoZubra, RowsWithoutAClassOrWithBadJSONFailAndFailedCollaboratorRowsAreMarked) {
    Registro(10, 1, 999, "1;2;3"); // a code the dispatch does not know
    Registro(10, 2, 107, "x");    // a code that has no class at all
    RegistroJSON(11, 1, R"({"nome": "Maria Souza", "cpf": "1"})");
    RegistroJSON(11, 2, "isto não é JSON");
    mgr.Execute();
    ASSERT_EQ(mgr.FErros.size(), 4u);
    EXPECT_EQ(mgr.FErros[0].Registro, "1.10.1");
    EXPECT_EQ(mgr.FErros[0].Mensagem, ": Erro ao criar classe: K10-1");
    EXPECT_EQ(mgr.FErros[1].Mensagem, ": Erro ao criar classe: K10-2");
    // the collaborator class refuses a JSON row without its admission date, and one that is not JSON
    EXPECT_EQ(mgr.FErros[2].Mensagem,
              "Erro ao importar arquivo JSON. Verificar dados do colaborador: Maria Souza: Empresa não informada: a "
              "tag \"empresaId\" é obrigatória");
    EXPECT_EQ(mgr.FErros[3].Mensagem, "Formato JSON inválido: texto ilegível como JSON (caractere 1)");
    // only the collaborator JSON rows (import type 257) are marked failed
    EXPECT_EQ(LinhasDe("select BDCODARQ, BDCODREG, BDSTATUS from QRH_ZUBRA_TREGISTRO order by 1, 2"),
              (std::vector<std::string>{"10|1|0", "10|2|0", "11|1|1", "11|2|1"}));
    for (const TInconsistencia &i : mgr.Inconsistencias().Itens())
        EXPECT_EQ(i.Tipo, TTipoInconsistencia::tiErro) << i.Texto; // no informative entry
}

TEST_F(ImportacaoZubra, ARefusedFormGivesOneInformativeEntryPerRowAndNoClass) {
    Exec("INSERT INTO QRH_USUARIOS_FORMS (BDCODUSU, BDFORM) VALUES (5, 'frCadContribuintes')"); // another user
    Registro(10, 1, 4, "a");
    Registro(10, 2, 4, "b");
    Registro(10, 3, 124, "900;Dr. Paulo"); // the PPP needs no form
    mgr.Execute();
    int informativos = 0;
    for (const TInconsistencia &i : mgr.Inconsistencias().Itens())
        if (i.Tipo == TTipoInconsistencia::tiInformativo) {
            ++informativos;
            EXPECT_EQ(i.Texto, "Usuário sem permissão para importar \"Cadastro de contribuintes\".");
        }
    EXPECT_EQ(informativos, 2);
    ASSERT_EQ(mgr.FListaClasses.size(), 1u);
    EXPECT_EQ(mgr.FListaClasses[0].first, "TClasse_Imp_PPP");
    EXPECT_EQ(mgr.FErros.size(), 2u);
}

TEST_F(ImportacaoZubra, RowsOfOneCodeShareOneClassAndAReturnOfAnExportIsFlagged) {
    // The physician exported with web HR id 9 and no local code yet comes back with its code.
    Exec("INSERT INTO QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDCODEMP) VALUES (77, 'MED.9.', 1)");
    Registro(10, 1, 124, "900;Dr. Paulo");
    Registro(10, 2, 124, "901;Dra. Lia", 0, "MED.9.901");
    mgr.Execute();
    ASSERT_EQ(mgr.FListaClasses.size(), 1u);
    EXPECT_EQ(TClasseTeste::Inicializacoes, 1);
    ASSERT_EQ(TClasseTeste::Recebidas.size(), 2u);
    EXPECT_EQ(TClasseTeste::Recebidas[0], (std::array<int, 3>{10, 0, 0}));
    EXPECT_EQ(TClasseTeste::Recebidas[1], (std::array<int, 3>{10, 1, 77}));
    // the mark stays in memory: the registration table keeps its stored values
    EXPECT_EQ(LinhasDe("select BDTIPOIMPORTACAO, BDCODARQEXP from QRH_ZUBRA_TREGISTRO where BDCODREG = 2"),
              (std::vector<std::string>{"0|0"}));
    ASSERT_EQ(mgr.FListaDAO.size(), 1u);
    EXPECT_EQ(mgr.Nodo(mgr.FListaDAO[0]).FDescricaoTreeViewImportacao, "TClasse_Imp_PPP");
}

TEST_F(ImportacaoZubra, TheConfirmedReviewIsWrittenWholeOrNotAtAll) {
    Registro(10, 1, 124, "900;Dr. Paulo");
    Registro(10, 2, 124, "901;Dra. Lia");
    mgr.Execute();
    EXPECT_EQ(mgr.Grava(mgr.ScriptRegistrosImportados()), "");
    EXPECT_EQ(LinhasDe("select BDCODMED, BDNOMMED from QRH_BASE_TMEDICOS order by 1"),
              (std::vector<std::string>{"900|Dr. Paulo", "901|Dra. Lia"}));
    EXPECT_EQ(LinhasDe("select distinct BDSTATUS from QRH_ZUBRA_TREGISTRO"), (std::vector<std::string>{"2"}));

    // A second run of rows whose physician exists already: the insert fails and nothing stays.
    Registro(12, 1, 124, "902;Dr. Novo");
    Registro(12, 2, 124, "900;Dr. Repetido");
    TImportacaoZUBRAMgr outro;
    outro.FSemBaixar = true;
    outro.Execute();
    EXPECT_EQ(outro.FRegistros, 2); // the imported rows are not walked again
    EXPECT_NE(outro.Grava(outro.ScriptRegistrosImportados()), "");
    EXPECT_EQ(LinhasDe("select count(*) from QRH_BASE_TMEDICOS"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(LinhasDe("select BDSTATUS from QRH_ZUBRA_TREGISTRO where BDCODARQ = 12"),
              (std::vector<std::string>{"0", "0"}));
}

TEST_F(ImportacaoZubra, RunningTwiceStartsWithNoClassesAndAnEmptyCache) {
    Registro(10, 1, 124, "900;Dr. Paulo");
    mgr.Execute();
    TArgs a{Variant("x")};
    Variant v;
    mgr.FParser->SetReferencia(202603);
    mgr.FParser->GetValue("GetFaltasNotif", v, a);
    EXPECT_GT(mgr.FParser->FListaForm.Count(), 0);
    mgr.Execute();
    EXPECT_EQ(mgr.FParser->FListaForm.Count(), 0);
    EXPECT_EQ(TClasseTeste::Inicializacoes, 2); // a new class in the new run
}

TEST_F(ImportacaoZubra, AnAutomaticRunTakesOnlyPendingRowsAndKeepsTheHostsListAndOwner) {
    Registro(10, 1, 124, "900;Dr. Paulo");
    Registro(10, 2, 124, "901;Dra. Lia");
    Exec("UPDATE QRH_ZUBRA_TREGISTRO SET BDSTATUS = 1 WHERE BDCODREG = 2"); // failed in an earlier run
    TInconsistencias_JOV lista;
    TComponent dono;
    mgr.SetInconsistencias_JOV(&lista);
    mgr.SetOwner(&dono);
    TfrStatusProcesso status;
    std::vector<std::string> rotulos;
    status.AoAlterar = [&](const TfrStatusProcesso &s) { rotulos.push_back(s.LabelSecundario()); };
    mgr.SetStatusHost(&status);
    mgr.FTipoImportacaoAutomatica = TTipoImportacaoAutomatica::tiaIntegracaoArquivosCliente;
    mgr.Execute();
    EXPECT_EQ(mgr.FRegistros, 1); // the failed row waits for a clerk
    EXPECT_EQ(mgr.FTipoImportacaoAutomatica, TTipoImportacaoAutomatica::tiaIntegracaoArquivosCliente);
    EXPECT_EQ(mgr.FOwner, &dono);
    EXPECT_EQ(&mgr.Inconsistencias(), &lista);
    ASSERT_FALSE(rotulos.empty());
    for (const std::string &r : rotulos) // no download label in an automatic run
        EXPECT_EQ(r.find("Baixando"), std::string::npos) << r;
    // a clerk's run takes the failed row again
    TImportacaoZUBRAMgr clerk;
    clerk.FSemBaixar = true;
    clerk.Execute();
    EXPECT_EQ(clerk.FRegistros, 2);
}

TEST(CodigosZubra, TheHostCreatesTheImportByItsClassName) {
    TComponent dono;
    TImportacao_Padrao_MGR *m = CriaImportacaoPorNome("TImportacaoZUBRAMgr", &dono);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ClassName(), "TImportacaoZUBRAMgr");
    EXPECT_EQ(CriaImportacaoPorNome("TImportacaoQualquer", &dono), nullptr);
}

TEST(CodigosZubra, TheDispatchKnowsFortyFourCodesAndTheirForms) {
    EXPECT_EQ(CodigosRegistroZubra().size(), 44u);
    for (int sem : {0, 1, 10, 107, 125, 139, 141})
        EXPECT_EQ(CodigoRegistroZubra(sem), nullptr) << sem;
    // the CAT records share the form of the CAT; 51 to 53 that of the employees
    for (int c : {112, 113, 114, 115})
        EXPECT_STREQ(CodigoRegistroZubra(c)->Form, "frLancamentoCAT");
    for (int c : {51, 52, 53})
        EXPECT_STREQ(CodigoRegistroZubra(c)->Form, "frCadColaboradores");
    for (int c : {121, 122, 124, 138, 140})
        EXPECT_STREQ(CodigoRegistroZubra(c)->Form, "") << c;
}

// --- the download ----------------------------------------------------------------------------------------

class BaixaRHWeb : public test::DemoDatabaseTest {
protected:
    BaixaRHWeb() { Exec("DELETE FROM QRH_ZUBRA_TREGISTRO"); }
};

const std::vector<std::string> cResposta{
    R"({"3": 1})",
    R"({"BDCODEMP": 1, "BDCODARQ": 20, "BDCODREG": 1, "BDCODTIPO": 54, "BDCHAVEARQIND": "A-1", "BDLINHA": "1;5;2026-03-02"})",
    R"({"3": 2})",
    R"({"BDCODEMP": 1, "BDCODARQ": 20, "BDCODREG": 2, "BDCODTIPO": 121, "BDLINHA": "903;Dr. Rui"})",
    R"({"BDCODEMP": 1, "BDCODARQ": 21, "BDCODREG": 1, "BDCODTIPOIMPORTACAO": 257, "BDCODTIPO": 3, "BDJSON": true, "BDJSONVALUE": {"nome": "Rita"}})",
    R"({"3": 3})",
    R"({"fim": 3})",
};

TEST_F(BaixaRHWeb, TheDownloadStoresTheRowsAndMovesTheBar) {
    ServidorRHWeb servidor(cResposta);
    TImportacaoZUBRAMgr mgr;
    TEdit_Codigo_Search_JOV edit;
    edit.SetSelecao({1});
    mgr.FEdCodEmp = &edit;
    mgr.FServerConnection->Params["URL"] = servidor.URL();
    TfrStatusProcesso status;
    std::vector<std::pair<int, int>> barra;
    status.AoAlterar = [&](const TfrStatusProcesso &s) {
        barra.push_back({s.PosicaoSecundario(), s.MaximoSecundario()});
    };
    mgr.SetStatusHost(&status);
    mgr.SetCriaBarra(nullptr, 4);
    EXPECT_EQ(mgr.ExecuteBaixarArquivos(), 3);
    EXPECT_EQ(servidor.Empresas(), "1");
    EXPECT_EQ(status.PosicaoSecundario(), 3);
    EXPECT_EQ(status.MaximoSecundario(), 3);
    EXPECT_EQ(LinhasDe("select BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, BDCODTIPO, BDJSON, BDSTATUS from "
                       "QRH_ZUBRA_TREGISTRO order by 1, 2"),
              (std::vector<std::string>{"20|1|0|54|FALSE|0", "20|2|0|121|FALSE|0", "21|1|257|3|TRUE|0"}));
    EXPECT_EQ(LinhasDe("select BDJSONVALUE from QRH_ZUBRA_TREGISTRO where BDCODARQ = 21"),
              (std::vector<std::string>{R"({"nome":"Rita"})"}));
}

TEST_F(BaixaRHWeb, AServerErrorOrABrokenAnswerLeavesTheTableAsItWas) {
    Registro(5, 1, 54, "antes");
    struct Caso {
        const char *nome;
        int status, corta;
    } casos[] = {{"erro 500", 500, -1}, {"conexão caída", 200, 2}, {"sem a linha final", 200, 6}};
    for (const Caso &c : casos) {
        ServidorRHWeb servidor(cResposta, c.status, c.corta);
        TImportacaoZUBRAMgr mgr;
        mgr.FServerConnection->Params["URL"] = servidor.URL();
        EXPECT_THROW(mgr.ExecuteBaixarArquivos(), EFalhaServidor) << c.nome;
        EXPECT_EQ(LinhasDe("select BDCODARQ from QRH_ZUBRA_TREGISTRO"), (std::vector<std::string>{"5"})) << c.nome;
    }
}

TEST_F(BaixaRHWeb, AProgressMessageThatIsNotANumberMovesTheBarToZero) {
    TImportacaoZUBRAMgr mgr;
    TfrStatusProcesso status;
    mgr.SetStatusHost(&status);
    mgr.SetCriaBarra(nullptr, 4);
    TCallbackMessage cb;
    cb.SetOwner(&mgr);
    EXPECT_EQ(cb.Execute(nlohmann::json::parse(R"({"250": 17})")), nlohmann::json(true));
    EXPECT_EQ(status.PosicaoSecundario(), 17);
    EXPECT_EQ(status.MaximoSecundario(), 250);
    cb.Execute(nlohmann::json::parse(R"({"abc": "x"})"));
    EXPECT_EQ(status.PosicaoSecundario(), 0);
    EXPECT_EQ(status.MaximoSecundario(), 0);
}

TEST_F(BaixaRHWeb, NoServerAddressIsRefusedBeforeAnything) {
    TImportacaoZUBRAMgr mgr;
    mgr.FServerConnection->Params["URL"] = "";
    EXPECT_THROW(mgr.ExecuteBaixarArquivos(), EDadosInvalidos);
    mgr.FServerConnection->Params["URL"] = "ftp://servidor/baixar";
    EXPECT_THROW(mgr.ExecuteBaixarArquivos(), EDadosInvalidos);
}

} // namespace
} // namespace folha
