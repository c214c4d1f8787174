// Demo section: the benefit export of 01/2026. The meal-voucher selection of the month lists employees 1, 2
// and 4, whose contracts take meal vouchers, with their value (the month's quantity counted in section 69 ×
// the agreement's unit value) and minimum wages; the check flags employee 5, selected without a meal voucher;
// a card launch (db/demo/passos/112) is selected; one integration flag is stored and listed.
// Everything the section writes to the database is rolled back at its end: the demo database stays as it was.
#include "Command.h"

#include "interchange/benefits/uExportacaoPadraoBeneficios.h"
#include "interchange/benefits/uQRHF_EMP_TCOLCON_INTEGRACOESDBMGR.h"
#include "interchange/benefits/uRH_COLCONBENEFICIOSDBMgr.h"
#include "platform/Referencia.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEditColCon.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace folha::app {
namespace demo_exportacao_beneficios {

//! The base's own behaviour, without a provider file.
class TExportacaoBeneficiosDemo : public TExportacaoPadraoBeneficios {
public:
    using TExportacaoPadraoBeneficios::TExportacaoPadraoBeneficios;
    std::string ClassName() const override { return "TExportacaoBeneficiosDemo"; }
    std::string GetIDGravacaoTabela() override { return ""; }
    void CriaClientDataSet() override {}
    std::string GetNomeModelo() override { return "Demonstração"; }
    void GravaArquivo() override {}
};

void Mostra() {
    TComponent dono;
    TInconsistencias_JOV lista;
    auto *exp = new TExportacaoBeneficiosDemo(&dono);
    auto *empresa = new TEdit_Codigo_Search_JOV(&dono);
    empresa->SetSelecao({1});
    auto *colaboradores = new TEdit_ColCon(&dono);
    colaboradores->SetSelecao({1, 2, 4, 5});
    auto *inicio = new TEdit_Date_Padrao_JOV(&dono), *fim = new TEdit_Date_Padrao_JOV(&dono);
    inicio->SetDate(PrimeiroDiaMes(202601));
    fim->SetDate(UltimoDiaMes(202601));
    exp->SelectProcesso({empresa, colaboradores, inicio, fim, nullptr, nullptr});
    exp->Execute(nullptr, &lista);

    TRH_COLCONBENEFICIOSMGR &dados = *exp->DadosBeneficios();
    dados.SelectExportacaoSODEXO("c.BDCODEMP = 1", "c.BDCODCOL in (1,2,4,5)", TSituacaoFuncionario::tcTodosFuncionarios,
                                 202601, TRH_COLCONBENEFICIOSMGR::tbValeRefeicao);
    std::cout << "  Vale-refeição de 01/2026 (quantidade do mês x valor do convênio):\n";
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const int col = dados.FN("BDCODCOL").AsInteger();
        std::cout << "    " << Coluna(std::to_string(col), 4) << Coluna(dados.FN("BDNOMCOL").AsString(), 28) << "CPF "
                  << exp->GetCPF() << "  " << Coluna(dados.FN("BDVALOR").AsCurrency().ToString(2), 10)
                  << exp->SalariosMinimos(1, col, 202601) << " salário(s) mínimo(s)\n";
    }
    for (const TInconsistencia &i : lista.Itens())
        std::cout << "    " << (i.Categoria.size() > 1 ? i.Categoria[1] : std::string()) << ": " << i.Texto << "\n";
    dados.SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcTodosFuncionarios, 202601,
                                 TRH_COLCONBENEFICIOSMGR::tbCartao1);
    for (dados.First(); !dados.Eof(); dados.Next())
        std::cout << "  Cartão 1 de 01/2026: colaborador " << dados.FN("BDCODCOL").AsInteger() << ", "
                  << dados.FN("BDVALOR").AsCurrency().ToString(2) << "\n";

    using Mgr = TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR;
    TDAOFactory::Executa_Script(std::vector<std::string>{Mgr::GetInsertUpdateQMX("1", "2", "1")});
    Mgr *marcas = Mgr::CreateMgr(&dono, false);
    marcas->GetDadosComplementaresQMX("COLCON.BDCODEMP = 1", "COLCON.BDCODCOL in (1, 2, 3)");
    std::cout << "  Marcas de integração financeira (QMX):\n";
    for (marcas->First(); !marcas->Eof(); marcas->Next())
        std::cout << "    " << Coluna(std::to_string(marcas->GetCODCOL()), 4)
                  << Coluna(marcas->FN("BDNOMCOL").AsString(), 28)
                  << (marcas->FN("BDFINANCEIROQMX").IsNull() ? std::string("-")
                                                             : std::to_string(marcas->GetFinanceiroQMX()))
                  << "\n";
    std::cout << "  (folha exportar beneficios --competencia 202601 --json e folha integracao --json)\n";
}

void ShowBeneficios() {
    TConexao &con = *ConexaoAtual();
    std::ifstream in(PastaDoProjeto("db/demo/passos") + "/112_exportacao_beneficios.sql");
    std::stringstream texto;
    texto << in.rdbuf();
    con.StartTransaction();
    try {
        for (const std::string &s : TConexao::SplitScript(texto.str()))
            con.Execute(s);
        Mostra();
    } catch (...) {
        con.Rollback();
        throw;
    }
    con.Rollback();
}

RegisterDemoSection section{112, "Exportação de benefícios e marcas de integração de 01/2026", ShowBeneficios};

} // namespace demo_exportacao_beneficios
} // namespace folha::app
