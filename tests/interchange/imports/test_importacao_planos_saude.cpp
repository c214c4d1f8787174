// The health-plan import on the demo database: the two layouts of one amount a line (holders and
// dependants found by code, name or CPF, amounts of a key added, terminated employees skipped, any error
// importing nothing, the sheet in the messages) and the own spreadsheet (operators and plans in its
// header, two columns per agreement, null amounts), with the log line of each row and the write read back.
#include "interchange/imports/uImportacaoPlanilhaPlanosSaudeXLSDBMgr.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>

namespace folha::test {
namespace {

class ImportacaoPlanosSaudeDemo : public DemoDatabaseTest {
protected:
    std::unique_ptr<TImportacaoPlanilhaPlanosSaudeXLSDBMgr>
    Importa(const std::vector<std::string> &prLinhas, int prTipo, bool prMensalidade = true, bool prDemitidos = false) {
        const std::string arquivo = TestDatabase::ScratchPath("plano.csv");
        {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            for (const std::string &l : prLinhas)
                f << l << "\n";
        }
        auto m = std::make_unique<TImportacaoPlanilhaPlanosSaudeXLSDBMgr>();
        m->Inicializa();
        m->SetArquivo(arquivo);
        m->FTipoImpPlanSaude = prTipo;
        if (prTipo != 0) {
            m->FEmpresa = 1;
            m->FReferencia = 202602;
            m->FCodPlaConvSau = 1;
            m->FCodOperadora = 12;
            m->FCodConvenio = 3;
        }
        m->FEhMensalidade = prMensalidade;
        m->FImportarDemitidos = prDemitidos;
        const DialogsGuard guarda(dialogos);
        m->Execute();
        return m;
    }
    static std::vector<std::string> Textos(TImportacaoPlanilhaPlanosSaudeXLSDBMgr &m) {
        std::vector<std::string> r;
        for (const TInconsistencia &i : m.Inconsistencias().Itens())
            r.push_back(i.Texto);
        return r;
    }
    TRecordingDialogs dialogos;
};

TEST_F(ImportacaoPlanosSaudeDemo, OutrosLeiautesUmValorPorLinha) {
    // Layout 1: name; dependant; employee; -; amount; CPF; -; marker. Dependant 1 of employee 2 by its code,
    // dependant 2 by its name with no code (compared upper-cased, as the file writes it); the same holder twice adds
    // up; the terminated employee 28 is left out without a message; a line of no positive amount gives nothing.
    auto m = Importa({"Nome;Dep;Col;x;Valor;CPF;z;T/D", "Cláudia;1;2;x;150,00;000.000.000-00;z;D",
                      "LUCAS SOUZA;x;2;x;R$ 80,00;111.222.333-44;z;D", "Carlos;0;2;x;100;000.000.000-00;z;T",
                      "Carlos;0;2;x;50;000.000.000-00;z;T", "Joana;0;28;x;70;000.000.000-00;z;T",
                      "Ana;0;1;x;0;000.000.000-00;z;T", ";;;;"},
                     1);
    EXPECT_EQ(Textos(*m), std::vector<std::string>{});
    EXPECT_EQ(LinhasDe(*m->FValoresDep, {"BDCODCOL", "BDCODDPN", "BDVALORMENSALIDADE", "BDVALORCOPARDEP"}),
              (std::vector<std::string>{"2|1|150|", "2|2|80|"}));
    EXPECT_EQ(LinhasDe(*m->FValoresCol, {"BDCODPLACONVSAU", "BDCODOPERADORA", "BDCODCONVENIO", "BDCODCOL", "BDREF",
                                         "BDVALORMENSALIDADE", "BDCODTIPO"}),
              (std::vector<std::string>{"1|12|3|2|202602|150|204"}));
    ASSERT_EQ(m->FSLColInsOuAlt.size(), 4u);
    EXPECT_EQ(
        m->FSLColInsOuAlt[3],
        "Alterando: Empresa: \"1\", Colaborador: \"2\", Referência: \"02/2026\", Código do Plano: \"1\", Código da "
        "operadora: \"12\", Código do convênio: \"3\", Paga mensalidade: \"Não\", Valor de coparticipação do "
        "Colaborador: \"NULO\", Valor da mensalidade do Colaborador: \"R$150.00\", Tipo do lançamento: "
        "\"Importação de planilha\".\r");
    EXPECT_EQ(m->FSLColInsOuAlt[2].rfind("Inserindo: ", 0), 0u);
    // Terminated employees asked for: Joana's line comes in.
    m = Importa({"t", "Joana;0;28;x;70;000.000.000-00;z;T"}, 1, false, true);
    EXPECT_EQ(LinhasDe(*m->FValoresCol, {"BDCODCOL", "BDVALORCOPARCOL", "BDVALORMENSALIDADE"}),
              (std::vector<std::string>{"28|70|"}));
    // Layout 2: -; name; employee; dependant; CPF; marker; -; amount (the co-participation).
    m = Importa({"t", "x;SOFIA LIMA;3;-;000.000.000-00;D;z;35,50"}, 2, false);
    EXPECT_EQ(LinhasDe(*m->FValoresDep, {"BDCODCOL", "BDCODDPN", "BDVALORCOPARDEP"}),
              (std::vector<std::string>{"3|1|35.5"}));
    ASSERT_EQ(m->Grava(), "");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODDPN, BDVALORCOPARDEP, BDVALORMENSALIDADE from QRHM_EMP_COPAR_DEP"),
              (std::vector<std::string>{"3|1|35.5|"}));
}

TEST_F(ImportacaoPlanosSaudeDemo, UmErroNaoImportaNadaDoArquivo) {
    const struct {
        std::string Linha, Erro;
    } casos[] = {
        {"Ana;0;1;x;10;000.000.000-00;z;X", "Valor inválido para indicar titular ou dependente, use \"T\" para "
                                            "Titular ou \"D\" para Dependente. Linha nº: 3"},
        {"Ana;0;abc;x;10;000.000.000-00;z;T", "Código do colaborador inválido. Linha nº: 3"},
        {"Ana;0;999;x;10;000.000.000-00;z;T", "Código do colaborador não cadastrado. Empresa: 1. Linha nº: 3"},
        {"Ninguém;9;2;x;10;000.000.000-00;z;D",
         "Dependente: Ninguém não encontrado. Verificar se o código, nome ou CPF estão corretos. Linha nº: 3"},
    };
    for (const auto &c : casos) {
        auto m = Importa({"t", "Carlos;0;2;x;100;000.000.000-00;z;T", c.Linha}, 1);
        EXPECT_EQ(Textos(*m), std::vector<std::string>{c.Erro});
        EXPECT_TRUE(m->FValoresCol->IsEmpty()) << c.Linha;
        EXPECT_EQ(m->FMensagem, "Arquivo com inconsistências, verifique.");
    }
}

TEST_F(ImportacaoPlanosSaudeDemo, PlanilhaPropriaConveniosDoCabecalho) {
    Exec("insert into QRH_BASE_CONVENIO_OPERADORAS values (1, 12, 3, 'UNIMED ENFERMARIA')");
    Exec("update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 1 where BDCODEMP = 1");
    Exec("insert into QRH_EMP_VINC_COL_CONV (BDCODEMP, BDCODCOL, BDCODPLACONVSAU, BDCODOPERADORA, BDCODCONVENIO, "
         "BDREFINI, BDREFFIM) values (1, 2, 1, 12, 3, 202501, 0)");
    Exec("insert into QRH_EMP_VINC_DEP_CONV (BDCODEMP, BDCODCOL, BDCODDPN, BDCODPLACONVSAU, BDCODOPERADORA, "
         "BDCODCONVENIO, BDREFINI, BDREFFIM) values (1, 2, 1, 1, 12, 3, 202501, null)");
    Exec("update QRH_EMP_TDEP set BDCONVMEDDPN = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 2 and BDCODDPN = 1");
    // A holder with a fee of 150 and no co-participation ("*"); his dependant 01 with no fee and 35,50 of
    // co-participation; the same holder again replaces the first (logged "Alterando").
    auto m = Importa({"1 - Metalúrgica Boa Vista Ltda;", "Competência: 02/2026;;", "Operadora de saúde;12 - UNIMED;",
                      "Planos de saúde;UNIMED ENFERMARIA Titular;UNIMED ENFERMARIA Dependente;",
                      "Código;Nome;Mensalidade;Coparticipação;", "000002;Carlos Eduardo Souza;150,00;*;",
                      "01;Cláudia Souza;*;35,50;", "000002;Carlos Eduardo Souza;160,00;*;",
                      "Total de colaboradores: 1;", "fim"},
                     0);
    EXPECT_EQ(m->FMensagem, "");
    EXPECT_EQ(m->FEmpresa, 1);
    EXPECT_EQ(m->FReferencia, 202602);
    EXPECT_EQ(LinhasDe(*m->FValoresCol, {"BDCODCOL", "BDVALORMENSALIDADE", "BDVALORCOPARCOL", "BDNAOPAGAMENSALIDADE"}),
              (std::vector<std::string>{"2|160||FALSE"}));
    EXPECT_EQ(LinhasDe(*m->FValoresDep,
                       {"BDCODCOL", "BDCODDPN", "BDVALORMENSALIDADE", "BDVALORCOPARDEP", "BDNAOPAGAMENSALIDADE"}),
              (std::vector<std::string>{"2|1||35.5|NULO"}));
    ASSERT_EQ(m->FSLColInsOuAlt.size(), 3u);
    EXPECT_EQ(m->FSLColInsOuAlt[2].rfind("Alterando: ", 0), 0u);
    EXPECT_NE(m->FSLColInsOuAlt[1].find("Valor da mensalidade do Dependente: \"NULO\", "), std::string::npos);
    // A header without company or month.
    m = Importa({"Empresa;", "Competência: xx/2026;;", "Operadora de saúde;12 - UNIMED;", "Planos;", "x", "y"}, 0);
    EXPECT_EQ(m->FMensagem, "Verifique se essa planilha foi gerada pelo #SISTEMA# (^Integrações/^Exportação da "
                            "planilha de planos de saúde ^XLS):\r^Competência e/ou empresa inválido(s)!");
}

} // namespace
} // namespace folha::test
