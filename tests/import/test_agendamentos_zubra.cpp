// The web HR's schedules on a real database: the layouts of the vacation, 13th-salary, advance, raise,
// function and schedule records, the staging managers' checks of their rows (a table of cases each), the
// question of a vacation over the days of right, the motive registered once, and a confirmed import read
// back from the staging tables, which hold only the rows of the last run.
#include "import/webhr/records/uAgendadosZubra.h"
#include "import/webhr/records/uClasse_Imp_13Salario.h"
#include "import/webhr/records/uClasse_Imp_Ad13Salario.h"
#include "import/webhr/records/uClasse_Imp_AlteracaoFuncao.h"
#include "import/webhr/records/uClasse_Imp_AlteracaoQuadroHorario.h"
#include "import/webhr/records/uClasse_Imp_AumentoSalarial.h"
#include "import/webhr/records/uClasse_Imp_Ferias.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/DinheiroJson.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace folha {
namespace {

using test::Exec;
using test::LinhasDe;

TEST(LeiautesAgendamentoZubra, PositionsAuxiliaryFieldsAndFormulas) {
    TInconsistencias_JOV lista;
    struct Caso {
        std::unique_ptr<TImportacaoZUBRA> classe;
        size_t posicoes, auxiliares; // the record's own auxiliary fields; the base adds three
        std::vector<std::pair<int, const char *>> campos;
        std::vector<std::pair<std::string, std::string>> formulas; // field -> formula
    };
    // The managers' tables are not needed to declare a layout: the classes are made without a database
    // through their layout alone.
    auto layout = [&](auto *c) {
        c->CarregaLayout();
        return std::unique_ptr<TImportacaoZUBRA>(c);
    };
    Caso casos[] = {
        {layout(new TClasse_Imp_Ferias(nullptr, nullptr, &lista)),
         9,
         15,
         {{1, "BDCODEMP"}, {4, ""}, {5, "BDDATAINIPERGOZOFE"}, {8, "BDCALCADI13SAL"}},
         {{"BDCODCOL", "GetCodColEquivZubra(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCOLZUBRA>), QuotedStr(<BDCODCOL>)) "},
          {"BDQDEDIASGOZO", "GetQdeDiasPeriodo(QuotedStr(<BDDATAINIPERGOZOFE>), QuotedStr(<BDDATAFIMPERGOZOFE>)) "},
          {"BDREFABONO", "GetReferenciaAbonoFerias(QuotedStr(<BDQDEDIASABONO>), QuotedStr(<BDDATAFIMPERGOZOFE>)) "},
          {"BDINIPERAQUIS", "GetIniPerAquis(QuotedStr(<BDCODEMP>), QuotedStr(<BDCODCOL>), "
                            "QuotedStr(<BDDATAINIPERGOZOFE>), QuotedStr(<BDDATAFIMPERGOZOFE>))"}}},
        {layout(new TClasse_Imp_13Salario(nullptr, nullptr, &lista)),
         9,
         8,
         {{5, "BDTIPO"}, {6, "BDREF13"}, {8, "BDPERCENTUAL"}},
         {{"BDTIPO", "1"}, {"BDPROPORC13", ""}, {"BDREF13", "InverteRef(QuotedStr(<BDREF13>)) "}}},
        {layout(new TClasse_Imp_Ad13Salario(nullptr, nullptr, &lista)),
         9,
         8,
         {{5, "BDTIPO"}, {7, "BDPROPORC13"}},
         {{"BDTIPO", "0"}, {"BDPROPORC13", "GetConvProporcAd13(QuotedStr(<BDPROPORC13>)) "}}},
        {layout(new TClasse_Imp_AumentoSalarial(nullptr, nullptr, &lista)),
         11,
         10,
         {{5, "BDDATAAUM"}, {9, "BDMOTIVO"}, {10, "BDFUNCAOID"}},
         {{"BDCODMAS", "GetCodMotivoAumento(QuotedStr(<BDMOTIVO>))"},
          {"BDDESCTIPO", "GetDescTipoAumento(QuotedStr(<BDTIPO>)) "}}},
        {layout(new TClasse_Imp_AlteracaoFuncao(nullptr, nullptr, &lista)),
         7,
         11,
         {{4, "BDDATACOL"}, {6, "BDCODTFUC"}},
         {{"BDCODPLAFUC", "GetCodPlanoFuncao(QuotedStr(<BDCODEMP>)) "},
          {"BDDESCFUNCAO", "GetDescFuncao(QuotedStr(<BDCODEMP>), QuotedStr(<BDCODTFUC>)) "}}},
        {layout(new TClasse_Imp_AlteracaoQuadroHorario(nullptr, nullptr, &lista)),
         11,
         12,
         {{4, "BDDATACOL"}, {6, "BDCODQH"}, {10, "BDTIPOESCALA"}},
         {{"BDREGJORTRAB", "<BDREGJORTRAB> - 1"},
          {"BDINDHORARIONOT", "GetIndicativoNoturno (QuotedStr(<BDINDHORARIONOT>)) "},
          {"BDTIPOESCALA", "GetTipoEscala(QuotedStr(<BDTIPOJORNADA>),QuotedStr(<BDTIPOESCALA>)) "},
          {"BDCODPQUA", "GetCodPlanoQH(QuotedStr(<BDCODEMP>)) "}}},
    };
    for (const Caso &c : casos) {
        const std::string nome = c.classe->ClassName();
        ASSERT_EQ(c.classe->FArrayLayout.size(), c.posicoes) << nome;
        EXPECT_EQ(c.classe->FArrayCamposAux.size(), c.auxiliares) << nome;
        for (const auto &[pos, campo] : c.campos)
            EXPECT_EQ(c.classe->FArrayLayout[static_cast<size_t>(pos)].FCampo, campo) << nome << " " << pos;
        for (const auto &[campo, formula] : c.formulas) {
            std::string achada = "?";
            for (const auto *lista : {&c.classe->FArrayLayout, &c.classe->FArrayCamposAux})
                for (const TCampoLayoutZUBRA &f : *lista)
                    if (f.FCampo == campo)
                        achada = f.FFormula;
            EXPECT_EQ(achada, formula) << nome << " " << campo;
        }
    }
}

//! Registers a demo employee of company 1 admitted on 01/03/2024.
void Colaborador(int codigo, const std::string &nome) {
    Exec("INSERT INTO QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL) VALUES (1, " +
         std::to_string(codigo) + ", '" + nome + "', '2024-03-01')");
}

class AgendamentosZubra : public test::DemoDatabaseTest {
protected:
    AgendamentosZubra() : guarda(dialogos) {
        Exec("DELETE FROM QRH_ZUBRA_TREGISTRO");
        mgr.FSemBaixar = true;
        Colaborador(9501, "Rita Agendada");
        Colaborador(9502, "Otto Desligado");
        Exec("INSERT INTO QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) VALUES (1, 9502, "
             "'2025-08-01', 202508)");
    }
    void Registro(int tipo, const std::string &linha) {
        ++reg;
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDCHAVEARQIND, BDLINHA) VALUES (1, 70, ?, ?, ?, ?)",
                                {Variant(reg), Variant(tipo), Variant("A" + std::to_string(reg)), Variant(linha)});
    }
    //! The entries of each row of a class, "kind: text" joined by " / ".
    std::vector<std::string> Entradas(TImportacaoZUBRA *classe) {
        std::vector<std::string> r;
        auto *t = dynamic_cast<TImportacaoZUBRATemporario *>(classe);
        if (!t)
            return {"sem classe"};
        for (const auto &linha : t->Temporario()->InconsistenciasPorLinha()) {
            std::string s;
            for (const TInconsistencia &i : linha)
                s += (s.empty() ? "" : " / ") + std::string(TInconsistencias_JOV::NomeTipo(i.Tipo)) + ": " + i.Texto;
            r.push_back(s);
        }
        return r;
    }
    int reg = 0;
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    TImportacaoZUBRAMgr mgr;
};

TEST_F(AgendamentosZubra, VacationRowsAreCheckedAndStagedWithTheirAcquisitionPeriod) {
    // 15 days of the first period (01/03/2024 to 28/02/2025, CLT art. 130) already enjoyed: 30 - 15 = 15 left
    Exec("INSERT INTO QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE) VALUES (1, 9501, '2024-03-01', 1, '2025-02-28', '2025-03-03', '2025-03-17', "
         "15)");
    Exec("INSERT INTO QRHF_EMP_ZUBRA_PERIODO_FERIAS (BDCODEMP, BDCODCOL) VALUES (1, 1)"); // a row of an earlier run
    Registro(55, ";0;;9501;;;;;");                           // no company, no first day nor allowance
    Registro(55, ";1;;9501;;2025-06-02;2025-06-21;;FALSE");  // 20 days over 15: answered "Não"
    Registro(55, ";1;;9501;;2025-06-02;2025-06-21;;FALSE");  // the same, answered "Sim"
    Registro(55, ";1;;9501;;2025-03-17;2025-03-21;;");       // starts on a stored vacation's last day
    Registro(55, ";1;;9501;;2024-01-10;2024-01-19;;");       // before the admission
    Registro(55, ";1;;9502;;2025-08-01;2025-08-10;;");       // on the day of the termination
    Registro(55, ";1;;9501;;2025-06-02;2025-06-11;10;TRUE"); // 10 days and 10 sold, within the 15
    dialogos.ResponderBotao(mrNo);
    dialogos.ResponderBotao(mrYes);
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    EXPECT_EQ(Entradas(mgr.FImpFerias),
              (std::vector<std::string>{
                  "Erro: Código da empresa não informado! / Erro: Início do período de gozo de férias ou quantidade "
                  "de dias de abono não foi informado.",
                  "Erro: Colaborador não possuí saldo suficiente para lançamento das férias.", "",
                  "Erro: Colaborador possui férias para este período de gozo.",
                  "Erro: Período de gozo informado para o colaborador antecede a data de admissão.",
                  "Erro: Colaborador/contribuinte desligado da empresa (01/08/2025).", ""}));
    // the two questions, with 30 - 15 = 15 days of right
    std::vector<std::string> perguntas;
    for (const auto &m : dialogos.Mensagens)
        if (m.Tipo == TTipoMensagem::tmConfirmacao)
            perguntas.push_back(m.Texto);
    ASSERT_EQ(perguntas.size(), 2u);
    EXPECT_EQ(perguntas[0], "Os dias de gozo informados 20 são superiores aos dias de direito 15,00 que o colaborador "
                            "possui.\rTem certeza de que deseja prosseguir com a importação deste lançamento de "
                            "férias?\rOs dias restantes, serão calculados no próximo periodo aquisitivo.");

    ASSERT_EQ(mgr.GravaImportacao(), "");
    // 02/06 to 21/06 is 20 days; the days sold are paid in the month after the last day of 02/06 to 11/06
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODCOL, BDDATAINIPERGOZOFE, BDQDEDIASGOZO, BDQDEDIASABONO, BDREFGOZO, "
                       "BDREFABONO, BDINIPERAQUIS, BDFIMPERAQUIS, BDSALDO, BDDIASDADO, BDINCONSISTENTE from "
                       "QRHF_EMP_ZUBRA_PERIODO_FERIAS where BDCODEMP = 1 and BDCODCOL = 9501 and BDQDEDIASABONO = 10"),
              (std::vector<std::string>{"1|9501|02/06/2025|10|10|202506|202506|01/03/2024|28/02/2025|15|15|0"}));
    EXPECT_EQ(LinhasDe("select count(*), sum(BDINCONSISTENTE) from QRHF_EMP_ZUBRA_PERIODO_FERIAS"),
              (std::vector<std::string>{"7|5"})); // the earlier run's row is gone
    const auto lista = AgendadosZubra("ferias", 1);
    ASSERT_EQ(lista["linhas"].size(), 6u); // the row of company 0 is not company 1's
    EXPECT_EQ(lista["linhas"][1]["saldo"], 15);
    EXPECT_EQ(lista["linhas"][1]["aquisitivo_inicio"], "01/03/2024");
}

TEST_F(AgendamentosZubra, ThirteenthSalaryAndAdvanceShareOneTableAndAreCheckedAgainstWhatIsStored) {
    Exec("INSERT INTO QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13) VALUES (1, 9501, 202506)");
    Exec("INSERT INTO QRHF_EMP_ZUBRA_13SALARIO (BDCODEMP, BDCODCOL, BDTIPO) VALUES (1, 1, 1)"); // an earlier run's
    Registro(57, ";1;;9502;;;09/2025;1;100"); // terminated in 08/2025: before the schedule's month
    Registro(56, ";1;;9502;;;08/2025;3;50");  // terminated in the schedule's month: not reported
    Registro(56, ";1;;9501;;;11/2025;1;50");  // an advance of June 2025 is stored
    Registro(57, ";1;;9501;;;12/2025;1;100"); // the stored advance does not matter to the 13th salary
    Registro(56, ";5;;9501;;;11/2025;7;50");  // a company that does not exist
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    EXPECT_EQ(Entradas(mgr.FImp13Salario),
              (std::vector<std::string>{
                  "Atenção: Agendamento de adiantamento de 13º salário: colaborador está demitido!", ""}));
    EXPECT_EQ(Entradas(mgr.FImpAd13Salario),
              (std::vector<std::string>{"",
                                        "Atenção: Agendamento de adiantamento de 13º salário: colaborador já possui "
                                        "adiantamento de 13º salário calculado!",
                                        "Erro: Empresa informada não existe na base de dados!"}));
    ASSERT_EQ(mgr.GravaImportacao(), "");
    // the kind is the record's; the advance's proportion 3 becomes 2, 1 stays 1, anything else 0
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODCOL, BDTIPO, BDREF13, BDPROPORC13, BDPERCENTUAL, BDINCONSISTENTE from "
                       "QRHF_EMP_ZUBRA_13SALARIO order by BDTIPO, BDCODEMP, BDCODCOL, BDREF13"),
              (std::vector<std::string>{"1|9501|0|202511|1|50|0", "1|9502|0|202508|2|50|0", "5|9501|0|202511|0|50|1",
                                        "1|9501|1|202512|1|100|0", "1|9502|1|202509|1|100|0"}));
    EXPECT_EQ(AgendadosZubra("adiantamento-13", 1)["linhas"].size(), 2u);
    EXPECT_EQ(AgendadosZubra("13", 0)["linhas"].size(), 2u);
}

TEST_F(AgendamentosZubra, ContractChangesRegisterANewMotiveOnceAndCheckTheirPlans) {
    Exec("INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) VALUES "
         "(1, 9501, '2025-05-01', '2025-05-01', 3000)");
    const std::string motivo = "Reenquadramento por avaliação de desempenho";
    const std::string longo = "Motivo com acentuação: " + std::string(37, 'Y');
    ASSERT_EQ(longo.size(), 62u); // 60 characters, two of them accented
    const int plano = std::stoi(LinhasDe("select BDCODPLAFUC from VW_QRH_BASE_TEMPVINC where BDCODEMP = 1")[0]);
    const std::string funcao =
        LinhasDe("select first 1 BDCODTFUC from QRH_FUNCOES_TFUC where BDCODPLAFUC = " + std::to_string(plano) +
                 " order by BDCODTFUC")[0];
    Registro(51, ";1;;9501;;2025-04-01;5;0;0;" + motivo + ";"); // before a stored raise: information only
    Registro(51, ";1;;9501;;2025-06-01;0;3500;1;" + longo + ";");
    Registro(52, ";1;;9501;2025-06-01;" + motivo + ";" + funcao);
    Registro(52, ";1;;9501;2025-06-01;" + motivo + ";999");
    Registro(52, ";1;;9501;2025-06-01;" + motivo + ";");
    Registro(52, ";8;;9501;2025-06-01;" + motivo + ";" + funcao); // no function plan: company 8 has none
    Registro(53, ";1;;9501;2025-06-01;" + motivo + ";1;1;1;2;2"); // regime 1 stores 0
    Registro(53, ";1;;9501;2025-06-01;" + motivo + ";1;2;3;4;2"); // regime 3 stores 2; working day 4, shift 0
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;

    EXPECT_EQ(LinhasDe("select count(*) from QRH_BASE_TMOTAUMSAL where BDDESCMAS = '" + motivo + "'"),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(LinhasDe("select BDDESCMAS from QRH_BASE_TMOTAUMSAL where BDDESCMAS starting with 'Motivo com'"),
              (std::vector<std::string>{longo.substr(0, 52)}));
    const std::string empresa = LinhasDe("select BDNOMEMP from TEMPRESAS where BDCODEMP = 1")[0];
    EXPECT_EQ(Entradas(mgr.FImpAumentoSalarial),
              (std::vector<std::string>{"Informativo: O colaborador tem um aumento salarial cadastrado após o aumento "
                                        "salarial que está sendo importado pelo Zubra. Empresa: 1 - " +
                                            empresa + ", Colaborador:9501 - Rita Agendada.",
                                        ""}));
    EXPECT_EQ(Entradas(mgr.FImpAlteracaoFuncao),
              (std::vector<std::string>{"", "Erro: Plano e função informada não existem!",
                                        "Erro: Função não informada!", "Erro: Plano de funções não informado!"}));
    // the demo company has no schedule plan in its settings
    EXPECT_EQ(
        Entradas(mgr.FImpAlteracaoQuadroHorario),
        (std::vector<std::string>{"Erro: Plano de horários não informado!", "Erro: Plano de horários não informado!"}));
    const auto revisao = mgr.FImpAlteracaoQuadroHorario->GetLinhasRevisao();
    EXPECT_EQ(revisao[0]["descricao_regime"], "Submetidos a horário de trabalho (Cap. II da CLT)");
    EXPECT_EQ(revisao[1]["descricao_regime"], "Funções especificadas no Inciso II do Art. 62 da CLT");

    ASSERT_EQ(mgr.GravaImportacao(), "");
    const std::string codigo =
        LinhasDe("select BDCODMAS from QRH_BASE_TMOTAUMSAL where BDDESCMAS = '" + motivo + "'")[0];
    EXPECT_EQ(
        LinhasDe("select BDDATAAUM, BDPERCENTUAL, BDVALOR, BDTIPO, BDCODMAS from QRHF_EMP_ZUBRA_AUMENTO_SALARIAL "
                 "order by BDDATAAUM"),
        (std::vector<std::string>{
            "01/04/2025|5|0|0|" + codigo,
            "01/06/2025|0|3500|1|" +
                LinhasDe("select BDCODMAS from QRH_BASE_TMOTAUMSAL where BDDESCMAS starting with 'Motivo com'")[0]}));
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODPLAFUC, BDCODTFUC, BDCODMAS from QRHF_EMP_ZUBRA_ALTERACAO_FUNCAO where "
                       "BDCODEMP = 1 and BDCODTFUC = " +
                       funcao),
              (std::vector<std::string>{"1|" + std::to_string(plano) + "|" + funcao + "|" + codigo}));
    // night work: "1" gives 1, "2" gives 0; regime 1 gives 0, 3 gives 2; working day 4 makes the shift 0; the
    // columns are foreign keys of the layout, so a 0 is stored as null
    EXPECT_EQ(
        LinhasDe(
            "select coalesce(cast(BDINDHORARIONOT as varchar(4)), 'null'), coalesce(cast(BDREGJORTRAB as "
            "varchar(4)), 'null'), BDTIPOJORNADA, coalesce(cast(BDTIPOESCALA as varchar(4)), 'null'), BDCODMAS from "
            "QRHF_EMP_ZUBRA_ALTERACAO_QH order by BDREGJORTRAB"),
        (std::vector<std::string>{"1|null|2|1|" + codigo, "null|2|4|null|" + codigo}));
}

// A staged raise lists its whole amounts as they are and the others in cents, rounded half away from zero
// from the stored value: 1 500,005 -> 1500.01 and 2,675 % -> 2.68 (doubles of them round down).
TEST_F(AgendamentosZubra, TheListOfStagedRaisesGivesItsAmountsInCents) {
    Exec("INSERT INTO QRHF_EMP_ZUBRA_AUMENTO_SALARIAL (BDCODEMP, BDCODCOL, BDDATAAUM, BDPERCENTUAL, BDVALOR, BDTIPO) "
         "VALUES (1, 1, '2026-03-01', 5, 1500.005, 1)");
    Exec("INSERT INTO QRHF_EMP_ZUBRA_AUMENTO_SALARIAL (BDCODEMP, BDCODCOL, BDDATAAUM, BDPERCENTUAL, BDVALOR, BDTIPO) "
         "VALUES (1, 2, '2026-03-01', 2.675, 2000, 1)");
    const std::string lista = dinheiro_json::NumerosDeDinheiro(AgendadosZubra("aumento", 1).dump());
    EXPECT_NE(lista.find(R"("percentual":5,"valor":1500.01,)"), std::string::npos) << lista;
    EXPECT_NE(lista.find(R"("percentual":2.68,"valor":2000,)"), std::string::npos) << lista;
}

TEST_F(AgendamentosZubra, AnUnknownKindOfScheduleNamesTheKinds) {
    try {
        AgendadosZubra("salario", 0);
        ADD_FAILURE();
    } catch (const EDadosInvalidos &e) {
        EXPECT_STREQ(
            e.what(),
            "Tipo de agendamento desconhecido: salario (use ferias, 13, adiantamento-13, aumento, funcao, horario)");
    }
}

} // namespace
} // namespace folha

namespace folha {
namespace {

TEST_F(AgendamentosZubra, JsonRowsOfTheSchedulesBecomeTheirRecordLines) {
    const auto json = [&](int tipo, const std::string &texto) {
        ++reg;
        ConexaoAtual()->Execute(
            "INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, BDCODTIPO, "
            "BDCHAVEARQIND, BDJSON, BDJSONVALUE) VALUES (1, 71, ?, 257, ?, ?, 'TRUE', ?)",
            {Variant(reg), Variant(tipo), Variant("J" + std::to_string(reg)), Variant(texto)});
    };
    json(55, R"({"empresaId": 1, "codigo": 9501, "inicioGozo": "2025-06-02", "fimGozo": "2025-06-11",)"
             R"( "diasAbono": 10, "adiantamento13": true})");
    json(56, R"({"empresaId": 1, "codigo": 9501, "competencia": "11/2025", "proporcao": 3, "percentual": 50.5})");
    json(51, R"({"empresaId": 1, "codigo": 9501, "data": "2025-06-01", "percentual": 7.25, "tipo": 0,)"
             R"( "motivo": "Reajuste; coletivo"})");
    json(52, R"({"empresaId": 1, "codigo": 9501, "data": "2025-06-01", "funcaoCodigo": 999})");
    json(53, R"({"empresaId": 1, "codigo": 9501, "data": "2025-06-01", "quadroHorarioCodigo": 1,)"
             R"( "horarioNoturno": 1, "regimeJornada": 3, "tipoJornada": 4, "tipoEscala": 2})");
    json(57, R"({"codigo": 9501, "competencia": "12/2025"})"); // no company: the row fails
    mgr.Execute();
    ASSERT_EQ(mgr.FErros.size(), 1u);
    EXPECT_NE(mgr.FErros[0].Mensagem.find("empresaId"), std::string::npos) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDDATAINIPERGOZOFE, BDDATAFIMPERGOZOFE, BDQDEDIASABONO, BDCALCADI13SAL from "
                       "QRHF_EMP_ZUBRA_PERIODO_FERIAS"),
              (std::vector<std::string>{"9501|02/06/2025|11/06/2025|10|TRUE"}));
    EXPECT_EQ(LinhasDe("select BDTIPO, BDREF13, BDPROPORC13, BDPERCENTUAL from QRHF_EMP_ZUBRA_13SALARIO"),
              (std::vector<std::string>{"0|202511|2|50.5"}));
    EXPECT_EQ(LinhasDe("select BDDATAAUM, BDPERCENTUAL, BDMOTIVO from QRHF_EMP_ZUBRA_AUMENTO_SALARIAL"),
              (std::vector<std::string>{"01/06/2025|7.25|Reajuste; coletivo"}));
    EXPECT_EQ(LinhasDe("select BDCODTFUC from QRHF_EMP_ZUBRA_ALTERACAO_FUNCAO"), (std::vector<std::string>{"999"}));
    EXPECT_EQ(LinhasDe("select BDINDHORARIONOT, BDREGJORTRAB, BDTIPOJORNADA from QRHF_EMP_ZUBRA_ALTERACAO_QH"),
              (std::vector<std::string>{"1|2|4"}));
}

} // namespace
} // namespace folha
