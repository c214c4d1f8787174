// The export to the other HR system on real databases: the numbering of companies and calculations, the
// writer (header, empty results, folder, skipped rows, ASCII), the history change tests and the whole
// export of the demo company compared byte for byte with its expected files.
#include "interchange/senior/uModeloExpOutSisSenior.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/ombrel/uEditColCon.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace folha::test {
namespace {

namespace fs = std::filesystem;

std::string Le(const fs::path &prCaminho) {
    std::ifstream f(prCaminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> Linhas(const fs::path &prCaminho) {
    std::vector<std::string> r;
    std::stringstream s(Le(prCaminho));
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.push_back(l);
    }
    return r;
}

std::vector<std::string> Textos(const TInconsistencias_JOV &prLista) {
    std::vector<std::string> r;
    for (const TInconsistencia &i : prLista.Itens())
        r.push_back(i.Texto);
    return r;
}

bool Contem(const std::vector<std::string> &prTextos, const std::string &prTexto) {
    return std::find(prTextos.begin(), prTextos.end(), prTexto) != prTextos.end();
}

//! The export wired as the host's screen wires it, writing into a folder of its own.
struct Exportacao {
    TComponent dono;
    TInconsistencias_JOV lista;
    TfrStatusProcesso status;
    TEdit_Codigo_Search_JOV *empresas = new TEdit_Codigo_Search_JOV(&dono);
    TEdit_ColCon *colaboradores = new TEdit_ColCon(&dono);
    TEdit_ColCon *autonomos = new TEdit_ColCon(&dono);
    TEdit_Diretorio_Padrao_JOV *pasta = new TEdit_Diretorio_Padrao_JOV(&dono);
    TCheckBox_Padrao_JOV *cabecalho = new TCheckBox_Padrao_JOV(&dono);
    TCheckBox_Padrao_JOV *manter = new TCheckBox_Padrao_JOV(&dono);
    TCheckBox_Padrao_JOV *ibge = new TCheckBox_Padrao_JOV(&dono);
    TCheckBox_Padrao_JOV *dias3 = new TCheckBox_Padrao_JOV(&dono);
    TModeloExpOutSisSenior *exp = new TModeloExpOutSisSenior(&dono);
    fs::path saida;

    explicit Exportacao(const std::string &prNome) {
        saida = TestDatabase::ScratchPath(prNome);
        fs::create_directories(saida);
        pasta->Text = saida.string();
        autonomos->SetNenhum(true);
        exp->FedCodEmp = empresas;
        exp->FedCodCol = colaboradores;
        exp->FedCodAut = autonomos;
        exp->FedPastaExportacao = pasta;
        exp->FInconsistencia = &lista;
        exp->FfrStatus = &status;
        exp->FCkGerarCabec = cabecalho;
        exp->FCkManterCodEmp = manter;
        exp->FCkCodBaiIBGE = ibge;
        exp->FCkGerarDIAJUS3 = dias3;
        exp->WP_REFERENCIA = 202603;
        exp->FDataExportacao = TDateTime::EncodeDate(2026, 3, 20);
    }
};

void Empresas(const std::vector<std::pair<int, int>> &prEmpresas) {
    for (const auto &[emp, configurado] : prEmpresas) {
        ConexaoAtual()->Execute("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (?, ?)",
                                {Variant(emp), Variant("Empresa " + std::to_string(emp))});
        if (configurado)
            ConexaoAtual()->Execute("insert into TEMPRESAS_INTEGRA (BDCODEMP, BDCODPKOR) values (?, ?)",
                                    {Variant(emp), Variant(configurado)});
    }
}

class NumeracaoSenior : public DatabaseTest {};

TEST_F(NumeracaoSenior, EmpresasSemCodigoConfigurado) {
    Empresas({{1, 0}, {2, 0}, {20000, 0}});
    Exportacao e("num1");
    e.exp->RelacionaEmpresas();
    EXPECT_EQ(e.exp->GetTrocaEmpresa(1), 1);
    EXPECT_EQ(e.exp->GetTrocaEmpresa(2), 2);
    EXPECT_EQ(e.exp->GetTrocaEmpresa(20000), 3);
    EXPECT_EQ(Textos(e.lista),
              std::vector<std::string>{"Exportando empresa 20000 com o código 3 por possuir mais de 4 dígitos."});
    EXPECT_EQ(e.lista.GetItem(0).Tipo, TTipoInconsistencia::tiInformativo);
    EXPECT_EQ(e.lista.GetItem(0).Texto2, ""); // no step runs: RelacionaEmpresas was called on its own
    // Kept codes: the numbering still ran, the files carry the system's codes.
    e.manter->Checked = true;
    EXPECT_EQ(e.exp->GetTrocaEmpresa(20000), 20000);
}

TEST_F(NumeracaoSenior, CodigosConfiguradosPrimeiroDepoisOsProprios) {
    // 30 and 40 are configured with 5; 9999 keeps its own code; 10000 is renumbered from 1, where 1 is
    // free only after the configured ones took theirs.
    Empresas({{1, 0}, {30, 5}, {40, 5}, {9999, 0}, {10000, 0}});
    Exportacao e("num2");
    e.exp->RelacionaEmpresas();
    EXPECT_EQ(e.exp->GetTrocaEmpresa(30), 5);
    EXPECT_EQ(e.exp->GetTrocaEmpresa(40), 6);
    EXPECT_EQ(e.exp->GetTrocaEmpresa(1), 1);
    EXPECT_EQ(e.exp->GetTrocaEmpresa(9999), 9999);
    EXPECT_EQ(e.exp->GetTrocaEmpresa(10000), 2);
    EXPECT_EQ(Textos(e.lista),
              (std::vector<std::string>{"Exportando empresa 40 com o código 6 por possuir mais de 4 dígitos.",
                                        "Exportando empresa 10000 com o código 2 por possuir mais de 4 dígitos."}));
    // A company the numbering never saw keeps its code and is reported.
    EXPECT_EQ(e.exp->GetTrocaEmpresa(777), 777);
    EXPECT_EQ(Textos(e.lista).back(), "Empresa não exportada. Empresa 777.");
}

TEST_F(NumeracaoSenior, SemCodigoLivreAposOsNoveMilNovecentosENoventaENove) {
    TListaScript script;
    for (int emp = 1; emp <= 9999; ++emp)
        script.Add("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (?, 'E')", {Variant(emp)});
    script.Add("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (20001, 'E')");
    script.Add("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (20002, 'E')");
    ASSERT_EQ(TDAOFactory::Executa_Script(script), "");
    Exportacao e("num3");
    e.exp->RelacionaEmpresas();
    EXPECT_EQ(e.exp->TrocaEmpresa().size(), 9999u);
    EXPECT_EQ(Textos(e.lista),
              (std::vector<std::string>{
                  "Não há código disponível para empresa 20001.", "Não há código disponível para empresa 20002.",
                  "Não foi possível incluir 2 empresas por haver mais de 9999 empresas na exportação."}));
}

TEST_F(NumeracaoSenior, DependentesNumeradosPorColaborador) {
    Exportacao e("dep");
    EXPECT_EQ(e.exp->GetTrocaDependente(1, 4, 10, 1, "Ana"), "1");
    EXPECT_EQ(e.exp->GetTrocaDependente(1, 4, 11, 2, "Rui"), "2");
    EXPECT_EQ(e.exp->GetTrocaDependente(1, 4, 10, 1, "Ana"), "1");
    EXPECT_EQ(e.exp->GetTrocaDependente(1, 4, 11, -1, ""), "2"); // the alimony file finds the beneficiary
    EXPECT_EQ(e.exp->GetTrocaDependente(1, 5, 0, 3, "Lia"), "1");
}

//! The histories of the demo company that the export reads, as the demo writes them.
void AplicaHistoricosDaDemo() {
    std::ifstream in(PastaDoProjeto("db/demo/passos") + "/105_exportacao_outro_sistema.sql");
    std::stringstream texto;
    texto << in.rdbuf();
    ConexaoAtual()->ExecuteScript(texto.str(), "105_exportacao_outro_sistema.sql");
}

class ExportacaoSeniorDemo : public DemoDatabaseTest {};

TEST_F(ExportacaoSeniorDemo, CalculosNumeradosPorEmpresaEMes) {
    Exportacao e("calc");
    e.exp->RelacionaEmpresas();
    e.exp->RelacionaColaboradores();
    e.exp->RelacionaCalculos();
    // 1, 2, 3 ... within the company, in the order of month, payment date and calculation type.
    const auto linhas = LinhasDe("select T.BDCODCALC, F.BDREF, F.BDTIPOCALC from TMP_CHAVE_CALC_SENIOR T join (" +
                                 e.exp->SelectFolhaPadrao(false, true) +
                                 ") F on F.BDCODEMP = T.BDCODEMP and F.BDCHAVE = T.BDCHAVE order by T.BDCODCALC");
    ASSERT_FALSE(linhas.empty());
    int anterior = 0, mes = 0;
    for (const std::string &l : linhas) {
        const auto partes = SplitString(l, '|');
        EXPECT_EQ(std::stoi(partes[0]), anterior + 1) << l;
        EXPECT_GE(std::stoi(partes[1]), mes) << l;
        anterior = std::stoi(partes[0]);
        mes = std::stoi(partes[1]);
    }
    // The normal payroll of December 2025 is found by its key.
    EXPECT_NE(e.exp->GetTrocaCalculoFN(1, 202512, 0), "");
    EXPECT_EQ(e.exp->GetTrocaCalculoFN(1, 199001, 4), "");
    EXPECT_EQ(Textos(e.lista).back(), "Cálculo de chave \"FN.1.199001\" não encontrado. Empresa 1; Colaborador 4.");
    // Run again: the table is emptied and numbered the same.
    const auto antes = LinhasDe("select BDCODEMP, BDCHAVE, BDCODCALC from TMP_CHAVE_CALC_SENIOR order by 1, 2");
    e.exp->RelacionaCalculos();
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCHAVE, BDCODCALC from TMP_CHAVE_CALC_SENIOR order by 1, 2"), antes);
}

TEST_F(ExportacaoSeniorDemo, SelecaoDeFolhasUneAsFolhasDeCadaTipo) {
    Exportacao e("sel");
    const std::string semFichas = e.exp->SelectFolhaPadrao(false, false);
    const std::string comFichas = e.exp->SelectFolhaPadrao(false, true);
    const std::string comVerbas = e.exp->SelectFolhaPadrao(true, true);
    auto conta = [](const std::string &s) {
        size_t n = 0;
        for (size_t p = s.find("select "); p != std::string::npos; p = s.find("select ", p + 1))
            ++n;
        return n;
    };
    // The outer select, eleven payroll kinds, and (with the records) four monthly financial records; without
    // pay items the two 13th-salary kinds read the last day of the month twice each from the database.
    EXPECT_EQ(conta(semFichas), 1u + 11u + 4u);
    EXPECT_EQ(conta(comFichas), 1u + 15u + 4u);
    EXPECT_EQ(conta(comVerbas), 1u + 15u);
    EXPECT_NO_THROW(LinhasDe(semFichas));
    EXPECT_NO_THROW(LinhasDe(comVerbas));
    EXPECT_EQ(LinhasDe("select DIA from ULTIMO_DIA_MES(2, 2024)"), std::vector<std::string>{"29"});
}

TEST_F(ExportacaoSeniorDemo, EscritorDosArquivos) {
    Exportacao e("escritor");
    e.pasta->Text = e.saida.string(); // no trailing delimiter: the writer adds it
    const std::string sql = "select 1 as N, 'a;b' as T from RDB$DATABASE union all select 2, 'São João' from "
                            "RDB$DATABASE union all select 3, 'pular' from RDB$DATABASE";
    auto linha = [](TDAOFactory *d) -> std::string {
        if (!d)
            return "N;Título";
        if (d->FN("T").AsString() == "pular")
            return "";
        return d->FN("N").AsString() + ";" + d->FN("T").AsString();
    };
    // What a killed run left under the temporary name of the file goes; the file is written whole.
    std::ofstream(e.saida / ".TESTE.csv.tmp99999") << "1;a;";
    e.exp->ExpPadrao(linha, "TESTE", sql);
    EXPECT_EQ(Le(e.saida / "TESTE.csv"), "1;a;b\r\n2;S?o Jo?o\r\n");
    EXPECT_FALSE(fs::exists(e.saida / ".TESTE.csv.tmp99999"));
    e.cabecalho->Checked = true;
    e.exp->ExpPadrao(linha, "TESTE", sql);
    EXPECT_EQ(Le(e.saida / "TESTE.csv"), "N;T?tulo\r\n1;a;b\r\n2;S?o Jo?o\r\n");
    // An empty result leaves no file, not even the earlier one; nothing under a temporary name stays.
    e.exp->ExpPadrao(linha, "TESTE", "select 1 as N, 'x' as T from RDB$DATABASE where 1 = 0");
    EXPECT_FALSE(fs::exists(e.saida / "TESTE.csv"));
    EXPECT_TRUE(fs::is_empty(e.saida));
}

TEST_F(ExportacaoSeniorDemo, ArquivoQueNaoPodeSerCriadoPerguntaENaoRepete) {
    Exportacao e("semcriar");
    e.pasta->Text = (e.saida / "nao-existe").string();
    TRecordingDialogs dialogos; // answers no
    const DialogsGuard guarda(dialogos);
    EXPECT_THROW(
        e.exp->ExpPadrao([](TDAOFactory *) { return std::string("x"); }, "R024CAR", "select 1 as N from RDB$DATABASE"),
        Exception);
    ASSERT_EQ(dialogos.Mensagens.size(), 1u);
    EXPECT_EQ(dialogos.Mensagens[0].Texto.rfind("Não foi possível criar o arquivo!\r\r^Erro: ", 0), 0u);
}

TEST_F(ExportacaoSeniorDemo, PassoQueFalhaParaAExportacaoEGuardaOsArquivosAnteriores) {
    AplicaHistoricosDaDemo();
    Exec("drop table QRH_EMP_TCOLCON_DIA"); // step 8 reads it
    Exportacao e("falha");
    e.empresas->SetSelecao({1});
    EXPECT_THROW(e.exp->Exportar(), Exception);
    const auto erros = Textos(e.lista);
    ASSERT_FALSE(erros.empty());
    EXPECT_EQ(erros.back().rfind("Erro na geração do arquivo! EDatabaseError: ", 0), 0u) << erros.back();
    EXPECT_EQ(e.lista.Itens().back().Texto2, "1015 - Histórico de Cargo");
    EXPECT_TRUE(fs::exists(e.saida / "R034FUN.csv"));
    EXPECT_FALSE(fs::exists(e.saida / "R038HSA.csv"));
}

TEST_F(ExportacaoSeniorDemo, ConfirmacaoDeEmpresasDeCincoDigitos) {
    Exportacao e("conf");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    EXPECT_TRUE(e.exp->PodeIniciarProcesso());
    EXPECT_TRUE(dialogos.Mensagens.empty()); // the demo company has one digit
    Empresas({{10001, 0}});
    dialogos.Responder(false);
    EXPECT_FALSE(e.exp->PodeIniciarProcesso());
    ASSERT_EQ(dialogos.Mensagens.size(), 1u);
    EXPECT_EQ(dialogos.Mensagens[0].Texto,
              "As empresas serão exportadas com 4 dígitos.\r\rSerá gerado um código sequencial para empresas com mais "
              "de 4 dígitos sem o campo \"^Código do ^Pelmar ^Korvano\" configurado em \"^Configurações > "
              "^Integrações\".\r\rDeseja realmente continuar?");
    // Configured, or not selected: no question.
    Exec("insert into TEMPRESAS_INTEGRA (BDCODEMP, BDCODPKOR) values (10001, 1001)");
    EXPECT_TRUE(e.exp->PodeIniciarProcesso());
    EXPECT_EQ(dialogos.Mensagens.size(), 1u);
}

TEST_F(ExportacaoSeniorDemo, ExportacaoDaEmpresaDemoArquivoPorArquivo) {
    AplicaHistoricosDaDemo();
    Exportacao e("demo");
    e.empresas->SetSelecao({1});
    e.cabecalho->Checked = true;
    std::vector<std::string> rotulos;
    e.status.AoAlterar = [&](const TfrStatusProcesso &s) { rotulos.push_back(s.LabelPrincipal()); };
    e.exp->Exportar();
    const std::vector<std::string> arquivos = {"R024CAR", "R034FUN",     "R034CPL", "R038AFA", "R038HCA",
                                               "R038CCU", "R038HOR_JOV", "R038HSI", "R038HFI", "R038HSA"};
    const fs::path esperados = PastaDoProjeto("tests/interchange/senior/golden");
    for (const std::string &a : arquivos) {
        const fs::path gerado = e.saida / (a + ".csv");
        ASSERT_TRUE(fs::exists(gerado)) << a;
        if (std::getenv("FOLHA_REGRAVA_GOLDEN"))
            fs::copy_file(gerado, esperados / (a + ".csv"), fs::copy_options::overwrite_existing);
        EXPECT_EQ(Le(gerado), Le(esperados / (a + ".csv"))) << a;
    }
    // The demo's stored December payroll is the company's first calculation, with its items.
    EXPECT_TRUE(Contem(Linhas(e.saida / "R044CAL.csv"),
                       "1;0001;11;12/2025;07/01/2026;01/12/2025;31/12/2025;;01/12/2025;31/12/2025"));
    EXPECT_TRUE(fs::exists(e.saida / "R046VER.csv"));
    EXPECT_TRUE(Contem(rotulos, "1030 - Histórico de Salário (13/24)"));
    EXPECT_TRUE(Contem(rotulos, "1030 - Histórico de Salário (13/24) - Buscando dados"));
    EXPECT_TRUE(Contem(rotulos, "1030 - Histórico de Salário (13/24) - Registro 1"));
    EXPECT_EQ(e.status.PosicaoPrincipal(), 24);

    // Salary history: Ana (1) has 3,850.00 from her admission (the salary in force in 2025 is the same: no
    // line for it) and the collective raise of 5.5% from 01/01/2026: 3,850.00 x 1.055 = 4,061.75; the
    // changes numbered 01 and 02, reasons 1 and 2. Marcos (3), hourly (type 2): 18.40 x 1.055 = 19.412, 19.41.
    const auto hsa = Linhas(e.saida / "R038HSA.csv");
    EXPECT_TRUE(Contem(hsa, "1;1;1;02/04/2012;01;001;3850,00;1;"));
    EXPECT_TRUE(Contem(hsa, "1;1;1;01/01/2026;02;002;4061,75;1;"));
    EXPECT_FALSE(Contem(hsa, "1;1;1;01/01/2025;02;001;3850,00;1;"));
    EXPECT_TRUE(Contem(hsa, "1;1;3;01/01/2026;02;002;19,41;2;"));
    // Position history: Juliana (4) in function 1.5 from her admission and 1.6 from 01/03/2026 (the raise of
    // January kept her function: no line for it).
    const auto hca = Linhas(e.saida / "R038HCA.csv");
    EXPECT_TRUE(Contem(hca, "1;1;4;05/11/2018;001;1.5;001"));
    EXPECT_TRUE(Contem(hca, "1;1;4;01/03/2026;001;1.6;012"));
    EXPECT_FALSE(Contem(hca, "1;1;4;01/01/2026;001;1.5;002"));
}

TEST_F(ExportacaoSeniorDemo, ColaboradorNenhumNaoEscreveCadastros) {
    AplicaHistoricosDaDemo();
    Exportacao e("nenhum");
    e.colaboradores->SetNenhum(true);
    // An earlier export's registration stays: with neither employees nor self-employed workers chosen the
    // registration steps do not touch their files; the histories select no employee and leave no file.
    std::ofstream(e.saida / "R034FUN.csv") << "antigo\r\n";
    std::ofstream(e.saida / "R038HSA.csv") << "antigo\r\n";
    e.exp->Exportar();
    EXPECT_EQ(Le(e.saida / "R034FUN.csv"), "antigo\r\n");
    EXPECT_FALSE(fs::exists(e.saida / "R038HSA.csv"));
}

TEST_F(ExportacaoSeniorDemo, SoAutonomosNoCadastro) {
    Exportacao e("autonomos");
    e.colaboradores->SetNenhum(true);
    e.autonomos->SetNenhum(false); // every self-employed worker of the companies
    e.exp->RelacionaEmpresas();
    e.exp->RelacionaColaboradores();
    e.exp->Exp1012CadastroColaborador();
    e.exp->Exp1013CadastroColaboradorCompl();
    const auto fun = Linhas(e.saida / "R034FUN.csv");
    ASSERT_FALSE(fun.empty());
    for (const std::string &l : fun) {
        const auto c = SplitString(l, ';');
        ASSERT_EQ(c.size(), 53u) << l;
        EXPECT_EQ(c[1], "2") << l;  // type: self-employed
        EXPECT_EQ(c[5], "") << l;   // no admission
        EXPECT_EQ(c[25], "") << l;  // no payment mode
        EXPECT_EQ(c[33], "N") << l; // no INSS table code: not at the ceiling
        EXPECT_EQ(c[46], "S") << l; // listed in RAIS
        EXPECT_EQ(c[49], "") << l;  // no payment period
    }
    for (const std::string &l : Linhas(e.saida / "R034CPL.csv")) {
        const auto c = SplitString(l, ';');
        ASSERT_EQ(c.size(), 49u) << l;
        EXPECT_EQ(c[3], "") << l; // no registration sheet
        EXPECT_EQ(c[35], "0000") << l;
        EXPECT_EQ(c[36], "0000") << l;
    }
}

} // namespace
} // namespace folha::test
