// The web-HR event records on a real database: each class's layout, caption, key and table, the rows the
// lines make (what the formulas look up), the absence lines refused, JSON rows against text rows, and two
// records of one code sharing their class.
#include "import/webhr/records/uClasse_Imp_AdvertenciaLancamento.h"
#include "import/webhr/records/uClasse_Imp_CartaoPonto.h"
#include "import/webhr/records/uClasse_Imp_ContratoVerdeAmareloLancamento.h"
#include "import/webhr/records/uClasse_Imp_FaltaFuncionario.h"
#include "import/webhr/records/uClasse_Imp_HistoricoAlocacaoCC.h"
#include "import/webhr/records/uClasse_Imp_Lancamento_Intermitente.h"
#include "import/webhr/records/uClasse_Imp_Planilha.h"
#include "import/webhr/records/uClasse_Imp_Rescisao.h"
#include "import/webhr/records/uClasse_Imp_Situacao.h"
#include "import/webhr/records/uClasse_Imp_SuspensaoLancamento.h"
#include "import/webhr/records/uClasse_Imp_ValoresPlanoSaudeDependente.h"
#include "import/webhr/records/uClasse_Imp_ValoresPlanoSaudeTitular.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "import/webhr/uImportacaoZUBRAJsonEventos.h"
#include "platform/DinheiroJson.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace folha {
namespace {

using test::Exec;
using test::LinhasDe;

class EventosZubra : public test::DemoDatabaseTest {
protected:
    EventosZubra() : guarda(dialogos) {
        Exec("DELETE FROM QRH_ZUBRA_TREGISTRO");
        mgr.FSemBaixar = true;
    }
    void Registro(int codigo, const std::string &linha) {
        ++reg;
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDCHAVEARQIND, BDLINHA) VALUES (1, 60, ?, ?, ?, ?)",
                                {Variant(reg), Variant(codigo), Variant("R" + std::to_string(reg)), Variant(linha)});
    }
    void RegistroJSON(int codigo, const std::string &json) {
        ++reg;
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDCHAVEARQIND, BDJSON, BDJSONVALUE) VALUES (1, 60, ?, ?, ?, 'TRUE', ?)",
                                {Variant(reg), Variant(codigo), Variant("J" + std::to_string(reg)), Variant(json)});
    }
    //! Walks the pending rows; no row may fail.
    void Importa() {
        mgr.Execute();
        ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    }
    void ImportaEGrava() {
        Importa();
        ASSERT_EQ(mgr.GravaImportacao(), "");
    }
    int reg = 0;
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    TImportacaoZUBRAMgr mgr;
};

TEST_F(EventosZubra, EachClassHasItsLayoutCaptionKeyAndTable) {
    TInconsistencias_JOV lista;
    TEdit_Codigo_Search_JOV edit;
    using Fabrica = std::function<TImportacaoZUBRA *()>;
    const auto de = [&]<class T>(T *) -> Fabrica {
        return [&] { return TImportacaoZUBRA::Cria<T>(nullptr, nullptr, &lista); };
    };
    struct Caso {
        Fabrica cria;
        size_t posicoes, auxiliares; //!< the auxiliary fields of the record (the base adds three)
        const char *tabela, *legenda, *chave;
    } casos[] = {
        {de((TClasse_Imp_Situacao *)nullptr), 29, 9, "QRH_EMP_TSITCOL", "Afastamentos",
         "BDCODEMP|BDCODCOL|BDCODSIT|BDDATAINISEFIP"},
        {de((TClasse_Imp_Rescisao *)nullptr), 16, 13, "QRH_EMP_TRESCISAO_ZUBRA", "Rescisões", ""},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_FaltaFuncionario>(nullptr, nullptr, &lista, &edit); }, 10, 10,
         "QRH_EMP_TFALTAS", "Lançamentos de faltas", "BDCODEMP|BDCODCOL|BDREFFAL"},
        {de((TClasse_Imp_Planilha *)nullptr), 9, 15, "QRHF_EMP_TPLANLANC", "Planilhas de lançamentos normal",
         "BDCODEMP|BDCODCOL|BDCODVER|BDDATALANC"},
        {de((TClasse_Imp_CartaoPonto *)nullptr), 11, 10, "QRHP_EMP_PONTO", "Cartão ponto",
         "BDCODEMP|BDCODCOL|BDREFPONTO|BDCODPONTO|BDDATA"},
        {de((TClasse_Imp_HistoricoAlocacaoCC *)nullptr), 9, 13, "QRHF_EMP_TPREPFN", "Históricos de alocação",
         "BDCODEMP|BDCODCOL|BDDATAENTRADA"},
        {de((TClasse_Imp_ValoresPlanoSaudeTitular *)nullptr), 12, 10, "QRHM_EMP_COPAR_COL",
         "Lançamentos de valores plano de saúde - Titular",
         "BDCODEMP|BDCODPLACONVSAU|BDCODOPERADORA|BDCODCONVENIO|BDCODCOL|BDREF"},
        {de((TClasse_Imp_ValoresPlanoSaudeDependente *)nullptr), 12, 10, "QRHM_EMP_COPAR_DEP",
         "Lançamentos de valores plano de saúde - Dependente",
         "BDCODEMP|BDCODCOL|BDCODPLACONVSAU|BDCODOPERADORA|BDCODCONVENIO|BDCODDPN|BDREF"},
        {de((TClasse_Imp_AdvertenciaLancamento *)nullptr), 6, 10, "QRH_EMP_TNOTIFICACOES",
         "Lançamentos de advertências", "BDCODEMP|BDCODCOL|BDCODNOTIF"},
        {de((TClasse_Imp_SuspensaoLancamento *)nullptr), 9, 11, "QRH_EMP_TNOTIFICACOES", "Lançamentos de suspensões",
         "BDCODEMP|BDCODCOL|BDCODNOTIF"},
        {de((TClasse_Imp_ContratoVerdeAmareloLancamento *)nullptr), 9, 8, "QRH_EMP_TVERDE_AMARELO",
         "Lançamentos de contratos verde e amarelo", "BDCODEMP|BDCODCOL|BDCODCONT"},
        {de((TClasse_Imp_Lancamento_Intermitente *)nullptr), 10, 14, "QRH_BASE_TPLA_TCONTRATO",
         "Planilhas de lançamentos intermitente", "BDCODEMP|BDCODCOL|BDCODCONTTI|BDCODVER"},
    };
    for (const Caso &k : casos) {
        std::unique_ptr<TImportacaoZUBRA> c(k.cria());
        SCOPED_TRACE(c->ClassName());
        EXPECT_EQ(c->FArrayLayout.size(), k.posicoes);
        EXPECT_EQ(c->FArrayCamposAux.size(), k.auxiliares + 3);
        for (size_t i = 0; i < c->FArrayLayout.size(); ++i)
            EXPECT_EQ(c->FArrayLayout[i].FPos, static_cast<int>(i));
        EXPECT_EQ(c->FArrayLayout[1].FCampo, "BDCODEMP");
        EXPECT_EQ(c->FDaoPrincipal->TableName(), k.tabela);
        EXPECT_EQ(c->GetDescricaoTreeView(), k.legenda);
        auto *p = dynamic_cast<TDAOImportacaoZubra *>(c->FDaoPrincipal);
        ASSERT_NE(p, nullptr);
        std::string chave;
        for (const std::string &x : p->ChaveIntegracao())
            chave += (chave.empty() ? "" : "|") + x;
        EXPECT_EQ(chave, k.chave);
        EXPECT_TRUE(p->FCriarNodoTreeView && p->FExecuteCommitAposImportarDao);
        // every field has its column in the principal set
        for (const auto *lista : {&c->FArrayLayout, &c->FArrayCamposAux})
            for (const TCampoLayoutZUBRA &f : *lista)
                if (!f.FCampo.empty())
                    EXPECT_GE(c->FDaoPrincipal->FindField(f.FCampo), 0) << f.FCampo;
    }
    // the situation's disease code is declared after the common auxiliary fields
    std::unique_ptr<TClasse_Imp_Situacao> s(TImportacaoZUBRA::Cria<TClasse_Imp_Situacao>(nullptr, nullptr, &lista));
    EXPECT_EQ(s->FArrayLayout[28].FCampo, "BDCODDOE");
    EXPECT_EQ(s->FArrayLayout[28].FFormula, "GetCodigoCID(QuotedStr(<BDCODTCID>)) ");
    EXPECT_EQ(s->FArrayLayout[9].FCampo, "BDDATAESTAB");
    EXPECT_EQ(s->FArrayLayout[24].FCampo, "BDDATAESTAB");
}

TEST_F(EventosZubra, AbsenceLinesWithoutADateAreDroppedAndTwoRecordsShareTheirClass) {
    TInconsistencias_JOV lista;
    TEdit_Codigo_Search_JOV edit;
    std::unique_ptr<TClasse_Imp_FaltaFuncionario> f(
        TImportacaoZUBRA::Cria<TClasse_Imp_FaltaFuncionario>(nullptr, nullptr, &lista, &edit));
    struct Caso {
        const char *linha;
        bool aceita;
    } casos[] = {{";1;;4;;11/02/2026;2;8;1;0", true},
                 {";1;;4;;0000-00-00;2;8;1;0", false},
                 {";1;;4;;  0000-00-00 ;2;8;1;0", false},
                 {";1;;4;;;2;8;1;0", true},
                 {";1;;4;", true}, // too short to carry a date: the layout decides
                 {";1;;4;;00/00/0000;2;8;1;0", true}};
    for (const Caso &k : casos)
        EXPECT_EQ(f->ValidaRegistro(nullptr, k.linha), k.aceita) << k.linha;

    Registro(110, ";1;;4;;11/02/2026;1;2;0;2");
    Registro(110, ";1;;4;;0000-00-00;2;8;1;0");
    Registro(110, ";1;;4;;18/02/2026;2;8;7;7");
    Importa();
    ASSERT_NE(mgr.FImpFaltaFuncionario, nullptr);
    EXPECT_EQ(std::count_if(mgr.FListaClasses.begin(), mgr.FListaClasses.end(),
                            [](const auto &c) { return c.first == "TClasse_Imp_FaltaFuncionario"; }),
              1);
    ASSERT_EQ(mgr.GravaImportacao(), "");
    // kinds: 1 on the line is 0 (hours), anything else 1; discount 0→1, 1→0, other 9; rest 0→1, 1→0, 2→2, other 9
    EXPECT_EQ(LinhasDe("select BDDATAFAL, BDTIPOFAL, BDHORASFAL, BDTIPODESCFAL, BDTIPODSRFAL, BDREFFAL from "
                       "QRH_EMP_TFALTAS_ITENS where BDCODCOL = 4 and BDREFFAL = 202602 order by BDDATAFAL"),
              (std::vector<std::string>{"11/02/2026|0|2|1|2|202602", "18/02/2026|1|8|9|9|202602"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TFALTAS where BDCODCOL = 4 and BDREFFAL = 202602"),
              (std::vector<std::string>{"1"}));
}

// The review prints a launch's amounts as the commands' JSON prints money: rounded to the cent half away from
// zero from the exact value, 1,005 -> 1.01 and 2,675 -> 2.68 (a double holds them as 1.00499.. and 2.67499..,
// which round down), 2,5 -> 2.50; the stored rows keep every decimal the line sent.
TEST_F(EventosZubra, TheReviewPrintsALaunchsAmountsInCentsRoundedFromTheExactValue) {
    Registro(108, ";1;;8;;20/02/2026;7;2,5;1,005");
    Registro(108, ";1;;8;;21/02/2026;8;1;2,675");
    ImportaEGrava();
    TImportacaoZUBRA *planilha = nullptr;
    for (const auto &[nome, classe] : mgr.FListaClasses)
        if (nome == "TClasse_Imp_Planilha")
            planilha = classe;
    ASSERT_NE(planilha, nullptr);
    const std::string revisao = dinheiro_json::NumerosDeDinheiro(planilha->GetLinhasRevisao().dump());
    EXPECT_NE(revisao.find(R"("verba":7,"descricao")"), std::string::npos) << revisao;
    EXPECT_NE(revisao.find(R"("referencia":2.50,"valor":1.01})"), std::string::npos) << revisao;
    EXPECT_NE(revisao.find(R"("referencia":1.00,"valor":2.68})"), std::string::npos) << revisao;
    EXPECT_EQ(LinhasDe("select BDCODVER, BDREFLANC, BDVALLANC from QRHF_EMP_TPLANLANC where BDCODCOL = 8 and "
                       "BDCODTIPO = 253 order by BDCODVER"),
              (std::vector<std::string>{"7|2.5|1.005", "8|1|2.675"}));
}

TEST_F(EventosZubra, WhatTheLookUpsOfTheLinesFind) {
    // a stored warning of 10/02 lends its code; an intermittent contract with its web-HR identifier
    Exec(
        "INSERT INTO QRH_EMP_TNOTIFICACOES (BDCODEMP, BDCODCOL, BDCODNOTIF, BDDATANOTIF, BDTIPONOTIF) VALUES (1, 6, 5, "
        "'2026-02-10', 0)");
    Exec("UPDATE QRH_EMP_TINTERMITENTE SET BDIDZUBRA = 700 WHERE BDCODEMP = 1 AND BDCODCOL = 10 AND BDCODCONTTI = 2");
    Registro(119, ";1;;6;10/02/2026;Segunda advertência");
    Registro(120, ";1;;6;10/02/2026;11/02/2026;2;;Suspensão");
    // employee 29 was admitted on 10/03/2025: a launch of 20/03/2025 moves to the admission, one of 20/04 stays
    Registro(108, ";1;;29;;20/03/2025;6;0;100");
    Registro(108, ";1;;29;;20/04/2025;6;0;100");
    // an intermittent launch before the service period (19/01 to 23/01) takes its first day; after it, its last
    RegistroJSON(
        138, R"({"empresa": 1, "colaborador": 10, "id_contrato": 700, "verba": 6, "data": "2026-01-02", "valor": 50})");
    RegistroJSON(
        138,
        R"({"empresa": 1, "colaborador": 10, "id_contrato": 700, "verba": 7, "data": "2026-01-30", "referencia": 2})");
    // a dependant's line with code 0 has no dependant, which its table requires: the row fails alone
    Registro(117, ";1;;2;55;0;3;4;01/02/2026;100,50;10;FALSE");
    Registro(106, ";1;;6;;01/02/2026;1;Percentual;50");
    Registro(106, ";1;;6;;01/03/2026;1;semana;2");
    mgr.Execute();
    ASSERT_EQ(mgr.FErros.size(), 1u);
    EXPECT_EQ(mgr.FErros[0].Registro, "1.60.7");
    EXPECT_NE(mgr.FErros[0].Mensagem.find("BDCODDPN"), std::string::npos) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");
    EXPECT_EQ(LinhasDe("select BDSTATUS, count(*) from QRH_ZUBRA_TREGISTRO group by 1"),
              (std::vector<std::string>{"0|1", "2|8"}));
    EXPECT_EQ(
        LinhasDe("select BDTIPONOTIF, BDCODNOTIF, BDDESCNOTIF from QRH_EMP_TNOTIFICACOES where BDCODCOL = 6 order "
                 "by BDTIPONOTIF, BDCODNOTIF"),
        (std::vector<std::string>{"0|5|Segunda advertência", "1|6|Suspensão"}));
    EXPECT_EQ(LinhasDe("select BDDATALANC, BDCOMPLANC from QRHF_EMP_TPLANLANC where BDCODCOL = 29 and BDCODTIPO = 253 "
                       "order by BDDATALANC"),
              (std::vector<std::string>{"10/03/2025|202503", "20/04/2025|202504"}));
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDCODVER, BDDATALANC, BDORIGEMLANC from QRH_BASE_TPLA_TCONTRATO where "
                       "BDCODCOL = 10 and BDCODTIPO = 253 order by BDCODVER"),
              (std::vector<std::string>{"2|6|19/01/2026|7", "2|7|23/01/2026|7"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRHM_EMP_COPAR_DEP where BDCODCOL = 2"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(LinhasDe("select BDREFENTRADA, BDTIPO from QRHF_EMP_TPREPFN where BDCODCOL = 6 and BDCODTIPO = 253 order "
                       "by 1"),
              (std::vector<std::string>{"202602|2", "202603|0"}));
}

TEST_F(EventosZubra, AJSONRowFillsTheRecordsOwnIdentifierAndATextRowDoesNot) {
    // the same leave of employee 3 as a line and as JSON, with the web-HR identifier 901 of the record
    Registro(54, ";1;;3;901;1;02/03/2026;;;;;;;;;;0;02/03/2026;10;11/03/2026;0;;;;;;Gripe;;");
    RegistroJSON(54,
                 R"({"empresa": 1, "colaborador": 5, "id": 902, "situacao": 1, "inicio": "2026-03-02",)"
                 R"( "afastamento_inicio": "2026-03-02", "afastamento_dias": 10, "afastamento_fim": "2026-03-11"})");
    ImportaEGrava();
    EXPECT_EQ(LinhasDe("select BDCODCOL, coalesce(BDIDZUBRA, 0), BDDATAINISIT, BDDATAFIMSIT, BDDIASSIT from "
                       "QRH_EMP_TSITCOL where BDCODCOL in (3, 5) and BDDATAINISIT = '2026-03-02' order by 1"),
              (std::vector<std::string>{"3|0|02/03/2026|11/03/2026|10", "5|902|02/03/2026|11/03/2026|10"}));
}

TEST(JsonEventosZubra, TheLineHasOnePositionPerMemberOfTheLayout) {
    const std::string linha = LinhaImportacao(*Tjson_php::CreateClasse<Tjson_falta_php>(
        R"({"empresa": 1, "colaborador": 4, "data": "2026-02-18", "tipo": 2, "horas": 1.5, "tipo_desconto": null,)"
        R"( "ignorado": "x"})"));
    EXPECT_EQ(linha, ";1;;4;;18/02/2026;2;1,5;;");
    EXPECT_EQ(LinhaImportacao(*Tjson_php::CreateClasse<Tjson_advertencia_lancamento_php>(
                  R"({"empresa": 1, "colaborador": 6, "data": "10/02/2026", "texto": "a; b"})")),
              ";1;;6;10/02/2026;a§ b");
    for (int codigo : {31, 54, 58, 106, 108, 110, 116, 119, 120, 121, 138})
        ASSERT_NE(LeiauteJsonEvento(codigo), nullptr) << codigo;
    EXPECT_EQ(LeiauteJsonEvento(54)->Posicoes.size(), 29u);
    EXPECT_EQ(LeiauteJsonEvento(58)->Posicoes.size(), 16u);
}

} // namespace
} // namespace folha
