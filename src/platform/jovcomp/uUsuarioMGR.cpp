#include "platform/jovcomp/uUsuarioMGR.h"

#include "platform/Variant.h"
#include "platform/jovconn/uConexao.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace folha {

namespace {

std::string Hex(const unsigned char *prBytes, size_t prTamanho) {
    static const char digitos[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < prTamanho; ++i) {
        s += digitos[prBytes[i] >> 4];
        s += digitos[prBytes[i] & 15];
    }
    return s;
}

bool DeHex(const std::string &prTexto, std::vector<unsigned char> &prBytes) {
    if (prTexto.size() % 2)
        return false;
    auto valor = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    prBytes.clear();
    for (size_t i = 0; i < prTexto.size(); i += 2) {
        const int a = valor(prTexto[i]), b = valor(prTexto[i + 1]);
        if (a < 0 || b < 0)
            return false;
        prBytes.push_back(static_cast<unsigned char>(a * 16 + b));
    }
    return true;
}

std::vector<unsigned char> Pbkdf2(const std::string &prSenha, const std::vector<unsigned char> &prSal, int prIteracoes,
                                  size_t prTamanho) {
    std::vector<unsigned char> saida(prTamanho);
    if (PKCS5_PBKDF2_HMAC(prSenha.data(), static_cast<int>(prSenha.size()), prSal.data(),
                          static_cast<int>(prSal.size()), prIteracoes, EVP_sha256(), static_cast<int>(prTamanho),
                          saida.data()) != 1)
        throw std::runtime_error("PBKDF2 falhou");
    return saida;
}

bool Verdadeiro(const Variant &v) { return !v.IsNull() && v.AsString() == "TRUE"; }

std::optional<TUsuario> UsuarioDaLinha(const std::vector<Variant> &l) {
    TUsuario u;
    u.Codigo = l.at(0).AsInteger();
    u.Login = l.at(1).AsString();
    u.Nome = l.at(2).AsString();
    u.Administrador = Verdadeiro(l.at(3));
    return u;
}

const char *const ColunasUsuario = "select BDCODUSU, BDLOGIN, BDNOMEUSU, BDADMINISTRADOR, BDSENHA from QRH_USUARIOS ";

} // namespace

std::string GeraHashSenha(const std::string &prSenha, int prIteracoes) {
    std::vector<unsigned char> sal(16);
    if (RAND_bytes(sal.data(), static_cast<int>(sal.size())) != 1)
        throw std::runtime_error("Sem números aleatórios para o sal da senha");
    const std::vector<unsigned char> h = Pbkdf2(prSenha, sal, prIteracoes, 32);
    return "pbkdf2-sha256$" + std::to_string(prIteracoes) + "$" + Hex(sal.data(), sal.size()) + "$" +
           Hex(h.data(), h.size());
}

bool ConfereHashSenha(const std::string &prSenha, const std::string &prHash) {
    const std::string prefixo = "pbkdf2-sha256$";
    if (prHash.compare(0, prefixo.size(), prefixo) != 0)
        return false;
    const size_t a = prefixo.size(), b = prHash.find('$', a), c = b == std::string::npos ? b : prHash.find('$', b + 1);
    if (c == std::string::npos)
        return false;
    const int iteracoes = std::atoi(prHash.substr(a, b - a).c_str());
    std::vector<unsigned char> sal, esperado;
    if (iteracoes < 1 || !DeHex(prHash.substr(b + 1, c - b - 1), sal) || !DeHex(prHash.substr(c + 1), esperado) ||
        esperado.empty())
        return false;
    const std::vector<unsigned char> h = Pbkdf2(prSenha, sal, iteracoes, esperado.size());
    return CRYPTO_memcmp(h.data(), esperado.data(), h.size()) == 0;
}

std::optional<TUsuario> TUsuarioMGR::Autentica(const std::string &prLogin, const std::string &prSenha) {
    const TQueryResult r = ConexaoAtual()->Query(std::string(ColunasUsuario) + "where BDLOGIN = ? and BDATIVO = 'TRUE'",
                                                 {Variant(prLogin)});
    // A missing login costs the same time as a wrong password.
    const std::string hash = r.rows.empty() || r.rows[0][4].IsNull() ? std::string() : r.rows[0][4].AsString();
    const bool confere =
        ConfereHashSenha(prSenha, hash.empty() ? "pbkdf2-sha256$600000$00000000000000000000000000000000$00" : hash);
    if (r.rows.empty() || hash.empty() || !confere)
        return std::nullopt;
    return UsuarioDaLinha(r.rows[0]);
}

std::optional<TUsuario> TUsuarioMGR::Usuario(int prCodigo) {
    const TQueryResult r = ConexaoAtual()->Query(
        std::string(ColunasUsuario) + "where BDCODUSU = ? and BDATIVO = 'TRUE'", {Variant(prCodigo)});
    if (r.rows.empty())
        return std::nullopt;
    return UsuarioDaLinha(r.rows[0]);
}

int TUsuarioMGR::Permissoes(int prCodUsuario, const std::string &prClasse) {
    const auto u = Usuario(prCodUsuario);
    if (!u)
        return 0;
    if (u->Administrador)
        return tpInsert | tpDelete | tpUpdate | tpSearch;
    const TQueryResult r = ConexaoAtual()->Query(
        "select BDINCLUIR, BDEXCLUIR, BDALTERAR, BDCONSULTAR from QRH_USUARIOS_DIREITOS where BDCODUSU = ? and "
        "BDCLASSE = ?",
        {Variant(prCodUsuario), Variant(prClasse)});
    if (r.rows.empty())
        return 0;
    const auto &l = r.rows[0];
    return (Verdadeiro(l[0]) ? tpInsert : 0) | (Verdadeiro(l[1]) ? tpDelete : 0) | (Verdadeiro(l[2]) ? tpUpdate : 0) |
           (Verdadeiro(l[3]) ? tpSearch : 0);
}

std::optional<bool> TUsuarioMGR::Parametro(int prCodUsuario, const std::string &prClasse, const std::string &prNome) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select P.BDVALOR, U.BDADMINISTRADOR from QRH_USUARIOS U left join QRH_USUARIOS_PARAMETROS P on "
        "(P.BDCODUSU = U.BDCODUSU and P.BDCLASSE = ? and P.BDNOME = ?) where U.BDCODUSU = ?",
        {Variant(prClasse), Variant(prNome), Variant(prCodUsuario)});
    if (r.rows.empty())
        return std::nullopt;
    if (!r.rows[0][0].IsNull())
        return Verdadeiro(r.rows[0][0]);
    if (Verdadeiro(r.rows[0][1]))
        return true;
    return std::nullopt;
}

bool TUsuarioMGR::ConfereAutorizacao(const std::string &prLogin, const std::string &prSenha,
                                     const std::string &prClasse, const std::string &prDireito) {
    const auto u = Autentica(prLogin, prSenha);
    if (!u)
        return false;
    if (u->Administrador)
        return true;
    const auto p = Parametro(u->Codigo, prClasse, prDireito);
    return p && *p;
}

bool TUsuarioMGR::ShowSegurancaProcesso(const std::string &prTexto) {
    return Dialogs().Autoriza(prTexto, DireitoReaberturaESocial);
}

bool TUsuarioMGR::ShowSeguranca(const std::string &prTexto, std::string &prUsuarioAdm) {
    if (!Dialogs().Autoriza(prTexto, DireitoAdministrador))
        return false;
    prUsuarioAdm = Dialogs().UltimoAutorizador();
    return true;
}

void TUsuarioMGR::DefineSenha(int prCodUsuario, const std::string &prSenha, int prIteracoes) {
    ConexaoAtual()->Execute("update QRH_USUARIOS set BDSENHA = ? where BDCODUSU = ?",
                            {Variant(GeraHashSenha(prSenha, prIteracoes)), Variant(prCodUsuario)});
}

bool TPermissoesBanco::getParamBool(const std::string &prClasseForm, const std::string &prNome, bool prPadrao) {
    const auto p = TUsuarioMGR::Parametro(FCodUsuario, prClasseForm, prNome);
    return p ? *p : prPadrao;
}

int TPermissoesBanco::getPermissoes(const std::string &prClasseForm) {
    return TUsuarioMGR::Permissoes(FCodUsuario, prClasseForm);
}

std::string SenhaDemonstracao() {
    if (const char *s = std::getenv("FOLHA_SENHA_DEMO"); s && *s)
        return s;
    return "folha-demo";
}

} // namespace folha
