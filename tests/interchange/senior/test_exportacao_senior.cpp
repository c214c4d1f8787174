// The export to the other HR system on real databases: the numbering of companies and calculations, the
// writer (header, empty results, folder, skipped rows, ASCII), the history change tests and the whole
// export of the demo company compared byte for byte with its expected files.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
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

//! The export of the given employees (and self-employed workers) run up to its numbering steps, as the
//! payroll files need it.
void Numera(Exportacao &prExp) {
    prExp.exp->RelacionaEmpresas();
    prExp.exp->RelacionaColaboradores();
    prExp.exp->RelacionaCalculos();
}

//! The lines of a file of the employee prCodCol (NUMCAD, the third column).
std::vector<std::vector<std::string>> LinhasDoColaborador(const fs::path &prArquivo, int prCodCol) {
    std::vector<std::vector<std::string>> r;
    for (const std::string &l : Linhas(prArquivo)) {
        auto c = SplitString(l, ';');
        if (c.size() > 2 && c[2] == std::to_string(prCodCol))
            r.push_back(std::move(c));
    }
    return r;
}

TEST_F(ExportacaoSeniorDemo, GrauDeParentescoNosCodigosDoOutroSistema) {
    // Marcos (3) with one dependant of every kinship code; a missing code reads as -1 in the employee branch.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"0", "01"}, {"1", "02"}, {"2", "99"},  {"3", "99"},  {"4", "11"},  {"5", "18"},  {"6", "18"},   {"7", "99"},
        {"8", "22"}, {"9", "16"}, {"10", "99"}, {"11", "18"}, {"12", "99"}, {"-3", "99"}, {"NULL", "99"}};
    for (size_t i = 0; i < casos.size(); ++i)
        Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDPARENESCODPN) values (1, 3, " +
             std::to_string(i + 10) + ", 'Dependente " + std::to_string(i) + "', " + casos[i].first + ")");
    Exportacao e("parentesco");
    e.colaboradores->SetSelecao({3});
    Numera(e);
    e.exp->Exp1031CadastroDependente();
    auto linhas = LinhasDoColaborador(e.saida / "R036DEP.csv", 3);
    // His own dependants come first (codes 1 and 2), numbered 01 and 02; the new ones follow.
    const size_t proprios = linhas.size() - casos.size();
    linhas.erase(linhas.begin(), linhas.begin() + long(proprios));
    ASSERT_EQ(linhas.size(), casos.size());
    for (size_t i = 0; i < casos.size(); ++i) {
        ASSERT_EQ(linhas[i].size(), 39u);
        EXPECT_EQ(linhas[i][4], "Dependente " + std::to_string(i));
        EXPECT_EQ(linhas[i][3], senior::Zeros(int(proprios + i + 1), 2)) << casos[i].first;
        EXPECT_EQ(linhas[i][6], casos[i].second) << casos[i].first;
        EXPECT_EQ(linhas[i][7], "M");
        EXPECT_EQ(linhas[i][16], "N"); // no alimony
    }
    // The kinships the other system splits in several options go as 99 with an informative entry each.
    const std::string a = "Exportando \"Grau de Parentesco\" como \"99 - Outros\" por \"";
    EXPECT_EQ(Textos(e.lista),
              (std::vector<std::string>{
                  a + "Pais, avós ou bisavós\" representar mais de uma opção. Empresa 1; Colaborador 3; Dependente 12.",
                  a + "Pessoa absolutamente incapaz, da qual seja tutor ou curador\" representar mais de uma opção. "
                      "Empresa 1; Colaborador 3; Dependente 17.",
                  a + "Filho(a) ou enteado(a), universitário(a) ou cursando escola técnica de 2º grau\" representar "
                      "mais de uma opção. Empresa 1; Colaborador 3; Dependente 20."}));
    EXPECT_EQ(e.lista.GetItem(0).Tipo, TTipoInconsistencia::tiInformativo);
    EXPECT_EQ(e.lista.GetItem(0).Texto2, "");
}

TEST_F(ExportacaoSeniorDemo, DependentesDeAutonomosENenhumaSelecao) {
    // Neither employees nor self-employed workers: the file of an earlier export stays as it was.
    {
        Exportacao e("dep-nenhum");
        e.colaboradores->SetNenhum(true);
        std::ofstream(e.saida / "R036DEP.csv") << "antigo\r\n";
        Numera(e);
        e.exp->Exp1031CadastroDependente();
        EXPECT_EQ(Le(e.saida / "R036DEP.csv"), "antigo\r\n");
    }
    // Only the self-employed: the dependant of worker 1180, who served company 1, with his own code as
    // beneficiary (alimony "S") and no kinship (03).
    Exec("insert into QRH_BASE_TTERC_DEP (BDCODTER, BDCODDEP, BDNOMDEP) values (1180, 1, 'Filha do Autônomo')");
    Exportacao e("dep-autonomo");
    e.colaboradores->SetNenhum(true);
    e.autonomos->SetNenhum(false);
    Numera(e);
    const fs::path textos = e.saida / "sql";
    fs::create_directories(textos);
    {
        const PastaSalvaTextoGuard guarda(textos.string());
        e.exp->Exp1031CadastroDependente();
    }
    // The statement holds the self-employed branch alone.
    const std::string sql = Le(textos / "Outros Sistemas R036DEP.sql");
    EXPECT_EQ(sql.find("UNION "), std::string::npos);
    EXPECT_EQ(sql.find("QRH_EMP_TDEP"), std::string::npos);
    EXPECT_NE(sql.find("QRH_BASE_TTERC_DEP"), std::string::npos);
    const auto linhas = LinhasDoColaborador(e.saida / "R036DEP.csv", 1180);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0], "1");
    EXPECT_EQ(linhas[0][1], "2"); // self-employed, whatever employee has the same code
    EXPECT_EQ(linhas[0][3], "01");
    EXPECT_EQ(linhas[0][4], "Filha do Aut?nomo");
    EXPECT_EQ(linhas[0][6], "03");
    EXPECT_EQ(linhas[0][16], "S");
    EXPECT_EQ(Linhas(e.saida / "R036DEP.csv").size(), 1u); // no employee's dependant
}

TEST_F(ExportacaoSeniorDemo, PagamentosDeAutonomosNumeradosNoArquivo) {
    Exportacao e("autonomos-pagamentos");
    e.autonomos->SetNenhum(false);
    e.cabecalho->Checked = true;
    Numera(e);
    e.exp->Exp1041PagamentoTerceiros();
    const auto linhas = Linhas(e.saida / "R032TPG.csv");
    const auto calculados = LinhasDe("select count(*) from QRHF_BASE_CALC_TERC C join QRH_BASE_TSERVTERC S on "
                                     "S.BDCODEMP = C.BDCODEMP and S.BDCODTER = C.BDCODTER and S.BDCODSERV = "
                                     "C.BDCODSERV where C.BDCODEMP = 1");
    ASSERT_EQ(linhas.size(), 1 + std::stoul(calculados.at(0)));
    // The header carries a tab inside the INSS deduction's text and the misspelt "Colabolador".
    const auto cabecalho = SplitString(linhas[0], ';');
    ASSERT_EQ(cabecalho.size(), 20u);
    EXPECT_EQ(cabecalho[13], "DEDINS -  NS\tDedu??es do Inss");
    EXPECT_EQ(cabecalho[2], "TIPCOL -  Tipo Colabolador");
    auto valor = [](const std::string &t) { return std::stod(StringReplace(t, ",", ".")); };
    for (size_t i = 1; i < linhas.size(); ++i) {
        const auto c = SplitString(linhas[i], ';');
        ASSERT_EQ(c.size(), 20u) << linhas[i];
        // With the header, the sequence starts at 002 and runs over the whole file.
        EXPECT_EQ(c[4], "00" + std::to_string(i + 1)) << linhas[i];
        EXPECT_EQ(c[2], "2");
        EXPECT_EQ(c[6].size(), 9u);
        EXPECT_EQ(c[8], "0000");
        EXPECT_EQ(c[16], "0,00");
        // Other discounts: the gross less the IR, the INSS and the net.
        EXPECT_NEAR(valor(c[11]), valor(c[10]) - valor(c[15]) - valor(c[13]) - valor(c[19]), 0.005) << linhas[i];
    }
    // Without a self-employed selection nothing is paid to third parties.
    e.autonomos->SetNenhum(true);
    e.exp->Exp1041PagamentoTerceiros();
    EXPECT_FALSE(fs::exists(e.saida / "R032TPG.csv"));
}

TEST_F(ExportacaoSeniorDemo, PensaoDeFeriasNumeradaPorBeneficiarioSemLacunas) {
    // Juliana (4): her vacation alimony to beneficiary 7 paid in November 2025, a month without a stored
    // calculation, and in December 2025; to beneficiary 8 in December 2025.
    Exec("update QRH_EMP_TFERIAS set BDBASEIRFE = 2500 where BDCODEMP = 1 and BDCODCOL = 4 and BDINIPERAQUISFE = "
         "'2023-11-05'");
    for (const char *v :
         {"7, '2021-11-05', 300, 202511", "7, '2022-11-05', 310, 202512", "8, '2023-11-05', 150, 202512"})
        Exec(std::string("insert into QRHF_EMP_TFEPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODFE, BDCODVER, BDCODBENEF, "
                         "BDINIPERAQUISFE, BDVALPEND, BDREFPAGPEND) values (1, 4, 1, 26, ") +
             v + ")");
    Exportacao e("pensao-ferias");
    e.colaboradores->SetSelecao({4});
    Numera(e);
    e.exp->Exp1031CadastroDependente();
    const size_t dependentes = LinhasDoColaborador(e.saida / "R036DEP.csv", 4).size();
    e.exp->Exp1042PagamentosPensaoJudicial();
    const auto linhas = Linhas(e.saida / "R036PJP.csv");
    ASSERT_EQ(linhas.size(), 2u);
    const std::string calc = senior::Zeros(e.exp->GetTrocaCalculoFN(1, 202512, 0), 4);
    auto dep = [&](size_t n) { return senior::Zeros(int(dependentes + n), 2); };
    // Beneficiary 7 after the employee's dependants, his December payment 001 (the November one, without a
    // calculation, is left out and leaves no gap); beneficiary 8 the next number, 001. A vacation's alimony:
    // origin and type F, the first day of rest, the start of the acquisition period, the IR base of the
    // vacation and its payment date.
    EXPECT_EQ(linhas[0], "1;1;4;" + dep(1) + ";001;F;F;08/01/2024;05/11/2022;" + calc + ";0,00;310,00;05/01/2024");
    EXPECT_EQ(linhas[1], "1;1;4;" + dep(2) + ";001;F;F;02/12/2024;05/11/2023;" + calc + ";2500,00;150,00;29/11/2024");
    EXPECT_TRUE(Contem(Textos(e.lista), "Cálculo de chave \"FN.1.202511\" não encontrado. Empresa 1; Colaborador 4."));
}

TEST_F(ExportacaoSeniorDemo, PeriodoDoPontoPeloDiaDeFechamentoDaEmpresa) {
    // The company closes its month on the 20th: the companies' step reads it from its parameters of the month.
    Exec("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 20 where BDCODEMP = 1");
    Exportacao e("ponto");
    Numera(e);
    ASSERT_TRUE(e.exp->FDaoEmpCalc->SearchKey("BDCODEMP", {Variant(1)}));
    EXPECT_EQ(e.exp->FDaoEmpCalc->FN("BDFECHAMESEMP").AsInteger(), 20);
    Exec("insert into TMP_CHAVE_CALC_SENIOR (BDCODEMP, BDCHAVE, BDCODCALC) values (1, 'FN.1.202403', 77)");
    e.exp->FDaoTmpCalc->CommandText("select * from TMP_CHAVE_CALC_SENIOR");
    e.exp->FDaoTmpCalc->SetIndexFieldNames("BDCODEMP;BDCHAVE");
    // A normal payroll of 03/2024: its row of the payroll selection carries no period dates.
    TSQLMGR::Emprestimo linha;
    linha->CommandText("select 1 as BDCODEMP, 202403 as BDREF, CAST('2024-04-05' AS DATE) as BDDATAPAG, 11 as "
                       "BDTIPOCALC, 'FN.1.202403' as BDCHAVE, CAST(NULL AS DATE) as BDDATAINIPER, CAST(NULL AS DATE) "
                       "as BDDATAFIMPER, CAST(NULL AS DATE) as BDDATAINIAPU, CAST(NULL AS DATE) as BDDATAFIMAPU from "
                       "RDB$DATABASE");
    linha->First();
    const std::string inicio = "1;0077;11;03/2024;05/04/2024;01/03/2024;31/03/2024;;";
    // The month closing on the 20th: the time clock from the 21st of February to the 20th of March; on the
    // 30th the 31st of February does not exist and the start falls back to the payroll month's first day;
    // without a closing day, the payroll month.
    for (const auto &[fechamento, periodo] : std::vector<std::pair<std::string, std::string>>{
             {"20", "21/02/2024;20/03/2024"}, {"30", "01/03/2024;30/03/2024"}, {"", "01/03/2024;31/03/2024"}}) {
        e.exp->FDaoEmpCalc->CommandText(
            fechamento.empty() ? "select 1 as BDCODEMP, 0 as BDFECHAMESEMP from RDB$DATABASE where 1 = 0"
                               : "select 1 as BDCODEMP, " + fechamento + " as BDFECHAMESEMP from RDB$DATABASE");
        e.exp->FDaoEmpCalc->SetIndexFieldNames("BDCODEMP");
        EXPECT_EQ(e.exp->MontaLinha1039DefinicaoCalculo(&*linha), inicio + periodo) << fechamento;
    }
}

} // namespace
} // namespace folha::test
