// The download of the web HR's changes: an HTTP GET whose answer is JSON lines, each a progress message
// ({"250": 17}), a registration row, or the closing line {"fim": N} that tells the rows sent. The rows
// are stored in one transaction only when the closing line came and agrees: a broken answer leaves the
// registration table as it was.
#include "platform/jovconn/uMetodosClient.h"
#include "platform/jovconn/uSQLConnectionJOV.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <httplib.h>

#include <cstdlib>
#include <exception>
#include <regex>
#include <vector>

namespace folha {

void TSQLConnectionJOV::Open() {
    if (Trim(URL()).empty())
        throw EDadosInvalidos(
            "Endereço do servidor do RH web não configurado: informe --url ou a variável FOLHA_RHWEB_URL.");
    static const std::regex forma(R"(^https?://[^/\s:]+(:[0-9]{1,5})?(/\S*)?$)");
    if (!std::regex_match(URL(), forma))
        throw EDadosInvalidos("Endereço do servidor do RH web inválido: " + URL());
    FConnected = true;
}

const std::string &TSQLConnectionJOV::URL() const {
    static const std::string vazio;
    const auto it = Params.find("URL");
    return it == Params.end() ? vazio : it->second;
}

void TdmJOVConnection::loadConnectionParams(TSQLConnectionJOV &prConexao) {
    if (!Trim(prConexao.URL()).empty())
        return;
    if (const char *env = std::getenv("FOLHA_RHWEB_URL"))
        prConexao.Params["URL"] = env;
}

std::string TRHMetodosClient::ExecuteBaixarZubraCB(TDBXCallback *, const std::string &) {
    throw EFalhaServidor("O servidor de aplicação não oferece a baixa do RH web.");
}

namespace {

using Json = nlohmann::json;

//! The columns of a registration row, in the order of the stored statement.
const char *const cColunas[] = {"BDCODEMP",      "BDCODARQ",  "BDCODREG", "BDCODTIPOIMPORTACAO", "BDCODTIPO",
                                "BDCHAVEARQIND", "BDCOLBASE", "BDJSON",   "BDJSONVALUE",         "BDLINHA"};

int Inteiro(const Json &o, const char *nome, bool obrigatorio) {
    const auto it = o.find(nome);
    if (it == o.end() || it->is_null()) {
        if (obrigatorio)
            throw EFalhaServidor(std::string("Registro do RH web sem o campo ") + nome + ": " + o.dump());
        return 0;
    }
    if (it->is_number_integer())
        return it->get<int>();
    int64_t v = 0;
    if (it->is_string() && TextToInt64(it->get<std::string>(), v))
        return static_cast<int>(v);
    throw EFalhaServidor(std::string("Campo ") + nome + " do RH web não é um número: " + it->dump());
}

std::string Logico(const Json &o, const char *nome) {
    const auto it = o.find(nome);
    if (it == o.end() || it->is_null())
        return "FALSE";
    if (it->is_boolean())
        return it->get<bool>() ? "TRUE" : "FALSE";
    if (it->is_string())
        return UpperCase(it->get<std::string>()) == "TRUE" ? "TRUE" : "FALSE";
    return it->is_number() && it->get<double>() != 0 ? "TRUE" : "FALSE";
}

std::vector<Variant> Valores(const Json &o) {
    std::vector<Variant> v;
    for (const char *c : {"BDCODEMP", "BDCODARQ", "BDCODREG"})
        v.push_back(Variant(Inteiro(o, c, true)));
    v.push_back(Variant(Inteiro(o, "BDCODTIPOIMPORTACAO", false)));
    v.push_back(Variant(Inteiro(o, "BDCODTIPO", true)));
    const auto chave = o.find("BDCHAVEARQIND");
    v.push_back(chave == o.end() || chave->is_null() ? Variant()
                : chave->is_string()                 ? Variant(chave->get<std::string>())
                                                     : Variant(chave->dump()));
    v.push_back(Variant(Logico(o, "BDCOLBASE")));
    v.push_back(Variant(Logico(o, "BDJSON")));
    // The JSON object travels as an object or as its text; either way the row keeps its text.
    const auto json = o.find("BDJSONVALUE");
    v.push_back(json == o.end() || json->is_null() ? Variant()
                : json->is_string()                ? Variant(json->get<std::string>())
                                                   : Variant(json->dump()));
    const auto linha = o.find("BDLINHA");
    v.push_back(linha == o.end() || linha->is_null() ? Variant() : Variant(linha->get<std::string>()));
    return v;
}

//! A progress message: one pair whose name is a number.
bool EhProgresso(const Json &o) {
    if (!o.is_object() || o.size() != 1)
        return false;
    const std::string &nome = o.begin().key();
    return !nome.empty() && nome.find_first_not_of("0123456789") == std::string::npos;
}

class TRHMetodosRHWeb final : public TRHMetodosClient {
public:
    TRHMetodosRHWeb(const TSQLConnectionJOV &prServidor, TConexao &prConexao)
        : url_(prServidor.URL()), local_(TDataSnapUtil::CriaMetodosClient(prConexao)), con_(prConexao) {}

    int GetChaveNFPRODRURAL(int prEmpresa, int prTotalLanc) override {
        return local_->GetChaveNFPRODRURAL(prEmpresa, prTotalLanc);
    }
    int GetOrdemExportacaoSefip(int prTipo) override { return local_->GetOrdemExportacaoSefip(prTipo); }

    std::string ExecuteBaixarZubraCB(TDBXCallback *prCallback, const std::string &prEmpresas) override {
        static const std::regex partes(R"(^(https?://[^/]+)(/.*)?$)");
        std::smatch m;
        if (!std::regex_match(url_, m, partes))
            throw EDadosInvalidos("Endereço do servidor do RH web inválido: " + url_);
        const std::string base = m[1];
        std::string caminho = m[2].matched && m[2].length() > 0 ? std::string(m[2]) : "/";
        httplib::Client cliente(base);
        cliente.set_connection_timeout(10);
        cliente.set_read_timeout(120);
        httplib::Params params;
        if (!prEmpresas.empty())
            params.emplace("empresas", prEmpresas);
        caminho = httplib::append_query_params(caminho, params);

        std::vector<std::vector<Variant>> linhas;
        std::string pendente;
        int fim = -1;
        auto trataLinha = [&](const std::string &texto) {
            const std::string t = Trim(texto);
            if (t.empty())
                return;
            Json o = Json::parse(t, nullptr, false);
            if (o.is_discarded() || !o.is_object())
                throw EFalhaServidor("Resposta do servidor do RH web inválida: " + t.substr(0, 200));
            if (EhProgresso(o)) {
                if (prCallback)
                    prCallback->Execute(o);
            } else if (o.contains("fim")) {
                fim = Inteiro(o, "fim", true);
            } else if (o.contains("erro")) {
                throw EFalhaServidor("O servidor do RH web recusou a baixa: " + o["erro"].dump());
            } else {
                linhas.push_back(Valores(o));
            }
        };
        int status = 0;
        std::string corpoErro;
        std::exception_ptr falha; // raised after the read: nothing is thrown through the HTTP client
        auto res = cliente.Get(
            caminho,
            [&](const httplib::Response &r) {
                status = r.status;
                return true;
            },
            [&](const char *dados, size_t n) {
                if (status != 200) {
                    corpoErro.append(dados, n);
                    return true;
                }
                pendente.append(dados, n);
                try {
                    for (size_t p; (p = pendente.find('\n')) != std::string::npos;) {
                        trataLinha(pendente.substr(0, p));
                        pendente.erase(0, p + 1);
                    }
                } catch (...) {
                    falha = std::current_exception();
                    return false;
                }
                return true;
            });
        if (falha)
            std::rethrow_exception(falha);
        if (!res)
            throw EFalhaServidor("Não foi possível baixar as alterações do RH web de " + url_ + ": " +
                                 httplib::to_string(res.error()));
        if (status != 200)
            throw EFalhaServidor("O servidor do RH web respondeu " + std::to_string(status) + ": " +
                                 Trim(corpoErro).substr(0, 300));
        trataLinha(pendente);
        if (fim < 0 || fim != static_cast<int>(linhas.size()))
            throw EFalhaServidor("A resposta do servidor do RH web terminou antes do fim: nada foi gravado.");
        Grava(linhas);
        return std::to_string(linhas.size());
    }

private:
    //! The rows, whole or none; a row downloaded again is pending again.
    void Grava(const std::vector<std::vector<Variant>> &linhas) {
        std::string colunas, marcas;
        for (const char *c : cColunas) {
            colunas += (colunas.empty() ? "" : ", ") + std::string(c);
            marcas += marcas.empty() ? "?" : ", ?";
        }
        const std::string sql = "update or insert into QRH_ZUBRA_TREGISTRO (" + colunas +
                                ", BDSTATUS, BDTIPOIMPORTACAO, BDCODARQEXP) values (" + marcas +
                                ", 0, 0, 0) matching (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO)";
        const bool propria = !con_.InTransaction();
        if (propria)
            con_.StartTransaction();
        try {
            for (const auto &l : linhas)
                con_.Execute(sql, l);
            if (propria)
                con_.Commit();
        } catch (...) {
            if (propria)
                con_.Rollback();
            throw;
        }
    }

    std::string url_;
    std::unique_ptr<TRHMetodosClient> local_;
    TConexao &con_;
};

} // namespace

std::unique_ptr<TRHMetodosClient> TDataSnapUtil::CriaMetodosClient(const TSQLConnectionJOV &prServidor,
                                                                   TConexao &prConexao) {
    return std::make_unique<TRHMetodosRHWeb>(prServidor, prConexao);
}

} // namespace folha
