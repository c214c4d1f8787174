// `folha exportar beneficios`: the month's benefit data of a company's employees as a provider receives
// them (meal voucher, transport voucher or one of the three cards), with the number of minimum wages of
// each, and the check that nobody selected lacks a meal voucher to export. With --provedor a registered
// provider export writes its file in an existing folder (written under a temporary name and renamed when
// whole). Exit codes: 0 done, 1 the run failed, 2 bad input (nothing written).
#include "Command.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "interchange/benefits/uExportacaoPadraoBeneficios.h"
#include "interchange/benefits/uRH_COLCONBENEFICIOSDBMgr.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uEditColCon.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_exportar_beneficios {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;

//! The kinds of the command line, in the order of the selection's kinds 1 to 5.
constexpr std::array<const char *, 5> Tipos = {"refeicao", "transporte", "cartao-1", "cartao-2", "cartao-3"};

// Holds the options as the parser leaves them, before Run checks them; an empty string means the
// option was not given.
struct Args {
    std::string competencia, colaborador, tipo = "refeicao", provedor, saida;
    // Zero stands for no --empresa and is resolved by EmpresaDoPedido once the database is open;
    // situacao starts at 1, all employees.
    int empresa = 0, situacao = 1;
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! The export that runs the check when no provider is asked for: the base's own behaviour, no file.
class TExportacaoBeneficiosConsulta : public TExportacaoPadraoBeneficios {
public:
    using TExportacaoPadraoBeneficios::TExportacaoPadraoBeneficios;
    std::string ClassName() const override { return "TExportacaoBeneficiosConsulta"; }
    std::string GetIDGravacaoTabela() override { return ""; }
    void CriaClientDataSet() override {}
    std::string GetNomeModelo() override { return "Consulta"; }
    // Run calls this only under --provedor, when the export comes from the registry by name, so
    // the empty body is not reached from there.
    void GravaArquivo() override {}
};

// Gives the position in Tipos plus one, so "cartao-1", at index 2, becomes 3. The order of that
// array is therefore part of the result: inserting a name in the middle renumbers those after it.
// The match is exact, case included.
int TipoDoTexto(const std::string &prTipo) {
    for (size_t i = 0; i < Tipos.size(); ++i)
        if (prTipo == Tipos[i])
            return int(i) + 1;
    throw EDadosInvalidos("--tipo: \"" + prTipo +
                          "\" não é um tipo de benefício (refeicao, transporte, cartao-1, "
                          "cartao-2 ou cartao-3)");
}

// Feeds the error message for an unknown provider; the comma is put before each name but the
// first, and an empty registry gets a sentence of its own.
std::string ListaProvedores() {
    std::string r;
    for (const std::string &n : ClassesExportacaoBeneficios())
        r += (r.empty() ? "" : ", ") + n;
    return r.empty() ? "nenhum provedor está instalado" : "os instalados: " + r;
}

// Checks all that can be checked without the database first, then opens it, runs the export's own
// check, reads the benefit rows, lets the provider write its file and only then prints. Failures
// leave as exceptions, so the only value returned is 0.
int Run(const Args &a) {
    if (a.competencia.empty())
        throw EDadosInvalidos("Informe --competencia AAAAMM, o mês dos benefícios");
    const int competencia = CompetenciaDoTexto(a.competencia);
    const int tipo = TipoDoTexto(a.tipo);
    // The upper limit goes with the nine items given to the situation combo below: 8 is its last
    // valid index.
    if (a.situacao < 0 || a.situacao > 8)
        throw EDadosInvalidos("--situacao: " + std::to_string(a.situacao) +
                              " não é uma situação de colaboradores (0 a 8; 1 todos)");
    const std::vector<int> colaboradores =
        a.colaborador.empty() ? std::vector<int>{} : ListaDeColaboradores(a.colaborador);
    // True when exactly one of the two is missing: a provider without a folder, or a folder
    // without a provider. Both or neither pass.
    if (a.provedor.empty() != a.saida.empty())
        throw EDadosInvalidos("--provedor e --saida vão juntos: o provedor grava o seu arquivo na pasta");
    if (!a.saida.empty()) {
        // The overload with an error code returns false instead of throwing, so a path that cannot
        // be examined ends in the same message as a missing one.
        std::error_code erro;
        if (!std::filesystem::is_directory(a.saida, erro))
            throw EDadosInvalidos("--saida: a pasta \"" + a.saida + "\" não existe");
        // Creating a file in a folder takes search permission as well as write permission on it.
        if (access(a.saida.c_str(), W_OK | X_OK) != 0)
            throw EDadosInvalidos("--saida: não é possível gravar na pasta \"" + a.saida + "\"");
    }
    // Owner passed to the export and to each control created with new below; nothing here deletes
    // them by hand. Being declared before aberto, it is destroyed after it.
    TComponent dono;
    TExportacaoPadraoBeneficios *exp = nullptr;
    if (!a.provedor.empty()) {
        // Resolved before the database is opened, so a mistyped name fails early; a null result is
        // what tells an unknown provider.
        exp = CriaExportacaoBeneficiosPorNome(a.provedor, &dono);
        if (!exp)
            throw EDadosInvalidos("--provedor: \"" + a.provedor + "\" não é um provedor registrado (" +
                                  ListaProvedores() + ")");
    }
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    // The employees can be checked only against the resolved company, so this comes before
    // ConfereColaboradores and needs the open database.
    const int empresa = EmpresaDoPedido(a.empresa);
    ConfereColaboradores(empresa, colaboradores);
    // Without a provider there must still be an export object, since Execute, SalariosMinimos and
    // the benefit rows are all reached through it.
    if (!exp)
        exp = new TExportacaoBeneficiosConsulta(&dono);

    // The screen's selection: the company, the employees, the month and the situation.
    auto *edEmp = new TEdit_Codigo_Search_JOV(&dono);
    edEmp->SetSelecao({empresa});
    auto *edCol = new TEdit_ColCon(&dono);
    edCol->SetSelecao(colaboradores);
    auto *inicio = new TEdit_Date_Padrao_JOV(&dono), *fim = new TEdit_Date_Padrao_JOV(&dono);
    // The period is the whole month: 202402 gives 01/02/2024 to 29/02/2024.
    inicio->SetDate(PrimeiroDiaMes(competencia));
    fim->SetDate(UltimoDiaMes(competencia));
    auto *situacao = new TComboBox_Padrao_JOV(&dono);
    // Nine blank entries give the indexes 0 to 8 something to point at; only the index carries
    // meaning here.
    situacao->Items.assign(9, "");
    situacao->ItemIndex = a.situacao;
    TParametrosSelectBeneficios parametros{edEmp, edCol, inicio, fim, nullptr, situacao};
    exp->SelectProcesso(parametros);
    // Must come before GravaArquivo, which receives no path, and before the folder is read back
    // for the answer.
    if (!a.saida.empty())
        exp->SetNomeCaminho_Arquivo(a.saida);

    TInconsistencias_JOV lista;
    TfrStatusProcesso status;
    // Collects in lista what the check finds; it is read only at the end, when the answer is put
    // together.
    exp->Execute(&status, &lista);
    TRH_COLCONBENEFICIOSMGR &dados = *exp->DadosBeneficios();
    // Selects the rows listed below, narrowed by company, employees, situation, month and benefit
    // kind. Both text conditions use the alias c, which has to stay the one this query gives its
    // employee table.
    dados.SelectExportacaoSODEXO("c.BDCODEMP = " + std::to_string(empresa),
                                 edCol->GetSQLMultiSelectString("c.BDCODCOL"), TSituacaoFuncionario(a.situacao),
                                 competencia, tipo);
    Json jColaboradores = Json::array();
    std::vector<std::string> texto;
    // One pass builds both forms of the answer, though only one is printed.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const int codcol = dados.FN("BDCODCOL").AsInteger();
        const int minimos = exp->SalariosMinimos(empresa, codcol, competencia);
        const Currency valor = dados.FN("BDVALOR").AsCurrency();
        jColaboradores.push_back({{"codcol", codcol},
                                  {"nome", folha_gravada::SemMarca(dados.FN("BDNOMCOL").AsString())},
                                  {"cpf", exp->GetCPF()},
                                  {"valor", Dinheiro(valor)},
                                  {"quantidade", dados.FN("BDQTD").AsInteger()},
                                  {"cartao", dados.FN("BDNUMEROCARTAO").AsString()},
                                  {"salarios_minimos", minimos}});
        texto.push_back(Coluna(std::to_string(codcol), 7) + Coluna(dados.FN("BDNOMCOL").AsString(), 32) +
                        Coluna(valor.ToString(2), 12) + Coluna(std::to_string(dados.FN("BDQTD").AsInteger()), 5) +
                        Coluna(dados.FN("BDNUMEROCARTAO").AsString(), 14) + std::to_string(minimos) + " SM");
    }
    std::string arquivo;
    if (!a.provedor.empty()) {
        // Rebuilds the full path for the answer, adding the slash only when missing: "/tmp/vales"
        // and "a.txt" give "/tmp/vales/a.txt". Without a provider arquivo stays empty, which later
        // suppresses its JSON key and its text line.
        arquivo = exp->NomeCaminho_Arquivo();
        if (!arquivo.empty() && arquivo.back() != '/')
            arquivo += "/";
        arquivo += exp->GetNomeArquivo();
        exp->GravaArquivo();
    }

    Json semBeneficio = Json::array(), inconsistencias = Json::array();
    for (const TInconsistencia &i : lista.Itens()) {
        // The pointer form of any_cast yields null rather than throwing when the object is not
        // exactly an int. Entries that carry an int are listed under that employee code; the
        // others go to the general list.
        if (const int *col = std::any_cast<int>(&i.Objeto))
            semBeneficio.push_back({{"colaborador", *col}, {"mensagem", i.Texto}});
        else
            inconsistencias.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"texto", i.Texto}});
    }
    if (a.json) {
        Json j{{"competencia", competencia}, {"empresa", empresa}, {"tipo", a.tipo}};
        j["colaboradores"] = jColaboradores;
        j["sem_beneficio"] = semBeneficio;
        j["inconsistencias"] = inconsistencias;
        if (!arquivo.empty())
            j["arquivo"] = arquivo;
        // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
        // NumerosDeDinheiro works on the finished text, as the counterpart of the Dinheiro values
        // put in the rows.
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
    } else {
        std::cout << "Benefício " << a.tipo << " de " << MesAnoTexto(competencia) << " da empresa " << empresa << ": "
                  << texto.size() << " colaborador(es)\n";
        for (const std::string &l : texto)
            std::cout << "  " << l << "\n";
        // The text answer keeps a single list, including the entries the JSON separates as
        // sem_beneficio. The second category level is read only when there are at least two.
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": "
                      << (i.Categoria.size() > 1 ? i.Categoria[1] + ": " : std::string()) << i.Texto << "\n";
        if (!arquivo.empty())
            std::cout << "Arquivo gravado: " << arquivo << "\n";
    }
    return 0;
}

CommandRun Define(CLI::App &cmd) {
    // The parser fills these fields after Define has returned, so the returned function shares
    // ownership and keeps them alive until Run.
    auto a = std::make_shared<Args>();
    cmd.add_option("--competencia", a->competencia, "o mês dos benefícios")->type_name("AAAAMM");
    cmd.add_option("--empresa", a->empresa, "a empresa (sem ela, a única aberta do banco ou a empresa padrão)")
        ->type_name("N");
    cmd.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N[,M]");
    cmd.add_option("--tipo", a->tipo, "refeicao (padrão), transporte, cartao-1, cartao-2 ou cartao-3")
        ->type_name("TIPO");
    cmd.add_option("--situacao", a->situacao, "a situação dos colaboradores no mês (0 ativos, 1 todos: padrão)")
        ->type_name("N");
    cmd.add_option("--provedor", a->provedor, "o provedor registrado que grava o seu arquivo")->type_name("NOME");
    cmd.add_option("--saida", a->saida, "a pasta (existente) do arquivo do provedor")->type_name("PASTA");
    cmd.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(cmd);
    return [a] { return Run(*a); };
}

// Its constructor registers the subcommand during static initialisation, before main; the
// enclosing namespace keeps the short name from clashing with the reg of other commands.
RegisterSubcommand reg{"exportar", "beneficios",
                       "--competencia AAAAMM [--empresa N] [--colaborador N[,M]] [--tipo refeicao|transporte|"
                       "cartao-1|cartao-2|cartao-3] [--situacao N] [--provedor NOME --saida PASTA] [--json]   "
                       "os benefícios do mês para os provedores de vales e cartões",
                       Define};

} // namespace cmd_exportar_beneficios
} // namespace folha::app
