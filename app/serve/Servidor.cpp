/*
 * Serves the registered screens to a browser over HTTP, each open screen being a session with its
 * own database attachment. A request passes Confere first; its route then finds the session by id,
 * hands it the command and answers in JSON with the execution's state and the screen's snapshot.
 * The sessions, edit keys and defaults of new screens are shared by the request threads and the
 * idle-closing thread under one mutex, which is released before a session is opened or closed.
 * Inicia binds the ports, fills in the accepted hosts and then starts the threads; Para ends the
 * threads before closing the remaining sessions.
 */
#include "Servidor.h"

#include "Sessao.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace folha::serve {

using json = nlohmann::ordered_json;

// Draws 32 random bytes and writes them as 64 hexadecimal digits, which need no escaping in a URL,
// a cookie or a header.
std::string NovoToken() {
    unsigned char bytes[32];
    // RAND_bytes returns 1 on success; with another result the buffer must not be used, so no
    // token is made.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("gerador aleatório do sistema indisponível");
    static const char *hex = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes) {
        // The high half of the byte goes first: 0xA7 gives "a" and then "7".
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

// The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts. Its
// time does not depend on where they differ, so an answer's delay does not tell how many leading
// characters were right.
bool IguaisTempoConstante(const std::string &a, const std::string &b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

// Bytes that are not valid UTF-8 are replaced instead of making dump throw, so a message carrying
// them still reaches the page.
std::string Texto(const json &j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// The body it writes is not empty, which is what makes the error handler in Rotas leave the
// message as it is.
void Erro(httplib::Response &res, int status, const std::string &texto) {
    res.status = status;
    res.set_content(Texto({{"erro", texto}}), "application/json; charset=utf-8");
}

// Takes a body already serialised, so a snapshot goes out without being parsed again.
void Json(httplib::Response &res, int status, const std::string &corpo) {
    res.status = status;
    res.set_content(corpo, "application/json; charset=utf-8");
}

//! A JSON value as a command's argument: integers, texts, booleans, numbers; objects and arrays refused.
Variant Argumento(const json &v, const std::string &nome) {
    // A null argument becomes an empty Variant and is not refused.
    if (v.is_null())
        return Variant();
    if (v.is_boolean())
        return Variant(v.get<bool>());
    // Must come before is_number, which is true for integers too: 5 stays an integer, while 5.0
    // becomes a double.
    if (v.is_number_integer())
        return Variant(int64_t(v.get<int64_t>()));
    if (v.is_number())
        return Variant(v.get<double>());
    if (v.is_string())
        return Variant(v.get<std::string>());
    // Objects and arrays end up here; Comando turns the exception into a 422 before the session
    // sees the command.
    throw ETelaRecusa("O argumento " + nome + " deve ser um valor simples.", false);
}

// Splits the header at each ";" and drops the spaces before a pair. In "a=1; folha=xy" the first
// pair ends at position 3, the search goes on from 4 and " folha=xy" yields "xy". The first match
// wins, and a missing cookie gives an empty text.
std::string Cookie(const httplib::Request &req, const std::string &nome) {
    const std::string cookies = req.get_header_value("Cookie");
    size_t p = 0;
    while (p < cookies.size()) {
        size_t fim = cookies.find(';', p);
        if (fim == std::string::npos)
            fim = cookies.size();
        std::string par = cookies.substr(p, fim - p);
        while (!par.empty() && par.front() == ' ')
            par.erase(par.begin());
        // The name is compared together with its "=", so a cookie called "folha2" is not taken for
        // "folha".
        if (par.rfind(nome + "=", 0) == 0)
            return par.substr(nome.size() + 1);
        p = fim + 1;
    }
    return "";
}

} // namespace

// The state behind Servidor. The port and the accepted hosts are written by Inicia before the
// threads start and are just read afterwards, so they need no lock; the maps, the counter, the
// defaults and the stop flags are used under m.
struct Servidor::Impl {
    OpcoesServidor op;
    std::vector<std::unique_ptr<httplib::Server>> servidores;
    // Each thread runs one entry of servidores through a raw pointer, so it must be joined before
    // that entry is destroyed.
    std::vector<std::thread> escutas;
    std::thread zelador;
    int porta = 0;
    std::set<std::string> hosts; //!< the Host headers that are ours
    // Not recursive: Busca, Fecha and AbreFilha take it themselves, so none of them may be called
    // while it is held.
    mutable std::mutex m;
    // Wakes Zela from its pause so that Para need not wait for the pause to run out.
    std::condition_variable parada;
    // parando ends the loop of Zela; parado makes a second Para return at once.
    bool parando = false, parado = false;
    // Shared ownership keeps a session alive for a request that has already found it, even if
    // another thread removes it from the map meanwhile.
    std::map<int, std::shared_ptr<Sessao>> sessoes;
    std::map<std::string, int> chaves; //!< an edit key and the session that may change it
    // Grows with each opening and is not given back, so the id of a closed screen does not come to
    // mean another one. An opening that fails leaves a gap.
    int proximaSessao = 1;
    // A referencia of 0 means no month was chosen yet; Abre then passes none to the screen.
    int empresa = 1, referencia = 0; //!< the company and month of new screens (PUT /api/sessao)

    // Finding a session also restarts its idle time, so a page that just polls keeps its screen
    // open. Both happen under the lock that Zela holds while it looks for idle sessions. An
    // unknown id gives null.
    std::shared_ptr<Sessao> Busca(const std::string &id) {
        std::lock_guard lock(m);
        auto it = sessoes.find(std::atoi(id.c_str()));
        if (it == sessoes.end())
            return nullptr;
        it->second->Toca();
        return it->second;
    }

    //! Closes a session and frees its key (outside the lock: closing waits for its execution).
    void Fecha(int id) {
        // Both are held by shared pointers so that they outlive the locked block, after the map no
        // longer holds the session.
        std::shared_ptr<Sessao> s, pai;
        {
            std::lock_guard lock(m);
            auto it = sessoes.find(id);
            if (it == sessoes.end())
                return;
            s = it->second;
            // Leaving the map first lets one caller do the closing: a second Fecha of the same id
            // finds nothing and returns. It also means the children closed below find no opener in
            // the map, so they do not call RemoveFilha on this session while its children are
            // being gone through.
            sessoes.erase(it);
            // The key is freed just when it belongs to this session. If screen 5 holds it and 7
            // shows the same calculation read-only, closing 7 must leave the key with 5.
            auto k = chaves.find(s->ChaveEdicao());
            if (k != chaves.end() && k->second == id)
                chaves.erase(k);
            // Ids start at 1, so a Pai of 0 means a screen without an opener.
            if (auto p = sessoes.find(s->Pai); s->Pai && p != sessoes.end())
                pai = p->second;
        }
        // The screens opened over this one close first.
        for (int f : s->Filhas())
            Fecha(f);
        // The opener is told after the child has closed, since from then on it no longer counts
        // that child.
        s->Fecha();
        if (pai)
            pai->RemoveFilha(id);
    }

    //! Opens a child screen over the session prPai: its model made on the opener's thread from the
    //! opener's objects, its own attachment; the opener refuses commands until it closes.
    int AbreFilha(int prPai, const TTelaRegistrada &prTela, TComponent *prDono, const TListaObj &prObjetos) {
        // Runs inside the opener's execution, where there is no HTTP response to fill, so refusals
        // are thrown instead of answered. Child screens count towards the same limit as the
        // others.
        std::shared_ptr<Sessao> pai;
        int id = 0;
        {
            std::lock_guard lock(m);
            if (int(sessoes.size()) >= op.maxSessoes)
                throw EDadosInvalidos("Telas abertas demais: feche alguma.");
            auto p = sessoes.find(prPai);
            if (p == sessoes.end())
                throw EDadosInvalidos("A tela que abre esta foi fechada.");
            pai = p->second;
            id = proximaSessao++;
        }
        // The model and the attachment are made without the lock, so requests for other screens go
        // on meanwhile.
        std::unique_ptr<ITelaServida> tela = prTela.CriaFilha(prDono, prObjetos);
        auto filha = std::make_shared<Sessao>(id, prTela, AbrirBancoDeDados(op.banco));
        // The child works in its opener's context, not with the defaults for new screens.
        filha->Contexto = pai->Contexto;
        filha->Pai = prPai;
        // Gives the child the same means of opening screens of its own. The function keeps a
        // pointer to this Impl, whose sessions Para closes while it still exists.
        filha->AbreFilha = [this](int p, const TTelaRegistrada &r, TComponent *d, const TListaObj &o) {
            return AbreFilha(p, r, d, o);
        };
        filha->AbreComo(std::move(tela));
        {
            std::lock_guard lock(m);
            // Idle time starts here, before Zela can see the session, so a slow opening is not
            // counted against it.
            filha->Toca();
            sessoes[id] = filha;
        }
        // The opener lists the child once it is in the map, so an id taken from that list can
        // already be found by Fecha.
        pai->AdicionaFilha(id);
        return id;
    }

    // --- security ---------------------------------------------------------------------------------------

    bool Autenticado(const httplib::Request &req) const {
        // A Bearer header takes precedence over the cookie: the browser sends the cookie, and a
        // program can send the header. Both carry the same token.
        std::string dado = Cookie(req, "folha");
        const std::string aut = req.get_header_value("Authorization");
        if (aut.rfind("Bearer ", 0) == 0)
            dado = aut.substr(7);
        // A request without credentials is refused before any comparison.
        return !dado.empty() && IguaisTempoConstante(dado, op.token);
    }

    //! The checks every request passes before its route; false when answered here.
    bool Confere(const httplib::Request &req, httplib::Response &res) {
        // Set before the first check so that refusals carry these headers too. With default-src
        // 'self' the pages cannot use inline scripts or load anything from another host.
        res.set_header("Content-Security-Policy", "default-src 'self'; frame-ancestors 'self'; base-uri 'none'; "
                                                  "form-action 'none'; object-src 'none'");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        const bool api = req.path.rfind("/api/", 0) == 0;
        // Keeps the snapshots out of the browser's cache.
        if (api)
            res.set_header("Cache-Control", "no-store");
        // DNS rebinding: a page of another site whose name now points here is refused.
        if (!hosts.count(req.get_header_value("Host"))) {
            Erro(res, 403, "Host não permitido.");
            return false;
        }
        // A browser asks with OPTIONS before another origin's script may send JSON here; refusing
        // it means the actual request is not sent.
        if (req.method == "OPTIONS") {
            Erro(res, 405, "Método não permitido.");
            return false;
        }
        // The address printed at start (before the pages, which "/" would serve): its token becomes the
        // cookie, and the browser is sent to the address without it.
        if (req.path == "/" && (req.method == "GET" || req.method == "HEAD")) {
            // Without the parameter no cookie is set and the browser is just sent on to the page.
            if (req.has_param("token")) {
                if (!IguaisTempoConstante(req.get_param_value("token"), op.token)) {
                    Erro(res, 401, "Token inválido.");
                    return false;
                }
                // HttpOnly hides the cookie from scripts in the page, and SameSite=Strict stops
                // the browser from sending it with requests that start on another site.
                res.set_header("Set-Cookie", "folha=" + op.token + "; HttpOnly; SameSite=Strict; Path=/");
            }
            res.set_redirect("/index.html", 303);
            // False here means the answer is ready, not that the request was refused.
            return false;
        }
        // The token is asked for under /api/ and not for the files of pastaWeb, so a screen's data
        // must go out through an /api/ route.
        if (api && !Autenticado(req)) {
            Erro(res, 401, "Acesso sem o token deste servidor.");
            return false;
        }
        if (req.method == "POST" || req.method == "PUT" || req.method == "DELETE") {
            const std::string tipo = req.get_header_value("Content-Type");
            // An HTML form cannot send this content type, so a form on another page does not get
            // through. DELETE is exempt because its routes read no body.
            if (req.method != "DELETE" && tipo.rfind("application/json", 0) != 0) {
                Erro(res, 415, "O corpo deve ser application/json.");
                return false;
            }
            const std::string origem = req.get_header_value("Origin");
            if (!origem.empty() && !hosts.count(origem.rfind("http://", 0) == 0 ? origem.substr(7) : "-")) {
                Erro(res, 403, "Origem não permitida.");
                return false;
            }
            const std::string site = req.get_header_value("Sec-Fetch-Site");
            // Browsers fill this header in themselves. A request without it passes, while
            // "cross-site", "same-site" and "none" are refused.
            if (!site.empty() && site != "same-origin") {
                Erro(res, 403, "Pedido de outro site recusado.");
                return false;
            }
        }
        return true;
    }

    // --- routes -------------------------------------------------------------------------------------------

    void Rotas(httplib::Server &s) {
        // Runs before the routes and the files of the mount point. Handled sends the response as
        // Confere left it; Unhandled lets the request go on to its route.
        s.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
            return Confere(req, res) ? httplib::Server::HandlerResponse::Unhandled
                                     : httplib::Server::HandlerResponse::Handled;
        });
        s.Get("/api/classes", [](const httplib::Request &, httplib::Response &res) {
            // Starts as an array so that an empty list is sent as [] and not as null.
            json j = json::array();
            // The launcher's screens: a modal child opens only over its opener.
            for (const auto &[classe, t] : TelasRegistradas())
                if (!t.CriaFilha || t.TambemSozinha)
                    j.push_back({{"classe", classe}, {"pagina", t.Pagina}, {"titulo", t.Titulo}});
            Json(res, 200, Texto(j));
        });
        s.Put("/api/sessao", [this](const httplib::Request &req, httplib::Response &res) {
            // With exceptions turned off, a malformed body gives a value that is not an object,
            // and the checks below answer 422.
            const json corpo = json::parse(req.body, nullptr, false);
            // The defaults here just let a missing field pass the check; the value in force is
            // kept further down. A month such as 202613 fails because 202613 % 100 is 13.
            const json e = corpo.is_object() ? corpo.value("empresa", json(1)) : json(),
                       r = corpo.is_object() ? corpo.value("referencia", json(202601)) : json();
            // A month the screens would refuse is refused here, before it reaches every new screen.
            if (!e.is_number_integer() || !r.is_number_integer() || e.get<int64_t>() < 1 ||
                e.get<int64_t>() > INT32_MAX || r.get<int64_t>() < 100001 || r.get<int64_t>() > 999912 ||
                r.get<int64_t>() % 100 < 1 || r.get<int64_t>() % 100 > 12) {
                Erro(res, 422, "Informe empresa e referencia (AAAAMM, mês de 1 a 12) como números inteiros positivos.");
                return;
            }
            // Both values change under one lock, so Abre does not combine a new company with the
            // previous month.
            std::lock_guard lock(m);
            empresa = corpo.value("empresa", empresa);
            referencia = corpo.value("referencia", referencia);
            Json(res, 200, Texto({{"empresa", empresa}, {"referencia", referencia}}));
        });
        s.Post("/api/telas", [this](const httplib::Request &req, httplib::Response &res) { Abre(req, res); });
        s.Get(R"(/api/telas/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            auto sessao = Busca(req.matches[1]);
            if (!sessao)
                return Erro(res, 404, "Tela não encontrada.");
            Json(res, 200, sessao->Snapshot());
        });
        s.Delete(R"(/api/telas/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            auto sessao = Busca(req.matches[1]);
            if (!sessao)
                return Erro(res, 404, "Tela não encontrada.");
            // Fecha also closes the screens opened over this one, and the 204 goes out after it
            // returns.
            Fecha(sessao->Id);
            res.status = 204;
        });
        // The name is put between quotes in a header without escaping, which holds because the
        // pattern admits just letters, digits and underscores before ".txt". A wider pattern would
        // need escaping there.
        s.Get(R"(/api/telas/(\d+)/arquivos/([A-Za-z0-9_]+\.txt))",
              [this](const httplib::Request &req, httplib::Response &res) {
                  auto sessao = Busca(req.matches[1]);
                  if (!sessao)
                      return Erro(res, 404, "Tela não encontrada.");
                  const std::string nome = req.matches[2];
                  auto texto = sessao->Arquivo(nome);
                  if (!texto)
                      return Erro(res, 404, "A tela não tem o arquivo " + nome + ".");
                  res.status = 200;
                  res.set_header("Content-Disposition", "attachment; filename=\"" + nome + "\"");
                  res.set_content(*texto, "text/plain; charset=utf-8");
              });
        // The last two parts of the path are the component and its event, which Comando passes on
        // as matches 2 and 3.
        s.Post(R"(/api/telas/(\d+)/c/([A-Za-z0-9_]+)/([a-z]+))",
               [this](const httplib::Request &req, httplib::Response &res) { Comando(req, res); });
        s.Get(R"(/api/telas/(\d+)/c/([A-Za-z0-9_]+)/busca)",
              [this](const httplib::Request &req, httplib::Response &res) {
                  auto sessao = Busca(req.matches[1]);
                  if (!sessao)
                      return Erro(res, 404, "Tela não encontrada.");
                  const std::string texto = req.has_param("texto") ? req.get_param_value("texto") : "";
                  if (texto.size() > 100 || !ValidUtf8(texto))
                      return Erro(res, 422, "O texto da busca deve ter até 100 caracteres.");
                  // A search can be refused in two ways: a reason left in motivo answers 409, and
                  // an exception about the request itself answers 404 or 422.
                  std::string motivo;
                  try {
                      const std::string linhas = sessao->BuscaTexto(req.matches[2], texto, motivo);
                      if (!motivo.empty())
                          return Erro(res, 409, motivo);
                      // Touched again so that idle time counts from the end of the search and not
                      // from its start.
                      sessao->Toca();
                      Json(res, 200, linhas);
                  } catch (const ETelaRecusa &r) {
                      Erro(res, r.NaoEncontrado ? 404 : 422, r.what());
                  }
              });
        s.Get(R"(/api/telas/(\d+)/execucoes/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            auto sessao = Busca(req.matches[1]);
            // An unknown screen and an unknown execution both give null here and share one 404.
            auto e = sessao ? sessao->Busca(std::atoi(req.matches[2].str().c_str())) : nullptr;
            if (!e)
                return Erro(res, 404, "Execução não encontrada.");
            // The page passes the last event it has, to receive just the later ones; without the
            // parameter it is 0.
            const int desde = req.has_param("desde") ? std::atoi(req.get_param_value("desde").c_str()) : 0;
            Json(res, 200, Resposta(*sessao, *e, desde));
        });
        s.Post(R"(/api/telas/(\d+)/execucoes/(\d+)/resposta)",
               [this](const httplib::Request &req, httplib::Response &res) {
                   auto sessao = Busca(req.matches[1]);
                   auto e = sessao ? sessao->Busca(std::atoi(req.matches[2].str().c_str())) : nullptr;
                   if (!e)
                       return Erro(res, 404, "Execução não encontrada.");
                   const json corpo = json::parse(req.body, nullptr, false);
                   if (!corpo.is_object() || !corpo.value("pergunta", json()).is_number_integer() ||
                       !corpo.value("resultado", json()).is_number_integer())
                       return Erro(res, 422, "Informe pergunta e resultado como números inteiros.");
                   // An authorisation's answer carries its login and password in "dados".
                   const json dados = corpo.value("dados", json::object());
                   // A missing "dados" gives an empty login and password, as for a plain question.
                   // A "dados" that is not an object gives null, which the next check refuses.
                   const json login = dados.is_object() ? dados.value("login", json("")) : json(),
                              senha = dados.is_object() ? dados.value("senha", json("")) : json();
                   if (!login.is_string() || !senha.is_string())
                       return Erro(res, 422, "Informe em dados o login e a senha como textos.");
                   // The answer names its question, so one for a question that is not waiting is
                   // refused with 409 and not applied to another.
                   if (!e->Responde(corpo["pergunta"].get<int>(), corpo["resultado"].get<int>(),
                                    login.get<std::string>(), senha.get<std::string>()))
                       return Erro(res, 409, "Essa pergunta não espera resposta.");
                   // The wait is limited by esperaComando. An execution still running after it is
                   // reported as it stands, and the page follows it through the execucoes route.
                   e->EsperaParada(op.esperaComando);
                   Json(res, 200, Resposta(*sessao, *e, 0));
               });
        s.Post(R"(/api/telas/(\d+)/execucoes/(\d+)/cancelar)",
               [this](const httplib::Request &req, httplib::Response &res) {
                   auto sessao = Busca(req.matches[1]);
                   auto e = sessao ? sessao->Busca(std::atoi(req.matches[2].str().c_str())) : nullptr;
                   if (!e)
                       return Erro(res, 404, "Execução não encontrada.");
                   e->Cancela();
                   // Waits within the same limit as a command, so the answer can already show the
                   // execution's end.
                   e->EsperaParada(op.esperaComando);
                   Json(res, 200, Resposta(*sessao, *e, 0));
               });
        // SO_REUSEADDR only: the library's default, SO_REUSEPORT, lets another program bind our port
        // beside us and take part of our requests.
        s.set_socket_options([](int sock) {
            int sim = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        });
        s.set_mount_point("/", op.pastaWeb);
        // 1 << 20 is 1,048,576 bytes, the 1 MiB that the 413 text below mentions; change them
        // together.
        s.set_payload_max_length(1 << 20);
        // In seconds: a client that stops sending or reading does not hold a request thread for
        // long.
        s.set_read_timeout(10);
        s.set_write_timeout(10);
        // The cause goes to the program's error output, without the query, and the client gets a
        // general text.
        s.set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr ep) {
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception &e) {
                std::cerr << "folha serve: " << req.method << " " << req.path << ": " << e.what() << "\n";
            } catch (...) {
            }
            Erro(res, 500, "Erro interno do servidor.");
        });
        // Called for error statuses. An empty body means the library refused the request itself,
        // so a text is supplied; messages written by the routes stay.
        s.set_error_handler([](const httplib::Request &, httplib::Response &res) {
            if (res.body.empty())
                Erro(res, res.status,
                     res.status == 404   ? "Não encontrado."
                     : res.status == 413 ? "Corpo grande demais (limite de 1 MiB)."
                                         : "Pedido recusado.");
        });
        if (op.registraAcessos)
            s.set_logger([](const httplib::Request &req, const httplib::Response &res) {
                // The path only: the query may carry the token.
                std::cerr << req.method << " " << req.path << " " << res.status << "\n";
            });
    }

    //! An execution's state and events after `desde`, with the screen's snapshot. The execution is read
    //! first: one told ended has already published its screen, so the snapshot read after it is the one it
    //! left. Read the other way round, an answer could tell the end with the version before it, and the
    //! page's next command would be refused as stale.
    static std::string Resposta(const Sessao &s, const Execucao &e, int desde) {
        // Kept as a statement of its own because the operands of one + expression may be evaluated
        // in either order. Both parts are already JSON, so they are joined as text.
        const std::string execucao = e.Json(desde);
        return "{\"execucao\":" + execucao + ",\"tela\":" + s.Snapshot() + "}";
    }

    void Abre(const httplib::Request &req, httplib::Response &res) {
        const json corpo = json::parse(req.body, nullptr, false);
        if (!corpo.is_object() || !corpo.value("classe", json()).is_string())
            return Erro(res, 422, "Informe a classe da tela.");
        const std::string classe = corpo["classe"];
        auto it = TelasRegistradas().find(classe);
        if (it == TelasRegistradas().end())
            return Erro(res, 404, "Tela não registrada: " + classe + ".");
        TParametrosTela p;
        int id = 0;
        {
            // The limit is checked and the id taken under the lock; the attachment and the opening
            // come after it is released, so they do not hold up other screens.
            std::lock_guard lock(m);
            if (int(sessoes.size()) >= op.maxSessoes)
                return Erro(res, 503, "Telas abertas demais: feche alguma.");
            // The defaults go in first so that a field of the same name in parametros replaces
            // them.
            p["empresa"] = std::to_string(empresa);
            if (referencia)
                p["referencia"] = std::to_string(referencia);
            id = proximaSessao++;
        }
        const json parametros = corpo.value("parametros", json::object());
        if (!parametros.is_object())
            return Erro(res, 422, "parametros deve ser um objeto.");
        // Integers travel as text, so 4 and "4" reach the screen alike. Decimals, booleans, nulls,
        // arrays and objects are refused.
        for (const auto &[k, v] : parametros.items()) {
            if (v.is_string())
                p[k] = v.get<std::string>();
            else if (v.is_number_integer())
                p[k] = std::to_string(v.get<int64_t>());
            else
                return Erro(res, 422, "O parâmetro " + k + " deve ser um número inteiro ou um texto.");
        }
        std::shared_ptr<Sessao> sessao;
        try {
            sessao = std::make_shared<Sessao>(id, it->second, AbrirBancoDeDados(op.banco));
            // Set before the screen opens, so that the session has it from its first execution.
            sessao->AbreFilha = [this](int p, const TTelaRegistrada &r, TComponent *d, const TListaObj &o) {
                return AbreFilha(p, r, d, o);
            };
            // Read after the request's parameters were merged, so a company given there prevails
            // over the default.
            sessao->Contexto.Empresa = std::atoi(p["empresa"].c_str());
            sessao->Contexto.NomeUsuario = "Administrador";
            sessao->Abre(p);
        } catch (const ETelaRecusa &e) {
            // The session is not in the map yet, so a refused opening leaves nothing to close
            // there.
            return Erro(res, e.NaoEncontrado ? 404 : 422, e.what());
        } catch (const EDadosInvalidos &e) {
            return Erro(res, 422, e.what());
        }
        std::string holder;
        {
            std::lock_guard lock(m);
            // An empty key means the screen has nothing to reserve for one editor.
            const std::string chave = sessao->ChaveEdicao();
            if (!chave.empty()) {
                // Looking up the key and taking it happen under one lock, so two openings of the
                // same calculation cannot both get it. If screen 3 holds it, holder becomes "3"
                // and this one is made read-only below; a key whose session has left the map is
                // taken over.
                auto k = chaves.find(chave);
                if (k != chaves.end() && sessoes.count(k->second))
                    holder = std::to_string(k->second);
                else
                    chaves[chave] = id;
            }
            sessao->Toca(); // idle from the end of its opening
            sessoes[id] = sessao;
        }
        if (!holder.empty())
            sessao->SomenteLeitura("Este cálculo está aberto para alteração na tela " + holder +
                                   ": aqui ele só pode ser consultado.");
        res.set_header("Location", "/api/telas/" + std::to_string(id));
        Json(res, 201, sessao->Snapshot());
    }

    void Comando(const httplib::Request &req, httplib::Response &res) {
        auto sessao = Busca(req.matches[1]);
        if (!sessao)
            return Erro(res, 404, "Tela não encontrada.");
        const json corpo = json::parse(req.body, nullptr, false);
        // The page states which version of the screen it acted on, so that Comanda can refuse a
        // command given on an outdated one.
        if (!corpo.is_object() || !corpo.value("versao", json()).is_number_integer())
            return Erro(res, 422, "Informe a versão da tela em que o comando foi dado.");
        TArgsTela args;
        try {
            const json a = corpo.value("args", json::object());
            if (!a.is_object())
                return Erro(res, 422, "args deve ser um objeto.");
            for (const auto &[k, v] : a.items())
                args[k] = Argumento(v, k);
        } catch (const ETelaRecusa &e) {
            return Erro(res, 422, e.what());
        }
        std::string motivo;
        // A null result means the command did not start, and motivo says why.
        auto e = sessao->Comanda(corpo["versao"].get<int>(), req.matches[2], req.matches[3], std::move(args), motivo);
        if (!e) {
            res.status = 409;
            // The refusal brings the current screen along, so the page can redraw without another
            // request. The snapshot is text and is parsed here to be nested in the answer.
            return Json(res, 409, Texto({{"erro", motivo}, {"tela", json::parse(sessao->Snapshot())}}));
        }
        e->EsperaParada(op.esperaComando);
        // Asked after the wait because the refusal comes from the execution itself; it turns what
        // would be a 200 into a 404 or 422.
        if (auto recusa = sessao->Recusa(e->Id))
            return Erro(res, recusa->first ? 404 : 422, recusa->second);
        Json(res, 200, Resposta(*sessao, *e, 0));
    }

    //! Closes the sessions left idle (an abandon: nothing stored).
    void Zela() {
        // The lock is held except during the wait and while sessions are being closed, so the map
        // does not change while it is scanned.
        std::unique_lock lock(m);
        while (!parando) {
            // Wakes about five times a second, or at once when Para notifies. An early wake-up
            // just causes one more scan.
            parada.wait_for(lock, std::chrono::milliseconds(200));
            // The ids are collected first because Fecha takes the same lock and erases from the
            // map being scanned. An id that has meanwhile closed with its opener is ignored by
            // Fecha.
            std::vector<int> ociosas;
            for (const auto &[id, s] : sessoes)
                if (Relogio::now() - s->UltimoAcesso() > op.ociosidade)
                    ociosas.push_back(id);
            lock.unlock();
            for (int id : ociosas)
                Fecha(id);
            // Taken again before parando is read at the top of the loop.
            lock.lock();
        }
    }
};

// An empty token in the options is replaced by a random one, so Autenticado does not compare with
// an empty text.
Servidor::Servidor(OpcoesServidor prOpcoes) : impl_(std::make_unique<Impl>()) {
    impl_->op = std::move(prOpcoes);
    if (impl_->op.token.empty())
        impl_->op.token = NovoToken();
}

// Destroying a std::thread that was not joined ends the program, so the threads must be stopped
// here even if nobody called Para.
Servidor::~Servidor() { Para(); }

void Servidor::Inicia() {
    Impl &i = *impl_;
    const bool local = i.op.endereco == "127.0.0.1" || i.op.endereco == "localhost";
    std::vector<std::string> enderecos{local ? "127.0.0.1" : i.op.endereco};
    auto primeiro = std::make_unique<httplib::Server>();
    i.Rotas(*primeiro);
    // A port of 0 lets the system choose a free one. A failed bind gives -1, which the next check
    // turns into an error while the caller is still waiting.
    i.porta = i.op.porta ? (primeiro->bind_to_port(enderecos[0], i.op.porta) ? i.op.porta : -1)
                         : primeiro->bind_to_any_port(enderecos[0]);
    if (i.porta <= 0)
        throw EDadosInvalidos(i.op.porta ? "a porta " + std::to_string(i.op.porta) + " de " + enderecos[0] +
                                               " está ocupada ou não pode ser usada"
                                         : "nenhuma porta livre em " + enderecos[0]);
    i.servidores.push_back(std::move(primeiro));
    if (local) {
        // The same port on the IPv6 loopback, when the machine has one.
        auto v6 = std::make_unique<httplib::Server>();
        i.Rotas(*v6);
        // If this bind fails the second server is dropped without an error, and the IPv4 one
        // serves alone.
        if (v6->bind_to_port("::1", i.porta))
            i.servidores.push_back(std::move(v6));
    }
    const std::string p = ":" + std::to_string(i.porta);
    // Filled in after the bind, when the port is known, and before the threads start, because
    // Confere reads the set without a lock. The port is part of the match: on 8080,
    // "localhost:8080" is accepted and "localhost" is not.
    i.hosts = {"127.0.0.1" + p, "localhost" + p, "[::1]" + p};
    if (!local)
        i.hosts.insert((i.op.endereco.find(':') != std::string::npos ? "[" + i.op.endereco + "]" : i.op.endereco) + p);
    // The ports are already bound, so the threads just accept connections. The raw pointer stays
    // valid because the vector owns the servers through unique_ptr.
    for (auto &s : i.servidores)
        i.escutas.emplace_back([srv = s.get()] { srv->listen_after_bind(); });
    i.zelador = std::thread([&i] { i.Zela(); });
}

// The order matters: the flag and the wake-up end Zela, the servers stop, the threads are joined,
// and then the remaining sessions close, when no request can be using them.
void Servidor::Para() {
    Impl &i = *impl_;
    {
        std::lock_guard lock(i.m);
        // Lets the destructor follow an explicit Para without joining the threads twice.
        if (i.parado)
            return;
        i.parado = i.parando = true;
    }
    i.parada.notify_all();
    for (auto &s : i.servidores)
        s->stop();
    for (auto &t : i.escutas)
        t.join();
    // Not joinable when Inicia was not called or failed to bind, and joining it then would throw.
    if (i.zelador.joinable())
        i.zelador.join();
    // The ids are copied because Fecha erases from the map and takes the lock itself; a child
    // already closed with its opener is passed over.
    std::vector<int> ids;
    {
        std::lock_guard lock(i.m);
        for (const auto &[id, s] : i.sessoes)
            ids.push_back(id);
    }
    for (int id : ids)
        i.Fecha(id);
}

int Servidor::Porta() const { return impl_->porta; }
const std::string &Servidor::Token() const { return impl_->op.token; }
std::string Servidor::Origem() const {
    const std::string &e = impl_->op.endereco;
    const std::string h = e == "localhost" ? "127.0.0.1" : (e.find(':') != std::string::npos ? "[" + e + "]" : e);
    return "http://" + h + ":" + std::to_string(impl_->porta);
}
int Servidor::Sessoes() const {
    // Request threads and Zela may be changing the map at the same moment.
    std::lock_guard lock(impl_->m);
    return int(impl_->sessoes.size());
}

} // namespace folha::serve
