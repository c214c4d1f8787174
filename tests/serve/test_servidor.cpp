// The web host in process on a copy of the demo database, through cpp-httplib's client: the security of
// every request, the individual calculation of demo employee 4's 01/2026 opened, a value frozen through
// the question, recalculated and stored, polling and cancelling a store under way, stale versions, and
// two sessions on one employee.
#include "foundation/uString_JOV.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/uHoleritesGravados.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "screens/kit/uArrendamentoTela.h"
#include "serve/Servidor.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace folha::test {
namespace {

using json = nlohmann::json;
using folha::serve::OpcoesServidor;
using folha::serve::Servidor;

constexpr int mrYes = 6;
constexpr int VK_RETURN = 13, VK_NEXT = 34;

class Host {
public:
    explicit Host(const std::string &banco, OpcoesServidor op = {}) {
        op.banco = banco;
        op.pastaWeb = std::string(FOLHA_SOURCE_DIR) + "/app/web";
        servidor = std::make_unique<Servidor>(op);
        servidor->Inicia();
        cliente = std::make_unique<httplib::Client>("127.0.0.1", servidor->Porta());
        cliente->set_read_timeout(60);
        cliente->set_default_headers({{"Authorization", "Bearer " + servidor->Token()}});
    }
    ~Host() { servidor->Para(); }

    json Post(const std::string &path, const json &corpo, int esperado) {
        auto r = cliente->Post(path.c_str(), corpo.dump(), "application/json");
        EXPECT_TRUE(r) << path;
        if (!r)
            return {};
        EXPECT_EQ(r->status, esperado) << path << " " << r->body;
        return r->body.empty() ? json() : json::parse(r->body);
    }
    json Put(const std::string &path, const std::string &corpo, int esperado) {
        auto r = cliente->Put(path.c_str(), corpo, "application/json");
        EXPECT_TRUE(r) << path;
        if (!r)
            return {};
        EXPECT_EQ(r->status, esperado) << path << " " << r->body;
        return json::parse(r->body);
    }
    json Get(const std::string &path, int esperado = 200) {
        auto r = cliente->Get(path.c_str());
        EXPECT_TRUE(r) << path;
        if (!r)
            return {};
        EXPECT_EQ(r->status, esperado) << path << " " << r->body;
        return json::parse(r->body);
    }
    //! Opens employee's screen of the month (01/2026 unless told): the snapshot.
    json Abre(int colaborador = 4, int esperado = 201, int referencia = 202601) {
        return Post("/api/telas",
                    {{"classe", "TfrCalculoIndividualFolhaNormal"},
                     {"parametros", {{"colaborador", colaborador}, {"referencia", referencia}}}},
                    esperado);
    }
    //! Answers the question the execution waits on and follows it until it stops again.
    json Responde(const json &tela, const json &execucao, json corpo) {
        const int e = execucao["id"];
        corpo["pergunta"] = execucao["pergunta"]["id"];
        json r = Post("/api/telas/" + std::to_string(tela["id"].get<int>()) + "/execucoes/" + std::to_string(e) +
                          "/resposta",
                      corpo, 200);
        return r["execucao"]["estado"] == "executando" ? Espera(tela, e) : r;
    }
    //! A command on the screen at its current version: {execucao, tela}.
    json Comando(const json &tela, const std::string &controle, const std::string &evento, const json &args,
                 int esperado = 200) {
        return Post("/api/telas/" + std::to_string(tela["id"].get<int>()) + "/c/" + controle + "/" + evento,
                    {{"versao", tela["versao"]}, {"args", args}}, esperado);
    }
    //! A command followed until it stops (a slow machine answers "executando" first).
    json Executa(const json &tela, const std::string &controle, const std::string &evento, const json &args) {
        json r = Comando(tela, controle, evento, args);
        return r["execucao"]["estado"] == "executando" ? Espera(tela, r["execucao"]["id"]) : r;
    }
    //! Polls the execution until it stops: two minutes at most, as a password check (PBKDF2) under the
    //! sanitizers of a loaded machine takes seconds.
    json Espera(const json &tela, int execucao) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (std::chrono::steady_clock::now() < limite) {
            json e = Get("/api/telas/" + std::to_string(tela["id"].get<int>()) + "/execucoes/" +
                         std::to_string(execucao) + "?desde=0");
            if (e["execucao"]["estado"] != "executando")
                return e;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "execution did not stop";
        return {};
    }

    std::unique_ptr<Servidor> servidor;
    std::unique_ptr<httplib::Client> cliente;
};

//! The grid row (1-based, as the commands take it) of the pay item; 0 when absent.
int Linha(const json &tela, int verba) {
    const json &linhas = tela["controles"]["sgVerbas"]["linhas"];
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i]["chave"] == "v" + std::to_string(verba))
            return int(i) + 1;
    return 0;
}
std::string Celula(const json &tela, int verba, int coluna) {
    const int l = Linha(tela, verba);
    return l ? tela["controles"]["sgVerbas"]["linhas"][size_t(l - 1)]["celulas"][size_t(coluna)]["texto"] : "";
}
//! The texts of an execution's events of a kind.
std::vector<std::string> Textos(const json &execucao, const std::string &tipo) {
    std::vector<std::string> t;
    for (const auto &e : execucao["eventos"])
        if (e["tipo"] == tipo)
            t.push_back(e.value("texto", ""));
    return t;
}

//! JSON with a line for each member or element whose text is long, the short ones kept on one line: a
//! control, a grid row or a cell per line, so that a change shows as the line it changed.
std::string Enxuto(const json &j, int nivel = 0) {
    const std::string curto = j.dump();
    if (!j.is_structured() || curto.size() <= 100 || nivel >= 4)
        return curto;
    const std::string dentro(size_t(nivel + 1), ' '), fora(size_t(nivel), ' ');
    std::string s = j.is_object() ? "{" : "[";
    bool primeiro = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        s += (primeiro ? "\n" : ",\n") + dentro + (j.is_object() ? json(it.key()).dump() + ": " : "") +
             Enxuto(*it, nivel + 1);
        primeiro = false;
    }
    return s + "\n" + fora + (j.is_object() ? "}" : "]");
}

//! Compares what a page family receives with its golden file in tests/serve/golden.
//! FOLHA_GRAVA_GOLDEN=1 writes the file instead, to be read over before it is committed.
void ComparaComGolden(const std::string &nome, const json &obtido) {
    const std::string caminho = std::string(FOLHA_SOURCE_DIR) + "/tests/serve/golden/" + nome + ".json";
    const std::string texto = Enxuto(obtido) + "\n";
    if (const char *grava = std::getenv("FOLHA_GRAVA_GOLDEN"); grava && std::string(grava) == "1") {
        std::ofstream(caminho) << texto;
        return;
    }
    std::ifstream arquivo(caminho);
    ASSERT_TRUE(arquivo) << caminho;
    const std::string esperado((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    EXPECT_EQ(texto, esperado) << nome << ": " << json::diff(json::parse(esperado), obtido).dump();
}

class ServidorTeste : public DemoDatabaseTest {
protected:
    std::vector<std::string> Gravadas() {
        return LinhasDe("select BDCODVER, BDVALVFN, BDIGNVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                        "BDCODCOL = 4 and BDREFFN = 202601 order by BDCODVER");
    }
    //! Type a value in the salary cell, yes to the freeze question, Enter: the recalculated screen.
    json CongelaSalario(Host &h, json tela, const std::string &valor) {
        json r = h.Executa(tela, "sgVerbas", "tecla", {{"tecla", VK_RETURN}, {"linha", Linha(tela, 1)}, {"coluna", 5}});
        EXPECT_EQ(r["execucao"]["estado"], "pergunta");
        EXPECT_EQ(r["execucao"]["pergunta"]["texto"], "Deseja congelar o valor da verba, ignorando a fórmula?");
        const int e = r["execucao"]["id"], p = r["execucao"]["pergunta"]["id"];
        const std::string base =
            "/api/telas/" + std::to_string(tela["id"].get<int>()) + "/execucoes/" + std::to_string(e);
        json fim = h.Post(base + "/resposta", {{"pergunta", p}, {"resultado", mrYes}}, 200);
        fim = fim["execucao"]["estado"] == "executando" ? h.Espera(tela, e) : fim;
        EXPECT_EQ(fim["execucao"]["estado"], "concluida");
        tela = fim["tela"];
        EXPECT_EQ(tela["controles"]["sgVerbas"]["editor"]["texto"], "3.143,90");
        r = h.Executa(tela, "sgVerbas", "editor", {{"texto", valor}, {"tecla", VK_RETURN}});
        EXPECT_EQ(r["execucao"]["estado"], "concluida");
        return r["tela"];
    }
};

TEST_F(ServidorTeste, EveryRequestPassesTheHostTokenOriginAndContentChecks) {
    Host h(db.Path());
    const std::string token = h.servidor->Token();
    const std::string host = "127.0.0.1:" + std::to_string(h.servidor->Porta());
    struct Caso {
        const char *nome, *metodo, *caminho;
        httplib::Headers cabecalhos;
        std::string corpo, tipo;
        int status;
    };
    const std::string grande(1 << 21, ' ');
    const std::vector<Caso> casos{
        {"no token", "GET", "/api/classes", {}, "", "", 401},
        {"wrong token", "GET", "/api/classes", {{"Authorization", "Bearer " + std::string(64, '0')}}, "", "", 401},
        {"bearer", "GET", "/api/classes", {{"Authorization", "Bearer " + token}}, "", "", 200},
        {"cookie", "GET", "/api/classes", {{"Cookie", "x=1; folha=" + token}}, "", "", 200},
        {"rebinding Host",
         "GET",
         "/api/classes",
         {{"Authorization", "Bearer " + token}, {"Host", "evil.example:80"}},
         "",
         "",
         403},
        {"page with another Host", "GET", "/index.html", {{"Host", "evil.example"}}, "", "", 403},
        {"foreign Origin",
         "POST",
         "/api/telas",
         {{"Authorization", "Bearer " + token}, {"Origin", "http://evil.example"}},
         "{}",
         "application/json",
         403},
        {"cross-site fetch",
         "POST",
         "/api/telas",
         {{"Authorization", "Bearer " + token}, {"Sec-Fetch-Site", "cross-site"}},
         "{}",
         "application/json",
         403},
        {"form post",
         "POST",
         "/api/telas",
         {{"Authorization", "Bearer " + token}},
         "classe=x",
         "application/x-www-form-urlencoded",
         415},
        {"OPTIONS", "OPTIONS", "/api/telas", {{"Authorization", "Bearer " + token}}, "", "", 405},
        {"traversal", "GET", "/../CMakeLists.txt", {}, "", "", 404},
        {"encoded traversal", "GET", "/%2e%2e/CMakeLists.txt", {}, "", "", 404},
        {"oversized body",
         "POST",
         "/api/telas",
         {{"Authorization", "Bearer " + token}},
         grande,
         "application/json",
         413},
        {"static page", "GET", "/index.html", {}, "", "", 200},
        {"wrong token in the address", "GET", "/?token=abc", {}, "", "", 401},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        httplib::Client cli("127.0.0.1", h.servidor->Porta());
        httplib::Request req;
        req.method = c.metodo;
        req.path = c.caminho;
        req.headers = c.cabecalhos;
        if (!req.has_header("Host"))
            req.headers.emplace("Host", host);
        if (!c.tipo.empty())
            req.headers.emplace("Content-Type", c.tipo);
        req.body = c.corpo;
        auto r = cli.send(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << r->body;
        EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
        if (r->status != 413) {
            EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff");
        }
        if (std::string(c.caminho).rfind("/api/", 0) == 0 && r->status != 413) {
            EXPECT_EQ(r->get_header_value("Cache-Control"), "no-store");
        }
    }
    // The printed address: its token becomes an HttpOnly, SameSite=Strict cookie and goes from the address.
    httplib::Client cli("127.0.0.1", h.servidor->Porta());
    auto r = cli.Get(("/?token=" + token).c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 303);
    EXPECT_EQ(r->get_header_value("Location"), "/index.html");
    EXPECT_EQ(r->get_header_value("Set-Cookie"), "folha=" + token + "; HttpOnly; SameSite=Strict; Path=/");
    EXPECT_NE(r->get_header_value("Content-Security-Policy").find("frame-ancestors 'self'"), std::string::npos);
    EXPECT_EQ(h.servidor->Sessoes(), 0); // nothing refused opened a screen
    // Nobody else gets our port, not even another server of ours.
    OpcoesServidor op;
    op.banco = db.Path();
    op.porta = h.servidor->Porta();
    Servidor outro(op);
    EXPECT_THROW(outro.Inicia(), EDadosInvalidos);
}

TEST_F(ServidorTeste, AFrozenValueIsAskedRecalculatedAndStored) {
    Host h(db.Path());
    const json classes = h.Get("/api/classes");
    ASSERT_EQ(classes.size(), 11u);
    EXPECT_EQ(classes[1]["pagina"], "calculo-individual");
    json tela = h.Abre();
    for (const char *campo :
         {"id", "classe", "titulo", "versao", "habilitada", "foco", "status", "controles", "inconsistencias", "filhas"})
        EXPECT_TRUE(tela.contains(campo)) << campo;
    EXPECT_EQ(tela["status"], "Novo registro");
    const json &grade = tela["controles"]["sgVerbas"];
    EXPECT_EQ(grade["tipo"], "grade");
    // Salary 3,143.90 for 30 days; one day of absence 3,143.90 / 30 = 104.80; INSS on 3,039.10 in the third
    // band: 3,039.10 x 12 % - 111.40 = 253.29.
    EXPECT_EQ(Celula(tela, 1, 5), "3.143,90");
    EXPECT_EQ(Celula(tela, 12, 6), "104,80");
    EXPECT_EQ(Celula(tela, 17, 6), "253,29");
    EXPECT_EQ(grade["linhas"][0]["celulas"][4]["estilo"], json({"direita", "provento", "linha-selecionada"}));
    EXPECT_EQ(grade["rodape"][5]["texto"], "3.143,90");

    // Refusals change nothing: an unknown control, an unknown event, an argument of the wrong kind.
    const int versao = tela["versao"];
    EXPECT_EQ(h.Comando(tela, "edNada", "clicar", json::object(), 404)["erro"], "Controle desconhecido: edNada.");
    EXPECT_EQ(h.Comando(tela, "sgVerbas", "voar", json::object(), 404)["erro"], "Evento desconhecido: sgVerbas.voar.");
    EXPECT_EQ(h.Comando(tela, "sgVerbas", "tecla", {{"tecla", "x"}}, 422)["erro"],
              "O argumento tecla deve ser um número inteiro.");
    EXPECT_EQ(h.Comando(tela, "sgVerbas", "tecla", {{"tecla", 13}, {"linha", 99}, {"coluna", 5}}, 422)["erro"],
              "Célula fora da grade: linha 99, coluna 5.");
    EXPECT_EQ(h.Post("/api/telas", {{"classe", "TfrNaoExiste"}}, 404)["erro"], "Tela não registrada: TfrNaoExiste.");
    EXPECT_EQ(h.Abre(9999, 422)["erro"], "Colaborador 9999 não cadastrado na empresa 1.");
    EXPECT_EQ(h.Get("/api/telas/" + std::to_string(tela["id"].get<int>()))["versao"], versao);

    tela = CongelaSalario(h, tela, "4.000,00");
    // Recalculated on the frozen 4,000.00: INSS base 4,000.00 - 104.80 = 3,895.20, third band
    // 3,895.20 x 12 % - 111.40 = 356.02.
    EXPECT_EQ(Celula(tela, 1, 5), "4.000,00");
    EXPECT_EQ(Celula(tela, 17, 6), "356,02");
    EXPECT_EQ(tela["status"], "Novo registro");
    EXPECT_TRUE(tela["controles"]["spOK"]["habilitado"]);
    EXPECT_TRUE(Gravadas().empty());

    // A stale version is refused with the current screen.
    json velha = tela;
    velha["versao"] = tela["versao"].get<int>() - 1;
    const json r409 = h.Comando(velha, "spOK", "clicar", json::object(), 409);
    EXPECT_EQ(r409["tela"]["versao"], tela["versao"]);
    EXPECT_TRUE(Gravadas().empty());

    // PageDown stores the month: the frozen salary and the INSS on it reach the stored rows.
    const json g = h.Executa(tela, "sgVerbas", "tecla", {{"tecla", VK_NEXT}});
    ASSERT_EQ(g["execucao"]["estado"], "concluida") << g.dump();
    EXPECT_EQ(g["tela"]["status"], "Gravado");
    EXPECT_EQ(Celula(g["tela"], 1, 5), "4.000,00");
    const std::vector<std::string> gravadas = Gravadas();
    ASSERT_FALSE(gravadas.empty());
    EXPECT_EQ(gravadas[0], "1|4000|TRUE");
    EXPECT_NE(std::find(gravadas.begin(), gravadas.end(), "17|356.02|FALSE"), gravadas.end())
        << ::testing::PrintToString(gravadas);

    // A new screen on the month opens the stored rows, frozen value and all.
    h.Post("/api/telas/" + std::to_string(tela["id"].get<int>()), json::object(), 404); // POST on a screen: no route
    httplib::Client &c = *h.cliente;
    ASSERT_EQ(c.Delete(("/api/telas/" + std::to_string(tela["id"].get<int>())).c_str())->status, 204);
    const json outra = h.Abre();
    EXPECT_EQ(outra["status"], "Gravado");
    EXPECT_EQ(Celula(outra, 1, 5), "4.000,00");
    EXPECT_TRUE(outra["habilitada"]);
}

TEST_F(ServidorTeste, AStoreUnderWayIsPolledAndCancelledLeavingTheMonthAsItWas) {
    setenv("FOLHA_PAUSA_GRAVACAO_MS", "20000", 1);
    Host h(db.Path());
    json tela = CongelaSalario(h, h.Abre(), "4.000,00");
    const json r = h.Comando(tela, "spOK", "clicar", json::object());
    EXPECT_EQ(r["execucao"]["estado"], "executando");
    EXPECT_EQ(r["tela"]["execucao"]["estado"], "executando");
    const int e = r["execucao"]["id"];
    const std::string base = "/api/telas/" + std::to_string(tela["id"].get<int>()) + "/execucoes/" + std::to_string(e);
    // Busy: another command waits for this one.
    EXPECT_EQ(h.Comando(r["tela"], "spRecalcularFolha", "clicar", json::object(), 409)["erro"],
              "A tela ainda executa o comando anterior.");
    // Progress is polled from the events after a sequence number.
    json p;
    for (int i = 0; i < 100; ++i) {
        p = h.Get(base + "?desde=0");
        if (!Textos(p["execucao"], "progresso").empty() && p["execucao"]["eventos"].back()["atual"].get<int>() > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(Textos(p["execucao"], "progresso").size(), 1u); // coalesced
    const int ultimo = p["execucao"]["eventos"].back()["seq"];
    EXPECT_TRUE(h.Get(base + "?desde=" + std::to_string(ultimo))["execucao"]["eventos"].size() <= 1u);
    h.Post(base + "/cancelar", json::object(), 200);
    const json fim = h.Espera(tela, e);
    unsetenv("FOLHA_PAUSA_GRAVACAO_MS");
    EXPECT_EQ(fim["execucao"]["estado"], "concluida");
    EXPECT_EQ(Textos(fim["execucao"], "mensagem"), std::vector<std::string>{"Gravação cancelada: nada foi gravado."});
    EXPECT_TRUE(Gravadas().empty());
    EXPECT_EQ(fim["tela"]["status"], "Novo registro");
    // Stored after all, the month has every row of the screen: the frozen salary and the INSS on it.
    const json g = h.Executa(fim["tela"], "spOK", "clicar", json::object());
    EXPECT_EQ(g["tela"]["status"], "Gravado") << g["execucao"].dump();
    const std::vector<std::string> gravadas = Gravadas();
    ASSERT_FALSE(gravadas.empty());
    EXPECT_EQ(gravadas[0], "1|4000|TRUE");
    EXPECT_NE(std::find(gravadas.begin(), gravadas.end(), "17|356.02|FALSE"), gravadas.end())
        << ::testing::PrintToString(gravadas);
}

TEST_F(ServidorTeste, TwoSessionsOnOneEmployee) {
    {
        Host h(db.Path());
        const json a = h.Abre();
        const json b = h.Abre();
        EXPECT_TRUE(a["habilitada"]);
        EXPECT_FALSE(b["habilitada"]);
        EXPECT_EQ(b["controles"]["lbAviso"]["texto"], "Este cálculo está aberto para alteração na tela " +
                                                          std::to_string(a["id"].get<int>()) +
                                                          ": aqui ele só pode ser consultado.");
        // The second one refuses to change or store, with the reason.
        const json r = h.Executa(b, "spOK", "clicar", json::object());
        EXPECT_EQ(Textos(r["execucao"], "mensagem"), std::vector<std::string>{b["controles"]["lbAviso"]["texto"]});
        EXPECT_TRUE(Gravadas().empty());
        // Another employee's screen is free.
        EXPECT_TRUE(h.Abre(5)["habilitada"]);
    }
    // Two hosts on one database: what one stored after the other loaded is not written over. Their
    // screens' leases live in their own processes: here, in one, the leases expire at once.
    TArrendamentos &leases = TArrendamentos::Processo();
    const auto validade = leases.Validade;
    leases.Validade = std::chrono::milliseconds(0);
    struct Restaura {
        TArrendamentos &l;
        std::chrono::milliseconds v;
        ~Restaura() { l.Validade = v; }
    } restaura{leases, validade};
    Host h1(db.Path()), h2(db.Path());
    json t1 = CongelaSalario(h1, h1.Abre(), "4.000,00");
    json t2 = CongelaSalario(h2, h2.Abre(), "5.000,00");
    EXPECT_EQ(h2.Executa(t2, "spOK", "clicar", json::object())["tela"]["status"], "Gravado");
    const std::vector<std::string> antes = Gravadas();
    EXPECT_EQ(antes.at(0), "1|5000|TRUE");
    const json r = h1.Executa(t1, "spOK", "clicar", json::object());
    EXPECT_EQ(Textos(r["execucao"], "mensagem"),
              std::vector<std::string>{"O cálculo do colaborador 4 em 01/2026 foi gravado ou excluído em outra tela "
                                       "depois que esta o abriu: nada foi gravado. Carregue-o de novo."});
    EXPECT_EQ(Gravadas(), antes);
    // The screen shows the month as the other host stored it.
    EXPECT_EQ(r["tela"]["status"], "Gravado");
    EXPECT_EQ(Celula(r["tela"], 1, 5), "5.000,00");
}

TEST_F(ServidorTeste, AClosedMonthOpensForConsultationAndChangesOnlyWithAnAuthorisedPassword) {
    Exec("update or insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF, BDANUAL) values (1, 202512, 'FALSE')");
    const std::vector<std::string> antes = LinhasDe(
        "select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = 202512");
    ASSERT_FALSE(antes.empty());
    Host h(db.Path());
    // Nobody answers while the screen opens: the stored month is shown for consultation.
    const json tela = h.Abre(4, 201, 202512);
    EXPECT_EQ(tela["status"], "Gravado");
    EXPECT_FALSE(tela["controles"]["spOK"]["habilitado"]);
    EXPECT_FALSE(tela["controles"]["spRecalcularFolha"]["habilitado"]);
    struct Caso {
        const char *senha;
        bool autorizado;
    };
    json atual = tela;
    for (const Caso &c : {Caso{"errada", false}, Caso{nullptr, true}}) {
        const std::string senha = c.senha ? c.senha : SenhaDemonstracao();
        json r = h.Executa(atual, "spAbrirDeNovo", "clicar", json::object());
        ASSERT_EQ(r["execucao"]["estado"], "pergunta") << r.dump();
        EXPECT_NE(r["execucao"]["pergunta"]["bruto"].get<std::string>().find("fechado no eSocial"), std::string::npos);
        r = h.Responde(atual, r["execucao"], {{"resultado", mrYes}});
        ASSERT_EQ(r["execucao"]["estado"], "pergunta") << r.dump();
        const json autorizacao = r["execucao"]["pergunta"];
        EXPECT_EQ(autorizacao["nivel"], "autorizacao");
        EXPECT_EQ(autorizacao["direito"], DireitoReaberturaESocial);
        EXPECT_EQ(autorizacao["campos"], json({"login", "senha"}));
        r = h.Responde(atual, r["execucao"], {{"resultado", 1}, {"dados", {{"login", "admin"}, {"senha", senha}}}});
        ASSERT_EQ(r["execucao"]["estado"], "concluida") << r.dump();
        // The password is checked and dropped: no event carries it.
        EXPECT_EQ(r.dump().find(senha), std::string::npos);
        EXPECT_EQ(Textos(r["execucao"], "mensagem"),
                  c.autorizado ? std::vector<std::string>{}
                               : std::vector<std::string>{"Usuário ou senha sem a autorização \"Alterar período "
                                                          "fechado no eSocial\"."});
        atual = r["tela"];
        EXPECT_EQ(atual["status"], "Gravado");
        EXPECT_EQ(atual["controles"]["spRecalcularFolha"]["habilitado"], c.autorizado) << c.autorizado;
    }
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and "
                       "BDREFFN = 202512"),
              antes);
}

// What each page family is sent, whole: the launcher's list of screens and the individual calculation
// of demo employee 4 in 01/2026 as opened. Its amounts are those the calculation tests derive: salary
// 3,143.90, a day of absence 104.80, INSS (3,039.10 x 12 % - 111.40) 253.29, IRRF base 3,039.10 - 607.20 =
// 2,431.90 with no tax, December's rounding 0.81 discounted; deductions 104.80 + 253.29 + 0.81 = 358.90 and
// net 2,785.00; FGTS 8 % of 3,039.10 = 243.128, the deposit's cent cut; debit = credit = earnings
// 3,143.90 + FGTS 243.12 + deductions 358.90 + net 2,785.00 = 6,530.92.
TEST_F(ServidorTeste, EachPageFamilyReceivesItsGoldenSnapshot) {
    Host h(db.Path());
    ComparaComGolden("index", h.Get("/api/classes"));
    ComparaComGolden("calculo-individual", h.Abre());
    ComparaComGolden("calculo-geral", h.Post("/api/telas",
                                             {{"classe", "TfrCalculoGeralFolhaNormal"},
                                              {"parametros", {{"empresa", "1"}, {"referencia", "202601"}}}},
                                             201));
}

TEST_F(ServidorTeste, TheHistoryTabShowsTheCostCentreWhenSelected) {
    Host h(db.Path());
    const json tela = h.Abre();
    const auto textos = [](const json &t, size_t linha) {
        std::vector<std::string> l;
        for (const auto &c : t["controles"]["sgHistoricoCol"]["linhas"][linha]["celulas"])
            l.push_back(c["texto"]);
        return l;
    };
    EXPECT_EQ(textos(tela, 0), std::vector<std::string>(6));
    const json r = h.Executa(tela, "pgcBase", "selecionar", {{"aba", "tsHistorico"}});
    ASSERT_EQ(r["execucao"]["estado"], "concluida") << r.dump();
    // Employee 4 has been in "Administração" (cost centre 3) since 2018, with no entry row.
    EXPECT_EQ(textos(r["tela"], 0), (std::vector<std::string>{"1", "", "", "3", "1.02", "Administração"}));
    EXPECT_EQ(r["tela"]["controles"]["sgHistoricoCol"]["colunas"][5]["texto"], "Descrição");
}

TEST_F(ServidorTeste, TheSessionsCompanyAndMonthOpenNewScreens) {
    Host h(db.Path());
    const json semMes = {{"classe", "TfrCalculoIndividualFolhaNormal"}, {"parametros", {{"colaborador", 4}}}};
    // No month yet: a screen needs one.
    EXPECT_EQ(h.Post("/api/telas", semMes, 422)["erro"], "Informe o colaborador e a referência (AAAAMM) do cálculo.");
    EXPECT_EQ(h.Put("/api/sessao", R"({"empresa": 1, "referencia": 202601})", 200),
              json({{"empresa", 1}, {"referencia", 202601}}));
    const json tela = h.Post("/api/telas", semMes, 201);
    EXPECT_EQ(tela["controles"]["edREFFN"]["texto"], "01/2026");
    EXPECT_EQ(tela["status"], "Novo registro");
    // Bad bodies are refused and change nothing.
    for (const char *corpo : {R"({"empresa": "1"})", R"({"referencia": 2026.01})", R"({"referencia": 202613})",
                              R"({"referencia": 202600})", R"({"empresa": 0})", R"([1])", "{"}) {
        SCOPED_TRACE(corpo);
        EXPECT_EQ(h.Put("/api/sessao", corpo, 422)["erro"],
                  "Informe empresa e referencia (AAAAMM, mês de 1 a 12) como números inteiros positivos.");
    }
    // One field changes alone; a company without the employee refuses the new screen by name.
    EXPECT_EQ(h.Put("/api/sessao", R"({"empresa": 2})", 200), json({{"empresa", 2}, {"referencia", 202601}}));
    EXPECT_EQ(h.Post("/api/telas", semMes, 422)["erro"], "Colaborador 4 não cadastrado na empresa 2.");
    // The screen already open keeps its month and company.
    EXPECT_EQ(h.Get("/api/telas/" + std::to_string(tela["id"].get<int>()))["controles"]["edREFFN"]["texto"], "01/2026");
}

TEST_F(ServidorTeste, AnIdleSessionIsClosedAndItsEmployeeFreed) {
    OpcoesServidor op;
    op.ociosidade = std::chrono::seconds(1);
    Host h(db.Path(), op);
    const json a = h.Abre();
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_EQ(h.Get("/api/telas/" + std::to_string(a["id"].get<int>()), 404)["erro"], "Tela não encontrada.");
    EXPECT_TRUE(h.Abre()["habilitada"]);
    EXPECT_TRUE(Gravadas().empty());
}

// The general calculation through the host: the month run with its progress events, its end event with
// the count and the entries, what it stored read back; a second run cancelled from the page as soon as
// the host answers (it stops after the employee under way, or has ended by then) leaves every stored
// employee whole; a malformed edit text is refused.
TEST_F(ServidorTeste, GeneralRunReportsProgressEndsWithItsListAndCancelKeepsWholeEmployees) {
    Host h(db.Path());
    json tela = h.Post(
        "/api/telas",
        {{"classe", "TfrCalculoGeralFolhaNormal"}, {"parametros", {{"empresa", "1"}, {"referencia", "202601"}}}}, 201);
    EXPECT_EQ(tela["controles"]["edREFERENCIA"]["texto"], "01/2026");
    json r = h.Executa(tela, "spExecutar", "clicar", json::object());
    ASSERT_EQ(r["execucao"]["estado"], "concluida") << r.dump();
    const json &eventos = r["execucao"]["eventos"];
    const json fim = eventos.back();
    EXPECT_EQ(fim["tipo"], "concluida");
    const int calculados = fim["calculados"];
    EXPECT_GT(calculados, 0);
    ASSERT_TRUE(fim["inconsistencias"].is_array());
    for (const json &i : fim["inconsistencias"])
        EXPECT_TRUE(i["tipo"] == "erro" || i["tipo"] == "atencao" || i["tipo"] == "informativo") << i.dump();
    EXPECT_FALSE(Textos(r["execucao"], "progresso").empty());
    auto conta = [](const std::string &sql) { return std::stoi(LinhasDe(sql).at(0)); };
    EXPECT_EQ(conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601"), calculados);

    // Cancelled as soon as it runs.
    tela = r["tela"];
    json c = h.Comando(tela, "spExecutar", "clicar", json::object());
    const int e = c["execucao"]["id"];
    h.Post("/api/telas/" + std::to_string(tela["id"].get<int>()) + "/execucoes/" + std::to_string(e) + "/cancelar",
           json::object(), 200);
    json fim2 = c["execucao"]["estado"] == "executando" ? h.Espera(tela, e) : c;
    ASSERT_EQ(fim2["execucao"]["estado"], "concluida");
    const int calculados2 = fim2["execucao"]["eventos"].back()["calculados"];
    EXPECT_LE(calculados2, calculados);
    EXPECT_EQ(conta("select count(*) from QRHF_EMP_TFOLHANORMAL F where F.BDREFFN = 202601 and not exists (select 1 "
                    "from QRHF_EMP_TVERBAFN V where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and "
                    "V.BDREFFN = F.BDREFFN)"),
              0);

    // A text no edit takes.
    tela = fim2["tela"];
    h.Comando(tela, "edCODCOL", "alterar", {{"texto", std::string(40, '9')}}, 422);
    h.Comando(tela, "edNADA", "alterar", {{"texto", "1"}}, 404);
}

// A company launch typed through the host: a refused date answers its message and keeps spOK disabled;
// the corrected launch is saved, and the next general run of the month pays it (commission 6, 200,00).
TEST_F(ServidorTeste, ALaunchSavedThroughTheHostIsPaidByTheNextGeneralRun) {
    Host h(db.Path());
    json tela =
        h.Post("/api/telas", {{"classe", "TfrLanc_Verbas_Sim_Empresa"}, {"parametros", {{"empresa", "1"}}}}, 201);
    auto digita = [&](const std::string &campo, const std::string &texto) {
        json r = h.Executa(tela, campo, "entrar", json::object());
        r = h.Executa(r["tela"], campo, "alterar", {{"texto", texto}});
        r = h.Executa(r["tela"], campo, "sair", json::object());
        tela = r["tela"];
        return r;
    };
    digita("edCodVer", "6");
    EXPECT_EQ(tela["controles"]["pnDescVer"]["texto"], "Comissões");
    digita("edDiaInicial", "31");
    const json r = digita("edMesInicial", "4");
    EXPECT_EQ(Textos(r["execucao"], "mensagem"), std::vector<std::string>{"Dia inválido para o mês informado."});
    EXPECT_EQ(tela["controles"]["focoPedido"]["controle"], "edMesInicial");
    EXPECT_EQ(tela["controles"]["spOK"]["habilitado"], false);
    h.Comando(tela, "edDiaInicial", "alterar", {{"texto", "1a"}}, 422);
    digita("edDiaInicial", "1");
    digita("edMesInicial", "1");
    digita("edAnoInicial", "2026");
    digita("edFormulaValor", "200");
    ASSERT_EQ(tela["controles"]["spOK"]["habilitado"], true);
    json g = h.Executa(tela, "spOK", "clicar", json::object());
    EXPECT_EQ(g["tela"]["status"], "Gravado");
    EXPECT_EQ(LinhasDe("select BDCODVER, BDANOINIVSEMP, BDFORMULAVALEMP from QRHF_EMP_TVSEMP where BDCODVER = 6"),
              std::vector<std::string>{"6|2026|200"});

    json geral = h.Post(
        "/api/telas",
        {{"classe", "TfrCalculoGeralFolhaNormal"}, {"parametros", {{"empresa", "1"}, {"referencia", "202601"}}}}, 201);
    geral = h.Executa(geral, "edCODCOL", "alterar", {{"texto", "4"}})["tela"];
    json fim = h.Executa(geral, "spExecutar", "clicar", json::object());
    ASSERT_EQ(fim["execucao"]["estado"], "concluida");
    EXPECT_EQ(fim["execucao"]["eventos"].back()["calculados"], 1);
    EXPECT_EQ(LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = "
                       "202601 and BDCODVER = 6"),
              std::vector<std::string>{"200"});
}

TEST_F(ServidorTeste, TheLookupEditsListWhatIsTypedWithoutRunningACommand) {
    Host h(db.Path());
    const json lancamento =
        h.Post("/api/telas", {{"classe", "TfrLanc_Verbas_Sim_Empresa"}, {"parametros", {{"empresa", "1"}}}}, 201);
    const std::string base = "/api/telas/" + std::to_string(lancamento["id"].get<int>()) + "/c/";
    // Pay items whose code starts with the digits typed, their description beside.
    const json um = h.Get(base + "edCodVer/busca?texto=1");
    ASSERT_FALSE(um["linhas"].empty());
    EXPECT_EQ(um["linhas"][0], json({{"codigo", 1}, {"descricao", "Salário mensal"}}));
    // A text is bound: a quote finds nothing; a list never changes the screen's version.
    EXPECT_EQ(h.Get(base + "edCodVer/busca?texto=x%27%20or%201%3D1")["linhas"], json::array());
    EXPECT_EQ(h.Get("/api/telas/" + std::to_string(lancamento["id"].get<int>()))["versao"], lancamento["versao"]);
    EXPECT_EQ(h.Get(base + "edFormulaValor/busca?texto=1", 404)["erro"],
              "O controle edFormulaValor não tem lista de busca.");
    EXPECT_EQ(h.Get(base + "edCodVer/busca?texto=" + std::string(101, '1'), 422)["erro"],
              "O texto da busca deve ter até 100 caracteres.");
    EXPECT_EQ(h.Get("/api/telas/9999/c/edCodVer/busca?texto=1", 404)["erro"], "Tela não encontrada.");
    // The general run's employee edit lists the employees of its company.
    const json geral = h.Post(
        "/api/telas",
        {{"classe", "TfrCalculoGeralFolhaNormal"}, {"parametros", {{"empresa", "1"}, {"referencia", "202601"}}}}, 201);
    const json juliana =
        h.Get("/api/telas/" + std::to_string(geral["id"].get<int>()) + "/c/edCODCOL/busca?texto=Juliana");
    EXPECT_EQ(juliana["linhas"], json::parse(R"([{"codigo": 4, "descricao": "Juliana Costa Almeida"}])"));
}

// F4 and F9 on the lookup edits reach the screen as the edit's keys, which open its table's screens: the
// host's event names the class, not available here; the individual screen's own edits list the companies
// and the company's employees, and their keys are let through though the screen holds one month.
TEST_F(ServidorTeste, TheLookupEditsKeysOpenTheirTablesScreensAndTheIndividualEditsList) {
    Host h(db.Path());
    auto aberta = [](const json &r) {
        std::vector<std::string> classes;
        for (const auto &e : r["execucao"]["eventos"])
            if (e["tipo"] == "abrir") {
                EXPECT_EQ(e["disponivel"], false);
                classes.push_back(e["classe"]);
            }
        return classes;
    };
    constexpr int F4 = 115, F9 = 120;
    json individual = h.Abre(4);
    const std::string base = "/api/telas/" + std::to_string(individual["id"].get<int>()) + "/c/";
    EXPECT_EQ(h.Get(base + "edCODCOL/busca?texto=Juliana")["linhas"],
              json::parse(R"([{"codigo": 4, "descricao": "Juliana Costa Almeida"}])"));
    EXPECT_FALSE(h.Get(base + "edCODEMP/busca?texto=1")["linhas"].empty());
    const struct {
        std::string classe, controle;
        int tecla, shift;
        std::vector<std::string> abertas;
    } casos[] = {
        {"individual", "edCODCOL", F9, 0, {"TfrConsultaColaboradores"}},
        {"individual", "edCODEMP", F4, 0, {"TfrCadEmpresas"}},
        {"individual", "edCODCOL", F4, 1, {}}, // Shift+F4 is not the edit's
        {"geral", "edCODEMP", F9, 0, {"TfrConsultaEmpresas"}},
        {"lancamento", "edCodVer", F4, 0, {"TfrCadVerbas"}},
    };
    json geral = h.Post(
        "/api/telas",
        {{"classe", "TfrCalculoGeralFolhaNormal"}, {"parametros", {{"empresa", "1"}, {"referencia", "202601"}}}}, 201);
    json lancamento =
        h.Post("/api/telas", {{"classe", "TfrLanc_Verbas_Sim_Empresa"}, {"parametros", {{"empresa", "1"}}}}, 201);
    for (const auto &c : casos) {
        json &tela = c.classe == "individual" ? individual : c.classe == "geral" ? geral : lancamento;
        const json r = h.Executa(tela, c.controle, "tecla", {{"tecla", c.tecla}, {"shift", c.shift}});
        ASSERT_EQ(r["execucao"]["estado"], "concluida") << c.controle;
        EXPECT_EQ(aberta(r), c.abertas) << c.classe << " " << c.controle;
        tela = r["tela"];
    }
    // A stored month opens with its detail lines: employee 8's loan, stored with PageDown, shows its line
    // under item 40.
    json oito = h.Abre(8);
    const json gravado = h.Executa(oito, "tela", "tecla", {{"tecla", 34}});
    ASSERT_EQ(gravado["execucao"]["estado"], "concluida");
    oito = gravado["tela"];
    ASSERT_EQ(oito["status"], "Gravado");
    const json detalhe = h.Executa(oito, "sgVerbas", "menu", {{"item", "pmi_Detalhe"}});
    ASSERT_EQ(detalhe["execucao"]["estado"], "concluida");
    std::vector<std::string> chaves;
    for (const auto &l : detalhe["tela"]["controles"]["sgVerbas"]["linhas"])
        chaves.push_back(l["chave"]);
    const auto v40 = std::find(chaves.begin(), chaves.end(), "v40");
    ASSERT_NE(v40, chaves.end());
    ASSERT_NE(v40 + 1, chaves.end());
    EXPECT_EQ(*(v40 + 1), "d40.1");
    // The month on screen stays the same; a key that is no number changes nothing.
    EXPECT_EQ(individual["controles"]["edCODCOL"]["texto"], "4");
    EXPECT_EQ(h.Comando(individual, "edCODCOL", "tecla", {{"tecla", "F4"}}, 422)["erro"],
              "O argumento tecla deve ser um número inteiro.");
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

// The stored payrolls' consultations through the host: the tree of 01/2026 as {"tipo": "arvore"} with the
// company's totals of its payslips, and an overtime card edited through the API (a value that is no number
// refused with 422 and nothing changed) read back changed.
TEST_F(ServidorTeste, TheStoredMonthsTreeAndAnOvertimeCardEditedThroughTheApi) {
    {
        TComponent owner(nullptr);
        TInconsistencias_JOV lista;
        CalculaJaneiroDemo(owner, lista, "BDCODCOL <= 6");
    }
    Host h(db.Path());
    json arvore = h.Post(
        "/api/telas", {{"classe", "TfrConsultaFolhaNormal_Treeview"}, {"parametros", {{"referencia", 202601}}}}, 201);
    const json &tv = arvore["controles"]["tvGrupos"];
    ASSERT_EQ(tv["tipo"], "arvore");
    ASSERT_EQ(tv["nos"].size(), 1u);
    EXPECT_EQ(tv["nos"][0]["chave"], "e1");
    EXPECT_EQ(tv["nos"][0]["filhos"][0]["filhos"][0]["chave"].get<std::string>().substr(0, 4), "e1/c");
    arvore = h.Executa(arvore, "tvGrupos", "selecionar", {{"chave", "e1"}})["tela"];
    SelecaoFolha s{202601, 1, true, {}};
    const TotaisFolha t = LeFolhaGravada(s, nullptr);
    const auto texto = [](Currency v) { return Trim(TString_JOV::GetMascara(v, 15, 2)); };
    EXPECT_EQ(arvore["controles"]["pnProventos"]["texto"], texto(t.proventos));
    EXPECT_EQ(arvore["controles"]["pnTotal"]["texto"], texto(t.liquido));
    EXPECT_EQ(arvore["controles"]["lbVIRRF"]["texto"], texto(t.irrf));
    EXPECT_EQ(arvore["controles"]["grGrid"]["tipo"], "grade");
    h.Comando(arvore, "tvGrupos", "selecionar", {{"chave", "e9/c1/202601"}}, 422);

    const json abre{{"classe", "TfrDigitacaoFichaHE"}, {"parametros", {{"colaborador", 3}, {"ano", 2025}}}};
    json ficha = h.Post("/api/telas", abre, 201);
    const json r =
        h.Comando(ficha, "lvItensFicha", "alterar", {{"verba", 7}, {"referencia", 202503}, {"texto", "abc"}}, 422);
    EXPECT_EQ(r["erro"], "O valor \"abc\" não é um número válido.");
    ficha = h.Executa(ficha, "lvItensFicha", "alterar",
                      {{"verba", 7}, {"referencia", 202503}, {"texto", "125,50"}})["tela"];
    ficha = h.Executa(ficha, "spOK", "clicar", json::object())["tela"];
    EXPECT_EQ(ficha["status"], "Gravado");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODVER, BDREFFHE, BDVVALFHE from QRHF_EMP_TFICHAHE"),
              (std::vector<std::string>{"3|7|202503|125.5"}));
    const json lida = h.Post("/api/telas", abre, 201);
    const json &linhas = lida["controles"]["lvItensFicha"]["linhas"];
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0]["celulas"][1]["texto"], "125,50");
}

TEST_F(ServidorTeste, TheBasesConsultationIsAModalChildThatExportsItsLists) {
    WP_PERSONALIZACAO_CODIGO = 50;
    Host h(db.Path());
    json dono = h.Abre(8);
    json r = h.Executa(dono, "pnDescIR", "clicar", json::object());
    ASSERT_EQ(r["execucao"]["estado"], "concluida");
    int filha = 0;
    for (const auto &e : r["execucao"]["eventos"])
        if (e["tipo"] == "abrir") {
            EXPECT_EQ(e["classe"], "TfrConsultaBasesPadrao");
            EXPECT_EQ(e["pagina"], "consulta-bases");
            filha = e["tela"];
        }
    ASSERT_GT(filha, 0);
    dono = r["tela"];
    EXPECT_EQ(dono["habilitada"], false);
    EXPECT_EQ(dono["filhas"], json({std::to_string(filha)}));
    // The owner refuses commands while the child is open; a child opens only over its opener.
    EXPECT_EQ(h.Comando(dono, "spRecalcularFolha", "clicar", json::object(), 409)["erro"],
              "Feche a tela aberta sobre esta antes de continuar.");
    EXPECT_EQ(h.Post("/api/telas", {{"classe", "TfrConsultaBasesPadrao"}}, 422)["erro"],
              "Programador, faltou um parâmetro no setlistobj!");
    for (const auto &c : h.Get("/api/classes"))
        EXPECT_NE(c["classe"], "TfrConsultaBasesPadrao");
    json c = h.Get("/api/telas/" + std::to_string(filha));
    EXPECT_EQ(c["titulo"], "Consulta de bases");
    EXPECT_EQ(c["controles"]["pgcBases"]["ativa"], "tsIRRF");
    EXPECT_EQ(c["controles"]["lvIRRF"]["modo"], "lista");
    EXPECT_EQ(c["controles"]["lvIRRF"]["linhas"][0]["celulas"][0]["estilo"], json({"cabecalho", "negrito"}));
    // Malformed commands change nothing.
    EXPECT_EQ(h.Comando(c, "pgcBases", "selecionar", json::object(), 422)["erro"], "Argumento ausente: aba.");
    EXPECT_EQ(h.Comando(c, "pgcBases", "selecionar", {{"aba", "tsIRRFRRA"}}, 422)["erro"],
              "A aba tsIRRFRRA não está visível.");
    auto arquivo = [&] {
        return h.cliente->Get(("/api/telas/" + std::to_string(filha) + "/arquivos/BASES.txt").c_str());
    };
    EXPECT_EQ(arquivo()->status, 404);
    c = h.Executa(c, "form", "tecla", {{"tecla", 'G'}, {"shift", 5}})["tela"];
    EXPECT_EQ(c["controles"]["exportacao"]["visivel"], true);
    auto a = arquivo();
    ASSERT_EQ(a->status, 200);
    EXPECT_EQ(a->get_header_value("Content-Disposition"), "attachment; filename=\"BASES.txt\"");
    EXPECT_EQ(a->body.substr(0, 6), "INSS\r\n");
    EXPECT_NE(a->body.find("\r\nIRRF\r\n"), std::string::npos);
    // Closed, the owner answers again.
    ASSERT_EQ(h.cliente->Delete(("/api/telas/" + std::to_string(filha)).c_str())->status, 204);
    dono = h.Get("/api/telas/" + std::to_string(dono["id"].get<int>()));
    EXPECT_EQ(dono["habilitada"], true);
    EXPECT_EQ(dono["filhas"], json::array());
    EXPECT_EQ(h.Executa(dono, "spRecalcularFolha", "clicar", json::object())["execucao"]["estado"], "concluida");
    WP_PERSONALIZACAO_CODIGO = 0;
}

} // namespace
} // namespace folha::test
