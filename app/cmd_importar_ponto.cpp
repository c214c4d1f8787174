// `folha importar leiautes|ponto`: the time-clock import.
//   leiautes [--json]: the registered layouts of time-clock files; `--gravar --arquivo LEIAUTE.json [--sim]`
//            registers one (the JSON names the layout's columns: "CODFICP", "DESCFICP", "UTISEP", ...).
//   ponto    --arquivo F --competencia AAAAMM [--empresa N[,M]] [--leiaute N] [--plano-verbas N] [--substituir]
//            [--previa | --sim] [--json]: reads the file (converted first when a layout is given and the file
//            is not native), prints the review (the rows of each launch table and the entries by line) and,
//            confirmed, writes every table in one transaction. On a terminal it asks; --sim answers yes,
//            --previa only shows.
// Exit codes: 0 done, 1 the write failed (nothing written), 2 bad input (a missing file, a file in use, an
// unknown layout, plan or company, a competence that is not AAAAMM), nothing changed.
#include "Command.h"
#include "FalhaDoLote.h"
#include "ImportacaoPonto.h"
#include "ImportacaoTerminal.h"
#include "ValidaFolha.h"

#include "interchange/imports/uImportacaoCartaoPontoConvenioDBMgr.h"
#include "interchange/imports/uQRHF_BASE_TCONF_IMPCPDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovbase/uConversaoXLSXtoCSV.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace folha::app {
namespace cmd_importar_ponto {

using Json = nlohmann::ordered_json;

void Imprime(const Json &j) { std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl; }

struct Args {
    std::string arquivo, competencia, empresas;
    int leiaute = 0, plano = 0;
    bool substituir = false, previa = false, sim = false, json = false, gravar = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! Whether the run may write: --sim, or a yes on the terminal; --previa (or no terminal) only shows.
bool Confirma(const Args &a, const std::string &pergunta) {
    if (a.sim)
        return true;
    if (a.previa || isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        return false;
    return RespostaSim(pergunta);
}

void ValidaPreviaSim(const Args &a) {
    if (a.previa && a.sim)
        throw EDadosInvalidos("Use --previa ou --sim, não os dois.");
    const bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    if (!a.previa && !a.sim && !terminal)
        throw EDadosInvalidos("Sem terminal para confirmar: informe --previa (só mostra) ou --sim (grava).");
}

//! The lines of the file (without line ends); a missing file or one that cannot be read is refused.
std::vector<std::string> LeLinhas(const std::string &arquivo) {
    if (arquivo.empty())
        throw EDadosInvalidos("Informe o arquivo: --arquivo ARQUIVO");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arquivo, ec))
        throw EDadosInvalidos("Arquivo não encontrado: " + arquivo);
    if (ArquivoEmUsoPorOutroPrograma(arquivo))
        throw EDadosInvalidos(MSG_ARQUIVO_EM_USO);
    std::ifstream f(arquivo, std::ios::binary);
    if (!f)
        throw EDadosInvalidos("O arquivo não pode ser lido: " + arquivo);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        linhas.push_back(std::move(l));
    }
    if (f.bad())
        throw EDadosInvalidos("O arquivo não pode ser lido: " + arquivo);
    return linhas;
}

// --- layouts --------------------------------------------------------------------------------------------

int ListaLeiautes(const Args &a) {
    std::unique_ptr<TQRHF_BASE_TCONF_IMPCPMGR> m(TQRHF_BASE_TCONF_IMPCPMGR::CreateMgr(nullptr, false));
    m->GetConsulta();
    Json lista = Json::array();
    for (m->First(); !m->Eof(); m->Next()) {
        Json l;
        for (const tabela::TColuna &c : TQRHF_BASE_TCONF_IMPCP::Colunas) {
            const TField f = m->FN(c.Campo);
            if (c.Tipo == tabela::TTipoColuna::INT)
                l[c.Nome] = f.IsNull() ? 0 : f.AsInteger();
            else if (c.Tipo == tabela::TTipoColuna::BOOL)
                l[c.Nome] = tabela::TextoParaBool(f.AsString());
            else
                l[c.Nome] = f.AsString();
        }
        lista.push_back(l);
    }
    if (a.json) {
        Imprime(Json{{"leiautes", lista}});
        return 0;
    }
    if (lista.empty())
        std::cout << "Nenhum leiaute cadastrado.\n";
    for (const Json &l : lista)
        std::cout << l["CODFICP"].get<int>() << "  " << l["DESCFICP"].get<std::string>() << "  ("
                  << (l["UTISEP"].get<bool>() ? "campos separados por \"" + l["SEPCAMPO"].get<std::string>() + "\""
                                              : std::string("colunas fixas"))
                  << ")\n";
    return 0;
}

int GravaLeiaute(const Args &a) {
    if (a.arquivo.empty())
        throw EDadosInvalidos("Informe o leiaute: --gravar --arquivo LEIAUTE.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(a.arquivo, ec))
        throw EDadosInvalidos("Arquivo não encontrado: " + a.arquivo);
    std::ifstream f(a.arquivo);
    Json j = Json::parse(f, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw EDadosInvalidos("O leiaute deve ser um objeto JSON: " + a.arquivo);
    // Keys name the columns, with or without "BD", in any case.
    std::map<std::string, const Json *> valores;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string k = UpperCase(it.key());
        if (k.rfind("BD", 0) == 0 && k.size() > 2)
            k = k.substr(2);
        bool conhecida = false;
        for (const tabela::TColuna &c : TQRHF_BASE_TCONF_IMPCP::Colunas)
            conhecida = conhecida || k == c.Nome;
        if (!conhecida)
            throw EDadosInvalidos("Coluna desconhecida no leiaute: " + it.key());
        valores[k] = &it.value();
    }
    if (!valores.count("CODFICP") || !valores["CODFICP"]->is_number_integer() || valores["CODFICP"]->get<int>() <= 0)
        throw EDadosInvalidos("Informe o código do leiaute (CODFICP), um inteiro maior que zero.");
    if (!valores.count("DESCFICP") || !valores["DESCFICP"]->is_string())
        throw EDadosInvalidos("Informe a descrição do leiaute (DESCFICP).");
    const int codigo = valores["CODFICP"]->get<int>();
    std::unique_ptr<TQRHF_BASE_TCONF_IMPCPMGR> m(TQRHF_BASE_TCONF_IMPCPMGR::CreateMgr(nullptr, true));
    m->PrepareGravacao();
    m->Append();
    for (const tabela::TColuna &c : TQRHF_BASE_TCONF_IMPCP::Colunas) {
        const auto it = valores.find(c.Nome);
        const Json *v = it == valores.end() ? nullptr : it->second;
        TField campo = m->FN(c.Campo);
        if (c.Tipo == tabela::TTipoColuna::INT) {
            if (v && !v->is_number_integer())
                throw EDadosInvalidos(std::string("A coluna ") + c.Nome + " do leiaute deve ser um inteiro.");
            campo = Variant(v ? v->get<int>() : 0);
        } else if (c.Tipo == tabela::TTipoColuna::BOOL) {
            const bool b = v && (v->is_boolean() ? v->get<bool>() : v->is_string() && tabela::TextoParaBool(*v));
            campo = Variant(std::string(b ? "TRUE" : "FALSE"));
        } else {
            if (v && !v->is_string())
                throw EDadosInvalidos(std::string("A coluna ") + c.Nome + " do leiaute deve ser um texto.");
            const std::string t = v ? v->get<std::string>() : "";
            if (c.Tamanho > 0 && t.size() > size_t(c.Tamanho))
                throw EDadosInvalidos(std::string("A coluna ") + c.Nome + " do leiaute tem mais de " +
                                      std::to_string(c.Tamanho) + " caractere(s).");
            campo = t.empty() ? Variant() : Variant(t);
        }
    }
    m->Post();
    const bool gravar = Confirma(a, "Gravar o leiaute " + std::to_string(codigo) + "?");
    if (gravar) {
        RecusaBancoSomenteLeitura(ConexaoAtual()->Database(), "nada foi gravado");
        const std::unique_ptr<TListaScript> s = m->GetInsertListaScript({"BDCODFICP"});
        if (const std::string erro = TDAOFactory::Executa_Script(*s); !erro.empty())
            throw EDatabaseError("O leiaute não foi gravado: " + erro);
    }
    if (a.json)
        Imprime(Json{{"leiaute", codigo}, {"gravado", gravar}});
    else
        std::cout << (gravar ? "Leiaute " + std::to_string(codigo) + " gravado.\n" : "Nada foi gravado.\n");
    return 0;
}

// --- time-clock files -----------------------------------------------------------------------------------

std::vector<int> Empresas(const std::string &texto) {
    std::vector<int> r;
    if (texto.empty())
        return r;
    for (const std::string &p : SplitString(texto, ',')) {
        const int e = NumeroDoTexto(Trim(p), "--empresa", 1, 999999999);
        if (ConexaoAtual()
                ->Query("select count(*) from TEMPRESAS where BDCODEMP = ?", {Variant(e)})
                .rows[0][0]
                .AsInteger() == 0)
            throw EDadosInvalidos("Empresa " + std::to_string(e) + " não cadastrada.");
        r.push_back(e);
    }
    return r;
}

int Ponto(const Args &a) {
    ValidaPreviaSim(a);
    if (a.competencia.empty())
        throw EDadosInvalidos("Informe a competência: --competencia AAAAMM");
    const int competencia = CompetenciaDoTexto(a.competencia);
    std::vector<std::string> linhas = LeLinhas(a.arquivo);
    const std::vector<int> empresas = Empresas(a.empresas);
    TConexao &con = *ConexaoAtual();
    if (a.leiaute < 0 || (a.leiaute > 0 && con.Query("select count(*) from QRHF_BASE_TCONF_IMPCP where BDCODFICP = ?",
                                                     {Variant(a.leiaute)})
                                                   .rows[0][0]
                                                   .AsInteger() == 0))
        throw EDadosInvalidos("Leiaute " + std::to_string(a.leiaute) + " não cadastrado.");
    if (a.plano < 0 ||
        (a.plano > 0 &&
         con.Query("select count(*) from QRH_BASE_TPLACONFVERBAPONTO where BDCODPLACONF = ?", {Variant(a.plano)})
                 .rows[0][0]
                 .AsInteger() == 0))
        throw EDadosInvalidos("Plano de verbas " + std::to_string(a.plano) + " não cadastrado.");

    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    RevisaoCli revisao({"TfrImportacaoCartaoPontoConvenioTreeView"});
    TContextoHost contexto = ContextoHost();
    contexto.Carregador = &revisao;
    const ContextoHostGuard guardaContexto(contexto);
    TImportacaoCartaoPontoConvenioDBMgr mgr;
    TEdit_Codigo_Search_JOV edit;
    edit.SetSelecao(empresas);
    mgr.SetCodEmp(&edit);
    mgr.SetArquivo(a.arquivo);
    mgr.SetSLArquivo(std::move(linhas));
    mgr.SetCompetencia(StrZero(competencia % 100, 2) + "/" + std::to_string(competencia / 100));
    mgr.SetFormatoImp(a.leiaute);
    mgr.SetConfVerbas(a.plano);
    mgr.FSubstituir = a.substituir;
    {
        ProgressoTerminal progresso(isatty(STDERR_FILENO) != 0, "Linhas");
        mgr.SetStatusHost(&progresso.status);
        mgr.Execute();
    }
    Json destinos = Json::array();
    for (TDAOFactory *d : revisao.conjuntos) {
        destinos.push_back(Json{{"descricao", mgr.Nodo(d).FDescricaoTreeViewImportacao}, {"linhas", d->RecordCount()}});
        for (TDAOFactory *ag : mgr.Nodo(d).FAgregados)
            destinos.back()["itens"] = ag->RecordCount();
    }
    Json entradas = Json::array();
    const auto &itens = mgr.Inconsistencias().Itens();
    for (size_t i = 0; i < itens.size(); ++i)
        entradas.push_back(Json{{"linha", i < mgr.FLinhaDasEntradas.size() ? mgr.FLinhaDasEntradas[i] : 0},
                                {"tipo", itens[i].Tipo == TTipoInconsistencia::tiErro ? "erro" : "informativo"},
                                {"mensagem", itens[i].Texto}});
    bool gravado = false;
    if (revisao.aberta && Confirma(a, "Gravar os lançamentos importados?")) {
        RecusaBancoSomenteLeitura(con.Database(), "nada foi importado");
        if (const std::string erro = mgr.Grava(); !erro.empty())
            throw EDatabaseError("A importação não foi gravada: " + erro);
        gravado = true;
    }
    if (a.json) {
        Json r{{"arquivo", a.arquivo}, {"competencia", competencia},  {"linhas", mgr.FLinhas},
               {"destinos", destinos}, {"inconsistencias", entradas}, {"gravado", gravado}};
        if (!revisao.aberta)
            r["mensagem"] = "Não há dados a serem importados!";
        Imprime(r);
        return 0;
    }
    std::cout << a.arquivo << ": " << mgr.FLinhas << " linha(s), competência " << StrZero(competencia % 100, 2) << "/"
              << competencia / 100 << "\n";
    for (const Json &d : destinos) {
        std::cout << "  " << d["descricao"].get<std::string>() << ": " << d["linhas"].get<int>() << " linha(s)";
        if (d.contains("itens"))
            std::cout << ", " << d["itens"].get<int>() << " item(ns)";
        std::cout << "\n";
    }
    for (const Json &e : entradas)
        std::cout << (e["tipo"] == "erro" ? "Erro" : "Informativo") << " (linha " << e["linha"].get<int>()
                  << "): " << e["mensagem"].get<std::string>() << "\n";
    if (!revisao.aberta)
        std::cout << "Não há dados a serem importados!\n";
    std::cout << (gravado ? "Importação gravada.\n" : "Nada foi gravado.\n");
    return 0;
}

CommandRun DefineLeiautes(CLI::App &c) {
    auto a = std::make_shared<Args>();
    c.add_flag("--gravar", a->gravar, "registra o leiaute do arquivo");
    c.add_option("--arquivo", a->arquivo, "o leiaute em JSON (com --gravar)")->type_name("LEIAUTE.json");
    c.add_flag("--sim", a->sim, "grava sem perguntar");
    c.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(c);
    return [a] {
        a->banco->Valida();
        const BancoAberto aberto(a->banco->Caminho());
        return a->gravar ? GravaLeiaute(*a) : ListaLeiautes(*a);
    };
}

CommandRun DefinePonto(CLI::App &c) {
    auto a = std::make_shared<Args>();
    c.add_option("--arquivo", a->arquivo, "o arquivo do ponto")->type_name("ARQUIVO");
    c.add_option("--competencia", a->competencia, "a competência dos lançamentos")->type_name("AAAAMM");
    c.add_option("--empresa", a->empresas, "só estas empresas (sem ela, todas)")->type_name("N[,M]");
    c.add_option("--leiaute", a->leiaute, "o leiaute do arquivo (sem ele, o arquivo é nativo)")->type_name("N");
    c.add_option("--plano-verbas", a->plano, "o plano que traduz as verbas do ponto")->type_name("N");
    c.add_flag("--substituir", a->substituir, "substitui os lançamentos já gravados da mesma chave");
    c.add_flag("--previa", a->previa, "só mostra a importação");
    c.add_flag("--sim", a->sim, "grava a importação sem perguntar");
    c.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(c);
    return [a] {
        a->banco->Valida();
        const BancoAberto aberto(a->banco->Caminho());
        return Ponto(*a);
    };
}

} // namespace cmd_importar_ponto

void MostraImportacaoPonto(const std::string &prArquivo, int prCompetencia, int prLeiaute, int prPlano) {
    cmd_importar_ponto::Args a;
    a.arquivo = prArquivo;
    a.competencia = std::to_string(prCompetencia);
    a.leiaute = prLeiaute;
    a.plano = prPlano;
    a.substituir = true;
    a.sim = true;
    cmd_importar_ponto::Ponto(a);
}

static RegisterSubcommand reg_leiautes{"importar", "leiautes",
                                       "[--json] | --gravar --arquivo LEIAUTE.json [--sim]   os leiautes de arquivos "
                                       "de ponto, ou registra um",
                                       cmd_importar_ponto::DefineLeiautes};
static RegisterSubcommand reg_ponto{
    "importar", "ponto",
    "--arquivo F --competencia AAAAMM [--empresa N[,M]] [--leiaute N] [--plano-verbas N] [--substituir] "
    "[--previa | --sim] [--json]   importa os resultados do ponto nos lançamentos da competência",
    cmd_importar_ponto::DefinePonto};

} // namespace folha::app
