// `folha importar planilha` and `folha importar plano-saude`: a launch spreadsheet read into the month's launch sheets,
// absences and time bank. The system's own spreadsheet (exported by `folha exportar planilha`) or the Omie layout
// (--modelo externo-1) or the Suprimed layout (--modelo externo-2, .csv only); .xlsx, .csv or any text file of cells
// separated by ";".
//   --arquivo F [--modelo proprio|externo-1|externo-2] [--substituir] [--previa | --sim] [--json]
// The review is printed: the rows of each destination and the entries, each with its line; on a terminal
// it asks before writing, --sim answers yes, --previa only shows. Everything is written in one
// transaction, or nothing. Exit codes: 0 done, 1 the write failed (nothing stored), 2 bad input (a missing
// file, a binary .xls, a spreadsheet without its export, a header without company or month).
#include "Command.h"
#include "FalhaDoLote.h"
#include "ImportacaoTerminal.h"
#include "ValidaFolha.h"

#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"
#include "interchange/imports/uImportacaoPlanilhaPlanosSaudeXLSDBMgr.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovbase/uConversaoXLSXtoCSV.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <any>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace folha::app {
namespace cmd_importar_planilha {

using Json = nlohmann::ordered_json;

struct Args {
    std::string arquivo, modelo = "proprio";
    bool substituir = false, previa = false, sim = false, json = false;
    // `importar plano-saude`: the layout of one amount a line and what its amounts are.
    int leiaute = 0, empresa = 0, plano = 0, operadora = 0, convenio = 0;
    std::string competencia, valor;
    bool demitidos = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! Refuses what no import can read, before any database is opened.
void ValidaArquivo(const std::string &prArquivo) {
    if (prArquivo.empty())
        throw EDadosInvalidos("Informe o arquivo: --arquivo ARQUIVO");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(prArquivo, ec))
        throw EDadosInvalidos("Arquivo não encontrado: " + prArquivo);
    if (access(prArquivo.c_str(), R_OK) != 0)
        throw EDadosInvalidos("O arquivo não pode ser lido: " + prArquivo);
    if (ArquivoEmUsoPorOutroPrograma(prArquivo))
        throw EDadosInvalidos(MSG_ARQUIVO_EM_USO);
    if (EhXlsBinario(prArquivo))
        throw EDadosInvalidos("Planilha .xls binária: salve-a como .xlsx ou .csv");
}

//! Prints the review of an import (as JSON when asked), asks on a terminal, and writes it when confirmed.
int Revisa(TImportacao_Padrao_MGR &mgr, const RevisaoCli &revisao, const Args &a, const std::vector<int> &prLinhas,
           int prCompetencia, int prEmpresa, long prCelulas, const std::string &prMensagem) {
    Json destinos = Json::array();
    for (TDAOFactory *d : revisao.conjuntos) {
        const std::string &descricao = mgr.Nodo(d).FDescricaoTreeViewImportacao;
        int linhas = d->RecordCount();
        // The absence headers stand for their days.
        for (TDAOFactory *detalhe : mgr.Nodo(d).FAgregados)
            linhas = detalhe->RecordCount();
        destinos.push_back(Json{{"descricao", descricao}, {"linhas", linhas}});
    }
    Json entradas = Json::array();
    const auto &itens = mgr.Inconsistencias().Itens();
    for (size_t i = 0; i < itens.size(); ++i) {
        const int linha = i < prLinhas.size() ? prLinhas[i] : 0;
        entradas.push_back(Json{{"linha", linha}, {"tipo", TipoJson(itens[i].Tipo)}, {"mensagem", itens[i].Texto}});
    }

    // The file's lines are counted before the write: nothing read after it can fail a written import.
    const int linhas = int(LeLinhasArquivo(a.arquivo).size());
    bool gravar = a.sim;
    if (!a.previa && !a.sim && revisao.aberta) {
        gravar = RespostaSim("Gravar os lançamentos importados?");
    }
    bool gravado = false;
    if (gravar && revisao.aberta) {
        RecusaBancoSomenteLeitura(ConexaoAtual()->Database(), "nada foi importado");
        if (const std::string erro = mgr.Grava(); !erro.empty())
            throw EDatabaseError("A importação não foi gravada: " + erro);
        gravado = true;
    }
    if (a.json) {
        Json r{{"arquivo", a.arquivo},        {"competencia", prCompetencia},
               {"empresa", prEmpresa},        {"linhas", linhas},
               {"celulas", prCelulas},        {"destinos", destinos},
               {"inconsistencias", entradas}, {"gravado", gravado}};
        if (!prMensagem.empty())
            r["mensagem"] = RenderMessageText(prMensagem);
        std::cout << r.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        return 0;
    }
    std::cout << "Empresa " << prEmpresa << ", competência " << StrZero(prCompetencia % 100, 2) << "/"
              << prCompetencia / 100 << ": " << prCelulas << " célula(s) lida(s)\n";
    for (const Json &d : destinos)
        std::cout << "  " << d["descricao"].get<std::string>() << ": " << d["linhas"].get<int>() << " linha(s)\n";
    for (const Json &e : entradas) {
        const std::string tipo = e["tipo"] == "erro" ? "Erro" : e["tipo"] == "atencao" ? "Atenção" : "Informativo";
        std::cout << tipo;
        if (e["linha"].get<int>() > 0)
            std::cout << " (linha " << e["linha"].get<int>() << ")";
        std::cout << ": " << e["mensagem"].get<std::string>() << "\n";
    }
    if (!prMensagem.empty())
        std::cout << RenderMessageText(prMensagem) << "\n";
    std::cout << (gravado ? "Importação gravada.\n" : "Nada foi gravado.\n");
    return 0;
}

int Run(const Args &a) {
    if (a.previa && a.sim)
        throw EDadosInvalidos("Use --previa ou --sim, não os dois.");
    if (a.modelo != "proprio" && a.modelo != "externo-1" && a.modelo != "externo-2")
        throw EDadosInvalidos("Modelo desconhecido: " + a.modelo + " (use proprio, externo-1 ou externo-2)");
    ValidaArquivo(a.arquivo);
    const bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    if (!a.previa && !a.sim && !terminal)
        throw EDadosInvalidos("Sem terminal para confirmar: informe --previa (só mostra) ou --sim (grava).");
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());

    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    RevisaoCli revisao({"TfrImportacaoCartaoPontoConvenioTreeView", "TfrImportacaoPlanPlanoSaudeTreeView"});
    TContextoHost contexto = ContextoHost();
    contexto.Carregador = &revisao;
    const ContextoHostGuard guardaContexto(contexto);
    TImportacaoPlanilhaLancamentoXLSDBMgr mgr;
    mgr.Inicializa();
    mgr.SetArquivo(a.arquivo);
    mgr.FSubstituir = a.substituir;
    mgr.FImpOmie = a.modelo == "externo-1";
    mgr.FImpSuprimed = a.modelo == "externo-2";
    {
        ProgressoTerminal progresso(isatty(STDERR_FILENO) != 0);
        mgr.SetStatusHost(&progresso.status);
        mgr.Execute();
    }
    if (!revisao.aberta && !mgr.FMensagem.empty() && mgr.FMensagem != "Não há dados a serem importados!" &&
        mgr.Inconsistencias().Count() == 0)
        throw EDadosInvalidos(RenderMessageText(mgr.FMensagem));

    return Revisa(mgr, revisao, a, mgr.FLinhaInconsistencia, mgr.wReferencia, mgr.wEmpresa, mgr.FCelulas,
                  mgr.FMensagem);
}

CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--arquivo", a->arquivo, "a planilha (.xlsx ou .csv)")->type_name("ARQUIVO");
    command
        .add_option("--modelo", a->modelo,
                    "proprio (exportada pelo sistema), externo-1 (Omie) ou externo-2 (Suprimed, .csv)")
        ->type_name("MODELO");
    command.add_flag("--substituir", a->substituir, "substitui os lançamentos já gravados da mesma chave");
    command.add_flag("--previa", a->previa, "só mostra a importação");
    command.add_flag("--sim", a->sim, "grava a importação sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

int RunPlanoSaude(const Args &a) {
    if (a.previa && a.sim)
        throw EDadosInvalidos("Use --previa ou --sim, não os dois.");
    if (a.leiaute != 0 && a.leiaute != 1 && a.leiaute != 2)
        throw EDadosInvalidos("Leiaute desconhecido: " + std::to_string(a.leiaute) + " (use 1 ou 2)");
    int ref = 0;
    if (a.leiaute != 0) {
        ref = CompetenciaDoTexto(a.competencia);
        if (a.empresa <= 0 || a.plano <= 0 || a.operadora <= 0 || a.convenio <= 0)
            throw EDadosInvalidos("Com --leiaute informe --empresa, --plano, --operadora e --convenio.");
        if (a.valor != "mensalidade" && a.valor != "coparticipacao")
            throw EDadosInvalidos("Informe o que é o valor: --valor mensalidade ou --valor coparticipacao");
    }
    ValidaArquivo(a.arquivo);
    const bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    if (!a.previa && !a.sim && !terminal)
        throw EDadosInvalidos("Sem terminal para confirmar: informe --previa (só mostra) ou --sim (grava).");
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    if (a.leiaute != 0 &&
        ConexaoAtual()->Query("select 1 from TEMPRESAS where BDCODEMP = ?", {Variant(a.empresa)}).rows.empty())
        throw EDadosInvalidos("Empresa " + std::to_string(a.empresa) + " não cadastrada.");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    RevisaoCli revisao({"TfrImportacaoCartaoPontoConvenioTreeView", "TfrImportacaoPlanPlanoSaudeTreeView"});
    TContextoHost contexto = ContextoHost();
    contexto.Carregador = &revisao;
    const ContextoHostGuard guardaContexto(contexto);
    TImportacaoPlanilhaPlanosSaudeXLSDBMgr mgr;
    mgr.Inicializa();
    mgr.SetArquivo(a.arquivo);
    mgr.FTipoImpPlanSaude = a.leiaute;
    mgr.FSubstituirImportacao = a.substituir;
    mgr.FImportarDemitidos = a.demitidos;
    mgr.FEmpresa = a.empresa;
    mgr.FReferencia = ref;
    mgr.FCodPlaConvSau = a.plano;
    mgr.FCodOperadora = a.operadora;
    mgr.FCodConvenio = a.convenio;
    mgr.FEhMensalidade = a.valor == "mensalidade";
    {
        ProgressoTerminal progresso(isatty(STDERR_FILENO) != 0);
        mgr.SetStatusHost(&progresso.status);
        mgr.Execute();
    }
    if (!revisao.aberta && !mgr.FMensagem.empty() && mgr.FMensagem != "Não há dados a serem importados!" &&
        mgr.Inconsistencias().Count() == 0)
        throw EDadosInvalidos(RenderMessageText(mgr.FMensagem));
    return Revisa(mgr, revisao, a, {}, mgr.FReferencia, mgr.FEmpresa, long(mgr.FSLColInsOuAlt.size()), mgr.FMensagem);
}

CommandRun DefinePlanoSaude(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--arquivo", a->arquivo, "a planilha (.xlsx ou .csv)")->type_name("ARQUIVO");
    command.add_option("--leiaute", a->leiaute, "1 ou 2: um valor por linha (sem ela, a planilha do sistema)")
        ->type_name("N");
    command.add_option("--empresa", a->empresa, "com --leiaute: a empresa")->type_name("N");
    command.add_option("--competencia", a->competencia, "com --leiaute: a competência")->type_name("AAAAMM");
    command.add_option("--plano", a->plano, "com --leiaute: o plano de saúde")->type_name("N");
    command.add_option("--operadora", a->operadora, "com --leiaute: a operadora")->type_name("N");
    command.add_option("--convenio", a->convenio, "com --leiaute: o convênio")->type_name("N");
    command.add_option("--valor", a->valor, "com --leiaute: mensalidade ou coparticipacao")->type_name("TIPO");
    command.add_flag("--demitidos", a->demitidos, "importa também os demitidos até a competência");
    command.add_flag("--substituir", a->substituir, "substitui os valores já gravados");
    command.add_flag("--previa", a->previa, "só mostra a importação");
    command.add_flag("--sim", a->sim, "grava a importação sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunPlanoSaude(*a); };
}

} // namespace cmd_importar_planilha

static RegisterSubcommand reg_importar_planilha{
    "importar", "planilha",
    "--arquivo ARQUIVO [--modelo proprio|externo-1|externo-2] [--substituir] [--previa | --sim] [--json]   importa uma "
    "planilha de lançamentos (folha normal, avulsa, adiantamento, intermitentes, banco de horas e faltas)",
    cmd_importar_planilha::Define};

static RegisterSubcommand reg_importar_plano_saude{
    "importar", "plano-saude",
    "--arquivo ARQUIVO [--leiaute 1|2 --empresa N --competencia AAAAMM --plano N --operadora N --convenio N --valor "
    "mensalidade|coparticipacao] [--demitidos] [--substituir] [--previa | --sim] [--json]   importa a fatura do "
    "plano de saúde (mensalidades e coparticipações de titulares e dependentes)",
    cmd_importar_planilha::DefinePlanoSaude};

} // namespace folha::app
