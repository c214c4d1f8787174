// The payroll lookup edits: each kind's check found, not found and accepted unregistered, the screens
// they open, the type-ahead keys and the lists read with what the clerk typed bound, never pasted.
#include "platform/jovconn/uConexao.h"
#include "screens/controls/uEdit_Search_Folha.h"
#include "support/TelaTeste.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace {

constexpr int VK_DOWN = 40, VK_F9 = 120, VK_NUMPAD5 = 101;

class EditsPesquisaTeste : public TTelaTeste {
protected:
    TComponent forma;
};

TEST_F(EditsPesquisaTeste, CadaTipoConfereOCodigoMostraOPainelEMarcaOInconsistente) {
    Exec("insert into QRHF_TABELAS_TCONTRSIND (BDCODCONTRSIND, BDDESCCONTRSIND) values (3, 'Contribuição 2026')");
    Exec("insert into QRHF_BASE_TCONF_IMPCP (BDCODFICP, BDDESCFICP) values (2, 'Cartão ponto CSV')");
    Exec("insert into QRHF_BASE_TPERIODORRA (BDCODPERRRA, BDREFINI, BDREFFIM) values (5, 202301, 202412)");
    struct Caso {
        TTypeCodeFolha tipo;
        const char *codigo;
        bool aceita;
        const char *painel, *mensagem;
        bool inconsistente;
    };
    using enum TTypeCodeFolha;
    for (const Caso &c : {
             Caso{tcTabContrSind, "3", false, "Contribuição 2026", "", false},
             Caso{tcTabContrSind, "99", false, "", "Tabela não cadastrada! F4 para cadastrar.", true},
             Caso{tcTabContrSind, "99", true, "", "", true},
             Caso{tcModImpCPConv, "2", false, "Cartão ponto CSV", "", false},
             Caso{tcModImpCPConv, "7", false, "",
                  "Formato de importação de cartão ponto/convênios não cadastrado. F4 para cadastrar!", true},
             Caso{tcPeriodoRRA, "5", false, "Competência: 01/2023 até 12/2024", "", false},
             Caso{tcPeriodoRRA, "6", false, "", "Código de período do ^RRA não cadastrado. F4 para cadastrar!", true},
             Caso{tcArquivosExportadosSefip, "123", false, "", "Chave do arquivo selecionado não foi encontrada!",
                  true},
             Caso{tcSequencialPgto, "0", false, "", "", false},
             Caso{tcSequencialPgto, "8", false, "", "Código de sequencial de pagamento da folha complementar inválido.",
                  true},
             // Without a family-allowance reference edit nothing is checked.
             Caso{tcTabSalFam, "1", false, "", "", false},
             Caso{tcTabPIS, "1", false, "", "", false},
         }) {
        SCOPED_TRACE(std::to_string(int(c.tipo)) + " " + c.codigo + (c.aceita ? " aceita" : ""));
        dialogos.Mensagens.clear();
        TEdit_Codigo_Search_Folha e(&forma);
        e.Name = "edTabela";
        e.SetTipoCodigo(c.tipo);
        e.AceitaNaoCadastrado = c.aceita;
        e.Text = c.codigo;
        e.DoExit();
        EXPECT_EQ(e.Descricao, c.painel);
        EXPECT_EQ(e.Inconsistencia, c.inconsistente);
        EXPECT_EQ(Textos(), *c.mensagem ? std::vector<std::string>{c.mensagem} : std::vector<std::string>{});
    }
}

TEST_F(EditsPesquisaTeste, CentroDeCustoEmBrancoProcuraOCentroNulo) {
    TEdit_Codigo_Search empresa(&forma), colaborador(&forma);
    empresa.TipoCodigoJOV = TTypeCodeJOV::tcEmpresas;
    empresa.Text = "1";
    colaborador.TipoColCon = TTipoColCon::tcColaborador;
    colaborador.Text = "4";
    TEdit_Date_Search_RH mes(&forma);
    mes.Text = "01/2026";
    TEdit_Codigo_Search_Folha e(&forma);
    e.SetTipoCodigo(TTypeCodeFolha::tcCCTomadorReferencia);
    e.EditsMaster = {{&empresa}, {&colaborador}, {nullptr, &mes, 4}};
    e.DoExit();
    EXPECT_NE(e.UltimaConsultaCentroCusto.find(" where bdcodtpcc is null "), std::string::npos);
    EXPECT_NE(e.UltimaConsultaCentroCusto.find("QRHF_SP_TPREPFN_CC_REF(202601,'colcon.bdcodemp = 1',"
                                               "'colcon.bdcodcol = 4')"),
              std::string::npos)
        << e.UltimaConsultaCentroCusto;
    EXPECT_TRUE(e.Inconsistencia);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Centro de Custo não lançado! F4 para lançar."});
    // Employee 4 enters cost centre 41 of company 1 on 02/01/2026.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA, BDHORAENTRADA) values (1, 4, 202601, 2, 41, 1, '2026-01-02', '07:00')");
    dialogos.Mensagens.clear();
    e.Text = "41";
    e.DoExit();
    EXPECT_FALSE(e.Inconsistencia);
    // The panel shows the procedure's name of the centre (its service taker's with the building site's).
    EXPECT_NE(e.Descricao.find("Jardim das Flores"), std::string::npos) << e.Descricao;
    // The IR record check needs the company and employee among the masters.
    TEdit_Codigo_Search_Folha ficha(&forma);
    ficha.SetTipoCodigo(TTypeCodeFolha::tcFichaIR);
    ficha.Text = "1";
    EXPECT_THROW(ficha.DoExit(), EDadosInvalidos);
}

TEST_F(EditsPesquisaTeste, TeclasChegamALista) {
    TEdit_Codigo_Search_Folha e(&forma);
    e.SetTipoCodigo(TTypeCodeFolha::tcVerbasSimAutonomo);
    e.DoEnter();
    ASSERT_TRUE(e.SearchComponent());
    EXPECT_EQ(e.SearchComponent()->Tabela, "QRHF_BASE_TVSTER");
    EXPECT_EQ(e.getSearchJoins(),
              " left outer join qrh_base_tverbas tver on (tver.bdcodver = QRHF_BASE_TVSTER.bdcodver)");
    int tecla = VK_NUMPAD5;
    e.KeyDown(tecla, 0);
    EXPECT_EQ(e.SearchComponent()->Texto, "5");
    e.SearchComponent()->Texto.clear();
    tecla = VK_DOWN;
    e.KeyDown(tecla, 0);
    EXPECT_EQ(e.SearchComponent()->Texto, "");
    e.DoExit();
    EXPECT_FALSE(e.SearchComponent());
    // F9 on a reference edit opens the kind's list with its key field; Ctrl+F9 opens nothing.
    TEdit_Date_Search_Folha banco(&forma);
    banco.Name = "edRefBanco";
    banco.TipoCodigo = TTypeCodeFolha::tcBancoHoras;
    tecla = VK_F9;
    banco.KeyDown(tecla, ssCtrl);
    EXPECT_TRUE(carregador.Aberturas.empty());
    banco.KeyDown(tecla, 0);
    ASSERT_EQ(carregador.Aberturas.size(), 1u);
    EXPECT_EQ(carregador.Aberturas[0].Classe, "TfrConsultaLancamentosBancoHoras");
    EXPECT_EQ(std::any_cast<std::string>(carregador.Aberturas[0].Objetos.at(0)), "BDREFERENCIA");
    // The multi-selection captions and message by kind.
    TEdit_Codigo_Search_Folha ir(&forma);
    ir.SetTipoCodigo(TTypeCodeFolha::tcTabIrReducao);
    ir.SetPanelMultSelect();
    EXPECT_EQ(ir.CaptionMultSelect, "Tabelas de IR (Redução) selecionadas");
    ir.SetTipoCodigo(TTypeCodeFolha::tcModImpCPConv);
    EXPECT_EQ(ir.MensagemMultiSelecao(), "Não existem formatos de importação de cartão ponto/convênios cadastrado");
}

TEST_F(EditsPesquisaTeste, ListaDeBuscaLigaOTextoDigitado) {
    TEdit_Codigo_Search empresa(&forma), colaborador(&forma), verba(&forma);
    empresa.TipoCodigoJOV = TTypeCodeJOV::tcEmpresas;
    colaborador.TipoColCon = TTipoColCon::tcColaborador;
    colaborador.EditMaster = &empresa;
    verba.TipoCodigoJOV = TTypeCodeJOV::tcVerbas;
    const auto codigos = [](const std::vector<TLinhaBusca> &l) {
        std::vector<int64_t> c;
        for (const TLinhaBusca &b : l)
            c.push_back(b.codigo.AsInt64());
        return c;
    };
    // Codes starting with the digits typed; a description containing the text typed.
    const auto um = verba.Busca("1");
    ASSERT_FALSE(um.empty());
    EXPECT_EQ(um[0].codigo.AsInt64(), 1);
    EXPECT_EQ(um[0].descricao, "Salário mensal");
    EXPECT_EQ(codigos(verba.Busca("horista")), codigos(verba.Busca("HORISTA")));
    // A quote is a text like another: it finds nothing and breaks nothing.
    EXPECT_TRUE(verba.Busca("x' or 1=1 --").empty());
    // The employees of the company of the master edit only.
    empresa.Text = "1";
    const auto juliana = colaborador.Busca("Juliana");
    ASSERT_EQ(juliana.size(), 1u);
    EXPECT_EQ(juliana[0].codigo.AsInt64(), 4);
    empresa.Text = "90";
    EXPECT_TRUE(colaborador.Busca("Juliana").empty());
    // The check of the base: the company's name, or its mark.
    empresa.Text = "1";
    empresa.DoExit();
    EXPECT_EQ(empresa.Descricao, "Metalúrgica Boa Vista Ltda");
    empresa.Text = "777";
    empresa.DoExit();
    EXPECT_TRUE(empresa.Inconsistencia);
}

} // namespace
} // namespace folha::test
