// Demo section: the export to the other HR system (Senior). Company 10001 is configured with code 1001 (its
// own code has five digits); the demo company's histories (admissions, the 2026 collective raise, Juliana's
// promotion in March) are written, the export of the 24 steps runs into a temporary folder (with the
// payrolls the demo stored before: the terminations, the 2026 vacations, the 13th salary, the alimony, the
// self-employed services), and the files are printed with their line counts and the first lines of the
// employee registration, the salary history and the financial record. Everything the
// section writes to the database is rolled back at its end: the demo database stays as it was.
#include "Command.h"

#include "interchange/senior/uModeloExpOutSisSenior.h"
#include "platform/Exceptions.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEditColCon.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace folha::app {
namespace demo_exportacao_outro_sistema {

namespace fs = std::filesystem;

void MostraPrimeirasLinhas(const fs::path &prArquivo, int prQuantidade) {
    std::ifstream f(prArquivo, std::ios::binary);
    int n = 0;
    for (std::string l; n < prQuantidade && std::getline(f, l); ++n) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        std::cout << "    " << l << "\n";
    }
}

void ShowExportacao() {
    TConexao &con = *ConexaoAtual();
    // The histories, and what the payroll files read beyond the payrolls the demo stored: the eSocial
    // reasons of the termination kinds, the CPF of the alimony beneficiaries.
    std::stringstream texto;
    for (const char *passo : {"/105_exportacao_outro_sistema.sql", "/105_exportacao_outro_sistema_folhas.sql"}) {
        std::ifstream in(PastaDoProjeto("db/demo/passos") + passo);
        texto << in.rdbuf() << "\n";
    }
    const fs::path pasta = fs::path(con.Database()).parent_path() / "exportacao_rh";
    fs::create_directories(pasta);
    con.StartTransaction();
    try {
        for (const std::string &s : TConexao::SplitScript(texto.str()))
            con.Execute(s);
        TComponent dono;
        TInconsistencias_JOV lista;
        auto *empresas = new TEdit_Codigo_Search_JOV(&dono);
        empresas->SetSelecao({1});
        auto *autonomos = new TEdit_ColCon(&dono); // every self-employed worker of the company
        auto *saida = new TEdit_Diretorio_Padrao_JOV(&dono);
        saida->Text = pasta.string();
        auto *cabecalho = new TCheckBox_Padrao_JOV(&dono);
        cabecalho->Checked = true;
        auto *exp = new TModeloExpOutSisSenior(&dono);
        exp->FedCodEmp = empresas;
        exp->FedCodCol = new TEdit_ColCon(&dono);
        exp->FedCodAut = autonomos;
        exp->FedPastaExportacao = saida;
        exp->FInconsistencia = &lista;
        exp->FCkGerarCabec = cabecalho;
        exp->WP_REFERENCIA = 202603;
        TRecordingDialogs dialogos;
        dialogos.RespostaPadrao = true;
        {
            const DialogsGuard guarda(dialogos);
            exp->PodeIniciarProcesso();
            exp->Exportar();
        }
        for (const auto &[emp, codigo] : exp->TrocaEmpresa())
            if (emp >= 10000)
                std::cout << "  Empresa " << emp << " exportada com o código " << codigo << "\n";
        for (const auto &g : exp->ArquivosGerados())
            if (!g.Arquivo.empty())
                std::cout << "  " << g.Descricao << ": " << g.Arquivo << " (" << g.Linhas << " linhas)\n";
        std::cout << "  Primeiras linhas de R034FUN.csv:\n";
        MostraPrimeirasLinhas(pasta / "R034FUN.csv", 3);
        std::cout << "  Primeiras linhas de R038HSA.csv:\n";
        MostraPrimeirasLinhas(pasta / "R038HSA.csv", 4);
        // The financial record: the header and the first pay item of the first calculation.
        std::cout << "  Primeiras linhas de R046VER.csv:\n";
        MostraPrimeirasLinhas(pasta / "R046VER.csv", 2);
        std::cout << "  " << lista.Count() << " aviso(s) da exportação\n"
                  << "  (folha exportar rh --saida PASTA --cabecalho --json grava os mesmos arquivos)\n";
    } catch (...) {
        con.Rollback();
        throw;
    }
    con.Rollback();
}

RegisterDemoSection section{105, "Exportação para outro sistema de RH: cadastros, históricos e folhas", ShowExportacao};

} // namespace demo_exportacao_outro_sistema
} // namespace folha::app
