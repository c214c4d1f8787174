// `folha rhweb baixar|importar|formula`: the web-HR import.
//   baixar   [--empresa N[,M]] [--url URL] [--json]: downloads the web HR's changes into the registration
//            table and prints {"url", "empresas", "baixados"}.
//   importar [--empresa N[,M]] [--url URL] [--sem-baixar] [--previa | --sim] [--nao-calcula-rescisoes]
//            [--json]: downloads (unless --sem-baixar), walks the pending rows and prints the review: the
//            rows, the record classes that took them, the error lines and the entries; on a terminal it
//            asks before writing, --sim answers yes, --previa only shows. Without a terminal one of the
//            two is required. Once written, the terminations sent are registered and their months
//            calculated (only registered with --nao-calcula-rescisoes).
//   formula  "TEXTO" [--competencia AAAAMM] [--empresa N] [--json]: evaluates an import formula; what a
//            look-up would register on the way is not kept.
//   agendados --tipo ferias|13|adiantamento-13|aumento|funcao|horario [--empresa N] [--json]: what the
//            staging table of a kind of schedule holds (the rows of the last import that brought it).
//   leiaute  [--json]: the layout of the collaborator JSON object the web HR sends, field by field with
//            its meaning and the rules of its value.
// Exit codes: 0 done, 1 the server could not be reached or answered an error (nothing stored), 2 bad input
// (no server address, an unknown company, a formula that does not parse or names an unknown function).
#include "Command.h"
#include "FalhaDoLote.h"
#include "ImportacaoTerminal.h"
#include "RescisoesRHWeb.h"
#include "ValidaFolha.h"

#include "import/webhr/records/uAgendadosZubra.h"
#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/DinheiroJson.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <chrono>
#include <iostream>
#include <unistd.h>

namespace folha::app {
namespace cmd_rhweb {

using Json = nlohmann::ordered_json;

struct Args {
    std::string acao, texto, empresas, url, competencia, tipo;
    bool semBaixar = false, previa = false, sim = false, json = false, naoCalculaRescisoes = false;
    std::unique_ptr<OpcaoBanco> banco;
};

void Imprime(const Json &j) {
    std::cout << dinheiro_json::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << std::endl;
}

//! The companies of --empresa, each registered in the database.
std::vector<int> Empresas(const std::string &texto) {
    std::vector<int> r;
    if (texto.empty())
        return r;
    for (const std::string &p : SplitString(texto, ',')) {
        const int e = NumeroDoTexto(Trim(p), "--empresa", 1, 999999999);
        const TQueryResult q = ConexaoAtual()->Query("select count(*) from TEMPRESAS where BDCODEMP = ?", {Variant(e)});
        if (q.rows[0][0].AsInteger() == 0)
            throw EDadosInvalidos("Empresa " + std::to_string(e) + " não cadastrada.");
        r.push_back(e);
    }
    return r;
}

using Progresso = ProgressoTerminal;

//! The group rows of the review per company and competence (per employee for time cards).
Json Grupos(const TImportacaoZUBRAMgr &mgr) {
    Json grupos = Json::array();
    for (const TImportacaoZUBRAMgr::TGrupoCompetencia &g : mgr.FGrupos)
        grupos.push_back(Json{{"codigo", g.Codigo},
                              {"empresa", g.Empresa},
                              {"nome_empresa", g.NomeEmpresa},
                              {"competencia", g.Competencia},
                              {"colaborador", g.Colaborador > 0 ? Json(g.Colaborador) : Json()}});
    return grupos;
}

//! A row that answers an earlier export to the web HR names that export's file (the review's rows are
//! the records of the principal set, in order).
void MarcaRespostasExportacao(TImportacaoZUBRA &classe, Json &linhas) {
    TDAOFactory *p = classe.FDaoPrincipal;
    if (!linhas.is_array() || !p || p->FindField("BDCODARQEXP") < 0)
        return;
    size_t i = 0;
    for (p->First(); !p->Eof() && i < linhas.size(); p->Next()) {
        if (p->FindField("BDCODARQ") >= 0 && p->FieldByName("BDCODARQ").IsNull())
            continue; // a group row
        Json &l = linhas[i++];
        const TField exp = p->FieldByName("BDCODARQEXP");
        if (l.is_object() && !l.contains("resposta_exportacao") && !exp.IsNull() && exp.AsInteger() > 0)
            l["resposta_exportacao"] = exp.AsInteger();
    }
}

void Prepara(TImportacaoZUBRAMgr &mgr, TEdit_Codigo_Search_JOV &edit, const Args &a, const std::vector<int> &empresas) {
    edit.SetSelecao(empresas);
    if (!empresas.empty())
        mgr.FEdCodEmp = &edit;
    if (!a.url.empty())
        mgr.FServerConnection->Params["URL"] = a.url;
}

int Baixar(const Args &a) {
    const std::vector<int> empresas = Empresas(a.empresas);
    TImportacaoZUBRAMgr mgr;
    TEdit_Codigo_Search_JOV edit;
    Prepara(mgr, edit, a, empresas);
    Progresso progresso(isatty(STDERR_FILENO) != 0);
    mgr.SetStatusHost(&progresso.status);
    mgr.SetCriaBarra(nullptr, 4);
    progresso.status.SetLabelSecundario("Baixando alterações do RH web");
    const int baixados = mgr.ExecuteBaixarArquivos();
    mgr.SetFinalizaBarra();
    if (a.json)
        Imprime(Json{{"url", mgr.FServerConnection->URL()}, {"empresas", empresas}, {"baixados", baixados}});
    else
        std::cout << baixados << " registro(s) baixado(s) de " << mgr.FServerConnection->URL() << "\n";
    return 0;
}

//! The import's questions (a vacation over the days of right): asked on a terminal, yes with --sim,
//! else no (the review then reports the row).
struct DialogosImportacao : TRecordingDialogs {
    bool sim = false, terminal = false;
    int Pergunta(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes) override {
        const int padrao = TRecordingDialogs::Pergunta(text, tipo, botoes); // recorded
        if (!sim && !terminal)
            return padrao;
        std::string pergunta = RenderMessageText(text);
        std::replace(pergunta.begin(), pergunta.end(), '\r', '\n');
        if (sim)
            return mrYes;
        std::cerr << "\n"; // after the progress line
        return RespostaSim(pergunta, true) ? mrYes : mrNo;
    }
};

//! A review row on one line: "empresa.colaborador", then its other members as "name value".
std::string LinhaTexto(const Json &r) {
    const auto texto = [](const Json &v) {
        return v.is_string() ? dinheiro_json::TextoDeDinheiro(v.get<std::string>()) : v.is_null() ? "" : v.dump();
    };
    std::string s = texto(r.value("empresa", Json())) + "." + texto(r.value("colaborador", Json()));
    const auto membro = [&r, &texto](const char *nome) { return texto(r.value(nome, Json())); };
    if (r.contains("cpf") && r.contains("admissao")) // a person: as the clerk reads a registration
        return s + (r.value("novo", false) ? " (novo) " : " ") + membro("nome") + ", CPF " + membro("cpf") +
               ", admissão " + membro("admissao") + ", categoria " + membro("categoria_esocial") +
               (r.contains("resposta_exportacao") ? ", resposta à exportação " + texto(r["resposta_exportacao"])
                                                  : std::string());
    for (const auto &[k, v] : r.items())
        if (k != "empresa" && k != "colaborador" && k != "inconsistencias" && !v.is_null() &&
            !(v.is_string() && v.get<std::string>().empty()))
            s += " " + k + " " + texto(v);
    return s;
}

int Importar(const Args &a) {
    if (a.previa && a.sim)
        throw EDadosInvalidos("Use --previa ou --sim, não os dois.");
    const bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    if (!a.previa && !a.sim && !terminal)
        throw EDadosInvalidos("Sem terminal para confirmar: informe --previa (só mostra) ou --sim (grava).");
    const std::vector<int> empresas = Empresas(a.empresas);
    DialogosImportacao dialogos;
    dialogos.sim = a.sim;
    dialogos.terminal = terminal;
    const DialogsGuard guarda(dialogos);
    RevisaoCli revisao({"TfrImportacaoZubraTreeView"});
    TContextoHost contexto = ContextoHost();
    contexto.Carregador = &revisao;
    const ContextoHostGuard guardaContexto(contexto);
    TImportacaoZUBRAMgr mgr;
    TEdit_Codigo_Search_JOV edit;
    Prepara(mgr, edit, a, empresas);
    mgr.FSemBaixar = a.semBaixar;
    TCheckBox_Padrao_JOV naoCalcula;
    naoCalcula.Checked = a.naoCalculaRescisoes;
    mgr.CkNaoCalculaRescisoes(&naoCalcula);
    {
        Progresso progresso(isatty(STDERR_FILENO) != 0);
        mgr.SetStatusHost(&progresso.status);
        mgr.Execute();
    }

    // The classes' rows are listed after the write: a new employee then shows the code it was given.
    const auto listaClasses = [&mgr] {
        Json classes = Json::array();
        for (const auto &[nome, classe] : mgr.FListaClasses) {
            int codigo = 0;
            for (const TCodigoRegistroZubra &c : CodigosRegistroZubra())
                if (nome == c.Classe)
                    codigo = c.Codigo;
            Json linhas = classe->GetLinhasRevisao();
            if (linhas.is_null())
                linhas = classe->FLinhasRecebidas;
            else
                MarcaRespostasExportacao(*classe, linhas);
            Json falhas = Json::array(); // the row checks' findings, then the rows of the code that failed
            if (const auto *t = dynamic_cast<const TImportacaoZUBRATemporario *>(classe))
                falhas = t->GetInconsistenciasRevisao();
            for (const TErroRegistroZubra &e : mgr.FErros)
                if (e.Codigo == codigo)
                    falhas.push_back(Json{{"registro", e.Registro}, {"mensagem", e.Mensagem}});
            classes.push_back(Json{{"codigo", codigo},
                                   {"classe", nome},
                                   {"descricao", classe->GetDescricaoTreeView()},
                                   {"linhas", linhas},
                                   {"inconsistencias", falhas}});
        }
        return classes;
    };
    Json erros = Json::array();
    for (const TErroRegistroZubra &e : mgr.FErros)
        erros.push_back(Json{{"registro", e.Registro}, {"mensagem", e.Mensagem}});
    Json conjuntos = Json::array();
    for (TDAOFactory *d : revisao.conjuntos)
        conjuntos.push_back(
            Json{{"descricao", mgr.Nodo(d).FDescricaoTreeViewImportacao}, {"linhas", d->RecordCount()}});
    Json entradas = Json::array();
    for (const TInconsistencia &i : mgr.Inconsistencias().Itens())
        if (i.Tipo != TTipoInconsistencia::tiErro)
            entradas.push_back(Json{{"tipo", TipoJson(i.Tipo)}, {"mensagem", i.Texto}});

    bool gravar = a.sim;
    if (!a.previa && !a.sim && revisao.aberta) {
        gravar = RespostaSim(std::to_string(mgr.FRegistros) + " registro(s), " +
                             std::to_string(revisao.conjuntos.size()) + " conjunto(s) a gravar. Gravar?");
    }
    bool gravado = false;
    if (gravar && revisao.aberta) {
        RecusaBancoSomenteLeitura(ConexaoAtual()->Database(), "nada foi importado");
        if (const std::string erro = mgr.GravaImportacao(); !erro.empty())
            throw EDatabaseError("A importação não foi gravada: " + erro);
        gravado = true;
    }
    // The terminations written now, and any a stopped run left waiting.
    const bool confirmado = gravado || (gravar && !revisao.aberta);
    const Json rescisoes =
        confirmado ? RegistraRescisoesRHWeb(!naoCalcula.Checked, a.banco->Caminho(), mgr.GetMultStringEmpresa())
                   : Json::array();
    const Json classes = listaClasses();
    if (a.json) {
        Json r{{"registros", mgr.FRegistros}, {"classes", classes},    {"grupos", Grupos(mgr)},
               {"conjuntos", conjuntos},      {"erros", erros},        {"inconsistencias", entradas},
               {"gravado", gravado},          {"rescisoes", rescisoes}};
        if (mgr.FBaixados >= 0)
            r["baixados"] = mgr.FBaixados;
        if (!mgr.FMensagem.empty())
            r["mensagem"] = mgr.FMensagem;
        Imprime(r);
        return 0;
    }
    if (mgr.FBaixados >= 0)
        std::cout << mgr.FBaixados << " registro(s) baixado(s)\n";
    std::cout << mgr.FRegistros << " registro(s) pendente(s)\n";
    for (const Json &c : classes) {
        const Json &l = c["linhas"];
        std::cout << "  " << c["codigo"].get<int>() << " " << c["classe"].get<std::string>() << " ("
                  << c["descricao"].get<std::string>() << "): " << (l.is_array() ? l.size() : l.get<size_t>())
                  << " linha(s)\n";
        if (l.is_array())
            for (const Json &r : l) {
                std::cout << "    " << LinhaTexto(r) << "\n";
                for (const Json &e : r.value("inconsistencias", Json::array()))
                    std::cout << "      " << e.value("tipo", std::string("erro")) << ": "
                              << e["mensagem"].get<std::string>() << "\n";
            }
    }
    for (const Json &r : rescisoes)
        std::cout << "Rescisão " << r["empresa"].get<int>() << "." << r["colaborador"].get<int>() << " em "
                  << r["data"].get<std::string>() << ": " << r["situacao"].get<std::string>()
                  << (r["mensagem"].get<std::string>().empty() ? "" : " (" + r["mensagem"].get<std::string>() + ")")
                  << "\n";
    for (const Json &g : Grupos(mgr))
        std::cout << "  grupo " << g["codigo"].get<int>() << ": empresa " << g["empresa"].get<int>() << " "
                  << g["nome_empresa"].get<std::string>() << ", competência " << g["competencia"].get<int>()
                  << (g["colaborador"].is_null() ? std::string()
                                                 : ", colaborador " + std::to_string(g["colaborador"].get<int>()))
                  << "\n";
    for (const TErroRegistroZubra &e : mgr.FErros)
        std::cout << "Erro " << e.Registro << ": " << e.Mensagem << "\n";
    for (const Json &e : entradas)
        std::cout << (e["tipo"] == "informativo" ? "Informativo: " : "Atenção: ") << e["mensagem"].get<std::string>()
                  << "\n";
    if (!mgr.FMensagem.empty())
        std::cout << RenderMessageText(mgr.FMensagem) << "\n";
    std::cout << (gravado ? "Importação gravada.\n" : "Nada foi gravado.\n");
    return 0;
}

int Formula(const Args &a) {
    if (Trim(a.texto).empty())
        throw EDadosInvalidos("Informe a fórmula: folha rhweb formula \"TEXTO\"");
    TParserZUBRA parser(nullptr);
    if (!a.competencia.empty())
        parser.SetReferencia(CompetenciaDoTexto(a.competencia));
    int empresa = 0;
    if (!a.empresas.empty()) {
        const std::vector<int> e = Empresas(a.empresas);
        empresa = e.front();
    }
    // A formula that would register something (a birthplace, a raise motive) leaves nothing behind: the
    // evaluation runs in a transaction that is rolled back.
    TConexao &con = *ConexaoAtual();
    con.StartTransaction();
    Variant v;
    try {
        v = parser.Execute(a.texto, empresa, std::to_string(parser.RefEmUso()), "", "", 0, "", nullptr);
    } catch (...) {
        con.Rollback();
        throw;
    }
    con.Rollback();
    const std::string valor = v.Type() == VarType::Date ? FormatDateTime("dd/mm/yyyy", v.AsDateTime()) : v.AsString();
    if (a.json)
        Imprime(Json{{"formula", a.texto}, {"valor", valor}});
    else
        std::cout << valor << "\n";
    return 0;
}

//! A layout text for a plain-text terminal: its line breaks ("\r") as new lines, no carets.
std::string TextoLeiaute(const std::string &s) {
    std::string r = RenderMessageText(s);
    std::replace(r.begin(), r.end(), '\r', '\n');
    return r;
}

//! The collaborator JSON layout: the texts as the system keeps them in JSON, rendered on the terminal.
int Leiaute(const Args &a) {
    TImportacaoZUBRAMgr mgr;
    TDAOFactory *campos = mgr.GetLayout();
    TDAOFactory *registros = mgr.GetRegistrosLayout();
    registros->First();
    const std::string registro = registros->FieldByName("Descricao").AsString();
    if (a.json) {
        Json lista = Json::array();
        for (campos->First(); !campos->Eof(); campos->Next())
            lista.push_back(Json{{"campo", campos->FieldByName("bdCampo").AsString()},
                                 {"significado", campos->FieldByName("bdSignificado").AsString()},
                                 {"observacao", campos->FieldByName("bdObservacao").AsString()}});
        Imprime(Json{{"layout", mgr.GetDescLayout()},
                     {"observacao", mgr.GetObservacaoLayout()},
                     {"registros", Json::array({Json{{"registro", registro}, {"campos", lista}}})}});
        return 0;
    }
    std::cout << mgr.GetDescLayout() << "\n" << TextoLeiaute(mgr.GetObservacaoLayout()) << "\n\n" << registro << "\n";
    for (campos->First(); !campos->Eof(); campos->Next()) {
        std::string obs = TextoLeiaute(campos->FieldByName("bdObservacao").AsString());
        for (size_t p = 0; (p = obs.find('\n', p)) != std::string::npos; p += 5)
            obs.replace(p, 1, "\n    ");
        std::cout << campos->FieldByName("bdChave").AsInteger() << ". "
                  << TextoLeiaute(campos->FieldByName("bdCampo").AsString()) << " — "
                  << TextoLeiaute(campos->FieldByName("bdSignificado").AsString()) << "\n    " << obs << "\n";
    }
    return 0;
}

//! What a staging table of the schedules holds.
int Agendados(const Args &a) {
    const std::vector<int> empresas = Empresas(a.empresas);
    if (empresas.size() > 1)
        throw EDadosInvalidos("--empresa: informe uma empresa só.");
    const Json r = AgendadosZubra(a.tipo, empresas.empty() ? 0 : empresas.front());
    if (a.json) {
        Imprime(r);
        return 0;
    }
    std::cout << r["linhas"].size() << " agendamento(s) de " << a.tipo << "\n";
    for (const Json &l : r["linhas"]) {
        std::cout << " ";
        for (const auto &[k, v] : l.items())
            std::cout << " " << k << "="
                      << (v.is_string() ? dinheiro_json::TextoDeDinheiro(v.get<std::string>()) : v.dump());
        std::cout << "\n";
    }
    return 0;
}

int Run(const Args &a) {
    if (a.acao != "baixar" && a.acao != "importar" && a.acao != "formula" && a.acao != "leiaute" &&
        a.acao != "agendados")
        throw EDadosInvalidos("Ação desconhecida: " + a.acao +
                              " (use baixar, importar, agendados, formula ou leiaute)");
    if (a.acao == "agendados") {
        const auto &tipos = TiposAgendadosZubra();
        if (std::find(tipos.begin(), tipos.end(), a.tipo) == tipos.end())
            AgendadosZubra(a.tipo, 0); // refuses the kind, naming the kinds, before the database is opened
    }
    if (a.acao == "leiaute")
        return Leiaute(a); // the layout reads no database
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    if (a.acao == "formula")
        return Formula(a);
    if (a.acao == "agendados")
        return Agendados(a);
    if (a.acao == "baixar") {
        RecusaBancoSomenteLeitura(a.banco->Caminho(), "nada foi baixado");
        return Baixar(a);
    }
    return Importar(a);
}

CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("acao", a->acao, "baixar, importar, agendados, formula ou leiaute")->required();
    command.add_option("--tipo", a->tipo, "o tipo de agendamento (agendados)")
        ->type_name("ferias|13|adiantamento-13|aumento|funcao|horario");
    command.add_option("texto", a->texto, "a fórmula (formula)");
    command.add_option("--empresa", a->empresas, "as empresas (uma lista)")->type_name("N[,M]");
    command.add_option("--url", a->url, "o endereço do servidor do RH web (sem ele, FOLHA_RHWEB_URL)")
        ->type_name("URL");
    command.add_option("--competencia", a->competencia, "a competência da fórmula")->type_name("AAAAMM");
    command.add_flag("--sem-baixar", a->semBaixar, "importa o que já está baixado");
    command.add_flag("--previa", a->previa, "só mostra a importação");
    command.add_flag("--sim", a->sim, "grava a importação sem perguntar");
    command.add_flag("--nao-calcula-rescisoes", a->naoCalculaRescisoes,
                     "registra as rescisões importadas sem calcular a folha do mês delas");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

} // namespace cmd_rhweb

static RegisterCommand reg_rhweb{
    "rhweb",
    "baixar [--empresa N[,M]] [--url URL] [--json] | importar [--empresa N[,M]] [--url URL] [--sem-baixar] "
    "[--previa | --sim] [--nao-calcula-rescisoes] [--json] | agendados --tipo "
    "ferias|13|adiantamento-13|aumento|funcao|horario [--empresa N] [--json] | formula \"TEXTO\" [--competencia "
    "AAAAMM] "
    "[--empresa N] [--json] | leiaute "
    "[--json]   baixa as alterações do RH web, importa os registros pendentes, avalia uma fórmula de importação "
    ", lista os agendamentos importados ou mostra o leiaute do JSON de colaboradores",
    cmd_rhweb::Define};

} // namespace folha::app
